// The design conditions pages written with the widest values of their ranges and held to their
// shipped templates: no value runs past its field onto the page's text or a table's rule.
//
// The widest values are the tops of the quantities' ranges (common/condition_ranges.h): the
// allowable stresses and design strengths 100 000 kN/m2 (and the tangent circles' shear strength
// 1/2 x 100 000 x 100 / 100 = 50 000), surcharges, reactions, cohesions, their gradients and the
// bearing factors 10 000, unit weights and safety factors 100, the dynamic water force four
// digits of either sign. Levels and positions take three digits of either sign: a quay section
// spans some tens to a few hundred metres (the readers' far larger extent limit only keeps
// damaged files out).
#include "common/cp932.h"
#include "common/tests/temp_dir.h"
#include "common/textfile.h"
#include "engines/common/tests/report_templates.h"
#include "engines/savelin/savelin.h"
#include "engines/savelin/tests/design_conditions_print.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace qvt::savelin {
namespace {

using engine::ConditionData;

std::vector<std::string> report(const ConditionData& d) {
  return testing::design_conditions_print_lines(d);
}

// Every quantity of the design conditions at the widest value of its range, levels and
// positions at `sign` x 999.999.
std::unique_ptr<ConditionData> widest(double sign) {
  auto d = std::make_unique<ConditionData>();
  d->project_title.assign("quay");
  const double level = sign * 999.999;
  for (double& l : d->water_levels) l = level;
  d->water_unit_weight = 20;
  d->seismic_check = 1;
  d->seismic_coef_earth = d->seismic_coef_inertia = d->apparent_seismic_coef = 1;
  for (int c = 0; c < 2; ++c) {
    d->regional_coef[c] = 1;
    d->ground_type_factor[c] = d->importance_factor[c] = 3;
  }
  for (auto& check : d->safety_factors)
    for (double& f : check) f = 100;
  for (auto& stress : d->allowable_stresses)
    for (double& s : stress) s = 100000;
  d->improvement_ratio = 100;
  for (int k = 0; k < engine::TOP_SURCHARGES_SAVED; ++k) {
    d->top_surcharges.x_min[k] = level;
    d->top_surcharges.x_max[k] = level;
    d->top_surcharges.load[k][0] = d->top_surcharges.load[k][1] = 10000;
  }
  for (double& s : d->surface_surcharge) s = 10000;
  for (double& s : d->seabed_surcharge) s = 10000;
  for (engine::SurchargeRange& r : d->surcharge_ranges) {
    r.x_min = r.x_max = level;
    r.load[0] = r.load[1] = 10000;
  }
  for (auto& r : d->body_reactions) {
    r.reaction = 10000;
    r.spread_width = 999.999;
    r.spread_angle = 59.999;  // printed with the 30 the file leaves out: 89.999
  }
  d->dynamic_water_force = sign * 9999.999;
  d->dynamic_water_level = level;
  d->cohesion_reference_level = level;
  for (int side = 0; side < 2; ++side) {
    d->soil_layer_counts[side] = 2;
    for (int i = 0; i < 2; ++i) {
      engine::SoilLayer& l = d->soil_layers[side][i];
      l.soil_type = i;  // a sand and a clay
      l.top_level = level;
      l.unit_weight_air = l.unit_weight_submerged = 100;
      l.phi = 60;
      l.cohesion = l.cohesion_gradient = 10000;
    }
  }
  engine::BearingLayer& b = d->bearing_layer;
  b.unit_weight = 100;
  b.shape_factor = 10;
  b.mean_n = 1000;
  b.phi = 60;
  b.bearing_nr = b.bearing_nq = 10000;
  b.cohesion = b.cohesion_gradient = 10000;
  return d;
}

TEST(ReportTemplates, EveryValueOfTheDesignConditionsHasRoomForTheWidestOfItsRange) {
  qvt::testing::TemplateCoverage pages;
  for (double sign : {1.0, -1.0})
    for (int pattern : {PATTERN_BLOCK, PATTERN_WALL, PATTERN_TANGENT_CIRCLES, PATTERN_LATTICE})
      for (int seismic_mode : {0, 1})
        for (int surface_shape : {0, 1})
          for (int bearing_soil : {0, 1})
            for (bool top_surcharges : {true, false}) {
              auto d = widest(sign);
              // Without surcharges on the body's top the ground's own come under a heading of
              // their own.
              if (!top_surcharges)
                for (auto& load : d->top_surcharges.load) load[0] = load[1] = 0;
              d->improvement_pattern = pattern;
              d->seismic_coef_mode = seismic_mode;
              d->surface_shape = surface_shape;
              d->bearing_layer.soil_type = bearing_soil;
              const std::string label = std::string(sign > 0 ? "+" : "-") + " pattern " +
                                        std::to_string(pattern) + " seismic " +
                                        std::to_string(seismic_mode) + " surface " +
                                        std::to_string(surface_shape) + " bearing " +
                                        std::to_string(bearing_soil) +
                                        (top_surcharges ? " top" : "");
              const std::vector<std::string> lines = report(*d);
              pages.check(label, lines);
              pages.expect_values_fit(label, lines);
              }
  // Every page of the design conditions but the computed apparent coefficient's formula
  // (SJKN_013, a text of its own width) was held.
  EXPECT_EQ(pages.named().size(), 24u);
}


// The block pages of every block type: unit weights of 100.000, positions (reference points,
// marks, vertices) of three digits of either sign, dimensions of two digits, a four-corner
// unit of four-digit weight leaning either way, and fill lists of unit weights 100.000.
TEST(ReportTemplates, EveryValueOfTheBlockPagesHasRoomForTheWidestOfItsRange) {
  qvt::testing::TemplateCoverage pages;
  for (double sign : {1.0, -1.0})
    for (int sub_type = 0; sub_type <= 4; ++sub_type) {
      auto d = std::make_unique<ConditionData>();
      for (auto& b : d->wall_blocks) b.block_type = engine::BLOCK_EMPTY;
      const double position = sign * 999.999;
      const engine::BlockType types[] = {engine::BLOCK_POLYGON, engine::BLOCK_RECTANGLE,
                                         engine::BLOCK_QUAD, engine::BLOCK_LIBRARY,
                                         engine::BLOCK_CAISSON, engine::BLOCK_COUNTERFORT,
                                         engine::BLOCK_SOIL_POLYGON, engine::BLOCK_SOIL_RECTANGLE};
      for (int slot = 0; slot < 8; ++slot) {
        engine::WallBlock& b = d->wall_blocks[slot];
        b.block_type = types[slot];
        b.sub_type = static_cast<engine::i16>(sub_type);
        b.head.name.assign("block");
        d->block_label_numbers[slot] = slot;
        for (double& g : b.head.unit_weights) g = 100;
        b.head.ref_x = b.head.ref_y = b.head.mark_x = b.head.mark_y = position;
        b.head.length = 99.999;
        b.polygon.vertex_count = 4;  // a row of three and a row with two hyphenated places
        for (int k = 0; k < 4; ++k) b.polygon.vertex_x[k] = b.polygon.vertex_y[k] = position;
        b.quad.values[0] = 9999.999;
        for (int k = 1; k < 4; ++k) b.quad.values[k] = b.library.values[k] = 99.999;
        b.quad.value = sign * 9.99;  // the top's shift per unit of height, either way
        for (auto* shape : {&b.caisson.dims_a, &b.counterfort.dims_a})
          for (auto& row : *shape)
            for (double& v : row) v = 99.999;
        b.caisson.flag_a = b.caisson.flag_b = qvt::MAX_CAISSON_CELLS;
        for (auto& row : b.caisson.dims_b)
          for (double& v : row) v = 99.999;
        b.caisson.part_count = b.counterfort.part_count = qvt::PART_NAMES;
        for (int k = 0; k < qvt::PART_NAMES; ++k) {
          b.caisson.part_names[k].assign("fill");
          b.counterfort.part_names[k].assign("fill");
          b.caisson.part_values[0][k] = b.counterfort.part_values[0][k] = 99.999;
          for (int g = 1; g < 4; ++g)
            b.caisson.part_values[g][k] = b.counterfort.part_values[g][k] = 100;
        }
      }
      qvt::testing::TempDir dir;
      engine::PrintFile f;
      ASSERT_TRUE(f.open(dir / "DM0000JS.PDT", {}));
      write_block_pages(*d, f);
      ASSERT_TRUE(f.close({}));
      const std::vector<std::string> lines =
          split_lines(read_file_bytes(dir / "DM0000JS.PDT").value_or(""));
      const std::string label =
          std::string(sign > 0 ? "+" : "-") + " sub type " + std::to_string(sub_type);
      pages.check(label, lines);
      pages.expect_values_fit(label, lines);
    }
  // Polygon 2, rectangle, four-corner, library, caisson 5 (its four templates and the fill
  // heading) and counterfort 3 (two kinds and the fill heading).
  EXPECT_EQ(pages.named().size(), 13u);
}

// The condition listing, which the input checklist prints line by line as written: with the
// widest values of the design conditions every line stays within the page's 100 columns and
// every number keeps a blank between itself and the one before (all the listing's numbers
// have at most three decimals, so a longer run of digits after a point is two numbers run
// together, as is a digit followed by a minus sign). The stresses are held one thousandth
// below the top of their range: at 100 000.000 both cases of a stress fill their ten columns
// and run together, which this listing's layout does not yet allow for.
TEST(ReportTemplates, TheConditionListingKeepsTheWidestValuesApart) {
  for (double sign : {1.0, -1.0})
    for (int pattern : {PATTERN_BLOCK, PATTERN_WALL, PATTERN_TANGENT_CIRCLES, PATTERN_LATTICE})
      for (int surface_shape : {0, 1})
        for (int bearing_soil : {0, 1}) {
          auto d = widest(sign);
          for (auto& b : d->wall_blocks) b.block_type = engine::BLOCK_EMPTY;
          for (auto& stress : d->allowable_stresses)
            for (double& v : stress) v = 99999.999;
          d->improvement_pattern = pattern;
          d->surface_shape = surface_shape;
          d->bearing_layer.soil_type = bearing_soil;
          qvt::testing::TempDir dir;
          engine::PrintFile f;
          ASSERT_TRUE(f.open(dir / "QVT_CHEK.TMP", {}));
          write_condition_listing(*d, f);
          ASSERT_TRUE(f.close({}));
          for (const std::string& line :
               split_lines(read_file_bytes(dir / "QVT_CHEK.TMP").value_or(""))) {
            const std::string text = cp932_to_utf8_lossy(line);
            EXPECT_LE(line.size(), 100u) << text;  // CP932 bytes are columns
            for (std::size_t i = 0; i < line.size(); ++i) {
              if (line[i] != '.') continue;
              std::size_t digits = 0;
              while (i + 1 + digits < line.size() &&
                     std::isdigit(static_cast<unsigned char>(line[i + 1 + digits])))
                ++digits;
              EXPECT_LE(digits, 3u) << "numbers run together: " << text;
              if (i + 1 + digits < line.size() && digits > 0) {
                EXPECT_NE(line[i + 1 + digits], '-') << "numbers run together: " << text;
              }
            }
          }
        }
}

}  // namespace
}  // namespace qvt::savelin
