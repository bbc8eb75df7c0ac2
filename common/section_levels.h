#pragma once
// The order of the section's levels and ranges that the earth pressure engine needs before it
// can stack the soil layers: the input layers' tops falling on each side, the embankment above
// the ground top with its tops falling and above the arbitrary surface, an embankment exactly
// when that surface is uneven, the surcharge ranges one after another, and the R.W.L. not
// above the ground top behind the wall. The engine stops on the first finding with its
// numbered message; the front end names every finding by its page and box before a run, so a
// run never stops there. One rule for both sides, over the values the conditions file holds.
#include "common/section_limits.h"

#include <array>
#include <vector>

namespace qvt {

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
  // The R.W.L. (value) above the ground top (other_value).
  residual_water_above_ground_top,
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

// Every finding, in the order the engine checks them: the surcharge ranges, the land tops, the
// sea tops, the embankment against the surface, the R.W.L. The surface and the ranges are
// checked only for an arbitrary surface; the embankment's tops only when it has records.
std::vector<LevelFinding> section_level_findings(const SectionLevelsInput& in);

}  // namespace qvt
