#include "engines/common/condition_data.h"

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

}  // namespace qvt::engine
