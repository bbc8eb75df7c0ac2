#include "frontend/section/section_paint.h"

#include "common/level_labels.h"
#include "frontend/model/display_text.h"
#include "frontend/section/block_drawing.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace qvt::section {

namespace {

using model::MAX_WALL_BLOCKS;

constexpr int kBar = 15;         // half length and spacing of the bar marker's strokes
constexpr int kActionBox = 45;   // half side of an action-point box
constexpr int kCheckBox = 25;    // half side of the check-point box
constexpr int kNumberDx = 100;   // number of an action or ground-surface point, right of it
constexpr int kNumberDy = 75;
constexpr int kLevelTextDy = 170;    // a level label's top above its line
constexpr int kLabelGap = 30;        // between a moved level label and what it clears
// A label under its line stands clear of one above the same line, whose box reaches
// kTextHeight - kLevelTextDy below it.
constexpr int kLevelTextBelow = kTextHeight - kLevelTextDy + kLabelGap;
// Far enough left of any picture for a level line's mark to reach past its left end.
constexpr int kFarLeft = -100000000;

bool any_block(const model::ProjectModel& m) {
  for (int s = 0; s < MAX_WALL_BLOCKS; ++s)
    if (m.wall_blocks[s].block_type != model::BLOCK_EMPTY) return true;
  return false;
}

void bar_marker(DrawSink& sink, PicturePoint p) {
  for (int dy : {-kBar, 0, kBar}) sink.line(p.x - kBar, p.y + dy, p.x + kBar, p.y + dy);
  sink.mark({p.x - kBar, p.y - kBar, p.x + kBar, p.y + kBar});
}

std::string number_text(int n) { return model::format_pattern(n, "###0"); }

}  // namespace

LevelLabel rwl_label(double R) {
  const double a = std::fabs(R);
  if (a >= 100) {
    if (R > 0) return {"R.W.L.+" + model::format_pattern(R, "##0.000"), 1240};
    return {"R.W.L." + model::format_pattern(R, "###0.000"), 1240};
  }
  if (a >= 10) {
    if (R > 0) return {"R.W.L. +" + model::format_pattern(R, "#0.000"), 1210};
    return {"R.W.L. " + model::format_pattern(R, "##0.000"), 1210};
  }
  if (R > 0) return {"R.W.L.  +" + model::format_pattern(R, "0.000"), 1180};
  if (R == 0) return {"R.W.L.   0.000", 1180};
  return {"R.W.L.  " + model::format_pattern(R, "#0.000"), 1180};
}

void draw_check_point_marker(const PaintInput& in, DrawSink& sink) {
  if (!any_block(in.model)) return;
  const model::BodyReaction& r = in.model.conditions.body_reactions[model::CASE_NORMAL];
  double x = r.check_x, y = r.check_y;
  // While its page is shown the marker stands where the boxes say, before the page commits.
  if (in.pages.shows(kSuperstructurePage)) {
    x = model::leading_number(in.pages.check_point_boxes[0]);
    y = model::leading_number(in.pages.check_point_boxes[1]);
  }
  sink.set_colour(kMagenta);
  const PicturePoint p = picture_point(in.view, x, y);
  sink.rectangle(p.x - kCheckBox, p.y - kCheckBox, p.x + kCheckBox, p.y + kCheckBox);
}

void draw_level_labels(const PaintInput& in, DrawSink& sink, const std::vector<PictureBox>& marks) {
  if (!any_block(in.model)) return;
  const ViewState& v = in.view;
  const double R = in.model.conditions.water_levels[2];
  const LevelLabel rwl = rwl_label(R);
  const int c = picture_point(v, v.extent_left, 0).x;
  const int b = rwl.offset;
  struct Level {
    double y;
    std::string text;
    Colour colour;
  };
  std::vector<Level> levels = {
      {R, rwl.text, kGreen},
      {v.crown_level, "天端高 " + model::format_pattern(v.crown_level, "0.000"), kCyan},
      {v.lower_level, "下限高 " + model::format_pattern(v.lower_level, "0.000"), kCyan},
  };
  // Read from the top down, the labels stand in the order of their levels: the highest is
  // placed first and each later one below the one before it.
  std::stable_sort(levels.begin(), levels.end(),
                   [](const Level& a, const Level& x) { return a.y > x.y; });
  // Across a level line is the picture's y, along it its x; a label's box runs back from its
  // bottom-right corner. It stands above its line, or under it, and moves only leftward from
  // where it is wanted, never over the section, nor off the picture's left edge when it was on it.
  const int left = c - b - 45;
  const int line_end = c - 45;
  std::vector<int> lines;
  for (const Level& l : levels) lines.push_back(picture_point(v, 0, l.y).y);
  std::vector<LevelLabels::Mark> keep_clear;
  for (const PictureBox& m : marks) keep_clear.push_back({m.top, m.left, m.bottom, m.right});
  // Where the label before it ends: no label stands above it.
  int below_previous = std::numeric_limits<int>::min();
  for (std::size_t k = 0; k < levels.size(); ++k) {
    const Level& l = levels[k];
    const int py = lines[k];
    // The other levels' lines are marks no text covers, so a label moves off a line that runs
    // close by (an R.W.L. just under the crown) rather than stand across it; the labels placed
    // before it are marks too.
    std::vector<LevelLabels::Mark> clear = keep_clear;
    for (std::size_t j = 0; j < lines.size(); ++j)
      if (j != k && lines[j] != py) clear.push_back({lines[j], kFarLeft, lines[j], line_end});
    LevelLabels placer(
        {kTextHeight, kLevelTextDy - kTextHeight, kLevelTextBelow + kTextHeight, kLabelGap, -1},
        lines,
        [left, below_previous](int a0, int x0, int, int) {
          return a0 >= below_previous && x0 >= std::min(0, left) && x0 <= left;
        },
        std::move(clear));
    const PictureBox size = text_box(0, 0, l.text);
    const auto [bottom, right] = placer.place(py, true, left + size.right, size.right);
    const PicturePoint at{right - size.right, bottom - size.bottom};
    keep_clear.push_back({at.y, at.x, bottom, right});
    below_previous = std::max(below_previous, bottom);
    sink.set_colour(l.colour);
    sink.set_text_position(at.x, at.y);
    sink.print(l.text);
    sink.set_colour(kRed);
    sink.set_style(LineStyle::Solid);
    const int start = std::min(c - b - 60, at.x - 15);
    sink.line(start, py, line_end, py);
    // A label moved away from its line, past the lines and labels close to it, is led to it.
    const bool beside = py >= at.y - kLevelTextBelow - kLabelGap - kTextHeight / 2 &&
                        py <= bottom + kTextHeight / 2;
    if (!beside) sink.line(start, at.y + size.bottom / 2, start, py);
  }
}

void draw_base_point_marker(const PaintInput& in, DrawSink& sink) {
  sink.set_colour(kBlue);
  bar_marker(sink, picture_point(in.view, in.view.move_base_x, in.view.move_base_y));
}

void draw_pressure_points(const PaintInput& in, DrawSink& sink) {
  sink.set_colour(kCyan);
  for (int side = 0; side < 2; ++side) {
    const model::PressurePointList& l = in.model.conditions.pressure_points[side];
    const int n = std::clamp<int>(l.count, 0, model::MAX_PRESSURE_POINTS + 1);
    for (int j = 0; j < n; ++j) {
      const PicturePoint p = picture_point(in.view, l.x[j], l.y[j]);
      sink.rectangle(p.x - kActionBox, p.y - kActionBox, p.x + kActionBox, p.y + kActionBox);
      sink.set_text_position(p.x + kNumberDx, p.y - kNumberDy);
      sink.print(number_text(j + 1));
    }
  }
}

void draw_soil_layer_span(const PaintInput& in, int i, DrawSink& sink) {
  const int side = in.editor.current_side;
  if (side < 0 || side > 1) return;
  const model::PressurePointList& l = in.model.conditions.pressure_points[side];
  const int n = std::clamp<int>(l.count, 0, model::MAX_PRESSURE_POINTS + 1);
  if (i < 0 || i + 1 >= n) return;
  sink.set_colour(kCyan);
  const PicturePoint a = picture_point(in.view, l.x[i], l.y[i]);
  const PicturePoint b = picture_point(in.view, l.x[i + 1], l.y[i + 1]);
  sink.line(a.x, a.y, b.x, b.y);
}

void draw_ground_surface_polyline(const PaintInput& in, DrawSink& sink) {
  const int n = std::clamp(in.pages.surface_point_row_count, 0, model::MAX_SURFACE_POINTS + 1);
  if (n == 0) return;
  sink.set_colour(kGreen);
  PicturePoint previous;
  for (int k = 0; k < n; ++k) {
    const SurfaceRow& row = in.pages.surface_point_rows[k];
    const PicturePoint p = picture_point(in.view, row.x, row.y);
    if (k >= 1) {
      sink.set_style(LineStyle::Solid);
      sink.line(previous.x, previous.y, p.x, p.y);
    }
    if (in.pages.shows(kGroundSurfacePage)) {
      sink.set_text_position(p.x + kNumberDx, p.y - kNumberDy);
      sink.print(number_text(k + 1));
    }
    previous = p;
  }
}

void draw_dimension_points(const PaintInput& in, DrawSink& sink) {
  for (int list = 0; list < 2; ++list) {
    sink.set_colour(list == 0 ? kCyan : kGreen);
    const model::DimensionPointList& l = in.model.conditions.dimension_points[list];
    const int n = std::clamp<int>(l.count, 0, model::MAX_DIMENSION_POINTS + 1);
    for (int j = 0; j < n; ++j) {
      const PicturePoint p = picture_point(in.view, l.x[j], l.y[j]);
      bar_marker(sink, p);
      const int number = j + 1;
      sink.set_text_position(p.x - (number <= 9 ? 190 : 290), p.y - kNumberDy);
      sink.print(" " + std::to_string(number));
    }
  }
}

namespace {

// Draws nothing: what the picture draws after the level labels is laid out into it first, for
// the marks the labels keep clear of.
class MarksOnly : public DrawSink {
 public:
  explicit MarksOnly(std::vector<PictureBox>& marks) { keep_marks(&marks); }

 protected:
  void draw_line(int, int, int, int, const PenState&) override {}
  void draw_rectangle(int, int, int, int, const PenState&) override {}
  void draw_text(int, int, const std::string&, const PenState&) override {}
};

// The overlays of the page shown.
void draw_page_overlays(const PaintInput& in, DrawSink& sink) {
  const EditorState& e = in.editor;
  if (in.pages.shows(kSuperstructurePage) || in.pages.shows(kImprovedBodyPage)) {
    if (e.block_step == BlockEditStep::select && e.current_block_slot >= 0) {
      draw_wall_block(in.model, in.view, e.current_block_slot, 1, sink);
    } else if ((e.block_step == BlockEditStep::base_point || e.block_step == BlockEditStep::move) &&
               e.current_block_slot >= 0) {
      draw_wall_block(in.model, in.view, e.current_block_slot, 1, sink);
      draw_base_point_marker(in, sink);
    }
  }
  if (in.pages.shows(kEarthPressurePage) && in.pages.inner_tab[kEarthPressurePage] == 0)
    draw_pressure_points(in, sink);
  if (in.pages.shows(kEarthPressurePage) && in.pages.inner_tab[kEarthPressurePage] == 1) {
    draw_pressure_points(in, sink);
    if (e.current_point_index >= 0) draw_soil_layer_span(in, e.current_point_index, sink);
  }
  if (in.pages.arbitrary_surface) draw_ground_surface_polyline(in, sink);
  if (in.pages.shows(kDimensionLinePage)) draw_dimension_points(in, sink);
}

}  // namespace

void paint_section(const PaintInput& in, DrawSink& sink) {
  for (int slot = 0; slot < MAX_WALL_BLOCKS; ++slot)
    if (in.model.wall_blocks[slot].block_type >= 0) draw_wall_block(in.model, in.view, slot, 0, sink);
  std::vector<PictureBox> marks;
  MarksOnly laid_out(marks);
  draw_check_point_marker(in, laid_out);
  draw_page_overlays(in, laid_out);
  draw_check_point_marker(in, sink);
  draw_level_labels(in, sink, marks);
  draw_page_overlays(in, sink);
}

}  // namespace qvt::section
