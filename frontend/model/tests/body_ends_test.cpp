#include "frontend/model/body_ends.h"

#include "frontend/model/tests/shipped_samples.h"

#include <gtest/gtest.h>

namespace qvt::model {
namespace {

using testing::build_block_rectangle_sand;
using testing::build_circle_counterfort_sand;
using testing::build_lattice_block_clay;
using testing::build_wall_caisson_clay;

// Each sample stands as its designer meant it: the land-side action points on the body's land
// face, the wall and the backfill resting on the body within its ends.
TEST(BodyEnds, TheSamplesHaveNothingOutOfPlace) {
  for (auto build : {build_block_rectangle_sand, build_wall_caisson_clay,
                     build_circle_counterfort_sand, build_lattice_block_clay}) {
    ProjectModel m;
    ASSERT_TRUE(build(m));
    EXPECT_EQ(body_end_findings(m), std::vector<std::string>{});
  }
}

// The wall sample: body X 0, B 18, top -10; the land-side action points all at x 18, the body's
// land end; the backfill on the body from the caisson's back to x 18.
TEST(BodyEnds, AWidenedBodyFindsTheLandPointsLeftInsideIt) {
  ProjectModel m;
  ASSERT_TRUE(build_wall_caisson_clay(m));
  const PressurePointList& land = m.conditions.pressure_points[SIDE_ACTIVE];
  ASSERT_GT(land.count, 0);
  for (int k = 0; k < land.count; ++k) ASSERT_EQ(land.x[k], 18.0) << k;

  // Widened to 29.5 m by the box alone: 0 < 18 < 29.5, so every point lies inside.
  m.conditions.body_dims.width = 29.5;
  const std::vector<std::string> found = body_end_findings(m);
  ASSERT_EQ(found.size(), static_cast<std::size_t>(land.count));
  EXPECT_EQ(found[0], "主働側の土圧作用点 1（x = 18.000 m）が改良体の内側にあります。");

  // A point at either end itself stands on the face, not inside.
  m.conditions.body_dims.width = 18.0;
  EXPECT_EQ(body_end_findings(m), std::vector<std::string>{});
  m.conditions.body_dims.ref_x = 18.0;  // the sea end moved to the points: 18 is not inside
  m.conditions.body_dims.width = 11.5;
  for (const std::string& f : body_end_findings(m))
    EXPECT_EQ(f.find("土圧作用点"), std::string::npos) << f;
}

// Narrowed to 12 m: the backfill resting on the body top (-10) still reaches x 18, beyond the
// land end 0 + 12.
TEST(BodyEnds, ANarrowedBodyFindsTheBlocksBeyondItsEnd) {
  ProjectModel m;
  ASSERT_TRUE(build_wall_caisson_clay(m));
  m.conditions.body_dims.width = 12.0;
  const std::vector<std::string> found = body_end_findings(m);
  bool backfill = false;
  for (const std::string& f : found) {
    EXPECT_EQ(f.find("土圧作用点"), std::string::npos) << f;  // 18 lies beyond, not inside
    if (f.find("18.000 m）が改良体の端（x = 0.000 ～ 12.000 m）を越えています。") != std::string::npos)
      backfill = true;
  }
  EXPECT_TRUE(backfill) << ::testing::PrintToString(found);
  // The question lists what was found and asks whether to run.
  const std::string q = body_end_question(found);
  EXPECT_NE(q.find(found.front()), std::string::npos);
  EXPECT_NE(q.find("このまま計算しますか？"), std::string::npos);
}

TEST(BodyEnds, ABodyWithoutWidthIsNotChecked) {
  ProjectModel m;
  ASSERT_TRUE(build_wall_caisson_clay(m));
  m.conditions.body_dims.width = 0;
  EXPECT_EQ(body_end_findings(m), std::vector<std::string>{});
}

}  // namespace
}  // namespace qvt::model
