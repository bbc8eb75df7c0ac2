#pragma once
// The wall sample with one of its levels or ranges put out of the order the earth pressures
// need: the earth pressure engine refuses each with its numbered message, and the front end
// names each by its page and box before a run. Shared by the engine's process test and the
// run test of the front end, so both hold the same sections.
//
// The sample (data/samples/sample_wall_caisson_clay): an arbitrary surface through (14, 3),
// (16, 4), (44, 4); one embankment record, top 4 with 18 and 10 kN/m3; active action points at
// Y 3, -10, -15 (the ground top 3), passive at -10, -15; no surcharge range; R.W.L. 0.6, L.W.L.
// 0; the wall pattern; the active pressures' seabed the passive side's ground top -10; one
// improved-soil rectangle 18 wide with its bottom at -15 (the body's rear and front bottom).
// The land side's layers so reach from -15 up to 999.99; the sea side's from -10 to -15.
#include "frontend/model/project.h"

#include <filesystem>
#include <functional>
#include <initializer_list>

namespace qvt::model::testing {

inline std::filesystem::path wall_sample() {
  return std::filesystem::path(QVT_SOURCE_DIR) / "data" / "samples" / "sample_wall_caisson_clay";
}

// The action points of a side at these Y (X of the last given point for any added), with the
// soil layers' tops and bottoms as the earth pressure page stores them; an added layer copies
// the layer above it.
inline void place_points(ProjectModel& m, int side, std::initializer_list<double> ys) {
  PressurePointList& p = m.conditions.pressure_points[side];
  auto& layers = m.conditions.soil_layers[side];
  int i = 0;
  for (double y : ys) {
    if (i >= p.count) {
      p.x[i] = p.x[i - 1];
      if (i >= 1) layers[i - 1] = layers[i - 2];
    }
    p.y[i++] = y;
  }
  p.count = static_cast<i16>(i);
  for (int k = 0; k < p.count; ++k) {
    layers[k].top_level = p.y[k];
    layers[k].bottom_level = p.y[k + 1];
  }
}

struct SectionLevelCase {
  const char* what;
  std::function<void(ProjectModel&)> change;
  int engine_code;          // the engine's message; -1: engine_text
  const char* engine_text;  // UTF-8
  const char* named;        // the front end's lines that name it and any other finding (UTF-8)
};

inline const SectionLevelCase kSectionLevelCases[] = {
    {"active point 2 at the level of point 1",
     [](ProjectModel& m) { place_points(m, SIDE_ACTIVE, {3, 3, -15}); }, 17, nullptr,
     "土圧作用「主働側 作用点 2 の Ｙ」 3.000（作用点 1 の Ｙ 3.000 未満）"},
    {"passive point 2 above point 1",
     [](ProjectModel& m) { place_points(m, SIDE_PASSIVE, {-10, -5, -15}); }, 18, nullptr,
     "土圧作用「受働側 作用点 2 の Ｙ」 -5.000（作用点 1 の Ｙ -10.000 未満）"},
    {"the embankment without its weight in air",
     [](ProjectModel& m) { m.conditions.embankment_layers[0].unit_weight_air = 0; }, 64, nullptr,
     "地表面「盛土層」 空中重量と水中重量のある層なし（任意形状の点の高さが異なるときは 1 層以上）"},
    // Also below the surface points at 4, the first of which the second line names.
    {"the embankment topping out at the ground top",
     [](ProjectModel& m) { m.conditions.embankment_layers[0].top_level = 3; }, 26, nullptr,
     "地表面「盛土層 1 の層上限」 3.000（地表面天端 = 土圧作用 主働側 作用点 1 の Ｙ 3.000 を超える値）\n"
     "地表面「盛土層 1 の層上限」 3.000（任意形状の点 No.2 の Y座標 4.000 以上）"},
    {"a second embankment record above the first",
     [](ProjectModel& m) {
       m.conditions.embankment_layers[1] = {5, 18, 10};
       m.conditions.embankment_layer_count = 2;
     },
     27, nullptr, "地表面「盛土層 2 の層上限」 5.000（盛土層 1 の層上限 4.000 未満）"},
    {"a surface point above the embankment",
     [](ProjectModel& m) { m.conditions.surface_points[2].y = 4.5; }, 66, nullptr,
     "地表面「盛土層 1 の層上限」 4.000（任意形状の点 No.3 の Y座標 4.500 以上）"},
    {"every surface point at 4 with the embankment",
     [](ProjectModel& m) { m.conditions.surface_points[0].y = 4; }, 65, nullptr,
     "地表面「盛土層」 1 層（任意形状の点がすべて同じ高さのときは不要）"},
    // The land side's layers end at 999.99, where the engine would cut the embankment.
    {"the embankment topping out above the land layers' top",
     [](ProjectModel& m) { m.conditions.embankment_layers[0].top_level = 1000; }, -1,
     "(ERROR)-盛土層 1 の層上限(1000.000)が陸側の土層の上端(999.990)より高くなっています.\n"
     "土圧が計算できません.盛土と地表面は陸側の土層の上端以下にして下さい.",
     "地表面「盛土層 1 の層上限」 1000.000（主働側の土層の上端 999.990 以下）"},
    // A level surface needs no embankment; no failure wedge reaches up to it there.
    {"a level surface above the land layers' top",
     [](ProjectModel& m) {
       m.conditions.embankment_layers[0].unit_weight_air = 0;
       for (int p = 0; p < 3; ++p) m.conditions.surface_points[p].y = 1000;
     },
     -1,
     "(ERROR)-地表面形状の点 No.1 のＹ座標(1000.000)が陸側の土層の上端(999.990)より高くなって"
     "います.\n土圧が計算できません.盛土と地表面は陸側の土層の上端以下にして下さい.",
     "地表面「任意形状の点 No.1 の Y座標」 1000.000（主働側の土層の上端 999.990 以下）"},
    {"surcharge range 2 starting inside range 1",
     [](ProjectModel& m) {
       m.conditions.surcharge_ranges[0] = {14, 30, {10, 10}};
       m.conditions.surcharge_ranges[1] = {20, 44, {10, 10}};
       m.conditions.surcharge_range_count = 2;
     },
     28, nullptr, "地表面「上載荷重 2 行目の Xmin」 20.000（1 行目の Xmax 30.000 以上）"},
    {"the R.W.L. above the ground top",
     [](ProjectModel& m) { m.conditions.water_levels[2] = 3.5; }, -1,
     "(ERROR)-残留水位 R.W.L.(3.500)が背面の地表面天端(3.000)より高くなっています.\n"
     "残留水圧が計算できません.残留水位は地表面天端以下にして下さい.",
     "設計条件「Ｒ．Ｗ．Ｌ」 3.500（地表面天端 = 土圧作用 主働側 作用点 1 の Ｙ 3.000 以下）"},
    // The levels that become boundaries of the stacked layers, each outside its side's layers.
    {"the R.W.L. below the body's bottom",
     [](ProjectModel& m) { m.conditions.water_levels[2] = -16; }, 20, nullptr,
     "設計条件「Ｒ．Ｗ．Ｌ」 -16.000（主働側の土層の範囲: 改良土層の陸側の下端標高 -15.000 以上 "
     "999.990 以下）"},
    // Below the seabed -10 the wall pattern's L.W.L. splits the land side's layers too.
    {"the L.W.L. below the body's bottom",
     [](ProjectModel& m) { m.conditions.water_levels[1] = -16; }, 20, nullptr,
     "設計条件「Ｌ．Ｗ．Ｌ」 -16.000（主働側の土層の範囲: 改良土層の陸側の下端標高 -15.000 以上 "
     "999.990 以下）"},
    // Only a straight surface leaves the first land layer without an embankment above it; the
    // ground top 1000 then lies above the layers' top.
    {"the ground top above the land layers' top",
     [](ProjectModel& m) {
       m.conditions.surface_shape = 0;
       place_points(m, SIDE_ACTIVE, {1000, -10, -15});
     },
     21, nullptr,
     "土圧作用「主働側 作用点 1 の Ｙ」 1000.000（地表面天端: 主働側の土層の範囲: 改良土層の陸側の"
     "下端標高 -15.000 以上 999.990 以下）"},
    {"the active pressures' seabed typed below the body's bottom",
     [](ProjectModel& m) {
       m.conditions.active_seabed_rule = 1;
       m.conditions.active_seabed_level = -16;
     },
     19, nullptr,
     "土圧作用「主働土圧を計算する際の海底面 入力値」 -16.000（主働土圧を計算する際の海底面: "
     "主働側の土層の範囲: 改良土層の陸側の下端標高 -15.000 以上 999.990 以下）"},
    // The single sea layer starts at the body's front bottom: no layer holds the seabed. The
    // active pressures' seabed -15 is the land side's bottom, which holds it.
    {"the seabed at the body's front bottom",
     [](ProjectModel& m) { place_points(m, SIDE_PASSIVE, {-15, -20}); }, 22, nullptr,
     "土圧作用「受働側 作用点 1 の Ｙ」 -15.000（改良土層の海側の下端標高 -15.000 を超える値）"},
};

}  // namespace qvt::model::testing
