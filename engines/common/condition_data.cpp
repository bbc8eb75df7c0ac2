#include "engines/common/condition_data.h"

#include "common/unit_rounding.h"
#include "engines/common/block_vertices.h"

namespace qvt::engine {

ConditionData& condition_data() {
  // Static storage: zero before anything reads into it, as the engines expect.
  static ConditionData data;
  return data;
}

double side_water_level(const ConditionData& data, int side) {
  return side == SIDE_ACTIVE ? data.water_levels[2] : data.water_levels[1];
}

bool wet_unit_weight_used(const ConditionData& data, int side, const SoilLayer& layer) {
  return level_above(layer.top_level, side_water_level(data, side));
}

bool submerged_unit_weight_used(const ConditionData& data, int side, const SoilLayer& layer) {
  if (level_above(side_water_level(data, side), layer.bottom_level)) return true;
  if (side == SIDE_PASSIVE) return data.bearing_layer.soil_type != 0;
  if (data.improvement_pattern != PATTERN_WALL) return false;
  const std::optional<double> top = improved_soil_top(data);
  // The body's top is a block's reference level plus its height: one level with a layer's
  // bottom typed on it where the two print alike.
  return !top || level_above(*top, layer.bottom_level);
}

bool bearing_shape_factor_used(const ConditionData& data) {
  return data.bearing_layer.soil_type == 0 && !qvt::has_short_walls(data.improvement_pattern);
}

bool bearing_unit_weight_used(const ConditionData& data) {
  return data.bearing_layer.soil_type == 0;
}

}  // namespace qvt::engine
