#include "common/print_writer.h"

#include "common/cp932.h"
#include "common/shipped_template_fields.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace qvt {
namespace {

// A template of four fields: a number right-aligned in 8 columns; a text of 5 columns with 7
// more blanks after it (room 12: up to one blank before the next text); a note of 10 columns
// that goes on in a second note field of 10.
constexpr PrintFieldPlace kPlaces[] = {
    {1, 8, 8, '>'},
    {2, 5, 12, '<'},
    {3, 10, 10, '<'},
};
constexpr PrintTemplateFields kCatalog[] = {{"A.PFM", kPlaces}, {"B.PFM", {}}};

std::string sj(const char* utf8) { return utf8_to_cp932_lossy(utf8); }

TEST(PrintTextColumns, CountTheColumnsThePageGivesInBothEncodings) {
  // Full-width characters take two columns, ASCII and half-width katakana one, the escapes
  // none, and the narrow mark at the start none.
  struct Case {
    const char* utf8;
    int columns;
  } cases[] = {
      {"12.500", 6},      {"σ＝12.5", 8}, {"ｶﾅ1", 3}, {"m$U2$Z", 2},
      {"W$SV$Z ＝ 1", 7}, {"$N1234", 4},  {"a$N", 3}, {"", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(print_text_columns(c.utf8, PrintText::utf8), c.columns) << c.utf8;
    EXPECT_EQ(print_text_columns(sj(c.utf8), PrintText::cp932), c.columns) << c.utf8;
  }
}

// The rule, case by case, for CP932 and UTF-8 texts alike.
TEST(FitField, WritesWhatFitsUnchangedAndSetsNarrowerWhatDoesNot) {
  struct Case {
    const char* what;
    int field;
    const char* utf8;
    FieldFit fit;
    std::vector<std::pair<int, const char*>> records;  // UTF-8
  } cases[] = {
      {"fits", 1, "  12.500", FieldFit::fits, {{1, "  12.500"}}},
      // 12 columns with the printf padding, 8 without: the viewer gives the padding up.
      {"fits without its padding", 1, "    1234.567", FieldFit::fits, {{1, "    1234.567"}}},
      {"full-width fits", 1, "σ＝12.5", FieldFit::fits, {{1, "σ＝12.5"}}},
      {"escapes take no column", 1, "W$SV$Z123456", FieldFit::fits, {{1, "W$SV$Z123456"}}},
      // 10 columns in 8: scale 0.8; the padding is not written with the mark.
      {"needs narrowing", 1, " 100000.000", FieldFit::narrowed, {{1, "$N100000.000"}}},
      {"marked already: marked once", 1, "$N100000.000", FieldFit::narrowed, {{1, "$N100000.000"}}},
      {"half-width katakana", 1, "ｶﾅ12345678", FieldFit::narrowed, {{1, "$Nｶﾅ12345678"}}},
      // Exactly twice the width is the narrowest allowed; one column more is too wide.
      {"half as narrow", 1, "1234567890123456", FieldFit::narrowed, {{1, "$N1234567890123456"}}},
      {"too wide even narrowed", 1, "12345678901234567", FieldFit::too_wide,
       {{1, "$N12345678901234567"}}},
      // A left-aligned text runs on into the blanks after its place, up to one before the next
      // text (12 columns), never further.
      {"into the blanks after it", 2, "abcdefghijkl", FieldFit::fits, {{2, "abcdefghijkl"}}},
      {"full-width into the blanks", 2, "あいうえおか", FieldFit::fits, {{2, "あいうえおか"}}},
      {"past the blank it keeps", 2, "abcdefghij ", FieldFit::fits, {{2, "abcdefghij "}}},
      {"onto the blank it keeps", 2, "abcdefghijklm", FieldFit::too_wide, {{2, "$Nabcdefghijklm"}}},
      // A note is never folded into another field (its writer folds it into lines first): what
      // is too long for its place is set narrower.
      {"note fits", 3, "short note", FieldFit::fits, {{3, "short note"}}},
      {"long note set narrower", 3, "ab cd efgh ijklmn", FieldFit::narrowed,
       {{3, "$Nab cd efgh ijklmn"}}},
  };
  for (const PrintText encoding : {PrintText::cp932, PrintText::utf8}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (encoding == PrintText::cp932 ? " (CP932)" : " (UTF-8)"));
      const auto in = [&](const char* utf8) {
        return encoding == PrintText::cp932 ? sj(utf8) : std::string(utf8);
      };
      const FittedField f = fit_field(c.field, in(c.utf8), kPlaces, encoding);
      EXPECT_EQ(f.fit, c.fit);
      std::vector<std::pair<int, std::string>> expected;
      for (const auto& [n, t] : c.records) expected.emplace_back(n, in(t));
      EXPECT_EQ(f.records, expected);
    }
  }
}

// A generated table's row: each cell by the same rule in its column's width (joined cells'
// widths added); the cells that fit are written unchanged, commas and joins kept.
TEST(FitTableRow, SetsNarrowerTheCellsWithoutRoomInTheirColumns) {
  const int widths[] = {4, 6, 6};
  struct Case {
    const char* what;
    const char* align;
    const char* cells;
    const char* fitted;
    bool too_wide;
  } cases[] = {
      {"all fit", "1,2,1", "1,name,12.500", "1,name,12.500", false},
      {"padding given up", "1,2,1", "  1,name  ,  12.500", "  1,name  ,  12.500", false},
      // 11 columns in 6: scale 0.55; "名称の長い行" is 12 columns in 6, the narrowest allowed.
      {"a number too wide", "1,2,1", "1,name,1234567.890", "1,name,$N1234567.890", false},
      {"a full-width name", "1,2,1", "1,名称の長い行,1.0", "1,$N名称の長い行,1.0", false},
      // "合計" and its joined cell take 4 + 6 = 10 columns.
      {"a joined cell", "3,@,1", "合計の内訳,@,1.0", "合計の内訳,@,1.0", false},
      {"a joined cell too narrow", "3,@,1", "合計とその内訳,@,1.0", "$N合計とその内訳,@,1.0", false},
      {"too wide even narrowed", "1,2,1", "1,name,1234567890123", "1,name,$N1234567890123", true},
      {"empty cells", "1,2,1", ",,", ",,", false},
  };
  for (const PrintText encoding : {PrintText::cp932, PrintText::utf8}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      const auto in = [&](const char* utf8) {
        return encoding == PrintText::cp932 ? sj(utf8) : std::string(utf8);
      };
      bool too_wide = false;
      EXPECT_EQ(fit_table_row(widths, c.align, in(c.cells), encoding, &too_wide), in(c.fitted));
      EXPECT_EQ(too_wide, c.too_wide);
    }
  }
}

struct Collected {
  std::vector<std::string> lines;
  std::vector<PrintWriterFault> faults;
  PrintWriterFaultHandler previous;
  Collected() {
    previous = set_print_writer_fault_handler([this](const PrintWriterFault& f) { faults.push_back(f); });
  }
  ~Collected() { set_print_writer_fault_handler(previous); }
  PrintDataWriter writer(PrintText encoding, std::span<const PrintTemplateFields> catalog = kCatalog) {
    return PrintDataWriter(encoding, catalog, [this](std::string_view l) { lines.emplace_back(l); });
  }
};

TEST(StampLine, BothFormsWorkedByHand) {
  const PrintStamp s{{26, 12, 9}, {8, 5, 3}};
  // Six numbers right-aligned in 4, then 8 blanks and the title ...
  EXPECT_EQ(stamp_line_text(s, "abc", StampForm::title_after_blanks),
            "  26  12   9   8   5   3        abc");
  // ... or the title right-aligned in 15: 12 blanks and abc.
  EXPECT_EQ(stamp_line_text(s, "abc", StampForm::title_right_aligned),
            "  26  12   9   8   5   3            abc");
  // A longer title is written whole; a line break ends it.
  EXPECT_EQ(stamp_line_text(s, "ABCDEFGHIJKLMNOPQ", StampForm::title_right_aligned),
            "  26  12   9   8   5   3ABCDEFGHIJKLMNOPQ");
  EXPECT_EQ(stamp_line_text(s, "abc\r\nxyz", StampForm::title_after_blanks),
            "  26  12   9   8   5   3        abc");
  // Widths count CP932 bytes: a title of 5 full-width characters is 10 bytes, 5 blanks before.
  EXPECT_EQ(stamp_line_text(s, sj("岸壁設計例"), StampForm::title_right_aligned),
            "  26  12   9   8   5   3     " + sj("岸壁設計例"));
}

TEST(TitleLine, CaseLabelAfter22Bytes) {
  // 10 full-width characters are 20 bytes: 2 blanks make 22, then the label.
  EXPECT_EQ(case_title_text(sj("改良地盤系の地盤反力"), 0),
            sj("改良地盤系の地盤反力  〈常  時〉"));
  EXPECT_EQ(case_title_text(sj("改良地盤系の地盤反力"), 1),
            sj("改良地盤系の地盤反力  〈地震時〉"));
  // A title of 22 bytes or more is not cut.
  EXPECT_EQ(case_title_text(sj("改良地盤系重量及び浮力と"), 0),
            sj("改良地盤系重量及び浮力と〈常  時〉"));
  EXPECT_EQ(case_label(0).size(), 10u);
}

// The one fold, on a worked sum: the head and its first term one piece, a line may end after
// any term, the total goes with the last term where it has room. Counted by hand in columns of
// 16 with an indent of 2: "sum = 1x2" 9, " + 3x4" and " + 5x6" 6 each, " = 44" 5.
TEST(FoldPieces, EndsALineAtTheLastPlaceWithinItsColumns) {
  const FoldPiece sum[] = {{"sum = 1x2", 9, FoldBreak::chosen},
                           {" + 3x4", 6, FoldBreak::chosen},
                           {" + 5x6", 6, FoldBreak::chosen},
                           {" = 44", 5, FoldBreak::none}};
  const struct {
    int columns;
    std::vector<std::string> lines;
  } cases[] = {
      {26, {"sum = 1x2 + 3x4 + 5x6 = 44"}},  // 26 columns: one line
      // 9 + 6 = 15 within 16, + 6 is 21: the line ends after the second term; the next drops
      // its blank and goes on after the indent: 2 + 5 + 5 = 12.
      {16, {"sum = 1x2 + 3x4", "  + 5x6 = 44"}},
      // The first piece alone is wider than 8: it stands on its line, and so does each after.
      {8, {"sum = 1x2", "  + 3x4", "  + 5x6", "  = 44"}},
  };
  for (const auto& c : cases) EXPECT_EQ(fold_pieces(sum, c.columns, "  "), c.lines) << c.columns;
}

// A text: a blank or a "、" is chosen before a character, a sub- or superscript is never parted,
// the text's own leading blanks are no place to end a line; in either encoding.
TEST(FoldText, EndsALineAtABlankOrAfterACommaAndNeverWithinAScript) {
  const struct {
    const char* utf8;
    int columns;
    std::vector<std::string> lines;
  } cases[] = {
      {"ab cde", 5, {"ab", "  cde"}},
      {"abcdef", 4, {"abcd", "  ef"}},                   // no blank: at a character
      {"ああ、いいいい", 10, {"ああ、", "  いいいい"}},  // after "、" (6 columns)
      {"ab$Scd$Z", 3, {"ab", "  $Scd$Z"}},  // a subscript whole, even wider than its line
      {"    abcdef", 6, {"    ab", "  cdef"}},           // the leading blanks stay whole
  };
  for (const auto& c : cases) {
    std::vector<std::string> cp932_lines;
    for (const std::string& l : c.lines) cp932_lines.push_back(sj(l.c_str()));
    EXPECT_EQ(fold_text(c.utf8, PrintText::utf8, c.columns, "  "), c.lines) << c.utf8;
    EXPECT_EQ(fold_text(sj(c.utf8), PrintText::cp932, c.columns, "  "), cp932_lines) << c.utf8;
  }
}

TEST(PrintDataWriter, FollowsTheTemplateInUseFromTheRecordsThatPassThrough) {
  Collected c;
  PrintDataWriter w = c.writer(PrintText::cp932);
  EXPECT_EQ(w.current_template(), "");
  w.page_record("A.PFM", "FIG.PZK");
  EXPECT_EQ(c.lines.back(), "$1  A.PFM           FIG.PZK");
  EXPECT_EQ(w.current_template(), "A.PFM");
  w.follow("$H  B.PFM");  // a repeated head, written by hand: its fields follow
  EXPECT_EQ(w.current_template(), "B.PFM");
  w.repeat_header_end(RecordBlanks::none);  // the short form ends it: the placed template's again
  EXPECT_EQ(c.lines.back(), "$H");
  EXPECT_EQ(w.current_template(), "A.PFM");
  w.repeat_header("B.PFM");
  w.repeat_header_end();
  EXPECT_EQ(w.current_template(), "A.PFM");
  w.figure_page_record("FIG.PZK");
  EXPECT_EQ(c.lines.back(), "$1                  FIG.PZK");
  EXPECT_EQ(w.current_template(), "");
  w.follow("$0  B.PFM");
  EXPECT_EQ(w.current_template(), "B.PFM");
  w.block_record("A.PFM");
  EXPECT_EQ(c.lines.back(), "$0  A.PFM");
  EXPECT_EQ(w.field_record(1, " 100000.000"), FieldFit::narrowed);
  EXPECT_EQ(c.lines.back(), "01  $N100000.000");
  EXPECT_EQ(w.field_record(3, "short note"), FieldFit::fits);
  EXPECT_EQ(c.lines.back(), "03  short note");
  EXPECT_TRUE(c.faults.empty());
}

// Every line of a print data file is one of the writer's records: each form as the viewer reads
// it, the table records in both forms the pages use.
TEST(PrintDataWriter, WritesEveryRecordOfAPrintDataFile) {
  Collected c;
  PrintDataWriter w = c.writer(PrintText::cp932);
  w.title_line("title");
  w.keep_record(5);
  w.keep_record(7, 2);
  w.table_start();
  w.table_start(RecordBlanks::none);
  w.repeat_header("B.PFM");
  w.repeat_header_end();
  w.table_end();
  w.table_end(RecordBlanks::none);
  w.end_record();
  EXPECT_EQ(c.lines, (std::vector<std::string>{"title", "$R  5", "$R   7", "$T  ", "$T", "$H  B.PFM",
                                               "$H  ", "$L  ", "$L", "$E"}));
  EXPECT_TRUE(c.faults.empty());
}

TEST(PrintDataWriter, AFieldItsTemplateDoesNotHaveIsAFaultNamedAndWrittenAsItStands) {
  Collected c;
  PrintDataWriter w = c.writer(PrintText::utf8);
  w.field_record(1, "before any template");
  w.page_record("A.PFM");
  w.field_record(7, "7.5");
  w.block_record("B.PFM");  // generated or without fields
  w.field_record(1, "1.0");
  w.block_record("A.PFM");
  w.field_record(1, "123456789012345678");  // too wide even set narrower
  ASSERT_EQ(c.faults.size(), 4u);
  EXPECT_EQ(c.faults[0].message, "帳票様式 （なし） に欄 01 はありません: before any template");
  EXPECT_EQ(c.faults[1].message, "帳票様式 A.PFM に欄 07 はありません: 7.5");
  EXPECT_EQ(c.faults[2].message, "帳票様式 B.PFM に欄 01 はありません: 1.0");
  EXPECT_EQ(c.faults[3].message,
            "帳票様式 A.PFM の欄 01 の値は文字幅を半分に狭めても欄に収まりません: 123456789012345678");
  // The first three are the writer's own (the tests stop on them); the last comes of the value.
  for (int k = 0; k < 4; ++k) EXPECT_EQ(c.faults[k].writer_fault, k < 3) << k;
  EXPECT_EQ(w.faults().size(), 4u);
  EXPECT_EQ(c.lines[0], "01  before any template");
  EXPECT_EQ(c.lines[2], "07  7.5");
  EXPECT_EQ(c.lines.back(), "01  $N123456789012345678");
}

// The kinds of the fields agree with what the writers put there both ways: a value stated a
// number in a text's field, a text stated in a number's, and anything that reads as no number in
// a number's field (but a form declared for it) are the writer's own faults.
TEST(PrintDataWriter, AValueOfTheOtherKindThanItsFieldIsTheWritersFault) {
  static constexpr PrintFieldPlace kKinded[] = {
      {1, 8, 8, '>', 0, 0, 'n'},
      {2, 6, 6, '<', 0, 10, 't'},
      {3, 60, 60, '<', 1, 10, 'w'},
  };
  static constexpr PrintFieldForm kForms[] = {{1, "未改良土なし"}};
  static constexpr PrintTemplateFields kKindedCatalog[] = {{"K.PFM", kKinded, kForms}};
  struct Case {
    int field;
    char stated;  // 'n' number_record, 't' text_record, 'm' mark_record, ' ' field_record
    const char* value;
    const char* fault;  // nullptr: none
  };
  const Case cases[] = {
      {1, 'n', "  -4.339", nullptr},
      {1, 'n', "|-4.339|", nullptr},          // a stress judged by its size
      {1, 'n', " (-1.419)", nullptr},         // a negative factor in a product
      {1, 'n', "────", nullptr},              // does not apply
      {1, 'n', "未改良土なし", nullptr},      // the form declared for it
      {1, 'n', "$N123456789.000", nullptr},
      {1, ' ', "", nullptr},                  // a blank is the viewer's to name
      {2, 't', "ＯＫ", nullptr},
      {2, ' ', "12.5", nullptr},              // not stated: a text's field may hold digits
      {1, 'n', "abc", "帳票様式 K.PFM の欄 01 は数値の欄ですが、数値として読めない値を書きました: abc"},
      {1, ' ', "1e308", "帳票様式 K.PFM の欄 01 は数値の欄ですが、数値として読めない値を書きました: 1e308"},
      {1, 'n', "1.0E+400", "帳票様式 K.PFM の欄 01 は数値の欄ですが、数値として読めない値を書きました: 1.0E+400"},
      {1, 'n', "1.2.3", "帳票様式 K.PFM の欄 01 は数値の欄ですが、数値として読めない値を書きました: 1.2.3"},
      {1, 't', "12.000", "帳票様式 K.PFM の欄 01 は数値の欄ですが、文字を書きました: 12.000"},
      {2, 'n', "12.000", "帳票様式 K.PFM の欄 02 は文字の欄ですが、数値を書きました: 12.000"},
      // A working's operands and value are numbers; a number alone is no working.
      {3, 't', "(36.000 ＋ 36.002)×0.001 ＝ 0.072 kN/m", nullptr},
      {3, ' ', "＝ 1/2.500×(1.018×4.000) ＋ 33.040", nullptr},
      {3, 't', "1.2.3×320.000 ＝ 384.000",
       "帳票様式 K.PFM の欄 03 は計算式の欄ですが、数値として読めない項がある式を書きました: 1.2.3×320.000 ＝ 384.000"},
      {3, ' ', "1e308 ＋ 2.000 ＝ 2.000",
       "帳票様式 K.PFM の欄 03 は計算式の欄ですが、数値として読めない項がある式を書きました: 1e308 ＋ 2.000 ＝ 2.000"},
      {3, 'n', "0.072", "帳票様式 K.PFM の欄 03 は文字の欄ですが、数値を書きました: 0.072"},
      // The mark that a value does not apply stands in a field of either kind, and nothing else
      // is written as it.
      {1, 'm', "────", nullptr},
      {2, 'm', "－", nullptr},
      {1, 'm', "12.000", "帳票様式 K.PFM の欄 01 に「該当しない」の記号のほかを書きました: 12.000"},
  };
  for (const PrintText encoding : {PrintText::utf8, PrintText::cp932}) {
    for (const Case& k : cases) {
      Collected c;
      PrintDataWriter w = c.writer(encoding, kKindedCatalog);
      w.page_record("K.PFM");
      const std::string value = encoding == PrintText::cp932 ? sj(k.value) : k.value;
      if (k.stated == 'n') w.number_record(k.field, value);
      else if (k.stated == 't') w.text_record(k.field, value);
      else if (k.stated == 'm') w.mark_record(k.field, value);
      else w.field_record(k.field, value);
      const std::string where = std::string(k.value) + " into " + std::to_string(k.field);
      if (!k.fault) {
        EXPECT_TRUE(c.faults.empty()) << where << ": " << (c.faults.empty() ? "" : c.faults[0].message);
      } else {
        ASSERT_EQ(c.faults.size(), 1u) << where;
        EXPECT_EQ(c.faults[0].message, k.fault);
        EXPECT_TRUE(c.faults[0].writer_fault);
      }
      // Written all the same, so a user's run goes on.
      EXPECT_EQ(c.lines.size(), 2u) << where;
    }
  }
}

// A working reads as numbers joined by operations when each piece between them is a number as
// the writers print one; the piece that is none is the one named.
TEST(PrintWorking, EachOperandAndTheValueReadAsNumbers) {
  const struct {
    const char* working;
    const char* bad;  // nullptr: reads
  } cases[] = {
      {"(36.000 ＋ 36.002)×0.001 ＝ 0.072 kN/m", nullptr},
      {"＝ (181.482 － 181.482)/16.000×(16.000 － 3.000) ＋ 181.482 ＝ 181.482 kN/m$U2$Z", nullptr},
      {"3212.694/(18.000×0.750) ＝ 237.977 kN/m$U2$Z（等分布として求める）", nullptr},
      {"4.000×18.000/322.400 ＝ 0.223 ≦ 4", nullptr},
      {"-10.000 － (-15.000)", nullptr},
      {"(487.250 ＋ 2436.497) / (518.612 － 2000.000) ＝ ───", nullptr},
      {"$N(1297.332 ＋ 0.090)/(0.116 ＋ 0.006) ＝ 10634.60", nullptr},
      {"(tan 30.000° ＋ tan 30.000°)×(-10.000 － (-10.000)) ＋ 9.826 ＝ 9.826 m", nullptr},
      {"  （B$SL$Z ＝ 2.000 ≦ Bl1 ＝ 2.000：前壁の中は全幅が改良部分）", nullptr},  // a note in its place
      // A size in bars: the eccentricity e ＝ |(Mr － Mo)/V － B/2|.
      {"|(2400.000 － 600.000)/450.000 － 8.000/2| ＝ 0.000 m", nullptr},
      {"|(2400.000 ＋ 500.000)/450.000 － 8.000/2| ＝ 2.444 m", nullptr},
      {"|(2400.000 － abc)/450.000 － 8.000/2| ＝ 0.000 m", "abc"},
      {"|(2400.000 － 600.000)/450.000 － 8.000/1e308| ＝ 0.000 m", "1e308"},
      {"(2400.000 － 600.000)/450.000 － 8.000/2 ＝ |", ""},
      {"(tan abc° ＋ 1.000) ＝ 1.000", "abc"},
      {"1.2.3×320.000 ＝ 384.000", "1.2.3"},
      {"1e308 ＋ 2.000 ＝ 2.000", "1e308"},
      {"2.000 ＋ 1.0E+400 ＝ 2.000", "1.0E+400"},
      {"(36.000 ＋ abc)×0.001 ＝ 0.072 kN/m", "abc"},
      {"(36.000 ＋ 36.002)×0.001 ＝ nan kN/m", "nan"},
      {"(36.000 ＋ 36.002)×0.001 ＝ kN/m", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    std::string bad = "unset";
    EXPECT_EQ(print_working_reads_as_numbers(c.working, &bad), c.bad == nullptr) << c.working;
    if (c.bad) {
      EXPECT_EQ(bad, c.bad) << c.working;
    }
  }
}

// The input checklist's lines: a label padded to its values, a force's name in brackets or a row
// number makes a value line, whose values are numbers or a soil's kind; a sentence after its
// label's "：" and a line without one are texts.
TEST(ListingLine, AValueLinesValuesAreNumbers) {
  const struct {
    const char* line;
    ListingLine kind;
    const char* bad;
  } cases[] = {
      {"    許容圧縮応力度：          1000.000  1500.000", ListingLine::values, ""},
      {"    許容せん断応力度：              －        －（改良体の形状が接円式）", ListingLine::values, ""},
      {"    内部摩擦角  Φ：            36.909（式による値）", ListingLine::values, ""},
      {"    常時：  [                係船柱]     0.000    10.000     0.000     0.000", ListingLine::values, ""},
      {"         2：[   a：[b] c ]     1.500     0.000     0.000     0.000", ListingLine::values, ""},
      {"  1： -5.000-100.000  粘性土      －    10.000     0.000     －    8.000     -----",
       ListingLine::values, ""},
      {"    上載荷重 1：            1000000.0001000000.000     0.000     0.000", ListingLine::values, ""},
      {"    設計震度：直接入力", ListingLine::text, ""},
      {"    業務名称： [a] abc", ListingLine::text, ""},
      {"                                  X         Y", ListingLine::text, ""},
      {"    ■地震時の検討", ListingLine::text, ""},
      {"    許容圧縮応力度： abc", ListingLine::unreadable, "abc"},
      {"    許容圧縮応力度：          1000.000  1e308", ListingLine::unreadable, "1e308"},
      {"    許容圧縮応力度：        ", ListingLine::unreadable, ""},
      {"         3：[bollard]     1.2.3     0.000", ListingLine::unreadable, "1.2.3"},
      {" 12：  -5.000  abc  砂質土", ListingLine::unreadable, "abc"},
      {"    上載荷重 1：            1.0001.2.000", ListingLine::unreadable, "1.0001.2.000"},
      // A number a sentence states in brackets reads as one; a name in them is a name.
      {"    見かけの震度：直接入力（0.300）", ListingLine::text, ""},
      {"    主働土圧を計算する際の海底面は入力値を使用 （-3.500）", ListingLine::text, ""},
      {"    粘性土土圧強度式：（式-1）と（式-2）を比較し、構造物に危険となる土圧分布をとる", ListingLine::text, ""},
      {"    潮位（HWL）：                1.800", ListingLine::values, ""},
      {"    内部摩擦角  Φ：            40.000（入力値。式による値 39.495 は用いない）", ListingLine::values, ""},
      {"    改良体：（改良率 78.5%）", ListingLine::text, ""},
      {"    見かけの震度：直接入力（1e308）", ListingLine::unreadable, "1e308"},
      {"    見かけの震度：直接入力（-nan）", ListingLine::unreadable, "-nan"},
      {"    主働土圧を計算する際の海底面は入力値を使用 （1.2.3）", ListingLine::unreadable, "1.2.3"},
      {"    内部摩擦角  Φ：            40.000（入力値。式による値 inf は用いない）", ListingLine::unreadable, "inf"},
      {"    粘着力：（粘着基準線の標高 1.0E+400）", ListingLine::unreadable, "1.0E+400"},
      {"    改良体：（改良率 7e5%）", ListingLine::unreadable, "7e5"},
      {"         2：[ （1e308） ]     1.500     0.000     0.000     0.000", ListingLine::values, ""},
  };
  for (const auto& c : cases) {
    std::string bad;
    EXPECT_EQ(listing_line_kind(c.line, &bad), c.kind) << c.line;
    if (c.kind == ListingLine::unreadable) {
      EXPECT_EQ(bad, c.bad) << c.line;
    }
  }
}

// Strict (as every test runs), a writer's own fault stops the program at once with its message,
// so an engine run by a test fails it; a value too wide even set narrower does not stop it.
TEST(PrintWriterFaultDeathTest, AWritersOwnFaultStopsTheProgramWhenStrict) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const char* before = std::getenv("QVT_PRINT_WRITER_STRICT");
  const std::string saved = before ? before : "";
  ::setenv("QVT_PRINT_WRITER_STRICT", "1", 1);
  EXPECT_DEATH(print_writer_fault({"帳票様式 A.PFM に欄 07 はありません: 7.5", true}),
               "print data writer: 帳票様式 A.PFM に欄 07 はありません: 7.5");
  print_writer_fault({"too wide", false});  // goes on
  if (before) ::setenv("QVT_PRINT_WRITER_STRICT", saved.c_str(), 1);
  else ::unsetenv("QVT_PRINT_WRITER_STRICT");
}

// The table the build reads from the shipped templates, on a line of the toe pressure page:
//   "|    判定    σ ＝ {13>~~~~} {01} σ$Sca$Z ＝ {02~~~~} kN/m$U2$Z（許容圧縮応力度）    {03~~}"
// 13 is right-aligned in 9 columns (and stands on the line above too); 02 is right-aligned in 10
// and 01 (4) left-aligned with one blank before the text after it, so they keep their places; 03
// is last on its line at column 4 + 4 + 4 + 2 + 1 + 2 + 1 + 9 + 1 + 4 + 1 + 2 + 2 + 4 + 10 + 5 +
// 1 + 18 + 4 = 79, so it may run on to the page's edge: 100 - 79 = 21 columns.
TEST(ShippedTemplateFields, GiveEachFieldItsPlaceAsTheViewerReadsIt) {
  const auto shipped = shipped_template_fields();
  for (std::size_t k = 1; k < shipped.size(); ++k)
    EXPECT_LT(shipped[k - 1].name, shipped[k].name) << "sorted for the look-up";
  const PrintTemplateFields* t = find_template_fields(shipped, "JJ_TAN01.PFM");
  ASSERT_NE(t, nullptr);
  auto place = [&](int n) {
    for (const PrintFieldPlace& p : t->fields)
      if (p.number == n) return p;
    ADD_FAILURE() << "no field " << n;
    return PrintFieldPlace{};
  };
  EXPECT_EQ(place(13).width, 9);
  EXPECT_EQ(place(13).room, 9);
  EXPECT_EQ(place(13).align, '>');
  EXPECT_EQ(place(1).room, 4);
  EXPECT_EQ(place(2).width, 10);
  EXPECT_EQ(place(2).room, 10);
  EXPECT_EQ(place(2).align, '>');
  EXPECT_EQ(place(3).width, 6);
  EXPECT_EQ(place(3).room, 21);
  EXPECT_EQ(find_template_fields(shipped, "M_BLKV_A.PFM"), nullptr) << "a generated table";

  // The allowable stress at the top of its range on that page fits its 10 columns; 11 columns
  // are set narrower; the 16-column note fits the 21 of field 03.
  Collected c;
  PrintDataWriter w = c.writer(PrintText::cp932, shipped);
  w.page_record("JJ_TAN01.PFM");
  EXPECT_EQ(w.field_record(2, "100000.000"), FieldFit::fits);
  EXPECT_EQ(w.field_record(2, "1000000.000"), FieldFit::narrowed);
  EXPECT_EQ(c.lines.back(), "02  $N1000000.000");
  EXPECT_EQ(w.field_record(2, "   600.000"), FieldFit::fits);
  EXPECT_EQ(w.field_record(3, "abcdefghijklmnop"), FieldFit::fits);
  EXPECT_TRUE(c.faults.empty());
}

}  // namespace
}  // namespace qvt
