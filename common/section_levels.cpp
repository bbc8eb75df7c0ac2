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

// A difference of two levels to six decimals, halves away from zero.
double six_decimals(double d) {
  if (d == 0.0 || !std::isfinite(d)) return d == 0.0 ? 0.0 : d;
  const double a = std::fabs(d) * 1e6;
  if (!std::isfinite(a)) return d;
  return (d < 0.0 ? -1.0 : 1.0) * (round_half_up_units(a) / 1e6);
}

double length_between(double upper, double lower) {
  return six_decimals(to_millimetre(upper) - to_millimetre(lower));
}

// One record of a side's stacked layers: its top, to the millimetre, and the input layer it
// belongs to (-1 for an embankment record or the closing bottom).
struct StackedRecord {
  double top = 0;
  int layer = -1;
};

// The lowest cohesion found so far of each clay layer of one side, below zero.
class CohesionWatch {
 public:
  CohesionWatch(const SectionLevelsInput& in, int side) : in_(in), side_(side) {}

  bool clay(int layer) const { return layer >= 0 && in_.soil_types[side_][layer] != 0; }

  void take(int layer, double level) {
    if (!clay(layer)) return;
    const double c = clay_cohesion_at(in_.cohesion_reference_level, in_.soil_cohesion[side_][layer],
                                      in_.soil_cohesion_gradient[side_][layer], level);
    Lowest& l = lowest_[static_cast<std::size_t>(layer)];
    if (c < 0.0 && (!l.found || c < l.cohesion)) l = {true, level, c};
  }

  void report(std::vector<LevelFinding>& out) const {
    for (int k = 0; k < SOIL_LAYER_RECORDS; ++k) {
      const Lowest& l = lowest_[static_cast<std::size_t>(k)];
      if (l.found)
        out.push_back({LevelRule::clay_cohesion_negative, k, side_, l.level, l.cohesion});
    }
  }

 private:
  struct Lowest {
    bool found = false;
    double level = 0, cohesion = 0;
  };
  const SectionLevelsInput& in_;
  int side_;
  std::array<Lowest, SOIL_LAYER_RECORDS> lowest_{};
};

// The input layers of a side with the body's bottom closing them, as the cohesion of each clay
// is first worked out at its top and at its bottom.
std::vector<StackedRecord> input_records(const SectionLevelsInput& in, int side,
                                         CohesionWatch& watch) {
  const int n = input_layers(in, side);
  std::vector<StackedRecord> t;
  for (int i = 0; i < n; ++i) t.push_back({to_millimetre(in.soil_tops[side][i]), i});
  t.push_back({to_millimetre(side == SIDE_ACTIVE ? in.rear_bottom : in.front_bottom), -1});
  for (std::size_t i = 0; i + 1 < t.size(); ++i) {
    watch.take(t[i].layer, t[i].top);
    watch.take(t[i].layer, t[i + 1].top);
  }
  return t;
}

// A boundary put in at `level` as the earth pressures put it: where a record holds it below its
// top, the record is split there and a clay's cohesion worked out there. A level no record
// holds goes in nowhere (the levels' own findings name it where the run stops on it).
void put_boundary(std::vector<StackedRecord>& t, double level_given, CohesionWatch& watch,
                  bool land) {
  const double level = to_millimetre(level_given);
  const int count = static_cast<int>(t.size());
  auto top = [&](int i) { return t[static_cast<std::size_t>(i)].top; };
  if (land ? !inside_land_layers(count, top, level) : !inside_sea_layers(count, top, level))
    return;
  const int i = layer_holding(count, top, level);
  if (top(i) == level) return;
  const StackedRecord split{level, t[static_cast<std::size_t>(i)].layer};
  watch.take(split.layer, level);
  t.insert(t.begin() + i + 1, split);
}

void add_cohesion_findings_land(const SectionLevelsInput& in, std::vector<LevelFinding>& out) {
  CohesionWatch watch(in, SIDE_ACTIVE);
  std::vector<StackedRecord> t = input_records(in, SIDE_ACTIVE, watch);
  // The embankment goes on top; the first record then reaches up to the layers' top.
  if (in.surface_shape != 0) {
    const int fills = fill_layer_count(in);
    std::vector<StackedRecord> above;
    for (int k = 0; k < fills; ++k) above.push_back({to_millimetre(in.fill_tops[k]), -1});
    t.insert(t.begin(), above.begin(), above.end());
  }
  t.front().top = LAND_LAYERS_TOP;
  const double seabed = active_seabed(in);
  put_boundary(t, in.rwl, watch, true);
  put_boundary(t, in.soil_tops[SIDE_ACTIVE][0], watch, true);
  if (seabed_splits_land_layers(in)) put_boundary(t, seabed, watch, true);
  if (low_water_splits_land_layers(in)) put_boundary(t, in.lwl, watch, true);
  put_boundary(t, seabed - 10.0, watch, true);
  // A clay record reaching into the 10 m below the seabed (its top or its bottom within them,
  // as they print) is taken there too, by the layer's own cohesion and gradient.
  // Only the seismic case takes the clay's values there: a run without it is not stopped on
  // a cohesion it never uses.
  const int method = in.shallow_clay_method;
  const bool at_seabed = method == 2 || (method == 3 && in.clay_compare_shallow == 1);
  if (!in.seismic_case || (method != 0 && !at_seabed)) {
    watch.report(out);
    return;
  }
  auto in_band = [seabed](double z) {
    return level_at_or_above(seabed, z) && level_above(z, seabed - 10.0);
  };
  for (std::size_t i = 0; i + 1 < t.size(); ++i) {
    if (!watch.clay(t[i].layer)) continue;
    const double bottom = t[i].top - length_between(t[i].top, t[i + 1].top);
    if (!in_band(t[i].top) && !in_band(bottom)) continue;
    if (at_seabed) watch.take(t[i].layer, seabed);
    watch.take(t[i].layer, seabed - 10.0);
  }
  watch.report(out);
}

void add_cohesion_findings_sea(const SectionLevelsInput& in, std::vector<LevelFinding>& out) {
  CohesionWatch watch(in, SIDE_PASSIVE);
  std::vector<StackedRecord> t = input_records(in, SIDE_PASSIVE, watch);
  const double seabed = in.soil_tops[SIDE_PASSIVE][0];
  put_boundary(t, seabed, watch, false);
  put_boundary(t, in.lwl, watch, false);
  put_boundary(t, seabed - 10.0, watch, false);
  watch.report(out);
}

}  // namespace

double clay_cohesion_at(double reference_level, double cohesion, double gradient, double level) {
  return length_between(reference_level, level) * gradient + cohesion;
}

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
  if (in.shallow_clay_method != 1) return true;
  // Arbitrary ground: the wedge surcharge method keeps the layers whole through the seabed.
  if (in.surface_shape == 1) return in.surcharge_method != 1;
  // Method 1 leaves level ground's land layers whole through the seabed, for its clay takes the
  // apparent coefficient at both ends there with no band below the seabed. It is a setting of
  // the seismic case's land clay alone: a run without that case, or a land side without clay,
  // is layered as by every other method, so its numbers never depend on it.
  const int n = input_layers(in, SIDE_ACTIVE);
  const auto& types = in.soil_types[SIDE_ACTIVE];
  const bool land_clay = std::any_of(types.begin(), types.begin() + n, [](int t) { return t != 0; });
  return !(in.seismic_case && land_clay);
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
  const bool land_in_order =
      !out_of_order({LevelRule::land_tops_not_falling, LevelRule::fill_not_above_ground_top,
                     LevelRule::fill_tops_not_falling, LevelRule::fill_on_level_surface});
  const bool sea_in_order = !out_of_order({LevelRule::sea_tops_not_falling});
  if (land_in_order) {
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
  if (sea_in_order) {
    const std::vector<double> sea = sea_layer_tops(in);
    const double seabed = in.soil_tops[SIDE_PASSIVE][0];
    if (!inside_sea_layers(static_cast<int>(sea.size()),
                           [&](int i) { return sea[static_cast<std::size_t>(i)]; }, seabed))
      out.push_back({LevelRule::seabed_outside_sea_layers, input_layers(in, SIDE_PASSIVE), 0,
                     seabed, in.front_bottom});
  }
  if (land_in_order) add_cohesion_findings_land(in, out);
  if (sea_in_order) add_cohesion_findings_sea(in, out);
  return out;
}

}  // namespace qvt
