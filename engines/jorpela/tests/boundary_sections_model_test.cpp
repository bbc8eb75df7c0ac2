// Sound sections at the edges of what the engines hand one another, run through the whole
// chain as the front end runs it: soil layers a millimetre thick beside the levels where the
// earth pressure engine puts boundaries of its own, and a wall-pattern body deep enough that
// the pull-out check goes down in more steps than a page of segments holds.
#include "common/check_summary_format.h"
#include "common/cp932.h"
#include "common/numtext.h"
#include "common/check_verdict.h"
#include "common/result_chain_base.h"
#include "common/textfile.h"
#include "common/option_ranges.h"
#include "engines/common/tests/report_templates.h"
#include "engines/common/tests/sample_work_folder.h"
#include "frontend/model/custom_options.h"
#include "engines/jorpela/jorpela.h"
#include "frontend/results/eccentric_load_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace qvt::jorpela {
namespace {

namespace fs = std::filesystem;
using engine::testing::run_engine;
using engine::testing::work_file;
using engine::testing::write_sample_input;

// Runs the eight engines; true when every one ended with 0 and left a check summary, which it
// reads. Each way it can fail is a failure of the test that runs it, named with its reason.
bool run_chain(const fs::path& dir, CheckSummary& summary) {
  for (const char* program : engine::testing::kEngineChain)
    if (run_engine(dir, program) != 0) {
      ADD_FAILURE() << program << " stopped:\n" << work_file(dir, "stderr.txt");
      return false;
    }
  const auto anz = read_lines(dir / "CAL_ANZ.DAT");
  if (!anz) {
    ADD_FAILURE() << "the chain wrote no CAL_ANZ.DAT in " << dir;
    return false;
  }
  const auto parsed = parse_check_summary(*anz);
  if (!parsed) {
    ADD_FAILURE() << "CAL_ANZ.DAT of " << dir << " is no check summary";
    return false;
  }
  summary = *parsed;
  return true;
}

// Splits the soil layer of `side` that holds level z strictly inside into two at z: a new
// action point at z, the layer above keeps its values, the one below is a copy of it.
void split_layer_at(model::ProjectModel& m, int side, double z) {
  model::ProjectConditions& c = m.conditions;
  model::PressurePointList& p = c.pressure_points[side];
  auto& layers = c.soil_layers[side];
  for (int k = 0; k + 1 < p.count; ++k) {
    if (!(p.y[k] > z && z > p.y[k + 1])) continue;
    for (int j = p.count; j > k + 1; --j) p.x[j] = p.x[j - 1], p.y[j] = p.y[j - 1];
    p.x[k + 1] = p.x[k], p.y[k + 1] = z;
    ++p.count;
    for (int j = p.count - 2; j > k; --j) layers[j] = layers[j - 1];
    layers[k].bottom_level = z;
    layers[k + 1].top_level = z;
    return;
  }
  FAIL() << "no layer of side " << side << " holds " << z;
}

// Moves the boundary between layers k and k + 1 of `side` (action point k + 1) to z.
void move_boundary(model::ProjectModel& m, int side, int k, double z) {
  model::ProjectConditions& c = m.conditions;
  c.pressure_points[side].y[k + 1] = z;
  c.soil_layers[side][k].bottom_level = z;
  c.soil_layers[side][k + 1].top_level = z;
}

// The block quay on improved soil (common/tests/sections): seabed and body top -10.0, body
// bottom -25.0, H.W.L. 1.8, L.W.L. 0.0, R.W.L. 0.6; behind the wall sand (phi 30) from 3.0 to
// -10.0 above clay, in front clay. The earth pressure engine puts boundaries of its own at the
// seabed, the water levels and the ground top; a layer a millimetre from one of them makes a
// record a millimetre thick, whose two ends round alike in one diagram and not in another.
struct ThinLayerCase {
  const char* name;
  int side;          // SIDE_ACTIVE (land) or SIDE_PASSIVE (sea)
  int move;          // -1: split the layer holding z; else move the boundary below layer `move`
  double z;
  bool sandy_front;  // the sea side's clay made sand (phi 30), so it has vertical items too
};

constexpr ThinLayerCase kThinLayerCases[] = {
    {"land boundary 1 mm above the seabed (sand)", SIDE_ACTIVE, -1, -9.999, false},
    {"land boundary 1 mm below the seabed (clay)", SIDE_ACTIVE, -1, -10.001, false},
    {"land sand reaching 1 mm below the body top", SIDE_ACTIVE, 0, -10.001, false},
    {"land clay reaching 1 mm above the body top", SIDE_ACTIVE, 0, -9.999, false},
    {"land boundary 1 mm above the R.W.L.", SIDE_ACTIVE, -1, 0.601, false},
    {"land boundary 1 mm below the R.W.L.", SIDE_ACTIVE, -1, 0.599, false},
    {"land boundary 1 mm above the L.W.L.", SIDE_ACTIVE, -1, 0.001, false},
    {"land boundary 1 mm below the L.W.L.", SIDE_ACTIVE, -1, -0.001, false},
    {"land boundary 1 mm above the H.W.L.", SIDE_ACTIVE, -1, 1.801, false},
    {"land boundary 1 mm below the H.W.L.", SIDE_ACTIVE, -1, 1.799, false},
    {"land boundary 1 mm above the body bottom", SIDE_ACTIVE, -1, -24.999, false},
    {"sea boundary 1 mm below the seabed (clay)", SIDE_PASSIVE, -1, -10.001, false},
    {"sea boundary 1 mm below the seabed (sand)", SIDE_PASSIVE, -1, -10.001, true},
    {"sea boundary 1 mm above the body bottom (sand)", SIDE_PASSIVE, -1, -24.999, true},
};

void sandy_front(model::ProjectModel& m) {
  model::SoilLayer& l = m.conditions.soil_layers[SIDE_PASSIVE][0];
  l.soil_type = 0, l.phi = 30, l.cohesion = 0, l.cohesion_gradient = 0;
}

// A layer a millimetre thick adds or moves nothing but a millimetre of ground: every check of
// the section comes out as without it. Each load item's force and moment are rounded to 0.001
// and a factor is rounded down to 0.001, so the two runs may differ in the last places of a
// factor and by a few thousandths of a kN/m2 in a stress; a boundary moved by 1 mm moves a
// clay layer's cohesion by 2 kN/m2 a metre x 0.001 m and a pressure by some 0.02 kN/m2.
TEST(BoundarySections, LayersAMillimetreFromTheEnginesOwnBoundariesComputeAsWithoutThem) {
  for (bool sandy : {false, true}) {
    qvt::testing::TempDir base_dir;
    write_sample_input(base_dir.path(), "sample_block_quay",
                       [&](model::ProjectModel& m) { if (sandy) sandy_front(m); });
    CheckSummary base;
    ASSERT_TRUE(run_chain(base_dir.path(), base));
    for (const ThinLayerCase& t : kThinLayerCases) {
      if (t.sandy_front != sandy) continue;
      SCOPED_TRACE(t.name);
      qvt::testing::TempDir dir;
      write_sample_input(dir.path(), "sample_block_quay", [&](model::ProjectModel& m) {
        if (sandy) sandy_front(m);
        if (t.move < 0) split_layer_at(m, t.side, t.z);
        else move_boundary(m, t.side, t.move, t.z);
      });
      CheckSummary s;
      if (!run_chain(dir.path(), s)) continue;
      for (int c = 0; c < 2; ++c) {
        for (int k = 0; k < CHECK_LINE_COUNT; ++k) {
          const CheckLine got = check_summary_line(s, c, k), want = check_summary_line(base, c, k);
          const double tolerance = 0.002 * std::max(1.0, std::fabs(want.value));
          EXPECT_NEAR(got.value, want.value, tolerance) << "case " << c << " line " << k;
          EXPECT_EQ(got.failed, want.failed) << "case " << c << " line " << k;
        }
      }
    }
  }
}


// The active side adhesion of the normal case as ZENOBAR handed it on (CAL_ANS.DAT).
double active_side_adhesion(const fs::path& dir) {
  const auto base =
      decode_result_chain_base(work_file(dir, "CAL_ANS.DAT"), ChainStage::internal_stability);
  return base ? base->force_summary[0].slot[FS_ACTIVE_SIDE_ADHESION] : -1;
}

// The block quay's land face of the body runs from its top -10.0 to -25.0 through the clay
// c(z) = 30 + 2 (-10 - z): c(-10) 30, c(-25) 60, mean 45, A 15, F = 675.000 (x B 20 = 13500).
// A layer boundary near the body's top moves the adhesion by the millimetres of clay it moves,
// whichever layer the face's top meets:
//   sand split 1 to 10 mm above the top (sand on both sides): the face is still 15 m of clay, 675;
//   clay split below the top at z: two parts of the same clay, -10..z and z..-25, which round
//     to the same 675.000 (-10.001: 0.001 x 30.001 = 0.030 and 14.999 x 45.001 = 674.970);
//   the sand reaching 1 mm below the top (-10.001): clay 14.999 x 45.001 = 674.970;
//   10 mm below (-10.010): 14.99 x mean(30.02, 60) = 14.99 x 45.01 = 674.700 (the face meets
//     sand at its top: nothing was counted before);
//   the clay reaching 1 mm above (-9.999): within the millimetre of the top, the face's 675;
//   10 mm above (-9.990): 0.01 x mean(29.98, 30) = 0.300 above the body, and 675 below: 675.300.
// The checks move with it no more than that: sliding, overturning and the largest ground
// reaction within 0.2 % of the section's own, and no verdict changes.
TEST(BoundarySections, SideAdhesionIsTakenOverEveryLayerTheFaceCrosses) {
  const struct {
    const char* name;
    int move;  // -1: split the land layer holding z; else move the boundary below layer `move`
    double z, adhesion;
  } cases[] = {
      {"sand split 1 mm above the body top", -1, -9.999, 675.0},
      {"sand split 2 mm above the body top", -1, -9.998, 675.0},
      {"sand split 10 mm above the body top", -1, -9.990, 675.0},
      {"clay split 1 mm below the body top", -1, -10.001, 675.0},
      {"clay split 10 mm below the body top", -1, -10.010, 675.0},
      {"sand reaching 1 mm below the body top", 0, -10.001, 674.970},
      {"sand reaching 10 mm below the body top", 0, -10.010, 674.700},
      {"clay reaching 1 mm above the body top", 0, -9.999, 675.0},
      {"clay reaching 10 mm above the body top", 0, -9.990, 675.300},
  };
  qvt::testing::TempDir base_dir;
  write_sample_input(base_dir.path(), "sample_block_quay");
  CheckSummary base;
  ASSERT_TRUE(run_chain(base_dir.path(), base));
  EXPECT_DOUBLE_EQ(active_side_adhesion(base_dir.path()), 675.0);
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    qvt::testing::TempDir dir;
    write_sample_input(dir.path(), "sample_block_quay", [&](model::ProjectModel& m) {
      if (t.move < 0) split_layer_at(m, SIDE_ACTIVE, t.z);
      else move_boundary(m, SIDE_ACTIVE, t.move, t.z);
    });
    CheckSummary s;
    if (!run_chain(dir.path(), s)) continue;
    EXPECT_DOUBLE_EQ(active_side_adhesion(dir.path()), t.adhesion);
    for (int c = 0; c < 2; ++c)
      for (int k : {CHECK_SLIDING, CHECK_OVERTURNING, CHECK_BEARING}) {
        const CheckLine got = check_summary_line(s, c, k), want = check_summary_line(base, c, k);
        EXPECT_NEAR(got.value, want.value, 0.002 * std::fabs(want.value)) << "case " << c << " line " << k;
        EXPECT_EQ(got.failed, want.failed) << "case " << c << " line " << k;
      }
  }
}

// The block quay's body (20 m wide, -10.0 to -25.0) improved as walls: long walls 3 m, 1 m of
// unimproved soil between them (Ls), short walls 2.75 m deep, so the pull-out prism starts at
// zb = -12.75 and goes 12.25 m down: 25 steps at the default pitch of 0.5 m, none on the
// layer boundary at -20.0 (the seabed less 10 m), so 26 records below zb and the part of the
// land layer above it: more than the result chain's 25 slots of a case.
void deep_wall_body(model::ProjectModel& m) {
  model::ImprovedBodyDims& d = m.conditions.body_dims;
  m.conditions.improvement_pattern = PATTERN_WALL;
  d.ll = 3, d.ls = 1, d.bl1 = 0, d.bl2 = 0, d.bs = d.width, d.ds = 2.75, d.dl = 12.25;
}

// Worked independently of the engines, in exact fractions, record by record as the method
// goes (every intensity is linear between -10, -20 and -25, so the records' trapezoids are
// exact): cohesion c(z) = 30 + 2 (-10 - z); passive (clay from the seabed -10, gamma' 6)
// pp = 6 (-10 - z) + 2 c(z) = 60 + 10 (-10 - z); active, normal case: the sand above weighs
// 18 x 2.4 + 10 x 10.6 = 149.2 at -10, with the surcharge 10
// pa = 159.2 + 6 (-10 - z) - 2 c(z) = 99.2 + 2 (-10 - z); residual water 10.1 x (0.6 - 0.0)
// = 6.06 throughout. From zb down to z (h = zb - z):
// Rc = (Ls c(zb) + sum of (ct + cb) h + Ls c(z)) x B, A, P, U the trapezoids x Ls,
// Fs = (Rc + P) / (A + U + kh W), W = B Ls h (6 + 10), rounded down to 0.001.
// Normal case at -20 (h 7.25): c 35.5 and 50, S = 85.5 x 7.25 = 619.875,
// Rc = (35.5 + 619.875 + 50) x 20 = 14107.5; A = (104.7 + 119.2) / 2 x 7.25 = 811.6375;
// P = (87.5 + 160) / 2 x 7.25 = 897.1875; U = 6.06 x 7.25 = 43.935:
// Fs = 15004.6875 / 855.5725 = 17.5375 -> 17.537, the smallest of the 26 steps.
// The seismic case (surcharge 5, kh 0.15) takes the earth pressure engine's active intensity in
// the band from the seabed to 10 m below it, 176.671 kN/m2 (its seismic clay formula, not
// worked here), and below -20 pa = 154.2 + 6 (-10 - z) - 2 c(z) (114.2 at -20); at -18.25
// (h 5.5): S = (35.5 + 46.5) x 5.5 = 451, Rc = (35.5 + 451 + 46.5) x 20 = 10660,
// A = 176.671 x 5.5 = 971.6905, P = (87.5 + 142.5) / 2 x 5.5 = 632.5, U = 33.33,
// H = 0.15 x 20 x 1 x 5.5 x 16 = 264: Fs = 11292.5 / 1269.0205 = 8.8986 -> 8.898, the smallest.
// The deep wall body's pull-out in case c, as worked above: passed, from -12.75, 17.537 to -20
// (normal) and 8.898 to -18.25 (seismic).
void expect_deep_body_pullout(const CheckSummary& s, int c) {
  const struct {
    double fs, to;
  } want[] = {{17.537, -20.0}, {8.898, -18.25}};
  const auto cu = static_cast<std::size_t>(c);
  EXPECT_EQ(check_summary_line(s, c, CHECK_PULLOUT).failed, 0);
  EXPECT_DOUBLE_EQ(s.values[cu][CV_PULLOUT_FS], want[cu].fs);
  EXPECT_DOUBLE_EQ(s.values[cu][CV_PULLOUT_FROM_LEVEL], -12.75);
  EXPECT_DOUBLE_EQ(s.values[cu][CV_PULLOUT_TO_LEVEL], want[cu].to);
}

// How many times `record` stands in `page`.
std::size_t record_count(const std::string& page, const char* record) {
  std::size_t n = 0;
  for (std::size_t at = 0; (at = page.find(record, at)) != std::string::npos; ++at) ++n;
  return n;
}

TEST(BoundarySections, APullOutDeeperThanTwentyFiveStepsIsComputedToTheBodyBottom) {
  qvt::testing::TempDir dir;
  write_sample_input(dir.path(), "sample_block_quay", deep_wall_body);
  CheckSummary s;
  ASSERT_TRUE(run_chain(dir.path(), s));
  for (int c = 0; c < 2; ++c) {
    SCOPED_TRACE(c);
    expect_deep_body_pullout(s, c);
    // The pages list every step and every record from the short walls' bottom down, as the
    // table is headed: the 26 records below zb (the part of a record above it stays out).
    const std::string page = work_file(dir.path(), c == 0 ? "DM009NUK.PDT" : "DM109NUK.PDT");
    EXPECT_EQ(record_count(page, c == 0 ? "$0  JJ_NUK04" : "$0  JJ_NUK14"), 26u);
    EXPECT_EQ(record_count(page, c == 0 ? "$0  JJ_NUK07" : "$0  JJ_NUK17"), 25u);
  }
}

// The deep wall body at the smallest pitch the options take (0.001 m): its prism from the short
// walls' bottom -12.75 down to the body's bottom -25 goes down in 12.25 / 0.001 = 12250 steps,
// more than four digits number. The steps are listed, the last numbered 12250 in its field (set
// narrower where its columns are too few), and every field written has its place in its
// template. (The whole-report sections lay a report of over a thousand pages out at the
// same pitch; a step count of five digits needs no more pages laid out than that.)
TEST(BoundarySections, APullOutOfMoreThan9999StepsListsEveryStep) {
  qvt::testing::TempDir dir;
  write_sample_input(dir.path(), "sample_block_quay", [](model::ProjectModel& m) {
    deep_wall_body(m);
    m.conditions.seismic_check = 0;
  });
  model::CustomOptions o;
  ASSERT_TRUE(model::read_custom_options(dir / model::kOptionsFileName, o));
  o.pullout_pitch = OPTION_RANGES[OPTION_PULLOUT_PITCH].lo;
  ASSERT_EQ(o.pullout_pitch, 0.001);
  ASSERT_TRUE(model::write_custom_options(dir / model::kOptionsFileName, o));
  CheckSummary s;
  ASSERT_TRUE(run_chain(dir.path(), s));
  const std::string page = work_file(dir.path(), "DM009NUK.PDT");
  EXPECT_GT(record_count(page, "$0  JJ_NUK07"), 9999u);
  const std::size_t last = page.rfind("$0  JJ_NUK07");
  ASSERT_NE(last, std::string::npos);
  const std::size_t step = page.find("\n00  ", last);
  ASSERT_NE(step, std::string::npos);
  const std::string number = page.substr(step + 5, page.find('\r', step + 5) - (step + 5));
  EXPECT_TRUE(number == "12250" || number == "$N12250") << number;
  qvt::testing::TemplateCoverage coverage;
  coverage.check("DM009NUK.PDT", split_lines(page), dir.path());
}

// The same section with one more sea-side action point at -15.3, the clay the same above and
// below it: the sea side now has a boundary the land side does not. Every intensity is still
// linear in the clay, so the records add up to the same trapezoids and the factors worked above
// hold: 17.537 at -20 and 8.898 at -18.25, from -12.75, passed (the boundary was once taken for
// a mismatch of the two sides and ended the check failed).
TEST(BoundarySections, APullOutWithASeaBoundaryTheLandSideDoesNotHaveIsComputed) {
  qvt::testing::TempDir dir;
  write_sample_input(dir.path(), "sample_block_quay", [](model::ProjectModel& m) {
    deep_wall_body(m);
    split_layer_at(m, SIDE_PASSIVE, -15.3);
  });
  CheckSummary s;
  ASSERT_TRUE(run_chain(dir.path(), s));
  EXPECT_EQ(work_file(dir.path(), "stderr.txt").find("合いません"), std::string::npos);
  for (int c = 0; c < 2; ++c) {
    SCOPED_TRACE(c);
    expect_deep_body_pullout(s, c);
    // The records list the boundary: one record more than without it.
    const std::string page = work_file(dir.path(), c == 0 ? "DM009NUK.PDT" : "DM109NUK.PDT");
    EXPECT_EQ(record_count(page, c == 0 ? "$0  JJ_NUK04" : "$0  JJ_NUK14"), 27u);
  }
}

// Short walls as deep as the body (Ds 15 over the body from -10 to -25, Dl 0): no unimproved
// soil lies below them, so the pull-out check does not apply. Its line holds nothing and is not
// failed, as the line of a check the pattern does not have; the summary page shows the row as
// not checked, and the pull-out pages say why.
TEST(BoundarySections, ShortWallsAsDeepAsTheBodyHaveNoPullOut) {
  qvt::testing::TempDir dir;
  write_sample_input(dir.path(), "sample_block_quay", [](model::ProjectModel& m) {
    deep_wall_body(m);
    m.conditions.body_dims.ds = 15, m.conditions.body_dims.dl = 0;
  });
  CheckSummary s;
  ASSERT_TRUE(run_chain(dir.path(), s));
  const auto anz = read_lines(dir.path() / "CAL_ANZ.DAT");
  ASSERT_TRUE(anz && anz->size() >= 16u);
  for (int c = 0; c < 2; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ((*anz)[static_cast<std::size_t>(c * CHECK_LINE_COUNT + CHECK_PULLOUT)],
              "0.000000,0.000000,0.000000,0.000000,0");
    EXPECT_TRUE(check_line_not_applicable(CHECK_PULLOUT, check_summary_line(s, c, CHECK_PULLOUT)));
    const std::string page = cp932_to_utf8_lossy(
        work_file(dir.path(), c == 0 ? "DM009NUK.PFM" : "DM109NUK.PFM"));
    EXPECT_NE(page.find("は該当しません。"), std::string::npos) << page;
    EXPECT_NE(page.find("短壁の下端 -25.000 m が改良体の下端 -25.000 m にあり"), std::string::npos);
  }
  // No message: nothing went wrong.
  EXPECT_EQ(work_file(dir.path(), "stderr.txt").find("抜け出し"), std::string::npos)
      << work_file(dir.path(), "stderr.txt");
}

// The block quay's body made `width` wide: the improved soil, the body's boxes and the land
// side's action points move with its land end.
void widen_body(model::ProjectModel& m, double width) {
  model::ProjectConditions& c = m.conditions;
  c.body_dims.width = width;
  c.body_dims.bs = width;
  model::PressurePointList& land = c.pressure_points[SIDE_ACTIVE];
  for (int k = 0; k < land.count; ++k) land.x[k] = width;
  for (model::WallBlock& b : m.wall_blocks)
    if (b.block_type == BLOCK_SOIL_RECTANGLE) b.polygon.vertex_x[0] = width;
}

// A body as wide as the extents the front end accepts (1e5 m) weighs 2.4e7 kN/m and turns
// 1.2e12 kN·m/m about its toe: the chain computes it, and what it hands on is read back as its
// own, by the engines and by the front end's reader of the eccentric check's hand-over.
TEST(BoundarySections, ABodyAsWideAsTheExtentsAllowComputes) {
  qvt::testing::TempDir dir;
  write_sample_input(dir.path(), "sample_block_quay",
                     [](model::ProjectModel& m) { widen_body(m, SECTION_EXTENT_LIMIT); });
  CheckSummary s;
  ASSERT_TRUE(run_chain(dir.path(), s));
  const auto hand_over = results::read_eccentric_load_file(dir.path() / "CAL_HEN.DAT", 2, true);
  ASSERT_TRUE(hand_over) << work_file(dir.path(), "CAL_HEN.DAT");
  EXPECT_DOUBLE_EQ(hand_over->body_width, SECTION_EXTENT_LIMIT);
}

// The deep wall body as wide as the extents allow (1e5 m): its pull-out resistance grows with
// the width B and what pulls does not, so every step's factor is far above 1.200. Worked as for
// the 20 m body above, from zb = -12.75 down by h (normal case; the steps at h = 0.5, 1.0, ...
// and at the layer boundary -20, h = 7.25, 26 in all):
//   Fs(h) = ((71 + 73 h + 2 h^2) B + (87.5 + 5 h) h) / ((104.7 + h + 6.06) h),
// smallest at h = 8 (to -20.75): (783 x 1e5 + 127.5 x 8) / (118.76 x 8)
// = 78301020 / 950.08 = 82415.1861 -> 82415.186 (h = 7.5 gives 82418.33, h = 8.5 82470.44).
// That is more than the 9,999.999 the governing factor once started from: no step replaced it
// and the check failed with every step's factor printed ＯＫ. The governing factor is the
// smallest step's, however large. In the seismic case the inertia of what pulls grows with B as
// the resistance does, so its factor stays finite (its band formula not worked here); it passes.
TEST(BoundarySections, APullOutFarAboveItsFactorPasses) {
  qvt::testing::TempDir dir;
  write_sample_input(dir.path(), "sample_block_quay", [](model::ProjectModel& m) {
    deep_wall_body(m);
    widen_body(m, SECTION_EXTENT_LIMIT);
  });
  CheckSummary s;
  ASSERT_TRUE(run_chain(dir.path(), s));
  for (int c = 0; c < 2; ++c) {
    SCOPED_TRACE(c);
    const auto cu = static_cast<std::size_t>(c);
    EXPECT_EQ(check_summary_line(s, c, CHECK_PULLOUT).failed, 0);
    EXPECT_DOUBLE_EQ(s.values[cu][CV_PULLOUT_FROM_LEVEL], -12.75);
    EXPECT_GT(s.values[cu][CV_PULLOUT_FS], check_summary_line(s, c, CHECK_PULLOUT).limit);
  }
  EXPECT_DOUBLE_EQ(s.values[0][CV_PULLOUT_FS], 82415.186);
  EXPECT_DOUBLE_EQ(s.values[0][CV_PULLOUT_TO_LEVEL], -20.75);
}

// The text of the first field record `number` of a print data file, UTF-8, blanks trimmed.
std::string field_text(const fs::path& dir, const char* pdt, int number) {
  char head[8];
  std::snprintf(head, sizeof head, "%02d  ", number);
  for (const std::string& line : split_lines(cp932_to_utf8_lossy(work_file(dir, pdt))))
    if (line.rfind(head, 0) == 0) return std::string(trim_blanks(line.substr(4)));
  return "(no field " + std::to_string(number) + ")";
}

// A body 1,000 m wide on the block quay's sand: its allowable bearing capacity passes the typed
// stresses' bound of 100,000 kN/m2 by far, and is one number with one verdict on the bearing
// page, in CAL_ANZ.DAT (the results table's row) and on the stability summary page; it used to
// be written there as a limit of 0 and failed while the page said ＯＫ.
// The bearing layer: beta 1.0, gamma' 10 kN/m3, Nr 93.7, Nq 64.2, F 2.5 (normal); the base at
// -25.0 under the sea side's clay from the seabed -10.0 (gamma' 6): q' = 6 x 15 = 90 kN/m2; the
// resultant within the middle third, B' = B = 1000:
//   qa = 1/2.5 x (1.0 x 10 x 1000 x 93.7 + 90 x 64.2) + 90
//      = 0.4 x (937000 + 5778) + 90 = 377111.2 + 90 = 377201.200 kN/m2.
TEST(BoundarySections, ABearingCapacityAboveTheTypedStressesIsOneVerdictEverywhere) {
  qvt::testing::TempDir dir;
  write_sample_input(dir.path(), "sample_block_quay",
                     [](model::ProjectModel& m) { widen_body(m, 1000.0); });
  CheckSummary s;
  ASSERT_TRUE(run_chain(dir.path(), s));
  const CheckLine line = check_summary_line(s, 0, CHECK_BEARING);
  EXPECT_DOUBLE_EQ(line.limit, 377201.2);
  EXPECT_EQ(line.failed, 0);
  EXPECT_GT(line.value, 0);
  EXPECT_LT(line.value, line.limit);
  // The bearing page: qa and its verdict.
  EXPECT_EQ(field_text(dir.path(), "DM006SIJ.PDT", 10), "377201.2");  // eight columns
  EXPECT_EQ(field_text(dir.path(), "DM006SIJ.PDT", 14), "ＯＫ");
  // The results table's row and the summary page: the same qa, passed.
  const CheckRowText row = check_row_text(CHECK_BEARING, line, format_fixed);
  EXPECT_EQ(row.limit, "377201.200");
  EXPECT_EQ(row.sign, "≦");
  EXPECT_FALSE(row.failed);
  EXPECT_EQ(field_text(dir.path(), "DMMCALAS.PDT", 7), "377201.2");  // in its eight columns
  EXPECT_EQ(field_text(dir.path(), "DMMCALAS.PDT", 8), "ＯＫ");
  EXPECT_EQ(field_text(dir.path(), "DMMCALAS.PDT", 42), "≦");
}


// The wall sample on a weak clay: beyond the practical formula's range k・B'/cb ＞ 4 the method
// takes qa ＝ 0, and the bearing page prints qa 0.000 with ＯＵＴ. CAL_ANZ.DAT carries that 0
// as the capacity (one that could not be computed is written apart from it), so the results
// table's row and the stability summary page show 0.000 with the sign its numbers have, as the
// page does, where they showed 「－」 as for a capacity never computed.
// The bearing clay: c0 15 kN/m2 at the cohesion reference level -15.0, the body's base; k 4
// kN/m3; B' 18.0 in both cases (the resultant within the middle third):
//   cb = rnd((-15 - (-15)) x 4 + 15) = 15.000,  k・B'/cb = rnd(4 x 18 / 15) = 4.800 ＞ 4: qa = 0.
TEST(BoundarySections, AClayBearingCapacityBeyondTheFormulasRangeIsZeroEverywhere) {
  qvt::testing::TempDir dir;
  engine::testing::write_project_input(
      dir.path(), fs::path(QVT_SOURCE_DIR) / "data" / "samples" / "sample_wall_caisson_clay",
      [](model::ProjectModel& m) {
        m.conditions.cohesion_reference_level = -15;
        m.conditions.bearing_layer.cohesion = 15;
      });
  CheckSummary s;
  ASSERT_TRUE(run_chain(dir.path(), s));
  struct Case {
    const char* page;
    int value, limit, mark, sign;  // the summary page's fields of the case
  } cases[] = {{"DM006SIJ.PDT", 6, 7, 8, 52}, {"DM106SIJ.PDT", 29, 30, 31, 59}};
  for (int c = 0; c < 2; ++c) {
    SCOPED_TRACE(c);
    const Case& k = cases[c];
    // The bearing page: the range worked, qa 0 and its verdict against the reaction.
    EXPECT_EQ(field_text(dir.path(), k.page, 24), "4.000×18.000/15.000 ＝ 4.800 ＞ 4：q$Sa$Z ＝ 0 とする");
    EXPECT_EQ(field_text(dir.path(), k.page, 16), "0.000");
    EXPECT_EQ(field_text(dir.path(), k.page, 20), "ＯＵＴ");
    const std::string reaction = field_text(dir.path(), k.page, 19);
    // CAL_ANZ.DAT: the reaction against the capacity 0, failed.
    const CheckLine line = check_summary_line(s, c, CHECK_BEARING);
    EXPECT_EQ(line.limit, 0);
    EXPECT_EQ(line.failed, 1);
    EXPECT_EQ(format_fixed(line.value, 3), reaction);
    // The results table's row and the summary page: the same numbers, the sign they have.
    const CheckRowText row = check_row_text(CHECK_BEARING, line, format_fixed);
    EXPECT_EQ(row.cell(), reaction + " ＞ 0.000");
    EXPECT_TRUE(row.failed);
    EXPECT_EQ(field_text(dir.path(), "DMMCALAS.PDT", k.value), reaction);
    EXPECT_EQ(field_text(dir.path(), "DMMCALAS.PDT", k.limit), "0.000");
    EXPECT_EQ(field_text(dir.path(), "DMMCALAS.PDT", k.mark), "ＯＵＴ");
    EXPECT_EQ(field_text(dir.path(), "DMMCALAS.PDT", k.sign), "＞");
  }
}

}  // namespace
}  // namespace qvt::jorpela
