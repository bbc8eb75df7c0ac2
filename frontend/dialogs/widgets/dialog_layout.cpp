/*
 * Binds dialog text boxes to presenter strings and builds the shared dialog pieces. Each box
 * writes its edits into a presenter string held by reference, so that string must outlive the box.
 * When the box loses focus, the presenter's callback runs first, and then the box shows the string
 * again. The name box also refuses, as it is typed, any edit past the CP932 byte limit.
 */
#include "frontend/dialogs/widgets/dialog_layout.h"

#include "frontend/pages/text_limits.h"
#include "frontend/widgets/text_box_focus.h"

#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace qvt::dialogs {

namespace {

// `accepts` (before, after) says whether an edit stands; none: every edit does. A refused edit
// leaves the box with its text and the cursor where it was.
widgets::TextBoxFocus* bind_text(QLineEdit* box, std::string& text, widgets::BoxKind kind,
                                 std::function<void()> lost_focus,
                                 std::function<bool(const std::string&, const std::string&)> accepts) {
  box->setText(QString::fromStdString(text));
  // The lambda keeps `text` by reference; an edit is stored only when there is no `accepts` test
  // or the test passes for (stored text, typed text).
  QObject::connect(box, &QLineEdit::textEdited, box,
                   [box, &text, accepts = std::move(accepts)](const QString& typed) {
                     if (!accepts || accepts(text, typed.toStdString())) {
                       text = typed.toStdString();
                       return;
                     }
                     const QString before = QString::fromStdString(text);
                     // Moves the cursor back by the length the refused edit added. For example,
                     // with "abc" stored and "abcd" typed with the cursor at 4, the cursor returns
                     // to 3; the result is clamped at 0.
                     const int cursor =
                         box->cursorPosition() - static_cast<int>(typed.size() - before.size());
                     const QSignalBlocker block(box);
                     box->setText(before);
                     box->setCursorPosition(std::max(0, cursor));
                   });
  // The lost-focus callback runs before the box is refreshed, so any text the presenter rewrote in
  // `lost` is what the box then shows.
  return widgets::TextBoxFocus::attach(box, kind, {}, [box, &text, lost = std::move(lost_focus)] {
    lost();
    const QString shown = QString::fromStdString(text);
    // The box is written only when its text differs, with its signals blocked during the write.
    if (box->text() != shown) {
      const QSignalBlocker block(box);
      box->setText(shown);
    }
  });
}

}  // namespace

widgets::TextBoxFocus* bind_box(QLineEdit* box, std::string& text, widgets::BoxKind kind,
                                std::function<void()> lost_focus) {
  return bind_text(box, text, kind, std::move(lost_focus), {});
}

QHBoxLayout* bind_name_box(QLineEdit* box, std::string& text, std::function<void()> lost_focus) {
  bind_text(box, text, widgets::BoxKind::text, std::move(lost_focus),
            [](const std::string& before, const std::string& after) {
              return pages::accepts_cp932_edit(before, after, pages::kBlockNameMaxBytes);
            });
  // Wide enough to show a whole name of the limit: eight full-width letters.
  const int letters = box->fontMetrics().horizontalAdvance(QString(pages::kBlockNameMaxBytes / 2,
                                                                   QChar(0x6F22)));
  // The width comes from the box's size hint, adjusted so that half of kBlockNameMaxBytes
  // full-width characters fit.
  box->setMinimumWidth(box->sizeHint().width() -
                       17 * box->fontMetrics().horizontalAdvance(QLatin1Char('x')) + letters + 4);
  auto* row = new QHBoxLayout;
  row->addWidget(box, 1);
  auto* limit = new QLabel(QStringLiteral("（半角%1文字・全角%2文字まで）")
                               .arg(pages::kBlockNameMaxBytes)
                               .arg(pages::kBlockNameMaxBytes / 2),
                           box->parentWidget());
  limit->setObjectName(QStringLiteral("name_limit"));
  row->addWidget(limit);
  return row;
}

QPushButton* command_button(QWidget* parent, const QString& caption, const QString& name) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  // With both auto-default and default turned off, Enter in a box does not press this button.
  b->setAutoDefault(false);
  b->setDefault(false);
  return b;
}

QBoxLayout* button_row(QPushButton* accept, QPushButton* cancel) {
  auto* foot = new QVBoxLayout;
  foot->addWidget(widgets::TextBoxFocus::add_notice_line(accept->window()));
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(accept);
  row->addWidget(cancel);
  foot->addLayout(row);
  return foot;
}

void centre_on_screen(QDialog* dialog) {
  // The size is settled first so that the centre offset uses the dialog's final size; with no
  // primary screen, the dialog stays where it is.
  dialog->adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    dialog->move(area.center() - dialog->rect().center());
  }
}

void close_if(QDialog* dialog, bool closes, bool accepted) {
  // When the presenter keeps the dialog open, it is neither accepted nor rejected.
  if (!closes) return;
  if (accepted)
    dialog->accept();
  else
    dialog->reject();
}

}  // namespace qvt::dialogs
