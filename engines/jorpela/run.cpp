// The engine's main routine, the result chain file, the CSV force listing and the check
// summary written back.
#include "common/cp932.h"
#include "common/textfile.h"
#include "engines/common/binary_fields.h"
#include "engines/common/block_vertices.h"
#include "engines/common/check_summary_file.h"
#include "engines/common/condition_readers.h"
#include "engines/common/engine_message.h"
#include "engines/common/force_listing.h"
#include "engines/common/section_bounds.h"
#include "engines/jorpela/jorpela.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

namespace qvt::jorpela {

namespace {

// Every Japanese text bound for a message or an output file goes through this conversion, so all
// of them are written in CP932.
std::string cp(const char* utf8) { return utf8_to_cp932_lossy(utf8); }

// The quantities of the comma-separated form in its order; the seismic-only ones are left out
// of the normal block.
namespace listing = engine::listing;
const engine::ForceListingItem* const kCsvItems[] = {
    &listing::kEffectiveWeight, &listing::kSeismicInertia, &listing::kActiveHorizontal,
    &listing::kActiveVertical, &listing::kResidualWater, &listing::kDynamicWater,
    &listing::kPassiveHorizontal, &listing::kOtherHorizontal, &listing::kOtherVertical,
    &listing::kActiveSideAdhesion, &listing::kPassiveSideAdhesion,
    &listing::kEffectiveWeightMoment, &listing::kSeismicInertiaMoment,
    &listing::kActiveHorizontalMoment, &listing::kActiveVerticalMoment,
    &listing::kResidualWaterMoment, &listing::kDynamicWaterMoment,
    &listing::kPassiveHorizontalMoment, &listing::kOtherHorizontalMoment,
    &listing::kOtherVerticalMoment, &listing::kSideAdhesionMoment,
};

// Appends one case's block: a quoted heading line, then one quoted label line per item in
// kCsvItems order. Each line carries one column per slot that item uses, so line widths differ
// between items.
void append_csv_block(std::vector<std::string>& lines, const engine::ForceSummarySlots& f,
                      bool seismic) {
  lines.push_back("\"" + cp(seismic ? "地震時" : "常時") + "\"");
  for (const engine::ForceListingItem* item : kCsvItems) {
    if (item->seismic_only && !seismic) continue;
    std::string line = "\"" + cp(item->label_utf8) + "\"";
    for (engine::ForceSlot s : item->used_slots()) {
      const double v = f[static_cast<std::size_t>(s)];
      // Both 0.0 and -0.0 compare equal to 0, so a negative zero is printed as "0.000", never
      // "-0.000".
      line += engine::format_text(",%1.3lf", v == 0 ? 0.0 : v);
    }
    lines.push_back(line);
  }
}

// A run that stops must not leave the external engine's summary behind: its internal lines
// are zeros with flag 0 and would read as passed. An older hand-over file would offer the
// eccentric load check on results of another run.
void remove_unfinished_outputs() {
  // The error_code overloads keep a failed removal from throwing; the error is not looked at.
  std::error_code ec;
  std::filesystem::remove(engine::kCheckSummaryFileName, ec);
  std::filesystem::remove(kEccentricLoadFileName, ec);
}

// Passes the status through unchanged, deleting the summary and hand-over file first when it
// reports failure.
engine::Status stopped(engine::Status s) {
  if (!s.ok()) remove_unfinished_outputs();
  return s;
}

// The reads come first and in this order, and each failure returns at once. Every check then
// writes into the same InternalState, and the output files are written only after all checks have
// run.
engine::Status run_checks() {
  ConditionData& cd = engine::condition_data();
  InternalState state;
  if (engine::Status s = engine::read_conditions_file(cd); !s.ok()) return s;
  if (engine::Status s = engine::read_block_file(cd); !s.ok()) return s;
  if (engine::Status s = read_external_results(state); !s.ok()) return s;
  if (engine::Status s = engine::read_check_summary(state.summary); !s.ok()) return s;
  engine::apply_start_stamp(cd, engine::engine_start_time());
  if (engine::Status s = engine::require_toe_point(cd); !s.ok()) return s;

  const int pattern = cd.improvement_pattern;
  // An unknown pattern stops the run before any check or report is written; its number is printed
  // into the message.
  if (!known_improvement_pattern(pattern)) {
    char text[32];
    std::snprintf(text, sizeof text, "%d", pattern);
    return engine::fatal_error(cp("改良形式 (") + text +
                               cp(") が正しくないため内的安定の検討ができません。"));
  }
  // A pattern may take several of these checks; tangent-circle bodies get only the internal stress
  // check.
  if (pattern == PATTERN_BLOCK || has_short_walls(pattern)) check_toe_pressure(cd, state);
  if (pattern == PATTERN_BLOCK) check_shear_block(cd, state);
  if (has_short_walls(pattern)) check_shear_wall(cd, state);
  if (pattern == PATTERN_WALL) check_pullout(cd, state);
  if (pattern == PATTERN_TANGENT_CIRCLES) check_internal_stress(cd, state);
  engine::guard_check_summary(state.summary, engine::case_count(cd),
                              engine::check_lines_of_pattern(pattern));
  {
    engine::PrintFile file;
    engine::open_report(file, kSummaryReportName);
    // The last argument tells the summary whether this run has eccentric load values, the same
    // values the hand-over file at the end is written from.
    write_summary(cd, state.summary, file, eccentric_load_values(cd, state).has_value());
    engine::close_report(file);
  }
  // A failing write returns before the later files are written; stopped() then removes the summary
  // and the hand-over file.
  if (engine::Status s = write_internal_results(state); !s.ok()) return s;
  if (engine::Status s = engine::write_check_summary(state.summary); !s.ok()) return s;
  return write_eccentric_load_file(cd, state);
}

}  // namespace

// The results are written as consecutive f64 values with no counts. The order is toe stress, shear
// stress, short-wall shear, each pullout case in turn, then internal stress; a reader must walk
// the same order.
std::string encode_internal_results(const InternalResults& r) {
  std::string out;
  for (const auto* pair : {&r.toe_stress, &r.shear_stress, &r.short_wall_shear_stress})
    for (double v : *pair) engine::put_f64(out, v);
  for (const auto& c : r.pullout_fs)
    for (double v : c) engine::put_f64(out, v);
  for (double v : r.internal_stress) engine::put_f64(out, v);
  return out;
}

engine::Status read_external_results(InternalState& state) {
  const std::optional<std::string> bytes = read_file_bytes(engine::kResultChainFileName);
  if (!bytes) return engine::fatal_error(cp("計算結果ファイル (CAL_ANS.DAT) が見つかりません。"));
  // Both decoders read the same bytes at the external stability stage; either one failing is
  // treated as a damaged file.
  const auto chain =
      engine::decode_result_chain_layers(*bytes, engine::ChainStage::external_stability);
  const auto ext = engine::decode_external_results(*bytes, engine::ChainStage::external_stability);
  // The sea-side table gives the level of the bearing ground (its last record) to the
  // hand-over file: without one record it holds nothing to check against.
  // Levels and lengths outside the section are damage too, never values to compute with.
  if (!chain || !ext || chain->layers.sea_boundary_count < 1)
    return engine::fatal_error(cp("計算結果ファイル (CAL_ANS.DAT) が壊れています。\n"
                                  "外的安定の計算からやり直してください。"));
  // A value outside the section is named with the section's range: the file's bytes are sound.
  const engine::SectionBounds bounds = engine::section_bounds(engine::condition_data());
  // The external results are range-checked only when the chain passes, so the message names the
  // first problem found.
  std::optional<std::string> why = engine::chain_outside_section(*chain, bounds);
  if (!why) why = engine::external_outside_section(*ext, bounds);
  if (why)
    return engine::fatal_error(cp((*why + "\n外的安定の計算からやり直してください。").c_str()));
  if (!engine::body_width_sound(chain->base))
    return engine::fatal_error(cp(engine::kBodyWidthTooSmallMessage));
  state.chain_bytes = *bytes;  // the reader took it at exactly its stage's size
  state.chain = *chain;
  state.external = *ext;
  return engine::Status::success();
}

// The normal case's block always comes first, then the seismic one.
std::vector<std::string> csv_force_listing_lines(const engine::ForceSummarySlots& normal,
                                                 const engine::ForceSummarySlots& seismic) {
  std::vector<std::string> lines;
  append_csv_block(lines, normal, false);
  append_csv_block(lines, seismic, true);
  return lines;
}

// Every result is checked before any byte is written, so a NaN or infinity never reaches either
// file.
engine::Status write_internal_results(const InternalState& state) {
  const InternalResults& r = state.results;
  bool finite = true;
  for (const auto* pair : {&r.toe_stress, &r.shear_stress, &r.short_wall_shear_stress,
                           &r.internal_stress})
    for (double v : *pair) finite = finite && std::isfinite(v);
  for (const auto& c : r.pullout_fs)
    for (double v : c) finite = finite && std::isfinite(v);
  if (!finite)
    return engine::fatal_error(cp("内的安定の計算結果に数値でない値 (非数または無限大) が生じました。"));
  // The chain file becomes the bytes read at the start followed by the encoded internal results.
  if (!replace_hand_over_bytes(engine::kResultChainFileName,
                          state.chain_bytes + encode_internal_results(r)))
    return engine::fatal_error(cp("計算結果ファイル (CAL_ANS.DAT) に書き込めません。"));
  // Index 0 is the normal case and 1 the seismic one, matching the parameter order of
  // csv_force_listing_lines.
  const auto lines = csv_force_listing_lines(state.chain.base.force_summary[0].slot,
                                             state.chain.base.force_summary[1].slot);
  if (!replace_hand_over_bytes(engine::kForceListingFileName, join_crlf(lines)))
    return engine::fatal_error(cp("計算結果ファイル (CAL_ANS.TXT) に書き込めません。"));
  return engine::Status::success();
}

// A case's reaction is usable only when its effective width is positive, its toe value q1 is not
// negative and its q2 is not the preset marker. The value c must be a valid case index; it is not
// bounds-checked here.
bool reaction_known(const InternalState& state, int c) {
  const auto cu = static_cast<std::size_t>(c);
  const auto& q = state.external.reaction[cu];
  return state.external.effective_width[cu] > 0 && q[0] >= 0 &&
         q[1] != engine::EXTERNAL_RESULT_PRESET;
}

// An unfinished run can end in two ways, and both remove the summary and hand-over file. A failing
// status goes through stopped(), while an EngineStop is caught, the files removed, and the
// exception rethrown to the caller.
engine::Status run_internal_stability_checks() {
  try {
    return stopped(run_checks());
  } catch (const engine::EngineStop&) {
    remove_unfinished_outputs();
    throw;
  }
}

}  // namespace qvt::jorpela
