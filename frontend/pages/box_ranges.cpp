/*
 * Maps each number box and grid column of the input pages to its condition quantity, and turns
 * that quantity's range from CONDITION_RANGES into the interval the box accepts. A box with no
 * quantity gets ±kBoxLimit. For a box shown with fixed decimals, a shown offset such as the spread
 * angle's is added first, then each open end is pulled in by one step of the last shown digit.
 * box_takes, committed_number and leave_box apply such an interval to a box's text and kept text,
 * so leaving and committing use the same rule.
 */
#include "frontend/pages/box_ranges.h"

#include "common/condition_fields.h"
#include "frontend/model/display_text.h"
#include "frontend/pages/bearing_layer_page.h"

#include <algorithm>

namespace qvt::pages {

// The pre-run check names the spread angle as its box shows it.
static_assert(std::ranges::all_of(CONDITION_FIELDS, [](const ConditionField& f) {
  // Compilation fails if any spread angle field names a shown offset other than
  // kSpreadAngleShownPlus, the offset design_conditions_box_interval adds.
  return f.quantity != COND_SPREAD_ANGLE || f.shown_plus == kSpreadAngleShownPlus;
}));

std::optional<ConditionQuantity> design_conditions_box_quantity(BoxId box) {
  const int i = box.index;
  // Both group and index must match, since the same index occurs in different groups.
  const auto is = [&box](BoxId named) {
    return box.group == named.group && box.index == named.index;
  };
  switch (box.group) {
    case BoxGroup::basic:
      if (is(kImprovementRatioBox)) return COND_IMPROVEMENT_RATIO;
      if ((i >= kCompressiveNormalBox.index && i <= kShearSeismicBox.index) ||
          is(kDesignStrengthSeismicBox) || is(kDesignStrengthNormalBox))
        return COND_ALLOWABLE_STRESS;
      // The safety factor boxes form one run of indices, from the normal sliding factor to the
      // seismic pull-out factor.
      if (i >= safety_factor_box(kSlidingCheck, model::CASE_NORMAL).index &&
          i <= safety_factor_box(kPullOutCheck, model::CASE_SEISMIC).index)
        return COND_SAFETY_FACTOR;
      if (is(kWaterUnitWeightBox)) return COND_WATER_UNIT_WEIGHT;
      if (is(kLiquefiedCoefBox)) return COND_LIQUEFIED_PRESSURE_COEF;
      return std::nullopt;
    case BoxGroup::seismic:
      if (is(kSeismicCoefEarthBox) || is(kSeismicCoefInertiaBox) || is(kApparentCoefBox))
        return COND_SEISMIC_COEF;
      if (is(kRegionalEarthBox) || is(kRegionalInertiaBox)) return COND_REGIONAL_COEF;
      if (is(kGroundTypeEarthBox) || is(kGroundTypeInertiaBox)) return COND_GROUND_TYPE_FACTOR;
      if (is(kImportanceEarthBox) || is(kImportanceInertiaBox)) return COND_IMPORTANCE_FACTOR;
      return std::nullopt;
    case BoxGroup::surcharges:  // the loads of each range, not its ends
      // Slots come in fours per range. Only the positions of the normal and seismic loads have a
      // quantity, so the range ends take ±kBoxLimit.
      if (i >= 0 && i < kSurchargeBoxSlots &&
          (i % 4 == kSurchargeNormal || i % 4 == kSurchargeSeismic))
        return COND_SURCHARGE;
      return std::nullopt;
    case BoxGroup::reactions:
      if (is(kReactionNormalBox) || is(kReactionSeismicBox)) return COND_BODY_REACTION;
      if (is(kSpreadAngleNormalBox) || is(kSpreadAngleSeismicBox)) return COND_SPREAD_ANGLE;
      return std::nullopt;
    case BoxGroup::forces:
      return std::nullopt;
  }
  // Reached only for a group value outside the enumerators.
  return std::nullopt;
}

std::optional<ConditionQuantity> ground_surface_box_quantity(GroundBox box) {
  switch (box) {
    case GroundBox::arbitrary_seabed_slope:
    case GroundBox::surface_slope:
    case GroundBox::seabed_slope: return COND_SLOPE_ANGLE;
    case GroundBox::arbitrary_seabed_surcharge_normal:
    case GroundBox::arbitrary_seabed_surcharge_seismic:
    case GroundBox::surface_surcharge_normal:
    case GroundBox::surface_surcharge_seismic:
    case GroundBox::seabed_surcharge_normal:
    case GroundBox::seabed_surcharge_seismic: return COND_SURCHARGE;
  }
  return std::nullopt;
}

std::optional<ConditionQuantity> ground_surface_cell_quantity(GroundGrid grid, int column) {
  switch (grid) {
    case GroundGrid::layers:  // No., top level, unit weight in air, submerged
      // Columns 2 and 3 are the two unit weights; any other column has no quantity.
      return column == 2 || column == 3 ? std::optional(COND_FILL_UNIT_WEIGHT) : std::nullopt;
    case GroundGrid::ranges:  // No., Xmin, Xmax, normal load, seismic load
      return column == 3 || column == 4 ? std::optional(COND_SURCHARGE) : std::nullopt;
    case GroundGrid::points:
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<ConditionQuantity> earth_pressure_box_quantity(LayerBox box) {
  switch (box) {
    case LayerBox::phi: return COND_FRICTION_ANGLE;
    case LayerBox::cohesion: return COND_COHESION;
    case LayerBox::unit_weight_air:
    case LayerBox::unit_weight_submerged: return COND_SOIL_UNIT_WEIGHT;
    case LayerBox::slurry_unit_weight: return COND_SLURRY_UNIT_WEIGHT;
    case LayerBox::cohesion_gradient: return COND_SOIL_COHESION_GRADIENT;
  }
  return std::nullopt;
}

std::optional<ConditionQuantity> bearing_layer_box_quantity(int box) {
  switch (box) {
    case kSandyUnitWeightBox:
    case kClayUnitWeightBox: return COND_BEARING_UNIT_WEIGHT;
    case kShapeFactorBox: return COND_SHAPE_FACTOR;
    case kMeanNBox: return COND_MEAN_N;
    case kPhiBox: return COND_FRICTION_ANGLE;
    case kNrBox:
    case kNqBox: return COND_BEARING_FACTOR;
    case kCohesionBox: return COND_COHESION;
    case kCohesionGradientBox: return COND_BEARING_COHESION_GRADIENT;
    case kFrictionBox: return COND_FRICTION_COEF;
    // Po and any index outside the enumeration fall back to ±kBoxLimit.
    default: return std::nullopt;  // the overburden Po (shown, not saved)
  }
}

BoxInterval box_interval(std::optional<ConditionQuantity> quantity) {
  if (!quantity) return {-model::kBoxLimit, model::kBoxLimit};
  return condition_box_interval(*quantity);
}

namespace {

// The interval of a box that shows `decimals` decimals and the quantity's value plus `shown_plus`.
// The ends are worked out on the shown scale, so that an end is the double a typed text reads
// as (90 - 0.001 is the double of "89.999"; (60 - 0.001) + 30 need not be).
BoxInterval shown_interval(ConditionQuantity quantity, int decimals, bool in_use,
                           double shown_plus) {
  static constexpr double kSteps[] = {1, 0.1, 0.01, 0.001};
  // Decimals are clamped to 0..3, so more than three decimals still steps by 0.001 and a negative
  // count steps by 1.
  const double step = kSteps[std::clamp(decimals, 0, 3)];
  const ConditionRange& r = CONDITION_RANGES[quantity];
  const double lo = r.lo + shown_plus, hi = r.hi + shown_plus;
  BoxInterval b{lo, hi};
  // An open lower end stays in place when the record is not in use and the quantity lets 0 mean
  // unused; otherwise it moves up one step, so a lower end of 0 with three decimals becomes 0.001.
  // An open upper end of 90 with two decimals becomes 89.99.
  if (r.lo_open) b.lowest = !in_use && r.zero_when_unused ? lo : lo + step;
  if (r.hi_open) b.highest = hi - step;
  return b;
}

}  // namespace

BoxInterval box_interval(std::optional<ConditionQuantity> quantity, int decimals, bool in_use) {
  // Without a quantity, the decimals and the in-use flag have no effect.
  if (!quantity) return box_interval(quantity);
  return shown_interval(*quantity, decimals, in_use, 0);
}

BoxInterval design_conditions_box_interval(BoxId box) {
  const std::optional<ConditionQuantity> q = design_conditions_box_quantity(box);
  if (!q) return box_interval(q);
  const int decimals = model::pattern_decimals(DesignConditionsPage::pattern_of(box));
  // Only the spread angle is shifted, so its interval matches the angle as it is displayed.
  return shown_interval(*q, decimals, true, q == COND_SPREAD_ANGLE ? kSpreadAngleShownPlus : 0);
}

BoxInterval earth_pressure_box_interval(LayerBox box, bool liquefied) {
  // The page shows the friction angle with two decimals, the other values with three.
  const int decimals = box == LayerBox::phi ? 2 : 3;
  // Only the slurry unit weight can be not in use, and only while the layer is not liquefied.
  const bool in_use = box != LayerBox::slurry_unit_weight || liquefied;
  return box_interval(earth_pressure_box_quantity(box), decimals, in_use);
}

bool box_takes(const std::string& text, const std::string& kept, BoxInterval range) {
  // The text the box arrived with passes without a range check, so an unchanged loaded value
  // always stands on leaving.
  return text == kept ||
         model::typed_number(text, range.lowest, range.highest) == model::TypedNumber::stands;
}

double committed_number(const TextBox& box, BoxInterval range) {
  // The box is only read here; leave_box is the form that also updates the box.
  return model::leading_number(box_takes(box.text, box.kept, range) ? box.text : box.kept);
}

bool leave_box(TextBox& box, BoxInterval range) {
  const bool stood = box_takes(box.text, box.kept, range);
  // An accepted text becomes the new kept text, so the next edit is judged against it; a refused
  // text is replaced by the kept one.
  if (stood)
    box.kept = box.text;
  else
    box.text = box.kept;
  return stood;
}

}  // namespace qvt::pages
