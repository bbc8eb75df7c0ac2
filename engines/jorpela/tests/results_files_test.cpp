// Pull-out on a synthetic two-layer DAT_ANS.DAT, the internal stress of a tangent-circle body,
// the summary page, the eccentric load hand-over, the result chain tail and the CSV listing;
// numbers worked by hand in the comments.
#include "common/check_summary_format.h"
#include "common/check_verdict.h"
#include "common/numtext.h"
#include "engines/common/tests/not_computed_page.h"
#include "engines/common/check_summary_file.h"
#include "engines/jorpela/tests/internal_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <cstring>

namespace qvt::jorpela {
namespace {

using testing::Internal;

std::vector<std::string> utf8_lines(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& l : lines) out.push_back(cp932_to_utf8_lossy(l));
  return out;
}

// Wall body of the fixture (top -5), ds 4: short-wall bottom zb = -9. B 12, Ls 2, pitch 1.5.
// Land: layer 0 c 20, γ' 8 down to -12; layer 1 c 30, γ' 9 down to -15 (no gradient).
// Pressures linear within a layer: active 10 -> 16 (layer 0 from -9), 20 -> 26 (layer 1);
// passive 30 -> 45, 50 -> 65; water 5 throughout. Records after the steps: [-9, -10.5],
// [-10.5, -12], [-12, -13.5], [-13.5, -15]; at -10.5 active 13, passive 37.5; at -13.5 active
// 23, passive 57.5.
// Record 0: T 2 x 20 = 40, S = 40 x 1.5 = 60, Rc = (40 + 60 + 40) x 12 = 1680;
//   A = 23 x 0.75 x 2 = 34.5, P = 67.5 x 1.5 = 101.25, U = 10 x 1.5 = 15;
//   Fs = 1781.25 / 49.5 = 35.9848 -> 35.984.
// Record 1: ΣS 120, Rc 2400, ΣA 78, ΣP 225, ΣU 30: Fs = 2625 / 108 = 24.3055 -> 24.305.
// Record 2 (c 30): ΣS 210, Rc (40 + 210 + 60) x 12 = 3720, ΣA 142.5, ΣP 386.25, ΣU 45:
//   Fs = 4106.25 / 187.5 = 21.9.
// Record 3: ΣS 300, Rc 4800, ΣA 216, ΣP 570, ΣU 60: Fs = 5370 / 276 = 19.4565 -> 19.456.
// Seismic, kh 0.1: W of record 0 = 12 x 2 x 1.5 x (8 + 10) = 648, H = 64.8:
//   Fs = 1781.25 / 114.3 = 15.58399 -> down to 15.583.
struct Pullout : Internal {
  engine::LayerPressureBlock block;
  Pullout() {
    cd.improvement_pattern = PATTERN_WALL;
    cd.body_dims.ds = 4;
    cd.body_dims.ls = 2;
    cd.custom_options.pullout_pitch = 1.5;
    cd.seismic_coef_inertia = 0.1;
    auto& land = state.chain.layers.land;
    state.chain.layers.land_boundary_count = 3;
    land[0] = {-5, 18, 8, 1, 0, 20, 0, 0, 0, 0, 0};
    land[1] = {-12, 19, 9, 1, 0, 30, 0, 0, 0, 0, 0};
    land[2] = {-15, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    block.land = {{0, -5, -9, 2, 10, 5, 5}, {0, -9, -12, 10, 16, 5, 5}, {1, -12, -15, 20, 26, 5, 5}};
    block.sea = {{0, -5, -9, 0, 30}, {0, -9, -12, 30, 45}, {1, -12, -15, 50, 65}};
  }
};

TEST(Pullout, SafetyFactorPerStep) {
  Pullout t;
  const PulloutCase p = compute_pullout(t.cd, t.state.chain, t.block, 0);
  ASSERT_TRUE(p.computed) << cp932_to_utf8_lossy(p.reason);
  EXPECT_DOUBLE_EQ(p.zb, -9);
  ASSERT_EQ(p.segments.size(), 4u);
  EXPECT_DOUBLE_EQ(p.segments[1].top_level, -10.5);
  EXPECT_DOUBLE_EQ(p.segments[1].active_top, 13);
  EXPECT_DOUBLE_EQ(p.segments[3].passive_top, 57.5);
  EXPECT_EQ(p.k0, 0);
  ASSERT_EQ(p.steps.size(), 4u);
  const double fs[] = {35.984, 24.305, 21.9, 19.456};
  for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(p.steps[static_cast<std::size_t>(i)].fs, fs[i]) << i;
  EXPECT_DOUBLE_EQ(p.steps[0].rc, 1680);
  const PulloutCase s = compute_pullout(t.cd, t.state.chain, t.block, 1);
  ASSERT_TRUE(s.computed);
  EXPECT_DOUBLE_EQ(s.steps[0].h_inertia, 64.8);
  EXPECT_DOUBLE_EQ(s.steps[0].fs, 15.583);
}

TEST(Pullout, CheckWritesTheGoverningStepAndTheSlots) {
  Pullout t;
  ASSERT_TRUE(replace_file_bytes("DAT_ANS.DAT", engine::encode_layer_pressure_block(t.block)));
  check_pullout(t.cd, t.state);
  EXPECT_DOUBLE_EQ(t.state.summary.values[0][CV_PULLOUT_FS], 19.456);
  EXPECT_DOUBLE_EQ(t.state.summary.values[0][CV_PULLOUT_FROM_LEVEL], -9);
  EXPECT_DOUBLE_EQ(t.state.summary.values[0][CV_PULLOUT_TO_LEVEL], -15);
  EXPECT_EQ(t.state.summary.failed[0][6], 0);
  EXPECT_DOUBLE_EQ(t.state.results.pullout_fs[0][0], 35.984);
  EXPECT_DOUBLE_EQ(t.state.results.pullout_fs[0][3], 19.456);
  EXPECT_EQ(t.state.results.pullout_fs[0][4], INTERNAL_PRESET);
  EXPECT_EQ(t.state.results.pullout_fs[1][0], INTERNAL_PRESET);  // seismic check off
  EXPECT_EQ(t.field("DM009NUK.PDT", 4, "$0  JJ_NUK06"), "  35.984");
}

// The first step's active pressures from -9 to -10.5 are worked as ΣA adds them: the bottom's
// term with the sign the sum takes. Active 10 to 16 over -9..-12 gives 10 + 1.5/3 x 6 = 13 at
// -10.5 ("＋ 13.000"); held by cohesion, -4 to 2 gives -4 + 3 = -1 ("－ 1.000", not "＋ -1.000").
TEST(Pullout, TheActivePressuresAreAddedWithTheirSigns) {
  const struct {
    double top, bottom;
    const char* first;
    const char* added;
  } cases[] = {{10, 16, "10.000", "＋ 13.000"}, {-4, 2, "-4.000", "－ 1.000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.added);
    Pullout t;
    t.block.land[1].active_top = c.top;
    t.block.land[1].active_bottom = c.bottom;
    ASSERT_TRUE(replace_file_bytes("DAT_ANS.DAT", engine::encode_layer_pressure_block(t.block)));
    check_pullout(t.cd, t.state);
    // The working goes on from its bracket to ΣA itself, the bracket closed on the last term:
    // ΣA = (10 + 13)/2 x 1.5 x 2 = 34.5, (-4 - 1)/2 x 1.5 x 2 = -7.5.
    const std::string sum = c.top > 0 ? "34.500" : "-7.500";
    EXPECT_EQ(t.field("DM009NUK.PDT", 52, "$0  JJ_NUK06"),
              "(" + std::string(c.first) + " " + c.added + ")/2×1.500×2.000 ＝ " + sum + " kN");
  }
}

// A face on the boundary of two land layers shears in the weaker: it takes the smaller cohesion
// of the two there, and its page says so. Otherwise a boundary a millimetre below the face gave
// the prism a face in the weaker layer and a factor that jumped with that millimetre.
//   Weaker below -12 (layer 1 c 10): record 1's bottom face takes 10, T 2 x 10 = 20,
//     Rc = (40 + 120 + 20) x 12 = 2160, Fs = (2160 + 225) / 108 = 22.0833 -> 22.083.
//   Weaker above zb -9 (a layer of c 5 from -5 to -9, the fixture's layers below it): the top
//     face takes 5, T 2 x 5 = 10, record 0's Rc = (10 + 60 + 40) x 12 = 1320,
//     Fs = (1320 + 101.25) / 49.5 = 28.7121 -> 28.712.
//   The fixture (c 30 below -12, stronger): record 1 keeps its own 20, Fs 24.305.
TEST(Pullout, AFaceOnTheBoundaryOfTwoLayersTakesTheWeakerCohesion) {
  const struct {
    const char* what;
    std::function<void(Pullout&)> change;
    std::size_t step;
    double fs, c_top, c_bottom;
    int note_field;  // 58 top, 59 bottom, 0 none
  } cases[] = {
      {"weaker below the bottom face", [](Pullout& t) { t.state.chain.layers.land[1].cohesion = 10; },
       1, 22.083, 20, 10, 59},
      {"weaker above the top face",
       [](Pullout& t) {
         auto& land = t.state.chain.layers.land;
         land[3] = land[2], land[2] = land[1], land[1] = land[0];
         land[1].top_level = -9;
         land[0].cohesion = 5;
         t.state.chain.layers.land_boundary_count = 4;
         // The fixture's segment from -5 to -9 is the new layer's; those below move on one.
         for (auto& seg : t.block.land)
           if (seg.top_level <= -9) ++seg.layer_index;
       },
       0, 28.712, 5, 20, 58},
      {"stronger below", [](Pullout&) {}, 1, 24.305, 20, 20, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Pullout t;
    c.change(t);
    const PulloutCase p = compute_pullout(t.cd, t.state.chain, t.block, 0);
    ASSERT_TRUE(p.computed) << cp932_to_utf8_lossy(p.reason);
    ASSERT_GT(p.steps.size(), c.step);
    const PulloutStep& st = p.steps[c.step];
    EXPECT_DOUBLE_EQ(st.fs, c.fs);
    EXPECT_DOUBLE_EQ(st.c_top_face, c.c_top);
    EXPECT_DOUBLE_EQ(st.c_bottom_face, c.c_bottom);
    // The pages of both cases.
    t.cd.seismic_check = 2;
    ASSERT_TRUE(replace_file_bytes("DAT_ANS.DAT", engine::encode_layer_pressure_block(t.block) +
                                                       engine::encode_layer_pressure_block(t.block)));
    check_pullout(t.cd, t.state);
    for (const bool seismic : {false, true}) {
      const std::string page = seismic ? "DM109NUK.PDT" : "DM009NUK.PDT";
      const std::string block = std::string("$0  JJ_NUK") + (seismic ? "1" : "0") +
                                (c.step == 0 ? "6" : "7");
      EXPECT_EQ(t.field(page, 20, block), engine::format_text("%7.3lf", c.c_top)) << page;
      EXPECT_EQ(t.field(page, 24, block), engine::format_text("%7.3lf", c.c_bottom)) << page;
      for (const int note : {58, 59})
        EXPECT_EQ(t.field(page, note, block) != "<none>", note == c.note_field) << page << " " << note;
    }
  }
}

// Every sum of a position is worked whole, from its first operand to its value, so no blank
// stands inside a bracket whatever the operands' widths; below the first position it goes on
// from the sum of the layers above. The fixture's records 0 and 1 (worked above), seismic with
// kh 0.1: W of record 1 = 648 + 12 x 2 x 1.5 x 18 = 1296, H = 129.6, Fs = 2625 / (78 + 30 +
// 129.6) = 11.0479 -> 11.047. Wide operands: c 2000 throughout gives T 2 x 2000 = 4000,
// S = 4000 x 1.5 = 6000, Rc = (4000 + 6000 + 4000) x 12 = 168000; a negative ΣA (active -4 to
// 2: -7.5) is added with its sign: Fs = 1781.25 / (-7.5 + 15) = 237.5.
TEST(Pullout, EachSumsWorkingIsWrittenWholeFromItsFirstOperandToItsValue) {
  const struct {
    const char* name;
    std::function<void(Pullout&)> change;
    const char* file;
    const char* form;
    int field;
    const char* working;
  } cases[] = {
      {"ΣS first", {}, "DM009NUK.PDT", "$0  JJ_NUK06", 50, "(20.000 ＋ 20.000)×1.500 ＝ 60.000 kN/m"},
      {"Rc first", {}, "DM009NUK.PDT", "$0  JJ_NUK06", 51,
       "(40.000 ＋ 60.000 ＋ 40.000)×12.000 ＝ 1680.000 kN"},
      {"ΣP first", {}, "DM009NUK.PDT", "$0  JJ_NUK06", 53,
       "(30.000 ＋ 37.500)/2×1.500×2.000 ＝ 101.250 kN"},
      {"ΣU first", {}, "DM009NUK.PDT", "$0  JJ_NUK06", 54,
       "(5.000 ＋ 5.000)/2×1.500×2.000 ＝ 15.000 kN"},
      {"Fs first", {}, "DM009NUK.PDT", "$0  JJ_NUK06", 55,
       "(1680.000 ＋ 101.250)/(34.500 ＋ 15.000) ＝ 35.984"},
      {"ΣS below", {}, "DM009NUK.PDT", "$0  JJ_NUK07", 50,
       "60.000 ＋ (20.000 ＋ 20.000)×1.500 ＝ 120.000 kN/m"},
      {"Rc below", {}, "DM009NUK.PDT", "$0  JJ_NUK07", 51,
       "(40.000 ＋ 120.000 ＋ 40.000)×12.000 ＝ 2400.000 kN"},
      {"ΣA below", {}, "DM009NUK.PDT", "$0  JJ_NUK07", 52,
       "34.500 ＋ (13.000 ＋ 16.000)/2×1.500×2.000 ＝ 78.000 kN"},
      {"ΣP below", {}, "DM009NUK.PDT", "$0  JJ_NUK07", 53,
       "101.250 ＋ (37.500 ＋ 45.000)/2×1.500×2.000 ＝ 225.000 kN"},
      {"ΣU below", {}, "DM009NUK.PDT", "$0  JJ_NUK07", 54,
       "15.000 ＋ (5.000 ＋ 5.000)/2×1.500×2.000 ＝ 30.000 kN"},
      {"Fs below", {}, "DM009NUK.PDT", "$0  JJ_NUK07", 55,
       "(2400.000 ＋ 225.000)/(78.000 ＋ 30.000) ＝ 24.305"},
      {"seismic Fs first", {}, "DM109NUK.PDT", "$0  JJ_NUK16", 55,
       "(1680.000 ＋ 101.250)/(34.500 ＋ 15.000 ＋ 64.800) ＝ 15.583"},
      {"seismic ΣW below", {}, "DM109NUK.PDT", "$0  JJ_NUK17", 56,
       "648.000 ＋ 12.000×2.000×1.500×18.000 ＝ 1296.000 kN"},
      {"seismic Fs below", {}, "DM109NUK.PDT", "$0  JJ_NUK17", 55,
       "(2400.000 ＋ 225.000)/(78.000 ＋ 30.000 ＋ 129.600) ＝ 11.047"},
      {"wide Rc",
       [](Pullout& t) {
         t.state.chain.layers.land[0].cohesion = 2000;
         t.state.chain.layers.land[1].cohesion = 2000;
       },
       "DM009NUK.PDT", "$0  JJ_NUK06", 51,
       "(4000.000 ＋ 6000.000 ＋ 4000.000)×12.000 ＝ 168000.000 kN"},
      {"negative ΣA in Fs",
       [](Pullout& t) {
         t.block.land[1].active_top = -4;
         t.block.land[1].active_bottom = 2;
       },
       "DM009NUK.PDT", "$0  JJ_NUK06", 55, "(1680.000 ＋ 101.250)/(-7.500 ＋ 15.000) ＝ 237.500"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Pullout t;
    t.cd.seismic_check = 2;
    if (c.change) c.change(t);
    ASSERT_TRUE(replace_file_bytes("DAT_ANS.DAT", engine::encode_layer_pressure_block(t.block) +
                                                       engine::encode_layer_pressure_block(t.block)));
    check_pullout(t.cd, t.state);
    EXPECT_EQ(t.field(c.file, c.field, c.form), c.working);
  }
}

// Rc is worked from a width of three decimals, so it has six; the factor is worked from Rc as
// its page prints it. B 12.345, c 20.001, active 0.1 and no water over the first step:
// T = 2 x 20.001 = 40.002, S = 40.002 x 1.5 = 60.003, Rc = 140.007 x 12.345 = 1728.386415
// -> 1728.386; ΣA = 0.2/2 x 1.5 x 2 = 0.3, ΣP 101.25: Fs = 1829.636 / 0.3 = 6098.7866 ->
// 6098.786, where the unprinted digits of Rc gave 1829.636415 / 0.3 = 6098.788.
TEST(Pullout, TheFactorIsWorkedFromRcAsItsPagePrintsIt) {
  Pullout t;
  t.state.chain.base.body_totals[0] = 12.345;
  t.state.chain.layers.land[0].cohesion = 20.001;
  t.block.land[1].active_top = t.block.land[1].active_bottom = 0.1;
  t.block.land[1].water_top = t.block.land[1].water_bottom = 0;
  ASSERT_TRUE(replace_file_bytes("DAT_ANS.DAT", engine::encode_layer_pressure_block(t.block)));
  check_pullout(t.cd, t.state);
  EXPECT_EQ(t.field("DM009NUK.PDT", 51, "$0  JJ_NUK06"),
            "(40.002 ＋ 60.003 ＋ 40.002)×12.345 ＝ 1728.386 kN");
  EXPECT_EQ(t.field("DM009NUK.PDT", 55, "$0  JJ_NUK06"),
            "(1728.386 ＋ 101.250)/(0.300 ＋ 0.000) ＝ 6098.786");
  EXPECT_DOUBLE_EQ(t.state.results.pullout_fs[0][0], 6098.786);
}

// A thickness with more than three decimals (a step 1.0004 m down from -9) prints as the
// products took it, so ΣA's working gives its value: active 10 to 16 over -9..-12 is
// 10 + 1.0004/3 x 6 = 12.0008 -> 12.001 at -10.0004; (10 + 12.001)/2 x 1.0004 x 2 = 22.0098
// -> 22.010, where 1.000 would give 22.001.
TEST(Pullout, AThicknessPrintsWithTheDecimalsTheProductsTook) {
  Pullout t;
  t.cd.custom_options.pullout_pitch = 1.0004;
  ASSERT_TRUE(replace_file_bytes("DAT_ANS.DAT", engine::encode_layer_pressure_block(t.block)));
  check_pullout(t.cd, t.state);
  EXPECT_EQ(t.field("DM009NUK.PDT", 52, "$0  JJ_NUK06"),
            "(10.000 ＋ 12.001)/2×1.0004×2.000 ＝ 22.010 kN");
}

// The seismic page works the prism's weight with its terms and shows why γsat is γ' + 10.0
// while the conditions give γw 10.1 (the weights pages' γ' + γw would be 18.1): record 0,
// W = B x Ls x h x γsat = 12 x 2 x 1.5 x (8 + 10.0) = 648 (with 18.1 it would be 651.6).
TEST(Pullout, SeismicPageWorksTheWeightWithTheMethodsWater) {
  Pullout t;
  t.cd.seismic_check = 2;
  t.cd.water_unit_weight = 10.1;
  ASSERT_TRUE(replace_file_bytes("DAT_ANS.DAT", engine::encode_layer_pressure_block(t.block) +
                                                     engine::encode_layer_pressure_block(t.block)));
  check_pullout(t.cd, t.state);
  const char* const fields[][2] = {{"56", "12.000×2.000×1.500×18.000 ＝ 648.000 kN"},
                                   {"45", " 8.000"}, {"40", "18.000"}, {"46", "10.100"},
                                   {"43", "  648.000"}};
  for (const auto& [number, text] : fields)
    EXPECT_EQ(t.field("DM109NUK.PDT", std::stoi(number), "$0  JJ_NUK16"), text) << number;
}

// A sea-side boundary at -10.7 that the land side does not have (the same soil above and
// below it: passive 30 -> 45 over -9 .. -12 is 38.5 at -10.7). The check is made over the
// boundaries of both sides: records [-9, -10.5] (a step), [-10.5, -10.7], [-10.7, -12],
// [-12, -13.5], [-13.5, -15]; the land's active pressure at -10.7 is 10 + 2 x 1.7 = 13.4.
// Every intensity is linear within its layer, so the records add up to the unsplit ones and
// the factors at -10.5, -12, -13.5 and -15 are those of SafetyFactorPerStep; the one more step,
// at -10.7 (h 1.7 from zb):
//   S = 40 x 1.5 + 40 x 0.2 = 68, Rc = (40 + 68 + 40) x 12 = 1776;
//   A = 34.5 + (13 + 13.4) / 2 x 0.2 x 2 = 39.78; P = 101.25 + (37.5 + 38.5) / 2 x 0.2 x 2
//   = 116.45; U = 15 + 5 x 0.2 x 2 = 17: Fs = 1892.45 / 56.78 = 33.3295 -> 33.329.
// The governing factor stays 19.456 at -15, passed.
TEST(Pullout, ASeaBoundaryTheLandSideDoesNotHaveIsComputedOverBoth) {
  Pullout t;
  t.block.sea = {{0, -5, -9, 0, 30}, {0, -9, -10.7, 30, 38.5}, {0, -10.7, -12, 38.5, 45},
                 {1, -12, -15, 50, 65}};
  const PulloutCase p = compute_pullout(t.cd, t.state.chain, t.block, 0);
  ASSERT_TRUE(p.computed) << cp932_to_utf8_lossy(p.reason);
  ASSERT_EQ(p.segments.size(), 5u);
  EXPECT_DOUBLE_EQ(p.segments[1].top_level, -10.5);
  EXPECT_DOUBLE_EQ(p.segments[1].bottom_level, -10.7);
  EXPECT_DOUBLE_EQ(p.segments[1].active_bottom, 13.4);
  EXPECT_DOUBLE_EQ(p.segments[1].passive_bottom, 38.5);
  EXPECT_DOUBLE_EQ(p.segments[2].active_top, 13.4);
  EXPECT_DOUBLE_EQ(p.segments[2].cohesion_top, 20);
  ASSERT_EQ(p.steps.size(), 5u);
  const double fs[] = {35.984, 33.329, 24.305, 21.9, 19.456};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(p.steps[i].fs, fs[i]) << i;
  ASSERT_TRUE(replace_file_bytes("DAT_ANS.DAT", engine::encode_layer_pressure_block(t.block)));
  check_pullout(t.cd, t.state);
  EXPECT_EQ(t.state.summary.failed[0][6], 0);
  EXPECT_DOUBLE_EQ(t.state.summary.values[0][CV_PULLOUT_FS], 19.456);
  EXPECT_DOUBLE_EQ(t.state.summary.values[0][CV_PULLOUT_TO_LEVEL], -15);
  EXPECT_TRUE(t.channel.lines.empty());
}

// A depth one side does not describe at all (a gap between the sea side's records) cannot be
// computed: the check fails with the message, and its page says so and why (the summary judges
// the line, so the report has its page).
TEST(Pullout, ADepthOneSideDoesNotDescribeFailsWithTheMessage) {
  Pullout t;
  t.block.sea = {{0, -5, -9, 0, 30}, {0, -9, -11, 30, 45}, {1, -12, -15, 50, 65}};
  ASSERT_TRUE(replace_file_bytes("DAT_ANS.DAT", engine::encode_layer_pressure_block(t.block)));
  check_pullout(t.cd, t.state);
  EXPECT_EQ(t.state.summary.failed[0][6], 1);
  EXPECT_EQ(t.state.summary.values[0][CV_PULLOUT_FS], 0);
  EXPECT_NE(read_file_bytes("DM009NUK.PDT").value_or("").find("$1  DM009NUK.PFM"),
            std::string::npos);
  const std::string why = cp932_to_utf8_lossy(read_file_bytes("DM009NUK.PFM").value_or(""));
  EXPECT_NE(why.find("抜け出しの検討〈常  時〉は計算できませんでした。"), std::string::npos) << why;
  EXPECT_NE(why.find("理由：受働と主働の土層が合いません"), std::string::npos) << why;
  ASSERT_EQ(t.channel.lines.size(), 1u);
  EXPECT_NE(t.channel.lines[0].find("受働と主働の土層が合いません"), std::string::npos);
}

// Short walls as deep as the body (ds 10 over the body from -15 to -5: zb -15, the body's
// bottom): no unimproved soil below them, so the check does not apply. Its line is the line of
// a check the pattern does not have (every number 0, not failed), which every reader shows as
// "－", and its page says why; no message, for nothing went wrong.
TEST(Pullout, ShortWallsToTheBodysBottomLeaveNothingToPullOut) {
  Pullout t;
  t.cd.body_dims.ds = 10;
  t.cd.seismic_check = 2;
  ASSERT_TRUE(replace_file_bytes("DAT_ANS.DAT", engine::encode_layer_pressure_block(t.block) +
                                                     engine::encode_layer_pressure_block(t.block)));
  check_pullout(t.cd, t.state);
  EXPECT_TRUE(t.channel.lines.empty());
  for (int c = 0; c < 2; ++c) {
    SCOPED_TRACE(c);
    const CheckLine line = check_summary_line(t.state.summary, c, CHECK_PULLOUT);
    EXPECT_EQ(format_check_line(line, true), "0.000000,0.000000,0.000000,0.000000,0");
    EXPECT_TRUE(check_line_not_applicable(CHECK_PULLOUT, line));
    EXPECT_TRUE(check_line_readable(CHECK_PULLOUT, line));
    const CheckRowText row = check_row_text(CHECK_PULLOUT, line, format_fixed);
    EXPECT_EQ(row.value, "－");
    EXPECT_EQ(row.limit, "－");
    EXPECT_EQ(row.sign, "");
    EXPECT_FALSE(row.failed);
    const std::string page = c == 0 ? "DM009NUK" : "DM109NUK";
    const std::vector<std::string> report = utf8_lines(t.lines(page + ".PDT"));
    EXPECT_NE(std::find(report.begin(), report.end(), "$1  " + page + ".PFM"), report.end());
    const std::vector<std::string> note = utf8_lines(t.lines(page + ".PFM"));
    ASSERT_GE(note.size(), 7u);
    EXPECT_NE(note[3].find("は該当しません。"), std::string::npos) << note[3];
    EXPECT_NE(note[5].find("短壁の下端 -15.000 m が改良体の下端 -15.000 m にあり"),
              std::string::npos) << note[5];
  }
  // The guard before the summary is written lets the line be: it is no pass on nothing.
  const std::vector<int> lines = {CHECK_PULLOUT};
  EXPECT_EQ(engine::guard_check_summary(t.state.summary, 2, lines), 0);
  EXPECT_TRUE(t.channel.lines.empty());
  // Only the pull-out line can say so: a sliding line of nothing is failed by the guard.
  EXPECT_FALSE(check_line_not_applicable(CHECK_SLIDING, CheckLine{}));
  EXPECT_EQ(engine::guard_check_summary(t.state.summary, 1, std::vector<int>{CHECK_SLIDING}), 1);
  EXPECT_EQ(t.state.summary.failed[0][CHECK_SLIDING], 1);
}

// A driving force so small that every step's factor lies far above 9999.999 (no active
// pressure, water 0.001: U of record 0 = 0.002 x 0.5 x 1.5 x 2 = 0.003, Fs = 1781.25 / 0.003 =
// 593750). The governing factor is the smallest step's, however large: the line holds it with
// its levels and passes, without a message (it once started from 9999.999, which no step went
// below, and the line failed while every step's factor was printed ＯＫ).
TEST(Pullout, AFactorFarAboveTheRequiredOneGovernsAndPasses) {
  Pullout t;
  for (auto& a : t.block.land) a.active_top = a.active_bottom = 0, a.water_top = a.water_bottom = 0.001;
  ASSERT_TRUE(replace_file_bytes("DAT_ANS.DAT", engine::encode_layer_pressure_block(t.block)));
  check_pullout(t.cd, t.state);
  EXPECT_DOUBLE_EQ(t.state.results.pullout_fs[0][0], 593750);
  double smallest = HUGE_VAL;
  for (double fs : t.state.results.pullout_fs[0])
    if (fs != INTERNAL_PRESET) smallest = std::min(smallest, fs);
  EXPECT_GT(smallest, 9999.999);
  EXPECT_DOUBLE_EQ(t.state.summary.values[0][CV_PULLOUT_FS], smallest);
  EXPECT_EQ(t.state.summary.failed[0][6], 0);
  EXPECT_DOUBLE_EQ(t.state.summary.values[0][CV_PULLOUT_FROM_LEVEL], -9);
  EXPECT_DOUBLE_EQ(t.state.summary.limits[0][CL_REQUIRED_PULLOUT_FS], t.cd.safety_factors[3][0]);
  EXPECT_TRUE(t.channel.lines.empty());
  const auto line = format_check_line(check_summary_line(t.state.summary, 0, 6), true);
  ASSERT_TRUE(line);
  EXPECT_TRUE(check_line_consistent(6, *parse_check_line(*line, true)));
}

// Pitch 0.1 m: 60 steps from the short walls' bottom -9 down to -15, more than the result
// chain's 25 slots of a case, every one computed and listed. Step 24 ends at -11.5, in layer 0
// (h 2.5 from -9): S = 2 x 20 x 2.5 = 100, Rc = (40 + 100 + 40) x 12 = 2160; active at -11.5
// 10 + 2 x 2.5 = 15, A = (10 + 15) / 2 x 2.5 x 2 = 62.5; passive 30 + 5 x 2.5 = 42.5,
// P = (30 + 42.5) / 2 x 2.5 x 2 = 181.25; U = 5 x 2.5 x 2 = 25;
// Fs = 2341.25 / 87.5 = 26.7571 -> 26.757. The last step ends at -15 with the sums of the
// coarse steps (every intensity is linear, so the finer steps add up to the same): 19.456, the
// smallest, which governs.
TEST(Pullout, EveryStepIsComputedHoweverMany) {
  Pullout t;
  t.cd.custom_options.pullout_pitch = 0.1;
  const PulloutCase p = compute_pullout(t.cd, t.state.chain, t.block, 0);
  ASSERT_TRUE(p.computed) << cp932_to_utf8_lossy(p.reason);
  ASSERT_EQ(p.segments.size(), 60u);
  ASSERT_EQ(p.steps.size(), 60u);
  EXPECT_NEAR(p.segments[24].bottom_level, -11.5, 1e-9);
  EXPECT_DOUBLE_EQ(p.steps[24].fs, 26.757);
  EXPECT_DOUBLE_EQ(p.steps[59].fs, 19.456);
  ASSERT_TRUE(replace_file_bytes("DAT_ANS.DAT", engine::encode_layer_pressure_block(t.block)));
  check_pullout(t.cd, t.state);
  EXPECT_DOUBLE_EQ(t.state.summary.values[0][CV_PULLOUT_FS], 19.456);
  EXPECT_DOUBLE_EQ(t.state.summary.values[0][CV_PULLOUT_TO_LEVEL], -15);
  EXPECT_EQ(t.state.summary.failed[0][6], 0);
  EXPECT_DOUBLE_EQ(t.state.results.pullout_fs[0][24], 26.757);  // the last slot: step 24
  const auto page = read_file_bytes("DM009NUK.PDT");
  ASSERT_TRUE(page);
  std::size_t segments = 0, steps = 0;
  for (std::size_t at = 0; (at = page->find("$0  JJ_NUK04", at)) != std::string::npos; ++at) ++segments;
  for (std::size_t at = 0; (at = page->find("$0  JJ_NUK07", at)) != std::string::npos; ++at) ++steps;
  EXPECT_EQ(segments, 60u);
  EXPECT_EQ(steps, 59u);  // and JJ_NUK06 for the first
  // The table starts at the short walls' bottom, and the positions are counted from 1 there.
  EXPECT_NE(page->find("$0  JJ_NUK04.PFM\r\n00   -9.000\r\n"), std::string::npos);
  EXPECT_NE(page->find("$0  JJ_NUK06.PFM\r\n00  1\r\n"), std::string::npos);
  EXPECT_NE(page->find("$0  JJ_NUK07.PFM\r\n00  60\r\n"), std::string::npos);
}

// Tangent circles: P1 (the external engine's reaction at the toe) 200 against the spread load:
// spread width 5.464, q = 36.603 (as the wall test), no block on top: P1' = 36.603 < 200, so
// σ0 = 200; ap 50 %: σ = 200 / 0.5 = 400 <= min(σca 450, quck 500) = 450.
TEST(InternalStress, LargerOfReactionAndSpreadLoadOverTheRatio) {
  Internal t;
  t.cd.improvement_pattern = PATTERN_TANGENT_CIRCLES;
  t.cd.improvement_ratio = 50;
  t.cd.allowable_stresses[0][0] = 450;
  t.check_point(3, -2, 0, 2, 100);
  t.state.summary.values[0][CV_MAX_REACTION] = 200;
  check_internal_stress(t.cd, t.state);
  EXPECT_DOUBLE_EQ(t.state.results.internal_stress[0], 400);
  EXPECT_EQ(t.state.summary.failed[0][7], 0);
  EXPECT_EQ(t.field("DM008ORK.PDT", 14, "$1"), "  36.603");
  EXPECT_EQ(t.field("DM008ORK.PDT", 25), "P$S1$Z");  // the P1 of the line above it
  EXPECT_EQ(t.field("DM008ORK.PDT", 4), "≦ ");
  // The blocks on top are those the vertical line through the spread line's foot cuts: x = 3 -
  // tan 30° x (-2 - (-5)) = 1.268. None here: P0 is 0 and the page says so, once.
  EXPECT_EQ(t.field("DM008ORK.PDT", 29), "   1.268");
  // The sum P0 is the text generated beside the page, between its two parts.
  const std::vector<std::string> page = t.lines("DM008ORK.PDT");
  const auto sum = std::find(page.begin(), page.end(), "$0  JJ_ORK0S.PFM");
  ASSERT_NE(sum, page.end());
  EXPECT_EQ(*std::next(sum), "$0  JJ_ORK02.PFM");
  EXPECT_EQ(t.lines("JJ_ORK0S.PFM"),
            (std::vector<std::string>{"JJ_ORK0S.PFM", "1",
                                      utf8_to_cp932_lossy("    P$So$Z ＝ 0.000 kN/m$U2$Z（この鉛直線で切られる上部工ブロックはない）")}));
  EXPECT_EQ(t.field("DM008ORK.PDT", 15), "   0.000");
  // A concrete block x 0 .. 6, -5 .. -3 (γ' 14) stands across that line: P0 = 14 x 2 = 28,
  // P1' = 36.603 + 28 = 64.603, still below P1 200.
  Internal b;
  b.cd.improvement_pattern = PATTERN_TANGENT_CIRCLES;
  b.cd.improvement_ratio = 50;
  b.cd.allowable_stresses[0][0] = 450;
  b.soil_rectangle(1, 0, -5, 6, 2, 14, engine::BLOCK_RECTANGLE);
  b.check_point(3, -2, 0, 2, 100);
  b.state.summary.values[0][CV_MAX_REACTION] = 200;
  check_internal_stress(b.cd, b.state);
  EXPECT_EQ(cp932_to_utf8_lossy(b.lines("JJ_ORK0S.PFM").at(2)),
            "    P$So$Z ＝ Σγ・h ＝ 14.000×2.000 ＝ 28.000 kN/m$U2$Z");
  EXPECT_EQ(b.field("DM008ORK.PDT", 15), "  28.000");
  EXPECT_EQ(b.field("DM008ORK.PDT", 16), "  64.603");
  // An improvement ratio of 0 cannot divide: failed with a message, and the page says why.
  Internal z;
  z.cd.improvement_pattern = PATTERN_TANGENT_CIRCLES;
  z.cd.improvement_ratio = 0;
  check_internal_stress(z.cd, z.state);
  EXPECT_EQ(z.state.summary.failed[0][7], 1);
  EXPECT_NE(engine::testing::not_computed_page_text("DM008ORK.PDT").find("理由：改良率 ap が 0 以下です。"),
            std::string::npos);
}

// The columns' stress is held to the allowable compressive stress σca of the case and never to
// more than the design standard strength quck: limit = min(σca, quck). The fixture's body as
// above: spread load P1' = 36.603, ap 50 %, the external engine's toe q1 200 and far edge q2
// 100 (a uniform reaction: q2 = q1 = 200).
//   P1 200 (the toe's, above P1'): σ = 200 / 0.5 = 400.
//     σca 330, quck 1000: limit 330, 400 > 330 fails (against quck alone it passed);
//     σca 500, quck 1000: limit 500, passes; σca 400: limit 400 = σ, equality passes;
//     σca 600 (the default of a project that never showed the box), quck 350: limit 350 as
//     before, 400 > 350 fails.
//   P1 250 above the toe's 200 is the heel's: σ = 250 / 0.5 = 500 = min(500, 1000), passes.
//   P1 200 with q1 = q2 = 200: both edges carry it.
TEST(InternalStress, HeldToTheAllowableCompressiveStressNeverAboveTheStrength) {
  struct Row {
    double sca, quck, p1, q2;
    const char* limit;  // field 03, "%8.3lf"
    int failed;
    const char* edge;
  };
  const Row rows[] = {
      {330, 1000, 200, 100, " 330.000", 1, "前端 (つま先) の値"},
      {500, 1000, 200, 100, " 500.000", 0, "前端 (つま先) の値"},
      {400, 1000, 200, 100, " 400.000", 0, "前端 (つま先) の値"},
      {600, 350, 200, 100, " 350.000", 1, "前端 (つま先) の値"},
      {500, 1000, 250, 100, " 500.000", 0, "後端 (かかと) の値。前端 (つま先) は 200.000 kN/m$U2$Z"},
      {500, 1000, 200, 200, " 500.000", 0, "前端と後端が等しい"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.limit + std::string(" ") + r.edge);
    Internal t;
    t.cd.improvement_pattern = PATTERN_TANGENT_CIRCLES;
    t.cd.improvement_ratio = 50;
    t.cd.allowable_stresses[0][0] = r.sca;
    t.cd.allowable_stresses[2][0] = r.quck;
    t.check_point(3, -2, 0, 2, 100);
    t.state.external.reaction[0] = {200, r.q2};
    t.state.summary.values[0][CV_MAX_REACTION] = r.p1;
    check_internal_stress(t.cd, t.state);
    EXPECT_DOUBLE_EQ(t.state.summary.values[0][CV_INTERNAL_STRESS], r.p1 / 0.5);
    EXPECT_EQ(engine::format_text("%8.3lf", t.state.summary.limits[0][CL_INTERNAL_STRESS_LIMIT]),
              r.limit);
    EXPECT_EQ(t.state.summary.failed[0][7], r.failed);
    EXPECT_EQ(t.field("DM008ORK.PDT", 3), r.limit);
    EXPECT_EQ(t.field("DM008ORK.PDT", 4), r.failed ? "＞ " : "≦ ");
    EXPECT_EQ(t.field("DM008ORK.PDT", 5), r.failed ? "ＯＵＴ" : "ＯＫ");
    // The page ends on its notes: what P1 is and what the limit is made of.
    EXPECT_EQ(t.lines("DM008ORK.PDT").back(), "$0  JJ_ORK0Q.PFM");
    const auto notes = utf8_lines(t.lines("JJ_ORK0Q.PFM"));
    ASSERT_EQ(notes.size(), 7u);
    EXPECT_EQ(notes[0], "JJ_ORK0Q.PFM");
    EXPECT_EQ(notes[1], "5");
    EXPECT_EQ(notes[3], engine::format_text("  P$S1$Z ＝ 改良体底面の最大地盤反力 (前端と後端の地盤反力の大きいほう)"
                                            " ＝ %.3lf kN/m$U2$Z", r.p1));
    EXPECT_EQ(notes[4], engine::format_text("        (%s)", r.edge));
    EXPECT_EQ(notes[5], "  許容値 ＝ 許容圧縮応力度 σca と設計基準強度 quck の小さいほう");
    EXPECT_EQ(notes[6], engine::format_text("        ＝ min(%.3lf, %.3lf) ＝ %s kN/m$U2$Z", r.sca, r.quck,
                                            r.limit + 1));
  }
}

// Each case its own limit (σca 330 / 500 as the tangent-circle sample, quck 1000): σ 400 fails
// in the normal case (400 > 330) and passes in the seismic one (400 <= 500), each page its own
// notes. A case that cannot be computed leaves no notes of an earlier run behind.
TEST(InternalStress, EachCaseItsOwnLimitAndNotes) {
  Internal t;
  t.cd.improvement_pattern = PATTERN_TANGENT_CIRCLES;
  t.cd.improvement_ratio = 50;
  t.cd.seismic_check = 2;
  t.cd.allowable_stresses[0][0] = 330;
  t.cd.allowable_stresses[0][1] = 500;
  t.cd.allowable_stresses[2][0] = t.cd.allowable_stresses[2][1] = 1000;
  t.check_point(3, -2, 0, 2, 100);
  for (int c = 0; c < 2; ++c) t.state.summary.values[c][CV_MAX_REACTION] = 200;
  check_internal_stress(t.cd, t.state);
  EXPECT_EQ(t.state.summary.failed[0][7], 1);
  EXPECT_EQ(t.state.summary.failed[1][7], 0);
  EXPECT_DOUBLE_EQ(t.state.summary.limits[1][CL_INTERNAL_STRESS_LIMIT], 500);
  EXPECT_EQ(t.field("DM108ORK.PDT", 3), " 500.000");
  EXPECT_EQ(t.lines("DM108ORK.PDT").back(), "$0  JJ_ORK1Q.PFM");
  const auto notes = utf8_lines(t.lines("JJ_ORK1Q.PFM"));
  ASSERT_EQ(notes.size(), 7u);
  EXPECT_EQ(notes[0], "JJ_ORK1Q.PFM");
  EXPECT_NE(notes[6].find("min(500.000, 1000.000) ＝ 500.000"), std::string::npos);
  // An improvement ratio of 0 cannot divide: both cases fail, each page says why and no notes
  // are left.
  t.cd.improvement_ratio = 0;
  check_internal_stress(t.cd, t.state);
  for (const char* name : {"DM008ORK.PDT", "DM108ORK.PDT"})
    EXPECT_NE(engine::testing::not_computed_page_text(name).find("内部応力の検討"), std::string::npos)
        << name;
  for (const char* name : {"JJ_ORK0Q.PFM", "JJ_ORK1Q.PFM"})
    EXPECT_FALSE(std::filesystem::exists(name)) << name;
}

// Centred: V 1000, Mr 6000, B 12: x = 6 = B / 2, e 0. Eccentric: Mr 5000: e = |5 - 6| = 1,
// ratio 2 / 12 = 0.167. Base cohesion at the last sea record -15: (−10 + 15) x 2 + 30 = 40;
// overburden from the seabed -5: 10 x 5 + 9 x 5 = 95.
TEST(EccentricLoad, CentredAndEccentricResultant) {
  for (double mr : {6000.0, 5000.0}) {
    Internal t;
    t.cd.bearing_layer.cohesion = 30;
    t.cd.bearing_layer.cohesion_gradient = 2;
    t.cd.bearing_layer.unit_weight = 19;
    t.cd.project_title.assign("QUAY, NORTH");
    t.cd.stamp_date[0] = 26, t.cd.stamp_date[1] = 12, t.cd.stamp_date[2] = 10;
    auto& f = t.state.chain.base.force_summary[0].slot;
    f[FS_EFFECTIVE_WEIGHT] = 1000;
    f[FS_EFFECTIVE_WEIGHT_MOMENT] = mr;
    f[FS_ACTIVE_HORIZONTAL_FORCE] = 300.0005;
    f[FS_ACTIVE_HORIZONTAL_MOMENT] = 500;
    t.state.summary.values[0][CV_MAX_REACTION] = 123.5;
    ASSERT_TRUE(write_eccentric_load_file(t.cd, t.state).ok());
    const auto lines = t.lines(kEccentricLoadFileName);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "26,12,10,0,0,0,QUAY, NORTH");
    EXPECT_EQ(lines[1], "1000.000000,0.000000");
    EXPECT_EQ(lines[2], "300.000000,0.000000");  // rounded down
    // e = |(Mr - Mo) / V - 6| with Mo 500: centred 0.5, eccentric 1.5.
    EXPECT_EQ(lines[5], mr == 6000 ? "0.500000,0.000000" : "1.500000,0.000000");
    EXPECT_EQ(lines[6], mr == 6000 ? "0.083000,0.000000" : "0.250000,0.000000");
    EXPECT_EQ(lines[8], "40.000000");
    EXPECT_EQ(lines[10], "95.000000");
    EXPECT_EQ(lines[11], "123.500000,0.000000");
  }
}

// The hand-over's base cohesion and overburden take the lengths the pages print, wherever the
// section stands. Sea side -5 .. -8.001 (γ' 9.5) .. -15 (γ' 9), the cohesion reference level
// 3.001 m above the base (c 20, kc 1.5):
//   cb = 20 + 1.5 x 3.001 = 24.5015 -> 24.502;
//   overburden = 9.5 x 3.001 + 9 x 6.999 = 28.5095 -> 28.510, + 62.991 = 91.501.
// The raw lengths 899.999 m higher lie just below their halves; the rounding's half window takes
// that noise, this holds the lengths worked as the pages print them.
TEST(EccentricLoad, BaseCohesionAndOverburdenAreTheSameWhereverTheSectionStands) {
  for (double dy : {0.0, -21.138, 899.999, -4999.999, -37748.881, 49999.999}) {
    Internal t;
    t.cd.bearing_layer.cohesion = 20;
    t.cd.bearing_layer.cohesion_gradient = 1.5;
    t.cd.cohesion_reference_level = -11.999 + dy;
    t.cd.soil_layers[engine::SIDE_PASSIVE][0].top_level = -5 + dy;
    auto& sea = t.state.chain.layers.sea;
    sea[0] = {-5 + dy, 18, 9.5, 0, 30, 0, 0, 0, 0, 0, 0};
    sea[1] = {-8.001 + dy, 17, 9, 1, 0, 0, 0, 0, 30, 0, 0};
    sea[2] = {-15 + dy, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    t.state.chain.base.force_summary[0].slot[FS_EFFECTIVE_WEIGHT] = 1000;
    const auto v = eccentric_load_values(t.cd, t.state);
    ASSERT_TRUE(v) << dy;
    EXPECT_DOUBLE_EQ(v->base_cohesion, 24.502) << dy;
    EXPECT_DOUBLE_EQ(v->overburden, 91.501) << dy;
  }
}

TEST(EccentricLoad, NoVerticalForceRemovesTheFile) {
  Internal t;
  ASSERT_TRUE(replace_file_bytes(kEccentricLoadFileName, "old"));
  ASSERT_TRUE(write_eccentric_load_file(t.cd, t.state).ok());
  EXPECT_FALSE(std::filesystem::exists(kEccentricLoadFileName));
  EXPECT_EQ(t.channel.lines.size(), 1u);
}

TEST(ResultChain, TailAndListing) {
  InternalResults r;
  r.toe_stress = {1.5, -2};
  r.pullout_fs[1][24] = 7;
  const std::string tail = encode_internal_results(r);
  ASSERT_EQ(tail.size(), 464u);
  double v = 0;
  std::memcpy(&v, tail.data() + 8, 8);
  EXPECT_EQ(v, -2);
  std::memcpy(&v, tail.data() + 48 + 8 * 49, 8);
  EXPECT_EQ(v, 7);
  std::memcpy(&v, tail.data() + 16, 8);
  EXPECT_EQ(v, INTERNAL_PRESET);
  engine::ForceSummarySlots n{}, s{};
  n[FS_EFFECTIVE_WEIGHT] = 1234.5;
  s[FS_DYNAMIC_WATER_RESULTANT] = -3;
  const auto lines = csv_force_listing_lines(n, s);
  ASSERT_EQ(lines.size(), 40u);
  EXPECT_EQ(cp932_to_utf8_lossy(lines[0]), "\"常時\"");
  EXPECT_EQ(cp932_to_utf8_lossy(lines[1]), "\"有効重量の合力\",1234.500,0.000,0.000");
  EXPECT_EQ(cp932_to_utf8_lossy(lines[3]), "\"主働土圧の鉛直成分合力\",0.000");
  EXPECT_EQ(cp932_to_utf8_lossy(lines[18]), "\"地震時\"");
  EXPECT_EQ(cp932_to_utf8_lossy(lines[24]), "\"動水圧の合力\",-3.000");
}

const char* const kNotMadeNote =
    "03  偏心傾斜荷重の検討はまだ行われていません。計算の後「偏心傾斜による検討」の「OK」で結果が入ります。";
// A case of the eccentric row before its check: 未検討 in the verdict mark's place, after the
// value (11 columns), the sign (4), the limit (8) and a blank.
const std::string kNotMadeCase = "01  " + std::string(24, ' ') + "未検討";
const std::string kNotMadeSeismic = "02  " + std::string(24, ' ') + "未検討";
// The seismic case of a run without it: the value (11 columns), the sign (4), the limit (8), a
// blank and the mark's place, each a run of "─" where it is a place of its own.
const std::string kNotCheckedSeismic = "02   ─────" + std::string(4, ' ') + "──── ──";

// Summary page of a wall body, seismic check off: normal values, marks and signs; the seismic
// values, limits and marks runs of "─" in the template's order, no seismic sign.
TEST(Summary, WallTemplate) {
  Internal t;
  t.cd.improvement_pattern = PATTERN_LATTICE;  // no pull-out check
  CheckSummary s;
  s.values[0][CV_SLIDING_FS] = 1.5;
  s.limits[0][CL_REQUIRED_SLIDING_FS] = 1.2;
  s.values[0][CV_SHEAR_STRESS] = -12;
  s.limits[0][CL_ALLOWABLE_SHEAR_STRESS] = 100;
  s.failed[0][1] = 1;
  engine::PrintFile f;
  ASSERT_TRUE(f.open("DMMCALAS.PDT", {}));
  write_summary(t.cd, s, f);
  ASSERT_TRUE(f.close({}));
  std::vector<std::string> l;
  for (const std::string& x : t.lines("DMMCALAS.PDT")) l.push_back(cp932_to_utf8_lossy(x));
  ASSERT_GE(l.size(), 3u);
  EXPECT_EQ(l[0], "安定計算結果            ");
  // The lattice body has no pull-out check: its page has no row for it, and no range of levels.
  EXPECT_EQ(l[2], "$1  CAL_ANS4.PFM");
  const std::vector<std::string> body(l.begin() + 3, l.end());
  // The overturning factor failed at 0 against 0: neither was computed, "－" in both places
  // and no sign. The passed zeros of bearing and toe pressure are equal: "≦". The shear of
  // -12 was judged by its magnitude, 12 ≦ 100. Every row has its mark, the passes ＯＫ; the
  // values take eleven columns, the limits eight with three decimals.
  const std::vector<std::string> expected = {
      "00        1.500", "01     1.200", "03           －",
      "04        －", "06        0.000", "07     0.000",
      "09        0.000", "10     0.000", "12    |-12.000|",
      "13   100.000", "15        0.000", "16   100.000",
      "02  ＯＫ", "05  ＯＵＴ", "08  ＯＫ", "11  ＯＫ", "14  ＯＫ", "17  ＯＫ",
      "50   ≧", "51  ", "52   ≦", "53   ≦", "54   ≦", "55   ≦",
      // The seismic case is not checked: runs of "─" for its values, limits and marks, no sign.
      "23   ─────", "24  ────", "26   ─────", "27  ────", "29   ─────", "30  ────",
      "32   ─────", "33  ────", "35   ─────", "36  ────", "38   ─────", "39  ────",
      "25  ──", "28  ──", "31  ──", "34  ──", "37  ──", "40  ──",
      // The eccentric check is made after the run; without the seismic case its column holds
      // runs of "─" too.
      "$0  CAL_ANSE.PFM", "00  ", kNotMadeCase, kNotCheckedSeismic, kNotMadeNote};
  EXPECT_EQ(body, expected);
}

// Block and tangent-circle pages with the seismic check on: both cases' values, marks and
// signs; the circle page has the internal stress (flag 7, "＞" when failed) in place of the
// toe pressure.
TEST(Summary, BlockAndCircleTemplates) {
  struct Row {
    int pattern;
    const char* page;
    std::vector<std::string> expected_tail;
  };
  const Row rows[] = {
      // The seismic shear failed at 0: not computed, "－" and no sign. Passed zeros against
      // zeros are equal: "≧" for the overturning factor, "≦" for the stresses.
      {PATTERN_BLOCK, "$1  CAL_ANS1.PFM",
       {"23        1.100", "24     1.000", "26        0.000",
        "27     0.000", "29        0.000", "30     0.000",
        "32        0.000", "33     0.000", "35           －", "36   450.000",
        "25  ＯＫ", "28  ＯＫ", "31  ＯＫ", "34  ＯＫ", "37  ＯＵＴ", "45   ≧", "46   ≧", "47   ≦",
        "48   ≦", "49  ", "$0  CAL_ANSE.PFM", "00  ", kNotMadeCase, kNotMadeSeismic,
        kNotMadeNote}},
      {PATTERN_TANGENT_CIRCLES, "$1  CAL_ANS3.PFM",
       {"23        1.100", "24     1.000", "26        0.000",
        "27     0.000", "29        0.000", "30     0.000",
        "32      600.500", "33   500.000", "25  ＯＫ", "28  ＯＫ", "31  ＯＫ",
        "34  ＯＵＴ", "45   ≧", "46   ≧", "47   ≦", "48   ＞", "$0  CAL_ANSE.PFM", "00  ",
        kNotMadeCase, kNotMadeSeismic, kNotMadeNote}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.pattern);
    Internal t;
    t.cd.improvement_pattern = row.pattern;
    t.cd.seismic_check = 2;
    CheckSummary s;
    s.values[1][CV_SLIDING_FS] = 1.1;
    s.limits[1][CL_REQUIRED_SLIDING_FS] = 1.0;
    s.limits[1][CL_ALLOWABLE_SHEAR_STRESS] = 450;
    s.failed[1][4] = 1;
    s.values[1][CV_INTERNAL_STRESS] = 600.5;
    s.limits[1][CL_INTERNAL_STRESS_LIMIT] = 500;
    s.failed[1][7] = 1;
    engine::PrintFile f;
    ASSERT_TRUE(f.open("DMMCALAS.PDT", {}));
    write_summary(t.cd, s, f);
    ASSERT_TRUE(f.close({}));
    std::vector<std::string> l;
    for (const std::string& x : t.lines("DMMCALAS.PDT")) l.push_back(cp932_to_utf8_lossy(x));
    ASSERT_GE(l.size(), 3 + row.expected_tail.size());
    EXPECT_EQ(l[2], row.page);
    const std::vector<std::string> tail(l.end() - static_cast<std::ptrdiff_t>(row.expected_tail.size()),
                                        l.end());
    EXPECT_EQ(tail, row.expected_tail);
  }
}

// The summary page's print data of `s`, in UTF-8.
std::vector<std::string> summary_lines(const Internal& t, const CheckSummary& s) {
  engine::PrintFile f;
  EXPECT_TRUE(f.open("DMMCALAS.PDT", {}));
  write_summary(t.cd, s, f);
  EXPECT_TRUE(f.close({}));
  std::vector<std::string> l;
  for (const std::string& x : t.lines("DMMCALAS.PDT")) l.push_back(cp932_to_utf8_lossy(x));
  return l;
}

// The three rows of the page that used to read false: a negative shear failed by its size
// (|-11.412| ＞ 10), a bearing reaction equal to its allowable value, an overturning factor that
// could not be computed; and a required factor of 1.05 printed as the check pages print it,
// 1.050 (block body, seismic check off).
TEST(Summary, RowsReadTrue) {
  Internal t;
  t.cd.improvement_pattern = PATTERN_BLOCK;
  CheckSummary s;
  s.values[0][CV_SLIDING_FS] = 1.08;
  s.limits[0][CL_REQUIRED_SLIDING_FS] = 1.05;
  s.limits[0][CL_REQUIRED_OVERTURNING_FS] = 1.2;
  s.failed[0][1] = 1;
  s.values[0][CV_MAX_REACTION] = 76.976;
  s.limits[0][CL_ALLOWABLE_BEARING] = 76.976;
  s.values[0][CV_TOE_STRESS] = 300;
  s.limits[0][CL_ALLOWABLE_COMPRESSIVE_STRESS] = 500;
  s.values[0][CV_SHEAR_STRESS] = -11.412;
  s.limits[0][CL_ALLOWABLE_SHEAR_STRESS] = 10;
  s.failed[0][4] = 1;
  const std::vector<std::string> l = summary_lines(t, s);
  ASSERT_GE(l.size(), 3u);
  const std::vector<std::string> body(l.begin() + 3, l.end());
  const std::vector<std::string> expected = {
      "00        1.080", "01     1.050", "03           －",
      "04     1.200", "06       76.976", "07    76.976",
      "09      300.000", "10   500.000", "12    |-11.412|", "13    10.000",
      "02  ＯＫ", "05  ＯＵＴ", "08  ＯＫ", "11  ＯＫ", "14  ＯＵＴ",
      "40   ≧", "41  ", "42   ≦", "43   ≦", "44   ＞",
      "23   ─────", "24  ────", "26   ─────", "27  ────", "29   ─────", "30  ────",
      "32   ─────", "33  ────", "35   ─────", "36  ────",
      "25  ──", "28  ──", "31  ──", "34  ──", "37  ──",
      "$0  CAL_ANSE.PFM", "00  ", kNotMadeCase, kNotCheckedSeismic, kNotMadeNote};
  EXPECT_EQ(body, expected);
}

// A limit wider than its eight columns is cut, as the bearing page cuts it: a capacity of
// 19409.836 reads 19409.83 (never 19409.84, more than the body has); a value held against it
// (the reaction, its eleven columns) keeps its decimals.
TEST(Summary, ALimitSetNarrowerIsCutNeverRoundedUp) {
  Internal t;
  t.cd.improvement_pattern = PATTERN_BLOCK;
  CheckSummary s;
  s.values[0][CV_MAX_REACTION] = 19409.836;
  s.limits[0][CL_ALLOWABLE_BEARING] = 19409.836;
  const std::vector<std::string> l = summary_lines(t, s);
  EXPECT_NE(std::find(l.begin(), l.end(), "07  19409.83"), l.end());
  EXPECT_NE(std::find(l.begin(), l.end(), "06    19409.836"), l.end());
}

// A run that cannot hand the eccentric check its loads (no vertical force or body width) says
// on the summary that the check cannot be made, with "－" in place of "未検討".
TEST(Summary, TheEccentricRowOfARunWithoutHandOver) {
  Internal t;
  t.cd.improvement_pattern = PATTERN_WALL;
  t.cd.seismic_check = 2;
  engine::PrintFile f;
  ASSERT_TRUE(f.open("DMMCALAS.PDT", {}));
  write_summary(t.cd, CheckSummary{}, f, false);
  ASSERT_TRUE(f.close({}));
  std::vector<std::string> l;
  for (const std::string& x : t.lines("DMMCALAS.PDT")) l.push_back(cp932_to_utf8_lossy(x));
  ASSERT_GE(l.size(), 5u);
  const std::vector<std::string> tail(l.end() - 5, l.end());
  const std::vector<std::string> expected = {
      "$0  CAL_ANSE.PFM", "00  ", "01  " + std::string(24, ' ') + "－",
      "02  " + std::string(24, ' ') + "－",
      "03  鉛直力の合計または改良体の幅が 0 以下のため、偏心傾斜荷重の検討はできません。"};
  EXPECT_EQ(tail, expected);
}

// A pull-out factor that could not be computed (wall body): "－" for the factor and for its
// levels, the required factor kept, no sign; a computed one keeps its levels (seismic case).
TEST(Summary, APulloutFactorNotComputedHasNoLevels) {
  Internal t;
  t.cd.improvement_pattern = PATTERN_WALL;
  t.cd.seismic_check = 2;
  CheckSummary s;
  set_check_summary_line(s, 0, 6, {0, 0, 0, 1.2, 1});
  set_check_summary_line(s, 1, 6, {1.08, -8, -11, 1.0, 0});
  engine::PrintFile f;
  ASSERT_TRUE(f.open("DMMCALAS.PDT", {}));
  write_summary(t.cd, s, f);
  ASSERT_TRUE(f.close({}));
  std::vector<std::string> fields;
  for (const std::string& x : t.lines("DMMCALAS.PDT")) {
    const std::string l = cp932_to_utf8_lossy(x);
    for (const char* n : {"18", "19", "20", "21", "22", "56", "41", "42", "43", "44", "45", "63"})
      if (l.rfind(std::string(n) + "  ", 0) == 0) fields.push_back(l);
  }
  const std::vector<std::string> expected = {
      "19        －", "20        －", "18           －", "21     1.200", "22  ＯＵＴ", "56  ",
      "42    -8.000", "43   -11.000", "41        1.080", "44     1.000", "45  ＯＫ", "63   ≧"};
  EXPECT_EQ(fields, expected);
}

// A pull-out that does not apply in either case (short walls to the body's bottom: a line of
// zeros, not failed) says why in its value's place, a word wider than the value's eleven
// columns and so set narrower; its levels, limit and mark are runs of "─" and it has no sign,
// as a check not made. The rows above it are untouched.
TEST(Summary, APulloutThatDoesNotApplySaysWhy) {
  Internal t;
  t.cd.improvement_pattern = PATTERN_WALL;
  t.cd.seismic_check = 2;
  CheckSummary s;
  s.values[0][CV_SLIDING_FS] = 1.5;
  s.limits[0][CL_REQUIRED_SLIDING_FS] = 1.2;
  engine::PrintFile f;
  ASSERT_TRUE(f.open("DMMCALAS.PDT", {}));
  write_summary(t.cd, s, f);
  ASSERT_TRUE(f.close({}));
  std::vector<std::string> fields;
  for (const std::string& x : t.lines("DMMCALAS.PDT")) {
    const std::string l = cp932_to_utf8_lossy(x);
    if (l == "$0  CAL_ANSE.PFM") break;  // the eccentric row's fields are numbered anew
    for (const char* n : {"01", "18", "19", "20", "21", "22", "56", "41", "42", "43", "44", "45", "63"})
      if (l.rfind(std::string(n) + "  ", 0) == 0) fields.push_back(l);
  }
  const std::vector<std::string> expected = {
      "01     1.200", "19  ────", "20  ────", "18  $N未改良土なし", "21  ────", "22  ──",
      "42  ────", "43  ────", "41  $N未改良土なし", "44  ────", "45  ──"};
  EXPECT_EQ(fields, expected);
}

// The shared guard: a value that is no number, or a limit of 0 under a passing flag, fails.
TEST(SummaryGuard, NonFiniteAndZeroLimitsFail) {
  engine::testing::CaptureChannel channel;
  engine::ScopedMessageChannel scope{channel};
  CheckSummary s;
  s.values[0][CV_SLIDING_FS] = std::nan("");
  s.limits[0][CL_REQUIRED_SLIDING_FS] = 1.2;
  s.values[0][CV_OVERTURNING_FS] = 2;  // limit 0: passes nothing
  s.limits[0][CL_ALLOWABLE_BEARING] = 300;
  s.values[1][CV_SLIDING_FS] = std::nan("");  // seismic case not checked: left alone
  const int lines[] = {0, 1, 2};
  EXPECT_EQ(engine::guard_check_summary(s, 1, lines), 2);
  EXPECT_EQ(s.values[0][CV_SLIDING_FS], 0);
  EXPECT_EQ(s.failed[0][0], 1);
  EXPECT_EQ(s.failed[0][1], 1);
  EXPECT_EQ(s.failed[0][2], 0);
  EXPECT_EQ(channel.lines.size(), 2u);
}

// The guard on every line kind: a pass whose numbers, as written, do not satisfy the check is
// written failed with a message; a pass at equality, and a shear passed by its magnitude, stay.
TEST(SummaryGuard, APassContradictingItsNumbersIsWrittenFailed) {
  struct Case {
    int k;
    double value, limit;
    bool stays_passed;
  } cases[] = {
      {0, -1, 1.2, false},       {0, 1.2, 1.2, true},        {1, 0, 1.2, false},
      {2, 76.9761, 76.976, false}, {2, 76.976, 76.976, true}, {3, 500.5, 500, false},
      {4, -11.412, 10, false},   {4, -9.5, 10, true},        {5, 10.0000004, 10, true},
      {6, 1.1, 1.2, false},      {7, 120.5, 120, false},     {7, 120, 120, true},
      // A reaction or internal stress below 0 is failed; a toe pressure below 0 (reaction less
      // confinement) stays.
      {2, -1, 300, false},       {7, -0.5, 120, false},      {3, -0.25, 500, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    engine::testing::CaptureChannel channel;
    engine::ScopedMessageChannel scope{channel};
    CheckSummary s;
    set_check_summary_line(s, 0, c.k, {c.value, 0, 0, c.limit, 0});
    const int lines[] = {c.k};
    EXPECT_EQ(engine::guard_check_summary(s, 1, lines), c.stays_passed ? 0 : 1);
    EXPECT_EQ(s.failed[0][static_cast<std::size_t>(c.k)], c.stays_passed ? 0 : 1);
    EXPECT_EQ(channel.lines.size(), c.stays_passed ? 0u : 1u);
  }
}

// A limit no check can have is never written (the readers would refuse the file): a bearing
// capacity below 0 on a line failed already becomes one not computed without a message; an
// allowable stress above 100,000 kN/m2, a bearing capacity above 1e22 kN/m2 (what no section
// within the extents gives; one of millions is a body a kilometre wide, and sound), or a
// required factor below the 0.000001 six decimals carry, fails its line with a message and
// becomes one not computed: 0 for a typed limit, CHECK_LIMIT_NOT_COMPUTED for the bearing
// capacity, whose 0 is a capacity the bearing page prints.
TEST(SummaryGuard, ALimitNoCheckCanHaveIsWrittenAsNotComputed) {
  struct Case {
    int k;
    double value, limit;
    int failed;
    int failed_by_guard;
    bool sound;
  } cases[] = {
      {2, 286.441, -12.5, 1, 0, false},
      {2, 286.441, 2e22, 0, 1, false},
      {2, 286.441, 2e22, 1, 1, false},
      {3, 158.982, 200000, 0, 1, false},
      {0, 4.782, 0.0000001, 0, 1, false},
      {2, 286.441, 8525, 0, 0, true},  // a sound line is left as it is
      {2, 29.589, 22801485, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.k) + " " + std::to_string(c.limit));
    engine::testing::CaptureChannel channel;
    engine::ScopedMessageChannel scope{channel};
    CheckSummary s;
    set_check_summary_line(s, 0, c.k, {c.value, 0, 0, c.limit, c.failed});
    const int lines[] = {c.k};
    EXPECT_EQ(engine::guard_check_summary(s, 1, lines), c.failed_by_guard);
    const CheckLine after = check_summary_line(s, 0, c.k);
    EXPECT_EQ(after.limit, c.sound ? c.limit : c.k == CHECK_BEARING ? CHECK_LIMIT_NOT_COMPUTED : 0);
    EXPECT_EQ(after.failed, c.sound ? 0 : 1);
    EXPECT_EQ(channel.lines.size(), static_cast<std::size_t>(c.failed_by_guard));
    EXPECT_TRUE(parse_check_summary(format_check_summary(s).value()));
  }
}

}  // namespace
}  // namespace qvt::jorpela
