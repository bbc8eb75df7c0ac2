/*
 * Tests leave_body_box, which runs when a user leaves one of the five improved-body entry boxes.
 * The helper leave() saves the box's old text as the focus text, writes the new text, and calls
 * leave_body_box with the model, the index, all texts and a recorder. Each test checks the outcome
 * (changed, unchanged or refused, refit and notice), how the box text is rewritten, and the wall
 * blocks' type, corners, levels and label afterwards. One fixture builds three level layers
 * through rebuild_layer; another loads a sample section from files. improvement_height is checked
 * both through these fixtures and directly.
 */
#include "frontend/pages/improved_layers.h"

#include "frontend/model/project_files.h"
#include "frontend/model/soil_layers.h"
#include "frontend/model/tests/model_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace qvt::pages {
namespace {

using model::BLOCK_EMPTY;
using model::BLOCK_SOIL_POLYGON;
using model::BLOCK_SOIL_RECTANGLE;
using model::testing::Recorder;

// A point with defaulted equality, so corner vectors compare directly in EXPECT_EQ.
struct Pt {
  double x, y;
  bool operator==(const Pt&) const = default;
};
// Lets gtest print a mismatching point.
std::ostream& operator<<(std::ostream& os, const Pt& p) {
  return os << "(" << p.x << ", " << p.y << ")";
}

// The absolute corners of a layer as the picture draws them.
std::vector<Pt> corners(const model::ProjectModel& m, int slot) {
  const model::WallBlock& b = m.wall_blocks[slot];
  const model::PolygonShape& p = b.polygon;
  std::vector<Pt> out;
  // A polygon block stores its vertices relative to the head's reference point, so each corner
  // adds ref_x and ref_y.
  if (b.block_type == BLOCK_SOIL_POLYGON) {
    for (int k = 0; k < p.vertex_count; ++k)
      out.push_back({p.head.ref_x + p.vertex_x[k], p.head.ref_y + p.vertex_y[k]});
  } else if (b.block_type == BLOCK_SOIL_RECTANGLE) {
    // A rectangle block keeps its built outline already absolute in vertex slots 10 to 13. Any
    // other block type gives an empty vector.
    for (int k = 10; k < 14; ++k) out.push_back({p.vertex_x[k], p.vertex_y[k]});
  }
  return out;
}

// The label position is read straight from the block head, with no reference point added.
Pt label(const model::ProjectModel& m, int slot) {
  return {m.wall_blocks[slot].polygon.head.label_x, m.wall_blocks[slot].polygon.head.label_y};
}

// X 0, Y 0, B 10; level layers 0..-5, -5..-10, -10..-15 in slots 3, 4, 5; Dh1 = Dh2 = -15.
class LayeredBody : public ::testing::Test {
 protected:
  // Slot 3+i runs from levels[i] down to levels[i+1], so slot 3 is 0..-5 and slot 5 is -10..-15.
  // The name and weight are set before rebuilding so later tests can check that a rebuild keeps
  // them.
  void SetUp() override {
    m = model::testing::new_project();
    const model::LayerFrame f{0, 0, 10, -15, -15};
    const double levels[] = {0, -5, -10, -15};
    for (int i = 0; i < 3; ++i) {
      m->wall_blocks[3 + i].polygon.head.name = "改良土";
      m->wall_blocks[3 + i].polygon.head.unit_weights[0] = 16;
      model::rebuild_layer(*m,3 + i,
                           {model::OutlinePoint{0, levels[i]}, model::OutlinePoint{10, levels[i]},
                            model::OutlinePoint{10, levels[i + 1]},
                            model::OutlinePoint{0, levels[i + 1]}},
                           f, rec);
    }
  }
  // Mimics leaving a box. The call may rewrite texts[index], either reformatting an accepted value
  // or putting back the focus text.
  BodyBoxOutcome leave(int index, const std::string& text) {
    const std::string focus = texts[index];
    texts[index] = text;
    return leave_body_box(*m, index, texts, focus, rec);
  }
  std::unique_ptr<model::ProjectModel> m;
  Recorder rec;
  // The initial texts mirror the frame passed to rebuild_layer.
  std::array<std::string, 5> texts{"0.000", "0.000", "10.000", "-15.000", "-15.000"};
};

TEST_F(LayeredBody, SetUpGivesThreeLevelLayers) {
  for (int s = 3; s <= 5; ++s) EXPECT_EQ(m->wall_blocks[s].block_type, BLOCK_SOIL_RECTANGLE);
  // A rebuilt rectangle's outline starts at the bottom-left corner and goes up, across and down.
  EXPECT_EQ(corners(*m, 5), (std::vector<Pt>{{0, -15}, {0, -10}, {10, -10}, {10, -15}}));
  // The improved soil spans 0 down to -15.
  EXPECT_DOUBLE_EQ(improvement_height(*m), 15);
}

// One edit of the sea-side bottom, with the slot expected to be rebuilt, its type and its corners
// in sea top, land top, land bottom, sea bottom order.
struct DhCase {
  const char* text;
  int removed_from;  // slots >= this are removed (6: none)
  int rebuilt;
  int type;
  std::vector<Pt> rebuilt_corners;  // P0..P3 order for type 6
};

TEST_F(LayeredBody, SeaSideBottomWalksTheLayers) {
  // -12 falls inside slot 5 (-10..-15). -7 falls inside slot 4, so slot 5 is cleared and slot 4's
  // sea side reaches -7. -20 lies below every layer, so slot 5 extends. -10 sits on the boundary,
  // so slot 5 stays with a sea-side height of zero.
  const DhCase cases[] = {
      {"-12", 6, 5, BLOCK_SOIL_POLYGON, {{0, -10}, {10, -10}, {10, -15}, {0, -12}}},
      {"-7", 5, 4, BLOCK_SOIL_POLYGON, {{0, -5}, {10, -5}, {10, -15}, {0, -7}}},
      {"-20", 6, 5, BLOCK_SOIL_POLYGON, {{0, -10}, {10, -10}, {10, -15}, {0, -20}}},
      {"-10", 6, 5, BLOCK_SOIL_POLYGON, {{0, -10}, {10, -10}, {10, -15}, {0, -10}}},
  };
  for (const DhCase& c : cases) {
    // Rebuilds the model for each case. texts keeps the previous case's Dh1 text, which serves
    // only as the focus text.
    SetUp();
    const BodyBoxOutcome out = leave(kBoxDh1, c.text);
    SCOPED_TRACE(c.text);
    EXPECT_EQ(out.change, BodyChange::changed);
    EXPECT_TRUE(out.refit);
    // Accepted entries come back at three decimals.
    EXPECT_EQ(texts[kBoxDh1], std::string(c.text) + ".000");
    for (int s = c.removed_from; s <= 5; ++s) {
      EXPECT_EQ(m->wall_blocks[s].block_type, BLOCK_EMPTY) << s;
      EXPECT_EQ(m->wall_blocks[s].polygon.head.name, "") << s;
    }
    const model::WallBlock& b = m->wall_blocks[c.rebuilt];
    EXPECT_EQ(b.block_type, c.type);
    EXPECT_EQ(b.polygon.vertex_count, 4);
    EXPECT_EQ(b.polygon.head.name, "改良土");  // name and weights survive the rebuild
    EXPECT_EQ(b.polygon.head.unit_weights[0], 16);
    // The four levels from layer_levels are compared with the y of each expected corner.
    const model::LayerLevels lv = model::layer_levels(b);
    EXPECT_EQ(lv.sea_top, c.rebuilt_corners[0].y);
    EXPECT_EQ(lv.land_top, c.rebuilt_corners[1].y);
    EXPECT_EQ(lv.land_bottom, c.rebuilt_corners[2].y);
    EXPECT_EQ(lv.sea_bottom, c.rebuilt_corners[3].y);
    // Layers above the rebuilt one stay level rectangles.
    for (int s = 3; s < c.rebuilt; ++s) EXPECT_EQ(m->wall_blocks[s].block_type, BLOCK_SOIL_RECTANGLE);
  }
}

TEST_F(LayeredBody, CutLayerLabelSitsAtTheMeanOfItsCorners) {
  leave(kBoxDh1, "-12");
  // Both top corners sit at x 10 and both sea-side corners at x 0, so the label x is (0 + 10 + 10
  // + 0) / 4 = 5.
  EXPECT_EQ(label(*m, 5), (Pt{5, -11.75}));  // (-10 - 10 - 15 - 12) / 4
}

TEST_F(LayeredBody, LevelCutBecomesARectangleAgain) {
  // Both bottoms to -12: the layer in slot 5 is level again, two vertices and a built outline.
  leave(kBoxDh2, "-12");
  // With only the land side at -12 and the sea side still at -15, the layer is a polygon.
  EXPECT_EQ(m->wall_blocks[5].block_type, BLOCK_SOIL_POLYGON);
  leave(kBoxDh1, "-12");
  const model::WallBlock& b = m->wall_blocks[5];
  EXPECT_EQ(b.block_type, BLOCK_SOIL_RECTANGLE);
  // A level layer is stored as a reference point plus one vertex holding width 10 and height 2
  // (from -12 up to -10).
  EXPECT_EQ(b.polygon.vertex_count, 2);
  EXPECT_EQ(b.polygon.vertex_x[0], 10);
  EXPECT_EQ(b.polygon.vertex_y[0], 2);
  EXPECT_EQ(b.polygon.head.ref_y, -12);
  EXPECT_EQ(corners(*m, 5), (std::vector<Pt>{{0, -12}, {0, -10}, {10, -10}, {10, -12}}));
  // The span now runs from 0 down to -12.
  EXPECT_DOUBLE_EQ(improvement_height(*m), 12);
}

TEST_F(LayeredBody, BottomAtOrAboveTheTopIsRefusedWithTheFocusText) {
  leave(kBoxDh1, "-12");
  ASSERT_EQ(m->wall_blocks[5].block_type, BLOCK_SOIL_POLYGON);
  // The body's top is 0, so 0 equals it and 3 lies above it.
  for (const char* text : {"0", "3", "abc"}) {
    const BodyBoxOutcome out = leave(kBoxDh1, text);
    EXPECT_EQ(out.change, BodyChange::refused) << text;
    // Named as every refusal is: the box, the value as it reads ("abc" reads 0) and the top.
    EXPECT_TRUE(out.message.empty());
    EXPECT_EQ(out.notice, model::TypedNumber::out_of_range);
    EXPECT_EQ(out.notice_text.find(std::string(model::kMsgEntryOutOfRange) + " 改良体「改良下限標高 Dh1」 " +
                               (std::string(text) == "3" ? "3" : "0") + "（改良体上限 ＝ "),
              0u)
        << out.notice_text;
    EXPECT_FALSE(out.refit);
    EXPECT_EQ(texts[kBoxDh1], "-12.000");  // the accepted change, not the stored -15
    // The model keeps the earlier cut.
    EXPECT_EQ(model::layer_levels(m->wall_blocks[5]).sea_bottom, -12);
  }
}

TEST_F(LayeredBody, SameThreeDecimalsIsNoChange) {
  // A sentinel label position: it survives only if no layer is rebuilt.
  m->wall_blocks[5].polygon.head.label_x = 77;
  // Each of these rounds to 10.000 at three decimals. The leading space is accepted.
  for (const char* text : {"10.0001", "10", " 10.0004"}) {
    const BodyBoxOutcome out = leave(kBoxB, text);
    EXPECT_EQ(out.change, BodyChange::unchanged) << text;
    EXPECT_FALSE(out.refit);
    EXPECT_EQ(texts[kBoxB], "10.000");
  }
  EXPECT_EQ(m->wall_blocks[5].polygon.head.label_x, 77);
}

TEST_F(LayeredBody, WidthReachesEveryLayer) {
  leave(kBoxDh1, "-12");
  const BodyBoxOutcome out = leave(kBoxB, "8");
  EXPECT_EQ(out.change, BodyChange::changed);
  EXPECT_TRUE(out.refit);
  // Slots 3 and 4 are rectangles: vertex 0 holds the width, vertex 12 is the outline's right edge,
  // and the label x is the middle, (0 + 8) / 2 = 4.
  for (int s = 3; s <= 4; ++s) {
    EXPECT_EQ(m->wall_blocks[s].polygon.vertex_x[0], 8);
    EXPECT_EQ(m->wall_blocks[s].polygon.vertex_x[12], 8);
    EXPECT_EQ(label(*m, s).x, 4);
  }
  // The cut polygon in slot 5 is narrowed too and keeps its levels.
  EXPECT_EQ(corners(*m, 5), (std::vector<Pt>{{0, -10}, {8, -10}, {8, -15}, {0, -12}}));
}

// No layer can be that wide: the box goes back with the status bar's out-of-range notice (no
// warning box) and every layer keeps its corners.
TEST_F(LayeredBody, NoWidthIsRefusedWhileLayersExist) {
  // A zero, a negative and an unreadable width are each refused.
  for (const char* text : {"0", "-3", "x"}) {
    const BodyBoxOutcome out = leave(kBoxB, text);
    EXPECT_EQ(out.change, BodyChange::refused) << text;
    EXPECT_EQ(out.message, "");
    EXPECT_EQ(out.notice, model::TypedNumber::out_of_range);
    EXPECT_FALSE(out.refit);
    EXPECT_EQ(texts[kBoxB], "10.000");
    EXPECT_EQ(m->wall_blocks[3].polygon.vertex_x[0], 10);
    EXPECT_EQ(corners(*m, 5), (std::vector<Pt>{{0, -15}, {0, -10}, {10, -10}, {10, -15}}));
  }
  // No message reaches the recorder.
  EXPECT_TRUE(rec.messages.empty());
}

// A fresh project has no improved layers.
TEST(ImprovedLayers, WithoutLayersTheBoxesAreOnlyReformatted) {
  auto m = model::testing::new_project();
  Recorder rec;
  std::array<std::string, 5> texts{"0.000", "0.000", "0.000", "0.000", "0.000"};
  texts[kBoxDh1] = "-12.5";
  // Dh1 is accepted and reformatted, but with no layers nothing is refit.
  BodyBoxOutcome out = leave_body_box(*m, kBoxDh1, texts, "0.000", rec);
  EXPECT_EQ(out.change, BodyChange::changed);
  EXPECT_FALSE(out.refit);
  EXPECT_EQ(texts[kBoxDh1], "-12.500");
  texts[kBoxB] = "0";  // unchanged
  texts[kBoxX] = "abc";
  // The unreadable X text is accepted as 0.000.
  out = leave_body_box(*m, kBoxX, texts, "1.000", rec);
  EXPECT_EQ(out.change, BodyChange::changed);
  EXPECT_TRUE(out.refit);  // moving and widening always refit
  EXPECT_EQ(texts[kBoxX], "0.000");
  texts[kBoxB] = "-2";
  out = leave_body_box(*m, kBoxB, texts, "0.000", rec);
  EXPECT_EQ(out.change, BodyChange::changed);  // nothing to refuse without layers
  EXPECT_TRUE(rec.messages.empty());
  EXPECT_EQ(improvement_height(*m), 0);
}

// The height is the span from the lowest to the highest absolute y over soil rectangle and soil
// polygon blocks. It is 0 when there are none.
TEST(ImprovementHeight, SpansEveryImprovedSoilBlock) {
  auto m = model::testing::new_project();
  EXPECT_EQ(improvement_height(*m), 0);
  model::WallBlock& r = m->wall_blocks[2];  // type 7, -20 up 15
  r.block_type = BLOCK_SOIL_RECTANGLE;
  r.polygon.head.ref_y = -20;
  r.polygon.vertex_y[0] = 15;
  EXPECT_EQ(improvement_height(*m), 15);
  model::WallBlock& p = m->wall_blocks[0];  // type 6, relative to -10: -18..-3 absolute
  p.block_type = BLOCK_SOIL_POLYGON;
  p.polygon.head.ref_y = -10;
  // With zero vertices, the polygon adds no levels.
  p.polygon.vertex_count = 0;  // no vertices: nothing
  EXPECT_EQ(improvement_height(*m), 15);
  p.polygon.vertex_count = 3;
  p.polygon.vertex_y[0] = 7;
  p.polygon.vertex_y[1] = -8;
  p.polygon.vertex_y[2] = 0;
  r.polygon.head.ref_y = -25;
  r.polygon.vertex_y[0] = 7;  // -25..-18
  // The polygon gives -3, -18 and -10, and the rectangle gives -25..-18, so the span is -25..-3 =
  // 22.
  EXPECT_EQ(improvement_height(*m), 22);
  m->wall_blocks[5].block_type = model::BLOCK_RECTANGLE;  // other types are skipped
  m->wall_blocks[5].polygon.head.ref_y = -100;
  EXPECT_EQ(improvement_height(*m), 22);
}

class SampleBlockQuay : public ::testing::Test {
 protected:
  // Loads the sample section from the source tree. Slot 1 holds a soil rectangle and slot 0 a
  // plain rectangle.
  void SetUp() override {
    m = model::testing::new_project();
    const std::string base =
        (std::filesystem::path(QVT_SOURCE_DIR) / "common" / "tests" / "sections" / "sample_block_quay").string();
    ASSERT_TRUE(model::load_project_files(base, *m, rec));
  }
  BodyBoxOutcome leave(int index, const std::string& text) {
    const std::string focus = texts[index];
    texts[index] = text;
    return leave_body_box(*m, index, texts, focus, rec);
  }
  std::unique_ptr<model::ProjectModel> m;
  Recorder rec;
  // X 0, Y -25, B 20, and both bottoms at -25.
  std::array<std::string, 5> texts{"0.000", "-25.000", "20.000", "-25.000", "-25.000"};
};

TEST_F(SampleBlockQuay, SeaSideCutKeepsAbsoluteLevelsBelowANonZeroY) {
  ASSERT_EQ(m->wall_blocks[1].block_type, BLOCK_SOIL_RECTANGLE);
  leave(kBoxDh1, "-22");
  EXPECT_EQ(m->wall_blocks[1].block_type, BLOCK_SOIL_POLYGON);
  // The reference point stays at the land-side bottom, so the absolute levels hold although Y is
  // not zero.
  EXPECT_EQ(m->wall_blocks[1].polygon.head.ref_y, -25);
  const model::LayerLevels lv = model::layer_levels(m->wall_blocks[1]);
  EXPECT_EQ(lv.sea_top, -10);
  EXPECT_EQ(lv.land_top, -10);
  EXPECT_EQ(lv.land_bottom, -25);
  EXPECT_EQ(lv.sea_bottom, -22);
  // The x is (0 + 20 + 20 + 0) / 4 = 10 and the y is (-10 - 10 - 25 - 22) / 4 = -16.75.
  EXPECT_EQ(label(*m, 1), (Pt{10, -16.75}));
  EXPECT_EQ(m->wall_blocks[0].block_type, model::BLOCK_RECTANGLE);  // the wall block stays
  // The span runs from -10 down to -25.
  EXPECT_DOUBLE_EQ(improvement_height(*m), 15);
}

TEST_F(SampleBlockQuay, MovingXKeepsTheLevels) {
  leave(kBoxX, "2");
  // Moving X to 2 shifts every corner by 2. The label becomes ((2 + 22) / 2, (-25 - 10 - 10 - 25)
  // / 4) = (12, -17.5).
  EXPECT_EQ(corners(*m, 1), (std::vector<Pt>{{2, -25}, {2, -10}, {22, -10}, {22, -25}}));
  EXPECT_EQ(label(*m, 1), (Pt{12, -17.5}));
  // A cut layer moved keeps its levels too.
  leave(kBoxDh1, "-22");
  leave(kBoxX, "-1");
  const model::LayerLevels lv = model::layer_levels(m->wall_blocks[1]);
  EXPECT_EQ(lv.sea_bottom, -22);
  EXPECT_EQ(lv.land_top, -10);
  // The reference x follows the new X.
  EXPECT_EQ(m->wall_blocks[1].polygon.head.ref_x, -1);
}

TEST_F(SampleBlockQuay, RefusalsPutBackTheFocusText) {
  // A zero width is refused and the box returns to its focus text.
  EXPECT_EQ(leave(kBoxB, "0").change, BodyChange::refused);
  EXPECT_EQ(texts[kBoxB], "20.000");
  EXPECT_EQ(leave(kBoxDh1, "-12").change, BodyChange::changed);
  const BodyBoxOutcome out = leave(kBoxDh1, "0");
  EXPECT_EQ(out.change, BodyChange::refused);
  // The refused 0 puts back the last accepted text, -12.000.
  EXPECT_EQ(texts[kBoxDh1], "-12.000");
}

}  // namespace
}  // namespace qvt::pages
