#include "common/result_chain_base.h"

#include <bit>
#include <cstdint>

namespace qvt {

std::optional<ResultChainBase> decode_result_chain_base(std::string_view bytes) {
  if (bytes.size() < RESULT_CHAIN_BASE_SIZE) return std::nullopt;
  std::size_t at = 0;
  bool sound = true;
  // One little-endian real after the other, each looked at.
  auto next = [&]() {
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
      bits = (bits << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    at += 8;
    const double v = std::bit_cast<double>(bits);
    if (!sound_hand_over_real(v)) sound = false;
    return v;
  };
  ResultChainBase base;
  for (double& v : base.weight_totals) v = next();
  for (ChainForceSummary& f : base.force_summary)
    for (double& v : f.slot) v = next();
  for (double& v : base.body_totals) v = next();
  if (!sound) return std::nullopt;
  return base;
}

}  // namespace qvt
