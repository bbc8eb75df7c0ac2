// The surcharge load figures JKJUZ%d%02d.PZK of an arbitrary ground surface: per evaluated
// layer the ground, the layer levels, the R.W.L., the surcharge blocks with their arrows and
// values, the broken failure plane with its angles, the slice numbers and the loaded widths.
#include "common/segment_box.h"
#include "common/level_labels.h"
#include "common/section_levels.h"
#include "engines/common/message_table.h"
#include "engines/common/pressure_helpers.h"
#include "engines/common/rounding_geometry.h"
#include "engines/tolmire/figure_page.h"
#include "engines/tolmire/report_fields.h"
#include "engines/tolmire/surcharge.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace qvt::tolmire {
namespace {

using engine::LandWorkLayer;

struct GatheredPoint {
  double x = 0, y = 0;
  double load[2] = {};
};

struct DPoint {
  double x = 0, y = 0;  // drawing units, truncated
};

struct LevelLine {
  bool drawn = false;
  double level = 0;
  DPoint start, end;
};

std::string fmt(const char* form, double v) { return engine::format_text(form, v); }

}  // namespace

void layout_portrait(FigureLayout& l) {
  l.frame_x1 = 0;
  l.frame_y1 = 0;
  l.frame_x2 = 3900;
  l.frame_y2 = 5900;
  l.strip_y = 300;
  l.box_left = 100;
  l.box_top = 900;
  l.box_right = 3800;
  l.box_bottom = 5700;
  l.box_centre_x = 1950;
  l.box_centre_y = 3300;
  l.page_angle = 0;
  l.page_offset_x = 0;
  l.page_offset_y = 0;
  l.page_cos = std::cos(l.page_angle * M_PI / 180.0);
  l.page_sin = std::sin(l.page_angle * M_PI / 180.0);
  l.char_width = 70;
  l.char_height = 75;
  l.view_cos = 1;
  l.view_sin = 0;
  l.load_scale = 0.005;
  l.arrow_pitch = 100;
}

void layout_landscape(FigureLayout& l) {
  l.frame_x1 = 0;
  l.frame_y1 = 5900;
  l.frame_x2 = 3900;
  l.frame_y2 = 0;
  l.strip_x = 300;
  l.box_left = 100;
  l.box_top = 900;
  l.box_right = 5800;
  l.box_bottom = 3800;
  l.box_centre_x = 2950;
  l.box_centre_y = 2350;
  l.page_angle = 90;
  l.page_offset_x = 0;
  l.page_offset_y = 5900;
  l.page_cos = std::cos(l.page_angle * M_PI / 180.0);
  l.page_sin = std::sin(l.page_angle * M_PI / 180.0);
  l.char_width = 70;
  l.char_height = 75;
  l.view_cos = 1;
  l.view_sin = 0;
  l.load_scale = 0.005;
  l.arrow_pitch = 100;
}

namespace {

struct SurchargeFigure {
  const engine::ConditionData& cd;
  TolmireData& data;
  const SurchargeLayers& layers;
  int load_case;
  std::vector<GatheredPoint> points;

  const engine::PressureWorkFile& work() const { return data.work; }
  const std::array<LandWorkLayer, engine::LAYER_RECORDS>& set() const {
    return layers.arayoko ? work().arayoko_land : work().land;
  }
  int set_count() const {
    return layers.arayoko ? work().header.arayoko_land_count : work().header.land_boundary_count;
  }
  const LandWorkLayer& rec(int i) const { return record_at(set(), i, "DAT_PRN.DAT"); }
  const LandWorkLayer& main_rec(int i) const {
    return record_at(work().land, i, "DAT_PRN.DAT");
  }

  void gather() {
    const engine::PressureWorkHeader& h = work().header;
    const int kind = cd.custom_options.surcharge_method + 1;
    std::vector<int> ends;
    if (kind == 2) {
      for (int j = h.ground_top_index; j <= set_count() - 1; ++j) ends.push_back(j);
    } else if (layers.arayoko) {
      if (!layers.layers.empty()) ends.push_back(layers.layers.front().record);
    } else {
      ends.push_back(h.surcharge_level_index);
    }
    // A range open to the land side (its end typed as 999) splits the ground there, a kilometre
    // off: the figure, drawn to it, would shrink the section to a strip. The ground is drawn
    // to the farthest of the surface's last point and the wedges' ends, where that range's
    // block stops, its value saying that it reaches on.
    const double x0 = cd.surface_points[0].x;
    double open_end = HUGE_VAL;
    for (const engine::SurchargeRange& r : cd.surcharge_ranges)
      if (engine::reaches_on_without_end(r)) open_end = std::min(open_end, r.x_max - x0 - 0.001);
    double drawn_end = cd.surface_points[std::max(0, cd.surface_point_count - 1)].x - x0;
    for (const SurchargeLayer& layer : layers.layers)
      drawn_end = std::max(drawn_end, rec(layer.record).wedge_surface_x_bottom);
    for (int j : ends) drawn_end = std::max(drawn_end, rec(j).wedge_surface_x_bottom);
    for (int i = 0; i + 1 < h.ground_vertex_count && i + 1 < engine::GROUND_VERTICES; ++i) {
      const engine::GroundVertex& v = work().vertices[static_cast<std::size_t>(i)];
      const engine::GroundVertex& n = work().vertices[static_cast<std::size_t>(i + 1)];
      if (v.x >= open_end) {
        if (!points.empty() && drawn_end > points.back().x) {
          const engine::GroundVertex& p = work().vertices[static_cast<std::size_t>(i - 1)];
          const double y = p.y + (v.y - p.y) * (drawn_end - p.x) / (v.x - p.x);
          points.push_back({drawn_end, y, {0, 0}});
        }
        break;
      }
      points.push_back({v.x, v.y, {v.surcharge_normal, v.surcharge_seismic}});
      for (int j : ends) {
        const LandWorkLayer& r = rec(j);
        if (v.x < r.wedge_surface_x_bottom && r.wedge_surface_x_bottom < n.x)
          points.push_back({r.wedge_surface_x_bottom, r.wedge_surface_y_bottom,
                            {v.surcharge_normal, v.surcharge_seismic}});
      }
    }
  }

  void extents(FigureLayout& l) const {
    l.load_scale = 1.0;
    if (std::fabs(data.max_surcharge_load) >= 0.001) l.load_scale = 200 / data.max_surcharge_load;
    // Nothing is taken yet: the extents stand beyond every coordinate, however far out.
    double x_max = -HUGE_VAL, y_max = -HUGE_VAL, x_min = HUGE_VAL, y_min = HUGE_VAL;
    auto take = [&](double x, double y) {
      x_max = std::max(x_max, x);
      x_min = std::min(x_min, x);
      y_max = std::max(y_max, y);
      y_min = std::min(y_min, y);
    };
    const engine::PressureWorkHeader& h = work().header;
    take(0, main_rec(h.ground_top_index).top_level);
    for (const GatheredPoint& p : points) take(p.x, p.y);
    for (int j = h.ground_top_index; j <= h.land_boundary_count - 1; ++j) {
      const double y = main_rec(j).top_level;
      y_max = std::max(y_max, y);
      y_min = std::min(y_min, y);
    }
    l.world_centre_x = (x_max + x_min) / 2;
    l.world_centre_y = (y_max + y_min) / 2;
    if (std::fabs(x_max - x_min) < 0.0001) engine::stop_engine(engine::error_stop(57));
    if (std::fabs(y_max - y_min) < 0.0001) engine::stop_engine(engine::error_stop(63));
    const double kx = (l.box_right - l.box_left) / std::fabs(x_max - x_min);
    const double ky = (l.box_bottom - l.box_top - 200) / std::fabs(y_max - y_min);
    l.drawing_scale = kx < ky ? kx : ky;
  }
};

// One figure file: drawing-space positions and the writers of its elements.
// A text's box in drawing units: along from x0 to x1, across (up) from y0 to y1.
struct DBox {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Whether the segment passes through the open box.
bool crosses(DPoint a, DPoint b, const DBox& box) {
  return segment_meets_box(a.x, a.y, b.x, b.y, box.x0, box.y0, box.x1, box.y1);
}

struct FigureBody {
  const SurchargeFigure& s;
  const FigureLayout& l;
  engine::FigureFile& file;
  std::string name;
  std::vector<double> label_ends[3];  // dimension labels per row: where each ends
  // What the figure has drawn, in drawing units: for a text placed last to keep clear of.
  std::vector<std::array<DPoint, 2>> drawn_lines;
  std::vector<DBox> drawn_texts;
  // Places kept for texts written last (the slice numbers at their slices, the angles' corners
  // their texts are led out from), which the texts written before them keep clear of as of a
  // text drawn.
  std::vector<DBox> kept_free;

  // The box of a text written at p (its baseline's start): half a width a column along (the
  // escapes of a sub- or superscript take none), a height up, and a fifth of it down where a
  // subscript hangs under the baseline (「ｗ\D1」).
  DBox box_of(DPoint p, const std::string& cp932) const {
    const bool subscript = cp932.find("\\D") != std::string::npos;
    return {p.x, p.y - l.char_height,
            p.x + engine::figure_text_columns(cp932) * l.char_width / 2.0,
            p.y + (subscript ? 0.2 * l.char_height : 0.0)};
  }

  DPoint at(double x, double y) const {
    double X = 0, Y = 0;
    engine::transform_to_page(x, -y, l.world_centre_x, -l.world_centre_y, l.view_cos, l.view_sin,
                              l.drawing_scale, l.box_centre_x, l.box_centre_y, X, Y);
    return {static_cast<double>(checked_int(X, name)), static_cast<double>(checked_int(Y, name))};
  }
  void line(DPoint a, DPoint b, int kind, int pen) {
    const PagePoint pa = to_page(l, a.x, a.y, name), pb = to_page(l, b.x, b.y, name);
    file.line(pa.x, pa.y, pb.x, pb.y, kind, pen);
    drawn_lines.push_back({a, b});
  }
  void arrow(DPoint a, DPoint b, int pen) {
    const PagePoint pa = to_page(l, a.x, a.y, name), pb = to_page(l, b.x, b.y, name);
    file.standard_arrow(pa.x, pa.y, pb.x, pb.y, pen);
    drawn_lines.push_back({a, b});
    // The head's sides as the viewer draws them: 30 long, 20 wide.
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    if (len > 0) {
      const double ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
      const DPoint c0{b.x - ux * 30 - uy * 10, b.y - uy * 30 + ux * 10};
      const DPoint c1{b.x - ux * 30 + uy * 10, b.y - uy * 30 - ux * 10};
      drawn_lines.push_back({b, c0});
      drawn_lines.push_back({b, c1});
      drawn_lines.push_back({c0, c1});
    }
  }
  void text(DPoint p, const std::string& cp932) {
    const PagePoint pp = to_page(l, p.x, p.y, name);
    file.text(pp.x, pp.y, l.char_width, l.char_height, static_cast<int>(std::trunc(l.page_angle)),
              2, cp932);
    drawn_texts.push_back(box_of(as_written(p), cp932));
  }
  // The drawing point the page point written for p stands at: the page takes whole units, so a
  // text placed half a unit clear of a line may be written on it.
  DPoint as_written(DPoint p) const {
    const PagePoint pp = to_page(l, p.x, p.y, name);
    const double X = pp.x - l.page_offset_x, Y = pp.y - l.page_offset_y;
    return {std::round(X * l.page_cos - Y * l.page_sin), std::round(X * l.page_sin + Y * l.page_cos)};
  }
  // The texts whose places do not hang on the lines drawn after them, written once every line
  // is, so that the texts placed late keep clear of them and of the lines alike. A level's text,
  // which has its own place beside its line only where the lines are a text's height apart,
  // gives `from`, its line's point at its start: where a line or a text stands at its place, it
  // is led out from there to the nearest clear place (text_clear). A dimension's text gives the
  // other places it may take too, along its dimension line and across it.
  struct Pending {
    std::vector<DPoint> places;
    std::string text;
    std::optional<DPoint> from;
  };
  std::vector<Pending> pending;
  void text_later(DPoint p, const std::string& cp932, std::optional<DPoint> from = std::nullopt) {
    pending.push_back({{p}, cp932, from});
  }
  void text_later(std::vector<DPoint> places, const std::string& cp932, DPoint from) {
    pending.push_back({std::move(places), cp932, from});
  }
  void write_pending() {
    for (std::size_t i = 0; i < pending.size(); ++i) {
      const Pending& p = pending[i];
      // A text that leaves its own place keeps clear of the own places of those written after
      // it, which would otherwise find it over theirs (a level's text led out onto the place of
      // the next level's).
      reserved.clear();
      for (std::size_t j = i + 1; j < pending.size(); ++j)
        reserved.push_back(box_of(pending[j].places.front(), pending[j].text));
      if (p.from)
        text_clear(p.places, p.text, *p.from);
      else
        text(p.places.front(), p.text);
    }
    reserved.clear();
    pending.clear();
  }
  // The own places of the texts still to be written, while one is written.
  std::vector<DBox> reserved;
  // The first of `places` where the text is clear; else the nearest clear place about the first,
  // half a character at a time up to 24 characters away, led out by a line from `from`; else the
  // first, moved inside the frame where it would run past it.
  void text_clear(const std::vector<DPoint>& places, const std::string& cp932, DPoint from) {
    for (const DPoint& p : places) {
      const DPoint w = as_written(p);
      if (inside_box(w, cp932) && clear_at(w, cp932, std::nullopt) &&
          (&p == &places.front() || clear_of_reserved(w, cp932)))
        return text(p, cp932);
    }
    const DPoint at = places.front();
    const double step = 0.5 * l.char_height;
    for (int ring = 1; ring <= 48; ++ring)
      for (int u = -ring; u <= ring; ++u)
        for (int v = -ring; v <= ring; ++v) {
          if (std::max(std::abs(u), std::abs(v)) != ring) continue;
          const DPoint c = as_written({at.x + u * step, at.y + v * step});
          if (!inside_box(c, cp932) || !clear_at(c, cp932, from) || !clear_of_reserved(c, cp932))
            continue;
          const DBox box = box_of(c, cp932);
          line(from, {std::clamp(from.x, box.x0, box.x1), std::clamp(from.y, box.y0, box.y1)}, 0,
               1);
          return text(c, cp932);
        }
    const DBox box = box_of(at, cp932);
    const double right = l.box_right + 90, left = l.box_left - 90;
    const double dx = box.x1 > right ? right - box.x1 : box.x0 < left ? left - box.x0 : 0.0;
    text({at.x + dx, at.y}, cp932);
  }
  bool clear_of_reserved(DPoint p, const std::string& cp932) const {
    const DBox b = box_of(p, cp932);
    return std::none_of(reserved.begin(), reserved.end(),
                        [&](const DBox& t) { return too_near(b, t); });
  }
  // Whether two texts' boxes overlap, or stand less than a blank (half a character's height)
  // apart along a row they share, so that they would read as one.
  bool too_near(const DBox& b, const DBox& t) const {
    const double blank = 0.5 * l.char_height;
    return b.x0 < t.x1 + blank && t.x0 < b.x1 + blank && b.y0 < t.y1 && t.y0 < b.y1;
  }
  // Whether the text's box lies inside the frame, below the caption's strip (drawing y 300 in
  // either layout), a few units clear of its lines.
  bool inside_box(DPoint p, const std::string& cp932) const {
    const DBox b = box_of(p, cp932);
    return b.x0 >= l.box_left - 90 && b.x1 <= l.box_right + 90 && b.y0 >= 310 &&
           b.y1 <= l.box_bottom + 190;
  }
  // Whether a text at p keeps clear of every line (its glyphs keep a tenth of their height
  // inside the box) and every text drawn, and a leader from `from` to it crosses no text. Two
  // texts on one row keep a blank (half a character's height) between them, so that they read
  // as two and not as one (a level 「+2.15」 just before an angle 「ζ= 55°47′ 4″」).
  bool clear_at(DPoint p, const std::string& cp932, std::optional<DPoint> from) const {
    const DBox b = box_of(p, cp932);
    const double m = 0.1 * l.char_height;
    const DBox ink{b.x0, b.y0 + m, b.x1, b.y1 - m};
    for (const auto& ln : drawn_lines)
      if (crosses(ln[0], ln[1], ink)) return false;
    auto meets = [&](const DBox& t) { return too_near(b, t); };
    if (std::any_of(drawn_texts.begin(), drawn_texts.end(), meets) ||
        std::any_of(kept_free.begin(), kept_free.end(), meets))
      return false;
    if (from) {
      const DPoint end{std::clamp(from->x, b.x0, b.x1), std::clamp(from->y, b.y0, b.y1)};
      for (const DBox& t : drawn_texts)
        if (crosses(*from, end, t)) return false;
    }
    return true;
  }

};

void draw_water_symbol(FigureBody& b, double x, double y) {
  b.line({x, y}, {x - 25, y - 50}, 0, 2);
  b.line({x - 25, y - 50}, {x + 25, y - 50}, 0, 2);
  b.line({x + 25, y - 50}, {x, y}, 0, 2);
  b.line({x - 75, y + 10}, {x + 75, y + 10}, 0, 2);
  b.line({x - 50, y + 20}, {x + 50, y + 20}, 0, 2);
  b.line({x - 25, y + 30}, {x + 25, y + 30}, 0, 2);
}

std::string dms_text(double angle) {
  const Dms d = rad_to_dms(angle);
  char a[16], m[16], s[16];
  std::snprintf(a, sizeof a, "%3d", d.degrees);
  std::snprintf(m, sizeof m, "%2d", d.minutes);
  std::snprintf(s, sizeof s, "%2d", d.seconds);
  return cp("ζ=") + a + cp("°") + m + cp("′") + s + cp("″");
}

void draw_figure(SurchargeFigure& s, FigureLayout& l, engine::FigureFile& file,
                 const std::string& name, int a) {
  FigureBody b{s, l, file, name, {}, {}, {}, {}, {}, {}};
  const engine::PressureWorkHeader& h = s.work().header;
  const engine::ConditionData& cd = s.cd;
  const double hc = l.char_height, wc = l.char_width;
  const double right = std::trunc(l.box_right);

  // Drawing positions.
  const DPoint wall_top = b.at(0, s.rec(h.ground_top_index).top_level);
  const DPoint wall_bottom = b.at(0, s.rec(s.set_count() - 1).top_level);
  std::vector<DPoint> pts;
  for (const GatheredPoint& p : s.points) pts.push_back(b.at(p.x, p.y));
  std::vector<LevelLine> levels;
  for (int j = 0; j <= s.set_count() - 1; ++j) {
    LevelLine ln;
    ln.level = s.rec(j).top_level;
    // The land layers' open top is no level of the section.
    ln.drawn = std::fabs(ln.level - LAND_LAYERS_TOP) >= 0.0001;
    ln.start = b.at(0, ln.level);
    ln.end = {right, ln.start.y};
    levels.push_back(ln);
  }
  const double rwl = cd.water_levels[2];
  LevelLine rwl_line{true, rwl, b.at(0, rwl), {right, b.at(0, rwl).y}};
  const bool datum = s.layers.arayoko && cd.custom_options.surcharge_method == 0;
  const DPoint datum_start = b.at(0, s.data.design_seabed_level);
  // Lines start where they leave the ground (the last crossing wins).
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    auto clip = [&](LevelLine& ln) {
      double x = 0, y = 0;
      if (engine::intersect_lines(ln.start.x, ln.start.y, ln.end.x, ln.end.y, pts[i].x, pts[i].y,
                                  pts[i + 1].x, pts[i + 1].y, x, y) == 0)
        ln.start = {static_cast<double>(checked_int(x, name)),
                    static_cast<double>(checked_int(y, name))};
    };
    for (LevelLine& ln : levels) clip(ln);
    clip(rwl_line);
  }

  // 1, 2: wall and ground. The figure's x = 0 is the ground surface's first point, which the
  // label under this line names in the section's x.
  b.line(wall_top, wall_bottom, 0, 2);
  b.text_later({wall_bottom.x, wall_bottom.y + 1.5 * wc},
         engine::format_cp932("x＝0：断面の x＝%.3lf m", cd.surface_points[0].x));
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) b.line(pts[i], pts[i + 1], 0, 2);
  // 3, 4: levels and the R.W.L. A label stands on its line and ends two characters short of
  // the line's end; levels closer than a character (-14.50 and -15.00) would write their labels
  // over each other, and a label then takes the next free place: under its line, or moved on
  // along it to the left.
  const LevelLine datum_line{true, s.data.design_seabed_level, datum_start,
                             {right, datum_start.y}};
  std::vector<int> line_ys;
  for (const LevelLine& ln : levels)
    if (ln.drawn && std::fabs(ln.level - rwl) >= 0.0001) line_ys.push_back(static_cast<int>(ln.end.y));
  if (datum) line_ys.push_back(static_cast<int>(datum_line.end.y));
  line_ys.push_back(static_cast<int>(rwl_line.end.y));
  // Across a line is the drawing's y, along it the drawing's x taken leftward, so that a label's
  // box runs back from its reference to its start x.
  const int ch = l.char_height;
  LevelLabels labels(
      {ch, 0, ch + static_cast<int>(std::trunc(0.2 * ch)), ch, +1, true, true}, line_ys,
      [&l](int y0, int minus_x1, int y1, int minus_x0) {
        return -minus_x1 >= l.box_left && -minus_x0 <= l.box_right && y0 >= 0 &&
               y1 <= l.box_bottom;
      });
  // The label's start x and baseline y; `lead` is room kept before the text (the water mark's).
  auto place_label = [&](const LevelLine& ln, const std::string& t, int lead) -> DPoint {
    const int length = static_cast<int>(t.size()) * ch / 2;
    const int start = static_cast<int>(ln.end.x) - 2 * ch - length - lead;
    const auto [y, minus_x] =
        labels.place(static_cast<int>(ln.end.y), true, -start, length + lead);
    return {static_cast<double>(-minus_x + lead), static_cast<double>(y)};
  };
  for (const LevelLine& ln : levels) {
    if (!ln.drawn || std::fabs(ln.level - rwl) < 0.0001) continue;
    b.line(ln.start, ln.end, 0, 2);
    const std::string t = fmt("%+1.2lf", ln.level);
    const DPoint at = place_label(ln, t, 0);
    b.text_later(at, t, DPoint{at.x, ln.end.y});
  }
  if (datum) {
    b.line(datum_line.start, datum_line.end, 1, 2);
    const std::string t = fmt("%+1.2lf", datum_line.level);
    const DPoint at = place_label(datum_line, t, 0);
    b.text_later(at, t, DPoint{at.x, datum_line.end.y});
  }
  b.line(rwl_line.start, rwl_line.end, 0, 2);
  {
    // The water mark stands 1.5 characters left of the text, 75 either side of its middle.
    const std::string t = fmt("R.W.L. %+1.2lf", rwl);
    const int lead = static_cast<int>(std::trunc(1.5 * hc)) + 75;
    const DPoint at = place_label(rwl_line, t, lead);
    b.text_later(at, t, DPoint{at.x, rwl_line.end.y});
    draw_water_symbol(b, std::trunc(at.x - 1.5 * hc), at.y);
  }

  // 5: surcharge blocks.
  const LandWorkLayer& end_rec = s.rec(s.set_count() - 1);
  const int c = s.load_case;
  if (std::fabs(s.data.max_surcharge_load) >= 0.001) {
    const double ls = l.load_scale, ds = l.drawing_scale;
    const double x0 = cd.surface_points[0].x;
    const int last_surface = std::max(0, cd.surface_point_count - 1);
    const double x_last = cd.surface_points[last_surface].x;
    // No load before the first segment: its block starts with a side line, whatever its load.
    std::optional<double> prev_q;
    double top_min = HUGE_VAL, carry = 0;
    int block = 0;
    double block_first_x = 0;
    bool in_block = false;
    for (std::size_t n = 0; n + 1 < pts.size(); ++n) {
      const double q = s.points[n].load[c], qn = s.points[n + 1].load[c];
      if (q == 0) {
        prev_q = 0;
        continue;
      }
      if (std::fabs(pts[n + 1].x - pts[n].x) < 0.0001) {
        prev_q = 0;
        continue;
      }
      if (!in_block) {
        in_block = true;
        block_first_x = s.points[n].x;
      }
      const DPoint p0 = pts[n], p1 = pts[n + 1];
      const DPoint t0{p0.x, p0.y - q * ls}, t1{p1.x, p1.y - q * ls};
      top_min = std::min({top_min, t0.y, t1.y});
      if (prev_q != q) b.line(p0, t0, 0, 1);
      b.line(t0, t1, 0, 1);
      if (qn != q) b.line(p1, t1, 0, 1);
      const double hh = (s.points[n + 1].x - s.points[n].x) * ds;
      const double vv = (s.points[n + 1].y - s.points[n].y) * ds;
      const double lq = std::trunc(hh / 100);
      const double m = hh - (lq * 100 - carry);
      int count = static_cast<int>(lq + std::trunc(m / 100));
      if (std::fabs(m) < 0.0001) --count;
      if (std::fabs(m - 100) < 0.0001) --count;
      double last_arrow_x = 0;
      for (int k = 0; k < count; ++k) {
        const double d = 100 - carry + 100.0 * k;
        const double x = p0.x - carry + 100 + 100.0 * k;
        const double gy = p0.y - d * vv / hh;
        b.arrow({x, gy - q * ls}, {x, gy}, 1);
        last_arrow_x = x;
      }
      const bool wedge_end = s.points[n + 1].x == end_rec.wedge_surface_x_bottom;
      if (qn != q || wedge_end) {
        // The value stands over the range that holds the block's first segment.
        double lx = (block_first_x + s.points[n + 1].x) / 2;
        bool reaches_on = false;
        for (const engine::SurchargeRange& r : cd.surcharge_ranges) {
          if (r.x_min - x0 <= block_first_x && block_first_x < r.x_max - x0) {
            // A range without end is centred over its block as drawn, not over the surface.
            reaches_on = engine::reaches_on_without_end(r);
            if (!reaches_on) lx = (r.x_min + std::min(r.x_max, x_last)) / 2 - x0;
            break;
          }
        }
        const std::string t =
            cp("ｗ\\D") + engine::format_text(c == 0 ? "%d =%6.2lf kN/m\\U2" : "%d'=%6.2lf kN/m\\U2",
                                              block + 1, q) +
            (reaches_on ? cp("（以遠も）") : std::string());
        const double X = b.at(lx, 0).x;
        // Centred over its range, moved in where it would run past the frame; where the value
        // of the range beside it or a line stands there (ranges narrower than their values on
        // a wide wedge drawn small), moved along its row, then raised a row at a time; else led
        // out from the middle of its block's top.
        const DBox own = b.box_of({X - (static_cast<double>(t.size()) - 2) * 0.5 * hc * 0.5, 0}, t);
        const double left = l.box_left - 90, right = l.box_right + 90;
        const double x_at = own.x1 > right ? own.x0 - (own.x1 - right)
                            : own.x0 < left ? left
                                            : own.x0;
        std::vector<DPoint> places;
        for (int row = 0; row <= 2; ++row)
          for (int k = 0; k <= 8; ++k)
            for (double side : {1.0, -1.0}) {
              if (k == 0 && side < 0) continue;
              places.push_back({x_at + side * k * 0.5 * hc, top_min - 0.25 * wc - row * 1.25 * wc});
            }
        b.text_later(std::move(places), t, DPoint{X, top_min});
        ++block;
        top_min = HUGE_VAL;
        in_block = false;
        if (wedge_end) break;
        carry = 0;
      } else {
        carry = count > 0 ? p0.x + hh - last_arrow_x : p1.x - p0.x;
      }
      prev_q = q;
    }
  }

  // 6: failure planes.
  const LandWorkLayer& A = s.rec(a);
  struct Angle {
    DPoint at;
    double zeta;
  };
  std::vector<Angle> angles;  // each plane's foot and angle, for its text once the lines stand
  {
    DPoint start = datum ? datum_start : levels[static_cast<std::size_t>(a + 1)].start;
    const double ds = l.drawing_scale;
    for (int r = a; r >= h.ground_top_index; --r) {
      const LandWorkLayer& R = s.rec(r);
      const double zeta = R.wedge_angles[static_cast<std::size_t>(a)];
      const double t = datum && r == a ? A.top_level - s.data.design_seabed_level : R.thickness;
      const double run = std::trunc(t / std::tan(zeta) * ds);
      const double rise = std::trunc(ds * t);
      const DPoint end{start.x + run, start.y - rise};
      b.line(start, end, 0, 1);
      const PagePoint c0 = to_page(l, start.x + 1.5 * hc, start.y, name);
      const PagePoint c1 = to_page(l, start.x, start.y, name);
      const PagePoint c2 = to_page(l, start.x + std::cos(zeta) * 1.5 * hc,
                                   start.y - std::sin(zeta) * 1.5 * hc, name);
      file.triangle(c0.x, c0.y, c1.x, c1.y, c2.x, c2.y);
      {
        const DPoint t0{start.x + 1.5 * hc, start.y}, t2{start.x + std::cos(zeta) * 1.5 * hc,
                                                        start.y - std::sin(zeta) * 1.5 * hc};
        b.drawn_lines.push_back({t0, start});
        b.drawn_lines.push_back({start, t2});
        b.drawn_lines.push_back({t2, t0});
      }
      angles.push_back({start, zeta});
      // The angle's text may be led out from its corner, which a text written before it over
      // the corner (a level's text hung under its line there) would leave no leader from.
      b.kept_free.push_back({start.x - 1, start.y - 1, start.x + 1, start.y + 1});
      start = end;
    }
    b.line(start, b.at(A.wedge_surface_x_bottom, A.wedge_surface_y_bottom), 0, 1);
  }

  // 8: loaded widths.
  {
    const double x0 = cd.surface_points[0].x, E = A.wedge_surface_x_bottom;
    std::vector<std::pair<int, double>> placed;  // row, end x
    for (const engine::SurchargeRange& r : cd.surcharge_ranges) {
      if (!range_has_load(r)) continue;
      const double x1 = r.x_min - x0;
      if (x1 > E) break;
      const double x2 = E <= r.x_max - x0 ? E : r.x_max - x0;
      const double X1 = b.at(x1, 0).x, X2 = b.at(x2, 0).x;
      b.arrow({X1, 600}, {X2, 600}, 2);
      b.line({X1, 580}, {X1, 620}, 0, 1);
      b.line({X2, 580}, {X2, 620}, 0, 1);
      const std::string t = fmt("%1.4lfm", x2 - x1);
      const double w = static_cast<double>(t.size()) * hc * 0.5;
      const double X = (x2 - x1) * l.drawing_scale / 2 + X1 - w / 2;
      int row = 4;
      for (int cand = 1; cand <= 3; ++cand) {
        bool taken = false;
        for (const auto& [pr, pend] : placed)
          if (pr == cand && pend >= X) taken = true;
        if (!taken) {
          row = cand;
          break;
        }
      }
      placed.push_back({row, X + w});
      b.text_later({X, 600 - 0.25 * wc - 1.25 * wc * (row - 1)}, t);
    }
  }

  // 9: the wedge width at the ground top.
  if (!pts.empty()) {
    const DPoint p0 = pts.front();
    const double yd = p0.y - 0.5 * wc;
    const double kB = l.drawing_scale * A.wedge_width_bottom;
    b.arrow({p0.x, yd}, {p0.x + kB, yd}, 2);
    b.line({p0.x, yd - 20}, {p0.x, yd + 20}, 0, 1);
    b.line({p0.x + kB, yd - 20}, {p0.x + kB, yd + 20}, 0, 1);
    const std::string t = fmt("%1.4lfm", A.wedge_width_bottom);
    // Under its arrow, where a plane rising from the wall or a text stands there moved along
    // it, then over it.
    const double x = p0.x + kB / 2 - static_cast<double>(t.size()) * hc / 4;
    std::vector<DPoint> places;
    for (double y : {yd + 1.5 * wc, yd - 0.25 * wc})
      for (int k = 0; k <= 8; ++k)
        for (double side : {1.0, -1.0}) places.push_back({x + side * k * 0.5 * hc, y});
    b.text_later(std::move(places), t, DPoint{p0.x + kB / 2, yd});
  }

  // 7 (kept): each slice's number stands at its centroid, or is led out from there. A text
  // written before it over that point would leave it no leader clear of the text (the wedge
  // width's 「12.9140m」 over a thin top slice): the number's own place is kept free of them.
  struct SliceNumber {
    DPoint centroid, at;
    std::string text;
  };
  std::vector<SliceNumber> slices;
  for (int i = 0; i < engine::WEDGE_FILL_PARTS; ++i) {
    const double x = A.wedge_centroid_x[static_cast<std::size_t>(i)];
    const double y = A.wedge_centroid_y[static_cast<std::size_t>(i)];
    if (!(std::fabs(x) > 0 || std::fabs(y) > 0)) continue;
    const DPoint p = b.at(x, y);
    slices.push_back({p, {p.x - 0.25 * hc, p.y + 0.5 * wc}, std::to_string(i + 1)});
    b.kept_free.push_back(b.box_of(slices.back().at, slices.back().text));
  }

  // The texts at their own places, then each angle's: on its level line past the mark, moved on
  // along the line or hung under it where a plane or a text is in the way, else led out from
  // the angle's corner.
  b.write_pending();
  for (const Angle& g : angles) {
    const std::string t = dms_text(g.zeta);
    std::vector<DPoint> places;
    for (int k = 0; k <= 8; ++k) places.push_back({g.at.x + (1.5 + 0.5 * k) * hc, g.at.y});
    for (int k = 0; k <= 8; ++k) places.push_back({g.at.x + (1.5 + 0.5 * k) * hc, g.at.y + hc});
    b.text_clear(places, t, g.at);
  }

  // 7: slice numbers, last: each at its slice's centroid, or where a thin slice has no room
  // clear of the planes and the texts, at the nearest clear place half a character at a time,
  // with a leader from the centroid.
  b.kept_free.clear();
  for (const SliceNumber& n : slices) {
    const DPoint p = n.centroid, at = n.at;
    const std::string& t = n.text;
    DPoint placed = at;
    bool moved = false;
    if (!b.clear_at(at, t, std::nullopt)) {
      const double step = 0.5 * hc;
      for (int ring = 1; ring <= 16 && !moved; ++ring)
        for (int u = -ring; u <= ring && !moved; ++u)
          for (int v = -ring; v <= ring && !moved; ++v) {
            if (std::max(std::abs(u), std::abs(v)) != ring) continue;
            const DPoint c = b.as_written({at.x + u * step, at.y + v * step});
            if (!b.clear_at(c, t, p)) continue;
            placed = c, moved = true;
          }
    }
    if (moved) {
      const DBox box = b.box_of(placed, t);
      b.line(p, {std::clamp(p.x, box.x0, box.x1), std::clamp(p.y, box.y0, box.y1)}, 0, 1);
    }
    b.text(placed, t);
  }
}

}  // namespace

void write_surcharge_figures(const engine::ConditionData& cd, TolmireData& data, int load_case,
                             const std::filesystem::path& folder) {
  if (cd.surface_shape == 0) return;
  const int c = load_case == engine::CASE_NORMAL ? 0 : 1;
  const SurchargeLayers layers = surcharge_layers(cd, data.work, data.design_seabed_level);
  SurchargeFigure s{cd, data, layers, c, {}};
  s.gather();
  FigureLayout& l = data.layout;
  layout_portrait(l);
  s.extents(l);
  const double portrait = l.drawing_scale;
  layout_landscape(l);
  s.extents(l);
  const double landscape = l.drawing_scale;
  l.landscape = portrait < landscape ? 1 : 0;
  if (l.landscape)
    layout_landscape(l);
  else
    layout_portrait(l);
  s.extents(l);

  int n = 0;
  for (const SurchargeLayer& layer : layers.layers) {
    char name[32];
    std::snprintf(name, sizeof name, "JKJUZ%d%02d.PZK", c, n++);
    engine::FigureFile file;
    engine::open_or_stop(file, folder / name);
    file.raw_line(figure_title_line(name, "上載荷重図", c));
    file.size_line(engine::kPressureFigureSize);
    draw_page_frame(file, l, cp(c == 0 ? "（上載荷重図）［常　時］" : "（上載荷重図）［地震時］"));
    draw_figure(s, l, file, name, layer.record);
    engine::close_or_stop(file);
  }
}

}  // namespace qvt::tolmire
