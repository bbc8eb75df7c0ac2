// Toe pressure: the ground reaction at the front edge, less a confinement pressure chosen by
// the options (at-rest pressure of the sea-side soil, none, or the normal case's passive
// pressure at the base), against the allowable compressive stress.
#include "common/cp932.h"
#include "common/textfile.h"
#include "engines/common/message_table.h"
#include "engines/common/pressure_helpers.h"
#include "engines/jorpela/jorpela.h"

#include <cstdio>

namespace qvt::jorpela {

using engine::number_field;
using engine::rnd;
using engine::text_field;

namespace {

std::string cp(const char* utf8) { return utf8_to_cp932_lossy(utf8); }

}  // namespace

std::string toe_overburden_sum_name(int c) { return c == 0 ? "JJ_TAN0S.PFM" : "JJ_TAN1S.PFM"; }

ToeOverburden toe_overburden(const ConditionData& cd, const ResultChainWithLayers& chain) {
  ToeOverburden o;
  const auto& sea = chain.layers.sea;
  const double seabed = rnd(cd.soil_layers[engine::SIDE_PASSIVE][0].top_level);
  std::vector<std::string> terms;
  for (int i = 0; i + 1 < chain.layers.sea_boundary_count; ++i) {
    const engine::SplitLayer& s = sea[static_cast<std::size_t>(i)];
    const engine::SplitLayer& next = sea[static_cast<std::size_t>(i + 1)];
    if (rnd(s.top_level) > seabed) continue;
    // The thickness and the middle's height above the L.W.L. as lengths: a layer whose middle
    // lies on the L.W.L. weighs submerged, and h is the one its levels print, wherever the
    // section stands.
    const double middle = engine::shown_length((s.top_level + next.top_level) / 2 - cd.water_levels[1]);
    const double gamma = middle > 0 ? s.unit_weight_air : s.unit_weight_submerged;
    const double h = engine::shown_length(s.top_level - next.top_level);
    o.sum += h * gamma;
    terms.push_back(cp(engine::format_text("%.3lf×%.3lf", gamma, h).c_str()));
  }
  // Every γ and h stands on the page as the sum uses it: the sum of the printed products,
  // rounded once (a product rounded before it is added would leave the total off its terms).
  o.sum = rnd(o.sum);
  // The sum folds over as many lines as its terms need, each line going on under the first term.
  o.lines = engine::folded_sum_lines(cp("    Σγ・h ＝ "), 12, terms,
                                     cp(engine::format_text(" ＝ %.3lf kN/m$U2$Z", o.sum).c_str()));
  o.p0 = rnd(o.sum * cd.custom_options.at_rest_coef_k0);
  return o;
}

std::optional<double> toe_passive_pressure(std::string_view bytes) {
  const auto prn = engine::decode_pressure_work_file(bytes);
  if (!prn) return std::nullopt;
  const int n = prn->header.sea_boundary_count;
  if (n < 2 || n > engine::LAYER_RECORDS) return std::nullopt;
  return prn->passive[static_cast<std::size_t>(n - 2)].passive_bottom;
}

void check_toe_pressure(const ConditionData& cd, InternalState& state) {
  const int rule = cd.custom_options.toe_confinement_rule;
  if (rule < 0 || rule > 2) {
    char text[32];
    std::snprintf(text, sizeof text, "%d", rule);
    engine::show_error(-1, cp("端趾圧の拘束圧の扱い (") + text + cp(") が正しくありません。"));
  }
  const ToeOverburden o = toe_overburden(cd, state.chain);
  double p = 0;
  if (rule == 2) {
    const auto bytes = read_file_bytes(engine::pressure_work_file_name(0));
    if (!bytes)
      engine::show_error(-1, cp("(ERROR)-土圧計算結果ファイル(DAT_PRN.DAT)がオープンできません."));
    const auto passive = toe_passive_pressure(*bytes);
    if (!passive)
      engine::show_error(-1, cp("(ERROR)-土圧計算結果ファイル(DAT_PRN1.DAT)が壊れています."));
    p = *passive;
  }
  const double confinement = rule == 0 ? o.p0 : rule == 2 ? p : 0.0;
  for (int c = 0; c < 2; ++c)
    state.results.toe_stress[static_cast<std::size_t>(c)] =
        1.0 * state.external.reaction[static_cast<std::size_t>(c)][0] - confinement;

  for (int c = 0; c < engine::case_count(cd); ++c) {
    const auto cu = static_cast<std::size_t>(c);
    const std::string name = engine::report_name(c, "07TAN");
    const double allowable = cd.allowable_stresses[0][c];
    if (!reaction_known(state, c)) {
      // The external engine could not give the reaction of this case: there is nothing to
      // check the toe with.
      const std::string why = cp("地盤反力が求められていないため端趾圧が求められません。");
      engine::report_not_computed(cp("端趾圧の検討"), c, why);
      engine::write_not_computed_report(cd, name, "改良地盤の端趾圧", c, cp("端趾圧の検討"), why);
      state.results.toe_stress[cu] = INTERNAL_PRESET;
      state.summary.values[cu][CV_TOE_STRESS] = 0;
      state.summary.limits[cu][CL_ALLOWABLE_COMPRESSIVE_STRESS] = allowable;
      state.summary.failed[cu][3] = 1;
      continue;
    }
    const double q1 = state.external.reaction[cu][0];
    const double toe = state.results.toe_stress[cu];
    const bool passes = !(toe > allowable);
    engine::PrintFile file;
    engine::open_report(file, name);
    engine::write_report_head(file, cd, "改良地盤の端趾圧", c);
    file.page_record(rule == 0 ? "JJ_TAN02.PFM" : rule == 1 ? "JJ_TAN01.PFM" : "JJ_TAN03.PFM");
    engine::legible_sum_field(file, 0, 8, 3, q1);
    if (rule == 0) {
      // The layer sum, as long as the sea side's layers make it, is a text generated beside
      // the page; the rest of the page follows it.
      const std::string sum_name = toe_overburden_sum_name(c);
      file.block_record(sum_name);
      engine::PrintFile sum_file;
      engine::open_report(sum_file, sum_name);
      engine::write_text_template(sum_file, sum_name, static_cast<int>(o.lines.size()), o.lines);
      engine::close_report(sum_file);
      file.block_record("JJ_TAN04.PFM");
      engine::legible_sum_field(file, 0, 8, 3, q1);
      // K0 as the product below takes it (0.45 is no 0.5 on the page).
      engine::number_text_field(file, 10, engine::exact_decimals_text(cd.custom_options.at_rest_coef_k0, 1));
      engine::legible_sum_field(file, 11, 8, 3, o.sum);
    }
    if (rule != 1) engine::legible_sum_field(file, 12, 8, 3, confinement);
    engine::legible_sum_field(file, 13, 8, 3, toe);
    text_field(file, 1, engine::stress_mark_text(passes));
    number_field(file, 2, "%8.3lf", allowable);
    text_field(file, 3, engine::verdict_text(passes));
    engine::close_report(file);
    state.summary.values[cu][CV_TOE_STRESS] = toe;
    state.summary.limits[cu][CL_ALLOWABLE_COMPRESSIVE_STRESS] = allowable;
    state.summary.failed[cu][3] = passes ? 0 : 1;
  }
}

}  // namespace qvt::jorpela
