#include "viewer/layout/print_data.h"

#include "common/cp932.h"
#include "common/numtext.h"
#include "common/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string_view>
#include <utility>

namespace qvt::viewer {
namespace {

std::string trim(const std::string& s) {
  const std::size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  const std::size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

std::vector<std::string> tokens(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string t; in >> t;) out.push_back(t);
  return out;
}

bool ends_with_figure(const std::string& name) {
  if (name.size() < 4) return false;
  std::string ext = name.substr(name.size() - 4);
  for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return ext == ".PZK";
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool all_digits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), is_digit);
}

// The first byte of a line that is no character: a control byte (a NUL among them), or a byte
// that starts no CP932 character. Returns its position from 0, or npos for a sound line.
std::size_t first_bad_byte(const std::string& line) {
  for (std::size_t i = 0; i < line.size();) {
    const unsigned char b = static_cast<unsigned char>(line[i]);
    if (b < 0x20 || b == 0x7F) return i;
    const std::size_t n = static_cast<std::size_t>(cp932_char_length(b));
    if (b >= 0x80 && (i + n > line.size() || !cp932_to_utf8(std::string_view(line).substr(i, n))))
      return i;
    i += n;
  }
  return std::string::npos;
}

// The text of a line for the page: what is no character shows as U+FFFD, never as a control.
std::string shown_text(const std::string& cp932) {
  std::string out;
  for (const char c : cp932_to_utf8_lossy(cp932)) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) out += "\xEF\xBF\xBD";
    else out += c;
  }
  return out;
}

// Where a record's mark ("$0", "$1", "$R", "$T", "$H", "$L", "$E" with a blank or the end after
// it) stands in a field's value; npos when it holds none. "$S", "$U", "$Z" (scripts) and "$N"
// (a value set narrower) are a value's own marks.
std::size_t record_mark(const std::string& value) {
  for (std::size_t at = value.find('$'); at != std::string::npos; at = value.find('$', at + 1)) {
    if (at + 1 >= value.size() || std::string_view("01RTHLE").find(value[at + 1]) == std::string_view::npos)
      continue;
    if (at + 2 == value.size() || value[at + 2] == ' ') return at;
  }
  return std::string::npos;
}

// The columns a line of print data fills: its bytes less its escapes, which take none (a CP932
// character takes as many columns as it has bytes, and no second byte of one is a "$").
std::size_t line_columns(const std::string& line) {
  std::size_t escapes = 0;
  for (std::size_t at = line.find('$'); at != std::string::npos; at = line.find('$', at + 1))
    if (at + 1 < line.size() && std::string_view("SUZN").find(line[at + 1]) != std::string_view::npos) ++escapes;
  return line.size() - 2 * escapes;
}

// Whether a line (`held`, the start of it the source holds, and its whole `length`) is more than
// any page can hold.
bool longer_than_a_page(const std::string& held, std::size_t length) {
  return length > kHeldLineBytes || line_columns(held) > kLongestPrintLine;
}

// The start of a line too long to quote whole, its first whole characters and "…" (CP932).
std::string line_start(const std::string& line) {
  constexpr std::size_t kQuoted = 60;  // bytes
  std::size_t at = 0;
  while (at < line.size() && at < kQuoted) at += static_cast<std::size_t>(cp932_char_length(static_cast<unsigned char>(line[at])));
  return line.substr(0, std::min(at, line.size())) + "\x81\x63";
}

std::string too_long_message(std::size_t length) {
  return "行が長すぎます（" + std::to_string(length) + " バイト。1 ページに収まる " + std::to_string(kLongestPrintLine) +
         " 桁を超えます。この行は印刷しません）";
}

// Whether a CR stands without the LF that ends a line after it.
bool lone_carriage_return(const std::string& bytes) {
  for (std::size_t at = bytes.find('\r'); at != std::string::npos; at = bytes.find('\r', at + 1))
    if (at + 1 < bytes.size() && bytes[at + 1] != '\n') return true;
  return false;
}

}  // namespace

bool parse_stamp_line(const std::string& line, std::string* run_date, std::string* project_title) {
  int v[6] = {};
  for (int i = 0; i < 6; ++i) {
    if (line.size() < static_cast<std::size_t>(4 * (i + 1))) return false;
    const std::string f = trim(line.substr(4 * i, 4));
    if (f.empty() || f.size() > 4) return false;
    for (char c : f)
      if (!is_digit(c)) return false;
    v[i] = std::stoi(f);
  }
  if (v[1] < 1 || v[1] > 12 || v[2] < 1 || v[2] > 31 || v[3] > 23 || v[4] > 59) return false;
  char date[40];
  std::snprintf(date, sizeof date, "%04d/%02d/%02d %02d:%02d", 2000 + v[0] % 100, v[1], v[2],
                v[3], v[4]);
  *run_date = date;
  *project_title = trim(cp932_to_utf8_lossy(line.substr(24)));
  return true;
}

namespace {

// The line of the job name in the conditions file's lines: the fifth, or the fourth in a file of
// version 0 (without the version mark "*" before its title).
std::size_t job_name_line(const std::vector<std::string>& lines) {
  return !lines.empty() && !lines[0].empty() && lines[0][0] == '*' ? 4 : 3;
}

}  // namespace

std::string job_name_of_conditions(const std::string& bytes) {
  const std::vector<std::string> lines = split_lines(bytes);
  if (lines.empty()) return {};
  const std::size_t at = job_name_line(lines);
  return at < lines.size() ? trim(cp932_to_utf8_lossy(lines[at])) : std::string();
}

namespace {

// The whole number on the line of the conditions file that stands `after` lines after the job
// name's; lines from the improvement ratio's on move by one in a file without it (before
// version 2).
std::optional<int> conditions_whole_number(const std::string& bytes, std::size_t after) {
  const std::vector<std::string> lines = split_lines(bytes);
  std::size_t at = job_name_line(lines) + after;
  constexpr std::size_t kRatioAfterJobName = 3;
  if (after >= kRatioAfterJobName) {
    const bool marked = !lines.empty() && !lines[0].empty() && lines[0][0] == '*';
    const auto version = marked ? parse_integer(std::string_view(lines[0]).substr(1), 0, 1000000) : std::nullopt;
    if (!version || *version < 2) --at;
  }
  if (at >= lines.size()) return std::nullopt;
  const auto value = parse_integer(lines[at], -32768, 32767);
  if (!value) return std::nullopt;
  return static_cast<int>(*value);
}

}  // namespace

std::optional<int> seismic_check_of_conditions(const std::string& bytes) {
  return conditions_whole_number(bytes, 1);
}

std::optional<int> improvement_pattern_of_conditions(const std::string& bytes) {
  return conditions_whole_number(bytes, 2);
}

// Line 77 of a file with its version mark and improvement ratio: the job name's is line 5.
std::optional<int> surface_shape_of_conditions(const std::string& bytes) {
  return conditions_whole_number(bytes, 77 - 5);
}

namespace {

// The lines of print data held whole in memory.
class BytesSource : public PrintLineSource {
 public:
  explicit BytesSource(std::string_view bytes) : bytes_(bytes) {}
  bool next(std::string& line, bool& ended, std::size_t& length) override {
    if (at_ >= bytes_.size()) return false;
    const std::size_t nl = bytes_.find('\n', at_);
    const std::size_t end = nl == std::string_view::npos ? bytes_.size() : nl;
    length = end - at_;
    line.assign(bytes_.substr(at_, std::min(length, kHeldLineBytes)));
    if (length > 0 && bytes_[end - 1] == '\r') --length;
    ended = nl != std::string_view::npos;
    at_ = ended ? nl + 1 : bytes_.size();
    return true;
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// A line as split_lines gives it: its CR before the LF (or at the end) removed.
void drop_carriage_return(std::string& line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
}

}  // namespace

PrintFileSource::PrintFileSource(const std::filesystem::path& path) {
  // As read_file_bytes: without blocking (a pipe in the file's place), and only a regular file.
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  struct stat st {};
  if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) {
    ::close(fd_);
    fd_ = -1;
  }
  failed_ = fd_ < 0;
}

PrintFileSource::~PrintFileSource() {
  if (fd_ >= 0) ::close(fd_);
}

bool PrintFileSource::next(std::string& line, bool& ended, std::size_t& length) {
  line.clear();
  length = 0;
  char last = '\0';  // the line's last byte: a CR before its LF is not counted
  for (;;) {
    if (at_ == buffer_.size()) {
      if (fd_ < 0 || done_) break;
      buffer_.resize(std::size_t{64} << 10);
      ssize_t n;
      do n = ::read(fd_, buffer_.data(), buffer_.size());
      while (n < 0 && errno == EINTR);
      if (n <= 0) {
        failed_ = failed_ || n < 0;
        done_ = true;
        buffer_.clear();
        at_ = 0;
        break;
      }
      buffer_.resize(static_cast<std::size_t>(n));
      at_ = 0;
    }
    const char* start = buffer_.data() + at_;
    const std::size_t left = buffer_.size() - at_;
    const void* nl = std::memchr(start, '\n', left);
    const std::size_t take = nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - start) : left;
    line.append(start, std::min(take, kHeldLineBytes - line.size()));
    length += take;
    if (take > 0) last = start[take - 1];
    at_ += take;
    if (nl) {
      ++at_;
      ended = true;
      if (last == '\r') --length;
      return true;
    }
  }
  // The end of the file: what is left is its last line, without its line end.
  ended = false;
  if (last == '\r') --length;
  return length > 0 || last == '\r';
}

std::optional<PrintFile> parse_print_data(const std::string& name, const std::string& bytes,
                                          std::string* error) {
  BytesSource source(bytes);
  PrintFile f;
  const bool read = read_print_data(
      name, source, f, [&](PrintRecord&& r) { f.records.push_back(std::move(r)); },
      [&](RecordProblem&& p) { f.problems.push_back(std::move(p)); }, error);
  if (!read) return std::nullopt;
  return f;
}

namespace {

// The two heading lines of a print data file; false with `error` when it has not both.
bool read_heading_lines(PrintLineSource& source, std::string& title, std::size_t& title_length, std::string& stamp,
                        std::size_t& stamp_length, bool& stamp_ended, std::string* error) {
  bool title_ended = false;
  const bool has_title = source.next(title, title_ended, title_length);
  if (!has_title || !source.next(stamp, stamp_ended, stamp_length)) {
    // Lines ended by CR alone (a file passed through a tool of the old Macintosh's convention)
    // read as one line: named for what they are, not as a file without its stamp line.
    *error = !has_title ? "空のファイルです"
             : lone_carriage_return(title + (title_ended ? "\n" : ""))
                 ? "行の区切りが CR だけです（行に分けられません）"
                 : "2 行目（日付と表題の行）がありません";
    return false;
  }
  drop_carriage_return(title);
  drop_carriage_return(stamp);
  return true;
}

}  // namespace

bool read_print_heading(const std::string& name, PrintLineSource& source, PrintFile& head, std::string* error) {
  std::string title, stamp;
  std::size_t title_length = 0, stamp_length = 0;
  bool stamp_ended = false;
  if (!read_heading_lines(source, title, title_length, stamp, stamp_length, stamp_ended, error)) return false;
  head.name = name;
  if (longer_than_a_page(title, title_length)) title = line_start(title);
  head.title = trim(shown_text(title));
  (void)parse_stamp_line(stamp, &head.run_date, &head.project_title);
  return true;
}

bool read_print_data(const std::string& name, PrintLineSource& source, PrintFile& head,
                     const std::function<void(PrintRecord&&)>& take_record,
                     const std::function<void(RecordProblem&&)>& take_problem, std::string* error) {
  std::string title, stamp;
  std::size_t title_length = 0, stamp_length = 0;
  bool stamp_ended = false;
  if (!read_heading_lines(source, title, title_length, stamp, stamp_length, stamp_ended, error)) return false;
  head.name = name;
  auto problem_at = [&](int line, std::string message) { take_problem({line, std::move(message)}); };
  // A line longer than any page can hold is named before anything is made of it, with its
  // start only: whatever its length, the layout never holds or draws more of it than a page.
  auto too_long = [&](std::string& line, std::size_t length, int no) {
    if (!longer_than_a_page(line, length)) return false;
    line = line_start(line);
    problem_at(no, too_long_message(length) + ": " + shown_text(line));
    return true;
  };
  too_long(title, title_length, 1);
  too_long(stamp, stamp_length, 2);
  // A line with a byte that is no character has lost or altered what it says: it is read as
  // far as it goes and named.
  auto check_bytes = [&](const std::string& line, int no) {
    const std::size_t at = first_bad_byte(line);
    if (at == std::string::npos) return;
    char what[96];
    std::snprintf(what, sizeof what, "文字でないバイトがあります（%zu バイト目: 0x%02X）: ", at + 1,
                  static_cast<unsigned>(static_cast<unsigned char>(line[at])));
    problem_at(no, what + shown_text(line));
  };
  head.title = trim(shown_text(title));
  check_bytes(title, 1);
  if (!parse_stamp_line(stamp, &head.run_date, &head.project_title))
    problem_at(2, "日付と表題の行が読めません");
  else
    check_bytes(stamp, 2);
  bool end_record = false;
  long counted_lines = -1;  // the lines before the end record, as it counts them
  // The record that followed a field's value on its line (the line end between them lost): read
  // next, as the line's second record.
  std::string joined;
  // The line read last (one line at a time: nothing else of the file is held), its number and
  // whether its line end was there.
  std::string line = stamp;
  bool ended = stamp_ended;
  int no = 2;
  for (;;) {
    const bool second = !joined.empty();
    if (!second) {
      // The last line read stays when there is none more: the end names it.
      std::string next;
      bool next_ended = false;
      std::size_t length = 0;
      if (!source.next(next, next_ended, length)) break;
      line = std::move(next);
      ended = next_ended;
      drop_carriage_return(line);
      ++no;
      if (too_long(line, length, no)) continue;
    }
    const std::string raw = second ? std::exchange(joined, {}) : line;
    auto problem = [&](const char* what) { problem_at(no, std::string(what) + ": " + shown_text(raw)); };
    if (trim(raw).empty()) continue;
    PrintRecord r;
    r.line = no;
    if (raw[0] == '$') {
      const char k = raw.size() > 1 ? raw[1] : '\0';
      const std::string rest = raw.size() > 2 ? raw.substr(2) : std::string();
      const std::vector<std::string> t = tokens(rest);
      if (k == '0' || k == '1') {
        r.kind = k == '1' ? PrintRecord::page : PrintRecord::block;
        if (t.empty() || t.size() > 2) {
          problem(t.empty() ? "様式の名前がありません" : "様式の行が読めません");
          continue;
        }
        if (t.size() == 1 && ends_with_figure(t[0])) {
          r.figure_name = t[0];
        } else {
          r.template_name = t[0];
          if (t.size() == 2) r.figure_name = t[1];
        }
      } else if (k == 'R') {
        if (t.size() != 1 || t[0].size() > 4 || !is_digit(t[0][0])) {
          problem("行数の読めない $R です");
          continue;
        }
        bool digits = true;
        for (char c : t[0]) digits = digits && is_digit(c);
        if (!digits) {
          problem("行数の読めない $R です");
          continue;
        }
        r.kind = PrintRecord::keep;
        r.number = std::stoi(t[0]);
      } else if (k == 'T' && t.empty()) {
        r.kind = PrintRecord::table_start;
      } else if (k == 'H' && t.size() <= 1) {
        r.kind = t.empty() ? PrintRecord::repeat_end : PrintRecord::repeat_header;
        if (!t.empty()) r.template_name = t[0];
      } else if (k == 'L' && t.empty()) {
        r.kind = PrintRecord::table_end;
      } else if (k == 'E' && (t.empty() || (t.size() == 1 && t[0].size() <= 9 && all_digits(t[0])))) {
        // "$E  65": the lines its writer wrote before it, so a line lost on the way (a page or
        // block record, a table's end, a field) is named although every record left reads.
        if (!t.empty()) counted_lines = std::stol(t[0]);
        end_record = true;
        break;
      } else {
        problem("不明なレコードです");
        continue;
      }
    } else if (is_digit(raw[0]) || raw[0] == '-' || raw[0] == '+') {
      const bool two_digits = raw.size() >= 2 && is_digit(raw[0]) && is_digit(raw[1]);
      if (!two_digits || (raw.size() > 2 && raw[2] != ' ')) {
        problem("欄の番号が 00～99 ではありません");
        continue;
      }
      r.kind = PrintRecord::field;
      r.number = (raw[0] - '0') * 10 + (raw[1] - '0');
      if (raw.size() > 3) {
        // "05 7": a value after one blank is as much a damaged line as "05 x12.5".
        if (raw[3] != ' ') {
          problem("欄の番号の後に空白 2 つがありません");
          continue;
        }
        std::string value = raw.substr(4);
        // A record mark in a value is the next line run on into this one: its record (a page, a
        // block of the page) would otherwise be lost inside this field's text.
        if (const std::size_t mark = record_mark(value); mark != std::string::npos) {
          problem(("欄の値の中にレコード " + value.substr(mark, 2) +
                   " があります（行の区切りが失われ、2 行がつながっています。2 行に分けて読みます）")
                      .c_str());
          joined = value.substr(mark);
          value.resize(mark);
        }
        r.text = shown_text(value);
      }
    } else {
      problem("不明なレコードです");
      continue;
    }
    if (!second) check_bytes(line, no);
    take_record(std::move(r));
    // A record run on into the value is read next, as the same line's second record.
  }
  if (end_record) {
    // Nothing follows the end record. Lines after it are not the report's: they are named, not
    // shown, so a file with two reports run together never passes for one of them.
    const int end_line = no;
    if (counted_lines >= 0 && counted_lines != end_line - 1)
      problem_at(end_line,
                 "この帳票は記録の行が" +
                     std::string(counted_lines > end_line - 1 ? "欠けています" : "多すぎます") +
                     "（終わりのレコード $E は前に " + std::to_string(counted_lines) +
                     " 行あると記していますが、" + std::to_string(end_line - 1) + " 行あります。" +
                     (counted_lines > end_line - 1 ? "失われた行の様式や値は印刷されません）"
                                                   : "書いたプログラムの行でないものが加わっています）"));
    int extra = 0, first = 0;
    std::string first_text;
    std::size_t length = 0;
    while (source.next(line, ended, length)) {
      drop_carriage_return(line);
      ++no;
      if (!trim(line).empty() && extra++ == 0) {
        first = no;
        first_text = longer_than_a_page(line, length) ? line_start(line) : line;
      }
    }
    if (extra > 0)
      problem_at(first, "終わりのレコード（" + std::to_string(end_line) + " 行目の $E）の後に" +
                            (extra > 1 ? " " + std::to_string(extra) + " 行があります（印刷しません）: "
                                       : std::string("行があります（印刷しません）: ")) +
                            shown_text(first_text));
  } else if (!ended) {
    // Every writer ends each line: a last line without its end was cut while written, and its
    // record (a number, perhaps) may be short of characters.
    problem_at(no, "行の終わりがありません（ファイルが途中で切れています）: " + shown_text(line));
  } else {
    // Every writer ends its file with "$E": a file that stops at a line end without it lost its
    // last records (pages, a table, the totals) with nothing else to show for it.
    problem_at(no + 1, "終わりのレコード $E がありません（ファイルが途中で切れています）");
  }
  return true;
}

}  // namespace qvt::viewer
