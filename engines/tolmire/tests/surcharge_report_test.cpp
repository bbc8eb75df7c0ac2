// The surcharge load report of an arbitrary ground surface: angles in degrees, minutes and
// seconds, the loads inside the wedge, the slices of the embankment worked by hand, and the
// layers each surcharge method evaluates.
#include "engines/tolmire/surcharge.h"
#include "engines/common/tests/figure_texts.h"
#include "engines/tolmire/tests/report_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace qvt::tolmire::testing {
namespace {

TEST(SurchargeReportTest, AnglesAreTruncatedToWholeSeconds) {
  const Dms a = rad_to_dms(rad(29.99999));
  EXPECT_EQ(a.degrees, 29);
  EXPECT_EQ(a.minutes, 59);
  EXPECT_EQ(a.seconds, 59);
  const Dms b = rad_to_dms(rad(30 + 0.9 / 3600));
  EXPECT_EQ(b.degrees, 30);
  EXPECT_EQ(b.minutes, 0);
  EXPECT_EQ(b.seconds, 0);
  const Dms c = rad_to_dms(rad(45.5));
  EXPECT_EQ(c.degrees, 45);
  EXPECT_EQ(c.minutes, 30);
}

// An embankment from the wall at +6.0, flat to x 5, down to the ground top +3.0 at x 11, in
// two layers (6.0 to 4.5 and 4.5 to 3.0); below the ground top three layers to -12.0. The
// failure plane of each evaluated layer crosses the ground top at x 4 and meets the surface at
// x 6 (level 5.5). Surcharge ranges 0-3 (10 kN/m2), 3-8 (5) and 8-20 (7).
struct Embankment {
  std::unique_ptr<engine::ConditionData> cd = std::make_unique<engine::ConditionData>();
  std::unique_ptr<TolmireData> data = std::make_unique<TolmireData>();
  Embankment() {
    cd->surface_shape = 1;
    cd->seismic_check = 2;
    cd->project_title.assign("TEST QUAY");
    cd->custom_options.surcharge_method = 1;
    cd->custom_options.clay_collapse_angle[0] = 10.0;
    cd->apparent_coef_method = 1;
    const double ranges[3][3] = {{0, 3, 10}, {3, 8, 5}, {8, 20, 7}};
    for (int i = 0; i < 3; ++i) {
      cd->surcharge_ranges[i].x_min = ranges[i][0];
      cd->surcharge_ranges[i].x_max = ranges[i][1];
      cd->surcharge_ranges[i].load[0] = ranges[i][2];
      cd->surcharge_ranges[i].load[1] = ranges[i][2];
    }
    engine::PressureWorkFile& w = data->work;
    w.header = {3, 2, 2, 5, 6, 2, 6, 2, 5};
    const double tops[6] = {6.0, 4.5, 3.0, 0.0, -4.0, -12.0};
    const double weights[5] = {17, 18, 18, 20, 19};
    for (int i = 0; i < 6; ++i) {
      engine::LandWorkLayer& L = w.land[i];
      L.top_level = tops[i];
      L.thickness = i < 5 ? tops[i] - tops[i + 1] : 0;
      L.unit_weight = i < 5 ? weights[i] : 0;
      for (int a = 0; a < 6; ++a) L.wedge_angles[a] = rad(45 + a + 0.5);
      L.wedge_surface_x_bottom = 6.0;
      L.wedge_surface_y_bottom = 5.5;
      L.wedge_width_bottom = 4.0;
      L.wedge_surcharge_load_bottom = 45.0;
      L.wedge_weight_bottom = 266.15;
      L.surcharge_bottom = 77.53751;
    }
    const double v[5][2] = {{0, 3}, {0, 6}, {5, 6}, {11, 3}, {30, 3}};
    for (int i = 0; i < 5; ++i) {
      w.vertices[i].x = v[i][0];
      w.vertices[i].y = v[i][1];
    }
  }
};

TEST(SurchargeReportTest, TheWedgeOutlineGainsTheLayerBoundariesItCrosses) {
  Embankment e;
  const auto o = wedge_outline(e.data->work, e.data->work.land, 2);
  const double expect[7][2] = {{0, 3}, {0, 4.5}, {0, 6}, {5, 6}, {6, 5.5}, {5.2, 4.5}, {4, 3}};
  ASSERT_EQ(o.size(), 7u);
  for (int i = 0; i < 7; ++i) {
    EXPECT_NEAR(o[i].x, expect[i][0], 1e-12) << i;
    EXPECT_NEAR(o[i].y, expect[i][1], 1e-12) << i;
  }
}

TEST(SurchargeReportTest, ReportOfThreeEvaluatedLayersWorkedByHand) {
  qvt::testing::TempDir dir;
  Embankment e;
  // A land clay, whose wedge takes the typed normal angle (each layer evaluated).
  e.cd->soil_layer_counts[engine::SIDE_ACTIVE] = 1;
  e.cd->soil_layers[engine::SIDE_ACTIVE][0].soil_type = 1;
  write_surcharge_report(*e.cd, *e.data, 0, dir.path());
  const std::string r = read_utf8(dir / "DM001KJU.PDT");
  EXPECT_EQ(r.rfind("上載荷重(各土層)      〈常  時〉\n", 0), 0u) << r;
  EXPECT_NE(r.find("\n$1  GAI_TITL.PFM\n99  常時の検討\n98  \n$0  JKJU_MDS.PFM\n99  各土層\n"
                   "98  各土層の崩壊角\n$0  JKJU_TZ1.PFM    JKJU_TZ1.PZK\n99   10.0\n"
                   "$1  JKJU_KSN.PFM\n"
                   "99  x は地表面の始点（断面の x ＝ 0.000 m）を 0 とした水平距離、y は標高\n$0  JKJU_DSU.PFM\n00  (a)\n01    0.000\n"
                   "$R  7\n$0  JKJU_ZT1.PFM\n$0  JKJU_ZT2.PFM\n00       0.000\n01    47°30′ 0″\n"),
            std::string::npos)
      << r;
  // The wedge ends inside the second loaded range: 3 m of it, no third range. The keeps count
  // the templates' lines: failure angles 5 + 2 a row (layer a one row, b two, c three: 7, 9,
  // 11); loads 5 + 2 x 2 + 1 = 10; the wedge of four points 4 + 2 + 3 x 2 + 2 = 14, of five
  // 16; weights of two slices 5 + 2 x 2 + 1 = 10; the resultant 2 + 3 + 2 = 7.
  EXPECT_NE(r.find("$R  10\n$0  JKJU_JS2.PFM\n$0  JKJU_JS3.PFM\n00         10.00\n01        3.0000\n"
                   "02       30.0000\n$0  JKJU_JS3.PFM\n00          5.00\n01        3.0000\n"
                   "02       15.0000\n$0  JKJU_JS4.PFM\n00       45.0000\n"),
            std::string::npos);
  // Slice 1 (4.5 to 3.0): (0,3), (0,4.5), (5.2,4.5), (4,3): terms 12, -23.4, -18, 15.6, area
  // 6.9. Slice 2 (6.0 to 4.5): (0,4.5), (0,6), (5,6), (6,5.5), (5.2,4.5): terms 23.4, -30, -36,
  // -1.1, 27, area 8.35.
  EXPECT_NE(r.find("$0  JKJU_TTL.PFM\n$R  14\n$0  JKJU_TT2.PFM\n$0  JKJU_TT3.PFM\n00    1\n"
                   "01      0.0000\n02      3.0000\n03       12.00000000\n$0  JKJU_TT4.PFM\n"
                   "01      0.0000\n02      4.5000\n03      -23.40000000\n$0  JKJU_TT4.PFM\n"
                   "01      5.2000\n02      4.5000\n03      -18.00000000\n$0  JKJU_TT4.PFM\n"
                   "01      4.0000\n02      3.0000\n03       15.60000000\n$0  JKJU_TT5.PFM\n"
                   "00       13.80000000\n01       6.900000000\n$R  16\n"),
            std::string::npos)
      << r;
  EXPECT_NE(r.find("03       -1.10000000\n"), std::string::npos);
  EXPECT_NE(r.find("00       16.70000000\n01       8.350000000\n$R  10\n$0  JKJU_TT6.PFM\n"
                   "$0  JKJU_TT7.PFM\n00     1\n01       6.900000000\n02        18.000\n"
                   "03    124.2000\n$0  JKJU_TT7.PFM\n00     2\n01       8.350000000\n"
                   "02        17.000\n03    141.9500\n$0  JKJU_TT8.PFM\n00    266.1500\n"
                   "$R  7\n$0  JKJU_TU1.PFM\n$0  JKJU_TU2.PFM\n00    266.1500\n01       45.0000\n"
                   "02    4.0000\n03     77.5375\n$0  JKJU_TU3.PFM\n00       77.54\n"
                   "$1                  JKJUZ000.PZK\n$0  JKJU_DSU.PFM\n00  (b)\n01   -4.000\n"
                   "$R  9\n"),
            std::string::npos)
      << r;
  EXPECT_NE(r.find("00  (c)\n01  -12.000\n$R  11\n"), std::string::npos);
  EXPECT_NE(r.find("$1                  JKJUZ001.PZK\n"), std::string::npos);
  EXPECT_NE(r.find("$1                  JKJUZ002.PZK\n"), std::string::npos);
  EXPECT_EQ(r.find("JKJUZ003"), std::string::npos);
}

// The width b of a loaded range inside the wedge stands beside q・b with the digits the product
// was made of: b 3.08648 under 10.00 gives 30.8648, which b printed 3.0865 would not (10.00 x
// 3.0865 = 30.8650). Widths whose four decimals give the product keep four. The wedge meets the
// surface in the second range (3 to 8, here 10 kN/m2) at x = 3 + b.
TEST(SurchargeReportTest, ARangesWidthPrintsTheDigitsItsLoadWasMadeOf) {
  struct Case {
    double b;
    const char* width;
    const char* load;
  } cases[] = {
      {3.08648, "     3.08648", "     30.8648"},
      // 10 x 3.086482 = 30.86482 -> 30.8648; 3.0865 gives 30.8650, 3.08648 gives it.
      {3.086482, "     3.08648", "     30.8648"},
      // 10 x 3.08652 = 30.8652: 3.0865 gives 30.8650, so five decimals.
      {3.08652, "     3.08652", "     30.8652"},
      {3.25, "      3.2500", "     32.5000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.b);
    qvt::testing::TempDir dir;
    Embankment e;
    e.cd->surcharge_ranges[1].load[0] = 10;
    for (auto& L : e.data->work.land) L.wedge_surface_x_bottom = 3 + c.b;
    write_surcharge_report(*e.cd, *e.data, 0, dir.path());
    const std::string r = read_utf8(dir / "DM001KJU.PDT");
    // The first range whole (3 m under 10: 30.0000), then the second up to the wedge.
    EXPECT_NE(r.find("02       30.0000\n$0  JKJU_JS3.PFM\n00         10.00\n01  " +
                     std::string(c.width) + "\n02  " + c.load + "\n$0  JKJU_JS4.PFM\n"),
              std::string::npos)
        << r;
  }
}

// The working "w ＝ (W ＋ Q)／B" prints W, Q and B at the digits the earth pressure engine
// worked w from (0.0001, a half up) and w as the engine carries it on; the surcharge below it
// is that w to 0.01. The page's line is then exact:
//   a narrow wedge, a 60-degree line through 1 m under 18 kN/m3 fill and 12 kN/m2: W 3.0,
//   Q = 12 / tan 60 = 6.928203, B = 1 / tan 60 = 0.577350; (3.0000 + 6.9282) / 0.5774 =
//   17.194666 -> 17.1947, load 17.19 (the unrounded operands would give 17.196152 and 17.20);
//   W 2.00005 and Q 1.30005, each a hair below the half in binary (printf would show 2.0000
//   and 1.3000), are 2.0001 and 1.3001 as the engine took them, here and in the sums of the
//   wedge table and of the loads: (2.0001 + 1.3001) / 1 = 3.3002, load 3.30.
TEST(SurchargeReportTest, TheWedgesLoadPrintsTheOperandsItWasWorkedFrom) {
  struct Case {
    double W, Q, B, w;
    const char* weight;
    const char* load;
    const char* line;
  } cases[] = {
      {3.0, 6.928203230275509, 0.5773502691896257, 17.1947, "00      3.0000\n", "00        6.9282\n",
       "00      3.0000\n01        6.9282\n02    0.5774\n03     17.1947\n$0  JKJU_TU3.PFM\n"
       "00       17.19\n"},
      {2.00005, 1.30005, 1.0, 3.3002, "00      2.0001\n", "00        1.3001\n",
       "00      2.0001\n01        1.3001\n02    1.0000\n03      3.3002\n$0  JKJU_TU3.PFM\n"
       "00        3.30\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    qvt::testing::TempDir dir;
    Embankment e;
    for (auto& L : e.data->work.land) {
      L.wedge_weight_bottom = c.W;
      L.wedge_surcharge_load_bottom = c.Q;
      L.wedge_width_bottom = c.B;
      L.surcharge_bottom = c.w;
    }
    write_surcharge_report(*e.cd, *e.data, 0, dir.path());
    const std::string r = read_utf8(dir / "DM001KJU.PDT");
    EXPECT_NE(r.find("$0  JKJU_TT8.PFM\n" + std::string(c.weight)), std::string::npos) << r;
    EXPECT_NE(r.find("$0  JKJU_JS4.PFM\n" + std::string(c.load)), std::string::npos) << r;
    EXPECT_NE(r.find("$0  JKJU_TU2.PFM\n" + std::string(c.line)), std::string::npos) << r;
  }
}

// A typed apparent seismic coefficient is named where the wedge uses it, with its value.
TEST(SurchargeReportTest, TheTypedApparentCoefficientIsNamed) {
  qvt::testing::TempDir dir;
  Embankment e;
  e.cd->apparent_coef_method = 0;
  e.cd->apparent_seismic_coef = 0.2;
  write_surcharge_report(*e.cd, *e.data, 1, dir.path());
  const std::string r = read_utf8(dir / "DM101KJU.PDT");
  EXPECT_NE(r.find("$0  JKJU_TZ2.PFM    JKJU_TZ2.PZK\n"
                   "97  残留水位以下は入力した k' ＝ 0.20（設計条件「地震時」）\n"),
            std::string::npos)
      << r;
}

// The wedge's x run from the ground surface's first point: the calculation says where that lies
// in the section, so its x can be set beside the earth pressure's (the wall sample's surface
// starts at x = 14 while its wall stands at 18).
TEST(SurchargeReportTest, TheCalculationNamesItsOrigin) {
  qvt::testing::TempDir dir;
  Embankment e;
  e.cd->surface_points[0].x = 14;
  write_surcharge_report(*e.cd, *e.data, 0, dir.path());
  const std::string r = read_utf8(dir / "DM001KJU.PDT");
  EXPECT_NE(r.find("$1  JKJU_KSN.PFM\n99  x は地表面の始点（断面の x ＝ 14.000 m）を 0 とした水平距離、"
                   "y は標高\n"),
            std::string::npos)
      << r;
}

// A clay layer on the land side, whose seismic angle the rule for a negative root decides.
void with_land_clay(engine::ConditionData& cd) {
  cd.soil_layer_counts[engine::SIDE_ACTIVE] = 1;
  cd.soil_layers[engine::SIDE_ACTIVE][0].soil_type = 1;
}

TEST(SurchargeReportTest, SeismicHeadAndEmptyWedge) {
  qvt::testing::TempDir dir;
  Embankment e;
  with_land_clay(*e.cd);
  e.cd->custom_options.surcharge_method = 0;
  e.cd->custom_options.negative_root_rule = 2;
  e.cd->apparent_coef_method = 2;
  for (auto& L : e.data->work.land) L.wedge_surcharge_load_bottom = L.wedge_weight_bottom = 0;
  write_surcharge_report(*e.cd, *e.data, 1, dir.path());
  const std::string r = read_utf8(dir / "DM101KJU.PDT");
  EXPECT_EQ(r.rfind("上載荷重(海底面)      〈地震時〉\n", 0), 0u) << r;
  EXPECT_NE(r.find("99  地震時の検討\n98  \n$0  JKJU_MDS.PFM\n99  海底面\n"
                   "98  各土層の崩壊角及び、震度\n$0  JKJU_TZ2.PFM    JKJU_TZ2.PZK\n"
                   "96  粘性土  tan α ＝ √｛1 － (Σγh＋2w)・tanθ／(2c)｝\n"
                   "$0  JKJU_TZ4.PFM    JKJU_TZ4.PZK\n$0  SHINDO1.PFM\n$1  JKJU_KSN.PFM\n"
                   "99  x は地表面の始点（断面の x ＝ 0.000 m）を 0 とした水平距離、y は標高\n"
                   // One evaluated layer: the record above the surcharge level (index 3 - 1).
                   "$0  JKJU_DSU.PFM\n00  (a)\n01    0.000\n"),
            std::string::npos)
      << r;
  EXPECT_NE(r.find("$0  JKJU_JS1.PFM\n$0  JKJU_TT1.PFM\n$1                  JKJUZ100.PZK\n"),
            std::string::npos)
      << r;
  EXPECT_EQ(r.find("JKJU_TU"), std::string::npos);
}

// The clay's seismic angle and the rule for a negative root under its √ are stated where a land
// clay takes them; on a land side of sand alone neither (the checklist marks the rule unused).
TEST(SurchargeReportTest, TheClaysAngleAndRootRuleStandOnlyWhereTheLandHasClay) {
  for (int rule = 0; rule <= 3; ++rule) {
    for (bool clay : {true, false}) {
      qvt::testing::TempDir dir;
      Embankment e;
      if (clay) with_land_clay(*e.cd);
      e.cd->custom_options.negative_root_rule = rule;
      write_surcharge_report(*e.cd, *e.data, 1, dir.path());
      const std::string r = read_utf8(dir / "DM101KJU.PDT");
      const bool stated = r.find("JKJU_TZ3.PFM") != std::string::npos ||
                          r.find("JKJU_TZ4.PFM") != std::string::npos ||
                          r.find("JKJU_TZ5.PFM") != std::string::npos;
      EXPECT_EQ(stated, clay) << "rule " << rule;
      EXPECT_EQ(r.find("96  粘性土  tan α") != std::string::npos, clay) << "rule " << rule;
    }
  }
}

// Every surcharge method and option its pages depend on, in both cases: each template the report
// names is shipped and each field written into it has a place there.
TEST(SurchargeReportTest, EveryOptionsPagesLandOnShippedTemplates) {
  struct Variant {
    int method, root_rule, apparent;
    bool empty_wedge;
  };
  std::vector<Variant> variants;
  for (int method = 0; method <= 2; ++method)
    for (int rule = 0; rule <= 3; ++rule)
      variants.push_back({method, rule, rule, rule == 3});
  std::set<std::string> seen;
  for (const Variant& v : variants) {
    for (int load_case = 0; load_case <= 1; ++load_case) {
      qvt::testing::TempDir dir;
      Embankment e;
      with_land_clay(*e.cd);
      e.cd->custom_options.surcharge_method = v.method;
      e.cd->custom_options.negative_root_rule = v.root_rule;
      e.cd->apparent_coef_method = v.apparent;
      if (v.empty_wedge)
        for (auto& L : e.data->work.land) L.wedge_surcharge_load_bottom = L.wedge_weight_bottom = 0;
      write_surcharge_report(*e.cd, *e.data, load_case, dir.path());
      const std::string r = read_utf8(dir / (load_case == 0 ? "DM001KJU.PDT" : "DM101KJU.PDT"));
      EXPECT_EQ(unplaced_records(r, &seen), std::vector<std::string>{})
          << "method " << v.method << ", rule " << v.root_rule << ", case " << load_case;
    }
  }
  // Every template of the report: GAI_TITL, the heads, the five angle pages, the three
  // coefficient notes and the wedge's loads, slices and resultant.
  EXPECT_EQ(seen.size(), 30u);
}

TEST(SurchargeReportTest, NoReportForAStraightGroundSurface) {
  qvt::testing::TempDir dir;
  Embankment e;
  e.cd->surface_shape = 0;
  write_surcharge_report(*e.cd, *e.data, 0, dir.path());
  EXPECT_FALSE(std::filesystem::exists(dir / "DM001KJU.PDT"));
}

}  // namespace
}  // namespace qvt::tolmire::testing

namespace qvt::tolmire::testing {
namespace {

std::size_t lines_equal(const std::string& text, const std::string& line) {
  std::size_t n = 0, start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    if (text.substr(start, end == std::string::npos ? std::string::npos : end - start) == line) ++n;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return n;
}

// The embankment with the ground split at the range ends, loads per segment as the earth
// pressure engine gives them: 10 over 0-3, 5 over 3-8, 7 over 8-20.
void loaded_ground(Embankment& e) {
  engine::PressureWorkFile& w = e.data->work;
  const double v[8][3] = {{0, 3, 0},   {0, 6, 10},  {3, 6, 5},  {5, 6, 5},
                          {8, 4.5, 7}, {11, 3, 7},  {20, 3, 0}, {30, 3, 0}};
  w.header.ground_vertex_count = 8;
  for (int i = 0; i < 8; ++i) {
    w.vertices[i] = {v[i][0], v[i][1], v[i][2], v[i][2]};
  }
  e.cd->surface_point_count = 2;
  e.cd->surface_points[0].x = 0;
  e.cd->surface_points[1].x = 30;
  find_max_surcharge_load(*e.cd, *e.data);
}

TEST(SurchargeFigureTest, OneFigurePerEvaluatedLayerOnThePortraitPage) {
  qvt::testing::TempDir dir;
  Embankment e;
  loaded_ground(e);
  write_surcharge_figures(*e.cd, *e.data, 0, dir.path());
  for (const char* f : {"JKJUZ000.PZK", "JKJUZ001.PZK", "JKJUZ002.PZK"})
    EXPECT_TRUE(std::filesystem::exists(dir / f)) << f;
  EXPECT_FALSE(std::filesystem::exists(dir / "JKJUZ003.PZK"));
  const std::string fig = read_utf8(dir / "JKJUZ000.PZK");
  // Extents 0..20 by -12..6: portrait 3700 / 20 = 185 per metre, landscape min(285, 150).
  EXPECT_EQ(fig.rfind("JKJUZ000.PZK  上載荷重図[常  時]\n46 67\nQ    0    0 3900 5900 0 3\n"
                      "L    0  300 3900  300 0 3\nK  100  225  150  150 0 3\n"
                      "（上載荷重図）［常　時］\n",
                      0),
            0u)
      << fig;
  // Wall at x (0 - 10) x 185 + 1950 from the ground top +3.0, y (-3 - 3) x 185 + 3300, to
  // -12.0, y 9 x 185 + 3300.
  EXPECT_NE(fig.find("\nL  100 2190  100 4965 0 2\n"), std::string::npos) << fig;
  // Under its foot the wall names the section's x of the figure's x = 0 (the ground surface's
  // first point).
  EXPECT_EQ(lines_equal(fig, "x＝0：断面の x＝0.000 m"), 1u);
  // The first block (10 kN/m2 over 0-3) ends where the load changes; the second ends at the
  // wedge end, labelled over its own range 3-8.
  EXPECT_EQ(lines_equal(fig, "ｗ\\D1 = 10.00 kN/m\\U2"), 1u);
  EXPECT_EQ(lines_equal(fig, "ｗ\\D2 =  5.00 kN/m\\U2"), 1u);
  EXPECT_EQ(lines_equal(fig, "ｗ\\D3 =  7.00 kN/m\\U2"), 0u);
  // The level on the R.W.L. is drawn once, as the R.W.L.
  EXPECT_EQ(lines_equal(fig, "R.W.L. +0.00"), 1u);
  EXPECT_EQ(lines_equal(fig, "+0.00"), 0u);
  EXPECT_EQ(lines_equal(fig, "-4.00"), 1u);
  // Wedge angles of layer a on each record down to it, loaded widths 3 m and 3 m.
  EXPECT_EQ(lines_equal(fig, "ζ= 47°30′ 0″"), 1u);
  EXPECT_EQ(lines_equal(fig, "3.0000m"), 2u);
  EXPECT_EQ(lines_equal(fig, "4.0000m"), 1u);
  EXPECT_EQ(lines_equal(read_utf8(dir / "JKJUZ002.PZK"), "ζ= 49°30′ 0″"), 3u);
}

TEST(SurchargeFigureTest, EqualScalesGivePortrait) {
  qvt::testing::TempDir dir;
  Embankment e;
  // Extents 37 m by 27 m: 3700 / 37 = 2700 / 27 = 100 per metre either way.
  engine::PressureWorkFile& w = e.data->work;
  w.header.ground_vertex_count = 3;
  w.vertices[0] = {0, 3, 0, 0};
  w.vertices[1] = {37, 3, 0, 0};
  w.vertices[2] = {40, 3, 0, 0};
  w.land[0].top_level = w.land[1].top_level = 999.99;  // unset records above the ground top
  w.land[5].top_level = -24.0;
  for (auto& L : w.land) L.wedge_surface_x_bottom = 50;
  write_surcharge_figures(*e.cd, *e.data, 0, dir.path());
  EXPECT_EQ(e.data->layout.landscape, 0);
  EXPECT_DOUBLE_EQ(e.data->layout.drawing_scale, 100.0);
  EXPECT_NE(read_utf8(dir / "JKJUZ000.PZK").find("Q    0    0 3900 5900 0 3\n"), std::string::npos);
  // A tall narrow section goes landscape.
  w.vertices[1].x = 5;
  w.vertices[2].x = 6;
  e.data->work.land[5].top_level = -40.0;
  write_surcharge_figures(*e.cd, *e.data, 0, dir.path());
  EXPECT_EQ(e.data->layout.landscape, 0);
}

}  // namespace
}  // namespace qvt::tolmire::testing

namespace qvt::tolmire::testing {
namespace {

TEST(SurchargeFigureTest, ArrowsCarryAcrossTheSegmentsOfABlockAndANarrowWidthMovesOneRow) {
  qvt::testing::TempDir dir;
  Embankment e;
  // Flat ground +3.0 over 37 m, levels down to -24.0: 100 drawing units per metre, x drawn at
  // 100 + 100 x, the ground at y 1950. 10 kN/m2 over two segments 0-1.5 and 1.5-3.2; the
  // largest range load 10 draws 200 units high.
  engine::PressureWorkFile& w = e.data->work;
  const double v[5][2] = {{0, 10}, {1.5, 10}, {3.2, 0}, {37, 0}, {40, 0}};
  w.header.ground_vertex_count = 5;
  for (int i = 0; i < 5; ++i) w.vertices[i] = {v[i][0], 3, v[i][1], v[i][1]};
  w.land[0].top_level = w.land[1].top_level = 999.99;
  w.land[5].top_level = -24.0;
  for (auto& L : w.land) L.wedge_surface_x_bottom = 50;
  e.cd->surcharge_ranges[1].x_max = 3.5;  // a 0.5 m range next to the 3 m one
  e.cd->surface_point_count = 2;
  e.cd->surface_points[1].x = 30;
  find_max_surcharge_load(*e.cd, *e.data);
  write_surcharge_figures(*e.cd, *e.data, 0, dir.path());
  const std::string fig = read_utf8(dir / "JKJUZ000.PZK");
  // First segment (150 units): one arrow at 200, 50 units carried; second (170 units): arrows
  // at 250 - 50 + 100 = 300 and 400; the right side where the load ends.
  EXPECT_NE(fig.find("L  100 1950  100 1750 0 1\nL  100 1750  250 1750 0 1\n"
                     "Y  200 1750  200 1950 30 20 1\nL  250 1750  420 1750 0 1\n"
                     "L  420 1950  420 1750 0 1\nY  300 1750  300 1950 30 20 1\n"
                     "Y  400 1750  400 1950 30 20 1\n"),
            std::string::npos)
      << fig;
  // The value over the range 0-3 (x 1.5, drawn at 250), less 19 half-width characters, would
  // start at -106, outside the figure: it is moved in to the frame's inside (box_left - 90).
  EXPECT_NE(fig.find("K   10 1732   70   75    0 2\nｗ\\D1 = 10.00 kN/m\\U2\n"), std::string::npos);
  // Widths: 3 m on row 1 ending at 381.25; the 0.5 m label would start at 293.75 and goes to
  // row 2 (y 600 - 17.5 - 87.5); 12 m back on row 1.
  EXPECT_NE(fig.find("K  118  582   70   75    0 2\n3.0000m\n"), std::string::npos) << fig;
  EXPECT_NE(fig.find("K  293  495   70   75    0 2\n0.5000m\n"), std::string::npos);
  EXPECT_NE(fig.find("K 1350  582   70   75    0 2\n12.0000m\n"), std::string::npos);
}

}  // namespace
}  // namespace qvt::tolmire::testing

namespace qvt::tolmire::testing {
namespace {

// The text records of a figure: each K line's x and y with the text of the line after it.
struct FigureText {
  int x = 0, y = 0;
  std::string text;
};
std::vector<FigureText> figure_texts(const std::string& fig) {
  std::vector<FigureText> out;
  std::size_t at = 0;
  while ((at = fig.find("\nK", at)) != std::string::npos) {
    const std::size_t end = fig.find('\n', at + 1);
    const std::size_t next = fig.find('\n', end + 1);
    FigureText t;
    t.x = std::stoi(fig.substr(at + 2, 5));
    t.y = std::stoi(fig.substr(at + 7, 5));
    t.text = fig.substr(end + 1, next - end - 1);
    out.push_back(t);
    at = end;
  }
  return out;
}

const FigureText* text_of(const std::vector<FigureText>& texts, const std::string& t) {
  for (const FigureText& f : texts)
    if (f.text == t) return &f;
  return nullptr;
}

TEST(SurchargeFigureTest, LevelLabelsOfNearLevelsDoNotOverlap) {
  qvt::testing::TempDir dir;
  Embankment e;
  loaded_ground(e);
  // The boundary -4.0 moved to -11.7, 0.3 m over the bottom -12.0: at 185 units a metre the
  // lines are 55.5 apart, less than a label's height of 75. Written where each would stand,
  // two characters short of the line end (3800 - 150 - 6 x 37.5 = 3425), the labels overlap.
  e.data->work.land[4].top_level = -11.7;
  e.data->work.land[3].thickness = 11.7;
  e.data->work.land[4].thickness = 0.3;
  write_surcharge_figures(*e.cd, *e.data, 0, dir.path());
  const std::vector<FigureText> texts = figure_texts(read_utf8(dir / "JKJUZ000.PZK"));
  const FigureText* upper = text_of(texts, "-11.70");
  const FigureText* lower = text_of(texts, "-12.00");
  ASSERT_TRUE(upper && lower);
  // The first keeps its place on its line (y (6 + 11.7) x 185 + 1190 = 4464.5, kept whole);
  // the second, finding that place taken and no room under its line (the figure's bottom at
  // 5700 leaves it, but the upper label's box reaches to its line), moves on along its line.
  EXPECT_EQ(upper->x, 3425);
  const auto overlap = [](const FigureText& a, const FigureText& b) {
    const int w = 6 * 75 / 2, h = 75;
    return a.x < b.x + w && b.x < a.x + w && a.y - h < b.y && b.y - h < a.y;
  };
  EXPECT_FALSE(overlap(*upper, *lower)) << upper->x << "," << upper->y << " " << lower->x << ","
                                        << lower->y;
}

// Each wedge angle's text on its level line past the angle's mark, where a plane, a level line
// or another angle's text stands there moved along its line, hung under it or led out from the
// mark; a level's text a close line crosses led out from its line: every text of every layer's
// figure clear of the others and of the lines.
TEST(SurchargeFigureTest, EveryTextClearOfTheOthersAndOfTheLines) {
  struct Case {
    const char* name;
    double boundary;  // where the boundary at -4.0 is moved to
    double angle = 0;  // every wedge angle, in degrees, where not the fixture's
    // The first slice's centroid (x, level), where the fixture numbers a slice.
    std::optional<std::pair<double, double>> slice = {};
    // Whether each wedge reaches the ground where its planes do (so that the figure is drawn
    // to it), rather than at the fixture's x 6.
    bool wedge_to_its_planes = false;
    // The load over the range 3-8, where not the fixture's 5.
    double second_load = 0;
  };
  const Case cases[] = {
      // The wedge's width at the ground top, its text under its arrow, where the first plane
      // rises from the wall.
      {"the embankment", -4.0, 0, {}},
      // 0.3 m over the bottom: 55.5 units at 185 a metre, less than a text's 75.
      {"a thin last layer", -11.7, 0, {}},
      // 0.3 m under the R.W.L. at 0.0: the R.W.L.'s text and the angles' crowd there.
      {"a thin layer under the R.W.L.", -0.3, 0, {}},
      // Angles of 26°: a plane's foot on -5.1 far out, where the angle's text past its mark
      // ends 36 units before the level's text 「-5.10」 on its row, less than a blank (37.5).
      {"an angle's text on a level's row just before the level's", -5.1, 26, {}},
      // A thin top slice under the ground top +3.0 with its centroid at x 2.0, 0.2 m down:
      // right under the wedge width's arrow, where the width's text 「4.0000m」 stands.
      {"a slice's centroid where the wedge width's text stands", -4.0, 0, {{2.0, 2.8}}},
      // Angles of 31° over a boundary at -1.3: the level's text 「-1.30」, moved along its line,
      // stood over an angle's corner near the frame's edge, so that the angle's text had neither
      // a clear place there nor a leader from its corner, and was written over the level's.
      {"a level's text over an angle's corner", -1.3, 31, {}},
      // Wedges of 20° reaching 49 m out: the page turns landscape, the wall at its edge, where
      // the value 「ｗ1 = 10.00 kN/m2」 centred over the range 0-3 ran past the frame.
      {"a load's value at the wall on a landscape page", -4.0, 20, {}, true},
      // Wedges of 32° reaching 29 m out: 3 m and 5 m ranges drawn narrower than their values,
      // 10 and 9 kN/m2 a fifth of a text's height apart: the values stood over each other.
      {"the values of two narrow ranges side by side", -4.0, 32, {}, true, 9},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    qvt::testing::TempDir dir;
    Embankment e;
    loaded_ground(e);
    e.data->work.land[4].top_level = k.boundary;
    e.data->work.land[3].thickness = e.data->work.land[3].top_level - k.boundary;
    e.data->work.land[4].thickness = k.boundary + 12.0;
    for (engine::LandWorkLayer& L : e.data->work.land) {
      if (k.angle > 0) {
        for (double& z : L.wedge_angles) z = rad(k.angle);
      }
      if (k.slice) {
        L.wedge_centroid_x[0] = k.slice->first;
        L.wedge_centroid_y[0] = k.slice->second;
      }
    }
    if (k.second_load > 0) {
      for (int i : {2, 3}) {
        e.data->work.vertices[i].surcharge_normal = k.second_load;
        e.data->work.vertices[i].surcharge_seismic = k.second_load;
      }
      e.cd->surcharge_ranges[1].load[0] = e.cd->surcharge_ranges[1].load[1] = k.second_load;
      find_max_surcharge_load(*e.cd, *e.data);
    }
    if (k.wedge_to_its_planes) {
      // Each layer's planes from its bottom up to the ground top +3.0 (record 2), and on to
      // the ground above that point (+6.0 to x 5, falling 1 in 2 to +3.0 at x 11).
      engine::PressureWorkFile& w = e.data->work;
      for (int a = 2; a <= 4; ++a) {
        double x = 0;
        for (int r = 2; r <= a; ++r) x += w.land[r].thickness / std::tan(rad(k.angle));
        w.land[a].wedge_surface_x_bottom = x;
        w.land[a].wedge_surface_y_bottom = std::clamp(6.0 - 0.5 * (x - 5), 3.0, 6.0);
        w.vertices[7].x = std::max(w.vertices[7].x, x + 5);
      }
    }
    write_surcharge_figures(*e.cd, *e.data, 0, dir.path());
    if (k.slice) {
      EXPECT_EQ(lines_equal(read_utf8(dir / "JKJUZ000.PZK"), "1"), 1u);
    }
    for (const char* f : {"JKJUZ000.PZK", "JKJUZ001.PZK", "JKJUZ002.PZK"})
      ASSERT_TRUE(std::filesystem::exists(dir / f)) << f;
    const std::vector<std::string> found = qvt::figure_testing::check_figure_texts(dir.path());
    std::string all;
    for (const std::string& s : found) all += s + "\n";
    EXPECT_TRUE(found.empty()) << all;
  }
}

TEST(SurchargeFigureTest, ARangeOpenToTheLandSideIsDrawnToTheFiguresExtent) {
  qvt::testing::TempDir dir;
  Embankment e;
  // 10 kN/m2 from the wall on to the end (999): the earth pressure engine splits the ground at
  // 999 and closes it there, both points unloaded (a range holds its end open).
  for (auto& r : e.cd->surcharge_ranges) r = {};
  e.cd->surcharge_ranges[0] = {0, 999, {10, 10}};
  engine::PressureWorkFile& w = e.data->work;
  const double v[7][3] = {{0, 3, 0},   {0, 6, 10},  {5, 6, 10}, {11, 3, 10},
                          {30, 3, 10}, {999, 3, 0}, {999, 3, 0}};
  w.header.ground_vertex_count = 7;
  for (int i = 0; i < 7; ++i) w.vertices[i] = {v[i][0], v[i][1], v[i][2], v[i][2]};
  e.cd->surface_point_count = 2;
  e.cd->surface_points[0].x = 0;
  e.cd->surface_points[1].x = 30;
  find_max_surcharge_load(*e.cd, *e.data);
  write_surcharge_figures(*e.cd, *e.data, 0, dir.path());
  // Drawn to the surface's last point 30, not to 999: x 0..30 by -12..6, portrait
  // min(3700 / 30, 4600 / 18) = 123.3, landscape min(5700 / 30, 2700 / 18) = 150.
  EXPECT_EQ(e.data->layout.landscape, 1);
  EXPECT_DOUBLE_EQ(e.data->layout.drawing_scale, 150.0);
  const std::string fig = read_utf8(dir / "JKJUZ000.PZK");
  const std::vector<FigureText> texts = figure_texts(fig);
  // The value, centred over the block as drawn (0 to the wedge end 6), says the load reaches
  // on; it stands inside the frame.
  const FigureText* value = text_of(texts, "ｗ\\D1 = 10.00 kN/m\\U2（以遠も）");
  ASSERT_TRUE(value) << fig;
  EXPECT_GE(value->x, 0);
  EXPECT_LE(value->x, 3900);
  EXPECT_GE(value->y, 0);
  EXPECT_LE(value->y, 5900);
  // The loaded width is the wedge's: 0 to its end at 6.
  EXPECT_EQ(lines_equal(fig, "6.0000m"), 1u);
}

}  // namespace
}  // namespace qvt::tolmire::testing
