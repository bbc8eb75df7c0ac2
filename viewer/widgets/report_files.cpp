/*
 * Looks at every file a report's layout may read: the print data, the conditions file beside it,
 * and each report file in the template, figure and print data folders, each marked with what stat
 * says of it. Names gather in a sorted set first, so two looks list their marks in one order and
 * compare with ==.
 */
#include "viewer/widgets/report_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <set>

namespace qvt::viewer {

namespace fs = std::filesystem;

namespace {

bool report_file_name(const fs::path& p) {
  std::string suffix = p.extension().string();
  // The suffix is upper-cased, so "a.pdt" matches ".PDT".
  for (char& c : suffix) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return suffix == ".PDT" || suffix == ".PFM" || suffix == ".PZK";
}

}  // namespace

FilesState FilesState::look(const std::vector<fs::path>& print_data, const LookupFolders& folders) {
  std::set<fs::path> folders_read(folders.templates.begin(), folders.templates.end());
  folders_read.insert(folders.figures.begin(), folders.figures.end());
  std::set<fs::path> names;
  for (const fs::path& p : print_data) {
    names.insert(p);
    folders_read.insert(p.parent_path());
  }
  // Taken beside the first print data file only, and marked even when absent, so its appearing
  // later counts as a change.
  if (!print_data.empty()) names.insert(print_data.front().parent_path() / "QVTAJKN.CAL");
  for (const fs::path& folder : folders_read) {
    std::error_code ec;
    // A folder that cannot be read adds no names.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      if (report_file_name(it->path())) names.insert(it->path());
  }
  FilesState state;
  for (const fs::path& name : names) {
    Mark m;
    m.path = name.string();
    // The file a link names (stat follows it), as the layout reads it.
    struct stat s {};
    if (::stat(name.c_str(), &s) == 0) {
      m.present = true;
      m.device = static_cast<std::uint64_t>(s.st_dev);
      m.inode = static_cast<std::uint64_t>(s.st_ino);
      m.size = static_cast<std::uint64_t>(s.st_size);
      m.modified_ns = std::int64_t{s.st_mtim.tv_sec} * 1000000000 + s.st_mtim.tv_nsec;
      m.changed_ns = std::int64_t{s.st_ctim.tv_sec} * 1000000000 + s.st_ctim.tv_nsec;
    }
    state.marks_.push_back(std::move(m));
  }
  return state;
}

}  // namespace qvt::viewer
