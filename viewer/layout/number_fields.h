#pragma once
// Which fields of a shipped template hold numbers, and whether a value is a number as the writers
// print one. The templates give no field a declared kind; their text says it. A field holds a
// number when its place is no wider than kWidestNumberField and, on the template's line:
// - it stands after "＝" and no "＝" follows it ("σ ＝ {13} kN/m2"; "S ＝ {38} ＝ {07}" puts a
//   symbol or a working in 38, and the value in 07);
// - an operation ＋ － × / ／ ・ joins it to another field, a bracket or a digit ("({22} － {23})/{24}");
// - a unit follows it (kN, m, °, 度, %, ％) or a relation ≧ ≦ ＜ ＞ stands before it.
// A wider place holds a working or a sentence. Any other field (the columns of a table, a relation
// mark, a verdict, a name) is not held to be a number: a value there is printed as it stands.
#include <string_view>

namespace qvt::viewer {

// The widest place of a number: a writer's widest number field is 18 columns.
inline constexpr int kWidestNumberField = 18;

// Whether the template's text around a field (the line's text before its token and after it,
// tokens of other fields included) says that it holds a number.
bool says_number(std::string_view before, std::string_view after, int width);

// Whether a value is a number as the writers print it: blanks, a sign ("-", "+", "－", "＋"),
// digits with a decimal point or without, and in the power-of-ten form "2.6E+21", the whole of
// it in one pair of brackets or none (a negative factor in a product: "(-1.419)"); or a run of
// "─" (or "－", "-", "*") that says the value does not apply or was not computed (the clay
// eccentric page's "***" for a and b). A value set narrower ("$N...") is read
// without its mark. "nan", "-inf", "1e308", "abc" and a number beyond the range of a double are
// none.
bool reads_as_number(std::string_view value);

// Whether a text holds "nan" or "inf" as a word of its own (either case, a sign before it): what
// printf makes of a value that is no finite number.
bool holds_non_finite(std::string_view text);

}  // namespace qvt::viewer
