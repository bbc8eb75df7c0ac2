#pragma once
// The standard output of a shell command, for the tests that read a tool's answer (pdftotext,
// pdffonts, fc-match).
#include <cstdio>
#include <string>

namespace qvt::testing {

inline std::string output_of(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    ::pclose(p);
  }
  return out;
}

}  // namespace qvt::testing
