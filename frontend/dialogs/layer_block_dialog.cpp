#include "frontend/dialogs/layer_block_dialog.h"

#include "frontend/dialogs/dialog_texts.h"
#include "frontend/model/block_outline.h"
#include "frontend/model/display_text.h"
#include "frontend/model/input_check.h"
#include "frontend/model/named_value.h"
#include "frontend/model/soil_layers.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qvt::dialogs {

namespace {

bool valid_slot(int slot) { return slot >= 0 && slot < model::MAX_WALL_BLOCKS; }

void warn(model::MessageSink& messages, const char* text) {
  messages.show_message(model::MessageIcon::Exclamation, model::kAppTitle, text);
}

// Keeps the messages of a trial accept until the trial is known to stand.
class HeldMessages : public model::MessageSink {
 public:
  void show_message(model::MessageIcon icon, const std::string& title,
                    const std::string& text) override {
    held_.push_back({icon, title, text});
  }
  void pass_on(model::MessageSink& to) const {
    for (const Held& h : held_) to.show_message(h.icon, h.title, h.text);
  }

 private:
  struct Held {
    model::MessageIcon icon;
    std::string title, text;
  };
  std::vector<Held> held_;
};

}  // namespace

LayerBlockDialog::LayerBlockDialog(model::ProjectModel& model, section::EditorState& editor,
                                   model::MessageSink& messages,
                                   const LayerDialogRequest& request)
    : model_(model),
      editor_(editor),
      messages_(messages),
      request_(request),
      frame_(model::layer_frame_from_texts(request.body_texts)) {}

bool LayerBlockDialog::load() {
  if (!valid_slot(request_.slot)) return false;
  editing_ = request_.edit_mode;
  if (editing_) {
    const model::WallBlock& b = model_.wall_blocks[request_.slot];
    const model::PolygonShape& p = b.polygon;
    const model::LayerLevels lv = model::layer_levels(b);
    boxes[kName] = p.head.name;
    boxes[kWet] = model::format_pattern(p.head.unit_weights[0], kNumberPattern);
    boxes[kSubmerged] = model::format_pattern(p.head.unit_weights[1], kNumberPattern);
    boxes[kSaturated] = model::format_pattern(p.head.unit_weights[2], kNumberPattern);
    boxes[kSeaTop] = model::format_pattern(lv.sea_top, kNumberPattern);
    boxes[kLandTop] = model::format_pattern(lv.land_top, kNumberPattern);
    boxes[kLandBottom] = model::format_pattern(lv.land_bottom, kNumberPattern);
    boxes[kSeaBottom] = model::format_pattern(lv.sea_bottom, kNumberPattern);
  } else {
    boxes[kName].clear();
    for (int i : {kSeaTop, kLandTop, kSaturated, kWet, kSubmerged}) boxes[i] = "0.000";
    boxes[kSeaBottom] = request_.body_texts[3];
    boxes[kLandBottom] = request_.body_texts[4];
  }
  loaded_boxes_ = taken_boxes_ = boxes;
  return true;
}

const char* LayerBlockDialog::box_name(Box box) {
  switch (box) {
    case kSeaTop: return "改良土層上限 Y 港外側";
    case kLandTop: return "改良土層上限 Y 港内側";
    case kSeaBottom: return "改良土層下限 Y 港外側";
    case kLandBottom: return "改良土層下限 Y 港内側";
    case kSaturated: return "単位体積重量 飽和";
    case kWet: return "単位体積重量 湿潤";
    case kSubmerged: return "単位体積重量 水中";
    case kName: return "名称";
    case kBoxCount: break;
  }
  return "";
}

std::string LayerBlockDialog::leave_box(Box box) {
  if (box < kSeaTop || box > kSubmerged) return {};  // the name is text
  std::string& text = boxes[box];
  std::string& taken = taken_boxes_[box];
  if (text == taken) return {};
  const bool weight = box == kSaturated || box == kWet || box == kSubmerged;
  const BoxInterval range = weight ? kUnitWeightBox : top_range(box);
  const model::TypedNumber verdict = model::typed_number(text, range.lowest, range.highest);
  const double v = model::leading_number(text);
  // The value as the box would show it: 1e-320 is the 0 the box shows, not its stored double.
  const std::string named =
      std::isfinite(v) ? model::named_number(model::leading_number(model::format_pattern(
                             v, kNumberPattern)))
                       : text;
  std::string notice;
  if (verdict == model::TypedNumber::no_number) {
    notice = model::kMsgEntryNotANumber;
  } else if (verdict == model::TypedNumber::out_of_range) {
    // A unit weight as the range table says it ("0 を超え 100 以下"); a top between the layers
    // it lies between (the first layer's has none above it).
    const std::string limits =
        weight ? model::condition_range_text(COND_BLOCK_UNIT_WEIGHT)
        : range.highest >= model::kBoxLimit ? model::at_least(range.lowest)
                                            : model::between(range.lowest, range.highest);
    notice = model::refused_entry_notice({kLayerCaption, box_name(box), named, limits});
  } else if (const std::optional<double> least = least_top_for_short_walls(box)) {
    // The body's top must stay Ds above its bottom, or the run finds Dl negative.
    if (model::leading_number(model::format_pattern(v - *least, kNumberPattern)) < 0)
      notice = model::refused_entry_notice(
          {kLayerCaption, box_name(box), named,
           model::bound_by("改良下限標高＋短壁 Ｄｓ", model::at_least(*least))});
  }
  if (notice.empty()) {
    text = taken = model::format_pattern(v, kNumberPattern);
    return {};
  }
  text = taken;
  return notice;
}

std::optional<double> LayerBlockDialog::least_top_for_short_walls(Box box) const {
  const double depth = request_.short_wall_depth;
  if ((box != kSeaTop && box != kLandTop) || !(depth > 0)) return std::nullopt;
  // Only the top layer's top is the body's top: a lower layer's top is another layer's bottom.
  for (int i = 0; i < request_.slot && i < model::MAX_WALL_BLOCKS; ++i)
    if (model::is_soil_layer(model_.wall_blocks[i])) return std::nullopt;
  // The body runs from its higher top down to its lower bottom: the other top, as last taken,
  // may hold the height alone.
  const double bottom = std::min(frame_.dh1, frame_.dh2);
  const double other = model::leading_number(taken_boxes_[box == kSeaTop ? kLandTop : kSeaTop]);
  if (!model::short_walls_below_body(depth, other - bottom)) return std::nullopt;
  return model::leading_number(model::format_pattern(bottom + depth, kNumberPattern));
}

BoxInterval LayerBlockDialog::top_range(Box box) const {
  if (box != kSeaTop && box != kLandTop) return {-model::kBoxLimit, model::kBoxLimit};
  const bool sea = box == kSeaTop;
  const int slot = request_.slot;
  // The first layer has no layer above it: its top is held only to the box's own range.
  double upper = model::kBoxLimit;
  for (int i = 0; i < slot && i < model::MAX_WALL_BLOCKS; ++i) {
    if (!model::is_soil_layer(model_.wall_blocks[i])) continue;
    const model::LayerLevels lv = model::layer_levels(model_.wall_blocks[i]);
    upper = sea ? lv.sea_top : lv.land_top;
  }
  double lower = sea ? frame_.dh1 : frame_.dh2;
  for (int i = slot + 1; i >= 1 && i < model::MAX_WALL_BLOCKS; ++i) {
    if (!model::is_soil_layer(model_.wall_blocks[i])) continue;
    const model::LayerLevels lv = model::layer_levels(model_.wall_blocks[i]);
    lower = sea ? lv.sea_top : lv.land_top;
    break;
  }
  return {lower, upper};
}

bool LayerBlockDialog::cancel() { return true; }

bool LayerBlockDialog::finish() {
  const int slot = request_.slot;
  if (!valid_slot(slot)) return true;
  // A layer left as it was opened is not rebuilt: the project stays as it was read.
  if (editing_ && boxes == loaded_boxes_) return true;
  const double saturated = model::leading_number(boxes[kSaturated]);
  const double wet = model::leading_number(boxes[kWet]);
  const double submerged = model::leading_number(boxes[kSubmerged]);
  if (!(saturated > 0) || !(wet > 0) || !(submerged > 0)) {
    warn(messages_, kMsgInputError);
    return false;
  }
  // The tops must lie between the tops of the layers above and below, so that no layer of the
  // stack turns upside down; the last layer's floor is the improvement bottom.
  const double new_sea = model::leading_number(boxes[kSeaTop]);
  const double new_land = model::leading_number(boxes[kLandTop]);
  const BoxInterval sea = top_range(kSeaTop), land = top_range(kLandTop);
  if (new_sea > sea.highest || new_land > land.highest || new_sea < sea.lowest ||
      new_land < land.lowest) {
    warn(messages_, kMsgTopError);
    return false;
  }

  // The accept is tried on a copy: only a stack whose every layer can be weighed is kept.
  auto trial = std::make_unique<model::ProjectModel>(model_);
  HeldMessages held;
  model::PolygonShape& p = trial->wall_blocks[slot].polygon;
  p.vertex_count = 4;
  p.head.name = boxes[kName];
  p.head.unit_weights[2] = saturated;
  p.head.unit_weights[0] = wet;
  p.head.unit_weights[1] = submerged;
  p.head.ref_x = frame_.x;
  p.head.ref_y = frame_.y;
  const model::LayerCorners corners{
      model::OutlinePoint{0, new_sea}, model::OutlinePoint{frame_.b, new_land},
      model::OutlinePoint{frame_.b, frame_.dh2}, model::OutlinePoint{0, frame_.dh1}};
  model::store_layer_outline(*trial, slot, corners, frame_, held);
  trial->block_label_numbers[slot] = static_cast<model::i16>(slot);
  if (!editing_) model::center_block_label(*trial, slot);
  const std::optional<model::LayerCorners> last =
      model::restack_improved_blocks(*trial, frame_, held);
  for (int i = 0; i < model::MAX_WALL_BLOCKS; ++i) {
    const model::WallBlock& b = trial->wall_blocks[i];
    if (model::is_soil_layer(b) && !model::block_problem(*trial, b).empty()) {
      warn(messages_, kMsgInputError);
      return false;
    }
  }
  // A body left lower than its short walls reach is refused as the page refuses a bottom
  // raised that far.
  const double height = model::improvement_height(*trial);
  if (model::short_walls_below_body(request_.short_wall_depth, height)) {
    messages_.show_message(model::MessageIcon::Exclamation, model::kAppTitle,
                           model::short_walls_too_deep(request_.short_wall_depth, height));
    return false;
  }
  // A level layer's vertex count is never read (its outline is its width and height): one that
  // was level and stays so keeps the count it had, so the block file changes only where the
  // section does (a file may hold 0 there).
  for (int i = 0; i < model::MAX_WALL_BLOCKS; ++i) {
    const model::WallBlock& was = model_.wall_blocks[i];
    model::WallBlock& now = trial->wall_blocks[i];
    if (was.block_type == model::BLOCK_SOIL_RECTANGLE && now.block_type == model::BLOCK_SOIL_RECTANGLE)
      now.polygon.vertex_count = was.polygon.vertex_count;
  }
  held.pass_on(messages_);
  model_.wall_blocks = trial->wall_blocks;
  model_.block_label_numbers = trial->block_label_numbers;
  const model::LayerCorners& scratch = last ? *last : corners;
  for (int k = 0; k < 4; ++k) editor_.work_vertices[k] = {scratch[k].x, scratch[k].y};
  editor_.work_vertex_count = 4;
  return true;
}

}  // namespace qvt::dialogs
