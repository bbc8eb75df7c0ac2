// The project's own sweep: COUNT sections varied from the four samples by SEED (every pattern;
// the body's width, depth and place; several soil layers of sand and clay on both sides with
// boundaries at and near every level; a sand or clay bearing layer; kh; the water levels;
// surcharges; every value inside the range table), each run through the eight engines and
// PRANDEL /PDF together with the same section moved by a shift drawn from the whole accepted
// range. It holds, for every section and its moved twin:
//   - every run ends 0, or is refused with a message (the front end's range check before the
//     run, an engine's QVTMSG error), the same for both;
//   - PRANDEL makes the whole report without a message;
//   - the moved section gives the same numbers: a coordinate differs by the shift, a moment
//     about the origin by its force times the shift, nothing else (section_shift.h);
//   - every "＝ working ＝ value" of every page gives its printed value from its printed
//     operands (page_workings.h);
//   - each verdict the summary judges (CAL_ANZ.DAT, the summary page DMMCALAS) reads as its
//     line says it, and the check has its page, whose verdict agrees.
// One line per failing section with its folder (the .MSJ/.MBJ pair and both work folders kept
// there, its findings in failures.txt), a summary line last; exit 1 on any failure.
//
//   qvt_sweep COUNT SEED [JOBS] [FOLDER]      (scripts/sweep.sh builds and runs it)
#include "common/check_lines.h"
#include "common/check_summary_format.h"
#include "common/check_verdict.h"
#include "common/condition_ranges.h"
#include "common/improvement_pattern.h"
#include "common/numtext.h"
#include "common/textfile.h"
#include "data/tests/chain_runs.h"
#include "data/tests/page_workings.h"
#include "data/tests/section_edits.h"
#include "data/tests/section_shift.h"
#include "engines/common/tests/engine_runs.h"
#include "frontend/model/project.h"
#include "frontend/model/snapshots.h"
#include "frontend/shell/value_ranges.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace model = qvt::model;
using namespace qvt::report_testing;
using qvt::format_fixed;

// ---------------------------------------------------------------------------------------------
// The varied sections

const char* const kSamples[] = {"sample_block_rectangle_sand", "sample_wall_caisson_clay",
                                "sample_circle_counterfort_sand", "sample_lattice_block_clay"};

class Draw {
 public:
  explicit Draw(std::uint64_t seed) : rng_(seed) {}
  double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
  // A value as a box takes it: to the thousandth (or `decimals`).
  double typed(double lo, double hi, int decimals = 3) {
    const double scale = std::pow(10.0, decimals);
    return std::round(uniform(lo, hi) * scale) / scale;
  }
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool chance(double p) { return uniform(0, 1) < p; }

 private:
  std::mt19937_64 rng_;
};

double thousandth(double v) { return std::round(v * 1000) / 1000; }

// A level at or near `level`: on it, a millimetre, a centimetre or a decimetre to either side.
double near(Draw& d, double level) {
  static const double kOffsets[] = {0, 0.001, -0.001, 0.01, -0.01, 0.1, -0.1, 0.5, -0.5};
  return thousandth(level + kOffsets[d.pick(static_cast<int>(std::size(kOffsets)))]);
}

// A side's layers from `top` down to `bottom`: boundaries at and near the levels of the section
// or anywhere between, each layer sand or clay.
void vary_side(Draw& d, model::ProjectConditions& c, int side, const std::vector<double>& levels,
               std::string& log) {
  model::PressurePointList& points = c.pressure_points[side];
  const double top = points.y[0], bottom = c.body_dims.dh1, x = points.x[0];
  const int wanted = 1 + d.pick(side == qvt::SIDE_ACTIVE ? 6 : 4);
  std::vector<double> cuts;
  for (int tries = 0; static_cast<int>(cuts.size()) < wanted - 1 && tries < 40; ++tries) {
    const double y = d.chance(0.7) ? near(d, levels[static_cast<std::size_t>(d.pick(static_cast<int>(levels.size())))])
                                   : d.typed(bottom, top);
    if (y <= bottom || y >= top) continue;
    if (std::any_of(cuts.begin(), cuts.end(), [y](double o) { return std::fabs(o - y) < 0.0005; }))
      continue;
    cuts.push_back(y);
  }
  std::sort(cuts.begin(), cuts.end(), std::greater<>());
  std::vector<double> ys = {top};
  ys.insert(ys.end(), cuts.begin(), cuts.end());
  ys.push_back(bottom);
  const int n = static_cast<int>(ys.size()) - 1;
  points.count = static_cast<model::i16>(n + 1);
  for (auto& l : c.soil_layers[side]) l = model::SoilLayer{};
  log += side == qvt::SIDE_ACTIVE ? " land" : " sea";
  for (int i = 0; i <= n; ++i) {
    points.x[static_cast<std::size_t>(i)] = x;
    points.y[static_cast<std::size_t>(i)] = ys[static_cast<std::size_t>(i)];
  }
  for (int i = 0; i < n; ++i) {
    model::SoilLayer& l = c.soil_layers[side][static_cast<std::size_t>(i)];
    l.top_level = ys[static_cast<std::size_t>(i)];
    l.bottom_level = ys[static_cast<std::size_t>(i + 1)];
    const bool clay = d.chance(0.4);
    l.soil_type = clay ? 1 : 0;
    l.unit_weight_air = d.typed(15.0, 20.0, 1);
    l.unit_weight_submerged = d.typed(5.0, 11.0, 1);
    if (clay) {
      l.cohesion = d.typed(10.0, 80.0, 1);
      l.cohesion_gradient = d.typed(0.0, 3.0, 1);
    } else {
      l.phi = d.typed(25.0, 42.0, 1);
    }
    log += clay ? " c" : " s";
    log += std::to_string(l.bottom_level).substr(0, std::to_string(l.bottom_level).find('.') + 4);
  }
}

// Changes the sample `m` into the section the draw makes; a text of what it chose.
std::string vary(Draw& d, model::ProjectModel& m, std::string& problem) {
  model::ProjectConditions& c = m.conditions;
  std::string log;
  // The body: its width, its bottom and the short walls' depth.
  if (d.chance(0.8)) {
    const double width = d.chance(0.85) ? d.typed(8.0, 40.0) : d.typed(40.0, 400.0);
    problem = edits::body_of_width(m, width);
    if (!problem.empty()) return log;
  }
  const double body_top = c.pressure_points[qvt::SIDE_PASSIVE].y[0];
  if (d.chance(0.8)) {
    problem = edits::reframe_body(m, c.body_dims.width, thousandth(body_top - d.typed(2.0, 25.0)));
    if (!problem.empty()) return log;
  }
  model::ImprovedBodyDims& b = c.body_dims;
  const double body_height = thousandth(body_top - b.dh1);
  if (qvt::has_short_walls(c.improvement_pattern)) {
    b.ds = std::min(b.ds, body_height);
    if (d.chance(0.5)) b.ds = d.typed(0.5, body_height);
    b.dl = thousandth(body_height - b.ds);
  }
  log += "B " + format_fixed(b.width, 3) + " bottom " + format_fixed(b.dh1, 3);
  // The water: L.W.L. <= R.W.L. <= H.W.L., below the ground behind the wall.
  double& hwl = c.water_levels[0];
  double& lwl = c.water_levels[1];
  double& rwl = c.water_levels[2];
  lwl = d.typed(-1.5, 1.0);
  rwl = thousandth(lwl + (d.chance(0.2) ? d.pick(3) * 0.005 : d.typed(0.0, 1.5)));
  hwl = thousandth(std::max(rwl, lwl + d.typed(0.5, 2.5)));
  log += " LWL " + format_fixed(lwl, 3) + " RWL " + format_fixed(rwl, 3);
  // The seismic coefficients and the dynamic water by Westergaard over the water in front.
  c.seismic_check = d.chance(0.8) ? 2 : 0;
  c.seismic_coef_mode = 0;
  c.seismic_coef_earth = d.typed(0.05, 0.25, 2);
  c.seismic_coef_inertia = d.chance(0.7) ? c.seismic_coef_earth : d.typed(0.05, 0.3, 2);
  c.apparent_seismic_coef = std::min(1.0, thousandth(2 * c.seismic_coef_earth));
  const double depth = lwl - body_top;
  c.dynamic_water_force = thousandth(7.0 / 12.0 * c.seismic_coef_inertia * c.water_unit_weight * depth * depth);
  c.dynamic_water_level = thousandth(body_top + 0.4 * depth);
  log += " kh " + format_fixed(c.seismic_coef_earth, 2) + "/" + format_fixed(c.seismic_coef_inertia, 2);
  if (c.seismic_check == 0) log += " normal only";
  // The surcharges.
  c.surface_surcharge[0] = d.typed(0.0, 30.0, 1);
  c.surface_surcharge[1] = thousandth(c.surface_surcharge[0] / 2);
  for (auto& t : c.top_surcharges)
    if (t.x_max > t.x_min) t.load[0] = d.typed(0.0, 30.0, 1), t.load[1] = thousandth(t.load[0] / 2);
  if (d.chance(0.2)) c.seabed_surcharge[0] = d.typed(0.0, 10.0, 1), c.seabed_surcharge[1] = thousandth(c.seabed_surcharge[0] / 2);
  // The bearing layer, sand or clay.
  model::BearingLayer& bl = c.bearing_layer;
  if (d.chance(0.5)) {
    bl = model::BearingLayer{};
    bl.soil_type = 0;
    bl.unit_weight = d.typed(8.0, 11.0, 1);
    bl.shape_factor = d.chance(0.5) ? 0.5 : 1.0;
    bl.mean_n = 52;
    bl.phi_formula = 0;
    bl.phi = 40.0;
    bl.bearing_nr = 114.0;
    bl.bearing_nq = 80.0;
    bl.friction_rule = 1;
    log += " sand bearing";
  } else {
    bl = model::BearingLayer{};
    bl.soil_type = 1;
    bl.unit_weight = d.typed(6.0, 9.0, 1);
    bl.shape_factor = 1.0;
    bl.cohesion = d.typed(100.0, 400.0, 1);
    bl.cohesion_gradient = d.typed(0.0, 5.0, 1);
    bl.friction_rule = 1;
    bl.founding_type = 1;
    c.cohesion_reference_level = d.chance(0.6) ? body_top : near(d, d.typed(b.dh1, body_top));
    log += " clay bearing c0 at " + format_fixed(c.cohesion_reference_level, 3);
  }
  // The soil layers of both sides, their boundaries at and near every level.
  const std::vector<double> levels = {hwl, lwl, rwl, body_top, b.dh1, c.cohesion_reference_level,
                                      c.dynamic_water_level};
  log += ";";
  vary_side(d, c, qvt::SIDE_PASSIVE, levels, log);
  vary_side(d, c, qvt::SIDE_ACTIVE, levels, log);
  return log;
}

// The shift of the moved twin, drawn from the whole accepted range: a few millimetres to the
// kilometres up to the section's extent along x, both ways; down as deep, up as far as the land
// side's levels may go.
Shift draw_shift(Draw& d) {
  auto magnitude = [&d](double most) {
    switch (d.pick(4)) {
      case 0: return d.typed(0.001, 1.0);
      case 1: return d.typed(1.0, 1000.0);
      case 2: return d.typed(1000.0, most);
      default: return std::min(most, thousandth(9999.999 + d.pick(3) * 0.001));
    }
  };
  Shift s;
  const int kind = d.pick(3);  // along x, in y, both
  if (kind != 1) s.dx = (d.chance(0.5) ? -1 : 1) * magnitude(99000.0);
  if (kind != 0) s.dy = d.chance(0.5) ? -magnitude(98000.0) : std::min(magnitude(900.0), 900.0);
  return s;
}

// ---------------------------------------------------------------------------------------------
// One section and its twin

struct Run {
  std::string refused;  // the message of a refusal, empty when the run went through
  std::vector<std::string> failures;
  int pattern = 0;
};

std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

// The engines' messages that stop a run, one a line: an error, or a question answered いいえ
// (a run that goes on only where its user says so).
std::string engine_errors(const fs::path& dir) {
  std::string out;
  for (const std::string& line : qvt::split_lines(qvt::engine::testing::work_file(dir, "stderr.txt")))
    for (const char* kind : {"QVTMSG\terror\t", "QVTMSG\tquestion\t"})
      if (line.rfind(kind, 0) == 0) out += line.substr(std::strlen(kind)) + "\n";
  return out;
}

// Every check the summary judges has its page, where the check shows the verdict of its line.
const char* const kCheckPages[qvt::CHECK_LINE_COUNT] = {"03KAT", "04TEN", "06SIJ", "07TAN",
                                                        "08SEN", "08SEN", "09NUK", "08ORK"};

// The texts of a line between its blanks.
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  std::string word;
  for (std::size_t i = 0; i <= line.size(); ++i) {
    const bool blank = i == line.size() || line[i] == ' ' || line.compare(i, 3, "　") == 0;
    if (!blank) {
      word += line[i];
      continue;
    }
    if (!word.empty()) out.push_back(word);
    word.clear();
    if (i < line.size() && line[i] != ' ') i += 2;
  }
  return out;
}

// Whether a page's word shows `expected` (three decimals): the same, or cut to fewer decimals
// where the page gives it less room ("1460.0" for 1460.084, never rounded up).
bool shows(const std::string& word, const std::string& expected) {
  if (word == expected) return true;
  if (expected.rfind(word, 0) != 0 || word.empty()) return false;
  const std::string rest = expected.substr(word.size());
  const bool cut_after_point = word.find('.') != std::string::npos;
  const bool cut_at_point = rest[0] == '.';
  return (cut_after_point || cut_at_point) &&
         rest.find_first_not_of(".0123456789") == std::string::npos;
}

// Whether the words `wanted` stand one after the other in `line`.
bool has_run(const std::vector<std::string>& line, const std::vector<std::string>& wanted) {
  for (std::size_t i = 0; i + wanted.size() <= line.size(); ++i) {
    bool all = true;
    for (std::size_t k = 0; all && k < wanted.size(); ++k) all = shows(line[i + k], wanted[k]);
    if (all) return true;
  }
  return false;
}

void check_verdicts(const fs::path& dir, int pattern,
                    const std::map<std::string, std::vector<std::string>>& pages,
                    std::vector<std::string>& failures) {
  const auto summary = qvt::parse_check_summary(
      qvt::split_lines(qvt::engine::testing::work_file(dir, "CAL_ANZ.DAT")));
  if (!summary) {
    failures.push_back("CAL_ANZ.DAT does not read");
    return;
  }
  const bool seismic = pages.count("DM1000JZ.PDT") != 0;
  const auto summary_page = pages.find("DMMCALAS.PDT");
  for (int c = 0; c < (seismic ? 2 : 1); ++c)
    for (int k = 0; k < qvt::CHECK_LINE_COUNT; ++k) {
      if (!qvt::check_line_in_pattern(k, pattern)) continue;
      const qvt::CheckLine line = qvt::check_summary_line(*summary, c, k);
      if (qvt::check_line_not_applicable(k, line)) continue;
      const qvt::CheckRowText row =
          qvt::check_row_text(k, line, [](double v, int n) { return qvt::format_fixed(v, n); });
      const std::string mark = row.failed ? "ＯＵＴ" : "ＯＫ";
      const std::string other = row.failed ? "ＯＫ" : "ＯＵＴ";
      const std::string name = std::string(qvt::check_line_row(k).message_name) +
                               (c == 0 ? "〈常時〉" : "〈地震時〉");
      // The summary page's row: the value, the sign, the limit and the mark of the case.
      std::vector<std::string> cell = words(row.cell());
      cell.push_back(mark);
      bool in_summary = false;
      if (summary_page != pages.end())
        for (const std::string& l : summary_page->second) in_summary = in_summary || has_run(words(l), cell);
      if (!in_summary)
        failures.push_back(name + ": the summary page DMMCALAS has no row \"" + row.cell() + " " +
                           mark + "\" as CAL_ANZ.DAT says");
      // Its own page.
      const std::string file = "DM" + std::to_string(c) + kCheckPages[k] + ".PDT";
      const auto own = pages.find(file);
      if (own == pages.end()) {
        failures.push_back(name + ": judged " + mark + " by the summary, no page " + file);
        continue;
      }
      // A value not computed: its page says why and passes nothing, unless another check
      // shares the page.
      if (row.value == "－") {
        const bool shared = std::count(std::begin(kCheckPages), std::end(kCheckPages),
                                       std::string(kCheckPages[k])) > 1;
        for (const std::string& l : own->second)
          if (!shared && l.find("ＯＫ") != std::string::npos) {
            failures.push_back(name + ": not computed in the summary, " + file + " says ＯＫ: " + l);
            break;
          }
        continue;
      }
      std::string value = row.value;
      std::erase(value, '|');
      bool agrees = false, contradicts = false;
      for (const std::string& l : own->second) {
        const std::vector<std::string> w = words(l);
        const bool has_value = std::any_of(w.begin(), w.end(), [&](const std::string& x) {
          std::string y = x;
          std::erase(y, '|');
          return shows(y, value) || (value[0] == '-' && shows(y, value.substr(1)));
        });
        if (!has_value) continue;
        if (l.find(mark) != std::string::npos) agrees = true;
        else if (l.find(other) != std::string::npos) contradicts = true;
      }
      if (!agrees)
        failures.push_back(name + ": " + file +
                           (contradicts ? " gives the other verdict of " : " shows no verdict of ") +
                           value + " " + mark + " (CAL_ANZ.DAT)");
    }
}

// Writes the section's input (and its .MSJ/.MBJ pair) into dir and runs the chain there.
Run run_one(const fs::path& dir, const char* sample, std::uint64_t seed, const Shift* shift,
            std::string& log) {
  Run r;
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  std::string problem, outside;
  const std::string input = qvt::engine::testing::project_input_error(
      dir, fs::path(QVT_SOURCE_DIR) / "data" / "samples" / sample,
      [&](model::ProjectModel& m) {
        Draw d(seed);
        log = vary(d, m, problem);
        if (problem.empty() && shift) problem = shift_section(m, *shift);
        r.pattern = m.conditions.improvement_pattern;
        qvt::engine::testing::LastMessage rec;
        model::write_project_files(m, (dir / "section").string(), false, rec);
        const auto values = qvt::shell::values_outside_ranges(m);
        if (!values.empty())
          outside = qvt::shell::values_outside_ranges_text(qvt::shell::kMsgRunOutsideRanges, values);
      });
  if (!problem.empty()) {
    r.failures.push_back("sweep: the section is not made: " + problem);
    return r;
  }
  if (!outside.empty()) {
    r.refused = "front end: " + outside;
    return r;
  }
  if (!input.empty()) {
    r.refused = "front end: " + input;
    return r;
  }
  const Outcome o = run_chain(dir);
  if (!o.failures.empty()) {
    const std::string errors = engine_errors(dir);
    if (o.failures.front().find(" exit 1:") != std::string::npos && !errors.empty())
      r.refused = first_line(o.failures.front()) + " " + errors;
    else
      r.failures.push_back("an engine ended without a message: " + first_line(o.failures.front()));
    return r;
  }
  if (o.viewer_exit != 0 || !o.viewer_messages.empty())
    r.failures.push_back("PRANDEL /PDF ended " + std::to_string(o.viewer_exit) + ": " +
                         first_line(o.viewer_messages));
  // Every page's working, and the verdicts.
  const qvt::viewer::Report report = laid_out_report(dir);
  std::map<std::string, std::vector<std::string>> pages;
  Checked checked;
  for (std::size_t n = 0; n < report.pages.size(); ++n) {
    const qvt::viewer::Page& page = report.pages[n];
    const std::string& file = report.sections[static_cast<std::size_t>(page.report)].file;
    std::vector<std::string> lines = page_lines(page);
    check_workings(file + " page " + std::to_string(n + 1), lines, checked);
    auto& all = pages[file];
    all.insert(all.end(), lines.begin(), lines.end());
  }
  for (const std::string& miss : checked.misses) r.failures.push_back("working: " + miss);
  check_verdicts(dir, r.pattern, pages, r.failures);
  return r;
}

struct Result {
  std::string folder, log;
  bool refused = false;
  std::vector<std::string> failures;
};

Result sweep_one(const fs::path& root, std::uint64_t seed, int index) {
  Result res;
  const char* sample = kSamples[index % 4];
  char name[96];
  std::snprintf(name, sizeof name, "%04d_%s", index, sample + 7);
  const fs::path folder = root / name;
  res.folder = folder.string();
  // One draw a section, made again for its twin: the same section wherever it stands.
  const std::uint64_t section_seed = seed * 1000003u + static_cast<std::uint64_t>(index);
  Draw shift_draw(section_seed ^ 0x5DEECE66Dull);
  const Shift shift = draw_shift(shift_draw);
  std::string log, moved_log;
  const Run at = run_one(folder / "at", sample, section_seed, nullptr, log);
  const Run moved = run_one(folder / "moved", sample, section_seed, &shift, moved_log);
  char shift_text[96];
  std::snprintf(shift_text, sizeof shift_text, "; moved by (%.3f, %.3f)", shift.dx, shift.dy);
  res.log = log + shift_text;
  for (const auto& [what, run] : {std::pair{"at", &at}, std::pair{"moved", &moved}})
    for (const std::string& f : run->failures) res.failures.push_back(std::string(what) + ": " + f);
  if (!at.refused.empty() || !moved.refused.empty()) {
    res.refused = true;
    if (at.refused.empty() != moved.refused.empty())
      res.failures.push_back(at.refused.empty() ? "moved: refused where at 0 it runs: " + first_line(moved.refused)
                                                : "at: refused where moved it runs: " + first_line(at.refused));
    return res;
  }
  // A run that stopped has no results to compare.
  if (!fs::exists(folder / "at" / "report.pdf") || !fs::exists(folder / "moved" / "report.pdf"))
    return res;
  for (const std::string& d : chain_differences(folder / "at", folder / "moved", shift))
    res.failures.push_back("moved: " + d);
  for (const auto& entry : fs::directory_iterator(folder / "at"))
    if (is_text_result(entry.path()))
      for (const std::string& d : text_differences(folder / "at", folder / "moved",
                                                   entry.path().filename().string(), shift))
        res.failures.push_back("moved: " + d);
  return res;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: qvt_sweep COUNT SEED [JOBS] [FOLDER]\n");
    return 2;
  }
  const int count = std::atoi(argv[1]);
  const std::uint64_t seed = std::strtoull(argv[2], nullptr, 10);
  const int jobs = std::max(1, argc > 3 ? std::atoi(argv[3]) : 2);
  const fs::path root = argc > 4 ? fs::path(argv[4])
                                 : fs::path(QVT_BUILD_DIR) / "sweep" / ("seed_" + std::to_string(seed));
  ::setenv("SOURCE_DATE_EPOCH", "1797325500", 1);
  ::setenv("QVT_PRINT_WRITER_STRICT", "1", 1);
  std::error_code ec;
  fs::remove_all(root, ec);
  fs::create_directories(root);
  const auto start = std::chrono::steady_clock::now();
  std::vector<Result> results(static_cast<std::size_t>(std::max(count, 0)));
  std::atomic<int> next{0};
  std::mutex out;
  std::vector<std::thread> workers;
  for (int j = 0; j < jobs; ++j)
    workers.emplace_back([&] {
      for (int i; (i = next++) < count;) {
        Result r = sweep_one(root, seed, i);
        std::string text;
        for (const std::string& f : r.failures) text += f + "\n";
        qvt::write_file_bytes(fs::path(r.folder) / "failures.txt", text);
        qvt::write_file_bytes(fs::path(r.folder) / "section.txt", r.log + "\n");
        const std::lock_guard<std::mutex> lock(out);
        if (!r.failures.empty())
          std::printf("FAIL %s: %s%s\n", r.folder.c_str(), first_line(r.failures.front()).c_str(),
                      r.failures.size() > 1 ? (" (and " + std::to_string(r.failures.size() - 1) + " more)").c_str() : "");
        std::fflush(stdout);
        results[static_cast<std::size_t>(i)] = std::move(r);
      }
    });
  for (std::thread& t : workers) t.join();
  int failed = 0, refused = 0;
  for (const Result& r : results) {
    if (!r.failures.empty()) ++failed;
    else if (r.refused) ++refused;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("sweep of %d sections (seed %llu) in %.0f s: %d passed, %d refused with a message, %d failed; %s\n",
              count, static_cast<unsigned long long>(seed), seconds, count - failed - refused,
              refused, failed, root.c_str());
  return failed == 0 ? 0 : 1;
}
