#include "frontend/pages/widgets/page_status_bar.h"

#include "frontend/pages/tests/page_test_support.h"
#include "frontend/widgets/tests/offscreen_app.h"

#include <QHelpEvent>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace qvt::pages {
namespace {

using namespace qvt::widgets::testing;
using qvt::pages::testing::RecordingEffects;

class PageStatusBarTest : public ::testing::Test {
 protected:
  PageStatusBarTest() {
    window.setCentralWidget(new QWidget(&window));
    window.resize(640, 400);
    show_active(window);
  }
  // The prompt as the user reaches it: the tooltip the label gives under the pointer.
  QString tip() {
    QLabel* label = bar.prompt_label();
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), label->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(label, &help);
    return label->toolTip();
  }
  AppFirst app_first;
  RecordingEffects sink;
  QMainWindow window;
  PageStatusBar bar{&window, sink, [] {}};
};

// A refusal that names a box, its value and its limit runs far wider than the window; the
// window keeps its width and the whole notice stays in the label and under the pointer.
TEST_F(PageStatusBarTest, ALongNoticeKeepsTheWindowWidthAndStaysReachable) {
  std::string notice = "入力できる範囲を超える数値のため、元の値に戻しました。";
  for (int k = 0; k < 6; ++k)
    notice += " 土圧作用「主働側 土層 2 の 基準面での粘着力」 0.500（9.500 以上）";
  const QString full = QString::fromStdString(notice);
  ASSERT_GT(bar.prompt_label()->fontMetrics().horizontalAdvance(full), 2 * window.width());

  bar.set_status_text(notice);
  QApplication::processEvents();
  EXPECT_EQ(window.width(), 640);
  EXPECT_LE(window.minimumSizeHint().width(), 640);
  EXPECT_LE(bar.prompt_label()->width(), 640);
  EXPECT_EQ(bar.prompt_label()->text(), full);
  EXPECT_EQ(tip(), full);

  // A notice written past the bar (as the number boxes write theirs) is reached alike, and a
  // cleared line leaves no old notice under the pointer.
  bar.prompt_label()->setText(QStringLiteral("数値を入力してください。"));
  EXPECT_EQ(tip(), QStringLiteral("数値を入力してください。"));
  bar.prompt_label()->clear();
  EXPECT_TRUE(tip().isEmpty());
  // The window can still be made narrower than the notice was.
  bar.set_status_text(notice);
  window.resize(400, 400);
  QApplication::processEvents();
  EXPECT_EQ(window.width(), 400);
}

}  // namespace
}  // namespace qvt::pages
