#include "frontend/results/clay_check.h"

#include "common/cp932.h"
#include "common/textfile.h"
#include "common/bearing_formulas.h"
#include "frontend/model/block_geometry.h"
#include "frontend/model/display_text.h"
#include "frontend/results/line_layout.h"
#include "frontend/results/sand_report.h"

#include <algorithm>
#include <cmath>

namespace qvt::results {

namespace {

const char* const kInclinationItems[] = {"0", "0.05", "0.10", "0.15", "0.20", "0.25", "0.25以上"};
const char* const kEccentricityItems[] = {"0", "0.2", "0.4", "0.6", "0.8"};
const char* const kStrengthItems[] = {"0",   "0.2", "0.5", "1.0", "2.0", "3.0",
                                      "4.0", "5.0", "6.0", "8.0", "10.0"};

double val(const std::string& text) { return model::leading_number(text); }
double r3(double v) { return model::round_in_units(v, 0.001, 0); }
double class_value(int list, int position) { return val(clay_list_item(list, position)); }

// The display pattern with the fewest decimals, from `least` up to six, that prints `value` as
// it is ("#0.00" for 12.5, "#0.000" for 12.503).
std::string exact_pattern(double value, int least) {
  std::string pattern = "#0." + std::string(static_cast<std::size_t>(least), '0');
  while (pattern.size() < 9 &&
         std::fabs(val(model::format_pattern(value, pattern)) - value) >
             1e-9 * std::max(1.0, std::fabs(value)))
    pattern += '0';
  return pattern;
}

// What cannot be computed, in the dialog and on the page.
constexpr const char* kNotComputed = "－";
// a and b where they are not used: Nc is the sliding limit, or no class gives them.
constexpr const char* kNotUsed = "***";

}  // namespace

const char* clay_list_item(int list, int position) {
  if (list < 0 || list >= kClayListCount || position < 0 || position >= kClayListSizes[list])
    return "";
  if (list == 0) return kInclinationItems[position];
  if (list == 1) return kEccentricityItems[position];
  return kStrengthItems[position];
}

std::optional<ClayCoefficientTable> read_clay_coefficient_table(const std::filesystem::path& path) {
  std::optional<std::vector<std::string>> read = read_lines(path);
  if (!read) return std::nullopt;
  const std::vector<std::string> lines = without_trailing_blank_lines(std::move(*read));
  if (lines.size() != kClayTableLines) return std::nullopt;
  ClayCoefficientTable t;
  if (!line_numbers(lines[0], t.eccentricity_axis.size(), t.eccentricity_axis.data()) ||
      !line_numbers(lines[1], t.inclination_axis.size(), t.inclination_axis.data()) ||
      !line_numbers(lines[2], t.strength_axis.size(), t.strength_axis.data()))
    return std::nullopt;
  std::size_t l = 3;
  for (int e = 1; e <= 4; ++e) {
    for (int k = 1; k <= 10; ++k) {
      double row[10];
      if (!line_numbers(lines[l++], 10, row)) return std::nullopt;
      for (int i = 1; i <= 5; ++i) {
        t.coef_a[e][i][k] = row[i - 1];
        t.coef_b[e][i][k] = row[i + 4];
      }
    }
  }
  return t;
}

std::array<int, kClayListCount> safe_clay_classes(double tan_theta, double ratio,
                                                  double strength) {
  auto value = [](int list, int position) {
    return model::leading_number(clay_list_item(list, position));
  };
  std::array<int, kClayListCount> p{kSteepInclination, kClayListSizes[1] - 1, 1};
  for (int i = kSteepInclination - 1; i >= 1; --i)
    if (value(0, i) >= tan_theta) p[0] = i;
  for (int j = kClayListSizes[1] - 1; j >= 1; --j)
    if (value(1, j) >= ratio) p[1] = j;
  for (int k = 1; k < kClayListSizes[2]; ++k)
    if (value(2, k) <= strength) p[2] = k;
  return p;
}

bool beyond_eccentricity_classes(double ratio) { return ratio > kLastEccentricityClass; }

ClayCheck::Load ClayCheck::load(const std::filesystem::path& work_folder,
                                     const std::filesystem::path& install_folder,
                                     int seismic_check, const std::array<double, 2>& safety_factors,
                                     model::MessageSink& sink) {
  folder_ = work_folder;
  seismic_check_ = seismic_check;
  loaded_ = false;
  rows_ = {};
  nc_ = {NumberEntry(kNcRange, "0.00"), NumberEntry(kNcRange, "0.00")};
  box_verdict_ = model::TypedNumber::stands;
  current_row_ = 0;
  for (int r = 0; r < 2; ++r) safety_factor_[r] = conditions_design_factor(safety_factors[r]);
  const std::optional<EccentricLoad> load =
      read_eccentric_load_file(work_folder / kEccentricLoadFile, seismic_check, true);
  // B k / cb and Nc cb need a cohesion at the base.
  if (!load || !(load->base_cohesion >= kMinimumBaseCohesion)) {
    sink.show_message(model::MessageIcon::Exclamation, model::kAppTitle, kEccentricLoadMessage);
    return Load::unreadable;
  }
  // The terms of the sums, from the same run's force summaries: a page without them could not
  // be worked.
  const EccentricTermsRead terms = read_eccentric_terms(work_folder, *load, seismic_check);
  if (!terms.terms) {
    sink.show_message(model::MessageIcon::Exclamation, model::kAppTitle, terms.message);
    return Load::unreadable;
  }
  load_ = *load;
  terms_ = *terms.terms;
  terms_.reaction_takes_passive_vertical = reaction_takes_passive_vertical_;
  table_ = read_clay_coefficient_table(install_folder / kClayTableFile);
  if (!table_)
    sink.show_message(model::MessageIcon::Exclamation, model::kAppTitle,
                      "係数ﾌｧｲﾙ(KS_AB.CSV)が読み込み出来ません。");
  const double strength = r3(load_.body_width * load_.strength_gradient / load_.base_cohesion);
  const std::string strength_text = model::format_pattern(strength, "##0.000");
  strength_notice_ = val(strength_text) < kFirstStrengthClass
                         ? below_strength_classes_notice(strength_text)
                         : "";
  const int cases = seismic_check != 0 ? 2 : 1;
  for (int c = 0; c < cases; ++c) {
    tan_theta_[c] = r3(load_.horizontal_force[c] / load_.vertical_force[c]);
    ClayCheckRow& row = rows_[c];
    row.tan_theta_text = model::format_pattern(tan_theta_[c], "##0.000");
    row.ratio_text = model::format_pattern(shown_eccentricity_ratio(load_, c), "##0.000");
    row.strength_text = strength_text;
    row.reaction_text = load_.max_reaction[c] > 0.0
                            ? model::format_pattern(load_.max_reaction[c], "###0.000")
                            : kNotComputed;
    // The classes as the dialog shows the values.
    row.positions = safe_clay_classes(val(row.tan_theta_text), val(row.ratio_text),
                                      val(row.strength_text));
  }
  loaded_ = true;
  for (int c = 0; c < cases; ++c) {
    if (resultant_outside_base(load_, c))
      sink.show_message(model::MessageIcon::Exclamation, model::kAppTitle,
                        resultant_outside_message(c));
    else if (beyond_eccentricity_classes(val(rows_[c].ratio_text)))
      sink.show_message(model::MessageIcon::Exclamation, model::kAppTitle, beyond_classes_message(c));
    // A reaction not computed was told by the calculation; the row says it again beside ＯＵＴ.
  }
  update_row(0);
  update_row(1);
  return Load::ready;
}

void ClayCheck::enter_row(int row) {
  if (!loaded_ || row == current_row_ || row < 0 || row > 1) return;
  current_row_ = row;
  update_row(row);
}

void ClayCheck::choose_class(int list, int position) {
  if (!loaded_ || list < 0 || list >= kClayListCount) return;
  if (position < 0 || position >= kClayListSizes[list]) position = 0;
  rows_[current_row_].positions[list] = position;
  update_row(current_row_);
}

double ClayCheck::strength_of_class(int k) const {
  const double strength = val(rows_[0].strength_text);
  return k == 1 && strength < kFirstStrengthClass ? strength : class_value(2, k);
}

bool ClayCheck::computable(int r) const { return !resultant_outside_base(load_, r); }

void ClayCheck::update_row(int r) {
  if (!checked(r)) return;
  ClayCheckRow& row = rows_[r];
  if (!computable(r)) {
    // No base left to bear the load: nothing to read from the table or to type.
    row.a_text = row.b_text = kNotComputed;
    row.nc_editable = false;
    compute_qa(r);
    return;
  }
  const int i = row.positions[0], j = row.positions[1], k = row.positions[2];
  if (i == kSteepInclination) {
    if (j > 0 && k > 0) {
      // The table's formula at the case's tan(theta), never milder than the class 0.25, with
      // the row's classes of 2e/B and B k / cb: at tan(theta) 0.25 it is the table's entry.
      const double t = std::max(tan_theta_[r], class_value(0, kSteepInclination - 1));
      const bearing::ClayFactor f = bearing::clay_factor(class_value(1, j), t, strength_of_class(k));
      row.a_text = f.sliding ? kNotUsed : model::format_pattern(f.a, "##0.00");
      row.b_text = f.sliding ? kNotUsed : model::format_pattern(f.b, "##0.00");
      nc_[r].set(model::format_pattern(f.nc, "##0.00"));
    } else {
      row.a_text = kNotUsed;
      row.b_text = kNotUsed;
      nc_[r].set(model::format_pattern(0.0, "##0.00"));
    }
  } else if (table_) {
    const double a = table_->coef_a[j][i][k];
    double b = table_->coef_b[j][i][k];
    // Below the smallest B k / cb class b follows the case's own value, never above the
    // class's entry.
    if (i > 0 && j > 0 && k == 1 && strength_of_class(k) < kFirstStrengthClass)
      b = std::min(b, bearing::clay_table_entry(class_value(1, j), class_value(0, i),
                                                strength_of_class(k))
                          .b);
    row.a_text = model::format_pattern(a, "##0.00");
    row.b_text = model::format_pattern(b, "##0.00");
    nc_[r].set(model::format_pattern(a + b, "##0.00"));
  } else {
    // No table: no coefficients to show; Nc stays as typed.
    row.a_text = kNotUsed;
    row.b_text = kNotUsed;
  }
  compute_qa(r);
}

void ClayCheck::set_nc_text(int r, const std::string& text) {
  if (!rows_[r].nc_editable) return;
  nc_[r].type(text);
  if (loaded_)
    compute_qa(r);
  else
    rows_[r].nc_text = nc_[r].text();
}

model::TypedNumber ClayCheck::leave_nc_box(int r) {
  if (!rows_[r].nc_editable) return model::TypedNumber::stands;
  const model::TypedNumber verdict = nc_[r].leave("###0.00");
  if (loaded_)
    compute_qa(r);
  else
    rows_[r].nc_text = nc_[r].text();
  return verdict;
}

void ClayCheck::compute_qa(int r) {
  if (checked(r) && !computable(r)) {
    nc_value_[r] = qa_value_[r] = std::nan("");
    rows_[r].nc_text = rows_[r].qa_text = kNotComputed;
    judge(r);
    return;
  }
  rows_[r].nc_text = nc_[r].text();
  nc_value_[r] = nc_[r].value();
  qa_value_[r] = r3(nc_value_[r] * load_.base_cohesion / safety_factor_[r] + load_.overburden);
  // No Nc of its range overflows qa; should one, the row shows no number rather than a false
  // one.
  rows_[r].qa_text =
      std::isfinite(qa_value_[r]) ? model::format_pattern(qa_value_[r], "###0.000") : "***";
  judge(r);
}

bool ClayCheck::judged(int r) const {
  const std::array<int, kClayListCount>& p = rows_[r].positions;
  // "0.25以上" needs no table, but like every class the row's 2e/B and B k / cb classes.
  const bool classes =
      p[1] > 0 && p[2] > 0 && (p[0] == kSteepInclination || (table_ && p[0] > 0));
  return classes || nc_[r].by_hand();
}

void ClayCheck::judge(int r) {
  if (!checked(r)) return;
  ClayCheckRow& row = rows_[r];
  const bool outside = !computable(r);
  const bool beyond = beyond_eccentricity_classes(val(row.ratio_text));
  const bool no_reaction = !(load_.max_reaction[r] > 0.0);
  if (!outside && !beyond && !no_reaction && !judged(r)) {
    row.verdict_text = "－";
    row.sign_text = "";
    row.verdict_note = "区分を選ぶかＮｃを入力するまで判定しません。";
    return;
  }
  row.verdict_text = clay_verdict_text(passes(r));
  // A sign needs two numbers to compare; none reads as a pass where one is missing.
  row.sign_text = outside || no_reaction || !std::isfinite(qa_value_[r])
                      ? kNotComputed
                      : clay_sign_text(qa_value_[r], load_.max_reaction[r]);
  row.verdict_note = outside       ? resultant_outside_message(r)
                     : beyond      ? beyond_classes_message(r)
                     : no_reaction ? no_reaction_message(r)
                                   : "";
}

bool ClayCheck::passes(int r) const {
  return computable(r) &&
         !beyond_eccentricity_classes(val(rows_[r].ratio_text)) &&
         clay_case_passes(qa_value_[r], load_.max_reaction[r]);
}

bool clay_case_passes(double qa, double max_reaction) {
  return std::isfinite(qa) && max_reaction > 0.0 && qa >= max_reaction;
}

const char* clay_verdict_text(bool passes) { return passes ? "ＯＫ" : "ＯＵＴ"; }

const char* clay_sign_text(double qa, double max_reaction) {
  // A pass reads "≧" with ＯＫ as on every other page; a fail "＜", or "≦" where the two print
  // as the same number, so the sign stays true of what the page shows.
  if (qa >= max_reaction) return "≧";
  const bool shown_equal =
      model::format_pattern(qa, "###0.000") == model::format_pattern(max_reaction, "###0.000");
  return shown_equal ? "≦" : "＜";
}

std::string beyond_classes_message(int c) {
  return std::string(c == 0 ? "常時" : "地震時") + "の|ε|は表の最大の区分 " +
         model::format_pattern(kLastEccentricityClass, "0.0") +
         " を超えています。表にないのでＯＵＴです。";
}

std::string no_reaction_message(int c) {
  return std::string(c == 0 ? "常時" : "地震時") +
         "の最大反力は求められていません。qaと比べられないのでＯＵＴです。";
}

std::string below_strength_classes_notice(const std::string& strength_text) {
  const std::string first = model::format_pattern(kFirstStrengthClass, "0.0");
  return "Bk/cb " + strength_text + " は最小の区分 " + first + " より小さいため、区分 " + first +
         " のｂは Bk/cb " + strength_text + " で計算します（区分の値には切り上げません）。";
}

bool ClayCheck::ok(model::MessageSink& sink) {
  if (!loaded_) return false;
  // A box still being edited counts as left; one that goes back is shown with its value held
  // and its notice, and nothing is written from the text it had.
  box_verdict_ = model::TypedNumber::stands;
  for (int r = 0; r < 2; ++r) {
    const model::TypedNumber v = leave_nc_box(r);
    if (box_verdict_ == model::TypedNumber::stands) box_verdict_ = v;
  }
  if (box_verdict_ != model::TypedNumber::stands) return false;
  const int cases = seismic_check_ != 0 ? 2 : 1;
  std::array<std::optional<ReportPage>, 2> pages;
  for (int c = 0; c < cases; ++c) {
    // A case without a base to bear it has no Nc and no qa; its page says so and fails.
    if (computable(c) && !std::isfinite(qa_value_[c])) {
      sink.show_message(model::MessageIcon::Exclamation, model::kAppTitle, "Ｎｃに誤りがあります。");
      return false;
    }
    // A page states a verdict; a row not judged has none to give.
    if (rows_[c].verdict_text == "－") {
      sink.show_message(model::MessageIcon::Exclamation, model::kAppTitle,
                        std::string(c == 0 ? "常時" : "地震時") +
                            "の区分を選ぶか、Ｎｃを入力してください。");
      return false;
    }
    pages[c] = clay_check_page(*this, c);
    if (!pages[c]->unfit().empty()) {
      sink.show_message(model::MessageIcon::Exclamation, model::kAppTitle, pages[c]->unfit());
      return false;
    }
  }
  std::optional<std::string> failed;
  for (int c = 0; c < cases && !failed; ++c) {
    const std::string name = sand_page_file_name(c);
    if (!write_report_file(folder_ / name, pages[c]->bytes())) failed = name;
  }
  if (!failed && cases == 1) failed = remove_seismic_report(folder_);
  if (!failed)
    failed = update_summary_eccentric_row(folder_, load_, clay_summary_row(*this, seismic_check_));
  if (failed) {
    sink.show_message(model::MessageIcon::Exclamation, model::kAppTitle,
                      unwritable_file_message(*failed));
    return false;
  }
  return true;
}

namespace {

// The fields of the working of Nc, one a line, and the columns of each.
const std::vector<int> kClayWorkingFields = {22, 23, 25, 26, 27, 28, 29};
constexpr std::size_t kWorkingColumns = 95;

// How Nc was obtained, for the page: which rule gave a and b and why (the table, the formula of
// the class "0.25以上" with its values, the sliding limit), or that it was typed. Each note stands
// apart from its working, so a long one goes onto its own line.
std::vector<WorkingLine> nc_working(const ClayCheck& check, int c) {
  if (!check.computable(c))
    return {{"合力が改良体の底面の外にあるため、N$Sc$Z は求められません。", ""}};
  const std::array<int, kClayListCount>& p = check.row(c).positions;
  auto num = [](double x, const char* pattern) { return model::format_pattern(x, pattern); };
  std::vector<WorkingLine> lines;
  // Classes other than those the dialog opens with: the safe ones, for the checker.
  const ClayCheckRow& row = check.row(c);
  const std::array<int, kClayListCount> safe =
      safe_clay_classes(val(row.tan_theta_text), val(row.ratio_text), val(row.strength_text));
  if (safe != p)
    lines.push_back({std::string("安全側の区分は tanθ ") + clay_list_item(0, safe[0]) + "、|ε| " +
                         clay_list_item(1, safe[1]) + "、B・k/c$Sb$Z " + clay_list_item(2, safe[2]) +
                         " です。",
                     ""});
  if (check.nc_typed(c)) {
    lines.push_back({"N$Sc$Z は入力した値です（区分の a ＋ b ではありません）。", ""});
    return lines;
  }
  const double kappa = check.strength_of_class(p[2]);
  const std::string below =
      p[2] == 1 && kappa < kFirstStrengthClass
          ? "（B・k/c$Sb$Z は最小の区分 0.2 より小さいので、b は κ ＝ " + num(kappa, "0.000") +
                " で計算）"
          : "";
  if (p[0] != kSteepInclination) {
    lines.push_back({"a、b は偏心傾斜荷重に対する支持力係数 a、b の表の、選んだ三つの区分の値です。", below});
    return lines;
  }
  const double eps = class_value(1, p[1]);
  const double t = std::max(check.tan_theta(c), class_value(0, kSteepInclination - 1));
  const bearing::ClayFactor f = bearing::clay_factor(eps, t, kappa);
  const std::string eps_text = num(eps, "0.0"), t_text = num(t, "0.000");
  lines.push_back(
      {"tanθ の区分「0.25以上」は係数表にないので、表を作った式で求めます（t は tanθ、最小 0.25）。", ""});
  if (!below.empty()) lines.push_back({"    " + below, ""});
  if (f.sliding) {
    lines.push_back({"t ＝ tanθ ＝ " + t_text + " ＞ 2/(2＋π) ＝ " +
                         num(bearing::clay_sliding_inclination(), "0.000") +
                         "：N$Sc$Z は滑動の限界で決まります（a、b は使いません）。",
                     ""});
    lines.push_back({"N$Sc$Z ＝ (1 － ε)/t ＝ (1 － " + eps_text + ")/" + t_text + " ＝ " +
                         num((1.0 - eps) / t, "0.0000") + " → " + num(f.nc, "0.00"),
                     "（2 桁に切り捨て、ε は |ε| の区分）"});
    return lines;
  }
  const double n = 2.0 + bearing::kPi, half2 = (n / 2.0) * (n / 2.0);
  const double v = bearing::clay_inclined_factor(t);
  const double raw_a = v * (1.0 - eps), raw_b = kappa / 4.0 * (1.0 - eps) * (1.0 - eps) * v / n;
  const bool held = bearing::clay_table_digits(raw_a) != f.a || bearing::clay_table_digits(raw_b) != f.b;
  lines.push_back({"v ＝ (2＋π) － ((2＋π)/2)$U2$Z・t ＝ " + num(n, "0.0000") + " － " +
                       num(half2, "0.0000") + "×" + t_text + " ＝ " + num(v, "0.0000"),
                   ""});
  lines.push_back({"a ＝ v・(1 － ε) ＝ " + num(v, "0.0000") + "×" + num(1.0 - eps, "0.0") + " ＝ " +
                       num(raw_a, "0.0000") + " → " + num(f.a, "0.00"),
                   "（ε は |ε| の区分、κ は B・k/c$Sb$Z の区分）"});
  lines.push_back({"b ＝ (κ/4)・(1 － ε)$U2$Z・v/(2＋π) ＝ " + num(kappa / 4.0, "0.0000") + "×" +
                       num((1.0 - eps) * (1.0 - eps), "0.0000") + "×" + num(v / n, "0.0000") +
                       " ＝ " + num(raw_b, "0.0000") + " → " + num(f.b, "0.00"),
                   held ? "（a ＋ b は滑動の限界 (1 － ε)/t を小数 2 桁に切り捨てた " +
                              num(bearing::clay_sliding_cut(eps, t), "0.00") + " まで）"
                        : std::string()});
  return lines;
}

}  // namespace

EccentricSummaryRow clay_summary_row(const ClayCheck& check, int seismic_check) {
  EccentricSummaryRow row;
  row.quantity = "最大地盤反力";
  row.cases[1] = summary_case_not_checked();  // unless the seismic case is checked
  const EccentricLoad& f = check.load();
  for (int c = 0; c < (seismic_check != 0 ? 2 : 1); ++c) {
    const double qa = check.qa_value(c);
    const bool reaction = f.max_reaction[c] > 0.0;
    const bool qa_known = check.computable(c) && std::isfinite(qa);
    // The reaction against qa in the terms the check judges by, as the other rows of the
    // summary: "≦" where it reaches no further than qa, "＞" where it exceeds it, and "≧" where
    // it exceeds a qa shown as the same number.
    std::string sign;
    if (reaction && qa_known) {
      const std::string page_sign = clay_sign_text(qa, f.max_reaction[c]);
      sign = page_sign == "≧" ? "≦" : page_sign == "≦" ? "≧" : "＞";
    }
    row.cases[c] = eccentric_summary_case(
        reaction ? model::format_pattern(f.max_reaction[c], "###0.000") : kNotComputed, sign,
        qa_known ? model::format_pattern(qa, "###0.000") : kNotComputed, check.passes(c));
  }
  row.note = "粘性土の支持層：許容値は q$Sa$Z ＝ N$Sc$Z・c$Sb$Z/F$Sreq$Z ＋ q$S0$Z（偏心傾斜荷重に対する支持力の頁）";
  return row;
}

ReportPage clay_check_page(const ClayCheck& check, int c) {
  const EccentricLoad& f = check.load();
  ReportPage page(f, c, kClayPageTemplate);
  eccentric_load_fields(page, f, check.terms(), c, 24);
  page.field(2, "tanθ", check.tan_theta(c), "#0.000", 6);
  page.field(6, "Ｂ", f.body_width, "#0.000", 6);
  // k with the decimals it has, so B・k/cb recomputes from the printed numbers.
  page.field(7, "ｋ", f.strength_gradient, exact_pattern(f.strength_gradient, 2).c_str(), 6);
  page.field(8, "ｃb", f.base_cohesion, "##0.000", 8);
  // B k / cb as the dialog shows it and chooses its class by.
  page.field(9, "Bk/cb", r3(f.body_width * f.strength_gradient / f.base_cohesion), "##0.000", 6);
  const bool computable = check.computable(c);
  const bool reaction = f.max_reaction[c] > 0.0;
  if (computable)
    page.field(10, "Ｎｃ", check.nc_value(c), "##0.00", 6);
  else
    page.mark_field(10, kNotComputed, 6);
  page.field(11, "Ｆreq", check.safety_factor(c), "#0.000", 6);
  page.field(12, "ｑ0", f.overburden, "###0.000", 8);
  if (computable)
    page.field(13, "ｑａ", check.qa_value(c), "###0.000", 9);
  else
    page.mark_field(13, kNotComputed, 9);
  if (reaction)
    page.field(15, "最大反力", f.max_reaction[c], "###0.000", 9);
  else
    page.mark_field(15, kNotComputed, 9);
  // The sign is true of qa and the reaction as the page prints them, and stands only where both
  // are numbers; the verdict also fails a reaction never computed, a resultant outside the
  // base and a 2e/B beyond the last class.
  // Where either is missing there is nothing to compare: the two stand as a list, not as a
  // difference, and the line under them says which was not computed and why.
  const double qa = check.qa_value(c);
  const bool compared = computable && reaction && std::isfinite(qa);
  page.text_field(14, compared ? clay_sign_text(qa, f.max_reaction[c]) : "、", 0);
  page.text_field(kClayVerdictField, clay_verdict_text(check.passes(c)), 0);
  if (!compared)
    page.line_field(kClayUncomparedField,
                    !computable ? "合力が改良体の底面の外にあるため q$Sa$Z は求められず、比べられません（ＯＵＴ）。"
                    : !reaction ? "最大地盤反力 q$Smax$Z が求められていないため、q$Sa$Z と比べられません（ＯＵＴ）。"
                                : "q$Sa$Z が数値にならないため、比べられません（ＯＵＴ）。");
  // The working a checker re-derives Nc with: the classes chosen, a and b, how Nc was obtained.
  const ClayCheckRow& row = check.row(c);
  for (int list = 0; list < kClayListCount; ++list) {
    if (computable) page.text_field(17 + list, clay_list_item(list, row.positions[list]), 0);
    else page.mark_field(17 + list, kNotComputed, 0);
  }
  // a and b as the row shows them: the table's factors, or a mark where they are not used (Nc
  // at the sliding limit) or not computed.
  for (const auto& [field, text] : {std::pair{20, &row.a_text}, std::pair{21, &row.b_text}}) {
    if (computable && *text != kNotComputed && *text != kNotUsed) page.number_text_field(field, *text, 0);
    else page.mark_field(field, computable ? *text : std::string(kNotComputed), 0);
  }
  page.working_fields(kClayWorkingFields, fold_working(nc_working(check, c), kWorkingColumns));
  page.end();
  return page;
}

}  // namespace qvt::results
