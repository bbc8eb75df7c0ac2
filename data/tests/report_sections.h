#pragma once
// The whole-chain sections of the report tests: each shipped sample and changes of it that
// reach every block type, every improvement pattern, both bearing layers, the surcharge methods
// on the arbitrary ground surface and the options the report writers branch on. Shared by the
// tests of data/tests that run the whole chain (they link the model and the viewer's layout);
// the chain runner and the text of a laid-out page are in chain_runs.h, the body's frame in
// section_edits.h, both without the test framework, so the sweep (sweep.cpp) uses them too.
#include "common/tests/temp_dir.h"
#include "common/textfile.h"
#include "data/tests/chain_runs.h"
#include "data/tests/section_edits.h"
#include "engines/common/tests/sample_work_folder.h"
#include "frontend/model/block_outline.h"
#include "frontend/model/body_ends.h"
#include "frontend/model/custom_options.h"
#include "frontend/model/outline_order.h"
#include "frontend/model/project.h"
#include "frontend/model/soil_layers.h"
#include "common/condition_ranges.h"
#include "common/option_ranges.h"
#include "common/section_limits.h"
#include "viewer/layout/report.h"
#include "viewer/layout/templates.h"
#include "viewer/layout/tests/whole_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace qvt::report_testing {

namespace fs = std::filesystem;
namespace model = qvt::model;
using qvt::engine::testing::kEngineChain;
using qvt::engine::testing::run_engine;

// ---------------------------------------------------------------------------------------------
// The sections

struct Variant {
  const char* name;
  const char* sample;  // data/samples/<sample>.MSJ
  std::function<void(model::ProjectModel&)> change;
  std::function<void(model::CustomOptions&)> options;
  // A report of thousands of pages: a sanitized PRANDEL takes longer over it than a test may,
  // so it runs in the default build only (the viewer's own tests hold long reports there too).
  bool thousands_of_pages = false;
};

#ifdef QVT_SANITIZED_BUILD
inline constexpr bool kSanitizedBuild = true;
#else
inline constexpr bool kSanitizedBuild = false;
#endif

// Whether this build runs the section (see Variant::thousands_of_pages).
inline bool runs_in_this_build(const Variant& v) { return !(kSanitizedBuild && v.thousands_of_pages); }

inline model::WallBlock& slot_of_type(model::ProjectModel& m, model::i16 type, int nth = 0) {
  for (model::WallBlock& b : m.wall_blocks)
    if (b.block_type == type && nth-- == 0) return b;
  ADD_FAILURE() << "the sample has no block of type " << type;
  return m.wall_blocks[model::MAX_WALL_BLOCKS];
}

inline int slot_index(const model::ProjectModel& m, const model::WallBlock& b) {
  return static_cast<int>(&b - m.wall_blocks.data());
}

// Builds a changed block's outline and label as its dialog does on OK.
inline void rebuild(model::ProjectModel& m, model::WallBlock& b) {
  model::testing::Recorder rec;
  const int slot = slot_index(m, b);
  EXPECT_TRUE(model::build_block_outline(m, slot, rec))
      << (rec.messages.empty() ? "" : rec.messages.front().text);
  EXPECT_TRUE(model::center_block_label(m, slot));
}

// The improved body's rectangle given its bottom at `bottom` and the height that keeps its top
// where it was, its dimensions following: both ends of the bottom there, the short walls' depth
// Ds kept and the depth below them Dl taking the rest.
inline void move_body_bottom(model::ProjectModel& m, double bottom, double height) {
  model::WallBlock& body = slot_of_type(m, model::BLOCK_SOIL_RECTANGLE);
  body.polygon.head.ref_y = bottom;
  body.polygon.vertex_y[0] = height;
  rebuild(m, body);
  model::ImprovedBodyDims& d = m.conditions.body_dims;
  d.dh1 = d.dh2 = bottom;
  d.dl = height - d.ds;
}

// The block sample's lowest block (a rectangle 9 x 5 at (3, -10)) drawn as a polygon with the
// same corners, and its middle block (8 x 4 at (3, -5)) as a four-corner block whose faces
// lean seaward 0.05 per metre: its top edge from x = 2.8 to 10.8 still carries the top block
// (3 to 10) and the superstructure. A four-corner block is given by the weight of a unit and
// its size: 8 x 4 x 1 m of concrete at 23.0 kN/m3 weighs 736 kN (the lean keeps the area 32 m2).
inline void polygon_and_quad(model::ProjectModel& m) {
  model::WallBlock& lowest = slot_of_type(m, model::BLOCK_RECTANGLE, 0);
  lowest.block_type = model::BLOCK_POLYGON;
  const std::vector<model::OutlinePoint> v = {{0, 0}, {0, 5}, {9, 5}, {9, 0}};
  lowest.polygon.vertex_count = 4;
  model::store_oriented(v, model::decide_orientation(v), lowest.polygon);
  rebuild(m, lowest);

  model::WallBlock& middle = slot_of_type(m, model::BLOCK_RECTANGLE, 0);  // the next rectangle
  const model::BlockHead head = middle.polygon.head;
  middle.block_type = model::BLOCK_QUAD;
  middle.quad.head = head;
  middle.quad.values[0] = 736.0;  // weight of the unit
  middle.quad.values[1] = 8.0;  // width
  middle.quad.values[2] = 4.0;  // height
  middle.quad.values[3] = 1.0;  // length of the unit
  middle.quad.value = -0.05;    // landward run of the faces per metre of height
  // Its weight acts at the mark the block's file carries (a four-corner block comes from a
  // file): the middle of the leaning faces, x = 3 + (8 + 4 x -0.05) / 2 = 6.9, y = -5 + 4 / 2.
  middle.quad.head.mark_x = 6.9;
  middle.quad.head.mark_y = -3.0;
  rebuild(m, middle);
}

// Eight caps 1 m wide centred on x, stacked 0.5 m high each from `top`, their submerged unit
// weights 14.0 to 17.5, in the first empty slots: a vertical line through x cuts them all, and
// their sum is 0.5 x (14.0 + 14.5 + ... + 17.5) = 0.5 x 126 = 63.000.
inline void caps_across(model::ProjectModel& m, double x, double top) {
  int placed = 0;
  for (int slot = 0; slot < model::MAX_WALL_BLOCKS && placed < 8; ++slot) {
    model::WallBlock& b = m.wall_blocks[static_cast<std::size_t>(slot)];
    if (b.block_type != model::BLOCK_EMPTY) continue;
    b = model::WallBlock{};
    b.block_type = model::BLOCK_RECTANGLE;
    b.polygon.head.name = "笠" + std::to_string(placed + 1);
    b.polygon.head.ref_x = x - 0.5;
    b.polygon.head.ref_y = top + 0.5 * placed;
    b.polygon.head.unit_weights[0] = 24.0;
    b.polygon.head.unit_weights[1] = 14.0 + 0.5 * placed;
    b.polygon.head.unit_weights[2] = 24.0;
    b.polygon.vertex_x[0] = 1.0;
    b.polygon.vertex_y[0] = 0.5;
    rebuild(m, b);
    ++placed;
  }
  EXPECT_EQ(placed, 8);
}

// The wall sample's caisson (footings at both ends, 10 m body at x 4 to 14 on the body top).
inline model::CaissonShape& caisson(model::ProjectModel& m) {
  return slot_of_type(m, model::BLOCK_CAISSON).caisson;
}

// The same caisson with the floor of its cells drawn over the footings (type 3).
inline void footing_caisson(model::ProjectModel& m) {
  model::WallBlock& b = slot_of_type(m, model::BLOCK_CAISSON);
  b.block_type = model::BLOCK_FOOTING_CAISSON;
  rebuild(m, b);
}

// A plain caisson without footings (recipe 5), 12 m wide from x 3 to 15 where the footings
// reached: clear width 12 - 2 x 0.5 (front and rear walls) - 2 x 0.4 (partitions) = 10.2, three
// cells of 3.4; the superstructure (x 4 to 14) stands on it.
inline void plain_caisson(model::ProjectModel& m) {
  model::CaissonShape& k = caisson(m);
  k.sub_type = 5;
  k.dims_a[1][0] = 12.0;
  for (int j = 0; j < 3; ++j) k.dims_b[0][j] = 3.4;
  rebuild(m, slot_of_type(m, model::BLOCK_CAISSON));
}

// The counterfort sample's wall with a tapered front footing (recipe 2).
inline void tapered_counterfort(model::ProjectModel& m) {
  model::WallBlock& b = slot_of_type(m, model::BLOCK_COUNTERFORT);
  b.counterfort.sub_type = 2;
  rebuild(m, b);
}

// The same wall with its front face leaning back (recipe 3): the foot of the face 1.5 m above
// the base at x 2, the top 1.0 m landward at x 3 (13 - 1.5 = 11.5 m high: 1 in 11.5), the heel
// 10 m from the reference point at x 12 where the backfill block begins.
inline void leaning_counterfort(model::ProjectModel& m) {
  model::WallBlock& b = slot_of_type(m, model::BLOCK_COUNTERFORT);
  model::CounterfortShape& k = b.counterfort;
  k.sub_type = 3;
  k.dims_a[0][2] = 1.5;   // height of the foot of the front face
  k.dims_a[1][2] = 1.0;   // lean of the front face over its height
  k.dims_a[1][0] = 10.0;  // from the foot of the front face to the heel
  rebuild(m, b);
}

// A precast toe block from the shape library on the body top in front of the wall caisson:
// 2.0 wide, 1.5 high, 1 m long, V 3.0 m3, centroid (1.0, 0.75), at (0.5, -10).
inline void library_block(model::ProjectModel& m) {
  model::ShapeEntry& e = m.shape_library[0];
  e.name = "根固めブロック";
  const double values[6] = {2.0, 1.0, 1.5, 1.0, 0.75, 3.0};
  for (int i = 0; i < 6; ++i) e.values[i] = values[i];
  const double px[] = {0, 0, 2, 2}, py[] = {0, 1.5, 1.5, 0};
  e.point_count = 4;
  e.pair_count = 4;
  for (int i = 0; i < 4; ++i) {
    e.point_x[i + 1] = px[i];
    e.point_y[i + 1] = py[i];
    e.pair_first[i + 1] = static_cast<model::i16>(i + 1);
    e.pair_second[i + 1] = static_cast<model::i16>(i == 3 ? 1 : i + 2);
  }
  m.shape_library_count = 1;
  model::WallBlock& b = slot_of_type(m, model::BLOCK_EMPTY);
  b.block_type = model::BLOCK_LIBRARY;
  b.library.head.name = "根固め";
  b.library.head.ref_x = 0.5;
  b.library.head.ref_y = -10.0;
  b.library.head.unit_weights[0] = 23.0;
  b.library.head.unit_weights[1] = 12.9;
  b.library.head.unit_weights[2] = 23.0;
  b.library.head.mark_x = 1.5;
  b.library.head.mark_y = -9.25;
  b.library.values[1] = 2.0;
  b.library.library_index = 0;
  const int slot = slot_index(m, b);
  m.block_label_numbers[static_cast<std::size_t>(slot)] = static_cast<model::i16>(slot);
  rebuild(m, b);
}

// A surcharge over the storage yard behind the wall sample's body, 10 and 5 kN/m2 from x 18 to 40.
inline void yard_surcharge(model::ProjectModel& m) {
  m.conditions.surcharge_range_count = 1;
  m.conditions.surcharge_ranges[0] = {18.0, 40.0, {10.0, 5.0}};
}

// The improved body's frame and width typed on its page (section_edits.h).
inline void reframe_body(model::ProjectModel& m, double width, double bottom) {
  EXPECT_EQ(edits::reframe_body(m, width, bottom), "");
}
inline void body_of_width(model::ProjectModel& m, double width) {
  EXPECT_EQ(edits::body_of_width(m, width), "");
}

// The lightest value a box takes of a weight that must be above 0.
inline constexpr double kLightestUnitWeight = 0.001;

// A section at the ends of the ranges (see all_sections): the widest body, kh 0, and a horizontal
// force toward the sea of some hundredths of a kN/m.
inline void at_the_ends(model::ProjectModel& m) {
  model::ProjectConditions& c = m.conditions;
  reframe_body(m, SECTION_EXTENT_LIMIT - 1000.0, c.body_dims.dh1);
  c.seismic_coef_earth = c.apparent_seismic_coef = c.seismic_coef_inertia = 0;
  c.seismic_coef_mode = 0;
  c.dynamic_water_force = 0;
  c.water_unit_weight = kLightestUnitWeight;
  for (int k = 0; k < 2; ++k) c.surface_surcharge[k] = c.seabed_surcharge[k] = 0;
  for (auto& t : c.top_surcharges) t.load[0] = t.load[1] = 0;
  c.surcharge_range_count = 0;
  for (model::SoilLayer& l : c.soil_layers[SIDE_ACTIVE])
    if (l.unit_weight_air != 0) {
      l.soil_type = 0;
      l.cohesion = l.cohesion_gradient = 0;
      l.phi = CONDITION_RANGES[COND_FRICTION_ANGLE].hi;
      l.unit_weight_air = l.unit_weight_submerged = kLightestUnitWeight;
      if (l.liquefied != 0) l.slurry_unit_weight = kLightestUnitWeight;
    }
}

// The lattice sample on the block sample's sand bearing layer, with the block sample's sand
// above the clay on the sea side from the seabed to -12.5.
inline void lattice_on_sand_sea_sand_over_clay(model::ProjectModel& m) {
  auto block = std::make_unique<model::ProjectModel>();
  model::reset_project_to_defaults(*block);
  model::testing::Recorder rec;
  ASSERT_TRUE(model::load_project_files(
      (fs::path(QVT_SOURCE_DIR) / "data" / "samples" / "sample_block_rectangle_sand").string(),
      *block, rec));
  model::ProjectConditions& c = m.conditions;
  c.bearing_layer = block->conditions.bearing_layer;
  ASSERT_EQ(c.bearing_layer.soil_type, 0);
  const model::SoilLayer sand = block->conditions.soil_layers[qvt::SIDE_PASSIVE][0];
  ASSERT_EQ(sand.soil_type, 0);
  model::PressurePointList& points = c.pressure_points[qvt::SIDE_PASSIVE];
  auto& layers = c.soil_layers[qvt::SIDE_PASSIVE];
  ASSERT_GE(points.count, 2);
  ASSERT_LT(points.count, MAX_PRESSURE_POINTS);
  ASSERT_EQ(layers[0].soil_type, 1);
  ASSERT_LT(points.y[1], -12.5);
  ASSERT_GT(points.y[0], -12.5);
  for (int i = points.count; i > 0; --i) {
    const auto k = static_cast<std::size_t>(i);
    points.x[k] = points.x[k - 1];
    points.y[k] = points.y[k - 1];
    if (k < layers.size()) layers[k] = layers[k - 1];
  }
  ++points.count;
  points.y[1] = -12.5;
  layers[1].top_level = -12.5;
  const double top = layers[0].top_level;
  layers[0] = sand;
  layers[0].top_level = top;
  layers[0].bottom_level = -12.5;
}

// Each improvement pattern's sample, named by its pattern.
struct PatternSample {
  const char* pattern;
  const char* sample;
};
inline const std::vector<PatternSample>& pattern_samples() {
  static const std::vector<PatternSample> v = {{"block", "sample_block_rectangle_sand"},
                                               {"wall", "sample_wall_caisson_clay"},
                                               {"lattice", "sample_lattice_block_clay"},
                                               {"circle", "sample_circle_counterfort_sand"}};
  return v;
}

inline std::vector<std::pair<const char*, const char*>> at_the_ends_samples() {
  return {{"ends_block_sand", "sample_block_rectangle_sand"},
          {"ends_circle_sand", "sample_circle_counterfort_sand"},
          {"ends_wall_clay", "sample_wall_caisson_clay"},
          {"ends_lattice_clay", "sample_lattice_block_clay"}};
}

inline const std::vector<Variant>& variants() {
  static const std::vector<Variant> v = {
      // The four patterns; sand (block, counterfort) and clay (wall, lattice) bearing layers.
      {"block", "sample_block_rectangle_sand", {}, {}},
      {"counterfort", "sample_circle_counterfort_sand", {}, {}},
      {"lattice", "sample_lattice_block_clay", {}, {}},
      {"caisson", "sample_wall_caisson_clay", {}, {}},
      // Every other block type.
      {"polygon_quad", "sample_block_rectangle_sand", polygon_and_quad, {}},
      {"footing_caisson", "sample_wall_caisson_clay", footing_caisson, {}},
      {"plain_caisson", "sample_wall_caisson_clay", plain_caisson, {}},
      {"tapered_counterfort", "sample_circle_counterfort_sand", tapered_counterfort, {}},
      {"leaning_counterfort", "sample_circle_counterfort_sand", leaning_counterfort, {}},
      {"library", "sample_wall_caisson_clay", library_block, {}},
      // The normal case alone, without the wall-top surcharge.
      {"no_seismic", "sample_lattice_block_clay",
       [](model::ProjectModel& m) {
         m.conditions.seismic_check = 0;
         m.conditions.top_surcharges[0] = {};  // the ground's surcharge alone
       },
       {}},
      // The surcharge methods on the wall sample's arbitrary ground surface, each with another
      // apparent seismic coefficient method and another rule for a negative root.
      {"surcharge_0", "sample_wall_caisson_clay",
       [](model::ProjectModel& m) { m.conditions.apparent_coef_method = 1; },
       [](model::CustomOptions& o) {
         o.surcharge_method = 0;
         o.negative_root_rule = 1;
       }},
      {"surcharge_1", "sample_wall_caisson_clay",
       [](model::ProjectModel& m) { m.conditions.apparent_coef_method = 2; },
       [](model::CustomOptions& o) {
         o.surcharge_method = 1;
         o.negative_root_rule = 2;
       }},
      {"surcharge_2", "sample_wall_caisson_clay",
       [](model::ProjectModel& m) {
         m.conditions.apparent_coef_method = 3;
         yard_surcharge(m);
       },
       [](model::CustomOptions& o) {
         o.surcharge_method = 2;
         o.negative_root_rule = 3;
       }},
      // The clay below the seabed in its shallow band by the second method, the clay pressure
      // by its second formula, the seismic coefficient from its factors (0.10 x 1.0 x 1.0, the
      // sample's kh), and the options of the residual and front water, the backfill's vertical
      // component and the rounding of the coefficients turned.
      {"shallow_clay_2", "sample_wall_caisson_clay",
       [](model::ProjectModel& m) {
         model::ProjectConditions& c = m.conditions;
         c.shallow_clay_method = 2;
         c.clay_pressure_formula[0] = c.clay_pressure_formula[1] = 1;
         c.apparent_coef_method = 2;
         c.seismic_coef_mode = 1;
         for (int k = 0; k < 2; ++k) {
           c.regional_coef[k] = 0.10;
           c.ground_type_factor[k] = 1.0;
           c.importance_factor[k] = 1.0;
         }
       },
       [](model::CustomOptions& o) {
         o.residual_water_rule = 1;
         o.front_water_rule = 1;
         o.seismic_rounding = 1;
       }},
      // The first and third shallow clay methods, a load on the seabed in front of the wall,
      // the R.W.L. rule of the coefficient, and the backfill's vertical component left out.
      {"shallow_clay_1", "sample_lattice_block_clay",
       [](model::ProjectModel& m) {
         m.conditions.shallow_clay_method = 1;
         m.conditions.rwl_coef_rule = 1;
         m.conditions.seabed_surcharge[0] = 5.0;
         m.conditions.seabed_surcharge[1] = 2.5;
       },
       [](model::CustomOptions& o) { o.backfill_vertical_ignored = 1; }},
      {"shallow_clay_3", "sample_lattice_block_clay",
       [](model::ProjectModel& m) { m.conditions.shallow_clay_method = 3; }, {}},
      // On the wall sample's arbitrary ground surface the surcharge is given in ranges: one over
      // the storage yard behind the body (x 18 to 40), without the wall-top surcharge.
      // The inertia forces' design coefficient typed apart from the earth pressures' (0.15
      // against 0.10): the weights and the pull-out pages use the one, the earth pressure
      // pages the other, and the report names each for itself.
      {"inertia_kh", "sample_wall_caisson_clay",
       [](model::ProjectModel& m) { m.conditions.seismic_coef_inertia = 0.15; }, {}},
      {"surcharge_ranges", "sample_wall_caisson_clay",
       [](model::ProjectModel& m) {
         yard_surcharge(m);
         m.conditions.top_surcharges[0] = {};
       },
       {}},
      // The clay's shallow band by the second method with the backfill's vertical component
      // left out.
      {"shallow_clay_2_vertical", "sample_wall_caisson_clay",
       [](model::ProjectModel& m) { m.conditions.shallow_clay_method = 2; },
       [](model::CustomOptions& o) { o.backfill_vertical_ignored = 1; }},
      // The depth formula where Σγh is 0: the circle sample's R.W.L. raised to its ground's top
      // +3.0 (the active side's first top in the water) and its sandy seabed; both take the
      // general formula there, which their tables star and work.
      {"depth_formula_rwl_top", "sample_circle_counterfort_sand",
       [](model::ProjectModel& m) {
         m.conditions.apparent_coef_method = 2;
         m.conditions.water_levels[2] = 3.0;
       },
       {}},
  };
  return v;
}

// The coverage sections and these, which reach the branches the samples do not: a shear plane
// beyond the reaction's width, short walls deeper than the body less the long walls, a clay
// bearing layer beyond the practical formula's range, a lattice base in partial contact, an
// inertia coefficient of three decimals, and a normal case whose resultant lies landward of the
// heel.
inline const std::vector<Variant>& all_sections() {
  static const std::vector<Variant> sections = [] {
    std::vector<Variant> v = variants();
    // The wall sample's seismic case pushed seaward (inertia 0.25) with its check point 6 m
    // landward: the shear plane lies beyond the width the ground reacts on.
    v.push_back({"shear_beyond_reaction", "sample_wall_caisson_clay",
                 [](model::ProjectModel& m) {
                   m.conditions.seismic_coef_inertia = 0.35;
                   for (auto& r : m.conditions.body_reactions) r.check_x += 12.0;
                 },
                 {}});
    // The wall sample's short walls 3.4 m deep over long walls reaching 2.0 m below them, in a
    // body 5.0 m high: ds + dl (5.4) is not the height the plane's length is worked from.
    v.push_back({"short_walls_deeper", "sample_wall_caisson_clay",
                 [](model::ProjectModel& m) { m.conditions.body_dims.ds = 3.4; }, {}});
    // The lattice sample's bearing layer with its cohesion given at the base: c0 10 kN/m2 growing
    // 4 kN/m2 a metre, k・B'/cb = 4 × 18 / 10 = 7.2 > 4, beyond the practical formula.
    v.push_back({"clay_beyond_range", "sample_lattice_block_clay",
                 [](model::ProjectModel& m) {
                   m.conditions.bearing_layer.cohesion = 10.0;
                   m.conditions.cohesion_reference_level = -15.0;
                 },
                 {}});
    // The lattice with short walls 1.5 m long (a cell of 4.5 m: A and I of repeating decimals), and
    // its seismic case pushed into partial contact (inertia 0.25).
    v.push_back({"lattice_cell", "sample_lattice_block_clay",
                 [](model::ProjectModel& m) {
                   m.conditions.body_dims.ls = 1.4;
                   m.conditions.seismic_coef_inertia = 0.4;
                 },
                 {}});
    // The inertia coefficient from its factors, 0.15 × 1.2 × 0.8 = 0.144, on the wall sample (the
    // pull-out's inertia).
    v.push_back({"kh_three_decimals", "sample_wall_caisson_clay",
                 [](model::ProjectModel& m) {
                   model::ProjectConditions& c = m.conditions;
                   c.seismic_coef_mode = 1;
                   c.regional_coef[0] = 0.10, c.ground_type_factor[0] = 1.0;
                   c.importance_factor[0] = 1.0;
                   c.regional_coef[1] = 0.15, c.ground_type_factor[1] = 1.2;
                   c.importance_factor[1] = 0.8;
                   c.seismic_coef_inertia = 0.144;
                 },
                 {}});
    // The lattice sample's body 13 m wide (はい to the body question): the normal case's
    // resultant lies so far landward of the cell's centroid that the linear reaction pulls at
    // the toe; the page works it up to the pull and says why no reaction is given.
    v.push_back({"lattice_toe_pull", "sample_lattice_block_clay",
                 [](model::ProjectModel& m) { body_of_width(m, 13.0); }, {}});
    // The block sample's normal case with a vertical load of 20000 kN/m 30 m behind the toe: the
    // resultant lies landward of the heel, and no reaction can be given.
    v.push_back({"resultant_beyond_heel", "sample_block_rectangle_sand",
                 [](model::ProjectModel& m) {
                   const int k = m.conditions.external_force_counts[0]++;
                   model::ExternalForce& f = m.conditions.external_forces[0][k];
                   f.name = "荷重";
                   f.vertical = 20000.0;
                   f.x = 30.0;
                   f.y = -10.0;
                 },
                 {}});
    // The block sample's resultant moved onto the kern's edge in the normal case: V 2903.704,
    // Mr - Mo = 28948.028 - 3695.457 = 25252.571 about the toe (x 0); a load of 2000 kN at
    // x 0.449 gives x = (25252.571 + 898.000) / 4903.704 = 5.33282 -> 5.333, e = 8 - 5.333 =
    // 2.667 = rnd(16 / 6): the trapezoid whose heel works to 306.4815 x (1 - 1.000125) =
    // -0.038, which the page takes as 0 and says so.
    v.push_back({"kern_edge", "sample_block_rectangle_sand",
                 [](model::ProjectModel& m) {
                   const int k = m.conditions.external_force_counts[0]++;
                   model::ExternalForce& f = m.conditions.external_forces[0][k];
                   f.name = "荷重";
                   f.vertical = 2000.0;
                   f.x = 0.449;
                   f.y = -10.0;
                 },
                 {}});
    // The block sample's sea side in the 14 layers a side may hold, 0.35 m each from the seabed
    // -10 and the last down to the body's bottom -15 (0.45 m), their submerged unit weights 9.0
    // to 10.3: the toe pressure page's Σγ・h and the bearing page's q' fold over three lines
    // (Σ = 0.35 x (9.0 + ... + 10.2) + 0.45 x 10.3 = 0.35 x 124.8 + 4.635 = 48.315).
    v.push_back({"sea_layers_14", "sample_block_rectangle_sand",
                 [](model::ProjectModel& m) {
                   model::ProjectConditions& c = m.conditions;
                   const model::SoilLayer seabed = c.soil_layers[qvt::SIDE_PASSIVE][0];
                   model::PressurePointList& points = c.pressure_points[qvt::SIDE_PASSIVE];
                   constexpr int kLayers = 14;
                   points.count = static_cast<model::i16>(kLayers + 1);
                   for (int i = 0; i <= kLayers; ++i) {
                     const double level = i < kLayers ? -10.0 - 0.35 * i : -15.0;
                     points.x[static_cast<std::size_t>(i)] = points.x[0];
                     points.y[static_cast<std::size_t>(i)] = std::round(level * 1000) / 1000;
                   }
                   for (int i = 0; i < kLayers; ++i) {
                     model::SoilLayer& l = c.soil_layers[qvt::SIDE_PASSIVE][static_cast<std::size_t>(i)];
                     l = seabed;
                     l.top_level = points.y[static_cast<std::size_t>(i)];
                     l.bottom_level = points.y[static_cast<std::size_t>(i + 1)];
                     l.unit_weight_submerged = std::round((9.0 + 0.1 * i) * 10) / 10;
                   }
                 },
                 {}});
    // The counterfort sample's check point 1 m landward, so the internal stress page's vertical
    // line stands at x = 3.0, with eight caps on the wall's top (3.0) across it: Po = 63.000
    // (caps_across) folds, four terms (13 columns each) a line and the total on a third.
    v.push_back({"caps_on_the_line", "sample_circle_counterfort_sand",
                 [](model::ProjectModel& m) {
                   for (auto& r : m.conditions.body_reactions) r.check_x += 1.0;
                   caps_across(m, 3.0, 3.0);
                 },
                 {}});
    // The wall sample's shear plane at BL = 3.0 m from the body's front (x 0) with eight caps on
    // the caisson's top (1.0) across it: the short-wall page's P = 63.000 folds, four terms a
    // line, the total ending the second line at the page's 100th column (17 blanks, "＋ " and
    // four terms of 13 with " ＋ " between, 84, and " ＝ 63.000 kN/m2", 16).
    v.push_back({"caps_on_the_plane", "sample_wall_caisson_clay",
                 [](model::ProjectModel& m) { caps_across(m, 3.0, 1.0); }, {}});
    // The wall sample's body lowered from -15 to -18 (Dl 5 - 3 = 2 -> 8 - 3 = 5), its action
    // points left at -15 on both sides: the engines take each side's last layer on down to the
    // body's bottom, and the soil tables say so under them.
    v.push_back({"bottom_below_the_points", "sample_wall_caisson_clay",
                 [](model::ProjectModel& m) { move_body_bottom(m, -18.0, 8.0); }, {}});
    // The wall sample's body raised from -15 to -14 (Dl 2 -> 1), its action points left at -15
    // on both sides: the engines take the pressure down to the body's bottom only, and the soil
    // tables say what was cut under them.
    v.push_back({"bottom_above_the_points", "sample_wall_caisson_clay",
                 [](model::ProjectModel& m) { move_body_bottom(m, -14.0, 4.0); }, {}});
    // The wall sample's short walls as deep as its body (Ds 5, Dl 0): no unimproved soil under
    // them to pull out, and the summary's pull-out row says so.
    v.push_back({"short_walls_to_the_bottom", "sample_wall_caisson_clay",
                 [](model::ProjectModel& m) {
                   model::ImprovedBodyDims& d = m.conditions.body_dims;
                   d.ds = d.ds + d.dl;
                   d.dl = 0.0;
                 },
                 {}});
    // The sections at the ends of the accepted ranges and the largest values the engines work
    // from them, each value taken from the range table, not typed here: a range end that grows
    // takes these sections with it.
    //
    // The wall sample's body carried down from -15 to -40 with short walls 2 m long, an ordinary
    // deep wall-pattern body: at the default pitch (0.5 m) the pull-out's running sums pass
    // four digits of kN.
    v.push_back({"pullout_deep_body", "sample_wall_caisson_clay",
                 [](model::ProjectModel& m) {
                   reframe_body(m, m.conditions.body_dims.width, -40.0);
                   m.conditions.body_dims.ls = 2.0;
                 },
                 {}});
    // The deep wall body with its land clay weaker (c0 10 less) above the short walls' bottom
    // -13, and 10 less again from -13.5 (the first position's bottom) and from -20: the pull-out
    // prism's top face and the faces at -13.5 and -20, each on the boundary of two layers, take
    // the weaker layer's cohesion, and their pages say so.
    v.push_back({"pullout_weaker_faces", "sample_wall_caisson_clay",
                 [](model::ProjectModel& m) {
                   reframe_body(m, m.conditions.body_dims.width, -40.0);
                   m.conditions.body_dims.ls = 2.0;
                   auto& land = m.conditions.soil_layers[SIDE_ACTIVE];
                   EXPECT_EQ(edits::split_layer(m, SIDE_ACTIVE, -13.0), "");
                   for (model::SoilLayer& l : land)
                     if (l.soil_type != 0 && std::abs(l.bottom_level + 13.0) < 0.0005) l.cohesion -= 10;
                   for (const double level : {-13.5, -20.0}) {
                     model::SoilLayer weaker{};
                     for (const model::SoilLayer& l : land)
                       if (l.top_level > level && l.bottom_level < level) weaker = l;
                     weaker.cohesion -= 10;
                     EXPECT_EQ(edits::split_layer(m, SIDE_ACTIVE, level, &weaker), "");
                   }
                 },
                 {}});
    // Every allowable stress at the top of its range, in both cases: on the wall sample (toe
    // pressure, shear of the body and of the short walls) and the counterfort sample (the
    // internal stress of tangent circles).
    auto allowable_at_top = [](model::ProjectModel& m) {
      for (auto& stress : m.conditions.allowable_stresses)
        for (double& s : stress) s = CONDITION_RANGES[COND_ALLOWABLE_STRESS].hi;
    };
    v.push_back({"allowable_top_wall", "sample_wall_caisson_clay", allowable_at_top, {}});
    v.push_back({"allowable_top_circles", "sample_circle_counterfort_sand", allowable_at_top, {}});
    // The widest body the section takes, on the wall sample (its pull-out prism as wide).
    v.push_back({"widest_body", "sample_wall_caisson_clay",
                 [](model::ProjectModel& m) {
                   reframe_body(m, SECTION_EXTENT_LIMIT, m.conditions.body_dims.dh1);
                 },
                 {}});
    // The widest body but a kilometre on the sand sample's block body, its backfill light (1
    // kN/m3) and at the top of the friction angle's range, so little earth pressure turns it:
    // the overturning factor Mr/Mo
    // passes 100,000,000, more digits than twice its field holds, and the allowable bearing
    // capacity millions of kN/m2, above the typed stresses' 100,000. Each keeps a form legible
    // in its field (fewer decimals first), so the report is made whole.
    v.push_back({"widest_block_body_sand", "sample_block_rectangle_sand",
                 [](model::ProjectModel& m) {
                   reframe_body(m, SECTION_EXTENT_LIMIT - 1000.0, m.conditions.body_dims.dh1);
                   for (model::SoilLayer& l : m.conditions.soil_layers[SIDE_ACTIVE])
                     if (l.unit_weight_air != 0 && l.soil_type == 0) {
                       l.phi = CONDITION_RANGES[COND_FRICTION_ANGLE].hi;
                       l.unit_weight_air = l.unit_weight_submerged = 1.0;
                     }
                 },
                 {}});
    // Each pattern's sample at the ends of the ranges together: its body widened to 99,000 m,
    // no seismic coefficient, no surcharge, and the land side's soils and the water as light as
    // the boxes take (0.001 kN/m3) at the steepest friction angle, so that the horizontal forces
    // toward the sea come to some hundredths of a kN/m against resistances of millions: the
    // factors, the reactions and the stresses that divide by them grow past their fields, and
    // each keeps a form legible in its place.
    for (const auto& [name, sample] : at_the_ends_samples())
      v.push_back({name, sample, at_the_ends, {}});
    // The largest loads on the block sample's 16 m body: every surcharge of the ground, the
    // seabed and the wall's top, and the body reactions of both cases, at the top of their
    // ranges.
    v.push_back({"largest_loads", "sample_block_rectangle_sand",
                 [](model::ProjectModel& m) {
                   model::ProjectConditions& c = m.conditions;
                   const double q = CONDITION_RANGES[COND_SURCHARGE].hi;
                   for (int k = 0; k < 2; ++k) {
                     c.surface_surcharge[k] = c.seabed_surcharge[k] = q;
                     for (auto& t : c.top_surcharges)
                       if (t.x_max > t.x_min) t.load[k] = q;
                     c.body_reactions[k].reaction = CONDITION_RANGES[COND_BODY_REACTION].hi;
                   }
                 },
                 {}});
    // A report of over a thousand pages laid out whole: the wall sample's body carried down to
    // -15.6, its pull-out prism from the short walls' bottom -13 over 2.6 m at the smallest
    // pitch the options take (0.001 m), 2600 steps on some 1,020 pages, numbered in four
    // digits; the normal case alone keeps the report to one case's pages. (More steps add pages
    // and prove nothing more; a step count of five digits is held by the engine's own test,
    // BoundarySections.APullOutOfMoreThan9999StepsListsEveryStep.)
    v.push_back({"pullout_smallest_pitch", "sample_wall_caisson_clay",
                 [](model::ProjectModel& m) {
                   reframe_body(m, m.conditions.body_dims.width, -15.6);
                   m.conditions.seismic_check = 0;
                 },
                 [](model::CustomOptions& o) {
                   o.pullout_pitch = OPTION_RANGES[OPTION_PULLOUT_PITCH].lo;
                 },
                 true});
    // The clay sample's bearing layer at the tops of its cohesion's, gradient's and unit
    // weight's ranges and its clay layers' cohesion growing at the top of the gradient's range.
    v.push_back({"strongest_clay", "sample_lattice_block_clay",
                 [](model::ProjectModel& m) {
                   auto& b = m.conditions.bearing_layer;
                   b.cohesion = CONDITION_RANGES[COND_COHESION].hi;
                   b.cohesion_gradient = CONDITION_RANGES[COND_BEARING_COHESION_GRADIENT].hi;
                   b.unit_weight = CONDITION_RANGES[COND_BEARING_UNIT_WEIGHT].hi;
                   for (auto& side : m.conditions.soil_layers)
                     for (auto& l : side)
                       if (l.unit_weight_air != 0 && l.soil_type == 1)
                         l.cohesion_gradient = CONDITION_RANGES[COND_SOIL_COHESION_GRADIENT].hi;
                 },
                 {}});
    // The lattice sample's body 17.999 m wide (はい to the body question): B/2 = 8.9995 m, so
    // the eccentricity from the cell's centroid eL = B/2 + e - D has four decimals, and the
    // reactions' workings must print it with them to give q1 and q2.
    v.push_back({"lattice_odd_width", "sample_lattice_block_clay",
                 [](model::ProjectModel& m) { body_of_width(m, 17.999); }, {}});
    // The lattice sample's floating clay with its cohesion 20 kN/m2 given at -25.0, 10 m below
    // the base at -15.0, growing 4 kN/m2 a metre: cb = 20 + 4 × (-25 - (-15)) = -20 kN/m2 at the
    // base, a tension no clay has. Neither the sliding (R = cb・B) nor the bearing takes it.
    v.push_back({"cohesion_below_base", "sample_lattice_block_clay",
                 [](model::ProjectModel& m) {
                   m.conditions.bearing_layer.cohesion = 20.0;
                   m.conditions.cohesion_reference_level = -25.0;
                 },
                 {}});
    // The block sample's normal case with a landward force of 400 kN/m at -5.0, 10 m above the
    // base: Mo = 3695.457 - 400 × 10 = -304.543 ≦ 0, no overturning factor; the horizontal
    // forces toward the sea still exceed it, so the sliding factor is obtained.
    v.push_back({"landward_force", "sample_block_rectangle_sand",
                 [](model::ProjectModel& m) {
                   const int k = m.conditions.external_force_counts[0]++;
                   model::ExternalForce& f = m.conditions.external_forces[0][k];
                   f.name = "係船柱の引張り";
                   f.horizontal = -400.0;
                   f.x = 8.0;
                   f.y = -5.0;
                 },
                 {}});
    // The same force of 2000 kN/m at -13.0: it outweighs the horizontal forces toward the sea
    // too, and neither the overturning nor the sliding factor is obtained.
    v.push_back({"landward_force_large", "sample_block_rectangle_sand",
                 [](model::ProjectModel& m) {
                   const int k = m.conditions.external_force_counts[0]++;
                   model::ExternalForce& f = m.conditions.external_forces[0][k];
                   f.name = "係船柱の引張り";
                   f.horizontal = -2000.0;
                   f.x = 8.0;
                   f.y = -13.0;
                 },
                 {}});
    // The lattice sample on the block sample's sand bearing layer, its sea side's top layer
    // split at -12.5 with the block sample's sand above the clay: a lattice bearing capacity
    // takes no shape factor β (the conditions page says so beside it), and the passive side's
    // coefficient table heads the formulas of both its soils, with the vertical component of
    // the backfill's pressure and without it.
    v.push_back({"lattice_on_sand_sea_sand_over_clay", "sample_lattice_block_clay",
                 lattice_on_sand_sea_sand_over_clay, {}});
    v.push_back({"lattice_on_sand_vertical_ignored", "sample_lattice_block_clay",
                 lattice_on_sand_sea_sand_over_clay,
                 [](model::CustomOptions& o) { o.backfill_vertical_ignored = 1; }});
    return v;
  }();
  return sections;
}

// ---------------------------------------------------------------------------------------------
// Running them (the chain itself: chain_runs.h)

// Writes a section's engine input (the sample, its change and its options) into dir.
inline void write_section_input(const fs::path& dir, const Variant& v) {
  fs::create_directories(dir);
  qvt::engine::testing::write_project_input(
      dir, fs::path(QVT_SOURCE_DIR) / "data" / "samples" / v.sample, v.change);
  if (!v.options) return;
  model::CustomOptions o;
  ASSERT_TRUE(model::read_custom_options(dir / model::kOptionsFileName, o)) << v.name;
  v.options(o);
  ASSERT_TRUE(model::write_custom_options(dir / model::kOptionsFileName, o)) << v.name;
}

// A section's work folder of a test's own under the build folder's runs (`test`/`name`),
// emptied of an earlier run, with the sample changed by `change` written as the engines' input.
inline fs::path fresh_section_input(const char* test, const std::string& name, const char* sample,
                                    const std::function<void(model::ProjectModel&)>& change) {
  const fs::path dir = fs::path(QVT_REPORT_RUNS_DIR) / test / name;
  std::error_code ec;
  fs::remove_all(dir, ec);
  write_section_input(dir, {name.c_str(), sample, change, {}});
  return dir;
}

// A shipped template as the viewer reads it (nullopt, and a failure, when it does not parse).
inline const std::optional<qvt::viewer::Template>& shipped_template(const std::string& file) {
  static std::map<std::string, std::optional<qvt::viewer::Template>> cache;
  auto it = cache.find(file);
  if (it != cache.end()) return it->second;
  std::optional<qvt::viewer::Template> t;
  const auto bytes = qvt::read_file_bytes(shipped_folder() / file);
  int line = 0;
  std::string error;
  if (bytes) t = qvt::viewer::parse_template(file, *bytes, &line, &error);
  if (!t)
    ADD_FAILURE() << "shipped template " << file << " does not parse: line " << line << " "
                  << error;
  return cache.emplace(file, std::move(t)).first->second;
}

// Where each section's run is kept in the build folder: its work folder, with what it wrote into
// the shipped templates, which the test over all sections reads after every section's own test.
inline fs::path runs_folder() { return fs::path(QVT_REPORT_RUNS_DIR); }

// What sections wrote into shipped templates: template file -> field numbers.
using Written = std::map<std::string, std::set<int>>;

inline const char* kWrittenFile = "written_fields.txt";

// One line a template: its name and the numbers of the fields written into it.
inline bool save_written(const fs::path& dir, const Written& written) {
  std::string text;
  for (const auto& [file, fields] : written) {
    text += file;
    for (int n : fields) text += " " + std::to_string(n);
    text += "\n";
  }
  return qvt::write_file_bytes(dir / kWrittenFile, text);
}

// Adds a section's saved list to `into`; false when the section left none.
inline bool load_written(const fs::path& dir, Written& into) {
  const auto bytes = qvt::read_file_bytes(dir / kWrittenFile);
  if (!bytes) return false;
  for (const std::string& line : qvt::split_lines(*bytes)) {
    std::istringstream in(line);
    std::string file;
    if (!(in >> file)) continue;
    std::set<int>& fields = into[file];
    for (int n; in >> n;) fields.insert(n);
  }
  return true;
}

}  // namespace qvt::report_testing
