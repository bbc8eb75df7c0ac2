// The level labels of every figure that writes them (the condition figures, the block division
// figures, the surcharge and earth pressure figures) on sections whose levels lie close
// together: each side's last soil layer split a little above the body's bottom and the short
// walls' bottom between, 0.5 m down to 1 mm apart, on bodies 8 to 40 m wide and 10 to 40 m
// deep, so the figures come at every scale a section gives. No two level labels of a figure
// may be written over each other (a level of -17.500 over one of -18.000 reads as neither).
#include "data/tests/report_sections.h"
#include "viewer/layout/figure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

namespace qvt::report_testing {
namespace {

struct Case {
  const char* pattern;
  const char* sample;
  double width;   // the body's width B, m
  double bottom;  // the body's bottom, m
  double gap;     // between the close levels, m
};

std::string case_name(const Case& c) {
  char text[96];
  std::snprintf(text, sizeof text, "%s_B%d_bottom%d_gap%dmm", c.pattern,
                static_cast<int>(c.width), static_cast<int>(-c.bottom),
                static_cast<int>(std::lround(c.gap * 1000)));
  return text;
}

void PrintTo(const Case& c, std::ostream* os) { *os << case_name(c); }

// The samples' bodies stand 10 m high or less on bottoms near -15; -40 gives the deepest
// sections, and with a narrow body the tallest figures (scaled to their height).
std::vector<Case> cases() {
  std::vector<Case> out;
  for (const PatternSample& p : pattern_samples())
    for (double width : {8.0, 13.0, 22.0, 40.0})
      for (double bottom : {0.0, -40.0})
        for (double gap : {0.5, 0.3, 0.1, 0.001})
          out.push_back({p.pattern, p.sample, width, bottom, gap});
  return out;
}

// Splits the side's last soil layer `gap` above its bottom: a layer of the same soil below the
// new boundary, its action point added.
void split_last_layer(model::ProjectModel& m, int side, double gap) {
  model::PressurePointList& points = m.conditions.pressure_points[side];
  if (points.count < 2 || points.count > model::MAX_PRESSURE_POINTS - 1) return;
  const auto n = static_cast<std::size_t>(points.count - 1);  // layers
  auto& layers = m.conditions.soil_layers[side];
  const double bottom = points.y[n];
  const double level = std::round((bottom + gap) * 1000) / 1000;
  points.x[n + 1] = points.x[n];
  points.y[n + 1] = bottom;
  points.y[n] = level;
  ++points.count;
  // The record after the last layer carries the last action point's level: one record on.
  if (n + 1 < layers.size()) layers[n + 1] = layers[n];
  layers[n] = layers[n - 1];
  layers[n].top_level = level;
  layers[n].bottom_level = bottom;
  layers[n - 1].bottom_level = level;
}

void close_levels(model::ProjectModel& m, const Case& c) {
  model::ImprovedBodyDims& d = m.conditions.body_dims;
  reframe_body(m, c.width, c.bottom != 0 ? c.bottom : d.dh1);
  for (int side : {SIDE_PASSIVE, SIDE_ACTIVE}) split_last_layer(m, side, c.gap);
  // The short walls end half the gap above the bottom, between the two close levels.
  const double height = d.ds + d.dl;
  d.dl = std::round(c.gap / 2 * 1000) / 1000;
  d.ds = height - d.dl;
}

// A level label: a level of two or three decimals, after a water level's name or alone.
bool is_level_label(const std::string& text) {
  static const std::regex level(R"(^ *(([HLR]\.W\.L\.?) *)?[-+][0-9]+\.[0-9]{2,3} *$)");
  return std::regex_match(text, level);
}

struct Label {
  std::string text;
  double x0, y0, x1, y1;
};

// The labels' boxes as the viewer writes them: half a width a character along the reading
// direction, the height across it (a text turned 90 degrees reads upward and stands toward
// smaller x).
std::vector<Label> level_labels(const qvt::viewer::FigureFile& f) {
  std::vector<Label> out;
  for (const qvt::viewer::FigureCommand& c : f.commands) {
    if (c.letter != 'K' || c.values.size() < 5 || !is_level_label(c.text)) continue;
    const double x = static_cast<double>(c.values[0]), y = static_cast<double>(c.values[1]);
    const double w = static_cast<double>(c.values[2]), h = static_cast<double>(c.values[3]);
    const double length = std::ceil(static_cast<double>(c.text.size()) * w / 2);
    if (c.values[4] == 90)
      out.push_back({c.text, x - h, y - length, x, y});
    else
      out.push_back({c.text, x, y - h, x + length, y});
  }
  return out;
}

bool overlap(const Label& a, const Label& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

class CloseLevels : public ::testing::TestWithParam<Case> {};

TEST_P(CloseLevels, NoLevelLabelIsWrittenOverAnother) {
  const Case& c = GetParam();
  const std::string name = case_name(c);
  const fs::path dir = fresh_section_input("level_labels", name, c.sample,
                                           [c](model::ProjectModel& m) { close_levels(m, c); });
  if (HasFatalFailure()) return;
  // The engines up to the earth pressure figures.
  for (const char* engine : {"SAVELIN", "PELUDRA", "ZENOBAR", "OSKAVEL", "VASKUDE", "TOLMIRE"})
    ASSERT_EQ(run_engine(dir, engine), 0)
        << name << " " << engine << ": " << qvt::engine::testing::work_file(dir, "stderr.txt");
  int figures = 0, labelled = 0;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().extension() != ".PZK") continue;
    ++figures;
    const std::string file = entry.path().filename().string();
    const auto bytes = qvt::read_file_bytes(entry.path());
    ASSERT_TRUE(bytes) << file;
    std::string error;
    const auto f = qvt::viewer::parse_figure(*bytes, &error);
    ASSERT_TRUE(f) << file << ": " << error;
    const std::vector<Label> labels = level_labels(*f);
    if (!labels.empty()) ++labelled;
    for (std::size_t i = 0; i < labels.size(); ++i)
      for (std::size_t j = i + 1; j < labels.size(); ++j)
        EXPECT_FALSE(overlap(labels[i], labels[j]))
            << file << ": \"" << labels[i].text << "\" at " << labels[i].x1 << " " << labels[i].y1
            << " and \"" << labels[j].text << "\" at " << labels[j].x1 << " " << labels[j].y1;
  }
  // The condition figures, the division figures and the pressure figures write levels.
  EXPECT_GE(figures, 5);
  EXPECT_GE(labelled, 5);
}

INSTANTIATE_TEST_SUITE_P(Sections, CloseLevels, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return case_name(info.param);
                         });

}  // namespace
}  // namespace qvt::report_testing
