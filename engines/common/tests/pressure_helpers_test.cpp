#include "engines/common/pressure_helpers.h"

#include "engines/common/engine_entry.h"
#include "engines/common/rounding_geometry.h"
#include "engines/common/tests/capture_channel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace qvt::engine {
namespace {

struct DecimalCase {
  double v, n, expected;
};
// Halves away from zero: 2.5 -> 3, -2.5 -> -3; 0.1235 (stored a hair below) still -> 0.124;
// -1.0005 -> -1.001; 0.04999 -> 0.0 at one decimal; 2.675 (stored as 2.67499999...) -> 2.68
// thanks to the guard; values on the grid come back unchanged.
const DecimalCase kDecimals[] = {
    {2.5, 0, 3},          {-2.5, 0, -3},       {0.1235, 3, 0.124},  {-1.0005, 3, -1.001},
    {0.04999, 1, 0.0},    {2.675, 2, 2.68},    {1.005, 2, 1.01},    {0.0, 4, 0.0},
    {0.3333, 4, 0.3333},  {-0.3333, 4, -0.3333}, {123.456, 3, 123.456}, {0.123449, 4, 0.1234},
    {0.12345, 4, 0.1235}, {49.5, 0, 50},       {0.15, 1, 0.2},      {-0.25, 1, -0.3},
};

TEST(RoundToDecimals, HalvesAwayFromZeroWithTheGuard) {
  for (const DecimalCase& c : kDecimals)
    EXPECT_DOUBLE_EQ(round_to_decimals(c.v, c.n), c.expected)
        << "round_to_decimals(" << c.v << ", " << c.n << ")";
}

// A product of decimal operands on a decimal half rounds up, also where the binary product
// lies a few units in its last bit below the half near the top of a decade (each of these
// gave the lower thousandth with a guard of a unit in the sixteenth digit); a product just
// below the half stays below.
TEST(RoundToDecimals, AProductOnADecimalHalfRoundsUp) {
  const struct {
    double f, a, b, expected;
  } cases[] = {
      {0.5, 32.985, 10.6, 174.821},       // 174.8205
      {0.5, 4103.9, 2.03, 4165.459},      // 4165.4585
      {1.0, 4291.94, 14.575, 62555.026},  // 62555.0255
      {1.0, 1553.985, 40.3, 62625.596},   // 62625.5955
      // Two units in the last place below the half, from tens to hundreds of millions.
      {1.0, 0.69, 94.35, 65.102},                 // 65.1015
      {1.0, 0.47, 551.15, 259.041},               // 259.0405
      {1.0, 5515.355, 0.7, 3860.749},             // 3860.7485
      {1.0, 698.81, 93.35, 65233.914},            // 65233.9135
      {1.0, 6862.5, 77.323, 530629.088},          // 530629.0875
      {0.5, 5903.325, 587.56, 1734278.819},       // 1734278.8185
      {0.5, 29565.1, 706.53, 10444315.052},       // 10444315.0515
      {1.0, 342765.725, 328.34, 112543698.147},   // 112543698.1465
      {-0.5, 4103.9, 2.03, -4165.459},
      {1.0, 4165.4584999, 1.0, 4165.458},
      {1.0, 62555.0254999, 1.0, 62555.025},
  };
  for (const auto& c : cases)
    EXPECT_EQ(round_to_decimals(c.f * c.a * c.b, 3), c.expected)
        << c.f << " x " << c.a << " x " << c.b;
}

// The guard follows the size of the number: at every magnitude a section's values take (up
// to 1e11 to the thousandth, a moment about a far origin; lengths to the millionth) a value on
// the grid stays itself, a decimal half rounds up, a decimal a tenth of a unit either side of
// the half goes its own way. Each value is read from its decimal text, as a typed or printed
// number is. (A guard of a unit in the fifteenth digit pushed 100000000000.000 up to
// 100000000000.001 and 12345678901.2344 up to 12345678901.235.)
TEST(RoundToDecimals, AtEveryMagnitude) {
  const struct {
    const char* text;
    double n;
    const char* expected;
  } cases[] = {
      {"0.0005", 3, "0.001"},
      {"0.0014", 3, "0.001"},
      {"1.0005", 3, "1.001"},
      {"1.0004", 3, "1.000"},
      {"99.9995", 3, "100.000"},
      {"1234.5675", 3, "1234.568"},
      {"99999.9995", 3, "100000.000"},
      {"100004.4965", 3, "100004.497"},
      {"100004.4955", 3, "100004.496"},
      {"99999.999", 3, "99999.999"},
      {"199999.9985", 3, "199999.999"},
      {"1234567.8905", 3, "1234567.891"},
      {"98765432.1235", 3, "98765432.124"},
      {"98765432.1234", 3, "98765432.123"},
      {"1000000000.0005", 3, "1000000000.001"},
      {"12345678901.2345", 3, "12345678901.235"},
      {"12345678901.2344", 3, "12345678901.234"},
      {"12345678901.2346", 3, "12345678901.235"},
      {"100000000000.000", 3, "100000000000.000"},
      {"100000000000.0005", 3, "100000000000.001"},
      {"100000000000.0004", 3, "100000000000.000"},
      {"99999999999.9995", 3, "100000000000.000"},
      {"-100000000000.0005", 3, "-100000000000.001"},
      {"199999.9999995", 6, "200000.000000"},
      {"100004.4965005", 6, "100004.496501"},
      {"100004.4965004", 6, "100004.496500"},
      {"4503599627370497", 0, "4503599627370497"},
      {"9007199254740993", 3, "9007199254740992"},
  };
  for (const auto& c : cases) {
    const double v = std::strtod(c.text, nullptr);
    EXPECT_EQ(round_to_decimals(v, c.n), std::strtod(c.expected, nullptr))
        << "round_to_decimals(" << c.text << ", " << c.n << ")";
  }
}

TEST(RoundToDecimals, IsNotTheHalfToEvenRounding) {
  // 2.0025: halves away from zero give 2.003; round_to_unit takes the half to even, 2.002.
  EXPECT_DOUBLE_EQ(round_to_decimals(2.0025, 3), 2.003);
  EXPECT_DOUBLE_EQ(round_to_unit(2.0025, 0.001, 0), 2.002);
  EXPECT_DOUBLE_EQ(round_to_decimals(-2.0025, 3), -2.003);
}

struct ItemsCase {
  double top, bottom;
  bool active;
  bool rectangle, top_triangle, bottom_triangle;
};
// Ends that round alike to 0.001 make one rectangle (12.0 and 12.0; 5.0004 and 4.9996 both
// round to 5.000, the ends of a layer a millimetre thick); ends that differ two triangles, one
// where an end rounds to 0 (0.0004 rounds to 0.000). The active pressure carries no tension: a
// negative end counts as 0, a record below 0 at the top and not above 0 at the bottom gives none.
constexpr ItemsCase kItemsCases[] = {
    {12.0, 12.0, false, true, false, false},
    {5.0004, 4.9996, false, true, false, false},
    {5.0004, 5.0006, false, false, true, true},
    {0.0, 18.0, false, false, false, true},
    {0.0004, 18.0, false, false, false, true},
    {10.0, 0.0, false, false, true, false},
    {0.0004, -0.0004, false, false, false, false},
    {-6.0, 12.0, false, false, true, true},
    {-6.0, 12.0, true, false, false, true},
    {6.0, -12.0, true, false, true, false},
    {-6.0, 0.0, true, false, false, false},
    {-6.0, -2.0, true, false, false, false},
};

TEST(TrapezoidItems, OneRuleForTheItemsAndTheRowsThatShowThem) {
  for (const ItemsCase& c : kItemsCases) {
    const TrapezoidItems got =
        c.active ? active_trapezoid_items(c.top, c.bottom) : trapezoid_items(c.top, c.bottom);
    EXPECT_EQ(got.rectangle, c.rectangle) << c.top << " " << c.bottom << " " << c.active;
    EXPECT_EQ(got.top_triangle, c.top_triangle) << c.top << " " << c.bottom << " " << c.active;
    EXPECT_EQ(got.bottom_triangle, c.bottom_triangle) << c.top << " " << c.bottom << " " << c.active;
    EXPECT_EQ(got.count(), c.rectangle ? 1 : int{c.top_triangle} + int{c.bottom_triangle});
  }
}

// The active diagram's load part, worked by hand: the diagram is straight between its ends,
// so it is 0 at b + (t - b) pb / (pb - pt).
struct LoadPartCase {
  double pt, pb, t, b;
  bool load;
  double want_pt, want_pb, want_t, want_b;
};
constexpr LoadPartCase kLoadPartCases[] = {
    // Both ends at or above 0: the whole record.
    {10, 20, -1, -3, true, 10, 20, -1, -3},
    {0, 0, -1, -3, true, 0, 0, -1, -3},
    // Top in tension: -10 at -1, 30 at -3: 0 at -3 + 2 x 30 / 40 = -1.5.
    {-10, 30, -1, -3, true, 0, 30, -1.5, -3},
    // Bottom in tension: 30 at 2, -10 at -2: 0 at -2 + 4 x (-10) / (-40) = -1.
    {30, -10, 2, -2, true, 30, 0, 2, -1},
    // 0 at the top and below 0 under it: a point of load, cut at the top.
    {0, -5, 1, 0, true, 0, 0, 1, 1},
    // Top below 0, bottom not above it: no load.
    {-10, 0, -1, -3, false, 0, 0, 0, 0},
    {-10, -20, -1, -3, false, 0, 0, 0, 0},
    // The level of the cut to the millimetre: 0 at -3 + 3 x 1 / 3.0001... = -2.000033 -> -2.
    {-2.0001, 1, 0, -3, true, 0, 1, -2.0, -3},
};

TEST(ActiveLoadPart, TheDiagramIsCutWhereItCrossesZero) {
  for (const LoadPartCase& c : kLoadPartCases) {
    SCOPED_TRACE(::testing::Message() << c.pt << " " << c.pb << " " << c.t << " " << c.b);
    const ActiveLoadPart got = active_load_part(c.pt, c.pb, c.t, c.b);
    EXPECT_EQ(got.load, c.load);
    if (!c.load) continue;
    EXPECT_DOUBLE_EQ(got.p_top, c.want_pt);
    EXPECT_DOUBLE_EQ(got.p_bottom, c.want_pb);
    EXPECT_DOUBLE_EQ(got.top, c.want_t);
    EXPECT_DOUBLE_EQ(got.bottom, c.want_b);
  }
}

TEST(PolygonAreaCentroid, SumsAsTheFiguresUseThem) {
  double cx = -1, cy = -1;
  // 2 x 1 rectangle at the origin: area 2, centre (1, 0.5); either direction.
  const double rx[] = {0, 2, 2, 0}, ry[] = {0, 0, 1, 1};
  EXPECT_DOUBLE_EQ(compute_polygon_area_centroid(rx, ry, 4, cx, cy), 2.0);
  EXPECT_DOUBLE_EQ(cx, 1.0);
  EXPECT_DOUBLE_EQ(cy, 0.5);
  const double rxr[] = {0, 0, 2, 2}, ryr[] = {0, 1, 1, 0};
  EXPECT_DOUBLE_EQ(compute_polygon_area_centroid(rxr, ryr, 4, cx, cy), 2.0);
  EXPECT_DOUBLE_EQ(cx, 1.0);
  EXPECT_DOUBLE_EQ(cy, 0.5);
  // Triangle (0,0), (3,0), (0,3): t = (0 - 3) * 0 = 0, (0 - 0) * 0 = 0, (3 - 0) * 3 = 9;
  // S = 9, area 4.5; Sx = (3 + 0) / 2 * 9 = 13.5 -> 1.5; Sy = 3 / 2 * 9 = 13.5 -> 1.5.
  // (The true centroid is (1, 1): the point only places labels.)
  const double tx[] = {0, 3, 0}, ty[] = {0, 0, 3};
  EXPECT_DOUBLE_EQ(compute_polygon_area_centroid(tx, ty, 3, cx, cy), 4.5);
  EXPECT_DOUBLE_EQ(cx, 1.5);
  EXPECT_DOUBLE_EQ(cy, 1.5);
  // Two points, or a degenerate line: nothing.
  EXPECT_EQ(compute_polygon_area_centroid(tx, ty, 2, cx, cy), 0.0);
  EXPECT_EQ(cx, 0.0);
  EXPECT_EQ(cy, 0.0);
  const double lx[] = {0, 1, 2}, ly[] = {0, 0, 0};
  EXPECT_EQ(compute_polygon_area_centroid(lx, ly, 3, cx, cy), 0.0);
  EXPECT_EQ(cx, 0.0);
}

TEST(ShoelaceTerm, RoundedToEightDecimals) {
  // Term 1 of the triangle: (x0 - x2) * y1 = (0 - 0) * 0 = 0; term 2: (x1 - x0) * y2 = 9.
  const double tx[] = {0, 3, 0}, ty[] = {0, 0, 3};
  EXPECT_DOUBLE_EQ(round_shoelace_term(tx, ty, 3, 2), 9.0);
  // Term 0 wraps: (x2 - x1) * y0 = (1/3 - 0) * 1 = 0.333333333... -> 0.33333333.
  const double x[] = {0, 0, 1.0 / 3.0}, y[] = {1, 5, 7};
  EXPECT_DOUBLE_EQ(round_shoelace_term(x, y, 3, 0), 0.33333333);
  EXPECT_EQ(round_shoelace_term(x, y, 3, 3), 0.0);
  EXPECT_EQ(round_shoelace_term(x, y, 2, 0), 0.0);
}

TEST(PageTransform, TranslationScalingAndQuarterTurn) {
  double X = 0, Y = 0;
  // c = 1, s = 0: ((5 - 1) * 10 + 100, (7 - 2) * 10 + 50) = (140, 100).
  EXPECT_EQ(transform_to_page(5, 7, 1, 2, 1, 0, 10, 100, 50, X, Y), 0);
  EXPECT_DOUBLE_EQ(X, 140);
  EXPECT_DOUBLE_EQ(Y, 100);
  // c = 0, s = 1: X = dy * k + ox = 50 + 100, Y = -dx * k + oy = -40 + 50.
  transform_to_page(5, 7, 1, 2, 0, 1, 10, 100, 50, X, Y);
  EXPECT_DOUBLE_EQ(X, 150);
  EXPECT_DOUBLE_EQ(Y, 10);
  // Separate scales: X uses kx = 2, Y uses ky = 3.
  transform_to_page_xy(5, 7, 1, 2, 1, 0, 2, 3, 0, 0, X, Y);
  EXPECT_DOUBLE_EQ(X, 8);
  EXPECT_DOUBLE_EQ(Y, 15);
}

TEST(CaseRange, BySeismicCheck) {
  ConditionData d;
  struct Row {
    int seismic_check, first, end;
  };
  for (Row r : {Row{0, 0, 1}, Row{1, 1, 2}, Row{2, 0, 2}, Row{-3, 0, 2}}) {
    d.seismic_check = r.seismic_check;
    int first = -9, end = -9;
    EXPECT_EQ(get_case_range(d, first, end), 0);
    EXPECT_EQ(first, r.first) << r.seismic_check;
    EXPECT_EQ(end, r.end) << r.seismic_check;
  }
}

TEST(ResetSurcharge, BySurfaceShapeAndSeismicCheck) {
  struct Row {
    int shape, seismic_check;
    double slope, seismic_surcharge;
  };
  for (Row r : {Row{1, 0, 0.0, 5.0}, Row{1, 2, 0.0, 5.0}, Row{0, 0, 20.0, 0.0},
                Row{0, 2, 20.0, 5.0}}) {
    auto d = std::make_unique<ConditionData>();
    d->surface_shape = r.shape;
    d->seismic_check = r.seismic_check;
    d->surface_slope_angle = 20.0;
    d->surface_surcharge[0] = 10.0;
    d->surface_surcharge[1] = 5.0;
    EXPECT_EQ(reset_surcharge_values(*d), 0);
    EXPECT_EQ(d->surface_slope_angle, r.slope);
    EXPECT_EQ(d->surface_surcharge[1], r.seismic_surcharge);
    EXPECT_EQ(d->surface_surcharge[0], 10.0);
  }
}

TEST(ClearArray, ZeroFillsAndRefusesTooLarge) {
  std::vector<unsigned char> buf(65001, 0xAB);
  clear_array(buf.data(), 65000);
  EXPECT_EQ(buf[0], 0);
  EXPECT_EQ(buf[64999], 0);
  EXPECT_EQ(buf[65000], 0xAB);
  testing::CaptureChannel channel;
  ScopedMessageChannel scoped(channel);
  EXPECT_EQ(start_engine([&] {
              clear_array(buf.data(), 65001);
              return Status::success();
            }),
            1);
  ASSERT_EQ(channel.lines.size(), 1u);
  EXPECT_NE(channel.lines[0].find("配列の０クリアーで"), std::string::npos);
  EXPECT_EQ(buf[65000], 0xAB);  // nothing written
}

}  // namespace
}  // namespace qvt::engine
