// Bearing capacity of the in-situ ground under the body: the allowable bearing capacity qa by
// the practical formulas for a sandy or a clay bearing layer, held against the maximum reaction
// (the larger edge value) from the ground reaction of the same case.
#include "common/check_verdict.h"
#include "common/cp932.h"
#include "engines/common/engine_message.h"
#include "engines/common/pressure_helpers.h"
#include "engines/meritan/meritan.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace qvt::meritan {

namespace {

std::string cp(const char* utf8) { return utf8_to_cp932_lossy(utf8); }

// The field that holds the page's working from its first operand on (qa's on the sandy
// block page, cb's on the clay page): it reaches the line's end.
constexpr int kWorkingField = 30;

BearingResult not_computed(BearingResult r, std::string reason_cp932) {
  r.computed = false;
  r.reason = std::move(reason_cp932);
  return r;
}
BearingResult not_computed(BearingResult r, const char* reason_utf8) {
  return not_computed(std::move(r), cp(reason_utf8));
}

// The practical formula's range worked with the page's values: k・B'/cb and whether it holds
// (≦ 4) or qa is 0 (> 4). With no cohesion at the base the ratio is unbounded unless k・B' is 0.
std::string clay_range_text(double k, double width, const BearingResult& r) {
  const std::string held = r.out_of_range ? cp(" ＞ 4：q$Sa$Z ＝ 0 とする") : cp(" ≦ 4");
  if (r.cb == 0) return cp(r.out_of_range ? "∞（c$Sb$Z ＝ 0）" : "0（k・B' ＝ 0）") + held;
  return engine::format_text("%.3lf", k) + cp("×") + engine::format_text("%.3lf", width) + "/" +
         engine::format_text("%.3lf", r.cb) + cp(" ＝ ") + engine::format_text("%.3lf", r.t) +
         held;
}

// The lines of qa: the practical formula worked with the page's values, or, beyond its range,
// qa taken as 0 with no working (the formula does not hold there).
void clay_formula_fields(engine::PrintFile& file, double k, const BearingResult& r) {
  if (r.out_of_range) {
    text_field(file, 25, engine::format_cp932(
                             "q$Sa$Z ＝ %.3lf kN/m$U2$Z（k・B'/c$Sb$Z ＞ 4：実用式の適用範囲外のため 0 とする。F$Sreq$Z は用いない）",
                             r.qa));
    text_field(file, 26, "");
    text_field(file, 27, "");
    return;
  }
  text_field(file, 25, cp("q$Sa$Z ＝ 1/F$Sreq$Z・(1.018・k・B' ＋ 5.14・c$Sb$Z) ＋ q$S0$Z"));
  text_field(file, 26, engine::format_cp932("   ＝ 1/%.3lf×(1.018×%.3lf×%.3lf ＋ 5.14×%.3lf) ＋ %.3lf",
                                            r.f, k, r.effective_width, r.cb, r.overburden));
  text_field(file, 27, engine::format_cp932("   ＝ %.3lf kN/m$U2$Z", r.qa));
}

}  // namespace

void base_overburden(const ConditionData& cd, const ResultChainWithLayers& chain,
                     double& overburden, std::vector<std::string>& lines) {
  overburden = 0;
  const double zs = cd.soil_layers[engine::SIDE_PASSIVE][0].top_level;
  const double zw = cd.water_levels[1];
  const auto& sea = chain.layers.sea;
  std::vector<std::string> terms;
  for (int j = 0; j + 1 < chain.layers.sea_boundary_count; ++j) {
    if (!(rnd(sea[j].top_level) <= rnd(zs))) continue;  // above the seabed
    // The thickness and the middle's height above the L.W.L. as lengths (shown_length): a
    // layer whose middle lies on the L.W.L. weighs submerged wherever the section stands.
    const double thickness = engine::shown_length(sea[j].top_level - sea[j + 1].top_level);
    const double gamma =
        engine::shown_length((sea[j].top_level + sea[j + 1].top_level) * 0.5 - zw) > 0.0
            ? sea[j].unit_weight_air
            : sea[j].unit_weight_submerged;
    overburden += thickness * gamma;
    terms.push_back(engine::product_term_text(gamma, thickness));
  }
  // The page prints every γ and h as the sum uses them (a unit weight as typed, a thickness to
  // the millimetre), so the sum is theirs exactly and is rounded once, as its reader works it:
  // rounding each product first would leave the printed total a unit or more off its terms.
  overburden = rnd(overburden);
  // The sum folds over as many lines as its terms need, each line going on under the first term.
  lines = engine::folded_sum_lines(
      cp("    q$S0$Z ＝ Σγ・h ＝ "), 18, terms,
      cp(engine::format_text(" ＝ %.3lf kN/m$U2$Z", overburden == 0 ? 0.0 : overburden).c_str()));
}

std::string bearing_sum_name(int c) { return c == 0 ? "JJ_SIJ0S.PFM" : "JJ_SIJ1S.PFM"; }

void write_bearing_sum(const BearingResult& r, int c, const std::filesystem::path& folder) {
  const std::string name = bearing_sum_name(c);
  engine::PrintFile t;
  open_report(t, (folder / name).string());
  engine::write_text_template(t, name, static_cast<int>(r.overburden_lines.size()),
                              r.overburden_lines);
  close_report(t);
}

std::optional<WallSpacing> wall_spacing(const engine::ImprovedBodyDims& dims) {
  const double ll = dims.ll, ls = dims.ls;
  if (!(ll + ls > 0)) return std::nullopt;
  WallSpacing s;
  s.r = rnd(ll / (ll + ls));
  if (!(s.r > 0)) return std::nullopt;
  s.n = rnd(1 / s.r);
  return s;
}

BearingResult compute_bearing(const ConditionData& cd, const ResultChainWithLayers& chain,
                              bool wall, double reaction, double effective_width, int c) {
  const engine::BearingLayer& bl = cd.bearing_layer;
  BearingResult r;
  r.f = cd.safety_factors[2][c];
  r.reaction = reaction;
  r.effective_width = effective_width;
  // The wall procedure reads the soil type as clay only for 1, the block procedure as sandy
  // only for 0; the front end writes no other value.
  const bool clay = wall ? bl.soil_type == 1 : bl.soil_type != 0;
  if (clay)
    r.variant = BearingVariant::clay;
  else
    r.variant = wall ? BearingVariant::wall_separate : BearingVariant::block_sandy;
  // A factor of 0 would leave the case unchecked and counted as passed.
  if (!(r.f > 0))
    return not_computed(r, "支持力の安全率が 0 以下のため許容支持力が求められません。");
  if (chain.layers.sea_boundary_count < 1)
    return not_computed(r, "海側の土層がないため改良体底面の位置が求められません。");
  base_overburden(cd, chain, r.overburden, r.overburden_lines);
  const double qp = r.overburden;
  if (r.variant == BearingVariant::block_sandy) {
    // The design method divides the overburden term q' Nq by F as well; kept as it is.
    r.qa = rnd((1 / r.f) * (bl.shape_factor * bl.unit_weight * effective_width * bl.bearing_nr +
                            qp * bl.bearing_nq) +
               qp);
  } else if (r.variant == BearingVariant::clay) {
    const BaseCohesion cb = base_cohesion(cd, chain);
    r.base_level = cb.level;
    r.cb = cb.value;
    const double kc = bl.cohesion_gradient;
    // Below 0 the formula would give a capacity from a tension, even one below 0.
    if (std::string why = base_cohesion_refusal(cb, "許容支持力が求められません。"); !why.empty())
      return not_computed(r, std::move(why));
    // Without cohesion at the base the ratio is unbounded when the cohesion grows with depth.
    if (r.cb == 0)
      r.out_of_range = kc * effective_width > 0;
    else
      r.out_of_range = (r.t = rnd(kc * effective_width / r.cb)) > 4;
    r.qa = r.out_of_range ? 0.0
                          : rnd((1 / r.f) * (1.018 * kc * effective_width + 5.14 * r.cb) + qp);
  } else {
    const double ll = cd.body_dims.ll, ls = cd.body_dims.ls;
    if (!(ll + ls > 0))
      return not_computed(r, "長壁と短壁の長さの和 (Ll + Ls) が 0 以下のため許容支持力が求められません。");
    const std::optional<WallSpacing> spacing = wall_spacing(cd.body_dims);
    if (!spacing)
      return not_computed(r, "長壁の比率が 0 以下のため許容支持力が求められません。");
    r.r = spacing->r;
    r.n = spacing->n;
    r.qn = rnd(qp * bl.bearing_nq / r.f + qp);
    r.ql = rnd(0.5 * bl.unit_weight * ll * bl.bearing_nr / r.f);
    if (r.n >= 3) {
      r.variant = BearingVariant::wall_separate;
      r.qa = r.qn + r.ql;
    } else if (r.n < 1) {
      return not_computed(r, "長壁の比率が 1 を超えるため許容支持力が求められません。");
    } else {
      r.variant = BearingVariant::wall_close;
      r.body_width = chain.base.body_totals[0];
      r.qb = rnd(0.5 * bl.unit_weight * r.body_width * bl.bearing_nr / r.f);
      r.qi = rnd((r.qb - r.ql) * 0.5 * (3 - 1 / r.r) + r.ql);
      r.qa = r.qn + r.qi;
    }
  }
  if (!std::isfinite(r.qa)) return not_computed(r, "許容支持力が数値になりません。");
  r.computed = true;
  r.passes = !(r.qa < reaction);
  return r;
}

namespace {
// The subscript of the reaction qa is held against: the larger of the toe's and the heel's
// (the ground reaction page names it), not the toe's q1 alone.
const char* const kHeldReaction = "$Smax$Z";
}  // namespace

void write_bearing_report(engine::PrintFile& file, const ConditionData& cd,
                          const BearingResult& r, int c) {
  const engine::BearingLayer& bl = cd.bearing_layer;
  write_report_head(file, cd, "原地盤の許容支持力　", c);
  // The sum of the overburden, generated beside the page, and the page's part below it.
  const auto sum_lines = [&](const char* rest) {
    file.block_record(bearing_sum_name(c));
    file.block_record(rest);
  };
  const double qp = r.overburden;
  switch (r.variant) {
    case BearingVariant::block_sandy:
      file.page_record("JJ_SIJ01.PFM");
      sum_lines("JJ_SIJ03.PFM");
      number_field(file, 0, "%5.2lf", bl.shape_factor);
      number_field(file, 1, "%5.3lf", bl.unit_weight);
      number_field(file, 2, "%6.3lf", r.effective_width);
      number_field(file, 3, "%6.3lf", bl.bearing_nr);
      number_field(file, 4, "%8.3lf", qp);
      number_field(file, 5, "%6.3lf", bl.bearing_nq);
      number_field(file, 8, "%5.3lf", r.f);
      // qa's working written whole, each operand as the list above prints it, so that no blank
      // stands inside its brackets: "1/2.500×(0.50×10.000×16.000×114.000 ＋ 45.000×80.000) ＋
      // 45.000".
      text_field(file, kWorkingField,
                 engine::format_cp932("1/%.3lf×(%.2lf×%.3lf×%.3lf×%.3lf ＋ %.3lf×%.3lf) ＋ %.3lf",
                                      r.f, bl.shape_factor, bl.unit_weight, r.effective_width,
                                      bl.bearing_nr, qp, bl.bearing_nq, qp));
      // The capacity stands on the verdict line: where it needs fewer decimals it is cut, so it
      // never reads as more than the body has (19409.836 reads 19409.83).
      legible_number_field(file, 10, 8, 3, r.qa, engine::LessDecimals::cut);
      text_field(file, 11, engine::factor_mark_text(r.passes));
      text_field(file, 12, kHeldReaction);
      number_field(file, 13, "%8.3lf", r.reaction);
      text_field(file, 14, verdict_text(r.passes));
      break;
    case BearingVariant::clay:
      file.page_record("JJ_SIJ02.PFM");
      sum_lines("JJ_SIJ04.PFM");
      number_field(file, 8, "%6.3lf", bl.cohesion_gradient);
      number_field(file, 9, "%6.3lf", r.effective_width);
      // The cohesion is given at the cohesion reference level; the page works it down to the
      // base.
      number_field(file, 21, "%8.3lf", bl.cohesion);
      number_field(file, 22, "%8.3lf", cd.cohesion_reference_level);
      number_field(file, 23, "%8.3lf", r.base_level);
      // cb worked from the reference level down to the base, a negative level in brackets so
      // that no blank stands inside them: "20.000 ＋ 4.000×(-10.000 － (-15.000)) ＝ 40.000".
      text_field(file, kWorkingField,
                 engine::number_text(bl.cohesion) + cp(" ＋ ") + engine::number_text(bl.cohesion_gradient) + cp("×(") +
                     engine::number_text(cd.cohesion_reference_level) + cp(" － ") +
                     engine::factor_text(r.base_level, 0) + cp(") ＝ ") + engine::number_text(r.cb) +
                     cp(" kN/m$U2$Z"));
      text_field(file, 24, clay_range_text(bl.cohesion_gradient, r.effective_width, r));
      // Beyond the formula's range qa is 0 whatever the factor: it is marked, not compared.
      if (r.out_of_range)
        file.mark_record(14, engine::unused_mark(5));
      else
        number_field(file, 14, "%5.3lf", r.f);
      number_field(file, 15, "%8.3lf", qp);
      legible_number_field(file, 16, 8, 3, r.qa, engine::LessDecimals::cut);
      clay_formula_fields(file, bl.cohesion_gradient, r);
      text_field(file, 17, engine::factor_mark_text(r.passes));
      text_field(file, 18, kHeldReaction);
      number_field(file, 19, "%8.3lf", r.reaction);
      text_field(file, 20, verdict_text(r.passes));
      break;
    case BearingVariant::wall_separate:
    case BearingVariant::wall_close: {
      const bool close = r.variant == BearingVariant::wall_close;
      file.page_record("JJ_SIJ12.PFM");
      file.block_record("JJ_SIJ15.PFM");
      number_field(file, 0, "%6.3lf", r.r);
      number_field(file, 1, "%6.3lf", r.n);
      sum_lines(close ? "JJ_SIJ14.PFM" : "JJ_SIJ13.PFM");
      number_field(file, 2, "%8.3lf", qp);
      number_field(file, 3, "%8.3lf", bl.bearing_nq);
      number_field(file, 4, "%6.3lf", r.f);
      number_field(file, 5, "%8.3lf", qp);
      number_field(file, 6, "%8.3lf", r.qn);
      number_field(file, 7, "%6.3lf", bl.unit_weight);
      number_field(file, 8, "%6.3lf", cd.body_dims.ll);
      number_field(file, 9, "%8.3lf", bl.bearing_nr);
      number_field(file, 10, "%6.3lf", r.f);
      number_field(file, 11, "%8.3lf", r.ql);
      if (!close) {
        number_field(file, 12, "%8.3lf", r.qn);
        number_field(file, 13, "%8.3lf", r.ql);
        legible_number_field(file, 14, 8, 3, r.qa, engine::LessDecimals::cut);
        text_field(file, 15, engine::factor_mark_text(r.passes));
        text_field(file, 16, kHeldReaction);
        number_field(file, 17, "%8.3lf", r.reaction);
        text_field(file, 18, verdict_text(r.passes));
      } else {
        number_field(file, 12, "%6.3lf", bl.unit_weight);
        number_field(file, 13, "%6.3lf", r.body_width);
        number_field(file, 14, "%8.3lf", bl.bearing_nr);
        number_field(file, 15, "%6.3lf", r.f);
        number_field(file, 16, "%8.3lf", r.qb);
        number_field(file, 17, "%8.3lf", r.ql);
        number_field(file, 18, "%8.3lf", r.qb);
        number_field(file, 19, "%8.3lf", r.ql);
        number_field(file, 20, "%6.3lf", r.r);
        number_field(file, 21, "%8.3lf", r.qi);
        number_field(file, 22, "%8.3lf", r.qn);
        number_field(file, 23, "%8.3lf", r.qi);
        legible_number_field(file, 24, 8, 3, r.qa, engine::LessDecimals::cut);
        text_field(file, 25, engine::factor_mark_text(r.passes));
        text_field(file, 26, kHeldReaction);
        number_field(file, 27, "%8.3lf", r.reaction);
        text_field(file, 28, verdict_text(r.passes));
      }
      break;
    }
  }
}

namespace {

int check_bearing(const ConditionData& cd, ExternalState& state, bool wall) {
  for (int c = 0; c < case_count(cd); ++c) {
    const std::string name = report_name(c, "06SIJ");
    const auto fail = [&](const std::string& reason) {
      report_not_computed(cp("支持力の検討"), c, reason);
      // The summary's line still carries the ground reaction the check holds against the
      // capacity it could not find: the page shows it beside the failed mark.
      const std::string held =
          state.reaction_computed[c]
              ? cp("最大地盤反力 q$Smax$Z ＝ ") +
                    engine::format_text("%.3lf", state.summary.values[c][CV_MAX_REACTION]) +
                    cp(" kN/m$U2$Z ：許容支持力 q$Sa$Z が求められないため ＯＵＴ")
              : std::string();
      engine::write_not_computed_report(cd, name, "原地盤の許容支持力　", c, cp("支持力の検討"),
                                        reason, held);
      // Not computed, told apart from a capacity the formula gives as 0.
      state.summary.limits[c][CL_ALLOWABLE_BEARING] = check_limit_unknown(CHECK_BEARING);
      state.summary.failed[c][2] = 1;
    };
    if (!state.reaction_computed[c]) {
      fail(cp("地盤反力が求められていないため照査できません。"));
      continue;
    }
    const BearingResult r =
        compute_bearing(cd, state.chain, wall, state.summary.values[c][CV_MAX_REACTION],
                        state.bearing_width[c], c);
    if (!r.computed) {
      fail(r.reason);
      continue;
    }
    // A capacity beyond what the summary's line can carry would be written there as not
    // computed while this page passed it: one check, one verdict.
    if (r.qa > check_limit_range(CHECK_BEARING).most) {
      fail(cp("許容支持力が取り得る範囲を超えました。"));
      continue;
    }
    if (r.out_of_range)
      engine::engine_message(engine::MessageKind::Error, std::string(engine::kErrorTitle),
                             cp("支持力：実用式の適用範囲を超えました "));
    engine::PrintFile file;
    open_report(file, name);
    write_bearing_report(file, cd, r, c);
    close_report(file);
    write_bearing_sum(r, c, ".");
    state.results.allowable_bearing[c] = r.qa;
    state.summary.limits[c][CL_ALLOWABLE_BEARING] = r.qa;
    state.summary.failed[c][2] = r.qa < state.summary.values[c][CV_MAX_REACTION] ? 1 : 0;
  }
  return 0;
}

}  // namespace

int check_bearing_block(const ConditionData& cd, ExternalState& state) {
  return check_bearing(cd, state, false);
}

int check_bearing_wall(const ConditionData& cd, ExternalState& state) {
  return check_bearing(cd, state, true);
}

}  // namespace qvt::meritan
