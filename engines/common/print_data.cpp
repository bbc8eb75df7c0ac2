#include "engines/common/print_data.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <string>

#include "common/clock.h"
#include "common/cp932.h"
#include "common/shipped_template_fields.h"
#include "engines/common/engine_entry.h"
#include "engines/common/engine_message.h"

namespace qvt::engine {
namespace {

// Reals formatted so far that were not finite numbers, in the whole process.
long& non_finite_count() {
  static long count = 0;
  return count;
}

// True when no real argument of the printf format is a NaN or an infinity. Walks the
// conversions as printf does (flags, width and precision with "*", length) and takes each
// argument off a copy of the list.
bool format_reals_finite(const char* format, std::va_list args) {
  std::va_list ap;
  va_copy(ap, args);
  bool finite = true;
  for (const char* p = format; *p != '\0'; ++p) {
    if (*p != '%') continue;
    if (*++p == '%') continue;
    while (*p != '\0' && std::strchr("-+ #0'", *p) != nullptr) ++p;
    if (*p == '*') {
      (void)va_arg(ap, int);
      ++p;
    }
    while (*p >= '0' && *p <= '9') ++p;
    if (*p == '.') {
      ++p;
      if (*p == '*') {
        (void)va_arg(ap, int);
        ++p;
      }
      while (*p >= '0' && *p <= '9') ++p;
    }
    bool wide = false, long_double = false;
    while (*p != '\0' && std::strchr("hlqjztL", *p) != nullptr) {
      if (*p == 'L') long_double = true;
      else if (*p != 'h') wide = true;
      ++p;
    }
    switch (*p) {
      case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A':
        if (long_double) finite = std::isfinite(va_arg(ap, long double)) && finite;
        else finite = std::isfinite(va_arg(ap, double)) && finite;
        break;
      case 'd': case 'i': case 'o': case 'u': case 'x': case 'X': case 'c':
        if (wide) (void)va_arg(ap, long long);
        else (void)va_arg(ap, int);
        break;
      case 's': case 'p': case 'n':
        (void)va_arg(ap, void*);
        break;
      default:  // the end of the format, or a conversion the engines never use
        va_end(ap);
        return finite;
    }
  }
  va_end(ap);
  return finite;
}

std::string format_v(const char* format, std::va_list args) {
  if (!format_reals_finite(format, args)) ++non_finite_count();
  std::va_list copy;
  va_copy(copy, args);
  const int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n <= 0) return {};
  std::string s(static_cast<std::size_t>(n) + 1, '\0');
  std::vsnprintf(s.data(), s.size(), format, args);
  s.resize(static_cast<std::size_t>(n));
  return s;
}

std::string print_file_message(const std::string& name, std::string_view tail) {
  return "印字用ファイル(" + name + ")" + std::string(tail);
}

}  // namespace

PrintStamp stamp_now() {
  const LocalTime t = now_local();
  return {{t.year % 100, t.month, t.day}, {t.hour, t.minute, t.second}};
}

PrintStamp stamp_of(const ConditionData& data) {
  PrintStamp s;
  for (int i = 0; i < 3; ++i) {
    s.date[i] = data.stamp_date[i];
    s.time[i] = data.stamp_time[i];
  }
  return s;
}

PrintFile::PrintFile()
    : writer_(std::in_place, PrintText::cp932, shipped_template_fields(),
              [this](std::string_view line) { raw_line(line); }) {}

PrintFile::~PrintFile() {
  if (file_) std::fclose(file_);
}

bool PrintFile::open(const std::filesystem::path& path, const PrintErrorBox& error_box) {
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
  name_ = path.string();
  write_failed_ = false;
  std::string extension = path.extension().string();
  for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  print_data_ = extension == ".PDT";
  ended_ = false;
  lines_ = 0;
  non_finite_ = false;
  non_finite_seen_ = non_finite_count();
  writer_->reset();
  file_ = std::fopen(name_.c_str(), "wb");
  if (file_) return true;
  if (error_box)
    error_box(kErrorTitle, print_file_message(name_, "がオープンできません."));
  return false;
}

bool PrintFile::close(const PrintErrorBox& error_box) {
  if (!file_) return !write_failed_ && !non_finite_;
  if (print_data_ && !ended_) end_record();
  bool ok = !write_failed_ && std::fflush(file_) == 0 && !std::ferror(file_);
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  if (non_finite_) {
    if (error_box)
      error_box(kErrorTitle, print_file_message(name_, kNonFiniteTail));
    return false;
  }
  if (!ok && error_box)
    error_box(kErrorTitle, print_file_message(name_, "に書き込めません."));
  return ok;
}

void PrintFile::raw_line(std::string_view text) {
  if (!file_) return;
  // Text formatted from a NaN or an infinity since the file was opened: nothing more is
  // written, so "nan" and "inf" never reach a report, and closing the file fails.
  if (non_finite_count() != non_finite_seen_) non_finite_ = true;
  if (non_finite_) return;
  std::string out;
  out.reserve(text.size() + 8);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  out += "\r\n";
  if (std::fwrite(out.data(), 1, out.size(), file_) != out.size()) write_failed_ = true;
  ++lines_;
}

FieldFit PrintFile::number_record(int field, std::string_view text) {
  if (non_finite_count() != non_finite_seen_) non_finite_ = true;
  if (!file_ || non_finite_) return FieldFit::fits;
  return writer_->number_record(field, text);
}

FieldFit PrintFile::text_record(int field, std::string_view text) {
  if (non_finite_count() != non_finite_seen_) non_finite_ = true;
  if (!file_ || non_finite_) return FieldFit::fits;
  return writer_->text_record(field, text);
}

FieldFit PrintFile::mark_record(int field, std::string_view text) {
  if (non_finite_count() != non_finite_seen_) non_finite_ = true;
  if (!file_ || non_finite_) return FieldFit::fits;
  return writer_->mark_record(field, text);
}

void PrintFile::end_record() {
  if (!file_) return;
  if (print_data_) writer_->end_record(lines_);
  else writer_->end_record();
  ended_ = true;
}

void PrintFile::form_line(std::string_view text) {
  if (!file_) return;
  if (print_data_)
    print_writer_fault({"印字用ファイル " + name_ + " に記録でない行: " + cp932_to_utf8_lossy(text)});
  raw_line(text);
}

void show_print_file_error(std::string_view title, std::string_view text) {
  engine_message(MessageKind::Error, utf8_to_cp932_lossy(title), utf8_to_cp932_lossy(text));
}

void open_or_stop(PrintFile& file, const std::filesystem::path& path) {
  if (!file.open(path, show_print_file_error)) stop_engine(EngineStop{});
}

void close_or_stop(PrintFile& file) {
  if (!file.close(show_print_file_error)) stop_engine(EngineStop{});
}

void write_report_header(PrintFile& file, const PrintStamp& stamp,
                         std::string_view project_title) {
  file.stamp_line(stamp, project_title, StampForm::title_after_blanks);
}

TableTemplate::TableTemplate(std::string name, std::vector<int> column_widths)
    : name_(std::move(name)), widths_(std::move(column_widths)) {}

std::string TableTemplate::fitted(const std::vector<int>& widths, std::size_t row,
                                  std::string_view align, std::string_view text) const {
  bool too_wide = false;
  std::string cells = fit_table_row(widths, align, text, PrintText::cp932, &too_wide);
  if (too_wide)
    print_writer_fault({"表 " + name_ + " の " + std::to_string(row + 1) +
                        " 行目の値は文字幅を半分に狭めても欄に収まりません: " +
                        cp932_to_utf8_lossy(text),
                        false});
  return cells;
}

void TableTemplate::add_row(std::string_view align, std::string_view text,
                            std::string_view border) {
  rows_.push_back({std::string(align), std::string(text), {std::string(border)}});
}

void TableTemplate::add_row(std::string_view align, std::string_view text,
                            std::string_view border, std::string_view second_border) {
  rows_.push_back(
      {std::string(align), std::string(text), {std::string(border), std::string(second_border)}});
}

std::string TableTemplate::cells(std::initializer_list<std::string_view> cells) {
  std::string s;
  bool first = true;
  for (std::string_view c : cells) {
    if (!first) s += ',';
    s += c;
    first = false;
  }
  return s;
}

namespace {

std::vector<std::string_view> split_cells(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t from = 0;
  for (std::size_t at = s.find(','); at != std::string_view::npos; at = s.find(',', from)) {
    out.push_back(s.substr(from, at - from));
    from = at + 1;
  }
  out.push_back(s.substr(from));
  return out;
}

}  // namespace

// A column as wide as its widest cell: a cell's text without the padding on the far side of its
// alignment (a right-aligned number's leading blanks, a left-aligned name's trailing ones, both
// of a centred heading) keeps to its column, so a number wider than the engine planned for (the
// moments of a body at the section's extent) widens its column instead of running across the
// rule beside it. Cells joined across columns widen the last of them. The table keeps to the
// page's 100 columns: a table that would pass them keeps its planned widths.
std::vector<int> TableTemplate::fitted_widths() const {
  constexpr int kPageColumns = 100;
  std::vector<int> w = widths_;
  auto need = [](std::string_view text, std::string_view align) {
    std::size_t a = 0, b = text.size();
    if (align != "2")
      while (a < b && text[a] == ' ') ++a;
    if (align != "1")
      while (b > a && text[b - 1] == ' ') --b;
    return print_text_columns(text.substr(a, b - a), PrintText::cp932);
  };
  for (int pass = 0; pass < 2; ++pass)  // single cells first, then the joined ones
    for (const Row& row : rows_) {
      const std::vector<std::string_view> texts = split_cells(row.text);
      const std::vector<std::string_view> aligns = split_cells(row.align);
      for (std::size_t c = 0; c < texts.size() && c < w.size(); ++c) {
        const std::string_view align = c < aligns.size() ? aligns[c] : std::string_view("2");
        if (texts[c] == "@" || align == "@") continue;
        std::size_t last = c;
        while (last + 1 < texts.size() && last + 1 < w.size() &&
               (texts[last + 1] == "@" || (last + 1 < aligns.size() && aligns[last + 1] == "@")))
          ++last;
        if ((last != c) != (pass == 1)) continue;
        int have = 0;
        for (std::size_t k = c; k <= last; ++k) have += w[k];
        const int wanted = need(texts[c], align);
        if (wanted > have) w[last] += wanted - have;
      }
    }
  int total = 0;
  for (int x : w) total += x;
  return total <= kPageColumns ? w : widths_;
}

void TableTemplate::write_to(PrintFile& file) const {
  file.form_line(name_);
  file.form_line(format_text("%d,%d,0,1", row_count(), static_cast<int>(widths_.size())));
  // Room first where the page has it; a cell that still has none is set narrower in its columns.
  const std::vector<int> fitted_columns = fitted_widths();
  std::string widths;
  for (std::size_t i = 0; i < fitted_columns.size(); ++i) {
    if (i) widths += ',';
    widths += std::to_string(fitted_columns[i]);
  }
  file.form_line(widths);
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    const Row& row = rows_[r];
    file.form_line(row.align);
    file.form_line(fitted(fitted_columns, r, row.align, row.text));
    for (const std::string& border : row.borders) file.form_line(border);
  }
}

std::string format_text(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::string s = format_v(format, args);
  va_end(args);
  return s;
}

std::string format_text_v(const char* format, std::va_list args) {
  return format_v(format, args);
}

NonFiniteWatch::NonFiniteWatch() : seen_(non_finite_count()) {}

bool NonFiniteWatch::clean() const { return non_finite_count() == seen_; }

std::string format_cp932_v(const char* utf8_format, std::va_list args) {
  const std::string format = utf8_to_cp932_lossy(utf8_format);
  return format_v(format.c_str(), args);
}

std::string format_cp932(const char* utf8_format, ...) {
  std::va_list args;
  va_start(args, utf8_format);
  std::string s = format_cp932_v(utf8_format, args);
  va_end(args);
  return s;
}


namespace {
// Whether a value as printed reads below 0: a minus before a digit other than 0 ("-0.000" does
// not).
bool shows_negative(const std::string& shown) {
  return !shown.empty() && shown.front() == '-' &&
         shown.find_first_not_of("-0.") != std::string::npos;
}
}  // namespace

std::string number_text(double value) { return format_text("%.3lf", value + 0.0); }

std::string signed_term_text(const std::string& shown) {
  const std::size_t first = shown.find_first_not_of(' ');
  const std::string bare = first == std::string::npos ? std::string() : shown.substr(first);
  const bool minus = !bare.empty() && bare.front() == '-';
  return utf8_to_cp932_lossy(shows_negative(bare) ? "－ " : "＋ ") + (minus ? bare.substr(1) : bare);
}

std::string subtracted_term_text(double value) {
  const std::string shown = format_text("%.3lf", value);
  const std::string size = shown.front() == '-' ? shown.substr(1) : shown;
  return utf8_to_cp932_lossy(shows_negative(shown) ? "＋ " : "－ ") + size;
}

std::string added_terms_text(const std::vector<double>& terms) {
  std::string text;
  for (double t : terms) {
    if (!text.empty()) text += ' ';
    text += signed_term_text(format_text("%.3lf", t));
  }
  return text;
}

std::string factor_text(double value, int columns) {
  const std::string shown = number_text(value);
  if (!shows_negative(shown)) return format_text("%*.3lf", columns, std::fabs(value) < 0.0005 ? 0.0 : value);
  return format_text("%*s", columns, ("(" + shown + ")").c_str());
}

std::vector<std::string> folded_sum_lines(const std::string& head, int indent,
                                          std::span<const std::string> terms,
                                          const std::string& total) {
  constexpr int kPageColumns = 100;
  if (terms.empty()) {
    // " ＝ value": the value alone after the head.
    const std::size_t first = total.find_first_not_of(' ');
    const std::string bare = first == std::string::npos ? total : total.substr(first);
    const std::string equals = utf8_to_cp932_lossy("＝");
    std::string value = bare.compare(0, equals.size(), equals) == 0 ? bare.substr(equals.size()) : bare;
    const std::size_t v = value.find_first_not_of(' ');
    return {head + (v == std::string::npos ? value : value.substr(v))};
  }
  // The head and the first term are one piece; a line may end after any term, and a line going
  // on begins with "＋ " (the blank before it is dropped with the fold).
  const std::string plus = utf8_to_cp932_lossy(" ＋ ");
  std::vector<FoldPiece> pieces;
  auto piece = [&](std::string text, FoldBreak after) {
    const int columns = print_text_columns(text, PrintText::cp932);
    pieces.push_back({std::move(text), columns, after});
  };
  piece(head + terms[0], FoldBreak::chosen);
  for (std::size_t k = 1; k < terms.size(); ++k) piece(plus + terms[k], FoldBreak::chosen);
  piece(total, FoldBreak::none);
  return fold_pieces(pieces, kPageColumns, std::string(static_cast<std::size_t>(std::max(indent, 0)), ' '));
}

void write_text_template(PrintFile& file, std::string_view name_line, int number,
                         std::span<const std::string> lines) {
  file.form_line(name_line);
  file.form_line(std::to_string(number));
  for (const std::string& l : lines) file.form_line(l);
}

}  // namespace qvt::engine
