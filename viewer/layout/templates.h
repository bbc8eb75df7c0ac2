#pragma once
// Page templates in their three forms, told apart by their content: the shipped form (line 1
// "QVT-TEMPLATE 1", UTF-8, a grid of characters with numbered fields), and the engines' generated
// table and text forms (CP932). Each is composed with the fields of its record into a block of
// grid lines: characters on columns, plus the table borders drawn between them.
#include "viewer/layout/draw_list.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qvt::viewer {

// One column of a grid line. A character two columns wide stands in its first column; the
// second holds `covered`.
struct Cell {
  std::string character;  // UTF-8; empty: blank
  Script script = Script::normal;
  bool covered = false;
  // A value set narrower ("$N"): `character` holds its whole text, escapes kept, drawn with its
  // characters scaled to take the `span` columns of its place (the ones after this are covered).
  int span = 0;
};

// The pieces of a text with $S $U $Z escapes, each in its script.
struct ScriptPiece {
  std::string text;
  Script script = Script::normal;
};
std::vector<ScriptPiece> script_pieces(std::string_view utf8_with_escapes);
using GridLine = std::vector<Cell>;

// Writes a text with $S $U $Z escapes into a grid line from `column`, widening the line as
// needed. Returns the columns written.
int put_text(GridLine& line, int column, std::string_view utf8_with_escapes);
// Writes a text as it stands, "$S", "$Z" and all: a damaged text quoted in a note.
int put_plain_text(GridLine& line, int column, std::string_view utf8);
// Columns of a text with escapes (the escapes take none).
int escaped_text_columns(std::string_view utf8_with_escapes);

// A line wider than the page folded before the right edge where a phrase ends (the last blank,
// or a full-width bracket or punctuation mark: "…）（…", "…、…"); without one, between two
// characters of which one is wide, never before a closing mark nor after an opening bracket;
// without that either, at the edge. It goes on below, indented as it began, so nothing is cut
// off by the paper's edge.
std::vector<GridLine> fold(GridLine line);

// A rule between grid positions (columns across, lines down), relative to the block's top left.
struct Rule {
  double column1 = 0, line1 = 0, column2 = 0, line2 = 0;
  bool heavy = false;
  int row = 0;  // the block line it belongs to, so it moves with that line to a new page
};

struct FieldSlot {
  int number = 0;
  int line = 0, column = 0, width = 0;
  char align = '<';  // '<' left, '>' right, '^' centred
  // It holds a number (number_fields.h, and for a shipped template the build's table): a value
  // there that is none is named.
  bool holds_number = false;
  // Its text says no more than that it likely holds a number (a table's column): the build's
  // table of the shipped templates takes it as one (number_fields.h).
  bool likely_number = false;
  // The texts its writers are declared to put in place of its number (UTF-8).
  std::vector<std::string> forms;
  // It holds a working of numbers (the build's table): an operand or a value there that reads
  // as no number is named (print_working_reads_as_numbers).
  bool working = false;
};

struct Template {
  enum Form { shipped, table, text };
  Form form = shipped;
  std::string name;
  // shipped: the grid lines without their field tokens; text: the text lines.
  std::vector<GridLine> lines;
  // text: the name its first line gives (the input checklist's pages: kListingPageName) and its
  // lines as written (UTF-8), before a line too wide is folded.
  std::string name_line;
  std::vector<std::string> text_lines;
  std::vector<FieldSlot> fields;
  int figure_first = 0, figure_count = 0;  // shipped: lines of the figure's place (from 1), 0: none
  // shipped: the fields a writer may leave without a value (the `optional` line; the notes 80
  // and 95 to 99 may be given blank, but not left out). Any other field without one is a fault
  // of the print data.
  std::vector<int> optional_fields;
  // table
  struct Row {
    std::vector<std::string> align;              // "1" "2" "3" or "@"
    std::vector<std::string> texts;              // UTF-8, "@" for a joined cell
    std::vector<std::string> borders;            // "LBRT" digits, or "@"
  };
  std::vector<int> widths;
  std::vector<Row> rows;
};

// Reads a template from its bytes. nullopt with the line (from 1) and a message when it is
// none of the three forms or damaged.
// A field number as the records and the messages write it: "05".
std::string two_digits(int n);

std::optional<Template> parse_template(const std::string& name, const std::string& bytes,
                                       int* error_line, std::string* error);

// What a record places: the template's grid lines with the fields written in, the table rules,
// and the place of its figure.
// A field whose value is wider than its place and runs onto the template's text, onto another
// field's value, or past the grid's right edge. The value is drawn whole, over what it meets.
struct FieldOverrun {
  int number = 0;
  int width = 0;           // the columns of its place
  bool onto_text = false;  // onto the template's text or another value
  bool past_edge = false;  // beyond the grid's right edge
  // Run on up to the template's text or another value after its place, taking the blank that
  // parts them ("50000.000ＯＫ").
  bool takes_blank = false;
  // Marked to be set narrower ("$N") but wider than twice its place: not legible even so.
  bool too_wide_narrowed = false;
};

struct Block {
  std::vector<GridLine> lines;
  std::vector<Rule> rules;
  int figure_first = -1, figure_count = 0;  // lines of the block (from 0); -1: none given
  // The record's faults, each field once: fields of the template it gave no value, and values
  // that do not fit their place.
  std::vector<int> empty_fields;
  std::vector<FieldOverrun> overruns;
  // Fields whose value is none of their kind, each once: a number's that is no finite number
  // ("nan", "-inf", "abc", "1e308"), a text's with "nan" or "inf" standing as a number in it.
  std::vector<int> unreadable_numbers;
  // Cells of a generated table, and lines of a generated text (column 0), that hold what printf
  // makes of a value that is no finite number ("nan", "-inf"), or a value of the input
  // checklist's value lines that reads as no number: row and column from 1, and the cell's text.
  struct UnreadableCell {
    int row = 0, column = 0;
    std::string text;
  };
  std::vector<UnreadableCell> unreadable_cells;
};

Block compose(const Template& t, const std::map<int, std::string>& fields);

// The block of a page whose template cannot be used: the notice and the fields in a list.
Block notice_block(const std::string& notice, const std::map<int, std::string>& fields);

// Is the character one of the box-drawing ones drawn as rules? Sets which arms it has
// (left, right, up, down) and whether it is heavy.
bool box_character(std::string_view utf8, bool arms[4], bool* heavy);

}  // namespace qvt::viewer
