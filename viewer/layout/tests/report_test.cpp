#include "viewer/layout/report.h"

#include "viewer/layout/templates.h"
#include "viewer/layout/tests/layout_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

namespace qvt::viewer {
namespace {

using testing::all_text;
using testing::find_text;
using testing::grid_text;
using testing::print_data;
using testing::shipped;
using testing::tall_template;
using testing::Work;

TEST(ReportLayout, BlocksStackBelowEachOtherAndFlowToANewPageWhenTheyDoNotFit) {
  Work w;
  w.write("T25.PFM", tall_template("T25", 25));
  w.write("DM000BLK.PDT", print_data("重量", {"$1  T25.PFM", "$0  T25.PFM", "$0  T25.PFM", "$1  T25.PFM"}));
  const Report r = w.layout();
  ASSERT_TRUE(r.errors.empty());
  // 25 + 25 lines fill 50 of the 60; the third block would end on line 75: a new page. The
  // page record starts the fourth page whatever room is left.
  ASSERT_EQ(r.pages.size(), 3u);
  EXPECT_EQ(grid_text(r.pages[0], 0), "T25 line 1");
  EXPECT_EQ(grid_text(r.pages[0], 25), "T25 line 1");
  EXPECT_EQ(grid_text(r.pages[0], 49), "T25 line 25");
  EXPECT_EQ(grid_text(r.pages[0], 50), "");
  EXPECT_EQ(grid_text(r.pages[1], 0), "T25 line 1");
  EXPECT_EQ(grid_text(r.pages[2], 0), "T25 line 1");
  // The grid line's page position: the body's top plus 25 pitches, the baseline in the line.
  const TextItem* t = nullptr;
  for (const TextItem& i : r.pages[0].texts)
    if (i.grid_line == 25 && i.grid_column == 0) t = &i;
  ASSERT_NE(t, nullptr);
  EXPECT_DOUBLE_EQ(t->x, kBodyLeft);
  EXPECT_NEAR(t->y, kBodyTop + 25 * kLinePitch + 0.8 * kLinePitch, 1e-9);
}

TEST(ReportLayout, ABlockTallerThanAPageContinuesOnTheNext) {
  Work w;
  w.write("T70.PFM", tall_template("T70", 70));
  w.write("DM000BLK.PDT", print_data("重量", {"$1  T70.PFM"}));
  const Report r = w.layout();
  ASSERT_EQ(r.pages.size(), 2u);
  EXPECT_EQ(grid_text(r.pages[0], 59), "T70 line 60");
  EXPECT_EQ(grid_text(r.pages[1], 0), "T70 line 61");
  EXPECT_EQ(grid_text(r.pages[1], 9), "T70 line 70");
}

TEST(ReportLayout, AKeepRecordMovesTheLinesItKeepsTogetherToANewPage) {
  Work w;
  w.write("T50.PFM", tall_template("T50", 50));
  w.write("ONE.PFM", shipped({"|one"}));
  // 10 lines are left after 50: a keep of 8 stays, a keep of 12 goes to the next page.
  w.write("DM000BLK.PDT", print_data("重量", {"$1  T50.PFM", "$R  8", "$0  ONE.PFM", "$R  12", "$0  ONE.PFM"}));
  const Report r = w.layout();
  ASSERT_EQ(r.pages.size(), 2u);
  EXPECT_EQ(grid_text(r.pages[0], 50), "one");
  EXPECT_EQ(grid_text(r.pages[1], 0), "one");
}

TEST(ReportLayout, ATableLongerThanAPageRepeatsItsHeadingAfterTheBreak) {
  Work w;
  w.write("HEAD.PFM", shipped({"|Heading of the table"}));
  w.write("COLS.PFM", shipped({"|No  value {01~~~~~}"}));
  w.write("ROW.PFM", shipped({"|{00~} {01~~~~~~~~}"}));
  std::vector<std::string> records = {"$1  FIRST.PFM", "$R  3", "$T  ", "$0  HEAD.PFM", "$H  COLS.PFM",
                                      "01  kN/m"};
  for (int i = 1; i <= 70; ++i) {
    records.push_back("$0  ROW.PFM");
    records.push_back("00  " + std::to_string(i));
    records.push_back("01  " + std::to_string(i * 1.5));
  }
  records.insert(records.end(), {"$H  ", "$L  ", "$0  HEAD.PFM"});
  w.write("FIRST.PFM", shipped({"|first"}));
  w.write("DM000BLK.PDT", print_data("重量", records));
  const Report r = w.layout();
  ASSERT_TRUE(r.errors.empty());
  ASSERT_EQ(r.pages.size(), 2u);
  // Page 1: first, the heading, rows 1 to 58 (the heading is not repeated before the break).
  EXPECT_EQ(grid_text(r.pages[0], 1), "Heading of the table");
  EXPECT_EQ(grid_text(r.pages[0], 2).substr(0, 2), "1 ");
  EXPECT_EQ(grid_text(r.pages[0], 59).substr(0, 3), "58 ");
  // Page 2: the repeated heading with its own field, then rows 59 to 70, then the text after
  // the table, without the heading again.
  EXPECT_EQ(grid_text(r.pages[1], 0), "No  value kN/m");
  EXPECT_EQ(grid_text(r.pages[1], 1).substr(0, 3), "59 ");
  EXPECT_EQ(grid_text(r.pages[1], 12).substr(0, 3), "70 ");
  EXPECT_EQ(grid_text(r.pages[1], 13), "Heading of the table");
}

TEST(ReportLayout, ATableHeadingStaysOnThePageOfItsFirstRow) {
  Work w;
  w.write("T50.PFM", tall_template("T50", 50));
  w.write("HEAD.PFM", tall_template("HEAD", 8));
  w.write("COLS.PFM", shipped({"|columns"}));
  w.write("ROW.PFM", tall_template("ROW", 3));
  // After 50 lines the 8 of the heading would fit (to line 57), but not the 3 of its first row:
  // the heading goes with the row to the next page, although the keep asks for 5 lines only.
  // The same table with room for both stays.
  const std::vector<std::string> table = {"$R  5", "$T  ", "$0  HEAD.PFM", "$H  COLS.PFM", "$0  ROW.PFM",
                                          "$0  ROW.PFM", "$H  ", "$L  "};
  std::vector<std::string> records = {"$1  T50.PFM"};
  records.insert(records.end(), table.begin(), table.end());
  records.push_back("$1  T25.PFM");
  records.insert(records.end(), table.begin(), table.end());
  w.write("T25.PFM", tall_template("T25", 25));
  w.write("DM000BLK.PDT", print_data("重量", records));
  const Report r = w.layout();
  ASSERT_TRUE(r.errors.empty());
  ASSERT_EQ(r.pages.size(), 3u);
  EXPECT_EQ(grid_text(r.pages[0], 50), "");
  EXPECT_EQ(grid_text(r.pages[1], 0), "HEAD line 1");
  EXPECT_EQ(grid_text(r.pages[1], 8), "ROW line 1");
  EXPECT_EQ(grid_text(r.pages[2], 25), "HEAD line 1");
  EXPECT_EQ(grid_text(r.pages[2], 33), "ROW line 1");
}

// Does a vertical rule at x run from the middle of the grid line down to its bottom?
bool runs_down(const Page& p, int line, double x) {
  const double middle = kBodyTop + (line + 0.5) * kLinePitch, bottom = kBodyTop + (line + 1) * kLinePitch;
  for (const LineItem& l : p.lines)
    if (std::abs(l.x1 - x) < 1e-6 && std::abs(l.x2 - x) < 1e-6 && std::min(l.y1, l.y2) <= middle + 1e-6 &&
        std::max(l.y1, l.y2) >= bottom - 1e-6)
      return true;
  return false;
}

TEST(ReportLayout, ARuleLineNothingContinuesBelowIsClosed) {
  Work w;
  w.write("T55.PFM", tall_template("T55", 55));
  w.write("HEAD.PFM", shipped({"|┌──┬─┐", "|│hd│x │", "|├──┼─┤"}));
  w.write("ROW.PFM", shipped({"|│{00}│x │", "|├──┼─┤"}));
  w.write("DM000BLK.PDT",
          print_data("重量", {"$1  T55.PFM", "$T  ", "$0  HEAD.PFM", "$H  HEAD.PFM", "$0  ROW.PFM", "00  1",
                              "$0  ROW.PFM", "00  2", "$0  ROW.PFM", "00  3", "$H  ", "$L  "}));
  const Report r = w.layout();
  ASSERT_EQ(r.pages.size(), 2u);
  // Page 1: the heading on lines 55 to 57, row 1 on 58 and 59; the break after it closes the
  // rule line 59. Page 2: the repeated heading, rows 2 and 3 on lines 3 to 6; the end closes 6.
  // The middles of ├ ┼ ┤: columns 1, 7 and 11 (each rule character is 2 wide).
  const double xs[] = {kBodyLeft + 1 * kColumnWidth, kBodyLeft + 7 * kColumnWidth, kBodyLeft + 11 * kColumnWidth};
  EXPECT_EQ(grid_text(r.pages[0], 58), "  1     x");
  EXPECT_EQ(grid_text(r.pages[1], 5), "  3     x");
  for (const double x : xs) {
    EXPECT_TRUE(runs_down(r.pages[0], 57, x)) << "the heading's rule line stays open to its row";
    EXPECT_FALSE(runs_down(r.pages[0], 59, x)) << x;
    EXPECT_TRUE(runs_down(r.pages[1], 4, x)) << "between rows 2 and 3";
    EXPECT_FALSE(runs_down(r.pages[1], 6, x)) << x;
  }
  // The closed line is still a whole rule from the left corner to the right one.
  bool bottom = false;
  for (const LineItem& l : r.pages[1].lines)
    if (l.y1 == l.y2 && std::abs(l.y1 - (kBodyTop + 6.5 * kLinePitch)) < 1e-6 && std::abs(l.x1 - xs[0]) < 1e-6 &&
        std::abs(l.x2 - xs[2]) < 1e-6)
      bottom = true;
  EXPECT_TRUE(bottom);

  // Rows outside a table block: the rule line under the last row is closed where a line of text
  // follows it, and stays open where the next row's rules continue it.
  Work plain;
  plain.write("ROW.PFM", shipped({"|│{00}│x │", "|├──┼─┤"}));
  plain.write("NOTE.PFM", shipped({"|note"}));
  plain.write("DM000BLK.PDT", print_data("重量", {"$1  ROW.PFM", "00  1", "$0  ROW.PFM", "00  2", "$0  NOTE.PFM"}));
  const Report q = plain.layout();
  ASSERT_EQ(q.pages.size(), 1u);
  EXPECT_EQ(grid_text(q.pages[0], 4), "note");
  for (const double x : xs) {
    EXPECT_TRUE(runs_down(q.pages[0], 1, x)) << x;
    EXPECT_FALSE(runs_down(q.pages[0], 3, x)) << x;
  }
}

TEST(ReportLayout, GeneratedTableRowsMoveWithTheirBorders) {
  Work w;
  std::string table = "BIG.PFM\r\n70,2,0,1\r\n4,10\r\n";
  for (int i = 0; i < 70; ++i) table += "1,2\r\n" + std::to_string(i) + ",x\r\n1111,1111\r\n";
  w.write("BIG.PFM", table);
  w.write("DM000BLK.PDT", print_data("重量", {"$0  BIG.PFM"}));
  const Report r = w.layout();
  ASSERT_EQ(r.pages.size(), 2u);
  // Each row: four edges of two cells, 8 rules; 60 rows on page 1, 10 on page 2, plus the
  // header's and footer's rules.
  EXPECT_EQ(r.pages[0].lines.size(), 60u * 8 + 2);
  EXPECT_EQ(r.pages[1].lines.size(), 10u * 8 + 2);
  // Row 60 (the first of page 2) sits at the top of the body.
  bool top_edge = false;
  for (const LineItem& l : r.pages[1].lines)
    if (l.y1 == kBodyTop && l.y2 == kBodyTop && l.x1 == kBodyLeft + 43 * kColumnWidth) top_edge = true;
  EXPECT_TRUE(top_edge);
}

TEST(ReportLayout, BoxDrawingCharactersAreRulesThroughTheMiddleOfTheirColumns) {
  Work w;
  w.write("BOX.PFM", shipped({"|┌──┐", "|│AB│", "|└━━┘"}));
  w.write("DM000BLK.PDT", print_data("重量", {"$1  BOX.PFM"}));
  const Report r = w.layout();
  ASSERT_EQ(r.pages.size(), 1u);
  const Page& p = r.pages[0];
  EXPECT_EQ(grid_text(p, 1), "  AB");  // the text between the rules, at columns 2 and 3
  const double mid0 = kBodyTop + kLinePitch / 2;
  const double x = kBodyLeft;
  auto has = [&](double x1, double y1, double x2, double y2, double width) {
    for (const LineItem& l : p.lines)
      if (std::abs(l.x1 - x1) < 1e-6 && std::abs(l.y1 - y1) < 1e-6 && std::abs(l.x2 - x2) < 1e-6 &&
          std::abs(l.y2 - y2) < 1e-6 && l.width == width)
        return true;
    return false;
  };
  // Top: one joined line from the middle of ┌ (column 1) to the middle of ┐ (column 7).
  EXPECT_TRUE(has(x + 1 * kColumnWidth, mid0, x + 7 * kColumnWidth, mid0, 2.0));
  // ┌'s down arm from the middle of line 0 to its bottom; │ on line 1 the whole line high.
  EXPECT_TRUE(has(x + kColumnWidth, mid0, x + kColumnWidth, kBodyTop + kLinePitch, 2.0));
  EXPECT_TRUE(has(x + kColumnWidth, kBodyTop + kLinePitch, x + kColumnWidth, kBodyTop + 2 * kLinePitch, 2.0));
  // The bottom in the heavy pen, from └'s middle to ┘'s middle through the two ━.
  const double mid2 = kBodyTop + 2.5 * kLinePitch;
  EXPECT_TRUE(has(x + 1 * kColumnWidth, mid2, x + 2 * kColumnWidth, mid2, 2.0));
  EXPECT_TRUE(has(x + 2 * kColumnWidth, mid2, x + 6 * kColumnWidth, mid2, 4.5));
}

TEST(ReportLayout, AMissingTemplatePrintsItsFieldsUnderTheNotice) {
  Work w;
  w.write("DM003KAT.PDT", print_data("改良体の滑動  〈常  時〉", {"$1  JY_KAT01.PFM", "00  1035.000", "12  ───"}));
  const Report r = w.layout();
  ASSERT_EQ(r.pages.size(), 1u);
  const Page& p = r.pages[0];
  EXPECT_EQ(grid_text(p, 0), "帳票様式 JY_KAT01.PFM がありません");
  EXPECT_EQ(grid_text(p, 1), "  00  1035.000");
  EXPECT_EQ(grid_text(p, 2), "  12");  // the run of ─ drawn as a rule
  ASSERT_EQ(p.notices.size(), 1u);
  EXPECT_EQ(p.notices[0], "帳票様式 JY_KAT01.PFM がありません");
  ASSERT_EQ(r.notices.size(), 1u);
  EXPECT_EQ(r.notices[0], "DM003KAT.PDT 1 ページ: 帳票様式 JY_KAT01.PFM がありません");
  EXPECT_TRUE(r.errors.empty());
}

TEST(ReportLayout, HeaderAndFooterCarryTitleProjectDateAndPageNumbers) {
  Work w;
  w.write("ONE.PFM", shipped({"|one"}));
  w.write("DM003KAT.PDT", print_data("改良体の滑動  〈常  時〉", {"$1  ONE.PFM", "$1  ONE.PFM"}));
  w.write("DM103KAT.PDT", print_data("改良体の滑動  〈地震時〉", {"$1  ONE.PFM"}));
  const Report r = w.layout();
  ASSERT_EQ(r.pages.size(), 3u);
  ASSERT_EQ(r.sections.size(), 2u);
  EXPECT_EQ(r.sections[1].first_page, 2);
  EXPECT_EQ(r.sections[1].page_count, 1);
  EXPECT_NE(find_text(r.pages[0], "改良体の滑動  〈常  時〉"), nullptr);
  EXPECT_NE(find_text(r.pages[2], "改良体の滑動  〈地震時〉"), nullptr);
  EXPECT_NE(find_text(r.pages[2], "quay"), nullptr);
  EXPECT_NE(find_text(r.pages[2], "2026/12/09 08:05"), nullptr);
  EXPECT_NE(find_text(r.pages[0], "1 / 3"), nullptr);
  const TextItem* last = find_text(r.pages[2], "3 / 3");
  ASSERT_NE(last, nullptr);
  // Right-aligned at the body's right edge: 5 columns before it.
  EXPECT_DOUBLE_EQ(last->x, kBodyLeft + (kGridColumns - 5) * kColumnWidth);
}

// The footer names the job (業務名称) from the run's conditions file beside the print data: its
// fifth line after the version mark, its fourth in a file of version 0; without a job name, the
// project's title of the stamp line. The date stands after the job name's 64 columns.
TEST(ReportLayout, TheFooterCarriesTheJobNameOfTheConditionsFile) {
  const std::string head = "  26  12   9   8   5   3\r\n  8  5  3\r\n";
  const struct {
    const char* what;
    std::string conditions;  // "" for no file
    const char* footer;
  } cases[] = {
      {"a marked file", "*000002\r\nquay\r\n" + head + utf8_to_cp932_lossy("○○港 岸壁改良設計  ") + "\r\n0\r\n",
       "○○港 岸壁改良設計"},
      {"a file of version 0", "quay\r\n" + head + utf8_to_cp932_lossy("旧形式の業務") + "\r\n0\r\n", "旧形式の業務"},
      {"a blank job name", "*000002\r\nquay\r\n" + head + std::string(64, ' ') + "\r\n0\r\n", "quay"},
      {"no conditions file", "", "quay"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Work w;
    w.write("ONE.PFM", shipped({"|one"}));
    w.write("DM003KAT.PDT", print_data("改良体の滑動  〈常  時〉", {"$1  ONE.PFM"}));
    if (!c.conditions.empty()) w.write("QVTAJKN.CAL", c.conditions);
    const Report r = w.layout();
    ASSERT_EQ(r.pages.size(), 1u);
    const TextItem* job = find_text(r.pages[0], c.footer);
    ASSERT_NE(job, nullptr) << all_text(r.pages[0]);
    EXPECT_DOUBLE_EQ(job->x, kBodyLeft);
    EXPECT_GT(job->y, kBodyTop + kGridLines * kLinePitch);
    const TextItem* date = find_text(r.pages[0], "2026/12/09 08:05");
    ASSERT_NE(date, nullptr);
    EXPECT_DOUBLE_EQ(date->x, kBodyLeft + 66 * kColumnWidth);
    EXPECT_EQ(find_text(r.pages[0], "quay") != nullptr, std::string(c.footer) == "quay");
  }
}

std::string repeated(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Whatever stands first in the footer, the job name or, without one, the project title of the
// stamp line (a data file's name, maybe with its folder), takes at most the job name's 64
// columns; a longer one is cut where "…" (2 columns) still fits, a full-width character never
// split. The date always stands at column 66, the page number at the right edge.
TEST(ReportLayout, TheFooterTitleIsCutToItsRoomAndNeverRunsOntoTheDate) {
  const std::string head = "*000002\r\nquay\r\n  26  12   9   8   5   3\r\n  8  5  3\r\n";
  // 15 + 9 + 13 + 30 + 24 = 91 columns.
  const std::string path = "/home/engineer/projects/harbour-2026/north_quay_improvement_design/revision_B29.5_final.MSJ";
  const struct {
    const char* what;
    std::string job_name;  // "" for a blank one: the project title stands in its place
    std::string project;
    std::string printed;
  } cases[] = {
      // The path's first 62 columns: 37 up to "harbour-2026/", then 25 of the next folder's name.
      {"a blank job name and a long file name", "", path,
       "/home/engineer/projects/harbour-2026/north_quay_improvement_de…"},
      {"64 bytes of full-width characters", repeated("岸", 32), "quay", repeated("岸", 32)},
      {"66 bytes of full-width characters", repeated("岸", 33), "quay", repeated("岸", 31) + "…"},
      {"64 half-width kana", repeated("ｶ", 64), "quay", repeated("ｶ", 64)},
      {"65 half-width kana", repeated("ｶ", 65), "quay", repeated("ｶ", 62) + "…"},
      {"exactly 64 columns", std::string(64, 'q'), "quay", std::string(64, 'q')},
      {"one column too long", std::string(65, 'q'), "quay", std::string(62, 'q') + "…"},
      // 1 + 64 columns: the 31st full-width character would end on column 63, past the 62 left.
      {"a full-width character at the cut", "a" + repeated("岸", 32), "quay", "a" + repeated("岸", 30) + "…"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Work w;
    w.write("ONE.PFM", shipped({"|one"}));
    w.write("DM003KAT.PDT", print_data("改良体の滑動  〈常  時〉", {"$1  ONE.PFM", "$1  ONE.PFM"}, true, c.project));
    w.write("QVTAJKN.CAL", head + utf8_to_cp932_lossy(c.job_name) + "\r\n0\r\n");
    const Report r = w.layout();
    ASSERT_EQ(r.pages.size(), 2u);
    const Page& p = r.pages[1];
    const TextItem* title = find_text(p, c.printed);
    ASSERT_NE(title, nullptr) << all_text(p);
    EXPECT_DOUBLE_EQ(title->x, kBodyLeft);
    EXPECT_LE(text_columns(title->text), 64);
    const TextItem* date = find_text(p, "2026/12/09 08:05");
    ASSERT_NE(date, nullptr);
    EXPECT_DOUBLE_EQ(date->x, kBodyLeft + 66 * kColumnWidth);
    EXPECT_DOUBLE_EQ(date->y, title->y);
    const TextItem* count = find_text(p, "2 / 2");
    ASSERT_NE(count, nullptr);
    EXPECT_DOUBLE_EQ(count->x, kBodyLeft + 95 * kColumnWidth);
    // The saved PDF's title keeps the whole name.
    EXPECT_EQ(r.job_name, c.job_name.empty() ? c.project : c.job_name);
  }
}

TEST(ReportLayout, FiguresTakeTheirPlaceInTheTemplateOrTheRestOfThePage) {
  Work w;
  w.write("FIG.PZK", "FIG.PZK\r\n46 67\r\nQ 0 0 1000 1000 0 3\r\n");
  w.write("WITH.PFM", shipped({"|caption", "figure 2 10"}));
  w.write("PLAIN.PFM", shipped({"|plain"}));
  w.write("DM002DAT.PDT", print_data("土圧", {"$1  WITH.PFM        FIG.PZK", "$0  PLAIN.PFM       FIG.PZK",
                                             "$1                  FIG.PZK"}));
  const Report r = w.layout();
  ASSERT_EQ(r.pages.size(), 2u);
  ASSERT_EQ(r.pages[0].figures.size(), 2u);
  // Lines 2 to 11 (from 1) of the template less half a line at the top and the bottom: 9 lines
  // of 43 high from the middle of line 2, the square centred in them, clear of lines 1 and 12.
  const FigureItem& a = r.pages[0].figures[0];
  EXPECT_NEAR(a.y1, kBodyTop + 1.5 * kLinePitch, 1e-9);
  EXPECT_NEAR(a.y2 - a.y1, 9 * kLinePitch, 1e-9);
  EXPECT_NEAR(a.x2 - a.x1, 9 * kLinePitch, 1e-9);
  EXPECT_NEAR((a.x1 + a.x2) / 2, kBodyLeft + 50 * kColumnWidth, 1e-9);
  // Without the directive: below the template's line (line 12, after "plain" on 11) to the
  // page's end, 48 lines high; the square is as wide as the body, 1750.
  const FigureItem& b = r.pages[0].figures[1];
  EXPECT_EQ(grid_text(r.pages[0], 11), "plain");
  EXPECT_NEAR((b.y1 + b.y2) / 2, kBodyTop + 36 * kLinePitch, 1e-9);  // centred in lines 12 to 59
  EXPECT_NEAR(b.x2 - b.x1, 100 * kColumnWidth, 1e-9);
  // A figure-only page: the whole body, 60 lines high (2580), the width limits it to 1750.
  ASSERT_EQ(r.pages[1].figures.size(), 1u);
  EXPECT_NEAR(r.pages[1].figures[0].x2 - r.pages[1].figures[0].x1, 1750, 1e-9);
}

TEST(ReportLayout, ReportsComeInTheOrderOfACalculationReport) {
  Work w;
  for (const char* name : {"DMMCALAS.PDT", "DM107TAN.PDT", "DM007TAN.PDT", "DM106SHK.PDT", "DM006SHK.PDT",
                           "DM103KAT.PDT", "DM006SIJ.PDT", "DM003KAT.PDT", "DMMATOME.PDT", "DM102DAT.PDT",
                           "DM001KJU.PDT", "DM000BLK.PDT", "DMBLOCKZ.PDT", "DM1000JZ.PDT", "DM0000JZ.PDT",
                           "DM0000CK.PDT", "DM0000JK.PDT", "ZZOTHER.PDT", "AAOTHER.pdt", "NOTPDT.TXT"})
    w.write(name, "x");
  std::string got;
  for (const auto& p : print_data_files(w.dir.path())) got += p.filename().string() + " ";
  EXPECT_EQ(got,
            "DM0000JK.PDT DM0000CK.PDT DM0000JZ.PDT DM1000JZ.PDT DMBLOCKZ.PDT DM000BLK.PDT "
            "DM001KJU.PDT DM102DAT.PDT DMMATOME.PDT DM003KAT.PDT DM006SIJ.PDT DM103KAT.PDT "
            "DM006SHK.PDT DM106SHK.PDT DM007TAN.PDT DM107TAN.PDT DMMCALAS.PDT AAOTHER.pdt ZZOTHER.PDT ");
}

std::string upper_name(const std::filesystem::path& p) {
  std::string s = p.filename().string();
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The conditions file of a run: version mark, title, date, time, job name, the seismic check and
// the improvement pattern; with `surface`, the lines up to the ground surface's shape (line 77).
std::string conditions_of_run(const std::string& flag, const std::string& pattern = "1",
                              const char* surface = nullptr) {
  std::string text = "*3\r\nquay\r\n26 12 9\r\n8 5 3\r\njob\r\n" + flag + "\r\n" + pattern + "\r\n";
  if (surface) {
    for (int line = 8; line < 77; ++line) text += "0\r\n";
    text += std::string(surface) + "\r\n0\r\n";
  }
  return text;
}
std::string conditions_with_seismic_check(const std::string& flag) { return conditions_of_run(flag); }

// A check summary of both cases: every line computed and passed (a factor 1.5 against 1.2, a
// stress 1.0 against 1.2), but the lines given (from 0, the seismic case's from 8).
std::string check_summary(const std::map<int, std::string>& lines) {
  std::string text;
  for (int n = 0; n < 16; ++n) {
    const auto it = lines.find(n);
    const int k = n % 8;
    text += it != lines.end() ? it->second
            : k == 6          ? "1.500000,1.000000,2.000000,1.200000,0"
            : k < 2           ? "1.500000,1.200000,0"
                              : "1.000000,1.200000,0";
    text += "\r\n";
  }
  return text;
}

// A run that reached its end (CAL_ANS.DAT as the last engine leaves it) wrote certain reports
// whatever its section: one of them gone keeps its place in the order, named there. Nothing is
// added where the files do not say that the run ended, nor for a report the files do not say
// the run wrote.
TEST(ReportLayout, AReportEveryFinishedRunWritesIsListedInItsPlaceWhenItIsGone) {
  const std::string all_normal =
      "DM0000JK.PDT DM0000JS.PDT DM0000CK.PDT DM0000JZ.PDT DMBLOCKZ.PDT DM000BLK.PDT DM002DAT.PDT "
      "DMMATOME.PDT DM003KAT.PDT DM004TEN.PDT DM005HAN.PDT DM006SIJ.PDT DM007TAN.PDT DM008SEN.PDT "
      "DM009NUK.PDT DMMCALAS.PDT ";
  const struct {
    const char* what;
    std::size_t chain_bytes;
    const char* flag;  // nullptr: no conditions file
    std::string listed;
  } cases[] = {
      {"the normal case", 5600, "0", all_normal},
      {"both cases", 5600, "2",
       "DM0000JK.PDT DM0000JS.PDT DM0000CK.PDT DM0000JZ.PDT DM1000JZ.PDT DMBLOCKZ.PDT DM000BLK.PDT "
       "DM100BLK.PDT DM002DAT.PDT DM102DAT.PDT DMMATOME.PDT DM003KAT.PDT DM004TEN.PDT DM005HAN.PDT "
       "DM006SIJ.PDT DM103KAT.PDT DM104TEN.PDT DM105HAN.PDT DM106SIJ.PDT DM007TAN.PDT DM008SEN.PDT "
       "DM009NUK.PDT DM107TAN.PDT DM108SEN.PDT DM109NUK.PDT DMMCALAS.PDT "},
      {"a chain that stopped after MERITAN", 5136, "0", "DM0000JK.PDT "},
      {"no conditions file", 5600, nullptr, "DM0000JK.PDT "},
      {"a seismic check the front end never writes", 5600, "1", "DM0000JK.PDT "},
      {"a seismic check that is no number", 5600, "x", "DM0000JK.PDT "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Work w;
    w.write("dm0000jk.pdt", "x");  // there, in another case: not listed twice
    w.write("CAL_ANS.DAT", std::string(c.chain_bytes, '\0'));
    if (c.flag) w.write("QVTAJKN.CAL", conditions_with_seismic_check(c.flag));
    std::string got;
    for (const auto& p : print_data_files(w.dir.path())) got += upper_name(p) + " ";
    EXPECT_EQ(got, c.listed);
  }
}

// The reports a section decides: each is listed where the run's own files say that the run wrote
// it (the pattern and the ground surface of its conditions file), and nowhere else: a file that
// does not say names nothing. Every check the pattern has writes its page in every case, computed
// or not (a page that says why), so the check summary's lines decide nothing.
TEST(ReportLayout, TheReportsASectionDecidesAreListedWhereTheRunsFilesSayItWroteThem) {
  const std::string failed_without_value = "0.000000,1.200000,1";
  const std::string pullout_not_computed = "0.000000,0.000000,0.000000,1.200000,1";
  const std::string pullout_does_not_apply = "0.000000,0.000000,0.000000,0.000000,0";
  const std::string block_pages = "DM003KAT DM004TEN DM103KAT DM104TEN DM007TAN DM008SEN DM107TAN DM108SEN";
  const std::string wall_pages =
      "DM003KAT DM004TEN DM103KAT DM104TEN DM007TAN DM008SEN DM009NUK DM107TAN DM108SEN DM109NUK";
  const struct {
    const char* what;
    std::string pattern;
    const char* surface;  // nullptr: the conditions file ends before it
    std::optional<std::string> summary;
    std::string listed;  // of the reports a section decides, both cases
  } cases[] = {
      {"block body, level ground", "0", "0", check_summary({}), block_pages},
      {"wall body, arbitrary ground", "1", "1", check_summary({}), "DM001KJU DM101KJU " + wall_pages},
      {"tangent circles", "2", "0", check_summary({}), "DM003KAT DM004TEN DM103KAT DM104TEN DM008ORK DM108ORK"},
      {"lattice", "3", "0", check_summary({}), block_pages},
      // A check not computed has its page that says why, as one computed and failed has.
      {"sliding of the normal case not computed", "0", "0", check_summary({{0, failed_without_value}}),
       block_pages},
      {"overturning of the seismic case not computed", "0", "0", check_summary({{9, failed_without_value}}),
       block_pages},
      {"pull-out not computed in the seismic case", "1", "0", check_summary({{14, pullout_not_computed}}),
       wall_pages},
      // A pull-out that does not apply is a page that says so.
      {"pull-out that does not apply", "1", "0", check_summary({{6, pullout_does_not_apply}}), wall_pages},
      {"no check summary", "1", "1", std::nullopt, "DM001KJU DM101KJU " + wall_pages},
      // What the files do not say names nothing.
      {"a conditions file without its ground surface", "0", nullptr, check_summary({}), block_pages},
      {"a pattern no body has", "7", "1", check_summary({}), "DM001KJU DM101KJU"},
      {"a pattern that is no number", "x", "0", check_summary({}), ""},
  };
  const std::set<std::string> every_run = {"DM0000JK", "DM0000JS", "DM0000CK", "DM0000JZ", "DM1000JZ",
                                           "DMBLOCKZ", "DM000BLK", "DM100BLK", "DM002DAT", "DM102DAT",
                                           "DMMATOME", "DM005HAN", "DM006SIJ", "DM105HAN", "DM106SIJ",
                                           "DMMCALAS"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Work w;
    w.write("CAL_ANS.DAT", std::string(5600, '\0'));
    w.write("QVTAJKN.CAL", conditions_of_run("2", c.pattern, c.surface));
    if (c.summary) w.write("CAL_ANZ.DAT", *c.summary);
    std::string got;
    std::size_t all = 0;
    for (const auto& p : print_data_files(w.dir.path())) {
      ++all;
      const std::string stem = upper_name(p).substr(0, 8);
      if (!every_run.count(stem)) got += (got.empty() ? "" : " ") + stem;
    }
    EXPECT_EQ(got, c.listed);
    const std::size_t decided = c.listed.empty() ? 0 : static_cast<std::size_t>(std::count(c.listed.begin(), c.listed.end(), ' ')) + 1;
    EXPECT_EQ(all, every_run.size() + decided);
  }
}

TEST(ReportLayout, AGoneReportOfAFinishedRunIsNamedOnAPageInItsPlace) {
  Work w;
  w.write("CAL_ANS.DAT", std::string(5600, '\0'));
  w.write("QVTAJKN.CAL", conditions_with_seismic_check("0"));
  w.write("A.PFM", shipped({"|page"}));
  for (const char* name : {"DM0000JK", "DM0000JS", "DM0000CK", "DM0000JZ", "DMBLOCKZ", "DM000BLK", "DM002DAT",
                           "DMMATOME", "DM003KAT", "DM004TEN", "DM006SIJ", "DM007TAN", "DM008SEN", "DM009NUK",
                           "DMMCALAS"})
    w.write(std::string(name) + ".PDT", print_data(name, {"$1  A.PFM"}));
  const Report r = w.layout();
  const std::string named = "DM005HAN.PDT がありません（この作業フォルダの計算が書いた帳票です）（この帳票は印刷できません）";
  EXPECT_EQ(r.errors, std::vector<std::string>{named});
  ASSERT_EQ(r.sections.size(), 16u);
  EXPECT_EQ(r.sections[10].file, "DM005HAN.PDT");
  EXPECT_TRUE(r.sections[10].lost);
  const Page& page = r.pages[static_cast<std::size_t>(r.sections[10].first_page)];
  EXPECT_EQ(page.notices, std::vector<std::string>{named});
  EXPECT_EQ(testing::grid_text(page, 0).rfind("※ DM005HAN.PDT がありません", 0), 0u) << testing::grid_text(page, 0);
}

// A report of the run's kind that the finished run did not write for this section (copied in
// from another run: a wall's pull-out pages beside a lattice run, a seismic form without the
// seismic case, a surcharge report of level ground) is named in its place, its pages not printed
// under this project's name; what the run's files do not say names nothing.
TEST(ReportLayout, AReportAnotherRunWroteIsNamedNotPrintedAsThisRunsOwn) {
  const struct {
    const char* what;
    const char* seismic;
    const char* pattern;
    const char* surface;
    const char* file;
    bool named;
  } cases[] = {
      {"a wall's pull-out beside a lattice run", "2", "3", "0", "DM009NUK.PDT", true},
      {"its seismic form", "2", "3", "0", "DM109NUK.PDT", true},
      {"the wall's own pull-out", "2", "1", "0", "DM009NUK.PDT", false},
      {"a seismic form without the seismic case", "0", "1", "0", "DM103KAT.PDT", true},
      {"the seismic form with it", "2", "1", "0", "DM103KAT.PDT", false},
      {"a surcharge report of level ground", "0", "1", "0", "DM001KJU.PDT", true},
      {"one of arbitrary ground", "0", "1", "1", "DM001KJU.PDT", false},
      {"a pattern that is no number", "2", "x", "0", "DM009NUK.PDT", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Work w;
    w.write("CAL_ANS.DAT", std::string(5600, '\0'));
    w.write("QVTAJKN.CAL", conditions_of_run(c.seismic, c.pattern, c.surface));
    w.write("A.PFM", shipped({"|page"}));
    w.write(c.file, print_data("t", {"$1  A.PFM"}));
    const Report r = w.layout();
    const std::string named = std::string(c.file) +
                              " はこの作業フォルダの計算が書いた帳票ではありません（改良形式や条件の違うほかの計算の帳票です）（この帳票は印刷できません）";
    EXPECT_EQ(std::count(r.errors.begin(), r.errors.end(), named), c.named ? 1 : 0) << c.file;
    const auto it = std::find_if(r.sections.begin(), r.sections.end(),
                                 [&](const ReportSection& x) { return x.file == c.file; });
    ASSERT_NE(it, r.sections.end());
    EXPECT_EQ(it->lost, c.named);
  }
}

// Listed again under a report already shown, the folder keeps in its place a file shown before
// that is gone, whether or not a finished run writes it, and the layout names it on its page;
// a file listed before that is still there, or of another folder or suffix, is listed once or
// not at all.
TEST(ReportLayout, AReportShownBeforeThatIsGoneIsNamedOnAPageInItsPlace) {
  Work w;
  w.write("A.PFM", shipped({"|page"}));
  for (const char* name : {"DM0000JK", "DM003KAT", "DMMCALAS"})
    w.write(std::string(name) + ".PDT", print_data(name, {"$1  A.PFM"}));
  const std::vector<std::filesystem::path> before = print_data_files(w.dir.path());
  ASSERT_EQ(before.size(), 3u);
  std::filesystem::remove(w.dir / "DM003KAT.PDT");
  std::vector<std::filesystem::path> listed_before = before;
  listed_before.push_back(std::filesystem::path("elsewhere") / "DM004TEN.PDT");
  listed_before.push_back(w.dir / "NOTES.TXT");
  std::string got;
  const auto files = print_data_files(w.dir.path(), listed_before);
  for (const auto& p : files) got += p.filename().string() + " ";
  EXPECT_EQ(got, "DM0000JK.PDT DM003KAT.PDT DMMCALAS.PDT ");
  // Listed without the list before, the folder has only what is there.
  EXPECT_EQ(print_data_files(w.dir.path()).size(), 2u);
  const Report r = layout_report(files, w.folders());
  ASSERT_EQ(r.sections.size(), 3u);
  EXPECT_EQ(r.sections[1].file, "DM003KAT.PDT");
  EXPECT_TRUE(r.sections[1].lost);
  EXPECT_EQ(r.sections[1].title, kLostFileTitle);
  const Page& page = r.pages[static_cast<std::size_t>(r.sections[1].first_page)];
  EXPECT_EQ(grid_text(page, 0).rfind("※ DM003KAT.PDT がありません", 0), 0u) << grid_text(page, 0);
}

TEST(ReportLayout, TemplatesAreFoundInTheWorkFolderBeforeTheShippedOnes) {
  Work w;
  qvt::testing::TempDir shipped_dir;
  ASSERT_TRUE(write_file_bytes(shipped_dir / "A.PFM", shipped({"|shipped A"})));
  ASSERT_TRUE(write_file_bytes(shipped_dir / "B.PFM", shipped({"|shipped B"})));
  w.write("A.PFM", shipped({"|work A"}));
  w.write("DM000BLK.PDT", print_data("t", {"$1  A.PFM", "$0  B.PFM", "$0  ../B.PFM"}));
  LookupFolders folders = w.folders();
  folders.templates.push_back(shipped_dir.path());
  const Report r = layout_report(print_data_files(w.dir.path()), folders);
  ASSERT_EQ(r.pages.size(), 1u);
  EXPECT_EQ(grid_text(r.pages[0], 0), "work A");
  EXPECT_EQ(grid_text(r.pages[0], 1), "shipped B");
  // A name that reaches out of its folder is never looked up.
  EXPECT_EQ(grid_text(r.pages[0], 2), "帳票様式 ../B.PFM がありません");
}

}  // namespace
}  // namespace qvt::viewer
