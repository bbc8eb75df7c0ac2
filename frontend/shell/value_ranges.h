#pragma once
// The whole project held to the range table the engines' reader holds the conditions file to
// (common/condition_fields.h), each value outside it named by the page and the box where the
// user types it. The boxes refuse such values, but a file written elsewhere or by an older
// version can bring one in; the run stops on it before anything is written, and opening a file
// with one says so, so the user never has to map the engines' "n 行目" to a box. Qt-free.
#include "frontend/model/named_value.h"
#include "frontend/model/project.h"

#include <string>
#include <vector>

namespace qvt::shell {

// A value named by its page ("設計条件", "地表面", "支持層", "土圧作用") and box, as the box shows
// its quantity (the spread angle plus 30), with the values the box takes: the form in which a
// box that sends a typed value back names it too.
using ValueOutsideRange = model::NamedValue;

// In the order of the conditions file, each value the engines compute with that lies outside
// its quantity's range (a record not in use may hold 0 where its quantity allows it): the rows
// of common/condition_fields.h, the table the engines' reader holds the file to, checked on
// the conditions file the run would write.
std::vector<ValueOutsideRange> values_outside_ranges(const model::ProjectModel& m);
// The same on the lines of a conditions file (CP932, without line ends).
std::vector<ValueOutsideRange> values_outside_ranges(const std::vector<std::string>& lines);

inline constexpr const char* kMsgRunOutsideRanges =
    "入力できる範囲の外にある値があります。計算を中止します。";
inline constexpr const char* kMsgOpenedOutsideRanges =
    "入力できる範囲の外にある値があります。計算の前に直してください。";
// At most this many values are listed; the rest are counted ("ほか 3 件").
inline constexpr std::size_t kListedOutsideRanges = 10;

// The message: `head` (one of the two above), a blank line, then one line a value
// (model::named_value_line): "設計条件「水の単位体積重量」 -5（0 を超え 20 以下）".
std::string values_outside_ranges_text(const char* head,
                                       const std::vector<ValueOutsideRange>& values);

}  // namespace qvt::shell
