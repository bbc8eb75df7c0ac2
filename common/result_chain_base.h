#pragma once
// The base of the result chain file CAL_ANS.DAT: the block weight engine's weight totals, the
// force summaries of both load cases and the body totals, 632 bytes, little-endian, field by
// field. The engines read and write it; the front end reads it for the working of the
// eccentric inclined load pages, whose hand-over CAL_HEN.DAT holds only the sums.
#include "common/section_limits.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string_view>

namespace qvt {

inline constexpr const char* kResultChainFileName = "CAL_ANS.DAT";

// How far the chain has come: each engine that writes the file leaves it at exactly its size,
// and each reader knows which engine wrote it last. A file of any other size was cut short,
// run on or had bytes put in: the reals after the change would be read shifted and give other
// results with no word, so every reader refuses it.
enum class ChainStage {
  block_weights,       // ZENOBAR: the base
  earth_pressure,      // VASKUDE: the layer tables
  external_stability,  // MERITAN: its results
  internal_stability,  // JORPELA: its results; the file the eccentric check's pages read
};
inline constexpr std::size_t result_chain_size(ChainStage reached) {
  switch (reached) {
    case ChainStage::block_weights: return 632;
    case ChainStage::earth_pressure: return 5040;
    case ChainStage::external_stability: return 5136;
    case ChainStage::internal_stability: return 5600;
  }
  return 0;
}
inline constexpr std::size_t RESULT_CHAIN_BASE_SIZE = result_chain_size(ChainStage::block_weights);

// The largest magnitude a real of a hand-over file may have (common/section_limits.h): above
// what any section inside the accepted extents produces, and far enough from overflowing that a
// damaged file cannot turn into "inf" further on.
inline constexpr double kHandOverMagnitudeLimit = HAND_OVER_MAGNITUDE_LIMIT;

// A real of a hand-over file that a later program may compute with: finite and within the limit.
inline bool sound_hand_over_real(double v) {
  return std::isfinite(v) && std::fabs(v) <= kHandOverMagnitudeLimit;
}

// Slots of a force summary (one per load case): forces [0..15] in kN/m and their moments
// [16..29] in kN·m/m about the toe point, vertical forces by their arm in x, horizontal forces
// by their arm in y. "Without the unimproved soil" and "the unimproved soil" split the whole of
// slots 0 and 3 for the wall and lattice bodies: the soil left between their walls. Every
// program names a slot by these; no slot is written as its number.
enum ForceSlot : int {
  FS_NONE = -1,  // no slot: the passive vertical force has no moment
  FS_EFFECTIVE_WEIGHT = 0,  // weight less buoyancy of the blocks and the wall-top surcharges
  FS_EFFECTIVE_WEIGHT_WITHOUT_UNIMPROVED = 1,
  FS_EFFECTIVE_WEIGHT_UNIMPROVED = 2,
  FS_SEISMIC_INERTIA = 3,  // of the blocks and the wall-top surcharges; seismic case only
  FS_SEISMIC_INERTIA_WITHOUT_UNIMPROVED = 4,
  FS_SEISMIC_INERTIA_UNIMPROVED = 5,
  FS_ACTIVE_HORIZONTAL_FORCE = 6,
  FS_RESIDUAL_WATER_FORCE = 7,
  FS_DYNAMIC_WATER_RESULTANT = 8,  // seismic case only
  FS_PASSIVE_HORIZONTAL_FORCE = 9,
  FS_PASSIVE_VERTICAL_FORCE = 10,
  FS_ACTIVE_VERTICAL_FORCE = 11,
  FS_OTHER_HORIZONTAL_FORCE = 12,
  FS_OTHER_VERTICAL_FORCE = 13,
  FS_ACTIVE_SIDE_ADHESION = 14,
  FS_PASSIVE_SIDE_ADHESION = 15,
  FS_EFFECTIVE_WEIGHT_MOMENT = 16,
  FS_EFFECTIVE_WEIGHT_WITHOUT_UNIMPROVED_MOMENT = 17,
  FS_EFFECTIVE_WEIGHT_UNIMPROVED_MOMENT = 18,
  FS_SEISMIC_INERTIA_MOMENT = 19,
  FS_SEISMIC_INERTIA_WITHOUT_UNIMPROVED_MOMENT = 20,
  FS_SEISMIC_INERTIA_UNIMPROVED_MOMENT = 21,
  FS_ACTIVE_HORIZONTAL_MOMENT = 22,
  FS_RESIDUAL_WATER_MOMENT = 23,
  FS_DYNAMIC_WATER_MOMENT = 24,
  FS_PASSIVE_HORIZONTAL_MOMENT = 25,
  FS_ACTIVE_VERTICAL_MOMENT = 26,
  FS_OTHER_HORIZONTAL_MOMENT = 27,
  FS_OTHER_VERTICAL_MOMENT = 28,
  FS_SIDE_ADHESION_MOMENT = 29,  // of the active side's adhesion
};
inline constexpr int FORCE_SUMMARY_SLOTS = 30;
using ForceSummarySlots = std::array<double, FORCE_SUMMARY_SLOTS>;

struct ChainForceSummary {
  ForceSummarySlots slot{};
};

// The base the block weight engine writes.
struct ResultChainBase {
  std::array<double, 16> weight_totals{};          // passed through unread
  std::array<ChainForceSummary, 2> force_summary{};  // [case]
  std::array<double, 3> body_totals{};             // [0] body width; [1], [2] passed through
};

// The sums of a case's slots that the stability checks and the eccentric inclined load check
// start from, not rounded (each check rounds as it says). The terms are summed here alone, so
// no check can leave one out. V takes the body's weight from the slot `weight` (the whole
// effective weight, or that without the unimproved soil where a check leaves it out) and
// `passive_vertical` (the passive vertical force, or 0 where it is not taken).
//   V  = W + P_AV + P_OV + F_A + F_P + P_PV
//   H  = H_K + P_AH + P_W + P_DW + P_OH
//   Mr = M_W + M_P + M_AV + M_OV + M_F
//   Mo = M_K + M_AH + M_RW + M_DW + M_OH
double vertical_force_sum(const ForceSummarySlots& f, ForceSlot weight, double passive_vertical);
double horizontal_force_sum(const ForceSummarySlots& f);
double resisting_moment_sum(const ForceSummarySlots& f);
double overturning_moment_sum(const ForceSummarySlots& f);

// The resultants of one case the eccentric inclined load check is handed, summed from the force
// slots in one order with one rounding (to 0.001; H rounded down), so the internal stability
// engine that writes them and the front end that works them on its pages agree to the last bit.
struct EccentricResultants {
  double vertical = 0;     // V = W + P_AV + P_OV + F_A + F_P
  double horizontal = 0;   // H = P_AH + P_W + H_K + P_OH + P_DW
  double resisting = 0;    // Mr = M_W + M_AV + M_P + M_OV + M_F
  double overturning = 0;  // Mo = M_AH + M_RW + M_DW + M_OH + M_K
};
EccentricResultants eccentric_resultants(const ForceSummarySlots& f);
// e = |(Mr - Mo)/V - B/2|, to 0.001.
double eccentric_distance(double resisting, double overturning, double vertical, double width);

// The base from the first 632 bytes of a file the chain has brought to `reached`; nullopt when
// the file is not of that stage's size (result_chain_size) or a real is not sound
// (sound_hand_over_real).
std::optional<ResultChainBase> decode_result_chain_base(std::string_view bytes, ChainStage reached);

}  // namespace qvt
