#include "engines/common/print_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/tests/temp_dir.h"
#include "common/textfile.h"
#include "engines/common/tests/golden_file.h"

namespace qvt::engine {
namespace {

std::string cp(std::string_view utf8) { return utf8_to_cp932_lossy(utf8); }

struct Boxes {
  std::vector<std::string> shown;  // "title|text"
  PrintErrorBox sink() {
    return [this](std::string_view title, std::string_view text) {
      shown.push_back(std::string(title) + "|" + std::string(text));
    };
  }
};

// The print data writer's faults while a test writes records of no real template (the tests run
// the writer strict, which would stop at the first).
struct WriterFaults {
  std::vector<std::string> messages;
  PrintWriterFaultHandler previous;
  WriterFaults() {
    previous = set_print_writer_fault_handler(
        [this](const PrintWriterFault& f) { messages.push_back(f.message); });
  }
  ~WriterFaults() { set_print_writer_fault_handler(previous); }
};

// 9 December 2026 08:05:03 UTC.
constexpr const char* kEpoch = "1796803503";

class FixedClock : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("SOURCE_DATE_EPOCH", kEpoch, 1); }
  void TearDown() override { ::unsetenv("SOURCE_DATE_EPOCH"); }
};

TEST_F(FixedClock, StampComesFromTheClockWithATwoDigitYear) {
  const PrintStamp s = stamp_now();
  EXPECT_EQ(s.date, (std::array<int, 3>{26, 12, 9}));
  EXPECT_EQ(s.time, (std::array<int, 3>{8, 5, 3}));
}

TEST(PrintFile, RecordsAndTemplatesMatchTheGoldenFiles) {
  qvt::testing::TempDir dir;
  Boxes boxes;
  WriterFaults faults;

  PrintFile pdt;
  ASSERT_TRUE(pdt.open(dir / "DM000BLK.PDT", boxes.sink()));
  pdt.case_title_line(cp("改良地盤系重量及び浮力"), 0);
  write_report_header(pdt, PrintStamp{{26, 12, 9}, {8, 5, 3}}, "abc");
  pdt.page_record("QVT_BWT.PFM");
  pdt.block_record("QVT_BK00.PFM");
  pdt.text_record(0, cp("《ブロック１》"));
  pdt.keep_record(5);
  pdt.table_start();
  pdt.block_record("QVT_BK00.PFM");
  pdt.text_record(1, "W$SV$Z");
  pdt.repeat_header("QVT_BK03.PFM");
  pdt.text_record(2, "m$U2$Z");
  pdt.block_record("QVT_BK01.PFM");
  pdt.number_record(5, format_text("%10.3lf", 12.3456));
  pdt.block_record("QVT_BK02.PFM");
  pdt.repeat_header_end();
  pdt.table_end();

  // A generated table named by the record written while the print data is still open.
  PrintFile pfm;
  ASSERT_TRUE(pfm.open(dir / "M_BLKV_A.PFM", boxes.sink()));
  TableTemplate table("M_BLKV_A.PFM", {4, 18, 12, 18, 10, 14});
  table.add_row("3,3,3,3,3,3", cp("番号,名称,鉛直力,作用位置,モーメント,備考"),
                "1011,1011,1011,1011,1011,1011");
  table.add_row("3,3,3,3,3,3", cp(",,(kN/m),(m),(kN･m/m),"), "1110,1110,1110,1110,1110,1110");
  const char* names[] = {"ブロック１", "ブロック２", "ブロック３"};
  const double v[3][3] = {{10, 1.5, 15}, {12, 2.5, 30}, {8, 0, 0}};
  for (int i = 0; i < 3; ++i) {
    char text[128];
    std::snprintf(text, sizeof text, "%d,%s,%10.3lf,%10.3lf,%10.3lf,", i + 1,
                  cp(names[i]).c_str(), v[i][0], v[i][1], v[i][2]);
    table.add_row("1,2,1,1,1,2", text, "1010,1010,1010,1010,1010,1010",
                  "1110,1110,1110,1110,1110,1110");
  }
  table.add_row("3,@,1,@,1,2",
                TableTemplate::cells({cp("合計"), "@", "    30.000", "@", "    45.000", ""}),
                "1111,@,1111,@,1111,1111");
  EXPECT_EQ(table.row_count(), 6);
  table.write_to(pfm);
  ASSERT_TRUE(pfm.close(boxes.sink()));
  pdt.block_record("M_BLKV_A.PFM");

  pdt.keep_record(7, 2);
  pdt.page_record("QVT_BWT.PFM", "M_BLKDV.PZK");
  pdt.figure_page_record("M_FRKDV.PZK");
  pdt.end_record();
  ASSERT_TRUE(pdt.close(boxes.sink()));

  PrintFile txt;
  ASSERT_TRUE(txt.open(dir / "FRKNI_03.PFM", boxes.sink()));
  const std::vector<std::string> lines{"", cp("《ブロック１》 浮力は作用しない")};
  write_text_template(txt, "FRKNI_03.PFM", 2, lines);
  ASSERT_TRUE(txt.close(boxes.sink()));

  EXPECT_TRUE(boxes.shown.empty());
  // The records are written as they stand; the one field the repeated head does not have is
  // named by the writer, which knows the head's fields from the shipped template.
  EXPECT_EQ(faults.messages,
            std::vector<std::string>{"帳票様式 QVT_BK03.PFM に欄 02 はありません: m$U2$Z"});
  for (const char* name : {"DM000BLK.PDT", "M_BLKV_A.PFM", "FRKNI_03.PFM"})
    EXPECT_TRUE(testing::file_matches_golden(testing::golden_folder("common") / name, dir / name));
}

// The engines' field records take the print data writer's rule for the template in use, which
// the file knows from every record, also one written by hand: the toe pressure page's field 02
// (the allowable stress) has 10 columns, so 1000000.000 (11) is set narrower and the top of
// the allowable stresses' range, 100000.000, is written unchanged.
TEST(PrintFile, FieldRecordsTakeTheWritersRuleForTheTemplateInUse) {
  qvt::testing::TempDir dir;
  PrintFile f;
  ASSERT_TRUE(f.open(dir / "DM007TAN.PDT", nullptr));
  f.page_record("JJ_TAN01.PFM");
  EXPECT_EQ(f.current_template(), "JJ_TAN01.PFM");
  EXPECT_EQ(f.number_record(2, "1000000.000"), FieldFit::narrowed);
  EXPECT_EQ(f.number_record(2, "100000.000"), FieldFit::fits);
  f.block_record("M_BLKV_A.PFM");
  EXPECT_EQ(f.current_template(), "M_BLKV_A.PFM");
  ASSERT_TRUE(f.close(nullptr));
  EXPECT_EQ(read_file_bytes(dir / "DM007TAN.PDT").value_or(""),
            "$1  JJ_TAN01.PFM\r\n02  $N1000000.000\r\n02  100000.000\r\n$0  M_BLKV_A.PFM\r\n$E  4\r\n");
}

TEST(PrintFile, FigureOnlyPageHasEighteenBlanks) {
  qvt::testing::TempDir dir;
  PrintFile f;
  ASSERT_TRUE(f.open(dir / "X.PDT", nullptr));
  f.figure_page_record("M_BLKDV.PZK");
  // A template name of 16 bytes or more leaves no blank before the figure.
  f.block_record("ABCDEFGHIJKLMNOP", "F.PZK");
  ASSERT_TRUE(f.close(nullptr));
  EXPECT_EQ(read_file_bytes(dir / "X.PDT").value_or(""),
            "$1" + std::string(18, ' ') + "M_BLKDV.PZK\r\n$0  ABCDEFGHIJKLMNOPF.PZK\r\n$E  2\r\n");
}

// A print data file ends with "$E" once, whether its writer wrote it or not, with the count of
// the lines before it ("$E  2": the title and the field), so a line lost later is named; a template gets
// none; a file its writer never closed (the engine stopped on the way) has none, so the viewer
// can tell it was cut short.
TEST(PrintFile, PrintDataEndsWithItsEndRecord) {
  qvt::testing::TempDir dir;
  WriterFaults faults;  // field records of no template
  struct Case {
    const char* name;
    bool end_record, close;
    const char* bytes;
  };
  const Case cases[] = {
      {"DM000BLK.PDT", false, true, "t\r\n00  1\r\n$E  2\r\n"},
      {"dm003kat.pdt", false, true, "t\r\n00  1\r\n$E  2\r\n"},
      {"DM0000JS.PDT", true, true, "t\r\n00  1\r\n$E  2\r\n"},
      {"M_BLKV_A.PFM", false, true, "t\r\n00  1\r\n"},
      {"DM001KJU.PDT", false, false, "t\r\n00  1\r\n"},
  };
  for (const Case& c : cases) {
    {
      PrintFile f;
      ASSERT_TRUE(f.open(dir / c.name, nullptr));
      f.title_line("t");
      f.number_record(0, "1");
      if (c.end_record) f.end_record();
      if (c.close) {
        EXPECT_TRUE(f.close(nullptr));
      }
    }
    EXPECT_EQ(read_file_bytes(dir / c.name).value_or(""), c.bytes) << c.name;
  }
}

// A print data file takes records only: a line of a template's or figure's form written into
// one is the writer's fault, named (and written, so a user's run goes on); into a template it is
// the file's own line.
TEST(PrintFile, ALineThatIsNoRecordIsAFaultInPrintDataOnly) {
  qvt::testing::TempDir dir;
  WriterFaults faults;
  for (const char* name : {"M_BLKV_A.PFM", "DM000BLK.PDT"}) {
    PrintFile f;
    ASSERT_TRUE(f.open(dir / name, nullptr));
    f.form_line("01  1.000");
    EXPECT_TRUE(f.close(nullptr));
  }
  EXPECT_EQ(read_file_bytes(dir / "M_BLKV_A.PFM").value_or(""), "01  1.000\r\n");
  EXPECT_EQ(read_file_bytes(dir / "DM000BLK.PDT").value_or(""), "01  1.000\r\n$E  1\r\n");
  ASSERT_EQ(faults.messages.size(), 1u);
  EXPECT_NE(faults.messages[0].find("DM000BLK.PDT"), std::string::npos) << faults.messages[0];
}

TEST(PrintFile, FileThatCannotBeCreatedIsFatal) {
  qvt::testing::TempDir dir;
  Boxes boxes;
  const auto path = dir / "missing-folder" / "DM000BLK.PDT";
  PrintFile f;
  EXPECT_FALSE(f.open(path, boxes.sink()));
  EXPECT_FALSE(f.is_open());
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0], "error|印字用ファイル(" + path.string() + ")がオープンできません.");
  // Records written regardless go nowhere and do no harm.
  f.end_record();
}

TEST(PrintFile, WriteFailureIsReportedOnClose) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  Boxes boxes;
  WriterFaults faults;  // field records of no template
  PrintFile f;
  ASSERT_TRUE(f.open("/dev/full", boxes.sink()));
  for (int i = 0; i < 2000; ++i) f.text_record(i % 64, "0123456789012345678901234567890");
  EXPECT_FALSE(f.close(boxes.sink()));
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0], "error|印字用ファイル(/dev/full)に書き込めません.");
}

// A NaN or an infinity formatted for a report, in whatever argument position: the file takes no
// more text from then on, so neither "nan" nor "inf" reaches it, and closing it fails.
TEST(PrintFile, ANonFiniteNumberIsRefused) {
  qvt::testing::TempDir dir;
  const double nan = std::nan(""), inf = HUGE_VAL;
  struct Case {
    const char* name;
    std::function<void(PrintFile&)> write;
    bool refused;
  };
  const Case cases[] = {
      {"finite",
       [](PrintFile& f) { f.title_line(format_text("%5.2f %d %s %ld", 1.5, 3, "x", 7L)); }, false},
      {"printf",
       [&](PrintFile& f) { f.title_line(format_text("%d %s %*.*f", 3, "a", 8, 3, nan)); }, true},
      {"after a long",
       [&](PrintFile& f) { f.title_line(format_text("%lld,%lf", 1LL << 40, -inf)); }, true},
      {"percent sign first",
       [&](PrintFile& f) { f.title_line(format_text("%%%c%e", 'c', inf)); }, true},
      {"format_text",
       [&](PrintFile& f) { f.number_record(1, format_text("%8.3lf", nan)); }, true},
      {"format_cp932", [&](PrintFile& f) { f.title_line(format_cp932("γ=%5.3f", inf)); }, true},
      {"not a real",
       [](PrintFile& f) { f.title_line(format_text("%s%x%c", "nan", 255, 'i')); }, false},
  };
  for (const Case& c : cases) {
    Boxes boxes;
    PrintFile f;
    const auto path = dir / "DM000TST.PDT";
    ASSERT_TRUE(f.open(path, boxes.sink()));
    f.title_line("head");
    c.write(f);
    f.end_record();
    EXPECT_EQ(f.close(boxes.sink()), !c.refused) << c.name;
    const std::string bytes = read_file_bytes(path).value_or("");
    if (c.refused) {
      EXPECT_EQ(bytes, "head\r\n") << c.name;
      ASSERT_EQ(boxes.shown.size(), 1u) << c.name;
      EXPECT_EQ(boxes.shown[0], "error|印字用ファイル(" + path.string() +
                                    ")に数値でない値 (非数または無限大) を書き込もうとしました.")
          << c.name;
    } else {
      EXPECT_TRUE(boxes.shown.empty()) << c.name;
      EXPECT_NE(bytes.find("$E"), std::string::npos) << c.name;
    }
  }
  // A watch of its own, as the hand-over writers keep.
  const NonFiniteWatch watch;
  EXPECT_EQ(format_text("%.1f", 2.25), "2.2");
  EXPECT_TRUE(watch.clean());
  (void)format_text("%f", nan);
  EXPECT_FALSE(watch.clean());
}

// A generated table's column takes its widest cell without the padding its alignment may give
// up, so a number wider than planned widens its column rather than running across the rule:
//   "   123456789.000 " right-aligned (1) needs 14 columns (its leading blanks given up, its
//   trailing blank kept off the rule) in the planned 10;
//   " name " left-aligned (2) needs 5 ("name" after its leading blank), within 6;
//   a heading joined over both columns, 24 columns of "x", widens the last one it spans to
//   24 - 6 = 18;
//   the ordinary cells of a table keep its planned widths; a table that would pass the page's
//   100 columns keeps them too, and its cell without room is set narrower.
TEST(TableTemplate, AColumnTakesItsWidestCell) {
  TableTemplate ordinary("T.PFM", {6, 10});
  ordinary.add_row("2,1", " name ,   123.456 ", "1111,1111");
  EXPECT_EQ(ordinary.fitted_widths(), (std::vector<int>{6, 10}));

  TableTemplate wide("T.PFM", {6, 10});
  wide.add_row("2,1", " name ,   123456789.000 ", "1111,1111");
  EXPECT_EQ(wide.fitted_widths(), (std::vector<int>{6, 14}));
  wide.add_row("2,@", std::string(24, 'x') + ",@", "1111,@");
  EXPECT_EQ(wide.fitted_widths(), (std::vector<int>{6, 18}));

  TableTemplate past_the_page("T.PFM", {50, 45});
  past_the_page.add_row("2,1", " name ," + std::string(60, '9') + " ", "1111,1111");
  EXPECT_EQ(past_the_page.fitted_widths(), (std::vector<int>{50, 45}));

  // As written: the widened table holds its number as it is; the one that cannot widen sets
  // its number narrower in its 45 columns (61 of them, more than half).
  qvt::testing::TempDir dir;
  auto written = [&](const TableTemplate& t) {
    PrintFile f;
    EXPECT_TRUE(f.open(dir / "T.PFM", nullptr));
    t.write_to(f);
    EXPECT_TRUE(f.close(nullptr));
    return read_file_bytes(dir / "T.PFM").value_or("");
  };
  const std::string w = written(wide);
  EXPECT_NE(w.find("\r\n6,18\r\n"), std::string::npos) << w;
  EXPECT_NE(w.find(" name ,   123456789.000 \r\n"), std::string::npos) << w;
  const std::string p = written(past_the_page);
  EXPECT_NE(p.find("\r\n50,45\r\n"), std::string::npos) << p;
  EXPECT_NE(p.find("$N" + std::string(60, '9')), std::string::npos) << p;
}

// Terms added after a first one take the sign the sum gives them: a negative one is subtracted
// by its magnitude, one that prints as zero is added.
TEST(WorkingNotation, TermsAddedInAWorkingCarryTheirOwnSign) {
  const struct {
    std::vector<double> terms;
    const char* text;
  } cases[] = {{{12, -848.25}, "＋ 12.000 － 848.250"},
               {{-848.25}, "－ 848.250"},
               {{3.5, 0.0}, "＋ 3.500 ＋ 0.000"},
               {{-0.0004}, "＋ 0.000"},
               {{-0.0005}, "－ 0.001"},
               {{}, ""}};
  for (const auto& c : cases)
    EXPECT_EQ(cp932_to_utf8_lossy(added_terms_text(c.terms)), c.text) << c.text;
}

// A subtracted term is subtracted by its value as printed; a negative one is added by its size
// and one that prints as zero is subtracted.
TEST(WorkingNotation, ATermSubtractedInAWorkingIsAddedByItsSizeWhenNegative) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{4733.689, "－ 4733.689"}, {-500, "＋ 500.000"},        {0.0, "－ 0.000"},
               {-0.0, "－ 0.000"},        {-0.0004, "－ 0.000"},        {-0.0005, "＋ 0.001"},
               {123456.789, "－ 123456.789"}};
  for (const auto& c : cases)
    EXPECT_EQ(cp932_to_utf8_lossy(subtracted_term_text(c.value)), c.text) << c.value;
}

// A factor of a product keeps its sign inside brackets, so "×" is never followed by a sign a
// reader takes for an operator; one that prints as zero has none.
TEST(WorkingNotation, ANegativeFactorStandsInBrackets) {
  const struct {
    double value;
    int columns;
    const char* text;
  } cases[] = {{-1.419, 8, "(-1.419)"},  {1.419, 8, "   1.419"},     {-52.223, 8, "(-52.223)"},
               {-52.223, 10, " (-52.223)"}, {-0.0004, 6, " 0.000"},  {0.0, 6, " 0.000"},
               {-0.0006, 8, "(-0.001)"},  {-1234.5, 6, "(-1234.500)"}};
  for (const auto& c : cases) EXPECT_EQ(factor_text(c.value, c.columns), c.text) << c.value;
}

}  // namespace
}  // namespace qvt::engine
