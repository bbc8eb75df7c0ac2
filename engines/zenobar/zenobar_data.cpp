#include "engines/zenobar/zenobar_data.h"

#include "common/cp932.h"
#include "engines/common/print_data.h"

#include <cstdarg>
#include <cstring>
#include <string_view>

namespace qvt::zenobar {

BlockWeightData run_data;

void reset_run_data() {
  run_data = BlockWeightData{};
  reset_non_finite_count();
}

const std::string& unit_weight_label(int kind) {
  static const std::string labels[2] = {utf8_to_cp932_lossy(" γ   "),
                                        utf8_to_cp932_lossy("γ-γ'")};
  return labels[kind == KIND_BUOYANCY ? 1 : 0];
}

std::string cp932_printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = engine::format_cp932_v(format, args);
  va_end(args);
  return text;
}

namespace {
bool lone_number_format(const char* format) {
  const char* p = format;
  while (*p == ' ') ++p;
  if (*p++ != '%') return false;
  while (*p != '\0' && std::strchr("-+ #0.123456789l", *p) != nullptr) ++p;
  if (*p == '\0' || std::strchr("fdieEgG", *p) == nullptr) return false;
  ++p;
  while (*p == ' ') ++p;
  return *p == '\0';
}

// Whether a text (CP932) is a run of "─" and blanks alone.
bool only_rules(std::string_view text) {
  static const std::string rule = utf8_to_cp932_lossy("─");
  bool any = false;
  while (!text.empty()) {
    if (text.front() == ' ') {
      text.remove_prefix(1);
    } else if (text.starts_with(rule)) {
      text.remove_prefix(rule.size());
      any = true;
    } else {
      return false;
    }
  }
  return any;
}
}  // namespace

void report_field(engine::PrintFile& file, int field, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = engine::format_cp932_v(format, args);
  va_end(args);
  // A format of one number and its blanks alone states a number; a run of "─" alone says the
  // value does not apply, in a field of either kind; any other is a text.
  if (lone_number_format(format)) file.number_record(field, text);
  else if (only_rules(text)) file.mark_record(field, text);
  else file.text_record(field, text);
}

}  // namespace qvt::zenobar
