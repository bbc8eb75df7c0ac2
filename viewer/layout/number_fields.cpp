/*
 * Judges from the text around a field's place whether the field holds a number. It also checks
 * whether a value reads as a number or names nan or infinity. place_says gives one verdict per
 * place. holds_number and likely_holds_number combine the verdicts of all places of a field, and
 * any plain text verdict among them vetoes a number.
 */
#include "viewer/layout/number_fields.h"

#include "common/print_writer.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace qvt::viewer {
namespace {

std::string_view trim_left(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return s;
}
std::string_view trim_right(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

bool digit(char c) { return c >= '0' && c <= '9'; }
bool ascii_letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
// A letter that makes a word with "nan" or "inf" beside it: not the "x" the generated tables
// multiply with ("1/2x nanx 0.600").
bool word_letter(char c) { return ascii_letter(c) && c != 'x'; }

// The operations of a working written between values.
const std::string_view kOperations[] = {"＋", "－", "×", "/", "／", "・"};

// The text before an operation ends in a value: a field's token, a closing bracket or a digit.
bool ends_in_value(std::string_view s) {
  s = trim_right(s);
  return !s.empty() && (s.back() == '}' || s.back() == ')' || digit(s.back()));
}
// The text after an operation starts with a value: a field's token, an opening bracket or a digit.
bool starts_with_value(std::string_view s) {
  s = trim_left(s);
  // A field's token is "{" followed by two digits.
  return !s.empty() && ((s.size() >= 3 && s[0] == '{' && digit(s[1]) && digit(s[2])) || s[0] == '(' || digit(s[0]));
}

bool starts_with_unit(std::string_view s) {
  if (s.starts_with("kN") || s.starts_with("°") || s.starts_with("度") || s.starts_with("%") ||
      s.starts_with("％"))
    return true;
  // A lone "m", or an "m" before a non-letter such as "m/s", is a unit; a word like "max" is not.
  return s.starts_with("m") && (s.size() == 1 || !ascii_letter(s[1]));
}

}  // namespace

// The checks run from strongest to weakest, and the first that matches decides. A place wider than
// kWidestNumberField is text at once. Then a number is indicated by "＝" before (unless "＝" also
// follows), an operation next to a value, a unit after, or a relation before. Only after those
// does a following "＝" make text, and right alignment make a number. Width 4, or width 6 at a
// line's end or before "│", is likely text; anything else is likely a number.
PlaceSays place_says(std::string_view before, std::string_view after, int width, char align) {
  if (width > kWidestNumberField) return PlaceSays::text;
  before = trim_right(before);
  after = trim_left(after);
  if (before.ends_with("＝") && !after.starts_with("＝")) return PlaceSays::number;
  for (std::string_view op : kOperations) {
    // An operation counts only when the text on its far side is a value. "{01}×" before the place
    // gives a number; a bare "×" does not.
    if (before.ends_with(op) && ends_in_value(before.substr(0, before.size() - op.size()))) return PlaceSays::number;
    if (after.starts_with(op) && starts_with_value(after.substr(op.size()))) return PlaceSays::number;
  }
  if (starts_with_unit(after)) return PlaceSays::number;
  for (const char* relation : {"≧", "≦", "＜", "＞"})
    if (before.ends_with(relation)) return PlaceSays::number;
  if (after.starts_with("＝")) return PlaceSays::text;
  if (align == '>') return PlaceSays::number;
  if (width == 4 || (width == 6 && (after.empty() || after.starts_with("│")))) return PlaceSays::likely_text;
  return PlaceSays::likely_number;
}

namespace {
bool says(const std::vector<PlaceSays>& places, PlaceSays s) {
  return std::find(places.begin(), places.end(), s) != places.end();
}
}  // namespace

bool holds_number(const std::vector<PlaceSays>& places) {
  // Needs at least one certain number verdict and no text verdict; an empty list gives false.
  return !says(places, PlaceSays::text) && says(places, PlaceSays::number);
}

bool likely_holds_number(const std::vector<PlaceSays>& places) {
  // Like holds_number, but a likely number verdict is enough.
  return !says(places, PlaceSays::text) && (says(places, PlaceSays::number) || says(places, PlaceSays::likely_number));
}

bool reads_as_number(std::string_view value) { return print_value_reads_as_number(value); }

// A case-insensitive scan for "nan", "inf" or "infinity" standing as a word. A neighbouring letter
// other than 'x' rejects a match: "banana" and "info" do not count; "NaN", "nanx" and "Infinity"
// do.
bool holds_non_finite(std::string_view text) {
  for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
    std::string word(text.substr(i, 3));
    std::transform(word.begin(), word.end(), word.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    if (word != "nan" && word != "inf") continue;
    if (i > 0 && word_letter(text[i - 1])) continue;
    std::size_t end = i + 3;
    // Extends the match over "inity", so the letter after "inf" in "infinity" does not reject it.
    if (word == "inf" && text.substr(end, 5).size() == 5) {
      std::string more(text.substr(end, 5));
      std::transform(more.begin(), more.end(), more.begin(),
                     [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
      if (more == "inity") end += 5;
    }
    if (end < text.size() && word_letter(text[end])) continue;
    return true;
  }
  return false;
}

}  // namespace qvt::viewer
