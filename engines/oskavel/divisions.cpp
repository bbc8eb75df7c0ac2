// The pieces of the block figures: the block and buoyancy divisions of the polygon blocks, and
// the shear check's spread line with the division of the blocks on the sea side of it.
#include "common/cp932.h"
#include "engines/common/block_vertices.h"
#include "engines/common/engine_message.h"
#include "engines/common/outline_cut.h"
#include "engines/common/polygon_division.h"
#include "engines/common/pressure_helpers.h"
#include "engines/common/rounding_geometry.h"
#include "engines/oskavel/oskavel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace qvt::oskavel {

using engine::ConditionData;
using engine::FigureFile;
using engine::OutlinePoint;
using engine::SectionFigureState;

namespace {

constexpr double kPi = 3.141592653589793;

bool is_polygon(const engine::WallBlock& b) {
  return b.block_type == engine::BLOCK_POLYGON || b.block_type == engine::BLOCK_SOIL_POLYGON;
}

double rounded(double v) { return engine::round_to_unit(v, 0.001, 0); }

// The division of a point list; a list that cannot be divided has shown the division's message
// and is drawn with the pieces found before the failure.
engine::PolygonDivision divide(const std::vector<OutlinePoint>& points) {
  engine::PolygonDivision division;
  if (points.empty()) return division;
  std::vector<double> x, y;
  for (const OutlinePoint& p : points) {
    x.push_back(p.x);
    y.push_back(p.y);
  }
  (void)engine::divide_polygon(x, y, static_cast<int>(points.size()), division,
                               [](std::string_view title, std::string_view text) {
                                 engine::engine_message(engine::MessageKind::Error,
                                                        utf8_to_cp932_lossy(title),
                                                        utf8_to_cp932_lossy(text));
                               });
  return division;
}

using NumberBox = PageBox;
using engine::box_readable;
using engine::nearest_clear;
using engine::PageLine;

// The numbers 1, 2, 3 ... of a block's pieces (no circle), then its division lines; a line
// lying on `skip_level` (when given) is the cut itself and is left out. A number its piece is
// too small to hold clear of the piece's lines is led out, as a drafter does: written at the
// nearest place, a step of its size at a time across and along, where no line of the block and
// no number written before it stands, with a line from the piece's centroid to it.
void draw_pieces(FigureFile& file, const SectionFigureState& st,
                 const std::vector<OutlinePoint>& outline,
                 const std::vector<engine::PolygonDivision>& parts, const double* skip_level,
                 std::vector<NumberBox>& numbers) {
  auto on_cut = [&](const engine::DivisionLine& l) {
    return skip_level && std::fabs(l.y1 - *skip_level) <= 0.0001 &&
           std::fabs(l.y2 - *skip_level) <= 0.0001;
  };
  std::vector<PageLine> lines;
  auto page_line = [&](double x1, double y1, double x2, double y2) {
    lines.push_back({engine::section_page_x(st, y1), engine::section_page_y(st, x1),
                     engine::section_page_x(st, y2), engine::section_page_y(st, x2)});
  };
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const OutlinePoint& a = outline[i];
    const OutlinePoint& b = outline[(i + 1) % outline.size()];
    page_line(a.x, a.y, b.x, b.y);
  }
  for (const auto& part : parts)
    for (const auto& l : part.lines)
      if (!on_cut(l)) page_line(l.x1, l.y1, l.x2, l.y2);
  // The lines the figure holds already (another block's outline, a caisson's walls).
  for (const auto& l : file.lines_written()) lines.push_back({l[0], l[1], l[2], l[3]});

  const int c = st.char_small;
  // A glyph keeps a tenth of its height inside its box across the reading direction.
  const int margin = c / 10;
  int number = 0;
  for (const auto& part : parts)
    for (const auto& piece : part.pieces) {
      const std::string text = std::to_string(++number);
      const int half = (static_cast<int>(text.size()) * c) / 4;
      const int p = engine::section_page_x(st, piece.center_y);
      const int q = engine::section_page_y(st, piece.center_x);
      // The box its glyphs take: half a size a column, rounded up, back from its page y.
      const int length = (static_cast<int>(text.size()) * c + 1) / 2;
      auto box_at = [&](int bp, int bq) {
        return NumberBox{bp - c / 2, bq + half - length, bp + c / 2, bq + half};
      };
      // A place is clear when the number's box is, and its leader from the centroid crosses no
      // number written before it.
      auto clear = [&](int tp, int tq) {
        const NumberBox b = box_at(tp, tq);
        if (!box_readable(b, margin, lines, numbers)) return false;
        const PageLine leader{p, q, std::clamp(p, b.x0, b.x1), std::clamp(q, b.y0, b.y1)};
        for (const NumberBox& n : numbers)
          if (engine::line_crosses_box(leader, n)) return false;
        return true;
      };
      int bp = p, bq = q;
      if (!clear(p, q)) {
        const auto found = nearest_clear(p, q, c, clear);
        if (found) {
          bp = found->first, bq = found->second;
          // The leader from the centroid to the nearest point of the number's box.
          const NumberBox b = box_at(bp, bq);
          file.line(p, q, std::clamp(p, b.x0, b.x1), std::clamp(q, b.y0, b.y1), 0, 1);
        }
      }
      numbers.push_back(box_at(bp, bq));
      file.text(bp + c / 2, bq + half, c, c, 90, 2, text);
    }
  for (const auto& part : parts)
    for (const auto& l : part.lines) {
      if (on_cut(l)) continue;
      engine::draw_section_line(file, st, l.x1, l.y1, l.x2, l.y2, 1);
    }
}

std::int64_t hundredths(double v) { return static_cast<std::int64_t>(std::trunc(v * 100)); }

}  // namespace

void draw_block_division(FigureFile& file, const ConditionData& data,
                         const SectionFigureState& st, int kind, std::vector<PageBox>* placed) {
  const double r = data.water_levels[2];
  std::vector<NumberBox> own;
  std::vector<NumberBox>& numbers = placed ? *placed : own;
  // The R.W.L. first: the pieces' numbers keep clear of it.
  if (kind == BUOYANCY_DIVISION) engine::draw_section_line(file, st, st.min_x, r, st.max_x, r, 3);
  for (const engine::WallBlock& b : data.wall_blocks) {
    if (!is_polygon(b)) continue;
    const std::vector<OutlinePoint> outline = engine::polygon_outline(b);
    std::vector<engine::PolygonDivision> parts;
    if (kind == BUOYANCY_DIVISION) {
      parts.push_back(divide(engine::cut_outline_at_level(outline, r, false)));
    } else if (b.head.unit_weights[0] != b.head.unit_weights[2]) {
      // The weight changes at the R.W.L.: the part above first, as it is weighed.
      parts.push_back(divide(engine::cut_outline_at_level(outline, r, true)));
      parts.push_back(divide(engine::cut_outline_at_level(outline, r, false)));
    } else {
      parts.push_back(divide(outline));
    }
    draw_pieces(file, st, outline, parts, kind == BUOYANCY_DIVISION ? &r : nullptr, numbers);
  }
}

std::optional<ShearGeometry> shear_geometry(const ConditionData& data, int kind) {
  const engine::BodyReaction& reaction = data.body_reactions[kind == SHEAR_SEISMIC ? 1 : 0];
  ShearGeometry g;
  g.check_x = reaction.check_x;
  g.check_y = reaction.check_y;
  g.angle = (reaction.spread_angle + 30) * kPi / 180;

  // A: the highest of the rightmost improved-soil points; B: the highest of the leftmost.
  // Compared in whole hundredths, the later point winning on equal values.
  // The first point starts both; a polygon's point further out starts its side afresh.
  OutlinePoint a{}, b{};
  bool found = false;
  auto take = [&](double x, double y, bool reset) {
    const OutlinePoint p{rounded(x), rounded(y)};
    const std::int64_t px = hundredths(p.x), py = hundredths(p.y);
    if (!found || (reset && px > hundredths(a.x)) ||
        (px >= hundredths(a.x) && py >= hundredths(a.y)))
      a = p;
    if (!found || (reset && px < hundredths(b.x)) ||
        (px <= hundredths(b.x) && py >= hundredths(b.y)))
      b = p;
    found = true;
  };
  for (const engine::WallBlock& blk : data.wall_blocks) {
    if (blk.block_type == engine::BLOCK_SOIL_POLYGON) {
      for (const OutlinePoint& p : engine::polygon_outline(blk)) take(p.x, p.y, true);
    } else if (blk.block_type == engine::BLOCK_SOIL_RECTANGLE) {
      const double top = blk.head.ref_y + blk.polygon.vertex_y[0];
      take(blk.head.ref_x + blk.polygon.vertex_x[0], top, false);
      take(blk.head.ref_x, top, false);
    }
  }
  // Without an improved body there is nothing for the spread line to reach.
  if (!found) return std::nullopt;
  const double fx = g.check_x - 999 * std::sin(g.angle), fy = g.check_y - 999 * std::cos(g.angle);
  // A spread line parallel to the body top never reaches it.
  if (engine::intersect_lines(g.check_x, g.check_y, fx, fy, a.x, a.y, b.x, b.y, g.q_x, g.q_y) ==
      -1)
    return std::nullopt;
  return g;
}

void draw_spread_line(FigureFile& file, const ConditionData& data, const SectionFigureState& st,
                      int kind) {
  const std::optional<ShearGeometry> g = shear_geometry(data, kind);
  if (!g) return;
  engine::draw_world_line(file, st, g->check_x, g->check_y, g->q_x, g->q_y, 2, 1);
  engine::draw_world_line(file, st, g->q_x, g->q_y, g->q_x, st.min_y, 1, 1);
}

void draw_shear_division(FigureFile& file, const ConditionData& data,
                         const SectionFigureState& st, int kind, std::vector<PageBox>* placed) {
  const std::optional<ShearGeometry> g = shear_geometry(data, kind);
  if (!g) return;
  std::vector<NumberBox> own;
  std::vector<NumberBox>& numbers = placed ? *placed : own;
  for (const engine::WallBlock& b : data.wall_blocks) {
    if (!is_polygon(b)) continue;
    std::vector<OutlinePoint> crossings;
    const std::vector<OutlinePoint> kept =
        engine::cut_outline_left_of(engine::polygon_outline(b), g->q_x, &crossings);
    for (std::size_t i = 1; i < crossings.size(); ++i)
      engine::draw_section_line(file, st, crossings[i - 1].x, crossings[i - 1].y, crossings[i].x,
                                crossings[i].y, 2);
    draw_pieces(file, st, kept, {divide(kept)}, nullptr, numbers);
  }

  // The width the check takes: from min_x to Q, one metre above the check point.
  constexpr int kText = 60;
  const int px = engine::far_clamped(engine::section_page_x(st, g->check_y + 1.0));
  const int ya = st.origin_y, yb = engine::far_clamped(engine::section_page_y(st, g->q_x));
  file.line(px - 12, ya, px + 12, ya, 0, 2);
  file.line(px - 12, yb, px + 12, yb, 0, 2);
  file.arrow(px, ya, px, yb, 40, 20, 2);
  const std::string text = engine::format_text("%1.3f", rounded(g->q_x - st.min_x));
  const int half = static_cast<int>(text.size()) * kText / 4;
  // Beside the arrow at its middle; where a line of the blocks or a number stands there, moved
  // along the arrow a character at a time, then to its other side, as far as the arrow reaches.
  std::vector<PageLine> lines = engine::lines_of(file);
  const int mid = engine::page_int((ya + yb) / 2.0);
  const int lo = std::min(ya, yb) + half, hi = std::max(ya, yb) - half;
  auto box_at = [&](int right, int centre) {
    return NumberBox{right - kText, centre - half, right, centre + half};
  };
  int right = px - 24, centre = mid;
  bool found = false;
  for (const int side : {px - 24, px + 24 + kText})
    for (int k = 0; !found && k <= (hi - lo) / kText + 1; ++k)
      for (const int sign : {+1, -1}) {
        const int c = mid + sign * k * kText;
        if (found || (k > 0 && (c < lo || c > hi))) continue;
        if (!box_readable(box_at(side, c), kText / 10, lines, numbers)) continue;
        right = side, centre = c, found = true;
      }
  // An arrow too short to hold its text clear beside it (a narrow body drawn small): the text
  // beside the arrow's line past either end, nearest first, as a drafter writes a short
  // dimension's figure outside it.
  for (int k = 1; !found && k <= 12; ++k)
    for (const int side : {px - 24, px + 24 + kText})
      for (const int sign : {+1, -1}) {
        const int c = mid + sign * ((std::abs(ya - yb) / 2 + half) + k * kText / 2);
        if (found || !box_readable(box_at(side, c), kText / 10, lines, numbers)) continue;
        right = side, centre = c, found = true;
      }
  numbers.push_back(box_at(right, centre));
  file.text(right, centre + half, kText, kText, 90, 2, text);
}

void draw_shear_levels(FigureFile& file, const ConditionData& data, const SectionFigureState& st,
                       LevelMarks& marks, int kind) {
  const engine::BodyReaction& reaction = data.body_reactions[kind == SHEAR_SEISMIC ? 1 : 0];
  const double angle = (reaction.spread_angle + 30) * kPi / 180;
  const std::optional<double> body_top = engine::improved_soil_top(data);
  if (!body_top) return;  // no body, no shear plane
  // How far seaward of the check point the plane meets the body's top: a length, worked as the
  // tables print lengths, so that where it meets a block's face is decided alike wherever the
  // section stands.
  const double reach = std::tan(angle) * engine::shown_length(reaction.check_y - *body_top);
  const double xq = rounded(reaction.check_x - reach);
  for (const engine::WallBlock& b : data.wall_blocks) {
    if (b.block_type == engine::BLOCK_POLYGON) {
      std::vector<OutlinePoint> pts = engine::polygon_outline(b);
      if (pts.empty()) continue;
      double lo = -100, hi = 100;  // the vertical spans the block wherever it lies
      for (OutlinePoint& p : pts) {
        p = {rounded(p.x), rounded(p.y)};
        lo = std::min(lo, p.y - 1);
        hi = std::max(hi, p.y + 1);
      }
      const std::size_t n = pts.size();
      for (std::size_t v = 1; v <= n; ++v) {
        const OutlinePoint& p0 = pts[v - 1];
        const OutlinePoint& p1 = pts[v % n];
        double x = 0, y = 0;
        if (engine::intersect_lines(p0.x, p0.y, p1.x, p1.y, xq, lo, xq, hi, x, y) == 0)
          mark_sea_level(st, marks, rounded(y));
      }
    } else if (b.block_type == engine::BLOCK_RECTANGLE) {
      const double x0 = b.head.ref_x;
      const double bottom = b.head.ref_y, top = b.head.ref_y + b.polygon.vertex_y[0];
      // The plane's foot from the block's sea face, inside its width: both lengths.
      const double from_face = rounded(engine::shown_length(reaction.check_x - x0) - reach);
      if (0 < from_face && from_face < rounded(b.polygon.vertex_x[0])) {
        mark_sea_level(st, marks, rounded(bottom));
        mark_sea_level(st, marks, rounded(top));
        engine::draw_world_line(file, st, x0 + from_face, bottom, x0 + from_face, top, 1, 1);
      }
    }
  }
}

}  // namespace qvt::oskavel
