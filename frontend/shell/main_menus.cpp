/*
 * Builds the main window's menu bar and toolbar. Each item gets an object name and is connected to
 * a MainWindow command through after_edit, which runs the command only when
 * finish_edit_in_progress returns true. The file menu also holds the recent-file list, whose
 * numbered entries use the int form of the same wrapper. The update-check item is checkable and
 * starts from the flag the window passes in. The toolbar is built last, and each button is kept by
 * its ToolbarButton value.
 */
#include "frontend/shell/main_menus.h"

#include "frontend/shell/main_window.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

#include <functional>
#include <utility>

namespace qvt::shell {

namespace {

// Every menu item and toolbar button of the window is wired here. None of them takes the focus,
// so the box or grid cell being typed into is still open when its command starts: the command
// runs only once that edit is finished as leaving it would finish it, and not at all when the
// entry went back. Wired in this one place, no command can skip the step.
std::function<void()> after_edit(MainWindow& w, std::function<void()> command) {
  // The lambda owns the moved-in command and holds the window by reference, so it relies on the
  // window outliving the action.
  return [&w, command = std::move(command)] {
    if (w.finish_edit_in_progress()) command();
  };
}
// The int form serves the recent-file list: the entry number n reaches the command unchanged once
// the edit is finished.
std::function<void(int)> after_edit(MainWindow& w, std::function<void(int)> command) {
  return [&w, command = std::move(command)](int n) {
    if (w.finish_edit_in_progress()) command(n);
  };
}

QAction* wire(MainWindow& w, QAction* a, const QString& name, std::function<void()> command) {
  a->setObjectName(name);
  // With &w as the context object, the connection ends with the window; the bool argument of
  // triggered is dropped because the functor takes none.
  QObject::connect(a, &QAction::triggered, &w, after_edit(w, std::move(command)));
  return a;
}

}  // namespace

MainMenus::MainMenus(MainWindow& w, bool check_updates_at_start) {
  // Adds a captioned action to the given menu and wires it, returning the QAction so a caller can
  // chain setShortcut.
  auto item = [&w](QMenu* menu, const char* name, const QString& caption,
                   std::function<void()> command) {
    return wire(w, menu->addAction(caption), QString::fromUtf8(name), std::move(command));
  };

  // Alt+F opens the file menu; its four commands have the platform's standard keys. A key,
  // like the toolbar, leaves the focus in the box being edited.
  QMenu* file = w.menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
  file->setObjectName(QStringLiteral("mnu_file"));
  item(file, "new", QStringLiteral("新規作成（&N）"), [&w] { w.new_project(); })
      ->setShortcut(QKeySequence::New);
  item(file, "open", QStringLiteral("開く（&O）"), [&w] { w.open_project(); })
      ->setShortcut(QKeySequence::Open);
  file->addSeparator();
  item(file, "save", QStringLiteral("上書き保存（&S）"), [&w] { w.save_project(); })
      ->setShortcut(QKeySequence::Save);
  item(file, "add_save", QStringLiteral("名前を付けて保存（&A）"), [&w] { w.save_project_as(); });
  file->addSeparator();
  item(file, "printout", QStringLiteral("帳票印刷（&P）"), [&w] { w.print_report(); })
      ->setShortcut(QKeySequence::Print);
  // The recent-file entries sit between the print item and the last separator; MainMenus owns the
  // list.
  recent_files_ = std::make_unique<RecentFiles>(
      &w, file, after_edit(w, [&w](int n) { w.open_recent_file(n); }));
  file->addSeparator();
  item(file, "end", QStringLiteral("システムの終了"), [&w] { w.end_program(); });

  QMenu* opt = w.menuBar()->addMenu(QStringLiteral("オプション"));
  opt->setObjectName(QStringLiteral("mnu_opt"));
  item(opt, "custom", QStringLiteral("カスタマイズ"), [&w] { w.options(); });

  QMenu* dsp = w.menuBar()->addMenu(QStringLiteral("表示"));
  dsp->setObjectName(QStringLiteral("mnu_dsp"));
  item(dsp, "a_dsp", QStringLiteral("全体"), [&w] { w.view().view_whole_section(); });
  item(dsp, "b_dsp", QStringLiteral("拡大"), [&w] { w.view().enter_zoom_in_mode(); });
  item(dsp, "s_dsp", QStringLiteral("縮小"), [&w] { w.view().enter_zoom_out_mode(); });

  QMenu* inp = w.menuBar()->addMenu(QStringLiteral("データ入力"));
  inp->setObjectName(QStringLiteral("mnu_inp"));
  // Captions follow menu position k, not the category index. choose_input_menu_item maps k through
  // kCategoryOrder, so item 5 "土圧作用点" opens kCategoryOrder[5], the earth-pressure page.
  static const char* const kInpCaptions[kInputPageCount] = {
      "設計条件", "本体工", "改良体", "地表面", "支持層", "土圧作用点", "寸法線"};
  // Object names run inp_menu_0, inp_menu_1 and so on, by menu position.
  for (int k = 0; k < kInputPageCount; ++k)
    wire(w, inp->addAction(QString::fromUtf8(kInpCaptions[k])),
         QStringLiteral("inp_menu_%1").arg(k), [&w, k] { w.choose_input_menu_item(k); });

  QMenu* cal = w.menuBar()->addMenu(QStringLiteral("安定計算"));
  cal->setObjectName(QStringLiteral("mnu_cal"));
  item(cal, "cal", QStringLiteral("実行"), [&w] { w.calculate(); });
  item(cal, "ans", QStringLiteral("結果表示"), [&w] { w.show_results(); });
  cal->addSeparator();
  item(cal, "hensin", QStringLiteral("偏心傾斜による検討"), [&w] { w.eccentric_check(); });

  QMenu* hlp = w.menuBar()->addMenu(QStringLiteral("ヘルプ"));
  hlp->setObjectName(QStringLiteral("mnu_hlp"));
  item(hlp, "help", QStringLiteral("操作説明書"), [&w] { w.open_manual(); });
  item(hlp, "help2", QStringLiteral("商品概説書"), [&w] { w.open_product_overview(); });
  hlp->addSeparator();
  item(hlp, "ver", QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)"), [&w] { w.about(); });
  hlp->addSeparator();
  item(hlp, "revrec", QStringLiteral("更新履歴の確認(&R)"), [&w] { w.show_update_history(); });
  item(hlp, "update", QStringLiteral("最新バージョンの確認(&U)"), [&w] { w.check_for_updates(); });
  // The pointer is kept so MainWindow can set the check mark when it toggles the flag and again
  // during load.
  update_check_action_ =
      item(hlp, "newver", QStringLiteral("起動時に最新バージョンをチェック(&V)"),
           [&w] { w.toggle_update_check_at_start(); });
  update_check_action_->setCheckable(true);
  update_check_action_->setChecked(check_updates_at_start);
  // Built after the menus, so every menu item exists before the first toolbar button.
  build_toolbar(w);
}

void MainMenus::build_toolbar(MainWindow& w) {
  // setMovable(false) keeps the toolbar fixed in place.
  toolbar_ = w.addToolBar(QStringLiteral("Toolbar1"));
  toolbar_->setObjectName(QStringLiteral("toolbar"));
  toolbar_->setMovable(false);
  toolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  struct Button {
    ToolbarButton button;
    const char* name;  // the object name
    const char* text;
    QStyle::StandardPixmap icon;
    bool separator_after;
  };
  using B = ToolbarButton;
  // The table order is the button order. separator_after splits the buttons into groups:
  // new/open/save, calculate/print, whole/zoom in/zoom out, and help.
  static const Button kButtons[] = {
      {B::new_project, "toolbar_new", "新規", QStyle::SP_FileIcon, false},
      {B::open_project, "toolbar_open", "開く", QStyle::SP_DialogOpenButton, false},
      {B::save_project, "toolbar_save", "上書き保存", QStyle::SP_DialogSaveButton, true},
      {B::calculate, "toolbar_calculate", "計算", QStyle::SP_MediaPlay, false},
      {B::print_report, "toolbar_print", "印刷", QStyle::SP_FileDialogDetailedView, true},
      {B::whole_section, "toolbar_whole", "全表示", QStyle::SP_TitleBarMaxButton, false},
      {B::zoom_in, "toolbar_zoom_in", "拡大", QStyle::SP_ArrowUp, false},
      {B::zoom_out, "toolbar_zoom_out", "縮小", QStyle::SP_ArrowDown, true},
      {B::manual, "toolbar_manual", "ヘルプ", QStyle::SP_DialogHelpButton, false},
  };
  for (const Button& b : kButtons) {
    // A copy of the enum value is taken, so each lambda carries its own button for
    // press_toolbar_button's switch.
    const ToolbarButton button = b.button;
    // Stored at the enum's index, so toolbar_button(ToolbarButton) finds it; MainWindow passes the
    // whole, zoom-in and zoom-out buttons to the section view.
    toolbar_buttons_[static_cast<int>(b.button)] =
        wire(w, toolbar_->addAction(w.style()->standardIcon(b.icon), QString::fromUtf8(b.text)),
             QString::fromLatin1(b.name), [&w, button] { w.press_toolbar_button(button); });
    if (b.separator_after) toolbar_->addSeparator();
  }
}

}  // namespace qvt::shell
