// The loads, water levels and layer labels of the condition figure, as page commands worked by
// hand.
#include "common/cp932.h"
#include "common/segment_box.h"
#include "common/tests/temp_dir.h"
#include "common/textfile.h"
#include "engines/common/tests/block_fixtures.h"
#include "engines/peludra/peludra.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qvt::peludra {
namespace {

using engine::FigureFile;
using engine::testing::empty_blocks;

std::string sj(const char* utf8) { return utf8_to_cp932_lossy(utf8); }

std::vector<std::string> drawn(const std::function<void(FigureFile&)>& draw) {
  qvt::testing::TempDir dir;
  FigureFile f;
  EXPECT_TRUE(f.open(dir / "F.PZK", {}));
  draw(f);
  EXPECT_TRUE(f.close({}));
  return split_lines(read_file_bytes(dir / "F.PZK").value_or(""));
}

// The records of `want` that are not in `lines`: each line record as it stands, each text record
// with its text line after it (the side writes its lines first, then its texts, once all are
// placed).
std::vector<std::string> missing_records(const std::vector<std::string>& lines,
                                         const std::vector<std::string>& want) {
  std::vector<std::string> missing;
  for (std::size_t i = 0; i < want.size(); ++i) {
    if (want[i].rfind("K ", 0) == 0 && i + 1 < want.size()) {
      const std::vector<std::string> pair{want[i], want[i + 1]};
      if (std::search(lines.begin(), lines.end(), pair.begin(), pair.end()) == lines.end())
        missing.push_back(want[i] + " / " + want[i + 1]);
      ++i;
    } else if (std::find(lines.begin(), lines.end(), want[i]) == lines.end()) {
      missing.push_back(want[i]);
    }
  }
  return missing;
}

int count_starting(const std::vector<std::string>& lines, const std::string& lead) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
    return l.rfind(lead, 0) == 0;
  }));
}

// 100 page units per metre; level -10 at page x 3000, x 0 at page y 4000, x 10 at 3000.
ConditionFigureState plain_state(double scale = 100) {
  ConditionFigureState st;
  engine::SectionFigureState& s = st.section;
  s.min_x = 0;
  s.max_x = 10;
  s.min_y = -10;
  s.max_y = 5;
  s.scale = scale;
  s.origin_x = 3000;
  s.origin_y = 4000;
  s.block_bottom_level = -10;
  return st;
}

TEST(ConditionWaterLevelsTest, CloseLevelsKeepTheirTextsApart) {
  // Scale 50: H.W.L 1.6 at page x 3000 - 580 = 2420, L.W.L 0.0 at 2500, 80 apart; the L.W.L
  // leader bends to 2420 + 112 = 2532. Leaders end at 4000 + 70 + 595 + 150 = 4815; texts at
  // 4000 + 70 + 525 = 4595; marks' tips at 4815 - 35 - 75 = 4705.
  auto d = empty_blocks();
  d->water_levels[0] = 1.6;
  d->water_levels[1] = 0.0;
  ConditionFigureState st = plain_state(50);
  const std::vector<std::string> lines =
      drawn([&](FigureFile& f) { draw_sea_side_conditions(f, *d, st); });
  const std::vector<std::string> head(lines.begin(), lines.begin() + 3);
  EXPECT_EQ(head, (std::vector<std::string>{"L 2420 4000 2420 4815 0 2",
                                            "K 2406 4595   70   70   90 2", "H.W.L  +1.600"}));
  const std::vector<std::string> low(lines.begin() + 9, lines.begin() + 14);
  EXPECT_EQ(low, (std::vector<std::string>{"L 2500 4000 2500 4035 0 2",
                                           "L 2500 4035 2532 4070 0 2",
                                           "L 2532 4070 2532 4815 0 2",
                                           "K 2518 4595   70   70   90 2", "L.W.L  +0.000"}));
  EXPECT_EQ(count_starting(lines, "L 2532 4705"), 1);
  // No sea-side layer: no layer line, no bottom line, no properties.
  EXPECT_EQ(lines.size(), 2 * (3 + 6) + 2u);
}

TEST(ConditionLayersTest, SeaLayersWithSlopeAndProperties) {
  auto d = empty_blocks();
  d->soil_layer_counts[engine::SIDE_PASSIVE] = 1;
  engine::SoilLayer& l = d->soil_layers[engine::SIDE_PASSIVE][0];
  l.top_level = -5;
  l.unit_weight_air = 18;
  l.unit_weight_submerged = 10;
  l.phi = 30;
  d->seabed_slope_angle = 10;  // degrees: 1600 * tan 10 = 282.1
  d->water_levels[0] = d->water_levels[1] = -20;  // off the layers' lines
  ConditionFigureState st = plain_state();
  const std::vector<std::string> lines =
      drawn([&](FigureFile& f) { draw_sea_side_conditions(f, *d, st); });
  // Seabed at page x 2500: the reference line, the sloped boundary, the level text at
  // (2486, 5600 - 35); the bottom -10 at 3000; the properties between them at Xm = 2750:
  // (2729, 5600 - 175 - 600 = 4825) and (2750 - 7 + 70 = 2813, 4825). The layer lies wholly
  // above the water, so its γ' is marked unused.
  const std::vector<std::string> want = {
      "L 2500 4100 2500 5600 0 2", "L 2500 4000 2782 5600 0 2", "K 2486 5565   70   70   90 2",
      "  -5.000", "L 3000 4000 3000 5600 0 2", "K 2986 5565   70   70   90 2", " -10.000",
      "K 2729 4825   70   70   90 2", sj("γ=18.000、γ'=－"), "K 2813 4825   70   70   90 2",
      sj("φ=30.0ﾟ")};
  const std::vector<std::string> layers(lines.end() - static_cast<long>(want.size()),
                                        lines.end());
  EXPECT_EQ(layers, want);
}

// The land side: a sand layer from +3 and a clay layer from -5 typed down to -9, the R.W.L. +0.6.
std::unique_ptr<engine::ConditionData> land_layers() {
  auto d = empty_blocks();
  d->water_levels[2] = 0.6;
  d->soil_layer_counts[engine::SIDE_ACTIVE] = 2;
  d->soil_layers[engine::SIDE_ACTIVE][0] = {3, -5, 18, 10, 0, 30, 0, 0, 0, 0};
  d->soil_layers[engine::SIDE_ACTIVE][1] = {-5, -9, 16, 6, 1, 0, 30, 2, 0, 0};
  return d;
}

TEST(ConditionLayersTest, LandLayersAndTheResidualLevel) {
  auto d = land_layers();
  ConditionFigureState st = plain_state();
  const std::vector<std::string> lines =
      drawn([&](FigureFile& f) { draw_land_side_conditions(f, *d, st); });
  // Yb = page y of x 10 = 3000, Y1 = 1400; texts at 1400 + 315 = 1715; the ground level text
  // below its line at 1700 + 84; properties at page y 3000 - 175 = 2825.
  const std::vector<std::string> want = {
      "L 1700 3000 1700 1400 0 2", "K 1784 1715   70   70   90 2", "  +3.000",
      "L 2500 3000 2500 1400 0 2", "K 2486 1715   70   70   90 2", "  -5.000",
      "K 2079 2825   70   70   90 2", sj("γ=18.000、γ'=10.000"), "K 2163 2825   70   70   90 2",
      sj("φ=30.0ﾟ"), "L 2900 3000 2900 1400 0 2", "K 2886 1715   70   70   90 2", "  -9.000",
      // The clay below the R.W.L. (-5 under +0.6) weighs with γ' alone.
      "K 2679 2825   70   70   90 2", sj("γ=－、γ'=6.000"), "K 2763 2825   70   70   90 2",
      sj("Ｃ=2.000･Ｚ+30.000"),
      // R.W.L at 3000 - 1060 = 1940, text at 1400 + 490 = 1890, mark's tip at 1990.
      "L 1940 3000 1940 1400 0 2", "K 1926 1890   70   70   90 2", "R.W.L  +0.600"};
  EXPECT_EQ(missing_records(lines, want), std::vector<std::string>{});
  EXPECT_EQ(count_starting(lines, "L "), 4 + 6);  // four lines, the R.W.L.'s mark
  EXPECT_EQ(count_starting(lines, "L 1940 1990"), 1);
}

// A layer's texts keep clear of its side's water lines: moved within the layer beside the line,
// where that leaves them room, else the line gives way to them. At 100 units a metre a layer's
// two texts take 0.3 + 1 characters before their x and 0.9 after it: 91 + 63 = 154 across.
// A clay of 4 m (-5 to -9, page x 2500 to 2900) with the R.W.L. -7 at its middle (2700): the
// texts move into the part above the line, 2500 to 2700, centred there: xm = 2600 + (91 - 63)
// / 2 = 2614, the unit weights at 2614 - 21 = 2593. A clay of 2 m (-5 to -7) with the R.W.L. -6
// at its middle: 100 a side leaves no room; they stay at 2600 - 21 = 2579 and the line breaks
// around them. On the sea side a sand from -2 to -8 (2200 to 2800) with the H.W.L. -5 at its
// middle (2500): above the line, 2200 to 2500, xm = 2350 + 14 = 2364, at 2343.
TEST(ConditionLayersTest, WaterLinesRunThroughNoLayerText) {
  struct Case {
    const char* name;
    bool sea;
    double top, bottom, water;
    int weights_x;
  };
  const Case cases[] = {
      {"land clay of 4 m, the R.W.L. at its middle", false, -5, -9, -7, 2593},
      {"land clay of 2 m, the R.W.L. at its middle", false, -5, -7, -6, 2579},
      {"sea sand of 6 m, the H.W.L. at its middle", true, -2, -8, -5, 2343},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto d = land_layers();
    ConditionFigureState st = plain_state();
    std::vector<std::string> lines;
    if (c.sea) {
      d->soil_layer_counts[engine::SIDE_PASSIVE] = 2;
      d->soil_layers[engine::SIDE_PASSIVE][0] = {c.top, c.bottom, 18, 10, 0, 30, 0, 0, 0, 0};
      d->soil_layers[engine::SIDE_PASSIVE][1] = {c.bottom, -10, 18, 10, 0, 30, 0, 0, 0, 0};
      d->water_levels[0] = c.water;
      d->water_levels[1] = -20;  // off the layers
      lines = drawn([&](FigureFile& f) { draw_sea_side_conditions(f, *d, st); });
    } else {
      d->soil_layers[engine::SIDE_ACTIVE][1].bottom_level = c.bottom;
      d->water_levels[2] = c.water;
      lines = drawn([&](FigureFile& f) { draw_land_side_conditions(f, *d, st); });
    }
    struct Box {
      int x0, x1, y0, y1;
    };
    std::vector<Box> texts;
    bool weights_found = false;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
      const std::string& t = lines[i + 1];
      if (lines[i].rfind("K", 0) != 0) continue;
      if (t.rfind(sj("γ="), 0) != 0 && t.rfind(sj("φ="), 0) != 0 && t.rfind(sj("Ｃ="), 0) != 0)
        continue;
      int x = 0, y = 0;
      ASSERT_EQ(std::sscanf(lines[i].c_str(), "K %d %d", &x, &y), 2);
      // Turned a quarter: a character across, toward smaller x; its columns along, toward
      // smaller y.
      texts.push_back({x - 70, x, y - engine::figure_text_columns(t) * 35, y});
      if (t.rfind(sj("γ="), 0) == 0 && x == c.weights_x) weights_found = true;
    }
    EXPECT_TRUE(weights_found);
    ASSERT_EQ(texts.size(), 4u);
    for (const std::string& l : lines) {
      int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      if (std::sscanf(l.c_str(), "L %d %d %d %d", &x1, &y1, &x2, &y2) != 4 || x1 != x2) continue;
      for (const Box& b : texts)
        EXPECT_FALSE(b.x0 < x1 && x1 < b.x1 && std::min(y1, y2) < b.y1 && std::max(y1, y2) > b.y0)
            << l << " through the text at " << b.x1 << " " << b.y1;
    }
  }
}

// A clay layer's cohesion reads Ｃ=k･Ｚ+c: where one is drawn, on either side, the title band
// says what Ｚ is (the depth below the cohesion reference level); with sand alone nothing.
TEST(ConditionLayersTest, ClayLayersSayWhatZIs) {
  const std::vector<std::string> note = {
      "K  325 1900   50   50   90 2",
      sj("Ｃ=k･Ｚ+c：Ｚ は粘着基準線（標高 -12.500 m）からの深さ (m)")};
  auto d = land_layers();
  d->cohesion_reference_level = -12.5;
  EXPECT_EQ(drawn([&](FigureFile& f) { draw_cohesion_depth_note(f, *d); }), note);
  // Sand alone: no note; then a clay layer on the sea side alone: the note.
  d->soil_layers[engine::SIDE_ACTIVE][1].soil_type = 0;
  EXPECT_TRUE(drawn([&](FigureFile& f) { draw_cohesion_depth_note(f, *d); }).empty());
  d->soil_layer_counts[engine::SIDE_PASSIVE] = 1;
  d->soil_layers[engine::SIDE_PASSIVE][0] = {-5, -10, 18, 8, 1, 0, 20, 1, 0, 0};
  EXPECT_EQ(drawn([&](FigureFile& f) { draw_cohesion_depth_note(f, *d); }), note);
}

// The level texts of a drawing: each "K x y 70 70 90 2" with its text, a box one character
// (70) across toward smaller page x and 35 a letter along page y toward smaller y.
struct TextBox {
  int x0, x1, y0, y1;
  std::string text;
};
std::vector<TextBox> level_boxes(const std::vector<std::string>& lines) {
  std::vector<TextBox> out;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    int x = 0, y = 0, h = 0, w = 0, angle = 0;
    if (std::sscanf(lines[i].c_str(), "K %d %d %d %d %d", &x, &y, &h, &w, &angle) != 5) continue;
    const std::string& t = lines[i + 1];
    if (t.find('.') == std::string::npos || t.find('=') != std::string::npos) continue;  // levels
    out.push_back({x - h, x, y - static_cast<int>(t.size()) * (w / 2), y, t});
  }
  return out;
}

// Levels close together keep their texts apart, each beside its own line. Scale 50 (level -10
// at page x 3000): the land side's ground +4.0 at 3000 - 14 x 50 = 2300, the R.W.L. +0.8 at
// 2460, 160 apart. Band: x 10 at page y 4000 - 500 = 3500, its far end 3500 - 1600 = 1900.
// The ground's text below its line at 2300 + 84 = 2384 covers x 2314..2384, y 1900 + 35 ..
// 1900 + 315; the R.W.L.'s above its line at 2460 - 14 = 2446 would cover 2376..2446 over y
// 1935..2390: on the ground's text. It goes below its own line, 2460 + 84 = 2544 (2474..2544,
// no other line there). The sea side, scale 100, tops -5, -5.5 and -6 at 2500, 2550, 2600, the
// bottom -10 at 3000. The layers' texts come first ("γ=0.000、γ'=－", 16 columns: 560 long,
// from x - 91 to x + 63 about their layer's middle, from page y 4825): the first layer's at
// 2434..2588 over 4265..4825; the second's (2484..2638) would meet them there, and half a
// length and the gap on (315) toward the blocks would reach past the band's edge 4000, so they
// take the other way, 630 on at 5455 (4895..5455); the last's (2709..2863) stay at 4825. The
// levels' texts then keep clear of them, beside their lines over y 5285..5565: -5 meets the
// second layer's texts on both sides (2416..2486 and 2514..2584 against 2484..2638), and so
// at 5215 and 4865 (the first's), and moves on out of the band, 5915, above its line; -5.5
// there above would meet it (2466..2536) and goes below (2564..2634); -6 meets the second
// layer's texts at 5565 and 5215 and at 4865 stands below its line (2614..2684) clear of every
// text and line.
TEST(ConditionLayersTest, CloseLevelsKeepTheirTextsApartBesideTheirLines) {
  auto land = empty_blocks();
  land->water_levels[2] = 0.8;
  land->soil_layer_counts[engine::SIDE_ACTIVE] = 2;
  land->soil_layers[engine::SIDE_ACTIVE][0] = {4, -5, 18, 10, 0, 30, 0, 0, 0, 0};
  land->soil_layers[engine::SIDE_ACTIVE][1] = {-5, -9, 16, 6, 1, 0, 30, 2, 0, 0};
  ConditionFigureState land_st = plain_state(50);
  const auto land_lines = drawn([&](FigureFile& f) { draw_land_side_conditions(f, *land, land_st); });

  auto sea = empty_blocks();
  sea->water_levels[0] = sea->water_levels[1] = -20;  // off the layers' lines
  sea->soil_layer_counts[engine::SIDE_PASSIVE] = 3;
  for (int i = 0; i < 3; ++i) sea->soil_layers[engine::SIDE_PASSIVE][i].top_level = -5 - 0.5 * i;
  ConditionFigureState sea_st = plain_state();
  const auto sea_lines = drawn([&](FigureFile& f) { draw_sea_side_conditions(f, *sea, sea_st); });

  struct Want {
    const std::vector<std::string>* lines;
    const char* text;
    const char* command;
  };
  const Want wants[] = {{&land_lines, "  +4.000", "K 2384 2215   70   70   90 2"},
                        {&land_lines, "R.W.L  +0.800", "K 2544 2390   70   70   90 2"},
                        {&sea_lines, "  -5.000", "K 2486 5915   70   70   90 2"},
                        {&sea_lines, "  -5.500", "K 2634 5915   70   70   90 2"},
                        {&sea_lines, "  -6.000", "K 2684 4865   70   70   90 2"}};
  for (const Want& w : wants) {
    const auto at = std::find(w.lines->begin(), w.lines->end(), w.text);
    ASSERT_NE(at, w.lines->end()) << w.text;
    EXPECT_EQ(*(at - 1), w.command) << w.text;
  }
  for (const auto* lines : {&land_lines, &sea_lines}) {
    const std::vector<TextBox> boxes = level_boxes(*lines);
    for (std::size_t i = 0; i < boxes.size(); ++i)
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        const TextBox &a = boxes[i], &b = boxes[j];
        EXPECT_FALSE(a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1)
            << a.text << " on " << b.text;
      }
  }
}

TEST(LoadArrowsTest, ArrowsAboveHalfTheSmallTextLinesBelow) {
  ConditionFigureState st = plain_state();
  // A flat top from page y 3000 to 2800: arrows at 2920 and 2840 (2760 < 2800 + 40).
  EXPECT_EQ(drawn([&](FigureFile& f) { draw_load_arrows(f, st, 1000, 1000, 3000, 2800, 26, 80); }),
            (std::vector<std::string>{"Y 1000 2920 1026 2920   35   17 1",
                                      "Y 1000 2840 1026 2840   35   17 1"}));
  // A sloped top: m = 1000 + trunc((h - 3000) * (-100 / -200)).
  EXPECT_EQ(drawn([&](FigureFile& f) { draw_load_arrows(f, st, 1000, 900, 3000, 2800, 25, 80); }),
            (std::vector<std::string>{"L  960 2920  985 2920 0 2", "L  920 2840  945 2840 0 2"}));
  // A top with no length along page y holds no arrow (and divides nothing).
  EXPECT_TRUE(drawn([&](FigureFile& f) { draw_load_arrows(f, st, 1000, 900, 3000, 3000, 30, 80); })
                  .empty());
}

engine::WallTopState two_segments(double q1, double q2, double q3 = 0, int count = 2) {
  engine::WallTopState w;
  w.top_surcharge_present[0] = w.top_surcharge_present[1] = 1;
  auto& s = w.top_surcharge_segments;
  s.count = count;
  const double q[] = {q1, q2, q3};
  for (int i = 0; i < count; ++i) {
    s.x1.push_back(2 * i);
    s.x2.push_back(2 * i + 2);
    s.y1.push_back(0);
    s.y2.push_back(0);
    s.q.push_back(q[i]);
  }
  return w;
}

TEST(TopSurchargeTest, LargestLoadFixesTheScaleForEveryBlock) {
  auto d = empty_blocks();
  engine::testing::put_top_range(*d, 0, 0, 2, 10);
  engine::testing::put_top_range(*d, 1, 2, 4, 20);
  d->surface_surcharge[0] = 5;
  d->soil_layer_counts[engine::SIDE_ACTIVE] = 1;
  d->soil_layers[engine::SIDE_ACTIVE][0].top_level = 0;
  ConditionFigureState st = plain_state();
  const engine::WallTopState w = two_segments(10, 20);
  std::vector<std::string> lines = drawn([&](FigureFile& f) { draw_top_surcharges(f, *d, st, w); });
  EXPECT_EQ(st.load_scale, 10);
  // Level 0 at page x 2000: the 10 kN/m2 block is 100 high (to 1900), the 20 one 200 (1800).
  EXPECT_EQ(lines[0], "L 2000 4000 1900 4000 0 2");
  EXPECT_EQ(count_starting(lines, "L 2000 3600 1800 3600 0 2"), 1);
  // One text per load: 10 over 4000 .. 3800 at (1900 - 14, 3900 + 280), 20 at (1786, 3980).
  EXPECT_EQ(count_starting(lines, "K 1886 4180"), 1);
  EXPECT_EQ(count_starting(lines, "K 1786 3980"), 1);
  EXPECT_EQ(lines.back(), sj("ω =20.000kN/m\\U2"));
  // The ground block: 5 kN/m2, 50 high, from the land face (page y 3000) 1600 landward.
  lines = drawn([&](FigureFile& f) { draw_surface_surcharge(f, *d, st); });
  EXPECT_EQ(lines[0], "L 2000 3000 1950 3000 0 2");
  EXPECT_EQ(lines.back(), sj("ω = 5.000kN/m\\U2"));
}

TEST(TopSurchargeTest, EqualLoadsShareOneText) {
  auto d = empty_blocks();
  engine::testing::put_top_range(*d, 0, 0, 6, 20);
  d->current_case = engine::CASE_SEISMIC;
  d->top_surcharges.load[0][engine::CASE_SEISMIC] = 20;
  ConditionFigureState st = plain_state();
  const engine::WallTopState w = two_segments(10, 10, 20, 3);
  const std::vector<std::string> lines =
      drawn([&](FigureFile& f) { draw_top_surcharges(f, *d, st, w); });
  std::vector<std::string> texts;
  for (const std::string& l : lines)
    if (l.rfind(sj("ω'"), 0) == 0) texts.push_back(l);
  EXPECT_EQ(texts, (std::vector<std::string>{sj("ω'=10.000kN/m\\U2"), sj("ω'=20.000kN/m\\U2")}));
  // The first text is centred over the run of the first two segments: (4000 + 3600) / 2 + 280.
  EXPECT_EQ(count_starting(lines, "K 1886 4080"), 1);
}

TEST(SurchargeTest, NoLoadDrawsNoBlockEvenWithAScale) {
  auto d = empty_blocks();
  ConditionFigureState st = plain_state();
  st.load_scale = 10;
  for (double q : {0.0, -5.0}) {
    d->surface_surcharge[0] = q;
    d->seabed_surcharge[0] = q;
    EXPECT_TRUE(drawn([&](FigureFile& f) { draw_surface_surcharge(f, *d, st); }).empty());
    EXPECT_TRUE(drawn([&](FigureFile& f) { draw_seabed_surcharge(f, *d, st); }).empty());
  }
  // A sloped seabed at 10 degrees over a sandy sea layer, seabed level 0 at page x 2000, block
  // 100 high: the far end 282 lower on the page (larger page x; 1600 × tan 10° = 282.1).
  d->seabed_surcharge[0] = 10;
  d->seabed_slope_angle = 10;
  d->soil_layer_counts[engine::SIDE_PASSIVE] = 1;
  std::vector<std::string> lines = drawn([&](FigureFile& f) { draw_seabed_surcharge(f, *d, st); });
  EXPECT_EQ(lines[1], "L 1900 4000 2182 5600 0 2");
  // A sea side of clay alone is worked on level ground: its seabed is drawn level.
  d->soil_layers[engine::SIDE_PASSIVE][0].soil_type = 1;
  lines = drawn([&](FigureFile& f) { draw_seabed_surcharge(f, *d, st); });
  EXPECT_EQ(lines[1], "L 1900 4000 1900 5600 0 2");
}

// A load on a seabed just under the water levels (scale 100: the H.W.L. +0.5 at page x 1950,
// the L.W.L. 0.0 at 2000, the seabed -0.5 at 2050; the load 200 high, its top at 1850): the
// water levels' texts stand across the load's arrows and its top edge. The arrows that would
// run through a text are left out, the edges broken round them, and the load's own text stands
// clear of every line and arrow; the other arrows are drawn.
TEST(SurchargeTest, ASeabedLoadUnderTheWaterLevelsTextsGivesWayToThem) {
  auto d = empty_blocks();
  d->water_levels[0] = 0.5;
  d->water_levels[1] = 0.0;
  d->seabed_surcharge[0] = 10;
  d->soil_layer_counts[engine::SIDE_PASSIVE] = 1;
  d->soil_layers[engine::SIDE_PASSIVE][0] = {-0.5, -10, 18, 10, 0, 30, 0, 0, 0, 0};
  ConditionFigureState st = plain_state();
  st.section.char_large = 70, st.section.char_small = 50;
  const std::size_t sea_side =
      drawn([&](FigureFile& f) { draw_sea_side_conditions(f, *d, st); }).size();
  const std::vector<std::string> lines = drawn([&](FigureFile& f) {
    draw_sea_side_conditions(f, *d, st);
    draw_seabed_surcharge(f, *d, st);
  });
  struct Box {
    std::string text;
    int x0, y0, x1, y1;
  };
  std::vector<Box> texts;
  struct Piece {
    std::string line;
    int ax, ay, bx, by;
    bool arrow, load;
  };
  std::vector<Piece> pieces;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    int a = 0, b = 0, w = 0, h = 0, e = 0, g = 0;
    if (std::sscanf(lines[i].c_str(), "K %d %d %d %d", &a, &b, &w, &h) == 4 && i + 1 < lines.size()) {
      const int length = engine::figure_text_columns(lines[i + 1]) * w / 2;
      texts.push_back({lines[i + 1], a - h, b - length, a, b});
    } else if (std::sscanf(lines[i].c_str(), "L %d %d %d %d", &a, &b, &e, &g) == 4) {
      pieces.push_back({lines[i], a, b, e, g, false, i >= sea_side});
    } else if (std::sscanf(lines[i].c_str(), "Y %d %d %d %d", &a, &b, &e, &g) == 4) {
      pieces.push_back({lines[i], a, b, e, g, true, i >= sea_side});
    }
  }
  const auto load = std::find_if(texts.begin(), texts.end(),
                                 [](const Box& t) { return t.text == sj("ω =10.000kN/m\\U2"); });
  ASSERT_NE(load, texts.end());
  int arrows = 0;
  for (const Piece& p : pieces) {
    arrows += p.arrow ? 1 : 0;
    for (const Box& t : texts) {
      // An arrow's head is 17 wide about its shaft; a glyph keeps 7 clear across its line.
      const int m = p.arrow ? 9 : 0;
      const bool meets = segment_meets_box(p.ax, p.ay, p.bx, p.by, t.x0 + 7 - m, t.y0 - m,
                                           t.x1 - 7 + m, t.y1 + m);
      // Only the sea side's own lines may stand beside its texts as they always have; the
      // load's pieces give way to every text, and the load's text to every piece.
      const bool loads = p.load || &t == &*load;
      EXPECT_FALSE(loads && meets) << p.line << " over " << cp932_to_utf8_lossy(t.text);
    }
  }
  EXPECT_GT(arrows, 5);
}

TEST(SurchargeTest, SteepSlopesAndHugeLoadsStayInRange) {
  // A slope of 90 degrees (tan about 1.6e16) and loads far beyond any scale: the figure is
  // still written, its far ends held at 100 000 000 page units.
  auto d = empty_blocks();
  d->seabed_slope_angle = 90;
  d->seabed_surcharge[0] = 1e300;
  d->soil_layer_counts[engine::SIDE_PASSIVE] = 1;
  ConditionFigureState st = plain_state();
  std::vector<std::string> lines = drawn([&](FigureFile& f) {
    draw_sea_side_conditions(f, *d, st);
    draw_seabed_surcharge(f, *d, st);
  });
  EXPECT_EQ(count_starting(lines, "L 2000 4000 100002000 5600 0 2"), 1);
  d->surface_shape = 1;
  d->surface_point_count = 2;
  d->surface_points[0] = {0, 0, 0};
  d->surface_points[1] = {0, 1e300, -1e300};
  d->surcharge_ranges[0] = {-1e300, 1e300, {-1e300, 0}};
  d->surcharge_ranges[1] = {0, 5, {1, 0}};
  ConditionFigureState wide = plain_state();
  lines = drawn([&](FigureFile& f) { draw_ground_surface(f, *d, wide); });
  EXPECT_FALSE(lines.empty());
  // The range's block runs over 2 x 10^8 page units: an arrow every 80 units would be 2.5
  // million lines; spread out, the block keeps its arrows and the figure stays small.
  EXPECT_GT(lines.size(), 100u);
  EXPECT_LT(lines.size(), 2000u);
}

TEST(GroundSurfaceTest, RangesOnTheSurfaceAndTheirTexts) {
  auto d = empty_blocks();
  d->surface_shape = 1;
  d->surface_point_count = 3;
  d->surface_points[0] = {0, 10, 0};
  d->surface_points[1] = {0, 20, 0};
  d->surface_points[2] = {0, 40, 2};
  d->surcharge_ranges[0] = {5, 999, {10, 0}};
  d->surcharge_ranges[1] = {12, 14, {0.005, 0}};  // under 0.01: neither drawn nor labelled
  d->surcharge_ranges[2] = {50, 60, {8, 0}};      // beyond the surface: drawn nowhere, no text
  ConditionFigureState st = plain_state(50);
  const std::vector<std::string> lines =
      drawn([&](FigureFile& f) { draw_ground_surface(f, *d, st); });
  EXPECT_EQ(st.load_scale, 20);
  // Range 0 over both segments: blocks 200 high; its text over the highest ground (2 at the
  // end, page x 3000 - 600 = 2400) at 2400 - 200 - 14, between x 5 and the surface end 40:
  // (3750 + 2000) / 2 + 280.
  EXPECT_EQ(count_starting(lines, "K 2186 3155"), 1);
  EXPECT_EQ(count_starting(lines, "K "), 1);
  EXPECT_EQ(lines.back(), sj("ω =10.000kN/m\\U2"));
}

// The land side's last layer, typed down to -9, as the earth pressures take it: on to the
// improved body's rear bottom -12 (the body a rectangle from x 2 to 10, -12 to -4). Scale 100,
// level -10 at page x 3000: the bottom line at 3000 + 200 = 3200, its text above it at 3186,
// the last layer's properties between -5 (2500) and 3200: Xm = 2850, γ at 2829.
TEST(ConditionLayersTest, LandLayersEndWhereThePressuresTakeThem) {
  auto d = land_layers();
  engine::testing::put_rectangle(*d, 0, 2, -12, 8, 8, engine::BLOCK_SOIL_RECTANGLE);
  ConditionFigureState st = plain_state();
  const std::vector<std::string> lines =
      drawn([&](FigureFile& f) { draw_land_side_conditions(f, *d, st); });
  const std::vector<std::string> want = {"L 3200 3000 3200 1400 0 2",
                                         "K 3186 1715   70   70   90 2", " -12.000",
                                         "K 2829 2825   70   70   90 2", sj("γ=－、γ'=6.000")};
  EXPECT_EQ(missing_records(lines, want), std::vector<std::string>{});
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "  -9.000"), lines.end());
}

// A layer's γ is marked unused where the layer lies wholly below its side's water: at or below
// the R.W.L. on the land side, the L.W.L. on the sea side, whichever way the H.W.L. stands (the
// pressures and the overburden weigh the sea side's layers against the L.W.L. alone); its γ'
// where it lies wholly above it, its bottom at the water or higher. The tops and bottoms of the
// table against the levels: above, at, below; at sea also between an H.W.L. typed below the
// L.W.L. and the L.W.L. Under a clay bearing layer the clay check's overburden takes every sea
// layer's γ', wherever it stands.
TEST(ConditionLayersTest, UnitWeightsOfALayerWhollyOnOneSideOfItsWaterAreMarkedUnused) {
  struct Case {
    int side;
    double top, bottom, water, high;
    int bearing_soil;
    const char* want;
  };
  const Case cases[] = {
      {engine::SIDE_ACTIVE, 1.0, -9, 0.6, 2.6, 0, "γ=18.000、γ'=10.000"},
      {engine::SIDE_ACTIVE, 0.6, -9, 0.6, 2.6, 0, "γ=－、γ'=10.000"},
      {engine::SIDE_ACTIVE, -3.0, -9, 0.6, 2.6, 0, "γ=－、γ'=10.000"},
      {engine::SIDE_ACTIVE, 3.0, 0.6, 0.6, 2.6, 0, "γ=18.000、γ'=－"},
      {engine::SIDE_ACTIVE, 3.0, 0.599, 0.6, 2.6, 0, "γ=18.000、γ'=10.000"},
      {engine::SIDE_PASSIVE, -0.5, -9, -1.0, 1.0, 0, "γ=18.000、γ'=10.000"},
      {engine::SIDE_PASSIVE, -1.0, -9, -1.0, 1.0, 0, "γ=－、γ'=10.000"},
      {engine::SIDE_PASSIVE, -8.0, -9, -1.0, 1.0, 0, "γ=－、γ'=10.000"},
      {engine::SIDE_PASSIVE, -2.0, -9, -1.0, -3.0, 0, "γ=－、γ'=10.000"},
      {engine::SIDE_PASSIVE, -0.5, -9, -1.0, -3.0, 0, "γ=18.000、γ'=10.000"},
      {engine::SIDE_PASSIVE, 1.0, -1.0, -1.0, 1.5, 0, "γ=18.000、γ'=－"},
      {engine::SIDE_PASSIVE, 1.0, -1.0, -1.0, 1.5, 1, "γ=18.000、γ'=10.000"},
  };
  for (const Case& c : cases) {
    auto d = empty_blocks();
    d->water_levels[0] = c.high;
    d->water_levels[1] = c.water;
    d->water_levels[2] = c.water;
    d->bearing_layer.soil_type = c.bearing_soil;
    d->soil_layer_counts[c.side] = 1;
    d->soil_layers[c.side][0] = {c.top, c.bottom, 18, 10, 0, 30, 0, 0, 0, 0};
    ConditionFigureState st = plain_state();
    const std::vector<std::string> lines = drawn([&](FigureFile& f) {
      if (c.side == engine::SIDE_ACTIVE) draw_land_side_conditions(f, *d, st);
      else draw_sea_side_conditions(f, *d, st);
    });
    EXPECT_NE(std::find(lines.begin(), lines.end(), sj(c.want)), lines.end())
        << c.side << " " << c.top << " " << c.bottom << " " << c.water << " " << c.high;
  }
}

// A level line near the figure's bottom edge (page x 4600): the place below it would leave the
// figure, so its text takes the other side. Scale 100, level -10 at page x 4500: the ground
// -10.5 at 4550 writes its text below its line at 4634 (past 4600), so above it at 4536; the
// bottom -11 at 4600, above its line at 4586, would sit on the ground's text (4466..4536 against
// 4516..4586) and below it leaves the figure; moved along its line by 280 + 70 to y 2065 it meets
// no text (it crosses the ground's line, which no free place avoids: the line gives way to it,
// 15 either side of its 1785..2065). The layer's texts, 154 across about its middle 4575, have
// no place inside the figure and stand where they always have: both lines give way to them, 15
// either side of their 2230..2825.
// The land side of one layer from the ground -10.5 down to -11, its R.W.L at 0, on a figure of
// the section's size: scale 100, level -10 at page x 4500 (the bottom -11 on the figure's edge
// 4600), x 0 at page y `origin_y`.
std::vector<std::string> land_levels_at_the_edge(int origin_y) {
  auto d = empty_blocks();
  d->water_levels[2] = 0;
  d->soil_layer_counts[engine::SIDE_ACTIVE] = 1;
  d->soil_layers[engine::SIDE_ACTIVE][0] = {-10.5, -11, 18, 10, 0, 30, 0, 0, 0, 0};
  ConditionFigureState st = plain_state();
  st.section.origin_x = 4500;
  st.section.origin_y = origin_y;
  return drawn([&](FigureFile& f) {
    f.size_line(engine::kSectionFigureSize);
    draw_land_side_conditions(f, *d, st);
  });
}

TEST(ConditionLayersTest, ALevelTextThatWouldLeaveTheFigureTakesTheOtherSide) {
  const std::vector<std::string> lines = land_levels_at_the_edge(4000);
  const std::vector<std::string> want = {
      "46  65", "L 4550 3000 4550 2840 0 2", "L 4550 2215 4550 2080 0 2",
      "L 4550 1770 4550 1400 0 2", "K 4536 1715   70   70   90 2", " -10.500",
      "L 4600 3000 4600 2840 0 2", "L 4600 2215 4600 1400 0 2",
      "K 4586 2065   70   70   90 2", " -11.000"};
  EXPECT_EQ(lines.front(), "46  65");
  EXPECT_EQ(missing_records(lines, want), std::vector<std::string>{});
}

// Two levels 0.5 m apart at the figure's bottom edge (page x 4600) on a land band cut by the
// figure's top (page y 0): the band runs from the blocks' edge at page y 950 toward -650. The
// layer's texts (154 across about its middle 4575) and the levels' (70 across at 4550 and 4600)
// find no place beside their lines, so the side's texts are led out: the ground's row (its
// level and its layer's texts) and the bottom's, each joined by a leader to its line, stand
// within the figure, never over each other.
TEST(ConditionLayersTest, LevelTextsWithNoPlaceNearTheirBandsStartMoveOnAlongTheirLines) {
  const std::vector<std::string> lines = land_levels_at_the_edge(1950);
  for (const char* level : {"-10.500", "-11.000"}) {
    const auto at = std::find_if(lines.begin(), lines.end(),
                                 [&](const std::string& l) { return l.starts_with(level); });
    ASSERT_NE(at, lines.end()) << level;
  }
  const std::vector<TextBox> boxes = level_boxes(lines);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const TextBox& a = boxes[i];
    EXPECT_TRUE(a.x0 >= 0 && a.x1 <= 4600 && a.y0 >= 0 && a.y1 <= 6500) << a.text;
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const TextBox& b = boxes[j];
      EXPECT_FALSE(a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1)
          << a.text << " on " << b.text;
    }
  }
}

}  // namespace
}  // namespace qvt::peludra
