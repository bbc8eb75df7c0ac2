#include "viewer/layout/print_data.h"

#include "viewer/layout/tests/layout_test_support.h"

#include <gtest/gtest.h>

namespace qvt::viewer {
namespace {

using testing::print_data;

TEST(PrintData, ReadsEveryRecordKindInItsWritersForms) {
  const std::string bytes = print_data(
      "改良地盤系の地盤反力  〈常  時〉",
      {"$1  QVT_BWT.PFM", "$0  JO_DTS1.PFM     JO_DTS1.PZK", "$1                  JKJUZ001.PZK",
       "00  《ブロック1》 ", "63", "07    -7.500 ", "$R  7", "$R   5", "$T  ", "$T", "$H  QVT_BK03.PFM",
       "$H  ", "$H", "$L  ", "$L", "$1  QVT_BKK.PFM", "$E", "junk after the end is not read"});
  std::string error;
  const auto f = parse_print_data("DM005HAN.PDT", bytes, &error);
  ASSERT_TRUE(f) << error;
  EXPECT_EQ(f->title, "改良地盤系の地盤反力  〈常  時〉");
  EXPECT_EQ(f->project_title, "quay");
  EXPECT_EQ(f->run_date, "2026/12/09 08:05");
  EXPECT_TRUE(f->problems.empty());
  using K = PrintRecord::Kind;
  struct Want {
    K kind;
    const char* template_name;
    const char* figure;
    int number;
    const char* text;
  };
  const Want want[] = {
      {K::page, "QVT_BWT.PFM", "", 0, ""},
      {K::block, "JO_DTS1.PFM", "JO_DTS1.PZK", 0, ""},
      {K::page, "", "JKJUZ001.PZK", 0, ""},
      {K::field, "", "", 0, "《ブロック1》 "},  // the text unchanged, trailing blank kept
      {K::field, "", "", 63, ""},               // a field with nothing after its number
      {K::field, "", "", 7, "  -7.500 "},
      {K::keep, "", "", 7, ""},
      {K::keep, "", "", 5, ""},  // SAVELIN's "$R  %2d"
      {K::table_start, "", "", 0, ""},
      {K::table_start, "", "", 0, ""},  // TOLMIRE's form without the blanks
      {K::repeat_header, "QVT_BK03.PFM", "", 0, ""},
      {K::repeat_end, "", "", 0, ""},
      {K::repeat_end, "", "", 0, ""},
      {K::table_end, "", "", 0, ""},
      {K::table_end, "", "", 0, ""},
      {K::page, "QVT_BKK.PFM", "", 0, ""},
  };
  ASSERT_EQ(f->records.size(), std::size(want));
  for (std::size_t i = 0; i < std::size(want); ++i) {
    SCOPED_TRACE(i);
    const PrintRecord& r = f->records[i];
    EXPECT_EQ(r.kind, want[i].kind);
    EXPECT_EQ(r.template_name, want[i].template_name);
    EXPECT_EQ(r.figure_name, want[i].figure);
    if (r.kind == K::field || r.kind == K::keep) {
      EXPECT_EQ(r.number, want[i].number);
    }
    EXPECT_EQ(r.text, want[i].text);
    EXPECT_EQ(r.line, static_cast<int>(i) + 3);
  }
}

TEST(PrintData, ReadsBothFormsOfTheStampLine) {
  std::string date, title;
  // "%4d%4d%4d%4d%4d%4d        %s"
  ASSERT_TRUE(parse_stamp_line("  26  12   9   8   5   3        abc", &date, &title));
  EXPECT_EQ(date, "2026/12/09 08:05");
  EXPECT_EQ(title, "abc");
  // "%4d%4d%4d%4d%4d%4d%15s": the title right-aligned in 15 characters
  ASSERT_TRUE(parse_stamp_line("  26  12   9   8   5   3            abc", &date, &title));
  EXPECT_EQ(title, "abc");
  ASSERT_TRUE(parse_stamp_line("   5   1  31  23  59  59a title longer than 15", &date, &title));
  EXPECT_EQ(date, "2005/01/31 23:59");
  EXPECT_EQ(title, "a title longer than 15");
  EXPECT_FALSE(parse_stamp_line("  26  13   9   8   5   3 month 13", &date, &title));
  EXPECT_FALSE(parse_stamp_line("  26  12", &date, &title));
}

TEST(PrintData, NamesEachLineThatIsNoRecord) {
  const std::pair<const char*, const char*> cases[] = {
      {"$X  QVT_BWT.PFM", "不明なレコードです: $X  QVT_BWT.PFM"},
      {"ABC", "不明なレコードです: ABC"},
      {"$1", "様式の名前がありません: $1"},  // a page record cut after its flag
      {"$0  ", "様式の名前がありません: $0  "},
      {"$1  A.PFM  B.PZK  C", "様式の行が読めません: $1  A.PFM  B.PZK  C"},
      {"100  12.5", "欄の番号が 00～99 ではありません: 100  12.5"},
      {"7  12.5", "欄の番号が 00～99 ではありません: 7  12.5"},
      {"-1  12.5", "欄の番号が 00～99 ではありません: -1  12.5"},
      {"01 x12.5", "欄の番号の後に空白 2 つがありません: 01 x12.5"},
      {"$R  x", "行数の読めない $R です: $R  x"},
      {"$R", "行数の読めない $R です: $R"},
      {"$T  extra", "不明なレコードです: $T  extra"},
  };
  for (const auto& [line, message] : cases) {
    SCOPED_TRACE(line);
    std::string error;
    const auto f = parse_print_data("X.PDT", print_data("t", {"$1  A.PFM", line, "01  ok"}), &error);
    ASSERT_TRUE(f);
    ASSERT_EQ(f->problems.size(), 1u);
    EXPECT_EQ(f->problems[0].line, 4);
    EXPECT_EQ(f->problems[0].message, message);
    // The records around the damaged line are still read.
    ASSERT_EQ(f->records.size(), 2u);
    EXPECT_EQ(f->records[1].text, "ok");
  }
}

TEST(PrintData, AFileWithoutItsTwoHeadingLinesIsNoPrintData) {
  std::string error;
  EXPECT_FALSE(parse_print_data("X.PDT", "", &error));
  EXPECT_EQ(error, "空のファイルです");
  EXPECT_FALSE(parse_print_data("X.PDT", "title only\r\n", &error));
  EXPECT_EQ(error, "2 行目（日付と表題の行）がありません");
  // An unreadable stamp line is named, the records still read.
  const auto f = parse_print_data("X.PDT", "t\r\nno stamp\r\n$1  A.PFM\r\n", &error);
  ASSERT_TRUE(f);
  ASSERT_EQ(f->problems.size(), 1u);
  EXPECT_EQ(f->problems[0].line, 2);
  EXPECT_EQ(f->records.size(), 1u);
}

}  // namespace
}  // namespace qvt::viewer
