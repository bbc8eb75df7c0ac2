// The shear check of the improved body on the vertical plane where the spread superstructure
// load meets its top, the short walls' shear of wall and lattice bodies, and the internal
// stress of tangent-circle bodies.
#include "common/cp932.h"
#include "engines/common/engine_message.h"
#include "engines/jorpela/jorpela.h"

#include <algorithm>
#include <cmath>

namespace qvt::jorpela {

using engine::number_field;
using engine::rnd;
using engine::text_field;

namespace {

// The fields that hold a working from its first bracket to its value (they reach the line's
// end): the spread width bt on the short-wall and internal stress pages, τs on the short-wall
// page's second part.
constexpr int kSpreadWidthWorkingField = 30;
constexpr int kShortWallShearWorkingField = 30;

constexpr double kPi = 3.141592653589793;

std::string cp(const char* utf8) { return utf8_to_cp932_lossy(utf8); }

// A case the shear check cannot make counts as failed: the long wall's line (the block
// pattern's only one), and the short wall's too when `short_wall_too`.
void fail_shear(InternalState& state, int c, bool short_wall_too) {
  const auto cu = static_cast<std::size_t>(c);
  state.summary.values[cu][CV_SHEAR_STRESS] = 0;
  state.summary.failed[cu][4] = 1;
  if (short_wall_too) {
    state.summary.values[cu][CV_SHORT_WALL_SHEAR_STRESS] = 0;
    state.summary.failed[cu][5] = 1;
  }
}

// The load cases without a shear plane, shown together in one box after the cases.
void report_no_shear_plane(const std::vector<int>& cases) {
  if (!cases.empty())
    engine::engine_message(engine::MessageKind::Error, cp("せん断応力度"),
                           no_shear_plane_text(cases));
}

std::string variant_name(const ConditionData& cd, const char* plain, const char* stem) {
  const char v = engine::option_variant(cd);
  if (v == 'N') return plain;
  return std::string(stem) + v + ".PFM";
}

void weight_table_head(engine::PrintFile& f, bool walls) {
  f.page_record("QVT_BW00.PFM");
  text_field(f, 0, cp("Ｂ$SＬ$Z間の有効重量（Ｗ）"));
  if (walls) text_field(f, 1, cp("x壁割合"));
}

void weight_total(engine::PrintFile& f, double w) {
  f.block_record("QVT_BW02.PFM");
  number_field(f, 0, "%10.3lf", w);
}

// Under a wall or lattice body's table: which rows take the long walls' share and which the
// short walls', with the two shares as the rows print them.
void wall_share_legend(engine::PrintFile& f, const ConditionData& cd) {
  f.block_record("QVT_BW03.PFM");
  number_field(f, 0, "%5.3lf", long_wall_ratio(cd));
  number_field(f, 1, "%5.3lf", short_wall_ratio(cd));
}

// Why a case has no shear plane, on its page (the run's message names the cases together).
std::string no_plane_reason() {
  return cp("改良体内にせん断面がありません。上部工の検討点から、鉛直に対し分散角だけ海側へ傾けて"
            "下ろした荷重の分布線が、改良体の上面と改良体の範囲内で交わりません。");
}

void not_computed_page(const ConditionData& cd, const std::string& name, int c,
                       const std::string& why) {
  engine::write_not_computed_report(cd, name, "改良地盤のせん断応力度", c, cp("せん断応力度の検討"),
                                    why);
}

}  // namespace

// What the value at the far end of the reaction's width is, in the ground reaction page's words:
// behind the middle of the base that page gives the heel its own value as q2, while the shear
// check takes the toe's q1 over the whole width; a distribution that ends in 0 ends where the
// contact does; otherwise it runs to the heel's q2.
std::string reaction_end_text(double q1, double q_end) {
  if (q_end == q1) return cp("前端の q$S1$Z を全幅に一様に（等分布）");
  if (q_end == 0) return cp("前端の q$S1$Z から直線的に減り B$Se$Z の端で 0");
  return cp("後端の q$S2$Z（前端の q$S1$Z から直線的に変わる分布）");
}

namespace {

// Fields 02 to 06, 32, 40 to 42 and 44 of the result block, alike in both patterns: the spread
// angle, the toe part and the ground reaction under it (q1 at the toe, qe at the end of Be, qB at
// the plane) with R, worked as toe_reaction took them.
void toe_reaction_fields(engine::PrintFile& f, double angle_rad, double bl, double q1, double q2,
                         double be, const ToeReaction& tr, bool with_ratio, bool spread_used) {
  // From a check point on the body's top (h 0) the plane starts at the point whatever θ.
  if (spread_used)
    number_field(f, 2, "%6.3lf", rnd(angle_rad * 180 / kPi + 30));
  else
    f.mark_record(2, engine::unused_mark(6));
  number_field(f, 3, "%8.3lf", bl);
  engine::legible_sum_field(f, 4, 8, 3, q1);
  engine::legible_sum_field(f, 5, 8, 3, q2);
  text_field(f, 32, reaction_end_text(q1, q2));
  number_field(f, 6, "%6.3lf", be);
  const ToeReactionLines lines = toe_reaction_lines(q1, q2, be, bl, tr, with_ratio);
  text_field(f, 40, lines.qb_formula);
  text_field(f, 41, lines.qb_working);
  text_field(f, 42, lines.r_formula);
  text_field(f, 44, lines.r_working);
}

// A difference of two levels as a page works it, the lower one bracketed when it is negative.
std::string levels_text(double upper, double lower) {
  return engine::format_cp932(lower < 0 ? "%.3lf － (%.3lf)" : "%.3lf － %.3lf", upper, lower);
}

// Whether the plane of a case lies inside the body (block pattern: also before its back face).
bool plane_inside(const ShearGeometry& g, int c, double body_width, bool block) {
  const auto cu = static_cast<std::size_t>(c);
  return g.plane_found[cu] && !(block && g.toe_part_width[cu] >= body_width);
}

// Fields 30 and 31: FP and PPV, the passive side's forces downward positive, as the sliding and
// reaction pages list them and as τ subtracts them with W. A term the
// options leave out of τ (Fv without the passive vertical force, both without the backfill's
// vertical forces, which then were never computed) prints as not considered.
// Field 46: τ's working whole, from its first bracket to its value, R and W as the page's
// lines give them and the passive terms τ takes added to W, each with the sign the sum takes
// ("－ 848.250", never "＋ -848.250"): "(544.446 － (88.500 ＋ 0.000 － 130.558))/5.000 ＝
// 117.301 kN/m2", so no blank stands inside a bracket whatever the terms' count and width.
// Without the backfill's vertical forces τ is (R － W)/L.
void passive_side_fields(engine::PrintFile& f, const ConditionData& cd, double r, double w,
                         double fa, double fv, double l, double tau) {
  const bool backfill = cd.custom_options.backfill_vertical_ignored != 0;
  const bool vertical = !backfill && cd.custom_options.passive_vertical_ignored == 0;
  if (backfill)
    engine::not_considered_field(f, 30, 8);
  else
    number_field(f, 30, "%8.3lf", fa + 0.0);
  if (!vertical)
    engine::not_considered_field(f, 31, 8);
  else
    number_field(f, 31, "%8.3lf", fv + 0.0);
  const std::string tail = engine::format_cp932(")/%.3lf ＝ %s kN/m$U2$Z", l,
                                                engine::legible_sum_value(tau, 3, 8).c_str());
  const std::string head = "(" + engine::number_text(r) + " ";
  if (backfill) {
    text_field(f, 46, head + engine::subtracted_term_text(w) + tail);
    return;
  }
  std::vector<double> terms{fa};
  if (vertical) terms.push_back(fv);
  text_field(f, 46, head + engine::format_cp932("－ (%.3lf ", w + 0.0) +
                        engine::added_terms_text(terms) + ")" + tail);
}

// The superstructure's load spread from its check point down to the body top, alike on the
// short-wall and the internal stress pages: the typed reaction Pc over its width b0 and the
// typed angle θ + 30° of case c, the two levels with their signs and the width bt and the
// reaction q worked from them, as the spread was computed.
void spread_fields(engine::PrintFile& f, const engine::BodyReaction& br, const ShearGeometry& g,
                   int c, bool spread_used) {
  const auto cu = static_cast<std::size_t>(c);
  number_field(f, 9, "%8.3lf", br.reaction);
  number_field(f, 21, "%8.3lf", br.check_y);
  number_field(f, 20, "%8.3lf", g.body_top);
  if (!spread_used) {
    // From a check point on the body's top the load spreads over no height: bt is b0 whatever
    // θ, and q is Pc whatever b0, so neither is taken; the marks say so, as the design
    // conditions do.
    for (int field : {11, 12, 13, 27}) f.mark_record(field, engine::unused_mark(8));
    // bt's working has no numbers to show: its line is marked, with why.
    text_field(f, kSpreadWidthWorkingField,
               cp("───（照査点が改良体上面にあり荷重は分散しない：q ＝ P$Sc$Z）"));
    number_field(f, 14, "%8.3lf", g.spread_reaction[cu]);
    return;
  }
  number_field(f, 11, "%8.3lf", br.spread_width);
  number_field(f, 12, "%8.3lf", br.spread_angle + 30);
  number_field(f, 27, "%8.3lf", br.spread_angle);
  // bt's working written whole, from its first bracket to its value, so that no blank stands
  // inside a bracket: "(tan 30.000° ＋ tan 30.000°)×(-10.000 － (-12.000)) ＋ 5.000 ＝ 7.309 m".
  text_field(f, kSpreadWidthWorkingField,
             engine::format_cp932("(tan %.3lf° ＋ tan %.3lf°)×(", br.spread_angle + 30,
                                  30 - br.spread_angle) +
                 levels_text(br.check_y, g.body_top) +
                 engine::format_cp932(") ＋ %.3lf ＝ %.3lf m", br.spread_width,
                                      g.spread_width[cu]));
  number_field(f, 13, "%8.3lf", g.spread_width[cu]);
  number_field(f, 14, "%8.3lf", g.spread_reaction[cu]);
}

}  // namespace

// The spread line leans from the vertical by the stored angle plus 30°, which is the 分散角 the
// design conditions page shows; the message names that box.
std::string no_shear_plane_text(const std::vector<int>& cases) {
  std::string list;
  for (int c : cases) list += (list.empty() ? "" : "、") + std::string(c == 0 ? "常時" : "地震時");
  return cp(("改良体内にせん断面がありません。（" + list +
             "）\n原因：上部工の検討点から、鉛直に対し分散角だけ海側へ傾けて下ろした荷重の分布線が、"
             "改良体の上面と改良体の範囲内で交わりません。上部工の検討点の位置 (または分散角) を"
             "見直してください。\nこの検討は満足しない (OUT) ものとして扱います。")
                .c_str());
}

void check_shear_block(const ConditionData& cd, InternalState& state) {
  ShearGeometry g;
  shear_angles(cd, g);
  if (!shear_plane_intersection(cd, g)) shear_plane_block(cd, g);
  const double body = cd.body_dims.width;
  std::vector<int> no_plane;
  for (int c = 0; c < engine::case_count(cd); ++c) {
    const auto cu = static_cast<std::size_t>(c);
    const std::string name = engine::report_name(c, "08SEN");
    state.summary.limits[cu][CL_ALLOWABLE_SHEAR_STRESS] = cd.allowable_stresses[1][c];
    const bool inside = plane_inside(g, c, body, true);
    if (!inside || !reaction_known(state, c)) {
      const std::string why =
          inside ? cp("地盤反力が求められていないためせん断応力度が求められません。") : no_plane_reason();
      if (!inside)
        no_plane.push_back(c);
      else
        engine::report_not_computed(cp("せん断応力度の検討"), c, why);
      fail_shear(state, c, false);
      not_computed_page(cd, name, c, why);
      continue;
    }
    const double bl = g.toe_part_width[cu], l = g.plane_length[cu];
    const double q1 = state.external.reaction[cu][0], q2 = state.external.reaction[cu][1];
    const double be = state.external.effective_width[cu];
    const auto& fs = state.chain.base.force_summary[cu].slot;
    const double fa = fs[FS_PASSIVE_SIDE_ADHESION], fv = fs[FS_PASSIVE_VERTICAL_FORCE];
    const double ta = cd.allowable_stresses[1][c];

    engine::PrintFile f;
    engine::open_report(f, name);
    engine::write_report_head(f, cd, "改良地盤のせん断応力度", c);
    f.page_record(variant_name(cd, "JJ_SEN01.PFM", "JJ_SE01"), "JJ_SEN01.PZK");
    weight_table_head(f, false);
    const ToeWeight w = toe_part_weight(cd, bl, &f);
    weight_total(f, w.w);
    f.block_record(g.sloped ? variant_name(cd, "JJ_SEN03.PFM", "JJ_SE03")
                            : variant_name(cd, "JJ_SEN02.PFM", "JJ_SE02"));
    number_field(f, 0, "%6.3lf", g.sloped ? g.cross_x[cu] : g.a);
    number_field(f, 1, "%6.3lf", g.sloped ? g.cross_y[cu] : g.b);
    const ToeReaction tr = toe_reaction(q1, q2, be, bl, 1.0);
    const double tau = shear_stress(cd, tr.r, w.w, fa, fv, l);
    const bool passes = shear_passes(tau, ta);
    toe_reaction_fields(f, g.angle_rad[cu], bl, q1, q2, be, tr, false,
                        engine::input_use(cd, engine::Input::load_spread).used);
    number_field(f, 15, "%8.3lf", w.w);
    number_field(f, 16, "%6.3lf", l);
    number_field(f, 17, "%8.3lf", l);
    passive_side_fields(f, cd, tr.r, w.w, fa, fv, l, tau);
    engine::legible_sum_field(f, 21, 8, 3, tau);
    text_field(f, 22, engine::stress_mark_text(passes));
    number_field(f, 23, "%8.3lf", ta);
    text_field(f, 24, engine::verdict_text(passes));
    state.results.shear_stress[cu] = tau;
    engine::close_report(f);
    state.summary.values[cu][CV_SHEAR_STRESS] = tau;
    state.summary.limits[cu][CL_ALLOWABLE_SHEAR_STRESS] = ta;
    state.summary.failed[cu][4] = passes ? 0 : 1;
  }
  report_no_shear_plane(no_plane);
}

void check_shear_wall(const ConditionData& cd, InternalState& state) {
  ShearGeometry g;
  spread_widths(cd, g);
  shear_plane_wall(cd, g);
  const bool lattice = cd.improvement_pattern == PATTERN_LATTICE;
  const auto& d = cd.body_dims;
  const double rl = long_wall_ratio(cd), rs = short_wall_ratio(cd);
  std::vector<int> no_plane;
  for (int c = 0; c < engine::case_count(cd); ++c) {
    const auto cu = static_cast<std::size_t>(c);
    const std::string name = engine::report_name(c, "08SEN");
    const double ta = cd.allowable_stresses[1][c];
    state.summary.limits[cu][CL_ALLOWABLE_SHEAR_STRESS] = ta;
    if (!plane_inside(g, c, 0, false)) {
      no_plane.push_back(c);
      fail_shear(state, c, true);
      not_computed_page(cd, name, c, no_plane_reason());
      continue;
    }
    const engine::BodyReaction& br = cd.body_reactions[c];
    if (g.spread_width[cu] < 1e-12 && br.reaction != 0) {
      // The superstructure's load would be lost on a spread width of nothing.
      const std::string why =
          cp("上部工の荷重の分布幅が 0 以下のため荷重が失われます。分布幅と分散角を確認してください。");
      engine::report_not_computed(cp("せん断応力度の検討"), c, why);
      fail_shear(state, c, true);
      not_computed_page(cd, name, c, why);
      continue;
    }
    const double bl = g.toe_part_width[cu], l = g.plane_length[cu];
    const double q1 = state.external.reaction[cu][0], q2 = state.external.reaction[cu][1];
    const double be = state.external.effective_width[cu];
    const auto& fs = state.chain.base.force_summary[cu].slot;
    const double fa = fs[FS_PASSIVE_SIDE_ADHESION], fv = fs[FS_PASSIVE_VERTICAL_FORCE];
    // The long walls hold the ground reaction under the toe part against its weight; the short
    // walls carry the spread load and the blocks above them and need no reaction. Without the
    // reaction the report holds the short-wall page alone.
    const bool reaction = reaction_known(state, c);

    engine::PrintFile f;
    engine::open_report(f, name);
    engine::write_report_head(f, cd, "改良地盤のせん断応力度", c);
    if (!reaction) {
      // The page says so above the short walls' check, which needs no reaction.
      const std::string check = cp("長壁のせん断応力度の検討");
      const std::string why = cp("地盤反力が求められていないため長壁のせん断応力度が求められません。");
      engine::report_not_computed(check, c, why);
      fail_shear(state, c, false);
      f.page_record(engine::not_computed_template_name(name));
      engine::write_not_computed_template(name, check, c, why);
    }
    if (reaction) {
      f.page_record(variant_name(cd, "JJ_SEN11.PFM", "JJ_SE11"), "JJ_SEN11.PZK");
      weight_table_head(f, true);
    }
    const ToeWeight w = toe_part_weight(cd, bl, reaction ? &f : nullptr);
    if (reaction) {
      weight_total(f, w.w);
      wall_share_legend(f, cd);
      const double ratio = lattice ? lattice_reaction_ratio(cd, bl) : rl;
      const ToeReaction tr = toe_reaction(q1, q2, be, bl, ratio);
      const double tau = shear_stress(cd, tr.r, w.w, fa, fv, l);
      const bool passes = shear_passes(tau, ta);
      f.block_record(variant_name(cd, "JJ_SEN12.PFM", "JJ_SE12"));
      number_field(f, 0, "%6.3lf", g.a);
      number_field(f, 1, "%6.3lf", g.b);
      toe_reaction_fields(f, g.angle_rad[cu], bl, q1, q2, be, tr, true,
                          engine::input_use(cd, engine::Input::load_spread).used);
      const std::array<std::string, 2> ratio_lines = reaction_ratio_text(cd, bl, ratio);
      text_field(f, 43, ratio_lines[0]);
      text_field(f, 45, ratio_lines[1]);
      number_field(f, 15, "%8.3lf", w.w);
      // The plane's length as the check works it: the body's height H on the long walls and
      // the short walls' height on the plane.
      text_field(f, 33, levels_text(g.plane_top, g.plane_base));
      number_field(f, 16, "%6.3lf", g.plane_top - g.plane_base);
      text_field(f, 35, short_wall_plane_height_text(cd, g, c));
      number_field(f, 17, "%6.3lf", rl);
      number_field(f, 18, "%6.3lf", short_wall_plane_height(cd, g, c));
      number_field(f, 19, "%6.3lf", rs);
      number_field(f, 20, "%8.3lf", l);
      passive_side_fields(f, cd, tr.r, w.w, fa, fv, l, tau);
      engine::legible_sum_field(f, 25, 8, 3, tau);
      text_field(f, 26, engine::stress_mark_text(passes));
      number_field(f, 27, "%8.3lf", ta);
      text_field(f, 28, engine::verdict_text(passes));
      state.results.shear_stress[cu] = tau;
      state.summary.values[cu][CV_SHEAR_STRESS] = tau;
      state.summary.failed[cu][4] = passes ? 0 : 1;
    }

    // The short walls carry the spread load and the improved soil above their bottom.
    std::vector<std::string> p0_terms;
    const double p0 = top_block_pressure(cd, p0_terms);
    const double q = g.spread_reaction[cu];
    const bool short_computed = d.ds > 0;
    const double tau_s = short_computed ? rnd((q * 1.0 + w.p + p0) * d.ls / (2 * d.ds)) : 0.0;
    const bool short_passes = short_computed && shear_passes(tau_s, ta);
    f.page_record("JJ_SEN13.PFM");
    // The case's own check point and angle, as its spread was computed.
    spread_fields(f, br, g, c, engine::input_use(cd, engine::Input::load_spread).used);
    // The sums P and P0, as long as the blocks and the soil above the walls' bottom make them,
    // are a text generated beside the page; the rest of the page and its sketch follow.
    std::vector<std::string> sums =
        pressure_sum_lines("P", 1, w.p_terms, w.p, "せん断面で切られる上部工ブロックはない");
    for (const std::string& line :
         pressure_sum_lines("P$S0$Z", 2, p0_terms, p0, "短壁下端より上に改良体はない"))
      sums.push_back(line);
    const std::string sums_name = short_wall_sums_name(c);
    f.block_record(sums_name);
    engine::PrintFile sums_file;
    engine::open_report(sums_file, sums_name);
    engine::write_text_template(sums_file, sums_name, static_cast<int>(sums.size()), sums);
    engine::close_report(sums_file);
    f.block_record("JJ_SEN14.PFM", "JJ_SEN13.PZK");
    // τs's working written whole, from its first bracket to its value, so that no blank stands
    // inside a bracket: "(195.587 ＋ 0.000 ＋ 17.700)×1.000/(2×3.000) ＝ 35.548 kN/m2". Without
    // a depth Ds it ends without a value, and why follows the page.
    text_field(f, kShortWallShearWorkingField,
               "(" + engine::number_text(q) + " " + engine::added_terms_text({w.p, p0}) +
                   engine::format_cp932(
                       ")×%.3lf/(2×%.3lf) ＝ %s", d.ls, d.ds,
                       short_computed
                           ? (engine::legible_sum_value(tau_s, 3, 8) + cp(" kN/m$U2$Z")).c_str()
                           : cp("───").c_str()));
    if (short_computed) {
      engine::legible_sum_field(f, 5, 8, 3, tau_s);
      text_field(f, 6, engine::stress_mark_text(short_passes));
    } else {
      engine::not_considered_field(f, 5, 8);
      engine::not_considered_field(f, 6, 2);
    }
    number_field(f, 7, "%8.3lf", ta);
    text_field(f, 8, engine::verdict_text(short_passes));
    if (short_computed) state.results.short_wall_shear_stress[cu] = tau_s;
    if (!short_computed) {
      const std::string check = cp("短壁のせん断応力度の検討");
      const std::string why = cp("短壁の深さ Ds が 0 以下のため短壁のせん断応力度が求められません。");
      engine::report_not_computed(check, c, why);
      // A text of its own: the long walls' may stand above, where the reaction is missing.
      const std::string why_name = engine::report_name(c, "08SES");
      f.block_record(engine::not_computed_template_name(why_name));
      engine::write_not_computed_template(why_name, check, c, why);
    }
    engine::close_report(f);
    state.summary.values[cu][CV_SHORT_WALL_SHEAR_STRESS] = tau_s;
    state.summary.failed[cu][5] = short_passes ? 0 : 1;
  }
  report_no_shear_plane(no_plane);
}

double internal_stress_limit(const ConditionData& cd, int c) {
  return std::min(cd.allowable_stresses[0][c], cd.allowable_stresses[2][c]);
}

std::string internal_stress_notes_name(int c) { return c == 0 ? "JJ_ORK0Q.PFM" : "JJ_ORK1Q.PFM"; }
std::string internal_stress_sum_name(int c) { return c == 0 ? "JJ_ORK0S.PFM" : "JJ_ORK1S.PFM"; }
std::string short_wall_sums_name(int c) { return c == 0 ? "JJ_SEN0S.PFM" : "JJ_SEN1S.PFM"; }

std::vector<std::string> internal_stress_notes_lines(const ConditionData& cd,
                                                     const InternalState& state, int c) {
  const auto cu = static_cast<std::size_t>(c);
  const double p1 = state.summary.values[cu][CV_MAX_REACTION];
  const double q1 = state.external.reaction[cu][0], q2 = state.external.reaction[cu][1];
  // The maximum reaction is the larger of the toe's and the heel's: above the toe's q1 it is
  // the heel's; equal to a uniform q1 = q2 both edges carry it.
  std::string edge;
  if (p1 > q1) edge = engine::format_cp932("後端 (かかと) の値。前端 (つま先) は %.3lf kN/m$U2$Z", q1);
  else if (q2 == q1) edge = cp("前端と後端が等しい");
  else edge = cp("前端 (つま先) の値");
  // Each line within the page's 100 columns, whatever the values.
  std::vector<std::string> lines{""};
  lines.push_back(engine::format_cp932(
      "  P$S1$Z ＝ 改良体底面の最大地盤反力 (前端と後端の地盤反力の大きいほう) ＝ %.3lf kN/m$U2$Z", p1));
  lines.push_back(cp("        (") + edge + ")");
  lines.push_back(cp("  許容値 ＝ 許容圧縮応力度 σca と設計基準強度 quck の小さいほう"));
  lines.push_back(engine::format_cp932("        ＝ min(%.3lf, %.3lf) ＝ %.3lf kN/m$U2$Z",
                                       cd.allowable_stresses[0][c], cd.allowable_stresses[2][c],
                                       internal_stress_limit(cd, c)));
  return lines;
}

void check_internal_stress(const ConditionData& cd, InternalState& state) {
  ShearGeometry g;
  spread_widths(cd, g);
  shear_plane_block(cd, g);
  const double ap = cd.improvement_ratio;
  for (int c = 0; c < engine::case_count(cd); ++c) {
    const auto cu = static_cast<std::size_t>(c);
    const std::string name = engine::report_name(c, "08ORK");
    const double limit = internal_stress_limit(cd, c);
    state.summary.limits[cu][CL_INTERNAL_STRESS_LIMIT] = limit;
    const engine::BodyReaction& br = cd.body_reactions[c];
    const char* why = nullptr;
    if (!(ap > 0)) why = "改良率 ap が 0 以下です。";
    else if (g.spread_width[cu] < 1e-12 && br.reaction != 0)
      why = "上部工の荷重の分布幅が 0 以下です。分布幅と分散角を確認してください。";
    else if (!reaction_known(state, c)) why = "地盤反力が求められていません。";
    if (why) {
      engine::report_not_computed(cp("内部応力の検討"), c, cp(why));
      engine::write_not_computed_report(cd, name, "改良地盤の内部応力", c, cp("内部応力の検討"),
                                        cp(why));
      engine::remove_stale_report(internal_stress_notes_name(c));
      engine::remove_stale_report(internal_stress_sum_name(c));
      state.summary.values[cu][CV_INTERNAL_STRESS] = 0;
      state.summary.failed[cu][7] = 1;
      continue;
    }
    engine::PrintFile f;
    engine::open_report(f, name);
    engine::write_report_head(f, cd, "改良地盤の内部応力", c);
    f.page_record("JJ_ORK01.PFM");
    spread_fields(f, br, g, c, engine::input_use(cd, engine::Input::load_spread).used);
    std::vector<std::string> terms;
    const double x_line = cd.toe_x + g.toe_part_width[cu];
    const double p = overlying_pressure_circle(cd, x_line, terms);
    const double q = g.spread_reaction[cu];
    const double p1d = q + p;
    const double p1 = state.summary.values[cu][CV_MAX_REACTION];
    number_field(f, 29, "%8.3lf", x_line);
    // The sum Po, as long as the blocks the line cuts make it, is a text generated beside the
    // page; the rest of the page follows it.
    const std::vector<std::string> sum =
        pressure_sum_lines("P$So$Z", 2, terms, p, "この鉛直線で切られる上部工ブロックはない");
    const std::string sum_name = internal_stress_sum_name(c);
    f.block_record(sum_name);
    engine::PrintFile sum_file;
    engine::open_report(sum_file, sum_name);
    engine::write_text_template(sum_file, sum_name, static_cast<int>(sum.size()), sum);
    engine::close_report(sum_file);
    f.block_record("JJ_ORK02.PFM");
    number_field(f, 14, "%8.3lf", q);
    number_field(f, 15, "%8.3lf", p);
    number_field(f, 16, "%8.3lf", p1d);
    number_field(f, 17, "%8.3lf", p1);
    const bool prime = p1d > p1;
    const double s0 = prime ? p1d : p1;
    text_field(f, 26, cp(prime ? "＞" : "＜"));
    text_field(f, 25, cp(prime ? "P'$S1$Z" : "P$S1$Z"));
    const double sigma = rnd(s0 / (ap / 100));
    const bool passes = !(sigma > limit);
    number_field(f, 0, "%8.3lf", s0);
    number_field(f, 1, "%5.1lf", ap);
    number_field(f, 6, "%5.3lf", ap / 100);
    engine::legible_sum_field(f, 2, 8, 3, sigma);
    number_field(f, 3, "%8.3lf", limit);
    text_field(f, 4, engine::stress_mark_text(passes));
    text_field(f, 5, engine::verdict_text(passes));
    const std::string notes = internal_stress_notes_name(c);
    f.block_record(notes);
    engine::close_report(f);
    const std::vector<std::string> lines = internal_stress_notes_lines(cd, state, c);
    engine::PrintFile t;
    engine::open_report(t, notes);
    engine::write_text_template(t, notes, static_cast<int>(lines.size()), lines);
    engine::close_report(t);
    state.results.internal_stress[cu] = sigma;
    state.summary.values[cu][CV_INTERNAL_STRESS] = sigma;
    state.summary.failed[cu][7] = passes ? 0 : 1;
  }
}

}  // namespace qvt::jorpela
