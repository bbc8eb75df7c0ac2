#include "frontend/results/eccentric_forces.h"

#include "common/textfile.h"
#include "frontend/model/display_text.h"

#include <cmath>
#include <vector>

namespace qvt::results {

namespace {

// The hand-over writes every value rounded to 0.001 with six decimals: two values that are one
// differ by far less than half a unit.
bool same(double a, double b) { return std::fabs(a - b) < 0.0005; }

std::string num(double v) { return model::format_pattern(v, "0.000"); }

// "a ＋ b － c ..." of signed terms: a negative term after the first is subtracted by its
// magnitude, so every term reads as printed on the page it comes from. The value as printed
// decides the sign: a term that rounds to zero is added ("＋ 0.000", never "－ 0.000").
std::string sum_text(const std::vector<double>& terms) {
  std::string s;
  for (std::size_t i = 0; i < terms.size(); ++i) {
    const std::string shown = num(terms[i] == 0.0 ? 0.0 : terms[i]);  // no "-0.000"
    if (i == 0) s = shown;
    else s += shown.front() == '-' ? " － " + shown.substr(1) : " ＋ " + shown;
  }
  return s;
}

}  // namespace

EccentricTermsRead read_eccentric_terms(const std::filesystem::path& folder,
                                        const EccentricLoad& load, int seismic_check) {
  EccentricTermsRead out;
  const std::optional<std::string> bytes = read_file_bytes(folder / kResultChainFileName);
  const std::optional<ResultChainBase> base =
      bytes ? decode_result_chain_base(*bytes, ChainStage::internal_stability) : std::nullopt;
  if (!base) {
    out.message = kForceSummaryUnreadableMessage;
    return out;
  }
  EccentricTerms terms;
  const double width = base->body_totals[0];
  bool agrees = same(width, load.body_width);
  for (int c = 0; c < 2; ++c) {
    const ForceSummarySlots& f = base->force_summary[static_cast<std::size_t>(c)].slot;
    const EccentricResultants r = eccentric_resultants(f);
    terms.summaries[static_cast<std::size_t>(c)] = f;
    terms.overturning_moment[static_cast<std::size_t>(c)] = r.overturning;
    if (c == 1 && seismic_check == 0) continue;
    // Worked as the engine worked them, from the same slots: a file of the same run gives the
    // hand-over's values to the last digit.
    agrees = agrees && same(r.vertical, load.vertical_force[c]) &&
             same(r.horizontal, load.horizontal_force[c]) &&
             same(r.resisting, load.resisting_moment[c]) && r.vertical > 0.0 &&
             same(eccentric_distance(r.resisting, r.overturning, r.vertical, width),
                  load.eccentricity[c]);
  }
  if (!agrees) {
    out.message = kForceSummaryOtherRunMessage;
    return out;
  }
  out.terms = terms;
  return out;
}

EccentricLoadWorking eccentric_load_working(const EccentricLoad& load, const EccentricTerms& terms,
                                            int c) {
  const auto cu = static_cast<std::size_t>(c);
  const ForceSummarySlots& f = terms.summaries[cu];
  EccentricLoadWorking w;
  const double ws = f[FS_EFFECTIVE_WEIGHT_UNIMPROVED];
  const bool split = ws != 0.0 && same(f[FS_EFFECTIVE_WEIGHT_WITHOUT_UNIMPROVED] + ws,
                                      f[FS_EFFECTIVE_WEIGHT]);
  std::vector<double> v_terms;
  if (split)
    v_terms = {f[FS_EFFECTIVE_WEIGHT_WITHOUT_UNIMPROVED], ws};
  else
    v_terms = {f[FS_EFFECTIVE_WEIGHT]};
  v_terms.insert(v_terms.end(), {f[FS_ACTIVE_VERTICAL_FORCE], f[FS_OTHER_VERTICAL_FORCE],
                                 f[FS_ACTIVE_SIDE_ADHESION], f[FS_PASSIVE_SIDE_ADHESION]});
  // The passive side's adhesion as the sliding and ground reaction pages sum it: F_P with its
  // sign, downward positive (an adhesion holding the body up is negative, and is subtracted:
  // "－ 175.000"), so the sum holds whatever its sign.
  w.vertical_symbols = std::string("V ＝ W ") + (split ? "＋ W$Ss$Z " : "") +
                       "＋ P$SAV$Z ＋ P$SOV$Z ＋ F$SA$Z ＋ F$SP$Z（F$SP$Z は下向きを正" +
                       (split ? "。W$Ss$Z：壁間の未改良土の有効重量）" : "）");
  w.vertical_numbers = sum_text(v_terms) + " ＝ " + num(load.vertical_force[c]) + " kN/m";
  w.horizontal_numbers =
      sum_text({f[FS_ACTIVE_HORIZONTAL_FORCE], f[FS_RESIDUAL_WATER_FORCE], f[FS_SEISMIC_INERTIA],
                f[FS_OTHER_HORIZONTAL_FORCE], f[FS_DYNAMIC_WATER_RESULTANT]}) +
      " ＝ " + num(load.horizontal_force[c]) + " kN/m";
  w.passive_vertical = 0.0 - f[FS_PASSIVE_VERTICAL_FORCE];
  w.passive_horizontal = f[FS_PASSIVE_HORIZONTAL_FORCE];
  w.tan_theta = num(load.horizontal_force[c]) + "/" + num(load.vertical_force[c]);
  w.resisting_numbers =
      sum_text({f[FS_EFFECTIVE_WEIGHT_MOMENT], f[FS_ACTIVE_VERTICAL_MOMENT],
                f[FS_SIDE_ADHESION_MOMENT], f[FS_OTHER_VERTICAL_MOMENT],
                f[FS_PASSIVE_HORIZONTAL_MOMENT]}) +
      " ＝ " + num(load.resisting_moment[c]) + " kN・m/m";
  w.overturning_numbers =
      sum_text({f[FS_SEISMIC_INERTIA_MOMENT], f[FS_RESIDUAL_WATER_MOMENT],
                f[FS_ACTIVE_HORIZONTAL_MOMENT], f[FS_OTHER_HORIZONTAL_MOMENT],
                f[FS_DYNAMIC_WATER_MOMENT]}) +
      " ＝ " + num(terms.overturning_moment[cu]) + " kN・m/m";
  // Mo is subtracted with the sign it has: a negative one (the loads turn the body landward) is
  // added by its size, "(Mr ＋ 500.000)", never "(Mr － -500.000)".
  w.eccentricity = "|(" + sum_text({load.resisting_moment[c], -terms.overturning_moment[cu]}) +
                   ")/" + num(load.vertical_force[c]) +
                   " － " + num(load.body_width) + "/2| ＝ " + num(load.eccentricity[c]) + " m";
  w.ratio = "2×" + num(load.eccentricity[c]) + "/" + num(load.body_width);
  // The reaction page's x = (Mr - Mo)/V' is taken from the toe; its V' is this V and the
  // passive vertical component where that page takes it (walls and lattices add W_s to their V
  // there, which this V holds already).
  const double passive = terms.reaction_takes_passive_vertical ? f[FS_PASSIVE_VERTICAL_FORCE] : 0.0;
  const double x = (load.resisting_moment[c] - terms.overturning_moment[cu]) / load.vertical_force[c];
  const bool landward = x > load.body_width / 2 && load.eccentricity[c] > 0.0;
  const std::string reaction = "地盤反力の頁の e ＝ B/2 － x は前趾側を正とし";
  if (passive != 0.0)
    w.eccentricity_note = reaction + "、x を受働土圧の鉛直成分 P$SPV$Z を含む V で求めるので、値が違う。";
  else if (landward)
    w.eccentricity_note = reaction + "、合力は底面の中央より後端側にあるので、その頁の e は負。";
  else
    w.eccentricity_note = "地盤反力の頁の e ＝ B/2 － x と同じ値。";
  return w;
}

}  // namespace qvt::results
