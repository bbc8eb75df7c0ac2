// Pull-out of the unimproved soil between the long walls below the short walls: a prism of
// Ls x B from the short-wall bottom down, step by step, resisted by cohesion on its faces and
// the passive pressure, driven by the active pressure, the residual water and, in the seismic
// case, its own inertia.
#include "common/cp932.h"
#include "common/textfile.h"
#include "engines/common/pressure_helpers.h"
#include "engines/jorpela/jorpela.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace qvt::jorpela {

using engine::number_field;
using engine::rdown;
using engine::rnd;
using engine::text_field;

namespace {

std::string cp(const char* utf8) { return utf8_to_cp932_lossy(utf8); }

// The two terms of a working's bracket, the second with the sign the sum takes: "10.000 ＋
// 13.000", "-4.000 － 1.000".
std::string pair_text(double a, double b) { return engine::number_text(a) + " " + engine::added_terms_text({b}); }

double interpolate(double top, double bottom, double vt, double vb, double z) {
  return rnd((top - z) * (vb - vt) / (top - bottom) + vt);
}

PulloutCase fail(PulloutCase p, const char* why_utf8) {
  p.computed = false;
  p.reason = cp(why_utf8);
  return p;
}

// The cohesion of a record's layer at level z, from the reference level down.
double cohesion_at(const PulloutSegment& s, double reference, double z) {
  return rnd((reference - z) * s.cohesion_gradient + s.cohesion);
}

// The body's bottom: the lowest bottom of the improved-soil rectangles (rounded).
double soil_rectangles_bottom(const ConditionData& cd) {
  double bottom = 0;
  bool first = true;
  for (const engine::WallBlock& b : cd.wall_blocks)
    if (b.block_type == engine::BLOCK_SOIL_RECTANGLE) {
      bottom = first ? rnd(b.head.ref_y) : std::min(bottom, rnd(b.head.ref_y));
      first = false;
    }
  return bottom;
}

// The land side's records below zb, a record that spans zb split there, each with its layer's
// cohesion at its ends; the reason (UTF-8) when a record names no layer of the chain.
const char* land_records(const ConditionData& cd, const ResultChainWithLayers& chain,
                         const engine::LayerPressureBlock& block, double zb,
                         std::vector<PulloutSegment>& land, std::optional<double>& above_zb) {
  const double reference = cd.cohesion_reference_level;
  const int land_count = chain.layers.land_boundary_count;
  for (const engine::ActiveSegment& a : block.land) {
    if (a.layer_index < 0 || a.layer_index >= land_count || a.layer_index >= engine::LAYER_RECORDS)
      return "主働側の土層番号が土層の範囲外です。";
    const double bottom = rnd(a.bottom_level), top = rnd(a.top_level);
    const engine::SplitLayer& layer = chain.layers.land[static_cast<std::size_t>(a.layer_index)];
    PulloutSegment s;
    s.land_layer_index = a.layer_index;
    s.cohesion_gradient = layer.cohesion_gradient;
    s.cohesion = layer.cohesion;
    if (bottom >= rnd(zb)) {
      if (std::fabs(bottom - rnd(zb)) < 0.0001) above_zb = cohesion_at(s, reference, zb);
      continue;
    }
    auto add = [&](double t, double b, double at, double ab, double wt, double wb) {
      PulloutSegment r = s;
      r.top_level = t, r.bottom_level = b;
      r.active_top = at, r.active_bottom = ab, r.water_top = wt, r.water_bottom = wb;
      r.cohesion_top = cohesion_at(r, reference, t);
      r.cohesion_bottom = cohesion_at(r, reference, b);
      land.push_back(r);
    };
    if (top > rnd(zb)) {
      const double az = interpolate(a.top_level, a.bottom_level, a.active_top, a.active_bottom, zb);
      const double wz = interpolate(a.top_level, a.bottom_level, a.water_top, a.water_bottom, zb);
      add(top, zb, rnd(a.active_top), az, rnd(a.water_top), wz);
      add(zb, bottom, az, rnd(a.active_bottom), wz, rnd(a.water_bottom));
    } else {
      add(top, bottom, rnd(a.active_top), rnd(a.active_bottom), rnd(a.water_top),
          rnd(a.water_bottom));
    }
  }
  return nullptr;
}

// The sea side's passive records, skipped and split at zb as the land records are.
std::vector<PulloutSegment> sea_records(const engine::LayerPressureBlock& block, double zb) {
  std::vector<PulloutSegment> sea;
  for (const engine::PassiveSegment& s : block.sea) {
    const double bottom = rnd(s.bottom_level), top = rnd(s.top_level);
    if (bottom >= rnd(zb)) continue;
    auto add = [&](double t, double b, double pt, double pb) {
      PulloutSegment r;
      r.sea_layer_index = s.layer_index;
      r.top_level = t, r.bottom_level = b, r.passive_top = pt, r.passive_bottom = pb;
      sea.push_back(r);
    };
    if (top > rnd(zb)) {
      const double pz = interpolate(s.top_level, s.bottom_level, s.passive_top, s.passive_bottom, zb);
      add(top, zb, rnd(s.passive_top), pz);
      add(zb, bottom, pz, rnd(s.passive_bottom));
    } else {
      add(top, bottom, rnd(s.passive_top), rnd(s.passive_bottom));
    }
  }
  return sea;
}

// The two sides need not share their boundaries (an action point on one side only, in the
// same soil): the records are the common refinement of both, over the depth both describe,
// each side's pressures taken within its own record at the other side's boundaries, as a
// depth step takes them. Where both sides have the same boundaries, these are their records.
// False when a level of one side finds no record of the other.
bool common_refinement(const std::vector<PulloutSegment>& land,
                       const std::vector<PulloutSegment>& sea, double reference,
                       std::vector<PulloutSegment>& merged) {
  if (land.empty() || sea.empty()) return true;
  const double upper = std::min(land.front().top_level, sea.front().top_level);
  const double lower = std::max(land.back().bottom_level, sea.back().bottom_level);
  std::vector<double> levels;
  for (const auto* side : {&land, &sea})
    for (const PulloutSegment& r : *side)
      for (double z : {r.top_level, r.bottom_level})
        if (z <= upper && z >= lower) levels.push_back(z);
  std::sort(levels.begin(), levels.end(), std::greater<>());
  levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
  // The record of a side that holds [t, b] (levels are rounded alike, so they compare exactly).
  auto holding = [](const std::vector<PulloutSegment>& side, double t, double b) {
    for (const PulloutSegment& r : side)
      if (r.top_level >= t && r.bottom_level <= b) return &r;
    return static_cast<const PulloutSegment*>(nullptr);
  };
  auto at = [](const PulloutSegment& r, double z, double top_value, double bottom_value) {
    if (z == r.top_level) return top_value;
    if (z == r.bottom_level) return bottom_value;
    return interpolate(r.top_level, r.bottom_level, top_value, bottom_value, z);
  };
  for (std::size_t k = 0; k + 1 < levels.size(); ++k) {
    const double t = levels[k], b = levels[k + 1];
    const PulloutSegment* l = holding(land, t, b);
    const PulloutSegment* q = holding(sea, t, b);
    if (l == nullptr || q == nullptr) return false;
    PulloutSegment r = *l;
    r.top_level = t, r.bottom_level = b;
    r.active_top = at(*l, t, l->active_top, l->active_bottom);
    r.active_bottom = at(*l, b, l->active_top, l->active_bottom);
    r.water_top = at(*l, t, l->water_top, l->water_bottom);
    r.water_bottom = at(*l, b, l->water_top, l->water_bottom);
    r.cohesion_top = t == l->top_level ? l->cohesion_top : cohesion_at(r, reference, t);
    r.cohesion_bottom = b == l->bottom_level ? l->cohesion_bottom : cohesion_at(r, reference, b);
    r.sea_layer_index = q->sea_layer_index;
    r.passive_top = at(*q, t, q->passive_top, q->passive_bottom);
    r.passive_bottom = at(*q, b, q->passive_top, q->passive_bottom);
    merged.push_back(r);
  }
  return true;
}

// Splits the records at every depth step of `pitch` below zb. The steps go down, so the search
// for the next one starts at the record the last one stopped at (the one above it for a step on
// a boundary): every step is taken, however many, in time that grows with their number only.
void split_at_depth_steps(std::vector<PulloutSegment>& records, double zb, double pitch,
                          double reference) {
  std::size_t from = 0;
  for (double z = zb - pitch; pitch >= 0.0001 && z > records.back().bottom_level; z -= pitch) {
    for (std::size_t k = from > 0 ? from - 1 : 0; k < records.size(); ++k) {
      from = k;
      PulloutSegment& r = records[k];
      if (std::fabs(r.top_level - z) < 0.0001 || std::fabs(r.bottom_level - z) < 0.0001) break;
      if (!(r.bottom_level < z)) continue;
      PulloutSegment lower = r;
      const double a = interpolate(r.top_level, r.bottom_level, r.active_top, r.active_bottom, z);
      const double ps = interpolate(r.top_level, r.bottom_level, r.passive_top, r.passive_bottom, z);
      const double w = interpolate(r.top_level, r.bottom_level, r.water_top, r.water_bottom, z);
      const double coh = cohesion_at(r, reference, z);
      lower.top_level = z, lower.active_top = a, lower.passive_top = ps, lower.water_top = w;
      lower.cohesion_top = coh;
      r.bottom_level = z, r.active_bottom = a, r.passive_bottom = ps, r.water_bottom = w;
      r.cohesion_bottom = coh;
      records.insert(records.begin() + static_cast<std::ptrdiff_t>(k) + 1, lower);
      break;
    }
  }
}

// The safety factor at the bottom of every record from zb down, its sums taken from zb; the
// reason (UTF-8) when a step cannot be worked, with p.steps left as far as it came.
const char* safety_steps(const ConditionData& cd, const ResultChainWithLayers& chain, int c,
                         PulloutCase& p) {
  const std::vector<PulloutSegment>& records = p.segments;
  const double zb = p.zb;
  const double ls = cd.body_dims.ls, lsr = rnd(ls), b = chain.base.body_totals[0];
  const double kh = cd.seismic_coef_inertia;
  double sum_s = 0, sum_a = 0, sum_p = 0, sum_u = 0, sum_w = 0;
  for (std::size_t k = 0; k < records.size(); ++k) {
    const PulloutSegment& r = records[k];
    if (std::fabs(r.top_level - zb) < 0.0001) p.k0 = static_cast<int>(k);
    else if (r.top_level > zb) continue;
    if (p.k0 < 0) return "短壁の下端の高さに土層の境界がありません。";
    const PulloutSegment& first = records[static_cast<std::size_t>(p.k0)];
    const double h = r.top_level - r.bottom_level;
    PulloutStep st;
    st.index = static_cast<int>(k);
    // A face on the boundary of two layers shears in the weaker: it takes the smaller cohesion
    // of the two there, so that a boundary a millimetre off the face moves the factor by no
    // more than that millimetre does.
    st.top_face_from_above = p.cohesion_above_zb && *p.cohesion_above_zb < first.cohesion_top;
    st.c_top_face = st.top_face_from_above ? *p.cohesion_above_zb : first.cohesion_top;
    st.bottom_face_from_below =
        k + 1 < records.size() && records[k + 1].cohesion_top < r.cohesion_bottom;
    st.c_bottom_face = st.bottom_face_from_below ? records[k + 1].cohesion_top : r.cohesion_bottom;
    st.t_top = rnd(lsr * st.c_top_face);
    st.s_b = rnd((r.cohesion_top + r.cohesion_bottom) * h);
    sum_s += st.s_b;
    st.t_bot = rnd(lsr * st.c_bottom_face);
    // Rc as its working prints it, so the factor is worked from the operands its page shows:
    // B of three decimals times the sum gives six, and the dropped ones moved the factor's last
    // digit where the driving force is small ((903.850 + 0.334)/0.217 printed 4166.745 from an
    // Rc of 903.8497).
    st.rc = rnd((st.t_top + sum_s + st.t_bot) * b);
    st.a_b = rnd((r.active_top + r.active_bottom) * 0.5 * h * lsr);
    sum_a += st.a_b;
    st.p_b = rnd((r.passive_top + r.passive_bottom) * 0.5 * h * lsr);
    sum_p += st.p_b;
    st.u_b = rnd((r.water_top + r.water_bottom) * 0.5 * h * lsr);
    sum_u += st.u_b;
    const double gamma = chain.layers.land[static_cast<std::size_t>(r.land_layer_index)].unit_weight_submerged;
    st.w_b = rnd(b * ls * h * (gamma + engine::METHOD_WATER_UNIT_WEIGHT));
    sum_w += st.w_b;
    st.h_inertia = c == 1 ? rnd(sum_w * kh) : 0.0;
    st.sum_s = sum_s, st.sum_a = sum_a, st.sum_p = sum_p, st.sum_u = sum_u, st.sum_w = sum_w;
    const double driving = sum_a + sum_u + st.h_inertia;
    if (!(driving > 0))
      return "抜け出しを起こす力 (主働土圧、残留水圧、慣性力の和) が 0 以下のため安全率が求められません。";
    st.fs = rdown((st.rc + sum_p) / driving);
    p.steps.push_back(st);
  }
  if (p.steps.empty()) return "抜け出しの検討をする区間がありません。";
  return nullptr;
}

}  // namespace

PulloutCase compute_pullout(const ConditionData& cd, const ResultChainWithLayers& chain,
                            const engine::LayerPressureBlock& block, int c) {
  PulloutCase p;
  const bool has_soil_rect =
      std::any_of(std::begin(cd.wall_blocks), std::end(cd.wall_blocks), [](const engine::WallBlock& b) {
        return b.block_type == engine::BLOCK_SOIL_RECTANGLE;
      });
  if (!has_soil_rect) return fail(p, "改良体の矩形ブロックがないため短壁の下端が定まりません。");
  const double zb = short_wall_bottom_level(cd);
  p.zb = zb;
  // Short walls as deep as the body (Dl = 0) leave no unimproved soil below them.
  const double body_bottom = soil_rectangles_bottom(cd);
  if (rnd(zb) <= body_bottom) {
    p.applies = false;
    p.body_bottom = body_bottom;
    return p;
  }
  const double reference = cd.cohesion_reference_level;
  std::vector<PulloutSegment> land;
  if (const char* why = land_records(cd, chain, block, zb, land, p.cohesion_above_zb))
    return fail(p, why);
  std::vector<PulloutSegment> merged;
  if (!common_refinement(land, sea_records(block, zb), reference, merged))
    return fail(p, "受働と主働の土層が合いません、抜け出しの検討を終了します。");
  if (merged.empty()) return fail(p, "短壁の下端より下に土層がありません。");
  split_at_depth_steps(merged, zb, std::fabs(cd.custom_options.pullout_pitch), reference);
  p.segments = std::move(merged);
  if (const char* why = safety_steps(cd, chain, c, p)) return fail(p, why);
  p.computed = true;
  return p;
}

void write_pullout_report(engine::PrintFile& f, const ConditionData& cd,
                          const ResultChainWithLayers& chain, const PulloutCase& p, int c) {
  const bool seismic = c == 1;
  const double b = chain.base.body_totals[0], lsr = rnd(cd.body_dims.ls);
  const double required = cd.safety_factors[3][c];
  engine::write_report_head(f, cd, "未改良土の抜け出し", c);
  f.page_record(seismic ? "JJ_NUK11.PFM" : "JJ_NUK01.PFM", "JJ_NUK01.PZK");
  // The records' table, however long: its heading (the conditions and the column heads) stays
  // with its first row, and a page it goes on to starts with the column heads again.
  f.table_start();
  f.block_record(seismic ? "JJ_NUK13.PFM" : "JJ_NUK03.PFM");
  number_field(f, 0, "%6.3lf", b);
  number_field(f, 1, "%6.3lf", cd.body_dims.ls);
  // The inertia coefficient as it was taken (0.15 × 1.2 × 0.8 is 0.144, not 0.14).
  if (seismic) engine::number_text_field(f, 2, engine::exact_decimals_text(cd.seismic_coef_inertia, 2));
  // The pitch the soil under the short walls is cut by, and what it did here: soil no deeper
  // than the pitch is not cut, and the pitch then takes no part.
  const double pitch = std::fabs(cd.custom_options.pullout_pitch);
  number_field(f, 10, "%6.3lf", pitch);
  const double last = p.segments.empty() ? p.zb : p.segments.back().bottom_level;
  const double depth = engine::length_between(p.zb, last);
  if (pitch < 0.0001)
    text_field(f, 11, cp("（ピッチが 0 のため層を分けない）"));
  else if (depth - pitch <= 0.0001)
    text_field(f, 11, engine::format_cp932("（短壁下端 %.3lf から表の下端 %.3lf まで %.3lf m：ピッチ以下で分けない）",
                                           p.zb, last, depth));
  else
    text_field(f, 11, engine::format_cp932("（短壁下端 %.3lf から %.3lf m ごとに層を分ける）", p.zb, pitch));
  auto gamma_submerged = [&](const PulloutSegment& r) {
    return chain.layers.land[static_cast<std::size_t>(r.land_layer_index)].unit_weight_submerged;
  };
  auto gamma_sat = [&](const PulloutSegment& r) {
    return gamma_submerged(r) + engine::METHOD_WATER_UNIT_WEIGHT;
  };
  f.repeat_header(seismic ? "JJ_NUK15.PFM" : "JJ_NUK05.PFM");
  // The table is headed "from the short walls' bottom down": a record's part above it, kept
  // only to split the record there, stays out.
  for (std::size_t k = static_cast<std::size_t>(std::max(p.k0, 0)); k < p.segments.size(); ++k) {
    const PulloutSegment& r = p.segments[k];
    f.block_record(seismic ? "JJ_NUK14.PFM" : "JJ_NUK04.PFM");
    number_field(f, 0, "%7.3lf", r.top_level);
    number_field(f, 1, "%8.3lf", r.cohesion_top);
    number_field(f, 2, "%8.3lf", r.active_top);
    number_field(f, 3, "%8.3lf", r.passive_top);
    number_field(f, 4, "%8.3lf", r.water_top);
    number_field(f, 10, "%7.3lf", r.bottom_level);
    number_field(f, 11, "%8.3lf", r.cohesion_bottom);
    number_field(f, 12, "%8.3lf", r.active_bottom);
    number_field(f, 13, "%8.3lf", r.passive_bottom);
    number_field(f, 14, "%8.3lf", r.water_bottom);
    if (seismic) number_field(f, 5, "%8.3lf", gamma_sat(r));
  }
  f.repeat_header_end();
  f.table_end();
  for (const PulloutStep& st : p.steps) {
    const PulloutSegment& r = p.segments[static_cast<std::size_t>(st.index)];
    const bool k0 = st.index == p.k0;
    f.block_record(k0 ? (seismic ? "JJ_NUK16.PFM" : "JJ_NUK06.PFM")
                      : (seismic ? "JJ_NUK17.PFM" : "JJ_NUK07.PFM"));
    // Positions are counted from the first below the short walls' bottom, as the table starts.
    engine::number_text_field(f, 0, std::to_string(st.index - p.k0 + 1));
    if (seismic) number_field(f, 13, "%8.3lf", st.h_inertia);
    // The factor, rounded down, gives up decimals by cutting them where it needs their room
    // (a body whose land side pushes almost nothing against millions of resistance).
    engine::legible_number_field(f, 4, 8, 3, st.fs, engine::LessDecimals::cut);
    number_field(f, 10, "%7.3f", p.zb);
    number_field(f, 11, "%7.3f", r.bottom_level);
    number_field(f, 20, "%7.3lf", st.c_top_face);
    number_field(f, 21, "%6.3lf", lsr);
    number_field(f, 22, "%7.3lf", st.t_top);
    number_field(f, 24, "%7.3lf", st.c_bottom_face);
    number_field(f, 27, "%7.3lf", st.t_bot);
    if (st.top_face_from_above) text_field(f, 58, cp("（境の上の層の値が小さい）"));
    if (st.bottom_face_from_below) text_field(f, 59, cp("（境の下の層の値が小さい）"));
    // The layer's thickness as the products took it, with the decimals that show it (a record
    // between boundaries less than 1 mm apart is 0.9996 m thick, not 1.000).
    const std::string h = engine::exact_decimals_text(r.top_level - r.bottom_level, 3);
    // Each sum's working is written whole from its first operand to its value, so that no blank
    // stands inside a bracket whatever the operands' widths; below the first position it goes
    // on from the sum of the layers above ("36.500 ＋ (37.000 ＋ 38.000)×0.500 ＝ 74.000").
    // A pressure may be negative where cohesion holds the soil: a term is added as the sum
    // takes it ("－ 3.000", never "＋ -3.000").
    const auto above = [&](double sum, double layer) {
      return k0 ? std::string() : engine::number_text(rnd(sum - layer)) + engine::format_cp932(" ＋ ");
    };
    const auto layer_sum = [&](double sum, double layer, double top, double bottom) {
      return above(sum, layer) + "(" + pair_text(top, bottom) +
             engine::format_cp932(")/2×%s×%.3lf ＝ %.3lf kN", h.c_str(), lsr, sum);
    };
    text_field(f, 50, above(st.sum_s, st.s_b) + "(" + pair_text(r.cohesion_top, r.cohesion_bottom) +
                          engine::format_cp932(")×%s ＝ %.3lf kN/m", h.c_str(), st.sum_s));
    text_field(f, 51, "(" + engine::number_text(st.t_top) + " " + engine::added_terms_text({st.sum_s, st.t_bot}) +
                          engine::format_cp932(")×%.3lf ＝ %.3lf kN", b, st.rc));
    text_field(f, 52, layer_sum(st.sum_a, st.a_b, r.active_top, r.active_bottom));
    text_field(f, 53, layer_sum(st.sum_p, st.p_b, r.passive_top, r.passive_bottom));
    text_field(f, 54, layer_sum(st.sum_u, st.u_b, r.water_top, r.water_bottom));
    std::vector<double> pushing{st.sum_u};
    if (seismic) pushing.push_back(st.h_inertia);
    const std::string fs = engine::legible_number_text(st.fs, 3, 8, engine::LessDecimals::cut);
    text_field(f, 55, "(" + pair_text(st.rc, st.sum_p) + ")/(" + engine::number_text(st.sum_a) + " " +
                          engine::added_terms_text(pushing) + engine::format_cp932(") ＝ ") +
                          fs.substr(fs.find_first_not_of(' ')));
    if (seismic) {
      number_field(f, 40, "%6.3lf", gamma_sat(r));
      number_field(f, 43, "%9.3lf", st.sum_w);
      engine::number_text_field(f, 42, engine::exact_decimals_text(cd.seismic_coef_inertia, 2));
      // The prism's weight with its terms: Ls, and γsat made of γ' and the method's water,
      // beside the conditions' γw that the weights pages add instead.
      text_field(f, 56, above(st.sum_w, st.w_b) +
                            engine::format_cp932("%.3lf×%.3lf×%s×%.3lf ＝ %.3lf kN", b,
                                                 cd.body_dims.ls, h.c_str(), gamma_sat(r),
                                                 st.sum_w));
      number_field(f, 45, "%6.3lf", gamma_submerged(r));
      number_field(f, 46, "%6.3lf", cd.water_unit_weight);
    }
    const bool passes = !(st.fs < required);
    text_field(f, 5, engine::factor_mark_text(passes));
    // The required factor with the three decimals of the other checks' pages; a factor of 10
    // or more (which the range table allows) gives up decimals to stay in its field of five.
    number_field(f, 6, required < 9.9995 ? "%5.3lf" : required < 99.995 ? "%5.2lf" : "%5.1lf",
                 required);
    text_field(f, 7, engine::verdict_text(passes));
  }
}

void write_pullout_not_applicable(const ConditionData& cd, const std::string& name,
                                  const PulloutCase& p, int c) {
  const std::string form = engine::not_computed_template_name(name);
  engine::PrintFile f;
  engine::open_report(f, name);
  engine::write_report_head(f, cd, "未改良土の抜け出し", c);
  f.page_record(form);
  engine::close_report(f);
  const std::vector<std::string> lines = {
      "",
      cp("  抜け出しの検討") + std::string(engine::case_label(c)) + cp("は該当しません。"),
      "",
      cp("  理由：短壁の下端 ") + engine::format_text("%.3f", p.zb) + cp(" m が改良体の下端 ") +
          engine::format_text("%.3f", p.body_bottom) + cp(" m にあり、"),
      cp("        短壁の下に抜け出す未改良土がありません。"),
      "",
      cp("  この検討は行わず、満足 (O.K.) とも満足しない (OUT) ともしません。")};
  engine::PrintFile t;
  engine::open_report(t, form);
  engine::write_text_template(t, form, static_cast<int>(lines.size()), lines);
  engine::close_report(t);
}

void check_pullout(const ConditionData& cd, InternalState& state) {
  const auto bytes = read_file_bytes("DAT_ANS.DAT");
  if (!bytes)
    engine::stop_engine(engine::fatal_error(cp("計算結果ファイル (DAT_ANS.DAT) が見つかりません。")));
  const auto blocks = engine::decode_layer_pressure_file(*bytes);
  if (!blocks || blocks->size() < static_cast<std::size_t>(engine::case_count(cd)))
    engine::stop_engine(engine::fatal_error(cp("計算結果ファイル (DAT_ANS.DAT) が壊れています。")));
  for (int c = 0; c < engine::case_count(cd); ++c) {
    const auto cu = static_cast<std::size_t>(c);
    const std::string name = engine::report_name(c, "09NUK");
    const double required = cd.safety_factors[3][c];
    state.summary.limits[cu][CL_REQUIRED_PULLOUT_FS] = required;
    const PulloutCase p = compute_pullout(cd, state.chain, (*blocks)[cu], c);
    if (!p.applies) {
      // The page and the summary say the check does not apply: its line holds nothing, as the
      // line of a check the pattern does not have.
      write_pullout_not_applicable(cd, name, p, c);
      state.summary.values[cu][CV_PULLOUT_FS] = 0;
      state.summary.values[cu][CV_PULLOUT_FROM_LEVEL] = 0;
      state.summary.values[cu][CV_PULLOUT_TO_LEVEL] = 0;
      state.summary.limits[cu][CL_REQUIRED_PULLOUT_FS] = 0;
      state.summary.failed[cu][6] = 0;
      continue;
    }
    if (!p.computed) {
      // The line fails as not computed, and its page says why where the steps would stand.
      engine::report_not_computed(cp("抜け出しの検討"), c, p.reason);
      engine::write_not_computed_report(cd, name, "未改良土の抜け出し", c, cp("抜け出しの検討"),
                                        p.reason);
      state.summary.values[cu][CV_PULLOUT_FS] = 0;
      state.summary.values[cu][CV_PULLOUT_FROM_LEVEL] = 0;
      state.summary.values[cu][CV_PULLOUT_TO_LEVEL] = 0;
      state.summary.failed[cu][6] = 1;
      continue;
    }
    engine::PrintFile f;
    engine::open_report(f, name);
    write_pullout_report(f, cd, state.chain, p, c);
    engine::close_report(f);
    // The governing factor is the smallest step factor, however large: the first finite one
    // starts it and every smaller one takes its place.
    bool governed = false;
    for (std::size_t i = 0; i < p.steps.size(); ++i) {
      const PulloutStep& st = p.steps[i];
      // The result chain keeps the factors of the first PULLOUT_SLOTS steps from the short
      // walls' bottom down; every step is computed, reported and governs all the same.
      if (i < state.results.pullout_fs[cu].size()) state.results.pullout_fs[cu][i] = st.fs;
      if (std::isfinite(st.fs) && (!governed || st.fs < state.summary.values[cu][CV_PULLOUT_FS])) {
        governed = true;
        state.summary.values[cu][CV_PULLOUT_FS] = st.fs;
        state.summary.values[cu][CV_PULLOUT_FROM_LEVEL] = p.zb;
        state.summary.values[cu][CV_PULLOUT_TO_LEVEL] =
            p.segments[static_cast<std::size_t>(st.index)].bottom_level;
        state.summary.failed[cu][6] = st.fs < required ? 1 : 0;
      }
    }
    if (!governed) {
      // No step gave a factor that is a number: the summary has no step's factor and no
      // levels to show. It fails as a check that could not be computed, with the steps' page
      // kept.
      engine::report_not_computed(cp("抜け出しの検討"), c,
                          cp("どの深さでも安全率が数値にならず、"
                             "安全率と深さが定まりません。抜け出しを起こす力 (主働土圧、残留水圧、"
                             "慣性力) を確認してください。"));
      state.summary.values[cu][CV_PULLOUT_FS] = 0;
      state.summary.values[cu][CV_PULLOUT_FROM_LEVEL] = 0;
      state.summary.values[cu][CV_PULLOUT_TO_LEVEL] = 0;
      state.summary.failed[cu][6] = 1;
    }
  }
}

}  // namespace qvt::jorpela
