#pragma once
// The sand check's report: per load case a print page DM<case>06SHK.PDT for the report viewer and
// the chart figure M_HSK<case>6H.PZK it shows, with the case's point drawn on the chosen chart.
#include "common/eccentric_summary.h"
#include "common/print_writer.h"
#include "frontend/results/bearing_chart.h"
#include "frontend/results/eccentric_forces.h"
#include "frontend/results/eccentric_load_file.h"
#include "frontend/results/sand_chart_figure.h"

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvt::results {

// Where a case's N came from, for the page's working.
enum class NSource {
  chart,         // read from the chosen chart (reading)
  typed,         // typed by the user
  off_chart,     // the point lies where the chart says nothing: 0
  outside_base,  // the resultant lies outside the base: no chart is read, 0
};

// What the dialog holds at OK; [0] normal, [1] seismic.
struct SandCheckValues {
  EccentricLoad load;
  EccentricTerms terms;        // the terms of V, H, Mr and Mo (CAL_ANS.DAT of the same run)
  double bearing_phi = 0.0;    // the bearing layer's friction angle, for the chart's choice
  std::array<double, 2> tan_theta{};
  std::array<int, 2> chart_choice{};
  std::array<double, 2> n_value{};
  std::array<double, 2> bearing_capacity{};
  std::array<double, 2> safety_factor{};
  std::array<double, 2> required_safety_factor{};
  std::array<NSource, 2> n_source{};
  std::array<ChartReading, 2> reading{};
};

// "DM006SHK.PDT" / "DM106SHK.PDT" and "M_HSK06H.PZK" / "M_HSK16H.PZK".
std::string sand_page_file_name(int load_case);
std::string sand_figure_file_name(int load_case);

// The lines every eccentric check page begins with (CP932, no line ends), as the print data
// writer writes them: the title with the case label and the stamp line with the title after
// eight blanks.
std::vector<std::string> eccentric_page_head(const EccentricLoad& load, int load_case);

// A report page as it is built: its lines (CP932, no line ends), written by one print data
// writer (common/print_writer.h), which knows each field's place from the page's template, and
// the first field whose value does not fit its place.
class ReportPage {
 public:
  // The page's head (eccentric_page_head) and its page record: the template its field records
  // fill and the figure it shows, if any.
  ReportPage(const EccentricLoad& load, int load_case, std::string_view template_name,
             std::string_view figure = {});
  // One page, one writer: moved, never copied.
  ReportPage(const ReportPage&) = delete;
  ReportPage& operator=(const ReportPage&) = delete;
  ReportPage(ReportPage&&) = default;
  ReportPage& operator=(ReportPage&&) = default;
  // The end record: the page's last line, with the count of the lines before it, so the
  // viewer names a page that lost one.
  void end() { writer_.end_record(static_cast<long>(lines_->size())); }
  // A field record: two digits, two blanks and the value by the pattern, right-aligned in the
  // width, which is the field's place on the printed page. A value whose text is wider keeps its
  // digits and is set narrower by the writer, so a working still gives its value; one that
  // would need more than twice its place is written with fewer decimals, down to none; one
  // that cannot stay legible even so, or is no finite number, is written as blanks and named by
  // unfit(): `name` says which quantity it is.
  void field(int number, const char* name, double value, const char* pattern, std::size_t width);
  // A field record of a text (a sign, a verdict, a name), right-aligned in the width. Every
  // field states what it holds, so the writer names a value of the other kind than the table
  // of kinds gives its field.
  void text_field(int number, const std::string& utf8, std::size_t width);
  // A value the page already holds as printed (a factor read from the coefficient table),
  // right-aligned in the width like a number.
  void number_text_field(int number, const std::string& utf8, std::size_t width);
  // The mark that a value cannot be computed ("－", "***"), in a field of either kind.
  void mark_field(int number, const std::string& utf8, std::size_t width);
  // A field record of a working line, left-aligned in its place: a text wider than its place
  // (sub- and superscript escapes take no column) is set narrower by the writer; one that
  // cannot stay legible even so is named by unfit().
  void line_field(int number, const std::string& utf8);
  // The lines of a working, laid out by fold_working, into the fields given, one a line; the
  // fields left over are written empty (the template lets them be). A
  // working that needs more lines than the fields is named by unfit().
  void working_fields(const std::vector<int>& numbers, const std::vector<std::string>& lines);
  // "" when every field fits; else the message that names the first field that does not.
  const std::string& unfit() const { return unfit_; }
  // The lines, each ended by CR LF.
  std::string bytes() const;

 private:
  // The page whose writer appends to `kept`, the one place its lines are written.
  ReportPage(std::shared_ptr<std::vector<std::string>> kept, const EccentricLoad& load,
             int load_case, std::string_view template_name, std::string_view figure);
  // What a field record holds, stated to the writer.
  enum class Holds { number, text, mark };
  // Writes the field record(s) of a CP932 text by the writer's rule; false, writing nothing,
  // for a text that cannot stay legible in its place.
  bool record(int number, const std::string& cp932, Holds holds);
  // Where the writer puts the lines, kept in one place while the page is moved. The page
  // reads them only: every line is one of the writer's records.
  std::shared_ptr<const std::vector<std::string>> lines_;
  PrintDataWriter writer_;
  std::string unfit_;
};

// Section (1) of both eccentric pages: V, H, tanθ, Mr, Mo, e and 2e/B with their terms in
// numbers (fields 00 to 05, 48 and 40 to 51; mr_field is the field of Mr on the page's template).
void eccentric_load_fields(ReportPage& page, const EccentricLoad& load, const EccentricTerms& terms,
                           int load_case, int mr_field);
// The columns a field text takes on the page (print_text_columns).
std::size_t page_columns(const std::string& utf8);

// One line of a page's working: what it works out, and a note on it (empty: none).
struct WorkingLine {
  std::string text;
  std::string note;
};
// The lines a working takes on a page whose lines hold `columns` columns (UTF-8, with the
// viewer's escapes): a working and its note on one line where they fit; else the note on a line
// of its own below, indented. A text still wider than the line is folded by the one fold of the
// print data writers (fold_text: at the last blank or after the last "、" or "。" that leaves the
// line within its columns, at a character where there is neither, never within a sub- or
// superscript), going on indented below.
// `indent`: the blanks the lines below a working's first begin with, beyond its own.
std::vector<std::string> fold_working(const std::vector<WorkingLine>& working, std::size_t columns,
                                      std::size_t indent = 4);

// The text of a value by its pattern within `width` characters, right-aligned: with the
// pattern's decimals when they fit, else with fewer, down to none; nullopt when not even the
// whole number fits or the value is no finite number.
std::optional<std::string> fitted_field_text(double value, const char* pattern, std::size_t width);

// Writes a page or figure whole or not at all.
bool write_report_file(const std::filesystem::path& path, const std::string& bytes);
// With the seismic case off, the seismic page and figure of an earlier confirmation are removed so
// the viewer cannot print them with this report. Returns the name of a file that could not be
// removed.
std::optional<std::string> remove_seismic_report(const std::filesystem::path& folder);

// The value right-aligned in five characters. Values below -9999 are written as -9999 so the
// field never loses its sign.
std::string pad_int_width5(int value);

// The verdict of a sand check case, as its page writes it ("ＯＫ" / "ＯＵＴ") and its dialog row
// shows it: F a finite number not below the design safety factor. (A resultant outside the
// base fails besides; see resultant_outside_base.)
bool sand_case_passes(double safety_factor, double required_safety_factor);
const char* sand_verdict_text(bool passes);

// The sand page's template and the field of its verdict.
inline constexpr std::string_view kSandPageTemplate = "QVT_HKG1.PFM";
inline constexpr int kSandVerdictField = 11;

// The page of one case and its figure, as the bytes of the files (CP932, CR LF). The page prints
// 2e/B as the dialog shows it (shown_eccentricity_ratio), and so does the figure it is given.
ReportPage sand_check_page(const SandCheckValues& values, int load_case);
// (The figure is chart_figure, in sand_chart_figure.h.)

// Writes the normal case's page and figure, and the seismic case's when seismic_check is not 0;
// with the seismic case off, an older seismic page and figure are removed so the viewer cannot
// print them with this report. Each file is written whole or not at all, and no file is written
// when a field of a page does not fit its place. Returns the message that tells what went
// wrong: a field that does not fit, or the first file that could not be written (or removed);
// nullopt when all went well.
std::optional<std::string> write_sand_check_report(const std::filesystem::path& folder,
                                                   const SandCheckValues& values,
                                                   const std::array<BearingChart, kChartCount>& charts,
                                                   int seismic_check);
// The stability summary page of the run the pages belong to, DMMCALAS.PDT, with its eccentric row
// written anew: the run writes the row as not yet made, and the check is made after it. Only the
// summary of the same run is touched (its stamp line carries the hand-over's stamp and title); a
// summary of another run, or none, is left as it is. The file is written whole or not at all.
// Returns the name of the file when it could not be written.
std::optional<std::string> update_summary_eccentric_row(const std::filesystem::path& folder,
                                                        const EccentricLoad& load,
                                                        const EccentricSummaryRow& row);
// The sand check's row: F against the design safety factor of each checked case, as its page.
EccentricSummaryRow sand_summary_row(const SandCheckValues& values, int seismic_check);

// The message of a file that could not be written.
std::string unwritable_file_message(const std::string& name);

}  // namespace qvt::results
