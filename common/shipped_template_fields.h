#pragma once
// The numbered fields of every shipped template (data/templates/*.PFM), sorted by template name:
// a table the build makes from the templates themselves with the report viewer's own reader
// (data/tools/make_template_fields.cpp), so the writers and the viewer never disagree on where a
// field stands. Link qvt_shipped_template_fields for it.
#include "common/print_writer.h"

#include <span>
#include <string_view>

namespace qvt {

std::span<const PrintTemplateFields> shipped_template_fields();

// What each field of a shipped template holds: a number, or a text (a name, a mark, a relation
// sign, a working or a sentence). The report viewer names a value in a number's field that is no
// finite number, and "nan" or "inf" standing as a number in a text's.
enum class ShippedFieldKind { none, number, text };
// The kind of field `field` of the shipped template `name` ("JY_KAT01.PFM", in any case); none
// when no shipped template has that name or that field.
ShippedFieldKind shipped_field_kind(std::string_view name, int field);

}  // namespace qvt
