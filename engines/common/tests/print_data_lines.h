#pragma once
// The lines of a print data file as a test compares them: every closed *.PDT ends with its end
// record "$E" and the count of the lines before it (the common writer adds it on closing), which
// is checked here once and left off,
// so a test lists the records its writer wrote.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace qvt::engine::testing {

// Whether the file name is a print data file's (*.PDT, any case).
inline bool is_print_data_name(const std::string& name) {
  if (name.size() < 4) return false;
  std::string ext = name.substr(name.size() - 4);
  for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return ext == ".PDT";
}

// The lines without the last one, which must be "$E" with the count of the lines before it
// ("$E  12"; a test failure otherwise).
inline std::vector<std::string> without_end_record(std::vector<std::string> lines,
                                                   const std::string& name) {
  const std::string end = "$E  " + std::to_string(lines.empty() ? 0 : lines.size() - 1);
  const bool ends = !lines.empty() && lines.back() == end;
  EXPECT_TRUE(ends) << name << " does not end with its end record " << end << ": "
                    << (lines.empty() ? std::string() : lines.back());
  if (ends) lines.pop_back();
  return lines;
}

// The same for any file: only a print data file has the end record.
inline std::vector<std::string> records_of(std::vector<std::string> lines, const std::string& name) {
  return is_print_data_name(name) ? without_end_record(std::move(lines), name) : lines;
}

}  // namespace qvt::engine::testing
