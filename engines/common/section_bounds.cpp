#include "engines/common/section_bounds.h"

#include "common/unit_rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qvt::engine {
namespace {

// The give of a bound, in millimetres: a level the engines worked out and rounded to the
// millimetre may stand half a millimetre beyond the points it was worked from.
constexpr double kGiveMillimetres = 1;

struct Extent {
  double lo = 0, hi = 0;
  bool any = false;
  void add(double v) {
    if (!std::isfinite(v)) return;
    lo = any ? std::min(lo, v) : v;
    hi = any ? std::max(hi, v) : v;
    any = true;
  }
};

}  // namespace

ImprovedBodyBottom improved_body_bottom(const ConditionData& d) {
  ImprovedBodyBottom bottom;
  for (const WallBlock& b : d.wall_blocks) {
    if (b.block_type == BLOCK_SOIL_RECTANGLE)
      bottom.add_rectangle(b.head.ref_x, b.head.ref_y, b.polygon.vertex_x[0]);
    else if (b.block_type == BLOCK_SOIL_POLYGON)
      bottom.add_polygon(b.head.ref_x, b.head.ref_y, b.polygon.vertex_count, b.polygon.vertex_x,
                         b.polygon.vertex_y);
  }
  return bottom;
}

SectionBounds section_bounds(const ConditionData& d) {
  Extent y, x;
  for (int side = 0; side < 2; ++side) {
    const int n = std::clamp<int>(d.soil_layer_counts[side], 0, SOIL_LAYER_RECORDS);
    for (int k = 0; k < n; ++k) {
      y.add(d.soil_layers[side][k].top_level);
      y.add(d.soil_layers[side][k].bottom_level);
    }
  }
  for (double w : d.water_levels) y.add(w);
  y.add(d.active_seabed_level);
  const ImprovedBodyDims& b = d.body_dims;
  y.add(b.dh1);
  y.add(b.dh2);
  x.add(b.ref_x);
  x.add(b.ref_x + b.width);
  const int fills = std::clamp<int>(d.embankment_layer_count, 0, MAX_EMBANKMENT_LAYERS);
  for (int f = 0; f < fills; ++f) y.add(d.embankment_layers[f].top_level);
  const int points = std::clamp<int>(d.surface_point_count, 0, MAX_SURFACE_POINTS);
  for (int k = 0; k < points; ++k) {
    x.add(d.surface_points[k].x);
    y.add(d.surface_points[k].y);
  }
  for (const WallBlock& blk : d.wall_blocks) {
    const PolygonShape& p = blk.polygon;
    if (blk.block_type == BLOCK_SOIL_POLYGON || blk.block_type == BLOCK_POLYGON) {
      const int n = std::clamp<int>(p.vertex_count, 0, POLYGON_VERTICES);
      for (int k = 0; k < n; ++k) {
        x.add(blk.head.ref_x + p.vertex_x[k]);
        y.add(blk.head.ref_y + p.vertex_y[k]);
      }
    } else if (blk.block_type == BLOCK_SOIL_RECTANGLE || blk.block_type == BLOCK_RECTANGLE) {
      x.add(blk.head.ref_x);
      x.add(blk.head.ref_x + p.vertex_x[0]);
      y.add(blk.head.ref_y);
      y.add(blk.head.ref_y + p.vertex_y[0]);
    }
  }
  SectionBounds s;
  s.lowest = y.lo;
  s.highest = y.hi;
  s.widest = x.hi - x.lo;
  return s;
}

namespace {

// A level or a length in whole millimetres, as it prints. The section's levels are read to the
// millimetre and the chain's are rounded to it by the engine that wrote them, so two that print
// alike count alike here wherever the section stands: a bound far from the datum less a give
// worked in metres would carry binary error that tips a level lying exactly a millimetre out.
double millimetres(double v) { return std::round(to_millimetre(v) * 1000.0); }

std::string metres(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", v);
  return text;
}

}  // namespace

std::optional<std::string> chain_outside_section(const ResultChainWithLayers& chain,
                                                 const SectionBounds& bounds) {
  const double lowest = millimetres(bounds.lowest) - kGiveMillimetres;
  const double highest = millimetres(bounds.highest) + kGiveMillimetres;
  const auto outside = [&](double v) -> std::optional<std::string> {
    const double mm = millimetres(v);
    if (mm >= lowest && mm <= highest) return std::nullopt;
    return "計算結果ファイル (CAL_ANS.DAT) の層境界の標高 " + metres(v) +
           " m が、断面の標高の範囲 (" + metres(bounds.lowest) + " m ～ " +
           metres(bounds.highest) + " m) の外にあります。";
  };
  const ResultChainLayers& t = chain.layers;
  for (int k = 0; k < t.land_boundary_count; ++k) {
    const double v = t.land[static_cast<std::size_t>(k)].top_level;
    if (k == 0 && v == LAND_LAYERS_TOP) continue;
    if (auto why = outside(v)) return why;
  }
  for (int k = 0; k < t.sea_boundary_count; ++k)
    if (auto why = outside(t.sea[static_cast<std::size_t>(k)].top_level)) return why;
  const double width = chain.base.body_totals[0];
  if (!(millimetres(width) <= millimetres(bounds.widest) + kGiveMillimetres))
    return "計算結果ファイル (CAL_ANS.DAT) の改良体の幅 " + metres(width) +
           " m が、断面の幅 " + metres(bounds.widest) + " m を超えています。";
  return std::nullopt;
}

std::optional<std::string> external_outside_section(const ExternalResults& results,
                                                    const SectionBounds& bounds) {
  for (double w : results.effective_width)
    if (!(millimetres(std::fabs(w)) <= millimetres(bounds.widest) + kGiveMillimetres))
      return "計算結果ファイル (CAL_ANS.DAT) の有効幅 " + metres(w) + " m が、断面の幅 " +
             metres(bounds.widest) + " m を超えています。";
  return std::nullopt;
}

}  // namespace qvt::engine
