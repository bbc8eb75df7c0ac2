// The design conditions report written from hand-set condition data: which templates follow
// each other under which conditions, and every field's print format.
#include "common/cp932.h"
#include "common/tests/temp_dir.h"
#include "common/textfile.h"
#include "engines/savelin/savelin.h"
#include "engines/common/tests/print_data_lines.h"
#include "engines/savelin/tests/design_conditions_print.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace qvt::savelin {
namespace {

using engine::ConditionData;

std::vector<std::string> report(const ConditionData& d) {
  return engine::testing::without_end_record(testing::design_conditions_print_lines(d),
                                             "DM0000JK.PDT");
}

// The template records alone, "$0  " and "$1  " taken away.
std::vector<std::string> templates(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines)
    if (l.rfind("$", 0) == 0) out.push_back(l.substr(4));
  return out;
}

// The field records that follow the n-th record of a template.
std::vector<std::string> fields_of(const std::vector<std::string>& lines, const std::string& name,
                                   int n = 0) {
  std::vector<std::string> out;
  int seen = -1;
  bool in = false;
  for (const auto& l : lines) {
    if (l.rfind("$", 0) == 0) {
      in = l.substr(4) == name && ++seen == n;
      continue;
    }
    if (in) out.push_back(l);
  }
  return out;
}

std::unique_ptr<ConditionData> base() {
  auto d = std::make_unique<ConditionData>();
  d->project_title.assign("quay");
  // The R.W.L. above the L.W.L., as in every sample: the residual water takes γw.
  d->water_levels[2] = 0.6;
  const int date[3] = {26, 12, 10}, time[3] = {9, 5, 0};
  for (int i = 0; i < 3; ++i) {
    d->stamp_date[i] = date[i];
    d->stamp_time[i] = time[i];
  }
  return d;
}

TEST(DesignConditionsTest, EmptyConditionsGiveTheFixedSkeleton) {
  auto d = base();
  d->water_levels[0] = 1.8;
  d->water_levels[2] = 0.6;
  d->water_unit_weight = 10.1;
  const std::string dash = utf8_to_cp932_lossy("      －");
  const std::vector<std::string> want = {
      utf8_to_cp932_lossy("設計条件"),
      "  26  12  10   9   5   0        quay",
      "$1  SJKN_000.PFM", "00     1.800", "01     0.000", "02     0.600", "03    10.100",
      // Not checked in the seismic case (seismic_check 0): every value of that case is marked,
      // and the line under the first table with them says why.
      "$0  SJKN_050.PFM", "00     0.000", "01  " + dash, "02     0.000", "03  " + dash,
      "04     0.000", "05  " + dash,
      "$0  SJKN_091.PFM", "00  " + utf8_to_cp932_lossy("地震時の値（－）：地震時の検討をしない断面では用いない。"),
      "$0  SJKN_052.PFM", "08     0.000", "09  " + dash, "10     0.000", "11  " + dash,
      // the typed loads: nothing typed but the angle's 30° that the spread adds to θ; a block
      // body (pattern 0) takes neither the reaction nor its width: "－" and the line saying why;
      // the seismic angle and the dynamic water, of the seismic case alone, are marked
      "$0  SJKN_090.PFM", "00  " + dash, "01  " + dash, "02  " + dash, "03  " + dash,
      "04    30.000", "05  " + dash, "06  " + dash, "07  " + dash,
      "$0  SJKN_091.PFM",
      "00  " + utf8_to_cp932_lossy("ブロック式では P$Sc$Z、b$S0$Z を用いない（せん断面は上部工の検討点と分散角で決める）。"),
      // no layers: the headings still come, the cohesion's reference level in the legend
      // No clay layer and a sandy bearing layer: the cohesion's reference level is not used.
      "$0  SJKN_020.PFM", "00  " + utf8_to_cp932_lossy("      －"), "$0  SJKN_030.PFM",
      "$0  SJKN_040.PFM", "00     0.000", "01     0.000", "02         0", "03     0.000",
      "04     0.000", "05     0.000",
      // formula 0 with N 0 gives √0 + 15 = 15: the φ 0 was typed
      "06  " + utf8_to_cp932_lossy("（入力した値。平均Ｎ値による式の値 φ ＝ √(12×0) ＋ 15 ＝ 15.000 は用いない）")};
  EXPECT_EQ(report(*d), want);  // no end record
}

// The first page's rounding note is true of every calculation it speaks of: θ is rounded to
// 0.1° wherever the method rounds it, but the seismic surcharge conversion works its wedge's
// failure angles with θ and the apparent coefficient unrounded (its iteration takes the
// coefficients before rounding): kh 0.1 and k' 0.2 give θ = atan 0.1 = 5.7106° and atan 0.2 =
// 11.3099° there, 5.7° and 11.3° everywhere else. The note says where the rounding holds and
// where it does not, for θ and for the apparent coefficient alike.
TEST(DesignConditionsTest, TheRoundingNoteSaysWhereThetaIsTakenUnrounded) {
  const auto text = read_file_bytes(std::string(QVT_SOURCE_DIR) + "/data/templates/SJKN_000.PFM");
  ASSERT_TRUE(text);
  const std::vector<std::string> lines = split_lines(*text);
  const auto has = [&](const std::string& words) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(words) != std::string::npos; });
  };
  EXPECT_TRUE(has("ただし、地震時の上載荷重の換算で土くさびの崩壊角を求める反復計算には、"));
  EXPECT_TRUE(has("丸める前の地震合成角 θ と見かけの震度を用いる。"));
  EXPECT_TRUE(has("地震合成角 θ                          0.1° の単位に四捨五入（上載荷重の換算の崩壊角を除く）"));
  EXPECT_TRUE(has("入力条件の「設計震度、見かけの震度の丸め方法」による"));
  EXPECT_TRUE(has("（上載荷重の換算の崩壊角を除く）"));
}

TEST(DesignConditionsTest, SeismicCoefficientsDirectOrFromFactors) {
  auto d = base();
  d->seismic_check = 2;
  d->seismic_coef_earth = 0.15;
  d->seismic_coef_inertia = 0.12;
  auto lines = report(*d);
  EXPECT_EQ(templates(lines)[1], "SJKN_010.PFM");
  EXPECT_EQ(fields_of(lines, "SJKN_010.PFM"),
            (std::vector<std::string>{"00     0.150", "01     0.120"}));

  d->seismic_coef_mode = 1;
  d->regional_coef[0] = 0.15;
  d->ground_type_factor[0] = 1.2;
  d->importance_factor[0] = 1.5;
  d->regional_coef[1] = 0.1;
  d->ground_type_factor[1] = 1.0;
  d->importance_factor[1] = 1.2;
  lines = report(*d);
  EXPECT_EQ(fields_of(lines, "SJKN_011.PFM"),
            (std::vector<std::string>{"00     0.150", "01     1.200", "02     1.500",
                                      "03     0.150", "04     0.100", "05     1.000",
                                      "06     1.200", "07     0.120"}));
}

// The typed loads the checks take as typed stand in the report, where the pages that use them
// send the reader: the superstructure's reaction, its width and angle θ + 30° per case, the
// dynamic water and its level; below the design coefficients the apparent coefficient (only
// with the seismic check): its value when typed, the formula that gives it when computed.
TEST(DesignConditionsTest, TypedLoadsAndTypedApparentCoefficient) {
  auto d = base();
  d->improvement_pattern = PATTERN_WALL;
  d->body_reactions[0].reaction = 150;
  d->body_reactions[1].reaction = 120.5;
  d->body_reactions[0].spread_width = 2;
  d->body_reactions[1].spread_width = 2.5;
  d->body_reactions[0].spread_angle = 0;
  d->body_reactions[1].spread_angle = 7.5;  // 37.5° seaward of the vertical
  d->dynamic_water_force = 48.25;
  d->dynamic_water_level = -3.5;
  d->apparent_seismic_coef = 0.2;
  // Without the seismic check its case's values and the dynamic water are marked.
  const std::string dash = utf8_to_cp932_lossy("      －");
  auto lines = report(*d);
  EXPECT_EQ(fields_of(lines, "SJKN_090.PFM"),
            (std::vector<std::string>{"00   150.000", "01  " + dash, "02     2.000",
                                      "03  " + dash, "04    30.000", "05  " + dash,
                                      "06  " + dash, "07  " + dash}));
  const auto t = templates(lines);
  EXPECT_EQ(std::find(t.begin(), t.end(), "SJKN_012.PFM"), t.end()) << "no seismic check";
  EXPECT_EQ(*(std::find(t.begin(), t.end(), "SJKN_090.PFM") + 1), "SJKN_020.PFM");
  d->seismic_check = 2;
  EXPECT_EQ(fields_of(report(*d), "SJKN_090.PFM"),
            (std::vector<std::string>{"00   150.000", "01   120.500", "02     2.000",
                                      "03     2.500", "04    30.000", "05    37.500",
                                      "06    48.250", "07    -3.500"}));

  const struct {
    int method;
    const char* name;   // the template right after SJKN_010, nullptr for none
    const char* field;  // its field 00 (UTF-8)
  } methods[] = {
      {0, "SJKN_012.PFM", "00     0.200"},
      {1, "SJKN_013.PFM", "00  一般式  k' ＝ γ$Sk$Z／(γ$Sk$Z － 10.0)・k$Sh$Z、γ$Sk$Z ＝ γ' ＋ 10.0"},
      {2, "SJKN_013.PFM", "00  二建の提案式（深さによる式。土圧の頁）"},
      {3, "SJKN_013.PFM", "00  荒井・横井の提案式（水面上下の重量による式。土圧の頁）"},
      {4, nullptr, nullptr},
  };
  d->seismic_check = 1;
  for (const auto& m : methods) {
    d->apparent_coef_method = m.method;
    lines = report(*d);
    const auto names = templates(lines);
    if (m.name) {
      EXPECT_EQ(names[2], m.name) << m.method;
      EXPECT_EQ(fields_of(lines, m.name),
                (std::vector<std::string>{utf8_to_cp932_lossy(m.field)}))
          << m.method;
    } else {
      EXPECT_EQ(names[2], "SJKN_051.PFM") << m.method;
    }
  }
}

// A block body takes the superstructure's check point and spread angle (its shear plane) but not
// the reaction Pc and its width b0: they print "－" and a line under the typed loads says why; the
// other bodies load their short walls or circles with them. The spread angle prints as typed,
// the stored value + 30.
TEST(DesignConditionsTest, ReactionAndWidthMarkedAsNotUsedOnABlockBody) {
  const struct {
    int pattern;
    bool marked;
  } cases[] = {{PATTERN_BLOCK, true},
               {PATTERN_WALL, false},
               {PATTERN_TANGENT_CIRCLES, false},
               {PATTERN_LATTICE, false}};
  const std::string dash = utf8_to_cp932_lossy("      －");
  for (const auto& c : cases) {
    auto d = base();
    d->seismic_check = 2;
    d->improvement_pattern = c.pattern;
    d->body_reactions[0] = {0, 0, 2.0, 5.0, 305.669, 0};
    d->body_reactions[1] = {0, 0, 2.5, 0.0, 493.889, 0};
    const auto lines = report(*d);
    const auto names = templates(lines);
    const auto at = std::find(names.begin(), names.end(), "SJKN_090.PFM");
    ASSERT_NE(at, names.end());
    EXPECT_EQ(*(at + 1), c.marked ? "SJKN_091.PFM" : "SJKN_020.PFM") << c.pattern;
    const std::vector<std::string> loads = c.marked
        ? std::vector<std::string>{"00  " + dash, "01  " + dash, "02  " + dash, "03  " + dash}
        : std::vector<std::string>{"00   305.669", "01   493.889", "02     2.000", "03     2.500"};
    const auto fields = fields_of(lines, "SJKN_090.PFM");
    ASSERT_EQ(fields.size(), 8U) << c.pattern;
    EXPECT_EQ(std::vector<std::string>(fields.begin(), fields.begin() + 4), loads) << c.pattern;
    EXPECT_EQ(fields[4], "04    35.000") << c.pattern;
    EXPECT_EQ(fields[5], "05    30.000") << c.pattern;
  }
}

TEST(DesignConditionsTest, SafetyFactorsAndStressesByImprovementPattern) {
  auto d = base();
  d->seismic_check = 2;  // the design coefficients (SJKN_010, SJKN_012) come first
  const double factors[4][2] = {{1.2, 1.0}, {1.2, 1.1}, {2.5, 1.5}, {1.3, 1.05}};
  for (int k = 0; k < 4; ++k)
    for (int c = 0; c < 2; ++c) d->safety_factors[k][c] = factors[k][c];
  d->allowable_stresses[0][0] = 600;
  d->allowable_stresses[0][1] = 900;
  d->allowable_stresses[1][0] = 300;
  d->allowable_stresses[1][1] = 450;
  d->allowable_stresses[2][0] = 1000;
  d->allowable_stresses[2][1] = 1500;
  d->improvement_ratio = 80;

  d->improvement_pattern = PATTERN_WALL;  // the pull-out factors too
  auto lines = report(*d);
  EXPECT_EQ(fields_of(lines, "SJKN_051.PFM"),
            (std::vector<std::string>{"00     1.200", "01     1.000", "02     1.200",
                                      "03     1.100", "04     2.500", "05     1.500",
                                      "06     1.300", "07     1.050"}));
  EXPECT_EQ(fields_of(lines, "SJKN_052.PFM"),
            (std::vector<std::string>{"08   600.000", "09   900.000", "10   300.000",
                                      "11   450.000"}));

  // Tangent circles: the design strength quck, half of it by the ratio (1000 x 0.5 x 80 / 100
  // = 400, 1500 x 0.5 x 0.8 = 600), the allowable compressive stress that limits the internal
  // stress with quck (600, 900) and the ratio itself (80).
  d->improvement_pattern = PATTERN_TANGENT_CIRCLES;
  lines = report(*d);
  EXPECT_EQ(fields_of(lines, "SJKN_050.PFM").size(), 6u);
  const std::string tau_f_taken = "15  " + utf8_to_cp932_lossy(
      "滑動の検討では τ$Sf$Z を底面のせん断抵抗に用いる（入力の許容せん断応力度 τ$Sa$Z は用いない）。");
  EXPECT_EQ(fields_of(lines, "SJKN_053.PFM"),
            (std::vector<std::string>{"08  1000.000", "09  1500.000", "10   400.000",
                                      "11   600.000", "12   600.000", "13   900.000",
                                      "14    80.000", tau_f_taken}));
  // What the sliding check's base takes, by the bearing layer: τf where the body stands on
  // friction ground (sand, or clay it is landed on); on floating clay the clay's cohesion
  // alone, R = cb・B, and τf has no part in sliding.
  const std::string tau_f_unused = "15  " + utf8_to_cp932_lossy(
      "滑動の検討では τ$Sf$Z を用いない（浮き型の粘性土地盤：底面の抵抗は R ＝ c$Sb$Z・B）。");
  const struct {
    int soil_type, founding_type;
    const std::string& line;
  } grounds[] = {{0, 0, tau_f_taken}, {0, 1, tau_f_taken}, {1, 0, tau_f_taken}, {1, 1, tau_f_unused}};
  for (const auto& g : grounds) {
    d->bearing_layer.soil_type = g.soil_type;
    d->bearing_layer.founding_type = g.founding_type;
    EXPECT_EQ(fields_of(report(*d), "SJKN_053.PFM").back(), g.line)
        << g.soil_type << " " << g.founding_type;
  }

  d->improvement_pattern = 7;  // outside the codes: the wall rows, the "other" stress rows
  lines = report(*d);
  EXPECT_EQ(templates(lines)[3], "SJKN_051.PFM");
  EXPECT_EQ(templates(lines)[4], "SJKN_052.PFM");
}

TEST(DesignConditionsTest, SurchargeHeadingsFollowWhatCameBefore) {
  struct Case {
    const char* what;
    int surface_shape;
    bool top, surface, ranges;
    std::vector<std::string> want;  // templates between the stresses and SJKN_020
  };
  const Case cases[] = {
      {"straight, top and surface", 0, true, true, false,
       {"SJKN_060.PFM", "SJKN_061.PFM", "SJKN_061.PFM", "SJKN_070.PFM", "SJKN_071.PFM"}},
      {"straight, surface only", 0, false, true, false, {"SJKN_072.PFM", "SJKN_071.PFM"}},
      {"arbitrary, top and ranges", 1, true, true, true,
       {"SJKN_060.PFM", "SJKN_061.PFM", "SJKN_061.PFM", "SJKN_080.PFM", "SJKN_061.PFM",
        "SJKN_061.PFM", "SJKN_061.PFM", "SJKN_061.PFM", "SJKN_061.PFM"}},
      {"arbitrary, ranges only", 1, false, false, true,
       {"SJKN_081.PFM", "SJKN_061.PFM", "SJKN_061.PFM", "SJKN_061.PFM", "SJKN_061.PFM",
        "SJKN_061.PFM"}},
      {"nothing loaded", 0, false, false, false, {}},
  };
  for (const Case& c : cases) {
    auto d = base();
    d->seismic_check = 2;  // a seismic load counts where the section is checked in that case
    d->surface_shape = c.surface_shape;
    if (c.top) {
      d->top_surcharges.load[0][1] = 5;  // a seismic load alone counts
      d->top_surcharges.load[2][0] = 10;
      d->top_surcharges.load[3][0] = 0;  // both zero: skipped
    }
    if (c.surface) d->surface_surcharge[0] = 10;  // not printed on an arbitrary surface
    if (c.ranges)
      for (auto& r : d->surcharge_ranges) r.load[0] = 20;  // all five, whatever the count says
    auto t = templates(report(*d));
    // after 000, the design coefficients (010, 012), 050 and 052; before the typed loads (090
    // and, on a block body, 091) and 020
    const auto first = t.begin() + 5, last = t.end() - 5;
    EXPECT_EQ(std::vector<std::string>(first, last), c.want) << c.what;
  }
}

TEST(DesignConditionsTest, SurchargeRowsAndSeabedSurcharge) {
  auto d = base();
  d->seismic_check = 2;  // the design coefficients (SJKN_010, SJKN_012) come first
  d->top_surcharges.x_min[1] = 2;
  d->top_surcharges.x_max[1] = 999;
  d->top_surcharges.load[1][1] = 5;
  d->seabed_surcharge[1] = 3.25;
  const auto lines = report(*d);
  EXPECT_EQ(fields_of(lines, "SJKN_061.PFM"),
            (std::vector<std::string>{"00     2.000", "01   999.000", "02     0.000",
                                      "03     5.000"}));
  const auto t = templates(lines);
  EXPECT_EQ(std::vector<std::string>(t.begin() + 7, t.begin() + 9),
            (std::vector<std::string>{"SJKN_073.PFM", "SJKN_071.PFM"}));
  EXPECT_EQ(fields_of(lines, "SJKN_071.PFM"),
            (std::vector<std::string>{"00     0.000", "01     3.250"}));
}

TEST(DesignConditionsTest, LayersLandSideFirstWithSignedTopLevels) {
  auto d = base();
  d->soil_layer_counts[engine::SIDE_ACTIVE] = 2;
  d->soil_layer_counts[engine::SIDE_PASSIVE] = 1;
  auto& land = d->soil_layers[engine::SIDE_ACTIVE];
  land[0] = {2, -10, 18, 10, 0, 30, 0, 0, 0, 0};
  land[1] = {-10, -25, 16, 6, 1, 0, 30, 2, 0, 0};
  d->soil_layers[engine::SIDE_PASSIVE][0] = {-5, -25, 18, 10, 0, 35, 0, 0, 0, 0};
  d->soil_layers[engine::SIDE_PASSIVE][1] = {-25, -30, 1, 1, 0, 1, 0, 0, 0, 0};  // beyond count
  const auto lines = report(*d);
  const auto t = templates(lines);
  EXPECT_EQ(std::vector<std::string>(t.begin() + 4, t.end() - 1),
            (std::vector<std::string>{"SJKN_090.PFM", "SJKN_091.PFM", "SJKN_020.PFM", "SJKN_022.PFM",
                                      "SJKN_021.PFM",
                                      "SJKN_030.PFM", "SJKN_022.PFM"}));
  EXPECT_EQ(fields_of(lines, "SJKN_022.PFM", 0),
            (std::vector<std::string>{"00    +2.000", "01    18.000", "02    10.000",
                                      "03    30.000"}));
  // The clay under the R.W.L. (0) weighs with γ' alone.
  EXPECT_EQ(fields_of(lines, "SJKN_021.PFM"),
            (std::vector<std::string>{"00   -10.000", "01  " + utf8_to_cp932_lossy("      －"),
                                      "02     6.000", "03    30.000", "04     2.000"}));
  EXPECT_EQ(fields_of(lines, "SJKN_022.PFM", 1)[0], "00    -5.000");
}

// γt is printed for a layer whose top stands above its side's water and "－" for one at or
// below it; γ' for a layer whose bottom reaches below it and "－" for one wholly above it (its
// bottom at the water or higher): the land side against the R.W.L. +0.6, the sea side against
// the L.W.L. -1.0 (the H.W.L. +1.8 above both counts for neither). Sand and clay rows alike.
TEST(DesignConditionsTest, UnitWeightsOfALayerWhollyOnOneSideOfItsWaterAreMarkedUnused) {
  struct Case {
    int side;
    double top, bottom;
    int soil;
    bool wet_used, submerged_used;
  };
  const Case cases[] = {
      {engine::SIDE_ACTIVE, 1.0, -20, 0, true, true},   {engine::SIDE_ACTIVE, 0.6, -20, 0, false, true},
      {engine::SIDE_ACTIVE, -0.5, -20, 1, false, true}, {engine::SIDE_ACTIVE, 3.0, 0.6, 1, true, false},
      {engine::SIDE_ACTIVE, 3.0, 1.0, 0, true, false},  {engine::SIDE_PASSIVE, 0.0, -20, 1, true, true},
      {engine::SIDE_PASSIVE, -1.0, -20, 1, false, true}, {engine::SIDE_PASSIVE, -4.0, -20, 0, false, true},
      {engine::SIDE_PASSIVE, 1.0, -1.0, 0, true, false},
  };
  for (const Case& c : cases) {
    auto d = base();
    d->water_levels[0] = 1.8;
    d->water_levels[1] = -1.0;
    d->water_levels[2] = 0.6;
    d->soil_layer_counts[c.side] = 1;
    d->soil_layers[c.side][0] = {c.top, c.bottom, 17.5, 9.5, c.soil, 30, 20, 1, 0, 0};
    const auto lines = report(*d);
    const auto fields = fields_of(lines, c.soil == 0 ? "SJKN_022.PFM" : "SJKN_021.PFM");
    ASSERT_GE(fields.size(), 3U) << c.side << " " << c.top;
    const std::string dash = utf8_to_cp932_lossy("      －");
    EXPECT_EQ(fields[1], c.wet_used ? "01    17.500" : "01  " + dash) << c.side << " " << c.top;
    EXPECT_EQ(fields[2], c.submerged_used ? "02     9.500" : "02  " + dash)
        << c.side << " " << c.top << " " << c.bottom;
  }
}

// The φ the engines take is the one stored; the page under it says where it came from. The
// formulas worked by hand: √(12×40) = √480 = 21.909, + 15 = 36.909, proposed as 36.9;
// √(20×20) = 20, + 15 = 35.000; √(12×30) = √360 = 18.974, + 20 = 38.974, proposed as 39.0.
TEST(DesignConditionsTest, BearingPhiSaysWhetherItWasTypedOrFromN) {
  struct Case {
    int formula, n;
    double phi;
    const char* note;
  };
  const Case cases[] = {
      {0, 40, 38.0, "（入力した値。平均Ｎ値による式の値 φ ＝ √(12×40) ＋ 15 ＝ 36.909 は用いない）"},
      {0, 40, 36.9, "（平均Ｎ値による式 φ ＝ √(12×40) ＋ 15 ＝ 36.909 を 0.1 度に丸めた値）"},
      {0, 40, 36.909, "（平均Ｎ値による式 φ ＝ √(12×40) ＋ 15 ＝ 36.909）"},
      {3, 20, 35.0, "（平均Ｎ値による式 φ ＝ √(20×20) ＋ 15 ＝ 35.000）"},
      {1, 30, 39.0, "（平均Ｎ値による式 φ ＝ √(12×30) ＋ 20 ＝ 38.974 を 0.1 度に丸めた値）"},
      // 0.1 off the proposal is no rounding of it
      {1, 30, 38.9, "（入力した値。平均Ｎ値による式の値 φ ＝ √(12×30) ＋ 20 ＝ 38.974 は用いない）"},
      // "入力値を使用" and a formula the list does not have: no formula to compare with
      {5, 40, 38.0, "（入力した値）"},
      {9, 40, 36.9, "（入力した値）"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    auto d = base();
    d->bearing_layer.phi_formula = c.formula;
    d->bearing_layer.mean_n = c.n;
    d->bearing_layer.phi = c.phi;
    const std::vector<std::string> fields = fields_of(report(*d), "SJKN_040.PFM");
    ASSERT_EQ(fields.size(), 7u);
    EXPECT_EQ(fields[3], engine::format_text("03  %8.3lf", c.phi));
    EXPECT_EQ(fields[6], "06  " + utf8_to_cp932_lossy(c.note));
  }
}

TEST(DesignConditionsTest, ClayBearingLayer) {
  auto d = base();
  d->bearing_layer.soil_type = 1;
  d->bearing_layer.unit_weight = 17;
  d->bearing_layer.cohesion = 120;
  d->bearing_layer.cohesion_gradient = 2.5;
  d->cohesion_reference_level = -12;  // where the cohesion 120 is given
  const auto lines = report(*d);
  EXPECT_EQ(templates(lines).back(), "SJKN_042.PFM");
  // No formula of a clay bearing layer takes its unit weight: "－" (the template says why).
  EXPECT_EQ(fields_of(lines, "SJKN_042.PFM"),
            (std::vector<std::string>{"00  " + utf8_to_cp932_lossy("      －"), "01   120.000",
                                      "02     2.500", "03   -12.000"}));
}

// The shape factor β is taken by the sandy bearing capacity of the block and tangent-circle
// bodies (β・γ・B'・Nγ) alone; the wall and lattice bodies take the long wall's Nγ term with 0.5:
// there β prints "－" with the reason beside it.
TEST(DesignConditionsTest, ShapeFactorMarkedWhereTheBearingCapacityTakesNone) {
  const struct {
    int pattern;
    bool used;
  } cases[] = {{PATTERN_BLOCK, true},
               {PATTERN_TANGENT_CIRCLES, true},
               {PATTERN_WALL, false},
               {PATTERN_LATTICE, false}};
  for (const auto& c : cases) {
    auto d = base();
    d->improvement_pattern = c.pattern;
    d->bearing_layer.unit_weight = 18;
    d->bearing_layer.shape_factor = 0.5;
    const auto fields = fields_of(report(*d), "SJKN_040.PFM");
    ASSERT_EQ(fields.size(), c.used ? 7U : 8U) << c.pattern;
    EXPECT_EQ(fields[0], "00    18.000") << c.pattern;
    EXPECT_EQ(fields[1], c.used ? "01     0.500" : "01  " + utf8_to_cp932_lossy("      －")) << c.pattern;
    if (!c.used) {
      EXPECT_EQ(fields[2], "07  " + utf8_to_cp932_lossy("（壁式・格子式の支持力では用いない）"));
    }
  }
}

// The water's unit weight is taken by the residual water behind the body (R.W.L. above the
// water in front), the buoyancy of a block given by its weight below the R.W.L., the NIKEN
// apparent kh and a liquefied sea layer's dynamic water, the last two in the seismic case. A
// section with none of them takes it nowhere: γw prints "－" and the line under it says why.
TEST(DesignConditionsTest, WaterUnitWeightMarkedWhereNothingWeighsWithIt) {
  struct Case {
    const char* what;
    void (*set)(ConditionData&);
    bool used;
  };
  const std::vector<Case> cases = {
      {"R.W.L. 0.6 above the L.W.L.: residual water", [](ConditionData& d) { d.water_levels[2] = 0.6; },
       true},
      {"R.W.L. on the L.W.L., nothing weighed with the water", [](ConditionData&) {}, false},
      {"a four-point block reaching below the R.W.L.", [](ConditionData& d) {
         d.wall_blocks[0].block_type = engine::BLOCK_QUAD;
         d.wall_blocks[0].head.ref_y = -2.0;
       },
       true},
      {"a four-point block wholly above the R.W.L.", [](ConditionData& d) {
         d.wall_blocks[0].block_type = engine::BLOCK_QUAD;
         d.wall_blocks[0].head.ref_y = 1.0;
         for (double& y : d.wall_blocks[0].quad.corner_y) y = 1.0;
       },
       false},
      {"NIKEN apparent kh, seismic", [](ConditionData& d) {
         d.seismic_check = 2;
         d.apparent_coef_method = 2;
       },
       true},
      {"NIKEN apparent kh, normal case alone", [](ConditionData& d) { d.apparent_coef_method = 2; },
       false},
      {"a liquefied sea layer, seismic", [](ConditionData& d) {
         d.seismic_check = 2;
         d.apparent_coef_method = 1;
         d.soil_layer_counts[engine::SIDE_PASSIVE] = 1;
         d.soil_layers[engine::SIDE_PASSIVE][0].liquefied = 1;
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto d = base();
    for (auto& b : d->wall_blocks) b.block_type = engine::BLOCK_EMPTY;
    d->water_levels[2] = d->water_levels[1];
    d->water_unit_weight = 10.1;
    c.set(*d);
    const auto lines = report(*d);
    const auto fields = fields_of(lines, "SJKN_000.PFM");
    ASSERT_EQ(fields.size(), 4U);
    EXPECT_EQ(fields[3], c.used ? "03    10.100" : "03  " + utf8_to_cp932_lossy("      －"));
    const auto names = templates(lines);
    ASSERT_GE(names.size(), 2U);
    EXPECT_EQ(names[1] == "SJKN_091.PFM", !c.used);
    if (!c.used) {
      EXPECT_EQ(fields_of(lines, "SJKN_091.PFM"),
                (std::vector<std::string>{"00  " + utf8_to_cp932_lossy(
                                              "γ$Sw$Z（－）：水圧・浮力を水の重量で求めない断面では用いない。")}));
    }
  }
}

}  // namespace
}  // namespace qvt::savelin
