#pragma once
// The whole report: the print data files of a work folder in the order of a calculation report,
// each laid out on A4 pages of a 100-column, 60-line grid with a header (the report's title and
// case) and a footer (project title, run date, page n / N).
#include "viewer/layout/draw_list.h"
#include "viewer/layout/print_data.h"

#include <filesystem>
#include <string>
#include <vector>

namespace qvt::viewer {

// Where templates and figures are looked up by name, in order (the work folder first, then the
// shipped ones beside the program).
struct LookupFolders {
  std::vector<std::filesystem::path> templates;
  std::vector<std::filesystem::path> figures;
};

struct ReportSection {
  std::string file;   // DM003KAT.PDT
  std::string title;  // the title line (with its case)
  int first_page = 0, page_count = 0;
};

struct Report {
  std::vector<ReportSection> sections;
  std::vector<Page> pages;
  // Lines of print data that could not be read: "DM003KAT.PDT の 12 行目: ..." (UTF-8).
  std::vector<std::string> errors;
  // Missing or damaged templates and figures: "DM003KAT.PDT 3 ページ: 帳票様式 X がありません".
  std::vector<std::string> notices;
  // The job name (業務名称) the footers print, or without one the project title of the first
  // file's stamp line: the title of a saved PDF.
  std::string job_name;
};

// The title of the page that stands in the place of a print data file that could not be read
// at all (empty, a folder, a dangling link, ...): the page names the file and why.
inline constexpr const char* kLostFileTitle = "印刷できない帳票";

// The print data files of the folder (*.PDT, any case of the suffix), in the report's order:
// design conditions and input checklist, condition figures, block division, weights and
// buoyancy, surcharge and earth pressures, summary of forces, external stability, eccentric
// inclined load, internal stability, summary of checks; normal before seismic within each.
// Files of other names follow in the order of their names.
std::vector<std::filesystem::path> print_data_files(const std::filesystem::path& folder);

// Lays out the given print data files. A file that is no print data at all is named in errors
// and on a page of its own in its place.
Report layout_report(const std::vector<std::filesystem::path>& files, const LookupFolders& folders);

// Lays out one parsed print data file onto the end of the report.
void layout_print_file(const PrintFile& file, const LookupFolders& folders, Report& report);

// The notice for a page whose template is missing.
std::string missing_template_notice(const std::string& name);

}  // namespace qvt::viewer
