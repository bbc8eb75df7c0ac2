#pragma once
// A save or a print of the report, run beside the window that started it: its work paints the
// pages on a thread of its own, a page at a time, under a modeless progress dialog with
// キャンセル; the window repaints and answers meanwhile. Closing the window while it runs asks
// whether to stop it, and the job is held before its next page until the answer, so it neither
// paints on nor ends while the user reads the question.
#include "viewer/widgets/page_painter.h"

#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

class QProgressDialog;
class QWidget;

namespace qvt::viewer {

// A dialog over the window (which repaints beneath it) that shows how far a long task is, from 0
// to its maximum (0: a task without steps), with a cancel button; shown at once, before the task
// begins, so even a task that ends at its start has shown it. Window modal, the window waits for
// it; else the window answers meanwhile.
void set_up_progress(QProgressDialog& progress, const QString& title, Qt::WindowModality modality);

class ReportJob {
 public:
  using PageHook = std::function<void(int done)>;
  // What a job tells of itself as it happens. The program watches nothing; a test holds a job
  // at a page of its choosing, fails the disk there, and acts on what the dialog shows when it
  // shows it, never after a time.
  struct Watch {
    // On the job's thread before each page, with the pages painted so far.
    PageHook before_page;
    // On the job's thread when it waits before a page, held while the user is asked whether to
    // stop it, with the pages painted so far.
    PageHook held;
    // On the window's thread each time the progress dialog has shown how far the job is: once
    // shown, before the work begins, and after each of its updates while the job runs.
    std::function<void(QProgressDialog& progress)> progress_shown;
  };
  using Work = std::function<void(ReportJob& job)>;

  // `title`: the progress dialog's title ("PDF に保存"); `doing`: what the question on closing
  // names ("PDF の保存"); `doing_now`: the dialog's text ("PDF に保存しています…"), followed by
  // how far it is; `pages`: the pages the work paints.
  ReportJob(QString title, QString doing, QString doing_now, int pages, Watch watch = {});
  ReportJob(const ReportJob&) = delete;
  ReportJob& operator=(const ReportJob&) = delete;

  // Runs `work` on a thread of its own, the progress dialog over `over` and the events of the
  // window's thread going on, until the work has returned. The dialog's キャンセル, Esc or its
  // close button stop the work before its next page. On return the thread is joined and the
  // dialog and its timer are gone, so a message that follows is never under them and nothing
  // shows the dialog again.
  void run(QWidget* over, const Work& work);

  // `paint` as the work hands it the pages: each page waits while the job is held and is not
  // painted once the job is to stop; a page painted is counted. False stops the feed.
  PagePainter paced(PagePainter paint);
  // The pages painted so far.
  int done() const { return done_; }

  // The window is asked to close while the job runs. Unless the job is past its last page (then
  // nothing is left to stop), the job is held before its next page while `stop_it` asks the user
  // whether to stop it; a yes stops it. A close while the question is open, or after it was
  // decided, asks nothing more.
  void close_asked(const std::function<bool()>& stop_it);
  // Whether the window closes once the job has ended: the user stopped it to close, or closed
  // the window when it was past its last page.
  bool closes_window() const { return closes_window_; }
  const QString& doing() const { return doing_; }

 private:
  bool next_page();
  bool hold();
  void release();
  void stop();
  void end();

  const QString title_, doing_, doing_now_;
  const int pages_;
  const Watch watch_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool held_ = false, stop_ = false, ended_ = false;
  int passed_ = 0;  // pages the job went on to
  std::atomic<int> done_{0};
  bool asking_ = false, closes_window_ = false;  // the window's thread's own
};

}  // namespace qvt::viewer
