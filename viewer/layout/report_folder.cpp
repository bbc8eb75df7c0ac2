#include "viewer/layout/report_folder.h"

#include "viewer/layout/report.h"

#include <algorithm>
#include <cctype>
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

std::vector<fs::path> print_data_files(const fs::path& folder) {
  std::vector<std::pair<std::pair<int, std::string>, fs::path>> found;
  std::error_code ec;
  // Every entry of the name, whatever it is: a folder or a dangling link in a report's place is
  // a report lost, named where the report is read, never passed over.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path p = it->path();
    if (upper(p.extension().string()) != ".PDT") continue;
    found.push_back({{order_of(upper(p.stem().string())), p.filename().string()}, p});
  }
  std::sort(found.begin(), found.end());
  std::vector<fs::path> out;
  for (auto& f : found) out.push_back(f.second);
  return out;
}

}  // namespace qvt::viewer
