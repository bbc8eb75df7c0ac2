#include "frontend/model/body_ends.h"

#include "frontend/model/display_text.h"

#include <algorithm>

namespace qvt::model {

namespace {

// Positions closer than this to an end stand at it: the boxes show millimetres.
constexpr double kAtEnd = 0.0005;

struct Extent {
  double lo_x = 1e300, hi_x = -1e300, lo_y = 1e300, hi_y = -1e300;
  bool any = false;
  void take(double x, double y) {
    if (x == UNSET_COORD || y == UNSET_COORD) return;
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
        if (p.vertex_x[j] != UNSET_COORD && p.vertex_y[j] != UNSET_COORD)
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

}  // namespace

std::vector<std::string> body_end_findings(const ProjectModel& m) {
  std::vector<std::string> found;
  const ImprovedBodyDims& d = m.conditions.body_dims;
  if (!(d.width > 0)) return found;
  const double sea_end = d.ref_x, land_end = d.ref_x + d.width;

  // The land side's earth pressure acts on the body's land face: a point inside the body puts
  // the pressure where the body stands.
  const PressurePointList& land = m.conditions.pressure_points[SIDE_ACTIVE];
  const int points = std::clamp<int>(land.count, 0, MAX_PRESSURE_POINTS);
  for (int k = 0; k < points; ++k) {
    const double x = land.x[k];
    if (x > sea_end + kAtEnd && x < land_end - kAtEnd)
      found.push_back("主働側の土圧作用点 " + std::to_string(k + 1) + "（x = " + m3(x) +
                      " m）が改良体の内側にあります。");
  }

  // The top of the body: the highest level of its improved-soil blocks.
  Extent body;
  for (const WallBlock& b : m.wall_blocks)
    if (b.block_type == BLOCK_SOIL_POLYGON || b.block_type == BLOCK_SOIL_RECTANGLE) {
      const Extent e = extent_of(b);
      if (e.any) body.take(e.hi_x, e.hi_y);
    }
  if (!body.any) return found;
  for (int slot = 0; slot < MAX_WALL_BLOCKS; ++slot) {
    const WallBlock& b = m.wall_blocks[slot];
    if (b.block_type < 0 || b.block_type == BLOCK_SOIL_POLYGON ||
        b.block_type == BLOCK_SOIL_RECTANGLE)
      continue;
    const Extent e = extent_of(b);
    // Only a block that rests on the body (its bottom at the body's top) stands on its ends.
    if (!e.any || e.lo_y > body.hi_y + kAtEnd) continue;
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

}  // namespace qvt::model
