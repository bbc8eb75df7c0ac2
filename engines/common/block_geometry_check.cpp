/*
 * Turns the loaded condition data into the inputs of the shared block checks and stops the engine
 * at the first problem found, with a CP932 message naming the file, block or value at fault.
 * check_body_blocks compares the improved-body figures with what the improved-soil blocks build.
 * check_block_unit_weights and check_block_geometry visit the slots in order and refuse at the
 * first bad block, numbering slots from 1. check_block_geometry checks the improved body before
 * any block, and the top surcharge ranges last.
 */
#include "engines/common/block_geometry_check.h"

#include "common/block_check.h"
#include "common/body_blocks.h"
#include "common/cp932.h"
#include "engines/common/block_vertices.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

namespace qvt::engine {
namespace {

// Copies one block into the shared checker's input; the parametric dimensions are filled only for
// caisson, footing-caisson and counterfort blocks.
BlockCheckInput check_input(const ConditionData& d, const WallBlock& b) {
  BlockCheckInput in;
  in.block_type = b.block_type;
  in.sub_type = b.sub_type;
  in.vertex_count = b.polygon.vertex_count;
  // The whole vertex arrays are copied whatever vertex_count says, so the checker sees every
  // stored value.
  std::copy(std::begin(b.polygon.vertex_x), std::end(b.polygon.vertex_x), in.vertex_x.begin());
  std::copy(std::begin(b.polygon.vertex_y), std::end(b.polygon.vertex_y), in.vertex_y.begin());
  auto copy_parametric = [&](const auto& s) {
    in.flag_a = s.flag_a;
    in.flag_b = s.flag_b;
    for (int r = 0; r < 4; ++r) std::copy_n(s.dims_a[r], 4, in.dims_a[r]);
    for (int r = 0; r < 2; ++r) std::copy_n(s.dims_b[r], 8, in.dims_b[r]);
    in.part_count = s.part_count;
    for (int r = 0; r < 4; ++r) std::copy_n(s.part_values[r], 8, in.part_values[r]);
  };
  if (b.block_type == BLOCK_CAISSON || b.block_type == BLOCK_FOOTING_CAISSON)
    copy_parametric(b.caisson);
  else if (b.block_type == BLOCK_COUNTERFORT)
    copy_parametric(b.counterfort);
  const int index = b.library.library_index;
  // The library length is read only when the index lies within both the loaded library count and
  // its store; otherwise it keeps BlockCheckInput's default.
  if (b.block_type == BLOCK_LIBRARY && index >= 0 && index < d.shape_library_count &&
      index < MAX_ENGINE_SHAPES)
    in.library_length = d.shape_library[index].values[1];
  return in;
}

// The subject must already be CP932; only the reason is converted, and a line asking the user to
// check the input is added to it.
EngineStop refusal(const std::string& cp932_subject, const std::string& utf8_reason) {
  return fatal_error(cp932_subject + utf8_to_cp932_lossy(utf8_reason + "\n入力データを確認してください。"));
}

// Three decimals, so 12.3456 prints as "12.346" in a mismatch message.
std::string value_text(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", v);
  return text;
}

// Every vertex of the improved-soil blocks, the body as the block file builds it.
template <class Visit>
void for_each_soil_vertex(const ConditionData& d, Visit visit) {
  // A soil block whose type has no vertex range is skipped, and so is any vertex that cannot be
  // read.
  for (int slot = 0; slot < MAX_WALL_BLOCKS; ++slot) {
    const i16 type = d.wall_blocks[slot].block_type;
    if (type != BLOCK_SOIL_POLYGON && type != BLOCK_SOIL_RECTANGLE) continue;
    int first = 0, end = 0;
    if (!get_block_vertex_range(d, slot, first, end)) continue;
    for (int j = first; j < end; ++j) {
      double x = 0, y = 0;
      if (get_block_vertex(d, slot, j, x, y)) visit(x, y);
    }
  }
}

}  // namespace

Status check_body_blocks(const ConditionData& d) {
  const ImprovedBodyDims& b = d.body_dims;
  // The first callback gives every improved-soil vertex, and the second gives each soil polygon's
  // reference level.
  const std::optional<BodyMismatch> m = body_blocks_mismatch(
      {b.ref_x, b.ref_y, b.width, b.dh1, b.dh2},
      [&](auto visit) { for_each_soil_vertex(d, visit); },
      [&](auto visit) {
        for (const WallBlock& blk : d.wall_blocks)
          if (blk.block_type == BLOCK_SOIL_POLYGON) visit(blk.head.ref_y);
      });
  if (!m) return Status::success();
  // How the improved-body page names each value, and what the blocks build for it.
  struct Names {
    const char* condition;
    const char* blocks;
  };
  static constexpr Names kNames[] = {
      {"改良体の位置 Ｘ", "前面（海側）の位置"},
      {"改良幅 Ｂ", "幅"},
      {"海側の改良下限標高 Ｄｈ1", "海側の下端標高"},
      {"陸側の改良下限標高 Ｄｈ2", "陸側の下端標高"},
      {"改良体の配置基準点 Ｙ", "配置基準点 Ｙ"},
  };
  // kNames is indexed by m->which, so its rows must follow the order of that enumeration.
  const Names& n = kNames[static_cast<int>(m->which)];
  return fatal_error(utf8_to_cp932_lossy(
      std::string("条件設定ファイル (QVTAJKN.CAL) の") + n.condition + " (" +
      value_text(m->stated) + ") と、初期条件設定ファイル (QVTABLK.CAL) の改良地盤ブロックの" +
      n.blocks + " (" + value_text(m->built) + ") が一致しません。\n入力データを確認してください。"));
}

Status check_block_unit_weights(const ConditionData& d) {
  for (int slot = 0; slot < MAX_WALL_BLOCKS; ++slot) {
    const WallBlock& b = d.wall_blocks[slot];
    if (b.block_type < 0) continue;
    // The block name is appended as stored, since the subject passed to refusal is CP932.
    if (std::string why = unit_weight_problem(b.block_type, b.head.unit_weights); !why.empty())
      return refusal(utf8_to_cp932_lossy("初期条件設定ファイル (QVTABLK.CAL) のブロック" +
                                         std::to_string(slot + 1) + "《") +
                         std::string(b.head.name.view()) + utf8_to_cp932_lossy("》: "),
                     why);
  }
  return Status::success();
}

Status check_block_geometry(const ConditionData& d) {
  // ds and dl are set after the brace initialisation rather than in it.
  BodyCheckInput body{d.improvement_pattern, d.body_dims.ll, d.body_dims.ls,
                      d.body_dims.bs,        d.body_dims.bl1, d.body_dims.bl2};
  body.ds = d.body_dims.ds;
  body.dl = d.body_dims.dl;
  // The body check is told whether any improved-soil block exists at all, polygon or rectangle.
  for (const WallBlock& b : d.wall_blocks)
    if (b.block_type == BLOCK_SOIL_POLYGON || b.block_type == BLOCK_SOIL_RECTANGLE)
      body.has_soil_blocks = true;
  if (std::string why = improvement_problem(body); !why.empty())
    return refusal(utf8_to_cp932_lossy("改良地盤: "), why);
  for (int slot = 0; slot < MAX_WALL_BLOCKS; ++slot) {
    const WallBlock& b = d.wall_blocks[slot];
    if (b.block_type < 0) continue;
    if (std::string why = block_geometry_problem(check_input(d, b)); !why.empty())
      return refusal(utf8_to_cp932_lossy("ブロック" + std::to_string(slot + 1) + "《") +
                         std::string(b.head.name.view()) + utf8_to_cp932_lossy("》: "),
                     why);
  }
  // When the top surcharge is ignored, its ranges are not checked at all.
  if (d.top_surcharge_ignored == 0) {
    for (int k = 0; k < TOP_RANGES_LOADED; ++k) {
      const TopRangeInput range{d.top_surcharges.x_min[k], d.top_surcharges.x_max[k],
                                {d.top_surcharges.load[k][0], d.top_surcharges.load[k][1]}};
      // A range needs no subject, because top_range_problem is given the range index k for its
      // reason.
      if (std::string why = top_range_problem(range, k); !why.empty()) return refusal({}, why);
    }
  }
  return Status::success();
}

}  // namespace qvt::engine
