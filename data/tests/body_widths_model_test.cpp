// Every improvement pattern's sample with its body narrowed or widened on the body's page, from
// 8 to 40 m, what stood at the body's ends carried with them (the body question answered はい),
// run through the eight engines and PRANDEL /PDF: the report is made whole, and every figure the
// engines wrote keeps every record, text included, inside its declared size. Small quays are
// ordinary designs; a figure scaled to the section's height or width must not push its labels
// off the page.
#include "data/tests/report_sections.h"
#include "frontend/model/body_ends.h"
#include "viewer/layout/figure.h"

#include <gtest/gtest.h>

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

// The body's width typed on its page, and the question that follows answered as its user would:
// はい, what stood at the old land end moves to the new one, unless that would fold a block
// over itself (a backfill narrowed past its own sea face); then いいえ, and it stays.
void body_of_width(model::ProjectModel& m, double width) {
  const model::ImprovedBodyDims before = m.conditions.body_dims;
  reframe_body(m, width, before.dh1);
  const std::vector<model::BodyEndMove> moves =
      model::body_end_moves(m, before.ref_x, before.width, before.ref_x, width);
  if (model::body_end_folds(m, moves).empty()) model::apply_body_end_moves(m, moves);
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

}  // namespace
}  // namespace qvt::report_testing
