#pragma once
// The one writer of print data (*.PDT) for every program that writes it: the engines (through
// engines/common/print_data.h) and the front end's eccentric load pages. It knows where each
// numbered field of a shipped template stands (its width, its alignment, the blanks after it:
// a table generated from data/templates when the build is made, common/shipped_template_fields.h),
// follows the template in use from the "$1", "$0" and "$H" records that pass through it, and
// writes every field value by one rule, so a value that cannot have room on the page stays
// legible inside its own field instead of taking the whole report away.
//
// The rule for a field record "NN  text" (columns as the page counts them: a CP932 byte a
// column, an ASCII character one and any other two in UTF-8 (a half-width katakana one), the
// escapes $S, $U and $Z none; the blanks on either side of a value are the writers' padding,
// which the viewer gives up when the value needs the room):
// 1. A value that fits its field's place, its padding given up as far as needed, is written
//    unchanged, byte for byte as before.
// 2. A value of a left-aligned field that is the last on its line may run on into the blanks after
//    its place up to the page's edge; one before template text or another field may run on up to
//    one blank before that text or place, never further (the blank that parts a value from the
//    words after it is part of the page: "50000.000ＯＫ" reads as one word). A right-aligned or
//    centred field (the numbers of a column) has its place alone. Such a value is written unchanged.
// 3. Anything else is set narrower: written as "$N" and the value without its padding; the viewer
//    scales its characters to take exactly its place's width. A value that needs more than twice
//    its width (a scale below kNarrowestScale) cannot stay legible: it is still written so, the
//    viewer refuses it as a value too wide, and the writer names the fault.
// The writer never folds a value into other fields: a text whose length follows the run (a note,
// a working, a worked sum) is folded into lines before it is written, one line a field, by the
// one fold below (fold_text, fold_pieces), so each line is a value of its own that the rules
// above take as it is.
// A field record for a field its template does not have (or after no template, or after a
// template the program generated, which has no fields) is a fault of the writer: the record is
// written as it stands, so a user's run goes on, and the fault is named (print_writer_fault);
// the tests stop on it.
#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qvt {

enum class PrintText { cp932, utf8 };

// The mark of a value set narrower; it takes no column.
inline constexpr std::string_view kNarrowMark = "$N";
// The narrowest a value may be set: half its columns' width.
inline constexpr double kNarrowestScale = 0.5;
// Whether a value of `columns` columns stays legible set narrower into a place of `width`
// columns: the one limit of the writers and the viewer.
constexpr int most_columns_narrowed(int width) { return static_cast<int>(width / kNarrowestScale); }
constexpr bool legible_narrowed(int columns, int width) {
  return columns <= most_columns_narrowed(width);
}

// Where a numbered field stands in a shipped template. A field standing in more than one place
// has the narrowest of them.
struct PrintFieldPlace {
  int number = 0;
  int width = 0;       // the columns of its place
  int room = 0;        // the columns a value may take unchanged (rule 2), at least width
  char align = '<';    // '<' left, '>' right, '^' centred
  int line = 0;        // where its first place stands: the template's line, from 0,
  int column = 0;      // and its column, from 0
  char kind = ' ';     // what its writers put there: 'n' a number, 't' a text, 'w' a working
                       // (a text of numbers joined by operations), ' ' not known
};

// A text a number's field may hold in place of its number (UTF-8): "未改良土なし" where the
// pull-out has no unimproved soil to act on.
struct PrintFieldForm {
  int number = 0;
  std::string_view text;
};

struct PrintTemplateFields {
  std::string_view name;  // "QVT_BWT.PFM"
  std::span<const PrintFieldPlace> fields;
  std::span<const PrintFieldForm> forms = {};
};

// Whether `text` (UTF-8, padding blanks and a narrow mark aside) is a form field `number` of
// `t` is declared to hold in place of its number.
bool print_field_form(const PrintTemplateFields& t, int number, std::string_view text);

// Whether a value (UTF-8) is a number as the writers print one: blanks, a sign ("-", "+", "－",
// "＋"), digits with a decimal point or without, and in the power-of-ten form "2.6E+21"; the whole
// of it in one pair of brackets (a negative factor in a product: "(-1.419)") or of bars (a
// stress judged by its size: "|-4.339|"), or neither; or a run of "─" (or "－", "-", "*") that
// says the value does not apply or was not computed. A value set narrower ("$N...") is read
// without its mark. "nan", "-inf", "1e308", "abc", a blank and a number beyond the range of a
// double are none. The one rule of the writers and the report viewer.
bool print_value_reads_as_number(std::string_view value);

// Whether a working (UTF-8) reads as numbers joined by operations, as the writers print one:
// "(36.000 ＋ 36.002)×0.001 ＝ 0.072 kN/m", "＝ 1/2.500×(1.018×4.000) ＋ 33.040". It may begin
// with "＝" (a working that goes on from the line above), end in a unit after its value (a word
// that begins with a letter: "kN/m", "m", "kN/m$U2$Z") and a note in full-width brackets; the
// rest, parted at blanks, brackets, the bars of a size ("|(…)/450.000 － 5.000/2|") and the
// operations ＋ － × ／ / ・ ＝ ≦ ≧ ＜ ＞, is numbers
// each of which print_value_reads_as_number reads ("(-1.419)" a number in brackets, "-10.000"
// signed). "1.2.3×320.000", "1e308 ＋ 2.000" and "1.000 ＋ abc" are none. `bad` (when given)
// is set to the first piece that reads as no number. The one rule of the writers and the viewer.
bool print_working_reads_as_numbers(std::string_view value, std::string* bad = nullptr);

// The input checklist's text pages (the condition listing a line a line, generated pages whose
// name line is kListingPageName). A value line is a label and "：" followed by a blank or "["
// (the label padded to its values' columns; a force's name in brackets), or with a row number
// for its label (" 3："). Its values, a force's name in brackets and a note from "（" on aside,
// are parted at blanks: each reads as a number (print_value_reads_as_number, the unused mark
// "－" among them) or is a soil's kind, "砂質土" or "粘性土", and there is one at least. The job
// name's line ("業務名称：") holds a text; any other line is a sentence or a heading. The one
// rule of the listing's writer and the viewer: `bad` (when given) is set to the first piece of
// an unreadable value line that reads as no number ("" when the line has no value at all).
inline constexpr std::string_view kListingPageName = "QVT_CHEK.PFM";
enum class ListingLine { text, values, unreadable };
ListingLine listing_line_kind(std::string_view utf8_line, std::string* bad = nullptr);

// The columns of a text on the page, the one count of the writers and the viewer: a CP932 byte a
// column; in UTF-8 a character CP932 writes in one byte (ASCII, a half-width katakana) one column
// and any other two. The escapes $S, $U, $Z and a leading narrow mark $N take none.
int print_text_columns(std::string_view text, PrintText encoding);
// The columns of one UTF-8 character.
int utf8_character_columns(std::string_view character);

// The one fold of the texts whose length follows the run (a note, a working, a worked sum) into
// lines of a page's columns, before each line is written as a value of its own.
// A piece of such a text, never parted, and whether a line may end after it: `chosen` (after a
// blank, a "、", a term of a sum), `at_need` only where the line has no chosen place.
enum class FoldBreak { none, at_need, chosen };
struct FoldPiece {
  std::string text;
  int columns = 0;
  FoldBreak after = FoldBreak::none;
};
// The pieces in lines of `columns` (the indent's blanks counted): a line ends after the last
// piece that may end one and keeps it within its columns, a chosen place before one at need;
// with none such, after the first piece that may end one, so a piece wider than a line stands
// on a line of its own. A line loses its trailing blanks; the next loses its leading ones and
// begins with `indent`.
std::vector<std::string> fold_pieces(std::span<const FoldPiece> pieces, int columns,
                                     std::string_view indent);
// A text in lines of `columns`: a line ends at its last blank or after its last "、" or "。"
// (at a character where it has neither), never within a sub- or superscript ($S or $U to $Z),
// and the lines after the first begin with `indent`.
std::vector<std::string> fold_text(std::string_view text, PrintText encoding, int columns,
                                   std::string_view indent);

// How a value was written.
enum class FieldFit { fits, narrowed, too_wide };

struct FittedField {
  FieldFit fit = FieldFit::fits;
  // The field's number and the text written.
  std::vector<std::pair<int, std::string>> records;
};

// The rule above for one value in its place among the places of its template, looked up by
// number.
FittedField fit_field(int number, std::string_view text, std::span<const PrintFieldPlace> places,
                      PrintText encoding);

// The cell texts of one row of a generated table (cells parted by ",", "@" for a cell joined to
// the one on its left, as the row's alignment codes: 1 right, 2 left, 3 centred) by the same rule:
// a cell's place is its column's width, its joined cells' added; a text that does not fit it,
// its padding given up, is set narrower ("$N"). `too_wide` is set when a text needs more than
// twice its place.
std::string fit_table_row(std::span<const int> widths, std::string_view align,
                          std::string_view cells, PrintText encoding, bool* too_wide = nullptr);

// What the writer found wrong in what it was asked to write (UTF-8).
struct PrintWriterFault {
  std::string message;
  // A field record its template does not have is the writer's own fault; a value too wide even
  // set narrower comes of what it was given (the viewer names it when it lays the page out).
  bool writer_fault = true;
};

// Called for every fault of every writer of the process. By default, when the environment sets
// QVT_PRINT_WRITER_STRICT (the tests do), a writer's own fault is named on standard error and
// the program stops at once, so it fails the test that made it; anything else, and everything
// at a user's run, goes on, and the viewer names what it cannot print.
void print_writer_fault(const PrintWriterFault& fault);
// Puts `handler` in the place of the default above (an empty one restores it) and returns the
// one it replaced: a test of the writer's faults collects them instead of stopping.
using PrintWriterFaultHandler = std::function<void(const PrintWriterFault&)>;
PrintWriterFaultHandler set_print_writer_fault_handler(PrintWriterFaultHandler handler);

// The flags of the template records: a new page, the next template below the last.
inline constexpr std::string_view kPageRecordFlag = "$1  ";
inline constexpr std::string_view kBlockRecordFlag = "$0  ";

// A template record: `flag` (kPageRecordFlag or kBlockRecordFlag) + template, padded to 16
// characters when a figure follows, + figure.
std::string template_record_text(std::string_view flag, std::string_view template_name,
                                 std::string_view figure);

// Date (two-digit year, month, day) and time (hour, minute, second) of a run.
struct PrintStamp {
  std::array<int, 3> date{};
  std::array<int, 3> time{};
};

// The two forms of the stamp line: the title after 8 blanks, or right-aligned in 15 bytes.
enum class StampForm { title_after_blanks, title_right_aligned };

// The case label of a page made per load case, CP932: "〈常  時〉" for case 0, "〈地震時〉"
// for any other.
std::string_view case_label(int load_case);

// The head lines of a print data file, CP932, without the line end.
// The title padded with blanks to 22 bytes, then the case label.
std::string case_title_text(std::string_view title, int load_case);
// "%4d" x 6, then the title in the chosen form; the title is cut at its first line break.
std::string stamp_line_text(const PrintStamp& stamp, std::string_view project_title,
                            StampForm form);

// The end record: nothing follows it in a print data file.
inline constexpr std::string_view kEndRecord = "$E";

// The table records "$T", "$H" and "$L" with their two trailing blanks (the usual form) or bare
// (the form some pages were written with; the viewer reads both).
enum class RecordBlanks { two, none };

// The one writer of print data lines: every line of a print data file is one of its records, so
// no field line passes it by.
class PrintDataWriter {
 public:
  using Sink = std::function<void(std::string_view line)>;

  // `shipped`: the shipped templates' fields, sorted by name (shipped_template_fields()). Every
  // line goes to `sink` without its line end.
  PrintDataWriter(PrintText encoding, std::span<const PrintTemplateFields> shipped, Sink sink);

  // The lines a file begins with: its title as it stands, or with the case label after it,
  // and its stamp line.
  void title_line(std::string_view title) { line(title); }
  void case_title_line(std::string_view title, int load_case) {
    line(case_title_text(title, load_case));
  }
  void stamp_line(const PrintStamp& stamp, std::string_view project_title, StampForm form) {
    line(stamp_line_text(stamp, project_title, form));
  }

  // A line the caller wrote by other means: sets the template in use as a record would, writes
  // nothing.
  void follow(std::string_view text);
  // No template in use: the state of a new file.
  void reset() { current_.clear(), placed_.clear(); }

  // "$1  " + template (padded to 16 characters when a figure follows) + figure: a new page.
  void page_record(std::string_view template_name, std::string_view figure = {});
  // "$1" + 18 blanks + figure: a page with the figure alone.
  void figure_page_record(std::string_view figure);
  // "$0  " + template (+ figure as above): the next template, below the last.
  void block_record(std::string_view template_name, std::string_view figure = {});
  // "$R  " + n: the next n printed lines stay on one page. min_width 2 gives "$R  %2d".
  void keep_record(int count, int min_width = 1);
  // "$T": a table starts; "$L": it ends.
  void table_start(RecordBlanks blanks = RecordBlanks::two) { table_record('T', blanks); }
  void table_end(RecordBlanks blanks = RecordBlanks::two) { table_record('L', blanks); }
  // "$H  " + template: the repeated head of a table; its fields follow. "$H" alone ends it.
  void repeat_header(std::string_view template_name);
  void repeat_header_end(RecordBlanks blanks = RecordBlanks::two) { table_record('H', blanks); }
  // "$E": the file's last line. With the count of the lines written before it ("$E  65"), so
  // the viewer names a line lost after the writer wrote it: a page or block record gone leaves
  // every other record readable and would take its page away without a word.
  void end_record() { line(kEndRecord); }
  void end_record(long lines_before);

  // The field record(s) of a value by the rule above. A value in a field the table of kinds
  // calls a number's that is none (print_value_reads_as_number, or a declared form) is the
  // writer's fault.
  FieldFit field_record(int number, std::string_view text);
  // The same, stating what the value is: a number put into a text's field, or a text into a
  // number's, is the writer's fault too, so the table of kinds and the writers agree both ways.
  FieldFit number_record(int number, std::string_view text);
  FieldFit text_record(int number, std::string_view text);
  // A run of marks ("─", "－", "-", "*") that says a value does not apply or was not computed:
  // it may stand in a number's field and in a text's alike; anything else is the writer's fault.
  FieldFit mark_record(int number, std::string_view text);
  // How field_record would write the value, writing nothing and naming no fault: for a caller
  // that writes another value where this one cannot stay legible.
  FieldFit field_fit(int number, std::string_view text) const;
  // The same records as lines, handed back instead of written (faults are named all the same):
  // for a caller that keeps its lines itself and writes them with follow() in step.
  std::vector<std::string> field_lines(int number, std::string_view text, FieldFit* fit = nullptr);

  // The template the next field records fill ("" before any, or after a figure-only page).
  const std::string& current_template() const { return current_; }
  // This writer's faults, in order.
  const std::vector<PrintWriterFault>& faults() const { return faults_; }

 private:
  // A line as it stands; the template records among them set the template in use.
  void line(std::string_view text);
  void template_record(std::string_view flag, std::string_view template_name,
                       std::string_view figure);
  void table_record(char kind, RecordBlanks blanks);
  // The fields of the template in use (none when it is no shipped one).
  std::span<const PrintFieldPlace> current_places() const;
  void fault(std::string message, bool writer_fault = true);
  // The kind the table gives field `number` of the template in use against `stated` ('n', 't'
  // or ' ' not stated) and the value: names a disagreement.
  void check_kind(int number, std::string_view text, char stated);

  PrintText encoding_;
  std::span<const PrintTemplateFields> shipped_;
  Sink sink_;
  std::string current_;  // the template the field records fill
  std::string placed_;   // the template placed last with "$1" or "$0"
  std::vector<PrintWriterFault> faults_;
};

// The fields of one shipped template, or nullptr when `shipped` has none of that name.
const PrintTemplateFields* find_template_fields(std::span<const PrintTemplateFields> shipped,
                                                std::string_view name);

}  // namespace qvt
