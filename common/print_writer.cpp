#include "common/print_writer.h"

#include "common/cp932.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <set>

namespace qvt {
namespace {

// One piece of a text: a character with its columns, or an escape ($S, $U, $Z; "$N" at the
// start) that takes none.
struct Piece {
  std::size_t begin = 0, size = 0;
  int columns = 0;
  char escape = 0;  // 'S', 'U', 'Z', 'N' or 0 for a character
};

std::size_t utf8_length(std::string_view s, std::size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  std::size_t n = 1;
  if (b >= 0xF0 && b <= 0xF4) n = 4;
  else if (b >= 0xE0) n = 3;
  else if (b >= 0xC2 && b <= 0xDF) n = 2;
  if (i + n > s.size()) return 1;
  for (std::size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
  return n;
}

// The pieces as the viewer reads them: a UTF-8 character CP932 writes in one byte is one column,
// any other two; a CP932 byte is a column ('$' is never a CP932 trail byte).
std::vector<Piece> pieces_of(std::string_view s, PrintText encoding) {
  std::vector<Piece> out;
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] == '$' && i + 1 < s.size()) {
      const char e = s[i + 1];
      if (e == 'S' || e == 'U' || e == 'Z' || (e == 'N' && i == 0)) {
        out.push_back({i, 2, 0, e});
        i += 2;
        continue;
      }
    }
    std::size_t n = 1;
    int columns = 1;
    if (encoding == PrintText::cp932) {
      n = std::min<std::size_t>(static_cast<std::size_t>(
                                    cp932_char_length(static_cast<unsigned char>(s[i]))),
                                s.size() - i);
      columns = static_cast<int>(n);
    } else {
      n = utf8_length(s, i);
      columns = utf8_character_columns(s.substr(i, n));
    }
    out.push_back({i, n, columns, 0});
    i += n;
  }
  return out;
}

std::string_view trimmed(std::string_view s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

const PrintFieldPlace* place_of(std::span<const PrintFieldPlace> places, int number) {
  for (const PrintFieldPlace& p : places)
    if (p.number == number) return &p;
  return nullptr;
}

std::mutex& handler_mutex() {
  static std::mutex m;
  return m;
}
PrintWriterFaultHandler& fault_handler() {
  static PrintWriterFaultHandler handler;
  return handler;
}

std::string utf8_of(std::string_view text, PrintText encoding) {
  return encoding == PrintText::cp932 ? cp932_to_utf8_lossy(text) : std::string(text);
}

std::string two_digits(int n) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d", n);
  return b;
}

// Takes `prefix` off the front of `s` when it is there.
bool take(std::string_view& s, std::string_view prefix) {
  if (!s.starts_with(prefix)) return false;
  s.remove_prefix(prefix.size());
  return true;
}

std::size_t take_digits(std::string_view& s) {
  std::size_t n = 0;
  while (n < s.size() && s[n] >= '0' && s[n] <= '9') ++n;
  s.remove_prefix(n);
  return n;
}

// The value without a narrow mark and its padding blanks.
std::string_view bare_value(std::string_view value) {
  value = trimmed(value);
  if (value.starts_with(kNarrowMark)) value = trimmed(value.substr(kNarrowMark.size()));
  return value;
}

}  // namespace

bool print_value_reads_as_number(std::string_view value) {
  value = bare_value(value);
  // A negative factor inside a product is written in brackets, as a hand calculation writes
  // it: "× (-1.419)"; a stress judged by its size between bars: "|-4.339|". One pair around the
  // whole value, the number inside read as any other.
  if (value.size() > 2 && ((value.front() == '(' && value.back() == ')') || (value.front() == '|' && value.back() == '|'))) {
    value = trimmed(value.substr(1, value.size() - 2));
    if (value.empty()) return false;
  }
  if (value.empty()) return false;
  // A run of rules, dashes or asterisks: the value does not apply, or is not computed.
  std::string_view rest = value;
  while (take(rest, "─") || take(rest, "－") || take(rest, "-") || take(rest, "*") || take(rest, " ")) {
  }
  if (rest.empty()) return true;
  // The number in ASCII for from_chars, which reads it alike under every locale.
  std::string ascii;
  std::string_view s = value;
  if (take(s, "-") || take(s, "－")) ascii = "-";
  else if (!take(s, "+")) take(s, "＋");
  if (!ascii.empty() || s.size() != value.size()) s = trimmed(s);
  const std::string_view number = s;
  if (take_digits(s) == 0) return false;
  if (take(s, ".") && take_digits(s) == 0) return false;
  if (take(s, "E")) {
    if (!take(s, "+") && !take(s, "-")) return false;
    if (take_digits(s) == 0) return false;
  }
  if (!s.empty()) return false;
  ascii += number;
  double v = 0;
  const auto r = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
  return r.ec == std::errc() && r.ptr == ascii.data() + ascii.size();
}

namespace {

// The operations and brackets that part a working into its numbers; "|" the bars of a size
// ("|(1200.000 － 300.000)/450.000 － 5.000/2| ＝ 0.500").
constexpr std::string_view kWorkingParts[] = {"＋", "－", "×", "／", "/", "・", "＝", "≦", "≧",
                                              "＜", "＞", "(", ")", "|", " "};

bool ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

bool print_working_reads_as_numbers(std::string_view value, std::string* bad) {
  auto none = [&](std::string_view piece) {
    if (bad) *bad = std::string(piece);
    return false;
  };
  value = bare_value(value);
  // A note alone in full-width brackets, in the place of a working that does not apply
  // ("（B$SL$Z ＝ 2.000 ≦ Bl1 ＝ 2.000：前壁の中は全幅が改良部分）"), holds no working to read.
  if (value.starts_with("（") && value.ends_with("）")) return true;
  // A note in full-width brackets after the value: "＝ 237.977 kN/m$U2$Z（等分布として求める）".
  if (const std::size_t note = value.find("（"); note != std::string_view::npos && value.ends_with("）"))
    value = trimmed(value.substr(0, note));
  // A unit after the value: the last word, after a blank, when it begins with a letter.
  if (const std::size_t blank = value.rfind(' '); blank != std::string_view::npos &&
                                                   blank + 1 < value.size() && ascii_letter(value[blank + 1]))
    value = trimmed(value.substr(0, blank));
  take(value, "＝");
  value = trimmed(value);
  if (value.empty()) return none(value);
  // An operation at the end, closing brackets and bars aside, has lost the operand or the
  // value after it.
  std::string_view tail = value;
  while (tail.ends_with(")") || tail.ends_with("|") || tail.ends_with(" ")) tail.remove_suffix(1);
  for (std::string_view p : kWorkingParts)
    if (p != ")" && p != "|" && p != " " && tail.ends_with(p)) return none({});
  // The pieces between operations; a signed number ("-10.000") keeps its sign, and a number in
  // brackets after an operation ("－ (-15.000)") is read without them.
  bool any = false;
  std::string_view rest = value;
  std::string piece;
  auto end_piece = [&]() {
    // An angle's function and its argument in degrees: "sin0.00°", "tan 30.000°".
    for (std::string_view f : {"sin", "cos", "tan"})
      if (piece.starts_with(f)) piece.erase(0, f.size());
    if (piece.ends_with("°")) piece.resize(piece.size() - std::string_view("°").size());
    if (piece.empty()) return true;
    // A run of "─" where a value was not computed reads as one too.
    const bool ok = print_value_reads_as_number(piece);
    any = true;
    if (!ok) return none(piece);
    piece.clear();
    return true;
  };
  while (!rest.empty()) {
    bool parted = false;
    for (std::string_view p : kWorkingParts)
      if (take(rest, p)) {
        // "1.0E+400", "2.6E-05": a sign after the exponent's E belongs to the number.
        if (!end_piece()) return false;
        parted = true;
        break;
      }
    if (parted) continue;
    const std::size_t n = utf8_length(rest, 0);
    piece += rest.substr(0, n);
    rest.remove_prefix(n);
  }
  if (!end_piece()) return false;
  return any || none(value);
}

namespace {

// The pieces of a listing's value line after its "：": blanks part them, a name in brackets
// "[...]" and a note from "（" on are left out.
std::vector<std::string_view> listing_values(std::string_view rest) {
  if (const std::size_t open = rest.find('['), close = rest.rfind(']');
      open != std::string_view::npos && close != std::string_view::npos && close > open) {
    // The name can hold anything; the values stand on both sides of it.
    std::vector<std::string_view> out = listing_values(rest.substr(0, open));
    for (std::string_view v : listing_values(rest.substr(close + 1))) out.push_back(v);
    return out;
  }
  if (const std::size_t note = rest.find("（"); note != std::string_view::npos) rest = rest.substr(0, note);
  std::vector<std::string_view> out;
  while (!rest.empty()) {
    const std::size_t a = rest.find_first_not_of(' ');
    if (a == std::string_view::npos) break;
    rest.remove_prefix(a);
    const std::size_t b = std::min(rest.find(' '), rest.size());
    out.push_back(rest.substr(0, b));
    rest.remove_prefix(b);
  }
  return out;
}

// The first number a sentence of the listing states in full-width brackets that reads as none:
// "直接入力（0.300）", "（粘着基準線の標高 -3.500）", "（入力値。式による値 39.495 は用いない）",
// "（改良率 50.0%）". The pieces of a bracket's text, parted at blanks, "。" and "、", that are
// ASCII and hold a digit, or spell a value that is none ("nan", "inf"), are such numbers; a
// percent or a degree after one is its unit. A name ("式-1", "HWL") is none of them. A force's
// name in "[...]" is left out: it can hold anything.
std::optional<std::string_view> unreadable_bracket_number(std::string_view line) {
  if (const std::size_t open = line.find('['), close = line.rfind(']');
      open != std::string_view::npos && close != std::string_view::npos && close > open) {
    if (auto b = unreadable_bracket_number(line.substr(0, open))) return b;
    return unreadable_bracket_number(line.substr(close + 1));
  }
  constexpr std::string_view kOpen = "（", kClose = "）";
  for (std::size_t at = line.find(kOpen); at != std::string_view::npos; at = line.find(kOpen, at)) {
    at += kOpen.size();
    std::string_view inside = line.substr(at, std::min(line.find(kClose, at), line.size()) - at);
    while (!inside.empty()) {
      std::size_t end = inside.size(), next = inside.size();
      for (std::string_view part : {std::string_view(" "), std::string_view("。"), std::string_view("、")})
        if (const std::size_t p = inside.find(part); p < end) end = p, next = p + part.size();
      std::string_view piece = inside.substr(0, end);
      inside.remove_prefix(next);
      for (std::string_view unit : {std::string_view("%"), std::string_view("°")})
        if (piece.ends_with(unit)) piece.remove_suffix(unit.size());
      if (piece.empty() || !std::all_of(piece.begin(), piece.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x80;
          }))
        continue;
      std::string word(piece.starts_with('-') || piece.starts_with('+') ? piece.substr(1) : piece);
      for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      const bool digit = piece.find_first_of("0123456789") != std::string_view::npos;
      const bool non_finite = word == "nan" || word == "inf" || word == "infinity";
      if ((digit || non_finite) && !print_value_reads_as_number(piece)) return piece;
    }
  }
  return std::nullopt;
}

}  // namespace

ListingLine listing_line_kind(std::string_view line, std::string* bad) {
  const std::size_t colon = line.find("：");
  const std::string_view label = colon == std::string_view::npos ? std::string_view() : trimmed(line.substr(0, colon));
  if (label == "業務名称") return ListingLine::text;
  // A number a sentence states in brackets is read as one as a value line's values are.
  if (const auto piece = unreadable_bracket_number(line)) {
    if (bad) *bad = std::string(*piece);
    return ListingLine::unreadable;
  }
  if (colon == std::string_view::npos) return ListingLine::text;
  const std::string_view rest = line.substr(colon + std::string_view("：").size());
  const bool row_number = !label.empty() && std::all_of(label.begin(), label.end(), [](char c) {
    return c >= '0' && c <= '9';
  });
  if (!row_number && !rest.starts_with(' ') && !rest.starts_with('[')) return ListingLine::text;
  const std::vector<std::string_view> values = listing_values(rest);
  if (values.empty()) {
    if (bad) bad->clear();
    return ListingLine::unreadable;
  }
  // Values in fixed columns meet where one fills its columns: "  -5.000-100.000" and
  // "1000000.0001000000.000" are two each, parted after the decimals the last of them has.
  auto reads = [](std::string_view v) {
    if (v == "砂質土" || v == "粘性土" || print_value_reads_as_number(v)) return true;
    const std::size_t point = v.rfind('.');
    if (point == std::string_view::npos) return false;
    const std::size_t decimals = v.size() - point - 1;
    if (decimals == 0) return false;
    while (!v.empty()) {
      const std::size_t own_point = v.find('.');
      if (own_point == std::string_view::npos || own_point + 1 + decimals > v.size()) return false;
      if (!print_value_reads_as_number(v.substr(0, own_point + 1 + decimals))) return false;
      v.remove_prefix(own_point + 1 + decimals);
    }
    return true;
  };
  for (std::string_view v : values)
    if (!reads(v)) {
      if (bad) *bad = std::string(v);
      return ListingLine::unreadable;
    }
  return ListingLine::values;
}

bool print_field_form(const PrintTemplateFields& t, int number, std::string_view text) {
  text = bare_value(text);
  return std::any_of(t.forms.begin(), t.forms.end(),
                     [&](const PrintFieldForm& f) { return f.number == number && f.text == text; });
}

int utf8_character_columns(std::string_view character) {
  if (character.size() <= 1) return 1;
  const auto cp = utf8_to_cp932(character);
  return cp && cp->size() == 1 ? 1 : 2;
}

int print_text_columns(std::string_view text, PrintText encoding) {
  int n = 0;
  for (const Piece& p : pieces_of(text, encoding)) n += p.columns;
  return n;
}

FittedField fit_field(int number, std::string_view text, std::span<const PrintFieldPlace> places,
                      PrintText encoding) {
  FittedField out;
  const PrintFieldPlace* place = place_of(places, number);
  const std::string_view bare = trimmed(text);
  const int columns = print_text_columns(bare, encoding);
  if (!place || columns <= place->width ||
      (place->align == '<' && columns <= std::max(place->room, place->width))) {
    out.records.emplace_back(number, std::string(text));
    return out;
  }
  // Rule 3: set narrower (a text that carries the mark already gets it once).
  out.fit = legible_narrowed(columns, place->width) ? FieldFit::narrowed : FieldFit::too_wide;
  const std::string_view unmarked =
      bare.substr(0, kNarrowMark.size()) == kNarrowMark ? bare.substr(kNarrowMark.size()) : bare;
  out.records.emplace_back(number, std::string(kNarrowMark) + std::string(unmarked));
  return out;
}

std::vector<std::string> fold_pieces(std::span<const FoldPiece> pieces, int columns,
                                     std::string_view indent) {
  std::vector<std::string> lines;
  std::vector<FoldPiece> rest(pieces.begin(), pieces.end());
  const int indent_columns = print_text_columns(indent, PrintText::cp932);
  for (;;) {
    int total = 0;
    for (const FoldPiece& p : rest) total += p.columns;
    if (total <= columns || rest.empty()) break;
    // The last place within the columns, chosen or at need; else the first place at all.
    std::size_t chosen = 0, at_need = 0, first = 0;
    int used = 0;
    for (std::size_t k = 0; k < rest.size(); ++k) {
      used += rest[k].columns;
      const FoldBreak after = rest[k].after;
      if (after == FoldBreak::none) continue;
      if (first == 0) first = k + 1;
      if (used > columns) continue;
      if (after == FoldBreak::chosen) chosen = k + 1;
      at_need = k + 1;
    }
    const std::size_t cut = chosen ? chosen : at_need ? at_need : first;
    if (cut == 0 || cut == rest.size()) break;
    std::string line;
    for (std::size_t k = 0; k < cut; ++k) line += rest[k].text;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(std::move(line));
    // The next line: the indent, then the rest without its leading blanks.
    std::vector<FoldPiece> next;
    if (!indent.empty()) next.push_back({std::string(indent), indent_columns, FoldBreak::none});
    std::size_t from = cut;
    for (; from < rest.size(); ++from) {
      FoldPiece& p = rest[from];
      const std::size_t blanks = std::min(p.text.find_first_not_of(' '), p.text.size());
      p.text.erase(0, blanks);
      p.columns -= static_cast<int>(blanks);
      if (!p.text.empty()) break;
    }
    next.insert(next.end(), rest.begin() + static_cast<std::ptrdiff_t>(from), rest.end());
    rest = std::move(next);
  }
  std::string line;
  for (const FoldPiece& p : rest) line += p.text;
  lines.push_back(std::move(line));
  return lines;
}

std::vector<std::string> fold_text(std::string_view text, PrintText encoding, int columns,
                                   std::string_view indent) {
  const std::string comma = encoding == PrintText::cp932 ? utf8_to_cp932_lossy("、") : "、";
  const std::string stop = encoding == PrintText::cp932 ? utf8_to_cp932_lossy("。") : "。";
  std::vector<FoldPiece> pieces;
  bool scripted = false, text_seen = false;
  for (const Piece& p : pieces_of(text, encoding)) {
    FoldPiece f{std::string(text.substr(p.begin, p.size)), p.columns, FoldBreak::none};
    if (p.escape == 'S' || p.escape == 'U') scripted = true;
    if (p.escape == 'Z') scripted = false;
    // Leading blanks (an indent of the text's own) and a sub- or superscript are no place to
    // end a line.
    if (p.escape == 0 && (text_seen || f.text != " ")) {
      text_seen = true;
      if (!scripted)
        f.after = f.text == " " || f.text == comma || f.text == stop ? FoldBreak::chosen
                                                                   : FoldBreak::at_need;
    }
    pieces.push_back(std::move(f));
  }
  return fold_pieces(pieces, columns, indent);
}

namespace {
std::vector<std::string_view> split_cells(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = s.find(',', start);
    out.push_back(s.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return out;
    start = comma + 1;
  }
}
}  // namespace

std::string fit_table_row(std::span<const int> widths, std::string_view align,
                          std::string_view cells, PrintText encoding, bool* too_wide) {
  const std::vector<std::string_view> codes = split_cells(align);
  const std::vector<std::string_view> texts = split_cells(cells);
  auto joined = [&](std::size_t c) {
    return (c < codes.size() && codes[c] == "@") || texts[c] == "@";
  };
  std::string out;
  for (std::size_t c = 0; c < texts.size(); ++c) {
    if (c > 0) out += ',';
    if (joined(c) || c >= widths.size()) {
      out += texts[c];
      continue;
    }
    int width = widths[c];
    for (std::size_t next = c + 1; next < texts.size() && next < widths.size() && joined(next); ++next)
      width += widths[next];
    const std::string_view code = c < codes.size() ? codes[c] : std::string_view("2");
    const PrintFieldPlace place{0, width, width, code == "1" ? '>' : code == "3" ? '^' : '<'};
    const FittedField f = fit_field(0, texts[c], {&place, 1}, encoding);
    if (f.fit == FieldFit::too_wide && too_wide) *too_wide = true;
    out += f.fit == FieldFit::fits ? std::string(texts[c]) : f.records.front().second;
  }
  return out;
}

void print_writer_fault(const PrintWriterFault& fault) {
  PrintWriterFaultHandler handler;
  {
    std::lock_guard<std::mutex> lock(handler_mutex());
    handler = fault_handler();
  }
  if (handler) {
    handler(fault);
    return;
  }
  const char* strict = std::getenv("QVT_PRINT_WRITER_STRICT");
  if (!fault.writer_fault || strict == nullptr || *strict == '\0') return;
  std::fprintf(stderr, "print data writer: %s\n", fault.message.c_str());
  std::fflush(stderr);
  std::abort();
}

PrintWriterFaultHandler set_print_writer_fault_handler(PrintWriterFaultHandler handler) {
  std::lock_guard<std::mutex> lock(handler_mutex());
  std::swap(handler, fault_handler());
  return handler;
}

const PrintTemplateFields* find_template_fields(std::span<const PrintTemplateFields> shipped,
                                                std::string_view name) {
  const auto it = std::lower_bound(
      shipped.begin(), shipped.end(), name,
      [](const PrintTemplateFields& t, std::string_view n) { return t.name < n; });
  return it != shipped.end() && it->name == name ? &*it : nullptr;
}

PrintDataWriter::PrintDataWriter(PrintText encoding, std::span<const PrintTemplateFields> shipped,
                                 Sink sink)
    : encoding_(encoding), shipped_(shipped), sink_(std::move(sink)) {}

void PrintDataWriter::line(std::string_view text) {
  follow(text);
  sink_(text);
}

void PrintDataWriter::follow(std::string_view text) {
  // The template records set the template in use: "$1  NAME", "$0  NAME" (a figure may follow
  // after blanks; a figure-only page has blanks where the name stands), "$H  NAME", and "$H"
  // alone, which gives the fields back to the template placed last.
  if (text.size() >= 2 && text[0] == '$' && (text[1] == '1' || text[1] == '0' || text[1] == 'H')) {
    std::string name;
    if (text.size() > 4 && text.substr(2, 2) == "  " && text[4] != ' ') {
      const std::string_view rest = text.substr(4);
      name = std::string(rest.substr(0, std::min(rest.find(' '), rest.size())));
    }
    if (text[1] == 'H') {
      current_ = name.empty() ? placed_ : name;
    } else {
      placed_ = name;
      current_ = name;
    }
  }
}

std::string_view case_label(int load_case) {
  static const std::string normal = utf8_to_cp932_lossy("〈常  時〉");
  static const std::string seismic = utf8_to_cp932_lossy("〈地震時〉");
  return load_case == 0 ? normal : seismic;
}

std::string case_title_text(std::string_view title, int load_case) {
  std::string s(title);
  if (s.size() < 22) s.append(22 - s.size(), ' ');
  s += case_label(load_case);
  return s;
}

std::string stamp_line_text(const PrintStamp& stamp, std::string_view project_title,
                            StampForm form) {
  char numbers[80];
  std::snprintf(numbers, sizeof numbers, "%4d%4d%4d%4d%4d%4d", stamp.date[0], stamp.date[1],
                stamp.date[2], stamp.time[0], stamp.time[1], stamp.time[2]);
  std::string s = numbers;
  // A title is written whole, but never beyond its first line.
  const std::string_view title =
      project_title.substr(0, std::min(project_title.find_first_of("\r\n"), project_title.size()));
  if (form == StampForm::title_after_blanks) {
    s += "        ";
  } else if (title.size() < 15) {
    s.append(15 - title.size(), ' ');
  }
  s += title;
  return s;
}

std::string template_record_text(std::string_view flag, std::string_view template_name,
                                 std::string_view figure) {
  std::string s(flag);
  s += template_name;
  if (!figure.empty()) {
    if (template_name.size() < 16) s.append(16 - template_name.size(), ' ');
    s += figure;
  }
  return s;
}

void PrintDataWriter::template_record(std::string_view flag, std::string_view template_name,
                                      std::string_view figure) {
  line(template_record_text(flag, template_name, figure));
}

void PrintDataWriter::page_record(std::string_view template_name, std::string_view figure) {
  template_record(kPageRecordFlag, template_name, figure);
}

void PrintDataWriter::figure_page_record(std::string_view figure) {
  template_record(kPageRecordFlag, std::string_view{}, figure);
}

void PrintDataWriter::block_record(std::string_view template_name, std::string_view figure) {
  template_record(kBlockRecordFlag, template_name, figure);
}

void PrintDataWriter::repeat_header(std::string_view template_name) {
  std::string s = "$H  ";
  s += template_name;
  line(s);
}

void PrintDataWriter::keep_record(int count, int min_width) {
  char b[32];
  std::snprintf(b, sizeof b, "$R  %*d", min_width, count);
  line(b);
}

void PrintDataWriter::table_record(char kind, RecordBlanks blanks) {
  std::string s{'$', kind};
  if (blanks == RecordBlanks::two) s += "  ";
  line(s);
}

void PrintDataWriter::end_record(long lines_before) {
  line(std::string(kEndRecord) + "  " + std::to_string(lines_before));
}

FieldFit PrintDataWriter::number_record(int number, std::string_view text) {
  check_kind(number, text, 'n');
  FieldFit fit = FieldFit::fits;
  for (const std::string& l : field_lines(number, text, &fit)) sink_(l);
  return fit;
}

FieldFit PrintDataWriter::text_record(int number, std::string_view text) {
  check_kind(number, text, 't');
  FieldFit fit = FieldFit::fits;
  for (const std::string& l : field_lines(number, text, &fit)) sink_(l);
  return fit;
}

namespace {

// Where the environment names a file in QVT_PRINT_WRITER_KINDS, every shipped template's field a
// writer of the process filled and the kind it stated ("JY_KAT01.PFM 16 n"), added to that file
// when the process ends: what all the tests together write, held against the table of kinds by
// a developer (docs/DEVELOPING.md, "Running the tests").
void note_stated_kind(const std::string& template_name, int number, char stated) {
  static const char* path = std::getenv("QVT_PRINT_WRITER_KINDS");
  if (path == nullptr || *path == '\0') return;
  static std::mutex m;
  static std::set<std::string> seen;
  std::lock_guard<std::mutex> lock(m);
  if (seen.empty())
    std::atexit([] {
      std::lock_guard<std::mutex> at_exit(m);
      if (std::FILE* f = std::fopen(path, "a")) {
        for (const std::string& l : seen) std::fprintf(f, "%s\n", l.c_str());
        std::fclose(f);
      }
    });
  seen.insert(template_name + " " + two_digits(number) + " " + stated);
}

}  // namespace

FieldFit PrintDataWriter::mark_record(int number, std::string_view text) {
  if (find_template_fields(shipped_, current_)) note_stated_kind(current_, number, 'm');
  const std::string utf8 = utf8_of(text, encoding_);
  std::string_view rest = bare_value(utf8);
  while (take(rest, "─") || take(rest, "－") || take(rest, "-") || take(rest, "*") || take(rest, " ")) {
  }
  if (!rest.empty() || bare_value(utf8).empty())
    fault("帳票様式 " + current_ + " の欄 " + two_digits(number) +
          " に「該当しない」の記号のほかを書きました: " + utf8);
  FieldFit fit = FieldFit::fits;
  for (const std::string& l : field_lines(number, text, &fit)) sink_(l);
  return fit;
}


void PrintDataWriter::check_kind(int number, std::string_view text, char stated) {
  const PrintTemplateFields* t = find_template_fields(shipped_, current_);
  if (t) note_stated_kind(current_, number, stated);
  if (!t) return;
  const PrintFieldPlace* place = place_of(t->fields, number);
  if (!place || place->kind == ' ') return;
  const std::string where = "帳票様式 " + current_ + " の欄 " + two_digits(number);
  const std::string utf8 = utf8_of(text, encoding_);
  if (stated == 'n' && (place->kind == 't' || place->kind == 'w'))
    fault(where + " は文字の欄ですが、数値を書きました: " + utf8);
  // A working's every operand and its value are numbers: the viewer reads them so.
  else if (place->kind == 'w' && !bare_value(utf8).empty() && !print_working_reads_as_numbers(utf8))
    fault(where + " は計算式の欄ですが、数値として読めない項がある式を書きました: " + utf8);
  else if (stated == 't' && place->kind == 'n')
    fault(where + " は数値の欄ですが、文字を書きました: " + utf8);
  // A blank is the viewer's to name (a value lost); anything else in a number's field reads as
  // one, or is a form declared for it.
  else if (place->kind == 'n' && !bare_value(utf8).empty() && !print_value_reads_as_number(utf8) &&
           !print_field_form(*t, number, utf8))
    fault(where + " は数値の欄ですが、数値として読めない値を書きました: " + utf8);
}

FieldFit PrintDataWriter::field_record(int number, std::string_view text) {
  check_kind(number, text, ' ');
  FieldFit fit = FieldFit::fits;
  for (const std::string& l : field_lines(number, text, &fit)) sink_(l);
  return fit;
}

std::span<const PrintFieldPlace> PrintDataWriter::current_places() const {
  const PrintTemplateFields* t = find_template_fields(shipped_, current_);
  return t ? t->fields : std::span<const PrintFieldPlace>{};
}

FieldFit PrintDataWriter::field_fit(int number, std::string_view text) const {
  return fit_field(number, text, current_places(), encoding_).fit;
}

std::vector<std::string> PrintDataWriter::field_lines(int number, std::string_view text,
                                                      FieldFit* fit) {
  const std::span<const PrintFieldPlace> places = current_places();
  const bool known = std::any_of(places.begin(), places.end(),
                                 [&](const PrintFieldPlace& p) { return p.number == number; });
  if (!known)
    fault("帳票様式 " + (current_.empty() ? std::string("（なし）") : current_) + " に欄 " +
          two_digits(number) + " はありません: " + utf8_of(text, encoding_));
  const FittedField fitted = fit_field(number, text, places, encoding_);
  if (fitted.fit == FieldFit::too_wide)
    fault("帳票様式 " + current_ + " の欄 " + two_digits(number) +
              " の値は文字幅を半分に狭めても欄に収まりません: " + utf8_of(text, encoding_),
          false);
  std::vector<std::string> lines;
  for (const auto& [n, value] : fitted.records) lines.push_back(two_digits(n) + "  " + value);
  if (fit) *fit = fitted.fit;
  return lines;
}

void PrintDataWriter::fault(std::string message, bool writer_fault) {
  PrintWriterFault f{std::move(message), writer_fault};
  faults_.push_back(f);
  print_writer_fault(f);
}

}  // namespace qvt
