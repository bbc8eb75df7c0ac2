#include "frontend/dialogs/widgets/layer_block_dialog_widget.h"

#include "frontend/dialogs/dialog_texts.h"
#include "frontend/dialogs/widgets/dialog_layout.h"
#include "frontend/widgets/edit_in_progress.h"
#include "frontend/widgets/text_box_focus.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace qvt::dialogs {

namespace {

QLabel* label(QWidget* parent, const char* text, const QString& name) {
  auto* l = new QLabel(QString::fromUtf8(text), parent);
  l->setObjectName(name);
  return l;
}

// The object name of each box, by LayerBlockDialog::Box.
const char* const kBoxNames[LayerBlockDialog::kBoxCount] = {
    "sea_top", "land_top", "sea_bottom", "land_bottom", "saturated", "wet", "submerged", "name"};

}  // namespace

LayerBlockDialogWidget::LayerBlockDialogWidget(QWidget* owner, LayerBlockDialog& presenter)
    : QDialog(owner), presenter_(presenter) {
  setObjectName(QStringLiteral("layer_block_dialog"));
  setWindowTitle(QString::fromUtf8(kLayerCaption));
  setModal(true);

  QHBoxLayout* name_row = nullptr;
  for (int i = 0; i < LayerBlockDialog::kBoxCount; ++i) {
    auto* box = new QLineEdit(this);
    box->setObjectName(QString::fromLatin1(kBoxNames[i]));
    boxes_[i] = box;
    if (i == LayerBlockDialog::kName) {
      // The name takes what a block name may take, as in the other block dialogs.
      name_row = bind_name_box(box, presenter_.boxes[i],
                               [this] { presenter_.leave_box(LayerBlockDialog::kName); });
      continue;
    }
    box->setMaxLength(10);
    box->setAlignment(Qt::AlignRight);
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 10 + 16);
    // A top below the layer's floor, or a unit weight no material has, goes back where it is
    // typed, not at "終了": the presenter sends it back and says which limit it broke, in the
    // dialog's notice line once the focus has arrived where it goes.
    bind_box(box, presenter_.boxes[i], widgets::BoxKind::number, [this, i, box] {
      const std::string typed = presenter_.boxes[i];
      const std::string notice = presenter_.leave_box(static_cast<LayerBlockDialog::Box>(i));
      if (notice.empty()) return;
      // The watcher counts an entry gone back where the value it shows again differs from the
      // one typed; "0" typed over "0.000" (a new layer's weight) went back all the same, and a
      // command that finishes the edit ("終了") must stop on it.
      if (model::leading_number(typed) == model::leading_number(presenter_.boxes[i]))
        widgets::TextBoxFocus::count_entry_gone_back();
      QTimer::singleShot(0, box, [notice, box] { widgets::TextBoxFocus::show_notice(notice, box); });
    });
  }
  // The bottoms only show where the layer ends: not editable, on the dialog's face colour.
  for (int i : {LayerBlockDialog::kSeaBottom, LayerBlockDialog::kLandBottom}) {
    QLineEdit* box = boxes_[i];
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    QPalette p = box->palette();
    p.setBrush(QPalette::Base, p.brush(QPalette::Window));
    box->setPalette(p);
  }

  auto* g = new QGridLayout;
  g->addWidget(label(this, "名   称", QStringLiteral("name_label")), 0, 0);
  // The name with its limit reaches past the two columns of numbers, which keep their width.
  g->addLayout(name_row, 0, 1, 1, 3);
  g->setColumnStretch(3, 1);
  g->addWidget(label(this, "港外側", QStringLiteral("sea_side")), 1, 1, Qt::AlignCenter);
  g->addWidget(label(this, "港内側", QStringLiteral("land_side")), 1, 2, Qt::AlignCenter);
  g->addWidget(label(this, "改良土層上限 Y", QStringLiteral("top_label")), 2, 0);
  g->addWidget(boxes_[LayerBlockDialog::kSeaTop], 2, 1);
  g->addWidget(boxes_[LayerBlockDialog::kLandTop], 2, 2);
  g->addWidget(label(this, "改良土層下限 Y", QStringLiteral("bottom_label")), 3, 0);
  g->addWidget(boxes_[LayerBlockDialog::kSeaBottom], 3, 1);
  g->addWidget(boxes_[LayerBlockDialog::kLandBottom], 3, 2);
  g->addWidget(label(this, "単位体積重量（kN/m3）", QStringLiteral("unit_weights_label")), 4, 0, 1, 3);
  const char* weights[] = {"飽和", "湿潤", "水中"};
  for (int k = 0; k < 3; ++k) {
    g->addWidget(label(this, weights[k],
                       QStringLiteral("%1_label").arg(kBoxNames[LayerBlockDialog::kSaturated + k])),
                 5 + k, 0, Qt::AlignRight);
    g->addWidget(boxes_[LayerBlockDialog::kSaturated + k], 5 + k, 1);
  }

  finish_ = command_button(this, QStringLiteral("終了"), QStringLiteral("finish"));
  cancel_ = command_button(this, QStringLiteral("取消"), QStringLiteral("cancel"));
  // The entry still being typed counts as left; one that goes back keeps the dialog open.
  widgets::run_after_edit_in_progress(finish_, [this] { close_if(this, presenter_.finish(), true); });
  connect(cancel_, &QPushButton::clicked, this, [this] { close_if(this, presenter_.cancel(), false); });

  auto* top = new QVBoxLayout(this);
  top->addLayout(g);
  top->addLayout(button_row(finish_, cancel_));

  // Name, the two tops, the three unit weights, accept, cancel.
  QWidget* order[] = {boxes_[LayerBlockDialog::kName],      boxes_[LayerBlockDialog::kSeaTop],
                      boxes_[LayerBlockDialog::kLandTop],   boxes_[LayerBlockDialog::kSaturated],
                      boxes_[LayerBlockDialog::kWet],       boxes_[LayerBlockDialog::kSubmerged],
                      finish_,                              cancel_};
  for (int k = 0; k + 1 < 8; ++k) setTabOrder(order[k], order[k + 1]);
  boxes_[LayerBlockDialog::kName]->setFocus();
  centre_on_screen(this);
}

}  // namespace qvt::dialogs
