// Sliding: the passive earth pressure in front of the body and the resistance of its base
// against the horizontal forces toward the sea. Block bases may be inclined and may float on
// clay; wall and lattice bodies add the resistance of the soil between the walls.
#include "common/cp932.h"
#include "common/sliding_pages.h"
#include "engines/common/rounding_geometry.h"
#include "engines/meritan/meritan.h"

#include <cmath>
#include <string>
#include <vector>

namespace qvt::meritan {

namespace {

constexpr double kPi = 3.141592653589793;

std::string cp(const char* utf8) { return utf8_to_cp932_lossy(utf8); }

// A force, a resistance or a sum of the page, to 0.001 in its field's value width: none of them
// is bounded by the range table (a body 99,000 m wide weighs millions of kN/m, a floating clay's
// cohesion grows with depth), so each keeps a form legible in its field, its decimals while it
// can be set narrower, so the page's sums add up.
void force_field(engine::PrintFile& file, const SlidingField& field, double value) {
  engine::legible_sum_field(file, field.number, field.value, 3, value);
}

// A bounded value with `decimals`, right-aligned in its field's value width.
void fixed_field(engine::PrintFile& file, const SlidingField& field, int decimals, double value) {
  const std::string format =
      "%" + std::to_string(field.value) + "." + std::to_string(decimals) + "lf";
  number_field(file, field.number, format.c_str(), value);
}

void text_field(engine::PrintFile& file, const SlidingField& field, const std::string& cp932) {
  engine::text_field(file, field.number, cp932);
}

SlidingResult not_computed(SlidingResult r, const char* reason_utf8) {
  r.computed = false;
  r.reason = cp(reason_utf8);
  return r;
}

// The floating clay's cohesion at the base and its resistance c・B over `length`; a cohesion
// below 0 refuses the resistance (the page shows c and says why).
bool floating_resistance(const ConditionData& cd, const ResultChainWithLayers& chain,
                         double length, SlidingResult& r) {
  const BaseCohesion cb = base_cohesion(cd, chain);
  r.c = cb.value;
  r.reason = base_cohesion_refusal(cb, "底面の抵抗力が求められません。");
  if (!r.reason.empty()) {
    r.worked = FactorResult::Worked::all_but_resistance;
    return false;
  }
  r.r = rnd(r.c * length);
  return true;
}

}  // namespace

SlidingResult compute_sliding(const ConditionData& cd, const ResultChainWithLayers& chain,
                              SlidingProcedure procedure, int c) {
  const engine::ChainForceSummary& f = chain.base.force_summary[c];
  const engine::BearingLayer& bl = cd.bearing_layer;
  const engine::ImprovedBodyDims& dims = cd.body_dims;
  SlidingResult r;
  r.procedure = procedure;
  r.required = cd.safety_factors[0][c];
  r.mu = bl.friction_rule == 1 ? std::tan(bl.phi * kPi / 180.0) : bl.friction_mu;
  r.pv = passive_vertical_term(cd, f);
  r.sum_v = rnd(vertical_sum(cd, f));
  r.tau = cd.allowable_stresses[1][c];
  if (procedure == SlidingProcedure::block && cd.improvement_pattern == PATTERN_TANGENT_CIRCLES)
    r.tau = cd.allowable_stresses[2][c] * 0.5 * cd.improvement_ratio * 0.01;
  r.b = chain.base.body_totals[0];
  r.h = horizontal_sum(f);
  r.pp = f.slot[FS_PASSIVE_HORIZONTAL_FORCE];
  const int sea_count = chain.layers.sea_boundary_count;

  if (!(r.b > 0)) return not_computed(r, "改良体の幅 B が 0 以下のため計算できません。");

  if (procedure == SlidingProcedure::block) {
    r.floating = engine::floating_clay_base(bl);
    r.inclined = std::fabs(dims.dh1 - dims.dh2) > 0.0001;
    double cos_t = 1, sin_t = 0;
    r.b_slope = r.b;
    if (r.inclined) {
      r.theta = engine::round_to_unit(std::atan(std::fabs(dims.dh1 - dims.dh2) / r.b) * 180.0 / kPi,
                                      0.01, 0);
      cos_t = std::cos(r.theta * kPi / 180.0);
      sin_t = std::sin(r.theta * kPi / 180.0);
      if (bl.slope_length_width == 1) r.b_slope = rnd(r.b / cos_t);
    }
    if (r.floating) {
      if (sea_count < 1)
        return not_computed(r, "海側の土層がないため基礎地盤の粘着力が求められません。");
      if (!floating_resistance(cd, chain, r.b_slope, r)) return r;
    } else {
      r.r1 = r.inclined ? rnd(r.sum_v * r.mu * cos_t * cos_t) : rnd(r.sum_v * r.mu);
      r.r2 = rnd(r.tau * r.b_slope);
      r.r = r.r1 < r.r2 ? r.r1 : r.r2;
    }
    r.denominator = r.inclined ? r.h + r.sum_v * sin_t * cos_t : r.h;
  } else {
    r.floating = engine::floating_clay_base(bl);
    const double p = dims.ll + dims.ls;
    if (!(p > 0))
      return not_computed(r, "長壁と短壁の長さの和 (Ll + Ls) が 0 以下のため計算できません。");
    if (procedure == SlidingProcedure::lattice && !(dims.width > 0))
      return not_computed(r, "改良幅が 0 以下のため計算できません。");
    if (r.floating) {
      if (sea_count < 1)
        return not_computed(r, "海側の土層がないため基礎地盤の粘着力が求められません。");
      if (!floating_resistance(cd, chain, r.b, r)) return r;
      r.rs = 0;
    } else {
      if (sea_count < 2)
        return not_computed(r, "海側の土層がないため壁間の未改良土の粘着力が求められません。");
      if (procedure == SlidingProcedure::wall) {
        r.a = rnd(dims.ll / p);
        r.as = rnd(dims.ls / p);
      } else {
        r.a = rnd(dims.ll / p) + rnd(dims.ls / p * (dims.bl1 + dims.bl2) / dims.width);
        r.as = rnd(dims.ls / p * dims.bs / dims.width);
      }
      r.r1 = rnd(r.sum_v * r.mu);
      r.r2 = rnd(r.tau * r.b * r.a);
      r.r = r.r1 < r.r2 ? r.r1 : r.r2;
      r.ws = f.slot[FS_EFFECTIVE_WEIGHT_UNIMPROVED];
      r.cs = chain.layers.sea[sea_count - 2].bottom_cohesion;
      r.r1s = rnd(r.ws * r.mu);
      r.r2s = rnd(r.cs * r.b * r.as);
      r.rs = r.r1s < r.r2s ? r.r1s : r.r2s;
    }
    r.denominator = r.h;
  }
  if (!std::isfinite(r.r + r.rs + r.denominator))
    return not_computed(r, "抵抗力または水平力が数値になりません。");
  // No force toward the sea: the body cannot slide, but a factor against nothing is no
  // number; the check is reported rather than passed on a division by zero. The page lists
  // every force.
  if (!(r.denominator > 0)) {
    r.worked = FactorResult::Worked::all_but_factor;
    return not_computed(r, r.h == 0 && r.denominator == 0
                               ? "水平力が作用していない (H = 0) ため安全率が求められません。"
                               : "海側へ向かう水平力の合計が 0 以下のため安全率が求められません。");
  }
  r.fs = rdown((r.pp + r.r + r.rs) / r.denominator);
  if (!std::isfinite(r.fs)) {
    r.worked = FactorResult::Worked::nothing;
    return not_computed(r, "安全率が数値になりません。");
  }
  r.computed = true;
  r.passes = !(r.fs < r.required);
  return r;
}

namespace {

// The base the page of a result works with.
SlidingBase sliding_base(const SlidingResult& r) {
  if (r.procedure == SlidingProcedure::block) {
    if (r.floating) return r.inclined ? SlidingBase::clay_inclined : SlidingBase::clay_flat;
    return r.inclined ? SlidingBase::inclined : SlidingBase::flat;
  }
  return r.floating ? SlidingBase::clay_flat : SlidingBase::wall;
}

}  // namespace

std::string sliding_template(const ConditionData& cd, const SlidingResult& r, int c) {
  const char v = option_variant(cd);
  const SlidingOption option = v == 'e'   ? SlidingOption::backfill
                               : v == 'B' ? SlidingOption::passive
                                          : SlidingOption::neither;
  return sliding_page_name(sliding_base(r), cd.bearing_layer.friction_rule == 1, option, c != 0) +
         ".PFM";
}

namespace {

void friction_field(engine::PrintFile& file, const SlidingField& field, const ConditionData& cd) {
  if (cd.bearing_layer.friction_rule == 1)
    fixed_field(file, field, 2, cd.bearing_layer.phi);
  else if (cd.bearing_layer.friction_rule == 0)
    fixed_field(file, field, 2, cd.bearing_layer.friction_mu);
}

// The friction coefficient tan φ the check takes, which is not rounded: to seven
// decimals, so that ΣV・μ worked on the page gives R1 to its last printed digit for the forces
// of a quay section (four decimals miss it by 0.001 at ΣV 2900). The pages of a typed μ print it
// as typed.
void friction_coefficient_field(engine::PrintFile& file, const ConditionData& cd,
                                const SlidingResult& r, const SlidingResistanceFields& s) {
  if (cd.bearing_layer.friction_rule == 1) fixed_field(file, s.coefficient, 7, r.mu);
}

// The base's shear strength and its product with the base length. The
// tangent-circle body resists with its own shear strength τf (half the design strength over the
// improved share), the other bodies with the typed allowable shear stress τa.
void base_shear_fields(engine::PrintFile& file, const ConditionData& cd, bool inclined,
                       const SlidingResistanceFields& s) {
  const std::string tau = cd.improvement_pattern == PATTERN_TANGENT_CIRCLES ? "τ$Sf$Z" : "τ$Sa$Z";
  text_field(file, s.tau_symbol, cp(tau.c_str()));
  text_field(file, s.tau_length, cp((tau + (inclined ? "・B'" : "・B")).c_str()));
}

// The vertical forces and their sum, each term as ΣV takes it
// (downward positive, so the passive side's upward terms print negative). The terms the options
// leave out of ΣV print as not considered.
void vertical_fields(engine::PrintFile& file, const ConditionData& cd,
                     const engine::ChainForceSummary& f, const SlidingResult& r) {
  const SlidingVerticalFields v = sliding_vertical_fields(sliding_base(r));
  const auto not_considered = [&](const SlidingField& field) {
    engine::not_considered_field(file, field.number, field.value);
  };
  if (cd.custom_options.backfill_vertical_ignored != 0) {
    for (const SlidingField& field : {v.active, v.active_adhesion, v.passive_adhesion})
      not_considered(field);
  } else {
    force_field(file, v.active, f.slot[FS_ACTIVE_VERTICAL_FORCE]);
    force_field(file, v.active_adhesion, f.slot[FS_ACTIVE_SIDE_ADHESION]);
    force_field(file, v.passive_adhesion, f.slot[FS_PASSIVE_SIDE_ADHESION] + 0.0);
  }
  if (cd.custom_options.passive_vertical_ignored != 0)
    not_considered(v.passive_vertical);
  else
    force_field(file, v.passive_vertical, r.pv + 0.0);
  force_field(file, v.other, f.slot[FS_OTHER_VERTICAL_FORCE]);
  force_field(file, v.sum, r.sum_v);
}

void slope_length_field(engine::PrintFile& file, const ConditionData& cd, const SlidingResult& r,
                        const SlidingResistanceFields& s) {
  if (!r.inclined || cd.bearing_layer.slope_length_width != 1) return;
  text_field(file, s.slope_note,
             cp("（傾斜長") + engine::format_text("%1.3lf", r.b_slope) + cp("mを用いる）"));
}

// An operand of a working as its own line prints it, without the blanks before it.
std::string operand_text(int columns, double value) {
  return engine::legible_sum_value(value, 3, columns);
}

// "a ＋ b － c": the terms as their lines print them, each after the first with the sign the sum
// takes (a landward force subtracted by its size, never "＋ -250.000"). The one way every
// sliding page writes a sum of its terms.
std::string signed_sum(const std::vector<std::string>& terms) {
  std::string text = terms.front();
  for (std::size_t k = 1; k < terms.size(); ++k) text += " " + engine::signed_term_text(terms[k]);
  return text;
}

// The horizontal forces in the order the page lists them, each as its own line prints it.
std::vector<std::string> horizontal_terms(const engine::ChainForceSummary& f, const SlidingResult& r,
                                          bool seismic) {
  const SlidingSafetyFields w = sliding_safety_fields(sliding_base(r), seismic);
  std::vector<std::string> terms;
  if (seismic) terms.push_back(operand_text(w.inertia.value, f.slot[FS_SEISMIC_INERTIA]));
  terms.push_back(operand_text(w.active.value, f.slot[FS_ACTIVE_HORIZONTAL_FORCE]));
  terms.push_back(operand_text(w.water.value, f.slot[FS_RESIDUAL_WATER_FORCE]));
  if (seismic) terms.push_back(operand_text(w.dynamic.value, f.slot[FS_DYNAMIC_WATER_RESULTANT]));
  terms.push_back(operand_text(w.other.value, f.slot[FS_OTHER_HORIZONTAL_FORCE]));
  return terms;
}

// The horizontal forces' sum H that the pages of an inclined base (with ΣV・sinθ・cosθ)
// and the seismic pages of walls on friction ground divide by: its terms, as the list prints
// them, and its value, so that the page's sum of its terms ends in its value.
void horizontal_sum_field(engine::PrintFile& file, const engine::ChainForceSummary& f,
                          const SlidingResult& r, const SlidingResistanceFields& s, int c) {
  text_field(file, s.h_sum, signed_sum(horizontal_terms(f, r, c != 0)) + cp(" ＝ ") + operand_text(s.h_sum.value, r.h));
}

// The entries of the safety factor part, in the order a variant writes them: the resistances,
// the horizontal forces of the force summary and the factor with its verdict. Their fields are
// the page's (sliding_safety_fields).
enum What { PP, R, RS, ACTIVE, OTHER, WATER, DYNAMIC, INERTIA, FS, MARK, REQ, VERDICT };

SlidingField field_of(const SlidingSafetyFields& s, What what) {
  switch (what) {
    case PP: return s.pp;
    case R: return s.r;
    case RS: return s.rs;
    case ACTIVE: return s.active;
    case OTHER: return s.other;
    case WATER: return s.water;
    case DYNAMIC: return s.dynamic;
    case INERTIA: return s.inertia;
    case FS: return s.fs;
    case MARK: return s.mark;
    case REQ: return s.required;
    case VERDICT: return s.verdict;
  }
  return {};
}

// The floating clay's cohesion below 0 leaves its base without a resistance.
bool resistance_refused(const SlidingResult& r) {
  return !r.computed && r.worked == FactorResult::Worked::all_but_resistance;
}

// The base's resistance R where it stands on the page, or none where it is refused.
void resistance_field(engine::PrintFile& file, const SlidingField& field, const SlidingResult& r) {
  if (resistance_refused(r))
    engine::not_considered_field(file, field.number, field.value);
  else
    force_field(file, field, r.r);
}

void safety_fields(engine::PrintFile& file, const engine::ChainForceSummary& f,
                   const SlidingResult& r, int c, std::initializer_list<What> entries) {
  const SlidingSafetyFields fields = sliding_safety_fields(sliding_base(r), c != 0);
  for (const What what : entries) {
    const SlidingField field = field_of(fields, what);
    const auto force = [&](engine::ForceSlot slot) { force_field(file, field, f.slot[slot]); };
    switch (what) {
      case PP: force_field(file, field, r.pp); break;
      case R: resistance_field(file, field, r); break;
      case RS: force_field(file, field, r.rs); break;
      case ACTIVE: force(FS_ACTIVE_HORIZONTAL_FORCE); break;
      case OTHER: force(FS_OTHER_HORIZONTAL_FORCE); break;
      case WATER: force(FS_RESIDUAL_WATER_FORCE); break;
      case DYNAMIC: force(FS_DYNAMIC_WATER_RESULTANT); break;
      case INERTIA: force(FS_SEISMIC_INERTIA); break;
      // The factor is rounded down: its decimals are cut where it needs their room, so it never
      // reads more than it is. A case not computed has no factor and no mark (the reason
      // follows the page).
      case FS:
        if (r.computed)
          legible_number_field(file, field.number, field.value, 3, r.fs, engine::LessDecimals::cut);
        else
          engine::not_considered_field(file, field.number, field.value);
        break;
      case MARK:
        if (r.computed)
          text_field(file, field, engine::factor_mark_text(r.passes));
        else
          engine::not_considered_field(file, field.number, 2);
        break;
      case REQ: fixed_field(file, field, 3, r.required); break;
      case VERDICT: text_field(file, field, verdict_text(r.passes)); break;
    }
  }
}

// "(a ＋ b …)": the terms as their lines print them, each after the first with the sign the sum
// takes, the brackets closed on the last.
std::string bracketed_sum(const std::vector<std::string>& terms) { return "(" + signed_sum(terms) + ")"; }

// The factor's working in numbers, from its first bracket to its value, written whole (its page
// leaves the rest of the line to it): "(487.250 ＋ 2436.497) / (518.612 ＋ 92.718 ＋ 0.000) ＝
// 4.782", each operand as the page's list prints it, so no blank stands inside a bracket
// whatever the operands' widths.
void factor_working_field(engine::PrintFile& file, const engine::ChainForceSummary& f,
                          const SlidingResult& r, int c) {
  const SlidingBase base = sliding_base(r);
  const bool seismic = c != 0;
  const bool wall = base == SlidingBase::wall;
  // Each operand set as wide as its own line sets it, so the working repeats the list's numbers.
  const SlidingSafetyFields w = sliding_safety_fields(base, seismic);
  const int sum_v = sliding_vertical_fields(base).sum.value;
  std::vector<std::string> resist{operand_text(w.pp.value, r.pp), operand_text(w.r.value, r.r)};
  if (wall) resist.push_back(operand_text(w.rs.value, r.rs));
  const int h = sliding_resistance_fields(base).h_sum.value;
  std::string divisor;
  if (base == SlidingBase::inclined || base == SlidingBase::clay_inclined) {
    // sin θ・cos θ is positive: the product has ΣV's sign.
    const std::string theta = engine::format_text("%.2lf", r.theta);
    divisor = "(" + operand_text(h, r.h) + " " + engine::signed_term_text(operand_text(sum_v, r.sum_v)) +
              cp("×sin") + theta + cp("°×cos") + theta + cp("°)");
  } else if (wall && seismic) {
    divisor = operand_text(h, r.h);
  } else {
    divisor = bracketed_sum(horizontal_terms(f, r, seismic));
  }
  // Without a factor the working ends in none; without a resistance there is none to work.
  const std::string none = cp("───");
  if (resistance_refused(r)) {
    text_field(file, kSlidingFactorWorkingField, none);
    return;
  }
  const std::string fs = engine::legible_number_text(r.fs, 3, w.fs.value, engine::LessDecimals::cut);
  text_field(file, kSlidingFactorWorkingField,
             bracketed_sum(resist) + " / " + divisor + cp(" ＝ ") +
                 (r.computed ? fs.substr(fs.find_first_not_of(' ')) : none));
}

}  // namespace

void write_sliding_report(engine::PrintFile& file, const ConditionData& cd,
                          const ResultChainWithLayers& chain, const SlidingResult& r, int c) {
  const engine::ChainForceSummary& f = chain.base.force_summary[c];
  write_report_head(file, cd, "改良地盤系の滑動", c);
  file.page_record(sliding_template(cd, r, c));
  const bool seismic = c != 0;
  const bool r1_governs = r.r1 <= r.r2;
  const SlidingResistanceFields s = sliding_resistance_fields(sliding_base(r));
  fixed_field(file, s.required, 3, r.required);
  if (r.procedure == SlidingProcedure::block && !r.floating) {
    force_field(file, sliding_vertical_fields(sliding_base(r)).weight, f.slot[FS_EFFECTIVE_WEIGHT]);
    vertical_fields(file, cd, f, r);
    if (r.inclined) fixed_field(file, s.theta, 2, r.theta);
    friction_field(file, s.friction, cd);
    friction_coefficient_field(file, cd, r, s);
    force_field(file, s.r1, r.r1);
    fixed_field(file, s.tau, 3, r.tau);
    text_field(file, s.tau_note, cd.improvement_pattern == PATTERN_TANGENT_CIRCLES
                                     ? cp("改良体のせん断強度（τ$Sf$Z ＝ 1/2・q$Suck$Z・a$Sp$Z/100）")
                                     : cp("改良体の許容せん断応力度（設計条件の入力値）"));
    base_shear_fields(file, cd, r.inclined, s);
    fixed_field(file, s.width, 3, r.inclined ? r.b_slope : r.b);
    force_field(file, s.r2, r.r2);
    slope_length_field(file, cd, r, s);
    if (r.inclined) horizontal_sum_field(file, f, r, s, c);
    text_field(file, s.governing_mark, mark_text(!r1_governs));
    text_field(file, s.governing, r1_governs ? "1$Z" : "2$Z");
    if (!seismic)
      safety_fields(file, f, r, c, {PP, R, ACTIVE, OTHER, WATER, FS, MARK, REQ, VERDICT});
    else
      safety_fields(file, f, r, c,
                    {PP, R, ACTIVE, OTHER, WATER, DYNAMIC, INERTIA, FS, MARK, REQ, VERDICT});
  } else if (r.procedure == SlidingProcedure::block && r.inclined) {  // floating clay
    force_field(file, s.cohesion, r.c);
    fixed_field(file, s.width, 3, r.b_slope);
    resistance_field(file, s.resistance, r);
    force_field(file, sliding_vertical_fields(sliding_base(r)).weight, f.slot[FS_EFFECTIVE_WEIGHT]);
    vertical_fields(file, cd, f, r);
    fixed_field(file, s.theta, 2, r.theta);
    slope_length_field(file, cd, r, s);
    horizontal_sum_field(file, f, r, s, c);
    if (!seismic)
      safety_fields(file, f, r, c, {PP, R, ACTIVE, OTHER, WATER, FS, MARK, REQ, VERDICT});
    else
      safety_fields(file, f, r, c,
                    {PP, R, ACTIVE, OTHER, DYNAMIC, WATER, INERTIA, FS, MARK, REQ, VERDICT});
  } else if (r.floating) {  // flat block base, wall or lattice on floating clay
    force_field(file, s.cohesion, r.c);
    fixed_field(file, s.width, 3, r.b);
    resistance_field(file, s.resistance, r);
    if (!seismic)
      safety_fields(file, f, r, c, {PP, R, ACTIVE, OTHER, WATER, FS, MARK, REQ, VERDICT});
    else
      safety_fields(file, f, r, c,
                    {PP, R, ACTIVE, OTHER, DYNAMIC, WATER, INERTIA, FS, MARK, REQ, VERDICT});
  } else {  // wall or lattice on friction ground
    const bool r1s_governs = r.r1s <= r.r2s;
    force_field(file, sliding_vertical_fields(sliding_base(r)).weight,
                f.slot[FS_EFFECTIVE_WEIGHT_WITHOUT_UNIMPROVED]);
    vertical_fields(file, cd, f, r);
    friction_field(file, s.friction, cd);
    friction_coefficient_field(file, cd, r, s);
    force_field(file, s.r1, r.r1);
    fixed_field(file, s.tau, 3, r.tau);
    fixed_field(file, s.width, 3, r.b);
    fixed_field(file, s.share, 3, r.a);
    force_field(file, s.r2, r.r2);
    text_field(file, s.governing_mark, mark_text(!r1_governs));
    text_field(file, s.governing, r1_governs ? "1$Z" : "2$Z");
    force_field(file, s.ws, r.ws);
    friction_field(file, s.friction_s, cd);
    force_field(file, s.r1s, r.r1s);
    force_field(file, s.cs, r.cs);
    fixed_field(file, s.width_s, 3, r.b);
    fixed_field(file, s.share_s, 3, r.as);
    force_field(file, s.r2s, r.r2s);
    text_field(file, s.governing_mark_s, mark_text(!r1s_governs));
    text_field(file, s.governing_s, r1s_governs ? "1s$Z" : "2s$Z");
    if (!seismic) {
      safety_fields(file, f, r, c, {PP, R, RS, ACTIVE, OTHER, WATER, FS, MARK, REQ, VERDICT});
    } else {
      safety_fields(file, f, r, c, {PP, R, RS, ACTIVE, OTHER, WATER, INERTIA, DYNAMIC});
      horizontal_sum_field(file, f, r, s, c);
      safety_fields(file, f, r, c, {FS, MARK, REQ, VERDICT});
    }
  }
  factor_working_field(file, f, r, c);
}

namespace {

const FactorCheck kSliding{"滑動の検討", "改良地盤系の滑動", "03KAT", CV_SLIDING_FS,
                          CL_REQUIRED_SLIDING_FS, 0, &engine::ExternalResults::sliding_fs};

void check_sliding(const ConditionData& cd, ExternalState& state, SlidingProcedure procedure) {
  for (int c = 0; c < case_count(cd); ++c) {
    const SlidingResult r = compute_sliding(cd, state.chain, procedure, c);
    store_factor_case(cd, state, kSliding, c, r, [&](engine::PrintFile& file) {
      write_sliding_report(file, cd, state.chain, r, c);
    });
  }
}

}  // namespace

void check_sliding_block(const ConditionData& cd, ExternalState& state) {
  check_sliding(cd, state, SlidingProcedure::block);
}
void check_sliding_wall(const ConditionData& cd, ExternalState& state) {
  check_sliding(cd, state, SlidingProcedure::wall);
}
void check_sliding_lattice(const ConditionData& cd, ExternalState& state) {
  check_sliding(cd, state, SlidingProcedure::lattice);
}

}  // namespace qvt::meritan
