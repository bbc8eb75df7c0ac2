// The documentation's pictures of the report viewer, taken by scripts/pictures.sh on a calculated
// sample: QVT_DOCS_DIR names the folder they go to, QVT_REPORT_DIR the sample's work folder. They
// are no check, so this program is not among the tests ctest runs; without the two variables it
// stops with a message.
#include "viewer/layout/tests/whole_report.h"
#include "viewer/widgets/page_painter.h"
#include "viewer/widgets/report_window.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace qvt::viewer {
namespace {

QApplication& app() {
  static int argc = 1;
  static char name[] = "viewer_pictures";
  static char* argv[] = {name, nullptr};
  static QApplication* a = new QApplication(argc, argv);
  return *a;
}

// The window's dialogs are never opened for a picture.
class NoDialogs : public ViewerDialogs {
 public:
  QString save_pdf_name(QWidget*, const QString&) override { return {}; }
  bool replace_file(QWidget*, const QString&) override { return false; }
  void message(QWidget*, MessageKind, const QString&) override {}
  bool choose_printer(QWidget*, QPrinter&) override { return false; }
  bool stop_to_close(QWidget*, const QString&) override { return false; }
};

// The documentation's picture of the window: QVT_DOCS_DIR names the folder, QVT_REPORT_DIR the
// work folder of a calculated sample.
TEST(DocPictures, ReportWindow) {
  const char* docs = std::getenv("QVT_DOCS_DIR");
  const char* work = std::getenv("QVT_REPORT_DIR");
  ASSERT_TRUE(docs && work) << "QVT_DOCS_DIR and QVT_REPORT_DIR name where the picture goes and the report";
  app();
  const std::filesystem::path bin = QVT_BIN_DIR;
  NoDialogs dialogs;
  ReportWindow window(std::make_unique<ReportPages>(print_data_files(work),
                                                    LookupFolders{{work, bin / "templates"}, {work, bin / "figures"}}),
                      QString(), dialogs);
  window.resize(1100, 800);
  window.show();
  window.wait_for_outline();
  window.show_page(0);
  window.zoom_page_width();
  QApplication::processEvents();
  ASSERT_TRUE(window.grab().save(QString::fromUtf8(docs) + QStringLiteral("/report-window.png")));
}

// The documentation's pictures of the report: the first page of each report of the sample in
// QVT_REPORT_DIR (the seismic ones only where no normal one stands before them), at 80 dots an
// inch, as docs/report-<file>.png.
TEST(DocPictures, ReportPages) {
  const char* docs = std::getenv("QVT_DOCS_DIR");
  const char* work = std::getenv("QVT_REPORT_DIR");
  ASSERT_TRUE(docs && work) << "QVT_DOCS_DIR and QVT_REPORT_DIR name where the pictures go and the report";
  app();
  const std::filesystem::path bin = QVT_BIN_DIR;
  ReportPages r(print_data_files(work), {{work, bin / "templates"}, {work, bin / "figures"}});
  r.set_outline(*outline_report(r.files(), r.folders()));
  std::set<std::string> names;
  for (const ReportSection& s : r.outline()->sections) names.insert(s.file);
  int taken = 0;
  for (const ReportSection& s : r.outline()->sections) {
    if (s.page_count == 0) continue;
    std::string stem = s.file.substr(0, s.file.find('.'));
    if (stem.size() > 3 && stem.rfind("DM1", 0) == 0 && names.count("DM0" + s.file.substr(3))) continue;
    QImage image(661, 935, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(80.0 / 254.0, 80.0 / 254.0);
    paint_page(painter, r.page(s.first_page));
    painter.end();
    for (char& c : stem) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    ASSERT_TRUE(image.save(QString::fromUtf8(docs) + QStringLiteral("/report-%1.png").arg(QString::fromStdString(stem))));
    ++taken;
  }
  EXPECT_GE(taken, 10);
}

}  // namespace
}  // namespace qvt::viewer
