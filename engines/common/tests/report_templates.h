#pragma once
// Holds the report writers and the shipped report templates (data/templates/*.PFM) together,
// read by the report viewer's own readers (viewer/layout), so the tests judge what the viewer
// will lay out: a template the viewer reads and that also keeps the rules the viewer lets pass
// (a grid at most 100 columns wide, characters CP932 holds, at most a page of lines, the figure
// inside the grid lines), every field a record writes has a place in the template the record
// fills, and every place of a template is filled by some writer.
#include "common/cp932.h"
#include "common/print_writer.h"
#include "common/shipped_template_fields.h"
#include "common/textfile.h"
#include "viewer/layout/draw_list.h"
#include "viewer/layout/print_data.h"
#include "viewer/layout/templates.h"

#include <gtest/gtest.h>

#include <algorithm>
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
  viewer::Template layout;          // as the viewer reads it
  std::set<int> places;             // the field numbers the grid places
  int height = 0;                   // grid lines
  std::vector<std::string> errors;  // empty: the template is sound
};

// The rules of a shipped template the viewer does not refuse (it lets blanks run on past the
// page's width, draws any character it is given and stretches the block to the figure), broken
// by `t`.
inline std::vector<std::string> template_rule_breaks(const viewer::Template& t) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < t.lines.size(); ++i) {
    const std::string where = "grid line " + std::to_string(i + 1) + ": ";
    if (t.lines[i].size() > static_cast<std::size_t>(viewer::kGridColumns))
      out.push_back(where + std::to_string(t.lines[i].size()) + " columns, more than " +
                    std::to_string(viewer::kGridColumns));
    for (const viewer::Cell& c : t.lines[i])
      if (!c.character.empty() && !utf8_to_cp932(c.character)) {
        out.push_back(where + "a character that CP932 does not hold: " + c.character);
        break;
      }
  }
  if (t.lines.size() > static_cast<std::size_t>(viewer::kGridLines))
    out.push_back(std::to_string(t.lines.size()) + " grid lines, more than a page holds");
  if (t.figure_count > 0 &&
      t.figure_first + t.figure_count - 1 > static_cast<int>(t.lines.size()))
    out.push_back("the figure reaches below the last grid line");
  return out;
}

// The template of `bytes` read by the viewer, with every rule it breaks.
inline ReportTemplate parse_report_template(const std::string& bytes,
                                            const std::string& name = "template.PFM") {
  ReportTemplate r;
  int line = 0;
  std::string error;
  const std::optional<viewer::Template> t = viewer::parse_template(name, bytes, &line, &error);
  // The viewer would try another line 1 as one of the engines' generated forms; a shipped
  // template is never one.
  if (!t || t->form != viewer::Template::shipped) {
    const std::vector<std::string> lines = split_lines(bytes);
    if (t || lines.empty() || (lines[0] != "QVT-TEMPLATE 1" && lines[0] != "\xEF\xBB\xBFQVT-TEMPLATE 1"))
      r.errors.push_back("line 1 is not \"QVT-TEMPLATE 1\"");
    else
      r.errors.push_back("line " + std::to_string(line) + ": " + error);
    return r;
  }
  r.layout = *t;
  for (const viewer::FieldSlot& f : t->fields) r.places.insert(f.number);
  r.height = static_cast<int>(t->lines.size());
  r.errors = template_rule_breaks(*t);
  return r;
}

// A grid line of a template as the viewer composes it with `fields` (UTF-8), in text: a
// character a column, a wide one standing for its two.
inline std::string filled_grid_line(const viewer::Template& t, int line,
                                    const std::map<int, std::string>& fields) {
  const viewer::Block b = viewer::compose(t, fields);
  std::string out;
  for (const viewer::Cell& c : b.lines.at(static_cast<std::size_t>(line)))
    if (!c.covered) out += c.character.empty() ? std::string(" ") : c.character;
  return out;
}

// One template placed by print data: its name and the fields its records fill (UTF-8 texts).
struct Placement {
  std::string name;
  std::map<int, std::string> fields;
};

// The placements of print data as the viewer reads it: the templates named by page, block and
// repeated header records, each with the field records that follow it. A figure-only page
// places none; any other record ends the fields of a placement.
inline std::vector<Placement> placements_of(const viewer::PrintFile& file) {
  std::vector<Placement> out;
  bool open = false;
  for (const viewer::PrintRecord& r : file.records) {
    if (r.kind == viewer::PrintRecord::field) {
      if (open) out.back().fields[r.number] = r.text;
      continue;
    }
    open = false;
    const bool names = r.kind == viewer::PrintRecord::page || r.kind == viewer::PrintRecord::block ||
                       r.kind == viewer::PrintRecord::repeat_header;
    if (!names || r.template_name.empty()) continue;
    out.push_back({r.template_name, {}});
    open = true;
  }
  return out;
}

// The print data of `bytes` (CP932) as the viewer reads it; a line that is no record, or a file
// that is no print data, is a test failure.
inline viewer::PrintFile read_print_data(const std::string& label, const std::string& bytes) {
  std::string error;
  std::optional<viewer::PrintFile> f = viewer::parse_print_data(label, bytes, &error);
  if (!f) {
    ADD_FAILURE() << label << ": " << error;
    return {};
  }
  for (const viewer::RecordProblem& p : f->problems)
    if (p.line > 2) ADD_FAILURE() << label << " line " << p.line << ": " << p.message;
  return *f;
}

inline std::vector<Placement> placements_of(const std::string& label, const std::string& bytes) {
  return placements_of(read_print_data(label, bytes));
}

// Print data given as its lines (CP932): the records a writer wrote, to which the end record
// "$E" that closes every print data file is added when they lack it (with or without its count).
inline std::vector<Placement> placements_of(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& l : lines) bytes += l + "\r\n";
  if (lines.empty() || lines.back().rfind("$E", 0) != 0) bytes += "$E\r\n";
  return placements_of("print data", bytes);
}

// What of a generated template (CP932 `bytes`, written by an engine beside its print data) the
// viewer cannot lay out as it was written: a text line wider than the page (the viewer would
// fold it where a working does not go on), a table wider than the page, a table cell whose text
// is wider than its columns (joined cells taken together) with no more than the padding on the
// far side of its alignment given up: the leading blanks of a right-aligned cell (its trailing
// blank keeps the number off the rule), the trailing ones of a left-aligned cell (its leading
// blanks indent it), both of a centred one. The viewer would give up the rest too, and then
// the number touches the rule, the indent is lost, or the text runs over the rule.
inline std::vector<std::string> generated_template_overruns(const std::string& name,
                                                           const std::string& bytes) {
  std::vector<std::string> out;
  int line = 0;
  std::string error;
  const std::optional<viewer::Template> t = viewer::parse_template(name, bytes, &line, &error);
  if (!t) return {name + " line " + std::to_string(line) + ": " + error};
  if (t->form == viewer::Template::text) {
    const std::vector<std::string> lines = split_lines(bytes);
    for (std::size_t i = 2; i < lines.size(); ++i) {
      const std::string text = cp932_to_utf8_lossy(lines[i]);
      if (viewer::escaped_text_columns(text) > viewer::kGridColumns)
        out.push_back(name + " line " + std::to_string(i + 1) + " is wider than the page: \"" +
                      text + "\"");
    }
    return out;
  }
  if (t->form != viewer::Template::table) return out;
  int total = 0;
  for (int w : t->widths) total += w;
  if (total > viewer::kGridColumns)
    out.push_back(name + ": " + std::to_string(total) + " columns, wider than the page");
  for (std::size_t r = 0; r < t->rows.size(); ++r) {
    const viewer::Template::Row& row = t->rows[r];
    for (std::size_t c = 0; c < row.texts.size(); ++c) {
      if (row.align[c] == "@" || row.texts[c] == "@") continue;
      int width = t->widths[c];
      for (std::size_t next = c + 1;
           next < row.texts.size() && (row.align[next] == "@" || row.texts[next] == "@"); ++next)
        width += t->widths[next];
      std::string text = row.texts[c];
      if (row.align[c] != "2")
        while (!text.empty() && text.front() == ' ') text.erase(0, 1);
      if (row.align[c] != "1")
        while (!text.empty() && text.back() == ' ') text.pop_back();
      if (viewer::escaped_text_columns(text) > width)
        out.push_back(name + " row " + std::to_string(r + 1) + " cell " + std::to_string(c + 1) +
                      " (" + std::to_string(width) + " columns) cannot hold \"" + text + "\"");
    }
  }
  return out;
}

inline bool is_template_name(const std::string& name) {
  return name.size() >= 4 && name.compare(name.size() - 4, 4, ".PFM") == 0;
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
      if (!is_template_name(p.name)) continue;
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
            << label << ": field " << number << " (\"" << text << "\") has no place in " << p.name;
        written_[p.name].insert(number);
      }
    }
  }

  // Every place of every template seen so far is written by some writer, but the places
  // `reached_elsewhere` names (by template), which another test's pages reach.
  void expect_every_place_written(
      const std::map<std::string, std::set<int>>& reached_elsewhere = {}) const {
    for (const std::string& name : named_) {
      const std::set<int>& written = written_.count(name) ? written_.at(name) : std::set<int>{};
      const auto elsewhere = reached_elsewhere.find(name);
      for (int place : templates_.at(name).places)
        EXPECT_TRUE(written.count(place) ||
                    (elsewhere != reached_elsewhere.end() && elsewhere->second.count(place)))
            << "place " << place << " of " << name << " is filled by no writer";
    }
  }

  const std::set<std::string>& named() const { return named_; }

  // Every value of the print data's shipped placements is as narrow as each place of its field:
  // it runs on into no more of the blanks after it than the print data writer lets it (never the
  // blank before the next text or field, none in a column of numbers) nor, as the viewer would
  // refuse it, onto the template's text, another value or past the grid's edge; a value set narrower
  // ("$N") needs no more than twice its place, the narrowest the viewer sets it. Writers fed the
  // widest values of their ranges are held to their templates' widths this way.
  // With `work_folder`, the templates generated there are held to the page the same way
  // (generated_template_overruns).
  void expect_values_fit(const std::string& label, const std::vector<std::string>& print_data,
                         const std::filesystem::path& work_folder = {}) {
    for (const Placement& p : placements_of(print_data)) {
      if (!is_template_name(p.name)) continue;
      if (!std::filesystem::exists(shipped_templates_dir() / p.name)) {
        if (work_folder.empty()) continue;
        const std::optional<std::string> bytes = read_file_bytes(work_folder / p.name);
        EXPECT_TRUE(bytes) << label << ": template " << p.name << " is neither shipped nor generated";
        if (bytes)
          for (const std::string& o : generated_template_overruns(p.name, *bytes))
            ADD_FAILURE() << label << ": " << o;
        continue;
      }
      const ReportTemplate& t = load(p.name);
      if (!t.errors.empty()) continue;
      for (const viewer::FieldSlot& slot : t.layout.fields) {
        const auto text = p.fields.find(slot.number);
        if (text == p.fields.end()) continue;
        // A value set narrower ("$N") takes its place at no less than half its columns' width.
        const bool narrowed = text->second.rfind(kNarrowMark, 0) == 0;
        const int columns =
            viewer::escaped_text_columns(narrowed ? text->second.substr(kNarrowMark.size()) : text->second);
        // As it is, a value may take the blanks its place lets it run on into (the writer's
        // rule: never the blank before the next text or field, nor any in a column of numbers).
        int room = slot.width;
        if (const PrintTemplateFields* known = find_template_fields(shipped_template_fields(), p.name))
          for (const PrintFieldPlace& place : known->fields)
            if (place.number == slot.number) room = std::max(slot.width, place.room);
        if (narrowed) room = static_cast<int>(slot.width / kNarrowestScale);
        EXPECT_LE(columns, room)
            << label << ": field " << slot.number << " of " << p.name << " (line " << slot.line + 1
            << ", " << slot.width << " columns) cannot hold \"" << text->second << "\"";
        // A value is set narrower only where it has no room as it is.
        if (narrowed) {
          EXPECT_GT(columns, slot.width) << label << ": field " << slot.number << " of " << p.name
                                         << " set narrower with room to spare: \"" << text->second << "\"";
        }
      }
    }
  }

 private:
  const ReportTemplate& load(const std::string& name) {
    auto it = templates_.find(name);
    if (it == templates_.end()) {
      const std::string text =
          read_file_bytes(shipped_templates_dir() / name).value_or(std::string());
      it = templates_.emplace(name, parse_report_template(text, name)).first;
      for (const std::string& e : it->second.errors) ADD_FAILURE() << name << ": " << e;
    }
    return it->second;
  }

  std::map<std::string, ReportTemplate> templates_;
  std::set<std::string> named_;
  std::map<std::string, std::set<int>> written_;
};

}  // namespace qvt::testing
