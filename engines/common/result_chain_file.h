#pragma once
// The result chain file CAL_ANS.DAT as the engines after the block weight engine read and write
// it: the 632-byte base (weight totals, the force summaries of both cases, the body totals) and
// the earth pressure engine's tail (the layer table counts and the land and sea tables of 25
// split layers), 5,040 bytes in all; the external stability engine appends its results
// (5,136 bytes). Little-endian, field by field, no header. Each reader names the stage the
// chain has reached when it reads (ChainStage) and takes a file of that stage's size alone.
#include "common/result_chain_base.h"
#include "engines/common/pressure_files.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qvt::engine {

using qvt::kResultChainFileName;
inline constexpr const char* kForceListingFileName = "CAL_ANS.TXT";
using qvt::ChainStage;
using qvt::RESULT_CHAIN_BASE_SIZE;
inline constexpr std::size_t RESULT_CHAIN_LAYERS_SIZE = result_chain_size(ChainStage::earth_pressure);
inline constexpr std::size_t CHAIN_COUNTS_OFFSET = 632;
inline constexpr std::size_t CHAIN_LAND_OFFSET = 640;
inline constexpr std::size_t CHAIN_SEA_OFFSET = 2840;
inline constexpr std::size_t RESULT_CHAIN_EXTERNAL_SIZE =
    result_chain_size(ChainStage::external_stability);
static_assert(CHAIN_COUNTS_OFFSET == RESULT_CHAIN_BASE_SIZE);

// The force slots, the base and its reader are the common ones (common/result_chain_base.h):
// the front end reads the base too.
using qvt::ChainForceSummary;
using qvt::decode_result_chain_base;
using qvt::FORCE_SUMMARY_SLOTS;
using qvt::ForceSlot;
using qvt::ForceSummarySlots;
using qvt::ResultChainBase;
using enum qvt::ForceSlot;

// The earth pressure engine's tail: boundary counts and the main layer tables.
struct ResultChainLayers {
  std::int32_t land_boundary_count = 0;
  std::int32_t sea_boundary_count = 0;
  std::array<SplitLayer, LAYER_RECORDS> land{};
  std::array<SplitLayer, LAYER_RECORDS> sea{};
};

std::string encode_result_chain_base(const ResultChainBase& base);
std::string encode_result_chain_layers(const ResultChainBase& base,
                                       const ResultChainLayers& layers);  // 5,040 bytes

// The smallest body width the engines divide by: every length of the files is given to the
// millimetre, so a narrower body is not one that was designed. A width read back below it stops
// the engine rather than turning the eccentricity and the reactions into "inf".
inline constexpr double kMinimumBodyWidth = 0.001;
inline bool body_width_sound(const ResultChainBase& base) {
  return base.body_totals[0] >= kMinimumBodyWidth;
}
inline constexpr const char* kBodyWidthTooSmallMessage =
    "計算結果ファイル (CAL_ANS.DAT) の改良体の幅が 0.001 m に満たないため、計算できません。";

struct ResultChainWithLayers {
  ResultChainBase base;
  ResultChainLayers layers;
};
// The base and the layer tables from the first 5,040 bytes of a file the chain has brought to
// `reached` (the earth pressure engine or later); nullopt when the file is not of that stage's
// size, the stage has no layer tables, a real is not sound or a boundary count lies outside
// 0..25.
std::optional<ResultChainWithLayers> decode_result_chain_layers(std::string_view bytes,
                                                                ChainStage reached);

// The external stability engine's tail (96 bytes at offset 5,040), index [case]. A value of a
// case that was not computed keeps its preset: -9999.99, and 0 for the effective width.
inline constexpr double EXTERNAL_RESULT_PRESET = -9999.99;
struct ExternalResults {
  std::array<double, 2> sliding_fs{EXTERNAL_RESULT_PRESET, EXTERNAL_RESULT_PRESET};
  std::array<double, 2> overturning_fs{EXTERNAL_RESULT_PRESET, EXTERNAL_RESULT_PRESET};
  // [case][0] reaction at the toe q1, [case][1] at the heel q2 (kN/m2)
  std::array<std::array<double, 2>, 2> reaction{
      {{EXTERNAL_RESULT_PRESET, EXTERNAL_RESULT_PRESET},
       {EXTERNAL_RESULT_PRESET, EXTERNAL_RESULT_PRESET}}};
  std::array<double, 2> allowable_bearing{EXTERNAL_RESULT_PRESET, EXTERNAL_RESULT_PRESET};
  std::array<double, 2> effective_width{};
};

// The first 5,040 bytes of `layers_file` unchanged, then the tail: 5,136 bytes. The caller has
// checked that the file holds at least 5,040 bytes.
std::string encode_result_chain_external(std::string_view layers_file,
                                         const ExternalResults& results);

// The external stability engine's tail of a file the chain has brought to `reached` (that engine
// or later); nullopt when the file is not of that stage's size, the stage has no such tail or a
// real is not sound.
std::optional<ExternalResults> decode_external_results(std::string_view bytes, ChainStage reached);

}  // namespace qvt::engine
