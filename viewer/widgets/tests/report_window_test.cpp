// The report window and the painting of pages: page navigation (buttons, keys, the wheel), zoom
// and the kept choice of it, the list of reports and of damaged pages, "PDF に保存" and its
// failures, Qt's texts in Japanese, the order items are painted in, and control images of two
// pages drawn with the report font (compared ink for ink, a pixel's play allowed;
// QVT_UPDATE_PICTURES=1 writes them anew).
#include "viewer/widgets/report_window.h"

#include "common/cp932.h"
#include "common/tests/full_disk.h"
#include "common/tests/update_switch.h"
#include "viewer/layout/tests/layout_test_support.h"
#include "viewer/widgets/page_painter.h"
#include "viewer/widgets/tests/job_hand.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <unistd.h>

namespace qvt::viewer {
namespace {

using testing::app;
using testing::JobHand;
using testing::print_data;
using testing::shipped;
using testing::Work;

// The window's kept settings in a folder of the test's own, never the user's home.
struct PrivateSettings {
  qvt::testing::TempDir dir;
  PrivateSettings() {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(dir.path().string()));
  }
};

// The text of each page of a PDF, and what pdfinfo says of it.
QStringList pdf_pages(const std::filesystem::path& file) {
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {QString::fromStdString(file.string()), QStringLiteral("-")});
  if (!text.waitForFinished(60000)) return {};
  return QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
}

QString pdf_info(const std::filesystem::path& file) {
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {QString::fromStdString(file.string())});
  if (!info.waitForFinished(60000)) return {};
  return QString::fromUtf8(info.readAllStandardOutput());
}

class FakeDialogs : public ViewerDialogs {
 public:
  QString save_pdf_name(QWidget*, const QString& suggestion) override {
    suggested = suggestion;
    return answer;
  }
  bool replace_file(QWidget*, const QString& file) override {
    asked_to_replace << file;
    return replace;
  }
  void message(QWidget*, MessageKind kind, const QString& text) override {
    messages << text;
    kinds.push_back(kind);
  }
  // The print dialog answered with a PDF file of the test's own, the pages asked for all.
  bool choose_printer(QWidget*, QPrinter& printer) override {
    printed = printer.toPage();
    print_title = printer.docName();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(print_file().string()));
    return true;
  }
  bool stop_to_close(QWidget*, const QString& doing) override {
    asked_to_stop << doing;
    return stop;
  }
  ~FakeDialogs() override {
    std::error_code ec;
    std::filesystem::remove(print_file(), ec);
  }
  // Beside the test's folder, never in it (its files are the report's).
  std::filesystem::path print_file() const {
    return std::filesystem::temp_directory_path() /
           ("qvt_printed_" + std::to_string(::getpid()) + "_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".pdf");
  }
  // The pages of the last print.
  int painted() const {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages: +([0-9]+)\n")).match(pdf_info(print_file()));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
  }
  QString answer, suggested;
  bool replace = false, stop = false;
  QStringList asked_to_replace, messages, asked_to_stop;
  std::vector<MessageKind> kinds;
  int printed = 0;
  QString print_title;
};

// A sliding report of our own: a page of labels, fields with sub- and superscripts, ruled
// boxes and a generated table; then a page with a figure of every command; then a page whose
// template is missing.
void write_fixture(const Work& w) {
  w.write("KAT01.PFM", shipped({
                           "|  改良体の滑動に対する検討",
                           "|",
                           "|  ┌──────┬──────┐",
                           "|  │ 鉛直力 V   │{01>~~~~~~~}│ kN/m",
                           "|  ├──────┼──────┤",
                           "|  │ 水平力 H$SW$Z  │{02>~~~~~~~}│ kN/m",
                           "|  ┣━━━━━━╋━━━━━━┫",
                           "|  │ 安全率 F$SS$Z  │{03>~~~~~~~}│ ≧ 1.2  {04}",
                           "|  └──────┴──────┘",
                           "|  面積 A = {05~~~~} m$U2$Z",
                       }));
  w.write("TBL.PFM", utf8_to_cp932_lossy("TBL.PFM\r\n4,3,0,1\r\n4,16,12\r\n"
                                         "3,3,@\r\nNo,重量 W$SV$Z,@\r\n1011,1011,@\r\n"
                                         "1,2,1\r\n1 ,ブロック1,1035.000 \r\n1010,1010,1010\r\n1110,1110,1110\r\n"
                                         "1,2,1\r\n2 ,改良体,1280.000 \r\n1010,1010,1010\r\n1110,1110,1110\r\n"
                                         "3,@,1\r\n計,@,2315.000 \r\n1111,@,1111\r\n"));
  w.write("FIG.PZK", utf8_to_cp932_lossy(
                         "FIG.PZK\r\n46 67\r\n"
                         "Q  100  100 3900 5900 0 3\r\n"
                         "L  300 1000 3700 1000 0 2\r\n"
                         "L  300 1500 3700 1500 1 1\r\n"
                         "L  300 2000 3700 2000 2 2\r\n"
                         "L  300 2500 3700 2500 3 3\r\n"
                         "Y  500 3000 2500 3000 30 20 2\r\n"
                         "P 3000 3500 3500 3500 3250 3000 1\r\n"
                         "A 2000 4200  400 1\r\n"
                         "K  300  800  150  150    0 3\r\n《検 討 図》\r\n"
                         "K  300 5000  100  100    0 2\r\nｗ\\D1 = 10.00 kN/m\\U2\r\n"
                         "K 3600 5500   80   80   90 2\r\n縦書き 90°\r\n"));
  w.write("DM003KAT.PDT", print_data("改良体の滑動  〈常  時〉",
                                     {"$1  KAT01.PFM", "01  1035.000", "02   245.500", "03     3.15",
                                      "04  O.K.", "05  12.5", "$0  TBL.PFM", "$1                  FIG.PZK",
                                      "$1  NONE.PFM", "00  99.25"}));
}

LookupFolders folders_of(const Work& w) { return w.folders(); }

// The window as the program opens it on the work folder, its pages counted; the message of the
// count (the fixture's missing template) is let go unless asked for.
std::unique_ptr<ReportWindow> counted_window(const Work& w, FakeDialogs& dialogs, const QString& suggestion,
                                             bool keep_messages = false) {
  auto window = std::make_unique<ReportWindow>(
      std::make_unique<ReportPages>(print_data_files(w.dir.path()), folders_of(w)), suggestion, dialogs);
  window->wait_for_outline();
  if (!keep_messages) {
    dialogs.messages.clear();
    dialogs.kinds.clear();
  }
  return window;
}

// The report of a work folder as counted for the window, and its pages laid out again.
struct Counted {
  std::vector<std::filesystem::path> files;
  FilesState seen;
  ReportOutline outline;
  explicit Counted(const Work& w)
      : files(print_data_files(w.dir.path())), seen(FilesState::look(files, w.folders())),
        outline(*outline_report(files, w.folders())) {}
  PageFeed pages(const Work& w, int first = 0, int last = INT_MAX) const {
    return pages_of(files, w.folders(), outline, seen, first, last);
  }
  // Pages `first` to `last` as the printer gets them.
  PagesBetween between(const Work& w) const {
    return [this, &w](int first, int last, const PagePainter& paint) { return pages(w, first, last)(paint); };
  }
};

// The pages of a work folder as the window shows them.
std::vector<Page> shown_pages(const Work& w) {
  ReportPages pages(print_data_files(w.dir.path()), folders_of(w));
  pages.set_outline(*outline_report(pages.files(), pages.folders()));
  std::vector<Page> out;
  for (int n = 0; n < pages.outline()->page_count; ++n) out.push_back(pages.page(n));
  return out;
}

TEST(ReportWindowTest, PagesNavigateAndTheListNamesReportsAndMissingTemplates) {
  app();
  PrivateSettings settings;
  Work w;
  write_fixture(w);
  FakeDialogs dialogs;
  const auto opened = counted_window(w, dialogs, "/p/quay.pdf");
  ReportWindow& window = *opened;
  window.resize(1000, 760);
  window.show();
  EXPECT_EQ(window.page_count(), 3);
  EXPECT_EQ(window.current_page(), 0);
  window.show_page(2);
  EXPECT_EQ(window.current_page(), 2);
  window.show_page(7);  // beyond the last: stays on the last
  EXPECT_EQ(window.current_page(), 2);
  window.show_page(-1);
  EXPECT_EQ(window.current_page(), 0);
  // The damaged page first, where it is seen, then the reports.
  QListWidget* list = window.report_list();
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->text(), QStringLiteral("※ 3 ページ\n  帳票様式 NONE.PFM がありません"));
  EXPECT_EQ(list->item(0)->toolTip(), QStringLiteral("帳票様式 NONE.PFM がありません"));
  EXPECT_EQ(list->item(1)->text(), QStringLiteral("改良体の滑動  〈常  時〉\n  DM003KAT.PDT"));
  emit list->itemClicked(list->item(0));
  EXPECT_EQ(window.current_page(), 2);
  emit list->itemClicked(list->item(1));
  EXPECT_EQ(window.current_page(), 0);

  // Whole page: all of the page in the view; page width: wider, the page scrolls.
  window.zoom_whole_page();
  auto* view = window.findChild<QScrollArea*>()->widget();
  const QSize whole = view->size();
  window.zoom_page_width();
  EXPECT_GT(view->width(), whole.width());
  EXPECT_LE(whole.height(), window.findChild<QScrollArea*>()->viewport()->height());
  window.print();
  EXPECT_EQ(dialogs.printed, 3);
  EXPECT_EQ(dialogs.painted(), 3);
}

TEST(ReportWindowTest, SavesThePdfWhereTheUserChoosesStartingBesideTheProject) {
  app();
  PrivateSettings settings;
  Work w;
  write_fixture(w);
  EXPECT_EQ(pdf_suggestion(QStringLiteral("/p/work/quay.MSJ")), QStringLiteral("/p/work/quay.pdf"));
  EXPECT_TRUE(pdf_suggestion(QString()).endsWith(QStringLiteral("/計算書.pdf")));
  FakeDialogs dialogs;
  const auto opened = counted_window(w, dialogs, pdf_suggestion(QStringLiteral("/p/work/quay.MSJ")));
  ReportWindow& window = *opened;
  // Cancelled: nothing written.
  window.save_pdf();
  EXPECT_EQ(dialogs.suggested, QStringLiteral("/p/work/quay.pdf"));
  // A name without the suffix gets it.
  dialogs.answer = QString::fromStdString((w.dir / "saved").string());
  window.save_pdf();
  EXPECT_TRUE(dialogs.messages.isEmpty());
  const auto bytes = read_file_bytes(w.dir / "saved.pdf");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->substr(0, 5), "%PDF-");
  // A folder that cannot be written: the message, as a failure, no crash.
  dialogs.answer = QStringLiteral("/proc/no/such/folder/x.pdf");
  window.save_pdf();
  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_EQ(dialogs.messages[0], QStringLiteral("/proc/no/such/folder/x.pdf に書き込めません"));
  EXPECT_EQ(dialogs.kinds[0], MessageKind::critical);
}

// The file dialog asks before it names an existing file; a name typed without ".pdf" is asked
// about again with the suffix, as that is the file written.
TEST(ReportWindowTest, ANameWithoutItsSuffixIsAskedAboutAsTheFileThatWillBeWritten) {
  app();
  PrivateSettings settings;
  Work w;
  write_fixture(w);
  FakeDialogs dialogs;
  const auto opened = counted_window(w, dialogs, QString());
  ReportWindow& window = *opened;
  const std::string older = "%PDF-1.4 an older report\n";
  ASSERT_TRUE(write_file_bytes(w.dir / "quay.pdf", older));
  const QString pdf = QString::fromStdString((w.dir / "quay.pdf").string());
  const QString typed = QString::fromStdString((w.dir / "quay").string());
  // "quay" when quay.pdf exists: asked; no leaves it.
  dialogs.answer = typed;
  window.save_pdf();
  EXPECT_EQ(dialogs.asked_to_replace, QStringList{pdf});
  EXPECT_EQ(read_file_bytes(w.dir / "quay.pdf"), older);
  // Yes replaces it.
  dialogs.replace = true;
  window.save_pdf();
  EXPECT_EQ(dialogs.asked_to_replace.size(), 2);
  EXPECT_EQ(read_file_bytes(w.dir / "quay.pdf")->substr(0, 5), "%PDF-");
  // The dialog's own name with its suffix was asked about there: not again. A new name: no question.
  dialogs.answer = pdf;
  window.save_pdf();
  dialogs.answer = QString::fromStdString((w.dir / "other").string());
  window.save_pdf();
  EXPECT_EQ(dialogs.asked_to_replace.size(), 2);
  EXPECT_TRUE(std::filesystem::exists(w.dir / "other.pdf"));
  EXPECT_TRUE(dialogs.messages.isEmpty());
}

// A PDF the user has marked read-only is left as it is, by name or through a link, with a word;
// root's right to write anything does not count.
TEST(ReportWindowTest, AReadOnlyPdfIsNotReplaced) {
  app();
  PrivateSettings settings;
  Work w;
  write_fixture(w);
  FakeDialogs dialogs;
  const auto opened = counted_window(w, dialogs, QString());
  ReportWindow& window = *opened;
  const std::string older = "%PDF-1.4 the signed report\n";
  ASSERT_TRUE(write_file_bytes(w.dir / "signed.pdf", older));
  namespace fs = std::filesystem;
  fs::permissions(w.dir / "signed.pdf", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::create_symlink(w.dir / "signed.pdf", w.dir / "link.pdf");
  for (const char* name : {"signed.pdf", "link.pdf"}) {
    SCOPED_TRACE(name);
    dialogs.messages.clear();
    dialogs.kinds.clear();
    dialogs.answer = QString::fromStdString((w.dir / name).string());
    window.save_pdf();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0], dialogs.answer + QStringLiteral(" は読み取り専用のため、置き換えませんでした"));
    EXPECT_EQ(read_file_bytes(w.dir / "signed.pdf"), older);
    EXPECT_TRUE(fs::is_symlink(w.dir / "link.pdf"));
  }
  // Once the user allows it again, it is replaced.
  fs::permissions(w.dir / "signed.pdf", fs::perms::owner_write, fs::perm_options::add);
  dialogs.messages.clear();
  window.save_pdf();
  EXPECT_TRUE(dialogs.messages.isEmpty());
  EXPECT_EQ(read_file_bytes(w.dir / "signed.pdf")->substr(0, 5), "%PDF-");
}

// The page area of the window, and the scale "ページ幅" and "ページ全体" give it.
QScrollArea* page_area(ReportWindow& w) { return w.findChild<QScrollArea*>(); }

TEST(ReportWindowTest, OpensAtTheZoomLastChosenNeverAThumbnail) {
  app();
  PrivateSettings settings;
  Work w;
  write_fixture(w);
  FakeDialogs dialogs;
  for (const bool whole : {false, true}) {
    SCOPED_TRACE(whole ? "whole page" : "page width (the first time)");
    const auto opened = counted_window(w, dialogs, QString());
  ReportWindow& window = *opened;
    window.resize(1000, 760);
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(window.zoomed_to_whole_page(), whole);
    const QSize area = page_area(window)->viewport()->size();
    const QSize page = page_area(window)->widget()->size();
    if (whole) {
      // The whole page in view, as tall as the area allows (less the margin).
      EXPECT_LE(page.height(), area.height());
      EXPECT_GE(page.height(), area.height() - 20);
    } else {
      // As wide as the area (less the margin), and taller than it.
      EXPECT_LE(page.width(), area.width());
      EXPECT_GE(page.width(), area.width() - 40);
      EXPECT_GT(page.height(), area.height());
    }
    window.zoom_whole_page();  // the choice the next window opens with
  }
}

void press(QObject* target, int key) {
  QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(target, &e);
}

void wheel(QWidget* target, int notches) {
  const QPointF at(target->width() / 2.0, target->height() / 2.0);
  QWheelEvent e(at, target->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(target, &e);
}

TEST(ReportWindowTest, PageKeysTurnThePageFromTheListAndThePageInEitherZoom) {
  app();
  PrivateSettings settings;
  Work w;
  write_fixture(w);
  FakeDialogs dialogs;
  const auto opened = counted_window(w, dialogs, QString());
  ReportWindow& window = *opened;
  window.resize(1000, 760);
  window.show();
  QApplication::processEvents();
  for (const bool whole : {false, true}) {
    whole ? window.zoom_whole_page() : window.zoom_page_width();
    for (QObject* target : {static_cast<QObject*>(window.report_list()), static_cast<QObject*>(page_area(window))}) {
      SCOPED_TRACE(std::string(whole ? "whole page, " : "page width, ") +
                   (target == window.report_list() ? "the list" : "the page"));
      window.show_page(0);
      press(target, Qt::Key_PageDown);
      EXPECT_EQ(window.current_page(), 1);
      press(target, Qt::Key_End);
      EXPECT_EQ(window.current_page(), 2);
      press(target, Qt::Key_PageDown);  // the last page stays
      EXPECT_EQ(window.current_page(), 2);
      press(target, Qt::Key_PageUp);
      EXPECT_EQ(window.current_page(), 1);
      press(target, Qt::Key_Home);
      EXPECT_EQ(window.current_page(), 0);
    }
  }
}

TEST(ReportWindowTest, TheWheelScrollsThePageAndTurnsItAtItsEnds) {
  app();
  PrivateSettings settings;
  Work w;
  write_fixture(w);
  FakeDialogs dialogs;
  const auto opened = counted_window(w, dialogs, QString());
  ReportWindow& window = *opened;
  window.resize(1000, 760);
  window.show();
  QApplication::processEvents();
  QWidget* viewport = page_area(window)->viewport();
  QScrollBar* bar = page_area(window)->verticalScrollBar();

  // Page width: the page is taller than the area; within it the wheel scrolls.
  window.zoom_page_width();
  QApplication::processEvents();
  ASSERT_GT(bar->maximum(), 0);
  wheel(viewport, -1);
  EXPECT_EQ(window.current_page(), 0);
  EXPECT_GT(bar->value(), 0);
  // At the page's foot the next notch turns to the next page, at its top.
  bar->setValue(bar->maximum());
  wheel(viewport, -1);
  EXPECT_EQ(window.current_page(), 1);
  EXPECT_EQ(bar->value(), 0);
  // At the top, back to the foot of the page before.
  wheel(viewport, 1);
  EXPECT_EQ(window.current_page(), 0);
  EXPECT_EQ(bar->value(), bar->maximum());

  // Whole page: each notch turns a page; a trackpad's small steps add up to one notch.
  window.zoom_whole_page();
  QApplication::processEvents();
  window.show_page(0);
  wheel(viewport, -1);
  EXPECT_EQ(window.current_page(), 1);
  for (int i = 0; i < 3; ++i) {
    QWheelEvent e(QPointF(10, 10), viewport->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -30),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &e);
  }
  EXPECT_EQ(window.current_page(), 1);  // 90 of 120
  wheel(viewport, -1);
  EXPECT_EQ(window.current_page(), 2);
}

TEST(ReportWindowTest, TheListShowsEachReportsWholeTitle) {
  app();
  PrivateSettings settings;
  Work w;
  write_fixture(w);
  w.write("DM105HAN.PDT", print_data("改良地盤系の地盤反力  〈地震時〉", {"$1  KAT01.PFM", "01  1", "02  2", "03  3",
                                                                       "04  O.K.", "05  4"}));
  FakeDialogs dialogs;
  const auto opened = counted_window(w, dialogs, QString());
  ReportWindow& window = *opened;
  window.resize(1000, 760);
  window.show();
  QApplication::processEvents();
  QListWidget* list = window.report_list();
  // The damaged page of the fixture, then the two reports.
  ASSERT_EQ(list->count(), 3);
  for (int i = 1; i < 3; ++i) {
    const QStringList lines = list->item(i)->text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    for (const QString& line : lines)
      EXPECT_LE(list->fontMetrics().horizontalAdvance(line) + 8, list->viewport()->width()) << line.toStdString();
    EXPECT_TRUE(list->item(i)->toolTip().startsWith(lines[0]));
  }
  EXPECT_EQ(list->item(2)->text(), QStringLiteral("改良地盤系の地盤反力  〈地震時〉\n  DM105HAN.PDT"));
}

TEST(ReportWindowTest, TheOpeningMessageListsEveryProblemOfTheReport) {
  ReportOutline sound;
  EXPECT_TRUE(report_problems_message(sound).isEmpty());
  ReportOutline damaged;
  damaged.errors = {"X.PDT の 3 行目: 帳票様式 A.PFM の欄 01 に値がありません"};
  damaged.notices = {"X.PDT 1 ページ: 帳票様式 B.PFM がありません"};
  const QString m = report_problems_message(damaged);
  EXPECT_TRUE(m.contains(QStringLiteral("X.PDT の 3 行目: 帳票様式 A.PFM の欄 01 に値がありません")));
  EXPECT_TRUE(m.contains(QStringLiteral("X.PDT 1 ページ: 帳票様式 B.PFM がありません")));
  for (int i = 0; i < 12; ++i) damaged.errors.push_back("e" + std::to_string(i));
  EXPECT_TRUE(report_problems_message(damaged).endsWith(QStringLiteral("（ほか 4 件）")));
}

// Damage that nothing else shows (a file cut between whole records, lines after its end, a field
// without a value or given twice, bytes that are no character, a drawing point outside its
// figure, a template wider than the page) is in the message the window opens with and under a
// ※ line of the list, named by its file and line, and that line opens its page.
TEST(ReportWindowTest, DamageThatLooksWholeIsNamedInTheMessageAndTheList) {
  app();
  PrivateSettings settings;
  const std::string ok = shipped({"|ok {00~~~~}", "|two {01~~}", "optional 01"});
  const struct {
    const char* what;
    std::vector<std::string> records;
    bool end;
    std::string figure, wide_template;
    const char* named;
  } cases[] = {
      {"cut between whole records", {"$1  OK.PFM", "00  1.5", "$1  OK.PFM", "00  2.5"}, false, "", "",
       "X.PDT の 7 行目: 終わりのレコード $E がありません"},
      {"lines after the end", {"$1  OK.PFM", "00  1.5", "$E", "$1  OK.PFM"}, true, "", "",
       "X.PDT の 6 行目: 終わりのレコード（5 行目の $E）の後に行があります"},
      {"a field without its value", {"$1  OK.PFM", "00  ", "01  2"}, true, "", "",
       "X.PDT の 4 行目: 帳票様式 OK.PFM の欄 00 に値がありません"},
      {"a field given twice", {"$1  OK.PFM", "00  1.5", "00  2.5"}, true, "", "",
       "X.PDT の 5 行目: 欄 00 が 2 度あります（4 行目の値 1.5 を残します）: 2.5"},
      {"a NUL in a value", {"$1  OK.PFM", "00  4.#782"}, true, "", "",
       "X.PDT の 4 行目: 文字でないバイトがあります（7 バイト目: 0x00）"},
      {"a point outside the figure", {"$1                  F.PZK"}, true,
       "F.PZK\r\n46  65\r\nL  100  300 4000  300 0 3\r\nL  100  300 12345678  300 0 2\r\n", "",
       "図 F.PZK の 4 行目: 図の大きさ（4600 × 6500）の外の座標です"},
      {"a field beyond the page's width", {"$1  WIDE.PFM", "00  1.5"}, true, "",
       shipped({"|" + std::string(96, ' ') + "{00~~~~}"}),
       "帳票様式 WIDE.PFM が読めません（2 行目: 欄 00 が用紙の幅（100 桁）を超えます）"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Work w;
    std::string bytes = print_data("t", c.records, c.end);
    if (const auto at = bytes.find('#'); at != std::string::npos) bytes[at] = '\0';
    w.write("X.PDT", bytes);
    w.write("OK.PFM", ok);
    if (!c.figure.empty()) w.write("F.PZK", c.figure);
    if (!c.wide_template.empty()) w.write("WIDE.PFM", c.wide_template);
    const QString named = QString::fromStdString(c.named);
    FakeDialogs dialogs;
    const auto opened = counted_window(w, dialogs, "/p/quay.pdf", true);
    ReportWindow& window = *opened;
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(named)) << dialogs.messages[0].toStdString();
    QListWidget* list = window.report_list();
    QListWidgetItem* damaged = nullptr;
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->toolTip().contains(named)) damaged = list->item(i);
    ASSERT_NE(damaged, nullptr);
    EXPECT_TRUE(damaged->text().startsWith(QStringLiteral("※ ")));
    emit list->itemClicked(damaged);
    EXPECT_EQ(window.current_page(), damaged->data(Qt::UserRole).toInt());
  }
}

// A report lost whole (a folder or a dangling link in its place, a file empty or of CR-only
// lines) or a record lost inside one (run on into a field's value, or dropped so that its fields
// fall to the template before) has its ※ row, which opens the page of its note, and is in the
// opening message, once its pages are counted.
TEST(ReportWindowTest, EveryLostReportOrRecordHasItsRowInTheList) {
  app();
  PrivateSettings settings;
  namespace fs = std::filesystem;
  const struct {
    const char* what;
    std::function<void(const Work&)> make;
    const char* named;
  } cases[] = {
      {"a folder", [](const Work& w) { fs::create_directory(w.dir / "X.PDT"); }, "X.PDT を読めません（ファイルではなくフォルダです）"},
      {"a dangling link", [](const Work& w) { fs::create_symlink(w.dir / "gone", w.dir / "X.PDT"); },
       "X.PDT を読めません（リンク先がありません）"},
      {"an empty file", [](const Work& w) { w.write("X.PDT", ""); }, "X.PDT の 1 行目: 空のファイルです"},
      {"lines ended by CR alone", [](const Work& w) { w.write("X.PDT", "t\r  26  12   9   8   5   3        quay\r$1  OK.PFM\r$E\r"); },
       "X.PDT の 1 行目: 行の区切りが CR だけです"},
      {"a run-on record", [](const Work& w) { w.write("X.PDT", print_data("t", {"$1  OK.PFM", "00  1.5$0  OK.PFM", "00  2.5"})); },
       "X.PDT の 4 行目: 欄の値の中にレコード $0 があります"},
      {"a dropped record", [](const Work& w) { w.write("X.PDT", print_data("t", {"$1  OK.PFM", "00  1.5", "07  2.5"})); },
       "X.PDT の 5 行目: 帳票様式 OK.PFM に欄 07 の場所がありません（印刷しません）: 2.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Work w;
    w.write("OK.PFM", shipped({"|ok {00~~~~}"}));
    w.write("A.PDT", print_data("first", {"$1  OK.PFM", "00  7.5"}));
    c.make(w);
    const QString named = QString::fromStdString(c.named);
    FakeDialogs dialogs;
    const auto window = counted_window(w, dialogs, "/p/quay.pdf", true);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(named)) << dialogs.messages[0].toStdString();
    const Counted counted(w);
    ASSERT_EQ(counted.outline.sections.size(), 2u);
    const int x_page = counted.outline.sections[1].first_page;
    QListWidget* list = window->report_list();
    ASSERT_GE(list->count(), 1);
    QListWidgetItem* row = list->item(0);
    EXPECT_TRUE(row->text().startsWith(QStringLiteral("※ %1 ページ").arg(x_page + 1))) << row->text().toStdString();
    EXPECT_TRUE(row->toolTip().contains(named)) << row->toolTip().toStdString();
    emit list->itemClicked(row);
    EXPECT_EQ(window->current_page(), x_page);
  }
}

// Printed to a file (the print dialog's PDF), every copy asked for is there: whole reports one
// after another when collated, else each page as many times; the PDF is titled with the job's
// name, as a saved one is.
TEST(ReportWindowTest, CopiesPrintedToAFileAreAllThere) {
  app();
  Work w;
  write_fixture(w);
  w.write("QVTAJKN.CAL", utf8_to_cp932_lossy("*\r\n2\r\n3\r\n4\r\n岸壁改良 第2工区\r\n"));
  const Counted report(w);
  ASSERT_EQ(report.outline.page_count, 3);
  ASSERT_EQ(report.outline.title, "岸壁改良 第2工区");
  const struct {
    int copies;
    bool collate;
    int from, to;
    std::vector<int> pages;  // the report's pages printed, in order, from 1
  } cases[] = {
      {1, true, 0, 0, {1, 2, 3}},
      {2, true, 0, 0, {1, 2, 3, 1, 2, 3}},
      {2, false, 0, 0, {1, 1, 2, 2, 3, 3}},
      {3, true, 2, 3, {2, 3, 2, 3, 2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.copies);
    const std::string pdf = (w.dir / "printed.pdf").string();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setFullPage(true);
    printer.setCopyCount(c.copies);
    printer.setCollateCopies(c.collate);
    if (c.from > 0) {
      printer.setPrintRange(QPrinter::PageRange);
      printer.setFromTo(c.from, c.to);
    }
    QString error;
    ASSERT_EQ(print_report(printer, 3, QStringLiteral("岸壁改良 第2工区"), report.between(w), &error), PdfEnd::written);
    EXPECT_EQ(pages_fed_to_print(printer, 3) * (c.collate ? 1 : c.copies), static_cast<int>(c.pages.size()));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf)});
    ASSERT_TRUE(info.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QStringLiteral("岸壁改良 第2工区")));
    // Each page of the fixture tells itself by its text: 1035.000 on the first, the figure's
    // title text on the second, the missing template's notice on the third.
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QString::fromStdString(pdf), QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), static_cast<qsizetype>(c.pages.size()));
    for (std::size_t i = 0; i < c.pages.size(); ++i) {
      const QString mark = c.pages[i] == 1   ? QStringLiteral("1035.000")
                           : c.pages[i] == 2 ? QStringLiteral("検 討 図")
                                             : QStringLiteral("NONE.PFM");
      EXPECT_TRUE(pages[static_cast<qsizetype>(i)].contains(mark)) << i << ": " << pages[static_cast<qsizetype>(i)].toStdString();
    }
  }
}

TEST(ReportWindowTest, AFailedSaveIsAMessageAndLeavesTheOlderPdfWhole) {
  app();
  PrivateSettings settings;
  Work w;
  write_fixture(w);
  FakeDialogs dialogs;
  const auto opened = counted_window(w, dialogs, QString());
  ReportWindow& window = *opened;
  const std::string older = "%PDF-1.4 an older report\n";
  ASSERT_TRUE(write_file_bytes(w.dir / "quay.pdf", older));
  dialogs.answer = QString::fromStdString((w.dir / "quay.pdf").string());
  {
    qvt::testing::FullDisk full_disk;
    window.save_pdf();
  }
  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_EQ(dialogs.messages[0], dialogs.answer + QStringLiteral(" に書き込めません"));
  EXPECT_EQ(read_file_bytes(w.dir / "quay.pdf"), older);
  // No temporary file is left beside it.
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(w.dir.path())) files += e.path().extension() != ".PDT" && e.path().extension() != ".PFM" && e.path().extension() != ".PZK";
  EXPECT_EQ(files, 1);
  // The next save replaces it whole.
  window.save_pdf();
  EXPECT_EQ(dialogs.messages.size(), 1);
  EXPECT_EQ(read_file_bytes(w.dir / "quay.pdf")->substr(0, 5), "%PDF-");
}

TEST(ReportWindowTest, QtsOwnTextsAreJapanese) {
  app();
  ASSERT_TRUE(install_japanese_qt_texts()) << "qtbase_ja.qm (qt6-translations-l10n) is not installed";
  // PDF に保存's question before it replaces a file, and a message box's button.
  const QString replace = QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?");
  EXPECT_NE(replace, QStringLiteral("%1 already exists.\nDo you want to replace it?"));
  EXPECT_TRUE(replace.contains(QStringLiteral("%1")));
  EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

// Every text the print dialog shows is Japanese: Qt's translation lacks "Pages" and the
// two-sided printing choices, which the program adds.
TEST(ReportWindowTest, ThePrintDialogSpeaksJapaneseThroughout) {
  app();
  ASSERT_TRUE(install_japanese_qt_texts());
  QPrinter printer(QPrinter::HighResolution);
  printer.setFromTo(1, 65);
  QPrintDialog dialog(&printer);
  QStringList texts;
  for (const QAbstractButton* b : dialog.findChildren<QAbstractButton*>()) texts << b->text();
  for (const QLabel* l : dialog.findChildren<QLabel*>()) texts << l->text();
  for (const QGroupBox* g : dialog.findChildren<QGroupBox*>()) texts << g->title();
  const auto* pages = dialog.findChild<QAbstractButton*>(QStringLiteral("pagesRadioButton"));
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(pages->text(), QStringLiteral("ページ指定"));
  // English left over: a text with Latin letters and nothing Japanese ("PDF ファイル" is fine).
  for (const QString& t : texts) {
    const bool latin = t.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2,}")));
    const bool japanese = t.contains(QRegularExpression(QStringLiteral("[\\x{3040}-\\x{30ff}\\x{4e00}-\\x{9fff}]")));
    EXPECT_FALSE(latin && !japanese) << t.toStdString();
  }
}

// The message boxes of failures carry the warning or the critical icon.
TEST(ReportWindowTest, FailureBoxesCarryTheWarningOrCriticalIcon) {
  app();
  DesktopDialogs dialogs;
  for (const auto& [kind, icon] : {std::pair{MessageKind::warning, QMessageBox::Warning},
                                   std::pair{MessageKind::critical, QMessageBox::Critical}}) {
    QMessageBox::Icon shown = QMessageBox::NoIcon;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      shown = box->icon();
      box->accept();
    });
    dialogs.message(nullptr, kind, QStringLiteral("x.pdf に書き込めません"));
    EXPECT_EQ(shown, icon);
  }
  // The question before replacing a file names it, and No is what Enter gives.
  QString asked;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    asked = box->text();
    box->defaultButton()->click();
  });
  EXPECT_FALSE(dialogs.replace_file(nullptr, QStringLiteral("/p/quay.pdf")));
  EXPECT_TRUE(asked.startsWith(QStringLiteral("/p/quay.pdf は既にあります。"))) << asked.toStdString();
}

// A window on the screen with the focus, so its keys reach it as a user's do.
void show_active(ReportWindow& window) {
  window.resize(1000, 760);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 30000));
}

TEST(ReportWindowTest, TheKeysPrintZoomAndClose) {
  app();
  PrivateSettings settings;
  Work w;
  write_fixture(w);
  FakeDialogs dialogs;
  const auto opened = counted_window(w, dialogs, QString());
  ReportWindow& window = *opened;
  show_active(window);
  window.zoom_page_width();
  QWidget* page = page_area(window);
  page->setFocus();

  QTest::keyClick(page, Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(dialogs.printed, 3);
  // The print's dialog gone, the keys go to the window again.
  EXPECT_TRUE(QTest::qWaitForWindowActive(&window, 30000));

  // Ctrl+plus (also on the keypad), Ctrl+= (plus without Shift), Ctrl+minus: a step of 1.25.
  const double width_scale = window.page_scale();
  QTest::keyClick(page, Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_NEAR(window.page_scale(), width_scale * 1.25, 0.01);
  QTest::keyClick(page, Qt::Key_Equal, Qt::ControlModifier);
  EXPECT_NEAR(window.page_scale(), width_scale * 1.25 * 1.25, 0.01);
  QTest::keyClick(page, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
  EXPECT_NEAR(window.page_scale(), width_scale * 1.25 * 1.25 * 1.25, 0.01);
  QTest::keyClick(page, Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
  QTest::keyClick(page, Qt::Key_Minus, Qt::ControlModifier);
  QTest::keyClick(page, Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_NEAR(window.page_scale(), width_scale, 0.01);
  QTest::keyClick(page, Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_NEAR(window.page_scale(), width_scale / 1.25, 0.01);
  // Ctrl with the wheel: a notch a step, the page stays; the zoom of a step is not kept.
  QWidget* viewport = page_area(window)->viewport();
  for (const int notches : {1, -1}) {
    const double before = window.page_scale();
    const QPointF at(10, 10);
    QWheelEvent e(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                  Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &e);
    EXPECT_NEAR(window.page_scale(), notches > 0 ? before * 1.25 : before / 1.25, 0.01);
    EXPECT_EQ(window.current_page(), 0);
  }
  // A resized window keeps the chosen scale; ページ幅 goes back to the width.
  window.resize(900, 700);
  QApplication::processEvents();
  EXPECT_NEAR(window.page_scale(), width_scale / 1.25, 0.01);
  EXPECT_FALSE(window.zoomed_to_whole_page());

  // Esc, Ctrl+W and Ctrl+Q close the window, from the page or from the list.
  const std::pair<int, Qt::KeyboardModifiers> closing[] = {
      {Qt::Key_Escape, Qt::NoModifier}, {Qt::Key_W, Qt::ControlModifier}, {Qt::Key_Q, Qt::ControlModifier}};
  for (const auto& [key, modifiers] : closing) {
    for (QWidget* target : {static_cast<QWidget*>(page), static_cast<QWidget*>(window.report_list())}) {
      SCOPED_TRACE(QKeySequence(key | modifiers).toString().toStdString());
      show_active(window);
      target->setFocus();
      QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
      EXPECT_FALSE(window.isVisible());
    }
  }
}

// A report of n small files, each one page, titled 報告 1 ... n; the file `damaged` is cut in
// the first character of its last line, field 02's, which leaves the field without a value.
void write_many_reports(const Work& w, int n, int damaged) {
  w.write("ONE.PFM", shipped({"|  値 V = {01>~~~~~} kN/m", "|  値 H = {02>~~~~~} kN/m"}));
  for (int i = 1; i <= n; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "R%02d.PDT", i);
    std::string bytes = print_data("報告 " + std::to_string(i), {"$1  ONE.PFM", "01  1.0"}, false);
    bytes += i == damaged ? "0" : "02  2.0\r\n$E\r\n";
    w.write(name, bytes);
  }
}

TEST(ReportWindowTest, TheArrowKeysInTheListOpenThePageTheyMoveTo) {
  app();
  PrivateSettings settings;
  Work w;
  write_many_reports(w, 4, 3);
  FakeDialogs dialogs;
  const auto opened = counted_window(w, dialogs, QString());
  ReportWindow& window = *opened;
  show_active(window);
  QListWidget* list = window.report_list();
  list->setFocus();
  // The damaged page (the third) stands first, then the four reports; the window opens on the
  // first report.
  ASSERT_EQ(list->count(), 5);
  ASSERT_TRUE(list->item(0)->text().startsWith(QStringLiteral("※ 3 ページ")));
  EXPECT_EQ(list->currentRow(), 1);
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(window.current_page(), 1);
  EXPECT_EQ(list->currentRow(), 2);
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(window.current_page(), 2);
  QTest::keyClick(list, Qt::Key_Up);
  QTest::keyClick(list, Qt::Key_Up);
  EXPECT_EQ(window.current_page(), 0);
  // Up to the damaged page's entry: its page, and the highlight stays on the entry.
  QTest::keyClick(list, Qt::Key_Up);
  EXPECT_EQ(window.current_page(), 2);
  EXPECT_EQ(list->currentRow(), 0);
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(window.current_page(), 0);
  // PageDown still turns the page, and the list follows it.
  QTest::keyClick(list, Qt::Key_PageDown);
  EXPECT_EQ(window.current_page(), 1);
  EXPECT_EQ(list->currentRow(), 2);
}

// With many reports the damaged page's entry is in view when the window opens, and it names
// the cut line that emptied the field, before the empty field.
TEST(ReportWindowTest, ADamagedPagesEntryIsSeenAndNamesTheCauseFirst) {
  app();
  PrivateSettings settings;
  Work w;
  write_many_reports(w, 28, 27);
  FakeDialogs dialogs;
  const auto opened = counted_window(w, dialogs, QString(), true);
  ReportWindow& window = *opened;
  ASSERT_EQ(window.page_count(), 28);
  window.resize(1000, 760);
  window.show();
  QApplication::processEvents();
  QListWidget* list = window.report_list();
  const QListWidgetItem* entry = list->item(0);
  ASSERT_TRUE(entry->text().startsWith(QStringLiteral("※ 27 ページ")));
  // Seen: within the list's height (a long cause may run past its right edge: the tooltip
  // holds it whole).
  const QRect at = list->visualItemRect(entry);
  EXPECT_GE(at.top(), 0);
  EXPECT_LE(at.bottom(), list->viewport()->height());
  const QStringList lines = entry->text().split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[1].contains(QStringLiteral("R27.PDT の 5 行目: 行の終わりがありません"))) << lines[1].toStdString();
  // The empty field it left is named after it.
  const QStringList all = entry->toolTip().split(QLatin1Char('\n'));
  ASSERT_GE(all.size(), 2);
  EXPECT_TRUE(all[0].contains(QStringLiteral("行の終わりがありません")));
  EXPECT_TRUE(all.back().contains(QStringLiteral("欄 02 に値がありません"))) << all.back().toStdString();
  // And the message the window opens with names it first too.
  ASSERT_EQ(dialogs.messages.size(), 1);
  const QStringList message = dialogs.messages[0].split(QLatin1Char('\n'));
  ASSERT_GE(message.size(), 3);
  EXPECT_TRUE(message[2].contains(QStringLiteral("行の終わりがありません"))) << message[2].toStdString();
}

// In a narrow window the list gives way to the page, so that ページ幅 still reads; widened,
// the list comes back at its width.
TEST(ReportWindowTest, InASmallWindowTheListGivesWayToAReadablePage) {
  app();
  PrivateSettings settings;
  Work w;
  write_fixture(w);
  FakeDialogs dialogs;
  const auto opened = counted_window(w, dialogs, QString());
  ReportWindow& window = *opened;
  window.resize(1000, 760);
  window.show();
  window.zoom_page_width();
  QApplication::processEvents();
  const int list_width = window.report_list()->width();
  ASSERT_GT(list_width, 150);
  const struct {
    int width;
    bool list_shown;
  } cases[] = {{800, true}, {700, false}, {640, false}, {1000, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    window.resize(c.width, 600);
    QApplication::processEvents();
    EXPECT_GE(window.page_scale(), ReportWindow::kReadableScale - 0.005);
    EXPECT_EQ(window.report_list()->width() > 0 && window.report_list()->isVisible(), c.list_shown);
  }
  EXPECT_EQ(window.report_list()->width(), list_width);
}

// The report's font comes from its package's file, whatever fontconfig calls it; a missing or
// broken file is named.
TEST(ReportFont, IsLoadedFromItsPackagesFileAndAFileThatFailsIsNamed) {
  app();
  EXPECT_TRUE(report_font_error().isEmpty()) << report_font_error().toStdString();
  EXPECT_EQ(report_font_family(), QStringLiteral("IPAGothic"));
  EXPECT_EQ(QFontInfo(QFont(report_font_family())).family(), QStringLiteral("IPAGothic"));
  const LoadedFont missing = load_font_file(QStringLiteral("/no/such/folder/ipag.ttf"));
  EXPECT_TRUE(missing.family.isEmpty());
  EXPECT_EQ(missing.error, QStringLiteral("フォント /no/such/folder/ipag.ttf がありません"));
  Work w;
  w.write("broken.ttf", "not a font at all");
  const QString broken = QString::fromStdString((w.dir / "broken.ttf").string());
  const LoadedFont unreadable = load_font_file(broken);
  EXPECT_TRUE(unreadable.family.isEmpty());
  EXPECT_EQ(unreadable.error, QStringLiteral("フォント %1 を読めません").arg(broken));
}

// A paint device that notes the kind of each drawing call, in order.
class DrawingLog : public QPaintDevice {
 public:
  std::string calls;
  QPaintEngine* paintEngine() const override { return &engine_; }

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth: return 2100;
      case PdmHeight: return 2970;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
      case PdmDepth: return 32;
      case PdmNumColors: return INT_MAX;
      default: return 254;  // dots an inch and millimetres: a dot of 0.1 mm
    }
  }

 private:
  class Engine : public QPaintEngine {
   public:
    explicit Engine(std::string& calls) : QPaintEngine(QPaintEngine::AllFeatures), calls_(calls) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawLines(const QLineF*, int) override { note('L'); }
    void drawRects(const QRectF*, int) override { note('B'); }
    void drawEllipse(const QRectF&) override { note('C'); }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { note('P'); }
    void drawTextItem(const QPointF&, const QTextItem&) override { note('T'); }
    Type type() const override { return QPaintEngine::User; }

   private:
    void note(char c) {
      if (calls_.empty() || calls_.back() != c) calls_ += c;
    }
    std::string& calls_;
  };
  mutable Engine engine_{calls};
};

TEST(ReportPictures, ItemsArePaintedInTheOrderTheLayoutMadeThem) {
  app();
  // A figure's filled triangle, then a label over it, a line, a circle and a frame; then the
  // footer's rule put straight into the list, which comes after them.
  Page page;
  page.add(PolygonItem{{100, 100, 300, 100, 200, 300}});
  TextItem t;
  t.x = 150, t.y = 200, t.text = "W";
  page.add(t);
  page.add(LineItem{0, 0, 500, 500, 2.0, Dash::solid});
  page.add(CircleItem{400, 400, 50, 2.0});
  page.add(BoxItem{10, 10, 600, 600, 2.0, Dash::solid});
  page.lines.push_back({0, 2800, 2100, 2800, 2.0, Dash::solid});
  DrawingLog log;
  QPainter painter(&log);
  paint_page(painter, page);
  painter.end();
  EXPECT_EQ(log.calls, "PTLCBL");
}

// A page drawn at 100 dots an inch (A4: 827 × 1169).
QImage picture_of(const Page& page) {
  QImage image(827, 1169, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.scale(100.0 / 254.0, 100.0 / 254.0);
  paint_page(painter, page);
  painter.end();
  return image;
}

// Ink of one image that the other lacks: dark pixels (grey below half) of either with no dark
// pixel within one pixel in the other. Antialiasing and a font's rasterising move ink by less
// than a pixel; a character moved by one column (about 7 pixels at this size) leaves ink
// unmatched.
int unmatched_ink(const QImage& a, const QImage& b) {
  auto dark = [](const QImage& i, int x, int y) {
    return x >= 0 && y >= 0 && x < i.width() && y < i.height() && qGray(i.pixel(x, y)) < 128;
  };
  auto one_way = [&](const QImage& from, const QImage& to) {
    int n = 0;
    for (int y = 0; y < from.height(); ++y)
      for (int x = 0; x < from.width(); ++x) {
        if (!dark(from, x, y)) continue;
        bool near = false;
        for (int dy = -1; dy <= 1 && !near; ++dy)
          for (int dx = -1; dx <= 1 && !near; ++dx) near = dark(to, x + dx, y + dy);
        n += !near;
      }
    return n;
  };
  return one_way(a, b) + one_way(b, a);
}

// A few stray pixels of a rasteriser's own are let pass; a number moved by one column is not.
constexpr int kUnmatchedInkAllowed = 20;

TEST(ReportPictures, TwoPagesMatchTheirControlImages) {
  app();
  ASSERT_EQ(report_font_family(), QStringLiteral("IPAGothic")) << "the control images are drawn with IPAGothic";
  Work w;
  write_fixture(w);
  const std::vector<Page> pages = shown_pages(w);
  ASSERT_EQ(pages.size(), 3u);
  const std::string dir = QVT_SOURCE_DIR "/viewer/widgets/tests/pictures/";
  const bool update = qvt::testing::update_switch_on("QVT_UPDATE_PICTURES");
  std::vector<QImage> controls;
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const QImage got = picture_of(pages[static_cast<std::size_t>(i)]);
    const QString file = QString::fromStdString(dir + "page-" + std::to_string(i + 1) + ".png");
    if (update) {
      ASSERT_TRUE(got.save(file));
    }
    QImage want(file);
    ASSERT_FALSE(want.isNull()) << file.toStdString() << " (QVT_UPDATE_PICTURES=1 writes it)";
    want = want.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(want.size(), got.size());
    EXPECT_LE(unmatched_ink(got, want), kUnmatchedInkAllowed);
    // And the control image is no blank page.
    QImage blank(got.size(), QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_GT(unmatched_ink(got, blank), 1000);
    controls.push_back(want);
  }
  // The comparison sees a one-column shift: the first page with the vertical force one column
  // to the left (its right-aligned field one column narrower).
  Work shifted;
  write_fixture(shifted);
  std::string bytes = read_file_bytes(shifted.dir / "KAT01.PFM").value_or("");
  const std::string field = "{01>~~~~~~~}", narrower = "{01>~~~~~~} ";
  ASSERT_NE(bytes.find(field), std::string::npos);
  bytes.replace(bytes.find(field), field.size(), narrower);
  shifted.write("KAT01.PFM", bytes);
  const std::vector<Page> moved = shown_pages(shifted);
  ASSERT_EQ(moved.size(), 3u);
  ASSERT_EQ(controls.size(), 2u);
  EXPECT_GT(unmatched_ink(picture_of(moved[0]), controls[0]), 3 * kUnmatchedInkAllowed);
}

// A report of `pages` pages more after the fixture's: a table of one-line rows under a heading
// repeated on every page (59 rows a page).
void write_long_report(const Work& w, int pages) {
  write_fixture(w);
  w.write("NUKHEAD.PFM", shipped({"|No  depth"}));
  w.write("NUKROW.PFM", shipped({"|{00~} {01~~~~~~}"}));
  std::string records = print_data("未改良土の抜け出し", {"$1  NUKHEAD.PFM", "$T  ", "$H  NUKHEAD.PFM"}, false);
  for (int i = 1; i <= 59 * pages; ++i)
    records += "$0  NUKROW.PFM\r\n00  " + std::to_string(i % 10000) + "\r\n01  " + std::to_string(i % 1000) + ".125\r\n";
  records += "$H  \r\n$L  \r\n$E\r\n";
  w.write("DM009NUK.PDT", records);
}

// The names in a folder other than the print data, templates and figures.
std::set<std::string> other_files(const Work& w) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(w.dir.path())) {
    const std::string ext = e.path().extension().string();
    if (ext != ".PDT" && ext != ".PFM" && ext != ".PZK") names.insert(e.path().filename().string());
  }
  return names;
}

int dark_pixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += qGray(image.pixel(x, y)) < 128;
  return n;
}

// However long the report, the window shows its first page without laying out the others, and
// the page keys turn the pages before they are counted: the count of the pages, the list and the
// news of damage come from a thread beside it.
TEST(ReportWindowTest, ALongReportShowsItsFirstPageBeforeItsPagesAreCounted) {
  app();
  PrivateSettings settings;
  Work w;
  write_long_report(w, 300);
  const int total = 3 + 300;
  FakeDialogs dialogs;
  auto pages = std::make_unique<ReportPages>(print_data_files(w.dir.path()), folders_of(w));
  const ReportPages* laid_out = pages.get();
  ReportWindow window(std::move(pages), QString(), dialogs);
  window.resize(1000, 760);
  window.show();
  (void)window.grab();
  // The count's end is news the window's events bring: none were handled yet.
  ASSERT_FALSE(window.outline_known());
  EXPECT_EQ(window.current_page(), 0);
  // Only the first page was laid out to show it.
  EXPECT_EQ(laid_out->pages_laid_out(), 1);
  auto* label = window.findChild<QLabel*>(QStringLiteral("pageNumber"));
  EXPECT_EQ(label->text(), QStringLiteral("1 / …"));
  QWidget* page = page_area(window);
  for (const auto& [key, shown] : {std::pair{Qt::Key_PageDown, 1}, std::pair{Qt::Key_PageDown, 2},
                                   std::pair{Qt::Key_PageDown, 3}, std::pair{Qt::Key_PageUp, 2}}) {
    press(page, key);
    EXPECT_EQ(window.current_page(), shown);
    EXPECT_EQ(label->text(), QStringLiteral("%1 / …").arg(shown + 1));
    // The page itself is drawn, its table's rows and its footer, never a blank sheet.
    EXPECT_GT(dark_pixels(page_area(window)->widget()->grab().toImage()), 2000);
  }
  // End before the count: the last page once it is known.
  press(page, Qt::Key_End);
  EXPECT_EQ(window.current_page(), 2);
  window.wait_for_outline();
  ASSERT_TRUE(window.outline_known());
  EXPECT_EQ(window.page_count(), total);
  EXPECT_EQ(window.current_page(), total - 1);
  EXPECT_EQ(label->text(), QStringLiteral("303 / 303"));
  // The fixture's missing template: said once, when the count found it, and under a ※ line
  // above the two reports in the list.
  ASSERT_EQ(dialogs.messages.size(), 1);
  EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("帳票様式 NONE.PFM がありません")));
  EXPECT_TRUE(window.damaged());
  ASSERT_EQ(window.report_list()->count(), 3);
  EXPECT_TRUE(window.report_list()->item(0)->text().startsWith(QStringLiteral("※ 3 ページ")));
  // The pull-out report's entry opens its first page.
  emit window.report_list()->itemClicked(window.report_list()->item(2));
  EXPECT_EQ(window.current_page(), 3);
  EXPECT_EQ(label->text(), QStringLiteral("4 / 303"));
  // Printing hands every page on.
  window.print();
  EXPECT_EQ(dialogs.printed, total);
  EXPECT_EQ(dialogs.painted(), total);
}

// A report whose first file and another cannot be read: the window shows the first lost
// report's page before the count, lists both after it, and saves them in the PDF, titled.
TEST(ReportWindowTest, LostReportsArePagesOfTheWindowAndOfTheSavedPdf) {
  app();
  PrivateSettings settings;
  Work w;
  write_fixture(w);
  std::filesystem::create_directory(w.dir / "DM0000JK.PDT");  // first in the report's order
  w.write("ZZ.PDT", "");                                       // last
  FakeDialogs dialogs;
  ReportWindow window(std::make_unique<ReportPages>(print_data_files(w.dir.path()), folders_of(w)), QString(),
                      dialogs);
  auto* label = window.findChild<QLabel*>(QStringLiteral("pageNumber"));
  ASSERT_FALSE(window.outline_known());
  EXPECT_EQ(label->text(), QStringLiteral("1 / …"));
  EXPECT_EQ(window.report_list()->count(), 0);
  window.wait_for_outline();
  EXPECT_EQ(label->text(), QStringLiteral("1 / 5"));
  // The two lost reports and the fixture's missing template above the three reports.
  QListWidget* list = window.report_list();
  ASSERT_EQ(list->count(), 3 + 3);
  EXPECT_TRUE(list->item(0)->text().startsWith(QStringLiteral("※ 1 ページ"))) << list->item(0)->text().toStdString();
  EXPECT_TRUE(list->item(0)->toolTip().contains(QStringLiteral("DM0000JK.PDT を読めません（ファイルではなくフォルダです）")));
  EXPECT_TRUE(list->item(2)->text().startsWith(QStringLiteral("※ 5 ページ"))) << list->item(2)->text().toStdString();
  EXPECT_TRUE(list->item(2)->toolTip().contains(QStringLiteral("ZZ.PDT の 1 行目: 空のファイルです")));
  EXPECT_EQ(list->item(3)->text(), QString::fromStdString(std::string(kLostFileTitle)) + QStringLiteral("\n  DM0000JK.PDT"));
  emit list->itemClicked(list->item(2));
  EXPECT_EQ(window.current_page(), 4);
  // Without a conditions file the title is the stamp line's project title.
  dialogs.answer = QString::fromStdString((w.dir / "saved.pdf").string());
  window.save_pdf();
  EXPECT_TRUE(pdf_info(w.dir / "saved.pdf").contains(QRegularExpression(QStringLiteral("Title: +quay\n"))));
  const QStringList pages = pdf_pages(w.dir / "saved.pdf");
  ASSERT_EQ(pages.size(), 5);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("DM0000JK.PDT"))) << pages[0].toStdString();
  EXPECT_TRUE(pages[4].contains(QStringLiteral("ZZ.PDT"))) << pages[4].toStdString();
  EXPECT_TRUE(pages[4].contains(QStringLiteral("5 / 5"))) << pages[4].toStdString();
}

// A long report is saved or printed beside the window: a progress dialog counts its pages and
// can cancel it; the window's events go on meanwhile. Cancelled, the older file is as it was and
// nothing is left beside it; whole, every page is there, numbered to the count, titled with the
// job.
TEST(ReportWindowTest, ALongReportIsSavedOrPrintedWithItsProgressAndCancelledLeavesTheOlderFile) {
  app();
  PrivateSettings settings;
  Work w;
  write_long_report(w, 300);
  w.write("QVTAJKN.CAL", utf8_to_cp932_lossy("*\r\n2\r\n3\r\n4\r\n岸壁改良 第2工区\r\n"));
  const int total = 3 + 300;
  FakeDialogs dialogs;
  const auto opened = counted_window(w, dialogs, QString());
  ReportWindow& window = *opened;
  JobHand hand;
  window.show();
  struct Watch {
    int maximum = -1, value_at_cancel = 0;
    bool shown = false, shown_while_held = false, cancel = false, cancelled = false;
    QString title;
  };
  for (const bool print : {false, true}) {
    SCOPED_TRACE(print ? "printed" : "saved");
    const std::filesystem::path target = print ? dialogs.print_file() : w.dir / "quay.pdf";
    const std::string older = "%PDF-1.4 an older report\n";
    ASSERT_TRUE(write_file_bytes(target, older));
    dialogs.answer = QString::fromStdString((w.dir / "quay.pdf").string());
    const std::set<std::string> others{"QVTAJKN.CAL", "quay.pdf"};  // a print's file is elsewhere
    auto run_watched = [&](Watch& seen) {
      ReportJob::Watch watch = hand.watch();
      // As the dialog shows how far the job is: it was shown before the job began, and it shows
      // the first page while the job waits after it, so the window's thread handles events
      // while the pages are painted.
      watch.progress_shown = [&](QProgressDialog& progress) {
        EXPECT_EQ(&progress, window.findChild<QProgressDialog*>(QStringLiteral("jobProgress")));
        seen.shown = seen.shown || progress.isVisible();
        seen.maximum = progress.maximum();
        seen.title = progress.windowTitle();
        if (progress.value() < 1 || hand.reached() != 1) return;
        if (seen.cancel && !seen.cancelled) {
          seen.value_at_cancel = progress.value();
          seen.cancelled = true;
          // As the user does: its button.
          QPushButton* cancel = progress.findChild<QPushButton*>();
          ASSERT_NE(cancel, nullptr);
          EXPECT_EQ(cancel->text(), QStringLiteral("キャンセル"));
          cancel->click();
          hand.let_go();
        }
        if (!seen.cancel && !seen.shown_while_held) {
          seen.shown_while_held = true;
          hand.let_go();
        }
      };
      window.set_job_watch(watch);
      // The job waits after its first page until the dialog has shown it (and, to be cancelled,
      // until it is).
      hand.hold_at(1);
      if (print)
        window.print();
      else
        window.save_pdf();
    };
    Watch cancelled;
    cancelled.cancel = true;
    run_watched(cancelled);
    ASSERT_TRUE(cancelled.cancelled);
    EXPECT_TRUE(cancelled.shown);
    EXPECT_EQ(cancelled.title, print ? QStringLiteral("印刷") : QStringLiteral("PDF に保存"));
    EXPECT_EQ(cancelled.maximum, total);
    EXPECT_GT(cancelled.value_at_cancel, 0);
    EXPECT_LT(cancelled.value_at_cancel, total);
    EXPECT_TRUE(read_file_bytes(target) == older);
    EXPECT_EQ(other_files(w), others);
    EXPECT_TRUE(dialogs.messages.isEmpty());

    Watch whole;
    run_watched(whole);
    EXPECT_TRUE(whole.shown);
    EXPECT_TRUE(whole.shown_while_held);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(other_files(w), others);
    const QString info = pdf_info(target);
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages: +303\n"))));
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title: +岸壁改良 第2工区\n")))) << info.toStdString();
    const QStringList pages = pdf_pages(target);
    ASSERT_EQ(pages.size(), total);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("1 / 303")));
    EXPECT_TRUE(pages[total - 1].contains(QStringLiteral("303 / 303")));
  }
}

// Another run's print data in the place of write_many_reports': `reports` reports titled
// "<title> i", the last of `last_pages` pages, the others of one.
void write_other_run(const Work& w, int reports, int last_pages, const std::string& title) {
  for (const auto& e : std::filesystem::directory_iterator(w.dir.path()))
    if (e.path().extension() == ".PDT") std::filesystem::remove(e.path());
  for (int i = 1; i <= reports; ++i) {
    std::vector<std::string> records;
    for (int p = 0; p < (i == reports ? last_pages : 1); ++p)
      records.insert(records.end(), {"$1  ONE.PFM", "01  9.0", "02  8.0"});
    w.write("R0" + std::to_string(i) + ".PDT", print_data(title + " " + std::to_string(i), records));
  }
}

// Another run's print data written while the window is open (fewer reports, more, or as many
// of other titles): a page turned to, a print or a save says the files changed and lays the
// report out again; nothing is printed or saved from the count of the old files. A report the
// window showed that is gone is not dropped without a word: with fewer reports, the two that
// went keep their places, each on a page that names it (a run of this program deletes every
// report before it writes new ones, so a report gone under the window is one deleted).
TEST(ReportWindowTest, FilesChangedWhileOpenAreSaidAndLaidOutAgain) {
  app();
  PrivateSettings settings;
  const struct {
    const char* run;
    int reports;
    const char* title;
    int gone;  // the reports shown before that are gone
  } runs[] = {{"fewer", 2, "報告", 2}, {"more", 6, "報告", 0}, {"as many, another", 4, "別の計算", 0}};
  enum Act { turn, print, save };
  for (const auto& run : runs) {
    for (const Act act : {turn, print, save}) {
      SCOPED_TRACE(std::string(run.run) + (act == turn ? ", a page turned" : act == print ? ", printed" : ", saved"));
      Work w;
      write_many_reports(w, 4, 0);
      FakeDialogs dialogs;
      const auto opened = counted_window(w, dialogs, QString());
      ReportWindow& window = *opened;
      ASSERT_EQ(window.page_count(), 4);
      write_other_run(w, run.reports, 1, run.title);
      const std::string older = "%PDF-1.4 an older report\n";
      ASSERT_TRUE(write_file_bytes(w.dir / "quay.pdf", older));
      dialogs.answer = QString::fromStdString((w.dir / "quay.pdf").string());
      if (act == turn) {
        window.show_page(1);
        QApplication::processEvents();
      }
      if (act == print) window.print();
      if (act == save) window.save_pdf();
      ASSERT_EQ(dialogs.messages.size(), 1);
      EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("作業フォルダの計算書のファイル"))) << dialogs.messages[0].toStdString();
      EXPECT_EQ(dialogs.messages[0].contains(QStringLiteral("印刷はしていません")), act == print);
      EXPECT_EQ(dialogs.messages[0].contains(QStringLiteral("PDF は保存していません")), act == save);
      EXPECT_EQ(dialogs.printed, 0);
      EXPECT_TRUE(read_file_bytes(w.dir / "quay.pdf") == older);
      // Laid out again: the other run's count, list and pages, and a page for each report gone
      // (in the list, each such page is named first among the damaged ones, then its section).
      window.wait_for_outline();
      const int pages = run.reports + run.gone;
      EXPECT_EQ(window.page_count(), pages);
      QListWidget* list = window.report_list();
      ASSERT_EQ(list->count(), pages + run.gone);
      for (int i = 0; i < run.gone; ++i)
        EXPECT_TRUE(list->item(i)->text().startsWith(QStringLiteral("※ %1 ページ").arg(run.reports + 1 + i)))
            << list->item(i)->text().toStdString();
      EXPECT_TRUE(list->item(run.gone)->text().startsWith(QString::fromUtf8(run.title)));
      for (int i = 0; i < run.gone; ++i)
        EXPECT_TRUE(list->item(run.gone + run.reports + i)->text().startsWith(QString::fromUtf8(kLostFileTitle)))
            << list->item(run.gone + run.reports + i)->text().toStdString();
      dialogs.messages.clear();
      if (act == print) {
        window.print();
        EXPECT_EQ(dialogs.printed, pages);
        EXPECT_EQ(dialogs.painted(), pages);
      }
      if (act == save) {
        window.save_pdf();
        const QStringList saved = pdf_pages(w.dir / "quay.pdf");
        ASSERT_EQ(saved.size(), pages);
        EXPECT_TRUE(saved.back().contains(QStringLiteral("%1 / %1").arg(pages))) << saved.back().toStdString();
        for (int i = 0; i < run.gone; ++i)
          EXPECT_TRUE(saved[run.reports + i].contains(QStringLiteral("R%1.PDT がありません").arg(run.reports + 1 + i, 2, 10, QChar('0'))))
              << saved[run.reports + i].toStdString();
      }
      EXPECT_TRUE(dialogs.messages.isEmpty());
    }
  }
}

// Files that change while the pages are laid out again for a print or a save (after the check
// before it): the pages are held to the count and the files to the look taken before it, so the
// feed ends as changed, never a page numbered past the count, and the PDF is not written.
TEST(ReportWindowTest, PagesOfFilesChangedOnTheirWayAreNeverPrintedOrSaved) {
  app();
  const struct {
    const char* run;
    int reports, last_pages;  // the other run's reports, the pages of its last one
    const char* title;
  } runs[] = {{"unchanged", 0, 0, ""},
              {"fewer", 2, 1, "報告"},
              {"more", 6, 1, "報告"},
              {"as many, another", 4, 1, "別の計算"},
              {"as many, the last longer", 4, 3, "報告"}};
  for (const auto& run : runs) {
    SCOPED_TRACE(run.run);
    Work w;
    write_many_reports(w, 4, 0);
    const Counted counted(w);
    ASSERT_EQ(counted.outline.page_count, 4);
    if (run.reports > 0) write_other_run(w, run.reports, run.last_pages, run.title);
    std::vector<std::string> footers;
    const Feed fed = counted.pages(w)([&](const Page& page) {
      footers.push_back(testing::all_text(page));
      return true;
    });
    EXPECT_EQ(fed, run.reports == 0 ? Feed::whole : Feed::changed);
    EXPECT_LE(footers.size(), 4u);
    for (const std::string& text : footers) EXPECT_NE(text.find(" / 4\n"), std::string::npos) << text;
    const std::string older = "%PDF-1.4 an older report\n";
    ASSERT_TRUE(write_file_bytes(w.dir / "quay.pdf", older));
    QString error;
    const PdfEnd end = write_pdf(counted.pages(w), "quay", QString::fromStdString((w.dir / "quay.pdf").string()), &error);
    EXPECT_EQ(end, run.reports == 0 ? PdfEnd::written : PdfEnd::changed);
    if (run.reports > 0) {
      EXPECT_TRUE(read_file_bytes(w.dir / "quay.pdf") == older);
    }
    EXPECT_EQ(other_files(w), std::set<std::string>{"quay.pdf"});
  }
}

// The dialogs of the desktop, the file and print dialogs' answers aside: the message boxes and
// questions are the real ones, answered through the event loop as a user does.
class DesktopBoxes : public DesktopDialogs {
 public:
  QString save_pdf_name(QWidget*, const QString&) override { return answer; }
  bool choose_printer(QWidget*, QPrinter& printer) override {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(answer);
    return true;
  }
  bool stop_to_close(QWidget* parent, const QString& doing) override {
    if (asked) asked();
    const bool stop = DesktopDialogs::stop_to_close(parent, doing);
    if (answered) answered();
    return stop;
  }
  QString answer;  // the file saved or printed to
  std::function<void()> asked, answered;  // around the question on closing
};

QMessageBox* visible_box() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) return b;
  return nullptr;
}

// Any progress dialog, shown or not: none left after a job means none can come back.
QProgressDialog* any_progress() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<QProgressDialog*>(w)) return p;
  return nullptr;
}

// A user at the desk, acting on what the screen shows as it shows it: a message box, once shown
// and given the keys, is answered with Return, or a question with its Yes button when `yes`
// (the key through the window system, so a box another dialog blocks stays unanswered: it is
// then closed by force and said to have been stuck); a progress dialog still there when a
// message (not a question) comes is noted; when the job's dialog shows its first page done,
// `at_first_page` runs once.
struct User : QObject {
  QStringList messages;
  bool progress_with_message = false, stuck = false, progress_seen = false, yes = false;
  std::function<void(QProgressDialog&)> at_first_page;
  bool acted = false;
  User() { QApplication::instance()->installEventFilter(this); }
  ~User() override { QApplication::instance()->removeEventFilter(this); }
  // The watch of the job's window: `hand`'s, and this user looking at the progress dialog.
  ReportJob::Watch watch(JobHand& hand) {
    ReportJob::Watch w = hand.watch();
    w.progress_shown = [this](QProgressDialog& p) {
      progress_seen = progress_seen || p.isVisible();
      if (at_first_page && !acted && p.value() >= 1) {
        acted = true;
        at_first_page(p);
      }
    };
    return w;
  }
  bool eventFilter(QObject* watched, QEvent* e) override {
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (e->type() != QEvent::Show || !box) return false;
    messages << box->text();
    // A message comes after the job, its dialog gone; a question is asked while it runs.
    const bool question = box->button(QMessageBox::Yes) != nullptr;
    progress_with_message = progress_with_message || (!question && any_progress());
    // Answered from the box's own event loop, once it runs.
    QMetaObject::invokeMethod(box, [this, shown = QPointer<QMessageBox>(box)] { answer(shown); }, Qt::QueuedConnection);
    return false;
  }
  void answer(const QPointer<QMessageBox>& box) {
    if (!box || !box->isVisible()) return;
    (void)QTest::qWaitForWindowActive(box, 30000);  // the keys of the desk go to it
    if (yes && box->button(QMessageBox::Yes))
      box->button(QMessageBox::Yes)->click();
    else if (box->windowHandle())
      QTest::keyClick(box->windowHandle(), Qt::Key_Return);
    if (box && box->isVisible()) {
      stuck = true;
      box->done(0);
    }
  }
};

// After a job ended, however: no progress dialog stays or can come back, and the window answers
// its keys (Ctrl+Q closes it).
void expect_window_answers(ReportWindow& window, const User& user) {
  EXPECT_EQ(any_progress(), nullptr);
  EXPECT_EQ(visible_box(), nullptr);
  EXPECT_FALSE(user.stuck);
  EXPECT_FALSE(user.progress_with_message);
  show_active(window);
  QTest::keyClick(window.windowHandle(), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(window.isVisible());
}

// A long sound report in a work folder of its own, in a window on the screen with the focus.
struct OpenReport {
  Work w;
  DesktopBoxes dialogs;
  JobHand hand;  // on the window's jobs
  std::unique_ptr<ReportWindow> window;
  const std::string older = "%PDF-1.4 an older report\n";
  OpenReport() {
    write_long_report(w, 120);
    w.write("NONE.PFM", shipped({"|  {00~~~~~~}"}));  // no damage: no message of its own
    window = std::make_unique<ReportWindow>(
        std::make_unique<ReportPages>(print_data_files(w.dir.path()), folders_of(w)), QString(), dialogs);
    window->wait_for_outline();
    show_active(*window);
    EXPECT_TRUE(write_file_bytes(w.dir / "quay.pdf", older));
    dialogs.answer = QString::fromStdString((w.dir / "quay.pdf").string());
  }
  bool pdf_is_older() const { return read_file_bytes(w.dir / "quay.pdf") == older; }
  bool pdf_is_new() const {
    return pdf_info(w.dir / "quay.pdf").contains(QRegularExpression(QStringLiteral("Pages: +123\n")));
  }
};

// A save or a print that ends in any way, done, cancelled (Esc on its dialog), on a full disk, on
// a disk that fills on the way (it stops there and says so, asking for no page after it) or
// with the print data changed under it, leaves no progress dialog behind, its message (if any)
// over everything else and answered with Return, and a window that closes on Ctrl+Q.
TEST(ReportWindowTest, ASaveOrPrintThatEndsAnyWayLeavesAWindowThatAnswers) {
  app();
  PrivateSettings settings;
  enum End { done, cancelled, disk_full, disk_fills, files_changed };
  const struct {
    End end;
    const char* name;
    const char* message;  // what the message says, or none
  } ends[] = {{done, "done", nullptr},
              {cancelled, "cancelled", nullptr},
              {disk_full, "disk full", "quay.pdf に書き込めません"},
              {disk_fills, "the disk fills at page 6", "quay.pdf に書き込めません"},
              {files_changed, "files changed", "作業フォルダの計算書のファイル"}};
  for (const bool print : {false, true}) {
    for (const auto& c : ends) {
      SCOPED_TRACE(std::string(print ? "printed, " : "saved, ") + c.name);
      OpenReport open;
      ASSERT_FALSE(open.window->damaged());
      User user;
      open.window->set_job_watch(user.watch(open.hand));
      // Cancelled or changed while it runs: the job waits after its first page until it is.
      if (c.end == cancelled || c.end == files_changed) open.hand.hold_at(1);
      if (c.end == disk_fills) open.hand.fill_disk_at(5);
      if (c.end == cancelled)
        user.at_first_page = [&](QProgressDialog& p) {
          QTest::keyClick(p.windowHandle(), Qt::Key_Escape);
          open.hand.let_go();
        };
      if (c.end == files_changed)
        user.at_first_page = [&](QProgressDialog&) {
          open.w.write("DM003KAT.PDT", *read_file_bytes(open.w.dir / "DM003KAT.PDT"));
          open.hand.let_go();
        };
      {
        std::optional<qvt::testing::FullDisk> full;
        if (c.end == disk_full) full.emplace();
        if (print)
          open.window->print();
        else
          open.window->save_pdf();
      }
      EXPECT_TRUE(user.progress_seen);
      if (c.message) {
        ASSERT_EQ(user.messages.size(), 1) << user.messages.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(user.messages[0].contains(QString::fromUtf8(c.message))) << user.messages[0].toStdString();
      } else {
        EXPECT_TRUE(user.messages.isEmpty()) << user.messages.join(QStringLiteral(" | ")).toStdString();
      }
      EXPECT_EQ(c.end == done ? open.pdf_is_new() : open.pdf_is_older(), true);
      // The pages the job went to: none after the page whose bytes could not be written.
      if (c.end == disk_fills) {
        EXPECT_EQ(open.hand.asked(), 6);
      }
      EXPECT_EQ(other_files(open.w), std::set<std::string>{"quay.pdf"});
      open.window->wait_for_outline();
      expect_window_answers(*open.window, user);
    }
  }
}

// Closing the window while a save or a print runs (Ctrl+Q, Ctrl+W, its close button) asks
// whether to stop it: No, and the job goes on to its end and the window stays; Yes, and the job
// stops, the older file stays as it was, and the window closes.
TEST(ReportWindowTest, ClosingTheWindowDuringASaveOrPrintAsksWhetherToStopIt) {
  app();
  PrivateSettings settings;
  enum By { ctrl_q, ctrl_w, close_button };
  const struct {
    bool print;
    By by;
    bool stop;
    const char* name;
  } cases[] = {{false, ctrl_q, false, "saved, Ctrl+Q, no"},
               {false, close_button, true, "saved, the close button, yes"},
               {true, ctrl_w, true, "printed, Ctrl+W, yes"},
               {true, close_button, false, "printed, the close button, no"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenReport open;
    ReportWindow& window = *open.window;
    // The job waits after its first page until the question comes, so the close finds it
    // running; while the question is open it paints no page, however long the user reads.
    open.hand.hold_at(1);
    int reached_when_asked = -1, held_at = -1, reached_when_answered = -1;
    open.dialogs.asked = [&] {
      reached_when_asked = open.hand.reached();
      // Let go by the hand, the job goes no further than the question holds it.
      open.hand.let_go();
      held_at = open.hand.wait_until_held();
    };
    open.dialogs.answered = [&] { reached_when_answered = open.hand.reached(); };
    User user;
    window.set_job_watch(user.watch(open.hand));
    user.yes = c.stop;
    user.at_first_page = [&](QProgressDialog&) {
      // From an event of its own: the question's loop runs while the user looks on.
      QTimer::singleShot(0, &window, [&] {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 30000));
        if (c.by == close_button)
          window.windowHandle()->close();
        else
          QTest::keyClick(window.windowHandle(), c.by == ctrl_q ? Qt::Key_Q : Qt::Key_W, Qt::ControlModifier);
      });
    };
    if (c.print)
      window.print();
    else
      window.save_pdf();
    ASSERT_EQ(user.messages.size(), 1) << user.messages.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(user.messages[0], c.print ? QStringLiteral("印刷の途中です。やめて閉じますか?")
                                        : QStringLiteral("PDF の保存の途中です。やめて閉じますか?"));
    EXPECT_FALSE(user.stuck);
    EXPECT_EQ(reached_when_asked, 1);
    EXPECT_EQ(held_at, 1);
    EXPECT_EQ(reached_when_answered, 1);
    EXPECT_EQ(any_progress(), nullptr);
    EXPECT_FALSE(window.job_running());
    if (c.stop) {
      EXPECT_TRUE(open.pdf_is_older());
      EXPECT_FALSE(window.isVisible());
    } else {
      EXPECT_TRUE(open.pdf_is_new());
      EXPECT_TRUE(window.isVisible());
      expect_window_answers(window, user);
    }
  }
}

}  // namespace
}  // namespace qvt::viewer
