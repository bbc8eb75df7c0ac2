#pragma once
// Whether every input a report prints is one its section's calculation used, found by the
// program itself: each input is changed by a step that must move any result that takes it, the
// chain is run again, and every result file and every number of the print data is compared
// with the section's own run, the input's echo aside. An input that moves nothing is to be
// marked 「－」 on every page that prints it; one that moves a result is not to be marked.
//
// What is compared:
//   - the results: CAL_ANZ.DAT and the pressure files DAT_*.DAT byte for byte, but for the
//     pressure work files DAT_PRN?.DAT, which carry every record's typed soil values to the
//     report engine (its print data is compared instead); CAL_HEN.DAT (which
//     hands the bearing layer's values on as they were typed) number by number, as print data,
//     with the values of the kind the bearing layer is not left out;
//     CAL_ANS.DAT but for the soil values its layer tables copy from the input (an echo);
//     every number of every print data file and text page of the engines that calculate (a
//     check not computed gives its reason there, with the values it stopped at), and of the
//     final force listing, except a number that moved by the step itself (the input's own
//     echo);
//   - the echo: the pages of SAVELIN, which computes nothing and prints the inputs (the design
//     conditions DM0000JK.PDT and the input checklist DM0000CK.PDT), the condition figures and
//     every number that moved by the step. Where an input is marked, its echo does not change.
// So an input is
//   - "printed, moves nothing": no result moved but a page printed the change (a fault unless
//     it is declared below as describing the section or shown with its working);
//   - "marked, moves a result": a result moved but the checklist, which lists every input,
//     did not change: the checklist marks it 「－」 (a fault); or every checklist line that
//     changed changed its marks, so the input's own line is marked at one of its two values,
//     though each value's step moves the other's results (a fault); or lines changed but
//     none by the input's own value nor a mark (a value worked from it moved; its own line
//     stands marked in both runs: a fault);
//   - refused: the step made a section the front end or an engine refuses (not a 'moved';
//     the other direction is tried first).
// No test framework: the input-use test (input_use_model_test.cpp) and the sweep share it.
//
// The hook for the sweep:
//   std::vector<std::string> check_inputs_used(const InputSection& section,
//                                              const fs::path& folder,
//                                              std::mt19937_64* rng, int how_many, int jobs);
// `folder` is emptied and holds one work folder a run; `rng` null or `how_many` 0 checks every
// input, else `how_many` inputs drawn by `rng`. One text a fault; empty when the section passes.
#include "common/cp932.h"
#include "common/improvement_pattern.h"
#include "common/result_chain_base.h"
#include "common/textfile.h"
#include "data/tests/chain_runs.h"
#include "data/tests/section_shift.h"
#include "engines/common/result_chain_file.h"
#include "engines/common/tests/engine_runs.h"
#include "frontend/model/custom_options.h"
#include "frontend/model/project.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace qvt::report_testing {

namespace fs = std::filesystem;
namespace model = qvt::model;

struct InputSection {
  std::string name;
  fs::path base;  // the project, the path of its .MSJ/.MBJ pair without the suffix
  std::function<void(model::ProjectModel&)> change;
  std::function<void(model::CustomOptions&)> options;
};

// One input a report prints and its step: `step` changes the project or the options by the
// step in the direction `sign` (+1, -1) and returns false where the section has no such input
// (a layer past the side's count, a force not given). `amount` is what the step adds to the
// number (0 for a choice), so its echo is told from a result.
struct PrintedInput {
  std::string name;
  double amount = 0;
  std::function<bool(model::ProjectModel&, model::CustomOptions&, int sign)> step;
};

// The inputs declared once, with why, that a page prints though no result takes them.
struct DeclaredInput {
  const char* name;
  const char* why;
};
// Inputs that only describe the section for its reader.
inline constexpr DeclaredInput kDescriptiveInputs[] = {
    {"業務名称", "the work's name heads the pages and stands in every footer"},
    {"潮位 H.W.L.", "drawn on the condition figures for the reader; every check weighs the soil "
                    "against the L.W.L. (sea side) and the R.W.L. (land side)"},
    {"設計震度の求め方", "tells how the kh were got: the front end works them from the three "
                         "factors when they are to be calculated, the design conditions print the "
                         "factors beside them, and every check takes the kh, whichever way"},
};
// Choices whose values happen to give the same numbers on the samples, though on another
// section they give others: each is held, on a section where its values differ, to move a
// result (CoincidentChoices in the input-use test).
inline constexpr DeclaredInput kCoincidentOnSamples[] = {
    {"震度の丸め方法", "rounds the apparent kh to 0.01 or by 二捨三五入、七捨八入 to 0.05; the "
                       "samples' apparent kh are the same either way"},
    {"粘性土崩壊角 地震時", "an active clay's seismic intensity takes it where the root under √ "
                            "turns negative, by the rule the seismic formula sheet states with "
                            "the angle; no root of the samples' clays does"},
};
// Inputs a page shows with the working that took them where the working's result lost a
// comparison or did not reach a limit, so a step may move none of the results. The numbers of
// that working move with them on its page (the check counts them as moved), so none is needed
// for the sections the test holds; the list stays for one whose working shows the input alone.
inline constexpr DeclaredInput kShownWithWorking[] = {
    {"圧密平衡係数 Kc", "(式-2) ＝ Kc・(Σγh＋w) is worked beside (式-1) on the clay intensity "
                       "pages; where (式-1) is the larger Kc moves nothing but that working"},
    // From a check point on the body's top q is Pc itself, so P1' moves by the step exactly.
    {"本体工の地盤反力 常時", "the tangent circles' internal stress page works P1' ＝ q ＋ p "
                             "beside the ground reaction P1 and takes the larger; where P1 is "
                             "the larger Pc moves nothing but that working"},
    {"本体工の地盤反力 地震時", "as the normal case's"},
    {"粘性土土圧強度式 常時", "(式-1) and (式-2) are both worked on the clay intensity pages and the "
                             "larger taken; where (式-1) is the larger everywhere, taking it alone "
                             "moves nothing but the (式-2) working"},
    {"粘性土土圧強度式 地震時", "as the normal case's"},
    {"設計基準強度 常時", "the tangent circles' internal stress is held to min(σca, quck), worked "
                         "with both on its page; where σca is the smaller quck moves nothing but "
                         "that working"},
    {"設計基準強度 地震時", "as the normal case's"},
    {"抜け出しの検討ピッチ", "the pull-out pages print the pitch with what it did: where the soil under "
                             "the short walls is no deeper than the pitch, that it was not cut, and "
                             "the pitch then moves nothing but its own echo"},
};

// Inputs that one check alone takes, with that check's pages (the normal case's DM0…, the
// seismic case's DM1…). Where the check is not computed (its page says so, with why, in the text
// written beside it) or its page marks the input 「－」 (a clay's capacity beyond its formula's
// range is 0 whatever the factor), the input moves nothing; the pages written before any check
// ran, the design conditions and the checklist, print it as it was typed, and the check's page
// says why it took none (check_took_none).
struct CheckInput {
  const char* name;
  const char* pages[2];
};
inline constexpr CheckInput kTakenByOneCheck[] = {
    {"滑動安全率 常時", {"DM003KAT.PDT", nullptr}},
    {"滑動安全率 地震時", {"DM103KAT.PDT", nullptr}},
    {"転倒安全率 常時", {"DM004TEN.PDT", nullptr}},
    {"転倒安全率 地震時", {"DM104TEN.PDT", nullptr}},
    {"支持力安全率 常時", {"DM006SIJ.PDT", nullptr}},
    {"支持力安全率 地震時", {"DM106SIJ.PDT", nullptr}},
    {"抜け出し安全率 常時", {"DM009NUK.PDT", nullptr}},
    {"抜け出し安全率 地震時", {"DM109NUK.PDT", nullptr}},
    // The sandy bearing layer's bearing factors and shape factor: the bearing capacity alone
    // takes them, in both cases.
    {"支持層 Ｎγ", {"DM006SIJ.PDT", "DM106SIJ.PDT"}},
    {"支持層 Ｎｑ", {"DM006SIJ.PDT", "DM106SIJ.PDT"}},
    {"支持層 形状係数", {"DM006SIJ.PDT", "DM106SIJ.PDT"}},
    // The tangent circles' internal stress takes the ratio; the sliding takes τf from it only
    // on ground that carries the body by friction (the design conditions say so beside τf on
    // floating clay), where a step moves the sliding too.
    {"改良率 ap", {"DM008ORK.PDT", "DM108ORK.PDT"}},
    {"端趾圧の側方拘束圧", {"DM007TAN.PDT", "DM107TAN.PDT"}},
    {"静止土圧係数", {"DM007TAN.PDT", "DM107TAN.PDT"}},
};

inline bool declared(const std::string& name) {
  for (const DeclaredInput& d : kDescriptiveInputs)
    if (name == d.name) return true;
  for (const DeclaredInput& d : kShownWithWorking)
    if (name == d.name) return true;
  for (const DeclaredInput& d : kCoincidentOnSamples)
    if (name == d.name) return true;
  return false;
}

// ---------------------------------------------------------------------------------------------
// The inputs

namespace input_steps {

using Step = std::function<bool(model::ProjectModel&, model::CustomOptions&, int)>;

inline PrintedInput number(std::string name, double amount,
                           std::function<double*(model::ProjectModel&, model::CustomOptions&)> at) {
  return {std::move(name), amount,
          [at, amount](model::ProjectModel& m, model::CustomOptions& o, int sign) {
            double* v = at(m, o);
            if (!v) return false;
            *v = std::round((*v + sign * amount) * 1000) / 1000;
            return true;
          }};
}

// A choice of `count` values: the next one (sign +1) or the one before.
template <class Int>
PrintedInput choice(std::string name, int count,
                    std::function<Int*(model::ProjectModel&, model::CustomOptions&)> at) {
  return {std::move(name), 0, [at, count](model::ProjectModel& m, model::CustomOptions& o, int sign) {
            Int* v = at(m, o);
            if (!v) return false;
            *v = static_cast<Int>(((*v + sign) % count + count) % count);
            return true;
          }};
}

inline int layer_count(const model::ProjectModel& m, int side) {
  return std::clamp(m.conditions.pressure_points[side].count - 1, 0, SOIL_LAYER_RECORDS);
}

}  // namespace input_steps

// Every input the reports print, for the section `m`: the design conditions' boxes, the
// checklist's settings, every soil and water value of both sides and every option. Texts (the
// work's name, the forces' names) and the geometry (blocks, points, levels of the body, which
// move every result by their nature) are not stepped.
inline std::vector<PrintedInput> printed_inputs(const model::ProjectModel& m) {
  using namespace input_steps;
  using M = model::ProjectModel;
  using O = model::CustomOptions;
  using i16 = model::i16;
  std::vector<PrintedInput> in;
  const char* const cases[] = {"常時", "地震時"};
  const char* const levels[] = {"潮位 H.W.L.", "潮位 L.W.L.", "潮位 R.W.L."};
  for (int k = 0; k < 3; ++k)
    in.push_back(number(levels[k], 0.1, [k](M& x, O&) { return &x.conditions.water_levels[k]; }));
  // A residual water of a millimetre (the R.W.L. a millimetre over the L.W.L.) has a pressure
  // of 0.010 printed, which 0.1 kN/m3 more leaves 0.010: 2 kN/m3 moves it to 0.012.
  in.push_back(number("水の単位体積重量", 2.0, [](M& x, O&) { return &x.conditions.water_unit_weight; }));
  in.push_back(number("粘着基準線の標高", 1.0,
                      [](M& x, O&) { return &x.conditions.cohesion_reference_level; }));
  in.push_back(number("改良率 ap", 5.0, [](M& x, O&) -> double* {
    return x.conditions.improvement_pattern == qvt::PATTERN_TANGENT_CIRCLES
               ? &x.conditions.improvement_ratio
               : nullptr;
  }));
  const char* const factors[] = {"滑動安全率", "転倒安全率", "支持力安全率", "抜け出し安全率"};
  const char* const stresses[] = {"許容圧縮応力度", "許容せん断応力度", "設計基準強度"};
  for (int c = 0; c < 2; ++c) {
    for (int k = 0; k < 4; ++k)
      in.push_back(number(std::string(factors[k]) + " " + cases[c], 0.1,
                          [c, k](M& x, O&) { return &x.conditions.safety_factors[c][k]; }));
    for (int k = 0; k < 3; ++k)
      in.push_back(number(std::string(stresses[k]) + " " + cases[c], 25.0,
                          [c, k](M& x, O&) { return &x.conditions.allowable_stresses[k][c]; }));
    in.push_back(choice<i16>(std::string("粘性土土圧強度式 ") + cases[c], 2, [c](M& x, O&) {
      return &x.conditions.clay_pressure_formula[c];
    }));
  }
  in.push_back(number("設計震度 地震時土圧", 0.01, [](M& x, O&) { return &x.conditions.seismic_coef_earth; }));
  in.push_back(number("設計震度 慣性力", 0.01, [](M& x, O&) { return &x.conditions.seismic_coef_inertia; }));
  in.push_back(number("見かけの震度", 0.01, [](M& x, O&) { return &x.conditions.apparent_seismic_coef; }));
  const char* const forces[] = {"地震時土圧", "慣性力"};
  for (int k = 0; k < 2; ++k) {
    in.push_back(number(std::string("地域別震度 ") + forces[k], 0.05,
                        [k](M& x, O&) { return &x.conditions.regional_coef[k]; }));
    in.push_back(number(std::string("地盤種別係数 ") + forces[k], 0.1,
                        [k](M& x, O&) { return &x.conditions.ground_type_factor[k]; }));
    in.push_back(number(std::string("重要度係数 ") + forces[k], 0.1,
                        [k](M& x, O&) { return &x.conditions.importance_factor[k]; }));
  }
  in.push_back(number("液状化土圧係数", 0.1, [](M& x, O&) { return &x.conditions.liquefied_pressure_coef; }));
  in.push_back(choice<i16>("流動土圧の鉛直方向", 3, [](M& x, O&) { return &x.conditions.liquefied_vertical_rule; }));
  in.push_back(choice<i16>("設計震度の求め方", 2, [](M& x, O&) { return &x.conditions.seismic_coef_mode; }));
  in.push_back(choice<i16>("見かけの震度の求め方", 4, [](M& x, O&) { return &x.conditions.apparent_coef_method; }));
  in.push_back(choice<i16>("RWL位置の震度の取り扱い", 2, [](M& x, O&) { return &x.conditions.rwl_coef_rule; }));
  in.push_back(choice<i16>("粘性土土圧計算方法", 4, [](M& x, O&) { return &x.conditions.shallow_clay_method; }));
  in.push_back(choice<i16>("海底面～海底面-10m", 2, [](M& x, O&) { return &x.conditions.clay_compare_shallow; }));
  in.push_back(choice<i16>("海底面-10ｍ以深", 2, [](M& x, O&) { return &x.conditions.clay_compare_deep; }));
  in.push_back(number("地表面傾斜角", 2.0, [](M& x, O&) { return &x.conditions.surface_slope_angle; }));
  in.push_back(number("海底面傾斜角", 2.0, [](M& x, O&) { return &x.conditions.seabed_slope_angle; }));
  for (int c = 0; c < 2; ++c) {
    in.push_back(number(std::string("上載荷重 主働側 ") + cases[c], 5.0,
                        [c](M& x, O&) { return &x.conditions.surface_surcharge[c]; }));
    in.push_back(number(std::string("上載荷重 受働側 ") + cases[c], 5.0,
                        [c](M& x, O&) { return &x.conditions.seabed_surcharge[c]; }));
    in.push_back(number(std::string("本体工の地盤反力 ") + cases[c], 10.0,
                        [c](M& x, O&) { return &x.conditions.body_reactions[c].reaction; }));
    in.push_back(number(std::string("分布幅 ") + cases[c], 0.2,
                        [c](M& x, O&) { return &x.conditions.body_reactions[c].spread_width; }));
    in.push_back(number(std::string("分散角 ") + cases[c], 2.0,
                        [c](M& x, O&) { return &x.conditions.body_reactions[c].spread_angle; }));
    for (int k = 0; k < TOP_SURCHARGES_SAVED - 1; ++k)
      in.push_back(number("上載荷重（本体工上部）" + std::to_string(k + 1) + " " + cases[c], 5.0,
                          [c, k](M& x, O&) -> double* {
                            auto& r = x.conditions.top_surcharges[static_cast<std::size_t>(k)];
                            return r.x_max > r.x_min ? &r.load[c] : nullptr;
                          }));
  }
  in.push_back(number("動水圧合力", 10.0, [](M& x, O&) { return &x.conditions.dynamic_water_force; }));
  in.push_back(number("動水圧の作用位置", 0.2, [](M& x, O&) { return &x.conditions.dynamic_water_level; }));
  // The bearing layer.
  in.push_back(number("支持層 単位体積重量", 1.0, [](M& x, O&) { return &x.conditions.bearing_layer.unit_weight; }));
  in.push_back(number("支持層 形状係数", 0.1, [](M& x, O&) { return &x.conditions.bearing_layer.shape_factor; }));
  in.push_back(number("支持層 内部摩擦角", 2.0, [](M& x, O&) { return &x.conditions.bearing_layer.phi; }));
  in.push_back(number("支持層 Ｎγ", 2.0, [](M& x, O&) { return &x.conditions.bearing_layer.bearing_nr; }));
  in.push_back(number("支持層 Ｎｑ", 2.0, [](M& x, O&) { return &x.conditions.bearing_layer.bearing_nq; }));
  in.push_back(number("支持層 粘着力", 5.0, [](M& x, O&) { return &x.conditions.bearing_layer.cohesion; }));
  in.push_back(number("支持層 粘着勾配", 0.5, [](M& x, O&) { return &x.conditions.bearing_layer.cohesion_gradient; }));
  in.push_back(number("支持層 摩擦係数", 0.05, [](M& x, O&) { return &x.conditions.bearing_layer.friction_mu; }));
  in.push_back(choice<i16>("支持層 摩擦係数の求め方", 2, [](M& x, O&) { return &x.conditions.bearing_layer.friction_rule; }));
  // The soil layers of both sides.
  for (int side = 0; side < 2; ++side) {
    const std::string head = side == SIDE_ACTIVE ? "主働側 層 " : "受働側 層 ";
    for (int i = 0; i < layer_count(m, side); ++i) {
      const std::string layer = head + std::to_string(i + 1) + " ";
      const auto at = [side, i](M& x) -> model::SoilLayer& {
        return x.conditions.soil_layers[side][static_cast<std::size_t>(i)];
      };
      // A unit weight may weigh a part of a millimetre only (a layer parted by a water level
      // a millimetre below its top): 2 kN/m3 there still moves Σγh by a printed 0.002.
      in.push_back(number(layer + "γt", 2.0, [at](M& x, O&) { return &at(x).unit_weight_air; }));
      in.push_back(number(layer + "γ'", 2.0, [at](M& x, O&) { return &at(x).unit_weight_submerged; }));
      in.push_back(number(layer + "φ", 2.0, [at](M& x, O&) { return &at(x).phi; }));
      in.push_back(number(layer + "c", 5.0, [at](M& x, O&) { return &at(x).cohesion; }));
      // The gradient grows the cohesion with the depth below the reference line: over a layer
      // a millimetre below it, 0.5 kN/m3 moves c by a printed nothing. The step moves c at the
      // layer's far end by the cohesion's own step, 5 kN/m2.
      const model::SoilLayer& l = m.conditions.soil_layers[side][static_cast<std::size_t>(i)];
      const double ref = m.conditions.cohesion_reference_level;
      const double depth = std::round(
          std::max(std::fabs(ref - l.top_level), std::fabs(ref - l.bottom_level)) * 1000);  // mm
      const double k_step = depth > 0 ? std::max(0.5, std::ceil(5000.0 * 1000 / depth) / 1000) : 0.5;
      in.push_back(number(layer + "k", k_step, [at](M& x, O&) { return &at(x).cohesion_gradient; }));
      if (side == SIDE_ACTIVE)
        in.push_back(number(layer + "泥水比重", 0.5, [at](M& x, O&) -> double* {
          return at(x).liquefied == 1 ? &at(x).slurry_unit_weight : nullptr;
        }));
    }
  }
  // The options.
  in.push_back(number("壁面摩擦角", 2.0, [](M&, O& o) { return &o.wall_friction_angle; }));
  for (int c = 0; c < 2; ++c)
    in.push_back(number(std::string("粘性土崩壊角 ") + cases[c], 2.0,
                        [c](M&, O& o) { return &o.clay_collapse_angle[c]; }));
  in.push_back(number("圧密平衡係数 Kc", 0.1, [](M&, O& o) { return &o.consolidation_coef_kc; }));
  in.push_back(number("静止土圧係数", 0.1, [](M&, O& o) { return &o.at_rest_coef_k0; }));
  in.push_back(number("抜け出しの検討ピッチ", 0.1, [](M&, O& o) { return &o.pullout_pitch; }));
  in.push_back(choice<std::int16_t>("ルート内がマイナス値の場合", 4, [](M&, O& o) { return &o.negative_root_rule; }));
  in.push_back(choice<std::int16_t>("端趾圧の側方拘束圧", 3, [](M&, O& o) { return &o.toe_confinement_rule; }));
  in.push_back(choice<std::int16_t>("荷重計算方法", 3, [](M&, O& o) { return &o.surcharge_method; }));
  in.push_back(choice<std::int16_t>("震度の丸め方法", 2, [](M&, O& o) { return &o.seismic_rounding; }));
  in.push_back(choice<std::int16_t>("残留水位位置", 2, [](M&, O& o) { return &o.residual_water_rule; }));
  in.push_back(choice<std::int16_t>("前面水位位置", 2, [](M&, O& o) { return &o.front_water_rule; }));
  in.push_back(choice<std::int16_t>("背面土の鉛直力", 2, [](M&, O& o) { return &o.backfill_vertical_ignored; }));
  in.push_back(choice<std::int16_t>("受働側の鉛直成分", 2, [](M&, O& o) { return &o.passive_vertical_ignored; }));
  return in;
}

// ---------------------------------------------------------------------------------------------
// The comparison

namespace input_compare {

// The checklist's text pages, which the checklist's print data names (QVT_CHE1.PFM, ...).
inline bool checklist_page(const std::string& name) {
  return name.rfind("QVT_CHE", 0) == 0 && fs::path(name).extension() == ".PFM";
}

// The pages that print the inputs and compute nothing.
inline bool echo_page(const std::string& name) {
  return name == "DM0000JK.PDT" || name == "DM0000CK.PDT" || name == "DM0000JS.PDT" ||
         checklist_page(name);
}

// The pressure work files DAT_PRN?.DAT are no result: the earth pressure engine hands its
// records to the report engine there, each with the soil values typed for its layer (γt and γ'
// both, whichever the layer is weighed with), and what the report engine makes of them is its
// print data, compared number by number.
inline bool pressure_work_file(const std::string& name) {
  return name.rfind("DAT_PRN", 0) == 0 && fs::path(name).extension() == ".DAT";
}

inline bool result_file(const std::string& name) {
  return name == "CAL_ANZ.DAT" || (name.rfind("DAT_", 0) == 0 &&
                                   fs::path(name).extension() == ".DAT" && !pressure_work_file(name));
}

// CAL_ANS.DAT with the soil values its layer tables copy from the input left out.
inline bool chain_same(const fs::path& a, const fs::path& b) {
  const std::string x = read_file_bytes(a / kResultChainFileName).value_or("");
  const std::string y = read_file_bytes(b / kResultChainFileName).value_or("");
  if (x.size() != y.size()) return false;
  const std::size_t pressures = result_chain_size(ChainStage::earth_pressure);
  if (x.size() < pressures) return x == y;
  const auto cx = engine::decode_result_chain_layers(x.substr(0, pressures), ChainStage::earth_pressure);
  const auto cy = engine::decode_result_chain_layers(y.substr(0, pressures), ChainStage::earth_pressure);
  if (!cx || !cy) return x == y;
  const auto& bx = cx->base;
  const auto& by = cy->base;
  if (!std::equal(std::begin(bx.weight_totals), std::end(bx.weight_totals), std::begin(by.weight_totals)) ||
      !std::equal(std::begin(bx.body_totals), std::end(bx.body_totals), std::begin(by.body_totals)))
    return false;
  for (int c = 0; c < 2; ++c)
    if (!std::equal(std::begin(bx.force_summary[c].slot), std::end(bx.force_summary[c].slot),
                    std::begin(by.force_summary[c].slot)))
      return false;
  const auto& lx = cx->layers;
  const auto& ly = cy->layers;
  if (lx.land_boundary_count != ly.land_boundary_count || lx.sea_boundary_count != ly.sea_boundary_count)
    return false;
  const auto same_levels = [](const auto& p, const auto& q, int n) {
    for (int i = 0; i < n; ++i) {
      const engine::SplitLayer& s = p[static_cast<std::size_t>(i)];
      const engine::SplitLayer& t = q[static_cast<std::size_t>(i)];
      if (s.top_level != t.top_level || s.soil_type != t.soil_type || s.liquefied != t.liquefied)
        return false;
    }
    return true;
  };
  if (!same_levels(lx.land, ly.land, lx.land_boundary_count) ||
      !same_levels(lx.sea, ly.sea, lx.sea_boundary_count))
    return false;
  return x.compare(pressures, std::string::npos, y, pressures, std::string::npos) == 0;
}

// CAL_HEN.DAT hands the bearing layer's values of both kinds on (lines 8 and 9 the clay's
// cohesion gradient and cohesion at the base, line 10 the sand's unit weight); the eccentric
// check takes only those of the layer's own kind, so the others are no use and are blanked.
inline std::string hand_over_of_kind(const std::string& text, bool clay) {
  std::vector<std::string> lines = split_lines(text);
  for (std::size_t i : clay ? std::vector<std::size_t>{9} : std::vector<std::size_t>{7, 8})
    if (i < lines.size()) lines[i].clear();
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

// Whether a number printed u and then v (as text, their digits the precision) moved by the step
// `amount` itself, within half its last digit: the input's own echo (a value printed negated, as
// the sea side's wall friction, moves the other way).
inline bool moved_by_step(const std::string& u_text, const std::string& v_text, double amount) {
  const double u = std::strtod(u_text.c_str(), nullptr), v = std::strtod(v_text.c_str(), nullptr);
  const double digit = std::pow(10.0, -std::min(decimals(u_text), decimals(v_text)));
  return amount > 0 && u != v && std::fabs(std::fabs(v - u) - amount) <= digit * 0.5001;
}

// The first number of two texts of `file` that moved other than by the step; empty when none
// did. A page that changed its lines moved.
inline std::string moved_number_in(const std::string& x, const std::string& y,
                                   const std::string& file, double amount) {
  if (x == y) return "";
  const std::vector<std::string> lx = split_lines(x), ly = split_lines(y);
  if (lx.size() != ly.size())
    return file + ": " + std::to_string(ly.size()) + " lines against " + std::to_string(lx.size());
  for (std::size_t i = 0; i < lx.size(); ++i) {
    if (lx[i] == ly[i]) continue;
    const Tokens p = tokens(lx[i]), q = tokens(ly[i]);
    if (p.numbers.size() != q.numbers.size())
      return file + " line " + std::to_string(i + 1) + ": " + lx[i] + " | " + ly[i];
    for (std::size_t k = 0; k < p.numbers.size(); ++k) {
      if (p.numbers[k] == q.numbers[k] || moved_by_step(p.numbers[k], q.numbers[k], amount)) continue;
      return file + " line " + std::to_string(i + 1) + ": " + lx[i] + " | " + ly[i];
    }
  }
  return "";
}

// As moved_number_in, of a print data or text file of two runs.
inline std::string moved_number(const fs::path& a, const fs::path& b, const std::string& file,
                                double amount) {
  const auto x = read_file_bytes(a / file), y = read_file_bytes(b / file);
  if (!x || !y) return x || y ? file + " written in one run only" : "";
  return moved_number_in(*x, *y, file, amount);
}

// Two texts of a checklist page compared line by line: the lines whose marks 「－」 differ in
// number (an input marked unused in one run and printed with its value in the other) into
// `out`, those marked more in the first run counted in `dropped`, every changed line in
// `lines_changed`; `echoed` set where a line kept its marks and printed the input's own value
// in both (a choice's sentence, or a number moved by the step `amount`).
inline void marks_changed(const std::string& x, const std::string& y, std::vector<std::string>& out,
                          std::size_t& lines_changed, std::size_t& dropped, double amount, bool& echoed) {
  const std::vector<std::string> lx = split_lines(x), ly = split_lines(y);
  if (lx.size() != ly.size()) {
    lines_changed += std::max(lx.size(), ly.size());
    return;
  }
  const std::string mark = utf8_to_cp932_lossy("－");
  const auto count = [&](const std::string& line) {
    std::size_t n = 0;
    for (std::size_t at = line.find(mark); at != std::string::npos; at = line.find(mark, at + mark.size())) ++n;
    return n;
  };
  for (std::size_t i = 0; i < lx.size(); ++i) {
    if (lx[i] == ly[i]) continue;
    ++lines_changed;
    if (count(lx[i]) == count(ly[i])) {
      if (amount <= 0) {
        echoed = true;
        continue;
      }
      const Tokens p = tokens(lx[i]), q = tokens(ly[i]);
      for (std::size_t k = 0; k < std::min(p.numbers.size(), q.numbers.size()); ++k)
        if (moved_by_step(p.numbers[k], q.numbers[k], amount)) echoed = true;
      continue;
    }
    out.push_back(cp932_to_utf8_lossy(lx[i]) + " | " + cp932_to_utf8_lossy(ly[i]));
    if (count(lx[i]) > count(ly[i])) ++dropped;
  }
}

}  // namespace input_compare

// What a step of one input did.
struct InputOutcome {
  enum Kind { moved, unmoved, refused, absent } kind = absent;
  bool printed = false;          // a page printed the change
  bool on_checklist = false;     // the checklist printed it
  std::string moved_what;        // the first result that moved
  std::vector<std::string> printed_on;  // the files whose echo changed
  // The checklist's lines marked 「－」 in one run and not in the other ("base | run"), and how
  // many of its lines changed in all.
  std::vector<std::string> marks_changed;
  std::size_t checklist_lines_changed = 0;
  std::size_t marks_dropped = 0;  // of marks_changed, the lines marked more in the section's run
  bool echoed_on_checklist = false;  // a checklist line printed the input's value in both runs
};

// Writes the section, with `input` stepped by `sign` when given, into dir and runs the chain.
// Empty when it ran; else what refused it.
inline std::string run_section(const InputSection& s, const fs::path& dir, const PrintedInput* input,
                               int sign, bool* absent = nullptr) {
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  model::CustomOptions options;
  bool has = true;
  std::function<void(model::ProjectModel&)> change = [&](model::ProjectModel& m) {
    if (s.change) s.change(m);
    if (input) {
      model::CustomOptions o;
      if (!model::read_custom_options(fs::path(QVT_SOURCE_DIR) / "data" / model::kOptionsFileName, o))
        o = {};
      if (s.options) s.options(o);
      has = input->step(m, o, sign);
      options = o;
    }
  };
  if (std::string e = engine::testing::project_input_error(dir, s.base, change); !e.empty()) return e;
  if (absent) *absent = !has;
  if (!has) return "absent";
  model::CustomOptions o;
  if (!model::read_custom_options(dir / model::kOptionsFileName, o)) return "no options";
  if (input) o = options;
  else if (s.options) s.options(o);
  if (!model::write_custom_options(dir / model::kOptionsFileName, o)) return "options not written";
  const Outcome out = run_chain(dir);
  if (!out.failures.empty()) return out.failures.front();
  if (out.viewer_exit != 0) return "PRANDEL exit " + std::to_string(out.viewer_exit) + ": " + out.viewer_messages;
  return "";
}

// `bearing_clay`: the section's bearing layer is clay (which of CAL_HEN.DAT's values count).
inline InputOutcome compare_runs(const fs::path& base, const fs::path& run, double amount,
                                 bool bearing_clay) {
  InputOutcome o;
  o.kind = InputOutcome::unmoved;
  std::vector<std::string> names;
  for (const fs::path& dir : {base, run})
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  for (const std::string& n : names) {
    const std::string ext = fs::path(n).extension().string();
    auto x = read_file_bytes(base / n), y = read_file_bytes(run / n);
    if (n == "CAL_HEN.DAT" && x && y) {
      x = input_compare::hand_over_of_kind(*x, bearing_clay);
      y = input_compare::hand_over_of_kind(*y, bearing_clay);
    }
    const bool differs = x != y;
    if (input_compare::checklist_page(n) && differs) {
      o.on_checklist = true;
      if (x && y)
        input_compare::marks_changed(*x, *y, o.marks_changed, o.checklist_lines_changed, o.marks_dropped,
                                     amount, o.echoed_on_checklist);
    }
    if (input_compare::result_file(n)) {
      if (differs && o.moved_what.empty()) o.moved_what = n;
    } else if (n == kResultChainFileName) {
      if (!input_compare::chain_same(base, run) && o.moved_what.empty()) o.moved_what = n;
    } else if (ext == ".PDT" || ext == ".PFM" || n == "CAL_ANS.TXT" || n == "CAL_HEN.DAT") {
      if (!differs) continue;
      if (input_compare::echo_page(n)) {
        o.printed_on.push_back(n);
        continue;
      }
      const std::string m = x && y ? input_compare::moved_number_in(*x, *y, n, amount)
                                   : input_compare::moved_number(base, run, n, amount);
      if (!m.empty()) {
        if (o.moved_what.empty()) o.moved_what = m;
      } else {
        o.printed_on.push_back(n);
      }
    } else if (ext == ".PZK" && differs) {
      o.printed_on.push_back(n);
    }
  }
  if (!o.moved_what.empty()) o.kind = InputOutcome::moved;
  // A step that moved nothing from an input the checklist marks, to a value it does not (one
  // that takes what this one did not): the checklist's change is the stepped value's claim,
  // which this step does not try, not an echo of the input as used.
  if (o.kind == InputOutcome::unmoved && o.checklist_lines_changed > 0 &&
      o.marks_dropped == o.checklist_lines_changed)
    std::erase_if(o.printed_on, input_compare::checklist_page);
  o.printed = !o.printed_on.empty();
  return o;
}

// Whether the one check that takes `input` (kTakenByOneCheck) shows on its pages of the run in
// `base` that it took none of it, where the step moved nothing and was printed only on the pages
// that echo the inputs: each of its pages the run wrote says the check was not computed (its
// text written beside it, of the page's own name) or marks a value 「－」, and at least one was
// written.
inline bool check_took_none(const fs::path& base, const std::string& input, const InputOutcome& o) {
  const auto entry = std::find_if(std::begin(kTakenByOneCheck), std::end(kTakenByOneCheck),
                                  [&](const CheckInput& c) { return input == c.name; });
  if (entry == std::end(kTakenByOneCheck)) return false;
  if (!std::all_of(o.printed_on.begin(), o.printed_on.end(), input_compare::echo_page)) return false;
  const std::string mark = utf8_to_cp932_lossy("－");
  int written = 0;
  for (const char* page : entry->pages) {
    if (!page) continue;
    const std::optional<std::string> text = read_file_bytes(base / page);
    if (!text) continue;
    ++written;
    const std::string own_text = "$1  " + fs::path(page).stem().string() + ".PFM";
    bool says = false;
    for (const std::string& line : split_lines(*text)) {
      const bool record = line.size() > 2 && std::isdigit(static_cast<unsigned char>(line[0])) &&
                          std::isdigit(static_cast<unsigned char>(line[1]));
      const std::size_t value = line.find_first_not_of(' ', 2);
      if (line == own_text ||
          (record && value != std::string::npos && line.compare(value, std::string::npos, mark) == 0))
        says = true;
    }
    if (!says) return false;
  }
  return written > 0;
}

// Whether the page of the run in `dir` says its check was not computed: the page's own text, of
// the page's own name, written instead of its working or beside it.
inline bool says_not_computed(const fs::path& dir, const std::string& page) {
  const std::optional<std::string> text = read_file_bytes(dir / page);
  if (!text) return false;
  const std::string own = fs::path(page).stem().string() + ".PFM";
  for (const std::string& line : split_lines(*text))
    if (line == "$1  " + own || line == "$0  " + own) return true;
  return false;
}

// Whether the step, which moved nothing, was echoed only where a reader sees why: on the pages
// that print the inputs, in the bearing layer's values handed to the eccentric check, and on the
// pages of checks that say they were not computed, at least one (a clay bearing layer whose
// cohesion at the base falls below 0: the sliding pages show that cb and why nothing was worked
// with it).
inline bool echoed_beside_checks_not_computed(const fs::path& base, const InputOutcome& o) {
  bool any = false;
  for (const std::string& page : o.printed_on) {
    if (input_compare::echo_page(page) || page == "CAL_HEN.DAT") continue;
    if (fs::path(page).extension() != ".PDT" || !says_not_computed(base, page)) return false;
    any = true;
  }
  return any;
}

// CAL_HEN.DAT hands the bearing layer's values of its own kind to the eccentric inclined load
// check, which the engineer runs from the results with them: an input echoed there, and
// otherwise only on the pages that print the inputs, is one that check takes, though no check of
// the chain moved with it (a sandy layer's γ where the bearing capacity was not computed).
inline bool handed_to_eccentric_check(const InputOutcome& o) {
  bool handed = false;
  for (const std::string& page : o.printed_on) {
    if (page == "CAL_HEN.DAT") handed = true;
    else if (!input_compare::echo_page(page)) return false;
  }
  return handed;
}

// The fault an outcome shows for the input, empty when there is none; `base` the section's own
// run, where a check that took none of the input says so.
inline std::string input_fault(const std::string& section, const PrintedInput& input,
                               const InputOutcome& o, const fs::path& base = {}) {
  if (o.kind == InputOutcome::unmoved && o.printed && !declared(input.name) &&
      !handed_to_eccentric_check(o) &&
      !(!base.empty() && (check_took_none(base, input.name, o) ||
                          echoed_beside_checks_not_computed(base, o)))) {
    std::string where;
    for (const std::string& f : o.printed_on) where += " " + f;
    return section + ": " + input.name + " moves nothing but is printed as used on" + where;
  }
  if (o.kind == InputOutcome::moved && !o.on_checklist)
    return section + ": " + input.name + " is marked 「－」 on the checklist but moves " + o.moved_what;
  // The checklist lists every input, its value where it is used: where every line that changed
  // changed its marks, the input's own line is among them, marked in one of the two runs,
  // though the input is used in both (each one's value moves the other's results).
  if (o.kind == InputOutcome::moved && !o.marks_changed.empty() &&
      o.marks_changed.size() == o.checklist_lines_changed)
    return section + ": " + input.name + " is marked 「－」 on the checklist at one of its values but moves " +
           o.moved_what + " (" + o.marks_changed.front() + ")";
  // Lines that changed, but none by the input's own value: what moved there is another value
  // worked from it, and the input's own line stands marked in both runs.
  if (o.kind == InputOutcome::moved && o.on_checklist && !o.echoed_on_checklist &&
      o.marks_changed.empty())
    return section + ": " + input.name + " is marked 「－」 on the checklist (its value not printed there) but moves " +
           o.moved_what;
  return "";
}

// The hook: see the head of this file. Sets SOURCE_DATE_EPOCH where no caller has, so every
// run's stamp is one.
inline std::vector<std::string> check_inputs_used(const InputSection& section, const fs::path& folder,
                                                  std::mt19937_64* rng = nullptr, int how_many = 0,
                                                  int jobs = 1, std::vector<std::string>* log = nullptr) {
  // One stamp for every run; a caller that set its own (the sweep, whose other sections run
  // beside this one) keeps it.
  setenv("SOURCE_DATE_EPOCH", "1700000000", 0);
  std::error_code ec;
  fs::remove_all(folder, ec);
  const fs::path base = folder / "base";
  if (std::string e = run_section(section, base, nullptr, 0); !e.empty())
    return {section.name + ": the section does not run: " + e};
  // The inputs of the section as its project holds them.
  auto m = std::make_unique<model::ProjectModel>();
  {
    engine::testing::LastMessage rec;
    model::reset_project_to_defaults(*m);
    if (!model::load_project_files(section.base.string(), *m, rec))
      return {section.name + ": does not load"};
    if (section.change) section.change(*m);
  }
  const bool bearing_clay = m->conditions.bearing_layer.soil_type != 0;
  std::vector<PrintedInput> inputs = printed_inputs(*m);
  if (rng && how_many > 0 && how_many < static_cast<int>(inputs.size())) {
    std::shuffle(inputs.begin(), inputs.end(), *rng);
    inputs.resize(static_cast<std::size_t>(how_many));
  }
  std::vector<std::string> faults;
  std::mutex guard;
  std::atomic<std::size_t> next{0};
  const auto work = [&](int job) {
    for (std::size_t i; (i = next++) < inputs.size();) {
      const PrintedInput& input = inputs[i];
      const fs::path dir = folder / ("run" + std::to_string(job));
      InputOutcome outcome;
      std::string refused;
      for (int sign : {+1, -1}) {
        bool absent = false;
        refused = run_section(section, dir, &input, sign, &absent);
        if (absent) {
          outcome.kind = InputOutcome::absent;
          break;
        }
        if (!refused.empty()) {
          outcome.kind = InputOutcome::refused;
          continue;
        }
        outcome = compare_runs(base, dir, input.amount, bearing_clay);
        break;
      }
      const std::string fault = input_fault(section.name, input, outcome, base);
      std::lock_guard<std::mutex> lock(guard);
      if (!fault.empty()) faults.push_back(fault);
      if (log) {
        const char* kinds[] = {"moved", "unmoved", "refused", "absent"};
        log->push_back(section.name + ": " + input.name + ": " + kinds[outcome.kind] +
                       (outcome.printed ? " printed" : "") +
                       (outcome.kind == InputOutcome::moved ? " (" + outcome.moved_what.substr(0, 60) + ")" : "") +
                       (outcome.kind == InputOutcome::refused ? " (" + refused.substr(0, 80) + ")" : ""));
      }
    }
  };
  std::vector<std::thread> threads;
  for (int j = 0; j < std::max(jobs, 1); ++j) threads.emplace_back(work, j);
  for (std::thread& t : threads) t.join();
  std::sort(faults.begin(), faults.end());
  return faults;
}

}  // namespace qvt::report_testing
