// The condition listing and the input checklist from hand-set condition data: option lines at
// their last listed and at an unlisted value, names with "%" kept as they are, the surface and
// layer variants, and the cut of the listing into checklist pages of whole lines.
#include "common/cp932.h"
#include "common/tests/temp_dir.h"
#include "common/textfile.h"
#include "engines/savelin/savelin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qvt::savelin {
namespace {

using engine::ConditionData;

std::string sj(const char* utf8) { return utf8_to_cp932_lossy(utf8); }

std::vector<std::string> listing(const ConditionData& d) {
  qvt::testing::TempDir dir;
  engine::PrintFile f;
  EXPECT_TRUE(f.open(dir / "QVT_CHEK.TMP", {}));
  write_condition_listing(d, f);
  EXPECT_TRUE(f.close({}));
  const std::string bytes = read_file_bytes(dir / "QVT_CHEK.TMP").value_or("");
  EXPECT_TRUE(bytes.size() >= 2 && bytes.substr(bytes.size() - 2) == "\r\n");
  return split_lines(bytes);
}

bool has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Lines of the listing that begin with the given text.
int count_starting(const std::vector<std::string>& lines, const std::string& lead) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
    return l.rfind(lead, 0) == 0;
  }));
}

std::unique_ptr<ConditionData> base() {
  auto d = std::make_unique<ConditionData>();
  for (auto& b : d->wall_blocks) b.block_type = engine::BLOCK_EMPTY;
  // Checked in both cases, as the samples are.
  d->seismic_check = 2;
  return d;
}

TEST(ConditionListingTest, SectionsOpenWithAnEmptyLineAndTheirHeading) {
  const std::vector<std::string> lines = listing(*base());
  const char* headings[] = {"基本条件", "地震時", "外力", "上部工", "改良体",
                            "地表面", "支持層", "主働側土層", "受働側土層", "カスタマイズ"};
  std::vector<std::string> found;
  for (std::size_t i = 1; i < lines.size(); ++i)
    if (lines[i - 1].empty()) found.push_back(lines[i]);
  std::vector<std::string> want;
  for (const char* h : headings) want.push_back(sj(h));
  EXPECT_EQ(found, want);
  EXPECT_EQ(lines.front(), "");
}

// The land layer a liquefied sand, with the liquefied pressures' vertical rule `v`.
void liquefied_sand_vertical_rule(ConditionData& d, int v) {
  d.soil_layers[engine::SIDE_ACTIVE][0].soil_type = 0;
  d.soil_layers[engine::SIDE_ACTIVE][0].liquefied = 1;
  d.liquefied_vertical_rule = v;
}

TEST(ConditionListingTest, OptionLinesAtTheirLastAndAtAnUnlistedValue) {
  struct Case {
    const char* what;
    void (*set)(ConditionData&, int);
    int value;
    const char* line;  // nullptr: no line of the option
    const char* lead;  // the text every line of the option begins with
  };
  const Case cases[] = {
      {"pattern 3", [](ConditionData& d, int v) { d.improvement_pattern = v; }, PATTERN_LATTICE,
       "    改良地盤の形状：格子式", "    改良地盤の形状："},
      {"pattern 4", [](ConditionData& d, int v) { d.improvement_pattern = v; }, 4, nullptr,
       "    改良地盤の形状："},
      {"apparent 3", [](ConditionData& d, int v) { d.apparent_coef_method = v; }, 3,
       "    見かけの震度：荒井・横井の提案式", "    見かけの震度："},
      {"apparent 4", [](ConditionData& d, int v) { d.apparent_coef_method = v; }, 4, nullptr,
       "    見かけの震度："},
      {"shallow 3", [](ConditionData& d, int v) { d.shallow_clay_method = v; }, 3,
       "    粘性土土圧計算方法：見かけの震度を直線補間", "    粘性土土圧計算方法："},
      {"shallow -1", [](ConditionData& d, int v) { d.shallow_clay_method = v; }, -1, nullptr,
       "    粘性土土圧計算方法："},
      {"compare shallow 1", [](ConditionData& d, int v) { d.clay_compare_shallow = v; }, 1,
       "    海底面～海底面-10m：土層上限(海底面)の土圧強度と比較する", "    海底面～海底面-10m："},
      {"compare shallow 2", [](ConditionData& d, int v) { d.clay_compare_shallow = v; }, 2,
       nullptr, "    海底面～海底面-10m："},
      {"compare deep 1", [](ConditionData& d, int v) { d.clay_compare_deep = v; }, 1,
       "    海底面-10ｍ以深：土層上限の土圧強度と下限値を比較する", "    海底面-10ｍ以深："},
      {"compare deep 5", [](ConditionData& d, int v) { d.clay_compare_deep = v; }, 5, nullptr,
       "    海底面-10ｍ以深："},
      // The vertical rule's two ticked values: 2 leaves out the vertical part of every sandy
      // layer, not of the liquefied ones alone, and says so (a liquefied sand, which both
      // values take).
      {"vertical rule 1", liquefied_sand_vertical_rule, 1,
       "    ■主働土圧を流動土圧に置き換えた場合、鉛直方向の土圧は無視",
       "    ■主働土圧を流動土圧に置き換えた場合"},
      {"vertical rule 2", liquefied_sand_vertical_rule, 2,
       "    ■主働土圧を流動土圧に置き換えた場合、鉛直方向の土圧は無視（無条件に無視）",
       "    ■主働土圧を流動土圧に置き換えた場合"},
      {"seabed rule 1",
       [](ConditionData& d, int v) {
         d.active_seabed_rule = v;
         d.active_seabed_level = -12.5;
       },
       1, "    主働土圧を計算する際の海底面は入力値を使用 （-12.500）", "    主働土圧を計算する際"},
      {"seabed rule 2", [](ConditionData& d, int v) { d.active_seabed_rule = v; }, 2, nullptr,
       "    主働土圧を計算する際"},
      {"phi formula 5", [](ConditionData& d, int v) { d.bearing_layer.phi_formula = v; }, 5,
       "    Φを求める式：入力値を使用", "    Φを求める式："},
      {"phi formula 6", [](ConditionData& d, int v) { d.bearing_layer.phi_formula = v; }, 6,
       nullptr, "    Φを求める式："},
      {"friction 1", [](ConditionData& d, int v) { d.bearing_layer.friction_rule = v; }, 1,
       "    摩擦係数：μ=tanΦ", "    摩擦係数："},
      {"friction 2", [](ConditionData& d, int v) { d.bearing_layer.friction_rule = v; }, 2,
       nullptr, "    摩擦係数："},
      {"negative root 3",
       [](ConditionData& d, int v) { d.custom_options.negative_root_rule = v; }, 3,
       "    粘性土の土圧強度を求める時：ルート内がマイナス値の場合はΣγｈ＋ｗで計算",
       "    粘性土の土圧強度を求める時："},
      {"negative root 4",
       [](ConditionData& d, int v) { d.custom_options.negative_root_rule = v; }, 4, nullptr,
       "    粘性土の土圧強度を求める時："},
      {"surcharge method 2",
       [](ConditionData& d, int v) {
         d.surface_shape = 1;  // the method of an arbitrary surface
         d.custom_options.surcharge_method = v;
       },
       2,
       "    荷重計算方法：改良体底面における崩壊角より上載荷重を算出し、全土層の上載荷重とする",
       "    荷重計算方法："},
      {"surcharge method 3",
       [](ConditionData& d, int v) {
         d.surface_shape = 1;  // the method of an arbitrary surface
         d.custom_options.surcharge_method = v;
       },
       3, nullptr,
       "    荷重計算方法："},
      {"toe rule 0", [](ConditionData& d, int v) { d.custom_options.toe_confinement_rule = v; },
       0, "    ■改良体の端趾圧の検討において、着底部における改良体端部の側方拘束圧を考慮する",
       "    ■改良体の端趾圧"},
      {"toe rule 2", [](ConditionData& d, int v) { d.custom_options.toe_confinement_rule = v; },
       2,
       "    ■改良体の端趾圧の検討において、着底部における改良体端部の側方拘束圧を考慮する "
       "Ｐ＝受働土圧強度",
       "    ■改良体の端趾圧"},
      {"toe rule 1", [](ConditionData& d, int v) { d.custom_options.toe_confinement_rule = v; },
       1, "    □改良体の端趾圧の検討において、着底部における改良体端部の側方拘束圧を考慮する",
       "    □改良体の端趾圧"},
      {"toe rule 7", [](ConditionData& d, int v) { d.custom_options.toe_confinement_rule = v; },
       7, "    □改良体の端趾圧の検討において、着底部における改良体端部の側方拘束圧を考慮する",
       "    □改良体の端趾圧"},
      {"rounding 9", [](ConditionData& d, int v) { d.custom_options.seismic_rounding = v; }, 9,
       "    設計震度、見かけの震度の丸め方法：二捨三五入、七捨八入",
       "    設計震度、見かけの震度の丸め方法："},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto d = base();
    // A clay layer on the land side: the clay options are used.
    d->soil_layer_counts[engine::SIDE_ACTIVE] = 1;
    d->soil_layers[engine::SIDE_ACTIVE][0].soil_type = 1;
    c.set(*d, c.value);
    const std::vector<std::string> lines = listing(*d);
    const int expected = c.line ? 1 : 0;
    EXPECT_EQ(count_starting(lines, sj(c.lead)), expected);
    if (c.line) {
      EXPECT_TRUE(has(lines, sj(c.line)));
    }
  }
}

TEST(ConditionListingTest, TangentCirclePatternEndsWithAPercentSign) {
  auto d = base();
  d->improvement_pattern = PATTERN_TANGENT_CIRCLES;
  d->improvement_ratio = 100;
  EXPECT_TRUE(has(listing(*d), sj("    改良地盤の形状：接円式（改良率100.0%）")));
}

// Each quantity under its own name with the value the calculation uses: the friction
// coefficient tan 40° = 0.8391 by the rule μ = tanΦ (the typed 0.000 is not used), the typed
// one otherwise; the friction angle as Φ, not as a bearing capacity factor; the allowable shear
// stress marked as not used by the tangent-circle pattern (its base resists with 1/2·quck·ap);
// the clay's cohesion at the cohesion reference level.
TEST(ConditionListingTest, QuantitiesAreNamedAndValuedAsTheCalculationUsesThem) {
  struct Case {
    const char* what;
    std::function<void(ConditionData&)> set;
    std::vector<const char*> lines;
  };
  const Case cases[] = {
      {"tan rule",
       [](ConditionData& d) {
         d.bearing_layer.friction_rule = 1;
         d.bearing_layer.phi = 40;
         d.bearing_layer.bearing_nr = 114;
         d.bearing_layer.bearing_nq = 80;
       },
       {"    内部摩擦角  Φ：            40.000（入力値。式による値 15.000 は用いない）",
        "    支持力係数  Ｎγ：         114.000",
        "                Ｎｑ：          80.000", "    摩擦係数    μ：             0.839（＝tanΦ）"}},
      {"typed friction",
       [](ConditionData& d) {
         d.bearing_layer.friction_rule = 0;
         d.bearing_layer.phi = 40;
         d.bearing_layer.friction_mu = 0.6;
       },
       {"    摩擦係数    μ：             0.600"}},
      {"tangent circles",
       [](ConditionData& d) {
         d.improvement_pattern = PATTERN_TANGENT_CIRCLES;
         d.allowable_stresses[1][0] = 165;
         d.allowable_stresses[1][1] = 250;
       },
       {"    許容せん断応力度：              －        －（接円式では用いない）"}},
      {"block",
       [](ConditionData& d) {
         d.improvement_pattern = PATTERN_BLOCK;
         d.allowable_stresses[1][0] = 165;
         d.allowable_stresses[1][1] = 250;
       },
       {"    許容せん断応力度：         165.000   250.000"}},
      // φ as the design conditions say where it came from (worked there): typed over the
      // formula, the formula's proposal, the formula's value, no formula.
      {"phi typed over the formula",
       [](ConditionData& d) {
         d.bearing_layer.mean_n = 40;
         d.bearing_layer.phi = 38;
       },
       {"    平均Ｎ値：                      40", "    Φを求める式：Φ＝√(12N)+15°",
        "    内部摩擦角  Φ：            38.000（入力値。式による値 36.909 は用いない）"}},
      {"phi proposed by the formula",
       [](ConditionData& d) {
         d.bearing_layer.mean_n = 40;
         d.bearing_layer.phi = 36.9;
       },
       {"    内部摩擦角  Φ：            36.900（式による値 36.909 を 0.1 度に丸めた値）"}},
      {"phi of the formula unrounded",
       [](ConditionData& d) {
         d.bearing_layer.phi_formula = 3;
         d.bearing_layer.mean_n = 20;
         d.bearing_layer.phi = 35;
       },
       {"    内部摩擦角  Φ：            35.000（式による値）"}},
      {"phi typed with no formula",
       [](ConditionData& d) {
         d.bearing_layer.phi_formula = 5;
         d.bearing_layer.mean_n = 40;
         d.bearing_layer.phi = 36.9;
       },
       {"    Φを求める式：入力値を使用", "    内部摩擦角  Φ：            36.900（入力値）"}},
      // Only the tangent circles take the design strength; elsewhere no number stands for it.
      {"design strength, tangent circles",
       [](ConditionData& d) {
         d.improvement_pattern = PATTERN_TANGENT_CIRCLES;
         d.allowable_stresses[2][0] = 1500, d.allowable_stresses[2][1] = 1500;
       },
       {"    設計基準強度：            1500.000  1500.000"}},
      {"design strength, lattice",
       [](ConditionData& d) {
         d.improvement_pattern = PATTERN_LATTICE;
         d.allowable_stresses[2][0] = 1500, d.allowable_stresses[2][1] = 1500;
       },
       {"    設計基準強度：                  －        －（格子式では用いない）"}},
      {"design strength, block",
       [](ConditionData& d) { d.improvement_pattern = PATTERN_BLOCK; },
       {"    設計基準強度：                  －        －（ブロック式では用いない）"}},
      {"design strength, wall",
       [](ConditionData& d) { d.improvement_pattern = PATTERN_WALL; },
       {"    設計基準強度：                  －        －（壁式では用いない）"}},
      {"clay bearing layer",
       [](ConditionData& d) {
         d.bearing_layer.soil_type = 1;
         d.bearing_layer.cohesion = 232;
         d.cohesion_reference_level = -12;
       },
       {"    粘着基準線での粘着力：     232.000（粘着基準線の標高 -12.000）"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto d = base();
    c.set(*d);
    const std::vector<std::string> lines = listing(*d);
    for (const char* line : c.lines) EXPECT_TRUE(has(lines, sj(line))) << line;
  }
}

// An input the pattern's checks or the chosen options do not take is listed with the one mark of
// an unused input, "－" in each of its columns, and the reason; the number typed, meaning nothing
// for the section, is not listed: the pull-out factors and pitch but on the wall pattern (the
// only one with a pull-out check), the superstructure's reaction and its width on a block body,
// the three factors of the design coefficients when the coefficients are typed, the allowable
// shear stress of a tangent-circle body, the bearing layer's shape factor where the wall and
// lattice bearing capacity takes none, a clay bearing layer's unit weight. The formulas read as the
// calculation works them: √(12N), and the general apparent coefficient with kh (not the inertia's
// Kh) and γ = γ' + 10.
TEST(ConditionListingTest, InputsNotUsedAreMarkedAndFormulasReadAsWorked) {
  struct Case {
    const char* what;
    std::function<void(ConditionData&)> set;
    std::vector<const char*> lines;
  };
  const auto loads = [](ConditionData& d, int pattern) {
    d.improvement_pattern = pattern;
    d.safety_factors[3][0] = 1.2, d.safety_factors[3][1] = 1.0;
    d.custom_options.pullout_pitch = 0.5;
    d.body_reactions[0].reaction = 150, d.body_reactions[1].reaction = 120;
    d.body_reactions[0].spread_width = 2, d.body_reactions[1].spread_width = 2.5;
  };
  const Case cases[] = {
      {"lattice", [&](ConditionData& d) { loads(d, PATTERN_LATTICE); },
       {"    抜け出し安全率：                －        －（格子式では用いない）",
        "    抜け出しの検討ピッチ：          －（格子式では用いない）",
        "    本体工の地盤反力：         150.000   120.000",
        "    分布幅：                     2.000     2.500"}},
      {"wall", [&](ConditionData& d) { loads(d, PATTERN_WALL); },
       {"    抜け出し安全率：               1.2       1.0",
        "    抜け出しの検討ピッチ：       0.500", "    本体工の地盤反力：         150.000   120.000"}},
      {"block", [&](ConditionData& d) { loads(d, PATTERN_BLOCK); },
       {"    抜け出し安全率：                －        －（ブロック式では用いない）",
        "    本体工の地盤反力：              －        －（ブロック式では用いない）",
        "    分布幅：                        －        －（ブロック式では用いない）",
        "    分散角：                    30.000    30.000"}},
      {"tangent circles", [&](ConditionData& d) { loads(d, PATTERN_TANGENT_CIRCLES); },
       {"    抜け出しの検討ピッチ：          －（接円式では用いない）",
        "    分布幅：                     2.000     2.500",
        "    許容せん断応力度：              －        －（接円式では用いない）",
        "    設計基準強度：               0.000     0.000"}},
      {"lattice on sand",
       [](ConditionData& d) {
         d.improvement_pattern = PATTERN_LATTICE;
         d.bearing_layer.unit_weight = 18, d.bearing_layer.shape_factor = 0.5;
       },
       {"    単位体積重量：              18.000",
        "    形状係数：                      －（壁式・格子式の支持力では用いない）",
        "    許容せん断応力度：           0.000     0.000",
        "    設計基準強度：                  －        －（格子式では用いない）"}},
      {"block on sand",
       [](ConditionData& d) {
         d.improvement_pattern = PATTERN_BLOCK;
         d.bearing_layer.shape_factor = 0.5;
       },
       {"    形状係数：                   0.500"}},
      {"clay bearing layer",
       [](ConditionData& d) {
         d.bearing_layer.soil_type = 1;
         d.bearing_layer.unit_weight = 17;
       },
       {"    単位体積重量：                  －（粘性土の支持層では用いない）"}},
      {"typed coefficients",
       [](ConditionData& d) {
         d.seismic_coef_mode = 0;
         d.apparent_coef_method = 1;
       },
       {"    地域別震度：                    －        －（直接入力では用いない）",
        "    地盤種別係数：                  －        －（直接入力では用いない）",
        "    重要度係数：                    －        －（直接入力では用いない）",
        "    見かけの震度：一般式（k'＝γ/(γ-10)・kh、γ＝γ'＋10）"}},
      {"coefficients from factors",
       [](ConditionData& d) {
         d.seismic_coef_mode = 1;
         d.regional_coef[0] = 0.15, d.ground_type_factor[0] = 1.2, d.importance_factor[0] = 1.0;
       },
       {"    地域別震度：                  0.15      0.00", "    地盤種別係数：                 1.2       0.0",
        "    重要度係数：                   1.0       0.0"}},
      {"phi formulas",
       [](ConditionData& d) { d.bearing_layer.phi_formula = 0; },
       {"    Φを求める式：Φ＝√(12N)+15°"}},
      {"phi formula 3",
       [](ConditionData& d) { d.bearing_layer.phi_formula = 3; },
       {"    Φを求める式：Φ＝√(20N)+15°"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto d = base();
    c.set(*d);
    const std::vector<std::string> lines = listing(*d);
    for (const char* line : c.lines) EXPECT_TRUE(has(lines, sj(line))) << line;
  }
}

TEST(ConditionListingTest, NamesWithAPercentSignArePrintedAsTheyAre) {
  auto d = base();
  d->job_name.assign("quay %d %s 100%");
  d->external_forces[1][2].name.assign("bollard 50%");
  d->external_forces[1][2].vertical = 1.5;
  d->external_forces[0][0].name.assign(sj("係船柱"));
  const std::vector<std::string> lines = listing(*d);
  EXPECT_TRUE(has(lines, sj("    業務名称：") + "quay %d %s 100%"));
  // 22 bytes right-aligned: a six-byte CP932 name gets 16 blanks.
  EXPECT_TRUE(has(lines, sj("    常時：  [") + std::string(16, ' ') + sj("係船柱]") +
                             "     0.000     0.000     0.000     0.000"));
  // A row after a case's first has its number: the third row of the seismic case.
  EXPECT_TRUE(has(lines, sj("         3：[") + "           bollard 50%]     1.500     0.000     0.000"
                         "     0.000"));
}

TEST(ConditionListingTest, SurfaceVariants) {
  auto d = base();
  d->seabed_surcharge[0] = 5;
  d->seabed_surcharge[1] = 2.5;
  const std::string seabed = sj("    上載荷重 受働側：            5.000     2.500");
  std::vector<std::string> lines = listing(*d);
  EXPECT_TRUE(has(lines, sj("    地表面形状：直線形状")));
  EXPECT_TRUE(has(lines, seabed));
  EXPECT_EQ(count_starting(lines, sj("    任意形状")), 0);
  EXPECT_EQ(count_starting(lines, sj("    盛土層")), 0);

  d->surface_shape = 1;
  d->surface_point_count = 0;
  lines = listing(*d);
  EXPECT_TRUE(has(lines, seabed));
  // A point line and a range line begin alike, and so does the external forces' second top
  // surcharge: that and range 2 alone.
  EXPECT_EQ(count_starting(lines, sj("    任意形状 1：")), 1);
  EXPECT_EQ(count_starting(lines, sj("             2：")), 2);

  d->surface_point_count = 3;
  d->surface_points[2] = {0, 12.5, -1.25};
  d->surcharge_ranges[4] = {1, 2, {3.126, 4}};
  lines = listing(*d);
  EXPECT_TRUE(has(lines, sj("             3：                12.500    -1.250")));
  EXPECT_EQ(count_starting(lines, sj("             2：")), 3);  // top surcharge, point and range
  EXPECT_EQ(count_starting(lines, sj("             4：")), 1);  // the range alone
  // All five ranges, loads with two decimals.
  EXPECT_TRUE(has(lines, sj("             5：                 1.000     2.000      3.13      4.00")));
  EXPECT_EQ(count_starting(lines, sj("                 3：")), 1);  // all three embankment rows
}

// Each layer lists what its soil is worked with: a sandy layer φ alone, a clay layer c and k
// alone, the others (kept from before the soil was changed: the sand's c 5 and k 0.5, the clay's
// φ 28) as "－" on both sides; a land layer the slurry of a liquefied one only. γt is listed for a
// layer whose top stands above its side's water and is "－" for one at or below it: the land
// clay's top -5 at the R.W.L. -5, the same clay at sea above the L.W.L. -6 (the H.W.L. -8 below
// both counts for neither).
TEST(ConditionListingTest, LayersListWhatTheirSoilUsesAndTheSlurryOfLiquefiedLayersOnly) {
  auto d = base();
  d->water_levels[0] = -8;
  d->water_levels[1] = -6;
  d->water_levels[2] = -5;
  d->soil_layer_counts[engine::SIDE_ACTIVE] = 2;
  d->soil_layer_counts[engine::SIDE_PASSIVE] = 1;
  engine::SoilLayer& liquid = d->soil_layers[engine::SIDE_ACTIVE][0];
  liquid = {3, -5, 18, 10, 0, 30, 5, 0.5, 1, 12.5};
  engine::SoilLayer& clay = d->soil_layers[engine::SIDE_ACTIVE][1];
  clay = {-5, -10, 16, 6, 1, 28, 30, 2, 0, 12.5};
  d->soil_layers[engine::SIDE_PASSIVE][0] = clay;
  const std::vector<std::string> lines = listing(*d);
  // The liquefied sand from +3 down to the R.W.L. -5 lies wholly above it: its γ' is unused.
  EXPECT_TRUE(has(lines, "  1" + sj("：") + "   3.000  -5.000  " + sj("砂質土") + "   30.00" +
                             sj("        －        －") + "    18.000" + sj("        －") +
                             "    12.500"));
  EXPECT_TRUE(has(lines, "  2" + sj("：") + "  -5.000 -10.000  " + sj("粘性土") + sj("      －") +
                             "    30.000     2.000" + sj("        －") + "     6.000     -----"));
  EXPECT_TRUE(has(lines, "  1" + sj("：") + "  -5.000 -10.000  " + sj("粘性土") + sj("      －") +
                             "    30.000     2.000    16.000     6.000"));
}

// Runs the checklist writer in a folder that holds a listing of the given lines.
class ChecklistTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
  }
  void TearDown() override { std::filesystem::current_path(old_); }

  void write_listing(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& l : lines) bytes += l + "\r\n";
    ASSERT_TRUE(write_file_bytes(dir_ / "QVT_CHEK.TMP", bytes));
  }
  std::string file(const char* name) { return read_file_bytes(dir_ / name).value_or("?"); }

  qvt::testing::TempDir dir_;
  std::filesystem::path old_;
};

std::vector<std::string> numbered(int n, std::size_t width = 0) {
  std::vector<std::string> lines;
  for (int i = 1; i <= n; ++i) {
    std::string l = "line " + std::to_string(i);
    if (width > l.size()) l += std::string(width - l.size(), 'x');
    lines.push_back(l);
  }
  return lines;
}

std::string page_of(const std::vector<std::string>& lines, std::size_t from, std::size_t to) {
  std::string out = "QVT_CHEK.PFM\r\n63\r\n";
  for (std::size_t i = from; i < to; ++i) out += lines[i] + "\r\n";
  return out;
}

TEST_F(ChecklistTest, SixtyLinesMakeOnePageSixtyOneMakeTwo) {
  auto d = base();
  d->project_title.assign("quay");
  engine::WallBlock& b = d->wall_blocks[0];
  b.block_type = engine::BLOCK_RECTANGLE;
  const std::string head = sj("入力条件チェックリスト") + "\r\n" +
                           "   0   0   0   0   0   0        quay\r\n";
  // The block's pages stand in the block conditions report; the checklist says so.
  // The end record counts the lines before it: the two head lines, the pages and this one.
  const std::string blocks = "$0  QVT_CHEB.PFM\r\n";

  std::vector<std::string> lines = numbered(60);
  write_listing(lines);
  write_input_checklist(*d);
  EXPECT_EQ(file("QVT_CHE1.PFM"), page_of(lines, 0, 60));
  std::string ck = file("DM0000CK.PDT");
  EXPECT_EQ(ck, head + "$0  QVT_CHE1.PFM\r\n" + blocks + "$E  4\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "QVT_CHE2.PFM"));

  lines = numbered(61);
  write_listing(lines);
  write_input_checklist(*d);
  EXPECT_EQ(file("QVT_CHE1.PFM"), page_of(lines, 0, 60));
  EXPECT_EQ(file("QVT_CHE2.PFM"), page_of(lines, 60, 61));
  ck = file("DM0000CK.PDT");
  EXPECT_EQ(ck, head + "$0  QVT_CHE1.PFM\r\n$0  QVT_CHE2.PFM\r\n" + blocks + "$E  5\r\n");
}

TEST_F(ChecklistTest, LongLinesStayWholeAndPagesStopAtTen) {
  auto d = base();
  // 200-byte lines would have been cut at 127 bytes; 700 lines fill ten pages and no more.
  std::vector<std::string> lines = numbered(700, 200);
  write_listing(lines);
  write_input_checklist(*d);
  for (int n = 1; n <= 10; ++n)
    EXPECT_EQ(file(("QVT_CHE" + std::to_string(n) + ".PFM").c_str()),
              page_of(lines, (n - 1) * 60, n * 60));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "QVT_CHE11.PFM"));
  const std::string ck = file("DM0000CK.PDT");
  // No block: no block pages in the block conditions report and no line pointing to them.
  EXPECT_NE(ck.find("$0  QVT_CHE10.PFM\r\n$E  12\r\n"), std::string::npos);
}

TEST_F(ChecklistTest, MissingListingStopsBeforeTheChecklist) {
  auto d = base();
  EXPECT_THROW(write_input_checklist(*d), engine::EngineStop);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "DM0000CK.PDT"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "QVT_CHE1.PFM"));
}

TEST_F(ChecklistTest, WrittenListingReadBackGivesTheSamePageBytes) {
  auto d = base();
  d->job_name.assign("100% quay");
  write_condition_listing(*d);
  write_input_checklist(*d);
  const std::string listing_bytes = file("QVT_CHEK.TMP");
  const std::string page = file("QVT_CHE1.PFM");
  std::string pages;
  for (int n = 1; std::filesystem::exists(dir_ / ("QVT_CHE" + std::to_string(n) + ".PFM")); ++n)
    pages += file(("QVT_CHE" + std::to_string(n) + ".PFM").c_str()).substr(18);  // after "63"
  EXPECT_EQ(pages, listing_bytes);
  EXPECT_EQ(page.rfind("QVT_CHEK.PFM\r\n63\r\n\r\n" + sj("基本条件") + "\r\n", 0), 0u);
}

// The settings a section does not use are listed with the mark and why, one line each, in
// place of their values or sentences: the clay settings where no layer is clay, the
// liquefaction settings where no layer liquefies, K0 and the toe option on the tangent
// circles, which have no toe pressure check.
TEST(ConditionListingTest, SettingsTheSectionDoesNotUseAreMarkedWithWhy) {
  struct Case {
    const char* what;
    void (*set)(ConditionData&);
    std::vector<const char*> lines;
  };
  const std::vector<Case> cases = {
      {"no clay, no liquefied layer", [](ConditionData& d) {
         d.soil_layer_counts[engine::SIDE_ACTIVE] = 1;
         d.soil_layers[engine::SIDE_ACTIVE][0].soil_type = 0;
       },
       {"    粘着基準線の標高：              －（粘性土のない断面では用いない）",
        "    粘性土土圧強度式：－（主働側に粘性土の層がない断面では用いない）",
        "    粘性土土圧計算方法：－（主働側に粘性土の層がない断面では用いない）",
        "    海底面～海底面-10m：－（主働側に粘性土の層がない断面では用いない）",
        "    海底面-10ｍ以深：－（主働側に粘性土の層がない断面では用いない）",
        "    粘性土崩壊角：                  －        －（主働側に粘性土の層がない断面では用いない）",
        "    荷重計算方法：－（地表面が直線形状の断面では用いない）",
        "    残留水位位置：－（見かけの震度が二建の提案式でない断面では用いない）",
        "    前面水位位置：－（見かけの震度が二建の提案式でない断面では用いない）",
        "    圧密平衡係数：                  －（主働側に粘性土の層がない断面では用いない）",
        "    粘性土の土圧強度を求める時：－（主働側に粘性土の層がない断面では用いない）",
        "    液状化土圧係数：                －（液状化する層がない断面では用いない）",
        "    －主働土圧を流動土圧に置き換えた場合、鉛直方向の土圧は無視（液状化する層がない断面では用いない）",
        // The R.W.L. on the L.W.L. and no block weighed with the water.
        "    水の単位体積重量：              －（水圧・浮力を水の重量で求めない断面では用いない）"}},
      {"tangent circles", [](ConditionData& d) { d.improvement_pattern = PATTERN_TANGENT_CIRCLES; },
       {"    静止土圧係数：                  －（接円式では用いない）",
        "    －改良体の端趾圧の検討の側方拘束圧（接円式では用いない）"}},
      // The NIKEN apparent kh measures from the R.W.L.; the rule puts the ground top in its
      // place only where the water stands on the ground top or above it.
      {"NIKEN, the R.W.L. a millimetre under the ground top", [](ConditionData& d) {
         d.apparent_coef_method = 2;
         d.soil_layer_counts[engine::SIDE_ACTIVE] = 1;
         d.soil_layers[engine::SIDE_ACTIVE][0].top_level = 2.0;
         d.water_levels[2] = 1.999;
       },
       {"    残留水位位置：－（残留水位が地表面より下にある断面では用いない）"}},
      {"NIKEN, the R.W.L. on the ground top", [](ConditionData& d) {
         d.apparent_coef_method = 2;
         d.soil_layer_counts[engine::SIDE_ACTIVE] = 1;
         d.soil_layers[engine::SIDE_ACTIVE][0].top_level = 2.0;
         d.water_levels[2] = 2.0;
         d.custom_options.residual_water_rule = 1;
       },
       {"    残留水位位置：地表面天端位置を残留水位位置として使用",
        // no sea layer: the L.W.L.'s rule has no sandy row to take it
        "    前面水位位置：－（受働側が粘性土のみでは用いない）"}},
      // A land clay under a straight surface: the normal angle goes unused, the seismic one is
      // taken where the root turns negative. Under an arbitrary surface both, and the
      // surcharge's reference level with them.
      {"land clay, straight surface", [](ConditionData& d) {
         d.soil_layer_counts[engine::SIDE_ACTIVE] = 1;
         d.soil_layers[engine::SIDE_ACTIVE][0].soil_type = 1;
         d.custom_options.clay_collapse_angle[0] = 60;
         d.custom_options.clay_collapse_angle[1] = 45;
       },
       {"    粘性土崩壊角：                  －    45.000（常時：地表面が直線形状の断面では用いない）"}},
      {"land clay, arbitrary surface", [](ConditionData& d) {
         d.soil_layer_counts[engine::SIDE_ACTIVE] = 1;
         d.soil_layers[engine::SIDE_ACTIVE][0].soil_type = 1;
         d.surface_shape = 1;
         d.custom_options.clay_collapse_angle[0] = 60;
         d.custom_options.clay_collapse_angle[1] = 45;
         d.custom_options.surcharge_method = 2;
       },
       {"    粘性土崩壊角：              60.000    45.000",
        "    荷重計算方法：改良体底面における崩壊角より上載荷重を算出し、全土層の上載荷重とする"}},
      // The passive clay's (Σγh＋w)＋2c takes none of the clay options, nor the seabed's slope;
      // the cohesion's reference level gives its c, which grows with depth.
      {"sea clay alone", [](ConditionData& d) {
         d.soil_layer_counts[engine::SIDE_ACTIVE] = 1;
         d.soil_layer_counts[engine::SIDE_PASSIVE] = 1;
         d.soil_layers[engine::SIDE_PASSIVE][0].soil_type = 1;
         d.soil_layers[engine::SIDE_PASSIVE][0].cohesion_gradient = 1.5;
         d.seabed_slope_angle = 5.7;
         d.cohesion_reference_level = -3.0;
       },
       {"    粘性土崩壊角：                  －        －（主働側に粘性土の層がない断面では用いない）",
        "    粘着基準線の標高：          -3.000",
        "    粘性土土圧強度式：－（主働側に粘性土の層がない断面では用いない）",
        "    圧密平衡係数：                  －（主働側に粘性土の層がない断面では用いない）",
        "    粘性土の土圧強度を求める時：－（主働側に粘性土の層がない断面では用いない）",
        "    傾斜角：                     0.000        －（受働側が粘性土のみでは用いない）"}},
      // Clays whose c is the same at every depth (k 0), the bearing layer's too: the level
      // their c is given at changes nothing.
      {"clays of k 0", [](ConditionData& d) {
         d.soil_layer_counts[engine::SIDE_ACTIVE] = 1;
         d.soil_layer_counts[engine::SIDE_PASSIVE] = 1;
         d.soil_layers[engine::SIDE_ACTIVE][0].soil_type = 1;
         d.soil_layers[engine::SIDE_PASSIVE][0].soil_type = 1;
         d.bearing_layer.soil_type = 1;
         d.cohesion_reference_level = -3.0;
       },
       {"    粘着基準線の標高：              －（粘着勾配がすべて 0 の断面では用いない）"}},
      // Checked in the normal case alone: every value of the seismic case is marked, and the
      // settings only that case takes, whatever the section's soils.
      {"normal case alone", [](ConditionData& d) {
         d.seismic_check = 0;
         d.soil_layer_counts[engine::SIDE_ACTIVE] = 1;
         d.soil_layers[engine::SIDE_ACTIVE][0].soil_type = 1;
         d.safety_factors[1][0] = 1.2;
         d.safety_factors[1][1] = 1.1;
         d.allowable_stresses[0][0] = 600;
         d.allowable_stresses[0][1] = 900;
         d.seabed_surcharge[0] = 10;
         d.seabed_surcharge[1] = 5;
         d.custom_options.clay_collapse_angle[1] = 45;
       },
       {"    許容圧縮応力度：           600.000        －（地震時の検討をしない断面では用いない）",
        "    転倒安全率：                   1.2        －（地震時の検討をしない断面では用いない）",
        "    設計震度：                      －        －（地震時の検討をしない断面では用いない）",
        "    見かけの震度：－（地震時の検討をしない断面では用いない）",
        "    RWL位置の震度の取り扱い：－（地震時の検討をしない断面では用いない）",
        "    粘性土土圧強度式：（式-1）と（式-2）を比較し、構造物に危険となる土圧分布をとる",
        "    粘性土土圧強度式：－（地震時の検討をしない断面では用いない）",
        "    海底面～海底面-10m：－（地震時の検討をしない断面では用いない）",
        "    動水圧合力：                    －（地震時の検討をしない断面では用いない）",
        "    上載荷重 受働側：           10.000        －（地震時の検討をしない断面では用いない）",
        "    粘性土崩壊角：                  －        －（常時：地表面が直線形状の断面では用いない、"
        "地震時：地震時の検討をしない断面では用いない）",
        "    粘性土の土圧強度を求める時：－（地震時の検討をしない断面では用いない）",
        "    設計震度、見かけの震度の丸め方法：－（地震時の検討をしない断面では用いない）"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto d = base();
    c.set(*d);
    const std::vector<std::string> lines = listing(*d);
    for (const char* line : c.lines) EXPECT_TRUE(has(lines, sj(line))) << line;
  }
  // A clay layer and a liquefied one: the same settings with their values.
  auto d = base();
  d->soil_layer_counts[engine::SIDE_ACTIVE] = 2;
  d->soil_layers[engine::SIDE_ACTIVE][0].soil_type = 1;
  d->soil_layers[engine::SIDE_ACTIVE][0].cohesion_gradient = 1.5;
  d->soil_layers[engine::SIDE_ACTIVE][1].liquefied = 1;
  d->cohesion_reference_level = 2.5;
  d->liquefied_pressure_coef = 0.5;
  d->custom_options.consolidation_coef_kc = 0.3;
  const std::vector<std::string> lines = listing(*d);
  for (const char* line : {"    粘着基準線の標高：           2.500", "    液状化土圧係数：             0.500",
                           "    圧密平衡係数：               0.300",
                           "    粘性土土圧強度式：（式-1）と（式-2）を比較し、構造物に危険となる土圧分布をとる"})
    EXPECT_TRUE(has(lines, sj(line))) << line;
}

// The superstructure's load spreads from its check point down to the body's top (the highest
// improved-soil level): from a point on that top it spreads over no height, so neither the
// angle nor the width is taken; a block body keeps the angle where its top may slope (a
// polygon) and never takes the width.
TEST(ConditionListingTest, SpreadAngleAndWidthMarkedWhereTheCheckPointIsOnTheBodyTop) {
  struct Case {
    const char* what;
    int pattern;
    double check_y;
    bool polygon;
    const char* width;
    const char* angle;
  };
  const char* const on_top = "        －        －（検討点が改良体の上面にある断面では用いない）";
  const Case cases[] = {
      {"wall, on the top", PATTERN_WALL, -5.0, false, on_top, on_top},
      {"wall, a millimetre above", PATTERN_WALL, -4.999, false, "     2.000     2.500",
       "    35.000    30.000"},
      {"tangent circles, on the top", PATTERN_TANGENT_CIRCLES, -5.0, false, on_top, on_top},
      {"block, on a level top", PATTERN_BLOCK, -5.0, false,
       "        －        －（ブロック式では用いない）", on_top},
      {"block, on a polygon's top", PATTERN_BLOCK, -5.0, true,
       "        －        －（ブロック式では用いない）", "    35.000    30.000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto d = base();
    d->improvement_pattern = c.pattern;
    // An improved-soil rectangle from -10 up to -5 (and a polygon whose highest vertex is -5).
    engine::WallBlock& r = d->wall_blocks[0];
    r.block_type = engine::BLOCK_SOIL_RECTANGLE;
    r.head.ref_y = -10;
    r.polygon.vertex_x[0] = 8;
    r.polygon.vertex_y[0] = 5;
    if (c.polygon) {
      engine::WallBlock& p = d->wall_blocks[1];
      p.block_type = engine::BLOCK_SOIL_POLYGON;
      p.head.ref_y = -10;
      p.polygon.vertex_count = 3;
      p.polygon.vertex_x[1] = 8;
      p.polygon.vertex_y[1] = 5;
      p.polygon.vertex_y[2] = 4;
    }
    d->body_reactions[0] = {2, c.check_y, 2.0, 5.0, 300, 0};
    d->body_reactions[1] = {2, c.check_y, 2.5, 0.0, 400, 0};
    const std::vector<std::string> lines = listing(*d);
    EXPECT_TRUE(has(lines, sj((std::string("    分布幅：                ") + c.width).c_str())))
        << c.width;
    EXPECT_TRUE(has(lines, sj((std::string("    分散角：                ") + c.angle).c_str())))
        << c.angle;
  }
}

// The liquefied pressures' vertical rule by what each of its values takes: its first two values
// differ on a liquefied sandy land layer in the seismic case alone, its third leaves out the
// vertical part of every sandy land layer. Where the section's value takes nothing the box is
// the mark, with the reason; without a sandy land layer no value takes anything and the line is
// one whichever the value. The second value steps to the third, which moves the results of
// every section with a sandy land layer: it is not marked there, and where it left nothing out
// the line says so. And the water's unit weight, marked only where neither residual
// water, a block given by its weight under the R.W.L., the NIKEN kh nor a liquefied sea layer
// takes it.
TEST(ConditionListingTest, LiquefiedVerticalRuleAndWaterMarkedByWhatTheSectionTakes) {
  struct Case {
    const char* what;
    void (*set)(ConditionData&);
    const char* line;
  };
  const char* const unused_vertical =
      "    －主働土圧を流動土圧に置き換えた場合、鉛直方向の土圧は無視（主働側に砂質土の層がない断面では用いない）";
  const std::vector<Case> cases = {
      {"rule 1, land clay alone", [](ConditionData& d) { d.liquefied_vertical_rule = 1; }, unused_vertical},
      {"rule 2, land clay alone", [](ConditionData& d) { d.liquefied_vertical_rule = 2; }, unused_vertical},
      {"rule 0, land clay alone", [](ConditionData& d) { d.liquefied_vertical_rule = 0; }, unused_vertical},
      {"rule 2, a sand not liquefied", [](ConditionData& d) {
         d.soil_layers[engine::SIDE_ACTIVE][1].soil_type = 0;
         d.liquefied_vertical_rule = 2;
       },
       "    ■主働土圧を流動土圧に置き換えた場合、鉛直方向の土圧は無視（無条件に無視）"},
      {"rule 0, a sand not liquefied", [](ConditionData& d) {
         d.soil_layers[engine::SIDE_ACTIVE][1].soil_type = 0;
         d.liquefied_vertical_rule = 0;
       },
       "    －主働土圧を流動土圧に置き換えた場合、鉛直方向の土圧は無視（液状化する層がない断面では用いない）"},
      {"rule 0, a liquefied clay beside a sand", [](ConditionData& d) {
         d.soil_layers[engine::SIDE_ACTIVE][0].liquefied = 1;
         d.soil_layers[engine::SIDE_ACTIVE][1].soil_type = 0;
         d.liquefied_vertical_rule = 0;
       },
       "    －主働土圧を流動土圧に置き換えた場合、鉛直方向の土圧は無視（液状化する砂質土の層がない断面では用いない）"},
      {"rule 1, a liquefied clay beside a sand", [](ConditionData& d) {
         d.soil_layers[engine::SIDE_ACTIVE][0].liquefied = 1;
         d.soil_layers[engine::SIDE_ACTIVE][1].soil_type = 0;
         d.liquefied_vertical_rule = 1;
       },
       "    ■主働土圧を流動土圧に置き換えた場合、鉛直方向の土圧は無視（鉛直方向の土圧を無視した層はない）"},
      {"rule 1, a sand not liquefied", [](ConditionData& d) {
         d.soil_layers[engine::SIDE_ACTIVE][1].soil_type = 0;
         d.liquefied_vertical_rule = 1;
       },
       "    ■主働土圧を流動土圧に置き換えた場合、鉛直方向の土圧は無視（鉛直方向の土圧を無視した層はない）"},
      {"rule 1, a liquefied sand, normal case alone", [](ConditionData& d) {
         d.seismic_check = 0;
         d.soil_layers[engine::SIDE_ACTIVE][1].soil_type = 0;
         d.soil_layers[engine::SIDE_ACTIVE][1].liquefied = 1;
         d.liquefied_vertical_rule = 1;
       },
       "    ■主働土圧を流動土圧に置き換えた場合、鉛直方向の土圧は無視（鉛直方向の土圧を無視した層はない）"},
      {"rule 1, a liquefied sand", [](ConditionData& d) {
         d.soil_layers[engine::SIDE_ACTIVE][1].soil_type = 0;
         d.soil_layers[engine::SIDE_ACTIVE][1].liquefied = 1;
         d.liquefied_vertical_rule = 1;
       },
       "    ■主働土圧を流動土圧に置き換えた場合、鉛直方向の土圧は無視"},
      {"rule 0, a liquefied sand, normal case alone", [](ConditionData& d) {
         d.seismic_check = 0;
         d.soil_layers[engine::SIDE_ACTIVE][1].soil_type = 0;
         d.soil_layers[engine::SIDE_ACTIVE][1].liquefied = 1;
         d.liquefied_vertical_rule = 0;
       },
       "    －主働土圧を流動土圧に置き換えた場合、鉛直方向の土圧は無視（地震時の検討をしない断面では用いない）"},
      {"water: R.W.L. 0.6 above the L.W.L.", [](ConditionData& d) { d.water_levels[2] = 0.6; },
       "    水の単位体積重量：          10.100"},
      {"water: a library shape standing 0.5 m below the R.W.L.", [](ConditionData& d) {
         d.wall_blocks[0].block_type = engine::BLOCK_LIBRARY;
         d.wall_blocks[0].head.ref_y = -0.5;
       },
       "    水の単位体積重量：          10.100"},
      {"water: NIKEN, normal case alone", [](ConditionData& d) {
         d.seismic_check = 0;
         d.apparent_coef_method = 2;
       },
       "    水の単位体積重量：              －（水圧・浮力を水の重量で求めない断面では用いない）"},
      {"water: a liquefied sea layer", [](ConditionData& d) {
         d.soil_layer_counts[engine::SIDE_PASSIVE] = 1;
         d.soil_layers[engine::SIDE_PASSIVE][0].liquefied = 1;
       },
       "    水の単位体積重量：          10.100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto d = base();
    // Two land clays, the water levels one.
    d->soil_layer_counts[engine::SIDE_ACTIVE] = 2;
    d->soil_layers[engine::SIDE_ACTIVE][0].soil_type = 1;
    d->soil_layers[engine::SIDE_ACTIVE][1].soil_type = 1;
    d->water_unit_weight = 10.1;
    c.set(*d);
    const std::vector<std::string> lines = listing(*d);
    EXPECT_TRUE(has(lines, sj(c.line)));
  }
}

}  // namespace
}  // namespace qvt::savelin
