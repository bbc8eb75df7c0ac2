// Every input page shows the model as it stands whenever it is shown, whatever changed the
// model while the page was hidden (the body's question, an import, a replaced superstructure, a
// block dialog): a box showing a value the model no longer holds writes it back when retyped.
#include "common/textfile.h"
#include "frontend/model/body_ends.h"
#include "frontend/model/display_text.h"
#include "frontend/model/folders.h"
#include "frontend/model/named_value.h"
#include "frontend/model/project_files.h"
#include "frontend/model/snapshots.h"
#include "frontend/model/tests/model_test_support.h"
#include "frontend/pages/widgets/earth_pressure_view.h"
#include "frontend/pages/widgets/improved_body_view.h"
#include "frontend/pages/widgets/superstructure_view.h"
#include "frontend/section/draw_sink.h"
#include "frontend/shell/main_window.h"
#include "frontend/shell/section_view.h"
#include "frontend/shell/tests/shell_test_support.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace qvt::shell::testing {
namespace {

QString sample_file(const char* name) {
  return QString::fromStdString(
      (std::filesystem::path(QVT_SOURCE_DIR) / "data" / "samples" / (std::string(name) + ".MSJ"))
          .string());
}

// What a page shows: each control visible on it, in the order the page made them, with its
// text or its state.
std::vector<std::string> shown_controls(QWidget* page) {
  std::vector<std::string> out;
  int unnamed = 0;
  for (QWidget* w : page->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(page)) continue;
    std::string name = w->objectName().toStdString();
    if (name.empty()) name = std::string(w->metaObject()->className()) + "#" + std::to_string(unnamed++);
    const std::string enabled = w->isEnabled() ? "" : " (disabled)";
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
      out.push_back(name + " = " + e->text().toStdString() + enabled +
                    (e->isReadOnly() ? " (read-only)" : ""));
    } else if (auto* b = qobject_cast<QAbstractButton*>(w); b != nullptr && b->isCheckable()) {
      out.push_back(name + (b->isChecked() ? " on" : " off") + enabled);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
      out.push_back(name + " : " + l->text().toStdString());
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
      out.push_back(name + " # " + std::to_string(c->currentIndex()) + enabled);
    } else if (auto* t = qobject_cast<QTableWidget*>(w)) {
      for (int r = 0; r < t->rowCount(); ++r)
        for (int k = 0; k < t->columnCount(); ++k)
          if (const QTableWidgetItem* item = t->item(r, k); item != nullptr && !item->text().isEmpty())
            out.push_back(name + "[" + std::to_string(r) + "," + std::to_string(k) +
                          "] = " + item->text().toStdString());
    }
  }
  return out;
}

// Changes made elsewhere to something each page shows, as the body's question, an import or a
// dialog makes them. The numbers of points and rows stay, so the same selection shows them.
void change_elsewhere(model::ProjectModel& m) {
  model::ProjectConditions& c = m.conditions;
  c.water_levels[0] += 0.5;  // design conditions: H.W.L.
  for (model::SurchargeRange& r : c.top_surcharges) {  // design conditions: moved with the body
    r.x_min += 1;
    r.x_max += 1;
  }
  for (model::BodyReaction& r : c.body_reactions) {  // superstructure: the check point
    r.check_x += 1;
    r.check_y -= 1;
  }
  c.body_dims.ref_x += 1;  // improved body, both tabs
  c.body_dims.width += 1;
  c.body_dims.ds += 0.5;
  c.body_dims.ll += 0.5;
  c.surface_slope_angle += 1;  // ground surface
  c.seabed_surcharge[0] += 1;
  for (model::SurchargeRange& r : c.surcharge_ranges) {
    r.x_min += 1;
    r.x_max += 1;
  }
  c.bearing_layer.unit_weight += 1;  // bearing layer
  c.bearing_layer.phi += 1;
  c.active_seabed_level -= 1;  // earth pressure, both tabs and both sides
  for (int side = 0; side < 2; ++side) {
    model::PressurePointList& p = c.pressure_points[side];
    for (int k = 0; k < p.count; ++k) {
      p.x[k] += 1;
      p.y[k] -= 3;
    }
    for (model::SoilLayer& l : c.soil_layers[side]) {
      l.phi += 1;
      l.cohesion += 1;
      l.unit_weight_air += 1;
    }
  }
}

class PagesShowTheModelTest : public ShellTest {
 protected:
  std::unique_ptr<MainWindow> open_window(const char* sample) {
    model::prepare_work_folder(install(), work());
    auto w = std::make_unique<MainWindow>(ui, install(), work(), "", false);
    w->load();
    w->show();
    ui.files.push_back(sample_file(sample));
    w->open_project();
    ui.shown.clear();
    return w;
  }
  static QTabWidget* inner_tabs(MainWindow& w, int page) {
    return w.pages().page_container(page)->findChild<QTabWidget*>();
  }
  // Types `text` into the improved body page's box, leaves it, and answers the question of
  // what moves with the body with `answer`.
  void type_body_box(MainWindow& w, pages::BodyBox b, const char* text, Answer answer) {
    w.switch_page(2);
    w.activateWindow();
    QLineEdit* e = w.pages().improved_body_view().body_box(b);
    e->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(e->hasFocus());
    e->selectAll();
    QTest::keyClicks(e, QString::fromUtf8(text));
    ui.answers = {answer};
    w.switch_page(2);  // leaves the box: the blocks follow it and the question is asked
    ASSERT_TRUE(ui.answers.empty()) << text;
  }
  // 計算 answered No to saving and No to the question of what stands out of place: the
  // question's text; the run never starts.
  std::string question_before_the_run(MainWindow& w) {
    ui.shown.clear();
    ui.answers = {Answer::No, Answer::No};
    w.calculate();
    EXPECT_FALSE(exists_in_work("QVTAJKN.CAL"));
    const std::vector<std::string> said = ui.box_texts();
    EXPECT_EQ(said.size(), 2u);
    return said.size() == 2 ? said[1] : std::string();
  }
  static void visit(MainWindow& w, int page, int tab) {
    w.switch_page(page);
    if (QTabWidget* tabs = inner_tabs(w, page)) tabs->setCurrentIndex(tab);
    QApplication::processEvents();
  }
};

// For each page and each of its inner tabs: the page shown, left, the model changed elsewhere,
// the page shown again. Every control must show what a window that took the changed project
// fresh, with the same steps, shows; so must every other inner tab chosen then.
TEST_F(PagesShowTheModelTest, EveryPageShowsTheModelChangedWhileItWasHidden) {
  struct Visit {
    int page;
    int tab;
  };
  const Visit visits[] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}, {2, 1}, {3, 0},
                          {3, 1}, {3, 2}, {4, 0}, {6, 0}, {6, 1}};
  for (const Visit& v : visits) {
    SCOPED_TRACE("page " + std::to_string(v.page) + ", tab " + std::to_string(v.tab));
    auto w = open_window("sample_lattice_block_clay");
    visit(*w, v.page, v.tab);
    w->switch_page(5);
    change_elsewhere(w->model());
    w->switch_page(v.page);

    // The changed project saved, and opened in a window of its own.
    {
      auto changed = std::make_unique<model::ProjectModel>();
      model::testing::Recorder rec;
      ASSERT_TRUE(model::load_project_files(
          sample_file("sample_lattice_block_clay").chopped(4).toStdString(), *changed, rec));
      change_elsewhere(*changed);
      ASSERT_EQ(model::write_project_files(*changed, path("changed").string(), false, rec), 0);
    }
    model::prepare_work_folder(install(), work());
    auto fresh = std::make_unique<MainWindow>(ui, install(), work(), "", false);
    fresh->load();
    fresh->show();
    ui.files.push_back(QString::fromStdString(path("changed.MSJ").string()));
    fresh->open_project();
    ui.shown.clear();
    visit(*fresh, v.page, v.tab);
    fresh->switch_page(5);
    fresh->switch_page(v.page);

    ASSERT_EQ(w->current_page(), v.page);
    QWidget* page = w->pages().page_container(v.page);
    QWidget* fresh_page = fresh->pages().page_container(v.page);
    QTabWidget* tabs = inner_tabs(*w, v.page);
    if (tabs != nullptr) {
      ASSERT_EQ(tabs->currentIndex(), v.tab);
    }
    EXPECT_EQ(shown_controls(page), shown_controls(fresh_page));
    for (int t = 0; tabs != nullptr && t < tabs->count(); ++t) {
      if (t == v.tab) continue;
      SCOPED_TRACE("then tab " + std::to_string(t));
      tabs->setCurrentIndex(t);
      inner_tabs(*fresh, v.page)->setCurrentIndex(t);
      QApplication::processEvents();
      EXPECT_EQ(shown_controls(page), shown_controls(fresh_page));
    }
  }
}

// The wall sample's sea side ends at point 2 (0, -15), its land side at point 3 (18, -15), the
// body 18 m wide with its bottom at -15. The bottom lowered to -18 and B widened to 22, both
// answered Yes, carry both points with the body; the earth pressure page, shown since the
// file opened with "受働" chosen, then shows where they went, and a coordinate retyped as shown
// keeps the point there: (0, -18) and (22, -18), never a place the model no longer holds.
TEST_F(PagesShowTheModelTest, APointTheBodyCarriedIsShownWhereItWentAndRetypingKeepsIt) {
  auto w = open_window("sample_wall_caisson_clay");
  w->switch_page(6);
  pages::EarthPressureView& earth = w->pages().earth_pressure_view();
  auto box = [&earth](pages::PointBox b) { return earth.point_box(b)->text().toStdString(); };
  ASSERT_TRUE(earth.point_option(pages::PointOption::passive)->isChecked());
  ASSERT_EQ(earth.point_number()->text().toStdString(), "2");
  ASSERT_EQ(box(pages::PointBox::x), "0.000");
  ASSERT_EQ(box(pages::PointBox::y), "-15.000");

  type_body_box(*w, pages::kBoxDh1, "-18", Answer::Yes);
  type_body_box(*w, pages::kBoxB, "22", Answer::Yes);
  const model::ProjectConditions& c = w->model().conditions;
  const model::PressurePointList& sea = c.pressure_points[model::SIDE_PASSIVE];
  const model::PressurePointList& land = c.pressure_points[model::SIDE_ACTIVE];
  ASSERT_EQ(sea.y[1], -18);
  ASSERT_EQ(land.x[2], 22);
  ASSERT_EQ(land.y[2], -18);

  w->switch_page(6);
  EXPECT_EQ(earth.point_number()->text().toStdString(), "2");
  EXPECT_EQ(box(pages::PointBox::x), "0.000");
  EXPECT_EQ(box(pages::PointBox::y), "-18.000");
  auto retype = [&](pages::PointBox b) {
    QLineEdit* e = earth.point_box(b);
    const QString shown = e->text();
    e->setText(shown);
    emit e->textEdited(shown);
  };
  retype(pages::PointBox::y);
  EXPECT_EQ(sea.x[1], 0);
  EXPECT_EQ(sea.y[1], -18);

  earth.point_option(pages::PointOption::active)->click();
  EXPECT_EQ(earth.point_number()->text().toStdString(), "3");
  EXPECT_EQ(box(pages::PointBox::x), "22.000");
  EXPECT_EQ(box(pages::PointBox::y), "-18.000");
  retype(pages::PointBox::x);
  EXPECT_EQ(land.x[2], 22);
  EXPECT_EQ(land.y[2], -18);
}

// The circle sample's sea-side points stand at x 0, the body's sea end. X 0 -> 2 answered Yes
// takes them to 2 as it takes the land side's from 16 to 18; the earth pressure page shows the
// sea side's last point at (2, -15). Answered No, 計算 names each left in front of the body.
TEST_F(PagesShowTheModelTest, TheSeaEndTakesTheSeaSidePointsOrNamesThem) {
  auto w = open_window("sample_circle_counterfort_sand");
  type_body_box(*w, pages::kBoxX, "2", Answer::Yes);
  w->switch_page(6);
  pages::EarthPressureView& earth = w->pages().earth_pressure_view();
  earth.point_option(pages::PointOption::passive)->click();
  EXPECT_EQ(earth.point_number()->text().toStdString(), "2");
  EXPECT_EQ(earth.point_box(pages::PointBox::x)->text().toStdString(), "2.000");
  EXPECT_EQ(earth.point_box(pages::PointBox::y)->text().toStdString(), "-15.000");
  EXPECT_EQ(model::body_end_findings(w->model()), std::vector<std::string>{});

  auto left = open_window("sample_circle_counterfort_sand");
  type_body_box(*left, pages::kBoxX, "2", Answer::No);
  const std::string said = question_before_the_run(*left);
  for (const char* line :
       {"受働側の土圧作用点 1（x = 0.000 m）が改良体の外側（x = 2.000 ～ 18.000 m の外）にあります。",
        "受働側の土圧作用点 2（x = 0.000 m）が改良体の外側（x = 2.000 ～ 18.000 m の外）にあります。"})
    EXPECT_NE(said.find(line), std::string::npos) << said;
}

// The wall sample's body from -10 down to -15 with short walls Ds 3: its bottom typed -12 leaves
// 2 m, shorter than the walls. The box says so at once in the status bar and goes back; nothing
// moves, nothing is asked.
TEST_F(PagesShowTheModelTest, ABottomAboveTheShortWallsIsRefusedAtTheBox) {
  auto w = open_window("sample_wall_caisson_clay");
  const auto before = std::make_unique<model::ProjectModel>(w->model());
  w->switch_page(2);
  w->activateWindow();
  QLineEdit* e = w->pages().improved_body_view().body_box(pages::kBoxDh1);
  e->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(e->hasFocus());
  e->selectAll();
  QTest::keyClicks(e, QStringLiteral("-12"));
  w->switch_page(2);
  QApplication::processEvents();  // the notice follows the focus change
  // Named in the status bar: the highest bottom is the top -10 less Ds 3 = -13.
  EXPECT_TRUE(ui.box_texts().empty());
  EXPECT_EQ(w->view().prompt_label()->text().toStdString(),
            model::refused_entry_notice(
                {"改良体", "改良下限標高 Dh1", "-12", "改良体上限－短壁 Ｄｓ ＝ -13 以下"}));
  EXPECT_EQ(e->text().toStdString(), "-15.000");
  EXPECT_EQ(w->pages().improved_body_view().body_box(pages::kBoxDh2)->text().toStdString(),
            "-15.000");
  EXPECT_EQ(w->model().wall_blocks[1].polygon.head.ref_y,
            before->wall_blocks[1].polygon.head.ref_y);
}

// The block sample's body is one improved-soil rectangle from -15 to -10, 16 m wide. Its sea
// bottom lowered to -18 slopes the block, and brought back to -15 levels it again, both
// answered Yes; the pages visited in between (each shown reads the model again) change
// nothing: saved, the pair is the sample's byte for byte.
TEST_F(PagesShowTheModelTest, ABottomBroughtBackSavesTheSampleWhateverPagesWereVisited) {
  const std::string sample = sample_file("sample_block_rectangle_sand").chopped(4).toStdString();
  for (const char* ext : {".MSJ", ".MBJ"})
    std::filesystem::copy_file(sample + ext, path(std::string("copy") + ext));
  model::prepare_work_folder(install(), work());
  auto w = std::make_unique<MainWindow>(ui, install(), work(), "", false);
  w->load();
  w->show();
  ui.files.push_back(qpath("copy.MSJ"));
  w->open_project();
  ui.shown.clear();
  type_body_box(*w, pages::kBoxDh1, "-18", Answer::Yes);
  ASSERT_EQ(w->model().wall_blocks[1].block_type, model::BLOCK_SOIL_POLYGON);
  for (int page : {0, 1, 3, 4, 5, 6, 2}) w->switch_page(page);
  type_body_box(*w, pages::kBoxDh1, "-15", Answer::Yes);
  ASSERT_TRUE(w->save_project());
  for (const char* ext : {".MSJ", ".MBJ"}) {
    SCOPED_TRACE(ext);
    const std::optional<std::string> saved = read_file_bytes(path(std::string("copy") + ext));
    const std::optional<std::string> read = read_file_bytes(sample + ext);
    ASSERT_TRUE(saved && read);
    EXPECT_TRUE(*saved == *read);
  }
}

// The wall sample's bottom raised from -15 to -13. Answered No, the points where each side's
// pressure ended stay at -15, below the body: 計算 names them in its question before any engine
// runs (No there stops the run). Answered Yes, they move to -13 and nothing is named.
TEST_F(PagesShowTheModelTest, PointsLeftBelowARaisedBottomAreNamedBeforeTheRun) {
  auto w = open_window("sample_wall_caisson_clay");
  type_body_box(*w, pages::kBoxDh1, "-13", Answer::No);
  EXPECT_EQ(w->model().conditions.pressure_points[model::SIDE_PASSIVE].y[1], -15);
  const std::string said = question_before_the_run(*w);
  for (const char* line :
       {"受働側の土圧作用点 2（y = -15.000 m）が改良体の下端（y = -13.000 m）より下にあります。",
        "主働側の土圧作用点 3（y = -15.000 m）が改良体の下端（y = -13.000 m）より下にあります。"})
    EXPECT_NE(said.find(line), std::string::npos) << said;

  auto moved = open_window("sample_wall_caisson_clay");
  type_body_box(*moved, pages::kBoxDh1, "-13", Answer::Yes);
  EXPECT_EQ(moved->model().conditions.pressure_points[model::SIDE_PASSIVE].y[1], -13);
  EXPECT_EQ(moved->model().conditions.pressure_points[model::SIDE_ACTIVE].y[2], -13);
  EXPECT_EQ(model::body_end_findings(moved->model()), std::vector<std::string>{});
}

// The check point's marker stands where the boxes say while they are typed into, before the
// page commits them: the sample's check point (x0, y0) with X typed 5 draws the marker's box
// centred on (5, y0) while the model still holds x0.
TEST_F(PagesShowTheModelTest, TheCheckPointMarkerFollowsTheBoxesAsTheyAreTyped) {
  auto w = open_window("sample_wall_caisson_clay");
  w->switch_page(1);
  pages::SuperstructureView& s = w->pages().superstructure_view();
  const model::BodyReaction& committed = w->model().conditions.body_reactions[model::CASE_NORMAL];
  const double x0 = committed.check_x, y0 = committed.check_y;
  ASSERT_NE(x0, 5);
  auto marker_centre = [&w]() -> std::optional<section::PicturePoint> {
    for (const section::DrawItem& item : w->view().picture().display_list().items)
      if (item.kind == section::DrawItem::Rectangle && item.colour == section::kMagenta)
        return section::PicturePoint{(item.x1 + item.x2) / 2, (item.y1 + item.y2) / 2};
    return std::nullopt;
  };
  auto at = [&w](double x, double y) { return section::picture_point(w->view().picture().view(), x, y); };
  ASSERT_EQ(marker_centre()->x, at(x0, y0).x);

  QLineEdit* x_box = s.check_point_box(pages::kCheckPointX);
  x_box->setText(QStringLiteral("5"));
  emit x_box->textEdited(x_box->text());
  EXPECT_EQ(committed.check_x, x0);  // not committed until the page is left
  const std::optional<section::PicturePoint> c = marker_centre();
  ASSERT_TRUE(c.has_value());
  EXPECT_EQ(c->x, at(5, y0).x);
  EXPECT_EQ(c->y, at(5, y0).y);

  // Elsewhere the marker stands where the model holds the point, now committed.
  w->switch_page(3);
  EXPECT_EQ(committed.check_x, 5);
  EXPECT_EQ(marker_centre()->x, at(5, y0).x);
}

}  // namespace
}  // namespace qvt::shell::testing
