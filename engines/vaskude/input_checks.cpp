/*
 * Turns the condition data into the flat input of the shared section-level rules, runs those rules
 * and ends the run on a finding with either a numbered message or a formatted text.
 * section_levels_input copies layers, fill, surface points, surcharge ranges, water levels and
 * options into a SectionLevelsInput. stop_on_first rebuilds that input on every call and matches
 * findings against the caller's rule list. Each check_ function picks the rules of its own stage
 * and returns 0 when none of them fires. The text builders print levels to three decimals and
 * convert the UTF-8 text to CP932.
 */
#include "engines/common/message_table.h"
#include "engines/vaskude/vaskude.h"
#include "engines/vaskude/vaskude_data.h"

#include <cstdio>
#include <initializer_list>

#include "common/cp932.h"
#include "common/section_levels.h"

namespace qvt::vaskude {

using engine::ConditionData;
using engine::show_error;

// A range counts as used only by what the shared qvt::surcharge_range_in_use says of its two x
// bounds.
bool surcharge_range_in_use(const engine::SurchargeRange& r) {
  return qvt::surcharge_range_in_use(r.x_min, r.x_max);
}

// Every record slot is copied, not only the filled ones. The soil layer counts and the surface
// point count go along with the slots, so the rules can tell which slots hold data.
SectionLevelsInput section_levels_input(const ConditionData& cd) {
  SectionLevelsInput in;
  in.surface_shape = cd.surface_shape;
  for (int side = 0; side < 2; ++side) {
    in.soil_layer_counts[side] = cd.soil_layer_counts[side];
    for (int i = 0; i < engine::SOIL_LAYER_RECORDS; ++i) {
      const engine::SoilLayer& l = cd.soil_layers[side][i];
      in.soil_tops[side][i] = l.top_level;
      in.soil_types[side][i] = l.soil_type;
      in.soil_cohesion[side][i] = l.cohesion;
      in.soil_cohesion_gradient[side][i] = l.cohesion_gradient;
    }
  }
  for (int k = 0; k < engine::MAX_EMBANKMENT_LAYERS; ++k) {
    in.fill_tops[k] = cd.embankment_layers[k].top_level;
    in.fill_air[k] = cd.embankment_layers[k].unit_weight_air;
    in.fill_submerged[k] = cd.embankment_layers[k].unit_weight_submerged;
  }
  in.surface_point_count = cd.surface_point_count;
  for (int p = 0; p < engine::MAX_SURFACE_POINTS; ++p) in.surface_y[p] = cd.surface_points[p].y;
  for (int k = 0; k < engine::MAX_SURCHARGE_RANGES; ++k) {
    in.range_x_min[k] = cd.surcharge_ranges[k].x_min;
    in.range_x_max[k] = cd.surcharge_ranges[k].x_max;
  }
  // Index 2 of water_levels is taken as the R.W.L. and index 1 as the L.W.L.
  // build_residual_water_items reads the same index 2 as its R.W.L.
  in.rwl = cd.water_levels[2];
  in.lwl = cd.water_levels[1];
  in.active_seabed_rule = cd.active_seabed_rule;
  in.active_seabed_level = cd.active_seabed_level;
  in.shallow_clay_method = cd.shallow_clay_method;
  // seismic_check becomes a flag: any nonzero value marks the seismic case.
  in.seismic_case = cd.seismic_check != 0;
  in.clay_compare_shallow = cd.clay_compare_shallow;
  in.cohesion_reference_level = cd.cohesion_reference_level;
  in.surcharge_method = cd.custom_options.surcharge_method;
  in.improvement_pattern = cd.improvement_pattern;
  in.apparent_coef_method = cd.apparent_coef_method;
  // The improved body's bottom is found once here. body_found carries whether it was located, and
  // both rear and front levels are passed either way.
  const ImprovedBodyBottom bottom = improved_body_bottom(cd);
  in.body_found = bottom.found();
  in.rear_bottom = bottom.rear_y;
  in.front_bottom = bottom.front_y;
  return in;
}

namespace {

// Maps a rule to the message number that show_error prints. A -1 marks rules whose message is
// built as text from the finding instead: residual water, and fill or surface above the land
// layers.
int message_code(LevelRule rule) {
  switch (rule) {
    case LevelRule::surcharge_ranges_overlap: return 28;
    case LevelRule::land_tops_not_falling: return 17;
    case LevelRule::sea_tops_not_falling: return 18;
    case LevelRule::no_fill_under_uneven_surface: return 64;
    case LevelRule::fill_not_above_ground_top: return 26;
    case LevelRule::fill_tops_not_falling: return 27;
    case LevelRule::fill_below_surface: return 66;
    case LevelRule::fill_on_level_surface: return 65;
    case LevelRule::fill_above_land_layers:
    case LevelRule::surface_above_land_layers: return -1;
    case LevelRule::residual_water_above_ground_top: return -1;
    // Raised where the layers are stacked (prepare_layer_boundaries), not here.
    case LevelRule::water_level_outside_land_layers: return 20;
    case LevelRule::ground_top_outside_land_layers: return 21;
    case LevelRule::seabed_outside_land_layers: return 19;
    case LevelRule::seabed_outside_sea_layers: return 22;
    case LevelRule::clay_cohesion_negative: return 61;
  }
  return -1;
}

// Ends the run with the message of the first finding among `rules`, in the rule's order.
void stop_on_first(const ConditionData& cd, std::initializer_list<LevelRule> rules) {
  // The outer loop runs over the findings, so the earliest finding in section_level_findings'
  // order wins among several matches, whatever its place in `rules`.
  for (const LevelFinding& f : section_level_findings(section_levels_input(cd)))
    for (LevelRule r : rules)
      if (f.rule == r) {
        // These rules carry both of their levels in value and other_value, and their message is
        // formatted from the finding.
        if (r == LevelRule::residual_water_above_ground_top)
          show_error(-1, residual_water_level_text(f.value, f.other_value));
        if (r == LevelRule::fill_above_land_layers || r == LevelRule::surface_above_land_layers)
          show_error(-1, above_land_layers_text(f));
        show_error(message_code(r));
      }
}

}  // namespace

int check_surcharge_overlap(const ConditionData& cd) {
  stop_on_first(cd, {LevelRule::surcharge_ranges_overlap});
  return 0;
}

int check_layers_and_fill(const ConditionData& cd) {
  // The fill layer count is stored in the run data before any rule is checked, so it is set even
  // when a rule below ends the run.
  run_data().fill_layer_count = fill_layer_count(section_levels_input(cd));
  stop_on_first(cd, {LevelRule::land_tops_not_falling, LevelRule::sea_tops_not_falling,
                     LevelRule::no_fill_under_uneven_surface,
                     LevelRule::fill_not_above_ground_top, LevelRule::fill_tops_not_falling,
                     LevelRule::fill_below_surface, LevelRule::fill_on_level_surface,
                     LevelRule::fill_above_land_layers, LevelRule::surface_above_land_layers});
  return 0;
}

// Prints the R.W.L. and the ground top to three decimals into a 256-byte buffer, then converts the
// text to CP932.
std::string residual_water_level_text(double rwl, double ground_top) {
  char text[256];
  std::snprintf(text, sizeof text,
                "(ERROR)-残留水位 R.W.L.(%.3f)が背面の地表面天端(%.3f)より高くなっています.\n"
                "残留水圧が計算できません.残留水位は地表面天端以下にして下さい.",
                rwl, ground_top);
  return utf8_to_cp932_lossy(text);
}

// The subject names a fill layer or a surface point by index + 1, so the zero-based index prints
// one-based: index 0 prints as 1.
std::string above_land_layers_text(const LevelFinding& f) {
  char what[64];
  if (f.rule == LevelRule::fill_above_land_layers)
    std::snprintf(what, sizeof what, "盛土層 %d の層上限", f.index + 1);
  else
    std::snprintf(what, sizeof what, "地表面形状の点 No.%d のＹ座標", f.index + 1);
  char text[512];
  std::snprintf(text, sizeof text,
                "(ERROR)-%s(%.3f)が陸側の土層の上端(%.3f)より高くなっています.\n"
                "土圧が計算できません.盛土と地表面は陸側の土層の上端以下にして下さい.",
                what, f.value, f.other_value);
  return utf8_to_cp932_lossy(text);
}

// This check runs as its own stage, apart from check_layers_and_fill, and looks only at the
// residual water rule.
int check_residual_water_level(const ConditionData& cd) {
  stop_on_first(cd, {LevelRule::residual_water_above_ground_top});
  return 0;
}

}  // namespace qvt::vaskude
