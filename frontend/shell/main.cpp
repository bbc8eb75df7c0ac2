// QVTA_WIN: the interactive front end.
#include "frontend/shell/program_start.h"
#include "frontend/shell/main_window.h"
#include "frontend/shell/qt_translations.h"

#include <QApplication>

// Sets up Qt and its Japanese translations, then starts the program; the event loop runs only when
// a window came up, otherwise the start's exit code is returned.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  qvt::shell::install_qt_japanese(app);
  qvt::shell::QtUiPort ui;
  qvt::shell::Started started =
      qvt::shell::start_program(ui, qvt::shell::default_start_options(argc, argv));
  if (!started.window) return started.exit_code;
  return app.exec();
}
