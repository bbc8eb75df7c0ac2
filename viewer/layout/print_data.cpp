#include "viewer/layout/print_data.h"

#include "common/cp932.h"
#include "common/textfile.h"

#include <cstdio>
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

std::string job_name_of_conditions(const std::string& bytes) {
  const std::vector<std::string> lines = split_lines(bytes);
  if (lines.empty()) return {};
  const std::size_t at = !lines[0].empty() && lines[0][0] == '*' ? 4 : 3;
  return at < lines.size() ? trim(cp932_to_utf8_lossy(lines[at])) : std::string();
}

std::optional<PrintFile> parse_print_data(const std::string& name, const std::string& bytes,
                                          std::string* error) {
  const std::vector<std::string> lines = split_lines(bytes);
  if (lines.size() < 2) {
    // Lines ended by CR alone (a file passed through a tool of the old Macintosh's convention)
    // read as one line: named for what they are, not as a file without its stamp line.
    *error = lines.empty() ? "空のファイルです"
             : lone_carriage_return(bytes)
                 ? "行の区切りが CR だけです（行に分けられません）"
                 : "2 行目（日付と表題の行）がありません";
    return std::nullopt;
  }
  PrintFile f;
  f.name = name;
  // A line with a byte that is no character has lost or altered what it says: it is read as
  // far as it goes and named.
  auto check_bytes = [&](std::size_t index) {
    const std::size_t at = first_bad_byte(lines[index]);
    if (at == std::string::npos) return;
    char what[96];
    std::snprintf(what, sizeof what, "文字でないバイトがあります（%zu バイト目: 0x%02X）: ", at + 1,
                  static_cast<unsigned>(static_cast<unsigned char>(lines[index][at])));
    f.problems.push_back({static_cast<int>(index) + 1, what + shown_text(lines[index])});
  };
  f.title = trim(shown_text(lines[0]));
  check_bytes(0);
  if (!parse_stamp_line(lines[1], &f.run_date, &f.project_title))
    f.problems.push_back({2, "日付と表題の行が読めません"});
  else
    check_bytes(1);
  bool end_record = false;
  // The record that followed a field's value on its line (the line end between them lost): read
  // next, as the line's second record.
  std::string joined;
  std::size_t i = 2;
  for (; i < lines.size(); ++i) {
    const bool second = !joined.empty();
    const std::string raw = second ? std::exchange(joined, {}) : lines[i];
    const int no = static_cast<int>(i) + 1;
    auto problem = [&](const char* what) {
      f.problems.push_back({no, std::string(what) + ": " + shown_text(raw)});
    };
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
      } else if (k == 'E' && t.empty()) {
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
    if (!second) check_bytes(i);
    f.records.push_back(std::move(r));
    if (!joined.empty()) --i;  // the same line again, for its second record
  }
  if (end_record) {
    // Nothing follows the end record. Lines after it are not the report's: they are named, not
    // shown, so a file with two reports run together never passes for one of them.
    const int end_line = static_cast<int>(i) + 1;
    std::size_t extra = 0, first = 0;
    for (std::size_t k = i + 1; k < lines.size(); ++k)
      if (!trim(lines[k]).empty() && extra++ == 0) first = k;
    if (extra > 0)
      f.problems.push_back(
          {static_cast<int>(first) + 1,
           "終わりのレコード（" + std::to_string(end_line) + " 行目の $E）の後に" +
               (extra > 1 ? " " + std::to_string(extra) + " 行があります（印刷しません）: "
                          : std::string("行があります（印刷しません）: ")) +
               shown_text(lines[first])});
  } else if (bytes.back() != '\n') {
    // Every writer ends each line: a last line without its end was cut while written, and its
    // record (a number, perhaps) may be short of characters.
    f.problems.push_back({static_cast<int>(lines.size()),
                          "行の終わりがありません（ファイルが途中で切れています）: " +
                              shown_text(lines.back())});
  } else {
    // Every writer ends its file with "$E": a file that stops at a line end without it lost its
    // last records (pages, a table, the totals) with nothing else to show for it.
    f.problems.push_back({static_cast<int>(lines.size()) + 1,
                          "終わりのレコード $E がありません（ファイルが途中で切れています）"});
  }
  return f;
}

}  // namespace qvt::viewer
