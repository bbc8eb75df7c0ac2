// The force summary report: its rows by variant, its cells, and the two files as written.
#include "common/cp932.h"
#include "common/tests/temp_dir.h"
#include "common/textfile.h"
#include "engines/vaskude/force_summary_report.h"
#include "engines/vaskude/vaskude_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>

namespace qvt::vaskude {
namespace {

namespace fs = std::filesystem;

std::string cp(const char* utf8) { return utf8_to_cp932_lossy(utf8); }

TEST(ForceSummaryReport, RowsOfEachVariant) {
  // Block: 12 force rows and 10 moment rows; without the vertical components 8 and 8.
  // Wall/lattice: 4 more rows in each block.
  EXPECT_EQ(force_summary_rows(false, false).size(), 22u);
  EXPECT_EQ(force_summary_rows(false, true).size(), 16u);
  EXPECT_EQ(force_summary_rows(true, false).size(), 30u);
  EXPECT_EQ(force_summary_rows(true, true).size(), 24u);
  // The first column spells 合力 and モーメント down the rows.
  for (bool split : {false, true})
    for (bool ignored : {false, true}) {
      std::string column;
      for (const SummaryLine& r : force_summary_rows(split, ignored)) column += r.col1;
      EXPECT_EQ(column, "合力モ｜メント") << split << ignored;
    }
  // Without the vertical components the passive row is the plain passive pressure.
  bool plain_passive = false;
  for (const SummaryLine& r : force_summary_rows(false, true)) {
    EXPECT_NE(r.slot, FS_PASSIVE_VERTICAL_FORCE);
    EXPECT_NE(r.slot, FS_ACTIVE_SIDE_ADHESION);
    if (std::string(r.label).starts_with(" 受働土圧              ：Ｐ$SP$Z         (kN/m)"))
      plain_passive = true;
  }
  EXPECT_TRUE(plain_passive);
}

// The stability pages name the vertical forces P_AV, P_PV (earth pressure) and F_A, F_P (side
// adhesion); the summary carries the same forces to them under the same symbols, so that no
// symbol stands for one force here and another there.
TEST(ForceSummaryReport, SymbolsOfTheVerticalForcesAreThoseOfTheStabilityPages) {
  const struct {
    engine::ForceSlot slot;
    const char* symbol;
  } kSymbols[] = {
      {FS_ACTIVE_VERTICAL_FORCE, "：Ｐ$SAV$Z "},   {FS_ACTIVE_VERTICAL_MOMENT, "：Ｐ$SAV$Z･ｘ$SAV$Z "},
      {FS_PASSIVE_VERTICAL_FORCE, "：Ｐ$SPV$Z "},  {FS_ACTIVE_SIDE_ADHESION, "：Ｆ$SA$Z "},
      {FS_PASSIVE_SIDE_ADHESION, "：Ｆ$SP$Z "},    {FS_SIDE_ADHESION_MOMENT, "：Ｆ$SA$Z･ｘ$SFA$Z "},
  };
  for (bool split : {false, true})
    for (const auto& [slot, symbol] : kSymbols) {
      int found = 0;
      for (const SummaryLine& r : force_summary_rows(split, false))
        if (r.slot == slot) {
          ++found;
          EXPECT_NE(std::string(r.label).find(symbol), std::string::npos)
              << r.label << " should name " << symbol;
        }
      EXPECT_EQ(found, 1) << symbol;
    }
  // Every force row keeps its unit in one column: the symbol's width changes, not the row's.
  std::set<std::size_t> unit_columns;
  for (const SummaryLine& r : force_summary_rows(false, false)) {
    std::string visible = cp(r.label);
    for (const char* mark : {"$S", "$Z"})
      for (std::size_t at; (at = visible.find(mark)) != std::string::npos;) visible.erase(at, 2);
    if (const std::size_t unit = visible.find("(kN/m)"); unit != std::string::npos)
      unit_columns.insert(unit);
  }
  EXPECT_EQ(unit_columns.size(), 1u);
}

TEST(ForceSummaryReport, Cells) {
  EXPECT_EQ(summary_cell(0.0), cp(" ───── "));
  EXPECT_EQ(summary_cell(0.0).size(), 12u);
  EXPECT_EQ(summary_cell(-0.0), cp(" ───── "));
  EXPECT_EQ(summary_cell(0.0004), "       0.000");
  EXPECT_EQ(summary_cell(-1234.5678), "   -1234.568");
}

TEST(ForceSummaryReport, FilesAsWritten) {
  qvt::testing::TempDir dir;
  const fs::path previous = fs::current_path();
  fs::current_path(dir.path());
  reset_run_data();
  auto cd = std::make_unique<engine::ConditionData>();
  cd->stamp_date[0] = 26;
  cd->stamp_date[1] = 12;
  cd->stamp_date[2] = 10;
  cd->stamp_time[0] = 15;
  cd->stamp_time[1] = 4;
  cd->stamp_time[2] = 5;
  cd->project_title.assign("quay");
  cd->seismic_check = 1;
  auto& N = run_data().chain.force_summary[0].slot;
  auto& S = run_data().chain.force_summary[1].slot;
  N[FS_ACTIVE_HORIZONTAL_FORCE] = 123.456;
  N[FS_DYNAMIC_WATER_RESULTANT] = 5.0;  // never shown in the normal column
  S[FS_DYNAMIC_WATER_RESULTANT] = 48.25;
  write_force_summary_report(*cd, false);
  fs::current_path(previous);
  const auto pdt = read_file_bytes(dir / "DMMATOME.PDT");
  ASSERT_TRUE(pdt);
  EXPECT_EQ(*pdt, cp("外力計算結果のまとめ\r\n") + "  26  12  10  15   4   5           quay\r\n" +
                      "$0  D_MATOME.PFM\r\n$E  3\r\n");
  const auto pfm = read_file_bytes(dir / "D_MATOME.PFM");
  ASSERT_TRUE(pfm);
  const std::string zero = cp(" ───── ");
  const std::string expected_start =
      "D_MATOME.PFM\r\n26,4,0,1\r\n4,44,14,14\r\n2,@,@,@\r\n" +
      cp("外力計算結果のまとめ,@,@,@\r\n") + "0000,@,@,@\r\n3,3,3,3\r\n" +
      cp(",区    分,常 時,地 震 時\r\n") + "1101,0111,1111,1111\r\n" + "3,2,1,1\r\n" +
      cp(", 有効重量              ：ΣＷ$Si$Z       (kN/m),") + zero + " ," + zero + " \r\n" +
      "1011,1111,1111,1111\r\n";
  EXPECT_EQ(pfm->substr(0, expected_start.size()), expected_start);
  EXPECT_NE(pfm->find(cp("合, 主働土圧の水平成分    ：Ｐ$SA$Z         (kN/m),     123.456 ,") +
                      zero + " \r\n1010,1011,1011,1011\r\n"),
            std::string::npos);
  EXPECT_NE(pfm->find(cp("力, 動水圧（入力値）      ：Ｐ$SdW$Z        (kN/m),") + zero +
                      " ,      48.250 \r\n"),
            std::string::npos);
  // The notes: the moments' point, then the dynamic water's rows marked as typed.
  const std::string note =
      "2,@,@,@\r\n" + cp("（注）モーメントは改良地盤前趾下端まわりとする。,@,@,@\r\n") +
      "0001,@,@,@\r\n2,@,@,@\r\n" +
      cp("（注）動水圧 Ｐ$SdW$Z とその作用位置ｙ$SdW$Z は入力値（設計条件「外力」）。,@,@,@\r\n") +
      "0000,@,@,@\r\n";
  EXPECT_EQ(pfm->substr(pfm->size() - note.size()), note);
  // The other variants by their shape lines: 20 rows without the vertical components; the
  // wall/lattice variant 34 and 28.
  fs::current_path(dir.path());
  cd->custom_options.backfill_vertical_ignored = 1;
  write_force_summary_report(*cd, false);
  const std::string v1 = read_file_bytes(dir / "D_MATOME.PFM").value_or("");
  write_force_summary_report(*cd, true);
  const std::string split1 = read_file_bytes(dir / "D_MATOME.PFM").value_or("");
  cd->custom_options.backfill_vertical_ignored = 0;
  write_force_summary_report(*cd, true);
  const std::string split0 = read_file_bytes(dir / "D_MATOME.PFM").value_or("");
  fs::current_path(previous);
  EXPECT_TRUE(v1.starts_with("D_MATOME.PFM\r\n20,4,0,1\r\n"));
  EXPECT_TRUE(split1.starts_with("D_MATOME.PFM\r\n28,4,0,1\r\n"));
  EXPECT_TRUE(split0.starts_with("D_MATOME.PFM\r\n34,4,0,1\r\n"));
  EXPECT_NE(split0.find(cp("モ,   未改良土のみ,")), std::string::npos);
  // 26 rows of three lines after the three head lines.
  int lines = 0;
  for (char ch : *pfm) lines += ch == '\n';
  EXPECT_EQ(lines, 3 + 26 * 3);
}

// A run without the seismic check computes no seismic case: the seismic column holds no number,
// though the chain's seismic slots carry the dynamic water (filled whatever the check) and the
// side adhesion.
TEST(ForceSummaryReport, NoSeismicCheckLeavesTheSeismicColumnEmpty) {
  qvt::testing::TempDir dir;
  const fs::path previous = fs::current_path();
  fs::current_path(dir.path());
  reset_run_data();
  auto cd = std::make_unique<engine::ConditionData>();
  cd->seismic_check = 0;
  auto& N = run_data().chain.force_summary[0].slot;
  auto& S = run_data().chain.force_summary[1].slot;
  N[FS_EFFECTIVE_WEIGHT] = 812.5;
  S[FS_DYNAMIC_WATER_RESULTANT] = 48.25;
  S[FS_DYNAMIC_WATER_MOMENT] = 120.625;
  S[FS_ACTIVE_SIDE_ADHESION] = 17.5;
  write_force_summary_report(*cd, false);
  fs::current_path(previous);
  const std::string pfm = read_file_bytes(dir / "D_MATOME.PFM").value_or("");
  const std::string zero = cp(" ───── ");
  EXPECT_NE(pfm.find(cp(", 有効重量              ：ΣＷ$Si$Z       (kN/m),     812.500 ,") + zero +
                     " \r\n"),
            std::string::npos);
  EXPECT_NE(pfm.find(cp("力, 動水圧（入力値）      ：Ｐ$SdW$Z        (kN/m),") + zero + " ," +
                     zero + " \r\n"),
            std::string::npos);
  EXPECT_EQ(pfm.find("48.250"), std::string::npos);
  EXPECT_EQ(pfm.find("120.625"), std::string::npos);
  EXPECT_EQ(pfm.find("17.500"), std::string::npos);
}

// The value columns take the widest value with a blank on either side: 14 columns for the
// samples' values, wider for the moments of a body at the section's extent. The normal case's
// weight moment 147500028354.063 reads " 147500028354.063" (17 columns), the seismic case's
// -147500027584.063 " -147500027584.063" (18); with the blank after each cell, 19, and the one
// the column keeps before it: 20 columns each, 4 + 44 + 20 + 20 = 88 within the page.
TEST(ForceSummaryReport, ValueColumnsWidenToTheWidestValue) {
  qvt::testing::TempDir dir;
  const fs::path previous = fs::current_path();
  fs::current_path(dir.path());
  reset_run_data();
  auto cd = std::make_unique<engine::ConditionData>();
  cd->seismic_check = 1;
  auto& N = run_data().chain.force_summary[0].slot;
  auto& S = run_data().chain.force_summary[1].slot;
  N[FS_ACTIVE_HORIZONTAL_FORCE] = 123.456;
  write_force_summary_report(*cd, false);
  const std::string ordinary = read_file_bytes(dir.path() / "D_MATOME.PFM").value_or("");
  N[FS_EFFECTIVE_WEIGHT_MOMENT] = 147500028354.063;
  S[FS_EFFECTIVE_WEIGHT_MOMENT] = -147500027584.063;
  write_force_summary_report(*cd, false);
  const std::string wide = read_file_bytes(dir.path() / "D_MATOME.PFM").value_or("");
  fs::current_path(previous);
  EXPECT_NE(ordinary.find("\r\n4,44,14,14\r\n"), std::string::npos);
  EXPECT_NE(wide.find("\r\n4,44,20,20\r\n"), std::string::npos);
  EXPECT_NE(wide.find(" 147500028354.063 , -147500027584.063 \r\n"), std::string::npos);
}

}  // namespace
}  // namespace qvt::vaskude
