#pragma once
// The eccentric inclined load check's row on the stability summary page DMMCALAS.PDT. The check
// is made in the front end after the run, so the row is a block of its own at the end of the
// page: the internal stability engine writes it as not yet made, and the eccentric check dialogs
// write it anew with their verdicts when they write their own pages. Both write it here, so the
// block cannot differ between them.
#include "common/cp932.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace qvt {

inline constexpr const char* kSummaryPageFile = "DMMCALAS.PDT";
inline constexpr const char* kEccentricSummaryTemplate = "CAL_ANSE.PFM";
// The block record the row begins with; it is the last block of the page, and everything from it
// to the end of the file is the row's.
inline constexpr const char* kEccentricSummaryRecord = "$0  CAL_ANSE.PFM";

struct EccentricSummaryRow {
  std::string quantity;              // what is compared, as the table's second column says it
  std::array<std::string, 2> cases;  // normal and seismic: value, sign, limit, OUT
  std::string note;                  // the line under the row
};

// The row's records (CP932, without line ends): the block record and the four fields.
inline std::vector<std::string> eccentric_summary_records(const EccentricSummaryRow& row) {
  return {kEccentricSummaryRecord,
          "00  " + utf8_to_cp932_lossy(row.quantity),
          "01  " + utf8_to_cp932_lossy(row.cases[0]),
          "02  " + utf8_to_cp932_lossy(row.cases[1]),
          "03  " + utf8_to_cp932_lossy(row.note)};
}

// The row as the run leaves it. handed_over: the run wrote the hand-over the check reads; without
// it the check cannot be made at all.
inline EccentricSummaryRow eccentric_summary_not_made(bool seismic, bool handed_over) {
  const char* mark = handed_over ? "未検討" : "－";
  return {"", {mark, seismic ? mark : ""},
          handed_over ? "偏心傾斜荷重の検討はまだ行われていません。計算の後「偏心傾斜による検討」の"
                        "「OK」で結果が入ります。"
                      : "鉛直力の合計または改良体の幅が 0 以下のため、偏心傾斜荷重の検討はできません。"};
}

// A case's text as the other rows of the table read: the value in eight columns with three
// decimals, the sign, the limit, and OUT when the case fails. "－" stands for a value that could
// not be computed, and then no sign is shown.
inline std::string eccentric_summary_case(const std::string& value, const std::string& sign,
                                          const std::string& limit, bool passes) {
  const bool comparable = value != "－" && limit != "－";
  // "－" takes two columns on the page.
  const std::size_t columns = value == "－" ? 2 : value.size();
  std::string v = value;
  if (columns < 8) v.insert(0, 8 - columns, ' ');
  return v + " " + (comparable ? sign : std::string("  ")) + " " + limit + (passes ? "" : " OUT");
}

}  // namespace qvt
