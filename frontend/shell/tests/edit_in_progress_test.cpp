// The edit still in its box when a command starts. The toolbar's buttons and the file menu's
// keys take no focus, so the box or grid cell being typed into is still open when 計算 or
// 上書き保存 runs: the command finishes it first, as leaving it would. Each case opens a copy of
// a shipped sample, types as a person does without leaving the box (or with a grid cell's editor
// still open), presses the toolbar button at once (or the key), and reads the line of the
// engines' input (QVTAJKN.CAL) or of the saved project (.MSJ, the same layout) that holds the
// value: it holds what the box shows. A value the box refuses goes back and nothing is saved or
// run. A value outside its range that a file brings in is named by its page and box when the
// file opens, and stops the run before anything is written.
#include "common/textfile.h"
#include "frontend/dialogs/widgets/layer_block_dialog_widget.h"
#include "frontend/model/folders.h"
#include "frontend/pages/widgets/design_conditions_view.h"
#include "frontend/pages/widgets/ground_surface_view.h"
#include "frontend/pages/widgets/improved_body_view.h"
#include "frontend/pages/widgets/superstructure_view.h"
#include "frontend/section/view.h"
#include "frontend/shell/main_window.h"
#include "frontend/shell/section_view.h"
#include "frontend/shell/tests/shell_test_support.h"
#include "frontend/shell/value_ranges.h"
#include "frontend/widgets/edit_grid.h"
#include "frontend/widgets/text_box_focus.h"

#include <QAbstractItemModel>
#include <QAbstractButton>
#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qvt::shell::testing {
namespace {

namespace fs = std::filesystem;

// The wall sample: 上部工 X 3; 改良体 X 0, B 18, Dh1 = Dh2 = -15, Ll 3; water 10.1 kN/m3; one
// fill layer (top 4, 18 in air, 10 submerged); surface points (14, 3), (16, 4), (44, 4); no
// surcharge range. The block sample: B 16, both bottoms -15.
const char* const kWall = "sample_wall_caisson_clay";
const char* const kBlock = "sample_block_rectangle_sand";

// How the command is given.
enum class Command { calculate_button, save_button, save_key };

// Where the value is typed: a box, or a grid cell whose editor stays open.
enum class Field {
  check_point_x,  // 上部工 X
  body_x,         // 改良体 X
  body_b,         // 改良体 B
  body_dh1,       // 改良体 Dh1
  body_dh2,       // 改良体 Dh2
  form_ll,        // 改良体の形状, 壁式 Ll
  fill_air,       // 地表面 形状, 盛土層 空中重量 of the first layer (an open cell)
  point_y,        // 地表面 形状, the second surface point's Y (an open cell)
  range_seismic,  // 地表面 上載荷重, the first range's seismic load (an open cell)
};

struct TypedCase {
  const char* sample;
  Field field;
  const char* typed;
  Command command;
  int line;              // of QVTAJKN.CAL for a run, of the .MSJ for a save (1-based)
  const char* expected;  // the line as it must read
};

// Each expected line is the sample's line with the typed value put in its place: the line's
// other items are the sample's (the check point X of both load cases, line 508 normal and 514
// seismic, is written from the one box).
const TypedCase kTyped[] = {
    {kWall, Field::check_point_x, "5", Command::calculate_button, 508, "5"},
    {kWall, Field::check_point_x, "5", Command::calculate_button, 514, "5"},
    {kWall, Field::body_b, "21", Command::calculate_button, 59, "21"},
    {kWall, Field::fill_air, "19", Command::calculate_button, 82, "19,0,0"},
    {kWall, Field::check_point_x, "7", Command::save_button, 508, "7"},
    {kWall, Field::check_point_x, "7", Command::save_key, 514, "7"},
    {kBlock, Field::body_dh2, "-16", Command::save_button, 61, "-16"},
    {kWall, Field::form_ll, "4", Command::save_key, 66, "4"},
    {kWall, Field::point_y, "4.5", Command::save_button, 116, "3,4.5,4,0,0"},
    {kWall, Field::range_seismic, "5", Command::save_button, 137, "5,0,0,0,0"},
};

class EditInProgressTest : public ShellTest {
 protected:
  EditInProgressTest() {
    model::prepare_work_folder(install(), work());
    window = std::make_unique<MainWindow>(ui, install(), work(), "", false);
    window->load();
    window->show();
    window->activateWindow();
    EXPECT_TRUE(testing::active(window.get()));
  }

  // Opens a copy of the shipped sample `name` in a folder of its own; returns its .MSJ.
  fs::path open_copy(const char* name, const std::string& folder_name) {
    const fs::path folder = path(folder_name);
    fs::create_directories(folder);
    for (const char* ext : {".MSJ", ".MBJ"})
      fs::copy_file(shipped(name, ext), folder / (std::string(name) + ext));
    ui.files.push_back(QString::fromStdString((folder / name).string() + ".MSJ"));
    window->open_project();
    ui.shown.clear();
    return folder / (std::string(name) + ".MSJ");
  }
  static fs::path shipped(const char* name, const char* ext) {
    return fs::path(QVT_SOURCE_DIR) / "data" / "samples" / (std::string(name) + ext);
  }

  void choose_page(int category) {
    QTest::mouseClick(
        window->findChild<QRadioButton*>(QStringLiteral("category_%1").arg(category)),
        Qt::LeftButton);
    QApplication::processEvents();
  }

  // Types `text` over the whole text of `box` and stays in it.
  static void type_into(QLineEdit* box, const char* text) {
    box->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(box->hasFocus()) << box->objectName().toStdString();
    box->selectAll();
    QTest::keyClicks(box, QString::fromUtf8(text));
  }

  // Opens the editor of a grid cell (row 1 is the first data row) and types `text` into it;
  // `commit` presses Return, otherwise the editor stays open.
  static void type_into_cell(widgets::EditGrid* grid, int row, int col, const char* text,
                             bool commit) {
    ASSERT_TRUE(grid->isVisible());
    grid->setFocus();
    grid->setCurrentCell(row - 1, col);
    QApplication::processEvents();
    // Moving there may have opened the editor already.
    if (QApplication::focusWidget() == grid) grid->edit(grid->model()->index(row - 1, col));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "no cell editor opened at " << row << ", " << col;
    editor->selectAll();
    QTest::keyClicks(editor, QString::fromUtf8(text));
    if (commit) {
      QTest::keyClick(editor, Qt::Key_Return);
      QApplication::processEvents();
    }
  }

  void type(Field field, const char* text) {
    switch (field) {
      case Field::check_point_x:
        choose_page(1);
        type_into(window->pages().superstructure_view().check_point_box(pages::kCheckPointX),
                  text);
        return;
      case Field::body_x:
      case Field::body_b:
      case Field::body_dh1:
      case Field::body_dh2:
      case Field::form_ll: {
        choose_page(2);
        pages::ImprovedBodyView& body = window->pages().improved_body_view();
        body.inner_tabs()->setCurrentIndex(field == Field::form_ll ? 1 : 0);
        QApplication::processEvents();
        type_into(field == Field::body_x     ? body.body_box(pages::kBoxX)
                  : field == Field::body_b   ? body.body_box(pages::kBoxB)
                  : field == Field::body_dh1 ? body.body_box(pages::kBoxDh1)
                  : field == Field::body_dh2 ? body.body_box(pages::kBoxDh2)
                                             : body.form_box_edit(pages::form_box(
                                                   pages::kWallForm, pages::kLl)),
                  text);
        return;
      }
      case Field::fill_air:
      case Field::point_y:
      case Field::range_seismic: {
        choose_page(3);
        pages::GroundSurfaceView& ground = window->pages().ground_surface_view();
        ground.inner_tabs()->setCurrentIndex(field == Field::range_seismic ? 2 : 1);
        QApplication::processEvents();
        if (field == Field::fill_air) {
          // No., top level, unit weight in air, submerged.
          type_into_cell(ground.grid(pages::GroundGrid::layers), 1, 2, text, false);
        } else if (field == Field::point_y) {
          // No., X, Y.
          type_into_cell(ground.grid(pages::GroundGrid::points), 2, 2, text, false);
        } else {
          // No., Xmin, Xmax, normal load, seismic load: a new range from 20 to 30 with 10
          // kN/m2 in the normal case, its seismic load still being typed.
          widgets::EditGrid* ranges = ground.grid(pages::GroundGrid::ranges);
          type_into_cell(ranges, 1, 1, "20", true);
          type_into_cell(ranges, 1, 2, "30", true);
          type_into_cell(ranges, 1, 3, "10", true);
          type_into_cell(ranges, 1, 4, text, false);
        }
        return;
      }
    }
  }

  // Clicks the toolbar button as the mouse does: the button takes no focus.
  void click_toolbar(ToolbarButton button) {
    auto* bar = window->findChild<QToolBar*>(QStringLiteral("toolbar"));
    QWidget* b = bar->widgetForAction(window->toolbar_button(button));
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
  }

  // Gives a command with the focus where the typing left it.
  void give(Command command) {
    switch (command) {
      case Command::calculate_button: click_toolbar(ToolbarButton::calculate); break;
      case Command::save_button: click_toolbar(ToolbarButton::save_project); break;
      case Command::save_key: {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
        break;
      }
    }
  }

  std::string prompt_line() { return window->view().prompt_label()->text().toStdString(); }

  // Types `typed` into the improved body's Dh1 and stays in it; the question to come is
  // answered Yes, and a layer dialog opened meanwhile leaves its sea bottom in `bottom`.
  void type_dh1_answering_yes(const char* typed, std::string& bottom) {
    type(Field::body_dh1, typed);
    ui.shown.clear();
    ui.answers = {Answer::Yes};
    ui.on_dialog = [&bottom](QDialog& d) {
      auto& f = dynamic_cast<dialogs::LayerBlockDialogWidget&>(d);
      bottom = f.box(dialogs::LayerBlockDialog::kSeaBottom)->text().toStdString();
    };
  }

  std::unique_ptr<MainWindow> window;
};

TEST_F(EditInProgressTest, TheCommandTakesTheValueStillInItsBoxOrCell) {
  int n = 0;
  for (const TypedCase& c : kTyped) {
    SCOPED_TRACE(std::string(c.sample) + " field " + std::to_string(static_cast<int>(c.field)) +
                 " typed " + c.typed + " line " + std::to_string(c.line));
    fs::remove(work() / "QVTAJKN.CAL");
    const fs::path saved = open_copy(c.sample, "case" + std::to_string(n++));
    type(c.field, c.typed);
    // A body widened to 21 m first offers to move what stood at its land end (answered No);
    // then the land-side action points left at x 18 lie inside it, and the run asks whether to
    // go on (after the question to save the changed project, answered No).
    ui.answers.clear();
    if (c.field == Field::body_b) ui.answers = {Answer::No, Answer::No, Answer::Yes};
    if (c.field == Field::body_dh1 || c.field == Field::body_dh2) ui.answers = {Answer::Yes};
    give(c.command);
    const fs::path file =
        c.command == Command::calculate_button ? work() / "QVTAJKN.CAL" : saved;
    const auto text = read_file_bytes(file);
    ASSERT_TRUE(text.has_value()) << file;
    const std::vector<std::string> lines = split_lines(*text);
    ASSERT_GE(lines.size(), static_cast<std::size_t>(c.line));
    EXPECT_EQ(lines[c.line - 1], c.expected);
    if (c.command != Command::calculate_button) {
      // What was saved is the project: the close asks nothing.
      ui.shown.clear();
      EXPECT_TRUE(window->close());
      EXPECT_TRUE(ui.box_texts().empty()) << ui.box_texts().front();
      window->show();
      window->activateWindow();
      ASSERT_TRUE(testing::active(window.get()));
    }
  }
}

// A value the box refuses goes back with its notice and the command stops: the wall sample's
// water unit weight (10.1, shown 10.100) typed as -5 is neither run nor saved, and the page and
// the model keep 10.1.
TEST_F(EditInProgressTest, ARefusedValueStopsTheCommand) {
  for (const Command command : {Command::calculate_button, Command::save_button,
                                Command::save_key}) {
    SCOPED_TRACE(static_cast<int>(command));
    fs::remove(work() / "QVTAJKN.CAL");
    const fs::path saved = open_copy(kWall, "refused" + std::to_string(static_cast<int>(command)));
    choose_page(0);
    QLineEdit* water = window->pages().design_conditions_view().txt(pages::kWaterUnitWeightBox);
    type_into(water, "-5");
    give(command);
    QApplication::processEvents();  // the notice follows the focus change
    EXPECT_EQ(water->text(), QStringLiteral("10.100"));
    EXPECT_EQ(prompt_line(), widgets::kMsgOutOfRange);
    EXPECT_FALSE(exists_in_work("QVTAJKN.CAL")) << "nothing is run";
    const auto now = read_file_bytes(saved);
    const auto original = read_file_bytes(shipped(kWall, ".MSJ"));
    ASSERT_TRUE(now && original);
    EXPECT_TRUE(*now == *original) << "nothing is saved";
    EXPECT_TRUE(ui.box_texts().empty()) << ui.box_texts().front();
    window->pages().store_design_conditions_page();
    EXPECT_DOUBLE_EQ(window->model().conditions.water_unit_weight, 10.1);
  }
}

// The same for every command the window offers, given as the user gives it: every item of every
// menu and every toolbar button (walked, not listed, so a command added later is checked too),
// the button 上部工の入れ替え and a page button. Each shows no dialog or question, opens nothing,
// changes nothing, and the window stays on its page.
TEST_F(EditInProgressTest, EveryCommandStopsOnARefusedValue) {
  open_copy(kWall, "every");
  struct Given {
    std::string what;
    std::function<void()> give;
  };
  std::vector<Given> commands;
  std::function<void(QMenu*)> walk = [&](QMenu* menu) {
    for (QAction* a : menu->actions()) {
      if (a->menu()) {
        walk(a->menu());
      } else if (!a->isSeparator()) {
        commands.push_back({menu->title().toStdString() + " / " + a->text().toStdString() + " (" +
                                a->objectName().toStdString() + ")",
                            [a] { a->trigger(); }});
      }
    }
  };
  for (QAction* a : window->menuBar()->actions()) {
    ASSERT_NE(a->menu(), nullptr) << a->text().toStdString();
    walk(a->menu());
  }
  auto* bar = window->findChild<QToolBar*>(QStringLiteral("toolbar"));
  for (QAction* a : bar->actions())
    if (!a->isSeparator())
      commands.push_back({"toolbar / " + a->text().toStdString(), [this, bar, a] {
                            QWidget* b = bar->widgetForAction(a);
                            ASSERT_EQ(b->focusPolicy(), Qt::NoFocus);
                            QTest::mouseClick(b, Qt::LeftButton);
                          }});
  // The menus hold 31 commands: ファイル 11 (its five recent-file items included), オプション 1,
  // 表示 3, データ入力 7, 安定計算 3, ヘルプ 6; the toolbar 9.
  EXPECT_EQ(commands.size(), 40u);
  commands.push_back({"上部工の入れ替え", [&] {
                        QTest::mouseClick(window->replace_superstructure_button(), Qt::LeftButton);
                      }});
  commands.push_back({"改良体のページ", [&] { choose_page(2); }});
  const bool check_at_start = window->check_updates_at_start();
  for (const Given& c : commands) {
    SCOPED_TRACE(c.what);
    QLineEdit* water = window->pages().design_conditions_view().txt(pages::kWaterUnitWeightBox);
    type_into(water, "-5");
    ui.shown.clear();
    c.give();
    QApplication::processEvents();
    EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().text;
    EXPECT_EQ(water->text(), QStringLiteral("10.100"));
    EXPECT_FALSE(water->hasFocus());
    EXPECT_EQ(prompt_line(), widgets::kMsgOutOfRange);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->current_page(), 0);
    EXPECT_EQ(window->check_updates_at_start(), check_at_start);
    EXPECT_TRUE(window->project_name().endsWith(QStringLiteral("/every/%1.MSJ").arg(kWall)));
  }
}

// 新規作成 by its key with an edit in progress: the edit is a change, so the question to save it
// comes first (Cancel keeps the project and the typed value); a switch to another page takes
// the value too, and a refused one keeps the page.
TEST_F(EditInProgressTest, NewProjectAndAPageSwitchTakeTheEditFirst) {
  open_copy(kWall, "new");
  type(Field::check_point_x, "7");
  ui.answers = {Answer::Cancel};
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_EQ(ui.box_texts(),
            std::vector<std::string>{"現在開いているデータが保存されていません。保存しますか？"});
  EXPECT_EQ(window->model().conditions.body_reactions[0].check_x, 7);
  EXPECT_TRUE(window->project_name().endsWith(QStringLiteral("/new/%1.MSJ").arg(kWall)));

  // The menu "データ入力" takes no focus either: 改良体, with B refused there, stays.
  choose_page(2);
  QLineEdit* b = window->pages().improved_body_view().body_box(pages::kBoxB);
  type_into(b, "-5");
  QAction* ground = window->findChild<QAction*>(QStringLiteral("inp_menu_3"));  // 地表面
  ground->trigger();
  EXPECT_EQ(window->current_page(), 2);
  EXPECT_TRUE(window->findChild<QRadioButton*>(QStringLiteral("category_2"))->isChecked());
  EXPECT_EQ(b->text(), QStringLiteral("18.000"));
  type_into(b, "21");
  ground->trigger();
  EXPECT_EQ(window->current_page(), 3);
  EXPECT_EQ(window->model().conditions.body_dims.width, 21);
}

// The file menu opens with Alt+F; new, open, save and print have the platform's keys.
TEST_F(EditInProgressTest, TheFileMenuHasItsMnemonicAndStandardKeys) {
  auto* file = window->findChild<QMenu*>(QStringLiteral("mnu_file"));
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->title(), QStringLiteral("ファイル(&F)"));
  const struct {
    const char* item;
    QKeySequence::StandardKey key;
  } keys[] = {{"new", QKeySequence::New},
              {"open", QKeySequence::Open},
              {"save", QKeySequence::Save},
              {"printout", QKeySequence::Print}};
  for (const auto& k : keys) {
    auto* a = window->findChild<QAction*>(QString::fromLatin1(k.item));
    ASSERT_NE(a, nullptr) << k.item;
    EXPECT_EQ(a->shortcut(), QKeySequence(k.key)) << k.item;
  }
}

// A copy of the wall sample whose water unit weight (line 10) reads -5, as a file written
// elsewhere could: it opens as it is, with the value named; 計算 names it again and writes
// nothing, and the engines are never started.
TEST_F(EditInProgressTest, AValueOutsideItsRangeIsNamedOnOpenAndStopsTheRun) {
  const fs::path folder = path("outside");
  fs::create_directories(folder);
  fs::copy_file(shipped(kWall, ".MBJ"), folder / (std::string(kWall) + ".MBJ"));
  const auto original = read_file_bytes(shipped(kWall, ".MSJ"));
  ASSERT_TRUE(original.has_value());
  std::string text = *original;
  const std::string line10 = "\r\n10.1\r\n";
  const std::size_t at = text.find(line10);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, line10.size(), "\r\n-5\r\n");
  write_file_bytes(folder / (std::string(kWall) + ".MSJ"), text);

  const std::string named =
      "設計条件「水の単位体積重量」 -5（0 を超え 20 以下）";
  ui.files.push_back(QString::fromStdString((folder / kWall).string() + ".MSJ"));
  window->open_project();
  EXPECT_TRUE(window->project_name().endsWith(QStringLiteral("/outside/%1.MSJ").arg(kWall)));
  EXPECT_EQ(window->model().conditions.water_unit_weight, -5);
  EXPECT_EQ(ui.box_texts(), std::vector<std::string>{std::string(kMsgOpenedOutsideRanges) +
                                                     "\n\n" + named});
  ui.shown.clear();
  click_toolbar(ToolbarButton::calculate);
  EXPECT_EQ(ui.box_texts(),
            std::vector<std::string>{std::string(kMsgRunOutsideRanges) + "\n\n" + named});
  EXPECT_FALSE(exists_in_work("QVTAJKN.CAL"));
}


// The body's X or B changed: one question lists what stood at its old ends, and the answer
// decides what is saved. The wall sample (X 0, B 18): the land-side action points (.MSJ line
// 51, "18,18,18,0,0"), the wall-top surcharge's Xmax (line 139, "18,0,0,0") and the backfill's
// land edge (.MBJ line 152, its vertices' x relative to its reference x 14: "...,2,4,4,..."
// for absolute 16, 18, 18) all stand at the land end 18. B 29.5 with Yes: 29.5 each, the edge
// 29.5 - 14 = 15.5 relative. No: all stay at 18. X 2 with Yes: the land end 2 + 18 = 20, the
// edge 20 - 14 = 6 relative, and the sea-side action points (line 44), which stood at the sea
// end 0, go to 2 with it. The backfill's label (.MBJ line 148) stands at the mean of its eight
// corners, (124.5 / 8, -35.5 / 8) = (15.5625, -4.4375); it moves with the two corners at 18:
// by 2 x 11.5 / 8 to 18.4375 for B 29.5, by 2 x 2 / 8 to 16.0625 for X 2.
TEST_F(EditInProgressTest, AChangedBodyOffersToMoveWhatStoodAtItsEnds) {
  const struct {
    Field field;
    const char* typed;
    Answer answer;
    const char* listed;  // a line of the question
    const char* points;  // .MSJ line 51
    const char* top;     // .MSJ line 139
    const char* edge;    // .MBJ line 152
    const char* top_box;  // the design conditions' box of that Xmax
    const char* sea_points;  // .MSJ line 44
    const char* label;       // .MBJ line 148, the backfill's label
  } cases[] = {
      {Field::body_b, "29.5", Answer::Yes, "主働側の土圧作用点 1：x = 18.000 → 29.500 m",
       "29.5,29.5,29.5,0,0", "29.5,0,0,0", "1,1,0.5,0,0,2,15.5,15.5,9999,9999", "29.500",
       "0,0,0,0,0", "18.4375,-4.4375"},
      {Field::body_b, "29.5", Answer::No, "ブロック4《裏込め》の頂点 8：x = 18.000 → 29.500 m",
       "18,18,18,0,0", "18,0,0,0", "1,1,0.5,0,0,2,4,4,9999,9999", "18.000", "0,0,0,0,0",
       "15.5625,-4.4375"},
      {Field::body_x, "2", Answer::Yes, "受働側の土圧作用点 1：x = 0.000 → 2.000 m",
       "20,20,20,0,0", "20,0,0,0", "1,1,0.5,0,0,2,6,6,9999,9999", "20.000", "2,2,0,0,0",
       "16.0625,-4.4375"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.answer == Answer::Yes ? " yes" : " no"));
    const fs::path saved = open_copy(kWall, "move" + std::to_string(n++));
    type(c.field, c.typed);
    ui.answers = {c.answer};
    give(Command::save_button);
    const std::vector<std::string> boxes = ui.box_texts();
    ASSERT_EQ(boxes.size(), 1u) << "one question";
    EXPECT_NE(boxes[0].find(c.listed), std::string::npos) << boxes[0];
    const auto msj = read_file_bytes(saved);
    const auto mbj = read_file_bytes(fs::path(saved).replace_extension(".MBJ"));
    ASSERT_TRUE(msj && mbj);
    const std::vector<std::string> conditions = split_lines(*msj), blocks = split_lines(*mbj);
    ASSERT_GE(conditions.size(), 139u);
    ASSERT_GE(blocks.size(), 152u);
    EXPECT_EQ(conditions[51 - 1], c.points);
    EXPECT_EQ(conditions[139 - 1], c.top);
    EXPECT_EQ(blocks[152 - 1], c.edge);
    EXPECT_EQ(conditions[44 - 1], c.sea_points);
    EXPECT_EQ(blocks[148 - 1], c.label);
    // The page shows what was saved.
    choose_page(0);
    EXPECT_EQ(window->pages()
                  .design_conditions_view()
                  .txt(pages::surcharge_box(0, pages::kSurchargeXmax))
                  ->text()
                  .toStdString(),
              c.top_box);
    if (c.answer == Answer::No) {
      // Left where they stood, the points inside the body stop the run at its question.
      fs::remove(work() / "QVTAJKN.CAL");
      ui.shown.clear();
      ui.answers = {Answer::No};
      click_toolbar(ToolbarButton::calculate);
      ASSERT_EQ(ui.box_texts().size(), 1u);
      EXPECT_NE(ui.box_texts()[0].find(
                    "主働側の土圧作用点 1（x = 18.000 m）が改良体の内側にあります。"),
                std::string::npos);
      EXPECT_FALSE(exists_in_work("QVTAJKN.CAL"));
    }
  }
}

// 登録 or an operation option (編集) clicked while the improved body's Dh1 still holds what was
// typed: neither takes the focus (one that took it would ask the body's question while the
// mouse is down, the question would take the release and the click would be lost), the box is
// left first with its question answered, then the layer dialog opens on the body as it now
// stands, or the operation is chosen. A typed text the box refuses goes back, and nothing
// opens or is chosen.
TEST_F(EditInProgressTest, RegisterAndTheOperationsLeaveTheBodyBoxFirst) {
  const struct {
    bool register_button;  // else the option 編集
    const char* typed;
    bool takes;               // the dialog opens, or the option is chosen
    const char* dialog_bottom;  // the dialog's sea bottom
  } cases[] = {{true, "-18", true, "-18.000"},
               {true, "abc", false, nullptr},
               {false, "abc", false, nullptr},
               {false, "-18", true, nullptr}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.register_button ? "登録 " : "編集 ") + c.typed);
    open_copy(kWall, "register" + std::to_string(n++));
    pages::ImprovedBodyView& body = window->pages().improved_body_view();
    QAbstractButton* clicked =
        c.register_button ? static_cast<QAbstractButton*>(body.register_button())
                          : body.operation_option(section::kEditSoilBlock);
    EXPECT_FALSE(clicked->focusPolicy() & Qt::ClickFocus);
    std::string bottom;
    type_dh1_answering_yes(c.typed, bottom);
    QTest::mouseClick(clicked, Qt::LeftButton);
    QApplication::processEvents();
    ui.on_dialog = nullptr;
    int asked = 0;
    for (const std::string& t : ui.box_texts())
      asked += t.find("改良体に合わせて移動しますか") != std::string::npos;
    EXPECT_EQ(asked, c.takes ? 1 : 0);
    if (c.register_button) {
      EXPECT_EQ(ui.count(Shown::What::Dialog), c.takes ? 1 : 0);
      if (c.takes) {
        EXPECT_EQ(bottom, c.dialog_bottom);
      }
    } else {
      EXPECT_EQ(body.operation_option(section::kEditSoilBlock)->isChecked(), c.takes);
      EXPECT_EQ(window->pages().improved_body().state().operation,
                c.takes ? section::kEditSoilBlock : section::kNoSoilBlockOperation);
    }
  }
}

// A click in the picture while Dh1 still holds what was typed (the wall sample, 編集 chosen,
// the body's improved layer clicked at its middle (9, -12.5) until its dialog opens): the
// picture takes no focus, so the click leaves the box first. The body's question comes before
// the dialog, never over it, and the dialog opens on the bottom as answered. A typed text the
// box refuses goes back and the click does nothing.
TEST_F(EditInProgressTest, APictureClickLeavesTheBodyBoxFirst) {
  const struct {
    const char* typed;
    bool opens;
  } cases[] = {{"-18", true}, {"abc", false}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    open_copy(kWall, "picture" + std::to_string(n++));
    choose_page(2);
    pages::ImprovedBodyView& body = window->pages().improved_body_view();
    QTest::mouseClick(body.operation_option(section::kEditSoilBlock), Qt::LeftButton);
    ASSERT_EQ(window->pages().improved_body().state().operation, section::kEditSoilBlock);
    std::string bottom;
    type_dh1_answering_yes(c.typed, bottom);
    QWidget* picture = window->view().picture_widget();
    for (int click = 0; click < 2 && ui.count(Shown::What::Dialog) == 0; ++click) {
      const section::PicturePoint p =
          section::picture_point(window->view().picture().view(), 9, -12.5);
      QTest::mouseClick(picture, Qt::LeftButton, {},
                        QPoint(widgets::twips_to_pixels(p.x), widgets::twips_to_pixels(p.y)));
      QApplication::processEvents();
    }
    ui.on_dialog = nullptr;
    std::vector<Shown::What> order;
    for (const Shown& s : ui.shown) order.push_back(s.what);
    if (c.opens) {
      EXPECT_EQ(order, (std::vector<Shown::What>{Shown::What::Box, Shown::What::Dialog}));
      EXPECT_EQ(bottom, "-18.000");
    } else {
      EXPECT_EQ(ui.count(Shown::What::Dialog), 0);
    }
  }
}

// The wall pattern's body has one bottom: Dh1 typed -16 takes Dh2 with it, on the page and in
// the saved file (.MSJ lines 60 and 61, both -15 in the sample). Where both sides' pressures
// ended (-15) is offered to follow, answered Yes: the action points' levels (.MSJ lines 47 and
// 54, the sea side's -10, -15 and the land side's 3, -10, -15) end at -16 too.
TEST_F(EditInProgressTest, TheWallPatternsBottomsMoveTogether) {
  const fs::path saved = open_copy(kWall, "bottom");
  type(Field::body_dh1, "-16");
  ui.answers = {Answer::Yes};
  give(Command::save_button);
  ASSERT_EQ(ui.box_texts().size(), 1u);
  EXPECT_NE(ui.box_texts()[0].find("受働側の土圧作用点 2：y = -15.000 → -16.000 m\n"
                                   "主働側の土圧作用点 3：y = -15.000 → -16.000 m"),
            std::string::npos)
      << ui.box_texts()[0];
  EXPECT_EQ(window->pages().improved_body_view().body_box(pages::kBoxDh2)->text(),
            QStringLiteral("-16.000"));
  const auto msj = read_file_bytes(saved);
  ASSERT_TRUE(msj.has_value());
  const std::vector<std::string> lines = split_lines(*msj);
  ASSERT_GE(lines.size(), 61u);
  EXPECT_EQ(lines[60 - 1], "-16");
  EXPECT_EQ(lines[61 - 1], "-16");
  EXPECT_EQ(lines[47 - 1], "-10,-16,0,0,0");
  EXPECT_EQ(lines[54 - 1], "3,-10,-16,0,0");
  // What was saved is the project: the close asks nothing.
  ui.shown.clear();
  EXPECT_TRUE(window->close());
  EXPECT_TRUE(ui.box_texts().empty());
}

}  // namespace
}  // namespace qvt::shell::testing
