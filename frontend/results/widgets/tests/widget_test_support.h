#pragma once
// What every results dialog test needs: one application for the process and a recorder of the
// messages the dialogs show.
#include "frontend/results/tests/message_recorder.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <string>

namespace qvt::results::testing {

// Made once and never destroyed, so a test that shows a dialog leaves nothing for the
// application's destruction at exit to trip over.
inline QApplication& app() {
  static int argc = 1;
  static char name[] = "results_widget_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* a = new QApplication(argc, argv);
  return *a;
}

// What the dialog's own line for the notices of its boxes says; empty while it is hidden.
inline std::string entry_notice(const QWidget& dialog) {
  const auto* line = dialog.findChild<QLabel*>(QStringLiteral("entry_notice"));
  return line && !line->isHidden() ? line->text().toStdString() : std::string();
}

}  // namespace qvt::results::testing
