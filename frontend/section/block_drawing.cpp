/*
 * Draws each wall block of the model onto a DrawSink in picture units. draw_wall_block marks the
 * block's reference point with a cross, prints its letter label, then chooses an outline drawer by
 * block type. Polygons and rectangles walk their vertex arrays and skip unset vertices. Quads,
 * caissons and counterforts go through Walk, and library blocks draw segment pairs at the model's
 * vertex placement. Colour and style are set on the sink before each part, so they stay in effect
 * for the calls that follow, and each drawer stops at the first index past its array, leaving what
 * it has drawn so far.
 */
#include "frontend/section/block_drawing.h"

#include "frontend/model/block_geometry.h"
#include "frontend/section/picking.h"

#include <optional>

namespace qvt::section {

namespace {

using namespace model;

// Half length of each arm of the reference cross, so each arm spans 30 picture units.
constexpr int kCross = 15;
// The label text starts 70 units before the label point in x and 75 before it in y.
constexpr int kLabelDx = 70;
constexpr int kLabelDy = 75;

// A walk that joins the points it is given: the first starts it, every further one gets a line
// from the one before. Closing joins the last point back to the first.
class Walk {
 public:
  explicit Walk(DrawSink& sink) : sink_(sink) {}
  // Only the second point draws a full line; later points use line_to, which relies on the sink
  // continuing from the end of the previous line. For points A, B, C and then close(), the calls
  // are line(A,B), line_to(C), line(C,A).
  void to(PicturePoint p) {
    if (!started_) {
      first_ = p;
      started_ = true;
    } else if (!drawn_) {
      sink_.line(last_.x, last_.y, p.x, p.y);
      drawn_ = true;
    } else {
      sink_.line_to(p.x, p.y);
    }
    last_ = p;
  }
  // After a single point this draws a zero-length line from that point to itself; with no points
  // it draws nothing.
  void close() {
    if (started_) sink_.line(last_.x, last_.y, first_.x, first_.y);
  }

 private:
  DrawSink& sink_;
  // drawn_ records whether this walk has already given the sink a line to continue from.
  bool started_ = false, drawn_ = false;
  PicturePoint first_, last_;
};

// The polygon and rectangle walk: a vertex not set is skipped; a first vertex not set draws
// nothing.
void draw_vertex_walk(const ViewState& v, const WallBlock& b, int first, int end, bool relative,
                      DrawSink& sink) {
  const PolygonShape& p = b.polygon;
  auto unset = [&](int j) { return !block_vertex_set(b, j); };
  auto at = [&](int j) {
    return relative ? picture_point(v, p.head.ref_x + p.vertex_x[j], p.head.ref_y + p.vertex_y[j])
                    : picture_point(v, p.vertex_x[j], p.vertex_y[j]);
  };
  // Polygons pass vertices 0 to vertex_count - 1, which are offsets from the head's reference
  // point; rectangles pass 10 to 13 as absolute coordinates.
  if (first < 0 || first > POLYGON_VERTICES || unset(first)) return;
  PicturePoint current = at(first);
  const PicturePoint start = current;
  for (int j = first + 1; j < end; ++j) {
    // Returning here also skips the closing line back to the start.
    if (j > POLYGON_VERTICES) return;  // a count past the array: the outline ends here
    if (unset(j)) continue;
    const PicturePoint next = at(j);
    sink.line(current.x, current.y, next.x, next.y);
    current = next;
  }
  // Closes back to the first set vertex; with only one vertex set, this line has zero length.
  sink.line(current.x, current.y, start.x, start.y);
}

// Gives nullopt for an index outside 0..Last, so callers stop instead of reading past the outline
// arrays.
template <typename Shape, int Last>
std::optional<PicturePoint> outline_point(const ViewState& v, const Shape& s, int j) {
  if (j < 0 || j > Last) return std::nullopt;
  return picture_point(v, s.outline_x[j], s.outline_y[j]);
}

// Lines through the outline points in `indexes`; false when one lies outside the array.
template <typename Shape, int Last>
bool polyline(const ViewState& v, const Shape& s, std::initializer_list<int> indexes,
              DrawSink& sink) {
  Walk walk(sink);
  for (int j : indexes) {
    const auto p = outline_point<Shape, Last>(v, s, j);
    if (!p) return false;
    walk.to(*p);
  }
  return true;
}

// The closed outer outline, points 0 to n - 1; false when n runs past the array.
template <typename Shape, int Last>
bool outer_outline(const ViewState& v, const Shape& s, DrawSink& sink) {
  const int n = s.outline_count;
  Walk walk(sink);
  for (int j = 0; j < n; ++j) {
    const auto p = outline_point<Shape, Last>(v, s, j);
    if (!p) return false;
    walk.to(*p);
  }
  walk.close();
  return true;
}

// After the outer points 0..n-1, each of the flag_a inner figures uses six points as one open
// polyline, or four points as two separate segments for a footing. The remaining points up to tail
// are drawn as dotted pairs. For example, with n = 8 and flag_a = 2 on a plain caisson, the
// figures use points 8-13 and 14-19, and the dotted pairs start at 20.
void draw_caisson(const ViewState& v, const CaissonShape& c, bool footing, DrawSink& sink) {
  constexpr int kLast = CAISSON_OUTLINE_POINTS;
  if (!outer_outline<CaissonShape, kLast>(v, c, sink)) return;
  const int n = c.outline_count;
  for (int k = 0; k < c.flag_a; ++k) {
    bool ok = true;
    if (!footing) {
      const int b = n + 6 * k;
      ok = polyline<CaissonShape, kLast>(v, c, {b, b + 1, b + 2, b + 3, b + 4, b + 5}, sink);
    } else {
      const int b = n + 4 * k;
      ok = polyline<CaissonShape, kLast>(v, c, {b, b + 1}, sink) &&
           polyline<CaissonShape, kLast>(v, c, {b + 2, b + 3}, sink);
    }
    if (!ok) return;
  }
  sink.set_style(LineStyle::Dot);
  // Clamping at zero makes a negative flag_a start the dotted pairs right after the outline; the
  // dotted style stays set on the sink afterwards.
  for (int i = n + (footing ? 4 : 6) * std::max<int>(c.flag_a, 0); i < c.tail; i += 2)
    if (!polyline<CaissonShape, kLast>(v, c, {i, i + 1}, sink)) return;
}

void draw_counterfort(const ViewState& v, const CounterfortShape& c, DrawSink& sink) {
  constexpr int kLast = COUNTERFORT_OUTLINE_POINTS;
  if (!outer_outline<CounterfortShape, kLast>(v, c, sink)) return;
  // Sub-type 3 joins fixed outline points; other sub-types use the six points after the outline.
  // Each && chain stops at the first index out of range.
  if (c.sub_type == 3) {
    polyline<CounterfortShape, kLast>(v, c, {3, 9, 10, 7}, sink) &&
        polyline<CounterfortShape, kLast>(v, c, {4, 10}, sink) &&
        polyline<CounterfortShape, kLast>(v, c, {6, 9}, sink);
  } else {
    const int n = c.outline_count;
    polyline<CounterfortShape, kLast>(v, c, {n, n + 1, n + 2, n + 3}, sink) &&
        polyline<CounterfortShape, kLast>(v, c, {n + 4, n + 5}, sink);
  }
}

// Library segments at the model's own placement of the entry's points, so that what is drawn
// is what the editors snap to. Points are taken to the next whole picture unit below.
void draw_library(const ProjectModel& m, const ViewState& v, int slot, DrawSink& sink) {
  const ShapeEntry* e = library_entry(m, m.wall_blocks[slot].library.library_index);
  if (e == nullptr) return;
  // Pairs are numbered from 1. A vertex the model cannot place ends the drawing of the pairs that
  // remain.
  for (int i = 1; i <= e->pair_count; ++i) {
    if (i > LIBRARY_PAIRS) return;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!get_block_vertex(m, slot, e->pair_first[i], x1, y1) ||
        !get_block_vertex(m, slot, e->pair_second[i], x2, y2))
      return;
    const PicturePoint a = picture_point_floor(v, x1, y1);
    const PicturePoint b = picture_point_floor(v, x2, y2);
    sink.line(a.x, a.y, b.x, b.y);
  }
}

}  // namespace

std::string block_label_text(int number) {
  // For example, 27 gives 'B', since 27 % 26 is 1.
  return std::string(1, static_cast<char>('A' + number % 26));
}

void draw_block_label(const ProjectModel& m, const ViewState& v, int slot, int mode,
                      DrawSink& sink) {
  if (slot < 0 || slot >= MAX_WALL_BLOCKS) return;
  const WallBlock& b = m.wall_blocks[slot];
  const BlockHead* h = block_head(b);
  if (b.block_type < 0 || h == nullptr) return;
  const PicturePoint p = picture_point(v, h->label_x, h->label_y);
  sink.set_text_position(p.x - kLabelDx, p.y - kLabelDy);
  // Mode 1 draws the label in yellow whatever the block type is.
  if (mode == 1)
    sink.set_colour(kYellow);
  else if (b.block_type == BLOCK_SOIL_POLYGON || b.block_type == BLOCK_SOIL_RECTANGLE)
    sink.set_colour(kGreen);
  else
    sink.set_colour(kMagenta);
  sink.print(block_label_text(m.block_label_numbers[slot]));
}

void draw_wall_block(const ProjectModel& m, const ViewState& v, int slot, int mode,
                     DrawSink& sink) {
  if (slot < 0 || slot >= MAX_WALL_BLOCKS) return;
  const WallBlock& b = m.wall_blocks[slot];
  const BlockHead* h = block_head(b);
  if (b.block_type < 0 || h == nullptr) return;
  sink.set_style(LineStyle::Solid);
  sink.set_colour(mode == 1 ? kYellow : kRed);
  const PicturePoint r = picture_point(v, h->ref_x, h->ref_y);
  sink.line(r.x - kCross, r.y, r.x + kCross, r.y);
  sink.line(r.x, r.y - kCross, r.x, r.y + kCross);
  draw_block_label(m, v, slot, mode, sink);
  sink.set_style(LineStyle::Solid);
  // The label has changed the sink's colour, so it is set again before the outline is drawn.
  sink.set_colour(mode == 1 ? kYellow : kWhite);
  switch (b.block_type) {
    case BLOCK_POLYGON:
    case BLOCK_SOIL_POLYGON:
      draw_vertex_walk(v, b, 0, b.polygon.vertex_count, true, sink);
      break;
    case BLOCK_RECTANGLE:
    case BLOCK_SOIL_RECTANGLE:
      draw_vertex_walk(v, b, 10, 14, false, sink);
      break;
    case BLOCK_QUAD: {
      Walk walk(sink);
      for (int j = 0; j < 4; ++j) walk.to(picture_point(v, b.quad.corner_x[j], b.quad.corner_y[j]));
      walk.close();
      break;
    }
    case BLOCK_CAISSON:
    case BLOCK_FOOTING_CAISSON:
      draw_caisson(v, b.caisson, b.block_type == BLOCK_FOOTING_CAISSON, sink);
      break;
    case BLOCK_COUNTERFORT:
      draw_counterfort(v, b.counterfort, sink);
      break;
    case BLOCK_LIBRARY:
      draw_library(m, v, slot, sink);
      break;
    default:
      break;
  }
}

}  // namespace qvt::section
