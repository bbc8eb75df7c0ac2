// Every line of a print data file is one of the print data writer's records
// (common/print_writer.*, PrintDataWriter), in the engines' reports and in the eccentric pages
// the front end writes alike: the writer knows each field's place, narrows a value that has no
// room by one rule and names its faults. A record written by hand (a template, table or end
// record typed as a text, or a field record formatted "%02d  ") passes all of that by, and
// reads the same until the day its value does not fit. This scan finds one in the code of the
// engines and of frontend/results, comments left out; the writer itself is the one place such
// texts stand.
#include "common/textfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace qvt::results {
namespace {

namespace fs = std::filesystem;

// The string literals of a C++ source, its comments left out (a character literal such as '"'
// is skipped whole).
std::vector<std::string> string_literals(const std::string& code) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c == '/' && i + 1 < code.size() && code[i + 1] == '/') {
      i = code.find('\n', i);
      if (i == std::string::npos) break;
    } else if (c == '/' && i + 1 < code.size() && code[i + 1] == '*') {
      i = code.find("*/", i + 2);
      if (i == std::string::npos) break;
      ++i;
    } else if (c == '\'' || c == '"') {
      std::string text;
      for (++i; i < code.size() && code[i] != c; ++i) {
        if (code[i] == '\\' && i + 1 < code.size()) text += code[i++];
        text += code[i];
      }
      if (c == '"') out.push_back(text);
    }
  }
  return out;
}

// The literals of `code` that write a record by hand: one that begins with a record's flag
// ($1, $0, $E, $T, $L, $H, $R, $N; the text escapes $S, $U and $Z belong to a value), or a
// field record's format (a two-digit number and two blanks).
std::vector<std::string> hand_written_records(const std::string& code) {
  static const std::regex record("^\\$[01ETLHRN]");
  static const std::regex field_format("^%0?2d  ");
  std::vector<std::string> found;
  for (const std::string& s : string_literals(code))
    if (std::regex_search(s, record) || std::regex_search(s, field_format)) found.push_back(s);
  return found;
}

TEST(PrintRecords, TheScanFindsARecordWrittenByHand) {
  const struct {
    const char* code;
    std::vector<std::string> found;
  } cases[] = {
      {R"(lines_->push_back("$E");)", {"$E"}},
      {R"(lines.emplace_back("$1  " + name);)", {"$1  "}},
      {R"(std::snprintf(b, sizeof b, "%02d  %s", number, text);)", {"%02d  %s"}},
      {R"(out += "$T  ";)", {"$T  "}},
      // A value's escapes, the template's name and what comments say are no records.
      {R"(const char* q = "$Smax$Z"; // "$E" ends the file)", {}},
      {R"(/* writes "$1  QVT_BLV.PFM" */ page_record("QVT_BLV.PFM");)", {}},
      {R"(char c = '"'; auto s = "FRKNI_%02d.PFM";)", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(hand_written_records(c.code), c.found) << c.code;
}

TEST(PrintRecords, EveryRecordOfTheEnginesAndTheEccentricPagesIsTheWriters) {
  const fs::path root(QVT_SOURCE_DIR);
  int scanned = 0;
  for (const char* folder : {"engines", "frontend/results"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const fs::path& p = entry.path();
      if (!entry.is_regular_file() || (p.extension() != ".cpp" && p.extension() != ".h")) continue;
      const std::string relative = p.lexically_relative(root).generic_string();
      if (relative.find("/tests/") != std::string::npos) continue;
      ++scanned;
      const std::vector<std::string> found =
          hand_written_records(read_file_bytes(p).value_or(""));
      EXPECT_TRUE(found.empty()) << relative << " writes a record by hand: \"" << found.front()
                                 << "\"";
    }
  }
  EXPECT_GT(scanned, 100);  // the folders were found
}

}  // namespace
}  // namespace qvt::results
