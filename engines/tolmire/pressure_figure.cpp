// The earth pressure figure DOATU_Z%1d.PZK of a case: the active diagram right of the wall
// line, the passive diagram left of it, the residual water diagram beside them, numbered
// parts, value labels and a column of level labels, on the landscape page.
#include "common/segment_box.h"
#include "common/unit_rounding.h"
#include "engines/common/message_table.h"
#include "engines/common/pressure_helpers.h"
#include "engines/tolmire/dat_report.h"
#include "engines/tolmire/figure_page.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace qvt::tolmire {
namespace {

using engine::FigureFile;

struct Pt {
  double x = 0, y = 0;  // drawing units, whole numbers
};

// The corners of one diagram record: wall and value at the top and the bottom.
struct Corners {
  Pt wt, pt, wb, pb;
};

// The box of the last placed label: x from, x to, y bottom (smaller), y top (larger).
struct LabelBox {
  bool set = false;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// A number's text at page point (x, y) + (30, 15), turned a quarter: 60 across, toward smaller
// x, and `length` along, toward smaller y.
struct NumberBox {
  double x0, y0, x1, y1;
};
NumberBox number_box(double x, double y, double length) {
  const double tx = std::trunc(x + 30), ty = std::trunc(y + 15);
  return {tx - 60, ty - length, tx, ty};
}

// The room kept between a part number and the lines of its part.
constexpr double kNumberClearance = 8;
// The room kept between two part numbers: half a digit's height (a blank's width), so that
// numbers side by side read as two.
constexpr double kNumberGap = 30;

// A text's ink on the page, every text of this figure turned a quarter: across (page x) the
// glyphs' height toward smaller x from the baseline, along (page y) from its first character
// that is not a blank to its last, toward smaller y.
struct Ink {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0, size = 0;
  bool number = false;  // a part's number
};
Ink ink_of(double px, double py, double size, const std::string& cp932) {
  const double column = size / 2;
  double along = 0, first = -1, last = 0, low = 0;
  for (std::size_t i = 0; i < cp932.size();) {
    const auto b = static_cast<unsigned char>(cp932[i]);
    if (b == '\\' && i + 1 < cp932.size() && (cp932[i + 1] == 'D' || cp932[i + 1] == 'U')) {
      if (cp932[i + 1] == 'D') low = -0.2;
      i += 2;
      continue;
    }
    const bool wide = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    const int columns = wide ? 2 : 1;
    const bool blank = b == ' ' || (wide && i + 1 < cp932.size() &&
                                     static_cast<unsigned char>(cp932[i + 1]) == 0x40 && b == 0x81);
    if (!blank) {
      if (first < 0) first = along;
      last = along + columns * column;
    }
    along += columns * column;
    i += wide ? 2 : 1;
  }
  if (first < 0) first = 0;
  return {px - size, py - last, px - low * size, py - first, size, false};
}

// Whether a line passes over the ink: across its reading a glyph keeps a tenth of its height
// inside its box, so a line standing there, or along its edge, touches none.
bool line_over(double ax, double ay, double bx, double by, const Ink& k) {
  const double d = 0.01 * std::max(std::min(k.x1 - k.x0, k.y1 - k.y0), 1.0);
  const double m = std::max(d, 0.1 * k.size);
  return segment_meets_box(ax, ay, bx, by, k.x0 + m, k.y0 + d, k.x1 - m, k.y1 - d);
}
bool inks_meet(const Ink& a, const Ink& b) {
  constexpr double d = 0.5;
  return a.x0 + d < b.x1 && b.x0 + d < a.x1 && a.y0 + d < b.y1 && b.y0 + d < a.y1;
}

// A part's outline: the convex hull of its corners (a quadrilateral's are not in order),
// in turn, the inside on the left of each side as the coordinates count.
std::vector<PagePoint> part_outline(const std::vector<PagePoint>& at) {
  std::vector<PagePoint> p = at;
  std::sort(p.begin(), p.end(),
            [](PagePoint a, PagePoint c) { return a.x != c.x ? a.x < c.x : a.y < c.y; });
  auto cross = [](PagePoint o, PagePoint a, PagePoint c) {
    return static_cast<double>(a.x - o.x) * (c.y - o.y) -
           static_cast<double>(a.y - o.y) * (c.x - o.x);
  };
  std::vector<PagePoint> hull;
  for (int pass = 0; pass < 2; ++pass) {
    const std::size_t start = hull.size();
    for (PagePoint q : p) {
      while (hull.size() >= start + 2 && cross(hull[hull.size() - 2], hull.back(), q) <= 0)
        hull.pop_back();
      hull.push_back(q);
    }
    hull.pop_back();
    std::reverse(p.begin(), p.end());
  }
  return hull;
}

// Whether the box lies inside the part's outline, kNumberClearance from its sides.
bool inside_part(const std::vector<PagePoint>& hull, const NumberBox& b) {
  if (hull.size() < 3) return false;
  const double xs[] = {b.x0, b.x1}, ys[] = {b.y0, b.y1};
  for (std::size_t k = 0; k < hull.size(); ++k) {
    const PagePoint a = hull[k], c = hull[(k + 1) % hull.size()];
    const double ex = c.x - a.x, ey = c.y - a.y, len = std::hypot(ex, ey);
    for (double x : xs)
      for (double y : ys)
        if ((ex * (y - a.y) - ey * (x - a.x)) / len < kNumberClearance) return false;
  }
  return true;
}

// Where a part's number stands (see part_number): the point (x, y) it is written from.
std::pair<double, double> number_place(const std::vector<PagePoint>& at, double cx, double cy,
                                       double length, PagePoint wall_a, PagePoint wall_b,
                                       std::pair<double, double>& away) {
  away = {0, 0};
  const std::vector<PagePoint> hull = part_outline(at);
  if (inside_part(hull, number_box(cx, cy, length))) return {cx, cy};
  double lo_x = cx, hi_x = cx, lo_y = cy, hi_y = cy;
  for (PagePoint q : at) {
    lo_x = std::min<double>(lo_x, q.x), hi_x = std::max<double>(hi_x, q.x);
    lo_y = std::min<double>(lo_y, q.y), hi_y = std::max<double>(hi_y, q.y);
  }
  constexpr double kStep = 5;
  std::optional<std::pair<double, double>> best;
  double best_d = 0;
  for (double x = cx - std::floor((cx - lo_x) / kStep) * kStep; x <= hi_x; x += kStep)
    for (double y = cy - std::floor((cy - lo_y) / kStep) * kStep; y <= hi_y; y += kStep) {
      const double d = std::hypot(x - cx, y - cy);
      if (best && d >= best_d) continue;
      if (!inside_part(hull, number_box(x, y, length))) continue;
      best = {x, y};
      best_d = d;
    }
  if (best) return *best;
  // Beside the part: the centre's foot on the wall edge, moved across it, away from the part,
  // until the box stands the clearance beyond it.
  // A part thinner than a page unit has its wall edge on one point: beside the wall there,
  // which runs along the levels (page x).
  const double ex = wall_b.x - wall_a.x, ey = wall_b.y - wall_a.y, len = std::hypot(ex, ey);
  const double ux = len == 0 ? 1 : ex / len, uy = len == 0 ? 0 : ey / len;
  const double t = (cx - wall_a.x) * ux + (cy - wall_a.y) * uy;
  const double fx = wall_a.x + t * ux, fy = wall_a.y + t * uy;
  double nx = -uy, ny = ux;  // across the edge, away from the part's centre
  if ((cx - fx) * nx + (cy - fy) * ny > 0) nx = -nx, ny = -ny;
  // The box's half extent across the edge, from the point it is written from.
  const NumberBox b0 = number_box(0, 0, length);
  const double half = std::abs(nx) * (b0.x1 - b0.x0) / 2 + std::abs(ny) * (b0.y1 - b0.y0) / 2;
  const double mid_x = (b0.x0 + b0.x1) / 2, mid_y = (b0.y0 + b0.y1) / 2;
  const double d = half + kNumberClearance + 1;
  away = {nx * (2 * half + kNumberClearance), ny * (2 * half + kNumberClearance)};
  return {fx + nx * d - mid_x, fy + ny * d - mid_y};
}

struct Figure {
  FigureFile& file;
  const FigureLayout& l;
  std::string name;
  LabelBox box;
  std::vector<LabelBox> group;  // every label since the group began (`box` reset)
  std::vector<NumberBox> numbers;  // every part number of the figure, in page units
  // The earth pressure diagrams' wall line in page units along the levels, while their parts
  // are numbered: a number beside a thin part at the foot keeps within it.
  std::optional<std::pair<double, double>> wall_span;

  std::vector<Ink> inks;  // every text written, in page units
  // The highest level along the diagrams (least y) a caption's text reaches up to.
  double captions_top = std::numeric_limits<double>::infinity();

  PagePoint page(Pt p) const { return to_page(l, p.x, p.y, name); }
  // A text turned a quarter at the page point, its ink kept for the texts placed after it.
  void write_text(int px, int py, int size, const std::string& cp932) {
    file.text(px, py, size, size, 90, 2, cp932);
    inks.push_back(ink_of(px, py, size, cp932));
  }
  // Whether the ink stands inside the frame, right of the caption's strip, clear of every line
  // drawn and every text written. A part's number keeps half a digit clear of every text, the
  // other numbers too, so that it never reads as one with a label or with the number of the
  // part beside it (numbers 18 and 17 beside thin layers written as 「1817」). Any two texts on
  // one row keep a blank (half the smaller one's size) between them along it (page y, every
  // text turned a quarter), so that a label and a caption after it read as two.
  bool clear(const Ink& k) const {
    if (k.x0 < l.strip_x + 2 || k.x1 > l.frame_x2 - 2 || k.y0 < l.frame_y2 + 2 ||
        k.y1 > l.frame_y1 - 2)
      return false;
    for (const auto& s : file.lines_written())
      if (line_over(s[0], s[1], s[2], s[3], k)) return false;
    for (const HeldLabel& b : held)
      if (!b.set_aside)
        for (const auto& s : b.lines)
          if (line_over(s[0].x, s[0].y, s[1].x, s[1].y, k)) return false;
    return !any_ink([&](const Ink& o) {
      const double blank = 0.5 * std::min(k.size, o.size);
      const double gap = k.number || o.number ? blank : 0;
      return inks_meet({k.x0 - gap, k.y0 - blank, k.x1 + gap, k.y1 + blank, k.size, k.number}, o);
    });
  }
  // Whether the ink of any text written, or of a label held and not set aside, meets `pred`.
  template <class Pred>
  bool any_ink(const Pred& pred) const {
    return std::any_of(inks.begin(), inks.end(), pred) ||
           std::any_of(held.begin(), held.end(), [&](const HeldLabel& b) {
             return !b.set_aside && std::any_of(b.inks.begin(), b.inks.end(), pred);
           });
  }
  // Whether a line to be drawn (a leader) keeps off every text written; with a `blank`, that
  // far off each text's whole box.
  bool keeps_off_texts(PagePoint a, PagePoint b, double blank = 0) const {
    return !any_ink([&](const Ink& k) {
      return blank > 0 ? segment_meets_box(a.x, a.y, b.x, b.y, k.x0 - blank, k.y0 - blank,
                                           k.x1 + blank, k.y1 + blank)
                       : line_over(a.x, a.y, b.x, b.y, k);
    });
  }
  void line(Pt a, Pt b, int kind) {
    const PagePoint pa = page(a), pb = page(b);
    file.line(pa.x, pa.y, pb.x, pb.y, kind, 2);
  }
  // A part number at the mean of its corners in page units, moved by (30, 15), where its text
  // stands inside the part clear of its lines; else at the place inside the part nearest to
  // that which is; in a part too thin to hold it, beside the part across its wall edge
  // (`wall_a`, `wall_b`), where the diagram leaves the other side free.
  void part_number(const std::vector<Pt>& corners, int number, Pt wall_a, Pt wall_b) {
    std::vector<PagePoint> at;
    double sx = 0, sy = 0;
    for (Pt c : corners) {
      at.push_back(page(c));
      sx += at.back().x;
      sy += at.back().y;
    }
    const double n = static_cast<double>(corners.size());
    const std::string text = std::to_string(number);
    const double length = 30.0 * static_cast<double>(text.size());  // half the size a digit
    std::pair<double, double> away;
    auto [x, y] = number_place(at, sx / n, sy / n, length, page(wall_a), page(wall_b), away);
    // Beside the wall, across the wall's end no number stands: it is moved back along the wall
    // until its box is the clearance inside the wall's ends (a thin last layer at the foot).
    if (away.first == 0 && away.second != 0 && wall_span) {
      const NumberBox b = number_box(x, y, length);
      if (b.x1 + kNumberClearance > wall_span->second)
        x -= b.x1 + kNumberClearance - wall_span->second;
      if (b.x0 - kNumberClearance < wall_span->first)
        x += wall_span->first - (b.x0 - kNumberClearance);
    }
    // Numbers beside parts thinner than a digit (a dozen thin layers) stand on each other at
    // the wall: each moves on away from the wall, a number's breadth at a time, past those
    // placed before it.
    // They pass the lines drawn there too (another diagram's part across the wall): a digit's
    // ink keeps a tenth of its height clear at either side across its reading direction.
    // A line along the way they move (a level line) cannot be passed so, and is not taken.
    auto meets = [&](const NumberBox& b) {
      for (const auto& s : file.lines_written()) {
        const double dx = s[2] - s[0], dy = s[3] - s[1];
        if (std::fabs(dx * away.second - dy * away.first) <
            1e-9 * std::hypot(dx, dy) * std::hypot(away.first, away.second))
          continue;
        if (segment_meets_box(s[0], s[1], s[2], s[3], b.x0, b.y0, b.x1, b.y1)) return true;
      }
      return std::any_of(numbers.begin(), numbers.end(), [&](const NumberBox& o) {
        return b.x0 < o.x1 + kNumberGap && o.x0 < b.x1 + kNumberGap && b.y0 < o.y1 + kNumberGap &&
               o.y0 < b.y1 + kNumberGap;
      });
    };
    for (int k = 0; k < 100 && (away.first != 0 || away.second != 0) &&
                    meets(number_box(x, y, length));
         ++k)
      x += away.first, y += away.second;
    // Where a line still runs through it (a level line of the other diagram along its way, a
    // value label's leader) or a text stands there, the number takes the nearest clear place, a
    // quarter of a digit at a time, led out from its part: from its middle, or where texts
    // stand about that (numbers beside the wall), from a point nearer one of its corners.
    auto ink_at = [&](double px, double py) {
      Ink k = ink_of(checked_int(px + 30, name), checked_int(py + 15, name), 60, text);
      k.number = true;
      return k;
    };
    if (!clear(ink_at(x, y))) {
      std::vector<PagePoint> starts{{checked_int(sx / n, name), checked_int(sy / n, name)}};
      for (double t : {0.5, 0.9})
        for (PagePoint c : at)
          starts.push_back({checked_int(sx / n + t * (c.x - sx / n), name),
                            checked_int(sy / n + t * (c.y - sy / n), name)});
      constexpr double kStep = 15;
      bool found = false;
      for (int ring = 1; ring <= 40 && !found; ++ring)
        for (int u = -ring; u <= ring && !found; ++u)
          for (int v = -ring; v <= ring && !found; ++v) {
            if (std::max(std::abs(u), std::abs(v)) != ring) continue;
            const double cx = x + u * kStep, cy = y + v * kStep;
            const Ink k = ink_at(cx, cy);
            if (!clear(k)) continue;
            for (PagePoint from : starts) {
              const PagePoint end{checked_int(std::clamp<double>(from.x, k.x0, k.x1), name),
                                  checked_int(std::clamp<double>(from.y, k.y0, k.y1), name)};
              if (!keeps_off_texts(from, end)) continue;
              file.line(from.x, from.y, end.x, end.y, 0, 1);
              x = cx, y = cy, found = true;
              break;
            }
          }
    }
    numbers.push_back(number_box(x, y, length));
    write_text(checked_int(x + 30, name), checked_int(y + 15, name), 60, text);
    inks.back().number = true;
  }
  // A part's number, written once every line is drawn (write_numbers), so that it keeps
  // clear of all of them; numbered now, in the order of its parts.
  struct NumberJob {
    std::vector<Pt> corners;
    int number;
    Pt wall_a, wall_b;
    std::optional<std::pair<double, double>> wall_span;
  };
  std::vector<NumberJob> number_jobs;
  void number_later(std::vector<Pt> corners, int& number, Pt wall_a, Pt wall_b) {
    number_jobs.push_back({std::move(corners), number++, wall_a, wall_b, wall_span});
  }
  void write_numbers() {
    for (const NumberJob& j : number_jobs) {
      wall_span = j.wall_span;
      part_number(j.corners, j.number, j.wall_a, j.wall_b);
    }
    number_jobs.clear();
  }
  void text(Pt at, int size, std::string_view cp932) {
    const PagePoint p = page(at);
    write_text(p.x, p.y, size, std::string(cp932));
  }
  // A caption at its place, or where a text or a line stands there, at the nearest clear place
  // along its diagram (page y), then a little off it; the place taken.
  Pt caption(Pt at, const std::string& cp932) {
    auto ink_at = [&](Pt p) {
      const PagePoint q = page(p);
      return ink_of(q.x, q.y, 100, cp932);
    };
    Pt best = at;
    if (!clear(ink_at(at))) {
      for (int k = 1; k <= 60; ++k) {
        bool found = false;
        for (double dy : {0.0, 30.0, -30.0, 60.0, -60.0}) {
          for (double dx : {25.0 * k, -25.0 * k}) {
            const Pt c{at.x + dx, at.y + dy};
            if (clear(ink_at(c))) {
              best = c, found = true;
              break;
            }
          }
          if (found) break;
        }
        if (found) break;
      }
    }
    text(best, 100, cp932);
    captions_top = std::min(captions_top, best.y - 100);  // written up from its place, 100 high
    return best;
  }

  // A value label's length along the page: its text less the escape's two bytes, half the
  // character height a byte.
  double label_length(const std::string& text) const {
    return std::trunc((static_cast<double>(text.size()) - 2) * l.char_height / 2);
  }

  // A value label with its leader line; a second text makes it a two-line label.
  // `want_y`: where along the level axis the label is wanted, when not at its anchor's level;
  // `at_x`: where it starts, when not beside its anchor.
  struct LabelJob {
    Pt anchor;
    std::string text1, text2;
    bool to_left;
    std::optional<double> want_y, at_x;
  };
  // Where a label stands (its rule's start and level) and where it was wanted before the
  // lines and texts in its way were counted.
  struct LabelPlace {
    double x, y;
    bool clear;
    double want_x, want_y;
  };
  LabelBox label_box(const LabelJob& j, double x, double y) const {
    const double w = l.char_width;
    return {true, x, x + label_length(j.text1), y - 1.5 * w, j.text1 != j.text2 ? y + 1.5 * w : y};
  }
  // The label's leader: out along its anchor's level, across to its place, under its text.
  std::array<std::array<Pt, 2>, 3> leader(const LabelJob& j, double lx, double ly) const {
    const double h = l.char_height, len = label_length(j.text1);
    const Pt a = j.anchor;
    if (!j.to_left)
      return {{{Pt{lx, ly}, Pt{lx + len, ly}},
               {Pt{a.x + h / 2, a.y}, Pt{lx - h / 2, a.y}},
               {Pt{lx - h / 2, a.y}, Pt{lx, ly}}}};
    return {{{Pt{lx + len, ly}, Pt{lx, ly}},
             {Pt{a.x - h / 2, a.y}, Pt{lx + len + h / 2, a.y}},
             {Pt{lx + len + h / 2, a.y}, Pt{lx + len, ly}}}};
  }
  std::pair<Ink, std::optional<Ink>> label_inks(const LabelJob& j, double lx, double ly) const {
    const double w = l.char_width;
    auto ink_at = [&](Pt at, const std::string& t) {
      const PagePoint q = page(at);
      return ink_of(q.x, q.y, w, t);
    };
    std::optional<Ink> k2;
    if (j.text1 != j.text2) k2 = ink_at({lx, ly + 1.25 * w}, j.text2);
    return {ink_at({lx, ly - 0.25 * w}, j.text1), k2};
  }
  // Clear where its texts meet no line or text and its leader no text (nor its own texts); with
  // a `blank`, the leader keeps that far off the other texts.
  bool label_fits(const LabelJob& j, double lx, double ly, double blank = 0) const {
    const auto [k1, k2] = label_inks(j, lx, ly);
    if (!clear(k1) || (k2 && !clear(*k2))) return false;
    for (const auto& seg : leader(j, lx, ly)) {
      const PagePoint a = page(seg[0]), b = page(seg[1]);
      if (!keeps_off_texts(a, b, blank) || line_over(a.x, a.y, b.x, b.y, k1) ||
          (k2 && line_over(a.x, a.y, b.x, b.y, *k2)))
        return false;
    }
    return true;
  }
  // The places a label may take, nearest its wanted place first: along the levels or farther
  // out from its diagram.
  static const std::vector<std::pair<int, int>>& label_steps() {
    static const std::vector<std::pair<int, int>> steps = [] {
      std::vector<std::pair<int, int>> v;
      for (int i = 0; i <= 24; ++i)
        for (int j = -48; j <= 48; ++j) v.push_back({i, j});
      std::stable_sort(v.begin(), v.end(), [](auto a, auto b) {
        return std::hypot(2.0 * a.first, a.second) < std::hypot(2.0 * b.first, b.second);
      });
      return v;
    }();
    return steps;
  }
  std::pair<double, double> label_step(const LabelJob& j, const LabelPlace& p, std::size_t k) const {
    const auto [i, jj] = label_steps()[k];
    return {p.want_x + (j.to_left ? -30.0 : 30.0) * i, p.want_y + 15.0 * jj};
  }
  // Where the label stands: beside its anchor, past the labels of its group it would stand on;
  // where a line of the diagrams runs through it or a text stands there, at the nearest clear
  // place, its leader drawn to it there. Where there is none it keeps its place.
  LabelPlace place_label(const LabelJob& j,
                         std::size_t tried = std::numeric_limits<std::size_t>::max(),
                         double blank = 0) const {
    const double h = l.char_height, w = l.char_width;
    const double len = label_length(j.text1);
    double x = j.at_x.value_or(j.to_left ? j.anchor.x - 1.5 * h - len : j.anchor.x + 1.5 * h);
    double y = j.want_y.value_or(j.anchor.y);
    LabelBox cand = label_box(j, x, y);
    auto within = [](double v, double lo, double hi) { return lo <= v && v <= hi; };
    if (box.set && (within(cand.x1, box.x1, box.x2) || within(cand.x2, box.x1, box.x2)) &&
        (within(cand.y1, box.y1, box.y2) || within(cand.y2, box.y1, box.y2))) {
      y = box.y2 + 1.5 * w;
      cand = label_box(j, x, y);
    }
    // Labels of thin layers crowd more than one deep: past every label of the group it would
    // stand on, each moved on past the one it meets.
    for (bool moved = true; moved;) {
      moved = false;
      for (const LabelBox& o : group)
        if (cand.x1 < o.x2 && o.x1 < cand.x2 && cand.y1 < o.y2 && o.y1 < cand.y2) {
          y = o.y2 + 1.5 * w;
          cand = label_box(j, x, y);
          moved = true;
        }
    }
    LabelPlace p{x, y, false, x, y};
    for (std::size_t k = 0; k < std::min(tried, label_steps().size()); ++k) {
      const auto [cx, cy] = label_step(j, p, k);
      if (label_fits(j, cx, cy, blank)) return {cx, cy, true, x, y};
    }
    return p;
  }
  // The labels of a side placed but not yet written: each later label keeps clear of them as
  // of labels written, while they may still move to make room for it.
  struct HeldLabel {
    LabelJob job;
    LabelPlace place;
    std::size_t in_group;  // its box in `group`
    std::vector<Ink> inks;
    std::vector<std::array<PagePoint, 2>> lines;
    bool set_aside = false;  // while it seeks another place, nothing keeps clear of it
  };
  std::vector<HeldLabel> held;
  void place_held(HeldLabel& b, const LabelPlace& p) {
    b.place = p;
    const auto [k1, k2] = label_inks(b.job, p.x, p.y);
    b.inks = {k1};
    if (k2) b.inks.push_back(*k2);
    b.lines.clear();
    for (const auto& seg : leader(b.job, p.x, p.y)) b.lines.push_back({page(seg[0]), page(seg[1])});
    group[b.in_group] = label_box(b.job, p.x, p.y);
    if (b.in_group + 1 == group.size()) box = group.back();
  }
  void hold(const LabelJob& j, const LabelPlace& p) {
    group.push_back({});
    held.push_back({j, p, group.size() - 1, {}, {}});
    place_held(held.back(), p);
  }
  // The held labels written where they stand, in the order they were placed.
  void write_held() {
    std::vector<HeldLabel> all;
    all.swap(held);
    const double w = l.char_width;
    for (const HeldLabel& b : all) {
      const LabelJob& j = b.job;
      text({b.place.x, b.place.y - 0.25 * w}, l.char_width, j.text1);
      if (j.text1 != j.text2) text({b.place.x, b.place.y + 1.25 * w}, l.char_width, j.text2);
      for (const auto& seg : leader(j, b.place.x, b.place.y)) line(seg[0], seg[1], 0);
    }
  }
  // The next label of a side: where it finds no clear place, one of the last labels before it
  // takes the nearest of its own places that leaves this one a clear place. Two levels a
  // millimetre apart put their labels at one page point; the leader of the second runs out
  // along its level under the first one's lower text, so the first makes room.
  void next_label(const LabelJob& j) {
    LabelPlace p = place_label(j);
    // Each of a few steps around a label's wanted place is tried whole, the next label searched
    // as far against it, so the search stays within reach.
    constexpr std::size_t kTried = 400, kBack = 3;
    // Its leader then passes the moved label's texts a quarter of their height off, not along
    // their foot, where it would read as their rule.
    const double kLeaderBlank = 0.25 * l.char_width;
    for (std::size_t back = 0; !p.clear && back < std::min(kBack, held.size()); ++back) {
      HeldLabel& b = held[held.size() - 1 - back];
      const LabelPlace was = b.place;
      b.set_aside = true;
      // Only a label that stands in its way: one without which it has a place.
      if (!place_label(j, kTried, kLeaderBlank).clear) {
        b.set_aside = false;
        continue;
      }
      for (std::size_t k = 0; k < std::min(kTried, label_steps().size()) && !p.clear; ++k) {
        const auto [bx, by] = label_step(b.job, was, k);
        if ((bx == was.x && by == was.y) || !label_fits(b.job, bx, by)) continue;
        place_held(b, {bx, by, true, was.want_x, was.want_y});
        b.set_aside = false;
        const LabelPlace q = place_label(j, kTried, kLeaderBlank);
        if (q.clear) p = q;
        b.set_aside = true;
      }
      if (!p.clear) place_held(b, was);
      b.set_aside = false;
    }
    hold(j, p);
  }
  void label(Pt anchor, const std::string& text1, const std::string& text2, bool to_left,
             std::optional<double> want_y = std::nullopt, std::optional<double> at_x = std::nullopt) {
    next_label({anchor, text1, text2, to_left, want_y, at_x});
    write_held();
  }

  // The value labels of one diagram's side, from the top down. Each stands beside its anchor;
  // where the layers are thinner than the labels are high, so that two would stand on each
  // other, the side's labels stand in one column beside the whole diagram instead, from the
  // first anchor's level down, a label's height apart, drawn up from the captions' top where the
  // column would run past it, each led out to its anchor along its level.
  struct Label {
    Pt anchor;
    std::string text1, text2;
  };
  void labels(const std::vector<Label>& side, bool to_left) {
    const double h = l.char_height, w = l.char_width;
    auto across = [&](const Label& a) {
      const double len = label_length(a.text1);
      const double x = to_left ? a.anchor.x - 1.5 * h - len : a.anchor.x + 1.5 * h;
      return std::pair{x, x + len};
    };
    auto foot = [&](const Label& a) { return a.text1 != a.text2 ? 1.5 * w : 0.0; };
    bool crowded = false;
    for (std::size_t k = 1; k < side.size(); ++k) {
      const auto [a0, a1] = across(side[k - 1]);
      const auto [b0, b1] = across(side[k]);
      if (a0 < b1 && b0 < a1 && side[k].anchor.y - 1.5 * w < side[k - 1].anchor.y + foot(side[k - 1]))
        crowded = true;
    }
    if (!crowded) {
      for (const Label& a : side) next_label({a.anchor, a.text1, a.text2, to_left, {}, {}});
      write_held();
      return;
    }
    // The column's edge toward the diagram: a character and a half beyond its farthest anchor.
    double edge = side.front().anchor.x;
    for (const Label& a : side)
      edge = to_left ? std::min(edge, a.anchor.x) : std::max(edge, a.anchor.x);
    edge += to_left ? -1.5 * h : 1.5 * h;
    std::vector<double> want;
    for (std::size_t k = 0; k < side.size(); ++k)
      want.push_back(k == 0 ? side[k].anchor.y
                            : std::max(side[k].anchor.y, want[k - 1] + foot(side[k - 1]) + 1.5 * w));
    // The column's foot is the captions' top, as the levels' column's: a label drawn below it
    // would be led out to its anchor across the captions' row.
    const double bottom = std::min<double>(l.frame_x2 - 40, captions_top);
    if (want.back() + foot(side.back()) > bottom) {
      want.back() = bottom - foot(side.back());
      for (std::size_t k = want.size() - 1; k-- > 0;)
        want[k] = std::min(want[k], want[k + 1] - 1.5 * w - foot(side[k]));
    }
    for (std::size_t k = 0; k < side.size(); ++k) {
      const Label& a = side[k];
      next_label({a.anchor, a.text1, a.text2, to_left, want[k],
                  to_left ? edge - label_length(a.text1) : edge});
    }
    write_held();
  }
};

std::string value_text(const char* form, double v) { return engine::format_text(form, v); }

}  // namespace

void layout_pressure_figure(FigureLayout& l) {
  l.frame_x1 = 0;
  l.strip_x = 300;
  l.frame_x2 = 3900;
  l.frame_y1 = 5900;
  l.frame_y2 = 0;
  l.box_left = l.frame_x1 + 100;
  l.box_top = l.frame_y2 + 600;
  l.box_right = l.frame_y1 - 2200;
  l.box_bottom = l.frame_x2 - 400;
  l.page_angle = 90;
  l.page_cos = std::cos(l.page_angle * M_PI / 180.0);
  l.page_sin = std::sin(l.page_angle * M_PI / 180.0);
  l.page_offset_x = 0;
  l.page_offset_y = 5900;
  l.view_cos = 1;
  l.view_sin = 0;
  l.char_width = 60;
  l.char_height = 60;
  l.landscape = 1;
}

void write_pressure_figure(engine::PrintFile& report, const ReportInput& in, TolmireData& data,
                           const std::filesystem::path& folder) {
  FigureLayout& l = data.layout;
  engine::PressureWorkFile& work = data.work;
  const engine::PressureWorkHeader& h = work.header;
  const std::string& wf = in.work_file;
  const std::string name = in.load_case == 0 ? "DOATU_Z0.PZK" : "DOATU_Z1.PZK";
  layout_pressure_figure(l);

  // Scales and centres.
  const int land_first = h.ground_top_index, land_last = h.land_boundary_count - 2;
  const int sea_first = h.seabed_index, sea_last = h.sea_boundary_count - 2;
  const double y_top = record_at(work.land, land_first, wf).top_level;
  const double y_bottom = record_at(work.sea, h.sea_boundary_count - 1, wf).top_level;
  // Pressures of any size: a clay's may pass millions of kN/m2.
  double p_max = -HUGE_VAL, p_min = HUGE_VAL, a_max = -HUGE_VAL, a_min = HUGE_VAL;
  auto take = [](double v, double& hi, double& lo) {
    hi = std::max(hi, v);
    lo = std::min(lo, v);
  };
  for (int i = 0; i <= sea_last; ++i) {
    const engine::PassiveLayerResult& P = record_at(work.passive, i, wf);
    for (double v : {-P.passive_top, -P.passive_bottom}) {
      take(v, p_max, p_min);
      take(v, a_max, a_min);
    }
  }
  for (int i = 0; i <= land_last; ++i) {
    const engine::ActiveLayerResult& A = record_at(work.active, i, wf);
    take(A.horizontal_top + A.water_top, p_max, p_min);
    take(A.horizontal_bottom + A.water_bottom, p_max, p_min);
    take(A.horizontal_top, a_max, a_min);
    take(A.horizontal_bottom, a_max, a_min);
  }
  if (!(std::fabs(p_max - p_min) >= 0.0001) || !std::isfinite(p_max - p_min))
    engine::stop_engine(engine::error_stop(57));
  if (std::fabs(y_top - y_bottom) < 0.0001) engine::stop_engine(engine::error_stop(63));
  l.pressure_scale = (l.box_right - l.box_left) / std::fabs(p_max - p_min);
  l.drawing_scale = (l.box_bottom - l.box_top) / std::fabs(engine::shown_length(y_top - y_bottom));
  const double r = work.summary.residual_water_intensity;
  const double E = (std::fabs(p_max - p_min) - r) * l.pressure_scale;
  const double W = r * l.pressure_scale;
  l.earth_centre_x = l.box_left + 570 + E / 2;
  l.earth_centre_y = l.box_top + (l.box_bottom - l.box_top) / 2;
  l.pressure_centre = (a_max + a_min) / 2;
  l.level_centre = (y_top + y_bottom) / 2;
  l.box_centre_x = l.box_left + 570 + E + 600 + W / 2;
  l.box_centre_y = l.earth_centre_y;
  l.water_centre = r / 2;

  // A level's place is its height above the figure's centre level, a length worked as the
  // tables print lengths: the binary noise of two levels far from the datum then never moves a
  // line by a unit of the page, nor a part's number that has room in it by one unit or none.
  const auto from_centre = [&](double level) { return engine::shown_length(level - l.level_centre); };
  auto earth = [&](double p, double level) {
    double X = 0, Y = 0;
    engine::transform_to_page_xy(p, from_centre(level), l.pressure_centre, 0.0, l.view_cos,
                                 l.view_sin, l.pressure_scale, -l.drawing_scale,
                                 l.earth_centre_x, l.earth_centre_y, X, Y);
    return Pt{static_cast<double>(checked_int(X, name)), static_cast<double>(checked_int(Y, name))};
  };
  auto water = [&](double p, double level) {
    double X = 0, Y = 0;
    engine::transform_to_page_xy(p, from_centre(level), l.water_centre, 0.0, l.view_cos,
                                 l.view_sin, l.pressure_scale, -l.drawing_scale, l.box_centre_x,
                                 l.box_centre_y, X, Y);
    return Pt{static_cast<double>(checked_int(X, name)), static_cast<double>(checked_int(Y, name))};
  };

  // The levels of the level labels, taken before the cut below so that the column shows the
  // layer boundaries as they are, the ground top among them.
  std::vector<double> levels;
  for (int j = land_first; j <= h.land_boundary_count - 1; ++j)
    levels.push_back(to_millimetre(record_at(work.land, j, wf).top_level));
  for (int i = sea_first; i <= h.sea_boundary_count - 1; ++i) {
    // Each level put in to the millimetre, after the levels it stands below as they print.
    const double v = to_millimetre(record_at(work.sea, i, wf).top_level);
    for (std::size_t k = 0; k < levels.size(); ++k) {
      if (same_level(v, levels[k])) break;
      if (level_above(v, levels[k])) {
        levels.insert(levels.begin() + static_cast<std::ptrdiff_t>(k), v);
        break;
      }
    }
  }
  if (levels.empty() || level_above(levels.back(), y_bottom)) levels.push_back(to_millimetre(y_bottom));
  for (double given : {in.ctx.rwl, in.ctx.lwl}) {
    const double v = to_millimetre(given);
    if (level_above(v, levels.front())) continue;
    for (std::size_t k = 0; k < levels.size(); ++k) {
      if (same_level(v, levels[k])) break;
      if (level_above(v, levels[k])) {
        levels.insert(levels.begin() + static_cast<std::ptrdiff_t>(k), v);
        break;
      }
    }
  }
  // Positions; the land records whose intensity changes sign inside are cut at the zero point,
  // and the force tables written after the figure read the cut records.
  const Pt wall_top = earth(0, y_top), wall_bottom = earth(0, y_bottom);
  std::vector<Corners> land_corners, sea_corners;
  std::vector<bool> land_drawn;
  for (int j = land_first; j <= land_last; ++j) {
    engine::LandWorkLayer& L = record_at(work.land, j, wf);
    engine::ActiveLayerResult& A = record_at(work.active, j, wf);
    const double t = L.thickness, pt = A.horizontal_top, pb = A.horizontal_bottom;
    if (pt < 0 && pb > 0) {
      L.top_level = r3(L.top_level - std::fabs(pt) * t / (pb - pt));
      L.thickness = r3(t * pb / (pb - pt));
      A.horizontal_top = 0;
    } else if (pb < 0 && pt >= 0) {
      L.thickness = r3(t * pt / (pt - pb));
      L.top_level = r3(L.top_level);
      A.horizontal_bottom = 0;
    }
    const double top = L.top_level, bottom = L.top_level - L.thickness;
    land_corners.push_back({earth(0, top), earth(A.horizontal_top, top), earth(0, bottom),
                            earth(A.horizontal_bottom, bottom)});
    land_drawn.push_back(A.horizontal_top > 0 || A.horizontal_bottom > 0);
  }
  for (int i = sea_first; i <= sea_last; ++i) {
    const engine::SeaWorkLayer& S = record_at(work.sea, i, wf);
    const engine::PassiveLayerResult& P = record_at(work.passive, i, wf);
    const double top = S.top_level, bottom = S.top_level - S.thickness;
    sea_corners.push_back({earth(0, top), earth(-P.passive_top, top), earth(0, bottom),
                           earth(-P.passive_bottom, bottom)});
  }

  FigureFile file;
  engine::open_or_stop(file, folder / name);
  file.raw_line(figure_title_line(name, "土圧・残留水圧図", in.load_case));
  file.size_line(engine::kPressureFigureSize);
  draw_page_frame(file, l,
                  cp(in.load_case == 0 ? "（土圧・残留水圧図）［常　時］"
                                       : "（土圧・残留水圧図）［地震時］"));
  Figure fig{file, l, name, {}, {}, {}, {}, {}, std::numeric_limits<double>::infinity(), {}, {}};
  fig.line(wall_top, wall_bottom, 0);
  fig.wall_span = std::pair{std::min(fig.page(wall_top).x, fig.page(wall_bottom).x) + 0.0,
                            std::max(fig.page(wall_top).x, fig.page(wall_bottom).x) + 0.0};

  // Active diagram.
  int number = 1;
  for (std::size_t k = 0; k < land_corners.size(); ++k) {
    if (!land_drawn[k]) continue;
    const engine::ActiveLayerResult& A = record_at(work.active, land_first + static_cast<int>(k), wf);
    const Corners& c = land_corners[k];
    const double a = A.horizontal_top, b = A.horizontal_bottom;
    if (a > 0) fig.line(c.wt, c.pt, 0);
    if (b > 0) fig.line(c.wb, c.pb, 0);
    fig.line(c.pt, c.pb, 0);
    if (a != 0 && b != 0 && a != b) {
      fig.line(c.pt, c.wb, 1);
      fig.number_later({c.wt, c.pt, c.wb}, number, c.wt, c.wb);
      fig.number_later({c.pt, c.wb, c.pb}, number, c.wt, c.wb);
    } else if (a != 0 && a == b) {
      fig.number_later({c.wt, c.pt, c.wb, c.pb}, number, c.wt, c.wb);
    } else if (a != 0) {
      fig.number_later({c.wt, c.pt, c.wb}, number, c.wt, c.wb);
    } else {
      fig.number_later({c.wt, c.wb, c.pb}, number, c.wt, c.wb);
    }
  }
  // Passive diagram.
  number = 1;
  for (std::size_t k = 0; k < sea_corners.size(); ++k) {
    const engine::PassiveLayerResult& P = record_at(work.passive, sea_first + static_cast<int>(k), wf);
    const Corners& c = sea_corners[k];
    if (P.passive_top > 0) fig.line(c.wt, c.pt, 0);
    if (P.passive_bottom > 0) fig.line(c.wb, c.pb, 0);
    fig.line(c.pt, c.pb, 0);
    if (P.passive_top == 0) {
      fig.number_later({c.wt, c.wb, c.pb}, number, c.wt, c.wb);
    } else if (P.passive_top != P.passive_bottom) {
      fig.line(c.pt, c.wb, 1);
      fig.number_later({c.wt, c.pt, c.wb}, number, c.wt, c.wb);
      fig.number_later({c.pt, c.wb, c.pb}, number, c.wt, c.wb);
    } else {
      fig.number_later({c.wt, c.pt, c.wb, c.pb}, number, c.wt, c.wb);
    }
  }
  double caption_y = 0;
  if (!land_corners.empty()) caption_y = land_corners.back().wb.y;
  if (!sea_corners.empty()) caption_y = std::max(caption_y, sea_corners.back().wb.y);
  caption_y += 150;
  // The captions read along the page from their diagrams' middles, 700 long; where a diagram is
  // too narrow for its caption, the next caption to its right starts a character past it.
  constexpr double kCaptionLength = 700, kCaptionGap = 100;
  std::optional<double> active_caption_end;
  // Residual water diagram: its lines now, its caption and labels after the others'.
  std::vector<std::function<void()>> later;
  fig.wall_span.reset();
  fig.box = {};
  fig.group.clear();
  if (r > 0) {
    const double lwl = in.ctx.lwl;
    const engine::LandWorkLayer& last = record_at(work.land, h.land_boundary_count - 1, wf);
    const double F = level_above(last.top_level, lwl) ? last.top_level : lwl;
    const int R = h.ground_top_index < h.rwl_index ? h.rwl_index : h.ground_top_index;
    const double top_r = record_at(work.land, R, wf).top_level;
    const double water_top = record_at(work.active, R, wf).water_top;
    const double water_bottom = record_at(work.active, land_last, wf).water_bottom;
    const double B = last.top_level - last.thickness;
    const Pt p0 = water(0, top_r), p1 = water(water_top, top_r);
    const Pt p4 = water(0, B), p5 = water(water_bottom, B);
    const char* pw = " pw=%6.3lfkN/m\\U2 ";
    auto residual_caption = [&](Pt p4, Pt p5) {
      double x = (p4.x + p5.x) / 2 - kCaptionLength / 2;
      const double y = p5.y + 150;
      // Beside the active caption (the same row or one closer than a character): past its end.
      if (active_caption_end && std::fabs(y - caption_y) < 100 && x < *active_caption_end + kCaptionGap)
        x = *active_caption_end + kCaptionGap;
      fig.caption({x, y}, cp("（残留水圧図）"));
    };
    number = 1;
    if (water_top > 0) fig.line(p0, p1, 0);
    if (level_above(y_top, F)) {
      const Pt p2 = water(0, F), p3 = water(r, F);
      fig.line(p2, p3, 0);
      fig.line(p1, p3, 0);
      if (water_top > 0) {
        fig.line(p1, p2, 1);
        fig.number_later({p0, p1, p2}, number, p0, p2);
        fig.number_later({p1, p2, p3}, number, p0, p2);
      } else {
        fig.number_later({p0, p2, p3}, number, p0, p2);
      }
      const Pt bl{p2.x, p4.y}, br{p3.x, p5.y};
      fig.line(bl, br, 0);
      fig.line(p3, br, 0);
      fig.line(p0, bl, 0);
      fig.number_later({p2, p3, bl, br}, number, p2, bl);
      later.push_back([residual_caption, p4, p5] { residual_caption(p4, p5); });
      later.push_back([&fig, at = p1, t = value_text(pw, water_top)] { fig.label(at, t, t, false); });
      later.push_back([&fig, at = p3, t = value_text(pw, r)] { fig.label(at, t, t, false); });
      later.push_back([&fig, at = br, t = value_text(pw, r)] { fig.label(at, t, t, false); });
    } else {
      // The ground top is not above the front level: the diagram runs from the top of the
      // water straight down to the bottom, one part.
      fig.line(p4, p5, 0);
      fig.line(p1, p5, 0);
      fig.line(p0, p4, 0);
      fig.number_later({p0, p1, p5, p4}, number, p0, p4);
      later.push_back([residual_caption, p4, p5] { residual_caption(p4, p5); });
      later.push_back([&fig, at = p1, t = value_text(pw, water_top)] { fig.label(at, t, t, false); });
      later.push_back([&fig, at = p5, t = value_text(pw, water_bottom)] { fig.label(at, t, t, false); });
    }
  }

  if (!land_corners.empty()) {
    const double x = (wall_top.x + land_corners.back().pb.x) / 2 - kCaptionLength / 2;
    active_caption_end = fig.caption({x, caption_y}, cp("（主働土圧図）")).x + kCaptionLength;
  }


  if (!sea_corners.empty()) {
    // Both diagrams narrow (a wide water diagram takes the page): the passive caption, on the
    // wall's other side, moves out along its diagram to end a character before the active one.
    double x = (wall_top.x + sea_corners.back().pb.x) / 2 - kCaptionLength / 2;
    if (active_caption_end) {
      const double active_start = *active_caption_end - kCaptionLength;
      x = std::min(x, active_start - kCaptionGap - kCaptionLength);
    }
    fig.caption({x, caption_y}, cp("（受働土圧図）"));
  }

  // Active labels: a two-line label where the intensity jumps at a boundary.
  const char* pa = " pa=%6.3lfkN/m\\U2 ";
  fig.box = {};
  fig.group.clear();
  if (!land_corners.empty()) {
    std::vector<Figure::Label> side;
    double prev = record_at(work.active, land_first, wf).horizontal_top;
    Pt prev_point = land_corners.front().pt;
    for (std::size_t k = 0; k < land_corners.size(); ++k) {
      const engine::ActiveLayerResult& A = record_at(work.active, land_first + static_cast<int>(k), wf);
      if (prev >= 0 || A.horizontal_top >= 0)
        side.push_back({prev < A.horizontal_top ? land_corners[k].pt : prev_point,
                        value_text(pa, prev), value_text(pa, A.horizontal_top)});
      prev = A.horizontal_bottom;
      prev_point = land_corners[k].pb;
    }
    side.push_back({prev_point, value_text(pa, prev), value_text(pa, prev)});
    fig.labels(side, false);
  }

  // Passive labels, to the left.
  const char* pp = " pp=%6.3lfkN/m\\U2 ";
  fig.box = {};
  fig.group.clear();
  if (!sea_corners.empty()) {
    std::vector<Figure::Label> side;
    double prev = record_at(work.passive, sea_first, wf).passive_top;
    Pt prev_point = sea_corners.front().pt;
    for (std::size_t k = 0; k < sea_corners.size(); ++k) {
      const engine::PassiveLayerResult& P = record_at(work.passive, sea_first + static_cast<int>(k), wf);
      side.push_back({prev < P.passive_top ? sea_corners[k].pt : prev_point, value_text(pp, prev),
                      value_text(pp, P.passive_top)});
      prev = P.passive_bottom;
      prev_point = sea_corners[k].pb;
    }
    side.push_back({prev_point, value_text(pp, prev), value_text(pp, prev)});
    fig.labels(side, true);
  }

  fig.box = {};
  fig.group.clear();
  for (const auto& write : later) write();

  // Level labels.
  fig.box = {};
  fig.group.clear();
  // Levels closer than a label is high stand a label's height apart from the first down, and
  // where the column would run past the frame's foot, it is drawn up from there instead.
  const double label_x = l.frame_y1 - 460;
  // The column's foot is the captions' top: a crowd of levels at the diagrams' foot (long texts
  // of a section far below the datum) is drawn up from there, never down into the captions'
  // row, where a level's text and a caption would run together.
  const double pitch = 1.5 * l.char_width,
               foot = std::min<double>(l.frame_x2 - 40, fig.captions_top);
  std::vector<double> want;
  for (double v : levels) {
    const double y = earth(0, v).y;
    want.push_back(want.empty() ? y : std::max(y, want.back() + pitch));
  }
  if (!want.empty() && want.back() > foot) {
    want.back() = std::max(foot, earth(0, levels.back()).y - pitch);
    for (std::size_t k = want.size() - 1; k-- > 0;) want[k] = std::min(want[k], want[k + 1] - pitch);
  }
  for (std::size_t k = 0; k < levels.size(); ++k) {
    const Pt at{label_x, earth(0, levels[k]).y};
    const std::string t = value_text(" %+7.3lf ", levels[k]);
    fig.label(at, t, t, false, want[k]);
  }

  // The parts' numbers last: small, they take the room the labels and their leaders leave,
  // led out from their parts where that is not inside them.
  fig.write_numbers();

  engine::close_or_stop(file);
  report.figure_page_record(name);
}

}  // namespace qvt::tolmire
