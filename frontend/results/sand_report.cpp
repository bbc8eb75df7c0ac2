#include "frontend/results/sand_report.h"

#include "common/cp932.h"
#include "common/textfile.h"
#include "frontend/model/display_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <system_error>
#include <vector>

namespace qvt::results {

namespace {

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
  void draw(double x1, double y1, double x2, double y2, int pen) {
    line("L" + pad_int_width5(position(x1)) + pad_int_width5(position(y1)) +
         pad_int_width5(position(x2)) + pad_int_width5(position(y2)) + " 0 " +
         std::to_string(pen));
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

bool label_skipped(int chart_index, int curve) {
  if (chart_index == 2) return curve == 2 || curve == 6;
  if (chart_index == 3) return curve == 2 || curve == 4 || curve == 6 || curve == 8;
  return false;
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

// Where a curve's label is written: its chart label point when the label stands clear of those
// placed; else the curve's point nearest to the label point whose label stands clear and lies
// within the grid; else the label point after all.
ChartPoint clear_label_point(const ChartCurve& curve, const std::string& text,
                             const std::vector<PageBox>& placed, const PageBox& grid) {
  auto box_at = [&](ChartPoint p) {
    return label_box(page_x(p.x) - std::round(text.size() * 55.0 / 4), page_y(p.y) + 27.5, text);
  };
  auto clear = [&](const PageBox& box) {
    for (const PageBox& other : placed)
      if (boxes_overlap(box, other)) return false;
    return true;
  };
  if (clear(box_at(curve.label_at))) return curve.label_at;
  std::vector<ChartPoint> candidates = curve.points;
  auto distance = [&](ChartPoint p) {
    return std::hypot(p.x - curve.label_at.x, p.y - curve.label_at.y);
  };
  std::stable_sort(candidates.begin(), candidates.end(),
                   [&](ChartPoint a, ChartPoint b) { return distance(a) < distance(b); });
  for (ChartPoint p : candidates) {
    const PageBox box = box_at(p);
    const bool inside = box.left >= grid.left && box.right <= grid.right &&
                        box.top >= grid.top && box.bottom <= grid.bottom;
    if (inside && clear(box)) return p;
  }
  return curve.label_at;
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
  char head[8];
  std::snprintf(head, sizeof head, "%02d  ", number);
  const std::optional<std::string> text = fitted_field_text(value, pattern, width);
  if (!text && unfit_.empty())
    unfit_ = std::string(name) + " の値 " +
             (std::isfinite(value) ? model::format_pattern(value, pattern) : std::string("***")) +
             " は帳票の欄に収まりません。";
  lines_.push_back(head + text.value_or(std::string(width, ' ')));
}

void ReportPage::text_field(int number, const std::string& utf8, std::size_t width) {
  char head[8];
  std::snprintf(head, sizeof head, "%02d  ", number);
  lines_.push_back(head + right_aligned(utf8_to_cp932_lossy(utf8), width));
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

// The three lines of the page that say how N was obtained: the curves N lies between and the
// point's distances from them, the interpolation, and its values with the rounding; or why no
// chart gave it.
std::array<std::string, 3> n_working(const SandCheckValues& v, int c) {
  const ChartReading& r = v.reading[c];
  switch (v.n_source[c]) {
    case NSource::typed:
      return {"N は入力した値です（図表からは読んでいません）。", "", ""};
    case NSource::off_chart:
      return {"点 (|ε|, tanθ) は図表の範囲外で、図表から N は読めません（N ＝ 0）。", "", ""};
    case NSource::outside_base:
      return {"合力が改良体の底面の外にあるため、図表は読みません（N ＝ 0）。", "", ""};
    case NSource::chart:
      break;
  }
  auto num = [](double x) { return model::format_pattern(x, "0.000"); };
  const std::string l0 = label_text(r.labels[0]), l1 = label_text(r.labels[1]);
  const std::string d0 = num(r.distances[0]), d1 = num(r.distances[1]);
  const char* where = r.mode == BRACKET_BETWEEN        ? "の曲線の間（内挿）"
                      : r.mode == BRACKET_INSIDE_FIRST ? "の曲線、最初の曲線より左（外挿）"
                                                       : "の曲線、最後の曲線より右（外挿）";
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
  return {"N$S0$Z ＝ " + l0 + "、N$S1$Z ＝ " + l1 + " " + where + "、点からの距離 d$S0$Z ＝ " + d0 +
              "、d$S1$Z ＝ " + d1,
          formula,
          "  ＝ " + values + " ＝ " + model::format_pattern(r.unrounded, "0.000") + " → " +
              model::format_pattern(v.n_value[c], tenth ? "0.0" : "0.00") +
              (tenth ? "（0.1 単位に丸め）" : "（N$S1$Z ＜ 1 なので 0.01 単位に丸め）")};
}

}  // namespace

ReportPage sand_check_page(const SandCheckValues& v, int c) {
  const EccentricLoad& f = v.load;
  ReportPage page(eccentric_page_head(f, c, "$1  QVT_HKG1.PFM    " + sand_figure_file_name(c)));
  page.field(0, "Ｈ", f.horizontal_force[c], "###0.000", 9);
  page.field(1, "Ｖ", f.vertical_force[c], "###0.000", 10);
  page.field(2, "tanθ", v.tan_theta[c], "#0.000", 6);
  page.field(3, "ｅ", f.eccentricity[c], "#0.000", 6);
  page.field(4, "Ｂ", f.body_width, "#0.000", 6);
  // 2e/B as the dialog showed it and read the chart with: one rounding of one number.
  page.field(5, "2e/B", shown_eccentricity_ratio(f, c), "#0.000", 6);
  page.field(6, "Ｎ", v.n_value[c], "#0.00", 6);
  page.field(7, "設計安全率", v.required_safety_factor[c], "#0.000", 5);
  page.field(8, "Ｑ", v.bearing_capacity[c], "#0.000", 8);
  page.field(9, "Ｆ", v.safety_factor[c], "#0.000", 6);
  page.field(13, "γ", f.bearing_unit_weight, "##0.000", 6);
  // The sign compares F with the design factor; the verdict also fails a resultant that lies
  // outside the base, whatever F reads.
  const bool f_passes = sand_case_passes(v.safety_factor[c], v.required_safety_factor[c]);
  page.line(utf8_to_cp932_lossy(f_passes ? "10  ≧" : "10  ＜"));
  page.line(utf8_to_cp932_lossy(std::string("11  ") +
                                sand_verdict_text(f_passes && !resultant_outside_base(f, c))));
  // The working a checker re-derives N and e with: the chart, the curves N lies between, the
  // reading and its rounding, and the resisting moment of e.
  const int choice = v.chart_choice[c];
  page.text_field(14,
                  choice >= 0 && choice < kChartCount
                      ? "φ ＝ " + std::to_string(kChartAngles[choice]) + "°"
                      : std::string("－"),
                  0);
  const std::array<std::string, 3> working = n_working(v, c);
  page.text_field(15, working[0], 0);
  page.text_field(16, working[1], 0);
  page.text_field(17, working[2], 0);
  page.field(12, "Ｍr", f.resisting_moment[c], "###0.000", 10);
  page.line("$E");
  return page;
}

std::string chart_figure(const BearingChart& chart, int chart_index, double eccentricity_ratio,
                         double tan_theta, int load_case) {
  FigureWriter fig(sand_figure_file_name(load_case));
  // Curves: every fifth point from point 1, then on to the last point.
  for (const ChartCurve& curve : chart.curves) {
    const int count = static_cast<int>(curve.points.size());
    if (count == 0) continue;
    int from = 0;
    for (int i = 1; i <= count - 3; i += 5) {
      fig.draw(page_x(curve.points[from].x), page_y(curve.points[from].y),
               page_x(curve.points[i].x), page_y(curve.points[i].y), 3);
      from = i;
    }
    fig.draw(page_x(curve.points[from].x), page_y(curve.points[from].y),
             page_x(curve.points[count - 1].x), page_y(curve.points[count - 1].y), 3);
  }
  const int rows = kGridRows[chart_index];
  const double top = kOriginY - fix((rows - 1) * 10 * kScale);
  for (int i = 0; i <= 10; ++i) {
    const double xi = kOriginX + fix(i * 10 * kScale);
    fig.draw(xi, kOriginY, xi, top, 2);
    if (i % 2 == 0) {
      const std::string t = model::format_pattern(i * 0.1, "0.0");
      fig.text(xi - t.size() * 50.0 / 4, kOriginY + 75, 50, t);
    }
  }
  {
    const double x = kOriginX + fix(90 * kScale) - 30, y = kOriginY + 156;
    fig.text(x, y, 60, "ε");
    fig.draw(x, y - 60, x, y, 2);
    fig.draw(x + 60, y - 60, x + 60, y, 2);
  }
  for (int i = 0; i < rows; ++i) {
    const double yi = kOriginY - fix(i * 10 * kScale);
    fig.draw(kOriginX, yi, kOriginX + fix(100 * kScale), yi, 2);
    const std::string t = model::format_pattern(i * 0.1, "0.0");
    fig.text(kOriginX - 25 - t.size() * 25.0, yi + 25, 50, t);
  }
  fig.text(kOriginX - 300, kOriginY - fix(((rows - 1) * 10 - 5) * kScale) + 30, 60, "tanθ");
  fig.text(kOriginX + fix(50 * kScale) - 105, top - 30, 60, kChartTitles[chart_index]);
  // The case's point, marked by a small square with its diagonals so it stands out from the
  // curves and the grid, however near an axis it lies.
  const double px = 100 * eccentricity_ratio, py = 100 * tan_theta;
  const double point_x = page_x(px), point_y = page_y(py);
  const PageBox mark{point_x - kPointMark, point_y - kPointMark, point_x + kPointMark,
                     point_y + kPointMark};
  // Curve labels: at the chart's label point, unless that would overlap a label already placed
  // or the point's mark (the steep curves of a chart crowd their labels together); then at the
  // nearest point of the curve, within the grid, where the label stands clear. A label that
  // finds no such place keeps the chart's.
  const PageBox grid{kOriginX, top, kOriginX + fix(100 * kScale), kOriginY};
  std::vector<PageBox> placed{mark};
  double last_label_x = 0, last_label_y = 0;
  for (int j = 0; j < static_cast<int>(chart.curves.size()); ++j) {
    if (label_skipped(chart_index, j)) continue;
    const ChartCurve& curve = chart.curves[j];
    const std::string t = label_text(curve.label);
    const ChartPoint at = clear_label_point(curve, t, placed, grid);
    const double x = page_x(at.x) - std::round(t.size() * 55.0 / 4), y = page_y(at.y) + 27.5;
    fig.text(x, y, 55, t);
    placed.push_back(label_box(x, y, t));
    last_label_x = page_x(at.x);
    last_label_y = page_y(at.y);
  }
  if (!chart.curves.empty()) {
    const ChartCurve& last = chart.curves.back();
    // Beside the last curve's label, where it stands.
    if (label_skipped(chart_index, static_cast<int>(chart.curves.size()) - 1)) {
      last_label_x = page_x(last.label_at.x);
      last_label_y = page_y(last.label_at.y);
    }
    fig.text(last_label_x + 30, last_label_y - 60, 60, "N=");
  }
  // A point beyond the figure's edge (2e/B beyond about 1.4, tanθ beyond about 1.6) is read
  // nowhere and the page says so: its mark, leaders and values are left out rather than drawn
  // where the viewer refuses them. Its values' boxes reach 100 units right of it and 80 below.
  const std::string tx = model::format_pattern(px / 100, "0.000");
  const std::string ty = model::format_pattern(py / 100, "0.000");
  const double tx_left = point_x - tx.size() * 50.0 / 4;
  if (!(mark.left >= 0 && tx_left - 12.5 >= 0 && tx_left + tx.size() * 25.0 + 12.5 <= kFigureWidth &&
        mark.right <= kFigureWidth && mark.top >= 0 && point_y + 30 <= kFigureHeight))
    return fig.bytes();
  fig.draw(mark.left, mark.top, mark.right, mark.top, 2);
  fig.draw(mark.right, mark.top, mark.right, mark.bottom, 2);
  fig.draw(mark.right, mark.bottom, mark.left, mark.bottom, 2);
  fig.draw(mark.left, mark.bottom, mark.left, mark.top, 2);
  fig.draw(mark.left, mark.top, mark.right, mark.bottom, 2);
  fig.draw(mark.left, mark.bottom, mark.right, mark.top, 2);
  // Its two leader lines to the axes and its two values.
  fig.draw(point_x, point_y, kOriginX, point_y, 2);
  fig.draw(point_x, point_y, point_x, kOriginY, 2);
  fig.boxed_text(tx_left, kOriginY + 130, tx);
  fig.boxed_text(kOriginX - ty.size() * 25.0 - 125, point_y + 25, ty);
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
  row.quantity = "安全率 F";
  for (int c = 0; c < (seismic_check != 0 ? 2 : 1); ++c) {
    const bool f_passes = sand_case_passes(v.safety_factor[c], v.required_safety_factor[c]);
    row.cases[c] = eccentric_summary_case(
        model::format_pattern(v.safety_factor[c], "##0.000"), f_passes ? "≧" : "＜",
        model::format_pattern(v.required_safety_factor[c], "##0.000"),
        f_passes && !resultant_outside_base(v.load, c));
  }
  row.note = "砂質土の支持層：安全率 F ＝ Q/(V/B) と設計安全率（偏心傾斜荷重に対する支持力の頁）";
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
