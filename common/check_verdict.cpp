/*
 * Judges and shows the verdict lines of the check summary. Each check's relation comes from its
 * row in check_line_row. A line's flag is checked against its numbers as they read back from the
 * file, so a writer and every reader agree on the same six-decimal numbers. parse_check_summary
 * takes a line only when it is readable: its flag is 0 or 1, its limit is sound and a pass is
 * consistent. check_row_text turns a line into value, sign and limit texts, and the sign is picked
 * from the rounded numbers as they are shown.
 */
#include "common/check_verdict.h"

#include "common/numtext.h"

#include <cmath>

namespace qvt {

namespace {

// The number a text shows; the texts here are always numbers.
double shown(const std::string& text) { return parse_real(text).value_or(0.0); }

}  // namespace

CheckRelation check_relation(int k) { return check_line_row(k).relation; }

bool check_relation_holds(int k, double value, double limit) {
  switch (check_relation(k)) {
    case CheckRelation::factor_at_least:
      // The negated comparisons let equality pass, so a factor of 1.200 against a required 1.200
      // holds.
      return !(value < limit);
    case CheckRelation::stress_at_most:
      return !(value > limit);
    case CheckRelation::magnitude_at_most:
      return !(std::fabs(value) > limit);
  }
  // This is reached only when the relation is none of the three handled enumerators.
  return false;
}

CheckLine written_check_line(const CheckLine& line, bool pullout) {
  const auto text = format_check_line(line, pullout);
  // When the line cannot be formatted, it is judged as it stands; a failed parse of the text falls
  // back the same way.
  if (!text) return line;
  return parse_check_line(*text, pullout).value_or(line);
}

bool check_value_never_negative(int k) { return check_line_row(k).never_negative; }

bool check_line_not_applicable(int k, const CheckLine& line) {
  // Only the pull-out line can be not applicable, and only when every number is exactly 0 and the
  // line is not failed.
  return k == CHECK_PULLOUT && line.value == 0 && line.from_level == 0 && line.to_level == 0 &&
         line.limit == 0 && line.failed == 0;
}

bool check_line_consistent(int k, const CheckLine& line) {
  if (line.failed != 0) return true;
  // The written line is judged rather than `line`, so the verdict survives a write and read. A
  // value of 1.1999996 against a limit of 1.2 writes as 1.200000 and passes.
  const CheckLine w = written_check_line(line, check_line_row(k).levels);
  return std::isfinite(w.value) && std::isfinite(w.limit) &&
         !(check_value_never_negative(k) && w.value < 0) &&
         check_relation_holds(k, w.value, w.limit);
}

CheckLimitRange check_limit_range(int k) {
  return {CHECK_LIMIT_LEAST, check_line_row(k).limit_most};
}

bool check_limit_computed(int k) { return k == CHECK_BEARING; }

double check_limit_unknown(int k) { return check_limit_computed(k) ? CHECK_LIMIT_NOT_COMPUTED : 0; }

bool check_limit_sound(int k, double limit) {
  const CheckLimitRange r = check_limit_range(k);
  return limit == 0 || (limit >= r.least && limit <= r.most) ||
         (check_limit_computed(k) && limit == CHECK_LIMIT_NOT_COMPUTED);
}

bool check_line_readable(int k, const CheckLine& line) {
  return (line.failed == 0 || line.failed == 1) && check_limit_sound(k, line.limit) &&
         check_line_consistent(k, line);
}

std::optional<CheckSummary> parse_check_summary(const std::vector<std::string>& lines) {
  // Case c's line k is at index c * CHECK_LINE_COUNT + k. With eight lines a case, the second
  // case's third line is index 10.
  if (lines.size() < static_cast<std::size_t>(CHECK_SUMMARY_LINES)) return std::nullopt;
  CheckSummary summary;
  for (int c = 0; c < 2; ++c)
    for (int k = 0; k < CHECK_LINE_COUNT; ++k) {
      const auto line = parse_check_line(lines[static_cast<std::size_t>(c * CHECK_LINE_COUNT + k)],
                                         check_line_row(k).levels);
      // One line that fails to parse or cannot be taken refuses the whole summary; no line is
      // skipped.
      if (!line || !check_line_readable(k, *line)) return std::nullopt;
      set_check_summary_line(summary, c, k, *line);
    }
  return summary;
}

std::string CheckRowText::cell() const {
  return sign.empty() ? value + " " + limit : value + " " + sign + " " + limit;
}

CheckRowText check_row_text(int k, const CheckLine& line, const CheckNumberText& number,
                            int limit_decimals) {
  CheckRowText row;
  if (check_line_not_applicable(k, line)) {
    row.value = row.limit = "－";
    return row;
  }
  row.failed = line.failed != 0;
  const CheckLine w = written_check_line(line, check_line_row(k).levels);
  const bool value_known = !row.failed || (w.value != 0 && std::isfinite(w.value));
  const bool limit_known = !row.failed || (w.limit > 0 && std::isfinite(w.limit)) ||
                           (check_limit_computed(k) && w.limit == 0);

  const bool magnitude = check_relation(k) == CheckRelation::magnitude_at_most;
  // A magnitude check judges |value| but shows the minus inside bars: -11.412 shows "|-11.412|"
  // and is compared as 11.412.
  const std::string judged = number(magnitude ? std::fabs(line.value) : line.value, 3);
  if (value_known)
    row.value = magnitude && line.value < 0 ? "|" + number(line.value, 3) + "|" : judged;
  else
    row.value = "－";

  const std::string limit3 = number(line.limit, 3);
  if (limit_known) {
    // Decimals are clamped to 0..3 and then raised until the shown limit reads as the
    // three-decimal one. With limit_decimals 1, a limit of 1.05 gives a one-decimal text that
    // differs from 1.050, so the limit becomes "1.05".
    int d = limit_decimals < 0 ? 0 : limit_decimals > 3 ? 3 : limit_decimals;
    row.limit = number(line.limit, d);
    while (d < 3 && shown(row.limit) != shown(limit3)) row.limit = number(line.limit, ++d);
  } else {
    row.limit = "－";
  }
  if (!value_known || !limit_known) return row;

  // The sign is the relation the check judges by (≧ for a factor, ≦ for a stress) where the
  // numbers satisfy it, its strict opposite where they do not; shown numbers that are equal on
  // a failed line read the other way round, which is still true of them.
  const double v = shown(judged), l = shown(limit3);
  const bool factor = check_relation(k) == CheckRelation::factor_at_least;
  // The comparison uses the shown numbers. A failed factor of 1.1996 against 1.2 shows 1.200 and
  // 1.200, which are equal, so it reads "≦".
  if (v == l) {
    if (factor)
      row.sign = row.failed ? "≦" : "≧";
    else
      row.sign = row.failed ? "≧" : "≦";
  } else if (v < l) {
    // For a stress, v < l is a pass and reads "≦"; for a factor, it is below the required value
    // and reads "＜".
    row.sign = factor ? "＜" : "≦";
  } else {
    row.sign = factor ? "≧" : "＞";
  }
  return row;
}

}  // namespace qvt
