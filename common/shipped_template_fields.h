#pragma once
// The numbered fields of every shipped template (data/templates/*.PFM), sorted by template name:
// a table the build makes from the templates themselves with the report viewer's own reader
// (data/tools/make_template_fields.cpp), so the writers and the viewer never disagree on where a
// field stands. Link qvt_shipped_template_fields for it.
#include "common/print_writer.h"

#include <span>

namespace qvt {

std::span<const PrintTemplateFields> shipped_template_fields();

}  // namespace qvt
