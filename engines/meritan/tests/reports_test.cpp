// The reports of the checks: the template each variant names, and the field records of
// whole reports written out by hand from their formats.
#include "engines/meritan/tests/stability_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace qvt::meritan {
namespace {

using testing::report_lines;
using testing::Stability;
using testing::set_forces;
using testing::utf8_lines;

void options(Stability& s, char variant) {
  s.cd.custom_options.backfill_vertical_ignored = variant == 'e';
  // The reader forces the passive option on with the backfill option; the template must not
  // depend on it then.
  s.cd.custom_options.passive_vertical_ignored = variant == 'e' || variant == 'B';
}

TEST(SlidingReport, TemplateMatrix) {
  struct Row {
    const char* name;
    SlidingProcedure p;
    bool inclined, floating;
    const char* names[2][3];  // [tan φ, μ][backfill, passive, neither]
  } rows[] = {
      {"block flat", SlidingProcedure::block, false, false,
       {{"KAT1e", "KA0BK", "KAT01"}, {"KA1eM", "KA0BM", "KA01M"}}},
      {"block inclined", SlidingProcedure::block, true, false,
       {{"KAT3e", "KA3BK", "KAT03"}, {"KA3eM", "KA3BM", "KA03M"}}},
      {"block flat floating", SlidingProcedure::block, false, true,
       {{"KAT02", "KAT02", "KAT02"}, {"KAT02", "KAT02", "KAT02"}}},
      {"block inclined floating", SlidingProcedure::block, true, true,
       {{"KAT5N", "KAT5M", "KAT5A"}, {"KAT5N", "KAT5M", "KAT5A"}}},
      {"wall", SlidingProcedure::wall, false, false,
       {{"KAT4e", "KA1BK", "KAT11"}, {"KA4eM", "KA1BM", "KA11M"}}},
      {"lattice", SlidingProcedure::lattice, false, false,
       {{"KAT4e", "KA1BK", "KAT11"}, {"KA4eM", "KA1BM", "KA11M"}}},
      {"wall floating", SlidingProcedure::wall, false, true,
       {{"KAT02", "KAT02", "KAT02"}, {"KAT02", "KAT02", "KAT02"}}},
  };
  const char variants[] = {'e', 'B', 'N'};
  for (const Row& row : rows)
    for (int friction = 0; friction < 2; ++friction)
      for (int v = 0; v < 3; ++v)
        for (int c = 0; c < 2; ++c) {
          Stability s;
          options(s, variants[v]);
          s.cd.bearing_layer.friction_rule = friction == 0 ? 1 : 0;
          SlidingResult r;
          r.procedure = row.p;
          r.inclined = row.inclined;
          r.floating = row.floating;
          EXPECT_EQ(sliding_template(s.cd, r, c),
                    std::string(c == 0 ? "JY_" : "JS_") + row.names[friction][v] + ".PFM")
              << row.name << " " << friction << " " << variants[v] << " case " << c;
        }
}

// Block, flat friction ground, normal case (the forces of the sliding test):
// ΣV 1090, R1 654, R2 1200, Fs 2.154.
TEST(SlidingReport, BlockFlatNormalCase) {
  Stability s;
  set_block_forces(s);
  s.cd.stamp_date[0] = 26, s.cd.stamp_date[1] = 12, s.cd.stamp_date[2] = 10;
  s.cd.stamp_time[0] = 9, s.cd.stamp_time[1] = 5, s.cd.stamp_time[2] = 1;
  const SlidingResult r = compute_sliding(s.cd, s.chain, SlidingProcedure::block, 0);
  const auto lines = utf8_lines(
      report_lines([&](engine::PrintFile& file) { write_sliding_report(file, s.cd, s.chain, r, 0); }));
  const std::vector<std::string> expected = {
      "改良地盤系の滑動      〈常  時〉",
      "  26  12  10   9   5   1           TEST",
      "$1  JY_KA01M.PFM",
      "00  1.200",
      "01   1000.000",
      "02    50.000",
      "30    10.000",
      "31    -5.000",
      "35    15.000",
      "32    20.000",
      "40   1090.000",
      "03   0.60",
      "04    654.000",
      "05   100.000",
      "99  改良体の許容せん断応力度（設計条件の入力値）",
      "37  τ$Sa$Z",
      "38  τ$Sa$Z・B",
      "06   12.000",
      "07   1200.000",
      "08  ＜ ",
      "09  1$Z",
      "10   100.000",
      "11    654.000",
      "12   300.000",
      "33    10.000",
      "13    40.000",
      "14   2.154",
      "15  ≧ ",
      "16   1.200",
      "17  ＯＫ",
      "43  (100.000 ＋ 654.000) / (300.000 ＋ 40.000 ＋ 10.000) ＝ 2.154",
  };
  EXPECT_EQ(lines, expected);
}

// The factor's working is written whole, from its first bracket to its value, so no blank
// stands inside a bracket however wide its operands; a negative operand after the first is
// subtracted by its size. The forces of the block case above (ΣV 1090, R 654, H 350):
// - an other horizontal force of -20 toward the land: H = 300 + 40 - 20 = 320,
//   Fs = 754 / 320 = 2.35625 -> 2.356;
// - the inclined base of the sliding test (θ 9.46°): Fs = 736.333 / (350 + 176.715) = 1.397;
// - a floating clay base, seismic (c 30 x B 12 = 360, inertia 50, dynamic water 5):
//   H = 50 + 300 + 40 + 5 + 10 = 405, Fs = 460 / 405 = 1.13580 -> 1.135.
TEST(SlidingReport, TheFactorsWorkingClosesItsBracketsOnItsLastTerm) {
  const struct {
    const char* name;
    std::function<void(Stability&)> change;
    int c;
    const char* working;
  } cases[] = {
      {"negative term",
       [](Stability& s) { s.f(0)[FS_OTHER_HORIZONTAL_FORCE] = -20; }, 0,
       "(100.000 ＋ 654.000) / (300.000 ＋ 40.000 － 20.000) ＝ 2.356"},
      {"inclined", [](Stability& s) { s.cd.body_dims.dh1 = -13; }, 0,
       "(100.000 ＋ 636.333) / (350.000 ＋ 1090.000×sin9.46°×cos9.46°) ＝ 1.397"},
      {"floating clay seismic",
       [](Stability& s) {
         s.cd.seismic_check = 2;
         s.cd.bearing_layer.soil_type = 1;
         s.cd.bearing_layer.founding_type = 1;
         s.cd.bearing_layer.cohesion = 20;
         s.cd.bearing_layer.cohesion_gradient = 2;
         s.f(1) = s.f(0);
         s.f(1)[FS_SEISMIC_INERTIA] = 50;
         s.f(1)[FS_DYNAMIC_WATER_RESULTANT] = 5;
       },
       1, "(100.000 ＋ 360.000) / (50.000 ＋ 300.000 ＋ 40.000 ＋ 5.000 ＋ 10.000) ＝ 1.135"},
  };
  for (const auto& c : cases) {
    Stability s;
    set_block_forces(s);
    c.change(s);
    const SlidingResult r = compute_sliding(s.cd, s.chain, SlidingProcedure::block, c.c);
    ASSERT_TRUE(r.computed) << c.name;
    const auto lines = utf8_lines(report_lines(
        [&](engine::PrintFile& file) { write_sliding_report(file, s.cd, s.chain, r, c.c); }));
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::string("43  ") + c.working), lines.end())
        << c.name << ": " << lines.back();
  }
}

// The pages that sum H before the factor (an inclined base, the seismic wall) write its terms as
// the factor's working does: a landward force after the first subtracted by its size, never
// "＋-250.000", in the normal case and the seismic case alike.
// - block, inclined base (θ 9.46°), normal, other force -20: H = 300 + 40 - 20 = 320;
// - wall, seismic, other force -250 (the forces of WallSeismicSafetyFactorPart below):
//   H = 100 + 200 + 0 + 50 - 250 = 100.
TEST(SlidingReport, TheSumHWritesALandwardForceWithItsSign) {
  const struct {
    const char* name;
    std::function<void(Stability&)> set;
    SlidingProcedure procedure;
    int c;
    const char* h;
  } cases[] = {
      {"inclined block, normal",
       [](Stability& s) {
         set_block_forces(s);
         s.cd.body_dims.dh1 = -13;
         s.f(0)[FS_OTHER_HORIZONTAL_FORCE] = -20;
       },
       SlidingProcedure::block, 0, "42  300.000 ＋ 40.000 － 20.000 ＝ 320.000"},
      {"wall, seismic",
       [](Stability& s) {
         s.cd.improvement_pattern = PATTERN_WALL;
         s.cd.seismic_check = 2;
         s.cd.body_dims.ll = 3, s.cd.body_dims.ls = 1;
         set_forces(s.f(1), {{FS_EFFECTIVE_WEIGHT_WITHOUT_UNIMPROVED, 800},
                             {FS_EFFECTIVE_WEIGHT_UNIMPROVED, 200}, {FS_SEISMIC_INERTIA, 100},
                             {FS_ACTIVE_HORIZONTAL_FORCE, 200}, {FS_DYNAMIC_WATER_RESULTANT, 50},
                             {FS_PASSIVE_HORIZONTAL_FORCE, 100}, {FS_OTHER_HORIZONTAL_FORCE, -250}});
       },
       SlidingProcedure::wall, 1, "42  100.000 ＋ 200.000 ＋ 0.000 ＋ 50.000 － 250.000 ＝ 100.000"},
  };
  for (const auto& c : cases) {
    Stability s;
    c.set(s);
    const SlidingResult r = compute_sliding(s.cd, s.chain, c.procedure, c.c);
    ASSERT_TRUE(r.computed) << c.name;
    const auto lines = utf8_lines(report_lines(
        [&](engine::PrintFile& file) { write_sliding_report(file, s.cd, s.chain, r, c.c); }));
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(c.h)), lines.end()) << c.name;
    for (const std::string& line : lines) EXPECT_EQ(line.find("＋-"), std::string::npos) << c.name << ": " << line;
  }
}

// The friction coefficient the check takes, printed beside tan φ, and the base's shear
// resistance under its own symbol: τa, the typed allowable shear stress, for a block; τf, half
// the design strength over the improved share, for tangent circles (τa stays the allowable
// stress the checklist lists as not used). ΣV = 1090 (the forces of the block case above).
TEST(SlidingReport, FrictionCoefficientAndBaseShearAsTheCheckTakesThem) {
  struct Case {
    const char* name;
    int pattern;
    int friction_rule;
    double phi;
    double dh2;
    std::vector<std::string> present, absent;
  };
  const std::vector<Case> cases = {
      // tan 40° = 0.83909963: R1 = 1090 × 0.8390996 = 914.6186 -> 914.619.
      {"block tan φ", PATTERN_BLOCK, 1, 40, -15,
       {"03  40.00", "36  0.8390996", "04    914.619", "37  τ$Sa$Z", "38  τ$Sa$Z・B"}, {}},
      // tan 30° = 0.5773503: R1 = 1090 × 0.5773503 = 629.312.
      {"tangent circles tan φ", PATTERN_TANGENT_CIRCLES, 1, 30, -15,
       {"36  0.5773503", "04    629.312", "37  τ$Sf$Z", "38  τ$Sf$Z・B",
        "99  改良体のせん断強度（τ$Sf$Z ＝ 1/2・q$Suck$Z・a$Sp$Z/100）"},
       {}},
      // A typed μ is printed as typed at field 03; there is no tan φ to work.
      {"block typed μ", PATTERN_BLOCK, 0, 40, -15, {"03   0.60", "37  τ$Sa$Z"}, {"36"}},
      // An inclined base takes B' (here dh1 -15, dh2 -16).
      {"inclined block", PATTERN_BLOCK, 1, 40, -16, {"38  τ$Sa$Z・B'"}, {}},
  };
  for (const Case& c : cases) {
    Stability s;
    set_block_forces(s);
    s.cd.improvement_pattern = c.pattern;
    s.cd.bearing_layer.friction_rule = c.friction_rule;
    s.cd.bearing_layer.phi = c.phi;
    s.cd.body_dims.dh2 = c.dh2;
    const SlidingResult r = compute_sliding(s.cd, s.chain, SlidingProcedure::block, 0);
    const auto lines = utf8_lines(report_lines(
        [&](engine::PrintFile& file) { write_sliding_report(file, s.cd, s.chain, r, 0); }));
    for (const std::string& line : c.present)
      EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << c.name << ": " << line;
    for (const std::string& field : c.absent)
      for (const std::string& line : lines)
        EXPECT_NE(line.rfind(field + "  ", 0), 0u) << c.name << ": " << line;
  }
}

// Wall, seismic case: the safety factor part numbers from 20, with the inertia force at 25 and
// the dynamic water force at 34; the slope-length record belongs to inclined blocks only.
TEST(SlidingReport, WallSeismicSafetyFactorPart) {
  Stability s;
  s.cd.improvement_pattern = PATTERN_WALL;
  s.cd.seismic_check = 2;
  s.cd.body_dims.ll = 3, s.cd.body_dims.ls = 1;
  auto& f = s.f(1);
  set_forces(f, {{FS_EFFECTIVE_WEIGHT_WITHOUT_UNIMPROVED, 800},
                 {FS_EFFECTIVE_WEIGHT_UNIMPROVED, 200}, {FS_SEISMIC_INERTIA, 100},
                 {FS_ACTIVE_HORIZONTAL_FORCE, 200}, {FS_DYNAMIC_WATER_RESULTANT, 50},
                 {FS_PASSIVE_HORIZONTAL_FORCE, 100}});
  const SlidingResult r = compute_sliding(s.cd, s.chain, SlidingProcedure::wall, 1);
  ASSERT_TRUE(r.computed);
  const auto lines = utf8_lines(
      report_lines([&](engine::PrintFile& file) { write_sliding_report(file, s.cd, s.chain, r, 1); }));
  ASSERT_GE(lines.size(), 13u);
  EXPECT_EQ(lines[0], "改良地盤系の滑動      〈地震時〉");
  EXPECT_EQ(lines[2], "$1  JS_KA11M.PFM");
  // R1 = 800 x 0.6 = 480 < R2 900; R1s 120 > R2s 90. H = 100 + 200 + 0 + 50 + 0 = 350,
  // Fs = (100 + 480 + 90) / 350 = 1.914.
  const std::vector<std::string> tail(lines.end() - 14, lines.end());
  const std::vector<std::string> expected = {
      "20   100.000", "21    480.000", "22    90.000", "23   200.000",
      "33     0.000", "24     0.000",  "25   100.000", "34    50.000",
      "42  100.000 ＋ 200.000 ＋ 0.000 ＋ 50.000 ＋ 0.000 ＝ 350.000",
      "26   1.914",   "27  ≧ ",       "28   1.200",   "29  ＯＫ",
      "43  (100.000 ＋ 480.000 ＋ 90.000) / 350.000 ＝ 1.914"};
  EXPECT_EQ(tail, expected);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "18  ＞ "), lines.end());
  // The subscript whole, so the template's "R$Ss$Z ＝ R$S{19}" reads "Rs ＝ R2s".
  EXPECT_NE(std::find(lines.begin(), lines.end(), "19  2s$Z"), lines.end());
}

// Overturning, both cases: Mr = 5650, Mo = 2400 (normal), Fs = 2.354; the seismic case adds
// the inertia moment 600 and dynamic water moment 100: Mo = 3100, Fs = 1.822.
// (With the backfill's vertical forces taken, as every moment here is part of Mr; without them
// their moments print as not considered: Reports.TermsTheOptionsLeaveOutPrintAsNotConsidered.)
TEST(OverturningReport, BothCases) {
  Stability s;
  for (int c = 0; c < 2; ++c) {
    auto& f = s.f(c);
    set_forces(f, {{FS_EFFECTIVE_WEIGHT_MOMENT, 5000}, {FS_PASSIVE_HORIZONTAL_MOMENT, 300},
                   {FS_ACTIVE_VERTICAL_MOMENT, 200}, {FS_OTHER_VERTICAL_MOMENT, 100},
                   {FS_SIDE_ADHESION_MOMENT, 50}, {FS_ACTIVE_HORIZONTAL_MOMENT, 2000},
                   {FS_RESIDUAL_WATER_MOMENT, 300}, {FS_OTHER_HORIZONTAL_MOMENT, 100}});
  }
  s.f(1)[FS_SEISMIC_INERTIA_MOMENT] = 600, s.f(1)[FS_DYNAMIC_WATER_MOMENT] = 100;
  const std::vector<std::string> expected[2] = {
      {"改良地盤系の転倒      〈常  時〉", "$1  JY_TEN01.PFM", "00  1.200", "01    5000.000",
       "02     200.000", "20      50.000", "21     100.000", "03     300.000", "04    5650.000",
       "05     300.000", "06    2000.000", "22     100.000", "07    2400.000", "08    5650.000",
       "09    2400.000", "10   2.354", "11  ≧ ", "12   1.200", "13  ＯＫ"},
      {"改良地盤系の転倒      〈地震時〉", "$1  JS_TEN01.PFM", "00  1.200", "01    5000.000",
       "02     200.000", "20      50.000", "21     100.000", "03     300.000", "04    5650.000",
       "05     600.000", "06     300.000", "07    2000.000", "22     100.000", "23     100.000",
       "08    3100.000", "09    5650.000", "10    3100.000", "11   1.822", "12  ≧ ",
       "13   1.200", "14  ＯＫ"}};
  for (int c = 0; c < 2; ++c) {
    const OverturningResult r = compute_overturning(s.cd, s.chain, c);
    ASSERT_TRUE(r.computed);
    auto lines = utf8_lines(report_lines(
        [&](engine::PrintFile& file) { write_overturning_report(file, s.cd, s.chain, r, c); }));
    lines.erase(lines.begin() + 1);  // the stamp line
    EXPECT_EQ(lines, expected[c]) << c;
  }
}

TEST(GroundReactionReport, HeaderTemplatesByPatternOptionAndCase) {
  struct Row {
    ReactionPattern p;
    const char* first[3];  // e, B, N
    const char* second[3];
  } rows[] = {
      {ReactionPattern::block, {"HA01e", "HA01B", "HAN01"}, {"HA02e", "HA02B", "HAN02"}},
      {ReactionPattern::wall, {"HA11e", "HA11B", "HAN11"}, {"HA12e", "HA12B", "HAN12"}},
      {ReactionPattern::lattice, {"HA21e", "HA21B", "HAN21"}, {"HA22e", "HA22B", "HAN22"}}};
  const char variants[] = {'e', 'B', 'N'};
  for (const Row& row : rows)
    for (int v = 0; v < 3; ++v)
      for (int c = 0; c < 2; ++c) {
        Stability s;
        options(s, variants[v]);
        ReactionResult r;
        r.pattern = row.p;
        r.distribution =
            row.p == ReactionPattern::lattice ? Distribution::kern : Distribution::uniform;
        const auto lines = report_lines([&](engine::PrintFile& file) {
          write_ground_reaction_report(file, s.cd, s.chain, r, c);
        });
        // The lattice keeps its "JY_" names in the seismic case.
        const std::string prefix = (c == 0 || row.p == ReactionPattern::lattice) ? "JY_" : "JS_";
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ(lines[2], "$1  " + prefix + row.first[v] + ".PFM");
        EXPECT_EQ(lines[3], "$0  " + prefix + row.second[v] + ".PFM");
      }
}

// Block, seismic case, triangle (V 1000, x 2): the header's moment fields one higher, then the
// triangle with B' = 6. Negative passive forces are shown as their size.
TEST(GroundReactionReport, BlockSeismicTriangle) {
  Stability s;
  s.cd.seismic_check = 2;
  auto& f = s.f(1);
  set_forces(f, {{FS_EFFECTIVE_WEIGHT, 1010}, {FS_PASSIVE_SIDE_ADHESION, -4},
                 {FS_PASSIVE_VERTICAL_FORCE, -6}, {FS_EFFECTIVE_WEIGHT_MOMENT, 2000}});
  const ReactionResult r = compute_ground_reaction(s.cd, s.chain, ReactionPattern::block, 1);
  ASSERT_TRUE(r.computed);
  auto lines = utf8_lines(report_lines(
      [&](engine::PrintFile& file) { write_ground_reaction_report(file, s.cd, s.chain, r, 1); }));
  lines.erase(lines.begin() + 1);
  const std::vector<std::string> expected = {
      "改良地盤系の地盤反力  〈地震時〉", "$1  JS_HAN01.PFM", "$0  JS_HAN02.PFM",
      "00   1010.000", "01     0.000", "02     0.000", "03     0.000", "04    -4.000",
      "17    -6.000", "05   1000.000", "08    2000.000", "09       0.000",
      "30  (2000.000 － 0.000) / 1000.000 ＝ 2.000 m", "13  12.000", "14     2.000",
      "15     4.000", "$0  JS_HAN04.PFM",
      "16  12.000", "17     2.000", "30  2×1000.000/(3×2.000) ＝ 333.333 kN/m$U2$Z",
      "04     6.000", "$0  M_HAN15Q.PFM"};
  EXPECT_EQ(lines, expected);
}

// x's working is written whole, from its first bracket to its value, on every pattern's page
// and in both cases (the seismic block and wall headers number their other fields one higher),
// so no blank stands inside a bracket however wide its operands; a negative Mo is added by its
// size. Worked by hand:
//   block:   (28948.028 - 3695.457) / 2903.704 = 25252.571 / 2903.704 = 8.69668 -> 8.697;
//   wall:    (38151.576 - 4733.689) / (3164.904 + 53.100) = 33417.887 / 3218.004 = 10.3847;
//   lattice: (20 - 5) / (10 + 2.5) = 1.2;
//   block, Mo -500 (turning the body landward): (5000 + 500) / 1000 = 5.5.
TEST(GroundReactionReport, ThePositionsWorkingClosesItsBracketsOnItsLastTerm) {
  const struct {
    ReactionPattern pattern;
    int c;
    double mr, mo, v, ws, x;
    const char* working;
  } cases[] = {
      {ReactionPattern::block, 0, 28948.028, 3695.457, 2903.704, 0, 8.697,
       "(28948.028 － 3695.457) / 2903.704 ＝ 8.697 m"},
      {ReactionPattern::wall, 1, 38151.576, 4733.689, 3164.904, 53.1, 10.385,
       "(38151.576 － 4733.689) / (3164.904 ＋ 53.100) ＝ 10.385 m"},
      {ReactionPattern::lattice, 1, 20, 5, 10, 2.5, 1.2,
       "(20.000 － 5.000) / (10.000 ＋ 2.500) ＝ 1.200 m"},
      {ReactionPattern::block, 1, 5000, -500, 1000, 0, 5.5,
       "(5000.000 ＋ 500.000) / 1000.000 ＝ 5.500 m"},
  };
  for (const auto& c : cases) {
    Stability s;
    s.cd.seismic_check = 2;
    if (c.pattern == ReactionPattern::lattice) s.cd.improvement_pattern = PATTERN_LATTICE;
    ReactionResult r;
    r.pattern = c.pattern;
    r.distribution =
        c.pattern == ReactionPattern::lattice ? Distribution::kern : Distribution::trapezoid;
    r.mr = c.mr, r.mo = c.mo, r.v = c.v, r.ws = c.ws, r.x = c.x;
    const auto lines = utf8_lines(report_lines(
        [&](engine::PrintFile& file) { write_ground_reaction_report(file, s.cd, s.chain, r, c.c); }));
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::string("30  ") + c.working), lines.end())
        << c.working;
  }
}

// The page lists the passive terms as V takes them (V = W + PAV + POV + FA + FP + PPV, FP and
// PPV downward positive): each prints as its signed slot, so the page's own sum is V whatever
// the sign. With a passive vertical force of +6 (downward): V = 1010 + 6 = 1016, printed
// 1010 + 0 + 6 = 1016; its size taken upward would make the page's sum 1004.
TEST(GroundReactionReport, PassiveTermsPrintSoThePageSumIsV) {
  Stability s;
  auto& f = s.f(0);
  set_forces(f, {{FS_EFFECTIVE_WEIGHT, 1010}, {FS_PASSIVE_VERTICAL_FORCE, 6},
                 {FS_EFFECTIVE_WEIGHT_MOMENT, 8000}});
  const ReactionResult r = compute_ground_reaction(s.cd, s.chain, ReactionPattern::block, 0);
  ASSERT_TRUE(r.computed);
  EXPECT_DOUBLE_EQ(r.v, 1016.0);
  const auto lines = utf8_lines(report_lines(
      [&](engine::PrintFile& file) { write_ground_reaction_report(file, s.cd, s.chain, r, 0); }));
  EXPECT_NE(std::find(lines.begin(), lines.end(), "17     6.000"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "04     0.000"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "05   1016.000"), lines.end());
}

// Inside the kern the lattice's reaction is V/A ± V・e_L/I・(B − D) and V/A ∓ V・e_L/I・D, each
// working written whole so that no blank stands inside a bracket. e_L is negative where the
// resultant lies landward of the centroid; its term is then subtracted (toe) or added (heel) by
// its size, as a hand calculation writes it, never "＋ 3140.956×(-1.419)" nor "－ -1.419". A, I
// and eL with the decimals that show them, in the list (field 19) as in the workings: eL =
// B/2 + e - D is taken unrounded and has four decimals where B's last is odd (B 17.999: 8.9995
// - 1.419 - 8.999 = -1.4185), which three would print as 1.419 and move q1 by V×0.0005/I×(B -
// D) = 3140.956 × 0.0005 / 428.4 × 9 = 0.033. The refused page (a pull at an edge) writes the
// same.
TEST(GroundReactionReport, TheLatticeEccentricitysTermIsAddedOrSubtractedByItsSize) {
  const struct {
    double el, a;
    const char* listed;
    const char* toe;
    const char* heel;
  } cases[] = {
      {-1.419, 13.2, "19    -1.419",
       "30  3140.956/13.200 － 3140.956×1.419/428.400×(18.000 － 9.000)",
       "31  3140.956/13.200 ＋ 3140.956×1.419/428.400×9.000"},
      {1.419, 13.2, "19     1.419",
       "30  3140.956/13.200 ＋ 3140.956×1.419/428.400×(18.000 － 9.000)",
       "31  3140.956/13.200 － 3140.956×1.419/428.400×9.000"},
      {-0.0004, 13.2125, "19   -0.0004",
       "30  3140.956/13.2125 － 3140.956×0.0004/428.400×(18.000 － 9.000)",
       "31  3140.956/13.2125 ＋ 3140.956×0.0004/428.400×9.000"},
      {8.9995 - 1.419 - 8.999, 13.2, "19   -1.4185",
       "30  3140.956/13.200 － 3140.956×1.4185/428.400×(18.000 － 9.000)",
       "31  3140.956/13.200 ＋ 3140.956×1.4185/428.400×9.000"},
  };
  for (const auto& c : cases) {
    Stability s;
    s.cd.improvement_pattern = PATTERN_LATTICE;
    ReactionResult r;
    r.pattern = ReactionPattern::lattice;
    r.distribution = Distribution::kern;
    r.v = 3140.956, r.a = c.a, r.i = 428.4, r.b = 18, r.d = 9, r.el = c.el;
    const auto lines = utf8_lines(report_lines(
        [&](engine::PrintFile& file) { write_ground_reaction_report(file, s.cd, s.chain, r, 0); }));
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.listed), lines.end()) << c.el;
    const auto kern = std::find(lines.begin(), lines.end(), "$0  JY_HAN23.PFM");
    ASSERT_NE(kern, lines.end());
    EXPECT_NE(std::find(kern, lines.end(), c.toe), lines.end()) << c.el;
    EXPECT_NE(std::find(kern, lines.end(), c.heel), lines.end()) << c.el;
  }
}

// The edge reactions' workings are written whole, from the first operand to the value, on the
// uniform, trapezoid and triangle pages of both patterns, so no blank stands inside a bracket
// however wide the operands. Worked by hand:
//   block trapezoid V 3164.904, B 16, e 1.51: 3164.904/16 = 197.8065; 6 x 1.51/16 = 0.56625;
//     q1 = 197.8065 x 1.56625 = 309.814, q2 = 197.8065 x 0.43375 = 85.799;
//   wall trapezoid V 123456.789, B 18, r 0.75, e 2.5: 123456.789/13.5 = 9144.9473;
//     6 x 2.5/18 = 0.83333; q1 = 9144.9473 x 1.83333 = 16765.737, q2 x 0.16667 = 1524.158;
//   wall uniform V 3164.904, B 18, r 0.75: 3164.904/13.5 = 234.437;
//   wall triangle V 3164.904, x 5, r 0.75: 6329.808/11.25 = 562.650;
//   block triangle V 3164.904, x 5: 6329.808/15 = 421.987.
TEST(GroundReactionReport, TheEdgeReactionsWorkingsCloseTheirBracketsOnTheirLastTerm) {
  const struct {
    ReactionPattern pattern;
    Distribution distribution;
    double v, b, r, e, x, q1, q2;
    const char* toe;
    const char* heel;
  } cases[] = {
      {ReactionPattern::block, Distribution::trapezoid, 3164.904, 16, 1, 1.51, 6.49, 309.814,
       85.799, "30  3164.904/16.000×(1 ＋ 6×1.510/16.000) ＝ 309.814 kN/m$U2$Z",
       "31  3164.904/16.000×(1 － 6×1.510/16.000) ＝ 85.799 kN/m$U2$Z"},
      {ReactionPattern::wall, Distribution::trapezoid, 123456.789, 18, 0.75, 2.5, 6.5, 16765.737,
       1524.158, "30  123456.789/(18.000×0.750)×(1 ＋ 6×2.500/18.000) ＝ 16765.737 kN/m$U2$Z",
       "31  123456.789/(18.000×0.750)×(1 － 6×2.500/18.000) ＝ 1524.158 kN/m$U2$Z"},
      {ReactionPattern::wall, Distribution::uniform, 3164.904, 18, 0.75, -1, 10, 234.437, 0,
       "30  3164.904/(18.000×0.750) ＝ 234.437 kN/m$U2$Z（等分布として求める）", nullptr},
      {ReactionPattern::wall, Distribution::triangle, 3164.904, 18, 0.75, 4, 5, 562.650, 0,
       "30  2×3164.904/(3×5.000×0.750) ＝ 562.650 kN/m$U2$Z", nullptr},
      {ReactionPattern::block, Distribution::triangle, 3164.904, 18, 1, 4, 5, 421.987, 0,
       "30  2×3164.904/(3×5.000) ＝ 421.987 kN/m$U2$Z", nullptr},
  };
  for (const auto& c : cases) {
    Stability s;
    if (c.pattern == ReactionPattern::wall) s.cd.improvement_pattern = PATTERN_WALL;
    ReactionResult r;
    r.pattern = c.pattern;
    r.distribution = c.distribution;
    r.v = c.v, r.b = c.b, r.r = c.r, r.e = c.e, r.x = c.x, r.q1 = c.q1, r.q2 = c.q2;
    const auto lines = utf8_lines(report_lines(
        [&](engine::PrintFile& file) { write_ground_reaction_report(file, s.cd, s.chain, r, 0); }));
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.toe), lines.end()) << c.toe;
    if (c.heel) {
      EXPECT_NE(std::find(lines.begin(), lines.end(), c.heel), lines.end()) << c.heel;
    }
  }
}

// Lattice partial contact: the kern comparison and the contact width fields. A cell without
// short walls is the block B 12: A 12, D 6, I 144, both kerns 144/(12×6) = 2; eL = 4.
TEST(GroundReactionReport, LatticePartialContact) {
  Stability s;
  s.cd.improvement_pattern = PATTERN_LATTICE;
  s.cd.body_dims.ll = 3, s.cd.body_dims.ls = 0;
  s.f()[FS_EFFECTIVE_WEIGHT_WITHOUT_UNIMPROVED] = 1000, s.f()[FS_EFFECTIVE_WEIGHT_MOMENT] = 2000;
  const ReactionResult r = compute_ground_reaction(s.cd, s.chain, ReactionPattern::lattice, 0);
  ASSERT_TRUE(r.computed);
  const auto lines = utf8_lines(report_lines(
      [&](engine::PrintFile& file) { write_ground_reaction_report(file, s.cd, s.chain, r, 0); }));
  const std::vector<std::string> tail(lines.end() - 14, lines.end());
  const std::vector<std::string> expected = {
      "15  e$SL$Z ≧ e$Sk1$Z：合力は図心より前端側にあり、前端側の核の外側",
      "16     2.000",    "22     2.000",    "18         6.000", "19     4.000",
      "20        12.000", "21       144.000",  "$0  JY_HAN24.PFM", "00     6.000",
      "03    6.000",    "01    18.000",    "02   1000.000", "04   333.333",
      "$0  M_HAN05Q.PFM"};
  EXPECT_EQ(tail, expected);
}

// The page's last part, below the distribution: the heel's value with its working where the
// page above gives only the toe's uniform value, and which value each check of the pattern takes.
// Each edge value stands once on the page.
//   Wall, V 900, B 12, r 0.75, x 7 (e -1): the toe 900 / 9 = 100.000 (above); the heel
//     100 x (1 + 6 x 1 / 12) = 150.000; the trapezoid's toe 100 x (1 - 0.5) = 50.000.
//   Block, V 1000, B 12, x 7 (e -1): the toe 1000 / 12 = 83.333 (above); the heel
//     83.333 x (1 + 6 x 1 / 12) = 125.000; the trapezoid's toe 83.333 x 0.5 = 41.667.
//   Block, V 1000, B 12, x 9 (e -3 beyond B/6 = 2): heel 2 x 1000 / (3 x (12 - 9)) = 222.222 over
//     3 x 3 = 9.000 m; the triangle leaves the toe without contact.
//   Block, x 6 (e 0): the heel 1000 / 12 = 83.333 as the toe; both edges equal.
//   Tangent circles, x 5 (e 1): the trapezoid's 125.000 and 41.667 above, the toe governs;
//     no toe pressure or shear check for this pattern.
//   Block, x 2 (e 4): the triangle over B' = 6, shear to the end of contact.
TEST(GroundReactionReport, HeelValueAndWhatEachCheckTakes) {
  const std::vector<std::string> toe_pressure = {"    端趾圧の照査            ：前端の q$S1$Z"};
  const std::string uniform_shear = "前端の q$S1$Z を全幅に一様に（等分布）";
  const std::string taken = "  各照査に用いる地盤反力";
  const std::string whole = "                              有効載荷幅 ＝ 底面の幅 B";
  const std::string bearing = "    支持力の照査            ：最大地盤反力 q$Smax$Z ＝ ";
  const std::string safe = "    前端には等分布の q$S1$Z を用いる（大きいほうをとり安全側）。";
  struct Case {
    ReactionPattern p;
    int improvement_pattern;
    double v, ws, x;
    std::vector<std::string> lines;
  } cases[] = {
      {ReactionPattern::wall, PATTERN_WALL, 900, 300, 7,
       {"    合力が底面中央より陸側（e ＜ 0）で |e| ≦ B/6 のため、後端は台形分布で求める。",
        "    後端  q$S2$Z ＝ V/(B・r)・(1＋6・|e|/B)",
        "             ＝ 900.000/(12.000×0.750)×(1＋6×1.000/12.000) ＝ 150.000 kN/m$U2$Z",
        "    台形分布の前端の値 V/(B・r)・(1－6・|e|/B) は 50.000 kN/m$U2$Z で q$S1$Z より小さい。",
        safe, "", taken, toe_pressure[0],
        "    長壁のせん断の照査      ：" + uniform_shear,
        bearing + "後端の q$S2$Z（前端と後端の大きいほう）",
        // On sand the wall-type body's bearing formula takes a width between Ll and B
        // (r = 3 / 4, n = 1 / 0.75 = 1.333).
        "                              有効載荷幅 ＝ Ll と B の間の補間（1 ≦ n ＜ 3：接地幅によらない）"}},
      {ReactionPattern::block, PATTERN_BLOCK, 1000, 0, 7,
       {"    合力が底面中央より陸側（e ＜ 0）で |e| ≦ B/6 のため、後端は台形分布で求める。",
        "    後端  q$S2$Z ＝ V/B・(1＋6・|e|/B) ＝ 1000.000/12.000×(1＋6×1.000/12.000) ＝ 125.000 kN/m$U2$Z",
        "    台形分布の前端の値 V/B・(1－6・|e|/B) は 41.667 kN/m$U2$Z で q$S1$Z より小さい。",
        safe, "", taken, toe_pressure[0], "    せん断の照査            ：" + uniform_shear,
        bearing + "後端の q$S2$Z（前端と後端の大きいほう）", whole}},
      {ReactionPattern::block, PATTERN_BLOCK, 1000, 0, 9,
       {"    合力が底面中央より陸側（e ＜ 0）で |e| ＞ B/6 のため、後端は三角形分布で求める。",
        "    後端  q$S2$Z ＝ 2・V/(3・(B－x)) ＝ 2×1000.000/(3×(12.000－9.000)) ＝ 222.222 kN/m$U2$Z",
        "    接地幅（後端から）  B' ＝ 3・(B－x) ＝ 9.000 m",
        "    三角形分布では前端の値は 0 kN/m$U2$Z で q$S1$Z より小さい。", safe, "", taken,
        toe_pressure[0], "    せん断の照査            ：" + uniform_shear,
        bearing + "後端の q$S2$Z（前端と後端の大きいほう）",
        "                              有効載荷幅 ＝ 接地幅 B'"}},
      {ReactionPattern::block, PATTERN_BLOCK, 1000, 0, 6,
       {"    後端  q$S2$Z ＝ V/B ＝ 1000.000 / 12.000 ＝ 83.333 kN/m$U2$Z（e ＝ 0：等分布）", "",
        taken, toe_pressure[0], "    せん断の照査            ：" + uniform_shear,
        bearing + "q$S1$Z ＝ q$S2$Z（前端と後端の大きいほう）", whole}},
      {ReactionPattern::block, PATTERN_TANGENT_CIRCLES, 1000, 0, 5,
       {taken,
        "    内部応力度と支持力の照査：最大地盤反力 q$Smax$Z ＝ 前端の q$S1$Z（前端と後端の大きいほう）",
        whole}},
      {ReactionPattern::block, PATTERN_BLOCK, 1000, 0, 2,
       {taken, toe_pressure[0],
        "    せん断の照査            ：前端の q$S1$Z から接地幅 B' の端の 0 まで直線的に変わる分布",
        bearing + "前端の q$S1$Z（前端と後端の大きいほう）",
        "                              有効載荷幅 ＝ 接地幅 B'"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    Stability s;
    s.cd.improvement_pattern = static_cast<engine::i16>(c.improvement_pattern);
    s.cd.body_dims.ll = 3, s.cd.body_dims.ls = 1;
    auto& f = s.f();
    f[FS_EFFECTIVE_WEIGHT] = f[FS_EFFECTIVE_WEIGHT_WITHOUT_UNIMPROVED] = c.v;
    f[FS_EFFECTIVE_WEIGHT_UNIMPROVED] = c.ws;
    f[FS_EFFECTIVE_WEIGHT_MOMENT] = (c.v + c.ws) * c.x;
    const ReactionResult r = compute_ground_reaction(s.cd, s.chain, c.p, 0);
    ASSERT_TRUE(r.computed);
    EXPECT_EQ(utf8_lines(reaction_edges_lines(r, s.cd)), c.lines);
  }
  EXPECT_EQ(reaction_edges_template_name(0), "M_HAN05Q.PFM");
  EXPECT_EQ(reaction_edges_template_name(1), "M_HAN15Q.PFM");
}

// The last line names the width the bearing page's formula takes, for each kind of section:
// the contact width B' (or X) or the whole base B where the formula takes the contact, and
// for a wall-type or lattice body on sand the long walls' length Ll (n = 1/r >= 3) or a value
// between Ll and B (1 <= n < 3), whatever the contact. Contact 6 m of a 12 m base.
//   Ll 3, Ls 1: r = 0.75, n = 1.333;  Ll 1, Ls 2: r = 0.333, n = 1 / 0.333 = 3.003.
TEST(GroundReactionReport, NamesTheWidthItsBearingFormulaTakes) {
  const std::string in = "                              有効載荷幅 ＝ ";
  const std::string contact = in + "接地幅 B'", partial = in + "接地幅 X", whole = in + "底面の幅 B";
  const std::string between = in + "Ll と B の間の補間（1 ≦ n ＜ 3：接地幅によらない）";
  const std::string walls = in + "長壁の長さ Ll（n ≧ 3：接地幅によらない）";
  struct Case {
    int pattern, soil_type;
    double ll, ls, bearing_width;
    Distribution distribution;
    std::string line;
  } cases[] = {
      {PATTERN_BLOCK, 0, 3, 1, 12, Distribution::uniform, whole},
      {PATTERN_BLOCK, 0, 3, 1, 6, Distribution::triangle, contact},
      {PATTERN_TANGENT_CIRCLES, 1, 3, 1, 6, Distribution::triangle, contact},
      {PATTERN_BLOCK, 1, 3, 1, 6, Distribution::partial_contact, partial},
      {PATTERN_WALL, 0, 3, 1, 6, Distribution::triangle, between},
      {PATTERN_WALL, 0, 3, 1, 12, Distribution::uniform, between},
      {PATTERN_WALL, 0, 1, 2, 6, Distribution::triangle, walls},
      {PATTERN_LATTICE, 0, 3, 1, 6, Distribution::triangle, between},
      {PATTERN_WALL, 1, 3, 1, 6, Distribution::triangle, contact},
      {PATTERN_LATTICE, 1, 1, 2, 12, Distribution::uniform, whole},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pattern << " soil " << c.soil_type << " Ls " << c.ls
                                    << " width " << c.bearing_width);
    Stability s;
    s.cd.improvement_pattern = static_cast<engine::i16>(c.pattern);
    s.cd.bearing_layer.soil_type = c.soil_type;
    s.cd.body_dims.ll = c.ll, s.cd.body_dims.ls = c.ls;
    ReactionResult r;
    r.computed = true;
    r.b = 12, r.bearing_width = c.bearing_width;
    r.distribution = c.distribution;
    EXPECT_EQ(utf8_lines(reaction_edges_lines(r, s.cd)).back(), c.line);
  }
}

// Behind the middle of the base the uniform page holds the toe alone (V 1000, B 12, x 7:
// q1 = 1000 / 12 = 83.333): the heel's value stands below it, from its own distribution.
TEST(GroundReactionReport, UniformPageHoldsTheToeOnly) {
  for (ReactionPattern p : {ReactionPattern::block, ReactionPattern::wall}) {
    Stability s;
    const bool wall = p == ReactionPattern::wall;
    s.cd.improvement_pattern = wall ? PATTERN_WALL : PATTERN_BLOCK;
    s.cd.body_dims.ll = 1, s.cd.body_dims.ls = 0;  // r = 1
    auto& f = s.f();
    f[FS_EFFECTIVE_WEIGHT] = f[FS_EFFECTIVE_WEIGHT_WITHOUT_UNIMPROVED] = 1000;
    f[FS_EFFECTIVE_WEIGHT_MOMENT] = 7000;
    const ReactionResult r = compute_ground_reaction(s.cd, s.chain, p, 0);
    ASSERT_TRUE(r.computed);
    const auto lines = utf8_lines(report_lines(
        [&](engine::PrintFile& file) { write_ground_reaction_report(file, s.cd, s.chain, r, 0); }));
    const auto at = std::find(lines.begin(), lines.end(),
                              wall ? "$0  JY_HAN15.PFM" : "$0  JY_HAN05.PFM");
    ASSERT_NE(at, lines.end());
    const std::vector<std::string> tail(at + 1, lines.end());
    const std::vector<std::string> expected =
        wall ? std::vector<std::string>{"30  1000.000/(12.000×1.000) ＝ 83.333 kN/m$U2$Z（等分布として求める）",
                                        "$0  M_HAN05Q.PFM"}
             : std::vector<std::string>{"00   1000.000", "02   12.000", "05    83.333",
                                        "$0  M_HAN05Q.PFM"};
    EXPECT_EQ(tail, expected) << wall;
  }
}

// Bearing, clay beyond the practical formula (q1 300): qa 0 with "＜ " and "ＯＵＴ". The
// cohesion 20 is given at the reference level -10 and worked down to the base at -15:
// cb = 20 + 2 x (-10 - (-15)) = 30; k·B'/cb = 2 x 60.015 / 30 = 4.001 > 4, which the page
// works and says.
TEST(BearingReport, ClayAndWallTemplates) {
  Stability s;
  s.cd.bearing_layer.soil_type = 1;
  s.cd.bearing_layer.cohesion = 20;
  s.cd.bearing_layer.cohesion_gradient = 2;
  const BearingResult clay = compute_bearing(s.cd, s.chain, false, 300, 60.015, 0);
  auto lines = utf8_lines(
      report_lines([&](engine::PrintFile& file) { write_bearing_report(file, s.cd, clay, 0); }));
  lines.erase(lines.begin() + 1);
  const std::vector<std::string> expected = {
      "原地盤の許容支持力　  〈常  時〉", "$1  JJ_SIJ02.PFM", "$0  JJ_SIJ0S.PFM",
      "$0  JJ_SIJ04.PFM", "08   2.000",
      "09  60.015", "21    20.000", "22   -10.000", "23   -15.000",
      "30  20.000 ＋ 2.000×(-10.000 － (-15.000)) ＝ 30.000 kN/m$U2$Z",
      // qa is 0 whatever the required factor, so the factor is marked, not compared.
      "24  2.000×60.015/30.000 ＝ 4.001 ＞ 4：q$Sa$Z ＝ 0 とする", "14     －", "15    95.000", "16     0.000",
      // Beyond the range no working stands under qa: the formula does not hold there.
      "25  q$Sa$Z ＝ 0.000 kN/m$U2$Z（k・B'/c$Sb$Z ＞ 4：実用式の適用範囲外のため 0 とする。F$Sreq$Z は用いない）",
      "26  ", "27  ",
      "17  ＜ ", "18  $Smax$Z", "19   300.000", "20  ＯＵＴ"};
  EXPECT_EQ(lines, expected);

  // Within the range (B' 59.985: 2 x 59.985 / 30 = 3.999) the formula is worked:
  // qa = 1/2.5 x (1.018 x 2 x 59.985 + 5.14 x 30) + 95 = (122.12946 + 154.2) / 2.5 + 95
  //    = 205.531784 -> 205.532.
  const BearingResult within = compute_bearing(s.cd, s.chain, false, 300, 59.985, 0);
  const auto worked = utf8_lines(
      report_lines([&](engine::PrintFile& file) { write_bearing_report(file, s.cd, within, 0); }));
  for (const char* line : {"25  q$Sa$Z ＝ 1/F$Sreq$Z・(1.018・k・B' ＋ 5.14・c$Sb$Z) ＋ q$S0$Z",
                           "26     ＝ 1/2.500×(1.018×2.000×59.985 ＋ 5.14×30.000) ＋ 95.000",
                           "27     ＝ 205.532 kN/m$U2$Z"})
    EXPECT_NE(std::find(worked.begin(), worked.end(), line), worked.end()) << line;

  s.cd.bearing_layer.soil_type = 0;
  s.cd.body_dims.ll = 1, s.cd.body_dims.ls = 1;
  // Without bearing coefficients qa = q' = 95, which holds 50.
  const BearingResult wall = compute_bearing(s.cd, s.chain, true, 50, 12, 1);
  lines = utf8_lines(
      report_lines([&](engine::PrintFile& file) { write_bearing_report(file, s.cd, wall, 1); }));
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "原地盤の許容支持力　  〈地震時〉");
  EXPECT_EQ(lines[2], "$1  JJ_SIJ12.PFM");
  EXPECT_EQ(lines[3], "$0  JJ_SIJ15.PFM");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "$0  JJ_SIJ1S.PFM"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "$0  JJ_SIJ14.PFM"), lines.end());
  EXPECT_EQ(lines.back(), "28  ＯＫ");
}

// Records that only some variants write: the slope length and the governing-resistance marks
// of an inclined base, the four fields of a flat floating base, the quck text of tangent
// circles, the soil-between-walls weight of the wall reaction.
TEST(Reports, VariantRecords) {
  const auto has = [](const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  const auto forces = [](Stability& s) {
    auto& f = s.f();
    set_forces(f, {{FS_EFFECTIVE_WEIGHT, 1000}, {FS_EFFECTIVE_WEIGHT_WITHOUT_UNIMPROVED, 1000},
                   {FS_ACTIVE_HORIZONTAL_FORCE, 300}, {FS_PASSIVE_HORIZONTAL_FORCE, 100}});
  };
  {  // Inclined block base with its slope length: B' 12.165 at field 06 and in field 80.
    Stability s;
    forces(s);
    s.cd.body_dims.dh1 = -13;
    s.cd.bearing_layer.slope_length_width = 1;
    const SlidingResult r = compute_sliding(s.cd, s.chain, SlidingProcedure::block, 0);
    const auto lines = utf8_lines(report_lines(
        [&](engine::PrintFile& f) { write_sliding_report(f, s.cd, s.chain, r, 0); }));
    EXPECT_TRUE(has(lines, "41   9.46"));
    EXPECT_TRUE(has(lines, "06   12.165"));
    EXPECT_TRUE(has(lines, "80  （傾斜長12.165mを用いる）"));
    EXPECT_TRUE(has(lines, "09  1$Z"));  // the subscript of R whole, as on a flat base
    // Without the slope length: no field 80, B at field 06.
    s.cd.bearing_layer.slope_length_width = 0;
    const SlidingResult r0 = compute_sliding(s.cd, s.chain, SlidingProcedure::block, 0);
    const auto lines0 = utf8_lines(report_lines(
        [&](engine::PrintFile& f) { write_sliding_report(f, s.cd, s.chain, r0, 0); }));
    EXPECT_TRUE(has(lines0, "06   12.000"));
    for (const std::string& l : lines0) EXPECT_NE(l.substr(0, 2), "80");
  }
  {  // Flat floating base: fields 00 to 03, the safety factor part from 04.
    Stability s;
    forces(s);
    s.cd.bearing_layer.soil_type = 1;
    s.cd.bearing_layer.founding_type = 1;
    s.cd.bearing_layer.cohesion = 30;
    const SlidingResult r = compute_sliding(s.cd, s.chain, SlidingProcedure::block, 0);
    auto lines = utf8_lines(report_lines(
        [&](engine::PrintFile& f) { write_sliding_report(f, s.cd, s.chain, r, 0); }));
    lines.erase(lines.begin(), lines.begin() + 2);
    // c 30, R = 360, Fs = 460 / 300 = 1.533.
    const std::vector<std::string> expected = {
        "$1  JY_KAT02.PFM", "00  1.200",     "01   30.000",   "02   12.000", "03    360.000",
        "04   100.000",     "05    360.000", "06   300.000", "33     0.000", "07     0.000",
        "08   1.533",       "09  ≧ ",       "10   1.200",   "11  ＯＫ",
        "43  (100.000 ＋ 360.000) / (300.000 ＋ 0.000 ＋ 0.000) ＝ 1.533"};
    EXPECT_EQ(lines, expected);
  }
  {  // Tangent circles: the quck text, under the strength's own symbol τf.
    Stability s;
    forces(s);
    s.cd.improvement_pattern = PATTERN_TANGENT_CIRCLES;
    const SlidingResult r = compute_sliding(s.cd, s.chain, SlidingProcedure::block, 0);
    const auto lines = utf8_lines(report_lines(
        [&](engine::PrintFile& f) { write_sliding_report(f, s.cd, s.chain, r, 0); }));
    EXPECT_TRUE(has(lines, "99  改良体のせん断強度（τ$Sf$Z ＝ 1/2・q$Suck$Z・a$Sp$Z/100）"));
  }
  {  // Wall reaction, seismic: Ws at field 11, x's working in 30, then B, x, e from 13.
    Stability s;
    s.cd.improvement_pattern = PATTERN_WALL;
    s.cd.body_dims.ll = 3, s.cd.body_dims.ls = 1;
    auto& f = s.f(1);
    // x = 6000 / 1200 = 5: trapezoid.
    set_forces(f, {{FS_EFFECTIVE_WEIGHT_WITHOUT_UNIMPROVED, 900},
                   {FS_EFFECTIVE_WEIGHT_UNIMPROVED, 300}, {FS_EFFECTIVE_WEIGHT_MOMENT, 6000}});
    const ReactionResult r = compute_ground_reaction(s.cd, s.chain, ReactionPattern::wall, 1);
    ASSERT_TRUE(r.computed);
    const auto lines = utf8_lines(report_lines(
        [&](engine::PrintFile& file) { write_ground_reaction_report(file, s.cd, s.chain, r, 1); }));
    EXPECT_TRUE(has(lines, "30  (6000.000 － 0.000) / (900.000 ＋ 300.000) ＝ 5.000 m"));
    EXPECT_TRUE(has(lines, "11     300.000"));
    EXPECT_TRUE(has(lines, "15     1.000"));
    EXPECT_TRUE(has(lines, "$0  JS_HAN13.PFM"));
    EXPECT_TRUE(has(lines, "30  900.000/(12.000×0.750)×(1 ＋ 6×1.000/12.000) ＝ 150.000 kN/m$U2$Z"));
    EXPECT_TRUE(has(lines, "31  900.000/(12.000×0.750)×(1 － 6×1.000/12.000) ＝ 50.000 kN/m$U2$Z"));
  }
}

// Sandy block bearing report (the 905 of the bearing test, q1 333.333).
TEST(BearingReport, SandyBlock) {
  Stability s;
  auto& b = s.cd.bearing_layer;
  b.shape_factor = 0.5, b.unit_weight = 10, b.bearing_nr = 20, b.bearing_nq = 15;
  const BearingResult r = compute_bearing(s.cd, s.chain, false, 333.333, 6, 0);
  auto lines = utf8_lines(
      report_lines([&](engine::PrintFile& file) { write_bearing_report(file, s.cd, r, 0); }));
  lines.erase(lines.begin() + 1);
  const std::vector<std::string> expected = {
      "原地盤の許容支持力　  〈常  時〉", "$1  JJ_SIJ01.PFM", "$0  JJ_SIJ0S.PFM",
      "$0  JJ_SIJ03.PFM", "00   0.50",
      "01  10.000", "02   6.000", "03  20.000", "04    95.000", "05  15.000", "08  2.500",
      "30  1/2.500×(0.50×10.000×6.000×20.000 ＋ 95.000×15.000) ＋ 95.000", "10   905.000",
      "11  ≧ ", "12  $Smax$Z", "13   333.333", "14  ＯＫ"};
  EXPECT_EQ(lines, expected);
}

// cb's working is written whole, from c0 to its value, a negative level in brackets after the
// "－" and none inside a bracket however wide the levels:
//   c0 20, k 4, z0 -10, zb -15: 20 + 4 x 5 = 40;
//   c0 20, k 4, z0 2.5, zb -1: 20 + 4 x 3.5 = 34;
//   c0 120.5, k 1.25, z0 5, zb 1: 120.5 + 1.25 x 4 = 125.5.
TEST(BearingReport, TheBaseCohesionsWorkingBracketsANegativeLevel) {
  const struct {
    double c0, k, z0, zb, cb;
    const char* working;
  } cases[] = {
      {20, 4, -10, -15, 40, "30  20.000 ＋ 4.000×(-10.000 － (-15.000)) ＝ 40.000 kN/m$U2$Z"},
      {20, 4, 2.5, -1, 34, "30  20.000 ＋ 4.000×(2.500 － (-1.000)) ＝ 34.000 kN/m$U2$Z"},
      {120.5, 1.25, 5, 1, 125.5, "30  120.500 ＋ 1.250×(5.000 － 1.000) ＝ 125.500 kN/m$U2$Z"},
  };
  for (const auto& c : cases) {
    Stability s;
    s.cd.bearing_layer.cohesion = c.c0, s.cd.bearing_layer.cohesion_gradient = c.k;
    s.cd.cohesion_reference_level = c.z0;
    BearingResult r;
    r.variant = BearingVariant::clay;
    r.base_level = c.zb, r.cb = c.cb, r.reaction = 100;
    const auto lines = utf8_lines(
        report_lines([&](engine::PrintFile& file) { write_bearing_report(file, s.cd, r, 0); }));
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.working), lines.end()) << c.working;
  }
}

// A capacity wider than its eight columns gives its decimals up by cutting them, on the formula's
// line and the verdict's alike (field 10): 19409.836 reads 19409.83, never the 19409.84 that
// would show more capacity than the body has; one that fits keeps its three decimals.
TEST(BearingReport, ACapacitySetNarrowerIsCutNeverRoundedUp) {
  const struct {
    double qa;
    const char* field;
  } cases[] = {{19409.836, "10  19409.83"}, {9409.836, "10  9409.836"}, {905.0, "10   905.000"},
               {199999.999, "10  199999.9"}};
  for (const auto& c : cases) {
    Stability s;
    BearingResult r;
    r.variant = BearingVariant::block_sandy;
    r.qa = c.qa, r.reaction = 333.333, r.passes = true;
    const auto lines = utf8_lines(
        report_lines([&](engine::PrintFile& file) { write_bearing_report(file, s.cd, r, 0); }));
    EXPECT_NE(std::find(lines.begin(), lines.end(), c.field), lines.end()) << c.qa;
  }
}

// The overturning page by the backfill option alone and the case.
TEST(OverturningReport, TemplateByOptionAndCase) {
  for (int backfill : {0, 1})
    for (int passive : {0, 1})
      for (int c : {0, 1}) {
        Stability s;
        s.cd.custom_options.backfill_vertical_ignored = backfill;
        s.cd.custom_options.passive_vertical_ignored = passive;
        const auto lines = report_lines([&](engine::PrintFile& file) {
          write_overturning_report(file, s.cd, s.chain, OverturningResult{}, c);
        });
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[2], std::string("$1  ") + (c ? "JS_" : "JY_") +
                                (backfill ? "TEN1e" : "TEN01") + ".PFM");
      }
}


// A term the options leave out of a sum is not a computed zero: the pages print it as not
// considered ("─" as wide as its number), and the other terms as numbers. The backfill option
// leaves out the active vertical force, both side adhesions, the passive vertical force and
// their moments; the passive option the passive vertical force alone.
TEST(Reports, TermsTheOptionsLeaveOutPrintAsNotConsidered) {
  auto field = [](const std::vector<std::string>& lines, int number) {
    char head[8];
    std::snprintf(head, sizeof head, "%02d  ", number);
    for (const std::string& l : utf8_lines(lines))
      if (l.rfind(head, 0) == 0) return l.substr(4);
    return std::string("<none>");
  };
  const std::string run4 = "────", run5 = "─────";
  struct Row {
    char variant;
    std::vector<int> sliding, reaction, overturning;  // the fields printed as not considered
  } rows[] = {{'e', {2, 30, 31, 35}, {1, 3, 4, 17}, {2, 20}},
              {'B', {35}, {17}, {}},
              {'N', {}, {}, {}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.variant);
    Stability s;
    set_block_forces(s);
    options(s, row.variant);
    const SlidingResult sr = compute_sliding(s.cd, s.chain, SlidingProcedure::block, 0);
    const auto sliding = report_lines(
        [&](engine::PrintFile& file) { write_sliding_report(file, s.cd, s.chain, sr, 0); });
    for (int f : {2, 30, 31, 35}) {
      const bool out = std::count(row.sliding.begin(), row.sliding.end(), f) != 0;
      EXPECT_EQ(field(sliding, f) == run4, out) << "sliding field " << f << ": " << field(sliding, f);
    }
    EXPECT_NE(field(sliding, 32).find("20.000"), std::string::npos);  // other vertical force
    ReactionResult rr;
    rr.computed = true;
    const auto reaction = report_lines(
        [&](engine::PrintFile& file) { write_ground_reaction_report(file, s.cd, s.chain, rr, 0); });
    for (int f : {1, 3, 4, 17}) {
      const bool out = std::count(row.reaction.begin(), row.reaction.end(), f) != 0;
      EXPECT_EQ(field(reaction, f) == run4, out) << "reaction field " << f << ": " << field(reaction, f);
    }
    const auto overturning = report_lines([&](engine::PrintFile& file) {
      write_overturning_report(file, s.cd, s.chain, OverturningResult{}, 0);
    });
    for (int f : {2, 20}) {
      const bool out = std::count(row.overturning.begin(), row.overturning.end(), f) != 0;
      EXPECT_EQ(field(overturning, f) == run5, out) << "overturning field " << f;
    }
  }
}

}  // namespace
}  // namespace qvt::meritan
