// The internal stability pages against their shipped templates, for the variants the samples do
// not reach: the three toe-pressure rules, the level and the sloped body top of the block
// shear check, the wall and lattice shear checks under both vertical-force options, the
// internal stress of tangent circles and the summary of every pattern, each in both cases.
// Every field a page writes has a place in the template it names and every place of those
// templates is written. (The pull-out pages and the samples' whole reports:
// report_templates_model_test.cpp.)
#include "engines/common/tests/report_templates.h"
#include "engines/jorpela/tests/internal_fixture.h"

#include <gtest/gtest.h>

#include <string>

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
  // Toe pressure 3; shear 3 x 5 variant pages, the short-wall page and the weight table's 3;
  // internal stress 1; summary 4 (block, wall, tangent circles, lattice) and its eccentric row.
  EXPECT_EQ(coverage.named().size(), 3u + 3u * 5 + 1u + 3u + 1u + 4u + 1u);
}


// The summary page's cells hold the widest values of their ranges: a value of four digits of
// either sign (a shear stress judged by its magnitude reads "|-9999.999|"), an allowable value of
// four digits, a required factor up to 100, each case's mark; the pull-out levels of a section.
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
                check_line_row(k).relation == CheckRelation::factor_at_least ? 100 : 9999.999;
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
// line stays within the page's 100 columns with four-digit values in every number.
TEST(ReportTemplates, TheInternalStressNotesFitThePage) {
  Internal t;
  t.cd.improvement_pattern = PATTERN_TANGENT_CIRCLES;
  t.cd.improvement_ratio = 50;
  t.cd.allowable_stresses[0][0] = 1330;
  t.cd.allowable_stresses[2][0] = 1000;
  t.check_point(3, -2, 0, 2, 100);
  t.state.external.reaction[0] = {1200, 1000};
  t.state.summary.values[0][CV_MAX_REACTION] = 1216.184;
  check_internal_stress(t.cd, t.state);
  const std::vector<std::string> notes = t.lines("JJ_ORK0Q.PFM");
  ASSERT_GE(notes.size(), 3u);
  for (std::size_t i = 2; i < notes.size(); ++i)
    EXPECT_LE(notes[i].size(), 100u) << cp932_to_utf8_lossy(notes[i]);
}

}  // namespace
}  // namespace qvt::jorpela
