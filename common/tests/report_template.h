#pragma once
// A small reader of the shipped report templates (data/templates/*.PFM, the format of
// docs/DEVELOPING.md "Report templates and figures") and of the page and field records of print
// data, for the tests that hold a writer and its templates together: a template keeps the
// format (line 1, a grid at most 100 columns wide in CP932 widths, well formed field tokens),
// every field a record writes has a place in the template the record fills, and every place of
// a template is filled by some writer.
#include "common/cp932.h"
#include "common/textfile.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qvt::testing {

inline const std::filesystem::path& shipped_templates_dir() {
  static const std::filesystem::path dir =
      std::filesystem::path(QVT_SOURCE_DIR) / "data" / "templates";
  return dir;
}

struct ReportTemplate {
  std::vector<std::string> grid;    // the grid lines as written (after the '|')
  std::set<int> places;             // the field numbers the grid places
  int height = 0;                   // grid lines
  std::vector<std::string> errors;  // each with its line number; empty: the template is sound
};

inline constexpr int kTemplateColumns = 100;
inline constexpr int kPageLines = 60;

// The template of `text` (UTF-8, LF or CR LF) read by the format's rules.
inline ReportTemplate parse_report_template(const std::string& text) {
  ReportTemplate t;
  std::vector<std::string> lines = split_lines(text);
  auto error = [&](std::size_t i, const std::string& what) {
    t.errors.push_back("line " + std::to_string(i + 1) + ": " + what);
  };
  if (lines.empty() || lines[0] != "QVT-TEMPLATE 1") {
    error(0, "line 1 is not \"QVT-TEMPLATE 1\"");
    return t;
  }
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l.empty() || l[0] == '#') continue;
    if (l.rfind("figure ", 0) == 0) {
      int first = 0, count = 0;
      char extra = 0;
      if (std::sscanf(l.c_str(), "figure %d %d %c", &first, &count, &extra) != 2 || first < 1 ||
          count < 1 || first + count - 1 > kPageLines)
        error(i, "a figure directive needs FIRST COUNT within the page: " + l);
      continue;
    }
    if (l[0] != '|') {
      error(i, "neither a grid line, a comment nor a figure directive: " + l);
      continue;
    }
    ++t.height;
    t.grid.push_back(l.substr(1));
    // The grid line as it takes columns: escapes take none, a field token its own width.
    std::string shown;
    const std::string g = l.substr(1);
    for (std::size_t k = 0; k < g.size();) {
      if (g[k] == '$' && k + 1 < g.size() && (g[k + 1] == 'S' || g[k + 1] == 'U' || g[k + 1] == 'Z')) {
        k += 2;
      } else if (g.compare(k, 2, "{{") == 0) {
        shown += '{';
        k += 2;
      } else if (g[k] == '{') {
        std::size_t e = k + 1;
        const bool digits = e + 1 < g.size() && std::isdigit(static_cast<unsigned char>(g[e])) &&
                            std::isdigit(static_cast<unsigned char>(g[e + 1]));
        if (!digits) {
          error(i, "a field token needs two digits after '{'");
          break;
        }
        const int number = (g[e] - '0') * 10 + (g[e + 1] - '0');
        e += 2;
        if (e < g.size() && (g[e] == '<' || g[e] == '>' || g[e] == '^')) ++e;
        while (e < g.size() && g[e] == '~') ++e;
        if (e >= g.size() || g[e] != '}') {
          error(i, "field token " + std::to_string(number) + " is not closed by '}'");
          break;
        }
        t.places.insert(number);
        shown += std::string(e + 1 - k, 'x');
        k = e + 1;
      } else {
        shown += g[k++];
      }
    }
    const std::optional<std::string> bytes = utf8_to_cp932(shown);
    if (!bytes)
      error(i, "a character that CP932 does not hold");
    else if (static_cast<int>(bytes->size()) > kTemplateColumns)
      error(i, std::to_string(bytes->size()) + " columns, more than " +
                   std::to_string(kTemplateColumns));
  }
  if (t.height > kPageLines) error(lines.size() - 1, "more grid lines than a page holds");
  return t;
}

// A grid line as a page shows it in text: every field token replaced by its text (UTF-8; an
// unwritten field by nothing), the escapes and the doubled brace undone.
inline std::string filled_grid_line(const std::string& grid, const std::map<int, std::string>& fields) {
  std::string out;
  for (std::size_t k = 0; k < grid.size();) {
    if (grid[k] == '$' && k + 1 < grid.size() &&
        (grid[k + 1] == 'S' || grid[k + 1] == 'U' || grid[k + 1] == 'Z')) {
      k += 2;
    } else if (grid.compare(k, 2, "{{") == 0) {
      out += '{';
      k += 2;
    } else if (grid[k] == '{' && k + 3 < grid.size() && std::isdigit(static_cast<unsigned char>(grid[k + 1])) &&
               std::isdigit(static_cast<unsigned char>(grid[k + 2]))) {
      const int number = (grid[k + 1] - '0') * 10 + (grid[k + 2] - '0');
      const std::size_t end = grid.find('}', k);
      const auto it = fields.find(number);
      if (it != fields.end()) out += it->second;
      k = end == std::string::npos ? grid.size() : end + 1;
    } else {
      out += grid[k++];
    }
  }
  // Escapes in a field's text take no room either.
  std::string plain;
  for (std::size_t k = 0; k < out.size(); ++k) {
    if (out[k] == '$' && k + 1 < out.size() && (out[k + 1] == 'S' || out[k + 1] == 'U' || out[k + 1] == 'Z'))
      ++k;
    else
      plain += out[k];
  }
  return plain;
}

// One template placed by print data: its name and the fields its records fill (CP932 texts).
struct Placement {
  std::string name;
  std::map<int, std::string> fields;
};

// The placements of print data (CP932 lines): the templates named by page, block and repeated
// header records, each with the field records that follow it. A figure-only page places none.
inline std::vector<Placement> placements_of(const std::vector<std::string>& lines) {
  std::vector<Placement> out;
  bool open = false;
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l.size() >= 2 && l[0] == '$') {
      open = false;
      if (l[1] != '0' && l[1] != '1' && l[1] != 'H') continue;
      const std::size_t b = l.find_first_not_of(' ', 2);
      if (b == std::string::npos) continue;  // "$H  " alone ends a repeated header
      const std::string name = l.substr(b, l.find(' ', b) - b);
      if (name.size() < 4 || name.compare(name.size() - 4, 4, ".PFM") != 0) continue;
      out.push_back({name, {}});
      open = true;
    } else if (open && l.size() >= 2 && std::isdigit(static_cast<unsigned char>(l[0])) &&
               std::isdigit(static_cast<unsigned char>(l[1]))) {
      out.back().fields[(l[0] - '0') * 10 + (l[1] - '0')] = l.size() > 4 ? l.substr(4) : "";
    }
  }
  return out;
}

// Holds print data against the shipped templates: a named template that is neither shipped nor
// generated beside the print data, a written field without a place, and (after all writers)
// a place that no writer filled.
class TemplateCoverage {
 public:
  // `label` names the print data in failures; `work_folder` holds the generated templates.
  void check(const std::string& label, const std::vector<std::string>& print_data,
             const std::filesystem::path& work_folder = {}) {
    for (const Placement& p : placements_of(print_data)) {
      const std::filesystem::path shipped = shipped_templates_dir() / p.name;
      if (!std::filesystem::exists(shipped)) {
        EXPECT_TRUE(!work_folder.empty() && std::filesystem::exists(work_folder / p.name))
            << label << ": template " << p.name << " is neither shipped nor generated";
        continue;  // a generated template lays its own text out
      }
      const ReportTemplate& t = load(p.name);
      named_.insert(p.name);
      for (const auto& [number, text] : p.fields) {
        EXPECT_TRUE(t.places.count(number))
            << label << ": field " << number << " (\"" << cp932_to_utf8_lossy(text)
            << "\") has no place in " << p.name;
        written_[p.name].insert(number);
      }
    }
  }

  // Every place of every template seen so far is written by some writer.
  void expect_every_place_written() const {
    for (const std::string& name : named_) {
      const std::set<int>& written = written_.count(name) ? written_.at(name) : std::set<int>{};
      for (int place : templates_.at(name).places)
        EXPECT_TRUE(written.count(place)) << "place " << place << " of " << name
                                          << " is filled by no writer";
    }
  }

  const std::set<std::string>& named() const { return named_; }

 private:
  const ReportTemplate& load(const std::string& name) {
    auto it = templates_.find(name);
    if (it == templates_.end()) {
      const std::string text =
          read_file_bytes(shipped_templates_dir() / name).value_or(std::string());
      it = templates_.emplace(name, parse_report_template(text)).first;
      for (const std::string& e : it->second.errors) ADD_FAILURE() << name << ": " << e;
    }
    return it->second;
  }

  std::map<std::string, ReportTemplate> templates_;
  std::set<std::string> named_;
  std::map<std::string, std::set<int>> written_;
};

}  // namespace qvt::testing
