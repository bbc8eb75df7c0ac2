// The program PRANDEL as the front end and a batch run start it: `/PDF FILE` on the print data
// of every shipped sample (the engine chain run in a temporary work folder), without a display,
// and its exit codes and messages on no print data and on damaged print data.
#include "common/tests/command_output.h"
#include "common/cp932.h"
#include "common/tests/temp_dir.h"
#include "common/textfile.h"
#include "viewer/layout/report.h"
#include "viewer/layout/tests/whole_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace qvt::viewer {
namespace {

namespace fs = std::filesystem;

// Runs a shell command in dir; its standard error goes to dir/stderr.txt. The exit code.
int run_in(const fs::path& dir, const std::string& command) {
  const std::string cmd = "cd '" + dir.string() + "' && " + command + " </dev/null >/dev/null 2>stderr.txt";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// PRANDEL /PDF with no display at all: neither X nor Wayland, no platform chosen; `env` adds
// variables ("LANG=ja_JP.UTF-8").
int prandel_pdf(const fs::path& dir, const std::string& out, const std::string& env = "") {
  return run_in(dir, "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + env + " '" QVT_BIN_DIR
                     "/PRANDEL' /PDF '" + out + "'");
}

using qvt::testing::output_of;

std::string stderr_of(const fs::path& dir) { return read_file_bytes(dir / "stderr.txt").value_or(""); }

// The text of each page of a PDF, as pdftotext gives it (pages end with a form feed).
std::vector<std::string> pdf_pages(const fs::path& pdf) {
  const fs::path txt = pdf.string() + ".txt";
  const std::string cmd = "pdftotext '" + pdf.string() + "' '" + txt.string() + "'";
  if (std::system(cmd.c_str()) != 0) return {};
  const std::string all = read_file_bytes(txt).value_or("");
  std::vector<std::string> pages;
  std::string cur;
  for (char c : all) {
    if (c == '\f') {
      pages.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  return pages;
}

bool is_number(const std::string& s) {
  if (s.empty()) return false;
  bool digit = false;
  for (char c : s) {
    if (c >= '0' && c <= '9') digit = true;
    else if (c != '.' && c != '-' && c != '+') return false;
  }
  return digit;
}

// The numbers of a field text, split on blanks.
std::vector<std::string> numbers_in(const std::string& text) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : text + " ") {
    if (c == ' ' || c == ',') {
      if (is_number(cur)) out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  return out;
}

// Runs the engine chain on a shipped sample in `dir`.
void run_sample(const fs::path& dir, const char* name) {
  const fs::path sample = fs::path(QVT_SOURCE_DIR) / "data" / "samples" / name;
  ASSERT_EQ(run_in(dir, "'" QVT_DEVTOOLS_DIR "/qvt_work_input' '" + sample.string() + "' ."), 0) << stderr_of(dir);
  for (const char* engine : {"SAVELIN", "PELUDRA", "ZENOBAR", "OSKAVEL", "VASKUDE", "TOLMIRE", "MERITAN", "JORPELA"})
    ASSERT_EQ(run_in(dir, std::string("'" QVT_BIN_DIR "/") + engine + "'"), 0) << engine;
}

LookupFolders installed_folders(const fs::path& dir) {
  const fs::path bin = QVT_BIN_DIR;
  return {{dir, bin / "templates"}, {dir, bin / "figures"}};
}

class SampleReports : public ::testing::TestWithParam<const char*> {};

TEST_P(SampleReports, EveryPageRecordIsAPageAndEveryNumberIsInThePdfOnItsPage) {
  qvt::testing::TempDir dir;
  run_sample(dir.path(), GetParam());
  if (HasFatalFailure()) return;

  ASSERT_EQ(prandel_pdf(dir.path(), "report.pdf"), 0) << stderr_of(dir.path());
  const std::vector<std::string> pdf = pdf_pages(dir / "report.pdf");

  // The same layout, to know which page each text went to.
  const fs::path bin = QVT_BIN_DIR;
  const auto files = print_data_files(dir.path());
  ASSERT_GE(files.size(), 20u);
  const Report report =
      layout_report(files, {{dir.path(), bin / "templates"}, {dir.path(), bin / "figures"}});
  EXPECT_TRUE(report.errors.empty());
  ASSERT_EQ(pdf.size(), report.pages.size());

  // At least one page per page record.
  std::size_t page_records = 0;
  std::vector<std::string> field_numbers;
  for (const fs::path& f : files) {
    for (const std::string& line : split_lines(read_file_bytes(f).value_or(""))) {
      if (line.rfind("$1", 0) == 0) ++page_records;
      if (line.size() > 4 && line[0] >= '0' && line[0] <= '9')
        for (const std::string& n : numbers_in(cp932_to_utf8_lossy(line.substr(4)))) field_numbers.push_back(n);
    }
  }
  EXPECT_GE(pdf.size(), page_records);
  ASSERT_GT(field_numbers.size(), 100u);

  // Every number the layout put on a page is in that page's text.
  std::size_t checked = 0;
  for (std::size_t i = 0; i < report.pages.size(); ++i) {
    for (const TextItem& t : report.pages[i].texts) {
      if (!is_number(t.text)) continue;
      ++checked;
      EXPECT_NE(pdf[i].find(t.text), std::string::npos) << "page " << i + 1 << ": " << t.text;
    }
  }
  EXPECT_GT(checked, 200u);
  // And every number of every field record is in the report.
  std::string whole;
  for (const std::string& p : pdf) whole += p;
  for (const std::string& n : field_numbers) EXPECT_NE(whole.find(n), std::string::npos) << n;
}

// Every report of a sample's finished run is one the run's files say it wrote: a complete folder
// names nothing, and each report deleted from it keeps its place in the report, named there.
TEST_P(SampleReports, EveryReportTheRunWroteIsNamedWhenItIsGone) {
  qvt::testing::TempDir dir;
  run_sample(dir.path(), GetParam());
  if (HasFatalFailure()) return;
  const std::vector<fs::path> whole = print_data_files(dir.path());
  for (const fs::path& p : whole) EXPECT_TRUE(fs::is_regular_file(p)) << p << " is named, but the run wrote it";
  for (const fs::path& gone : whole) {
    SCOPED_TRACE(gone.filename().string());
    fs::rename(gone, dir / "kept.bak");
    EXPECT_EQ(print_data_files(dir.path()), whole);
    fs::rename(dir / "kept.bak", gone);
  }
}

// Every field value of a report made "nan" is named, in a number's field and in a text's alike.
TEST_P(SampleReports, EveryValueThatIsNoNumberIsNamed) {
  qvt::testing::TempDir dir;
  run_sample(dir.path(), GetParam());
  if (HasFatalFailure()) return;
  for (const char* file : {"DMMCALAS.PDT", "DM002DAT.PDT", "DM102DAT.PDT", "DM003KAT.PDT", "DM005HAN.PDT"}) {
    SCOPED_TRACE(file);
    std::string text;
    int fields = 0;
    for (const std::string& line : split_lines(read_file_bytes(dir / file).value_or(""))) {
      const bool field = line.size() >= 4 && std::isdigit(static_cast<unsigned char>(line[0])) &&
                         std::isdigit(static_cast<unsigned char>(line[1])) && line.substr(2, 2) == "  " &&
                         line.find_first_not_of(' ', 4) != std::string::npos;
      fields += field;
      text += (field ? line.substr(0, 4) + "nan" : line) + "\r\n";
    }
    ASSERT_GT(fields, 10);
    const fs::path alone = dir / "alone";  // a second TempDir would be the test's own folder
    fs::create_directories(alone);
    ASSERT_TRUE(write_file_bytes(alone / file, text));
    const Report r = layout_report({alone / file}, installed_folders(alone));
    int named = 0;
    for (const std::string& e : r.errors) named += e.find("の値を数値として読めません: nan") != std::string::npos;
    EXPECT_EQ(named, fields);
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, SampleReports,
                         ::testing::Values("sample_block_rectangle_sand", "sample_circle_counterfort_sand",
                                           "sample_lattice_block_clay", "sample_wall_caisson_clay"));

TEST(PrandelProgram, NoPrintDataIsAMessageAndExitCodeOne) {
  qvt::testing::TempDir dir;
  EXPECT_EQ(prandel_pdf(dir.path(), "out.pdf"), 1);
  EXPECT_EQ(stderr_of(dir.path()), "印刷データ（*.PDT）がありません: " + fs::canonical(dir.path()).string() + "\n");
}

TEST(PrandelProgram, DamagedPrintDataNamesFileAndLineAndStillWritesThePages) {
  // A template name no writer uses, so the page stays without its template whatever is shipped.
  qvt::testing::TempDir dir;
  ASSERT_TRUE(write_file_bytes(dir / "DM003KAT.PDT",
                               utf8_to_cp932_lossy("滑動\r\n  26  12   9   8   5   3        quay\r\n"
                                                   "$1  JY_KAT99.PFM\r\n00  1035.000\r\n$Q\r\n")));
  EXPECT_EQ(prandel_pdf(dir.path(), "out.pdf"), 1);
  const std::string err = stderr_of(dir.path());
  EXPECT_NE(err.find("DM003KAT.PDT の 5 行目: 不明なレコードです: $Q"), std::string::npos) << err;
  EXPECT_NE(err.find("帳票様式 JY_KAT99.PFM がありません"), std::string::npos) << err;
  const auto pages = pdf_pages(dir / "out.pdf");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(pages[0].find("1035.000"), std::string::npos);
  EXPECT_NE(pages[0].find("帳票様式 JY_KAT99.PFM がありません"), std::string::npos);
}

// A number's field that holds no number ("σ ＝ ... ＝ -inf") is printed as it stands, named on its
// page and on standard error, and the PDF ends with 1.
TEST(PrandelProgram, ANumbersFieldWithoutANumberIsNamedAndEndsWithOne) {
  qvt::testing::TempDir dir;
  ASSERT_TRUE(write_file_bytes(dir / "TAN.PFM", "QVT-TEMPLATE 1\n|    σ ＝ {00~~~~} － {12~~~~} ＝ {13>~~~~} kN/m$U2$Z\n"));
  ASSERT_TRUE(write_file_bytes(dir / "DM007TAN.PDT",
                               utf8_to_cp932_lossy("端趾圧\r\n  26  12   9   8   5   3        quay\r\n"
                                                   "$1  TAN.PFM\r\n00  234.202\r\n12  14.750\r\n13  -inf\r\n$E\r\n")));
  EXPECT_EQ(prandel_pdf(dir.path(), "out.pdf"), 1);
  const std::string named = "DM007TAN.PDT の 6 行目: 帳票様式 TAN.PFM の欄 13 の値を数値として読めません: -inf";
  const std::string err = stderr_of(dir.path());
  EXPECT_NE(err.find(named + "\n"), std::string::npos) << err;
  const auto pages = pdf_pages(dir / "out.pdf");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(pages[0].find("-inf"), std::string::npos);
  EXPECT_NE(pages[0].find("※ DM007TAN.PDT の 6 行目"), std::string::npos) << pages[0];
}

// The stability summary's sliding factor, the sliding page's required factor and a working's
// operand that are no finite number are named on standard error, and the PDF ends with 1; the
// sample's own values pass.
TEST(PrandelProgram, AValueThatIsNoNumberOnASamplesPageEndsWithOne) {
  qvt::testing::TempDir dir;
  run_sample(dir.path(), "sample_block_rectangle_sand");
  if (HasFatalFailure()) return;
  // The file with the first line of field `field` set to `value`.
  const auto with_value = [&](const char* file, const std::string& field, const std::string& value) {
    std::string text;
    bool done = false;
    for (const std::string& line : split_lines(read_file_bytes(dir / file).value_or(""))) {
      const bool hit = !done && line.rfind(field + "  ", 0) == 0;
      done = done || hit;
      text += (hit ? field + "  " + utf8_to_cp932_lossy(value) : line) + "\r\n";
    }
    return text;
  };
  const struct {
    const char* file;
    const char* field;
    std::string value;
    bool named;
  } cases[] = {
      {"DMMCALAS.PDT", "00", "     nan", true},  {"DMMCALAS.PDT", "00", "abc", true},
      {"DMMCALAS.PDT", "00", "-inf", true},      {"DMMCALAS.PDT", "00", "1e308", true},
      {"DMMCALAS.PDT", "00", "１２３", true},    {"DMMCALAS.PDT", "00", "   4.782", false},
      {"DM003KAT.PDT", "16", "   nan", true},    {"DM003KAT.PDT", "16", " 1.200", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.field + " " + c.value);
    // A folder of its own inside the test's (a second TempDir would be the same folder).
    const fs::path alone = dir / "alone";
    fs::remove_all(alone);
    fs::create_directory(alone);
    const std::string changed = with_value(c.file, c.field, c.value);
    ASSERT_TRUE(write_file_bytes(alone / c.file, changed));
    EXPECT_EQ(prandel_pdf(alone, "out.pdf"), c.named ? 1 : 0) << stderr_of(alone);
    const std::string named = "の欄 " + std::string(c.field) + " の値を数値として読めません";
    EXPECT_EQ(stderr_of(alone).find(named) != std::string::npos, c.named) << stderr_of(alone);
  }
}

// Whatever the sample's run printed as a number and was made no number on the way, in a number's
// field, a working, a generated table's cell or the checklist's value line, and a record line
// lost from a report, is named on standard error with its file, its line and its field, cell or
// page line, and the PDF ends with 1; each report as the run wrote it ends with 0. Each report
// is laid out alone, with the templates its run generated for it.
TEST(PrandelProgram, ANonNumberInAFieldACellAWorkingOrAChecklistLineEndsWithOne) {
  qvt::testing::TempDir dir;
  run_sample(dir.path(), "sample_block_rectangle_sand");
  if (HasFatalFailure()) return;
  using Edit = std::function<std::optional<std::string>(const std::string& utf8_line)>;
  // The first line of `file` that holds `holds` (UTF-8), edited: the new line, or none (lost).
  // A print data file's title and stamp lines are never the one: the stamp's time may hold a
  // record's number ("30  " at half past).
  const auto edited = [&](const std::string& file, const std::string& holds, const Edit& edit) {
    std::string text;
    bool done = false;
    const std::size_t head = fs::path(file).extension() == ".PDT" ? 2 : 0;
    std::size_t at = 0;
    for (const std::string& line : split_lines(read_file_bytes(dir / file).value_or(""))) {
      const std::string utf8 = cp932_to_utf8_lossy(line);
      const bool hit = !done && at++ >= head && utf8.find(holds) != std::string::npos;
      done = done || hit;
      const std::optional<std::string> now = hit ? edit(utf8) : std::optional<std::string>(utf8);
      if (now) text += utf8_to_cp932_lossy(*now) + "\r\n";
    }
    EXPECT_TRUE(done) << file << " holds no line with " << holds;
    return text;
  };
  const auto line_to = [](std::string line) { return Edit([line](const std::string&) { return line; }); };
  // The generated table's row with its third cell (the normal case's value) replaced.
  const auto third_cell = [](std::string cell) {
    return Edit([cell](const std::string& row) {
      std::vector<std::string> cells{""};
      for (char c : row) {
        if (c == ',') cells.emplace_back();
        else cells.back().push_back(c);
      }
      cells.at(2) = cell;
      std::string out;
      for (std::size_t k = 0; k < cells.size(); ++k) out += (k ? "," : "") + cells[k];
      return out;
    });
  };
  const auto lost = Edit([](const std::string&) { return std::nullopt; });
  const struct {
    const char* report;
    std::vector<const char*> generated;  // the templates its run wrote beside it
    const char* changed;                 // nullptr: as the run wrote it
    const char* holds;
    Edit edit;
    std::vector<const char*> named;      // all on one line of standard error
  } cases[] = {
      {"DMMCALAS.PDT", {}, nullptr, "", {}, {}},
      {"DMMCALAS.PDT", {}, "DMMCALAS.PDT", "00  ", line_to("00  abc"),
       {"DMMCALAS.PDT の ", " 行目: 帳票様式 CAL_ANS1.PFM の欄 00 の値を数値として読めません: abc"}},
      {"DM005HAN.PDT", {"M_HAN05Q.PFM"}, nullptr, "", {}, {}},
      {"DM005HAN.PDT", {"M_HAN05Q.PFM"}, "DM005HAN.PDT", "30  ", line_to("30  (28948.028 － 3695.457) / 1.2.3 ＝ 8.697 m"),
       {"DM005HAN.PDT の ", " 行目: 帳票様式 JY_HAN02.PFM の欄 30（計算式の項「1.2.3」）の値を数値として読めません"}},
      {"DM005HAN.PDT", {"M_HAN05Q.PFM"}, "DM005HAN.PDT", "30  ", line_to("30  1e308 ＋ 2.000 ＝ 8.697 m"),
       {"DM005HAN.PDT の ", "の欄 30（計算式の項「1e308」）の値を数値として読めません: 1e308 ＋ 2.000 ＝ 8.697 m"}},
      {"DMMATOME.PDT", {"D_MATOME.PFM"}, nullptr, "", {}, {}},
      {"DMMATOME.PDT", {"D_MATOME.PFM"}, "D_MATOME.PFM", "有効重量", third_cell(" 1.0E+400 "),
       {"DMMATOME.PDT の 3 行目: 帳票様式 D_MATOME.PFM の表の ", " 列の値を数値として読めません:  1.0E+400 "}},
      {"DMMATOME.PDT", {"D_MATOME.PFM"}, "D_MATOME.PFM", "有効重量", third_cell("abc"),
       {"DMMATOME.PDT の 3 行目: 帳票様式 D_MATOME.PFM の表の ", " 列の値を数値として読めません: abc"}},
      {"DM0000CK.PDT", {"QVT_CHE1.PFM", "QVT_CHE2.PFM"}, nullptr, "", {}, {}},
      {"DM0000CK.PDT", {"QVT_CHE1.PFM", "QVT_CHE2.PFM"}, "QVT_CHE1.PFM", "許容圧縮応力度：",
       line_to("    許容圧縮応力度： abc"),
       {"DM0000CK.PDT の 3 行目: 帳票様式 QVT_CHE1.PFM の ", " 行目の値を数値として読めません:     許容圧縮応力度： abc"}},
      // The page that lists the body's input, its record lost.
      {"DM0000CK.PDT", {"QVT_CHE1.PFM", "QVT_CHE2.PFM"}, "DM0000CK.PDT", "$0  QVT_CHE2.PFM", lost,
       {"DM0000CK.PDT の ", " 行目: この帳票は記録の行が欠けています（終わりのレコード $E は前に 5 行あると記していますが、4 行あります。"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.report) + " " + (c.changed ? c.changed : "as written") + " " + c.holds);
    const fs::path alone = dir / "alone";  // a second TempDir would be the test's own folder
    fs::remove_all(alone);
    fs::create_directory(alone);
    for (const char* f : c.generated) fs::copy_file(dir / f, alone / f);
    fs::copy_file(dir / c.report, alone / c.report);
    if (c.changed) {
      ASSERT_TRUE(write_file_bytes(alone / c.changed, edited(c.changed, c.holds, c.edit)));
    }
    EXPECT_EQ(prandel_pdf(alone, "out.pdf"), c.named.empty() ? 0 : 1) << stderr_of(alone);
    if (c.named.empty()) continue;
    bool found = false;
    for (const std::string& line : split_lines(stderr_of(alone)))
      found = found || std::all_of(c.named.begin(), c.named.end(),
                                   [&](const char* part) { return line.find(part) != std::string::npos; });
    EXPECT_TRUE(found) << stderr_of(alone);
  }
}

// The wall sample without its pull-out pages: both are named on pages in their places, on
// standard error, and the PDF ends with 1.
TEST(PrandelProgram, AReportTheRunWroteThatIsGoneEndsWithOne) {
  qvt::testing::TempDir dir;
  run_sample(dir.path(), "sample_wall_caisson_clay");
  if (HasFatalFailure()) return;
  fs::remove(dir / "DM009NUK.PDT");
  fs::remove(dir / "DM109NUK.PDT");
  EXPECT_EQ(prandel_pdf(dir.path(), "out.pdf"), 1);
  const std::string err = stderr_of(dir.path());
  for (const char* name : {"DM009NUK.PDT", "DM109NUK.PDT"})
    EXPECT_NE(err.find(std::string(name) + " がありません（この作業フォルダの計算が書いた帳票です）"), std::string::npos) << err;
  std::string all;
  for (const std::string& page : pdf_pages(dir / "out.pdf")) all += page;
  EXPECT_NE(all.find("DM109NUK.PDT がありません"), std::string::npos);
}

// A report that is not whole is never passed off as written: the PDF is written all the same,
// the fault is named on standard error, and the exit code is 1.
TEST(PrandelProgram, AReportThatIsNotWholeEndsWithOne) {
  const std::string stamp = "  26  12   9   8   5   3        quay\r\n";
  const struct {
    const char* what;
    std::string bytes;
    const char* named;
  } cases[] = {
      {"cut after the stamp line", "t\r\n" + stamp,
       "DM003KAT.PDT の 3 行目: 終わりのレコード $E がありません（ファイルが途中で切れています）"},
      {"no page before its end", "t\r\n" + stamp + "$E\r\n", "DM003KAT.PDT には印刷するページがありません"},
      // A page of few fields, so that the notices of the fields left empty stay on its page.
      {"cut inside a field line", "t\r\n" + stamp + "$1  JY_TEN01.PFM\r\n00  1035.0",
       "DM003KAT.PDT の 4 行目: 行の終わりがありません（ファイルが途中で切れています）: 00  1035.0"},
      {"cut at a line end between whole records", "t\r\n" + stamp + "$1  JY_TEN01.PFM\r\n00  1035.000\r\n",
       "DM003KAT.PDT の 5 行目: 終わりのレコード $E がありません（ファイルが途中で切れています）"},
      // Longer than any page holds: named before it is laid out, in memory in proportion to a
      // page (the layout once took gigabytes for it, or ended in std::bad_alloc).
      {"a value of 300,000 characters",
       "t\r\n" + stamp + "$1  JY_TEN01.PFM\r\n00  " + std::string(300000, '7') + "\r\n$E\r\n",
       "DM003KAT.PDT の 4 行目: 行が長すぎます（300004 バイト。1 ページに収まる 6000 桁を超えます。この行は印刷しません）"},
      {"64 KB of NUL bytes where the writer stopped",
       "t\r\n" + stamp + "$1  JY_TEN01.PFM\r\n00  1035.000\r\n" + std::string(65536, '\0'),
       "DM003KAT.PDT の 5 行目: 行が長すぎます（65536 バイト。"},
      {"a NUL inside a value", "t\r\n" + stamp + "$1  JY_KAT99.PFM\r\n00  4." + std::string(1, '\0') + "782\r\n$E\r\n",
       "DM003KAT.PDT の 4 行目: 文字でないバイトがあります（7 バイト目: 0x00）: 00  4.\xEF\xBF\xBD" "782"},
      // A template name no install has: a broken install.
      {"a template not installed", "t\r\n" + stamp + "$1  JY_KAT99.PFM\r\n00  1035.000\r\n$E\r\n",
       "DM003KAT.PDT 1 ページ: 帳票様式 JY_KAT99.PFM がありません"},
      {"a figure not installed", "t\r\n" + stamp + "$1                  NONE99.PZK\r\n$E\r\n",
       "DM003KAT.PDT 1 ページ: 図 NONE99.PZK がありません"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    qvt::testing::TempDir dir;
    ASSERT_TRUE(write_file_bytes(dir / "DM003KAT.PDT", c.bytes));
    EXPECT_EQ(prandel_pdf(dir.path(), "out.pdf"), 1);
    EXPECT_NE(stderr_of(dir.path()).find(c.named), std::string::npos) << stderr_of(dir.path());
    EXPECT_EQ(pdf_pages(dir / "out.pdf").size(), 1u);
  }
}

TEST(PrandelProgram, AFileThatCannotBeWrittenIsAMessageAndExitCodeOne) {
  qvt::testing::TempDir dir;
  ASSERT_TRUE(write_file_bytes(dir / "DM003KAT.PDT",
                               "t\r\n  26  12   9   8   5   3        quay\r\n$1  JY_KAT99.PFM\r\n"));
  // A device that is always full, and a folder that does not exist.
  for (const std::string out : {"/dev/full", "/proc/no/such/folder/out.pdf"}) {
    SCOPED_TRACE(out);
    EXPECT_EQ(prandel_pdf(dir.path(), out), 1);
    EXPECT_NE(stderr_of(dir.path()).find(out + " に書き込めません"), std::string::npos) << stderr_of(dir.path());
  }
  // /dev/full is still the device (never replaced by a file).
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

// On a Japanese desktop fontconfig calls the report's font "IPAゴシック"; the report is the
// same there as anywhere: in IPAGothic, embedded, and its text reads back as written (入 is no
// radical ⼊, 用 no ⽤), so it can be searched and copied from. The locale need not be
// installed: Qt and fontconfig take the language from the variables.
// And where fontconfig knows no IPA font at all, only the Noto CJK fonts, a lookup by name would
// give Noto Sans CJK JP, whose PDF text reads 入 as the radical ⼊: the report is still in
// IPAGothic from its file.
TEST(PrandelProgram, TheReportIsTheSameUnderAJapaneseLocale) {
  const std::string japanese = "LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 LANGUAGE=ja";
  // What makes the fault: under these variables fontconfig gives the Japanese name first.
  ASSERT_EQ(output_of("env " + japanese + " fc-match -f '%{family[0]}' IPAGothic"), "IPAゴシック");
  qvt::testing::TempDir dir;
  ASSERT_TRUE(write_file_bytes(dir / "noto-only.conf",
                               "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                               "  <dir>/usr/share/fonts/opentype/noto</dir>\n  <cachedir>" +
                                   (dir / "fontcache").string() + "</cachedir>\n</fontconfig>\n"));
  const std::string noto_only = japanese + " FONTCONFIG_FILE='" + (dir / "noto-only.conf").string() + "'";
  ASSERT_EQ(output_of("env " + noto_only + " fc-match -f '%{family[0]}' IPAGothic"), "Noto Sans CJK JP");
  ASSERT_TRUE(write_file_bytes(dir / "T.PFM", "QVT-TEMPLATE 1\n|  入力データに用いる値\n|  鉛直力 V = {01>~~~~~~~} kN/m\n"));
  ASSERT_TRUE(write_file_bytes(dir / "DM003KAT.PDT",
                               utf8_to_cp932_lossy("入力データの確認\r\n  26  12   9   8   5   3        quay\r\n"
                                                   "$1  T.PFM\r\n01  1035.000\r\n$E\r\n")));
  std::string texts[3];
  const std::string locales[3] = {"LANG=C.UTF-8 LC_ALL=C.UTF-8", japanese, noto_only};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(locales[i]);
    const std::string pdf = "out" + std::to_string(i) + ".pdf";
    ASSERT_EQ(prandel_pdf(dir.path(), pdf, locales[i]), 0) << stderr_of(dir.path());
    const std::string fonts = output_of("pdffonts '" + (dir / pdf).string() + "'");
    EXPECT_NE(fonts.find("IPAGothic"), std::string::npos) << fonts;
    EXPECT_EQ(fonts.find("Noto"), std::string::npos) << fonts;
    for (const std::string& line : split_lines(fonts)) {
      if (line.find("IPAGothic") != std::string::npos) {
        EXPECT_NE(line.find(" yes "), std::string::npos) << line;
      }
    }
    const auto pages = pdf_pages(dir / pdf);
    ASSERT_EQ(pages.size(), 1u);
    texts[i] = pages[0];
    EXPECT_NE(texts[i].find("入力データに用いる値"), std::string::npos) << texts[i];
    EXPECT_NE(texts[i].find("入力データの確認"), std::string::npos) << texts[i];
    EXPECT_NE(texts[i].find("1035.000"), std::string::npos) << texts[i];
  }
  EXPECT_EQ(texts[0], texts[1]);
  EXPECT_EQ(texts[0], texts[2]);
}

// A report lost whole or a record lost inside one ends the run with 1, is named on standard
// error with its file, and leaves its ※ note in the PDF; the report beside it is written whole.
TEST(PrandelProgram, EveryLostReportOrRecordIsNamedInThePdfAndEndsWithOne) {
  namespace fs = std::filesystem;
  const std::string stamp = "  26  12   9   8   5   3        quay\r\n";
  const struct {
    const char* what;
    std::function<void(const fs::path&)> make;  // DM004TEN.PDT in its lost form
    const char* named;
  } cases[] = {
      {"a folder", [](const fs::path& d) { fs::create_directory(d / "DM004TEN.PDT"); },
       "DM004TEN.PDT を読めません（ファイルではなくフォルダです）"},
      {"a dangling link", [](const fs::path& d) { fs::create_symlink(d / "moved.PDT", d / "DM004TEN.PDT"); },
       "DM004TEN.PDT を読めません（リンク先がありません）"},
      {"0 bytes", [](const fs::path& d) { write_file_bytes(d / "DM004TEN.PDT", ""); },
       "DM004TEN.PDT の 1 行目: 空のファイルです"},
      {"CR-only line ends", [&](const fs::path& d) { write_file_bytes(d / "DM004TEN.PDT", "t\r" + stamp.substr(0, stamp.size() - 1) + "$1  T.PFM\r01  1.5\r$E\r"); },
       "DM004TEN.PDT の 1 行目: 行の区切りが CR だけです"},
      {"a field line joined with the next $0",
       [&](const fs::path& d) { write_file_bytes(d / "DM004TEN.PDT", "t\r\n" + stamp + "$1  T.PFM\r\n01  1.5$0  T.PFM\r\n01  2.5\r\n$E\r\n"); },
       "DM004TEN.PDT の 4 行目: 欄の値の中にレコード $0 があります"},
      {"a $0 line dropped",
       [&](const fs::path& d) { write_file_bytes(d / "DM004TEN.PDT", "t\r\n" + stamp + "$1  T.PFM\r\n01  1.5\r\n02  2.5\r\n$E\r\n"); },
       "DM004TEN.PDT の 5 行目: 帳票様式 T.PFM に欄 02 の場所がありません（印刷しません）: 2.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    qvt::testing::TempDir dir;
    ASSERT_TRUE(write_file_bytes(dir / "T.PFM", "QVT-TEMPLATE 1\n|  鉛直力 V = {01>~~~~~~~} kN/m\n"));
    ASSERT_TRUE(write_file_bytes(dir / "DM003KAT.PDT", "t\r\n" + stamp + "$1  T.PFM\r\n01  1035.000\r\n$E\r\n"));
    c.make(dir.path());
    EXPECT_EQ(prandel_pdf(dir.path(), "out.pdf"), 1);
    EXPECT_NE(stderr_of(dir.path()).find(c.named), std::string::npos) << stderr_of(dir.path());
    std::string all;
    for (const std::string& page : pdf_pages(dir / "out.pdf")) all += page;
    // A long note folds at a blank onto the next line: compared without line ends and blanks.
    std::erase(all, '\n');
    std::erase(all, ' ');
    std::string note = std::string("※") + c.named;
    std::erase(note, ' ');
    EXPECT_NE(all.find(note), std::string::npos) << all;
    EXPECT_NE(all.find("1035.000"), std::string::npos) << all;
  }
}

// The PDF's title, which document viewers and file lists show, is the job's name (業務名称)
// from the run's conditions file.
std::string pdf_title(const fs::path& pdf) {
  for (const std::string& line : split_lines(output_of("pdfinfo '" + pdf.string() + "'")))
    if (line.rfind("Title:", 0) == 0) return line.substr(line.find_first_not_of(' ', 6));
  return "(no title)";
}

TEST(PrandelProgram, ThePdfIsTitledWithTheJobsName) {
  qvt::testing::TempDir dir;
  ASSERT_TRUE(write_file_bytes(dir / "DM003KAT.PDT",
                               "t\r\n  26  12   9   8   5   3        quay\r\n$1  JY_KAT99.PFM\r\n$E\r\n"));
  prandel_pdf(dir.path(), "untitled.pdf");
  // Without a conditions file: the project's title of the stamp line, as the footers print.
  EXPECT_EQ(pdf_title(dir / "untitled.pdf"), "quay");
  ASSERT_TRUE(write_file_bytes(dir / "QVTAJKN.CAL", utf8_to_cp932_lossy("*2\r\nx\r\nx\r\nx\r\n  第 3 岸壁の改良  \r\n")));
  prandel_pdf(dir.path(), "titled.pdf");
  EXPECT_EQ(pdf_title(dir / "titled.pdf"), "第 3 岸壁の改良");
}

// A PDF the user has marked read-only is left as it was, named, and the run ends with 1.
TEST(PrandelProgram, AReadOnlyPdfIsNotReplaced) {
  qvt::testing::TempDir dir;
  ASSERT_TRUE(write_file_bytes(dir / "DM003KAT.PDT",
                               "t\r\n  26  12   9   8   5   3        quay\r\n$1  JY_KAT99.PFM\r\n$E\r\n"));
  const std::string older = "%PDF-1.4 the signed report\n";
  ASSERT_TRUE(write_file_bytes(dir / "signed.pdf", older));
  fs::permissions(dir / "signed.pdf", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(prandel_pdf(dir.path(), "signed.pdf"), 1);
  EXPECT_NE(stderr_of(dir.path()).find("signed.pdf は読み取り専用のため、置き換えませんでした"), std::string::npos)
      << stderr_of(dir.path());
  EXPECT_EQ(read_file_bytes(dir / "signed.pdf"), older);
  EXPECT_EQ(fs::status(dir / "signed.pdf").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

TEST(PrandelProgram, AnUnknownCommandLineIsRefused) {
  qvt::testing::TempDir dir;
  EXPECT_EQ(run_in(dir.path(), "'" QVT_BIN_DIR "/PRANDEL' /PRINT"), 1);
  EXPECT_EQ(run_in(dir.path(), "'" QVT_BIN_DIR "/PRANDEL'"), 1);
  EXPECT_NE(stderr_of(dir.path()).find("PRANDEL /PDF FILE"), std::string::npos);
}

}  // namespace
}  // namespace qvt::viewer
