#include "viewer/layout/figure.h"

#include "common/cp932.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qvt::viewer {
namespace {

FigureFile parse_ok(const std::string& utf8) {
  std::string error;
  auto f = parse_figure(utf8_to_cp932_lossy(utf8), &error);
  EXPECT_TRUE(f) << error;
  return f.value_or(FigureFile{});
}

TEST(FigureFile, ReadsEveryCommandInEachWritersIntegerForm) {
  const FigureFile f = parse_ok(
      "DOATU_Z0.PZK  土圧・残留水圧図[常  時]\r\n46 67\r\n"
      "L  100  300 4000  300 0 3\r\n"           // " %4d" fields
      "L 12345 -1500   10   20 1 2\r\n"         // five digits and below -999 keep their blank
      "L  100  200  300  400 0 2\r\n"           // the front end's five-character fields
      "Q    0 5900 3900    0 0 3\r\n"
      "K  225 5800  150  150 90 3\r\n土圧\r\n"
      "K  100  100   60   60    0 2\r\n\r\n"    // a text line that is empty
      "Y  500  500  600  500 30 20 1\r\n"
      "P  1 2 3 4 5 6 1\r\n"
      "A  700  700   50 1\r\n");
  EXPECT_EQ(f.title, "DOATU_Z0.PZK  土圧・残留水圧図[常  時]");
  EXPECT_EQ(f.width, 4600);
  EXPECT_EQ(f.height, 6700);
  // The wide fields are read, and the line is refused for lying outside the drawing (below).
  ASSERT_EQ(f.problems.size(), 1u);
  EXPECT_EQ(f.problems[0],
            "4 行目: 図の大きさ（4600 × 6700）の外の座標です: L 12345 -1500   10   20 1 2");
  ASSERT_EQ(f.commands.size(), 8u);
  EXPECT_EQ(f.commands[3].letter, 'K');
  EXPECT_EQ(f.commands[3].text, "土圧");
  EXPECT_EQ(f.commands[3].line, 7);
  EXPECT_EQ(f.commands[4].text, "");
  EXPECT_EQ(f.commands[5].letter, 'Y');
  EXPECT_EQ(f.commands[7].letter, 'A');
}

// The size line declares the drawing: "46  65" is 0..4600 by 0..6500 figure units. A command
// with a point outside it is named and left out, so one stray coordinate (an 8-digit one shrank
// a whole condition figure to a line) never rescales the rest; points on the edge are inside.
TEST(FigureFile, APointOutsideTheDeclaredSizeIsNamedAndNotDrawn) {
  const struct {
    const char* command;
    bool inside;
  } cases[] = {
      {"L    0    0 4600 6500 0 2", true},
      {"L  100  300 4601  300 0 3", false},
      {"L  100   -1  200  300 0 3", false},
      {"L  100  300 200 12345678 0 2", false},
      // Longer than any size has digits: still a coordinate, far outside.
      {"L  100  300 1000000000  300 0 2", false},
      {"A  100  300 -99999999999999999999999 1", false},
      {"K  100 1000000000000  150  150    0 2", false},
      {"Q  100  300 4000 6501 0 3", false},
      {"Y  100  300 4700  300 30 20 1", false},
      {"P  100  300  200  300  150 6600 1", false},
      {"A  100  300   50 1", true},
      {"A  100  300  150 1", false},  // its box reaches x = -50
      {"K 4700  300  150  150    0 2", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    const std::string command = c.command;
    const bool text = command[0] == 'K';
    const FigureFile f = parse_ok("F.PZK\r\n46  65\r\nL 100 300 4000 6200 0 3\r\n" + command +
                                  "\r\n" + (text ? "abc\r\n" : ""));
    EXPECT_EQ(f.commands.size(), c.inside ? 2u : 1u);
    if (c.inside) {
      EXPECT_TRUE(f.problems.empty());
      continue;
    }
    ASSERT_EQ(f.problems.size(), 1u);
    EXPECT_EQ(f.problems[0], "4 行目: 図の大きさ（4600 × 6500）の外の座標です: " + command);
    // The frame keeps its scale: 3900 wide into a place of 3900.
    Page page;
    place_figure(f, "F.PZK", 0, 0, 3900, 5900, page);
    ASSERT_EQ(page.figures.size(), 1u);
    EXPECT_DOUBLE_EQ(page.figures[0].scale, 1.0);
  }
  // A size line that cannot be read is named; the commands are drawn as they stand.
  for (const char* size : {"46", "0 65", "46 65 1", "x y"}) {
    const FigureFile f = parse_ok(std::string("F.PZK\r\n") + size + "\r\nL 0 0 99999 10 0 2\r\n");
    ASSERT_EQ(f.problems.size(), 1u) << size;
    EXPECT_EQ(f.problems[0], std::string("2 行目: 大きさの行が読めません: ") + size);
    EXPECT_EQ(f.commands.size(), 1u) << size;
  }
}

TEST(FigureFile, IsScaledToItsPlaceWithItsProportionsKeptAndCentred) {
  const FigureFile f = parse_ok("F.PZK\r\n46 67\r\nQ 0 0 1000 500 0 3\r\nL 0 0 1000 500 1 1\r\n");
  Page page;
  // A place of 2000 × 2000: the width limits the scale to 2 (2000 / 1000); the drawing is 1000
  // high then, centred: (2000 - 1000) / 2 = 500 above it.
  place_figure(f, "F.PZK", 100, 200, 2100, 2200, page);
  ASSERT_EQ(page.boxes.size(), 1u);
  const BoxItem& b = page.boxes[0];
  EXPECT_DOUBLE_EQ(b.x1, 100);
  EXPECT_DOUBLE_EQ(b.y1, 700);
  EXPECT_DOUBLE_EQ(b.x2, 2100);
  EXPECT_DOUBLE_EQ(b.y2, 1700);
  EXPECT_DOUBLE_EQ(b.width, pen_width(3));
  ASSERT_EQ(page.lines.size(), 1u);
  EXPECT_EQ(page.lines[0].dash, Dash::dashed);
  EXPECT_DOUBLE_EQ(page.lines[0].width, pen_width(1));
  EXPECT_LT(pen_width(1), pen_width(2));
  EXPECT_LT(pen_width(2), pen_width(3));
  ASSERT_EQ(page.figures.size(), 1u);
  EXPECT_DOUBLE_EQ(page.figures[0].scale, 2.0);

  // A tall place: now the height limits it, 400 / 500 = 0.8, and the drawing (800 wide) is
  // centred across 1000: 100 to each side.
  Page tall;
  place_figure(f, "F.PZK", 0, 0, 1000, 400, tall);
  EXPECT_DOUBLE_EQ(tall.boxes[0].x1, 100);
  EXPECT_DOUBLE_EQ(tall.boxes[0].x2, 900);
  EXPECT_DOUBLE_EQ(tall.boxes[0].y1, 0);
  EXPECT_DOUBLE_EQ(tall.boxes[0].y2, 400);
}

TEST(FigureFile, TextsAdvanceByHalfTheirWidthPerColumnAtZeroAndNinetyDegrees) {
  // Frame 0..1000 × 0..1000 placed 1:1. "ｗ\D1 =" : a full-width ｗ (2 columns of 50), then the
  // subscript 1 one column on, then " =": the "=" three columns after the ｗ's start.
  const FigureFile f = parse_ok(
      "F.PZK\r\n46 67\r\nQ 0 0 1000 1000 0 3\r\n"
      "K  100  400  100  100    0 2\r\nｗ\\D1 =\r\n"
      "K  500  900  100  120   90 2\r\nab\\Uc\r\n");
  Page page;
  place_figure(f, "F.PZK", 0, 0, 1000, 1000, page);
  ASSERT_EQ(page.texts.size(), 5u);
  const TextItem& w = page.texts[0];
  EXPECT_EQ(w.text, "ｗ");
  EXPECT_DOUBLE_EQ(w.x, 100);
  EXPECT_DOUBLE_EQ(w.y, 400);
  EXPECT_DOUBLE_EQ(w.column_width, 50);
  EXPECT_DOUBLE_EQ(w.size, 100);
  EXPECT_EQ(page.texts[1].text, "1");
  EXPECT_EQ(page.texts[1].script, Script::subscript);
  EXPECT_DOUBLE_EQ(page.texts[1].x, 200);
  EXPECT_EQ(page.texts[2].text, " =");
  EXPECT_DOUBLE_EQ(page.texts[2].x, 250);
  // At 90 degrees the text goes up the page: "ab" at y 900, the superscript c two columns higher.
  EXPECT_EQ(page.texts[3].angle, 90);
  EXPECT_DOUBLE_EQ(page.texts[3].y, 900);
  EXPECT_EQ(page.texts[4].text, "c");
  EXPECT_EQ(page.texts[4].script, Script::superscript);
  EXPECT_DOUBLE_EQ(page.texts[4].x, 500);
  EXPECT_DOUBLE_EQ(page.texts[4].y, 800);
}

TEST(FigureFile, ArrowHeadsAndTrianglesAreFilledShapes) {
  const FigureFile f = parse_ok(
      "F.PZK\r\n46 67\r\nQ 0 0 1000 1000 0 3\r\nY  100  500  600  500 30 20 2\r\nP 0 0 10 0 0 10 1\r\n"
      "A 500 500 40 1\r\n");
  Page page;
  place_figure(f, "F.PZK", 0, 0, 1000, 1000, page);
  ASSERT_EQ(page.polygons.size(), 2u);
  // The head: its tip at the arrow's end, its base 30 back, 20 wide.
  EXPECT_EQ(page.polygons[0].xy, (std::vector<double>{600, 500, 570, 510, 570, 490}));
  ASSERT_EQ(page.circles.size(), 1u);
  EXPECT_DOUBLE_EQ(page.circles[0].radius, 40);
}

TEST(FigureFile, LinesThatAreNoCommandAreNamedAndTheRestIsDrawn) {
  const FigureFile f = parse_ok(
      "F.PZK\r\n46 67\r\nL 0 0 100 100 0 2\r\nZ 1 2 3\r\nL 1 2 3\r\nQ 0 0 x 5 0 1\r\n"
      "L 0 100 100 0 0 2\r\nK 1 2 3 4 0 2\r\n");
  ASSERT_EQ(f.commands.size(), 3u);  // the two lines, and the text drawn empty
  ASSERT_EQ(f.problems.size(), 4u);
  EXPECT_EQ(f.problems[0], "4 行目: 読めない命令です: Z 1 2 3");
  EXPECT_EQ(f.problems[1], "5 行目: 読めない命令です: L 1 2 3");
  EXPECT_EQ(f.problems[2], "6 行目: 読めない命令です: Q 0 0 x 5 0 1");
  EXPECT_EQ(f.problems[3], "8 行目: 文字の行がありません");
  // A text command on the last line, with no text line after it and a value that is no number:
  // the message quotes that command's own line, not the one before it.
  const FigureFile k = parse_ok("F.PZK\r\n46 67\r\nL 0 0 100 100 0 2\r\nK 1 x 3 4 0 2\r\n");
  ASSERT_EQ(k.problems.size(), 2u);
  EXPECT_EQ(k.problems[1], "4 行目: 読めない命令です: K 1 x 3 4 0 2");
  // A pen or a kind of line of ten digits is no coordinate outside the figure: no command.
  const FigureFile pen = parse_ok("F.PZK\r\n46 67\r\nL 0 0 100 100 0 1000000000\r\nL 0 0 100 100 1000000000 2\r\n");
  ASSERT_EQ(pen.problems.size(), 2u);
  EXPECT_EQ(pen.problems[0], "3 行目: 読めない命令です: L 0 0 100 100 0 1000000000");
  EXPECT_EQ(pen.problems[1], "4 行目: 読めない命令です: L 0 0 100 100 1000000000 2");
  std::string error;
  EXPECT_FALSE(parse_figure("F.PZK\r\n", &error));
  EXPECT_FALSE(parse_figure("", &error));
}

}  // namespace
}  // namespace qvt::viewer
