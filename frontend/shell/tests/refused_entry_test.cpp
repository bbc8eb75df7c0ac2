// A value that a box refuses leaves the project exactly as it was. Each case opens a shipped
// sample in the main window, types the value into a box as a person does and leaves the box with
// Tab (a box of a block dialog: presses 終了, then 取消), saves, and finds both saved files equal
// to the sample, byte for byte; the refusal is said in the status bar or in a message box.
//
// Every message box is a real modal box here, closed as soon as it is shown: it takes the focus
// from the box the Tab was moving to, as the user's box does, so the focus changes arrive at the
// pages in the order they arrive for the user.
#include "frontend/dialogs/dialog_texts.h"
#include "frontend/dialogs/widgets/layer_block_dialog_widget.h"
#include "frontend/dialogs/widgets/polygon_block_dialog_widget.h"
#include "frontend/dialogs/widgets/rectangle_block_dialog_widget.h"
#include "frontend/model/body_ends.h"
#include "frontend/model/folders.h"
#include "frontend/model/input_check.h"
#include "frontend/model/soil_layers.h"
#include "frontend/pages/improved_layers.h"
#include "frontend/pages/widgets/improved_body_view.h"
#include "frontend/pages/widgets/superstructure_view.h"
#include "frontend/shell/input_pages.h"
#include "frontend/shell/main_window.h"
#include "frontend/shell/section_view.h"
#include "frontend/shell/tests/shell_test_support.h"
#include "frontend/widgets/text_box_focus.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qvt::shell::testing {
namespace {

namespace fs = std::filesystem;

using pages::BodyBox;
using pages::form_box;
using L = dialogs::LayerBlockDialog;
using P = dialogs::PolygonBlockDialog;
using R = dialogs::RectangleBlockDialog;

// Where the value is typed: a body box or a wall-form box of the page "改良体", or a box of the
// dialog that editing a block on the picture opens (a wall block's from the page "上部工", an
// improved-soil block's from the page "改良体").
enum class Target { body, form, rectangle, polygon, layer };

struct RefusedCase {
  const char* sample;
  Target target;
  int box;  // BodyBox, form_box(), or the dialog's Box
  const char* typed;
  std::string said;  // the status bar's notice, or the text of the message box
};

// Each sample's body: X 0, its soil block from -15 up to -10, Dh1 = Dh2 = -15; B 18 in the wall
// and lattice samples, 16 in the others.
const char* const kWall = "sample_wall_caisson_clay";
const char* const kBlock = "sample_block_rectangle_sand";
const char* const kLattice = "sample_lattice_block_clay";
const char* const kCircle = "sample_circle_counterfort_sand";

// The notice of a value outside what its box takes, naming the box, the value and the limit.
std::string refused(const char* page, const char* box, const char* value, const char* limit) {
  return model::refused_entry_notice({page, box, value, limit});
}
std::string body_notice(const char* box, const char* value, const char* limit) {
  return refused("改良体", box, value, limit);
}

const RefusedCase kCases[] = {
    // The width must be positive while the body has soil blocks.
    {kWall, Target::body, pages::kBoxB, "-5", body_notice("改良幅 Ｂ", "-5", "0 を超える")},
    {kWall, Target::body, pages::kBoxB, "0", body_notice("改良幅 Ｂ", "0", "0 を超える")},
    {kBlock, Target::body, pages::kBoxB, "-5", body_notice("改良幅 Ｂ", "-5", "0 を超える")},
    {kLattice, Target::body, pages::kBoxB, "0", body_notice("改良幅 Ｂ", "0", "0 を超える")},
    {kCircle, Target::body, pages::kBoxB, "-1", body_notice("改良幅 Ｂ", "-1", "0 を超える")},
    // The lattice body's long walls Bl1 = Bl2 = 3 need B 6 at least: B 5 would leave the short
    // walls' width Bs = 5 - 6 = -1.
    {kLattice, Target::body, pages::kBoxB, "5", body_notice("改良幅 Ｂ", "5", "Ｂｌ１＋Ｂｌ２ ＝ 6 以上")},
    // Unreadable or beyond any box.
    {kWall, Target::body, pages::kBoxB, "abc", widgets::kMsgNotANumber},
    {kWall, Target::body, pages::kBoxB, "1e999", widgets::kMsgOutOfRange},
    {kWall, Target::body, pages::kBoxX, "abc", widgets::kMsgNotANumber},
    {kWall, Target::body, pages::kBoxDh1, "x", widgets::kMsgNotANumber},
    // A bottom at or above the body's top (-10).
    {kWall, Target::body, pages::kBoxDh1, "0", body_notice("改良下限標高 Dh1", "0", "改良体上限 ＝ -10 未満")},
    {kWall, Target::body, pages::kBoxDh1, "-5", body_notice("改良下限標高 Dh1", "-5", "改良体上限 ＝ -10 未満")},
    {kWall, Target::body, pages::kBoxDh2, "-10", body_notice("改良下限標高 Dh2", "-10", "改良体上限 ＝ -10 未満")},
    {kBlock, Target::body, pages::kBoxDh2, "3", body_notice("改良下限標高 Dh2", "3", "改良体上限 ＝ -10 未満")},
    // The wall and lattice forms' dimensions.
    {kWall, Target::form, form_box(pages::kWallForm, pages::kLs), "abc", widgets::kMsgNotANumber},
    {kLattice, Target::form, form_box(pages::kLatticeForm, pages::kBl1), "1e999",
     widgets::kMsgOutOfRange},
    // The long wall must be positive, and Bl1 + Bl2 must fit in B 18 (Bl2 25: Bs -7; the
    // lattice body's Bl1 20 beside its Bl2 3: Bs -5).
    {kWall, Target::form, form_box(pages::kWallForm, pages::kLl), "-3",
     body_notice("長壁 Ｌｌ", "-3", "0 を超える")},
    {kWall, Target::form, form_box(pages::kWallForm, pages::kBl2), "25",
     body_notice("長壁 Ｂｌ２", "25", "Ｂ－Ｂｌ１ ＝ 18 以下")},
    {kLattice, Target::form, form_box(pages::kLatticeForm, pages::kBl1), "20",
     body_notice("長壁 Ｂｌ１", "20", "Ｂ－Ｂｌ２ ＝ 15 以下")},
    // The short walls must fit in the body's height, 5 m (-15 to -10): Ds 25 would leave
    // Dl = 5 - 25 = -20.
    {kWall, Target::form, form_box(pages::kWallForm, pages::kDs), "25",
     body_notice("短壁 Ｄｓ", "25", "改良高 ＝ 5 以下")},
    {kLattice, Target::form, form_box(pages::kLatticeForm, pages::kDs), "5.5",
     body_notice("短壁 Ｄｓ", "5.5", "改良高 ＝ 5 以下")},
    // The block dialogs: refused at 終了, or gone back in the box (終了 then takes the block as
    // it was).
    {kWall, Target::rectangle, R::kWidth, "-5", widgets::kMsgOutOfRange},
    {kWall, Target::rectangle, R::kWidth, "-2", widgets::kMsgOutOfRange},
    {kWall, Target::rectangle, R::kHeight, "0", widgets::kMsgOutOfRange},
    {kWall, Target::rectangle, R::kWidth, "abc", widgets::kMsgNotANumber},
    {kWall, Target::polygon, P::kRefX, "1e999", widgets::kMsgOutOfRange},
    // A layer's top below the improvement bottom (-15), and a unit weight no material has.
    {kBlock, Target::layer, L::kSeaTop, "-20",
     refused("改良土層", "改良土層上限 Y 港外側", "-20", "-15 以上")},
    {kBlock, Target::layer, L::kWet, "0",
     refused("改良土層", "単位体積重量 湿潤", "0", "0 を超え 100 以下")},
};

class RefusedEntryTest : public ShellTest {
 protected:
  RefusedEntryTest() {
    model::prepare_work_folder(install(), work());
    window = std::make_unique<MainWindow>(ui, install(), work(), "", false);
    window->load();
    window->show();
    // A box shown while the focus moves takes it, as the user's modal box does.
    ui.on_box = [](const Shown&) {
      QMessageBox box(QApplication::activeWindow());
      QTimer::singleShot(0, &box, &QMessageBox::accept);
      box.exec();
    };
  }

  // Opens a copy of the shipped sample `name` kept in `folder`.
  void open_copy(const char* name, const fs::path& folder) {
    fs::create_directories(folder);
    for (const char* ext : {".MSJ", ".MBJ"})
      fs::copy_file(shipped(name, ext), folder / (std::string(name) + ext));
    ui.files.push_back(QString::fromStdString((folder / name).string() + ".MSJ"));
    window->open_project();
    ui.shown.clear();
  }
  static fs::path shipped(const char* name, const char* ext) {
    return fs::path(QVT_SOURCE_DIR) / "data" / "samples" / (std::string(name) + ext);
  }

  // Clicks the left button at a world point of the section picture.
  void click_picture(double x, double y) {
    const section::ViewState& v = window->view().picture().view();
    const QPointF at((x - v.left_x) * v.scale / 15, (v.top_y - y) * v.scale / 15);
    QWidget* pic = window->view().picture_widget();
    QMouseEvent e(QEvent::MouseButtonPress, at, pic->mapToGlobal(at), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pic, &e);
  }

  // Types `text` over the whole text of `box` and leaves it with Tab.
  static void type_and_tab(QLineEdit* box, const char* text) {
    // The window a message box has given back the focus to, as the window system does.
    box->window()->activateWindow();
    ASSERT_TRUE(testing::active(box->window()));
    box->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(box->hasFocus()) << box->objectName().toStdString();
    box->selectAll();
    QTest::keyClicks(box, QString::fromUtf8(text));
    QTest::keyClick(box, Qt::Key_Tab);
    QApplication::processEvents();
  }

  // Opens the dialog of the first block of `type` by the picture's edit operation, types into
  // its box `box` and presses 終了; a dialog that stays open is closed with 取消.
  template <typename Widget, typename Box>
  void edit_block(int page, int operation, bool (*is_type)(const model::WallBlock&), int box,
                  const char* text) {
    window->findChild<QRadioButton*>(QStringLiteral("category_%1").arg(page))->click();
    QApplication::processEvents();
    QRadioButton* option = page == 1
        ? window->pages().superstructure_view().operation_option(operation)
        : window->pages().improved_body_view().operation_option(operation);
    option->click();
    int slot = 0;
    while (slot < model::MAX_WALL_BLOCKS && !is_type(window->model().wall_blocks[slot])) ++slot;
    ASSERT_LT(slot, model::MAX_WALL_BLOCKS);
    const model::BlockHead& h = window->model().wall_blocks[slot].polygon.head;
    bool shown = false;
    ui.on_dialog = [&](QDialog& d) {
      shown = true;
      auto& f = dynamic_cast<Widget&>(d);
      d.show();
      d.activateWindow();
      ASSERT_TRUE(testing::active(&d));
      type_and_tab(f.box(static_cast<Box>(box)), text);
      QApplication::processEvents();  // the notice follows the focus change
      const auto* line = d.findChild<QLabel*>(QStringLiteral("entry_notice"));
      dialog_notice = line && line->isVisible() ? line->text().toStdString() : std::string();
      QTest::mouseClick(f.finish_button(), Qt::LeftButton);
      if (d.isVisible()) QTest::mouseClick(f.cancel_button(), Qt::LeftButton);
      EXPECT_FALSE(d.isVisible());
    };
    click_picture(h.label_x, h.label_y);  // selects the block
    click_picture(h.label_x, h.label_y);  // opens its dialog
    ui.on_dialog = nullptr;
    EXPECT_TRUE(shown);
  }

  std::unique_ptr<MainWindow> window;
  std::string dialog_notice;  // what a block dialog's own notice line said
};

bool is_rectangle(const model::WallBlock& b) { return b.block_type == model::BLOCK_RECTANGLE; }
bool is_polygon(const model::WallBlock& b) { return b.block_type == model::BLOCK_POLYGON; }
bool is_layer(const model::WallBlock& b) { return model::is_soil_layer(b); }

TEST_F(RefusedEntryTest, ARefusedValueLeavesTheSavedProjectAsItWas) {
  int n = 0;
  for (const RefusedCase& c : kCases) {
    SCOPED_TRACE(std::string(c.sample) + " target " + std::to_string(static_cast<int>(c.target)) +
                 " box " + std::to_string(c.box) + " typed " + c.typed);
    const fs::path folder = path("case" + std::to_string(n++));
    dialog_notice.clear();
    open_copy(c.sample, folder);

    pages::ImprovedBodyView& body = window->pages().improved_body_view();
    QLineEdit* box = nullptr;
    QString before;
    switch (c.target) {
      case Target::body:
      case Target::form:
        window->findChild<QRadioButton*>(QStringLiteral("category_2"))->click();
        body.inner_tabs()->setCurrentIndex(c.target == Target::body ? 0 : 1);
        QApplication::processEvents();
        box = c.target == Target::body ? body.body_box(static_cast<BodyBox>(c.box))
                                       : body.form_box_edit(c.box);
        before = box->text();
        type_and_tab(box, c.typed);
        EXPECT_EQ(box->text(), before) << "the box keeps its value";
        break;
      case Target::rectangle:
        edit_block<dialogs::RectangleBlockDialogWidget, R::Box>(1, section::kEditWallBlock,
                                                                is_rectangle, c.box, c.typed);
        break;
      case Target::polygon:
        edit_block<dialogs::PolygonBlockDialogWidget, P::Box>(1, section::kEditWallBlock,
                                                              is_polygon, c.box, c.typed);
        break;
      case Target::layer:
        edit_block<dialogs::LayerBlockDialogWidget, L::Box>(2, section::kEditSoilBlock, is_layer,
                                                            c.box, c.typed);
        break;
    }
    const std::string panel = window->view().prompt_label()->text().toStdString();
    const std::vector<std::string> boxes = ui.box_texts();
    const std::string said = c.said;
    if (said.starts_with(widgets::kMsgOutOfRange) || said == widgets::kMsgNotANumber) {
      // A dialog says it in its own line, the page in the status bar.
      const bool dialog = c.target != Target::body && c.target != Target::form;
      EXPECT_EQ(dialog ? dialog_notice : panel, c.said);
      EXPECT_TRUE(boxes.empty()) << boxes.front();
    } else {
      EXPECT_EQ(boxes, std::vector<std::string>{c.said});
    }
    ASSERT_TRUE(window->save_project());
    for (const char* ext : {".MSJ", ".MBJ"}) {
      const auto saved = read_file_bytes(folder / (std::string(c.sample) + ext));
      const auto original = read_file_bytes(shipped(c.sample, ext));
      ASSERT_TRUE(saved && original) << ext;
      EXPECT_TRUE(*saved == *original) << ext << " changed";
    }
  }
}

// The picture's delete and the layer dialog it opens hold the body to the short walls' depth
// the page commits: the wall and lattice samples' Ds 3, the block sample's none (no short
// walls), and Ds 2 once typed on the shape tab.
TEST_F(RefusedEntryTest, ThePictureKnowsTheShortWallsDepthThePageCommits) {
  int n = 0;
  for (const auto& [sample, ds] : {std::pair{kWall, 3.0}, {kLattice, 3.0}, {kBlock, 0.0}}) {
    SCOPED_TRACE(sample);
    open_copy(sample, path("depth" + std::to_string(n++)));
    window->findChild<QRadioButton*>(QStringLiteral("category_2"))->click();
    QApplication::processEvents();
    EXPECT_EQ(window->view().page_state().short_wall_depth, ds);
    if (ds == 0) continue;
    pages::ImprovedBodyView& body = window->pages().improved_body_view();
    body.inner_tabs()->setCurrentIndex(1);
    QApplication::processEvents();
    type_and_tab(body.form_box_edit(form_box(
                     sample == kWall ? pages::kWallForm : pages::kLatticeForm, pages::kDs)),
                 "2");
    EXPECT_EQ(window->view().page_state().short_wall_depth, 2);
  }
}

// A refused bottom, named in the status bar, leaves the other bottom, the box the Tab was moving
// to, as it was while the two bottoms differ: the sea side cut to -12, then 0 refused. The body
// keeps its cut, its land side still down to -15 (the block sample: top -10, both bottoms -15,
// B 16; on the wall pattern the body has one bottom, and the other box would follow the cut).
TEST_F(RefusedEntryTest, ARefusedBottomLeavesTheOtherBottomAsItWas) {
  open_copy(kBlock, path("cut"));
  window->findChild<QRadioButton*>(QStringLiteral("category_2"))->click();
  QApplication::processEvents();
  QLineEdit* dh1 = window->pages().improved_body_view().body_box(pages::kBoxDh1);
  // The sea side's pressure ended at the old bottom: asked to follow it, No.
  ui.answers = {Answer::No};
  type_and_tab(dh1, "-12");
  type_and_tab(dh1, "0");
  EXPECT_EQ(dh1->text(), QStringLiteral("-12.000"));
  const std::vector<std::string> shown = ui.box_texts();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].find("受働側の土圧作用点 2：y = -15.000 → -12.000 m"), std::string::npos) << shown[0];
  EXPECT_EQ(window->view().prompt_label()->text().toStdString(),
            body_notice("改良下限標高 Dh1", "0", "改良体上限 ＝ -10 未満"));
  ASSERT_TRUE(window->save_project());
  const model::ProjectModel& m = window->model();
  ASSERT_TRUE(model::is_soil_layer(m.wall_blocks[1]));
  const model::LayerLevels lv = model::layer_levels(m.wall_blocks[1]);
  EXPECT_EQ(lv.sea_top, -10);
  EXPECT_EQ(lv.land_top, -10);
  EXPECT_EQ(lv.sea_bottom, -12);
  EXPECT_EQ(lv.land_bottom, -15);
  EXPECT_EQ(m.conditions.body_dims.dh1, -12);
  EXPECT_EQ(m.conditions.body_dims.dh2, -15);
  EXPECT_EQ(m.conditions.body_dims.width, 16);
}

// Typed into a box and saved at once with the toolbar's 上書き保存, which takes no focus: a
// text the box refuses is not what is saved; the files stay as they were.
TEST_F(RefusedEntryTest, ARefusedTextSavedBeforeLeavingItsBoxIsNotSaved) {
  const struct {
    int page;
    const char* box;
    const char* typed;
  } cases[] = {
      {0, "basic_box_20", "-5"},     // 水の単位体積重量
      {0, "basic_box_20", "0"},
      {0, "basic_box_24", "12abc"},  // R.W.L.
      {0, "basic_box_25", "nan"},    // 改良率
      {0, "basic_box_22", "1e999"},  // H.W.L.
      {4, "cohesion_gradient", "-4"},  // 支持層 粘着勾配 Ｋ, 0 to 10000
      {6, "point_x", "abc"},           // 土圧作用 受働側の作用点 X
      {6, "active_seabed_level", "1e999"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " typed " + c.typed);
    const fs::path folder = path("typed" + std::to_string(n++));
    open_copy(kWall, folder);
    window->findChild<QRadioButton*>(QStringLiteral("category_%1").arg(c.page))->click();
    QApplication::processEvents();
    auto* box = window->findChild<QLineEdit*>(QString::fromUtf8(c.box));
    ASSERT_NE(box, nullptr);
    box->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(box->hasFocus()) << "a box that cannot be typed into tests nothing";
    box->selectAll();
    QTest::keyClicks(box, QString::fromUtf8(c.typed));
    // The save finishes the edit first: the box refuses the text, goes back, and the save stops.
    auto* bar = window->findChild<QToolBar*>(QStringLiteral("toolbar"));
    QTest::mouseClick(bar->widgetForAction(window->toolbar_button(ToolbarButton::save_project)),
                      Qt::LeftButton);
    EXPECT_NE(box->text(), QString::fromUtf8(c.typed));
    for (const char* ext : {".MSJ", ".MBJ"}) {
      const auto saved = read_file_bytes(folder / (std::string(kWall) + ext));
      const auto original = read_file_bytes(shipped(kWall, ext));
      ASSERT_TRUE(saved && original) << ext;
      EXPECT_TRUE(*saved == *original) << ext << " changed";
    }
  }
}

// The values the run compares with each other are refused when typed, named in the status bar,
// exactly where the run would refuse them: the wall sample's ground behind the wall tops out at
// 3.000 (its first active point), so an R.W.L. of 3.001 is refused and 3.000 taken; its wall-top
// surcharge runs from Xmin 4 to Xmax 18, so Xmin 18.001 is refused and 18 taken, after which
// Xmax 17.999 is refused and 18 taken. The project saved then holds what was taken.
TEST_F(RefusedEntryTest, APairOfValuesTheRunComparesIsRefusedWhenTyped) {
  const fs::path folder = path("pairs");
  open_copy(kWall, folder);
  window->findChild<QRadioButton*>(QStringLiteral("category_0"))->click();
  QApplication::processEvents();
  auto box = [&](const char* name) {
    auto* b = window->findChild<QLineEdit*>(QString::fromUtf8(name));
    EXPECT_NE(b, nullptr) << name;
    return b;
  };
  auto said = [&] { return window->view().prompt_label()->text().toStdString(); };
  const struct {
    int tab;
    const char* box;
    const char* typed;
    const char* shown;   // what the box shows after leaving it
    std::string notice;  // the status bar's notice, none where taken
  } steps[] = {
      {0, "basic_box_24", "3.001", "0.600",
       refused("設計条件", "Ｒ．Ｗ．Ｌ", "3.001", "地表面天端 = 土圧作用 主働側 作用点 1 の Ｙ 3.000 以下")},
      {0, "basic_box_24", "3", "3.000", ""},
      {2, "surcharge_box_0", "18.001", "4.000",
       refused("設計条件", "上載荷重（本体工上部）1 行目の Xmin", "18.001", "Xmax 18.000 以下")},
      {2, "surcharge_box_0", "18", "18.000", ""},
      {2, "surcharge_box_1", "17.999", "18.000",
       refused("設計条件", "上載荷重（本体工上部）1 行目の Xmax", "17.999", "Xmin 18.000 以上")},
      {2, "surcharge_box_1", "18", "18.000", ""},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(std::string(step.box) + " " + step.typed);
    window->findChild<QTabWidget*>(QStringLiteral("design_conditions_tabs"))->setCurrentIndex(step.tab);
    QApplication::processEvents();
    QLineEdit* b = box(step.box);
    ASSERT_NE(b, nullptr);
    type_and_tab(b, step.typed);
    QApplication::processEvents();  // the notice follows the focus change
    EXPECT_EQ(b->text().toStdString(), step.shown);
    if (!step.notice.empty()) {
      EXPECT_EQ(said(), step.notice);
    }
  }
  EXPECT_TRUE(ui.box_texts().empty());
  ASSERT_TRUE(window->save_project());
  const model::ProjectModel& m = window->model();
  EXPECT_EQ(m.conditions.water_levels[2], 3);
  EXPECT_EQ(m.conditions.top_surcharges[0].x_min, 18);
  EXPECT_EQ(m.conditions.top_surcharges[0].x_max, 18);
  EXPECT_EQ(model::engine_input_problem(m), "");
}

// Narrowed from 18 onto its backfill's face (14), the wall sample's body asks whether the
// backfill's land edge goes with it, which would fold the backfill: the question's default is
// No, so Enter saves a project the run takes. Narrowed to 17.9 instead, nothing folds: Yes is
// the default, and what it moves leaves a project the run takes too.
TEST_F(RefusedEntryTest, ABodyQuestionWhoseYesFoldsABlockHasNoAsItsDefault) {
  const struct {
    const char* typed;
    Answer expected;
  } cases[] = {{"14", Answer::No}, {"17.9", Answer::Yes}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    open_copy(kWall, path("fold" + std::to_string(n++)));
    window->findChild<QRadioButton*>(QStringLiteral("category_2"))->click();
    QApplication::processEvents();
    ui.answers.clear();  // the question takes its default, as Enter does
    type_and_tab(window->pages().improved_body_view().body_box(pages::kBoxB), c.typed);
    ASSERT_EQ(ui.box_texts().size(), 1u);
    EXPECT_EQ(ui.shown.back().default_button, c.expected);
    window->store_all_pages();
    EXPECT_EQ(model::engine_input_problem(window->model()), "");
  }
}

// The body's bottom moved to -16 and brought back to -15 by hand: the saved files are the
// sample's, byte for byte (the body's rectangle keeps its vertex count 0).
TEST_F(RefusedEntryTest, ABottomMovedAndBroughtBackSavesTheProjectAsItWas) {
  const fs::path folder = path("undone");
  open_copy(kWall, folder);
  window->findChild<QRadioButton*>(QStringLiteral("category_2"))->click();
  QApplication::processEvents();
  QLineEdit* dh1 = window->pages().improved_body_view().body_box(pages::kBoxDh1);
  type_and_tab(dh1, "-16");
  type_and_tab(dh1, "-15");
  ASSERT_TRUE(window->save_project());
  for (const char* ext : {".MSJ", ".MBJ"}) {
    const auto saved = read_file_bytes(folder / (std::string(kWall) + ext));
    const auto original = read_file_bytes(shipped(kWall, ext));
    ASSERT_TRUE(saved && original) << ext;
    EXPECT_TRUE(*saved == *original) << ext << " changed";
  }
}

// The question of what stands at the body's old end reads the section as it stands, never how
// it came to be. The backfill's land edge stands at the land end (18 in the wall and the lattice
// sample), its face behind the wall inside the body (14 and 12). Narrowed onto the face (No):
// the question names the backfill it would fold; typed back to 18 (No): the face now stands at
// the old end 14 or 12 and is asked about. The saved files are the sample's, byte for byte.
// The lattice sample then goes on 18 -> 17.9 and is asked exactly what a fresh open of the same
// files is asked; answered No, the run is warned of the backfill, the three land-side action
// points and the wall-top surcharge's Xmax, all at 18 outside the 17.9 m body.
TEST_F(RefusedEntryTest, TheBodyQuestionIsTheSameWhateverCameBefore) {
  const struct {
    const char* sample;
    const char* narrow;
    const char* face;  // what stands at the narrowed end, asked about on the way back
  } cases[] = {
      {kWall, "14", "ブロック4《裏込め》の頂点 4：x = 14.000 → 18.000 m"},
      {kLattice, "12", "ブロック5《裏込め》の頂点 3：x = 12.000 → 18.000 m"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sample) + " B 18 -> " + c.narrow + " -> 18, No");
    const fs::path folder = path("width" + std::to_string(n++));
    open_copy(c.sample, folder);
    window->findChild<QRadioButton*>(QStringLiteral("category_2"))->click();
    QApplication::processEvents();
    QLineEdit* width = window->pages().improved_body_view().body_box(pages::kBoxB);
    ui.answers = {Answer::No, Answer::No};
    type_and_tab(width, c.narrow);
    type_and_tab(width, "18");
    const std::vector<std::string> asked = ui.box_texts();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_NE(asked[0].find("《裏込め》は、移動すると計算できない外形になります（"), std::string::npos)
        << asked[0];
    EXPECT_NE(asked[1].find(c.face), std::string::npos) << asked[1];
    ASSERT_TRUE(window->save_project());
    for (const char* ext : {".MSJ", ".MBJ"}) {
      const auto saved = read_file_bytes(folder / (std::string(c.sample) + ext));
      const auto original = read_file_bytes(shipped(c.sample, ext));
      ASSERT_TRUE(saved && original) << ext;
      EXPECT_TRUE(*saved == *original) << ext << " changed";
    }
  }

  // The lattice sample, after 18 -> 12 -> 18, and freshly opened: 18 -> 17.9, No.
  std::vector<std::string> questions;
  for (const bool fresh : {false, true}) {
    if (fresh) {
      open_copy(kLattice, path("fresh"));
      window->findChild<QRadioButton*>(QStringLiteral("category_2"))->click();
      QApplication::processEvents();
    }
    ui.shown.clear();
    ui.answers = {Answer::No};
    type_and_tab(window->pages().improved_body_view().body_box(pages::kBoxB), "17.9");
    ASSERT_EQ(ui.box_texts().size(), 1u) << (fresh ? "fresh" : "after the edits");
    questions.push_back(ui.box_texts()[0]);
  }
  EXPECT_EQ(questions[0], questions[1]);
  for (const char* line :
       {"ブロック5《裏込め》の頂点 5：x = 18.000 → 17.900 m", "ブロック5《裏込め》の頂点 6：x = 18.000 → 17.900 m",
        "主働側の土圧作用点 1：x = 18.000 → 17.900 m", "主働側の土圧作用点 3：x = 18.000 → 17.900 m",
        "本体工上部の上載荷重 1 の Xmax：x = 18.000 → 17.900 m"})
    EXPECT_NE(questions[0].find(line), std::string::npos) << line << "\n" << questions[0];

  window->store_all_pages();
  const std::string outside = "が改良体の外側（x = 0.000 ～ 17.900 m の外）にあります。";
  EXPECT_EQ(model::body_end_findings(window->model()),
            (std::vector<std::string>{
                "主働側の土圧作用点 1（x = 18.000 m）" + outside,
                "主働側の土圧作用点 2（x = 18.000 m）" + outside,
                "主働側の土圧作用点 3（x = 18.000 m）" + outside,
                "本体工上部の上載荷重 1 の Xmax（x = 18.000 m）" + outside,
                "ブロック5《裏込め》（x = 12.000 ～ 18.000 m）が改良体の端（x = 0.000 ～ 17.900 m）を越えています。",
            }));
}

// A value typed back after Yes to both questions, with a save in between: the body's width on
// the three samples whose backfill rests on the body from the wall's back face (14, 10, 12) to
// the land end, and the wall sample's bottom -15 -> -18 -> -15 (the action points where both
// sides' pressures end go down and come back; the earth pressure page commits their layers on
// the save). The way back asks exactly what the first Yes carried, and the saved files are the
// sample's, byte for byte.
TEST_F(RefusedEntryTest, AValueTypedBackAfterYesSavesTheProjectAsItWas) {
  const struct {
    const char* sample;
    BodyBox box;
    const char* there;
    const char* back;
  } cases[] = {
      {kWall, pages::kBoxB, "14", "18"},
      {kBlock, pages::kBoxB, "10", "16"},
      {kLattice, pages::kBoxB, "12", "18"},
      {kWall, pages::kBoxDh1, "-18", "-15"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sample) + " " + c.there + " -> " + c.back);
    const fs::path folder = path("yes" + std::to_string(n++));
    open_copy(c.sample, folder);
    window->findChild<QRadioButton*>(QStringLiteral("category_2"))->click();
    QApplication::processEvents();
    QLineEdit* box = window->pages().improved_body_view().body_box(c.box);
    ui.answers = {Answer::Yes};
    type_and_tab(box, c.there);
    ASSERT_TRUE(window->save_project());
    ui.answers = {Answer::Yes};
    type_and_tab(box, c.back);
    const std::vector<std::string> asked = ui.box_texts();
    ASSERT_EQ(asked.size(), 2u);
    // As many items back as went there.
    auto items = [](const std::string& q) {
      std::size_t k = 0;
      for (std::size_t at = q.find(" → "); at != std::string::npos; at = q.find(" → ", at + 1)) ++k;
      return k;
    };
    EXPECT_EQ(items(asked[1]), items(asked[0])) << asked[0] << "\n" << asked[1];
    ASSERT_TRUE(window->save_project());
    for (const char* ext : {".MSJ", ".MBJ"}) {
      const auto saved = read_file_bytes(folder / (std::string(c.sample) + ext));
      const auto original = read_file_bytes(shipped(c.sample, ext));
      ASSERT_TRUE(saved && original) << ext;
      EXPECT_TRUE(*saved == *original) << ext << " changed";
    }
  }
}

}  // namespace
}  // namespace qvt::shell::testing
