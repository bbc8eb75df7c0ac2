#include "common/section_levels.h"

#include <algorithm>
#include <cmath>

namespace qvt {

bool surcharge_range_in_use(double x_min, double x_max) {
  // Truncation as an integer; values too large for one count as in use.
  auto nonzero = [](double v) { return !(std::fabs(v * 100.0) < 1.0); };
  return nonzero(x_min) || nonzero(x_max);
}

int fill_layer_count(const SectionLevelsInput& in) {
  int count = 0;
  for (int k = 0; k < MAX_EMBANKMENT_LAYERS; ++k)
    if (in.fill_air[k] != 0.0 && in.fill_submerged[k] != 0.0) ++count;
  return count;
}

std::vector<LevelFinding> section_level_findings(const SectionLevelsInput& in) {
  std::vector<LevelFinding> out;
  const bool arbitrary = in.surface_shape == 1;
  if (arbitrary) {
    // Each range in use against every earlier one, in use or not: the ranges in use must be
    // entered in increasing x without overlap, range 0 first. One finding a range.
    for (int k = 1; k < MAX_SURCHARGE_RANGES; ++k) {
      if (!surcharge_range_in_use(in.range_x_min[k], in.range_x_max[k])) continue;
      for (int j = 0; j < k; ++j)
        if (in.range_x_min[k] < in.range_x_max[j]) {
          out.push_back({LevelRule::surcharge_ranges_overlap, k, j, in.range_x_min[k],
                         in.range_x_max[j]});
          break;
        }
    }
  }
  for (int side : {SIDE_ACTIVE, SIDE_PASSIVE}) {
    const int n = std::clamp(in.soil_layer_counts[side], 0, SOIL_LAYER_RECORDS);
    const auto& top = in.soil_tops[side];
    for (int i = 0; i + 1 < n; ++i)
      if (top[i] <= top[i + 1])
        out.push_back({side == SIDE_ACTIVE ? LevelRule::land_tops_not_falling
                                           : LevelRule::sea_tops_not_falling,
                       i + 1, i, top[i + 1], top[i]});
  }
  const double ground_top = in.soil_tops[SIDE_ACTIVE][0];
  if (arbitrary) {
    const int points = std::clamp(in.surface_point_count, 0, MAX_SURFACE_POINTS);
    bool uneven = false;
    int highest = 0;
    for (int p = 0; p < points; ++p) {
      if (std::fabs(in.surface_y[p] - in.surface_y[0]) >= 0.0001) uneven = true;
      if (in.surface_y[p] > in.surface_y[highest]) highest = p;
    }
    const int fills = fill_layer_count(in);
    if (uneven) {
      if (fills == 0) out.push_back({LevelRule::no_fill_under_uneven_surface});
      for (int k = 0; k < fills; ++k)
        if (in.fill_tops[k] <= ground_top)
          out.push_back({LevelRule::fill_not_above_ground_top, k, 0, in.fill_tops[k], ground_top});
      for (int k = 0; k + 1 < fills; ++k)
        if (in.fill_tops[k] <= in.fill_tops[k + 1])
          out.push_back({LevelRule::fill_tops_not_falling, k + 1, k, in.fill_tops[k + 1],
                         in.fill_tops[k]});
      if (fills > 0 && in.fill_tops[0] < in.surface_y[highest])
        out.push_back({LevelRule::fill_below_surface, 0, highest, in.fill_tops[0],
                       in.surface_y[highest]});
    } else if (fills > 0) {
      out.push_back({LevelRule::fill_on_level_surface, fills});
    }
  }
  // Without a land input layer there is no ground top to hold the water to.
  if (in.soil_layer_counts[SIDE_ACTIVE] >= 1 && in.rwl > ground_top)
    out.push_back({LevelRule::residual_water_above_ground_top, 0, 0, in.rwl, ground_top});
  return out;
}

}  // namespace qvt
