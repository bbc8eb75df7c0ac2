// Each shipped sample through ZENOBAR: the W·x of every block (and of each part of a wall or
// lattice body) that the block's weight or buoyancy table prints is the moment the load table
// prints for it, moved to the toe: one computation, one value on both pages.
#include "common/cp932.h"
#include "engines/common/tests/sample_work_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace qvt::zenobar {
namespace {

namespace fs = std::filesystem;
using engine::testing::run_engine;
using engine::testing::work_file;

std::vector<std::string> utf8_lines_of(const fs::path& path) {
  std::vector<std::string> out;
  std::istringstream in(cp932_to_utf8_lossy(read_file_bytes(path).value_or("")));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

std::vector<std::string> cells_of(const std::string& row) {
  std::vector<std::string> cells;
  std::stringstream in(row);
  for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
  if (!row.empty() && row.back() == ',') cells.push_back("");
  return cells;
}

std::string trimmed(const std::string& s) {
  const auto a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The rows of a generated table file (the text line of each row): after the name, the counts
// and the widths, each row is its alignment line (cells of one character), its text and one
// or two border lines (cells of four).
std::vector<std::string> table_rows(const fs::path& path) {
  const auto lines = utf8_lines_of(path);
  std::vector<std::string> rows;
  for (std::size_t i = 3; i + 1 < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l.size() >= 2 && l[1] == ',' && l.find_first_not_of("0123456789@,") == std::string::npos)
      rows.push_back(lines[++i]);
  }
  return rows;
}

// What a block's table prints: its name, W·x, and for a table of one caisson or counterfort
// the value per metre is W·x / L on the load page.
struct Printed {
  double wx = 0;
  bool per_unit = false;
};
// Key: kind ("W" weight, "U" buoyancy) + block name + part ("" or the wall part's label).
using PrintedMap = std::map<std::string, Printed>;

// The block tables of DM000BLK.PDT: the totals of the plain tables (QVT_BK02), the improved
// and unimproved parts (QVT_BK04) and the generated centroid tables of the member blocks.
PrintedMap block_table_moments(const fs::path& dir) {
  PrintedMap out;
  std::string kind = "W", name;
  std::string record;
  std::map<int, std::string> slot_names;
  for (const std::string& line : utf8_lines_of(dir / "DM000BLK.PDT")) {
    if (line.rfind("$", 0) == 0) {
      record = line.size() > 4 ? line.substr(4) : "";
      if (record == "QVT_FRK.PFM") kind = "U";
      // Generated tables of the member blocks: the name stands in the first row of the weight
      // table (BLKVV, BKVV, FKVV) or the shape table (FRKVV), the total in the last row of the
      // centroid table.
      const bool names_block = record.rfind("BLKVV_", 0) == 0 || record.rfind("BKVV_", 0) == 0 ||
                               record.rfind("FKVV_", 0) == 0 || record.rfind("FRKVV_", 0) == 0;
      if (names_block && fs::exists(dir / record)) {
        const auto rows = table_rows(dir / record);
        if (!rows.empty()) {
          const std::string first = rows[0];
          name = first.substr(first.find("《") + 3, first.find("》") - first.find("《") - 3);
        }
      }
      const bool centroid_table = record.rfind("BLKVM_", 0) == 0 ||
                                  record.rfind("BKVM_", 0) == 0 || record.rfind("FKVM_", 0) == 0 ||
                                  record.rfind("FRKVM_", 0) == 0 ||
                                  record.rfind("FRKVVV", 0) == 0;
      if (centroid_table) {
        const auto rows = table_rows(dir / record);
        const auto cells = cells_of(rows.back());
        out[kind + name] = {std::stod(cells.at(4)), true};
      }
      continue;
    }
    if (line.size() < 4) continue;
    const std::string field = line.substr(0, 2), value = line.substr(4);
    if (record == "QVT_BK00.PFM" && field == "00")
      name = value.substr(value.find("《") + 3, value.find("》") - value.find("《") - 3);
    if (record == "QVT_BK02.PFM" && field == "03") out[kind + name] = {std::stod(value), false};
    if (record == "QVT_BK04.PFM" && field == "03")
      out[kind + name + "改 良 体"] = {std::stod(value), false};
    if (record == "QVT_BK04.PFM" && field == "08")
      out[kind + name + "未改良土"] = {std::stod(value), false};
  }
  return out;
}

struct LoadRow {
  double w = 0, m = 0, length = 1;
};

// The load table rows by kind, block name and part.
std::map<std::string, LoadRow> load_table_moments(const fs::path& dir, const char* file,
                                                  const std::string& kind) {
  std::map<std::string, LoadRow> out;
  std::string name;
  for (const std::string& row : table_rows(dir / file)) {
    const auto cells = cells_of(row);
    if (cells.size() < 6 || trimmed(cells[0]) == "No" || trimmed(cells[0]) == "計") continue;
    const std::string part = trimmed(cells[2]);
    if (part.rfind("(", 0) == 0) continue;  // the units
    if (!trimmed(cells[1]).empty()) name = trimmed(cells[1]);
    if (name.rfind("上載荷重", 0) == 0) continue;
    LoadRow r;
    r.m = std::stod(cells[5]);
    if (part == "改 良 体" || part == "未改良土") {
      r.w = std::stod(cells[3]);
      out[kind + name + part] = r;
    } else if (part.find(" / ") != std::string::npos) {  // W / L w, per metre
      std::istringstream in(part);
      double whole = 0;
      std::string slash;
      in >> whole >> slash >> r.length >> r.w;
      out[kind + name] = r;
    } else {
      r.w = std::stod(part);
      out[kind + name] = r;
    }
  }
  return out;
}

class MomentPages : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { ::setenv("SOURCE_DATE_EPOCH", "1797325500", 1); }
  void TearDown() override { ::unsetenv("SOURCE_DATE_EPOCH"); }
};

TEST_P(MomentPages, TheLoadTableTakesEachBlocksWxFromItsTable) {
  qvt::testing::TempDir dir;
  engine::testing::write_project_input(dir.path(),
                                       fs::path(QVT_SOURCE_DIR) / "data" / "samples" / GetParam());
  ASSERT_EQ(run_engine(dir.path(), "ZENOBAR"), 0) << work_file(dir.path(), "stderr.txt");
  // The toe the load tables measure from, from their page heading.
  double toe_x = 0;
  {
    const auto lines = utf8_lines_of(dir.path() / "DM000BLK.PDT");
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
      if (lines[i] == "$0  QVT_BLV.PFM") toe_x = std::stod(lines[i + 1].substr(4));
  }
  const PrintedMap tables = block_table_moments(dir.path());
  auto loads = load_table_moments(dir.path(), "M_BLKV_A.PFM", "W");
  loads.merge(load_table_moments(dir.path(), "M_FRKV_A.PFM", "U"));
  ASSERT_FALSE(loads.empty());
  for (const auto& [key, row] : loads) {
    SCOPED_TRACE(key);
    const auto it = tables.find(key);
    ASSERT_NE(it, tables.end()) << "no block table prints the W·x of this load row";
    const Printed& p = it->second;
    // The load page: M = W·x - W x0 (per metre for a caisson or counterfort: W·x / L).
    const double wx = p.per_unit ? p.wx / row.length : p.wx;
    const double want = std::round((wx - row.w * toe_x) * 1000) / 1000;
    EXPECT_NEAR(row.m, want, 0.0005);
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, MomentPages,
                         ::testing::Values("sample_block_rectangle_sand",
                                           "sample_circle_counterfort_sand",
                                           "sample_lattice_block_clay",
                                           "sample_wall_caisson_clay"));

}  // namespace
}  // namespace qvt::zenobar
