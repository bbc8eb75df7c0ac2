// The condition figure's texts read one by one: no two on one row closer than a blank (half a
// character), checked as the viewer places them (figure_texts.h).
#include "common/tests/temp_dir.h"
#include "common/textfile.h"
#include "engines/common/tests/block_fixtures.h"
#include "engines/common/tests/figure_bytes.h"
#include "engines/common/tests/figure_texts.h"
#include "engines/peludra/peludra.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qvt::peludra {
namespace {

using engine::ConditionData;
using engine::FigureFile;
using engine::SIDE_ACTIVE;
using engine::SIDE_PASSIVE;
using engine::SoilLayer;

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

// A figure's state as a section's scale and extents give it.
struct Frame {
  double min_x, max_x, min_y, max_y, scale;
  int origin_x, origin_y;
};
ConditionFigureState state(const Frame& f) {
  ConditionFigureState st;
  engine::SectionFigureState& s = st.section;
  s.min_x = f.min_x, s.max_x = f.max_x, s.min_y = f.min_y, s.max_y = f.max_y;
  s.scale = f.scale, s.origin_x = f.origin_x, s.origin_y = f.origin_y;
  s.block_bottom_level = f.min_y;
  s.char_large = 70, s.char_small = 50;
  return st;
}

SoilLayer sand(double top, double bottom, double wet, double submerged, double phi) {
  return {top, bottom, wet, submerged, 0, phi, 0, 0, 0, 0};
}
SoilLayer clay(double top, double bottom, double wet, double submerged, double c0, double k) {
  return {top, bottom, wet, submerged, 1, 0, c0, k, 0, 0};
}

void put_layers(ConditionData& d, int side, const std::vector<SoilLayer>& layers) {
  d.soil_layer_counts[side] = static_cast<int>(layers.size());
  for (std::size_t i = 0; i < layers.size(); ++i) d.soil_layers[side][i] = layers[i];
}

// Sides whose texts stood on one row with less than a blank between them, each as a section
// drew it (its scale and extents, its layers, water levels and loads), the side alone.
TEST(ConditionFigureTexts, TextsOnOneRowKeepABlankApart) {
  const struct {
    const char* what;
    Frame frame;
    std::function<void(ConditionData&)> section;
    std::function<void(FigureFile&, const ConditionData&, ConditionFigureState&)> draw;
  } cases[] = {
      // A clay layer 0.677 m thick at the foot of the sea side: its texts go along the band to
      // its end, where the level +879.007 of the line above them stood a few units after its
      // cohesion, read 「Ｃ=2.000･Ｚ+11.600+879.007」.
      {"a thin layer's texts beside the level of its top",
       {0, 28.744, 878.330, 902.007, 86.974673, 3329, 4500},
       [](ConditionData& d) {
         d.water_levels[0] = 899.102, d.water_levels[1] = 897.812, d.water_levels[2] = 897.814;
         put_layers(d, SIDE_PASSIVE,
                    {sand(889.007, 880.479, 16.7, 6.502, 35.2),
                     sand(880.479, 879.007, 19.8, 8.1, 36.3),
                     clay(879.007, 878.330, 15.1, 8.981, 11.6, 2.0)});
       },
       draw_sea_side_conditions},
      // Levels of five digits, 0.1 m apart: placed as if eight columns long, the two texts
      // were written end to end, 「-10009.746-10009.846」.
      {"levels longer than eight columns",
       {-160.327, -131.382, -10027.475, -9995.746, 86.370703, 3670, 4500},
       [](ConditionData& d) {
         d.water_levels[0] = -9998.063, d.water_levels[1] = -9999.007;
         d.water_levels[2] = -9999.005;
         put_layers(d, SIDE_PASSIVE,
                    {sand(-10009.746, -10009.846, 18.2, 7.3, 41.3),
                     clay(-10009.846, -10013.055, 16.7, 10.5, 77.5, 1.6),
                     clay(-10013.055, -10019.746, 15.8, 6.679, 45.9, 2.8),
                     sand(-10019.746, -10027.475, 16.6, 8.5, 27.2)});
       },
       draw_sea_side_conditions},
      // Layers 0.01 m apart on the land side under a load: the thin clay's texts moved along
      // until they met the next layer's, 「Ｃ=0.300･Ｚ+80.000γ=－、γ'=8.169」.
      {"two layers' texts moved along the band",
       {0, 33.941, -25.573, 2.190, 73.657229, 3322, 4500},
       [](ConditionData& d) {
         d.water_levels[0] = -0.190, d.water_levels[1] = -1.707, d.water_levels[2] = -0.643;
         d.surface_surcharge[0] = 25, d.surface_surcharge[1] = 12.5;
         d.current_case = 1;
         put_layers(d, SIDE_ACTIVE,
                    {clay(2.190, -1.807, 19.5, 10.6, 76.2, 3.0),
                     sand(-1.807, -7.168, 18.3, 6.543, 34.2),
                     clay(-7.168, -20.810, 17.1, 10.5, 23.4, 2.1),
                     clay(-20.810, -20.820, 19.5, 7.768, 80.0, 0.3),
                     sand(-20.820, -23.467, 19.2, 8.169, 41.1),
                     sand(-23.467, -25.573, 16.2, 5.091, 37.1)});
       },
       draw_land_side_conditions},
      // A load of 10 kN/m2 on the ground +3 from x 10 to 20 (page y 3000 to 2000, 100 units a
      // metre): its text is wanted from page y 2780 to 2255, at page x 1700 - 200 - 14 = 1486.
      // A text written before it ends at 2265, 10 units into that place: the nearest clear
      // place, 35 units along, stood 25 units after it, 「+3.000ω =10.000kN/m2」; a blank
      // away it takes the place 70 units along.
      {"a load's text moved along beside a text before it",
       {0, 10, -10, 5, 100, 3000, 4000},
       [](ConditionData& d) {
         d.surface_shape = 1;
         d.surface_point_count = 2;
         d.surface_points[0] = {0, 0, 3};
         d.surface_points[1] = {0, 30, 3};
         d.surcharge_ranges[0].x_min = 10, d.surcharge_ranges[0].x_max = 20;
         d.surcharge_ranges[0].load[0] = 10;
       },
       [](FigureFile& f, const ConditionData& d, ConditionFigureState& st) {
         f.text(1486, 2265, 70, 70, 90, 2, "+3.000");
         draw_ground_surface(f, d, st);
       }},
  };
  for (const auto& c : cases) {
    auto d = engine::testing::empty_blocks();
    c.section(*d);
    ConditionFigureState st = state(c.frame);
    const std::vector<std::string> findings =
        qvt::figure_testing::check_figure_bytes("F.PZK", engine::testing::section_figure_bytes([&](FigureFile& f) {
          c.draw(f, *d, st);
        }));
    EXPECT_TRUE(findings.empty()) << c.what << "\n" << joined(findings);
  }
}

}  // namespace
}  // namespace qvt::peludra
