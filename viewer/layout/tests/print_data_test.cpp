#include "viewer/layout/print_data.h"

#include "viewer/layout/tests/layout_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qvt::viewer {
namespace {

using testing::print_data;

TEST(PrintData, ReadsEveryRecordKindInItsWritersForms) {
  const std::string bytes = print_data(
      "改良地盤系の地盤反力  〈常  時〉",
      {"$1  QVT_BWT.PFM", "$0  JO_DTS1.PFM     JO_DTS1.PZK", "$1                  JKJUZ001.PZK",
       "00  《ブロック1》 ", "63", "07    -7.500 ", "$R  7", "$R   5", "$T  ", "$T", "$H  QVT_BK03.PFM",
       "$H  ", "$H", "$L  ", "$L", "$1  QVT_BKK.PFM", "$E"});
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
      {"01 7", "欄の番号の後に空白 2 つがありません: 01 7"},  // one blank, then one character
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

// Every writer ends its file with "$E": a file without it was cut short, also when the cut fell
// at a line end between whole records, where nothing else shows it (a page record lost takes its
// page with it). Lines after "$E" are no part of the report: named, not read.
TEST(PrintData, AFileWithoutItsEndRecordOrWithLinesAfterItIsNamed) {
  const std::string head = "t\r\n  26  12   9   8   5   3        quay\r\n";
  const struct {
    const char* what;
    std::string bytes;
    int records;
    int line;             // of the problem; 0: none
    const char* message;
  } cases[] = {
      {"whole", head + "$1  A.PFM\r\n00  1\r\n$E\r\n", 2, 0, ""},
      {"the end record without its line end", head + "$1  A.PFM\r\n$E", 1, 0, ""},
      {"blank lines after the end", head + "$1  A.PFM\r\n$E\r\n\r\n  \r\n", 1, 0, ""},
      {"cut at a line end", head + "$1  A.PFM\r\n00  1\r\n", 2, 5,
       "終わりのレコード $E がありません（ファイルが途中で切れています）"},
      {"cut after the stamp line", head, 0, 3,
       "終わりのレコード $E がありません（ファイルが途中で切れています）"},
      {"cut inside its last line", head + "$1  A.PFM\r\n00  1.2", 2, 4,
       "行の終わりがありません（ファイルが途中で切れています）: 00  1.2"},
      {"a line after the end", head + "$1  A.PFM\r\n$E\r\n00  2\r\n", 1, 5,
       "終わりのレコード（4 行目の $E）の後に行があります（印刷しません）: 00  2"},
      {"a second report after the end",
       head + "$1  A.PFM\r\n$E\r\n\r\n$1  B.PFM\r\n00  2\r\n$E\r\n", 1, 6,
       "終わりのレコード（4 行目の $E）の後に 3 行があります（印刷しません）: $1  B.PFM"},
      // The engines' end record counts the lines before it: the title, the stamp line, the page
      // and its field are 4. A page or block record lost leaves every other record readable.
      {"counted and whole", head + "$1  A.PFM\r\n00  1\r\n$E  4\r\n", 2, 0, ""},
      {"a record lost before the counted end", head + "00  1\r\n$E  4\r\n", 1, 4,
       "この帳票は記録の行が欠けています（終わりのレコード $E は前に 4 行あると記していますが、3 行あります。"
       "失われた行の様式や値は印刷されません）"},
      {"a line more than the count", head + "$1  A.PFM\r\n00  1\r\n00  2\r\n$E  4\r\n", 3, 6,
       "この帳票は記録の行が多すぎます（終わりのレコード $E は前に 4 行あると記していますが、5 行あります。"
       "書いたプログラムの行でないものが加わっています）"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    const auto f = parse_print_data("X.PDT", c.bytes, &error);
    ASSERT_TRUE(f) << error;
    EXPECT_EQ(f->records.size(), static_cast<std::size_t>(c.records));
    if (c.line == 0) {
      EXPECT_TRUE(f->problems.empty());
      continue;
    }
    ASSERT_EQ(f->problems.size(), 1u);
    EXPECT_EQ(f->problems[0].line, c.line);
    EXPECT_EQ(f->problems[0].message, c.message);
  }
}

// A byte that is no character (a NUL, another control byte, a byte that starts no CP932
// character or a lead byte without its trail) altered what the line says: the line is read as
// far as it goes, shows U+FFFD where the byte stood, and is named with the byte's place.
TEST(PrintData, BytesThatAreNoCharacterAreNamed) {
  const std::string head = "t\r\n  26  12   9   8   5   3        quay\r\n";
  const std::string kBad = "\xEF\xBF\xBD";  // U+FFFD
  const struct {
    const char* what;
    std::string line;  // the line 4, after "$1  A.PFM"
    const char* byte;  // "7 バイト目: 0x00"
    std::string text;  // the field's text as read
  } cases[] = {
      {"a NUL", std::string("00  4.\0" "782", 10), "7 バイト目: 0x00", "4." + kBad + "782"},
      {"a tab", "00  4.7\t", "8 バイト目: 0x09", "4.7" + kBad},
      {"a byte CP932 never starts with", "00  4.7\xFF", "8 バイト目: 0xFF", "4.7" + kBad},
      {"a lead byte cut from its trail", "00  4.7\x82", "8 バイト目: 0x82", "4.7" + kBad},
      {"a lead byte before no trail", "00  4.7\x82\x20", "8 バイト目: 0x82", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    const auto f = parse_print_data("X.PDT", head + "$1  A.PFM\r\n" + c.line + "\r\n$E\r\n", &error);
    ASSERT_TRUE(f) << error;
    ASSERT_EQ(f->records.size(), 2u);
    ASSERT_EQ(f->problems.size(), 1u);
    EXPECT_EQ(f->problems[0].line, 4);
    const std::string named = std::string("文字でないバイトがあります（") + c.byte + "）: 00  4.";
    EXPECT_EQ(f->problems[0].message.substr(0, named.size()), named);
    if (!c.text.empty()) {
      EXPECT_EQ(f->records[1].text, c.text);
    }
    EXPECT_EQ(f->records[1].text.find('\0'), std::string::npos);
  }
  // In the title line too: the page header would show it.
  std::string error;
  const auto f = parse_print_data("X.PDT", "t\xFF\r\n  26  12   9   8   5   3        quay\r\n$1  A.PFM\r\n$E\r\n", &error);
  ASSERT_TRUE(f);
  ASSERT_EQ(f->problems.size(), 1u);
  EXPECT_EQ(f->problems[0].line, 1);
  EXPECT_EQ(f->title, "t" + kBad);
}

// A field line whose line end was lost runs on into the next record: the record's mark in the
// value names the line, and both records are read, the value up to the mark.
TEST(PrintData, ARecordRunOnIntoAFieldsValueIsNamedAndReadAsItsOwnRecord) {
  const struct {
    const char* line;
    const char* value;     // the field's value as read
    const char* mark;      // the record's mark named, or "" for a sound value
    int records;           // records of the file read
  } cases[] = {
      {"00  1.5$0  B.PFM", "1.5", "$0", 3},
      {"00  1.5$1  B.PFM       B.PZK", "1.5", "$1", 3},
      {"00  $0  B.PFM", "", "$0", 3},
      {"00      1.500$T", "    1.500", "$T", 3},
      {"00  1.5$H  B.PFM", "1.5", "$H", 3},
      {"00  1.5$R  4", "1.5", "$R", 3},
      {"00  1.5$E", "1.5", "$E", 2},  // the end record read: nothing is missing after it
      // A value's own marks and a dollar sign inside a word are no records.
      {"00  a$Sb$Z", "a$Sb$Z", "", 2},
      {"00  $N100000.000", "$N100000.000", "", 2},
      {"00  US$100", "US$100", "", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::string error;
    // (No end record after a line that holds its own.)
    const auto f = parse_print_data("X.PDT", print_data("t", {"$1  A.PFM", c.line}, std::string(c.mark) != "$E"), &error);
    ASSERT_TRUE(f);
    ASSERT_EQ(static_cast<int>(f->records.size()), c.records);
    EXPECT_EQ(f->records[1].kind, PrintRecord::field);
    EXPECT_EQ(f->records[1].text, c.value);
    if (!*c.mark) {
      EXPECT_TRUE(f->problems.empty());
      continue;
    }
    ASSERT_EQ(f->problems.size(), 1u);
    EXPECT_EQ(f->problems[0].line, 4);
    EXPECT_EQ(f->problems[0].message, std::string("欄の値の中にレコード ") + c.mark +
                                          " があります（行の区切りが失われ、2 行がつながっています。2 行に分けて読みます）: " +
                                          c.line);
    if (c.records == 3) {
      EXPECT_EQ(f->records[2].line, 4);
    }
  }
  // The run-on record is the one it was: a block of the page with its template and figure.
  std::string error;
  const auto f = parse_print_data("X.PDT", print_data("t", {"$1  A.PFM", "00  1.5$0  B.PFM  B.PZK", "00  2.5"}), &error);
  ASSERT_TRUE(f);
  ASSERT_EQ(f->records.size(), 4u);
  EXPECT_EQ(f->records[2].kind, PrintRecord::block);
  EXPECT_EQ(f->records[2].template_name, "B.PFM");
  EXPECT_EQ(f->records[2].figure_name, "B.PZK");
  EXPECT_EQ(f->records[3].text, "2.5");
}

// A line longer than a page's 60 lines of 100 columns (6000; escapes take none) cannot be laid
// out whatever it is: it is named with its length and its start, and no record is made of it.
TEST(PrintData, ALineLongerThanAnyPageIsNamedWithItsStartAndNotRead) {
  const std::string sixty(56, '7');  // "00  " and 56 digits: the 60 bytes of a quoted start
  const struct {
    const char* what;
    std::string line;
    const char* named;  // "" when it is read
  } cases[] = {
      {"6000 columns", "00  " + std::string(5996, '7'), ""},
      {"6000 columns and escapes", "00  " + std::string(5990, '7') + "$Sab$Z$N" + "cdef", ""},
      {"6001 columns", "00  " + std::string(5997, '7'), "6001 バイト"},
      {"a value of 300,000 characters", "00  " + std::string(300000, '7'), "300004 バイト"},
      {"64 KB of NUL bytes", std::string(65536, '\0'), "65536 バイト"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    const auto f = parse_print_data("X.PDT", print_data("t", {"$1  A.PFM"}, false) + c.line + "\r\n$E\r\n", &error);
    ASSERT_TRUE(f) << error;
    ASSERT_EQ(f->records.size(), *c.named ? 1u : 2u);
    if (!*c.named) {
      EXPECT_TRUE(f->problems.empty()) << f->problems.front().message;
      EXPECT_EQ(f->records[1].text.size(), c.line.size() - 4);
      continue;
    }
    ASSERT_EQ(f->problems.size(), 1u);
    EXPECT_EQ(f->problems[0].line, 4);
    // The start of 60 bytes, whatever they are, and "…".
    const std::string start = c.line[0] == '0' ? "00  " + sixty : [] {
      std::string s;
      for (int i = 0; i < 60; ++i) s += "\xEF\xBF\xBD";
      return s;
    }();
    EXPECT_EQ(f->problems[0].message, std::string("行が長すぎます（") + c.named +
                                          "。1 ページに収まる 6000 桁を超えます。この行は印刷しません）: " + start + "…");
  }
}

// However long a line of a file, the reader holds only its start: memory in proportion to a
// page, not to the line.
TEST(PrintData, TheFileReaderHoldsTheStartOfALongLineOnly) {
  testing::Work w;
  w.write("X.PDT", std::string(1'000'000, 'x') + "\r\nnext\n" + std::string(kHeldLineBytes + 1, 'y'));
  PrintFileSource source(w.dir / "X.PDT");
  std::string line;
  bool ended = false;
  std::size_t length = 0;
  ASSERT_TRUE(source.next(line, ended, length));
  EXPECT_EQ(line, std::string(kHeldLineBytes, 'x'));
  EXPECT_EQ(length, 1'000'000u);  // without the CR before the LF
  EXPECT_TRUE(ended);
  ASSERT_TRUE(source.next(line, ended, length));
  EXPECT_EQ(line, "next");
  EXPECT_EQ(length, 4u);
  ASSERT_TRUE(source.next(line, ended, length));
  EXPECT_EQ(line.size(), kHeldLineBytes);
  EXPECT_EQ(length, kHeldLineBytes + 1);
  EXPECT_FALSE(ended);
  EXPECT_FALSE(source.next(line, ended, length));
}

TEST(PrintData, AFileWithoutItsTwoHeadingLinesIsNoPrintData) {
  std::string error;
  EXPECT_FALSE(parse_print_data("X.PDT", "", &error));
  EXPECT_EQ(error, "空のファイルです");
  EXPECT_FALSE(parse_print_data("X.PDT", "title only\r\n", &error));
  EXPECT_EQ(error, "2 行目（日付と表題の行）がありません");
  // Lines ended by CR alone are one line to a reader of CR LF or LF: named for what they are.
  std::string cr_only = print_data("t", {"$1  A.PFM", "00  1.5"});
  for (std::size_t at = cr_only.find("\r\n"); at != std::string::npos; at = cr_only.find("\r\n", at))
    cr_only.erase(at + 1, 1);
  EXPECT_FALSE(parse_print_data("X.PDT", cr_only, &error));
  EXPECT_EQ(error, "行の区切りが CR だけです（行に分けられません）");
  // An unreadable stamp line is named, the records still read.
  const auto f = parse_print_data("X.PDT", "t\r\nno stamp\r\n$1  A.PFM\r\n$E\r\n", &error);
  ASSERT_TRUE(f);
  ASSERT_EQ(f->problems.size(), 1u);
  EXPECT_EQ(f->problems[0].line, 2);
  EXPECT_EQ(f->records.size(), 1u);
}


// Read from the disk a piece at a time (64 KB), a file is read as its bytes parsed whole: a CR LF
// split between two pieces, a line longer than a piece, damage of every kind, the file's end
// with and without its end record and line end, and files that are no print data.
TEST(PrintData, AFileReadRecordByRecordIsReadAsItsBytesParsedWhole) {
  using testing::Work;
  std::string body = print_data("長い帳票", {"$1  A.PFM", "00  1.5"}, false);
  // A field line whose CR ends the first piece, so that its LF begins the second.
  const std::size_t piece = std::size_t{64} << 10;
  const std::string lead = "01  ";
  body += lead + std::string(piece - 1 - body.size() - lead.size(), 'x') + "\r\n";
  ASSERT_EQ(body.substr(piece - 1, 2), "\r\n");
  for (int i = 0; i < 3000; ++i) body += "$0  ROW.PFM\r\n00  " + std::to_string(i) + ".25\r\n";
  body += "02  " + std::string(piece + 100, 'y') + "\r\n";  // longer than a piece
  body += "00  1.5$0  A.PFM\r\n#damaged\r\n05 7\r\n03  \x81\r\n\r\n";
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"whole", body + "$E\r\n"},
      {"lines after its end", body + "$E\r\n$1  B.PFM\r\n\r\n00  2\r\n"},
      {"cut at a line end", body},
      {"cut inside its last line", body + "00  12."},
      {"a last line of a lone CR", body + "\r"},
      {"LF alone", "t\n  26  12   9   8   5   3        quay\n$1  A.PFM\n00  1\n$E\n"},
      {"empty", ""},
      {"title only", "t\r\n"},
      {"CR alone", "t\r  26  12   9   8   5   3        quay\r$E\r"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Work w;
    w.write("X.PDT", c.bytes);
    std::string whole_error, read_error;
    const auto whole = parse_print_data("X.PDT", c.bytes, &whole_error);
    PrintFileSource source(w.dir / "X.PDT");
    PrintFile head;
    std::vector<PrintRecord> records;
    std::vector<RecordProblem> problems;
    const bool read = read_print_data(
        "X.PDT", source, head, [&](PrintRecord&& r) { records.push_back(std::move(r)); },
        [&](RecordProblem&& p) { problems.push_back(std::move(p)); }, &read_error);
    EXPECT_FALSE(source.failed());
    ASSERT_EQ(read, whole.has_value());
    if (!whole) {
      EXPECT_EQ(read_error, whole_error);
      continue;
    }
    EXPECT_EQ(head.title, whole->title);
    EXPECT_EQ(head.project_title, whole->project_title);
    EXPECT_EQ(head.run_date, whole->run_date);
    ASSERT_EQ(records.size(), whole->records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
      const PrintRecord &a = records[i], &b = whole->records[i];
      EXPECT_TRUE(a.kind == b.kind && a.template_name == b.template_name && a.figure_name == b.figure_name &&
                  a.number == b.number && a.text == b.text && a.line == b.line)
          << i << ": line " << a.line << " / " << b.line;
    }
    ASSERT_EQ(problems.size(), whole->problems.size());
    for (std::size_t i = 0; i < problems.size(); ++i) {
      EXPECT_EQ(problems[i].line, whole->problems[i].line);
      EXPECT_EQ(problems[i].message, whole->problems[i].message);
    }
    if (std::string(c.what) == "whole") {
      EXPECT_GE(problems.size(), 4u);  // the damage is there to compare
    }
  }
  // What is no regular file cannot be read at all.
  Work w;
  std::filesystem::create_directory(w.dir / "D.PDT");
  EXPECT_TRUE(PrintFileSource(w.dir / "D.PDT").failed());
  EXPECT_TRUE(PrintFileSource(w.dir / "NONE.PDT").failed());
}

}  // namespace
}  // namespace qvt::viewer
