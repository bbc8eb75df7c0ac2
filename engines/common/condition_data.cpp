#include "engines/common/condition_data.h"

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
  return layer.top_level > side_water_level(data, side);
}

bool submerged_unit_weight_used(const ConditionData& data, int side, const SoilLayer& layer) {
  if (layer.bottom_level < side_water_level(data, side)) return true;
  if (side == SIDE_PASSIVE) return data.bearing_layer.soil_type != 0;
  if (data.improvement_pattern != PATTERN_WALL) return false;
  const std::optional<double> top = improved_soil_top(data);
  return !top || layer.bottom_level < *top;
}

bool bearing_shape_factor_used(const ConditionData& data) {
  return data.bearing_layer.soil_type == 0 && !qvt::has_short_walls(data.improvement_pattern);
}

bool bearing_unit_weight_used(const ConditionData& data) {
  return data.bearing_layer.soil_type == 0;
}

}  // namespace qvt::engine
