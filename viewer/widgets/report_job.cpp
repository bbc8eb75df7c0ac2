#include "viewer/widgets/report_job.h"

#include <QDialog>
#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace qvt::viewer {

void set_up_progress(QProgressDialog& progress, const QString& title, Qt::WindowModality modality) {
  progress.setWindowTitle(title);
  progress.setCancelButtonText(QStringLiteral("キャンセル"));
  progress.setWindowModality(modality);
  progress.setMinimumDuration(0);
  progress.setAutoClose(false);
  progress.setAutoReset(false);
  progress.setValue(0);
  // Not left to the dialog's own timer: a task that ends before the next turn of the event loop
  // would end unseen.
  progress.show();
}

ReportJob::ReportJob(QString title, QString doing, QString doing_now, int pages, Watch watch)
    : title_(std::move(title)), doing_(std::move(doing)), doing_now_(std::move(doing_now)), pages_(pages),
      watch_(std::move(watch)) {}

bool ReportJob::next_page() {
  if (watch_.before_page) watch_.before_page(done_);
  std::unique_lock lock(mutex_);
  bool told = false;
  while (held_ && !stop_) {
    if (watch_.held && !told) {
      told = true;
      lock.unlock();
      watch_.held(done_);
      lock.lock();
      continue;
    }
    changed_.wait(lock);
  }
  if (stop_) return false;
  ++passed_;
  return true;
}

PagePainter ReportJob::paced(PagePainter paint) {
  return [this, paint = std::move(paint)](const Page& page) {
    if (!next_page()) return false;
    if (!paint(page)) return false;
    ++done_;
    return true;
  };
}

void ReportJob::end() {
  const std::lock_guard lock(mutex_);
  ended_ = true;
}

bool ReportJob::hold() {
  const std::lock_guard lock(mutex_);
  if (ended_ || passed_ >= pages_) return false;
  held_ = true;
  return true;
}

void ReportJob::release() {
  {
    const std::lock_guard lock(mutex_);
    held_ = false;
  }
  changed_.notify_all();
}

void ReportJob::stop() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
}

void ReportJob::close_asked(const std::function<bool()>& stop_it) {
  if (asking_ || closes_window_) return;
  // Past its last page the job is ending: nothing is left to stop, the window closes after it.
  if (!hold()) {
    closes_window_ = true;
    return;
  }
  asking_ = true;
  const bool stop_job = stop_it();
  asking_ = false;
  if (stop_job) {
    stop();
    closes_window_ = true;
  }
  release();
}

void ReportJob::run(QWidget* over, const Work& work) {
  auto progress = std::make_unique<QProgressDialog>(doing_now_, QString(), 0, pages_, over);
  progress->setObjectName(QStringLiteral("jobProgress"));
  set_up_progress(*progress, title_, Qt::NonModal);
  QObject::connect(progress.get(), &QProgressDialog::canceled, [this] { stop(); });
  QObject::connect(progress.get(), &QDialog::finished, [this] { stop(); });
  QThread* thread = QThread::create([this, &work] {
    work(*this);
    end();
  });
  QEventLoop wait;
  QObject::connect(thread, &QThread::finished, &wait, &QEventLoop::quit);
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, progress.get(), [this, &progress] {
    // Cancelled, the dialog has hidden itself: a value set now would show it again.
    if (progress->wasCanceled()) return;
    // The count read once: the job's thread moves it on meanwhile, and the label and the bar
    // must show one count.
    const int now = done();
    progress->setLabelText(QStringLiteral("%1（%2 / %3 ページ）").arg(doing_now_).arg(now).arg(pages_));
    progress->setValue(std::min(now, pages_));
    if (watch_.progress_shown) watch_.progress_shown(*progress);
  });
  tick.start(100);
  if (watch_.progress_shown) watch_.progress_shown(*progress);
  thread->start();
  wait.exec();
  tick.stop();
  thread->wait();
  delete thread;
  progress->disconnect();
  progress.reset();
}

}  // namespace qvt::viewer
