// Every text of every figure clear of every other text and of every line it is not the label of
// (figure_texts.h): the check itself on small figures worked by hand, then every figure the
// engines wrote for the samples and the coverage sections (kept by their own tests under
// ctest), and the sand check's chart figure of every chart.
#include "engines/common/tests/figure_bytes.h"
#include "engines/common/tests/figure_texts.h"
#include "data/tests/report_sections.h"
#include "engines/common/tests/block_fixtures.h"
#include "engines/peludra/peludra.h"
#include "frontend/results/bearing_chart.h"
#include "frontend/results/sand_chart_figure.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace qvt::report_testing {
// A section by its name in the test's output.
inline void PrintTo(const Variant& v, std::ostream* os) { *os << v.name; }
}  // namespace qvt::report_testing

namespace {

using qvt::figure_testing::check_figure_bytes;
using qvt::figure_testing::check_figure_texts;
namespace fs = std::filesystem;

std::string figure(const std::vector<std::string>& commands) {
  std::string bytes = "T\r\n46  65\r\n";
  for (const std::string& c : commands) bytes += c + "\r\n";
  return bytes;
}

std::string joined(const std::vector<std::string>& findings) {
  std::string s;
  for (const std::string& f : findings) s += f + "\n";
  return s;
}

// A text "ABCD" of width and height 100 at (1000, 1000) reads right from x 1000 to 1200 (half a
// width a column) and stands from y 900 to 1000; turned, it reads up from y 1000 to 800 and
// stands from x 900 to 1000. A line across the reading direction keeps a tenth of the height
// (10) clear inside the box at the glyphs' top and foot.
TEST(FigureTexts, TheCheckFindsWhatIsOverAText) {
  const struct {
    const char* what;
    std::vector<std::string> commands;
    std::size_t findings;
  } cases[] = {
      {"two texts on each other", {"K 1000 1000 100 100 0 2", "ABCD", "K 1150 1050 100 100 0 2",
                                    "EF"}, 1},
      // The second stands from 1000 to 1100: on the first's baseline, not over it.
      {"two texts a character apart", {"K 1000 1000 100 100 0 2", "ABCD",
                                       "K 1000 1100 100 100 0 2", "EF"}, 0},
      // Blanks take no ink: "   CD" starts its ink at 1150, a blank after "AB" ends (at 1100).
      {"leading blanks", {"K 1000 1000 100 100 0 2", "AB", "K 1000 1000 100 100 0 2", "   CD"},
       0},
      {"a line through a text", {"K 1000 1000 100 100 0 2", "ABCD", "L 1100 800 1100 1200 0 2"},
       1},
      {"a line beside a text", {"K 1000 1000 100 100 0 2", "ABCD", "L 1210 800 1210 1200 0 2"},
       0},
      // Along the top, 5 inside the box: above the glyphs' ink.
      {"a line over the glyphs' top", {"K 1000 1000 100 100 0 2", "ABCD",
                                        "L 900 905 1300 905 0 2"}, 0},
      {"a line through the glyphs", {"K 1000 1000 100 100 0 2", "ABCD",
                                     "L 900 950 1300 950 0 2"}, 1},
      // A leader ends on the text's box: it is the text's own.
      {"a leader to the text", {"K 1000 1000 100 100 0 2", "ABCD", "L 600 600 1100 950 0 2"}, 0},
      {"an arrow's head on the text", {"K 1000 1000 100 100 0 2", "ABCD",
                                       "Y 1100 700 1100 880 30 60 2"}, 0},
      {"an arrow through the text", {"K 1000 1000 100 100 0 2", "ABCD",
                                     "Y 1100 700 1100 1300 30 20 2"}, 1},
      {"a frame round the text", {"K 1000 1000 100 100 0 2", "ABCD",
                                  "Q 980 880 1220 1020 0 2"}, 0},
      {"a circle through the text", {"K 1000 1000 100 100 0 2", "ABCD", "A 1000 1000 80 2"}, 1},
      {"a circle round the text", {"K 1000 1000 100 100 0 2", "ABCD", "A 1100 950 200 2"}, 0},
      // Turned: the box x 900..1000, y 800..1000; a line across it at y 900.
      {"a line through a turned text", {"K 1000 1000 100 100 90 2", "ABCD",
                                        "L 800 900 1100 900 0 2"}, 1},
      {"a line beside a turned text", {"K 1000 1000 100 100 90 2", "ABCD",
                                       "L 800 790 1100 790 0 2"}, 0},
      // "m\D2": the 2 drawn 0.6 high from 0.2 below the baseline, to y 1020, 1010 inside the
      // ink margin of 10: a line at 1005 meets it. Without the escape the box ends at 1000
      // (990 inside the margin).
      {"a line under a small character", {"K 1000 1000 100 100 0 2", "m\\D2",
                                          "L 900 1005 1200 1005 0 2"}, 1},
      {"the same line under a plain one", {"K 1000 1000 100 100 0 2", "m2",
                                           "L 900 1005 1200 1005 0 2"}, 0},
      // "18" ends at 1100; "17" after it on one row reads as 「1817」 unless a blank's width
      // (50) stands between them.
      {"two numbers run together", {"K 1000 1000 100 100 0 2", "18", "K 1110 1000 100 100 0 2",
                                    "17"}, 1},
      {"two numbers a blank apart", {"K 1000 1000 100 100 0 2", "18", "K 1150 1000 100 100 0 2",
                                     "17"}, 0},
      {"turned numbers run together", {"K 1000 1000 100 100 90 2", "18",
                                       "K 1000 890 100 100 90 2", "17"}, 1},
      // Half a row off across the reading direction, the two are read one above the other.
      {"numbers half a row apart", {"K 1000 1000 100 100 0 2", "18", "K 1110 1050 100 100 0 2",
                                    "17"}, 0},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> found = check_figure_bytes("F.PZK", figure(c.commands));
    EXPECT_EQ(found.size(), c.findings) << c.what << "\n" << joined(found);
  }
}

TEST(FigureTexts, AFigureTheViewerCannotReadIsAFinding) {
  EXPECT_EQ(check_figure_bytes("F.PZK", "T\r\n").size(), 1u);
  // A point outside the declared size is named by the reader.
  EXPECT_EQ(check_figure_bytes("F.PZK", figure({"L 0 0 9000 0 0 2"})).size(), 1u);
}

using qvt::report_testing::all_sections;
using qvt::report_testing::runs_folder;
using qvt::report_testing::Variant;

// The sections whose figures still hold texts over others or over lines, with how many the check
// finds, held at their counts so that a change either way is seen: a section mended leaves this
// list, and no other section may join it. None is left.
const std::map<std::string, std::size_t> kNotYetClear = {};

class SectionFigures : public ::testing::TestWithParam<Variant> {};

// The section's own test ran its chain and kept its work folder (a fixture under ctest).
TEST_P(SectionFigures, EveryTextClearOfEveryOtherAndOfEveryLineNotItsOwn) {
  const Variant& section = GetParam();
  if (!qvt::report_testing::runs_in_this_build(section))
    GTEST_SKIP() << section.name << ": laid out in the default build only";
  const fs::path dir = runs_folder() / section.name;
  int figures = 0;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".PZK") ++figures;
  ASSERT_GE(figures, 5) << section.name << " has not run: its test (Sections/Section.*/"
                        << section.name << ") runs first under ctest";
  const std::vector<std::string> findings = check_figure_texts(dir);
  const auto open = kNotYetClear.find(section.name);
  EXPECT_EQ(findings.size(), open == kNotYetClear.end() ? 0 : open->second)
      << section.name << "\n" << joined(findings);
}

INSTANTIATE_TEST_SUITE_P(Sections, SectionFigures, ::testing::ValuesIn(all_sections()),
                         [](const auto& info) { return std::string(info.param.name); });

// The condition figure's land side where levels lie close to each other and to the texts beside
// them, at the scales a deep or a shallow section gives (level -10 at page x 3000, 100, 50 or 25
// page units a metre; the band from page y 3000 to 1400): the layers' texts are placed with the
// levels' texts by the one placer, and the lines give way to the texts they would cross.
TEST(ConditionFigureTexts, CloseLevelsLayersAndLoadsKeepTheirTextsClear) {
  using qvt::engine::ConditionData;
  using qvt::engine::SIDE_ACTIVE;
  using qvt::engine::SIDE_PASSIVE;
  using qvt::engine::SoilLayer;
  // Sand, sand, clay from the ground +3 down to -10.
  const SoilLayer sand{3, 1.2, 18, 10, 0, 30, 0, 0, 0, 0};
  const SoilLayer clay{0.6, -10, 16, 6, 1, 0, 30, 2, 0, 0};
  const struct {
    const char* what;
    std::function<void(ConditionData&)> section;
    double smallest_scale = 25;
  } cases[] = {
      // Layer boundaries at the R.W.L. +0.6 and 0.6 m above it, clay under it: the thin
      // layer's φ and γ' and the R.W.L.'s text fall on one place.
      {"boundaries at the R.W.L. and 0.6 m above it",
       [&](ConditionData& d) {
         d.water_levels[2] = 0.6;
         d.soil_layer_counts[SIDE_ACTIVE] = 3;
         d.soil_layers[SIDE_ACTIVE][0] = sand;
         d.soil_layers[SIDE_ACTIVE][1] = {1.2, 0.6, 18, 10, 0, 30, 0, 0, 0, 0};
         d.soil_layers[SIDE_ACTIVE][2] = clay;
       }},
      // Fourteen sea layers 0.35 m thick from -5.0 (the last to the bottom -10): 35 or 17 page
      // units apart, a text 70 thick: the side's texts are led out. (At 25 units a metre the
      // rows' stack, a text's thickness and a gap a row, would reach past the band's foot
      // unless it rose past the water levels' texts just above the seabed: not yet held.)
      {"fourteen thin sea layers",
       [&](ConditionData& d) {
         d.soil_layer_counts[SIDE_PASSIVE] = 14;
         for (int i = 0; i < 14; ++i) {
           SoilLayer l = sand;
           l.top_level = -5.0 - 0.35 * i;
           l.bottom_level = i < 13 ? l.top_level - 0.35 : -10;
           l.unit_weight_submerged = 9.0 + 0.1 * i;
           d.soil_layers[SIDE_PASSIVE][i] = l;
         }
       },
       50},
      // The R.W.L. 0.1 m under the crown +3.0, with a load of 10 kN/m2 on the ground.
      {"the R.W.L. under the crown under a load",
       [&](ConditionData& d) {
         d.water_levels[2] = 2.9;
         d.surface_surcharge[0] = 10;
         d.soil_layer_counts[SIDE_ACTIVE] = 2;
         d.soil_layers[SIDE_ACTIVE][0] = {3, 0.6, 18, 10, 0, 30, 0, 0, 0, 0};
         d.soil_layers[SIDE_ACTIVE][1] = clay;
       }},
  };
  for (const auto& c : cases)
    for (const double scale : {100.0, 50.0, 25.0}) {
      if (scale < c.smallest_scale) continue;
      auto d = qvt::engine::testing::empty_blocks();
      c.section(*d);
      d->current_case = 0;
      qvt::peludra::ConditionFigureState st;
      qvt::engine::SectionFigureState& s = st.section;
      s.min_x = 0, s.max_x = 10, s.min_y = -10, s.max_y = 5;
      s.scale = scale, s.origin_x = 3000, s.origin_y = 4000;
      s.block_bottom_level = -10;
      s.char_large = 70, s.char_small = 50;
      const std::vector<std::string> findings =
          check_figure_bytes("F.PZK", qvt::engine::testing::section_figure_bytes([&](qvt::engine::FigureFile& f) {
                               qvt::peludra::draw_sea_side_conditions(f, *d, st);
                               qvt::peludra::draw_land_side_conditions(f, *d, st);
                               qvt::peludra::draw_surface_surcharge(f, *d, st);
                             }));
      EXPECT_TRUE(findings.empty()) << c.what << " at " << scale << "\n" << joined(findings);
    }
}

// The condition figure's block letters where a body 2 km wide leaves 2 page units a metre (the
// page from y 5000 at x 0 to 1000 at x 2000): blocks of a metre or two are a few units across,
// far smaller than a letter 70 high and 35 long. Each letter stands once, clear of every line and
// every other text, led out from its point where that place is taken.
TEST(ConditionFigureTexts, BlockLettersThatShareAPointOrHaveNoRoomAreLedOut) {
  using qvt::engine::BLOCK_RECTANGLE;
  using qvt::engine::BLOCK_SOIL_RECTANGLE;
  const struct {
    const char* what;
    std::function<void(qvt::engine::ConditionData&)> blocks;
    const char* letters;
  } cases[] = {
      // Three blocks on the body's top at its sea end, their label points on one point.
      {"three blocks on one point",
       [](qvt::engine::ConditionData& d) {
         for (int slot = 1; slot <= 3; ++slot) {
           qvt::engine::testing::put_rectangle(d, slot, 0, -10, 1, 3 - 0.5 * slot,
                                               BLOCK_RECTANGLE);
           d.wall_blocks[slot].head.label_x = 0.5, d.wall_blocks[slot].head.label_y = -9;
         }
       },
       "ABCD"},
      // Two blocks side by side, each 1 m wide (2 units): a letter at either point stands over
      // both outlines and over the other letter.
      {"two narrow blocks side by side",
       [](qvt::engine::ConditionData& d) {
         for (int slot = 1; slot <= 2; ++slot) {
           qvt::engine::testing::put_rectangle(d, slot, slot - 1.0, -10, 1, 2, BLOCK_RECTANGLE);
           d.wall_blocks[slot].head.label_x = slot - 0.5, d.wall_blocks[slot].head.label_y = -9;
         }
       },
       "ABC"},
  };
  for (const auto& c : cases) {
    auto d = qvt::engine::testing::empty_blocks();
    qvt::engine::testing::put_rectangle(*d, 0, 0, -20, 2000, 10, BLOCK_SOIL_RECTANGLE);
    d->wall_blocks[0].head.label_x = 1000, d->wall_blocks[0].head.label_y = -15;
    c.blocks(*d);
    for (int slot = 0; slot < 4; ++slot) d->block_label_numbers[slot] = slot;
    qvt::engine::SectionFigureState s;
    s.min_x = 0, s.max_x = 2000, s.min_y = -20, s.max_y = 0;
    s.scale = 2, s.origin_x = 3000, s.origin_y = 5000;
    s.char_large = 70, s.char_small = 50;
    const std::string bytes = qvt::engine::testing::section_figure_bytes(
        [&](qvt::engine::FigureFile& f) { qvt::peludra::draw_condition_outline(f, *d, s); });
    const std::vector<std::string> findings = check_figure_bytes("F.PZK", bytes);
    EXPECT_TRUE(findings.empty()) << c.what << "\n" << joined(findings);
    std::string letters;
    for (std::size_t at = 0; (at = bytes.find("90 2\r\n", at)) != std::string::npos; at += 6)
      letters += bytes[at + 6];
    std::sort(letters.begin(), letters.end());
    EXPECT_EQ(letters, c.letters) << c.what;
  }
}

// The figures shipped beside the programs, which the reports' pages draw as they are (the shear
// and pull-out sketches, the earth pressure and surcharge keys). The earth pressure keys still
// hold an angle's or a pressure's letter on the line it names, held at their counts as above.
TEST(ShippedFigures, EveryTextClearOfEveryOtherAndOfEveryLineNotItsOwn) {
  const std::map<std::string, std::size_t> not_yet_clear = {
      {"EKI_DAT.PZK", 1}, {"JO_DTJ.PZK", 1},   {"JO_DTS1.PZK", 3}, {"JS_DTJ.PZK", 1},
      {"JS_DTS1.PZK", 4}, {"JS_DTS16.PZK", 2}, {"JS_DTS2.PZK", 2}, {"JS_DTS3.PZK", 2},
  };
  std::map<std::string, std::size_t> found;
  const std::vector<std::string> findings =
      check_figure_texts(fs::path(QVT_SOURCE_DIR) / "data" / "figures");
  for (const std::string& f : findings) ++found[f.substr(0, f.find(':'))];
  EXPECT_EQ(found, not_yet_clear) << joined(findings);
}

// The chart of every φ with the point where the sample reads it, near the corner where the
// strongest curves crowd, in the middle, and off the figure.
TEST(SandChartFigure, EveryTextClearOfEveryOtherAndOfEveryLineNotItsOwn) {
  const qvt::results::ChartLoad charts =
      qvt::results::load_bearing_charts(fs::path(QVT_SOURCE_DIR) / "data");
  ASSERT_TRUE(charts.ok);
  const struct {
    double ratio, tan_theta;
  } points[] = {{0.040, 0.201}, {0.029, 0.15}, {0.0, 0.0}, {0.15, 0.05}, {0.5, 0.3},
                {1.2, 0.15},    {1.6, 0.15}};
  for (int chart = 0; chart < qvt::results::kChartCount; ++chart)
    for (const auto& p : points) {
      const std::string bytes = qvt::results::chart_figure(
          charts.charts[static_cast<std::size_t>(chart)], chart, p.ratio, p.tan_theta, 0);
      const std::vector<std::string> findings = check_figure_bytes("M_HSK06H.PZK", bytes);
      EXPECT_TRUE(findings.empty()) << "chart " << chart << " at " << p.ratio << ", "
                                    << p.tan_theta << "\n" << joined(findings);
    }
}

}  // namespace
