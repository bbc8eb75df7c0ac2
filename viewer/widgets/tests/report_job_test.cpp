// A save of the report run beside the window (ReportJob), held without the window: its progress
// dialog through the real event loop, its ends (whole, cancelled, a disk that fills part-way,
// files changed on the way) with the older file kept byte for byte and no temporary file left,
// and the question on closing, the job held while it is asked.
#include "viewer/widgets/report_job.h"

#include "common/tests/temp_dir.h"
#include "common/textfile.h"
#include "viewer/widgets/page_painter.h"
#include "viewer/widgets/tests/job_hand.h"

#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>

namespace qvt::viewer {
namespace {

using testing::app;
using testing::JobHand;

constexpr int kPages = 60;

// `pages` pages of a line of text each; after `changed_after` pages (if any) the feed finds its
// files changed, as pages_of does. The pages handed on are counted.
PageFeed numbered_pages(int pages, int* handed, int changed_after = -1) {
  return [=](const PagePainter& paint) {
    for (int i = 0; i < pages; ++i) {
      if (i == changed_after) return Feed::changed;
      Page page;
      TextItem text;
      text.x = 200;
      text.y = 300 + 10 * (i % 50);
      text.text = "計算書 " + std::to_string(i + 1) + " ページ";
      page.texts.push_back(text);
      page.lines.push_back(LineItem{100, 100, 2000, 100 + 5.0 * i});
      ++*handed;
      if (!paint(page)) return Feed::stopped;
    }
    return Feed::whole;
  };
}

QProgressDialog* visible_progress() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<QProgressDialog*>(w); p && p->isVisible()) return p;
  return nullptr;
}

int pdf_page_count(const std::filesystem::path& file) {
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {QString::fromStdString(file.string())});
  if (!info.waitForFinished(60000)) return -1;
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("Pages: +([0-9]+)\n")).match(QString::fromUtf8(info.readAllStandardOutput()));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

std::set<std::string> names_in(const qvt::testing::TempDir& dir) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.insert(e.path().filename().string());
  return names;
}

// A save of kPages pages onto an older file: each way it can end, the pages it painted, its one
// error, the file and the progress dialog, gone when the job returns.
TEST(ReportJob, ASaveStopsWhereItEndsAndKeepsTheOlderFileUnlessItIsWhole) {
  app();
  (void)report_font_family();  // loaded on the window's thread, as the window does
  enum End { whole, cancelled, disk_full, files_changed };
  const struct {
    End end;
    int at;  // the page (pages painted before it) where it ends
    PdfEnd result;
    int done;    // pages painted
    int handed;  // pages the feed handed on
    const char* name;
  } cases[] = {
      {whole, 30, PdfEnd::written, kPages, kPages, "whole"},
      {cancelled, 7, PdfEnd::stopped, 7, 8, "cancelled at page 8"},
      // The page after the disk filled is painted; writing what came before it fails, and
      // nothing more is asked for.
      {disk_full, 5, PdfEnd::failed, 5, 6, "the disk fills at page 6"},
      {disk_full, 0, PdfEnd::failed, 0, 1, "the disk full from the start"},
      {files_changed, 9, PdfEnd::changed, 9, 9, "files changed after page 9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qvt::testing::TempDir dir;
    const std::filesystem::path target = dir / "quay.pdf";
    const std::string older = "%PDF-1.4 an older report\n";
    ASSERT_TRUE(write_file_bytes(target, older));
    JobHand hand;
    if (c.end == cancelled || c.end == whole) hand.hold_at(c.at);
    if (c.end == disk_full) hand.fill_disk_at(c.at);
    int maximum = -1, most_shown = 0;
    bool clicked = false;
    QString label;
    // What the user sees, as the dialog shows it: shown before the job begins, then at each of
    // its updates.
    ReportJob::Watch watch = hand.watch();
    watch.progress_shown = [&](QProgressDialog& progress) {
      EXPECT_TRUE(progress.isVisible());
      maximum = progress.maximum();
      most_shown = std::max(most_shown, progress.value());
      // Whole, the job waits at its page until the dialog has said how far it is.
      if (c.end == whole && label.isEmpty() && hand.reached() == c.at && progress.value() == c.at) {
        label = progress.labelText();
        hand.let_go();
      }
      if (c.end == cancelled && !clicked && hand.reached() == c.at) {
        // As the user does: its button, while the job waits before its page.
        QPushButton* cancel = progress.findChild<QPushButton*>();
        ASSERT_NE(cancel, nullptr);
        EXPECT_EQ(cancel->text(), QStringLiteral("キャンセル"));
        cancel->click();
        clicked = true;
        hand.let_go();
      }
    };
    ReportJob job(QStringLiteral("PDF に保存"), QStringLiteral("PDF の保存"), QStringLiteral("PDF に保存しています…"),
                  kPages, watch);
    PdfEnd result = PdfEnd::written;
    QString error;
    int handed = 0;
    const PageFeed pages = numbered_pages(kPages, &handed, c.end == files_changed ? c.at : -1);
    job.run(nullptr, [&](ReportJob& j) {
      result = write_pdf([&](const PagePainter& paint) { return pages(j.paced(paint)); }, "quay",
                         QString::fromStdString(target.string()), &error);
    });
    EXPECT_EQ(visible_progress(), nullptr);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(job.done(), c.done);
    EXPECT_EQ(handed, c.handed);
    EXPECT_EQ(maximum, kPages);
    if (c.end == whole) {
      EXPECT_EQ(pdf_page_count(target), kPages);
      EXPECT_EQ(label, QStringLiteral("PDF に保存しています…（30 / 60 ページ）"));
    } else {
      EXPECT_EQ(read_file_bytes(target), older);
      EXPECT_LE(most_shown, c.done);
    }
    EXPECT_EQ(error, c.end == disk_full ? QString::fromStdString(target.string()) + QStringLiteral(" に書き込めません")
                                        : QString());
    // The pages asked for: none after the one it ended at.
    EXPECT_EQ(hand.asked(), c.end == whole ? kPages : c.handed);
    EXPECT_EQ(names_in(dir), std::set<std::string>{"quay.pdf"});
  }
}

// Closing while the job runs: the job is held before its next page for as long as the question
// is open (a second close meanwhile asks nothing); yes stops it there and the window is to close,
// no lets it go on to its end and the window stays. A job past its last page is not asked about.
TEST(ReportJob, AskedToCloseItIsHeldUntilTheAnswer) {
  app();
  (void)report_font_family();
  enum Moment { on_its_way, past_its_last_page };
  const struct {
    Moment when;
    bool stop;
    const char* name;
  } cases[] = {{on_its_way, true, "yes"}, {on_its_way, false, "no"}, {past_its_last_page, false, "past its last page"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qvt::testing::TempDir dir;
    const std::filesystem::path target = dir / "quay.pdf";
    const std::string older = "%PDF-1.4 an older report\n";
    ASSERT_TRUE(write_file_bytes(target, older));
    JobHand hand;
    if (c.when == on_its_way) hand.hold_at(1);
    // Past its last page: the work waits after its feed until the close has been asked.
    std::mutex mutex;
    std::condition_variable closed;
    bool close_asked = false;
    bool asked = false, asked_again = false;
    int reached_when_asked = -1, held_at = -1, reached_when_answered = -1;
    ReportJob* running = nullptr;
    auto ask = [&] {
      asked = true;
      reached_when_asked = hand.reached();
      // The user reads: let go by the hand, the job goes no further than the question holds it.
      hand.let_go();
      held_at = hand.wait_until_held();
      running->close_asked([&] {
        asked_again = true;
        return true;
      });
      reached_when_answered = hand.reached();
      return c.stop;
    };
    ReportJob::Watch watch = hand.watch();
    watch.progress_shown = [&](QProgressDialog&) {
      const bool ready = c.when == on_its_way ? hand.reached() == 1 : running->done() == kPages;
      if (close_asked || !ready) return;
      running->close_asked(ask);
      const std::lock_guard lock(mutex);
      close_asked = true;
      closed.notify_all();
    };
    ReportJob job(QStringLiteral("PDF に保存"), QStringLiteral("PDF の保存"), QStringLiteral("PDF に保存しています…"),
                  kPages, watch);
    running = &job;
    PdfEnd result = PdfEnd::failed;
    QString error;
    int handed = 0;
    const PageFeed pages = numbered_pages(kPages, &handed);
    job.run(nullptr, [&](ReportJob& j) {
      result = write_pdf(
          [&](const PagePainter& paint) {
            const Feed fed = pages(j.paced(paint));
            if (c.when == past_its_last_page) {
              std::unique_lock lock(mutex);
              EXPECT_TRUE(closed.wait_for(lock, std::chrono::minutes(2), [&] { return close_asked; }));
            }
            return fed;
          },
          "quay", QString::fromStdString(target.string()), &error);
    });
    EXPECT_EQ(visible_progress(), nullptr);
    EXPECT_FALSE(asked_again);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    if (c.when == past_its_last_page) {
      EXPECT_FALSE(asked);
      EXPECT_TRUE(job.closes_window());
      EXPECT_EQ(result, PdfEnd::written);
      continue;
    }
    EXPECT_TRUE(asked);
    EXPECT_EQ(reached_when_asked, 1);
    EXPECT_EQ(held_at, 1);
    EXPECT_EQ(reached_when_answered, 1);
    EXPECT_EQ(job.closes_window(), c.stop);
    if (c.stop) {
      EXPECT_EQ(result, PdfEnd::stopped);
      EXPECT_EQ(job.done(), 1);
      EXPECT_EQ(read_file_bytes(target), older);
    } else {
      EXPECT_EQ(result, PdfEnd::written);
      EXPECT_EQ(job.done(), kPages);
      EXPECT_EQ(pdf_page_count(target), kPages);
    }
    EXPECT_EQ(names_in(dir), std::set<std::string>{"quay.pdf"});
  }
}

}  // namespace
}  // namespace qvt::viewer
