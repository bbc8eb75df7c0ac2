/*
 * Checks a project model before the engines run and words the first problem it finds.
 * engine_input_problem calls first_problem, which runs its checks in a fixed order and stops at
 * the first message: the improvement body's dimensions, then each wall block's geometry, then the
 * improved-body boxes against the improved-soil blocks, then the loaded top surcharge ranges, then
 * the order of levels and the clay cohesions, and last whether any improved soil exists. Level
 * findings come from section_level_findings fed by section_levels_input, and level_line words
 * them. cohesion_bounds turns one negative-cohesion finding into boundary values at which that
 * cohesion reaches zero.
 */
#include "frontend/model/input_check.h"

#include "common/block_check.h"
#include "common/body_blocks.h"
#include "common/numtext.h"
#include "common/section_levels.h"
#include "frontend/model/block_geometry.h"
#include "frontend/model/conditions_file.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace qvt::model {
// Caisson and footing caisson share the caisson shape; every other type, the soil blocks and an
// empty slot included, falls to the default and gets the polygon's head.
const BlockHead& head_of(const WallBlock& b) {
  switch (b.block_type) {
    case BLOCK_CAISSON:
    case BLOCK_FOOTING_CAISSON:
      return b.caisson.head;
    case BLOCK_COUNTERFORT:
      return b.counterfort.head;
    case BLOCK_QUAD:
      return b.quad.head;
    case BLOCK_LIBRARY:
      return b.library.head;
    default:
      return b.polygon.head;
  }
}

namespace {

template <int N>
void copy_parametric(const ParametricShape<N>& s, BlockCheckInput& in) {
  in.sub_type = s.sub_type;
  in.flag_a = s.flag_a;
  in.flag_b = s.flag_b;
  // The parametric arrays are copied row by row at fixed widths: four rows of 4 and two rows of 8
  // dimensions, and four rows of 8 part values.
  for (int r = 0; r < 4; ++r) std::copy_n(s.dims_a[r], 4, in.dims_a[r]);
  for (int r = 0; r < 2; ++r) std::copy_n(s.dims_b[r], 8, in.dims_b[r]);
  in.part_count = s.part_count;
  for (int r = 0; r < 4; ++r) std::copy_n(s.part_values[r], 8, in.part_values[r]);
}

BlockCheckInput check_input(const ProjectModel& m, const WallBlock& b) {
  BlockCheckInput in;
  in.block_type = b.block_type;
  in.vertex_count = b.polygon.vertex_count;
  // All POLYGON_VERTICES slots are copied whatever vertex_count says, so the check gets the unused
  // tail as the model holds it.
  std::copy_n(b.polygon.vertex_x.begin(), POLYGON_VERTICES, in.vertex_x.begin());
  std::copy_n(b.polygon.vertex_y.begin(), POLYGON_VERTICES, in.vertex_y.begin());
  // Only caisson, footing caisson and counterfort blocks carry parametric data; for every other
  // type those fields stay as BlockCheckInput was constructed.
  if (b.block_type == BLOCK_CAISSON || b.block_type == BLOCK_FOOTING_CAISSON)
    copy_parametric(b.caisson, in);
  else if (b.block_type == BLOCK_COUNTERFORT)
    copy_parametric(b.counterfort, in);
  // The library length is taken only when the index lies both within the registered count and
  // within the store; otherwise the field keeps its constructed value.
  const int index = b.library.library_index;
  if (b.block_type == BLOCK_LIBRARY && index >= 0 && index < m.shape_library_count &&
      index < SHAPE_LIBRARY_SIZE)
    in.library_length = m.shape_library[index].values[1];
  return in;
}

// The body of the improved-body page's boxes against the body its improved-soil blocks build,
// by the rule the engines hold the two files to; named by the page's boxes.
std::string body_problem(const ProjectModel& m) {
  const ImprovedBodyDims& b = m.conditions.body_dims;
  // Visits every vertex of each improved-soil block, polygon or rectangle. A slot whose vertex
  // range cannot be found is skipped, and so is any single vertex get_block_vertex refuses.
  auto each_vertex = [&](auto visit) {
    for (int slot = 0; slot < MAX_WALL_BLOCKS; ++slot) {
      const i16 type = m.wall_blocks[slot].block_type;
      if (type != BLOCK_SOIL_POLYGON && type != BLOCK_SOIL_RECTANGLE) continue;
      int first = 0, end = 0;
      if (!get_block_vertex_range(m, slot, first, end)) continue;
      for (int j = first; j < end; ++j) {
        double x = 0, y = 0;
        if (get_block_vertex(m, slot, j, x, y)) visit(x, y);
      }
    }
  };
  // Only sloped soil polygons give a reference Y to compare; rectangles do not take part.
  auto each_sloped_ref_y = [&](auto visit) {
    for (int slot = 0; slot < MAX_WALL_BLOCKS; ++slot)
      if (m.wall_blocks[slot].block_type == BLOCK_SOIL_POLYGON)
        visit(m.wall_blocks[slot].polygon.head.ref_y);
  };
  const std::optional<BodyMismatch> mismatch =
      body_blocks_mismatch({b.ref_x, b.ref_y, b.width, b.dh1, b.dh2}, each_vertex,
                           each_sloped_ref_y);
  // An empty string means the stated and built bodies agree.
  if (!mismatch) return {};
  // Row i serves the mismatch whose which converts to i, so the rows must keep the order of
  // BodyMismatch's five cases: first the page's box name, then the part of the improved soil.
  static constexpr const char* kBoxes[][2] = {
      {"「Ｘ」", "海側の端の位置"},
      {"「Ｂ」", "幅"},
      {"「Dh1」", "海側の下端標高"},
      {"「Dh2」", "陸側の下端標高"},
      {"の配置基準点 Ｙ", "傾斜した層の基準点 Ｙ"},
  };
  const auto& names = kBoxes[static_cast<int>(mismatch->which)];
  // Both values are shown to three decimals, so a stated width of 12.5 reads as 12.500.
  return std::string("改良体ページ") + names[0] + " (" + format_fixed(mismatch->stated, 3) +
         ") と改良土層の" + names[1] + " (" + format_fixed(mismatch->built, 3) +
         ") が一致しません。改良土層を登録し直すか、欄の値を直してください。";
}

SectionLevelsInput section_levels_input(const ProjectModel& m) {
  const ProjectConditions& c = m.conditions;
  SectionLevelsInput in;
  in.surface_shape = c.surface_shape;
  for (int side = 0; side < 2; ++side) {
    // The layer count is one less than the side's action points, as the conditions file gives it.
    in.soil_layer_counts[side] = soil_layers_in_file(c.pressure_points[side]);
    for (int i = 0; i < SOIL_LAYER_RECORDS; ++i) {
      const SoilLayer& l = c.soil_layers[side][i];
      in.soil_tops[side][i] = l.top_level;
      in.soil_types[side][i] = l.soil_type;
      in.soil_cohesion[side][i] = l.cohesion;
      in.soil_cohesion_gradient[side][i] = l.cohesion_gradient;
    }
  }
  for (int k = 0; k < MAX_EMBANKMENT_LAYERS; ++k) {
    in.fill_tops[k] = c.embankment_layers[k].top_level;
    in.fill_air[k] = c.embankment_layers[k].unit_weight_air;
    in.fill_submerged[k] = c.embankment_layers[k].unit_weight_submerged;
  }
  in.surface_point_count = c.surface_point_count;
  for (int p = 0; p < MAX_SURFACE_POINTS; ++p) in.surface_y[p] = c.surface_points[p].y;
  for (int k = 0; k < MAX_SURCHARGE_RANGES; ++k) {
    in.range_x_min[k] = c.surcharge_ranges[k].x_min;
    in.range_x_max[k] = c.surcharge_ranges[k].x_max;
  }
  // water_levels[2] is taken as the R.W.L. and water_levels[1] as the L.W.L.
  in.rwl = c.water_levels[2];
  in.lwl = c.water_levels[1];
  in.active_seabed_rule = c.active_seabed_rule;
  in.active_seabed_level = c.active_seabed_level;
  const int line25 = program_folder_line25(m);
  in.shallow_clay_method = line25 >= 0 ? line25 : c.shallow_clay_method;
  in.seismic_case = c.seismic_check != 0;
  in.clay_compare_shallow = c.clay_compare_shallow;
  in.cohesion_reference_level = c.cohesion_reference_level;
  in.surcharge_method = m.custom_options.surcharge_method;
  in.improvement_pattern = c.improvement_pattern;
  in.apparent_coef_method = c.apparent_coef_method;
  // The body's bottom comes from the improved-soil blocks as the engines read them, not from the
  // page's boxes.
  const ImprovedBodyBottom bottom = improved_body_bottom(m);
  in.body_found = bottom.found();
  in.rear_bottom = bottom.rear_y;
  in.front_bottom = bottom.front_y;
  return in;
}

// One line a finding: the page, the box or grid row, its value and what it must be. A soil
// layer's top is the Y of the action point it starts at; the ground top behind the wall is the
// first point of the active side.
std::string level_line(const LevelFinding& f) {
  // v is the finding's own value and w the value it is compared with, both to three decimals.
  const std::string v = format_fixed(f.value, 3), w = format_fixed(f.other_value, 3);
  const std::string ground_top = "地表面天端 = 土圧作用 主働側 作用点 1 の Ｙ " + w;
  // The land side's layers reach from the body's rear bottom up to 999.990.
  const std::string top = format_fixed(LAND_LAYERS_TOP, 3);
  const std::string land_layers =
      "主働側の土層の範囲: 改良土層の陸側の下端標高 " + w + " 以上 " + top + " 以下";
  const std::string land_layers_top = "主働側の土層の上端 " + top + " 以下";
  switch (f.rule) {
    case LevelRule::surcharge_ranges_overlap:
      // Row and point numbers are kept zero-based in findings and shown from 1.
      return "地表面「上載荷重 " + std::to_string(f.index + 1) + " 行目の Xmin」 " + v + "（" +
             std::to_string(f.other + 1) + " 行目の Xmax " + w + " 以上）";
    case LevelRule::land_tops_not_falling:
    case LevelRule::sea_tops_not_falling:
      return std::string("土圧作用「") +
             (f.rule == LevelRule::land_tops_not_falling ? "主働側" : "受働側") + " 作用点 " +
             std::to_string(f.index + 1) + " の Ｙ」 " + v + "（作用点 " +
             std::to_string(f.other + 1) + " の Ｙ " + w + " 未満）";
    case LevelRule::no_fill_under_uneven_surface:
      return "地表面「盛土層」 空中重量と水中重量のある層なし（任意形状の点の高さが異なるときは 1 "
             "層以上）";
    case LevelRule::fill_not_above_ground_top:
      return "地表面「盛土層 " + std::to_string(f.index + 1) + " の層上限」 " + v + "（" +
             ground_top + " を超える値）";
    case LevelRule::fill_tops_not_falling:
      return "地表面「盛土層 " + std::to_string(f.index + 1) + " の層上限」 " + v + "（盛土層 " +
             std::to_string(f.other + 1) + " の層上限 " + w + " 未満）";
    case LevelRule::fill_below_surface:
      return "地表面「盛土層 1 の層上限」 " + v + "（任意形状の点 No." +
             std::to_string(f.other + 1) + " の Y座標 " + w + " 以上）";
    case LevelRule::fill_on_level_surface:
      // Here index is the count of fill layers entered, so it is shown as it stands, without the
      // +1.
      return "地表面「盛土層」 " + std::to_string(f.index) +
             " 層（任意形状の点がすべて同じ高さのときは不要）";
    case LevelRule::fill_above_land_layers:
      return "地表面「盛土層 " + std::to_string(f.index + 1) + " の層上限」 " + v + "（" +
             land_layers_top + "）";
    case LevelRule::surface_above_land_layers:
      return "地表面「任意形状の点 No." + std::to_string(f.index + 1) + " の Y座標」 " + v + "（" +
             land_layers_top + "）";
    case LevelRule::residual_water_above_ground_top:
      return "設計条件「Ｒ．Ｗ．Ｌ」 " + v + "（" + ground_top + " 以下）";
    case LevelRule::water_level_outside_land_layers:
      // Index 0 names the R.W.L., any other index the L.W.L.
      return std::string("設計条件「") + (f.index == 0 ? "Ｒ．Ｗ．Ｌ" : "Ｌ．Ｗ．Ｌ") + "」 " + v +
             "（" + land_layers + "）";
    case LevelRule::ground_top_outside_land_layers:
      return "土圧作用「主働側 作用点 1 の Ｙ」 " + v + "（地表面天端: " + land_layers + "）";
    case LevelRule::seabed_outside_land_layers:
      return std::string(f.index == 0 ? "土圧作用「受働側 作用点 1 の Ｙ」 "
                                      : "土圧作用「主働土圧を計算する際の海底面 入力値」 ") +
             v + "（主働土圧を計算する際の海底面: " + land_layers + "）";
    case LevelRule::seabed_outside_sea_layers:
      // Index 0 marks a passive side with no sea-side layer at all, so no value is shown.
      if (f.index == 0) return "土圧作用「受働側」 作用点 2 点以上（海側の土層なし）";
      return "土圧作用「受働側 作用点 1 の Ｙ」 " + v + "（改良土層の海側の下端標高 " + w +
             " を超える値）";
    case LevelRule::clay_cohesion_negative:
      // For cohesion findings, other holds the side and index the layer; value is the level and
      // other_value the cohesion there.
      return std::string("土圧作用「") + (f.other == SIDE_ACTIVE ? "主働側" : "受働側") +
             " 土層 " + std::to_string(f.index + 1) + " の標高 " + v + " での粘着力」 " + w +
             "（0 以上: 基準面での粘着力、粘着勾配と設計条件の粘着基準線の標高で決まる値）";
  }
  // A rule with no wording gives an empty line.
  return {};
}

}  // namespace

std::vector<LevelFinding> level_findings(const ProjectModel& m) {
  return section_level_findings(section_levels_input(m));
}

std::string level_finding_line(const LevelFinding& f) { return level_line(f); }

namespace {

// The first value to the thousandth, from about `start` on upwards (`up`) or downwards, that
// `takes`: a few steps cover the rounding of the division the start came from. Values are
// whole thousandths as a box holds them (n / 1000), never sums of steps.
template <class Takes>
double first_taken(double start, bool up, Takes takes) {
  // Non-finite starts and starts beyond 1e12 give NaN; the bound keeps start * 1000 well inside
  // long long for llround.
  if (!std::isfinite(start) || std::fabs(start) > 1e12) return std::numeric_limits<double>::quiet_NaN();
  const long long step = up ? 1 : -1;
  // The start is rounded to whole thousandths: an upward start of 2.0004 gives n = 2000, that is
  // 2.000.
  long long n = std::llround(start * 1000.0);
  auto at = [](long long i) { return static_cast<double>(i) / 1000.0; };
  // Steps back at most four times while the value one step back still takes, so the answer is the
  // first taken value near the start, not merely a taken one.
  for (int k = 0; k < 4 && takes(at(n - step)); ++k) n -= step;
  // Then tries at most eight values onward; NaN when none of them takes.
  for (int k = 0; k < 8; ++k, n += step)
    if (takes(at(n))) return at(n);
  return std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

CohesionBounds cohesion_bounds(const ProjectModel& m, const LevelFinding& f) {
  const ProjectConditions& c = m.conditions;
  // The active side's layers are stored at index 1, the passive side's at 0.
  const SoilLayer& l = c.soil_layers[f.other == SIDE_ACTIVE ? 1 : 0][f.index];
  const double ref = c.cohesion_reference_level, z = f.value;
  const double c0 = l.cohesion, k = l.cohesion_gradient;
  // With cohesion 0 and gradient 1, the result is the factor the gradient is multiplied by at
  // level z.
  const double depth = clay_cohesion_at(ref, 0.0, 1.0, z);  // below the reference level
  auto ok = [](double cohesion) { return cohesion >= 0.0; };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  CohesionBounds b{nan, nan, nan, nan};
  // The start solves c0 + k·depth = 0 for c0; first_taken then tests clay_cohesion_at itself, so
  // the start only has to be close.
  b.cohesion_min = first_taken(-depth * k, true,
                               [&](double v) { return ok(clay_cohesion_at(ref, v, k, z)); });
  // A gradient bound exists only when that factor is negative; with k > 0 there are also bounds on
  // the reference level and on the layer's level. Any bound not computed stays NaN.
  if (depth < 0.0)
    b.gradient_max = first_taken(c0 / -depth, false,
                                 [&](double v) { return ok(clay_cohesion_at(ref, c0, v, z)); });
  if (k > 0.0) {
    b.reference_min = first_taken(z - c0 / k, true,
                                  [&](double v) { return ok(clay_cohesion_at(v, c0, k, z)); });
    b.level_max = first_taken(ref + c0 / k, false,
                              [&](double v) { return ok(clay_cohesion_at(ref, c0, k, v)); });
  }
  return b;
}

// The reason pairs a layer with the level and the cohesion it reaches there, shown to three
// decimals.
std::string cohesion_reason(const LevelFinding& f) {
  return std::string(f.other == SIDE_ACTIVE ? "主働側" : "受働側") + " 土層 " +
         std::to_string(f.index + 1) + " の粘着力が標高 " + format_fixed(f.value, 3) + " で " +
         format_fixed(f.other_value, 3) + " になるため";
}

namespace {

// One list of findings under its head, at most kListedLevelFindings lines and the count of the
// rest: as the list of values outside their ranges, a blank line after the head and after the
// list.
std::string findings_list(const char* head, const std::vector<LevelFinding>& found) {
  if (found.empty()) return {};
  std::string text = std::string(head) + "\n";
  std::size_t listed = 0;
  for (const LevelFinding& f : found) {
    // Lines beyond kListedLevelFindings are not worded; the closing line gives how many were left
    // out.
    if (listed == kListedLevelFindings) break;
    text += "\n" + level_line(f);
    ++listed;
  }
  if (found.size() > listed) text += "\nほか " + std::to_string(found.size() - listed) + " 件";
  return text + "\n";
}

// Every level or range out of the order the earth pressures need, and every clay whose cohesion
// falls below zero, each list under the head that says what is wrong.
std::string levels_problem(const ProjectModel& m) {
  std::vector<LevelFinding> order, cohesion;
  // Each finding goes to exactly one of the two lists, by its rule.
  for (const LevelFinding& f : level_findings(m))
    (f.rule == LevelRule::clay_cohesion_negative ? cohesion : order).push_back(f);
  const std::string levels = findings_list(kMsgLevelsOutOfOrder, order);
  const std::string clays = findings_list(kMsgClayCohesionNegative, cohesion);
  // The blank separating line is added only when both lists have text.
  if (levels.empty() || clays.empty()) return levels + clays;
  return levels + "\n" + clays;
}

std::string first_problem(const ProjectModel& m) {
  const ProjectConditions& c = m.conditions;
  // The aggregate fills the first six fields in declaration order; ds and dl are set after it.
  BodyCheckInput body{c.improvement_pattern, c.body_dims.ll, c.body_dims.ls,
                      c.body_dims.bs,        c.body_dims.bl1, c.body_dims.bl2};
  body.ds = c.body_dims.ds;
  body.dl = c.body_dims.dl;
  // The body check needs to know whether any improved-soil block exists; the same flag decides the
  // last check below.
  for (int slot = 0; slot < MAX_WALL_BLOCKS; ++slot) {
    const i16 type = m.wall_blocks[slot].block_type;
    if (type == BLOCK_SOIL_POLYGON || type == BLOCK_SOIL_RECTANGLE) body.has_soil_blocks = true;
  }
  // The improvement check's message is prefixed with the page's name; the later checks word their
  // own.
  if (std::string why = improvement_problem(body); !why.empty()) return "改良地盤: " + why;
  // Blocks are checked in slot order, so the lowest-numbered faulty block is reported.
  for (int slot = 0; slot < MAX_WALL_BLOCKS; ++slot)
    if (std::string named = named_block_problem(m, slot); !named.empty()) return named;
  if (std::string why = body_problem(m); !why.empty()) return why;
  // The top surcharge ranges are checked only when they are not marked ignored, and only the first
  // TOP_RANGES_LOADED of them, each with its row index.
  if (c.top_surcharge_ignored == 0) {
    for (int k = 0; k < TOP_RANGES_LOADED; ++k) {
      const SurchargeRange& r = c.top_surcharges[k];
      if (std::string why = top_range_problem({r.x_min, r.x_max, {r.load[0], r.load[1]}}, k);
          !why.empty())
        return why;
    }
  }
  if (std::string why = levels_problem(m); !why.empty()) return why;
  // The engines take every moment about the body's toe, the front of its improved soil.
  if (!body.has_soil_blocks) return kMsgNoImprovedSoil;
  // Empty means every check passed.
  return {};
}

}  // namespace

// As the engines read the blocks from the block file the front end writes.
ImprovedBodyBottom improved_body_bottom(const ProjectModel& m) {
  ImprovedBodyBottom bottom;
  for (const WallBlock& b : m.wall_blocks) {
    const PolygonShape& p = b.polygon;
    // Rectangles pass only the first X value beside their reference point; polygons pass all their
    // vertices. Other block types add nothing.
    if (b.block_type == BLOCK_SOIL_RECTANGLE)
      bottom.add_rectangle(p.head.ref_x, p.head.ref_y, p.vertex_x[0]);
    else if (b.block_type == BLOCK_SOIL_POLYGON)
      bottom.add_polygon(p.head.ref_x, p.head.ref_y, p.vertex_count, p.vertex_x.data(),
                         p.vertex_y.data());
  }
  return bottom;
}

std::string block_problem(const ProjectModel& m, const WallBlock& block) {
  // A negative block type marks a slot with no block and reports nothing.
  if (block.block_type < 0) return {};
  return block_geometry_problem(check_input(m, block));
}

std::string named_block_problem(const ProjectModel& m, int slot) {
  // A slot outside the store reports nothing rather than failing.
  if (slot < 0 || slot >= MAX_WALL_BLOCKS) return {};
  const WallBlock& b = m.wall_blocks[slot];
  const std::string why = block_problem(m, b);
  if (why.empty()) return why;
  // Numbers the block from 1 and names it by its head, whatever its type.
  return "ブロック" + std::to_string(slot + 1) + "《" + head_of(b).name + "》: " + why;
}

std::string engine_input_problem(const ProjectModel& m) {
  // The request to check the input is added only to a real message, so an empty result still means
  // no problem.
  std::string why = first_problem(m);
  return why.empty() ? why : why + "\n入力データを確認してください。";
}

}  // namespace qvt::model
