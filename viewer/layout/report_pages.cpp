// The pages of a counted report laid out one at a time as they are asked for.
#include "viewer/layout/report.h"

#include "viewer/layout/page_flow.h"
#include "viewer/layout/print_data_steps.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>

namespace qvt::viewer {
namespace fs = std::filesystem;

// The layout of the file whose page was asked for last, and places in it to come back to.
struct ReportPages::Cursor {
  void load(const std::vector<fs::path>& files, std::size_t index, int first_page, const LookupFolders& folders);
  std::optional<std::size_t> file;  // its index in the report's files
  int section = 0;
  Report scratch;  // the file's entry; its errors and notices are the outline's already
  std::optional<Flow> flow;
  std::map<int, Flow> places;  // the layout as it stood before handing on that page
  std::optional<std::string> job_name;
};

namespace {
// Pages between two places kept: a page asked for costs at most this many laid out before it.
constexpr int kPlaceEvery = 16;
}  // namespace

ReportPages::ReportPages(std::vector<fs::path> files, LookupFolders folders)
    : files_(std::move(files)), folders_(std::move(folders)), cursor_(std::make_unique<Cursor>()) {}

ReportPages::~ReportPages() = default;

void ReportPages::set_outline(ReportOutline outline) { outline_ = std::move(outline); }

// Makes file `index` the cursor's: its steps read (a file that cannot be read, those of its
// note), the layout at its first page.
void ReportPages::Cursor::load(const std::vector<fs::path>& files, std::size_t index, int first_page,
                               const LookupFolders& folders) {
  if (file == index && !places.empty()) return;
  file = index;
  scratch = Report{};
  flow.reset();
  places.clear();
  ReportSection entry;
  const auto steps = read_steps(files, index, scratch, entry);
  entry.first_page = first_page;
  scratch.sections.push_back(entry);
  places.emplace(first_page, Flow(scratch, folders, steps, first_page));
}

Page ReportPages::page(int number) {
  Cursor& c = *cursor_;
  if (!c.job_name) c.job_name = job_name_of(files_);
  // The report the page belongs to and its file: each file is a report of a page at least
  // (one that cannot be read, that of its note), so before the outline the first page is the
  // first file's.
  int section = 0, first_page = 0;
  if (outline_) {
    const auto& sections = outline_->sections;
    auto it = std::find_if(sections.begin(), sections.end(), [&](const ReportSection& s) {
      return number >= s.first_page && number < s.first_page + s.page_count;
    });
    if (it == sections.end() || sections.size() != files_.size()) return Page{};
    section = static_cast<int>(it - sections.begin());
    first_page = it->first_page;
  } else if (number != 0 || files_.empty()) {
    return Page{};
  }
  c.load(files_, static_cast<std::size_t>(section), first_page, folders_);
  c.section = section;
  // From where the layout stands, if it has not passed the page, or from the nearest place
  // before the page kept on the way.
  const auto place = std::prev(c.places.upper_bound(number));
  if (!c.flow || c.flow->next_page() > number || c.flow->next_page() < place->first) c.flow = place->second;
  Page out;
  bool found = false;
  c.flow->advance([&](int n, Page& p) {
    ++laid_out_;
    if ((n - first_page) % kPlaceEvery == 0 && !c.places.count(n)) c.places.emplace(n, *c.flow);
    if (n < number) return true;
    out = std::move(p);
    found = true;
    return false;
  });
  c.scratch.errors.clear();
  c.scratch.notices.clear();
  if (!found) return Page{};
  out.report = section;
  add_header_and_footer(out, number, outline_ ? outline_->page_count : 0,
                        outline_ ? outline_->sections[static_cast<std::size_t>(section)] : c.scratch.sections.front(),
                        *c.job_name);
  return out;
}

}  // namespace qvt::viewer
