#pragma once
// A whole section moved along x and up or down in y, as its engineer would retype it in other
// site coordinates, or as the front end's arithmetic moves points (a half millimetre shift
// leaves 0.0005 or 32.7115 in the file). No test framework: the engines' chain tests, the
// whole-report shift tests and the sweep share it, so that every one of them moves the same
// things.
#include "engines/common/tests/engine_runs.h"
#include "frontend/model/block_outline.h"
#include "frontend/model/project.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace qvt::engine::testing {

namespace model = qvt::model;

struct Shift {
  double dx = 0, dy = 0;
};

inline std::string shift_name(Shift s) {
  // In millimetres: a shift need not be whole metres.
  auto part = [](const char* axis, double d) {
    const long long v = std::llround(d * 1000);
    return std::string(axis) + (v < 0 ? "m" : "p") + std::to_string(std::llabs(v)) + "mm";
  };
  return part("x", s.dx) + "_" + part("y", s.dy);
}

// Moves a whole section by (dx, dy) as its engineer would retype it in other site
// coordinates: the blocks by their reference and mark points (their outlines rebuilt from
// them), the improved body, the water levels and the cohesion's reference level, the seabed of
// the active pressures, the action points, soil layers, ground surface, embankment, surcharge
// ranges, external forces, dimension points and the body reactions' check points. What is not
// in use stays as it is (an unused range is told by its zeros).
inline std::string shift_section(model::ProjectModel& m, Shift s) {
  model::ProjectConditions& c = m.conditions;
  for (double& w : c.water_levels) w += s.dy;
  c.cohesion_reference_level += s.dy;
  c.active_seabed_level += s.dy;
  c.dynamic_water_level += s.dy;
  c.imported_check_point.x += s.dx;
  c.imported_check_point.y += s.dy;
  for (int side = 0; side < 2; ++side) {
    model::PressurePointList& p = c.pressure_points[side];
    for (int i = 0; i < p.count; ++i) {
      p.x[static_cast<std::size_t>(i)] += s.dx;
      p.y[static_cast<std::size_t>(i)] += s.dy;
    }
    // The layers of the side and the record after the last, which carries the level of the
    // side's last action point.
    for (int k = 0; k < p.count && k < SOIL_LAYER_RECORDS; ++k) {
      model::SoilLayer& l = c.soil_layers[side][static_cast<std::size_t>(k)];
      l.top_level += s.dy;
      l.bottom_level += s.dy;
    }
    model::DimensionPointList& d = c.dimension_points[side];
    for (int i = 0; i < d.count; ++i) {
      d.x[static_cast<std::size_t>(i)] += s.dx;
      d.y[static_cast<std::size_t>(i)] += s.dy;
    }
  }
  model::ImprovedBodyDims& b = c.body_dims;
  b.ref_x += s.dx;
  b.ref_y += s.dy;
  b.dh1 += s.dy;
  b.dh2 += s.dy;
  for (int k = 0; k < c.surface_point_count; ++k) {
    c.surface_points[static_cast<std::size_t>(k)].x += s.dx;
    c.surface_points[static_cast<std::size_t>(k)].y += s.dy;
  }
  for (model::EmbankmentLayer& e : c.embankment_layers)
    if (e.unit_weight_air != 0 || e.unit_weight_submerged != 0) e.top_level += s.dy;
  for (model::SurchargeRange& r : c.surcharge_ranges)
    if (r.x_min != 0 || r.x_max != 0) r.x_min += s.dx, r.x_max += s.dx;
  for (model::SurchargeRange& r : c.top_surcharges)
    if (r.x_min != 0 || r.x_max != 0 || r.load[0] != 0 || r.load[1] != 0)
      r.x_min += s.dx, r.x_max += s.dx;
  for (int k = 0; k < 2; ++k)
    for (int f = 0; f < c.external_force_counts[k] && f < EXTERNAL_FORCES_PER_CASE; ++f) {
      c.external_forces[k][f].x += s.dx;
      c.external_forces[k][f].y += s.dy;
    }
  for (model::BodyReaction& r : c.body_reactions) {
    r.check_x += s.dx;
    r.check_y += s.dy;
  }
  for (model::WallBlock& blk : m.wall_blocks) {
    if (blk.block_type == model::BLOCK_EMPTY) continue;
    for (model::BlockHead* h : {&blk.caisson.head, &blk.polygon.head, &blk.quad.head,
                                &blk.counterfort.head, &blk.library.head}) {
      h->ref_x += s.dx;
      h->ref_y += s.dy;
      h->mark_x += s.dx;
      h->mark_y += s.dy;
      h->label_x += s.dx;
      h->label_y += s.dy;
    }
  }
  LastMessage rec;
  if (!model::rebuild_all_block_outlines(m, rec)) return "the blocks are not rebuilt: " + rec.last;
  return "";
}

}  // namespace qvt::engine::testing
