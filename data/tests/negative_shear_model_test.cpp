// A sound section whose long walls' shear stress is negative: the toe part weighs more than the
// ground reaction under it holds up. The summary writes such a value in bars, 「|-4.296|」 (the
// check holds its magnitude against τa), and the viewer must read that form as the number it
// is: the whole report is laid out and PRANDEL /PDF ends 0.
#include "common/cp932.h"
#include "common/textfile.h"
#include "data/tests/chain_runs.h"
#include "data/tests/report_sections.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qvt::report_testing {
namespace {

// The lattice sample on sand with a sand sea side (no adhesion on the front face) and the
// backfill's vertical forces left out (no passive vertical force in τ), pulled up at its front
// by 850 kN/m (an uplift at x = 0), with the superstructure's check point 2 m behind the front
// and no spread (angle 0): the shear plane cuts the front wall 2 m behind the toe.
// Why τ turns negative there, from τ = (R − W − Fa − Fv)/L: Fa and Fv are 0 here and never
// downward in any section (the front face's adhesion and the passive wall friction hold the body
// up), so τ < 0 needs R < W, a toe part that the ground under it does not carry. The uplift at
// the toe takes q1 down four times as fast as the mean (ΔV = −U, ΔM = U·B/2 about the middle:
// Δq1 = −U/B − 6·U·(B/2)/B² = −4U/B), while W, the weight of the improved soil over B_L, stays;
// a narrow toe part takes R down with B_L² and W with B_L only.
// Normal case, worked from the page's reaction (q1 0.003 at the toe, q2 337.646 at the heel,
// Be = B = 18.000 m) and the toe part (B_L 2.000 m ≦ Bl1 3.000 m: the front wall is improved over
// its whole width, r = 1.000; H 5.000 m of 5.9 kN/m3):
//   qB = (0.003 − 337.646)/18.000 × (18.000 − 2.000) + 337.646 = −300.127 + 337.646 = 37.519
//   R  = (0.003 + 37.519) × 0.5 × 2.000 × 1.000 = 37.522 kN/m
//   W  = 2.000 × 5.000 × 5.9 = 59.000 kN/m
//   τ  = (37.522 − 59.000)/5.000 = −21.478/5.000 = −4.2956 → −4.296 kN/m2, |τ| ≦ 250.000: OK.
void pulled_up_at_the_toe(model::ProjectModel& m) {
  lattice_on_sand_sea_sand_over_clay(m);
  if (::testing::Test::HasFatalFailure()) return;
  model::ProjectConditions& c = m.conditions;
  c.external_force_counts[model::CASE_NORMAL] = 1;
  c.external_forces[model::CASE_NORMAL][0] = {"uplift", -850.0, 0.0, 0.0, -10.0};
  c.external_force_counts[model::CASE_SEISMIC] = 1;
  c.external_forces[model::CASE_SEISMIC][0] = {"uplift", -850.0, 0.0, 0.0, -10.0};
  for (model::BodyReaction& r : c.body_reactions) r.check_x = 2.0;
}

TEST(NegativeShear, ASoundSectionWithANegativeLongWallShearGetsItsWholeReport) {
  const Variant v{"negative_long_wall_shear", "sample_lattice_block_clay", pulled_up_at_the_toe,
                  [](model::CustomOptions& o) { o.backfill_vertical_ignored = 1; }};
  const fs::path dir = runs_folder() / "negative_shear" / v.name;
  std::error_code ec;
  fs::remove_all(dir, ec);
  write_section_input(dir, v);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  const Outcome o = run_chain(dir);
  ASSERT_TRUE(o.failures.empty()) << o.failures.front();
  EXPECT_EQ(o.viewer_exit, 0) << o.viewer_messages;
  EXPECT_EQ(o.viewer_messages, "");
  // The summary's form, and the shear page's working with its signed value.
  const std::string summary = read_file_bytes(dir / "DMMCALAS.PDT").value_or("");
  EXPECT_NE(summary.find("|-4.296|"), std::string::npos) << summary;
  const std::string shear = cp932_to_utf8_lossy(read_file_bytes(dir / "DM008SEN.PDT").value_or(""));
  EXPECT_NE(shear.find("(37.522 － 59.000)/5.000 ＝ -4.296 kN/m$U2$Z"), std::string::npos) << shear;
  // What the engineer reads: the value on the summary page beside its limit, on the shear page
  // beside τa.
  const qvt::viewer::Report report = laid_out_report(dir);
  bool on_summary = false, on_shear_page = false;
  for (const qvt::viewer::Page& page : report.pages)
    for (const std::string& line : page_lines(page)) {
      if (line.find("|-4.296|") != std::string::npos && line.find("250.000") != std::string::npos)
        on_summary = true;
      if (line.find("-4.296") != std::string::npos && line.find("250.000") != std::string::npos &&
          line.find('|') == std::string::npos)
        on_shear_page = true;
    }
  EXPECT_TRUE(on_summary);
  EXPECT_TRUE(on_shear_page);
}

}  // namespace
}  // namespace qvt::report_testing
