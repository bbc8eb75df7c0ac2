#pragma once
// What the block dialogs' widgets share: a text box bound to a text of the presenter, the
// accept and cancel buttons, centring on the screen and closing on the presenter's word.
#include "frontend/widgets/text_box_focus.h"

#include <QString>

#include <functional>
#include <string>

class QDialog;
class QBoxLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace qvt::dialogs {

// Shows `text` in the box; the user's edits write it back; losing the focus runs `lost_focus`
// and shows `text` again (the presenter may have rewritten it). The box selects its text on
// focus, and a number box goes back to its previous text when it is left without a number.
// Returns the box's focus watcher, where a number box's range is set.
widgets::TextBoxFocus* bind_box(QLineEdit* box, std::string& text, widgets::BoxKind kind,
                                std::function<void()> lost_focus);

// Binds a block's name box as bind_box does, limited to what a block name may take
// (pages::kBlockNameMaxBytes CP932 bytes): an edit beyond it, or a character CP932 has no code
// for, is refused as it is typed or pasted and the box keeps its text. A longer name a file
// brought is shown whole and never cut. Returns the name box and, beside it, the limit as the
// user reads it, to be placed in the dialog's layout.
QHBoxLayout* bind_name_box(QLineEdit* box, std::string& text, std::function<void()> lost_focus);

// A command button that Enter in a box does not press.
QPushButton* command_button(QWidget* parent, const QString& caption, const QString& name);
// The accept and cancel buttons at the bottom right, accept on the left, under the dialog's
// notice line (TextBoxFocus::add_notice_line), which says why an entry went back.
QBoxLayout* button_row(QPushButton* accept, QPushButton* cancel);

// Moves the dialog, at its size, to the middle of the screen.
void centre_on_screen(QDialog* dialog);

// Ends the dialog when its presenter says the command closes it: accepted or rejected.
void close_if(QDialog* dialog, bool closes, bool accepted);

}  // namespace qvt::dialogs
