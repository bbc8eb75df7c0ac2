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
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/file.h>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace qvt::shell {

namespace {

// Whether a live process of this program may hold the lock, by what the lock says: the process
// number it names runs this program (or runs something this user cannot see, which may be it).
// The lock lives in this machine's runtime folder, so the number is this machine's whatever host
// name the lock was written under (a renamed host, a container's name). A lock that names no
// process (empty or unreadable: a crash between creating and writing it, a full disk), a process
// that has ended, or another program names no holder.
bool names_a_live_instance(const QLockFile& lock) {
  qint64 pid = 0;
  QString host, app;
  if (!lock.getLockInfo(&pid, &host, &app) || pid <= 0) return false;
  if (pid == ::getpid()) return false;  // a number reused by this very start
  if (::kill(static_cast<pid_t>(pid), 0) != 0) return false;  // ended, or another user's
  const QFileInfo exe(QStringLiteral("/proc/%1/exe").arg(pid));
  QString running = QFileInfo(exe.symLinkTarget()).fileName();
  running.remove(QStringLiteral(" (deleted)"));  // a program replaced while it runs
  if (running.isEmpty()) return true;  // cannot tell: the instance may be there
  return running == QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

// Whether a live process holds the lock file's own lock: an instance takes it on creating the
// file, before it writes what the file says, and the system lets it go when the process ends.
// nullopt when the file cannot be opened to tell.
std::optional<bool> file_lock_held(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? std::optional(false) : std::nullopt;
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);  // lets go of the lock taken to tell
  return held;
}

// Whether a live instance may hold the lock. The file's own lock answers for certain, whatever
// process number the file names (a number since reused by another process, one this user cannot
// look into); what the file says is asked only when the file cannot be opened to tell.
bool held_by_a_live_instance(const QLockFile& lock, const QString& path) {
  if (const std::optional<bool> held = file_lock_held(path)) return *held;
  return names_a_live_instance(lock);
}

void refuse_start(UiPort& ui, const QString& text) {
  ui.notice(nullptr, MessageIcon::Critical, QStringLiteral("ロードエラー"), text);
}

// Takes the one-instance lock. A lock that no live process of this program holds is stale,
// whatever it contains, and is taken over; the user is told which file stands in the way when
// it cannot be.
bool take_instance_lock(UiPort& ui, QLockFile& lock) {
  // Never stale by its age: an instance may run for days.
  lock.setStaleLockTime(0);
  if (lock.tryLock(0)) return true;
  const QString path = lock.fileName();
  const QString running = QStringLiteral("このアプリケーションは既に起動しています。");
  if (lock.error() != QLockFile::LockFailedError) {
    refuse_start(ui, QStringLiteral("起動中の印のファイルを作成出来ません。\n") + path);
    return false;
  }
  if (held_by_a_live_instance(lock, path)) {
    refuse_start(ui, running);
    return false;
  }
  // Removed only while nobody holds the file's own lock, so a starting instance keeps it.
  if (lock.removeStaleLockFile() && lock.tryLock(0)) return true;
  if (held_by_a_live_instance(lock, path)) {
    refuse_start(ui, running);  // an instance started meanwhile
    return false;
  }
  // The file went away meanwhile (its instance ended): nothing stands in the way any more.
  if (!QFileInfo::exists(path) && lock.tryLock(0)) return true;
  refuse_start(ui, QStringLiteral("前回の起動の印が残っていて削除出来ません。"
                                  "次のファイルを削除してから起動してください。\n") +
                       path);
  return false;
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
  if (!take_instance_lock(ui, *started.lock)) {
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
