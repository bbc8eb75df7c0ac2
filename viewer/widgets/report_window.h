#pragma once
// The report window: the list of reports (and of the damaged pages, above them) beside the
// pages, page navigation, zoom to the whole page or the page width (the last one chosen is kept
// for the next time) or by steps, printing through the system's print dialog and saving as PDF.
#include "viewer/layout/report.h"

#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <QWidget>

#include <atomic>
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
QString report_problems_message(const Report& report);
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
  // Shows the system's print dialog and prints the pages of a report of `page_count` pages
  // (`pages` hands those from `first` to `last`, from 0, in order); false when cancelled or
  // failed (said there).
  using PagesBetween =
      std::function<void(int first, int last, const std::function<void(const Page&)>& paint)>;
  virtual bool print(QWidget* parent, int page_count, const PagesBetween& pages) = 0;
};

// Prints the report on a printer the print dialog set up: its range of pages, and its number of
// copies where the printer does not make them itself (printing to a file). Empty when printed,
// else the message saying it was not.
QString print_report(QPrinter& printer, const Report& report);
// The same for a report of `page_count` pages handed by `pages` (ViewerDialogs::print).
QString print_report(QPrinter& printer, int page_count, const ViewerDialogs::PagesBetween& pages);

// The dialogs of the desktop: QFileDialog, QMessageBox, QPrintDialog with QPrinter.
class DesktopDialogs : public ViewerDialogs {
 public:
  QString save_pdf_name(QWidget* parent, const QString& suggestion) override;
  bool replace_file(QWidget* parent, const QString& file) override;
  void message(QWidget* parent, MessageKind kind, const QString& text) override;
  bool print(QWidget* parent, int page_count, const PagesBetween& pages) override;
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
  // `pdf_suggestion`: the file name the PDF dialog starts with (the project's folder and name).
  ReportWindow(Report report, QString pdf_suggestion, ViewerDialogs& dialogs,
               QWidget* parent = nullptr);
  // A report of any length: the window shows its first page at once, counts the pages and
  // gathers the list on a thread of its own, and lays out each page when it is shown. When the
  // count finds the report damaged, the window says so (report_problems_message).
  ReportWindow(std::unique_ptr<ReportPages> report, QString pdf_suggestion, ViewerDialogs& dialogs,
               QWidget* parent = nullptr);
  ~ReportWindow() override;

  int current_page() const { return current_; }
  // Before the pages are counted: the first page only.
  int page_count() const;
  // Whether the pages are counted and the list is made (at once for a laid-out report).
  bool outline_known() const { return outline_.has_value(); }
  // Waits for the count of the pages and the list (the window's events go on meanwhile).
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
  void save_pdf();
  void print();
  QListWidget* report_list() const { return list_; }

  // The smallest scale at which a page still reads (a character about 10 pixels high): in a
  // window too narrow for it and the list, the list gives way.
  static constexpr double kReadableScale = 0.28;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  // PageUp, PageDown, Home and End on the list or the page, the wheel at a page's end, the wheel
  // with Ctrl, and the changes of size of the page area and of the window.
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  enum class Zoom { whole_page, page_width, chosen };
  void apply_zoom();
  void choose_zoom(Zoom zoom);
  void zoom_by(double factor);
  bool turn_page_by_key(int key);
  bool turn_page_by_wheel(int delta);
  void share_width(int total);
  void build();
  void take_outline(ReportOutline outline);
  const Page* page_at(int index);
  QAction* add_action(QToolBar* bar, const QString& text, const QList<QKeySequence>& keys,
                      const std::function<void()>& run);

  Report report_;                        // a report laid out whole, or
  std::unique_ptr<ReportPages> pages_;   // one laid out a page at a time
  std::optional<ReportOutline> outline_;
  Page shown_;  // the page shown, of pages_
  QThread* counting_ = nullptr;
  std::atomic<bool> stop_counting_{false};
  std::optional<ReportOutline> counted_;  // what the thread found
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
