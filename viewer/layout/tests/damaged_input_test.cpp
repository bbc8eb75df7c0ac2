// Damaged print data, templates and figures: each gives a message naming its file and line or
// a notice on the page, never a crash, a hang or a page left silently blank.
#include "viewer/layout/report.h"

#include "viewer/layout/tests/layout_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

namespace qvt::viewer {
namespace {

using testing::print_data;
using testing::shipped;
using testing::Work;

std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& x : v) s += x + "\n";
  return s;
}

std::string page_texts(const Report& r) {
  std::string s;
  for (const Page& p : r.pages) {
    for (int line = 0; line < kGridLines; ++line) s += testing::grid_text(p, line) + "\n";
    for (const TextItem& t : p.texts)
      if (t.grid_line < 0) s += t.text + "\n";
  }
  return s;
}

struct Case {
  const char* what;
  std::map<std::string, std::string> files;
  const char* error;   // expected among the report's errors ("" for none)
  const char* shown;   // expected as a text on a page
};

// The bytes of print data with `from` replaced by `to`: bytes the CP932 conversion of the
// helper would not let through.
std::string with_bytes(std::string bytes, const std::string& from, const std::string& to) {
  bytes.replace(bytes.find(from), from.size(), to);
  return bytes;
}

TEST(DamagedInput, EachDamageIsNamedAndShownNeverBlank) {
  const std::string ok = shipped({"|ok {00~~~~}"});
  const std::string two = shipped({"|a {00~~} b {01~~}"});
  const std::string optional = shipped({"|a {00~~} b {01~~}", "optional 01"});
  const std::string figure = "F.PZK\r\n46  65\r\nL  100  300 4000  300 0 3\r\nL  100  300 4000 6200 0 3\r\n";
  const Case cases[] = {
      {"a file cut at a line end between whole records",
       {{"X.PDT", print_data("t", {"$1  OK.PFM", "00  1.5", "$1  OK.PFM", "00  2.5"}, false)}, {"OK.PFM", ok}},
       "X.PDT の 7 行目: 終わりのレコード $E がありません（ファイルが途中で切れています）",
       "※ X.PDT の 7 行目: 終わりのレコード $E がありません（ファイルが途中で切れています）"},
      {"records after the end record",
       {{"X.PDT", print_data("t", {"$1  OK.PFM", "00  1.5", "$E", "$1  OK.PFM", "00  2.5"})}, {"OK.PFM", ok}},
       "X.PDT の 6 行目: 終わりのレコード（5 行目の $E）の後に 2 行があります（印刷しません）: $1  OK.PFM",
       "※ X.PDT の 6 行目: 終わりのレコード（5 行目の $E）の後に 2 行があります（印刷しません）"},
      {"a field line with no value", {{"X.PDT", print_data("t", {"$1  TWO.PFM", "00  1.5", "01  "})}, {"TWO.PFM", two}},
       "X.PDT の 5 行目: 帳票様式 TWO.PFM の欄 01 に値がありません",
       "※ X.PDT の 5 行目: 帳票様式 TWO.PFM の欄 01 に値がありません"},
      {"a field line of blanks alone", {{"X.PDT", print_data("t", {"$1  TWO.PFM", "00      ", "01  2.5"})}, {"TWO.PFM", two}},
       "X.PDT の 4 行目: 帳票様式 TWO.PFM の欄 00 に値がありません",
       "※ X.PDT の 4 行目: 帳票様式 TWO.PFM の欄 00 に値がありません"},
      {"a field given twice",
       {{"X.PDT", print_data("t", {"$1  TWO.PFM", "00  1.5", "01  2.5", "00  9.9"})}, {"TWO.PFM", two}},
       "X.PDT の 6 行目: 欄 00 が 2 度あります（4 行目の値 1.5 を残します）: 9.9", "a 1.5    b 2.5"},
      {"a NUL inside a value",
       {{"X.PDT", with_bytes(print_data("t", {"$1  OK.PFM", "00  4.#782"}), "#", std::string(1, '\0'))},
        {"OK.PFM", ok}},
       "X.PDT の 4 行目: 文字でないバイトがあります（7 バイト目: 0x00）: 00  4.\xEF\xBF\xBD" "782",
       "※ X.PDT の 4 行目: 文字でないバイトがあります（7 バイト目: 0x00）"},
      {"bytes that are no CP932 character",
       {{"X.PDT", with_bytes(print_data("t", {"$1  OK.PFM", "00  4.7##"}), "##", "\xFF\xFF")}, {"OK.PFM", ok}},
       "X.PDT の 4 行目: 文字でないバイトがあります（8 バイト目: 0xFF）: 00  4.7\xEF\xBF\xBD\xEF\xBF\xBD",
       "ok 4.7\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"a figure coordinate far outside its drawing",
       {{"X.PDT", print_data("t", {"$1                  F.PZK"})},
        {"F.PZK", figure + "L  100  300 12345678  300 0 2\r\n"}},
       "", "※ 図 F.PZK の 5 行目: 図の大きさ（4600 × 6500）の外の座標です: L  100  300 12345678  300 0 2"},
      {"a template field beyond the page's width",
       {{"X.PDT", print_data("t", {"$1  WIDE.PFM", "00  1.5"})},
        {"WIDE.PFM", shipped({"|ok", "|" + std::string(96, ' ') + "{00~~~~} after"})}},
       "", "帳票様式 WIDE.PFM が読めません（3 行目: 欄 00 が用紙の幅（100 桁）を超えます）"},
      {"template text beyond the page's width",
       {{"X.PDT", print_data("t", {"$1  WIDE.PFM", "00  1.5"})},
        {"WIDE.PFM", shipped({"|ok {00~~}", "|" + std::string(99, ' ') + "ab"})}},
       "", "帳票様式 WIDE.PFM が読めません（3 行目: 行が用紙の幅（100 桁）を超えます）"},
      {"a truncated record", {{"X.PDT", print_data("t", {"$1  OK.PFM", "$1", "00  1.5"})}, {"OK.PFM", ok}},
       "X.PDT の 4 行目: 様式の名前がありません: $1", "※ X.PDT の 4 行目: 様式の名前がありません: $1"},
      {"an unknown record", {{"X.PDT", print_data("t", {"$1  OK.PFM", "$Q  what", "00  1.5"})}, {"OK.PFM", ok}},
       "X.PDT の 4 行目: 不明なレコードです: $Q  what", "※ X.PDT の 4 行目: 不明なレコードです: $Q  what"},
      {"a field number outside 00..99",
       {{"X.PDT", print_data("t", {"$1  OK.PFM", "123  4.5", "00  1.5"})}, {"OK.PFM", ok}},
       "X.PDT の 4 行目: 欄の番号が 00～99 ではありません: 123  4.5", "1.5"},
      {"a long line that cannot be read", {{"X.PDT", print_data("t", {"$Q " + std::string(120, 'x')})}},
       "X.PDT の 3 行目: 不明なレコードです: $Q xxx", "※ X.PDT の 3 行目: 不明なレコードです:"},
      // Longer than any page can hold: named with its length and start, and its field (its
      // consequence) named after it.
      {"a value of 300,000 characters",
       {{"X.PDT", print_data("t", {"$1  OK.PFM", "00  " + std::string(300000, '7')})}, {"OK.PFM", ok}},
       "X.PDT の 4 行目: 行が長すぎます（300004 バイト。1 ページに収まる 6000 桁を超えます。この行は印刷しません）: 00  777",
       "※ X.PDT の 4 行目: 行が長すぎます（300004 バイト。"},
      // What a writer that stopped leaves: the file's last 64 KB of NUL bytes, without a line end.
      {"64 KB of NUL bytes at a file's end",
       {{"X.PDT", print_data("t", {"$1  OK.PFM", "00  1.5"}, false) + std::string(65536, '\0')}, {"OK.PFM", ok}},
       "X.PDT の 5 行目: 行が長すぎます（65536 バイト。", "ok 1.5"},
      {"a field before any template", {{"X.PDT", print_data("t", {"05  4.5", "$1  OK.PFM"})}, {"OK.PFM", ok}},
       "X.PDT の 3 行目: 欄の前に様式がありません", "ok"},
      {"a table that never ends", {{"X.PDT", print_data("t", {"$T  ", "$0  OK.PFM", "00  1.5"})}, {"OK.PFM", ok}},
       "X.PDT: 表の終わり（$L）がありません", "※ X.PDT: 表の終わり（$L）がありません"},
      {"an empty file", {{"X.PDT", ""}}, "X.PDT の 1 行目: 空のファイルです",
       "※ X.PDT の 1 行目: 空のファイルです（この帳票は印刷できません）"},
      {"only the heading lines (cut after the stamp line)", {{"X.PDT", print_data("t", {})}},
       "X.PDT には印刷するページがありません", "※ X.PDT には印刷するページがありません"},
      {"a file cut inside its last line",
       {{"X.PDT", [&] {  // "00  1035.000" cut after "1035.0"
           std::string cut = print_data("t", {"$1  OK.PFM", "00  1035.000"}, false);
           cut.resize(cut.size() - 4);
           return cut;
         }()},
        {"OK.PFM", ok}},
       "X.PDT の 4 行目: 行の終わりがありません（ファイルが途中で切れています）: 00  1035.0", "ok 1035.0"},
      {"a field line lost", {{"X.PDT", print_data("t", {"$1  TWO.PFM", "00  1.5"})}, {"TWO.PFM", two}},
       "X.PDT の 3 行目: 帳票様式 TWO.PFM の欄 01 に値がありません",
       "※ X.PDT の 3 行目: 帳票様式 TWO.PFM の欄 01 に値がありません"},
      // The joined value runs on into the blank place of field 01, which has none of its own.
      {"two field lines joined", {{"X.PDT", print_data("t", {"$1  TWO.PFM", "00  1.50001  2.5"})}, {"TWO.PFM", two}},
       "X.PDT の 3 行目: 帳票様式 TWO.PFM の欄 01 に値がありません", "a 1.50001b 2.5"},
      {"a value onto the label after it", {{"X.PDT", print_data("t", {"$1  TWO.PFM", "00  1035.000", "01  2.5"})}, {"TWO.PFM", two}},
       "X.PDT の 4 行目: 欄 00 の値が欄の幅（6 桁）を超えてほかの文字に重なります: 1035.000", "a 1035.000 2.5"},
      {"a missing template", {{"X.PDT", print_data("t", {"$1  NONE.PFM", "00  1.5"})}}, "",
       "帳票様式 NONE.PFM がありません"},
      {"a damaged template", {{"X.PDT", print_data("t", {"$1  BAD.PFM", "00  1.5"})},
                              {"BAD.PFM", shipped({"|ok", "|{0"})}},
       "", "帳票様式 BAD.PFM が読めません（3 行目: 欄 {NN} が読めません）"},
      {"a template of binary junk", {{"X.PDT", print_data("t", {"$1  BAD.PFM", "00  1.5"})},
                                     {"BAD.PFM", std::string("\x00\xff\x81\r\n\x01", 6)}},
       "", "帳票様式 BAD.PFM が読めません（1 行目: 帳票様式の形式ではありません）"},
      {"a missing figure", {{"X.PDT", print_data("t", {"$1                  NONE.PZK"})}}, "",
       "※ 図 NONE.PZK がありません"},
      {"a damaged figure",
       {{"X.PDT", print_data("t", {"$1                  BAD.PZK"})},
        {"BAD.PZK", "BAD.PZK\r\n46 67\r\nL 0 0 10 10 0 2\r\nL 0 0 x\r\n"}},
       "", "※ 図 BAD.PZK の 4 行目: 読めない命令です: L 0 0 x"},
      {"a figure with nothing to draw", {{"X.PDT", print_data("t", {"$1                  E.PZK"})}, {"E.PZK", "E\r\n"}},
       "", "※ 図 E.PZK が読めません（2 行目（大きさの行）がありません）"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Work w;
    for (const auto& [name, bytes] : c.files) w.write(name, bytes);
    const Report r = w.layout();
    if (*c.error) {
      EXPECT_NE(joined(r.errors).find(c.error), std::string::npos) << joined(r.errors);
    } else {
      EXPECT_TRUE(r.errors.empty()) << joined(r.errors);
      EXPECT_FALSE(r.notices.empty());
    }
    if (*c.shown) {
      ASSERT_FALSE(r.pages.empty());
      EXPECT_NE(page_texts(r).find(c.shown), std::string::npos) << page_texts(r);
    }
    // A notice however long folds within the page's grid.
    for (const Page& p : r.pages)
      for (const TextItem& t : p.texts)
        if (t.grid_line >= 0) {
          EXPECT_LE(t.grid_column + text_columns(t.text), kGridColumns) << t.text;
        }
  }
  // A field the template declares optional may go without a value, on a line of its own too.
  Work w;
  w.write("X.PDT", print_data("t", {"$1  OPT.PFM", "00  1.5", "01  "}));
  w.write("OPT.PFM", optional);
  const Report r = w.layout();
  EXPECT_TRUE(r.errors.empty() && r.notices.empty()) << joined(r.errors);
  EXPECT_NE(page_texts(r).find("a 1.5    b"), std::string::npos) << page_texts(r);
}

// Every form in which a report or a record of it can be lost is named among the errors (standard
// error, the opening box), in a ※ note on a page of the report where the loss stands, and among
// that page's notices (the window's ※ row); the reports around it are laid out as ever.
TEST(DamagedInput, EveryLossIsNamedOnAPageOfTheReportInItsPlace) {
  namespace fs = std::filesystem;
  const std::string ok = shipped({"|ok {00~~}"});
  const std::string two = shipped({"|a {00~~} b {01~~}"});
  std::string cr_only = print_data("t", {"$1  OK.PFM", "00  1.5"});
  for (std::size_t at = cr_only.find("\r\n"); at != std::string::npos; at = cr_only.find("\r\n", at))
    cr_only.erase(at + 1, 1);
  const struct {
    const char* what;
    std::function<void(const Work&)> make;  // writes X.PDT in one of its lost forms
    const char* named;
    const char* shown;  // a text of the pages besides the note ("" for none)
  } cases[] = {
      {"a folder in a report's place", [](const Work& w) { fs::create_directory(w.dir / "X.PDT"); },
       "X.PDT を読めません（ファイルではなくフォルダです）（この帳票は印刷できません）", ""},
      {"a link to nothing", [](const Work& w) { fs::create_symlink(w.dir / "gone.PDT.bak", w.dir / "X.PDT"); },
       "X.PDT を読めません（リンク先がありません）（この帳票は印刷できません）", ""},
      {"an empty file", [](const Work& w) { w.write("X.PDT", ""); },
       "X.PDT の 1 行目: 空のファイルです（この帳票は印刷できません）", ""},
      {"lines ended by CR alone", [&](const Work& w) { w.write("X.PDT", cr_only); },
       "X.PDT の 1 行目: 行の区切りが CR だけです（行に分けられません）"
       "（この帳票は印刷できません）", ""},
      // The block of TWO.PFM is read from the run-on line and placed with its fields.
      {"a field line run on into the next record",
       [](const Work& w) { w.write("X.PDT", print_data("t", {"$1  OK.PFM", "00  1.5$0  TWO.PFM", "00  2.5", "01  3.5"})); },
       "X.PDT の 4 行目: 欄の値の中にレコード $0 があります（行の区切りが失われ、2 行がつながっています。"
       "2 行に分けて読みます）: 00  1.5$0  TWO.PFM",
       "a 2.5    b 3.5"},
      // "$0  TWO.PFM" lost before line 5: its fields fall to OK.PFM, which has no place for 01.
      {"a block record lost",
       [](const Work& w) { w.write("X.PDT", print_data("t", {"$1  OK.PFM", "00  1.5", "00  2.5", "01  3.5"})); },
       "X.PDT の 6 行目: 帳票様式 OK.PFM に欄 01 の場所がありません（印刷しません）: 3.5", "ok 1.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Work w;
    w.write("OK.PFM", ok);
    w.write("TWO.PFM", two);
    w.write("A.PDT", print_data("first", {"$1  OK.PFM", "00  7.5"}));
    w.write("Z.PDT", print_data("last", {"$1  OK.PFM", "00  8.5"}));
    c.make(w);
    const Report r = w.layout();
    EXPECT_NE(joined(r.errors).find(c.named), std::string::npos) << joined(r.errors);
    // The note in X.PDT's place, between the reports before and after it.
    ASSERT_EQ(r.sections.size(), 3u);
    EXPECT_EQ(r.sections[1].file, "X.PDT");
    // The pages' lines run together without blanks: a long note folds onto the next line at a
    // blank.
    auto unfolded = [](std::string t) {
      std::erase(t, '\n');
      std::erase(t, ' ');
      return t;
    };
    const std::string x_pages = [&] {
      Report x;
      for (int i = 0; i < r.sections[1].page_count; ++i) x.pages.push_back(r.pages[r.sections[1].first_page + i]);
      return unfolded(page_texts(x));
    }();
    EXPECT_NE(x_pages.find(unfolded(std::string("※ ") + c.named)), std::string::npos) << x_pages;
    if (*c.shown) {
      EXPECT_NE(x_pages.find(unfolded(c.shown)), std::string::npos) << x_pages;
    }
    bool listed = false;
    for (const Page& p : r.pages)
      for (const std::string& n : p.notices) listed = listed || n == c.named;
    EXPECT_TRUE(listed);
    EXPECT_NE(page_texts(r).find("ok 7.5"), std::string::npos);
    EXPECT_NE(page_texts(r).find("ok 8.5"), std::string::npos);
  }
}

// The ※ notes below a block name what was damaged before what it cost: a damaged line before
// the field it left without a value, a value run on before the field whose line it swallowed;
// they quote the damaged text as it stands and fold where a phrase ends.
TEST(DamagedInput, TheNotesNameTheCauseBeforeTheConsequence) {
  const std::string two = shipped({"|a {00~~} b {01~~}"});
  std::string cr_only = print_data("t", {"$1  TWO.PFM", "00  1.5", "01  2.5"});
  for (std::size_t at = cr_only.find("\r\n"); at != std::string::npos; at = cr_only.find("\r\n", at))
    cr_only.erase(at + 1, 1);
  const struct {
    const char* what;
    std::string name, bytes;
    std::vector<std::string> notes;  // the page's lines from its first ※ note on
  } cases[] = {
      {"a field line that cannot be read", "X.PDT", print_data("t", {"$1  TWO.PFM", "00 1.5", "01  2.5"}),
       {"※ X.PDT の 4 行目: 欄の番号の後に空白 2 つがありません: 00 1.5",
        "※ X.PDT の 3 行目: 帳票様式 TWO.PFM の欄 00 に値がありません"}},
      // The line of note 99 run on into the value of 05: 05 runs onto " kN" and is no number,
      // 99 has no record.
      {"two value lines run together", "X.PDT",
       print_data("t", {"$0  N99.PFM", "05   250.00099  改良体"}),
       {"※ X.PDT の 4 行目: 欄 05 の値が欄の幅（10 桁）を超えてほかの文字に重なります:  250.00099  改良体",
        "※ X.PDT の 4 行目: 帳票様式 N99.PFM の欄 05 の値を数値として読めません:  250.00099  改良体",
        "※ X.PDT の 3 行目: 帳票様式 N99.PFM の欄 99 に値がありません"}},
      {"escapes in a quoted value", "X.PDT", print_data("t", {"$1  TWO.PFM", "00  12.5$U2$Z345", "01  2.5"}),
       {"※ X.PDT の 4 行目: 欄 00 の値が欄の幅（6 桁）を超えてほかの文字に重なります: 12.5$U2$Z345"}},
      {"lines ended by CR alone", "DM004TEN.PDT", cr_only,
       {"※ 印刷できる計算書がありません（作業フォルダの 1 個の *.PDT をどれも読めません）",
        "※ DM004TEN.PDT の 1 行目: 行の区切りが CR だけです（行に分けられません）", "（この帳票は印刷できません）"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Work w;
    w.write("TWO.PFM", two);
    w.write("N99.PFM", shipped({"|v {05~~~~~~} kN {99~~~~~~~~~~}"}));
    w.write(c.name, c.bytes);
    const Report r = w.layout();
    ASSERT_FALSE(r.pages.empty());
    std::vector<std::string> notes;
    for (int line = 0; line < kGridLines; ++line) {
      const std::string text = testing::grid_text(r.pages[0], line);
      if (!notes.empty() && text.empty()) break;
      if (!notes.empty() || text.rfind("※", 0) == 0) notes.push_back(text);
    }
    EXPECT_EQ(notes, c.notes);
  }
}

// A folder of which no report can be read says so on its first page, never an empty report.
TEST(DamagedInput, AReportOfWhichNothingCanBeReadSaysSo) {
  Work w;
  std::filesystem::create_directory(w.dir / "A.PDT");
  w.write("B.PDT", "");
  const Report r = w.layout();
  ASSERT_EQ(r.pages.size(), 2u);
  const std::string first = testing::grid_text(r.pages[0], 0);
  EXPECT_EQ(first, "※ 印刷できる計算書がありません（作業フォルダの 2 個の *.PDT をどれも読めません）");
  EXPECT_EQ(testing::grid_text(r.pages[0], 1), "※ A.PDT を読めません（ファイルではなくフォルダです）（この帳票は印刷できません）");
  EXPECT_EQ(testing::grid_text(r.pages[1], 0), "※ B.PDT の 1 行目: 空のファイルです（この帳票は印刷できません）");
  EXPECT_EQ(r.errors.size(), 3u) << joined(r.errors);
  EXPECT_EQ(r.sections[0].title, kLostFileTitle);
  EXPECT_EQ(testing::find_text(r.pages[0], kLostFileTitle) != nullptr, true);
}

TEST(DamagedInput, TenThousandPageRecordsAreLaidOut) {
  Work w;
  w.write("ONE.PFM", shipped({"|page {00~~~~~}"}));
  std::vector<std::string> records;
  for (int i = 0; i < 10000; ++i) {
    records.push_back("$1  ONE.PFM");
    records.push_back("00  " + std::to_string(i + 1));
  }
  w.write("X.PDT", print_data("t", records));
  // Laid out whole, whatever the machine's speed; a layout that hangs is ended by the test
  // run's own time limit.
  const Report r = w.layout();
  ASSERT_EQ(r.pages.size(), 10000u);
  EXPECT_TRUE(r.errors.empty());
  EXPECT_NE(testing::find_text(r.pages[9999], "10000"), nullptr);
  EXPECT_NE(testing::find_text(r.pages[9999], "10000 / 10000"), nullptr);
}

TEST(DamagedInput, NoPrintDataGivesNoPages) {
  Work w;
  w.write("OTHER.TXT", "x");
  EXPECT_TRUE(print_data_files(w.dir.path()).empty());
  EXPECT_TRUE(print_data_files(w.dir / "no such folder").empty());
  const Report r = layout_report({}, w.folders());
  EXPECT_TRUE(r.pages.empty());
}

}  // namespace
}  // namespace qvt::viewer
