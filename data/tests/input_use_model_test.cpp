// Every input the reports of a sample print is one its calculation used, and every input they
// mark 「－」 is one it did not: each input stepped, the chain run again and every result
// compared (input_use.h). Each finding names the input and the file that moved or printed it.
#include "data/tests/input_use.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qvt::report_testing {
namespace {

// Findings on the samples not yet mended, each with what is left: the test holds every other
// input to the rule, and a finding of these inputs that is gone makes no failure.
struct OpenFinding {
  const char* input;
  const char* why;
};
const OpenFinding kOpenFindings[] = {
    {"分散角", "the spread angle and width are worked on the shear pages, but on the samples no "
              "result moves: which limit their working does not reach is to be told on the page"},
    {"分布幅", "as the spread angle"},
    {"本体工の地盤反力 常時", "as the spread angle (the tangent circles' normal case)"},
    {"残留水位位置", "choices that give the same numbers on these sections"},
    {"荷重計算方法", "as the residual water rule"},
    {"粘性土崩壊角", "the seismic one taken only where the root turns negative, which the wall sample "
                           "does not reach: to be declared with its working"},
};

bool open_finding(const std::string& fault) {
  for (const OpenFinding& o : kOpenFindings)
    if (fault.find(std::string(": ") + o.input) != std::string::npos) return true;
  return false;
}

class SampleInputs : public ::testing::TestWithParam<const char*> {};

TEST_P(SampleInputs, EachPrintedInputMovesAResultOrIsMarked) {
  const std::string sample = GetParam();
  const InputSection section{sample, fs::path(QVT_SOURCE_DIR) / "data" / "samples" / sample, {}, {}};
  std::vector<std::string> log;
  const std::vector<std::string> faults =
      check_inputs_used(section, fs::path(QVT_REPORT_RUNS_DIR) / "input_use" / sample, nullptr, 0,
                        3, &log);
  // What each input did, kept beside the runs for the reader of a failure.
  std::ofstream(fs::path(QVT_REPORT_RUNS_DIR) / "input_use" / (sample + ".txt")) << [&] {
    std::string all;
    for (const std::string& l : log) all += l + "\n";
    return all;
  }();
  EXPECT_GT(log.size(), 60u) << "the inputs of the sample were not all stepped";
  for (const std::string& f : faults)
    if (!open_finding(f)) ADD_FAILURE() << f;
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

INSTANTIATE_TEST_SUITE_P(Samples, SampleInputs,
                         ::testing::Values("sample_block_rectangle_sand", "sample_wall_caisson_clay",
                                           "sample_circle_counterfort_sand",
                                           "sample_lattice_block_clay"));

}  // namespace
}  // namespace qvt::report_testing
