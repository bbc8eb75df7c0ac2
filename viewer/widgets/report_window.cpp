#include "viewer/widgets/report_window.h"

#include "viewer/widgets/page_painter.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QTranslator>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace qvt::viewer {

QString pdf_suggestion(const QString& project_file) {
  if (!project_file.isEmpty()) {
    const QFileInfo info(project_file);
    return info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral(".pdf"));
  }
  return QDir::home().filePath(QStringLiteral("計算書.pdf"));
}

QString DesktopDialogs::save_pdf_name(QWidget* parent, const QString& suggestion) {
  return QFileDialog::getSaveFileName(parent, QStringLiteral("PDF に保存"), suggestion,
                                      QStringLiteral("PDF (*.pdf)"));
}

bool install_japanese_qt_texts() {
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

QString report_problems_message(const Report& report) {
  std::vector<std::string> all = report.errors;
  all.insert(all.end(), report.notices.begin(), report.notices.end());
  if (all.empty()) return {};
  QString text = QStringLiteral("計算書に正しく印刷できない所があります（一覧の ※ の行）。\n");
  for (std::size_t i = 0; i < all.size() && i < 10; ++i)
    text += QStringLiteral("\n") + QString::fromStdString(all[i]);
  if (all.size() > 10) text += QStringLiteral("\n（ほか %1 件）").arg(all.size() - 10);
  return text;
}

namespace {

QSettings settings_store() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QString::fromUtf8(kSettingsOrganisation),
                   QString::fromUtf8(kSettingsApplication));
}

const QString kZoomKey = QStringLiteral("window/zoom");
const QString kWholePage = QStringLiteral("whole_page");

}  // namespace

void DesktopDialogs::message(QWidget* parent, const QString& text) {
  QMessageBox::information(parent, QStringLiteral("PRANDEL"), text);
}

bool DesktopDialogs::print(QWidget* parent, const Report& report) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Portrait);
  printer.setFullPage(true);
  printer.setFromTo(1, static_cast<int>(report.pages.size()));
  QPrintDialog dialog(&printer, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  int from = 1, to = static_cast<int>(report.pages.size());
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    from = printer.fromPage();
    to = std::min(to, printer.toPage());
  }
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
  const double k = std::min(paper.width() / kPageWidth, paper.height() / kPageHeight);
  for (int n = from; n <= to; ++n) {
    if (n > from) printer.newPage();
    painter.save();
    painter.scale(k, k);
    paint_page(painter, report.pages[static_cast<std::size_t>(n - 1)]);
    painter.restore();
  }
  return painter.end();
}

PageView::PageView(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  set_scale(scale_);
}

void PageView::set_page(const Page* page) {
  page_ = page;
  update();
}

void PageView::set_scale(double s) {
  scale_ = std::max(0.05, s);
  setFixedSize(static_cast<int>(kPageWidth * scale_), static_cast<int>(kPageHeight * scale_));
  update();
}

void PageView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (!page_) return;
  painter.scale(scale_, scale_);
  paint_page(painter, *page_);
}

ReportWindow::ReportWindow(Report report, QString pdf_suggestion, ViewerDialogs& dialogs,
                           QWidget* parent)
    : QMainWindow(parent), report_(std::move(report)), pdf_suggestion_(std::move(pdf_suggestion)),
      dialogs_(dialogs) {
  setWindowTitle(QStringLiteral("計算書 - PRANDEL"));
  auto* split = new QSplitter(this);
  list_ = new QListWidget(split);
  list_->setObjectName(QStringLiteral("reportList"));
  // Each report on two lines, its whole title above its file (indented), a little apart from
  // the next; the list is as wide as the widest of them needs.
  list_->setSpacing(2);
  int widest = 0;
  for (const ReportSection& s : report_.sections) {
    const QString title = QString::fromStdString(s.title);
    const QString file = QStringLiteral("  ") + QString::fromStdString(s.file);
    auto* item = new QListWidgetItem(title + QStringLiteral("\n") + file);
    item->setToolTip(title + QStringLiteral("  (") + QString::fromStdString(s.file) + QStringLiteral(")"));
    item->setData(Qt::UserRole, s.first_page);
    list_->addItem(item);
    widest = std::max({widest, list_->fontMetrics().horizontalAdvance(title),
                       list_->fontMetrics().horizontalAdvance(file)});
  }
  // The pages that cannot be printed as they should (a damaged line, a missing template or
  // figure), each under its own line: the page and its count of problems, then the first of
  // them; the tooltip lists them all.
  for (std::size_t i = 0; i < report_.pages.size(); ++i) {
    const auto& notices = report_.pages[i].notices;
    if (notices.empty()) continue;
    QString text = QStringLiteral("※ %1 ページ").arg(i + 1);
    if (notices.size() > 1) text += QStringLiteral("（%1 件）").arg(notices.size());
    text += QStringLiteral("\n  ") + QString::fromStdString(notices.front());
    QString all;
    for (const std::string& n : notices) all += (all.isEmpty() ? QString() : QStringLiteral("\n")) + QString::fromStdString(n);
    auto* item = new QListWidgetItem(text);
    item->setToolTip(all);
    item->setData(Qt::UserRole, static_cast<int>(i));
    item->setForeground(Qt::darkRed);
    list_->addItem(item);
  }
  scroll_ = new QScrollArea(split);
  scroll_->setAlignment(Qt::AlignHCenter);
  scroll_->setBackgroundRole(QPalette::Dark);
  view_ = new PageView;
  scroll_->setWidget(view_);
  split->addWidget(list_);
  split->addWidget(scroll_);
  split->setStretchFactor(1, 1);
  const int list_width = std::max(200, widest + 2 * list_->frameWidth() + 24 +
                                           style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  split->setSizes({list_width, 1000 - list_width});
  setCentralWidget(split);
  list_->installEventFilter(this);
  scroll_->installEventFilter(this);
  scroll_->viewport()->installEventFilter(this);
  connect(list_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { show_page(item->data(Qt::UserRole).toInt()); });
  connect(list_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { show_page(item->data(Qt::UserRole).toInt()); });

  auto* bar = addToolBar(QStringLiteral("ページ"));
  bar->setObjectName(QStringLiteral("pageBar"));
  bar->addAction(QStringLiteral("前のページ"), this, [this] { show_page(current_ - 1); });
  page_label_ = new QLabel(bar);
  page_label_->setObjectName(QStringLiteral("pageNumber"));
  bar->addWidget(page_label_);
  bar->addAction(QStringLiteral("次のページ"), this, [this] { show_page(current_ + 1); });
  bar->addSeparator();
  bar->addAction(QStringLiteral("ページ全体"), this, [this] { zoom_whole_page(); });
  bar->addAction(QStringLiteral("ページ幅"), this, [this] { zoom_page_width(); });
  zoom_ = settings_store().value(kZoomKey).toString() == kWholePage ? Zoom::whole_page : Zoom::page_width;
  bar->addSeparator();
  bar->addAction(QStringLiteral("印刷..."), this, [this] { print(); });
  bar->addAction(QStringLiteral("PDF に保存..."), this, [this] { save_pdf(); });
  bar->addSeparator();
  bar->addAction(QStringLiteral("閉じる"), this, [this] { close(); });
  resize(1000, 760);
  show_page(0);
}

void ReportWindow::show_page(int index) {
  if (report_.pages.empty()) {
    page_label_->setText(QStringLiteral("0 / 0"));
    view_->set_page(nullptr);
    return;
  }
  current_ = std::clamp(index, 0, page_count() - 1);
  view_->set_page(&report_.pages[static_cast<std::size_t>(current_)]);
  page_label_->setText(QStringLiteral("%1 / %2").arg(current_ + 1).arg(page_count()));
  scroll_->verticalScrollBar()->setValue(0);
  const int section = report_.pages[static_cast<std::size_t>(current_)].report;
  if (list_->currentRow() != section && section < list_->count()) {
    const QSignalBlocker block(list_);
    list_->setCurrentRow(section);
  }
}

// The scale follows the page area's size, whenever it changes (the window opening, resized, the
// list's edge dragged). The width always leaves room for the vertical scroll bar, so its coming
// and going never changes the scale.
void ReportWindow::apply_zoom() {
  const QRect area = scroll_->contentsRect();
  const double margin = 16;
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const double by_width = (area.width() - bar - margin) / kPageWidth;
  const double by_height = (area.height() - margin) / kPageHeight;
  view_->set_scale(zoom_ == Zoom::page_width ? by_width : std::min(by_width, by_height));
}

void ReportWindow::choose_zoom(Zoom zoom) {
  zoom_ = zoom;
  apply_zoom();
  QSettings store = settings_store();
  store.setValue(kZoomKey, zoom == Zoom::whole_page ? kWholePage : QStringLiteral("page_width"));
  store.sync();
}

void ReportWindow::zoom_whole_page() { choose_zoom(Zoom::whole_page); }

void ReportWindow::zoom_page_width() { choose_zoom(Zoom::page_width); }

bool ReportWindow::turn_page_by_key(int key) {
  switch (key) {
    case Qt::Key_PageDown: show_page(current_ + 1); return true;
    case Qt::Key_PageUp: show_page(current_ - 1); return true;
    case Qt::Key_Home: show_page(0); return true;
    case Qt::Key_End: show_page(page_count() - 1); return true;
    default: return false;
  }
}

// The wheel scrolls the page; at its end (always, when the whole page is in view) it turns to
// the next page, at its top back to the end of the one before, a notch at a time.
bool ReportWindow::turn_page_by_wheel(int delta) {
  QScrollBar* bar = scroll_->verticalScrollBar();
  const bool down = delta < 0;
  const bool at_end = down ? bar->value() >= bar->maximum() : bar->value() <= bar->minimum();
  if (delta == 0 || !at_end || (down ? current_ >= page_count() - 1 : current_ <= 0)) {
    wheel_ = 0;
    return false;
  }
  if ((wheel_ < 0) != down) wheel_ = 0;
  wheel_ += delta;
  if (std::abs(wheel_) < 120) return true;
  wheel_ = 0;
  show_page(current_ + (down ? 1 : -1));
  if (!down) bar->setValue(bar->maximum());
  return true;
}

bool ReportWindow::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::KeyPress && (watched == list_ || watched == scroll_)) {
    const auto* key = static_cast<QKeyEvent*>(e);
    if (key->modifiers() == Qt::NoModifier && turn_page_by_key(key->key())) return true;
  }
  if (e->type() == QEvent::Wheel && watched == scroll_->viewport()) {
    const auto* wheel = static_cast<QWheelEvent*>(e);
    if (wheel->modifiers() == Qt::NoModifier && turn_page_by_wheel(wheel->angleDelta().y())) return true;
  }
  if (e->type() == QEvent::Resize && watched == scroll_) apply_zoom();
  return QMainWindow::eventFilter(watched, e);
}

void ReportWindow::keyPressEvent(QKeyEvent* e) {
  if (!turn_page_by_key(e->key())) QMainWindow::keyPressEvent(e);
}

void ReportWindow::save_pdf() {
  QString file = dialogs_.save_pdf_name(this, pdf_suggestion_);
  if (file.isEmpty()) return;
  if (!file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) file += QStringLiteral(".pdf");
  QString error;
  if (!write_pdf(report_, file, &error)) dialogs_.message(this, error);
}

void ReportWindow::print() { dialogs_.print(this, report_); }

}  // namespace qvt::viewer
