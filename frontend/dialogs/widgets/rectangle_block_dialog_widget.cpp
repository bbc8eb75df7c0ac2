/*
 * Builds the modal dialog for a rectangular block: a frame of labelled boxes for the name, unit
 * weights, block size and reference point, above finish and cancel buttons. Each box is bound to a
 * text in the presenter, and leaving a box calls presenter_.leave_box. The weight and size boxes
 * are also given their allowed ranges. Finish and cancel close the dialog only when the
 * presenter's result allows it.
 */
#include "frontend/dialogs/widgets/rectangle_block_dialog_widget.h"

#include "frontend/dialogs/dialog_texts.h"
#include "frontend/dialogs/widgets/dialog_layout.h"
#include "frontend/widgets/edit_in_progress.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qvt::dialogs {

RectangleBlockDialogWidget::RectangleBlockDialogWidget(QWidget* owner,
                                                       RectangleBlockDialog& presenter)
    : QDialog(owner), presenter_(presenter) {
  setObjectName(QStringLiteral("rectangle_block_dialog"));
  setWindowTitle(QString::fromUtf8(kRectangleCaption));
  setModal(true);

  auto* frame = new QGroupBox(this);
  frame->setObjectName(QStringLiteral("block"));
  auto* g = new QGridLayout(frame);
  static const char* const kBoxNames[RectangleBlockDialog::kBoxCount] = {
      "name", "saturated", "wet", "submerged", "width", "height", "ref_x", "ref_y"};
  QHBoxLayout* name_row = nullptr;
  for (int i = 0; i < RectangleBlockDialog::kBoxCount; ++i) {
    boxes_[i] = new QLineEdit(frame);
    boxes_[i]->setObjectName(QString::fromLatin1(kBoxNames[i]));
    if (i == RectangleBlockDialog::kName) {
      // The name box gets a row layout of its own from bind_name_box and skips the number setup
      // below.
      name_row = bind_name_box(boxes_[i], presenter_.boxes[i],
                               [this] { presenter_.leave_box(RectangleBlockDialog::kName); });
      continue;
    }
    boxes_[i]->setAlignment(Qt::AlignRight);
    boxes_[i]->setFixedWidth(90);
    widgets::TextBoxFocus* watcher = bind_box(
        boxes_[i], presenter_.boxes[i], widgets::BoxKind::number,
        [this, i] { presenter_.leave_box(static_cast<RectangleBlockDialog::Box>(i)); });
    // Weights and sizes get ranges. The reference X and Y boxes are number boxes without one.
    if (i == RectangleBlockDialog::kSaturated || i == RectangleBlockDialog::kWet ||
        i == RectangleBlockDialog::kSubmerged)
      watcher->set_range(kUnitWeightBox.lowest, kUnitWeightBox.highest);
    else if (i == RectangleBlockDialog::kWidth || i == RectangleBlockDialog::kHeight)
      watcher->set_range(kBlockSizeBox.lowest, kBlockSizeBox.highest);
  }
  int row = 0;
  g->addWidget(new QLabel(QStringLiteral("名    称"), frame), row, 0);
  g->addLayout(name_row, row++, 1, 1, 2);
  // Each group is a heading row followed by one labelled row per box, with the boxes taken from
  // first_box in order. This needs the boxes of a group to be consecutive in the Box enum. The
  // nullptr captions are never read, because boxes stops at 2.
  struct Group {
    const char* heading;
    const char* rows[3];
    int first_box, boxes;
  };
  const Group groups[] = {
      {"単位体積重量(kN/m3 )", {"飽和", "湿潤", "水中"}, RectangleBlockDialog::kSaturated, 3},
      {"ﾌﾞﾛｯｸ寸法 (m)", {"横断方向", "高さ方向", nullptr}, RectangleBlockDialog::kWidth, 2},
      {"ﾌﾞﾛｯｸ配置基準 (m)", {"Ｘ", "Ｙ", nullptr}, RectangleBlockDialog::kRefX, 2}};
  // With the name in row 0, the rows run as: weights heading 1 and boxes 2 to 4, size heading 5
  // and boxes 6 to 7, reference heading 8 and boxes 9 to 10.
  for (const Group& group : groups) {
    g->addWidget(new QLabel(QString::fromUtf8(group.heading), frame), row++, 0, 1, 3);
    for (int k = 0; k < group.boxes; ++k) {
      g->addWidget(new QLabel(QString::fromUtf8(group.rows[k]), frame), row, 1, Qt::AlignRight);
      g->addWidget(boxes_[group.first_box + k], row++, 2);
    }
  }

  finish_ = command_button(this, QStringLiteral("終了"), QStringLiteral("finish"));
  cancel_ = command_button(this, QStringLiteral("取消"), QStringLiteral("cancel"));
  // The entry still being typed counts as left; one that goes back keeps the dialog open.
  widgets::run_after_edit_in_progress(finish_, [this] { close_if(this, presenter_.finish(), true); });
  connect(cancel_, &QPushButton::clicked, this, [this] { close_if(this, presenter_.cancel(), false); });

  auto* top = new QVBoxLayout(this);
  top->addWidget(frame);
  top->addLayout(button_row(finish_, cancel_));
  centre_on_screen(this);
}

}  // namespace qvt::dialogs
