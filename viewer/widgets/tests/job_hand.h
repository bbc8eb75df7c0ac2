#pragma once
// What the tests of the viewer's widgets share: the one application of the test program, and a
// hand on the pages of a save or a print (ReportJob's watch). Held at a page, a job waits
// there, its pages painted so far, until the test lets it go on, so what a test does "while the
// job runs" is done while it runs, on a machine however loaded or slow; from a page of the
// test's choosing the disk can be full; and a test can wait until the job, let go, is held by
// the window (or has gone on to a page it should not have), never for a time.
#include "common/tests/full_disk.h"
#include "viewer/widgets/report_job.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace qvt::viewer::testing {

inline QApplication& app() {
  static int argc = 1;
  static char name[] = "viewer_widgets_tests";
  static char* argv[] = {name, nullptr};
  // Never destroyed: Qt's input devices would otherwise be torn down after the platform at exit.
  static QApplication* a = new QApplication(argc, argv);
  return *a;
}

class JobHand {
 public:
  JobHand() = default;
  JobHand(const JobHand&) = delete;
  JobHand& operator=(const JobHand&) = delete;
  // The disk as it was, once the job that filled it has ended.
  ~JobHand() {
    if (filled_) set_write_call(disk_before_);
  }
  // The next job waits before its page once `done` pages are painted.
  void hold_at(int done) {
    const std::lock_guard lock(mutex_);
    hold_at_ = done;
    let_go_ = false;
  }
  void let_go() {
    {
      const std::lock_guard lock(mutex_);
      let_go_ = true;
      asked_at_let_go_ = asked_;
      held_by_job_ = false;
    }
    go_on_.notify_all();
  }
  // After let_go, while the window asks whether to stop the job: waits until the job is held
  // before its next page, or has gone on to another page (a job the question does not hold).
  // The pages painted by then.
  int wait_until_held() {
    std::unique_lock lock(mutex_);
    EXPECT_TRUE(stopped_.wait_for(lock, std::chrono::minutes(2),
                                  [this] { return held_by_job_ || asked_ > asked_at_let_go_; }));
    return reached_;
  }
  // Once `done` pages are painted the disk is full: each write of the text file layer takes part
  // of its bytes and fails, as a disk that fills up does.
  void fill_disk_at(int done) { fill_at_ = done; }
  // The pages painted when the job last asked to go on.
  int reached() const { return reached_; }
  // The times the job asked to go on: the pages it went to.
  int asked() const { return asked_; }

  // What a job is given to be held by this hand; the test adds what it does when the progress
  // dialog shows how far the job is.
  ReportJob::Watch watch() {
    ReportJob::Watch w;
    w.before_page = [this](int done) {
      {
        const std::lock_guard lock(mutex_);
        reached_ = done;
        ++asked_;
      }
      stopped_.notify_all();
      // On the job's thread, as its writes are: the disk fills between two of them.
      if (done == fill_at_ && !filled_) {
        disk_before_ = set_write_call(qvt::testing::write_half_then_fail);
        filled_ = true;
      }
      std::unique_lock lock(mutex_);
      if (done != hold_at_) return;
      // A test that fails before letting go does not hang the run.
      EXPECT_TRUE(go_on_.wait_for(lock, std::chrono::minutes(2), [this] { return let_go_; }));
    };
    w.held = [this](int) {
      {
        const std::lock_guard lock(mutex_);
        held_by_job_ = true;
      }
      stopped_.notify_all();
    };
    return w;
  }

 private:
  std::mutex mutex_;
  std::condition_variable go_on_, stopped_;
  int hold_at_ = -1;
  bool let_go_ = false, held_by_job_ = false;
  int asked_at_let_go_ = 0;
  std::atomic<int> fill_at_{-1};
  std::atomic<bool> filled_{false};
  WriteCall disk_before_ = nullptr;
  std::atomic<int> reached_{0}, asked_{0};
};

}  // namespace qvt::viewer::testing
