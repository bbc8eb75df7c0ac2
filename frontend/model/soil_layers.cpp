/*
 * Stores improved-soil layers as wall blocks and reads their levels back. A layer's four corners
 * go through rebuild_layer, which clears the block and hands it to store_layer_outline; that
 * function stores a sloped layer as a polygon and a level one as a rectangle.
 * restack_improved_blocks walks the slots from the highest down, so each layer's bottom takes the
 * top of the layer handled just before it. improvement_height and the short-wall check turn the
 * stored blocks into a body height and a refusal message.
 */
#include "frontend/model/soil_layers.h"

#include "frontend/model/block_outline.h"
#include "frontend/model/display_text.h"

#include <cmath>
#include <limits>

namespace qvt::model {

namespace {

// Tops or bottoms closer than this count as level.
constexpr double kLevelTolerance = 0.0001;

// Clears the half-open range [from, to), so a call with (1, 4) leaves vertex 0 as it is.
void unset_vertices(PolygonShape& p, int from, int to) {
  for (int k = from; k < to; ++k) {
    p.vertex_x[k] = UNSET_COORD;
    p.vertex_y[k] = UNSET_COORD;
  }
}

}  // namespace

LayerFrame layer_frame_from_texts(const std::array<std::string, 5>& texts) {
  return {leading_number(texts[0]), leading_number(texts[1]), leading_number(texts[2]),
          leading_number(texts[3]), leading_number(texts[4])};
}

bool is_soil_layer(const WallBlock& block) {
  return block.block_type == BLOCK_SOIL_POLYGON || block.block_type == BLOCK_SOIL_RECTANGLE;
}

LayerLevels layer_levels(const WallBlock& block) {
  const PolygonShape& p = block.polygon;
  if (block.block_type == BLOCK_SOIL_POLYGON) {
    const double ry = p.head.ref_y;
    return {ry + p.vertex_y[0], ry + p.vertex_y[1], ry + p.vertex_y[2], ry + p.vertex_y[3]};
  }
  // Any type other than 6 is read as a rectangle, whose absolute corners 10..13 hold sea bottom,
  // sea top, land top and land bottom in that order.
  return {p.vertex_y[11], p.vertex_y[12], p.vertex_y[13], p.vertex_y[10]};
}

void store_layer_outline(ProjectModel& m, int slot, const LayerCorners& corners,
                         const LayerFrame& frame, MessageSink& messages) {
  if (slot < 0 || slot >= MAX_WALL_BLOCKS) return;
  WallBlock& block = m.wall_blocks[slot];
  PolygonShape& p = block.polygon;
  p.head.ref_x = frame.x;
  p.head.ref_y = frame.y;
  p.vertex_count = 4;
  LayerCorners relative = corners;
  // The corners are made relative to the reference y, the form in which type-6 vertices are
  // stored.
  for (OutlinePoint& c : relative) c.y -= frame.y;
  orientation_check(relative, p, messages);
  // For example, tops at -10 and -10.0002 differ by 0.0002, which is at least 0.0001, so the layer
  // is sloped and stays type 6.
  const bool sloped = std::fabs(corners[0].y - corners[1].y) >= kLevelTolerance ||
                      std::fabs(corners[2].y - corners[3].y) >= kLevelTolerance;
  // A sloped layer returns here with four vertices and never reaches build_block_outline.
  if (sloped) {
    block.block_type = BLOCK_SOIL_POLYGON;
    return;
  }
  p.vertex_x[0] = frame.b;
  // This step uses the absolute corners: with a top of -10 and a bottom of -15, vertex 0 becomes
  // (B, 5) and ref_y becomes -15.
  p.vertex_y[0] = corners[0].y - corners[2].y;
  p.head.ref_y = corners[2].y;
  unset_vertices(p, 1, 4);
  p.vertex_count = 2;
  block.block_type = BLOCK_SOIL_RECTANGLE;
  build_block_outline(m, slot, messages);
}

void rebuild_layer(ProjectModel& m, int slot, const LayerCorners& corners, const LayerFrame& frame,
                   MessageSink& messages) {
  if (slot < 0 || slot >= MAX_WALL_BLOCKS) return;
  WallBlock& block = m.wall_blocks[slot];
  PolygonShape& p = block.polygon;
  block.block_type = BLOCK_EMPTY;
  p.head.length = 0;
  p.head.label_x = p.head.label_y = 0;
  p.head.mark_x = p.head.mark_y = 0;
  p.reserved = 0;
  // Every vertex is cleared so that values from an earlier, longer outline cannot survive past the
  // four that are stored.
  unset_vertices(p, 0, POLYGON_VERTICES);
  store_layer_outline(m, slot, corners, frame, messages);
  // The label is centred after storing, so it follows the final vertices.
  center_block_label(m, slot);
}

std::optional<LayerCorners> restack_improved_blocks(ProjectModel& m, const LayerFrame& frame,
                                                    MessageSink& messages) {
  std::optional<LayerCorners> last;
  std::optional<std::array<double, 2>> top_below;  // sea, land top of the layer below
  // With layers in slots 5 and 3, slot 5 is handled first and keeps its own bottom, and slot 3's
  // bottom then becomes slot 5's top.
  for (int slot = MAX_WALL_BLOCKS - 1; slot >= 0; --slot) {
    WallBlock& block = m.wall_blocks[slot];
    if (!is_soil_layer(block)) continue;
    LayerLevels lv = layer_levels(block);
    if (top_below) {
      lv.sea_bottom = (*top_below)[0];
      lv.land_bottom = (*top_below)[1];
    }
    // The tops are never replaced, so this records the layer's original top levels.
    top_below = std::array<double, 2>{lv.sea_top, lv.land_top};
    const LayerCorners corners{OutlinePoint{0, lv.sea_top}, OutlinePoint{frame.b, lv.land_top},
                               OutlinePoint{frame.b, lv.land_bottom},
                               OutlinePoint{0, lv.sea_bottom}};
    rebuild_layer(m, slot, corners, frame, messages);
    // After the loop this holds the lowest slot's corners, which is the top layer.
    last = corners;
  }
  return last;
}

double improvement_height(const ProjectModel& m) {
  bool any = false;
  double top = -std::numeric_limits<double>::infinity();
  double bottom = std::numeric_limits<double>::infinity();
  for (int i = 0; i < MAX_WALL_BLOCKS; ++i) {
    const WallBlock& b = m.wall_blocks[i];
    const PolygonShape& p = b.polygon;
    if (b.block_type == BLOCK_SOIL_POLYGON) {
      for (int j = 0; j < p.vertex_count && j <= POLYGON_VERTICES; ++j) {
        const double y = p.head.ref_y + p.vertex_y[j];
        if (y > top) top = y;
        if (y < bottom) bottom = y;
        any = true;
      }
    } else if (b.block_type == BLOCK_SOIL_RECTANGLE) {
      // A rectangle spans from ref_y up to ref_y plus its height: ref_y -15 with height 5 reaches
      // -10.
      const double y = p.head.ref_y + p.vertex_y[0];
      if (y > top) top = y;
      if (p.head.ref_y < bottom) bottom = p.head.ref_y;
      any = true;
    }
  }
  // For example, layers spanning -10 to -15 and -15 to -18 give 8.
  return any ? top - bottom : 0.0;
}

bool short_walls_below_body(double depth, double height) {
  // The difference is formatted to three decimals and read back, so only a shortfall that the
  // millimetre text still shows counts.
  return depth > 0 && height > 0 && leading_number(format_pattern(height - depth, "###0.000")) < 0;
}

std::string short_walls_too_deep(double depth, double height) {
  return "改良体の短壁の深さ Ds (" + format_pattern(depth, "0.000") + ") が改良高 (" +
         format_pattern(height, "0.000") + ") を超えます。";
}

}  // namespace qvt::model
