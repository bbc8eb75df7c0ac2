/*
 * Builds the text export of the check results and writes it to a file the user names.
 * results_export_block writes, for the normal and then the seismic case, a quoted case label and
 * one row per check line, with its value, limit, failed flag and, where the line has them, its
 * levels. export_results reads the force listing from the work folder, appends that block and
 * writes the result to the target. export_failure_text turns each ExportError into the message the
 * user sees.
 */
#include "frontend/results/results_export.h"

#include "common/check_lines.h"
#include "common/cp932.h"
#include "common/textfile.h"
#include "frontend/model/display_text.h"

#include <system_error>

namespace qvt::results {

namespace {

// The flag as a number with the place of its sign: " 0 ", " 1 ", "-1 ".
std::string flag_text(int flag) {
  const std::string digits = std::to_string(flag);
  // A negative flag already carries its sign, and others get a leading space in its place, so
  // every flag takes three characters: 1 becomes " 1 " and -1 becomes "-1 ".
  return (flag < 0 ? digits : " " + digits) + " ";
}

}  // namespace

std::string proposed_export_name(const std::string& project_base_path) {
  // With no project path, a fixed default base name stands in, so the proposal is never just
  // ".txt".
  return (project_base_path.empty() ? std::string("無題") : project_base_path) + ".txt";
}

std::string results_export_block(const CheckResults& results, int seismic_check,
                                 int improvement_pattern) {
  std::string utf8;
  for (int c = 0; c < 2; ++c) {
    utf8 += c == 0 ? "\"常時\"\r\n" : "\"地震時\"\r\n";
    for (int i = 0; i < CHECK_LINE_COUNT; ++i) {
      const CheckItem& item = results[c][i];
      // A check that is hidden for this case or pattern, or does not apply, still gets a row of
      // dashes, so every case lists every check line in the same order.
      if (!check_shown(i, c, seismic_check, improvement_pattern) || check_not_applicable(item, i)) {
        utf8 += std::string("\"") + check_line_row(i).export_label + "\",－,－,－" +
                (check_line_row(i).levels ? ",－～－" : "") + "\r\n";
        continue;
      }
      // What could not be computed reads "－", as in the table. A number is written with its
      // sign (a shear of -11.412 as -11.412): the export shows no relation to be read wrongly.
      const CheckRowText row = check_row(item, i);
      const std::string value = row.value == "－" ? row.value : model::format_pattern(item.value, "0.000");
      utf8 += std::string("\"") + check_line_row(i).export_label + "\"," + value + "," + row.limit + "," +
              flag_text(item.failed);
      // A factor that was not computed has no levels either.
      if (check_line_row(i).levels)
        utf8 += row.value == "－" ? std::string(",－～－")
                                 : "," + model::format_pattern(item.from_level, "0.000") + "m～" +
                                       model::format_pattern(item.to_level, "0.000") + "m";
      utf8 += "\r\n";
    }
  }
  // The block is assembled in UTF-8 and converted once, at the end, to the listing's code page.
  return utf8_to_cp932_lossy(utf8);
}

ExportError export_results(const std::filesystem::path& work_folder,
                           const std::filesystem::path& target, const CheckResults& results,
                           int seismic_check, int improvement_pattern) {
  const std::filesystem::path listing = work_folder / kForceListingFile;
  std::error_code ec;
  // Since the listing is read and then replaced by the export, writing onto it is refused. When
  // the target does not yet exist, equivalent reports false through ec, and the export goes on.
  if (std::filesystem::equivalent(listing, target, ec)) return ExportError::target_is_listing;
  const std::optional<std::vector<std::string>> lines = read_lines(listing);
  if (!lines) return ExportError::listing_unreadable;
  // The listing's lines come first and the results block follows them, each line ending in CRLF.
  std::string bytes =
      join_crlf(*lines) + results_export_block(results, seismic_check, improvement_pattern);
  if (!replace_file_bytes(target, bytes)) return ExportError::target_unwritable;
  return ExportError::none;
}

std::string export_failure_text(ExportError error, const std::filesystem::path& target) {
  switch (error) {
    case ExportError::none:
      return {};
    case ExportError::listing_unreadable:
      return std::string("ファイル(") + kForceListingFile + ")が読み込めません。";
    case ExportError::target_is_listing:
      return std::string("計算結果ﾌｧｲﾙ(") + kForceListingFile + ")には保存できません。";
    case ExportError::target_unwritable:
      return "ファイル(" + target.string() + ")に保存できません。";
  }
  // Reached only for a value that names no enumerator.
  return {};
}

}  // namespace qvt::results
