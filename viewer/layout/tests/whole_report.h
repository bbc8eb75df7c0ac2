#pragma once
// A whole report with every page kept, laid out as the program lays it out: the light pass that
// counts the pages and gathers what is damaged (outline_report), then each page asked for in
// turn with its header and footer (ReportPages), as the window and the program's /PDF have them.
#include "viewer/layout/report.h"

#include <filesystem>
#include <vector>

namespace qvt::viewer {

inline Report layout_report(const std::vector<std::filesystem::path>& files, const LookupFolders& folders) {
  Report report;
  std::optional<ReportOutline> outline = outline_report(files, folders);
  if (!outline) return report;  // not stopped: never
  report.sections = outline->sections;
  report.errors = outline->errors;
  report.notices = outline->notices;
  report.job_name = outline->title;
  const int count = outline->page_count;
  ReportPages pages(files, folders);
  pages.set_outline(std::move(*outline));
  for (int n = 0; n < count; ++n) report.pages.push_back(pages.page(n));
  return report;
}

}  // namespace qvt::viewer
