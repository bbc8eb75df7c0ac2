// Every improvement pattern's sample with its body narrowed or widened on the body's page, from
// 8 to 40 m, what stood at the body's ends carried with them (the body question answered はい),
// run through the eight engines and PRANDEL /PDF: the report is made whole, and every figure the
// engines wrote keeps every record, text included, inside its declared size. Small quays are
// ordinary designs; a figure scaled to the section's height or width must not push its labels
// off the page. The lattice sample's refused reactions at 8 and 13 m keep their working.
#include "common/cp932.h"
#include "data/tests/report_sections.h"
#include "viewer/layout/figure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace qvt::report_testing {
namespace {

struct Case {
  const char* pattern;
  const char* sample;
  double width;  // the body's width B, m
};

// The four patterns' samples and the widths a quay's improved body takes, from the narrowest a
// short wall pattern still holds its walls in to the widest the samples' layers reach past.
std::vector<Case> cases() {
  std::vector<Case> out;
  for (const PatternSample& p : pattern_samples())
    for (double width : {8.0, 9.0, 10.0, 12.0, 20.0, 38.0, 40.0})
      out.push_back({p.pattern, p.sample, width});
  return out;
}

std::string case_name(const Case& c) {
  return std::string(c.pattern) + "_" + std::to_string(static_cast<int>(c.width)) + "m";
}

// Every record of every figure file in the folder within its declared size: the points the viewer
// holds to it, and each text's whole length and height (a text that starts inside may still run
// off the page).
void expect_figures_inside(const fs::path& dir, const std::string& name) {
  int figures = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() != ".PZK") continue;
    ++figures;
    const std::string file = entry.path().filename().string();
    std::string error;
    const auto bytes = qvt::read_file_bytes(entry.path());
    ASSERT_TRUE(bytes) << name << " " << file;
    const auto f = qvt::viewer::parse_figure(*bytes, &error);
    ASSERT_TRUE(f) << name << " " << file << ": " << error;
    std::string problems;
    for (const std::string& p : f->problems) problems += "\n  " + p;
    EXPECT_TRUE(f->problems.empty()) << name << " " << file << ":" << problems;
    double e[4];
    ASSERT_TRUE(qvt::viewer::figure_extent(*f, e)) << name << " " << file;
    EXPECT_TRUE(e[0] >= 0 && e[1] >= 0 && e[2] <= f->width && e[3] <= f->height)
        << name << " " << file << ": drawn over " << e[0] << ".." << e[2] << " × " << e[1]
        << ".." << e[3] << " in " << f->width << " × " << f->height;
  }
  // The condition figures of both cases, the division figures, the pressure figures.
  EXPECT_GE(figures, 5) << name;
}

// A case is named by its pattern and width in the test's output.
void PrintTo(const Case& c, std::ostream* os) { *os << case_name(c); }

class BodyWidth : public ::testing::TestWithParam<Case> {};

TEST_P(BodyWidth, ReportIsWholeWithEveryFigureRecordInside) {
  const Case& c = GetParam();
  const std::string name = case_name(c);
  const double width = c.width;
  const fs::path dir = fresh_section_input(
      "body_widths", name, c.sample, [width](model::ProjectModel& m) { body_of_width(m, width); });
  if (HasFatalFailure()) return;
  const Outcome o = run_chain(dir);
  ASSERT_TRUE(o.failures.empty()) << name << ": " << o.failures.front();
  EXPECT_EQ(o.viewer_exit, 0) << name << ": " << o.viewer_messages;
  EXPECT_EQ(o.viewer_messages, "") << name;
  expect_figures_inside(dir, name);
}

INSTANTIATE_TEST_SUITE_P(Patterns, BodyWidth, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return case_name(info.param);
                         });

// The lattice sample's body 8 and 13 m wide: where the resultant lies so far landward of the
// cell's centroid that the linear reaction pulls at the toe, the case is refused, and its page
// keeps the working up to the pull. Long walls 3, short walls 2 (a cell of 5 m), walls 3 m at
// each end, gap bs = B - 6, so per metre of quay:
//   B 13: A = 13 - 2 x 7/5 = 10.2; S0 = (5 x 169/2 - 2 x 7 x 6.5)/5 = 66.3, xg = 6.5, D = 6.5;
//         I = (5 x 2197/12 - 2 x 343/12)/5 = 171.65; the kerns on the toe's and the heel's
//         side: ek1 = I/(A・D) = 171.65/(10.2 x 6.5) = 2.589, ek2 = I/(A・(B - D)) = 2.589 too.
//   B 8:  A = 8 - 2 x 2/5 = 7.2; S0 = (5 x 32 - 2 x 2 x 4)/5 = 28.8, xg = 4, D = 4;
//         I = (5 x 512/12 - 2 x 8/12)/5 = 42.4; ek1 = ek2 = 42.4/(7.2 x 4) = 1.472.
// Each resultant is landward (eL < 0), so |eL| is held against the heel's kern ek2 and lies
// outside it.
// The 8 m body's normal case has its resultant beyond the heel (x 9.339 ≧ B 8), refused with x
// in its reason as before. Every refused case fails the lines of the bearing, the toe pressure
// and the long walls' shear in CAL_ANZ.DAT.
TEST(LatticeToePull, TheRefusedCasesShowTheirWorkingAndFailTheirLines) {
  struct Case {
    double width;
    int c;
    std::vector<std::string> records;  // of the case's print data, in this order
    const char* why;
  };
  const std::vector<Case> cases = {
      // x = (34133.889 - 4291.296)/(3017.056 + 33.040) = 29842.593/3050.096 = 9.784,
      // e = 6.5 - 9.784 = -3.284 = eL (B/2 = D); V/A = 3017.056/10.2 = 295.790,
      // V·|eL|/I = 3017.056 x 3.284/171.65 = 9908.012/171.65 = 57.722:
      // q1 = 295.790 - 57.722 x 6.5 = 295.790 - 375.194 = -79.404, q2 = 295.790 + 375.194 = 670.984.
      {13, 0,
       {"$1  JY_HAN21.PFM", "05   3017.056", "07   34133.889", "08    4291.296", "10      33.040",
        "13     9.784", "14    -3.284",
        "15  |e$SL$Z| ≧ e$Sk2$Z：合力は図心より後端側にあり、後端側の核の外側",
        "16     2.589", "22     2.589", "18         6.500",
        "19    -3.284", "20        10.200", "21       171.650", "$0  JY_HAN25.PFM",
        "30  3017.056/10.200 － 3017.056×3.284/171.650×(13.000 － 6.500)", "08   -79.404",
        "10    ＜ 0：前端（つま先）が引張り",
        "31  3017.056/10.200 ＋ 3017.056×3.284/171.650×6.500", "09   670.984", "11    ≧ 0",
        "$0  DM005HAN.PFM"},
       "理由：合力の作用位置が格子断面の図心より陸側にあり、前端 (つま先) の地盤反力が負 (引張り) "
       "になります (q1 = -79.404 kN/m2 ＜ 0)。"},
      {8, 0, {"$1  DM005HAN.PFM"}, "(x = 9.339 m ≧ B = 8.000 m)"},
      // x = (30865.079 - 11088.445)/(2852.821 + 9.440) = 19776.634/2862.261 = 6.909,
      // eL = e = 4 - 6.909 = -2.909; V/A = 2852.821/7.2 = 396.225,
      // V·|eL|/I·D = 2852.821 x 2.909/42.4 x 4 = 195.728 x 4 = 782.911:
      // q1 = 396.225 - 782.911 = -386.686, q2 = 396.225 + 782.911 = 1179.136.
      {8, 1,
       {"$1  JY_HAN21.PFM", "05   2852.821", "07   30865.079", "08   11088.445", "10       9.440",
        "13     6.909", "14    -2.909",
        "15  |e$SL$Z| ≧ e$Sk2$Z：合力は図心より後端側にあり、後端側の核の外側",
        "16     1.472", "22     1.472", "18         4.000",
        "19    -2.909", "20         7.200", "21        42.400", "$0  JY_HAN25.PFM",
        "30  2852.821/7.200 － 2852.821×2.909/42.400×(8.000 － 4.000)", "08  -386.686",
        "10    ＜ 0：前端（つま先）が引張り", "31  2852.821/7.200 ＋ 2852.821×2.909/42.400×4.000",
        "09  1179.136", "11    ≧ 0", "$0  DM105HAN.PFM"},
       "(q1 = -386.686 kN/m2 ＜ 0)。"},
  };
  std::map<double, fs::path> runs;
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.width) + " m, case " + std::to_string(k.c));
    fs::path& dir = runs[k.width];
    if (dir.empty()) {
      dir = runs_folder() / "lattice_toe_pull" / std::to_string(static_cast<int>(k.width));
      std::error_code ec;
      fs::remove_all(dir, ec);
      const double width = k.width;
      write_section_input(dir, {"lattice_toe_pull", "sample_lattice_block_clay",
                                [width](model::ProjectModel& m) { body_of_width(m, width); }, {}});
      if (HasFatalFailure()) return;
      for (const char* engine : kEngineChain)
        ASSERT_EQ(run_engine(dir, engine), 0)
            << engine << ": " << qvt::engine::testing::work_file(dir, "stderr.txt");
    }
    const std::string name = "DM" + std::to_string(k.c) + "05HAN";
    const std::vector<std::string> page = qvt::split_lines(
        qvt::cp932_to_utf8_lossy(qvt::read_file_bytes(dir / (name + ".PDT")).value_or("")));
    auto at = page.begin();
    for (const std::string& record : k.records) {
      at = std::find(at, page.end(), record);
      ASSERT_NE(at, page.end()) << record << " (in this order) not in " << name << ".PDT";
    }
    const std::string why =
        qvt::cp932_to_utf8_lossy(qvt::read_file_bytes(dir / (name + ".PFM")).value_or(""));
    EXPECT_NE(why.find(k.why), std::string::npos) << why;
    EXPECT_NE(why.find("この検討は満足しない (OUT) ものとして扱います。"), std::string::npos);
    // CAL_ANZ.DAT: the bearing line without a reaction, the toe pressure and the long walls'
    // shear, each failed (lines 3 to 5 of the case's eight).
    const std::vector<std::string> lines =
        qvt::split_lines(qvt::read_file_bytes(dir / "CAL_ANZ.DAT").value_or(""));
    ASSERT_GE(lines.size(), 16u);
    const std::size_t first = static_cast<std::size_t>(8 * k.c);
    for (std::size_t line : {first + 2, first + 3, first + 4}) {
      EXPECT_EQ(lines[line].substr(0, 9), "0.000000,") << lines[line];
      EXPECT_EQ(lines[line].substr(lines[line].size() - 2), ",1") << lines[line];
    }
  }
}

}  // namespace
}  // namespace qvt::report_testing
