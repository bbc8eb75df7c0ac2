/*
 * Builds the texts that name a refused value: named_number writes the number, the range helpers
 * wrap it in range phrases, and named_value_line joins page, box, value and range into the one
 * line that refused_entry_notice puts after its head.
 */
#include "frontend/model/named_value.h"

#include <cstdio>

namespace qvt::model {

std::string named_number(double v) {
  char buf[64];
  // A value that rounds to zero is written without its sign, as the boxes show it.
  std::snprintf(buf, sizeof buf, "%.10g", v == 0 ? 0.0 : v);
  return buf;
}

std::string at_least(double lo) { return named_number(lo) + " 以上"; }
std::string above(double lo) { return named_number(lo) + " を超える"; }
std::string at_most(double hi) { return named_number(hi) + " 以下"; }
std::string between(double lo, double hi) {
  return named_number(lo) + " 以上 " + named_number(hi) + " 以下";
}
// Each end is the table's stored end plus `shown_plus`, and an open end is written as exceeded or
// not reached: lo 0 open and hi 20 closed give "0 を超え 20 以下".
std::string condition_range_text(ConditionQuantity q, double shown_plus) {
  const ConditionRange& r = CONDITION_RANGES[q];
  return named_number(r.lo + shown_plus) + (r.lo_open ? " を超え " : " 以上 ") +
         named_number(r.hi + shown_plus) + (r.hi_open ? " 未満" : " 以下");
}

std::string bound_by(const std::string& what, const std::string& bound) {
  return what + " ＝ " + bound;
}

std::string named_value_line(const NamedValue& v) {
  return v.page + "「" + v.box + "」 " + v.value + "（" + v.range + "）";
}

std::string refused_entry_notice(const NamedValue& v) {
  return std::string(kMsgEntryOutOfRange) + " " + named_value_line(v);
}

}  // namespace qvt::model
