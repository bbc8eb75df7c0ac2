// The block tables of the weight and buoyancy sections, written with the widest values of their
// ranges and held to their shipped templates: no value runs past its field, not even by a
// padding blank (that blank would sit on the column's rule, and a longer number would run onto
// the next column). Every table is written for a block on each side of the origin, so that the
// centroids and moments take either sign.
//
// The widest values: a unit weight of 100.000 kN/m3 (the top of its range), a block weighing
// some 9999.8 kN/m (four digits), centroids of two digits either side of the origin, and so
// moments of six digits (9999.8 x 99.5 = 994 980).
#include "common/condition_ranges.h"
#include "common/section_limits.h"
#include "engines/common/tests/report_templates.h"
#include "engines/zenobar/tests/table_writer_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qvt::zenobar::testing {
namespace {

class WidestBlockTables : public TableWriterTest {
 protected:
  // The writer's print data as written (CP932 records).
  std::vector<std::string> print_data_of(const std::function<int(engine::PrintFile&)>& writer) {
    {
      engine::PrintFile report;
      open_output(report, "REPORT.PDT");
      writer(report);
      close_output(report);
    }
    return lines_of("REPORT.PDT");
  }

  // The print data names every template it should, so the widths were held.
  static void expect_names(const std::vector<std::string>& print_data,
                           const std::vector<std::string>& names, const std::string& label) {
    for (const std::string& name : names) {
      bool found = false;
      for (const std::string& line : print_data)
        found = found || line.find(name) != std::string::npos;
      EXPECT_TRUE(found) << label << ": no " << name;
    }
  }

  qvt::testing::TemplateCoverage pages;
};

std::string label(const char* table, double sign, int kind) {
  return std::string(table) + (sign > 0 ? " +" : " -") +
         (kind == KIND_WEIGHT ? " weight" : " buoyancy");
}

TEST_F(WidestBlockTables, PolygonPiecesHoldFourDigitWeightsAndSixDigitMoments) {
  // Unit weights 100 above and below the level, 0.001 submerged: buoyancy 100 - 0.001 = 99.999.
  // A triangle 99.999 x 2 weighs 0.5 x 99.999 x 2 x 100 = 9999.900 at (99.499, 49.999):
  // W.x = 994 955.05, W.y = 499 985.00; a rectangle 99.999 x 1 the same at the same place.
  set_polygon(1, 0, 0, "P", 0, 0, {{0, 0}, {0, 3}, {4, 3}, {4, 0}}, 100, 0.001, 100);
  for (double sign : {1.0, -1.0})
    for (int kind : {KIND_WEIGHT, KIND_BUOYANCY})
      for (int code : {3, 4}) {  // triangle, rectangle
        std::vector<BlockPiece> pieces = {
            BlockPiece{sign * 99.499, sign * 49.999, 99.999, code == 3 ? 2.0 : 1.0, code, 1}};
        const auto data = print_data_of(
            [&](engine::PrintFile& f) { return write_polygon_piece_tables(1, pieces, kind, f); });
        expect_names(data, {"QVT_BK00.PFM", "QVT_BK01.PFM", "QVT_BK02.PFM"},
                     label("polygon", sign, kind));
        pages.expect_values_fit(label("polygon", sign, kind), data);
      }
}

TEST_F(WidestBlockTables, RectanglesAndFourCornerBlocksHoldTheirWidestValues) {
  // A rectangle 1 x 99.998 at 100 kN/m3 wholly below the level: W = 9999.800, centroid
  // (x0 + 0.5, y0 + 49.999): (99.499, 49.999) or (-99.499, -49.999).
  cd().water_levels[2] = 1000.0;
  for (double sign : {1.0, -1.0})
    for (int kind : {KIND_WEIGHT, KIND_BUOYANCY}) {
      set_rect(2, 1, 0, "R", sign * 99.499 - 0.5, sign * 49.999 - 49.999, 1, 99.998, 100, 0.001,
               100);
      const auto data =
          print_data_of([&](engine::PrintFile& f) { return write_rect_block_tables(2, f, kind); });
      expect_names(data, {"QVT_BK01.PFM", "QVT_BK02.PFM"}, label("rectangle", sign, kind));
      pages.expect_values_fit(label("rectangle", sign, kind), data);
    }
  // A four-corner unit of 9999.8 kN, 1 m wide, 99.998 m high and 1 m long: its unit weight is
  // 9999.8 / 99.998 = 100.000, its weight 9999.800 at the mark (+-99.499, +-49.999).
  for (double sign : {1.0, -1.0})
    for (int kind : {KIND_WEIGHT, KIND_BUOYANCY}) {
      auto& b = cd().wall_blocks[3];
      b.block_type = engine::BLOCK_QUAD;
      b.head.name.assign(sjis("Q"));
      b.head.ref_x = sign * 99.0;
      b.head.ref_y = sign * 49.999 - 49.999;
      b.head.length = 1;
      b.head.mark_x = sign * 99.499;
      b.head.mark_y = sign * 49.999;
      const double v[4] = {9999.8, 1, 99.998, 1};
      for (int i = 0; i < 4; ++i) b.quad.values[i] = v[i];
      const auto data =
          print_data_of([&](engine::PrintFile& f) { return write_quad_block_tables(3, f, kind); });
      expect_names(data, {"QVT_BK01.PFM", "QVT_BK02.PFM"}, label("four-corner", sign, kind));
      pages.expect_values_fit(label("four-corner", sign, kind), data);
    }
}

TEST_F(WidestBlockTables, WallAndLatticeBodiesHoldTheirWidestValues) {
  // Long walls and spaces of 99.999 m (each share 0.500); a body 99.998 wide (short wall 1 m,
  // 49.499 m of soil either side) and 4 m high at 100 kN/m3, wholly below the level, the short
  // walls ending halfway down: the full-width strip of the long walls weighs
  // 4 x 99.998 x 100 x 0.5 = 19 999.6 (the weight column's "%9.3f " holds five digits of a
  // weight, which is never negative), its centroid x0 + 49.999.
  auto& d = cd().body_dims;
  d.ll = 99.999;
  d.ls = 99.999;
  d.bs = 1;
  d.bl1 = 49.499;
  d.bl2 = 49.499;
  cd().water_levels[2] = 1000.0;
  for (int pattern : {PATTERN_WALL, PATTERN_LATTICE})
    for (double sign : {1.0, -1.0})
      for (int kind : {KIND_WEIGHT, KIND_BUOYANCY}) {
        cd().improvement_pattern = pattern;
        const double x0 = sign > 0 ? 0.0 : -99.998, y0 = sign > 0 ? 95.0 : -99.0;
        set_rect(4, 7, 0, "W", x0, y0, 99.998, 4, 100, 0.001, 100);
        run_data.short_wall_bottom_level = y0 + 2;
        const auto data = print_data_of([&](engine::PrintFile& f) {
          return pattern == PATTERN_WALL ? write_wall_body_ratio_tables(4, f, kind)
                                         : write_lattice_body_ratio_tables(4, f, kind);
        });
        const std::string what = label(pattern == PATTERN_WALL ? "wall" : "lattice", sign, kind);
        expect_names(data, {"QVT_BK07.PFM", "QVT_BK04.PFM", "QVT_BK05.PFM", "QVT_BK06.PFM"}, what);
        pages.expect_values_fit(what, data);
      }
}

// The widest body the section takes, from the range tables: B at the section's extent (100000 m,
// a short wall 1 m wide and (100000 - 1)/2 = 49999.5 m of soil either side), long walls and
// spaces as long, 4 m high at the top of the unit weights (100 kN/m3), at the section's edge
// (x from 0 or -100000, its top 1 m below +100000, the water level, or its bottom at -100000):
// the long walls' strip
// weighs 4 x 100000 x 100 x 0.5 = 20 000 000 kN/m at x0 + 50000, so its moments reach
// 2e7 x 1e5 = 2e12 ("2000000000000.000", 17 columns). What has no room is set narrower.
TEST_F(WidestBlockTables, TheWidestBodyHoldsItsValuesInTheirPlaces) {
  const double extent = SECTION_EXTENT_LIMIT;
  const double gamma = CONDITION_RANGES[COND_BLOCK_UNIT_WEIGHT].hi;
  auto& d = cd().body_dims;
  d.ll = d.ls = extent;
  d.bs = 1;
  d.bl1 = d.bl2 = (extent - 1) / 2;
  cd().water_levels[2] = extent;  // the body wholly below it
  for (int pattern : {PATTERN_WALL, PATTERN_LATTICE})
    for (double sign : {1.0, -1.0})
      for (int kind : {KIND_WEIGHT, KIND_BUOYANCY}) {
        cd().improvement_pattern = pattern;
        const double x0 = sign > 0 ? 0.0 : -extent, y0 = sign > 0 ? extent - 5 : -extent;
        set_rect(4, 7, 0, "W", x0, y0, extent, 4, gamma, 0.001, gamma);
        run_data.short_wall_bottom_level = y0 + 2;
        const auto data = print_data_of([&](engine::PrintFile& f) {
          return pattern == PATTERN_WALL ? write_wall_body_ratio_tables(4, f, kind)
                                         : write_lattice_body_ratio_tables(4, f, kind);
        });
        const std::string what =
            label(pattern == PATTERN_WALL ? "widest wall" : "widest lattice", sign, kind);
        expect_names(data, {"QVT_BK07.PFM", "QVT_BK04.PFM", "QVT_BK05.PFM", "QVT_BK06.PFM"}, what);
        pages.expect_values_fit(what, data);
      }
}

}  // namespace
}  // namespace qvt::zenobar::testing
