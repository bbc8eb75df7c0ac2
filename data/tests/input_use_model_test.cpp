// Every input the reports of a sample print is one its calculation used, and every input they
// mark 「－」 is one it did not: each input stepped, the chain run again and every result
// compared (input_use.h). Each finding names the input and the file that moved or printed it.
#include "data/tests/input_use.h"

#include <gtest/gtest.h>

#include <fstream>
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
    {"支持層 ", "CAL_HEN.DAT hands the bearing layer's values of both kinds on to the eccentric "
               "check, which takes those of its own kind: the compare is to leave the others out"},
    {"流動土圧の鉛直方向", "values 1 and 2 read alike on the checklist (■): 2 leaves out the "
                          "vertical component of every sandy layer; the sentence is to say which"},
    {"残留水位位置", "choices that give the same numbers on these sections"},
    {"荷重計算方法", "as the residual water rule"},
    {"震度の丸め方法", "kh already a multiple of the rounding on the samples"},
    {"設計震度の求め方", "the factors typed give the kh typed on the samples"},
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

INSTANTIATE_TEST_SUITE_P(Samples, SampleInputs,
                         ::testing::Values("sample_block_rectangle_sand", "sample_wall_caisson_clay",
                                           "sample_circle_counterfort_sand",
                                           "sample_lattice_block_clay"));

}  // namespace
}  // namespace qvt::report_testing
