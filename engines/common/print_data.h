#pragma once
// Print data (*.PDT) and generated print templates (*.PFM): every printed page of the system is
// described as records that the outside report viewer lays out. Texts are CP932 bytes, so the
// printf widths below count bytes. Files are written with CR LF line ends, as text mode does.
#include "common/print_writer.h"
#include "engines/common/condition_data.h"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qvt::engine {

// Shows one message box (title and text UTF-8); the engine wires it to its message layer.
using PrintErrorBox = std::function<void(std::string_view title, std::string_view text)>;

// The stamp and the head lines of a page are the print data writer's (common/print_writer.h).
using qvt::case_label;
using qvt::case_title_text;
using qvt::PrintStamp;
using qvt::stamp_line_text;
using qvt::StampForm;

// The stamp the condition data carry (the engine's start, once apply_start_stamp has run).
PrintStamp stamp_of(const ConditionData& data);

// The stamp of this moment from the system clock (SOURCE_DATE_EPOCH when set).
PrintStamp stamp_now();

// One print file, created anew (an existing file is replaced) and written line by line. A print
// data file (a name ending in ".PDT") is closed with its end record "$E" unless the writer wrote
// it: a file without it was cut short (the engine stopped on the way), and the viewer says so.
class PrintFile {
 public:
  PrintFile();
  ~PrintFile();
  PrintFile(const PrintFile&) = delete;
  PrintFile& operator=(const PrintFile&) = delete;

  // Creates the file. When it cannot be created, shows "印字用ファイル(name)がオープンできません."
  // through error_box and returns false; the engine then ends with exit code 1.
  [[nodiscard]] bool open(const std::filesystem::path& path, const PrintErrorBox& error_box);
  // Closes the file. When anything could not be written, or a text meant for it was formatted
  // from a NaN or an infinity (format_text below), shows a message naming the file and returns
  // false; the engine then ends with exit code 1.
  [[nodiscard]] bool close(const PrintErrorBox& error_box);
  bool is_open() const { return file_ != nullptr; }

  // The records of a print data file, each through the one print data writer
  // (common/print_writer.h), which follows the template in use.
  void title_line(std::string_view title) { writer_->title_line(title); }
  void case_title_line(std::string_view title, int load_case) {
    writer_->case_title_line(title, load_case);
  }
  void stamp_line(const PrintStamp& stamp, std::string_view project_title, StampForm form) {
    writer_->stamp_line(stamp, project_title, form);
  }
  void page_record(std::string_view template_name, std::string_view figure = {}) {
    writer_->page_record(template_name, figure);
  }
  void figure_page_record(std::string_view figure) { writer_->figure_page_record(figure); }
  void block_record(std::string_view template_name, std::string_view figure = {}) {
    writer_->block_record(template_name, figure);
  }
  // Field number in two digits, two blanks and the text, by the print data writer's rule:
  // unchanged when it has room in its field of the template in use, else set narrower ("$N").
  // Every value states its kind: the writer names a number put into a field the table of kinds
  // (data/templates/field_kinds.txt) calls a text's, or a text into a number's.
  FieldFit number_record(int field, std::string_view text);
  FieldFit text_record(int field, std::string_view text);
  // A run of marks ("─", "－") where a value does not apply, in a field of either kind.
  FieldFit mark_record(int field, std::string_view text);
  // The template the next field records fill, as the records written so far say.
  const std::string& current_template() const { return writer_->current_template(); }
  void keep_record(int count, int min_width = 1) { writer_->keep_record(count, min_width); }
  void table_start(RecordBlanks blanks = RecordBlanks::two) { writer_->table_start(blanks); }
  void repeat_header(std::string_view template_name) { writer_->repeat_header(template_name); }
  void repeat_header_end(RecordBlanks blanks = RecordBlanks::two) {
    writer_->repeat_header_end(blanks);
  }
  void table_end(RecordBlanks blanks = RecordBlanks::two) { writer_->table_end(blanks); }
  // "$E" with the count of the lines before it: nothing follows. close() writes it for a print
  // data file that has none yet.
  void end_record();

  // A line of a file that is no print data (a generated template, a figure, a listing), as it
  // stands. A print data file takes records only: such a line there is the writer's fault, named
  // (print_writer_fault) and written all the same, so a user's run goes on.
  void form_line(std::string_view text);

 private:
  // One line and its CR LF, as the C library's text mode writes it.
  void raw_line(std::string_view text);

  std::FILE* file_ = nullptr;
  std::string name_;
  // Every line of a print data file is written by it.
  std::optional<PrintDataWriter> writer_;
  bool write_failed_ = false;
  bool print_data_ = false;  // a *.PDT: ends with "$E"
  bool ended_ = false;       // "$E" written
  long lines_ = 0;           // the lines written: the end record counts them
  bool non_finite_ = false;
  long non_finite_seen_ = 0;
};

// The tail of the message of a print file that was to receive a NaN or an infinity.
inline constexpr const char* kNonFiniteTail =
    "に数値でない値 (非数または無限大) を書き込もうとしました.";

// The box of a print or figure file that cannot be created or written (title and text UTF-8),
// shown through the engine's message layer.
void show_print_file_error(std::string_view title, std::string_view text);

// Creates or closes a print file; when that fails, the box above is shown and the engine ends
// with exit code 1 (through start_engine) without a further message.
void open_or_stop(PrintFile& file, const std::filesystem::path& path);
void close_or_stop(PrintFile& file);

// The second line of a print data file: the stamp line with the title after 8 blanks.
void write_report_header(PrintFile& file, const PrintStamp& stamp,
                         std::string_view project_title);

// Generated table template: name line, shape line "rows,columns,0,1", column width line, and
// per table row an alignment line, a text line and one or more border lines. Cells are
// separated by ","; "@" marks a cell joined to its left neighbour.
class TableTemplate {
 public:
  TableTemplate(std::string name, std::vector<int> column_widths);

  // One table row; a data row of some load tables carries a second border line. When the table
  // is written, a column takes its widest cell where the page has room (fitted_widths), and a
  // cell text still without room is set narrower by the print data writer's rule
  // (fit_table_row).
  void add_row(std::string_view align, std::string_view text, std::string_view border);
  void add_row(std::string_view align, std::string_view text, std::string_view border,
               std::string_view second_border);

  int row_count() const { return static_cast<int>(rows_.size()); }
  // The column widths written: the planned ones, a column widened where a cell needs more.
  std::vector<int> fitted_widths() const;
  void write_to(PrintFile& file) const;

  // Cells joined with ",".
  static std::string cells(std::initializer_list<std::string_view> cells);

 private:
  struct Row {
    std::string align, text;
    std::vector<std::string> borders;
  };
  // A row's cells in `widths`, each without room set narrower (the print data writer's rule).
  std::string fitted(const std::vector<int>& widths, std::size_t row, std::string_view align,
                     std::string_view text) const;
  std::string name_;
  std::vector<int> widths_;
  std::vector<Row> rows_;
};

// printf into a string. Every text of the engines' reports and hand-over files is formatted
// through this (or format_cp932), which notes each real argument that is not
// a finite number: a print file that is written after such a note refuses the rest of its text
// and fails when closed, and a writer of its own checks a NonFiniteWatch.
std::string format_text(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string format_text_v(const char* format, std::va_list args)
    __attribute__((format(printf, 1, 0)));

// Whether a NaN or an infinity was formatted since this object was made.
class NonFiniteWatch {
 public:
  NonFiniteWatch();
  bool clean() const;

 private:
  long seen_;
};

// A text through a fixed UTF-8 format literal with Japanese captions: the format is converted
// to CP932 first (a CP932 trail byte is never '%', so the conversions stay as written) and the
// arguments, CP932 texts among them, are formatted into it. Names and texts must only ever be
// arguments ("%s"), never the format.
std::string format_cp932(const char* utf8_format, ...) __attribute__((format(printf, 1, 2)));
std::string format_cp932_v(const char* utf8_format, std::va_list args)
    __attribute__((format(printf, 1, 0)));

// A value as the pages' workings print it: three decimals, "%.3lf", a zero never signed
// ("0.000", not "-0.000", for -0.0). ASCII, so CP932 as it is.
std::string number_text(double value);

// Terms added after a first one in a page's working, each with the sign the sum takes, as a
// hand calculation writes them: {12, -848.25} gives "＋ 12.000 － 848.250" (CP932), never
// "＋ -848.250". The value as printed decides the sign, so a term that rounds to zero reads
// "＋ 0.000".
std::string added_terms_text(const std::vector<double>& terms);
// One such term of an operand as its own line prints it (blanks around it dropped): "-848.250"
// gives "－ 848.250", "12.000" and "-0.000" give "＋ 12.000" and "＋ 0.000" (CP932).
std::string signed_term_text(const std::string& shown);
// A term a working subtracts, as "%.3lf" prints it: 4733.689 gives "－ 4733.689", 0 and -0.0
// give "－ 0.000", and a negative one is added by its size, -500 giving "＋ 500.000", never
// "－ -500.000" (CP932).
std::string subtracted_term_text(double value);
// A factor of a worked product as "%.3lf" prints it, a negative one in brackets so that its sign
// is not read as the operator before it: "×(-1.419)", never "× -1.419"; right-aligned in
// `columns` (CP932, ASCII only).
std::string factor_text(double value, int columns);

// A worked sum "HEAD a ＋ b ＋ … ＝ TOTAL" folded over as many lines as its terms need, each
// within the page's 100 columns (CP932 in and out): the terms after `head`, a line going on
// with "＋ " after `indent` blanks, and `total` (" ＝ …", its $ escapes taking no columns) after
// the last term or, with no room there, on a line of its own after the indent (beginning with
// "＝"). Without terms the line is the head with the total's value alone.
std::vector<std::string> folded_sum_lines(const std::string& head, int indent,
                                          std::span<const std::string> terms,
                                          const std::string& total);

// Generated text template: the name line, the number line, the text lines.
void write_text_template(PrintFile& file, std::string_view name_line, int number,
                         std::span<const std::string> lines);

}  // namespace qvt::engine
