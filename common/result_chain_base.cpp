/*
 * Reads the leading 632 bytes of the result chain file into weight totals, two force summaries and
 * body totals, and sums a case's force slots into the vertical, horizontal, resisting and
 * overturning resultants. The eccentric check rounds those resultants and works out its eccentric
 * distance from them.
 */
#include "common/result_chain_base.h"

#include "common/unit_rounding.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace qvt {

std::optional<ResultChainBase> decode_result_chain_base(std::string_view bytes,
                                                        ChainStage reached) {
  // The whole file must match the stage's size, though only 632 bytes are read: 16 + 2×30 + 3 = 79
  // reals × 8 bytes.
  if (bytes.size() != result_chain_size(reached)) return std::nullopt;
  std::size_t at = 0;
  bool sound = true;
  // One little-endian real after the other, each looked at.
  auto next = [&]() {
    std::uint64_t bits = 0;
    // Walks from byte at+7 down to at, so the last byte ends up most significant, which is
    // little-endian order.
    for (int i = 7; i >= 0; --i)
      bits = (bits << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    at += 8;
    const double v = std::bit_cast<double>(bits);
    // Reading carries on past a bad real so the offset stays aligned; the refusal comes after the
    // last field.
    if (!sound_hand_over_real(v)) sound = false;
    return v;
  };
  ResultChainBase base;
  // The loops follow the file's field order; reordering them would shift every later real.
  for (double& v : base.weight_totals) v = next();
  for (ChainForceSummary& f : base.force_summary)
    for (double& v : f.slot) v = next();
  for (double& v : base.body_totals) v = next();
  if (!sound) return std::nullopt;
  return base;
}

double vertical_force_sum(const ForceSummarySlots& f, ForceSlot weight, double passive_vertical) {
  return f[static_cast<std::size_t>(weight)] + f[FS_ACTIVE_VERTICAL_FORCE] +
         f[FS_OTHER_VERTICAL_FORCE] + f[FS_ACTIVE_SIDE_ADHESION] + f[FS_PASSIVE_SIDE_ADHESION] +
         passive_vertical;
}

double horizontal_force_sum(const ForceSummarySlots& f) {
  return f[FS_SEISMIC_INERTIA] + f[FS_ACTIVE_HORIZONTAL_FORCE] + f[FS_RESIDUAL_WATER_FORCE] +
         f[FS_DYNAMIC_WATER_RESULTANT] + f[FS_OTHER_HORIZONTAL_FORCE];
}

double resisting_moment_sum(const ForceSummarySlots& f) {
  return f[FS_EFFECTIVE_WEIGHT_MOMENT] + f[FS_PASSIVE_HORIZONTAL_MOMENT] +
         f[FS_ACTIVE_VERTICAL_MOMENT] + f[FS_OTHER_VERTICAL_MOMENT] + f[FS_SIDE_ADHESION_MOMENT];
}

double overturning_moment_sum(const ForceSummarySlots& f) {
  return f[FS_SEISMIC_INERTIA_MOMENT] + f[FS_ACTIVE_HORIZONTAL_MOMENT] +
         f[FS_RESIDUAL_WATER_MOMENT] + f[FS_DYNAMIC_WATER_MOMENT] + f[FS_OTHER_HORIZONTAL_MOMENT];
}

// The eccentric check takes the whole effective weight and no passive vertical force.
EccentricResultants eccentric_resultants(const ForceSummarySlots& f) {
  const auto rnd = [](double v) { return round_to_unit(v, 0.001, 0); };
  EccentricResultants r;
  r.vertical = rnd(vertical_force_sum(f, FS_EFFECTIVE_WEIGHT, 0.0));
  // Only H uses mode 1, which the header calls rounding down; the other three use mode 0.
  r.horizontal = round_to_unit(horizontal_force_sum(f), 0.001, 1);
  r.resisting = rnd(resisting_moment_sum(f));
  r.overturning = rnd(overturning_moment_sum(f));
  return r;
}

double eccentric_distance(double resisting, double overturning, double vertical, double width) {
  // For example, Mr=500, Mo=200, V=100 and B=5 give |3 − 2.5| = 0.5.
  return round_to_unit(std::fabs((resisting - overturning) / vertical - width / 2), 0.001, 0);
}

}  // namespace qvt
