#include "viewer/widgets/report_window.h"

#include "viewer/widgets/page_painter.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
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
#include <QProgressDialog>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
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
  // The dialog adds ".pdf" to a name typed without it before it looks for an existing file, so
  // its question is about the file that will be written.
  QFileDialog dialog(parent, QStringLiteral("PDF に保存"), suggestion, QStringLiteral("PDF (*.pdf)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

bool DesktopDialogs::replace_file(QWidget* parent, const QString& file) {
  return QMessageBox::warning(parent, QStringLiteral("PDF に保存"),
                              QStringLiteral("%1 は既にあります。\n置き換えますか?").arg(file),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

namespace {

// Texts of Qt's print dialog that its Japanese translation lacks. Asked after that translation
// (the translator installed last is asked first), so it answers only for these.
class PrintDialogTexts : public QTranslator {
 public:
  using QTranslator::QTranslator;
  QString translate(const char* context, const char* source, const char* disambiguation,
                    int n) const override {
    Q_UNUSED(disambiguation);
    Q_UNUSED(n);
    if (qstrcmp(context, "QPrintSettingsOutput") != 0) return {};
    static const char* const texts[][2] = {
        {"Pages", "ページ指定"},         {"Double Sided Printing", "両面印刷"}, {"Off", "片面"},
        {"Long side binding", "長辺とじ"}, {"Short side binding", "短辺とじ"},
    };
    for (const auto& t : texts)
      if (qstrcmp(source, t[0]) == 0) return QString::fromUtf8(t[1]);
    return {};
  }
  bool isEmpty() const override { return false; }
};

}  // namespace

bool install_japanese_qt_texts() {
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  if (!QCoreApplication::installTranslator(translator)) return false;
  return QCoreApplication::installTranslator(new PrintDialogTexts(QCoreApplication::instance()));
}

namespace {

// A problem of a field (its value missing, given twice, too wide) is most often what a lost or
// damaged line left behind: a file cut short is named first, then the other problems of the
// file itself (a line that cannot be read, a template or figure missing), then those of fields.
int problem_rank(const std::string& text) {
  static const QRegularExpression field(QStringLiteral(": (帳票様式 \\S+ の)?欄 [0-9]{2}"));
  const QString t = QString::fromStdString(text);
  if (t.contains(QStringLiteral("途中で切れています"))) return 0;
  return field.match(t).hasMatch() ? 2 : 1;
}

std::vector<std::string> causes_first(std::vector<std::string> problems) {
  std::stable_sort(problems.begin(), problems.end(), [](const std::string& a, const std::string& b) {
    return problem_rank(a) < problem_rank(b);
  });
  return problems;
}

}  // namespace

namespace {

QString problems_message(std::vector<std::string> all, const std::vector<std::string>& notices) {
  all.insert(all.end(), notices.begin(), notices.end());
  if (all.empty()) return {};
  all = causes_first(std::move(all));
  QString text = QStringLiteral("計算書に正しく印刷できない所があります（一覧の上の ※ の行）。\n");
  for (std::size_t i = 0; i < all.size() && i < 10; ++i)
    text += QStringLiteral("\n") + QString::fromStdString(all[i]);
  if (all.size() > 10) text += QStringLiteral("\n（ほか %1 件）").arg(all.size() - 10);
  return text;
}

}  // namespace

QString report_problems_message(const ReportOutline& outline) {
  return problems_message(outline.errors, outline.notices);
}

namespace {

QSettings settings_store() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QString::fromUtf8(kSettingsOrganisation),
                   QString::fromUtf8(kSettingsApplication));
}

const QString kZoomKey = QStringLiteral("window/zoom");
const QString kWholePage = QStringLiteral("whole_page");

}  // namespace

void DesktopDialogs::message(QWidget* parent, MessageKind kind, const QString& text) {
  if (kind == MessageKind::critical)
    QMessageBox::critical(parent, QStringLiteral("PRANDEL"), text);
  else
    QMessageBox::warning(parent, QStringLiteral("PRANDEL"), text);
}

bool DesktopDialogs::choose_printer(QWidget* parent, QPrinter& printer) {
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

bool DesktopDialogs::stop_to_close(QWidget* parent, const QString& doing) {
  return QMessageBox::question(parent, QStringLiteral("PRANDEL"),
                               QStringLiteral("%1の途中です。やめて閉じますか?").arg(doing),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

namespace {

// What a print paints: its pages from `from` to `to` (from 1), each `copies` times, whole
// reports one after the other when collated, else each page as many times.
struct PrintRun {
  int from = 1, to = 0, copies = 1;
  bool collate = true;
};

PrintRun print_run(const QPrinter& printer, int page_count) {
  PrintRun run;
  run.to = page_count;
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    run.from = printer.fromPage();
    run.to = std::min(run.to, printer.toPage());
  }
  // A printer makes the copies itself; to a file (the dialog's PDF) each is printed here.
  run.copies = printer.supportsMultipleCopies() ? 1 : std::clamp(printer.copyCount(), 1, 999);
  run.collate = printer.collateCopies();
  return run;
}

}  // namespace

int pages_fed_to_print(const QPrinter& printer, int page_count) {
  const PrintRun run = print_run(printer, page_count);
  return std::max(0, run.to - run.from + 1) * (run.collate ? run.copies : 1);
}

PdfEnd print_report(QPrinter& printer, int page_count, const QString& title, const PagesBetween& pages,
                    QString* error) {
  const PrintRun run = print_run(printer, page_count);
  auto with_copies = [&](const PagePainter& paint) {
    for (int outer = 0; outer < (run.collate ? run.copies : 1); ++outer) {
      const Feed fed = pages(run.from - 1, run.to - 1, [&](const Page& page) {
        for (int inner = 0; inner < (run.collate ? 1 : run.copies); ++inner)
          if (!paint(page)) return false;
        return true;
      });
      if (fed != Feed::whole) return fed;
    }
    return Feed::whole;
  };
  // To a PDF file: written as PDF に保存 writes it, titled with the job's name and never left
  // half written.
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
    return write_pdf(with_copies, title.toStdString(), printer.outputFileName(), error);
  QPainter painter;
  if (!painter.begin(&printer)) {
    *error = QStringLiteral("印刷できませんでした（プリンタを使えません）");
    return PdfEnd::failed;
  }
  const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
  const Feed fed =
      with_copies(pages_on(painter, printer, std::min(paper.width() / kPageWidth, paper.height() / kPageHeight)));
  if (fed != Feed::whole) {
    printer.abort();
    painter.end();
    return fed == Feed::stopped ? PdfEnd::stopped : PdfEnd::changed;
  }
  if (painter.end()) return PdfEnd::written;
  *error = QStringLiteral("印刷できませんでした");
  return PdfEnd::failed;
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

namespace {

const QString kFilesChanged = QStringLiteral(
    "作業フォルダの計算書のファイル（*.PDT、帳票の書式、図）が、計算書を開いた後に変わりました。"
    "新しいファイルで計算書を組み直します。");

}  // namespace

ReportWindow::ReportWindow(std::unique_ptr<ReportPages> report, QString pdf_suggestion,
                           ViewerDialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), lookup_(report->folders()), pages_(std::move(report)),
      pdf_suggestion_(std::move(pdf_suggestion)), dialogs_(dialogs) {
  if (!pages_->files().empty()) folder_ = pages_->files().front().parent_path();
  seen_ = FilesState::look(pages_->files(), lookup_);
  build();
  start_count();
}

ReportWindow::~ReportWindow() { stop_count(); }

// The count of the pages and the list come from a layout of every page, which a long report
// takes seconds for: it runs beside the window, which shows the pages meanwhile. The files are
// looked at before it begins (seen_) and again when it ends: a count of files that changed on
// its way is let go, and the report laid out again.
void ReportWindow::start_count() {
  const int number = ++count_number_;
  stop_counting_ = false;
  counting_ = QThread::create([this, files = pages_->files(), folders = lookup_] {
    counted_ = outline_report(files, folders, &stop_counting_);
  });
  connect(counting_, &QThread::finished, this, [this, number] {
    if (number != count_number_ || !counted_) return;
    ReportOutline counted = std::move(*counted_);
    counted_.reset();
    if (still_as_counted(QString())) take_outline(std::move(counted));
  });
  counting_->start();
}

void ReportWindow::stop_count() {
  if (!counting_) return;
  stop_counting_ = true;
  counting_->wait();
  delete counting_;
  counting_ = nullptr;
  counted_.reset();
}

void ReportWindow::wait_for_outline() {
  while (!outline_ && counting_) {
    QThread* count = counting_;
    count->wait();
    // The finished signal is queued for the window's thread: delivered here.
    QCoreApplication::sendPostedEvents(this);
    if (counting_ == count && !outline_) return;  // stopped: there is nothing to wait for
  }
}

bool ReportWindow::still_as_counted(const QString& why) {
  if (FilesState::look(pages_->files(), lookup_) == seen_) return true;
  lay_out_again(why);
  return false;
}

void ReportWindow::lay_out_again(const QString& why) {
  stop_count();
  dialogs_.message(this, MessageKind::warning, why.isEmpty() ? kFilesChanged : kFilesChanged + QStringLiteral("\n") + why);
  // A file shown before that is gone is named on its page where it stood.
  pages_ = std::make_unique<ReportPages>(folder_.empty() ? std::vector<std::filesystem::path>{}
                                                         : print_data_files(folder_, pages_->files()),
                                         lookup_);
  seen_ = FilesState::look(pages_->files(), lookup_);
  outline_.reset();
  damaged_ = false;
  list_->clear();
  section_rows_.clear();
  reached_ = 2;
  end_asked_ = false;
  show_page(0);
  start_count();
}

bool ReportWindow::await_outline() {
  if (outline_) return true;
  QProgressDialog counting(QStringLiteral("ページを数えています…"), QString(), 0, 0, this);
  set_up_progress(counting, QStringLiteral("PRANDEL"), Qt::WindowModal);
  QEventLoop wait;
  QTimer look;
  connect(&look, &QTimer::timeout, &wait, [&] {
    // Counted, the dialog goes at once: the count's message on a damaged report may be open.
    if (outline_) counting.hide();
    if (outline_ || counting.wasCanceled()) wait.quit();
  });
  look.start(20);
  wait.exec();
  return outline_.has_value();
}

int ReportWindow::page_count() const {
  if (outline_) return outline_->page_count;
  return pages_->files().empty() ? 0 : reached_;
}

const Page* ReportWindow::page_at(int index) {
  if (outline_ || index == 0) {
    shown_ = pages_->page(index);
    return &shown_;
  }
  // Before the count: the report laid out from its start to the page (the pages a user turns to
  // meanwhile are few), or to its last page when it ends before.
  Report gathered;
  const std::string job_name = job_name_of(pages_->files());
  bool found = false;
  lay_out_pages(pages_->files(), lookup_, gathered, [&](int number, Page& page) {
    shown_ = std::move(page);
    current_ = number;
    found = number == index;
    return !found;
  });
  reached_ = std::max(reached_, current_ + (found ? 2 : 1));
  if (!found) reached_ = current_ + 1;
  add_header_and_footer(shown_, current_, 0, gathered.sections[static_cast<std::size_t>(shown_.report)], job_name);
  return &shown_;
}

void ReportWindow::take_outline(ReportOutline outline) {
  pages_->set_outline(outline);
  outline_ = std::move(outline);
  list_->clear();
  section_rows_.clear();
  // The list is as wide as the widest of the reports' lines needs.
  int widest = 0;
  auto note_width = [&](const QString& text) {
    for (const QString& line : text.split(QLatin1Char('\n')))
      widest = std::max(widest, list_->fontMetrics().horizontalAdvance(line));
  };
  // First the pages that cannot be printed as they should (a damaged line, a missing template
  // or figure), where they are seen however long the list: the page and its count of problems,
  // then the first of them, the problem of the file before what it left behind in a field; the
  // tooltip lists them all.
  for (const auto& [page, page_notices] : outline_->damaged_pages) {
    const std::vector<std::string> notices = causes_first(page_notices);
    if (notices.empty()) continue;
    QString text = QStringLiteral("※ %1 ページ").arg(page + 1);
    if (notices.size() > 1) text += QStringLiteral("（%1 件）").arg(notices.size());
    text += QStringLiteral("\n  ") + QString::fromStdString(notices.front());
    QString all;
    for (const std::string& n : notices) all += (all.isEmpty() ? QString() : QStringLiteral("\n")) + QString::fromStdString(n);
    auto* item = new QListWidgetItem(text);
    item->setToolTip(all);
    item->setData(Qt::UserRole, page);
    item->setForeground(Qt::darkRed);
    list_->addItem(item);
  }
  // Then each report on two lines, its whole title above its file (indented), a little apart
  // from the next.
  for (const ReportSection& s : outline_->sections) {
    const QString title = QString::fromStdString(s.title);
    const QString file = QStringLiteral("  ") + QString::fromStdString(s.file);
    auto* item = new QListWidgetItem(title + QStringLiteral("\n") + file);
    item->setToolTip(title + QStringLiteral("  (") + QString::fromStdString(s.file) + QStringLiteral(")"));
    item->setData(Qt::UserRole, s.first_page);
    section_rows_.push_back(list_->count());
    list_->addItem(item);
    note_width(item->text());
  }
  list_width_ = std::max(200, widest + 2 * list_->frameWidth() + 24 +
                                  style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  // The page shown again with its count in the footer (the last, when End was pressed before
  // the count); the list beside it.
  share_width(split_->width() - split_->handleWidth());
  show_page(end_asked_ ? outline_->page_count - 1 : current_);
  end_asked_ = false;
  const QString problems = report_problems_message(*outline_);
  damaged_ = !problems.isEmpty();
  if (damaged_) dialogs_.message(this, MessageKind::warning, problems);
}

void ReportWindow::build() {
  setWindowTitle(QStringLiteral("計算書 - PRANDEL"));
  split_ = new QSplitter(this);
  list_ = new QListWidget(split_);
  list_->setObjectName(QStringLiteral("reportList"));
  list_->setSpacing(2);
  scroll_ = new QScrollArea(split_);
  scroll_->setAlignment(Qt::AlignHCenter);
  scroll_->setBackgroundRole(QPalette::Dark);
  view_ = new PageView;
  scroll_->setWidget(view_);
  split_->addWidget(list_);
  split_->addWidget(scroll_);
  split_->setStretchFactor(1, 1);
  split_->setSizes({list_width_, 1000 - list_width_});
  setCentralWidget(split_);
  // A width the user gives the list by its edge is the width it comes back to.
  connect(split_, &QSplitter::splitterMoved, this, [this] {
    if (split_->sizes().value(0) > 0) list_width_ = split_->sizes().value(0);
  });
  split_->installEventFilter(this);
  list_->installEventFilter(this);
  scroll_->installEventFilter(this);
  scroll_->viewport()->installEventFilter(this);
  // A click, Enter, or an arrow key moving to an entry opens its page.
  auto open = [this](QListWidgetItem* item) {
    if (item) show_page(item->data(Qt::UserRole).toInt());
  };
  connect(list_, &QListWidget::itemActivated, this, open);
  connect(list_, &QListWidget::itemClicked, this, open);
  connect(list_, &QListWidget::currentItemChanged, this, open);

  auto* bar = addToolBar(QStringLiteral("ページ"));
  bar->setObjectName(QStringLiteral("pageBar"));
  add_action(bar, QStringLiteral("前のページ"), {}, [this] { show_page(current_ - 1); });
  page_label_ = new QLabel(bar);
  page_label_->setObjectName(QStringLiteral("pageNumber"));
  bar->addWidget(page_label_);
  add_action(bar, QStringLiteral("次のページ"), {}, [this] { show_page(current_ + 1); });
  bar->addSeparator();
  add_action(bar, QStringLiteral("ページ全体"), {}, [this] { zoom_whole_page(); });
  add_action(bar, QStringLiteral("ページ幅"), {}, [this] { zoom_page_width(); });
  // Ctrl+plus is Ctrl+Shift+= on many keyboards; Ctrl+= is taken as well.
  addAction(QStringLiteral("拡大"), QKeySequence::ZoomIn, this, [this] { zoom_in(); })
      ->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  addAction(QStringLiteral("縮小"), QKeySequence::ZoomOut, this, [this] { zoom_out(); });
  zoom_ = settings_store().value(kZoomKey).toString() == kWholePage ? Zoom::whole_page : Zoom::page_width;
  bar->addSeparator();
  print_action_ = add_action(bar, QStringLiteral("印刷..."), {QKeySequence(Qt::CTRL | Qt::Key_P)}, [this] { print(); });
  save_action_ = add_action(bar, QStringLiteral("PDF に保存..."), {}, [this] { save_pdf(); });
  bar->addSeparator();
  add_action(bar, QStringLiteral("閉じる"),
             {QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::CTRL | Qt::Key_Q), QKeySequence(Qt::Key_Escape)},
             [this] { close(); });
  resize(1000, 760);
  show_page(0);
}

QAction* ReportWindow::add_action(QToolBar* bar, const QString& text, const QList<QKeySequence>& keys,
                                  const std::function<void()>& run) {
  QAction* action = bar->addAction(text, this, run);
  if (!keys.isEmpty()) {
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setToolTip(text + QStringLiteral(" (") + keys.first().toString(QKeySequence::NativeText) +
                       QStringLiteral(")"));
  }
  return action;
}

void ReportWindow::show_page(int index) {
  if (page_count() == 0) {
    page_label_->setText(QStringLiteral("0 / 0"));
    view_->set_page(nullptr);
    return;
  }
  // A page of the files counted, or none: files changed since are laid out again first, once
  // the signal that asked for the page (the list's, whose entries go) has been handled.
  if (outline_ && FilesState::look(pages_->files(), lookup_) != seen_) {
    QTimer::singleShot(0, this, [this] {
      if (outline_ && FilesState::look(pages_->files(), lookup_) != seen_) lay_out_again(QString());
    });
    return;
  }
  current_ = outline_ ? std::clamp(index, 0, page_count() - 1) : std::max(index, 0);
  const Page* page = page_at(current_);
  view_->set_page(page);
  // Until the pages are counted, the label says the count is to come.
  page_label_->setText(outline_ ? QStringLiteral("%1 / %2").arg(current_ + 1).arg(page_count())
                                : QStringLiteral("%1 / …").arg(current_ + 1));
  scroll_->verticalScrollBar()->setValue(0);
  // The list marks the page's report, unless the entry marked already is this page's (a
  // damaged page's), so the arrow keys go on from where the user is.
  const QListWidgetItem* marked = list_->currentItem();
  if (marked && marked->data(Qt::UserRole).toInt() == current_) return;
  const int section = page->report;
  if (section < 0 || static_cast<std::size_t>(section) >= section_rows_.size()) return;
  if (list_->currentRow() != section_rows_[static_cast<std::size_t>(section)]) {
    const QSignalBlocker block(list_);
    list_->setCurrentRow(section_rows_[static_cast<std::size_t>(section)]);
  }
}

double ReportWindow::page_scale() const { return view_->scale(); }

// The scale follows the page area's size, whenever it changes (the window opening, resized, the
// list's edge dragged). The width always leaves room for the vertical scroll bar, so its coming
// and going never changes the scale.
void ReportWindow::apply_zoom() {
  const QRect area = scroll_->contentsRect();
  const double margin = 16;
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const double by_width = (area.width() - bar - margin) / kPageWidth;
  const double by_height = (area.height() - margin) / kPageHeight;
  switch (zoom_) {
    case Zoom::page_width: view_->set_scale(by_width); break;
    case Zoom::whole_page: view_->set_scale(std::min(by_width, by_height)); break;
    case Zoom::chosen: view_->set_scale(chosen_scale_); break;
  }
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

// A step from the scale shown, kept between 0.1 and 3 pixels a page unit (0.1 mm): from a page
// 210 pixels wide to one 6300 pixels wide.
void ReportWindow::zoom_by(double factor) {
  const QScrollBar* bar = scroll_->verticalScrollBar();
  const double along = bar->maximum() > 0 ? static_cast<double>(bar->value()) / bar->maximum() : 0;
  chosen_scale_ = std::clamp(view_->scale() * factor, 0.1, 3.0);
  zoom_ = Zoom::chosen;
  apply_zoom();
  // The same part of the page stays in view.
  scroll_->verticalScrollBar()->setValue(static_cast<int>(std::lround(along * scroll_->verticalScrollBar()->maximum())));
}

void ReportWindow::zoom_in() { zoom_by(1.25); }

void ReportWindow::zoom_out() { zoom_by(1 / 1.25); }

// The page area keeps the width at which a page reads; the list has what is left, up to its
// own width, and goes when that is too narrow for its titles to mean anything (its edge brings
// it back).
void ReportWindow::share_width(int total) {
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  const int page = static_cast<int>(std::ceil(kPageWidth * kReadableScale)) + bar + 16 +
                   2 * scroll_->frameWidth();
  int list = std::min(list_width_, total - page);
  if (list < 100) list = 0;
  split_->setSizes({list, std::max(0, total - list)});
}

bool ReportWindow::turn_page_by_key(int key) {
  switch (key) {
    case Qt::Key_PageDown: show_page(current_ + 1); return true;
    case Qt::Key_PageUp: show_page(current_ - 1); return true;
    case Qt::Key_Home: show_page(0); return true;
    case Qt::Key_End:
      // Before the count the last page is not known: it is shown when it is.
      end_asked_ = !outline_;
      if (outline_) show_page(page_count() - 1);
      return true;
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
    if (wheel->modifiers() == Qt::ControlModifier) {
      // A notch is a step of zoom; a trackpad's small steps add up to it.
      const int delta = wheel->angleDelta().y();
      if (delta != 0) zoom_by(std::pow(1.25, delta / 120.0));
      return true;
    }
    if (wheel->modifiers() == Qt::NoModifier && turn_page_by_wheel(wheel->angleDelta().y())) return true;
  }
  if (e->type() == QEvent::Resize && watched == split_)
    share_width(static_cast<QResizeEvent*>(e)->size().width() - split_->handleWidth());
  if (e->type() == QEvent::Resize && watched == scroll_) apply_zoom();
  return QMainWindow::eventFilter(watched, e);
}

void ReportWindow::keyPressEvent(QKeyEvent* e) {
  if (!turn_page_by_key(e->key())) QMainWindow::keyPressEvent(e);
}

void ReportWindow::closeEvent(QCloseEvent* e) {
  if (!job_) {
    QMainWindow::closeEvent(e);
    return;
  }
  e->ignore();
  ReportJob& job = *job_;
  job.close_asked([&] { return dialogs_.stop_to_close(this, job.doing()); });
}

void ReportWindow::run_beside(const QString& title, const QString& doing, const QString& doing_now, int pages,
                              const ReportJob::Work& work, const std::function<void()>& ended) {
  ReportJob job(title, doing, doing_now, pages, job_watch_);
  job_ = &job;
  print_action_->setEnabled(false);
  save_action_->setEnabled(false);
  (void)report_font_family();  // loaded here, on the window's thread, before the pages are painted
  job.run(this, work);
  // The keys go to the window again, as they went before the dialog came.
  if (isVisible()) activateWindow();
  job_ = nullptr;
  print_action_->setEnabled(true);
  save_action_->setEnabled(true);
  ended();
  if (job.closes_window()) close();
}

// The dialog asks before it names an existing file; when ".pdf" is added to the name it gave,
// the question is asked here about the file that will be written.
void ReportWindow::save_pdf() {
  if (job_) return;
  const QString chosen = dialogs_.save_pdf_name(this, pdf_suggestion_);
  if (chosen.isEmpty()) return;
  QString file = chosen;
  if (!file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) file += QStringLiteral(".pdf");
  if (file != chosen && QFileInfo::exists(file) && !dialogs_.replace_file(this, file)) return;
  const QString not_saved =
      QStringLiteral("PDF は保存していません（%1 は前のままです）。組み直した計算書を確かめてから、もう一度保存してください。").arg(file);
  if (!await_outline() || !still_as_counted(not_saved)) return;
  // Nothing of the window's is shared with the work: the pages are laid out anew from copies.
  const PageFeed pages = pages_of(pages_->files(), lookup_, *outline_, seen_);
  PdfEnd end = PdfEnd::failed;
  QString error;
  run_beside(
      QStringLiteral("PDF に保存"), QStringLiteral("PDF の保存"), QStringLiteral("PDF に保存しています…"),
      outline_->page_count,
      [&, title = outline_->title](ReportJob& job) {
        end = write_pdf([&](const PagePainter& paint) { return pages(job.paced(paint)); }, title, file, &error);
      },
      [&] {
        switch (end) {
          case PdfEnd::written:
          case PdfEnd::stopped: return;
          case PdfEnd::failed: dialogs_.message(this, MessageKind::critical, error); return;
          case PdfEnd::changed: lay_out_again(not_saved); return;
        }
      });
}

void ReportWindow::print() {
  if (job_) return;
  const QString not_printed = QStringLiteral("印刷はしていません。組み直した計算書を確かめてから、もう一度印刷してください。");
  if (!await_outline() || !still_as_counted(not_printed)) return;
  const int page_count = outline_->page_count;
  const QString title = QString::fromStdString(outline_->title);
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(title);  // the job's name in the printer's queue
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Portrait);
  printer.setFullPage(true);
  printer.setFromTo(1, page_count);
  if (!dialogs_.choose_printer(this, printer)) return;
  // The files may have changed while the dialog was open.
  if (!still_as_counted(not_printed)) return;
  const PagesBetween between = [files = pages_->files(), lookup = lookup_, outline = *outline_, seen = seen_](
                                   int first, int last, const PagePainter& paint) {
    return pages_of(files, lookup, outline, seen, first, last)(paint);
  };
  const bool to_file = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
  PdfEnd end = PdfEnd::failed;
  QString error;
  int painted = 0;
  run_beside(
      QStringLiteral("印刷"), QStringLiteral("印刷"), QStringLiteral("印刷しています…"),
      pages_fed_to_print(printer, page_count),
      [&](ReportJob& job) {
        end = print_report(printer, page_count, title,
                           [&](int first, int last, const PagePainter& paint) {
                             return between(first, last, job.paced(paint));
                           },
                           &error);
        painted = job.done();
      },
      [&] {
        const QString changed = QStringLiteral("計算書のファイルが印刷の途中で変わったため、印刷をやめました");
        switch (end) {
          case PdfEnd::written: return;
          case PdfEnd::stopped:
            // Written to a file, nothing was; a printer has been sent the pages painted so far.
            if (!to_file)
              dialogs_.message(this, MessageKind::warning,
                               QStringLiteral("印刷を途中でやめました。プリンターには、それまでの %1 ページを送りました。").arg(painted));
            return;
          case PdfEnd::failed: dialogs_.message(this, MessageKind::critical, error); return;
          case PdfEnd::changed:
            lay_out_again(changed + (to_file ? QStringLiteral("（%1 は前のままです）").arg(printer.outputFileName())
                                             : QStringLiteral("（プリンターに送ったページがあれば、別の計算のページが混じっています）")));
            return;
        }
      });
}

}  // namespace qvt::viewer
