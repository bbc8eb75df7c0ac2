#include "frontend/shell/program_start.h"

#include "frontend/import/sibling_importer.h"
#include "frontend/import/widgets/data_dialog.h"
#include "frontend/model/folders.h"
#include "frontend/shell/main_window.h"
#include "frontend/shell/launchers.h"
#include "frontend/shell/program_runner.h"
#include "frontend/shell/settings_store.h"
#include "frontend/shell/shell_logic.h"
#include "frontend/shell/updater_launcher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <string>
#include <sys/types.h>
#include <vector>

namespace qvt::shell {

namespace {

// Whether the instance that left the lock is gone: no process of the user runs under the
// process number the lock names, or the one that does is another program. The lock lives in
// this machine's runtime folder, so the number is this machine's whatever host name the lock
// was written under (a renamed host, a container's name); the lock of a running instance of
// this program is never taken over.
bool lock_holder_gone(const QLockFile& lock) {
  qint64 pid = 0;
  QString host, app;
  if (!lock.getLockInfo(&pid, &host, &app) || pid <= 0) return false;
  if (::kill(static_cast<pid_t>(pid), 0) != 0) return errno == ESRCH || errno == EPERM;
  const QFileInfo exe(QStringLiteral("/proc/%1/exe").arg(pid));
  QString running = QFileInfo(exe.symLinkTarget()).fileName();
  running.remove(QStringLiteral(" (deleted)"));  // a program replaced while it runs
  if (running.isEmpty()) return false;  // cannot tell: the instance may be there
  return running != QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

}  // namespace

StartOptions default_start_options(int argc, char** argv) {
  StartOptions o;
  o.install_folder = QCoreApplication::applicationDirPath().toStdString();
  o.work_folder = model::default_work_folder();
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(QString::fromLocal8Bit(argv[i]).toStdString());
  const StartArguments split = split_start_arguments(args);
  o.command_line = split.command_line;
  // Named from the folder the program was started in.
  if (!split.project_file.empty())
    o.project_file = QFileInfo(QString::fromStdString(split.project_file)).absoluteFilePath().toStdString();
  QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (runtime.isEmpty()) runtime = QDir::tempPath();
  o.lock_file = QDir(runtime).filePath(QStringLiteral("Qvta_win.lock"));
  return o;
}

Started start_program(UiPort& ui, const StartOptions& options) {
  Started started;

  // One instance per user. A lock left by an instance that died is taken over.
  started.lock = std::make_unique<QLockFile>(options.lock_file);
  started.lock->setStaleLockTime(0);
  bool locked = started.lock->tryLock(0);
  if (!locked && started.lock->error() == QLockFile::LockFailedError &&
      lock_holder_gone(*started.lock)) {
    started.lock->removeStaleLockFile();
    locked = started.lock->tryLock(0);
  }
  if (!locked) {
    ui.notice(nullptr, MessageIcon::Critical, QStringLiteral("ロードエラー"),
              QStringLiteral("このアプリケーションは既に起動しています。"));
    started.lock.reset();
    started.exit_code = 1;
    return started;
  }

  // Everything the system writes goes to the work folder; the updater runs there too.
  if (!model::prepare_work_folder(options.install_folder, options.work_folder)) {
    ui.notice(nullptr, MessageIcon::Critical, QStringLiteral("ロードエラー"),
              QStringLiteral("作業フォルダを作成出来ません。\n") +
                  QString::fromStdString(options.work_folder.string()));
    started.exit_code = 1;
    return started;
  }

  const bool check_updates = setting_text_is_true(
      get_setting(QStringLiteral("Settings"), QStringLiteral("VerCheckFlag"),
                  QStringLiteral("False")));
  if (check_updates) {
    UpdaterLauncher updater(ui, nullptr);
    if (updater.check_at_start(options.install_folder, options.work_folder) ==
        UpdaterLauncher::Outcome::ProgramEnds)
      return started;
  }

  started.window = std::make_unique<MainWindow>(ui, options.install_folder, options.work_folder,
                                           options.command_line, check_updates);
  started.sibling_import = std::make_unique<import::SiblingImporter>(
      [](int /*proposed*/) { return import::ask_water_level_study(nullptr); });
  started.window->set_sibling_import(started.sibling_import.get());
  started.window->load();
  started.window->show();
  if (!options.project_file.empty())
    started.window->open_project_file(QString::fromStdString(options.project_file.string()));
  return started;
}

}  // namespace qvt::shell
