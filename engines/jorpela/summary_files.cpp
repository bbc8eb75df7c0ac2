// The stability summary DMMCALAS.PDT and the eccentric load hand-over CAL_HEN.DAT.
#include "common/check_verdict.h"
#include "common/cp932.h"
#include "common/eccentric_summary.h"
#include "common/numtext.h"
#include "common/print_writer.h"
#include "common/shipped_template_fields.h"
#include "common/textfile.h"
#include "engines/common/engine_message.h"
#include "engines/common/check_summary_file.h"
#include "engines/common/pressure_helpers.h"
#include "engines/common/stability_checks.h"
#include "engines/jorpela/jorpela.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string_view>
#include <vector>

namespace qvt::jorpela {

using engine::rnd;

namespace {

std::string cp(const char* utf8) { return utf8_to_cp932_lossy(utf8); }

// The pull-out row of a section whose short walls reach the body's bottom: no unimproved soil
// under them to pull out (the results table's note and the pull-out pages say it in full).
constexpr const char* kSummaryPulloutNotApplicable = "未改良土なし";

struct SummaryRow {
  int line;           // check line within a case (flag index)
  int value_field[2];
  int limit_field[2];
  int mark_field[2];
  int sign_field[2];
};

// The page's rows and the fields of the pull-out's range of levels, as its template lays them
// out: each line of the table holds a check's normal case (its value, sign, limit and verdict
// mark) and then its seismic case, in that order from the left; the line of the range holds the
// normal case's from and to, then the seismic case's. The checks stand in `lines`' order, top
// to bottom.
struct SummaryLayout {
  std::vector<SummaryRow> rows;
  std::array<int, 4> levels{-1, -1, -1, -1};
};

SummaryLayout summary_layout(std::string_view template_name, const std::vector<int>& lines) {
  SummaryLayout layout;
  const PrintTemplateFields* t = find_template_fields(shipped_template_fields(), template_name);
  std::map<int, std::vector<PrintFieldPlace>> by_line;
  std::size_t table_rows = 0;
  if (t)
    for (const PrintFieldPlace& p : t->fields) by_line[p.line].push_back(p);
  for (auto& [line, places] : by_line) {
    std::sort(places.begin(), places.end(),
              [](const PrintFieldPlace& a, const PrintFieldPlace& b) { return a.column < b.column; });
    auto n = [&](std::size_t k) { return places[k].number; };
    if (places.size() == 8) {
      const std::size_t k = table_rows++;
      if (k < lines.size())
        layout.rows.push_back({lines[k], {n(0), n(4)}, {n(2), n(6)}, {n(3), n(7)}, {n(1), n(5)}});
    } else if (places.size() == 4) {
      layout.levels = {n(0), n(1), n(2), n(3)};
    }
  }
  // A template whose table has another number of rows than the body has checks is the
  // program's fault, named (the tests stop on it).
  if (table_rows != lines.size())
    print_writer_fault({"帳票様式 " + std::string(template_name) + " の表は " +
                        std::to_string(table_rows) + " 行で、検討項目は " +
                        std::to_string(lines.size()) + " 項目です。"});
  return layout;
}

// A value or limit text right-aligned in its field, as "%8.3lf" aligns a number; a longer
// text is not cut.
std::string aligned(const std::string& text_cp932, int width) {
  const auto n = static_cast<int>(text_cp932.size());
  return n >= width ? text_cp932 : std::string(static_cast<std::size_t>(width - n), ' ') + text_cp932;
}

// A number longer than its cell (the factor of a body 99,000 m wide, a bearing capacity of
// millions) in the legible form the check pages print it in, fewer decimals first; "－" and a
// shear stress's "|-11.412|" as they are. A factor and a limit (a capacity, an allowable
// stress) give their decimals up by cutting them, so neither reads as more than it is: a
// bearing capacity of 19409.836 reads 19409.83, never 19409.84.
std::string legible(int line, const std::string& shown, double v, int columns, bool limit) {
  if (shown == "－" || shown.front() == '|' || static_cast<int>(shown.size()) <= columns)
    return shown;
  const bool cut = limit || check_relation(line) == CheckRelation::factor_at_least;
  return std::string(trim_blanks(engine::legible_number_text(
      v, 3, columns, cut ? engine::LessDecimals::cut : engine::LessDecimals::rounded)));
}

std::string number(const char* format, double v) {
  if (v == 0) v = 0.0;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  return engine::format_text(format, v);
#pragma GCC diagnostic pop
}

}  // namespace

void write_summary(const ConditionData& cd, const CheckSummary& s, engine::PrintFile& f,
                   bool handed_over) {
  const int pattern = cd.improvement_pattern;
  const bool walls = has_short_walls(pattern);
  // The lattice body has no pull-out check: its page has neither the row nor the range of levels.
  const bool pullout = pattern == PATTERN_WALL;
  std::vector<int> lines = {CHECK_SLIDING, CHECK_OVERTURNING, CHECK_BEARING};
  if (pattern == PATTERN_TANGENT_CIRCLES) {
    lines.push_back(CHECK_INTERNAL_STRESS);
  } else {
    lines.push_back(CHECK_TOE_PRESSURE);
    lines.push_back(CHECK_SHEAR);
  }
  if (walls) {
    lines.push_back(CHECK_SHORT_WALL_SHEAR);
    if (pullout) lines.push_back(CHECK_PULLOUT);
  }
  const char* const page = pattern == PATTERN_BLOCK ? "CAL_ANS1.PFM"
                           : pullout               ? "CAL_ANS2.PFM"
                           : walls                 ? "CAL_ANS4.PFM"
                                                   : "CAL_ANS3.PFM";
  const SummaryLayout layout = summary_layout(page, lines);
  const std::vector<SummaryRow>& rows = layout.rows;
  // A check this pattern does not run (the lattice body's pull-out) shows nothing rather than
  // a value of 0 with a passing sign.
  const std::vector<int> run_lines = engine::check_lines_of_pattern(pattern);
  auto runs = [&](int line) {
    return std::find(run_lines.begin(), run_lines.end(), line) != run_lines.end();
  };

  f.title_line(cp("安定計算結果") + std::string(12, ' '));
  const engine::PrintStamp stamp{{cd.stamp_date[0], cd.stamp_date[1], cd.stamp_date[2]},
                                 {cd.stamp_time[0], cd.stamp_time[1], cd.stamp_time[2]}};
  f.stamp_line(stamp, cd.project_title.view(), engine::StampForm::title_right_aligned);
  f.page_record(page);
  for (int c = 0; c < 2; ++c) {
    const auto cu = static_cast<std::size_t>(c);
    const bool present = c == 0 || cd.seismic_check != 0;
    // Value, sign and limit of a row by the rule the results table follows, the numbers as
    // the page prints them.
    auto row_text = [&](const SummaryRow& r) {
      return check_row_text(r.line, check_summary_line(s, c, r.line), format_fixed);
    };
    // A check the section does not have (check_line_not_applicable) shows as one the pattern
    // does not have.
    auto applies = [&](const SummaryRow& r) {
      return runs(r.line) && !check_line_not_applicable(r.line, check_summary_line(s, c, r.line));
    };
    for (const SummaryRow& r : rows) {
      const bool shown = present && applies(r);
      // The pattern's check that this section does not have (the pull-out with no unimproved
      // soil under the short walls) says why in its value's place, as its page does.
      const bool not_applicable = present && runs(r.line) && !applies(r);
      const CheckRowText text = row_text(r);
      // A case not checked and a check the body does not have show runs of "─", never blanks:
      // a blank place is what a lost value leaves.
      auto field = [&](int number, const std::string& t, int columns) {
        f.number_record(number, shown ? t : cp(summary_not_checked(static_cast<std::size_t>(columns)).c_str()));
      };
      if (check_line_row(r.line).levels) {
        // The levels of a factor that was not computed are no levels either.
        const bool levels = text.value != "－";
        auto level = [&](double v) { return levels ? number("%8.3lf", v) : aligned(cp("－"), 8); };
        field(layout.levels[2 * cu], level(s.values[cu][CV_PULLOUT_FROM_LEVEL]), 8);
        field(layout.levels[2 * cu + 1], level(s.values[cu][CV_PULLOUT_TO_LEVEL]), 8);
      }
      // The value in eleven columns (a shear stress of four digits below 0 reads "|-1234.567|"),
      // the limit in eight with three decimals as the check pages print it.
      const CheckLine line = check_summary_line(s, c, r.line);
      if (not_applicable)
        f.number_record(r.value_field[cu], aligned(cp(kSummaryPulloutNotApplicable), kSummaryValueColumns));
      else
        field(r.value_field[cu],
              aligned(cp(legible(r.line, text.value, line.value, kSummaryValueColumns, false).c_str()),
                      kSummaryValueColumns),
              kSummaryValueColumns);
      field(r.limit_field[cu],
            aligned(cp(legible(r.line, text.limit, line.limit, kSummaryLimitColumns, true).c_str()),
                    kSummaryLimitColumns),
            kSummaryLimitColumns);
    }
    // Every row of a computed case has its verdict, so a pass is never an empty place.
    for (const SummaryRow& r : rows) {
      const bool shown = present && applies(r);
      f.text_record(r.mark_field[cu],
                     shown ? cp(summary_verdict_mark(s.failed[cu][static_cast<std::size_t>(r.line)] == 0))
                           : cp(summary_not_checked(kSummaryMarkNotCheckedColumns).c_str()));
    }
    if (!present) continue;
    for (const SummaryRow& r : rows) {
      if (!applies(r)) continue;
      // A sign field is a blank and the sign; no sign where the value or the limit is "－".
      const CheckRowText text = row_text(r);
      f.text_record(r.sign_field[cu], text.sign.empty() ? "" : " " + cp(text.sign.c_str()));
    }
  }
  // The eccentric check is made after the run: its row says so until its dialog writes it anew.
  write_eccentric_summary(f, eccentric_summary_not_made(cd.seismic_check != 0, handed_over));
}

std::optional<EccentricLoadValues> eccentric_load_values(const ConditionData& cd,
                                                         const InternalState& st) {
  EccentricLoadValues v;
  v.body_width = st.chain.base.body_totals[0];
  if (!(v.body_width > 0)) return std::nullopt;
  for (int c = 0; c < engine::case_count(cd); ++c) {
    const auto cu = static_cast<std::size_t>(c);
    const auto& f = st.chain.base.force_summary[cu].slot;
    const EccentricResultants r = eccentric_resultants(f);
    v.vertical[cu] = r.vertical;
    v.horizontal[cu] = r.horizontal;
    v.resisting[cu] = r.resisting;
    if (!(v.vertical[cu] > 0)) return std::nullopt;
    v.eccentricity[cu] =
        eccentric_distance(r.resisting, r.overturning, r.vertical, v.body_width);
    v.ratio[cu] = rnd(2 * v.eccentricity[cu] / v.body_width);
  }
  const auto& sea = st.chain.layers.sea;
  const int n = st.chain.layers.sea_boundary_count;
  const double t = sea[static_cast<std::size_t>(n - 1)].top_level;
  v.base_cohesion = rnd(engine::cohesion_at_level(cd.cohesion_reference_level, t,
                                                  cd.bearing_layer.cohesion_gradient,
                                                  cd.bearing_layer.cohesion));
  const double seabed = rnd(cd.soil_layers[engine::SIDE_PASSIVE][0].top_level);
  for (int i = 0; i + 1 < n; ++i) {
    const auto& s = sea[static_cast<std::size_t>(i)];
    if (rnd(s.top_level) > seabed) continue;
    // The thickness as a length, as the bearing page's overburden takes it.
    v.overburden +=
        rnd(engine::shown_length(s.top_level - sea[static_cast<std::size_t>(i + 1)].top_level) *
            s.unit_weight_submerged);
  }
  return v;
}

std::vector<std::string> eccentric_load_lines(const ConditionData& cd, const InternalState& st,
                                              const EccentricLoadValues& v) {
  char buf[512];
  std::vector<std::string> lines;
  std::snprintf(buf, sizeof buf, "%d,%d,%d,%d,%d,%d,", cd.stamp_date[0], cd.stamp_date[1],
                cd.stamp_date[2], cd.stamp_time[0], cd.stamp_time[1], cd.stamp_time[2]);
  // The reader takes the rest of the line as the title, commas included.
  lines.push_back(buf + std::string(cd.project_title.view()));
  auto pair = [&](const std::array<double, 2>& p) {
    lines.push_back(engine::format_text("%lf,%lf", p[0], p[1]));
  };
  auto one = [&](double x) { lines.push_back(engine::format_text("%lf", x)); };
  pair(v.vertical);
  pair(v.horizontal);
  pair(v.resisting);
  one(v.body_width);
  pair(v.eccentricity);
  pair(v.ratio);
  one(cd.bearing_layer.cohesion_gradient);
  one(v.base_cohesion);
  one(cd.bearing_layer.unit_weight);
  one(v.overburden);
  pair({st.summary.values[0][CV_MAX_REACTION], st.summary.values[1][CV_MAX_REACTION]});
  return lines;
}

engine::Status write_eccentric_load_file(const ConditionData& cd, const InternalState& st) {
  const auto v = eccentric_load_values(cd, st);
  std::error_code ec;
  if (!v) {
    // Without a vertical force or a body width there is no resultant to hand over; the front
    // end offers the eccentric load check only while the file exists.
    std::filesystem::remove(kEccentricLoadFileName, ec);
    engine::engine_message(engine::MessageKind::Warning, cp("偏心傾斜荷重"),
                           cp("鉛直力の合計または改良体の幅が 0 以下のため、偏心傾斜荷重の"
                              "検討に渡す合力が求められません。\n偏心傾斜荷重の検討はできません。"));
    return engine::Status::success();
  }
  const engine::NonFiniteWatch watch;
  const auto lines = eccentric_load_lines(cd, st, *v);
  if (!watch.clean()) {
    // The dialogs would read "nan" or "inf" as a load; no hand-over is better than that.
    std::filesystem::remove(kEccentricLoadFileName, ec);
    return engine::fatal_error(cp("計算結果ファイル (CAL_HEN.DAT) に数値でない値 (非数または無限大) "
                                  "を書き込もうとしました。"));
  }
  if (!replace_hand_over_bytes(kEccentricLoadFileName, join_crlf(lines)))
    return engine::fatal_error(cp("計算結果ファイル (CAL_HEN.DAT) に書き込めません。"));
  return engine::Status::success();
}

}  // namespace qvt::jorpela
