#pragma once
// What the tests of the viewer's widgets share: the one application of the test program, and a
// hand on the pages of a save or a print (ReportJob's page hook). Held at a page, a job waits
// there, its pages painted so far, until the test lets it go on, so what a test does "while the
// job runs" is done while it runs, on a machine however loaded or slow; and from a page of the
// test's choosing the disk can be full.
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
    }
    go_on_.notify_all();
  }
  // Once `done` pages are painted the disk is full: each write of the text file layer takes part
  // of its bytes and fails, as a disk that fills up does.
  void fill_disk_at(int done) { fill_at_ = done; }
  // The pages painted when the job last asked to go on.
  int reached() const { return reached_; }
  // The times the job asked to go on: the pages it went to.
  int asked() const { return asked_; }

  ReportJob::PageHook hook() {
    return [this](int done) {
      reached_ = done;
      ++asked_;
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
  }

 private:
  std::mutex mutex_;
  std::condition_variable go_on_;
  int hold_at_ = -1;
  bool let_go_ = false;
  std::atomic<int> fill_at_{-1};
  std::atomic<bool> filled_{false};
  WriteCall disk_before_ = nullptr;
  std::atomic<int> reached_{0}, asked_{0};
};

}  // namespace qvt::viewer::testing
