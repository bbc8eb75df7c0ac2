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

namespace qvt::engine {
namespace {

// γ' is used where a layer's bottom reaches below its side's water (R.W.L. +0.8 on land, L.W.L.
// -0.5 at sea): a layer wholly above it, its bottom at the water included, weighs with γt alone.
// The clay eccentric check's overburden weighs every sea layer with γ' (a clay bearing layer),
// and the wall pattern's pull-out the land layers below the body's top (an improved rectangle
// from -12 up to -2 here).
TEST(SubmergedUnitWeightTest, UsedWhereTheLayerReachesBelowItsWaterOrACheckWeighsItSubmerged) {
  struct Case {
    int side, pattern, bearing_soil;
    double bottom;
    bool used;
  };
  const Case cases[] = {
      {SIDE_ACTIVE, PATTERN_BLOCK, 0, 0.799, true},   // a millimetre below the R.W.L.
      {SIDE_ACTIVE, PATTERN_BLOCK, 0, 0.8, false},    // at it
      {SIDE_ACTIVE, PATTERN_BLOCK, 0, 2.0, false},    // above it
      {SIDE_ACTIVE, PATTERN_LATTICE, 0, 2.0, false},  // no pull-out in the lattice
      {SIDE_ACTIVE, PATTERN_WALL, 0, 2.0, false},     // above the body's top -2
      {SIDE_ACTIVE, PATTERN_WALL, 0, 0.8, false},
      {SIDE_PASSIVE, PATTERN_BLOCK, 0, -0.501, true},
      {SIDE_PASSIVE, PATTERN_BLOCK, 0, -0.5, false},  // at the L.W.L.
      {SIDE_PASSIVE, PATTERN_BLOCK, 1, -0.5, true},   // clay bearing layer: q0 takes γ'
      {SIDE_ACTIVE, PATTERN_BLOCK, 1, 2.0, false},    // the land side is not in q0
  };
  for (const Case& c : cases) {
    auto d = std::make_unique<ConditionData>();
    d->water_levels[0] = 1.5;
    d->water_levels[1] = -0.5;
    d->water_levels[2] = 0.8;
    d->improvement_pattern = c.pattern;
    d->bearing_layer.soil_type = c.bearing_soil;
    d->wall_blocks[0].block_type = BLOCK_SOIL_RECTANGLE;
    d->wall_blocks[0].head.ref_y = -12;
    d->wall_blocks[0].polygon.vertex_y[0] = 10;
    SoilLayer layer;
    layer.top_level = 5.0;
    layer.bottom_level = c.bottom;
    EXPECT_EQ(submerged_unit_weight_used(*d, c.side, layer), c.used)
        << c.side << " " << c.pattern << " " << c.bearing_soil << " " << c.bottom;
  }
  // A wall body's land layer that reaches below the body's top -2, above the R.W.L. or not.
  auto d = std::make_unique<ConditionData>();
  d->water_levels[2] = -5.0;
  d->improvement_pattern = PATTERN_WALL;
  d->wall_blocks[0].block_type = BLOCK_SOIL_RECTANGLE;
  d->wall_blocks[0].head.ref_y = -12;
  d->wall_blocks[0].polygon.vertex_y[0] = 10;
  SoilLayer layer;
  layer.top_level = 3.0;
  layer.bottom_level = -3.0;
  EXPECT_TRUE(submerged_unit_weight_used(*d, SIDE_ACTIVE, layer));
}

// β is taken by the sandy bearing capacity of the block and tangent-circle bodies alone; γ by a
// sandy bearing layer alone.
TEST(BearingInputsUsedTest, ShapeFactorAndUnitWeightByPatternAndSoil) {
  auto d = std::make_unique<ConditionData>();
  for (int pattern : {PATTERN_BLOCK, PATTERN_WALL, PATTERN_TANGENT_CIRCLES, PATTERN_LATTICE}) {
    d->improvement_pattern = pattern;
    d->bearing_layer.soil_type = 0;
    EXPECT_EQ(bearing_shape_factor_used(*d),
              pattern == PATTERN_BLOCK || pattern == PATTERN_TANGENT_CIRCLES)
        << pattern;
    EXPECT_TRUE(bearing_unit_weight_used(*d)) << pattern;
    d->bearing_layer.soil_type = 1;
    EXPECT_FALSE(bearing_shape_factor_used(*d)) << pattern;
    EXPECT_FALSE(bearing_unit_weight_used(*d)) << pattern;
  }
}

}  // namespace
}  // namespace qvt::engine
