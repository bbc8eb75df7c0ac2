#pragma once
// Small print data, templates and figures written into a temporary work folder, and looks at
// the draw list the layout makes of them.
#include "common/cp932.h"
#include "common/tests/temp_dir.h"
#include "common/textfile.h"
#include "viewer/layout/report.h"
#include "viewer/layout/tests/whole_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qvt::viewer::testing {

// A title line, a stamp line (9 December 2026 08:05:03, project "quay" unless `project` says
// another) and the records, CP932 with CR LF as the engines write them, then the end record "$E"
// unless the records hold it or `end` is false (a file cut short).
inline std::string print_data(const std::string& title, const std::vector<std::string>& records,
                              bool end = true, const std::string& project = "quay") {
  std::string s = utf8_to_cp932_lossy(title) + "\r\n  26  12   9   8   5   3        " +
                  utf8_to_cp932_lossy(project) + "\r\n";
  bool ended = false;
  for (const std::string& r : records) {
    s += utf8_to_cp932_lossy(r) + "\r\n";
    ended = ended || r == "$E" || r.rfind("$E  ", 0) == 0;
  }
  if (end && !ended) s += "$E\r\n";
  return s;
}

// A shipped template: UTF-8, first line "QVT-TEMPLATE 1", then the given lines.
inline std::string shipped(const std::vector<std::string>& lines) {
  std::string s = "QVT-TEMPLATE 1\n";
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

// A shipped template of n grid lines, each "|NAME line k".
inline std::string tall_template(const std::string& name, int n) {
  std::vector<std::string> lines;
  for (int k = 1; k <= n; ++k) lines.push_back("|" + name + " line " + std::to_string(k));
  return shipped(lines);
}

struct Work {
  qvt::testing::TempDir dir;
  void write(const std::string& name, const std::string& bytes) const {
    ASSERT_TRUE(write_file_bytes(dir / name, bytes));
  }
  LookupFolders folders() const { return {{dir.path()}, {dir.path()}}; }
  Report layout() const { return layout_report(print_data_files(dir.path()), folders()); }
};

// The texts of a page on one grid line, joined by their columns into one line of text (blank
// columns as spaces), as a reader sees the line.
inline std::string grid_text(const Page& p, int line) {
  std::vector<std::string> cells;
  for (const TextItem& t : p.texts) {
    if (t.grid_line != line) continue;
    int c = t.grid_column;
    for (const std::string& ch : utf8_characters(t.text)) {
      if (cells.size() < static_cast<std::size_t>(c + 1)) cells.resize(c + 1, " ");
      cells[c] = ch;
      const int w = character_columns(ch);
      for (int k = 1; k < w; ++k) {
        if (cells.size() < static_cast<std::size_t>(c + k + 1)) cells.resize(c + k + 1, " ");
        cells[c + k] = "";
      }
      c += w;
    }
  }
  std::string out;
  for (const std::string& c : cells) out += c;
  return out;
}

// Every text of a page, in the order drawn.
inline std::string all_text(const Page& p) {
  std::string out;
  for (const TextItem& t : p.texts) out += t.text + "\n";
  return out;
}

inline const TextItem* find_text(const Page& p, const std::string& text) {
  for (const TextItem& t : p.texts)
    if (t.text == text) return &t;
  return nullptr;
}

}  // namespace qvt::viewer::testing
