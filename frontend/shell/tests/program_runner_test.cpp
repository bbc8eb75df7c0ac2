/*
 * Tests running a shell-script program through `run_and_wait` and reading its outcome and the
 * message boxes it asks for. Each script is placed in `install()` and runs with `work()` as its
 * working directory. It talks to the front end through tab-separated `QVTMSG` lines on standard
 * error, and the recording `ui` shows each one as a box. A question's answer comes back to the
 * script on standard input.
 */
#include "frontend/shell/program_runner.h"

#include "frontend/shell/tests/shell_test_support.h"

#include <QTimer>
#include <QWidget>

namespace qvt::shell::testing {
namespace {

class RunnerTest : public ShellTest {
 protected:
  // The runner is given this folder as the program's working directory, so it must exist before
  // any run.
  RunnerTest() { std::filesystem::create_directories(work()); }
  // Starts `install()/name` with `args` in `work()` and waits, with `ui` answering every box shown
  // meanwhile.
  RunOutcome run(const std::string& name, QWidget* owner = nullptr, QStringList args = {}) {
    return run_and_wait(ui, owner, {install() / name, args, work(), {}});
  }
};

TEST_F(RunnerTest, RelaysMessagesAndAnswersQuestionsOnStandardInput) {
  // Each message is `QVTMSG`, kind, title and text joined by tabs, with a written `\n` in the text
  // becoming a line break. A stderr line without the prefix shows no box, so five stderr lines
  // give four boxes. The last message counts even without a line end.
  program("ENGINE",
          "printf 'QVTMSG\\tinfo\\tTitle\\tline 1\\\\nline 2\\n' >&2\n"
          "echo 'not a message' >&2\n"
          "printf 'QVTMSG\\tquestion\\tQ\\tFirst?\\n' >&2\n"
          "read a; echo \"$a\" > answers.txt\n"
          "printf 'QVTMSG\\tquestion\\tQ\\tSecond?\\n' >&2\n"
          "read b; echo \"$b\" >> answers.txt\n"
          "printf 'QVTMSG\\terror\\t\\tlast without line end' >&2\n"
          "pwd > where.txt\n"
          "exit 1");
  // Answers are used in order: Ok for the information box, then Yes and No for the two questions,
  // which the script reads back as "yes" and "no".
  ui.answers = {Answer::Ok, Answer::Yes, Answer::No};
  QWidget owner;
  const RunOutcome out = run("ENGINE", &owner);
  EXPECT_TRUE(out.exited_with(1));
  ASSERT_EQ(ui.shown.size(), 4u);
  EXPECT_EQ(ui.shown[0].title, "Title");
  EXPECT_EQ(ui.shown[0].text, "line 1\nline 2");
  EXPECT_EQ(ui.shown[0].icon, MessageIcon::Information);
  EXPECT_EQ(ui.shown[0].buttons, Buttons::Ok);
  EXPECT_EQ(ui.shown[1].text, "First?");
  EXPECT_EQ(ui.shown[1].buttons, Buttons::YesNo);
  EXPECT_EQ(ui.shown[2].text, "Second?");
  EXPECT_EQ(ui.shown[3].text, "last without line end");
  EXPECT_EQ(ui.shown[3].icon, MessageIcon::Critical);
  EXPECT_EQ(*read_file_bytes(work() / "answers.txt"), "yes\nno\n");
  // The work folder is the program's working directory.
  EXPECT_EQ(*read_file_bytes(work() / "where.txt"),
            std::filesystem::canonical(work()).string() + "\n");
}

TEST_F(RunnerTest, TellsEveryKindOfEnd) {
  program("ZERO", "exit 0");
  program("SEVEN", "exit 7");
  program("KILLED", "kill -9 $$");
  // Written directly rather than through `program`, so it lacks execute permission and ends as
  // `NotStarted`.
  write_file_bytes(install() / "NOEXEC", "#!/bin/sh\nexit 0\n");  // not executable
  program("BADINTERP", "");
  // Overwrites the script with an interpreter line naming no existing shell.
  write_file_bytes(install() / "BADINTERP", "#!/nonexistent/shell\n");

  EXPECT_TRUE(run("ZERO").exited_with(0));
  const RunOutcome seven = run("SEVEN");
  EXPECT_TRUE(seven.exited_with(7));
  EXPECT_EQ(run("KILLED").end, RunOutcome::End::Crashed);
  EXPECT_EQ(run("MISSING").end, RunOutcome::End::Missing);
  EXPECT_EQ(run("NOEXEC").end, RunOutcome::End::NotStarted);
  EXPECT_EQ(run("BADINTERP").end, RunOutcome::End::NotStarted);
  // No kind of end shows a box by itself; `abnormal_end_text` only builds the text.
  EXPECT_TRUE(ui.shown.empty());

  const ProgramStart start{install() / "SEVEN", {}, work(), {}};
  EXPECT_EQ(abnormal_end_text(QStringLiteral("計算プログラム"), start, seven).toStdString(),
            "計算プログラム SEVEN が異常終了しました。（終了コード 7）");
  RunOutcome missing;
  missing.end = RunOutcome::End::Missing;
  EXPECT_EQ(abnormal_end_text(QStringLiteral("帳票ビューア"), start, missing).toStdString(),
            "帳票ビューア SEVEN が見つかりません。\n" + (install() / "SEVEN").string());
}

TEST_F(RunnerTest, AnswerToAProgramThatNoLongerReadsIsHarmless) {
  // The question comes, but the program ends without reading the answer (its input is closed
  // by the time the answer is written).
  program("QUITTER", "exec 0<&-; printf 'QVTMSG\\tquestion\\tQ\\tGone?\\n' >&2; sleep 0.3; exit 0");
  ui.answers = {Answer::Yes};
  EXPECT_TRUE(run("QUITTER").exited_with(0));
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "Gone?");
  program("AFTER", "exit 0");
  EXPECT_TRUE(run("AFTER").exited_with(0));
}

TEST_F(RunnerTest, TheEventLoopRunsWhileWaiting) {
  // The program ends only once an event of the front end has run while it waits for it (or,
  // never given it, fails after a minute): a blocking wait would run no event until the program
  // had ended.
  program("SLOW", "i=0; until [ -e go ]; do i=$((i+1)); [ $i -gt 1200 ] && exit 3; sleep 0.05; done\n"
                  "echo \"$1\" > arg.txt");
  bool ran = false;
  // A zero-delay timer fires only if the event loop runs during the wait. SLOW checks for `go`
  // every 0.05 s and exits with 3 after 1200 checks, about a minute.
  QTimer::singleShot(0, [&] {
    ran = true;
    write_file_bytes(work() / "go", "");
  });
  EXPECT_TRUE(run("SLOW", nullptr, {QStringLiteral("/PDTOPEN")}).exited_with(0));
  EXPECT_TRUE(ran);
  EXPECT_EQ(*read_file_bytes(work() / "arg.txt"), "/PDTOPEN\n");
}

}  // namespace
}  // namespace qvt::shell::testing
