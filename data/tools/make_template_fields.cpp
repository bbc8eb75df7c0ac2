// Writes the table of the shipped templates' fields (common/shipped_template_fields.h) as C++:
//   make_template_fields OUTPUT.cpp TEMPLATE.PFM...
// Each template is read with the report viewer's own reader, so a field's place in the table is
// the place the viewer gives it, and its kind (number or text) the one the viewer's rule reads
// from the template's text (viewer/layout/number_fields.h), but for the fields kTextFields names.
// Built and run by the build; never installed.
#include "common/print_writer.h"
#include "common/textfile.h"
#include "viewer/layout/templates.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace {

using qvt::viewer::FieldSlot;
using qvt::viewer::GridLine;
using qvt::viewer::Template;

// The columns a value of a left-aligned field may take unchanged: to the page's edge when
// nothing follows on its line, else up to one blank before the template's next character or
// the next field's place. Other fields have their place alone.
int room_of(const Template& t, const FieldSlot& f) {
  if (f.align != '<') return f.width;
  const GridLine& g = t.lines[static_cast<std::size_t>(f.line)];
  int next = qvt::viewer::kGridColumns;
  for (int c = f.column + f.width; c < static_cast<int>(g.size()) && c < next; ++c)
    if (!g[static_cast<std::size_t>(c)].character.empty() || g[static_cast<std::size_t>(c)].covered)
      next = c;
  for (const FieldSlot& o : t.fields)
    if (o.line == f.line && o.column >= f.column + f.width) next = std::min(next, o.column);
  if (next == qvt::viewer::kGridColumns) return std::max(f.width, next - f.column);
  return std::max(f.width, next - f.column - 1);
}

// The fields that hold a text where the rule reads a number: names, labels and formatted values
// that the template's text does not tell from a number. data/tests hold the table to the print
// data of the samples and of every whole-chain section: a value that is not a finite number only
// ever stands in a text's field.
struct TextFields {
  const char* name;
  std::initializer_list<int> fields;
};
const TextFields kTextFields[] = {
    // "1) 主働側" before the seismic coefficient's line.
    {"ARAYOKO1.PFM", {99}}, {"HYOJN1.PFM", {99}}, {"NIKEN1.PFM", {99}},
    // The pull-out's value: "未改良土なし" where no unimproved soil lies under the short walls.
    {"CAL_ANS2.PFM", {18, 41}},
    // The points of the surcharge, "(a)", and where the surcharge is taken, "海底面".
    {"JKJU_DSU.PFM", {0}}, {"JKJU_MDS.PFM", {99}},
    // A failure angle in degrees, minutes and seconds: "58°49′21″".
    {"JKJU_ZT2.PFM", {1}},
    // The block pages: the unit weight's name ("γ-γ'"), a factor's ("1/2×"), the block's name,
    // its shape and its fill.
    {"QVT_BK00.PFM", {1}}, {"QVT_BK01.PFM", {1}}, {"QVT_BK03.PFM", {1}}, {"QVT_BKH.PFM", {0}},
    {"QVT_BKK.PFM", {0}}, {"QVT_BKL0.PFM", {0, 2}}, {"QVT_BKL1.PFM", {0, 2}}, {"QVT_BKN0.PFM", {0}},
    {"QVT_BKS0.PFM", {0, 2}}, {"QVT_BKS4.PFM", {1}}, {"QVT_BKSK.PFM", {0}}, {"QVT_BW00.PFM", {1}},
    // The eccentric load pages: the chart read ("φ ＝ 30°") and the items of the clay's list.
    {"QVT_HKG1.PFM", {14}}, {"QVT_HKG2.PFM", {17, 19}},
    // The summary's eccentric row, written when the check is made: what it compares, "安全率 Fs".
    {"CAL_ANSE.PFM", {0}},
};

bool named_text(const std::string& name, int field) {
  for (const TextFields& t : kTextFields)
    if (name == t.name) return std::find(t.fields.begin(), t.fields.end(), field) != t.fields.end();
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_template_fields OUTPUT.cpp TEMPLATE.PFM...\n");
    return 2;
  }
  struct Entry {
    std::string name;
    std::map<int, qvt::PrintFieldPlace> places;
    std::string kinds;  // a character a field number: 'n' a number, 't' a text, ' ' no field
  };
  std::vector<Entry> entries;
  for (int i = 2; i < argc; ++i) {
    const std::filesystem::path path(argv[i]);
    const auto bytes = qvt::read_file_bytes(path);
    if (!bytes) {
      std::fprintf(stderr, "%s: cannot be read\n", argv[i]);
      return 1;
    }
    int line = 0;
    std::string error;
    const auto t = qvt::viewer::parse_template(path.filename().string(), *bytes, &line, &error);
    if (!t) {
      std::fprintf(stderr, "%s:%d: %s\n", argv[i], line, error.c_str());
      return 1;
    }
    Entry e{path.filename().string(), {}, {}};
    for (const FieldSlot& f : t->fields) {
      if (e.kinds.size() <= static_cast<std::size_t>(f.number)) e.kinds.resize(static_cast<std::size_t>(f.number) + 1, ' ');
      e.kinds[static_cast<std::size_t>(f.number)] = (f.holds_number || f.likely_number) && !named_text(e.name, f.number) ? 'n' : 't';
      const qvt::PrintFieldPlace p{f.number, f.width, room_of(*t, f), f.align, f.line, f.column};
      const auto [it, added] = e.places.emplace(f.number, p);
      if (!added) {  // a field in more than one place: the narrowest of them, standing first
        it->second.width = std::min(it->second.width, p.width);
        it->second.room = std::min(it->second.room, p.room);
      }
    }
    entries.push_back(std::move(e));
  }
  for (const TextFields& t : kTextFields) {
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == t.name; });
    for (int n : t.fields)
      if (it == entries.end() || it->kinds.size() <= static_cast<std::size_t>(n) || it->kinds[static_cast<std::size_t>(n)] == ' ') {
        std::fprintf(stderr, "%s has no field %02d to hold a text\n", t.name, n);
        return 1;
      }
  }
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.name < b.name; });
  std::string out =
      "// Generated by make_template_fields from data/templates when the build is made.\n"
      "#include \"common/shipped_template_fields.h\"\n\n#include <cctype>\n\nnamespace qvt {\nnamespace {\n";
  for (std::size_t k = 0; k < entries.size(); ++k) {
    if (entries[k].places.empty()) continue;
    out += "constexpr PrintFieldPlace k" + std::to_string(k) + "[] = {";
    for (const auto& [n, p] : entries[k].places)
      out += "{" + std::to_string(p.number) + ", " + std::to_string(p.width) + ", " +
             std::to_string(p.room) + ", '" + p.align + "', " + std::to_string(p.line) + ", " +
             std::to_string(p.column) + "}, ";
    out += "};\n";
  }
  out += "struct Kinds {\n  std::string_view name, kinds;\n};\nconstexpr Kinds kKinds[] = {\n";
  for (const Entry& e : entries) out += "    {\"" + e.name + "\", \"" + e.kinds + "\"},\n";
  out += "};\n";
  out += "constexpr PrintTemplateFields kTemplates[] = {\n";
  for (std::size_t k = 0; k < entries.size(); ++k)
    out += "    {\"" + entries[k].name + "\", " +
           (entries[k].places.empty() ? std::string("{}") : "k" + std::to_string(k)) + "},\n";
  out += "};\n}  // namespace\n\nstd::span<const PrintTemplateFields> shipped_template_fields() {\n"
         "  return kTemplates;\n}\n\n"
         "ShippedFieldKind shipped_field_kind(std::string_view name, int field) {\n"
         "  const auto same = [](std::string_view a, std::string_view b) {\n"
         "    if (a.size() != b.size()) return false;\n"
         "    for (std::size_t i = 0; i < a.size(); ++i)\n"
         "      if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))\n"
         "        return false;\n"
         "    return true;\n"
         "  };\n"
         "  for (const Kinds& k : kKinds) {\n"
         "    if (!same(k.name, name)) continue;\n"
         "    if (field < 0 || static_cast<std::size_t>(field) >= k.kinds.size()) return ShippedFieldKind::none;\n"
         "    const char c = k.kinds[static_cast<std::size_t>(field)];\n"
         "    return c == 'n' ? ShippedFieldKind::number : c == 't' ? ShippedFieldKind::text : ShippedFieldKind::none;\n"
         "  }\n"
         "  return ShippedFieldKind::none;\n"
         "}\n\n}  // namespace qvt\n";
  // Written only when it changed, so a template edited without moving a field rebuilds nothing.
  const auto old = qvt::read_file_bytes(argv[1]);
  if (old && *old == out) return 0;
  if (!qvt::write_file_bytes(argv[1], out)) {
    std::fprintf(stderr, "%s: cannot be written\n", argv[1]);
    return 1;
  }
  return 0;
}
