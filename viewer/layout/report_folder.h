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

// Whether the print data file `path` is a report the finished run of its folder did not write:
// one of the run's reports (a case's form of it) that its improvement pattern, ground surface or
// seismic check does not have (a wall's pull-out pages beside a lattice run), copied in from
// another run. False when the folder's files do not say the run reached its end.
bool written_by_another_run(const std::filesystem::path& path);

}  // namespace qvt::viewer
