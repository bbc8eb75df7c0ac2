#pragma once
// The page a check writes in place of its working when it cannot be made: its print data names
// a text template generated beside it, whose lines name the check and the case and say why.
#include "common/cp932.h"
#include "common/textfile.h"
#include "engines/common/stability_checks.h"

#include <string>

namespace qvt::engine::testing {

// The generated lines of report `name` (UTF-8) when the report is such a page, else "".
inline std::string not_computed_page_text(const std::string& name) {
  const auto data = read_file_bytes(name);
  if (!data) return "";
  const std::string form = not_computed_template_name(name);
  if (cp932_to_utf8_lossy(*data).find("$1  " + form) == std::string::npos) return "";
  const auto lines = read_file_bytes(form);
  return lines ? cp932_to_utf8_lossy(*lines) : "";
}

}  // namespace qvt::engine::testing
