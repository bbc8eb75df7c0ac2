/*
 * Locates the values of the conditions file through the CONDITION_FIELDS and CONDITION_TEXTS
 * tables. Their line numbers assume a file with the version mark and the improvement ratio, and
 * missing_before shifts them for older files by reading the mark and version from the first line.
 * condition_fields_outside walks every row, record and item and tests each item against its
 * quantity's range. That range is relaxed for records that record_in_use finds the engines do not
 * compute with. condition_texts_too_long measures the job name without its padding, and
 * condition_field_box fills in a box's name for messages.
 */
#include "common/condition_fields.h"

#include "common/items.h"
#include "common/numtext.h"

#include <algorithm>
#include <optional>

namespace qvt {

namespace {

// How many lines a file lacks before table line `line`: the mark line of a file without the
// version mark (the title is its first line), and the improvement ratio of a file before
// version 2. -1 when the file has no such line.
int missing_before(const std::vector<std::string>& lines, int line) {
  // A file is marked when its first line starts with '*', and the digits after it are its version.
  // A version that does not read counts as earlier than 2.
  const bool marked = !lines.empty() && !lines[0].empty() && lines[0][0] == '*';
  std::optional<long long> version;
  if (marked) version = parse_integer(std::string_view(lines[0]).substr(1), 0, 1000000);
  const bool has_ratio = marked && version && *version >= 2;
  // Only the ratio line itself is wholly absent, and -1 reports that.
  if (line == IMPROVEMENT_RATIO_LINE && !has_ratio) return -1;
  int missing = 0;
  if (!marked && line > 1) ++missing;
  if (!has_ratio && line > IMPROVEMENT_RATIO_LINE) ++missing;
  return missing;
}

const std::string* line_at(const std::vector<std::string>& lines, int line) {
  // Lines are numbered from 1, so the 0 that condition_field_line returns for a line the file
  // lacks gives nullptr.
  if (line < 1 || line > static_cast<int>(lines.size())) return nullptr;
  return &lines[static_cast<std::size_t>(line - 1)];
}

// The value of a count or flag line of the table's numbering; nullopt when it does not read.
std::optional<long long> whole_item(const std::vector<std::string>& lines, int table_line) {
  const int missing = missing_before(lines, table_line);
  if (missing < 0) return std::nullopt;
  const std::string* l = line_at(lines, table_line - missing);
  if (!l) return std::nullopt;
  return parse_integer(*l, -1000000, 1000000);
}

bool record_in_use(const std::vector<std::string>& lines, const ConditionField& f, int record) {
  if (f.use == FieldUse::always) return true;
  // The side's count line is SOIL_LAYER_COUNT_LINE plus the side. Records at or beyond the count
  // are not in use, and a count that does not read leaves every record not in use.
  const auto count = whole_item(lines, SOIL_LAYER_COUNT_LINE + f.side);
  if (!count || record >= *count) return false;
  if (f.use == FieldUse::layer_in_use) return true;
  // A liquefied_layer_in_use record is in use only on the active side, and only when its liquefied
  // flag reads exactly 1.
  if (f.side != SIDE_ACTIVE) return false;
  const auto liquefied = whole_item(
      lines, soil_layer_line(f.side, record * SOIL_LAYER_LINES + SOIL_LAYER_LIQUEFIED_OFFSET));
  return liquefied && *liquefied == 1;
}

}  // namespace

int condition_field_line(const std::vector<std::string>& lines, int row, int record) {
  const ConditionField& f = CONDITION_FIELDS[row];
  // Record 2 of a soil row stands at the first record's line plus 2 * 10.
  const int line = f.line + record * f.record_lines;
  const int missing = missing_before(lines, line);
  return missing < 0 ? 0 : line - missing;
}

std::vector<FieldOutsideRange> condition_fields_outside(const std::vector<std::string>& lines) {
  std::vector<FieldOutsideRange> out;
  for (int row = 0; row < CONDITION_FIELD_ROWS; ++row) {
    const ConditionField& f = CONDITION_FIELDS[row];
    for (int record = 0; record < f.records; ++record) {
      const int line = condition_field_line(lines, row, record);
      const std::string* l = line_at(lines, line);
      if (!l) continue;
      const std::vector<std::string_view> items = line_items(*l);
      // A line with another number of items is left to the readers' layout check and is not
      // reported here.
      if (static_cast<int>(items.size()) != f.items) continue;
      const bool in_use = record_in_use(lines, f, record);
      for (int item = 0; item < f.items; ++item) {
        const std::string_view text = items[static_cast<std::size_t>(item)];
        const std::optional<double> v = parse_real(text);
        // An item that does not parse is reported too, with its text as the file holds it.
        if (v && condition_in_range(f.quantity, *v, in_use)) continue;
        out.push_back({row, record, item, line, std::string(text)});
      }
    }
  }
  // The soil layers' rows each hold every record: the file's order is the lines'.
  std::stable_sort(out.begin(), out.end(),
                   [](const FieldOutsideRange& a, const FieldOutsideRange& b) {
                     // Rows are walked in table order, but each soil row spans all its records.
                     // Sorting by line and then by item restores the file's order.
                     return a.line != b.line ? a.line < b.line : a.item < b.item;
                   });
  return out;
}

std::vector<TextTooLong> condition_texts_too_long(const std::vector<std::string>& lines) {
  std::vector<TextTooLong> out;
  for (int row = 0; row < CONDITION_TEXT_ROWS; ++row) {
    const ConditionText& t = CONDITION_TEXTS[row];
    const int line = t.line - missing_before(lines, t.line);
    const std::string* l = line_at(lines, line);
    if (!l) continue;
    // Trailing blanks and tabs are padding, so a name of 64 blanks measures 0 bytes.
    const std::size_t end = l->find_last_not_of(" \t");
    const std::size_t bytes = end == std::string::npos ? 0 : end + 1;
    if (bytes > t.max_bytes) out.push_back({row, line, bytes});
  }
  return out;
}

std::string condition_field_box(int row, int record, int item) {
  const ConditionField& f = CONDITION_FIELDS[row];
  static constexpr const char* kCases[2] = {"常時", "地震時"};
  static constexpr const char* kForces[2] = {"地震時土圧", "慣性力"};
  // A row of several records is numbered by record and a single-record row by item, so a safety
  // factor's second item reads 地震時.
  const int k = f.records > 1 ? record : item;
  std::string n;
  switch (f.label) {
    case ItemLabel::number: n = std::to_string(k + 1); break;
    case ItemLabel::load_case: n = k >= 0 && k < 2 ? kCases[k] : std::to_string(k + 1); break;
    case ItemLabel::seismic_force: n = k >= 0 && k < 2 ? kForces[k] : std::to_string(k + 1); break;
  }
  std::string box = f.box;
  // Only the first "{n}" in the name is replaced.
  if (const auto at = box.find("{n}"); at != std::string::npos) box.replace(at, 3, n);
  return box;
}

}  // namespace qvt
