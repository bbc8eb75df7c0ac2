// The report helpers of the stability checks: a value printed with the digits that show what the
// engine took, and the page of a check that could not be made.
#include "engines/common/stability_checks.h"

#include "common/cp932.h"
#include "common/tests/temp_dir.h"
#include "common/textfile.h"
#include "engines/common/tests/not_computed_page.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace qvt::engine {
namespace {

// At least the decimals asked for, more while the value needs them, six at most (then rounded):
// a working done with the printed number gives what the engine took.
TEST(ExactDecimals, ShowTheValueTheEngineTook) {
  struct Row {
    double value;
    int min_decimals;
    const char* text;
  } rows[] = {
      {0.15 * 1.2 * 0.8, 2, "0.144"},  // a product of typed factors: 0.14399999... shows 0.144
      {0.10, 2, "0.10"},
      {0.1594, 2, "0.1594"},
      {13.2, 3, "13.200"},
      {62.4 / 4.4, 3, "14.181818"},  // the lattice cell's mean width, 18 - 1.4 x 12 / 4.4
      {2.0 / 3, 2, "0.666667"},
      {-0.0, 2, "0.00"},
      {-1.25, 3, "-1.250"},
  };
  for (const Row& r : rows) EXPECT_EQ(exact_decimals_text(r.value, r.min_decimals), r.text) << r.value;
}

// A value no range bounds keeps its decimals where they fit its columns and gives them up, one
// at a time, where the value needs the room; past twice the columns (where the print writer
// could not set even the whole number narrower) it is shown in powers of ten.
TEST(LegibleNumber, FewerDecimalsFirstThenPowersOfTen) {
  constexpr LessDecimals round = LessDecimals::rounded, cut = LessDecimals::cut;
  struct Row {
    double value;
    int decimals, columns;
    LessDecimals less;
    const char* text;
  } rows[] = {
      {1.234, 3, 6, round, " 1.234"},
      {1.2, 3, 6, cut, " 1.200"},
      {-0.0, 3, 6, round, " 0.000"},
      {12.3456, 3, 6, round, "12.346"},
      {123.4567, 3, 6, round, "123.46"},            // "123.457" is 7 columns
      {-1234.5678, 3, 8, round, "-1234.57"},
      {12345.678, 3, 8, round, "12345.68"},
      {22801485.0, 3, 8, round, "22801485"},        // a bearing capacity of a body 1,000 m wide
      {255345294.261, 3, 6, round, "255345294"},    // 9 columns: the writer sets it narrower
      {255345294.261, 3, 11, round, "255345294.3"},
      // A factor rounded down to 163667693.470 keeps the digits it has: .4, never .5.
      {163667693.470, 3, 11, cut, "163667693.4"},
      {163667693.470, 3, 6, cut, "163667693"},
      {123456789012.0, 3, 6, round, "123456789012"},  // twice the columns, still a whole number
      {1234567890123.0, 3, 6, round, "1.2E+12"},
      {2.5e21, 3, 10, round, "2.5000E+21"},
      {-2.5e21, 3, 10, round, "-2.500E+21"},
      // A factor's powers of ten are cut too: 9.99996e12 rounds to 1.0E+13 but is less.
      {9.99996e12, 3, 6, round, "1.0E+13"},
      {9.99996e12, 3, 6, cut, "9.9E+12"},
      {9.99996e21, 3, 10, cut, "9.9999E+21"},
      {2452405296.0 / 0.001, 3, 6, cut, "2.4E+12"},  // R 2452405.296 over an H of 0.001
  };
  for (const Row& r : rows)
    EXPECT_EQ(legible_number_text(r.value, r.decimals, r.columns, r.less), r.text)
        << r.value << " in " << r.columns;
}

// A force or a sum keeps its decimals while the writer can set it narrower (twice its columns),
// so a page's sum of printed terms ends in its printed total; fewer only beyond that.
TEST(LegibleNumber, ASumKeepsItsDecimalsWhileItCanBeSetNarrower) {
  struct Row {
    double value;
    int columns;
    const char* text;
  } rows[] = {
      {487.25, 8, " 487.250"},                // as "%8.3lf"
      {-0.0, 8, "   0.000"},
      {2922662.842, 9, "2922662.842"},        // 11 columns: the writer sets it narrower
      {-58155.558, 8, "-58155.558"},
      {123456789012.345, 8, "123456789012.345"},  // 16 columns, all it may take
      {1234567890123.456, 8, "1234567890123.46"},
      {400020000000000.0, 9, "400020000000000.00"},  // c・B: 2.0001e9 kN/m2 over 200,000 m
      {1.234e20, 8, "1.23E+20"},
  };
  for (const Row& r : rows) EXPECT_EQ(legible_sum_text(r.value, 3, r.columns), r.text) << r.value;
}

// A term γ×h of a worked sum prints the operands the sum was made of: a thickness of 9.9996
// between boundaries less than 1 mm apart from another reads 9.9996 (6 x 9.9996 = 59.9976, the
// 59.998 the sum adds), never the 10.000 of "%.3lf" (60.000).
TEST(WorkingTerms, AProductTermPrintsTheOperandsItWasMadeOf) {
  const struct {
    double a, b;
    const char* text;
  } cases[] = {{6.0, 9.9996, "6.000×9.9996"}, {18.0, 10.0, "18.000×10.000"},
               {10.0, 3.5 - (-6.4996), "10.000×9.9996"}, {5.9, 0.0004, "5.900×0.0004"},
               {16.5, 2.0 / 3.0, "16.500×0.666667"}};
  for (const auto& c : cases)
    EXPECT_EQ(cp932_to_utf8_lossy(product_term_text(c.a, c.b)), c.text) << c.text;
}

// The page stands where the check's report would, on a text template beside it that names the
// check, the case and why, and says the check counts as failed.
TEST(NotComputedReport, TheCheckCaseAndReasonStandOnItsPage) {
  qvt::testing::TempDir dir;
  const auto old = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  ConditionData cd;
  write_not_computed_report(cd, "DM105HAN.PDT", "改良地盤系の地盤反力", 1,
                            utf8_to_cp932_lossy("地盤反力の検討"),
                            utf8_to_cp932_lossy("鉛直力の合計 V が 0 以下のため地盤反力が求められません。"));
  EXPECT_EQ(not_computed_template_name("DM105HAN.PDT"), "DM105HAN.PFM");
  const std::string page = testing::not_computed_page_text("DM105HAN.PDT");
  std::filesystem::current_path(old);
  EXPECT_NE(page.find("DM105HAN.PFM"), std::string::npos) << page;
  EXPECT_NE(page.find("地盤反力の検討〈地震時〉は計算できませんでした。"), std::string::npos) << page;
  EXPECT_NE(page.find("理由：鉛直力の合計 V が 0 以下のため地盤反力が求められません。"),
            std::string::npos)
      << page;
  EXPECT_NE(page.find("この検討は満足しない (OUT) ものとして扱います。"), std::string::npos) << page;
}

}  // namespace
}  // namespace qvt::engine
