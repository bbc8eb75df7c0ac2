#pragma once
// The condition data every engine works from: the items of the conditions file QVTAJKN.CAL,
// the options of QVT_DAT.CST and the block slots and shape library of QVTABLK.CAL, in the
// engines' own forms. Integers the front end keeps in 16 bits are 32-bit here, except inside a
// block slot; texts are CP932 bytes of bounded length; the caisson outline is single precision.
// The record is plain data: zero when created, filled once by the readers (condition_readers.h).
#include "common/cp932.h"
#include "common/improvement_pattern.h"

#include <algorithm>
#include "common/section_limits.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace qvt::engine {

using i16 = std::int16_t;
using i32 = std::int32_t;

using qvt::CASE_NORMAL, qvt::CASE_SEISMIC, qvt::SIDE_PASSIVE, qvt::SIDE_ACTIVE;
using qvt::MAX_WALL_BLOCKS, qvt::SOIL_LAYER_RECORDS, qvt::EXTERNAL_FORCES_PER_CASE;
using qvt::MAX_SURFACE_POINTS, qvt::MAX_EMBANKMENT_LAYERS, qvt::MAX_SURCHARGE_RANGES;
using qvt::TOP_SURCHARGES_SAVED, qvt::MAX_DIMENSION_POINTS, qvt::POLYGON_VERTICES;
using qvt::CAISSON_OUTLINE_POINTS, qvt::COUNTERFORT_OUTLINE_POINTS, qvt::PART_NAMES;
using qvt::LIBRARY_LAYERS, qvt::LIBRARY_POINTS, qvt::LIBRARY_PAIRS;
using qvt::BlockType;
using enum qvt::BlockType;
inline constexpr int MAX_ENGINE_SHAPES = qvt::SHAPE_LIBRARY_SIZE;

// Text capacities in bytes, a terminating zero besides.
inline constexpr std::size_t PROJECT_TITLE_CAPACITY = 95;
inline constexpr std::size_t JOB_NAME_CAPACITY = 64;
inline constexpr std::size_t FORCE_NAME_CAPACITY = 23;
inline constexpr std::size_t BLOCK_NAME_CAPACITY = 25;
inline constexpr std::size_t PART_NAME_CAPACITY = 24;
inline constexpr std::size_t SHAPE_NAME_CAPACITY = 63;

// A text of at most Capacity CP932 bytes, zero-terminated, so the engines' printf-style
// widths count bytes as their formats intend. A longer text is cut at a whole character.
template <std::size_t Capacity>
struct FixedText {
  char bytes[Capacity + 1] = {};

  void assign(std::string_view cp932) {
    cp932 = cp932.substr(0, std::min(cp932.size(), cp932.find('\0')));
    std::string_view kept = cp932_truncate(cp932, Capacity);
    std::memcpy(bytes, kept.data(), kept.size());
    std::memset(bytes + kept.size(), 0, Capacity + 1 - kept.size());
  }
  const char* c_str() const { return bytes; }
  std::string_view view() const {
    const auto* end = static_cast<const char*>(std::memchr(bytes, 0, Capacity + 1));
    return {bytes, end ? static_cast<std::size_t>(end - bytes) : Capacity};
  }
  static constexpr std::size_t capacity() { return Capacity; }
};

struct ImportedCheckPoint {
  i32 number = 0;
  double x = 0, y = 0, z = 0;
  i32 flag = 0;
};

struct ImprovedBodyDims {
  double ref_x = 0, ref_y = 0, width = 0, dh1 = 0, dh2 = 0, ds = 0, ls = 0, bs = 0, dl = 0,
         ll = 0, bl1 = 0, bl2 = 0;
};

struct EmbankmentLayer {
  double top_level = 0, unit_weight_air = 0, unit_weight_submerged = 0;
};

struct SurfacePoint {
  i32 kind = 0;
  double x = 0, y = 0;
};

struct SurchargeRange {
  double x_min = 0, x_max = 0;
  double load[2] = {};  // [case]
};

// The end typed for a ground surcharge range that reaches on to the land side without end.
inline constexpr double OPEN_RANGE_END = 999.0;
// Whether the range's end is that marker itself, not any end near or past it (a section far
// along x has ordinary ends beyond 999).
inline bool reaches_on_without_end(const SurchargeRange& r) {
  return r.x_max > OPEN_RANGE_END - 0.0005 && r.x_max < OPEN_RANGE_END + 0.0005;
}

// The wall-top surcharges, held by quantity: ranges 0..3 are read, 0..2 are used.
struct TopSurcharges {
  double x_min[TOP_SURCHARGES_SAVED] = {};
  double x_max[TOP_SURCHARGES_SAVED] = {};
  double load[TOP_SURCHARGES_SAVED][2] = {};  // [range][case]
};

struct BearingLayer {
  i32 soil_type = 0;
  double unit_weight = 0, shape_factor = 0;
  i32 mean_n = 0, phi_formula = 0;
  double phi = 0, bearing_nr = 0, bearing_nq = 0;
  double cohesion = 0, cohesion_gradient = 0;
  i32 friction_rule = 0;
  double friction_mu = 0;
  i32 founding_type = 0;
  i32 slope_length_width = 0;
};

// A clay bearing layer the body floats on (not landed): the base resists sliding by the
// layer's cohesion alone, R = c·B, and neither friction nor the body's own shear strength
// takes part.
inline bool floating_clay_base(const BearingLayer& b) {
  return !(b.soil_type == 0 || b.founding_type == 0);
}

struct ExternalForce {
  FixedText<FORCE_NAME_CAPACITY> name;
  double vertical = 0, horizontal = 0, x = 0, y = 0;
};

struct SoilLayer {
  double top_level = 0, bottom_level = 0, unit_weight_air = 0, unit_weight_submerged = 0;
  i32 soil_type = 0;  // 0 sandy, otherwise clay
  double phi = 0, cohesion = 0, cohesion_gradient = 0;
  i32 liquefied = 0;
  double slurry_unit_weight = 0;
};

struct DimensionPointList {
  i32 count = 0;
  double x[MAX_DIMENSION_POINTS] = {};
  double y[MAX_DIMENSION_POINTS] = {};
};

struct BodyReaction {
  double check_x = 0, check_y = 0, spread_width = 0, spread_angle = 0, reaction = 0, extra = 0;
};

struct CustomOptions {
  double wall_friction_angle = 0;
  double clay_collapse_angle[2] = {};
  double consolidation_coef_kc = 0;
  double at_rest_coef_k0 = 0;
  double surface_dummy_length = 0;
  i32 negative_root_rule = 0;
  i32 toe_confinement_rule = 0;
  i32 surcharge_method = 0;
  i32 seismic_rounding = 0;
  i32 residual_water_rule = 0;
  i32 front_water_rule = 0;
  double pullout_pitch = 0;
  i32 backfill_vertical_ignored = 0;
  i32 passive_vertical_ignored = 0;
};

// Common head of every block section.
struct BlockHead {
  FixedText<BLOCK_NAME_CAPACITY> name;
  double ref_x = 0, ref_y = 0;
  double length = 0;
  double unit_weights[6] = {};  // 0 above R.W.L., 1 submerged, 2 below R.W.L.
  double label_x = 0, label_y = 0;
  double mark_x = 0, mark_y = 0;
};

// Types -1, 0, 1, 6, 7. Types 0 and 6 hold vertices 0..vertex_count-1 relative to the
// reference point; types 1 and 7 the size in vertex 0 and the corners in vertices 10..13.
struct PolygonShape {
  i16 vertex_count = 0;
  i16 reserved = 0;
  double vertex_x[POLYGON_VERTICES] = {};
  double vertex_y[POLYGON_VERTICES] = {};
  i16 zero_words[3] = {};
};

// Types 2 and 3. The outline is held in single precision.
struct CaissonShape {
  i16 flag_a = 0, flag_b = 0;
  double dims_a[4][4] = {};
  double dims_b[2][8] = {};
  i16 part_count = 0;
  FixedText<PART_NAME_CAPACITY> part_names[PART_NAMES];
  double part_values[4][8] = {};
  i16 outline_count = 0;
  float outline_x[CAISSON_OUTLINE_POINTS] = {};
  float outline_y[CAISSON_OUTLINE_POINTS] = {};
  i16 tail = 0;
};

// Type 5: the caisson layout with a shorter outline in double precision.
struct CounterfortShape {
  i16 flag_a = 0, flag_b = 0;
  double dims_a[4][4] = {};
  double dims_b[2][8] = {};
  i16 part_count = 0;
  FixedText<PART_NAME_CAPACITY> part_names[PART_NAMES];
  double part_values[4][8] = {};
  i16 outline_count = 0;
  double outline_x[COUNTERFORT_OUTLINE_POINTS] = {};
  double outline_y[COUNTERFORT_OUTLINE_POINTS] = {};
  i16 tail = 0;
};

// Type 4.
struct QuadShape {
  double values[4] = {};
  double corner_x[4] = {};
  double corner_y[4] = {};
  double value = 0;
  i16 zero_words[5] = {};
};

// Type 8: the quad fields, then the library entry it takes its points from.
struct LibraryShape {
  double values[4] = {};
  double corner_x[4] = {};
  double corner_y[4] = {};
  double value = 0;
  i16 library_index = 0;
  i16 mirrored = 0;
  i16 zero_words[3] = {};
};

// One block slot. Only the section that block_type selects is read; the others stay zero.
struct WallBlock {
  i16 block_type = 0;
  i16 sub_type = 0;
  i16 reserved = 0;
  BlockHead head;
  PolygonShape polygon;
  CaissonShape caisson;
  QuadShape quad;
  CounterfortShape counterfort;
  LibraryShape library;
};

// A shape-library entry: layers from index 0, points and pairs from index 1.
struct ShapeEntry {
  FixedText<SHAPE_NAME_CAPACITY> name;
  FixedText<SHAPE_NAME_CAPACITY> name2;
  double values[6] = {};
  i32 layer_count = 0;
  double layer_a[LIBRARY_LAYERS] = {}, layer_b[LIBRARY_LAYERS] = {}, layer_c[LIBRARY_LAYERS] = {};
  i32 point_count = 0;
  double point_x[LIBRARY_POINTS + 1] = {}, point_y[LIBRARY_POINTS + 1] = {};
  i32 pair_count = 0;
  i32 pair_first[LIBRARY_PAIRS + 1] = {}, pair_second[LIBRARY_PAIRS + 1] = {};
};

struct ConditionData {
  // Engine variables beside the conditions.
  i32 file_version = 0;  // the number of the "*" line, 0 without one
  double toe_x = 0, toe_y = 0;  // lever-arm origin: the check point until find_toe_point
  i32 current_case = CASE_NORMAL;

  // Conditions file.
  FixedText<PROJECT_TITLE_CAPACITY> project_title;
  i32 stamp_date[3] = {};  // replaced by each engine's start date (two-digit year)
  i32 stamp_time[3] = {};
  FixedText<JOB_NAME_CAPACITY> job_name;
  i32 seismic_check = 0;
  i32 improvement_pattern = 0;  // ImprovementPattern; another value when the file is damaged
  double improvement_ratio = 0;
  double water_levels[3] = {};  // H.W.L., L.W.L., R.W.L.
  double water_unit_weight = 0;
  double cohesion_reference_level = 0;
  i32 clay_pressure_formula[2] = {};  // [case]
  double safety_factors[4][2] = {};   // [check][case]: sliding, overturning, bearing, pull-out
  double allowable_stresses[3][2] = {};  // [kind][case]: compressive, shear, design strength
  i32 seismic_coef_mode = 0;
  i32 apparent_coef_method = 0;
  i32 reserved_seismic_option = 0;
  i32 rwl_coef_rule = 0;
  i32 shallow_clay_method = 0;
  i32 clay_compare_shallow = 0;
  i32 clay_compare_deep = 0;
  double seismic_coef_earth = 0;
  double apparent_seismic_coef = 0;
  double seismic_coef_inertia = 0;
  double regional_coef[2] = {};       // earth pressure, inertia
  double ground_type_factor[2] = {};  // earth pressure, inertia
  double importance_factor[2] = {};   // earth pressure, inertia
  double liquefied_pressure_coef = 0;
  i32 liquefied_vertical_rule = 0;
  double active_seabed_level = 0;
  i32 active_seabed_rule = 0;
  ImportedCheckPoint imported_check_point;
  ImprovedBodyDims body_dims;
  i32 surface_point_count = 0;
  i32 embankment_layer_count = 0;
  i32 surcharge_range_count = 0;
  i32 soil_layer_counts[2] = {};      // [side]; -1 when a side has no action point
  i32 external_force_counts[2] = {};  // [case]
  i32 used_block_count = 0;
  i32 surface_shape = 0;
  i32 collapse_angle_rule = 0;
  double surface_slope_angle = 0;
  double seabed_slope_angle = 0;
  EmbankmentLayer embankment_layers[MAX_EMBANKMENT_LAYERS];
  SurfacePoint surface_points[MAX_SURFACE_POINTS];
  double surface_surcharge[2] = {};  // [case]
  double seabed_surcharge[2] = {};   // [case]
  SurchargeRange surcharge_ranges[MAX_SURCHARGE_RANGES];
  TopSurcharges top_surcharges;
  i32 top_surcharge_ignored = 0;
  BearingLayer bearing_layer;
  ExternalForce external_forces[2][EXTERNAL_FORCES_PER_CASE];  // [case][row]
  SoilLayer soil_layers[2][SOIL_LAYER_RECORDS];                // [side][layer]
  DimensionPointList dimension_points[2];
  BodyReaction body_reactions[2];  // [case]
  double dynamic_water_force = 0;
  double dynamic_water_level = 0;

  // Options file.
  CustomOptions custom_options;

  // Block file.
  i32 used_slot_count = 0;
  WallBlock wall_blocks[MAX_WALL_BLOCKS];
  i32 block_label_numbers[MAX_WALL_BLOCKS] = {};
  i32 shape_library_count = 0;
  ShapeEntry shape_library[MAX_ENGINE_SHAPES];
};

// The condition data of this run: zero when the process starts, filled by the readers at the
// start of the main routine and then shared by every part of the engine.
ConditionData& condition_data();

// The water a side's soil layers are weighed against, in both cases: the R.W.L. on the land
// side, the L.W.L. on the sea side (no engine weighs a layer against the H.W.L.). The part of a
// layer above it weighs with the wet unit weight γt, the part below with γ'.
double side_water_level(const ConditionData& data, int side);

// Whether a layer's wet unit weight γt is used: only a layer whose top stands above its side's
// water has a part weighed with it. A layer with its top at or below the water weighs with γ'
// alone, so its γt, typed or left from before, is printed as unused.
bool wet_unit_weight_used(const ConditionData& data, int side, const SoilLayer& layer);

// Whether a layer's submerged unit weight γ' is used, the same rule from below: only a layer
// whose bottom reaches below its side's water has a part weighed with it, so a layer wholly
// above the water (at it included) weighs with γt alone. Two checks weigh with γ' wherever the
// layer stands and keep it used: the clay eccentric check's overburden q0 takes every sea-side
// layer below the seabed with γ' (a clay bearing layer), and the wall pattern's pull-out every
// land-side layer below the short walls (one that reaches below the body's top).
bool submerged_unit_weight_used(const ConditionData& data, int side, const SoilLayer& layer);

// Whether the bearing layer's shape factor β is used: only the sandy layer's bearing capacity
// of the block and tangent-circle patterns takes it (β·γ·B'·Nγ); the wall and lattice patterns
// take the Nγ term for the long wall with the factor 0.5, and a clay layer has no Nγ term.
bool bearing_shape_factor_used(const ConditionData& data);

// Whether the bearing layer's unit weight γ is used: only a sandy layer's Nγ term (and the sand
// eccentric check) takes it; the clay bearing capacity is worked from the cohesion and the
// overburden of the layers above the base.
bool bearing_unit_weight_used(const ConditionData& data);

// ---------------------------------------------------------------------------------------------
// Whether an input is used by this section's calculation, with why not: the one rule every page
// that prints an input asks (the design conditions, the input checklist, the earth pressure
// tables and formula sheets, the condition figure), so a value the calculation does not take is
// marked "－" with the same reason wherever it stands and one it takes never is.
struct InputUse {
  bool used = true;
  const char* why = "";  // UTF-8, e.g. "粘性土の層がない断面では用いない"; empty when used
  explicit operator bool() const { return used; }
};

// The inputs whose use depends on the section (the others are used by every section).
enum class Input {
  allowable_shear_stress,   // τa: every body but the tangent circles (they take τf of quck)
  design_strength,          // quck: the tangent circles alone
  pullout,                  // the pull-out factors and pitch: the wall pattern alone
  body_reaction,            // Pc and its width b0: every body but the block
  seismic_factors,          // the regional, ground type and importance factors: computed kh only
  cohesion_reference_level, // a clay layer of either side or a clay bearing layer, k not 0
  clay_settings,            // the clay intensity formula and Kc: a land clay layer
  seismic_clay_settings,    // the seismic clay options below the seabed: a land clay, seismic case
  negative_root,            // the rule for a root under √ turning negative: the same
  liquefaction,             // the liquefied pressure coefficient: a liquefied land layer
  toe_pressure,             // K0 and the toe confinement option: bodies with a toe check
  bearing_unit_weight,      // a sandy bearing layer
  bearing_shape_factor,     // a sandy bearing layer of the block or tangent-circle body
  surface_slope,            // β of the land side: its sandy layers' active coefficient, and a
                            // wall-top surcharge over the ground line in front of the wall's rear
  active_surface_slope,     // β on the land side's page: its sandy layers' active coefficient
  active_wall_friction,     // δ on the land side's page: its sandy layers' active coefficient
  wall_friction,            // δ itself: a sandy layer of either side
  seabed_slope,             // β of the sea side: its sandy layers' passive coefficient
  passive_wall_friction,    // δ on the sea side's page: its sandy layers' passive coefficient
  passive_seismic_coef,     // kh on the passive pressure table: its sandy rows
  load_spread,              // the spread angle and width: a check point above the body's top
  surcharge_method,         // the surcharge's reference level: an arbitrary ground surface
  residual_water,           // the R.W.L. rule of the NIKEN apparent kh: water on the ground top
  front_water,              // the L.W.L. rule of the NIKEN apparent kh: a sandy sea side
  clay_collapse_normal,     // the normal clay collapse angle: land clay under an arbitrary surface
  clay_collapse_seismic,    // the seismic one: land clay (where its root turns negative)
  seismic_case,             // every value of the seismic case: a section checked in it
  water_unit_weight,        // γw: residual water, buoyancy of blocks given by weight, NIKEN kh,
                            // the sea side's liquefied dynamic water
  liquefied_vertical,       // the vertical rule of liquefied pressures: by its value, a liquefied
                            // sandy land layer (seismic) or any sandy land layer
};
InputUse input_use(const ConditionData& data, Input input);

// Whether the liquefied pressures' vertical rule leaves out anything by its first two values: a
// sandy land layer that liquefies, in the seismic case.
bool liquefied_vertical_applies(const ConditionData& data);

// The soil layer inputs: γt, γ' (the rules above) and φ of a sand, c and k of a clay layer.
enum class LayerInput { wet_unit_weight, submerged_unit_weight, friction_angle, cohesion };
InputUse layer_input_use(const ConditionData& data, int side, const SoilLayer& layer,
                         LayerInput input);

// The one mark of an unused input in place of a number printed "%<width>.<decimals>lf": "－"
// (CP932) where the number would end, so the columns after it keep their places. width 0 gives
// the mark alone (a figure's text, an option's sentence).
std::string unused_mark(int width = 0);
// The value printed "%<width>.<decimals>lf", or the mark where it is not used.
std::string value_or_mark(double value, int width, int decimals, bool used);
// The reason beside a mark, "（…）" in CP932; empty for a used input.
std::string unused_reason(const InputUse& use);

}  // namespace qvt::engine
