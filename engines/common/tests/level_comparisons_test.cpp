// Decisions on two levels where one of them is made by arithmetic (a block's reference level
// plus its height, a bound of the section far from the datum) and the other is typed: each is
// taken on the levels as they print, so a section decides alike wherever it stands. Every case
// is run at the datum and far from it, where the sum of two typed millimetres carries bits below
// the millimetre that a raw comparison would take for a level.
#include "common/unit_rounding.h"
#include "engines/common/condition_data.h"
#include "engines/common/outline_cut.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace qvt::engine {
namespace {

// Where the section is moved to: at the datum, and typed levels far from it whose sums with a
// block's height are not the double of the level they print as (checked below).
constexpr double kShifts[] = {0.0, -16378.546, 899.999, -4999.999, -37748.881};

// A level as typed: the double nearest its thousandths.
double typed(double v) { return std::round(v * 1000) / 1000; }

// A wall-pattern body whose improved-soil rectangle stands from `bottom` up `height`.
std::unique_ptr<ConditionData> body_of(double bottom, double height) {
  auto d = std::make_unique<ConditionData>();
  d->improvement_pattern = PATTERN_WALL;
  d->wall_blocks[0].block_type = BLOCK_SOIL_RECTANGLE;
  d->wall_blocks[0].head.ref_y = bottom;
  d->wall_blocks[0].polygon.vertex_x[0] = 10;
  d->wall_blocks[0].polygon.vertex_y[0] = height;
  return d;
}

TEST(LevelComparisons, TheFixtureReachesLevelsThatAreNotTheirPrintedDouble) {
  // The body's top as the blocks give it, against the same level typed: unequal as doubles
  // for at least one shift, or the table below would not show a raw comparison's fault.
  int unequal = 0;
  for (double dy : kShifts)
    for (double h : {1.1, 5.7, 16358.236, 13.027})
      if (typed(dy - 20.31) + h != typed(dy - 20.31 + h)) ++unequal;
  EXPECT_GT(unequal, 0);
}

// Each decision with the made level on the typed one, and a millimetre either side: the answer
// at every shift is the one at the datum.
TEST(LevelComparisons, AMadeLevelOnATypedOneDecidesAsAtTheDatum) {
  struct Case {
    const char* what;
    double offset;  // of the typed level from the made one, in metres
    bool expected;
  };
  // A land-side layer whose bottom is typed on the body's top (the rectangle's bottom plus its
  // height): its γ' is used only when the bottom reaches below the top.
  const Case below_the_top[] = {{"on the body's top", 0, false},
                                {"a millimetre below", -0.001, true},
                                {"a millimetre above", 0.001, false}};
  for (double dy : kShifts)
    for (double height : {1.1, 5.7, 13.027}) {
      const double bottom = typed(dy - 20.31);
      for (const Case& c : below_the_top) {
        SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(dy) + ", height " +
                     std::to_string(height));
        auto d = body_of(bottom, height);
        d->water_levels[2] = typed(dy - 100);  // the R.W.L. far below: only the body decides
        SoilLayer layer;
        layer.top_level = typed(dy + 30);
        layer.bottom_level = typed(dy - 20.31 + height + c.offset);
        EXPECT_EQ(submerged_unit_weight_used(*d, SIDE_ACTIVE, layer), c.expected);
      }
    }
  // A layer's top or bottom on its side's water: the R.W.L. made by arithmetic as the front end
  // moves it, the layer's levels typed.
  for (double dy : kShifts)
    for (double rise : {1.1, 5.7, 13.027}) {
      auto d = body_of(typed(dy - 30), 1);
      d->water_levels[2] = typed(dy - 20.31) + rise;
      SoilLayer layer;
      layer.top_level = typed(dy - 20.31 + rise);
      layer.bottom_level = layer.top_level;
      EXPECT_FALSE(wet_unit_weight_used(*d, SIDE_ACTIVE, layer)) << dy << " " << rise;
      layer.top_level = typed(dy - 20.31 + rise + 0.001);
      EXPECT_TRUE(wet_unit_weight_used(*d, SIDE_ACTIVE, layer)) << dy << " " << rise;
    }
}

// The outline of a block 5 m wide whose top is its reference level plus its height, cut at a
// water level typed on that top: the parts are those of the block at the datum, point for point
// (a vertex on the level belongs to both parts), and a water level a millimetre lower leaves a
// strip 5 m x 1 mm above it (0.005 m2).
TEST(LevelComparisons, AnOutlineCutAtATypedLevelOnItsTopIsCutAsAtTheDatum) {
  const auto area = [](const std::vector<OutlinePoint>& p) {
    double a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
      const OutlinePoint& q = p[(i + 1) % p.size()];
      a += p[i].x * q.y - q.x * p[i].y;
    }
    return std::fabs(a) / 2;
  };
  for (double height : {1.1, 5.7, 13.027}) {
    const auto parts = [&](double dy) {
      const double bottom = typed(dy - 20.31);
      const std::vector<OutlinePoint> block = {
          {0, bottom}, {5, bottom}, {5, bottom + height}, {0, bottom + height}};
      const double level = typed(dy - 20.31 + height);
      std::vector<std::vector<OutlinePoint>> out;
      for (double at : {level, typed(dy - 20.31 + height - 0.001)})
        for (bool upper : {true, false}) {
          out.push_back(cut_outline_at_level(block, at, upper));
          for (OutlinePoint& p : out.back()) p.y -= typed(dy - 20.31);  // from the bottom
        }
      return out;
    };
    const auto at_datum = parts(0);
    EXPECT_EQ(area(at_datum[0]), 0.0);
    EXPECT_NEAR(area(at_datum[2]), 0.005, 1e-9);
    for (double dy : kShifts) {
      SCOPED_TRACE(std::to_string(dy) + ", height " + std::to_string(height));
      const auto moved = parts(dy);
      for (std::size_t k = 0; k < moved.size(); ++k) {
        ASSERT_EQ(moved[k].size(), at_datum[k].size()) << k;
        EXPECT_NEAR(area(moved[k]), area(at_datum[k]), 1e-9 * std::max(1.0, std::fabs(dy))) << k;
        for (std::size_t i = 0; i < moved[k].size(); ++i)
          EXPECT_NEAR(moved[k][i].y, at_datum[k][i].y, 1e-6) << k << " " << i;
      }
    }
  }
}

}  // namespace
}  // namespace qvt::engine
