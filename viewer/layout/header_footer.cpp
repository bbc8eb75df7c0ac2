// The header and footer of every page, and the job name the footer gives.
#include "viewer/layout/page_flow.h"
#include "viewer/layout/report.h"

#include "common/textfile.h"

namespace qvt::viewer {
namespace fs = std::filesystem;

std::string job_name_of(const std::vector<fs::path>& files) {
  // The footer names the job (業務名称) from the conditions file of the run beside the print data,
  // or, without one, the project's title of the stamp line (the data file's name).
  return files.empty() ? std::string()
                       : job_name_of_conditions(read_file_bytes(files.front().parent_path() / "QVTAJKN.CAL").value_or(""));
}

std::string footer_title(const std::string& title) {
  if (text_columns(title) <= kFooterTitleColumns) return title;
  // Cut where the mark still fits: a full-width character is never split, so the cut text may
  // end a column short.
  static const std::string kMark = "…";
  const int room = kFooterTitleColumns - text_columns(kMark);
  std::string out;
  int columns = 0;
  for (const std::string& c : utf8_characters(title)) {
    const int w = character_columns(c);
    if (columns + w > room) break;
    out += c;
    columns += w;
  }
  return out + kMark;
}

void add_header_and_footer(Page& p, int number, int total, const ReportSection& s, const std::string& job_name) {
  const double right = column_x(kGridColumns);
  auto text = [&](double x, double y, const std::string& t) {
    if (t.empty()) return;
    TextItem item;
    item.x = x;
    item.y = y;
    item.text = t;
    p.texts.push_back(item);
  };
  text(column_x(0), kBodyTop - 55, s.title);
  p.lines.push_back({column_x(0), kBodyTop - 30, right, kBodyTop - 30, kRuleWidth, Dash::solid});
  const double foot = line_top(kGridLines) + 20;
  p.lines.push_back({column_x(0), foot, right, foot, kRuleWidth, Dash::solid});
  // The date and the page number keep their places; the title before them is cut to its room.
  text(column_x(0), foot + 50, footer_title(job_name.empty() ? s.project_title : job_name));
  text(column_x(kFooterDateColumn), foot + 50, s.run_date);
  if (total <= 0) return;  // not counted yet
  const std::string count = std::to_string(number + 1) + " / " + std::to_string(total);
  text(right - text_columns(count) * kColumnWidth, foot + 50, count);
}

}  // namespace qvt::viewer
