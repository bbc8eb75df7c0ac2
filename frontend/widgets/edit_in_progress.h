#pragma once
// The edit in progress of a window: the number box or grid cell the user is typing into when a
// command starts from the toolbar, a menu or a shortcut, none of which takes the focus. Every
// command that reads or writes the project finishes it first, exactly as leaving the box or cell
// would, so nothing is saved or computed other than what the window shows.
class QWidget;

namespace qvt::widgets {

// Leaves the box or grid cell that has the focus in `window`'s window: a value the box takes
// enters its page (and the model, as leaving does), a value it refuses goes back with its
// notice. False when the entry went back, so the command stops; true when it stood or when
// nothing was being edited. The focus is left nowhere in the window, as after a click on an
// empty place.
bool finish_edit_in_progress(QWidget* window);

}  // namespace qvt::widgets
