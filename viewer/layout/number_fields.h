#pragma once
// Which fields of a template hold numbers, and whether a value is a number as the writers print
// one. A shipped template's fields are each known as a number's or a text's: the build's table of
// the shipped templates (common/shipped_template_fields.h) gives each its kind, made with the rule
// below and the fields it names as text besides; a template that is not shipped (a test's, or one
// in the work folder) is read by the rule alone. Each place of a field says, from the template's
// text around it:
// - a text: a place wider than kWidestNumberField (a working or a sentence), or one before "＝"
//   that no operation joins to a value (a symbol: "S ＝ {38} ＝ {07}" puts a symbol or a working
//   in 38, the value in 07);
// - a number: after "＝" with no "＝" after it ("σ ＝ {13} kN/m2"), joined by an operation
//   ＋ － × / ／ ・ to another field, a bracket or a digit ("({22} － {23})/{24}"), before a unit
//   (kN, m, °, 度, %, ％), after a relation ≧ ≦ ＜ ＞, or right-aligned (a table's column of values);
// - likely a text: a place of four columns (a relation sign or a mark between values), or one of
//   six that ends its line or its table cell (a verdict ＯＫ / ＯＵＴ);
// - else likely a number: the columns of a table, a factor after a relation field.
// A field holds a text when one of its places says so, else a number when one place says (or, in
// the build's table, is likely) a number. A number's field holds a value that is a finite number; a text's may hold
// anything but "nan" or "inf" standing as a number (holds_non_finite).
#include <string_view>
#include <vector>

namespace qvt::viewer {

// The widest place of a number: a writer's widest number field is 18 columns.
inline constexpr int kWidestNumberField = 18;

enum class PlaceSays { text, number, likely_text, likely_number };

// What the template's text around a place of a field (the line's text before its token and after
// it, tokens of other fields included) says of the field's kind.
PlaceSays place_says(std::string_view before, std::string_view after, int width, char align);

// Whether a field with places that say `places` holds a number: surely (a place says so and none
// says text), or likely (only likely so). A template that is not shipped holds to the sure numbers
// alone; the build's table takes the likely ones as numbers too.
bool holds_number(const std::vector<PlaceSays>& places);
bool likely_holds_number(const std::vector<PlaceSays>& places);

// Whether a value is a number as the writers print it: the writers' own rule,
// print_value_reads_as_number of common/print_writer.h (a sign, digits, a decimal point, the
// power-of-ten form "2.6E+21"; in one pair of brackets "(-1.419)" or of bars "|-4.339|"; or a
// run of "─" (or "－", "-", "*") where the value does not apply or was not computed, the clay
// eccentric page's "***" for a and b). "nan", "-inf", "1e308", "abc", a blank and a number
// beyond the range of a double are none.
bool reads_as_number(std::string_view value);

// Whether a text holds "nan" or "inf" as a word of its own (either case, a sign before it): what
// printf makes of a value that is no finite number.
bool holds_non_finite(std::string_view text);

}  // namespace qvt::viewer
