#include "viewer/layout/print_data.h"

#include "common/cp932.h"
#include "common/textfile.h"

#include <cstdio>
#include <sstream>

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
    *error = lines.empty() ? "空のファイルです" : "2 行目（日付と表題の行）がありません";
    return std::nullopt;
  }
  PrintFile f;
  f.name = name;
  f.title = trim(cp932_to_utf8_lossy(lines[0]));
  if (!parse_stamp_line(lines[1], &f.run_date, &f.project_title))
    f.problems.push_back({2, "日付と表題の行が読めません"});
  bool end_record = false;
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const std::string& raw = lines[i];
    const int no = static_cast<int>(i) + 1;
    auto problem = [&](const char* what) {
      f.problems.push_back({no, std::string(what) + ": " + cp932_to_utf8_lossy(raw)});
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
        break;  // the end of the print data: what follows is not read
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
      if (raw.size() > 4) {
        if (raw[3] != ' ') {
          problem("欄の番号の後に空白 2 つがありません");
          continue;
        }
        r.text = cp932_to_utf8_lossy(raw.substr(4));
      }
    } else {
      problem("不明なレコードです");
      continue;
    }
    f.records.push_back(std::move(r));
  }
  // Every writer ends each line: a last line without its end was cut while written, and its
  // record (a number, perhaps) may be short of characters.
  if (!end_record && bytes.back() != '\n')
    f.problems.push_back({static_cast<int>(lines.size()),
                          "行の終わりがありません（ファイルが途中で切れています）: " +
                              cp932_to_utf8_lossy(lines.back())});
  return f;
}

}  // namespace qvt::viewer
