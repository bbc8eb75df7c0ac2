/*
 * Handles left clicks on the picture that add or remove action points and dimension points. Adding
 * snaps the click to the nearest set vertex of any block and refuses a vertex already in the list.
 * Removing takes the nearest point within kPickRadius. Removing an action point also drops the
 * soil-layer record tied to it, so that side's layer records keep lining up with its points.
 */
#include "frontend/section/point_editing.h"

#include "frontend/section/picking.h"

#include <algorithm>

namespace qvt::section {

namespace {

constexpr double kPickRadius = 1.0;
// A snapped vertex within this distance of an existing point counts as that point.
constexpr double kSamePoint = 0.001;

// Closes the gap at k of a point list of `count` entries: the later points move down by one,
// the freed last entry becomes (0, 0).
template <typename List>
void remove_from_list(List& l, int k) {
  const int n = std::clamp<int>(l.count, 0, static_cast<int>(l.x.size()));
  if (k < 0 || k >= n) return;
  for (int i = k; i + 1 < n; ++i) {
    l.x[i] = l.x[i + 1];
    l.y[i] = l.y[i + 1];
  }
  l.x[n - 1] = 0;
  l.y[n - 1] = 0;
  l.count = static_cast<model::i16>(n - 1);
}

}  // namespace

void remove_pressure_point(model::ProjectConditions& c, int side, int k) {
  model::PressurePointList& l = c.pressure_points[side];
  const int n = std::clamp<int>(l.count, 0, static_cast<int>(l.x.size()));
  if (k < 0 || k >= n) return;
  auto& layers = c.soil_layers[side];
  // Layer record r spans points r and r + 1. Removing the last point therefore drops the layer
  // ending at it: with n = 3, k = 2 removes record 1, while k = 0 removes record 0.
  const int record = (k == n - 1 && k > 0) ? k - 1 : k;
  const int records = static_cast<int>(layers.size());
  if (record < records) {
    for (int r = record; r + 1 < records; ++r) layers[r] = layers[r + 1];
    // The vacated last record is reset to a default SoilLayer.
    layers[records - 1] = model::SoilLayer{};
  }
  remove_from_list(l, k);
}

void handle_pressure_point_click(EditContext& c, int button, double X, double Y) {
  if (button != 1) return;
  const PageState& page = c.pages.page_state();
  // A mode outside 0..2 is handled as mode 0, which adds to the passive side.
  const int mode = (page.action_point_mode >= 0 && page.action_point_mode <= 2) ? page.action_point_mode : 0;
  const WorldPoint w = world_point(c.view, X, Y);
  model::ProjectConditions& pc = c.model.conditions;

  if (mode == 0 || mode == 1) {
    c.editor.current_side = static_cast<model::i16>(mode);
    model::PressurePointList& l = pc.pressure_points[mode];
    // A full list is refused before any snapping.
    if (l.count >= model::MAX_PRESSURE_POINTS) {
      c.effects.warn(kPressurePointsFull);
      return;
    }
    double vx = 0, vy = 0;
    // With kAnyDistance, any click snaps to the nearest vertex wherever it is; only when no block
    // has a set vertex does nothing happen.
    if (snap_to_block_vertex(c.model, w.x, w.y, kAnyDistance, vx, vy, -1) != 1) return;
    if (pick_pressure_point(c.model, vx, vy, kSamePoint, mode) >= 0) return;
    const int n = std::max<int>(l.count, 0);
    l.x[n] = vx;
    l.y[n] = vy;
    l.count = static_cast<model::i16>(n + 1);
    // The new count is the new point's 1-based number, so the added point becomes the selection.
    c.pages.select_action_point(l.count);
    c.effects.repaint();
    return;
  }

  // Removal: one point of each side within 1 m, the passive side first. A click that finds
  // nothing leaves the side as it was: there is no side beyond the two.
  for (int side = 0; side < 2; ++side) {
    // Each side is searched separately, so one click can remove a point from both sides.
    const int k = pick_pressure_point(c.model, w.x, w.y, kPickRadius, side);
    if (k < 0) continue;
    c.editor.current_side = static_cast<model::i16>(side);
    remove_pressure_point(pc, side, k);
    const int count = pc.pressure_points[side].count;
    // The selection stays on a point that exists (or none when the side is empty).
    if (c.editor.current_point_index >= count)
      c.editor.current_point_index = static_cast<model::i16>(count - 1);
    // When the side is now empty, the index is -1 and number 0 is selected.
    c.pages.select_action_point(c.editor.current_point_index + 1);
    c.effects.repaint();
  }
}

void handle_dimension_point_click(EditContext& c, int button, double X, double Y) {
  EditorState& e = c.editor;
  // Only a left click sets a mode: page modes 0..3 become sn_mode 1..4, where odd values add and
  // even values remove. Any other button leaves 0, so the click does nothing.
  e.sn_mode = 0;
  if (button == 1) {
    switch (c.pages.page_state().dimension_point_mode) {
      case 0: e.sn_mode = 1; break;
      case 1: e.sn_mode = 2; break;
      case 2: e.sn_mode = 3; break;
      case 3: e.sn_mode = 4; break;
      default: break;
    }
  }
  const WorldPoint w = world_point(c.view, X, Y);
  const int list = (e.sn_mode == 3 || e.sn_mode == 4) ? 1 : 0;
  model::DimensionPointList& l = c.model.conditions.dimension_points[list];

  if (e.sn_mode == 1 || e.sn_mode == 3) {
    e.sn_mode = 0;
    double vx = 0, vy = 0;
    // Unlike action points, the snap here reaches only kPickRadius, so a click far from every
    // vertex adds nothing.
    if (snap_to_block_vertex(c.model, w.x, w.y, kPickRadius, vx, vy, -1) != 1) return;
    if (pick_dimension_point(c.model, vx, vy, kSamePoint, list) >= 0) return;
    // The full-list check comes after the snap and the duplicate check, so a click on a point
    // already in a full list returns without a warning.
    if (l.count >= model::MAX_DIMENSION_POINTS) {
      c.effects.warn(kDimensionPointsFull);
      return;
    }
    const int n = std::max<int>(l.count, 0);
    l.x[n] = vx;
    l.y[n] = vy;
    l.count = static_cast<model::i16>(n + 1);
    c.effects.repaint();
  } else if (e.sn_mode == 2 || e.sn_mode == 4) {
    e.sn_mode = 0;
    const int k = pick_dimension_point(c.model, w.x, w.y, kPickRadius, list);
    if (k >= 0) {
      remove_from_list(l, k);
      c.effects.repaint();
    }
  }
}

}  // namespace qvt::section
