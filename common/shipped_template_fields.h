#pragma once
// The numbered fields of every shipped template (data/templates/*.PFM), sorted by template name:
// a table the build makes from the templates themselves with the report viewer's own reader
// (data/tools/make_template_fields.cpp), so the writers and the viewer never disagree on where a
// field stands. Link qvt_shipped_template_fields for it.
#include "common/print_writer.h"

#include <span>
#include <string_view>
#include <vector>

namespace qvt {

std::span<const PrintTemplateFields> shipped_template_fields();

// What each field of a shipped template holds: a number, or a text (a name, a mark, a relation
// sign, a working or a sentence). The report viewer names a value in a number's field that is no
// finite number (nor a form declared for it), and "nan" or "inf" standing as a number in a
// text's; the print data writer names a value of the other kind.
// A working (`working`) is a text too, numbers joined by operations: each of its operands and
// its value must read as a number (print_working_reads_as_numbers).
enum class ShippedFieldKind { none, number, text, working };
// The kind of field `field` of the shipped template `name` ("JY_KAT01.PFM", in any case); none
// when no shipped template has that name or that field. The kinds are those of
// data/templates/field_kinds.txt, which the build holds to every field of every template.
ShippedFieldKind shipped_field_kind(std::string_view name, int field);
// The texts (UTF-8) a number's field is declared to hold in place of its number.
std::vector<std::string_view> shipped_field_forms(std::string_view name, int field);

}  // namespace qvt
