// A layer boundary that stands on the level of another (a water level, the seabed, the seabed
// less 10 m), reached by arithmetic far from the datum: the earth pressures and the checks are
// those the method gives for the levels as printed, wherever the section stands. One chain a
// case (the section and its moved twins).
#include "common/cp932.h"
#include "common/result_chain_base.h"
#include "common/textfile.h"
#include "data/tests/report_sections.h"
#include "data/tests/section_shift.h"
#include "engines/common/result_chain_file.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace qvt::report_testing {
namespace {

// The lattice sample sunk 10.310 m (its seabed and the body's top at -20.310, the body's bottom
// at -25.310), with the water of a harbour near the datum and one soft clay behind the body from
// the ground at 2.627 down to the body's bottom:
//   L.W.L. -0.307, R.W.L. -0.306 (H.W.L. 1.500); kh 0.03 for the earth pressure and the
//   inertia, the apparent seismic coefficient 0.06 below the R.W.L.; the clay 16.0 kN/m3 in
//   air, 5.9 submerged, c 30 kN/m2 at every depth (no gradient); surcharge 10 / 5 kN/m2.
// The active side's records: the ground 2.627 to the R.W.L. -0.306 (2.933 m, in air), the
// R.W.L. to the seabed -20.310 (20.004 m), the seabed to the body's rear bottom -25.310 (5 m);
// -20.310 - 10 = -30.310 lies below the body, so no boundary there. The middle record's bottom,
// worked as its top less its thickness, is -0.306 - 20.004 = -20.310000000000002 in binary:
// below the seabed by a sliver, whereas 1 mm higher (-0.305 - 20.004 = -20.309) it is on it.
// The section moved by `s` and every coordinate of it typed anew, to the millimetre, as its
// engineer types a section at its site: the arithmetic of the move leaves no bits below the
// millimetre in the files (-10.0 - 10.310 is -20.310000000000002 in binary, typed -20.310).
std::string moved_and_typed(model::ProjectModel& m, Shift s) {
  if (std::string problem = shift_section(m, s); !problem.empty()) return problem;
  const auto typed = [](double& v) { v = std::round(v * 1000) / 1000; };
  model::ProjectConditions& c = m.conditions;
  for (double& w : c.water_levels) typed(w);
  for (double* v : {&c.cohesion_reference_level, &c.active_seabed_level, &c.dynamic_water_level,
                    &c.body_dims.ref_x, &c.body_dims.ref_y, &c.body_dims.dh1, &c.body_dims.dh2})
    typed(*v);
  for (int side = 0; side < 2; ++side) {
    model::PressurePointList& p = c.pressure_points[side];
    for (int i = 0; i < p.count; ++i) {
      typed(p.x[static_cast<std::size_t>(i)]);
      typed(p.y[static_cast<std::size_t>(i)]);
    }
    for (model::SoilLayer& l : c.soil_layers[side]) typed(l.top_level), typed(l.bottom_level);
  }
  for (model::WallBlock& blk : m.wall_blocks) {
    if (blk.block_type == model::BLOCK_EMPTY) continue;
    for (model::BlockHead* h : {&blk.caisson.head, &blk.polygon.head, &blk.quad.head,
                                &blk.counterfort.head, &blk.library.head})
      for (double* v : {&h->ref_x, &h->ref_y, &h->mark_x, &h->mark_y, &h->label_x, &h->label_y})
        typed(*v);
  }
  engine::testing::LastMessage rec;
  if (!model::rebuild_all_block_outlines(m, rec)) return "the blocks are not rebuilt: " + rec.last;
  return "";
}

void harbour_clay(model::ProjectModel& m) {
  ASSERT_EQ(moved_and_typed(m, {0, -10.310}), "");
  model::ProjectConditions& c = m.conditions;
  c.water_levels[0] = 1.500;
  c.water_levels[1] = -0.307;
  c.water_levels[2] = -0.306;
  c.seismic_check = 2;
  c.seismic_coef_earth = 0.03;
  c.seismic_coef_inertia = 0.03;
  c.apparent_seismic_coef = 0.06;
  // Westergaard over the water in front, H = -0.307 + 20.310 = 20.003 m:
  // 7/12 x 0.03 x 10.1 x 20.003^2 = 70.721, at -20.310 + 0.4 x 20.003 = -12.309.
  c.dynamic_water_force = 70.721;
  c.dynamic_water_level = -12.309;
  model::PressurePointList& p = c.pressure_points[qvt::SIDE_ACTIVE];
  const double x = p.x[0], bottom = c.body_dims.dh1;
  p.count = 2;
  p.x[0] = p.x[1] = x;
  p.y[0] = 2.627;
  p.y[1] = bottom;
  for (auto& l : c.soil_layers[qvt::SIDE_ACTIVE]) l = model::SoilLayer{};
  model::SoilLayer& clay = c.soil_layers[qvt::SIDE_ACTIVE][0];
  clay.top_level = 2.627;
  clay.bottom_level = bottom;
  clay.soil_type = 1;
  clay.unit_weight_air = 16.0;
  clay.unit_weight_submerged = 5.9;
  clay.cohesion = 30.0;
  clay.cohesion_gradient = 0.0;
}

struct Case {
  const char* name;
  Shift shift;
  // Every coordinate typed anew to the millimetre after the move; a half millimetre is left as
  // the move's arithmetic leaves it (0.0005, -20.3095), for the engines to read.
  bool typed = true;
};

struct Results {
  double active_force = 0, active_moment = 0;  // the seismic case's, kN/m and kN·m/m
  std::string overturning_line;                // the seismic case's line of CAL_ANZ.DAT
  std::string pressure_page;                   // the seismic earth pressure data (CP932)
};

Results run_case(const Case& k) {
  const fs::path dir = runs_folder() / "levels_on_levels" / k.name;
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  qvt::engine::testing::write_project_input(
      dir, fs::path(QVT_SOURCE_DIR) / "data" / "samples" / "sample_lattice_block_clay",
      [&k](model::ProjectModel& m) {
        harbour_clay(m);
        EXPECT_EQ(k.typed ? moved_and_typed(m, k.shift) : shift_section(m, k.shift), "");
      });
  Results r;
  for (const char* engine : kEngineChain) {
    const int code = run_engine(dir, engine);
    EXPECT_EQ(code, 0) << k.name << " " << engine << ": "
                       << qvt::engine::testing::work_file(dir, "stderr.txt");
    if (code != 0) return r;
  }
  const std::string chain = read_file_bytes(dir / kResultChainFileName).value_or("");
  const auto layers = engine::decode_result_chain_layers(
      chain.substr(0, result_chain_size(ChainStage::earth_pressure)), ChainStage::earth_pressure);
  EXPECT_TRUE(layers.has_value()) << k.name;
  if (layers) {
    r.active_force = layers->base.force_summary[1].slot[6];
    r.active_moment = layers->base.force_summary[1].slot[22];
  }
  r.pressure_page = read_file_bytes(dir / "DM102DAT.PDT").value_or("");
  const std::vector<std::string> lines =
      split_lines(read_file_bytes(dir / "CAL_ANZ.DAT").value_or(""));
  if (lines.size() >= 16) r.overturning_line = lines[8 + 1];
  return r;
}

// The fields of every block of `form` in a page's print data, by number, their values trimmed.
std::vector<std::map<int, std::string>> blocks_of(const std::string& page, const std::string& form) {
  std::vector<std::map<int, std::string>> out;
  bool in = false;
  for (const std::string& line : split_lines(page)) {
    if (line.rfind("$", 0) == 0) {
      in = line == "$0  " + form;
      if (in) out.emplace_back();
      continue;
    }
    if (!in || line.size() < 4 || !std::isdigit(static_cast<unsigned char>(line[0])) ||
        !std::isdigit(static_cast<unsigned char>(line[1])))
      continue;
    std::string value = line.substr(4);
    value.erase(0, value.find_first_not_of(' '));
    out.back()[std::stoi(line.substr(0, 2))] = value;
  }
  return out;
}

class LevelsOnLevels : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("SOURCE_DATE_EPOCH", "1797325500", 1); }
  void TearDown() override { ::unsetenv("SOURCE_DATE_EPOCH"); }
};

// The seismic case of harbour_clay, worked by hand (w = 5.0 kN/m2 seismic, c = 30, Kc 0.5,
// formula 1 and 2 compared, the band below the seabed by its static value at s - 10 = -30.310,
// every ζ and θ to 0.1°; θ = atan 0.03 = 1.7° above the R.W.L., atan 0.06 = 3.4° below it):
//   Σγh: 2.627 0; -0.306 2.933 x 16.0 = 46.928; -20.310 + 20.004 x 5.9 = 118.024 -> 164.952;
//        -25.310 + 5 x 5.9 = 29.500 -> 194.452.
//   seismic (式-1) p = (S + w) sin(ζ + θ)/(cos θ sin ζ) - c/(cos ζ sin ζ),
//   ζ = atan √(1 - tan θ (S + 2w)/(2c)):
//     2.627 (θ 1.7): ζ 44.9, p1 -54.851, p2 = 0.5 x 5.000 = 2.500 -> 2.500
//     -0.306 (θ 1.7): ζ 44.6, p1 -6.515, p2 = 0.5 x 51.928 = 25.964 -> 25.964
//     -0.306 (θ 3.4): ζ 44.2, p1 -4.923 -> 25.964
//     -20.310, the middle record's bottom ON the seabed (depth 0: the seismic form, k' 0.06,
//       θ 3.4): ζ 42.3, p1 = 169.952 x sin 45.7 / (cos 3.4 sin 42.3) - 30/(cos 42.3 sin 42.3)
//       = 120.781, p2 84.976 -> 120.781 (the same at the top of the record below).
//     -25.310 (in the band, θ 0): at s - 10, Σγh + w = 164.952 + 59.000 + 5 = 228.952,
//       static 228.952 - 60 = 168.952 (> 114.476); interpolated over the record's 5 m of the
//       10 m: 120.781 + 48.171 x 5/10 = 144.8665 -> 144.866 (an intensity's half goes to the
//       even thousandth), above the top value 120.781.
//   (Taken as below the seabed, the middle record's bottom would be interpolated from its top:
//   25.964 + (168.952 - 25.964) x 20.004/30.004 = 121.296, with k' and θ dropped.)
//   Load items (a triangle on each end, 0.5 p h, centroid the mean of its corner levels to the
//   millimetre, arm above the body's front bottom -25.310; a force and a moment to the
//   thousandth with a half away from zero, 0.5 x 120.781 x 5 = 301.9525 -> 301.953):
//     2.627/-0.306 h 2.933: 0.5 x 2.500 x 2.933 = 3.666 at 1.649 (arm 26.959) -> 98.832;
//                           0.5 x 25.964 x 2.933 = 38.076 at 0.672 (25.982) -> 989.291
//     -0.306/-20.310 h 20.004: 0.5 x 25.964 x 20.004 = 259.692 at -6.974 (18.336) -> 4761.713;
//                              0.5 x 120.781 x 20.004 = 1208.052 at -13.642 (11.668)
//                              -> 14095.551
//     -20.310/-25.310 h 5: 0.5 x 120.781 x 5 = 301.953 at -21.977 (3.333) -> 1006.409;
//                          0.5 x 144.866 x 5 = 362.165 at -23.643 (1.667) -> 603.729
//   Σ force 3.666 + 38.076 + 259.692 + 1208.052 + 301.953 + 362.165 = 2173.604 kN/m,
//   Σ moment 98.832 + 989.291 + 4761.713 + 14095.551 + 1006.409 + 603.729 = 21555.525.
// Moved up by 1 mm, down by 16 km, along x by 10 km or both, or by half a millimetre (read as
// the millimetre above, or as none), nothing of it changes; nor does the overturning check,
// which takes this moment. Its seismic factor, about the body's front bottom (the page's terms):
//   resisting  M_W 28327.300 + M_AV 0 + M_F 15085.980 + M_OV 0 + M_P 956.291 = 44369.571
//   overturning M_K 1524.277 + M_RW 3.125 + M_AH 21555.525 (above) + M_OH 0 + M_DW 919.444
//              = 24002.371, where M_DW = 70.721 x (-12.309 - (-25.310)) = 70.721 x 13.001
//              = 919.444 and M_RW is the R.W.L. a millimetre over the L.W.L.: 0.010 kN/m2
//              over 25.003 m, 0.250 kN/m at 12.502 m
//   Fs = 44369.571 / 24002.371 = 1.84855 -> 1.848 >= 1.100: OK.
TEST_F(LevelsOnLevels, AClayPartEndingOnTheSeabedIsWorkedAsEndingThereWhereverTheSectionStands) {
  const std::vector<Case> cases = {{"at_its_place", {0, 0}},
                                   {"up_1mm", {0, 0.001}},
                                   {"down_16km", {0, -16378.546}},
                                   {"along_x_10km", {9999.999, 0}},
                                   {"both", {-16378.546, -9999.999}},
                                   {"up_half_mm", {0, 0.0005}, false},
                                   {"down_half_mm", {0, -0.0005}, false},
                                   {"along_x_half_mm", {-0.0005, 0}, false}};
  for (const Case& k : cases) {
    const Results r = run_case(k);
    EXPECT_NEAR(r.active_force, 2173.604, 0.0005) << k.name;
    EXPECT_NEAR(r.active_moment, 21555.525, 0.0005) << k.name;
    EXPECT_EQ(r.overturning_line, "1.848000,1.100000,0") << k.name;
    // One record interpolated below the seabed (the last), its bottom as worked: 144.866 is
    // not said to be below its top 120.781.
    const std::string taken = utf8_to_cp932_lossy("この値を層の下端の土圧強度とする。");
    const std::string raised = utf8_to_cp932_lossy("より小さいため");
    std::size_t n = 0;
    for (std::size_t at = 0; (at = r.pressure_page.find(taken, at)) != std::string::npos; ++at) ++n;
    EXPECT_EQ(n, 1u) << k.name;
    EXPECT_EQ(r.pressure_page.find(raised), std::string::npos) << k.name;
    // The soil table's clay part from the R.W.L. down to the seabed ends on the seabed, not
    // below it: its bottom keeps k' 0.06 and θ 3.4 (fields 09 and 11) as its top does; only the
    // part below the seabed, whose bottom is interpolated, has them dashed.
    const auto rows = blocks_of(r.pressure_page, "JS_DTT2.PFM");
    ASSERT_GE(rows.size(), 3u) << k.name;
    for (int field : {8, 9}) EXPECT_EQ(rows[1].count(field) ? rows[1].at(field) : "", "0.06") << k.name << " " << field;
    for (int field : {10, 11}) EXPECT_EQ(rows[1].count(field) ? rows[1].at(field) : "", "3.4") << k.name << " " << field;
    EXPECT_EQ(rows[2].count(8) ? rows[2].at(8) : "", "0.06") << k.name;
    EXPECT_NE(rows[2].count(9) ? rows[2].at(9) : "0.06", "0.06") << k.name;
  }
}

}  // namespace
}  // namespace qvt::report_testing
