#pragma once
// The improved-soil layer dialog "改良土層" without its widgets: the texts of its boxes and
// one method per event. Accepting stores the layer's tops and unit weights into the requested
// slot and restacks every improved-soil layer so that the body has no gaps or overlaps.
#include "common/condition_ranges.h"
#include "frontend/dialogs/block_dialogs.h"
#include "frontend/model/messages.h"
#include "frontend/model/project.h"
#include "frontend/model/soil_layers.h"
#include "frontend/section/editor_state.h"

#include <array>
#include <optional>
#include <string>

namespace qvt::dialogs {

inline constexpr const char* kLayerCaption = "改良土層";

class LayerBlockDialog {
 public:
  // The boxes: the layer's top and bottom on the sea side ("港外側") and the land side
  // ("港内側"), its three unit weights and its name.
  enum Box {
    kSeaTop,
    kLandTop,
    kSeaBottom,
    kLandBottom,
    kSaturated,
    kWet,
    kSubmerged,
    kName,
    kBoxCount,
  };

  LayerBlockDialog(model::ProjectModel& model, section::EditorState& editor,
                   model::MessageSink& messages, const LayerDialogRequest& request);

  // Fills the boxes from the slot (edit) or with the register defaults, the bottoms showing the
  // main window's Dh1 and Dh2 texts. False when there is no slot to work on.
  bool load();
  // The user left a box: a number box shows its number in the display pattern. A changed
  // number the box does not take (a top outside top_range or below least_top_for_short_walls, a
  // unit weight no material has) or a text that reads no number goes back to the box's last
  // taken text, and the notice returned says why, naming the box, the value as the box would
  // show it and the limit it broke; "" when the text stands.
  std::string leave_box(Box box);
  // "終了": true when the layers were stored and the dialog closes; false, nothing stored, when a
  // unit weight or a top does not stand or the body would be lower than its short walls reach.
  bool finish();
  // "取消": the dialog closes (true), nothing stored.
  bool cancel();

  // The levels a top box (kSeaTop, kLandTop) takes: between the top of the layer below (the
  // improvement bottom for the last layer) and the top of the layer above, so that no layer of
  // the stack turns upside down. Any other box: what any box takes.
  BoxInterval top_range(Box box) const;
  // A box as the dialog names it: its row's label and its column's ("改良土層上限 Y 港外側").
  static const char* box_name(Box box);
  // The lowest a top box of the body's top layer takes so that the body stays as high as its
  // short walls reach (the lower bottom plus Ds, at the box's millimetre); nothing where the
  // box sets no such limit: a lower layer, no short walls, or the other top high enough alone.
  std::optional<double> least_top_for_short_walls(Box box) const;

  std::array<std::string, kBoxCount> boxes;  // the texts of the boxes, by Box
  bool edit_mode() const { return editing_; }

 private:
  model::ProjectModel& model_;
  section::EditorState& editor_;
  model::MessageSink& messages_;
  LayerDialogRequest request_;
  model::LayerFrame frame_;
  bool editing_ = false;  // editing the block in the slot, else registering one
  std::array<std::string, kBoxCount> loaded_boxes_;  // the texts as the load filled them
  std::array<std::string, kBoxCount> taken_boxes_;   // the texts last taken on leaving a box
};

}  // namespace qvt::dialogs
