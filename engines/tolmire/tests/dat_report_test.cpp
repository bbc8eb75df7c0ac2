// The earth pressure data report of the hand-made case: the whole report, its figure and its
// tables byte for byte in both cases, then the records each calculation option selects. The
// goldens (golden/DM002DAT.PDT ... golden/DOUSUI.PFM) were checked field by field against the
// hand-made case of report_fixture.h and the layouts the print templates expect.
#include "engines/common/engine_entry.h"
#include "engines/common/tests/golden_file.h"
#include "engines/tolmire/dat_report.h"
#include "engines/tolmire/tests/report_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace qvt::tolmire::testing {
namespace {

// The file `name` the report wrote against its golden of the same name.
void expect_golden(const qvt::testing::TempDir& dir, const char* name) {
  EXPECT_TRUE(engine::testing::file_matches_golden(engine::testing::golden_folder("tolmire") / name,
                                                   dir / name));
}

TEST(DatReportTest, NormalCaseReportFigureAndTablesByteForByte) {
  qvt::testing::TempDir dir;
  Fixture fx;
  fx.write_normal_tables(dir.path());
  write_dat_report(*fx.cd, *fx.data, 0, dir.path());
  for (const char* name : {"DM002DAT.PDT", "SD_SUI_1.PFM", "SD_ZAN_1.PFM", "DOATU_Z0.PZK"})
    expect_golden(dir, name);
  // The sections before the figure print the top layer as read; the figure cuts it at the
  // zero point of its intensity (-6.0 at +3.0, 12.0 at 0.0: one metre lower, two thick).
  EXPECT_DOUBLE_EQ(fx.data->work.land[0].top_level, 2.0);
  EXPECT_DOUBLE_EQ(fx.data->work.land[0].thickness, 2.0);
  EXPECT_EQ(fx.data->work.active[0].horizontal_top, 0.0);
}

TEST(DatReportTest, SeismicCaseReportWithLiquefactionAndTablesByteForByte) {
  qvt::testing::TempDir dir;
  Fixture fx;
  fx.make_seismic(dir.path());
  write_dat_report(*fx.cd, *fx.data, 1, dir.path());
  for (const char* name : {"DM102DAT.PDT", "SD_SUI_2.PFM", "SD_EN_2.PFM", "DOUSUI.PFM"})
    expect_golden(dir, name);
}

// The report of a case after an option change, as UTF-8 with "\n" line ends.
std::string report_with(int load_case, const std::function<void(Fixture&)>& change) {
  qvt::testing::TempDir dir;
  Fixture fx;
  if (load_case == 0)
    fx.write_normal_tables(dir.path());
  else
    fx.make_seismic(dir.path());
  change(fx);
  write_dat_report(*fx.cd, *fx.data, load_case, dir.path());
  return read_utf8(dir / (load_case == 0 ? "DM002DAT.PDT" : "DM102DAT.PDT"));
}

// The formula lines of the coefficient tables' heads the fixture's soils give (sand and clay on
// both sides, the clay's formula 2 compared).
const std::string active_sand =
    "90  砂質土  p$Sa$Z ＝ K$SA$Z・(Σγh＋w')・cosδ    p$Sav$Z ＝ K$SA$Z・(Σγh＋w')・sinδ\n"
    "91          w' ＝ w・cosψ／cos(ψ－β)   （w：上載荷重、β：地表面の傾斜角、ψ：壁背面の傾斜角）\n";
const std::string active_clay_normal =
    "92  粘性土  (式-1) p$Sa$Z ＝ (Σγh＋w) － 2c\n"
    "93          (式-2) p$Sa$Z ＝ K$Sc$Z・(Σγh＋w)        大きい方を採用する\n";
const std::string active_clay_seismic =
    "92  粘性土  (式-1) p$Sa$Z ＝ (Σγh＋w)・sin(ζ＋θ)／(cosθ・sinζ) － c／(cosζ・sinζ)\n"
    "93          (式-2) p$Sa$Z ＝ K$Sc$Z・(Σγh＋w)        大きい方を採用する\n";
const std::string passive_sand =
    "90  砂質土  p$Sp$Z ＝ K$SP$Z・(Σγh＋w')・cosδ    p$Spv$Z ＝ K$SP$Z・(Σγh＋w')・sinδ\n"
    "91          w' ＝ w・cosψ／cos(ψ－β)   （β：海底面の傾斜角）\n";
// Without the vertical components: the passive head's sand and clay lines say so.
const std::string passive_without_vertical =
    "90  砂質土  p$Sp$Z ＝ K$SP$Z・(Σγh＋w')・cosδ\n"
    "91          w' ＝ w・cosψ／cos(ψ－β)   （β：海底面の傾斜角）\n"
    "92  粘性土  p$Sp$Z ＝ (Σγh＋w) ＋ 2c        （鉛直成分は考慮しない）\n";
// The sand's passive formulas of the normal formula sheet, written where the sea side has sand.
const std::string passive_sand_formulas =
    "92  受働側  p$Si$Z ＝ K$SP$Z・(Σγh$Si$Z ＋ w・cosψ／cos(ψ－β))・cosδ\n"
    "93  K$SP$Z ＝ cos$U2$Z(φ＋ψ)／｛cos$U2$Zψ・cos(δ＋ψ)・(1 － √B)$U2$Z｝\n"
    "94  B ＝ sin(φ－δ)・sin(φ＋β)／｛cos(δ＋ψ)・cos(ψ－β)｝\n";
const std::string normal_clay_item =
    "90  (2) 粘性土   (式-1)  p$Si$Z ＝ Σγh$Si$Z ＋ w － 2c\n91  受働側  p$Si$Z ＝ Σγh$Si$Z ＋ w ＋ 2c\n";

struct OptionCase {
  const char* what;
  int load_case;
  std::function<void(Fixture&)> change;
  std::vector<std::string> present, absent;
};

// Each case's report holds its present texts and none of its absent ones.
void expect_records(const std::vector<OptionCase>& cases) {
  for (const OptionCase& c : cases) {
    const std::string report = report_with(c.load_case, c.change);
    for (const std::string& p : c.present)
      EXPECT_NE(report.find(p), std::string::npos) << c.what << ": missing\n" << p << "\n" << report;
    for (const std::string& a : c.absent)
      EXPECT_EQ(report.find(a), std::string::npos) << c.what << ": unexpected " << a;
  }
}

TEST(DatReportTest, OptionsSelectTheirRecords) {
  const std::vector<OptionCase> cases = {
      {"direct apparent coefficient", 1,
       [](Fixture& f) { f.cd->apparent_coef_method = 0; },
       // The table under it says the typed value was used, never the general formula. It asks
       // for its heading (HYOJN1, 11 lines with the note on what is not used) and its four land
       // rows (HYOJN2, 3 each): 23.
       {"$0  MIKAKE3.PFM\n98    0.20\n99  (1)\n$0  SND_MSG1.PFM\n$R  23\n$T  \n$0  HYOJN1.PFM\n",
        "98    0.15\n97  k' ＝ 0.20（残留水位以下。入力値：設計条件「地震時」の見かけの震度）\n"
        // The legend: k' typed takes no weight, so every γk reads "────".
        "96  ───：用いない（残留水位より上は k$Sh$Z による。入力した k' は γ$Sk$Z によらない）\n95  \n"
        "$H  HYOJN_HD.PFM\n",
        "00    0.000\n01   -4.000\n02   4.000\n03  ────\n"},
       {"10.0)"}},
      {"general formula: its water is the method's 10.0, whatever γw", 1,
       [](Fixture& f) { f.cd->water_unit_weight = 10.1; },
       {"98    0.15\n97  k' ＝ γ$Sk$Z／(γ$Sk$Z － 10.0)・k$Sh$Z、γ$Sk$Z ＝ γ' ＋ 10.0（残留水位以下。水は γ$Sw$Z によらず 10.0）\n"},
       {"入力値"}},
      // The ground top takes the R.W.L.'s place where the water stands on it (the fixture's
      // R.W.L. 0.0), never where it stands below.
      {"NIKEN formula, R.W.L. 1 mm under the ground top: depth from the R.W.L. whatever the rule", 1,
       [](Fixture& f) {
         f.cd->apparent_coef_method = 2;
         f.cd->custom_options.residual_water_rule = 1;
         f.cd->soil_layer_counts[engine::SIDE_ACTIVE] = 1;
         f.cd->soil_layers[engine::SIDE_ACTIVE][0].top_level = 0.001;
       },
       {"$0  MIKAKE1A.PFM\n98  実残留水位位置からの深さ。\n"},
       {"天端位置"}},
      {"NIKEN formula, depth from the top, front from the L.W.L.", 1,
       [](Fixture& f) {
         f.cd->apparent_coef_method = 2;
         f.cd->custom_options.residual_water_rule = 1;
         f.cd->soil_layer_counts[engine::SIDE_ACTIVE] = 1;
         f.cd->soil_layers[engine::SIDE_ACTIVE][0].top_level = 0.0;
       },
       {"$0  MIKAKE1A.PFM\n98  天端位置からの深さ。\n97  L.W.L位置からの深さ。\n99  (1)\n",
        // Land row 1: top at the R.W.L. shows its coefficient in NIKEN2 whatever the rule.
        "$0  NIKEN2.PFM\n00    0.000\n01   -4.000\n02   4.000\n03    18.000\n04    54.000\n"
        "05    94.000\n06     10.00\n07     10.00\n08     0.000\n10    0.14\n09     0.000\n"
        "11    0.15\n12     8.0\n13     8.5\n",
        "99  2) 受働側\n98    0.15\n96  ───：用いない（粘性土の受働土圧強度は震度によらない）\n95  \n"
        "$H  NIKEN_HD.PFM\n98    0.15\n$0  NIKEN2.PFM\n"},
       {"HYOJN"}},
      {"ARAYOKO formula: the ARAYOKO set, one keep, closed like the other tables", 1,
       [](Fixture& f) {
         f.cd->apparent_coef_method = 3;
         f.data->work.arayoko_land[3].weight_above_rwl = 21.5;
         f.data->work.arayoko_sea[1].weight_above_water = 7.25;
       },
       {"$0  MIKAKE4.PFM\n99  (1)\n",
        // Heading 11 lines (with the note on what is not used), four land rows of 3 and the two
        // closing lines (what γk and the weights are): 25; the sea side's two rows: 19.
        "$R  25\n$T  \n$0  ARAYOKO1.PFM\n99  1) 主働側\n98    0.15\n97    21.500\n"
        "96  ───：用いない（残留水位より上は k$Sh$Z による）\n95  \n"
        "$H  ARAYOKOH.PFM\n98    0.15\n97    21.500\n$0  ARAYOKO2.PFM\n00    3.000\n",
        "$0  ARAYOKO3.PFM\n$H  \n$L  \n$R  19\n$T  \n$0  ARAYOKO1.PFM\n99  2) 受働側\n",
        "97     7.250\n",
        "$0  ARAYOKO3.PFM\n$H  \n$L  \n$1  JS_DTS1.PFM"},
       {}},
      {"general formula, shallow clay method 0", 1,
       [](Fixture& f) { f.cd->shallow_clay_method = 0; },
       {"$0  SND_MSG2.PFM\n", "$R  11\n$0  JS_DTS5.PFM\n97  (3) \n$0  JS_DTSM3.PFM\n",
        // Coefficient table: heading 12, four rows of 3 and the note 2 for the one clay row in
        // the band: 26; its bottom fields starred.
        "$R  26\n$T  \n$0  JS_DTK1.PFM\n",
        "05  53.3\n07  $N────\n09  $N────\n11  $N────\n13  $N────\n99  ※\n14    25.000\n",
        // Intensities 10 m below the seabed (D = -3): printed at -13, where S and c were
        // taken, not at the clay layer's own bottom -7.
        "$0  JS_10MSG.PFM\n$R  9\n$0  JS_TOK1.PFM\n99  (海底面下－１０ｍ位置での土圧強度)\n"
        "$0  JS_TOK2.PFM\n00  -13.000\n01   210.000\n03    50.000\n04    25.000\n05    22.500\n"
        "06    25.000\n",
        // Under it the starred bottom -7 worked from the layer's top -4 (25.000) and the value
        // at -13 (25.000): 25 + (25 - 25) x 3 / 9 = 25.000, kept; ζ with θ = atan 0.15 = 8.5°.
        "$0  JS_TOK3.PFM\n00   -7.000\n01   -4.000\n02  -13.000\n"
        "11  25.000 ＋ (25.000 － 25.000)×3.000／9.000 ＝ 25.000 kN/m$U2$Z\n"
        "08  この値を層の下端の土圧強度とする。\n09  53.3\n"
        "10   8.5\n$1  JS_DTJ.PFM",
        // Land soil table: bottom fields of the clay row not applicable, no star (method 0).
        "08    0.14\n10     8.0\n09  ───\n11  ───\n$0  JS_DTT2.PFM\n00   -7.000\n"},
       {"JS_DLMSG", "HOKAN"}},
      {"shallow clay method 2: interpolation, stars and both intensity sets", 1,
       [](Fixture& f) { f.cd->shallow_clay_method = 2; },
       {"$0  SND_MSG4.PFM\n", "$R  10\n$0  JS_DTS14.PFM\n97  (3) \n$0  JS_DTSM3.PFM\n",
        // HYOJN2 clay row: top and bottom in the band, both interpolated: no k or θ applies,
        // and no k' of the row is worked from its γk (the interpolation table prints its own).
        "00   -4.000\n01   -7.000\n02   3.000\n03  ────\n04  ───\n05  ───\n06  ───\n"
        "07  ───\n",
        "$H  \n$L  \n$R  8\n$0  HOKAN31.PFM\n$0  HOKAN32.PFM\n00   -4.00\n01   -7.00\n"
        "02    16.000\n03    0.00\n04     0.0\n$R  17\n",
        "$T  \n$R  23\n$1  JS_DTT1.PFM\n",
        "08    0.14\n10     8.0\n09  ───\n11  ───\n99  ※\n",
        "$H  \n$L  \n$0  JS_DLMSG.PFM\n$R  26\n",
        "04  52.5\n06  $N────\n08  $N────\n10  $N────\n12  $N────\n98  ※\n05  53.3\n07  $N────\n"
        "09  $N────\n11  $N────\n13  $N────\n99  ※\n",
        // Both intensity sets at their own levels: the seabed -3 and -13 (layer -4 to -7).
        "$0  JS_HKMSG.PFM\n$R  10\n$0  JS_TOK4.PFM\n$0  JS_TOK5.PFM\n00   -3.000\n01   110.000\n"
        "03    31.000\n04    24.000\n05    26.000\n06    26.000\n07  -13.000\n08   210.000\n"
        "10    50.000\n11    25.000\n12    22.500\n13    25.000\n$1  JS_DTJ.PFM"},
       {}},
      {"shallow clay method 3 with the shallow comparison", 1,
       [](Fixture& f) {
         f.cd->shallow_clay_method = 3;
         f.cd->clay_compare_shallow = 1;
         f.cd->clay_compare_deep = 1;
       },
       {"$0  SND_MSG3.PFM\n", "$R  10\n$0  JS_DTS15.PFM\n97  (3) \n$0  JS_DTSM2.PFM\n$0  JS_DTSDS.PFM\n"
                              "97  (4) \n$0  JS_DTSM1.PFM\n",
        "$R  8\n$0  HOKAN01.PFM\n$0  HOKAN02.PFM\n00   -4.00\n01   -7.00\n02      0.00\n"
        "03        0.14\n04        0.15\n$R  17\n",
        "$H  \n$L  \n$R  9\n$0  JS_TOK1.PFM\n99  (海底面位置での土圧強度)\n$0  JS_TOK2.PFM\n"
        "00   -3.000\n01   110.000\n03    31.000\n04    24.000\n05    26.000\n06    26.000\n"
        "$1  JS_DTJ.PFM"},
       {"JS_10MSG", "JS_HKMSG", "JS_DLMSG"}},
      {"shallow clay method 1 compares shallow clay with M1", 1,
       [](Fixture& f) { f.cd->clay_compare_shallow = 1; },
       {"$R  9\n$0  JS_DTS4.PFM\n97  (3) \n$0  JS_DTSM1.PFM\n$0  JS_DTSDS.PFM\n97  (4) \n$0  JS_DTSM3.PFM\n"},
       {"JS_TOK"}},
      {"negative root rule 0", 1,
       [](Fixture& f) { f.cd->custom_options.negative_root_rule = 0; },
       {"$0  JS_DTS2.PFM     JS_DTS2.PZK\n97  (2) \n$0  JS_DTS10.PFM\n99  12.5\n$R  9\n"},
       {}},
      {"negative root rule 1", 1,
       [](Fixture& f) { f.cd->custom_options.negative_root_rule = 1; },
       {"JS_DTS2.PZK\n97  (2) \n$0  JS_DTS11.PFM\n$R  9\n"},
       {}},
      {"negative root rule 2", 1,
       [](Fixture& f) { f.cd->custom_options.negative_root_rule = 2; },
       {"JS_DTS2.PZK\n97  (2) \n$0  JS_DTS12.PFM\n$0  JS_DTS16.PFM    JS_DTS16.PZK\n$R  9\n"},
       {}},
      {"negative root rule 3", 1,
       [](Fixture& f) { f.cd->custom_options.negative_root_rule = 3; },
       {"JS_DTS2.PZK\n97  (2) \n$0  JS_DTS13.PFM\n$R  9\n"},
       {}},
      {"negative root rule 5 writes none", 1, [](Fixture&) {}, {"JS_DTS2.PZK\n97  (2) \n$R  9\n"},
       {"JS_DTS10", "JS_DTS11", "JS_DTS12", "JS_DTS13", "JS_DTS16"}},
      {"seismic clay formula 1", 1,
       [](Fixture& f) { f.cd->clay_pressure_formula[1] = 1; },
       {"$R  12\n$0  JS_DTS3.PFM     JS_DTS3.PZK\n97  (2) \n", "$0  JS_DTS8.PFM\n97  (5) \n$0  JS_DTS9.PFM\n98   0.3\n",
        "10    25.000\n12  $N────\n05  53.3\n07  $N────\n09  $N────\n11    25.000\n13  $N────\n"},
       {"JS_DTS2.PFM", "JS_DTS6.PFM"}},
      // VASKUDE stores -99999.9 for the second formula when it is not used; a heavy clay's first
      // formula may lie far below that and is still the one kept: at -13 the kept value is
      // -123456.789, and the starred bottom -7 worked from it, 25 + (-123456.789 - 25) x 3 / 9
      // = 25 - 41160.596 = -41135.596 (from -99999.9 it read -33316.633).
      {"seismic clay formula 1 keeps the first formula however low", 1,
       [](Fixture& f) {
         f.cd->shallow_clay_method = 0;
         f.cd->clay_pressure_formula[1] = 1;
         f.data->work.active[2].clay_formula1_bottom = -123456.789;
         f.data->work.active[2].clay_formula2_bottom = -99999.9;
       },
       {"03    50.000\n04  $N-123456.789\n05  ────\n06  $N-123456.789\n",
        // Its bottom worked whole: 25 + (-123456.789 - 25) x 3 / 9 = 25 - 41160.596 =
        // -41135.596.
        "11  25.000 ＋ (-123456.789 － 25.000)×3.000／9.000 ＝ -41135.596 kN/m$U2$Z\n"},
       {"99999.9"}},
      {"normal clay formula 1", 0,
       [](Fixture& f) { f.cd->clay_pressure_formula[0] = 1; },
       {"$0  JO_DTS1.PFM     JO_DTS1.PZK\n" + passive_sand_formulas + normal_clay_item + "$0  JO_DTS3.PFM\n$T  \n",
        "08    25.000\n09    25.000\n10  $N────\n11  $N────\n"},
       {"JO_DTS2"}},
      {"backfill vertical ignored, normal case", 0,
       [](Fixture& f) { f.cd->custom_options.backfill_vertical_ignored = 1; },
       {"$0  JO_DTK11.PFM\n" + active_sand + active_clay_normal + "$H  JO_DTHD1.PFM\n$0  JO_DTK21.PFM\n",
        "12    -6.000\n13    12.000\n14  $N────\n15  $N────\n",
        "$0  JU_DTP1.PFM\n" + passive_without_vertical + "$H  JU_DTPHD.PFM\n$0  JU_DTP2.PFM\n",
        "06    10.000\n07    20.000\n20     0.000\n"},
       {"M_FTYA", "JO_DTK2.PFM"}},
      // The vertical values are not computed then: they read ────, not the work file's numbers.
      {"backfill vertical ignored, seismic case: the vertical values are not applicable", 1,
       [](Fixture& f) { f.cd->custom_options.backfill_vertical_ignored = 1; },
       {"$0  JS_DTK11.PFM\n" + active_sand + active_clay_seismic + "$H  JS_DTHD1.PFM\n$0  JS_DTK21.PFM\n",
        "14    -6.000\n15    12.000\n16  $N────\n17  $N────\n"},
       {"M_FTYA"}},
      {"R.W.L. rule 1: a top at the R.W.L. hides its coefficient", 1,
       [](Fixture& f) { f.cd->rwl_coef_rule = 1; },
       {"00    0.000\n01   -4.000\n02   4.000\n03    20.000\n04  ───\n05    0.15\n"},
       {}},
      {"seismic rounding 1 rounds a derived coefficient to 0.05", 1,
       [](Fixture& f) { f.cd->custom_options.seismic_rounding = 1; },
       {"00    0.000\n01   -4.000\n02   4.000\n03    20.000\n04    0.15\n05    0.15\n",
        "08    0.15\n10     8.5\n09    0.15\n"},
       {}},
      {"a coefficient given directly is shown as stored", 1,
       [](Fixture& f) {
         f.data->work.land[1].seismic_coef_kind_top = 1;
       },
       {"00    0.000\n01   -4.000\n02   4.000\n03    20.000\n04    0.14\n05    0.15\n06     7.8\n"},
       {}},
      {"a clay top 0.0005 above D lies in the band", 1,
       [](Fixture& f) {
         f.cd->shallow_clay_method = 2;
         f.data->work.land[2].top_level = -2.9995;
       },
       {"02   3.000\n03  ────\n04  ───\n05  ───\n"},
       {}},
      {"a clay top 0.002 above D does not", 1,
       [](Fixture& f) {
         f.cd->shallow_clay_method = 2;
         f.data->work.land[2].top_level = -2.998;
       },
       {"00   -2.998\n01   -5.998\n02   3.000\n03    16.000\n04    0.14\n05  ───\n"},
       {}},
      {"arbitrary ground surface: no title page, (2)", 1,
       [](Fixture& f) { f.cd->surface_shape = 1; },
       {"  26  12  10   9   5   7      TEST QUAY\n$0  MIKAKE2.PFM\n99  (2)\n"},
       {"GAI_TITL"}},
      // It keeps the two rows it writes with its heading: 11 + 2 x 3 = 17 (counted from the
      // seabed it would ask for the heading alone).
      {"the seismic passive table starts at sea record 0, its keep counts every row it writes", 1,
       [](Fixture& f) {
         f.data->work.header.seabed_index = 1;
         // The sea side as given from that seabed: its clay alone.
         f.cd->soil_layer_counts[engine::SIDE_PASSIVE] = 1;
         f.cd->soil_layers[engine::SIDE_PASSIVE][0] = f.cd->soil_layers[engine::SIDE_PASSIVE][1];
       },
       // The rows from the seabed are clay alone: kh, which their intensity does not take, is
       // marked.
       // and so is k' with why, whatever formula the land side's rows take it by.
       {"$R  17\n$T  \n$0  HYOJN1.PFM\n99  2) 受働側\n98      －\n97  k' ＝ －（受働側が粘性土のみでは用いない）\n"
        "96  ───：用いない（粘性土の受働土圧強度は震度によらない）\n95  \n"
        "$H  HYOJN_HD.PFM\n98      －\n$0  HYOJN2.PFM\n00   -3.000\n"},
       {}},
      {"no residual water", 0,
       [](Fixture& f) { f.data->work.summary.residual_water_intensity = 0; },
       // The note of its 3 lines follows the passive table where it fits.
       {"$L  \n$R  3\n$0  RWL_KYO2.PFM\n$1                  DOATU_Z0.PZK\n"},
       {"RWL_KYO1"}},
  };
  expect_records(cases);
}

// The formula sheets and the coefficient tables' heads print the formulas of the soils the
// section's layers have, numbered in the order they stand: the fixture's sand and clay on both
// sides, sand alone (no clay formula anywhere), clay alone (the clay item first, under a heading
// of its own since the sand's page with its figure is not printed) and clay on the passive side
// alone (no seismic clay item: that clay's intensity takes no seismic coefficient).
TEST(DatReportTest, FormulaSheetsFollowTheLayersSoils) {
  const auto sand_only = [](Fixture& f) {
    f.data->work.land[2].phi = rad(30);
    f.data->work.sea[1].phi = rad(35);
  };
  const auto clay_only = [](Fixture& f) {
    for (int i = 0; i < 4; ++i) f.data->work.land[i].phi = 0;
    f.data->work.sea[0].phi = 0;
  };
  const auto passive_clay_only = [](Fixture& f) { f.data->work.land[2].phi = rad(30); };
  const std::vector<OptionCase> cases = {
      {"sand and clay on both sides, normal case", 0, [](Fixture&) {},
       {"$0  JO_DTS1.PFM     JO_DTS1.PZK\n" + passive_sand_formulas + normal_clay_item + "$0  JO_DTS2.PFM\n98   0.3\n",
        "$0  JO_DTK1.PFM\n" + active_sand + active_clay_normal + "$H  JO_DTKHD.PFM\n",
        "$0  JU_DTP11.PFM\n" + passive_sand + "92  粘性土  p$Sp$Z ＝ (Σγh＋w) ＋ 2c\n$H  JU_DTPHE.PFM\n"},
       {"JO_DTS0"}},
      {"sand and clay on both sides, seismic case", 1, [](Fixture&) {},
       {"$1  JS_DTS1.PFM     JS_DTS1.PZK\n", "$0  JS_DTS2.PFM     JS_DTS2.PZK\n97  (2) \n",
        "$0  JS_DTSDS.PFM\n97  (4) \n", "$0  JS_DTS7.PFM\n97  (5) \n"},
       {"JS_DTS0"}},
      {"sand alone, normal case", 0, sand_only,
       {"$0  JO_DTS1.PFM     JO_DTS1.PZK\n" + passive_sand_formulas + "$", "$0  JO_DTK1.PFM\n" + active_sand + "$H  JO_DTKHD.PFM\n",
        "$0  JU_DTP11.PFM\n" + passive_sand + "$H  JU_DTPHE.PFM\n"},
       {"粘性土", "JO_DTS2", "JO_DTS3", "JO_DTS0"}},
      {"sand alone, seismic case", 1, sand_only, {"$1  JS_DTS1.PFM     JS_DTS1.PZK\n"},
       {"JS_DTS2", "JS_DTS3", "JS_DTSDS", "JS_DTS0", "粘性土  (式-1)"}},
      {"clay alone, normal case", 0, clay_only,
       {"$0  JO_DTS0.PFM\n90  (1) 粘性土   (式-1)  p$Si$Z ＝ Σγh$Si$Z ＋ w － 2c\n"
        "91  受働側  p$Si$Z ＝ Σγh$Si$Z ＋ w ＋ 2c\n$0  JO_DTS2.PFM\n",
        "$0  JO_DTK1.PFM\n90  粘性土  (式-1) p$Sa$Z ＝ (Σγh＋w) － 2c\n"
        "91          (式-2) p$Sa$Z ＝ K$Sc$Z・(Σγh＋w)        大きい方を採用する\n$H  JO_DTKHD.PFM\n",
        "$0  JU_DTP11.PFM\n90  粘性土  p$Sp$Z ＝ (Σγh＋w) ＋ 2c\n$H  JU_DTPHE.PFM\n"},
       {"JO_DTS1", "砂質土"}},
      {"clay alone, seismic case", 1, clay_only,
       {"$1  JS_DTS0.PFM\n", "$0  JS_DTS2.PFM     JS_DTS2.PZK\n97  (1) \n", "$0  JS_DTSDS.PFM\n97  (3) \n",
        "$0  JS_DTS7.PFM\n97  (4) \n"},
       {"JS_DTS1", "砂質土"}},
      {"clay on the passive side alone, normal case", 0, passive_clay_only,
       {"$0  JO_DTS1.PFM     JO_DTS1.PZK\n" + passive_sand_formulas + "90  (2) 粘性土   受働側  p$Si$Z ＝ Σγh$Si$Z ＋ w ＋ 2c\n$"},
       {"JO_DTS2", "JO_DTS3", "91  受働側", "(式-1) p$Sa$Z"}},
      {"clay on the passive side alone, seismic case", 1, passive_clay_only,
       {"$1  JS_DTS1.PFM     JS_DTS1.PZK\n"}, {"JS_DTS2", "JS_DTS3", "JS_DTSDS", "97  (2)"}},
  };
  expect_records(cases);
}

// The rows of the seismic table in full, from one record to the next, so no field is missing,
// extra or out of order. The land rows of the three templates are judged by one rule that
// differs only where the templates do (kt of a top at the R.W.L.), shown on the rows where they
// differ; the ARAYOKO rows of both sides in full.
// Working (R.W.L. 0.0, L.W.L. -1.0, D -3.0, shallow zone -13 < z < -3; coefficients shown
// rounded to 0.01: 0.137 -> 0.14, 0.152 -> 0.15; angles atan(0.14) = 7.97 -> 8.0,
// atan(0.15) = 8.53 -> 8.5, atan(0.16) = 9.09 -> 9.1 degrees; surcharges r2(10.004) = 10.00,
// r2(12.346) = 12.35, r2(3.456) = 3.46).
TEST(DatReportTest, SeismicTableRowsInFull) {
  const std::vector<OptionCase> cases = {
      {"ARAYOKO formula, shallow clay method 2, R.W.L. rule 1: both sides, every row", 1,
       [](Fixture& f) {
         f.cd->apparent_coef_method = 3;
         f.cd->shallow_clay_method = 2;
         f.cd->rwl_coef_rule = 1;
         auto& land = f.data->work.arayoko_land;
         land[1].saturated_weight_above = 21.25;
         land[1].submerged_weight_above = 1.25;
         land[2].unit_weight = 15.5;
         land[2].saturated_weight_above = 101;
         land[2].submerged_weight_above = 41;
         land[3].saturated_weight_above = 161;
         land[3].submerged_weight_above = 61;
         land[3].surcharge_bottom = 12.346;
         auto& sea = f.data->work.arayoko_sea;
         sea[0].top_level = -0.5;  // above the L.W.L.
         sea[0].surcharge_bottom = 3.456;
         sea[0].seismic_coef_bottom = 0.16;
         sea[0].seismic_angle_bottom = std::atan(0.16);
         sea[1].saturated_weight_above = 95;
         sea[1].submerged_weight_above = 35;
         sea[1].surcharge_bottom = 7;
       },
       {"$H  ARAYOKOH.PFM\n98    0.15\n97     0.000\n"
        // Land row 0, sand from +3.0 to 0.0: wholly above the R.W.L., so neither γk nor a γ'
        // (its weight is the wet 18.0, in Σγh) takes part; the top above the R.W.L. hides the
        // weights above it and kt; the bottom at the R.W.L. hides kb; the angles stay (the top
        // is not below the R.W.L., the bottom not below it).
        "$0  ARAYOKO2.PFM\n00    3.000\n01    0.000\n02   3.000\n03  ───\n04  ───\n"
        "05  ────\n06  ────\n07     10.00\n08  ───\n09  ───\n10     8.0\n11     8.5\n"
        // Land row 1, sand from 0.0 to -4.0: the top at the R.W.L. hides kt under rule 1.
        "$0  ARAYOKO2.PFM\n00    0.000\n01   -4.000\n02   4.000\n03    20.000\n04    18.000\n"
        "05    21.250\n06     1.250\n07     10.00\n08  ───\n09    0.15\n10     8.0\n11     8.5\n"
        // Land row 2, clay from -4.0 to -7.0, top and bottom in the shallow zone: method 2
        // hides kt, kb, θt (ARAYOKO2 only: the other templates hide θt under method 0) and θb;
        // with no k' of its own, its γk and γ' take no part either.
        "$0  ARAYOKO2.PFM\n00   -4.000\n01   -7.000\n02   3.000\n03  ───\n04  ───\n"
        "05   101.000\n06    41.000\n07     10.00\n08  ───\n09  ───\n10  ───\n11  ───\n"
        // Land row 3, sand from -7.0 to -12.0: every value, the surcharge at the bottom.
        "$0  ARAYOKO2.PFM\n00   -7.000\n01  -12.000\n02   5.000\n03    20.000\n04    19.000\n"
        "05   161.000\n06    61.000\n07     12.35\n08    0.14\n09    0.15\n10     8.0\n11     8.5\n"
        "$0  ARAYOKO3.PFM\n$H  \n",
        "$H  ARAYOKOH.PFM\n98    0.15\n97     0.000\n"
        // Sea row 0, sand from -0.5 to -4.5: the top above the L.W.L. hides the weights above
        // it and kt; the stored kb and both angles show, and both unit weights (the row reaches
        // below the L.W.L.).
        "$0  ARAYOKO2.PFM\n00   -0.500\n01   -4.500\n02   4.000\n03    20.000\n04    10.000\n"
        "05  ────\n06  ────\n07      3.46\n08  ───\n09    0.16\n10     8.5\n11     9.1\n"
        // Sea row 1, clay from -7.0 to -12.0: no coefficient or angle applies, nor any operand
        // of the formula (the weights, the weights above and the surcharge).
        "$0  ARAYOKO2.PFM\n00   -7.000\n01  -12.000\n02   5.000\n03  ───\n04  ───\n"
        "05  ────\n06  ────\n07  ───\n08  ───\n09  ───\n10  ───\n11  ───\n"
        "$0  ARAYOKO3.PFM\n$H  \n"},
       {}},
      {"NIKEN formula, shallow clay method 0, R.W.L. rule 1: kt at the R.W.L. shows, θt of "
       "clay shows where its top is worked with it", 1,
       [](Fixture& f) {
         f.cd->apparent_coef_method = 2;
         f.cd->shallow_clay_method = 0;
         f.cd->rwl_coef_rule = 1;
         f.data->work.land[1].rwl_depth_bottom = 4;
         // Clay from -2.0 to -5.0: only its bottom lies in the zone.
         f.data->work.land[2].top_level = -2;
       },
       // Row 1: the water pressures 10 x 0 and 10 x 4 = 40; kt shows whatever the rule.
       {"$0  NIKEN2.PFM\n00    0.000\n01   -4.000\n02   4.000\n03    18.000\n04    54.000\n"
        "05    94.000\n06     10.00\n07     10.00\n08     0.000\n10    0.14\n09    40.000\n"
        "11    0.15\n12     8.0\n13     8.5\n"
        // Row 2: method 0 hides kb and θb, the bottom being interpolated in the zone; the top
        // is worked with its own kt and θt = atan 0.14 = 8.0, which show (only method 2, which
        // interpolates the top too, hides them).
        "$0  NIKEN2.PFM\n00   -2.000\n01   -5.000\n02   3.000\n03    16.000\n04    94.000\n"
        "05   112.000\n06     10.00\n07     10.00\n08     0.000\n10    0.14\n09     0.000\n"
        "11  ───\n12     8.0\n13  ───\n$0  NIKEN2.PFM\n00   -7.000\n"},
       {}},
      {"standard formula, shallow clay method 0, R.W.L. rule 1: kt at the R.W.L. hidden, θt of "
       "clay follows its top", 1,
       [](Fixture& f) {
         f.cd->shallow_clay_method = 0;
         f.cd->rwl_coef_rule = 1;
         f.data->work.land[2].top_level = -2;
       },
       // Row 1: the top at the R.W.L. hides kt under rule 1. Row 2: the top -2.0 is not in the
       // zone, so θt shows; kb and θb hidden as in NIKEN2.
       {"$0  HYOJN2.PFM\n00    0.000\n01   -4.000\n02   4.000\n03    20.000\n04  ───\n05    0.15\n"
        "06     8.0\n07     8.5\n"
        "$0  HYOJN2.PFM\n00   -2.000\n01   -5.000\n02   3.000\n03    16.000\n04    0.14\n05  ───\n"
        "06     8.0\n07  ───\n$0  HYOJN2.PFM\n00   -7.000\n"},
       {}},
  };
  for (const OptionCase& c : cases) {
    const std::string report = report_with(c.load_case, c.change);
    for (const std::string& rows : c.present)
      EXPECT_NE(report.find(rows), std::string::npos) << c.what << ": missing\n" << rows << "\n"
                                                      << report;
  }
}

// A row's γk (and, in the ARAYOKO table, γ') stand only where the page computes its k' from
// them: not with a typed k', not on a row above the water (worked with kh), nor on a passive
// clay row (no k' at all). The fixture's rows: land +3..0 (at the R.W.L. 0), 0..-4 sand,
// -4..-7 clay, -7..-12 sand; sea -3..-7 sand (below the L.W.L. -1), -7..-12 clay.
TEST(DatReportTest, UnitWeightsStandOnlyWhereTheyGiveK) {
  const std::string dash4 = "03  ────\n", dash3 = "03  ───\n";
  struct Case {
    const char* what;
    std::function<void(Fixture&)> change;
    std::vector<std::string> present;
  } cases[] = {
      {"general formula: land rows below the R.W.L. and the sea's sand row show γk",
       [](Fixture&) {},
       {"00    3.000\n01    0.000\n02   3.000\n" + dash4,
        "00    0.000\n01   -4.000\n02   4.000\n03    20.000\n",
        "00   -7.000\n01  -12.000\n02   5.000\n03    20.000\n",
        // Sea: the sand row below the L.W.L. gives k'; the clay row gives none.
        "00   -3.000\n01   -7.000\n02   4.000\n03    20.000\n",
        "00   -7.000\n01  -12.000\n02   5.000\n" + dash4}},
      {"typed k': no row takes a weight",
       [](Fixture& f) { f.cd->apparent_coef_method = 0; },
       {"00    0.000\n01   -4.000\n02   4.000\n" + dash4,
        "00   -3.000\n01   -7.000\n02   4.000\n" + dash4}},
      // The upper row ends at the R.W.L. +0.900 as 3.5 - 2.6 = 0.8999...: it is above the
      // water all through, its k the design coefficient, no k' and no γk.
      {"a row ending exactly at the R.W.L.",
       [](Fixture& f) {
         f.cd->water_levels[2] = 0.9;
         f.data->work.land[0].top_level = 3.5;
         f.data->work.land[0].thickness = 2.6;
         f.data->work.land[1].top_level = 0.9;
         f.data->work.land[1].thickness = 4.9;
       },
       {"00    3.500\n01    0.900\n02   2.600\n" + dash4 + "04  ───\n05  ───\n",
        "00    0.900\n01   -4.000\n02   4.900\n03    20.000\n"}},
      // The passive clay row has no k' at all: none of the formula's operands stands on it,
      // Σγkh, Σγ'h and w no more than γk and γ'.
      {"ARAYOKO table: γk and γ' together, above the water and on passive clay dashed",
       [](Fixture& f) { f.cd->apparent_coef_method = 3; },
       {"00    3.000\n01    0.000\n02   3.000\n" + dash3 + "04  ───\n",
        "00    0.000\n01   -4.000\n02   4.000\n03    20.000\n04    18.000\n",
        "00   -7.000\n01  -12.000\n02   5.000\n" + dash3 + "04  ───\n05  ────\n06  ────\n"
        "07  ───\n08  ───\n"}},
  };
  for (const Case& c : cases) {
    const std::string report = report_with(1, c.change);
    for (const std::string& rows : c.present)
      EXPECT_NE(report.find(rows), std::string::npos) << c.what << ": missing\n" << rows << "\n"
                                                      << report;
  }
}

// The depth formula k' ＝ (Σγh ＋ w ＋ γwhw)／(Σγh ＋ w)・kh is not what an end with Σγh ＝ 0
// takes: there the coefficient is the general formula's γk／(γk － 10.0)・kh. Such an end is
// starred on its row and worked under its table with the γk it took. Here the R.W.L. lies at
// the ground's top +3.0 (the land row 0 starts in the water: Σγh ＝ 0 at +3.0, γk 20.000:
// 20/10 x 0.15 = 0.3000 -> 0.30) and the passive side's seabed -3.0 below the L.W.L. -1.0
// (Σγh ＝ 0, γk 19.000: 19/9 x 0.15 = 0.31667 -> 0.32). Every other end has its Σγh.
TEST(DatReportTest, DepthFormulaEndsWithoutOverburdenNameTheGeneralFormula) {
  const auto at_ground_top = [](Fixture& f) {
    f.cd->apparent_coef_method = 2;
    f.cd->water_levels[2] = 3.0;
    engine::LandWorkLayer& L = f.data->work.land[0];
    L.unit_weight = 10;
    L.overburden_bottom = 30;
    L.rwl_depth_bottom = 3;
    L.seismic_coef_top = 0.30;
    engine::SeaWorkLayer& S = f.data->work.sea[0];
    S.unit_weight = 9;
    S.saturated_unit_weight = 19;
    S.seismic_coef_top = 0.32;
    S.seismic_angle_top = std::atan(0.32);
  };
  const std::string report = report_with(1, at_ground_top);
  // Land row 0: the star beside kt (line 1 of the row), none beside kb (Σγh 30 at 0.0);
  // θt = atan 0.30 = 16.70 -> 16.7.
  EXPECT_NE(report.find("$0  NIKEN2.PFM\n00    3.000\n01    0.000\n02   3.000\n03    10.000\n"
                        "04     0.000\n05    30.000\n06     10.00\n07     10.00\n08     0.000\n"
                        "10    0.30\n09    30.000\n11    0.15\n12    16.7\n13     8.5\n98  ※\n"
                        "$0  NIKEN2.PFM\n00    0.000\n"),
            std::string::npos)
      << report;
  // Under each table the note and the working of its one starred end, kept with the table:
  // heading 11 lines, rows of 3 (land 4, sea 2), the note 2 and a working 1.
  EXPECT_NE(report.find("$R  26\n$T  \n$0  NIKEN1.PFM\n99  1) 主働側\n"), std::string::npos);
  EXPECT_NE(report.find("$H  \n$L  \n$0  NIKEN3.PFM\n$0  NIKEN4.PFM\n00    3.000\n"
                        "01  k' ＝ 20.000／(20.000 － 10.0)×0.15 ＝ 0.3000 → 0.30\n$R  20\n"
                        "$T  \n$0  NIKEN1.PFM\n99  2) 受働側\n"),
            std::string::npos)
      << report;
  // Sea row 0: the seabed -3.0 starred at its top; row 1 (clay) shows no k' and no star.
  EXPECT_NE(report.find("$0  NIKEN2.PFM\n00   -3.000\n01   -7.000\n02   4.000\n03     9.000\n"
                        "04     0.000\n05    40.000\n"),
            std::string::npos);
  EXPECT_NE(report.find("10    0.32\n09     0.000\n11    0.15\n12    17.7\n13     8.5\n98  ※\n"
                        "$0  NIKEN2.PFM\n00   -7.000\n"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("13  ───\n$H  \n$L  \n$0  NIKEN3.PFM\n$0  NIKEN4.PFM\n00   -3.000\n"
                        "01  k' ＝ 19.000／(19.000 － 10.0)×0.15 ＝ 0.3167 → 0.32\n"),
            std::string::npos)
      << report;

  // Where no shown k' is the general formula's, no star and no note: the ground's top above
  // the R.W.L. 0.0 (kh there) and the seabed above the L.W.L. (kh); the standard table has
  // none either.
  for (const auto& change : std::vector<std::function<void(Fixture&)>>{
           [](Fixture& f) {
             f.cd->apparent_coef_method = 2;
             f.cd->water_levels[1] = -4.0;
           },
           [](Fixture&) {}}) {
    const std::string r = report_with(1, change);
    EXPECT_EQ(r.find("※"), std::string::npos) << r;
    EXPECT_EQ(r.find("NIKEN3"), std::string::npos) << r;
  }
}

// The sentence under the apparent seismic coefficient on how the clay from the seabed down 10 m
// is worked stands only where the active side has clay there: not where its layers are all
// sand, nor where its clay lies wholly deeper (the passive side's clay takes no coefficient).
TEST(DatReportTest, TheShallowClaySentenceStandsOnlyWithClayInTheZone) {
  const std::vector<std::pair<int, const char*>> methods = {
      {0, "SND_MSG2"}, {1, "SND_MSG1"}, {2, "SND_MSG4"}, {3, "SND_MSG3"}};
  for (const auto& [method, sentence] : methods) {
    SCOPED_TRACE(sentence);
    const auto with = [method = method](Fixture& f) { f.cd->shallow_clay_method = method; };
    EXPECT_NE(report_with(1, with).find(sentence), std::string::npos);
    const std::string sand = report_with(1, [&](Fixture& f) {
      with(f);
      f.data->work.land[2].phi = rad(30);
    });
    EXPECT_EQ(sand.find("SND_MSG"), std::string::npos);
    // The design seabed 10 m higher, at +7.0: the clay (-4.0 to -7.0) lies below its zone.
    const std::string deep = report_with(1, [&](Fixture& f) {
      with(f);
      f.data->design_seabed_level = 7.0;
    });
    EXPECT_EQ(deep.find("SND_MSG"), std::string::npos);
    // The page goes on with the active table right after the formula's page.
    EXPECT_NE(sand.find("99  (1)\n$R  "), std::string::npos) << sand;
  }
}

// The legend under each side's heading names only the cases its rows have: kh above the
// water where a row lies above it, a typed k' taking no weight, the clay interpolated in the
// zone below the seabed where a row hides a value for it, the passive clay.
TEST(DatReportTest, SeismicTableLegendSaysWhatItsRowsHave) {
  struct Case {
    const char* what;
    std::function<void(Fixture&)> change;
    std::string land, sea;
  } cases[] = {
      {"general formula, clay in the zone interpolated by method 2",
       [](Fixture& f) { f.cd->shallow_clay_method = 2; },
       // Folded between its clauses where the line would pass the field's 94 columns.
       "96  ───：用いない（残留水位より上は k$Sh$Z による。\n"
       "95        海底面下１０ｍまでの粘性土の土圧強度は補間による（土圧の表の ※））\n",
       "96  ───：用いない（粘性土の受働土圧強度は震度によらない）\n95  \n"},
      {"typed k', no clay in the zone (method 1 interpolates nothing), no passive clay",
       [](Fixture& f) {
         f.cd->apparent_coef_method = 0;
         f.cd->shallow_clay_method = 1;
         f.data->work.sea[1].phi = 0.6;
       },
       "96  ───：用いない（残留水位より上は k$Sh$Z による。入力した k' は γ$Sk$Z によらない）\n95  \n",
       "96  ───：用いない（入力した k' は γ$Sk$Z によらない）\n95  \n"},
      {"general formula, nothing to dash on the sea side",
       [](Fixture& f) { f.data->work.sea[1].phi = 0.6; },
       "", "96  \n95  \n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string report = report_with(1, c.change);
    const std::size_t land = report.find("99  1) 主働側"), sea = report.find("99  2) 受働側");
    ASSERT_NE(land, std::string::npos);
    ASSERT_NE(sea, std::string::npos);
    if (!c.land.empty()) {
      EXPECT_EQ(report.find(c.land, land), report.find("96  ", land)) << report;
    }
    EXPECT_EQ(report.find(c.sea, sea), report.find("96  ", sea)) << report;
  }
}

TEST(DatReportTest, LiquefactionSectionsOnlyInTheSeismicCaseWithALiquefiedLayer) {
  // The normal case never, whatever the flags.
  EXPECT_EQ(report_with(0, [](Fixture& f) { f.data->work.sea[0].liquefied = 1; }).find("EKI_DAT"),
            std::string::npos);
  // Seismic without a liquefied layer: none.
  EXPECT_EQ(report_with(1, [](Fixture& f) { f.data->work.sea[0].liquefied = 0; }).find("EKI_DAT"),
            std::string::npos);
  // Two liquefied land layers around one that is not: the zone runs from +3.0 to -7.0; the
  // middle row shows the not-liquefied forms. A liquefied clay layer is marked clay.
  const std::string r = report_with(1, [](Fixture& f) {
    engine::PressureWorkFile& w = f.data->work;
    w.land[0].liquefied = 1;
    w.land[2].liquefied = 1;
    w.land[0].slurry_unit_weight = 17.5;
    w.land[2].slurry_unit_weight = 15.5;
    w.active[2].liquefied_top = 33.0;
    w.active[2].liquefied_bottom = 40.0;
  });
  // The land table kept whole: heading 10 lines and four rows of 3.
  EXPECT_NE(r.find("$R  22\n$T\n$1  E_SDAT1.PFM\n99   0.5\n98   0.150\n97  10.000\n"),
            std::string::npos)
      << r;
  EXPECT_NE(r.find("$0  E_SDAT2.PFM\n00    0.000\n01   -4.000\n02  砂質土\n04    18.000\n"
                   "05  ────\n06    64.000\n07   104.000\n08  ───\n09  ───\n10  ───\n11  ────\n"
                   "12  ────\n"),
            std::string::npos);
  EXPECT_NE(r.find("$0  E_SDAT2.PFM\n00   -4.000\n01   -7.000\n02  粘性土\n03   ○ \n04    16.000\n"
                   "05    15.500\n06   104.000\n07   122.000\n09    7.000\n10   10.000\n"
                   "11    33.000\n12    40.000\n"),
            std::string::npos);
  EXPECT_NE(r.find("00   -4.000\n01   -7.000\n02    25.000\n03    25.000\n04    33.000\n"
                   "05    40.000\n06    25.000\n07    25.000\n"),
            std::string::npos);
  // A side without a liquefied layer has no zone: its depths read ───, never a computed 0.
  const std::string land_only = report_with(1, [](Fixture& f) {
    f.data->work.sea[0].liquefied = 0;
    f.data->work.land[0].liquefied = 1;
  });
  EXPECT_NE(land_only.find("$0  E_JDAT11.PFM\n99   -1.000\n98   0.150\n97  10.000\n96  ───\n"
                           "95  ───\n"),
            std::string::npos)
      << land_only;
}


// Every option the report's pages depend on, in both cases: each template the report names
// is shipped (the generated force tables aside) and each field written into it has a place.
// The grid lines ("|" lines) of a shipped template.
int shipped_lines(const std::string& name) {
  const std::string text =
      read_file_bytes(qvt::testing::shipped_templates_dir() / name).value_or("");
  int n = 0;
  for (const std::string& l : split_lines(text)) n += l.rfind("|", 0) == 0;
  return n;
}

// Each seismic coefficient table asks to stand on one page with the lines it fills: its heading
// (the side, the coefficient, the formula and the column heads), all its rows, its closing
// line and the note under it (the depth formula's starred ends), as the shipped templates have
// them; asking for fewer left the heading at the foot of a page with its rows on the next.
// Every method of the apparent coefficient, both sides; the depth formula's passive seabed is
// starred (Σγh ＝ 0 there).
TEST(DatReportTest, SeismicTablesAskForTheLinesTheyFill) {
  for (int method = 0; method <= 3; ++method) {
    const std::string report =
        report_with(1, [method](Fixture& f) { f.cd->apparent_coef_method = method; });
    int keep = -1, asked = -1, filled = 0, tables = 0, notes = 0;
    bool counting = false, closed = false;
    const auto close_table = [&] {
      if (!closed) return;
      ++tables;
      EXPECT_EQ(asked, filled) << "method " << method << " table " << tables;
      closed = counting = false;
    };
    for (const std::string& l : split_lines(report)) {
      const bool note = l == "$0  NIKEN3.PFM" || l == "$0  NIKEN4.PFM";
      if (closed && !note && l != "$L  " && l != "$L") close_table();
      if (l.rfind("$R  ", 0) == 0) keep = std::stoi(l.substr(4));
      if (l.rfind("$T", 0) == 0) asked = keep, filled = 0;
      if (l.rfind("$0  ", 0) == 0) {
        const std::string name = l.substr(4, l.find(".PFM"));
        if (name == "HYOJN1.PFM" || name == "NIKEN1.PFM" || name == "ARAYOKO1.PFM") counting = true;
        if (counting) filled += shipped_lines(name);
        notes += note;
      }
      // The rows end with the repeated heading's end; the note under them may follow.
      if ((l == "$H  " || l == "$H") && counting) closed = true;
    }
    close_table();
    EXPECT_EQ(tables, 2) << "method " << method;  // land side and sea side
    EXPECT_EQ(notes, method == 2 ? 2 : 0) << "method " << method;
  }
}

// The input lists each side's last layer down to its last action point; the tables run down to
// the body's bottom, -12 on both sides of the hand-made case. A land list ending at -9 (two
// layers, the second from -4 to -9) gets the line under the land soil table, in both cases,
// with its levels; the sea list ending at -12 gets none. The seismic land table keeps the line
// with it: its keep count grows by the line's one template line. A list ending below the bottom
// gets the other line, of what was cut.
TEST(DatReportTest, ALastLayerTakenOnToOrCutAtTheBodysBottomIsSaidUnderItsSoilTable) {
  const auto listed_to = [](double land, double sea) {
    return [land, sea](Fixture& f) {
      f.cd->soil_layer_counts[engine::SIDE_ACTIVE] = 2;
      f.cd->soil_layers[engine::SIDE_ACTIVE][1].bottom_level = land;
      f.cd->soil_layer_counts[engine::SIDE_PASSIVE] = 1;
      f.cd->soil_layers[engine::SIDE_PASSIVE][0].bottom_level = sea;
    };
  };
  const std::string note = "$0  DT_LAST.PFM\n00   -9.000\n01  -12.000\n";
  for (const int load_case : {0, 1}) {
    SCOPED_TRACE(load_case);
    const std::string report = report_with(load_case, listed_to(-9, -12));
    const std::size_t at = report.find(note);
    ASSERT_NE(at, std::string::npos) << report;
    EXPECT_EQ(report.find("DT_LAST", at + note.size()), std::string::npos);
    // Right under the land soil table.
    const std::string before = report.substr(0, at);
    EXPECT_EQ(before.substr(before.size() - 10), "$H  \n$L  \n");
    EXPECT_NE(before.rfind(load_case == 0 ? "JO_DTT2.PFM" : "JS_DTT2.PFM"), std::string::npos);
    // Ending where the table ends, or 0.4 mm above it, nothing.
    for (const double land : {-12.0, -11.9996})
      EXPECT_EQ(report_with(load_case, listed_to(land, -12)).find("DT_LAST"), std::string::npos);
  }
  // The sea list ending above its bottom: the line under the sea soil table, with -7 and -12.
  const std::string sea = report_with(0, listed_to(-12, -7));
  EXPECT_NE(sea.find("$0  DT_LAST.PFM\n00   -7.000\n01  -12.000\n"), std::string::npos);
  // The seismic land table's keep count, with and without the line.
  const auto land_keep = [](const std::string& report) {
    const std::size_t table = report.find("$1  JS_DTT1.PFM");
    const std::size_t keep = report.rfind("$R  ", table);
    return std::stoi(report.substr(keep + 4));
  };
  EXPECT_EQ(land_keep(report_with(1, listed_to(-9, -12))),
            land_keep(report_with(1, listed_to(-12, -12))) + 1);

  // A list that ends below the body's bottom (the bottom raised above the last action point):
  // the table ends at the bottom, and the line under it says what was cut, on either side, in
  // both cases; 0.4 mm below is the same level. The seismic keep count takes its two lines.
  const std::string cut = "$0  DT_CUT.PFM\n00  -15.000\n01  -12.000\n";
  for (const int load_case : {0, 1}) {
    SCOPED_TRACE(load_case);
    const std::string report = report_with(load_case, listed_to(-15, -12));
    const std::size_t at = report.find(cut);
    ASSERT_NE(at, std::string::npos) << report;
    EXPECT_EQ(report.substr(at - 10, 10), "$H  \n$L  \n");
    EXPECT_EQ(report.find("DT_LAST"), std::string::npos);
    EXPECT_EQ(report.find("DT_CUT", at + cut.size()), std::string::npos);
    EXPECT_EQ(report_with(load_case, listed_to(-12.0004, -12)).find("DT_CUT"), std::string::npos);
  }
  EXPECT_NE(report_with(0, listed_to(-12, -15)).find(cut), std::string::npos);
  EXPECT_EQ(land_keep(report_with(1, listed_to(-15, -12))),
            land_keep(report_with(1, listed_to(-12, -12))) + 2);
}

TEST(DatReportTest, EveryOptionsPagesLandOnShippedTemplates) {
  std::vector<std::function<void(Fixture&)>> changes = {[](Fixture&) {}};
  for (int m = 0; m <= 3; ++m)
    changes.push_back([m](Fixture& f) { f.cd->apparent_coef_method = m; });
  for (int m = 0; m <= 3; ++m)
    for (int compare = 0; compare <= 1; ++compare)
      changes.push_back([m, compare](Fixture& f) {
        f.cd->shallow_clay_method = m;
        f.cd->clay_compare_shallow = compare;
        f.cd->clay_compare_deep = compare;
        f.cd->apparent_coef_method = m == 2 ? 3 : 1;
      });
  for (int r = 0; r <= 3; ++r)
    changes.push_back([r](Fixture& f) { f.cd->custom_options.negative_root_rule = r; });
  changes.push_back([](Fixture& f) {
    f.cd->custom_options.backfill_vertical_ignored = 1;
    f.cd->clay_pressure_formula[0] = f.cd->clay_pressure_formula[1] = 1;
  });
  changes.push_back([](Fixture& f) {
    f.data->work.land[2].liquefied = 1;
    f.data->work.summary.residual_water_intensity = 0;
  });
  std::set<std::string> seen;
  for (int load_case = 0; load_case <= 1; ++load_case)
    for (const auto& change : changes)
      EXPECT_EQ(unplaced_records(report_with(load_case, change), &seen), std::vector<std::string>{})
          << "case " << load_case;
  EXPECT_GE(seen.size(), 80u);  // the options above reach most of the report's templates
}

// The apparent seismic coefficient takes γ' + 10.0 (the method's water, whatever γw), which is
// not the saturated unit weight γsat a block's table gives: its pages name it γk or write it
// out, and γsat stands on them only where a note tells the two apart.
TEST(DatReportTest, ApparentCoefficientPagesNameGammaPlusTenApartFromGammaSat) {
  const std::filesystem::path dir = qvt::testing::shipped_templates_dir();
  for (const char* name : {"MIKAKE2", "MIKAKE4", "HYOJN1", "HYOJN_HD", "ARAYOKO1", "ARAYOKOH",
                           "ARAYOKO3", "SHINDO2", "SHINDO3", "HOKAN11", "HOKAN31"}) {
    const auto text = qvt::read_file_bytes(dir / (std::string(name) + ".PFM"));
    ASSERT_TRUE(text) << name;
    bool named = false;
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("|", 0) != 0) continue;
      named = named || line.find("γ$Sk$Z") != std::string::npos ||
              line.find("γ'＋10.0") != std::string::npos;
      if (line.find("γ$Ssat$Z") != std::string::npos) {
        EXPECT_NE(line.find("別の値"), std::string::npos) << name << ": " << line;
      }
    }
    EXPECT_TRUE(named) << name;
  }
  // The general formula's line under the tables' heading says the same.
  Fixture f;
  f.cd->apparent_coef_method = 1;
  EXPECT_EQ(qvt::tolmire::apparent_coefficient_formula(*f.cd).find(utf8_to_cp932_lossy("γ$Ssat$Z")),
            std::string::npos);
}

}  // namespace
}  // namespace qvt::tolmire::testing
