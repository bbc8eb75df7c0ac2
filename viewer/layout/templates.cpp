#include "viewer/layout/templates.h"

#include "common/cp932.h"
#include "common/print_writer.h"
#include "common/textfile.h"
#include "viewer/layout/number_fields.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace qvt::viewer {
namespace {

std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    if (c == sep) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  out.push_back(cur);
  return out;
}

std::string trim(const std::string& s) {
  const std::size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

bool all_digits(const std::string& s) {
  return !s.empty() && s.size() <= 6 &&
         std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool is_border_code(const std::string& s) {
  if (s == "@") return true;
  return s.size() == 4 && std::all_of(s.begin(), s.end(), [](char c) { return c == '0' || c == '1'; });
}

bool is_border_line(const std::string& line) {
  const auto parts = split(trim(line), ',');
  return std::all_of(parts.begin(), parts.end(), is_border_code) &&
         std::any_of(parts.begin(), parts.end(), [](const std::string& p) { return p != "@"; });
}

using Piece = ScriptPiece;

}  // namespace

std::vector<ScriptPiece> script_pieces(std::string_view s) {
  std::vector<Piece> out;
  Script script = Script::normal;
  std::string cur;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '$' && i + 1 < s.size() && (s[i + 1] == 'S' || s[i + 1] == 'U' || s[i + 1] == 'Z')) {
      if (!cur.empty()) out.push_back({cur, script});
      cur.clear();
      script = s[i + 1] == 'S' ? Script::subscript
               : s[i + 1] == 'U' ? Script::superscript
                                 : Script::normal;
      ++i;
      continue;
    }
    cur += s[i];
  }
  if (!cur.empty()) out.push_back({cur, script});
  return out;
}

namespace {

std::vector<Piece> pieces_of(std::string_view s) { return script_pieces(s); }

// The columns a cell's character takes from its own column.
int cell_columns(const Cell& cell) {
  if (cell.span > 0) return cell.span;
  return cell.character.empty() ? 1 : character_columns(cell.character);
}

void set_cell(GridLine& line, int column, const std::string& ch, int columns, Script script) {
  if (column < 0) return;
  const std::size_t end = static_cast<std::size_t>(column + columns);
  if (line.size() < end) line.resize(end);
  // A wide character (or a value set narrower) partly overwritten leaves blanks behind.
  auto clear = [&](int c) {
    if (c < 0 || static_cast<std::size_t>(c) >= line.size()) return;
    int owner = c;
    while (owner > 0 && line[owner].covered) --owner;
    const int end = std::min(owner + cell_columns(line[owner]), static_cast<int>(line.size()));
    for (int k = owner; k < end; ++k) line[k] = Cell{};
    line[c] = Cell{};
  };
  for (int c = column; c < column + columns; ++c) clear(c);
  line[column] = Cell{ch, script, false};
  for (int c = column + 1; c < column + columns; ++c) line[c].covered = true;
}

}  // namespace

namespace {

bool blank_cell(const Cell& c) { return c.character.empty() && !c.covered; }

bool one_of(std::string_view ch, std::initializer_list<std::string_view> set) {
  return std::find(set.begin(), set.end(), ch) != set.end();
}
// Full-width closing brackets and punctuation: a phrase ends after them. With the small kana and
// the long vowel mark they never start a line.
bool closes_phrase(std::string_view ch) {
  return one_of(ch, {"）", "」", "』", "】", "〕", "｝", "〉", "》", "、", "。", "，", "．", "：", "；", "！", "？"});
}
bool starts_no_line(std::string_view ch) {
  return closes_phrase(ch) ||
         one_of(ch, {"・", "ー", "ぁ", "ぃ", "ぅ", "ぇ", "ぉ", "っ", "ゃ", "ゅ", "ょ", "ァ", "ィ", "ゥ", "ェ", "ォ",
                     "ッ", "ャ", "ュ", "ョ", "々", ",", ".", ":", ";", "?", "!", ")", "]", "}", "%"});
}
// Opening brackets: a phrase starts with them, and no line ends with one.
bool opens_phrase(std::string_view ch) { return one_of(ch, {"（", "「", "『", "【", "〔", "｛", "〈", "《"}); }
bool ends_no_line(std::string_view ch) { return opens_phrase(ch) || one_of(ch, {"(", "[", "{"}); }

}  // namespace

// Memory and time in proportion to the line: each folded line is made once, of its own cells.
std::vector<GridLine> fold(GridLine g) {
  const std::size_t width = kGridColumns;
  std::size_t indent = 0;
  while (indent < g.size() && blank_cell(g[indent])) ++indent;
  if (indent > width / 2) indent = 0;
  std::size_t inked_end = g.size();  // one past the line's last character
  while (inked_end > 0 && blank_cell(g[inked_end - 1])) --inked_end;
  std::vector<GridLine> out;
  // Each folded line: `pad` blanks (the indent, after the first), then the cells of g from `from`.
  std::size_t from = 0, pad = 0;
  const Cell none;
  for (;;) {
    const std::size_t room = width - pad;  // the cells of g this line can take
    if (from + room >= inked_end) {
      // The rest fits (blanks past the right edge dropped).
      GridLine last(pad);
      last.insert(last.end(), g.begin() + static_cast<std::ptrdiff_t>(from),
                  g.begin() + static_cast<std::ptrdiff_t>(std::min(g.size(), from + room)));
      out.push_back(std::move(last));
      return out;
    }
    auto cell = [&](std::size_t k) -> const Cell& { return k < pad ? none : g[from + k - pad]; };
    // The two characters a break before column k would part (a wide one stands in its first
    // column); nullptr for either when the break would be inside one, or there is none.
    auto sides = [&](std::size_t k, const Cell*& left, const Cell*& right) {
      std::size_t owner = k - 1;
      while (owner > pad && cell(owner).covered) --owner;
      left = &cell(owner), right = &cell(k);
      if (right->covered || blank_cell(*right) || right->span > 0 || blank_cell(*left) || left->span > 0)
        left = right = nullptr;
    };
    // Where a phrase ends: after a blank, or at a full-width bracket or punctuation mark.
    auto phrase_break = [&](std::size_t k) {
      if (blank_cell(cell(k - 1))) return true;
      const Cell *left, *right;
      sides(k, left, right);
      return left && !starts_no_line(right->character) && !ends_no_line(left->character) &&
             (closes_phrase(left->character) || opens_phrase(right->character));
    };
    // Between two characters of which one is wide (Japanese text), but for the marks that never
    // start or end a line.
    auto character_break = [&](std::size_t k) {
      const Cell *left, *right;
      sides(k, left, right);
      return left && (character_columns(left->character) > 1 || character_columns(right->character) > 1) &&
             !starts_no_line(right->character) && !ends_no_line(left->character);
    };
    std::size_t cut = width;
    while (cut > indent + 1 && !phrase_break(cut)) --cut;
    if (cut <= indent + 1) {
      cut = width;
      while (cut > indent + 1 && !character_break(cut)) --cut;
    }
    if (cut <= indent + 1) {
      cut = width;
      if (cell(cut).covered) --cut;  // never through a wide character
    }
    GridLine piece(pad);
    const std::size_t end = from + (cut - pad);
    piece.insert(piece.end(), g.begin() + static_cast<std::ptrdiff_t>(from), g.begin() + static_cast<std::ptrdiff_t>(end));
    out.push_back(std::move(piece));
    from = end;
    while (from < g.size() && blank_cell(g[from])) ++from;
    pad = indent;
  }
}

namespace {

// A character a text inks: not a blank.
struct Inked {
  int column = 0, columns = 1;
  std::string character;
  Script script = Script::normal;
  bool narrowed = false;  // a value set narrower: its whole text in `columns`
};
std::vector<Inked> inked_cells(std::string_view s, int column) {
  std::vector<Inked> out;
  int c = column;
  for (const Piece& p : pieces_of(s)) {
    for (const std::string& ch : utf8_characters(p.text)) {
      const int w = character_columns(ch);
      if (ch != " ") out.push_back({c, w, ch, p.script});
      c += w;
    }
  }
  return out;
}

// A text wider than its place gives up its padding first: the engines pad numbers with blanks
// to their printf widths, and those blanks must not push the number over the rule beside its
// place. Blanks go from the side away from the alignment ('<' left: the trailing ones first,
// '>' right: the leading ones first, '^' both), then from the other side; the text itself is
// never cut, so a text still too wide runs on.
std::string fit_padding(std::string text, int width, char align) {
  auto over = [&] { return escaped_text_columns(text) > width; };
  auto drop_leading = [&] {
    while (over() && !text.empty() && text.front() == ' ') text.erase(0, 1);
  };
  auto drop_trailing = [&] {
    while (over() && !text.empty() && text.back() == ' ') text.pop_back();
  };
  if (align == '<') drop_trailing(), drop_leading();
  else if (align == '>') drop_leading(), drop_trailing();
  else
    while (over() && !text.empty() && (text.front() == ' ' || text.back() == ' ')) {
      if (text.back() == ' ') text.pop_back();
      if (over() && text.front() == ' ') text.erase(0, 1);
    }
  return text;
}

}  // namespace

int escaped_text_columns(std::string_view s) {
  int n = 0;
  for (const Piece& p : pieces_of(s)) n += text_columns(p.text);
  return n;
}

namespace {

int put_pieces(GridLine& line, int column, const std::vector<Piece>& pieces) {
  int c = column;
  for (const Piece& p : pieces) {
    for (const std::string& ch : utf8_characters(p.text)) {
      const int w = character_columns(ch);
      if (ch != " ") set_cell(line, c, ch, w, p.script);
      else if (static_cast<std::size_t>(c) >= line.size()) line.resize(c + 1);
      else set_cell(line, c, "", 1, Script::normal);
      c += w;
    }
  }
  return c - column;
}

}  // namespace

int put_text(GridLine& line, int column, std::string_view s) { return put_pieces(line, column, pieces_of(s)); }

int put_plain_text(GridLine& line, int column, std::string_view s) {
  return put_pieces(line, column, {Piece{std::string(s), Script::normal}});
}

bool box_character(std::string_view s, bool a[4], bool* heavy) {
  // left, right, up, down
  struct Box {
    const char* ch;
    bool l, r, u, d, heavy;
  };
  static const Box kBoxes[] = {
      {"─", 1, 1, 0, 0, 0}, {"━", 1, 1, 0, 0, 1}, {"│", 0, 0, 1, 1, 0}, {"┃", 0, 0, 1, 1, 1},
      {"┌", 0, 1, 0, 1, 0}, {"┏", 0, 1, 0, 1, 1}, {"┐", 1, 0, 0, 1, 0}, {"┓", 1, 0, 0, 1, 1},
      {"└", 0, 1, 1, 0, 0}, {"┗", 0, 1, 1, 0, 1}, {"┘", 1, 0, 1, 0, 0}, {"┛", 1, 0, 1, 0, 1},
      {"├", 0, 1, 1, 1, 0}, {"┣", 0, 1, 1, 1, 1}, {"┤", 1, 0, 1, 1, 0}, {"┫", 1, 0, 1, 1, 1},
      {"┬", 1, 1, 0, 1, 0}, {"┳", 1, 1, 0, 1, 1}, {"┴", 1, 1, 1, 0, 0}, {"┻", 1, 1, 1, 0, 1},
      {"┼", 1, 1, 1, 1, 0}, {"╋", 1, 1, 1, 1, 1},
  };
  for (const Box& b : kBoxes) {
    if (s == b.ch) {
      a[0] = b.l, a[1] = b.r, a[2] = b.u, a[3] = b.d;
      *heavy = b.heavy;
      return true;
    }
  }
  return false;
}

std::string two_digits(int n) {
  return {static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
}

std::optional<Template> parse_template(const std::string& name, const std::string& bytes,
                                       int* error_line, std::string* error) {
  const std::vector<std::string> lines = split_lines(bytes);
  Template t;
  t.name = name;
  auto fail = [&](int line, const std::string& message) {
    *error_line = line;
    *error = message;
    return std::nullopt;
  };
  if (lines.empty()) return fail(1, "空のファイルです");
  std::string first = lines[0];
  if (first.rfind("\xEF\xBB\xBF", 0) == 0) first = first.substr(3);
  if (first == "QVT-TEMPLATE 1") {
    t.form = Template::shipped;
    std::map<int, std::vector<PlaceSays>> places;  // what each place of a field says of its kind
    for (std::size_t i = 1; i < lines.size(); ++i) {
      const std::string& l = lines[i];
      const int no = static_cast<int>(i) + 1;
      if (trim(l).empty() || l[0] == '#') continue;
      if (l[0] == '|') {
        GridLine g;
        const std::string s = l.substr(1);
        const int line_index = static_cast<int>(t.lines.size());
        // Text between fields is written as it stands, escapes included.
        int column = 0;
        std::string pending;
        auto flush = [&] {
          column += put_text(g, column, pending);
          pending.clear();
        };
        for (std::size_t k = 0; k < s.size(); ++k) {
          if (s[k] == '{' && k + 1 < s.size() && s[k + 1] == '{') {
            pending += '{';
            ++k;
            continue;
          }
          if (s[k] != '{') {
            pending += s[k];
            continue;
          }
          const std::size_t close = s.find('}', k);
          const std::string token = close == std::string::npos ? "" : s.substr(k + 1, close - k - 1);
          if (token.size() < 2 || !all_digits(token.substr(0, 2)))
            return fail(no, "欄 {NN} が読めません");
          FieldSlot f;
          f.number = std::stoi(token.substr(0, 2));
          std::size_t p = 2;
          if (p < token.size() && (token[p] == '<' || token[p] == '>' || token[p] == '^'))
            f.align = token[p++];
          for (; p < token.size(); ++p)
            if (token[p] != '~') return fail(no, "欄 {NN} が読めません");
          flush();
          f.line = line_index;
          f.column = column;
          f.width = static_cast<int>(token.size()) + 2;
          places[f.number].push_back(place_says(std::string_view(s).substr(0, k),
                                                std::string_view(s).substr(close + 1), f.width, f.align));
          t.fields.push_back(f);
          column += f.width;
          if (g.size() < static_cast<std::size_t>(column)) g.resize(column);
          k = close;
        }
        flush();
        // Nothing of a line may reach past the page's width: a field there, or the text after
        // it, would be lost off the paper's edge.
        for (std::size_t f = t.fields.size(); f-- > 0 && t.fields[f].line == line_index;)
          if (t.fields[f].column + t.fields[f].width > kGridColumns)
            return fail(no, "欄 " + two_digits(t.fields[f].number) + " が用紙の幅（" +
                                std::to_string(kGridColumns) + " 桁）を超えます");
        for (std::size_t c = kGridColumns; c < g.size(); ++c)
          if (!g[c].character.empty() || g[c].covered)
            return fail(no, "行が用紙の幅（" + std::to_string(kGridColumns) + " 桁）を超えます");
        t.lines.push_back(std::move(g));
        continue;
      }
      std::istringstream in(l);
      std::string word;
      int a = 0, b = 0;
      if (l.rfind("optional ", 0) == 0) {
        std::string n;
        in >> word;
        bool any = false;
        while (in >> n) {
          if (n.size() != 2 || !all_digits(n)) return fail(no, "読めない行です");
          t.optional_fields.push_back(std::stoi(n));
          any = true;
        }
        if (!any) return fail(no, "読めない行です");
        continue;
      }
      if (in >> word && word == "figure" && in >> a >> b && a >= 1 && b >= 1 && a <= 10000 && b <= 10000) {
        std::string extra;
        if (!(in >> extra)) {
          t.figure_first = a;
          t.figure_count = b;
          continue;
        }
      }
      return fail(no, "読めない行です");
    }
    // A field that stands in more than one place is of one kind in all of them.
    for (FieldSlot& f : t.fields) {
      f.holds_number = holds_number(places[f.number]);
      f.likely_number = !f.holds_number && likely_holds_number(places[f.number]);
    }
    return t;
  }
  // The engines' forms are CP932.
  if (lines.size() < 2) return fail(2, "2 行目がありません");
  const std::vector<std::string> shape = split(trim(lines[1]), ',');
  if (shape.size() == 4 && std::all_of(shape.begin(), shape.end(), [](const std::string& v) {
        return all_digits(trim(v));
      })) {
    t.form = Template::table;
    const int rows = std::stoi(trim(shape[0]));
    const int columns = std::stoi(trim(shape[1]));
    if (columns < 1 || columns > 100) return fail(2, "列の数が読めません");
    if (lines.size() < 3) return fail(3, "列の幅の行がありません");
    for (const std::string& w : split(trim(lines[2]), ',')) {
      if (!all_digits(trim(w)) || std::stoi(trim(w)) > 200) return fail(3, "列の幅が読めません");
      t.widths.push_back(std::stoi(trim(w)));
    }
    if (static_cast<int>(t.widths.size()) != columns) return fail(3, "列の幅の数が列の数と違います");
    std::size_t i = 3;
    for (int r = 0; r < rows; ++r) {
      if (i + 1 >= lines.size()) return fail(static_cast<int>(i) + 1, "表の行が途中で終わっています");
      Template::Row row;
      row.align = split(trim(lines[i]), ',');
      std::vector<std::string> texts = split(cp932_to_utf8_lossy(lines[i + 1]), ',');
      texts.resize(static_cast<std::size_t>(columns));
      row.texts = texts;
      row.align.resize(static_cast<std::size_t>(columns), "2");
      i += 2;
      while (i < lines.size() && is_border_line(lines[i])) {
        auto codes = split(trim(lines[i]), ',');
        codes.resize(static_cast<std::size_t>(columns), "0000");
        if (row.borders.empty()) {
          row.borders = codes;
        } else {
          for (std::size_t c = 0; c < codes.size(); ++c)
            if (codes[c] != "@" && row.borders[c] != "@")
              for (int k = 0; k < 4; ++k)
                if (codes[c][k] == '1') row.borders[c][k] = '1';
        }
        ++i;
      }
      if (row.borders.empty()) return fail(static_cast<int>(i) + 1, "罫線の行がありません");
      t.rows.push_back(std::move(row));
    }
    return t;
  }
  if (all_digits(trim(lines[1]))) {
    t.form = Template::text;
    t.name_line = trim(cp932_to_utf8_lossy(lines[0]));
    const std::size_t count = static_cast<std::size_t>(std::stoi(trim(lines[1])));
    for (std::size_t i = 2; i < lines.size() && i - 2 < count; ++i) {
      GridLine g;
      t.text_lines.push_back(cp932_to_utf8_lossy(lines[i]));
      put_text(g, 0, t.text_lines.back());
      for (GridLine& part : fold(std::move(g))) t.lines.push_back(std::move(part));
    }
    return t;
  }
  return fail(1, "帳票様式の形式ではありません");
}

namespace {

// A value placed in its field: its characters with their columns. Blanks are not written, so a
// value's padding never wipes out the text beside its place.
struct Placed {
  const FieldSlot* slot;
  std::vector<Inked> cells;
  bool overruns = false, past_edge = false;
  bool too_wide_narrowed = false;
};
using InkedColumns = std::map<std::pair<int, int>, int>;  // (line, column) -> how many values ink it

FieldOverrun* overrun_of(Block& b, int number) {
  const auto it = std::find_if(b.overruns.begin(), b.overruns.end(),
                               [&](const FieldOverrun& o) { return o.number == number; });
  return it == b.overruns.end() ? nullptr : &*it;
}

// A value of blanks alone (a field line "05  ") is no value: the place would stay empty as if
// the run had nothing to say there. A note (80, 95 to 99) may be given blank, but a field no
// record gives at all lost its line, a note's as much as any other's.
void note_empty_field(const Template& t, const FieldSlot& f, bool given, Block& b) {
  // A note may be given blank; a number's field in a note's place never: its blank is a lost value.
  const bool note = given && !f.holds_number && (f.number == 80 || f.number >= 95);
  const bool optional = note || std::find(t.optional_fields.begin(), t.optional_fields.end(), f.number) !=
                                    t.optional_fields.end();
  if (!optional && std::find(b.empty_fields.begin(), b.empty_fields.end(), f.number) == b.empty_fields.end())
    b.empty_fields.push_back(f.number);
}

// A value marked to be set narrower takes its place exactly, its characters scaled by
// width / columns, never below one half: one that needs more is named as too wide and drawn as
// it stands. One that fits is placed as any other: aligned in its place, its padding given up
// where it needs the room.
Placed place_value(const FieldSlot& f, std::string value, Block& b) {
  bool narrowed = false, too_wide_narrowed = false;
  if (value.rfind("$N", 0) == 0) {
    value.erase(0, 2);
    const int columns = escaped_text_columns(value);
    narrowed = columns > f.width && legible_narrowed(columns, f.width);
    too_wide_narrowed = !legible_narrowed(columns, f.width);
  }
  if (narrowed) return Placed{&f, {Inked{f.column, f.width, value, Script::normal, true}}};
  if (too_wide_narrowed && !overrun_of(b, f.number))
    b.overruns.push_back({f.number, f.width, false, false, false, true});
  const std::string text = fit_padding(value, f.width, f.align);
  const int w = escaped_text_columns(text);
  int column = f.column;
  if (w < f.width && f.align == '>') column += f.width - w;
  if (w < f.width && f.align == '^') column += (f.width - w) / 2;
  Placed p{&f, inked_cells(text, column)};
  p.too_wide_narrowed = too_wide_narrowed;
  return p;
}

// Whether a value is a text its field is declared to hold in place of its number.
bool declared_form(const FieldSlot& f, std::string_view value) {
  if (value.starts_with("$N")) value.remove_prefix(2);
  while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
  return std::find(f.forms.begin(), f.forms.end(), value) != f.forms.end();
}

// Each field's value placed, the columns it inks counted; the fields without one noted.
std::vector<Placed> place_values(const Template& t, const std::map<int, std::string>& fields, Block& b,
                                 InkedColumns& inked) {
  std::vector<Placed> placed;
  for (const FieldSlot& f : t.fields) {
    const auto it = fields.find(f.number);
    if (it == fields.end() || it->second.find_first_not_of(' ') == std::string::npos) {
      note_empty_field(t, f, it != fields.end(), b);
      continue;
    }
    // A number's value must be a finite number; a text may hold anything but what printf makes
    // of a value that is no finite number, standing as a number inside it.
    const bool unreadable = f.holds_number ? !reads_as_number(it->second) && !declared_form(f, it->second)
                            : f.working    ? !print_working_reads_as_numbers(it->second)
                                           : holds_non_finite(it->second);
    if (unreadable &&
        std::find(b.unreadable_numbers.begin(), b.unreadable_numbers.end(), f.number) == b.unreadable_numbers.end())
      b.unreadable_numbers.push_back(f.number);
    Placed p = place_value(f, it->second, b);
    for (const Inked& c : p.cells)
      for (int k = c.column; k < c.column + c.columns; ++k) ++inked[{f.line, k}];
    placed.push_back(std::move(p));
  }
  return placed;
}

// A value overruns where a character of it outside its own place meets the template's text or
// another value, or lies beyond the grid. Running on into the blank part of another field's place
// is no fault: a shape mark runs into the right-aligned number after it. A value that runs on
// past its place must also keep the blank after its last character when text or another value
// follows there: "≦ 50000.000ＯＫ" reads the value and the mark as one word.
void find_overrun(const Template& t, const InkedColumns& inked, Placed& p, Block& b) {
  const FieldSlot& f = *p.slot;
  const GridLine& under = t.lines[f.line];
  auto inked_by = [&](int k) {
    const auto it = inked.find({f.line, k});
    return it == inked.end() ? 0 : it->second;
  };
  auto template_text = [&](int k) {
    return k >= 0 && static_cast<std::size_t>(k) < under.size() && (!under[k].character.empty() || under[k].covered);
  };
  int beyond = -1;  // the column after the value's last character past its place
  for (const Inked& c : p.cells) {
    for (int k = c.column; k < c.column + c.columns; ++k) {
      if (k >= f.column && k < f.column + f.width) continue;
      if (k >= kGridColumns) p.past_edge = true;
      if (template_text(k) || inked_by(k) > 1) p.overruns = true;
      if (k >= f.column + f.width) beyond = std::max(beyond, k + 1);
    }
  }
  const bool takes_blank = !p.overruns && !p.past_edge && beyond >= 0 && beyond < kGridColumns &&
                           (template_text(beyond) || inked_by(beyond) > 0);
  if (!p.overruns && !p.past_edge && !takes_blank) return;
  if (FieldOverrun* named = overrun_of(b, f.number)) {
    if (!named->too_wide_narrowed) named->takes_blank = named->takes_blank || takes_blank;
  } else {
    b.overruns.push_back({f.number, f.width, p.overruns && !p.too_wide_narrowed, p.past_edge, takes_blank, false});
  }
  if (takes_blank) p.overruns = true;  // drawn last, whole
}

// The values that fit first, those that overrun last: an overrunning value stays whole.
void write_values(const std::vector<Placed>& placed, Block& b) {
  for (int pass = 0; pass < 2; ++pass)
    for (const Placed& p : placed)
      if ((p.overruns || p.past_edge || p.too_wide_narrowed) == (pass == 1))
        for (const Inked& c : p.cells) {
          set_cell(b.lines[p.slot->line], c.column, c.character, c.columns, c.script);
          if (c.narrowed) b.lines[p.slot->line][c.column].span = c.columns;
        }
}

// A shipped or text template: its lines with the values written into their fields, and the
// place of its figure.
Block compose_fields(const Template& t, const std::map<int, std::string>& fields) {
  Block b;
  b.lines = t.lines;
  // A generated text (a working, a notice) is written whole by its engine: "nan" or "inf" standing
  // as a number in it is a value that is none.
  if (t.form == Template::text)
    for (std::size_t i = 0; i < t.lines.size(); ++i) {
      std::string text;
      for (const Cell& c : t.lines[i]) text += c.character.empty() && !c.covered ? " " : c.character;
      if (holds_non_finite(text)) b.unreadable_cells.push_back({static_cast<int>(i) + 1, 0, text});
    }
  // The input checklist's pages: a value line's values are numbers (the listing's writer holds
  // its lines to the same rule), named by the line as written.
  if (t.form == Template::text && t.name_line == kListingPageName)
    for (std::size_t i = 0; i < t.text_lines.size(); ++i)
      if (listing_line_kind(t.text_lines[i]) == ListingLine::unreadable &&
          !holds_non_finite(t.text_lines[i]))
        b.unreadable_cells.push_back({static_cast<int>(i) + 1, 0, t.text_lines[i]});
  InkedColumns inked;
  std::vector<Placed> placed = place_values(t, fields, b, inked);
  for (Placed& p : placed) find_overrun(t, inked, p, b);
  write_values(placed, b);
  if (t.figure_first > 0) {
    b.figure_first = t.figure_first - 1;
    b.figure_count = t.figure_count;
    if (b.lines.size() < static_cast<std::size_t>(b.figure_first + b.figure_count))
      b.lines.resize(static_cast<std::size_t>(b.figure_first + b.figure_count));
  }
  return b;
}

// One cell of a generated table in its columns from `start`. A cell marked to be set narrower
// takes its columns exactly, as a field does; one that fits them, or that would need less than
// half its width, is placed as any other.
void put_table_cell(GridLine& g, int start, int width, const std::string& code, const std::string& written) {
  std::string cell = written;
  if (cell.rfind("$N", 0) == 0) cell.erase(0, 2);
  const int cell_columns = escaped_text_columns(cell);
  if (cell.size() != written.size() && cell_columns > width && legible_narrowed(cell_columns, width)) {
    set_cell(g, start, cell, width, Script::normal);
    g[static_cast<std::size_t>(start)].span = width;
    return;
  }
  const std::string text = code == "3" ? trim(cell) : fit_padding(cell, width, code == "1" ? '>' : '<');
  const int w = escaped_text_columns(text);
  int column = start;
  if (w < width && code == "1") column = start + width - w;
  if (w < width && code == "3") column = start + (width - w) / 2;
  put_text(g, column, text);
}

// The rules of a cell's borders ("LBRT": left, bottom, right, top) on block line `row`.
void add_cell_rules(const std::string& border, double x1, double x2, int row, Block& b) {
  if (border.size() != 4) return;
  const double y = static_cast<double>(row);
  if (border[0] == '1') b.rules.push_back({x1, y, x1, y + 1, false, row});
  if (border[1] == '1') b.rules.push_back({x1, y + 1, x2, y + 1, false, row});
  if (border[2] == '1') b.rules.push_back({x2, y, x2, y + 1, false, row});
  if (border[3] == '1') b.rules.push_back({x1, y, x2, y, false, row});
}

// Whether a table cell is a value that reads as no number: a cell made of the characters of a
// number alone (digits, a point, signs, an exponent's E) that is none ("1.2.3", "1e308",
// "1.0E+400"), or a right-aligned cell of ASCII letters alone ("abc"), where the writers put
// values and their units in brackets, never a bare word.
bool unreadable_table_number(std::string_view align, std::string_view text) {
  std::string_view v = text;
  if (v.starts_with("$N")) v.remove_prefix(2);
  while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
  while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
  if (v.empty()) return false;
  bool digit = false, number_chars = true, letters = true;
  std::string_view rest = v;
  while (!rest.empty()) {
    if (rest.starts_with("＋") || rest.starts_with("－")) {
      rest.remove_prefix(3);
      letters = false;
      continue;
    }
    const char c = rest.front();
    rest.remove_prefix(1);
    if (c >= '0' && c <= '9') digit = true;
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter) letters = false;
    if (!((c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E' || c == ' '))
      number_chars = false;
  }
  if (number_chars && digit) return !reads_as_number(v);
  return align == "1" && letters;
}

// A generated table, centred on the grid: a line a row, its cells joined where marked "@".
Block compose_table(const Template& t) {
  Block b;
  int total = 0;
  for (int w : t.widths) total += w;
  const int left = std::max(0, (kGridColumns - total) / 2);
  for (std::size_t r = 0; r < t.rows.size(); ++r) {
    const Template::Row& row = t.rows[r];
    GridLine g;
    int x = left;
    for (std::size_t c = 0; c < row.texts.size(); ++c) {
      const int start = x;
      int width = t.widths[c];
      x += t.widths[c];
      if (row.align[c] == "@" || row.texts[c] == "@") continue;  // joined into the cell before
      std::size_t next = c + 1;
      while (next < row.texts.size() && (row.align[next] == "@" || row.texts[next] == "@"))
        width += t.widths[next++];
      put_table_cell(g, start, width, row.align[c], row.texts[c]);
      // The writers put numbers, names and workings in any column: "nan" or "inf" standing as a
      // number is none of them, wherever it stands, and neither is a cell written as a number
      // that reads as none, nor a lone word in a right-aligned cell, a column of values.
      if (holds_non_finite(row.texts[c]) || unreadable_table_number(row.align[c], row.texts[c]))
        b.unreadable_cells.push_back({static_cast<int>(r) + 1, static_cast<int>(c) + 1, row.texts[c]});
      add_cell_rules(c < row.borders.size() ? row.borders[c] : "0000", start, start + width,
                     static_cast<int>(r), b);
    }
    b.lines.push_back(std::move(g));
  }
  return b;
}

}  // namespace

Block compose(const Template& t, const std::map<int, std::string>& fields) {
  return t.form == Template::table ? compose_table(t) : compose_fields(t, fields);
}

Block notice_block(const std::string& notice, const std::map<int, std::string>& fields) {
  Block b;
  GridLine head;
  put_plain_text(head, 0, notice);
  b.lines.push_back(std::move(head));
  for (const auto& [number, text] : fields) {
    GridLine g;
    put_text(g, 2, two_digits(number));
    put_text(g, 6, text.rfind("$N", 0) == 0 ? text.substr(2) : text);  // the list is not narrowed
    b.lines.push_back(std::move(g));
  }
  return b;
}

}  // namespace qvt::viewer
