// Each number box's and grid column's quantity (box_ranges.h) is the quantity of the row of the
// range table that holds what it commits. Every box and column is typed into as the user types,
// its page committed and the conditions file written; the item that now reads the typed value
// names the row it stands in (common/condition_fields.h), and so the quantity the engines'
// reader holds it to. A box whose value lands in no row has no quantity, and one with a
// quantity lands in its row alone.
#include "frontend/pages/box_ranges.h"

#include "common/condition_fields.h"
#include "common/numtext.h"
#include "frontend/model/conditions_file.h"
#include "frontend/model/project_files.h"
#include "frontend/model/tests/model_test_support.h"
#include "frontend/pages/bearing_layer_page.h"
#include "frontend/pages/design_conditions_page.h"
#include "frontend/pages/earth_pressure_page.h"
#include "frontend/pages/ground_surface_page.h"
#include "frontend/pages/tests/page_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qvt::pages {
namespace {

using model::testing::Recorder;

// The samples on a clay and on a sandy bearing layer: each page's boxes for either soil.
const char* const kSamples[] = {"sample_wall_caisson_clay", "sample_block_rectangle_sand"};

std::unique_ptr<model::ProjectModel> open_sample(const char* name) {
  auto m = model::testing::new_project();
  Recorder rec;
  const std::string base =
      (std::filesystem::path(QVT_SOURCE_DIR) / "data" / "samples" / name).string();
  EXPECT_TRUE(model::load_project_files(base, *m, rec)) << name;
  return m;
}

std::vector<std::string> items_of(const std::string& line) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = line.find(',', start);
    items.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return items;
    start = comma + 1;
  }
}

// Where a typed value landed in the file: the quantities of the rows whose item now reads it
// (as the box shows it: the stored value plus the row's shown_plus), and whether it landed on a
// line no row holds.
struct Landing {
  std::set<int> quantities;
  bool outside_rows = false;
};

void add_landing(Landing& l, const std::vector<std::string>& before,
                 const std::vector<std::string>& after, double typed) {
  for (std::size_t i = 0; i < after.size() && i < before.size(); ++i) {
    if (before[i] == after[i]) continue;
    const int line = static_cast<int>(i) + 1;
    const ConditionField* field = nullptr;
    for (int row = 0; row < CONDITION_FIELD_ROWS && !field; ++row)
      for (int rec = 0; rec < CONDITION_FIELDS[row].records && !field; ++rec)
        if (condition_field_line(after, row, rec) == line) field = &CONDITION_FIELDS[row];
    const std::vector<std::string> was = items_of(before[i]), now = items_of(after[i]);
    for (std::size_t k = 0; k < now.size(); ++k) {
      if (k < was.size() && was[k] == now[k]) continue;
      const std::optional<double> v = parse_real(now[k]);
      if (!v || std::abs(*v + (field ? field->shown_plus : 0) - typed) > 1e-9) continue;
      if (field)
        l.quantities.insert(field->quantity);
      else
        l.outside_rows = true;
    }
  }
}

// A value the box takes that differs from what it shows: 0.5, or 0.25 where it shows 0.5; a
// box of whole numbers takes 2 or 3.
std::string typed_for(const std::string& shown, bool whole) {
  const std::string first = whole ? "2" : "0.5", second = whole ? "3" : "0.25";
  const std::optional<double> now = parse_real(shown);
  return now && *now == std::stod(first) ? second : first;
}

void expect_landing(const std::string& what, std::optional<ConditionQuantity> quantity,
                    const Landing& l) {
  SCOPED_TRACE(what);
  if (quantity) {
    EXPECT_EQ(l.quantities, std::set<int>{*quantity}) << "the box's quantity is " << *quantity;
    EXPECT_FALSE(l.outside_rows);
  } else {
    EXPECT_EQ(l.quantities, std::set<int>{}) << "the box has no quantity";
  }
}

TEST(BoxRanges, EachDesignConditionsBoxIsTheQuantityOfItsRow) {
  const struct {
    BoxGroup group;
    int slots;
  } groups[] = {{BoxGroup::basic, kBasicBoxSlots},
                {BoxGroup::seismic, kSeismicBoxSlots},
                {BoxGroup::forces, kForceBoxSlots},
                {BoxGroup::surcharges, kSurchargeBoxSlots},
                {BoxGroup::reactions, kReactionBoxSlots}};
  int with_quantity = 0;
  for (const auto& g : groups)
    for (int i = 0; i < g.slots; ++i) {
      const BoxId box{g.group, i};
      Landing l;
      for (const char* sample : kSamples) {
        auto m = open_sample(sample);
        testing::RecordingEffects fx;
        DesignConditionsPage page(*m, fx);
        page.load();
        page.store();
        const std::vector<std::string> before = model::conditions_file_lines(*m);
        const std::string typed = typed_for(page.text_box(box).text, false);
        if (!page.text_edited(box, typed)) continue;
        page.lost_focus(box);
        page.store();
        add_landing(l, before, model::conditions_file_lines(*m), std::stod(typed));
      }
      const std::optional<ConditionQuantity> q = design_conditions_box_quantity(box);
      with_quantity += q.has_value();
      expect_landing("design conditions group " + std::to_string(static_cast<int>(g.group)) +
                         " box " + std::to_string(i),
                     q, l);
    }
  // Ratio, 6 stresses, 8 factors, water, liquefied; 9 seismic; 6 loads; 2 reactions, 2 angles.
  EXPECT_EQ(with_quantity, 1 + 6 + 8 + 1 + 1 + 9 + 6 + 2 + 2);
}

TEST(BoxRanges, EachBearingLayerBoxIsTheQuantityOfItsRow) {
  for (int box = 0; box < kBearingBoxCount; ++box) {
    Landing l;
    for (const char* sample : kSamples) {
      auto m = open_sample(sample);
      testing::RecordingEffects fx;
      BearingLayerPage page(*m, fx, [] { return false; });
      page.load();
      page.choose_option(kFrictionInput);  // μ typed, not tan φ
      page.store();
      const std::vector<std::string> before = model::conditions_file_lines(*m);
      const std::string typed = typed_for(page.state().boxes[box].text, box == kMeanNBox);
      page.text_edited(box, typed);
      page.lost_focus(box);
      page.store();
      add_landing(l, before, model::conditions_file_lines(*m), std::stod(typed));
    }
    expect_landing("bearing layer box " + std::to_string(box), bearing_layer_box_quantity(box), l);
  }
}

TEST(BoxRanges, EachGroundSurfaceBoxIsTheQuantityOfItsRow) {
  for (int b = 0; b < kGroundBoxCount; ++b) {
    const auto box = static_cast<GroundBox>(b);
    Landing l;
    for (const char* sample : kSamples)
      for (SurfaceOption shape : {SurfaceOption::straight, SurfaceOption::arbitrary}) {
        auto m = open_sample(sample);
        testing::RecordingEffects fx;
        GroundSurfacePage page(*m, fx, [] {});
        page.load();
        page.choose_surface_option(shape);
        page.store();
        const std::vector<std::string> before = model::conditions_file_lines(*m);
        const std::string typed = typed_for(page.state().boxes[b].text, false);
        page.box_edited(box, typed);
        page.box_left(box);
        page.store();
        add_landing(l, before, model::conditions_file_lines(*m), std::stod(typed));
      }
    expect_landing("ground surface box " + std::to_string(b), ground_surface_box_quantity(box), l);
  }
}

// Each column of the arbitrary surface's grids, typed into the first row of a grid whose row is
// whole: two surface points, an embankment layer 4 m up to +2, a surcharge range 20 to 30.
TEST(BoxRanges, EachGroundSurfaceGridColumnIsTheQuantityOfItsRow) {
  const struct {
    GroundGrid grid;
    std::vector<std::vector<std::string>> rows;  // the data cells of rows 1, 2, ...
  } grids[] = {
      {GroundGrid::points, {{"18", "3"}, {"40", "3"}}},
      {GroundGrid::layers, {{"2", "18", "10"}}},
      {GroundGrid::ranges, {{"20", "30", "10", "5"}}},
  };
  for (const auto& g : grids)
    for (int column = 1; column <= static_cast<int>(g.rows.front().size()); ++column) {
      Landing l;
      for (const char* sample : kSamples) {
        auto m = open_sample(sample);
        testing::RecordingEffects fx;
        GroundSurfacePage page(*m, fx, [] {});
        testing::FakeGrid points, layers, ranges;
        page.set_grid(GroundGrid::points, &points);
        page.set_grid(GroundGrid::layers, &layers);
        page.set_grid(GroundGrid::ranges, &ranges);
        page.load();
        page.choose_surface_option(SurfaceOption::arbitrary);
        testing::FakeGrid& grid = g.grid == GroundGrid::points ? points
                         : g.grid == GroundGrid::layers ? layers
                                                        : ranges;
        for (std::size_t r = 0; r < g.rows.size(); ++r)
          for (std::size_t c = 0; c < g.rows[r].size(); ++c)
            grid.cells[{static_cast<int>(r) + 1, static_cast<int>(c) + 1}] = g.rows[r][c];
        page.grid_edited(g.grid);
        page.store();
        const std::vector<std::string> before = model::conditions_file_lines(*m);
        const std::string typed = typed_for(grid.cell(1, column), false);
        grid.cells[{1, column}] = typed;
        page.grid_edited(g.grid);
        page.store();
        add_landing(l, before, model::conditions_file_lines(*m), std::stod(typed));
      }
      expect_landing("ground surface grid " + std::to_string(static_cast<int>(g.grid)) +
                         " column " + std::to_string(column),
                     ground_surface_cell_quantity(g.grid, column), l);
      // Every column lands somewhere: the grid's row reached the file.
      EXPECT_TRUE(!l.quantities.empty() || l.outside_rows)
          << "grid " << static_cast<int>(g.grid) << " column " << column << " reached no line";
    }
}

TEST(BoxRanges, EachSoilLayerBoxIsTheQuantityOfItsRow) {
  for (int b = 0; b < 6; ++b) {
    const auto box = static_cast<LayerBox>(b);
    Landing l;
    for (const char* sample : kSamples)
      for (int side = 0; side < 2; ++side) {
        auto m = open_sample(sample);
        testing::RecordingEffects fx;
        section::EditorState editor;
        EarthPressurePage page(*m, fx, editor);
        page.load();
        page.select_inner_tab(1);
        page.choose_layer_side(side);
        page.store();
        const std::vector<std::string> before = model::conditions_file_lines(*m);
        const std::string typed = typed_for(page.state().box(box).text, false);
        if (!page.layer_box_edited(box, typed)) continue;
        page.layer_box_left(box);
        page.store();
        add_landing(l, before, model::conditions_file_lines(*m), std::stod(typed));
      }
    expect_landing("soil layer box " + std::to_string(b), earth_pressure_box_quantity(box), l);
  }
}

}  // namespace
}  // namespace qvt::pages
