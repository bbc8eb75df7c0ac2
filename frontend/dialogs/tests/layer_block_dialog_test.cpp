#include "frontend/dialogs/layer_block_dialog.h"

#include "frontend/dialogs/dialog_texts.h"
#include "frontend/model/block_file.h"
#include "frontend/model/block_geometry.h"
#include "frontend/model/conditions_file.h"
#include "frontend/model/display_text.h"
#include "frontend/model/named_value.h"
#include "frontend/model/outline_order.h"
#include "frontend/model/project_files.h"
#include "frontend/model/tests/model_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qvt::dialogs {
namespace {

using model::testing::Recorder;
using L = LayerBlockDialog;

struct P {
  double x, y;
};

class LayerDialogTest : public ::testing::Test {
 protected:
  std::unique_ptr<model::ProjectModel> m = model::testing::new_project();
  section::EditorState editor;
  Recorder rec;
  // X 0, Y 0, B 20, Dh1 = Dh2 = -25
  std::array<std::string, 5> body{"0.000", "0.000", "20.000", "-25.000", "-25.000"};

  // Opens the dialog on `slot`, types the tops and valid unit weights and accepts.
  bool enter(int slot, const char* sea, const char* land, bool edit = false,
             const char* name = "改良土") {
    LayerBlockDialog d(*m, editor, rec, {slot, edit, body});
    EXPECT_TRUE(d.load());
    d.boxes[LayerBlockDialog::kName] = name;
    d.boxes[LayerBlockDialog::kSeaTop] = sea;
    d.boxes[LayerBlockDialog::kLandTop] = land;
    d.boxes[LayerBlockDialog::kSaturated] = "18";
    d.boxes[LayerBlockDialog::kWet] = "17";
    d.boxes[LayerBlockDialog::kSubmerged] = "8";
    return d.finish();
  }
  std::vector<P> outline(int slot) const {
    int first = 0, end = 0;
    std::vector<P> out;
    if (!model::get_block_vertex_range(*m, slot, first, end)) return out;
    for (int j = first; j < end; ++j) {
      P p{};
      model::get_block_vertex(*m, slot, j, p.x, p.y);
      out.push_back(p);
    }
    return out;
  }
  void expect_outline(int slot, const std::vector<P>& expected) const {
    const std::vector<P> got = outline(slot);
    ASSERT_EQ(got.size(), expected.size()) << "slot " << slot;
    for (std::size_t k = 0; k < got.size(); ++k) {
      EXPECT_NEAR(got[k].x, expected[k].x, 1e-9) << "slot " << slot << " vertex " << k;
      EXPECT_NEAR(got[k].y, expected[k].y, 1e-9) << "slot " << slot << " vertex " << k;
    }
  }
  const model::PolygonShape& poly(int slot) const { return m->wall_blocks[slot].polygon; }
  model::i16 type(int slot) const { return m->wall_blocks[slot].block_type; }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& r : rec.messages) out.push_back(r.text);
    return out;
  }
};

TEST_F(LayerDialogTest, RegisterLoadsDefaultsAndTheMainWindowBottoms) {
  body[3] = "-25.5abc";
  LayerBlockDialog d(*m, editor, rec, {0, false, body});
  ASSERT_TRUE(d.load());
  EXPECT_FALSE(d.edit_mode());
  EXPECT_EQ(d.boxes[L::kName], "");
  for (int i : {L::kSeaTop, L::kLandTop, L::kSaturated, L::kWet, L::kSubmerged})
    EXPECT_EQ(d.boxes[i], "0.000") << i;
  EXPECT_EQ(d.boxes[L::kSeaBottom], "-25.5abc");  // copied as it stands
  EXPECT_EQ(d.boxes[L::kLandBottom], "-25.000");
}

TEST_F(LayerDialogTest, FirstLayerIsLevelSecondLayerSlopesAndLiftsTheFirstBottom) {
  ASSERT_TRUE(enter(0, "-10", "-10"));
  EXPECT_EQ(type(0), model::BLOCK_SOIL_RECTANGLE);
  EXPECT_EQ(poly(0).head.ref_y, -25);
  EXPECT_EQ(poly(0).vertex_x[0], 20);
  EXPECT_EQ(poly(0).vertex_y[0], 15);
  EXPECT_EQ(poly(0).vertex_count, 2);
  EXPECT_EQ(poly(0).head.name, "改良土");
  EXPECT_EQ(poly(0).head.unit_weights[2], 18);
  EXPECT_EQ(poly(0).head.unit_weights[0], 17);
  EXPECT_EQ(poly(0).head.unit_weights[1], 8);
  expect_outline(0, {{0, -25}, {0, -10}, {20, -10}, {20, -25}});
  EXPECT_EQ(m->block_label_numbers[0], 0);

  ASSERT_TRUE(enter(1, "-15", "-17", false, "下層"));
  EXPECT_TRUE(rec.messages.empty());
  EXPECT_EQ(type(1), model::BLOCK_SOIL_POLYGON);
  EXPECT_EQ(type(0), model::BLOCK_SOIL_POLYGON);
  expect_outline(1, {{0, -15}, {20, -17}, {20, -25}, {0, -25}});
  expect_outline(0, {{0, -10}, {20, -10}, {20, -17}, {0, -15}});
  // Labels at the vertex means: (-15 - 17 - 25 - 25) / 4 and (-10 - 10 - 17 - 15) / 4.
  EXPECT_DOUBLE_EQ(poly(1).head.label_x, 10);
  EXPECT_DOUBLE_EQ(poly(1).head.label_y, -20.5);
  EXPECT_DOUBLE_EQ(poly(0).head.label_x, 10);
  EXPECT_DOUBLE_EQ(poly(0).head.label_y, -13);
  EXPECT_EQ(poly(0).head.name, "改良土");
  // The scratch list holds the last layer rebuilt, the top one.
  EXPECT_EQ(editor.work_vertex_count, 4);
  EXPECT_EQ(editor.work_vertices[2].x, 20);
  EXPECT_EQ(editor.work_vertices[2].y, -17);
}

TEST_F(LayerDialogTest, TopsOutsideTheLayersAboveAndBelowAreRefused) {
  ASSERT_TRUE(enter(0, "-10", "-10"));
  ASSERT_TRUE(enter(1, "-15", "-17"));
  const model::ProjectModel before = *m;
  struct Case {
    const char* sea;
    const char* land;
  };
  // Above the layer before it; below the improvement bottom under the last layer; above the
  // layer before on one side only.
  for (const Case& c : {Case{"-9", "-20"}, Case{"-20", "-26"}, Case{"-26", "-20"},
                        Case{"-20", "-16.999"}}) {
    SCOPED_TRACE(std::string(c.sea) + "/" + c.land);
    rec.messages.clear();
    EXPECT_FALSE(enter(2, c.sea, c.land));
    EXPECT_EQ(texts(), std::vector<std::string>{kMsgTopError});
  }
  // Below the layer after it, when registering into an earlier slot or editing.
  rec.messages.clear();
  EXPECT_FALSE(enter(0, "-10", "-17.001", true));
  EXPECT_EQ(texts(), std::vector<std::string>{kMsgTopError});
  EXPECT_EQ(type(2), model::BLOCK_EMPTY);
  for (int s = 0; s < 3; ++s) {
    EXPECT_EQ(m->wall_blocks[s].block_type, before.wall_blocks[s].block_type);
    EXPECT_EQ(m->wall_blocks[s].polygon.vertex_y, before.wall_blocks[s].polygon.vertex_y);
  }
  // Equal to the top of the layer above is allowed (zero thickness on that side).
  rec.messages.clear();
  EXPECT_TRUE(enter(2, "-15", "-20"));
  expect_outline(1, {{0, -15}, {20, -17}, {20, -20}, {0, -15}});
}

// A body anywhere the files accept takes its first layer: X 20,000, bottoms at 10,000, the top
// at 10,012.5 (over the 9,999.999 the first layer's top was once held below). The second layer's
// top is held below the first's, however high that stands.
TEST_F(LayerDialogTest, ABodyFarFromTheOriginTakesItsLayers) {
  body = {"20000.000", "0.000", "20.000", "10000.000", "10000.000"};
  ASSERT_TRUE(enter(0, "10012.5", "10012.5"));
  EXPECT_TRUE(rec.messages.empty());
  expect_outline(0, {{20000, 10000}, {20000, 10012.5}, {20020, 10012.5}, {20020, 10000}});
  EXPECT_FALSE(enter(1, "10012.501", "10005"));
  EXPECT_EQ(texts(), std::vector<std::string>{kMsgTopError});
  rec.messages.clear();
  EXPECT_TRUE(enter(1, "10005", "10005"));
  EXPECT_TRUE(rec.messages.empty());
}

TEST_F(LayerDialogTest, UnitWeightsCheckedAndALayerWithoutAreaRefused) {
  for (int bad : {L::kSaturated, L::kWet, L::kSubmerged}) {
    rec.messages.clear();
    LayerBlockDialog d(*m, editor, rec, {0, false, body});
    ASSERT_TRUE(d.load());
    d.boxes[L::kSeaTop] = "-10";
    d.boxes[L::kLandTop] = "-10";
    for (int i : {L::kSaturated, L::kWet, L::kSubmerged}) d.boxes[i] = i == bad ? "0" : "18";
    EXPECT_FALSE(d.finish());
    EXPECT_EQ(texts(), std::vector<std::string>{kMsgInputError});
  }
  // Tops on the improvement bottom: a layer of no thickness cannot be weighed.
  rec.messages.clear();
  EXPECT_FALSE(enter(0, "-25", "-25"));
  EXPECT_EQ(texts(), std::vector<std::string>{kMsgInputError});
  EXPECT_EQ(type(0), model::BLOCK_EMPTY);
}

TEST_F(LayerDialogTest, SlopeToleranceDecidesTheType) {
  ASSERT_TRUE(enter(0, "-10", "-10.0002"));
  EXPECT_EQ(type(0), model::BLOCK_SOIL_POLYGON);
  EXPECT_EQ(poly(0).vertex_count, 4);
  ASSERT_TRUE(enter(0, "-10", "-10.00005", true));
  EXPECT_EQ(type(0), model::BLOCK_SOIL_RECTANGLE);
  EXPECT_EQ(poly(0).vertex_count, 2);
  // The sea-side top less the land-side bottom, at full precision.
  EXPECT_DOUBLE_EQ(poly(0).vertex_y[0], 15);
  EXPECT_EQ(poly(0).head.ref_y, -25);
}

TEST_F(LayerDialogTest, AnEarlierEmptySlotGoesOnTop) {
  ASSERT_TRUE(enter(3, "-12", "-12"));
  ASSERT_TRUE(enter(1, "-8", "-9"));
  expect_outline(1, {{0, -8}, {20, -9}, {20, -12}, {0, -12}});
  expect_outline(3, {{0, -25}, {0, -12}, {20, -12}, {20, -25}});
  EXPECT_EQ(m->block_label_numbers[1], 1);
  EXPECT_EQ(m->block_label_numbers[3], 3);
}

TEST_F(LayerDialogTest, WedgeLayerKeepsCornerOrderOverRepeatedAccepts) {
  // The upper layer ends in a point on the sea side, where the layer below has the same top.
  ASSERT_TRUE(enter(0, "-14", "-10"));
  ASSERT_TRUE(enter(1, "-14", "-12"));
  EXPECT_EQ(texts(), std::vector<std::string>{model::kMsgAngleTooShort});
  const std::vector<P> wedge{{0, -14}, {20, -10}, {20, -12}, {0, -14}};
  expect_outline(0, wedge);
  // A second accept reads the wedge by position and must find the same corners.
  rec.messages.clear();
  ASSERT_TRUE(enter(2, "-20", "-20"));
  expect_outline(0, wedge);
  expect_outline(1, {{0, -14}, {20, -12}, {20, -20}, {0, -20}});
  EXPECT_EQ(texts(), std::vector<std::string>{model::kMsgAngleTooShort});
}

TEST_F(LayerDialogTest, EveryAcceptRestacksAndClearsLengthMarkAndLabel) {
  ASSERT_TRUE(enter(0, "-10", "-10"));
  ASSERT_TRUE(enter(1, "-15", "-15"));
  model::PolygonShape& p0 = m->wall_blocks[0].polygon;
  p0.head.length = 5;
  p0.head.mark_x = 3;
  p0.head.mark_y = 4;
  p0.head.label_x = 99;
  m->block_label_numbers[0] = 7;
  m->block_label_numbers[1] = 8;
  // Editing the lower layer: its label number is reset to its slot, the other one's kept.
  ASSERT_TRUE(enter(1, "-16", "-16", true));
  EXPECT_EQ(p0.head.length, 0);
  EXPECT_EQ(p0.head.mark_x, 0);
  EXPECT_EQ(p0.head.mark_y, 0);
  EXPECT_EQ(p0.head.label_x, 10);
  EXPECT_EQ(m->block_label_numbers[0], 7);
  EXPECT_EQ(m->block_label_numbers[1], 1);
  expect_outline(0, {{0, -16}, {0, -10}, {20, -10}, {20, -16}});
}

TEST_F(LayerDialogTest, EditLoadsTheLayerElevations) {
  body[1] = "-25.000";  // Y
  ASSERT_TRUE(enter(0, "-10", "-12"));
  EXPECT_EQ(poly(0).head.ref_y, -25);
  EXPECT_EQ(poly(0).vertex_y[0], 15);  // relative to Y
  LayerBlockDialog d(*m, editor, rec, {0, true, body});
  ASSERT_TRUE(d.load());
  EXPECT_TRUE(d.edit_mode());
  EXPECT_EQ(d.boxes[L::kSeaTop], "-10.000");
  EXPECT_EQ(d.boxes[L::kLandTop], "-12.000");
  EXPECT_EQ(d.boxes[L::kSeaBottom], "-25.000");
  EXPECT_EQ(d.boxes[L::kLandBottom], "-25.000");
  EXPECT_EQ(d.boxes[L::kSaturated], "18.000");
  EXPECT_EQ(d.boxes[L::kWet], "17.000");
  EXPECT_EQ(d.boxes[L::kSubmerged], "8.000");
  EXPECT_EQ(d.boxes[L::kName], "改良土");
  d.boxes[L::kSeaTop] = "12.34567";
  d.leave_box(L::kSeaTop);
  d.boxes[L::kName] = "1.23456";
  d.leave_box(L::kName);
  EXPECT_EQ(d.boxes[L::kSeaTop], "12.346");
  EXPECT_EQ(d.boxes[L::kName], "1.23456");
  EXPECT_TRUE(d.cancel());
  EXPECT_EQ(poly(0).head.name, "改良土");
}

// A body of two layers: 0 from -10 down to -18, 1 from -18 down to the bottom -25. A value a
// box does not take goes back where it is typed, and the notice names the box, the value and
// the limit it broke: the first layer's top must stay above the second's (-18 or higher; it has
// no layer above it), the second's between the bottom -25 and the first's top -10, and a unit
// weight is above 0 and at most 100 kN/m3. Accepted after the refusals, the layers are as they
// were.
TEST_F(LayerDialogTest, ARefusedEntryGoesBackNamingItsLimit) {
  ASSERT_TRUE(enter(0, "-10", "-10"));
  ASSERT_TRUE(enter(1, "-18", "-18"));
  const std::vector<std::string> blocks = model::block_file_lines(*m).lines;
  const std::string head = std::string(model::kMsgEntryOutOfRange) + " 改良土層「";
  const struct {
    int slot;
    L::Box box;
    const char* typed;
    std::string notice;  // "" when taken
  } cases[] = {
      {0, L::kSeaTop, "-20", head + "改良土層上限 Y 港外側」 -20（-18 以上）"},
      {0, L::kLandTop, "-18.5", head + "改良土層上限 Y 港内側」 -18.5（-18 以上）"},
      {1, L::kSeaTop, "-5", head + "改良土層上限 Y 港外側」 -5（-25 以上 -10 以下）"},
      {1, L::kLandTop, "-26", head + "改良土層上限 Y 港内側」 -26（-25 以上 -10 以下）"},
      {1, L::kSaturated, "0", head + "単位体積重量 飽和」 0（0 を超え 100 以下）"},
      {1, L::kWet, "120", head + "単位体積重量 湿潤」 120（0 を超え 100 以下）"},
      {1, L::kSubmerged, "abc", model::kMsgEntryNotANumber},
      // Named as the box shows values, not as the double it reads: 1e-320 and 0.0004 show 0.
      {1, L::kSaturated, "1e-320", head + "単位体積重量 飽和」 0（0 を超え 100 以下）"},
      {1, L::kWet, "0.0004", head + "単位体積重量 湿潤」 0（0 を超え 100 以下）"},
      {1, L::kLandTop, "-10", ""},
      {0, L::kSeaTop, "-18", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.slot) + " " + L::box_name(c.box) + " " + c.typed);
    LayerBlockDialog d(*m, editor, rec, {c.slot, true, body});
    ASSERT_TRUE(d.load());
    const std::string before = d.boxes[c.box];
    d.boxes[c.box] = c.typed;
    EXPECT_EQ(d.leave_box(c.box), c.notice);
    EXPECT_EQ(d.boxes[c.box], c.notice.empty()
                                  ? model::format_pattern(model::leading_number(c.typed), "###0.000")
                                  : before);
    if (!c.notice.empty()) {
      EXPECT_TRUE(d.finish());
      EXPECT_EQ(model::block_file_lines(*m).lines, blocks) << "a refused value reached the layers";
    }
  }
}

// The wall and lattice samples' bodies run from their top at -10 down to -15, 5 m, and their
// short walls reach Ds 3 m down: the body's top may come down to -15 + 3 = -12, where the long
// walls' depth Dl = (-12 - -15) - 3 is 0. One top lowered alone leaves the other holding the
// height; the other lowered past -12 then goes back where it is typed, naming the limit: -12.001
// is a millimetre low (the body 2.999 m high), -13 a metre (2 m); -12 beside -14 leaves 3 m and
// is taken. A request without short walls (Ds 0) takes any top the layers below allow. The
// files saved after a refusal are the files saved before it, and "終了" with both tops put below
// the limit without leaving them is refused with the page's words for a body lower than its
// short walls.
TEST_F(LayerDialogTest, ATopThatLeavesTheBodyLowerThanItsShortWallsIsRefused) {
  const std::string head = std::string(model::kMsgEntryOutOfRange) + " 改良土層「";
  const struct {
    const char* sample;
    bool short_walls;  // the request carries the sample's Ds; else 0
    const char* sea;   // typed and left first: taken
    const char* land;  // typed and left second
    std::string notice;  // "" when taken
  } cases[] = {
      {"sample_wall_caisson_clay", true, "-13", "-12.001",
       head + "改良土層上限 Y 港内側」 -12.001（改良下限標高＋短壁 Ｄｓ ＝ -12 以上）"},
      {"sample_wall_caisson_clay", true, "-14", "-12", ""},
      {"sample_lattice_block_clay", true, "-14", "-13",
       head + "改良土層上限 Y 港内側」 -13（改良下限標高＋短壁 Ｄｓ ＝ -12 以上）"},
      {"sample_lattice_block_clay", true, "-11", "-11.5", ""},
      {"sample_lattice_block_clay", false, "-14", "-14", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sample) + " " + c.sea + " " + c.land);
    m = model::testing::new_project();
    const std::string base =
        (std::filesystem::path(QVT_SOURCE_DIR) / "data" / "samples" / c.sample).string();
    ASSERT_TRUE(model::load_project_files(base, *m, rec));
    const model::ImprovedBodyDims& dims = m->conditions.body_dims;
    ASSERT_EQ(dims.ds, 3);
    body = {model::format_pattern(dims.ref_x, "###0.000"), model::format_pattern(dims.ref_y, "###0.000"),
            model::format_pattern(dims.width, "###0.000"), model::format_pattern(dims.dh1, "###0.000"),
            model::format_pattern(dims.dh2, "###0.000")};
    ASSERT_EQ(body[3], "-15.000");
    ASSERT_EQ(body[4], "-15.000");
    int slot = 0;
    while (slot < model::MAX_WALL_BLOCKS && !model::is_soil_layer(m->wall_blocks[slot])) ++slot;
    ASSERT_LT(slot, model::MAX_WALL_BLOCKS);
    const double ds = c.short_walls ? dims.ds : 0;
    auto files = [this] {
      std::vector<std::string> lines = model::conditions_file_lines(*m);
      const std::vector<std::string> blocks = model::block_file_lines(*m).lines;
      lines.insert(lines.end(), blocks.begin(), blocks.end());
      return lines;
    };
    const std::vector<std::string> before = files();

    LayerBlockDialog d(*m, editor, rec, {slot, true, body, ds});
    ASSERT_TRUE(d.load());
    ASSERT_EQ(d.boxes[L::kSeaTop], "-10.000");
    ASSERT_EQ(d.boxes[L::kLandTop], "-10.000");
    d.boxes[L::kSeaTop] = c.sea;
    EXPECT_EQ(d.leave_box(L::kSeaTop), "");
    d.boxes[L::kLandTop] = c.land;
    EXPECT_EQ(d.leave_box(L::kLandTop), c.notice);
    if (c.notice.empty()) continue;
    EXPECT_EQ(d.boxes[L::kLandTop], "-10.000");
    d.boxes[L::kSeaTop] = "-10";
    EXPECT_EQ(d.leave_box(L::kSeaTop), "");
    EXPECT_TRUE(d.finish());
    EXPECT_EQ(files(), before) << "a refused top reached the files";

    // Both tops put below the limit without leaving them: "終了" refuses, nothing stored.
    rec.messages.clear();
    LayerBlockDialog typed(*m, editor, rec, {slot, true, body, ds});
    ASSERT_TRUE(typed.load());
    typed.boxes[L::kSeaTop] = typed.boxes[L::kLandTop] = "-12.5";
    EXPECT_FALSE(typed.finish());
    EXPECT_EQ(texts(),
              std::vector<std::string>{"改良体の短壁の深さ Ds (3.000) が改良高 (2.500) を超えます。"});
    EXPECT_EQ(files(), before);
  }
}

class SampleLayerTest : public LayerDialogTest {
 protected:
  void SetUp() override {
    const std::string base =
        (std::filesystem::path(QVT_SOURCE_DIR) / "common" / "tests" / "sections" / "sample_block_quay").string();
    ASSERT_TRUE(model::load_project_files(base, *m, rec));
    const model::ImprovedBodyDims& d = m->conditions.body_dims;
    body = {model::format_pattern(d.ref_x, "###0.000"), model::format_pattern(d.ref_y, "###0.000"),
            model::format_pattern(d.width, "###0.000"), model::format_pattern(d.dh1, "###0.000"),
            model::format_pattern(d.dh2, "###0.000")};
    ASSERT_EQ(body[1], "-25.000");
    ASSERT_EQ(type(1), model::BLOCK_SOIL_RECTANGLE);
  }
};

TEST_F(SampleLayerTest, RegisteringALowerLayerLiftsTheBodyBottom) {
  ASSERT_TRUE(enter(2, "-18", "-18"));
  EXPECT_EQ(type(1), model::BLOCK_SOIL_RECTANGLE);
  EXPECT_EQ(poly(1).head.ref_y, -18);
  EXPECT_EQ(poly(1).vertex_x[0], 20);
  EXPECT_EQ(poly(1).vertex_y[0], 8);
  EXPECT_EQ(poly(1).head.name, "改良体");
  expect_outline(2, {{0, -25}, {0, -18}, {20, -18}, {20, -25}});
  EXPECT_EQ(type(0), model::BLOCK_RECTANGLE);  // the wall block is no layer
}

TEST_F(SampleLayerTest, EditingTheBodyToASlopedTop) {
  ASSERT_TRUE(enter(1, "-10", "-12", true));
  EXPECT_EQ(type(1), model::BLOCK_SOIL_POLYGON);
  expect_outline(1, {{0, -10}, {20, -12}, {20, -25}, {0, -25}});
  EXPECT_TRUE(rec.messages.empty());
}

// A level layer's vertex count is not read, and the shipped wall sample holds 0 there for its
// body (slot 4, -15 up to -10): renaming the body, or registering a layer under it that leaves
// it level, keeps that 0; the new level layer gets the count 2 a registered one has.
TEST_F(LayerDialogTest, ALevelLayerKeepsTheVertexCountItWasReadWith) {
  for (const bool rename : {true, false}) {
    SCOPED_TRACE(rename ? "renamed" : "a layer registered below");
    m = model::testing::new_project();
    const std::string base =
        (std::filesystem::path(QVT_SOURCE_DIR) / "data" / "samples" / "sample_wall_caisson_clay").string();
    ASSERT_TRUE(model::load_project_files(base, *m, rec));
    body = {"0.000", "0.000", "18.000", "-15.000", "-15.000"};
    int slot = 0;
    while (slot < model::MAX_WALL_BLOCKS && type(slot) != model::BLOCK_SOIL_RECTANGLE) ++slot;
    ASSERT_LT(slot, model::MAX_WALL_BLOCKS);
    ASSERT_EQ(poly(slot).vertex_count, 0);
    if (rename) {
      ASSERT_TRUE(enter(slot, "-10", "-10", true, "改良体 A"));
      EXPECT_EQ(poly(slot).head.name, "改良体 A");
    } else {
      int below = slot + 1;
      while (below < model::MAX_WALL_BLOCKS && type(below) != model::BLOCK_EMPTY) ++below;
      ASSERT_LT(below, model::MAX_WALL_BLOCKS);
      ASSERT_TRUE(enter(below, "-12", "-12"));
      EXPECT_EQ(type(below), model::BLOCK_SOIL_RECTANGLE);
      EXPECT_EQ(poly(below).vertex_count, 2);
    }
    EXPECT_EQ(type(slot), model::BLOCK_SOIL_RECTANGLE);
    EXPECT_EQ(poly(slot).vertex_count, 0);
  }
}

}  // namespace
}  // namespace qvt::dialogs
