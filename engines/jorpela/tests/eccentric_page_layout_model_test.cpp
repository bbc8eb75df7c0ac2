// The eccentric inclined load check's pages as the dialogs' OK writes them, over a table of
// cases that reach every note the pages can hold (the sum a + b held at the sliding limit, B k /
// cb below the smallest class, classes other than the safe ones, the sliding limit, N read
// where N1 < 1, a reading beyond the last curve, the reaction page's e) and values far larger
// than the samples', each page laid out by the report viewer's own layout: OK accepts every
// case, and the viewer composes each page it wrote with every required field filled and no
// value over its place, its neighbour or the page's edge. So the OK never accepts a page that
// the viewer then refuses.
#include "common/cp932.h"
#include "common/result_chain_base.h"
#include "common/tests/temp_dir.h"
#include "common/textfile.h"
#include "engines/common/tests/report_templates.h"
#include "frontend/results/clay_check.h"
#include "frontend/results/sand_check.h"
#include "frontend/results/tests/eccentric_fixtures.h"
#include "frontend/results/tests/message_recorder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace qvt::jorpela {
namespace {

namespace fs = std::filesystem;
namespace fixtures = results::fixtures;
using results::EccentricLoad;
using results::read_eccentric_load_file;

// The hand-over of both cases with the same values.
struct HandOver {
  double v, h, mr, b, e, k, cb, gamma, q0, reaction;
  double passive_vertical = 0.0;  // P_PV, left out of V (the ground reaction page takes it)
  bool spread = false;            // every sum spread over all its terms (long workings)
};

std::string hand_over_text(const HandOver& o) {
  char text[1024];
  const double ratio = std::round(2 * o.e / o.b * 1000) / 1000;
  std::snprintf(text, sizeof text,
                "26,3,8,7,5,9,title\r\n%.6f,%.6f\r\n%.6f,%.6f\r\n%.6f,%.6f\r\n%.6f\r\n%.6f,%.6f\r\n"
                "%.6f,%.6f\r\n%.6f\r\n%.6f\r\n%.6f\r\n%.6f\r\n%.6f,%.6f\r\n",
                o.v, o.v, o.h, o.h, o.mr, o.mr, o.b, o.e, o.e, ratio, ratio, o.k, o.cb, o.gamma,
                o.q0, o.reaction, o.reaction);
  return text;
}

// Writes CAL_HEN.DAT and the force summaries its sums were made of. Spread: each sum over its
// five terms in whole fifths (the cases' sums are multiples of 5, so the engine's roundings
// give the hand-over's values exactly).
void write_hand_over(const fs::path& dir, const HandOver& o) {
  const std::string text = hand_over_text(o);
  fixtures::write_hand_over(dir / "CAL_HEN.DAT", text);
  const std::optional<EccentricLoad> f = read_eccentric_load_file(dir / "CAL_HEN.DAT", 1);
  ASSERT_TRUE(f);
  std::array<ForceSummarySlots, 2> s = fixtures::summaries_of(*f);
  for (ForceSummarySlots& c : s) {
    c[FS_PASSIVE_VERTICAL_FORCE] = o.passive_vertical;
    if (!o.spread) continue;
    const double mo = c[FS_ACTIVE_HORIZONTAL_MOMENT];
    auto spread = [](double sum, std::initializer_list<double*> slots) {
      for (double* slot : slots) *slot = sum / 5;
    };
    spread(o.v, {&c[FS_EFFECTIVE_WEIGHT], &c[FS_ACTIVE_VERTICAL_FORCE], &c[FS_OTHER_VERTICAL_FORCE],
                 &c[FS_ACTIVE_SIDE_ADHESION], &c[FS_PASSIVE_SIDE_ADHESION]});
    c[FS_EFFECTIVE_WEIGHT_WITHOUT_UNIMPROVED] = c[FS_EFFECTIVE_WEIGHT];
    spread(o.h, {&c[FS_ACTIVE_HORIZONTAL_FORCE], &c[FS_RESIDUAL_WATER_FORCE], &c[FS_SEISMIC_INERTIA],
                 &c[FS_OTHER_HORIZONTAL_FORCE], &c[FS_DYNAMIC_WATER_RESULTANT]});
    spread(o.mr, {&c[FS_EFFECTIVE_WEIGHT_MOMENT], &c[FS_ACTIVE_VERTICAL_MOMENT],
                  &c[FS_PASSIVE_HORIZONTAL_MOMENT], &c[FS_OTHER_VERTICAL_MOMENT],
                  &c[FS_SIDE_ADHESION_MOMENT]});
    spread(mo, {&c[FS_ACTIVE_HORIZONTAL_MOMENT], &c[FS_RESIDUAL_WATER_MOMENT],
                &c[FS_DYNAMIC_WATER_MOMENT], &c[FS_OTHER_HORIZONTAL_MOMENT],
                &c[FS_SEISMIC_INERTIA_MOMENT]});
  }
  ASSERT_TRUE(write_file_bytes(dir / kResultChainFileName, fixtures::force_summary_bytes(s, o.b)));
}

// The fields of the workings and notes: a long one folds onto lines of its own, it is never
// set narrower. A number or a sum of large values may be (the writer's "$N").
const std::map<std::string, std::set<int>> kWorkingFields = {
    {"QVT_HKG1.PFM", {15, 16, 17, 18, 19, 20, 52, 53}},
    {"QVT_HKG2.PFM", {22, 23, 25, 26, 27, 28, 29, 52, 53}}};

// Every page the OK wrote, laid out as the viewer lays it: each placement of a shipped template
// composed with its fields must leave no required field empty and let no value run over; no
// working or note is set narrower, and with ordinary values nothing is.
// Returns the pages' field texts (UTF-8) by number, for the cases to look into.
std::map<int, std::string> expect_laid_out(const fs::path& dir, const std::string& page,
                                           qvt::testing::TemplateCoverage& coverage,
                                           bool values_may_narrow) {
  SCOPED_TRACE(page);
  const std::vector<std::string> lines = read_lines(dir / page).value_or(std::vector<std::string>{});
  EXPECT_FALSE(lines.empty()) << "no page written";
  std::map<int, std::string> fields;
  coverage.check(page, lines);
  for (const qvt::testing::Placement& p : qvt::testing::placements_of(lines)) {
    const auto bytes = read_file_bytes(qvt::testing::shipped_templates_dir() / p.name);
    EXPECT_TRUE(bytes) << p.name;
    if (!bytes) continue;
    const qvt::testing::ReportTemplate t = qvt::testing::parse_report_template(*bytes, p.name);
    EXPECT_TRUE(t.errors.empty()) << t.errors.front();
    const viewer::Block b = viewer::compose(t.layout, p.fields);
    for (int n : b.empty_fields) ADD_FAILURE() << p.name << ": field " << n << " left empty";
    for (const viewer::FieldOverrun& o : b.overruns)
      ADD_FAILURE() << p.name << ": field " << o.number << " (" << o.width
                    << " columns) runs over: \"" << p.fields.at(o.number) << "\"";
    for (const auto& [n, text] : p.fields)
      if (text.rfind("$N", 0) == 0 &&
          (!values_may_narrow || (kWorkingFields.count(p.name) && kWorkingFields.at(p.name).count(n))))
        ADD_FAILURE() << p.name << ": field " << n << " set narrower: \"" << text << "\"";
    fields.insert(p.fields.begin(), p.fields.end());
  }
  return fields;
}

// QVT_ECCENTRIC_PAGES_DIR, when set, keeps each case's pages and figures there, in a folder of
// its own, to be printed with PRANDEL /PDF and looked at.
void keep_pages(const fs::path& dir, const std::string& what) {
  const char* keep = std::getenv("QVT_ECCENTRIC_PAGES_DIR");
  if (!keep) return;
  const fs::path to = fs::path(keep) / what;
  fs::create_directories(to);
  for (const char* file : {"DM006SHK.PDT", "DM106SHK.PDT", "M_HSK06H.PZK", "M_HSK16H.PZK"})
    if (fs::exists(dir / file)) fs::copy_file(dir / file, to / file, fs::copy_options::overwrite_existing);
}

bool any_field_holds(const std::map<int, std::string>& fields, const std::string& text) {
  for (const auto& [n, t] : fields)
    if (t.find(text) != std::string::npos) return true;
  return false;
}

class EccentricPageLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* file : {"KS_AB.CSV", "FAI30.CSV", "FAI35.CSV", "FAI40.CSV", "FAI45.CSV"})
      fs::copy_file(fs::path(QVT_BIN_DIR) / file, dir.path() / file);
  }
  qvt::testing::TempDir dir;
  qvt::testing::TemplateCoverage coverage;
};

// The clay page. The held case, by hand: tanθ 383/1000 = 0.383 (class "0.25以上"), 2e/B 2 x
// 1.5/10 = 0.3 (class 0.4), B k/cb = 10 x 0.5/100 = 0.05 below the smallest class (κ 0.05):
// v = 5.1416 - 6.6090 x 0.383 = 2.6103, a = 0.6 v = 1.5662 -> 1.57, b = 0.0125 x 0.36 x
// 0.5077 = 0.0023 -> 0.00; a + b = 1.57 passes the sliding limit 0.6/0.383 = 1.5666 cut to
// 1.56, so a is held to 1.56: both notes on one page.
TEST_F(EccentricPageLayout, EveryClayPageTheOkAcceptsIsLaidOutWhole) {
  const HandOver held{1000, 383, 8000, 10, 1.5, 0.5, 100, 18, 30, 150};
  HandOver table = held, sliding = held, outside = held, large = held, held_safe_below = held;
  // 2e/B 2 x 0.75/10 = 0.15: the safe class is 0.2; the class 0.4 chosen keeps the held sum, so
  // the working takes every line it can: the safe classes, the rule, κ, v, a, b and the hold.
  held_safe_below.e = 0.75;
  table.h = 100;     // tanθ 0.100: the table's class 0.10, κ below the smallest class
  sliding.h = 581;   // tanθ 0.581 > 2/(2 + π): the sliding limit
  outside.e = 6;     // 2e/B 1.2: no base to bear the load
  outside.mr = 12000;
  // Sums of five terms in the millions (Mr 14999995, Mo = Mr - V (B/2 + e) = 14999995 - 99995 x
  // 120 = 3000595), B 200 m, a passive vertical component the reaction page's V takes, a
  // reaction of over a million.
  large = {99995, 19995, 14999995, 200, 20, 1, 100, 20, 9999.995, 1234567.891, -130.5, true};
  const struct {
    const char* what;
    HandOver hand_over;
    std::array<int, 3> classes;  // -1: as the dialog opens
    const char* nc_typed;        // nullptr: none
    std::vector<std::string> notes;  // texts the page must hold
  } cases[] = {
      {"held at the sliding limit", held, {-1, -1, -1}, nullptr,
       {"a ＋ b は滑動の限界 (1 － ε)/t を小数 2 桁に切り捨てた 1.56 まで",
        "b は κ ＝ 0.050 で計算", "1.5662 → 1.56"}},
      {"table class, κ below 0.2", table, {-1, -1, -1}, nullptr,
       {"a、b は偏心傾斜荷重に対する支持力係数 a、b の表の、選んだ三つの区分の値です。", "b は κ ＝ 0.050 で計算"}},
      {"classes other than the safe ones", held, {6, 4, 1}, nullptr,
       {"安全側の区分は tanθ 0.25以上、|ε| 0.4、B・k/c$Sb$Z 0.2 です。"}},
      {"held, classes other than the safe ones", held_safe_below, {6, 2, 1}, nullptr,
       {"安全側の区分は tanθ 0.25以上、|ε| 0.2、B・k/c$Sb$Z 0.2 です。",
        "a ＋ b は滑動の限界 (1 － ε)/t を小数 2 桁に切り捨てた 1.56 まで", "b は κ ＝ 0.050 で計算"}},
      {"sliding limit", sliding, {-1, -1, -1}, nullptr, {"滑動の限界で決まります"}},
      {"Nc typed", held, {-1, -1, -1}, "12.34", {"N$Sc$Z は入力した値です"}},
      {"resultant outside the base", outside, {-1, -1, -1}, nullptr, {"N$Sc$Z は求められません"}},
      {"large values", large, {-1, -1, -1}, nullptr,
       {"x を受働土圧の鉛直成分 P$SPV$Z を含む V で求めるので、値が違う。"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(write_hand_over(dir.path(), c.hand_over));
    results::testing::Recorder sink;
    results::ClayCheck check;
    ASSERT_EQ(check.load(dir.path(), dir.path(), 1, {2.5, 1.5}, sink),
              results::ClayCheck::Load::ready);
    for (int r = 0; r < 2; ++r) {
      check.enter_row(r);
      for (int list = 0; list < 3; ++list)
        if (c.classes[static_cast<std::size_t>(list)] >= 0)
          check.choose_class(list, c.classes[static_cast<std::size_t>(list)]);
      if (c.nc_typed) check.set_nc_text(r, c.nc_typed);
    }
    ASSERT_TRUE(check.ok(sink)) << (sink.texts.empty() ? "" : sink.texts.back());
    keep_pages(dir.path(), std::string("clay, ") + c.what);
    for (const char* page : {"DM006SHK.PDT", "DM106SHK.PDT"}) {
      const std::map<int, std::string> fields =
          expect_laid_out(dir.path(), page, coverage, c.hand_over.spread);
      for (const std::string& note : c.notes)
        EXPECT_TRUE(any_field_holds(fields, note)) << page << " lacks \"" << note << "\"";
    }
  }
}

// The sand page, on the shipped 40-degree chart: (2e/B 0.6, tanθ 0.6) lies between the curves
// 0.75 and 0.5 (N1 < 1: read to 0.01), (0.9, 0.45) right of the last curve 0.5 (extrapolated).
TEST_F(EccentricPageLayout, EverySandPageTheOkAcceptsIsLaidOutWhole) {
  const HandOver below_one{1000, 600, 9000, 10, 3, 0, 0, 18, 0, 150};
  HandOver beyond = below_one, large = below_one, outside = below_one;
  beyond.h = 450;
  beyond.e = 4.5;
  beyond.mr = 12000;
  outside.e = 6;
  outside.mr = 12000;
  large = {99995, 19995, 14999995, 200, 20, 0, 0, 20, 0, 1234567.891, -130.5, true};
  const struct {
    const char* what;
    HandOver hand_over;
    const char* n_typed;
    results::BracketMode mode;  // of the normal case's reading; NONE: not read
    std::vector<std::string> notes;
  } cases[] = {
      {"N1 below 1", below_one, nullptr, results::BRACKET_BETWEEN,
       {"（N$S1$Z ＜ 1 なので 0.01 単位に丸め）"}},
      {"beyond the last curve", beyond, nullptr, results::BRACKET_BEYOND_LAST,
       {"（点は最後の曲線より右）"}},
      {"N typed", below_one, "12.5", results::BRACKET_NONE, {"N は入力した値です"}},
      {"resultant outside the base", outside, nullptr, results::BRACKET_NONE,
       {"合力が改良体の底面の外にあるため"}},
      {"large values", large, nullptr, results::BRACKET_NONE,
       {"x を受働土圧の鉛直成分 P$SPV$Z を含む V で求めるので、値が違う。"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(write_hand_over(dir.path(), c.hand_over));
    results::testing::Recorder sink;
    results::SandCheck check;
    ASSERT_EQ(check.load(dir.path(), dir.path(), 1, 40.0, {1.0, 1.0}, sink),
              results::SandCheck::Load::ready);
    if (c.n_typed)
      for (int r = 0; r < 2; ++r) check.set_n_text(r, c.n_typed);
    ASSERT_TRUE(check.ok(sink)) << (sink.texts.empty() ? "" : sink.texts.back());
    keep_pages(dir.path(), std::string("sand, ") + c.what);
    if (c.mode != results::BRACKET_NONE) {
      EXPECT_EQ(check.values().n_source[0], results::NSource::chart);
      EXPECT_EQ(check.values().reading[0].mode, c.mode);
    }
    for (const char* page : {"DM006SHK.PDT", "DM106SHK.PDT"}) {
      const std::map<int, std::string> fields =
          expect_laid_out(dir.path(), page, coverage, c.hand_over.spread);
      for (const std::string& note : c.notes)
        EXPECT_TRUE(any_field_holds(fields, note)) << page << " lacks \"" << note << "\"";
    }
  }
}

}  // namespace
}  // namespace qvt::jorpela
