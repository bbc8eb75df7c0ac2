// Which fields hold numbers, read from the template's text, and which values are numbers: a value
// that is none in a number's field is named on its page and in the report's errors, and a sound
// report's values (signs, rules for "does not apply", values set narrower, powers of ten) never are.
#include "viewer/layout/number_fields.h"

#include "viewer/layout/templates.h"
#include "viewer/layout/tests/layout_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace qvt::viewer {
namespace {

using testing::print_data;
using testing::shipped;
using testing::Work;

// The fields of a one-line template that its text says hold numbers.
std::vector<int> number_fields_of(const std::string& line) {
  int at = 0;
  std::string error;
  const auto t = parse_template("T.PFM", shipped({line}), &at, &error);
  EXPECT_TRUE(t) << line << ": " << error;
  std::vector<int> out;
  if (t)
    for (const FieldSlot& f : t->fields)
      if (f.holds_number) out.push_back(f.number);
  return out;
}

TEST(NumberFields, TheTemplatesTextSaysWhichFieldsHoldNumbers) {
  const struct {
    const char* line;
    std::vector<int> numbers;
  } cases[] = {
      // After "＝", with a unit after it or none.
      {"|    σ ＝ q$S1$Z － p ＝ {00~~~~} － {12~~~~} ＝ {13>~~~~} kN/m$U2$Z", {0, 12, 13}},
      {"|    ΣU ＝ {38>~~~~~} ＋ ({34>~~~} ＋ {35>~~~})/2×{25~~}×{21~~} ＝ {12>~~~~~} kN", {38, 34, 35, 25, 21, 12}},
      {"|    設計震度  k$Sh$Z ＝ {98~~~}", {98}},
      // A symbol or a working before another "＝" is no number.
      {"|    S$S2$Z      ＝ {38~~~~~~~~} ＝ {07>~~~~}", {7}},
      // A relation mark and a verdict are not held; a right-aligned place is a value's.
      {"|    判定    F$Ss$Z ＝ {04~~~~} {05} {06>}（所要安全率）    {07~~}", {4, 6}},
      {"|    ＝ ({30>~~~~} {31~~~~~~~~})/2", {30}},
      // A relation before it, a unit after it.
      {"|  所要安全率  F$Ss$Z ≧ {00~~~~}", {0}},
      {"|(3) 検討位置 {00}：短壁下端 {10~~~} m から {11~~~} m まで", {10, 11}},
      {"|  μ ＝ tan {03~}° ＝ {36~~~~~}", {3, 36}},
      // An operation joins it to a value, not to a word: "寸法 × 寸法 × γ" heads a column.
      {"|│ No │  寸法  × 寸法 ×{01~~~~~~~}│", {}},
      // A place wider than any number holds a working or a sentence.
      {"|  H$Ss$Z ＝ {35~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~}", {}},
      {"|  a {00~~} b {01~~}", {}},
      // The columns of a table are not held.
      {"|  │{00~~~} │ {01}  │{02~~~} │", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(number_fields_of(c.line), c.numbers) << c.line;
}

TEST(NumberFields, AFieldInTwoPlacesHoldsANumberWhenOneOfThemSaysSo) {
  int at = 0;
  std::string error;
  const auto t = parse_template("T.PFM", shipped({"|  {04~~~~} {05}", "|  F ＝ {04~~~~}"}), &at, &error);
  ASSERT_TRUE(t) << error;
  for (const FieldSlot& f : t->fields) EXPECT_EQ(f.holds_number, f.number == 4) << f.number;
}

TEST(NumberFields, AValueIsANumberAsTheWritersPrintOne) {
  // The values are owned strings: one of them is made here, and a pointer into a temporary
  // would be gone before it is read.
  const struct {
    std::string value;
    bool number;
  } cases[] = {
      {"12.345", true}, {"     -0.500", true}, {"0", true}, {"255345294", true},
      {"$N144564770036.463", true},  // set narrower
      {"2.6E+21", true}, {"  -1.0E+13", true}, {"9.9E-05", true},  // powers of ten
      {"－ 14.750", true}, {"＋12.300", true}, {"- 3.5", true},    // signs, full-width too
      {"────", true}, {"─────", true}, {"------", true}, {"      －", true}, {"***", true},  // does not apply
      {"nan", false}, {"-nan", false}, {"inf", false}, {"-inf", false}, {"$Nnan", false},
      {"1e308", false},      // a form no writer prints
      {"1.0E+400", false},   // beyond a double
      {std::string(400, '9'), false},
      {"abc", false}, {"12.3.4", false}, {"1,234.5", false}, {"12.5 m", false}, {"E+12", false},
      {"12.", false}, {"1.5E12", false}, {"ＯＫ", false}, {"≧ ", false},
      {"(-1.419)", true}, {" ( -52.223)", true}, {"$N(-1234567.125)", true},  // a negative factor
      {"()", false}, {"(nan)", false}, {"(-1.419", false}, {"((-1.419))", false},
      {"250.00099  改良体", false},
      // A stress judged by its size, as the stability summary shows a negative shear stress.
      {"|-4.339|", true}, {" |-1234.567|", true}, {"$N|-11.412|", true},
      {"||", false}, {"|abc|", false}, {"|-4.339", false}, {"|(-4.339)|", false}, {"(|-4.339|)", false},
      {"", false}, {"   ", false},  // a blank is a lost value
  };
  for (const auto& c : cases) EXPECT_EQ(reads_as_number(c.value), c.number) << c.value;
}

TEST(NumberFields, NanAndInfAreFoundAsWordsOfTheirOwn) {
  const struct {
    const char* text;
    bool found;
  } cases[] = {
      {"nan", true}, {"-nan", true}, {"  -inf", true}, {"1/2x nanx 0.600", true}, {"=  -INF ", true},
      {"Infinity", true}, {"12.5", false}, {"information", false}, {"banana", false}, {"改良体", false},
      {"1/2x   6.060x 0.600 ", false}, {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(holds_non_finite(c.text), c.found) << c.text;
}

constexpr const char* kStress = "|    σ ＝ {00~~~~} － {12~~~~} ＝ {13>~~~~} kN/m$U2$Z  {03~~}";

// Each value of field 13 of a page: named with its line as no number, or printed without a note.
TEST(NumberFields, ANumbersFieldThatHoldsNoNumberIsNamedOnItsPageAndInTheErrors) {
  const struct {
    const char* value;
    bool named;
  } cases[] = {
      {"nan", true}, {"-inf", true}, {"1e308", true}, {"abc", true},
      {"  219.452", false}, {"$N2922450.124", false}, {"1.0E+13", false}, {"────", false}, {"－", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    Work w;
    w.write("TAN.PFM", shipped({kStress}));
    w.write("DM007TAN.PDT", print_data("端趾圧", {"$1  TAN.PFM", "00  234.202", "12  14.750",
                                                  std::string("13  ") + c.value, "03  ＯＫ"}));
    const Report r = w.layout();
    const std::string error =
        std::string("DM007TAN.PDT の 6 行目: 帳票様式 TAN.PFM の欄 13 の値を数値として読めません: ") + c.value;
    if (c.named) {
      EXPECT_EQ(r.errors, std::vector<std::string>{error});
      ASSERT_EQ(r.pages.size(), 1u);
      EXPECT_EQ(r.pages[0].notices, std::vector<std::string>{error});
      // The note, folded at the page's edge, under the block.
      EXPECT_EQ(testing::grid_text(r.pages[0], 1).rfind("※ DM007TAN.PDT の 6 行目: 帳票様式 TAN.PFM の欄 13", 0), 0u)
          << testing::grid_text(r.pages[0], 1);
    } else {
      EXPECT_TRUE(r.errors.empty()) << r.errors.front();
      ASSERT_EQ(r.pages.size(), 1u);
      EXPECT_TRUE(r.pages[0].notices.empty());
    }
  }
}

// A generated table's numeric cell with what printf makes of no finite number: named with the
// record that placed the table.
TEST(NumberFields, AGeneratedTablesNumericCellWithNanIsNamed) {
  const std::string table = utf8_to_cp932_lossy(
      "M_T.PFM\n2,2,0,1\n4,18\n3,3\n No,重量\n1011,1011\n2,1\n  1, nan\n1111,1111\n");
  Work w;
  w.write("M_T.PFM", table);
  w.write("DM000BLK.PDT", print_data("重量", {"$1  M_T.PFM"}));
  const Report r = w.layout();
  const std::string error = "DM000BLK.PDT の 3 行目: 帳票様式 M_T.PFM の表の 2 行目 2 列の値を数値として読めません:  nan";
  EXPECT_EQ(r.errors, std::vector<std::string>{error});
  ASSERT_FALSE(r.pages.empty());
  EXPECT_EQ(r.pages[0].notices, std::vector<std::string>{error});
}

// A generated table's cell written as a number that reads as none, and a bare word in a column
// of values (right-aligned), are named as "nan" is; names, headings, workings and marks are not.
TEST(NumberFields, AGeneratedTablesCellThatIsNoNumberIsNamed) {
  const struct {
    const char* align;  // of the second cell
    const char* cell;
    bool named;
  } cases[] = {
      {"1", "1e308", true},     {"1", " 1.0E+400", true}, {"1", "1.2.3", true},  {"1", "abc", true},
      {"3", "1e308", true},     {"2", "12..5", true},     {"1", "$Nabc", true},
      {"1", "  -4.500 ", false}, {"1", "2.6E+21", false}, {"1", "────", false}, {"1", "-", false},
      {"1", "W(kN/m) ", false}, {"1", "6.060x 0.600", false}, {"3", "abc", false}, {"2", "Bブロック", false},
      {"1", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.align) + " " + c.cell);
    const std::string table = utf8_to_cp932_lossy(std::string("M_T.PFM\n2,2,0,1\n4,18\n3,3\n No,重量\n1011,1011\n2,") +
                                                  c.align + "\n  1," + c.cell + "\n1111,1111\n");
    Work w;
    w.write("M_T.PFM", table);
    w.write("DM000BLK.PDT", print_data("重量", {"$1  M_T.PFM"}));
    const Report r = w.layout();
    if (c.named)
      EXPECT_EQ(r.errors, std::vector<std::string>{std::string("DM000BLK.PDT の 3 行目: 帳票様式 M_T.PFM の表の 2 行目 2 列の値を数値として読めません: ") + c.cell});
    else
      EXPECT_TRUE(r.errors.empty()) << r.errors.front();
  }
}

// The input checklist's pages are the listing's lines: a value line's values are numbers, named
// by the page's line when one is none; a sentence, a heading and the job name are texts.
TEST(NumberFields, AChecklistValueThatIsNoNumberIsNamed) {
  const struct {
    const char* line;
    bool named;
  } cases[] = {
      {"    許容圧縮応力度： abc", true},
      {"    許容圧縮応力度：        1e308  1500.000", true},
      {"         2：[      bollard]     1.2.3     0.000     0.000     0.000", true},
      {"    許容圧縮応力度：          1000.000  1500.000", false},
      {"    設計震度：直接入力", false},
      {"    業務名称： abc", false},
      // A number a sentence states in brackets.
      {"    見かけの震度：直接入力（1e308）", true},
      {"    主働土圧を計算する際の海底面は入力値を使用 （1.2.3）", true},
      {"    見かけの震度：直接入力（0.300）", false},
      {"    粘性土土圧強度式：（式-1）と（式-2）を比較し、構造物に危険となる土圧分布をとる", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Work w;
    w.write("QVT_CHE1.PFM", utf8_to_cp932_lossy(std::string("QVT_CHEK.PFM\r\n63\r\n\r\n基本条件\r\n") + c.line + "\r\n"));
    w.write("DM0000CK.PDT", print_data("入力条件チェックリスト", {"$0  QVT_CHE1.PFM"}));
    const Report r = w.layout();
    if (c.named)
      EXPECT_EQ(r.errors, std::vector<std::string>{std::string("DM0000CK.PDT の 3 行目: 帳票様式 QVT_CHE1.PFM の 3 行目の値を数値として読めません: ") + c.line});
    else
      EXPECT_TRUE(r.errors.empty()) << r.errors.front();
  }
}

// The shipped templates' fields as the build's table knows them: a table's column, a factor after
// a relation field, a row of a table of values are numbers' fields, and a value there that is no
// finite number is named; a text's field names only "nan" or "inf" standing as a number in it.
TEST(NumberFields, TheShippedTemplatesFieldsAreOfTheTablesKinds) {
  const struct {
    const char* template_name;
    int field;
    std::string value;
    bool named;
  } cases[] = {
      // The stability summary's sliding factor, a column of its table.
      {"CAL_ANS1.PFM", 0, "nan", true},   {"CAL_ANS1.PFM", 0, "abc", true},
      {"CAL_ANS1.PFM", 0, "-inf", true},  {"CAL_ANS1.PFM", 0, "1e308", true},
      {"CAL_ANS1.PFM", 0, "１２３", true}, {"CAL_ANS1.PFM", 0, "      4.782", false},
      {"CAL_ANS1.PFM", 0, "──────", false},
      // Its verdict and its sign are texts.
      {"CAL_ANS1.PFM", 2, "ＯＫ", false},   {"CAL_ANS1.PFM", 40, " ≧", false},
      {"CAL_ANS1.PFM", 2, "nan", true},
      // The sliding page's required factor, after the relation's field.
      {"JY_KAT01.PFM", 16, "nan", true},  {"JY_KAT01.PFM", 16, " 1.200", false},
      // The first of a pull-out table's row of values.
      {"JJ_NUK14.PFM", 4, "inf", true},   {"JJ_NUK14.PFM", 4, "  12.500", false},
      // A working: each of its operands and its value a number, a unit and a note after it.
      {"JJ_NUK06.PFM", 55, "(nan ＋ 2436.497)/(58.012 ＋ 3.030) ＝ 4.782", true},
      {"JJ_NUK06.PFM", 55, "(1971.000 ＋ 46.088)/(58.012 ＋ 3.030) ＝ 33.044", false},
      {"JJ_NUK06.PFM", 55, "Infinity ＝ banana", true},
      {"JJ_NUK06.PFM", 55, "financial information ＝ 4.782", true},
      {"JJ_NUK06.PFM", 50, "1.2.3×320.000 ＝ 0.072 kN/m", true},
      {"JJ_NUK06.PFM", 51, "1e308 ＋ 0.072 ＋ 36.002)×18.000 ＝ 1297.332 kN", true},
      {"JJ_NUK06.PFM", 51, "(36.000 ＋ 0.072 ＋ 36.002)×18.000 ＝ abc kN", true},
      {"JJ_NUK06.PFM", 51, "(36.000 ＋ 0.072 ＋ 36.002)×18.000 ＝ kN", true},
      {"JJ_NUK06.PFM", 50, "(36.000 ＋ 36.002)×0.001 ＝ 0.072 kN/m", false},
      {"JY_HAN15.PFM", 30, "3212.694/(18.000×0.750) ＝ 237.977 kN/m$U2$Z（等分布として求める）", false},
      {"JY_KAT02.PFM", 43, "(491.232 ＋ 5803.200) / (905.185 ＋ 96.354 － 2000.000) ＝ ───", false},
      {"JS_HAN02.PFM", 30, "(144564770036.463 － 0.169) / 2922450.124 ＝ 1.0E+400 m", true},
      // A name the rule alone would take for a number: the table names it a text.
      {"QVT_BKK.PFM", 0, "Bブロック", false},
      // The wall summary's pull-out factor: a number, or the form declared for it.
      {"CAL_ANS2.PFM", 18, "1e308", true}, {"CAL_ANS2.PFM", 41, "abc", true},
      {"CAL_ANS2.PFM", 18, "   1.543", false}, {"CAL_ANS2.PFM", 41, "未改良土なし", false},
      {"CAL_ANS2.PFM", 18, "未改良土", true},
      // A negative long-wall shear stress judged by its size.
      {"CAL_ANS1.PFM", 12, "   |-4.339|", false}, {"CAL_ANS2.PFM", 35, "|-1234.567|", false},
      // The summary of checks of the circles: its internal stress is a number.
      {"CAL_ANS3.PFM", 9, "abc", true},
      // The caisson's cell sizes at the end of their lines.
      {"QVT_BKS0.PFM", 19, "abc", true}, {"QVT_BKS1.PFM", 1, "abc", true}, {"QVT_BKS1.PFM", 1, " 4.500", false},
      // The eccentric load pages the front end writes: V a number, e's working with its bars.
      {"QVT_HKG1.PFM", 1, "1e308", true}, {"QVT_HKG2.PFM", 1, "   450.000", false},
      {"QVT_HKG1.PFM", 50, "|(2400.000 － 600.000)/450.000 － 8.000/2| ＝ 0.000 m", false},
      {"QVT_HKG2.PFM", 50, "|(2400.000 － abc)/450.000 － 8.000/2| ＝ 0.000 m", true},
      {"QVT_HKG2.PFM", 45, "120.000/1.2.3", true},
  };
  const std::filesystem::path shipped = std::filesystem::path(QVT_BIN_DIR) / "templates";
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.template_name) + " " + std::to_string(c.field) + " " + c.value);
    Work w;
    const std::string record = (c.field < 10 ? "0" : "") + std::to_string(c.field) + "  " + c.value;
    w.write("DM003KAT.PDT", print_data("t", {std::string("$1  ") + c.template_name, record}));
    const Report r = layout_report(print_data_files(w.dir.path()), {{w.dir.path(), shipped}, {w.dir.path()}});
    // A working is named with the piece that reads as no number ("の欄 55（計算式の項「abc」）の…").
    const std::string named = std::string("帳票様式 ") + c.template_name + " の欄 " + two_digits(c.field);
    const bool found = std::any_of(r.errors.begin(), r.errors.end(), [&](const std::string& e) {
      return e.find(named) != std::string::npos && e.find("を数値として読めません") != std::string::npos;
    });
    EXPECT_EQ(found, c.named);
  }
}

}  // namespace
}  // namespace qvt::viewer
