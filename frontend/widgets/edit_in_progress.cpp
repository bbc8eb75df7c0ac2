#include "frontend/widgets/edit_in_progress.h"

#include "frontend/widgets/text_box_focus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QWidget>

namespace qvt::widgets {

bool finish_edit_in_progress(QWidget* window) {
  if (!window) return true;
  QWidget* focus = QApplication::focusWidget();
  if (!focus || focus->window() != window->window()) return true;
  const unsigned long before = TextBoxFocus::entries_gone_back();
  // Losing the focus is what leaving is: the box's watcher checks and hands the text to its
  // page; a grid cell's editor is committed through the grid's delegate and closed.
  focus->clearFocus();
  return TextBoxFocus::entries_gone_back() == before;
}

void run_after_edit_in_progress(QAbstractButton* button, std::function<void()> command) {
  button->setFocusPolicy(Qt::TabFocus);
  QObject::connect(button, &QAbstractButton::clicked, button,
                   [button, command = std::move(command)] {
                     if (finish_edit_in_progress(button->window())) command();
                   });
}

}  // namespace qvt::widgets
