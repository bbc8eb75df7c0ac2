#pragma once
// Changes of a section as its pages make them when the user types a new width or bottom of the
// improved body, with what follows them. No test framework: each returns what stopped it
// (empty when done), so the whole-chain tests (report_sections.h) and the sweep share them.
#include "engines/common/tests/engine_runs.h"
#include "frontend/model/body_ends.h"
#include "frontend/model/project.h"
#include "frontend/model/soil_layers.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace qvt::report_testing::edits {

namespace model = qvt::model;

// The improved body's frame as its page commits a new width B or a new bottom (both bottoms
// Dh1 and Dh2 at `bottom`): the improved-soil layers restacked over it, the long walls' depth Dl
// the body's height less the short walls' Ds, and the soil layers and pressure points of both
// sides that ended at the old bottom carried down to the new one.
inline std::string reframe_body(model::ProjectModel& m, double width, double bottom) {
  model::ImprovedBodyDims& d = m.conditions.body_dims;
  const double old_bottom = d.dh1;
  d.width = width;
  d.dh1 = d.dh2 = bottom;
  engine::testing::LastMessage rec;
  const model::LayerFrame frame{d.ref_x, d.ref_y, d.width, d.dh1, d.dh2};
  // The lowest layer (the last improved-soil slot) takes the new bottom; the restacking keeps
  // the last layer's bottom as it is.
  for (int slot = model::MAX_WALL_BLOCKS - 1; slot >= 0; --slot) {
    if (!model::is_soil_layer(m.wall_blocks[static_cast<std::size_t>(slot)])) continue;
    const model::LayerLevels lv = model::layer_levels(m.wall_blocks[static_cast<std::size_t>(slot)]);
    model::rebuild_layer(m, slot, {{{0, lv.sea_top}, {width, lv.land_top}, {width, bottom}, {0, bottom}}},
                         frame, rec);
    break;
  }
  if (!model::restack_improved_blocks(m, frame, rec))
    return "the improved soil is not restacked over the body: " + rec.last;
  d.bs = d.width - (d.bl1 + d.bl2);
  if (bottom == old_bottom) return "";
  for (int side = 0; side < 2; ++side) {
    model::PressurePointList& points = m.conditions.pressure_points[side];
    for (int i = 0; i < points.count; ++i) {
      double& y = points.y[static_cast<std::size_t>(i)];
      if (std::abs(y - old_bottom) < 0.0005) y = bottom;
    }
    for (model::SoilLayer& l : m.conditions.soil_layers[side])
      if (std::abs(l.bottom_level - old_bottom) < 0.0005) l.bottom_level = bottom;
  }
  return "";
}

// The body's width typed on its page, and the question that follows answered as its user would:
// はい, what stood at the old land end moves to the new one, unless that would fold a block
// over itself (a backfill narrowed past its own sea face); then いいえ, and it stays.
inline std::string body_of_width(model::ProjectModel& m, double width) {
  const model::ImprovedBodyDims before = m.conditions.body_dims;
  if (std::string problem = reframe_body(m, width, before.dh1); !problem.empty()) return problem;
  const std::vector<model::BodyEndMove> moves =
      model::body_end_moves(m, before.ref_x, before.width, before.ref_x, width);
  if (model::body_end_folds(m, moves).empty()) model::apply_body_end_moves(m, moves);
  return "";
}

// Splits the layer of `side` that holds `level` inside it (not on its ends) in two at that level,
// the pressure points with it; the lower part takes the soil `below` where one is given.
inline std::string split_layer(model::ProjectModel& m, int side, double level,
                               const model::SoilLayer* below = nullptr) {
  model::PressurePointList& points = m.conditions.pressure_points[side];
  auto& layers = m.conditions.soil_layers[side];
  const int count = std::clamp(points.count - 1, 0, static_cast<int>(layers.size()));
  if (points.count >= model::MAX_PRESSURE_POINTS || count >= static_cast<int>(layers.size()))
    return "no room for another layer";
  for (int i = 0; i < count; ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (!(layers[at].top_level > level + 0.0005 && layers[at].bottom_level < level - 0.0005)) continue;
    for (int k = points.count; k > i + 1; --k) {
      const auto ku = static_cast<std::size_t>(k);
      points.x[ku] = points.x[ku - 1];
      points.y[ku] = points.y[ku - 1];
      if (ku < layers.size()) layers[ku] = layers[ku - 1];
    }
    ++points.count;
    points.y[at + 1] = level;
    points.x[at + 1] = points.x[at];
    model::SoilLayer lower = below ? *below : layers[at];
    lower.top_level = level;
    lower.bottom_level = layers[at].bottom_level;
    layers[at + 1] = lower;
    layers[at].bottom_level = level;
    return "";
  }
  return "no layer holds the level inside it";
}

}  // namespace qvt::report_testing::edits
