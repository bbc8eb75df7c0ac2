/*
 * Writes the weight and buoyancy sections of the report. Each block is visited in label order and
 * routed by its block type to the writer of its tables, and the section closes with a QVT_BXY.PFM
 * record. write_block_weights and write_block_buoyancy each record their section's template before
 * any block table. The buoyancy writer also asks the report to keep that heading with the first
 * block's headings. In the weight section, each polygon block's weight is added to the wall-top
 * normal load right after its tables are written.
 */
#include "engines/zenobar/sections.h"

#include "engines/common/condition_data.h"
#include "engines/common/engine_message.h"
#include "engines/common/print_data.h"
#include "engines/zenobar/caisson_tables.h"
#include "engines/zenobar/counterfort_tables.h"
#include "engines/zenobar/section_template_lines.h"
#include "engines/zenobar/shape_tables.h"

#include <string>
#include <string_view>

namespace qvt::zenobar {

using engine::condition_data;

namespace {

void write_polygon_block(int slot, engine::PrintFile& report, int kind) {
  const auto& cd = condition_data();
  const auto& head = cd.wall_blocks[slot].head;
  const double level = cd.water_levels[2];
  const std::vector<OutlinePoint> outline = polygon_outline(slot);
  std::vector<BlockPiece> pieces;
  if (kind == KIND_WEIGHT) {
    // With equal unit weights at indices 0 and 2 the outline needs no cut. Otherwise the two sides
    // of the cut at the level are tagged 0 and 1 and kept apart.
    if (head.unit_weights[0] == head.unit_weights[2]) {
      append_divided_pieces(outline, 0, pieces);
    } else {
      append_divided_pieces(cut_outline_at_level(outline, level, true), 0, pieces);
      append_divided_pieces(cut_outline_at_level(outline, level, false), 1, pieces);
    }
  } else {
    // Buoyancy takes only the side of the cut passed false, tagged 0.
    append_divided_pieces(cut_outline_at_level(outline, level, false), 0, pieces);
  }
  write_polygon_piece_tables(slot, pieces, kind, report);
}

void dispatch_block(int slot, engine::PrintFile& report, int kind) {
  const auto& cd = condition_data();
  switch (cd.wall_blocks[slot].block_type) {
    case engine::BLOCK_POLYGON:
    case engine::BLOCK_SOIL_POLYGON:
      write_polygon_block(slot, report, kind);
      break;
    case engine::BLOCK_RECTANGLE:
      write_rect_block_tables(slot, report, kind);
      break;
    case engine::BLOCK_SOIL_RECTANGLE:
      // A soil rectangle takes the body-ratio tables of its pattern, wall or lattice, and the
      // plain rectangle tables under any other pattern.
      if (cd.improvement_pattern == PATTERN_WALL)
        write_wall_body_ratio_tables(slot, report, kind);
      else if (cd.improvement_pattern == PATTERN_LATTICE)
        write_lattice_body_ratio_tables(slot, report, kind);
      else
        write_rect_block_tables(slot, report, kind);
      break;
    case engine::BLOCK_QUAD:
      write_quad_block_tables(slot, report, kind);
      break;
    case engine::BLOCK_CAISSON:
      // The caisson writers take no kind, so the choice between weight and buoyancy is made here.
      if (kind == KIND_WEIGHT)
        write_caisson_weight_tables(slot, report);
      else
        write_caisson_buoyancy_tables(slot, report);
      break;
    case engine::BLOCK_FOOTING_CAISSON:
      write_footing_caisson_tables(slot, report, kind);
      break;
    case engine::BLOCK_COUNTERFORT:
      write_counterfort_block_tables(slot, report, kind);
      break;
    case engine::BLOCK_LIBRARY:
      write_shape_block_tables(slot, report, kind);
      break;
    // A block type not listed above writes nothing in either section.
    default:
      break;
  }
}

void write_section(engine::PrintFile& report, int kind) {
  for (int slot : blocks_in_label_order()) {
    dispatch_block(slot, report, kind);
    // Only BLOCK_POLYGON adds to the load; BLOCK_SOIL_POLYGON goes through the same writer but is
    // not counted. The load is not reset here, so it builds on whatever it already holds.
    if (kind == KIND_WEIGHT &&
        condition_data().wall_blocks[slot].block_type == engine::BLOCK_POLYGON) {
      double& load = run_data.body_totals.wall_top_load_normal;
      // The sum is rounded after each block, so the total is a chain of rounded partial sums
      // rather than one rounded sum.
      load = round3(load + run_data.block_results[slot][KIND_WEIGHT].weight);
    }
  }
  report.block_record("QVT_BXY.PFM");
}

}  // namespace

void write_block_weights(engine::PrintFile& report) {
  // The section's own template goes into the report before any block table.
  report.block_record("QVT_BLK.PFM");
  write_section(report, KIND_WEIGHT);
}

void write_block_buoyancy(engine::PrintFile& report) {
  // The buoyancy section follows the vertical load table on its page where there is room, its
  // heading kept with the first block table's heading and column heads.
  report.keep_record(section_template_lines("QVT_FRK.PFM") + section_template_lines("QVT_BK00.PFM") +
                     section_template_lines("QVT_BK01.PFM"));
  // This record is written after keep_record has named the heading lines to hold together.
  report.block_record("QVT_FRK.PFM");
  write_section(report, KIND_BUOYANCY);
}

}  // namespace qvt::zenobar
