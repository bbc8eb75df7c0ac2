// Input checks and working soil layers, run in process on small condition records built here.
#include "common/cp932.h"
#include "common/section_levels.h"
#include "engines/common/message_table.h"
#include "engines/common/pressure_helpers.h"
#include "engines/vaskude/pressure_formulas.h"
#include "engines/vaskude/vaskude.h"
#include "engines/vaskude/vaskude_data.h"
#include "engines/vaskude/tests/section_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <string>
#include <vector>

namespace qvt::vaskude {
namespace {

using engine::ConditionData;
using namespace qvt::vaskude::testing;

std::string code_text(int code) { return engine::error_text(code); }

TEST(InputChecks, EveryErrorWithAMinimalFixture) {
  struct Row {
    const char* what;
    std::function<void(ConditionData&)> change;
    int code;  // 0: passes
  };
  const Row rows[] = {
      {"land tops equal", [](ConditionData& c) { c.soil_layers[1][1].top_level = 2.0; }, 17},
      {"sea tops rising",
       [](ConditionData& c) {
         set_layer(c, SIDE_SEA, 1, -7.0, 0, 19, 9, 35);
         c.soil_layer_counts[SIDE_SEA] = 2;
       },
       18},
      {"uneven surface without fill",
       [](ConditionData& c) { c.embankment_layers[0] = {}; }, 64},
      {"fill one unit weight 0 is no fill",
       [](ConditionData& c) { c.embankment_layers[0].unit_weight_submerged = 0; }, 64},
      {"fill ending at the ground top",
       [](ConditionData& c) { c.embankment_layers[0].top_level = 2.0; }, 26},
      {"fill tops not falling",
       [](ConditionData& c) { c.embankment_layers[1] = {5.0, 18, 10}; }, 27},
      {"fill below a surface point",
       [](ConditionData& c) { c.embankment_layers[0].top_level = 3.5; }, 66},
      {"level surface with fill",
       [](ConditionData& c) {
         for (auto& p : c.surface_points) p.y = 2.0;
       },
       65},
      {"level surface without fill",
       [](ConditionData& c) {
         for (auto& p : c.surface_points) p.y = 2.0;
         c.embankment_layers[0] = {};
       },
       0},
      {"range 1 from where range 0 ends", [](ConditionData&) {}, 0},
      {"range 1 starting a hair earlier",
       [](ConditionData& c) { c.surcharge_ranges[1].x_min = 24.999; }, 28},
      {"range 0 not in use is still compared",
       [](ConditionData& c) {
         c.surcharge_ranges[0] = {0.001, 0.009, {1, 1}};  // x times 100 truncates to 0
         c.surcharge_ranges[1].x_min = 0.005;
       },
       28},
      {"straight surface skips the surface checks",
       [](ConditionData& c) {
         c.surface_shape = 0;
         c.embankment_layers[0].top_level = -50;
         c.surcharge_ranges[1].x_min = 0;
       },
       0},
  };
  for (const Row& r : rows) {
    auto cd = surface_section();
    r.change(*cd);
    reset_run_data();
    const std::string text = stop_text([&] {
      check_surcharge_overlap(*cd);
      check_layers_and_fill(*cd);
    });
    EXPECT_EQ(text, r.code ? code_text(r.code) : "") << r.what;
  }
}

// Land stack of the surface section, by hand (see surface_section):
//   copied: 2.0 sand, -8.0 clay, body bottom -20.0; clay cohesion C(-8) = 20, C(-20) = 32;
//   one fill record on top: 5.0 fill, 2.0, -8.0, -20.0, then record 0's top becomes 999.99;
//   R.W.L. +1.0 splits the sand; the ground top +2.0 is a top already; the active seabed -8.0
//   (the sea-side seabed) is a top; seabed - 10 m = -18.0 splits the clay, C(-18) = 30:
//   0: 999.99 fill   1: 2.0 sand   2: 1.0 sand   3: -8.0 clay   4: -18.0 clay   5: -20.0
//   ground top index 1, R.W.L. index 2, surcharge level index 3 (the active seabed).
// Work records (unit weight in air above the R.W.L. record):
//   1: 1.0 x 18 = 18 -> overburden 0 .. 18
//   2: 9.0 x 10 = 90 -> 18 .. 108; R.W.L. depths 0 and 9; weight above the R.W.L. 18
//   3: 10 x 6 = 60 -> 108 .. 168; clay in the seabed band, shallow method 0: at the seabed the
//      top overburden 108, at seabed - 10 m 108 + 10 x 6 = 168; cohesion there C(-18) = 30;
//      saturated weight above 9 x (10 + 10) = 180, submerged 90; to the seabed the same
//   4: 2 x 6 = 12 -> 168 .. 180; saturated above 180 + 10 x 16 = 340, submerged 90 + 60 = 150;
//      to the seabed still 180 and 90 (the sum stops after record 2, whose bottom is -8.0)
// Sea: -8.0, seabed - 10 m = -18.0, -20.0; the L.W.L. 0.0 lies above the sea table (index -1):
//   0: 10 x 9 = 90, water depths 8 and 18;  1: 2 x 9 = 18 -> 90 .. 108, saturated above 190.
TEST(WorkingLayers, SurfaceSectionWithFillAndTwoRanges) {
  auto cd = surface_section();
  ASSERT_EQ(stop_text([&] { prepare_layers(*cd); }), "");
  const EarthPressureData& d = run_data();
  ASSERT_EQ(d.land.count, 6);
  const double tops[] = {999.99, 2.0, 1.0, -8.0, -18.0, -20.0};
  for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(d.land.rec[i].top_level, tops[i]) << i;
  EXPECT_DOUBLE_EQ(d.land.rec[0].unit_weight_air, 18);  // the fill record
  EXPECT_EQ(d.land.rec[0].phi, 0);
  EXPECT_DOUBLE_EQ(d.land.rec[1].phi, 30);
  EXPECT_DOUBLE_EQ(d.land.rec[3].top_cohesion, 20);
  EXPECT_DOUBLE_EQ(d.land.rec[3].bottom_cohesion, 30);
  EXPECT_DOUBLE_EQ(d.land.rec[4].top_cohesion, 30);
  EXPECT_DOUBLE_EQ(d.land.rec[4].bottom_cohesion, 32);
  EXPECT_DOUBLE_EQ(d.body_width, 15);
  const engine::PressureWorkHeader& h = d.work.header;
  EXPECT_EQ(h.ground_top_index, 1);
  EXPECT_EQ(h.rwl_index, 2);
  EXPECT_EQ(h.surcharge_level_index, 3);
  EXPECT_EQ(h.seabed_index, 0);
  EXPECT_EQ(d.sea_water_index, -1);
  EXPECT_EQ(h.land_boundary_count, 6);
  EXPECT_EQ(h.sea_boundary_count, 3);
  // ARAYOKO land set: R.W.L. and ground top only: 999.99, 2.0, 1.0, -8.0, -20.0.
  EXPECT_EQ(h.arayoko_land_count, 5);
  EXPECT_EQ(h.arayoko_sea_count, 2);

  const auto& w = d.work.land;
  EXPECT_DOUBLE_EQ(w[0].thickness, 997.99);
  EXPECT_EQ(w[0].overburden_bottom, 0);  // above the ground top
  EXPECT_EQ(w[0].mean_angle_kind, -1);
  const double ob[][2] = {{0, 0}, {0, 18}, {18, 108}, {108, 168}, {168, 180}};
  for (int i = 1; i < 5; ++i) {
    EXPECT_DOUBLE_EQ(w[i].overburden_top, ob[i][0]) << i;
    EXPECT_DOUBLE_EQ(w[i].overburden_bottom, ob[i][1]) << i;
  }
  EXPECT_DOUBLE_EQ(w[1].unit_weight, 18);
  EXPECT_DOUBLE_EQ(w[2].unit_weight, 10);
  EXPECT_DOUBLE_EQ(w[2].saturated_unit_weight, 20);
  EXPECT_NEAR(w[1].phi, 30 * M_PI / 180, 1e-15);
  EXPECT_EQ(w[3].phi, 0);
  EXPECT_DOUBLE_EQ(w[2].rwl_depth_top, 0);
  EXPECT_DOUBLE_EQ(w[2].rwl_depth_bottom, 9);
  EXPECT_DOUBLE_EQ(w[3].weight_above_rwl, 18);
  EXPECT_DOUBLE_EQ(w[3].overburden_seabed, 108);
  EXPECT_DOUBLE_EQ(w[3].overburden_seabed_minus10, 168);
  EXPECT_DOUBLE_EQ(w[3].cohesion_seabed_minus10, 30);
  EXPECT_EQ(w[3].cohesion_seabed, 0);
  EXPECT_DOUBLE_EQ(w[3].saturated_weight_above, 180);
  EXPECT_DOUBLE_EQ(w[3].submerged_weight_above, 90);
  EXPECT_DOUBLE_EQ(w[4].saturated_weight_above, 340);
  EXPECT_DOUBLE_EQ(w[4].submerged_weight_above, 150);
  EXPECT_DOUBLE_EQ(w[4].saturated_weight_to_seabed, 180);
  EXPECT_DOUBLE_EQ(w[4].submerged_weight_to_seabed, 90);
  EXPECT_DOUBLE_EQ(w[4].rwl_depth_bottom, 21);
  EXPECT_EQ(w[4].overburden_seabed, 0);  // -18 .. -20 lies below the band
  EXPECT_DOUBLE_EQ(w[5].top_level, -20);
  EXPECT_EQ(w[5].thickness, 0);

  const auto& s = d.work.sea;
  EXPECT_DOUBLE_EQ(s[0].overburden_bottom, 90);
  EXPECT_DOUBLE_EQ(s[0].water_depth_top, 8);
  EXPECT_DOUBLE_EQ(s[0].water_depth_bottom, 18);
  EXPECT_DOUBLE_EQ(s[1].overburden_bottom, 108);
  EXPECT_DOUBLE_EQ(s[1].saturated_weight_above, 190);
  EXPECT_EQ(s[0].spare_flag, 1);
  EXPECT_EQ(d.work.arayoko_sea[0].spare_flag, 0);
}

// Ground surface of the same section: x from the first point (15), P starts at (15, 2.0):
//   (15, 2.0) equals P and is skipped; to (20, 4.0) range 0 starts at 17: y = 2 + 2 x 2/5 = 2.8;
//   to (30, 3.0) range 0 ends at 25: y = 4 - 5/10 = 3.5; beyond the last point range 1 ends at
//   40 on the line through (20, 4) and (30, 3): y = 4 - 20/10 = 2.0; closed level at the
//   farthest point (25) until a failure line reaches beyond it.
// Surcharges: range 0 on 2 <= x < 10, range 1 on 10 <= x < 25.
TEST(WorkingLayers, GroundSurfaceVerticesAndSurcharges) {
  auto cd = surface_section();
  ASSERT_EQ(stop_text([&] { prepare_layers(*cd); }), "");
  const engine::PressureWorkFile& w = run_data().work;
  const double expected[][4] = {{0, 2.0, 0, 0},   {2, 2.8, 10, 5},   {5, 4.0, 10, 5},
                                {10, 3.5, 20, 10}, {15, 3.0, 20, 10}, {25, 2.0, 0, 0},
                                {25, 2.0, 0, 0}};
  ASSERT_EQ(w.header.ground_vertex_count, 7);
  for (int v = 0; v < 7; ++v) {
    EXPECT_DOUBLE_EQ(w.vertices[v].x, expected[v][0]) << v;
    EXPECT_DOUBLE_EQ(w.vertices[v].y, expected[v][1]) << v;
    EXPECT_DOUBLE_EQ(w.vertices[v].surcharge_normal, expected[v][2]) << v;
    EXPECT_DOUBLE_EQ(w.vertices[v].surcharge_seismic, expected[v][3]) << v;
  }
}

TEST(WorkingLayers, SinglePointOrVerticalEndIsLevelBeyondIt) {
  // One point at (15, 4.0), no fill, range 0 from 17 to 25 beyond it: level at 4.0.
  auto cd = surface_section();
  cd->surface_point_count = 1;
  cd->surface_points[0].y = 4.0;
  cd->embankment_layers[0] = {};
  cd->surcharge_ranges[1] = {};
  ASSERT_EQ(stop_text([&] { prepare_layers(*cd); }), "");
  const engine::PressureWorkFile& w = run_data().work;
  ASSERT_EQ(w.header.ground_vertex_count, 5);  // (0, 2), (0, 4), (2, 4), (10, 4), (10, 4)
  for (int v = 1; v < 5; ++v) EXPECT_DOUBLE_EQ(w.vertices[v].y, 4.0) << v;
  // A vertical last segment (30, 3.0) over (30, 4.5) has no slope to go on with either.
  cd = surface_section();
  cd->surface_points[2] = {0, 30, 4.5};
  cd->surface_points[3] = {0, 30, 3.0};
  cd->surface_point_count = 4;
  ASSERT_EQ(stop_text([&] { prepare_layers(*cd); }), "");
  const engine::PressureWorkFile& w2 = run_data().work;
  const int n = w2.header.ground_vertex_count;
  EXPECT_DOUBLE_EQ(w2.vertices[n - 2].x, 25);  // range 1 ends at 40
  EXPECT_DOUBLE_EQ(w2.vertices[n - 2].y, 3.0);
  for (int v = 0; v < n; ++v) EXPECT_TRUE(std::isfinite(w2.vertices[v].y)) << v;
}

TEST(WorkingLayers, TooManyGroundVerticesAreRefused) {
  // 80 points rising by 0.01 from x 15 and ranges whose ends fall between them: more than 80
  // vertices. The fill lies above them all.
  auto cd = surface_section();
  for (int p = 0; p < 80; ++p) cd->surface_points[p] = {0, 15.0 + p, 2.0 + 0.01 * p};
  cd->surface_point_count = 80;
  cd->surcharge_ranges[0] = {20.5, 30.5, {1, 1}};
  cd->surcharge_ranges[1] = {40.5, 50.5, {1, 1}};
  const std::string text = stop_text([&] { prepare_layers(*cd); });
  EXPECT_NE(text.find(utf8_to_cp932_lossy("80 点まで")), std::string::npos) << text;
}

// The land side's layers reach up to 999.99 and no higher: an embankment or a surface point
// up to there is taken, one above it is refused by name (the layers would cut the embankment,
// and no failure wedge would reach the ground).
TEST(WorkingLayers, NothingStandsAboveTheLandLayersTop) {
  const std::string tail = "が陸側の土層の上端(999.990)より高くなっています.\n"
                           "土圧が計算できません.盛土と地表面は陸側の土層の上端以下にして下さい.";
  struct Row {
    double fill_top, surface_y;
    bool fill;
    std::string text;  // UTF-8
  } rows[] = {
      {999.99, 999.99, true, ""},
      {999.991, 4.0, true, "(ERROR)-盛土層 1 の層上限(999.991)" + tail},
      // A level surface without an embankment, its first point the first of the highest.
      {0.0, 999.991, false, "(ERROR)-地表面形状の点 No.1 のＹ座標(999.991)" + tail},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.surface_y);
    auto cd = surface_section();
    if (r.fill) {
      cd->embankment_layers[0].top_level = r.fill_top;
      cd->surface_points[1].y = r.surface_y;
    } else {
      cd->embankment_layers[0] = {};
      for (int p = 0; p < 3; ++p) cd->surface_points[p].y = r.surface_y;
    }
    EXPECT_EQ(stop_text([&] { prepare_layers(*cd); }), utf8_to_cp932_lossy(r.text));
  }
}

TEST(WorkingLayers, BoundaryErrors) {
  struct Row {
    const char* what;
    std::function<void(ConditionData&)> change;
    std::string text;
  };
  const Row rows[] = {
      {"R.W.L. below the body", [](ConditionData& c) { c.water_levels[2] = -30; },
       code_text(20)},
      {"active seabed below the body",
       [](ConditionData& c) {
         c.active_seabed_rule = 1;
         c.active_seabed_level = -30;
       },
       code_text(19)},
      {"ground top below the body",
       [](ConditionData& c) {
         set_layer(c, SIDE_LAND, 0, -30, 0, 18, 10, 30);
         c.soil_layer_counts[SIDE_LAND] = 1;
         c.water_levels[2] = -10;
       },
       code_text(21)},
      {"sea seabed below the body",
       [](ConditionData& c) {
         c.soil_layers[SIDE_SEA][0].top_level = -30;
         c.active_seabed_rule = 1;
         c.active_seabed_level = -8;
       },
       code_text(22)},
      {"negative cohesion at a layer top",
       [](ConditionData& c) { c.soil_layers[SIDE_LAND][1].cohesion = -1; }, code_text(61)},
      // A clay first layer extended above its top up to a R.W.L. above the ground: its
      // cohesion there, (2 - 4) x 1 + 1 = -1, is checked like every other boundary's.
      {"negative cohesion at a split",
       [](ConditionData& c) {
         set_layer(c, SIDE_LAND, 0, 2.0, 1, 18, 8, 0, 1, 1);
         c.cohesion_reference_level = 2.0;
         c.water_levels[2] = 4.0;
       },
       code_text(61)},
      // Seabed -5.0 above the clay (-8.0, c 1 at -8.0, +1 per metre): the clay's top lies in
      // the band, and C(-5) = (-8 + 5) x 1 + 1 = -2 with shallow method 2.
      {"negative cohesion at the seabed",
       [](ConditionData& c) {
         c.shallow_clay_method = 2;
         c.soil_layers[SIDE_LAND][1].cohesion = 1;
         c.active_seabed_rule = 1;
         c.active_seabed_level = -5.0;
       },
       utf8_to_cp932_lossy("(ERROR)-海底面位置での粘着力Ｃが－値になりました.")},
      {"the same with shallow method 0 looks at seabed - 10 m only",
       [](ConditionData& c) {
         c.soil_layers[SIDE_LAND][1].cohesion = 1;
         c.active_seabed_rule = 1;
         c.active_seabed_level = -5.0;
       },
       ""},
  };
  // The front end's check reads the same conditions with the same rule: its first finding of a
  // level outside its side's layers is the one the engine stops on, and there is none where
  // the engine stops on something else or not at all.
  auto boundary_code = [](const ConditionData& c) {
    for (const LevelFinding& f : section_level_findings(section_levels_input(c))) {
      switch (f.rule) {
        case LevelRule::seabed_outside_land_layers: return 19;
        case LevelRule::water_level_outside_land_layers: return 20;
        case LevelRule::ground_top_outside_land_layers: return 21;
        case LevelRule::seabed_outside_sea_layers: return 22;
        default: break;
      }
    }
    return 0;
  };
  for (const Row& r : rows) {
    auto cd = base_section();
    r.change(*cd);
    EXPECT_EQ(stop_text([&] { prepare_layers(*cd); }), r.text) << r.what;
    std::string expected;
    for (int c : {19, 20, 21, 22})
      if (r.text == code_text(c)) expected = r.text;
    const int code = boundary_code(*cd);
    EXPECT_EQ(code == 0 ? std::string() : code_text(code), expected) << r.what;
  }
}

// A clay's cohesion below zero: the run stops on it exactly where the rule the front end holds
// the boxes to finds it, at the level where it is lowest. The base section's clay (land layer
// 2, top -8.0, body bottom -20.0) has C(z) = (ref - z) x k + c0; it is taken at its top -8,
// its bottom -20 and at -18 (the active seabed -8 less 10 m, put in as a boundary).
TEST(WorkingLayers, NegativeCohesionIsFoundWhereTheRunStopsOnIt) {
  const std::string at_seabed = utf8_to_cp932_lossy("(ERROR)-海底面位置での粘着力Ｃが－値になりました.");
  struct Row {
    const char* what;
    std::function<void(ConditionData&)> change;
    std::string text;          // the run's stop, "" when it goes through
    int side = 0, layer = 0;   // the finding, where the run stops
    double level = 0, cohesion = 0;
  };
  const Row rows[] = {
      // (-100 + 8) x 1 + 20 = -72 at the top.
      {"reference far below the clay",
       [](ConditionData& c) { c.cohesion_reference_level = -100; }, code_text(61), SIDE_LAND,
       1, -8.0, -72.0},
      // (-28 + 8) x 1 + 20 = 0: no tension, taken.
      {"cohesion exactly 0 at the top", [](ConditionData& c) { c.cohesion_reference_level = -28; },
       ""},
      // (-28.001 + 8) x 1 + 20 = -0.001.
      {"a millimetre lower", [](ConditionData& c) { c.cohesion_reference_level = -28.001; },
       code_text(61), SIDE_LAND, 1, -8.0, -0.001},
      // c0 0.5, k 0.1, ref -100: (-100 + 8) x 0.1 + 0.5 = -8.7.
      {"small cohesion, small gradient",
       [](ConditionData& c) {
         c.cohesion_reference_level = -100;
         c.soil_layers[SIDE_LAND][1].cohesion = 0.5;
         c.soil_layers[SIDE_LAND][1].cohesion_gradient = 0.1;
       },
       code_text(61), SIDE_LAND, 1, -8.0, -8.7},
      // No growth with depth: c0 alone, whatever the reference.
      {"no gradient",
       [](ConditionData& c) {
         c.cohesion_reference_level = -100;
         c.soil_layers[SIDE_LAND][1].cohesion_gradient = 0;
       },
       ""},
      // A sand layer's cohesion boxes take no part: the land sand on top with c0 0, k 1 would
      // be (-100 - 2) x 1 = -102.
      {"sand with a gradient",
       [](ConditionData& c) {
         c.soil_layers[SIDE_LAND][0].cohesion_gradient = 1;
         c.soil_layers[SIDE_LAND][1].cohesion_gradient = 0;
         c.cohesion_reference_level = -100;
       },
       ""},
      // The sea side's layer as a clay, c0 0, k 1: (ref + 8) x 1 at its top -8.
      {"sea clay at zero",
       [](ConditionData& c) { set_layer(c, SIDE_SEA, 0, -8.0, 1, 19, 9, 0, 0, 1); }, ""},
      {"sea clay below zero",
       [](ConditionData& c) {
         set_layer(c, SIDE_SEA, 0, -8.0, 1, 19, 9, 0, 0, 1);
         c.cohesion_reference_level = -8.001;
       },
       code_text(61), SIDE_SEA, 0, -8.0, -0.001},
      // The seabed typed at -5.0 above the clay, c0 1: C(-5) = (-8 + 5) x 1 + 1 = -2, taken
      // by shallow clay method 2 and by 3 when it compares at the seabed; method 0 takes only
      // 10 m below it, C(-15) = 7 + 1 = 8, and 3 without the comparison neither.
      {"seabed above the clay, method 2",
       [](ConditionData& c) {
         c.shallow_clay_method = 2;
         c.soil_layers[SIDE_LAND][1].cohesion = 1;
         c.active_seabed_rule = 1;
         c.active_seabed_level = -5.0;
       },
       at_seabed, SIDE_LAND, 1, -5.0, -2.0},
      {"seabed above the clay, method 3 comparing",
       [](ConditionData& c) {
         c.shallow_clay_method = 3;
         c.clay_compare_shallow = 1;
         c.soil_layers[SIDE_LAND][1].cohesion = 1;
         c.active_seabed_rule = 1;
         c.active_seabed_level = -5.0;
       },
       at_seabed, SIDE_LAND, 1, -5.0, -2.0},
      // The values at the seabed and 10 m below it are the seismic case's alone: a run of the
      // normal case only is not stopped on them, whatever the method.
      {"seabed above the clay, method 2, normal case only",
       [](ConditionData& c) {
         c.shallow_clay_method = 2;
         c.seismic_check = 0;
         c.soil_layers[SIDE_LAND][1].cohesion = 1;
         c.active_seabed_rule = 1;
         c.active_seabed_level = -5.0;
       },
       ""},
      {"seabed above the clay, method 3 not comparing",
       [](ConditionData& c) {
         c.shallow_clay_method = 3;
         c.clay_compare_shallow = 0;
         c.soil_layers[SIDE_LAND][1].cohesion = 1;
         c.active_seabed_rule = 1;
         c.active_seabed_level = -5.0;
       },
       ""},
      {"seabed above the clay, method 0",
       [](ConditionData& c) {
         c.soil_layers[SIDE_LAND][1].cohesion = 1;
         c.active_seabed_rule = 1;
         c.active_seabed_level = -5.0;
       },
       ""},
      // C(-5) = (-4 + 5) x 1 + 1 = 2 with the reference at -4: taken.
      {"seabed above the clay, reference above it",
       [](ConditionData& c) {
         c.shallow_clay_method = 2;
         c.cohesion_reference_level = -4;
         c.soil_layers[SIDE_LAND][1].cohesion = 1;
         c.active_seabed_rule = 1;
         c.active_seabed_level = -5.0;
       },
       ""},
      // A clay on top of the land side reaches up to the layers' top without an embankment: a
      // seabed typed above the ground top 2.0 splits it there. c0 1, k 1, ref 2: at 3.0
      // (2 - 3) x 1 + 1 = 0 is taken, at 3.5 -0.5 is not (the top itself, 2.0, gives 1).
      {"clay on top split at 3.0",
       [](ConditionData& c) {
         set_layer(c, SIDE_LAND, 0, 2.0, 1, 18, 8, 0, 1, 1);
         c.cohesion_reference_level = 2.0;
         c.active_seabed_rule = 1;
         c.active_seabed_level = 3.0;
       },
       ""},
      {"clay on top split at 3.5",
       [](ConditionData& c) {
         set_layer(c, SIDE_LAND, 0, 2.0, 1, 18, 8, 0, 1, 1);
         c.cohesion_reference_level = 2.0;
         c.active_seabed_rule = 1;
         c.active_seabed_level = 3.5;
       },
       code_text(61), SIDE_LAND, 0, 3.5, -0.5},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    auto cd = base_section();
    r.change(*cd);
    EXPECT_EQ(stop_text([&] { prepare_layers(*cd); }), r.text);
    std::vector<LevelFinding> found;
    for (const LevelFinding& f : section_level_findings(section_levels_input(*cd)))
      if (f.rule == LevelRule::clay_cohesion_negative) found.push_back(f);
    if (r.text.empty()) {
      EXPECT_TRUE(found.empty());
      continue;
    }
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].other, r.side);
    EXPECT_EQ(found[0].index, r.layer);
    EXPECT_DOUBLE_EQ(found[0].value, r.level);
    EXPECT_NEAR(found[0].other_value, r.cohesion, 1e-9);
  }
}

// The cohesion the run works with is the one of the shared rule, to the bit, wherever the
// section stands: the depth below the reference level from the two levels as they print.
TEST(WorkingLayers, CohesionIsTheSharedRuleToTheBit) {
  const double levels[] = {0.0, -8.0, -21.138, -29.138, 3.0005, -1234.5675, 999.99};
  const double references[] = {0.0, -8.0, -100.0, 12.345, -2000.001};
  for (double ref : references)
    for (double z : levels) {
      const double engine = engine::length_between(ref, z) * 0.137 + 20.5;
      EXPECT_EQ(clay_cohesion_at(ref, 20.5, 0.137, z), engine) << ref << " " << z;
    }
  // (-20.31 - (-21.138)) x 1 = 0.828 exactly as a length, though the difference in binary is not.
  EXPECT_EQ(clay_cohesion_at(-20.31, 0.0, 1.0, -21.138), 0.828);
}

// A clay record ending exactly at the active seabed: its overburden at the seabed is its bottom
// value (not the -1 of "not reached yet"). Land sand +2.0, clay -3.0, seabed -8.0 inserted into
// the clay; shallow method 2. Record -3 .. -8: overburden top 1 x 18 + 4 x 10 = 58 (R.W.L. +1.0),
// bottom 58 + 5 x 6 = 88; at seabed - 10 m 88 + 10 x 6 = 148.
TEST(WorkingLayers, ClayEndingAtTheSeabedHasItsOverburdenThere) {
  auto cd = base_section();
  cd->soil_layers[SIDE_LAND][1].top_level = -3.0;
  cd->shallow_clay_method = 2;
  cd->cohesion_reference_level = -3.0;
  ASSERT_EQ(stop_text([&] { prepare_layers(*cd); }), "");
  const EarthPressureData& d = run_data();
  const int k = 3;  // 999.99, 2.0, 1.0, -3.0, -8.0, ...
  ASSERT_DOUBLE_EQ(d.land.rec[k].top_level, -3.0);
  ASSERT_DOUBLE_EQ(d.land.rec[k + 1].top_level, -8.0);
  const LandWorkLayer& w = d.work.land[k];
  EXPECT_DOUBLE_EQ(w.overburden_top, 58);
  EXPECT_DOUBLE_EQ(w.overburden_bottom, 88);
  EXPECT_DOUBLE_EQ(w.overburden_seabed, 88);
  EXPECT_DOUBLE_EQ(w.overburden_seabed_minus10, 148);
  // Method 2 also gives the cohesion at the seabed and 10 m below: C(-8) = 20 + 5 = 25,
  // C(-18) = 20 + 15 = 35.
  EXPECT_DOUBLE_EQ(w.cohesion_seabed, 25);
  EXPECT_DOUBLE_EQ(w.cohesion_seabed_minus10, 35);
}

// The records' lengths (thickness, depths below the waters, the height to the seabed and to 10 m
// below it) are the differences of their levels as printed: the section moved 21.138 m down
// has its clay 10.000000000000004 m thick between -29.138 and -39.138 in binary, and every
// length, overburden and cohesion must still be the one of the section at 0.
TEST(WorkingLayers, LengthsAreTheSameWhereverTheSectionStands) {
  const auto records = [](double dy) {
    auto cd = base_section();
    cd->shallow_clay_method = 2;
    for (auto& side : cd->soil_layers)
      for (auto& l : side) l.top_level += dy;
    cd->cohesion_reference_level += dy;
    cd->water_levels[1] += dy;
    cd->water_levels[2] += dy;
    cd->wall_blocks[0].head.ref_y += dy;
    EXPECT_EQ(stop_text([&] { prepare_layers(*cd); }), "") << dy;
    return std::make_pair(run_data().land.count, run_data().work);
  };
  const auto [n0, at_zero] = records(0.0);
  for (double dy : {-21.138, 899.999, -4999.999, -19999.2}) {
    const auto [n, moved] = records(dy);
    ASSERT_EQ(n, n0) << dy;
    // Record 0 stands from the fixed 999.99 above everything down to the ground top.
    for (int i = 1; i + 1 < n; ++i) {
      const LandWorkLayer& a = at_zero.land[i];
      const LandWorkLayer& b = moved.land[i];
      EXPECT_EQ(b.thickness, a.thickness) << dy << " land " << i;
      EXPECT_EQ(b.rwl_depth_top, a.rwl_depth_top) << dy << " land " << i;
      EXPECT_EQ(b.rwl_depth_bottom, a.rwl_depth_bottom) << dy << " land " << i;
      EXPECT_EQ(b.overburden_bottom, a.overburden_bottom) << dy << " land " << i;
      EXPECT_EQ(b.overburden_seabed, a.overburden_seabed) << dy << " land " << i;
      EXPECT_EQ(b.overburden_seabed_minus10, a.overburden_seabed_minus10) << dy << " land " << i;
      EXPECT_EQ(b.cohesion_seabed, a.cohesion_seabed) << dy << " land " << i;
      EXPECT_EQ(b.cohesion_seabed_minus10, a.cohesion_seabed_minus10) << dy << " land " << i;
    }
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(moved.sea[i].thickness, at_zero.sea[i].thickness) << dy << " sea " << i;
      EXPECT_EQ(moved.sea[i].water_depth_top, at_zero.sea[i].water_depth_top) << dy;
      EXPECT_EQ(moved.sea[i].water_depth_bottom, at_zero.sea[i].water_depth_bottom) << dy;
    }
  }
}

// A level on a level, each typed to the millimetre wherever the section stands, the other made
// by arithmetic: the seabed less 10 m on a layer's top, and a record from the R.W.L. whose
// bottom, its top less its thickness, is the seabed. Each is one level: no boundary goes in a
// sliver from a top, and the record ends on the seabed, not a sliver below it (its seismic
// coefficient then stays as it is at its bottom, where below the seabed the clay rule of the
// band would set it to 0). Moved up 1 mm, down 16 km, up to near the land layers' top.
TEST(WorkingLayers, ALevelOnALevelIsOneLevelWhereverTheSectionStands) {
  struct Row {
    const char* what;
    double dy;
  };
  const Row rows[] = {{"at 0", 0.0},           {"up 1 mm", 0.001},    {"down 16 km", -16378.546},
                      {"down 10 km", -9999.999}, {"up 900 m", 899.999}, {"down 21 m", -21.138},
                      // -28.010 - 10.0 is -38.010000000000005 in binary
                      {"down 7.7 m", -7.7}};
  for (const Row& row : rows) {
    const auto at = [&row](double level) { return std::round((level + row.dy) * 1000) / 1000; };
    // Land: clay from +2.0 and a second clay from -30.310, the seabed -20.310 less 10 m; the
    // sea side's sand from the seabed -20.310; the body's bottom -35.310; L.W.L. -0.307,
    // R.W.L. -0.306 (the middle record -0.306 to -20.310 is 20.004 m thick, and
    // -0.306 - 20.004 is -20.310000000000002 in binary at 0).
    auto cd = base_section();
    set_layer(*cd, SIDE_LAND, 0, at(2.0), 1, 16, 5.9, 0, 30, 0);
    set_layer(*cd, SIDE_LAND, 1, at(-30.310), 1, 16, 6, 0, 40, 0);
    set_layer(*cd, SIDE_SEA, 0, at(-20.310), 0, 19, 9, 35);
    cd->cohesion_reference_level = at(-20.310);
    cd->water_levels[1] = at(-0.307);
    cd->water_levels[2] = at(-0.306);
    cd->wall_blocks[0].head.ref_y = at(-35.310);
    cd->wall_blocks[0].polygon.vertex_y[0] = 15.0;
    cd->current_case = 1;
    ASSERT_EQ(stop_text([&] { prepare_layers(*cd); }), "") << row.what;
    const EarthPressureData& d = run_data();
    // 999.99, 2.0, -0.306, -20.310, -30.310, -35.310: nothing between -30.310 and itself.
    ASSERT_EQ(d.land.count, 6) << row.what;
    for (int i = 1; i + 1 < d.land.count; ++i)
      EXPECT_GE(d.work.land[i].thickness, 0.001) << row.what << " land " << i;
    EXPECT_EQ(d.land.rec[4].top_level, at(-30.310)) << row.what;
    const int r = d.work.header.rwl_index;
    ASSERT_EQ(r, 2) << row.what;
    EXPECT_EQ(d.work.land[r].thickness, 20.004) << row.what;
    double k[2] = {0.06, 0.06};
    EXPECT_EQ(clay_layer_seismic_coefficient(*cd, main_land_set(), r, k, 0, 0, 1, false), 0)
        << row.what;
    EXPECT_EQ(k[1], 0.06) << row.what;
    // The sea side: the seabed less 10 m, -30.310, put in once.
    EXPECT_EQ(d.sea.count, 3) << row.what;  // -20.310, -30.310, -35.310 (the L.W.L. is above)
  }
}

// The shallow clay method is a setting of the seismic case's land clay. Method 1 keeps level
// ground's land layers whole through the seabed for it; a run without that case, or a land side
// without clay, is split there as by every other method, so its records (and the sand's apparent
// coefficients worked at their ends) never depend on it.
TEST(WorkingLayers, LayersDependOnTheShallowClayMethodOnlyWhereItsClayIs) {
  struct Row {
    const char* what;
    int seismic_check, surface_shape, surcharge_method;
    bool land_clay;
    bool method1_splits;
  };
  const auto tops = [](int method, const Row& r) {
    auto cd = r.surface_shape == 0 ? base_section() : surface_section();
    cd->shallow_clay_method = method;
    cd->seismic_check = r.seismic_check;
    cd->custom_options.surcharge_method = r.surcharge_method;
    if (!r.land_clay) set_layer(*cd, SIDE_LAND, 1, -8.0, 0, 18, 10, 30);
    cd->active_seabed_rule = 1;
    cd->active_seabed_level = -5.0;  // inside the land's sand, +2.0 to -8.0
    EXPECT_EQ(stop_text([&] { prepare_layers(*cd); }), "");
    std::vector<double> out;
    for (int i = 0; i < run_data().land.count; ++i) out.push_back(run_data().land.rec[i].top_level);
    return out;
  };
  const auto has = [](const std::vector<double>& v, double z) {
    return std::find(v.begin(), v.end(), z) != v.end();
  };
  const Row rows[] = {
      {"level ground, both cases", 2, 0, 0, true, false},
      {"level ground, normal case only", 0, 0, 0, true, true},
      {"level ground, both cases, no land clay", 2, 0, 0, false, true},
      {"arbitrary ground, wedge surcharges, normal case only", 0, 1, 1, true, false},
      {"arbitrary ground, other surcharges, both cases", 2, 1, 2, true, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const std::vector<double> method0 = tops(0, r);
    const std::vector<double> method1 = tops(1, r);
    EXPECT_TRUE(has(method0, -5.0));
    EXPECT_EQ(has(method1, -5.0), r.method1_splits);
    if (r.method1_splits) {
      EXPECT_EQ(method1, method0);
    }
  }
}

}  // namespace
}  // namespace qvt::vaskude
