#include "frontend/shell/value_ranges.h"

#include "common/condition_ranges.h"
#include "frontend/pages/design_conditions_page.h"

#include <cstdio>
#include <initializer_list>

namespace qvt::shell {

namespace {

std::string number_text(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

std::string range_text(ConditionQuantity q, double shown_plus) {
  const ConditionRange& r = CONDITION_RANGES[q];
  return number_text(r.lo + shown_plus) + (r.lo_open ? " を超え " : " 以上 ") +
         number_text(r.hi + shown_plus) + (r.hi_open ? " 未満" : " 以下");
}

class Collector {
 public:
  explicit Collector(std::vector<ValueOutsideRange>& out) : out_(out) {}
  void check(const char* page, const std::string& box, ConditionQuantity q, double v,
             bool in_use = true, double shown_plus = 0) {
    if (condition_in_range(q, v, in_use)) return;
    out_.push_back({page, box, number_text(v + shown_plus), range_text(q, shown_plus)});
  }

 private:
  std::vector<ValueOutsideRange>& out_;
};

constexpr const char* kCase[2] = {"常時", "地震時"};
constexpr const char* kDesign = "設計条件";
constexpr const char* kGround = "地表面";
constexpr const char* kBearing = "支持層";
constexpr const char* kEarth = "土圧作用";

std::string with_case(const std::string& box, int cs) { return box + "（" + kCase[cs] + "）"; }

}  // namespace

std::vector<ValueOutsideRange> values_outside_ranges(const model::ProjectModel& m) {
  std::vector<ValueOutsideRange> out;
  Collector c(out);
  const model::ProjectConditions& d = m.conditions;

  c.check(kDesign, "改良率 ap", COND_IMPROVEMENT_RATIO, d.improvement_ratio);
  c.check(kDesign, "水の単位体積重量", COND_WATER_UNIT_WEIGHT, d.water_unit_weight);
  static const char* const kChecks[4] = {"滑り出し", "転倒", "支持力", "抜け出し"};
  for (int cs = 0; cs < 2; ++cs)
    for (int k = 0; k < 4; ++k)
      c.check(kDesign, with_case(std::string("安全率 ") + kChecks[k], cs), COND_SAFETY_FACTOR,
              d.safety_factors[cs][k]);
  static const char* const kStresses[3] = {"許容圧縮応力度", "許容せん断応力度",
                                           "設計基準強度 quck"};
  for (int k = 0; k < 3; ++k)
    for (int cs = 0; cs < 2; ++cs)
      c.check(kDesign, with_case(kStresses[k], cs), COND_ALLOWABLE_STRESS,
              d.allowable_stresses[k][cs]);
  c.check(kDesign, "設計震度（地震時土圧）", COND_SEISMIC_COEF, d.seismic_coef_earth);
  c.check(kDesign, "見かけの震度", COND_SEISMIC_COEF, d.apparent_seismic_coef);
  c.check(kDesign, "設計震度（慣性力）", COND_SEISMIC_COEF, d.seismic_coef_inertia);
  static const char* const kForces[2] = {"（地震時土圧）", "（慣性力）"};
  for (int k = 0; k < 2; ++k) {
    c.check(kDesign, std::string("地域別震度") + kForces[k], COND_REGIONAL_COEF,
            d.regional_coef[k]);
    c.check(kDesign, std::string("地盤種別係数") + kForces[k], COND_GROUND_TYPE_FACTOR,
            d.ground_type_factor[k]);
    c.check(kDesign, std::string("重要度係数") + kForces[k], COND_IMPORTANCE_FACTOR,
            d.importance_factor[k]);
  }
  c.check(kDesign, "液状化層の土圧係数", COND_LIQUEFIED_PRESSURE_COEF, d.liquefied_pressure_coef);

  c.check(kGround, "地表面傾斜角", COND_SLOPE_ANGLE, d.surface_slope_angle);
  c.check(kGround, "海底面傾斜角", COND_SLOPE_ANGLE, d.seabed_slope_angle);
  for (std::size_t k = 0; k < d.embankment_layers.size(); ++k) {
    const std::string layer = "盛土層 " + std::to_string(k + 1) + " の";
    c.check(kGround, layer + "空中重量", COND_FILL_UNIT_WEIGHT,
            d.embankment_layers[k].unit_weight_air);
    c.check(kGround, layer + "水中重量", COND_FILL_UNIT_WEIGHT,
            d.embankment_layers[k].unit_weight_submerged);
  }
  for (int cs = 0; cs < 2; ++cs)
    c.check(kGround, with_case("地表面の上載荷重", cs), COND_SURCHARGE, d.surface_surcharge[cs]);
  for (int cs = 0; cs < 2; ++cs)
    c.check(kGround, with_case("海底面の上載荷重", cs), COND_SURCHARGE, d.seabed_surcharge[cs]);
  for (int cs = 0; cs < 2; ++cs)
    for (std::size_t k = 0; k < d.surcharge_ranges.size(); ++k)
      c.check(kGround, with_case("上載荷重 " + std::to_string(k + 1) + " 行目", cs),
              COND_SURCHARGE, d.surcharge_ranges[k].load[cs]);
  for (int cs = 0; cs < 2; ++cs)
    for (std::size_t k = 0; k < d.top_surcharges.size(); ++k)
      c.check(kDesign,
              with_case("上載荷重（本体工上部）" + std::to_string(k + 1) + " 行目", cs),
              COND_SURCHARGE, d.top_surcharges[k].load[cs]);

  const model::BearingLayer& b = d.bearing_layer;
  c.check(kBearing, "単位体積重量 水中", COND_BEARING_UNIT_WEIGHT, b.unit_weight);
  c.check(kBearing, "形状係数 β", COND_SHAPE_FACTOR, b.shape_factor);
  c.check(kBearing, "平均Ｎ値", COND_MEAN_N, b.mean_n);
  c.check(kBearing, "φ", COND_FRICTION_ANGLE, b.phi);
  c.check(kBearing, "Ｎｒ", COND_BEARING_FACTOR, b.bearing_nr);
  c.check(kBearing, "Ｎｑ", COND_BEARING_FACTOR, b.bearing_nq);
  c.check(kBearing, "基準面での粘着力 Ｃｏ", COND_COHESION, b.cohesion);
  c.check(kBearing, "粘着勾配 Ｋ", COND_BEARING_COHESION_GRADIENT, b.cohesion_gradient);
  c.check(kBearing, "摩擦係数 μ", COND_FRICTION_COEF, b.friction_mu);

  static const char* const kSides[2] = {"受働側", "主働側"};
  for (int side = 0; side < 2; ++side) {
    // The side's layers lie between its action points: one fewer than the points.
    const int count = d.pressure_points[side].count - 1;
    for (int k = 0; k < SOIL_LAYER_RECORDS; ++k) {
      const model::SoilLayer& l = d.soil_layers[side][static_cast<std::size_t>(k)];
      const bool in_use = k < count;
      const std::string layer =
          std::string(kSides[side]) + " 層 " + std::to_string(k + 1) + " の";
      c.check(kEarth, layer + "空中重量", COND_SOIL_UNIT_WEIGHT, l.unit_weight_air, in_use);
      c.check(kEarth, layer + "水中重量", COND_SOIL_UNIT_WEIGHT, l.unit_weight_submerged, in_use);
      c.check(kEarth, layer + "内部摩擦角", COND_FRICTION_ANGLE, l.phi);
      c.check(kEarth, layer + "基準面での粘着力", COND_COHESION, l.cohesion);
      c.check(kEarth, layer + "泥水の単位体積重量", COND_SLURRY_UNIT_WEIGHT,
              l.slurry_unit_weight, in_use && side == SIDE_ACTIVE && l.liquefied == 1);
    }
  }

  for (int cs = 0; cs < 2; ++cs) {
    const model::BodyReaction& r = d.body_reactions[cs];
    c.check(kDesign, with_case("分散角", cs), COND_SPREAD_ANGLE, r.spread_angle, true,
            pages::kSpreadAngleShownPlus);
    c.check(kDesign, with_case("地盤反力", cs), COND_BODY_REACTION, r.reaction);
  }
  return out;
}

std::string values_outside_ranges_text(const char* head,
                                       const std::vector<ValueOutsideRange>& values) {
  std::string text = std::string(head) + "\n";
  std::size_t listed = 0;
  for (const ValueOutsideRange& v : values) {
    if (listed == kListedOutsideRanges) break;
    text += "\n" + v.page + "「" + v.box + "」 " + v.value + "（" + v.range + "）";
    ++listed;
  }
  if (values.size() > listed)
    text += "\nほか " + std::to_string(values.size() - listed) + " 件";
  return text;
}

}  // namespace qvt::shell
