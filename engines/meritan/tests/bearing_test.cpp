// Bearing capacity against hand computations: the overburden at the base, the sandy and clay
// formulas of the block procedure, the wall procedure for walls apart and close together, and
// the cases that are not checked.
#include "common/check_verdict.h"
#include "common/numtext.h"
#include "engines/common/tests/not_computed_page.h"
#include "engines/meritan/tests/stability_fixture.h"

#include <gtest/gtest.h>

namespace qvt::meritan {
namespace {

using testing::InTempFolder;
using testing::Stability;

// β 0.5, γ 10, Nγ 20, Nq 15; F = 2.5.
void sandy(Stability& s) {
  auto& b = s.cd.bearing_layer;
  b.soil_type = 0;
  b.shape_factor = 0.5;
  b.unit_weight = 10;
  b.bearing_nr = 20;
  b.bearing_nq = 15;
}

// Sea layers of the fixture below the seabed -5, both below the L.W.L. 0 (submerged):
// q0 = 5 x 10 + 5 x 9 = 95.
TEST(Bearing, OverburdenAndItsFormulaLines) {
  Stability s;
  double q = 0;
  std::vector<std::string> lines;
  base_overburden(s.cd, s.chain, q, lines);
  EXPECT_DOUBLE_EQ(q, 95);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(cp932_to_utf8_lossy(lines[0]),
            "    q$S0$Z ＝ Σγ・h ＝ 10.000×5.000 ＋ 9.000×5.000 ＝ 95.000 kN/m$U2$Z");

  // A layer above the seabed adds nothing; a layer whose middle lies exactly at the L.W.L.
  // takes its submerged weight. Seabed -10: only -10..-15 counts; L.W.L. -12.5: 5 x 9 = 45.
  s.cd.soil_layers[engine::SIDE_PASSIVE][0].top_level = -10;
  s.cd.water_levels[1] = -12.5;
  base_overburden(s.cd, s.chain, q, lines);
  EXPECT_DOUBLE_EQ(q, 45);
  // Above the L.W.L. the layer weighs in air: 5 x 17 = 85.
  s.cd.water_levels[1] = -12.6;
  base_overburden(s.cd, s.chain, q, lines);
  EXPECT_DOUBLE_EQ(q, 85);
}

// A layer whose middle lies on the L.W.L. weighs submerged, and its thickness is the one its
// levels print, wherever the section stands: 4.969 .. -4.969 under an L.W.L. of 0, or the same
// 37,748.881 m lower, where the binary middle of the levels lies above the L.W.L. and took the
// weight in air (9.938 x 17 = 168.946 instead of 9.938 x 9 = 89.442).
TEST(Bearing, ALayerMiddleOnTheWaterLevelWeighsSubmergedWhereverTheSectionStands) {
  const struct {
    double top, bottom, lwl;
  } cases[] = {{4.969, -4.969, 0.0}, {-37743.912, -37753.850, -37748.881}};
  for (const auto& c : cases) {
    Stability s;
    s.cd.soil_layers[engine::SIDE_PASSIVE][0].top_level = c.top;
    s.cd.water_levels[1] = c.lwl;
    s.chain.layers.sea_boundary_count = 2;
    s.chain.layers.sea[0] = {c.top, 17, 9, 0, 0, 0, 0, 0, 0, 0, 0};
    s.chain.layers.sea[1] = {c.bottom, 17, 9, 0, 0, 0, 0, 0, 0, 0, 0};
    double q = 0;
    std::vector<std::string> lines;
    base_overburden(s.cd, s.chain, q, lines);
    EXPECT_DOUBLE_EQ(q, 89.442) << c.top;
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(cp932_to_utf8_lossy(lines[0]), "    q$S0$Z ＝ Σγ・h ＝ 9.000×9.938 ＝ 89.442 kN/m$U2$Z")
        << c.top;
  }
}

// The sum is the one its printed terms give, rounded once: 8.109 x 1.142 + 7.944 x 3.064 +
// 9.489 x 0.843 = 9.260478 + 24.340416 + 7.999227 = 41.600121 -> 41.600 (each product rounded
// first, 9.260 + 24.340 + 7.999, would print 41.599 under those same terms). Layers from the
// seabed -5 down, all below the L.W.L. 0, so each weighs its submerged γ.
TEST(Bearing, TheOverburdenIsTheSumOfItsPrintedTermsRoundedOnce) {
  Stability s;
  s.chain.layers.sea_boundary_count = 4;
  s.chain.layers.sea[0] = {-5.0, 18, 8.109, 0, 0, 0, 0, 0, 0, 0, 0};
  s.chain.layers.sea[1] = {-6.142, 18, 7.944, 0, 0, 0, 0, 0, 0, 0, 0};
  s.chain.layers.sea[2] = {-9.206, 18, 9.489, 0, 0, 0, 0, 0, 0, 0, 0};
  s.chain.layers.sea[3] = {-10.049, 18, 9, 0, 0, 0, 0, 0, 0, 0, 0};
  double q = 0;
  std::vector<std::string> lines;
  base_overburden(s.cd, s.chain, q, lines);
  EXPECT_DOUBLE_EQ(q, 41.6);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(cp932_to_utf8_lossy(lines[0]),
            "    q$S0$Z ＝ Σγ・h ＝ 8.109×1.142 ＋ 7.944×3.064 ＋ 9.489×0.843 ＝ 41.600 kN/m$U2$Z");
}

// The sum folds over as many lines as the layers need, each within the page's 100 columns, a
// line going on under the first term with "＋". "    q$S0$Z ＝ Σγ・h ＝ " takes 21 columns, " ＋ " 4.
//   Five layers of 1 m, γ 10 (a term "10.000×1.000" of 13): 21 + 13 + 3 x 17 = 85, four terms;
//   the fifth goes on under the first term (18 blanks, "＋ ", 34 columns) with the total
//   5 x 10 = 50 after it.
//   24 layers (the most the split layer table holds) of the widest terms, γ 100.000 × h 99.999
//   (15 columns, each round(9999.9) = 9999.900): four terms a line (21 + 15 + 3 x 19 = 93 and
//   36 + 3 x 19 = 93), six lines, and " ＝ 239997.600 kN/m2" (20) on a seventh.
//   No layer: the head with 0.
TEST(Bearing, TheOverburdenSumFoldsOverAsManyLinesAsItsLayersNeed) {
  Stability s;
  double q = 0;
  std::vector<std::string> lines;
  s.chain.layers.sea_boundary_count = 6;
  for (int j = 0; j < 6; ++j) s.chain.layers.sea[j] = {-5.0 - j, 18, 10, 0, 0, 0, 0, 0, 0, 0, 0};
  base_overburden(s.cd, s.chain, q, lines);
  EXPECT_DOUBLE_EQ(q, 50);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(cp932_to_utf8_lossy(lines[0]),
            "    q$S0$Z ＝ Σγ・h ＝ 10.000×1.000 ＋ 10.000×1.000 ＋ 10.000×1.000 ＋ 10.000×1.000");
  EXPECT_EQ(cp932_to_utf8_lossy(lines[1]),
            "                  ＋ 10.000×1.000 ＝ 50.000 kN/m$U2$Z");

  s.chain.layers.sea_boundary_count = 25;
  for (int j = 0; j < 25; ++j)
    s.chain.layers.sea[j] = {-5.0 - 99.999 * j, 100, 100, 0, 0, 0, 0, 0, 0, 0, 0};
  base_overburden(s.cd, s.chain, q, lines);
  EXPECT_DOUBLE_EQ(q, 239997.6);
  ASSERT_EQ(lines.size(), 7u);
  for (const std::string& l : lines) EXPECT_LE(l.size(), 100u + (&l == &lines.back() ? 4 : 0)) << l;
  EXPECT_EQ(cp932_to_utf8_lossy(lines[6]), "                  ＝ 239997.600 kN/m$U2$Z");
  EXPECT_EQ(cp932_to_utf8_lossy(lines[5]),
            "                  ＋ 100.000×99.999 ＋ 100.000×99.999 ＋ 100.000×99.999 ＋ "
            "100.000×99.999");

  s.chain.layers.sea_boundary_count = 1;
  base_overburden(s.cd, s.chain, q, lines);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(cp932_to_utf8_lossy(lines[0]), "    q$S0$Z ＝ Σγ・h ＝ 0.000 kN/m$U2$Z");
}

// Sandy block: qa = rnd(1/2.5 x (0.5 x 10 x 6 x 20 + 95 x 15) + 95) = 0.4 x 2025 + 95 = 905.
// Equal to q1 passes; one thousandth above fails.
TEST(Bearing, SandyBlock) {
  for (double q1 : {333.333, 905.0, 905.001}) {
    Stability s;
    sandy(s);
    const BearingResult r = compute_bearing(s.cd, s.chain, false, q1, 6, 0);
    ASSERT_TRUE(r.computed);
    EXPECT_EQ(r.variant, BearingVariant::block_sandy);
    EXPECT_DOUBLE_EQ(r.qa, 905);
    EXPECT_EQ(r.passes, q1 <= 905) << q1;
  }
}

// Clay: c_b = rnd((-10 - (-15)) x 2 + 20) = 30. t = rnd(2 x B' / 30): B' 60 gives t = 4.000
// and the formula, qa = rnd(0.4 x (1.018 x 2 x 60 + 5.14 x 30) + 95) = 0.4 x 276.36 + 95
// = 205.544; B' 60.015 gives t = 4.001, beyond the practical formula: qa = 0.
TEST(Bearing, ClayWithinAndBeyondThePracticalFormula) {
  for (bool wall : {false, true}) {
    SCOPED_TRACE(wall);
    Stability s;
    s.cd.bearing_layer.soil_type = 1;
    s.cd.bearing_layer.cohesion = 20;
    s.cd.bearing_layer.cohesion_gradient = 2;
    s.cd.body_dims.ll = 1, s.cd.body_dims.ls = 1;
    const BearingResult in = compute_bearing(s.cd, s.chain, wall, 200, 60, 0);
    ASSERT_TRUE(in.computed);
    EXPECT_EQ(in.variant, BearingVariant::clay);
    EXPECT_DOUBLE_EQ(in.cb, 30);
    EXPECT_DOUBLE_EQ(in.t, 4);
    EXPECT_FALSE(in.out_of_range);
    EXPECT_DOUBLE_EQ(in.qa, 205.544);
    EXPECT_TRUE(in.passes);
    const BearingResult out = compute_bearing(s.cd, s.chain, wall, 200, 60.015, 0);
    ASSERT_TRUE(out.computed);
    EXPECT_DOUBLE_EQ(out.t, 4.001);
    EXPECT_TRUE(out.out_of_range);
    EXPECT_DOUBLE_EQ(out.qa, 0);
    EXPECT_FALSE(out.passes);
  }
}

// Wall procedure, sandy: qN = rnd(95 x 15 / 2.5 + 95) = 665, qL = rnd(0.5 x 10 x ll x 20 / 2.5).
//   ll 1, ls 2: r = 0.333, n = rnd(3.003) = 3.003 >= 3: qL = 40, qa = 705.
//   ll 1, ls 1: r = 0.5, n = 2: qB = rnd(0.5 x 10 x 12 x 20 / 2.5) = 480,
//               qi = rnd((480 - 40) x 0.5 x (3 - 2) + 40) = 260 (halfway), qa = 925.
TEST(Bearing, WallsApartAndCloseTogether) {
  struct Case {
    double ll, ls, r, n;
    BearingVariant v;
    double ql, qb, qi, qa;
  } cases[] = {{1, 2, 0.333, 3.003, BearingVariant::wall_separate, 40, 0, 0, 705},
               {1, 1, 0.5, 2, BearingVariant::wall_close, 40, 480, 260, 925},
               // ll 3, ls 0: r = 1, n = 1: qL = 120, qi = qB = 480.
               {3, 0, 1, 1, BearingVariant::wall_close, 120, 480, 480, 1145}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ll + c.ls);
    Stability s;
    sandy(s);
    s.cd.body_dims.ll = c.ll, s.cd.body_dims.ls = c.ls;
    const BearingResult r = compute_bearing(s.cd, s.chain, true, 300, 12, 0);
    ASSERT_TRUE(r.computed);
    EXPECT_EQ(r.variant, c.v);
    EXPECT_DOUBLE_EQ(r.r, c.r);
    EXPECT_DOUBLE_EQ(r.n, c.n);
    EXPECT_DOUBLE_EQ(r.qn, 665);
    EXPECT_DOUBLE_EQ(r.ql, c.ql);
    EXPECT_DOUBLE_EQ(r.qb, c.qb);
    EXPECT_DOUBLE_EQ(r.qi, c.qi);
    EXPECT_DOUBLE_EQ(r.qa, c.qa);
  }
}

// The state the ground reaction leaves for the bearing check: both cases with the reaction 300
// over the width `width`.
ExternalState reacted_state(const Stability& s, double width) {
  ExternalState state;
  state.chain = s.chain;
  state.reaction_computed = {true, true};
  state.results.reaction[0][0] = state.results.reaction[1][0] = 300;
  state.results.effective_width = {width, width};
  state.bearing_width = {width, width};
  state.summary.values[0][CV_MAX_REACTION] = state.summary.values[1][CV_MAX_REACTION] = 300;
  return state;
}

// A safety factor of 0 or a wall ratio above 1 leaves a case unchecked: it is failed with a
// message, and the later case is still checked.
TEST(Bearing, UncheckedCasesFailAndLaterCasesAreChecked) {
  struct Case {
    const char* name;
    bool wall;
    std::function<void(Stability&)> change;
  } cases[] = {
      {"factor 0", false, [](Stability& s) { s.cd.safety_factors[2][0] = 0; }},
      {"wall factor 0", true, [](Stability& s) { s.cd.safety_factors[2][0] = 0; }},
  };
  const InTempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stability s;
    testing::Messages m;
    sandy(s);
    s.cd.seismic_check = 2;
    s.cd.body_dims.ll = 1, s.cd.body_dims.ls = 2;
    c.change(s);
    ExternalState state = reacted_state(s, 6);
    if (c.wall)
      check_bearing_wall(s.cd, state);
    else
      check_bearing_block(s.cd, state);
    ASSERT_EQ(m.channel.lines.size(), 1u);
    EXPECT_NE(m.channel.lines[0].find("支持力の検討〈常  時〉：支持力の安全率が 0 以下"),
              std::string::npos);
    EXPECT_EQ(state.summary.failed[0][2], 1);
    EXPECT_EQ(state.results.allowable_bearing[0], engine::EXTERNAL_RESULT_PRESET);
    // The normal case's page says why it was not checked.
    const std::string page = engine::testing::not_computed_page_text("DM006SIJ.PDT");
    EXPECT_NE(page.find("支持力の検討〈常  時〉は計算できませんでした。"), std::string::npos) << page;
    EXPECT_NE(page.find("理由：支持力の安全率が 0 以下"), std::string::npos) << page;
    EXPECT_NE(page.find("満足しない (OUT)"), std::string::npos) << page;
    EXPECT_EQ(engine::testing::not_computed_page_text("DM106SIJ.PDT"), "");
    EXPECT_TRUE(std::filesystem::exists("DM106SIJ.PDT"));
    EXPECT_EQ(state.summary.failed[1][2], 0);
    EXPECT_DOUBLE_EQ(state.results.allowable_bearing[1], c.wall ? 705 : 905);
    EXPECT_DOUBLE_EQ(state.summary.limits[1][CL_ALLOWABLE_BEARING], c.wall ? 705 : 905);
    std::filesystem::remove("DM106SIJ.PDT");
  }
  // A wall ratio above 1 (a negative short wall): n = rnd(1 / 2) = 0.5 < 1.
  Stability s;
  sandy(s);
  s.cd.body_dims.ll = 2, s.cd.body_dims.ls = -1;
  const BearingResult r = compute_bearing(s.cd, s.chain, true, 300, 12, 0);
  EXPECT_FALSE(r.computed);
  EXPECT_FALSE(r.reason.empty());
}

// The bearing line of the summary as the summary page and the results table show it, against
// the bearing page: a capacity the formula gives, 0 beyond the clay formula's range among them,
// shows with its sign, one not computed as "－". The fixture's reaction is 300.
//   sand:                qa = 905 (above) ≧ 300: "300.000 ≦ 905.000", passed.
//   clay, B' 60:         cb = rnd((-10 + 15) x 2 + 20) = 30, k・B'/cb = 2 x 60 / 30 = 4 ≦ 4,
//                        qa = rnd(0.4 x (1.018 x 2 x 60 + 5.14 x 30) + 95) = 205.544 < 300.
//   clay, B' 60.015:     k・B'/cb = 4.001 ＞ 4: the page prints qa 0.000 and OUT.
//   clay, reference -40: cb = rnd((-40 + 15) x 2 + 20) = -30, a tension: not computed.
//   F 0:                 not computed.
//   no reaction:         neither number computed.
TEST(Bearing, TheSummaryLineShowsTheCapacityThePagePrints) {
  struct Case {
    const char* name;
    bool clay;
    double width;
    std::function<void(Stability&, ExternalState&)> change;
    const char *value, *sign, *limit;
    bool failed;
  } cases[] = {
      {"sand", false, 6, {}, "300.000", "≦", "905.000", false},
      {"clay within", true, 60, {}, "300.000", "＞", "205.544", true},
      {"clay beyond k・B'/cb 4", true, 60.015, {}, "300.000", "＞", "0.000", true},
      {"clay cohesion below 0", true, 60,
       [](Stability& s, ExternalState&) { s.cd.cohesion_reference_level = -40; }, "300.000", "",
       "－", true},
      {"factor 0", false, 6,
       [](Stability& s, ExternalState&) { s.cd.safety_factors[2][0] = 0; }, "300.000", "", "－",
       true},
      {"no reaction", false, 6,
       [](Stability&, ExternalState& st) {
         st.reaction_computed[0] = false;
         st.summary.values[0][CV_MAX_REACTION] = 0;
       },
       "－", "", "－", true},
  };
  const InTempFolder folder;
  // The messages of the cases not computed and of the clay range, held from the console.
  const testing::Messages m;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stability s;
    sandy(s);
    if (c.clay) {
      s.cd.bearing_layer.soil_type = 1;
      s.cd.bearing_layer.cohesion = 20;
      s.cd.bearing_layer.cohesion_gradient = 2;
    }
    s.cd.seismic_check = 0;
    ExternalState state = reacted_state(s, c.width);
    if (c.change) c.change(s, state);
    check_bearing_block(s.cd, state);
    const CheckLine line = check_summary_line(state.summary, 0, CHECK_BEARING);
    // What the file carries, every reader takes.
    EXPECT_TRUE(check_line_readable(CHECK_BEARING, written_check_line(line, false)));
    const CheckRowText row = check_row_text(CHECK_BEARING, line, format_fixed);
    EXPECT_EQ(row.value, c.value);
    EXPECT_EQ(row.sign, c.sign);
    EXPECT_EQ(row.limit, c.limit);
    EXPECT_EQ(row.failed, c.failed);
    // A computed capacity is the one the page prints.
    if (c.limit != std::string("－")) {
      const std::string page = cp932_to_utf8_lossy(read_file_bytes("DM006SIJ.PDT").value_or(""));
      EXPECT_NE(page.find(c.limit), std::string::npos) << page;
    } else {
      // Not computed: the page shows the reaction the line still carries on one line with the
      // failed mark, as the summary page shows them; no reaction where the line carries none.
      const std::string page = engine::testing::not_computed_page_text("DM006SIJ.PDT");
      bool shown = false;
      for (const std::string& l : split_lines(page))
        shown = shown || (l.find("300.000") != std::string::npos && l.find("ＯＵＴ") != std::string::npos);
      EXPECT_EQ(shown, c.value != std::string("－")) << page;
      if (c.value == std::string("－")) {
        EXPECT_EQ(page.find("300.000"), std::string::npos) << page;
      }
    }
  }
}

}  // namespace
}  // namespace qvt::meritan
