// The eccentric inclined load pages of the shipped samples, written by the dialogs' own checks
// from the hand-overs the engines leave: every sum of section (1) printed term by term, Mo
// printed, e and 2e/B worked from what the page prints, and PRANDEL lays the pages out. The
// terms come from the same run's CAL_ANS.DAT; a missing, damaged or foreign one is refused
// with its message, never printed.
//
// QVT_ECCENTRIC_PAGES_DIR, when set, keeps the work folders there (with report.pdf) to be
// looked at.
#include "common/cp932.h"
#include "common/result_chain_base.h"
#include "common/tests/temp_dir.h"
#include "common/textfile.h"
#include "engines/common/tests/sample_work_folder.h"
#include "frontend/model/project_files.h"
#include "frontend/results/clay_check.h"
#include "frontend/results/eccentric_forces.h"
#include "frontend/results/sand_check.h"
#include "frontend/results/tests/eccentric_fixtures.h"
#include "frontend/results/tests/message_recorder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qvt::results {
namespace {

namespace fs = std::filesystem;
using testing::Recorder;

// A work folder: a temporary one, or a named one under QVT_ECCENTRIC_PAGES_DIR.
class WorkFolder {
 public:
  explicit WorkFolder(const std::string& name) {
    if (const char* keep = std::getenv("QVT_ECCENTRIC_PAGES_DIR")) {
      path_ = fs::path(keep) / name;
      fs::remove_all(path_);
      fs::create_directories(path_);
    } else {
      path_ = temp_.path() / name;
      fs::create_directories(path_);
    }
  }
  const fs::path& path() const { return path_; }

 private:
  qvt::testing::TempDir temp_;
  fs::path path_;
};

fs::path sample_base(const char* sample) {
  return fs::path(QVT_SOURCE_DIR) / "data" / "samples" / sample;
}

// The sample's project, for the values the dialogs are opened with.
std::unique_ptr<model::ProjectModel> sample_model(const char* sample, const fs::path& dir) {
  auto m = std::make_unique<model::ProjectModel>();
  m->work_folder = dir;
  model::reset_project_to_defaults(*m);
  model::testing::Recorder rec;
  EXPECT_TRUE(model::load_project_files(sample_base(sample).string(), *m, rec));
  return m;
}

void run_chain(const fs::path& dir, const char* sample) {
  engine::testing::write_project_input(dir, sample_base(sample));
  for (const char* program : engine::testing::kEngineChain)
    ASSERT_EQ(engine::testing::run_engine(dir, program), 0) << program;
}

int run_viewer(const fs::path& dir) {
  const std::string cmd = "cd '" + dir.string() + "' && QT_QPA_PLATFORM=offscreen '" QVT_BIN_DIR
                          "/PRANDEL' /PDF report.pdf </dev/null >/dev/null 2>viewer.txt";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The field records of a page, by their number, as UTF-8.
std::map<std::string, std::string> page_fields(const fs::path& file) {
  std::map<std::string, std::string> fields;
  for (const std::string& line : split_lines(read_file_bytes(file).value_or(""))) {
    if (line.size() >= 4 && std::isdigit(static_cast<unsigned char>(line[0])) &&
        std::isdigit(static_cast<unsigned char>(line[1])))
      fields[line.substr(0, 2)] = cp932_to_utf8_lossy(line.substr(4));
  }
  return fields;
}

struct Expected {
  const char* file;
  std::map<std::string, std::string> fields;
};

void expect_fields(const fs::path& dir, const Expected& e) {
  SCOPED_TRACE(e.file);
  const std::map<std::string, std::string> fields = page_fields(dir / e.file);
  for (const auto& [number, text] : e.fields) {
    const auto at = fields.find(number);
    ASSERT_NE(at, fields.end()) << "field " << number;
    EXPECT_EQ(at->second, text) << "field " << number;
  }
}

// The block sample (sand, no unimproved soil), as CAL_ANS.DAT holds its force summaries:
//   normal: W 2895.380, P_AV 138.882, P_OV 0, F_A 0, F_P 0:
//     V = 2895.380 + 138.882 = 3034.262; H = P_AH 518.612 + P_W 92.718 = 611.330;
//     tan = 611.330 / 3034.262 = 0.20148 -> 0.201;
//     Mr = M_W 25913.670 + M_AV 2222.112 + M_P 812.246 = 28948.028;
//     Mo = M_RW 709.384 + M_AH 2986.073 = 3695.457;
//     e = |(28948.028 - 3695.457) / 3034.262 - 16/2| = |8.32248 - 8| = 0.322; 2e/B = 0.04025
//     -> 0.040. The passive earth pressure left out of V and H: |P_PV| 130.558, P_P 487.250;
//     without its moment M_P, e would be |(28135.782 - 3695.457) / 3034.262 - 8| = 0.055.
//   seismic: V = 2830.380 + 202.934 = 3033.314; H = 757.220 + 92.718 + H_K 503.016 + P_DW
//     58.917 = 1411.871; Mr = 25296.170 + 3246.944 + 666.830 = 29209.944; Mo = M_K 4655.530 +
//     709.384 + 4323.000 + M_DW 530.253 = 10218.167; e = |(29209.944 - 10218.167) / 3033.314 -
//     8| = |6.26106 - 8| = 1.739; 2e/B = 0.217375 -> 0.217.
// The layer's phi is 40: the 40-degree chart, the largest not above it.
TEST(EccentricPages, BlockSampleSandPagesWorkEveryTermInNumbers) {
  WorkFolder work("block");
  const fs::path& dir = work.path();
  ASSERT_NO_FATAL_FAILURE(run_chain(dir, "sample_block_rectangle_sand"));
  const auto m = sample_model("sample_block_rectangle_sand", dir);
  Recorder sink;
  SandCheck check;
  const auto& f = m->conditions.safety_factors;
  ASSERT_EQ(check.load(dir, QVT_BIN_DIR, m->conditions.seismic_check,
                       m->conditions.bearing_layer.phi, {f[0][2], f[1][2]}, sink),
            SandCheck::Load::ready);
  ASSERT_TRUE(check.ok(sink)) << (sink.texts.empty() ? "" : sink.texts.back());
  const std::string phi = std::to_string(static_cast<int>(m->conditions.bearing_layer.phi));
  expect_fields(dir, {"DM006SHK.PDT",
                      {{"01", "  3034.262"},
                       {"40", "V ＝ W ＋ P$SAV$Z ＋ P$SOV$Z ＋ F$SA$Z ＋ F$SP$Z（F$SP$Z は下向きを正）"},
                       {"41", "2895.380 ＋ 138.882 ＋ 0.000 ＋ 0.000 ＋ 0.000 ＝ 3034.262 kN/m"},
                       {"43", "518.612 ＋ 92.718 ＋ 0.000 ＋ 0.000 ＋ 0.000 ＝ 611.330 kN/m"},
                       {"44", "   130.558"},
                       {"46", "   487.250"},
                       {"45", "611.330/3034.262"},
                       {"02", " 0.201"},
                       {"47", "25913.670 ＋ 2222.112 ＋ 0.000 ＋ 0.000 ＋ 812.246 ＝ 28948.028 kN・m/m"},
                       {"48", "  3695.457"},
                       {"49", "0.000 ＋ 709.384 ＋ 2986.073 ＋ 0.000 ＋ 0.000 ＝ 3695.457 kN・m/m"},
                       {"50", "|(28948.028 － 3695.457)/3034.262 － 16.000/2| ＝ 0.322 m"},
                       {"51", "2×0.322/16.000"},
                       {"05", " 0.040"},
                       // The reaction page's V takes P_PV (downward positive -130.558): its x =
                       // 25252.571 / 2903.704 = 8.697, e = 8 - 8.697 = -0.697, not 0.322.
                       {"52", "e は底面の中央から合力までの距離で、向きを問わない。地盤反力の頁の e ＝ B/2 － x"},
                       {"53", "は前趾側を正とし、x を受働土圧の鉛直成分 P$SPV$Z を含む V で求めるので、値が違う。"}}});
  expect_fields(dir, {"DM106SHK.PDT",
                      {{"41", "2830.380 ＋ 202.934 ＋ 0.000 ＋ 0.000 ＋ 0.000 ＝ 3033.314 kN/m"},
                       {"43", "757.220 ＋ 92.718 ＋ 503.016 ＋ 0.000 ＋ 58.917 ＝ 1411.871 kN/m"},
                       {"47", "25296.170 ＋ 3246.944 ＋ 0.000 ＋ 0.000 ＋ 666.830 ＝ 29209.944 kN・m/m"},
                       {"49", "4655.530 ＋ 709.384 ＋ 4323.000 ＋ 0.000 ＋ 530.253 ＝ 10218.167 kN・m/m"},
                       {"50", "|(29209.944 － 10218.167)/3033.314 － 16.000/2| ＝ 1.739 m"},
                       {"05", " 0.217"}}});
  EXPECT_EQ(page_fields(dir / "DM006SHK.PDT")["18"],
            "支持層の φ ＝ " + phi + "° 以下で最大の φ の図表（図表は φ 30°、35°、40°、45°。間は内挿しない）");
  EXPECT_EQ(run_viewer(dir), 0) << read_file_bytes(dir / "viewer.txt").value_or("");
}

// The lattice sample (clay, unimproved soil between the walls: W and W_s apart):
//   normal: V = W 3078.480 + W_s 56.640 + P_AV 62.476 + P_OV 0 + F_A 175.000 + F_P (-175.000, downward positive)
//     = 3197.596; H = 753.091 + 92.718 = 845.809; Mr = 32376.660 + 1124.568 + 3150.000 +
//     956.291 = 37607.519; Mo = 709.384 + 3581.912 = 4291.296; e = |(37607.519 - 4291.296) /
//     3197.596 - 18/2| = |10.41917 - 9| = 1.419; 2e/B = 0.15767 -> 0.158.
//   seismic: V = 3008.480 + 56.640 + 92.141 + 175.000 - 175.000 = 3157.261; H = 1017.965 +
//     92.718 + 547.296 + 58.917 = 1716.896; Mo = 5030.105 + 709.384 + 5018.721 + 530.253 =
//     11288.463; Mr = 31606.660 + 1658.538 + 3150.000 + 956.291 = 37371.489;
//     e = |(37371.489 - 11288.463) / 3157.261 - 9| = |8.26129 - 9| = 0.739.
// The cohesion at the base, cb, is 320.00 (k 4, the reference level's c0 300).
TEST(EccentricPages, LatticeSampleClayPagesWorkEveryTermInNumbers) {
  WorkFolder work("lattice");
  const fs::path& dir = work.path();
  ASSERT_NO_FATAL_FAILURE(run_chain(dir, "sample_lattice_block_clay"));
  const auto m = sample_model("sample_lattice_block_clay", dir);
  Recorder sink;
  ClayCheck check;
  const auto& f = m->conditions.safety_factors;
  ASSERT_EQ(check.load(dir, QVT_BIN_DIR, m->conditions.seismic_check, {f[0][2], f[1][2]}, sink),
            ClayCheck::Load::ready);
  ASSERT_TRUE(check.ok(sink)) << (sink.texts.empty() ? "" : sink.texts.back());
  expect_fields(dir, {"DM006SHK.PDT",
                      {{"40", "V ＝ W ＋ W$Ss$Z ＋ P$SAV$Z ＋ P$SOV$Z ＋ F$SA$Z ＋ F$SP$Z（F$SP$Z は下向きを正"
                              "。W$Ss$Z：壁間の未改良土の有効重量）"},
                       {"41", "3078.480 ＋ 56.640 ＋ 62.476 ＋ 0.000 ＋ 175.000 － 175.000 ＝ "
                              "3197.596 kN/m"},
                       {"43", "753.091 ＋ 92.718 ＋ 0.000 ＋ 0.000 ＋ 0.000 ＝ 845.809 kN/m"},
                       {"44", "     0.000"},
                       {"46", "   423.750"},
                       {"47", "32376.660 ＋ 1124.568 ＋ 3150.000 ＋ 0.000 ＋ 956.291 ＝ 37607.519 kN・m/m"},
                       {"48", "  4291.296"},
                       {"50", "|(37607.519 － 4291.296)/3197.596 － 18.000/2| ＝ 1.419 m"},
                       {"51", "2×1.419/18.000"},
                       {"05", " 0.158"},
                       {"07", "  4.00"},
                       {"08", " 320.000"},
                       // The reaction page's e = 9 - 10.419 = -1.419: its V is this V (no
                       // passive vertical component), the resultant landward of the middle.
                       {"52", "e は底面の中央から合力までの距離で、向きを問わない。地盤反力の頁の e ＝ B/2 － x"},
                       {"53", "は前趾側を正とし、合力は底面の中央より後端側にあるので、その頁の e は負。"}}});
  expect_fields(dir, {"DM106SHK.PDT",
                      {{"41", "3008.480 ＋ 56.640 ＋ 92.141 ＋ 0.000 ＋ 175.000 － 175.000 ＝ "
                              "3157.261 kN/m"},
                       {"43", "1017.965 ＋ 92.718 ＋ 547.296 ＋ 0.000 ＋ 58.917 ＝ 1716.896 kN/m"},
                       {"48", " 11288.463"},
                       {"49", "5030.105 ＋ 709.384 ＋ 5018.721 ＋ 0.000 ＋ 530.253 ＝ 11288.463 kN・m/m"},
                       {"50", "|(37371.489 － 11288.463)/3157.261 － 18.000/2| ＝ 0.739 m"},
                       // 8.261 m from the toe, seaward of the middle: the reaction page's e is
                       // 9 - 8.261 = 0.739 too.
                       {"52", "e は底面の中央から合力までの距離で、向きを問わない。地盤反力の頁の e ＝ B/2 － x と同じ値。"}}});
  EXPECT_EQ(run_viewer(dir), 0) << read_file_bytes(dir / "viewer.txt").value_or("");
}

using fixtures::force_summary_bytes;

// The hand-over V 1000 / 900, H 100 / 300, Mr 12000 / 11000, B 10, e 2 / 1.5, worked from:
//   normal: W 950 + P_AV 50 = 1000; H = P_AH 100; Mr = M_W 12000; Mo = M_AH 5000:
//     e = |(12000 - 5000) / 1000 - 5| = 2, 2e/B 0.4;
//   seismic: W 900; H = P_AH 200 + H_K 100 = 300; Mr = M_W 11000; Mo = M_AH 4000 + M_K 1250
//     = 5250: e = |(11000 - 5250) / 900 - 5| = 1.38889 -> 1.389, 2e/B 0.2778 -> 0.278.
const char* const kHandOver =
    "26,3,8,7,5,9,title\r\n1000.000000,900.000000\r\n100.000000,300.000000\r\n"
    "12000.000000,11000.000000\r\n10.000000\r\n2.000000,1.389000\r\n0.400000,0.278000\r\n"
    "2.000000\r\n50.000000\r\n10.000000\r\n20.000000\r\n150.000000,160.000000\r\n";

std::array<ForceSummarySlots, 2> hand_summaries() {
  std::array<ForceSummarySlots, 2> s{};
  s[0][FS_EFFECTIVE_WEIGHT] = 950;
  s[0][FS_ACTIVE_VERTICAL_FORCE] = 50;
  s[0][FS_ACTIVE_HORIZONTAL_FORCE] = 100;
  s[0][FS_EFFECTIVE_WEIGHT_MOMENT] = 12000;
  s[0][FS_ACTIVE_HORIZONTAL_MOMENT] = 5000;
  s[1][FS_EFFECTIVE_WEIGHT] = 900;
  s[1][FS_ACTIVE_HORIZONTAL_FORCE] = 200;
  s[1][FS_SEISMIC_INERTIA] = 100;
  s[1][FS_EFFECTIVE_WEIGHT_MOMENT] = 11000;
  s[1][FS_ACTIVE_HORIZONTAL_MOMENT] = 4000;
  s[1][FS_SEISMIC_INERTIA_MOMENT] = 1250;
  return s;
}

// The terms are held to the hand-over: the file of the same run is read; a missing, short or
// damaged one, or one whose sums are not the hand-over's (another run's), is refused with the
// message that says which; and both dialogs then stay without OK.
// A negative moment inside the bracket is written as a hand calculation writes it: Mo -500
// (the loads turn the body landward) is added by its size, and Mr -100 leads with its sign.
// V 1000, B 10: |(2000 + 500)/1000 - 5| = 2.5; |(-100 + 500)/1000 - 5| = 4.6.
TEST(EccentricPages, ANegativeMomentInTheEccentricityKeepsItsSignOnce) {
  const struct {
    double mr, mo, e;
    const char* text;
  } cases[] = {{2000, -500, 2.5, "|(2000.000 ＋ 500.000)/1000.000 － 10.000/2| ＝ 2.500 m"},
               {-100, -500, 4.6, "|(-100.000 ＋ 500.000)/1000.000 － 10.000/2| ＝ 4.600 m"},
               {2000, 0, 3.0, "|(2000.000 ＋ 0.000)/1000.000 － 10.000/2| ＝ 3.000 m"},
               {2000, 500, 3.5, "|(2000.000 － 500.000)/1000.000 － 10.000/2| ＝ 3.500 m"}};
  for (const auto& c : cases) {
    EccentricLoad load;
    load.vertical_force = {1000, 0};
    load.resisting_moment = {c.mr, 0};
    load.body_width = 10;
    load.eccentricity = {c.e, 0};
    EccentricTerms terms;
    terms.overturning_moment = {c.mo, 0};
    EXPECT_EQ(eccentric_load_working(load, terms, 0).eccentricity, c.text) << c.text;
  }
}

TEST(EccentricTerms, OnlyTheSameRunsForceSummariesAreRead) {
  qvt::testing::TempDir dir;
  ASSERT_TRUE(write_file_bytes(dir / kEccentricLoadFile, kHandOver));
  const std::optional<EccentricLoad> load = read_eccentric_load_file(dir / kEccentricLoadFile, 1);
  ASSERT_TRUE(load);
  const std::string good = force_summary_bytes(hand_summaries(), 10.0);
  ASSERT_TRUE(write_file_bytes(dir / kResultChainFileName, good));
  const EccentricTermsRead read = read_eccentric_terms(dir.path(), *load, 1);
  ASSERT_TRUE(read.terms) << read.message;
  EXPECT_DOUBLE_EQ(read.terms->overturning_moment[0], 5000.0);
  EXPECT_DOUBLE_EQ(read.terms->overturning_moment[1], 5250.0);

  auto changed = [&](int c, int slot, double v, double width = 10.0) {
    std::array<ForceSummarySlots, 2> s = hand_summaries();
    s[static_cast<std::size_t>(c)][static_cast<std::size_t>(slot)] = v;
    return force_summary_bytes(s, width);
  };
  const struct {
    const char* what;
    std::optional<std::string> bytes;  // nullopt: no file
    const char* message;
  } cases[] = {
      {"missing", std::nullopt, kForceSummaryUnreadableMessage},
      {"short", good.substr(0, good.size() - 1), kForceSummaryUnreadableMessage},
      // A byte put in after the base: every real of the file's later parts shifted.
      {"one byte longer", good + std::string(1, '\0'), kForceSummaryUnreadableMessage},
      // The base alone: the chain stopped after the block weights.
      {"the base alone", good.substr(0, RESULT_CHAIN_BASE_SIZE), kForceSummaryUnreadableMessage},
      {"a real that is no number", changed(0, FS_OTHER_VERTICAL_FORCE, std::nan("")),
       kForceSummaryUnreadableMessage},
      // V 1000.001: a term of another run.
      {"V", changed(0, FS_ACTIVE_VERTICAL_FORCE, 50.001), kForceSummaryOtherRunMessage},
      {"H", changed(1, FS_DYNAMIC_WATER_RESULTANT, 1.0), kForceSummaryOtherRunMessage},
      {"Mr", changed(0, FS_PASSIVE_HORIZONTAL_MOMENT, 100.0), kForceSummaryOtherRunMessage},
      // Mo 5010: e = |(12000 - 5010)/1000 - 5| = 1.990, not 2.
      {"Mo", changed(0, FS_RESIDUAL_WATER_MOMENT, 10.0), kForceSummaryOtherRunMessage},
      {"B", changed(0, FS_EFFECTIVE_WEIGHT, 950.0, 12.0), kForceSummaryOtherRunMessage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ec;
    fs::remove(dir / kResultChainFileName, ec);
    if (c.bytes) {
      ASSERT_TRUE(write_file_bytes(dir / kResultChainFileName, *c.bytes));
    }
    const EccentricTermsRead r = read_eccentric_terms(dir.path(), *load, 1);
    EXPECT_FALSE(r.terms);
    EXPECT_EQ(r.message, c.message);
    Recorder sink;
    ClayCheck clay;
    EXPECT_EQ(clay.load(dir.path(), QVT_BIN_DIR, 1, {2.5, 1.5}, sink), ClayCheck::Load::unreadable);
    EXPECT_FALSE(clay.ok_enabled());
    EXPECT_EQ(sink.texts, std::vector<std::string>{c.message});
  }
  // The seismic case's terms count only where it is checked: a seismic term of another run
  // does not stop a check of the normal case alone.
  ASSERT_TRUE(write_file_bytes(dir / kResultChainFileName, changed(1, FS_DYNAMIC_WATER_RESULTANT, 1.0)));
  EXPECT_TRUE(read_eccentric_terms(dir.path(), *load, 0).terms);
}

// Which chart the page says was read, and why: the layer's phi against the charts' angles.
TEST(EccentricPages, TheSandPageSaysWhichChartWasReadAndWhy) {
  const struct {
    double phi;
    int chart;
    const char* text;
  } cases[] = {
      {34.0, 0, "支持層の φ ＝ 34° 以下で最大の φ の図表（図表は φ 30°、35°、40°、45°。間は内挿しない）"},
      {34.5, 1, "支持層の φ ＝ 34.5° より大きい φ の図表（この層の φ 以下で最大の図表は 30°）"},
      {42.0, 0, "支持層の φ ＝ 42° 以下で最大の図表 40° より小さい φ の図表（安全側）"},
      {28.0, 0, "支持層の φ ＝ 28° はどの図表の φ より小さい：図表はこの層より強い土のもの（N は入力した値）"},
  };
  qvt::testing::TempDir dir;
  ASSERT_TRUE(write_file_bytes(dir / kEccentricLoadFile, kHandOver));
  SandCheckValues v;
  v.load = *read_eccentric_load_file(dir / kEccentricLoadFile, 1);
  v.terms.summaries = hand_summaries();
  v.terms.overturning_moment = {5000.0, 5250.0};
  v.required_safety_factor = {1.0, 1.0};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phi);
    v.bearing_phi = c.phi;
    v.chart_choice = {c.chart, c.chart};
    const ReportPage page = sand_check_page(v, 0);
    EXPECT_TRUE(page.unfit().empty()) << page.unfit();
    std::string field;
    for (const std::string& line : split_lines(page.bytes())) {
      if (line.rfind("18  ", 0) == 0) field = cp932_to_utf8_lossy(line.substr(4));
    }
    EXPECT_EQ(field, c.text);
  }
}

// One name for one quantity: the clay page's cohesion at the body's base (field 08, the
// hand-over's 320.00 for the lattice sample) is cb, as on the bearing page, wherever the page
// names it; c0 is the reference level's cohesion of the conditions page and is not printed here.
TEST(EccentricPages, TheClayPageNamesTheBaseCohesionCb) {
  const std::string text =
      read_file_bytes(fs::path(QVT_SOURCE_DIR) / "data" / "templates" / "QVT_HKG2.PFM").value_or("");
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.find("c$S0$Z"), std::string::npos);
  int named = 0;
  for (const std::string& line : split_lines(text)) {
    if (line.find("{08") != std::string::npos) {
      EXPECT_NE(line.find("c$Sb$Z"), std::string::npos) << line;
      ++named;
    }
  }
  EXPECT_EQ(named, 3);  // its own line and the workings of B・k/cb and qa
}

}  // namespace
}  // namespace qvt::results
