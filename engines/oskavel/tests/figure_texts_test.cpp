// The block figures' texts as the viewer draws them (engines/common/tests/figure_texts.h): on
// small sections where two texts would fall side by side on one row, none over another, none
// crossed by a line that is not its own, and none less than a blank from the next along its row,
// where a reader would take the two for one.
#include "engines/common/tests/figure_bytes.h"
#include "engines/common/tests/figure_texts.h"
#include "common/tests/temp_dir.h"
#include "engines/common/tests/block_fixtures.h"
#include "common/segment_box.h"
#include "engines/oskavel/oskavel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace qvt::oskavel {
namespace {

using engine::ConditionData;
using engine::FigureFile;
using engine::SectionFigureState;
using engine::testing::plain_section_state;
using engine::testing::empty_blocks;
using engine::testing::put_polygon;
using engine::testing::put_rectangle;

// A polygon block of one piece, `w` wide and 2 m high, from (x, -2).
void put_column(ConditionData& d, int slot, double x, double w) {
  put_polygon(d, slot, x, -2, {{0, 0}, {0, 2}, {w, 2}, {w, 0}});
  d.wall_blocks[slot].head.unit_weights[0] = d.wall_blocks[slot].head.unit_weights[2] = 24;
}

TEST(BlockFigureTexts, TextsThatWouldRunIntoEachOtherStandApart) {
  const struct {
    const char* what;
    std::function<void(ConditionData&)> section;
    std::function<void(FigureFile&, const ConditionData&, const SectionFigureState&)> draw;
  } cases[] = {
      // Two pieces 0.3 m wide side by side: their centroids 30 page units apart along the row,
      // each number 25 long, 5 between them: 「1」 and 「2」 would read 「21」.
      {"two piece numbers side by side",
       [](ConditionData& d) {
         put_column(d, 0, 4.0, 0.3);
         put_column(d, 1, 4.3, 0.3);
       },
       [](FigureFile& f, const ConditionData& d, const SectionFigureState& st) {
         draw_block_division(f, d, st, BLOCK_DIVISION);
       }},
      // Two blocks' label points 0.4 m apart on either side of their common face: letters 35
      // long, 5 between them.
      {"two block letters side by side",
       [](ConditionData& d) {
         put_rectangle(d, 0, 0, -10, 10, 5);
         put_rectangle(d, 1, 10, -10, 10, 5);
         d.wall_blocks[0].head.label_x = 9.8, d.wall_blocks[0].head.label_y = -8;
         d.wall_blocks[1].head.label_x = 10.2, d.wall_blocks[1].head.label_y = -8;
         d.block_label_numbers[0] = 2, d.block_label_numbers[1] = 3;
       },
       [](FigureFile& f, const ConditionData& d, const SectionFigureState& st) {
         std::vector<PageBox> placed;
         draw_block_letters(f, d, st, placed);
       }},
      // A block's label point 0.4 m on from the centroid of its piece: the letter would start
      // 10 after the number's end.
      {"a piece number and its block's letter",
       [](ConditionData& d) {
         put_column(d, 0, 4.0, 2.0);
         d.wall_blocks[0].head.label_x = 4.6, d.wall_blocks[0].head.label_y = -1;
         d.block_label_numbers[0] = 1;
       },
       [](FigureFile& f, const ConditionData& d, const SectionFigureState& st) {
         std::vector<PageBox> placed;
         draw_block_division(f, d, st, BLOCK_DIVISION, &placed);
         draw_block_letters(f, d, st, placed);
       }},
      // A sea layer's level -2.000 (its ink from page y 5240 to 5450 beside its line at 2800)
      // just after a text written before it (the shear check's width, 60 high, ending at 5230).
      {"a level's text after another text",
       [](ConditionData&) {},
       [](FigureFile& f, const ConditionData&, const SectionFigureState& st) {
         f.text(2780, 5230, 60, 60, 90, 2, "3.000");
         LevelMarks marks(st);
         mark_sea_level(st, marks, -2.0);
         marks.write(f);
       }},
  };
  for (const auto& c : cases) {
    auto d = empty_blocks();
    c.section(*d);
    const SectionFigureState st = plain_section_state();
    const std::string bytes = engine::testing::section_figure_bytes([&](FigureFile& f) { c.draw(f, *d, st); });
    const std::vector<std::string> findings =
        qvt::figure_testing::check_figure_bytes("F.PZK", bytes);
    std::string all;
    for (const std::string& s : findings) all += s + "\n";
    EXPECT_TRUE(findings.empty()) << c.what << "\n" << all << bytes;
  }
}

// Sections hundreds of metres wide moved kilometres down (a sweep's moved twins): a dozen page
// units a metre, the land side's band only 495 long from its lines' start (page y 795) to the
// frame (300), and its layer levels within a few metres, their lines a few page units apart,
// each text 9 or 10 characters long (315 or 350). The texts cannot all stand beside their
// lines: they are fanned out clear of every other text, every line and the body, whose outline
// lines end inside a text standing on its corner (so the check of the texts alone takes them
// for its leaders: the body is held apart), in one row in the order of the levels.
TEST(BlockFigureTexts, CrowdedLongLevelsOfAWideMovedSectionAreLedOutClearOfTheBody) {
  const struct {
    const char* what;
    double width, top, bottom;
    std::vector<double> levels;
  } cases[] = {
      // Five levels within 4.4 m, two of them a millimetre apart on one line.
      {"302 m wide, 10 km down", 302.318, -9996.999, -10020.849,
       {-9996.999, -10001.364, -10001.365, -10002.856, -9999.999}},
      // Eight levels within 14 m, the seventh's line among the first ones; led out one by one,
      // their leaders crossed each other and the other levels' lines.
      {"348 m wide, 85 km down", 348.220, -85741.509, -85754.509,
       {-85741.509, -85745.221, -85747.635, -85750.381, -85751.729, -85754.519, -85744.509,
        -85755.287}},
      // Four levels within 0.93 m, the last two left over the body side by side: each closed
      // the other's way out where it stood, so neither was led out.
      {"82 m wide, 6 km down", 81.63, -6452.985, -6468.639,
       {-6452.985, -6455.627, -6456.127, -6456.553, -6461.469, -6468.639, -6455.985}},
      // Six levels within 14 m, four of them within 1.5 m.
      {"392 m wide, 78 km down", 392.2, -78413.720, -78438.158,
       {-78413.720, -78415.791, -78417.220, -78426.820, -78416.720, -78427.741}},
      // Seven levels within 27 m: led out one by one, a straight leader from the fifth's line's
      // end to a place above the body ran across the body.
      {"209 m wide, 10 km down", 208.661, -9997.001, -10033.047,
       {-9997.001, -9997.874, -10005.641, -10005.741, -10008.717, -10024.156, -10000.001}},
  };
  for (const auto& c : cases) {
    SectionFigureState st;
    st.min_x = 0, st.max_x = c.width;
    st.min_y = c.bottom, st.max_y = c.top;
    st.scale = 4000 / c.width;
    st.origin_x = 3600, st.origin_y = 4895;
    st.block_top_level = st.max_y, st.block_bottom_level = st.min_y;
    const int top = engine::section_page_x(st, st.max_y);
    const std::string bytes = engine::testing::section_figure_bytes([&](FigureFile& f) {
      f.line(top, 895, 3600, 895, 0, 3);
      f.line(3600, 895, 3600, 4895, 0, 3);
      f.line(3600, 4895, top, 4895, 0, 3);
      f.line(top, 4895, top, 895, 0, 3);
      LevelMarks marks(st);
      for (const double level : c.levels) mark_land_level(st, marks, level);
      marks.write(f);
    });
    const std::vector<std::string> findings =
        qvt::figure_testing::check_figure_bytes("F.PZK", bytes);
    std::string all;
    for (const std::string& s : findings) all += s + "\n";
    EXPECT_TRUE(findings.empty()) << c.what << "\n" << all << bytes;
    std::string error;
    const auto parsed = viewer::parse_figure(bytes, &error);
    ASSERT_TRUE(parsed) << error;
    const std::vector<qvt::figure_testing::TextBox> texts =
        qvt::figure_testing::text_boxes(*parsed);
    EXPECT_EQ(texts.size(), c.levels.size()) << c.what;
    // Fanned out as a drafter would: one row across the band in the order of the levels, the
    // highest nearest the top of the page's row (least page x).
    std::vector<qvt::figure_testing::TextBox> row = texts;
    std::sort(row.begin(), row.end(), [](const auto& a, const auto& b) { return a.x0 < b.x0; });
    std::vector<double> down = c.levels;
    std::sort(down.begin(), down.end(), std::greater<>());
    for (std::size_t k = 0; k < row.size() && k < down.size(); ++k)
      EXPECT_EQ(std::stod(row[k].text), down[k]) << c.what << ": text " << k << " of the row";
    for (const auto& t : texts)
      EXPECT_FALSE(t.x1 > top && t.x0 < 3600 && t.y1 > 895 && t.y0 < 4895)
          << c.what << ": " << t.text << " over the body: " << t.x0 << ".." << t.x1 << " x "
          << t.y0 << ".." << t.y1;
    // Nor does a leader run across the body (its outline, the first four lines, aside).
    int outline = 4;
    for (const viewer::FigureCommand& k : parsed->commands) {
      if (k.letter != 'L' || k.values.size() < 4 || outline-- > 0) continue;
      const auto& v = k.values;
      EXPECT_FALSE(segment_meets_box(static_cast<double>(v[0]), static_cast<double>(v[1]),
                                     static_cast<double>(v[2]), static_cast<double>(v[3]), top,
                                     895, 3600, 4895))
          << c.what << ": line " << k.line << " across the body";
    }
  }
}

}  // namespace
}  // namespace qvt::oskavel
