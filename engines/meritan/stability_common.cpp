// The force sums every check of the engine starts from, and the bookkeeping of a check whose
// result is a safety factor. The report helpers it shares with the internal stability engine
// are in engines/common/stability_checks.cpp.
#include "common/cp932.h"
#include "engines/common/pressure_helpers.h"
#include "engines/meritan/meritan.h"

namespace qvt::meritan {

using engine::ChainForceSummary;

// Builds, from a chain's force slots, the vertical, horizontal and moment sums the checks start
// from, the bearing layer's cohesion at the body base with a refusal text when it falls below
// zero, and the storing of a safety-factor check's result. passive_vertical_term drops the passive
// vertical force when the custom option is set, and vertical_sum adds what it returns to the
// weight slot its pattern picks. store_factor_case takes a FactorResult the caller has worked out,
// writes its report page, and fills the summary's limit, value and failed rows for case c.
double passive_vertical_term(const ConditionData& cd, const ChainForceSummary& f) {
  return cd.custom_options.passive_vertical_ignored != 0
             ? 0.0
             : f.slot[FS_PASSIVE_VERTICAL_FORCE];
}

// The wall and lattice bodies leave the unimproved soil between their walls out of the weight.
double vertical_sum(const ConditionData& cd, const ChainForceSummary& f) {
  const bool whole = cd.improvement_pattern == PATTERN_BLOCK ||
                     cd.improvement_pattern == PATTERN_TANGENT_CIRCLES;
  return vertical_force_sum(
      f.slot, whole ? FS_EFFECTIVE_WEIGHT : FS_EFFECTIVE_WEIGHT_WITHOUT_UNIMPROVED,
      passive_vertical_term(cd, f));
}

BaseCohesion base_cohesion(const ConditionData& cd, const ResultChainWithLayers& chain) {
  BaseCohesion cb;
  // The base level is the top of the last sea boundary, so the chain must hold at least one.
  cb.level = chain.layers.sea[chain.layers.sea_boundary_count - 1].top_level;
  cb.value = rnd(engine::cohesion_at_level(cd.cohesion_reference_level, cb.level,
                                           cd.bearing_layer.cohesion_gradient,
                                           cd.bearing_layer.cohesion));
  return cb;
}

std::string base_cohesion_refusal(const BaseCohesion& cb, const char* what_utf8) {
  // Only a negative cohesion gives a refusal; zero, a positive value or NaN return the empty
  // string, which callers read as no refusal.
  if (!(cb.value < 0)) return {};
  return utf8_to_cp932_lossy("改良体底面 (標高 ") + engine::number_text(cb.level) +
         utf8_to_cp932_lossy(" m) での支持層の粘着力が 0 未満 (cb = ") +
         engine::number_text(cb.value) +
         utf8_to_cp932_lossy(" kN/m2) になる (粘着基準線が底面より下にある) ため") +
         utf8_to_cp932_lossy(what_utf8);
}

double horizontal_sum(const ChainForceSummary& f) { return horizontal_force_sum(f.slot); }

double resisting_moment(const ChainForceSummary& f) { return resisting_moment_sum(f.slot); }

double overturning_moment(const ChainForceSummary& f) { return overturning_moment_sum(f.slot); }

void store_factor_case(const ConditionData& cd, ExternalState& state, const FactorCheck& check,
                       int c, const FactorResult& r,
                       const std::function<void(engine::PrintFile&)>& write_report) {
  const std::string name = report_name(c, check.report_stem);
  // The required limit is stored first, so it is recorded even when the factor is not computed.
  state.summary.limits[c][check.limit] = r.required;
  if (!r.computed) {
    const std::string check_name = utf8_to_cp932_lossy(check.name_utf8);
    report_not_computed(check_name, c, r.reason);
    // With no working there is only a not-computed page; otherwise the partial working is printed
    // and closed by a record naming the not-computed template.
    if (r.worked == FactorResult::Worked::nothing) {
      engine::write_not_computed_report(cd, name, check.title_utf8, c, check_name, r.reason);
    } else {
      engine::PrintFile file;
      open_report(file, name);
      write_report(file);
      file.block_record(engine::not_computed_template_name(name));
      close_report(file);
      engine::write_not_computed_template(name, check_name, c, r.reason);
    }
    // A case that is not computed shows a value of 0 and always fails its summary line.
    state.summary.values[c][check.value] = 0;
    state.summary.failed[c][check.summary_line] = 1;
    return;
  }
  engine::PrintFile file;
  open_report(file, name);
  write_report(file);
  close_report(file);
  (state.results.*check.tail)[c] = r.fs;
  state.summary.values[c][check.value] = r.fs;
  state.summary.failed[c][check.summary_line] = r.passes ? 0 : 1;
}

}  // namespace qvt::meritan
