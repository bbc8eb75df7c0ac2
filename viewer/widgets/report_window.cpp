#include "viewer/widgets/report_window.h"

#include "viewer/widgets/page_painter.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QToolBar>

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
  for (const ReportSection& s : report_.sections) {
    auto* item = new QListWidgetItem(QString::fromStdString(s.title) + QStringLiteral("  (") +
                                     QString::fromStdString(s.file) + QStringLiteral(")"));
    item->setData(Qt::UserRole, s.first_page);
    list_->addItem(item);
  }
  // The pages whose template or figure is missing or damaged, each under its own line.
  for (std::size_t i = 0; i < report_.pages.size(); ++i) {
    const auto& notices = report_.pages[i].notices;
    if (notices.empty()) continue;
    QString text = QStringLiteral("※ %1 ページ: %2").arg(i + 1).arg(QString::fromStdString(notices.front()));
    if (notices.size() > 1) text += QStringLiteral("（ほか %1 件）").arg(notices.size() - 1);
    auto* item = new QListWidgetItem(text);
    item->setToolTip(text);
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
  split->setSizes({260, 740});
  setCentralWidget(split);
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

void ReportWindow::apply_zoom() {
  const QSize area = scroll_->viewport()->size();
  const double margin = 16;
  const double by_width = (area.width() - margin) / kPageWidth;
  const double by_height = (area.height() - margin) / kPageHeight;
  view_->set_scale(zoom_ == Zoom::page_width ? by_width : std::min(by_width, by_height));
}

void ReportWindow::zoom_whole_page() {
  zoom_ = Zoom::whole_page;
  apply_zoom();
}

void ReportWindow::zoom_page_width() {
  zoom_ = Zoom::page_width;
  apply_zoom();
}

void ReportWindow::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  apply_zoom();
}

void ReportWindow::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_PageDown) show_page(current_ + 1);
  else if (e->key() == Qt::Key_PageUp) show_page(current_ - 1);
  else if (e->key() == Qt::Key_Home) show_page(0);
  else if (e->key() == Qt::Key_End) show_page(page_count() - 1);
  else QMainWindow::keyPressEvent(e);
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
