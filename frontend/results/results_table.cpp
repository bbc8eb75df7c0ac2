#include "frontend/results/results_table.h"

#include "common/check_lines.h"
#include "common/cp932.h"
#include "common/improvement_pattern.h"
#include "common/print_writer.h"
#include "common/shipped_template_fields.h"
#include "common/textfile.h"
#include "frontend/results/clay_check.h"
#include "frontend/results/eccentric_load_file.h"
#include "frontend/results/sand_report.h"

#include <cctype>

namespace qvt::results {

namespace {

const char* const kDash = "－";
const char* const kPassMark = "○";
const char* const kFailMark = "×";


bool is_td(const std::string& command_line) {
  std::string lower;
  for (char c : command_line) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return lower == "/td";
}

constexpr bool every_line_has_a_row() {
  for (const CheckLineRow& line : CHECK_LINES)
    if (line.table_row < 0 || line.table_row >= kResultRows) return false;
  return true;
}
static_assert(every_line_has_a_row());

// The pattern whose rows are shown: a pattern no body has shows the wall body's.
int shown_pattern(int pattern) { return known_improvement_pattern(pattern) ? pattern : PATTERN_WALL; }

const char* case_label(int c) { return c == 0 ? "常時" : "地震時"; }

}  // namespace

std::optional<bool> eccentric_page_verdict(const std::filesystem::path& work_folder,
                                           int load_case, int seismic_check) {
  // Every run deletes the pages of the last; the head, which carries the hand-over's stamp and
  // title, also ties a page to this run's CAL_HEN.DAT and to its case.
  const std::optional<EccentricLoad> load =
      read_eccentric_load_file(work_folder / kEccentricLoadFile, seismic_check);
  if (!load) return std::nullopt;
  const std::optional<std::vector<std::string>> lines =
      read_lines(work_folder / sand_page_file_name(load_case));
  if (!lines || lines->size() < 3) return std::nullopt;
  const std::vector<std::string> head = eccentric_page_head(*load, load_case);
  if ((*lines)[0] != head[0] || (*lines)[1] != head[1]) return std::nullopt;
  // The page's template as its page record says it, and its verdict's record as the print data
  // writer writes it: the sand page's or the clay page's (sand_check_page, clay_check_page).
  PrintDataWriter writer(PrintText::cp932, shipped_template_fields(), [](std::string_view) {});
  writer.follow((*lines)[2]);
  const bool sand = writer.current_template() == kSandPageTemplate;
  const bool clay = writer.current_template() == kClayPageTemplate;
  if (!sand && !clay) return std::nullopt;
  auto verdict_record = [&](bool passes) {
    const std::string text =
        utf8_to_cp932_lossy(sand ? sand_verdict_text(passes) : clay_verdict_text(passes));
    return writer.field_lines(sand ? kSandVerdictField : kClayVerdictField, text);
  };
  const std::vector<std::string> pass = verdict_record(true), fail = verdict_record(false);
  for (const std::string& line : *lines) {
    if (line == pass.front()) return true;
    if (line == fail.front()) return false;
  }
  return std::nullopt;
}

int results_row_line(int row, int improvement_pattern) {
  const int pattern = shown_pattern(improvement_pattern);
  int own = -1;
  for (const CheckLineRow& line : CHECK_LINES) {
    if (line.table_row != row) continue;
    if (check_line_in_pattern(line.line, pattern)) return line.line;
    if (own < 0 && line.row_name != nullptr) own = line.line;
  }
  return own;
}

void ResultsTable::load(const std::filesystem::path& work_folder,
                             const std::string& command_line, int seismic_check,
                             int improvement_pattern, model::MessageSink& sink) {
  state_ = ResultsTableState{};
  for (int row = 0; row < kResultRows; ++row)
    state_.row_titles[row] = check_line_row(results_row_line(row, PATTERN_WALL)).table_title;
  state_.export_visible = is_td(command_line);

  // The eccentric check is no row of the table: say where it is made and what it gave, so a
  // table of ○ is not taken for a design that passed it.
  bool made = false;
  for (int c = 0; c < 2; ++c) {
    if (c == 1 && seismic_check == 0) {
      state_.eccentric_verdicts[c] = kDash;
      continue;
    }
    const std::optional<bool> verdict = eccentric_page_verdict(work_folder, c, seismic_check);
    made = made || verdict.has_value();
    state_.eccentric_verdicts[c] = !verdict ? "未検討" : *verdict ? "ＯＫ" : "ＯＵＴ";
  }
  state_.eccentric_text =
      std::string("偏心傾斜荷重の検討はこの表に含まれず、「偏心傾斜による検討」で別に行います。\n") +
      (made ? std::string("偏心傾斜荷重の検討　") + case_label(0) + "：" +
                  state_.eccentric_verdicts[0] + "　" + case_label(1) + "：" +
                  state_.eccentric_verdicts[1]
            : std::string("偏心傾斜荷重の検討はまだ行われていません。"));

  state_.check_results = read_check_summary(work_folder / kCheckSummaryFile);
  if (!state_.check_results) {
    sink.show_message(model::MessageIcon::Exclamation, model::kAppTitle,
                      "計算結果ﾌｧｲﾙ(CAL_ANZ.DAT)が読み込み出来ません。");
    return;
  }
  state_.export_enabled = true;
  const CheckResults& r = *state_.check_results;
  bool not_applicable = false;
  for (int c = 0; c < 2; ++c) {
    for (int row = 0; row < kResultRows; ++row) {
      const int item = results_row_line(row, improvement_pattern);
      if (!check_shown(item, c, seismic_check, improvement_pattern)) {
        state_.cells[row][c] = kDash;
        state_.marks[row][c] = kDash;
        continue;
      }
      const CheckItem& it = r[c][item];
      if (check_not_applicable(it, item)) {
        // Neither passed nor failed: the section has no such check.
        state_.cells[row][c] = kDash;
        state_.marks[row][c] = kDash;
        not_applicable = true;
        continue;
      }
      state_.cells[row][c] = check_row(it, item).cell();
      state_.marks[row][c] = it.failed != 0 ? kFailMark : kPassMark;
    }
  }
  if (not_applicable)
    state_.eccentric_text += "\n抜け出しの検討は該当しません"
                             "（短壁が改良体の下端まであり、その下に抜け出す未改良土がない）。";

  // A row whose check the body does not have is no row of this table.
  const int pattern = shown_pattern(improvement_pattern);
  for (int row = 0; row < kResultRows; ++row) {
    const int item = results_row_line(row, improvement_pattern);
    const CheckLineRow& line = check_line_row(item);
    if (!check_shown(item, 0, seismic_check, improvement_pattern))
      state_.row_titles[row] = kDash;
    else if (line.table_title_alone != nullptr &&
             !check_line_in_pattern(CHECK_SHORT_WALL_SHEAR, pattern))
      state_.row_titles[row] = line.table_title_alone;
    else
      state_.row_titles[row] = line.table_title;
  }
}

}  // namespace qvt::results
