// Whole sections moved along x and up or down in y across the accepted range, every block,
// level, water level, point and range with them, run through the eight engines: every result
// is the one of the section where it stood. The result chain's forces, moments and checks, the
// check summary, the eccentric check's hand-over and every value of the reports and figures
// are held to the section at 0; a coordinate or a level printed may differ from it by the
// shift alone. Site coordinates run to tens of kilometres; the result must not depend on them.
#include "common/cp932.h"
#include "data/tests/report_sections.h"
#include "data/tests/section_shift.h"
#include "frontend/model/conditions_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace qvt::report_testing {
namespace {

struct Section {
  const char* name;
  fs::path base;  // the project files without their suffix
};

void PrintTo(const Section& s, std::ostream* os) { *os << s.name; }

std::vector<Section> sections() {
  const fs::path samples = fs::path(QVT_SOURCE_DIR) / "data" / "samples";
  const fs::path fixtures = fs::path(QVT_SOURCE_DIR) / "common" / "tests" / "sections";
  return {{"block", samples / "sample_block_rectangle_sand"},
          {"circle", samples / "sample_circle_counterfort_sand"},
          {"lattice", samples / "sample_lattice_block_clay"},
          {"wall", samples / "sample_wall_caisson_clay"},
          {"block_quay", fixtures / "sample_block_quay"},
          {"caisson_quay", fixtures / "sample_caisson_quay"}};
}

// Along x to both sides, past 10 km and near the ends of the range where the sections (some
// tens of metres deep and a hundred across) still fit; down in y as far, every level below the
// datum; and both together. (Up, the land side's layers reach to 999.99 only, and a working
// writes a level above the datum in another form than one below it, "890.000 － 887.000"
// for "13.000 － 10.000", which a comparison of numbers cannot hold to the other.)
const std::vector<Shift>& shifts() {
  static const std::vector<Shift> v = {{-20000, 0}, {-12000, 0}, {12000, 0},    {20000, 0},
                                       {98000, 0},  {-98000, 0}, {0, -20000},   {0, -5000},
                                       {0, -98000}, {12000, -5000}};
  return v;
}

// The section's chain run in a folder of its own for each test (`test`): the engines only (the
// values are in their files).
fs::path run_section(const char* test, const Section& s, Shift shift) {
  const fs::path dir = runs_folder() / test / s.name / shift_name(shift);
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  qvt::engine::testing::write_project_input(
      dir, s.base, [shift](model::ProjectModel& m) { EXPECT_EQ(shift_section(m, shift), ""); });
  for (const char* engine : kEngineChain) {
    const int code = run_engine(dir, engine);
    EXPECT_EQ(code, 0) << s.name << " " << shift_name(shift) << " " << engine << ": "
                       << qvt::engine::testing::work_file(dir, "stderr.txt");
    if (code != 0) break;
  }
  return dir;
}

class SectionShift : public ::testing::TestWithParam<Section> {
 protected:
  void SetUp() override { ::setenv("SOURCE_DATE_EPOCH", "1797325500", 1); }
  void TearDown() override { ::unsetenv("SOURCE_DATE_EPOCH"); }
};

TEST_P(SectionShift, EveryResultIsTheOneAtZero) {
  const Section& s = GetParam();
  const fs::path zero = run_section("section_shift", s, {});
  if (HasFailure()) return;
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(zero))
    if (is_text_result(entry.path())) files.push_back(entry.path().filename().string());
  // The report's print data, its generated pages and tables, the figures, the check summary
  // and the hand-over at least.
  ASSERT_GE(files.size(), 20u);
  for (const Shift& shift : shifts()) {
    SCOPED_TRACE(std::string(s.name) + " moved " + shift_name(shift));
    const fs::path moved = run_section("section_shift", s, shift);
    if (HasFailure()) return;
    for (const std::string& d : chain_differences(zero, moved, shift)) ADD_FAILURE() << d;
    for (const std::string& f : files)
      for (const std::string& d : text_differences(zero, moved, f, shift)) ADD_FAILURE() << d;
    if (HasFailure()) return;  // one shift's findings are enough to read
  }
}

// Moved by a shift with millimetres, whose products with a force have more decimals than a
// moment prints, a section still gives every result of the section at 0: the chain's
// weights, forces, moments about the toe and checks, and the check summary (its levels
// moved with the section). (The block tables' moments about the origin are each rounded where
// they stand, so their sums differ from the ones at 0 and the force times the shift by the
// rounding of their terms.) The arms about the toe of a centroid on a half millimetre rounded
// as absolute coordinates gave other reactions and capacities at 9,999.999 m.
TEST_P(SectionShift, TheResultsOfASectionMovedByMillimetresAreTheOnesAtZero) {
  const Section& s = GetParam();
  const fs::path zero = run_section("section_shift_mm", s, {});
  if (HasFailure()) return;
  for (const Shift shift : {Shift{9999.999, 0}, Shift{-97999.999, -4999.999}}) {
    SCOPED_TRACE(std::string(s.name) + " moved " + shift_name(shift));
    const fs::path moved = run_section("section_shift_mm", s, shift);
    if (HasFailure()) return;
    for (const std::string& d : chain_differences(zero, moved, shift)) ADD_FAILURE() << d;
    // The pull-out's levels move.
    for (const std::string& d : text_differences(zero, moved, "CAL_ANZ.DAT", shift)) ADD_FAILURE() << d;
  }
}

// Worked by hand at the shift y -5,000: a level -10.000 moves to -5010.000; a moment about
// the origin 100.000 beside its force 12.500 to 100 + 12.5 x (-5000) = -62400.000, within its
// last digit and the force's own rounding, 0.0005 x 5000 = 2.5 (-62402.500), not beyond
// (-62402.503); a number 0.5 or 1.0 off is no number of the section, though each is the shift
// times 0.0001 or 0.0002; and a number a unit of its last digit off (100.001, 7.26) is a
// rounding fault, the level moved a unit too far (-5010.001) too.
TEST(SameOrMoved, HoldsEachNumberExactlyButForItsNamedRules) {
  const Shift s{0, -5000};
  const std::vector<double> row = {12.5, 100.0};
  const struct {
    const char *at_zero, *moved;
    bool same;
  } cases[] = {
      {"-10.000", "-5010.000", true},     {"100.000", "-62400.000", true},
      {"100.000", "-62402.500", true},    {"100.000", "-62402.503", false},
      {"100.000", "100.500", false},      {"100.000", "101.000", false},
      {"100.000", "100.001", false},      {"7.25", "7.26", false},
      {"7.25", "7.27", false},            {"7.25", "7.25", true},
      {"-10.000", "-5010.001", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(same_or_moved(c.at_zero, c.moved, s, row, {}), c.same) << c.at_zero << " " << c.moved;
}

// The engines round a half to the even neighbour. A centroid x = M / W of a row printing W
// 8.000 and M 20.004 is 2.5005: it prints 2.500 at 0 and, moved by 10,000.001 m, 10002.5015
// prints 10002.502 (2.501 moved), both even. With M 20.012, x = 2.5015 prints 2.502 at 0 and
// 10002.5025 prints 10002.502 (2.501 moved): a pair 2.501 / 10002.503 would hold an odd
// number. M 20.0045 gives 2.5005625, 0.06 of a unit off the half: it rounds up at 0 and moved
// alike. 2.499 and 2.500 are no neighbours of 2.5005, 2.500 and 10002.503 two units apart.
TEST(SameOrMoved, AQuotientAtAHalfRoundsToTheEvenNeighbour) {
  const Shift s{10000.001, 0};
  const struct {
    std::vector<double> row;
    const char *at_zero, *moved;
    bool same;
  } cases[] = {
      {{8.0, 20.004}, "2.500", "10002.502", true},  {{8.0, 20.012}, "2.502", "10002.502", true},
      {{8.0, 20.012}, "2.501", "10002.503", false}, {{8.0, 20.0045}, "2.500", "10002.502", false},
      {{8.0, 20.004}, "2.499", "10002.501", false}, {{8.0, 20.004}, "2.500", "10002.503", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(same_or_moved(c.at_zero, c.moved, s, c.row, {}), c.same) << c.at_zero << " " << c.moved;
}

// The block sample's shear check at 0 and 12 km along x: τ = 117.301 kN/m2 against the
// allowable 250 in the normal case, 163.950 against 375 in the seismic case, both passed. (The
// body's front was once sought from 9,999.999 m: at 12 km no shear plane was found, the check
// stood as not computed and failed.)
TEST_F(SectionShift, TheBlockSampleKeepsItsShearCheckPastTenKilometres) {
  const Section block = sections().front();
  for (const Shift shift : {Shift{}, Shift{12000, 0}}) {
    SCOPED_TRACE(shift_name(shift));
    const fs::path dir = run_section("block_shear_shift", block, shift);
    const std::vector<std::string> anz =
        split_lines(read_file_bytes(dir / "CAL_ANZ.DAT").value_or(""));
    ASSERT_GE(anz.size(), 13u);
    EXPECT_EQ(anz[4], "117.301000,250.000000,0");
    EXPECT_EQ(anz[12], "163.950000,375.000000,0");
  }
}

// A side adhesion row's height zu - zl writes its levels by their signs, so a section moved
// across the datum writes another form; the comparison reads the levels back and holds each to
// the shift, and nothing else passes.
TEST(ShiftComparison, AnAdhesionHeightHoldsItsLevelsWhateverFormTheirSignsGiveIt) {
  const struct {
    const char* at_zero;
    const char* moved;
    Shift shift;
    bool same;
  } cases[] = {
      // across 0 at 0, both below it moved 0.782 m down
      {"  0.201 ,1/2×(31.036+58.579) , ( 0.201+10.000),,,",
       " -0.581 ,1/2×(31.036+58.579) , (10.782- 0.581),,,", {0, -0.782}, true},
      // depths at 0, levels 563.131 m up; a ratio after the bracket stays as it is
      {"-10.500 ,1/2×(56.453+64.631) , (13.226-10.500)×1.000,規定=面 ,,",
       "552.631 ,1/2×(56.453+64.631) , (552.631-549.905)×1.000,規定=面 ,,", {0, 563.131}, true},
      // across 0 at 0, levels 900 m up
      {"  3.000 ,1/2×(25.461+34.288) , ( 3.000+ 9.609),,,",
       "903.000 ,1/2×(25.461+34.288) , (903.000-890.391),,,", {12.5, 900}, true},
      // along x alone nothing moves
      {"-10.000 ,1/2×( 7.510+11.476) , (16.611-10.000),",
       "-10.000 ,1/2×( 7.510+11.476) , (16.611-10.000),", {-98000, 0}, true},
      // the lower level two millimetres off (one is the last digit's rounding)
      {"-10.000 ,1/2×( 7.510+11.476) , (16.611-10.000),",
       "890.000 ,1/2×( 7.510+11.476) , (890.000-883.387),", {0, 900}, false},
      // the height kept but both levels moved by another amount
      {"  0.201 ,1/2×(31.036+58.579) , ( 0.201+10.000),,,",
       " -0.579 ,1/2×(31.036+58.579) , (10.780- 0.579),,,", {0, -0.782}, false},
      // a cohesion changed beside a sound height
      {"-10.000 ,1/2×( 7.510+11.476) , (16.611-10.000),",
       "890.000 ,1/2×( 7.610+11.476) , (890.000-883.389),", {0, 900}, false},
  };
  const fs::path dir = runs_folder() / "adhesion_height";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moved);
    for (const char* side : {"at", "moved"}) fs::create_directories(dir / side);
    ASSERT_TRUE(replace_file_bytes(dir / "at" / "M_FTYA_A.PFM",
                                   utf8_to_cp932_lossy(c.at_zero) + "\n"));
    ASSERT_TRUE(replace_file_bytes(dir / "moved" / "M_FTYA_A.PFM",
                                   utf8_to_cp932_lossy(c.moved) + "\n"));
    EXPECT_EQ(text_differences(dir / "at", dir / "moved", "M_FTYA_A.PFM", c.shift).empty(),
              c.same);
  }
}

// A moment about the origin moves by a force the file prints times the shift; a moment about
// the toe, and any other number, stays to its last digit, however small the shift (a factor of
// four decimals times a shift under a metre would make any change of it).
TEST(ShiftComparison, AMomentMovesByAPrintedForceTimesTheShiftAndNothingElseDoes) {
  const struct {
    const char* at_zero;
    const char* moved;
    Shift shift;
    bool same;
  } cases[] = {
      // My = W y of a row: -78.264 x (1.550 - 0.782) = -60.107
      {"扶壁   縦 ,   -78.264 ,   4.100 ,   1.550 ,    -320.882 ,    -121.309",
       "扶壁   縦 ,   -78.264 ,   4.100 ,   0.768 ,    -320.882 ,     -60.107", {0, -0.782}, true},
      // a subtotal's moment, a sum of rounded terms: 7019.103 x -0.782 = -5488.9385 against
      // -5488.941
      {"小計(x･yは重心),  7019.103 ,   5.987 ,  -6.134 ,   42022.084 ,  -43054.048",
       "小計(x･yは重心),  7019.103 ,   5.987 ,  -6.916 ,   42022.084 ,  -48542.989", {0, -0.782},
       true},
      // the arm about the toe kept, its moment 2 thousandths off
      {"2, 改良体          , 改 良 体,19167.984 , 133.111 , 2551469.519",
       "2, 改良体          , 改 良 体,19167.984 , 133.111 , 2551469.517", {0.331, 0}, false},
      // the arm about the origin moved a millimetre less than the section
      {"扶壁   縦 ,   -78.264 ,   4.100 ,   1.550 ,    -320.882 ,    -121.309",
       "扶壁   縦 ,   -78.264 ,   4.100 ,   0.769 ,    -320.882 ,     -60.185", {0, -0.782}, false},
  };
  const fs::path dir = runs_folder() / "moment_shift";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moved);
    for (const char* side : {"at", "moved"}) fs::create_directories(dir / side);
    ASSERT_TRUE(replace_file_bytes(dir / "at" / "BKVM_00.PFM", utf8_to_cp932_lossy(c.at_zero) + "\n"));
    ASSERT_TRUE(replace_file_bytes(dir / "moved" / "BKVM_00.PFM", utf8_to_cp932_lossy(c.moved) + "\n"));
    EXPECT_EQ(text_differences(dir / "at", dir / "moved", "BKVM_00.PFM", c.shift).empty(), c.same);
  }
}

// A level the placer set beside its line at 0 and, longer in the moved section, joined to the
// texts of its row there: the figures hold other texts and records, and agree where their words
// agree and each number is the one at 0 or moved by the shift (100 m down: +3.000 to -97.000).
TEST(ShiftComparison, ALevelJoinedToItsRowByThePlacerReadsTheSame) {
  const std::string at_zero = "K  884 1249   70   70   90 2\n  +3.000\nK  881 2359   70   70   90 2\n"
                              "γ=16.100、γ'=－\n";
  const struct {
    const char* moved;
    bool same;
  } cases[] = {
      {"K  878 2054   70   70   90 2\n-97.000  γ=16.100、γ'=－\nL  800 2204  843 2051 0 2\n", true},
      // the layer's weight other than at 0
      {"K  878 2054   70   70   90 2\n-97.000  γ=16.200、γ'=－\nL  800 2204  843 2051 0 2\n", false},
      // the level moved a millimetre less than the section
      {"K  878 2054   70   70   90 2\n-96.999  γ=16.100、γ'=－\nL  800 2204  843 2051 0 2\n", false},
      // a word of the text lost
      {"K  878 2054   70   70   90 2\n-97.000  γ=16.100\nL  800 2204  843 2051 0 2\n", false},
  };
  const fs::path dir = runs_folder() / "placed_texts";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moved);
    for (const char* side : {"at", "moved"}) fs::create_directories(dir / side);
    ASSERT_TRUE(replace_file_bytes(dir / "at" / "JS_KJKZ.PZK", utf8_to_cp932_lossy(at_zero)));
    ASSERT_TRUE(replace_file_bytes(dir / "moved" / "JS_KJKZ.PZK", utf8_to_cp932_lossy(c.moved)));
    EXPECT_EQ(text_differences(dir / "at", dir / "moved", "JS_KJKZ.PZK", {0, -100}).empty(), c.same);
  }
}

// Two levels led out beside the figure, the first by three lines at 0 and one moved, the second
// by one at 0 and three moved: the records are as many, but a text stands where the other
// figure has a line, so they are read as texts, each the one at 0 moved by the shift (100 m
// down: -10.000 to -110.000, -12.604 to -112.604).
TEST(ShiftComparison, TextsLedOutByOtherLinesOfTheSameCountReadTheSame) {
  const std::string at_zero =
      "K 3560 6115   70   70   90 2\n -10.000\nL 3574 4995 3574 5030 0 2\n"
      "L 3574 5030 3547 5065 0 2\nL 3547 5065 3547 5415 0 2\n"
      "K 3560 5765   70   70   90 2\n -12.604\nL 3597 4995 3597 5765 0 2\n";
  const struct {
    const char* moved;
    bool same;
  } cases[] = {
      {"K 3560 4995   70   70   90 2\n-110.000\nL 3574 4995 3574 4995 0 2\n"
       "K 3583 5835   70   70   90 2\n-112.604\nL 3597 4995 3597 5030 0 2\n"
       "L 3597 5030 3542 5065 0 2\nL 3542 5065 3542 5415 0 2\n",
       true},
      // the second level moved a millimetre less than the section
      {"K 3560 4995   70   70   90 2\n-110.000\nL 3574 4995 3574 4995 0 2\n"
       "K 3583 5835   70   70   90 2\n-112.603\nL 3597 4995 3597 5030 0 2\n"
       "L 3597 5030 3542 5065 0 2\nL 3542 5065 3542 5415 0 2\n",
       false},
      // a text lost, a line in its place
      {"K 3560 4995   70   70   90 2\n-110.000\nL 3574 4995 3574 4995 0 2\n"
       "L 3583 5835 3583 5835 0 2\nL 3583 5835 3583 5835 0 2\nL 3597 4995 3597 5030 0 2\n"
       "L 3597 5030 3542 5065 0 2\nL 3542 5065 3542 5415 0 2\n",
       false},
  };
  const fs::path dir = runs_folder() / "led_out_texts";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moved);
    for (const char* side : {"at", "moved"}) fs::create_directories(dir / side);
    ASSERT_TRUE(replace_file_bytes(dir / "at" / "M_FRKDV.PZK", utf8_to_cp932_lossy(at_zero)));
    ASSERT_TRUE(replace_file_bytes(dir / "moved" / "M_FRKDV.PZK", utf8_to_cp932_lossy(c.moved)));
    EXPECT_EQ(text_differences(dir / "at", dir / "moved", "M_FRKDV.PZK", {0, -100}).empty(), c.same);
  }
}

INSTANTIATE_TEST_SUITE_P(Sections, SectionShift, ::testing::ValuesIn(sections()),
                         [](const ::testing::TestParamInfo<Section>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace qvt::report_testing
