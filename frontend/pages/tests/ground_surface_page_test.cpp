#include "frontend/pages/ground_surface_page.h"

#include "frontend/model/display_text.h"
#include "frontend/model/named_value.h"
#include "frontend/pages/box_ranges.h"
#include "frontend/pages/tests/page_test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace qvt::pages {
namespace {

using testing::RecordingEffects;

using testing::FakeGrid;

class GroundSurfacePageTest : public ::testing::Test {
 protected:
  GroundSurfacePageTest() {
    page.set_grid(GroundGrid::points, &points);
    page.set_grid(GroundGrid::layers, &layers);
    page.set_grid(GroundGrid::ranges, &ranges);
  }
  model::ProjectConditions& c() { return model.conditions; }

  model::ProjectModel model;
  RecordingEffects effects;
  int refits = 0;
  GroundSurfacePage page{model, effects, [this] { ++refits; }};
  FakeGrid points, layers, ranges;
};

TEST_F(GroundSurfacePageTest, LayersWithoutWeightDropAtLoadAndTheCommitZeroesTheRest) {
  c().embankment_layer_count = 3;
  c().embankment_layers[0] = {5.0, 18.0, 10.0};
  c().embankment_layers[1] = {3.0, 0.0, 0.0};
  c().embankment_layers[2] = {1.234, 17.0, 9.0};
  page.load();
  ASSERT_EQ(page.state().layer_row_count, 2);
  EXPECT_EQ(layers.cell(1, 0), "1");
  EXPECT_EQ(layers.cell(2, 0), "2");
  EXPECT_EQ(layers.cell(2, 1), "1.234");  // a level keeps its millimetres
  EXPECT_EQ(layers.cell(2, 2), "17.000");
  page.store();
  EXPECT_EQ(c().embankment_layer_count, 2);
  EXPECT_DOUBLE_EQ(c().embankment_layers[1].top_level, 1.234);  // the row, not the grid text
  EXPECT_EQ(c().embankment_layers[2].unit_weight_air, 0);
  EXPECT_EQ(c().embankment_layers[2].top_level, 0);
}

TEST_F(GroundSurfacePageTest, AZeroWeightRowSurvivesTheCommitButNotTheNextLoad) {
  page.load();
  layers.set_row_text(1, "1\t4.5\t0\t0");
  page.grid_edited(GroundGrid::layers);
  page.store();
  EXPECT_EQ(c().embankment_layer_count, 1);
  EXPECT_DOUBLE_EQ(c().embankment_layers[0].top_level, 4.5);
  page.load();
  EXPECT_EQ(page.state().layer_row_count, 0);
}

// On an arbitrary surface the earth pressures refuse a range that starts before the one before
// it ends: row 2's Xmin 4.999 under row 1's Xmax 5 goes back (a new row's cell to empty), 5 is
// taken; then row 1's Xmax 5.001 over row 2's Xmin 5 goes back to 5.000. Each is named in the
// status bar. A straight surface holds no ranges to the rule.
TEST_F(GroundSurfacePageTest, ARangeStartingBeforeTheOneBeforeItEndsGoesBack) {
  c().surface_shape = 1;
  page.load();
  ranges.set_row_text(1, "1\t0\t5\t10\t5");
  page.grid_edited(GroundGrid::ranges);
  ranges.set_row_text(2, "2\t4.999\t8\t10\t5");
  page.grid_edited(GroundGrid::ranges);
  EXPECT_EQ(ranges.cell(2, 1), "");
  EXPECT_EQ(effects.status.back(),
            model::refused_entry_notice({"地表面", "上載荷重 2 行目の Xmin", "4.999", "1 行目の Xmax 5.000 以上"}));
  ranges.set_row_text(2, "2\t5\t8\t10\t5");
  page.grid_edited(GroundGrid::ranges);
  EXPECT_EQ(ranges.cell(2, 1), "5");
  EXPECT_DOUBLE_EQ(page.state().range_rows[1].x_min, 5);
  ranges.set_row_text(1, "1\t0\t5.001\t10\t5");
  page.grid_edited(GroundGrid::ranges);
  EXPECT_EQ(ranges.cell(1, 2), "5.000");
  EXPECT_EQ(effects.status.back(),
            model::refused_entry_notice({"地表面", "上載荷重 1 行目の Xmax", "5.001", "2 行目の Xmin 5.000 以下"}));
  page.store();
  EXPECT_DOUBLE_EQ(c().surcharge_ranges[0].x_max, 5);
  EXPECT_DOUBLE_EQ(c().surcharge_ranges[1].x_min, 5);

  c().surface_shape = 0;
  page.load();
  ranges.set_row_text(1, "1\t0\t5\t10\t5");
  ranges.set_row_text(2, "2\t4.999\t8\t10\t5");
  page.grid_edited(GroundGrid::ranges);
  EXPECT_EQ(ranges.cell(2, 1), "4.999");
}

// On an uneven arbitrary surface the earth pressures refuse an embankment top at or below the
// ground top behind the wall (3, the land side's first point), at or above the top before it,
// or (the first) below the surface's highest point (5, point No.2). Each such top typed goes
// back, named in the status bar; the next millimetre the other way is taken.
TEST_F(GroundSurfacePageTest, AnEmbankmentTopTheRunRefusesGoesBack) {
  model::PressurePointList& land = c().pressure_points[SIDE_ACTIVE];
  land.count = 2;
  land.y[0] = 3;
  land.y[1] = -10;
  c().soil_layers[SIDE_ACTIVE][0].top_level = 3;
  c().surface_shape = 1;
  page.load();
  points.set_row_text(1, "1\t0\t3");
  points.set_row_text(2, "2\t10\t5");
  page.grid_edited(GroundGrid::points);
  const struct {
    int row;
    const char* top;
    const char* shown;  // the top cell after the edit, empty in a row the grid did not hold
    const char* limit;  // "" where taken
  } steps[] = {
      {1, "4.999", "", "任意形状の点 No.2 の Y座標 5.000 以上"},
      {1, "5", "5", ""},
      {2, "5", "", "盛土層 1 の層上限 5.000 未満"},
      // Row 2 is held now, its top empty and so 0, to which it goes back.
      {2, "3", "0.000", "地表面天端 = 土圧作用 主働側 作用点 1 の Ｙ 3.000 を超える値"},
      {2, "3.001", "3.001", ""},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(std::string(step.top));
    const std::size_t notices = effects.status.size();
    layers.set_row_text(step.row, std::to_string(step.row) + "\t" + step.top + "\t18\t10");
    page.grid_edited(GroundGrid::layers);
    EXPECT_EQ(layers.cell(step.row, 1), step.shown);
    if (*step.limit == '\0') {
      EXPECT_EQ(effects.status.size(), notices);
    } else {
      ASSERT_GT(effects.status.size(), notices);
      EXPECT_EQ(effects.status.back(),
                model::refused_entry_notice({"地表面", "盛土層 " + std::to_string(step.row) + " の層上限",
                                             model::format_pattern(model::leading_number(step.top), "##0.000"),
                                             step.limit}));
    }
  }
  page.store();
  EXPECT_DOUBLE_EQ(c().embankment_layers[0].top_level, 5);
  EXPECT_DOUBLE_EQ(c().embankment_layers[1].top_level, 3.001);
}

TEST_F(GroundSurfacePageTest, UnloadedRangesDropAtCommitAndLaterOnesMoveUp) {
  page.load();
  ranges.set_row_text(1, "1\t0\t5\t10\t5");
  ranges.set_row_text(2, "2\t5\t8\t0\t0");
  // Only the seismic load counts; a negative load is no load the ground can carry and goes
  // back to the row's previous 0.
  ranges.set_row_text(3, "3\t8\t12\t-1\t3");
  page.grid_edited(GroundGrid::ranges);
  ASSERT_EQ(page.state().range_row_count, 3);
  c().surcharge_ranges[4] = {1, 2, {3, 4}};  // a stale range beyond the count
  effects.status.clear();
  page.store();
  EXPECT_EQ(c().surcharge_range_count, 2);
  EXPECT_DOUBLE_EQ(c().surcharge_ranges[1].x_min, 8);
  EXPECT_DOUBLE_EQ(c().surcharge_ranges[1].load[0], 0);
  EXPECT_DOUBLE_EQ(c().surcharge_ranges[1].load[1], 3);
  for (int i = 2; i < MAX_SURCHARGE_RANGES; ++i) {
    EXPECT_EQ(c().surcharge_ranges[i].x_max, 0) << i;
    EXPECT_EQ(c().surcharge_ranges[i].load[1], 0) << i;
  }
  // The grid shows what the file holds at once, closed up, and says why a row went.
  EXPECT_EQ(ranges.cell(1, 1), "0.000");
  EXPECT_EQ(ranges.cell(2, 1), "8.000");
  EXPECT_EQ(ranges.cell(2, 4), "3.00");
  EXPECT_EQ(ranges.cell(3, 1), "");
  EXPECT_EQ(page.state().range_row_count, 2);
  EXPECT_EQ(effects.status, std::vector<std::string>{kMsgRangeWithoutLoad});
  page.load();
  EXPECT_EQ(page.state().range_row_count, 2);
}

// A row with only Xmin typed carries no load: the commit drops it from the file and from the
// grid; rows that all carry a load leave the grid and the status bar alone.
TEST_F(GroundSurfacePageTest, ARowWithOnlyXminTypedIsNotLeftOnShow) {
  page.load();
  ranges.set_row_text(1, "1\t30.125");
  page.grid_edited(GroundGrid::ranges);
  ASSERT_EQ(page.state().range_row_count, 1);
  page.store();
  EXPECT_EQ(c().surcharge_range_count, 0);
  EXPECT_EQ(ranges.last_row_in_use(), 0);
  EXPECT_EQ(effects.status, std::vector<std::string>{kMsgRangeWithoutLoad});

  effects.status.clear();
  ranges.set_row_text(1, "1\t10\t30.125\t10\t5");
  page.grid_edited(GroundGrid::ranges);
  page.store();
  EXPECT_EQ(c().surcharge_range_count, 1);
  EXPECT_EQ(ranges.cell(1, 2), "30.125");
  EXPECT_TRUE(effects.status.empty());
}

// Xmax keeps its millimetres as Xmin does (30.125 once became 30.13); the loads keep two
// decimals.
TEST_F(GroundSurfacePageTest, AGridEditReadsTheWholeGridAtDisplayPrecision) {
  c().surcharge_range_count = 1;
  c().surcharge_ranges[0] = {1.2345, 30.125, {10.125, 5}};
  page.load();
  EXPECT_EQ(ranges.cell(1, 1), "1.235");
  EXPECT_EQ(ranges.cell(1, 2), "30.125");
  EXPECT_EQ(ranges.cell(1, 3), "10.13");
  page.grid_edited(GroundGrid::ranges);
  EXPECT_DOUBLE_EQ(page.state().range_rows[0].x_max, 30.125);
  EXPECT_DOUBLE_EQ(page.state().range_rows[0].x_min, 1.235);
  EXPECT_DOUBLE_EQ(page.state().range_rows[0].load_normal, 10.13);
  page.store();
  EXPECT_DOUBLE_EQ(c().surcharge_ranges[0].x_max, 30.125);
}

// A weight no fill has, typed into a 盛土層 cell: the cell goes back to what it showed, empty in
// a row not filled before, the row's weight in a row in use; the cells not typed into stay as
// they were, empty ones empty, and only a real refusal says so.
TEST_F(GroundSurfacePageTest, ARefusedLayerCellGoesBackToWhatItShowed) {
  c().embankment_layer_count = 1;
  c().embankment_layers[0] = {4.0, 18.0, 10.0};
  page.load();
  layers.cells[{2, 2}] = "-5";  // 空中重量 of the empty second row
  page.grid_edited(GroundGrid::layers);
  for (int col = 1; col <= 3; ++col) EXPECT_EQ(layers.cell(2, col), "") << col;
  EXPECT_EQ(effects.status, std::vector<std::string>{kMsgValueOutOfRange});
  EXPECT_EQ(page.state().layer_row_count, 1);
  layers.cells[{1, 2}] = "-5";  // the first row's 18
  page.grid_edited(GroundGrid::layers);
  EXPECT_EQ(layers.cell(1, 2), "18.000");
  // A top level typed into the second row: its weights, not typed yet, stay empty, unrefused.
  effects.status.clear();
  layers.cells[{2, 1}] = "3";
  page.grid_edited(GroundGrid::layers);
  EXPECT_EQ(layers.cell(2, 2), "");
  EXPECT_EQ(layers.cell(2, 3), "");
  EXPECT_TRUE(effects.status.empty());
  EXPECT_EQ(page.state().layer_row_count, 2);
}

TEST_F(GroundSurfacePageTest, ABlankRowInsideTheCountIsThePointZeroZeroAndRepaints) {
  page.load();
  points.set_row_text(1, "1\t0\t2");
  points.set_row_text(3, "3\t10\t-1.5");
  page.grid_edited(GroundGrid::points);
  ASSERT_EQ(page.state().point_row_count, 3);
  EXPECT_EQ(page.state().point_rows[1].x, 0);
  EXPECT_EQ(page.state().point_rows[1].y, 0);
  EXPECT_DOUBLE_EQ(page.state().point_rows[2].y, -1.5);
  EXPECT_EQ(effects.repaints, 1);
  page.store();
  EXPECT_EQ(c().surface_point_count, 3);
  EXPECT_DOUBLE_EQ(c().surface_points[2].x, 10);
}

TEST_F(GroundSurfacePageTest, NoPointRowsCommitNoPointsAndLeaveTheSpareOne) {
  c().surface_point_count = 2;
  c().surface_points[0] = {1, 3, 4};
  c().surface_points[1] = {1, 5, 6};
  c().surface_points[80] = {1, 7, 8};
  page.load();
  EXPECT_EQ(points.cell(2, 1), "5.000");
  for (int r = 1; r <= 2; ++r) points.set_row_text(r, "\t\t");
  page.grid_edited(GroundGrid::points);
  page.store();
  EXPECT_EQ(c().surface_point_count, 0);
  EXPECT_EQ(c().surface_points[0].x, 0);
  EXPECT_EQ(c().surface_points[1].y, 0);
  EXPECT_EQ(c().surface_points[0].kind, 1);  // the kind is not the page's
  EXPECT_EQ(c().surface_points[80].x, 7);
}

struct ShapeCase {
  int shape;
  double seabed_slope, seabed_normal, seabed_seismic;
};
class GroundShapeCommit : public GroundSurfacePageTest,
                          public ::testing::WithParamInterface<ShapeCase> {};

// Each shape commits the seabed slope and surcharge from its own boxes.
TEST_P(GroundShapeCommit, TakesTheSeabedBoxesOfTheShape) {
  const ShapeCase k = GetParam();
  c().surface_shape = static_cast<model::i16>(k.shape);
  c().seabed_slope_angle = 2;
  c().seabed_surcharge[0] = 1;
  c().seabed_surcharge[1] = 0.5;
  page.load();
  EXPECT_EQ(page.state().box(GroundBox::arbitrary_seabed_slope).text, "2.000");
  EXPECT_EQ(page.state().box(GroundBox::seabed_slope).text, "2.000");
  EXPECT_EQ(page.state().box(GroundBox::arbitrary_seabed_surcharge_normal).text, "1.000");
  EXPECT_EQ(page.state().box(GroundBox::seabed_surcharge_seismic).text, "0.500");
  page.box_edited(GroundBox::arbitrary_seabed_slope, "7");
  page.box_edited(GroundBox::seabed_slope, "9");
  page.box_edited(GroundBox::arbitrary_seabed_surcharge_normal, "11");
  page.box_edited(GroundBox::arbitrary_seabed_surcharge_seismic, "12");
  page.box_edited(GroundBox::seabed_surcharge_normal, "21");
  page.box_edited(GroundBox::seabed_surcharge_seismic, "22");
  page.store();
  EXPECT_EQ(c().seabed_slope_angle, k.seabed_slope);
  EXPECT_EQ(c().seabed_surcharge[0], k.seabed_normal);
  EXPECT_EQ(c().seabed_surcharge[1], k.seabed_seismic);
}

INSTANTIATE_TEST_SUITE_P(Cases, GroundShapeCommit,
                         ::testing::Values(ShapeCase{0, 9, 21, 22}, ShapeCase{1, 7, 11, 12}));

TEST_F(GroundSurfacePageTest, ArbitraryShapeIsWrittenAtOnceAndRefits) {
  page.load();
  EXPECT_FALSE(page.state().collapse_options_enabled);
  const int before = refits;
  page.choose_surface_option(SurfaceOption::arbitrary);
  EXPECT_EQ(c().surface_shape, 1);
  EXPECT_EQ(refits, before + 1);
  EXPECT_TRUE(page.state().points_frame_visible);
  EXPECT_FALSE(page.state().seabed_surcharge_frame_visible);
  EXPECT_TRUE(page.state().seabed_slope_box_visible);
  EXPECT_TRUE(page.state().collapse_options_enabled);
  page.choose_surface_option(SurfaceOption::arbitrary);  // already on: no handler
  EXPECT_EQ(refits, before + 1);
  page.choose_surface_option(SurfaceOption::vertical_collapse);
  page.store();
  EXPECT_EQ(c().collapse_angle_rule, 1);
}

struct LeaveCase {
  GroundBox box;
  const char* typed;
  const char* shown;
  std::optional<GroundBox> twin;
};
// The six surcharge boxes: the surface's and both shapes' seabed boxes.
constexpr GroundBox kArbitraryNormal = GroundBox::arbitrary_seabed_surcharge_normal;
constexpr GroundBox kArbitrarySeismic = GroundBox::arbitrary_seabed_surcharge_seismic;
constexpr GroundBox kSurfaceNormal = GroundBox::surface_surcharge_normal;
constexpr GroundBox kSurfaceSeismic = GroundBox::surface_surcharge_seismic;
constexpr GroundBox kSeabedNormal = GroundBox::seabed_surcharge_normal;
constexpr GroundBox kSeabedSeismic = GroundBox::seabed_surcharge_seismic;
const GroundBox kSurchargeBoxes[] = {kArbitraryNormal, kArbitrarySeismic, kSurfaceNormal,
                                     kSurfaceSeismic,  kSeabedNormal,     kSeabedSeismic};

class GroundSurchargeLeave : public GroundSurfacePageTest,
                             public ::testing::WithParamInterface<LeaveCase> {};

// Leaving a seabed surcharge box rewrites it and copies it into the other shape's box of the same
// load case; the ground-surface surcharge has no twin.
TEST_P(GroundSurchargeLeave, RewritesAndCopiesToTheTwin) {
  const LeaveCase k = GetParam();
  page.load();
  const GroundSurfaceState before = page.state();
  page.box_edited(k.box, k.typed);
  page.box_left(k.box);
  EXPECT_EQ(page.state().box(k.box).text, k.shown);
  for (GroundBox b : kSurchargeBoxes) {
    if (b == k.box) continue;
    const std::string expected = b == k.twin ? k.shown : before.box(b).text;
    EXPECT_EQ(page.state().box(b).text, expected) << static_cast<int>(b);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, GroundSurchargeLeave,
                         ::testing::Values(LeaveCase{kSeabedNormal, "12.3456", "12.346", kArbitraryNormal},
                                           LeaveCase{kArbitrarySeismic, "abc", "0.000", kSeabedSeismic},
                                           LeaveCase{kArbitraryNormal, "-4.5x", "0.000", kSeabedNormal},
                                           LeaveCase{kSeabedSeismic, "", "0.000", kArbitrarySeismic},
                                           LeaveCase{kSurfaceNormal, "8", "8.000", std::nullopt},
                                           LeaveCase{kSurfaceSeismic, "9.9999", "10.000", std::nullopt}));

TEST_F(GroundSurfacePageTest, GridCellsReadTheirLeadingNumber) {
  page.load();
  points.set_row_text(1, "1\t12.5m\tm12");
  points.set_row_text(2, "2\t -3.25 \t.5");
  page.grid_edited(GroundGrid::points);
  ASSERT_EQ(page.state().point_row_count, 2);
  EXPECT_DOUBLE_EQ(page.state().point_rows[0].x, 12.5);
  EXPECT_EQ(page.state().point_rows[0].y, 0);
  EXPECT_DOUBLE_EQ(page.state().point_rows[1].x, -3.25);
  EXPECT_DOUBLE_EQ(page.state().point_rows[1].y, 0.5);
}

TEST_F(GroundSurfacePageTest, EveryChoiceRefitsButALoadOfTheSameChoicesDoesNot) {
  c().surface_shape = 1;
  c().collapse_angle_rule = 1;
  page.load();
  const int after_first = refits;
  EXPECT_EQ(after_first, 2);  // both options changed
  page.load();
  EXPECT_EQ(refits, after_first);  // nothing turned on: no click handler
  EXPECT_TRUE(page.state().points_frame_visible);
  EXPECT_FALSE(page.state().slopes_frame_visible);
  // A collapse-angle choice refits and changes nothing else.
  page.choose_surface_option(SurfaceOption::first_layer_collapse_angle);
  EXPECT_EQ(refits, after_first + 1);
  EXPECT_EQ(c().surface_shape, 1);
  EXPECT_EQ(c().collapse_angle_rule, 1);  // taken only by the commit
  page.choose_surface_option(SurfaceOption::straight);
  EXPECT_EQ(c().surface_shape, 0);
  EXPECT_FALSE(page.state().collapse_options_enabled);
  // The collapse choice is kept with the straight shape.
  EXPECT_TRUE(page.state().on(SurfaceOption::first_layer_collapse_angle));
  page.store();
  EXPECT_EQ(c().collapse_angle_rule, 0);
}

}  // namespace
}  // namespace qvt::pages
