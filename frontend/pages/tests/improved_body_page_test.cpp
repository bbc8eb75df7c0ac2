#include "frontend/pages/improved_body_page.h"

#include "frontend/model/block_file.h"
#include "frontend/model/block_outline.h"
#include "frontend/model/body_ends.h"
#include "frontend/model/block_slots.h"
#include "frontend/model/conditions_file.h"
#include "frontend/model/display_text.h"
#include "frontend/model/project_files.h"
#include "frontend/model/soil_layers.h"
#include "frontend/model/tests/model_test_support.h"
#include "frontend/pages/improved_layers.h"
#include "frontend/pages/tests/page_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace qvt::pages {
namespace {

using model::testing::Recorder;

struct FakePort : ImprovedBodyPort {
  struct Call {
    int slot;
    bool edit;
    std::array<std::string, 5> texts;
  };
  std::vector<Call> dialogs;
  int whole_views = 0;
  int refreshes = 0;
  void open_layer_dialog(int slot, bool edit, const std::array<std::string, 5>& t) override {
    dialogs.push_back({slot, edit, t});
  }
  void view_whole_section() override { ++whole_views; }
  void refresh_section_extents() override { ++refreshes; }
  // The questions asked, each answered in turn from `answers` (No when none is left).
  std::vector<std::string> questions;
  std::vector<bool> answers;
  int reloads = 0;
  // Whether each question had No as its default.
  std::vector<bool> no_defaults;
  bool ask_yes_no(const std::string& text, bool no_default) override {
    questions.push_back(text);
    no_defaults.push_back(no_default);
    if (answers.empty()) return false;
    const bool a = answers.front();
    answers.erase(answers.begin());
    return a;
  }
  void reload_moved_with_body() override { ++reloads; }
};

// Dh1 0 refused on a body whose top is 0.
const std::string kAboveTopRefused = model::refused_entry_notice(
    {"改良体", "改良下限標高 Dh1", "0", "改良体上限 ＝ 0 未満"});

class ImprovedBodyPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fx.status.clear();
    fx.messages_shown.clear();
    port = FakePort{};
    m = model::testing::new_project();
    conditions = std::make_unique<DesignConditionsPage>(*m, fx);
    page = std::make_unique<ImprovedBodyPage>(*m, fx, *conditions, port);
  }
  void choose_pattern(PatternChoice p) { conditions->choose_improvement_pattern(p); }
  void level_layer(int slot, double bottom, double height, double width = 10) {
    model::WallBlock& b = m->wall_blocks[slot];
    b.block_type = model::BLOCK_SOIL_RECTANGLE;
    b.polygon.head.ref_y = bottom;
    b.polygon.vertex_count = 2;
    b.polygon.vertex_x[0] = width;
    b.polygon.vertex_y[0] = height;
    Recorder rec;
    model::build_block_outline(*m, slot, rec);
  }
  const ImprovedBodyState& s() const { return page->state(); }
  std::unique_ptr<model::ProjectModel> m;
  testing::RecordingEffects fx;
  FakePort port;
  std::unique_ptr<DesignConditionsPage> conditions;
  std::unique_ptr<ImprovedBodyPage> page;
};

TEST_F(ImprovedBodyPageTest, LoadFillsBothFramesAndFollowsThePattern) {
  m->conditions.body_dims = {1.5, -25, 20, -24.5, -25, 3, 4, 0, 0, 6, 2, 1.23456};
  struct Case {
    PatternChoice pattern;
    bool shape_tab, wall_frame, lattice_frame;
  };
  const Case cases[] = {{PatternChoice::block, false, true, false},  // tab off, frames as they were
                        {PatternChoice::wall, true, true, false},
                        {PatternChoice::lattice, true, false, true},
                        // tangent circles keep the lattice frame shown
                        {PatternChoice::tangent_circles, false, false, true}};
  for (const Case& c : cases) {
    choose_pattern(c.pattern);
    page->load();
    SCOPED_TRACE(static_cast<int>(c.pattern));
    EXPECT_EQ(s().shape_tab_enabled, c.shape_tab);
    EXPECT_EQ(s().wall_frame_visible, c.wall_frame);
    EXPECT_EQ(s().lattice_frame_visible, c.lattice_frame);
  }
  const std::array<std::string, 5> body{"1.500", "-25.000", "20.000", "-24.500", "-25.000"};
  EXPECT_EQ(s().body, body);
  const char* walls[] = {"4.000", "3.000", "6.000", "2.000", "1.235"};  // Ls Ds Ll Bl1 Bl2
  for (int k = 0; k < kFormDimensionCount; ++k) {
    const auto dim = static_cast<FormDimension>(k);
    EXPECT_EQ(s().form_dims[form_box(kWallForm, dim)], walls[k]);
    EXPECT_EQ(s().form_dims[form_box(kLatticeForm, dim)], walls[k]);
  }
}

TEST_F(ImprovedBodyPageTest, ShapeTabCannotBeChosenWhileOff) {
  choose_pattern(PatternChoice::wall);
  page->load();
  page->select_inner_tab(1);
  EXPECT_EQ(s().inner_tab, 1);
  choose_pattern(PatternChoice::block);
  page->load();
  EXPECT_EQ(s().inner_tab, 0);
  page->select_inner_tab(1);
  EXPECT_EQ(s().inner_tab, 0);
}

TEST_F(ImprovedBodyPageTest, CommitDerivesWidthAndHeightOfTheWalls) {
  struct Case {
    PatternChoice pattern;
    const char* width;
    const char* ds;
    const char* bl1;
    const char* bl2;
    bool layers;  // a type-7 layer -20 up 15
    double bs, dl;
  };
  const Case cases[] = {
      {PatternChoice::wall, "10", "5", "2", "3", true, 5, 10},
      // Bl1 7 fits in B 10; Bl2 5 beside it would leave Bs -2: refused, its 0 stays.
      {PatternChoice::wall, "10", "5", "7", "5", true, 3, 10},
      {PatternChoice::lattice, "10", "3", "2", "3", true, 5, 12},
      {PatternChoice::block, "10", "3", "2", "3", false, 5, -3},  // no block: height 0
  };
  for (const Case& c : cases) {
    SetUp();
    if (c.layers) level_layer(4, -20, 15);
    choose_pattern(c.pattern);
    page->load();
    page->set_body_box(kBoxB, c.width);
    const FormFrame shown = c.pattern == PatternChoice::lattice ? kLatticeForm : kWallForm;
    const FormFrame hidden = shown == kWallForm ? kLatticeForm : kWallForm;
    page->set_form_box(form_box(shown, kDs), c.ds);
    page->set_form_box(form_box(shown, kBl1), c.bl1);
    page->set_form_box(form_box(shown, kBl2), c.bl2);
    page->set_form_box(form_box(hidden, kBl1), "99");  // edits in the hidden frame are not read
    page->store();
    SCOPED_TRACE(static_cast<int>(c.pattern));
    EXPECT_EQ(m->conditions.body_dims.width, 10);
    EXPECT_EQ(m->conditions.body_dims.bs, c.bs);
    EXPECT_EQ(m->conditions.body_dims.dl, c.dl);
  }
}

// The derived values are saved as the boxes' values are, to the millimetre: 17.9 - (3 + 3) is
// 11.899999999999999 in binary, saved as 11.9; the body -20 up to -4.7 less Ds 5.1 is
// 10.200000000000001 in binary, saved as Dl 10.2.
TEST_F(ImprovedBodyPageTest, TheDerivedWidthAndDepthAreSavedAsTyped) {
  level_layer(4, -20, 15.3);
  choose_pattern(PatternChoice::lattice);
  page->load();
  page->set_body_box(kBoxB, "17.9");
  page->set_form_box(form_box(kLatticeForm, kDs), "5.1");
  page->set_form_box(form_box(kLatticeForm, kBl1), "3");
  page->set_form_box(form_box(kLatticeForm, kBl2), "3");
  page->store();
  EXPECT_EQ(m->conditions.body_dims.bs, 11.9);
  EXPECT_EQ(m->conditions.body_dims.dl, 10.2);
  const std::vector<std::string> lines = model::conditions_file_lines(*m);
  // Lines 57 on: X, Y, B, Dh1, Dh2, Ds, Ls, Bs, Dl.
  EXPECT_EQ(lines.at(63), "11.9");
  EXPECT_EQ(lines.at(64), "10.2");
}

TEST_F(ImprovedBodyPageTest, HeightSpansSlopedAndLevelLayers) {
  level_layer(6, -25, 7);  // -25..-18
  model::WallBlock& p = m->wall_blocks[2];  // -18..-3 absolute, relative to -10
  p.block_type = model::BLOCK_SOIL_POLYGON;
  p.polygon.head.ref_y = -10;
  p.polygon.vertex_count = 4;
  const double ys[] = {7, 7, -8, -8};
  for (int k = 0; k < 4; ++k) p.polygon.vertex_y[k] = ys[k];
  page->load();
  page->set_form_box(form_box(kWallForm, kDs), "4");
  page->store();
  EXPECT_EQ(m->conditions.body_dims.dl, 18);  // 22 - 4
}

// A body 12,000 m below the datum is as high as the same body near it: 5 m from -12,005 up to
// -12,000 (the height once measured from a top that started at -9,999.999 came to 2,005).
TEST_F(ImprovedBodyPageTest, HeightIsTheSameFarFromTheDatum) {
  level_layer(6, -12005, 5);
  EXPECT_DOUBLE_EQ(improvement_height(*m), 5);
  level_layer(6, 12000, 5);
  EXPECT_DOUBLE_EQ(improvement_height(*m), 5);
}

TEST_F(ImprovedBodyPageTest, SampleBlockQuayCommitsItsBody) {
  Recorder rec;
  const std::string base =
      (std::filesystem::path(QVT_SOURCE_DIR) / "common" / "tests" / "sections" / "sample_block_quay").string();
  ASSERT_TRUE(model::load_project_files(base, *m, rec));
  conditions->load();
  page->load();
  page->store();
  EXPECT_EQ(m->conditions.body_dims.bs, 20);
  EXPECT_EQ(m->conditions.body_dims.dl, 15);
}

TEST_F(ImprovedBodyPageTest, WallBoxIsOnlyReformattedOnLeaving) {
  page->load();
  page->set_form_box(form_box(kWallForm, kLl), "1.23456");
  page->leave_form_box(form_box(kWallForm, kLl));
  EXPECT_EQ(s().form_dims[form_box(kWallForm, kLl)], "1.235");
  EXPECT_EQ(m->conditions.body_dims.ll, 0);
}

TEST_F(ImprovedBodyPageTest, RegistrationChecksInOrder) {
  struct Case {
    bool full;
    const char* b;
    const char* dh1;
    const char* dh2;
    const char* message;  // nullptr: the dialog opens
  };
  const Case cases[] = {
      {true, "0", "0", "0", model::kMsgBlockLimit},
      {false, "0", "-20", "-20", kMsgWidthNotSet},
      {false, "-1", "-20", "-20", kMsgWidthNotSet},
      {false, "5", "-20", "0", kMsgBottomNotSet},
      {false, "5", "0", "-20", kMsgBottomNotSet},
      {false, "5", "-20", "-20", nullptr},
  };
  for (const Case& c : cases) {
    SetUp();
    if (c.full)
      for (int i = 0; i < model::MAX_WALL_BLOCKS; ++i) m->wall_blocks[i].block_type = 1;
    m->wall_blocks[0].block_type = model::BLOCK_RECTANGLE;
    page->load();
    page->choose_operation(section::kDeleteSoilBlock);
    page->set_body_box(kBoxB, c.b);
    page->set_body_box(kBoxDh1, c.dh1);
    page->set_body_box(kBoxDh2, c.dh2);
    page->register_soil_block();
    SCOPED_TRACE(c.b);
    EXPECT_EQ(s().operation, section::kNoSoilBlockOperation);
    if (c.message) {
      ASSERT_EQ(fx.messages_shown.size(), 1u);
      EXPECT_EQ(fx.messages_shown[0], c.message);
      EXPECT_TRUE(port.dialogs.empty());
      EXPECT_EQ(port.refreshes, 0);
    } else {
      EXPECT_TRUE(fx.messages_shown.empty());
      ASSERT_EQ(port.dialogs.size(), 1u);
      EXPECT_EQ(port.dialogs[0].slot, 1);  // the first free slot
      EXPECT_FALSE(port.dialogs[0].edit);
      const std::array<std::string, 5> texts{"0.000", "0.000", "5", "-20", "-20"};
      EXPECT_EQ(port.dialogs[0].texts, texts);
      EXPECT_EQ(port.refreshes, 1);
    }
  }
  EXPECT_EQ(std::string(model::kMsgBlockLimit),
            "ﾌﾞﾛｯｸ数が最大値( 20)に達しています。これ以上の追加はできません。");
}

TEST_F(ImprovedBodyPageTest, OperationsShowTheirPrompts) {
  const char* prompts[] = {"編集する壁体ブロックを選択してください。",
                           "削除する壁体ブロックを選択してください。",
                           "No位置を移動する壁体ブロックを選択してください。"};
  for (int i = section::kEditSoilBlock; i <= section::kPlaceSoilBlockNumber; ++i) {
    page->choose_operation(i);
    EXPECT_EQ(s().operation, i);
    EXPECT_EQ(fx.status.back(), prompts[i - 1]);
  }
  const size_t before = fx.status.size();
  // The hidden option leaves the panel as it is.
  page->focus_operation(section::kRegisterSoilBlock);
  EXPECT_EQ(fx.status.size(), before);
}

TEST_F(ImprovedBodyPageTest, LeavingABodyBoxReshapesAndRefitsOrRefuses) {
  level_layer(3, -15, 15);
  m->conditions.body_dims = {0, 0, 10, -15, -15};
  page->load();
  page->set_body_box(kBoxDh1, "-12");
  EXPECT_EQ(page->leave_body_box(kBoxDh1), model::TypedNumber::stands);
  EXPECT_EQ(m->wall_blocks[3].block_type, model::BLOCK_SOIL_POLYGON);
  EXPECT_EQ(port.whole_views, 1);
  page->set_body_box(kBoxDh1, "0");
  EXPECT_EQ(page->leave_body_box(kBoxDh1), model::TypedNumber::out_of_range);
  EXPECT_EQ(s().body[kBoxDh1], "-12.000");
  EXPECT_TRUE(fx.messages_shown.empty());
  // The body's top is 0 (one layer from -15 up 15 m).
  EXPECT_EQ(s().notice, kAboveTopRefused);
  EXPECT_EQ(port.whole_views, 1);
  // Unchanged: nothing redrawn.
  page->leave_body_box(kBoxX);
  EXPECT_EQ(port.whole_views, 1);
}

// A box is told it lost the focus also when it never heard it got it: a message box shown while
// the focus passes on from a refused box takes the focus from the next box first. That box holds
// what the blocks stand for, so leaving it changes nothing, whatever the box left before it held.
// The body: one level layer from 0 down to -15 (slot 3), B 10, both bottoms -15; in the last
// case the sea-side bottom was first cut to -12 (accepted), so the bottoms differ.
TEST_F(ImprovedBodyPageTest, TheBoxAfterARefusedOneChangesNothing) {
  struct Case {
    const char* first_cut;  // an accepted Dh1 before the refusal, or none
    BodyBox refused;
    const char* typed;
    BodyBox next;
    const char* message;         // the warning box of the refusal, or none
    model::TypedNumber notice;   // the status bar's notice of the refusal
  };
  const Case cases[] = {
      {nullptr, kBoxB, "-5", kBoxDh1, nullptr, model::TypedNumber::out_of_range},
      {nullptr, kBoxB, "0", kBoxDh1, nullptr, model::TypedNumber::out_of_range},
      {"-12", kBoxDh1, "0", kBoxDh2, nullptr, model::TypedNumber::out_of_range},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " into box " + std::to_string(c.refused));
    SetUp();
    level_layer(3, -15, 15);
    m->conditions.body_dims = {0, 0, 10, -15, -15};
    page->load();
    if (c.first_cut) {
      page->set_body_box(kBoxDh1, c.first_cut);
      page->leave_body_box(kBoxDh1);
    }
    const model::WallBlock layer = m->wall_blocks[3];
    const int views = port.whole_views;
    page->set_body_box(c.refused, c.typed);
    EXPECT_EQ(page->leave_body_box(c.refused), c.notice);
    page->set_body_box(c.next, s().body[c.next]);  // the text it shows, as its view passes it
    EXPECT_EQ(page->leave_body_box(c.next), model::TypedNumber::stands);

    const model::WallBlock& now = m->wall_blocks[3];
    EXPECT_EQ(now.block_type, layer.block_type);
    EXPECT_EQ(now.polygon.vertex_count, layer.polygon.vertex_count);
    EXPECT_EQ(now.polygon.head.ref_y, layer.polygon.head.ref_y);
    for (int k = 0; k < model::POLYGON_VERTICES; ++k) {
      EXPECT_EQ(now.polygon.vertex_x[k], layer.polygon.vertex_x[k]) << k;
      EXPECT_EQ(now.polygon.vertex_y[k], layer.polygon.vertex_y[k]) << k;
    }
    EXPECT_EQ(port.whole_views, views);
    EXPECT_EQ(s().body[c.refused], c.refused == kBoxB ? "10.000" : "-12.000");
    EXPECT_EQ(fx.messages_shown,
              c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    page->store();
    EXPECT_EQ(m->conditions.body_dims.width, 10);
    EXPECT_EQ(m->conditions.body_dims.dh2, -15);
    EXPECT_DOUBLE_EQ(m->conditions.body_dims.dl, 15);  // the height 0 - -15, Ds 0
  }
}

// 改良体の形状 of the wall sample's kind (B 18, Bl1 = Bl2 = 0, Ll 3): each box refuses what the
// walls cannot be, going back with the out-of-range notice, and the commit never takes it.
TEST_F(ImprovedBodyPageTest, FormBoxesRefuseWallsThatCannotBe) {
  level_layer(4, -15, 5, 18);
  m->conditions.body_dims.width = 18;
  m->conditions.body_dims.ll = 3;
  choose_pattern(PatternChoice::wall);
  page->load();
  struct Case {
    FormDimension dim;
    const char* typed;
    const char* shown;
    model::TypedNumber notice;
  };
  const Case cases[] = {
      {kLl, "-3", "3.000", model::TypedNumber::out_of_range},   // Ll must be positive
      {kLl, "0", "3.000", model::TypedNumber::out_of_range},
      {kLs, "-1", "0.000", model::TypedNumber::out_of_range},   // Ls not negative
      {kBl2, "25", "0.000", model::TypedNumber::out_of_range},  // Bs = 18 - 25 = -7
      {kBl1, "abc", "0.000", model::TypedNumber::no_number},
      {kBl1, "10", "10.000", model::TypedNumber::stands},  // Bs = 18 - 10 = 8
      // The body is 5 m high (-15 to -10): Ds 25 gives Dl = 5 - 25 = -20, 5.001 gives -0.001;
      // Ds 5 reaches the bottom (Dl 0).
      {kDs, "25", "0.000", model::TypedNumber::out_of_range},
      {kDs, "5.001", "0.000", model::TypedNumber::out_of_range},
      {kDs, "-1", "0.000", model::TypedNumber::out_of_range},
      {kDs, "5", "5.000", model::TypedNumber::stands},
  };
  for (const Case& c : cases) {
    const int i = form_box(kWallForm, c.dim);
    page->set_form_box(i, c.typed);
    EXPECT_EQ(page->leave_form_box(i), c.notice) << c.typed;
    EXPECT_EQ(s().form_dims[i], c.shown) << c.typed;
  }
  // Bl1 10 and Bl2 8 fill B 18 exactly (Bs 0); 8.1 more than fills it.
  page->set_form_box(form_box(kWallForm, kBl2), "8.1");
  EXPECT_EQ(page->leave_form_box(form_box(kWallForm, kBl2)), model::TypedNumber::out_of_range);
  page->set_form_box(form_box(kWallForm, kBl2), "8");
  EXPECT_EQ(page->leave_form_box(form_box(kWallForm, kBl2)), model::TypedNumber::stands);
  // Typed and not left, as a command run at once would find it: the commit takes the taken 3.
  page->set_form_box(form_box(kWallForm, kLl), "-3");
  page->store();
  EXPECT_EQ(m->conditions.body_dims.ll, 3);
  EXPECT_EQ(m->conditions.body_dims.bl1, 10);
  EXPECT_EQ(m->conditions.body_dims.bl2, 8);
  EXPECT_EQ(m->conditions.body_dims.bs, 0);
  EXPECT_EQ(m->conditions.body_dims.ds, 5);
  EXPECT_EQ(m->conditions.body_dims.dl, 0);
}

// The body's bottom moved and brought back by hand: the body's block saves as it was read, its
// vertex count (0 in the file) included, whether or not the page was left and shown again
// while the block was sloped (a visit reads the page from the model, not the project).
TEST_F(ImprovedBodyPageTest, ABottomMovedAndBroughtBackLeavesTheBlockAsItWas) {
  for (const bool visit_between : {false, true}) {
    SCOPED_TRACE(visit_between ? "page left and shown again while sloped" : "no visit");
    SetUp();
    level_layer(1, -15, 5, 18);
    m->wall_blocks[1].polygon.vertex_count = 0;
    m->conditions.body_dims = {};
    m->conditions.body_dims.width = 18;
    m->conditions.body_dims.dh1 = m->conditions.body_dims.dh2 = -15;
    const model::WallBlock before = m->wall_blocks[1];
    page->take_blocks_as_read();
    page->load();
    page->set_body_box(kBoxDh1, "-16");
    page->leave_body_box(kBoxDh1);
    EXPECT_EQ(m->wall_blocks[1].block_type, model::BLOCK_SOIL_POLYGON);
    if (visit_between) {
      page->store();
      page->load();
    }
    page->set_body_box(kBoxDh1, "-15");
    page->leave_body_box(kBoxDh1);
    const model::WallBlock& after = m->wall_blocks[1];
    EXPECT_EQ(after.block_type, model::BLOCK_SOIL_RECTANGLE);
    EXPECT_EQ(after.polygon.vertex_count, 0);
    EXPECT_EQ(after.polygon.head.ref_y, before.polygon.head.ref_y);
    for (int j = 10; j <= 13; ++j) {
      EXPECT_EQ(after.polygon.vertex_x[j], before.polygon.vertex_x[j]) << j;
      EXPECT_EQ(after.polygon.vertex_y[j], before.polygon.vertex_y[j]) << j;
    }
  }
}

// A project read afterwards has its own blocks: a sloped block there, levelled, keeps the count
// levelling gives it (2), never the count the previous project's rectangle in that slot had.
TEST_F(ImprovedBodyPageTest, AProjectReadLaterDoesNotTakeThePreviousProjectsCounts) {
  level_layer(1, -15, 5, 18);
  m->wall_blocks[1].polygon.vertex_count = 0;
  m->conditions.body_dims = {};
  m->conditions.body_dims.width = 18;
  m->conditions.body_dims.dh1 = m->conditions.body_dims.dh2 = -15;
  page->take_blocks_as_read();
  page->load();
  page->set_body_box(kBoxDh1, "-16");
  page->leave_body_box(kBoxDh1);
  ASSERT_EQ(m->wall_blocks[1].block_type, model::BLOCK_SOIL_POLYGON);

  // The sloped project, as a save and an open give it back.
  page->store();
  page->take_blocks_as_read();
  page->load();
  page->set_body_box(kBoxDh1, "-15");
  page->leave_body_box(kBoxDh1);
  EXPECT_EQ(m->wall_blocks[1].block_type, model::BLOCK_SOIL_RECTANGLE);
  EXPECT_EQ(m->wall_blocks[1].polygon.vertex_count, 2);
}


// The wall sample (X 0, B 18): the backfill's land edge (absolute x 18, vertices 7 and 8 of
// slot 4), the three land-side action points and the wall-top surcharge's Xmax stand at the
// body's land end. Widening B to 29.5 asks once, listing each; Yes puts each at 0 + 29.5, No
// leaves each at 18. Moving X to 2 takes both ends: 18 -> 2 + 18 = 20.
TEST_F(ImprovedBodyPageTest, AChangedBodyOffersToMoveWhatStoodAtItsEnds) {
  const struct {
    BodyBox box;
    const char* typed;
    bool answer;
    double land_x;  // where the land-side items stand after the answer
  } cases[] = {{kBoxB, "29.5", true, 29.5},
               {kBoxB, "29.5", false, 18.0},
               {kBoxX, "2", true, 20.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.answer ? " yes" : " no"));
    SetUp();
    Recorder rec;
    const std::string base =
        (std::filesystem::path(QVT_SOURCE_DIR) / "data" / "samples" / "sample_wall_caisson_clay")
            .string();
    ASSERT_TRUE(model::load_project_files(base, *m, rec));
    conditions->load();
    page->load();
    port.answers = {c.answer};
    page->set_body_box(c.box, c.typed);
    EXPECT_EQ(page->leave_body_box(c.box), model::TypedNumber::stands);
    ASSERT_EQ(port.questions.size(), 1u);
    const std::string& q = port.questions[0];
    const std::string to = c.box == kBoxB ? "29.500" : "20.000";
    for (const std::string line :
         {"ブロック4《裏込め》の頂点 8：x = 18.000 → ", "主働側の土圧作用点 3：x = 18.000 → ",
          "本体工上部の上載荷重 1 の Xmax：x = 18.000 → "})
      EXPECT_NE(q.find(line + to + " m"), std::string::npos) << line << "\n" << q;
    EXPECT_EQ(port.reloads, c.answer ? 1 : 0);
    const model::PolygonShape& backfill = m->wall_blocks[3].polygon;
    EXPECT_DOUBLE_EQ(backfill.head.ref_x + backfill.vertex_x[7], c.land_x);
    for (int k = 0; k < 3; ++k)
      EXPECT_DOUBLE_EQ(m->conditions.pressure_points[model::SIDE_ACTIVE].x[k], c.land_x);
    EXPECT_DOUBLE_EQ(m->conditions.top_surcharges[0].x_max, c.land_x);
    // Leaving the box again with the same text asks nothing more.
    page->leave_body_box(c.box);
    EXPECT_EQ(port.questions.size(), 1u);
  }
}

// A tangent-circle section built from nothing: the wall-top surcharge 4 to 17 typed on the
// design conditions page, the body's B 0 -> 17 with one level layer 0 down to -5 (X 0), then
// B 17 -> 27. The question reads the section as it stands: whether the surcharge was typed
// before the body had its width or after, its Xmax stands at the land end 0 + 17 and is listed
// to go to 0 + 27, and it is all that stands there (no land-side action point yet).
TEST_F(ImprovedBodyPageTest, TheQuestionListsTheWallTopSurchargeWhateverWasTypedFirst) {
  for (const bool surcharge_first : {true, false}) {
    SCOPED_TRACE(surcharge_first ? "surcharge typed first" : "width typed first");
    SetUp();
    choose_pattern(PatternChoice::tangent_circles);
    conditions->load();
    page->load();
    const auto type_surcharge = [this] {
      for (const auto& [column, text] : {std::pair{kSurchargeXmin, "4"}, std::pair{kSurchargeXmax, "17"},
                                         std::pair{kSurchargeNormal, "10"}}) {
        ASSERT_TRUE(conditions->text_edited(surcharge_box(0, column), text));
        conditions->lost_focus(surcharge_box(0, column));
      }
      conditions->store();
    };
    if (surcharge_first) type_surcharge();
    for (const auto& [box, text] : {std::pair{kBoxDh1, "-5"}, std::pair{kBoxDh2, "-5"},
                                    std::pair{kBoxB, "17"}}) {
      page->set_body_box(box, text);
      page->leave_body_box(box);
    }
    level_layer(0, -5, 5, 17);
    if (!surcharge_first) type_surcharge();
    ASSERT_EQ(m->conditions.top_surcharges[0].x_max, 17.0);
    ASSERT_TRUE(port.questions.empty());

    page->set_body_box(kBoxB, "27");
    EXPECT_EQ(page->leave_body_box(kBoxB), model::TypedNumber::stands);
    EXPECT_EQ(port.questions,
              std::vector<std::string>{
                  "改良体の元の端にある次の入力も、改良体に合わせて移動しますか？\n"
                  "\n本体工上部の上載荷重 1 の Xmax：x = 17.000 → 27.000 m"
                  "\n\n「いいえ」を選ぶと、これらは元の位置に残ります。"});
  }
}

// The wall pattern's body has one bottom: a changed Dh1 or Dh2 takes the other box and the
// body's layer (level, 0 down to -15, B 10) with it. Another pattern keeps the two apart.
TEST_F(ImprovedBodyPageTest, TheWallPatternsTwoBottomsMoveTogether) {
  const struct {
    PatternChoice pattern;
    BodyBox box;
    const char* typed;
    const char* dh1;
    const char* dh2;
  } cases[] = {{PatternChoice::wall, kBoxDh1, "-16", "-16.000", "-16.000"},
               {PatternChoice::wall, kBoxDh2, "-12", "-12.000", "-12.000"},
               {PatternChoice::block, kBoxDh1, "-16", "-16.000", "-15.000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " in " + std::to_string(static_cast<int>(c.box)));
    SetUp();
    choose_pattern(c.pattern);
    level_layer(3, -15, 15);
    m->conditions.body_dims = {0, 0, 10, -15, -15};
    page->load();
    page->set_body_box(c.box, c.typed);
    EXPECT_EQ(page->leave_body_box(c.box), model::TypedNumber::stands);
    EXPECT_EQ(s().body[kBoxDh1], c.dh1);
    EXPECT_EQ(s().body[kBoxDh2], c.dh2);
    const model::LayerLevels lv = model::layer_levels(m->wall_blocks[3]);
    EXPECT_DOUBLE_EQ(lv.sea_bottom, model::leading_number(c.dh1));
    EXPECT_DOUBLE_EQ(lv.land_bottom, model::leading_number(c.dh2));
    EXPECT_DOUBLE_EQ(lv.sea_top, 0);
    EXPECT_DOUBLE_EQ(lv.land_top, 0);
    page->store();
    EXPECT_EQ(m->conditions.body_dims.dh1, model::leading_number(c.dh1));
    EXPECT_EQ(m->conditions.body_dims.dh2, model::leading_number(c.dh2));
    EXPECT_TRUE(port.questions.empty());
  }
}

// A wall body loaded with two bottoms (as a file can bring it) is mended from either box: the
// other follows even to the value the first already held.
TEST_F(ImprovedBodyPageTest, AWallBodyLoadedWithTwoBottomsIsMendedFromEitherBox) {
  choose_pattern(PatternChoice::wall);
  level_layer(3, -15, 15);
  m->conditions.body_dims = {0, 0, 10, -15, -15};
  page->load();
  m->conditions.body_dims.dh1 = -14;  // as read: the layer's bottom stays -15 at both sides
  page->load();
  page->set_body_box(kBoxDh2, "-14");
  EXPECT_EQ(page->leave_body_box(kBoxDh2), model::TypedNumber::stands);
  EXPECT_EQ(s().body[kBoxDh1], "-14.000");
  const model::LayerLevels lv = model::layer_levels(m->wall_blocks[3]);
  EXPECT_DOUBLE_EQ(lv.sea_bottom, -14);
  EXPECT_DOUBLE_EQ(lv.land_bottom, -14);
}

// The project's two files as the save writes them, line by line.
std::vector<std::string> saved_lines(model::ProjectModel& m) {
  std::vector<std::string> lines = model::conditions_file_lines(m);
  const std::vector<std::string> blocks = model::block_file_lines(m).lines;
  lines.insert(lines.end(), blocks.begin(), blocks.end());
  return lines;
}

// The question's lines that name an item and its move ("...：x = a → b m").
std::vector<std::string> move_lines(const std::string& question) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at < question.size()) {
    const std::size_t end = std::min(question.find('\n', at), question.size());
    const std::string line = question.substr(at, end - at);
    if (line.find(" → ") != std::string::npos) out.push_back(line);
    at = end + 1;
  }
  return out;
}

class BodyQuestionTest : public ImprovedBodyPageTest {
 protected:
  // Where a table of cases names a form box among the body boxes: kFormBase + form_box().
  static constexpr int kFormBase = 100;
  void open(const char* sample) {
    SetUp();
    Recorder rec;
    ASSERT_TRUE(model::load_project_files(sample_base(sample), *m, rec));
    conditions->load();
    page->take_blocks_as_read();
    page->load();
  }
  static std::string sample_base(const char* sample) {
    return (std::filesystem::path(QVT_SOURCE_DIR) / "data" / "samples" / sample).string();
  }
  // Types `text` into `box`, leaves it and answers the question (if one is asked) with `yes`;
  // returns the question, or "" when none was asked.
  std::string type(BodyBox box, const char* text, bool yes) {
    const std::size_t asked = port.questions.size();
    port.answers = {yes};
    page->set_body_box(box, text);
    EXPECT_EQ(page->leave_body_box(box), model::TypedNumber::stands);
    port.answers.clear();
    return port.questions.size() > asked ? port.questions.back() : std::string();
  }
  // The files as saved now, the page committed.
  std::vector<std::string> saved() {
    page->store();
    return saved_lines(*m);
  }
};

// Each sample's body is X 0; its backfill rests on the body from the wall's back face (the
// narrowed end) to the land end. B narrowed onto the face and typed back, with every pair of
// answers. A Yes then a Yes gives the files back line for line: the way back offers exactly
// what the first Yes carried (the same items, the other way), not the face the end arrived on.
// A No then a No gives them back as well. A Yes then a No leaves what was carried where it went;
// a No then a Yes moves what a freshly opened project offers at the narrowed width (the face).
TEST_F(BodyQuestionTest, AWidthTypedBackGivesBackWhatTheAnswersSay) {
  const struct {
    const char* sample;
    const char* width;
    const char* narrow;
    const char* face;  // a line the fresh question at the narrowed width asks
  } samples[] = {
      {"sample_wall_caisson_clay", "18", "14", "ブロック4《裏込め》の頂点 4：x = 14.000 → 18.000 m"},
      {"sample_block_rectangle_sand", "16", "10", "ブロック6《裏込め》の頂点 5：x = 10.000 → 16.000 m"},
      {"sample_lattice_block_clay", "18", "12", "ブロック5《裏込め》の頂点 3：x = 12.000 → 18.000 m"},
  };
  for (const auto& sm : samples) {
    for (const bool first : {true, false}) {
      for (const bool second : {true, false}) {
        SCOPED_TRACE(std::string(sm.sample) + (first ? " yes" : " no") + (second ? "/yes" : "/no"));
        open(sm.sample);
        const std::vector<std::string> original = saved_lines(*m);
        const std::string narrowing = type(kBoxB, sm.narrow, first);
        ASSERT_FALSE(narrowing.empty());
        // What the project as it now stands would be asked, freshly opened.
        auto fresh = std::make_unique<model::ProjectModel>(*m);
        fresh->body_carried.reset();
        const std::vector<model::BodyEndMove> fresh_moves = model::body_end_moves(
            *fresh, 0, model::leading_number(sm.narrow), 0, model::leading_number(sm.width));
        const std::string back = type(kBoxB, sm.width, second);
        ASSERT_FALSE(back.empty());
        const std::vector<std::string> there = move_lines(narrowing);
        if (first) {
          // Exactly the carried items, each back from where it went to where it came from.
          std::vector<std::string> expected;
          for (const std::string& line : there) {
            const std::size_t eq = line.find("= "), arrow = line.find(" → "), m_ = line.rfind(" m");
            expected.push_back(line.substr(0, eq + 2) + line.substr(arrow + 5, m_ - arrow - 5) +
                               " → " + line.substr(eq + 2, arrow - eq - 2) + " m");
          }
          EXPECT_EQ(move_lines(back), expected) << back;
          EXPECT_EQ(back.find(sm.face), std::string::npos) << back;
        } else {
          EXPECT_EQ(back, model::body_end_move_question(*fresh, fresh_moves));
          EXPECT_NE(back.find(sm.face), std::string::npos) << back;
        }
        const std::vector<std::string> now = saved();
        if (first == second) {
          EXPECT_EQ(now, original);
        } else {
          // The sample with the one Yes's moves made and nothing else.
          auto expected = std::make_unique<model::ProjectModel>();
          Recorder rec;
          ASSERT_TRUE(model::load_project_files(sample_base(sm.sample), *expected, rec));
          std::vector<model::BodyEndMove> moves =
              first ? model::body_end_moves(*expected, 0, model::leading_number(sm.width), 0,
                                            model::leading_number(sm.narrow))
                    : fresh_moves;
          model::apply_body_end_moves(*expected, moves);
          EXPECT_EQ(now, saved_lines(*expected));
          EXPECT_NE(now, original);
        }
      }
    }
  }
}

// After a No, and after any other edit, the memory is gone: the lattice sample 18 -> 12 (No)
// -> 18 -> 17.9 asks what a freshly opened project asks; 18 -> 12 (Yes), then an edit (a soil
// layer's weight elsewhere, or Ds 3 -> 2 on this page's shape tab, not yet committed), then
// 12 -> 18 asks what the project as it stands asks (the face at 12 among it).
TEST_F(BodyQuestionTest, ANoOrAnotherEditForgetsWhatWasCarried) {
  open("sample_lattice_block_clay");
  type(kBoxB, "12", false);
  type(kBoxB, "18", false);
  const std::string after_edits = type(kBoxB, "17.9", false);
  open("sample_lattice_block_clay");
  const std::string fresh = type(kBoxB, "17.9", false);
  ASSERT_FALSE(fresh.empty());
  EXPECT_EQ(after_edits, fresh);

  const struct {
    const char* edit;
    std::function<void()> make;
  } edits[] = {
      {"layer weight", [this] { m->conditions.soil_layers[model::SIDE_ACTIVE][0].unit_weight_air += 1; }},
      {"shape tab Ds",
       [this] {
         const int ds = form_box(kLatticeForm, kDs);
         ASSERT_EQ(s().form_dims[ds], "3.000");
         page->set_form_box(ds, "2");
         ASSERT_EQ(page->leave_form_box(ds), model::TypedNumber::stands);
         ASSERT_EQ(m->conditions.body_dims.ds, 3);  // the model has it once the page commits
       }},
  };
  for (const auto& e : edits) {
    SCOPED_TRACE(e.edit);
    open("sample_lattice_block_clay");
    type(kBoxB, "12", true);
    e.make();
    const std::vector<model::BodyEndMove> as_it_stands = model::body_end_moves(*m, 0, 12, 0, 18);
    const std::string back = type(kBoxB, "18", false);
    EXPECT_EQ(back, model::body_end_move_question(*m, as_it_stands));
    EXPECT_NE(back.find("ブロック5《裏込め》の頂点 3：x = 12.000 → 18.000 m"), std::string::npos) << back;
    EXPECT_NE(back.find("ブロック5《裏込め》の頂点 4："), std::string::npos) << back;
  }
}

// The wall sample's body bottom -15 -> -18: the wall pattern's two bottoms move together, and
// the question lists where each side's earth pressure ended, the sea side's point 2 (0, -15)
// and the land side's point 3 (18, -15). Yes puts both at -18 (the soil layers' bottoms follow
// when the earth pressure page commits); -15 typed back with Yes gives the files back.
TEST_F(BodyQuestionTest, TheBottomChangedOffersToMoveWhereThePressuresEnd) {
  open("sample_wall_caisson_clay");
  const std::vector<std::string> original = saved_lines(*m);
  const std::string down = type(kBoxDh1, "-18", true);
  EXPECT_EQ(down,
            "改良体の元の下端にある次の入力も、改良体に合わせて移動しますか？\n"
            "\n受働側の土圧作用点 2：y = -15.000 → -18.000 m"
            "\n主働側の土圧作用点 3：y = -15.000 → -18.000 m"
            "\n\n「いいえ」を選ぶと、これらは元の位置に残ります。");
  EXPECT_EQ(m->conditions.pressure_points[model::SIDE_PASSIVE].y[1], -18);
  EXPECT_EQ(m->conditions.pressure_points[model::SIDE_ACTIVE].y[2], -18);
  EXPECT_EQ(s().body[kBoxDh2], "-18.000");
  // Dl follows the body: 8 m high less Ds 3.
  page->store();
  EXPECT_DOUBLE_EQ(m->conditions.body_dims.dl, 8 - m->conditions.body_dims.ds);
  const std::string up = type(kBoxDh2, "-15", true);
  EXPECT_EQ(move_lines(up), (std::vector<std::string>{"受働側の土圧作用点 2：y = -18.000 → -15.000 m",
                                                      "主働側の土圧作用点 3：y = -18.000 → -15.000 m"}));
  EXPECT_EQ(saved(), original);

  // No leaves both points at -15.
  open("sample_wall_caisson_clay");
  type(kBoxDh1, "-18", false);
  EXPECT_EQ(m->conditions.pressure_points[model::SIDE_PASSIVE].y[1], -15);
  EXPECT_EQ(m->conditions.pressure_points[model::SIDE_ACTIVE].y[2], -15);
}

// The wall sample's body stands from its top at -10 down to -15 and its short walls reach Ds
// 3 m down. A bottom raised to -12 leaves it 2 m high, shorter than the walls: refused when the
// value is taken, naming both, as Ds deeper than the body is refused at its own box; the box
// goes back and no layer moves; -12.999 (from Dh2) leaves 2.999 m, a millimetre short, and is
// refused alike. -13 leaves it 3 m high, as deep as the walls: taken. The
// lattice sample (Ds 3 too) has two bottoms: Dh2 -12 leaves the body reaching -15 at its sea
// end, 5 m high, and is taken; the block sample has no short walls and takes -14.
TEST_F(BodyQuestionTest, ABottomRaisedAboveTheShortWallsIsRefusedWhenTyped) {
  const struct {
    const char* sample;
    BodyBox box;
    const char* typed;
    bool refused;
  } cases[] = {
      {"sample_wall_caisson_clay", kBoxDh1, "-12", true},
      {"sample_wall_caisson_clay", kBoxDh2, "-12.999", true},
      {"sample_wall_caisson_clay", kBoxDh1, "-13", false},
      {"sample_lattice_block_clay", kBoxDh2, "-12", false},
      {"sample_block_rectangle_sand", kBoxDh1, "-14", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sample) + " " + c.typed);
    open(c.sample);
    const std::vector<std::string> before = saved();
    page->set_body_box(c.box, c.typed);
    EXPECT_EQ(page->leave_body_box(c.box),
              c.refused ? model::TypedNumber::out_of_range : model::TypedNumber::stands);
    if (c.refused) {
      EXPECT_TRUE(fx.messages_shown.empty());
      // Highest bottom: the top -10 less Ds 3 = -13.
      EXPECT_EQ(s().notice,
                model::refused_entry_notice({"改良体", body_box_name(c.box), c.typed,
                                             "改良体上限－短壁 Ｄｓ ＝ -13 以下"}));
      EXPECT_EQ(s().body[c.box], "-15.000");
      EXPECT_TRUE(port.questions.empty());
      EXPECT_EQ(saved(), before);
    } else {
      EXPECT_TRUE(fx.messages_shown.empty());
      EXPECT_EQ(s().body[c.box], model::format_pattern(model::leading_number(c.typed), "###0.000"));
    }
  }
}

// The lattice sample: B 18, long walls Bl1 = Bl2 = 3 (the short walls' width Bs = 18 - 6 = 12),
// short walls Ds 3 in a body 5 m high (-15 to -10). Whichever box is typed, a value that leaves
// Bs, Dl = 5 - Ds or another wall size below what the run takes goes back where it is typed,
// and the notice names the box, the value and the limit it broke: B 5 gives Bs = 5 - 6 = -1,
// B 5.999 a millimetre short (Bs -0.001); B 6 gives Bs 0 and is taken. Bl1 20 gives
// Bs = 18 - 23 = -5 (Bl1 may reach 18 - 3 = 15; 15.001 is a millimetre over); Ds 5.5 leaves
// Dl = 5 - 5.5 = -0.5. The files saved after a refusal are the files saved before it; the block
// sample has no short walls and narrows to 5 without a word (the question of what stood at the
// old end is answered No).
TEST_F(BodyQuestionTest, AWidthTheWallsDoNotFitIsRefusedWhenTypedNamingItsLimit) {
  const std::string head = std::string(model::kMsgEntryOutOfRange) + " 改良体「";
  const int bl1 = form_box(kLatticeForm, kBl1), bl2 = form_box(kLatticeForm, kBl2);
  const int ds = form_box(kLatticeForm, kDs), ll = form_box(kLatticeForm, kLl);
  const struct {
    const char* sample;
    int box;  // a BodyBox, or kFormBase + form_box()
    const char* typed;
    std::string notice;  // "" when taken
  } cases[] = {
      {"sample_lattice_block_clay", kBoxB, "5", head + "改良幅 Ｂ」 5（Ｂｌ１＋Ｂｌ２ ＝ 6 以上）"},
      {"sample_lattice_block_clay", kBoxB, "5.999",
       head + "改良幅 Ｂ」 5.999（Ｂｌ１＋Ｂｌ２ ＝ 6 以上）"},
      {"sample_lattice_block_clay", kBoxB, "0", head + "改良幅 Ｂ」 0（0 を超える）"},
      {"sample_lattice_block_clay", kBoxB, "6", ""},
      {"sample_lattice_block_clay", kFormBase + bl1, "20",
       head + "長壁 Ｂｌ１」 20（Ｂ－Ｂｌ２ ＝ 15 以下）"},
      {"sample_lattice_block_clay", kFormBase + bl2, "15.001",
       head + "長壁 Ｂｌ２」 15.001（Ｂ－Ｂｌ１ ＝ 15 以下）"},
      {"sample_lattice_block_clay", kFormBase + bl1, "-1", head + "長壁 Ｂｌ１」 -1（0 以上）"},
      {"sample_lattice_block_clay", kFormBase + bl2, "15", ""},
      {"sample_lattice_block_clay", kFormBase + ds, "5.5",
       head + "短壁 Ｄｓ」 5.5（改良高 ＝ 5 以下）"},
      {"sample_lattice_block_clay", kFormBase + ds, "-2", head + "短壁 Ｄｓ」 -2（0 以上）"},
      {"sample_lattice_block_clay", kFormBase + ll, "0", head + "長壁 Ｌｌ」 0（0 を超える）"},
      {"sample_lattice_block_clay", kFormBase + ds, "5", ""},
      // The wall sample's long walls are 0 wide: B 1 leaves Bs 1, but Bl1 18.5 more than fills B.
      {"sample_wall_caisson_clay", kBoxB, "1", ""},
      {"sample_wall_caisson_clay", kFormBase + form_box(kWallForm, kBl1), "18.5",
       head + "長壁 Ｂｌ１」 18.5（Ｂ－Ｂｌ２ ＝ 18 以下）"},
      {"sample_block_rectangle_sand", kBoxB, "5", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sample) + " box " + std::to_string(c.box) + " " + c.typed);
    open(c.sample);
    if (std::string(c.sample) == "sample_lattice_block_clay") {
      ASSERT_EQ(s().form_dims[bl1], "3.000");
      ASSERT_EQ(s().form_dims[bl2], "3.000");
      ASSERT_EQ(s().form_dims[ds], "3.000");
    }
    const std::vector<std::string> before = saved();
    const bool body = c.box < kFormBase;
    const std::string shown = body ? s().body[c.box] : s().form_dims[c.box - kFormBase];
    model::TypedNumber verdict;
    if (body) {
      page->set_body_box(static_cast<BodyBox>(c.box), c.typed);
      verdict = page->leave_body_box(static_cast<BodyBox>(c.box));
    } else {
      page->set_form_box(c.box - kFormBase, c.typed);
      verdict = page->leave_form_box(c.box - kFormBase);
    }
    EXPECT_EQ(s().notice, c.notice);
    EXPECT_TRUE(fx.messages_shown.empty());
    if (c.notice.empty()) {
      EXPECT_EQ(verdict, model::TypedNumber::stands);
      continue;
    }
    EXPECT_EQ(verdict, model::TypedNumber::out_of_range);
    EXPECT_EQ(body ? s().body[c.box] : s().form_dims[c.box - kFormBase], shown);
    EXPECT_TRUE(port.questions.empty());
    EXPECT_EQ(saved(), before);
  }
}

// The circle sample's X 0 -> 2: the question lists the sea-side points at x 0 with the land
// side's at 16, a Yes takes them to 2, and the run has nothing to be told of.
TEST_F(BodyQuestionTest, AMovedSeaEndTakesTheSeaSidePoints) {
  open("sample_circle_counterfort_sand");
  const std::string q = type(kBoxX, "2", true);
  const std::vector<std::string> lines = move_lines(q);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "受働側の土圧作用点 1：x = 0.000 → 2.000 m"),
            lines.end())
      << q;
  EXPECT_NE(std::find(lines.begin(), lines.end(), "受働側の土圧作用点 2：x = 0.000 → 2.000 m"),
            lines.end())
      << q;
  page->store();
  for (int k = 0; k < m->conditions.pressure_points[model::SIDE_PASSIVE].count; ++k)
    EXPECT_DOUBLE_EQ(m->conditions.pressure_points[model::SIDE_PASSIVE].x[k], 2.0);
  EXPECT_EQ(model::body_end_findings(*m), std::vector<std::string>{});
}

}  // namespace
}  // namespace qvt::pages
