// The toe pressure, shear and short-wall checks on hand-made bodies, each number worked by hand
// in the comments.
#include "engines/common/pressure_files.h"
#include "engines/common/tests/not_computed_page.h"
#include "engines/jorpela/tests/internal_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qvt::jorpela {
namespace {

using testing::Internal;

// Sea side of the fixture: seabed -5; layers -5..-10 and -10..-15 both below the L.W.L. 0 (their
// middles -7.5 and -12.5), so submerged: Σγh = 10 x 5 + 9 x 5 = 95; p0 = 95 x 0.5 = 47.5.
TEST(ToePressure, OverburdenAndItsFormula) {
  Internal t;
  const ToeOverburden o = toe_overburden(t.cd, t.state.chain);
  EXPECT_DOUBLE_EQ(o.sum, 95.0);
  EXPECT_DOUBLE_EQ(o.p0, 47.5);
  ASSERT_EQ(o.lines.size(), 1u);
  EXPECT_EQ(cp932_to_utf8_lossy(o.lines[0]),
            "    Σγ・h ＝ 10.000×5.000 ＋ 9.000×5.000 ＝ 95.000 kN/m$U2$Z");
  // A layer whose middle lies above the L.W.L. takes its unit weight in air: L.W.L. -8 puts
  // the middle -7.5 above it: 18 x 5 + 9 x 5 = 135.
  t.cd.water_levels[1] = -8;
  EXPECT_DOUBLE_EQ(toe_overburden(t.cd, t.state.chain).sum, 135.0);
}

// The at-rest page's layer heights are the lengths its levels print, and a layer whose middle
// lies on the L.W.L. weighs submerged, wherever the section stands: 4.969 .. -4.969 under an
// L.W.L. of 0 gives 9 x 9.938 = 89.442. 21.138 m lower (or 37,748.881 m) the binary middle of
// the raw typed levels lay above the L.W.L. and took the weight in air, 17 x 9.938 = 168.946.
TEST(ToePressure, TheLayersAreTheSameWhereverTheSectionStands) {
  // A level as typed: the double nearest its thousandths.
  const auto typed = [](double v) { return std::round(v * 1000) / 1000; };
  for (double dy : {0.0, -21.138, 899.999, -4999.999, -37748.881, 49999.999}) {
    Internal t;
    t.cd.water_levels[1] = typed(dy);
    t.cd.soil_layers[engine::SIDE_PASSIVE][0].top_level = typed(4.969 + dy);
    t.state.chain.layers.sea_boundary_count = 2;
    t.state.chain.layers.sea[0] = {typed(4.969 + dy), 17, 9, 0, 0, 0, 0, 0, 0, 0, 0};
    t.state.chain.layers.sea[1] = {typed(-4.969 + dy), 17, 9, 0, 0, 0, 0, 0, 0, 0, 0};
    const ToeOverburden o = toe_overburden(t.cd, t.state.chain);
    EXPECT_DOUBLE_EQ(o.sum, 89.442) << dy;
    ASSERT_EQ(o.lines.size(), 1u);
    EXPECT_EQ(cp932_to_utf8_lossy(o.lines[0]), "    Σγ・h ＝ 9.000×9.938 ＝ 89.442 kN/m$U2$Z") << dy;
  }
}

// The sum is the one its printed terms give, rounded once: 8.109 x 1.142 + 7.944 x 3.064 +
// 9.489 x 0.843 = 9.260478 + 24.340416 + 7.999227 = 41.600121 -> 41.600 (not 41.599, the sum of
// the products rounded first); p0 = 0.5 x 41.600 = 20.800.
TEST(ToePressure, TheSumIsItsPrintedTermsRoundedOnce) {
  Internal t;
  t.state.chain.layers.sea_boundary_count = 4;
  t.state.chain.layers.sea[0] = {-5.0, 18, 8.109, 0, 0, 0, 0, 0, 0, 0, 0};
  t.state.chain.layers.sea[1] = {-6.142, 18, 7.944, 0, 0, 0, 0, 0, 0, 0, 0};
  t.state.chain.layers.sea[2] = {-9.206, 18, 9.489, 0, 0, 0, 0, 0, 0, 0, 0};
  t.state.chain.layers.sea[3] = {-10.049, 18, 9, 0, 0, 0, 0, 0, 0, 0, 0};
  const ToeOverburden o = toe_overburden(t.cd, t.state.chain);
  EXPECT_DOUBLE_EQ(o.sum, 41.6);
  EXPECT_DOUBLE_EQ(o.p0, 20.8);
  ASSERT_EQ(o.lines.size(), 1u);
  EXPECT_EQ(cp932_to_utf8_lossy(o.lines[0]),
            "    Σγ・h ＝ 8.109×1.142 ＋ 7.944×3.064 ＋ 9.489×0.843 ＝ 41.600 kN/m$U2$Z");
}

// The page prints K0 as the product takes it: K0 0.45 is printed 0.45 (not 0.5, which would
// make the page's working 0.5 x 95.000 = 47.500 against the printed p0), p0 = 0.45 x 95 = 42.750.
TEST(ToePressure, TheAtRestCoefficientIsPrintedAsItIsTaken) {
  Internal t;
  t.cd.custom_options.at_rest_coef_k0 = 0.45;
  EXPECT_DOUBLE_EQ(toe_overburden(t.cd, t.state.chain).p0, 42.75);
  check_toe_pressure(t.cd, t.state);
  const std::vector<std::string> page = t.lines("DM007TAN.PDT");
  const auto rest = std::find(page.begin(), page.end(), "$0  JJ_TAN04.PFM");
  ASSERT_NE(rest, page.end());
  EXPECT_NE(std::find(rest, page.end(), "10  0.45"), page.end());
  EXPECT_NE(std::find(rest, page.end(), "12    42.750"), page.end());
}

// The layer sum of the at-rest page folds over as many lines as the sea side's layers need, each
// within the page's 100 columns, in the text generated beside the page: 4, 8 and 14 layers (the
// soil layers a side may hold) and 24 (the most the split layer table holds, 25 boundaries).
// Every term is the widest a layer gives, γ 100.000 (the top of its range) × h 99.999:
// "    Σγ・h ＝ " takes 15 columns, a term 15 ("100.000×99.999", × two columns), " ＋ " 4, so
// the first line holds 15 + 15 + 3 x 19 = 87 columns, four terms; a line going on takes 12 blanks
// and "＋ " (3) before its first term, 30 + 3 x 19 = 87, four terms too. Each term is
// round(100 x 99.999) = 9999.900, so Σγ・h = n x 9999.900: " ＝ 39999.600 kN/m2" (19 columns)
// has no room after four terms (87 + 19 = 106) and goes on its own line beginning with "＝";
// after the two terms of the fourth line of 14 (30 + 19 = 49) " ＝ 139998.600 kN/m2" fits.
TEST(ToePressure, TheLayerSumFoldsOverAsManyLinesAsItsLayersNeed) {
  struct Row {
    int layers;
    std::size_t lines;
    const char* total;
  };
  for (const Row& row : {Row{4, 2, "39999.600"}, Row{8, 3, "79999.200"}, Row{14, 4, "139998.600"},
                         Row{24, 7, "239997.600"}}) {
    SCOPED_TRACE(row.layers);
    Internal t;
    auto& layers = t.state.chain.layers;
    layers.sea_boundary_count = row.layers + 1;
    for (int i = 0; i <= row.layers; ++i) {
      engine::SplitLayer& layer = layers.sea[static_cast<std::size_t>(i)];
      layer.top_level = -5.0 - 99.999 * i;
      layer.unit_weight_air = layer.unit_weight_submerged = 100;
    }
    check_toe_pressure(t.cd, t.state);
    // The page's head, the generated sum, the rest of the page.
    const std::vector<std::string> page = t.lines("DM007TAN.PDT");
    const auto sum = std::find(page.begin(), page.end(), "$0  JJ_TAN0S.PFM");
    EXPECT_EQ(page.at(2), "$1  JJ_TAN02.PFM");
    ASSERT_NE(sum, page.end());
    EXPECT_NE(std::find(sum, page.end(), "$0  JJ_TAN04.PFM"), page.end());
    const std::vector<std::string> file = t.lines("JJ_TAN0S.PFM");
    ASSERT_EQ(file.size(), 2 + row.lines);
    EXPECT_EQ(file[1], std::to_string(row.lines));
    std::string joined;
    for (std::size_t i = 2; i < file.size(); ++i) {
      EXPECT_LE(file[i].size() - (i + 1 == file.size() ? 4 : 0), 100u) << file[i];
      const std::string line = cp932_to_utf8_lossy(file[i]);
      if (i == 2) {
        EXPECT_EQ(line.rfind("    Σγ・h ＝ 100.000×99.999", 0), 0u) << line;
      } else {
        EXPECT_TRUE(line.rfind("            ＋ 100.000×99.999", 0) == 0 ||
                    line.rfind("            ＝ ", 0) == 0)
            << line;
      }
      joined += (i == 2 ? "" : " ") + line.substr(line.find_first_not_of(' '));
    }
    std::string terms;
    for (int k = 0; k < row.layers; ++k) terms += (k == 0 ? "" : " ＋ ") + std::string("100.000×99.999");
    EXPECT_EQ(joined, "Σγ・h ＝ " + terms + " ＝ " + row.total + " kN/m$U2$Z");
  }
}

// The sums of the short-wall page (P, P0) and of the internal stress page (Po) fold over as many
// lines as their terms need, each within the page's 100 columns: 20 terms (a section's most
// blocks), each the widest a block gives, γ 100.000 × h 99.999 (15 columns, × two). The head
// "    P ＝ Σγ・h ＝ " takes 20 columns, "    P$S0$Z ＝ Σγ・h ＝ " 21 (the subscript one); a
// term after another takes " ＋ " 4 more: the first line holds 20 + 15 + 3 x 19 = 92 (93)
// columns, four terms, and a line going on under the first term, 17 (18) blanks, "＋ " and
// three more, 92 (93) too: five lines of four terms. Each term is round(100 x 99.999) =
// 9999.900, the sum 20 x 9999.900 = 199998.000: " ＝ 199998.000 kN/m2" (20 columns) has no room
// after the fifth line and stands on a sixth beginning with "＝".
TEST(ShearWall, TheBlockSumsFoldOverAsManyLinesAsTheirTermsNeed) {
  const std::vector<std::string> terms(20, utf8_to_cp932_lossy("100.000×99.999"));
  struct Row {
    const char* name;
    int columns;
    const char* indent;
  };
  for (const Row& row : {Row{"P", 1, "                 "}, Row{"P$S0$Z", 2, "                  "},
                         Row{"P$So$Z", 2, "                  "}}) {
    SCOPED_TRACE(row.name);
    const std::vector<std::string> lines = pressure_sum_lines(row.name, row.columns, terms, 199998.0, "-");
    ASSERT_EQ(lines.size(), 6u);
    const std::string four = "100.000×99.999 ＋ 100.000×99.999 ＋ 100.000×99.999 ＋ 100.000×99.999";
    EXPECT_EQ(cp932_to_utf8_lossy(lines[0]), std::string("    ") + row.name + " ＝ Σγ・h ＝ " + four);
    for (std::size_t i = 1; i < 5; ++i)
      EXPECT_EQ(cp932_to_utf8_lossy(lines[i]), row.indent + std::string("＋ ") + four);
    EXPECT_EQ(cp932_to_utf8_lossy(lines[5]), row.indent + std::string("＝ 199998.000 kN/m$U2$Z"));
    // The subscript's escapes take no columns: 92 or 93 columns a line.
    for (const std::string& l : lines)
      EXPECT_LE(l.size() - (l.find('$') == std::string::npos ? 0 : 4), 100u) << cp932_to_utf8_lossy(l);
  }
  // Without terms, the sum alone and what stands nowhere.
  EXPECT_EQ(pressure_sum_lines("P", 1, {}, 0, "なし"),
            std::vector<std::string>{utf8_to_cp932_lossy("    P ＝ 0.000 kN/m$U2$Z（なし）")});
}

// P, P0 and Po are the sums their printed terms give, rounded once: 8.109 x 1.142 + 7.944 x
// 3.064 + 9.489 x 0.843 = 9.260478 + 24.340416 + 7.999227 = 41.600121 -> 41.600 (each product
// rounded first, 9.260 + 24.340 + 7.999, would print 41.599 under those same terms).
//   P and Po: three upper blocks from x 0 to 12, 1.142, 3.064 and 0.843 high, cut by the shear
//   plane at B_L 2 and by the line at x 2 of the internal stress.
//   P0: three improved-soil blocks stacked from -5 down to -10.049; ds 5.049 puts the short
//   walls' bottom on -10.049, so each block weighs its whole height.
TEST(ShearWall, TheBlockSumsAreTheirPrintedTermsRoundedOnce) {
  const double gammas[] = {8.109, 7.944, 9.489}, heights[] = {1.142, 3.064, 0.843};
  const std::string terms = "8.109×1.142 ＋ 7.944×3.064 ＋ 9.489×0.843";
  const auto joined = [](const std::vector<std::string>& t) {
    return cp932_to_utf8_lossy(t.at(0) + " " + utf8_to_cp932_lossy("＋") + " " + t.at(1) + " " +
                               utf8_to_cp932_lossy("＋") + " " + t.at(2));
  };
  Internal t;
  t.cd.improvement_pattern = PATTERN_WALL;
  for (auto& b : t.cd.wall_blocks) b.block_type = engine::BLOCK_EMPTY;
  for (int i = 0; i < 3; ++i) t.soil_rectangle(i, 0, -5 - 2 * i, 12, heights[i], gammas[i], engine::BLOCK_RECTANGLE);
  const ToeWeight w = toe_part_weight(t.cd, 2, nullptr);
  EXPECT_DOUBLE_EQ(w.p, 41.6);
  ASSERT_EQ(w.p_terms.size(), 3u);
  EXPECT_EQ(joined(w.p_terms), terms);
  std::vector<std::string> po_terms;
  EXPECT_DOUBLE_EQ(overlying_pressure_circle(t.cd, 2, po_terms), 41.6);
  ASSERT_EQ(po_terms.size(), 3u);
  EXPECT_EQ(joined(po_terms), terms);

  Internal s;
  s.cd.improvement_pattern = PATTERN_WALL;
  s.cd.body_dims.ds = 5.049;
  for (auto& b : s.cd.wall_blocks) b.block_type = engine::BLOCK_EMPTY;
  s.soil_rectangle(0, 0, -6.142, 12, 1.142, 8.109);
  s.soil_rectangle(1, 0, -9.206, 12, 3.064, 7.944);
  s.soil_rectangle(2, 0, -10.049, 12, 0.843, 9.489);
  std::vector<std::string> p0_terms;
  EXPECT_DOUBLE_EQ(top_block_pressure(s.cd, p0_terms), 41.6);
  ASSERT_EQ(p0_terms.size(), 3u);
  EXPECT_EQ(joined(p0_terms), terms);
}

// An upper block that ends on the shear plane (and on the line of the internal stress) is not
// cut by it, whatever binary sum its face is: the plane at 0 + 3.3 = 3.3, a block from -8.7,
// 12 wide, ends at -8.7 + 12 = 3.3000000000000007 in binary, which the raw comparison took
// for a block cut by the plane (P = 10 x 2 = 20 from nothing). A millimetre wider it is cut:
// P = Po = 10.000 x 2.000 = 20.000.
TEST(ShearWall, ABlockThatEndsOnThePlaneIsNotCutByIt) {
  for (const auto& [width, p] : {std::pair{12.0, 0.0}, std::pair{12.001, 20.0}}) {
    SCOPED_TRACE(width);
    Internal t;
    t.cd.improvement_pattern = PATTERN_WALL;
    for (auto& b : t.cd.wall_blocks) b.block_type = engine::BLOCK_EMPTY;
    t.soil_rectangle(0, -8.7, -5, width, 2, 10, engine::BLOCK_RECTANGLE);
    const ToeWeight w = toe_part_weight(t.cd, 3.3, nullptr);
    EXPECT_DOUBLE_EQ(w.p, p);
    EXPECT_EQ(w.p_terms.size(), p > 0 ? 1u : 0u);
    std::vector<std::string> terms;
    EXPECT_DOUBLE_EQ(overlying_pressure_circle(t.cd, 0 + 3.3, terms), p);
    EXPECT_EQ(terms.size(), p > 0 ? 1u : 0u);
  }
}

// q1 = 200 in both cases. Rule 0: 200 - 47.5 = 152.5; rule 1: 200; rule 2: 200 - p with p the
// passive pressure at the bottom of the lowest sea layer in DAT_PRN1.DAT (record 3 - 2 = 1):
// 200 - 120.25 = 79.75. Allowable 180: rule 1 fails (200 > 180), the others pass.
TEST(ToePressure, TheThreeRules) {
  struct Row {
    int rule;
    double toe;
    int failed;
    const char* page;
  };
  for (const Row& row : {Row{0, 152.5, 0, "$1  JJ_TAN02.PFM"}, Row{1, 200.0, 1, "$1  JJ_TAN01.PFM"},
                         Row{2, 79.75, 0, "$1  JJ_TAN03.PFM"}}) {
    SCOPED_TRACE(row.rule);
    Internal t;
    t.cd.custom_options.toe_confinement_rule = row.rule;
    t.cd.allowable_stresses[0][0] = 180;
    engine::PressureWorkFile prn{};
    prn.header.sea_boundary_count = 3;
    prn.passive[1].passive_bottom = 120.25;
    const std::string bytes = engine::encode_pressure_work_file(prn);
    // The value sits where the layout puts it: record 1 of the passive results, byte 40.
    double at_offset = 0;
    std::memcpy(&at_offset, bytes.data() + 49836 + 112 + 40, 8);
    EXPECT_EQ(at_offset, 120.25);
    ASSERT_TRUE(replace_file_bytes("DAT_PRN1.DAT", bytes));
    check_toe_pressure(t.cd, t.state);
    EXPECT_DOUBLE_EQ(t.state.results.toe_stress[0], row.toe);
    EXPECT_DOUBLE_EQ(t.state.results.toe_stress[1], row.toe);  // computed for both cases
    EXPECT_DOUBLE_EQ(t.state.summary.values[0][CV_TOE_STRESS], row.toe);
    EXPECT_EQ(t.state.summary.failed[0][3], row.failed);
    EXPECT_EQ(t.state.summary.limits[0][CL_ALLOWABLE_COMPRESSIVE_STRESS], 180);
    EXPECT_EQ(t.lines("DM007TAN.PDT").at(2), row.page);
    EXPECT_EQ(t.field("DM007TAN.PDT", 3), row.failed ? "ＯＵＴ" : "ＯＫ");
    EXPECT_FALSE(std::filesystem::exists("DM107TAN.PDT"));  // seismic check off
  }
}

TEST(ToePressure, EqualToTheAllowablePassesAndAMissingReactionFails) {
  Internal t;
  t.cd.custom_options.toe_confinement_rule = 1;
  t.cd.allowable_stresses[0][0] = 200;
  t.cd.seismic_check = 2;
  t.state.external.reaction[1] = {engine::EXTERNAL_RESULT_PRESET, engine::EXTERNAL_RESULT_PRESET};
  t.state.external.effective_width[1] = 0;
  check_toe_pressure(t.cd, t.state);
  EXPECT_EQ(t.state.summary.failed[0][3], 0);
  EXPECT_EQ(t.field("DM007TAN.PDT", 1), "≦ ");
  // The external engine could not give the seismic reaction: no check on -9999.99.
  EXPECT_EQ(t.state.summary.failed[1][3], 1);
  EXPECT_EQ(t.state.summary.values[1][CV_TOE_STRESS], 0);
  // Its page says why.
  EXPECT_NE(engine::testing::not_computed_page_text("DM107TAN.PDT")
                .find("端趾圧の検討〈地震時〉は計算できませんでした。"),
            std::string::npos);
  EXPECT_EQ(t.channel.lines.size(), 1u);
}

// Whether the reaction is known is the external engine's word (a contact width and both edges
// written), not the sign of the heel: on the kern's edge the heel can come a rounding below 0
// (-0.008 here, q1 200 over Be 12). The toe pressure (rule 1: q1 200 against 260) and the shear
// are computed: B_L 1.268, qB = (12 - 1.268) x (200 + 0.008) / 12 - 0.008 = 178.8658 -> 178.866,
// R = (200 + 178.866) x 0.5 x 1.268 = 240.2010 -> 240.201, τ = (240.201 - 126.8) / 10 =
// 11.3401 -> 11.340 (with the heel 0: qB 178.867, R 240.202, τ 11.340 alike). The seismic case
// the external engine did not compute (width 0, its preset in both edges) still fails.
TEST(ToePressure, AReactionOnTheKernsEdgeIsKnown) {
  Internal t;
  t.check_point(3, -2);
  t.cd.seismic_check = 2;
  t.cd.custom_options.toe_confinement_rule = 1;
  t.state.external.reaction[0] = {200, -0.008};
  t.state.external.reaction[1] = {engine::EXTERNAL_RESULT_PRESET, engine::EXTERNAL_RESULT_PRESET};
  t.state.external.effective_width[1] = 0;
  EXPECT_TRUE(reaction_known(t.state, 0));
  EXPECT_FALSE(reaction_known(t.state, 1));
  check_toe_pressure(t.cd, t.state);
  check_shear_block(t.cd, t.state);
  EXPECT_DOUBLE_EQ(t.state.summary.values[0][CV_TOE_STRESS], 200);
  EXPECT_EQ(t.state.summary.failed[0][3], 0);
  EXPECT_DOUBLE_EQ(t.state.summary.values[0][CV_SHEAR_STRESS], 11.34);
  EXPECT_EQ(t.state.summary.failed[0][4], 0);
  EXPECT_EQ(t.state.summary.failed[1][3], 1);
  EXPECT_EQ(t.state.summary.failed[1][4], 1);
  // The two messages are the seismic case's alone.
  ASSERT_EQ(t.channel.lines.size(), 2u);
  for (const std::string& l : t.channel.lines) EXPECT_NE(l.find("地震時"), std::string::npos) << l;
}

TEST(ToePressure, RuleTwoWithoutTheFileStopsTheEngine) {
  Internal t;
  t.cd.custom_options.toe_confinement_rule = 2;
  EXPECT_THROW(check_toe_pressure(t.cd, t.state), engine::EngineStop);
}

// Level top -5, front x 0; check point (3, -2), spread angle 0: a = 3, b = 3,
// B_L = 3 - tan 30° x 3 = 1.2679 -> 1.268; L = -5 - (-15) = 10.
// W = 1.268 x 10 x 10 = 126.8 (the body's rectangle cut at the plane).
// qB = (12 - 1.268) x (200 - 100) / 12 + 100 = 189.4333 -> 189.433;
// R = (200 + 189.433) x 0.5 x 1.268 = 246.9005 -> 246.901; τ = (246.901 - 126.8) / 10 = 12.010.
TEST(ShearBlock, LevelTop) {
  Internal t;
  t.check_point(3, -2);
  check_shear_block(t.cd, t.state);
  EXPECT_DOUBLE_EQ(t.state.results.shear_stress[0], 12.01);
  EXPECT_DOUBLE_EQ(t.state.summary.values[0][CV_SHEAR_STRESS], 12.01);
  EXPECT_EQ(t.state.summary.failed[0][4], 0);
  const std::string r = "DM008SEN.PDT";
  const std::string res = "$0  JJ_SEN02";
  EXPECT_EQ(t.field(r, 0, res), " 3.000");
  EXPECT_EQ(t.field(r, 1, res), " 3.000");
  EXPECT_EQ(t.field(r, 2, res), "30.000");
  EXPECT_EQ(t.field(r, 3, res), "   1.268");
  // qB and R worked on the page as toe_reaction took them.
  EXPECT_NE(t.field(r, 41, res).find("＝ 189.433 kN/m$U2$Z"), std::string::npos) << t.field(r, 41, res);
  EXPECT_EQ(t.field(r, 42, res), "R ＝ (q$S1$Z ＋ q$SB$Z)・0.5・B$SL$Z");
  EXPECT_NE(t.field(r, 44, res).find("   ＝ ("), std::string::npos) << t.field(r, 44, res);
  EXPECT_NE(t.field(r, 44, res).find("×0.5×1.268 ＝ 246.901 kN/m"), std::string::npos)
      << t.field(r, 44, res);
  EXPECT_EQ(t.field(r, 15, res), " 126.800");
  // τ's working whole, no blank inside its brackets: (246.901 - (126.8 + 0 + 0))/10 = 12.0101.
  EXPECT_EQ(t.field(r, 46, res), "(246.901 － (126.800 ＋ 0.000 ＋ 0.000))/10.000 ＝ 12.010 kN/m$U2$Z");
  EXPECT_EQ(t.field(r, 16, res), "10.000");
  EXPECT_EQ(t.field(r, 21, res), "  12.010");
  EXPECT_EQ(t.field(r, 24, res), "ＯＫ");
  const auto lines = t.lines(r);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "$0  JJ_SEN02.PFM"), lines.end());
  // The weight row of the cut body: 1.268 x 10 x γ' 10.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "06    126.800"), lines.end());
}

// The passive side's forces on the level-top page: numbers when τ takes them, not considered
// ("─" as wide as the number) when the options leave them out of τ. Fa -5 and Fv -15 (upward)
// print as the sliding and reaction pages list them, downward positive: -5.000 and -15.000.
// τ's working (field 46) is written whole from its first bracket to its value, R and W as the
// page prints them and each term τ takes added to W with the sign the sum takes, "－ 5.000";
// without the backfill's vertical forces it is (R － W)/L.
TEST(ShearBlock, TermsTheOptionsLeaveOutPrintAsNotConsidered) {
  struct Row {
    int backfill, passive;
    const char* fa;
    const char* fv;
    const char* terms;
  } rows[] = {{0, 0, "  -5.000", " -15.000", " － 5.000 － 15.000)"},
              {0, 1, "  -5.000", "────", " － 5.000)"},
              {1, 1, "────", "────", ""}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.backfill * 10 + row.passive);
    Internal t;
    t.cd.custom_options.backfill_vertical_ignored = row.backfill;
    t.cd.custom_options.passive_vertical_ignored = row.passive;
    t.state.chain.base.force_summary[0].slot[FS_PASSIVE_SIDE_ADHESION] = -5;
    t.state.chain.base.force_summary[0].slot[FS_PASSIVE_VERTICAL_FORCE] = -15;
    t.check_point(3, -2);
    check_shear_block(t.cd, t.state);
    EXPECT_EQ(t.field("DM008SEN.PDT", 30, "$0  JJ_SE"), row.fa);
    EXPECT_EQ(t.field("DM008SEN.PDT", 31, "$0  JJ_SE"), row.fv);
    // R as the reaction's working ends, W as the weight's line and L and τ as the page's lines
    // print them.
    const auto bare = [](const std::string& v) { return v.substr(v.find_first_not_of(' ')); };
    const std::string r_line = t.field("DM008SEN.PDT", 44, "$0  JJ_SE");
    const std::string r = r_line.substr(r_line.rfind("＝ ") + std::string("＝ ").size());
    const std::string w = bare(t.field("DM008SEN.PDT", 15, "$0  JJ_SE"));
    const std::string tail = ")/" + bare(t.field("DM008SEN.PDT", 16, "$0  JJ_SE")) + " ＝ " +
                             bare(t.field("DM008SEN.PDT", 21, "$0  JJ_SE")) + " kN/m$U2$Z";
    const std::string working = row.backfill
                                    ? "(" + r.substr(0, r.find(' ')) + " － " + w + tail
                                    : "(" + r.substr(0, r.find(' ')) + " － (" + w + row.terms + tail;
    EXPECT_EQ(t.field("DM008SEN.PDT", 46, "$0  JJ_SE"), working);
  }
}

// Sloped top from (0, -5) to (12, -3) (an improved-soil polygon); check point (3, 0), angle 0.
// The spread line x = 3 - 0.5 s, y = -0.866 s meets y = -5 + x / 6 at (0.12531, -4.97912):
// B_L = 0.125, L = -4.97912 + 15 = 10.021; the page prints this case's intersection.
TEST(ShearBlock, SlopedTop) {
  Internal t;
  engine::WallBlock& b = t.soil_rectangle(0, 0, 0, 0, 0, 10, engine::BLOCK_SOIL_POLYGON);
  b.polygon.vertex_count = 4;
  const double xs[] = {0, 0, 12, 12}, ys[] = {-15, -5, -3, -15};
  for (int j = 0; j < 4; ++j) b.polygon.vertex_x[j] = xs[j], b.polygon.vertex_y[j] = ys[j];
  t.check_point(3, 0);
  ShearGeometry g;
  shear_angles(t.cd, g);
  ASSERT_TRUE(shear_plane_intersection(t.cd, g));
  EXPECT_DOUBLE_EQ(g.toe_part_width[0], 0.125);
  EXPECT_DOUBLE_EQ(g.plane_length[0], 10.021);
  check_shear_block(t.cd, t.state);
  EXPECT_EQ(t.field("DM008SEN.PDT", 0, "$0  JJ_SEN03"), " 0.125");
  EXPECT_EQ(t.field("DM008SEN.PDT", 1, "$0  JJ_SEN03"), "-4.979");
  const auto lines = t.lines("DM008SEN.PDT");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "$0  JJ_SEN03.PFM"), lines.end());
  // The toe part 0 .. 0.125: a rectangle 0.125 x 10 and a triangle 0.125 x 0.021 (height of the
  // slope over the strip, 0.0208), γ' 10: 12.5 + 0.013 = 12.513.
  EXPECT_EQ(t.field("DM008SEN.PDT", 15, "$0  JJ_SEN03"), "  12.513");
}

// The fixture's body with its front moved to x = dx and its bottom to -15 + dy, the check point
// with it: the shear plane is where it was on the body, whatever the site's coordinates. A level
// top: a = 4 - 0 = 4 from the check point (4, -2) to the front, b = -2 - (-5) = 3 down to the
// top; the toe part B_L = a - tan 30° x b = 4 - 1.732 = 2.268 and the plane 10 m high. A sloped
// top (the body's polygon rising from -5 at the front to -3 at x 12, as in SlopedTop): from (3, 0)
// the spread line meets it at B_L = 0.125, 10.021 above the toe. (A body at x 20,000 was once
// measured from a front at 9,999.999: a = 10,004.001.)
TEST(ShearBlock, ThePlaneIsWhereItIsOnTheBodyWhereverTheBodyStands) {
  struct Shift {
    double dx, dy;
  };
  for (const Shift s : {Shift{0, 0}, Shift{20000, 0}, Shift{-20000, 0}, Shift{99000, 0},
                        Shift{-99000, 0}, Shift{0, -20000}, Shift{12000, -5000}}) {
    SCOPED_TRACE(::testing::Message() << "moved " << s.dx << ", " << s.dy);
    Internal level;
    level.soil_rectangle(0, s.dx, -15 + s.dy, 12, 10, 10);
    level.cd.toe_x = s.dx, level.cd.toe_y = -15 + s.dy;
    level.check_point(4 + s.dx, -2 + s.dy);
    ShearGeometry g;
    shear_angles(level.cd, g);
    shear_plane_block(level.cd, g);
    EXPECT_DOUBLE_EQ(g.a, 4);
    EXPECT_DOUBLE_EQ(g.b, 3);
    EXPECT_DOUBLE_EQ(g.toe_part_width[0], 2.268);
    EXPECT_DOUBLE_EQ(g.plane_length[0], 10);
    EXPECT_TRUE(g.plane_found[0]);

    Internal sloped;
    engine::WallBlock& b = sloped.soil_rectangle(0, s.dx, s.dy, 0, 0, 10, engine::BLOCK_SOIL_POLYGON);
    b.polygon.vertex_count = 4;
    const double xs[] = {0, 0, 12, 12}, ys[] = {-15, -5, -3, -15};
    for (int j = 0; j < 4; ++j) b.polygon.vertex_x[j] = xs[j], b.polygon.vertex_y[j] = ys[j];
    sloped.cd.toe_x = s.dx, sloped.cd.toe_y = -15 + s.dy;
    sloped.check_point(3 + s.dx, s.dy);
    ShearGeometry h;
    shear_angles(sloped.cd, h);
    ASSERT_TRUE(shear_plane_intersection(sloped.cd, h));
    EXPECT_DOUBLE_EQ(h.toe_part_width[0], 0.125);
    EXPECT_DOUBLE_EQ(h.plane_length[0], 10.021);
    EXPECT_TRUE(h.plane_found[0]);
  }
}

TEST(ShearBlock, NoPlaneInsideTheBodyFailsWithTheMessage) {
  struct Row {
    double x, y;
  };
  // Behind the back face (B_L >= 12), at the front (B_L = 0), in front of the body.
  for (const Row& row : {Row{20, -4}, Row{std::tan(3.141592653589793 / 6), -4}, Row{-3, -4}}) {
    SCOPED_TRACE(row.x);
    Internal t;
    t.check_point(row.x, row.y);
    check_shear_block(t.cd, t.state);
    EXPECT_EQ(t.state.summary.failed[0][4], 1);
    EXPECT_EQ(t.state.results.shear_stress[0], INTERNAL_PRESET);
    EXPECT_NE(engine::testing::not_computed_page_text("DM008SEN.PDT")
                  .find("理由：改良体内にせん断面がありません。"),
              std::string::npos);
    ASSERT_EQ(t.channel.lines.size(), 1u);
    EXPECT_NE(t.channel.lines[0].find("改良体内にせん断面がありません。"), std::string::npos);
    EXPECT_NE(t.channel.lines[0].find("せん断応力度"), std::string::npos);
  }
}

// A spread line parallel to a sloped top has no intersection: no shear plane.
TEST(ShearBlock, ParallelSpreadLineOnASlopedTopHasNoPlane) {
  Internal t;
  engine::WallBlock& b = t.soil_rectangle(0, 0, 0, 0, 0, 10, engine::BLOCK_SOIL_POLYGON);
  b.polygon.vertex_count = 4;
  // Top rising at 60° from the horizontal, the direction of a spread line at 30° from vertical.
  const double rise = 2 * std::tan(3.141592653589793 / 3);
  const double xs[] = {0, 0, 2, 2}, ys[] = {-15, -5, -5 + rise, -15};
  for (int j = 0; j < 4; ++j) b.polygon.vertex_x[j] = xs[j], b.polygon.vertex_y[j] = ys[j];
  t.check_point(5, 0);
  ShearGeometry g;
  shear_angles(t.cd, g);
  ASSERT_TRUE(shear_plane_intersection(t.cd, g));
  EXPECT_FALSE(g.plane_found[0]);
}

// |τ| is held against the allowable value, the sign kept for the report.
TEST(ShearVerdict, MagnitudeAgainstTheAllowable) {
  struct Row {
    double tau, allowable;
    bool passes;
  };
  for (const Row& r : {Row{12, 100, true}, Row{100, 100, true}, Row{100.001, 100, false},
                       Row{-21.7, 20, false}, Row{-21.7, 30, true}, Row{-20, 20, true}})
    EXPECT_EQ(shear_passes(r.tau, r.allowable), r.passes) << r.tau << " " << r.allowable;
}

// Beyond the contact width there is no reaction. q1 150, q2 0 over Be 3, B_L 4:
// qB = 0 (not the extrapolated (3 - 4) x 150 / 3 = -50), R = (150 + 0) x 0.5 x 3 = 225.
// Within it: B_L 2 -> qB = (3 - 2) x 50 = 50, R = (150 + 50) x 0.5 x 2 = 200; with a wall
// ratio 0.6: 120.
TEST(ToeReaction, ReactionOverTheContactWidthOnly) {
  ToeReaction r = toe_reaction(150, 0, 3, 4, 1.0);
  EXPECT_DOUBLE_EQ(r.qb, 0);
  EXPECT_DOUBLE_EQ(r.r, 225);
  r = toe_reaction(150, 0, 3, 2, 1.0);
  EXPECT_DOUBLE_EQ(r.qb, 50);
  EXPECT_DOUBLE_EQ(r.r, 200);
  EXPECT_DOUBLE_EQ(toe_reaction(150, 0, 3, 2, 0.6).r, 120);
}

// A toe part heavier than the reaction beneath it: τ negative. W of the fixture's body cut at
// B_L 1.268 is 126.8; with q1 = q2 = 10 over Be 12, R = 10 x 1.268 = 12.68, and
// τ = (12.68 - 126.8) / 10 = -11.412: beyond an allowable 10 in magnitude it fails.
TEST(ShearBlock, NegativeStressBeyondTheAllowableFails) {
  Internal t;
  t.check_point(3, -2);
  t.state.external.reaction[0] = {10, 10};
  t.cd.allowable_stresses[1][0] = 10;
  check_shear_block(t.cd, t.state);
  EXPECT_DOUBLE_EQ(t.state.summary.values[0][CV_SHEAR_STRESS], -11.412);
  EXPECT_EQ(t.state.summary.failed[0][4], 1);
  EXPECT_EQ(t.field("DM008SEN.PDT", 21, "$0  JJ_SEN02"), " -11.412");
  EXPECT_EQ(t.field("DM008SEN.PDT", 24, "$0  JJ_SEN02"), "ＯＵＴ");
}

// The value at the end of the reaction's width names what it is, in the ground reaction page's
// words: the toe's value spread over the whole width where the resultant lies behind the middle
// (that page's q2 is then the heel's own, larger value), 0 where the contact ends, else the
// heel's q2. Both patterns write it with the value, the wall's result block as the block's.
TEST(ShearPages, ValueAtTheEndOfTheReactionWidthSaysWhatItIs) {
  const struct {
    double q1, q_end, width;
    const char* text;
  } cases[] = {
      {234.202, 234.202, 12, "前端の q$S1$Z を全幅に一様に（等分布）"},
      {150, 0, 9, "前端の q$S1$Z から直線的に減り B$Se$Z の端で 0"},
      {200, 100, 12, "後端の q$S2$Z（前端の q$S1$Z から直線的に変わる分布）"},
  };
  for (const auto& k : cases) {
    for (const int pattern : {PATTERN_BLOCK, PATTERN_WALL}) {
      Internal t;
      t.cd.improvement_pattern = pattern;
      if (pattern == PATTERN_WALL) {
        auto& d = t.cd.body_dims;
        d.ll = 3, d.ls = 2, d.bl1 = 2, d.bl2 = 2, d.ds = 4, d.dl = 6;
      }
      t.check_point(3, -2, 0, 2, 100);
      t.state.external.reaction[0] = {k.q1, k.q_end};
      t.state.external.effective_width[0] = k.width;
      if (pattern == PATTERN_BLOCK)
        check_shear_block(t.cd, t.state);
      else
        check_shear_wall(t.cd, t.state);
      const std::string block = pattern == PATTERN_BLOCK ? "$0  JJ_SEN02" : "$0  JJ_SEN12";
      EXPECT_EQ(t.field("DM008SEN.PDT", 32, block), k.text) << k.q_end << " " << block;
      EXPECT_EQ(t.field("DM008SEN.PDT", 5, block),
                engine::format_text("%8.3lf", k.q_end)) << block;
    }
  }
}

// Wall body: the fixture's rectangle with ll 3, ls 2 (rl 0.6, rs 0.4), bl1 = bl2 = 2, ds 4,
// dl 6. Check point (3, -2), angle 0, spread width 2, reaction 100.
// B_L = 1.268; L = 10 x 0.6 + (10 - 6) x 0.4 = 7.6. W = 126.8 x 0.6 = 76.08 (the short walls,
// x 2 .. 10, lie behind the plane). qB = 189.433; R = 389.433 x 0.5 x 1.268 x 0.6 = 148.1403
// -> 148.140; τ = (148.14 - 76.08) / 7.6 = 9.4816 -> 9.482.
// Short walls: spread width (tan 30° + tan 30°) x (-2 + 5) + 2 = 5.464, q = 2 / 5.464 x 100 =
// 36.603; P = 0 (no block on top); P0: short-wall bottom -5 - 4 = -9, (−5 − (−9)) x 10 = 40;
// τs = (36.603 + 0 + 40) x 2 / (2 x 4) = 19.15075 -> 19.151.
TEST(ShearWall, LongAndShortWalls) {
  Internal t;
  t.cd.improvement_pattern = PATTERN_WALL;
  auto& d = t.cd.body_dims;
  d.ll = 3, d.ls = 2, d.bl1 = 2, d.bl2 = 2, d.ds = 4, d.dl = 6;
  t.check_point(3, -2, 0, 2, 100);
  check_shear_wall(t.cd, t.state);
  EXPECT_DOUBLE_EQ(t.state.summary.values[0][CV_SHEAR_STRESS], 9.482);
  EXPECT_DOUBLE_EQ(t.state.results.short_wall_shear_stress[0], 19.151);
  EXPECT_DOUBLE_EQ(t.state.summary.values[0][CV_SHORT_WALL_SHEAR_STRESS], 19.151);
  EXPECT_EQ(t.state.summary.failed[0][4], 0);
  EXPECT_EQ(t.state.summary.failed[0][5], 0);
  const std::string r = "DM008SEN.PDT";
  EXPECT_EQ(t.field(r, 20, "$0  JJ_SEN12"), "   7.600");
  // τ = (148.14 - (76.08 + 0 + 0)) / 7.6 = 9.48158 -> 9.482, written whole.
  EXPECT_EQ(t.field(r, 46, "$0  JJ_SEN12"),
            "(148.140 － (76.080 ＋ 0.000 ＋ 0.000))/7.600 ＝ 9.482 kN/m$U2$Z");
  EXPECT_EQ(t.field(r, 43, "$0  JJ_SEN12"), "r ＝ Ll/(Ll ＋ Ls)");
  EXPECT_EQ(t.field(r, 45, "$0  JJ_SEN12"), "  ＝ 3.000/(3.000 ＋ 2.000) ＝ 0.600（長壁の割合）");
  // L from the body's height H = -5 - (-15) = 10 and the short walls' H - dl = 10 - 6 = 4.
  EXPECT_EQ(t.field(r, 33, "$0  JJ_SEN12"), "-5.000 － (-15.000)");
  EXPECT_EQ(t.field(r, 16, "$0  JJ_SEN12"), "10.000");
  EXPECT_EQ(t.field(r, 35, "$0  JJ_SEN12"), "H － d$Sl$Z ＝ 10.000 － 6.000 ＝ 4.000 m");
  EXPECT_EQ(t.field(r, 18, "$0  JJ_SEN12"), " 4.000");
  // The short-wall page prints the spread as computed: the typed reaction, width and angle,
  // both levels with their signs, b = (tan 30° + tan 30°) x (-2 - (-5)) + 2 = 5.464 and
  // q = 2 x 100 / 5.464 = 36.603; no block on top, so P says none stands there.
  const char* const spread[][2] = {{"09", " 100.000"}, {"11", "   2.000"}, {"12", "  30.000"},
                                   {"27", "   0.000"}, {"21", "  -2.000"}, {"20", "  -5.000"},
                                   {"30", "(tan 30.000° ＋ tan 30.000°)×(-2.000 － (-5.000)) ＋ 2.000 ＝ 5.464 m"},
                                   {"13", "   5.464"},
                                   {"14", "  36.603"}};
  for (const auto& [number, text] : spread)
    EXPECT_EQ(t.field(r, std::stoi(number), "$1  JJ_SEN13"), text) << number;
  // P and P0 are the text generated beside the page, below its head; the rest of the page and
  // its sketch follow.
  std::vector<std::string> sums;
  for (const std::string& l : t.lines("JJ_SEN0S.PFM")) sums.push_back(cp932_to_utf8_lossy(l));
  EXPECT_EQ(sums, (std::vector<std::string>{
                      "JJ_SEN0S.PFM", "2",
                      "    P ＝ 0.000 kN/m$U2$Z（せん断面で切られる上部工ブロックはない）",
                      "    P$S0$Z ＝ Σγ・h ＝ 10.000×4.000 ＝ 40.000 kN/m$U2$Z"}));
  const auto lines = t.lines(r);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "05  x0.600"), lines.end());
  const auto head = std::find(lines.begin(), lines.end(), "$1  JJ_SEN13.PFM");
  ASSERT_NE(head, lines.end());
  const auto sum = std::find(head, lines.end(), "$0  JJ_SEN0S.PFM");
  ASSERT_NE(sum, lines.end());
  EXPECT_EQ(*std::next(sum), "$0  JJ_SEN14.PFM    JJ_SEN13.PZK");
  // Lattice with B_L 1.268 <= bl1 2: the plane cuts the full-height front wall: L = 10 x 0.6 +
  // 10 x 0.4 = 10, reaction ratio 1.0.
  Internal l;
  l.cd.improvement_pattern = PATTERN_LATTICE;
  l.cd.body_dims = d;
  l.check_point(3, -2, 0, 2, 100);
  ShearGeometry g;
  spread_widths(l.cd, g);
  shear_plane_wall(l.cd, g);
  EXPECT_DOUBLE_EQ(g.plane_length[0], 10);
  EXPECT_DOUBLE_EQ(lattice_reaction_ratio(l.cd, 1.268), 1.0);
  // Beyond the front wall: 3 / 5 + (2 / 4) x (2 / 5) = 0.8.
  EXPECT_DOUBLE_EQ(lattice_reaction_ratio(l.cd, 4), 0.8);
}

// The wall plane's length from the body's height above the toe as its page prints it, wherever
// the section stands: H 10.002, dl 6.006, Ll 1, Ls 3 (rl 0.25, rs 0.75):
//   L = 10.002 x 0.25 + (10.002 - 6.006) x 0.75 = 2.5005 + 2.997 = 5.4975 -> 5.498 (the even
//   thousandth). From the raw levels 899.999 m higher H was 10.00199999999995 and the short
//   walls' H - dl 3.99599999999995, carried on into their working.
TEST(ShearWall, ThePlaneLengthIsTheSameWhereverTheSectionStands) {
  for (double dy : {0.0, -21.138, 899.999, -4999.999, -37748.881, 49999.999}) {
    Internal t;
    t.cd.improvement_pattern = PATTERN_WALL;
    auto& d = t.cd.body_dims;
    d.ll = 1, d.ls = 3, d.bl1 = 2, d.bl2 = 2, d.ds = 4, d.dl = 6.006;
    t.soil_rectangle(0, 0, -15 + dy, 12, 10.002, 10);
    t.cd.toe_y = -15 + dy;
    t.check_point(3, -2 + dy, 0, 2, 100);
    ShearGeometry g;
    spread_widths(t.cd, g);
    shear_plane_wall(t.cd, g);
    EXPECT_DOUBLE_EQ(g.plane_length[0], 5.498) << dy;
    EXPECT_DOUBLE_EQ(short_wall_plane_height(t.cd, g, 0), 3.996) << dy;
  }
}

// A lattice body (ll 3, ls 2, bl1 = bl2 = 2, ds 4, dl 6) whose ground reaction the external
// engine refused as negative (q1, q2 left at -9999.99, Be 0), with a concrete block 0 .. 6 m,
// -5 .. -3 (γ' 14) on the body. The long walls hold the reaction against the toe part: not
// computed, failed. The short walls need no reaction:
//   q  = 2 / 5.464 x 100 = 36.603 (spread width 2 x tan 30° x 3 + 2 = 5.464, as above);
//   P  = the block cut by the plane at B_L 1.268: its height 2 x 14 = 28;
//   P0 = the improved soil above the short-wall bottom -9: 4 x 10 = 40;
//   τs = (36.603 + 28 + 40) x 2 / (2 x 4) = 26.15075 -> 26.151 <= 100: passed.
TEST(ShearWall, ShortWallsAreCheckedWithoutTheGroundReaction) {
  Internal t;
  t.cd.improvement_pattern = PATTERN_LATTICE;
  auto& d = t.cd.body_dims;
  d.ll = 3, d.ls = 2, d.bl1 = 2, d.bl2 = 2, d.ds = 4, d.dl = 6;
  t.soil_rectangle(1, 0, -5, 6, 2, 14, engine::BLOCK_RECTANGLE).head.name.assign("CAP");
  t.check_point(3, -2, 0, 2, 100);
  t.state.external.reaction[0] = {engine::EXTERNAL_RESULT_PRESET, engine::EXTERNAL_RESULT_PRESET};
  t.state.external.effective_width[0] = 0;
  check_shear_wall(t.cd, t.state);
  EXPECT_EQ(t.state.summary.failed[0][4], 1);
  EXPECT_EQ(t.state.summary.values[0][CV_SHEAR_STRESS], 0);
  EXPECT_EQ(t.state.results.shear_stress[0], INTERNAL_PRESET);
  EXPECT_EQ(t.state.summary.failed[0][5], 0);
  EXPECT_DOUBLE_EQ(t.state.summary.values[0][CV_SHORT_WALL_SHEAR_STRESS], 26.151);
  EXPECT_DOUBLE_EQ(t.state.results.short_wall_shear_stress[0], 26.151);
  EXPECT_EQ(t.state.summary.limits[0][CL_ALLOWABLE_SHEAR_STRESS], 100);
  // The report holds the short-wall page alone.
  const std::string r = "DM008SEN.PDT";
  EXPECT_EQ(cp932_to_utf8_lossy(t.lines("JJ_SEN0S.PFM").at(2)),
            "    P ＝ Σγ・h ＝ 14.000×2.000 ＝ 28.000 kN/m$U2$Z");
  // τs's working written whole, from its first bracket to its value.
  EXPECT_EQ(t.field(r, 30, "$0  JJ_SEN14"),
            "(36.603 ＋ 28.000 ＋ 40.000)×2.000/(2×4.000) ＝ 26.151 kN/m$U2$Z");
  EXPECT_EQ(t.field(r, 5, "$0  JJ_SEN14"), "  26.151");
  EXPECT_EQ(t.field(r, 6, "$0  JJ_SEN14"), "≦ ");
  EXPECT_EQ(t.field(r, 8, "$0  JJ_SEN14"), "ＯＫ");
  for (const std::string& l : t.lines(r)) {
    EXPECT_NE(l.rfind("$0  JJ_SEN12", 0), 0u);
    EXPECT_NE(l.rfind("$1  QVT_BW00", 0), 0u);
  }
  // One box, for the long walls, naming the missing reaction.
  ASSERT_EQ(t.channel.lines.size(), 1u);
  EXPECT_NE(t.channel.lines[0].find("長壁のせん断応力度の検討"), std::string::npos);
  EXPECT_NE(t.channel.lines[0].find("地盤反力が求められていない"), std::string::npos);
}

// The same lattice with short walls of no depth (ds 0, dl 10) as well: τs = (...)・Ls/(2・Ds)
// has no value. Both lines fail as not computed, and the page says why of each: the long walls'
// at its head, the short walls' below their working, which ends without a value.
TEST(ShearWall, ShortWallsWithoutDepthSayWhyBelowTheirWorking) {
  Internal t;
  t.cd.improvement_pattern = PATTERN_LATTICE;
  auto& d = t.cd.body_dims;
  d.ll = 3, d.ls = 2, d.bl1 = 2, d.bl2 = 2, d.ds = 0, d.dl = 10;
  t.soil_rectangle(1, 0, -5, 6, 2, 14, engine::BLOCK_RECTANGLE).head.name.assign("CAP");
  t.check_point(3, -2, 0, 2, 100);
  t.state.external.reaction[0] = {engine::EXTERNAL_RESULT_PRESET, engine::EXTERNAL_RESULT_PRESET};
  t.state.external.effective_width[0] = 0;
  check_shear_wall(t.cd, t.state);
  EXPECT_EQ(t.state.summary.failed[0][5], 1);
  EXPECT_EQ(t.state.summary.values[0][CV_SHORT_WALL_SHEAR_STRESS], 0);
  EXPECT_EQ(t.state.results.short_wall_shear_stress[0], INTERNAL_PRESET);
  const std::string r = "DM008SEN.PDT";
  const std::string working = t.field(r, 30, "$0  JJ_SEN14");
  EXPECT_NE(working.find("×2.000/(2×0.000) ＝ ───"), std::string::npos) << working;
  EXPECT_EQ(t.field(r, 5, "$0  JJ_SEN14"), "────");
  EXPECT_EQ(t.field(r, 8, "$0  JJ_SEN14"), "ＯＵＴ");
  const std::vector<std::string> lines = t.lines(r);
  EXPECT_EQ(lines.at(2), "$1  DM008SEN.PFM");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "$0  DM008SES.PFM"), lines.end());
  const std::string why = cp932_to_utf8_lossy(read_file_bytes("DM008SES.PFM").value_or(""));
  EXPECT_NE(why.find("短壁のせん断応力度の検討〈常  時〉は計算できませんでした。"), std::string::npos)
      << why;
  EXPECT_NE(why.find("理由：短壁の深さ Ds が 0 以下"), std::string::npos) << why;
  ASSERT_EQ(t.channel.lines.size(), 2u);
  EXPECT_NE(t.channel.lines[1].find("短壁のせん断応力度の検討"), std::string::npos);
}

// Without a shear plane the system's text comes once per run, with the cases and the cause. The
// cause names the angle as the page shows it: the page's 分散角 is the stored angle plus 30°, and
// the spread line leans by exactly that from the vertical (the wall case below).
TEST(ShearPlane, OneBoxNamesTheCasesAndTheCause) {
  const std::string both =
      "改良体内にせん断面がありません。（常時、地震時）\n"
      "原因：上部工の検討点から、鉛直に対し分散角だけ海側へ傾けて下ろした荷重の分布線が、改良体の上面と"
      "改良体の範囲内で交わりません。上部工の検討点の位置 (または分散角) を見直してください。\n"
      "この検討は満足しない (OUT) ものとして扱います。";
  EXPECT_EQ(cp932_to_utf8_lossy(no_shear_plane_text({0, 1})).find("分布角"), std::string::npos);
  EXPECT_EQ(cp932_to_utf8_lossy(no_shear_plane_text({0, 1})), both);
  EXPECT_NE(cp932_to_utf8_lossy(no_shear_plane_text({1})).find("ありません。（地震時）\n原因："),
            std::string::npos);
  // Block pattern, check point behind the back face in both cases: one box for the two.
  {
    Internal t;
    t.cd.seismic_check = 2;
    t.check_point(20, -4);
    check_shear_block(t.cd, t.state);
    EXPECT_EQ(t.state.summary.failed[0][4], 1);
    EXPECT_EQ(t.state.summary.failed[1][4], 1);
    ASSERT_EQ(t.channel.lines.size(), 1u);
    // The message line writes each line break as the two characters \ and n.
    std::string line_text = both;
    for (std::size_t at; (at = line_text.find('\n')) != std::string::npos;)
      line_text.replace(at, 1, "\\n");
    EXPECT_EQ(t.channel.lines[0], "QVTMSG\terror\tせん断応力度\t" + line_text);
  }
  // Wall pattern, the seismic spread angle stored as 20°, which the page shows as 分散角 50°: the
  // line from the check point 3 m behind the front and 3 m above the top meets the top at
  // B_L = 3 - tan 50° x 3 = 3 - 1.19175 x 3 = -0.575, seaward of the front: no plane in that case
  // alone; the normal case (stored 0°, page 30°: B_L = 3 - 0.57735 x 3 = 1.268) is checked
  // (τ 9.482 as above).
  {
    Internal t;
    t.cd.seismic_check = 2;
    t.cd.improvement_pattern = PATTERN_WALL;
    auto& d = t.cd.body_dims;
    d.ll = 3, d.ls = 2, d.bl1 = 2, d.bl2 = 2, d.ds = 4, d.dl = 6;
    t.check_point(3, -2, 0, 2, 100);
    t.cd.body_reactions[1].spread_angle = 20;
    check_shear_wall(t.cd, t.state);
    EXPECT_DOUBLE_EQ(t.state.summary.values[0][CV_SHEAR_STRESS], 9.482);
    EXPECT_EQ(t.state.summary.failed[1][4], 1);
    EXPECT_EQ(t.state.summary.failed[1][5], 1);
    EXPECT_NE(engine::testing::not_computed_page_text("DM108SEN.PDT")
                  .find("せん断応力度の検討〈地震時〉は計算できませんでした。"),
              std::string::npos);
    ASSERT_EQ(t.channel.lines.size(), 1u);
    EXPECT_NE(t.channel.lines[0].find("せん断面がありません。（地震時）"), std::string::npos);
  }
}

TEST(ShearWall, ZeroSpreadWidthUnderALoadIsNotComputed) {
  Internal t;
  t.cd.improvement_pattern = PATTERN_WALL;
  auto& d = t.cd.body_dims;
  d.ll = 3, d.ls = 2, d.bl1 = 2, d.bl2 = 2, d.ds = 4, d.dl = 6;
  // Check point on the body top with no spread: the width at the top is 0, the load 100 lost.
  t.check_point(3, -5, 0, 0, 100);
  check_shear_wall(t.cd, t.state);
  EXPECT_EQ(t.state.summary.failed[0][4], 1);
  EXPECT_EQ(t.state.summary.failed[0][5], 1);
  EXPECT_NE(engine::testing::not_computed_page_text("DM008SEN.PDT").find("理由：上部工の荷重の分布幅が 0 以下"),
            std::string::npos);
}

}  // namespace
}  // namespace qvt::jorpela
