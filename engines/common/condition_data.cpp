#include "engines/common/condition_data.h"

#include "common/section_levels.h"
#include "common/unit_rounding.h"
#include "engines/common/block_vertices.h"
#include "engines/common/section_bounds.h"
#include "engines/common/wall_top.h"
#include "common/check_lines.h"

#include <algorithm>
#include <cstdio>

namespace qvt::engine {

ConditionData& condition_data() {
  // Static storage: zero before anything reads into it, as the engines expect.
  static ConditionData data;
  return data;
}

double side_water_level(const ConditionData& data, int side) {
  return side == SIDE_ACTIVE ? data.water_levels[2] : data.water_levels[1];
}

bool wet_unit_weight_used(const ConditionData& data, int side, const SoilLayer& layer) {
  return level_above(layer.top_level, side_water_level(data, side));
}

bool submerged_unit_weight_used(const ConditionData& data, int side, const SoilLayer& layer) {
  if (level_above(side_water_level(data, side), layer.bottom_level)) return true;
  if (side == SIDE_PASSIVE) return data.bearing_layer.soil_type != 0;
  if (data.improvement_pattern != PATTERN_WALL) return false;
  const std::optional<double> top = improved_soil_top(data);
  // The body's top is a block's reference level plus its height: one level with a layer's
  // bottom typed on it where the two print alike.
  return !top || level_above(*top, layer.bottom_level);
}

bool bearing_shape_factor_used(const ConditionData& data) {
  return data.bearing_layer.soil_type == 0 && !qvt::has_short_walls(data.improvement_pattern);
}

bool bearing_unit_weight_used(const ConditionData& data) {
  return data.bearing_layer.soil_type == 0;
}

namespace {

// The soil layers of a side the calculation takes: those within its count.
template <class F>
bool any_layer(const ConditionData& d, int side, F&& test) {
  const int n = std::clamp(d.soil_layer_counts[side], 0, SOIL_LAYER_RECORDS);
  for (int i = 0; i < n; ++i)
    if (test(d.soil_layers[side][i])) return true;
  return false;
}
bool clay(const SoilLayer& l) { return l.soil_type != 0; }
bool sand(const SoilLayer& l) { return l.soil_type == 0; }

const char* pattern_reason(int pattern) {
  switch (pattern) {
    case PATTERN_BLOCK: return "ブロック式では用いない";
    case PATTERN_WALL: return "壁式では用いない";
    case PATTERN_TANGENT_CIRCLES: return "接円式では用いない";
    case PATTERN_LATTICE: return "格子式では用いない";
    default: return "この形状では用いない";
  }
}

constexpr const char* kNoSeismicCase = "地震時の検討をしない断面では用いない";

InputUse use_when(bool used, const char* why) { return used ? InputUse{} : InputUse{false, why}; }

// The level the active pressures take as the seabed, by the one rule of the section's levels.
double active_seabed_of(const ConditionData& d) {
  SectionLevelsInput in;
  in.active_seabed_rule = d.active_seabed_rule;
  in.active_seabed_level = d.active_seabed_level;
  in.soil_tops[SIDE_PASSIVE][0] = d.soil_layers[SIDE_PASSIVE][0].top_level;
  return active_seabed(in);
}

// The land side's ground top: the top of its first layer.
std::optional<double> land_ground_top(const ConditionData& d) {
  if (d.soil_layer_counts[SIDE_ACTIVE] <= 0) return std::nullopt;
  return d.soil_layers[SIDE_ACTIVE][0].top_level;
}

// The superstructure's load is spread from its check point down to the body's top: from a
// point on that top it spreads over no height, so the width there is the typed b0 whatever the
// angle, and the reaction it carries is Pc whatever b0 (q = b0 / b0 × Pc); the shear plane
// starts at the check point itself. A block body's sloped top is met by the spread line where
// the line crosses it, which the angle moves unless the point lies on the top: only a level
// block top is judged here, a sloped one keeps the angle.
bool load_spread_used(const ConditionData& d) {
  const std::optional<double> top = improved_soil_top(d);
  if (!top) return true;
  for (const BodyReaction& r : d.body_reactions)
    if (!same_level(r.check_y, *top)) return true;
  if (d.improvement_pattern != PATTERN_BLOCK) return false;
  // The block body's top is level where it is made of rectangles whose tops are all on it; a
  // polygon's top may slope and keeps the angle.
  for (const WallBlock& b : d.wall_blocks) {
    if (b.block_type == BLOCK_SOIL_POLYGON) return true;
    if (b.block_type == BLOCK_SOIL_RECTANGLE && !same_level(b.head.ref_y + b.polygon.vertex_y[0], *top))
      return true;
  }
  return false;
}

// The water's unit weight weighs what the section's own weights do not: the residual water's
// pressure γw・Δh behind the body (where the R.W.L. stands above the water in front, the L.W.L.
// or the land side's lowest level), the buoyancy of a block given by its weight (a caisson, a
// four-point block, a library shape) below the R.W.L., the NIKEN apparent kh (seismic) and the
// dynamic water of a liquefied sea layer (seismic). Every soil layer and every block given by
// its unit weights weighs with its own γ', and the general apparent kh takes the water as 10.
bool water_unit_weight_used(const ConditionData& d) {
  const double rwl = d.water_levels[2], lwl = d.water_levels[1];
  const ImprovedBodyBottom bottom = improved_body_bottom(d);
  const double front = bottom.found() && level_above(bottom.rear_y, lwl) ? bottom.rear_y : lwl;
  if (level_above(rwl, front)) return true;
  if (d.seismic_check != 0) {
    if (d.apparent_coef_method == 2) return true;
    if (any_layer(d, SIDE_PASSIVE, [](const SoilLayer& l) { return l.liquefied == 1; })) return true;
  }
  for (int slot = 0; slot < MAX_WALL_BLOCKS; ++slot) {
    const int type = d.wall_blocks[slot].block_type;
    if (type != BLOCK_CAISSON && type != BLOCK_QUAD && type != BLOCK_LIBRARY) continue;
    // The weights engine takes the block's reference point as its bottom.
    if (level_above(rwl, d.wall_blocks[slot].head.ref_y)) return true;
  }
  return false;
}

// The vertical rule of the liquefied pressures. Its third value leaves out the vertical part of
// every sandy land layer (a clay's has none), in both cases; the first two differ only on a
// sandy land layer that liquefies, in the seismic case, the only one with liquefied pressures.
// So the second value is used wherever there is a sandy land layer too: the step from it to the
// third moves the results there, liquefied or not.
InputUse liquefied_vertical_use(const ConditionData& d) {
  // Without a sandy land layer every value gives the same, and the reason is one whichever.
  if (!any_layer(d, SIDE_ACTIVE, sand)) return {false, "主働側に砂質土の層がない断面では用いない"};
  if (d.liquefied_vertical_rule != 0) return {};
  if (d.seismic_check == 0) return {false, kNoSeismicCase};
  if (!any_layer(d, SIDE_ACTIVE, [](const SoilLayer& l) { return l.liquefied == 1; }))
    return {false, "液状化する層がない断面では用いない"};
  return use_when(liquefied_vertical_applies(d), "液状化する砂質土の層がない断面では用いない");
}

// Whether the straight surface's slope moves the wall-top surcharges: where the wall's top
// outline ends in front of its rear, the ground line behind the wall starts there with the
// slope, and a surcharge over that part takes the line's level, its seismic inertia the arm
// from it. Worked as the loads are, with the slope and with another (level ground, or 10
// degrees where the slope is 0), and compared: what the calculation takes, whatever was typed.
bool slope_moves_top_surcharges(const ConditionData& d) {
  if (d.surface_shape != 0 || d.seismic_check == 0 || d.top_surcharge_ignored != 0) return false;
  auto arms = [&](double angle) {
    ConditionData c = d;
    c.surface_slope_angle = angle;
    c.current_case = CASE_SEISMIC;
    WallTopState s;
    flag_top_surcharges(c, s);
    compute_top_surcharge_loads(c, s, NoticeSink{});
    return s.top_surcharge_loads.y_arm;
  };
  return arms(d.surface_slope_angle) != arms(d.surface_slope_angle == 0 ? 10.0 : 0.0);
}

// The inputs only the seismic case takes: a section checked in the normal case alone takes
// none of them, whatever else they need.
bool seismic_only(Input input) {
  switch (input) {
    case Input::seismic_factors:
    case Input::seismic_clay_settings:
    case Input::negative_root:
    case Input::passive_seismic_coef:
    case Input::residual_water:
    case Input::front_water:
    case Input::clay_collapse_seismic:
    case Input::seismic_case:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool liquefied_vertical_applies(const ConditionData& d) {
  return d.seismic_check != 0 &&
         any_layer(d, SIDE_ACTIVE, [](const SoilLayer& l) { return sand(l) && l.liquefied == 1; });
}

InputUse input_use(const ConditionData& d, Input input) {
  const int p = d.improvement_pattern;
  const bool clay_layer = any_layer(d, SIDE_ACTIVE, clay) || any_layer(d, SIDE_PASSIVE, clay);
  if (d.seismic_check == 0 && seismic_only(input)) return {false, kNoSeismicCase};
  switch (input) {
    case Input::allowable_shear_stress:
      return use_when(p != PATTERN_TANGENT_CIRCLES, pattern_reason(p));
    case Input::design_strength:
      return use_when(p == PATTERN_TANGENT_CIRCLES, pattern_reason(p));
    case Input::pullout:
      return use_when(check_line_in_pattern(CHECK_PULLOUT, p), pattern_reason(p));
    case Input::body_reaction:
      return use_when(p != PATTERN_BLOCK, pattern_reason(p));
    case Input::seismic_factors:
      return use_when(d.seismic_coef_mode != 0, "直接入力では用いない");
    case Input::cohesion_reference_level: {
      if (!clay_layer && d.bearing_layer.soil_type == 0) return {false, "粘性土のない断面では用いない"};
      // c ＝ k・Z ＋ c0 below the reference level: a clay whose gradient k is 0 has its c at
      // every depth, wherever the level stands.
      const auto grows = [](const SoilLayer& l) { return clay(l) && l.cohesion_gradient != 0; };
      return use_when(any_layer(d, SIDE_ACTIVE, grows) || any_layer(d, SIDE_PASSIVE, grows) ||
                          (d.bearing_layer.soil_type != 0 && d.bearing_layer.cohesion_gradient != 0),
                      "粘着勾配がすべて 0 の断面では用いない");
    }
    case Input::clay_settings:
      // (式-1) and (式-2) with its Kc are the active clay's intensities; the passive clay's
      // (Σγh＋w)＋2c takes neither.
      return use_when(any_layer(d, SIDE_ACTIVE, clay), "主働側に粘性土の層がない断面では用いない");
    case Input::seismic_clay_settings:
    case Input::negative_root:
      // The band below the seabed and the root under √ are those of the active clay's seismic
      // intensity.
      return use_when(any_layer(d, SIDE_ACTIVE, clay), "主働側に粘性土の層がない断面では用いない");
    case Input::seismic_case:
      return {};
    case Input::liquefaction:
      return use_when(any_layer(d, SIDE_ACTIVE, [](const SoilLayer& l) { return l.liquefied == 1; }),
                      "液状化する層がない断面では用いない");
    case Input::toe_pressure:
      return use_when(check_line_in_pattern(CHECK_TOE_PRESSURE, p), pattern_reason(p));
    case Input::bearing_unit_weight:
      return use_when(bearing_unit_weight_used(d), "粘性土の支持層では用いない");
    case Input::bearing_shape_factor:
      return use_when(bearing_shape_factor_used(d), d.bearing_layer.soil_type != 0
                                                        ? "粘性土の支持層では用いない"
                                                        : "壁式・格子式の支持力では用いない");
    case Input::surface_slope:
      // Besides a sandy layer's coefficient KA, the level of a wall-top surcharge over the
      // ground line in front of the wall's rear.
      if (slope_moves_top_surcharges(d)) return {};
      return use_when(any_layer(d, SIDE_ACTIVE, sand), "主働側が粘性土のみでは用いない");
    case Input::active_surface_slope:
    case Input::active_wall_friction:
      // The active clay's intensities (式-1) and (式-2) take neither the slope nor the wall
      // friction; only a sandy layer's coefficient KA does.
      return use_when(any_layer(d, SIDE_ACTIVE, sand), "主働側が粘性土のみでは用いない");
    case Input::wall_friction:
      return use_when(any_layer(d, SIDE_ACTIVE, sand) || any_layer(d, SIDE_PASSIVE, sand),
                      "主働側・受働側とも粘性土のみでは用いない");
    case Input::seabed_slope:
    case Input::passive_wall_friction:
    case Input::passive_seismic_coef:
      // The passive clay's intensity (Σγh＋w)＋2c takes neither the slope, the wall friction
      // nor the seismic coefficient; only a sandy layer's coefficient KP does.
      return use_when(any_layer(d, SIDE_PASSIVE, sand), "受働側が粘性土のみでは用いない");
    case Input::load_spread:
      return use_when(load_spread_used(d), "検討点が改良体の上面にある断面では用いない");
    case Input::surcharge_method:
      // Only the arbitrary ground surface is turned into a surcharge over a failure wedge.
      return use_when(d.surface_shape == 1, "地表面が直線形状の断面では用いない");
    case Input::residual_water:
      // The NIKEN apparent kh measures its depths from the R.W.L., or from the ground top by
      // this rule where the water stands at the ground top or above it; no other formula
      // measures from there.
      if (d.apparent_coef_method != 2) return {false, "見かけの震度が二建の提案式でない断面では用いない"};
      return use_when(land_ground_top(d) && level_at_or_above(d.water_levels[2], *land_ground_top(d)),
                      "残留水位が地表面より下にある断面では用いない");
    case Input::front_water:
      // The NIKEN apparent kh of the sea side's rows measures their depths from the L.W.L., or
      // from the seabed by this rule; only a sandy row takes a seismic coefficient there.
      if (d.apparent_coef_method != 2) return {false, "見かけの震度が二建の提案式でない断面では用いない"};
      return use_when(any_layer(d, SIDE_PASSIVE, sand), "受働側が粘性土のみでは用いない");
    case Input::clay_collapse_normal:
      // In the normal case only a clay layer's wedge under an arbitrary surface takes an angle;
      // under a straight surface the normal intensity needs none.
      if (!any_layer(d, SIDE_ACTIVE, clay)) return {false, "主働側に粘性土の層がない断面では用いない"};
      if (d.surface_shape != 1) return {false, "地表面が直線形状の断面では用いない"};
      // Taking the seabed's surcharge, the wedges evaluated are those of the layers above the
      // active seabed: a clay below it has no wedge that counts.
      return use_when(d.custom_options.surcharge_method != 0 ||
                          any_layer(d, SIDE_ACTIVE,
                                    [&](const SoilLayer& l) {
                                      return clay(l) && level_above(l.top_level, active_seabed_of(d));
                                    }),
                      "海底面より上に粘性土がない断面では用いない");
    case Input::clay_collapse_seismic:
      // The passive clay's intensity takes no angle; an active clay's seismic intensity takes
      // this one where the root under √ turns negative, by the rule its sheet states.
      return use_when(any_layer(d, SIDE_ACTIVE, clay), "主働側に粘性土の層がない断面では用いない");
    case Input::water_unit_weight:
      return use_when(water_unit_weight_used(d),
                      "水圧・浮力を水の重量で求めない断面では用いない");
    case Input::liquefied_vertical:
      return liquefied_vertical_use(d);
  }
  return {};
}

InputUse layer_input_use(const ConditionData& d, int side, const SoilLayer& layer,
                         LayerInput input) {
  switch (input) {
    case LayerInput::wet_unit_weight:
      return use_when(wet_unit_weight_used(d, side, layer), "水面下の層では用いない");
    case LayerInput::submerged_unit_weight:
      return use_when(submerged_unit_weight_used(d, side, layer), "水面上の層では用いない");
    case LayerInput::friction_angle:
      return use_when(sand(layer), "粘性土では用いない");
    case LayerInput::cohesion:
      return use_when(clay(layer), "砂質土では用いない");
  }
  return {};
}

std::string unused_mark(int width) {
  const std::string mark = utf8_to_cp932_lossy("－");
  // The mark takes two columns, the number's last two.
  return std::string(static_cast<std::size_t>(std::max(width - 2, 0)), ' ') + mark;
}

std::string value_or_mark(double value, int width, int decimals, bool used) {
  if (!used) return unused_mark(width);
  char text[64];
  std::snprintf(text, sizeof text, "%*.*f", width, decimals, value);
  return text;
}

std::string unused_reason(const InputUse& use) {
  if (use.used) return {};
  return utf8_to_cp932_lossy(std::string("（") + use.why + "）");
}

}  // namespace qvt::engine
