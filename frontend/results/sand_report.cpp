#include "frontend/results/sand_report.h"

#include "common/cp932.h"
#include "common/print_writer.h"
#include "common/shipped_template_fields.h"
#include "common/textfile.h"
#include "frontend/model/display_text.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace qvt::results {

namespace {

// The fields of the working of N, one a line, and the columns of each.
const std::vector<int> kSandWorkingFields = {15, 16, 17, 19, 20};
constexpr std::size_t kWorkingColumns = 95;

std::string trimmed_text(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

std::string right_aligned(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

PrintStamp stamp_of(const EccentricLoad& f) {
  return {{f.stamp_date[0], f.stamp_date[1], f.stamp_date[2]},
          {f.stamp_time[0], f.stamp_time[1], f.stamp_time[2]}};
}

// The title with the case label after it, and the stamp line.
void write_eccentric_page_head(PrintDataWriter& writer, const EccentricLoad& f, int c) {
  writer.case_title_line(utf8_to_cp932_lossy("偏心傾斜荷重　　　　　"), c);
  writer.stamp_line(stamp_of(f), f.project_title, StampForm::title_after_blanks);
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
    written = record(number, right_aligned(model::format_pattern(value, pattern), width), Holds::number);
  if (!written) {
    const std::optional<std::string> fewer = fitted_field_text(
        value, pattern, static_cast<std::size_t>(most_columns_narrowed(static_cast<int>(width))));
    written = fewer && record(number, right_aligned(trimmed_text(*fewer), width), Holds::number);
  }
  if (!written) {
    if (unfit_.empty())
      unfit_ = std::string(name) + " の値 " +
               (std::isfinite(value) ? model::format_pattern(value, pattern) : std::string("***")) +
               " は帳票の欄に収まりません。";
    record(number, std::string(width, ' '), Holds::number);
  }
}

void ReportPage::text_field(int number, const std::string& utf8, std::size_t width) {
  record(number, right_aligned(utf8_to_cp932_lossy(utf8), width), Holds::text);
}

void ReportPage::number_text_field(int number, const std::string& utf8, std::size_t width) {
  record(number, right_aligned(utf8_to_cp932_lossy(utf8), width), Holds::number);
}

void ReportPage::mark_field(int number, const std::string& utf8, std::size_t width) {
  record(number, right_aligned(utf8_to_cp932_lossy(utf8), width), Holds::mark);
}

bool ReportPage::record(int number, const std::string& cp932, Holds holds) {
  // The writer of every print data file decides by the field's place in the page's template:
  // a value that has room is written as it is, one that has none is set narrower; one that
  // cannot stay legible even so is not written (the page is refused before anything is).
  if (writer_.field_fit(number, cp932) == FieldFit::too_wide) return false;
  switch (holds) {
    case Holds::number: writer_.number_record(number, cp932); break;
    case Holds::text: writer_.text_record(number, cp932); break;
    case Holds::mark: writer_.mark_record(number, cp932); break;
  }
  return true;
}

std::size_t page_columns(const std::string& utf8) {
  return static_cast<std::size_t>(print_text_columns(utf8, PrintText::utf8));
}

std::vector<std::string> fold_working(const std::vector<WorkingLine>& working, std::size_t columns,
                                      std::size_t more) {
  std::vector<std::string> lines;
  for (const WorkingLine& w : working) {
    const std::size_t lead = w.text.find_first_not_of(' ');
    const std::string indent((lead == std::string::npos ? 0 : lead) + more, ' ');
    auto fold = [&](const std::string& text) {
      return fold_text(text, PrintText::utf8, static_cast<int>(columns), indent);
    };
    std::vector<std::string> part;
    if (w.note.empty() || page_columns(w.text + w.note) <= columns) {
      part = fold(w.text + w.note);
    } else {
      part = fold(w.text);
      const std::vector<std::string> note = fold(indent + w.note);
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
  if (!record(number, utf8_to_cp932_lossy(utf8), Holds::text)) {
    if (unfit_.empty())
      unfit_ = "帳票の " + std::to_string(number) + " 番の欄に、計算の過程「" + utf8 +
               "」が収まりません。";
    record(number, "", Holds::text);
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

ReportPage::ReportPage(const EccentricLoad& load, int load_case, std::string_view template_name,
                       std::string_view figure)
    : ReportPage(std::make_shared<std::vector<std::string>>(), load, load_case, template_name,
                 figure) {}

ReportPage::ReportPage(std::shared_ptr<std::vector<std::string>> kept, const EccentricLoad& load,
                       int load_case, std::string_view template_name, std::string_view figure)
    : lines_(kept),
      writer_(PrintText::cp932, shipped_template_fields(),
              [kept](std::string_view line) { kept->emplace_back(line); }) {
  write_eccentric_page_head(writer_, load, load_case);
  writer_.page_record(template_name, figure);
}

std::string ReportPage::bytes() const { return join_crlf(*lines_); }

std::string unwritable_file_message(const std::string& name) {
  return "ファイル(" + name + ")が書き込めません。";
}

std::vector<std::string> eccentric_page_head(const EccentricLoad& f, int c) {
  std::vector<std::string> lines;
  PrintDataWriter writer(PrintText::cp932, shipped_template_fields(),
                         [&](std::string_view line) { lines.emplace_back(line); });
  write_eccentric_page_head(writer, f, c);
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
      // Both what the page took and why: a typed N over a point the chart says nothing of, or
      // over a resultant beyond the base, is no reading the chart could have given.
      if (resultant_outside_base(v.load, c))
        return {{"N は入力した値です。合力が改良体の底面の外にあるため、図表は読んでいません。", ""}};
      if (r.outside)
        return {{"N は入力した値です。点 (|ε|, tanθ) は図表の範囲外で、図表から N は読めません。", ""}};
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
  ReportPage page(f, c, kSandPageTemplate, sand_figure_file_name(c));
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
  page.text_field(kSandVerdictField, sand_verdict_text(f_passes && !resultant_outside_base(f, c)), 0);
  // The working a checker re-derives N with: the chart and why it was read, the curves N lies
  // between, the reading and its rounding.
  const int choice = v.chart_choice[c];
  if (choice >= 0 && choice < kChartCount)
    page.text_field(14, "φ ＝ " + std::to_string(kChartAngles[choice]) + "°", 0);
  else
    page.mark_field(14, "－", 0);
  page.working_fields(kSandWorkingFields, fold_working(n_working(v, c), kWorkingColumns));
  page.line_field(18, chart_choice_text(v, c));
  page.end();
  return page;
}

std::optional<std::string> update_summary_eccentric_row(const std::filesystem::path& folder,
                                                        const EccentricLoad& load,
                                                        const EccentricSummaryRow& row) {
  const std::filesystem::path path = folder / kSummaryPageFile;
  std::optional<std::vector<std::string>> lines = read_lines(path);
  const std::string stamp =
      stamp_line_text(stamp_of(load), load.project_title, StampForm::title_right_aligned);
  if (!lines || lines->size() < 3 || (*lines)[1] != stamp) return std::nullopt;
  const auto at = std::find(lines->begin(), lines->end(),
                            template_record_text(kBlockRecordFlag, kEccentricSummaryTemplate, {}));
  if (at == lines->end()) return std::nullopt;
  lines->erase(at, lines->end());
  // The row was the page's last block, so the end record went with it: the page ends as every
  // print data file does, else the viewer takes it for a file cut short.
  PrintDataWriter writer(PrintText::cp932, shipped_template_fields(),
                         [&](std::string_view line) { lines->emplace_back(line); });
  write_eccentric_summary(writer, row);
  writer.end_record(static_cast<long>(lines->size()));
  if (!write_report_file(path, join_crlf(*lines))) return std::string(kSummaryPageFile);
  return std::nullopt;
}

EccentricSummaryRow sand_summary_row(const SandCheckValues& v, int seismic_check) {
  EccentricSummaryRow row;
  row.quantity = "安全率 F$Ss$Z";
  row.cases[1] = summary_case_not_checked();  // unless the seismic case is checked
  bool n_typed = false;
  for (int c = 0; c < (seismic_check != 0 ? 2 : 1); ++c) {
    const bool f_passes = sand_case_passes(v.safety_factor[c], v.required_safety_factor[c]);
    // F of an N typed by hand (no chart read), marked as its page says it.
    const bool typed = v.n_source[c] == NSource::typed;
    n_typed = n_typed || typed;
    row.cases[c] = eccentric_summary_case(
        (typed ? kSummaryTypedMark : "") + model::format_pattern(v.safety_factor[c], "##0.000"),
        f_passes ? "≧" : "＜", model::format_pattern(v.required_safety_factor[c], "##0.000"),
        f_passes && !resultant_outside_base(v.load, c));
  }
  row.note = "砂質土の支持層：安全率 F$Ss$Z ＝ Q/(V/B) と設計安全率（偏心傾斜荷重に対する支持力の頁）";
  if (n_typed) row.note += " " + std::string(kSummaryTypedMark) + " N は入力値";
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
