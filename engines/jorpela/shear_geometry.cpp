// Where the superstructure's load, spread down from its check point at the spread angle plus
// 30 degrees, meets the top of the improved body; the spread width and reaction there; and the
// ground reaction under the part of the body in front of the vertical shear plane.
#include "common/cp932.h"
#include "engines/common/block_vertices.h"
#include "engines/common/pressure_helpers.h"
#include "engines/common/rounding_geometry.h"
#include "engines/jorpela/jorpela.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace qvt::jorpela {

using engine::rnd;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kThirtyDegrees = 0.5235987755982988;

// Highest level and smallest x of the improved soil, over rounded points; none without it.
struct TopAndFront {
  double top = 0, front = 0;
};
std::optional<TopAndFront> body_top_and_front(const ConditionData& cd) {
  std::optional<TopAndFront> found;
  auto take = [&found](double x, double y) {
    if (!found) found = TopAndFront{y, x};
    if (y > found->top) found->top = y;
    if (x < found->front) found->front = x;
  };
  for (const engine::WallBlock& b : cd.wall_blocks) {
    if (b.block_type == engine::BLOCK_SOIL_POLYGON) {
      const int n = std::clamp<int>(b.polygon.vertex_count, 0, qvt::POLYGON_VERTICES);
      for (int j = 0; j < n; ++j)
        take(rnd(b.head.ref_x + b.polygon.vertex_x[j]), rnd(b.head.ref_y + b.polygon.vertex_y[j]));
    } else if (b.block_type == engine::BLOCK_SOIL_RECTANGLE) {
      take(rnd(b.head.ref_x), rnd(b.head.ref_y + b.polygon.vertex_y[0]));
    }
  }
  return found;
}

long long centimetres(double v) { return static_cast<long long>(v * 100); }

// The shear plane's height, the body's top above the toe, as a length: far from the datum the
// levels' binary noise would tip H・rl or (H − dl)・rs off a decimal half of the plane's length.
double plane_height(const ShearGeometry& g) {
  return engine::shown_length(g.plane_top - g.plane_base);
}

}  // namespace

double long_wall_ratio(const ConditionData& cd) {
  const double sum = cd.body_dims.ll + cd.body_dims.ls;
  return sum > 0 ? rnd(cd.body_dims.ll / sum) : 0.0;
}
double short_wall_ratio(const ConditionData& cd) {
  const double sum = cd.body_dims.ll + cd.body_dims.ls;
  return sum > 0 ? rnd(cd.body_dims.ls / sum) : 0.0;
}

void shear_angles(const ConditionData& cd, ShearGeometry& g) {
  g.check_x = cd.body_reactions[0].check_x;
  g.check_y = cd.body_reactions[0].check_y;
  for (int c = 0; c < 2; ++c)
    g.angle_rad[static_cast<std::size_t>(c)] = cd.body_reactions[c].spread_angle * kPi / 180;
}

void spread_widths(const ConditionData& cd, ShearGeometry& g) {
  shear_angles(cd, g);
  // Without improved soil the run has stopped before (no toe); the top is then the check
  // point's own level, so no spread widens.
  const double z_top = engine::improved_soil_top(cd).value_or(cd.body_reactions[0].check_y);
  g.body_top = z_top;
  for (int c = 0; c < 2; ++c) {
    const auto cu = static_cast<std::size_t>(c);
    const engine::BodyReaction& br = cd.body_reactions[c];
    const double t = br.spread_angle;
    g.spread_width[cu] = rnd((std::tan((t + 30) * kPi / 180) + std::tan((30 - t) * kPi / 180)) *
                                 (br.check_y - z_top) +
                             br.spread_width);
    g.spread_reaction[cu] =
        g.spread_width[cu] >= 1e-12 ? rnd(br.spread_width / g.spread_width[cu] * br.reaction) : 0;
  }
}

void shear_plane_block(const ConditionData& cd, ShearGeometry& g) {
  g.sloped = false;
  const std::optional<TopAndFront> body = body_top_and_front(cd);
  if (!body) {
    g.plane_found = {false, false};
    return;
  }
  const double top = body->top, front = body->front;
  g.a = rnd(g.check_x - front);
  g.b = rnd(g.check_y - top);
  for (int c = 0; c < 2; ++c) {
    const auto cu = static_cast<std::size_t>(c);
    g.toe_part_width[cu] = rnd(g.a - std::tan(g.angle_rad[cu] + kThirtyDegrees) * g.b);
    g.plane_length[cu] = rnd(top - cd.toe_y);
    g.plane_found[cu] = g.toe_part_width[cu] > 0 && g.plane_length[cu] > 0 &&
                        std::isfinite(g.toe_part_width[cu]);
  }
}

void shear_plane_wall(const ConditionData& cd, ShearGeometry& g) {
  shear_plane_block(cd, g);
  const std::optional<TopAndFront> body = body_top_and_front(cd);
  if (!body) return;
  const double top = body->top;
  g.plane_top = top;
  g.plane_base = cd.toe_y;
  const double h = plane_height(g);
  const double rl = long_wall_ratio(cd), rs = short_wall_ratio(cd);
  for (int c = 0; c < 2; ++c) {
    const auto cu = static_cast<std::size_t>(c);
    g.plane_length[cu] = rnd(h * rl + short_wall_plane_height(cd, g, c) * rs);
    g.plane_found[cu] = g.toe_part_width[cu] > 0 && g.plane_length[cu] > 0 &&
                        std::isfinite(g.toe_part_width[cu]);
  }
}

bool shear_plane_intersection(const ConditionData& cd, ShearGeometry& g) {
  // The first point offered starts both corners, wherever the section stands.
  double trx = 0, try_ = 0, tlx = 0, tly = 0;
  bool any = false;
  auto visit = [&](double x, double y) {
    if (!any || (centimetres(x) >= centimetres(trx) && centimetres(y) >= centimetres(try_)))
      trx = x, try_ = y;
    if (!any || (centimetres(x) <= centimetres(tlx) && centimetres(y) >= centimetres(tly)))
      tlx = x, tly = y;
    any = true;
  };
  for (const engine::WallBlock& b : cd.wall_blocks) {
    if (b.block_type == engine::BLOCK_SOIL_POLYGON) {
      const int n = std::clamp<int>(b.polygon.vertex_count, 0, qvt::POLYGON_VERTICES);
      for (int j = 0; j < n; ++j)
        visit(rnd(b.head.ref_x + b.polygon.vertex_x[j]), rnd(b.head.ref_y + b.polygon.vertex_y[j]));
    } else if (b.block_type == engine::BLOCK_SOIL_RECTANGLE) {
      const double top = rnd(b.head.ref_y + b.polygon.vertex_y[0]);
      visit(rnd(b.head.ref_x + b.polygon.vertex_x[0]), top);
      visit(rnd(b.head.ref_x), top);
    }
  }
  if (!any || std::fabs(try_ - tly) < 0.0001) return false;
  g.sloped = true;
  for (int c = 0; c < 2; ++c) {
    const auto cu = static_cast<std::size_t>(c);
    const double t = g.angle_rad[cu] + kThirtyDegrees;
    double x = 0, y = 0;
    const int res = engine::intersect_lines(g.check_x, g.check_y, g.check_x - 999 * std::sin(t),
                                            g.check_y - 999 * std::cos(t), trx, try_, tlx, tly,
                                            x, y);
    g.cross_x[cu] = x;
    g.cross_y[cu] = y;
    g.toe_part_width[cu] = rnd(x - tlx);
    g.plane_length[cu] = rnd(y - cd.toe_y);
    // Parallel lines, or a spread line that meets the top's line beyond the top itself, give
    // no plane inside the body.
    const bool on_top = x >= std::min(tlx, trx) - 0.0005 && x <= std::max(tlx, trx) + 0.0005;
    g.plane_found[cu] = res != -1 && on_top && g.toe_part_width[cu] > 0 && g.plane_length[cu] > 0;
  }
  return true;
}

double lattice_reaction_ratio(const ConditionData& cd, double bl) {
  const double ll = cd.body_dims.ll, ls = cd.body_dims.ls, bl1 = cd.body_dims.bl1;
  if (bl <= bl1) return 1.0;
  if (!(ll + ls > 0) || !(bl > 0)) return 0.0;
  return rnd(ll / (ll + ls) + (bl1 / bl) * (ls / (ll + ls)));
}

// The plane cuts the lattice's front wall, which stands over the whole height, where it lies
// within the wall's width; elsewhere it cuts the short walls above the height dl of the long
// walls alone.
double short_wall_plane_height(const ConditionData& cd, const ShearGeometry& g, int c) {
  const double h = plane_height(g);
  const bool front_wall = cd.improvement_pattern == PATTERN_LATTICE &&
                          g.toe_part_width[static_cast<std::size_t>(c)] <= cd.body_dims.bl1;
  return front_wall ? h : h - cd.body_dims.dl;
}

std::string short_wall_plane_height_text(const ConditionData& cd, const ShearGeometry& g,
                                         int c) {
  const double h = plane_height(g);
  const double bl = g.toe_part_width[static_cast<std::size_t>(c)];
  if (cd.improvement_pattern == PATTERN_LATTICE && bl <= cd.body_dims.bl1)
    return engine::format_cp932("H ＝ %.3lf m（B$SL$Z ≦ Bl1：前壁は全高）", h);
  return engine::format_cp932("H － d$Sl$Z ＝ %.3lf － %.3lf ＝ %.3lf m", h, cd.body_dims.dl,
                              h - cd.body_dims.dl);
}

std::array<std::string, 2> reaction_ratio_text(const ConditionData& cd, double bl, double ratio) {
  const double ll = cd.body_dims.ll, ls = cd.body_dims.ls, bl1 = cd.body_dims.bl1;
  if (cd.improvement_pattern != PATTERN_LATTICE)
    return {utf8_to_cp932_lossy("r ＝ Ll/(Ll ＋ Ls)"),
            engine::format_cp932("  ＝ %.3lf/(%.3lf ＋ %.3lf) ＝ %.3lf（長壁の割合）", ll, ll, ls,
                                 ratio)};
  if (bl <= bl1)
    return {engine::format_cp932("r ＝ %.3lf", ratio),
            engine::format_cp932("  （B$SL$Z ＝ %.3lf ≦ Bl1 ＝ %.3lf：前壁の中は全幅が改良部分）",
                                 bl, bl1)};
  return {utf8_to_cp932_lossy("r ＝ (Ll ＋ Ls・Bl1/B$SL$Z)/(Ll ＋ Ls)"),
          engine::format_cp932("  ＝ (%.3lf ＋ %.3lf×%.3lf/%.3lf)/(%.3lf ＋ %.3lf) ＝ %.3lf", ll,
                               ls, bl1, bl, ll, ls, ratio)};
}

ToeReaction toe_reaction(double q1, double q2, double be, double bl, double ratio) {
  ToeReaction t;
  t.ratio = ratio;
  if (bl > be) {
    // Beyond the contact width the ground gives nothing: the reaction acts over Be only.
    t.qb = 0;
    t.r = rnd((q1 + q2) * 0.5 * be * ratio);
    return t;
  }
  t.qb = rnd((be - bl) * ((q1 - q2) / be) + q2);
  t.r = rnd((q1 + t.qb) * 0.5 * bl * ratio);
  return t;
}

ToeReactionLines toe_reaction_lines(double q1, double q2, double be, double bl,
                                    const ToeReaction& tr, bool with_ratio) {
  ToeReactionLines l;
  const std::string r_symbol = with_ratio ? utf8_to_cp932_lossy("・r") : "";
  const std::string r_value = with_ratio ? engine::format_cp932("×%.3lf", tr.ratio) : "";
  if (bl > be) {
    // The plane lies beyond the contact: the ground gives nothing there, and the toe part
    // carries the whole reaction over Be.
    l.qb_formula = engine::format_cp932(
        "q$SB$Z ＝ 0 kN/m$U2$Z（B$SL$Z ＝ %.3lf m ＞ B$Se$Z ＝ %.3lf m：せん断面は地盤反力の幅の外）",
        bl, be);
    l.qb_working = utf8_to_cp932_lossy("   R は地盤反力の幅 B$Se$Z の全体（q$S1$Z から q$Se$Z まで）の合力");
    l.r_formula = utf8_to_cp932_lossy("R ＝ (q$S1$Z ＋ q$Se$Z)・0.5・B$Se$Z") + r_symbol;
    l.r_working = engine::format_cp932("   ＝ (%.3lf ＋ %.3lf)×0.5×%.3lf%s ＝ %.3lf kN/m", q1, q2,
                                       be, r_value.c_str(), tr.r);
    return l;
  }
  l.qb_formula = utf8_to_cp932_lossy("q$SB$Z ＝ (q$S1$Z － q$Se$Z)/B$Se$Z・(B$Se$Z － B$SL$Z) ＋ q$Se$Z");
  l.qb_working = engine::format_cp932("   ＝ (%.3lf － %.3lf)/%.3lf×(%.3lf － %.3lf) ＋ %.3lf ＝ %.3lf kN/m$U2$Z",
                                      q1, q2, be, be, bl, q2, tr.qb);
  l.r_formula = utf8_to_cp932_lossy("R ＝ (q$S1$Z ＋ q$SB$Z)・0.5・B$SL$Z") + r_symbol;
  l.r_working = engine::format_cp932("   ＝ (%.3lf ＋ %.3lf)×0.5×%.3lf%s ＝ %.3lf kN/m", q1, tr.qb,
                                     bl, r_value.c_str(), tr.r);
  return l;
}

double shear_stress(const ConditionData& cd, double r, double w, double fa, double fv,
                    double l) {
  const bool without_fv = cd.custom_options.backfill_vertical_ignored != 0 ||
                          cd.custom_options.passive_vertical_ignored != 0;
  double v = r - w;
  v -= fa;
  if (!without_fv) v -= fv;
  return rnd(v / l);
}

bool shear_passes(double tau, double allowable) { return !(std::fabs(tau) > allowable); }

}  // namespace qvt::jorpela
