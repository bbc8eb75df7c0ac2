// The levels and lengths one engine hands to the next, held to the section the conditions and
// block files describe, in whole millimetres as they print.
#include "engines/common/section_bounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace qvt::engine {
namespace {

constexpr double kShifts[] = {0.0, -16378.546, 899.999, -4999.999, -37748.881};

double typed(double v) { return std::round(v * 1000) / 1000; }

// The hand-over file's levels against the section's bounds: a level a millimetre outside the
// section is the rounding of an engine, two millimetres are no part of it; far from the datum
// the bound less a give in metres would tip the first. A refusal names the value and the range.
TEST(LevelComparisons, AChainIsHeldToTheSectionInWholeMillimetres) {
  for (double dy : kShifts) {
    SCOPED_TRACE(dy);
    SectionBounds bounds;
    bounds.lowest = typed(dy - 20.31);
    bounds.highest = typed(dy + 3.5);
    // The span as a difference of two x far out: 32.711 printed, not its double.
    bounds.widest = typed(98967.412 + 32.711) - 98967.412;
    ResultChainWithLayers chain;
    chain.layers.sea_boundary_count = 2;
    chain.layers.sea[0].top_level = bounds.highest;
    chain.base.body_totals[0] = 32.712;  // a millimetre wider, as an engine may round it
    struct Case {
      double bottom;
      bool outside;
    };
    for (const Case& c : {Case{typed(dy - 20.31), false}, Case{typed(dy - 20.311), false},
                          Case{typed(dy - 20.312), true}}) {
      chain.layers.sea[1].top_level = c.bottom;
      const auto why = chain_outside_section(chain, bounds);
      EXPECT_EQ(why.has_value(), c.outside) << c.bottom;
      if (why) {
        char value[32];
        std::snprintf(value, sizeof value, "%.3f", c.bottom);
        EXPECT_NE(why->find(value), std::string::npos) << *why;
        EXPECT_EQ(why->find("壊れています"), std::string::npos) << *why;
      }
    }
    chain.layers.sea[1].top_level = bounds.lowest;
    chain.base.body_totals[0] = 32.713;
    const auto wide = chain_outside_section(chain, bounds);
    ASSERT_TRUE(wide.has_value());
    EXPECT_NE(wide->find("32.713"), std::string::npos) << *wide;
    EXPECT_NE(wide->find("32.711"), std::string::npos) << *wide;
  }
}

}  // namespace
}  // namespace qvt::engine
