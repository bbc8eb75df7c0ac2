// The report laid out file after file, each a section of its pages, and its outline: the
// sections, the page count, the damaged pages and the title.
#include "viewer/layout/report.h"

#include "viewer/layout/page_flow.h"
#include "viewer/layout/print_data_steps.h"

#include <algorithm>

namespace qvt::viewer {
namespace fs = std::filesystem;

bool lay_out_pages(const std::vector<fs::path>& files, const LookupFolders& folders, Report& report,
                   const PageSink& take) {
  int next = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    ReportSection section;
    const auto steps = read_steps(files, i, report, section);
    section.first_page = next;
    report.sections.push_back(std::move(section));
    const std::size_t index = report.sections.size() - 1;
    Flow flow(report, folders, steps, next);
    const bool whole = flow.advance([&](int number, Page& page) {
      report.sections[index].page_count++;
      return take(number, page);
    });
    next = flow.next_page();
    if (!whole) return false;
  }
  // The report's title: the job name, or without one the project title of the first file read.
  // A lost file's page has no stamp line of its own: its footer gives that title.
  const auto read = std::find_if(report.sections.begin(), report.sections.end(),
                                 [](const ReportSection& s) { return !s.lost; });
  const std::string first_title = read != report.sections.end() ? read->project_title : std::string();
  for (ReportSection& s : report.sections)
    if (s.lost) s.project_title = first_title;
  const std::string job_name = job_name_of(files);
  report.job_name = job_name.empty() ? first_title : job_name;
  return true;
}

ReportOutline outline_of(const Report& report, const std::string& job_name) {
  ReportOutline o;
  o.sections = report.sections;
  o.errors = report.errors;
  o.notices = report.notices;
  o.page_count = static_cast<int>(report.pages.size());
  for (std::size_t n = 0; n < report.pages.size(); ++n)
    if (!report.pages[n].notices.empty()) o.damaged_pages.push_back({static_cast<int>(n), report.pages[n].notices});
  o.job_name = job_name;
  o.title = report.job_name;
  return o;
}

std::optional<ReportOutline> outline_report(const std::vector<fs::path>& files, const LookupFolders& folders,
                                            const std::atomic<bool>* stop) {
  Report report;
  ReportOutline o;
  const bool whole = lay_out_pages(files, folders, report, [&](int number, Page& page) {
    if (!page.notices.empty()) o.damaged_pages.push_back({number, std::move(page.notices)});
    return !(stop && stop->load(std::memory_order_relaxed));
  });
  if (!whole) return std::nullopt;
  o.sections = std::move(report.sections);
  o.errors = std::move(report.errors);
  o.notices = std::move(report.notices);
  for (const ReportSection& s : o.sections) o.page_count += s.page_count;
  o.job_name = job_name_of(files);
  o.title = std::move(report.job_name);
  return o;
}

}  // namespace qvt::viewer
