#pragma once
// What the two stability engines share in their checks: the load cases a check computes,
// rounding to 0.001, the report of one case with its head and field records, and the message of
// a case that cannot be computed. The external and the internal engine print the same way
// because both use these.
#include "engines/common/condition_data.h"
#include "engines/common/print_data.h"

#include <string>
#include <vector>

namespace qvt::engine {

// The load cases a check computes: the normal case, and the seismic case unless the seismic
// check is off.
int case_count(const ConditionData& cd);

double rnd(double v);    // to 0.001, nearest
double rdown(double v);  // to 0.001, down

// The message of a case a check cannot compute; the engine goes on. Text CP932.
void report_not_computed(const std::string& check_name_cp932, int load_case,
                         const std::string& reason_cp932);

// Opens a report, or stops the engine after the print file's message.
// The report page of a check that could not be made, in place of its working: the check, its
// case and why (CP932), and that it counts as failed, on a text template written beside it
// (not_computed_template_name). The reader of the report finds the reason where the check's
// page stands, not only in the message of the run. A check whose summary line still carries a
// value it could work (the bearing check's ground reaction) shows it on `held_cp932`, a line
// with the value and the failed mark, so that the page shows what the summary carries.
void write_not_computed_report(const ConditionData& cd, const std::string& name,
                               const char* title_utf8, int load_case,
                               const std::string& check_name_cp932,
                               const std::string& reason_cp932,
                               const std::string& held_cp932 = {});
// The text template of that page alone (not_computed_template_name beside report `name`), for a
// report that places it below the working it could make before the check was refused.
void write_not_computed_template(const std::string& name, const std::string& check_name_cp932,
                                 int load_case, const std::string& reason_cp932,
                                 const std::string& held_cp932 = {});
std::string not_computed_template_name(const std::string& report_name);
std::vector<std::string> not_computed_lines(const std::string& check_name_cp932, int load_case,
                                            const std::string& reason_cp932,
                                            const std::string& held_cp932 = {});

void open_report(PrintFile& file, const std::string& name);
void close_report(PrintFile& file);
// A case without a report must not leave an older report of the same name behind.
void remove_stale_report(const std::string& name);
// Title line (title padded to 22 bytes, then the case label) and stamp line of a case report.
void write_report_head(PrintFile& file, const ConditionData& cd, const char* title_utf8,
                       int load_case);
// "DM%d%s.PDT" with the case digit.
std::string report_name(int load_case, const char* stem);

// Field record helpers: "NN  " + the value in `format` (one double) or the text.
void number_field(PrintFile& file, int field, const char* format, double value);
// A value written out already (CP932): text_field for a text (a name, a mark, a working), and
// number_text_field for a number, so the writer names either put into a field of the other kind.
void text_field(PrintFile& file, int field, const std::string& cp932_text);
void number_text_field(PrintFile& file, int field, const std::string& text);
// A value no range of the conditions bounds (a safety factor Mr/Mo, the reaction 2V/3x, a
// bearing capacity), right-aligned in `columns` as "%*.*lf" sets it, in a form that stays
// legible in its field: with `decimals` where they fit, fewer where the value needs the room
// (a factor of 255345294.261 in six columns reads 255345294, which the print writer sets
// narrower), and in powers of ten ("2.6E+21") where not even the whole number could be set
// narrower into its place. A safety factor, rounded down, gives its decimals up by cutting them
// (LessDecimals::cut: 163667693.470 in eleven columns reads 163667693.4), its powers of ten too,
// so the form never shows more than the factor and never reads as passing where it fails; any
// other value rounds to the decimals kept.
enum class LessDecimals { rounded, cut };
std::string legible_number_text(double value, int decimals, int columns,
                                LessDecimals less = LessDecimals::rounded);
void legible_number_field(PrintFile& file, int field, int columns, int decimals, double value,
                          LessDecimals less = LessDecimals::rounded);
// A force or a sum that a page adds up or multiplies through (a weight, a resistance, ΣV): as
// "%*.*lf" sets it, all its decimals kept while the print writer can set it narrower into its
// field (up to twice its columns), so the page's working ends in its last digit; fewer decimals
// only beyond that (a floating clay's resistance c・B over a body 99,000 m wide), then powers of
// ten, as legible_number_text.
std::string legible_sum_text(double value, int decimals, int columns);
void legible_sum_field(PrintFile& file, int field, int columns, int decimals, double value);
// The same as the value a working ends in ("… ＝ 117.301"): without the blanks before it.
std::string legible_sum_value(double value, int decimals, int columns);
// A term the calculation options leave out of its sum, or a value a check could not obtain: a
// run of "─" as wide as the number would be (within `width` columns, one "─" at least), so the
// page never shows a 0.000 that was not computed.
void not_considered_field(PrintFile& file, int field, int width);
// A value with as few decimals as show it exactly, from `min_decimals` up to 6 (beyond that
// rounded to 6), so that a working done with the printed number gives what the engine took:
// 0.15 × 1.2 × 0.8 prints 0.144 where "%4.2lf" would print 0.14.
std::string exact_decimals_text(double value, int min_decimals);
// A term "γ×h" of a worked sum Σγ・h, each operand as exact_decimals_text prints it (at least
// three decimals): the product the engine summed is the one the page shows, even where layer
// boundaries less than 1 mm apart make a thickness of 9.9996 that "%.3lf" would print 10.000.
// CP932.
std::string product_term_text(double a, double b);
// The "＞ " / "＜ " mark between two values (which of them is the greater).
std::string mark_text(bool greater);
// The verdict's relation, as the check summary writes it: a factor or a capacity that passes is
// "≧ " its required value ("＜ " when it fails), a stress that passes is "≦ " its allowable one
// ("＞ " when it exceeds it); and the verdict "ＯＫ" / "ＯＵＴ". CP932.
std::string factor_mark_text(bool passes);
std::string stress_mark_text(bool passes);
std::string verdict_text(bool passes);
// Template variant of the options: 'e' (backfill vertical ignored), 'B' (passive vertical
// ignored), 'N' (neither).
char option_variant(const ConditionData& cd);

}  // namespace qvt::engine
