// The one table of the conditions file's physical quantities, read by both sides: every value
// of every row, put just below its range in a shipped sample's file, is refused by the engines'
// reader at the line the table gives and found by the check the front end makes before a run
// (condition_fields_outside, which the front end's pre-run check names by page and box). A
// value the engines would stop on never passes the front end.
#include "common/condition_fields.h"
#include "common/cp932.h"
#include "common/numtext.h"
#include "common/textfile.h"
#include "engines/common/condition_readers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace qvt::engine {
namespace {

// The wall sample's project file: the conditions file's layout, every value inside its range;
// two soil layers in use on the land side, none on the sea side.
std::vector<std::string> sample_lines() {
  const auto lines = read_lines(std::filesystem::path(QVT_SOURCE_DIR) / "data" / "samples" /
                                "sample_wall_caisson_clay.MSJ");
  EXPECT_TRUE(lines);
  return lines ? *lines : std::vector<std::string>{};
}

std::string stop_text(const std::vector<std::string>& lines) {
  auto d = std::make_unique<ConditionData>();
  const Status s = parse_conditions_lines(lines, *d);
  if (s.ok()) return {};
  return cp932_to_utf8_lossy(s.stop().messages.at(0).text);
}

std::string bad_text(int line) {
  return "条件設定ファイル (QVTAJKN.CAL) の " + std::to_string(line) +
         " 行目の値が正しくありません。";
}

// The line with item `item` replaced by `text`.
std::string with_item(const std::string& line, int item, const std::string& text) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = line.find(',', start);
    const std::size_t length = comma == std::string::npos ? std::string::npos : comma - start;
    items.push_back(line.substr(start, length));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  items.at(static_cast<std::size_t>(item)) = text;
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + items[i];
  return out;
}

TEST(ConditionFields, EveryValueTheReaderRefusesIsFoundBeforeTheRun) {
  const std::vector<std::string> sample = sample_lines();
  ASSERT_EQ(stop_text(sample), "");
  ASSERT_TRUE(condition_fields_outside(sample).empty());
  int checked = 0;
  for (int row = 0; row < CONDITION_FIELD_ROWS; ++row) {
    const ConditionField& f = CONDITION_FIELDS[row];
    // 1 below the lower end: outside in every record, in use or not (a record out of use may
    // hold 0, never less).
    const std::string below = format_real(CONDITION_RANGES[f.quantity].lo - 1);
    for (int record = 0; record < f.records; ++record)
      for (int item = 0; item < f.items; ++item) {
        SCOPED_TRACE(condition_field_box(row, record, item));
        const int line = condition_field_line(sample, row, record);
        ASSERT_GT(line, 0);
        std::vector<std::string> lines = sample;
        lines[static_cast<std::size_t>(line - 1)] =
            with_item(lines[static_cast<std::size_t>(line - 1)], item, below);
        EXPECT_EQ(stop_text(lines), bad_text(line));
        const std::vector<FieldOutsideRange> found = condition_fields_outside(lines);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].row, row);
        EXPECT_EQ(found[0].record, record);
        EXPECT_EQ(found[0].item, item);
        EXPECT_EQ(found[0].line, line);
        EXPECT_EQ(found[0].text, below);
        ++checked;
      }
  }
  // 39 rows of one record (lines 8 to 518: 69 values, the items of each line counted) and 12
  // rows of 15 soil layer records.
  EXPECT_EQ(checked, 69 + 12 * 15);
}

// A file without the version mark (its title on line 1) and one before version 2 (no
// improvement ratio on line 8) hold the same rows a line or two higher; the reader and the
// front end's check name the same line.
TEST(ConditionFields, OlderLayoutsNameTheLineTheFileHas) {
  std::vector<std::string> v1 = sample_lines();
  v1[0] = "*000001";
  v1.erase(v1.begin() + 7);  // the improvement ratio
  std::vector<std::string> unmarked = v1;
  unmarked.erase(unmarked.begin());
  const struct {
    const char* what;
    std::vector<std::string> lines;
    int water_line;
  } cases[] = {{"version 1", v1, 9}, {"no version mark", unmarked, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(stop_text(c.lines), "");
    std::vector<std::string> lines = c.lines;
    lines[static_cast<std::size_t>(c.water_line - 1)] = "0";  // γw 0: no water pressure at all
    EXPECT_EQ(stop_text(lines), bad_text(c.water_line));
    const auto found = condition_fields_outside(lines);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].line, c.water_line);
    EXPECT_EQ(condition_field_box(found[0].row, 0, 0), "水の単位体積重量");
  }
}

}  // namespace
}  // namespace qvt::engine
