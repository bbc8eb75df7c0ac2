// A section moved by half a millimetre, as the front end's arithmetic leaves a point it moves
// (written as the shortest text of its binary value, 0.0005 or 32.7115), run through the whole
// chain of engines. Each engine reads every level and length to the millimetre, so the moved
// section is the section moved by one millimetre or by none: it gives its verdicts, is never
// refused as a damaged hand-over file, and its verdicts are those of the section where it stood.
#include "common/check_verdict.h"
#include "common/textfile.h"
#include "common/unit_rounding.h"
#include "engines/common/condition_readers.h"
#include "engines/common/tests/sample_work_folder.h"
#include "frontend/model/block_outline.h"
#include "frontend/model/project.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace qvt::jorpela {
namespace {

namespace fs = std::filesystem;
using engine::testing::kEngineChain;
using engine::testing::run_engine;
using engine::testing::work_file;

struct Shift {
  double dx = 0, dy = 0;
};

// The whole section moved by (dx, dy) as the front end moves points, by arithmetic on the
// binary values: every block by its reference, mark and label points (the outlines rebuilt),
// the improved body, the water and reference levels, the action points with their layers, the
// ground surface, embankment, surcharge ranges, external forces, dimension points and check
// points. What is not in use keeps its zeros.
std::string move_section(model::ProjectModel& m, Shift s) {
  model::ProjectConditions& c = m.conditions;
  for (double& w : c.water_levels) w += s.dy;
  c.cohesion_reference_level += s.dy;
  c.active_seabed_level += s.dy;
  c.dynamic_water_level += s.dy;
  c.imported_check_point.x += s.dx;
  c.imported_check_point.y += s.dy;
  for (int side = 0; side < 2; ++side) {
    model::PressurePointList& p = c.pressure_points[side];
    for (int i = 0; i < p.count; ++i) {
      p.x[static_cast<std::size_t>(i)] += s.dx;
      p.y[static_cast<std::size_t>(i)] += s.dy;
    }
    for (int k = 0; k < p.count && k < SOIL_LAYER_RECORDS; ++k) {
      model::SoilLayer& l = c.soil_layers[side][static_cast<std::size_t>(k)];
      l.top_level += s.dy;
      l.bottom_level += s.dy;
    }
    model::DimensionPointList& d = c.dimension_points[side];
    for (int i = 0; i < d.count; ++i) {
      d.x[static_cast<std::size_t>(i)] += s.dx;
      d.y[static_cast<std::size_t>(i)] += s.dy;
    }
  }
  model::ImprovedBodyDims& b = c.body_dims;
  b.ref_x += s.dx;
  b.ref_y += s.dy;
  b.dh1 += s.dy;
  b.dh2 += s.dy;
  for (int k = 0; k < c.surface_point_count; ++k) {
    c.surface_points[static_cast<std::size_t>(k)].x += s.dx;
    c.surface_points[static_cast<std::size_t>(k)].y += s.dy;
  }
  for (model::EmbankmentLayer& e : c.embankment_layers)
    if (e.unit_weight_air != 0 || e.unit_weight_submerged != 0) e.top_level += s.dy;
  for (model::SurchargeRange& r : c.surcharge_ranges)
    if (r.x_min != 0 || r.x_max != 0) r.x_min += s.dx, r.x_max += s.dx;
  for (model::SurchargeRange& r : c.top_surcharges)
    if (r.x_min != 0 || r.x_max != 0 || r.load[0] != 0 || r.load[1] != 0)
      r.x_min += s.dx, r.x_max += s.dx;
  for (int k = 0; k < 2; ++k)
    for (int f = 0; f < c.external_force_counts[k] && f < EXTERNAL_FORCES_PER_CASE; ++f) {
      c.external_forces[k][f].x += s.dx;
      c.external_forces[k][f].y += s.dy;
    }
  for (model::BodyReaction& r : c.body_reactions) {
    r.check_x += s.dx;
    r.check_y += s.dy;
  }
  for (model::WallBlock& blk : m.wall_blocks) {
    if (blk.block_type == model::BLOCK_EMPTY) continue;
    for (model::BlockHead* h : {&blk.caisson.head, &blk.polygon.head, &blk.quad.head,
                                &blk.counterfort.head, &blk.library.head}) {
      h->ref_x += s.dx;
      h->ref_y += s.dy;
      h->mark_x += s.dx;
      h->mark_y += s.dy;
      h->label_x += s.dx;
      h->label_y += s.dy;
    }
  }
  engine::testing::LastMessage rec;
  if (!model::rebuild_all_block_outlines(m, rec)) return "the blocks are not rebuilt: " + rec.last;
  return "";
}

// The verdicts of a whole run: each check line's failed flag, both cases; empty (with a
// failure) when an engine stopped.
std::vector<int> chain_verdicts(const fs::path& dir) {
  for (const char* program : kEngineChain) {
    const int code = run_engine(dir, program);
    const std::string err = work_file(dir, "stderr.txt");
    EXPECT_EQ(code, 0) << program << "\n" << err;
    EXPECT_EQ(err.find("壊れています"), std::string::npos) << program;
    if (code != 0) return {};
  }
  const auto summary = parse_check_summary(split_lines(work_file(dir, "CAL_ANZ.DAT")));
  EXPECT_TRUE(summary.has_value());
  if (!summary) return {};
  std::vector<int> verdicts;
  for (const auto& per_case : summary->failed)
    for (std::int32_t failed : per_case) verdicts.push_back(failed);
  return verdicts;
}

TEST(HalfMillimetre, ASectionMovedByHalfAMillimetreGivesTheVerdictsOfTheSectionWhereItStood) {
  const fs::path samples = fs::path(QVT_SOURCE_DIR) / "data" / "samples";
  for (const char* sample : {"sample_block_rectangle_sand", "sample_circle_counterfort_sand",
                             "sample_lattice_block_clay", "sample_wall_caisson_clay"}) {
    SCOPED_TRACE(sample);
    qvt::testing::TempDir at_zero;
    engine::testing::write_project_input(at_zero.path(), samples / sample);
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<int> expected = chain_verdicts(at_zero.path());
    ASSERT_FALSE(expected.empty());
    // A half is taken away from zero, as a box shows it: along +x every point (all at or
    // beyond 0) moves by a millimetre; up or down, a level away from 0 in the direction of the
    // move by a millimetre, the others by none.
    for (const Shift shift : {Shift{0.0005, 0}, Shift{0, 0.0005}, Shift{0, -0.0005},
                              Shift{0.0005, -0.0005}}) {
      SCOPED_TRACE(std::to_string(shift.dx) + ", " + std::to_string(shift.dy));
      qvt::testing::TempDir moved;
      std::string problem;
      engine::testing::write_project_input(
          moved.path(), samples / sample,
          [&](model::ProjectModel& m) { problem = move_section(m, shift); });
      ASSERT_FALSE(HasFatalFailure());
      ASSERT_EQ(problem, "");
      // The engines read the millimetre, whatever decimals the file holds.
      auto read = std::make_unique<engine::ConditionData>();
      ASSERT_TRUE(engine::read_conditions_file(*read, moved.path()).ok());
      for (double w : read->water_levels) EXPECT_EQ(to_millimetre(w), w);
      EXPECT_EQ(chain_verdicts(moved.path()), expected);
    }
    // Moved by half a millimetre towards -x, the body's front on x = 0 is read as -0.001 and
    // its rear as the width B: the body the files describe is a millimetre wider than B, as
    // the pages show it, and the first engine says so with both values.
    qvt::testing::TempDir straddling;
    std::string problem;
    engine::testing::write_project_input(
        straddling.path(), samples / sample,
        [&](model::ProjectModel& m) { problem = move_section(m, Shift{-0.0005, 0}); });
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(problem, "");
    auto read = std::make_unique<engine::ConditionData>();
    ASSERT_TRUE(engine::read_conditions_file(*read, straddling.path()).ok());
    ASSERT_EQ(read->body_dims.ref_x, -0.001);
    EXPECT_EQ(run_engine(straddling.path(), "SAVELIN"), 1);
    const std::string err = work_file(straddling.path(), "stderr.txt");
    char widths[96];
    std::snprintf(widths, sizeof widths, "改良幅 Ｂ (%.3f) と、", read->body_dims.width);
    EXPECT_NE(err.find(widths), std::string::npos) << err;
    std::snprintf(widths, sizeof widths, "改良地盤ブロックの幅 (%.3f) が一致しません",
                  read->body_dims.width + 0.001);
    EXPECT_NE(err.find(widths), std::string::npos) << err;
    EXPECT_EQ(err.find("壊れています"), std::string::npos) << err;
  }
}

}  // namespace
}  // namespace qvt::jorpela
