// Writes the table of the shipped templates' fields (common/shipped_template_fields.h) as C++:
//   make_template_fields OUTPUT.cpp KINDS.txt TEMPLATE.PFM...
// Each template is read with the report viewer's own reader, so a field's place in the table is
// the place the viewer gives it; its kind (number or text) and the texts a number's field may
// hold instead come from the kinds file (data/templates/field_kinds.txt), which must give every
// field of every template one kind and name no field a template lacks.
// Built and run by the build; never installed.
#include "common/print_writer.h"
#include "common/textfile.h"
#include "viewer/layout/templates.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <sstream>
#include <cctype>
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

// The kinds file (data/templates/field_kinds.txt), UTF-8: "NAME number|text|working FIELD..." and
// "NAME form FIELD TEXT"; a FIELD is two digits or a range "03-07". Each template field must have
// exactly one kind, and each line must name fields its template has.
struct Kinds {
  std::map<std::string, std::map<int, char>> kinds;                       // 'n', 't' or 'w'
  std::map<std::string, std::vector<std::pair<int, std::string>>> forms;  // the declared texts
};

bool field_number(const std::string& s, int* n) {
  if (s.size() != 2 || !std::isdigit(static_cast<unsigned char>(s[0])) || !std::isdigit(static_cast<unsigned char>(s[1])))
    return false;
  *n = (s[0] - '0') * 10 + (s[1] - '0');
  return true;
}

bool read_kinds(const char* path, Kinds* out) {
  const auto bytes = qvt::read_file_bytes(path);
  if (!bytes) {
    std::fprintf(stderr, "%s: cannot be read\n", path);
    return false;
  }
  std::istringstream in(*bytes);
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (text.empty() || text[0] == '#') continue;
    std::istringstream words(text);
    std::string name, kind, word;
    words >> name >> kind;
    auto bad = [&](const std::string& why) {
      std::fprintf(stderr, "%s:%d: %s: %s\n", path, line, why.c_str(), text.c_str());
      return false;
    };
    if (kind == "form") {
      int n = 0;
      std::string form;
      if (!(words >> word) || !field_number(word, &n) || !(words >> form) || (words >> word))
        return bad("a form is NAME form FIELD TEXT");
      out->forms[name].emplace_back(n, form);
      continue;
    }
    if (kind != "number" && kind != "text" && kind != "working")
      return bad("the kind is number, text, working or form");
    bool any = false;
    while (words >> word) {
      int first = 0, last = 0;
      const std::size_t dash = word.find('-');
      if (dash == std::string::npos ? !field_number(word, &first) || !field_number(word, &last)
                                    : !field_number(word.substr(0, dash), &first) ||
                                          !field_number(word.substr(dash + 1), &last) || last < first)
        return bad("no field or range: " + word);
      for (int n = first; n <= last; ++n)
        if (!out->kinds[name].emplace(n, kind == "number" ? 'n' : kind == "working" ? 'w' : 't').second)
          return bad("field " + std::to_string(n) + " has a kind already");
      any = true;
    }
    if (!any) return bad("no field");
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_template_fields OUTPUT.cpp KINDS.txt TEMPLATE.PFM...\n");
    return 2;
  }
  Kinds kinds;
  if (!read_kinds(argv[2], &kinds)) return 1;
  struct Entry {
    std::string name;
    std::map<int, qvt::PrintFieldPlace> places;
    std::string kinds;  // a character a field number: 'n' a number, 't' a text, 'w' a working, ' ' no field
  };
  std::vector<Entry> entries;
  for (int i = 3; i < argc; ++i) {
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
      const auto& own = kinds.kinds[e.name];
      const auto kind = own.find(f.number);
      if (kind == own.end()) {
        std::fprintf(stderr, "%s: field %02d of %s has no kind (number, text or working)\n", argv[2], f.number, e.name.c_str());
        return 1;
      }
      e.kinds[static_cast<std::size_t>(f.number)] = kind->second;
      const qvt::PrintFieldPlace p{f.number, f.width, room_of(*t, f), f.align, f.line, f.column, kind->second};
      const auto [it, added] = e.places.emplace(f.number, p);
      if (!added) {  // a field in more than one place: the narrowest of them, standing first
        it->second.width = std::min(it->second.width, p.width);
        it->second.room = std::min(it->second.room, p.room);
      }
    }
    entries.push_back(std::move(e));
  }
  // A kind or a form for a field no template has is a line left behind when a field went.
  for (const auto& [name, own] : kinds.kinds)
    for (const auto& [n, kind] : own) {
      const auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; });
      if (it == entries.end() || it->kinds.size() <= static_cast<std::size_t>(n) || it->kinds[static_cast<std::size_t>(n)] == ' ') {
        std::fprintf(stderr, "%s: %s has no field %02d\n", argv[2], name.c_str(), n);
        return 1;
      }
    }
  for (const auto& [name, forms] : kinds.forms)
    for (const auto& [n, form] : forms)
      if (kinds.kinds[name].count(n) == 0 || kinds.kinds[name][n] != 'n') {
        std::fprintf(stderr, "%s: %s field %02d is no number's field to hold a form\n", argv[2], name.c_str(), n);
        return 1;
      }
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.name < b.name; });
  std::string out =
      "// Generated by make_template_fields from data/templates when the build is made.\n"
      "#include \"common/shipped_template_fields.h\"\n\n#include <cctype>\n#include <string>\n\nnamespace qvt {\nnamespace {\n";
  for (std::size_t k = 0; k < entries.size(); ++k) {
    if (entries[k].places.empty()) continue;
    out += "constexpr PrintFieldPlace k" + std::to_string(k) + "[] = {";
    for (const auto& [n, p] : entries[k].places)
      out += "{" + std::to_string(p.number) + ", " + std::to_string(p.width) + ", " +
             std::to_string(p.room) + ", '" + p.align + "', " + std::to_string(p.line) + ", " +
             std::to_string(p.column) + ", '" + p.kind + "'}, ";
    out += "};\n";
    if (const auto forms = kinds.forms.find(entries[k].name); forms != kinds.forms.end()) {
      out += "constexpr PrintFieldForm f" + std::to_string(k) + "[] = {";
      for (const auto& [n, form] : forms->second) out += "{" + std::to_string(n) + ", \"" + form + "\"}, ";
      out += "};\n";
    }
  }
  out += "struct Kinds {\n  std::string_view name, kinds;\n};\nconstexpr Kinds kKinds[] = {\n";
  for (const Entry& e : entries) out += "    {\"" + e.name + "\", \"" + e.kinds + "\"},\n";
  out += "};\n";
  out += "constexpr PrintTemplateFields kTemplates[] = {\n";
  for (std::size_t k = 0; k < entries.size(); ++k)
    out += "    {\"" + entries[k].name + "\", " +
           (entries[k].places.empty() ? std::string("{}") : "k" + std::to_string(k)) +
           (kinds.forms.count(entries[k].name) ? ", f" + std::to_string(k) : std::string()) + "},\n";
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
         "    return c == 'n' ? ShippedFieldKind::number : c == 't' ? ShippedFieldKind::text\n"
         "         : c == 'w' ? ShippedFieldKind::working : ShippedFieldKind::none;\n"
         "  }\n"
         "  return ShippedFieldKind::none;\n"
         "}\n\n"
         "std::vector<std::string_view> shipped_field_forms(std::string_view name, int field) {\n"
         "  std::string upper(name);\n"
         "  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));\n"
         "  std::vector<std::string_view> out;\n"
         "  if (const PrintTemplateFields* t = find_template_fields(kTemplates, upper))\n"
         "    for (const PrintFieldForm& f : t->forms)\n"
         "      if (f.number == field) out.push_back(f.text);\n"
         "  return out;\n"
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
