// The sand check's chart figure: the chosen chart's curves and grid with the case's point, its
// leaders to the axes and its two values, each label placed clear of the lines and of the others.
#include "frontend/results/sand_chart_figure.h"

#include "common/cp932.h"
#include "frontend/model/display_text.h"
#include "frontend/results/sand_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

namespace qvt::results {

std::string label_text(double label) {
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", label);
  return text;
}

namespace {

// Chart origin on the page and page units per chart unit.
constexpr double kOriginX = 1950.0;
constexpr double kOriginY = 3100.0;
constexpr double kScale = 1891.0 / 100.0;

const char* const kChartTitles[kChartCount] = {"φ＝30ﾟ", "φ＝35ﾟ", "φ＝40ﾟ", "φ＝45ﾟ"};
constexpr int kGridRows[kChartCount] = {7, 8, 9, 9};

// Fix: toward zero, kept as a double so that no value, however far off the chart, overflows an
// integer on the way; position() alone turns a page value into an integer, saturating.
double fix(double v) { return std::trunc(v); }

// A page position: computed in full, rounded once, an exact half to the even integer, held
// within the 16-bit range of the figure's fields (not a number gives 0).
int position(double v) { return model::to_i16(v); }

// The figure's declared size, its size line "46  35" in figure units: the viewer draws nothing
// outside it.
constexpr double kFigureWidth = 4600.0;
constexpr double kFigureHeight = 3500.0;

class FigureWriter {
 public:
  explicit FigureWriter(const std::string& name) {
    line(name);
    line("46  35");
  }
  // A line of pen 1..3 and kind 0 (solid) or 1 (dashed).
  void draw(double x1, double y1, double x2, double y2, int pen, int kind = 0) {
    line("L" + pad_int_width5(position(x1)) + pad_int_width5(position(y1)) +
         pad_int_width5(position(x2)) + pad_int_width5(position(y2)) + " " +
         std::to_string(kind) + " " + std::to_string(pen));
  }
  // A text; utf8 is converted to the file's code page.
  void text(double x, double y, int size, const std::string& utf8) {
    line("K" + pad_int_width5(position(x)) + pad_int_width5(position(y)) + pad_int_width5(size) +
         pad_int_width5(size) + "    0 2");
    line(utf8_to_cp932_lossy(utf8));
  }
  // A text with a box of four lines around it, as the point's values are marked.
  void boxed_text(double x, double y, const std::string& t) {
    text(x, y, 50, t);
    const double length = static_cast<double>(t.size());
    const double left = x - 12.5, right = x + length * 25 + 12.5;
    const double bottom = y + 5, top = y - 55;
    draw(left, bottom, left, top, 2);
    draw(left, top, right, top, 2);
    draw(right, top, right, bottom, 2);
    draw(right, bottom, left, bottom, 2);
  }
  const std::string& bytes() const { return bytes_; }

 private:
  void line(const std::string& text) { bytes_ += text + "\r\n"; }
  std::string bytes_;
};

double page_x(double chart_x) { return kOriginX + fix(kScale * chart_x); }
double page_y(double chart_y) { return kOriginY - fix(kScale * chart_y); }

// A rectangle of the page, y downward.
struct PageBox {
  double left, top, right, bottom;
};

// Half the side of the square that marks the case's point.
constexpr double kPointMark = 25.0;
// The room kept between two labels, or a label and the point's mark.
constexpr double kLabelGap = 30.0;

bool boxes_overlap(const PageBox& a, const PageBox& b) {
  return a.left < b.right + kLabelGap && b.left < a.right + kLabelGap &&
         a.top < b.bottom + kLabelGap && b.top < a.bottom + kLabelGap;
}

// The page area of a curve label of height 55 written at (x, y): a character takes half its
// height, as the viewer draws it.
constexpr double kLabelColumn = 55.0 / 2;
PageBox label_box(double x, double y, const std::string& text) {
  return {x, y - 55.0, x + kLabelColumn * static_cast<double>(text.size()), y};
}

// A line of the figure in page units.
struct PageSegment {
  double x1, y1, x2, y2;
};

// The part of a segment inside a box, as the parameter range [t0, t1] of the segment; none when
// the segment misses the box.
std::optional<std::pair<double, double>> inside_part(const PageSegment& s, const PageBox& b) {
  double t0 = 0.0, t1 = 1.0;
  const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {s.x1 - b.left, b.right - s.x1, s.y1 - b.top, b.bottom - s.y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return std::nullopt;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0.0) t0 = std::max(t0, r);
    else t1 = std::min(t1, r);
    if (t0 > t1) return std::nullopt;
  }
  return std::make_pair(t0, t1);
}

// The pieces of a segment outside every box.
std::vector<PageSegment> cut_around(const PageSegment& line, const std::vector<PageBox>& boxes) {
  std::vector<PageSegment> pieces{line};
  for (const PageBox& box : boxes) {
    std::vector<PageSegment> next;
    for (const PageSegment& s : pieces) {
      const auto in = inside_part(s, box);
      if (!in) {
        next.push_back(s);
        continue;
      }
      auto at = [&](double t) {
        return std::make_pair(s.x1 + (s.x2 - s.x1) * t, s.y1 + (s.y2 - s.y1) * t);
      };
      const auto [ax, ay] = at(in->first);
      const auto [bx, by] = at(in->second);
      if (in->first > 0.0 && std::hypot(ax - s.x1, ay - s.y1) >= 1.0)
        next.push_back({s.x1, s.y1, ax, ay});
      if (in->second < 1.0 && std::hypot(s.x2 - bx, s.y2 - by) >= 1.0)
        next.push_back({bx, by, s.x2, s.y2});
    }
    pieces = std::move(next);
  }
  return pieces;
}

// The room kept clear of lines around a label, and the more a dashed leader keeps.
constexpr double kLabelClearance = 8.0;
constexpr double kLeaderClearance = 12.0;
// The room between a point's value box and the axis numbers beside it.
constexpr double kValueGap = 30.0;
// The baseline of the point's 2e/B value, under the axis numbers.
constexpr double kValueBaseline = kOriginY + 75 + kValueGap + 55;

PageBox widened(const PageBox& b, double by) {
  return {b.left - by, b.top - by, b.right + by, b.bottom + by};
}

// Where a curve's label is written (its middle) on the curve: the chart's label point, else the
// curve's point nearest to it, where the label lies within the grid, clear of the labels placed
// and of the point's mark, and crossed by no other curve (`clean`); where every such place is
// crossed, the one crossed by the fewest other curves. None where no place on the curve lies
// within the grid and clear.
struct OnCurve {
  ChartPoint at;
  bool clean = false;
};
struct LabelRoom {
  const std::vector<PageBox>& placed;
  const PageBox& grid;
  const std::vector<std::vector<PageSegment>>& drawn;
};
PageBox box_on_curve(ChartPoint p, const std::string& text) {
  return label_box(page_x(p.x) - std::round(text.size() * 55.0 / 4), page_y(p.y) + 27.5, text);
}
bool clear_of(const PageBox& box, const std::vector<PageBox>& others) {
  for (const PageBox& other : others)
    if (boxes_overlap(box, other)) return false;
  return true;
}
// How many curves other than `own` pass through the label's room.
int crossings(const PageBox& box, const std::vector<std::vector<PageSegment>>& drawn, int own) {
  int n = 0;
  const PageBox room = widened(box, kLabelClearance);
  for (std::size_t c = 0; c < drawn.size(); ++c) {
    if (static_cast<int>(c) == own) continue;
    for (const PageSegment& s : drawn[c])
      if (inside_part(s, room)) {
        ++n;
        break;
      }
  }
  return n;
}
// Whether a label's box lies within the grid, its clearance inside the grid's edges, and clear
// of the labels placed.
bool has_room(const PageBox& box, const LabelRoom& room) {
  return box.left >= room.grid.left + kLabelClearance &&
         box.right <= room.grid.right - kLabelClearance &&
         box.top >= room.grid.top + kLabelClearance &&
         box.bottom <= room.grid.bottom - kLabelClearance && clear_of(box, room.placed);
}

std::optional<OnCurve> on_curve_place(const ChartCurve& curve, const std::string& text,
                                      const LabelRoom& room, int own) {
  std::vector<ChartPoint> candidates{curve.label_at};
  std::vector<ChartPoint> on_curve = curve.points;
  auto distance = [&](ChartPoint p) {
    return std::hypot(p.x - curve.label_at.x, p.y - curve.label_at.y);
  };
  std::stable_sort(on_curve.begin(), on_curve.end(),
                   [&](ChartPoint a, ChartPoint b) { return distance(a) < distance(b); });
  candidates.insert(candidates.end(), on_curve.begin(), on_curve.end());
  std::optional<OnCurve> best;
  int best_crossings = 0;
  for (ChartPoint p : candidates) {
    const PageBox box = box_on_curve(p, text);
    if (!has_room(box, room)) continue;
    const int n = crossings(box, room.drawn, own);
    if (n == 0) return OnCurve{p, true};
    if (!best || n < best_crossings) {
      best = OnCurve{p, false};
      best_crossings = n;
    }
  }
  return best;
}

// A curve with no clean place on itself (the strongest curves crowd into the corner at the
// origin, too small to hold a number) is labelled at its end, as a hand-drawn chart does: led out
// by a line from the end down to a row of its own under everything the axis has below it (its
// numbers and the point's value), so that no such label stands among the 2e/B numbers where a
// curve's 90 would read as a value of 2e/B; staggered into the row under that where the first
// has no room. The label's middle lies no farther along the row from the end than 120 page
// units or its half width, as near the end as the other labels and the leaders leave room. The
// label's bottom left corner, or none where there is no such room.
constexpr double kCornerEnd = 25.0;
constexpr double kEndRowGap = 25.0;
// The note of a point off the figure, under the axis.
constexpr double kOffFigureBaseline = kOriginY + 250;
const char* const kOffFigureNote = "読み取り点は図の範囲外（|ε|、tanθ は本文の値）";
std::optional<std::pair<double, double>> end_row_place(double end_x, const std::string& text,
                                                       double below_axis_bottom,
                                                       const std::vector<PageBox>& taken,
                                                       const PageBox& grid) {
  const double width = kLabelColumn * static_cast<double>(text.size());
  auto clear = [&](const PageBox& box, double gap) {
    for (const PageBox& other : taken)
      if (box.left < other.right + gap && other.left < box.right + gap &&
          box.top < other.bottom + gap && other.top < box.bottom + gap)
        return false;
    return true;
  };
  // The label's middle within this of the end, the leader slanting to it.
  const double reach = std::max(width / 2 - 5, 120.0);
  // Under the lowest thing the axis has below it, and where that row has no room, the next.
  const double first = below_axis_bottom + kEndRowGap;
  for (const double top : {first, first + 55 + kEndRowGap}) {
    if (top + 55 > kFigureHeight) break;
    for (double shift = 0; shift <= reach; shift += 2.5) {
      for (const double side : {1.0, -1.0}) {
        const double left = end_x - width / 2 + side * shift;
        const PageBox box{left, top, left + width, top + 55};
        // The tick, from the end down to the label's top, passes by every other text.
        const PageSegment tick{end_x, kOriginY, left + width / 2, top};
        bool tick_clear = true;
        for (const PageBox& other : taken)
          tick_clear = tick_clear && !inside_part(tick, widened(other, kLabelClearance));
        // Labels side by side on the row keep the room of any two labels: with less than a
        // blank between them, 「14」 and 「12.5」 read as one number.
        if (box.left >= grid.left && box.right <= grid.right && clear(box, kLabelGap) &&
            tick_clear)
          return std::make_pair(left, box.bottom);
      }
    }
  }
  return std::nullopt;
}

// The last resort: beside the curve, up the diagonal into the grid, tied to the curve by a
// leader line, near it (within 240 page units) where crossed by the fewest other curves
// (their lines are cut around the label); farther only when no place is; where not even that
// is found, the chart's label point after all.
ChartPoint beside_curve(const ChartCurve& curve, const std::string& text, const LabelRoom& room,
                        int own) {
  std::optional<ChartPoint> best;
  int best_crossings = 0;
  for (int step = 1; step <= 40; ++step) {
    if (step > 12 && best) break;
    const double d = step * 20.0 / kScale;
    const ChartPoint p{curve.label_at.x + d, curve.label_at.y + d};
    const PageBox box = box_on_curve(p, text);
    if (!has_room(box, room)) continue;
    const int n = crossings(box, room.drawn, own);
    if (!best || n < best_crossings) {
      best = p;
      best_crossings = n;
    }
    if (n == 0) break;
  }
  return best.value_or(curve.label_at);
}

}  // namespace

std::string chart_figure(const BearingChart& chart, int chart_index, double eccentricity_ratio,
                         double tan_theta, int load_case) {
  FigureWriter fig(sand_figure_file_name(load_case));
  // The curves as drawn: every fifth point from point 1, then on to the last point.
  std::vector<std::vector<PageSegment>> curves;
  for (const ChartCurve& curve : chart.curves) {
    std::vector<PageSegment>& drawn = curves.emplace_back();
    const int count = static_cast<int>(curve.points.size());
    if (count == 0) continue;
    auto at = [&](int i) { return curve.points[static_cast<std::size_t>(i)]; };
    int from = 0;
    for (int i = 1; i <= count - 3; i += 5) {
      drawn.push_back({page_x(at(from).x), page_y(at(from).y), page_x(at(i).x), page_y(at(i).y)});
      from = i;
    }
    drawn.push_back(
        {page_x(at(from).x), page_y(at(from).y), page_x(at(count - 1).x), page_y(at(count - 1).y)});
  }
  // The grid's rows of 0.1: the chart's own count, or more where its curves rise above it (the
  // 45-degree chart's reach 0.9), so no curve runs over the title.
  int rows = kGridRows[chart_index];
  for (const ChartCurve& curve : chart.curves)
    for (const ChartPoint& p : curve.points)
      rows = std::max(rows, std::min(11, static_cast<int>(std::ceil(p.y / 10.0)) + 1));
  const double top = kOriginY - fix((rows - 1) * 10 * kScale);
  const double right = kOriginX + fix(100 * kScale);
  const PageBox grid{kOriginX, top, right, kOriginY};
  // The case's point, marked by a small square with its diagonals so it stands out from the
  // curves and the grid, however near an axis it lies.
  const double px = 100 * eccentricity_ratio, py = 100 * tan_theta;
  const double point_x = page_x(px), point_y = page_y(py);
  const PageBox mark{point_x - kPointMark, point_y - kPointMark, point_x + kPointMark,
                     point_y + kPointMark};
  // The point's two dashed leaders to the axes, where the point lies on the figure: the labels
  // keep clear of them as of the other curves.
  const std::string tx = model::format_pattern(px / 100, "0.000");
  const std::string ty = model::format_pattern(py / 100, "0.000");
  const double tx_left = point_x - tx.size() * 50.0 / 4;
  const bool point_on_figure =
      mark.left >= 0 && tx_left - 12.5 >= 0 && tx_left + tx.size() * 25.0 + 12.5 <= kFigureWidth &&
      mark.right <= kFigureWidth && mark.top >= 0 && point_y + 30 <= kFigureHeight;
  const std::vector<PageSegment> point_leaders = {{point_x, point_y, kOriginX, point_y},
                                                  {point_x, point_y, point_x, kOriginY}};
  std::vector<std::vector<PageSegment>> avoided = curves;
  if (point_on_figure) avoided.push_back(point_leaders);
  // Curve labels, every curve's (the page's working names the two curves N lies between,
  // whichever they are), each on its own curve inside the grid, where no other curve and no
  // other label passes (the steep curves of a chart crowd their labels together); the lines are
  // then cut around them, so no grid line or curve strikes a number through.
  std::vector<PageBox> placed{mark};
  struct Label {
    double x, y;
    std::string text;
  };
  std::vector<Label> labels;
  std::vector<PageSegment> leaders;
  // What a label under the 2e/B axis keeps clear of: the axis numbers and the point's value.
  std::vector<PageBox> below_axis;
  for (int i = 0; i <= 10; i += 2) {
    const double xi = kOriginX + fix(i * 10 * kScale);
    below_axis.push_back({xi - 3 * 50.0 / 4, kOriginY + 75 - 50, xi + 3 * 50.0 / 4, kOriginY + 75});
  }
  if (point_on_figure)
    below_axis.push_back({tx_left - 12.5, kValueBaseline - 55, tx_left + tx.size() * 25.0 + 12.5,
                          kValueBaseline + 5});
  else
    below_axis.push_back({kOriginX, kOffFigureBaseline - 50,
                          kOriginX + 25.0 * utf8_to_cp932_lossy(kOffFigureNote).size(),
                          kOffFigureBaseline});
  const LabelRoom room{placed, grid, avoided};
  double last_label_x = 0, last_label_y = 0;
  for (int j = 0; j < static_cast<int>(chart.curves.size()); ++j) {
    const ChartCurve& curve = chart.curves[static_cast<std::size_t>(j)];
    const std::string t = label_text(curve.label);
    const std::optional<OnCurve> on = on_curve_place(curve, t, room, j);
    std::optional<ChartPoint> at;
    if (on && on->clean) at = on->at;
    // A curve of the corner at the origin, ending on the 2e/B axis before its first number
    // after 0, without a clean place on itself: labelled at its end.
    const ChartPoint end = curve.points.empty() ? ChartPoint{} : curve.points.back();
    if (!at && !curve.points.empty() && page_y(end.y) == kOriginY && end.x <= kCornerEnd) {
      std::vector<PageBox> taken = below_axis;
      taken.insert(taken.end(), placed.begin() + 1, placed.end());
      const double end_x = page_x(end.x);
      double below_axis_bottom = kOriginY;
      for (const PageBox& b : below_axis) below_axis_bottom = std::max(below_axis_bottom, b.bottom);
      if (const auto corner = end_row_place(end_x, t, below_axis_bottom, taken, grid)) {
        const auto [x, y] = *corner;
        labels.push_back({x, y, t});
        const PageBox box = label_box(x, y, t);
        leaders.push_back({end_x, kOriginY, (box.left + box.right) / 2, box.top});
        placed.push_back(box);
        last_label_x = (box.left + box.right) / 2;
        last_label_y = box.bottom - 27.5;
        continue;
      }
    }
    const bool beside = !at && !on;
    if (!at) at = on ? on->at : beside_curve(curve, t, room, j);
    const double x = page_x(at->x) - std::round(t.size() * 55.0 / 4), y = page_y(at->y) + 27.5;
    labels.push_back({x, y, t});
    if (beside)
      leaders.push_back({page_x(curve.label_at.x), page_y(curve.label_at.y), page_x(at->x),
                         page_y(at->y)});
    placed.push_back(label_box(x, y, t));
    last_label_x = page_x(at->x);
    last_label_y = page_y(at->y);
  }
  // "N=" beside the last curve's label, where it stands.
  std::optional<Label> n_equals;
  if (!chart.curves.empty()) n_equals = Label{last_label_x + 30, last_label_y - 60, "N="};
  std::vector<PageBox> gaps;
  for (std::size_t i = 1; i < placed.size(); ++i) gaps.push_back(widened(placed[i], kLabelClearance));
  if (n_equals)
    gaps.push_back(widened(PageBox{n_equals->x, n_equals->y - 60.0, n_equals->x + 30.0 * 2,
                                   n_equals->y},
                           kLabelClearance));
  auto draw_cut = [&](const PageSegment& line, int kind, int pen) {
    for (const PageSegment& piece : cut_around(line, gaps))
      fig.draw(piece.x1, piece.y1, piece.x2, piece.y2, pen, kind);
  };
  for (const std::vector<PageSegment>& drawn : curves)
    for (const PageSegment& line : drawn) draw_cut(line, 0, 3);
  for (int i = 0; i <= 10; ++i) {
    const double xi = kOriginX + fix(i * 10 * kScale);
    draw_cut({xi, kOriginY, xi, top}, 0, 2);
    if (i % 2 == 0) {
      const std::string t = model::format_pattern(i * 0.1, "0.0");
      fig.text(xi - t.size() * 50.0 / 4, kOriginY + 75, 50, t);
    }
  }
  // The axis of 2e/B, "|ε|" as the dialog names it, beyond the axis's right end on the row of
  // its numbers, where no value of a point's box below the axis can meet it.
  fig.text(right + 75, kOriginY + 80, 60, "|ε|");
  for (int i = 0; i < rows; ++i) {
    const double yi = kOriginY - fix(i * 10 * kScale);
    draw_cut({kOriginX, yi, right, yi}, 0, 2);
    const std::string t = model::format_pattern(i * 0.1, "0.0");
    fig.text(kOriginX - 25 - t.size() * 25.0, yi + 25, 50, t);
  }
  // The axis title "tanθ" (five bytes of 30 at size 60) left of where any value box of the
  // point can stand: that box ends 30 left of the axis numbers and, five characters wide, starts
  // 12.5 + 125 further left; the title keeps the same gap again, whatever height the point has.
  const double value_box_left = kOriginX - 25 - 3 * 25.0 - kValueGap - 12.5 - 5 * 25.0 - 12.5;
  fig.text(value_box_left - kValueGap - 5 * 30.0,
           kOriginY - fix(((rows - 1) * 10 - 5) * kScale) + 30, 60, "tanθ");
  fig.text(kOriginX + fix(50 * kScale) - 105, top - 30, 60, kChartTitles[chart_index]);
  for (const Label& l : labels) fig.text(l.x, l.y, 55, l.text);
  for (const PageSegment& l : leaders) draw_cut(l, 0, 1);
  if (n_equals) fig.text(n_equals->x, n_equals->y, 60, n_equals->text);
  // A point beyond the figure's edge (2e/B beyond about 1.4, tanθ beyond about 1.6) is read
  // nowhere and the page says so: its mark, leaders and values are left out rather than drawn
  // where the viewer refuses them. Its values' boxes reach 100 units right of it and 80 below.
  if (!point_on_figure) {
    // Said under the axis too, whatever N the page took (a typed N says nothing of the chart).
    fig.text(kOriginX, kOffFigureBaseline, 50, kOffFigureNote);
    return fig.bytes();
  }
  fig.draw(mark.left, mark.top, mark.right, mark.top, 2);
  fig.draw(mark.right, mark.top, mark.right, mark.bottom, 2);
  fig.draw(mark.right, mark.bottom, mark.left, mark.bottom, 2);
  fig.draw(mark.left, mark.bottom, mark.left, mark.top, 2);
  fig.draw(mark.left, mark.top, mark.right, mark.bottom, 2);
  fig.draw(mark.left, mark.bottom, mark.right, mark.top, 2);
  // Its two leader lines to the axes, dashed so they are not taken for grid lines, and its two
  // values boxed at their ends.
  // A leader keeps a wider room around a label than a curve does, so its dashes never seem to
  // touch the number.
  std::vector<PageBox> leader_gaps;
  for (const PageBox& g : gaps) leader_gaps.push_back(widened(g, kLeaderClearance));
  for (const PageSegment& leader : point_leaders)
    for (const PageSegment& piece : cut_around(leader, leader_gaps))
      fig.draw(piece.x1, piece.y1, piece.x2, piece.y2, 2, 1);
  // The values stand clear of the axes' own numbers: below the row of 2e/B and left of the
  // column of tanθ, so a value near a tick (0.201 beside 0.2) never touches it.
  fig.boxed_text(tx_left, kValueBaseline, tx);
  fig.boxed_text(kOriginX - 25 - 3 * 25.0 - kValueGap - 12.5 - ty.size() * 25.0, point_y + 25, ty);
  return fig.bytes();
}

}  // namespace qvt::results
