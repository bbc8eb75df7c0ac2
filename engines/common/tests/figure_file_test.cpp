// The figure file commands in their exact emitted forms, and the file they make.
#include "common/cp932.h"
#include "common/tests/temp_dir.h"
#include "common/textfile.h"
#include "engines/common/figure_file.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace qvt::engine {
namespace {

struct CommandCase {
  std::string got, want;
};

TEST(FigureFileTest, EveryCommandFormKeepsABlankBeforeEachFieldFromMinus999To10000) {
  const CommandCase cases[] = {
      {line_command(100, 300, 4000, 300, 0, 3), "L  100  300 4000  300 0 3"},
      {line_command(-1000, 10000, 0, -5, 1, 2), "L -1000 10000    0   -5 1 2"},
      {frame_command(-1000, 10000, 3900, 5900, 0, 3), "Q -1000 10000 3900 5900 0 3"},
      // The turned labels: every number four wide, so the angle reads "   90".
      {text_command(325, 6000, 150, 150, 90, 2), "K  325 6000  150  150   90 2"},
      {text_command(10000, -1000, 60, 60, 90, 2), "K 10000 -1000   60   60   90 2"},
      {text_command(12, 34, 70, 75, 0, 2), "K   12   34   70   75    0 2"},
      // The captions of the earth pressure figures write the angle bare.
      {caption_command(-1000, 10000, 150, 150, 0, 3), "K -1000 10000  150  150 0 3"},
      {caption_command(1950, 200, 100, 100, 90, 3), "K 1950  200  100  100 90 3"},
      {arrow_command(-1000, 10000, 5, 6, 30, 20, 1), "Y -1000 10000    5    6   30   20 1"},
      {standard_arrow_command(-1000, 10000, 5, 6, 2), "Y -1000 10000    5    6 30 20 2"},
      {triangle_command(-1000, 10000, 1, 2, 3, 4), "P -1000 10000    1    2    3    4 1"},
      {circle_command(-1000, 10000, 37, 1), "A -1000 10000   37 1"},
  };
  for (const CommandCase& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(FigureFileTest, PageCoordinatesTruncateTowardZeroAndStayInRange) {
  EXPECT_EQ(page_int(2.99), 2);
  EXPECT_EQ(page_int(-2.99), -2);  // not -3: toward zero, not downward
  EXPECT_EQ(page_int(-0.5), 0);
  EXPECT_EQ(page_int(1e12), kPageCoordinateLimit);
  EXPECT_EQ(page_int(-1e12), -kPageCoordinateLimit);
  EXPECT_EQ(page_int(1e300), kPageCoordinateLimit);
  EXPECT_EQ(page_int(-std::numeric_limits<double>::infinity()), -kPageCoordinateLimit);
  EXPECT_EQ(page_int(99'999'999.9), 99'999'999);
  EXPECT_EQ(page_int(std::nan("")), 0);
}

TEST(FigureFileTest, FileHasCrLfLinesAndATextLineAfterEveryTextCommand) {
  qvt::testing::TempDir dir;
  FigureFile f;
  ASSERT_TRUE(f.open(dir / "T.PZK", {}));
  f.raw_line("T.PZK");
  f.raw_line(kSectionFigureSize);
  f.text(1, 2, 3, 4, 90, 2, "");
  f.caption(1, 2, 3, 4, 0, 3, "ab");
  f.line(1, 2, 3, 4, 0, 1);
  ASSERT_TRUE(f.close({}));
  EXPECT_EQ(read_file_bytes(dir / "T.PZK").value(),
            "T.PZK\r\n46  65\r\nK    1    2    3    4   90 2\r\n\r\n"
            "K    1    2    3    4 0 3\r\nab\r\nL    1    2    3    4 0 1\r\n");
}

TEST(FigureFileTest, AFileThatCannotBeCreatedIsReportedByName) {
  qvt::testing::TempDir dir;
  FigureFile f;
  std::string shown;
  EXPECT_FALSE(f.open(dir / "missing" / "X.PZK",
                      [&](std::string_view, std::string_view text) { shown = text; }));
  EXPECT_NE(shown.find("X.PZK"), std::string::npos);
  EXPECT_NE(shown.find("オープンできません"), std::string::npos);
}

// The section figures' size line declares 4600 by 6500; a line written past the edge is cut
// where it crosses it, the end inside kept exactly.
TEST(FigureFileTest, ALineIsCutAtTheFiguresEdge) {
  const FigureArea area = figure_area_of_size_line(kSectionFigureSize).value();
  EXPECT_EQ(area.x1, 4600);
  EXPECT_EQ(area.y1, 6500);
  struct Case {
    PageSegment in;
    std::optional<PageSegment> want;
  };
  const Case cases[] = {
      // Inside, also on the edge: as it stands.
      {{100, 300, 4000, 300}, PageSegment{100, 300, 4000, 300}},
      {{0, 0, 4600, 6500}, PageSegment{0, 0, 4600, 6500}},
      // The division figure's line to y 6518: t = (6500 - 5982) / (6518 - 5982) = 518 / 536 =
      // 0.96642, x = 1279 + 0.96642 x 929 = 2176.8 -> 2177.
      {{1279, 5982, 2208, 6518}, PageSegment{1279, 5982, 2177, 6500}},
      // From x -100: t = 100 / 200, (0, 200).
      {{-100, 100, 100, 300}, PageSegment{0, 200, 100, 300}},
      // Across the whole figure: both ends on the edges.
      {{-100, 3000, 4700, 3000}, PageSegment{0, 3000, 4600, 3000}},
      // Wholly outside, also along an edge beyond it: nothing.
      {{4700, 0, 4800, 100}, std::nullopt},
      {{4601, 0, 4601, 6500}, std::nullopt},
      {{5000, 7000, 6000, 8000}, std::nullopt},
      // Touching the edge at one point from outside: nothing.
      {{1752, 0, 1752, -100}, std::nullopt},
      {{1752, -100, 1752, 0}, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<PageSegment> got = clip_to_area(c.in, area);
    ASSERT_EQ(got.has_value(), c.want.has_value()) << c.in.x1 << " " << c.in.y1;
    if (!got) continue;
    EXPECT_EQ((std::array{got->x1, got->y1, got->x2, got->y2}),
              (std::array{c.want->x1, c.want->y1, c.want->x2, c.want->y2}))
        << c.in.x1 << " " << c.in.y1 << " " << c.in.x2 << " " << c.in.y2;
  }
  EXPECT_FALSE(figure_area_of_size_line("46"));
  EXPECT_FALSE(figure_area_of_size_line("46 0"));
  EXPECT_FALSE(figure_area_of_size_line("46 67 1"));
  EXPECT_EQ(figure_area_of_size_line(kPressureFigureSize)->y1, 6700);
}

TEST(FigureFileTest, TextColumnsCountDoubleBytesTwiceAndEscapesNever) {
  EXPECT_EQ(figure_text_columns(" -18.000"), 8);
  // γ 2, = 1, － 2, 、 2, γ 2, ' 1, = 1, 10.000 6: 17.
  EXPECT_EQ(figure_text_columns(utf8_to_cp932_lossy("γ=－、γ'=10.000")), 17);
  // "ω =" 2 + 2, " 5.000" 6, "kN/m" 4, "\U2" the 2 alone: 15.
  EXPECT_EQ(figure_text_columns(utf8_to_cp932_lossy("ω = 5.000kN/m\\U2")), 15);
  EXPECT_EQ(figure_text_columns(utf8_to_cp932_lossy("φ=30.0ﾟ")), 8);  // ﾟ is half-width
  // Three columns of a width of 75 reach 112.5: the box takes 113.
  EXPECT_EQ(figure_text_box(0, 100, 75, 75, 0, 3).x1, 113);
  EXPECT_EQ(figure_text_box(500, 100, 75, 60, 90, 3).y0, -13);
  EXPECT_EQ(figure_text_box(500, 100, 75, 60, 90, 3).x0, 440);
}

// A text is moved in by as little as it takes to hold its whole box: a turned text's box runs
// from x - height to x and from y - length to y, a level text's from x to x + length and from
// y - height to y (70 wide: 35 a column).
TEST(FigureFileTest, ATextIsMovedInByAsLittleAsItTakes) {
  const FigureArea area{0, 0, 4600, 6500};
  struct Case {
    int x, y, angle, columns;
    std::pair<int, int> want;
  };
  const Case cases[] = {
      // Inside: stays.
      {2000, 3000, 90, 8, {2000, 3000}},
      // The condition figure's "K 4906 2196": 306 past the bottom edge, moved to 4600.
      {4906, 2196, 90, 8, {4600, 2196}},
      // A turned text of 8 columns (280) from y 100 would run to -180: moved to 280.
      {1000, 100, 90, 8, {1000, 280}},
      // Its box's top x - 70 at -20: moved to 70.
      {50, 3000, 90, 8, {70, 3000}},
      // Level: 10 columns (350) from x 4500 would run to 4850: started at 4250.
      {4500, 3000, 0, 10, {4250, 3000}},
      // Level, its height above y 30: moved down to 70.
      {100, 30, 0, 4, {100, 70}},
      // Longer than the figure (200 columns, 7000): the start stays inside, at its edge.
      {100, 3000, 0, 200, {0, 3000}},
      {1000, 6600, 90, 200, {1000, 6500}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(text_start_inside(c.x, c.y, 70, 70, c.angle, c.columns, area), c.want)
        << c.x << " " << c.y << " " << c.angle;
}

// After the size line every record stays inside; before it (or without one) the file writes
// what it is given.
TEST(FigureFileTest, RecordsAfterTheSizeLineStayInsideTheFigure) {
  qvt::testing::TempDir dir;
  FigureFile f;
  ASSERT_TRUE(f.open(dir / "T.PZK", {}));
  f.raw_line("T.PZK");
  EXPECT_FALSE(f.area());
  f.size_line(kSectionFigureSize);
  f.line(1279, 5982, 2208, 6518, 0, 1);
  f.line(4700, 0, 4800, 100, 0, 1);  // wholly outside: not written
  f.text(4906, 2196, 70, 70, 90, 2, " -18.000");
  // An arrow whose tail is outside keeps its head; one whose head is outside becomes the line
  // that is left.
  f.arrow(-100, 100, 100, 100, 35, 17, 1);
  f.arrow(100, 100, -100, 100, 35, 17, 1);
  f.circle(4590, 10, 37, 1);
  f.triangle(-5, 10, 20, 30, 4700, 6600);
  ASSERT_TRUE(f.close({}));
  EXPECT_EQ(read_file_bytes(dir / "T.PZK").value(),
            "T.PZK\r\n46  65\r\nL 1279 5982 2177 6500 0 1\r\n"
            "K 4600 2196   70   70   90 2\r\n -18.000\r\n"
            "Y    0  100  100  100   35   17 1\r\nL  100  100    0  100 0 1\r\n"
            "A 4563   37   37 1\r\nP    0   10   20   30 4600 6500 1\r\n");
}

}  // namespace
}  // namespace qvt::engine
