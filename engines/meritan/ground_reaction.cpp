// Ground reaction under the base: the position of the resultant, its eccentricity, the
// reactions at the toe (q1) and the heel (q2) and the width in contact with the ground. Block
// bodies carry the load on the whole width, wall bodies on the walls' share of it; a lattice
// body on its repeating cell, with the contact width found by bisection outside the kern.
// The maximum reaction, which the bearing check and everything after it hold against the
// ground, is the larger edge value, the heel's included (governing_reaction). The page prints
// each edge once, from the distribution that gives it: behind the middle of the base the toe's
// uniform value (larger than the mirrored distribution's, so on the safe side for the checks at
// the toe) and the heel's from the mirrored distribution.
#include "common/cp932.h"
#include "engines/meritan/meritan.h"

#include <algorithm>
#include <cmath>

namespace qvt::meritan {

namespace {

std::string cp(const char* utf8) { return utf8_to_cp932_lossy(utf8); }

// The field that holds x's working, from its first bracket to its value, on every pattern's
// and case's page (it reaches the line's end).
constexpr int kReactionPositionWorkingField = 30;
// The fields that hold the edge reactions' workings, from their first operand on (to their
// value, where it stands on the same line), on the pages of each distribution but the partial
// contact's.
constexpr int kToeReactionWorkingField = 30;
constexpr int kHeelReactionWorkingField = 31;

ReactionResult not_computed(ReactionResult r, const char* reason_utf8) {
  r.computed = false;
  r.reason = cp(reason_utf8);
  return r;
}
ReactionResult not_computed(ReactionResult r, const std::string& reason_cp932) {
  r.computed = false;
  r.reason = reason_cp932;
  return r;
}

// A wall body's width as its reaction takes it, the walls' share of the base: "(18.000×0.750)".
std::string wall_width_text(const ReactionResult& r) {
  return "(" + engine::number_text(r.b) + cp("×") + engine::number_text(r.r) + ")";
}

// An edge reaction's working written whole, from its first operand to its value and unit, so
// that no blank stands inside its brackets whatever the operands' widths; the value as its own
// field would set it, legible however large. `after_utf8` follows the unit.
void reaction_working_field(engine::PrintFile& file, int field, const std::string& working,
                            double q, const char* after_utf8 = "") {
  text_field(file, field,
             working + cp(" ＝ ") + engine::legible_sum_value(q, 3, 8) +
                 cp(" kN/m$U2$Z") + cp(after_utf8));
}

bool finite_all(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

// Block and wall bodies: uniform behind the middle, trapezoid within the kern, triangle beyond.
// `ratio` is 1 for a block, the wall ratio for walls.
void linear_distribution(ReactionResult& r, double ratio) {
  const double v = r.v, b = r.b, e = r.e, x = r.x;
  r.b6 = rnd(b / 6);
  r.effective_width = b;
  if (e <= 0) {
    // A resultant behind the middle is taken as a uniform reaction at the toe, as the design
    // method has it; the heel's larger value is governing_reaction's.
    r.distribution = Distribution::uniform;
    r.q1 = r.q2 = rnd(v / (b * ratio));
  } else if (e <= r.b6) {
    r.distribution = Distribution::trapezoid;
    r.q1 = rnd(v / (b * ratio) * (1 + 6 * e / b));
    r.q2 = rnd(v / (b * ratio) * (1 - 6 * e / b));
    // Within the kern as rounded, 1 - 6e/B falls below 0 only where e = rnd(B/6) lies beyond
    // B/6 by the rounding: the resultant is on the kern's edge, where statics give the
    // triangle's 2V/B at the toe (what q1 is, to the rounding) and 0 at the heel. (A value that
    // rounds to -0.000 is made 0 too, never printed with its sign.)
    if (std::signbit(r.q2)) {
      r.q2_rounding_cut = r.q2;
      r.q2 = 0;
    }
  } else {
    r.distribution = Distribution::triangle;
    r.q1 = rnd(2 * v / (3 * x * ratio));
    r.q2 = 0;
    r.effective_width = rnd(3 * x);
  }
}

// The first and second moments (Sx, Ix) about the line at X of the part of the lattice cell
// that lies within X of the toe.
void contact_moments(const engine::ImprovedBodyDims& dims, double x, double& sx, double& ix) {
  const double ll = dims.ll, ls = dims.ls, bs = dims.bs, bl1 = dims.bl1;
  const double f1 = (ll + ls) * x * x * 0.5;
  double g, j;
  if (bs + bl1 <= x) {
    g = bs * ls * (bs * 0.5 + x - bs - bl1);
    j = bs * bs * bs * ls / 12 + (bs * 0.5 + x - bs - bl1) * g;
  } else {
    // The part of the gap inside the strip; a strip that ends before the gap holds none of it.
    const double w = std::max(0.0, x - bl1);
    g = w * ls * w * 0.5;
    j = w * w * w * ls / 12 + w * 0.5 * g;
  }
  sx = f1 - g;
  ix = x * x * x * (ls + ll) / 12 + x * 0.5 * f1 - j;
}

// The heel's reaction, the maximum reaction and the width under it. Behind the middle of a
// block or wall base (e < 0) the linear distribution is mirrored about the middle: the heel
// carries V / (B r) (1 + 6 |e| / B) within the kern and 2 V / (3 (B - x) r) beyond it, over a
// contact width of 3 (B - x). A lattice cell's own distribution already gives its heel (q2).
// The bearing check, CAL_HEN.DAT and the internal stress take the larger edge from here.
void governing_reaction(ReactionResult& r) {
  r.heel = r.q2;
  r.heel_distribution = Distribution::uniform;
  r.bearing_width = r.effective_width;
  const bool linear = r.pattern != ReactionPattern::lattice;
  double heel_width = r.effective_width;
  if (linear && r.e < 0) {
    const double ratio = r.pattern == ReactionPattern::wall ? r.r : 1.0;
    const double e = -r.e;
    if (e <= r.b6) {
      r.heel_distribution = Distribution::trapezoid;
      r.heel = rnd(r.v / (r.b * ratio) * (1 + 6 * e / r.b));
      r.mirrored_toe = std::max(0.0, rnd(r.v / (r.b * ratio) * (1 - 6 * e / r.b)));
    } else {
      r.heel_distribution = Distribution::triangle;
      r.heel = rnd(2 * r.v / (3 * (r.b - r.x) * ratio));
      heel_width = rnd(3 * (r.b - r.x));
      r.mirrored_toe = 0;
    }
  }
  if (r.heel > r.q1) {
    r.governing = GoverningEdge::heel;
    r.max_reaction = r.heel;
    r.bearing_width = heel_width;
  } else {
    r.governing = r.heel == r.q1 ? GoverningEdge::both : GoverningEdge::toe;
    r.max_reaction = r.q1;
  }
}

bool lattice_distribution(ReactionResult& r, const engine::ImprovedBodyDims& dims,
                          const char*& reason) {
  const double ll = dims.ll, ls = dims.ls, bs = dims.bs, bl1 = dims.bl1, w = dims.width;
  const double p = ll + ls;
  const double v = r.v, b = r.b;
  r.a = ((ls + ll) * w - ls * bs) / p;
  if (!(r.a > 0)) {
    reason = "格子の平均改良幅 A が 0 以下のため地盤反力が求められません。";
    return false;
  }
  r.s0 = ((ls + ll) * w * w * 0.5 - ls * bs * (bs * 0.5 + bl1)) / p;
  r.xg = rnd(r.s0 / r.a);
  r.d = w - r.xg;
  r.i = ((ls + ll) * (w * w * w / 12 + w * std::pow(w * 0.5 - r.xg, 2)) -
         ls * (bs * bs * bs / 12 + bs * std::pow(bs * 0.5 + bl1 - r.xg, 2))) /
        (ls + ll);
  if (!(r.d > 0) || !(r.i > 0)) {
    reason = "格子の断面 (図心位置 D または断面二次モーメント I) が正しくないため地盤反力が求められません。";
    return false;
  }
  r.k = rnd(r.i / (r.a * r.d));
  if (b - r.d > 0) r.k_heel = rnd(r.i / (r.a * (b - r.d)));
  r.el = b / 2 + r.e - r.d;
  if (r.el < r.k) {
    r.distribution = Distribution::kern;
    r.q1 = rnd(v / r.a + v * r.el / r.i * (b - r.d));
    r.q2 = rnd(v / r.a - v * r.el / r.i * r.d);
    r.effective_width = b;
    return true;
  }
  r.distribution = Distribution::partial_contact;
  double lo = 0, hi = b, x = rnd(b * 0.5);
  double sx = 0, ix = 0;
  for (int n = 0; n < 1000; ++n) {
    contact_moments(dims, x, sx, ix);
    if (!(sx > 0)) {
      reason = "接地幅の断面一次モーメントが 0 以下のため地盤反力が求められません。";
      return false;
    }
    const double y = rnd(ix / sx);
    const double x2 = rnd(y - r.el + (b - r.d));
    if (std::fabs(x2 - x) < 0.0005 || hi - lo < 0.001) break;
    if (x < x2) {
      lo = x;
      x = (x + hi) * 0.5;
    } else {
      hi = x;
      x = (lo + x) * 0.5;
    }
  }
  r.contact = rnd(x);
  r.s = rnd(sx / p);
  if (!(r.s > 0)) {
    reason = "接地面の断面一次モーメント S が 0 以下のため地盤反力が求められません。";
    return false;
  }
  r.q1 = rnd(v * r.contact / r.s);
  r.q2 = 0;
  r.effective_width = r.contact;
  return true;
}

// Why a lattice reaction that pulls at an edge is refused, with the edge's value (CP932).
std::string tension_reason(const ReactionResult& r) {
  const bool toe = r.q1 < 0;
  return cp(toe ? "合力の作用位置が格子断面の図心より陸側にあり、前端 (つま先) の地盤反力が負 "
                  "(引張り) になります (q1 = "
                : "後端 (かかと) の地盤反力が負 (引張り) になります (q2 = ") +
         engine::number_text(toe ? r.q1 : r.q2) +
         cp(" kN/m2 ＜ 0)。地盤は引張りを受け持てないため地盤反力が求められません。");
}

// The lattice's linear distribution worked in numbers as a hand calculation writes it, the
// landward eL's term subtracted by its size: "V/A － V×|eL|/I×(B － D)" for the toe,
// "V/A ＋ V×|eL|/I×D" for the heel (CP932). A, I and eL as the page lists them, each with the
// decimals that show the value taken (eL = B/2 + e - D has four where B's last is odd).
std::string lattice_linear_working(const ReactionResult& r, bool toe) {
  const std::string a = engine::exact_decimals_text(r.a, 3);
  const std::string i = engine::exact_decimals_text(r.i, 3);
  const std::string el = engine::exact_decimals_text(std::fabs(r.el), 3);
  const bool adds = (r.el >= 0) == toe;
  const std::string arm =
      toe ? cp("×(") + engine::number_text(r.b) + cp(" － ") + engine::number_text(r.d) + ")" : cp("×") + engine::number_text(r.d);
  return engine::number_text(r.v) + "/" + a + cp(adds ? " ＋ " : " － ") + engine::number_text(r.v) + cp("×") +
         el + "/" + i + arm;
}

// The note beside an edge value of the refused linear distribution: which edge pulls.
std::string tension_note(double q, bool toe) {
  if (!(q < 0)) return cp("  ≧ 0");
  return cp(toe ? "  ＜ 0：前端（つま先）が引張り" : "  ＜ 0：後端（かかと）が引張り");
}

// eL against the kern on the side of the centroid the resultant stands on, named with its side:
// seaward (eL ≧ 0) the toe's kern ek1, which decides between the whole base and a contact
// width; landward the heel's kern ek2, beyond which the linear distribution pulls at the toe.
std::string lattice_kern_comparison(const ReactionResult& r) {
  if (!(r.el < 0))
    return cp(r.distribution == Distribution::kern
                  ? "e$SL$Z ＜ e$Sk1$Z：合力は図心より前端側にあり、前端側の核の内側"
                  : "e$SL$Z ≧ e$Sk1$Z：合力は図心より前端側にあり、前端側の核の外側");
  return cp(r.tension && r.q1 < 0 ? "|e$SL$Z| ≧ e$Sk2$Z：合力は図心より後端側にあり、後端側の核の外側"
                                  : "|e$SL$Z| ＜ e$Sk2$Z：合力は図心より後端側にあり、後端側の核の内側");
}

// A value of at least three decimals, as many as show it exactly (up to six), right-aligned in
// `width` columns as the "%W.3lf" fields beside it.
std::string exact_field(double value, int width) {
  return engine::format_text("%*s", width, engine::exact_decimals_text(value, 3).c_str());
}

}  // namespace

ReactionResult compute_ground_reaction(const ConditionData& cd,
                                       const ResultChainWithLayers& chain,
                                       ReactionPattern pattern, int c) {
  const engine::ChainForceSummary& f = chain.base.force_summary[c];
  const engine::ImprovedBodyDims& dims = cd.body_dims;
  ReactionResult r;
  r.pattern = pattern;
  const bool block = pattern == ReactionPattern::block;
  r.wt = f.slot[block ? FS_EFFECTIVE_WEIGHT : FS_EFFECTIVE_WEIGHT_WITHOUT_UNIMPROVED];
  r.v = vertical_sum(cd, f);
  r.ws = block ? 0 : f.slot[FS_EFFECTIVE_WEIGHT_UNIMPROVED];
  r.mr = resisting_moment(f);
  r.mo = overturning_moment(f);
  r.b = chain.base.body_totals[0];
  if (!(r.b > 0)) return not_computed(r, "改良体の幅 B が 0 以下のため地盤反力が求められません。");
  if (!(r.v > 0))
    return not_computed(r, "鉛直力の合計 V が 0 以下のため地盤反力が求められません。");
  if (pattern != ReactionPattern::block) {
    if (!(dims.ll + dims.ls > 0))
      return not_computed(r, "長壁と短壁の長さの和 (Ll + Ls) が 0 以下のため地盤反力が求められません。");
    if (!(r.v + r.ws > 0))
      return not_computed(r, "鉛直力と壁間の未改良土の重量の和 (V + Ws) が 0 以下のため地盤反力が求められません。");
  }
  r.x = rnd((r.mr - r.mo) / (r.v + r.ws));
  // A resultant at or seaward of the toe, or at or landward of the heel, leaves no base in
  // contact: there is no reaction that the ground could give, and the bearing check must not
  // pass on one.
  if (!(r.x > 0))
    return not_computed(r, cp("合力の作用位置が前端 (つま先) 上またはその海側にあり (x = ") +
                               engine::number_text(r.x) + cp(" m ≦ 0)、地盤反力が求められません。"));
  if (!(r.x < r.b))
    return not_computed(r, cp("合力の作用位置が後端 (かかと) 上またはその陸側にあり (x = ") +
                               engine::number_text(r.x) + cp(" m ≧ B = ") + engine::number_text(r.b) +
                               cp(" m)、地盤反力が求められません。"));
  r.e = rnd(r.b / 2 - r.x);
  switch (pattern) {
    case ReactionPattern::block:
      linear_distribution(r, 1.0);
      break;
    case ReactionPattern::wall:
      r.r = rnd(dims.ll / (dims.ll + dims.ls));
      if (!(r.r > 0))
        return not_computed(r, "長壁の比率 (Ll / (Ll + Ls)) が 0 以下のため地盤反力が求められません。");
      linear_distribution(r, r.r);
      break;
    case ReactionPattern::lattice: {
      const char* reason = nullptr;
      if (!(dims.width > 0))
        return not_computed(r, "改良幅が 0 以下のため地盤反力が求められません。");
      if (!lattice_distribution(r, dims, reason)) return not_computed(r, reason);
      // A resultant far enough landward of the centroid makes the linear distribution pull at
      // the toe. The ground carries no tension, and the contact search of the design method
      // works from the toe only; a reaction that cannot be given fails with the case named,
      // and its page keeps the working that shows the pull.
      if (r.distribution == Distribution::kern && (r.q1 < 0 || r.q2 < 0)) {
        r.tension = true;
        return not_computed(r, tension_reason(r));
      }
      break;
    }
  }
  governing_reaction(r);
  if (!finite_all({r.q1, r.q2, r.effective_width, r.x, r.e, r.k, r.el, r.i, r.a, r.s, r.heel,
                   r.max_reaction, r.bearing_width}))
    return not_computed(r, "地盤反力が数値になりません。");
  r.computed = true;
  return r;
}

void write_ground_reaction_report(engine::PrintFile& file, const ConditionData& cd,
                                  const ResultChainWithLayers& chain, const ReactionResult& r,
                                  int c) {
  const engine::ChainForceSummary& f = chain.base.force_summary[c];
  write_report_head(file, cd, "改良地盤系の地盤反力", c);
  const bool lattice = r.pattern == ReactionPattern::lattice;
  const std::string prefix = (c == 0 || lattice) ? "JY_" : "JS_";
  const char variant = option_variant(cd);
  // [pattern][variant e, B, N]: the page template and the one placed below it.
  static const char* const kPairs[3][3][2] = {
      {{"HA01e", "HA02e"}, {"HA01B", "HA02B"}, {"HAN01", "HAN02"}},
      {{"HA11e", "HA12e"}, {"HA11B", "HA12B"}, {"HAN11", "HAN12"}},
      {{"HA21e", "HA22e"}, {"HA21B", "HA22B"}, {"HAN21", "HAN22"}}};
  const int p = r.pattern == ReactionPattern::block ? 0 : r.pattern == ReactionPattern::wall ? 1 : 2;
  const int v = variant == 'e' ? 0 : variant == 'B' ? 1 : 2;
  const std::string first = kPairs[p][v][0];
  const std::string second = kPairs[p][v][1];
  file.page_record(prefix + first + ".PFM");
  file.block_record(prefix + second + ".PFM");

  number_field(file, 0, "%9.3lf", r.wt);
  // The terms the options leave out of V print as not considered.
  const bool backfill = cd.custom_options.backfill_vertical_ignored != 0;
  if (backfill)
    engine::not_considered_field(file, 1, 8);
  else
    number_field(file, 1, "%8.3lf", f.slot[FS_ACTIVE_VERTICAL_FORCE]);
  number_field(file, 2, "%8.3lf", f.slot[FS_OTHER_VERTICAL_FORCE]);
  // The passive side's terms print as V takes them, FP and PPV downward positive as on the
  // sliding and shear pages: each signed slot as it stands, so the page's sum gives V whatever
  // the sign; a fabs would add a downward one wrong.
  if (backfill) {
    engine::not_considered_field(file, 3, 8);
    engine::not_considered_field(file, 4, 8);
  } else {
    number_field(file, 3, "%8.3lf", f.slot[FS_ACTIVE_SIDE_ADHESION]);
    number_field(file, 4, "%8.3lf", f.slot[FS_PASSIVE_SIDE_ADHESION] + 0.0);
  }
  if (cd.custom_options.passive_vertical_ignored != 0)
    engine::not_considered_field(file, 17, 8);
  else
    number_field(file, 17, "%8.3lf", f.slot[FS_PASSIVE_VERTICAL_FORCE] + 0.0);
  number_field(file, 5, "%9.3lf", r.v);
  // The seismic block and wall headers number their moment fields one higher.
  const int k = (c != 0 && !lattice) ? 1 : 0;
  number_field(file, 7 + k, "%10.3lf", r.mr);
  number_field(file, 8 + k, "%10.3lf", r.mo);
  if (r.pattern != ReactionPattern::block) number_field(file, 10 + k, "%10.3lf", r.ws);
  // x's working in numbers, written whole so that no blank stands inside its brackets whatever
  // the operands' widths: "(38151.576 － 4733.689) / (3164.904 ＋ 53.100) ＝ 10.385 m". Mo is
  // subtracted with the sign it has, a negative one (the loads turn the body landward) added by
  // its size, never "－ -500.000".
  const std::string divisor = r.pattern == ReactionPattern::block
                                  ? engine::number_text(r.v)
                                  : "(" + engine::number_text(r.v) + " " + engine::added_terms_text({r.ws}) + ")";
  text_field(file, kReactionPositionWorkingField,
             "(" + engine::number_text(r.mr) + " " + engine::subtracted_term_text(r.mo) + ") / " + divisor +
                 engine::format_cp932(" ＝ %s m", engine::number_text(r.x).c_str()));
  number_field(file, 12 + k, "%6.3lf", r.b);
  number_field(file, 13 + k, "%8.3lf", r.x);
  number_field(file, 14 + k, "%8.3lf", r.e);
  if (lattice) {
    text_field(file, 15, lattice_kern_comparison(r));
    number_field(file, 16, "%8.3lf", r.k);
    number_field(file, 22, "%8.3lf", r.k_heel);
    number_field(file, 18, "%12.3lf", r.d);
    // eL, A and I are taken unrounded: printed with the decimals that show them (eL's fourth
    // where B/2 has one, A's and I's up to six), the page's own working gives q1 and q2. A, D
    // and I stand in one column of 12.
    engine::number_text_field(file, 19, exact_field(r.el, 8));
    engine::number_text_field(file, 20, exact_field(r.a, 12));
    engine::number_text_field(file, 21, exact_field(r.i, 12));
  }

  const bool wall = r.pattern == ReactionPattern::wall;
  switch (r.distribution) {
    case Distribution::uniform:
      // Only the toe's value is the uniform one: the heel's, from the distribution that gives
      // it, follows in the part generated below (reaction_edges_lines).
      file.block_record(prefix + (wall ? "HAN15" : "HAN05") + ".PFM");
      if (wall) {
        reaction_working_field(file, kToeReactionWorkingField,
                               engine::number_text(r.v) + "/" + wall_width_text(r), r.q1, "（等分布として求める）");
      } else {
        number_field(file, 0, "%9.3lf", r.v);
        number_field(file, 2, "%7.3lf", r.b);
        legible_number_field(file, 5, 8, 3, r.q1);
      }
      break;
    case Distribution::trapezoid: {
      // The heel's working ends in what its numbers give: at the kern's edge that is the small
      // negative value of the rounding, which the lines below take as 0.
      const double heel = r.q2_rounding_cut != 0 ? r.q2_rounding_cut : r.q2;
      file.block_record(prefix + (wall ? "HAN13" : "HAN03") + ".PFM");
      number_field(file, 16, "%6.3lf", r.b);
      number_field(file, 17, "%8.3lf", r.b6);
      // V/B or V/(B×r), then the bracket of the eccentricity: "3164.904/(18.000×0.750)×(1 ＋
      // 6×1.510/16.000)".
      const std::string share = engine::number_text(r.v) + "/" + (wall ? wall_width_text(r) : engine::number_text(r.b));
      const std::string eccentricity = engine::number_text(r.e) + "/" + engine::number_text(r.b) + ")";
      reaction_working_field(file, kToeReactionWorkingField,
                             share + cp("×(1 ＋ 6×") + eccentricity, r.q1);
      reaction_working_field(file, kHeelReactionWorkingField,
                             share + cp("×(1 － 6×") + eccentricity, heel);
      break;
    }
    case Distribution::triangle:
      file.block_record(prefix + (wall ? "HAN14" : "HAN04") + ".PFM");
      number_field(file, 16, "%6.3lf", r.b);
      number_field(file, 17, "%8.3lf", r.b6);
      reaction_working_field(file, kToeReactionWorkingField,
                             cp("2×") + engine::number_text(r.v) + cp("/(3×") + engine::number_text(r.x) +
                                 (wall ? cp("×") + engine::number_text(r.r) : std::string()) + ")",
                             r.q1);
      number_field(file, wall ? 5 : 4, "%8.3lf", r.effective_width);
      break;
    case Distribution::kern:
      if (r.tension) {
        // Refused: the linear distribution's values, the one below 0 named; why follows.
        file.block_record(prefix + "HAN25.PFM");
        text_field(file, kToeReactionWorkingField, lattice_linear_working(r, true));
        legible_number_field(file, 8, 8, 3, r.q1);
        text_field(file, 10, tension_note(r.q1, true));
        text_field(file, kHeelReactionWorkingField, lattice_linear_working(r, false));
        legible_number_field(file, 9, 8, 3, r.q2);
        text_field(file, 11, tension_note(r.q2, false));
        break;
      }
      file.block_record(prefix + "HAN23.PFM");
      text_field(file, kToeReactionWorkingField, lattice_linear_working(r, true));
      text_field(file, kHeelReactionWorkingField, lattice_linear_working(r, false));
      legible_number_field(file, 8, 8, 3, r.q1);
      legible_number_field(file, 9, 8, 3, r.q2);
      break;
    case Distribution::partial_contact:
      file.block_record(prefix + "HAN24.PFM");
      number_field(file, 0, "%8.3lf", r.contact);
      number_field(file, 3, "%7.3lf", r.contact);
      number_field(file, 1, "%8.3lf", r.s);
      number_field(file, 2, "%9.3lf", r.v);
      legible_number_field(file, 4, 8, 3, r.q1);
      break;
  }
  file.block_record(r.tension ? engine::not_computed_template_name(report_name(c, "05HAN"))
                              : reaction_edges_template_name(c));
}

std::string reaction_edges_template_name(int c) {
  return c == 0 ? "M_HAN05Q.PFM" : "M_HAN15Q.PFM";
}

std::vector<std::string> reaction_edges_lines(const ReactionResult& r, const ConditionData& cd) {
  const int improvement_pattern = cd.improvement_pattern;
  const bool wall = r.pattern == ReactionPattern::wall;
  std::vector<std::string> lines;
  // Behind the middle of a block or wall base the page above gives the toe its uniform value;
  // the heel's comes from the distribution that gives it, with its working.
  if (r.distribution == Distribution::uniform) {
    const double e = -r.e;
    if (r.heel_distribution == Distribution::uniform) {
      lines.push_back(
          wall ? engine::format_cp932("    後端  q$S2$Z ＝ V/(B・r) ＝ %.3lf/(%.3lf×%.3lf) ＝ %.3lf kN/m$U2$Z（e ＝ 0：等分布）",
                                      r.v, r.b, r.r, r.q2)
               : engine::format_cp932("    後端  q$S2$Z ＝ V/B ＝ %.3lf / %.3lf ＝ %.3lf kN/m$U2$Z（e ＝ 0：等分布）",
                                      r.v, r.b, r.q2));
    } else if (r.heel_distribution == Distribution::trapezoid) {
      lines.push_back(cp("    合力が底面中央より陸側（e ＜ 0）で |e| ≦ B/6 のため、後端は台形分布で求める。"));
      if (wall) lines.push_back(cp("    後端  q$S2$Z ＝ V/(B・r)・(1＋6・|e|/B)"));
      lines.push_back(
          wall ? engine::format_cp932("             ＝ %.3lf/(%.3lf×%.3lf)×(1＋6×%.3lf/%.3lf) ＝ %.3lf kN/m$U2$Z",
                                      r.v, r.b, r.r, e, r.b, r.heel)
               : engine::format_cp932("    後端  q$S2$Z ＝ V/B・(1＋6・|e|/B) ＝ %.3lf/%.3lf×(1＋6×%.3lf/%.3lf) ＝ %.3lf kN/m$U2$Z",
                                      r.v, r.b, e, r.b, r.heel));
      lines.push_back(engine::format_cp932(
          wall ? "    台形分布の前端の値 V/(B・r)・(1－6・|e|/B) は %.3lf kN/m$U2$Z で q$S1$Z より小さい。"
               : "    台形分布の前端の値 V/B・(1－6・|e|/B) は %.3lf kN/m$U2$Z で q$S1$Z より小さい。",
          r.mirrored_toe));
      lines.push_back(cp("    前端には等分布の q$S1$Z を用いる（大きいほうをとり安全側）。"));
    } else {
      lines.push_back(cp("    合力が底面中央より陸側（e ＜ 0）で |e| ＞ B/6 のため、後端は三角形分布で求める。"));
      if (wall) lines.push_back(cp("    後端  q$S2$Z ＝ 2・V/(3・(B－x)・r)"));
      lines.push_back(
          wall ? engine::format_cp932("             ＝ 2×%.3lf/(3×(%.3lf－%.3lf)×%.3lf) ＝ %.3lf kN/m$U2$Z",
                                      r.v, r.b, r.x, r.r, r.heel)
               : engine::format_cp932("    後端  q$S2$Z ＝ 2・V/(3・(B－x)) ＝ 2×%.3lf/(3×(%.3lf－%.3lf)) ＝ %.3lf kN/m$U2$Z",
                                      r.v, r.b, r.x, r.heel));
      lines.push_back(engine::format_cp932("    接地幅（後端から）  B' ＝ 3・(B－x) ＝ %.3lf m",
                                           r.bearing_width));
      lines.push_back(cp("    三角形分布では前端の値は 0 kN/m$U2$Z で q$S1$Z より小さい。"));
      lines.push_back(cp("    前端には等分布の q$S1$Z を用いる（大きいほうをとり安全側）。"));
    }
  }
  if (r.q2_rounding_cut != 0) {
    lines.push_back(cp("    e は B/6 を 0.001 m に丸めた値に等しく、"));
    lines.push_back(engine::format_cp932(
        "    後端の式の値 %.3lf kN/m$U2$Z は丸めによる負の値です。", r.q2_rounding_cut));
    lines.push_back(cp("    合力は核の縁にあり、後端の地盤反力 q$S2$Z は 0 とします（地盤は引張りを受けません）。"));
  }

  // Which value each check of the pattern takes (apart from the lines above; the template
  // above ends with an empty line of its own).
  if (!lines.empty()) lines.push_back("");
  lines.push_back(cp("  各照査に用いる地盤反力"));
  const bool partial = r.distribution == Distribution::triangle ||
                       r.distribution == Distribution::partial_contact;
  const char* contact = r.distribution == Distribution::partial_contact ? "X" : "B'";
  if (improvement_pattern != PATTERN_TANGENT_CIRCLES) {
    lines.push_back(cp("    端趾圧の照査            ：前端の q$S1$Z"));
    const char* shear = improvement_pattern == PATTERN_BLOCK ? "    せん断の照査            ："
                                                             : "    長壁のせん断の照査      ：";
    std::string how;
    if (r.distribution == Distribution::uniform)
      how = "前端の q$S1$Z を全幅に一様に（等分布）";
    else if (partial)
      how = std::string("前端の q$S1$Z から接地幅 ") + contact + " の端の 0 まで直線的に変わる分布";
    else
      how = "前端の q$S1$Z から後端の q$S2$Z まで直線的に変わる分布";
    lines.push_back(cp(shear) + cp(how.c_str()));
  }
  const char* edge = r.governing == GoverningEdge::heel  ? "後端の q$S2$Z"
                     : r.governing == GoverningEdge::toe ? "前端の q$S1$Z"
                                                         : "q$S1$Z ＝ q$S2$Z";
  lines.push_back(cp(improvement_pattern == PATTERN_TANGENT_CIRCLES
                         ? "    内部応力度と支持力の照査：最大地盤反力 q$Smax$Z ＝ "
                         : "    支持力の照査            ：最大地盤反力 q$Smax$Z ＝ ") +
                  cp(edge) + cp("（前端と後端の大きいほう）"));
  // The width the bearing formula takes: the contact width, except for a wall-type or lattice
  // body on sand, whose formula takes the long walls' length Ll, or a value between Ll and the
  // body's width B by the walls' spacing, whatever the contact.
  const char* indent = "                              ";
  const bool wall_on_sand = (improvement_pattern == PATTERN_WALL ||
                             improvement_pattern == PATTERN_LATTICE) &&
                            cd.bearing_layer.soil_type != 1;
  if (wall_on_sand) {
    const std::optional<WallSpacing> spacing = wall_spacing(cd.body_dims);
    const std::optional<double> n = spacing ? std::optional<double>(spacing->n) : std::nullopt;
    if (n && *n >= 3)
      lines.push_back(cp(indent) + cp("有効載荷幅 ＝ 長壁の長さ Ll（n ≧ 3：接地幅によらない）"));
    else if (n && *n >= 1)
      lines.push_back(cp(indent) +
                      cp("有効載荷幅 ＝ Ll と B の間の補間（1 ≦ n ＜ 3：接地幅によらない）"));
  } else if (r.bearing_width != r.b) {
    lines.push_back(cp(indent) + engine::format_cp932("有効載荷幅 ＝ 接地幅 %s", contact));
  } else {
    lines.push_back(cp(indent) + cp("有効載荷幅 ＝ 底面の幅 B"));
  }
  return lines;
}

void write_reaction_edges_template(const ReactionResult& r, const ConditionData& cd, int c) {
  const std::string name = reaction_edges_template_name(c);
  const std::vector<std::string> lines = reaction_edges_lines(r, cd);
  engine::PrintFile file;
  open_report(file, name);
  engine::write_text_template(file, name, static_cast<int>(lines.size()), lines);
  close_report(file);
}

namespace {

int ground_reaction(const ConditionData& cd, ExternalState& state, ReactionPattern pattern) {
  for (int c = 0; c < case_count(cd); ++c) {
    const ReactionResult r = compute_ground_reaction(cd, state.chain, pattern, c);
    const std::string name = report_name(c, "05HAN");
    if (!r.computed) {
      report_not_computed(cp("地盤反力の検討"), c, r.reason);
      if (r.tension) {
        // The working up to the pull at the edge, then why the case is refused.
        engine::PrintFile file;
        open_report(file, name);
        write_ground_reaction_report(file, cd, state.chain, r, c);
        close_report(file);
        engine::write_not_computed_template(name, cp("地盤反力の検討"), c, r.reason);
      } else {
        engine::write_not_computed_report(cd, name, "改良地盤系の地盤反力", c,
                                          cp("地盤反力の検討"), r.reason);
      }
      remove_stale_report(reaction_edges_template_name(c));
      state.reaction_computed[c] = false;
      state.summary.values[c][CV_MAX_REACTION] = 0;
      state.summary.failed[c][2] = 1;
      continue;
    }
    engine::PrintFile file;
    open_report(file, name);
    write_ground_reaction_report(file, cd, state.chain, r, c);
    close_report(file);
    write_reaction_edges_template(r, cd, c);
    state.reaction_computed[c] = true;
    state.results.reaction[c][0] = r.q1;
    state.results.reaction[c][1] = r.q2;
    state.results.effective_width[c] = r.effective_width;
    state.bearing_width[c] = r.bearing_width;
    state.summary.values[c][CV_MAX_REACTION] = r.max_reaction;
  }
  return 0;
}

}  // namespace

int ground_reaction_block(const ConditionData& cd, ExternalState& state) {
  return ground_reaction(cd, state, ReactionPattern::block);
}
int ground_reaction_wall(const ConditionData& cd, ExternalState& state) {
  return ground_reaction(cd, state, ReactionPattern::wall);
}
int ground_reaction_lattice(const ConditionData& cd, ExternalState& state) {
  return ground_reaction(cd, state, ReactionPattern::lattice);
}

}  // namespace qvt::meritan
