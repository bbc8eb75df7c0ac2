#pragma once
// The report window: the list of reports beside the pages, page navigation, zoom to the whole
// page or the page width, printing through the system's print dialog and saving as PDF.
#include "viewer/layout/report.h"

#include <QMainWindow>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QListWidget;
class QScrollArea;
class QAction;

namespace qvt::viewer {

// Where "PDF に保存" starts: beside the project's file with its name and ".pdf" (the front end
// hands the file on in QVT_PROJECT_FILE); without a project, "計算書.pdf" in the home folder.
QString pdf_suggestion(const QString& project_file);

// The window's questions to the user, so tests answer them without a person.
class ViewerDialogs {
 public:
  virtual ~ViewerDialogs() = default;
  // The PDF file to save to, starting at `suggestion`; empty when cancelled.
  virtual QString save_pdf_name(QWidget* parent, const QString& suggestion) = 0;
  virtual void message(QWidget* parent, const QString& text) = 0;
  // Shows the system's print dialog and prints; false when cancelled.
  virtual bool print(QWidget* parent, const Report& report) = 0;
};

// The dialogs of the desktop: QFileDialog, QMessageBox, QPrintDialog with QPrinter.
class DesktopDialogs : public ViewerDialogs {
 public:
  QString save_pdf_name(QWidget* parent, const QString& suggestion) override;
  void message(QWidget* parent, const QString& text) override;
  bool print(QWidget* parent, const Report& report) override;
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

class ReportWindow : public QMainWindow {
 public:
  // `pdf_suggestion`: the file name the PDF dialog starts with (the project's folder and name).
  ReportWindow(Report report, QString pdf_suggestion, ViewerDialogs& dialogs,
               QWidget* parent = nullptr);

  int current_page() const { return current_; }
  int page_count() const { return static_cast<int>(report_.pages.size()); }
  void show_page(int index);
  void zoom_whole_page();
  void zoom_page_width();
  void save_pdf();
  void print();
  QListWidget* report_list() const { return list_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  enum class Zoom { whole_page, page_width };
  void apply_zoom();

  Report report_;
  QString pdf_suggestion_;
  ViewerDialogs& dialogs_;
  QListWidget* list_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  PageView* view_ = nullptr;
  QLabel* page_label_ = nullptr;
  int current_ = 0;
  Zoom zoom_ = Zoom::page_width;
};

}  // namespace qvt::viewer
