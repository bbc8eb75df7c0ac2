/*
 * Finds the nearest action point, dimension point, block label or block vertex to a picture click.
 * A NearestSearch carries the shrinking radius: each candidate is offered in turn, and the caller
 * keeps the last one accepted. Point lists go through pick_in_list, blocks through block_head for
 * their label position, and vertices through the model's vertex range and vertex lookups.
 */
#include "frontend/section/picking.h"

#include "frontend/model/block_geometry.h"

#include <algorithm>
#include <cmath>

namespace qvt::section {

namespace {

template <typename List>
int pick_in_list(const List& list, int capacity, double x, double y, double radius) {
  NearestSearch search(x, y, radius);
  int best = -1;
  // A negative count reads nothing and an oversized one stops at `capacity`, so the loop never
  // reads past the arrays.
  const int n = std::clamp<int>(list.count, 0, capacity);
  for (int i = 0; i < n; ++i)
    if (search.offer(list.x[i], list.y[i])) best = i;
  return best;
}

}  // namespace

NearestSearch::NearestSearch(double x, double y, double radius)
    : x_(x), y_(y), r_(radius), r2_(radius * radius) {}

// The axis tests reject far candidates before any squaring. With centre (0, 0) and radius 1, (0.6,
// 0.8) gives d2 = 1.0, which is not above 1, so it is taken and the radius stays 1; an equally
// near later candidate would then replace it.
bool NearestSearch::offer(double cx, double cy) {
  const double dx = std::fabs(cx - x_);
  if (dx > r_) return false;
  const double dy = std::fabs(cy - y_);
  if (dy > r_) return false;
  const double d2 = dx * dx + dy * dy;
  if (d2 > r2_) return false;
  r2_ = d2;
  // With an infinite starting radius, the first candidate always passes and makes the radius
  // finite.
  r_ = std::sqrt(d2);
  return true;
}

int pick_pressure_point(const model::ProjectModel& m, double x, double y, double radius,
                        int side) {
  // Checked before indexing the two-entry array of sides.
  if (side < 0 || side > 1) return -1;
  return pick_in_list(m.conditions.pressure_points[side], model::MAX_PRESSURE_POINTS + 1, x, y,
                      radius);
}

int pick_dimension_point(const model::ProjectModel& m, double x, double y, double radius,
                         int list) {
  if (list < 0 || list > 1) return -1;
  return pick_in_list(m.conditions.dimension_points[list], model::MAX_DIMENSION_POINTS + 1, x, y,
                      radius);
}

const model::BlockHead* block_head(const model::WallBlock& b) {
  using namespace model;
  switch (b.block_type) {
    case BLOCK_POLYGON:
    case BLOCK_RECTANGLE:
    case BLOCK_SOIL_POLYGON:
    case BLOCK_SOIL_RECTANGLE:
      return &b.polygon.head;
    case BLOCK_CAISSON:
    case BLOCK_FOOTING_CAISSON:
      return &b.caisson.head;
    case BLOCK_QUAD:
      return &b.quad.head;
    case BLOCK_COUNTERFORT:
      return &b.counterfort.head;
    case BLOCK_LIBRARY:
      return &b.library.head;
    default:
      return nullptr;
  }
}

model::BlockHead* block_head(model::WallBlock& b) {
  // The const lookup is reused; the const_cast is sound because `b` itself is non-const.
  return const_cast<model::BlockHead*>(block_head(static_cast<const model::WallBlock&>(b)));
}

int pick_block_at(const model::ProjectModel& m, double x, double y, double radius) {
  NearestSearch search(x, y, radius);
  int best = -1;
  for (int slot = 0; slot < model::MAX_WALL_BLOCKS; ++slot) {
    const model::WallBlock& b = m.wall_blocks[slot];
    // A negative type marks an empty slot.
    if (b.block_type < 0) continue;
    const model::BlockHead* h = block_head(b);
    if (h == nullptr) continue;
    if (search.offer(h->label_x, h->label_y)) best = slot;
  }
  return best;
}

int snap_to_block_vertex(const model::ProjectModel& m, double x, double y, double radius,
                         double& snapped_x, double& snapped_y, int slot) {
  NearestSearch search(x, y, radius);
  int found = -1;
  const int from = slot >= 0 ? slot : 0;
  // For a given slot the range is [slot, slot + 1), capped at MAX_WALL_BLOCKS, so a slot at or
  // past the end searches nothing and returns -1.
  const int to = slot >= 0 ? std::min(slot + 1, int{model::MAX_WALL_BLOCKS}) : model::MAX_WALL_BLOCKS;
  for (int s = from; s < to; ++s) {
    if (m.wall_blocks[s].block_type < 0) continue;
    int first = 0, end = 0;
    if (!model::get_block_vertex_range(m, s, first, end)) continue;
    for (int j = first; j < end; ++j) {
      double vx = 0, vy = 0;
      // A failed vertex lookup ends this block's vertices, while an unset vertex is only skipped.
      if (!model::get_block_vertex(m, s, j, vx, vy)) break;
      if (!model::block_vertex_set(m.wall_blocks[s], j)) continue;
      if (search.offer(vx, vy)) {
        snapped_x = vx;
        snapped_y = vy;
        // The result is the flag 1, not the slot or vertex index.
        found = 1;
      }
    }
  }
  return found;
}

}  // namespace qvt::section
