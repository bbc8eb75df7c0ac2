// The project's own sweep: COUNT sections varied from the four samples by SEED (every pattern;
// the body's width, depth and place; several soil layers of sand and clay on both sides, a
// boundary put on purpose on a level of the section (a water level, the seabed, the seabed less
// 10 m, the body's top) and others at and near every level; about one section in three (half
// of those whose twin moves up or down) placed where the levels the engines work by arithmetic
// (the seabed less 10 m, a record's bottom as its top less its thickness) fall off the
// millimetre in binary otherwise than in its moved twin, with a boundary and clay on them; two
// water levels 0 to 2 mm apart;
// a sand or clay bearing layer, a clay's cohesion at the base drawn to 0 and below; horizontal
// and vertical external forces both ways; kh; surcharges; every value inside the range table),
// each run through the eight engines and PRANDEL /PDF together with its twins:
//   - the same section moved by a shift drawn from the whole accepted range, whole or half
//     millimetres (a half-millimetre shift gives the section the engines read to the
//     millimetre: the one moved by the shift with its half rounded up);
//   - the section with the boundary that lies on a level nudged 1 mm up, and 1 mm down.
// Each section's checks (kSectionChecks, one function each over the section's folders) hold:
//   - every run ends 0, or is refused with a message (the front end's range check before the
//     run, an engine's QVTMSG error), the same for the section and its moved twin; a run that
//     ends 0 has its report;
//   - PRANDEL makes the whole report without a message;
//   - every "＝ working ＝ value" of every page gives its printed value from its printed
//     operands exactly, to the printed value's rounding (page_workings.h);
//   - each verdict the summary judges (CAL_ANZ.DAT, the summary page DMMCALAS) reads as its
//     line says it, and the check has its page, whose verdict agrees;
//   - the moved twin gives the same numbers exactly: a coordinate differs by the shift, a moment
//     about the origin by its force times the shift, nothing else (section_shift.h);
//   - a nudge of a level by a millimetre moves each result of the summary by what a millimetre
//     moves it, never by a jump (check_nudges says how that is told).
// One line per failing section with its folder (the .MSJ/.MBJ pair and every work folder kept
// there, its findings in failures.txt, a refusal's message in refused.txt), a summary line last
// with the refusals counted by message; exit 1 on any failure, 2 on a bad argument.
//
//   qvt_sweep COUNT SEED [JOBS] [FOLDER] [FIRST]   (scripts/sweep.sh builds and runs it)
// QVT_SWEEP_CHECKS, when set, names the checks to run (check_wanted).
// FIRST (0 unless given) is the first section's number: a section is the same whatever COUNT
// and FIRST, so one found failing is run again alone by its number.
#include "common/check_lines.h"
#include "common/cp932.h"
#include "common/check_summary_format.h"
#include "common/check_verdict.h"
#include "common/condition_ranges.h"
#include "common/cp932.h"
#include "common/improvement_pattern.h"
#include "common/numtext.h"
#include "common/textfile.h"
#include "common/unit_rounding.h"
#include "data/tests/chain_runs.h"
#include "engines/common/tests/figure_texts.h"
#include "data/tests/input_use.h"
#include "data/tests/page_workings.h"
#include "data/tests/section_edits.h"
#include "data/tests/section_shift.h"
#include "engines/common/tests/engine_runs.h"
#include "frontend/model/project.h"
#include "frontend/model/snapshots.h"
#include "frontend/shell/value_ranges.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace model = qvt::model;
using namespace qvt::report_testing;
using qvt::format_fixed;

// ---------------------------------------------------------------------------------------------
// The varied sections

const char* const kSamples[] = {"sample_block_rectangle_sand", "sample_wall_caisson_clay",
                                "sample_circle_counterfort_sand", "sample_lattice_block_clay"};

class Draw {
 public:
  explicit Draw(std::uint64_t seed) : rng_(seed) {}
  double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
  // A value as a box takes it: to the thousandth (or `decimals`).
  double typed(double lo, double hi, int decimals = 3) {
    const double scale = std::pow(10.0, decimals);
    return std::round(uniform(lo, hi) * scale) / scale;
  }
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool chance(double p) { return uniform(0, 1) < p; }

 private:
  std::mt19937_64 rng_;
};

double thousandth(double v) { return std::round(v * 1000) / 1000; }

// A level at or near `level`: on it, a millimetre, a centimetre or a decimetre to either side.
double near(Draw& d, double level) {
  static const double kOffsets[] = {0, 0.001, -0.001, 0.01, -0.01, 0.1, -0.1, 0.5, -0.5};
  return thousandth(level + kOffsets[d.pick(static_cast<int>(std::size(kOffsets)))]);
}

// A level of the section a layer's boundary may be put on, by its name.
struct NamedLevel {
  std::string name;
  double level = 0;
};

// A layer boundary put on a level: the side, the boundary's pressure point, the level's name.
struct OnLevel {
  int side = 0, point = 0;
  std::string level;
};

// What a placed section asks of a side's layers: the level its first boundary goes on (by its
// name, when it lies between the side's top and bottom), and the levels whose layers are clay
// (a layer that reaches or spans one of them), so that a clay record ends on a level worked by
// arithmetic. Empty for every other section.
struct LayersWanted {
  std::string first;
  std::vector<double> clay_at;
};

// A side's layers from `top` down to `bottom`: one boundary on one of the section's levels (as
// drawn, or the one `wanted` names, when one lies between), others at and near the levels or
// anywhere between, each layer sand or clay. The boundaries that lie on a level are added to
// `on`.
void vary_side(Draw& d, model::ProjectConditions& c, int side, const std::vector<NamedLevel>& levels,
               const LayersWanted& wanted_levels, std::vector<OnLevel>& on, std::string& log) {
  model::PressurePointList& points = c.pressure_points[side];
  const double top = points.y[0], bottom = c.body_dims.dh1, x = points.x[0];
  const int wanted = 1 + d.pick(side == qvt::SIDE_ACTIVE ? 6 : 4);
  std::vector<double> cuts;
  const auto inside = [&](double y) {
    return y > bottom && y < top &&
           std::none_of(cuts.begin(), cuts.end(), [y](double o) { return std::fabs(o - y) < 0.0005; });
  };
  std::vector<NamedLevel> between;
  for (const NamedLevel& l : levels)
    if (inside(l.level)) between.push_back(l);
  if (!between.empty()) {
    std::size_t first = static_cast<std::size_t>(d.pick(static_cast<int>(between.size())));
    for (std::size_t k = 0; k < between.size(); ++k)
      if (between[k].name == wanted_levels.first) first = k;
    cuts.push_back(between[first].level);
  }
  for (int tries = 0; static_cast<int>(cuts.size()) < wanted - 1 && tries < 40; ++tries) {
    const double y = d.chance(0.7) ? near(d, levels[static_cast<std::size_t>(d.pick(static_cast<int>(levels.size())))].level)
                                   : d.typed(bottom, top);
    if (inside(y)) cuts.push_back(y);
  }
  std::sort(cuts.begin(), cuts.end(), std::greater<>());
  std::vector<double> ys = {top};
  ys.insert(ys.end(), cuts.begin(), cuts.end());
  ys.push_back(bottom);
  const int n = static_cast<int>(ys.size()) - 1;
  points.count = static_cast<model::i16>(n + 1);
  for (auto& l : c.soil_layers[side]) l = model::SoilLayer{};
  log += side == qvt::SIDE_ACTIVE ? " land" : " sea";
  for (int i = 0; i <= n; ++i) {
    points.x[static_cast<std::size_t>(i)] = x;
    points.y[static_cast<std::size_t>(i)] = ys[static_cast<std::size_t>(i)];
    // A boundary a nudge of a millimetre either way leaves between its neighbours.
    const auto k = static_cast<std::size_t>(i);
    const bool nudges = i > 0 && i < n && ys[k - 1] - ys[k] > 0.0025 && ys[k] - ys[k + 1] > 0.0025;
    for (const NamedLevel& l : levels)
      if (nudges && ys[k] == l.level) on.push_back({side, i, l.name});
  }
  for (int i = 0; i < n; ++i) {
    model::SoilLayer& l = c.soil_layers[side][static_cast<std::size_t>(i)];
    l.top_level = ys[static_cast<std::size_t>(i)];
    l.bottom_level = ys[static_cast<std::size_t>(i + 1)];
    const bool clay = d.chance(0.4) || std::any_of(wanted_levels.clay_at.begin(), wanted_levels.clay_at.end(),
                                                   [&l](double v) { return l.top_level >= v && v >= l.bottom_level; });
    l.soil_type = clay ? 1 : 0;
    l.unit_weight_air = d.typed(15.0, 20.0, 1);
    // Half of them to the thousandth, as a box takes them: products of a thousandth by a
    // millimetre carry six decimals, so a sum rounded term by term falls off the sum of its
    // printed terms (q0 = Σγ・h).
    l.unit_weight_submerged = d.typed(5.0, 11.0, d.chance(0.5) ? 3 : 1);
    if (clay) {
      l.cohesion = d.typed(10.0, 80.0, 1);
      l.cohesion_gradient = d.typed(0.0, 3.0, 1);
      // A clay's cohesion grows from its value at the reference level down, so above a deep
      // reference it shrinks, and below 0 the engines refuse the run. Most side clays keep it
      // at 0 or above at their top (the gradient cut to the tenth that does); one in ten keeps
      // its gradient, a refusal on purpose: those whose cohesion is a whole number, told from
      // the draw itself so that every other section stays as it was drawn.
      const double above = l.top_level - c.cohesion_reference_level;
      const bool keep = std::fmod(l.cohesion, 1.0) == 0;
      if (!keep && above > 0 && l.cohesion - l.cohesion_gradient * above < 0)
        l.cohesion_gradient = std::floor(l.cohesion / above * 10 - 1e-9) / 10;
    } else {
      l.phi = d.typed(25.0, 42.0, 1);
    }
    log += clay ? " c" : " s";
    log += format_fixed(l.bottom_level, 3);
  }
}

// Where arithmetic on levels typed to the millimetre leaves bits below it: the sign of a worked
// level against the same level as typed (0 where the two are one binary number).
int off_the_millimetre(double worked) {
  const double typed = thousandth(worked);
  return (worked > typed) - (worked < typed);
}

// The levels the engines work by arithmetic from the section's levels, with the section placed
// by `place` (a level v read as place(v)), each as a sign of off_the_millimetre: first the
// active seabed less 10 m, where a land boundary typed on it is judged in the band below the
// seabed or out of it; then the bottom of the land record that ends on the active seabed,
// worked as its top less its thickness (to the millimetre), judged below the seabed or on it;
// then every other record's bottom so worked between two neighbouring levels of a side: its
// boundaries, the water levels, the seabed and its 10 m below.
std::vector<int> worked_levels(const model::ProjectConditions& c, const std::function<double(double)>& place) {
  const double seabed = c.active_seabed_rule == 0 ? c.pressure_points[qvt::SIDE_PASSIVE].y[0] : c.active_seabed_level;
  std::vector<int> signs = {off_the_millimetre(place(seabed) - 10.0), 0};
  for (int side = 0; side < 2; ++side) {
    const model::PressurePointList& p = c.pressure_points[side];
    std::vector<double> levels(p.y.begin(), p.y.begin() + p.count);
    levels.insert(levels.end(), std::begin(c.water_levels), std::end(c.water_levels));
    levels.insert(levels.end(), {seabed, thousandth(seabed - 10)});
    for (double& v : levels) v = place(v);
    std::sort(levels.begin(), levels.end(), std::greater<>());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    for (std::size_t k = 0; k + 1 < levels.size(); ++k) {
      const int sign = off_the_millimetre(levels[k] - thousandth(levels[k] - levels[k + 1]));
      if (side == qvt::SIDE_ACTIVE && levels[k + 1] == place(seabed)) signs[1] = sign;
      else signs.push_back(sign);
    }
  }
  return signs;
}

// A placed section moved up or down, less than a metre, to where its levels' arithmetic falls
// off the millimetre otherwise than in its moved twin (moved by `twin`, as read): of some tries
// the place where the most worked levels differ, the first two weighed most where one of the
// two places works the level below the one typed on it, which a raw comparison takes as apart
// from it. A level compared raw there
// lands on one side of a level typed on it in the section and on the other in its twin, and
// the twin finds it.
double placing(Draw& place, const model::ProjectConditions& c, const Shift& twin) {
  double best = 0;
  int most = -1;
  for (int tries = 0; tries < 40; ++tries) {
    const double dy = place.typed(-0.999, 0.999);
    const auto at = [dy](double v) { return thousandth(v + dy); };
    const auto moved = [&](double v) { return thousandth(at(v) + twin.dy); };
    const std::vector<int> a = worked_levels(c, at), b = worked_levels(c, moved);
    int differ = 0;
    for (std::size_t k = 0; k < std::min(a.size(), b.size()); ++k)
      differ += k < 2 ? 4 * ((a[k] < 0) != (b[k] < 0)) : (a[k] != b[k]);
    if (differ > most) most = differ, best = dy;
  }
  return best;
}

// Changes the sample `m` into the section the draw makes; a text of what it chose. Half of the
// sections whose twin moves up or down (`twin`, its shift as the engines read it) are placed,
// by a draw of their own (`place`), so that every other section is drawn as before: the body
// more than 10 m high, the seismic case worked, a land boundary on the seabed less 10 m, clay
// there and across the seabed and the R.W.L., and the whole section moved to where the levels
// the engines work by arithmetic (that 10 m below, a record's bottom as its top less its
// thickness) fall off the millimetre in binary otherwise than in its twin.
std::string vary(Draw& d, Draw& place, model::ProjectModel& m, std::vector<OnLevel>& on, std::string& problem,
                 const Shift& twin) {
  model::ProjectConditions& c = m.conditions;
  std::string log;
  const bool placed = twin.dy != 0 && place.chance(0.5);
  // The body: its width, its bottom and the short walls' depth.
  if (d.chance(0.8)) {
    const double width = d.chance(0.85) ? d.typed(8.0, 40.0) : d.typed(40.0, 400.0);
    problem = edits::body_of_width(m, width);
    if (!problem.empty()) return log;
  }
  const double body_top = c.pressure_points[qvt::SIDE_PASSIVE].y[0];
  if (d.chance(0.8)) {
    problem = edits::reframe_body(m, c.body_dims.width, thousandth(body_top - d.typed(2.0, 25.0)));
    if (!problem.empty()) return log;
  }
  if (placed && body_top - c.body_dims.dh1 < 10.5) {
    problem = edits::reframe_body(m, c.body_dims.width, thousandth(body_top - place.typed(10.5, 25.0)));
    if (!problem.empty()) return log;
  }
  model::ImprovedBodyDims& b = c.body_dims;
  const double body_height = thousandth(body_top - b.dh1);
  if (qvt::has_short_walls(c.improvement_pattern)) {
    b.ds = std::min(b.ds, body_height);
    if (d.chance(0.5)) b.ds = d.typed(0.5, body_height);
    b.dl = thousandth(body_height - b.ds);
  }
  log += "B " + format_fixed(b.width, 3) + " bottom " + format_fixed(b.dh1, 3);
  // The water: L.W.L. <= R.W.L. <= H.W.L., below the ground behind the wall.
  double& hwl = c.water_levels[0];
  double& lwl = c.water_levels[1];
  double& rwl = c.water_levels[2];
  // Two of them 0 to 2 mm apart now and then.
  lwl = d.typed(-1.5, 1.0);
  rwl = thousandth(lwl + (d.chance(0.25) ? d.pick(3) * 0.001 : d.typed(0.0, 1.5)));
  hwl = thousandth(d.chance(0.15) ? rwl + d.pick(3) * 0.001 : std::max(rwl, lwl + d.typed(0.5, 2.5)));
  log += " LWL " + format_fixed(lwl, 3) + " RWL " + format_fixed(rwl, 3);
  // The seismic coefficients and the dynamic water by Westergaard over the water in front.
  c.seismic_check = d.chance(0.8) || placed ? 2 : 0;
  c.seismic_coef_mode = 0;
  c.seismic_coef_earth = d.typed(0.05, 0.25, 2);
  c.seismic_coef_inertia = d.chance(0.7) ? c.seismic_coef_earth : d.typed(0.05, 0.3, 2);
  c.apparent_seismic_coef = std::min(1.0, thousandth(2 * c.seismic_coef_earth));
  const double depth = lwl - body_top;
  c.dynamic_water_force = thousandth(7.0 / 12.0 * c.seismic_coef_inertia * c.water_unit_weight * depth * depth);
  c.dynamic_water_level = thousandth(body_top + 0.4 * depth);
  log += " kh " + format_fixed(c.seismic_coef_earth, 2) + "/" + format_fixed(c.seismic_coef_inertia, 2);
  if (c.seismic_check == 0) log += " normal only";
  // The surcharges.
  c.surface_surcharge[0] = d.typed(0.0, 30.0, 1);
  c.surface_surcharge[1] = thousandth(c.surface_surcharge[0] / 2);
  for (auto& t : c.top_surcharges)
    if (t.x_max > t.x_min) t.load[0] = d.typed(0.0, 30.0, 1), t.load[1] = thousandth(t.load[0] / 2);
  if (d.chance(0.2)) c.seabed_surcharge[0] = d.typed(0.0, 10.0, 1), c.seabed_surcharge[1] = thousandth(c.seabed_surcharge[0] / 2);
  // External forces, horizontal and vertical, each either way, on the body or above it.
  for (int k = 0; k < 2; ++k) {
    c.external_force_counts[k] = static_cast<model::i16>(d.chance(0.4) ? 1 + d.pick(2) : 0);
    for (int f = 0; f < c.external_force_counts[k]; ++f) {
      model::ExternalForce& e = c.external_forces[k][f];
      e.name = "F" + std::to_string(f + 1);
      e.horizontal = (d.chance(0.5) ? -1 : 1) * d.typed(1.0, 300.0, 1);
      e.vertical = (d.chance(0.5) ? -1 : 1) * d.typed(1.0, 500.0, 1);
      e.x = d.typed(b.ref_x, b.ref_x + b.width);
      e.y = d.typed(b.dh1, body_top + 3.0);
      log += " F" + std::to_string(k) + " " + format_fixed(e.horizontal, 1) + "/" + format_fixed(e.vertical, 1);
    }
  }
  // The bearing layer, sand or clay.
  model::BearingLayer& bl = c.bearing_layer;
  if (d.chance(0.5)) {
    bl = model::BearingLayer{};
    bl.soil_type = 0;
    bl.unit_weight = d.typed(8.0, 11.0, 1);
    bl.shape_factor = d.chance(0.5) ? 0.5 : 1.0;
    bl.mean_n = 52;
    bl.phi_formula = 0;
    bl.phi = 40.0;
    bl.bearing_nr = 114.0;
    bl.bearing_nq = 80.0;
    bl.friction_rule = 1;
    log += " sand bearing";
  } else {
    bl = model::BearingLayer{};
    bl.soil_type = 1;
    bl.unit_weight = d.typed(6.0, 9.0, 1);
    bl.shape_factor = 1.0;
    bl.cohesion = d.typed(100.0, 400.0, 1);
    bl.cohesion_gradient = d.typed(0.0, 5.0, 1);
    bl.friction_rule = 1;
    bl.founding_type = 1;
    c.cohesion_reference_level = d.chance(0.6) ? body_top : near(d, d.typed(b.dh1, body_top));
    // Now and then a reference level so far below the base that its cohesion there,
    // c0 + kc (reference - base), is 0 exactly (kc a whole number, the depth in decimetres)
    // or below.
    if (d.chance(0.3)) {
      bl.cohesion_gradient = 1 + d.pick(5);
      const double depth = (50 + d.pick(250)) / 10.0;
      bl.cohesion = thousandth(bl.cohesion_gradient * depth);
      c.cohesion_reference_level = thousandth(b.dh1 - depth - (d.chance(0.5) ? 0 : d.typed(0.001, 2.0)));
    }
    log += " clay bearing c0 " + format_fixed(bl.cohesion, 3) + " kc " +
           format_fixed(bl.cohesion_gradient, 1) + " at " + format_fixed(c.cohesion_reference_level, 3);
  }
  // The soil layers of both sides, their boundaries at and near every level.
  // The seabed is the sea side's top and the body's top; the body's bottom ends both sides.
  const std::vector<NamedLevel> levels = {
      {"H.W.L.", hwl}, {"L.W.L.", lwl}, {"R.W.L.", rwl}, {"the seabed (the body's top)", body_top},
      {"the seabed less 10 m", thousandth(body_top - 10)}, {"the body's bottom", b.dh1},
      {"the active seabed", c.active_seabed_level}, {"the cohesion's reference level", c.cohesion_reference_level},
      {"the dynamic water level", c.dynamic_water_level}};
  log += ";";
  const double seabed = c.active_seabed_rule == 0 ? body_top : c.active_seabed_level;
  const LayersWanted land = placed ? LayersWanted{"the seabed less 10 m", {thousandth(seabed - 10), seabed, rwl}}
                                   : LayersWanted{};
  vary_side(d, c, qvt::SIDE_PASSIVE, levels, {}, on, log);
  vary_side(d, c, qvt::SIDE_ACTIVE, levels, land, on, log);
  for (const OnLevel& o : on)
    log += std::string(o.side == qvt::SIDE_ACTIVE ? "; land" : "; sea") + " boundary " +
           std::to_string(o.point) + " on " + o.level;
  if (placed) {
    const double dy = placing(place, c, twin);
    problem = shift_section(m, {0, dy});
    log += "; placed " + format_fixed(dy, 3);
  }
  return log;
}

// The shift of the moved twin, drawn from the whole accepted range: a few millimetres to the
// kilometres up to the section's extent along x, both ways; down as deep, up as far as the land
// side's levels may go. Half of the shifts are whole millimetres and a half, small ones too, so
// that the moved section straddles the datum: a level is read to the millimetre with its half
// up (towards +infinity), so every point moves by the same whole millimetre, the one above the
// half, on either side of the datum, where halves away from zero would tear the section apart
// (a body from 0 to 16 m moved by -0.0005 m read as 16.001 m wide).
struct DrawnShift {
  Shift drawn;  // as the twin's points are moved, halves and all
  Shift read;   // as the engines must read it: whole millimetres, worked here in decimal
};

DrawnShift draw_shift(Draw& d) {
  auto magnitude = [&d](double most) {
    switch (d.pick(4)) {
      case 0: return d.typed(0.001, 1.0);
      case 1: return d.typed(1.0, 1000.0);
      case 2: return d.typed(1000.0, most);
      default: return std::min(most, thousandth(9999.999 + d.pick(3) * 0.001));
    }
  };
  // A whole-millimetre v, now and then made v + 0.0005 (read v + 0.001) or v - 0.0005 (read v).
  auto half = [&d](double v, double& drawn, double& read) {
    drawn = read = v;
    if (!d.chance(0.5)) return;
    const bool up = d.chance(0.5);
    drawn = v + (up ? 0.0005 : -0.0005);
    read = up ? thousandth(v + 0.001) : v;
  };
  DrawnShift s;
  const int kind = d.pick(3);  // along x, in y, both
  if (kind != 1) half((d.chance(0.5) ? -1 : 1) * magnitude(99000.0), s.drawn.dx, s.read.dx);
  if (kind != 0) half(d.chance(0.5) ? -magnitude(98000.0) : std::min(magnitude(900.0), 900.0), s.drawn.dy, s.read.dy);
  return s;
}

bool has_half(const DrawnShift& s) { return s.drawn.dx != s.read.dx || s.drawn.dy != s.read.dy; }

// ---------------------------------------------------------------------------------------------
// One section and its twin

std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

// The engines' messages that stop a run, one a line: an error, or a question answered いいえ
// (a run that goes on only where its user says so).
std::string engine_errors(const fs::path& dir) {
  std::string out;
  for (const std::string& line : qvt::split_lines(qvt::engine::testing::work_file(dir, "stderr.txt")))
    for (const char* kind : {"QVTMSG\terror\t", "QVTMSG\tquestion\t"})
      if (line.rfind(kind, 0) == 0) out += line.substr(std::strlen(kind)) + "\n";
  return out;
}

// Every check the summary judges has its page, where the check shows the verdict of its line.
const char* const kCheckPages[qvt::CHECK_LINE_COUNT] = {"03KAT", "04TEN", "06SIJ", "07TAN",
                                                        "08SEN", "08SEN", "09NUK", "08ORK"};

// The texts of a line between its blanks.
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::string word;
  for (std::size_t i = 0; i <= line.size(); ++i) {
    const bool blank = i == line.size() || line[i] == ' ' || line.compare(i, 3, "　") == 0;
    if (!blank) {
      word += line[i];
      continue;
    }
    if (!word.empty()) out.push_back(word);
    word.clear();
    if (i < line.size() && line[i] != ' ') i += 2;
  }
  return out;
}

// Whether a page's word shows `expected` (three decimals): the same, or cut to fewer decimals
// where the page gives it less room ("1460.0" for 1460.084, never rounded up).
bool shows(const std::string& word, const std::string& expected) {
  if (word == expected) return true;
  if (expected.rfind(word, 0) != 0 || word.empty()) return false;
  const std::string rest = expected.substr(word.size());
  const bool cut_after_point = word.find('.') != std::string::npos;
  const bool cut_at_point = rest[0] == '.';
  return (cut_after_point || cut_at_point) &&
         rest.find_first_not_of(".0123456789") == std::string::npos;
}

// Whether the words `wanted` stand one after the other in `line`.
bool has_run(const std::vector<std::string>& line, const std::vector<std::string>& wanted) {
  for (std::size_t i = 0; i + wanted.size() <= line.size(); ++i) {
    bool all = true;
    for (std::size_t k = 0; all && k < wanted.size(); ++k) all = shows(line[i + k], wanted[k]);
    if (all) return true;
  }
  return false;
}

void check_verdicts(const fs::path& dir, int pattern,
                    const std::map<std::string, std::vector<std::string>>& pages,
                    std::vector<std::string>& failures) {
  const auto summary = qvt::parse_check_summary(
      qvt::split_lines(qvt::engine::testing::work_file(dir, "CAL_ANZ.DAT")));
  if (!summary) {
    failures.push_back("CAL_ANZ.DAT does not read");
    return;
  }
  const bool seismic = pages.count("DM1000JZ.PDT") != 0;
  const auto summary_page = pages.find("DMMCALAS.PDT");
  for (int c = 0; c < (seismic ? 2 : 1); ++c)
    for (int k = 0; k < qvt::CHECK_LINE_COUNT; ++k) {
      if (!qvt::check_line_in_pattern(k, pattern)) continue;
      const qvt::CheckLine line = qvt::check_summary_line(*summary, c, k);
      if (qvt::check_line_not_applicable(k, line)) continue;
      const qvt::CheckRowText row =
          qvt::check_row_text(k, line, [](double v, int n) { return qvt::format_fixed(v, n); });
      const std::string mark = row.failed ? "ＯＵＴ" : "ＯＫ";
      const std::string other = row.failed ? "ＯＫ" : "ＯＵＴ";
      const std::string name = std::string(qvt::check_line_row(k).message_name) +
                               (c == 0 ? "〈常時〉" : "〈地震時〉");
      // The summary page's row: the value, the sign, the limit and the mark of the case.
      std::vector<std::string> cell = words(row.cell());
      cell.push_back(mark);
      bool in_summary = false;
      if (summary_page != pages.end())
        for (const std::string& l : summary_page->second) in_summary = in_summary || has_run(words(l), cell);
      if (!in_summary)
        failures.push_back(name + ": the summary page DMMCALAS has no row \"" + row.cell() + " " +
                           mark + "\" as CAL_ANZ.DAT says");
      // Its own page.
      const std::string file = "DM" + std::to_string(c) + kCheckPages[k] + ".PDT";
      const auto own = pages.find(file);
      if (own == pages.end()) {
        failures.push_back(name + ": judged " + mark + " by the summary, no page " + file);
        continue;
      }
      // A value not computed: its page says why and passes nothing, unless another check
      // shares the page.
      if (row.value == "－") {
        const bool shared = std::count(std::begin(kCheckPages), std::end(kCheckPages),
                                       std::string(kCheckPages[k])) > 1;
        for (const std::string& l : own->second)
          if (!shared && l.find("ＯＫ") != std::string::npos) {
            failures.push_back(name + ": not computed in the summary, " + file + " says ＯＫ: " + l);
            break;
          }
        continue;
      }
      std::string value = row.value;
      std::erase(value, '|');
      bool agrees = false, contradicts = false;
      for (const std::string& l : own->second) {
        const std::vector<std::string> w = words(l);
        const bool has_value = std::any_of(w.begin(), w.end(), [&](const std::string& x) {
          std::string y = x;
          std::erase(y, '|');
          return shows(y, value) || (value[0] == '-' && shows(y, value.substr(1)));
        });
        if (!has_value) continue;
        if (l.find(mark) != std::string::npos) agrees = true;
        else if (l.find(other) != std::string::npos) contradicts = true;
      }
      if (!agrees)
        failures.push_back(name + ": " + file +
                           (contradicts ? " gives the other verdict of " : " shows no verdict of ") +
                           value + " " + mark + " (CAL_ANZ.DAT)");
    }
}

// ---------------------------------------------------------------------------------------------
// A section's runs

// What a run of the chain ended with: refused with a message, failed without one, or run.
struct Run {
  std::string refused;  // the message of a refusal, empty when the run went through
  std::vector<std::string> failures;
};

// A change made to the varied section before it is written: a shift, a nudge.
using Edit = std::function<std::string(model::ProjectModel&)>;

// Writes the section's input (and its .MSJ/.MBJ pair) into dir and runs the chain there.
Run run_one(const fs::path& dir, const char* sample, std::uint64_t seed, const Shift& twin, const Edit& edit,
            std::string& log, std::vector<OnLevel>& on, int& pattern) {
  Run r;
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  std::string problem, outside;
  on.clear();
  const std::string input = qvt::engine::testing::project_input_error(
      dir, fs::path(QVT_SOURCE_DIR) / "data" / "samples" / sample,
      [&](model::ProjectModel& m) {
        Draw d(seed), place(seed ^ 0x9E3779B97F4A7C15ull);
        log = vary(d, place, m, on, problem, twin);
        if (problem.empty() && edit) problem = edit(m);
        pattern = m.conditions.improvement_pattern;
        qvt::engine::testing::LastMessage rec;
        model::write_project_files(m, (dir / "section").string(), false, rec);
        const auto values = qvt::shell::values_outside_ranges(m);
        if (!values.empty())
          outside = qvt::shell::values_outside_ranges_text(qvt::shell::kMsgRunOutsideRanges, values);
      });
  if (!problem.empty()) {
    r.failures.push_back("sweep: the section is not made: " + problem);
    return r;
  }
  if (!outside.empty()) {
    r.refused = "front end: " + outside;
    return r;
  }
  if (!input.empty()) {
    // A refusal says why: the writer's message follows its code ("... (-1): 粘着力が…").
    const std::size_t why = input.find("): ");
    if (why == std::string::npos || input.find_first_not_of(' ', why + 3) == std::string::npos)
      r.failures.push_back("the front end refused the run without a message: " + input);
    else
      r.refused = "front end: " + input;
    return r;
  }
  const Outcome o = run_chain(dir);
  if (!o.failures.empty()) {
    const std::string errors = engine_errors(dir);
    // The engine and its exit, then its messages once each (the failure's own text is the
    // whole standard error, whose first line is the first message).
    const std::size_t exit_at = o.failures.front().find(" exit 1:");
    if (exit_at != std::string::npos && !errors.empty())
      r.refused = o.failures.front().substr(0, exit_at + std::strlen(" exit 1:")) + " " + errors;
    else
      r.failures.push_back("an engine ended without a message: " + first_line(o.failures.front()));
    return r;
  }
  if (o.viewer_exit != 0 || !o.viewer_messages.empty())
    r.failures.push_back("PRANDEL /PDF ended " + std::to_string(o.viewer_exit) + ": " +
                         first_line(o.viewer_messages));
  // A run that ends 0 has its whole report.
  if (!fs::exists(dir / "report.pdf")) r.failures.push_back("the run ended 0 and left no report.pdf");
  return r;
}

// A boundary of the section moved by `delta` (a nudge of a millimetre): its pressure point and
// the two layers it parts. Empty when done; why not when a layer would be a millimetre or less.
std::string nudge_boundary(model::ProjectModel& m, const OnLevel& b, double delta) {
  model::ProjectConditions& c = m.conditions;
  model::PressurePointList& points = c.pressure_points[b.side];
  const auto i = static_cast<std::size_t>(b.point);
  const double y = thousandth(points.y[i] + delta);
  if (!(points.y[i - 1] - y > 0.0015 && y - points.y[i + 1] > 0.0015))
    return "the nudge leaves a layer a millimetre thick or less";
  points.y[i] = y;
  c.soil_layers[b.side][i - 1].bottom_level = y;
  c.soil_layers[b.side][i].top_level = y;
  return "";
}

// ---------------------------------------------------------------------------------------------
// A section's checks: each a function of the section's folders that returns its findings (one
// text each). A new check is one more function and one more line of kSectionChecks.

// A run of the section in its folder, and what it is: "at" (as drawn), "moved" (its moved
// twin), "nudged up"/"nudged down" (a boundary on a level nudged by a millimetre).
struct SectionRun {
  std::string name;
  fs::path folder;
};

struct SectionFolders {
  fs::path folder;                // the section's own folder
  std::vector<SectionRun> runs;   // every run, the one as drawn first
  int pattern = 0;                // the improvement pattern
  DrawnShift shift;               // the moved twin's shift, as drawn and as read
  std::optional<OnLevel> nudged;  // the boundary the nudges moved

  const fs::path* run(const std::string& name) const {
    for (const SectionRun& r : runs)
      if (r.name == name) return &r.folder;
    return nullptr;
  }
};

using Findings = std::vector<std::string>;

// Every page of each run: its workings and its verdicts.
Findings check_pages(const SectionFolders& s) {
  Findings out;
  for (const SectionRun& run : s.runs) {
    const qvt::viewer::Report report = laid_out_report(run.folder);
    std::map<std::string, std::vector<std::string>> pages;
    Checked checked;
    for (std::size_t n = 0; n < report.pages.size(); ++n) {
      const qvt::viewer::Page& page = report.pages[n];
      const std::string& file = report.sections[static_cast<std::size_t>(page.report)].file;
      std::vector<std::string> lines = page_lines(page);
      check_workings(file + " page " + std::to_string(n + 1), lines, checked);
      auto& all = pages[file];
      all.insert(all.end(), lines.begin(), lines.end());
    }
    Findings found;
    for (const std::string& miss : checked.misses) found.push_back("working: " + miss);
    check_verdicts(run.folder, s.pattern, pages, found);
    for (const std::string& f : found) out.push_back(run.name + ": " + f);
  }
  return out;
}

// The moved twin against the section as drawn, moved by the shift the engines read.
Findings check_moved_twin(const SectionFolders& s) {
  const fs::path* at = s.run("at");
  const fs::path* moved = s.run("moved");
  if (!at || !moved) return {};
  const Shift read = s.shift.read;
  const std::string what = has_half(s.shift) ? "moved by a half millimetre: " : "moved: ";
  Findings out;
  for (const std::string& d : chain_differences(*at, *moved, read)) out.push_back(what + d);
  for (const auto& entry : fs::directory_iterator(*at))
    if (is_text_result(entry.path()))
      for (const std::string& d : text_differences(*at, *moved, entry.path().filename().string(), read))
        out.push_back(what + d);
  return out;
}

// A result of the section and the twins nudged down and up by a millimetre.
struct Nudged {
  std::string name;
  double down = 0, at = 0, up = 0;
};

// The results a nudge may move: the summary's value and limit of each check it judges, both
// cases, and the force summaries the checks are worked from (result chain).
std::optional<std::vector<std::pair<std::string, double>>> nudge_results(const fs::path& dir,
                                                                          int pattern) {
  const auto summary = qvt::parse_check_summary(
      qvt::split_lines(qvt::engine::testing::work_file(dir, "CAL_ANZ.DAT")));
  if (!summary) return std::nullopt;
  std::vector<std::pair<std::string, double>> out;
  for (int c = 0; c < 2; ++c)
    for (int k = 0; k < qvt::CHECK_LINE_COUNT; ++k) {
      if (!qvt::check_line_in_pattern(k, pattern)) continue;
      const qvt::CheckLine line = qvt::check_summary_line(*summary, c, k);
      const std::string name = std::string(qvt::check_line_row(k).message_name) + (c == 0 ? "〈常時〉" : "〈地震時〉");
      // A check not computed carries no value; its turning so is a jump of its own.
      const bool none = qvt::check_line_not_applicable(k, line);
      out.emplace_back(name + " computed", none ? 0.0 : 1.0);
      if (none) continue;
      out.emplace_back(name + " value", line.value);
      out.emplace_back(name + " limit", line.limit);
    }
  const std::string chain = qvt::read_file_bytes(dir / qvt::kResultChainFileName).value_or("");
  const std::size_t pressures = qvt::result_chain_size(qvt::ChainStage::earth_pressure);
  if (chain.size() < pressures) return std::nullopt;
  const auto layers = qvt::engine::decode_result_chain_layers(chain.substr(0, pressures), qvt::ChainStage::earth_pressure);
  if (!layers) return std::nullopt;
  for (int c = 0; c < 2; ++c)
    for (std::size_t i = 0; i < std::size(layers->base.force_summary[c].slot); ++i)
      out.emplace_back("force summary " + std::to_string(c) + " slot " + std::to_string(i),
                       layers->base.force_summary[c].slot[i]);
  return out;
}

// A nudge of one level by a millimetre moves a result by what a millimetre moves it, never by a
// jump. Told from the three runs (down, at, up), each result's one-sided changes
// d- = at - down and d+ = up - at:
//   - either within kMillimetreMoves: two units of the printed thousandth (the roundings of the
//     two values) and 0.2 % of the result: a section is some metres tall at least, and a
//     millimetre of one level changes a thickness, an arm or a depth by 1/2000 of 2 m, which
//     moves a pressure times an area times an arm by some 0.15 % at most;
//   - or a steep but even slope: both the same way and neither more than three times the
//     other (a result the level moves much, as much on both sides);
//   - or a kink: the level is where the method starts or stops taking a part (a layer's share
//     below the body's top, say), so one side moves by what a millimetre of that part carries,
//     the other by another slope or none. Each side that moves more than kMillimetreMoves is
//     run once more, the level nudged 2 mm that way: a slope goes on by as much again (within
//     kMillimetreMoves), where a jump at the level moves no further. A jump is never taken for
//     a kink so: it would have to be its own slope to the digit.
// anything else is a jump, found, unless the method itself makes it (kMethodJumps).
constexpr double kMillimetreMovesDigits = 0.002;
constexpr double kMillimetreMovesShare = 0.002;

// Findings of the ctest's seed that are open and judged, each with why: the sweep prints them as
// KNOWN and does not count them, so that any other finding still fails the run. Keyed by seed,
// section and a text the finding holds, so a new finding of the same kind elsewhere is not hidden.
// None is open today (the entry below holds no text and matches nothing).
struct KnownFinding {
  long long seed;
  int section;
  const char* holds;
  const char* why;
};
const KnownFinding kKnownFindings[] = {
    {-1, -1, nullptr, nullptr},
};

bool known_finding(long long seed, int section, const std::string& finding) {
  for (const KnownFinding& k : kKnownFindings)
    if (k.holds && k.seed == seed && k.section == section && finding.find(k.holds) != std::string::npos)
      return true;
  return false;
}

// The sides of a nudge on which a result moves more than a millimetre moves it.
struct NudgeSides {
  bool down = false, up = false;
};

// The position of the resultant on the ground reaction page of case c (DM005HAN/DM105HAN), as
// its working prints it: "(Mr － Mo) / V ＝ 7.352 m", and the vertical force V it is divided by
// ("/ (3098.701 ＋ 185.539)" or "/ 3098.701").
struct ReactionPosition {
  double x = 0, v = 0;
};
std::optional<ReactionPosition> reaction_position(const fs::path& dir, int c) {
  const auto bytes = qvt::read_file_bytes(dir / ("DM" + std::to_string(c) + "05HAN.PDT"));
  if (!bytes) return std::nullopt;
  for (const std::string& line : qvt::split_lines(qvt::cp932_to_utf8_lossy(*bytes))) {
    const std::size_t eq = line.rfind("＝ "), over = line.find(") / ");
    if (over == std::string::npos || eq == std::string::npos || eq < over || !line.ends_with(" m")) continue;
    ReactionPosition r;
    r.x = std::strtod(line.c_str() + eq + std::strlen("＝ "), nullptr);
    const std::string v = line.substr(over + 4, eq - over - 4);
    double sign = 1;
    for (std::size_t at = 0; at < v.size();) {
      if (v.compare(at, std::strlen("＋"), "＋") == 0) sign = 1, at += std::strlen("＋");
      else if (v.compare(at, std::strlen("－"), "－") == 0) sign = -1, at += std::strlen("－");
      else if (std::isdigit(static_cast<unsigned char>(v[at])) || v[at] == '-') {
        char* end = nullptr;
        r.v += sign * std::strtod(v.c_str() + at, &end);
        at = static_cast<std::size_t>(end - v.c_str());
      } else ++at;
    }
    return r;
  }
  return std::nullopt;
}

// The lines of a run's page as UTF-8 text, none when it does not read.
std::vector<std::string> page_lines(const fs::path& dir, const char* name) {
  const auto bytes = qvt::read_file_bytes(dir / name);
  if (!bytes) return {};
  return qvt::split_lines(qvt::cp932_to_utf8_lossy(*bytes));
}

// The clay's seismic failure angles ζ at the top and bottom of each land row (fields 04 and 05
// of the rows of the seismic coefficient table, DM102DAT), as printed to 0.1 degree, upper
// first. A sand row's dashes are left out: a nudge that moves a sand boundary across a level
// the engine splits the layers at (the seabed) adds a sand row a millimetre thick, and the clay
// rows below must still be compared row for row.
std::vector<double> seismic_clay_angles(const fs::path& dir) {
  std::vector<double> out;
  bool row = false;
  for (const std::string& line : page_lines(dir, "DM102DAT.PDT")) {
    if (line.rfind("$", 0) == 0) {
      row = line.rfind("$0  JS_DTK2", 0) == 0;
      continue;
    }
    if (row && (line.rfind("04  ", 0) == 0 || line.rfind("05  ", 0) == 0)) {
      char* end = nullptr;
      const double v = std::strtod(line.c_str() + 4, &end);
      if (end != line.c_str() + 4) out.push_back(v);
    }
  }
  return out;
}

// A seismic result of a section whose nudge on each steep side stepped a clay's printed ζ by
// one tenth of a degree, and nothing else of them by more.
bool clay_angle_stepped(const fs::path& at, const fs::path* down, const fs::path* up,
                        const std::string& result, NudgeSides steep) {
  if (result.rfind("force summary 1 ", 0) != 0 && result.find("〈地震時〉") == std::string::npos)
    return false;
  const std::vector<double> a = seismic_clay_angles(at);
  const auto one_tenth = [&](const fs::path* side) {
    if (!side) return false;
    const std::vector<double> b = seismic_clay_angles(*side);
    if (a.empty() || a.size() != b.size()) return false;
    bool stepped = false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (a[i] == b[i]) continue;
      if (std::fabs(std::fabs(a[i] - b[i]) - 0.1) > 1e-9) return false;
      stepped = true;
    }
    return stepped;
  };
  return (!steep.down || one_tenth(down)) && (!steep.up || one_tenth(up));
}

// A table of forces summed as printed, as its page prints it: the total force and moment of its
// total line and the longest arm of its rows. The active side's adhesion (M_FTYA_A.PFM: six
// fields, "計" the total, a row's working holding "=") and the active pressure's vertical
// component of case c (SD_EN_c+1.PFM: five fields, "合　　　計" the total, a row's working
// holding "x"; the lines of digits between rows are its layout).
struct ForceTablePage {
  double force = 0, moment = 0, arm = 0;
};
std::vector<std::string> table_fields(const std::string& line) {
  std::vector<std::string> f;
  for (std::size_t from = 0;;) {
    const std::size_t comma = line.find(',', from);
    f.push_back(line.substr(from, comma - from));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return f;
}

std::optional<ForceTablePage> force_table_page(const fs::path& dir, const std::string& page) {
  const bool adhesion = page == "M_FTYA_A.PFM";
  const std::size_t fields = adhesion ? 6 : 5, force_at = adhesion ? 3 : 2, arm_at = fields - 2;
  std::optional<ForceTablePage> out;
  double arm = 0;
  for (const std::string& line : page_lines(dir, page.c_str())) {
    const std::vector<std::string> f = table_fields(line);
    if (f.size() != fields) continue;
    const bool total = adhesion ? f[0] == "計" : f[0] == "合　　　計";
    const bool row = f[1].find(adhesion ? '=' : 'x') != std::string::npos;
    if (total)
      out = ForceTablePage{std::strtod(f[force_at].c_str(), nullptr),
                           std::strtod(f[fields - 1].c_str(), nullptr), 0};
    else if (row)
      arm = std::max(arm, std::fabs(std::strtod(f[arm_at].c_str(), nullptr)));
  }
  if (out) out->arm = arm;
  return out;
}

// The slack the pressure tables' printed arms give the resultant's position in case c: each row's
// moment is its force times its arm as printed to the millimetre, half a millimetre off at most,
// so between two runs the moments summed from the rows may move by up to a thousandth of each
// row's force more than the exact ones; divided by V, the position by as much more. The tables
// of the earth and water pressures of both sides (SD_*, JD_* of the case), five fields, a row's
// working holding "x".
double printed_arm_slack(const fs::path& dir, int c) {
  const auto r = reaction_position(dir, c);
  if (!r || !(r->v > 0)) return 0;
  double forces = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if ((name.rfind("SD_", 0) != 0 && name.rfind("JD_", 0) != 0) ||
        !name.ends_with("_" + std::to_string(c + 1) + ".PFM"))
      continue;
    for (const std::string& line : page_lines(dir, name.c_str())) {
      const std::vector<std::string> f = table_fields(line);
      // A row with no arm (a vertical component taken at the toe) has no rounding in its moment.
      if (f.size() == 5 && f[1].find('x') != std::string::npos && std::strtod(f[3].c_str(), nullptr) != 0)
        forces += std::fabs(std::strtod(f[2].c_str(), nullptr));
    }
  }
  return forces * 0.001 / r->v;
}

// A check's value of a case whose nudge on each steep side moved the resultant's printed
// position by one unit of its last digit, a millimetre, or by more where the pressure rows'
// printed arms account for it (printed_arm_slack).
bool reaction_stepped(const fs::path& at, const fs::path* down, const fs::path* up,
                      const std::string& result, NudgeSides steep) {
  if (!result.ends_with(" value")) return false;
  const int c = result.find("〈地震時〉") != std::string::npos ? 1 : 0;
  const auto x = reaction_position(at, c);
  const double at_slack = printed_arm_slack(at, c);
  const auto stepped = [&](const fs::path* side) {
    const auto y = side ? reaction_position(*side, c) : std::nullopt;
    if (!x || !y) return false;
    const double moved = std::fabs(x->x - y->x);
    const double slack = std::max(at_slack, printed_arm_slack(*side, c));
    return moved > 0.001 - 1e-9 && moved < 0.001 + slack + 1e-9;
  };
  return (!steep.down || stepped(down)) && (!steep.up || stepped(up));
}

// The moment of a force table whose nudge on each steep side moved the moment by what it moved
// the printed total force times the arm, within the moment's own rounding: the moment follows
// the force, which is held to the rule on its own (the adhesion's moment, slot 29, follows slot
// 14; the active vertical component's, slot 26, slot 11), so a step of the moment is the
// rounding of the force to its thousandth times the arm.
bool table_force_stepped(const fs::path& at, const fs::path* down, const fs::path* up,
                         const std::string& result, NudgeSides steep) {
  std::string page;
  if (result.ends_with(" slot 29")) page = "M_FTYA_A.PFM";
  else if (result == "force summary 0 slot 26") page = "SD_EN_1.PFM";
  else if (result == "force summary 1 slot 26") page = "SD_EN_2.PFM";
  else return false;
  const auto a = force_table_page(at, page);
  const auto one_unit = [&](const fs::path* side) {
    const auto b = side ? force_table_page(*side, page) : std::nullopt;
    if (!a || !b || a->arm <= 0) return false;
    const double force = b->force - a->force, moment = b->moment - a->moment;
    return force != 0 && std::fabs(std::fabs(moment) - std::fabs(force) * a->arm) <= 0.001 + 1e-9;
  };
  return (!steep.down || one_unit(down)) && (!steep.up || one_unit(up));
}

// The jumps the method itself makes, each with why and where it is taken: a finding of the
// nudges is a fault until it is shown to be one of the method's own and listed here.
struct MethodJump {
  const char* result;  // the start of the result's name
  const char* why;
  // Whether it is the jump here: the section's run as drawn, nudged down and up, the steep sides.
  bool (*where)(const fs::path& at, const fs::path* down, const fs::path* up, const std::string& result,
                NudgeSides steep);
};
const MethodJump kMethodJumps[] = {
    {"",
     "the ground reaction's position x and eccentricity e are rounded to the millimetre and every "
     "check worked from the reaction (its pressures, the bearing's effective width B' = B - 2e, the "
     "toe's pressure) is worked from them as printed, so a nudge that moves the resultant by a "
     "twentieth of a millimetre across a half steps those checks by what a millimetre of e moves "
     "them: on a narrow B' or a difference of large pressures that is more than a millimetre of a "
     "level moves a result. The moments x is worked from are the pressure rows' forces times their "
     "arms as printed to the millimetre, so x may step by more than a unit where the rows' forces "
     "are large against V (a passive row of 3228 kN/m whose arm rounds to 6.020 at the level and at "
     "1 mm above it, 6.019 and 6.021 on either side). Taken only for a check's value whose printed "
     "x moved by one unit on each steep side, or by no more than a unit and a thousandth of the "
     "pressure rows' forces over V; the force summaries the reaction is worked from stay held to "
     "the rule, so a jump of the pressures at the level is still found",
     reaction_stepped},
    {"",
     "the seismic failure angle ζ of a clay is rounded to 0.1 degree and the active pressure is "
     "worked from it: near a small ζ (tan² ζ = 1 - tan θ (S + 2w) / 2c close to 0) the term "
     "c / (cos ζ sin ζ) moves by some 2 % for a tenth of a degree, so a nudge that moves ζ by a "
     "twentieth of a degree across a half steps the pressure and its force and moment. Taken "
     "only for a seismic result where a clay's ζ printed on the seismic coefficient table "
     "stepped by 0.1 on each steep side and no other printed ζ moved more",
     clay_angle_stepped},
    {"force summary ",
     "the active side's adhesion and the active pressure's vertical component are summed from "
     "their rows as printed, each rounded to the thousandth, and a total's moment about the toe "
     "is that force times the arm, the body's width, so a nudge that moves a row across a half "
     "(or parts a rectangle of a millimetre's layer into two triangles, each rounded) steps the "
     "moment by a thousandth of the arm (0.022 at 21.6 m), more than a millimetre moves so small "
     "a moment, and a slope of the force wobbles by that much. Taken only for such a moment "
     "where on each steep side it moved by what its page's printed total moved times the arm: "
     "the force itself is held to the rule",
     table_force_stepped},
};

bool method_jump(const fs::path& at, const fs::path* down, const fs::path* up, const std::string& result,
                 NudgeSides steep) {
  for (const MethodJump& j : kMethodJumps)
    if (result.rfind(j.result, 0) == 0 && j.where(at, down, up, result, steep)) return true;
  return false;
}

using NudgeResults = std::vector<std::pair<std::string, double>>;

// The nudges' results, or why they do not compare.
struct NudgeRuns {
  std::optional<NudgeResults> at, down, up, down2, up2;
  std::string problem;
};

NudgeRuns nudge_runs(const SectionFolders& s) {
  NudgeRuns r;
  const fs::path* at = s.run("at");
  const fs::path* down = s.run("nudged down");
  const fs::path* up = s.run("nudged up");
  if (!at || !down || !up || !s.nudged) return r;
  r.at = nudge_results(*at, s.pattern), r.down = nudge_results(*down, s.pattern),
  r.up = nudge_results(*up, s.pattern);
  if (!r.at || !r.down || !r.up) r.problem = "a run's summary or result chain does not read";
  else if (r.at->size() != r.down->size() || r.at->size() != r.up->size())
    r.problem = "the runs judge other checks";
  if (const fs::path* d2 = s.run("nudged down 2 mm")) r.down2 = nudge_results(*d2, s.pattern);
  if (const fs::path* u2 = s.run("nudged up 2 mm")) r.up2 = nudge_results(*u2, s.pattern);
  if (r.down2 && r.down2->size() != r.at->size()) r.down2.reset();
  if (r.up2 && r.up2->size() != r.at->size()) r.up2.reset();
  return r;
}

// Which sides a result moves by more than a millimetre moves it (and not as an even slope):
// the sides a kink must be shown on, by a nudge of 2 mm, unless the method makes the jump.
NudgeSides steep_sides(const SectionFolders& s, const NudgeRuns& r, std::size_t i) {
  const double down = (*r.down)[i].second, at = (*r.at)[i].second, up = (*r.up)[i].second;
  const double dm = at - down, dp = up - at;
  const double most = std::max({std::fabs(down), std::fabs(at), std::fabs(up)});
  const double bound = kMillimetreMovesDigits + kMillimetreMovesShare * most;
  const double larger = std::max(std::fabs(dm), std::fabs(dp)), smaller = std::min(std::fabs(dm), std::fabs(dp));
  if (larger <= bound || (dm * dp > 0 && larger <= 3 * smaller)) return {};
  const NudgeSides steep{std::fabs(dm) > bound, std::fabs(dp) > bound};
  if (method_jump(*s.run("at"), s.run("nudged down"), s.run("nudged up"), (*r.at)[i].first, steep)) return {};
  return steep;
}

// The sides to nudge by 2 mm to tell a kink: those of every result that moves steeply.
NudgeSides kink_sides(const SectionFolders& s) {
  const NudgeRuns r = nudge_runs(s);
  NudgeSides out;
  if (!r.at || !r.problem.empty()) return out;
  for (std::size_t i = 0; i < r.at->size(); ++i) {
    const NudgeSides k = steep_sides(s, r, i);
    out.down = out.down || k.down, out.up = out.up || k.up;
  }
  return out;
}

Findings check_nudges(const SectionFolders& s) {
  const NudgeRuns r = nudge_runs(s);
  if (!r.at) return {};
  const std::string where = std::string(s.nudged->side == qvt::SIDE_ACTIVE ? "land" : "sea") +
                            " boundary " + std::to_string(s.nudged->point) + " on " + s.nudged->level;
  if (!r.problem.empty()) return {"nudged: " + where + ": " + r.problem};
  Findings out;
  for (std::size_t i = 0; i < r.at->size(); ++i) {
    const NudgeSides steep = steep_sides(s, r, i);
    if (!steep.down && !steep.up) continue;
    const Nudged n{(*r.at)[i].first, (*r.down)[i].second, (*r.at)[i].second, (*r.up)[i].second};
    // A kink: each steep side's slope goes on a millimetre further, by as much again.
    // `step` the change from 1 mm away to the level, read in the direction away from it as
    // `further` is from 1 mm to 2 mm away.
    const auto goes_on = [](const std::optional<NudgeResults>& far, std::size_t k, double near, double step) {
      if (!far) return false;
      const double further = (*far)[k].second - near;
      const double most = std::max(std::fabs(near), std::fabs((*far)[k].second));
      return std::fabs(further - step) <= kMillimetreMovesDigits + kMillimetreMovesShare * most;
    };
    const bool kink = (!steep.down || goes_on(r.down2, i, n.down, n.down - n.at)) &&
                      (!steep.up || goes_on(r.up2, i, n.up, n.up - n.at));
    if (kink) continue;
    char text[320];
    std::snprintf(text, sizeof text, "nudged: %s: %s jumps: %.3f at -1 mm, %.3f, %.3f at +1 mm", where.c_str(),
                  n.name.c_str(), n.down, n.at, n.up);
    std::string finding = text;
    if (steep.down && r.down2) finding += " (" + format_fixed((*r.down2)[i].second, 3) + " at -2 mm)";
    if (steep.up && r.up2) finding += " (" + format_fixed((*r.up2)[i].second, 3) + " at +2 mm)";
    out.push_back(finding);
  }
  return out;
}

// A few of the section's printed inputs, drawn for the section from its folder's name, each
// stepped and the chain run again: an input that moves nothing is marked 「－」 where it is
// printed, one that moves a result is not (input_use.h). Three inputs and the section's own run
// are four chains, at most twice the runs the section had.
Findings check_inputs(const SectionFolders& s) {
  const fs::path* at = s.run("at");
  if (!at) return {"inputs: no run as drawn"};
  std::mt19937_64 draw(std::hash<std::string>{}(s.folder.filename().string()));
  const InputSection section{s.folder.filename().string(), *at / "section", {}, {}};
  Findings out;
  for (const std::string& f : check_inputs_used(section, s.folder / "inputs", &draw, 3, 1))
    out.push_back("inputs: " + f);
  return out;
}

// Every text of every figure each run drew clear of every other text and of every line it is
// not the label of (figure_texts.h). A twin mostly draws what the section drew: its findings
// are those the section's run did not have, so one overlap is one line.
Findings check_figures(const SectionFolders& s) {
  Findings out;
  std::vector<std::string> first;
  for (std::size_t n = 0; n < s.runs.size(); ++n) {
    const SectionRun& run = s.runs[n];
    std::vector<std::string> found = qvt::figure_testing::check_figure_texts(run.folder);
    for (const std::string& f : found)
      if (n == 0 || std::find(first.begin(), first.end(), f) == first.end())
        out.push_back(run.name + ": figure " + f);
    if (n == 0) first = std::move(found);
  }
  return out;
}

const std::pair<const char*, Findings (*)(const SectionFolders&)> kSectionChecks[] = {
    {"pages", check_pages},
    {"moved twin", check_moved_twin},
    {"nudges", check_nudges},
    {"inputs", check_inputs},
    {"figures", check_figures},
};

// Whether a check of kSectionChecks is run: every one, unless QVT_SWEEP_CHECKS names those
// wanted, comma-separated ("pages,moved twin"), to sweep many sections fast for one kind of
// fault. A name that is no check's ends the sweep 2 (main).
bool check_wanted(const std::string& name) {
  const char* wanted = std::getenv("QVT_SWEEP_CHECKS");
  if (!wanted || !*wanted) return true;
  const std::string list = std::string(",") + wanted + ",";
  return list.find("," + name + ",") != std::string::npos;
}

// The first name QVT_SWEEP_CHECKS gives that is no check's, empty when none.
std::string unknown_check() {
  const char* wanted = std::getenv("QVT_SWEEP_CHECKS");
  if (!wanted) return "";
  std::string rest = wanted;
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    const std::string name = rest.substr(0, comma);
    if (std::none_of(std::begin(kSectionChecks), std::end(kSectionChecks),
                     [&](const auto& c) { return name == c.first; }))
      return name;
    rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
  }
  return "";
}

// ---------------------------------------------------------------------------------------------
// One section

struct Result {
  std::string folder, log;
  std::string refused;  // the first refusal's message
  std::vector<std::string> failures;
};

Result sweep_one(const fs::path& root, std::uint64_t seed, int index) {
  Result res;
  const char* sample = kSamples[index % 4];
  char name[96];
  std::snprintf(name, sizeof name, "%04d_%s", index, sample + 7);
  const fs::path folder = root / name;
  res.folder = folder.string();
  // One draw a section, made again for each twin: the same section wherever it stands.
  const std::uint64_t section_seed = seed * 1000003u + static_cast<std::uint64_t>(index);
  Draw twin_draw(section_seed ^ 0x5DEECE66Dull);
  SectionFolders s;
  s.folder = folder;
  s.shift = draw_shift(twin_draw);
  std::string log, twin_log;
  std::vector<OnLevel> on;
  std::vector<std::pair<SectionRun, Run>> runs;
  const auto run = [&](const char* what, const char* sub, const Edit& edit) {
    std::vector<OnLevel> twin_on;
    int twin_pattern = 0;
    runs.push_back({{what, folder / sub}, run_one(folder / sub, sample, section_seed, s.shift.read, edit,
                                                   what == std::string("at") ? log : twin_log,
                                                   what == std::string("at") ? on : twin_on,
                                                   what == std::string("at") ? s.pattern : twin_pattern)});
  };
  run("at", "at", {});
  run("moved", "moved", [&](model::ProjectModel& m) { return shift_section(m, s.shift.drawn); });
  char shift_text[96];
  std::snprintf(shift_text, sizeof shift_text, "; moved by (%.4f, %.4f)", s.shift.drawn.dx, s.shift.drawn.dy);
  res.log = log + shift_text;
  // One boundary that lies on a level, nudged a millimetre down and up.
  if (!on.empty()) {
    const OnLevel b = on[static_cast<std::size_t>(twin_draw.pick(static_cast<int>(on.size())))];
    s.nudged = b;
    res.log += "; nudged " + std::string(b.side == qvt::SIDE_ACTIVE ? "land" : "sea") +
               " boundary " + std::to_string(b.point) + " on " + b.level;
    run("nudged down", "down", [b](model::ProjectModel& m) { return nudge_boundary(m, b, -0.001); });
    run("nudged up", "up", [b](model::ProjectModel& m) { return nudge_boundary(m, b, 0.001); });
  }
  for (const auto& [what, r] : runs)
    for (const std::string& f : r.failures) res.failures.push_back(what.name + ": " + f);
  // A refusal: the same for every run of the section (one run refused where another runs, a
  // nudge that makes a run refused, is a finding), its message kept.
  std::string refused_text;
  for (const auto& [what, r] : runs)
    if (!r.refused.empty()) {
      refused_text += what.name + ": " + r.refused + "\n";
      if (res.refused.empty()) res.refused = first_line(r.refused);
    }
  if (!res.refused.empty()) {
    qvt::write_file_bytes(folder / "refused.txt", refused_text);
    for (const auto& [what, r] : runs)
      if (r.refused.empty() && r.failures.empty())
        res.failures.push_back(what.name + ": runs where another run of the section is refused: " + res.refused);
    return res;
  }
  if (!res.failures.empty()) return res;
  for (const auto& [what, r] : runs) s.runs.push_back(what);
  // A result the nudge moves steeply on a side: that side nudged 2 mm, to tell a kink from a
  // jump (check_nudges); a run that cannot be made so leaves the jump found.
  if (s.nudged) {
    const NudgeSides sides = kink_sides(s);
    const OnLevel b = *s.nudged;
    for (const auto& [steep, what, sub, delta] :
         {std::tuple{sides.down, "nudged down 2 mm", "down2", -0.002}, std::tuple{sides.up, "nudged up 2 mm", "up2", 0.002}}) {
      if (!steep) continue;
      const double by = delta;
      run(what, sub, [b, by](model::ProjectModel& m) { return nudge_boundary(m, b, by); });
      if (runs.back().second.failures.empty() && runs.back().second.refused.empty()) s.runs.push_back(runs.back().first);
    }
  }
  for (const auto& [check, run_check] : kSectionChecks)
    if (check_wanted(check))
      for (const std::string& f : run_check(s)) res.failures.push_back(f);
  return res;
}

// A refusal's message as counted in the summary: its numbers as "#", so that one kind of
// refusal counts once whatever values it names.
std::string refusal_kind(const std::string& message) {
  std::string out;
  bool digits = false;
  for (char ch : message) {
    const bool digit = std::isdigit(static_cast<unsigned char>(ch)) || (digits && ch == '.');
    if (digit && !digits) out += '#';
    else if (!digit) out += ch;
    digits = digit;
  }
  return out;
}

// A whole number from the whole of `text`, nullopt for anything else.
std::optional<long long> whole_number(const char* text) {
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(text, &end, 10);
  if (end == text || *end != '\0' || errno != 0) return std::nullopt;
  return v;
}

// A section's folder as sweep_one names it: its number (four digits at least), '_', the
// sample's name less "sample_".
bool sweep_section_folder(const fs::directory_entry& entry) {
  const std::string name = entry.path().filename().string();
  const std::size_t digits = name.find_first_not_of("0123456789");
  if (!entry.is_directory() || digits == std::string::npos || digits < 4 || name[digits] != '_') return false;
  return std::any_of(std::begin(kSamples), std::end(kSamples),
                     [&](const char* sample) { return name.substr(digits + 1) == sample + 7; });
}

}  // namespace

int main(int argc, char** argv) {
  const auto usage = [](const std::string& why) {
    std::fprintf(stderr, "qvt_sweep: %s\nusage: qvt_sweep COUNT SEED [JOBS] [FOLDER] [FIRST]\n", why.c_str());
    return 2;
  };
  if (argc < 3 || argc > 6) return usage("two to five arguments are wanted");
  const auto count = whole_number(argv[1]);
  const auto seed = whole_number(argv[2]);
  const auto jobs = argc > 3 ? whole_number(argv[3]) : std::optional<long long>(2);
  if (!count || *count < 1 || *count > 1000000) return usage(std::string("COUNT \"") + argv[1] + "\" is not a count of sections from 1");
  if (!seed || *seed < 0) return usage(std::string("SEED \"") + argv[2] + "\" is not a whole number from 0");
  if (!jobs || *jobs < 1 || *jobs > 256) return usage(std::string("JOBS \"") + (argc > 3 ? argv[3] : "") + "\" is not a count from 1 to 256");
  const auto first = argc > 5 ? whole_number(argv[5]) : std::optional<long long>(0);
  if (!first || *first < 0 || *first > 1000000) return usage(std::string("FIRST \"") + (argc > 5 ? argv[5] : "") + "\" is not a section number from 0");
  if (const std::string unknown = unknown_check(); !unknown.empty())
    return usage("QVT_SWEEP_CHECKS names \"" + unknown + "\", which is no check of the sweep");
  const fs::path root = argc > 4 ? fs::path(argv[4])
                                 : fs::path(QVT_BUILD_DIR) / "sweep" / ("seed_" + std::to_string(*seed));
  std::error_code ec;
  if (argc <= 4) fs::create_directories(root.parent_path(), ec);
  const fs::path parent = fs::absolute(root).parent_path();
  if (!fs::is_directory(parent)) return usage("the folder's parent " + parent.string() + " is no folder");
  ::setenv("SOURCE_DATE_EPOCH", "1797325500", 1);
  ::setenv("QVT_PRINT_WRITER_STRICT", "1", 1);
  // The folder is emptied first: only one a sweep made (section folders and nothing else), so
  // that a folder named by mistake is never wiped.
  if (fs::exists(root, ec)) {
    if (!fs::is_directory(root, ec)) return usage("the folder " + root.string() + " is a file");
    for (const auto& entry : fs::directory_iterator(root, ec))
      if (!sweep_section_folder(entry))
        return usage("the folder " + root.string() + " holds " + entry.path().filename().string() +
                     ", which no sweep made: name a new folder or one a sweep made");
  }
  fs::remove_all(root, ec);
  if (!fs::create_directories(root, ec) || ec) return usage("the folder " + root.string() + " is not made: " + ec.message());
  const int n = static_cast<int>(*count);
  const auto start = std::chrono::steady_clock::now();
  std::vector<Result> results(static_cast<std::size_t>(n));
  std::atomic<int> next{0};
  std::mutex out;
  std::vector<std::thread> workers;
  for (long long j = 0; j < *jobs; ++j)
    workers.emplace_back([&] {
      for (int k; (k = next++) < n;) {
        const int i = static_cast<int>(*first) + k;
        Result r = sweep_one(root, static_cast<std::uint64_t>(*seed), i);
        std::vector<std::string> known;
        std::erase_if(r.failures, [&](const std::string& f) {
          if (!known_finding(*seed, i, f)) return false;
          known.push_back(f);
          return true;
        });
        std::string text;
        for (const std::string& f : r.failures) text += f + "\n";
        qvt::write_file_bytes(fs::path(r.folder) / "failures.txt", text);
        qvt::write_file_bytes(fs::path(r.folder) / "section.txt", r.log + "\n");
        const std::lock_guard<std::mutex> lock(out);
        for (const std::string& k : known) std::printf("KNOWN %s: %s\n", r.folder.c_str(), first_line(k).c_str());
        if (!r.failures.empty())
          std::printf("FAIL %s: %s%s\n", r.folder.c_str(), first_line(r.failures.front()).c_str(),
                      r.failures.size() > 1 ? (" (and " + std::to_string(r.failures.size() - 1) + " more)").c_str() : "");
        std::fflush(stdout);
        results[static_cast<std::size_t>(k)] = std::move(r);
      }
    });
  for (std::thread& t : workers) t.join();
  int failed = 0, refused = 0;
  std::map<std::string, int> refusals;
  for (const Result& r : results) {
    if (!r.failures.empty()) ++failed;
    else if (!r.refused.empty()) ++refused;
    if (!r.refused.empty()) ++refusals[refusal_kind(r.refused)];
  }
  for (const auto& [message, times] : refusals) std::printf("refused %d times: %s\n", times, message.c_str());
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("sweep of %d sections (seed %lld) in %.0f s: %d passed, %d refused with a message, %d failed; %s\n",
              n, *seed, seconds, n - failed - refused, refused, failed, root.c_str());
  return failed == 0 ? 0 : 1;
}
