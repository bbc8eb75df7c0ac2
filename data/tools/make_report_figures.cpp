// Writes the figures that report pages name but no program draws (the explanatory sketches of
// the earth pressure, liquefaction, surcharge, shear and pull-out pages) into the folder given as
// the only argument, as figure files (*.PZK): CP932, CR LF, the file's name on line 1, the size
// line, then the drawing commands in page units (x to the right, y downward). The shipped files
// in data/figures/ are this program's output; a test runs it again and compares.
//
// Every sketch is schematic: it shows the symbols its page's formulas use and where they act,
// never numbers of a project. The land (backfill, active side) lies to the right of the wall,
// the sea (passive side) to the left, as on the engines' own earth pressure figures.
#include "common/cp932.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

class Figure {
 public:
  explicit Figure(std::string name) : name_(std::move(name)) {}

  void line(double x1, double y1, double x2, double y2, int kind = 0, int pen = 2) {
    cmd("L %4d %4d %4d %4d %1d %1d", x1, y1, x2, y2, kind, pen);
  }
  void polyline(const std::vector<double>& xy, int kind = 0, int pen = 2) {
    for (std::size_t i = 0; i + 3 < xy.size(); i += 2)
      line(xy[i], xy[i + 1], xy[i + 2], xy[i + 3], kind, pen);
  }
  void rect(double x1, double y1, double x2, double y2, int pen = 2) {
    polyline({x1, y1, x2, y1, x2, y2, x1, y2, x1, y1}, 0, pen);
  }
  void arrow(double x1, double y1, double x2, double y2, int pen = 2) {
    cmd("Y %4d %4d %4d %4d %4d %4d %1d", x1, y1, x2, y2, 30, 20, pen);
  }
  // A text whose baseline starts at (x, y); size is one full-width character.
  void text(double x, double y, const std::string& utf8, int size = 70, int pen = 2) {
    // Labels are drawn twice the size given here, so that they stay legible when the sketch is
    // scaled into the few lines its page reserves.
    size *= 2;
    cmd("K %4d %4d %4d %4d %4d %1d", x, y, size, size, 0, pen);
    body_ += qvt::utf8_to_cp932_lossy(utf8) + "\r\n";
  }
  // A text centred on x.
  void centred(double x, double y, const std::string& utf8, int size = 70, int pen = 2) {
    const std::string bytes = qvt::utf8_to_cp932_lossy(utf8);
    text(x - static_cast<double>(bytes.size()) * size / 2.0, y, utf8, size, pen);
  }
  void arc(double cx, double cy, double r, double from_deg, double to_deg, int pen = 1) {
    const int steps = 12;
    double px = 0, py = 0;
    for (int i = 0; i <= steps; ++i) {
      const double a = (from_deg + (to_deg - from_deg) * i / steps) * kPi / 180.0;
      const double x = cx + r * std::cos(a), y = cy - r * std::sin(a);
      if (i > 0) line(px, py, x, y, 0, pen);
      px = x;
      py = y;
    }
  }
  // Short slanted strokes along a horizontal ground line from x1 to x2 at y, below it.
  void hatch_ground(double x1, double x2, double y) {
    for (double x = x1; x + 60 <= x2; x += 120) line(x, y, x + 60, y + 60, 0, 1);
  }
  // A dimension line between two points on one horizontal (or vertical) line with its text.
  void hdim(double x1, double x2, double y, const std::string& label) {
    line(x1, y - 40, x1, y + 40, 0, 1);
    line(x2, y - 40, x2, y + 40, 0, 1);
    arrow((x1 + x2) / 2, y, x1, y, 1);
    arrow((x1 + x2) / 2, y, x2, y, 1);
    centred((x1 + x2) / 2, y - 30, label);
  }
  void vdim(double x, double y1, double y2, const std::string& label) {
    line(x - 40, y1, x + 40, y1, 0, 1);
    line(x - 40, y2, x + 40, y2, 0, 1);
    arrow(x, (y1 + y2) / 2, x, y1, 1);
    arrow(x, (y1 + y2) / 2, x, y2, 1);
    text(x + 40, (y1 + y2) / 2 + 30, label);
  }
  // Arrows pointing down onto the line y from x1 to x2: a distributed load.
  void load(double x1, double x2, double y, double height, const std::string& label) {
    line(x1, y - height, x2, y - height, 0, 1);
    for (double x = x1; x <= x2 + 1; x += (x2 - x1) / std::max(1.0, std::round((x2 - x1) / 150)))
      arrow(x, y - height, x, y, 1);
    if (!label.empty()) centred((x1 + x2) / 2, y - height - 30, label);
  }
  // A water level mark: the inverted triangle with its name.
  void water_level(double x, double y, const std::string& label) {
    line(x - 200, y, x + 200, y, 0, 1);
    cmd("P %4d %4d %4d %4d %4d %4d %1d", x - 40, y - 70, x + 40, y - 70, x, y, 1);
    text(x + 60, y - 20, label, 60);
  }

  bool save(const std::string& folder) const {
    std::ofstream out(folder + "/" + name_ + ".PZK", std::ios::binary);
    out << name_ << ".PZK\r\n46  65\r\n" << body_;
    return static_cast<bool>(out);
  }

 private:
  template <class... T>
  void cmd(const char* format, T... v) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, format, to_int(v)...);
    body_ += buffer;
    body_ += "\r\n";
  }
  static int to_int(double v) { return static_cast<int>(std::lround(v)); }
  static int to_int(int v) { return v; }

  std::string name_;
  std::string body_;
};

// Degrees measured up from the horizontal to a direction to the right (dx > 0, dy < 0).
double ux(double deg) { return std::cos(deg * kPi / 180.0); }
double uy(double deg) { return -std::sin(deg * kPi / 180.0); }

// The wall and its two grounds shared by the earth pressure sketches: the wall from x 1800 to
// 2200 with its top at 500 and its base at 3000; backfill surface at 800 (right), seabed at 2000
// (left).
struct Wall {
  double left = 1800, right = 2200, top = 500, base = 3000, surface = 800, seabed = 2000;
};

void draw_wall(Figure& f, const Wall& w, double slope_deg) {
  f.rect(w.left, w.top, w.right, w.base, 3);
  // Backfill surface rising at β from the wall, and the seabed in front.
  const double x_end = 3900;
  f.line(w.right, w.surface, x_end, w.surface - (x_end - w.right) * std::tan(slope_deg * kPi / 180));
  f.line(200, w.seabed, w.left, w.seabed);
  f.hatch_ground(200, w.left - 60, w.seabed);
  f.centred(3300, 2600, "陸側（主働側）");
  f.centred(800, 1800, "海側（受働側）");
}

// The active wedge from the heel at the angle alpha, and its labels.
void active_wedge(Figure& f, const Wall& w, double alpha_deg, double slope_deg, const char* angle) {
  // Where the failure plane meets the surface: solve along the plane from the heel.
  const double t = std::tan(slope_deg * kPi / 180);
  const double a = std::tan(alpha_deg * kPi / 180);
  const double dx = (w.base - w.surface) / (a - t);
  f.line(w.right, w.base, w.right + dx, w.base - a * dx, 1, 2);
  f.arc(w.right, w.base, 350, 0, alpha_deg);
  f.line(w.right, w.base, w.right + 500, w.base, 0, 1);
  f.text(w.right + 370, w.base - 80, angle);
  f.text(w.right + dx - 200, w.base - a * dx + 250, "崩壊面", 60);
}

void sand_sketch(Figure& f, bool seismic) {
  const Wall w;
  const double beta = 8;
  draw_wall(f, w, beta);
  active_wedge(f, w, 55, beta, "α");
  // β at the surface.
  f.line(w.right, w.surface, w.right + 700, w.surface, 0, 1);
  f.arc(w.right, w.surface, 600, 0, beta);
  f.text(w.right + 620, w.surface - 20, "β");
  // Surcharge w on the surface.
  f.load(2500, 3700, w.surface - 260, 200, "w (kN/m\\U2)");
  // The active thrust against the wall back, inclined by δ to the normal.
  const double py = 2200;
  f.arrow(w.right + 600, py - 600 * std::tan(15 * kPi / 180), w.right + 20, py);
  f.line(w.right, py, w.right + 650, py, 1, 1);
  f.text(w.right + 660, py - 120, "δ");
  f.text(w.right + 250, py + 150, "P\\Da", 70);
  // The passive thrust against the front below the seabed.
  f.arrow(w.left - 600, 2700 - 600 * std::tan(15 * kPi / 180), w.left - 20, 2700);
  f.text(w.left - 400, 2850, "P\\Dp", 70);
  // ψ: the wall back measured from the vertical (0 for a vertical back).
  f.line(w.right, w.top, w.right, w.top - 300, 1, 1);
  f.text(w.right + 40, w.top - 150, "ψ", 60);
  if (seismic) {
    // The weight of the wedge, the seismic force and the composite angle θ = tan⁻¹ k.
    const double cx = 2800, cy = 1250;
    f.arrow(cx, cy, cx, cy + 600);
    f.text(cx + 40, cy + 400, "W", 70);
    f.arrow(cx, cy, cx - 300, cy, 2);
    f.text(cx - 300, cy - 40, "k・W", 60);
    f.line(cx, cy, cx - 300, cy + 600, 1, 1);
    f.arc(cx, cy, 250, 270, 270 - std::atan(0.5) * 180 / kPi);
    f.text(cx - 230, cy + 380, "θ", 60);
  }
}

// A clay wedge with its failure angle ζ, the cohesion along the failure plane and, in the
// seismic case, the inclination θ of the resultant.
void clay_sketch(Figure& f, bool second_form) {
  const Wall w;
  draw_wall(f, w, 0);
  active_wedge(f, w, 50, 0, "ζ");
  f.load(2500, 3700, w.surface - 60, 200, "w");
  f.text(2350, 1100, "Σγh", 70);
  // Cohesion c acting up along the failure plane.
  const double mx = w.right + 700, my = w.base - 700 * std::tan(50 * kPi / 180);
  f.arrow(mx + 60, my + 60, mx + 60 + 300 * ux(50), my + 60 + 300 * uy(50));
  f.text(mx + 100 + 300 * ux(50), my + 40 + 300 * uy(50), "c", 70);
  // Weight and seismic force at the wedge's centre.
  const double cx = 2700, cy = 1300;
  f.arrow(cx, cy, cx, cy + 500);
  f.text(cx + 40, cy + 350, "W", 70);
  f.arrow(cx, cy, cx - 250, cy, 2);
  f.text(cx - 300, cy - 40, "k・W", 60);
  f.line(cx, cy, cx - 250, cy + 500, 1, 1);
  f.text(cx - 260, cy + 300, "θ", 60);
  f.arrow(w.right + 400, 2300, w.right + 20, 2300);
  f.text(w.right + 150, 2250, "p\\Da", 70);
  // The second form of the angle, used when the root of the first turns negative.
  if (second_form) f.text(w.right + 700, w.base - 100, "ζ（t による）", 60);
}

// The arbitrary ground surface and the wedge over it whose soil weight W and surcharges Q are
// spread over the wedge width B at the ground top level.
void surcharge_sketch(Figure& f, int variant) {
  const double wall_x = 1200, top = 1400, base = 3800;
  f.rect(800, 600, wall_x, base, 3);
  // Ground top level (the level the surcharge is spread at) and the surface above it.
  f.line(wall_x, top, 3900, top, 1, 2);
  f.text(3000, top + 120, "地表面の基準高（天端）", 60);
  const std::vector<double> surface = {wall_x, 600,  1700, 600, 2300, 900,
                                       2900,  900,  3300, 1200, 3900, 1200};
  f.polyline(surface);
  f.text(2300, 800, "任意形状の地表面", 60);
  // The failure plane from the heel at α, meeting the ground top at B and the surface at E.
  const double a = std::tan(55 * kPi / 180);
  const double b_x = wall_x + (base - top) / a;
  f.line(wall_x, base, b_x + 250, top - 250 * a, 1, 2);
  f.arc(wall_x, base, 400, 0, 55);
  f.line(wall_x, base, wall_x + 600, base, 0, 1);
  f.text(wall_x + 430, base - 100, "α");
  f.hdim(wall_x, b_x, top + 250, "B");
  // W: the soil above the ground top inside the wedge; Q: the surcharges inside it.
  f.text(1900, 1250, "W", 80);
  f.load(1300, 2200, 600, 200, "Q");
  // The equivalent uniform surcharge spread over B at the ground top level.
  f.text(wall_x + 100, top + 500, "w ＝ (W＋Q)／B", 60);
  if (variant >= 1) {
    const double cx = 2000, cy = 2600;
    f.arrow(cx, cy, cx, cy + 500);
    f.text(cx + 40, cy + 350, "W", 70);
    f.arrow(cx, cy, cx - 250, cy, 2);
    f.text(cx - 330, cy - 40, "k・W", 60);
    f.line(cx, cy, cx - 250, cy + 500, 1, 1);
    // Low in the angle, where it is wide enough for the letter between W and the resultant.
    f.text(cx - 170, cy + 500, "θ", 60);
  }
  // The second form of the clay angle, used when the root of the first turns negative.
  if (variant == 2) f.text(wall_x + 700, base - 100, "α（t による）", 60);
}

// The pressures on the wall: the active diagram on the land side, the passive diagram below the
// seabed on the sea side and the residual water pressure between the two water levels.
void pressure_sketch(Figure& f, bool seismic) {
  const double wx = 1800, top = 600, seabed = 2600, base = 4200, rwl = 1100, lwl = 1700;
  f.rect(wx - 300, top, wx, base, 3);
  f.line(200, seabed, wx - 300, seabed);
  f.hatch_ground(200, wx - 360, seabed);
  f.line(wx, top, 3900, top);
  f.water_level(3500, rwl, "R.W.L.");
  f.water_level(800, lwl, "L.W.L.");
  // Active: grows with depth, a step at a layer boundary.
  f.polyline({wx, top, wx + 300, top, wx + 700, 2000, wx + 600, 2000, wx + 1100, base, wx, base});
  f.line(wx, 2000, wx + 700, 2000, 0, 1);
  f.centred(wx + 500, 1500, "p\\Da", 80);
  f.text(wx + 200, base + 250, "主働土圧", 60);
  // Passive below the seabed, drawn to the left of the wall line.
  f.polyline({wx - 300, seabed, wx - 500, seabed, wx - 1500, base, wx - 300, base});
  f.centred(wx - 900, 3600, "p\\Dp", 80);
  f.text(wx - 1500, base + 250, "受働土圧", 60);
  // Residual water: from R.W.L. to L.W.L. it grows to γw・Δh, below it stays constant.
  const double rx = 3300;
  f.line(rx, rwl, rx, base, 0, 1);
  f.polyline({rx, rwl, rx + 400, lwl, rx + 400, base, rx, base});
  f.vdim(3850, rwl, lwl, "Δh");
  f.text(rx + 450, 3000, "p\\Dw＝γ\\Dw・Δh", 60);
  f.text(rx, base + 250, "残留水圧", 60);
  f.text(200, 350, seismic ? "地震時：震度 k'" : "常時", 80);
}

// A liquefied layer: on the land side the larger of the ordinary and the liquefied-layer pressure,
// on the sea side the liquefied-layer pressure and its dynamic part.
void liquefaction_sketch(Figure& f) {
  const double wx = 2000, top = 600, seabed = 1600, z1 = 2200, z2 = 3400, base = 4000;
  f.rect(wx - 300, top, wx, base, 3);
  f.line(wx, top, 3900, top);
  f.line(200, seabed, wx - 300, seabed);
  f.hatch_ground(200, wx - 360, seabed);
  // The liquefied zone on both sides.
  f.line(200, z1, 3900, z1, 1, 1);
  f.line(200, z2, 3900, z2, 1, 1);
  f.text(2600, (z1 + z2) / 2, "液状化層", 70);
  f.vdim(3700, z1, z2, "H");
  f.vdim(3300, z1, 2900, "z");
  // Land side: the static part Kf・(Σγh＋w) and the dynamic 7/8・kh・γl・√(H・z).
  f.polyline({wx, z1, wx + 400, z1, wx + 700, z2, wx, z2});
  std::vector<double> curve;
  for (int i = 0; i <= 10; ++i) {
    const double z = (z2 - z1) * i / 10.0;
    curve.push_back(wx + 400 + 300 * z / (z2 - z1) + 250 * std::sqrt(z / (z2 - z1)));
    curve.push_back(z1 + z);
  }
  f.polyline(curve, 1, 2);
  f.text(wx + 200, z1 - 60, "K\\Df・(Σγh＋w)", 60);
  f.text(wx + 750, z2 - 100, "＋ 7/8・k\\Dh・γ\\Dl・√(H・z)", 60);
  // Sea side: the dynamic pressure of the liquefied layer and of the water above it.
  std::vector<double> sea;
  for (int i = 0; i <= 10; ++i) {
    const double z = (z2 - z1) * i / 10.0;
    sea.push_back(wx - 300 - 500 * std::sqrt(z / (z2 - z1)));
    sea.push_back(z1 + z);
  }
  f.polyline(sea);
  f.line(wx - 300, z2, wx - 800, z2);
}

// The toe part of the improved body in the shear check: the width B_L from the front toe, the
// reaction q1 to qB beneath it, its weight W and the shear section of length L. The plane stands
// where the page works it out, B_L ＝ a － h_c・tan(θ＋30°): the spread line leaves the check
// point (a from the front, h_c above the body top) downward and seaward, at θ＋30° from the
// vertical, and the plane goes down from where it meets the body top.
void shear_sketch(Figure& f, bool walls) {
  const double x0 = 600, x1 = 3600, top = 1600, bottom = 3400;
  f.rect(x0, top, x1, bottom, 3);
  f.rect(1700, 500, 2700, top, 2);  // the wall on the body
  f.text(1800, 800, "壁体", 70);
  // The check point, and the spread angle drawn as 40° (θ 10°).
  const double px = 2500, py = 900, spread_deg = 40;
  const double bl = px - (top - py) * std::tan(spread_deg * kPi / 180.0);
  f.line(px - 40, py - 40, px + 40, py + 40, 0, 2);
  f.line(px - 40, py + 40, px + 40, py - 40, 0, 2);
  f.line(px, py, bl, top, 1, 1);      // the spread line
  f.line(px, py, px, top, 2, 1);      // the vertical the angle is measured from
  f.arc(px, py, 250, 270 - spread_deg, 270, 1);
  f.text(2060, 1580, "θ＋30°", 50);  // inside the angle, clear of both lines
  f.line(bl, top, bl, bottom, 1, 2);  // the shear plane
  f.hdim(x0, bl, bottom + 250, "B\\DL");
  f.hdim(x0, px, 300, "a");
  f.vdim(px + 250, py, top, "h\\Dc");
  // Reaction beneath the toe part: trapezoid from q1 at the toe to qB at the plane, as the page
  // names them (its q2 is the ground reaction page's heel, elsewhere).
  f.polyline({x0, bottom, x0, bottom + 600, bl, bottom + 350, bl, bottom});
  f.text(x0 - 250, bottom + 500, "q\\D1", 60);
  f.text(bl + 60, bottom + 420, "q\\DB", 60);
  // Weight of the toe part and the shear on the section.
  f.arrow(1200, 2200, 1200, 2700);
  f.text(1250, 2500, "W", 70);
  f.arrow(bl + 120, 2900, bl + 120, 2200, 1);
  f.text(bl + 150, 2300, "τ（長さ L）", 60);
  if (walls) {
    // Plan of the walls: the long walls along the section, the short walls across.
    const double px0 = 200, py0 = 4300;
    for (int i = 0; i < 3; ++i) f.line(px0, py0 + i * 400, px0 + 1600, py0 + i * 400, 0, 3);
    for (int i = 0; i < 4; ++i) f.line(px0 + 200 + i * 400, py0, px0 + 200 + i * 400, py0 + 800, 0, 2);
    f.text(px0 + 1700, py0 + 40, "長壁 L\\Dl", 60);
    f.text(px0 + 1700, py0 + 440, "短壁 L\\Ds", 60);
    f.text(px0 + 2500, py0 + 440, "（平面）", 60);
  }
}

// A short wall spanning ls between two long walls, loaded along its length by what the page adds
// up: the spread load q, the cut superstructure blocks P and the improved soil above its bottom
// P0; each long wall takes half of it, as the shear τs at that end.
void short_wall_sketch(Figure& f) {
  f.line(500, 1000, 3500, 1000, 0, 3);
  f.line(500, 3000, 3500, 3000, 0, 3);
  f.text(3550, 1040, "長壁", 70);
  f.text(3550, 3040, "長壁", 70);
  f.rect(1900, 1000, 2100, 3000, 2);
  f.text(2150, 2080, "短壁", 70);  // between two arrows
  f.vdim(1500, 1000, 3000, "L\\Ds");
  for (double y = 1150; y <= 2900; y += 250) f.arrow(2900, y, 2120, y, 1);
  f.text(2950, 1950, "q＋P＋P\\D0", 60);
  f.text(2950, 2150, "（上載圧）", 60);
  // The shear at either end, where the long walls hold the short wall.
  f.arrow(1620, 1100, 1880, 1100, 1);
  f.arrow(1620, 2900, 1880, 2900, 1);
  f.text(1620, 1300, "τ\\Ds", 60);
  f.text(1620, 2800, "τ\\Ds", 60);
}

// The unimproved soil between the walls and the forces on it in the pull-out check.
void pullout_sketch(Figure& f) {
  const double x0 = 1200, x1 = 2800, top = 1000, bottom = 3400;
  f.rect(x0, top, x1, bottom, 2);
  f.line(x0 - 200, top, x0 - 200, bottom, 0, 3);
  f.line(x1 + 200, top, x1 + 200, bottom, 0, 3);
  f.text(x0 - 600, 900, "改良体", 60);
  f.centred((x0 + x1) / 2, 2200, "未改良土", 70);
  f.hdim(x0, x1, bottom + 250, "B");
  for (double y = 1300; y <= 3100; y += 450) {
    f.arrow(x1 + 700, y, x1 + 20, y, 1);  // active + water from the land
    f.arrow(x0 - 700, y, x0 - 20, y, 1);  // passive from the sea
  }
  f.text(x1 + 300, 1200, "A ＋ U", 60);
  f.text(x0 - 650, 1200, "P", 60);
  f.arrow((x0 + x1) / 2, 2400, (x0 + x1) / 2, 2900);
  // The weight beside its arrow, the inertia force it gives below it: on one line the label ran
  // over the wall's line on the right.
  f.text((x0 + x1) / 2 + 40, 2750, "W", 60);
  f.centred((x0 + x1) / 2, 3150, "（H ＝ K\\Dh・W）", 60);
  f.line(x0 + 40, top + 100, x0 + 40, bottom - 100, 1, 1);
  f.line(x1 - 40, top + 100, x1 - 40, bottom - 100, 1, 1);
  f.text(x0 + 80, top + 200, "c", 60);
  f.text(x1 - 140, top + 200, "c", 60);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_report_figures FOLDER\n";
    return 2;
  }
  const std::string folder = argv[1];
  std::vector<Figure> figures;
  auto add = [&](const char* name, auto draw) {
    Figure f(name);
    draw(f);
    figures.push_back(std::move(f));
  };
  add("JO_DTS1", [](Figure& f) { sand_sketch(f, false); });
  add("JS_DTS1", [](Figure& f) { sand_sketch(f, true); });
  add("JS_DTS2", [](Figure& f) { clay_sketch(f, false); });
  add("JS_DTS3", [](Figure& f) { clay_sketch(f, false); });
  add("JS_DTS16", [](Figure& f) { clay_sketch(f, true); });
  add("JKJU_TZ1", [](Figure& f) { surcharge_sketch(f, 0); });
  add("JKJU_TZ2", [](Figure& f) { surcharge_sketch(f, 1); });
  add("JKJU_TZ4", [](Figure& f) { surcharge_sketch(f, 2); });
  add("JO_DTJ", [](Figure& f) { pressure_sketch(f, false); });
  add("JS_DTJ", [](Figure& f) { pressure_sketch(f, true); });
  add("EKI_DAT", [](Figure& f) { liquefaction_sketch(f); });
  add("JJ_SEN01", [](Figure& f) { shear_sketch(f, false); });
  add("JJ_SEN11", [](Figure& f) { shear_sketch(f, true); });
  add("JJ_SEN13", [](Figure& f) { short_wall_sketch(f); });
  add("JJ_NUK01", [](Figure& f) { pullout_sketch(f); });
  for (const Figure& f : figures)
    if (!f.save(folder)) {
      std::cerr << "make_report_figures: cannot write into " << folder << "\n";
      return 1;
    }
  return 0;
}
