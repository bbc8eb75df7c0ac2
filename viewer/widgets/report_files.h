#pragma once
// Whether the files a report is laid out from are still those it was counted from. The window
// counts the pages once and lays out each page again when it is shown, printed or saved; a run
// that writes new print data meanwhile would otherwise give a page of one run under the count
// and the footers of the other.
#include "viewer/layout/report.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qvt::viewer {

// A look at the files: every print data file, template and figure in the folders the report
// reads (by suffix, in any case), and the conditions file beside the print data that gives the
// job name, each with what the file system says of it (which file, its size, when its bytes and
// its entry last changed). Two looks differ when a file was written, replaced, added or removed
// between them, a name gone or come included.
class FilesState {
 public:
  static FilesState look(const std::vector<std::filesystem::path>& print_data, const LookupFolders& folders);
  bool operator==(const FilesState&) const = default;

 private:
  struct Mark {
    std::string path;
    bool present = false;
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t modified_ns = 0, changed_ns = 0;
    bool operator==(const Mark&) const = default;
  };
  std::vector<Mark> marks_;
};

}  // namespace qvt::viewer
