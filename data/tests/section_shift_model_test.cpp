// Whole sections moved along x and up or down in y across the accepted range, every block,
// level, water level, point and range with them, run through the eight engines: every result
// is the one of the section where it stood. The result chain's forces, moments and checks, the
// check summary, the eccentric check's hand-over and every value of the reports and figures
// are held to the section at 0; a coordinate or a level printed may differ from it by the
// shift alone. Site coordinates run to tens of kilometres; the result must not depend on them.
#include "data/tests/report_sections.h"
#include "common/numtext.h"
#include "engines/common/result_chain_file.h"
#include "frontend/model/block_outline.h"
#include "frontend/model/conditions_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

namespace qvt::report_testing {
namespace {

struct Shift {
  double dx = 0, dy = 0;
};

std::string shift_name(Shift s) {
  // In millimetres: a shift need not be whole metres.
  auto part = [](const char* axis, double d) {
    const long long v = std::llround(d * 1000);
    return std::string(axis) + (v < 0 ? "m" : "p") + std::to_string(std::llabs(v)) + "mm";
  };
  return part("x", s.dx) + "_" + part("y", s.dy);
}

// Moves a whole section by (dx, dy) as its engineer would retype it in other site
// coordinates: the blocks by their reference and mark points (their outlines rebuilt from
// them), the improved body, the water levels and the cohesion's reference level, the seabed of
// the active pressures, the action points, soil layers, ground surface, embankment, surcharge
// ranges, external forces, dimension points and the body reactions' check points. What is not
// in use stays as it is (an unused range is told by its zeros).
void shift_section(model::ProjectModel& m, Shift s) {
  model::ProjectConditions& c = m.conditions;
  for (double& w : c.water_levels) w += s.dy;
  c.cohesion_reference_level += s.dy;
  c.active_seabed_level += s.dy;
  c.dynamic_water_level += s.dy;
  c.imported_check_point.x += s.dx;
  c.imported_check_point.y += s.dy;
  for (int side = 0; side < 2; ++side) {
    model::PressurePointList& p = c.pressure_points[side];
    for (int i = 0; i < p.count; ++i) {
      p.x[static_cast<std::size_t>(i)] += s.dx;
      p.y[static_cast<std::size_t>(i)] += s.dy;
    }
    // The layers of the side and the record after the last, which carries the level of the
    // side's last action point.
    for (int k = 0; k < p.count && k < SOIL_LAYER_RECORDS; ++k) {
      model::SoilLayer& l = c.soil_layers[side][static_cast<std::size_t>(k)];
      l.top_level += s.dy;
      l.bottom_level += s.dy;
    }
    model::DimensionPointList& d = c.dimension_points[side];
    for (int i = 0; i < d.count; ++i) {
      d.x[static_cast<std::size_t>(i)] += s.dx;
      d.y[static_cast<std::size_t>(i)] += s.dy;
    }
  }
  model::ImprovedBodyDims& b = c.body_dims;
  b.ref_x += s.dx;
  b.ref_y += s.dy;
  b.dh1 += s.dy;
  b.dh2 += s.dy;
  for (int k = 0; k < c.surface_point_count; ++k) {
    c.surface_points[static_cast<std::size_t>(k)].x += s.dx;
    c.surface_points[static_cast<std::size_t>(k)].y += s.dy;
  }
  for (model::EmbankmentLayer& e : c.embankment_layers)
    if (e.unit_weight_air != 0 || e.unit_weight_submerged != 0) e.top_level += s.dy;
  for (model::SurchargeRange& r : c.surcharge_ranges)
    if (r.x_min != 0 || r.x_max != 0) r.x_min += s.dx, r.x_max += s.dx;
  for (model::SurchargeRange& r : c.top_surcharges)
    if (r.x_min != 0 || r.x_max != 0 || r.load[0] != 0 || r.load[1] != 0)
      r.x_min += s.dx, r.x_max += s.dx;
  for (int k = 0; k < 2; ++k)
    for (int f = 0; f < c.external_force_counts[k] && f < EXTERNAL_FORCES_PER_CASE; ++f) {
      c.external_forces[k][f].x += s.dx;
      c.external_forces[k][f].y += s.dy;
    }
  for (model::BodyReaction& r : c.body_reactions) {
    r.check_x += s.dx;
    r.check_y += s.dy;
  }
  for (model::WallBlock& blk : m.wall_blocks) {
    if (blk.block_type == model::BLOCK_EMPTY) continue;
    for (model::BlockHead* h : {&blk.caisson.head, &blk.polygon.head, &blk.quad.head,
                                &blk.counterfort.head, &blk.library.head}) {
      h->ref_x += s.dx;
      h->ref_y += s.dy;
      h->mark_x += s.dx;
      h->mark_y += s.dy;
      h->label_x += s.dx;
      h->label_y += s.dy;
    }
  }
  model::testing::Recorder rec;
  EXPECT_TRUE(model::rebuild_all_block_outlines(m, rec))
      << (rec.messages.empty() ? "" : rec.messages.front().text);
}

struct Section {
  const char* name;
  fs::path base;  // the project files without their suffix
};

void PrintTo(const Section& s, std::ostream* os) { *os << s.name; }

std::vector<Section> sections() {
  const fs::path samples = fs::path(QVT_SOURCE_DIR) / "data" / "samples";
  const fs::path fixtures = fs::path(QVT_SOURCE_DIR) / "common" / "tests" / "sections";
  return {{"block", samples / "sample_block_rectangle_sand"},
          {"circle", samples / "sample_circle_counterfort_sand"},
          {"lattice", samples / "sample_lattice_block_clay"},
          {"wall", samples / "sample_wall_caisson_clay"},
          {"block_quay", fixtures / "sample_block_quay"},
          {"caisson_quay", fixtures / "sample_caisson_quay"}};
}

// Along x to both sides, past 10 km and near the ends of the range where the sections (some
// tens of metres deep and a hundred across) still fit; down in y as far, every level below the
// datum; and both together. (Up, the land side's layers reach to 999.99 only, and a working
// writes a level above the datum in another form than one below it, "890.000 － 887.000"
// for "13.000 － 10.000", which a comparison of numbers cannot hold to the other.)
const std::vector<Shift>& shifts() {
  static const std::vector<Shift> v = {{-20000, 0}, {-12000, 0}, {12000, 0},    {20000, 0},
                                       {98000, 0},  {-98000, 0}, {0, -20000},   {0, -5000},
                                       {0, -98000}, {12000, -5000}};
  return v;
}

// The section's chain run in a folder of its own for each test (`test`): the engines only (the
// values are in their files).
fs::path run_section(const char* test, const Section& s, Shift shift) {
  const fs::path dir = runs_folder() / test / s.name / shift_name(shift);
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  qvt::engine::testing::write_project_input(
      dir, s.base, [shift](model::ProjectModel& m) { shift_section(m, shift); });
  for (const char* engine : kEngineChain) {
    const int code = run_engine(dir, engine);
    EXPECT_EQ(code, 0) << s.name << " " << shift_name(shift) << " " << engine << ": "
                       << qvt::engine::testing::work_file(dir, "stderr.txt");
    if (code != 0) break;
  }
  return dir;
}

// The numbers of a text line and what stands between them.
struct Tokens {
  std::string skeleton;
  std::vector<std::string> numbers;
};

Tokens tokens(const std::string& line) {
  static const std::regex number(R"([-+]?[0-9]+(\.[0-9]+)?)");
  Tokens t;
  std::size_t at = 0;
  for (auto it = std::sregex_iterator(line.begin(), line.end(), number);
       it != std::sregex_iterator(); ++it) {
    t.skeleton += line.substr(at, static_cast<std::size_t>(it->position()) - at);
    t.skeleton += '#';
    t.numbers.push_back(it->str());
    at = static_cast<std::size_t>(it->position() + it->length());
  }
  t.skeleton += line.substr(at);
  // Blanks only set a value in its field, and a longer coordinate set narrower ("$N") takes
  // fewer of them.
  std::erase(t.skeleton, ' ');
  for (std::size_t at; (at = t.skeleton.find("$N")) != std::string::npos;) t.skeleton.erase(at, 2);
  // A negative term of a working stands in brackets: "－ (-10.000)", a level moved above the
  // datum without them.
  std::erase(t.skeleton, '(');
  std::erase(t.skeleton, ')');
  return t;
}

int decimals(const std::string& n) {
  const auto dot = n.find('.');
  return dot == std::string::npos ? 0 : static_cast<int>(n.size() - dot - 1);
}

// A number of the moved section is the one at 0, or a coordinate or level moved by dx or dy,
// or a moment about the section's origin (x = 0, y = 0), which moves by its force times dx or
// dy: a force printed beside it (`forces`, the numbers of its row or record group at 0). Each
// within the last printed digit of the less precise of the two numbers; nothing else passes
// (a multiple of the shift by any number of four decimals would let a value 0.5 off pass at a
// shift of 5,000 m).
bool same_or_moved(const std::string& at_zero, const std::string& moved, Shift s,
                   const std::vector<double>& forces) {
  if (at_zero == moved) return true;
  const double a = std::strtod(at_zero.c_str(), nullptr), b = std::strtod(moved.c_str(), nullptr);
  // A working figure of eight or nine decimals (an area summed from terms of coordinates
  // 98,000 m out) is held to the seventh: a double carries some 16 digits in all.
  const double digit = std::pow(10.0, -std::min({decimals(at_zero), decimals(moved), 7}));
  const double d = b - a;
  if (std::fabs(d) <= digit * 1.0001) return true;
  for (double shift : {s.dx, s.dy}) {
    if (shift == 0) continue;
    if (std::fabs(d - shift) <= digit * 1.0001) return true;
    for (double force : forces)
      if (force != 0 && (std::fabs(d - force * shift) <= digit * 1.0001 ||
                         std::fabs(d + force * shift) <= digit * 1.0001))
        return true;
  }
  return false;
}

// The numbers of each line's group at 0: a print data file's records from one "$" record to
// the next (a table row's fields), or the line itself in any other file (a generated table's
// row, a figure's record).
std::vector<std::vector<double>> group_numbers(const std::vector<std::string>& lines,
                                               bool print_data) {
  std::vector<std::vector<double>> out(lines.size());
  std::size_t first = 0;
  for (std::size_t i = 0; i <= lines.size(); ++i) {
    const bool ends = !print_data || i == lines.size() || lines[i].rfind('$', 0) == 0;
    if (!ends) continue;
    const std::size_t last = print_data ? i : i + 1;
    std::vector<double> numbers;
    for (std::size_t k = first; k < last && k < lines.size(); ++k)
      for (const std::string& n : tokens(lines[k]).numbers)
        numbers.push_back(std::strtod(n.c_str(), nullptr));
    for (std::size_t k = first; k < last && k < lines.size(); ++k) out[k] = numbers;
    first = last;
  }
  return out;
}

// Worked by hand at the shift y -5,000: a level -10.000 moves to -5010.000; a moment about
// the origin 100.000 beside its force 12.500 to 100 + 12.5 x (-5000) = -62400.000, within a
// unit of its last digit (-62400.001) and not beyond it (-62400.002); a number 0.5 or 1.0 off
// is no number of the section, though each is the shift times 0.0001 or 0.0002.
TEST(SameOrMoved, HoldsEachNumberToItsLastDigit) {
  const Shift s{0, -5000};
  const std::vector<double> row = {12.5, 100.0};
  const struct {
    const char *at_zero, *moved;
    bool same;
  } cases[] = {
      {"-10.000", "-5010.000", true},     {"100.000", "-62400.000", true},
      {"100.000", "-62400.001", true},    {"100.000", "-62400.002", false},
      {"100.000", "100.500", false},      {"100.000", "101.000", false},
      {"100.000", "100.001", true},       {"7.25", "7.26", true},
      {"7.25", "7.27", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(same_or_moved(c.at_zero, c.moved, s, row), c.same) << c.at_zero << " " << c.moved;
}

// Every line of a text file of the moved section against the one at 0.
void expect_same_text(const fs::path& zero, const fs::path& moved, const std::string& file,
                      Shift s) {
  const auto a = read_file_bytes(zero / file), b = read_file_bytes(moved / file);
  ASSERT_TRUE(b) << file << " missing";
  const std::vector<std::string> la = split_lines(*a), lb = split_lines(*b);
  ASSERT_EQ(la.size(), lb.size()) << file;
  const std::vector<std::vector<double>> forces =
      group_numbers(la, fs::path(file).extension() == ".PDT");
  // A figure draws a text (a "K" record, its text on the next line) and may set the lines
  // beside it by the text's length: a level of more digits takes a longer leader. Those lines,
  // up to the next text, may lie elsewhere on the page; their records stay.
  const bool figure = fs::path(file).extension() == ".PZK";
  bool text_grew = false;
  // The surcharge conversion works a slice's area by the terms x1 y2 - x2 y1 of its corners
  // (field 03 of its rows); each term moves with the section, their sum and the area do not.
  std::string record;
  int reported = 0;
  for (std::size_t i = 0; i < la.size() && reported < 5; ++i) {
    const Tokens ta = tokens(la[i]), tb = tokens(lb[i]);
    bool same = ta.skeleton == tb.skeleton && ta.numbers.size() == tb.numbers.size();
    if (la[i].rfind("$0  ", 0) == 0) record = la[i].substr(4);
    const bool area_term = (record == "JKJU_TT3.PFM" || record == "JKJU_TT4.PFM") &&
                           la[i].rfind("03  ", 0) == 0;
    const bool text = figure && i > 0 && la[i - 1].rfind("K ", 0) == 0;
    const bool text_record = figure && la[i].rfind("K ", 0) == 0;
    if (text) text_grew = trim_blanks(la[i]).size() != trim_blanks(lb[i]).size();
    // A text itself is centred or set on its length too.
    const bool own_place = text_record && i + 1 < la.size() &&
                           trim_blanks(la[i + 1]).size() != trim_blanks(lb[i + 1]).size();
    const bool placed_by_text =
        figure && ((text_grew && !text && !text_record) || own_place);
    // A generated table's column widths ("18,12,10"), set by its longest texts.
    const bool widths = fs::path(file).extension() == ".PFM" && !la[i].empty() &&
                        la[i].find_first_not_of("0123456789,") == std::string::npos;
    for (std::size_t k = 0; same && !placed_by_text && !widths && !area_term &&
                            k < ta.numbers.size();
         ++k)
      same = same_or_moved(ta.numbers[k], tb.numbers[k], s, forces[i]);
    if (!same) {
      ++reported;
      ADD_FAILURE() << file << " line " << i + 1 << "\n  at 0:  " << la[i] << "\n  moved: "
                    << lb[i];
    }
  }
}

// The result chain: the block weights, the force summaries and the body width, the stability
// checks' results exactly; the layer tables' levels moved by dy (the land side's open top stays).
void expect_same_chain(const fs::path& zero, const fs::path& moved, Shift s) {
  const std::string a = read_file_bytes(zero / kResultChainFileName).value_or("");
  const std::string b = read_file_bytes(moved / kResultChainFileName).value_or("");
  ASSERT_EQ(a.size(), result_chain_size(ChainStage::internal_stability));
  ASSERT_EQ(b.size(), a.size());
  const auto ca = engine::decode_result_chain_layers(a.substr(0, 5040), ChainStage::earth_pressure);
  const auto cb = engine::decode_result_chain_layers(b.substr(0, 5040), ChainStage::earth_pressure);
  ASSERT_TRUE(ca && cb);
  EXPECT_EQ(ca->base.weight_totals, cb->base.weight_totals);
  for (int c = 0; c < 2; ++c)
    EXPECT_EQ(ca->base.force_summary[c].slot, cb->base.force_summary[c].slot) << "case " << c;
  EXPECT_EQ(ca->base.body_totals, cb->base.body_totals);
  EXPECT_EQ(ca->layers.land_boundary_count, cb->layers.land_boundary_count);
  EXPECT_EQ(ca->layers.sea_boundary_count, cb->layers.sea_boundary_count);
  auto same_layers = [&](const auto& la, const auto& lb, int count, bool land) {
    for (int i = 0; i < count; ++i) {
      const engine::SplitLayer& x = la[static_cast<std::size_t>(i)];
      const engine::SplitLayer& y = lb[static_cast<std::size_t>(i)];
      const double moved = land && i == 0 ? x.top_level : x.top_level + s.dy;
      EXPECT_NEAR(y.top_level, moved, 0.0005) << (land ? "land " : "sea ") << i;
      EXPECT_EQ(std::tie(x.unit_weight_air, x.unit_weight_submerged, x.soil_type, x.phi,
                         x.cohesion, x.cohesion_gradient, x.top_cohesion, x.bottom_cohesion,
                         x.liquefied, x.slurry_unit_weight),
                std::tie(y.unit_weight_air, y.unit_weight_submerged, y.soil_type, y.phi,
                         y.cohesion, y.cohesion_gradient, y.top_cohesion, y.bottom_cohesion,
                         y.liquefied, y.slurry_unit_weight))
          << (land ? "land " : "sea ") << i;
    }
  };
  same_layers(ca->layers.land, cb->layers.land, ca->layers.land_boundary_count, true);
  same_layers(ca->layers.sea, cb->layers.sea, ca->layers.sea_boundary_count, false);
  // The external and internal stability results: factors, reactions, stresses, widths.
  EXPECT_TRUE(a.compare(5040, std::string::npos, b, 5040, std::string::npos) == 0)
      << "the stability results differ";
}

bool is_text_result(const fs::path& p) {
  const std::string ext = p.extension().string();
  const std::string name = p.filename().string();
  return ext == ".PDT" || ext == ".PZK" || ext == ".PFM" || name == "CAL_ANZ.DAT" ||
         name == "CAL_HEN.DAT" || ext == ".TXT";
}

class SectionShift : public ::testing::TestWithParam<Section> {
 protected:
  void SetUp() override { ::setenv("SOURCE_DATE_EPOCH", "1797325500", 1); }
  void TearDown() override { ::unsetenv("SOURCE_DATE_EPOCH"); }
};

TEST_P(SectionShift, EveryResultIsTheOneAtZero) {
  const Section& s = GetParam();
  const fs::path zero = run_section("section_shift", s, {});
  if (HasFailure()) return;
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(zero))
    if (is_text_result(entry.path())) files.push_back(entry.path().filename().string());
  // The report's print data, its generated pages and tables, the figures, the check summary
  // and the hand-over at least.
  ASSERT_GE(files.size(), 20u);
  for (const Shift& shift : shifts()) {
    SCOPED_TRACE(std::string(s.name) + " moved " + shift_name(shift));
    const fs::path moved = run_section("section_shift", s, shift);
    if (HasFailure()) return;
    expect_same_chain(zero, moved, shift);
    for (const std::string& f : files) expect_same_text(zero, moved, f, shift);
    if (HasFailure()) return;  // one shift's findings are enough to read
  }
}

// Moved by a shift with millimetres, whose products with a force have more decimals than a
// moment prints, a section still gives every result of the section at 0: the chain's
// weights, forces, moments about the toe and checks, and the check summary (its levels
// moved with the section). (The block
// tables' moments about the origin are each rounded where they stand, so their sums differ
// from the ones at 0 and the force times the shift by the rounding of their terms.) The
// arms about the toe of a centroid on a half millimetre rounded as absolute coordinates gave
// other reactions and capacities at 9,999.999 m.
TEST_P(SectionShift, TheResultsOfASectionMovedByMillimetresAreTheOnesAtZero) {
  const Section& s = GetParam();
  const fs::path zero = run_section("section_shift_mm", s, {});
  if (HasFailure()) return;
  for (const Shift shift : {Shift{9999.999, 0}, Shift{-97999.999, -4999.999}}) {
    SCOPED_TRACE(std::string(s.name) + " moved " + shift_name(shift));
    const fs::path moved = run_section("section_shift_mm", s, shift);
    if (HasFailure()) return;
    expect_same_chain(zero, moved, shift);
    expect_same_text(zero, moved, "CAL_ANZ.DAT", shift);  // the pull-out's levels move
  }
}

// The block sample's shear check at 0 and 12 km along x: τ = 117.301 kN/m2 against the
// allowable 250 in the normal case, 163.950 against 375 in the seismic case, both passed. (The
// body's front was once sought from 9,999.999 m: at 12 km no shear plane was found, the check
// stood as not computed and failed.)
TEST_F(SectionShift, TheBlockSampleKeepsItsShearCheckPastTenKilometres) {
  const Section block = sections().front();
  for (const Shift shift : {Shift{}, Shift{12000, 0}}) {
    SCOPED_TRACE(shift_name(shift));
    const fs::path dir = run_section("block_shear_shift", block, shift);
    const std::vector<std::string> anz =
        split_lines(read_file_bytes(dir / "CAL_ANZ.DAT").value_or(""));
    ASSERT_GE(anz.size(), 13u);
    EXPECT_EQ(anz[4], "117.301000,250.000000,0");
    EXPECT_EQ(anz[12], "163.950000,375.000000,0");
  }
}

INSTANTIATE_TEST_SUITE_P(Sections, SectionShift, ::testing::ValuesIn(sections()),
                         [](const ::testing::TestParamInfo<Section>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace qvt::report_testing
