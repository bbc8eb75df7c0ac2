#include "common/section_levels.h"

#include "common/improvement_pattern.h"
#include "common/unit_rounding.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace qvt {

namespace {

double round3(double v) { return round_to_unit(v, 0.001, 0); }

int input_layers(const SectionLevelsInput& in, int side) {
  return std::clamp(in.soil_layer_counts[side], 0, SOIL_LAYER_RECORDS);
}

}  // namespace

void ImprovedBodyBottom::add_rectangle(double ref_x, double ref_y, double first_vertex_x) {
  offered = true;
  const double x = round3(ref_x + first_vertex_x);
  const double y = round3(ref_y);
  if (x >= rear_x && y < rear_y) {
    rear_x = x;
    rear_y = y;
  }
  const double fx = round3(ref_x);
  if (fx <= front_x && y < front_y) {
    front_x = fx;
    front_y = y;
  }
}

void ImprovedBodyBottom::add_polygon(double ref_x, double ref_y, int count, const double* vx,
                                     const double* vy) {
  const int n = std::clamp(count, 0, POLYGON_VERTICES);
  for (int k = 0; k < n; ++k) {
    const double x = round3(ref_x + vx[k]);
    const double y = round3(ref_y + vy[k]);
    offered = true;
    if (x >= rear_x) {
      if (x > rear_x) rear_y = std::numeric_limits<double>::infinity();
      if (y < rear_y) {
        rear_x = x;
        rear_y = y;
      }
    }
    if (x <= front_x && y < front_y) {
      front_x = x;
      front_y = y;
    }
  }
}

double active_seabed(const SectionLevelsInput& in) {
  return in.active_seabed_rule == 0 ? in.soil_tops[SIDE_PASSIVE][0] : in.active_seabed_level;
}

bool seabed_splits_land_layers(const SectionLevelsInput& in) {
  return !(in.shallow_clay_method == 1 && !(in.surface_shape == 1 && in.surcharge_method != 1));
}

bool low_water_splits_land_layers(const SectionLevelsInput& in) {
  return active_seabed(in) > in.lwl && in.improvement_pattern == PATTERN_WALL &&
         in.apparent_coef_method != 3;
}

std::vector<double> land_layer_tops(const SectionLevelsInput& in) {
  std::vector<double> tops;
  if (in.surface_shape != 0)
    for (int k = 0; k < fill_layer_count(in); ++k) tops.push_back(in.fill_tops[k]);
  const int n = input_layers(in, SIDE_ACTIVE);
  tops.insert(tops.end(), in.soil_tops[SIDE_ACTIVE].begin(), in.soil_tops[SIDE_ACTIVE].begin() + n);
  tops.push_back(in.rear_bottom);
  tops.front() = LAND_LAYERS_TOP;
  return tops;
}

std::vector<double> sea_layer_tops(const SectionLevelsInput& in) {
  const int n = input_layers(in, SIDE_PASSIVE);
  std::vector<double> tops(in.soil_tops[SIDE_PASSIVE].begin(),
                           in.soil_tops[SIDE_PASSIVE].begin() + n);
  tops.push_back(in.front_bottom);
  return tops;
}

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
    // The land side's layers end at their open top, whatever stands above it.
    for (int k = 0; k < fills; ++k)
      if (in.fill_tops[k] > LAND_LAYERS_TOP)
        out.push_back({LevelRule::fill_above_land_layers, k, 0, in.fill_tops[k], LAND_LAYERS_TOP});
    if (points > 0 && in.surface_y[highest] > LAND_LAYERS_TOP)
      out.push_back({LevelRule::surface_above_land_layers, highest, 0, in.surface_y[highest],
                     LAND_LAYERS_TOP});
  }
  // Without a land input layer there is no ground top to hold the water to.
  if (in.soil_layer_counts[SIDE_ACTIVE] >= 1 && in.rwl > ground_top)
    out.push_back({LevelRule::residual_water_above_ground_top, 0, 0, in.rwl, ground_top});

  auto out_of_order = [&](std::initializer_list<LevelRule> rules) {
    return std::any_of(out.begin(), out.end(), [&](const LevelFinding& f) {
      return std::find(rules.begin(), rules.end(), f.rule) != rules.end();
    });
  };
  if (!in.body_found) return out;
  // An embankment on a level surface is not held to the ground top either.
  if (!out_of_order({LevelRule::land_tops_not_falling, LevelRule::fill_not_above_ground_top,
                     LevelRule::fill_tops_not_falling, LevelRule::fill_on_level_surface})) {
    const std::vector<double> land = land_layer_tops(in);
    const int count = static_cast<int>(land.size());
    auto top = [&](int i) { return land[static_cast<std::size_t>(i)]; };
    auto check = [&](LevelRule rule, int index, double level) {
      if (!inside_land_layers(count, top, level))
        out.push_back({rule, index, 0, level, in.rear_bottom});
    };
    check(LevelRule::water_level_outside_land_layers, 0, in.rwl);
    check(LevelRule::ground_top_outside_land_layers, 0, ground_top);
    const double seabed = active_seabed(in);
    if (seabed_splits_land_layers(in))
      check(LevelRule::seabed_outside_land_layers, in.active_seabed_rule != 0 ? 1 : 0, seabed);
    if (low_water_splits_land_layers(in))
      check(LevelRule::water_level_outside_land_layers, 1, in.lwl);
  }
  if (!out_of_order({LevelRule::sea_tops_not_falling})) {
    const std::vector<double> sea = sea_layer_tops(in);
    const double seabed = in.soil_tops[SIDE_PASSIVE][0];
    if (!inside_sea_layers(static_cast<int>(sea.size()),
                           [&](int i) { return sea[static_cast<std::size_t>(i)]; }, seabed))
      out.push_back({LevelRule::seabed_outside_sea_layers, input_layers(in, SIDE_PASSIVE), 0,
                     seabed, in.front_bottom});
  }
  return out;
}

}  // namespace qvt
