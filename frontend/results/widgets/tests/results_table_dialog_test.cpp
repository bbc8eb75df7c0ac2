/*
 * Tests ResultsTableDialog against a CAL_ANZ.DAT written into a temporary work folder. They check
 * the cell, mark and title texts, the sink message for a malformed file, when the export button is
 * shown or enabled, and the text export through an injected save callback.
 */
#include "frontend/results/widgets/results_table_dialog.h"

#include "common/cp932.h"
#include "common/tests/temp_dir.h"
#include "common/textfile.h"
#include "frontend/results/widgets/tests/widget_test_support.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qvt::results {
namespace {

using testing::app;
using testing::Recorder;

// One case's block of eight lines; each line ends with a flag. The file written twice holds both
// cases, and written once it is malformed.
const char* const kCase =
    "1.523000,1.200000,0\r\n2.000000,1.200000,0\r\n300.000000,500.000000,0\r\n"
    "150.000000,1000.000000,0\r\n0.000000,100.000000,1\r\n20.000000,100.000000,0\r\n"
    "0.000000,0.000000,0.000000,1.200000,1\r\n0.000000,0.000000,0\r\n";

class ResultsTableDialogTest : public ::testing::Test {
 protected:
  ResultsTableDialogTest() {
    app();
    model.work_folder = dir.path();
    model.conditions.seismic_check = 2;
    // The export test depends on pattern 1: there the internal stress row is written as "－" in
    // every place.
    model.conditions.improvement_pattern = 1;
  }
  qvt::testing::TempDir dir;
  model::ProjectModel model;
  Recorder sink;
};

TEST_F(ResultsTableDialogTest, ShowsTheTableFromTheFile) {
  ASSERT_TRUE(write_file_bytes(dir / "CAL_ANZ.DAT", std::string(kCase) + kCase));
  // With "/TD" the export is shown; the malformed-file test uses "/td", which still shows it.
  model.command_line = "/TD";
  ResultsTableDialog dialog(nullptr, model, sink);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("安定計算結果"));
  EXPECT_TRUE(sink.texts.empty());
  // A cell reads value, sign, then the required value.
  EXPECT_EQ(dialog.cell(0, 0)->text(), QStringLiteral("1.523 ≧ 1.200"));
  // Failed with the value 0 the engines write for one they could not compute: "－", no sign.
  EXPECT_EQ(dialog.cell(4, 1)->text(), QStringLiteral("－ 100.000"));
  EXPECT_EQ(dialog.mark(4, 1)->text(), QStringLiteral("×"));
  // Row 6's computed value is 0, so the cell shows "－" and no sign, as in row 4.
  EXPECT_EQ(dialog.cell(6, 0)->text(), QStringLiteral("－ 1.200"));
  EXPECT_EQ(dialog.mark(2, 0)->text(), QStringLiteral("○"));
  EXPECT_EQ(dialog.row_title(5)->text(), QStringLiteral("せん断 短壁"));
  EXPECT_FALSE(dialog.export_button()->isHidden());
  EXPECT_TRUE(dialog.export_button()->isEnabled());
  // Under the table: the eccentric check, which no dialog of it has made in this folder.
  EXPECT_EQ(dialog.eccentric_check()->text(),
            QStringLiteral("偏心傾斜荷重の検討はこの表に含まれず、「偏心傾斜による検討」で別に行います。\n"
                           "偏心傾斜荷重の検討はまだ行われていません。"));
  // OK closes the dialog and writes nothing.
  dialog.show();
  // OK only accepts; the test writes no export and checks only the result.
  dialog.ok_button()->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(ResultsTableDialogTest, AMalformedFileIsSaidAndTheExportIsDisabled) {
  // A single copy of the case makes the file malformed.
  ASSERT_TRUE(write_file_bytes(dir / "CAL_ANZ.DAT", kCase));  // one case only
  model.command_line = "/td";
  ResultsTableDialog dialog(nullptr, model, sink);
  ASSERT_EQ(sink.texts.size(), 1u);
  EXPECT_EQ(sink.texts[0], "計算結果ﾌｧｲﾙ(CAL_ANZ.DAT)が読み込み出来ません。");
  // The titles are filled even though the values could not be read.
  EXPECT_TRUE(dialog.cell(0, 0)->text().isEmpty());
  EXPECT_EQ(dialog.row_title(0)->text(), QStringLiteral("滑 動"));
  EXPECT_FALSE(dialog.export_button()->isHidden());
  // Shown because of "/td" but disabled, because there are no results to export.
  EXPECT_FALSE(dialog.export_button()->isEnabled());
}

TEST_F(ResultsTableDialogTest, WithoutTdTheExportStaysHidden) {
  ASSERT_TRUE(write_file_bytes(dir / "CAL_ANZ.DAT", std::string(kCase) + kCase));
  // With no seismic check, the seismic column shows "－" in both the cell and the mark.
  model.conditions.seismic_check = 0;
  ResultsTableDialog dialog(nullptr, model, sink);
  EXPECT_TRUE(dialog.export_button()->isHidden());
  EXPECT_EQ(dialog.cell(0, 1)->text(), QStringLiteral("－"));
  EXPECT_EQ(dialog.mark(0, 1)->text(), QStringLiteral("－"));
}

}  // namespace
}  // namespace qvt::results

namespace qvt::results {
namespace {

TEST_F(ResultsTableDialogTest, TextExportWritesTheChosenFileAndCancelWritesNothing) {
  ASSERT_TRUE(write_file_bytes(dir / "CAL_ANZ.DAT", std::string(kCase) + kCase));
  // The listing that the export puts at the head of its file.
  ASSERT_TRUE(write_file_bytes(dir / "CAL_ANS.TXT", "listing\r\n"));
  model.command_line = "/td";
  model.project_base_path = (dir / "quay").string();
  std::vector<std::string> proposals;
  std::optional<std::string> answer;
  // The callback records each proposal and returns the current answer; answer starts as nullopt,
  // so the first call is a cancel.
  ResultsTableDialog dialog(nullptr, model, sink, [&](const std::string& proposed) {
    proposals.push_back(proposed);
    return answer;
  });
  dialog.export_text();  // cancelled
  ASSERT_EQ(proposals.size(), 1u);
  // The proposal is the project base path with ".txt" added.
  EXPECT_EQ(proposals[0], (dir / "quay.txt").string());
  EXPECT_FALSE(std::filesystem::exists(dir / "quay.txt"));
  answer = (dir / "quay.txt").string();
  dialog.export_text();
  const auto bytes = read_file_bytes(dir / "quay.txt");
  ASSERT_TRUE(bytes);
  // The file starts with the listing, and the results follow from a quoted field.
  EXPECT_EQ(bytes->rfind("listing\r\n\"", 0), 0u);
  // The project's pattern as the table was filled: a wall body has no internal stress, so its
  // zeros with flag 0 are no pass but "－" in every place.
  EXPECT_NE(cp932_to_utf8_lossy(*bytes).find("\"内部応力(接円式)\",－,－,－\r\n\"地震時\""),
            std::string::npos);
  EXPECT_TRUE(sink.texts.empty());
  // The listing as the target is refused with a warning.
  answer = (dir / "CAL_ANS.TXT").string();
  dialog.export_text();
  // Exactly one warning is shown, and the listing keeps its bytes.
  ASSERT_EQ(sink.texts.size(), 1u);
  EXPECT_EQ(read_file_bytes(dir / "CAL_ANS.TXT").value(), "listing\r\n");
}


}  // namespace
}  // namespace qvt::results
