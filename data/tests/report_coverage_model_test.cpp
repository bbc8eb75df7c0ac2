// The whole chain on sections of every kind: each shipped sample and changes of it that reach
// every block type, every improvement pattern, both bearing layers, the surcharge methods on the
// arbitrary ground surface and the options the report writers branch on (report_sections.h,
// shared with the working test). Each section is written
// as engine input by the front end's model, the eight engines run as processes, PRANDEL /PDF
// renders the whole report; then every print data file is read with the viewer's own reader.
// It fails when a run stops, when the viewer misses a template or a figure, when a field is
// written into a shipped template that has no place for it, and when a shipped template that
// some section reaches has a place no writer fills. Each report is also laid out here and read
// as the checking engineer reads the page: no value written over the template's text, a rule
// or another value; no text across a column rule; no column rule left open at its foot; no
// number of a generated table left-aligned; the numbers of a column of fields ending in one
// column; no listed quantity printed with two values on one page. Where every field of every
// shipped template stands is held by a golden list (golden/template_fields.txt): after an
// intended template edit,
//   QVT_UPDATE_GOLDENS=1 ctest --test-dir build -R ShippedTemplateFields
// writes it anew; check each changed line of its diff against the template.
#include "common/check_lines.h"
#include "common/check_summary_format.h"
#include "common/check_verdict.h"
#include "common/cp932.h"
#include "common/numtext.h"
#include "common/tests/temp_dir.h"
#include "common/tests/update_switch.h"
#include "common/textfile.h"
#include "data/tests/report_sections.h"
#include "data/tests/report_workings.h"
#include "viewer/layout/print_data.h"
#include "viewer/layout/report.h"
#include "viewer/layout/templates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <sstream>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <cstdlib>
#include <sys/wait.h>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace qvt::report_testing;

// ---------------------------------------------------------------------------------------------
// Reading the print data

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// The file a record's template name is found as in a folder (as the viewer looks it up).
std::optional<std::string> found_in(const fs::path& folder, const std::string& name) {
  for (const std::string& n : {name, upper(name)})
    if (fs::is_regular_file(folder / n)) return n;
  return std::nullopt;
}

void check_fields(const std::string& where, const qvt::viewer::Template& t,
                  const std::map<int, std::string>& fields);

// Reads every print data file of a section: every template it names is generated beside it or
// shipped, and every field written into a shipped template has its place there.
void check_print_data(const std::string& section, const fs::path& dir, Written& written) {
  const auto files = qvt::viewer::print_data_files(dir);
  EXPECT_GE(files.size(), 10u) << section;
  for (const fs::path& path : files) {
    const std::string where = section + " " + path.filename().string();
    std::string error;
    const auto pf = qvt::viewer::parse_print_data(path.filename().string(),
                                                  qvt::read_file_bytes(path).value_or(""), &error);
    if (!pf) {
      ADD_FAILURE() << where << ": " << error;
      continue;
    }
    for (const auto& p : pf->problems)
      ADD_FAILURE() << where << " line " << p.line << ": " << p.message;
    const qvt::viewer::Template* target = nullptr;
    std::string target_file;
    std::map<int, std::string> filled;  // the fields written into the target
    std::string placed_at;
    auto finish = [&] {
      if (target) check_fields(placed_at, *target, filled);
      filled.clear();
    };
    for (const qvt::viewer::PrintRecord& r : pf->records) {
      using K = qvt::viewer::PrintRecord;
      if (r.kind == K::field) {
        if (!target) continue;  // a generated template, or a notice the viewer shows
        written[target_file].insert(r.number);
        filled[r.number] = r.text;
        const bool placed =
            std::any_of(target->fields.begin(), target->fields.end(),
                        [&](const qvt::viewer::FieldSlot& s) { return s.number == r.number; });
        EXPECT_TRUE(placed) << where << " line " << r.line << ": field " << r.number << " ("
                            << r.text << ") has no place in " << target_file;
        continue;
      }
      if (r.kind != K::page && r.kind != K::block && r.kind != K::repeat_header) continue;
      finish();
      target = nullptr;
      placed_at = where + " line " + std::to_string(r.line);
      if (r.template_name.empty()) continue;
      if (found_in(dir, r.template_name)) continue;  // generated by the engine beside its data
      const auto file = found_in(shipped_folder(), r.template_name);
      if (!file) {
        ADD_FAILURE() << where << " line " << r.line << ": template " << r.template_name
                      << " is neither generated nor shipped";
        continue;
      }
      const auto& t = shipped_template(*file);
      if (!t) continue;
      target = &*t;
      target_file = *file;
      written[target_file];  // reached, even when no field is written
    }
    finish();
  }
}

// ---------------------------------------------------------------------------------------------
// Reading the laid-out pages

namespace vw = qvt::viewer;

// A number as the engines print one: blanks, a sign, digits with a point.
bool is_number(const std::string& text) {
  const std::size_t a = text.find_first_not_of(' ');
  if (a == std::string::npos) return false;
  const std::string s = text.substr(a, text.find_last_not_of(' ') - a + 1);
  std::size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
  int digits = 0, points = 0;
  for (; i < s.size(); ++i) {
    if (s[i] >= '0' && s[i] <= '9') ++digits;
    else if (s[i] == '.' && points == 0) ++points;
    else return false;
  }
  return digits > 0;
}

bool same_cell(const vw::Cell& a, const vw::Cell& b) {
  return a.character == b.character && a.covered == b.covered && a.script == b.script;
}

// The fields of one placed shipped template, written one at a time into it: a field may write
// only into blanks outside its own place (a text wider than its place runs on), never over the
// template's text or rules nor into what another field wrote. The numbers of fields that stand
// right under each other at the same column and width (a column of a table) end in one column.
void check_fields(const std::string& where, const vw::Template& t, const std::map<int, std::string>& fields) {
  const vw::Block blank = vw::compose(t, {});
  std::map<std::pair<int, int>, int> writer;              // (line, column) -> field
  std::map<std::tuple<int, int, char>, std::map<int, int>> number_ends;  // column -> line -> end
  for (const vw::FieldSlot& f : t.fields) {
    const auto it = fields.find(f.number);
    if (it == fields.end()) continue;
    const vw::Block one = vw::compose(t, {{f.number, it->second}});
    const vw::GridLine& before = blank.lines[static_cast<std::size_t>(f.line)];
    const vw::GridLine& after = one.lines[static_cast<std::size_t>(f.line)];
    int end = -1;
    for (std::size_t c = 0; c < std::max(before.size(), after.size()); ++c) {
      const vw::Cell was = c < before.size() ? before[c] : vw::Cell{};
      const vw::Cell now = c < after.size() ? after[c] : vw::Cell{};
      if (same_cell(was, now)) continue;
      end = static_cast<int>(c) + 1;
      const bool own = static_cast<int>(c) >= f.column && static_cast<int>(c) < f.column + f.width;
      if (!own && (!was.character.empty() || was.covered))
        ADD_FAILURE() << where << ": field " << f.number << " (\"" << it->second << "\") runs over \""
                      << (was.covered ? "(wide)" : was.character) << "\" on line " << f.line + 1 << " of "
                      << t.name << " at column " << c + 1;
      const auto [at, fresh] = writer.emplace(std::pair{f.line, static_cast<int>(c)}, f.number);
      if (!fresh && at->second != f.number)
        ADD_FAILURE() << where << ": fields " << at->second << " and " << f.number << " both write column "
                      << c + 1 << " of line " << f.line + 1 << " of " << t.name;
    }
    if (is_number(it->second) && end > 0) number_ends[{f.column, f.width, f.align}][f.line] = end;
  }
  for (const auto& [column, ends] : number_ends)
    for (const auto& [line, end] : ends) {
      const auto above = ends.find(line - 1);
      if (above != ends.end() && above->second != end)
        ADD_FAILURE() << where << ": in " << t.name << " the number of line " << line + 1 << " ends in column "
                      << end << ", the one right above it in the same column of fields in " << above->second;
    }
}

// The rules and texts of each laid-out page, figures apart: no text runs across a column rule,
// and every column rule stands at its foot on a rule across it, unless it runs on to the next
// page (a table the page break cuts).
void check_pages(const std::string& section, const vw::Report& r) {
  constexpr double eps = 0.5;
  const double body_bottom = vw::kBodyTop + vw::kGridLines * vw::kLinePitch;
  for (std::size_t n = 0; n < r.pages.size(); ++n) {
    const vw::Page& p = r.pages[n];
    const std::string where = section + " page " + std::to_string(n + 1) + " (" +
                              r.sections[static_cast<std::size_t>(p.report)].file + ")";
    auto in_figure = [&](const vw::LineItem& l) {
      for (const vw::FigureItem& f : p.figures)
        if (std::min(l.x1, l.x2) >= f.x1 - eps && std::max(l.x1, l.x2) <= f.x2 + eps &&
            std::min(l.y1, l.y2) >= f.y1 - eps && std::max(l.y1, l.y2) <= f.y2 + eps)
          return true;
      return false;
    };
    std::vector<vw::LineItem> verticals, horizontals;
    for (const vw::LineItem& l : p.lines) {
      if (in_figure(l)) continue;
      if (std::abs(l.x1 - l.x2) < eps && std::abs(l.y1 - l.y2) > eps)
        verticals.push_back({l.x1, std::min(l.y1, l.y2), l.x1, std::max(l.y1, l.y2), l.width, l.dash});
      else if (std::abs(l.y1 - l.y2) < eps)
        horizontals.push_back({std::min(l.x1, l.x2), l.y1, std::max(l.x1, l.x2), l.y1, l.width, l.dash});
    }
    auto line_of = [](double y) { return static_cast<int>((y - vw::kBodyTop) / vw::kLinePitch) + 1; };
    for (const vw::TextItem& t : p.texts) {
      if (t.grid_line < 0) continue;
      // A value set narrower advances by its own narrower column.
      const double x1 = t.x, x2 = t.x + vw::text_columns(t.text) * t.column_width;
      const double top = vw::kBodyTop + t.grid_line * vw::kLinePitch, bottom = top + vw::kLinePitch;
      for (const vw::LineItem& v : verticals)
        if (v.x1 > x1 + eps && v.x1 < x2 - eps && v.y1 < bottom - eps && v.y2 > top + eps) {
          ADD_FAILURE() << where << ": \"" << t.text << "\" on line " << t.grid_line + 1 << " runs across a column rule";
          break;
        }
    }
    std::sort(verticals.begin(), verticals.end(), [](const vw::LineItem& a, const vw::LineItem& b) {
      return std::tie(a.x1, a.y1) < std::tie(b.x1, b.y1);
    });
    for (std::size_t i = 0; i < verticals.size();) {
      const double x = verticals[i].x1;
      double foot = verticals[i].y2;
      std::size_t j = i + 1;
      for (; j < verticals.size() && std::abs(verticals[j].x1 - x) < eps && verticals[j].y1 <= foot + eps; ++j)
        foot = std::max(foot, verticals[j].y2);
      i = j;
      if (foot >= body_bottom - eps) continue;
      const bool closed = std::any_of(horizontals.begin(), horizontals.end(), [&](const vw::LineItem& h) {
        return std::abs(h.y1 - foot) < eps && h.x1 <= x + eps && h.x2 >= x - eps;
      });
      if (!closed)
        ADD_FAILURE() << where << ": the column rule at column " << (x - vw::kBodyLeft) / vw::kColumnWidth
                      << " ends open on line " << line_of(foot - eps);
    }
  }
}

// The engines' generated tables: a number is right-aligned (code 1) or a heading's or total's
// (code 3), never left-aligned as names and formulas are.
void check_generated_tables(const std::string& section, const fs::path& dir) {
  for (const auto& e : fs::directory_iterator(dir)) {
    if (upper(e.path().extension().string()) != ".PFM") continue;
    int line = 0;
    std::string error;
    const auto t = vw::parse_template(e.path().filename().string(),
                                      qvt::read_file_bytes(e.path()).value_or(""), &line, &error);
    if (!t || t->form != vw::Template::table) continue;
    for (std::size_t r = 0; r < t->rows.size(); ++r)
      for (std::size_t c = 0; c < t->rows[r].texts.size(); ++c)
        if (t->rows[r].align[c] == "2" && is_number(t->rows[r].texts[c]))
          ADD_FAILURE() << section << " " << t->name << " row " << r + 1 << " column " << c + 1 << ": the number \""
                        << t->rows[r].texts[c] << "\" is left-aligned";
  }
}

// Square metres are written one way across the report, "m$U2$Z" (m with a superscript 2), as the
// shipped templates write them: never the one-character "㎡" in the print data or in the
// engines' generated templates.
void check_square_metres(const std::string& section, const fs::path& dir) {
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string ext = upper(e.path().extension().string());
    if (ext != ".PDT" && ext != ".PFM") continue;
    const std::string text = qvt::cp932_to_utf8_lossy(qvt::read_file_bytes(e.path()).value_or(""));
    if (text.find("㎡") != std::string::npos)
      ADD_FAILURE() << section << " " << e.path().filename().string()
                    << ": square metres written as \"㎡\" instead of \"m$U2$Z\"";
  }
}

// ---------------------------------------------------------------------------------------------
// One value for each labelled quantity on a page

// A quantity that each page of the named reports (all reports when none is named) prints with
// one value, and the labels it is printed under as the page lays them out (a subscript in line
// with its letter: "q$S1$Z" reads "q1"). Another page's quantity is one more row. A quantity
// `across` the pages holds one value over all pages of the named reports together: one case's
// ground reaction page and the shear page that takes its values.
struct LabelledQuantity {
  std::vector<std::string> reports;
  const char* name;
  std::vector<std::string> labels;
  bool across = false;
};

const std::vector<std::string> kReactionPages = {"DM005HAN.PDT", "DM105HAN.PDT"};

const std::vector<LabelledQuantity> kLabelledQuantities = {
    {{"DM005HAN.PDT", "DM008SEN.PDT"}, "toe reaction (normal case)", {"q1", "前端 (つま先)"}, true},
    {{"DM105HAN.PDT", "DM108SEN.PDT"}, "toe reaction (seismic case)", {"q1", "前端 (つま先)"}, true},
    {{"DM005HAN.PDT", "DM008SEN.PDT"}, "heel reaction (normal case)", {"q2", "後端 (かかと)"}, true},
    {{"DM105HAN.PDT", "DM108SEN.PDT"}, "heel reaction (seismic case)", {"q2", "後端 (かかと)"}, true},
    {kReactionPages, "eccentricity", {"e"}},
    // kh is the earth pressures' design coefficient on every page; the inertia forces' is Kh.
    {{}, "design seismic coefficient of the earth pressures", {"kh"}, true},
    {{"DM0000CK.PDT"}, "friction coefficient", {"μ"}},
    {{"DM0000CK.PDT"}, "allowable shear stress", {"許容せん断応力度"}},
    {{"DM0000CK.PDT"}, "bearing capacity factor N-gamma", {"Ｎγ"}},
    {{"DM0000CK.PDT"}, "bearing capacity factor Nq", {"Ｎｑ"}},
    {{"DM0000CK.PDT"}, "cohesion of the bearing layer", {"粘着基準線での粘着力"}},
};

// Where a line that gives one value goes on to another label after a wide gap ("kh ＝ 0.10
// 残留水位より上の重量 Σγh ＝ 43.200 kN/m2", "τs ＝ 35.102 ＜   τa ＝ 250.000"): the first
// run of three or more spaces that a number, a sign or an operator does not follow.
std::size_t next_label(const std::string& text) {
  static const std::vector<std::string> kGoesOn = {"＝", "＋", "－", "×", "／", "-", "("};
  for (std::size_t gap = text.find("   "); gap != std::string::npos;
       gap = text.find("   ", gap + 1)) {
    const std::size_t q = text.find_first_not_of(' ', gap);
    if (q == std::string::npos) return text.size();
    if (std::isdigit(static_cast<unsigned char>(text[q]))) continue;
    if (std::any_of(kGoesOn.begin(), kGoesOn.end(),
                    [&](const std::string& op) { return text.compare(q, op.size(), op) == 0; }))
      continue;
    return gap;
  }
  return text.size();
}

// The value a labelled line gives its quantity: after the label and its "＝" or "：", the last
// number before the unit ("kN", " m"), a full-width bracket or the next label, on the label's
// line and on the lines that continue its working ("＝ ..." below it). nullopt where the label
// stands without a value ("q1 を", "q2（後端）").
std::optional<std::string> value_after(const std::vector<std::string>& lines, std::size_t at,
                                       std::size_t from) {
  static const std::regex kValue(R"((^|[^0-9.])(-?[0-9]+(\.[0-9]+)?))");
  const std::string& line = lines[at];
  std::size_t p = line.find_first_not_of(' ', from);
  if (p == std::string::npos) return std::nullopt;
  const std::string sign = line.substr(p, 3);
  if (sign != "＝" && sign != "：") return std::nullopt;
  std::string text = line.substr(p + 3);
  std::size_t next = at + 1;
  for (;;) {
    std::size_t end = text.size();
    for (const char* unit : {"kN", " m", "（"}) end = std::min(end, text.find(unit));
    end = std::min(end, next_label(text));
    std::string value;
    const std::string part = text.substr(0, end);
    for (auto it = std::sregex_iterator(part.begin(), part.end(), kValue);
         it != std::sregex_iterator(); ++it)
      value = (*it)[2];
    if (end != text.size() || next >= lines.size()) {
      if (value.empty()) return std::nullopt;
      return value;
    }
    const std::size_t q = lines[next].find_first_not_of(' ');
    if (q == std::string::npos || lines[next].compare(q, 3, "＝") != 0) {
      if (value.empty()) return std::nullopt;
      return value;
    }
    text = lines[next++].substr(q + 3);
  }
}

bool word_character(unsigned char c) { return std::isalnum(c) || c == '_'; }

// Every page of the section's reports: a quantity of the list printed with two values on a page
// (or, held across pages, on the pages of its reports together) fails.
void check_one_value_per_quantity(const std::string& section, const qvt::viewer::Report& report) {
  std::vector<std::map<double, std::string>> across(kLabelledQuantities.size());
  for (std::size_t n = 0; n < report.pages.size(); ++n) {
    const qvt::viewer::Page& page = report.pages[n];
    const std::string& file = report.sections[static_cast<std::size_t>(page.report)].file;
    const std::vector<std::string> lines = page_lines(page);
    for (std::size_t k = 0; k < kLabelledQuantities.size(); ++k) {
      const LabelledQuantity& q = kLabelledQuantities[k];
      if (!q.reports.empty() &&
          std::find(q.reports.begin(), q.reports.end(), file) == q.reports.end())
        continue;
      std::map<double, std::string> page_values;  // value -> where it stands
      std::map<double, std::string>& values = q.across ? across[k] : page_values;
      for (std::size_t i = 0; i < lines.size(); ++i)
        for (const std::string& label : q.labels)
          for (std::size_t at = lines[i].find(label); at != std::string::npos;
               at = lines[i].find(label, at + 1)) {
            const std::size_t after = at + label.size();
            if (at > 0 && word_character(lines[i][at - 1])) continue;
            if (after < lines[i].size() && word_character(lines[i][after])) continue;
            const auto v = value_after(lines, i, after);
            if (v) values.emplace(std::stod(*v), file + " page " + std::to_string(n + 1) + ": " +
                                                     label + " = " + *v + " (line " +
                                                     std::to_string(i + 1) + ")");
          }
      if (!q.across && values.size() > 1) {
        std::string all;
        for (const auto& [v, where] : values) all += "\n  " + where;
        ADD_FAILURE() << section << " " << file << " page " << n + 1 << ": the " << q.name
                      << " is printed with " << values.size() << " values:" << all;
      }
    }
  }
  for (std::size_t k = 0; k < kLabelledQuantities.size(); ++k)
    if (across[k].size() > 1) {
      std::string all;
      for (const auto& [v, where] : across[k]) all += "\n  " + where;
      ADD_FAILURE() << section << ": the " << kLabelledQuantities[k].name << " is printed with "
                    << across[k].size() << " values:" << all;
    }
}

// ---------------------------------------------------------------------------------------------
// A sum written in symbols adds up to its printed total

// The sums a page writes as a formula of the symbols it lists above, each with its value:
// "ΣV ＝ W ＋ PAV ＋ FA ＋ FP ＋ PPV ＋ POV" under the lines "W ＝ 2682.682", "－FP ＝ 156.000"
// (a symbol listed with a minus sign is the negative of the value beside it) on the sliding
// pages, "V ＝ W ＋ PAV ＋ POV ＋ FA ＋ FP ＋ PPV" on the ground reaction pages, each formula
// with its note on the sign after it. The engineer works the formula with those values; it must
// give the total the page prints.
// The overturning pages' moments, "Mr ＝ MW ＋ MAV ＋ MF ＋ MOV ＋ MP" and
// "Mo ＝ MK ＋ MRW ＋ MAH ＋ MOH ＋ MDW", the same way: each term a value of the page, so a total
// that leaves a printed term out (the dynamic water's moment) fails.
const std::vector<std::string> kSumsInSymbols = {"ΣV", "V", "Mr", "Mo"};

// The value a page lists for a symbol, and whether the symbol is listed negated ("－FP ＝").
std::optional<double> listed_value(const std::vector<std::string>& lines, const std::string& sym) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    for (std::size_t at = lines[i].find(sym); at != std::string::npos;
         at = lines[i].find(sym, at + 1)) {
      const std::size_t after = at + sym.size();
      if (at > 0 && word_character(lines[i][at - 1])) continue;
      if (after < lines[i].size() && word_character(lines[i][after])) continue;
      const std::size_t sign = lines[i].find_first_not_of(' ', after);
      if (sign == std::string::npos || lines[i].compare(sign, 3, "＝") != 0) continue;
      // "R1 ＝ ΣV・μ ＝ 2258.022" gives R1 a value, not a formula's term its own.
      const std::size_t next = lines[i].find_first_not_of(' ', sign + 3);
      if (next == std::string::npos || !(std::isdigit(static_cast<unsigned char>(lines[i][next])) ||
                                         lines[i][next] == '-'))
        continue;
      const auto v = value_after(lines, i, after);
      if (!v) continue;
      const bool negated = at >= 3 && lines[i].compare(at - 3, 3, "－") == 0;
      return negated ? -std::stod(*v) : std::stod(*v);
    }
  return std::nullopt;
}

void check_sums_add_up(const std::string& section, const qvt::viewer::Report& report) {
  for (std::size_t n = 0; n < report.pages.size(); ++n) {
    const qvt::viewer::Page& page = report.pages[n];
    const std::string& file = report.sections[static_cast<std::size_t>(page.report)].file;
    const std::vector<std::string> lines = page_lines(page);
    for (const std::string& total : kSumsInSymbols)
      for (const std::string& line : lines) {
        const std::size_t p = line.find_first_not_of(' ');
        if (p == std::string::npos || line.compare(p, total.size() + 4, total + " ＝") != 0 ||
            line.find_first_of("0123456789") != std::string::npos)
          continue;
        // The formula's terms with their signs.
        std::istringstream terms(line.substr(p + total.size() + 4));
        std::string word;
        double sum = 0;
        int sign = 1;
        bool every_term_listed = true;
        std::string working;
        while (terms >> word) {
          if (word.rfind("（", 0) == 0) break;  // a note after the formula: "（FP、PPV は…）"
          if (word == "＋" || word == "－") {
            sign = word == "＋" ? 1 : -1;
            continue;
          }
          const auto v = listed_value(lines, word);
          if (!v) {
            every_term_listed = false;  // a term the options leave out prints no value
            break;
          }
          sum += sign * *v;
          working += (sign > 0 ? " + " : " - ") + word + "(" + std::to_string(*v) + ")";
        }
        const auto printed = listed_value(lines, total);
        if (!every_term_listed || !printed) continue;
        EXPECT_NEAR(sum, *printed, 0.002)
            << section << " " << file << " page " << n + 1 << ": " << total << " =" << working
            << " = " << sum << ", but the page prints " << total << " = " << *printed;
      }
  }
}

// ---------------------------------------------------------------------------------------------
// Typed values traceable to the page that lists them

// A page that prints a typed value where it is used names the place that lists it,
// "設計条件「外力」": the design conditions report and its heading 【外力】, which must be there.
// The dynamic water is typed, never computed: every page that prints it with a value, but the two
// that list the input, names that place.
void check_typed_values_traceable(const std::string& section, const qvt::viewer::Report& report) {
  const std::string conditions = "DM0000JK.PDT", checklist = "DM0000CK.PDT";
  const std::string mark = "設計条件「", heading_open = "【", close_mark = "」";
  std::set<std::string> headings;
  for (const qvt::viewer::Page& page : report.pages) {
    if (report.sections[static_cast<std::size_t>(page.report)].file != conditions) continue;
    for (const std::string& line : page_lines(page))
      for (std::size_t at = line.find(heading_open); at != std::string::npos;
           at = line.find(heading_open, at + 1)) {
        const std::size_t end = line.find("】", at);
        if (end != std::string::npos)
          headings.insert(line.substr(at + heading_open.size(), end - at - heading_open.size()));
      }
  }
  for (std::size_t n = 0; n < report.pages.size(); ++n) {
    const qvt::viewer::Page& page = report.pages[n];
    const std::string& file = report.sections[static_cast<std::size_t>(page.report)].file;
    bool dynamic_water = false, names_loads = false;
    for (const std::string& line : page_lines(page)) {
      dynamic_water = dynamic_water || (line.find("動水圧") != std::string::npos &&
                                        line.find_first_of("0123456789") != std::string::npos);
      for (std::size_t at = line.find(mark); at != std::string::npos;
           at = line.find(mark, at + 1)) {
        const std::size_t from = at + mark.size(), end = line.find(close_mark, from);
        const std::string name = line.substr(from, end == std::string::npos ? 0 : end - from);
        names_loads = names_loads || name == "外力";
        EXPECT_TRUE(headings.count(name))
            << section << " " << file << " page " << n + 1 << ": \"" << mark << name
            << "」\" names no heading of the design conditions report";
      }
    }
    if (dynamic_water && file != conditions && file != checklist) {
      EXPECT_TRUE(names_loads) << section << " " << file << " page " << n + 1
                               << ": the dynamic water is printed without where it is typed";
    }
  }
}


// ---------------------------------------------------------------------------------------------
// Every check the summary judges has its page

// The reports of check line k by their stems ("DM<case><stem>.PDT"). The bearing line holds the
// maximum reaction against the capacity: the reaction's page and the bearing page are both its.
std::vector<std::string> check_line_reports(int k) {
  switch (k) {
    case qvt::CHECK_SLIDING: return {"03KAT"};
    case qvt::CHECK_OVERTURNING: return {"04TEN"};
    case qvt::CHECK_BEARING: return {"05HAN", "06SIJ"};
    case qvt::CHECK_TOE_PRESSURE: return {"07TAN"};
    case qvt::CHECK_SHEAR:
    case qvt::CHECK_SHORT_WALL_SHEAR: return {"08SEN"};
    case qvt::CHECK_PULLOUT: return {"09NUK"};
    case qvt::CHECK_INTERNAL_STRESS: return {"08ORK"};
    default: return {};
  }
}

// Each line of CAL_ANZ.DAT that the summary page and the results table judge (a check of the
// section's pattern, in each case the run checks) has its pages in the laid-out report, and
// where the line reads "－" (not computed), they say why: a verdict never stands without the
// page that gives it.
void check_every_judged_line_has_its_page(const std::string& section, const Variant& v,
                                          const fs::path& dir, const vw::Report& report) {
  auto m = std::make_unique<model::ProjectModel>();
  model::reset_project_to_defaults(*m);
  model::testing::Recorder rec;
  ASSERT_TRUE(model::load_project_files(
      (fs::path(QVT_SOURCE_DIR) / "data" / "samples" / v.sample).string(), *m, rec));
  if (v.change) v.change(*m);
  const int pattern = m->conditions.improvement_pattern;
  const int cases = m->conditions.seismic_check != 0 ? 2 : 1;
  const auto summary =
      qvt::parse_check_summary(qvt::split_lines(qvt::read_file_bytes(dir / "CAL_ANZ.DAT").value_or("")));
  ASSERT_TRUE(summary) << section << ": CAL_ANZ.DAT";
  // The text of each report's pages.
  std::map<std::string, std::string> texts;
  for (const vw::Page& page : report.pages) {
    std::string& text = texts[report.sections[static_cast<std::size_t>(page.report)].file];
    for (const std::string& line : page_lines(page)) text += line + "\n";
  }
  for (int c = 0; c < cases; ++c)
    for (int k = 0; k < qvt::CHECK_LINE_COUNT; ++k) {
      if (!qvt::check_line_in_pattern(k, pattern)) continue;
      const qvt::CheckLine line = qvt::check_summary_line(*summary, c, k);
      if (qvt::check_line_not_applicable(k, line)) continue;
      const bool not_computed =
          qvt::check_row_text(k, line, qvt::format_fixed).value == "－";
      for (const std::string& stem : check_line_reports(k)) {
        const std::string name = "DM" + std::to_string(c) + stem + ".PDT";
        const auto it = texts.find(name);
        if (it == texts.end()) {
          ADD_FAILURE() << section << ": the summary judges " << qvt::check_line_row(k).message_name
                        << " of case " << c << ", and the report has no page " << name;
          continue;
        }
        if (not_computed && k != qvt::CHECK_BEARING) {
          EXPECT_NE(it->second.find("は計算できませんでした。"), std::string::npos)
              << section << " " << name << ": the summary reads the line not computed, the page "
              << "does not say why";
        }
      }
      // The bearing line fails as not computed where either its reaction or its capacity is.
      if (not_computed && k == qvt::CHECK_BEARING) {
        const std::string both = texts["DM" + std::to_string(c) + "05HAN.PDT"] +
                                 texts["DM" + std::to_string(c) + "06SIJ.PDT"];
        EXPECT_NE(both.find("は計算できませんでした。"), std::string::npos)
            << section << ": the bearing line of case " << c << " is not computed, its pages "
            << "do not say why";
      }
    }
}

// One test a section, so ctest spreads them: the section's chain, its print data against the
// templates, its laid-out pages read as the checking engineer reads them, and every working on
// them worked again. What it wrote into the shipped templates is kept beside its work folder for
// the test over all sections (report_totals_model_test.cpp), which ctest runs after these.
class Section : public ::testing::TestWithParam<std::size_t> {};

TEST_P(Section, RendersWholeWithEveryFieldInItsPlaceAndEveryWorkingTrue) {
  const Variant& section = all_sections()[GetParam()];
  if (!runs_in_this_build(section))
    GTEST_SKIP() << section.name << ": thousands of pages, laid out in the default build only";
  const std::string name = section.name;
  const fs::path dir = runs_folder() / name;
  std::error_code ec;
  fs::remove_all(dir, ec);
  write_section_input(dir, section);
  if (HasFatalFailure()) return;
  const Outcome o = run_chain(dir);
  ASSERT_TRUE(o.failures.empty()) << name << ": " << o.failures.front();
  EXPECT_EQ(o.viewer_exit, 0) << name << ": " << o.viewer_messages;
  // Missing templates ("帳票様式 … がありません"), figures and unreadable lines are
  // all messages of the viewer; a whole report renders without one.
  EXPECT_EQ(o.viewer_messages, "") << name;
  Written written;
  check_print_data(name, dir, written);
  EXPECT_TRUE(save_written(dir, written)) << dir;
  check_generated_tables(name, dir);
  check_square_metres(name, dir);
  const qvt::viewer::Report report = laid_out_report(dir);
  check_pages(name, report);
  check_one_value_per_quantity(name, report);
  check_typed_values_traceable(name, report);
  check_sums_add_up(name, report);
  check_every_judged_line_has_its_page(name, section, dir, report);

  // Every "＝ working ＝ value" of every page.
  Checked checked;
  std::string all_text;
  for (std::size_t n = 0; n < report.pages.size(); ++n) {
    const qvt::viewer::Page& page = report.pages[n];
    const std::string& file = report.sections[static_cast<std::size_t>(page.report)].file;
    const std::vector<std::string> lines = page_lines(page);
    check_workings(name + " " + file + " page " + std::to_string(n + 1), lines, checked);
    for (const std::string& l : lines) all_text += l + "\n";
  }
  if (const auto it = kReaches.find(name); it != kReaches.end()) {
    for (const std::string& text : it->second)
      EXPECT_NE(all_text.find(text), std::string::npos) << name << " no longer prints " << text;
  }
  std::string misses;
  for (const std::string& m : checked.misses) misses += "\n  " + m;
  EXPECT_TRUE(checked.misses.empty()) << checked.misses.size() << " of " << checked.workings
                                      << " workings miss their value:" << misses;
  // A parser that passes over everything proves nothing: every report works dozens.
  EXPECT_GE(checked.workings, 15) << name;
}

INSTANTIATE_TEST_SUITE_P(Sections, Section,
                         ::testing::Range<std::size_t>(0, all_sections().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           return std::string(all_sections()[info.param].name);
                         });

// The build's copy of the templates, which the programs read, is the source tree's: a template
// deleted or renamed there is gone beside the programs too.
TEST(ShippedTemplateFields, TheBuildCopiesExactlyTheSourceTreesTemplates) {
  auto names = [](const fs::path& folder) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(folder))
      if (e.path().extension() == ".PFM") out.insert(e.path().filename().string());
    return out;
  };
  EXPECT_EQ(names(fs::path(QVT_BIN_DIR) / "templates"), names(shipped_folder()));
}

// Where every field of every shipped template stands: a line per template, each field as
// NN:LINE.COLUMN+WIDTH (lines and columns from 1) with its alignment when not left, then the
// fields it lets stay empty. A field moved by one column or made optional fails here; after an intended edit QVT_UPDATE_GOLDENS=1 writes the list anew.
TEST(ShippedTemplateFields, StandWhereTheGoldenListHoldsThem) {
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(shipped_folder()))
    if (e.path().extension() == ".PFM") files.push_back(e.path().filename().string());
  std::sort(files.begin(), files.end());
  std::map<std::string, std::string> now;
  std::string text =
      "# template  field:line.column+width[alignment], lines and columns from 1; optional NN: the\n"
      "# fields a writer may leave without a value\n";
  for (const std::string& f : files) {
    const auto& t = shipped_template(f);
    if (!t) continue;
    std::ostringstream line;
    for (const qvt::viewer::FieldSlot& s : t->fields) {
      line << ' ' << (s.number < 10 ? "0" : "") << s.number << ':' << s.line + 1 << '.' << s.column + 1 << '+'
           << s.width;
      if (s.align != '<') line << s.align;
    }
    // The fields a writer may leave out: making a required field optional would let a lost
    // value pass unnamed, so the list is held here too.
    std::vector<int> optional = t->optional_fields;
    std::sort(optional.begin(), optional.end());
    if (!optional.empty()) line << " optional";
    for (int n : optional) line << ' ' << (n < 10 ? "0" : "") << n;
    now[f] = line.str();
    text += f + line.str() + "\n";
  }
  const fs::path golden = fs::path(QVT_SOURCE_DIR) / "data" / "tests" / "golden" / "template_fields.txt";
  if (qvt::testing::update_switch_on("QVT_UPDATE_GOLDENS")) {
    fs::create_directories(golden.parent_path());
    ASSERT_TRUE(qvt::write_file_bytes(golden, text));
    std::printf("wrote %s\n", golden.string().c_str());
    return;
  }
  const auto bytes = qvt::read_file_bytes(golden);
  ASSERT_TRUE(bytes) << golden << " is missing (QVT_UPDATE_GOLDENS=1 writes it)";
  std::map<std::string, std::string> held;
  for (const std::string& l : qvt::split_lines(*bytes)) {
    if (l.empty() || l[0] == '#') continue;
    const std::size_t blank = l.find(' ');
    held[l.substr(0, blank)] = blank == std::string::npos ? "" : l.substr(blank);
  }
  for (const auto& [file, fields] : now) {
    const auto it = held.find(file);
    if (it == held.end()) ADD_FAILURE() << file << " is not in the golden list:" << fields;
    else EXPECT_EQ(it->second, fields) << file << " (golden first, the template now second)";
  }
  for (const auto& [file, fields] : held)
    if (!now.count(file)) ADD_FAILURE() << file << " is in the golden list but no longer shipped";
}

// ---------------------------------------------------------------------------------------------
// Every working a shipped template writes ends in its value: a formula whose last "＝" is
// followed by numbers joined by operations (its fields standing for numbers) leaves the value
// to be worked off the page. The whole-report test above works the printed numbers of the
// sections' pages; this one holds the templates themselves, so a page that no section reaches
// keeps the rule too. Fields are read as numbers; escapes take no place; a formula goes on on
// the lines that begin with "＝" (or with an operator, where a long sum folds), as the pages are
// read by the working test.

// The template's text lines as the working test reads a page: fields as numbers, no escapes.
std::vector<std::string> template_text_lines(const std::string& utf8) {
  static const std::regex field(R"(\{[0-9]{2}[<>]?~*\})");
  std::vector<std::string> out;
  for (const std::string& raw : qvt::split_lines(utf8)) {
    if (raw.empty() || raw[0] != '|') continue;
    std::string l = std::regex_replace(raw.substr(1), field, "1.5");
    for (const char* e : {"$S", "$Z", "$U"})
      for (std::size_t at = l.find(e); at != std::string::npos; at = l.find(e)) l.erase(at, 2);
    out.push_back(l);
  }
  return out;
}

// Whether a formula's last segment is a working without its value: the whole segment, or the
// segment up to a blank with a unit or a note after it, is arithmetic with an operation.
bool working_without_value(const std::string& last) {
  if (Expression(last).evaluate()) return true;
  for (std::size_t at = last.find(' '); at != std::string::npos; at = last.find(' ', at + 1)) {
    const std::string rest = last.substr(at);
    const std::size_t q = rest.find_first_not_of(' ');
    if (q == std::string::npos) continue;
    if (starts_with_operator(rest) || rest.compare(q, 3, "－") == 0 || rest[q] == '/' ||
        rest.compare(q, 3, "／") == 0 || rest.compare(q, 2, "×") == 0 || rest[q] == '(')
      continue;
    if (Expression(last.substr(0, at)).evaluate()) return true;
  }
  return false;
}

std::vector<std::string> workings_without_value(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const Formula& f : formulas_of(lines)) {
    if (f.segments.size() < 2) continue;
    const std::string& last = f.segments.back();
    if (skipped_form(last) || !working_without_value(last)) continue;
    out.push_back("line " + std::to_string(f.line + 1) + ": \"" + lines[f.line] + "\"");
  }
  return out;
}

// A page's grid line read back as text: a value of nine characters set narrower into the eight
// columns of "{13~~~~} kN/m2" keeps the blank the page leaves before the unit; texts that meet
// ("q" and its subscript) stay one word; a text that starts inside a narrowed value's characters
// is set off by a blank.
TEST(PageLines, AValueSetNarrowerKeepsTheBlankThePageLeavesAfterIt) {
  using qvt::viewer::kColumnWidth;
  auto item = [](int column, const char* text, double width = kColumnWidth) {
    qvt::viewer::TextItem t;
    t.grid_line = 0;
    t.grid_column = column;
    t.text = text;
    t.column_width = width;
    return t;
  };
  const struct {
    std::vector<qvt::viewer::TextItem> items;
    const char* line;
  } cases[] = {
      {{item(0, "q"), item(1, "max"), item(5, "="), item(7, "20233.457", kColumnWidth * 8 / 9),
        item(16, "kN/m2")},
       "qmax = 20233.457 kN/m2"},
      {{item(0, "q"), item(1, "max"), item(5, "="), item(7, " 2023.457"), item(17, "kN/m2")},
       "qmax =  2023.457 kN/m2"},
      {{item(0, "20233.457", kColumnWidth * 8 / 9), item(8, "kN")}, "20233.457 kN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    qvt::viewer::Page page;
    page.texts = c.items;
    const std::vector<std::string> lines = page_lines(page);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], c.line);
  }
}

TEST(ShippedTemplateWorkings, TheRuleTellsAWorkingWithoutItsValue) {
  const struct {
    const char* lines;
    bool ends_without_value;
  } cases[] = {
      {"|    H ＝ P ＋ W ＝ {12~~~~~}＋{13~~~~~}＋{33~~~~~}", true},
      {"|    H ＝ P ＋ W ＝ {12~~~~~}＋{13~~~~~}＋{33~~~~~} ＝ {42~~~~~}", false},
      {"|    q ＝ b・P/b ＝ {11~~~~}×{09~~~~}/{13~~~~} kN/m$U2$Z", true},
      {"|    q ＝ b・P/b ＝ {11~~~~}×{09~~~~}/{13~~~~} ＝ {14~~~~} kN/m$U2$Z", false},
      {"|    F ＝ (P ＋ R) / H\n|      ＝ ({20~~~~~}＋{21~~~~~}) / ({25~~~~~}＋{23~~~~~})", true},
      {"|    F ＝ (P ＋ R) / H\n|      ＝ ({20~~~~~}＋{21~~~~~}) / ({25~~~~~}) ＝ {26~~}", false},
      {"|    μ ＝ tanφ ＝ tan {03~}° ＝ {36~~~~~}", false},
      {"|    ΣV ＝ W ＋ P ＋ F", false},  // a formula in symbols only
      {"|    H ＝ {16~~}/6 ＝ {17~~~~} m：台形分布（r：Ll/(Ll＋Ls)）", false},
      {"|    判定    F ＝ {26~~} {27} {28~~} （所要安全率）    {29~~}", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(!workings_without_value(template_text_lines(c.lines)).empty(), c.ends_without_value)
        << c.lines;
}

TEST(ShippedTemplateWorkings, EveryWorkingEndsInItsValuesField) {
  int templates = 0;
  for (const auto& e : fs::directory_iterator(shipped_folder())) {
    if (e.path().extension() != ".PFM") continue;
    const auto bytes = qvt::read_file_bytes(e.path());
    ASSERT_TRUE(bytes) << e.path();
    ++templates;
    for (const std::string& miss : workings_without_value(template_text_lines(*bytes)))
      ADD_FAILURE() << e.path().filename().string() << " " << miss;
  }
  EXPECT_GT(templates, 300);
}

}  // namespace
