#include "frontend/widgets/edit_in_progress.h"

#include "frontend/widgets/text_box_focus.h"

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

}  // namespace qvt::widgets
