/*
 * Shows the check point of the first body reaction in two boxes written "###0.000", and on store
 * writes the point the boxes hold into every body reaction, so both load cases share one point.
 * Typing into a box repaints the section picture at once, and leaving it rewrites the text from
 * its leading number. Choosing a picture operation enables the shape buttons only for the register
 * operation and drops any half-done picture edit through the port. Registering a block opens the
 * block dialog for the first free slot, or warns and stops when no slot is free.
 */
#include "frontend/pages/superstructure_page.h"

#include "frontend/model/block_slots.h"
#include "frontend/model/display_text.h"

namespace qvt::pages {

namespace {

// Every check point box shows at least one integer digit and exactly three decimals, for example
// 2.5 becomes "2.500".
std::string box_text(double v) { return model::format_pattern(v, "###0.000"); }

}  // namespace

SuperstructurePage::SuperstructurePage(model::ProjectModel& model, PageEffects& effects,
                                       SuperstructurePort& port)
    : model_(model), effects_(effects), port_(port) {}

const char* SuperstructurePage::prompt(int operation) {
  static const char* const kPrompts[6] = {
      "登録するブロックタイプを指定して詳細設定ボタンを押してください。",
      "編集する壁体ブロックを選択してください。",
      "移動する壁体ブロックを選択してください。",
      "複写する壁体ブロックを選択してください。",
      "削除する壁体ブロックを選択してください。",
      "No位置を移動する壁体ブロックを選択してください。"};
  // Any operation outside 0..5 gives null, so focus_operation leaves the status bar unchanged.
  return operation >= 0 && operation < 6 ? kPrompts[operation] : nullptr;
}

void SuperstructurePage::load() {
  // Only the first reaction is read; store later gives all reactions the same point, so any other
  // reaction's differing point is overwritten.
  const model::BodyReaction& r = model_.conditions.body_reactions[0];
  s_.check_point[kCheckPointX] = box_text(r.check_x);
  s_.check_point[kCheckPointY] = box_text(r.check_y);
}

void SuperstructurePage::store() {
  // Both numbers are read before the loop so that every reaction gets the same pair.
  const double x = model::leading_number(s_.check_point[kCheckPointX]);
  const double y = model::leading_number(s_.check_point[kCheckPointY]);
  for (model::BodyReaction& r : model_.conditions.body_reactions) {
    r.check_x = x;
    r.check_y = y;
  }
}

void SuperstructurePage::type_check_point(CheckPointBox box, const std::string& text) {
  s_.check_point.at(box) = text;
  effects_.repaint_section();
}

void SuperstructurePage::leave_check_point(CheckPointBox box) {
  std::string& t = s_.check_point.at(box);
  t = box_text(model::leading_number(t));
  effects_.repaint_section();
}

void SuperstructurePage::choose_operation(int operation) {
  // An operation outside the register-to-place-number range changes nothing: the registration
  // state stays and no pending edit is dropped.
  if (operation < section::kRegisterWallBlock || operation > section::kPlaceWallBlockNumber) return;
  s_.operation = operation;
  s_.registration_enabled = operation == section::kRegisterWallBlock;
  port_.drop_pending_edit();
}

void SuperstructurePage::focus_operation(int operation) {
  if (const char* p = prompt(operation)) effects_.set_status_text(p);
}

void SuperstructurePage::register_block(BlockShapeButton shape) {
  const int slot = model::first_free_block_slot(model_);
  // A negative slot means every block slot is taken.
  if (slot < 0) {
    effects_.messages().show_message(model::MessageIcon::Exclamation, model::kAppTitle,
                                     model::kMsgBlockLimit);
    return;
  }
  port_.open_block_dialog(slot, shape == kRectangularShape);
  // This runs after the modal dialog returns, so the picture's extents take in any block it added.
  port_.refresh_section_extents();
}

}  // namespace qvt::pages
