#pragma once
// A value named by the page and the box where the user types it, with the values the box takes:
// the one form in which the front end says which value it refuses, whether a box sends a typed
// value back or the check before a run finds one in the project ("設計条件「水の単位体積重量」
// -5（0 を超え 20 以下）"). Qt-free.
#include "common/condition_ranges.h"

#include <string>

namespace qvt::model {

// Shown when a box goes back because its text reads no number.
inline constexpr const char* kMsgEntryNotANumber =
    "数値として読めない入力のため、元の値に戻しました。";
// Shown when a box goes back because its value lies outside what the box takes.
inline constexpr const char* kMsgEntryOutOfRange =
    "入力できる範囲を超える数値のため、元の値に戻しました。";

struct NamedValue {
  std::string page;   // the page selector's caption, or the dialog's
  std::string box;    // the box as the page names it
  std::string value;  // the value as the box reads it
  std::string range;  // the values the box takes: "0 を超え 20 以下", "Ｂｌ１＋Ｂｌ２ ＝ 6 以上"
};

// A number as these texts write it: at most ten significant digits, no trailing zeros ("5",
// "-12.5").
std::string named_number(double v);
// The ends of a range as these texts write them.
std::string at_least(double lo);               // "6 以上"
std::string above(double lo);                  // "0 を超える"
std::string at_most(double hi);                // "15 以下"
std::string between(double lo, double hi);     // "-15 以上 -10 以下"
// A quantity's range as the range table holds the conditions file to it, the value as a box
// shows it being the stored one plus `shown_plus`: "0 を超え 20 以下".
std::string condition_range_text(ConditionQuantity q, double shown_plus = 0);
// A bound that a sum of other boxes sets: "Ｂｌ１＋Ｂｌ２ ＝ 6 以上".
std::string bound_by(const std::string& what, const std::string& bound);

// "改良体「改良幅 Ｂ」 5（Ｂｌ１＋Ｂｌ２ ＝ 6 以上）".
std::string named_value_line(const NamedValue& v);
// The notice of a box that went back: kMsgEntryOutOfRange, then the value it refused.
std::string refused_entry_notice(const NamedValue& v);

}  // namespace qvt::model
