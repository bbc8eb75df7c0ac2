#pragma once
// The one rule for a verdict line of the check summary: which relation between value and limit
// each check judges by, whether a line's flag agrees with its numbers, and the text a row shows
// for it (value, sign, limit). The stability engines use it when they write and read the lines,
// the results table, its text export and the stability summary page when they show them, so a
// flag, a sign and a mark never say different things about the same numbers.
#include "common/check_lines.h"
#include "common/check_summary_format.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qvt {

// How check line k (0..7 within a case) is judged: its row's relation (common/check_lines.h).
CheckRelation check_relation(int k);

// Whether value and limit satisfy line k's relation.
bool check_relation_holds(int k, double value, double limit);

// The line as it reads back from the file: its numbers as "%lf" writes them (six decimals).
CheckLine written_check_line(const CheckLine& line, bool pullout);

// Whether line k says that its check does not apply to this section although the body's
// pattern has it: the pull-out of a wall body whose short walls reach the body's bottom, with no
// unimproved soil below them to pull out. Such a line is written as the line of a check the
// pattern does not have, every number 0 and not failed; only the pull-out line can say so (a
// line of another check with nothing in it passes nothing). Every reader shows it as a check
// not made ("－"), neither passed nor failed.
bool check_line_not_applicable(int k, const CheckLine& line);

// Whether the value of line k is a quantity no ground or body can have below 0 (its row's
// never_negative: the maximum ground reaction and the internal stress).
bool check_value_never_negative(int k);

// A passed flag (0) is true only when the numbers, as written, satisfy the relation of line k,
// and a value that cannot be below 0 (check_value_never_negative) is not. A failed flag is
// always allowed: a check also fails for reasons its two numbers do not show (no value or no
// limit could be computed, a limit of 0). Readers refuse a line that is not consistent; the
// engines write it failed.
bool check_line_consistent(int k, const CheckLine& line);

// The limits line k can carry besides 0, which stands for a line the improvement pattern does not
// have or a limit that could not be computed (on a failed line): from CHECK_LIMIT_LEAST, the
// least number above 0 that the file's six decimals carry, to its row's limit_most (100 for a
// required safety factor, the conditions file's range; STRESS_LIMIT for an allowable stress or
// bearing capacity), never below 0.
struct CheckLimitRange {
  double least, most;
};
CheckLimitRange check_limit_range(int k);

// Whether line k's limit is computed from the section rather than typed: the allowable bearing
// capacity. Its 0 is a number the check computed and judged by (beyond the clay formula's
// range k・B'/cb ＞ 4 the method takes qa ＝ 0, and the bearing page prints qa 0.000 and OUT),
// so a capacity that could not be computed (no reaction, a wall spacing or a cohesion the
// formula cannot take, a capacity beyond the line's range) is written as
// CHECK_LIMIT_NOT_COMPUTED instead, on a failed line. A file written before the two were told
// apart carries 0 for both; it reads as the computed 0, failed either way.
bool check_limit_computed(int k);
// The limit a failed line carries where its limit could not be computed: 0 on a typed limit's
// line, CHECK_LIMIT_NOT_COMPUTED on a computed one's.
double check_limit_unknown(int k);
// Whether `limit` is 0 or lies within line k's range, or is CHECK_LIMIT_NOT_COMPUTED on a
// line whose limit is computed (false for NaN). A pass against a limit below 0 is refused by
// check_line_consistent: the line's value is a reaction, never below 0.
bool check_limit_sound(int k, double limit);

// Whether a line read from the file can be taken: its failed flag 0 or 1, its limit sound
// (check_limit_sound) and a pass consistent with its numbers (check_line_consistent). Every
// reader of the file refuses the file on a line that cannot.
bool check_line_readable(int k, const CheckLine& line);

// The summary from the first sixteen lines (later lines are ignored); nullopt when there are
// fewer, a line does not hold its items, or a line cannot be taken (check_line_readable).
// Lines 5 and 6 of a case both carry the allowable shear stress; the one of line 6 is kept, as
// the writer wrote the same value on both.
std::optional<CheckSummary> parse_check_summary(const std::vector<std::string>& lines);

// What a row shows of line k. UTF-8.
//   value  the value with three decimals; a shear stress below 0 as its magnitude judged,
//          "|-11.412|"; "－" when the value was not computed.
//   sign   the relation that is true of the two numbers as shown (after rounding to the shown
//          decimals), in the terms the check judges by: a factor "≧" its required factor or
//          "＜" it, a stress "≦" its allowable value or "＞" it, as the stability summary
//          page's legend says; where the shown numbers are equal, the sign says
//          equality together with the verdict:
//          "≧" (factor passed) or "≦" (factor failed), "≦" (stress passed) or "≧" (stress
//          failed). Empty when the value or the limit is "－".
//   limit  the limit; "－" when it was not computed.
// A line that says its check does not apply (check_line_not_applicable) reads "－" and "－",
// without a sign, and not failed.
// What the file carries tells what was not computed: an engine that cannot compute a value of
// a check writes it as 0 and fails the line with a message (no horizontal or turning force, no
// ground reaction, no shear plane, no pull-out step, ...), and every typed limit of these
// checks is above 0, an engine failing any line judged against a limit not above 0. So on a
// failed line a value of exactly 0 and a limit not above 0 read "－"; a passed line always
// shows both numbers. (A factor that a check computed and rounded down to 0.000 reads "－" too;
// it fails either way.) The bearing capacity is the exception (check_limit_computed): its 0 is
// the capacity the bearing page prints, shown "0.000" with its sign, and only
// CHECK_LIMIT_NOT_COMPUTED reads "－".
struct CheckRowText {
  std::string value;
  std::string sign;
  std::string limit;
  bool failed = false;
  // "value sign limit", or "value limit" when there is no sign.
  std::string cell() const;
};

// How a number is shown with a number of decimals: the front end's display pattern, or
// format_fixed (common/numtext.h) as the engines print.
using CheckNumberText = std::function<std::string(double value, int decimals)>;

// The row text of line k. The value has three decimals; the limit at least `limit_decimals`
// (0 to 3), more where fewer would show a different number than three do (a required factor of
// 1.05 is never shown as 1.1).
CheckRowText check_row_text(int k, const CheckLine& line, const CheckNumberText& number,
                            int limit_decimals = 3);

}  // namespace qvt
