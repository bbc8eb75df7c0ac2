#pragma once
// The edit in progress of a window: the number box or grid cell the user is typing into when a
// command starts from the toolbar, a menu, a shortcut or a dialog's accept button, none of which
// takes the focus. Every command that reads or writes the project finishes it first, exactly as
// leaving the box or cell would, so nothing is saved, computed or accepted other than what the
// window shows.
#include <functional>

class QAbstractButton;
class QWidget;

namespace qvt::widgets {

// Leaves the box or grid cell that has the focus in `window`'s window: a value the box takes
// enters its page (and the model, as leaving does), a value it refuses goes back with its
// notice. False when the entry went back, so the command stops; true when it stood or when
// nothing was being edited. The focus is left nowhere in the window, as after a click on an
// empty place.
bool finish_edit_in_progress(QWidget* window);

// Wires `button` to run `command` once the edit in progress of the button's window is finished,
// and not at all when the entry went back: the window stays as it is, the notice in view. A click
// leaves the focus in the box being typed into (Tab still reaches the button), so the command is
// what finishes it and can stop.
void run_after_edit_in_progress(QAbstractButton* button, std::function<void()> command);

}  // namespace qvt::widgets
