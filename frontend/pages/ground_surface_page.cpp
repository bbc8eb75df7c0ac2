/*
 * Loads the ground-surface conditions into two option pairs, number boxes and three grids (surface
 * points, embankment layers, surcharge ranges), takes back grid entries the run would refuse, and
 * writes the working rows back into the model on store. The shape option decides which frames
 * show; the seabed surcharge has one box pair per shape, and the two pairs are kept alike. An edit
 * of the layer or range grid first takes back refused cells, comparing the grid against the
 * working rows in `s_`, and only then copies the grid into those rows. So the rows always hold the
 * last accepted state, and `load` must fill them before any edit arrives.
 */
#include "frontend/pages/ground_surface_page.h"

#include "common/numtext.h"
#include "common/section_levels.h"
#include "frontend/model/input_check.h"
#include "frontend/model/named_value.h"
#include "frontend/model/display_text.h"
#include "frontend/pages/box_ranges.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace qvt::pages {

using model::format_pattern;
using model::leading_number;

namespace {
// Used both when a box is left and when `load` fills the boxes, so a value looks the same either
// way.
constexpr const char* kBoxPattern = "###0.000";

// The display patterns of the grids' columns, the number column first: the loaded rows and the
// cells the user commits show their numbers alike.
const std::vector<std::string> kPointPatterns = {"#0", "##0.000", "##0.000"};
// Levels and coordinates keep their millimetres, as every box of a length shows them.
const std::vector<std::string> kLayerPatterns = {"#0", "##0.000", "##0.000", "##0.000"};
// The two load columns of the ranges show two decimals; the other length columns show three.
const std::vector<std::string> kRangePatterns = {"#0", "##0.000", "##0.000", "##0.00", "##0.00"};

// Guards the box array against an enum value outside `kGroundBoxCount`, so edits of an unknown box
// are ignored.
bool is_box(GroundBox b) {
  const int i = static_cast<int>(b);
  return i >= 0 && i < kGroundBoxCount;
}

// The box of the other shape that shows the same seabed surcharge, if any.
std::optional<GroundBox> twin_of(GroundBox b) {
  // Only the four seabed surcharge boxes have twins; the slope boxes do not, although `load` fills
  // both seabed slope boxes from the same model value.
  switch (b) {
    case GroundBox::arbitrary_seabed_surcharge_normal: return GroundBox::seabed_surcharge_normal;
    case GroundBox::arbitrary_seabed_surcharge_seismic: return GroundBox::seabed_surcharge_seismic;
    case GroundBox::seabed_surcharge_normal: return GroundBox::arbitrary_seabed_surcharge_normal;
    case GroundBox::seabed_surcharge_seismic: return GroundBox::arbitrary_seabed_surcharge_seismic;
    default: return std::nullopt;
  }
}

// A data row's cells from its values in the column patterns.
std::string row_text(const std::vector<std::string>& patterns, std::initializer_list<double> values) {
  // Cells are joined by tabs. `patterns.at` throws if more values are given than patterns, so each
  // call passes one value per column. For example, three values with `kPointPatterns` give three
  // cells separated by two tabs.
  std::string out;
  std::size_t c = 0;
  for (double v : values) {
    if (c > 0) out += '\t';
    out += format_pattern(v, patterns.at(c++));
  }
  return out;
}
}  // namespace

// `refit` may be empty; `surface_option_chosen` tests it before calling it.
GroundSurfacePage::GroundSurfacePage(model::ProjectModel& model, PageEffects& effects,
                                     std::function<void()> refit)
    : model_(model), effects_(effects), refit_(std::move(refit)) {}

// A null port is accepted; every method here that reaches a grid through `grid()` checks for null,
// either itself or through its caller `grid_edited`.
void GroundSurfacePage::set_grid(GroundGrid which, GridPort* g) { grids_[static_cast<int>(which)] = g; }

// Straight shape shows the slopes and the surface surcharge; arbitrary shape shows the points,
// embankment and ranges and enables the collapse options.
void GroundSurfacePage::show_shape_frames(bool arbitrary) {
  s_.slopes_frame_visible = !arbitrary;
  s_.points_frame_visible = arbitrary;
  s_.embankment_frame_visible = arbitrary;
  s_.surface_surcharge_frame_visible = !arbitrary;
  s_.ranges_frame_visible = arbitrary;
  s_.collapse_options_enabled = arbitrary;
}

void GroundSurfacePage::choose_surface_option(SurfaceOption option) {
  const int index = static_cast<int>(option);
  // Only the first four options are handled; any other value is ignored.
  if (index < 0 || index > 3) return;
  // The shape options and the collapse-angle options are pairs of their own.
  const int pair = index / 2 * 2;
  // Read before the pair is rewritten, so it tells whether this option was off.
  const bool changed = !s_.surface_options[index];
  s_.surface_options[pair] = index == pair;
  s_.surface_options[pair + 1] = index != pair;
  const bool shape = option == SurfaceOption::straight || option == SurfaceOption::arbitrary;
  // The frames are set even when the option was already on, so `load` always leaves them matching
  // the shape.
  if (shape) show_shape_frames(option == SurfaceOption::arbitrary);
  if (changed) surface_option_chosen(option);  // an option acts only when it turns on
}

// Only a shape option changes frames and the model; any option triggers the refit.
void GroundSurfacePage::surface_option_chosen(SurfaceOption option) {
  if (option == SurfaceOption::straight || option == SurfaceOption::arbitrary) {
    const bool arbitrary = option == SurfaceOption::arbitrary;
    s_.seabed_surcharge_frame_visible = !arbitrary;
    s_.seabed_slope_box_visible = arbitrary;
    s_.collapse_frame_enabled = arbitrary;
    // The picture draws the surface by this value, so it is written at once.
    model_.conditions.surface_shape = arbitrary ? 1 : 0;
  }
  if (refit_) refit_();
}

// The raw text is kept unchecked until the box is left.
void GroundSurfacePage::box_edited(GroundBox box, const std::string& text) {
  if (is_box(box)) s_.box(box).text = text;
}
void GroundSurfacePage::box_left(GroundBox box) {
  if (!is_box(box)) return;
  // `value_of` turns the typed text into the committed number, which is then shown again in the
  // box pattern.
  const std::string text = format_pattern(value_of(box), kBoxPattern);
  write_box(s_.box(box), text);
  // The seabed surcharge has a pair of boxes for each shape; both pairs show the same values.
  if (const auto twin = twin_of(box)) write_box(s_.box(*twin), text);
}

double GroundSurfacePage::value_of(GroundBox box) const {
  // The allowed interval comes from the quantity the box holds, so each box is limited by its own
  // range.
  return committed_number(s_.box(box), box_interval(ground_surface_box_quantity(box)));
}

void GroundSurfacePage::load() {
  const model::ProjectConditions& c = model_.conditions;
  // `choose_surface_option` runs the handler only when an option turns on, but it always sets the
  // frames.
  choose_surface_option(c.surface_shape != 0 ? SurfaceOption::arbitrary : SurfaceOption::straight);
  choose_surface_option(c.collapse_angle_rule != 0 ? SurfaceOption::vertical_collapse
                                                   : SurfaceOption::first_layer_collapse_angle);
  const auto show = [this](GroundBox b, double v) { write_box(s_.box(b), format_pattern(v, kBoxPattern)); };
  show(GroundBox::arbitrary_seabed_slope, c.seabed_slope_angle);
  show(GroundBox::surface_slope, c.surface_slope_angle);
  show(GroundBox::seabed_slope, c.seabed_slope_angle);
  show(GroundBox::surface_surcharge_normal, c.surface_surcharge[0]);
  show(GroundBox::surface_surcharge_seismic, c.surface_surcharge[1]);

  for (int i = 0; i < MAX_SURFACE_POINTS; ++i) s_.point_rows[i] = {};
  // The count is clamped so a bad count in the file cannot index past the point arrays.
  const int points = std::clamp<int>(c.surface_point_count, 0, MAX_SURFACE_POINTS);
  for (int i = 0; i < points; ++i)
    s_.point_rows[i] = {static_cast<model::i16>(i + 1), c.surface_points[i].x, c.surface_points[i].y};
  s_.point_row_count = static_cast<model::i16>(points);
  if (GridPort* g = grid(GroundGrid::points)) {
    g->reset(kPointGridRows, {"No.", "X座標", "Y座標"}, kPointPatterns);
    for (int k = 0; k < points; ++k)
      g->set_row_text(k + 1, row_text(kPointPatterns, {static_cast<double>(k + 1),
                                                       s_.point_rows[k].x, s_.point_rows[k].y}));
  }

  // Working rows are cleared first so rows left over from an earlier project do not remain.
  for (int i = 0; i < MAX_EMBANKMENT_LAYERS; ++i) s_.layer_rows[i] = {};
  int layers = 0;
  for (const model::EmbankmentLayer& l : c.embankment_layers) {
    // Layers with neither unit weight are skipped, and the layers after them close up and are
    // renumbered from 1.
    if (l.unit_weight_air > 0 || l.unit_weight_submerged > 0) {
      s_.layer_rows[layers] = {static_cast<model::i16>(layers + 1), l.top_level, l.unit_weight_air,
                               l.unit_weight_submerged};
      ++layers;
    }
  }
  s_.layer_row_count = static_cast<model::i16>(layers);
  if (GridPort* g = grid(GroundGrid::layers)) {
    g->reset(kLayerGridRows, {"No.", "層上限(m)", "空中重量", "水中重量"}, kLayerPatterns);
    for (int k = 0; k < layers; ++k) {
      const EmbankmentRow& r = s_.layer_rows[k];
      g->set_row_text(k + 1, row_text(kLayerPatterns, {static_cast<double>(k + 1), r.top_level,
                                                       r.unit_weight_air, r.unit_weight_submerged}));
    }
  }

  show_ranges();

  // The seabed surcharge is formatted once and written into both twin pairs, so switching the
  // shape shows the same values.
  const std::string seabed_normal = format_pattern(c.seabed_surcharge[0], "0.000");
  const std::string seabed_seismic = format_pattern(c.seabed_surcharge[1], "0.000");
  write_box(s_.box(GroundBox::arbitrary_seabed_surcharge_normal), seabed_normal);
  write_box(s_.box(GroundBox::seabed_surcharge_normal), seabed_normal);
  write_box(s_.box(GroundBox::arbitrary_seabed_surcharge_seismic), seabed_seismic);
  write_box(s_.box(GroundBox::seabed_surcharge_seismic), seabed_seismic);
}

// The surcharge ranges as the model holds them: only those with a load, closed up.
void GroundSurfacePage::show_ranges() {
  const model::ProjectConditions& c = model_.conditions;
  // Also called from `store`, where it redraws the grid after empty ranges have been dropped.
  for (int i = 0; i < MAX_SURCHARGE_RANGES; ++i) s_.range_rows[i] = {};
  int ranges = 0;
  for (const model::SurchargeRange& r : c.surcharge_ranges) {
    // A range is shown only if it carries a normal or seismic load.
    if (r.load[0] > 0 || r.load[1] > 0) {
      s_.range_rows[ranges] = {static_cast<model::i16>(ranges + 1), r.x_min, r.x_max, r.load[0],
                               r.load[1]};
      ++ranges;
    }
  }
  s_.range_row_count = static_cast<model::i16>(ranges);
  if (GridPort* g = grid(GroundGrid::ranges)) {
    g->reset(kRangeGridRows, {"No.", "Xmin", "Xmax", "常時", "地震時"}, kRangePatterns);
    for (int k = 0; k < ranges; ++k) {
      const SurchargeRow& r = s_.range_rows[k];
      g->set_row_text(k + 1, row_text(kRangePatterns, {static_cast<double>(k + 1), r.x_min, r.x_max,
                                                       r.load_normal, r.load_seismic}));
    }
  }
}

// A cell of a quantity column holding a value the quantity cannot have goes back to the value
// its working row holds, with the number boxes' notice; the other cells of the row stand.
void GroundSurfacePage::take_back_out_of_range_cells(GroundGrid which, int last) {
  GridPort* g = grid(which);
  // The count includes the number column: 1 + 3 for layers and 1 + 4 for ranges.
  const int columns = which == GroundGrid::layers ? 4 : 5;
  // Rows beyond those in use before this edit were empty: a cell there goes back empty.
  const int rows_before = which == GroundGrid::layers ? s_.layer_row_count : s_.range_row_count;
  bool taken_back = false;
  for (int r = 1; r <= last; ++r) {
    // Index 0 is the number column and stays 0; it has no quantity, so it is never taken back.
    double previous[5] = {};
    if (which == GroundGrid::layers) {
      const EmbankmentRow& row = s_.layer_rows[r - 1];
      previous[1] = row.top_level, previous[2] = row.unit_weight_air;
      previous[3] = row.unit_weight_submerged;
    } else {
      const SurchargeRow& row = s_.range_rows[r - 1];
      previous[1] = row.x_min, previous[2] = row.x_max, previous[3] = row.load_normal;
      previous[4] = row.load_seismic;
    }
    std::string text;
    bool changed = false;
    for (int c = 0; c < columns; ++c) {
      std::string cell = g->cell(r, c);
      // A cell not filled yet holds nothing to refuse; it stays empty.
      const bool blank = trim_blanks(cell).empty();
      if (const auto q = ground_surface_cell_quantity(which, c); q && !blank) {
        const BoxInterval range = box_interval(q);
        if (model::typed_number(cell, range.lowest, range.highest) !=
            model::TypedNumber::stands) {
          // A row added by this edit has no earlier value, so its refused cell goes back to empty.
          cell = r > rows_before ? std::string() : format_pattern(previous[c], "##0.000");
          changed = true;
        }
      }
      text += (c ? "\t" : "") + cell;
    }
    // Only rows with a refused cell are rewritten; one notice covers all of them.
    if (changed) {
      g->set_row_text(r, text);
      taken_back = true;
    }
  }
  if (taken_back) effects_.set_status_text(kMsgValueOutOfRange);
}

void GroundSurfacePage::take_back_overlapping_ranges(int last) {
  // Ranges are hidden in straight shape, so nothing is checked then.
  if (s_.on(SurfaceOption::straight)) return;
  GridPort* g = grid(GroundGrid::ranges);
  const auto at = [g](int row, int col) { return leading_number(g->cell(row, col)); };
  const int rows_before = s_.range_row_count;
  std::vector<int> kept;  // the grid rows the file holds, as the commit keeps them
  for (int r = 1; r <= last; ++r)
    if (at(r, 3) > 0 || at(r, 4) > 0) kept.push_back(r);
  // Each kept range in use is compared with every earlier kept range. They overlap when the later
  // Xmin is below the earlier Xmax.
  for (std::size_t k = 1; k < kept.size(); ++k) {
    const int later = kept[k];
    if (!surcharge_range_in_use(at(later, 1), at(later, 2))) continue;
    for (std::size_t j = 0; j < k; ++j) {
      const int earlier = kept[j];
      if (!(at(later, 1) < at(earlier, 2))) continue;
      // The later row's Xmin counts as edited if the row is new or its Xmin differs from the
      // working row. Otherwise the earlier row's Xmax is the cell that goes back. Example: row 1
      // holds 0 to 10 and row 2 gets Xmin 8; row 2's Xmin goes back, with a limit of row 1's Xmax
      // 10.000 or above.
      const bool min_edited =
          later > rows_before || s_.range_rows[later - 1].x_min != at(later, 1);
      const int row = min_edited ? later : earlier, column = min_edited ? 1 : 2;
      const std::string value = format_fixed(at(row, column), 3);
      const std::string limit =
          min_edited ? std::to_string(earlier) + " 行目の Xmax " + format_fixed(at(earlier, 2), 3) + " 以上"
                     : std::to_string(later) + " 行目の Xmin " + format_fixed(at(later, 1), 3) + " 以下";
      std::string text;
      for (int c = 0; c < 5; ++c) {
        std::string cell = g->cell(row, c);
        if (c == column) {
          const SurchargeRow& before = s_.range_rows[row - 1];
          cell = row > rows_before
                     ? std::string()
                     : format_pattern(column == 1 ? before.x_min : before.x_max, "##0.000");
        }
        text += (c ? "\t" : "") + cell;
      }
      g->set_row_text(row, text);
      effects_.set_status_text(model::refused_entry_notice(
          {"地表面", "上載荷重 " + std::to_string(row) + " 行目の " + (column == 1 ? "Xmin" : "Xmax"),
           value, limit}));
      // Only the first overlap found is taken back and reported.
      return;
    }
  }
}

void GroundSurfacePage::take_back_refused_fill_tops(int last) {
  // Fill layers belong to the arbitrary shape only.
  if (s_.on(SurfaceOption::straight)) return;
  GridPort* g = grid(GroundGrid::layers);
  const auto at = [g](int row, int col) { return leading_number(g->cell(row, col)); };
  // The section as the commit would leave it with the grid as edited.
  auto tried = std::make_unique<model::ProjectModel>(model_);
  model::ProjectConditions& c = tried->conditions;
  c.surface_shape = 1;
  const int points = std::clamp<int>(s_.point_row_count, 0, MAX_SURFACE_POINTS);
  c.surface_point_count = static_cast<model::i16>(points);
  // Only the points' Y values are set in the copy; the X values stay as the model holds them.
  for (int i = 0; i < MAX_SURFACE_POINTS; ++i) c.surface_points[i].y = i < points ? s_.point_rows[i].y : 0;
  for (int k = 0; k < MAX_EMBANKMENT_LAYERS; ++k)
    c.embankment_layers[k] = k < last ? model::EmbankmentLayer{at(k + 1, 1), at(k + 1, 2), at(k + 1, 3)}
                                      : model::EmbankmentLayer{};
  const std::vector<LevelFinding> found = model::level_findings(*tried);
  for (int row = 1; row <= last; ++row) {
    // Only a row that is new or whose top changed can be refused; findings about unchanged rows
    // are left alone.
    const bool edited = row > s_.layer_row_count || s_.layer_rows[row - 1].top_level != at(row, 1);
    if (!edited) continue;
    const int k = row - 1;
    std::string limit;
    // The first finding that involves this layer gives the limit text. A layer can be above its
    // ground top, below a lower layer's top, or under a higher layer's top. The surface-point rule
    // is checked only for the first layer.
    for (const LevelFinding& f : found) {
      const std::string w = format_fixed(f.other_value, 3), u = format_fixed(f.value, 3);
      if (f.rule == LevelRule::fill_not_above_ground_top && f.index == k)
        limit = "地表面天端 = 土圧作用 主働側 作用点 1 の Ｙ " + w + " を超える値";
      else if (f.rule == LevelRule::fill_tops_not_falling && f.index == k)
        limit = "盛土層 " + std::to_string(f.other + 1) + " の層上限 " + w + " 未満";
      else if (f.rule == LevelRule::fill_tops_not_falling && f.other == k)
        limit = "盛土層 " + std::to_string(f.index + 1) + " の層上限 " + u + " を超える値";
      else if (f.rule == LevelRule::fill_below_surface && k == 0)
        limit = "任意形状の点 No." + std::to_string(f.other + 1) + " の Y座標 " + w + " 以上";
      if (!limit.empty()) break;
    }
    if (limit.empty()) continue;
    const std::string value = format_fixed(at(row, 1), 3);
    std::string text;
    for (int col = 0; col < 4; ++col) {
      std::string cell = g->cell(row, col);
      if (col == 1)
        cell = row > s_.layer_row_count ? std::string()
                                        : format_pattern(s_.layer_rows[row - 1].top_level, "##0.000");
      text += (col ? "\t" : "") + cell;
    }
    g->set_row_text(row, text);
    effects_.set_status_text(model::refused_entry_notice(
        {"地表面", "盛土層 " + std::to_string(row) + " の層上限", value, limit}));
    // As with ranges, only the first refused row is taken back per edit.
    return;
  }
}

void GroundSurfacePage::grid_edited(GroundGrid which) {
  GridPort* g = grid(which);
  if (!g) return;
  const auto at = [g](int row, int col) { return leading_number(g->cell(row, col)); };
  // The take-backs run before the copy below, because they compare the grid with the working rows
  // as they were before this edit. The last row in use is clamped so grid row 0 and rows past the
  // grid's size are never read.
  if (which != GroundGrid::points)
    take_back_out_of_range_cells(
        which, std::clamp(g->last_row_in_use(), 0,
                          (which == GroundGrid::layers ? kLayerGridRows : kRangeGridRows) - 1));
  if (which == GroundGrid::ranges)
    take_back_overlapping_ranges(std::clamp(g->last_row_in_use(), 0, kRangeGridRows - 1));
  if (which == GroundGrid::layers)
    take_back_refused_fill_tops(std::clamp(g->last_row_in_use(), 0, kLayerGridRows - 1));
  switch (which) {
    // The points grid has no take-back; its rows are copied as typed and the section is repainted.
    case GroundGrid::points: {
      const int last = std::clamp(g->last_row_in_use(), 0, kPointGridRows - 1);
      s_.point_row_count = static_cast<model::i16>(last);
      for (int r = 1; r <= last; ++r) {
        s_.point_rows[r - 1].x = at(r, 1);
        s_.point_rows[r - 1].y = at(r, 2);
      }
      effects_.repaint_section();
      break;
    }
    case GroundGrid::layers: {
      const int last = std::clamp(g->last_row_in_use(), 0, kLayerGridRows - 1);
      s_.layer_row_count = static_cast<model::i16>(last);
      for (int r = 1; r <= last; ++r)
        s_.layer_rows[r - 1] = {s_.layer_rows[r - 1].number, at(r, 1), at(r, 2), at(r, 3)};
      break;
    }
    case GroundGrid::ranges: {
      const int last = std::clamp(g->last_row_in_use(), 0, kRangeGridRows - 1);
      s_.range_row_count = static_cast<model::i16>(last);
      for (int r = 1; r <= last; ++r)
        s_.range_rows[r - 1] = {s_.range_rows[r - 1].number, at(r, 1), at(r, 2), at(r, 3), at(r, 4)};
      break;
    }
  }
}

void GroundSurfacePage::store() {
  model::ProjectConditions& c = model_.conditions;
  // Anything other than straight is stored as shape 1.
  c.surface_shape = s_.on(SurfaceOption::straight) ? 0 : 1;
  c.collapse_angle_rule = s_.on(SurfaceOption::first_layer_collapse_angle) ? 0 : 1;

  const int points = std::clamp<int>(s_.point_row_count, 0, MAX_SURFACE_POINTS);
  for (int i = 0; i < points; ++i) {
    c.surface_points[i].x = s_.point_rows[i].x;
    c.surface_points[i].y = s_.point_rows[i].y;
  }
  c.surface_point_count = static_cast<model::i16>(points);
  // Places past the count are zeroed so old points do not remain in the model.
  for (int i = points; i < MAX_SURFACE_POINTS; ++i) c.surface_points[i].x = c.surface_points[i].y = 0;

  const int layers = std::clamp<int>(s_.layer_row_count, 0, MAX_EMBANKMENT_LAYERS);
  for (int i = 0; i < layers; ++i)
    c.embankment_layers[i] = {s_.layer_rows[i].top_level, s_.layer_rows[i].unit_weight_air,
                              s_.layer_rows[i].unit_weight_submerged};
  c.embankment_layer_count = static_cast<model::i16>(layers);
  // Layers are stored as they are, including ones without weight, which `load` will later skip.
  for (int i = layers; i < MAX_EMBANKMENT_LAYERS; ++i) c.embankment_layers[i] = {};

  c.surface_slope_angle = value_of(GroundBox::surface_slope);
  // The straight-shape box is written first and is replaced by the arbitrary-shape box when the
  // shape is arbitrary.
  c.seabed_slope_angle = value_of(GroundBox::seabed_slope);
  if (c.surface_shape == 1)
    c.seabed_slope_angle = value_of(GroundBox::arbitrary_seabed_slope);
  c.surface_surcharge[0] = value_of(GroundBox::surface_surcharge_normal);
  c.surface_surcharge[1] = value_of(GroundBox::surface_surcharge_seismic);
  const bool straight = s_.on(SurfaceOption::straight);
  // The seabed surcharge is taken from the pair of the shape in use; the twins normally hold the
  // same text anyway.
  const GroundBox normal =
      straight ? GroundBox::seabed_surcharge_normal : GroundBox::arbitrary_seabed_surcharge_normal;
  const GroundBox seismic =
      straight ? GroundBox::seabed_surcharge_seismic : GroundBox::arbitrary_seabed_surcharge_seismic;
  c.seabed_surcharge[0] = value_of(normal);
  c.seabed_surcharge[1] = value_of(seismic);

  // Ranges without a load drop out and the later ones close up; the model holds five.
  int kept = 0;
  const int rows = std::clamp<int>(s_.range_row_count, 0, MAX_SURCHARGE_RANGES);
  for (int i = 0; i < rows; ++i) {
    const SurchargeRow& r = s_.range_rows[i];
    if (r.load_normal > 0 || r.load_seismic > 0) {
      // Example: three rows where the second has no load give `kept` = 2, and the third row moves
      // to index 1.
      model::SurchargeRange& d = c.surcharge_ranges[kept++];
      d.x_min = r.x_min;
      d.x_max = r.x_max;
      d.load[0] = r.load_normal;
      d.load[1] = r.load_seismic;
    }
  }
  c.surcharge_range_count = static_cast<model::i16>(kept);
  for (int i = kept; i < MAX_SURCHARGE_RANGES; ++i) c.surcharge_ranges[i] = {};
  // A row the file does not hold is not left on show as if it were kept.
  if (kept < rows) {
    // The grid and the working rows are rebuilt from the model so the dropped rows disappear, and
    // the status line says why.
    show_ranges();
    effects_.set_status_text(kMsgRangeWithoutLoad);
  }
}

}  // namespace qvt::pages
