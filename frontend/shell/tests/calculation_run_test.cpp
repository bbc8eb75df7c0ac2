#include "common/textfile.h"
#include "common/cp932.h"
#include "frontend/model/folders.h"
#include "frontend/model/input_check.h"
#include "frontend/model/project_files.h"
#include "frontend/model/tests/model_test_support.h"
#include "frontend/model/tests/section_level_cases.h"
#include "frontend/results/tests/eccentric_fixtures.h"
#include "frontend/shell/engine_chain.h"
#include "frontend/shell/ui_port.h"
#include "frontend/shell/main_window.h"

#include "frontend/shell/tests/shell_test_support.h"

#include <QTimer>

#include <memory>

namespace qvt::shell::testing {
namespace {

class RunTest : public ShellTest {
 protected:
  RunTest() {
    model::prepare_work_folder(install(), work());
    for (const char* engine : kEngineChain) engine_ending(engine, "exit 0");
    program("PRANDEL", "echo \"$@\" > viewer-args; exit 1");
    window = std::make_unique<MainWindow>(ui, install(), work(), "", false);
    window->load();
    // A new project has no improved body (a run stops on it before the engines) and a bearing
    // layer without weight (outside its range): these tests start from an untitled project
    // every value of which the engines take, the section of the block-quay test section.
    model::ProjectModel section;
    model::testing::Recorder sink;
    const auto sample = std::filesystem::path(QVT_SOURCE_DIR) / "common" / "tests" /
                        "sections" / "sample_block_quay";
    EXPECT_TRUE(model::load_project_files(sample.string(), section, sink));
    model::ProjectModel& m = window->model();
    m.conditions = section.conditions;
    m.wall_blocks = section.wall_blocks;
    m.used_slot_count = section.used_slot_count;
    m.block_label_numbers = section.block_label_numbers;
    window->reload_pages_and_take_snapshot();
    window->show();
    ui.shown.clear();
  }
  // Each fake engine notes its name in the work folder (its working directory) and leaves the
  // result file the real one writes, then ends as told.
  void engine_ending(const std::string& engine, const std::string& end) {
    std::string body = "echo " + engine + " >> run.log\n";
    if (engine == "ZENOBAR") body += "echo x > CAL_ANS.DAT; echo x > BLK.PDT\n";
    if (engine == "MERITAN") {
      // Eight lines a case, the pull-out line with five items, both cases.
      body += "printf '1,1,0\\r\\n1,1,0\\r\\n1,1,0\\r\\n1,1,0\\r\\n1,1,0\\r\\n1,1,0\\r\\n"
              "1,0,0,1,0\\r\\n1,1,0\\r\\n' > case.txt; cat case.txt case.txt > CAL_ANZ.DAT\n";
    }
    if (engine == "JORPELA") {
      // Twelve lines as the eccentric checks read them.
      body += "printf '26,3,8,7,5,9,quay\\r\\n4000,3500\\r\\n600,700\\r\\n0,0\\r\\n20\\r\\n"
              "2,3\\r\\n0.2,0.3\\r\\n0\\r\\n100\\r\\n10\\r\\n0\\r\\n0,0\\r\\n' > CAL_HEN.DAT\n";
    }
    program(engine, body + end);
  }
  std::string run_log() const {
    auto log = read_file_bytes(work() / "run.log");
    return log ? *log : "";
  }
  // The high water level typed on the design-conditions page and committed.
  void edit() {
    window->pages().design_conditions().text_edited(pages::kHwlBox, "3.25");
    window->pages().store_design_conditions_page();
  }

  std::unique_ptr<MainWindow> window;
};

const char* const kAll = "SAVELIN\nPELUDRA\nZENOBAR\nOSKAVEL\nVASKUDE\nTOLMIRE\nMERITAN\nJORPELA\n";

TEST_F(RunTest, RunsTheEnginesInOrderAndShowsTheResults) {
  write_file_bytes(work() / "OLD.PDT", "old");
  window->calculate();
  EXPECT_EQ(run_log(), kAll);
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].what, Shown::What::Dialog);
  EXPECT_EQ(ui.shown[0].title, "results_table_dialog");
  EXPECT_EQ(ui.shown[0].text, "安定計算結果");
  EXPECT_TRUE(ui.shown[0].owner_enabled);
  EXPECT_TRUE(window->isEnabled());
  EXPECT_TRUE(exists_in_work("QVTAJKN.CAL"));
  EXPECT_TRUE(exists_in_work("QVTABLK.CAL"));
  EXPECT_FALSE(exists_in_work("OLD.PDT"));
  EXPECT_TRUE(exists_in_work("CAL_ANZ.DAT"));

  // The results of the unchanged data: no notice. After an edit: the notice, then the results.
  window->show_results();
  EXPECT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.shown[1].title, "results_table_dialog");
  edit();
  window->show_results();
  ASSERT_EQ(ui.shown.size(), 4u);
  EXPECT_EQ(ui.shown[2].title, "結果表示");
  EXPECT_EQ(ui.shown[2].text,
            "前回の計算よりデータが更新されています。\n前回の計算結果を表示します。");
  EXPECT_EQ(ui.shown[2].icon, MessageIcon::Information);
  EXPECT_EQ(ui.shown[3].title, "results_table_dialog");

  // The eccentric check picks its dialog by the bearing layer's soil type.
  for (const char* chart : {"FAI30.CSV", "FAI35.CSV", "FAI40.CSV", "FAI45.CSV", "KS_AB.CSV"})
    std::filesystem::copy_file(std::filesystem::path(QVT_BIN_DIR) / chart, install() / chart);
  // The force summaries the fake hand-over was summed from, as the real chain leaves them.
  results::fixtures::write_hand_over(work() / "CAL_HEN.DAT",
                                     *read_file_bytes(work() / "CAL_HEN.DAT"));
  ui.shown.clear();
  window->eccentric_check();
  // Through the bearing-layer page, since every command commits the pages first.
  window->pages().bearing_layer().choose_option(pages::kClayeyGround);
  window->eccentric_check();
  ASSERT_EQ(ui.shown.size(), 4u);
  EXPECT_EQ(ui.shown[0].text,
            "前回の計算よりデータが更新されています。\n前回の計算結果を使って検討をします。");
  EXPECT_EQ(ui.shown[1].title, "sand_check_dialog");
  EXPECT_EQ(ui.shown[1].text, "偏心傾斜荷重の検討");
  EXPECT_EQ(ui.shown[3].title, "clay_check_dialog");

  // Printing starts the viewer in the work folder and waits for it.
  ui.shown.clear();
  window->print_report();
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text,
            "前回の計算よりデータが更新されています。\n前回の計算結果の印刷を行います。");
  EXPECT_EQ(*read_file_bytes(work() / "viewer-args"), "/PDTOPEN\n");
  EXPECT_TRUE(window->isEnabled());
}

TEST_F(RunTest, ChainStopsAndLeavesNoResults) {
  struct Case {
    const char* name;
    const char* engine;
    const char* end;
    const char* log;
    const char* message;  // our own report; none for exit code 1
  };
  const Case cases[] = {
      {"exit 1", "ZENOBAR", "exit 1", "SAVELIN\nPELUDRA\nZENOBAR\n", nullptr},
      {"exit 1 after MERITAN", "JORPELA", "exit 1",
       "SAVELIN\nPELUDRA\nZENOBAR\nOSKAVEL\nVASKUDE\nTOLMIRE\nMERITAN\nJORPELA\n", nullptr},
      {"crash", "OSKAVEL", "kill -9 $$", "SAVELIN\nPELUDRA\nZENOBAR\nOSKAVEL\n",
       "計算プログラム OSKAVEL が異常終了しました。"},
      {"other code", "TOLMIRE", "exit 4",
       "SAVELIN\nPELUDRA\nZENOBAR\nOSKAVEL\nVASKUDE\nTOLMIRE\n",
       "計算プログラム TOLMIRE が異常終了しました。（終了コード 4）"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(work() / "run.log");
    engine_ending(c.engine, c.end);
    ui.shown.clear();
    window->calculate();
    EXPECT_EQ(run_log(), c.log);
    if (c.message) {
      ASSERT_EQ(ui.shown.size(), 1u);
      EXPECT_EQ(ui.shown[0].text, c.message);
      EXPECT_EQ(ui.shown[0].icon, MessageIcon::Critical);
    } else {
      EXPECT_TRUE(ui.shown.empty());
    }
    EXPECT_TRUE(window->isEnabled());
    EXPECT_FALSE(window->is_waiting_for_program());
    // Whatever the engines before the stop wrote is not taken for a result.
    for (const char* f : {"CAL_ANS.DAT", "CAL_ANZ.DAT", "CAL_HEN.DAT", "BLK.PDT"})
      EXPECT_FALSE(exists_in_work(f)) << f;
    ui.shown.clear();
    window->show_results();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, "未計算の為、表示する結果はありません。");
    engine_ending(c.engine, "exit 0");
  }
}

// A new project whose run stops (PELUDRA: nothing to draw) after a run of the last project that
// ended: nothing of the last project stays in the work folder for 結果表示, 印刷 or the text
// export to show, neither its results nor the force listing, the templates and the figures its
// engines wrote.
TEST_F(RunTest, AStoppedRunOfANewProjectLeavesNothingOfTheLastOne) {
  engine_ending("ZENOBAR", "echo x > CAL_ANS.TXT; echo x > BLKV_01.PFM; echo x > BLK01.PZK; exit 0");
  window->calculate();
  const char* const written[] = {"CAL_ANS.DAT", "CAL_ANS.TXT", "CAL_ANZ.DAT", "CAL_HEN.DAT",
                                 "BLK.PDT", "BLKV_01.PFM", "BLK01.PZK"};
  for (const char* f : written) ASSERT_TRUE(exists_in_work(f)) << f;

  window->new_project();
  window->model().conditions.bearing_layer.unit_weight = 10;
  window->reload_pages_and_take_snapshot();
  engine_ending("PELUDRA", "echo x > COND.PDT; echo x > COND.PZK; exit 1");
  ui.shown.clear();
  window->calculate();
  EXPECT_TRUE(window->isEnabled());
  for (const char* f : written) EXPECT_FALSE(exists_in_work(f)) << f;
  for (const char* f : {"COND.PDT", "COND.PZK"}) EXPECT_FALSE(exists_in_work(f)) << f;
  EXPECT_TRUE(exists_in_work("QVTAJKN.CAL"));  // the new project's input stays
  ui.shown.clear();
  window->show_results();
  window->print_report();
  EXPECT_EQ(ui.box_texts(), (std::vector<std::string>{"未計算の為、表示する結果はありません。",
                                                      "未計算の為、印刷する帳票はありません。"}));
}

TEST_F(RunTest, MissingEngineIsReportedWithoutHanging) {
  std::filesystem::remove(install() / "VASKUDE");
  window->calculate();
  EXPECT_EQ(run_log(), "SAVELIN\nPELUDRA\nZENOBAR\nOSKAVEL\n");
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].title, "安定計算");
  EXPECT_EQ(ui.shown[0].text,
            "計算プログラム VASKUDE が見つかりません。\n" + (install() / "VASKUDE").string());
  EXPECT_TRUE(window->isEnabled());
}

TEST_F(RunTest, RelaysEngineMessagesAndQuestionsWhileTheWindowIsDisabled) {
  engine_ending("PELUDRA",
                "printf 'QVTMSG\\twarning\\tPELUDRA\\t注意\\\\n二行目\\n' >&2\n"
                "printf 'QVTMSG\\tquestion\\t確認\\t続けますか？\\n' >&2\n"
                "read answer; echo \"$answer\" > answer.txt\n"
                "[ \"$answer\" = yes ] || exit 1");
  ui.answers = {Answer::Ok, Answer::Yes};
  window->calculate();
  EXPECT_EQ(run_log(), kAll);
  ASSERT_EQ(ui.shown.size(), 3u);
  EXPECT_EQ(ui.shown[0].title, "PELUDRA");
  EXPECT_EQ(ui.shown[0].text, "注意\n二行目");
  EXPECT_EQ(ui.shown[0].icon, MessageIcon::Exclamation);
  EXPECT_FALSE(ui.shown[0].owner_enabled);
  EXPECT_EQ(ui.shown[1].text, "続けますか？");
  EXPECT_EQ(ui.shown[1].buttons, Buttons::YesNo);
  EXPECT_FALSE(ui.shown[1].owner_enabled);
  EXPECT_EQ(*read_file_bytes(work() / "answer.txt"), "yes\n");
  EXPECT_EQ(ui.shown[2].title, "results_table_dialog");

  // Answered No, the engine stops the chain with exit code 1.
  std::filesystem::remove(work() / "run.log");
  ui.shown.clear();
  ui.answers = {Answer::Ok, Answer::No};
  window->calculate();
  EXPECT_EQ(run_log(), "SAVELIN\nPELUDRA\n");
  EXPECT_EQ(*read_file_bytes(work() / "answer.txt"), "no\n");
  EXPECT_EQ(ui.shown.size(), 2u);
  EXPECT_TRUE(window->isEnabled());
}

TEST_F(RunTest, RefusedEngineInputStartsNothingAndLeavesNoOldResults) {
  window->calculate();
  ASSERT_TRUE(exists_in_work("CAL_ANZ.DAT"));
  std::filesystem::remove(work() / "run.log");
  // A section whose improved-soil layers were all deleted: the engines would have no toe to
  // take their moments about, and the run is refused before them, naming the page.
  for (model::WallBlock& b : window->model().wall_blocks)
    if (b.block_type == BLOCK_SOIL_RECTANGLE) b.block_type = BLOCK_EMPTY;
  ui.shown.clear();
  ui.answers = {Answer::No};
  window->calculate();
  EXPECT_EQ(run_log(), "");
  ASSERT_EQ(ui.shown.size(), 2u);
  EXPECT_EQ(ui.count(Shown::What::Dialog), 0);
  EXPECT_EQ(ui.shown[1].text, std::string(model::kMsgNoImprovedSoil) + "\n入力データを確認してください。");
  for (const char* f : {"CAL_ANS.DAT", "CAL_ANZ.DAT", "CAL_HEN.DAT", "BLK.PDT"})
    EXPECT_FALSE(exists_in_work(f)) << f;
  ui.shown.clear();
  window->print_report();
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].text, "未計算の為、印刷する帳票はありません。");
  EXPECT_FALSE(exists_in_work("viewer-args"));
}

// The wall sample with short walls deeper than its body, as a file written elsewhere can bring
// them (the box refuses Ds 25 on a body 5 m high, -15 to -10): the run stops before any engine
// with the depth and the height named, where the engines would compute Dl = 5 - 25 = -20 into
// the pull-out check.
TEST_F(RunTest, ShortWallsDeeperThanTheBodyStopTheRunBeforeTheEngines) {
  model::testing::Recorder sink;  // the sample opens without a message
  const std::string sample = model::testing::wall_sample().string();
  ASSERT_TRUE(model::load_project_files(sample, window->model(), sink));
  window->model().conditions.body_dims.ds = 25;
  window->reload_pages_and_take_snapshot();
  ui.shown.clear();
  window->calculate();
  EXPECT_EQ(run_log(), "");
  const std::vector<std::string> said = ui.box_texts();
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("改良体の短壁の深さ Ds (25.000) が改良高 (5.000) を超えています。"),
            std::string::npos)
      << said[0];
  EXPECT_EQ(window->model().conditions.body_dims.dl, -20);
  EXPECT_TRUE(sink.messages.empty());
}

// The body of the improved-body page's boxes against the body its improved-soil blocks build,
// as a file written elsewhere can bring them apart (the page reshapes the blocks with every
// box it leaves): named by the page's box before any engine starts. The wall sample's block
// spans x 0 to 18 and -15 to -10.
TEST_F(RunTest, ABodyItsBlocksDoNotBuildStopsTheRunBeforeTheEngines) {
  model::testing::Recorder sink;  // the sample opens without a message
  const std::string sample = model::testing::wall_sample().string();
  const struct {
    const char* what;
    void (*change)(model::ImprovedBodyDims&);
    const char* said;
  } cases[] = {
      {"B", [](model::ImprovedBodyDims& d) { d.width = 14; },
       "改良体ページ「Ｂ」 (14.000) と改良土層の幅 (18.000) が一致しません。"},
      {"X", [](model::ImprovedBodyDims& d) { d.ref_x = 1; },
       "改良体ページ「Ｘ」 (1.000) と改良土層の海側の端の位置 (0.000) が一致しません。"},
      {"Dh1 and Dh2", [](model::ImprovedBodyDims& d) { d.dh1 = d.dh2 = -16; },
       "改良体ページ「Dh1」 (-16.000) と改良土層の海側の下端標高 (-15.000) が一致しません。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(model::load_project_files(sample, window->model(), sink));
    c.change(window->model().conditions.body_dims);
    window->reload_pages_and_take_snapshot();
    ui.shown.clear();
    // A changed X or B also leaves the backfill or the land points off the body's ends: the
    // question of what stands there comes first, and the run goes on.
    ui.answers = {Answer::Yes};
    window->calculate();
    EXPECT_EQ(run_log(), "");
    const std::vector<std::string> said = ui.box_texts();
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back().rfind(c.said, 0), 0u) << said.back();
  }
  EXPECT_TRUE(sink.messages.empty());
}

// The wall sample with a level or range out of the order the earth pressures need, as a file
// written elsewhere can bring it: the earth pressure engine would stop on it after four engines
// have run (engines/vaskude/tests/impossible_conditions_model_test.cpp). The run stops before
// any engine with a message that names its page and box, and the unchanged sample runs.
TEST_F(RunTest, LevelsAndRangesOutOfOrderStopTheRunBeforeTheEngines) {
  model::testing::Recorder sink;
  for (const model::testing::SectionLevelCase& c : model::testing::kSectionLevelCases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(model::load_project_files(model::testing::wall_sample().string(), window->model(),
                                          sink));
    c.change(window->model());
    window->reload_pages_and_take_snapshot();
    ui.shown.clear();
    ui.answers = {Answer::Yes};  // whatever stands beyond the body's ends: run on
    window->calculate();
    EXPECT_EQ(run_log(), "");
    const std::vector<std::string> said = ui.box_texts();
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), std::string(model::kMsgLevelsOutOfOrder) + "\n\n" + c.named +
                               "\n\n入力データを確認してください。");
  }
  ASSERT_TRUE(
      model::load_project_files(model::testing::wall_sample().string(), window->model(), sink));
  window->reload_pages_and_take_snapshot();
  ui.shown.clear();
  ui.answers = {Answer::Yes};
  window->calculate();
  EXPECT_EQ(run_log(), kAll);
  EXPECT_TRUE(sink.messages.empty());
}

TEST_F(RunTest, SaveQuestionBeforeTheRun) {
  edit();
  ui.answers = {Answer::Cancel};
  window->calculate();
  ASSERT_EQ(ui.shown.size(), 1u);
  EXPECT_EQ(ui.shown[0].title, "保存確認");
  EXPECT_EQ(ui.shown[0].text, "検討条件が更新されています。保存しますか？");
  EXPECT_EQ(ui.shown[0].default_button, Answer::No);
  EXPECT_FALSE(exists_in_work("QVTAJKN.CAL"));
  EXPECT_EQ(run_log(), "");

  // Yes on an untitled project with the save-as dialog cancelled: the run still goes on.
  ui.shown.clear();
  ui.answers = {Answer::Yes};
  window->calculate();
  EXPECT_EQ(ui.count(Shown::What::SaveDialog), 1);
  EXPECT_EQ(run_log(), kAll);
}

TEST_F(RunTest, PrintHandsTheProjectFileToTheViewer) {
  window->calculate();
  ui.shown.clear();  // the run's own messages
  program("PRANDEL", "printf '%s' \"${QVT_PROJECT_FILE-unset}\" > viewer-env; exit 0");
  // A project saved under a name: the viewer's PDF dialog starts beside it.
  window->model().project_file_path = path("quay.MSJ").string();
  window->print_report();
  EXPECT_EQ(read_file_bytes(work() / "viewer-env").value_or(""), path("quay.MSJ").string());
  // An untitled project has no folder: the variable is not handed on, whatever the front end's
  // own environment holds.
  qputenv("QVT_PROJECT_FILE", "/somewhere/else.MSJ");
  window->model().project_file_path = "無題";
  window->print_report();
  qunsetenv("QVT_PROJECT_FILE");
  EXPECT_EQ(read_file_bytes(work() / "viewer-env").value_or(""), "unset");
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(RunTest, TheRealViewerShowsTheReportWhileTheWindowWaitsDisabled) {
  window->calculate();
  ui.shown.clear();  // the run's own messages
  // Print data of one page in the work folder, as the engines leave it, on a shipped template
  // with a single field, so every field is filled (the fake engines' stand-in BLK.PDT is no
  // print data: the viewer would show its refusal before the report).
  std::filesystem::remove(work() / "BLK.PDT");
  write_file_bytes(work() / "DM003KAT.PDT",
                   utf8_to_cp932_lossy("改良体の滑動  〈常  時〉\r\n  26  12   9   8   5   3        quay\r\n"
                                       "$1  JKJU_TT8.PFM\r\n00  1035.000\r\n$E\r\n"));
  // The real viewer, run until its window is open with the first page drawn: the end the
  // first-page measure makes (exit 0 there and nowhere before it), which the wrapper notes; a
  // viewer held behind a message never gets there and is ended by the guard, which no run on a
  // busy machine comes near. Then the viewer writes what its window was given, in the same
  // folder and environment, as a PDF: the page it showed, with the shipped template found and
  // its field filled, and no line of the print data refused (a refused line would have held the
  // window behind a message instead of the report).
  program("PRANDEL", "QVT_BENCH_FIRST_PAGE=1 timeout 300 '" QVT_BIN_DIR "/PRANDEL' \"$@\" "
                     "&& echo shown > viewer-state\n"
                     "QT_QPA_PLATFORM=offscreen '" QVT_BIN_DIR "/PRANDEL' /PDF shown.pdf 2> viewer-messages\n"
                     "echo $? > viewer-exit\npdftotext -layout shown.pdf shown.txt; exit 0");
  // Looked at from the first event the window handles once the viewer is started: the wait.
  bool disabled_while_running = false;
  QTimer::singleShot(0, [&] { disabled_while_running = !window->isEnabled(); });
  window->print_report();
  EXPECT_TRUE(disabled_while_running);
  EXPECT_EQ(read_file_bytes(work() / "viewer-state").value_or(""), "shown\n");
  EXPECT_EQ(read_file_bytes(work() / "viewer-exit").value_or(""), "0\n");
  std::string messages;
  for (const std::string& line : split_lines(read_file_bytes(work() / "viewer-messages").value_or("")))
    if (!line.empty() && line.rfind("QStandardPaths: ", 0) != 0) messages += line + "\n";
  EXPECT_EQ(messages, "");
  const std::string shown = read_file_bytes(work() / "shown.txt").value_or("");
  EXPECT_NE(shown.find("ΣA・γ"), std::string::npos) << shown;  // the shipped template
  EXPECT_NE(shown.find("1035.000"), std::string::npos) << shown;
  EXPECT_NE(shown.find("1 / 1"), std::string::npos) << shown;
  EXPECT_TRUE(window->isEnabled());
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(RunTest, ViewerThatFailsIsReportedAndTheWindowComesBack) {
  window->calculate();
  const std::pair<const char*, const char*> cases[] = {
      {"kill -9 $$", "帳票ビューア PRANDEL が異常終了しました。"},
      {nullptr, nullptr},
  };
  for (const auto& [body, text] : cases) {
    if (body)
      program("PRANDEL", body);
    else
      std::filesystem::remove(install() / "PRANDEL");
    ui.shown.clear();
    window->print_report();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].title, "帳票印刷");
    EXPECT_EQ(ui.shown[0].text,
              text ? std::string(text)
                   : "帳票ビューア PRANDEL が見つかりません。\n" + (install() / "PRANDEL").string());
    EXPECT_TRUE(window->isEnabled());
  }
}

}  // namespace
}  // namespace qvt::shell::testing

namespace qvt::shell::testing {
namespace {

TEST_F(RunTest, SampleProjectReachesTheRealBlockWeightEngine) {
  // The real ZENOBAR among fake engines: the run of the block-quay test section hands it the
  // condition files and it leaves its result chain file in the work folder.
  std::filesystem::remove(install() / "ZENOBAR");
  std::filesystem::copy_file(std::filesystem::path(QVT_BIN_DIR) / "ZENOBAR", install() / "ZENOBAR");
  UiMessageSink sink(ui, window.get());
  const auto sample = std::filesystem::path(QVT_SOURCE_DIR) / "common" / "tests" / "sections" / "sample_block_quay";
  ASSERT_TRUE(model::load_project_files(sample.string(), window->model(), sink));
  // The run commits the pages first: they show the project loaded behind their back (every
  // page, or the empty boxes of a page never loaded would commit, e.g., a bearing layer of no
  // weight or an improved body of width 0 on blocks 20 wide, which the engines refuse).
  window->pages().load_design_conditions_page();
  window->pages().load_bearing_layer_page();
  window->pages().load_earth_pressure_page();
  window->pages().load_ground_surface_page();
  window->pages().load_improved_body_page();
  window->pages().load_superstructure_page();
  window->calculate();
  EXPECT_EQ(run_log(), "SAVELIN\nPELUDRA\nOSKAVEL\nVASKUDE\nTOLMIRE\nMERITAN\nJORPELA\n");
  ASSERT_TRUE(exists_in_work("CAL_ANS.DAT"));
  EXPECT_EQ(std::filesystem::file_size(work() / "CAL_ANS.DAT"), 632u);
  EXPECT_TRUE(exists_in_work("DM000BLK.PDT"));
  EXPECT_TRUE(exists_in_work("DM100BLK.PDT"));
  EXPECT_TRUE(window->isEnabled());
}

}  // namespace
}  // namespace qvt::shell::testing

namespace qvt::shell::testing {
namespace {

// The check point typed on the superstructure page reaches a run started on that page, in both
// load cases, and a close asks to save it.
TEST_F(RunTest, SuperstructurePageShownCommitsWithTheRun) {
  window->switch_page(1);
  ASSERT_TRUE(window->pages().is_shown(1));
  window->pages().superstructure().set_check_point(pages::kCheckPointX, "5");
  window->calculate();
  const auto cal = read_file_bytes(work() / "QVTAJKN.CAL");
  ASSERT_TRUE(cal.has_value());
  const std::vector<std::string> lines = split_lines(*cal);
  ASSERT_GE(lines.size(), 514u);
  EXPECT_EQ(lines[507], "5");  // check point X, normal case
  EXPECT_EQ(lines[513], "5");  // and seismic case
  EXPECT_EQ(window->model().conditions.body_reactions[0].check_x, 5);
  EXPECT_EQ(window->model().conditions.body_reactions[1].check_x, 5);
  ui.shown.clear();
  ui.answers = {Answer::Cancel};
  EXPECT_FALSE(window->close());
  ASSERT_EQ(ui.box_texts().size(), 1u);
}

// A body widened to 29.5 m with its improved soil leaves the first land-side action point at
// x 18 inside it: 計算 lists the point and asks; No stops before any engine runs, Yes runs.
TEST_F(RunTest, ALandPointInsideTheBodyIsListedBeforeTheRun) {
  model::ProjectModel& m = window->model();
  m.conditions.body_dims.ref_x = 0;
  m.conditions.body_dims.width = 29.5;
  m.conditions.body_dims.bs = 29.5;
  for (model::WallBlock& b : m.wall_blocks)
    if (b.block_type == BLOCK_SOIL_RECTANGLE) b.polygon.vertex_x[0] = 29.5;
  model::PressurePointList& land = m.conditions.pressure_points[SIDE_ACTIVE];
  for (int k = 0; k < land.count; ++k) land.x[k] = 29.5;
  land.x[0] = 18;
  window->pages().load_improved_body_page();  // the page's boxes show the body
  const std::string question =
      "改良体の端と合わない入力があります。\n\n"
      "主働側の土圧作用点 1（x = 18.000 m）が改良体の内側にあります。\n\nこのまま計算しますか？";
  // The question to save first is declined; ours gets `go_on`.
  Answer go_on = Answer::No;
  int asked = 0;
  ui.on_box = [&](const Shown& s) {
    if (s.text == question) {
      ++asked;
      EXPECT_EQ(s.buttons, Buttons::YesNo);
      EXPECT_EQ(s.default_button, Answer::No);
      ui.answers.push_front(go_on);
    } else {
      ui.answers.push_front(Answer::No);
    }
  };
  window->calculate();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(run_log(), "");
  go_on = Answer::Yes;
  window->calculate();
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(run_log(), kAll);
}

}  // namespace
}  // namespace qvt::shell::testing
