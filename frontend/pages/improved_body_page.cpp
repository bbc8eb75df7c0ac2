#include "frontend/pages/improved_body_page.h"

#include "frontend/model/block_slots.h"
#include "frontend/model/body_ends.h"
#include "frontend/model/display_text.h"
#include "frontend/model/soil_layers.h"

#include <optional>
#include <vector>

namespace qvt::pages {

namespace {

constexpr const char* kBoxPattern = "###0.000";

std::string box_text(double v) { return model::format_pattern(v, kBoxPattern); }

// The notice of a box that went back and says no more than why.
std::string entry_notice(model::TypedNumber verdict) {
  switch (verdict) {
    case model::TypedNumber::no_number: return model::kMsgEntryNotANumber;
    case model::TypedNumber::out_of_range: return model::kMsgEntryOutOfRange;
    case model::TypedNumber::stands: break;
  }
  return {};
}

}  // namespace

ImprovedBodyPage::ImprovedBodyPage(model::ProjectModel& model, PageEffects& effects,
                                   const DesignConditionsPage& conditions, ImprovedBodyPort& port)
    : model_(model), effects_(effects), conditions_(conditions), port_(port) {}

const char* ImprovedBodyPage::prompt(int operation) {
  switch (operation) {
    case section::kEditSoilBlock: return "編集する壁体ブロックを選択してください。";
    case section::kDeleteSoilBlock: return "削除する壁体ブロックを選択してください。";
    case section::kPlaceSoilBlockNumber: return "No位置を移動する壁体ブロックを選択してください。";
    default: return nullptr;
  }
}

void ImprovedBodyPage::load() {
  const model::ImprovedBodyDims& d = model_.conditions.body_dims;
  const double body[5] = {d.ref_x, d.ref_y, d.width, d.dh1, d.dh2};
  for (int i = 0; i < 5; ++i) s_.body[i] = s_.body_taken[i] = box_text(body[i]);
  const double walls[kFormDimensionCount] = {d.ls, d.ds, d.ll, d.bl1, d.bl2};
  for (int k = 0; k < kFormDimensionCount; ++k) {
    const auto dim = static_cast<FormDimension>(k);
    for (FormFrame f : {kWallForm, kLatticeForm})
      s_.form_dims[form_box(f, dim)] = s_.form_taken[form_box(f, dim)] = box_text(walls[k]);
  }
  if (conditions_.improvement_pattern() == PatternChoice::wall) {
    s_.shape_tab_enabled = true;
    s_.wall_frame_visible = true;
    s_.lattice_frame_visible = false;
  } else if (conditions_.improvement_pattern() == PatternChoice::lattice) {
    s_.shape_tab_enabled = true;
    s_.wall_frame_visible = false;
    s_.lattice_frame_visible = true;
  } else {
    s_.shape_tab_enabled = false;
    if (s_.inner_tab == 1) s_.inner_tab = 0;
  }
}

void ImprovedBodyPage::take_blocks_as_read() {
  for (int i = 0; i < model::MAX_WALL_BLOCKS; ++i) {
    const model::WallBlock& b = model_.wall_blocks[i];
    read_rectangle_[i] = b.block_type == model::BLOCK_SOIL_RECTANGLE;
    read_rectangle_count_[i] = b.polygon.vertex_count;
  }
}

void ImprovedBodyPage::store() {
  model::ImprovedBodyDims& d = model_.conditions.body_dims;
  auto num = [](const std::string& t) { return model::leading_number(t); };
  d.ref_x = num(s_.body[kBoxX]);
  d.ref_y = num(s_.body[kBoxY]);
  d.width = num(s_.body[kBoxB]);
  d.dh1 = num(s_.body[kBoxDh1]);
  d.dh2 = num(s_.body[kBoxDh2]);
  // Only the frame of the lattice form is read for it; every other pattern commits the wall
  // frame, which the last load filled.
  const FormFrame frame = conditions_.improvement_pattern() == PatternChoice::lattice ? kLatticeForm : kWallForm;
  d.ls = form_value(form_box(frame, kLs));
  d.ds = form_value(form_box(frame, kDs));
  d.ll = form_value(form_box(frame, kLl));
  d.bl1 = form_value(form_box(frame, kBl1));
  d.bl2 = form_value(form_box(frame, kBl2));
  // The two derived values are kept to the millimetre, as every value a box gives: 17.9 - (3 + 3)
  // is 11.899999999999999 in binary and means 11.9. Without an improved-soil block the body has
  // no height (not the search's start values).
  d.bs = model::leading_number(box_text(d.width - (d.bl1 + d.bl2)));
  d.dl = model::leading_number(box_text(improvement_height(model_) - d.ds));
}

model::TypedNumber ImprovedBodyPage::leave_body_box(BodyBox box) {
  // A box is compared with what the blocks stand for, not with what it held on getting the
  // focus: a box can lose the focus without having been told it got it (a message box shown
  // while the focus passes to it takes it away first), and its own value taken for a change
  // would move a bottom onto itself, which removes the layer there.
  auto taken = [this](BodyBox b) { return model::leading_number(s_.body_taken[b]); };
  const double old_x = taken(kBoxX), old_b = taken(kBoxB);
  const double old_dh1 = taken(kBoxDh1), old_dh2 = taken(kBoxDh2);
  // What the last Yes carried goes back only to a section nobody has edited since; the blocks
  // are about to follow this box, so it is looked at now.
  model::forget_body_carried_if_edited(model_);
  const PatternChoice pattern = conditions_.improvement_pattern();
  const bool one_bottom = pattern == PatternChoice::wall;
  // The short walls' depth as the commit would take it: the body must stay at least as high.
  const double ds = short_wall_depth();
  // The long walls' width as the commit would take it: the body must stay at least as wide.
  const FormFrame frame = pattern == PatternChoice::lattice ? kLatticeForm : kWallForm;
  std::optional<double> long_walls;
  if (has_short_walls(static_cast<int>(pattern))) long_walls = form_value(form_box(frame, kBl1)) + form_value(form_box(frame, kBl2));
  s_.notice.clear();
  const BodyBoxOutcome out = pages::leave_body_box(model_, box, s_.body, s_.body_taken.at(box),
                                                   effects_.messages(), one_bottom, ds, long_walls);
  s_.body_taken[box] = s_.body[box];
  const bool bottom = box == kBoxDh1 || box == kBoxDh2;
  // The other bottom followed: it stands for the blocks as they now are.
  if (one_bottom && out.change == BodyChange::changed && bottom) {
    const BodyBox other = box == kBoxDh1 ? kBoxDh2 : kBoxDh1;
    s_.body[other] = s_.body_taken[other] = s_.body[box];
  }
  if (out.change == BodyChange::refused) {
    s_.notice = out.notice_text.empty() ? entry_notice(out.notice) : out.notice_text;
    if (!out.message.empty())
      effects_.messages().show_message(model::MessageIcon::Exclamation, model::kAppTitle,
                                       out.message);
    return out.notice;
  }
  if (out.change == BodyChange::changed) restore_rectangle_counts();
  if (out.refit) port_.view_whole_section();
  if (out.change == BodyChange::changed && (bottom || box == kBoxX || box == kBoxB))
    offer_to_carry(bottom, bottom ? std::array{old_dh1, old_dh2} : std::array{old_x, old_b});
  return model::TypedNumber::stands;
}

void ImprovedBodyPage::offer_to_carry(bool bottom, std::array<double, 2> before) {
  auto num = [this](BodyBox b) { return model::leading_number(s_.body[b]); };
  const double x = num(kBoxX), b = num(kBoxB);
  const std::array<double, 2> after = bottom ? std::array{num(kBoxDh1), num(kBoxDh2)}
                                             : std::array{x, b};
  // The old value typed back offers exactly what the last Yes carried; anything else what a
  // freshly opened project offers. Either way the memory is spent.
  std::optional<std::vector<model::BodyEndMove>> moves =
      model::body_carried_back(model_, bottom, before, after);
  model_.body_carried.reset();
  if (!moves)
    moves = bottom ? model::body_bottom_moves(model_, x, b, before[0], before[1], after[0],
                                              after[1])
                   : model::body_end_moves(model_, before[0], before[1], after[0], after[1]);
  // A Yes that would leave a section the run refuses is not the answer Enter gives.
  if (moves->empty() || !port_.ask_yes_no(model::body_end_move_question(model_, *moves),
                                          model::body_end_moves_refused(model_, *moves)))
    return;
  model::apply_body_end_moves(model_, *moves);
  port_.reload_moved_with_body();
  port_.refresh_section_extents();
  model::remember_body_carried(model_, bottom, before, after, *moves);
}

void ImprovedBodyPage::restore_rectangle_counts() {
  for (int i = 0; i < model::MAX_WALL_BLOCKS; ++i) {
    model::WallBlock& b = model_.wall_blocks[i];
    if (read_rectangle_[i] && b.block_type == model::BLOCK_SOIL_RECTANGLE)
      b.polygon.vertex_count = read_rectangle_count_[i];
  }
}

namespace {

const char* const kFormBoxNames[kFormDimensionCount] = {"短壁 Ｌｓ", "短壁 Ｄｓ", "長壁 Ｌｌ",
                                                         "長壁 Ｂｌ１", "長壁 Ｂｌ２"};

// The values dimension `k` of a frame takes beside the others, the width B and the body's
// height (0 while the body has no improved-soil block: nothing to fit yet), when its value `v[k]`
// lies outside them; nothing when it stands. A value loaded from a file is not held to this;
// only a typed one is.
std::optional<std::string> form_limit_broken(const std::array<double, kFormDimensionCount>& v,
                                             int k, double width, double height) {
  auto shown = [](double x) { return model::leading_number(box_text(x)); };
  switch (k) {
    case kDs:
      // Dl = height - Ds is the long walls' depth below the short ones: not negative, as the
      // boxes show it; short walls deeper than the body would reach below its bottom.
      if (v[kDs] < 0) return model::at_least(0);
      if (model::short_walls_below_body(v[kDs], height))
        return model::bound_by("改良高", model::at_most(shown(height)));
      return std::nullopt;
    case kLl:
      if (v[kLl] <= 0) return model::above(0);
      return std::nullopt;
    case kLs:
      if (v[kLs] < 0) return model::at_least(0);
      return std::nullopt;
    case kBl1:
    case kBl2: {
      // Bs = B - (Bl1 + Bl2) is the short wall's width: at least 0, as the boxes show it.
      if (v[k] < 0) return model::at_least(0);
      const int other = k == kBl1 ? kBl2 : kBl1;
      if (shown(width - (v[kBl1] + v[kBl2])) < 0)
        return model::bound_by(k == kBl1 ? "Ｂ－Ｂｌ２" : "Ｂ－Ｂｌ１",
                               model::at_most(shown(width - v[other])));
      return std::nullopt;
    }
    default: return std::nullopt;
  }
}

}  // namespace

// The frame's values as the commit takes them: each box in the frame's order, its own text
// where it stands beside the values before it, else its taken text.
std::array<double, kFormDimensionCount> ImprovedBodyPage::form_values(FormFrame frame) const {
  const double width = model::leading_number(s_.body[kBoxB]);
  const double height = improvement_height(model_);
  std::array<double, kFormDimensionCount> v{};
  for (int k = 0; k < kFormDimensionCount; ++k)
    v[k] = model::leading_number(s_.form_taken[form_box(frame, static_cast<FormDimension>(k))]);
  for (int k = 0; k < kFormDimensionCount; ++k) {
    const int i = form_box(frame, static_cast<FormDimension>(k));
    const std::string& t = s_.form_dims[i];
    if (t == s_.form_taken[i]) continue;
    if (model::typed_number(t, -model::kBoxLimit, model::kBoxLimit) != model::TypedNumber::stands)
      continue;
    auto tried = v;
    tried[k] = model::leading_number(box_text(model::leading_number(t)));
    if (!form_limit_broken(tried, k, width, height)) v = tried;
  }
  return v;
}

double ImprovedBodyPage::short_wall_depth() const {
  const PatternChoice pattern = conditions_.improvement_pattern();
  if (!has_short_walls(static_cast<int>(pattern))) return 0;
  return form_value(form_box(pattern == PatternChoice::lattice ? kLatticeForm : kWallForm, kDs));
}

double ImprovedBodyPage::form_value(int index) const {
  const auto frame = static_cast<FormFrame>(index / kFormDimensionCount);
  return form_values(frame)[index % kFormDimensionCount];
}

model::TypedNumber ImprovedBodyPage::leave_form_box(int index) {
  std::string& t = s_.form_dims.at(index);
  std::string& taken = s_.form_taken.at(index);
  s_.notice.clear();
  if (t == taken) return model::TypedNumber::stands;
  model::TypedNumber verdict = model::typed_number(t, -model::kBoxLimit, model::kBoxLimit);
  if (verdict == model::TypedNumber::stands) {
    // Tried beside the values the commit takes for the frame's other boxes.
    const auto frame = static_cast<FormFrame>(index / kFormDimensionCount);
    const int k = index % kFormDimensionCount;
    auto tried = form_values(frame);
    tried[k] = model::leading_number(box_text(model::leading_number(t)));
    if (const std::optional<std::string> range =
            form_limit_broken(tried, k, model::leading_number(s_.body[kBoxB]),
                              improvement_height(model_))) {
      verdict = model::TypedNumber::out_of_range;
      s_.notice = model::refused_entry_notice(
          {kBodyPageName, kFormBoxNames[k], model::named_number(tried[k]), *range});
    }
  }
  if (verdict != model::TypedNumber::stands) {
    if (s_.notice.empty()) s_.notice = entry_notice(verdict);
    t = taken;
    return verdict;
  }
  const std::string shown = box_text(model::leading_number(t));
  // The shape reaches the model only when the page is committed, but it is an edit of the
  // section all the same: what the last Yes carried no longer goes back to it.
  if (shown != taken) model_.body_carried.reset();
  t = taken = shown;
  return verdict;
}

void ImprovedBodyPage::choose_operation(int operation) {
  if (operation < section::kNoSoilBlockOperation || operation > section::kPlaceSoilBlockNumber)
    return;
  s_.operation = operation;
  if (operation != section::kNoSoilBlockOperation) focus_operation(operation);
}

void ImprovedBodyPage::focus_operation(int operation) {
  if (const char* p = prompt(operation)) effects_.set_status_text(p);
}

void ImprovedBodyPage::register_soil_block() {
  // Also when a check refuses: no picture operation stays chosen.
  s_.operation = section::kNoSoilBlockOperation;
  auto warn = [this](const char* text) {
    effects_.messages().show_message(model::MessageIcon::Exclamation, model::kAppTitle, text);
  };
  const int slot = model::first_free_block_slot(model_);
  if (slot < 0) return warn(model::kMsgBlockLimit);
  if (model::leading_number(s_.body[kBoxB]) <= 0) return warn(kMsgWidthNotSet);
  if (model::leading_number(s_.body[kBoxDh1]) == 0 || model::leading_number(s_.body[kBoxDh2]) == 0)
    return warn(kMsgBottomNotSet);
  port_.open_layer_dialog(slot, false, s_.body);
  port_.refresh_section_extents();
}

void ImprovedBodyPage::select_inner_tab(int tab) {
  if (tab == 1 && !s_.shape_tab_enabled) return;
  if (tab == 0 || tab == 1) s_.inner_tab = tab;
}

}  // namespace qvt::pages
