#pragma once
// The files of a report in its folder, as the layout finds them: the print data files in the
// report's order (print_data_files, report.h) and templates and figures looked up by name.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qvt::viewer {

// Finds a file by the name a record gives: in each folder as written, then in capitals. A name
// that reaches outside its folder is never looked up.
std::optional<std::filesystem::path> find_file(const std::string& name,
                                               const std::vector<std::filesystem::path>& folders);

}  // namespace qvt::viewer
