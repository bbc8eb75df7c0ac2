// Finishing the edit in progress before a command: the box or grid cell with the focus is left
// as the user leaves it, and the command learns whether the entry stood or went back.
#include "frontend/widgets/edit_in_progress.h"

#include "frontend/widgets/edit_grid.h"
#include "frontend/widgets/tests/offscreen_app.h"
#include "frontend/widgets/text_box_focus.h"

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QFocusEvent>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qvt::widgets {
namespace {

using namespace testing;

struct Window : AppFirst {
  QWidget w;
  QLineEdit* box = new QLineEdit(QStringLiteral("3.000"), &w);
  EditGrid* grid = new EditGrid(&w);
  QLineEdit* other_window_box = nullptr;
  std::vector<std::string> left;  // the box's text each time its page took it
  Window() {
    auto* layout = new QVBoxLayout(&w);
    layout->addWidget(box);
    layout->addWidget(grid);
    // A number column, as the pages' grids have, and one the user types into.
    grid->set_col_count(2);
    grid->set_fixed_cols(1);
    grid->set_row_count(3);
    grid->set_cell(1, 1, QStringLiteral("18.000"));
    TextBoxFocus* watcher = TextBoxFocus::attach(box, BoxKind::number, {}, [this] {
      left.push_back(box->text().toStdString());
      // The page refuses 66 and shows its value again, as a bottom above the body's top is.
      if (box->text().toDouble() == 66) box->setText(QStringLiteral("3.000"));
    });
    watcher->set_range(0, 100);
    show_active(w);
  }
  void type_into_box(const QString& text) {
    box->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(box->hasFocus());
    box->selectAll();
    type_text(box, text);
  }
  QLineEdit* open_cell_editor(const QString& text) {
    grid->setFocus();
    grid->setCurrentCell(0, 1);
    QApplication::processEvents();
    // Moving there may have opened the editor already.
    if (QApplication::focusWidget() == grid) grid->edit(grid->model()->index(0, 1));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!editor) return nullptr;
    editor->selectAll();
    type_text(editor, text);
    return editor;
  }
};

TEST(EditInProgress, ABoxIsLeftAndTheCommandLearnsWhetherItsEntryStood) {
  struct Case {
    const char* typed;
    bool stands;
    const char* shown;             // the box after the command's finish
    std::vector<std::string> left;  // what the page was handed
  };
  const Case cases[] = {
      {"5", true, "5", {"5"}},
      // The same number as before is no refusal.
      {"3", true, "3", {"3"}},
      // Beyond the box's range or not a number: back, and the page takes the old text.
      {"-5", false, "3.000", {"3.000"}},
      {"abc", false, "3.000", {"3.000"}},
      // Taken by the box, refused by its page.
      {"66", false, "3.000", {"66"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Window win;
    win.type_into_box(QString::fromUtf8(c.typed));
    EXPECT_EQ(finish_edit_in_progress(&win.w), c.stands);
    EXPECT_FALSE(win.box->hasFocus());
    EXPECT_EQ(win.box->text().toStdString(), c.shown);
    EXPECT_EQ(win.left, c.left);
    // Nothing is in progress any more: a second command goes on and hands the page nothing.
    EXPECT_TRUE(finish_edit_in_progress(&win.w));
    EXPECT_EQ(win.left, c.left);
  }
}

TEST(EditInProgress, AnOpenGridCellIsCommittedOrKept) {
  {
    Window win;
    int edits = 0;
    win.grid->on_edited = [&] { ++edits; };
    ASSERT_NE(win.open_cell_editor(QStringLiteral("19")), nullptr);
    EXPECT_TRUE(finish_edit_in_progress(&win.w));
    EXPECT_EQ(win.grid->cell(1, 1), QStringLiteral("19.000"));
    EXPECT_EQ(edits, 1);
  }
  {
    Window win;
    ASSERT_NE(win.open_cell_editor(QStringLiteral("12abc")), nullptr);
    EXPECT_FALSE(finish_edit_in_progress(&win.w));
    EXPECT_EQ(win.grid->cell(1, 1), QStringLiteral("18.000"));
  }
  {
    // The page behind the grid takes a cell back (a unit weight below 0).
    Window win;
    win.grid->on_edited = [&] { win.grid->set_cell(1, 1, QStringLiteral("18.000")); };
    ASSERT_NE(win.open_cell_editor(QStringLiteral("-5")), nullptr);
    EXPECT_FALSE(finish_edit_in_progress(&win.w));
    EXPECT_EQ(win.grid->cell(1, 1), QStringLiteral("18.000"));
  }
}

// A menu opened over the box (the menu bar's or the box's own) takes the focus for a moment and
// gives it back, with the focus events Qt sends for a popup: the edit is still in progress and
// is finished by the command, not by the menu.
TEST(EditInProgress, AMenuOverTheBoxLeavesTheEditInProgress) {
  Window win;
  win.type_into_box(QStringLiteral("-5"));
  QFocusEvent out(QEvent::FocusOut, Qt::PopupFocusReason);
  QApplication::sendEvent(win.box, &out);
  QFocusEvent in(QEvent::FocusIn, Qt::PopupFocusReason);
  QApplication::sendEvent(win.box, &in);
  EXPECT_EQ(win.box->text(), QStringLiteral("-5"));
  EXPECT_TRUE(win.left.empty());
  EXPECT_FALSE(finish_edit_in_progress(&win.w));
  EXPECT_EQ(win.box->text(), QStringLiteral("3.000"));
}

// A box of another window (a dialog open beside) is not this window's edit.
TEST(EditInProgress, ABoxOfAnotherWindowIsLeftAlone) {
  Window win;
  QWidget other;
  auto* box = new QLineEdit(QStringLiteral("1"), &other);
  show_active(other);
  box->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(box->hasFocus());
  EXPECT_TRUE(finish_edit_in_progress(&win.w));
  EXPECT_TRUE(box->hasFocus());
}

}  // namespace
}  // namespace qvt::widgets
