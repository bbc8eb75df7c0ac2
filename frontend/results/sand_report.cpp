#include "frontend/results/sand_report.h"

#include "common/cp932.h"
#include "common/print_writer.h"
#include "common/shipped_template_fields.h"
#include "common/textfile.h"
#include "frontend/model/display_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace qvt::results {

namespace {

// The fields of the working of N, one a line, and the columns of each.
const std::vector<int> kSandWorkingFields = {15, 16, 17, 19, 20};
constexpr std::size_t kWorkingColumns = 95;

// Chart origin on the page and page units per chart unit.
constexpr double kOriginX = 1950.0;
constexpr double kOriginY = 3100.0;
constexpr double kScale = 1891.0 / 100.0;

const char* const kChartTitles[kChartCount] = {"φ＝30ﾟ", "φ＝35ﾟ", "φ＝40ﾟ", "φ＝45ﾟ"};
constexpr int kGridRows[kChartCount] = {7, 8, 9, 9};

// Fix: toward zero, kept as a double so that no value, however far off the chart, overflows an
// integer on the way; position() alone turns a page value into an integer, saturating.
double fix(double v) { return std::trunc(v); }

// A page position: computed in full, rounded once, an exact half to the even integer, held
// within the 16-bit range of the figure's fields (not a number gives 0).
int position(double v) { return model::to_i16(v); }

// The figure's declared size, its size line "46  35" in figure units: the viewer draws nothing
// outside it.
constexpr double kFigureWidth = 4600.0;
constexpr double kFigureHeight = 3500.0;

class FigureWriter {
 public:
  explicit FigureWriter(const std::string& name) {
    line(name);
    line("46  35");
  }
  // A line of pen 1..3 and kind 0 (solid) or 1 (dashed).
  void draw(double x1, double y1, double x2, double y2, int pen, int kind = 0) {
    line("L" + pad_int_width5(position(x1)) + pad_int_width5(position(y1)) +
         pad_int_width5(position(x2)) + pad_int_width5(position(y2)) + " " +
         std::to_string(kind) + " " + std::to_string(pen));
  }
  // A text; utf8 is converted to the file's code page.
  void text(double x, double y, int size, const std::string& utf8) {
    line("K" + pad_int_width5(position(x)) + pad_int_width5(position(y)) + pad_int_width5(size) +
         pad_int_width5(size) + "    0 2");
    line(utf8_to_cp932_lossy(utf8));
  }
  // A text with a box of four lines around it, as the point's values are marked.
  void boxed_text(double x, double y, const std::string& t) {
    text(x, y, 50, t);
    const double length = static_cast<double>(t.size());
    const double left = x - 12.5, right = x + length * 25 + 12.5;
    const double bottom = y + 5, top = y - 55;
    draw(left, bottom, left, top, 2);
    draw(left, top, right, top, 2);
    draw(right, top, right, bottom, 2);
    draw(right, bottom, left, bottom, 2);
  }
  const std::string& bytes() const { return bytes_; }

 private:
  void line(const std::string& text) { bytes_ += text + "\r\n"; }
  std::string bytes_;
};

double page_x(double chart_x) { return kOriginX + fix(kScale * chart_x); }
double page_y(double chart_y) { return kOriginY - fix(kScale * chart_y); }

// The shortest decimal text of a label (25 as "25", 12.5 as "12.5").
std::string label_text(double label) {
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", label);
  return text;
}

// A rectangle of the page, y downward.
struct PageBox {
  double left, top, right, bottom;
};

// Half the side of the square that marks the case's point.
constexpr double kPointMark = 25.0;
// The room kept between two labels, or a label and the point's mark.
constexpr double kLabelGap = 30.0;

bool boxes_overlap(const PageBox& a, const PageBox& b) {
  return a.left < b.right + kLabelGap && b.left < a.right + kLabelGap &&
         a.top < b.bottom + kLabelGap && b.top < a.bottom + kLabelGap;
}

// The page area of a curve label of height 55 written at (x, y): a character is about 30 units
// wide as the figures draw it.
PageBox label_box(double x, double y, const std::string& text) {
  return {x, y - 55.0, x + 30.0 * static_cast<double>(text.size()), y};
}

// A line of the figure in page units.
struct PageSegment {
  double x1, y1, x2, y2;
};

// The part of a segment inside a box, as the parameter range [t0, t1] of the segment; none when
// the segment misses the box.
std::optional<std::pair<double, double>> inside_part(const PageSegment& s, const PageBox& b) {
  double t0 = 0.0, t1 = 1.0;
  const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {s.x1 - b.left, b.right - s.x1, s.y1 - b.top, b.bottom - s.y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return std::nullopt;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0.0) t0 = std::max(t0, r);
    else t1 = std::min(t1, r);
    if (t0 > t1) return std::nullopt;
  }
  return std::make_pair(t0, t1);
}

// The pieces of a segment outside every box.
std::vector<PageSegment> cut_around(const PageSegment& line, const std::vector<PageBox>& boxes) {
  std::vector<PageSegment> pieces{line};
  for (const PageBox& box : boxes) {
    std::vector<PageSegment> next;
    for (const PageSegment& s : pieces) {
      const auto in = inside_part(s, box);
      if (!in) {
        next.push_back(s);
        continue;
      }
      auto at = [&](double t) {
        return std::make_pair(s.x1 + (s.x2 - s.x1) * t, s.y1 + (s.y2 - s.y1) * t);
      };
      const auto [ax, ay] = at(in->first);
      const auto [bx, by] = at(in->second);
      if (in->first > 0.0 && std::hypot(ax - s.x1, ay - s.y1) >= 1.0)
        next.push_back({s.x1, s.y1, ax, ay});
      if (in->second < 1.0 && std::hypot(s.x2 - bx, s.y2 - by) >= 1.0)
        next.push_back({bx, by, s.x2, s.y2});
    }
    pieces = std::move(next);
  }
  return pieces;
}

// The room kept clear of lines around a label, and the more a dashed leader keeps.
constexpr double kLabelClearance = 8.0;
constexpr double kLeaderClearance = 12.0;
// The room between a point's value box and the axis numbers beside it.
constexpr double kValueGap = 30.0;

PageBox widened(const PageBox& b, double by) {
  return {b.left - by, b.top - by, b.right + by, b.bottom + by};
}

// Where a curve's label is written (its middle): on the curve (the chart's label point, else
// the curve's point nearest to it) where the label lies within the grid, clear of the labels
// placed and of the point's mark, and crossed by no other curve; where every such place is
// crossed, the one crossed by the fewest other curves; where none lies within the grid and
// clear, beside the curve with a leader line (`beside`); where not even that is found, the
// chart's label point after all.
struct LabelPlace {
  ChartPoint at;
  bool beside = false;
};
LabelPlace clear_label_point(const ChartCurve& curve, const std::string& text,
                             const std::vector<PageBox>& placed, const PageBox& grid,
                             const std::vector<std::vector<PageSegment>>& drawn, int own) {
  auto box_at = [&](ChartPoint p) {
    return label_box(page_x(p.x) - std::round(text.size() * 55.0 / 4), page_y(p.y) + 27.5, text);
  };
  auto usable = [&](const PageBox& box) {
    if (box.left < grid.left + kLabelClearance || box.right > grid.right - kLabelClearance ||
        box.top < grid.top + kLabelClearance || box.bottom > grid.bottom - kLabelClearance)
      return false;
    for (const PageBox& other : placed)
      if (boxes_overlap(box, other)) return false;
    return true;
  };
  auto crossings = [&](const PageBox& box) {
    int n = 0;
    const PageBox room = widened(box, kLabelClearance);
    for (std::size_t c = 0; c < drawn.size(); ++c) {
      if (static_cast<int>(c) == own) continue;
      for (const PageSegment& s : drawn[c])
        if (inside_part(s, room)) {
          ++n;
          break;
        }
    }
    return n;
  };
  std::vector<ChartPoint> candidates{curve.label_at};
  std::vector<ChartPoint> on_curve = curve.points;
  auto distance = [&](ChartPoint p) {
    return std::hypot(p.x - curve.label_at.x, p.y - curve.label_at.y);
  };
  std::stable_sort(on_curve.begin(), on_curve.end(),
                   [&](ChartPoint a, ChartPoint b) { return distance(a) < distance(b); });
  candidates.insert(candidates.end(), on_curve.begin(), on_curve.end());
  std::optional<ChartPoint> best;
  int best_crossings = 0;
  auto consider = [&](ChartPoint p) {
    const PageBox box = box_at(p);
    if (!usable(box)) return false;
    const int n = crossings(box);
    if (!best || n < best_crossings) {
      best = p;
      best_crossings = n;
    }
    return n == 0;
  };
  for (ChartPoint p : candidates)
    if (consider(p)) return {p, false};
  if (best) return {*best, false};
  // A curve too short to hold its label within the grid (the strongest curves crowd into the
  // corner at the origin): the label stands beside it, up the diagonal into the grid, and a
  // leader line ties it to the curve.
  // Near the curve, so the leader stays short: within 240 page units, the place crossed by the
  // fewest other curves (their lines are cut around the label); farther only when none is.
  for (int step = 1; step <= 40; ++step) {
    if (step > 12 && best) break;
    const double d = step * 20.0 / kScale;
    if (consider({curve.label_at.x + d, curve.label_at.y + d})) break;
  }
  return {best.value_or(curve.label_at), best.has_value()};
}

std::string trimmed_text(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

std::string right_aligned(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

}  // namespace

std::optional<std::string> fitted_field_text(double value, const char* pattern, std::size_t width) {
  if (!std::isfinite(value)) return std::nullopt;
  const std::string_view p(pattern);
  const std::size_t point = p.find('.');
  int decimals = point == std::string_view::npos ? 0 : static_cast<int>(p.size() - point - 1);
  for (std::string fewer(pattern);; ) {
    const std::string text = model::format_pattern(value, fewer);
    if (text.size() <= width) return right_aligned(text, width);
    if (decimals == 0) return std::nullopt;
    --decimals;
    fewer = decimals > 0 ? "0." + std::string(static_cast<std::size_t>(decimals), '0') : "0";
  }
}

void ReportPage::field(int number, const char* name, double value, const char* pattern,
                       std::size_t width) {
  // The pattern's decimals, set narrower by the writer where they have no room, so a working
  // gives its value to the digit; fewer decimals only where even that cannot stay legible.
  bool written = false;
  if (std::isfinite(value))
    written = record(number, right_aligned(model::format_pattern(value, pattern), width));
  if (!written) {
    const std::optional<std::string> fewer = fitted_field_text(value, pattern, 2 * width);
    written = fewer && record(number, right_aligned(trimmed_text(*fewer), width));
  }
  if (!written) {
    if (unfit_.empty())
      unfit_ = std::string(name) + " の値 " +
               (std::isfinite(value) ? model::format_pattern(value, pattern) : std::string("***")) +
               " は帳票の欄に収まりません。";
    record(number, std::string(width, ' '));
  }
}

void ReportPage::text_field(int number, const std::string& utf8, std::size_t width) {
  record(number, right_aligned(utf8_to_cp932_lossy(utf8), width));
}

bool ReportPage::record(int number, const std::string& cp932) {
  // The writer of every print data file decides by the field's place in the page's template:
  // a value that has room is written as it is, one that has none is set narrower; one that
  // cannot stay legible even so is not written (the page is refused before anything is).
  const PrintTemplateFields* t = find_template_fields(shipped_template_fields(), template_);
  const std::span<const PrintFieldPlace> places =
      t ? t->fields : std::span<const PrintFieldPlace>{};
  if (fit_field(number, cp932, places, PrintText::cp932).fit == FieldFit::too_wide) return false;
  PrintDataWriter writer(PrintText::cp932, shipped_template_fields(), [](std::string_view) {});
  writer.follow("$1  " + template_);
  for (std::string& l : writer.field_lines(number, cp932)) lines_.push_back(std::move(l));
  return true;
}

std::size_t page_columns(const std::string& utf8) {
  const std::string t = utf8_to_cp932_lossy(utf8);
  std::size_t columns = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '$' && i + 1 < t.size() && (t[i + 1] == 'S' || t[i + 1] == 'U' || t[i + 1] == 'Z')) {
      ++i;
      continue;
    }
    ++columns;
  }
  return columns;
}

namespace {

// A text in the units a fold may fall between: a character, or an escape that takes no column.
struct TextUnit {
  std::string text;
  std::size_t columns = 0;
  bool escape = false;
};

std::vector<TextUnit> text_units(const std::string& utf8) {
  std::vector<TextUnit> units;
  for (std::size_t i = 0; i < utf8.size();) {
    if (utf8[i] == '$' && i + 1 < utf8.size() &&
        (utf8[i + 1] == 'S' || utf8[i + 1] == 'U' || utf8[i + 1] == 'Z')) {
      units.push_back({utf8.substr(i, 2), 0, true});
      i += 2;
      continue;
    }
    const unsigned char b = static_cast<unsigned char>(utf8[i]);
    const std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    const std::string ch = utf8.substr(i, n);
    units.push_back({ch, utf8_to_cp932_lossy(ch).size(), false});
    i += n;
  }
  return units;
}

// A text folded into lines of `columns`, each line after the first indented by `indent`.
std::vector<std::string> fold_text(const std::string& utf8, std::size_t columns,
                                   const std::string& indent) {
  std::vector<std::string> lines;
  std::vector<TextUnit> rest = text_units(utf8);
  while (true) {
    std::size_t total = 0;
    for (const TextUnit& u : rest) total += u.columns;
    if (total <= columns || rest.empty()) break;
    // Where the line may end: before a blank, after a "、", or between two characters, each
    // outside a sub- or superscript and with the line's text within its columns.
    // Leading blanks (the indent) are no place to end a line.
    std::size_t blank = 0, comma = 0, any = 0, used = 0;
    bool scripted = false, text_seen = false;
    for (std::size_t k = 0; k < rest.size(); ++k) {
      const TextUnit& u = rest[k];
      if (u.escape) {
        scripted = u.text != "$Z";
        continue;
      }
      if (used + u.columns > columns) break;
      used += u.columns;
      if (u.text == " " && !text_seen) continue;
      text_seen = true;
      if (scripted) continue;
      if (u.text == " ") blank = k;
      if (u.text == "、" || u.text == "。") comma = k + 1;
      any = k + 1;
    }
    if (any == 0) break;  // nothing fits after the indent: the line stays too wide, as named
    const std::size_t cut = blank || comma ? std::max(blank, comma) : any;
    std::string line;
    for (std::size_t k = 0; k < cut; ++k) line += rest[k].text;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(line);
    std::size_t from = cut;
    while (from < rest.size() && rest[from].text == " ") ++from;
    std::vector<TextUnit> next = text_units(indent);
    next.insert(next.end(), rest.begin() + static_cast<std::ptrdiff_t>(from), rest.end());
    rest = std::move(next);
  }
  std::string line;
  for (const TextUnit& u : rest) line += u.text;
  lines.push_back(line);
  return lines;
}

}  // namespace

std::vector<std::string> fold_working(const std::vector<WorkingLine>& working, std::size_t columns,
                                      std::size_t more) {
  std::vector<std::string> lines;
  for (const WorkingLine& w : working) {
    const std::size_t lead = w.text.find_first_not_of(' ');
    const std::string indent((lead == std::string::npos ? 0 : lead) + more, ' ');
    std::vector<std::string> part;
    if (w.note.empty() || page_columns(w.text + w.note) <= columns) {
      part = fold_text(w.text + w.note, columns, indent);
    } else {
      part = fold_text(w.text, columns, indent);
      const std::vector<std::string> note = fold_text(indent + w.note, columns, indent);
      part.insert(part.end(), note.begin(), note.end());
    }
    lines.insert(lines.end(), part.begin(), part.end());
  }
  return lines;
}

void ReportPage::working_fields(const std::vector<int>& numbers,
                                const std::vector<std::string>& lines) {
  if (lines.size() > numbers.size() && unfit_.empty())
    unfit_ = "帳票の " + std::to_string(numbers.front()) + " 番からの欄に、計算の過程「" +
             lines.front() + "…」が収まりません。";
  for (std::size_t k = 0; k < numbers.size(); ++k)
    line_field(numbers[k], k < lines.size() ? lines[k] : std::string());
}

void ReportPage::line_field(int number, const std::string& utf8) {
  if (!record(number, utf8_to_cp932_lossy(utf8))) {
    if (unfit_.empty())
      unfit_ = "帳票の " + std::to_string(number) + " 番の欄に、計算の過程「" + utf8 +
               "」が収まりません。";
    record(number, "");
  }
}

void eccentric_load_fields(ReportPage& page, const EccentricLoad& f, const EccentricTerms& terms,
                           int c, int mr_field) {
  const EccentricLoadWorking w = eccentric_load_working(f, terms, c);
  page.field(0, "Ｈ", f.horizontal_force[c], "###0.000", 9);
  page.field(1, "Ｖ", f.vertical_force[c], "###0.000", 10);
  page.field(mr_field, "Ｍr", f.resisting_moment[c], "###0.000", 10);
  page.field(48, "Ｍo", terms.overturning_moment[static_cast<std::size_t>(c)], "###0.000", 10);
  page.field(3, "ｅ", f.eccentricity[c], "#0.000", 6);
  page.field(4, "Ｂ", f.body_width, "#0.000", 6);
  // 2e/B as the dialog showed it and read the chart or chose its class with: one rounding of
  // one number.
  page.field(5, "2e/B", shown_eccentricity_ratio(f, c), "#0.000", 6);
  page.line_field(40, w.vertical_symbols);
  page.line_field(41, w.vertical_numbers);
  page.line_field(43, w.horizontal_numbers);
  page.field(44, "|Ｐpv|", w.passive_vertical, "###0.000", 10);
  page.field(46, "Ｐp", w.passive_horizontal, "###0.000", 10);
  page.line_field(45, w.tan_theta);
  page.line_field(47, w.resisting_numbers);
  page.line_field(49, w.overturning_numbers);
  page.line_field(50, w.eccentricity);
  page.line_field(51, w.ratio);
  // What e is, and how the ground reaction page's e stands to it: two lines.
  page.working_fields(
      {52, 53},
      fold_working({{"e は底面の中央から合力までの距離で、向きを問わない。" + w.eccentricity_note, ""}},
                   94, 0));
}

ReportPage::ReportPage(std::vector<std::string> head) : lines_(std::move(head)) {
  if (!lines_.empty() && lines_.back().rfind("$1  ", 0) == 0) {
    const std::string rest = lines_.back().substr(4);
    template_ = rest.substr(0, rest.find(' '));
  }
}

std::string ReportPage::bytes() const { return join_crlf(lines_); }

std::string unwritable_file_message(const std::string& name) {
  return "ファイル(" + name + ")が書き込めません。";
}

std::vector<std::string> eccentric_page_head(const EccentricLoad& f, int c,
                                             const std::string& page_record) {
  std::vector<std::string> lines;
  lines.push_back(utf8_to_cp932_lossy(std::string("偏心傾斜荷重") + "　　　　　" +
                                      (c == 0 ? "〈常  時〉" : "〈地震時〉")));
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%4d%4d%4d%4d%4d%4d        ", f.stamp_date[0],
                f.stamp_date[1], f.stamp_date[2], f.stamp_time[0], f.stamp_time[1],
                f.stamp_time[2]);
  lines.push_back(stamp + f.project_title);
  lines.push_back(page_record);
  return lines;
}

bool write_report_file(const std::filesystem::path& path, const std::string& bytes) {
  return replace_file_bytes(path, bytes);
}

std::optional<std::string> remove_seismic_report(const std::filesystem::path& folder) {
  for (const std::string& stale : {sand_page_file_name(1), sand_figure_file_name(1)}) {
    std::error_code ec;
    std::filesystem::remove(folder / stale, ec);
    if (ec) return stale;
  }
  return std::nullopt;
}

std::string sand_page_file_name(int load_case) {
  return "DM" + std::to_string(load_case) + "06SHK.PDT";
}

std::string sand_figure_file_name(int load_case) {
  return "M_HSK" + std::to_string(load_case) + "6H.PZK";
}

std::string pad_int_width5(int value) {
  if (value < -9999) value = -9999;
  const std::string digits = "    " + std::to_string(value);
  return digits.substr(digits.size() - 5);
}

bool sand_case_passes(double safety_factor, double required_safety_factor) {
  return std::isfinite(safety_factor) && safety_factor >= required_safety_factor;
}

const char* sand_verdict_text(bool passes) { return passes ? "ＯＫ" : "ＯＵＴ"; }

namespace {

// The working of N: the curves N lies between and the point's distances from them, the
// interpolation, and its values with the rounding; or why no chart gave it. Each note stands
// apart from its working, so a long one goes onto its own line.
std::vector<WorkingLine> n_working(const SandCheckValues& v, int c) {
  const ChartReading& r = v.reading[c];
  switch (v.n_source[c]) {
    case NSource::typed:
      return {{"N は入力した値です（図表からは読んでいません）。", ""}};
    case NSource::off_chart:
      return {{"点 (|ε|, tanθ) は図表の範囲外で、図表から N は読めません（N ＝ 0）。", ""}};
    case NSource::outside_base:
      return {{"合力が改良体の底面の外にあるため、図表は読みません（N ＝ 0）。", ""}};
    case NSource::chart:
      break;
  }
  auto num = [](double x) { return model::format_pattern(x, "0.000"); };
  const std::string l0 = label_text(r.labels[0]), l1 = label_text(r.labels[1]);
  const std::string d0 = num(r.distances[0]), d1 = num(r.distances[1]);
  const char* where = r.mode == BRACKET_BETWEEN        ? "の曲線の間（内挿）"
                      : r.mode == BRACKET_INSIDE_FIRST ? "の曲線から外挿"
                                                       : "の曲線から外挿";
  const char* side = r.mode == BRACKET_BETWEEN        ? ""
                     : r.mode == BRACKET_INSIDE_FIRST ? "（点は最初の曲線より左）"
                                                      : "（点は最後の曲線より右）";
  std::string formula, values;
  if (r.mode == BRACKET_BETWEEN) {
    formula = "N ＝ N$S0$Z － (N$S0$Z － N$S1$Z)・d$S0$Z/(d$S0$Z ＋ d$S1$Z)";
    values = l0 + " － (" + l0 + " － " + l1 + ")×" + d0 + "/(" + d0 + " ＋ " + d1 + ")";
  } else if (r.mode == BRACKET_INSIDE_FIRST) {
    formula = "N ＝ N$S0$Z ＋ (N$S0$Z － N$S1$Z)・d$S0$Z/(d$S1$Z － d$S0$Z)";
    values = l0 + " ＋ (" + l0 + " － " + l1 + ")×" + d0 + "/(" + d1 + " － " + d0 + ")";
  } else {
    formula = "N ＝ N$S1$Z － (N$S0$Z － N$S1$Z)・d$S1$Z/(d$S0$Z － d$S1$Z)";
    values = l1 + " － (" + l0 + " － " + l1 + ")×" + d1 + "/(" + d0 + " － " + d1 + ")";
  }
  const bool tenth = r.unit >= 0.1;
  return {{"N$S0$Z ＝ " + l0 + "、N$S1$Z ＝ " + l1 + " " + where + "、点からの距離 d$S0$Z ＝ " + d0 +
               "、d$S1$Z ＝ " + d1,
           side},
          {formula, ""},
          {"  ＝ " + values + " ＝ " + model::format_pattern(r.unrounded, "0.000") + " → " +
               model::format_pattern(v.n_value[c], tenth ? "0.0" : "0.00"),
           tenth ? "（0.1 単位に丸め）" : "（N$S1$Z ＜ 1 なので 0.01 単位に丸め）"}};
}

// Which chart was read and why: the layer's phi against the charts' angles (the charts are
// not interpolated between).
std::string chart_choice_text(const SandCheckValues& v, int c) {
  const int choice = v.chart_choice[c];
  if (choice < 0 || choice >= kChartCount) return "図表は選ばれていません。";
  const std::string layer = "支持層の φ ＝ " + label_text(v.bearing_phi) + "°";
  if (!(v.bearing_phi >= kChartAngles[0]))
    return layer + " はどの図表の φ より小さい：図表はこの層より強い土のもの（N は入力した値）";
  const int opening = opening_chart_index(v.bearing_phi);
  const std::string fitting = std::to_string(kChartAngles[opening]) + "°";
  if (choice == opening)
    return layer + " 以下で最大の φ の図表（図表は φ 30°、35°、40°、45°。間は内挿しない）";
  if (choice > opening)
    return layer + " より大きい φ の図表（この層の φ 以下で最大の図表は " + fitting + "）";
  return layer + " 以下で最大の図表 " + fitting + " より小さい φ の図表（安全側）";
}

}  // namespace

ReportPage sand_check_page(const SandCheckValues& v, int c) {
  const EccentricLoad& f = v.load;
  ReportPage page(eccentric_page_head(f, c, "$1  QVT_HKG1.PFM    " + sand_figure_file_name(c)));
  eccentric_load_fields(page, f, v.terms, c, 12);
  page.field(2, "tanθ", v.tan_theta[c], "#0.000", 6);
  page.field(6, "Ｎ", v.n_value[c], "#0.00", 6);
  page.field(7, "設計安全率", v.required_safety_factor[c], "#0.000", 5);
  page.field(8, "Ｑ", v.bearing_capacity[c], "#0.000", 8);
  page.field(9, "Ｆs", v.safety_factor[c], "#0.000", 6);
  page.field(13, "γ", f.bearing_unit_weight, "##0.000", 6);
  // The sign compares F with the design factor; the verdict also fails a resultant that lies
  // outside the base, whatever F reads.
  const bool f_passes = sand_case_passes(v.safety_factor[c], v.required_safety_factor[c]);
  page.text_field(10, f_passes ? "≧" : "＜", 0);
  page.text_field(11, sand_verdict_text(f_passes && !resultant_outside_base(f, c)), 0);
  // The working a checker re-derives N with: the chart and why it was read, the curves N lies
  // between, the reading and its rounding.
  const int choice = v.chart_choice[c];
  page.text_field(14,
                  choice >= 0 && choice < kChartCount
                      ? "φ ＝ " + std::to_string(kChartAngles[choice]) + "°"
                      : std::string("－"),
                  0);
  page.working_fields(kSandWorkingFields, fold_working(n_working(v, c), kWorkingColumns));
  page.line_field(18, chart_choice_text(v, c));
  page.line("$E");
  return page;
}

std::string chart_figure(const BearingChart& chart, int chart_index, double eccentricity_ratio,
                         double tan_theta, int load_case) {
  FigureWriter fig(sand_figure_file_name(load_case));
  // The curves as drawn: every fifth point from point 1, then on to the last point.
  std::vector<std::vector<PageSegment>> curves;
  for (const ChartCurve& curve : chart.curves) {
    std::vector<PageSegment>& drawn = curves.emplace_back();
    const int count = static_cast<int>(curve.points.size());
    if (count == 0) continue;
    auto at = [&](int i) { return curve.points[static_cast<std::size_t>(i)]; };
    int from = 0;
    for (int i = 1; i <= count - 3; i += 5) {
      drawn.push_back({page_x(at(from).x), page_y(at(from).y), page_x(at(i).x), page_y(at(i).y)});
      from = i;
    }
    drawn.push_back(
        {page_x(at(from).x), page_y(at(from).y), page_x(at(count - 1).x), page_y(at(count - 1).y)});
  }
  // The grid's rows of 0.1: the chart's own count, or more where its curves rise above it (the
  // 45-degree chart's reach 0.9), so no curve runs over the title.
  int rows = kGridRows[chart_index];
  for (const ChartCurve& curve : chart.curves)
    for (const ChartPoint& p : curve.points)
      rows = std::max(rows, std::min(11, static_cast<int>(std::ceil(p.y / 10.0)) + 1));
  const double top = kOriginY - fix((rows - 1) * 10 * kScale);
  const double right = kOriginX + fix(100 * kScale);
  const PageBox grid{kOriginX, top, right, kOriginY};
  // The case's point, marked by a small square with its diagonals so it stands out from the
  // curves and the grid, however near an axis it lies.
  const double px = 100 * eccentricity_ratio, py = 100 * tan_theta;
  const double point_x = page_x(px), point_y = page_y(py);
  const PageBox mark{point_x - kPointMark, point_y - kPointMark, point_x + kPointMark,
                     point_y + kPointMark};
  // The point's two dashed leaders to the axes, where the point lies on the figure: the labels
  // keep clear of them as of the other curves.
  const std::string tx = model::format_pattern(px / 100, "0.000");
  const std::string ty = model::format_pattern(py / 100, "0.000");
  const double tx_left = point_x - tx.size() * 50.0 / 4;
  const bool point_on_figure =
      mark.left >= 0 && tx_left - 12.5 >= 0 && tx_left + tx.size() * 25.0 + 12.5 <= kFigureWidth &&
      mark.right <= kFigureWidth && mark.top >= 0 && point_y + 30 <= kFigureHeight;
  const std::vector<PageSegment> point_leaders = {{point_x, point_y, kOriginX, point_y},
                                                  {point_x, point_y, point_x, kOriginY}};
  std::vector<std::vector<PageSegment>> avoided = curves;
  if (point_on_figure) avoided.push_back(point_leaders);
  // Curve labels, every curve's (the page's working names the two curves N lies between,
  // whichever they are), each on its own curve inside the grid, where no other curve and no
  // other label passes (the steep curves of a chart crowd their labels together); the lines are
  // then cut around them, so no grid line or curve strikes a number through.
  std::vector<PageBox> placed{mark};
  struct Label {
    double x, y;
    std::string text;
  };
  std::vector<Label> labels;
  std::vector<PageSegment> leaders;
  double last_label_x = 0, last_label_y = 0;
  for (int j = 0; j < static_cast<int>(chart.curves.size()); ++j) {
    const ChartCurve& curve = chart.curves[static_cast<std::size_t>(j)];
    const std::string t = label_text(curve.label);
    const LabelPlace place = clear_label_point(curve, t, placed, grid, avoided, j);
    const ChartPoint at = place.at;
    const double x = page_x(at.x) - std::round(t.size() * 55.0 / 4), y = page_y(at.y) + 27.5;
    labels.push_back({x, y, t});
    if (place.beside)
      leaders.push_back({page_x(curve.label_at.x), page_y(curve.label_at.y), page_x(at.x),
                         page_y(at.y)});
    placed.push_back(label_box(x, y, t));
    last_label_x = page_x(at.x);
    last_label_y = page_y(at.y);
  }
  // "N=" beside the last curve's label, where it stands.
  std::optional<Label> n_equals;
  if (!chart.curves.empty()) n_equals = Label{last_label_x + 30, last_label_y - 60, "N="};
  std::vector<PageBox> gaps;
  for (std::size_t i = 1; i < placed.size(); ++i) gaps.push_back(widened(placed[i], kLabelClearance));
  if (n_equals)
    gaps.push_back(widened(PageBox{n_equals->x, n_equals->y - 60.0, n_equals->x + 30.0 * 2,
                                   n_equals->y},
                           kLabelClearance));
  auto draw_cut = [&](const PageSegment& line, int kind, int pen) {
    for (const PageSegment& piece : cut_around(line, gaps))
      fig.draw(piece.x1, piece.y1, piece.x2, piece.y2, pen, kind);
  };
  for (const std::vector<PageSegment>& drawn : curves)
    for (const PageSegment& line : drawn) draw_cut(line, 0, 3);
  for (int i = 0; i <= 10; ++i) {
    const double xi = kOriginX + fix(i * 10 * kScale);
    draw_cut({xi, kOriginY, xi, top}, 0, 2);
    if (i % 2 == 0) {
      const std::string t = model::format_pattern(i * 0.1, "0.0");
      fig.text(xi - t.size() * 50.0 / 4, kOriginY + 75, 50, t);
    }
  }
  // The axis of 2e/B, "|ε|" as the dialog names it, beyond the axis's right end on the row of
  // its numbers, where no value of a point's box below the axis can meet it.
  fig.text(right + 75, kOriginY + 80, 60, "|ε|");
  for (int i = 0; i < rows; ++i) {
    const double yi = kOriginY - fix(i * 10 * kScale);
    draw_cut({kOriginX, yi, right, yi}, 0, 2);
    const std::string t = model::format_pattern(i * 0.1, "0.0");
    fig.text(kOriginX - 25 - t.size() * 25.0, yi + 25, 50, t);
  }
  // The axis title "tanθ" (five bytes of 30 at size 60) left of where any value box of the
  // point can stand: that box ends 30 left of the axis numbers and, five characters wide, starts
  // 12.5 + 125 further left; the title keeps the same gap again, whatever height the point has.
  const double value_box_left = kOriginX - 25 - 3 * 25.0 - kValueGap - 12.5 - 5 * 25.0 - 12.5;
  fig.text(value_box_left - kValueGap - 5 * 30.0,
           kOriginY - fix(((rows - 1) * 10 - 5) * kScale) + 30, 60, "tanθ");
  fig.text(kOriginX + fix(50 * kScale) - 105, top - 30, 60, kChartTitles[chart_index]);
  for (const Label& l : labels) fig.text(l.x, l.y, 55, l.text);
  for (const PageSegment& l : leaders) draw_cut(l, 0, 1);
  if (n_equals) fig.text(n_equals->x, n_equals->y, 60, n_equals->text);
  // A point beyond the figure's edge (2e/B beyond about 1.4, tanθ beyond about 1.6) is read
  // nowhere and the page says so: its mark, leaders and values are left out rather than drawn
  // where the viewer refuses them. Its values' boxes reach 100 units right of it and 80 below.
  if (!point_on_figure) {
    // Said under the axis too, whatever N the page took (a typed N says nothing of the chart).
    fig.text(kOriginX, kOriginY + 250, 50, "読み取り点は図の範囲外（|ε|、tanθ は本文の値）");
    return fig.bytes();
  }
  fig.draw(mark.left, mark.top, mark.right, mark.top, 2);
  fig.draw(mark.right, mark.top, mark.right, mark.bottom, 2);
  fig.draw(mark.right, mark.bottom, mark.left, mark.bottom, 2);
  fig.draw(mark.left, mark.bottom, mark.left, mark.top, 2);
  fig.draw(mark.left, mark.top, mark.right, mark.bottom, 2);
  fig.draw(mark.left, mark.bottom, mark.right, mark.top, 2);
  // Its two leader lines to the axes, dashed so they are not taken for grid lines, and its two
  // values boxed at their ends.
  // A leader keeps a wider room around a label than a curve does, so its dashes never seem to
  // touch the number.
  std::vector<PageBox> leader_gaps;
  for (const PageBox& g : gaps) leader_gaps.push_back(widened(g, kLeaderClearance));
  for (const PageSegment& leader : point_leaders)
    for (const PageSegment& piece : cut_around(leader, leader_gaps))
      fig.draw(piece.x1, piece.y1, piece.x2, piece.y2, 2, 1);
  // The values stand clear of the axes' own numbers: below the row of 2e/B and left of the
  // column of tanθ, so a value near a tick (0.201 beside 0.2) never touches it.
  fig.boxed_text(tx_left, kOriginY + 75 + kValueGap + 55, tx);
  fig.boxed_text(kOriginX - 25 - 3 * 25.0 - kValueGap - 12.5 - ty.size() * 25.0, point_y + 25, ty);
  return fig.bytes();
}

namespace {

// The summary's stamp line: the six numbers in four columns each, then the title right-aligned
// in fifteen.
std::string summary_stamp_line(const EccentricLoad& f) {
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%4d%4d%4d%4d%4d%4d", f.stamp_date[0], f.stamp_date[1],
                f.stamp_date[2], f.stamp_time[0], f.stamp_time[1], f.stamp_time[2]);
  return stamp + right_aligned(f.project_title, 15);
}

}  // namespace

std::optional<std::string> update_summary_eccentric_row(const std::filesystem::path& folder,
                                                        const EccentricLoad& load,
                                                        const EccentricSummaryRow& row) {
  const std::filesystem::path path = folder / kSummaryPageFile;
  std::optional<std::vector<std::string>> lines = read_lines(path);
  if (!lines || lines->size() < 3 || (*lines)[1] != summary_stamp_line(load)) return std::nullopt;
  const auto at = std::find(lines->begin(), lines->end(), kEccentricSummaryRecord);
  if (at == lines->end()) return std::nullopt;
  lines->erase(at, lines->end());
  for (std::string& record : eccentric_summary_records(row)) lines->push_back(std::move(record));
  // The row was the page's last block, so the end record went with it: the page ends as every
  // print data file does, else the viewer takes it for a file cut short.
  lines->push_back("$E");
  if (!write_report_file(path, join_crlf(*lines))) return std::string(kSummaryPageFile);
  return std::nullopt;
}

EccentricSummaryRow sand_summary_row(const SandCheckValues& v, int seismic_check) {
  EccentricSummaryRow row;
  row.quantity = "安全率 F$Ss$Z";
  row.cases[1] = summary_case_not_checked();  // unless the seismic case is checked
  for (int c = 0; c < (seismic_check != 0 ? 2 : 1); ++c) {
    const bool f_passes = sand_case_passes(v.safety_factor[c], v.required_safety_factor[c]);
    row.cases[c] = eccentric_summary_case(
        model::format_pattern(v.safety_factor[c], "##0.000"), f_passes ? "≧" : "＜",
        model::format_pattern(v.required_safety_factor[c], "##0.000"),
        f_passes && !resultant_outside_base(v.load, c));
  }
  row.note = "砂質土の支持層：安全率 F$Ss$Z ＝ Q/(V/B) と設計安全率（偏心傾斜荷重に対する支持力の頁）";
  return row;
}

std::optional<std::string> write_sand_check_report(
    const std::filesystem::path& folder, const SandCheckValues& values,
    const std::array<BearingChart, kChartCount>& charts, int seismic_check) {
  const int cases = seismic_check != 0 ? 2 : 1;
  std::array<std::optional<ReportPage>, 2> pages;
  for (int c = 0; c < cases; ++c) {
    const int choice = values.chart_choice[c];
    if (choice < 0 || choice >= kChartCount) return unwritable_file_message(sand_figure_file_name(c));
    pages[c] = sand_check_page(values, c);
    if (!pages[c]->unfit().empty()) return pages[c]->unfit();
  }
  for (int c = 0; c < cases; ++c) {
    const int choice = values.chart_choice[c];
    const std::string page = sand_page_file_name(c);
    const std::string figure = sand_figure_file_name(c);
    if (!write_report_file(folder / page, pages[c]->bytes())) return unwritable_file_message(page);
    if (!write_report_file(folder / figure,
                           chart_figure(charts[choice], choice,
                                        shown_eccentricity_ratio(values.load, c),
                                        values.tan_theta[c], c)))
      return unwritable_file_message(figure);
  }
  if (cases == 1) {
    if (const auto stale = remove_seismic_report(folder)) return unwritable_file_message(*stale);
  }
  if (const auto failed =
          update_summary_eccentric_row(folder, values.load, sand_summary_row(values, seismic_check)))
    return unwritable_file_message(*failed);
  return std::nullopt;
}

}  // namespace qvt::results
