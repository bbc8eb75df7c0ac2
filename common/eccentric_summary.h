#pragma once
// The eccentric inclined load check's row on the stability summary page DMMCALAS.PDT. The check
// is made in the front end after the run, so the row is a block of its own at the end of the
// page: the internal stability engine writes it as not yet made, and the eccentric check dialogs
// write it anew with their verdicts when they write their own pages. Both write it here, so the
// block cannot differ between them.
#include "common/cp932.h"
#include "common/print_writer.h"

#include <array>
#include <string>

namespace qvt {

inline constexpr const char* kSummaryPageFile = "DMMCALAS.PDT";
// The row's template: its block record is the last of the page, and everything from it to the
// end of the file is the row's.
inline constexpr const char* kEccentricSummaryTemplate = "CAL_ANSE.PFM";

struct EccentricSummaryRow {
  std::string quantity;              // what is compared, as the table's second column says it
  std::array<std::string, 2> cases;  // normal and seismic: value, sign, limit, OUT
  std::string note;                  // the line under the row
};

// Writes the row's block, its block record and its four fields, through the print data writer
// (a PrintDataWriter, or an engine's print file, which writes its records through one).
template <class Writer>
void write_eccentric_summary(Writer& writer, const EccentricSummaryRow& row) {
  writer.block_record(kEccentricSummaryTemplate);
  const std::string* texts[] = {&row.quantity, &row.cases[0], &row.cases[1], &row.note};
  for (int n = 0; n < 4; ++n) writer.text_record(n, utf8_to_cp932_lossy(*texts[n]));
}

// The columns of a case's cell on the summary page, the same in every row: the value
// right-aligned in eleven, the sign (a blank and the sign) in four, the limit right-aligned in
// eight, a blank, and the verdict mark.
inline constexpr int kSummaryValueColumns = 11;
inline constexpr int kSummarySignColumns = 4;
inline constexpr int kSummaryLimitColumns = 8;
inline constexpr int kSummaryMarkColumn = kSummaryValueColumns + kSummarySignColumns +
                                          kSummaryLimitColumns + 1;

// The verdict mark of a case of a row, UTF-8: every check made has one, a pass as well as a
// failure.
inline const char* summary_verdict_mark(bool passes) { return passes ? "ＯＫ" : "ＯＵＴ"; }

// A text with blanks before it (right) or after it (left) to `columns`; a longer one as it is.
inline std::string summary_padded(const std::string& utf8, std::size_t columns, bool right) {
  const auto n = static_cast<std::size_t>(print_text_columns(utf8, PrintText::utf8));
  if (n >= columns) return utf8;
  return right ? std::string(columns - n, ' ') + utf8 : utf8 + std::string(columns - n, ' ');
}

// A place of a case that is not checked (the seismic case of a run without it) or of a check the
// body does not have: a run of "─" right-aligned in `columns`, as the check pages print a value
// not computed, so the place is never a blank a lost value would also leave.
inline std::string summary_not_checked(std::size_t columns) {
  std::string run;
  for (std::size_t i = 0; i < columns / 2; ++i) run += "─";
  return summary_padded(run, columns, true);
}
// The verdict mark's place of such a case: as wide as "ＯＫ".
inline constexpr std::size_t kSummaryMarkNotCheckedColumns = 4;

// A case's whole cell when it is not checked: the value, the limit and the mark as runs of "─".
inline std::string summary_case_not_checked() {
  return summary_not_checked(kSummaryValueColumns) + std::string(kSummarySignColumns, ' ') +
         summary_not_checked(kSummaryLimitColumns) + " " +
         summary_not_checked(kSummaryMarkNotCheckedColumns);
}

// A case whose check is not made: the word alone, in the mark's place.
inline std::string summary_case_not_made(const char* word) {
  return std::string(static_cast<std::size_t>(kSummaryMarkColumn), ' ') + word;
}

// The row as the run leaves it. handed_over: the run wrote the hand-over the check reads; without
// it the check cannot be made at all.
inline EccentricSummaryRow eccentric_summary_not_made(bool seismic, bool handed_over) {
  const std::string mark = summary_case_not_made(handed_over ? "未検討" : "－");
  return {"", {mark, seismic ? mark : summary_case_not_checked()},
          handed_over ? "偏心傾斜荷重の検討はまだ行われていません。計算の後「偏心傾斜による検討」の"
                        "「OK」で結果が入ります。"
                      : "鉛直力の合計または改良体の幅が 0 以下のため、偏心傾斜荷重の検討はできません。"};
}

// The mark before a value the check took from a typed input rather than worked (a sand check's
// N typed by hand); the row's note says what it marks.
inline constexpr const char* kSummaryTypedMark = "※";

// A case's text in the columns of the other rows of the table: the value, the sign, the limit
// and the verdict mark, ＯＫ or ＯＵＴ. "－" stands for a value that could not be computed, and
// then no sign is shown.
inline std::string eccentric_summary_case(const std::string& value, const std::string& sign,
                                          const std::string& limit, bool passes) {
  const bool comparable = value != "－" && limit != "－";
  return summary_padded(value, kSummaryValueColumns, true) +
         summary_padded(comparable ? " " + sign : std::string(), kSummarySignColumns, false) +
         summary_padded(limit, kSummaryLimitColumns, true) + " " + summary_verdict_mark(passes);
}

}  // namespace qvt
