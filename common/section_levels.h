#pragma once
// The order of the section's levels and ranges that the earth pressure engine needs before it
// can stack the soil layers: the input layers' tops falling on each side, the embankment above
// the ground top with its tops falling and above the arbitrary surface, an embankment exactly
// when that surface is uneven, the surcharge ranges one after another, and the R.W.L. not
// above the ground top behind the wall. The engine stops on the first finding with its
// numbered message; the front end names every finding by its page and box before a run, so a
// run never stops there. One rule for both sides, over the values the conditions file holds.
//
// The same holds for the levels the engine puts into its stacked soil layers as boundaries
// (the R.W.L., the ground top, the seabed the active pressures are taken from and the L.W.L.
// on the land side, the seabed on the sea side): each must lie within the layers of its side,
// which the improved body's lowest points close below.
#include "common/section_limits.h"

#include <array>
#include <limits>
#include <vector>

namespace qvt {

// The level the land side's layers reach up to, whatever the ground or the embankment.
inline constexpr double LAND_LAYERS_TOP = 999.99;

// What the rule needs of the conditions, copied out of the front end's model or the engines'
// condition data.
struct SectionLevelsInput {
  int surface_shape = 0;                // 0 straight, 1 arbitrary points
  std::array<int, 2> soil_layer_counts{};  // [side] input layers (SIDE_PASSIVE, SIDE_ACTIVE)
  std::array<std::array<double, SOIL_LAYER_RECORDS>, 2> soil_tops{};  // [side][layer]
  std::array<double, MAX_EMBANKMENT_LAYERS> fill_tops{}, fill_air{}, fill_submerged{};
  int surface_point_count = 0;
  std::array<double, MAX_SURFACE_POINTS> surface_y{};
  std::array<double, MAX_SURCHARGE_RANGES> range_x_min{}, range_x_max{};
  double rwl = 0;
  // For the boundaries put into the stacked layers.
  double lwl = 0;
  int active_seabed_rule = 0;     // 0 the sea side's ground top, else active_seabed_level
  double active_seabed_level = 0;
  int shallow_clay_method = 0;    // as the engines read it
  bool seismic_case = true;       // the run computes the seismic case too (seismic_check not 0)
  int surcharge_method = 0;       // the calculation option
  int improvement_pattern = 0;
  int apparent_coef_method = 0;
  bool body_found = false;                   // any improved-soil block
  double rear_bottom = 0, front_bottom = 0;  // ImprovedBodyBottom's rear_y and front_y
  // For the clay layers' cohesion: each input layer's soil type (0 sand, any other a clay),
  // its cohesion at the reference level and its growth per metre of depth; the reference
  // level; whether the shallow clay is also compared at the seabed (method 3).
  std::array<std::array<int, SOIL_LAYER_RECORDS>, 2> soil_types{};
  std::array<std::array<double, SOIL_LAYER_RECORDS>, 2> soil_cohesion{}, soil_cohesion_gradient{};
  double cohesion_reference_level = 0;
  int clay_compare_shallow = 0;
};

// The improved body's lowest points, found over the improved-soil blocks in slot order with
// every coordinate rounded to the millimetre: the rear one closes the land side's layers, the
// front one the sea side's, and their distance across is the body's width.
// Until a point is offered the search stands at infinities, beyond every coordinate a section
// may hold, wherever it stands.
struct ImprovedBodyBottom {
  double rear_x = -std::numeric_limits<double>::infinity();
  double rear_y = std::numeric_limits<double>::infinity();
  double front_x = std::numeric_limits<double>::infinity();
  double front_y = std::numeric_limits<double>::infinity();
  // A rectangle offers (ref_x + its first vertex's x, ref_y) at the rear, taken when not
  // seaward of the point so far and lower, and (ref_x, ref_y) at the front.
  void add_rectangle(double ref_x, double ref_y, double first_vertex_x);
  // A polygon offers each of its first `count` vertices (relative to ref_x, ref_y). At the rear
  // a vertex further landward starts the search for the lowest point afresh.
  void add_polygon(double ref_x, double ref_y, int count, const double* x, const double* y);
  // Whether any point was offered (a polygon may offer none).
  bool found() const { return offered; }
  bool offered = false;
};

enum class LevelRule {
  // Range `index` in use starts (value) before range `other` < index ends (other_value).
  surcharge_ranges_overlap,
  // The top of input layer `index` (value) is not below the top of layer `other` = index - 1
  // (other_value), on the land side or on the sea side.
  land_tops_not_falling,
  sea_tops_not_falling,
  // An uneven arbitrary surface without any embankment record (both unit weights non-zero).
  no_fill_under_uneven_surface,
  // Embankment record `index` tops out (value) at or below the ground top (other_value).
  fill_not_above_ground_top,
  // Embankment record `index` (value) is not below record `other` = index - 1 (other_value).
  fill_tops_not_falling,
  // Embankment record 0 tops out (value) below the highest surface point `other`
  // (other_value), the first of the highest.
  fill_below_surface,
  // An arbitrary surface with all points at one level and `index` embankment records.
  fill_on_level_surface,
  // Embankment record `index` tops out (value) above the land side's layers' top
  // (other_value, LAND_LAYERS_TOP): the layers would cut it there.
  fill_above_land_layers,
  // Surface point `index`, the first of the highest, stands (value) above the land side's
  // layers' top (other_value): no failure wedge reaches up to it.
  surface_above_land_layers,
  // The R.W.L. (value) above the ground top (other_value).
  residual_water_above_ground_top,
  // A boundary level (value) outside the land side's layers, whose top is 999.99 and whose
  // bottom (other_value) the body's rear bottom; in the order the engine puts them in: the
  // R.W.L. (index 0) or the L.W.L. (index 1), the ground top, and the seabed of the active
  // pressures (index: its rule).
  water_level_outside_land_layers,
  ground_top_outside_land_layers,
  seabed_outside_land_layers,
  // The sea side's ground top (value) not above the body's front bottom (other_value) with
  // `index` sea layers: with none or one the sea side has no layer to hold its seabed.
  seabed_outside_sea_layers,
  // The cohesion of clay input layer `index` on side `other` (SIDE_PASSIVE, SIDE_ACTIVE) comes
  // out below zero at a level the earth pressures work it out at: the level where it is
  // lowest (value) and the cohesion there (other_value). One finding a layer.
  clay_cohesion_negative,
};

struct LevelFinding {
  LevelRule rule;
  int index = 0, other = 0;
  double value = 0, other_value = 0;
};

// A surcharge range takes part when x_min or x_max, times 100 and truncated, is not 0.
bool surcharge_range_in_use(double x_min, double x_max);

// The embankment records with both unit weights non-zero (the records from the first on).
int fill_layer_count(const SectionLevelsInput& in);

// The level the active pressures take as the seabed, and whether it and the L.W.L. become
// boundaries of the land side's layers (the R.W.L. and the ground top always do).
double active_seabed(const SectionLevelsInput& in);
bool seabed_splits_land_layers(const SectionLevelsInput& in);
bool low_water_splits_land_layers(const SectionLevelsInput& in);

// The tops of the side's records before any boundary goes in, the last the bottom of the
// lowest layer: on the land side the embankment records (on an arbitrary surface) above the
// input layers, the body's rear bottom below, the first record reaching up to 999.99; on the
// sea side the input layers and the body's front bottom.
std::vector<double> land_layer_tops(const SectionLevelsInput& in);
std::vector<double> sea_layer_tops(const SectionLevelsInput& in);

// The record of `count` whose layer holds `level` (top(i) >= level > top(i + 1)), the first
// such; count - 1 when none does. `top(i)` gives record i's top.
template <class Top>
int layer_holding(int count, Top top, double level) {
  int i = 0;
  while (i < count - 1 && !(top(i) >= level && level > top(i + 1))) ++i;
  return i;
}

// Whether a boundary can go in at `level`: a layer holds it, or on the land side it is the
// bottom itself. A boundary put in keeps the levels the layers hold, so the test holds for
// the records before any boundary goes in as for those after.
template <class Top>
bool inside_land_layers(int count, Top top, double level) {
  if (count <= 0) return false;
  const int i = layer_holding(count, top, level);
  return top(i) == level || i < count - 1;
}
template <class Top>
bool inside_sea_layers(int count, Top top, double level) {
  return count > 0 && layer_holding(count, top, level) < count - 1;
}

// The cohesion of a clay at `level`, unrounded: `cohesion` at the reference level, growing by
// `gradient` with the depth below it. The depth is worked from the two levels as they print
// (to the millimetre) and taken to six decimals, so that the binary noise of levels far from
// the datum never tips a cohesion of exactly zero below it.
double clay_cohesion_at(double reference_level, double cohesion, double gradient, double level);

// Every finding, in the order the engine checks them: the surcharge ranges, the land tops, the
// sea tops, the embankment against the surface, the R.W.L., then the boundary levels outside
// their side's layers. The surface and the ranges are checked only for an arbitrary surface;
// the embankment's tops only when it has records. The boundary levels of a side are checked
// only while the side's tops fall (and its embankment stands above the ground top): layers
// out of order hold no range to name; and only with an improved body to close the layers
// below (a section without one stops on the engines' own checks of the blocks).
// Last, for the sides whose layers are in order, every clay layer whose cohesion comes out
// below zero at a level the earth pressures take it at: the layer's top and bottom (the next
// layer's top, or the body's bottom), every boundary put into it (on the land side the
// boundaries above, where the layer reaches up to 999.99 without an embankment above it),
// and on the land side the seabed of the active pressures and 10 m below it where the shallow
// clay method takes them for a layer that reaches into the 10 m below that seabed.
std::vector<LevelFinding> section_level_findings(const SectionLevelsInput& in);

}  // namespace qvt
