// The earth pressure figure: page frames, the page rotation, scales and positions worked by
// hand, label placement and the level column.
#include "engines/common/engine_entry.h"
#include "engines/tolmire/dat_report.h"
#include "engines/tolmire/figure_page.h"
#include "engines/common/tests/figure_texts.h"
#include "engines/tolmire/tests/report_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace qvt::tolmire::testing {
namespace {

std::string stop_text(const std::function<void()>& f) {
  try {
    f();
  } catch (const engine::EngineStop& s) {
    return s.messages.empty() ? "<silent>" : cp932_to_utf8_lossy(s.messages[0].text);
  }
  return {};
}

std::size_t count(const std::string& s, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
  return n;
}

// The part numbers of each diagram in the order written: the numbers stand after every line
// and label, each diagram's counted from 1 (active, passive, residual water).
std::vector<std::vector<int>> part_numbers(const std::string& fig) {
  std::vector<std::vector<int>> runs;
  std::size_t at = 0;
  while ((at = fig.find("   60   60   90 2\n", at)) != std::string::npos) {
    at += 18;
    const std::size_t end = fig.find('\n', at);
    const std::string t = fig.substr(at, end - at);
    if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos) continue;
    const int n = std::stoi(t);
    if (n == 1 || runs.empty()) runs.emplace_back();
    runs.back().push_back(n);
  }
  return runs;
}

TEST(FigurePageTest, PortraitAndLandscapeFramesByteForByte) {
  qvt::testing::TempDir dir;
  FigureLayout portrait, landscape;
  init_figure_layout(portrait);
  layout_pressure_figure(landscape);
  for (auto* l : {&portrait, &landscape}) {
    engine::FigureFile f;
    ASSERT_TRUE(f.open(dir / (l == &portrait ? "P.PZK" : "L.PZK"), {}));
    draw_page_frame(f, *l, "C");
    ASSERT_TRUE(f.close({}));
  }
  EXPECT_EQ(*read_file_bytes(dir / "P.PZK"),
            "Q    0    0 3900 5900 0 3\r\nL    0  300 3900  300 0 3\r\n"
            "K  100  225  150  150 0 3\r\nC\r\n");
  EXPECT_EQ(*read_file_bytes(dir / "L.PZK"),
            "Q    0 5900 3900    0 0 3\r\nL  300 5900  300    0 0 3\r\n"
            "K  225 5800  150  150 90 3\r\nC\r\n");
}

TEST(FigurePageTest, TheLandscapeRotationWorksInDoublesAndTruncates) {
  FigureLayout l;
  layout_pressure_figure(l);
  EXPECT_GT(l.page_cos, 0.0);  // cos 90 degrees from the library: 6.1e-17, not 0
  EXPECT_LT(l.page_cos, 1e-16);
  // A drawing point (x, y) lands at page (y, 5900 - x); the tiny cosine term of a negative x
  // takes an exact 670 just below it.
  EXPECT_EQ(to_page(l, 1000, 670, "F.PZK").x, 670);
  EXPECT_EQ(to_page(l, 1000, 670, "F.PZK").y, 4900);
  EXPECT_EQ(to_page(l, -1000, 670, "F.PZK").x, 669);
  EXPECT_EQ(stop_text([&] { to_page(l, std::nan(""), 0, "F.PZK"); }),
            "(ERROR)-図の座標値が範囲を超えました.(F.PZK)");
  EXPECT_EQ(stop_text([&] { to_page(l, 0, 1e12, "F.PZK"); }),
            "(ERROR)-図の座標値が範囲を超えました.(F.PZK)");
}

// Ground top +3.0, boundaries down to -10.0, active 0 to 26.0, passive 10.0 to 30.0, no
// residual water. Land boundaries +3.0, -3.0, -10.0; the sea top 0.00005 below -3.0.
struct SimpleCase {
  std::unique_ptr<engine::ConditionData> cd = std::make_unique<engine::ConditionData>();
  std::unique_ptr<TolmireData> data = std::make_unique<TolmireData>();
  SimpleCase() {
    cd->water_levels[1] = 2.9;   // L.W.L.: its label overlaps the one of +3.0
    cd->water_levels[2] = -3.0;  // R.W.L. on a land boundary
    engine::PressureWorkFile& w = data->work;
    w.header = {0, 0, 0, 0, 3, 2, 0, 0, 0};
    w.land[0].top_level = 3.0;
    w.land[0].thickness = 6.0;
    w.land[1].top_level = -3.0;
    w.land[1].thickness = 7.0;
    w.land[2].top_level = -10.0;
    w.active[0].horizontal_top = 0;
    w.active[0].horizontal_bottom = 12;
    w.active[1].horizontal_top = 12;
    w.active[1].horizontal_bottom = 26;
    w.sea[0].top_level = -3.00005;
    w.sea[0].thickness = 6.99995;
    w.sea[1].top_level = -10.0;
    w.passive[0].passive_top = 10;
    w.passive[0].passive_bottom = 30;
  }
  // The sea side as one layer from the top to -6.5 and fourteen 0.25 m thick down to -10, the
  // passive pressure 10 at the top, 16 at -6.5 and 1 kN/m2 more a layer, to 30 at -10.
  void thin_sea_layers() {
    engine::PressureWorkFile& w = data->work;
    w.header.sea_boundary_count = 16;
    w.sea[0].thickness = 3.49995;
    w.passive[0].passive_bottom = 16;
    for (int k = 1; k <= 15; ++k) {
      const auto i = static_cast<std::size_t>(k);
      w.sea[i].top_level = -6.5 - 0.25 * (k - 1);
      w.sea[i].thickness = k < 15 ? 0.25 : 0;
      w.passive[i].passive_top = 15 + k;
      w.passive[i].passive_bottom = 16 + k;
    }
  }
  // The land side as one layer from +3 to -3, one to -6.5 and fourteen 0.25 m thick down to
  // -10, the active pressure 12 at -3, 16 at -6.5 and 1 kN/m2 more a layer, to 30 at -10.
  void thin_land_layers() {
    engine::PressureWorkFile& w = data->work;
    w.header.land_boundary_count = 17;
    w.land[1].thickness = 3.5;
    w.active[1].horizontal_bottom = 16;
    for (int k = 2; k <= 16; ++k) {
      const auto i = static_cast<std::size_t>(k);
      w.land[i].top_level = -6.5 - 0.25 * (k - 2);
      w.land[i].thickness = k < 16 ? 0.25 : 0;
      w.active[i].horizontal_top = 14 + k;
      w.active[i].horizontal_bottom = 15 + k;
    }
  }
  // The sea side's layers from the top down, each its top level, thickness and passive pressure
  // at its top and bottom, and the last boundary at `bottom`.
  struct SeaLayer {
    double top, thickness, passive_top, passive_bottom;
  };
  void sea_layers(const std::vector<SeaLayer>& layers, double bottom) {
    engine::PressureWorkFile& w = data->work;
    w.header.sea_boundary_count = static_cast<int>(layers.size()) + 1;
    for (std::size_t i = 0; i < layers.size(); ++i) {
      w.sea[i].top_level = layers[i].top;
      w.sea[i].thickness = layers[i].thickness;
      w.passive[i].passive_top = layers[i].passive_top;
      w.passive[i].passive_bottom = layers[i].passive_bottom;
    }
    w.sea[layers.size()].top_level = bottom;
  }
  // Every level moved by `dy`, the section standing elsewhere.
  void move(double dy) {
    engine::PressureWorkFile& w = data->work;
    for (int i = 0; i < w.header.land_boundary_count; ++i) w.land[static_cast<std::size_t>(i)].top_level += dy;
    for (int i = 0; i < w.header.sea_boundary_count; ++i) w.sea[static_cast<std::size_t>(i)].top_level += dy;
    for (double& v : cd->water_levels) v += dy;
    seabed += dy;
  }
  double seabed = -3.0;
  std::string draw(const qvt::testing::TempDir& dir) {
    engine::PrintFile report;
    engine::open_or_stop(report, dir / "R.PDT");
    const ReportInput in{*cd, data->work, row_context(*cd, seabed), 0, "DAT_PRN1.DAT"};
    write_pressure_figure(report, in, *data, dir.path());
    engine::close_or_stop(report);
    EXPECT_EQ(read_utf8(dir / "R.PDT"), "$1                  DOATU_Z0.PZK\n$E  1\n");
    return read_utf8(dir / "DOATU_Z0.PZK");
  }
};

TEST(PressureFigureTest, ScalesAndPositionsWorkedByHand) {
  qvt::testing::TempDir dir;
  SimpleCase c;
  const std::string fig = c.draw(dir);
  // Pressures from -30 to 26: 3600 / 56 units per kN/m2, centred on -2 at 100 + 570 + 1800;
  // levels from +3 to -10: 2900 / 13 units per metre, centred on -3.5 at 2050. The wall line
  // p = 0 lies at drawing x 2598.57, truncated to 2598, page y 5900 - 2598.
  EXPECT_EQ(fig.rfind("DOATU_Z0.PZK  土圧・残留水圧図[常  時]\n46 67\n", 0), 0u);
  EXPECT_NE(fig.find("（土圧・残留水圧図）［常　時］\nL  600 3302 3500 3302 0 2\n"), std::string::npos)
      << fig;
  // Active bottom point: 26 kN/m2 at -10.0, drawing (4270, 3500).
  EXPECT_NE(fig.find("L 3500 3302 3500 1630 0 2\n"), std::string::npos) << fig;
  // The first layer (0 to 12): one triangle numbered at the mean of its page corners + (30, 15).
  // Corners (600, 3302), (1938, 3302), (1938, 2530): mean (1492, 3044.7).
  EXPECT_NE(fig.find("L 1938 3302 1938 2530 0 2\nL  600 3302 1938 2530 0 2\n"), std::string::npos);
  EXPECT_NE(fig.find("K 1522 3059   60   60   90 2\n1\n"), std::string::npos);
  EXPECT_EQ(count(fig, "（主働土圧図）"), 1u);
  EXPECT_EQ(count(fig, "（受働土圧図）"), 1u);
  EXPECT_EQ(count(fig, "（残留水圧図）"), 0u);  // no residual water
}

TEST(PressureFigureTest, LevelColumnAndOverlappingLabels) {
  qvt::testing::TempDir dir;
  SimpleCase c;
  const std::string fig = c.draw(dir);
  // +3.000 at drawing y 600; the L.W.L. +2.900 at 622 would overlap it and goes one row
  // (90 units) below the first label's box: start (5530, 690).
  EXPECT_NE(fig.find("K  585  370   60   60   90 2\n  +3.000 \n"), std::string::npos) << fig;
  EXPECT_NE(fig.find("K  675  370   60   60   90 2\n  +2.900 \nL  690  370  690  160 0 2\n"
                     "L  622  430  622  400 0 2\nL  622  400  690  370 0 2\n"),
            std::string::npos)
      << fig;
  // -3.0 once: a land boundary, the R.W.L. on it and the sea top 0.00005 below it.
  EXPECT_EQ(count(fig, "  -3.000 \n"), 1u);
  EXPECT_EQ(count(fig, " -10.000 \n"), 1u);
}

TEST(PressureFigureTest, ALayerWithoutPositivePressureIsNotDrawnOrNumbered) {
  qvt::testing::TempDir dir;
  SimpleCase c;
  c.data->work.active[0].horizontal_top = -4;
  c.data->work.active[0].horizontal_bottom = 0;
  const std::string fig = c.draw(dir);
  // One active part (the lower trapezoid: two triangles) and the passive ones.
  const std::vector<std::vector<int>> numbers = part_numbers(fig);
  ASSERT_EQ(numbers.size(), 2u) << fig;
  EXPECT_EQ(numbers[0], (std::vector<int>{1, 2})) << fig;
  // Cut in memory only where the sign changes inside a layer: this one keeps its record.
  EXPECT_EQ(c.data->work.land[0].top_level, 3.0);
}

TEST(PressureFigureTest, ResidualWaterBelowTheGroundTopLevelIsOnePart) {
  qvt::testing::TempDir dir;
  SimpleCase c;
  c.cd->water_levels[1] = 5.0;  // front level above the ground top: no corners at F
  c.data->work.summary.residual_water_intensity = 10.0;
  c.data->work.active[0].water_top = 4;
  c.data->work.active[1].water_bottom = 10;
  const std::string fig = c.draw(dir);
  ASSERT_NE(fig.find("（残留水圧図）"), std::string::npos) << fig;
  const std::vector<std::vector<int>> numbers = part_numbers(fig);
  ASSERT_EQ(numbers.size(), 3u) << fig;  // active, passive, residual water
  EXPECT_EQ(numbers[2], std::vector<int>{1}) << fig;
  EXPECT_EQ(count(fig, " pw="), 2u);
}

// No line of the figure runs through a part's number: a number that would stand on the lines
// of a thin part moves inside it to where it fits, or, where it fits nowhere inside, beside the
// part across its wall edge. A part number is written turned a quarter, 60 across toward
// smaller x and 30 a digit along toward smaller y from its point.
TEST(PressureFigureTest, NoLineRunsThroughAPartNumber) {
  struct Case {
    const char* name;
    double active_top, active_bottom, water_top;
    bool thin_sea = false;
    bool millimetre_foot = false;
  };
  const Case cases[] = {
      {"the simple case", 0, 12, 0},
      {"a thin first active layer, 0.5 to 1.0 kN/m2", 0.5, 1.0, 0},
      {"a thin top of the residual water, 0.3 kN/m2", 0, 12, 0.3},
      // Their numbers stand beside the wall in the active diagram, whose lower part's dashed
      // line runs to the wall's foot among them.
      {"fourteen thin sea layers", 0, 12, 0, true},
      // A sea layer 1 mm thick from -6.5, the passive pressure from 20 to 30 in it: levels
      // from +3 to -10.001 give 2900 / 13.001 = 223.06 units a metre about -3.5005 at 2050,
      // so -6.5 and -6.501 stand at 2719.06 and 2719.28, one page unit: its wall edge is a
      // point, and its two parts' numbers stood at their corners' mean, on the layer's lines.
      {"a sea layer a millimetre thick", 0, 12, 0, false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    qvt::testing::TempDir dir;
    SimpleCase c;
    if (k.thin_sea) c.thin_sea_layers();
    if (k.millimetre_foot)
      c.sea_layers({{-3.00005, 3.49995, 10, 20}, {-6.5, 0.001, 20, 30}, {-6.501, 3.5, 30, 31}},
                   -10.001);
    c.data->work.active[0].horizontal_top = k.active_top;
    c.data->work.active[0].horizontal_bottom = k.active_bottom;
    if (k.water_top > 0) {
      c.cd->water_levels[1] = 0.0;  // the front level under the ground top: three water parts
      c.data->work.summary.residual_water_intensity = 10.0;
      c.data->work.active[0].water_top = k.water_top;
      c.data->work.active[1].water_bottom = 10;
    }
    const std::string fig = c.draw(dir);
    std::vector<std::string> lines;
    for (std::size_t at = 0, next; at < fig.size(); at = next + 1) {
      next = fig.find('\n', at);
      if (next == std::string::npos) next = fig.size();
      lines.push_back(fig.substr(at, next - at));
    }
    struct Box {
      int x0, y0, x1, y1;
      std::string text;
    };
    std::vector<Box> numbers;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
      int x = 0, y = 0;
      if (std::sscanf(lines[i].c_str(), "K %d %d   60   60   90 2", &x, &y) != 2) continue;
      const std::string& t = lines[i + 1];
      if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos) continue;
      numbers.push_back({x - 60, y - 30 * static_cast<int>(t.size()), x, y, t});
    }
    EXPECT_GE(numbers.size(), k.water_top > 0 ? 7u : 4u);
    for (const std::string& l : lines) {
      int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      if (std::sscanf(l.c_str(), "L %d %d %d %d", &x1, &y1, &x2, &y2) != 4) continue;
      const int steps = std::max(1, static_cast<int>(std::hypot(x2 - x1, y2 - y1)));
      for (const Box& b : numbers)
        for (int s = 0; s <= steps; ++s) {
          const double x = x1 + (x2 - x1) * static_cast<double>(s) / steps;
          const double y = y1 + (y2 - y1) * static_cast<double>(s) / steps;
          if (x > b.x0 && x < b.x1 && y > b.y0 && y < b.y1) {
            ADD_FAILURE() << l << " through the number " << b.text << " at " << b.x1 << " " << b.y1;
            break;
          }
        }
    }
  }
}

// Value labels of layers thinner than a label is high stand in one column beside the diagram,
// each a row (90) below the one above it or at its own level, and drawn up from the captions'
// top where they would run past it (a label below would be led out across the captions' row); a
// side whose labels have room keeps them at their anchors. Levels from +3 to -10 over 2900
// units: 223.08 a metre, a 0.25 m layer 55.8 < 90. The bottom -10 at drawing y 3500, the
// captions' row 150 below it, 100 high: their top at 3550; a label's text stands from y - 15,
// page x = drawing y.
TEST(PressureFigureTest, ThinLayersValueLabelsStandInAColumn) {
  auto rows = [](const std::string& fig, const char* head) {
    std::vector<std::pair<int, int>> at;  // page x, page y of each label's text
    for (std::size_t i = fig.find(head); i != std::string::npos; i = fig.find(head, i + 1)) {
      const std::size_t k = fig.rfind("K ", i);
      int x = 0, y = 0;
      if (std::sscanf(fig.c_str() + k, "K %d %d", &x, &y) == 2) at.push_back({x, y});
    }
    return at;
  };
  {
    qvt::testing::TempDir dir;
    SimpleCase c;
    c.thin_sea_layers();
    const std::vector<std::pair<int, int>> at = rows(c.draw(dir), "\n pp=");
    // The first boundary (-3.00005), fourteen more and the bottom.
    ASSERT_EQ(at.size(), 16u);
    // Sixteen rows from -6.5 (drawing y 600 + 9.5 x 223.08 = 2719) would end at 2719 + 14 x 90
    // = 3979, past the captions' top: the last at 3550 (text at 3535), each above 90 less, the
    // second at 3550 - 14 x 90 = 2290, the first at its level, 600 + 6.00005 x 223.08 = 1938.5.
    EXPECT_EQ(at.back().first, 3535);
    EXPECT_EQ(at[1].first, 2275);
    EXPECT_EQ(at[0].first, 1923);
    for (std::size_t k = 1; k < at.size(); ++k) {
      EXPECT_EQ(at[k].second, at[0].second) << "row " << k << ": one column";
      if (k > 1) {
        EXPECT_EQ(at[k].first - at[k - 1].first, 90) << "row " << k;
      }
    }
  }
  {
    // The simple case's two passive labels (-3.0 and -10.0) stand at their anchors.
    qvt::testing::TempDir dir;
    SimpleCase c;
    const std::vector<std::pair<int, int>> at = rows(c.draw(dir), "\n pp=");
    ASSERT_EQ(at.size(), 2u);
    EXPECT_NE(at[0].second, at[1].second);
  }
}

// The section moved up or down draws its pressure parts where it draws them at 0: a level's
// place is its height above the figure's centre, a length, not the difference of two levels far
// from the datum (16,378.546 m lower, the binary noise of that difference put the wall line at
// page x 599, not 600, and a thin part's number fell elsewhere).
TEST(PressureFigureTest, ThePartsAreDrawnAlikeWhereverTheSectionStands) {
  const auto parts = [](double dy) {
    qvt::testing::TempDir dir;
    SimpleCase c;
    c.cd->water_levels[1] += dy;
    c.cd->water_levels[2] += dy;
    // The records past each side's last are empty (level 0) and stay so.
    for (auto& r : c.data->work.land) r.top_level += r.top_level != 0 ? dy : 0;
    for (auto& r : c.data->work.sea) r.top_level += r.top_level != 0 ? dy : 0;
    const std::string fig = c.draw(dir);
    // The active and passive parts, up to their captions; the level column's texts follow.
    return fig.substr(0, fig.find("（受働土圧図）"));
  };
  const std::string at_zero = parts(0);
  ASSERT_NE(at_zero.find("L  600 3302 3500 3302 0 2\n"), std::string::npos) << at_zero;
  for (double dy : {900.1, -965.3, 12345.678, 0.001, -0.009, -4999.999, -16378.546, 32765.688})
    EXPECT_EQ(parts(dy), at_zero) << "moved by " << dy;
}

TEST(PressureFigureTest, ZeroRangesStopTheRun) {
  qvt::testing::TempDir dir;
  SimpleCase c;
  for (auto& a : c.data->work.active) a = {};
  for (auto& p : c.data->work.passive) p = {};
  EXPECT_EQ(stop_text([&] { c.draw(dir); }),
            "(ERROR)-スケールの計算中にＸ方向の座標値が 0.0 になりました.");
  SimpleCase d;
  d.data->work.sea[1].top_level = 3.0;
  EXPECT_EQ(stop_text([&] { d.draw(dir); }),
            "(ERROR)-スケールの計算中にＹ方向の座標値が 0.0 になりました.");
}


// A wide residual water diagram leaves the earth diagrams narrow, and their captions, each 700
// long about its diagram's middle, would stand over each other. Active 0..26 with water 200 at
// the foot, passive 10..30: pressures from -30 to 226, 3600 / 256 = 14.0625 units per kN/m2;
// the active diagram 26 x 14.0625 = 365.6 wide, its caption from the wall -167 to +533; the
// passive one 421.9 wide, its caption about -211 from -561 to +139, over the active one. It
// moves out along its diagram to end a character (100) before the active one starts.
TEST(PressureFigureTest, NarrowDiagramsCaptionsStandApart) {
  qvt::testing::TempDir dir;
  SimpleCase c;
  c.data->work.summary.residual_water_intensity = 200;
  c.data->work.active[1].water_bottom = 200;
  const std::string fig = c.draw(dir);
  const auto along = [&](const char* caption) {
    const std::size_t at = fig.find(caption);
    EXPECT_NE(at, std::string::npos) << caption;
    int x = 0, y = 0;
    if (at != std::string::npos) {
      EXPECT_EQ(std::sscanf(fig.c_str() + fig.rfind("K ", at), "K %d %d", &x, &y), 2);
    }
    return std::pair{x, y};
  };
  const auto active = along("（主働土圧図）"), passive = along("（受働土圧図）");
  EXPECT_EQ(active.first, passive.first) << "one row";
  // Page y runs against drawing x: the passive caption lies 700 + 100 past the active one.
  EXPECT_EQ(passive.second - active.second, 800) << fig;
}

// Where thin layers crowd their numbers and labels, where a diagram narrows below a wide part,
// where the residual water diagram stands close beside the active one: every text clear.
TEST(PressureFigureTest, EveryTextClearOfTheOthersAndOfTheLines) {
  struct Case {
    const char* name;
    std::function<void(SimpleCase&)> make;
  };
  const Case cases[] = {
      {"the simple case", [](SimpleCase&) {}},
      {"fourteen thin sea layers", [](SimpleCase& c) { c.thin_sea_layers(); }},
      {"fourteen thin layers on either side",
       [](SimpleCase& c) {
         c.thin_sea_layers();
         c.thin_land_layers();
       }},
      {"fourteen thin land layers", [](SimpleCase& c) { c.thin_land_layers(); }},
      {"the active pressure falling from 40 to 5 at -3.0",
       [](SimpleCase& c) {
         c.data->work.active[0].horizontal_bottom = 40;
         c.data->work.active[1].horizontal_top = 5;
         c.data->work.active[1].horizontal_bottom = 6;
       }},
      {"residual water 10 beside thin sea layers",
       [](SimpleCase& c) {
         c.thin_sea_layers();
         c.cd->water_levels[1] = 0.0;
         c.data->work.summary.residual_water_intensity = 10.0;
         c.data->work.active[0].water_top = 0.3;
         c.data->work.active[1].water_bottom = 10;
       }},
      {"a wide residual water diagram",
       [](SimpleCase& c) {
         c.data->work.summary.residual_water_intensity = 200;
         c.data->work.active[1].water_bottom = 200;
       }},
      // The active labels' column drawn up from the frame's foot: the last one, " pa=28.000",
      // on the caption's row, its end just before the residual water diagram's caption.
      {"fourteen thin land layers beside residual water 10 from the L.W.L. 0.0",
       [](SimpleCase& c) {
         c.thin_land_layers();
         c.cd->water_levels[1] = 0.0;
         c.data->work.summary.residual_water_intensity = 10.0;
         c.data->work.active[0].water_top = 0.3;
         c.data->work.active[15].water_bottom = 10;
       }},
      // Three levels at the land's foot, 0.157 and 0.001 m apart, written with ten characters
      // 80 km below the datum: their column, drawn up from the foot, once reached down into the
      // captions' row, and 「-80354.000」 ran into 「（残留水圧図）」.
      {"levels crowding at the foot, 80 km below the datum, beside residual water",
       [](SimpleCase& c) {
         engine::PressureWorkFile& w = c.data->work;
         w.header.land_boundary_count = 5;
         w.land[1].thickness = 6.842;
         w.land[2].top_level = -9.842;
         w.land[2].thickness = 0.157;
         w.land[3].top_level = -9.999;
         w.land[3].thickness = 0.001;
         w.land[4].top_level = -10.0;
         w.active[1].horizontal_bottom = 20;
         w.active[2].horizontal_top = 20;
         w.active[2].horizontal_bottom = 20.5;
         w.active[3].horizontal_top = 20.5;
         w.active[3].horizontal_bottom = 20.6;
         c.cd->water_levels[1] = 0.0;
         w.summary.residual_water_intensity = 0.02;
         w.active[0].water_top = 0.01;
         w.active[3].water_bottom = 0.02;
         c.move(-80344.0);
       }},
      // Under a passive pressure of 90 at -6.0, a layer 0.2 m thick of 27 to 28, one a
      // millimetre thick and the pressure out again to 95: the labels of -6.0 and -6.201 stand
      // at one page point and the diagram's edge runs out under them. The second's leader along
      // its level ran under the first one's lower text, so it had no place and stood over the
      // edge; the first now makes room.
      {"a thin layer of a small passive pressure between two of larger ones",
       [](SimpleCase& c) {
         c.sea_layers({{-3.00005, 2.99995, 10, 90},
                       {-6.0, 0.2, 27, 28},
                       {-6.2, 0.001, 28, 28.002},
                       {-6.201, 3.799, 95, 212}},
                      -10.0);
       }},
      {"a wide residual water diagram from the ground top",
       [](SimpleCase& c) {
         c.cd->water_levels[1] = 5.0;
         c.data->work.summary.residual_water_intensity = 60;
         c.data->work.active[0].water_top = 40;
         c.data->work.active[1].water_bottom = 60;
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    qvt::testing::TempDir dir;
    SimpleCase c;
    k.make(c);
    const std::string fig = c.draw(dir);
    const std::vector<std::string> found = qvt::figure_testing::check_figure_texts(dir.path());
    std::string all;
    for (const std::string& f : found) all += f + "\n";
    EXPECT_TRUE(found.empty()) << all << fig;
  }
}

}  // namespace
}  // namespace qvt::tolmire::testing

