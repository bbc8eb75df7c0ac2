#include "frontend/pages/earth_pressure_page.h"

#include "common/numtext.h"
#include "common/section_levels.h"
#include "common/unit_rounding.h"
#include "frontend/model/display_text.h"
#include "frontend/model/input_check.h"
#include "frontend/model/named_value.h"
#include "frontend/pages/box_ranges.h"
#include "frontend/pages/text_limits.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace qvt::pages {

using model::format_pattern;
using model::leading_number;

namespace {
// The limit a typed level `typed` is held to by a finding of a clay's cohesion below zero: the
// highest level the clay takes where the finding's level is the level typed, or 10 m above it
// where it is the level 10 m below the seabed typed; else the reason alone.
std::string cohesion_level_limit(const model::ProjectModel& m, const LevelFinding& f,
                                 double typed) {
  const std::string reason = model::cohesion_reason(f);
  const double highest = model::cohesion_bounds(m, f).level_max;
  if (!std::isnan(highest)) {
    if (same_level(f.value, typed)) return format_fixed(highest, 3) + " 以下（" + reason + "）";
    if (same_level(f.value, typed - 10.0))
      return format_fixed(to_millimetre(highest + 10.0), 3) + " 以下（" + reason + "）";
  }
  return "粘着力が 0 以上となる値（" + reason + "）";
}

constexpr const char* kCoordinatePattern = "###0.000";
constexpr const char* kPhiPattern = "###0.00";
constexpr const char* kLayerPattern = "###0.000";
constexpr const char* kNumberPattern = "###0";
constexpr std::size_t kBoxMaxChars = 10;
constexpr int kLayerBoxCount = 6;
constexpr int kPointOptionCount = 5;

// The number a label's caption shows, as its change handler reads it.
int caption_number(const std::string& caption) { return model::to_i16(leading_number(caption)); }

bool is_side(int side) { return side == 0 || side == 1; }

bool is_point_box(PointBox b) {
  return b == PointBox::x || b == PointBox::y || b == PointBox::seabed_level;
}
bool is_layer_box(LayerBox b) {
  const int i = static_cast<int>(b);
  return i >= 0 && i < kLayerBoxCount;
}
bool is_point_option(PointOption o) {
  const int i = static_cast<int>(o);
  return i >= 0 && i < kPointOptionCount;
}
bool is_registration_mode(PointOption o) {
  return o == PointOption::passive || o == PointOption::active || o == PointOption::remove;
}
}  // namespace

EarthPressurePage::EarthPressurePage(model::ProjectModel& model, PageEffects& effects,
                                     section::EditorState& editor)
    : model_(model), effects_(effects), editor_(editor) {}

int EarthPressurePage::point_count(int side) const {
  if (!is_side(side)) return 0;
  return std::clamp<int>(model_.conditions.pressure_points[side].count, 0,
                         model::MAX_PRESSURE_POINTS);
}

// Layer i lies between points i and i + 1, so only 0 .. count - 2 are layers of the side. A
// selection outside them (none chosen, or left over from the point tab) writes nowhere.
model::SoilLayer* EarthPressurePage::selected_layer() {
  const int side = editor_.current_side;
  const int i = editor_.current_point_index;
  if (!is_side(side) || i < 0 || i > point_count(side) - 2) return nullptr;
  auto& layers = model_.conditions.soil_layers[side];
  if (i >= static_cast<int>(layers.size())) return nullptr;
  return &layers[i];
}

// ---------------------------------------------------------------------------------------------
// Load, commit, arrival

void EarthPressurePage::load() {
  const model::ProjectConditions& c = model_.conditions;
  choose_point_option(c.active_seabed_rule != 0 ? PointOption::seabed_typed
                                                : PointOption::seabed_at_passive_top);
  set_point_box(PointBox::seabed_level, format_pattern(c.active_seabed_level, kCoordinatePattern));
  // Since the boxes were filled the point or layer they show may have changed elsewhere (the
  // body's question carries points with the body, an import brings others): they are read
  // again, so a value retyped as shown never writes back a place the model no longer holds.
  if (s_.inner_tab == 1) {
    if (point_count(0) < 2 || point_count(1) < 2) {
      // The layers went with the points: the page comes back on its point tab.
      s_.inner_tab = 0;
      inner_tab_changed();
    } else {
      show_selected_layer_again();
    }
  }
  refill_point_boxes();
}

void EarthPressurePage::store() {
  model::ProjectConditions& c = model_.conditions;
  // Every point of a side tops one record, the last point included: that record takes the Y
  // of the slot after the last point as its bottom, as the condition files always carried it.
  for (int side = 0; side < 2; ++side) {
    const model::PressurePointList& p = c.pressure_points[side];
    auto& layers = c.soil_layers[side];
    const int n = std::min<int>(point_count(side), static_cast<int>(layers.size()));
    for (int i = 0; i < n; ++i) {
      layers[i].top_level = p.y[i];
      layers[i].bottom_level = p.y[i + 1];
    }
  }
  if (s_.on(PointOption::seabed_at_passive_top))
    c.active_seabed_rule = 0;
  else if (s_.on(PointOption::seabed_typed))
    c.active_seabed_rule = 1;
  c.active_seabed_level = value_of(PointBox::seabed_level);
}

void EarthPressurePage::arrive() {
  if (!s_.on(PointOption::passive) && !s_.on(PointOption::active) && !s_.on(PointOption::remove))
    choose_point_option(PointOption::passive);
}

// ---------------------------------------------------------------------------------------------
// Controls set by the user or by code

void EarthPressurePage::set_point_box(PointBox box, const std::string& text, bool typed) {
  TextBox& b = s_.box(box);
  if (!typed) b.kept = text;
  if (b.text == text) return;
  b.text = text;
  point_box_changed(box);
}

void EarthPressurePage::set_layer_box(LayerBox box, const std::string& text, bool typed) {
  TextBox& b = s_.box(box);
  if (!typed) b.kept = text;
  if (b.text == text) return;
  b.text = text;
  layer_box_changed(box);
}

BoxInterval EarthPressurePage::range_of(LayerBox box) const {
  return earth_pressure_box_interval(box, s_.slurry_visible && s_.liquefied == kChecked);
}

// A point box takes any number a box takes; a refused text commits the text it goes back to.
double EarthPressurePage::value_of(PointBox box) const {
  return committed_number(s_.box(box), box_interval(std::nullopt));
}

double EarthPressurePage::value_of(LayerBox box) const {
  return committed_number(s_.box(box), range_of(box));
}

void EarthPressurePage::set_liquefied(int state) {
  if (s_.liquefied == state) return;
  s_.liquefied = state;
  liquefied_changed();
}

bool EarthPressurePage::point_box_edited(PointBox box, const std::string& text) {
  if (!is_point_box(box)) return false;
  if (box != PointBox::seabed_level && s_.point_boxes_locked) return false;
  if (!accepts_length_edit(s_.box(box).text, text, kBoxMaxChars)) return false;
  set_point_box(box, text, true);
  return true;
}

bool EarthPressurePage::layer_box_edited(LayerBox box, const std::string& text) {
  if (!is_layer_box(box)) return false;
  if (!accepts_length_edit(s_.box(box).text, text, kBoxMaxChars)) return false;
  set_layer_box(box, text, true);
  return true;
}

void EarthPressurePage::point_box_left(PointBox box) {
  if (!is_point_box(box)) return;
  // A value the run would refuse beside the others goes back, named in the status bar.
  TextBox& b = s_.box(box);
  if (b.text != b.kept && box_takes(b.text, b.kept, box_interval(std::nullopt))) {
    const std::string why = refusal(box, value_of(box));
    if (!why.empty()) {
      b.text = b.kept;
      point_box_changed(box);
      effects_.set_status_text(why);
      return;
    }
  }
  // X and Y keep their text as typed, or go back when they refuse it; only the seabed level
  // is rewritten.
  if (box != PointBox::seabed_level) {
    if (!leave_box(b, box_interval(std::nullopt))) point_box_changed(box);
    return;
  }
  set_point_box(box, format_pattern(value_of(box), kCoordinatePattern));
}

std::string EarthPressurePage::refusal(PointBox box, double value) const {
  if (box != PointBox::y && box != PointBox::seabed_level) return {};
  // The section as the commit would leave it, with the value typed.
  auto tried = std::make_unique<model::ProjectModel>(model_);
  model::ProjectConditions& c = tried->conditions;
  if (s_.on(PointOption::seabed_at_passive_top)) c.active_seabed_rule = 0;
  else if (s_.on(PointOption::seabed_typed)) c.active_seabed_rule = 1;
  c.active_seabed_level = value_of(PointBox::seabed_level);
  const double v = leading_number(format_pattern(value, kCoordinatePattern));
  int side = -1, index = 0;
  if (box == PointBox::y) {
    side = s_.on(PointOption::passive) ? SIDE_PASSIVE : s_.on(PointOption::active) ? SIDE_ACTIVE : -1;
    index = caption_number(s_.point_number) - 1;
    if (side < 0 || index < 0 || index >= point_count(side)) return {};
    c.pressure_points[side].y[index] = v;
  } else {
    c.active_seabed_level = v;
  }
  for (int k = 0; k < 2; ++k) {
    const int n = std::min<int>(point_count(k), static_cast<int>(c.soil_layers[k].size()));
    for (int i = 0; i < n; ++i) c.soil_layers[k][i].top_level = c.pressure_points[k].y[i];
  }
  const bool seabed_box = box == PointBox::seabed_level;
  const bool passive_top = side == SIDE_PASSIVE && index == 0;
  const std::string name =
      seabed_box ? std::string("主働土圧を計算する際の海底面 入力値")
                 : std::string(side == SIDE_ACTIVE ? "主働側" : "受働側") + " 作用点 " +
                       std::to_string(index + 1) + " の Ｙ";
  const std::string land_layers = format_fixed(LAND_LAYERS_TOP, 3) + " 以下";
  for (const LevelFinding& f : model::level_findings(*tried)) {
    const std::string w = format_fixed(f.other_value, 3), u = format_fixed(f.value, 3);
    std::string limit;
    switch (f.rule) {
      case LevelRule::land_tops_not_falling:
      case LevelRule::sea_tops_not_falling:
        if ((f.rule == LevelRule::land_tops_not_falling) != (side == SIDE_ACTIVE)) break;
        if (f.index == index)
          limit = "作用点 " + std::to_string(f.other + 1) + " の Ｙ " + w + " 未満";
        else if (f.other == index)
          limit = "作用点 " + std::to_string(f.index + 1) + " の Ｙ " + u + " を超える値";
        break;
      case LevelRule::residual_water_above_ground_top:
        if (side == SIDE_ACTIVE && index == 0) limit = "Ｒ．Ｗ．Ｌ " + u + " 以上";
        break;
      case LevelRule::fill_not_above_ground_top:
        if (side == SIDE_ACTIVE && index == 0)
          limit = "地表面 盛土層 " + std::to_string(f.index + 1) + " の層上限 " + u + " 未満";
        break;
      case LevelRule::ground_top_outside_land_layers:
        if (side == SIDE_ACTIVE && index == 0)
          limit = "改良土層の陸側の下端標高 " + w + " 以上 " + land_layers;
        break;
      case LevelRule::seabed_outside_land_layers:
        if ((f.index == 0 && passive_top) || (f.index == 1 && seabed_box))
          limit = "主働土圧を計算する際の海底面: 改良土層の陸側の下端標高 " + w + " 以上 " +
                  land_layers;
        break;
      case LevelRule::water_level_outside_land_layers:
        // The seabed above the L.W.L. puts the L.W.L. into the land side's layers.
        if (f.index == 1 && (seabed_box ? c.active_seabed_rule != 0
                                        : passive_top && c.active_seabed_rule == 0))
          limit = "Ｌ．Ｗ．Ｌ " + u + " 以下（Ｌ．Ｗ．Ｌ が改良土層の陸側の下端標高 " + w +
                  " 未満のため）";
        break;
      case LevelRule::seabed_outside_sea_layers:
        if (passive_top && f.index >= 1) limit = "改良土層の海側の下端標高 " + w + " を超える値";
        break;
      case LevelRule::clay_cohesion_negative: {
        // A point tops the layer below it and closes the one above; the seabed of the active
        // pressures decides where the land side's clay is also taken.
        // The last point tops no layer: the body's bottom closes the side's layers.
        const bool own = side == f.other && index < point_count(side) - 1 &&
                         (f.index == index || f.index + 1 == index);
        const bool seabed = f.other == SIDE_ACTIVE && (seabed_box ? c.active_seabed_rule != 0
                                                                  : passive_top &&
                                                                        c.active_seabed_rule == 0);
        if (!own && !seabed) break;
        limit = cohesion_level_limit(*tried, f, v);
        break;
      }
      default:
        break;
    }
    if (!limit.empty())
      return model::refused_entry_notice({"土圧作用", name, format_fixed(v, 3), limit});
  }
  return {};
}

std::string EarthPressurePage::refusal(LayerBox box, double value) const {
  if (box != LayerBox::cohesion && box != LayerBox::cohesion_gradient) return {};
  const int side = editor_.current_side;
  const int i = editor_.current_point_index;
  if (!is_side(side) || i < 0 || i > point_count(side) - 2) return {};
  // The section as the commit would leave it, with the value typed into the layer shown.
  auto tried = std::make_unique<model::ProjectModel>(model_);
  model::ProjectConditions& c = tried->conditions;
  const double v = leading_number(format_pattern(value, kLayerPattern));
  (box == LayerBox::cohesion ? c.soil_layers[side][i].cohesion
                             : c.soil_layers[side][i].cohesion_gradient) = v;
  for (int k = 0; k < 2; ++k) {
    const int n = std::min<int>(point_count(k), static_cast<int>(c.soil_layers[k].size()));
    for (int j = 0; j < n; ++j) c.soil_layers[k][j].top_level = c.pressure_points[k].y[j];
  }
  for (const LevelFinding& f : model::level_findings(*tried)) {
    if (f.rule != LevelRule::clay_cohesion_negative || f.other != side || f.index != i) continue;
    const model::CohesionBounds b = model::cohesion_bounds(*tried, f);
    const bool c0 = box == LayerBox::cohesion;
    const double bound = c0 ? b.cohesion_min : b.gradient_max;
    const std::string name = std::string(side == SIDE_ACTIVE ? "主働側" : "受働側") + " 土層 " +
                             std::to_string(i + 1) + " の " + (c0 ? "基準面での粘着力" : "粘着勾配");
    const std::string reason = "（" + model::cohesion_reason(f) + "）";
    const std::string limit = std::isnan(bound)
                                  ? "この値では 0 以上にならない" + reason
                                  : format_fixed(bound, 3) + (c0 ? " 以上" : " 以下") + reason;
    return model::refused_entry_notice({"土圧作用", name, format_fixed(v, 3), limit});
  }
  return {};
}

void EarthPressurePage::layer_box_left(LayerBox box) {
  if (!is_layer_box(box)) return;
  // A cohesion the run would find below zero somewhere in the layer goes back, named in the
  // status bar.
  TextBox& b = s_.box(box);
  if (b.text != b.kept && box_takes(b.text, b.kept, range_of(box))) {
    const std::string why = refusal(box, value_of(box));
    if (!why.empty()) {
      b.text = b.kept;
      layer_box_changed(box);
      effects_.set_status_text(why);
      return;
    }
  }
  set_layer_box(box, format_pattern(value_of(box),
                                    box == LayerBox::phi ? kPhiPattern : kLayerPattern));
}

void EarthPressurePage::choose_point_option(PointOption option) {
  if (!is_point_option(option) || s_.on(option)) return;
  reselect_point_option(option);
}

void EarthPressurePage::reselect_point_option(PointOption option) {
  if (!is_point_option(option)) return;
  // The registration modes and the seabed rule are groups of their own.
  const bool mode = is_registration_mode(option);
  for (int i = 0; i < kPointOptionCount; ++i)
    if (is_registration_mode(static_cast<PointOption>(i)) == mode)
      s_.point_options[i] = static_cast<PointOption>(i) == option;
  point_option_chosen(option);
}

void EarthPressurePage::choose_layer_side(int side) {
  if (!is_side(side) || s_.side_options[side]) return;
  reselect_layer_side(side);
}

void EarthPressurePage::reselect_layer_side(int side) {
  if (!is_side(side)) return;
  s_.side_options = {side == 0, side == 1};
  layer_side_chosen(side);
}

void EarthPressurePage::choose_soil_type(SoilType type) {
  if ((type != SoilType::sand && type != SoilType::clay) || s_.on(type)) return;
  s_.soil_type_options = {type == SoilType::sand, type == SoilType::clay};
  soil_type_chosen(type);
}

void EarthPressurePage::tick_liquefied(bool checked) {
  set_liquefied(checked ? kChecked : kUnchecked);
}

void EarthPressurePage::select_inner_tab(int tab) {
  if (tab != 0 && tab != 1) return;
  s_.inner_tab = tab;
  inner_tab_changed();
}

void EarthPressurePage::select_action_point(int n) {
  s_.point_number = format_pattern(n, kNumberPattern);
  point_number_changed();
}

// ---------------------------------------------------------------------------------------------
// Inner tab 0: the action points

void EarthPressurePage::point_option_chosen(PointOption option) {
  // The seabed-rule options act only through the commit.
  if (!is_registration_mode(option)) return;
  // The delete mode works with side 0 as the current side.
  editor_.current_side = static_cast<model::i16>(option == PointOption::active ? 1 : 0);
  s_.point_boxes_locked = option == PointOption::remove;
  s_.point_number = std::to_string(point_count(editor_.current_side));
  point_number_changed();  // shows the last point of the side
}

void EarthPressurePage::step_point(Step step) {
  if (step != Step::previous && step != Step::next) return;
  const int side = editor_.current_side;
  if (!is_side(side) || editor_.current_point_index < 0) return;
  const int count = point_count(side);
  if (count == 0) return;
  int i = editor_.current_point_index + (step == Step::next ? 1 : -1);
  if (i < 0) i = count - 1;
  if (i > count - 1) i = 0;
  editor_.current_point_index = static_cast<model::i16>(i);
  // Coming from the delete mode this selects the last point of the side.
  choose_point_option(side != 0 ? PointOption::active : PointOption::passive);
  select_action_point(editor_.current_point_index + 1);
}

void EarthPressurePage::point_box_changed(PointBox box) {
  const int side = s_.on(PointOption::passive) ? 0 : s_.on(PointOption::active) ? 1 : -1;
  if (side < 0) return;  // the delete mode or no mode: nothing is stored
  if (!is_side(editor_.current_side) || editor_.current_point_index < 0) return;
  const int n = caption_number(s_.point_number);
  if (n <= 0) return;
  if (box == PointBox::x || box == PointBox::y) {
    if (n > point_count(side)) return;  // no such point on the side of the mode
    const double typed = value_of(box);
    const double v = leading_number(format_pattern(typed, kCoordinatePattern));
    model::PressurePointList& p = model_.conditions.pressure_points[side];
    (box == PointBox::x ? p.x : p.y)[n - 1] = v;
  } else if (box != PointBox::seabed_level) {
    return;
  }
  effects_.repaint_section();
}

void EarthPressurePage::refill_point_boxes() {
  // The point tab shows its point on the current side; from the layer tab it comes back to the
  // side of its mode (the delete mode works with side 0).
  int side = s_.on(PointOption::active) ? 1 : 0;
  if (s_.inner_tab == 0 && is_side(editor_.current_side)) side = editor_.current_side;
  if (!s_.on(PointOption::passive) && !s_.on(PointOption::active) && !s_.on(PointOption::remove))
    return;  // no point is shown until a mode is chosen
  const auto [x, y] = point_texts(side, caption_number(s_.point_number));
  // Only what is shown is brought up to date: nothing is stored.
  for (const auto& [box, text] : {std::pair{PointBox::x, x}, std::pair{PointBox::y, y}}) {
    TextBox& b = s_.box(box);
    b.text = b.kept = text;
  }
}

void EarthPressurePage::show_selected_layer_again() {
  if (!s_.side_options[0] && !s_.side_options[1]) {
    choose_layer_side(0);  // shows layer 1 of side 0
    return;
  }
  editor_.current_side = static_cast<model::i16>(s_.side_options[0] ? 0 : 1);
  const int layers = point_count(editor_.current_side) - 1;
  const int n = std::clamp(caption_number(s_.layer_number), 1, std::max(layers, 1));
  s_.layer_number = format_pattern(n, kNumberPattern);
  layer_number_changed();
}

void EarthPressurePage::point_number_changed() {
  const int n = caption_number(s_.point_number);
  // The selection comes before the boxes: their change handlers store into the point selected.
  editor_.current_point_index = static_cast<model::i16>(n - 1);
  const auto [x, y] = point_texts(editor_.current_side, n);
  set_point_box(PointBox::x, x);
  set_point_box(PointBox::y, y);
}

std::pair<std::string, std::string> EarthPressurePage::point_texts(int side, int n) const {
  if (!is_side(side) || n < 1) return {"0.000", "0.000"};
  const model::PressurePointList& p = model_.conditions.pressure_points[side];
  if (n - 1 >= static_cast<int>(p.x.size())) return {"0.000", "0.000"};
  return {format_pattern(p.x[n - 1], kCoordinatePattern),
          format_pattern(p.y[n - 1], kCoordinatePattern)};
}

// ---------------------------------------------------------------------------------------------
// Inner tab 1: the soil layers

void EarthPressurePage::layer_side_chosen(int side) {
  if (!is_side(side)) return;
  editor_.current_side = static_cast<model::i16>(side);
  // The slurry unit weight is edited on the active side only.
  s_.slurry_visible = side == 1;
  s_.layer_number = format_pattern(1, kNumberPattern);
  layer_number_changed();
  effects_.repaint_section();
}

void EarthPressurePage::step_layer(Step step) {
  if (step != Step::previous && step != Step::next) return;
  const int side = editor_.current_side;
  if (!is_side(side) || editor_.current_point_index < 0) return;
  const int layers = point_count(side) - 1;
  if (layers < 1) return;  // a side with fewer than two points has no layer to step to
  int i = editor_.current_point_index + (step == Step::next ? 1 : -1);
  if (i < 0) i = layers - 1;
  if (i > layers - 1) i = 0;
  editor_.current_point_index = static_cast<model::i16>(i);
  s_.layer_number = format_pattern(i + 1, kNumberPattern);
  layer_number_changed();
}

void EarthPressurePage::layer_number_changed() {
  const int n = caption_number(s_.layer_number);
  // The selection comes before the boxes: their change handlers store into the layer selected.
  editor_.current_point_index = static_cast<model::i16>(n - 1);
  const int side = editor_.current_side;
  const int records = static_cast<int>(model::SOIL_LAYER_RECORDS);
  if (n != 0 && is_side(side) && n - 1 >= 0 && n - 1 < records) {
    const model::SoilLayer l = model_.conditions.soil_layers[side][n - 1];
    set_layer_box(LayerBox::phi, format_pattern(l.phi, kPhiPattern));
    set_layer_box(LayerBox::cohesion, format_pattern(l.cohesion, kLayerPattern));
    set_layer_box(LayerBox::cohesion_gradient, format_pattern(l.cohesion_gradient, kLayerPattern));
    set_layer_box(LayerBox::unit_weight_air, format_pattern(l.unit_weight_air, kLayerPattern));
    set_layer_box(LayerBox::unit_weight_submerged,
                  format_pattern(l.unit_weight_submerged, kLayerPattern));
    choose_soil_type(l.soil_type != 0 ? SoilType::clay : SoilType::sand);
    // Only 1 means liquefied; any other value shows cleared.
    set_liquefied(l.liquefied == 1 ? kChecked : kUnchecked);
    set_layer_box(LayerBox::slurry_unit_weight,
                  format_pattern(l.slurry_unit_weight, kLayerPattern));
  } else {
    // Every value but the slurry unit weight, which keeps what it showed.
    for (LayerBox b : {LayerBox::phi, LayerBox::cohesion, LayerBox::cohesion_gradient,
                       LayerBox::unit_weight_air, LayerBox::unit_weight_submerged})
      set_layer_box(b, "0.000");
    choose_soil_type(SoilType::sand);
    set_liquefied(kUnchecked);
  }
  effects_.repaint_section();
}

void EarthPressurePage::soil_type_chosen(SoilType type) {
  if (type != SoilType::sand && type != SoilType::clay) return;
  if (model::SoilLayer* l = selected_layer()) l->soil_type = s_.on(SoilType::sand) ? 0 : 1;
  // Sand is described by φ, clay by its cohesion.
  s_.box(LayerBox::phi).enabled = type == SoilType::sand;
  s_.box(LayerBox::cohesion).enabled = type == SoilType::clay;
  s_.box(LayerBox::cohesion_gradient).enabled = type == SoilType::clay;
}

void EarthPressurePage::liquefied_changed() {
  if (model::SoilLayer* l = selected_layer()) l->liquefied = s_.liquefied == kChecked ? 1 : 0;
}

void EarthPressurePage::layer_box_changed(LayerBox box) {
  if (!is_layer_box(box)) return;
  model::SoilLayer* l = selected_layer();
  if (l == nullptr) return;
  const double v = value_of(box);
  switch (box) {
    case LayerBox::phi: l->phi = v; break;
    case LayerBox::cohesion: l->cohesion = v; break;
    case LayerBox::cohesion_gradient: l->cohesion_gradient = v; break;
    case LayerBox::unit_weight_air: l->unit_weight_air = v; break;
    case LayerBox::unit_weight_submerged: l->unit_weight_submerged = v; break;
    case LayerBox::slurry_unit_weight: l->slurry_unit_weight = v; break;
  }
}

// ---------------------------------------------------------------------------------------------
// The inner-tab change

void EarthPressurePage::inner_tab_changed() {
  editor_.pressure_tab =
      s_.inner_tab == 0 ? section::PressureTab::action_points : section::PressureTab::soil_layers;
  if (editor_.pressure_tab == section::PressureTab::soil_layers) {
    if (point_count(0) < 2 || point_count(1) < 2) {
      effects_.messages().show_message(model::MessageIcon::Exclamation, model::kAppTitle,
                                       kMsgNoPressurePoints);
      s_.inner_tab = 0;
      inner_tab_changed();  // as the tab control raises it again for the point tab
      return;
    }
    // The point tab moved the selection to a point; the layer boxes write into the selected
    // layer, so the layer the label names is selected and shown again, within the side's layers.
    show_selected_layer_again();
    return;
  }
  editor_.current_side =
      static_cast<model::i16>(s_.on(PointOption::active) && !s_.on(PointOption::passive) ? 1 : 0);
  // The point's X and Y as the model now holds them: the layer tab does not show them.
  refill_point_boxes();
}

}  // namespace qvt::pages
