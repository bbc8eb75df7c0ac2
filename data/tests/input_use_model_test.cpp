// Every input the reports of a sample print is one its calculation used, and every input they
// mark 「－」 is one it did not: each input stepped, the chain run again and every result
// compared (input_use.h). Each finding names the input and the file that moved or printed it.
#include "data/tests/input_use.h"
#include "data/tests/section_edits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qvt::report_testing {
namespace {

// Steps every printed input of the section and fails on each fault; what
// each input did is kept beside the runs for the reader of a failure.
void expect_each_input_used(const InputSection& section, const std::string& name, const char* what) {
  const fs::path runs = fs::path(QVT_REPORT_RUNS_DIR) / "input_use";
  std::vector<std::string> log;
  const std::vector<std::string> faults = check_inputs_used(section, runs / name, nullptr, 0, 3, &log);
  std::string all;
  for (const std::string& l : log) all += l + "\n";
  std::ofstream(runs / (name + ".txt")) << all;
  EXPECT_GT(log.size(), 60u) << "the inputs of the " << what << " were not all stepped";
  for (const std::string& f : faults) ADD_FAILURE() << f;
}

class SampleInputs : public ::testing::TestWithParam<const char*> {};

TEST_P(SampleInputs, EachPrintedInputMovesAResultOrIsMarked) {
  const std::string sample = GetParam();
  const InputSection section{sample, fs::path(QVT_SOURCE_DIR) / "data" / "samples" / sample, {}, {}};
  expect_each_input_used(section, sample, "sample");
}

// A choice declared as giving the same numbers on the samples by chance moves a result on a
// section where its values differ.
TEST(CoincidentChoices, MoveAResultWhereTheirValuesDiffer) {
  struct Case {
    const char* input;
    const char* sample;
    std::function<void(model::ProjectModel&)> change;
  };
  const Case cases[] = {
      // kh 0.12 with the apparent kh by γ/(γ－10)・k: a sand of γ 18 under water gives
      // 18 / 8 × 0.12 = 0.270, kept at 0.27 to 0.01 but 0.25 by 二捨三五入 (0.27 → 0.25).
      {"震度の丸め方法", "sample_block_rectangle_sand",
       [](model::ProjectModel& m) {
         m.conditions.seismic_coef_earth = 0.12;
         m.conditions.apparent_coef_method = 1;
       }},
      // The wall sample's land clays with c 2 kN/m2 at every depth (k 0): the seismic root
      // 1 − tanθ・(Σγh＋2w)/(2c) turns negative wherever tanθ・(Σγh＋2w) > 4, as at a clay top
      // under Σγh 50 kN/m2 with k' 0.1 (0.1 × 50 = 5 > 4), and the typed angle is taken there.
      {"粘性土崩壊角 地震時", "sample_wall_caisson_clay",
       [](model::ProjectModel& m) {
         for (model::SoilLayer& l : m.conditions.soil_layers[SIDE_ACTIVE])
           if (l.soil_type != 0) {
             l.cohesion = 2.0;
             l.cohesion_gradient = 0.0;
           }
       }},
  };
  setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    ASSERT_TRUE(std::any_of(std::begin(kCoincidentOnSamples), std::end(kCoincidentOnSamples),
                            [&](const DeclaredInput& d) { return c.input == std::string(d.name); }));
    const InputSection section{c.sample, fs::path(QVT_SOURCE_DIR) / "data" / "samples" / c.sample,
                               c.change, {}};
    auto m = std::make_unique<model::ProjectModel>();
    model::reset_project_to_defaults(*m);
    const std::vector<PrintedInput> inputs = printed_inputs(*m);
    const auto input = std::find_if(inputs.begin(), inputs.end(),
                                    [&](const PrintedInput& p) { return p.name == c.input; });
    ASSERT_NE(input, inputs.end());
    const fs::path dir = fs::path(QVT_REPORT_RUNS_DIR) / "input_use" / "coincident";
    ASSERT_EQ(run_section(section, dir / "base", nullptr, 0), "");
    ASSERT_EQ(run_section(section, dir / "run", &*input, +1), "");
    const InputOutcome o = compare_runs(dir / "base", dir / "run", input->amount, false);
    EXPECT_EQ(o.kind, InputOutcome::moved);
    EXPECT_TRUE(o.on_checklist);
  }
}

// A run's folder, emptied, holding the one page `name` as written (`text` UTF-8) where one is
// given; and a step that moved nothing, its echo on the pages named.
fs::path run_with_page(const char* folder, const char* name, const std::string* text) {
  const fs::path dir = fs::path(QVT_REPORT_RUNS_DIR) / "input_use" / folder;
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  if (text) std::ofstream(dir / name, std::ios::binary) << utf8_to_cp932_lossy(*text);
  return dir;
}
InputOutcome unmoved_printed_on(const std::vector<std::string>& pages) {
  InputOutcome o;
  o.kind = InputOutcome::unmoved;
  o.printed = true;
  o.printed_on = pages;
  return o;
}

// A required factor or an option that one check alone takes is excused where that check's page
// says it took none of it, and only there: each case a bearing page as the run would write it,
// the step's echo on the pages named.
TEST(CheckTookNone, OnlyWhereTheCheckPageSaysSo) {
  const std::string head = "原地盤の許容支持力　  〈常  時〉\n  26  12  15   9   5   0   x\n";
  struct Case {
    const char* what;
    const char* input;
    const char* page;  // DM006SIJ.PDT as written, UTF-8; null for none
    std::vector<std::string> printed_on;
    bool excused;
    const char* file = "DM006SIJ.PDT";  // the page written
  };
  const std::vector<Case> cases = {
      {"not computed: the page is its own text", "支持力安全率 常時",
       "$1  DM006SIJ.PFM\n$E  3\n", {"DM0000JK.PDT", "QVT_CHE1.PFM"}, true},
      {"the factor marked beside qa 0", "支持力安全率 常時",
       "$1  JJ_SIJ02.PFM\n14     －\n16     0.000\n$E  5\n", {"DM0000JK.PDT"}, true},
      {"computed, the factor compared", "支持力安全率 常時",
       "$1  JJ_SIJ02.PFM\n14  2.500\n16   655.243\n$E  5\n", {"DM0000JK.PDT"}, false},
      {"another case's page", "支持力安全率 地震時", "$1  DM006SIJ.PFM\n$E  3\n",
       {"DM0000JK.PDT"}, false},
      {"printed on a page that calculates", "支持力安全率 常時", "$1  DM006SIJ.PFM\n$E  3\n",
       {"DM0000JK.PDT", "DM005HAN.PDT"}, false},
      {"no page of the check written", "支持力安全率 常時", nullptr, {"DM0000JK.PDT"}, false},
      {"an input no one check takes", "海底面傾斜角", "$1  DM006SIJ.PFM\n$E  3\n",
       {"QVT_CHE1.PFM"}, false},
      // The sandy bearing layer's Nγ, which the bearing capacity alone takes: none where the
      // capacity is not computed (the ground reaction not found), taken where it is worked.
      {"Nγ, the capacity not computed", "支持層 Ｎγ", "$1  DM006SIJ.PFM\n$E  3\n",
       {"DM0000JK.PDT", "QVT_CHE2.PFM"}, true},
      {"Nγ worked into qa", "支持層 Ｎγ",
       "$1  JJ_SIJ01.PFM\n03  114.000\n10   655.243\n$E  5\n", {"DM0000JK.PDT"}, false},
      // The tangent circles' improvement ratio on floating clay, which the sliding does not
      // take: none where the internal stress is not computed (seed 167, 138), taken where it is.
      {"ap, the internal stress not computed", "改良率 ap", "$1  DM008ORK.PFM\n$E  3\n",
       {"DM0000JK.PDT", "QVT_CHE1.PFM"}, true, "DM008ORK.PDT"},
      {"ap, the internal stress worked", "改良率 ap", "$1  JY_ORK01.PFM\n05   80.000\n$E  4\n",
       {"DM0000JK.PDT", "QVT_CHE1.PFM"}, false, "DM008ORK.PDT"},
      // The pull-out's required factor where the pull-out is not computed (seed 269, 49), and
      // where its steps compare with it.
      {"pull-out factor, not computed", "抜け出し安全率 常時", "$1  DM009NUK.PFM\n$E  3\n",
       {"DM0000JK.PDT", "QVT_CHE1.PFM"}, true, "DM009NUK.PDT"},
      {"pull-out factor compared", "抜け出し安全率 常時",
       "$1  JJ_NUK01.PFM    JJ_NUK01.PZK\n$0  JJ_NUK06.PFM\n06  1.2\n$E  5\n",
       {"DM0000JK.PDT", "QVT_CHE1.PFM"}, false, "DM009NUK.PDT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string page = c.page ? head + c.page : "";
    const fs::path dir = run_with_page("check_took_none", c.file, c.page ? &page : nullptr);
    const InputOutcome o = unmoved_printed_on(c.printed_on);
    EXPECT_EQ(check_took_none(dir, c.input, o), c.excused);
    const PrintedInput input{c.input, 0.1, {}};
    EXPECT_EQ(input_fault("s", input, o, dir).empty(), c.excused);
  }
}

// An input echoed beside checks that were not computed is excused where every page that echoes
// it, but the input pages and the hand-over, says its check was not computed: the sliding page
// of a clay bearing layer whose cohesion at the base falls below 0 shows that cb beside why.
TEST(EchoedBesideChecksNotComputed, OnlyWhereEveryPageThatEchoesItSaysSo) {
  const std::string head = "改良地盤系の滑動      〈常  時〉\n  26  12  15   9   5   0   x\n";
  const std::string not_worked = "$1  JY_KAT02.PFM\n01   -5.896\n11  ＯＵＴ\n$0  DM003KAT.PFM\n";
  const std::string worked = "$1  JY_KAT02.PFM\n01   12.104\n11  ＯＫ\n";
  struct Case {
    const char* what;
    std::string page;  // DM003KAT.PDT as written, UTF-8
    std::vector<std::string> printed_on;
    bool excused;
  };
  const std::vector<Case> cases = {
      {"cb below 0, the sliding not computed", not_worked,
       {"CAL_HEN.DAT", "DM0000JK.PDT", "DM003KAT.PDT", "QVT_CHE2.PFM"}, true},
      {"the sliding worked with cb", worked, {"DM0000JK.PDT", "DM003KAT.PDT"}, false},
      {"echoed on the input pages alone", not_worked, {"DM0000JK.PDT", "QVT_CHE2.PFM"}, false},
      {"also on a page that calculates", not_worked,
       {"DM003KAT.PDT", "DM005HAN.PDT"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string page = head + c.page;
    const fs::path dir = run_with_page("echoed_not_computed", "DM003KAT.PDT", &page);
    const InputOutcome o = unmoved_printed_on(c.printed_on);
    EXPECT_EQ(echoed_beside_checks_not_computed(dir, o), c.excused);
    const PrintedInput input{"支持層 粘着力", 5.0, {}};
    EXPECT_EQ(input_fault("s", input, o, dir).empty(), c.excused);
  }
}

// The hand-over to the eccentric inclined load check is a use: a sandy bearing layer's γ where
// the bearing capacity was not computed moves no result of the chain, but the check the engineer
// runs from the results takes it. Printed beside a calculation that did not take it, it is
// still a fault.
TEST(HandedToEccentricCheck, OnlyWhereTheOtherPagesPrintTheInputs) {
  struct Case {
    const char* what;
    std::vector<std::string> printed_on;
    bool excused;
  };
  const std::vector<Case> cases = {
      {"input pages and the hand-over", {"CAL_HEN.DAT", "DM0000JK.PDT", "QVT_CHE2.PFM"}, true},
      {"the hand-over alone", {"CAL_HEN.DAT"}, true},
      {"input pages alone", {"DM0000JK.PDT", "QVT_CHE2.PFM"}, false},
      {"also beside the bearing capacity", {"CAL_HEN.DAT", "DM0000JK.PDT", "DM006SIJ.PDT"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const InputOutcome o = unmoved_printed_on(c.printed_on);
    EXPECT_EQ(handed_to_eccentric_check(o), c.excused);
    const PrintedInput input{"支持層 単位体積重量", 1.0, {}};
    EXPECT_EQ(input_fault("s", input, o).empty(), c.excused);
  }
}

// A mark that comes and goes with the input's own value: each case a checklist page of the
// section's run and of the stepped one, and a result file that moved (or not). Where every line
// that changed changed its marks, the input's own line is one of them: marked in one run, though
// the step moved a result. A line of another input whose mark follows this one's value
// (the R.W.L.'s step making a layer's γ' count) comes with the input's own echo, and passes; a
// value worked from the input that moved with no line printing the input's own is a fault too:
// the input's own line stands marked in both runs.
TEST(MarkedAtOneValue, OnlyWhereEveryChangedChecklistLineChangedItsMark) {
  const std::string vertical = "    %主働土圧を流動土圧に置き換えた場合、鉛直方向の土圧は無視%\n";
  const auto line = [&](const char* box, const char* note) {
    std::string l = vertical;
    l.replace(l.find('%'), 1, box);
    l.replace(l.find('%'), 1, note);
    return l;
  };
  const std::string marked = line("－", "（液状化する層がない断面では用いない）");
  const std::string ticked = line("■", "（無条件に無視）");
  const std::string rwl0 = "    潮位（RWL）：               -0.568\n";
  const std::string rwl1 = "    潮位（RWL）：               -0.468\n";
  const std::string kh0 = "    見かけの震度：直接入力（0.200）\n";
  const std::string kh1 = "    見かけの震度：直接入力（0.250）\n";
  const std::string row0 = "  1：   3.000   0.600  砂質土   40.00        －        －    18.000        －\n";
  const std::string row1 = "  1：   3.000   0.600  砂質土   40.00        －        －    18.000    10.000\n";
  struct Case {
    const char* what;
    std::string base, run;
    bool moved;
    bool fault;
  };
  const std::vector<Case> cases = {
      {"own line marked at the typed value, moved", marked + rwl0, ticked + rwl0, true, true},
      {"own line marked at the stepped value, moved", ticked + rwl0, marked + rwl0, true, true},
      {"another line's mark follows the input's echo", rwl0 + row0, rwl1 + row1, true, false},
      {"own line marked at one value, nothing moved", marked, ticked, false, false},
      {"own line used at the typed value, nothing moved", ticked, marked, false, true},
      {"the echo alone, moved", rwl0, rwl1, true, false},
      // A value worked from the input moved by other than the step (0.05 for 0.1), the input's
      // own line, marked in both runs, unchanged.
      {"a value worked from it alone, moved", kh0, kh1, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path base = run_with_page("marked_at_one_value/base", "QVT_CHE1.PFM", &c.base);
    const fs::path run = run_with_page("marked_at_one_value/run", "QVT_CHE1.PFM", &c.run);
    const std::string result = c.moved ? "2" : "1";
    std::ofstream(base / "CAL_ANZ.DAT") << "1";
    std::ofstream(run / "CAL_ANZ.DAT") << result;
    const InputOutcome o = compare_runs(base, run, 0.1, false);
    EXPECT_EQ(o.kind, c.moved ? InputOutcome::moved : InputOutcome::unmoved);
    const PrintedInput input{"流動土圧の鉛直方向", 0, {}};
    EXPECT_EQ(!input_fault("s", input, o).empty(), c.fault) << input_fault("s", input, o);
  }
}

// The cohesion gradient's step moves the cohesion at the layer's far end from the reference line
// by the cohesion's own step (5 kN/m2), and by no less than 0.5 kN/m3: over a layer a millimetre
// below the line, 0.5 moved c by 0.0005 and no printed number with it.
TEST(CohesionGradientStep, MovesTheCohesionAtTheLayersFarEndByTheCohesionsStep) {
  auto m = std::make_unique<model::ProjectModel>();
  model::reset_project_to_defaults(*m);
  m->conditions.cohesion_reference_level = -10.0;
  m->conditions.pressure_points[SIDE_PASSIVE].count = 5;
  const struct {
    double top, bottom, step;
  } cases[] = {
      {-10.000, -10.001, 5000.0},  // a millimetre below the line
      {-10.001, -13.327, 1.503},   // 5 / 3.327, rounded up to the thousandth
      {-13.327, -30.000, 0.5},     // 20 m down: 0.25 would do, 0.5 is the least
      {-4.000, -9.000, 0.834},     // above the line: its far end 6 m from it
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    model::SoilLayer& l = m->conditions.soil_layers[SIDE_PASSIVE][i];
    l.top_level = cases[i].top, l.bottom_level = cases[i].bottom, l.soil_type = 1;
  }
  const std::vector<PrintedInput> inputs = printed_inputs(*m);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string name = "受働側 層 " + std::to_string(i + 1) + " k";
    const auto it = std::find_if(inputs.begin(), inputs.end(),
                                 [&](const PrintedInput& p) { return p.name == name; });
    ASSERT_NE(it, inputs.end()) << name;
    EXPECT_DOUBLE_EQ(it->amount, cases[i].step) << name;
  }
}

// ---------------------------------------------------------------------------------------------
// Kinds of section the samples are not: built from a sample, each input held to the rule.

// A sample's project as its files hold it.
std::unique_ptr<model::ProjectModel> sample_project(const char* sample) {
  auto m = std::make_unique<model::ProjectModel>();
  model::reset_project_to_defaults(*m);
  engine::testing::LastMessage rec;
  if (!model::load_project_files((fs::path(QVT_SOURCE_DIR) / "data" / "samples" / sample).string(),
                                 *m, rec))
    ADD_FAILURE() << sample << " does not load";
  return m;
}

// Splits the layer of `side` that holds `level` inside it in two at that level; false where no
// layer holds it inside it.
bool split_layer(model::ProjectModel& m, int side, double level, const model::SoilLayer* below) {
  return edits::split_layer(m, side, level, below).empty();
}

// The wall sample with its body's bottom 0.5 m into a sand bearing layer under its clay (the
// block sample's sand, on both sides, and its bearing layer), and a tie pulling the body
// landward in both cases.
void wall_into_sand_under_clay(model::ProjectModel& m) {
  const auto block = sample_project("sample_block_rectangle_sand");
  const model::SoilLayer sand = block->conditions.soil_layers[SIDE_PASSIVE][0];
  ASSERT_EQ(sand.soil_type, 0);
  m.conditions.bearing_layer = block->conditions.bearing_layer;
  ASSERT_EQ(m.conditions.bearing_layer.soil_type, 0);
  const double level = m.conditions.body_dims.dh1 + 0.5;
  for (int side : {SIDE_ACTIVE, SIDE_PASSIVE}) {
    ASSERT_TRUE(split_layer(m, side, level, &sand)) << side;
  }
  for (int c = 0; c < 2; ++c) {
    const int k = m.conditions.external_force_counts[c]++;
    model::ExternalForce& f = m.conditions.external_forces[c][k];
    f.name = "係船柱の引張り";
    f.horizontal = -250.0;
    f.x = m.conditions.body_reactions[0].check_x;
    f.y = m.conditions.body_reactions[0].check_y;
  }
}

// The tangent-circle sample on the lattice sample's clay bearing layer (with its cohesion's
// reference level), its seabed sloped 5.7°, its land layers parted at the L.W.L. and the R.W.L.
void circle_on_clay_sloped_seabed(model::ProjectModel& m) {
  const auto lattice = sample_project("sample_lattice_block_clay");
  m.conditions.bearing_layer = lattice->conditions.bearing_layer;
  ASSERT_NE(m.conditions.bearing_layer.soil_type, 0);
  m.conditions.cohesion_reference_level = lattice->conditions.cohesion_reference_level;
  m.conditions.seabed_slope_angle = 5.7;
  for (int k : {1, 2}) {
    const double level = m.conditions.water_levels[k];
    const auto& layers = m.conditions.soil_layers[SIDE_ACTIVE];
    const auto end = layers.begin() + input_steps::layer_count(m, SIDE_ACTIVE);
    const bool on_boundary = std::any_of(layers.begin(), end, [&](const model::SoilLayer& l) {
      return std::abs(l.top_level - level) < 0.0005 || std::abs(l.bottom_level - level) < 0.0005;
    });
    if (!on_boundary) {
      ASSERT_TRUE(split_layer(m, SIDE_ACTIVE, level, nullptr)) << level;
    }
  }
}

struct NewKind {
  const char* name;
  const char* sample;
  void (*change)(model::ProjectModel&);
};
class NewKindInputs : public ::testing::TestWithParam<NewKind> {};

TEST_P(NewKindInputs, EachPrintedInputMovesAResultOrIsMarked) {
  const NewKind& k = GetParam();
  const InputSection section{k.name, fs::path(QVT_SOURCE_DIR) / "data" / "samples" / k.sample,
                             k.change, {}};
  expect_each_input_used(section, k.name, "section");
}

// The lattice sample checked in the normal case alone: every value of the seismic case, and
// every option only the seismic case takes, moves nothing.
void lattice_normal_only(model::ProjectModel& m) { m.conditions.seismic_check = 0; }
// The block sample (sandy land layers, none liquefied) with the liquefied pressures' vertical box
// unticked: ticking it leaves nothing out and moves nothing, so the box is marked, though the
// ticked value, whose step to the unconditional one moves the results, is not.
void block_vertical_unticked(model::ProjectModel& m) { m.conditions.liquefied_vertical_rule = 0; }

// The tangent-circle sample (sand on the land side) with a sea side of clay alone (c 30 kN/m2
// at every depth) and a seabed sloped 5.7°: the clay options of the active clay, the slope and
// the passive table's seismic coefficient are taken by nothing.
void circle_sea_clay_under_land_sand(model::ProjectModel& m) {
  const auto& land = m.conditions.soil_layers[SIDE_ACTIVE];
  ASSERT_TRUE(std::all_of(land.begin(), land.begin() + input_steps::layer_count(m, SIDE_ACTIVE),
                          [](const model::SoilLayer& l) { return l.soil_type == 0; }));
  auto& sea = m.conditions.soil_layers[SIDE_PASSIVE];
  for (int i = 0; i < input_steps::layer_count(m, SIDE_PASSIVE); ++i) {
    model::SoilLayer& l = sea[static_cast<std::size_t>(i)];
    l.soil_type = 1;
    l.phi = 0;
    l.cohesion = 30.0;
    l.cohesion_gradient = 0.0;
  }
  m.conditions.seabed_slope_angle = 5.7;
}

// The block sample on a clay bearing layer whose cohesion, given at the base (-15), is 5 kN/m2
// growing 3 kN/m2 a metre below it: cb ＝ 5 ＋ 3×(-15 － (-15)) ＝ 5 and k・B'/cb ＝ 3 × B' / 5
// > 4 for any B' over 6.7 m (3 × 16 / 5 ＝ 9.6 on the 16 m body), so the capacity is 0 whatever
// the required factor (the bearing page marks it) in both cases.
void block_on_clay_beyond_formula(model::ProjectModel& m) {
  const auto lattice = sample_project("sample_lattice_block_clay");
  m.conditions.bearing_layer = lattice->conditions.bearing_layer;
  ASSERT_NE(m.conditions.bearing_layer.soil_type, 0);
  m.conditions.bearing_layer.cohesion = 5.0;
  m.conditions.bearing_layer.cohesion_gradient = 3.0;
  m.conditions.cohesion_reference_level = m.conditions.body_dims.dh1;
  ASSERT_GT(m.conditions.body_dims.width, 6.7);
}

// The lattice sample with its land layers all clay (c 30 kN/m2 at every depth) and its R.W.L.
// on its L.W.L.: no residual water, and no block given by its weight, so the water's unit
// weight is taken by nothing; the vertical rule of liquefied pressures has no sandy land layer
// to act on, whichever its value; with the sample's sea side of clay alone no coefficient takes
// the ground's slope or the wall friction.
void lattice_land_clay_one_water_level(model::ProjectModel& m) {
  m.conditions.water_levels[2] = m.conditions.water_levels[1];
  auto& land = m.conditions.soil_layers[SIDE_ACTIVE];
  for (int i = 0; i < input_steps::layer_count(m, SIDE_ACTIVE); ++i) {
    model::SoilLayer& l = land[static_cast<std::size_t>(i)];
    l.soil_type = 1;
    l.phi = 0;
    l.cohesion = 30.0;
    l.cohesion_gradient = 0.0;
  }
}

// The block sample (sand on the land side) with the seabed the active pressures take typed inside
// a land layer under the R.W.L. and the apparent kh by the general formula: the shallow clay
// method has no clay to act on, though method 1 once kept the sand whole through that seabed and
// so moved its apparent coefficients.
void block_sand_seabed_inside_land_sand(model::ProjectModel& m) {
  const double rwl = m.conditions.water_levels[2];
  auto& land = m.conditions.soil_layers[SIDE_ACTIVE];
  const int n = input_steps::layer_count(m, SIDE_ACTIVE);
  for (int i = 0; i < n; ++i) {
    const model::SoilLayer& l = land[static_cast<std::size_t>(i)];
    const double top = std::min(l.top_level, rwl);
    if (l.soil_type == 0 && top - l.bottom_level > 1.0) {
      m.conditions.active_seabed_rule = 1;
      m.conditions.active_seabed_level = std::round((top + l.bottom_level) / 2 * 1000) / 1000;
      break;
    }
  }
  ASSERT_EQ(m.conditions.active_seabed_rule, 1) << "no land sand layer to type the seabed in";
  m.conditions.apparent_coef_method = 1;
  m.conditions.seismic_check = 2;
}

INSTANTIATE_TEST_SUITE_P(
    Sections, NewKindInputs,
    ::testing::Values(NewKind{"wall_into_sand_under_clay", "sample_wall_caisson_clay",
                              wall_into_sand_under_clay},
                      NewKind{"circle_on_clay_sloped_seabed", "sample_circle_counterfort_sand",
                              circle_on_clay_sloped_seabed},
                      NewKind{"lattice_normal_only", "sample_lattice_block_clay",
                              lattice_normal_only},
                      NewKind{"circle_sea_clay_under_land_sand", "sample_circle_counterfort_sand",
                              circle_sea_clay_under_land_sand},
                      NewKind{"block_on_clay_beyond_formula", "sample_block_rectangle_sand",
                              block_on_clay_beyond_formula},
                      NewKind{"lattice_land_clay_one_water_level", "sample_lattice_block_clay",
                              lattice_land_clay_one_water_level},
                      NewKind{"block_vertical_unticked", "sample_block_rectangle_sand",
                              block_vertical_unticked},
                      NewKind{"block_sand_seabed_inside_land_sand", "sample_block_rectangle_sand",
                              block_sand_seabed_inside_land_sand}),
    [](const ::testing::TestParamInfo<NewKind>& i) { return std::string(i.param.name); });

INSTANTIATE_TEST_SUITE_P(Samples, SampleInputs,
                         ::testing::Values("sample_block_rectangle_sand", "sample_wall_caisson_clay",
                                           "sample_circle_counterfort_sand",
                                           "sample_lattice_block_clay"));

}  // namespace
}  // namespace qvt::report_testing
