// A report laid out a page at a time: the pages handed on in order and forgotten, the light pass
// that counts them, and the pages had one by one in any order, each the same as the page of the
// report laid out whole.
#include "viewer/layout/report.h"

#include "viewer/layout/tests/layout_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

namespace qvt::viewer {
namespace {

using testing::grid_text;
using testing::print_data;
using testing::shipped;
using testing::tall_template;
using testing::Work;

// Every item of two pages, in the order drawn, is the same.
void expect_same_page(const Page& a, const Page& b, int number) {
  SCOPED_TRACE("page " + std::to_string(number + 1));
  ASSERT_EQ(a.texts.size(), b.texts.size());
  for (std::size_t i = 0; i < a.texts.size(); ++i) {
    const TextItem &x = a.texts[i], &y = b.texts[i];
    EXPECT_TRUE(x.x == y.x && x.y == y.y && x.text == y.text && x.script == y.script && x.size == y.size &&
                x.angle == y.angle && x.column_width == y.column_width && x.grid_line == y.grid_line &&
                x.grid_column == y.grid_column)
        << x.text << " / " << y.text;
  }
  ASSERT_EQ(a.lines.size(), b.lines.size());
  for (std::size_t i = 0; i < a.lines.size(); ++i) {
    const LineItem &x = a.lines[i], &y = b.lines[i];
    EXPECT_TRUE(x.x1 == y.x1 && x.y1 == y.y1 && x.x2 == y.x2 && x.y2 == y.y2 && x.width == y.width && x.dash == y.dash);
  }
  EXPECT_EQ(a.boxes.size(), b.boxes.size());
  EXPECT_EQ(a.polygons.size(), b.polygons.size());
  EXPECT_EQ(a.circles.size(), b.circles.size());
  ASSERT_EQ(a.figures.size(), b.figures.size());
  for (std::size_t i = 0; i < a.figures.size(); ++i)
    EXPECT_TRUE(a.figures[i].name == b.figures[i].name && a.figures[i].y1 == b.figures[i].y1 &&
                a.figures[i].y2 == b.figures[i].y2);
  ASSERT_EQ(a.order.size(), b.order.size());
  for (std::size_t i = 0; i < a.order.size(); ++i)
    EXPECT_TRUE(a.order[i].kind == b.order[i].kind && a.order[i].index == b.order[i].index);
  EXPECT_EQ(a.report, b.report);
  EXPECT_EQ(a.notices, b.notices);
}

// Two files of many pages with what carries the layout from one page to the next: a ruled table
// that breaks and repeats its heading (its last rule closed at each break), a block taller than
// a page, keeps, a figure in a template and one filling a page, a missing template and figure
// and a damaged line (notices on their pages); between them a file that is no print data.
void write_long_report(const Work& w, int rows) {
  w.write("HEAD.PFM", shipped({"|Heading of the table"}));
  w.write("COLS.PFM", shipped({"|┌──┬─────┐", "|│No│value{01~}│", "|├──┼─────┤"}));
  w.write("ROW.PFM", shipped({"|│{00}│{01~~~~~}│", "|├──┼─────┤"}));
  w.write("T70.PFM", tall_template("T70", 70));
  w.write("FIG.PZK", "FIG.PZK\r\n46 67\r\nQ 0 0 1000 1000 0 3\r\nL 0 0 1000 1000 1 2\r\n");
  w.write("WITH.PFM", shipped({"|caption", "figure 2 10"}));
  std::vector<std::string> records = {"$1  WITH.PFM        FIG.PZK", "$R  3", "$T  ", "$0  HEAD.PFM", "$H  COLS.PFM",
                                      "01  m"};
  for (int i = 1; i <= rows; ++i) {
    records.push_back("$0  ROW.PFM");
    records.push_back("00  " + std::to_string(i % 100));
    records.push_back("01  " + std::to_string(i) + ".5");
    if (i % 97 == 0) records.push_back("$R  12");
    if (i == rows / 2) records.push_back("#damaged line");
  }
  records.insert(records.end(), {"$H  ", "$L  ", "$0  T70.PFM", "$0  NONE.PFM", "01  7", "$1  GONE.PZK",
                                 "$0  T70.PFM", "$1                  FIG.PZK"});
  w.write("DM000BLK.PDT", print_data("重量", records));
  w.write("DM001KJU.PDT", "");
  w.write("DM003KAT.PDT", print_data("滑動", {"$1  T70.PFM", "$0  WITH.PFM        FIG.PZK", "$0  T70.PFM"}));
}

TEST(ReportPages, PagesAreHandedOnInOrderAndTheLayoutStopsWhenAsked) {
  Work w;
  write_long_report(w, 400);
  const Report whole = w.layout();
  ASSERT_GT(whole.pages.size(), 20u);
  Report gathered;
  std::vector<int> numbers;
  EXPECT_TRUE(lay_out_pages(print_data_files(w.dir.path()), w.folders(), gathered, [&](int n, Page&) {
    numbers.push_back(n);
    return true;
  }));
  ASSERT_EQ(numbers.size(), whole.pages.size());
  for (std::size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], static_cast<int>(i));
  EXPECT_TRUE(gathered.pages.empty());
  EXPECT_EQ(gathered.errors, whole.errors);
  EXPECT_EQ(gathered.notices, whole.notices);
  // Stopped after the fifth page: nothing more is laid out.
  Report stopped;
  int last = -1;
  EXPECT_FALSE(lay_out_pages(print_data_files(w.dir.path()), w.folders(), stopped, [&](int n, Page&) {
    last = n;
    return n < 4;
  }));
  EXPECT_EQ(last, 4);
}

TEST(ReportPages, TheOutlineIsTheWholeReportsWithoutItsPages) {
  Work w;
  write_long_report(w, 400);
  const Report whole = w.layout();
  const auto outline = outline_report(print_data_files(w.dir.path()), w.folders());
  ASSERT_TRUE(outline);
  const ReportOutline expected = outline_of(whole, job_name_of(print_data_files(w.dir.path())));
  EXPECT_EQ(outline->page_count, static_cast<int>(whole.pages.size()));
  // The empty file is a report of its own page, its note on it (named in the errors too).
  ASSERT_EQ(outline->sections.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(outline->sections[i].file, expected.sections[i].file);
    EXPECT_EQ(outline->sections[i].title, expected.sections[i].title);
    EXPECT_EQ(outline->sections[i].first_page, expected.sections[i].first_page);
    EXPECT_EQ(outline->sections[i].page_count, expected.sections[i].page_count);
    EXPECT_EQ(outline->sections[i].project_title, expected.sections[i].project_title);
    EXPECT_EQ(outline->sections[i].run_date, i == 1 ? "" : "2026/12/09 08:05");
  }
  EXPECT_EQ(outline->sections[1].title, kLostFileTitle);
  EXPECT_EQ(outline->sections[1].page_count, 1);
  EXPECT_EQ(outline->errors, expected.errors);
  EXPECT_EQ(outline->notices, expected.notices);
  EXPECT_EQ(outline->damaged_pages, expected.damaged_pages);
  // The damaged line, the missing template and the missing figure each name their page, and
  // the empty file's page names it.
  ASSERT_EQ(outline->damaged_pages.size(), 4u);
  EXPECT_EQ(outline->damaged_pages[3].first, outline->sections[1].first_page);
  EXPECT_EQ(outline->damaged_pages[3].second,
            std::vector<std::string>{"DM001KJU.PDT の 1 行目: 空のファイルです（この帳票は印刷できません）"});
  // The PDF's title: without a conditions file, the first file's project title.
  EXPECT_EQ(outline->title, whole.job_name);
  EXPECT_EQ(outline->title, outline->sections[0].project_title);
  // A count that is told to stop gives no outline.
  std::atomic<bool> stop{true};
  EXPECT_FALSE(outline_report(print_data_files(w.dir.path()), w.folders(), &stop));
}

TEST(ReportPages, EveryPageAskedForInAnyOrderIsThePageOfTheWholeReport) {
  Work w;
  write_long_report(w, 400);
  const Report whole = w.layout();
  const int total = static_cast<int>(whole.pages.size());
  ReportPages pages(print_data_files(w.dir.path()), w.folders());
  pages.set_outline(*outline_report(pages.files(), pages.folders()));
  // Forward one by one, backward one by one, then jumps both ways across the two files.
  std::vector<int> order;
  for (int n = 0; n < total; ++n) order.push_back(n);
  for (int n = total - 1; n >= 0; --n) order.push_back(n);
  std::mt19937 random(7);
  for (int k = 0; k < 60; ++k) order.push_back(static_cast<int>(random() % static_cast<unsigned>(total)));
  for (int n : order) expect_same_page(pages.page(n), whole.pages[static_cast<std::size_t>(n)], n);
  // Past the end: nothing.
  EXPECT_TRUE(pages.page(total).texts.empty());
}

TEST(ReportPages, APageIsReachedFromAPlaceKeptNearItNotFromTheFilesStart) {
  Work w;
  write_long_report(w, 3000);
  ReportPages pages(print_data_files(w.dir.path()), w.folders());
  pages.set_outline(*outline_report(pages.files(), pages.folders()));
  const int last_of_table = pages.outline()->sections[0].page_count - 5;
  ASSERT_GT(last_of_table, 100);
  (void)pages.page(last_of_table);  // the way there is laid out once
  long before = pages.pages_laid_out();
  (void)pages.page(last_of_table - 1);  // a page back: from the place kept before it
  EXPECT_LE(pages.pages_laid_out() - before, 16);
  before = pages.pages_laid_out();
  (void)pages.page(last_of_table);  // and on: the layout goes on from where it stands
  EXPECT_LE(pages.pages_laid_out() - before, 16);
  before = pages.pages_laid_out();
  (void)pages.page(last_of_table / 2);
  EXPECT_LE(pages.pages_laid_out() - before, 16);
}

TEST(ReportPages, TheFirstPageIsHadBeforeThePagesAreCounted) {
  Work w;
  write_long_report(w, 3000);
  const Report whole = w.layout();
  ReportPages pages(print_data_files(w.dir.path()), w.folders());
  const Page first = pages.page(0);
  // Only the first page was laid out; its footer waits for the count.
  EXPECT_EQ(pages.pages_laid_out(), 1);
  EXPECT_TRUE(pages.page(1).texts.empty());
  Page expected = whole.pages[0];
  // The whole report's footer ends with "1 / N": the first page is that page without it.
  ASSERT_EQ(expected.texts.back().text, "1 / " + std::to_string(whole.pages.size()));
  expected.texts.pop_back();
  expect_same_page(first, expected, 0);
  EXPECT_EQ(grid_text(first, 0), "caption");
}

// A first file that cannot be read is the first page, before the count as after it: its note,
// and in its footer the title of the report the files that do read give it.
TEST(ReportPages, ALostFirstFileIsTheFirstPageBeforeAndAfterTheCount) {
  Work w;
  write_long_report(w, 200);
  std::filesystem::create_directory(w.dir / "DM0000JK.PDT");  // a folder in the first report's place
  const Report whole = w.layout();
  ASSERT_EQ(whole.sections.size(), 4u);
  ASSERT_TRUE(whole.sections[0].lost);
  ASSERT_EQ(whole.sections[0].page_count, 1);
  ReportPages pages(print_data_files(w.dir.path()), w.folders());
  const Page first = pages.page(0);
  EXPECT_EQ(pages.pages_laid_out(), 1);
  Page expected = whole.pages[0];
  ASSERT_EQ(expected.texts.back().text, "1 / " + std::to_string(whole.pages.size()));
  expected.texts.pop_back();
  expect_same_page(first, expected, 0);
  EXPECT_EQ(first.notices, std::vector<std::string>{"DM0000JK.PDT を読めません（ファイルではなくフォルダです）（この帳票は印刷できません）"});
  ASSERT_NE(testing::find_text(first, whole.sections[1].project_title), nullptr);
  // Counted, every page is the whole report's, the lost page among them.
  pages.set_outline(*outline_report(pages.files(), pages.folders()));
  for (int n = 0; n < static_cast<int>(whole.pages.size()); ++n)
    expect_same_page(pages.page(n), whole.pages[static_cast<std::size_t>(n)], n);
}

}  // namespace
}  // namespace qvt::viewer
