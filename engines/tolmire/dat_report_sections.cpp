// Sections 2 to 11 of the earth pressure data report: which print templates the calculation
// options select, and the numbered fields each template row is filled with.
#include "common/unit_rounding.h"
#include "common/print_writer.h"
#include "engines/common/pressure_helpers.h"
#include "engines/tolmire/dat_report.h"
#include "engines/tolmire/template_lines.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qvt::tolmire {
namespace {

using engine::LandWorkLayer;
using engine::PrintFile;
using engine::SeaWorkLayer;

const LandWorkLayer& land(const ReportInput& in, int i) {
  return record_at(in.work.land, i, in.work_file);
}
const LandWorkLayer& arayoko_land(const ReportInput& in, int i) {
  return record_at(in.work.arayoko_land, i, in.work_file);
}
const SeaWorkLayer& sea(const ReportInput& in, int i) {
  return record_at(in.work.sea, i, in.work_file);
}
const SeaWorkLayer& arayoko_sea(const ReportInput& in, int i) {
  return record_at(in.work.arayoko_sea, i, in.work_file);
}
const engine::ActiveLayerResult& active(const ReportInput& in, int i) {
  return record_at(in.work.active, i, in.work_file);
}
const engine::PassiveLayerResult& passive(const ReportInput& in, int i) {
  return record_at(in.work.passive, i, in.work_file);
}

// The rows a loop runs over: from first to last inclusive.
struct Rows {
  int first, last;
  int count() const { return std::max(last - first + 1, 0); }
};
Rows land_rows(const ReportInput& in) {
  return {in.work.header.ground_top_index, in.work.header.land_boundary_count - 2};
}
Rows sea_rows(const ReportInput& in) {
  return {in.work.header.seabed_index, in.work.header.sea_boundary_count - 2};
}

bool method_0_or_2(int m) { return m == 0 || m == 2; }

// The rows of the seismic pressure tables. Every row opens with its levels and thickness; the
// coefficients and angles close it, each with "───" where it does not apply. The land rows of
// the three templates judge their coefficients by one rule (land_seismic_values) and differ
// only where LandTemplate says; the sea rows print the stored coefficients and angles. The
// ARAYOKO rows of both sides share their weight fields.

template <class Layer>
void row_levels(PrintFile& f, const Layer& layer) {
  field(f, 0, "%7.3lf", zt(layer));
  field(f, 1, "%7.3lf", zb(layer));
  field(f, 2, "%6.3lf", layer.thickness);
}

// Fields 03 to 07 of an ARAYOKO row, land or sea: both unit weights (not applicable to a row
// whose k' is not computed from them: one above the water level of the side, worked with k$Sh$Z
// and whose weight is in Σγh, or a passive clay row), the weights above the water level (not
// applicable when the top lies above it) and the surcharge at the bottom. A passive clay row
// has no k' at all, so none of the formula's operands applies to it.
template <class Layer>
void arayoko_weights(PrintFile& f, const Layer& layer, bool top_above_water, bool weights_unused,
                     bool no_coefficient) {
  field_or_dash(f, 3, "%8.3lf", layer.saturated_unit_weight, weights_unused, kDash3);
  field_or_dash(f, 4, "%8.3lf", layer.unit_weight, weights_unused, kDash3);
  field_or_dash(f, 5, "%8.3lf", layer.saturated_weight_above, top_above_water || no_coefficient,
                kDash4);
  field_or_dash(f, 6, "%8.3lf", layer.submerged_weight_above, top_above_water || no_coefficient,
                kDash4);
  field_or_dash(f, 7, "%8.2lf", r2(layer.surcharge_bottom), no_coefficient, kDash3);
}

void coefficient_field(PrintFile& f, int number, double k, bool not_applicable) {
  field_or_dash(f, number, "%6.2lf", k, not_applicable, kDash3);
}
void angle_field(PrintFile& f, int number, double degrees, bool not_applicable) {
  field_or_dash(f, number, "%6.1lf", degrees, not_applicable, kDash3);
}

// kt, kb, θt and θb of a row (angles in degrees to one decimal), each with whether it applies.
struct SeismicValues {
  double kt = 0, kb = 0, angle_top = 0, angle_bottom = 0;
  bool kt_na = false, kb_na = false, angle_top_na = false, angle_bottom_na = false;
  // A value hidden because the clay's intensity in the zone below the seabed is interpolated.
  bool interpolated = false;
};

// Where the land templates judge differently. kt: whether a top at the R.W.L. hides it under
// rwl_coef_rule 1. θt of a clay layer in the shallow zone: the shallow_clay_method that hides
// it, and whether the layer's bottom (instead of its top) is the one tested in the zone. Every
// template shows θt wherever the pressure pages take it: a clay top is worked with its own θt
// but under method 2, where the top's intensity is interpolated in the zone (and kt is hidden).
struct LandTemplate {
  bool kt_hidden_at_rwl;
  int angle_top_method;
  bool angle_top_by_bottom;
};
constexpr LandTemplate kArayoko2{true, 2, false};
constexpr LandTemplate kNiken2{false, 2, false};
constexpr LandTemplate kHyojn2{true, 2, false};

// The displayed coefficients of a land row and their angles, and where each is not applicable.
SeismicValues land_seismic_values(const ReportInput& in, const LandWorkLayer& L,
                                  const LandTemplate& t) {
  const RowContext& c = in.ctx;
  const int shallow = in.cd.shallow_clay_method;
  const double top = zt(L), bottom = zb(L);
  const bool clay = !sandy_land(L.phi);
  const bool top_above = c.top_above_rwl(top);
  const bool bottom_clay_in_zone =
      method_0_or_2(shallow) && clay && c.bottom_in_shallow_zone(bottom);
  SeismicValues v;
  v.kt = c.displayed_coef(L.seismic_coef_top, L.seismic_coef_kind_top);
  v.kb = c.displayed_coef(L.seismic_coef_bottom, L.seismic_coef_kind_bottom);
  v.angle_top = deg1(std::atan(v.kt));
  v.angle_bottom = deg1(std::atan(v.kb));
  v.kt_na = top_above || (t.kt_hidden_at_rwl && c.top_at_rwl(top) && in.cd.rwl_coef_rule == 1) ||
            (shallow == 2 && clay && c.top_in_shallow_zone(top));
  v.kb_na = c.bottom_at_or_above_rwl(bottom) || bottom_clay_in_zone;
  v.angle_top_na = !top_above && shallow == t.angle_top_method && clay &&
                   (t.angle_top_by_bottom ? c.bottom_in_shallow_zone(bottom)
                                          : c.top_in_shallow_zone(top));
  v.angle_bottom_na = level_above(c.rwl, bottom) && bottom_clay_in_zone;
  v.interpolated = (!c.bottom_at_or_above_rwl(bottom) && bottom_clay_in_zone) ||
                   (!top_above && shallow == 2 && clay && c.top_in_shallow_zone(top)) ||
                   v.angle_top_na || v.angle_bottom_na;
  return v;
}

// The stored coefficients and angles of a sea row: none applies to a clay layer, the top ones
// not above the L.W.L. (HYOJN2: nor at it), the bottom ones not at or above it.
SeismicValues sea_seismic_values(const ReportInput& in, const SeaWorkLayer& S,
                                 bool kt_hidden_at_lwl) {
  const double lwl = in.ctx.lwl, top = zt(S), bottom = zb(S);
  const bool clay = S.phi <= 0.0001;
  SeismicValues v;
  v.kt = S.seismic_coef_top;
  v.kb = S.seismic_coef_bottom;
  v.angle_top = deg1(S.seismic_angle_top);
  v.angle_bottom = deg1(S.seismic_angle_bottom);
  v.kt_na = level_above(top, lwl) || clay || (kt_hidden_at_lwl && same_level(top, lwl));
  v.kb_na = level_at_or_above(bottom, lwl) || clay;
  v.angle_top_na = v.angle_bottom_na = clay;
  return v;
}

// kt, kb, θt and θb in four fields from `first` (ARAYOKO2 and HYOJN2).
void seismic_fields(PrintFile& f, int first, const SeismicValues& v) {
  coefficient_field(f, first, v.kt, v.kt_na);
  coefficient_field(f, first + 1, v.kb, v.kb_na);
  angle_field(f, first + 2, v.angle_top, v.angle_top_na);
  angle_field(f, first + 3, v.angle_bottom, v.angle_bottom_na);
}

// NIKEN2, both sides: the water pressure at the top (08) goes with kt (10), the one at the
// bottom (09) with kb (11), written in that order; the angles follow (12, 13).
void niken2_seismic_fields(PrintFile& f, const SeismicValues& v, double water_top,
                           bool water_top_na, double water_bottom, bool water_bottom_na) {
  field_or_dash(f, 8, "%8.3lf", water_top, water_top_na, kDash4);
  coefficient_field(f, 10, v.kt, v.kt_na);
  field_or_dash(f, 9, "%8.3lf", water_bottom, water_bottom_na, kDash4);
  coefficient_field(f, 11, v.kb, v.kb_na);
  angle_field(f, 12, v.angle_top, v.angle_top_na);
  angle_field(f, 13, v.angle_bottom, v.angle_bottom_na);
}

// Where the depth formula's Σγh is 0 (the ground's top in the water, the passive side's seabed)
// its working would divide by the surcharge alone, or by 0: the coefficient there is the general
// formula's γk／(γk － 10.0)・kh instead. Such a top of a NIKEN2 row is starred, and worked under
// the table. (A row's bottom always has the weight of the row above it.)
bool takes_general_formula(double overburden, bool k_shown) {
  return k_shown && overburden < 0.00001;
}

// A land top whose k' the depth formula gives: shown, an apparent coefficient, and not on a clay
// layer below the seabed, whose coefficient the zone's rule decides.
bool land_top_general(const ReportInput& in, const LandWorkLayer& L, const SeismicValues& v) {
  if (in.cd.apparent_coef_method != 2 || (!sandy_land(L.phi) && zb(L) < in.ctx.D)) return false;
  return takes_general_formula(L.overburden_top, !v.kt_na && L.seismic_coef_kind_top == 2);
}

bool sea_top_general(const ReportInput& in, const SeaWorkLayer& S, const SeismicValues& v) {
  return in.cd.apparent_coef_method == 2 && takes_general_formula(S.overburden_top, !v.kt_na);
}

void general_formula_star(PrintFile& f, bool starred) {
  if (starred) f.text_record(98, cp("※"));
}

// The working of a starred top under the table: its level, γk as the formula takes it and the
// k' its row shows.
struct GeneralFormulaWorking {
  double level, gamma_k, k;
};

// A row's γk (and γ') stand only where the page computes a k' from them: a formula's k' (a
// typed one takes no weight) at an end of the row where k' is shown and is the apparent
// coefficient, not k$Sh$Z above the water. A passive clay row has no k' at all.
bool land_weights_give_k(const ReportInput& in, const LandWorkLayer& L, const SeismicValues& v) {
  if (in.cd.apparent_coef_method == 0) return false;
  return (!v.kt_na && L.seismic_coef_kind_top == 2) || (!v.kb_na && L.seismic_coef_kind_bottom == 2);
}
bool sea_weights_give_k(const ReportInput& in, const SeismicValues& v) {
  return in.cd.apparent_coef_method != 0 && (!v.kt_na || !v.kb_na);
}

void arayoko2_land_row(PrintFile& f, const ReportInput& in, const LandWorkLayer& L) {
  const SeismicValues v = land_seismic_values(in, L, kArayoko2);
  row_levels(f, L);
  arayoko_weights(f, L, in.ctx.top_above_rwl(zt(L)), !land_weights_give_k(in, L, v), false);
  seismic_fields(f, 8, v);
}

void niken2_land_row(PrintFile& f, const ReportInput& in, const LandWorkLayer& L) {
  const double w = in.cd.water_unit_weight;
  row_levels(f, L);
  field(f, 3, "%8.3lf", L.unit_weight);
  field(f, 4, "%8.3lf", L.overburden_top);
  field(f, 5, "%8.3lf", L.overburden_bottom);
  field(f, 6, "%8.2lf", r2(L.surcharge_top));
  field(f, 7, "%8.2lf", r2(L.surcharge_bottom));
  const SeismicValues v = land_seismic_values(in, L, kNiken2);
  niken2_seismic_fields(f, v, w * L.rwl_depth_top, in.ctx.top_above_rwl(zt(L)),
                        w * L.rwl_depth_bottom, in.ctx.bottom_at_or_above_rwl(zb(L)));
  general_formula_star(f, land_top_general(in, L, v));
}

void hyojn2_land_row(PrintFile& f, const ReportInput& in, const LandWorkLayer& L) {
  const SeismicValues v = land_seismic_values(in, L, kHyojn2);
  row_levels(f, L);
  field_or_dash(f, 3, "%8.3lf", L.saturated_unit_weight, !land_weights_give_k(in, L, v), kDash4);
  seismic_fields(f, 4, v);
}

void arayoko2_sea_row(PrintFile& f, const ReportInput& in, const SeaWorkLayer& S) {
  const SeismicValues v = sea_seismic_values(in, S, false);
  row_levels(f, S);
  arayoko_weights(f, S, level_above(zt(S), in.ctx.lwl), !sea_weights_give_k(in, v),
                  S.phi <= 0.0001);
  seismic_fields(f, 8, v);
}

// NIKEN2 on the sea side: the water pressures are not applicable where the coefficients are not.
void niken2_sea_row(PrintFile& f, const ReportInput& in, const SeaWorkLayer& S) {
  const double w = in.cd.water_unit_weight;
  row_levels(f, S);
  field(f, 3, "%8.3lf", S.unit_weight);
  field(f, 4, "%8.3lf", S.overburden_top);
  field(f, 5, "%8.3lf", S.overburden_bottom);
  field(f, 6, "%8.2lf", r2(S.surcharge_top));
  field(f, 7, "%8.2lf", r2(S.surcharge_bottom));
  const SeismicValues v = sea_seismic_values(in, S, false);
  niken2_seismic_fields(f, v, w * S.water_depth_top, v.kt_na, w * S.water_depth_bottom, v.kb_na);
  general_formula_star(f, sea_top_general(in, S, v));
}

void hyojn2_sea_row(PrintFile& f, const ReportInput& in, const SeaWorkLayer& S) {
  const SeismicValues v = sea_seismic_values(in, S, true);
  row_levels(f, S);
  field_or_dash(f, 3, "%8.3lf", S.saturated_unit_weight, !sea_weights_give_k(in, v), kDash4);
  seismic_fields(f, 4, v);
}

// The starred tops of each side's NIKEN2 rows, in the order of the rows.
std::vector<GeneralFormulaWorking> land_general_workings(const ReportInput& in) {
  std::vector<GeneralFormulaWorking> out;
  const Rows rows = land_rows(in);
  for (int i = rows.first; i <= rows.last && in.cd.apparent_coef_method == 2; ++i) {
    const LandWorkLayer& L = land(in, i);
    const SeismicValues v = land_seismic_values(in, L, kNiken2);
    if (land_top_general(in, L, v)) out.push_back({zt(L), L.saturated_unit_weight, v.kt});
  }
  return out;
}

std::vector<GeneralFormulaWorking> sea_general_workings(const ReportInput& in) {
  std::vector<GeneralFormulaWorking> out;
  const int last = in.work.header.sea_boundary_count - 2;
  for (int i = 0; i <= last && in.cd.apparent_coef_method == 2; ++i) {
    const SeaWorkLayer& S = sea(in, i);
    const SeismicValues v = sea_seismic_values(in, S, false);
    if (sea_top_general(in, S, v)) out.push_back({zt(S), S.saturated_unit_weight, v.kt});
  }
  return out;
}

// A clay layer of the zone from D down to D - 10.
bool clay_in_band(const ReportInput& in, const LandWorkLayer& L, double phi_limit_inclusive) {
  return level_above(in.ctx.D, zb(L)) && level_above(zt(L), in.ctx.D - 10) &&
         L.phi <= phi_limit_inclusive;
}

// Whether a clay layer of the active side reaches into the zone from D down to D - 10, where the
// shallow clay rule works its coefficient or intensity.
bool clay_below_seabed(const ReportInput& in) {
  const Rows rows = land_rows(in);
  for (int i = rows.first; i <= rows.last; ++i)
    if (clay_in_band(in, land(in, i), 0.0001)) return true;
  return false;
}

// The legend of a table's "───" in fields 96 and 95: one clause for each reason the rows of this
// section have, the clauses run on and folded between them within the page.
void legend_fields(PrintFile& f, const std::vector<std::string>& lines) {
  f.text_record(96, lines.empty() ? std::string() : lines[0]);
  f.text_record(95, lines.size() < 2 ? std::string() : lines[1]);
}

std::vector<std::string> legend_lines(const std::vector<std::string>& clauses_utf8) {
  constexpr int kWidth = 94;  // the columns the fields have
  std::vector<std::string> lines;
  if (clauses_utf8.empty()) return lines;  // no "───" in the table
  std::string line = "───：用いない（";
  for (std::size_t i = 0; i < clauses_utf8.size(); ++i) {
    const std::string piece = clauses_utf8[i] + (i + 1 < clauses_utf8.size() ? "。" : "）");
    if (i > 0 && print_text_columns(line + piece, PrintText::utf8) > kWidth) {
      lines.push_back(cp(line.c_str()));
      line = "      ";
    }
    line += piece;
  }
  lines.push_back(cp(line.c_str()));
  return lines;
}

// The legend of the land side, each clause where a row of this table has its case: k$Sh$Z
// above the R.W.L.; a typed k' takes no weight; the clay in the zone below the seabed
// interpolated.
std::vector<std::string> land_legend(const ReportInput& in) {
  const engine::ConditionData& cd = in.cd;
  bool above = false, interpolated = false;
  const auto row = [&](const LandWorkLayer& L, const LandTemplate& t) {
    above = above || in.ctx.top_above_rwl(zt(L));
    interpolated = interpolated || land_seismic_values(in, L, t).interpolated;
  };
  if (cd.apparent_coef_method == 3) {
    const int last = in.work.header.arayoko_land_count - 2;
    for (int i = in.work.header.ground_top_index; i <= last; ++i) row(arayoko_land(in, i), kArayoko2);
  } else {
    const Rows rows = land_rows(in);
    const LandTemplate& t = cd.apparent_coef_method == 2 ? kNiken2 : kHyojn2;
    for (int i = rows.first; i <= rows.last; ++i) row(land(in, i), t);
  }
  std::vector<std::string> clauses;
  if (above) clauses.push_back("残留水位より上は k$Sh$Z による");
  if (cd.apparent_coef_method == 0) clauses.push_back("入力した k' は γ$Sk$Z によらない");
  if (interpolated)
    clauses.push_back(cd.shallow_clay_method == 2
                          ? "海底面下１０ｍまでの粘性土の土圧強度は補間による（土圧の表の ※）"
                          : "海底面下１０ｍまでの粘性土の土圧強度は補間による");
  return legend_lines(clauses);
}

// The legend of the passive side, each clause where a row of this table has its case: k$Sh$Z
// above the L.W.L.; a typed k' takes no weight; a clay layer's passive intensity takes no
// seismic coefficient.
std::vector<std::string> sea_legend(const ReportInput& in) {
  const engine::ConditionData& cd = in.cd;
  const engine::PressureWorkHeader& h = in.work.header;
  const bool arayoko = cd.apparent_coef_method == 3;
  const int last = arayoko ? h.arayoko_sea_count - 2 : h.sea_boundary_count - 2;
  bool above = false, clay = false;
  for (int i = 0; i <= last; ++i) {
    const SeaWorkLayer& S = arayoko ? arayoko_sea(in, i) : sea(in, i);
    above = above || level_above(zt(S), in.ctx.lwl);
    clay = clay || S.phi <= 0.0001;
  }
  std::vector<std::string> clauses;
  if (above) clauses.push_back("L.W.L. より上は k$Sh$Z による");
  if (cd.apparent_coef_method == 0) clauses.push_back("入力した k' は γ$Sk$Z によらない");
  if (clay) clauses.push_back("粘性土の受働土圧強度は震度によらない");
  return legend_lines(clauses);
}

// The head of the seismic pressure tables of both sides; side_text is "1) 主働側" or
// "2) 受働側".
// kh is marked unused where no row of the side takes it (a sea side of clay alone).
void kh_field(PrintFile& f, const ReportInput& in, bool kh_used) {
  f.number_record(98, engine::value_or_mark(in.cd.seismic_coef_earth, 6, 2, kh_used));
}

void seismic_table_head(PrintFile& f, const ReportInput& in, const char* side_text,
                        const char* first, const char* header,
                        const std::vector<std::string>& legend, bool kh_used) {
  f.block_record(first);
  f.text_record(99, cp(side_text));
  kh_field(f, in, kh_used);
  // The apparent kh's formula, or the typed k', stands beside a side whose rows take it; a sea
  // side of clay alone takes none, and its k' is marked as its kh is, with why.
  if (std::string_view(first) == "HYOJN1.PFM")
    f.text_record(97, kh_used ? apparent_coefficient_formula(in.cd)
                               : cp("k' ＝ ") + engine::unused_mark() +
                                     engine::unused_reason(engine::input_use(
                                         in.cd, engine::Input::passive_seismic_coef)));
  legend_fields(f, legend);
  f.repeat_header(header);
  kh_field(f, in, kh_used);
}

// One side of the seismic pressure table: its text, the rows of the main and of the ARAYOKO
// layer set, how a row of each form is written, and the legend of its "───" (CP932 lines).
struct SeismicTableSide {
  std::vector<std::string> legend;
  const char* text;
  int first, last;
  int arayoko_first, arayoko_last;
  double arayoko_weight_above;
  std::function<void(PrintFile&, int)> arayoko_row, niken_row, standard_row;
  std::vector<GeneralFormulaWorking> general;  // the NIKEN2 rows' starred tops
  bool kh_used = true;  // whether a row of the side takes kh
};

// Under a NIKEN table: the note to its stars and the working of each starred top.
int general_formula_note_lines(const SeismicTableSide& side) {
  if (side.general.empty()) return 0;
  return template_lines("NIKEN3.PFM") +
         static_cast<int>(side.general.size()) * template_lines("NIKEN4.PFM");
}

void write_general_formula_note(PrintFile& f, const ReportInput& in, const SeismicTableSide& side) {
  if (side.general.empty()) return;
  f.block_record("NIKEN3.PFM");
  const double kh = in.cd.seismic_coef_earth;
  for (const GeneralFormulaWorking& g : side.general) {
    f.block_record("NIKEN4.PFM");
    field(f, 0, "%7.3lf", g.level);
    // The formula's value, then the k' the row shows, rounded as every k' of the table is.
    f.text_record(1, engine::format_cp932("k' ＝ %.3lf／(%.3lf － 10.0)×%.2lf ＝ %.4lf → %.2lf",
                                           g.gamma_k, g.gamma_k, kh,
                                           g.gamma_k / (g.gamma_k - 10.0) * kh, g.k));
  }
}

// The seismic pressure table of one side in the form the apparent coefficient method gives.
// The heading, every row and the closing line are kept on one page where they fit, by the lines
// of the shipped templates.
void write_seismic_table(PrintFile& f, const ReportInput& in, const SeismicTableSide& side) {
  const int method = in.cd.apparent_coef_method;
  const bool arayoko = method == 3, niken = method == 2;
  const int first = arayoko ? side.arayoko_first : side.first;
  const int last = arayoko ? side.arayoko_last : side.last;
  const int rows = std::max(last - first + 1, 0);
  f.keep_record(arayoko ? template_lines("ARAYOKO1.PFM") + rows * template_lines("ARAYOKO2.PFM") +
                              template_lines("ARAYOKO3.PFM")
                : niken ? template_lines("NIKEN1.PFM") + rows * template_lines("NIKEN2.PFM") +
                              general_formula_note_lines(side)
                        : template_lines("HYOJN1.PFM") + rows * template_lines("HYOJN2.PFM"));
  f.table_start();
  if (arayoko) {
    f.block_record("ARAYOKO1.PFM");
    f.text_record(99, cp(side.text));
    kh_field(f, in, side.kh_used);
    field(f, 97, "%8.3lf", side.arayoko_weight_above);
    legend_fields(f, side.legend);
    f.repeat_header("ARAYOKOH.PFM");
    kh_field(f, in, side.kh_used);
    field(f, 97, "%8.3lf", side.arayoko_weight_above);
  } else {
    seismic_table_head(f, in, side.text, niken ? "NIKEN1.PFM" : "HYOJN1.PFM",
                       niken ? "NIKEN_HD.PFM" : "HYOJN_HD.PFM", side.legend, side.kh_used);
  }
  for (int i = first; i <= last; ++i) {
    f.block_record(arayoko ? "ARAYOKO2.PFM" : niken ? "NIKEN2.PFM" : "HYOJN2.PFM");
    (arayoko ? side.arayoko_row : niken ? side.niken_row : side.standard_row)(f, i);
  }
  if (arayoko) f.block_record("ARAYOKO3.PFM");
  f.repeat_header_end();
  // The ARAYOKO table ends like the others: a table left open would carry its heading on.
  f.table_end();
  if (niken) write_general_formula_note(f, in, side);
}

}  // namespace

std::string apparent_coefficient_formula(const engine::ConditionData& cd) {
  if (cd.apparent_coef_method == 0)
    return engine::format_cp932("k' ＝ %.2lf（残留水位以下。入力値：設計条件「地震時」の見かけの震度）",
                                cd.apparent_seismic_coef);
  // The formula's unit weight is the submerged one plus the method's 10.0 for water, not the
  // saturated unit weight a block is given: it has a symbol of its own.
  return cp("k' ＝ γ$Sk$Z／(γ$Sk$Z － 10.0)・k$Sh$Z、γ$Sk$Z ＝ γ' ＋ 10.0（残留水位以下。水は γ$Sw$Z によらず 10.0）");
}

void write_apparent_seismic_pages(PrintFile& f, const ReportInput& in) {
  const engine::ConditionData& cd = in.cd;
  switch (cd.apparent_coef_method) {
    case 0:
      f.block_record("MIKAKE3.PFM");
      field(f, 98, "%6.2lf", cd.apparent_seismic_coef);
      break;
    case 1:
      f.block_record("MIKAKE2.PFM");
      break;
    case 2:
      f.block_record("MIKAKE1A.PFM");
      // The ground top takes the R.W.L.'s place only where the water stands on it or above.
      f.text_record(98, cp(cd.custom_options.residual_water_rule == 0 ||
                                    !engine::input_use(cd, engine::Input::residual_water)
                                ? "実残留水位位置からの深さ。"
                                : "天端位置からの深さ。"));
      f.text_record(97, cp(cd.custom_options.front_water_rule == 0
                                ? "L.W.L位置からの深さ。"
                                : "設計海底面位置からの深さ。"));
      break;
    default:
      f.block_record("MIKAKE4.PFM");
      break;
  }
  f.number_record(99, cd.surface_shape == 0 ? "(1)" : "(2)");
  // How the clay from the seabed down 10 m is worked, said only where the active side has such
  // clay: the rule changes nothing else, and the passive clay takes no coefficient at all.
  if (!clay_below_seabed(in)) return;
  switch (cd.shallow_clay_method) {
    case 0: f.block_record("SND_MSG2.PFM"); break;
    case 1: f.block_record("SND_MSG1.PFM"); break;
    case 2: f.block_record("SND_MSG4.PFM"); break;
    default: f.block_record("SND_MSG3.PFM"); break;
  }
}

void write_active_pressure_table(PrintFile& f, const ReportInput& in) {
  const engine::PressureWorkHeader& h = in.work.header;
  const engine::ConditionData& cd = in.cd;
  const Rows rows = land_rows(in);
  const int arayoko_last = h.arayoko_land_count - 2;
  write_seismic_table(
      f, in,
      {land_legend(in), "1) 主働側", rows.first, rows.last, h.ground_top_index, arayoko_last,
       cd.apparent_coef_method == 3 ? arayoko_land(in, arayoko_last).weight_above_rwl : 0.0,
       [&](PrintFile& p, int i) { arayoko2_land_row(p, in, arayoko_land(in, i)); },
       [&](PrintFile& p, int i) { niken2_land_row(p, in, land(in, i)); },
       [&](PrintFile& p, int i) { hyojn2_land_row(p, in, land(in, i)); },
       land_general_workings(in)});

  int n = 0;
  if (cd.shallow_clay_method == 3) {
    for (int i = h.ground_top_index; i <= h.arayoko_land_count - 2; ++i)
      if (clay_in_band(in, arayoko_land(in, i), 0.0001)) ++n;
  } else if (cd.shallow_clay_method == 2) {
    for (int i = rows.first; i <= rows.last; ++i)
      if (clay_in_band(in, land(in, i), 0.0001)) ++n;
  }
  if (n > 0) write_interpolation_pages(f, in, n);
}

void write_interpolation_pages(PrintFile& f, const ReportInput& in, int n) {
  const engine::PressureWorkHeader& h = in.work.header;
  const engine::ConditionData& cd = in.cd;
  const double D = in.ctx.D;
  const double band_deg = 180.0 / M_PI;
  if (cd.shallow_clay_method == 3) {
    f.keep_record(template_lines("HOKAN01.PFM") + n * template_lines("HOKAN02.PFM"));
    f.block_record("HOKAN01.PFM");
    for (int i = h.ground_top_index; i <= h.arayoko_land_count - 2; ++i) {
      const LandWorkLayer& L = arayoko_land(in, i);
      if (!clay_in_band(in, L, 0.0001)) continue;
      f.block_record("HOKAN02.PFM");
      field(f, 0, "%6.2lf", zt(L));
      field(f, 1, "%6.2lf", zb(L));
      field(f, 2, "%8.2lf", L.clay_coef_top);
      field_or_dash(f, 3, "%10.2lf", L.seismic_coef_top,
                    !(level_at_or_above(D, zt(L)) || level_at_or_above(zb(L), D)), kDash5);
      field_or_dash(f, 4, "%10.2lf", L.seismic_coef_bottom, same_level(zb(L), D - 10), kDash5);
    }
    return;
  }
  if (cd.shallow_clay_method != 2) return;
  f.keep_record(cd.apparent_coef_method == 3
                    ? template_lines("HOKAN11.PFM") + n * template_lines("HOKAN12.PFM")
                : cd.apparent_coef_method == 2
                    ? template_lines("HOKAN21.PFM") + n * template_lines("HOKAN22.PFM")
                    : template_lines("HOKAN31.PFM") + n * template_lines("HOKAN32.PFM"));
  if (cd.apparent_coef_method == 3) {
    f.block_record("HOKAN11.PFM");
    for (int i = h.ground_top_index; i <= h.arayoko_land_count - 2; ++i) {
      const LandWorkLayer& L = arayoko_land(in, i);
      if (!clay_in_band(in, L, 0.0001)) continue;
      f.block_record("HOKAN12.PFM");
      field(f, 0, "%6.2lf", zt(L));
      field(f, 1, "%6.2lf", zb(L));
      const double depth = level_above(zt(L), D)               ? L.thickness
                           : level_at_or_above(zb(L), D - 10) ? 10.0
                                                              : engine::length_between(D, zb(L));
      field(f, 2, "%6.2lf", depth);
      field(f, 3, "%8.3lf", L.saturated_weight_to_seabed);
      field(f, 4, "%8.3lf", L.submerged_weight_to_seabed);
      field(f, 5, "%6.2lf", L.clay_coef_top);
      field(f, 6, "%6.1lf", L.band_seismic_angle_top * band_deg);
    }
    return;
  }
  const bool niken = cd.apparent_coef_method == 2;
  f.block_record(niken ? "HOKAN21.PFM" : "HOKAN31.PFM");
  const Rows rows = land_rows(in);
  for (int i = rows.first; i <= rows.last; ++i) {
    const LandWorkLayer& L = land(in, i);
    if (!clay_in_band(in, L, 0.0001)) continue;
    f.block_record(niken ? "HOKAN22.PFM" : "HOKAN32.PFM");
    field(f, 0, "%6.2lf", zt(L));
    field(f, 1, "%6.2lf", zb(L));
    if (niken) {
      field(f, 2, "%8.3lf", L.overburden_seabed);
      double water_top = in.ctx.rwl;
      if (h.rwl_index <= h.ground_top_index && cd.custom_options.residual_water_rule == 1)
        water_top = land(in, h.ground_top_index).top_level;
      field(f, 3, "%8.3lf", cd.water_unit_weight * engine::length_between(water_top, D));
      field(f, 4, "%6.2lf", L.clay_coef_top);
      field(f, 5, "%6.1lf", L.band_seismic_angle_top * band_deg);
    } else {
      field(f, 2, "%8.3lf", L.saturated_unit_weight);
      field(f, 3, "%6.2lf", L.clay_coef_top);
      field(f, 4, "%6.1lf", L.band_seismic_angle_top * band_deg);
    }
  }
}

// Whether a row of the sea side's table is sand, whose passive coefficient KP takes the
// seabed's slope, the wall friction and the seismic coefficient: the rows as worked are the
// sea side's layers below the seabed, so this is the rule of engine::input_use for them
// (Input::seabed_slope and its kin), read where the page has the rows.
bool sea_takes_passive_coefficients(const ReportInput& in);

void write_passive_pressure_table(PrintFile& f, const ReportInput& in) {
  const engine::PressureWorkHeader& h = in.work.header;
  const engine::ConditionData& cd = in.cd;
  // The rows start at sea record 0 whatever the seabed index.
  const int arayoko_last = h.arayoko_sea_count - 2;
  write_seismic_table(
      f, in,
      {sea_legend(in), "2) 受働側", 0, h.sea_boundary_count - 2, 0, arayoko_last,
       cd.apparent_coef_method == 3 ? arayoko_sea(in, arayoko_last).weight_above_water : 0.0,
       [&](PrintFile& p, int i) { arayoko2_sea_row(p, in, arayoko_sea(in, i)); },
       [&](PrintFile& p, int i) { niken2_sea_row(p, in, sea(in, i)); },
       [&](PrintFile& p, int i) { hyojn2_sea_row(p, in, sea(in, i)); },
       sea_general_workings(in), sea_takes_passive_coefficients(in)});
}

namespace {

// Which soils the section's pressures are worked for: sand and clay of either side, over the
// rows the pressure tables list (clayey as the soil tables judge it). The formula sheets print
// the formulas of these alone, numbered in the order they stand.
struct SoilsWorked {
  bool land_sand = false, land_clay = false, sea_sand = false, sea_clay = false;
  bool sand() const { return land_sand || sea_sand; }
};
SoilsWorked soils_worked(const ReportInput& in) {
  SoilsWorked w;
  const Rows land_r = land_rows(in), sea_r = sea_rows(in);
  for (int i = land_r.first; i <= land_r.last; ++i)
    (land(in, i).phi <= 0 ? w.land_clay : w.land_sand) = true;
  for (int i = sea_r.first; i <= sea_r.last; ++i)
    (sea(in, i).phi <= 0 ? w.sea_clay : w.sea_sand) = true;
  return w;
}

// The formula lines of a coefficient table's head: fields 90 on, one a line, those of the soils
// the side has, packed from the first so no blank line stands between them.
void formula_lines(PrintFile& f, const std::vector<const char*>& lines) {
  int number = 90;
  for (const char* utf8 : lines) f.text_record(number++, cp(utf8));
}

void active_formula_lines(PrintFile& f, const ReportInput& in, bool seismic, int clay_formula) {
  const SoilsWorked worked = soils_worked(in);
  std::vector<const char*> lines;
  if (worked.land_sand) {
    lines.push_back("砂質土  p$Sa$Z ＝ K$SA$Z・(Σγh＋w')・cosδ    p$Sav$Z ＝ K$SA$Z・(Σγh＋w')・sinδ");
    lines.push_back("        w' ＝ w・cosψ／cos(ψ−β)   （w：上載荷重、β：地表面の傾斜角、ψ：壁背面の傾斜角）");
  }
  if (worked.land_clay) {
    lines.push_back(seismic ? "粘性土  (式-1) p$Sa$Z ＝ (Σγh＋w)・sin(ζ＋θ)／(cosθ・sinζ) − c／(cosζ・sinζ)"
                            : "粘性土  (式-1) p$Sa$Z ＝ (Σγh＋w) − 2c");
    if (clay_formula == 0)
      lines.push_back("        (式-2) p$Sa$Z ＝ K$Sc$Z・(Σγh＋w)        大きい方を採用する");
  }
  formula_lines(f, lines);
}

void passive_formula_lines(PrintFile& f, const ReportInput& in, bool with_vertical) {
  const SoilsWorked worked = soils_worked(in);
  std::vector<const char*> lines;
  if (worked.sea_sand) {
    lines.push_back(with_vertical
                        ? "砂質土  p$Sp$Z ＝ K$SP$Z・(Σγh＋w')・cosδ    p$Spv$Z ＝ K$SP$Z・(Σγh＋w')・sinδ"
                        : "砂質土  p$Sp$Z ＝ K$SP$Z・(Σγh＋w')・cosδ");
    lines.push_back("        w' ＝ w・cosψ／cos(ψ−β)   （β：海底面の傾斜角）");
  }
  if (worked.sea_clay)
    lines.push_back(with_vertical ? "粘性土  p$Sp$Z ＝ (Σγh＋w) ＋ 2c"
                                  : "粘性土  p$Sp$Z ＝ (Σγh＋w) ＋ 2c        （鉛直成分は考慮しない）");
  formula_lines(f, lines);
}

// The item number "(n) " of the sheet, n counted after the sand's item where there is one.
std::string item_number_text(const SoilsWorked& w, int item_after_sand) {
  return engine::format_text("(%d) ", w.sand() ? item_after_sand : item_after_sand - 1);
}
void item_number(PrintFile& f, const SoilsWorked& w, int item_after_sand) {
  f.number_record(97, item_number_text(w, item_after_sand));
}

}  // namespace

void write_soil_condition_pages(PrintFile& f, const ReportInput& in) {
  const engine::ConditionData& cd = in.cd;
  const engine::CustomOptions& o = cd.custom_options;
  const SoilsWorked worked = soils_worked(in);
  if (in.load_case == 0) {
    f.block_record(worked.sand() ? "JO_DTS1.PFM" : "JO_DTS0.PFM", worked.sand() ? "JO_DTS1.PZK" : "");
    if (worked.sea_sand) {
      f.text_record(92, cp("受働側  p$Si$Z ＝ K$SP$Z・(Σγh$Si$Z ＋ w・cosψ／cos(ψ−β))・cosδ"));
      f.text_record(93, cp("K$SP$Z ＝ cos$U2$Z(φ＋ψ)／｛cos$U2$Zψ・cos(δ＋ψ)・(1 − √B)$U2$Z｝"));
      f.text_record(94, cp("B ＝ sin(φ−δ)・sin(φ＋β)／｛cos(δ＋ψ)・cos(ψ−β)｝"));
    }
    // The clay item: the active side's formula 1 (its formula 2 or "formula 1 only" follows on
    // JO_DTS2 or JO_DTS3), the passive side's formula after it or alone.
    const std::string item = item_number_text(worked, 2) + cp("粘性土   ");
    const std::string passive = cp("受働側  p$Si$Z ＝ Σγh$Si$Z ＋ w ＋ 2c");
    if (worked.land_clay) {
      f.text_record(90, item + cp("(式-1)  p$Si$Z ＝ Σγh$Si$Z ＋ w − 2c"));
      if (worked.sea_clay) f.text_record(91, passive);
    } else if (worked.sea_clay) {
      f.text_record(90, item + passive);
    }
    if (!worked.land_clay) return;
    if (cd.clay_pressure_formula[0] == 0) {
      f.block_record("JO_DTS2.PFM");
      field(f, 98, "%4.1lf", o.consolidation_coef_kc);
    } else {
      f.block_record("JO_DTS3.PFM");
    }
    return;
  }
  // The seismic clay items work the active side's clay alone: the passive clay's intensity
  // takes no seismic coefficient (the coefficient table of the passive side gives its formula).
  // A section of clay alone on the passive side has no seismic formula sheet to print past the
  // sand's.
  if (worked.sand()) {
    f.page_record("JS_DTS1.PFM", "JS_DTS1.PZK");
    if (worked.sea_sand) {
      f.text_record(92, cp("受働側  K$SP$Z ＝ cos$U2$Z(φ＋ψ−θ)／｛cosθ・cos$U2$Zψ・cos(δ＋ψ−θ)・(1 − √B)$U2$Z｝"));
      f.text_record(93, cp("B ＝ sin(φ−δ)・sin(φ＋β−θ)／｛cos(δ＋ψ−θ)・cos(ψ−β)｝"));
    }
  }
  else if (worked.land_clay)
    f.page_record("JS_DTS0.PFM");
  if (!worked.land_clay) return;
  const bool formula0 = cd.clay_pressure_formula[1] == 0;
  f.keep_record(formula0 ? template_lines("JS_DTS2.PFM") : template_lines("JS_DTS3.PFM"));
  f.block_record(formula0 ? "JS_DTS2.PFM" : "JS_DTS3.PFM", formula0 ? "JS_DTS2.PZK" : "JS_DTS3.PZK");
  item_number(f, worked, 2);
  if (o.negative_root_rule == 1) f.block_record("JS_DTS11.PFM");
  if (o.negative_root_rule == 2) {
    f.block_record("JS_DTS12.PFM");
    f.block_record("JS_DTS16.PFM", "JS_DTS16.PZK");
  }
  if (o.negative_root_rule == 3) f.block_record("JS_DTS13.PFM");
  if (o.negative_root_rule == 0) {
    f.block_record("JS_DTS10.PFM");
    field(f, 99, "%4.1lf", o.clay_collapse_angle[1]);
  }
  const int shallow = cd.shallow_clay_method;
  // The shallow and the deep clay rule with their notes, and the consolidation lines after
  // them, stay together.
  const int notes =
      (cd.clay_compare_shallow != 1 ? template_lines("JS_DTSM3.PFM")
       : shallow == 0 || shallow == 1 ? template_lines("JS_DTSM1.PFM")
                                      : template_lines("JS_DTSM2.PFM")) +
      template_lines("JS_DTSDS.PFM") +
      (cd.clay_compare_deep == 1 ? template_lines("JS_DTSM1.PFM") : template_lines("JS_DTSM3.PFM")) +
      (formula0 ? template_lines("JS_DTS7.PFM") + template_lines("JS_DTS6.PFM")
                : template_lines("JS_DTS8.PFM") + template_lines("JS_DTS9.PFM"));
  switch (shallow) {
    case 0: f.keep_record(template_lines("JS_DTS5.PFM") + notes); f.block_record("JS_DTS5.PFM"); break;
    case 1: f.keep_record(template_lines("JS_DTS4.PFM") + notes); f.block_record("JS_DTS4.PFM"); break;
    case 2: f.keep_record(template_lines("JS_DTS14.PFM") + notes); f.block_record("JS_DTS14.PFM"); break;
    default: f.keep_record(template_lines("JS_DTS15.PFM") + notes); f.block_record("JS_DTS15.PFM"); break;
  }
  item_number(f, worked, 3);
  if (cd.clay_compare_shallow == 1)
    f.block_record(shallow == 0 || shallow == 1 ? "JS_DTSM1.PFM" : "JS_DTSM2.PFM");
  else
    f.block_record("JS_DTSM3.PFM");
  f.block_record("JS_DTSDS.PFM");
  item_number(f, worked, 4);
  f.block_record(cd.clay_compare_deep == 1 ? "JS_DTSM1.PFM" : "JS_DTSM3.PFM");
  if (formula0) {
    f.block_record("JS_DTS7.PFM");
    item_number(f, worked, 5);
    f.block_record("JS_DTS6.PFM");
  } else {
    f.block_record("JS_DTS8.PFM");
    item_number(f, worked, 5);
    f.block_record("JS_DTS9.PFM");
  }
  field(f, 98, "%4.1lf", o.consolidation_coef_kc);
}

namespace {

// The seismic coefficient of the soil tables: rounded whatever its kind.
double soil_table_coef(const engine::ConditionData& cd, double k) {
  return cd.custom_options.seismic_rounding == 0 ? r2(k)
                                                 : engine::round_to_decimals(2 * k, 1) / 2;
}

// The rows of the band that the seismic soil and coefficient tables count.
int band_rows_below_seabed(const ReportInput& in) {
  int n = 0;
  const Rows rows = land_rows(in);
  for (int i = rows.first; i <= rows.last; ++i) {
    const LandWorkLayer& L = land(in, i);
    if (!same_level(zb(L), in.ctx.D) && clay_in_band(in, L, 0.0)) ++n;
  }
  return n;
}

template <class Layer>
void soil_row_common(PrintFile& f, const Layer& L, bool seismic_top_format) {
  const bool clay = L.phi <= 0;
  if (seismic_top_format)
    field(f, 0, "%7.3f", zt(L));
  else
    field(f, 0, "%7.3lf", zt(L));
  field(f, 1, "%7.3lf", zb(L));
  field(f, 2, "%6.3lf", L.thickness);
  field_or_dash(f, 3, "%6.1lf", deg1(L.phi), clay, kDash3);
  field_or_dash(f, 4, "%8.3lf", L.cohesion_top, !clay, kDash4);
  field_or_dash(f, 5, "%8.3lf", L.cohesion_bottom, !clay, kDash4);
  field(f, 6, "%8.3lf", L.unit_weight);
  field(f, 7, "%8.3lf", r3(L.thickness * L.unit_weight));
}

// The input lists a side's last soil layer down to the side's last action point; the earth
// pressure engine closes the side with the improved body's bottom there. When the list ends
// above that bottom the last layer was taken on down to it; when it ends below it (a bottom
// raised above the action points) the pressure was taken only down to the bottom and what lies
// below was cut. Either way the line under the table says so, with the levels.
struct ListedEnd {
  enum Kind { same, taken_on, cut } kind = same;
  double listed = 0;  // the bottom of the input's last layer
  const char* note() const { return kind == cut ? "DT_CUT.PFM" : "DT_LAST.PFM"; }
};

// Where the side's list ends against the level where its table ends.
ListedEnd listed_end(const ReportInput& in, int side, double base) {
  const int n = std::clamp(in.cd.soil_layer_counts[side], 0, engine::SOIL_LAYER_RECORDS);
  if (n == 0) return {};
  const double listed = in.cd.soil_layers[side][n - 1].bottom_level;
  // The levels are typed to the millimetre.
  if (listed - base >= 0.0005) return {ListedEnd::taken_on, listed};
  if (base - listed >= 0.0005) return {ListedEnd::cut, listed};
  return {};
}

void listed_end_note(PrintFile& f, const ListedEnd& end, double base) {
  if (end.kind == ListedEnd::same) return;
  f.block_record(end.note());
  field(f, 0, "%7.3lf", end.listed);
  field(f, 1, "%7.3lf", base);
}

// The side's slope β and wall friction δ, each marked where no layer of the side takes it,
// with the reason on the line below them.
void soil_table_head(PrintFile& f, bool seismic, double slope, double friction,
                     const engine::InputUse& slope_use = {},
                     const engine::InputUse& friction_use = {}) {
  const auto angles = [&] {
    f.number_record(99, engine::value_or_mark(slope, 5, 1, slope_use.used));
    f.number_record(98, engine::value_or_mark(friction, 5, 1, friction_use.used));
  };
  f.page_record(seismic ? "JS_DTT1.PFM" : "JO_DTT1.PFM");
  angles();
  if (!slope_use || !friction_use) {
    const engine::InputUse& why = !slope_use ? slope_use : friction_use;
    f.text_record(97, cp(std::string(!slope_use && !friction_use ? "β、δ"
                                      : !slope_use                ? "β"
                                                                  : "δ") +
                          "：") +
                           engine::unused_reason(why));
  }
  f.repeat_header(seismic ? "JS_DTTHD.PFM" : "JO_DTTHD.PFM");
  angles();
}

}  // namespace

void write_land_soil_table(PrintFile& f, const ReportInput& in) {
  const engine::ConditionData& cd = in.cd;
  const bool seismic = in.load_case != 0;
  const Rows rows = land_rows(in);
  const int land_count = in.work.header.land_boundary_count;
  const double base = land_count > 0 ? land(in, land_count - 1).top_level : 0;
  const ListedEnd listed = land_count > 0 ? listed_end(in, engine::SIDE_ACTIVE, base) : ListedEnd{};
  f.table_start();
  int n = 0;
  if (seismic) {
    if (cd.shallow_clay_method == 2) n = band_rows_below_seabed(in);
    f.keep_record(template_lines("JS_DTT1.PFM") + rows.count() * template_lines("JS_DTT2.PFM") +
                  (n > 0 ? template_lines("JS_DLMSG.PFM") : 0) +
                  (listed.kind == ListedEnd::same  ? 0
                   : listed.kind == ListedEnd::cut ? template_lines("DT_CUT.PFM")
                                                   : template_lines("DT_LAST.PFM")));
  }
  soil_table_head(f, seismic, cd.surface_slope_angle, cd.custom_options.wall_friction_angle,
                  engine::input_use(cd, engine::Input::active_surface_slope),
                  engine::input_use(cd, engine::Input::active_wall_friction));
  const RowContext& c = in.ctx;
  const int shallow = cd.shallow_clay_method;
  for (int i = rows.first; i <= rows.last; ++i) {
    const LandWorkLayer& L = land(in, i);
    f.block_record(seismic ? "JS_DTT2.PFM" : "JO_DTT2.PFM");
    soil_row_common(f, L, false);
    if (!seismic) continue;
    const double kt = soil_table_coef(cd, L.seismic_coef_top);
    const double kb = soil_table_coef(cd, L.seismic_coef_bottom);
    const double bottom = zb(L);
    const bool below_rwl_clay = level_above(c.rwl, bottom) && L.phi <= 0;
    field(f, 8, "%6.2lf", kt);
    field(f, 10, "%6.1lf", deg1(std::atan(kt)));
    const bool na = below_rwl_clay && method_0_or_2(shallow) && c.bottom_in_shallow_zone(bottom);
    field_or_dash(f, 9, "%6.2lf", kb, na, kDash3);
    field_or_dash(f, 11, "%6.1lf", deg1(std::atan(kb)), na, kDash3);
    if (below_rwl_clay && shallow == 2 && c.bottom_in_band_to_minus10(bottom))
      f.text_record(99, cp("※"));
  }
  f.repeat_header_end();
  f.table_end();
  if (n > 0) f.block_record("JS_DLMSG.PFM");
  listed_end_note(f, listed, base);
}

void write_coefficient_table(PrintFile& f, const ReportInput& in) {
  const engine::ConditionData& cd = in.cd;
  const bool seismic = in.load_case != 0;
  const bool vertical_ignored = cd.custom_options.backfill_vertical_ignored != 0;
  const Rows rows = land_rows(in);
  const int shallow = cd.shallow_clay_method;
  int n = 0;
  if (seismic && shallow != 1) n = band_rows_below_seabed(in);
  // The table with the note that follows it when the band has rows.
  const int head_lines =
      seismic ? (vertical_ignored ? template_lines("JS_DTK11.PFM") : template_lines("JS_DTK1.PFM"))
              : (vertical_ignored ? template_lines("JO_DTK11.PFM") : template_lines("JO_DTK1.PFM"));
  const int row_lines =
      seismic ? (vertical_ignored ? template_lines("JS_DTK21.PFM") : template_lines("JS_DTK2.PFM"))
              : (vertical_ignored ? template_lines("JO_DTK21.PFM") : template_lines("JO_DTK2.PFM"));
  const int note_lines = n <= 0       ? 0
                         : shallow == 0 ? template_lines("JS_10MSG.PFM")
                         : shallow == 2 ? template_lines("JS_HKMSG.PFM")
                                        : 0;
  f.keep_record(head_lines + rows.count() * row_lines + note_lines);
  f.table_start();
  const char* p = seismic ? "JS" : "JO";
  const std::string prefix(p);
  const int formula = cd.clay_pressure_formula[seismic ? 1 : 0];
  f.block_record(prefix + (vertical_ignored ? "_DTK11.PFM" : "_DTK1.PFM"));
  active_formula_lines(f, in, seismic, formula);
  f.repeat_header(prefix + (vertical_ignored ? "_DTHD1.PFM" : "_DTKHD.PFM"));
  for (int i = rows.first; i <= rows.last; ++i) {
    const LandWorkLayer& L = land(in, i);
    const engine::ActiveLayerResult& A = active(in, i);
    const bool clay = L.phi <= 0;
    f.block_record(prefix + (vertical_ignored ? "_DTK21.PFM" : "_DTK2.PFM"));
    field(f, 0, "%7.3lf", zt(L));
    field(f, 1, "%7.3lf", zb(L));
    field(f, 2, "%8.3lf", r2(L.surcharge_top) + L.overburden_top);
    field(f, 3, "%8.3lf", r2(L.surcharge_bottom) + L.overburden_bottom);
    if (!seismic) {
      field_or_dash(f, 4, "%8.4lf", A.coef_top, clay, kDash4);
      field_or_dash(f, 5, "%8.4lf", A.coef_bottom, clay, kDash4);
      field_or_dash(f, 6, "%8.4lf", A.vertical_coef_top, clay, kDash4);
      field_or_dash(f, 7, "%8.4lf", A.vertical_coef_bottom, clay, kDash4);
      field_or_dash(f, 8, "%8.3lf", A.clay_formula1_top, !clay, kDash4);
      field_or_dash(f, 9, "%8.3lf", A.clay_formula1_bottom, !clay, kDash4);
      field_or_dash(f, 10, "%8.3lf", A.clay_formula2_top, !clay || formula != 0, kDash4);
      field_or_dash(f, 11, "%8.3lf", A.clay_formula2_bottom, !clay || formula != 0, kDash4);
      field(f, 12, "%8.3lf", A.unliquefied_top);
      field(f, 13, "%8.3lf", A.unliquefied_bottom);
      field_or_dash(f, 14, "%8.3lf", A.vertical_top, clay || vertical_ignored, kDash4);
      field_or_dash(f, 15, "%8.3lf", A.vertical_bottom, clay || vertical_ignored, kDash4);
      continue;
    }
    if (!clay) {
      dash_field(f, 4, kDash2);
      dash_field(f, 5, kDash2);
      field(f, 6, "%8.4lf", A.coef_top);
      field(f, 7, "%8.4lf", A.coef_bottom);
      field(f, 8, "%8.4lf", A.vertical_coef_top);
      field(f, 9, "%8.4lf", A.vertical_coef_bottom);
      for (int k = 10; k <= 13; ++k) dash_field(f, k, kDash4);
      field(f, 14, "%8.3lf", A.unliquefied_top);
      field(f, 15, "%8.3lf", A.unliquefied_bottom);
      // With the backfill's vertical component ignored nothing is computed here: the zeros
      // the work file holds would read as a computed vertical pressure of 0.
      field_or_dash(f, 16, "%8.3lf", A.vertical_top, vertical_ignored, kDash4);
      field_or_dash(f, 17, "%8.3lf", A.vertical_bottom, vertical_ignored, kDash4);
      continue;
    }
    const double top = zt(L), bottom = zb(L);
    field(f, 4, "%4.1lf", deg1(L.failure_angle_top));
    dash_field(f, 6, kDash4);
    dash_field(f, 8, kDash4);
    if (shallow == 2 && in.ctx.top_in_shallow_zone(top)) {
      dash_field(f, 10, kDash4);
      dash_field(f, 12, kDash4);
      f.text_record(98, cp("※"));
    } else {
      field(f, 10, "%8.3lf", A.clay_formula1_top);
      field_or_dash(f, 12, "%8.3lf", A.clay_formula2_top, formula != 0, kDash4);
    }
    field(f, 5, "%4.1lf", deg1(L.failure_angle_bottom));
    dash_field(f, 7, kDash4);
    dash_field(f, 9, kDash4);
    if (method_0_or_2(shallow) && in.ctx.bottom_in_band_to_minus10(bottom)) {
      dash_field(f, 11, kDash4);
      dash_field(f, 13, kDash4);
      f.text_record(99, cp("※"));
    } else {
      field(f, 11, "%8.3lf", A.clay_formula1_bottom);
      field_or_dash(f, 13, "%8.3lf", A.clay_formula2_bottom, formula != 0, kDash4);
    }
    field(f, 14, "%8.3lf", A.unliquefied_top);
    field(f, 15, "%8.3lf", A.unliquefied_bottom);
    dash_field(f, 16, kDash4);
    dash_field(f, 17, kDash4);
  }
  f.repeat_header_end();
  f.table_end();
  if (n <= 0) return;
  if (shallow == 0) {
    f.block_record("JS_10MSG.PFM");
    write_intensity_pages(f, in, n, 1);
  } else if (shallow == 3) {
    if (cd.clay_compare_shallow == 1) write_intensity_pages(f, in, n, 0);
  } else if (shallow == 2) {
    f.block_record("JS_HKMSG.PFM");
    write_intensity_pages(f, in, n, 2);
  }
}

namespace {

// The clay intensity the conditions keep of its two formulas: the larger when both are used;
// the first alone otherwise, however low, for the second then holds only its "not used" value.
double kept_intensity(double formula1, double formula2, bool both_used) {
  return both_used && formula1 <= formula2 ? formula2 : formula1;
}

// Under the table of the values 10 m below the seabed: how the starred bottom of each clay
// layer in the zone is worked from its top value and that value, which of the two the
// conditions keep, and the collapse angle the starred row shows (taken with the values 10 m
// below the seabed, where the seismic coefficient of the clay is the one the soil table gives).
void write_interpolated_bottoms(PrintFile& f, const ReportInput& in) {
  const double D = in.ctx.D;
  const Rows rows = land_rows(in);
  for (int i = rows.first; i <= rows.last; ++i) {
    const LandWorkLayer& L = land(in, i);
    const double top = zt(L), bottom = zb(L);
    if (!(L.phi <= 0 && in.ctx.bottom_in_band_to_minus10(bottom))) continue;
    const engine::ActiveLayerResult& A = active(in, i);
    const double pt = A.horizontal_top;
    // The value 10 m below the seabed as the table above takes it.
    const double p10 = kept_intensity(A.clay_formula1_bottom, A.clay_formula2_bottom,
                                      in.cd.clay_pressure_formula[1] == 0);
    const double thickness = engine::length_between(top, bottom);
    const double reach = engine::length_between(top, D - 10);
    // Rounded as the earth pressure engine rounds it, a half to the even thousandth
    // (120.781 + 48.171 x 5/10 = 144.8655 is 144.866), so that a bottom the engine took as
    // worked is never said to be below its top.
    const double worked = round_to_unit(pt + (p10 - pt) * thickness / reach, 0.001, 0);
    f.keep_record(template_lines("JS_TOK3.PFM"));
    f.block_record("JS_TOK3.PFM");
    field(f, 0, "%7.3lf", bottom);
    field(f, 1, "%7.3lf", top);
    field(f, 2, "%7.3lf", D - 10);
    // The interpolation worked whole, from its first operand to its value, so that no blank
    // stands inside its bracket and a negative top value is subtracted by its size:
    // "156.837 ＋ (127.980 － 156.837)×5.000／10.000 ＝ 142.409 kN/m2".
    f.text_record(11, engine::number_text(pt) + cp(" ＋ (") +
                           engine::number_text(p10) + " " +
                           engine::subtracted_term_text(pt) +
                           engine::format_cp932(")×%.3lf／%.3lf ＝ %.3lf kN/m$U2$Z", thickness,
                                                reach, worked));
    if (std::fabs(A.horizontal_bottom - worked) < 0.0005)
      f.text_record(8, cp("この値を層の下端の土圧強度とする。"));
    else
      f.text_record(8, engine::format_cp932("上端の値 %.3lf より小さいため、大きい方の %.3lf を層の下端の土圧強度とする。",
                                             pt, A.horizontal_bottom));
    field(f, 9, "%4.1lf", deg1(L.failure_angle_bottom));
    const double kb = in.ctx.displayed_coef(L.seismic_coef_bottom, L.seismic_coef_kind_bottom);
    field(f, 10, "%4.1lf", deg1(std::atan(kb)));
  }
}

}  // namespace

void write_intensity_pages(PrintFile& f, const ReportInput& in, int n, int mode) {
  const bool formula0 = in.cd.clay_pressure_formula[1] == 0;
  if (mode == 2) {
    f.keep_record(template_lines("JS_TOK4.PFM") + n * template_lines("JS_TOK5.PFM"));
    f.block_record("JS_TOK4.PFM");
  } else {
    f.keep_record(template_lines("JS_TOK1.PFM") + n * template_lines("JS_TOK2.PFM"));
    f.block_record("JS_TOK1.PFM");
    f.text_record(99, cp(mode == 0 ? "(海底面位置での土圧強度)"
                                    : "(海底面下－１０ｍ位置での土圧強度)"));
  }
  const Rows rows = land_rows(in);
  for (int i = rows.first; i <= rows.last; ++i) {
    const LandWorkLayer& L = land(in, i);
    if (!clay_in_band(in, L, 0.0)) continue;
    const engine::ActiveLayerResult& A = active(in, i);
    f.block_record(mode == 2 ? "JS_TOK5.PFM" : "JS_TOK2.PFM");
    for (int set = 0; set <= 1; ++set) {
      if (mode != 2 && set != (mode == 0 ? 0 : 1)) continue;
      const int base = mode == 2 ? 7 * set : 0;
      const bool seabed = set == 0;
      const double a = seabed ? A.seabed_formula1 : A.clay_formula1_bottom;
      const double b = seabed ? A.seabed_formula2 : A.clay_formula2_bottom;
      // The level the values below are taken at: the seabed, or 10 m below it (not the
      // layer's own top or bottom, which may lie elsewhere in the zone).
      field(f, base + 0, "%7.3lf", seabed ? in.ctx.D : in.ctx.D - 10);
      field(f, base + 1, "%8.3lf",
            seabed ? r2(L.surcharge_top) + L.overburden_seabed
                   : r2(L.surcharge_bottom) + L.overburden_seabed_minus10);
      field(f, base + 3, "%8.3lf", seabed ? L.cohesion_seabed : L.cohesion_seabed_minus10);
      field(f, base + 4, "%8.3lf", a);
      field_or_dash(f, base + 5, "%8.3lf", b, !formula0, kDash4);
      field(f, base + 6, "%8.3lf", kept_intensity(a, b, formula0));
    }
  }
  if (mode == 1) write_interpolated_bottoms(f, in);
}

void write_pressure_figure_page(PrintFile& f, const ReportInput& in) {
  if (in.load_case == 0)
    f.page_record("JO_DTJ.PFM", "JO_DTJ.PZK");
  else
    f.page_record("JS_DTJ.PFM", "JS_DTJ.PZK");
}

void write_sea_soil_table(PrintFile& f, const ReportInput& in) {
  const bool seismic = in.load_case != 0;
  f.table_start();
  const engine::InputUse slope = engine::input_use(in.cd, engine::Input::seabed_slope);
  const engine::InputUse friction = engine::input_use(in.cd, engine::Input::passive_wall_friction);
  const bool sand = sea_takes_passive_coefficients(in);
  soil_table_head(f, seismic, in.cd.seabed_slope_angle, -in.cd.custom_options.wall_friction_angle,
                  {sand, slope.why}, {sand, friction.why});
  const Rows rows = sea_rows(in);
  for (int i = rows.first; i <= rows.last; ++i) {
    const SeaWorkLayer& S = sea(in, i);
    f.block_record(seismic ? "JS_DTT2.PFM" : "JO_DTT2.PFM");
    soil_row_common(f, S, seismic);
    if (!seismic) continue;
    // A clay layer's passive intensity takes no seismic coefficient (Σγh ＋ w ＋ 2c): its k and
    // θ are marked as the passive rows of the apparent coefficient table mark them.
    const bool clay = S.phi <= 0;
    coefficient_field(f, 8, S.seismic_coef_top, clay);
    coefficient_field(f, 9, S.seismic_coef_bottom, clay);
    angle_field(f, 10, deg1(S.seismic_angle_top), clay);
    angle_field(f, 11, deg1(S.seismic_angle_bottom), clay);
  }
  f.repeat_header_end();
  f.table_end();
  if (const int count = in.work.header.sea_boundary_count; count > 0) {
    const double base = sea(in, count - 1).top_level;
    listed_end_note(f, listed_end(in, engine::SIDE_PASSIVE, base), base);
  }
}

void write_passive_coefficient_table(PrintFile& f, const ReportInput& in) {
  const bool with_vertical = in.cd.custom_options.backfill_vertical_ignored == 0;
  const Rows rows = sea_rows(in);
  f.keep_record(with_vertical
                    ? template_lines("JU_DTP11.PFM") + rows.count() * template_lines("JU_DTP22.PFM")
                    : template_lines("JU_DTP1.PFM") + rows.count() * template_lines("JU_DTP2.PFM"));
  f.table_start();
  f.block_record(with_vertical ? "JU_DTP11.PFM" : "JU_DTP1.PFM");
  passive_formula_lines(f, in, with_vertical);
  f.repeat_header(with_vertical ? "JU_DTPHE.PFM" : "JU_DTPHD.PFM");
  for (int i = rows.first; i <= rows.last; ++i) {
    const SeaWorkLayer& S = sea(in, i);
    const engine::PassiveLayerResult& P = passive(in, i);
    const bool clay = S.phi <= 0;
    f.block_record(with_vertical ? "JU_DTP22.PFM" : "JU_DTP2.PFM");
    field(f, 0, "%7.3lf", zt(S));
    field(f, 1, "%7.3lf", zb(S));
    field(f, 2, "%8.3lf", S.overburden_top);
    field(f, 3, "%8.3lf", S.overburden_bottom);
    field_or_dash(f, 4, "%8.4lf", P.coef_top, clay, kDash4);
    field_or_dash(f, 5, "%8.4lf", P.coef_bottom, clay, kDash4);
    field(f, 6, "%8.3lf", P.unliquefied_top);
    field(f, 7, "%8.3lf", P.unliquefied_bottom);
    if (with_vertical) {
      field_or_dash(f, 8, "%8.4lf", P.vertical_coef_top, clay, kDash4);
      field_or_dash(f, 9, "%8.4lf", P.vertical_coef_bottom, clay, kDash4);
      field_or_dash(f, 10, "%8.3lf", P.vertical_top, clay, kDash4);
      field_or_dash(f, 11, "%8.3lf", P.vertical_bottom, clay, kDash4);
    }
    field(f, 20, "%8.3lf", S.surcharge_top);
    field(f, 21, "%8.3lf", S.surcharge_bottom);
  }
  f.repeat_header_end();
  f.table_end();
}

bool write_residual_water_pages(PrintFile& f, const ReportInput& in) {
  // A few lines: they follow the passive table on its page where they fit, kept whole, rather
  // than standing alone on a page.
  const double intensity = in.work.summary.residual_water_intensity;
  if (intensity <= 0) {
    f.keep_record(template_lines("RWL_KYO2.PFM"));
    f.block_record("RWL_KYO2.PFM");
    return true;
  }
  const double bottom = land(in, in.work.header.land_boundary_count - 1).top_level;
  const double front = level_above(bottom, in.ctx.lwl) ? bottom : in.ctx.lwl;
  f.keep_record(template_lines("RWL_KYO1.PFM"));
  f.block_record("RWL_KYO1.PFM");
  field(f, 0, "%7.3lf", in.cd.water_unit_weight);
  field(f, 1, "%7.3lf", engine::length_between(in.ctx.rwl, front));
  field(f, 2, "%7.3lf", intensity);
  return false;
}

bool sea_takes_passive_coefficients(const ReportInput& in) { return soils_worked(in).sea_sand; }

}  // namespace qvt::tolmire
