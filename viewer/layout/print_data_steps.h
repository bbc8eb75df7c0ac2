#pragma once
// A print data file read into the steps its layout takes: its records with their fields, and the
// lines that could not be read as notices where they stood.
#include "viewer/layout/report.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qvt::viewer {

// A record with the fields that follow it, or a notice to show where a damaged line stood.
struct Step {
  enum Kind { place, keep, table_start, header, header_end, table_end, notice };
  Kind kind = place;
  bool new_page = false;
  std::string template_name, figure_name;
  int number = 0;
  std::string text;
  int line = 0;  // the record's line of the file
  // The fields that follow the record, by number: the line that gave each and its text in
  // `texts`. A file's steps are held while it is laid out, a few for each of its pages: kept
  // as small as the values they hold.
  struct Field {
    int number = 0, line = 0;
    std::uint32_t at = 0, size = 0;
  };
  std::vector<Field> fields;
  std::string texts;
  const Field* field(int n) const {
    const auto it = std::lower_bound(fields.begin(), fields.end(), n, [](const Field& f, int k) { return f.number < k; });
    return it != fields.end() && it->number == n ? &*it : nullptr;
  }
  std::string text_of(const Field& f) const { return texts.substr(f.at, f.size); }
  void add_field(int n, int field_line, const std::string& value) {
    const auto it = std::lower_bound(fields.begin(), fields.end(), n, [](const Field& f, int k) { return f.number < k; });
    fields.insert(it, Field{n, field_line, static_cast<std::uint32_t>(texts.size()), static_cast<std::uint32_t>(value.size())});
    texts += value;
  }
  std::map<int, std::string> field_map() const {
    std::map<int, std::string> out;
    for (const Field& f : fields) out.emplace(f.number, text_of(f));
    return out;
  }
  // The line that gave field n, or the record's own when none did.
  int line_of(int n) const {
    const Field* f = field(n);
    return f ? f->line : line;
  }
  // place, header: the damaged lines read while its fields were gathered, named below it before
  // what they cost it (a field left without its value, a value run on).
  std::vector<std::string> causes;
};

// A print data file made ready for the layout: its records as steps, and what the layout needs
// of the rest of the file.
struct FileSteps {
  std::string name;
  std::deque<Step> steps;  // grows without moving what it holds, and without room to spare
};

// Reads file `index` of the report and makes its steps, and its report's entry (without its
// pages), record by record: only a line of the file is held at a time. A file that is no print
// data at all has a page of its own in its place, its note on it; when none of the files can be
// read, the first page says so as well. What cannot be read goes to the report's errors.
std::shared_ptr<const FileSteps> read_steps(const std::vector<std::filesystem::path>& files, std::size_t index,
                                            Report& report, ReportSection& section);

}  // namespace qvt::viewer
