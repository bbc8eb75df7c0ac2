#include "frontend/results/sand_report.h"

#include "common/cp932.h"
#include "common/textfile.h"
#include "frontend/model/display_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qvt::results {
namespace {

TEST(SandReport, PadIntWidth5) {
  const std::pair<int, const char*> cases[] = {
      {0, "    0"}, {50, "   50"}, {-12, "  -12"}, {32767, "32767"}, {-9999, "-9999"},
      {-10000, "-9999"}, {-32768, "-9999"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(pad_int_width5(value), text) << value;
}

// A field keeps its place on the page: a value too wide for it loses decimals, down to none,
// and one whose whole number does not fit (or that is no number) is not written at all.
TEST(SandReport, AFieldValueKeepsItsPlace) {
  const struct {
    double value;
    const char* pattern;
    std::size_t width;
    std::optional<std::string> text;
  } cases[] = {
      {12.5, "###0.000", 9, "   12.500"},
      {123456.789, "###0.000", 9, "123456.79"},  // 10 characters with three decimals
      {1234567.89, "###0.000", 9, "1234567.9"},
      {123456789.4, "###0.000", 9, "123456789"},
      {1234567890.0, "###0.000", 9, std::nullopt},
      {-12345.678, "#0.000", 6, "-12346"},
      {999.995, "#0.00", 6, "1000.0"},             // rounds up to seven characters
      {1e300, "#0.00", 6, std::nullopt},
      {std::nan(""), "#0.00", 6, std::nullopt},
      {INFINITY, "###0.000", 9, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(fitted_field_text(c.value, c.pattern, c.width), c.text) << c.value;
  // On the page, through the writer that knows the template's places: a value too wide keeps
  // its digits, set narrower within its place (Q, 14 characters in 8); one that needs more than
  // twice its place even without decimals (F, 13 digits in 6) cannot stay legible and is named,
  // its place left blank.
  EccentricLoad load;
  load.stamp_date = {26, 3, 8};
  load.stamp_time = {7, 5, 9};
  load.project_title = "title";
  ReportPage page(load, 0, kSandPageTemplate, "M_HSK06H.PZK");
  page.field(6, "Ｎ", 17.5, "#0.00", 6);
  page.field(8, "Ｑ", 1e9, "#0.000", 8);
  page.field(9, "Ｆ", 1e12, "#0.000", 6);
  page.field(4, "Ｂ", 2e12, "#0.000", 6);
  // 14 characters in 6 would need more than twice: one decimal fewer, 12 characters.
  page.field(13, "γ", 1234567890.123, "##0.000", 6);
  EXPECT_EQ(page.bytes(),
            // The head: the title and the case label after 22 bytes, the stamp with the title
            // after eight blanks, the page record with the figure after 16 characters.
            utf8_to_cp932_lossy("偏心傾斜荷重　　　　　〈常  時〉") +
                "\r\n  26   3   8   7   5   9        title\r\n"
                "$1  QVT_HKG1.PFM    M_HSK06H.PZK\r\n06   17.50\r\n"
                "08  $N1000000000.000\r\n09        \r\n04        \r\n13  $N1234567890.1\r\n");
  EXPECT_EQ(page.unfit(), "Ｆ の値 1000000000000.000 は帳票の欄に収まりません。");  // the first
}

// Chart 0 with a curve of 4 points and one of 9.
BearingChart figure_chart();

// A point far off the chart (a tan(theta) typed as 1e300, a ratio that is no number) is left out
// of the figure, without an overflow on the way: every position stays inside the figure's
// declared 4600 by 3500, where the viewer draws (with 2e/B 1 and tan(theta) 1e300 the point
// would stand at x = 1950 + Fix(1891) = 3841, y = 3100 - 1.891e303).
TEST(SandReport, PointFarOffTheChartIsLeftOutOfTheFigure) {
  const std::pair<double, double> points[] = {{1.0, 1e300}, {std::nan(""), -1e300}};
  for (const auto& [ratio, tan_theta] : points) {
    SCOPED_TRACE(tan_theta);
    const std::vector<std::string> lines = split_lines(chart_figure(figure_chart(), 0, ratio, tan_theta, 0));
    ASSERT_GE(lines.size(), 2u);
    for (std::size_t i = 2; i < lines.size(); ++i) {
      if (lines[i].empty() || (lines[i][0] != 'L' && lines[i][0] != 'K')) continue;
      // Five columns a number after the letter, as the front end writes them.
      const int points_on_line = lines[i][0] == 'L' ? 2 : 1;
      for (int k = 0; k < 2 * points_on_line; ++k) {
        const long v = std::stol(lines[i].substr(1 + 5 * static_cast<std::size_t>(k), 5));
        EXPECT_TRUE(v >= 0 && v <= (k % 2 == 0 ? 4600 : 3500)) << lines[i];
      }
      if (lines[i][0] == 'K') ++i;  // its text line
    }
    // The figure says the point is outside it, whatever the page's N came from.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        utf8_to_cp932_lossy("読み取り点は図の範囲外（|ε|、tanθ は本文の値）")),
              lines.end());
  }
  // A point on the chart has no such note.
  const std::vector<std::string> on = split_lines(chart_figure(figure_chart(), 0, 0.2, 0.2, 0));
  EXPECT_EQ(std::find(on.begin(), on.end(),
                      utf8_to_cp932_lossy("読み取り点は図の範囲外（|ε|、tanθ は本文の値）")),
            on.end());
}

// Chart 0 with a curve of 4 points and one of 9.
BearingChart figure_chart() {
  BearingChart chart;
  ChartCurve a{20, {}, {10, 10}};
  for (int i = 0; i < 4; ++i) a.points.push_back({10.0 * i, 30.0 - 10.0 * i});
  ChartCurve b{10, {}, {20, 20}};
  for (int i = 0; i < 9; ++i) b.points.push_back({6.25 * i, 50.0 - 6.25 * i});
  chart.curves = {a, b};
  return chart;
}

TEST(SandReport, ChartFigure) {
  const std::vector<std::string> lines =
      split_lines(chart_figure(figure_chart(), 0, 0.2, 0.15, 0));
  ASSERT_GT(lines.size(), 2u);
  EXPECT_EQ(lines[0], "M_HSK06H.PZK");
  EXPECT_EQ(lines[1], "46  35");
  auto has = [&](const std::string& l) { return std::find(lines.begin(), lines.end(), l) != lines.end(); };
  // Curves, pen 3: 4 points as 0-1, 1-3; 9 points as 0-1, 1-6, 6-8.
  // Point (10, 20): x 1950 + Fix(189.1) = 2139, y 3100 - Fix(378.2) = 2722.
  EXPECT_EQ(lines[2], "L 1950 2533 2139 2722 0 3");
  EXPECT_EQ(lines[3], "L 2139 2722 2517 3100 0 3");
  EXPECT_EQ(lines[4], "L 1950 2155 2068 2273 0 3");  // (0,50) - (6.25,43.75)
  // - (37.5,12.5), cut where it passes "N=" (2358..2418 x 2602..2662, 8 more each side): in at
  // y 2594, x = 2068 + (2594 - 2273) = 2389; out at x 2426, y = 2273 + (2426 - 2068) = 2631.
  EXPECT_EQ(lines[5], "L 2068 2273 2389 2594 0 3");
  EXPECT_EQ(lines[6], "L 2426 2631 2659 2864 0 3");
  EXPECT_EQ(lines[7], "L 2659 2864 2895 3100 0 3");  // - (50,0)
  // Grid of chart 0: 7 rows, top 3100 - Fix(60 * 18.91) = 1966.
  EXPECT_EQ(lines[8], "L 1950 3100 1950 1966 0 2");
  // "0.2" under x = 2328 (1950 + Fix(378.2)), 3 characters: 2328 - 37.5 = 2290.5, to even 2290.
  EXPECT_TRUE(has("K 2290 3175   50   50    0 2"));
  // The point (20, 15): dashed leader lines from (2328, 2817).
  EXPECT_TRUE(has("L 2328 2817 1950 2817 1 2"));
  EXPECT_TRUE(has("L 2328 2817 2328 3100 1 2"));
  // Its x value "0.200" at 2328 - 62.5 = 2265.5 -> 2266; the box from 2265.5 - 12.5 = 2253,
  // its top 30 below the axis numbers (their baseline 3175): 3205, the text's baseline 3260.
  const auto value = std::find(lines.begin(), lines.end(), "K 2266 3260   50   50    0 2");
  ASSERT_NE(value, lines.end());
  EXPECT_EQ(*(value + 1), "0.200");
  EXPECT_EQ(*(value + 2), "L 2253 3265 2253 3205 0 2");
  EXPECT_EQ(*(value + 3), "L 2253 3205 2403 3205 0 2");  // right: 2265.5 + 125 + 12.5 = 2403
  // Its tanθ value "0.150" left of the axis numbers ("0.1" from 1850): the box's right edge 30
  // from them at 1820, the text from 1820 - 12.5 - 125 = 1682.5 -> 1682 (to even), at 2817 + 25.
  const auto tan_value = std::find(lines.begin(), lines.end(), "K 1682 2842   50   50    0 2");
  ASSERT_NE(tan_value, lines.end());
  EXPECT_EQ(*(tan_value + 1), "0.150");
  EXPECT_EQ(*(tan_value + 4), "L 1820 2787 1820 2847 0 2");
  // Titles.
  EXPECT_TRUE(has(utf8_to_cp932_lossy("φ＝30ﾟ")));
  EXPECT_TRUE(has(utf8_to_cp932_lossy("tanθ")));
  // "|ε|" beyond the axis's end (1950 + 1891 = 3841), 75 on, on the row of its numbers, so
  // no value box below the axis meets it.
  const auto axis = std::find(lines.begin(), lines.end(), "K 3916 3180   60   60    0 2");
  ASSERT_NE(axis, lines.end());
  EXPECT_EQ(*(axis + 1), utf8_to_cp932_lossy("|ε|"));
  // "N=" beside the last curve's label point (20, 20) -> (2328, 2722): (2358, 2662).
  const auto n = std::find(lines.begin(), lines.end(), "K 2358 2662   60   60    0 2");
  ASSERT_NE(n, lines.end());
  EXPECT_EQ(*(n + 1), "N=");
  // Curve label "20" at (2139 - round(27.5), 2911 + 27.5) = (2111, 2938.5 -> 2938).
  const auto label = std::find(lines.begin(), lines.end(), "K 2111 2938   55   55    0 2");
  ASSERT_NE(label, lines.end());
  EXPECT_EQ(*(label + 1), "20");
}

// The point's tanθ value, boxed left of the axis numbers, never meets the axis title "tanθ",
// whatever its height: the chart's 7 rows put the title at the height of 0.55 (its baseline
// 3100 - Fix(55 × 18.91) + 30 = 2090, the text 60 high), and the value boxes of points from the
// axis to above the grid all end left at 1670 (1950 - 25 - 75 - 30 - 12.5 - 125 - 12.5), while
// the title (five bytes of 30) ends 30 before that.
TEST(SandReport, TheTanThetaValueKeepsClearOfTheAxisTitle) {
  for (double tan_theta : {0.05, 0.50, 0.55, 0.60, 0.75, 1.20}) {
    SCOPED_TRACE(tan_theta);
    const std::vector<std::string> lines =
        split_lines(chart_figure(figure_chart(), 0, 0.2, tan_theta, 0));
    const auto title = std::find(lines.begin(), lines.end(), utf8_to_cp932_lossy("tanθ"));
    ASSERT_NE(title, lines.begin());
    ASSERT_NE(title, lines.end());
    const std::string& k = *(title - 1);
    const double tx = std::stod(k.substr(1, 5)), ty = std::stod(k.substr(6, 5));
    EXPECT_EQ(ty, 2090);
    const double title_left = tx, title_right = tx + 30 * 5, title_top = ty - 60;
    const auto value = std::find(lines.begin(), lines.end(), model::format_pattern(tan_theta, "0.000"));
    ASSERT_NE(value, lines.end());
    ASSERT_GT(lines.end() - value, 4);
    // The box's four sides follow the text: its left side first, bottom to top.
    const std::string& side = *(value + 1);
    const double left = std::stod(side.substr(1, 5)), bottom = std::stod(side.substr(6, 5));
    const double top = std::stod(side.substr(16, 5));
    const std::string& across = *(value + 2);
    const double right = std::stod(across.substr(11, 5));
    EXPECT_EQ(left, 1670);
    const bool apart = right < title_left || left > title_right || bottom < title_top || top > ty;
    EXPECT_TRUE(apart) << "value box " << left << ".." << right << " x " << top << ".." << bottom
                       << ", title " << title_left << ".." << title_right << " x " << title_top
                       << ".." << ty;
    EXPECT_LT(title_right, left);
  }
}

// The reading point is marked by a square of 50 page units with its diagonals, so it shows
// however near an axis it lies: the point (20, 15) at (2328, 2817) gives 2303..2353 and
// 2792..2842.
TEST(SandReport, ChartFigureMarksThePoint) {
  const std::vector<std::string> lines =
      split_lines(chart_figure(figure_chart(), 0, 0.2, 0.15, 0));
  for (const char* side : {"L 2303 2792 2353 2792 0 2", "L 2353 2792 2353 2842 0 2",
                           "L 2353 2842 2303 2842 0 2", "L 2303 2842 2303 2792 0 2",
                           "L 2303 2792 2353 2842 0 2", "L 2303 2842 2353 2792 0 2"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), side), lines.end()) << side;
}

// Curve labels never overlap one another or the point's mark. Three curves x + y = 30, 40, 50
// whose labels the chart puts at one spot (15, 15): the first keeps it, (1950 + Fix(283.65),
// 3100 - Fix(283.65)) = (2233, 2817) in page units; the others move along their curves to the nearest points where they stand clear; and a
// label whose spot the point's mark covers moves too.
TEST(SandReport, CurveLabelsStandClear) {
  BearingChart chart;
  for (int j = 0; j < 3; ++j) {
    ChartCurve curve{20.0 - 5 * j, {}, {15, 15}};
    const double sum = 30.0 + 10 * j;
    for (int i = 0; i <= 30; ++i) curve.points.push_back({sum * i / 30, sum - sum * i / 30});
    chart.curves.push_back(curve);
  }
  struct Box {
    double left, top, right, bottom;
  };
  auto label_boxes = [](const std::vector<std::string>& lines) {
    std::vector<Box> boxes;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
      if (lines[i].rfind("K", 0) != 0 || lines[i].find("   55   55") == std::string::npos) continue;
      const double x = std::stod(lines[i].substr(1, 5)), y = std::stod(lines[i].substr(6, 5));
      boxes.push_back({x, y - 55, x + 30.0 * lines[i + 1].size(), y});
    }
    return boxes;
  };
  auto apart = [](const Box& a, const Box& b) {
    return a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
  };
  // The point far from the labels, then right on their spot (15, 15).
  for (const double at : {0.6, 0.15}) {
    SCOPED_TRACE(at);
    const std::vector<std::string> lines = split_lines(chart_figure(chart, 0, at, at, 0));
    const std::vector<Box> boxes = label_boxes(lines);
    ASSERT_EQ(boxes.size(), 3u);
    for (std::size_t a = 0; a < boxes.size(); ++a)
      for (std::size_t b = a + 1; b < boxes.size(); ++b)
        EXPECT_TRUE(apart(boxes[a], boxes[b])) << a << " " << b;
    const double px = 1950 + std::trunc(18.91 * 100 * at), py = 3100 - std::trunc(18.91 * 100 * at);
    const Box mark{px - 25, py - 25, px + 25, py + 25};
    for (const Box& box : boxes) EXPECT_TRUE(apart(box, mark));
  }
  // Label "20" (2 characters): 2233 - round(27.5) = 2205; 2817 + 27.5 = 2844.5, to even 2844.
  const std::vector<std::string> far = split_lines(chart_figure(chart, 0, 0.6, 0.6, 0));
  const auto first = std::find(far.begin(), far.end(), "K 2205 2844   55   55    0 2");
  ASSERT_NE(first, far.end());
  EXPECT_EQ(*(first + 1), "20");
}

// Every curve has its label, on the steep charts too: the page's working names the two curves N
// lies between, and a checker finds both on the figure.
TEST(SandReport, EveryCurveIsLabelledOnTheSteepChartsToo) {
  BearingChart chart;
  for (int j = 0; j < 10; ++j)
    chart.curves.push_back({100.0 - j, {{0, 60.0 - j}, {60.0 - j, 0}}, {10, 10}});
  auto labels = [&](int chart_index) {
    int count = 0;
    const std::vector<std::string> lines =
        split_lines(chart_figure(chart, chart_index, 0.1, 0.1, 0));
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
      if (lines[i].rfind("K", 0) == 0 && lines[i].find("   55   55") != std::string::npos) ++count;
    return count;
  };
  for (int c = 0; c < kChartCount; ++c) EXPECT_EQ(labels(c), 10) << c;
}

// On the shipped charts, every φ and every curve: no line (a curve, a grid line, a leader
// line) strikes a curve label or "N=" through, no label is written over another text of the
// figure (another label, an axis number, a title, the point's values), every label lies inside
// the figure, between the tanθ axis and the end of the 2e/B axis, and the labels of the
// strongest curves, crowded into the corner at the origin, stand under their ends, each tied to
// its end by a tick (a label turned off its curve up into the grid would sit among the other
// curves' labels). The axis of 2e/B is
// named "|ε|" by its text, not by lines beside an ε. The points are the block sample's normal
// case (0.040, 0.201), one in the crowded corner (0.02, 0.02) and two whose values stand under
// the ends of the strongest curves, and one off the figure, whose note stands under the axis.
TEST(SandReport, NoLineStrikesALabelOnTheShippedCharts) {
  const ChartLoad charts = load_bearing_charts(QVT_BIN_DIR);
  ASSERT_TRUE(charts.ok);
  struct Box {
    double left, top, right, bottom;
    std::string text;
  };
  const std::pair<double, double> points[] = {
      {0.040, 0.201}, {0.02, 0.02}, {0.08, 0.01}, {0.15, 0.05}, {1.6, 0.02}};
  for (int c = 0; c < kChartCount; ++c) {
    // Labels under their ends, on every chart: where the point's value stands under the
    // crowded corner, its curves are labelled on themselves in the grid instead.
    int at_ends = 0;
    for (const auto& [ratio, tan_theta] : points) {
      SCOPED_TRACE(std::to_string(kChartAngles[c]) + " " + std::to_string(ratio));
      const std::string figure = chart_figure(charts.charts[c], c, ratio, tan_theta, 0);
      // QVT_ECCENTRIC_PAGES_DIR keeps the figures to be looked at.
      if (const char* keep = std::getenv("QVT_ECCENTRIC_PAGES_DIR"))
        write_file_bytes(std::filesystem::path(keep) / ("chart" + std::to_string(kChartAngles[c]) +
                                                        "_" + std::to_string(ratio) + ".PZK"),
                         figure);
      const std::vector<std::string> lines = split_lines(figure);
      std::vector<Box> labels, texts;
      std::vector<std::array<double, 4>> segments;
      for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        if (l.rfind("L", 0) == 0 && l.size() >= 21)
          segments.push_back({std::stod(l.substr(1, 5)), std::stod(l.substr(6, 5)),
                              std::stod(l.substr(11, 5)), std::stod(l.substr(16, 5))});
        if (l.rfind("K", 0) != 0 || i + 1 >= lines.size()) continue;
        // A text's box as the viewer writes it: half its size a column (a CP932 byte).
        const double x = std::stod(l.substr(1, 5)), y = std::stod(l.substr(6, 5));
        const double size = std::stod(l.substr(11, 5));
        const Box box{x, y - size, x + size / 2 * lines[i + 1].size(), y, lines[i + 1]};
        texts.push_back(box);
        if (size == 55 || lines[i + 1] == "N=") labels.push_back(box);
      }
      // Every curve's label, and "N=".
      ASSERT_EQ(labels.size(), charts.charts[c].curves.size() + 1);
      for (const Box& b : labels) {
        EXPECT_TRUE(b.left >= 0 && b.right <= 4600 && b.top >= 0 && b.bottom <= 3500) << b.text;
        // Right of the tanθ axis, up to the end of the 2e/B axis.
        EXPECT_GE(b.left, 1950) << b.text;
        EXPECT_LE(b.right, 3841) << b.text;
      }
      for (const Box& b : labels)
        for (const Box& t : texts) {
          if (&t == &b || (t.left == b.left && t.top == b.top && t.text == b.text)) continue;
          EXPECT_FALSE(b.left < t.right && t.left < b.right && b.top < t.bottom && t.top < b.bottom)
              << "\"" << b.text << "\" at " << b.left << " " << b.bottom << " over \"" << t.text
              << "\" at " << t.left << " " << t.bottom;
        }
      // A label under the 2e/B axis is a curve's of the crowded corner, led out from its end: its
      // middle within 120 of the end (its half width for a longer one; none here is), a line
      // from the end down to it.
      for (const Box& b : labels) {
        if (b.top <= 3100) continue;
        ++at_ends;
        const auto curve = std::find_if(
            charts.charts[c].curves.begin(), charts.charts[c].curves.end(),
            [&](const ChartCurve& k) { return label_text(k.label) == b.text; });
        ASSERT_NE(curve, charts.charts[c].curves.end()) << b.text;
        const double end_x = 1950 + std::trunc(18.91 * curve->points.back().x);
        EXPECT_LE(std::fabs((b.left + b.right) / 2 - end_x), 120.5) << b.text;
        // In a row of its own under the row of the axis numbers (3125 to 3175) and the point's
        // value (its box to 3100 + 75 + 30 + 55 + 5 = 3265), 25 clear: never among the numbers,
        // where it would read as a value of 2e/B.
        EXPECT_GE(b.top, 3265 + 25) << b.text;
        const std::string tick = "L" + pad_int_width5(static_cast<int>(end_x)) + " 3100";
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
          return l.rfind(tick, 0) == 0 && l.substr(l.size() - 4) == " 0 1";
        })) << b.text;
      }
      // A segment meets a box when some point of it lies inside (sampled every page unit).
      for (const auto& s : segments) {
        const double length = std::hypot(s[2] - s[0], s[3] - s[1]);
        const int steps = std::max(1, static_cast<int>(length));
        for (int k = 0; k <= steps; ++k) {
          const double t = static_cast<double>(k) / steps;
          const double x = s[0] + (s[2] - s[0]) * t, y = s[1] + (s[3] - s[1]) * t;
          for (const Box& b : labels)
            ASSERT_FALSE(x > b.left + 1 && x < b.right - 1 && y > b.top + 1 && y < b.bottom - 1)
                << "a line through the label at " << b.left << " " << b.bottom;
        }
      }
      // No curve rises above the grid's top row, where the title stands.
      double top = 3100;
      for (const auto& seg : segments)
        if (seg[0] == 1950 && seg[2] > 3800 && seg[1] == seg[3]) top = std::min(top, seg[1]);
      for (const auto& seg : segments) EXPECT_GE(std::min(seg[1], seg[3]), top);
      EXPECT_NE(std::find(lines.begin(), lines.end(), utf8_to_cp932_lossy("|ε|")), lines.end());
      EXPECT_EQ(std::find(lines.begin(), lines.end(), utf8_to_cp932_lossy("ε")), lines.end());
    }
    EXPECT_GE(at_ends, 1) << kChartAngles[c];
  }
}

// A working and its note on the page's lines: together where they fit; else the note on a line
// of its own, indented four; a text still too wide folded at its last blank or "、" that fits,
// going on indented; never within a sub- or superscript.
TEST(SandReport, AWorkingFoldsItsNoteOntoALineOfItsOwn) {
  const struct {
    std::vector<WorkingLine> working;
    std::size_t columns;
    std::vector<std::string> lines;
  } cases[] = {
      {{{"x ＝ 1", "（注）"}}, 12, {"x ＝ 1（注）"}},  // 5 + 6 columns
      {{{"x ＝ 1", "（注記）"}}, 12, {"x ＝ 1", "    （注記）"}},  // 5 + 8: the note below
      {{{"aaaa bbbb cccc dddd", ""}}, 10, {"aaaa bbbb", "    cccc", "    dddd"}},
      {{{"ああ、いいいい", ""}}, 10, {"ああ、", "    いいい", "    い"}},  // after "、", then a character
      // indented beyond the working's own indent: 2 + 4 blanks before the note
      {{{"  ＝ 1 ＋ 2", "（丸め）"}, {"b", ""}}, 14, {"  ＝ 1 ＋ 2", "      （丸め）", "b"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.working.front().text);
    EXPECT_EQ(fold_working(c.working, c.columns), c.lines);
  }
  // A long working with subscripts: every line within its columns, each subscript whole.
  std::string text;
  for (int k = 0; k < 12; ++k) text += "N$S" + std::to_string(k) + "$Z ＋ ";
  for (const std::string& line : fold_working({{text, ""}}, 20)) {
    EXPECT_LE(page_columns(line), 20u) << line;
    EXPECT_EQ(line.find("$S") == std::string::npos, line.find("$Z") == std::string::npos) << line;
    for (std::size_t at = line.find("$S"); at != std::string::npos; at = line.find("$S", at + 1))
      EXPECT_NE(line.find("$Z", at), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace qvt::results
