// The force sums every check of the engine starts from, and the bookkeeping of a check whose
// result is a safety factor. The report helpers it shares with the internal stability engine
// are in engines/common/stability_checks.cpp.
#include "common/cp932.h"
#include "engines/meritan/meritan.h"

namespace qvt::meritan {

using engine::ChainForceSummary;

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

double horizontal_sum(const ChainForceSummary& f) { return horizontal_force_sum(f.slot); }

double resisting_moment(const ChainForceSummary& f) { return resisting_moment_sum(f.slot); }

double overturning_moment(const ChainForceSummary& f) { return overturning_moment_sum(f.slot); }

void store_factor_case(ExternalState& state, const FactorCheck& check, int c,
                       const FactorResult& r,
                       const std::function<void(engine::PrintFile&)>& write_report) {
  const std::string name = report_name(c, check.report_stem);
  state.summary.limits[c][check.limit] = r.required;
  if (!r.computed) {
    report_not_computed(utf8_to_cp932_lossy(check.name_utf8), c, r.reason);
    remove_stale_report(name);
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
