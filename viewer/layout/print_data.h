#pragma once
// Reading a print data file (*.PDT): the title line, the stamp line and the records that
// name templates and figures and fill their numbered fields. Texts are converted from CP932
// to UTF-8 here; nothing else of the viewer sees CP932.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qvt::viewer {

struct PrintRecord {
  enum Kind { page, block, field, keep, table_start, repeat_header, repeat_end, table_end, end };
  Kind kind = block;
  std::string template_name;  // page, block, repeat_header; empty on a figure-only page
  std::string figure_name;    // page, block
  int number = 0;             // field: 0 to 99; keep: the count of lines
  std::string text;           // field, UTF-8, unchanged
  int line = 0;               // line of the file, from 1
};

// A line that is no record: named by its line and shown on the page where it stood.
struct RecordProblem {
  int line = 0;
  std::string message;  // UTF-8
};

struct PrintFile {
  std::string name;           // file name, as found
  std::string title;          // line 1, UTF-8, trailing blanks removed
  std::string project_title;  // from the stamp line
  std::string run_date;       // "2026/12/09 08:05", empty when the stamp line is not readable
  std::vector<PrintRecord> records;
  std::vector<RecordProblem> problems;
};

// Parses the bytes of a print data file. nullopt with `error` set when the file is no print
// data at all (empty, or fewer than the two heading lines).
std::optional<PrintFile> parse_print_data(const std::string& name, const std::string& bytes,
                                          std::string* error);

// The most columns a line of print data can fill: a page's 60 lines of 100 columns. A longer
// line is more than any page can hold, whatever it is: it is named as damage, with its length
// and its start, and not read as a record.
inline constexpr std::size_t kLongestPrintLine = 6000;
// Of a line, only its first bytes are held (its escapes take no columns, so a line has more
// bytes than columns); a longer one is too long whatever it holds, and however long, it takes no
// more memory than this.
inline constexpr std::size_t kHeldLineBytes = 2 * kLongestPrintLine;

// Where the lines of a print data file come from, one at a time.
class PrintLineSource {
 public:
  virtual ~PrintLineSource() = default;
  // The next line as written (a CR before its LF still on it), at most kHeldLineBytes of it;
  // its whole length in bytes (without the LF and a CR before it or at the file's end) and
  // whether an LF ended it. False at the end.
  virtual bool next(std::string& line, bool& ended, std::size_t& length) = 0;
};

// The lines of a print data file read from the disk a piece at a time, so that however long the
// file only a line of it is held.
class PrintFileSource : public PrintLineSource {
 public:
  explicit PrintFileSource(const std::filesystem::path& path);
  ~PrintFileSource() override;
  PrintFileSource(const PrintFileSource&) = delete;
  PrintFileSource& operator=(const PrintFileSource&) = delete;
  bool next(std::string& line, bool& ended, std::size_t& length) override;
  // The file could not be opened as a regular file, or a read failed: it cannot be read (what
  // was handed on of it is not the file).
  bool failed() const { return failed_; }

 private:
  int fd_ = -1;
  std::string buffer_;
  std::size_t at_ = 0;
  bool done_ = false, failed_ = false;
};

// The same as parse_print_data, record by record: the title, stamp and name go into `head` (its
// records and problems stay empty), then each record and each problem is handed on in the order
// parse_print_data lists them, as soon as its line is read. False with `error` set when the
// file is no print data at all (nothing is handed on then).
bool read_print_data(const std::string& name, PrintLineSource& source, PrintFile& head,
                     const std::function<void(PrintRecord&&)>& take_record,
                     const std::function<void(RecordProblem&&)>& take_problem, std::string* error);

// Only the heading of a print data file (its title and stamp, into `head`): whether it is print
// data at all, with `error` as read_print_data gives it when it is not.
bool read_print_heading(const std::string& name, PrintLineSource& source, PrintFile& head, std::string* error);

// The text of a stamp line: date and time, and the project title in either of its two forms.
bool parse_stamp_line(const std::string& line, std::string* run_date, std::string* project_title);

// The job name (業務名称, UTF-8, blanks at the ends removed) from the bytes of the conditions
// file QVTAJKN.CAL that the run's engines read: its fifth line, or its fourth in a file of
// version 0, which starts with the title instead of the version mark. Empty when it has none.
std::string job_name_of_conditions(const std::string& bytes);
// The seismic check flag of the same file (the line after the job name): 0 the normal case only,
// 2 both cases, as the front end writes it. nullopt when the line is no whole number.
std::optional<int> seismic_check_of_conditions(const std::string& bytes);
// The improvement pattern of the same file (the line after the seismic check: 0 block, 1 wall,
// 2 tangent circles, 3 lattice) and the shape of its ground surface (0 level, else arbitrary:
// the line before the two slope angles). nullopt when the line is missing or no whole number.
std::optional<int> improvement_pattern_of_conditions(const std::string& bytes);
std::optional<int> surface_shape_of_conditions(const std::string& bytes);

}  // namespace qvt::viewer
