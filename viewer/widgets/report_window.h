#pragma once
// The report window: the list of reports (and of the damaged pages, above them) beside the
// pages, page navigation, zoom to the whole page or the page width (the last one chosen is kept
// for the next time) or by steps, printing through the system's print dialog and saving as PDF
// (both beside the window with their progress, cancelled at will; closing the window meanwhile
// asks whether to stop them). The pages shown, printed and saved are always those of
// the files the report was counted from: when the files change, the window says so and lays the
// report out again.
#include "viewer/layout/report.h"
#include "viewer/widgets/page_painter.h"
#include "viewer/widgets/report_files.h"
#include "viewer/widgets/report_job.h"

#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <QWidget>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QPrinter;
class QListWidget;
class QScrollArea;
class QAction;
class QSplitter;
class QToolBar;
class QThread;

namespace qvt::viewer {

// Where "PDF に保存" starts: beside the project's file with its name and ".pdf" (the front end
// hands the file on in QVT_PROJECT_FILE); without a project, "計算書.pdf" in the home folder.
QString pdf_suggestion(const QString& project_file);

// Qt's own texts (the buttons of message boxes, the file and print dialogs) in Japanese, from
// Qt's translations (qt6-translations-l10n) when they are installed, with the print dialog's
// few texts they lack ("Pages", the two-sided printing choices). False when they are not.
bool install_japanese_qt_texts();

// The message the window opens with when the report is damaged: the lines of print data that
// cannot be read or are short of a value, the values that do not fit, the missing templates and
// figures (the first ten, then their count). Empty for a sound report.
QString report_problems_message(const ReportOutline& outline);

// Where the window keeps the user's choice of zoom: ~/.config/Qvta_win/PRANDEL.ini (tests move
// it with QSettings::setPath).
inline constexpr const char* kSettingsOrganisation = "Qvta_win";
inline constexpr const char* kSettingsApplication = "PRANDEL";

// How bad a message box's news is: its icon.
enum class MessageKind {
  warning,   // something the user should know and may go on from (a damaged report, a file left alone)
  critical,  // something failed (nothing to show, a file that could not be written)
};

// Hands the pages from `first` to `last` (from 0) of a counted report, in order, to `paint`.
using PagesBetween = std::function<Feed(int first, int last, const PagePainter& paint)>;

// The window's questions to the user, so tests answer them without a person.
class ViewerDialogs {
 public:
  virtual ~ViewerDialogs() = default;
  // The PDF file to save to, starting at `suggestion`; empty when cancelled. The dialog asks
  // before it names an existing file.
  virtual QString save_pdf_name(QWidget* parent, const QString& suggestion) = 0;
  // Whether an existing file is to be replaced.
  virtual bool replace_file(QWidget* parent, const QString& file) = 0;
  virtual void message(QWidget* parent, MessageKind kind, const QString& text) = 0;
  // The system's print dialog on `printer` (its job's name, page range and paper set); false
  // when cancelled.
  virtual bool choose_printer(QWidget* parent, QPrinter& printer) = 0;
  // Asked when the window is closed while `doing` ("PDF の保存", "印刷") runs: whether to stop it
  // and close. No is what Enter and Esc give.
  virtual bool stop_to_close(QWidget* parent, const QString& doing) = 0;
};

// Prints a report of `page_count` pages handed by `pages` on a printer the print dialog set up:
// its range of pages, and its number of copies where the printer does not make them itself
// (printing to a file). Printed to a PDF file, it is written as PDF に保存 writes it (titled
// `title`, the old file replaced only by a whole new one). Stopped when `pages` reports the
// painter asked to stop, changed when the files changed on the way; failed with `error` when
// the printer cannot be used or the file written. A printer is sent what was painted before a
// stop: Qt cannot take back a job it has begun.
PdfEnd print_report(QPrinter& printer, int page_count, const QString& title, const PagesBetween& pages,
                    QString* error);
// The pages print_report has laid out for `printer` from a report of `page_count` pages: those
// of its range, once for each copy it makes itself when they are collated (else each page is
// painted as many times as it is laid out once).
int pages_fed_to_print(const QPrinter& printer, int page_count);

// The dialogs of the desktop: QFileDialog, QMessageBox, QPrintDialog.
class DesktopDialogs : public ViewerDialogs {
 public:
  QString save_pdf_name(QWidget* parent, const QString& suggestion) override;
  bool replace_file(QWidget* parent, const QString& file) override;
  void message(QWidget* parent, MessageKind kind, const QString& text) override;
  bool choose_printer(QWidget* parent, QPrinter& printer) override;
  bool stop_to_close(QWidget* parent, const QString& doing) override;
};

// One page drawn at a zoom.
class PageView : public QWidget {
 public:
  explicit PageView(QWidget* parent = nullptr);
  void set_page(const Page* page);
  void set_scale(double pixels_per_unit);
  double scale() const { return scale_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  const Page* page_ = nullptr;
  double scale_ = 0.3;
};

// The keys of the window (besides the buttons' own): Ctrl+P prints, Esc, Ctrl+W and Ctrl+Q
// close, Ctrl+plus and Ctrl+minus (and Ctrl with the wheel) zoom in and out; PageUp, PageDown,
// Home and End turn the pages from the list and from the page; the arrow keys in the list open
// the report or damaged page they move to.
class ReportWindow : public QMainWindow {
 public:
  // A report of any length: the window shows its first page at once, counts the pages and
  // gathers the list on a thread of its own, and lays out each page when it is shown. When the
  // count finds the report damaged, the window says so (report_problems_message).
  // `pdf_suggestion`: the file name the PDF dialog starts with (the project's folder and name).
  ReportWindow(std::unique_ptr<ReportPages> report, QString pdf_suggestion, ViewerDialogs& dialogs,
               QWidget* parent = nullptr);
  ~ReportWindow() override;

  int current_page() const { return current_; }
  // Before the pages are counted: the pages reached so far.
  int page_count() const;
  // Whether the pages are counted and the list is made.
  bool outline_known() const { return outline_.has_value(); }
  // Waits for the count of the pages and the list.
  void wait_for_outline();
  // The report was found damaged (its message shown).
  bool damaged() const { return damaged_; }
  void show_page(int index);
  // The user's choice of zoom, kept for the next window.
  void zoom_whole_page();
  void zoom_page_width();
  bool zoomed_to_whole_page() const { return zoom_ == Zoom::whole_page; }
  // A step larger or smaller than what is shown (not kept for the next window).
  void zoom_in();
  void zoom_out();
  // Pixels of the screen to a page unit (0.1 mm).
  double page_scale() const;
  // Asks for the file, then writes it with a progress dialog that can cancel it; the window
  // repaints meanwhile. Cancelled, or the files changed on the way, the file is as it was.
  void save_pdf();
  // Asks for the printer, then prints as save_pdf saves: a page at a time beside the window,
  // with its progress and キャンセル.
  void print();
  // Whether a save or a print runs.
  bool job_running() const { return job_ != nullptr; }
  // Given to each save and print from now on (ReportJob): a test holds a job at a page and
  // acts on what its dialog shows.
  void set_job_watch(ReportJob::Watch watch) { job_watch_ = std::move(watch); }
  QListWidget* report_list() const { return list_; }

  // The smallest scale at which a page still reads (a character about 10 pixels high): in a
  // window too narrow for it and the list, the list gives way.
  static constexpr double kReadableScale = 0.28;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  // PageUp, PageDown, Home and End on the list or the page, the wheel at a page's end, the wheel
  // with Ctrl, and the changes of size of the page area and of the window.
  bool eventFilter(QObject* watched, QEvent* e) override;
  // While a save or a print runs, closing the window asks whether to stop it, the job held
  // before its next page until the answer; stopped, the window closes once it has ended. A job
  // past its last page is not asked about: the window closes when it ends.
  void closeEvent(QCloseEvent* e) override;

 private:
  enum class Zoom { whole_page, page_width, chosen };
  void apply_zoom();
  void choose_zoom(Zoom zoom);
  void zoom_by(double factor);
  bool turn_page_by_key(int key);
  bool turn_page_by_wheel(int delta);
  void share_width(int total);
  void build();
  void start_count();
  void stop_count();
  void take_outline(ReportOutline outline);
  // Whether the files are still those counted; if not, says `why` and lays the report out again.
  bool still_as_counted(const QString& why);
  void lay_out_again(const QString& why);
  // Waits for the count with the window's events going on and a dialog that can cancel it;
  // false when cancelled.
  bool await_outline();
  const Page* page_at(int index);
  // A save's or a print's work run beside the window (ReportJob), its commands greyed
  // meanwhile; `ended` runs once the job's dialog is gone, and then the window closes if the
  // user stopped the job to close it.
  void run_beside(const QString& title, const QString& doing, const QString& doing_now, int pages,
                  const ReportJob::Work& work, const std::function<void()>& ended);
  QAction* add_action(QToolBar* bar, const QString& text, const QList<QKeySequence>& keys,
                      const std::function<void()>& run);

  std::filesystem::path folder_;  // of the print data
  LookupFolders lookup_;
  std::unique_ptr<ReportPages> pages_;  // laid out a page at a time
  std::optional<ReportOutline> outline_;
  FilesState seen_;  // the files as they were when the count began
  Page shown_;       // the page shown, of pages_
  QThread* counting_ = nullptr;
  int count_number_ = 0;  // of the count running: a finished count of the files before is let go
  std::atomic<bool> stop_counting_{false};
  std::optional<ReportOutline> counted_;  // what the thread found
  int reached_ = 2;  // before the count: the pages found so far and the one after
  bool end_asked_ = false;  // End before the count: the last page once it is known
  ReportJob* job_ = nullptr;  // while a save or a print runs
  ReportJob::Watch job_watch_;
  QAction* print_action_ = nullptr;
  QAction* save_action_ = nullptr;
  bool damaged_ = false;
  QString pdf_suggestion_;
  ViewerDialogs& dialogs_;
  QSplitter* split_ = nullptr;
  QListWidget* list_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  PageView* view_ = nullptr;
  QLabel* page_label_ = nullptr;
  std::vector<int> section_rows_;  // each report's row in the list
  int list_width_ = 200;           // the list's width when the window has room for it
  int current_ = 0;
  Zoom zoom_ = Zoom::page_width;
  double chosen_scale_ = 0.3;
  int wheel_ = 0;  // wheel turns gathered at a page's end (120 a notch)
};

}  // namespace qvt::viewer
