#include "engines/common/condition_data.h"

#include <gtest/gtest.h>

#include <memory>

namespace qvt::engine {
namespace {

// The levels every case stands against: H.W.L. +1.5, L.W.L. -0.5, R.W.L. +0.8. Each side
// answers to its own water alone, so the land side's tops between the L.W.L. and the R.W.L.
// and the sea side's between the L.W.L. and the R.W.L. or the H.W.L. tell a wrong level apart.
TEST(WetUnitWeightTest, UsedOnlyForALayerWhoseTopStandsAboveItsSidesWater) {
  struct Case {
    int side;
    double top;
    bool used;
  };
  const Case cases[] = {
      {SIDE_ACTIVE, 3.0, true},    // above the R.W.L.
      {SIDE_ACTIVE, 0.801, true},  // a millimetre above it
      {SIDE_ACTIVE, 0.8, false},   // at it
      {SIDE_ACTIVE, 0.0, false},   // below the R.W.L., above the L.W.L.
      {SIDE_ACTIVE, -6.0, false},  // below both
      {SIDE_PASSIVE, 1.0, true},   // above the L.W.L., below the H.W.L. and the R.W.L.
      {SIDE_PASSIVE, -0.499, true},
      {SIDE_PASSIVE, -0.5, false},  // at the L.W.L.
      {SIDE_PASSIVE, -9.0, false},
  };
  auto d = std::make_unique<ConditionData>();
  d->water_levels[0] = 1.5;
  d->water_levels[1] = -0.5;
  d->water_levels[2] = 0.8;
  for (const Case& c : cases) {
    SoilLayer layer;
    layer.top_level = c.top;
    layer.bottom_level = -20;
    layer.unit_weight_air = 18;
    layer.unit_weight_submerged = 10;
    EXPECT_EQ(wet_unit_weight_used(*d, c.side, layer), c.used) << c.side << " " << c.top;
  }
  EXPECT_EQ(side_water_level(*d, SIDE_ACTIVE), 0.8);
  EXPECT_EQ(side_water_level(*d, SIDE_PASSIVE), -0.5);
}

// An H.W.L. typed below the L.W.L. changes nothing: the sea side still weighs against the L.W.L.
TEST(WetUnitWeightTest, TheSeaSideTakesTheLowWaterLevelWhereverTheHighStands) {
  auto d = std::make_unique<ConditionData>();
  d->water_levels[0] = -3.0;
  d->water_levels[1] = -1.0;
  SoilLayer layer;
  layer.top_level = -2.0;  // between them
  EXPECT_FALSE(wet_unit_weight_used(*d, SIDE_PASSIVE, layer));
  layer.top_level = -0.5;
  EXPECT_TRUE(wet_unit_weight_used(*d, SIDE_PASSIVE, layer));
}

}  // namespace
}  // namespace qvt::engine
