/*
 * Drives the main window's input pages through their widgets and checks what reaches the project
 * model, the saved file, the status bar and the section picture. Before each test, InputPagesTest
 * prepares a work folder and builds, loads and shows a window over it. Its helpers type into
 * design-condition boxes as a user would, read a saved project's lines, and fill the
 * ground-surface point grid from the bundled sample. Typed values stay on the page until
 * switch_page leaves it, which writes them to the model, while the picture already draws the rows
 * being edited. A test pushes a path into ui.files before each open or save that needs one.
 */
#include "common/textfile.h"
#include "frontend/model/folders.h"
#include "frontend/pages/widgets/design_conditions_view.h"
#include "frontend/pages/widgets/dimension_line_view.h"
#include "frontend/pages/widgets/ground_surface_view.h"
#include "frontend/section/draw_sink.h"
#include "frontend/section/widgets/section_widget.h"
#include "frontend/widgets/tests/edit_grid_input.h"
#include "frontend/shell/main_window.h"
#include "frontend/shell/section_view.h"

#include "frontend/shell/tests/shell_test_support.h"

#include <QCheckBox>
#include <QLabel>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>
#include <memory>

namespace qvt::shell::testing {
namespace {

class InputPagesTest : public ShellTest {
 protected:
  InputPagesTest() {
    model::prepare_work_folder(install(), work());
    window = std::make_unique<MainWindow>(ui, install(), work(), "", false);
    window->load();
    window->show();
    // Cleared after loading so a test sees only the messages its own steps cause.
    ui.shown.clear();
  }
  pages::DesignConditionsView& view() { return window->pages().design_conditions_view(); }
  // A user's edit of a box: its text and the edit signal.
  void type(pages::BoxId id, const QString& text) {
    QLineEdit* e = view().txt(id);
    e->setText(text);
    // setText alone does not emit textEdited, which Qt sends only for user edits, so the signal is
    // emitted by hand to make the page react as it does to typing.
    emit e->textEdited(text);
  }
  std::vector<std::string> msj_lines(const std::string& name) {
    const auto lines = read_lines(path(name));
    EXPECT_TRUE(lines.has_value()) << name;
    // A missing file yields an empty list after the failed expectation, so callers' size
    // assertions fail instead of indexing past the end.
    return lines ? *lines : std::vector<std::string>{};
  }

  // Opens the sample, goes to the ground-surface page, chooses the arbitrary shape and types
  // three surface points into the point grid; returns them.
  std::vector<std::pair<double, double>> type_three_surface_points() {
    ui.files.push_back(QString::fromStdString(
        (std::filesystem::path(QVT_SOURCE_DIR) / "common" / "tests" / "sections" / "sample_block_quay.MSJ").string()));
    window->open_project();
    window->findChild<QRadioButton*>(QStringLiteral("category_3"))->click();
    pages::GroundSurfaceView& g = window->pages().ground_surface_view();
    g.surface_option(pages::SurfaceOption::arbitrary)->click();
    g.inner_tabs()->setCurrentIndex(1);
    // Lets the tab change take effect before any cell is typed into.
    QApplication::processEvents();
    const std::vector<std::pair<double, double>> points = {{5, 3}, {15, 3}, {25, 5}};
    widgets::EditGrid* grid = g.grid(pages::GroundGrid::points);
    window->activateWindow();
    for (std::size_t r = 0; r < points.size(); ++r) {
      // Point r goes to grid row r + 1, with x in column 1 and y in column 2: the third point (25,
      // 5) fills row 3 with "25" and "5".
      widgets::testing::type_cell(*grid, static_cast<int>(r) + 1, 1, QString::number(points[r].first));
      widgets::testing::type_cell(*grid, static_cast<int>(r) + 1, 2, QString::number(points[r].second));
    }
    return points;
  }

  std::unique_ptr<MainWindow> window;
};

TEST_F(InputPagesTest, TypedSafetyFactorReachesTheSavedConditions) {
  type(pages::safety_factor_box(pages::kSlidingCheck, model::CASE_NORMAL), QStringLiteral("1.3"));
  ui.files.push_back(qpath("quay.msj"));
  ASSERT_TRUE(window->save_project());
  const auto lines = msj_lines("quay.MSJ");
  // More than 13 lines are needed before index 12 can be read.
  ASSERT_GT(lines.size(), 13u);
  EXPECT_EQ(lines[12], "1.3,1");  // line 13: sliding, normal and seismic
}

TEST_F(InputPagesTest, LeavingTheCategoryCommitsItAndThePictureShowsElsewhere) {
  type(pages::kHwlBox, QStringLiteral("2.5"));
  // While the design conditions page is shown, the picture stays hidden.
  EXPECT_FALSE(window->view().picture_widget()->isVisibleTo(window.get()));
  // Leaving the page is what writes the typed H.W.L. of 2.5 into water_levels[0].
  window->switch_page(3);
  EXPECT_EQ(window->model().conditions.water_levels[0], 2.5);
  EXPECT_EQ(window->current_page(), 3);
  EXPECT_TRUE(window->pages().page_container(0)->isHidden());
  EXPECT_FALSE(window->pages().page_container(3)->isHidden());
  EXPECT_TRUE(window->view().picture_widget()->isVisibleTo(window.get()));
  // Back on the design conditions, the inner tab's frame alone is enabled.
  view().inner_tabs()->setCurrentIndex(2);
  window->switch_page(0);
  EXPECT_FALSE(view().inner_frame(0)->isEnabled());
  EXPECT_TRUE(view().inner_frame(2)->isEnabled());
  EXPECT_FALSE(window->view().picture_widget()->isVisibleTo(window.get()));
}

TEST_F(InputPagesTest, DimensionLineModesAndTheirHintsInTheStatusBar) {
  window->choose_input_menu_item(6);
  EXPECT_EQ(window->current_page(), 5);
  auto& dims = window->pages().dimension_lines_view();
  EXPECT_TRUE(dims.mode_button(0)->isChecked());
  // No hint is shown until a mode button takes the focus.
  EXPECT_TRUE(window->status_bar().prompt_label()->text().isEmpty());
  window->activateWindow();
  dims.mode_button(3)->setFocus();
  QApplication::processEvents();
  // The hint follows the focus, and processEvents delivers the focus change before the label is
  // read.
  ASSERT_TRUE(dims.mode_button(3)->hasFocus());
  EXPECT_EQ(window->status_bar().prompt_label()->text().toStdString(),
              "ブロック分割図の下部に表示する寸法線の変化点を解除してください。");
  dims.mode_button(3)->click();
  window->switch_page(1);
  window->switch_page(5);
  // The checked mode is not kept across a page change: it starts again at button 0.
  EXPECT_TRUE(dims.mode_button(0)->isChecked());
}

TEST_F(InputPagesTest, OpeningTheSampleFillsTheDesignConditions) {
  ui.files.push_back(QString::fromStdString(
      (std::filesystem::path(QVT_SOURCE_DIR) / "common" / "tests" / "sections" / "sample_block_quay.MSJ").string()));
  window->open_project();
  // Compared with the model rather than a fixed name, so the check holds whatever job name the
  // sample carries.
  EXPECT_EQ(view().txt(pages::kJobNameBox)->text().toStdString(), window->model().conditions.job_name);
  EXPECT_FALSE(window->model().conditions.job_name.empty());
  EXPECT_EQ(view().txt(pages::safety_factor_box(pages::kSlidingCheck, model::CASE_NORMAL))->text().toStdString(), "1.2");
  EXPECT_TRUE(view().seismic_check()->isChecked());  // the sample checks the seismic case
}

TEST_F(InputPagesTest, ClosingWithTheFocusInABoxIsSafe) {
  window->activateWindow();
  QLineEdit* box = view().txt(pages::safety_factor_box(pages::kSlidingCheck, model::CASE_NORMAL));
  box->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(box->hasFocus());
  box->setText(QStringLiteral("2"));
  window.reset();  // the box loses the focus while the window and its pages go
  // Passes whenever the window's destruction with a focused, edited box does not crash.
  SUCCEED();
}



TEST_F(InputPagesTest, TypedSurfacePointsAreDrawnInThePicture) {
  const auto points = type_three_surface_points();
  ASSERT_EQ(window->model().conditions.surface_shape, 1);  // written at once
  const section::PageState& s = window->view().page_state();
  ASSERT_TRUE(s.arbitrary_surface);
  ASSERT_EQ(s.surface_point_row_count, 3);
  EXPECT_DOUBLE_EQ(s.surface_point_rows[2].x, 25);
  EXPECT_DOUBLE_EQ(s.surface_point_rows[2].y, 5);
  // The picture draws the rows being edited, not yet committed: a light-green polyline through
  // the typed points, numbered while the page is shown.
  EXPECT_EQ(window->model().conditions.surface_point_count, 0);
  section::SectionPicture& picture = window->view().picture();
  const section::DisplayList list = picture.display_list();
  std::vector<section::DrawItem> green;
  for (const section::DrawItem& item : list.items)
    if (item.kind == section::DrawItem::Line && item.colour == section::kGreen) green.push_back(item);
  // Three typed points give two green segments, and the second one ends at the last point.
  ASSERT_EQ(green.size(), 2u);
  const section::PicturePoint last = section::picture_point(picture.view(), 25, 5);
  EXPECT_EQ(green[1].x2, last.x);
  EXPECT_EQ(green[1].y2, last.y);
  // Each point's number stands 100 picture units right of it and 75 above.
  for (std::size_t k = 0; k < points.size(); ++k) {
    // For k = 0 the point (5, 3) must carry the text "1" at p.x + 100, p.y - 75.
    const section::PicturePoint p = section::picture_point(picture.view(), points[k].first, points[k].second);
    const bool numbered = std::any_of(list.items.begin(), list.items.end(), [&](const section::DrawItem& i) {
      return i.kind == section::DrawItem::Text && i.text == std::to_string(k + 1) &&
             i.x1 == p.x + 100 && i.y1 == p.y - 75;
    });
    EXPECT_TRUE(numbered) << k;
  }
  // And on screen: the pixel of the typed point (25, 5) is light green.
  QApplication::processEvents();
  const QImage image = window->view().picture_widget()->grab().toImage();
  // Display-list coordinates are in twips, while the grabbed image is in pixels.
  const QPoint at(section::twips_to_pixels(last.x), section::twips_to_pixels(last.y));
  bool found = false;
  // A 3×3 neighbourhood absorbs rounding in the conversion, and image.valid keeps edge points from
  // reading outside the image.
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (image.valid(at + QPoint(dx, dy)) && image.pixelColor(at + QPoint(dx, dy)) == QColor(0, 255, 0))
        found = true;
  EXPECT_TRUE(found) << "no green pixel near " << at.x() << ", " << at.y();
  // Leaving the page commits the points.
  window->switch_page(4);
  // The model's count goes from 0 to 3 only once the page has been left.
  EXPECT_EQ(window->model().conditions.surface_point_count, 3);
  EXPECT_DOUBLE_EQ(window->model().conditions.surface_points[1].x, 15);
}


}  // namespace
}  // namespace qvt::shell::testing
