#include "common/bearing_formulas.h"
#include "common/cp932.h"
#include "engines/savelin/savelin.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace qvt::savelin {
namespace {

using engine::ConditionData;
using engine::PrintFile;

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...) {
  std::va_list args;
  va_start(args, fmt);
  std::string text = engine::format_text_v(fmt, args);
  va_end(args);
  if (text.size() > 127) text.resize(127);  // as much as the line buffer holds
  return text;
}

// The one value format of the report.
void value(PrintFile& f, int field, double v) { f.number_record(field, format("%8.3lf", v)); }

// An input the section's calculation does not take is marked in place of its value, as every
// page marks it (engine::unused_mark); the number typed, meaning nothing for the section, is
// not printed.
void value_or_unused(PrintFile& f, int field, double v, bool used) {
  if (used)
    value(f, field, v);
  else
    f.mark_record(field, engine::unused_mark(8));
}

void block(PrintFile& f, const char* name) { f.block_record(name); }

// A value of the load case `c`: one of the seismic case is marked where the section is not
// checked in that case.
void case_value(PrintFile& f, const ConditionData& d, int field, int c, double v,
                bool used = true) {
  value_or_unused(f, field, v, used && (c == 0 || engine::input_use(d, engine::Input::seismic_case)));
}

// Loads of a range count when either case the section is checked in carries one (an exact
// comparison with zero).
bool loaded(const ConditionData& d, double normal, double seismic) {
  return normal != 0.0 || (seismic != 0.0 && engine::input_use(d, engine::Input::seismic_case));
}

// One soil layer of the side: its top level always with its sign; γt where the layer lies
// wholly below its side's water and γ' where it lies wholly above it, nothing weighing with
// them, as "－".
void layer_record(PrintFile& f, const ConditionData& d, int side, const engine::SoilLayer& l) {
  block(f, l.soil_type == 0 ? "SJKN_022.PFM" : "SJKN_021.PFM");
  f.number_record(0, format("%+8.3lf", l.top_level));
  value_or_unused(f, 1, l.unit_weight_air,
                  engine::layer_input_use(d, side, l, engine::LayerInput::wet_unit_weight).used);
  value_or_unused(f, 2, l.unit_weight_submerged,
                  engine::layer_input_use(d, side, l, engine::LayerInput::submerged_unit_weight).used);
  if (l.soil_type == 0) {
    value(f, 3, l.phi);
  } else {
    value(f, 3, l.cohesion);
    value(f, 4, l.cohesion_gradient);
  }
}

void layers(PrintFile& f, const ConditionData& d, int side) {
  const int count = std::clamp(d.soil_layer_counts[side], 0, engine::SOIL_LAYER_RECORDS);
  for (int i = 0; i < count; ++i) layer_record(f, d, side, d.soil_layers[side][i]);
}

// How a computed apparent seismic coefficient is obtained, by apparent_coef_method; nullptr for
// a value no formula has.
const char* apparent_coefficient_formula(int method) {
  switch (method) {
    case 1: return "一般式  k' ＝ γ$Sk$Z／(γ$Sk$Z － 10.0)・k$Sh$Z、γ$Sk$Z ＝ γ' ＋ 10.0";
    case 2: return "二建の提案式（深さによる式。土圧の頁）";
    case 3: return "荒井・横井の提案式（水面上下の重量による式。土圧の頁）";
    default: return nullptr;
  }
}

// How the report says where phi came from, beside phi (CP932).
std::string phi_origin_text(const engine::BearingLayer& b) {
  const PhiOrigin o = bearing_phi_origin(b);
  const std::string working = bearing_phi_working(b);
  if (o.from_formula)
    return utf8_to_cp932_lossy("（平均Ｎ値による式 φ ＝ " + working +
                               (o.rounded ? " を 0.1 度に丸めた値）" : "）"));
  if (o.formula_value)
    return utf8_to_cp932_lossy("（入力した値。平均Ｎ値による式の値 φ ＝ " + working + " は用いない）");
  return utf8_to_cp932_lossy("（入力した値）");
}

}  // namespace

PhiOrigin bearing_phi_origin(const engine::BearingLayer& b) {
  PhiOrigin o;
  o.formula_value = bearing::phi_from_mean_n(b.phi_formula, b.mean_n);
  if (!o.formula_value) return o;
  const double v = *o.formula_value;
  // The page's proposal reads one decimal, halves away from zero; the box holds three.
  const auto equal = [&](double x) { return std::fabs(b.phi - x) < 0.0005; };
  o.from_formula = equal(v) || equal(std::round(v * 10) / 10);
  o.rounded = o.from_formula && !equal(v);
  return o;
}

std::string bearing_phi_working(const engine::BearingLayer& b) {
  const std::optional<bearing::PhiFormula> f = bearing::phi_formula(b.phi_formula);
  const std::optional<double> v = bearing::phi_from_mean_n(b.phi_formula, b.mean_n);
  if (!f || !v) return {};
  return engine::format_text("√(%d×%d) ＋ %d ＝ %.3lf", f->a, b.mean_n, f->b, *v);
}

void write_design_conditions(const ConditionData& d, PrintFile& f) {
  f.title_line(utf8_to_cp932_lossy("設計条件"));
  engine::write_report_header(f, engine::stamp_of(d), d.project_title.view());

  f.page_record("SJKN_000.PFM");
  for (int k = 0; k < 3; ++k) value(f, k, d.water_levels[k]);
  const engine::InputUse water = engine::input_use(d, engine::Input::water_unit_weight);
  value_or_unused(f, 3, d.water_unit_weight, water.used);
  if (!water) {
    block(f, "SJKN_091.PFM");
    f.text_record(0, utf8_to_cp932_lossy("γ$Sw$Z（－）：" + std::string(water.why) + "。"));
  }

  if (d.seismic_check != 0) {
    if (d.seismic_coef_mode == 0) {
      block(f, "SJKN_010.PFM");
      value(f, 0, d.seismic_coef_earth);
      value(f, 1, d.seismic_coef_inertia);
    } else {
      block(f, "SJKN_011.PFM");
      value(f, 0, d.regional_coef[0]);
      value(f, 1, d.ground_type_factor[0]);
      value(f, 2, d.importance_factor[0]);
      value(f, 3, d.seismic_coef_earth);
      value(f, 4, d.regional_coef[1]);
      value(f, 5, d.ground_type_factor[1]);
      value(f, 6, d.importance_factor[1]);
      value(f, 7, d.seismic_coef_inertia);
    }
    // A typed apparent coefficient stands with the design coefficients, where the pages that
    // use it send the reader.
    if (d.apparent_coef_method == 0) {
      block(f, "SJKN_012.PFM");
      value(f, 0, d.apparent_seismic_coef);
    } else if (const char* formula = apparent_coefficient_formula(d.apparent_coef_method)) {
      // A computed one is named by its formula, which the earth pressure pages work.
      block(f, "SJKN_013.PFM");
      f.text_record(0, utf8_to_cp932_lossy(formula));
    }
  }

  const int pattern = d.improvement_pattern;
  const bool wall = !(pattern == PATTERN_BLOCK || pattern == PATTERN_TANGENT_CIRCLES ||
                      pattern == PATTERN_LATTICE);
  block(f, wall ? "SJKN_051.PFM" : "SJKN_050.PFM");
  for (int check = 0; check < (wall ? 4 : 3); ++check)
    for (int c = 0; c < 2; ++c) case_value(f, d, check * 2 + c, c, d.safety_factors[check][c]);
  // The line under them says why the seismic column is marked, once for every table after it.
  if (const engine::InputUse seismic = engine::input_use(d, engine::Input::seismic_case); !seismic) {
    block(f, "SJKN_091.PFM");
    f.text_record(0, utf8_to_cp932_lossy("地震時の値（－）：" + std::string(seismic.why) + "。"));
  }

  if (pattern == PATTERN_TANGENT_CIRCLES) {
    block(f, "SJKN_053.PFM");
    value(f, 8, d.allowable_stresses[2][0]);
    case_value(f, d, 9, 1, d.allowable_stresses[2][1]);
    value(f, 10, d.allowable_stresses[2][0] * 0.5 * d.improvement_ratio * 0.01);
    case_value(f, d, 11, 1, d.allowable_stresses[2][1] * 0.5 * d.improvement_ratio * 0.01);
    // The allowable compressive stress holds the internal stress down with quck, and the ratio
    // is the factor of the two values above.
    value(f, 12, d.allowable_stresses[0][0]);
    case_value(f, d, 13, 1, d.allowable_stresses[0][1]);
    value(f, 14, d.improvement_ratio);
    // What the sliding check's base takes: τf on ground that carries the body by friction; on
    // floating clay the clay's cohesion alone, so τf stands here only for the internal stress.
    f.text_record(15, utf8_to_cp932_lossy(
                           engine::floating_clay_base(d.bearing_layer)
                               ? "滑動の検討では τ$Sf$Z を用いない（浮き型の粘性土地盤：底面の抵抗は R ＝ c$Sb$Z・B）。"
                               : "滑動の検討では τ$Sf$Z を底面のせん断抵抗に用いる（入力の許容せん断応力度 τ$Sa$Z は用いない）。"));
  } else {
    block(f, "SJKN_052.PFM");
    value(f, 8, d.allowable_stresses[0][0]);
    case_value(f, d, 9, 1, d.allowable_stresses[0][1]);
    value(f, 10, d.allowable_stresses[1][0]);
    case_value(f, d, 11, 1, d.allowable_stresses[1][1]);
  }

  // 0 before any surcharge heading, 1 after the top-surcharge heading, 2 after the heading of
  // the surcharge ranges of an arbitrary ground surface.
  int heading = 0;
  const engine::TopSurcharges& top = d.top_surcharges;
  for (int k = 0; k < engine::TOP_SURCHARGES_SAVED; ++k) {
    if (!loaded(d, top.load[k][0], top.load[k][1])) continue;
    if (heading == 0) {
      block(f, "SJKN_060.PFM");
      heading = 1;
    }
    block(f, "SJKN_061.PFM");
    value(f, 0, top.x_min[k]);
    value(f, 1, top.x_max[k]);
    value(f, 2, top.load[k][0]);
    case_value(f, d, 3, 1, top.load[k][1]);
  }

  if (d.surface_shape == 0) {
    if (loaded(d, d.surface_surcharge[0], d.surface_surcharge[1])) {
      block(f, heading == 1 ? "SJKN_070.PFM" : "SJKN_072.PFM");
      block(f, "SJKN_071.PFM");
      value(f, 0, d.surface_surcharge[0]);
      case_value(f, d, 1, 1, d.surface_surcharge[1]);
    }
  } else {
    for (int k = 0; k < engine::MAX_SURCHARGE_RANGES; ++k) {
      const engine::SurchargeRange& r = d.surcharge_ranges[k];
      if (!loaded(d, r.load[0], r.load[1])) continue;
      if (heading == 0 || heading == 1) {
        block(f, heading == 0 ? "SJKN_081.PFM" : "SJKN_080.PFM");
        heading = 2;
      }
      block(f, "SJKN_061.PFM");
      value(f, 0, r.x_min);
      value(f, 1, r.x_max);
      value(f, 2, r.load[0]);
      case_value(f, d, 3, 1, r.load[1]);
    }
  }

  if (loaded(d, d.seabed_surcharge[0], d.seabed_surcharge[1])) {
    block(f, "SJKN_073.PFM");
    block(f, "SJKN_071.PFM");
    value(f, 0, d.seabed_surcharge[0]);
    case_value(f, d, 1, 1, d.seabed_surcharge[1]);
  }

  // The typed loads the checks take as they are: the superstructure's reaction on the body with
  // its spread, and the dynamic water with its level. A block body takes neither the reaction
  // nor its width (the line under them says why).
  block(f, "SJKN_090.PFM");
  const bool reaction_used = engine::input_use(d, engine::Input::body_reaction).used;
  const bool spread_used = engine::input_use(d, engine::Input::load_spread).used;
  for (int c = 0; c < 2; ++c) case_value(f, d, c, c, d.body_reactions[c].reaction, reaction_used);
  for (int c = 0; c < 2; ++c)
    case_value(f, d, 2 + c, c, d.body_reactions[c].spread_width, reaction_used && spread_used);
  for (int c = 0; c < 2; ++c)
    case_value(f, d, 4 + c, c, d.body_reactions[c].spread_angle + 30, spread_used);
  // The dynamic water acts in the seismic case alone.
  case_value(f, d, 6, 1, d.dynamic_water_force);
  case_value(f, d, 7, 1, d.dynamic_water_level);
  // The line under them says which the body does not take and why.
  const bool block_body = d.improvement_pattern == PATTERN_BLOCK;
  if (block_body || !spread_used) {
    block(f, "SJKN_091.PFM");
    f.text_record(0, utf8_to_cp932_lossy(
                          block_body && spread_used
                              ? "ブロック式では P$Sc$Z、b$S0$Z を用いない（せん断面は上部工の検討点と分散角で決める）。"
                          : block_body
                              ? "ブロック式では P$Sc$Z、b$S0$Z を用いない。上部工の検討点が改良体の上面にあり、"
                                "分散角も用いない。"
                              : "上部工の検討点が改良体の上面にあり荷重は分散しない（q ＝ P$Sc$Z）："
                                "b$S0$Z と分散角を用いない。"));
  }

  block(f, "SJKN_020.PFM");
  // The layers' cohesion, like the clay bearing layer's, is given at the reference level.
  value_or_unused(f, 0, d.cohesion_reference_level,
                  engine::input_use(d, engine::Input::cohesion_reference_level).used);
  layers(f, d, engine::SIDE_ACTIVE);
  block(f, "SJKN_030.PFM");
  layers(f, d, engine::SIDE_PASSIVE);

  const engine::BearingLayer& b = d.bearing_layer;
  if (b.soil_type == 0) {
    block(f, "SJKN_040.PFM");
    value(f, 0, b.unit_weight);
    const engine::InputUse shape = engine::input_use(d, engine::Input::bearing_shape_factor);
    value_or_unused(f, 1, b.shape_factor, shape.used);
    if (!shape) f.text_record(7, engine::unused_reason(shape));
    f.number_record(2, format("%8d", b.mean_n));
    value(f, 3, b.phi);
    value(f, 4, b.bearing_nr);
    value(f, 5, b.bearing_nq);
    f.text_record(6, phi_origin_text(b));
  } else {
    block(f, "SJKN_042.PFM");
    // The clay's capacity is worked from its cohesion and the overburden above the base.
    value_or_unused(f, 0, b.unit_weight,
                    engine::input_use(d, engine::Input::bearing_unit_weight).used);
    value(f, 1, b.cohesion);
    value(f, 2, b.cohesion_gradient);
    // The cohesion is given at the cohesion reference level, not at the layer's top.
    value(f, 3, d.cohesion_reference_level);
  }
}

engine::Status run_design_conditions_report() {
  ConditionData& d = engine::condition_data();
  if (engine::Status s = engine::read_conditions_file(d); !s.ok()) return s;
  if (engine::Status s = engine::read_block_file(d); !s.ok()) return s;
  engine::apply_start_stamp(d, engine::engine_start_time());

  PrintFile report;
  engine::open_or_stop(report, kDesignConditionsReport);
  write_design_conditions(d, report);
  engine::close_or_stop(report);

  write_block_conditions(d);
  write_condition_listing(d);
  write_input_checklist(d);
  return engine::Status::success();
}

}  // namespace qvt::savelin
