#include "viewer/layout/report_folder.h"

#include "common/check_lines.h"
#include "common/result_chain_base.h"
#include "common/textfile.h"
#include "viewer/layout/report.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

namespace qvt::viewer {
namespace fs = std::filesystem;

namespace {

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

int order_of(const std::string& stem) {
  static const char* const kOrder[] = {
      "DM0000JK", "DM0000JS", "DM0000CK", "DM0000JZ", "DM1000JZ", "DMBLOCKZ", "DM000BLK", "DM100BLK",
      "DM001KJU", "DM002DAT", "DM101KJU", "DM102DAT", "DMMATOME",
      "DM003KAT", "DM004TEN", "DM005HAN", "DM006SIJ", "DM103KAT", "DM104TEN", "DM105HAN", "DM106SIJ",
      "DM006SHK", "DM106SHK",
      "DM007TAN", "DM008SEN", "DM008ORK", "DM009NUK", "DM107TAN", "DM108SEN", "DM108ORK", "DM109NUK",
      "DMMCALAS"};
  for (std::size_t i = 0; i < std::size(kOrder); ++i)
    if (stem == kOrder[i]) return static_cast<int>(i);
  return static_cast<int>(std::size(kOrder));
}

// The print data files a run that reached its end wrote, by the engine that writes each and
// what decides it. Every run: the design conditions, the block conditions and the input
// checklist (SAVELIN), the condition figure (PELUDRA), the block division (OSKAVEL), the block
// weights (ZENOBAR), the earth pressures (TOLMIRE), the summary of forces (VASKUDE), the ground
// reaction and the bearing capacity (MERITAN, a page that says why where a case cannot be
// computed) and the summary of checks (JORPELA). The surcharge load report (TOLMIRE) where the
// ground surface is arbitrary. The pages of a check the body's improvement pattern has, as the
// check summary's lines say (check_line_in_pattern): every such check has its page in every
// case, a page that says why where a case cannot be computed or the check does not apply. With the
// seismic case, the seismic forms of the per-case ones, whose case digit follows "DM" (0 normal,
// 1 seismic). The eccentric load pages are the front end's, after the run: no file says
// whether they were written.
struct RunReport {
  const char* stem;
  bool per_case;
  int check = -1;  // the check line whose pattern has the page; -1: every pattern
  bool arbitrary_surface = false;
};
constexpr RunReport kRunReports[] = {
    {"DM0000JK", false},
    {"DM0000JS", false},
    {"DM0000CK", false},
    {"DM0000JZ", true},
    {"DMBLOCKZ", false},
    {"DM000BLK", true},
    {"DM001KJU", true, -1, true},
    {"DM002DAT", true},
    {"DMMATOME", false},
    {"DM003KAT", true, CHECK_SLIDING},
    {"DM004TEN", true, CHECK_OVERTURNING},
    {"DM005HAN", true},
    {"DM006SIJ", true},
    {"DM007TAN", true, CHECK_TOE_PRESSURE},
    {"DM008SEN", true, CHECK_SHEAR},
    {"DM008ORK", true, CHECK_INTERNAL_STRESS},
    {"DM009NUK", true, CHECK_PULLOUT},
    {"DMMCALAS", false},
};

// What the files of a finished run say about the reports it wrote.
struct FinishedRun {
  int cases = 1;
  std::optional<int> pattern, surface_shape;
};

// Whether the run wrote report `r` (in each of its cases). What the conditions file does not say
// (a line that does not read) names nothing: a report is never called lost on a guess.
bool run_wrote(const RunReport& r, const FinishedRun& run) {
  if (r.arbitrary_surface && (!run.surface_shape || *run.surface_shape == 0)) return false;
  if (r.check < 0) return true;
  return run.pattern && known_improvement_pattern(*run.pattern) &&
         check_line_in_pattern(r.check, *run.pattern);
}

// The names of the reports the run in `folder` wrote, when its files say that it reached its
// end: the result chain CAL_ANS.DAT as the last engine leaves it (each engine appends its part
// only after the ones before it ended well, and the front end deletes it before every run), and
// the conditions file the run read, with the seismic check as the front end writes it (0 or 2).
// Empty when they do not say so (a folder of print data alone, a run that stopped).
std::optional<FinishedRun> finished_run(const fs::path& folder) {
  std::error_code ec;
  const fs::path chain = folder / "CAL_ANS.DAT";
  if (!fs::is_regular_file(chain, ec) ||
      fs::file_size(chain, ec) != result_chain_size(ChainStage::internal_stability) || ec)
    return std::nullopt;
  const auto conditions = read_file_bytes(folder / "QVTAJKN.CAL");
  const std::optional<int> seismic = conditions ? seismic_check_of_conditions(*conditions) : std::nullopt;
  if (!seismic || (*seismic != 0 && *seismic != 2)) return std::nullopt;
  FinishedRun run;
  run.cases = *seismic == 2 ? 2 : 1;
  run.pattern = improvement_pattern_of_conditions(*conditions);
  run.surface_shape = surface_shape_of_conditions(*conditions);
  return run;
}

std::vector<std::string> reports_of_finished_run(const fs::path& folder) {
  const std::optional<FinishedRun> found = finished_run(folder);
  if (!found) return {};
  const FinishedRun& run = *found;
  std::vector<std::string> names;
  for (const RunReport& r : kRunReports)
    for (int c = 0; c < (r.per_case ? run.cases : 1); ++c) {
      if (!run_wrote(r, run)) continue;
      std::string name = std::string(r.stem) + ".PDT";
      if (r.per_case) name[2] = static_cast<char>('0' + c);
      names.push_back(name);
    }
  return names;
}

}  // namespace

std::optional<fs::path> find_file(const std::string& name, const std::vector<fs::path>& folders) {
  if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
      name == "." || name == "..")
    return std::nullopt;
  for (const fs::path& folder : folders) {
    for (const std::string& n : {name, upper(name)}) {
      std::error_code ec;
      const fs::path p = folder / n;
      if (fs::is_regular_file(p, ec)) return p;
    }
  }
  return std::nullopt;
}

bool written_by_another_run(const fs::path& path) {
  const std::string stem = upper(path.stem().string());
  const std::optional<FinishedRun> run = finished_run(path.parent_path());
  if (!run) return false;
  for (const RunReport& r : kRunReports) {
    std::string own = r.stem;
    const int case_digit = r.per_case && stem.size() > 2 ? stem[2] - '0' : 0;
    if (r.per_case && (case_digit == 0 || case_digit == 1)) own[2] = stem[2];
    if (own != stem) continue;
    // Only what the run's files say: a seismic form without the seismic case, a surcharge report
    // of level ground, a check's page the pattern does not have.
    if (case_digit >= run->cases) return true;
    if (r.arbitrary_surface && run->surface_shape && *run->surface_shape == 0) return true;
    return r.check >= 0 && run->pattern && known_improvement_pattern(*run->pattern) &&
           !check_line_in_pattern(r.check, *run->pattern);
  }
  return false;
}

std::vector<fs::path> print_data_files(const fs::path& folder) {
  return print_data_files(folder, {});
}

std::vector<fs::path> print_data_files(const fs::path& folder,
                                       const std::vector<fs::path>& listed_before) {
  std::vector<std::pair<std::pair<int, std::string>, fs::path>> found;
  std::error_code ec;
  // Every entry of the name, whatever it is: a folder or a dangling link in a report's place is
  // a report lost, named where the report is read, never passed over.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path p = it->path();
    if (upper(p.extension().string()) != ".PDT") continue;
    found.push_back({{order_of(upper(p.stem().string())), p.filename().string()}, p});
  }
  // A report the run wrote, or one listed before, that is gone (deleted, or never written)
  // keeps its place in the order: the layout names it there instead of leaving its pages out
  // without a mark.
  std::vector<std::string> expected = reports_of_finished_run(folder);
  for (const fs::path& p : listed_before)
    if (folder / p.filename() == p && upper(p.extension().string()) == ".PDT")
      expected.push_back(p.filename().string());
  for (const std::string& name : expected) {
    const bool there = std::any_of(found.begin(), found.end(), [&](const auto& f) {
      return upper(f.second.filename().string()) == upper(name);
    });
    if (!there)
      found.push_back({{order_of(upper(fs::path(name).stem().string())), name}, folder / name});
  }
  std::sort(found.begin(), found.end());
  std::vector<fs::path> out;
  for (auto& f : found) out.push_back(f.second);
  return out;
}

}  // namespace qvt::viewer
