// The pre-run check of the whole project against the range table: each value outside it is
// named by its page and box, as the box shows it, with the values the box takes.
#include "frontend/shell/value_ranges.h"

#include "frontend/model/messages.h"
#include "frontend/model/project_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace qvt::shell {
namespace {

// The wall sample: every value inside its range; three action points on the land side, so two
// soil layers in use there.
struct Quiet : model::MessageSink {
  void show_message(model::MessageIcon, const std::string&, const std::string& text) override {
    ADD_FAILURE() << text;
  }
};

model::ProjectModel wall_sample() {
  model::ProjectModel m;
  Quiet quiet;
  const std::string base =
      (std::filesystem::path(QVT_SOURCE_DIR) / "data" / "samples" / "sample_wall_caisson_clay")
          .string();
  EXPECT_TRUE(model::load_project_files(base, m, quiet));
  return m;
}

std::string repeat(const char* text, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

std::vector<std::string> named(const std::vector<ValueOutsideRange>& values) {
  std::vector<std::string> out;
  for (const ValueOutsideRange& v : values)
    out.push_back(v.page + "|" + v.box + "|" + v.value + "|" + v.range);
  return out;
}

TEST(ValuesOutsideRanges, EachValueIsNamedByItsPageAndBox) {
  ASSERT_TRUE(values_outside_ranges(wall_sample()).empty());
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    std::function<void(model::ProjectConditions&)> change;
    std::vector<std::string> named;
  };
  const Case cases[] = {
      // (0, 20]: -5 and 0 are outside, 20 inside.
      {"water -5", [](auto& c) { c.water_unit_weight = -5; },
       {"設計条件|水の単位体積重量|-5|0 を超え 20 以下"}},
      {"water 0", [](auto& c) { c.water_unit_weight = 0; },
       {"設計条件|水の単位体積重量|0|0 を超え 20 以下"}},
      {"water 20", [](auto& c) { c.water_unit_weight = 20; }, {}},
      {"water nan", [nan](auto& c) { c.water_unit_weight = nan; },
       {"設計条件|水の単位体積重量|nan|0 を超え 20 以下"}},
      // A required factor of 0 would pass any check.
      {"bearing factor seismic 0", [](auto& c) { c.safety_factors[1][2] = 0; },
       {"設計条件|安全率 支持力（地震時）|0|0 を超え 100 以下"}},
      // The spread angle is shown 30 above the stored one: stored 60 shows 90, outside
      // [0, 90); stored -30 shows 0, inside.
      {"spread 60", [](auto& c) { c.body_reactions[0].spread_angle = 60; },
       {"設計条件|分散角（常時）|90|0 以上 90 未満"}},
      {"spread -30", [](auto& c) { c.body_reactions[1].spread_angle = -30; }, {}},
      // A friction angle no soil has, as a proposal for N = 1000 could write.
      {"bearing phi", [](auto& c) { c.bearing_layer.phi = 124.5; },
       {"支持層|φ|124.5|0 以上 60 以下"}},
      {"bearing submerged 0", [](auto& c) { c.bearing_layer.unit_weight = 0; },
       {"支持層|単位体積重量 水中|0|0 を超え 100 以下"}},
      {"fill air", [](auto& c) { c.embankment_layers[1].unit_weight_air = -1; },
       {"地表面|盛土層 2 の空中重量|-1|0 以上 100 以下"}},
      {"range seismic", [](auto& c) { c.surcharge_ranges[0].load[1] = 10001; },
       {"地表面|上載荷重 1 行目（地震時）|10001|0 以上 10000 以下"}},
      // A soil layer beyond its side's count may hold 0 in its unit weights; the one in use
      // may not. The slurry counts only for a liquefied land-side layer.
      {"unused layer 0", [](auto& c) { c.soil_layers[1][2].unit_weight_air = 0; }, {}},
      {"last used layer 0", [](auto& c) { c.soil_layers[1][1].unit_weight_air = 0; },
       {"土圧作用|主働側 層 2 の空中重量|0|0 を超え 100 以下"}},
      {"used layer 0", [](auto& c) { c.soil_layers[1][0].unit_weight_submerged = 0; },
       {"土圧作用|主働側 層 1 の水中重量|0|0 を超え 100 以下"}},
      {"slurry not liquefied", [](auto& c) { c.soil_layers[1][0].slurry_unit_weight = 0; }, {}},
      {"slurry liquefied",
       [](auto& c) {
         c.soil_layers[1][0].liquefied = 1;
         c.soil_layers[1][0].slurry_unit_weight = 0;
       },
       {"土圧作用|主働側 層 1 の泥水の単位体積重量|0|0 を超え 100 以下"}},
      {"passive phi", [](auto& c) { c.soil_layers[0][0].phi = 61; },
       {"土圧作用|受働側 層 1 の内部摩擦角|61|0 以上 60 以下"}},
      // A cohesion that falls with depth turns to tension: refused by the engines in every
      // layer's record, in use or not, so named before the run too.
      {"passive gradient", [](auto& c) { c.soil_layers[0][0].cohesion_gradient = -1; },
       {"土圧作用|受働側 層 1 の粘着勾配|-1|0 以上 10000 以下"}},
      {"active gradient", [](auto& c) { c.soil_layers[1][1].cohesion_gradient = -0.5; },
       {"土圧作用|主働側 層 2 の粘着勾配|-0.5|0 以上 10000 以下"}},
      {"bearing gradient", [](auto& c) { c.bearing_layer.cohesion_gradient = -4; },
       {"支持層|粘着勾配 Ｋ|-4|0 以上 10000 以下"}},
      // The job name: 64 CP932 bytes, the room of the pages' footer (a file can hold more);
      // 32 full-width characters fit, 33 do not, and it comes first, on line 5.
      {"job name of 32 full-width characters",
       [](auto& c) { c.job_name = repeat("岸", 32); }, {}},
      {"job name of 33 full-width characters and a value",
       [](auto& c) {
         c.job_name = repeat("岸", 33);
         c.water_unit_weight = 0;
       },
       {"設計条件|業務名称|66 バイト|64 バイト以下・全角 32 文字まで",
        "設計条件|水の単位体積重量|0|0 を超え 20 以下"}},
      {"job name of 65 half-width characters", [](auto& c) { c.job_name = std::string(65, 'x'); },
       {"設計条件|業務名称|65 バイト|64 バイト以下・全角 32 文字まで"}},
      // Two at once, in the order of the file.
      {"two",
       [](auto& c) {
         c.bearing_layer.friction_mu = 2.5;
         c.improvement_ratio = 0;
       },
       {"設計条件|改良率 ap|0|0 を超え 100 以下", "支持層|摩擦係数 μ|2.5|0 以上 2 以下"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    model::ProjectModel m = wall_sample();
    ASSERT_EQ(m.conditions.pressure_points[1].count, 3);
    c.change(m.conditions);
    EXPECT_EQ(named(values_outside_ranges(m)), c.named);
  }
}

// The blocks' unit weights, which the engines hold to (0, 100] kN/m3 on reading the block file
// (the boxes refuse anything else; a file written elsewhere can hold it): each weight the
// block's type takes is named on the page whose picture edits the block. The wall sample's
// slot 0 is the caisson (the wet weight only), slot 1 the body's improved soil.
TEST(ValuesOutsideRanges, ABlocksUnitWeightIsNamedByItsPageAndBlock) {
  const struct {
    const char* what;
    int slot, weight;
    double value;
    std::vector<std::string> named;
  } cases[] = {
      {"just above 100", 0, 0, 100.001,
       {"上部工|ブロック1《ケーソン》の単位体積重量（湿潤）|100.001|0 を超え 100 以下"}},
      {"100 itself", 0, 0, 100, {}},
      {"a weight the caisson does not take", 0, 1, 500, {}},
      {"the soil's saturated 0", 1, 2, 0,
       {"改良体|ブロック2《改良体》の単位体積重量（飽和）|0|0 を超え 100 以下"}},
      // Shown as 0.000 in its box: nothing.
      {"the soil's submerged 0.0004", 1, 1, 0.0004,
       {"改良体|ブロック2《改良体》の単位体積重量（水中）|0.0004|0 を超え 100 以下"}},
      {"the soil's submerged 0.0005", 1, 1, 0.0005, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    model::ProjectModel m = wall_sample();
    model::WallBlock& b = m.wall_blocks[c.slot];
    (c.slot == 0 ? b.caisson.head : b.polygon.head).unit_weights[c.weight] = c.value;
    EXPECT_EQ(named(values_outside_ranges(m)), c.named);
  }
}

TEST(ValuesOutsideRanges, TheMessageListsTenAndCountsTheRest) {
  std::vector<ValueOutsideRange> values;
  for (int k = 1; k <= 12; ++k)
    values.push_back({"地表面", "盛土層 " + std::to_string(k) + " の空中重量", "-1",
                      "0 以上 100 以下"});
  const std::string text = values_outside_ranges_text(kMsgRunOutsideRanges, values);
  EXPECT_EQ(text.rfind("入力できる範囲の外にある値があります。計算を中止します。\n\n"
                       "地表面「盛土層 1 の空中重量」 -1（0 以上 100 以下）\n",
                       0),
            0u);
  EXPECT_NE(text.find("「盛土層 10 の空中重量」"), std::string::npos);
  EXPECT_EQ(text.find("「盛土層 11 の空中重量」"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - std::string("\nほか 2 件").size()), "\nほか 2 件");
}

}  // namespace
}  // namespace qvt::shell
