// The whole chain on sections of every kind: each shipped sample and changes of it that reach
// every block type, every improvement pattern, both bearing layers, the surcharge methods on the
// arbitrary ground surface and the options the report writers branch on. Each section is written
// as engine input by the front end's model, the eight engines run as processes, PRANDEL /PDF
// renders the whole report; then every print data file is read with the viewer's own reader.
// It fails when a run stops, when the viewer misses a template or a figure, when a field is
// written into a shipped template that has no place for it, and when a shipped template that
// some section reaches has a place no writer fills. Each report is also laid out here and read
// as the checking engineer reads the page: no value written over the template's text, a rule
// or another value; no text across a column rule; no column rule left open at its foot; no
// number of a generated table left-aligned; the numbers of a column of fields ending in one
// column; no listed quantity printed with two values on one page. Where every field of every
// shipped template stands is held by a golden list (golden/template_fields.txt): after an
// intended template edit,
//   QVT_UPDATE_GOLDENS=1 ctest --test-dir build -R ShippedTemplateFields
// writes it anew; check each changed line of its diff against the template.
#include "common/cp932.h"
#include "common/tests/temp_dir.h"
#include "common/tests/update_switch.h"
#include "common/textfile.h"
#include "engines/common/tests/sample_work_folder.h"
#include "frontend/model/block_outline.h"
#include "frontend/model/custom_options.h"
#include "frontend/model/outline_order.h"
#include "frontend/model/project.h"
#include "viewer/layout/print_data.h"
#include "viewer/layout/report.h"
#include "viewer/layout/templates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <sstream>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <cstdlib>
#include <sys/wait.h>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace model = qvt::model;
using qvt::engine::testing::kEngineChain;
using qvt::engine::testing::run_engine;

// ---------------------------------------------------------------------------------------------
// The sections

struct Variant {
  const char* name;
  const char* sample;  // data/samples/<sample>.MSJ
  std::function<void(model::ProjectModel&)> change;
  std::function<void(model::CustomOptions&)> options;
};

model::WallBlock& slot_of_type(model::ProjectModel& m, model::i16 type, int nth = 0) {
  for (model::WallBlock& b : m.wall_blocks)
    if (b.block_type == type && nth-- == 0) return b;
  ADD_FAILURE() << "the sample has no block of type " << type;
  return m.wall_blocks[model::MAX_WALL_BLOCKS];
}

int slot_index(const model::ProjectModel& m, const model::WallBlock& b) {
  return static_cast<int>(&b - m.wall_blocks.data());
}

// Builds a changed block's outline and label as its dialog does on OK.
void rebuild(model::ProjectModel& m, model::WallBlock& b) {
  model::testing::Recorder rec;
  const int slot = slot_index(m, b);
  EXPECT_TRUE(model::build_block_outline(m, slot, rec))
      << (rec.messages.empty() ? "" : rec.messages.front().text);
  EXPECT_TRUE(model::center_block_label(m, slot));
}

// The block sample's lowest block (a rectangle 9 x 5 at (3, -10)) drawn as a polygon with the
// same corners, and its middle block (8 x 4 at (3, -5)) as a four-corner block whose faces
// lean seaward 0.05 per metre: its top edge from x = 2.8 to 10.8 still carries the top block
// (3 to 10) and the superstructure. A four-corner block is given by the weight of a unit and
// its size: 8 x 4 x 1 m of concrete at 23.0 kN/m3 weighs 736 kN (the lean keeps the area 32 m2).
void polygon_and_quad(model::ProjectModel& m) {
  model::WallBlock& lowest = slot_of_type(m, model::BLOCK_RECTANGLE, 0);
  lowest.block_type = model::BLOCK_POLYGON;
  const std::vector<model::OutlinePoint> v = {{0, 0}, {0, 5}, {9, 5}, {9, 0}};
  lowest.polygon.vertex_count = 4;
  model::store_oriented(v, model::decide_orientation(v), lowest.polygon);
  rebuild(m, lowest);

  model::WallBlock& middle = slot_of_type(m, model::BLOCK_RECTANGLE, 0);  // the next rectangle
  const model::BlockHead head = middle.polygon.head;
  middle.block_type = model::BLOCK_QUAD;
  middle.quad.head = head;
  middle.quad.values[0] = 736.0;  // weight of the unit
  middle.quad.values[1] = 8.0;  // width
  middle.quad.values[2] = 4.0;  // height
  middle.quad.values[3] = 1.0;  // length of the unit
  middle.quad.value = -0.05;    // landward run of the faces per metre of height
  rebuild(m, middle);
}

// The wall sample's caisson (footings at both ends, 10 m body at x 4 to 14 on the body top).
model::CaissonShape& caisson(model::ProjectModel& m) {
  return slot_of_type(m, model::BLOCK_CAISSON).caisson;
}

// The same caisson with the floor of its cells drawn over the footings (type 3).
void footing_caisson(model::ProjectModel& m) {
  model::WallBlock& b = slot_of_type(m, model::BLOCK_CAISSON);
  b.block_type = model::BLOCK_FOOTING_CAISSON;
  rebuild(m, b);
}

// A plain caisson without footings (recipe 5), 12 m wide from x 3 to 15 where the footings
// reached: clear width 12 - 2 x 0.5 (front and rear walls) - 2 x 0.4 (partitions) = 10.2, three
// cells of 3.4; the superstructure (x 4 to 14) stands on it.
void plain_caisson(model::ProjectModel& m) {
  model::CaissonShape& k = caisson(m);
  k.sub_type = 5;
  k.dims_a[1][0] = 12.0;
  for (int j = 0; j < 3; ++j) k.dims_b[0][j] = 3.4;
  rebuild(m, slot_of_type(m, model::BLOCK_CAISSON));
}

// The counterfort sample's wall with a tapered front footing (recipe 2).
void tapered_counterfort(model::ProjectModel& m) {
  model::WallBlock& b = slot_of_type(m, model::BLOCK_COUNTERFORT);
  b.counterfort.sub_type = 2;
  rebuild(m, b);
}

// The same wall with its front face leaning back (recipe 3): the foot of the face 1.5 m above
// the base at x 2, the top 1.0 m landward at x 3 (13 - 1.5 = 11.5 m high: 1 in 11.5), the heel
// 10 m from the reference point at x 12 where the backfill block begins.
void leaning_counterfort(model::ProjectModel& m) {
  model::WallBlock& b = slot_of_type(m, model::BLOCK_COUNTERFORT);
  model::CounterfortShape& k = b.counterfort;
  k.sub_type = 3;
  k.dims_a[0][2] = 1.5;   // height of the foot of the front face
  k.dims_a[1][2] = 1.0;   // lean of the front face over its height
  k.dims_a[1][0] = 10.0;  // from the foot of the front face to the heel
  rebuild(m, b);
}

// A precast toe block from the shape library on the body top in front of the wall caisson:
// 2.0 wide, 1.5 high, 1 m long, V 3.0 m3, centroid (1.0, 0.75), at (0.5, -10).
void library_block(model::ProjectModel& m) {
  model::ShapeEntry& e = m.shape_library[0];
  e.name = "根固めブロック";
  const double values[6] = {2.0, 1.0, 1.5, 1.0, 0.75, 3.0};
  for (int i = 0; i < 6; ++i) e.values[i] = values[i];
  const double px[] = {0, 0, 2, 2}, py[] = {0, 1.5, 1.5, 0};
  e.point_count = 4;
  e.pair_count = 4;
  for (int i = 0; i < 4; ++i) {
    e.point_x[i + 1] = px[i];
    e.point_y[i + 1] = py[i];
    e.pair_first[i + 1] = static_cast<model::i16>(i + 1);
    e.pair_second[i + 1] = static_cast<model::i16>(i == 3 ? 1 : i + 2);
  }
  m.shape_library_count = 1;
  model::WallBlock& b = slot_of_type(m, model::BLOCK_EMPTY);
  b.block_type = model::BLOCK_LIBRARY;
  b.library.head.name = "根固め";
  b.library.head.ref_x = 0.5;
  b.library.head.ref_y = -10.0;
  b.library.head.unit_weights[0] = 23.0;
  b.library.head.unit_weights[1] = 12.9;
  b.library.head.unit_weights[2] = 23.0;
  b.library.head.mark_x = 1.5;
  b.library.head.mark_y = -9.25;
  b.library.values[1] = 2.0;
  b.library.library_index = 0;
  const int slot = slot_index(m, b);
  m.block_label_numbers[static_cast<std::size_t>(slot)] = static_cast<model::i16>(slot);
  rebuild(m, b);
}

// A surcharge over the storage yard behind the wall sample's body, 10 and 5 kN/m2 from x 18 to 40.
void yard_surcharge(model::ProjectModel& m) {
  m.conditions.surcharge_range_count = 1;
  m.conditions.surcharge_ranges[0] = {18.0, 40.0, {10.0, 5.0}};
}

const std::vector<Variant>& variants() {
  static const std::vector<Variant> v = {
      // The four patterns; sand (block, counterfort) and clay (wall, lattice) bearing layers.
      {"block", "sample_block_rectangle_sand", {}, {}},
      {"counterfort", "sample_circle_counterfort_sand", {}, {}},
      {"lattice", "sample_lattice_block_clay", {}, {}},
      {"caisson", "sample_wall_caisson_clay", {}, {}},
      // Every other block type.
      {"polygon_quad", "sample_block_rectangle_sand", polygon_and_quad, {}},
      {"footing_caisson", "sample_wall_caisson_clay", footing_caisson, {}},
      {"plain_caisson", "sample_wall_caisson_clay", plain_caisson, {}},
      {"tapered_counterfort", "sample_circle_counterfort_sand", tapered_counterfort, {}},
      {"leaning_counterfort", "sample_circle_counterfort_sand", leaning_counterfort, {}},
      {"library", "sample_wall_caisson_clay", library_block, {}},
      // The normal case alone, without the wall-top surcharge.
      {"no_seismic", "sample_lattice_block_clay",
       [](model::ProjectModel& m) {
         m.conditions.seismic_check = 0;
         m.conditions.top_surcharges[0] = {};  // the ground's surcharge alone
       },
       {}},
      // The surcharge methods on the wall sample's arbitrary ground surface, each with another
      // apparent seismic coefficient method and another rule for a negative root.
      {"surcharge_0", "sample_wall_caisson_clay",
       [](model::ProjectModel& m) { m.conditions.apparent_coef_method = 1; },
       [](model::CustomOptions& o) {
         o.surcharge_method = 0;
         o.negative_root_rule = 1;
       }},
      {"surcharge_1", "sample_wall_caisson_clay",
       [](model::ProjectModel& m) { m.conditions.apparent_coef_method = 2; },
       [](model::CustomOptions& o) {
         o.surcharge_method = 1;
         o.negative_root_rule = 2;
       }},
      {"surcharge_2", "sample_wall_caisson_clay",
       [](model::ProjectModel& m) {
         m.conditions.apparent_coef_method = 3;
         yard_surcharge(m);
       },
       [](model::CustomOptions& o) {
         o.surcharge_method = 2;
         o.negative_root_rule = 3;
       }},
      // The clay below the seabed in its shallow band by the second method, the clay pressure
      // by its second formula, the seismic coefficient from its factors (0.10 x 1.0 x 1.0, the
      // sample's kh), and the options of the residual and front water, the backfill's vertical
      // component and the rounding of the coefficients turned.
      {"shallow_clay_2", "sample_wall_caisson_clay",
       [](model::ProjectModel& m) {
         model::ProjectConditions& c = m.conditions;
         c.shallow_clay_method = 2;
         c.clay_pressure_formula[0] = c.clay_pressure_formula[1] = 1;
         c.apparent_coef_method = 2;
         c.seismic_coef_mode = 1;
         for (int k = 0; k < 2; ++k) {
           c.regional_coef[k] = 0.10;
           c.ground_type_factor[k] = 1.0;
           c.importance_factor[k] = 1.0;
         }
       },
       [](model::CustomOptions& o) {
         o.residual_water_rule = 1;
         o.front_water_rule = 1;
         o.seismic_rounding = 1;
       }},
      // The first and third shallow clay methods, a load on the seabed in front of the wall,
      // the R.W.L. rule of the coefficient, and the backfill's vertical component left out.
      {"shallow_clay_1", "sample_lattice_block_clay",
       [](model::ProjectModel& m) {
         m.conditions.shallow_clay_method = 1;
         m.conditions.rwl_coef_rule = 1;
         m.conditions.seabed_surcharge[0] = 5.0;
         m.conditions.seabed_surcharge[1] = 2.5;
       },
       [](model::CustomOptions& o) { o.backfill_vertical_ignored = 1; }},
      {"shallow_clay_3", "sample_lattice_block_clay",
       [](model::ProjectModel& m) { m.conditions.shallow_clay_method = 3; }, {}},
      // On the wall sample's arbitrary ground surface the surcharge is given in ranges: one over
      // the storage yard behind the body (x 18 to 40), without the wall-top surcharge.
      // The inertia forces' design coefficient typed apart from the earth pressures' (0.15
      // against 0.10): the weights and the pull-out pages use the one, the earth pressure
      // pages the other, and the report names each for itself.
      {"inertia_kh", "sample_wall_caisson_clay",
       [](model::ProjectModel& m) { m.conditions.seismic_coef_inertia = 0.15; }, {}},
      {"surcharge_ranges", "sample_wall_caisson_clay",
       [](model::ProjectModel& m) {
         yard_surcharge(m);
         m.conditions.top_surcharges[0] = {};
       },
       {}},
      // The clay's shallow band by the second method with the backfill's vertical component
      // left out.
      {"shallow_clay_2_vertical", "sample_wall_caisson_clay",
       [](model::ProjectModel& m) { m.conditions.shallow_clay_method = 2; },
       [](model::CustomOptions& o) { o.backfill_vertical_ignored = 1; }},
  };
  return v;
}

// ---------------------------------------------------------------------------------------------
// Running them

struct Outcome {
  std::vector<std::string> failures;  // engines that stopped, with their messages
  std::string viewer_messages;        // PRANDEL's standard error
  int viewer_exit = -1;
};

// The eight engines and PRANDEL /PDF in dir.
Outcome run_chain(const fs::path& dir) {
  Outcome out;
  for (const char* engine : kEngineChain) {
    const int code = run_engine(dir, engine);
    if (code != 0) {
      out.failures.push_back(std::string(engine) + " exit " + std::to_string(code) + ": " +
                             qvt::engine::testing::work_file(dir, "stderr.txt"));
      return out;
    }
  }
  const std::string cmd = "cd '" + dir.string() + "' && QT_QPA_PLATFORM=offscreen '" QVT_BIN_DIR
                          "/PRANDEL' /PDF report.pdf </dev/null >/dev/null 2>viewer.txt";
  const int status = std::system(cmd.c_str());
  out.viewer_exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // Qt's own note on a machine without a runtime folder is no message of the viewer.
  const std::string messages = qvt::engine::testing::work_file(dir, "viewer.txt");
  for (const std::string& line : qvt::split_lines(messages))
    if (!line.empty() && line.rfind("QStandardPaths: ", 0) != 0) out.viewer_messages += line + "\n";
  return out;
}

// ---------------------------------------------------------------------------------------------
// Reading the print data

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// The source tree's templates: a template deleted there is gone for the test whatever copy a
// build folder still holds.
const fs::path& shipped_folder() {
  static const fs::path p = fs::path(QVT_SOURCE_DIR) / "data" / "templates";
  return p;
}

// A shipped template as the viewer reads it (nullopt, and a failure, when it does not parse).
const std::optional<qvt::viewer::Template>& shipped_template(const std::string& file) {
  static std::map<std::string, std::optional<qvt::viewer::Template>> cache;
  auto it = cache.find(file);
  if (it != cache.end()) return it->second;
  std::optional<qvt::viewer::Template> t;
  const auto bytes = qvt::read_file_bytes(shipped_folder() / file);
  int line = 0;
  std::string error;
  if (bytes) t = qvt::viewer::parse_template(file, *bytes, &line, &error);
  if (!t)
    ADD_FAILURE() << "shipped template " << file << " does not parse: line " << line << " "
                  << error;
  return cache.emplace(file, std::move(t)).first->second;
}

// The file a record's template name is found as in a folder (as the viewer looks it up).
std::optional<std::string> found_in(const fs::path& folder, const std::string& name) {
  for (const std::string& n : {name, upper(name)})
    if (fs::is_regular_file(folder / n)) return n;
  return std::nullopt;
}

void check_fields(const std::string& where, const qvt::viewer::Template& t,
                  const std::map<int, std::string>& fields);

// What all sections wrote into shipped templates: template file -> field numbers.
using Written = std::map<std::string, std::set<int>>;

// Reads every print data file of a section: every template it names is generated beside it or
// shipped, and every field written into a shipped template has its place there.
void check_print_data(const std::string& section, const fs::path& dir, Written& written) {
  const auto files = qvt::viewer::print_data_files(dir);
  EXPECT_GE(files.size(), 10u) << section;
  for (const fs::path& path : files) {
    const std::string where = section + " " + path.filename().string();
    std::string error;
    const auto pf = qvt::viewer::parse_print_data(path.filename().string(),
                                                  qvt::read_file_bytes(path).value_or(""), &error);
    if (!pf) {
      ADD_FAILURE() << where << ": " << error;
      continue;
    }
    for (const auto& p : pf->problems)
      ADD_FAILURE() << where << " line " << p.line << ": " << p.message;
    const qvt::viewer::Template* target = nullptr;
    std::string target_file;
    std::map<int, std::string> filled;  // the fields written into the target
    std::string placed_at;
    auto finish = [&] {
      if (target) check_fields(placed_at, *target, filled);
      filled.clear();
    };
    for (const qvt::viewer::PrintRecord& r : pf->records) {
      using K = qvt::viewer::PrintRecord;
      if (r.kind == K::field) {
        if (!target) continue;  // a generated template, or a notice the viewer shows
        written[target_file].insert(r.number);
        filled[r.number] = r.text;
        const bool placed =
            std::any_of(target->fields.begin(), target->fields.end(),
                        [&](const qvt::viewer::FieldSlot& s) { return s.number == r.number; });
        EXPECT_TRUE(placed) << where << " line " << r.line << ": field " << r.number << " ("
                            << r.text << ") has no place in " << target_file;
        continue;
      }
      if (r.kind != K::page && r.kind != K::block && r.kind != K::repeat_header) continue;
      finish();
      target = nullptr;
      placed_at = where + " line " + std::to_string(r.line);
      if (r.template_name.empty()) continue;
      if (found_in(dir, r.template_name)) continue;  // generated by the engine beside its data
      const auto file = found_in(shipped_folder(), r.template_name);
      if (!file) {
        ADD_FAILURE() << where << " line " << r.line << ": template " << r.template_name
                      << " is neither generated nor shipped";
        continue;
      }
      const auto& t = shipped_template(*file);
      if (!t) continue;
      target = &*t;
      target_file = *file;
      written[target_file];  // reached, even when no field is written
    }
    finish();
  }
}

// ---------------------------------------------------------------------------------------------
// Reading the laid-out pages

namespace vw = qvt::viewer;

// A number as the engines print one: blanks, a sign, digits with a point.
bool is_number(const std::string& text) {
  const std::size_t a = text.find_first_not_of(' ');
  if (a == std::string::npos) return false;
  const std::string s = text.substr(a, text.find_last_not_of(' ') - a + 1);
  std::size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
  int digits = 0, points = 0;
  for (; i < s.size(); ++i) {
    if (s[i] >= '0' && s[i] <= '9') ++digits;
    else if (s[i] == '.' && points == 0) ++points;
    else return false;
  }
  return digits > 0;
}

bool same_cell(const vw::Cell& a, const vw::Cell& b) {
  return a.character == b.character && a.covered == b.covered && a.script == b.script;
}

// The fields of one placed shipped template, written one at a time into it: a field may write
// only into blanks outside its own place (a text wider than its place runs on), never over the
// template's text or rules nor into what another field wrote. The numbers of fields that stand
// right under each other at the same column and width (a column of a table) end in one column.
void check_fields(const std::string& where, const vw::Template& t, const std::map<int, std::string>& fields) {
  const vw::Block blank = vw::compose(t, {});
  std::map<std::pair<int, int>, int> writer;              // (line, column) -> field
  std::map<std::tuple<int, int, char>, std::map<int, int>> number_ends;  // column -> line -> end
  for (const vw::FieldSlot& f : t.fields) {
    const auto it = fields.find(f.number);
    if (it == fields.end()) continue;
    const vw::Block one = vw::compose(t, {{f.number, it->second}});
    const vw::GridLine& before = blank.lines[static_cast<std::size_t>(f.line)];
    const vw::GridLine& after = one.lines[static_cast<std::size_t>(f.line)];
    int end = -1;
    for (std::size_t c = 0; c < std::max(before.size(), after.size()); ++c) {
      const vw::Cell was = c < before.size() ? before[c] : vw::Cell{};
      const vw::Cell now = c < after.size() ? after[c] : vw::Cell{};
      if (same_cell(was, now)) continue;
      end = static_cast<int>(c) + 1;
      const bool own = static_cast<int>(c) >= f.column && static_cast<int>(c) < f.column + f.width;
      if (!own && (!was.character.empty() || was.covered))
        ADD_FAILURE() << where << ": field " << f.number << " (\"" << it->second << "\") runs over \""
                      << (was.covered ? "(wide)" : was.character) << "\" on line " << f.line + 1 << " of "
                      << t.name << " at column " << c + 1;
      const auto [at, fresh] = writer.emplace(std::pair{f.line, static_cast<int>(c)}, f.number);
      if (!fresh && at->second != f.number)
        ADD_FAILURE() << where << ": fields " << at->second << " and " << f.number << " both write column "
                      << c + 1 << " of line " << f.line + 1 << " of " << t.name;
    }
    if (is_number(it->second) && end > 0) number_ends[{f.column, f.width, f.align}][f.line] = end;
  }
  for (const auto& [column, ends] : number_ends)
    for (const auto& [line, end] : ends) {
      const auto above = ends.find(line - 1);
      if (above != ends.end() && above->second != end)
        ADD_FAILURE() << where << ": in " << t.name << " the number of line " << line + 1 << " ends in column "
                      << end << ", the one right above it in the same column of fields in " << above->second;
    }
}

// The rules and texts of each laid-out page, figures apart: no text runs across a column rule,
// and every column rule stands at its foot on a rule across it, unless it runs on to the next
// page (a table the page break cuts).
void check_pages(const std::string& section, const vw::Report& r) {
  constexpr double eps = 0.5;
  const double body_bottom = vw::kBodyTop + vw::kGridLines * vw::kLinePitch;
  for (std::size_t n = 0; n < r.pages.size(); ++n) {
    const vw::Page& p = r.pages[n];
    const std::string where = section + " page " + std::to_string(n + 1) + " (" +
                              r.sections[static_cast<std::size_t>(p.report)].file + ")";
    auto in_figure = [&](const vw::LineItem& l) {
      for (const vw::FigureItem& f : p.figures)
        if (std::min(l.x1, l.x2) >= f.x1 - eps && std::max(l.x1, l.x2) <= f.x2 + eps &&
            std::min(l.y1, l.y2) >= f.y1 - eps && std::max(l.y1, l.y2) <= f.y2 + eps)
          return true;
      return false;
    };
    std::vector<vw::LineItem> verticals, horizontals;
    for (const vw::LineItem& l : p.lines) {
      if (in_figure(l)) continue;
      if (std::abs(l.x1 - l.x2) < eps && std::abs(l.y1 - l.y2) > eps)
        verticals.push_back({l.x1, std::min(l.y1, l.y2), l.x1, std::max(l.y1, l.y2), l.width, l.dash});
      else if (std::abs(l.y1 - l.y2) < eps)
        horizontals.push_back({std::min(l.x1, l.x2), l.y1, std::max(l.x1, l.x2), l.y1, l.width, l.dash});
    }
    auto line_of = [](double y) { return static_cast<int>((y - vw::kBodyTop) / vw::kLinePitch) + 1; };
    for (const vw::TextItem& t : p.texts) {
      if (t.grid_line < 0) continue;
      const double x1 = t.x, x2 = t.x + vw::text_columns(t.text) * vw::kColumnWidth;
      const double top = vw::kBodyTop + t.grid_line * vw::kLinePitch, bottom = top + vw::kLinePitch;
      for (const vw::LineItem& v : verticals)
        if (v.x1 > x1 + eps && v.x1 < x2 - eps && v.y1 < bottom - eps && v.y2 > top + eps) {
          ADD_FAILURE() << where << ": \"" << t.text << "\" on line " << t.grid_line + 1 << " runs across a column rule";
          break;
        }
    }
    std::sort(verticals.begin(), verticals.end(), [](const vw::LineItem& a, const vw::LineItem& b) {
      return std::tie(a.x1, a.y1) < std::tie(b.x1, b.y1);
    });
    for (std::size_t i = 0; i < verticals.size();) {
      const double x = verticals[i].x1;
      double foot = verticals[i].y2;
      std::size_t j = i + 1;
      for (; j < verticals.size() && std::abs(verticals[j].x1 - x) < eps && verticals[j].y1 <= foot + eps; ++j)
        foot = std::max(foot, verticals[j].y2);
      i = j;
      if (foot >= body_bottom - eps) continue;
      const bool closed = std::any_of(horizontals.begin(), horizontals.end(), [&](const vw::LineItem& h) {
        return std::abs(h.y1 - foot) < eps && h.x1 <= x + eps && h.x2 >= x - eps;
      });
      if (!closed)
        ADD_FAILURE() << where << ": the column rule at column " << (x - vw::kBodyLeft) / vw::kColumnWidth
                      << " ends open on line " << line_of(foot - eps);
    }
  }
}

// The engines' generated tables: a number is right-aligned (code 1) or a heading's or total's
// (code 3), never left-aligned as names and formulas are.
void check_generated_tables(const std::string& section, const fs::path& dir) {
  for (const auto& e : fs::directory_iterator(dir)) {
    if (upper(e.path().extension().string()) != ".PFM") continue;
    int line = 0;
    std::string error;
    const auto t = vw::parse_template(e.path().filename().string(),
                                      qvt::read_file_bytes(e.path()).value_or(""), &line, &error);
    if (!t || t->form != vw::Template::table) continue;
    for (std::size_t r = 0; r < t->rows.size(); ++r)
      for (std::size_t c = 0; c < t->rows[r].texts.size(); ++c)
        if (t->rows[r].align[c] == "2" && is_number(t->rows[r].texts[c]))
          ADD_FAILURE() << section << " " << t->name << " row " << r + 1 << " column " << c + 1 << ": the number \""
                        << t->rows[r].texts[c] << "\" is left-aligned";
  }
}

// Square metres are written one way across the report, "m$U2$Z" (m with a superscript 2), as the
// shipped templates write them: never the one-character "㎡" in the print data or in the
// engines' generated templates.
void check_square_metres(const std::string& section, const fs::path& dir) {
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string ext = upper(e.path().extension().string());
    if (ext != ".PDT" && ext != ".PFM") continue;
    const std::string text = qvt::cp932_to_utf8_lossy(qvt::read_file_bytes(e.path()).value_or(""));
    if (text.find("㎡") != std::string::npos)
      ADD_FAILURE() << section << " " << e.path().filename().string()
                    << ": square metres written as \"㎡\" instead of \"m$U2$Z\"";
  }
}

// ---------------------------------------------------------------------------------------------
// One value for each labelled quantity on a page

// A quantity that each page of the named reports (all reports when none is named) prints with
// one value, and the labels it is printed under as the page lays them out (a subscript in line
// with its letter: "q$S1$Z" reads "q1"). Another page's quantity is one more row. A quantity
// `across` the pages holds one value over all pages of the named reports together: one case's
// ground reaction page and the shear page that takes its values.
struct LabelledQuantity {
  std::vector<std::string> reports;
  const char* name;
  std::vector<std::string> labels;
  bool across = false;
};

const std::vector<std::string> kReactionPages = {"DM005HAN.PDT", "DM105HAN.PDT"};

const std::vector<LabelledQuantity> kLabelledQuantities = {
    {{"DM005HAN.PDT", "DM008SEN.PDT"}, "toe reaction (normal case)", {"q1", "前端 (つま先)"}, true},
    {{"DM105HAN.PDT", "DM108SEN.PDT"}, "toe reaction (seismic case)", {"q1", "前端 (つま先)"}, true},
    {{"DM005HAN.PDT", "DM008SEN.PDT"}, "heel reaction (normal case)", {"q2", "後端 (かかと)"}, true},
    {{"DM105HAN.PDT", "DM108SEN.PDT"}, "heel reaction (seismic case)", {"q2", "後端 (かかと)"}, true},
    {kReactionPages, "eccentricity", {"e"}},
    // kh is the earth pressures' design coefficient on every page; the inertia forces' is Kh.
    {{}, "design seismic coefficient of the earth pressures", {"kh"}, true},
    {{"DM0000CK.PDT"}, "friction coefficient", {"μ"}},
    {{"DM0000CK.PDT"}, "allowable shear stress", {"許容せん断応力度"}},
    {{"DM0000CK.PDT"}, "bearing capacity factor N-gamma", {"Ｎγ"}},
    {{"DM0000CK.PDT"}, "bearing capacity factor Nq", {"Ｎｑ"}},
    {{"DM0000CK.PDT"}, "cohesion of the bearing layer", {"粘着基準線での粘着力"}},
};

// The grid lines of a laid-out page as text, each character at its column.
std::vector<std::string> page_lines(const qvt::viewer::Page& page) {
  std::vector<const qvt::viewer::TextItem*> items;
  for (const qvt::viewer::TextItem& t : page.texts)
    if (t.grid_line >= 0 && t.grid_column >= 0) items.push_back(&t);
  std::stable_sort(items.begin(), items.end(), [](const auto* a, const auto* b) {
    return a->grid_line != b->grid_line ? a->grid_line < b->grid_line
                                        : a->grid_column < b->grid_column;
  });
  std::vector<std::string> lines;
  std::vector<int> ends;
  for (const qvt::viewer::TextItem* t : items) {
    const auto line = static_cast<std::size_t>(t->grid_line);
    if (lines.size() <= line) lines.resize(line + 1), ends.resize(line + 1, 0);
    if (ends[line] < t->grid_column) lines[line].append(t->grid_column - ends[line], ' ');
    lines[line] += t->text;
    ends[line] = std::max(ends[line], t->grid_column) + qvt::viewer::text_columns(t->text);
  }
  return lines;
}

// Where a line that gives one value goes on to another label after a wide gap ("kh ＝ 0.10
// 残留水位より上の重量 Σγh ＝ 43.200 kN/m2", "τs ＝ 35.102 ＜   τa ＝ 250.000"): the first
// run of three or more spaces that a number, a sign or an operator does not follow.
std::size_t next_label(const std::string& text) {
  static const std::vector<std::string> kGoesOn = {"＝", "＋", "－", "×", "／", "-", "("};
  for (std::size_t gap = text.find("   "); gap != std::string::npos;
       gap = text.find("   ", gap + 1)) {
    const std::size_t q = text.find_first_not_of(' ', gap);
    if (q == std::string::npos) return text.size();
    if (std::isdigit(static_cast<unsigned char>(text[q]))) continue;
    if (std::any_of(kGoesOn.begin(), kGoesOn.end(),
                    [&](const std::string& op) { return text.compare(q, op.size(), op) == 0; }))
      continue;
    return gap;
  }
  return text.size();
}

// The value a labelled line gives its quantity: after the label and its "＝" or "：", the last
// number before the unit ("kN", " m"), a full-width bracket or the next label, on the label's
// line and on the lines that continue its working ("＝ ..." below it). nullopt where the label
// stands without a value ("q1 を", "q2（後端）").
std::optional<std::string> value_after(const std::vector<std::string>& lines, std::size_t at,
                                       std::size_t from) {
  static const std::regex kValue(R"((^|[^0-9.])(-?[0-9]+(\.[0-9]+)?))");
  const std::string& line = lines[at];
  std::size_t p = line.find_first_not_of(' ', from);
  if (p == std::string::npos) return std::nullopt;
  const std::string sign = line.substr(p, 3);
  if (sign != "＝" && sign != "：") return std::nullopt;
  std::string text = line.substr(p + 3);
  std::size_t next = at + 1;
  for (;;) {
    std::size_t end = text.size();
    for (const char* unit : {"kN", " m", "（"}) end = std::min(end, text.find(unit));
    end = std::min(end, next_label(text));
    std::string value;
    const std::string part = text.substr(0, end);
    for (auto it = std::sregex_iterator(part.begin(), part.end(), kValue);
         it != std::sregex_iterator(); ++it)
      value = (*it)[2];
    if (end != text.size() || next >= lines.size()) {
      if (value.empty()) return std::nullopt;
      return value;
    }
    const std::size_t q = lines[next].find_first_not_of(' ');
    if (q == std::string::npos || lines[next].compare(q, 3, "＝") != 0) {
      if (value.empty()) return std::nullopt;
      return value;
    }
    text = lines[next++].substr(q + 3);
  }
}

bool word_character(unsigned char c) { return std::isalnum(c) || c == '_'; }

// Every page of the section's reports: a quantity of the list printed with two values on a page
// (or, held across pages, on the pages of its reports together) fails.
void check_one_value_per_quantity(const std::string& section, const qvt::viewer::Report& report) {
  std::vector<std::map<double, std::string>> across(kLabelledQuantities.size());
  for (std::size_t n = 0; n < report.pages.size(); ++n) {
    const qvt::viewer::Page& page = report.pages[n];
    const std::string& file = report.sections[static_cast<std::size_t>(page.report)].file;
    const std::vector<std::string> lines = page_lines(page);
    for (std::size_t k = 0; k < kLabelledQuantities.size(); ++k) {
      const LabelledQuantity& q = kLabelledQuantities[k];
      if (!q.reports.empty() &&
          std::find(q.reports.begin(), q.reports.end(), file) == q.reports.end())
        continue;
      std::map<double, std::string> page_values;  // value -> where it stands
      std::map<double, std::string>& values = q.across ? across[k] : page_values;
      for (std::size_t i = 0; i < lines.size(); ++i)
        for (const std::string& label : q.labels)
          for (std::size_t at = lines[i].find(label); at != std::string::npos;
               at = lines[i].find(label, at + 1)) {
            const std::size_t after = at + label.size();
            if (at > 0 && word_character(lines[i][at - 1])) continue;
            if (after < lines[i].size() && word_character(lines[i][after])) continue;
            const auto v = value_after(lines, i, after);
            if (v) values.emplace(std::stod(*v), file + " page " + std::to_string(n + 1) + ": " +
                                                     label + " = " + *v + " (line " +
                                                     std::to_string(i + 1) + ")");
          }
      if (!q.across && values.size() > 1) {
        std::string all;
        for (const auto& [v, where] : values) all += "\n  " + where;
        ADD_FAILURE() << section << " " << file << " page " << n + 1 << ": the " << q.name
                      << " is printed with " << values.size() << " values:" << all;
      }
    }
  }
  for (std::size_t k = 0; k < kLabelledQuantities.size(); ++k)
    if (across[k].size() > 1) {
      std::string all;
      for (const auto& [v, where] : across[k]) all += "\n  " + where;
      ADD_FAILURE() << section << ": the " << kLabelledQuantities[k].name << " is printed with "
                    << across[k].size() << " values:" << all;
    }
}

// ---------------------------------------------------------------------------------------------
// A sum written in symbols adds up to its printed total

// The sums a page writes as a formula of the symbols it lists above, each with its value:
// "ΣV ＝ W ＋ PAV ＋ FA ＋ FP ＋ PPV ＋ POV" under the lines "W ＝ 2682.682", "－FP ＝ 156.000"
// (a symbol listed with a minus sign is the negative of the value beside it) on the sliding
// pages, "V ＝ W ＋ PAV ＋ POV ＋ FA － |FP| － |PPV|" on the ground reaction pages. The engineer
// works the formula with those values; it must give the total the page prints.
const std::vector<std::string> kSumsInSymbols = {"ΣV", "V"};

// The value a page lists for a symbol, and whether the symbol is listed negated ("－FP ＝").
std::optional<double> listed_value(const std::vector<std::string>& lines, const std::string& sym) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    for (std::size_t at = lines[i].find(sym); at != std::string::npos;
         at = lines[i].find(sym, at + 1)) {
      const std::size_t after = at + sym.size();
      if (at > 0 && word_character(lines[i][at - 1])) continue;
      if (after < lines[i].size() && word_character(lines[i][after])) continue;
      const std::size_t sign = lines[i].find_first_not_of(' ', after);
      if (sign == std::string::npos || lines[i].compare(sign, 3, "＝") != 0) continue;
      // "R1 ＝ ΣV・μ ＝ 2258.022" gives R1 a value, not a formula's term its own.
      const std::size_t next = lines[i].find_first_not_of(' ', sign + 3);
      if (next == std::string::npos || !(std::isdigit(static_cast<unsigned char>(lines[i][next])) ||
                                         lines[i][next] == '-'))
        continue;
      const auto v = value_after(lines, i, after);
      if (!v) continue;
      const bool negated = at >= 3 && lines[i].compare(at - 3, 3, "－") == 0;
      return negated ? -std::stod(*v) : std::stod(*v);
    }
  return std::nullopt;
}

void check_sums_add_up(const std::string& section, const qvt::viewer::Report& report) {
  for (std::size_t n = 0; n < report.pages.size(); ++n) {
    const qvt::viewer::Page& page = report.pages[n];
    const std::string& file = report.sections[static_cast<std::size_t>(page.report)].file;
    const std::vector<std::string> lines = page_lines(page);
    for (const std::string& total : kSumsInSymbols)
      for (const std::string& line : lines) {
        const std::size_t p = line.find_first_not_of(' ');
        if (p == std::string::npos || line.compare(p, total.size() + 4, total + " ＝") != 0 ||
            line.find_first_of("0123456789") != std::string::npos)
          continue;
        // The formula's terms with their signs.
        std::istringstream terms(line.substr(p + total.size() + 4));
        std::string word;
        double sum = 0;
        int sign = 1;
        bool every_term_listed = true;
        std::string working;
        while (terms >> word) {
          if (word == "＋" || word == "－") {
            sign = word == "＋" ? 1 : -1;
            continue;
          }
          const auto v = listed_value(lines, word);
          if (!v) {
            every_term_listed = false;  // a term the options leave out prints no value
            break;
          }
          sum += sign * *v;
          working += (sign > 0 ? " + " : " - ") + word + "(" + std::to_string(*v) + ")";
        }
        const auto printed = listed_value(lines, total);
        if (!every_term_listed || !printed) continue;
        EXPECT_NEAR(sum, *printed, 0.002)
            << section << " " << file << " page " << n + 1 << ": " << total << " =" << working
            << " = " << sum << ", but the page prints " << total << " = " << *printed;
      }
  }
}

// ---------------------------------------------------------------------------------------------
// Typed values traceable to the page that lists them

// A page that prints a typed value where it is used names the place that lists it,
// "設計条件「外力」": the design conditions report and its heading 【外力】, which must be there.
// The dynamic water is typed, never computed: every page that prints it with a value, but the two
// that list the input, names that place.
void check_typed_values_traceable(const std::string& section, const qvt::viewer::Report& report) {
  const std::string conditions = "DM0000JK.PDT", checklist = "DM0000CK.PDT";
  const std::string mark = "設計条件「", heading_open = "【", close_mark = "」";
  std::set<std::string> headings;
  for (const qvt::viewer::Page& page : report.pages) {
    if (report.sections[static_cast<std::size_t>(page.report)].file != conditions) continue;
    for (const std::string& line : page_lines(page))
      for (std::size_t at = line.find(heading_open); at != std::string::npos;
           at = line.find(heading_open, at + 1)) {
        const std::size_t end = line.find("】", at);
        if (end != std::string::npos)
          headings.insert(line.substr(at + heading_open.size(), end - at - heading_open.size()));
      }
  }
  for (std::size_t n = 0; n < report.pages.size(); ++n) {
    const qvt::viewer::Page& page = report.pages[n];
    const std::string& file = report.sections[static_cast<std::size_t>(page.report)].file;
    bool dynamic_water = false, names_loads = false;
    for (const std::string& line : page_lines(page)) {
      dynamic_water = dynamic_water || (line.find("動水圧") != std::string::npos &&
                                        line.find_first_of("0123456789") != std::string::npos);
      for (std::size_t at = line.find(mark); at != std::string::npos;
           at = line.find(mark, at + 1)) {
        const std::size_t from = at + mark.size(), end = line.find(close_mark, from);
        const std::string name = line.substr(from, end == std::string::npos ? 0 : end - from);
        names_loads = names_loads || name == "外力";
        EXPECT_TRUE(headings.count(name))
            << section << " " << file << " page " << n + 1 << ": \"" << mark << name
            << "」\" names no heading of the design conditions report";
      }
    }
    if (dynamic_water && file != conditions && file != checklist) {
      EXPECT_TRUE(names_loads) << section << " " << file << " page " << n + 1
                               << ": the dynamic water is printed without where it is typed";
    }
  }
}

// Shipped templates no section of this table reaches, listed so that a template newly reached or
// newly left out is seen. The per-engine report tests hold them against their writers with
// hand-set results: the liquefaction pages (E_*, EKI_DAT), the interpolated and residual water
// pages (HOKAN*, RWL_KYO2, JS_DTSM3) and the surcharge page of a load on the seabed slope
// (JKJU_TT1) in engines/tolmire/tests; the sliding (JS_KA*, JY_KA*), ground reaction (JS_HA*,
// JY_HA*, JS_HAN*, JY_HAN*) and bearing (JJ_SIJ*) pages of the other bases, frictions and floating
// bodies in engines/meritan/tests; the shear and toe pages (JJ_SE*, JJ_TAN*) in
// engines/jorpela/tests. QVT_HKG1 and QVT_HKG2 are the eccentric inclined load pages the front
// end's results write after the run, not the engines.
const std::set<std::string> kReachedOnlyByEngineTests = {
    "EKI_DAT.PFM", "E_JDAHD1.PFM", "E_JDAT1.PFM", "E_JDAT11.PFM", "E_JDAT2.PFM", "E_JDAT22.PFM",
    "E_JDATHD.PFM", "E_SDAT1.PFM", "E_SDAT2.PFM", "E_SDATHD.PFM", "E_TUKHD1.PFM", "E_TUKI1.PFM",
    "E_TUKI11.PFM", "E_TUKI2.PFM", "E_TUKIHD.PFM", "HOKAN11.PFM", "HOKAN12.PFM", "JJ_SE01B.PFM",
    "JJ_SE01e.PFM", "JJ_SE02B.PFM", "JJ_SE02e.PFM", "JJ_SE03B.PFM", "JJ_SE03e.PFM", "JJ_SE11B.PFM",
    "JJ_SE12B.PFM", "JJ_SEN03.PFM", "JJ_SIJ12.PFM", "JJ_SIJ13.PFM", "JJ_SIJ14.PFM", "JJ_TAN01.PFM",
    "JJ_TAN03.PFM", "JKJU_TT1.PFM", "JS_DTSM3.PFM", "JS_HA01B.PFM", "JS_HA01e.PFM", "JS_HA02B.PFM",
    "JS_HA02e.PFM", "JS_HA11B.PFM", "JS_HA12B.PFM", "JS_HAN05.PFM", "JS_HAN14.PFM", "JS_HAN15.PFM",
    "JS_KA01M.PFM", "JS_KA03M.PFM", "JS_KA0BK.PFM", "JS_KA0BM.PFM", "JS_KA11M.PFM", "JS_KA1BK.PFM",
    "JS_KA1BM.PFM", "JS_KA1eM.PFM", "JS_KA3BK.PFM", "JS_KA3BM.PFM", "JS_KA3eM.PFM", "JS_KA4eM.PFM",
    "JS_KAT03.PFM", "JS_KAT11.PFM", "JS_KAT1e.PFM", "JS_KAT3e.PFM", "JS_KAT4e.PFM", "JS_KAT5A.PFM",
    "JS_KAT5M.PFM", "JS_KAT5N.PFM", "JY_HA01B.PFM", "JY_HA01e.PFM", "JY_HA02B.PFM", "JY_HA02e.PFM",
    "JY_HA11B.PFM", "JY_HA12B.PFM", "JY_HA21B.PFM", "JY_HA22B.PFM", "JY_HAN04.PFM", "JY_HAN13.PFM",
    "JY_HAN14.PFM", "JY_HAN24.PFM", "JY_KA01M.PFM", "JY_KA03M.PFM", "JY_KA0BK.PFM", "JY_KA0BM.PFM",
    "JY_KA11M.PFM", "JY_KA1BK.PFM", "JY_KA1BM.PFM", "JY_KA1eM.PFM", "JY_KA3BK.PFM", "JY_KA3BM.PFM",
    "JY_KA3eM.PFM", "JY_KA4eM.PFM", "JY_KAT03.PFM", "JY_KAT11.PFM", "JY_KAT1e.PFM", "JY_KAT3e.PFM",
    "JY_KAT4e.PFM", "JY_KAT5A.PFM", "JY_KAT5M.PFM", "JY_KAT5N.PFM", "QVT_HKG1.PFM", "QVT_HKG2.PFM",
    "RWL_KYO2.PFM",
};

TEST(ReportCoverage, EverySectionRendersWithEveryFieldInItsPlaceAndEveryPlaceFilled) {
  qvt::testing::TempDir root;
  const auto& table = variants();
  for (const Variant& v : table) {
    const fs::path dir = root.path() / v.name;
    fs::create_directories(dir);
    qvt::engine::testing::write_project_input(
        dir, fs::path(QVT_SOURCE_DIR) / "data" / "samples" / v.sample, v.change);
    if (v.options) {
      model::CustomOptions o;
      ASSERT_TRUE(model::read_custom_options(dir / model::kOptionsFileName, o)) << v.name;
      v.options(o);
      ASSERT_TRUE(model::write_custom_options(dir / model::kOptionsFileName, o)) << v.name;
    }
  }
  if (::testing::Test::HasFatalFailure() || ::testing::Test::HasFailure()) return;

  // The sections run side by side, each in its own folder.
  std::vector<Outcome> outcomes(table.size());
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> workers;
  const unsigned n = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  for (unsigned w = 0; w < n; ++w)
    workers.emplace_back([&] {
      for (std::size_t i; (i = next++) < table.size();)
        outcomes[i] = run_chain(root.path() / table[i].name);
    });
  for (std::thread& t : workers) t.join();

  Written written;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const std::string name = table[i].name;
    const Outcome& o = outcomes[i];
    for (const std::string& f : o.failures) ADD_FAILURE() << name << ": " << f;
    if (!o.failures.empty()) continue;
    EXPECT_EQ(o.viewer_exit, 0) << name << ": " << o.viewer_messages;
    // Missing templates ("帳票様式 … がありません"), figures and unreadable lines are
    // all messages of the viewer; a whole report renders without one.
    EXPECT_EQ(o.viewer_messages, "") << name;
    const fs::path dir = root.path() / name;
    check_print_data(name, dir, written);
    check_generated_tables(name, dir);
    check_square_metres(name, dir);
    const qvt::viewer::Report report = qvt::viewer::layout_report(
        qvt::viewer::print_data_files(dir),
        {{dir, shipped_folder()}, {dir, fs::path(QVT_BIN_DIR) / "figures"}});
    check_pages(name, report);
    check_one_value_per_quantity(name, report);
    check_typed_values_traceable(name, report);
    check_sums_add_up(name, report);
  }

  // Every place of every shipped template reached is filled by some section.
  for (const auto& [file, fields] : written) {
    const auto& t = shipped_template(file);
    if (!t) continue;
    for (const qvt::viewer::FieldSlot& s : t->fields)
      EXPECT_TRUE(fields.count(s.number)) << file << ": no section writes field " << s.number;
  }
  // And the shipped templates no section reaches are the listed ones.
  std::set<std::string> unreached;
  for (const auto& e : fs::directory_iterator(shipped_folder())) {
    if (e.path().extension() != ".PFM") continue;
    const std::string file = e.path().filename().string();
    if (!written.count(file)) unreached.insert(file);
  }
  std::string list;
  for (const std::string& f : unreached) list += f + " ";
  EXPECT_EQ(unreached, kReachedOnlyByEngineTests) << "unreached: " << list;
}

// The build's copy of the templates, which the programs read, is the source tree's: a template
// deleted or renamed there is gone beside the programs too.
TEST(ShippedTemplateFields, TheBuildCopiesExactlyTheSourceTreesTemplates) {
  auto names = [](const fs::path& folder) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(folder))
      if (e.path().extension() == ".PFM") out.insert(e.path().filename().string());
    return out;
  };
  EXPECT_EQ(names(fs::path(QVT_BIN_DIR) / "templates"), names(shipped_folder()));
}

// Where every field of every shipped template stands: a line per template, each field as
// NN:LINE.COLUMN+WIDTH (lines and columns from 1) with its alignment when not left. A field moved
// by one column fails here; after an intended edit QVT_UPDATE_GOLDENS=1 writes the list anew.
TEST(ShippedTemplateFields, StandWhereTheGoldenListHoldsThem) {
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(shipped_folder()))
    if (e.path().extension() == ".PFM") files.push_back(e.path().filename().string());
  std::sort(files.begin(), files.end());
  std::map<std::string, std::string> now;
  std::string text = "# template  field:line.column+width[alignment], lines and columns from 1\n";
  for (const std::string& f : files) {
    const auto& t = shipped_template(f);
    if (!t) continue;
    std::ostringstream line;
    for (const qvt::viewer::FieldSlot& s : t->fields) {
      line << ' ' << (s.number < 10 ? "0" : "") << s.number << ':' << s.line + 1 << '.' << s.column + 1 << '+'
           << s.width;
      if (s.align != '<') line << s.align;
    }
    now[f] = line.str();
    text += f + line.str() + "\n";
  }
  const fs::path golden = fs::path(QVT_SOURCE_DIR) / "data" / "tests" / "golden" / "template_fields.txt";
  if (qvt::testing::update_switch_on("QVT_UPDATE_GOLDENS")) {
    fs::create_directories(golden.parent_path());
    ASSERT_TRUE(qvt::write_file_bytes(golden, text));
    std::printf("wrote %s\n", golden.string().c_str());
    return;
  }
  const auto bytes = qvt::read_file_bytes(golden);
  ASSERT_TRUE(bytes) << golden << " is missing (QVT_UPDATE_GOLDENS=1 writes it)";
  std::map<std::string, std::string> held;
  for (const std::string& l : qvt::split_lines(*bytes)) {
    if (l.empty() || l[0] == '#') continue;
    const std::size_t blank = l.find(' ');
    held[l.substr(0, blank)] = blank == std::string::npos ? "" : l.substr(blank);
  }
  for (const auto& [file, fields] : now) {
    const auto it = held.find(file);
    if (it == held.end()) ADD_FAILURE() << file << " is not in the golden list:" << fields;
    else EXPECT_EQ(it->second, fields) << file << " (golden first, the template now second)";
  }
  for (const auto& [file, fields] : held)
    if (!now.count(file)) ADD_FAILURE() << file << " is in the golden list but no longer shipped";
}

}  // namespace
