#include "frontend/shell/value_ranges.h"

#include "common/block_check.h"
#include "common/condition_fields.h"
#include "common/numtext.h"
#include "frontend/model/input_check.h"
#include "frontend/model/conditions_file.h"

#include <array>
#include <memory>
#include <optional>

namespace qvt::shell {

using model::named_number;

std::vector<ValueOutsideRange> values_outside_ranges(const model::ProjectModel& m) {
  // The file the run would write, held to the rows the engines' reader holds it to.
  auto copy = std::make_unique<model::ProjectModel>(m);
  std::vector<ValueOutsideRange> out = values_outside_ranges(model::conditions_file_lines(*copy));
  // Then the blocks' unit weights, held to their row as the engines hold the block file, each
  // named on the page whose picture edits the block.
  for (int slot = 0; slot < model::MAX_WALL_BLOCKS; ++slot) {
    const model::WallBlock& b = m.wall_blocks[slot];
    if (b.block_type < 0) continue;
    const model::BlockHead& head = model::head_of(b);
    const std::array<bool, 3> used = unit_weights_used(b.block_type);
    for (int k = 0; k < 3; ++k) {
      const double v = head.unit_weights[k];
      if (!used[k] || unit_weight_in_range(v)) continue;
      const bool soil = b.block_type == model::BLOCK_SOIL_POLYGON ||
                        b.block_type == model::BLOCK_SOIL_RECTANGLE;
      out.push_back({soil ? "改良体" : "上部工",
                     "ブロック" + std::to_string(slot + 1) + "《" + head.name + "》の" +
                         unit_weight_name(k),
                     named_number(v), model::condition_range_text(COND_BLOCK_UNIT_WEIGHT, 0)});
    }
  }
  return out;
}

std::vector<ValueOutsideRange> values_outside_ranges(const std::vector<std::string>& lines) {
  std::vector<ValueOutsideRange> out;
  // The texts first: the job name stands on line 5, before every value.
  for (const TextTooLong& t : condition_texts_too_long(lines)) {
    const ConditionText& row = CONDITION_TEXTS[t.row];
    out.push_back({row.page, row.box, std::to_string(t.bytes) + " バイト",
                   std::to_string(row.max_bytes) + " バイト以下・全角 " +
                       std::to_string(row.max_bytes / 2) + " 文字まで"});
  }
  for (const FieldOutsideRange& v : condition_fields_outside(lines)) {
    const ConditionField& f = CONDITION_FIELDS[v.row];
    const std::optional<double> value = parse_real(v.text);
    out.push_back({f.page, condition_field_box(v.row, v.record, v.item),
                   value ? named_number(*value + f.shown_plus) : v.text,
                   model::condition_range_text(f.quantity, f.shown_plus)});
  }
  return out;
}

std::string values_outside_ranges_text(const char* head,
                                       const std::vector<ValueOutsideRange>& values) {
  std::string text = std::string(head) + "\n";
  std::size_t listed = 0;
  for (const ValueOutsideRange& v : values) {
    if (listed == kListedOutsideRanges) break;
    text += "\n" + model::named_value_line(v);
    ++listed;
  }
  if (values.size() > listed)
    text += "\nほか " + std::to_string(values.size() - listed) + " 件";
  return text;
}

}  // namespace qvt::shell
