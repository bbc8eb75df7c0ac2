// PRANDEL: the report viewer. In the work folder that holds the print data of the last run,
//   PRANDEL /PDTOPEN    opens the report window (exit code 0 when closed; 1 when there is no
//                       print data or the report is damaged: a line of it cannot be read or is
//                       short of a value, a value does not fit, a template or figure is missing),
//   PRANDEL /PDF FILE   writes the whole report to FILE without a window or a display (exit code
//                       0; 1 with the messages on standard error when FILE cannot be written or
//                       is marked read-only, or the print data changed while it was written,
//                       which leave it as it was, or the report is damaged, which is written
//                       all the same).
// Both end with 1 and a message when the report's font (IPAGothic, from its Debian package's
// file) is missing: a report in another font would not be the same report.
// Templates and figures are looked up in the work folder first, then in templates/ and
// figures/ beside the program. The front end hands the project's file on in the environment
// (QVT_PROJECT_FILE), so that "PDF に保存" starts in the project's folder with its name.
// However long the report, memory holds one print data file's records and a page or two of it:
// /PDF counts the pages, then lays out and writes them one after the other; the window shows the
// first page at once and counts the pages beside it.
// QVT_BENCH_FIRST_PAGE (scripts/bench.sh) ends the window as soon as its first page is drawn.
#include "viewer/layout/report.h"
#include "viewer/widgets/page_painter.h"
#include "viewer/widgets/report_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace qvt::viewer;

fs::path program_folder() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path() : self.parent_path();
}

LookupFolders lookup_folders() {
  const fs::path here = fs::current_path();
  const fs::path program = program_folder();
  return {{here, program / "templates"}, {here, program / "figures"}};
}

std::string no_print_data_message() {
  return "印刷データ（*.PDT）がありません: " + fs::current_path().string();
}

int write_pdf_file(int argc, char** argv, const QString& file) {
  // No window and no display: Qt's offscreen platform unless the caller chose one.
  const auto files = print_data_files(fs::current_path());
  if (files.empty()) {
    std::cerr << no_print_data_message() << '\n';
    return 1;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (report_font_family().isEmpty()) {
    std::cerr << report_font_error().toStdString() << '\n';
    return 1;
  }
  // Twice through the pages, one at a time, so memory does not grow with them: once to count
  // them (the footers give the count) and gather what is damaged, once to write them; the files
  // are looked at before the first and after the second, so a run writing new print data
  // meanwhile gives no mixed report.
  const LookupFolders folders = lookup_folders();
  const FilesState seen = FilesState::look(files, folders);
  const ReportOutline outline = *outline_report(files, folders);
  for (const std::string& e : outline.errors) std::cerr << e << '\n';
  for (const std::string& n : outline.notices) std::cerr << n << '\n';
  QString error;
  switch (write_pdf(pages_of(files, folders, outline, seen), outline.title, file, &error)) {
    case PdfEnd::written: break;
    case PdfEnd::failed: std::cerr << error.toStdString() << '\n'; return 1;
    case PdfEnd::stopped:
    case PdfEnd::changed:
      std::cerr << "計算書のファイルが書き込みの途中で変わったため、" << file.toStdString()
                << " に書きませんでした\n";
      return 1;
  }
  return outline.errors.empty() && outline.notices.empty() && outline.page_count > 0 ? 0 : 1;
}

int open_window(int argc, char** argv) {
  QApplication app(argc, argv);
  install_japanese_qt_texts();
  DesktopDialogs dialogs;
  const auto files = print_data_files(fs::current_path());
  if (files.empty()) {
    dialogs.message(nullptr, MessageKind::critical, QString::fromStdString(no_print_data_message()));
    return 1;
  }
  if (report_font_family().isEmpty()) {
    dialogs.message(nullptr, MessageKind::critical, report_font_error());
    return 1;
  }
  // The window shows the first page at once and counts the pages beside it; a damaged report is
  // said when the count finds it.
  ReportWindow window(std::make_unique<ReportPages>(files, lookup_folders()),
                      pdf_suggestion(qEnvironmentVariable("QVT_PROJECT_FILE")), dialogs);
  window.show();
  // The benchmark's measure of the first page on screen: the window drawn once, then the end,
  // without waiting for the count.
  if (!qEnvironmentVariableIsEmpty("QVT_BENCH_FIRST_PAGE")) {
    window.grab();
    std::fflush(nullptr);
    std::_Exit(0);
  }
  const int code = app.exec();
  window.wait_for_outline();
  return code == 0 && !window.damaged() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? QString::fromLocal8Bit(argv[1]).toUpper().toStdString() : "";
  if (command == "/PDF" && argc == 3) return write_pdf_file(argc, argv, QString::fromLocal8Bit(argv[2]));
  if (command == "/PDTOPEN" && argc == 2) return open_window(argc, argv);
  std::cerr << "使い方: PRANDEL /PDTOPEN | PRANDEL /PDF FILE\n";
  return 1;
}
