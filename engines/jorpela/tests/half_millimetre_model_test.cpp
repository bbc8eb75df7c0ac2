// A section moved by half a millimetre, as the front end's arithmetic leaves a point it moves
// (written as the shortest text of its binary value, 0.0005 or 32.7115), run through the whole
// chain of engines. Each engine reads every level, coordinate and length to the millimetre, a
// half up, so every point of the moved section moves by the same millimetre (+0.0005) or by
// none (-0.0005): its run is, file for file and byte for byte, the run of the section moved by
// that millimetre or not at all (a figure's line may lie a grid unit over, same_figure). A rule
// that took halves away from zero would read a body from 0 to 16 m moved by -0.0005 as 16.001
// wide and refuse it.
#include "common/check_verdict.h"
#include "common/textfile.h"
#include "common/unit_rounding.h"
#include "engines/common/condition_readers.h"
#include "engines/common/tests/sample_work_folder.h"
#include "engines/common/tests/section_move.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace qvt::jorpela {
namespace {

namespace fs = std::filesystem;
using engine::testing::kEngineChain;
using engine::testing::run_engine;
using engine::testing::Shift;
using engine::testing::shift_name;
using engine::testing::shift_section;
using engine::testing::work_file;

// The section written where `shift` puts it and run through the chain; false (with a failure)
// when the input is not written or an engine stops.
bool run_moved(const fs::path& dir, const fs::path& sample, Shift shift) {
  std::string problem;
  engine::testing::write_project_input(
      dir, sample, [&](model::ProjectModel& m) { problem = shift_section(m, shift); });
  if (::testing::Test::HasFatalFailure()) return false;
  EXPECT_EQ(problem, "");
  for (const char* program : kEngineChain) {
    const int code = run_engine(dir, program);
    const std::string err = work_file(dir, "stderr.txt");
    EXPECT_EQ(code, 0) << program << "\n" << err;
    EXPECT_EQ(err.find("壊れています"), std::string::npos) << program;
    if (code != 0) return false;
  }
  return problem.empty();
}

// Every file the engines wrote, by name (the input files and the run's own messages aside).
std::map<std::string, std::string> results(const fs::path& dir) {
  static const std::set<std::string> inputs = {"QVTAJKN.CAL", "QVTABLK.CAL", "QVT_DAT.CST",
                                               "stderr.txt", "stdout.txt"};
  std::map<std::string, std::string> out;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && !inputs.contains(name))
      out[name] = read_file_bytes(entry.path()).value_or("");
  }
  return out;
}

// Whether a figure of the moved run draws what the other does: every record alike but for
// places on the sheet one unit of the plotter's grid apart. A caisson's outline has corners the
// front end works out between the millimetres (a wall's third, 10.0666... m): taken to the
// millimetre, such a corner moved by half a millimetre may fall to the next one (10.0661... to
// 10.066), a line a grid unit over on the picture, never a number the engineer reads.
bool same_figure(const std::string& a, const std::string& b) {
  const std::vector<std::string> la = split_lines(a), lb = split_lines(b);
  if (la.size() != lb.size()) return false;
  for (std::size_t i = 0; i < la.size(); ++i) {
    if (la[i] == lb[i]) continue;
    if (la[i].rfind("L ", 0) != 0 || lb[i].rfind("L ", 0) != 0) return false;
    std::istringstream sa(la[i].substr(2)), sb(lb[i].substr(2));
    long x = 0, y = 0;
    int n = 0;
    while (sa >> x) {
      if (!(sb >> y) || std::labs(x - y) > 1) return false;
      ++n;
    }
    if (n == 0 || (sb >> y)) return false;
  }
  return true;
}

std::vector<int> verdicts(const fs::path& dir) {
  const auto summary = parse_check_summary(split_lines(work_file(dir, "CAL_ANZ.DAT")));
  EXPECT_TRUE(summary.has_value());
  std::vector<int> out;
  if (summary)
    for (const auto& per_case : summary->failed)
      for (std::int32_t failed : per_case) out.push_back(failed);
  return out;
}

class HalfMillimetre : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("SOURCE_DATE_EPOCH", "1797325500", 1); }
  void TearDown() override { ::unsetenv("SOURCE_DATE_EPOCH"); }
};

TEST_F(HalfMillimetre, ASectionMovedByHalfAMillimetreIsTheSectionMovedByTheMillimetreItReadsAs) {
  const fs::path samples = fs::path(QVT_SOURCE_DIR) / "data" / "samples";
  // Each half shift with the whole one it reads as: a half up, either sign, either axis.
  struct Case {
    Shift half, read;
  };
  const Case cases[] = {{{0.0005, 0}, {0.001, 0}},   {{-0.0005, 0}, {0, 0}},
                        {{0, 0.0005}, {0, 0.001}},   {{0, -0.0005}, {0, 0}},
                        {{0.0005, -0.0005}, {0.001, 0}}};
  for (const char* sample : {"sample_block_rectangle_sand", "sample_circle_counterfort_sand",
                             "sample_lattice_block_clay", "sample_wall_caisson_clay"}) {
    SCOPED_TRACE(sample);
    std::map<std::string, std::map<std::string, std::string>> whole;  // by shift_name
    std::vector<int> at_zero;
    for (const Shift read : {Shift{0, 0}, Shift{0.001, 0}, Shift{0, 0.001}}) {
      qvt::testing::TempDir dir;
      ASSERT_TRUE(run_moved(dir.path(), samples / sample, read)) << shift_name(read);
      whole[shift_name(read)] = results(dir.path());
      // A millimetre moves no verdict.
      if (at_zero.empty()) at_zero = verdicts(dir.path());
      ASSERT_FALSE(at_zero.empty());
      EXPECT_EQ(verdicts(dir.path()), at_zero) << shift_name(read);
    }
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.half.dx) + ", " + std::to_string(c.half.dy));
      qvt::testing::TempDir moved;
      ASSERT_TRUE(run_moved(moved.path(), samples / sample, c.half));
      // The engines read the millimetre, whatever decimals the file holds.
      auto read = std::make_unique<engine::ConditionData>();
      ASSERT_TRUE(engine::read_conditions_file(*read, moved.path()).ok());
      for (double w : read->water_levels) EXPECT_EQ(millimetre_as_read(w), w);
      EXPECT_EQ(millimetre_as_read(read->body_dims.ref_x), read->body_dims.ref_x);
      const std::map<std::string, std::string> got = results(moved.path());
      const std::map<std::string, std::string>& expected = whole[shift_name(c.read)];
      ASSERT_FALSE(expected.empty());
      for (const auto& [name, bytes] : expected) {
        const auto it = got.find(name);
        ASSERT_NE(it, got.end()) << name;
        const bool figure = fs::path(name).extension() == ".PZK";
        EXPECT_TRUE(it->second == bytes || (figure && same_figure(bytes, it->second)))
            << name << " differs from the run at " << shift_name(c.read);
      }
      EXPECT_EQ(got.size(), expected.size());
    }
  }
}

}  // namespace
}  // namespace qvt::jorpela
