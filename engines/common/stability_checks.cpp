/*
 * Report helpers shared by the stability check engines. A check that could not be computed shows
 * an error message and writes a report whose head is followed by a page record naming a .PFM
 * template; the template, filled from not_computed_lines, is written after the report is closed.
 * open_report and close_report stop the engine when the print file fails. The number helpers fit a
 * value into a field by dropping decimals and, past that, by powers of ten; the mark and verdict
 * helpers return full-width CP932 texts.
 */
#include "engines/common/stability_checks.h"

#include "common/cp932.h"
#include "common/print_writer.h"
#include "engines/common/engine_entry.h"
#include "engines/common/engine_message.h"
#include "engines/common/rounding_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace qvt::engine {

// One load case, or two when the seismic check is asked for.
int case_count(const ConditionData& cd) { return cd.seismic_check != 0 ? 2 : 1; }

// Both round to the millimetre through the shared routine, differing only in the mode passed (0 or
// 1).
double rnd(double v) { return round_to_unit(v, 0.001, 0); }
double rdown(double v) { return round_to_unit(v, 0.001, 1); }

void report_not_computed(const std::string& check_name_cp932, int load_case,
                         const std::string& reason_cp932) {
  // Only the fixed parts are converted here, so the check name and reason must already be CP932.
  const std::string text = check_name_cp932 + std::string(case_label(load_case)) +
                           utf8_to_cp932_lossy("：") + reason_cp932 +
                           utf8_to_cp932_lossy("\nこの検討は満足しない (OUT) ものとして扱います。");
  engine_message(MessageKind::Error, std::string(kErrorTitle), text);
}

std::string not_computed_template_name(const std::string& report_name) {
  // Without a dot rfind gives npos and the whole name is kept: DM1SLD.PDT becomes DM1SLD.PFM, a
  // name without a dot just gets .PFM appended.
  const std::size_t dot = report_name.rfind('.');
  return report_name.substr(0, dot) + ".PFM";
}

std::vector<std::string> not_computed_lines(const std::string& check_name_cp932, int load_case,
                                            const std::string& reason_cp932,
                                            const std::string& held_cp932) {
  // Six lines, or eight with held text: blank, headline, blank, reason, blank, then the held text
  // and a blank, then the OUT line.
  std::vector<std::string> lines = {"",
                                    "  " + check_name_cp932 + std::string(case_label(load_case)) +
                                        utf8_to_cp932_lossy("は計算できませんでした。"),
                                    "",
                                    utf8_to_cp932_lossy("  理由：") + reason_cp932,
                                    ""};
  if (!held_cp932.empty()) lines.insert(lines.end(), {"  " + held_cp932, ""});
  lines.push_back(utf8_to_cp932_lossy("  この検討は満足しない (OUT) ものとして扱います。"));
  return lines;
}

void write_not_computed_report(const ConditionData& cd, const std::string& name,
                               const char* title_utf8, int load_case,
                               const std::string& check_name_cp932,
                               const std::string& reason_cp932, const std::string& held_cp932) {
  PrintFile file;
  open_report(file, name);
  write_report_head(file, cd, title_utf8, load_case);
  // The page record names the template by the name derived from the report's, the same name
  // write_not_computed_template writes.
  file.page_record(not_computed_template_name(name));
  close_report(file);
  write_not_computed_template(name, check_name_cp932, load_case, reason_cp932, held_cp932);
}

void write_not_computed_template(const std::string& name, const std::string& check_name_cp932,
                                 int load_case, const std::string& reason_cp932,
                                 const std::string& held_cp932) {
  const std::string form = not_computed_template_name(name);
  const std::vector<std::string> lines =
      not_computed_lines(check_name_cp932, load_case, reason_cp932, held_cp932);
  PrintFile t;
  open_report(t, form);
  write_text_template(t, form, static_cast<int>(lines.size()), lines);
  close_report(t);
}

namespace {

// The print file shows its own message; the engine then stops without another one.
void show_print_error(std::string_view title, std::string_view text) {
  engine_message(MessageKind::Error, utf8_to_cp932_lossy(title), utf8_to_cp932_lossy(text));
}

}  // namespace

void open_report(PrintFile& file, const std::string& name) {
  if (!file.open(name, show_print_error)) stop_engine(EngineStop{});
}

void close_report(PrintFile& file) {
  if (!file.close(show_print_error)) stop_engine(EngineStop{});
}

void remove_stale_report(const std::string& name) {
  std::error_code ec;
  // The error_code overload does not throw; a missing file or a failed removal is ignored.
  std::filesystem::remove(name, ec);
}

void write_report_head(PrintFile& file, const ConditionData& cd, const char* title_utf8,
                       int load_case) {
  file.case_title_line(utf8_to_cp932_lossy(title_utf8), load_case);
  const PrintStamp stamp{{cd.stamp_date[0], cd.stamp_date[1], cd.stamp_date[2]},
                         {cd.stamp_time[0], cd.stamp_time[1], cd.stamp_time[2]}};
  file.stamp_line(stamp, cd.project_title.view(), StampForm::title_right_aligned);
}

std::string report_name(int load_case, const char* stem) {
  return "DM" + std::to_string(load_case) + stem + ".PDT";
}

void number_field(PrintFile& file, int field, const char* format, double value) {
  // A zero that came out of a sign change is printed without its minus sign.
  if (value == 0) value = 0.0;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  // The format comes from the caller, hence the suppressed non-literal format warning.
  file.number_record(field, format_text(format, value));
#pragma GCC diagnostic pop
}

namespace {

// A value in a form that stays legible in its field of `columns`: with `decimals` where the text
// takes no more than `room` columns, fewer where it needs more; in powers of ten where not even
// the whole number could be set narrower into the field.
std::string legible_text(double value, int decimals, int columns, int room, LessDecimals less) {
  // -0.0 compares equal to 0, so this turns it into +0.0 and no minus sign is printed.
  if (value == 0) value = 0.0;
  decimals = std::max(decimals, 0);
  const std::string full = format_text("%.*lf", decimals, value);
  std::string text;
  // Decimals drop one at a time until the text fits room, stopping at zero whatever the width:
  // 12345.678 with 3 decimals in 8 columns becomes 12345.67 when cut or 12345.68 when rounded.
  for (int d = decimals;; --d) {
    if (less == LessDecimals::cut) {
      // The digits of the full text cut after d decimals (the point too when none are kept).
      const std::size_t point = full.find('.');
      text = point == std::string::npos ? full : full.substr(0, point + (d > 0 ? 1 + d : 0));
      if (static_cast<int>(text.size()) < columns)
        text.insert(0, static_cast<std::size_t>(columns) - text.size(), ' ');
    } else {
      text = format_text("%*.*lf", columns, d, value);
    }
    if (static_cast<int>(text.size()) <= room || d == 0) break;
  }
  // The print writer sets a value narrower down to half its columns' width; beyond that the
  // whole number would not be legible, its powers of ten are.
  if (legible_narrowed(static_cast<int>(text.size()), columns)) return text;
  // A %E form takes the leading digit, the point, "E+" and two exponent digits, six columns
  // besides its decimals, seven with a minus sign: 10 columns give 4 decimals, at least one.
  const int digits = std::max(1, columns - (value < 0 ? 7 : 6));
  if (less == LessDecimals::rounded) return format_text("%*.*E", columns, digits, value);
  // A factor's mantissa is cut as its decimals are: 9.99996E+12 in one digit reads 9.9E+12,
  // never 1.0E+13. Sixteen digits hold every digit a double has.
  const std::string long_form = format_text("%.16E", value);
  const std::size_t point = long_form.find('.'), exponent = long_form.find('E');
  // The mantissa digits are taken from the printed text and its exponent reattached, so nothing is
  // rounded up.
  text = long_form.substr(0, point + 1 + static_cast<std::size_t>(digits)) +
         long_form.substr(exponent);
  if (static_cast<int>(text.size()) < columns)
    text.insert(0, static_cast<std::size_t>(columns) - text.size(), ' ');
  return text;
}

}  // namespace

std::string legible_number_text(double value, int decimals, int columns, LessDecimals less) {
  return legible_text(value, decimals, columns, columns, less);
}

std::string legible_sum_text(double value, int decimals, int columns) {
  // A sum is held to the narrower room most_columns_narrowed gives and is always rounded, never
  // cut.
  return legible_text(value, decimals, columns, most_columns_narrowed(columns),
                      LessDecimals::rounded);
}

std::string legible_sum_value(double value, int decimals, int columns) {
  const std::string text = legible_sum_text(value, decimals, columns);
  const std::size_t first = text.find_first_not_of(' ');
  // Leading padding is stripped; a text of spaces only is returned unchanged.
  return first == std::string::npos ? text : text.substr(first);
}

void legible_sum_field(PrintFile& file, int field, int columns, int decimals, double value) {
  file.number_record(field, legible_sum_text(value, decimals, columns));
}

void legible_number_field(PrintFile& file, int field, int columns, int decimals, double value,
                          LessDecimals less) {
  file.number_record(field, legible_number_text(value, decimals, columns, less));
}

void text_field(PrintFile& file, int field, const std::string& cp932_text) {
  file.text_record(field, cp932_text);
}

void number_text_field(PrintFile& file, int field, const std::string& text) {
  file.number_record(field, text);
}

void not_considered_field(PrintFile& file, int field, int width) {
  std::string run;
  // Half as many rules as the width, at least one; each rule is two bytes in CP932.
  for (int i = 0; i < std::max(1, width / 2); ++i) run += "─";
  file.mark_record(field, utf8_to_cp932_lossy(run));
}

std::string exact_decimals_text(double value, int min_decimals) {
  if (value == 0) value = 0.0;
  // The first count of decimals from min_decimals up to 5 whose text reads back within a relative
  // 1e-9 wins, else six: 0.12345 with min 3 fails as 0.123 and 0.1235 and prints as 0.12345.
  for (int d = min_decimals; d < 6; ++d) {
    const std::string text = format_text("%.*lf", d, value);
    const double shown = std::strtod(text.c_str(), nullptr);
    if (std::fabs(shown - value) <= 1e-9 * std::max(1.0, std::fabs(value))) return text;
  }
  return format_text("%.6lf", value);
}

std::string product_term_text(double a, double b) {
  return exact_decimals_text(a, 3) + utf8_to_cp932_lossy("×") + exact_decimals_text(b, 3);
}

std::string mark_text(bool greater) { return utf8_to_cp932_lossy(greater ? "＞ " : "＜ "); }
std::string factor_mark_text(bool passes) { return utf8_to_cp932_lossy(passes ? "≧ " : "＜ "); }
std::string stress_mark_text(bool passes) { return utf8_to_cp932_lossy(passes ? "≦ " : "＞ "); }
std::string verdict_text(bool passes) { return utf8_to_cp932_lossy(passes ? "ＯＫ" : "ＯＵＴ"); }

char option_variant(const ConditionData& cd) {
  // Backfill is tested first, so with both set the variant is 'e'; 'N' when neither is.
  if (cd.custom_options.backfill_vertical_ignored != 0) return 'e';
  if (cd.custom_options.passive_vertical_ignored != 0) return 'B';
  return 'N';
}

}  // namespace qvt::engine
