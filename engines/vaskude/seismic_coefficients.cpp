// Seismic coefficients of the land records: the design coefficient above the R.W.L., the
// apparent coefficient below it (direct, general, NIKEN or ARAYOKO formula), the clay band
// rules between the active seabed and 10 m below it, and the composite angles θ = atan k.
#include "common/cp932.h"
#include "common/unit_rounding.h"
#include "engines/common/engine_entry.h"
#include "engines/common/engine_message.h"
#include "engines/common/message_table.h"
#include "engines/common/pressure_helpers.h"
#include "engines/vaskude/pressure_formulas.h"

#include <cmath>
#include <numbers>

namespace qvt::vaskude {

using engine::round_to_decimals;
using engine::show_error;

namespace {

// Converts θ to degrees so that seismic_composite_angle can round it to 0.1° and convert it back.
constexpr double kRadToDeg = 180.0 / std::numbers::pi;

// A denominator that a hand-edited file can make zero: the formula has no value there.
[[noreturn]] void no_apparent_coefficient() {
  // The message reports a zero denominator in the apparent coefficient and asks the user to check
  // the layers' unit weights and the surcharge.
  show_error(-1, utf8_to_cp932_lossy(
                     "(ERROR)-見掛けの震度の計算で分母が 0.0 になりました.\n"
                     "土層の単位体積重量と上載荷重を確認して下さい."));
}

// The water depth at the active seabed as a length, as the records' depths below the R.W.L.
// are (shown_length).
double hw_at_seabed(const ConditionData& cd, const LandSet& set, double s) {
  // The depth runs from the ground top record's top level only when the R.W.L. record is at or
  // above the ground top record, residual_water_rule is 1 and a ground top exists. Otherwise it
  // runs from water_levels[2].
  if (set.rwl_index <= set.ground_top_index && cd.custom_options.residual_water_rule == 1 &&
      set.ground_top_index >= 0)
    return engine::length_between(set.table.rec[set.ground_top_index].top_level, s);
  return engine::length_between(cd.water_levels[2], s);
}

}  // namespace

// Bundles the main land table, its work records and the header's ground top and R.W.L. indices,
// with the arayoko flag false.
LandSet main_land_set() {
  EarthPressureData& d = run_data();
  return LandSet{d.land, d.work.land, d.work.header.ground_top_index, d.work.header.rwl_index,
                 false};
}

// The same bundle built from the arayoko tables and indices, with the arayoko flag true. The
// coefficient and surcharge routines branch on that flag.
LandSet arayoko_land_set() {
  EarthPressureData& d = run_data();
  return LandSet{d.arayoko_land, d.work.arayoko_land, d.arayoko_gti, d.arayoko_rwl, true};
}

// Each kind is asked at most once per run, because a yes is remembered in answered_yes. A no calls
// stop_engine. kind indexes kTexts directly, so only its three values are valid.
void ask_to_go_on(QuestionKind kind) {
  static const char* const kTexts[] = {
      "砂質土主働崩壊角計算式の√内が負の値になりました．\n\n"
      "        主働崩壊角を0.0として計算を続行しますか？",
      "主働土圧係数計算式の√内が負の値になりました\n\n    0.0として計算を続行しますか？",
      "受働土圧係数計算式の√内が負の値になりました\n\n    0.0として計算を続行しますか？"};
  const int k = static_cast<int>(kind);
  bool& yes = run_data().answered_yes[k];
  if (yes) return;
  if (!engine::engine_question("waring", utf8_to_cp932_lossy(kTexts[k])))
    engine::stop_engine(engine::EngineStop{});
  yes = true;
}

// flag < 0 returns the raw atan in radians, as used by the surcharge iteration. Otherwise the
// angle is rounded to 0.1°. For example, k = 0.15 gives 8.5308°, which becomes 8.5°, returned as
// 0.14835 rad.
double seismic_composite_angle(double k, int flag) {
  const double theta = std::atan(k);
  if (flag < 0) return theta;
  return round_to_decimals(theta * kRadToDeg, 1) / kRadToDeg;
}

// flag < 0 leaves v unrounded. Option 0 rounds to 0.01. Any other option rounds to the nearest
// 0.05: v = 0.137 doubles to 0.274, rounds to 0.3, and halves to 0.15.
double round_seismic_coefficient(int flag, int option, double v) {
  if (flag < 0) return v;
  if (option == 0) return round_to_decimals(v, 2);
  return round_to_decimals(2.0 * v, 1) / 2.0;
}

// When rwl_coef_rule is 1, the top of the R.W.L. record takes the design coefficient above water
// instead of an apparent one.
bool is_air_coefficient_at_rwl(const ConditionData& cd, const LandSet& set, int i) {
  return i == set.rwl_index && cd.rwl_coef_rule == 1;
}

// k' = γsat / (γsat − γw) · k. A saturated weight not above the method's water unit weight,
// including NaN, is reported through show_error(3). With γsat 20, γw 10 and k 0.15, k' is 0.30.
double apparent_coefficient_general(const ConditionData& cd, double r) {
  if (!(r > engine::METHOD_WATER_UNIT_WEIGHT)) show_error(3);
  return r / (r - engine::METHOD_WATER_UNIT_WEIGHT) * cd.seismic_coef_earth;
}

double apparent_coefficient_niken(const ConditionData& cd, double S, double hw, double w,
                                  double r) {
  // With almost no overburden, the NIKEN formula falls back to the general one. Otherwise k' =
  // (γw·hw + S + w) / (S + w) · k. For example, γw 10, hw 5, S 40 and w 10 give 100/50, so k =
  // 0.15 becomes 0.30.
  if (S < 0.00001) return apparent_coefficient_general(cd, r);
  const double den = S + w;
  if (std::fabs(den) < 1e-9) no_apparent_coefficient();
  return (cd.water_unit_weight * hw + S + w) / den * cd.seismic_coef_earth;
}

double apparent_coefficient_arayoko(const ConditionData& cd, double a, double b, double c,
                                    double w, double h, double f, double g) {
  // The ARAYOKO denominator uses the submerged weight c and the unit weight g. The numerator uses
  // the saturated weight b and the saturated unit weight f. Both carry the same w and the same
  // weight a above the R.W.L.
  const double den = 2.0 * (a + c + w) + g * h;
  if (std::fabs(den) < 1e-9) no_apparent_coefficient();
  return (2.0 * (a + b + w) + f * h) / den * cd.seismic_coef_earth;
}

// Applies only to clay records (phi ≤ 0) that reach below the active seabed. A return of 1 means k
// was set. A return of 0 means k is left as given: for sand, for a record wholly at or above the
// seabed, for method 1 with a bottom off s − 10, or for an unknown method.
int clay_layer_seismic_coefficient(const ConditionData& cd, const LandSet& set, int i,
                                   double k[2], double w_niken, double w_arayoko, int flag,
                                   bool carried) {
  LandWorkLayer& r = set.work[i];
  if (r.phi > 0.0) return 0;
  // The record's ends against the seabed s and s - 10 as they print: a bottom on the seabed
  // made by the arithmetic of top less thickness is on it, wherever the section stands.
  const double s = run_data().active_seabed;
  const double bottom = r.top_level - r.thickness;
  if (level_at_or_above(bottom, s)) return 0;
  // A record wholly at or below 10 m under the seabed gets zero at both ends.
  if (level_at_or_above(s - 10.0, r.top_level)) {
    k[0] = k[1] = 0.0;
    return 1;
  }
  const int method = cd.shallow_clay_method;
  const int option = cd.custom_options.seismic_rounding;
  // Method 0, or method 1 with the bottom exactly at s − 10, keeps the incoming top coefficient as
  // the band value and zeroes the bottom.
  if (method == 0 || (method == 1 && same_level(bottom, s - 10.0))) {
    r.clay_coef_top = k[0];
    r.clay_coef_bottom = 0.0;
    k[1] = 0.0;
    return 1;
  }
  // Method 3 tapers the band linearly: full at the seabed and zero at s − 10. A top 6 m above s −
  // 10 gets 0.6·cc. It is always rounded to 0.01, ignoring the rounding option.
  if (method == 3) {
    r.clay_coef_top = k[0];
    r.clay_coef_bottom = 0.0;
    const double cc = r.clay_coef_top;
    const double top_k = level_at_or_above(r.top_level, s)
                             ? cc
                             : engine::length_between(r.top_level, s - 10.0) * cc / 10.0;
    const double bottom_k = level_at_or_above(s - 10.0, bottom)
                                ? 0.0
                                : engine::length_between(bottom, s - 10.0) * cc / 10.0;
    k[0] = round_seismic_coefficient(flag, 0, top_k);
    k[1] = round_seismic_coefficient(flag, 0, bottom_k);
    return 1;
  }
  // Method 2 reworks the coefficient at the seabed with the seabed overburden and weights, using h
  // = 10 for ARAYOKO. When carried is set under ARAYOKO, the incoming k[0] is reused instead.
  if (method == 2) {
    double cc = 0.0;
    if (carried && cd.apparent_coef_method == 3) {
      cc = k[0];
    } else {
      switch (cd.apparent_coef_method) {
        case 0: cc = cd.apparent_seismic_coef; break;
        case 1: cc = apparent_coefficient_general(cd, r.saturated_unit_weight); break;
        case 2:
          cc = apparent_coefficient_niken(cd, r.overburden_seabed, hw_at_seabed(cd, set, s),
                                          w_niken, r.saturated_unit_weight);
          break;
        default:
          cc = apparent_coefficient_arayoko(cd, r.weight_above_rwl, r.saturated_weight_to_seabed,
                                            r.submerged_weight_to_seabed, w_arayoko, 10.0,
                                            r.saturated_unit_weight, r.unit_weight);
          break;
      }
    }
    r.clay_coef_top = round_seismic_coefficient(flag, option, cc);
    r.clay_coef_bottom = round_seismic_coefficient(flag, option, 0.0);
    k[0] = r.clay_coef_top;
    k[1] = r.clay_coef_bottom;
    return 1;
  }
  return 0;
}

// Above the R.W.L., both ends take the design coefficient (kind 1). Below it, the apparent method
// fills both ends (kind 2). After that come the R.W.L. air rule, the clay band rule, and the
// angles.
LayerCoefficients layer_seismic_coefficients(const ConditionData& cd, const LandSet& set, int i,
                                             int flag, double w_top, double w_bottom) {
  LayerCoefficients out;
  LandWorkLayer& r = set.work[i];
  const double k_air = cd.seismic_coef_earth;
  if (i < set.rwl_index) {
    out.kind[0] = out.kind[1] = 1;
    out.k[0] = out.k[1] = k_air;
    out.theta[0] = out.theta[1] = seismic_composite_angle(k_air, flag);
    return out;
  }
  out.kind[0] = out.kind[1] = 2;
  const int option = cd.custom_options.seismic_rounding;
  const bool air_top = is_air_coefficient_at_rwl(cd, set, i);
  double w_b = w_bottom;
  switch (cd.apparent_coef_method) {
    case 0:
      out.k[0] = out.k[1] = cd.apparent_seismic_coef;
      break;
    case 1:
      out.k[0] = out.k[1] = round_seismic_coefficient(
          flag, option, apparent_coefficient_general(cd, r.saturated_unit_weight));
      break;
    case 2:
      out.k[0] = round_seismic_coefficient(
          flag, option,
          apparent_coefficient_niken(cd, r.overburden_top, r.rwl_depth_top, w_top,
                                     r.saturated_unit_weight));
      // With flag > 0, the bottom intensity is rounded to 0.01 before the NIKEN bottom value. The
      // same rounded value goes to the band rule as its ARAYOKO w.
      if (flag > 0) w_b = round_to_decimals(w_bottom, 2);
      out.k[1] = round_seismic_coefficient(
          flag, option,
          apparent_coefficient_niken(cd, r.overburden_bottom, r.rwl_depth_bottom, w_b,
                                     r.saturated_unit_weight));
      break;
    default:
      out.k[1] = round_seismic_coefficient(
          flag, option,
          apparent_coefficient_arayoko(cd, r.weight_above_rwl, r.saturated_weight_above,
                                       r.submerged_weight_above, w_bottom, r.thickness,
                                       r.saturated_unit_weight, r.unit_weight));
      out.k[0] = out.k[1];
      break;
  }
  // Applying the air override before the band rule makes methods 0–2 store the design coefficient
  // as the band's top value. ARAYOKO keeps its own apparent value there.
  if (cd.apparent_coef_method <= 2 && air_top) {
    out.k[0] = k_air;
    out.kind[0] = 1;
  }
  clay_layer_seismic_coefficient(cd, set, i, out.k, w_top, w_b, flag, false);
  // This is repeated because the band rule may rewrite k[0], for instance by the method 3 taper.
  if (air_top) {
    out.k[0] = k_air;
    out.kind[0] = 1;
  }
  out.theta[0] = seismic_composite_angle(out.k[0], flag);
  out.theta[1] = seismic_composite_angle(out.k[1], flag);
  // The band angles come from whatever the clay_coef fields hold, including records the band rule
  // skipped.
  r.band_seismic_angle_top = seismic_composite_angle(r.clay_coef_top, flag);
  r.band_seismic_angle_bottom = seismic_composite_angle(r.clay_coef_bottom, flag);
  return out;
}

// This mirrors the main band rule with two differences. Method 1 applies to any bottom at or below
// s − 10, and method 3 delegates with w as the ARAYOKO intensity and 0 for NIKEN.
int arayoko_clay_layer_coefficient(const ConditionData& cd, const LandSet& set, int i,
                                   double k[2], double w, int flag) {
  LandWorkLayer& r = set.work[i];
  if (r.phi > 0.0) return 0;
  const double s = run_data().active_seabed;
  const double bottom = r.top_level - r.thickness;
  if (level_at_or_above(bottom, s)) return 0;
  if (level_at_or_above(s - 10.0, r.top_level)) {
    k[0] = k[1] = 0.0;
    return 1;
  }
  const int method = cd.shallow_clay_method;
  if (method == 0 || (method == 1 && level_at_or_above(s - 10.0, bottom))) {
    r.clay_coef_top = k[0];
    r.clay_coef_bottom = 0.0;
    k[1] = 0.0;
    return 1;
  }
  if (method == 3) return clay_layer_seismic_coefficient(cd, set, i, k, 0.0, w, flag, false);
  if (method == 2) {
    // h is the thickness when the top stands above the seabed, 10 when the bottom is at or above s
    // − 10, and otherwise the seabed-to-bottom length.
    const double h = level_above(r.top_level, s)            ? r.thickness
                     : level_at_or_above(bottom, s - 10.0) ? 10.0
                                                           : engine::length_between(s, bottom);
    const int option = cd.custom_options.seismic_rounding;
    r.clay_coef_top = round_seismic_coefficient(
        flag, option,
        apparent_coefficient_arayoko(cd, r.weight_above_rwl, r.saturated_weight_to_seabed,
                                     r.submerged_weight_to_seabed, w, h,
                                     r.saturated_unit_weight, r.unit_weight));
    r.clay_coef_bottom = round_seismic_coefficient(flag, option, 0.0);
    k[0] = r.clay_coef_top;
    k[1] = r.clay_coef_bottom;
    return 1;
  }
  return 0;
}

// Zeroes a clay record lying at or below s − 10 and returns 1. Any other record is left untouched
// and gets 0.
int arayoko_deep_layer_zero(const LandSet& set, int i, double k[2]) {
  const LandWorkLayer& r = set.work[i];
  const double s = run_data().active_seabed;
  if (r.phi <= 0.0 && level_above(s, r.top_level - r.thickness) &&
      level_at_or_above(s - 10.0, r.top_level)) {
    k[0] = k[1] = 0.0;
    return 1;
  }
  return 0;
}

// The ARAYOKO formula is used whatever apparent_coef_method says, and w_top is not read. deep
// picks the plain zeroing below s − 10, which the surcharge iteration uses, instead of the full
// band rule.
LayerCoefficients arayoko_layer_coefficients(const ConditionData& cd, const LandSet& set,
                                             int i, int flag, double w_top, double w_bottom,
                                             bool deep) {
  (void)w_top;
  LayerCoefficients out;
  LandWorkLayer& r = set.work[i];
  const double k_air = cd.seismic_coef_earth;
  if (i < set.rwl_index) {
    out.kind[0] = out.kind[1] = 1;
    out.k[0] = out.k[1] = k_air;
    out.theta[0] = out.theta[1] = seismic_composite_angle(k_air, flag);
    return out;
  }
  out.kind[0] = out.kind[1] = 2;
  out.k[1] = round_seismic_coefficient(
      flag, cd.custom_options.seismic_rounding,
      apparent_coefficient_arayoko(cd, r.weight_above_rwl, r.saturated_weight_above,
                                   r.submerged_weight_above, w_bottom, r.thickness,
                                   r.saturated_unit_weight, r.unit_weight));
  out.k[0] = out.k[1];
  if (deep)
    arayoko_deep_layer_zero(set, i, out.k);
  else
    arayoko_clay_layer_coefficient(cd, set, i, out.k, w_bottom, flag);
  // The air override comes after the band rule, so it wins over any band value at the R.W.L.
  // record's top.
  if (is_air_coefficient_at_rwl(cd, set, i)) {
    out.k[0] = k_air;
    out.kind[0] = 1;
  }
  out.theta[0] = seismic_composite_angle(out.k[0], flag);
  out.theta[1] = seismic_composite_angle(out.k[1], flag);
  r.band_seismic_angle_top = seismic_composite_angle(r.clay_coef_top, flag);
  r.band_seismic_angle_bottom = seismic_composite_angle(r.clay_coef_bottom, flag);
  return out;
}

}  // namespace qvt::vaskude
