// The internal stability pages against their shipped templates, for the variants the samples do
// not reach: the three toe-pressure rules, the level and the sloped body top of the block
// shear check, the wall and lattice shear checks under both vertical-force options, the
// internal stress of tangent circles and the summary of every pattern, each in both cases.
// Every field a page writes has a place in the template it names and every place of those
// templates is written. (The pull-out pages and the samples' whole reports:
// report_templates_model_test.cpp.) The pages, the pull-out page too, are also written with the
// widest values of their ranges, and every value is held to the width of its field.
#include "common/condition_ranges.h"
#include "common/section_limits.h"
#include "engines/common/tests/report_templates.h"
#include "engines/jorpela/tests/internal_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qvt::jorpela {
namespace {

using testing::Internal;

void options(Internal& t, char variant) {
  t.cd.custom_options.backfill_vertical_ignored = variant == 'e';
  t.cd.custom_options.passive_vertical_ignored = variant == 'e' || variant == 'B';
}

// The reports of both cases that the check left in the fixture's folder.
void check_reports(qvt::testing::TemplateCoverage& coverage, const Internal& t,
                   const std::string& label, const char* stem) {
  for (int c = 0; c < 2; ++c) {
    const std::string name = "DM" + std::to_string(c) + stem + ".PDT";
    EXPECT_TRUE(std::filesystem::exists(t.folder.path() / name)) << label << " " << name;
    coverage.check(label + " " + name, t.lines(name), t.folder.path());
  }
}

TEST(ReportTemplates, InternalStabilityPagesOfEveryVariantFillTheirTemplates) {
  qvt::testing::TemplateCoverage coverage;
  for (int rule : {0, 1, 2}) {
    Internal t;
    t.cd.seismic_check = 2;
    t.cd.custom_options.toe_confinement_rule = rule;
    engine::PressureWorkFile prn{};
    prn.header.sea_boundary_count = 3;
    ASSERT_TRUE(replace_file_bytes("DAT_PRN1.DAT", engine::encode_pressure_work_file(prn)));
    check_toe_pressure(t.cd, t.state);
    check_reports(coverage, t, "toe rule " + std::to_string(rule), "07TAN");
  }
  for (char variant : {'e', 'B', 'N'}) {
    const std::string v(1, variant);
    {  // block, level top
      Internal t;
      t.cd.seismic_check = 2;
      options(t, variant);
      t.check_point(3, -2);
      check_shear_block(t.cd, t.state);
      check_reports(coverage, t, "block level " + v, "08SEN");
    }
    {  // block, sloped top from (0, -5) to (12, -3)
      Internal t;
      t.cd.seismic_check = 2;
      options(t, variant);
      engine::WallBlock& b = t.soil_rectangle(0, 0, 0, 0, 0, 10, engine::BLOCK_SOIL_POLYGON);
      b.polygon.vertex_count = 4;
      const double xs[] = {0, 0, 12, 12}, ys[] = {-15, -5, -3, -15};
      for (int j = 0; j < 4; ++j) b.polygon.vertex_x[j] = xs[j], b.polygon.vertex_y[j] = ys[j];
      t.check_point(3, 0);
      check_shear_block(t.cd, t.state);
      check_reports(coverage, t, "block sloped " + v, "08SEN");
    }
    for (int pattern : {PATTERN_WALL, PATTERN_LATTICE}) {
      Internal t;
      t.cd.seismic_check = 2;
      options(t, variant);
      t.cd.improvement_pattern = pattern;
      auto& d = t.cd.body_dims;
      d.ll = 3, d.ls = 2, d.bl1 = 2, d.bl2 = 2, d.ds = 4, d.dl = 6;
      t.check_point(3, -2, 0, 2, 100);
      check_shear_wall(t.cd, t.state);
      check_reports(coverage, t, "walls " + v + " pattern " + std::to_string(pattern), "08SEN");
    }
  }
  {
    Internal t;
    t.cd.seismic_check = 2;
    t.cd.improvement_pattern = PATTERN_TANGENT_CIRCLES;
    t.cd.improvement_ratio = 50;
    t.check_point(3, -2, 0, 2, 100);
    for (int c = 0; c < 2; ++c) t.state.summary.values[c][CV_MAX_REACTION] = 200;
    check_internal_stress(t.cd, t.state);
    check_reports(coverage, t, "tangent circles", "08ORK");
  }
  for (int seismic : {0, 2})
    for (int pattern : {PATTERN_BLOCK, PATTERN_WALL, PATTERN_TANGENT_CIRCLES, PATTERN_LATTICE}) {
      Internal t;
      t.cd.seismic_check = seismic;
      t.cd.improvement_pattern = pattern;
      // A pull-out computed (a line of nothing would say the check does not apply).
      for (int c = 0; c < 2; ++c) {
        t.state.summary.values[static_cast<std::size_t>(c)][CV_PULLOUT_FS] = 2.5;
        t.state.summary.limits[static_cast<std::size_t>(c)][CL_REQUIRED_PULLOUT_FS] = 1.2;
      }
      const std::string name = "DMMCALAS.PDT";
      engine::PrintFile f;
      ASSERT_TRUE(f.open(t.folder.path() / name, {}));
      write_summary(t.cd, t.state.summary, f);
      ASSERT_TRUE(f.close({}));
      coverage.check("summary pattern " + std::to_string(pattern) + " seismic " +
                         std::to_string(seismic),
                     t.lines(name), t.folder.path());
    }
  coverage.expect_every_place_written();
  // Toe pressure 3 and the at-rest page's part below its layer sum; shear 3 x 5 variant pages,
  // the short-wall page's two parts around its sums and the weight table's 3 with the walls'
  // share legend; internal stress the two parts around its sum; summary 4 (block, wall,
  // tangent circles, lattice) and its eccentric row.
  EXPECT_EQ(coverage.named().size(), 4u + 3u * 5 + 2u + 4u + 2u + 4u + 1u);
}


// The summary page's cells hold the widest values of their ranges: a value of four digits of
// either sign (a shear stress judged by its magnitude reads "|-9999.999|"), an allowable value at
// the top of the allowable stresses' range (100000.000, set narrower in its eight columns), a
// required factor at the top of its range (100), each case's mark; the pull-out levels of a
// section.
TEST(ReportTemplates, TheSummaryCellsHoldTheWidestValues) {
  qvt::testing::TemplateCoverage pages;
  for (int pattern : {PATTERN_BLOCK, PATTERN_WALL, PATTERN_TANGENT_CIRCLES, PATTERN_LATTICE})
    for (double sign : {1.0, -1.0})
      for (int failed : {0, 1}) {
        Internal t;
        t.cd.seismic_check = 2;
        t.cd.improvement_pattern = pattern;
        CheckSummary s;
        for (int c = 0; c < 2; ++c) {
          for (double& v : s.values[static_cast<std::size_t>(c)]) v = sign * 9999.999;
          s.values[static_cast<std::size_t>(c)][CV_PULLOUT_FROM_LEVEL] = -99.999;
          s.values[static_cast<std::size_t>(c)][CV_PULLOUT_TO_LEVEL] = -99.999;
          for (int k = 0; k < CHECK_LINE_COUNT; ++k) {
            const auto l = static_cast<std::size_t>(check_line_row(k).limit_slot);
            s.limits[static_cast<std::size_t>(c)][l] =
                check_line_row(k).relation == CheckRelation::factor_at_least
                    ? CONDITION_RANGES[COND_SAFETY_FACTOR].hi
                    : CONDITION_RANGES[COND_ALLOWABLE_STRESS].hi;
          }
          for (auto& f : s.failed[static_cast<std::size_t>(c)]) f = failed;
        }
        engine::PrintFile f;
        ASSERT_TRUE(f.open(t.folder.path() / "DMMCALAS.PDT", {}));
        write_summary(t.cd, s, f);
        ASSERT_TRUE(f.close({}));
        pages.expect_values_fit("summary pattern " + std::to_string(pattern),
                                t.lines("DMMCALAS.PDT"));
      }
}

// The notes under the internal stress page are a generated template laid out as written: each
// line stays within the page's 100 columns with four-digit values in every number and the
// allowable stresses at the top of their range.
TEST(ReportTemplates, TheInternalStressNotesFitThePage) {
  Internal t;
  t.cd.improvement_pattern = PATTERN_TANGENT_CIRCLES;
  t.cd.improvement_ratio = 50;
  t.cd.allowable_stresses[0][0] = CONDITION_RANGES[COND_ALLOWABLE_STRESS].hi;
  t.cd.allowable_stresses[2][0] = CONDITION_RANGES[COND_ALLOWABLE_STRESS].hi - 0.001;
  t.check_point(3, -2, 0, 2, 100);
  t.state.external.reaction[0] = {1200, 1000};
  t.state.summary.values[0][CV_MAX_REACTION] = 1216.184;
  check_internal_stress(t.cd, t.state);
  const std::vector<std::string> notes = t.lines("JJ_ORK0Q.PFM");
  ASSERT_GE(notes.size(), 3u);
  for (std::size_t i = 2; i < notes.size(); ++i)
    EXPECT_LE(notes[i].size(), 100u) << cp932_to_utf8_lossy(notes[i]);
}


// Both cases' reports that a check left in the fixture's folder, each held to its templates.
void expect_both_cases_fit(qvt::testing::TemplateCoverage& pages, const Internal& t,
                           const std::string& label, const char* stem) {
  for (int c = 0; c < 2; ++c) {
    const std::string name = "DM" + std::to_string(c) + stem + ".PDT";
    EXPECT_TRUE(std::filesystem::exists(t.folder.path() / name)) << label << " " << name;
    pages.expect_values_fit(label + " " + name, t.lines(name), t.folder.path());
  }
}

// Every value on the toe pressure, shear and internal stress pages has room for the widest value
// of its range: the ground reactions of four digits (9999.999), the allowable stresses at the top
// of their range (100000.000, from the range table), the
// passive side's forces Fa and Fv of four digits of either sign, the superstructure's load of
// four digits, its spread angle at both ends of its range: θ from -30 to below 60 (θ + 30 from 0
// to below 90, so 30 - θ down to -29.999). The check points stand on the body's top (b = 0), where
// a spread angle near 90° still meets it, at a from the toe that keeps the forces within four
// digits. A value that runs onto the page's text makes the viewer refuse the whole report.
//   Toe: q1 0 less the passive pressure 9999.999 gives σ = -9999.999. The at-rest confinement
//   sums 4, 8, 14 or 24 (the most the split layer table holds) sea-side layers of γ 99.999
//   over the 90 m below the seabed -5 (Σγ・h = 99.999 x 90 = 8999.910 within a few thousandths
//   of the rounded terms), in the lines of its generated text, each within the page.
//   Block shear, check point (0.5, -5) on the body top: Bl = 0.5, R = 9999.999 x 0.5 = 5000.000,
//   W = 0.5 x 10 x 10 = 50, L = 10; with Fa = Fv = 9999.999 τ = (5000 - 50 - 19999.998) / 10
//   = -1505.000, with both at -9999.999 τ = (5000 - 50 + 19999.998) / 10 = 2495.000.
//   Walls, check point (3, -5) with q1 = q2 = 3333.333: Bl = 3 (beyond the lattice's front wall,
//   bl1 = 2, so its ratio is worked on the plane), R = 3333.333 x 3 x r = 9999.999 x r, r at
//   most 1; τ = (R - W -/+ 19999.998)/L, four digits of either sign. The short walls are the
//   widest of the body's lengths, Ls 99.999 (as B), over Ds 99.999, so τs = (q + P + P0)・Ls/
//   (2・Ds) = (q + P + P0)/2 stays within four digits.
//   Internal stress (ap 100 %): q = b0・Pc/b = Pc = 9000 on the body top, P'1 = q + Po within four
//   digits; the maximum reaction 9999.999 gives σ = 9999.999.
TEST(ReportTemplates, EveryValueOnTheInternalStabilityPagesHasRoomForItsDigits) {
  qvt::testing::TemplateCoverage pages;
  const double big = 9999.999;
  auto widest = [&](Internal& t, double q) {
    t.cd.seismic_check = 2;
    for (int c = 0; c < 2; ++c) {
      const auto cu = static_cast<std::size_t>(c);
      t.state.external.reaction[cu] = {q, q};
      for (int k = 0; k < 3; ++k)
        t.cd.allowable_stresses[k][c] = CONDITION_RANGES[COND_ALLOWABLE_STRESS].hi;
    }
  };
  for (int rule : {0, 1, 2})
    for (double q : {0.0, big})
      for (int sea_layers : {4, 8, 14, 24}) {
        Internal t;
        widest(t, q);
        t.cd.custom_options.toe_confinement_rule = rule;
        auto& layers = t.state.chain.layers;
        layers.sea_boundary_count = sea_layers + 1;
        for (int i = 0; i <= sea_layers; ++i) {
          engine::SplitLayer& layer = layers.sea[static_cast<std::size_t>(i)];
          layer.top_level = -5.0 - 90.0 * i / sea_layers;
          layer.unit_weight_air = layer.unit_weight_submerged = 99.999;
        }
        engine::PressureWorkFile prn{};
        prn.header.sea_boundary_count = 3;
        prn.passive[1].passive_bottom = big;
        ASSERT_TRUE(replace_file_bytes("DAT_PRN1.DAT", engine::encode_pressure_work_file(prn)));
        check_toe_pressure(t.cd, t.state);
        expect_both_cases_fit(pages, t, "toe rule " + std::to_string(rule), "07TAN");
      }
  // Beside the body, 19 blocks (with it a section's most, 20) that the shear plane and the
  // internal stress page's line x = 3 cut, each as wide a term as a sum of four digits allows:
  // x 2.9 .. 3.9 (0.1 m of it in the toe part), γ 99.999 (the weight table's widest) × h 5.000,
  // a term of 499.995, P or Po = 19 x 499.995 = 9499.905 over three lines; the weight of their
  // part in the toe part, 19 x 0.1 x 499.995 = 949.99, keeps W within four digits;
  // τs = (q 9999.999 + P 9499.905 + P0 100 (the body's 10 x 10)) x 99.999/(2 x 99.999)
  // = 9799.952. The internal stress page takes them with no reaction (q 0): P'1 is Po.
  auto cut_blocks = [](Internal& t) {
    for (int k = 1; k < 20; ++k)
      t.soil_rectangle(k, 2.9, -5.0 + 5 * (k - 1), 1, 5, 99.999, engine::BLOCK_RECTANGLE);
  };
  for (char variant : {'e', 'B', 'N'})
    for (double sign : {1.0, -1.0})
      for (double angle : {-30.0, 0.0, 59.999}) {
        const std::string label = std::string(1, variant) + (sign > 0 ? " +" : " -") +
                                  " angle " + std::to_string(angle);
        auto forces = [&](Internal& t) {
          widest(t, big);
          options(t, variant);
          for (auto& fs : t.state.chain.base.force_summary) {
            fs.slot[FS_PASSIVE_SIDE_ADHESION] = sign * big;
            fs.slot[FS_PASSIVE_VERTICAL_FORCE] = sign * big;
          }
        };
        {
          Internal t;
          forces(t);
          t.check_point(0.5, -5, angle, 2, big);
          check_shear_block(t.cd, t.state);
          expect_both_cases_fit(pages, t, "block " + label, "08SEN");
        }
        for (int pattern : {PATTERN_WALL, PATTERN_LATTICE})
          for (bool blocks : {false, true}) {
          Internal t;
          forces(t);
          if (blocks) cut_blocks(t);
          t.cd.improvement_pattern = pattern;
          for (auto& q : t.state.external.reaction) q = {3333.333, 3333.333};
          auto& d = t.cd.body_dims;
          d.ll = 3, d.ls = 99.999, d.bl1 = 2, d.bl2 = 2, d.ds = 99.999, d.dl = 6;
          t.check_point(3, -5, angle, 2, big);
          check_shear_wall(t.cd, t.state);
          expect_both_cases_fit(pages, t, "walls " + label + " pattern " + std::to_string(pattern) +
                                (blocks ? " blocks" : ""), "08SEN");
        }
        for (bool blocks : {false, true}) {
          Internal t;
          forces(t);
          if (blocks) cut_blocks(t);
          t.cd.improvement_pattern = PATTERN_TANGENT_CIRCLES;
          t.check_point(3, -5, angle, 2, blocks ? 0 : 9000);
          for (int c = 0; c < 2; ++c) t.state.summary.values[c][CV_MAX_REACTION] = big;
          check_internal_stress(t.cd, t.state);
          expect_both_cases_fit(pages, t, "tangent circles " + label + (blocks ? " blocks" : ""),
                                "08ORK");
        }
      }
}


// Every value on the pull-out pages has room for the widest value its inputs' ranges give, both
// cases, the first step and one below it, each input taken from the range tables (a range end
// that grows without its field fails here): levels at the section's extent (-100000.000, the
// prism from +100000 down to -100000, h = 200000), B and Ls at the section's extent (100000),
// cohesions and pressures at the top of the cohesion's range (10000, the active pressure of
// either sign, as a cohesive layer gives it), γ' at the top of the unit weights (100, so γk
// 110), kh and γw at the tops of their ranges (1, 20), the required factor at the top of its
// range (100), the factor at its start 9999.999. The sums are worked from them as the engine
// works them (engines/jorpela/pullout.cpp):
//   T1 = T2 = Ls'・c = 100000 x 10000 = 1e9; ΣS = (c + c)・h = 20000 x 200000 = 4e9;
//   Rc = (T1 + ΣS + T2)・B = 6e9 x 100000 = 6e14 ("600000000000000.000", 19 columns);
//   ΣA, ΣP, ΣU = (p + p)/2・h・Ls' = 10000 x 200000 x 100000 = 2e14 (19 columns, 20 with a sign);
//   ΣW = B・Ls・h・γk = 1e5 x 1e5 x 2e5 x 110 = 2.2e17 ("220000000000000000.000", 22 columns);
//   H = ΣW・kh = 2.2e17.
// A value wider than its field is set narrower in it (to half its width at the narrowest).
TEST(ReportTemplates, EveryValueOnThePulloutPagesHasRoomForItsDigits) {
  qvt::testing::TemplateCoverage pages;
  const double extent = SECTION_EXTENT_LIMIT;
  const double c_top = CONDITION_RANGES[COND_COHESION].hi;
  const double gamma = CONDITION_RANGES[COND_SOIL_UNIT_WEIGHT].hi;
  const double kh = CONDITION_RANGES[COND_SEISMIC_COEF].hi;
  const double h = 2 * extent;
  const double t = extent * c_top, sum_s = 2 * c_top * h, rc = (2 * t + sum_s) * extent;
  const double force = c_top * h * extent;
  const double sum_w = extent * extent * h * (gamma + engine::METHOD_WATER_UNIT_WEIGHT);
  for (int c = 0; c < 2; ++c)
    for (double sign : {1.0, -1.0}) {
      Internal tf;
      tf.cd.seismic_check = 2;
      tf.cd.body_dims.ls = extent;
      tf.cd.seismic_coef_inertia = kh;
      tf.cd.water_unit_weight = CONDITION_RANGES[COND_WATER_UNIT_WEIGHT].hi;
      tf.cd.safety_factors[3][c] = CONDITION_RANGES[COND_SAFETY_FACTOR].hi;
      // The pitch's note at its longest either way: cut a metre apart, or not cut at all.
      tf.cd.custom_options.pullout_pitch = sign > 0 ? 1.0 : 2 * extent;
      tf.state.chain.base.body_totals[0] = extent;
      tf.state.chain.layers.land[0].unit_weight_submerged = gamma;
      PulloutCase p;
      p.computed = true;
      p.zb = extent;
      p.k0 = 0;
      for (int k = 0; k < 2; ++k) {
        PulloutSegment r;
        r.top_level = k == 0 ? extent : -extent;
        r.bottom_level = -extent;
        r.cohesion_top = r.cohesion_bottom = c_top;
        r.active_top = r.active_bottom = sign * c_top;
        r.passive_top = r.passive_bottom = r.water_top = r.water_bottom = c_top;
        p.segments.push_back(r);
        PulloutStep st;
        st.index = k;
        st.rc = rc;
        st.sum_p = st.sum_u = force;
        st.sum_a = sign * force;
        st.sum_s = sum_s;
        st.sum_w = st.h_inertia = sum_w;
        st.t_top = st.t_bot = t;
        st.fs = 9999.999;
        p.steps.push_back(st);
      }
      const std::string name = "DM" + std::to_string(c) + "09NUK.PDT";
      engine::PrintFile f;
      ASSERT_TRUE(f.open(tf.folder.path() / name, {}));
      write_pullout_report(f, tf.cd, tf.state.chain, p, c);
      ASSERT_TRUE(f.close({}));
      pages.expect_values_fit("pull-out case " + std::to_string(c) + (sign > 0 ? " +" : " -"),
                              tf.lines(name));
    }
}

}  // namespace
}  // namespace qvt::jorpela
