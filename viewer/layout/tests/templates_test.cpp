#include "viewer/layout/templates.h"

#include "common/cp932.h"
#include "viewer/layout/tests/layout_test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace qvt::viewer {
namespace {

using testing::find_text;
using testing::print_data;
using testing::shipped;
using testing::Work;

Template parse_ok(const std::string& bytes) {
  int line = 0;
  std::string error;
  auto t = parse_template("T.PFM", bytes, &line, &error);
  EXPECT_TRUE(t) << line << ": " << error;
  return t.value_or(Template{});
}

// A grid line as text: a blank column as " ", a wide character once.
std::string text_of(const GridLine& g) {
  std::string s;
  for (const Cell& c : g) {
    if (c.covered) continue;
    s += c.character.empty() ? " " : c.character;
  }
  return s;
}

TEST(ShippedTemplate, PlacesFieldsAtTheirColumnsCountedInCp932Widths) {
  // "鉛直力" is 6 columns, "V" 1, "＝" 2: the field starts at column 2 + 6 + 1 + 1 + 1 + 2 + 1.
  const Template t = parse_ok(shipped({"# a comment", "", "|  鉛直力 V ＝ {01~~~~~~} kN/m",
                                       "|{02>~~~~~}|{03^~~~~}|{{04}", "figure 5 3"}));
  ASSERT_EQ(t.form, Template::shipped);
  ASSERT_EQ(t.lines.size(), 2u);
  ASSERT_EQ(t.fields.size(), 3u);
  EXPECT_EQ(t.fields[0].number, 1);
  EXPECT_EQ(t.fields[0].column, 14);
  EXPECT_EQ(t.fields[0].width, 10);
  EXPECT_EQ(t.fields[0].align, '<');
  EXPECT_EQ(t.fields[1].column, 0);
  EXPECT_EQ(t.fields[1].align, '>');
  EXPECT_EQ(t.fields[2].column, 11);
  EXPECT_EQ(t.fields[2].align, '^');
  EXPECT_EQ(t.figure_first, 5);
  EXPECT_EQ(t.figure_count, 3);

  const Block b = compose(t, {{1, "123.456"}, {2, "7.5"}, {3, "ab"}, {9, "unused"}});
  EXPECT_EQ(text_of(b.lines[0]), "  鉛直力 V ＝ 123.456    kN/m");
  // Right-aligned in 10 columns, centred in 9 ((9 - 2) / 2 = 3 blanks before), "{{" a "{".
  EXPECT_EQ(text_of(b.lines[1]), "       7.5|   ab    |{04}");
  // The figure's place is part of the block: lines 5 to 7 (from 1).
  EXPECT_EQ(b.figure_first, 4);
  EXPECT_EQ(b.lines.size(), 7u);
}

TEST(ShippedTemplate, AWideTextRunsOnAndIsNeverCut) {
  const Template t = parse_ok(shipped({"|[{01~}]after"}));
  const Block b = compose(t, {{1, "12345678"}});
  EXPECT_EQ(text_of(b.lines[0]), "[12345678ter");
  // It covers "]af": named, with its place's width.
  ASSERT_EQ(b.overruns.size(), 1u);
  EXPECT_EQ(b.overruns[0].number, 1);
  EXPECT_EQ(b.overruns[0].width, 5);
  EXPECT_TRUE(b.overruns[0].onto_text);
  EXPECT_FALSE(b.overruns[0].past_edge);
}

// Which values overrun their place: onto the template's text, onto another value, past the
// grid's right edge; running on into blanks, and a value's own padding, are no fault.
TEST(ShippedTemplate, AValueThatDoesNotFitIsNamedAndDrawnWholeOnTop) {
  const std::string edge = "|" + std::string(94, ' ') + "{01~}";  // columns 94 to 98
  struct Case {
    const char* what;
    std::string line;
    std::map<int, std::string> fields;
    std::string drawn;
    std::vector<int> onto_text, past_edge;
  };
  const Case cases[] = {
      {"into blanks", "|{01~}    x", {{1, "1234567"}}, "1234567  x", {}, {}},
      {"trailing blanks over the label", "|{01~} kN", {{1, "12.5      "}}, "12.5  kN", {}, {}},
      {"onto the label", "|{01~} kN", {{1, "1234567"}}, "1234567N", {1}, {}},
      // (Two field lines joined into one.) The overrunning value is drawn over the other, whole.
      {"onto the next value", "|{01~}{02~}", {{1, "1.50002  2.5"}, {2, "9"}}, "1.50002  2.5", {1}, {}},
      {"past the right edge", edge, {{1, "12345678"}}, std::string(94, ' ') + "12345678", {}, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Block b = compose(parse_ok(shipped({c.line})), c.fields);
    EXPECT_EQ(text_of(b.lines[0]), c.drawn);
    std::vector<int> onto, past;
    for (const FieldOverrun& o : b.overruns) {
      if (o.onto_text) onto.push_back(o.number);
      if (o.past_edge) past.push_back(o.number);
    }
    EXPECT_EQ(onto, c.onto_text);
    EXPECT_EQ(past, c.past_edge);
  }
}

// A value marked "$N" takes its place exactly, its characters scaled by width / columns but
// never below one half; one that fits is placed as any other value; one that needs more is named
// and drawn as it stands, over what it meets.
TEST(ShippedTemplate, AValueSetNarrowerTakesItsPlaceExactly) {
  const Template t = parse_ok(shipped({"|[{01~~~}] kN"}));  // field 01: columns 1 to 7
  struct Case {
    const char* what;
    const char* value;
    const char* drawn;
    int span;  // of the value's cell, 0: placed as any other
    bool named;
  } cases[] = {
      {"ten columns in seven (0.7)", "$N100000.000", "", 7, false},
      {"fourteen in seven (0.5)", "$N12345678901234", "", 7, false},
      {"with a superscript (9 columns)", "$Nm$U2$Z12345678", "", 7, false},
      {"fits: placed as any other", "$N12345", "[12345  ] kN", 0, false},
      {"fifteen in seven (below 0.5)", "$N123456789012345", "[123456789012345", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Block b = compose(t, {{1, c.value}});
    const GridLine& g = b.lines[0];
    EXPECT_EQ(g[1].span, c.span);
    if (c.span > 0) {
      EXPECT_EQ(g[1].character, std::string(c.value).substr(2)) << "the whole text, escapes kept";
      for (int k = 2; k < 8; ++k) EXPECT_TRUE(g[k].covered) << k;
      EXPECT_EQ(g[8].character, "]");
    } else {
      EXPECT_EQ(text_of(g), c.drawn);
    }
    ASSERT_EQ(b.overruns.size(), c.named ? 1u : 0u);
    if (c.named) {
      EXPECT_TRUE(b.overruns[0].too_wide_narrowed);
      EXPECT_EQ(b.overruns[0].width, 7);
    }
  }
  // A value set narrower that another value overwrites in part leaves no piece of itself.
  GridLine g = compose(t, {{1, "$N100000.000"}}).lines[0];
  put_text(g, 4, "x");
  EXPECT_EQ(text_of(g), "[   x   ] kN");
}

// A generated table's cell marked "$N" takes its columns exactly; the next cell keeps its place.
TEST(TableTemplate, ACellSetNarrowerTakesItsColumnsExactly) {
  const std::string bytes = utf8_to_cp932_lossy(
      "T.PFM\r\n1,3,0,1\r\n4,6,6\r\n1,1,1\r\n1,$N1234567.890,2.5\r\n1111,1111,1111\r\n");
  const Template t = parse_ok(bytes);
  const Block b = compose(t, {});
  const int left = (kGridColumns - 16) / 2;
  const GridLine& g = b.lines[0];
  EXPECT_EQ(g[static_cast<std::size_t>(left + 4)].span, 6);
  EXPECT_EQ(g[static_cast<std::size_t>(left + 4)].character, "1234567.890");
  EXPECT_TRUE(g[static_cast<std::size_t>(left + 9)].covered);
  EXPECT_EQ(g[static_cast<std::size_t>(left + 13)].character, "2");  // right-aligned in 6
}

// A value that runs on past its place keeps the blank before the text or value after it: the
// summary's "≦ 50000.000ＯＫ" read the limit and the mark as one word and passed.
TEST(ShippedTemplate, AValueThatTakesTheBlankBeforeTheTextAfterItIsNamed) {
  struct Case {
    const char* what;
    std::string line;
    std::map<int, std::string> fields;
    std::vector<int> named;
  };
  const Case cases[] = {
      {"the limit and its mark", "|{01>~~~} {02~~}", {{1, "50000.000"}, {2, "ＯＫ"}}, {1}},
      {"a limit that fits", "|{01>~~~} {02~~}", {{1, "5000.000"}, {2, "ＯＫ"}}, {}},
      {"up to the unit", "|{01~}   kN", {{1, "12345678"}}, {1}},
      {"one blank before the unit kept", "|{01~}   kN", {{1, "1234567"}}, {}},
      {"into the blanks at the line's end", "|{01~}", {{1, "1234567890"}}, {}},
      {"a value that fits beside the text", "|{01~}kN", {{1, "12345"}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Block b = compose(parse_ok(shipped({c.line})), c.fields);
    std::vector<int> named;
    for (const FieldOverrun& o : b.overruns) {
      EXPECT_TRUE(o.takes_blank);
      EXPECT_FALSE(o.onto_text);
      named.push_back(o.number);
    }
    EXPECT_EQ(named, c.named);
  }
}

// The page: a value set narrower is drawn in its place with narrower columns at full height, and
// the report names the values it refuses as the other overruns are named.
TEST(ShippedTemplate, AReportDrawsTheNarrowedValueAndNamesWhatItRefuses) {
  Work w;
  w.write("N.PFM", shipped({"|a {00~~~} b", "|{01>~~~} {02~~}"}));
  w.write("X.PDT", print_data("t", {"$1  N.PFM", "00  $N100000.000", "01  5000.000", "02  ＯＫ"}));
  Report r = w.layout();
  ASSERT_EQ(r.pages.size(), 1u);
  EXPECT_TRUE(r.errors.empty());
  const TextItem* v = find_text(r.pages[0], "100000.000");
  ASSERT_NE(v, nullptr);
  EXPECT_DOUBLE_EQ(v->x, kBodyLeft + 2 * kColumnWidth);
  EXPECT_DOUBLE_EQ(v->column_width, kColumnWidth * 7 / 10);  // 10 columns in 7
  EXPECT_DOUBLE_EQ(v->size, kGlyphSize);

  w.write("X.PDT", print_data("t", {"$1  N.PFM", "00  $N123456789012345", "01  50000.000", "02  ＯＫ"}));
  r = w.layout();
  EXPECT_EQ(r.errors,
            (std::vector<std::string>{
                "X.PDT の 4 行目: 欄 00 の値が欄の幅（7 桁）を、文字幅を半分に狭めても超えます: $N123456789012345",
                "X.PDT の 5 行目: 欄 01 の値が欄の幅（8 桁）を超えて、後に続く文字との間の空白を埋めます: 50000.000"}));
}

// A text is folded into lines by its writer, never by the template: a "fold" line is no
// directive of a shipped template, and refused as any unreadable line.
TEST(ShippedTemplate, AFoldLineIsRefused) {
  for (const char* bad : {"fold 01 02 03", "fold 01"}) {
    int line = 0;
    std::string error;
    EXPECT_FALSE(parse_template("T.PFM", shipped({"|{01}{02}{03}", bad}), &line, &error)) << bad;
    EXPECT_EQ(line, 3) << bad;
  }
}

TEST(ShippedTemplate, AFieldLeftWithoutItsValueIsNamedUnlessItMayStayEmpty) {
  // Fields 02 and 05 may stay empty by the template's word, given blank or not given at all;
  // the notes 80 and 99 may be given blank, but a note no record gives lost its line as any
  // field does ("05   250.00099  ..." : the line of 99 run on into the value of 05). 03 is in
  // two places and named once; a field given with nothing in it (a line "01  " or of blanks
  // alone) has no value either.
  const Template t = parse_ok(shipped({"optional 02 05", "|{01}{02}{03}{04}{05}{80}{99}", "|{03}"}));
  EXPECT_EQ(t.optional_fields, (std::vector<int>{2, 5}));
  const struct {
    std::map<int, std::string> fields;
    std::vector<int> empty;
  } cases[] = {
      {{{1, ""}, {2, ""}, {80, ""}, {99, ""}}, {1, 3, 4}},
      {{{1, "   "}, {2, "  "}, {3, "b"}, {4, "c"}, {80, " "}, {99, ""}}, {1}},
      {{{1, "a"}, {3, "b"}, {4, "c"}, {80, ""}, {99, "  "}}, {}},
      {{{1, "a"}, {3, "b"}, {4, "c"}}, {80, 99}},
      {{{1, "a"}, {3, "b"}, {4, "c"}, {80, "x"}}, {99}},
  };
  for (const auto& c : cases) EXPECT_EQ(compose(t, c.fields).empty_fields, c.empty) << ::testing::PrintToString(c.fields);
  // A word that is no field number is a damaged line.
  for (const char* bad : {"optional", "optional 1", "optional 01 x"}) {
    int line = 0;
    std::string error;
    EXPECT_FALSE(parse_template("T.PFM", shipped({"|{01}", bad}), &line, &error)) << bad;
    EXPECT_EQ(line, 3) << bad;
  }
}

TEST(ShippedTemplate, ATextWiderThanItsFieldGivesUpItsPaddingBeforeItRunsOn) {
  // Fields of 4 ({01}) and 5 ({01>}, {01^}) columns after "[": the engines' printf blanks go
  // first, from the side away from the alignment, then from the other; the rest is never cut.
  struct Case {
    const char* field;
    const char* text;
    const char* line;
  } cases[] = {
      {"{01}", "  12 ", "[  12]"},           // left: the trailing blank goes
      {"{01}", "   156.000 ", "[156.000"},  // then the leading ones; 7 columns still run on
      {"{01>}", " 12345 ", "[12345]"},      // right: the leading blank, then the trailing one
      {"{01>}", "   -2.5 ", "[-2.5 ]"},     // right: the three leading blanks are enough
      {"{01^}", " 1234 ", "[ 1234]"},       // centred: the trailing blank first
      {"{01}", "12", "[12  ]"},             // narrower: as it stands
  };
  for (const Case& c : cases) {
    const Template t = parse_ok(shipped({std::string("|[") + c.field + "]"}));
    const Block b = compose(t, {{1, c.text}});
    EXPECT_EQ(text_of(b.lines[0]), c.line) << c.field << " '" << c.text << "'";
  }
  // A right-aligned table cell 9 wide: a total written in 11 keeps its right end in the cell,
  // as the numbers above it do.
  const Template table = parse_ok(utf8_to_cp932_lossy(
      "T.PFM\r\n2,2,0,1\r\n4,9\r\n2,1\r\n1,  99.000 \r\n1111,1111\r\n3,1\r\n計,   156.000 \r\n1111,1111\r\n"));
  const Block tb = compose(table, {});
  const std::string pad((100 - 13) / 2, ' ');
  EXPECT_EQ(text_of(tb.lines[0]), pad + "1     99.000 ");
  EXPECT_EQ(text_of(tb.lines[1]), pad + " 計  156.000 ");
}

TEST(ShippedTemplate, EscapesTakeNoColumnsAndMarkTheirCharacters) {
  const Template t = parse_ok(shipped({"|W$SV$Z={01~~}kN/m$U2$Z"}));
  ASSERT_EQ(t.fields.size(), 1u);
  EXPECT_EQ(t.fields[0].column, 3);  // W, V, =
  const Block b = compose(t, {{1, "m$U3$Z"}});
  const GridLine& g = b.lines[0];
  EXPECT_EQ(text_of(g), "WV=m3    kN/m2");
  EXPECT_EQ(g[1].script, Script::subscript);
  EXPECT_EQ(g[4].script, Script::superscript);  // from the field's own escape
  EXPECT_EQ(g[13].script, Script::superscript);
  EXPECT_EQ(g[7].script, Script::normal);
}

TEST(ShippedTemplate, DamagedLinesAreNamed) {
  const std::pair<std::string, int> cases[] = {
      {shipped({"|ok", "|{1x}"}), 3},          // a field number of one digit
      {shipped({"|{01~x}"}), 2},               // a stray character in the token
      {shipped({"|{01~~"}), 2},                // no closing brace
      {shipped({"|ok", "what is this"}), 3},   // no "|", "#" or directive
      {shipped({"figure 0 3"}), 2},            // lines count from 1
      {shipped({"figure 1 2 3"}), 2},
  };
  for (const auto& [bytes, want_line] : cases) {
    SCOPED_TRACE(bytes);
    int line = 0;
    std::string error;
    EXPECT_FALSE(parse_template("T.PFM", bytes, &line, &error));
    EXPECT_EQ(line, want_line);
    EXPECT_FALSE(error.empty());
  }
}

// A generated table: heading row joined over two columns, a data row, a total row; codes 1
// right, 2 left, 3 centred.
const char* const kTable =
    "T.PFM\r\n"
    "3,3,0,1\r\n"
    "4,10,8\r\n"
    "3,3,@\r\n"
    "No,重量,@\r\n"
    "1011,1011,@\r\n"
    "1,2,1\r\n"
    "1 ,abc,12.5 \r\n"
    "1010,1010,1010\r\n"
    "1110,1110,1110\r\n"
    "3,@,1\r\n"
    "計,@,99.0\r\n"
    "1111,@,1111\r\n";

TEST(TableTemplate, PlacesCellsByWidthAlignmentAndJoins) {
  const Template t = parse_ok(utf8_to_cp932_lossy(kTable));
  ASSERT_EQ(t.form, Template::table);
  ASSERT_EQ(t.rows.size(), 3u);
  // Two border lines of a data row are one: 1010 and 1110 give 1110.
  EXPECT_EQ(t.rows[1].borders[0], "1110");
  const Block b = compose(t, {});
  // The table is 22 columns wide and centred: (100 - 22) / 2 = 39 columns to its left.
  const std::string pad(39, ' ');
  EXPECT_EQ(text_of(b.lines[0]), pad + " No        重量");  // "No" centred in 4, "重量" in 18
  EXPECT_EQ(text_of(b.lines[1]), pad + "  1 abc          12.5 ");
  EXPECT_EQ(text_of(b.lines[2]), pad + "      計          99.0");
  // Borders: row 0 has left, right, top of each of its two cells (the second spans 18).
  int row0 = 0;
  for (const Rule& r : b.rules) row0 += r.row == 0;
  EXPECT_EQ(row0, 6);
  bool spans = false;
  for (const Rule& r : b.rules)
    if (r.row == 0 && r.line1 == 0 && r.line2 == 0 && r.column1 == 43 && r.column2 == 61) spans = true;
  EXPECT_TRUE(spans) << "the joined heading's top edge runs over both columns";
  // The total row's bottom edge under its first cell, which spans columns 39 to 53.
  bool bottom = false;
  for (const Rule& r : b.rules)
    if (r.row == 2 && r.line1 == 3 && r.line2 == 3 && r.column1 == 39 && r.column2 == 53) bottom = true;
  EXPECT_TRUE(bottom);
}

TEST(TableTemplate, ARowCutShortIsNamed) {
  std::string cut = kTable;
  cut = cut.substr(0, cut.find("3,@,1"));
  int line = 0;
  std::string error;
  EXPECT_FALSE(parse_template("T.PFM", utf8_to_cp932_lossy(cut), &line, &error));
  EXPECT_EQ(line, 11);  // where the third row would begin
  EXPECT_FALSE(parse_template("T.PFM", "T.PFM\r\n3,3,0,1\r\n4,10\r\n", &line, &error));
  EXPECT_EQ(line, 3);  // two widths for three columns
}

TEST(TextTemplate, HoldsItsLinesAsTheyStand) {
  const Template t = parse_ok(utf8_to_cp932_lossy("N.PFM\r\n2\r\n\r\n《ブロック1》 浮力は作用しない\r\n"));
  ASSERT_EQ(t.form, Template::text);
  ASSERT_EQ(t.lines.size(), 2u);
  EXPECT_EQ(text_of(t.lines[1]), "《ブロック1》 浮力は作用しない");
  int line = 0;
  std::string error;
  EXPECT_FALSE(parse_template("N.PFM", "N.PFM\r\nnot a count\r\n", &line, &error));
  EXPECT_EQ(line, 1);
}

TEST(TextTemplate, ALineWiderThanThePageFoldsAtABlankAndGoesOnIndented) {
  // 2 blanks, 60 "a", a blank, 50 "b": 113 columns. The last blank before column 100 is at
  // column 62: the 50 "b" go on below, after the 2 blanks the line began with.
  const std::string line = "  " + std::string(60, 'a') + " " + std::string(50, 'b');
  const Template t = parse_ok("N.PFM\r\n1\r\n" + line + "\r\n");
  ASSERT_EQ(t.lines.size(), 2u);
  EXPECT_EQ(text_of(t.lines[0]), "  " + std::string(60, 'a') + " ");
  EXPECT_EQ(text_of(t.lines[1]), "  " + std::string(50, 'b'));
  // No blank to fold at: between two wide characters, never through one (column 99 and 100).
  const Template wide = parse_ok(utf8_to_cp932_lossy("N.PFM\r\n1\r\nx" + std::string(40, 'y') +
                                                     "全角全角全角全角全角全角全角全角全角全角全角全角全角全角全角\r\n"));
  ASSERT_EQ(wide.lines.size(), 2u);
  EXPECT_EQ(wide.lines[0].size(), 99u);  // 41 + 29 wide characters; the 30th would straddle the edge
  EXPECT_EQ(text_of(wide.lines[1]), "角");
}

// Japanese text folds where a phrase ends (a blank, a full-width bracket or punctuation mark),
// else between two characters, never before a closing mark; the rest goes on below.
TEST(Fold, JapaneseTextFoldsWhereAPhraseEndsElseBetweenCharacters) {
  const std::string kan10 = "漢漢漢漢漢漢漢漢漢漢";
  auto times = [](const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  const struct {
    const char* what;
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      // 101 columns: "※ " 3, the name 12, " の 1 行目: " 12, "行の区切りが" 12, " CR " 4, "だけです" 8,
      // the two brackets 22 and 28. Between them (column 73) is the last end of a phrase.
      {"a note of two brackets",
       "※ DM004TEN.PDT の 1 行目: 行の区切りが CR だけです（行に分けられません）（この帳票は印刷できません）",
       {"※ DM004TEN.PDT の 1 行目: 行の区切りが CR だけです（行に分けられません）", "（この帳票は印刷できません）"}},
      // "x" and 60 wide characters, 121 columns: the last break before the edge at column 99.
      {"no phrase marks", "x" + times(kan10, 6), {"x" + times(kan10, 4) + times("漢", 9), times("漢", 11)}},
      // "。" would start the second line at column 99: the break goes one character back.
      {"a full stop at the edge", "x" + times("漢", 49) + "。" + kan10,
       {"x" + times("漢", 48), "漢。" + kan10}},
      // An opening bracket starts the second line, never ends the first.
      {"an opening bracket at the edge", "x" + times("漢", 48) + "（" + kan10 + "）",
       {"x" + times("漢", 48), "（" + kan10 + "）"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GridLine g;
    put_plain_text(g, 0, c.text);
    std::vector<std::string> got;
    for (const GridLine& line : fold(g)) {
      EXPECT_LE(line.size(), static_cast<std::size_t>(kGridColumns));
      got.push_back(text_of(line));
    }
    EXPECT_EQ(got, c.lines);
  }
}

// However long the line, each folded line holds its own 100 columns and no more: memory in
// proportion to the line, not to its square.
TEST(Fold, ALongLineTakesMemoryInProportion) {
  GridLine g;
  put_plain_text(g, 0, "  " + std::string(19998, 'x'));  // 20,000 columns, indented by 2
  const std::vector<GridLine> lines = fold(std::move(g));
  // The first line holds 100 columns, each after it 2 blanks and 98: 2 + 19998 = 100 + 98 × n,
  // so n = 203.06…: 204 lines after the first, the last of 6 "x".
  ASSERT_EQ(lines.size(), 205u);
  std::size_t inked = 0;
  for (const GridLine& line : lines) {
    EXPECT_LE(line.capacity(), static_cast<std::size_t>(kGridColumns));
    for (const Cell& c : line) inked += c.character.empty() ? 0 : 1;
  }
  EXPECT_EQ(inked, 19998u);
  EXPECT_EQ(text_of(lines.back()), "  xxxxxx");
}

// A text quoted as it stands: its "$" escapes are characters like any other.
TEST(Template, APlainTextKeepsItsEscapes) {
  GridLine plain, escaped;
  EXPECT_EQ(put_plain_text(plain, 0, "kN/m$U2$Z"), 9);
  EXPECT_EQ(text_of(plain), "kN/m$U2$Z");
  EXPECT_EQ(put_text(escaped, 0, "kN/m$U2$Z"), 5);
  EXPECT_EQ(text_of(escaped), "kN/m2");
}

TEST(Template, NoticeBlockListsEveryFieldUnderTheNotice) {
  const Block b = notice_block("帳票様式 X.PFM がありません", {{0, "1.000"}, {63, "─────"}});
  ASSERT_EQ(b.lines.size(), 3u);
  EXPECT_EQ(text_of(b.lines[0]), "帳票様式 X.PFM がありません");
  EXPECT_EQ(text_of(b.lines[1]), "  00  1.000");
  EXPECT_EQ(text_of(b.lines[2]), "  63  ─────");
}

}  // namespace
}  // namespace qvt::viewer
