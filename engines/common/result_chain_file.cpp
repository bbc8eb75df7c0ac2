/*
 * Writes and reads the result chain file CAL_ANS.DAT field by field. Each encoder appends little
 * reals or integers in one fixed order, and each decoder reads them back in that same order from
 * fixed offsets. The layers encoder builds on the base encoder, and the external encoder builds on
 * the first `RESULT_CHAIN_LAYERS_SIZE` bytes of a layers file. Readers are told the stage the
 * chain has reached and reject files that lack that stage's tail.
 */
#include "engines/common/result_chain_file.h"

#include "engines/common/binary_fields.h"

namespace qvt::engine {

std::string encode_result_chain_base(const ResultChainBase& base) {
  std::string out;
  // Reserves the full layers size so that the tail appended by `encode_result_chain_layers` needs
  // no regrowth.
  out.reserve(RESULT_CHAIN_LAYERS_SIZE);
  for (double v : base.weight_totals) put_f64(out, v);
  for (const ChainForceSummary& f : base.force_summary)
    for (double v : f.slot) put_f64(out, v);
  for (double v : base.body_totals) put_f64(out, v);
  return out;
}

std::string encode_result_chain_layers(const ResultChainBase& base,
                                       const ResultChainLayers& layers) {
  std::string out = encode_result_chain_base(base);
  put_i32(out, layers.land_boundary_count);
  put_i32(out, layers.sea_boundary_count);
  for (const SplitLayer& s : layers.land) append_split_layer(out, s);
  for (const SplitLayer& s : layers.sea) append_split_layer(out, s);
  return out;
}

std::optional<ResultChainWithLayers> decode_result_chain_layers(std::string_view bytes,
                                                                ChainStage reached) {
  // The stage is checked before anything is read, so a base-only file never reaches the tail
  // offsets.
  if (reached < ChainStage::earth_pressure) return std::nullopt;
  ResultChainWithLayers out;
  const auto base = decode_result_chain_base(bytes, reached);
  if (!base) return std::nullopt;
  out.base = *base;
  FieldReader r(bytes, CHAIN_COUNTS_OFFSET);
  out.layers.land_boundary_count = r.i32();
  out.layers.sea_boundary_count = r.i32();
  // Counts outside 0..LAYER_RECORDS are rejected before any table is read.
  if (out.layers.land_boundary_count < 0 || out.layers.land_boundary_count > LAYER_RECORDS ||
      out.layers.sea_boundary_count < 0 || out.layers.sea_boundary_count > LAYER_RECORDS)
    return std::nullopt;
  // All LAYER_RECORDS records of both tables are decoded whatever the counts say. Record k of the
  // land table starts at 640 + k × SPLIT_LAYER_BYTES.
  for (int k = 0; k < LAYER_RECORDS; ++k) {
    const auto land = decode_sound_split_layer(
        bytes.substr(CHAIN_LAND_OFFSET + SPLIT_LAYER_BYTES * static_cast<std::size_t>(k),
                     SPLIT_LAYER_BYTES));
    const auto sea = decode_sound_split_layer(
        bytes.substr(CHAIN_SEA_OFFSET + SPLIT_LAYER_BYTES * static_cast<std::size_t>(k),
                     SPLIT_LAYER_BYTES));
    if (!land || !sea) return std::nullopt;
    out.layers.land[k] = *land;
    out.layers.sea[k] = *sea;
  }
  return out;
}

std::string encode_result_chain_external(std::string_view layers_file,
                                         const ExternalResults& r) {
  // A longer input, such as an older 5,136-byte file, is cut at 5,040 bytes, so its old tail is
  // replaced. A shorter one is padded with zero bytes.
  std::string out(layers_file.substr(0, RESULT_CHAIN_LAYERS_SIZE));
  out.resize(RESULT_CHAIN_LAYERS_SIZE, '\0');
  // The tail is 12 reals: 2 + 2 + 4 + 2 + 2 values of 8 bytes each, giving 96 bytes.
  for (double v : r.sliding_fs) put_f64(out, v);
  for (double v : r.overturning_fs) put_f64(out, v);
  for (const auto& c : r.reaction)
    for (double v : c) put_f64(out, v);
  for (double v : r.allowable_bearing) put_f64(out, v);
  for (double v : r.effective_width) put_f64(out, v);
  return out;
}

std::optional<ExternalResults> decode_external_results(std::string_view bytes,
                                                       ChainStage reached) {
  if (reached < ChainStage::external_stability || bytes.size() != result_chain_size(reached))
    return std::nullopt;
  ExternalResults r;
  FieldReader in(bytes, RESULT_CHAIN_LAYERS_SIZE);
  for (double& v : r.sliding_fs) v = in.f64();
  for (double& v : r.overturning_fs) v = in.f64();
  for (auto& c : r.reaction)
    for (double& v : c) v = in.f64();
  for (double& v : r.allowable_bearing) v = in.f64();
  for (double& v : r.effective_width) v = in.f64();
  // Soundness is checked once, after all 12 reads.
  if (!in.sound()) return std::nullopt;
  return r;
}

}  // namespace qvt::engine
