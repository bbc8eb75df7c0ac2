#include "frontend/model/body_ends.h"

#include "common/block_check.h"
#include "common/unit_rounding.h"
#include "frontend/model/block_file.h"
#include "frontend/model/block_geometry.h"
#include "frontend/model/block_outline.h"
#include "frontend/model/conditions_file.h"
#include "frontend/model/display_text.h"
#include "frontend/model/input_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <utility>

namespace qvt::model {

namespace {

// Positions closer than this to an end stand at it: the boxes show millimetres.
constexpr double kAtEnd = 0.0005;

struct Extent {
  double lo_x = 1e300, hi_x = -1e300, lo_y = 1e300, hi_y = -1e300;
  bool any = false;
  void take(double x, double y) {
    lo_x = std::min(lo_x, x);
    hi_x = std::max(hi_x, x);
    lo_y = std::min(lo_y, y);
    hi_y = std::max(hi_y, y);
    any = true;
  }
};

Extent extent_of(const WallBlock& b) {
  Extent e;
  switch (b.block_type) {
    case BLOCK_POLYGON:
    case BLOCK_SOIL_POLYGON: {
      const PolygonShape& p = b.polygon;
      const int n = std::clamp<int>(p.vertex_count, 0, POLYGON_VERTICES);
      for (int j = 0; j < n; ++j)
        if (block_vertex_set(b, j))
          e.take(p.vertex_x[j] + p.head.ref_x, p.vertex_y[j] + p.head.ref_y);
      break;
    }
    case BLOCK_RECTANGLE:
    case BLOCK_SOIL_RECTANGLE:
      for (int j = 10; j <= 13; ++j) e.take(b.polygon.vertex_x[j], b.polygon.vertex_y[j]);
      break;
    case BLOCK_CAISSON:
    case BLOCK_FOOTING_CAISSON: {
      const int n = std::clamp<int>(b.caisson.outline_count, 0, CAISSON_OUTLINE_POINTS);
      for (int j = 0; j < n; ++j) e.take(b.caisson.outline_x[j], b.caisson.outline_y[j]);
      break;
    }
    case BLOCK_QUAD:
      for (int j = 0; j < 4; ++j) e.take(b.quad.corner_x[j], b.quad.corner_y[j]);
      break;
    case BLOCK_LIBRARY:
      for (int j = 0; j < 4; ++j) e.take(b.library.corner_x[j], b.library.corner_y[j]);
      break;
    case BLOCK_COUNTERFORT: {
      const int n = std::clamp<int>(b.counterfort.outline_count, 0, COUNTERFORT_OUTLINE_POINTS);
      for (int j = 0; j < n; ++j) e.take(b.counterfort.outline_x[j], b.counterfort.outline_y[j]);
      break;
    }
    default:
      break;
  }
  return e;
}

const std::string& name_of(const WallBlock& b) {
  switch (b.block_type) {
    case BLOCK_CAISSON:
    case BLOCK_FOOTING_CAISSON: return b.caisson.head.name;
    case BLOCK_COUNTERFORT: return b.counterfort.head.name;
    case BLOCK_QUAD: return b.quad.head.name;
    case BLOCK_LIBRARY: return b.library.head.name;
    default: return b.polygon.head.name;
  }
}

std::string m3(double v) { return format_pattern(v, "0.000"); }

bool is_body_block(const WallBlock& b) {
  return b.block_type == BLOCK_SOIL_POLYGON || b.block_type == BLOCK_SOIL_RECTANGLE;
}

// The top of the body: the highest level of its improved-soil blocks.
Extent body_extent(const ProjectModel& m) {
  Extent body;
  for (const WallBlock& b : m.wall_blocks)
    if (is_body_block(b)) {
      const Extent e = extent_of(b);
      if (e.any) body.take(e.hi_x, e.hi_y);
    }
  return body;
}

// Whether a block other than the body's own rests on the body: its bottom at or below the
// body's top.
bool rests_on_body(const WallBlock& b, const Extent& body) {
  if (b.block_type < 0 || is_body_block(b) || !body.any) return false;
  const Extent e = extent_of(b);
  return e.any && e.lo_y <= body.hi_y + kAtEnd;
}

}  // namespace

std::vector<std::string> body_end_findings(const ProjectModel& m) {
  std::vector<std::string> found;
  const ImprovedBodyDims& d = m.conditions.body_dims;
  if (!(d.width > 0)) return found;
  const double sea_end = d.ref_x, land_end = d.ref_x + d.width;

  // Each side's earth pressure acts on its own face of the body, the sea side's at X and the
  // land side's at X + B: a point inside the body puts the pressure where the body stands, one
  // outside it where no body is, one on the other face on the wrong side of the body.
  for (const int side : {SIDE_PASSIVE, SIDE_ACTIVE}) {
    const PressurePointList& points = m.conditions.pressure_points[side];
    const int n = std::clamp<int>(points.count, 0, MAX_PRESSURE_POINTS);
    const bool sea = side == SIDE_PASSIVE;
    const double face = sea ? sea_end : land_end, other_face = sea ? land_end : sea_end;
    for (int k = 0; k < n; ++k) {
      const double x = points.x[k];
      const std::string point = std::string(sea ? "受働側" : "主働側") + "の土圧作用点 " +
                                std::to_string(k + 1) + "（x = " + m3(x) + " m）";
      if (std::abs(x - face) <= kAtEnd) continue;
      if (x > sea_end + kAtEnd && x < land_end - kAtEnd)
        found.push_back(point + "が改良体の内側にあります。");
      else if (x < sea_end - kAtEnd || x > land_end + kAtEnd)
        found.push_back(point + "が改良体の外側（x = " + m3(sea_end) + " ～ " + m3(land_end) +
                        " m の外）にあります。");
      else if (std::abs(x - other_face) <= kAtEnd)
        found.push_back(point + "が改良体の" + (sea ? "陸側" : "海側") + "の端にあります。");
    }
  }

  // Each side's earth pressure is computed down to the body's bottom at that side and no
  // further: a side whose action points end above it has its last layer taken on down to the
  // bottom, and a point below it (left there when the bottom was raised) is cut off at it.
  if (const ImprovedBodyBottom bottom = improved_body_bottom(m); bottom.found())
    for (const int side : {SIDE_PASSIVE, SIDE_ACTIVE}) {
      const PressurePointList& points = m.conditions.pressure_points[side];
      const int n = std::clamp<int>(points.count, 0, MAX_PRESSURE_POINTS);
      if (n < 2) continue;  // no soil layer on this side
      const double base = side == SIDE_PASSIVE ? bottom.front_y : bottom.rear_y;
      const std::string name = std::string(side == SIDE_PASSIVE ? "受働側" : "主働側") + "の土圧作用点 ";
      const std::string bottom_text = "が改良体の下端（y = " + m3(base) + " m）より";
      const double last = points.y[n - 1];
      if (last > base + kAtEnd)
        found.push_back(name + std::to_string(n) + "（y = " + m3(last) + " m）" + bottom_text +
                        "上で終わっています。最下層は下端まで延ばして計算されます。");
      for (int k = 0; k < n; ++k)
        if (points.y[k] < base - kAtEnd)
          found.push_back(name + std::to_string(k + 1) + "（y = " + m3(points.y[k]) + " m）" +
                          bottom_text + "下にあります。土圧は下端までで計算されます。");
    }

  // The wall-top surcharge loads the wall and what rests on the body: an end beyond the body's
  // ends loads ground the body does not carry.
  if (m.conditions.top_surcharge_ignored == 0)
    for (int r = 0; r < TOP_RANGES_LOADED; ++r) {
      const SurchargeRange& range = m.conditions.top_surcharges[r];
      if (range.x_min == 0 && range.x_max == 0) continue;  // never typed: loads nothing
      for (const bool max : {false, true}) {
        const double x = max ? range.x_max : range.x_min;
        if (x < sea_end - kAtEnd || x > land_end + kAtEnd)
          found.push_back("本体工上部の上載荷重 " + std::to_string(r + 1) + " の " +
                          (max ? "Xmax" : "Xmin") + "（x = " + m3(x) + " m）が改良体の外側（x = " +
                          m3(sea_end) + " ～ " + m3(land_end) + " m の外）にあります。");
      }
    }

  const Extent body = body_extent(m);
  for (int slot = 0; slot < MAX_WALL_BLOCKS; ++slot) {
    const WallBlock& b = m.wall_blocks[slot];
    // Only a block that rests on the body (its bottom at the body's top) stands on its ends.
    if (!rests_on_body(b, body)) continue;
    const Extent e = extent_of(b);
    if (e.lo_x < sea_end - kAtEnd || e.hi_x > land_end + kAtEnd)
      found.push_back("ブロック" + std::to_string(slot + 1) + "《" + name_of(b) + "》（x = " +
                      m3(e.lo_x) + " ～ " + m3(e.hi_x) + " m）が改良体の端（x = " + m3(sea_end) +
                      " ～ " + m3(land_end) + " m）を越えています。");
  }
  return found;
}

std::string body_end_question(const std::vector<std::string>& findings) {
  std::string text = "改良体の端と合わない入力があります。\n";
  for (const std::string& f : findings) text += "\n" + f;
  text += "\n\nこのまま計算しますか？";
  return text;
}

namespace {

// Calls `take(item, index, vertex, x)` for every input that can stand at an end of the body.
// Only the free polygons are taken vertex by vertex: the other shapes are drawn from their own
// dimensions, which a moved corner would contradict.
template <class Take>
void for_each_end_item(const ProjectModel& m, Take take) {
  using Item = BodyEndItem;
  const Extent body = body_extent(m);
  for (int slot = 0; slot < MAX_WALL_BLOCKS; ++slot) {
    const WallBlock& b = m.wall_blocks[slot];
    if (b.block_type != BLOCK_POLYGON || !rests_on_body(b, body)) continue;
    const PolygonShape& p = b.polygon;
    const int n = std::clamp<int>(p.vertex_count, 0, POLYGON_VERTICES);
    for (int j = 0; j < n; ++j) {
      if (!block_vertex_set(b, j)) continue;
      take(Item::block_vertex, slot, j, p.vertex_x[j] + p.head.ref_x);
    }
  }
  for (const int side : {SIDE_PASSIVE, SIDE_ACTIVE}) {
    const PressurePointList& points = m.conditions.pressure_points[side];
    const int n = std::clamp<int>(points.count, 0, MAX_PRESSURE_POINTS);
    for (int k = 0; k < n; ++k)
      take(side == SIDE_PASSIVE ? Item::sea_point : Item::land_point, k, 0, points.x[k]);
  }
  const int ranges = std::clamp<int>(m.conditions.surcharge_range_count, 0, MAX_SURCHARGE_RANGES);
  for (int r = 0; r < ranges; ++r) {
    const SurchargeRange& range = m.conditions.surcharge_ranges[r];
    take(Item::range_min, r, 0, range.x_min);
    take(Item::range_max, r, 0, range.x_max);
  }
  for (int r = 0; r < TOP_RANGES_LOADED; ++r) {
    const SurchargeRange& range = m.conditions.top_surcharges[r];
    // A range never typed reads 0 to 0: it covers nothing and stays.
    if (range.x_min == 0 && range.x_max == 0) continue;
    take(Item::top_min, r, 0, range.x_min);
    take(Item::top_max, r, 0, range.x_max);
  }
}

// The two ends before and after: an end that stays moves nothing; a changed B keeps the sea
// end where it was.
struct EndChange {
  double from, to;
  bool moves() const { return std::abs(from - to) > kAtEnd / 2; }
};

std::array<EndChange, 2> end_changes(double old_x, double old_b, double new_x, double new_b) {
  // The land end is worked out from X and B: taken to the millimetre, as its box would show it,
  // so what moves onto it is written to the millimetre.
  return {EndChange{old_x, to_millimetre(new_x)},
          EndChange{old_x + old_b, to_millimetre(new_x + new_b)}};
}

}  // namespace

std::vector<BodyEndMove> body_end_moves(const ProjectModel& m, double old_x, double old_b,
                                        double new_x, double new_b) {
  std::vector<BodyEndMove> moves;
  if (!(old_b > 0)) return moves;
  const auto ends = end_changes(old_x, old_b, new_x, new_b);
  for_each_end_item(m, [&](BodyEndItem item, int index, int vertex, double x) {
    for (int end = 0; end < 2; ++end) {
      const EndChange& e = ends[end];
      if (!e.moves() || std::abs(x - e.from) > kAtEnd) continue;
      moves.push_back({item, index, vertex, x, e.to, false});
      return;
    }
  });
  return moves;
}

std::vector<BodyEndMove> body_bottom_moves(const ProjectModel& m, double x, double b,
                                           double old_dh1, double old_dh2, double new_dh1,
                                           double new_dh2) {
  std::vector<BodyEndMove> moves;
  if (!(b > 0)) return moves;
  // A bottom of 0 is one never typed: nothing stands on it.
  if (old_dh1 == 0 || old_dh2 == 0) return moves;
  const EndChange sea{old_dh1, new_dh1}, land{old_dh2, new_dh2};
  if (!sea.moves() && !land.moves()) return moves;
  // The bottom as a line from the sea end to the land end: level on the wall pattern, sloped
  // where the two bottoms differ.
  const auto on_line = [&](double dh1, double dh2, double at) {
    return dh1 + (dh2 - dh1) * (at - x) / b;
  };
  for (int slot = 0; slot < MAX_WALL_BLOCKS; ++slot) {
    const WallBlock& blk = m.wall_blocks[slot];
    if (blk.block_type != BLOCK_POLYGON) continue;
    const PolygonShape& p = blk.polygon;
    const int n = std::clamp<int>(p.vertex_count, 0, POLYGON_VERTICES);
    for (int j = 0; j < n; ++j) {
      if (!block_vertex_set(blk, j)) continue;
      const double vx = p.vertex_x[j] + p.head.ref_x, vy = p.vertex_y[j] + p.head.ref_y;
      if (vx < x - kAtEnd || vx > x + b + kAtEnd) continue;
      const double at = std::clamp(vx, x, x + b);
      if (std::abs(vy - on_line(old_dh1, old_dh2, at)) > kAtEnd) continue;
      // A point on a sloped bottom is taken to the millimetre as its box would show it.
      const double to = to_millimetre(on_line(new_dh1, new_dh2, at));
      if (std::abs(to - vy) > kAtEnd / 2)
        moves.push_back({BodyEndItem::block_vertex, slot, j, vy, to, true});
    }
  }
  // Each side's earth pressure reaches down to its action points' lowest level.
  for (const int side : {SIDE_PASSIVE, SIDE_ACTIVE}) {
    const EndChange& e = side == SIDE_PASSIVE ? sea : land;
    if (!e.moves()) continue;
    const PressurePointList& points = m.conditions.pressure_points[side];
    const int count = std::clamp<int>(points.count, 0, MAX_PRESSURE_POINTS);
    for (int k = 0; k < count; ++k)
      if (std::abs(points.y[k] - e.from) <= kAtEnd)
        moves.push_back({side == SIDE_PASSIVE ? BodyEndItem::sea_point : BodyEndItem::land_point, k,
                         0, points.y[k], to_millimetre(e.to), true});
  }
  return moves;
}

std::vector<std::string> body_end_folds(const ProjectModel& m,
                                        const std::vector<BodyEndMove>& moves) {
  // The blocks as Yes would leave them, held to the check the block weight engine makes.
  auto after = std::make_unique<ProjectModel>(m);
  apply_body_end_moves(*after, moves);
  std::vector<std::string> folds;
  for (int slot = 0; slot < MAX_WALL_BLOCKS; ++slot) {
    bool moved = false;
    for (const BodyEndMove& mv : moves)
      moved = moved || (mv.item == BodyEndItem::block_vertex && mv.index == slot);
    if (!moved || !block_problem(m, m.wall_blocks[slot]).empty()) continue;
    std::string why = block_problem(*after, after->wall_blocks[slot]);
    if (why.empty()) continue;
    if (why.ends_with("。")) why.resize(why.size() - std::string("。").size());
    folds.push_back("ブロック" + std::to_string(slot + 1) + "《" + name_of(m.wall_blocks[slot]) +
                    "》は、移動すると計算できない外形になります（" + why + "）。");
  }
  return folds;
}

bool body_end_moves_refused(const ProjectModel& m, const std::vector<BodyEndMove>& moves) {
  return !body_end_folds(m, moves).empty();
}

std::string body_end_move_question(const ProjectModel& m, const std::vector<BodyEndMove>& moves) {
  const bool bottom = !moves.empty() && moves.front().level;
  std::string text = bottom ? "改良体の元の下端にある次の入力も、改良体に合わせて移動しますか？\n"
                            : "改良体の元の端にある次の入力も、改良体に合わせて移動しますか？\n";
  for (const BodyEndMove& mv : moves) {
    std::string what;
    switch (mv.item) {
      case BodyEndMove::Item::block_vertex:
        what = "ブロック" + std::to_string(mv.index + 1) + "《" + name_of(m.wall_blocks[mv.index]) +
               "》の頂点 " + std::to_string(mv.vertex + 1);
        break;
      case BodyEndMove::Item::land_point:
        what = "主働側の土圧作用点 " + std::to_string(mv.index + 1);
        break;
      case BodyEndMove::Item::sea_point:
        what = "受働側の土圧作用点 " + std::to_string(mv.index + 1);
        break;
      case BodyEndMove::Item::range_min:
      case BodyEndMove::Item::range_max:
        what = "地表面の上載荷重 " + std::to_string(mv.index + 1) + " の " +
               (mv.item == BodyEndMove::Item::range_min ? "Xmin" : "Xmax");
        break;
      case BodyEndMove::Item::top_min:
      case BodyEndMove::Item::top_max:
        what = "本体工上部の上載荷重 " + std::to_string(mv.index + 1) + " の " +
               (mv.item == BodyEndMove::Item::top_min ? "Xmin" : "Xmax");
        break;
    }
    text += "\n" + what + (mv.level ? "：y = " : "：x = ") + m3(mv.from) + " → " + m3(mv.to) + " m";
  }
  if (const std::vector<std::string> folds = body_end_folds(m, moves); !folds.empty()) {
    text += "\n";
    for (const std::string& f : folds) text += "\n" + f;
  }
  text += "\n\n「いいえ」を選ぶと、これらは元の位置に残ります。";
  return text;
}

namespace {

// Where a block's label would stand centred on its outline as it now is.
std::array<double, 2> centred_label(const ProjectModel& m, int slot) {
  auto copy = std::make_unique<ProjectModel>();
  copy->wall_blocks[slot] = m.wall_blocks[slot];
  center_block_label(*copy, slot);
  const BlockHead& h = copy->wall_blocks[slot].polygon.head;
  return {h.label_x, h.label_y};
}

}  // namespace

void apply_body_end_moves(ProjectModel& m, const std::vector<BodyEndMove>& moves) {
  // A block whose corners move takes its label along: one centred on the block stays centred,
  // one the user placed elsewhere keeps its place beside the block's middle.
  std::array<std::optional<std::array<double, 2>>, MAX_WALL_BLOCKS> centre_before;
  for (const BodyEndMove& mv : moves)
    if (mv.item == BodyEndItem::block_vertex && mv.index >= 0 && mv.index < MAX_WALL_BLOCKS &&
        !centre_before[mv.index])
      centre_before[mv.index] = centred_label(m, mv.index);
  for (const BodyEndMove& mv : moves) {
    switch (mv.item) {
      case BodyEndMove::Item::block_vertex: {
        if (mv.index < 0 || mv.index >= MAX_WALL_BLOCKS) break;
        PolygonShape& p = m.wall_blocks[mv.index].polygon;
        if (mv.vertex < 0 || mv.vertex >= POLYGON_VERTICES) break;
        // Relative to the block's reference point, to the millimetre: both are.
        if (mv.level)
          p.vertex_y[mv.vertex] = to_millimetre(mv.to - p.head.ref_y);
        else
          p.vertex_x[mv.vertex] = to_millimetre(mv.to - p.head.ref_x);
        break;
      }
      case BodyEndMove::Item::land_point:
      case BodyEndMove::Item::sea_point: {
        if (mv.index < 0 || mv.index >= MAX_PRESSURE_POINTS) break;
        PressurePointList& points =
            m.conditions.pressure_points[mv.item == BodyEndMove::Item::sea_point ? SIDE_PASSIVE
                                                                                 : SIDE_ACTIVE];
        (mv.level ? points.y : points.x)[mv.index] = to_millimetre(mv.to);
        // A point's level tops its own layer and ends the one above, as the earth pressure page
        // commits them: the saved file holds them together whichever page is committed.
        if (mv.level) {
          auto& layers = m.conditions.soil_layers[mv.item == BodyEndMove::Item::sea_point
                                                      ? SIDE_PASSIVE
                                                      : SIDE_ACTIVE];
          const auto k = static_cast<std::size_t>(mv.index);
          if (k < layers.size()) layers[k].top_level = to_millimetre(mv.to);
          if (k >= 1 && k - 1 < layers.size()) layers[k - 1].bottom_level = to_millimetre(mv.to);
        }
        break;
      }
      case BodyEndMove::Item::range_min:
      case BodyEndMove::Item::range_max:
        if (mv.index < 0 || mv.index >= MAX_SURCHARGE_RANGES) break;
        (mv.item == BodyEndMove::Item::range_min ? m.conditions.surcharge_ranges[mv.index].x_min
                                                 : m.conditions.surcharge_ranges[mv.index].x_max) =
            to_millimetre(mv.to);
        break;
      case BodyEndMove::Item::top_min:
      case BodyEndMove::Item::top_max:
        if (mv.index < 0 || mv.index >= TOP_SURCHARGES_SAVED) break;
        (mv.item == BodyEndMove::Item::top_min ? m.conditions.top_surcharges[mv.index].x_min
                                               : m.conditions.top_surcharges[mv.index].x_max) =
            to_millimetre(mv.to);
        break;
    }
  }
  for (int slot = 0; slot < MAX_WALL_BLOCKS; ++slot) {
    if (!centre_before[slot]) continue;
    const std::array<double, 2> before = *centre_before[slot], after = centred_label(m, slot);
    BlockHead& h = m.wall_blocks[slot].polygon.head;
    if (std::abs(h.label_x - before[0]) <= kAtEnd && std::abs(h.label_y - before[1]) <= kAtEnd) {
      h.label_x = after[0];
      h.label_y = after[1];
    } else {
      h.label_x += after[0] - before[0];
      h.label_y += after[1] - before[1];
    }
  }
}

namespace {

// The project's two files as they would be saved, without what the body's boxes give them:
// the body's place, width and bottoms reach the conditions only when the page is left, and a
// save stamps the time; neither is an edit of the section.
std::vector<std::string> section_lines(const ProjectModel& m) {
  auto copy = std::make_unique<ProjectModel>(m);
  ImprovedBodyDims& d = copy->conditions.body_dims;
  d.ref_x = d.width = d.dh1 = d.dh2 = d.bs = d.dl = 0;
  // The soil layers' levels follow the action points when the earth pressure page commits.
  for (int side = 0; side < 2; ++side) {
    const PressurePointList& p = copy->conditions.pressure_points[side];
    auto& layers = copy->conditions.soil_layers[side];
    const int n = std::min<int>(std::clamp<int>(p.count, 0, MAX_PRESSURE_POINTS),
                                static_cast<int>(layers.size()));
    for (int i = 0; i < n; ++i) {
      layers[i].top_level = p.y[i];
      layers[i].bottom_level = p.y[i + 1];
    }
  }
  for (i16& v : copy->conditions.stamp_date) v = 0;
  for (i16& v : copy->conditions.stamp_time) v = 0;
  std::vector<std::string> lines = conditions_file_lines(*copy);
  const std::vector<std::string> blocks = block_file_lines(*copy).lines;
  lines.insert(lines.end(), blocks.begin(), blocks.end());
  return lines;
}

bool same_place(const std::array<double, 2>& a, const std::array<double, 2>& b) {
  return std::abs(a[0] - b[0]) <= kAtEnd / 2 && std::abs(a[1] - b[1]) <= kAtEnd / 2;
}

}  // namespace

void remember_body_carried(ProjectModel& m, bool bottom, std::array<double, 2> before,
                           std::array<double, 2> after, const std::vector<BodyEndMove>& moves) {
  m.body_carried = BodyCarried{bottom, before, after, moves, section_lines(m)};
}

void forget_body_carried_if_edited(ProjectModel& m) {
  if (m.body_carried && section_lines(m) != m.body_carried->section) m.body_carried.reset();
}

std::optional<std::vector<BodyEndMove>> body_carried_back(const ProjectModel& m, bool bottom,
                                                          std::array<double, 2> before,
                                                          std::array<double, 2> after) {
  if (!m.body_carried) return std::nullopt;
  const BodyCarried& c = *m.body_carried;
  if (c.bottom != bottom || !same_place(c.after, before) || !same_place(c.before, after))
    return std::nullopt;
  std::vector<BodyEndMove> back;
  for (const BodyEndMove& mv : c.moves)
    back.push_back({mv.item, mv.index, mv.vertex, mv.to, mv.from, mv.level});
  return back;
}

}  // namespace qvt::model
