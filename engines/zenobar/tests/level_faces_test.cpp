// The residual water level against a block's faces made by arithmetic: a fill stacked down from
// a counterfort's top by its thicknesses. A water level typed on such a face is at it, as it
// prints: no layer is split into a part of no height.
#include "engines/zenobar/caisson_tables.h"
#include "engines/zenobar/counterfort_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace qvt::zenobar {
namespace {

// Fill thicknesses whose running sums down from a top of 10 are not the doubles the rows'
// rounding gives the levels they print as (10 - 1.1 - 2.2 - 3.3 = 3.4000000000000004 where
// 3400 x 0.001 = 3.4; 10 - 1.3 = 8.7 where 8700 x 0.001 = 8.700000000000001), each boundary
// with a layer below it.
struct Fill {
  double t[4];
};
constexpr Fill kFills[] = {{{1.1, 2.2, 3.3, 1.0}}, {{0.7, 1.9, 2.6, 1.5}}, {{1.3, 2.9, 0.3, 2.0}}};

TEST(LevelFaces, AWaterLevelOnAFillBoundarySplitsNoLayer) {
  for (const Fill& fill : kFills) {
    auto shape = std::make_unique<engine::CounterfortShape>();
    shape->part_count = 4;
    for (int k = 0; k < 4; ++k) {
      shape->part_values[0][k] = fill.t[k];
      shape->part_values[1][k] = 20;  // below the water
      shape->part_values[2][k] = 18;  // above it
      shape->part_values[3][k] = 10;
    }
    const std::vector<FillLayer> layers = stack_fill_layers(4, shape->part_values, 10.0, 0.0);
    ASSERT_EQ(layers.size(), 4u);
    // The water on each boundary, at the height a page prints: the block's height above its
    // base as the rows take it (rounded to the millimetre), not the stack's sum.
    double boundary = 10.0;
    for (int k = 0; k < 4; ++k) {
      boundary = std::round((boundary - fill.t[k]) * 1000) * 0.001;
      SCOPED_TRACE(boundary);
      for (int kind : {KIND_WEIGHT, KIND_BUOYANCY}) {
        const auto subs = split_fill_sublayers(*shape, layers, boundary, kind, 16);
        ASSERT_EQ(subs.size(), layers.size()) << "a layer was split at its own face";
        for (std::size_t i = 0; i < subs.size(); ++i) {
          // Above the water down to it, below it from there: the weight's unit weights.
          const bool below = static_cast<int>(i) > k;
          EXPECT_EQ(subs[i].included, kind == KIND_WEIGHT || below) << i;
          if (kind == KIND_WEIGHT) {
            EXPECT_EQ(subs[i].unit_weight, below ? 20 : 18) << i;
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace qvt::zenobar
