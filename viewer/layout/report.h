#pragma once
// The whole report: the print data files of a work folder in the order of a calculation report,
// each laid out on A4 pages of a 100-column, 60-line grid with a header (the report's title and
// case) and a footer (project title, run date, page n / N).
#include "common/condition_ranges.h"
#include "viewer/layout/draw_list.h"
#include "viewer/layout/print_data.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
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
  // The footer's stamp of the file (its stamp line): the project's title and the run date.
  std::string project_title, run_date;
  // The file could not be read at all: its page (kLostFileTitle) names it and why, and its
  // footer gives the report's title.
  bool lost = false;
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
// Files of other names follow in the order of their names. Where the folder's result files say
// that the run reached its end, a report every such run writes is listed in its place even when
// it is gone, so that its page names it.
std::vector<std::filesystem::path> print_data_files(const std::filesystem::path& folder);
// The same when the folder is listed again under a report already shown from `listed_before`:
// a file of the folder listed there that is gone keeps its place too, so that a report deleted
// while it was shown is named on its page like one the run wrote, never dropped without a word.
std::vector<std::filesystem::path> print_data_files(
    const std::filesystem::path& folder, const std::vector<std::filesystem::path>& listed_before);

// A page as the layout hands it on, without its header and footer (they need the count of all
// pages): its number in the report from 0. Returning false stops the layout after it.
using PageSink = std::function<bool(int number, Page& page)>;

// Lays out the files page after page: each page goes to `take` as soon as nothing more is drawn
// on it and is then forgotten, so memory holds one file's records and a page or two however many
// pages the report has. The sections, errors and notices are gathered in `report` (its pages
// stay empty), and its job_name when the layout is whole. Each file is a section of at least one
// page, a file that cannot be read that of its note. False when `take` stopped it.
bool lay_out_pages(const std::vector<std::filesystem::path>& files, const LookupFolders& folders,
                   Report& report, const PageSink& take);

// The job name the footers give, from the conditions file beside the print data (empty
// without one).
std::string job_name_of(const std::vector<std::filesystem::path>& files);

// The footer's line: the title (job name or project title) from its first column, in the
// columns of the longest job name the conditions file takes; the run date two columns after
// them; "n / N" ending at the right edge.
inline constexpr int kFooterTitleColumns = static_cast<int>(JOB_NAME_MAX_BYTES);
inline constexpr int kFooterDateColumn = kFooterTitleColumns + 2;

// The title as the footer prints it: as it stands when it fits its columns, else cut where it
// still does with "…" after it, so it never runs onto the date.
std::string footer_title(const std::string& title);

// Draws the header (the report's title) and the footer (job name or project title, run date,
// "n / N") of page `number` (from 0) of `total`.
void add_header_and_footer(Page& page, int number, int total, const ReportSection& section,
                           const std::string& job_name);

// What a report is without its pages: what the window lists and the messages name.
struct ReportOutline {
  std::vector<ReportSection> sections;
  std::vector<std::string> errors, notices;
  int page_count = 0;
  // The pages with notices (damaged lines, missing templates and figures): number and notices.
  std::vector<std::pair<int, std::vector<std::string>>> damaged_pages;
  std::string job_name;  // from the conditions file, as the footers take it (see job_name_of)
  // The report's title (Report::job_name): the title of a saved PDF.
  std::string title;
};

// The outline of a laid-out report.
ReportOutline outline_of(const Report& report, const std::string& job_name);

// The light pass: lays out every page once and keeps none of them. Stops early (and returns
// nullopt) when `stop` becomes true.
std::optional<ReportOutline> outline_report(const std::vector<std::filesystem::path>& files,
                                            const LookupFolders& folders,
                                            const std::atomic<bool>* stop = nullptr);

// The pages of a report, each laid out when it is asked for. The pages of the report's files are
// laid out in order from the file's start; a place every few pages is kept, so a page asked for
// is reached from the nearest place before it and the pages after it follow without a new start.
class ReportPages {
 public:
  ReportPages(std::vector<std::filesystem::path> files, LookupFolders folders);
  ~ReportPages();
  ReportPages(const ReportPages&) = delete;
  ReportPages& operator=(const ReportPages&) = delete;

  // The outline, from outline_report (run elsewhere, maybe on another thread) or given.
  void set_outline(ReportOutline outline);
  const ReportOutline* outline() const { return outline_ ? &*outline_ : nullptr; }
  const std::vector<std::filesystem::path>& files() const { return files_; }
  const LookupFolders& folders() const { return folders_; }

  // Page `number` with its header and footer; before the outline is known only the first page
  // can be had (its footer then without the count). An empty page past the end.
  Page page(int number);
  // Pages laid out so far for page(): what a look at the first page costs.
  long pages_laid_out() const { return laid_out_; }

 private:
  struct Cursor;
  std::vector<std::filesystem::path> files_;
  LookupFolders folders_;
  std::optional<ReportOutline> outline_;
  std::unique_ptr<Cursor> cursor_;
  long laid_out_ = 0;
};

// The notice for a page whose template is missing.
std::string missing_template_notice(const std::string& name);

}  // namespace qvt::viewer
