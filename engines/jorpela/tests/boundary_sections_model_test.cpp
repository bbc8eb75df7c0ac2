// Sound sections at the edges of what the engines hand one another, run through the whole
// chain as the front end runs it: soil layers a millimetre thick beside the levels where the
// earth pressure engine puts boundaries of its own.
#include "common/check_summary_format.h"
#include "common/check_verdict.h"
#include "common/textfile.h"
#include "engines/common/tests/sample_work_folder.h"
#include "engines/jorpela/jorpela.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace qvt::jorpela {
namespace {

namespace fs = std::filesystem;
using engine::testing::run_engine;
using engine::testing::work_file;
using engine::testing::write_sample_input;

// Runs the eight engines; true when every one ended with 0. The summary the last one wrote.
bool run_chain(const fs::path& dir, CheckSummary& summary) {
  for (const char* program : engine::testing::kEngineChain)
    if (run_engine(dir, program) != 0) {
      ADD_FAILURE() << program << " stopped:\n" << work_file(dir, "stderr.txt");
      return false;
    }
  const auto anz = read_lines(dir / "CAL_ANZ.DAT");
  if (!anz) return false;
  const auto parsed = parse_check_summary(*anz);
  if (!parsed) return false;
  summary = *parsed;
  return true;
}

// Splits the soil layer of `side` that holds level z strictly inside into two at z: a new
// action point at z, the layer above keeps its values, the one below is a copy of it.
void split_layer_at(model::ProjectModel& m, int side, double z) {
  model::ProjectConditions& c = m.conditions;
  model::PressurePointList& p = c.pressure_points[side];
  auto& layers = c.soil_layers[side];
  for (int k = 0; k + 1 < p.count; ++k) {
    if (!(p.y[k] > z && z > p.y[k + 1])) continue;
    for (int j = p.count; j > k + 1; --j) p.x[j] = p.x[j - 1], p.y[j] = p.y[j - 1];
    p.x[k + 1] = p.x[k], p.y[k + 1] = z;
    ++p.count;
    for (int j = p.count - 2; j > k; --j) layers[j] = layers[j - 1];
    layers[k].bottom_level = z;
    layers[k + 1].top_level = z;
    return;
  }
  FAIL() << "no layer of side " << side << " holds " << z;
}

// Moves the boundary between layers k and k + 1 of `side` (action point k + 1) to z.
void move_boundary(model::ProjectModel& m, int side, int k, double z) {
  model::ProjectConditions& c = m.conditions;
  c.pressure_points[side].y[k + 1] = z;
  c.soil_layers[side][k].bottom_level = z;
  c.soil_layers[side][k + 1].top_level = z;
}

// The block quay on improved soil (common/tests/sections): seabed and body top -10.0, body
// bottom -25.0, H.W.L. 1.8, L.W.L. 0.0, R.W.L. 0.6; behind the wall sand (phi 30) from 3.0 to
// -10.0 above clay, in front clay. The earth pressure engine puts boundaries of its own at the
// seabed, the water levels and the ground top; a layer a millimetre from one of them makes a
// record a millimetre thick, whose two ends round alike in one diagram and not in another.
struct ThinLayerCase {
  const char* name;
  int side;          // SIDE_ACTIVE (land) or SIDE_PASSIVE (sea)
  int move;          // -1: split the layer holding z; else move the boundary below layer `move`
  double z;
  bool sandy_front;  // the sea side's clay made sand (phi 30), so it has vertical items too
};

constexpr ThinLayerCase kThinLayerCases[] = {
    {"land boundary 1 mm above the seabed (sand)", SIDE_ACTIVE, -1, -9.999, false},
    {"land boundary 1 mm below the seabed (clay)", SIDE_ACTIVE, -1, -10.001, false},
    {"land sand reaching 1 mm below the body top", SIDE_ACTIVE, 0, -10.001, false},
    {"land clay reaching 1 mm above the body top", SIDE_ACTIVE, 0, -9.999, false},
    {"land boundary 1 mm above the R.W.L.", SIDE_ACTIVE, -1, 0.601, false},
    {"land boundary 1 mm below the R.W.L.", SIDE_ACTIVE, -1, 0.599, false},
    {"land boundary 1 mm above the L.W.L.", SIDE_ACTIVE, -1, 0.001, false},
    {"land boundary 1 mm below the L.W.L.", SIDE_ACTIVE, -1, -0.001, false},
    {"land boundary 1 mm above the H.W.L.", SIDE_ACTIVE, -1, 1.801, false},
    {"land boundary 1 mm below the H.W.L.", SIDE_ACTIVE, -1, 1.799, false},
    {"land boundary 1 mm above the body bottom", SIDE_ACTIVE, -1, -24.999, false},
    {"sea boundary 1 mm below the seabed (clay)", SIDE_PASSIVE, -1, -10.001, false},
    {"sea boundary 1 mm below the seabed (sand)", SIDE_PASSIVE, -1, -10.001, true},
    {"sea boundary 1 mm above the body bottom (sand)", SIDE_PASSIVE, -1, -24.999, true},
};

void sandy_front(model::ProjectModel& m) {
  model::SoilLayer& l = m.conditions.soil_layers[SIDE_PASSIVE][0];
  l.soil_type = 0, l.phi = 30, l.cohesion = 0, l.cohesion_gradient = 0;
}

// A layer a millimetre thick adds or moves nothing but a millimetre of ground: every check of
// the section comes out as without it. Each load item's force and moment are rounded to 0.001
// and a factor is rounded down to 0.001, so the two runs may differ in the last places of a
// factor and by a few thousandths of a kN/m2 in a stress; a boundary moved by 1 mm moves a
// clay layer's cohesion by 2 kN/m2 a metre x 0.001 m and a pressure by some 0.02 kN/m2.
TEST(BoundarySections, LayersAMillimetreFromTheEnginesOwnBoundariesComputeAsWithoutThem) {
  for (bool sandy : {false, true}) {
    qvt::testing::TempDir base_dir;
    write_sample_input(base_dir.path(), "sample_block_quay",
                       [&](model::ProjectModel& m) { if (sandy) sandy_front(m); });
    CheckSummary base;
    ASSERT_TRUE(run_chain(base_dir.path(), base));
    for (const ThinLayerCase& t : kThinLayerCases) {
      if (t.sandy_front != sandy) continue;
      SCOPED_TRACE(t.name);
      qvt::testing::TempDir dir;
      write_sample_input(dir.path(), "sample_block_quay", [&](model::ProjectModel& m) {
        if (sandy) sandy_front(m);
        if (t.move < 0) split_layer_at(m, t.side, t.z);
        else move_boundary(m, t.side, t.move, t.z);
      });
      CheckSummary s;
      if (!run_chain(dir.path(), s)) continue;
      for (int c = 0; c < 2; ++c) {
        for (int k = 0; k < CHECK_LINE_COUNT; ++k) {
          const CheckLine got = check_summary_line(s, c, k), want = check_summary_line(base, c, k);
          const double tolerance = 0.002 * std::max(1.0, std::fabs(want.value));
          EXPECT_NEAR(got.value, want.value, tolerance) << "case " << c << " line " << k;
          EXPECT_EQ(got.failed, want.failed) << "case " << c << " line " << k;
        }
      }
    }
  }
}


}  // namespace
}  // namespace qvt::jorpela
