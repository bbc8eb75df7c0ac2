// What the condition figure draws around the block outline: the sea-side water levels, the soil
// layers of both sides with their levels and properties, the R.W.L., the ground surface and
// every surcharge as a load block standing on the ground with its arrows and value.
#include "common/cp932.h"
#include "engines/common/label_places.h"
#include "engines/common/level_labels.h"
#include "engines/common/section_bounds.h"
#include "engines/peludra/peludra.h"
#include "common/level_labels.h"
#include "common/unit_rounding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qvt::peludra {

using engine::ConditionData;
using engine::FigureFile;
using engine::SectionFigureState;
using engine::SoilLayer;
using qvt::LevelLabels;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr int kArrowSpacing = 80;
// The room a water line leaves around a layer's texts it gives way to.
constexpr int kWaterLineGap = 15;
// A load block far longer than any page (a range or slope held far off it) would otherwise get an
// arrow every 80 units over 10^8 of them: a figure of a million lines that nobody sees. Past this
// many arrows a block's arrows spread out; every block a page can hold keeps its 80 units.
constexpr long long kMostArrowsPerBlock = 400;

// Page coordinates and lengths are held far off the page at most, so that the sums below stay
// in range whatever the input.
int px(const ConditionFigureState& st, double level) {
  return engine::far_clamped(engine::section_page_x(st.section, level));
}
int py(const ConditionFigureState& st, double x) {
  return engine::far_clamped(engine::section_page_y(st.section, x));
}
int page_length(double v) { return engine::far_clamped(engine::page_int(v)); }

// The page offset across a band of 1600 units along a slope given in degrees (a slope near 90
// degrees is held far off the page).
int slope_rise(double degrees) { return page_length(std::tan(degrees * kPi / 180) * kSideBand); }

// The seabed as the calculation takes it: a sea side of clay alone is worked on level ground,
// so its seabed is drawn level whatever angle was typed.
double drawn_seabed_slope(const ConditionData& data) {
  return engine::input_use(data, engine::Input::seabed_slope) ? data.seabed_slope_angle : 0.0;
}

// The land's ground surface likewise: a land side of clay alone is worked on level ground,
// unless a wall-top surcharge over the ground line in front of the wall's rear takes its level.
double drawn_surface_slope(const ConditionData& data) {
  return engine::input_use(data, engine::Input::surface_slope) ? data.surface_slope_angle : 0.0;
}

void line(FigureFile& f, int x1, int y1, int x2, int y2) { f.line(x1, y1, x2, y2, 0, 2); }

void text(FigureFile& f, const ConditionFigureState& st, int x, int y, const std::string& cp932) {
  const int c = st.section.char_large;
  f.text(x, y, c, c, 90, 2, cp932);
}

std::string level_text(double level) { return engine::format_cp932("%+8.3f", level); }
int columns_of(const std::string& t) { return engine::figure_text_columns(t); }

// How far a load's lines keep off a text they are broken for, and how far an arrow keeps off
// one: its head is 17 wide about its shaft.
constexpr int kLoadLineGap = 4;
constexpr int kArrowGap = 12;

std::vector<engine::PageBox> text_boxes(const FigureFile& f) { return engine::texts_of(f); }

// A load block's top edge: the block from the ground edge (xa, ya)-(xb, yb) up by `height`. A
// load on ground under a text (a water level written just above a low seabed, a level's text on
// the ground line) is drawn broken where the text stands, as a drafter breaks a line for a label.
void load_block(FigureFile& f, int xa, int ya, int xb, int yb, int height) {
  const std::vector<engine::PageBox> texts = text_boxes(f);
  auto piece = [&](int x1, int y1, int x2, int y2) {
    engine::line_around(f, {x1, y1, x2, y2}, 0, 2, texts, kLoadLineGap);
  };
  piece(xa, ya, xa - height, ya);
  piece(xa - height, ya, xb - height, yb);
  piece(xb, yb, xb - height, yb);
}

// Whether a load text's box at (x, y) is clear: within the frame, over no line or arrow drawn
// and no text written, and a blank (half a character) along its row from every text: two texts
// closer than that on one row read as one ("ω =23.900kN/m2ω =10.000kN/m2").
bool load_text_clear(const FigureFile& f, const ConditionFigureState& st, int x, int y,
                     int length) {
  const int c = st.section.char_large;
  const engine::PageBox b{x - c, y - length, x, y};
  const engine::FigureArea& frame = engine::kSectionFrameInside;
  if (b.x0 < frame.x0 || b.x1 > frame.x1 || b.y0 < frame.y0 || b.y1 > frame.y1) return false;
  std::vector<engine::PageLine> lines = engine::lines_of(f);
  lines.insert(lines.end(), st.arrows.begin(), st.arrows.end());
  if (!engine::box_clear(b, c / 10, lines, {})) return false;
  const engine::PageBox row{b.x0, b.y0 - c / 2, b.x1, b.y1 + c / 2};
  return engine::box_clear(row, 0, {}, text_boxes(f));
}

// A load's text at (x, y), moved on along its load (toward smaller page y) past the load texts
// written before it where it would stand on one (loads of a body drawn a few units wide meet).
// Where a line or another text stands there, it takes the nearest clear place along its load,
// then higher above it, half a character a step: a text over the loads' arrows or the levels'
// texts is read as neither.
void write_load_text(FigureFile& f, ConditionFigureState& st, int x, int y, const std::string& t) {
  const int c = st.section.char_large;
  const int length = engine::figure_text_columns(t) * (c / 2);
  for (bool moved = true; moved;) {
    moved = false;
    for (const auto& b : st.load_texts)
      if (x - c < b[2] && b[0] < x && y - length < b[3] && b[1] < y) {
        y = b[1] - c / 2;
        moved = true;
      }
  }
  if (!load_text_clear(f, st, x, y, length)) {
    bool found = false;
    for (int up = 0; up <= 12 && !found; ++up)
      for (int k = 0; k <= 32 && !found; ++k) {
        const int along = (k + 1) / 2 * (k % 2 == 1 ? -1 : 1) * (c / 2);
        if (load_text_clear(f, st, x - up * (c / 2), y + along, length)) {
          x -= up * (c / 2), y += along;
          found = true;
        }
      }
  }
  st.load_texts.push_back({x - c, y - length, x, y});
  text(f, st, x, y, t);
}

// A text above a load block: 0.2 characters above its highest top, centred between ya and yb.
void load_text_at(FigureFile& f, ConditionFigureState& st, int top, int ya, int yb,
                  int load_case, double q) {
  const int c = st.section.char_large;
  write_load_text(f, st, top - engine::page_int(0.2 * c), (ya + yb) / 2 + ((c / 2) * 16) / 2,
                  load_text(load_case, q));
}

// A unit weight of the label, or "－" for one nothing weighs with.
std::string unit_weight_text(double v, bool used) {
  return used ? engine::format_cp932("%5.3f", v) : engine::unused_mark();
}

// The two property texts of a layer, turned a quarter as every text of the figure: the unit
// weights at xm - 0.3 characters and the strength one character below them, both from page y
// yp toward smaller y.
struct LayerTexts {
  std::string weights, strength;
  int xm = 0;
  // Their page box: across from one character above the first to the second's x, along their
  // longer length.
  [[nodiscard]] int x0(int c) const { return xm - engine::page_int(0.3 * c) - c; }
  [[nodiscard]] int x1(int c) const { return xm - engine::page_int(0.1 * c) + c; }
};

LayerTexts layer_texts(const ConditionData& data, int side, const SoilLayer& layer) {
  return {utf8_to_cp932_lossy("γ=") +
              unit_weight_text(layer.unit_weight_air,
                               engine::layer_input_use(data, side, layer,
                                                       engine::LayerInput::wet_unit_weight).used) +
              utf8_to_cp932_lossy("、γ'=") +
              unit_weight_text(layer.unit_weight_submerged,
                               engine::layer_input_use(data, side, layer,
                                                       engine::LayerInput::submerged_unit_weight).used),
          layer.soil_type == 0
              ? engine::format_cp932("φ=%4.1fﾟ", layer.phi)
              : engine::format_cp932("Ｃ=%1.3f･Ｚ%+1.3f", layer.cohesion_gradient, layer.cohesion),
          0};
}

// Where between the page x of a layer's top and of the next line its texts stand: in the
// middle, unless a water line of the side runs through them there; then in the middle of the
// widest part of the layer the water lines leave, where they fit between its lines; where they
// fit nowhere, in the middle, and the water lines give way to them (`water_line`).
int layer_texts_x(const LayerTexts& t, int c, int xa, int xz, const std::vector<int>& water) {
  const int lo = std::min(xa, xz), hi = std::max(xa, xz);
  const int before = t.xm - t.x0(c), after = t.x1(c) - t.xm;  // the box about its xm
  auto crossed = [&](int xm) {
    return std::any_of(water.begin(), water.end(),
                       [&](int w) { return xm - before <= w && w <= xm + after; });
  };
  const int middle = (xa + xz) / 2;
  if (!crossed(middle)) return middle;
  std::vector<int> cuts{lo, hi};
  for (int w : water)
    if (lo < w && w < hi) cuts.push_back(w);
  std::sort(cuts.begin(), cuts.end());
  std::vector<std::pair<int, int>> parts;
  for (std::size_t k = 0; k + 1 < cuts.size(); ++k) parts.emplace_back(cuts[k], cuts[k + 1]);
  std::stable_sort(parts.begin(), parts.end(), [](const auto& a, const auto& b) {
    return a.second - a.first > b.second - b.first;
  });
  for (const auto& [a, z] : parts) {
    const int xm = (a + z) / 2 + (before - after) / 2;
    if (xm - before > a && xm + after < z && !crossed(xm)) return xm;
  }
  return middle;
}

// A page box the water lines give way to.
struct TextBox {
  int x0, x1, y0, y1;
};

// The properties of a layer of the side between the page x of its top and of the next line,
// clear of the side's water lines where the layer has room. A layer wholly below its side's
// water weighs with γ' alone, one wholly above it with γ alone: the other, typed or not, is
// marked unused.
struct PlacedTexts {
  LayerTexts t;
  TextBox box;
};
PlacedTexts place_layer_texts(const ConditionFigureState& st, const ConditionData& data, int side,
                              const SoilLayer& layer, int xa, int xz, int yp,
                              const std::vector<int>& water) {
  const int c = st.section.char_large;
  LayerTexts t = layer_texts(data, side, layer);
  t.xm = layer_texts_x(t, c, xa, xz, water);
  const int length = std::max(engine::figure_text_columns(t.weights),
                              engine::figure_text_columns(t.strength)) * (c / 2);
  return {t, {t.x0(c), t.x1(c), yp - length, yp}};
}

void write_layer_texts(FigureFile& f, const ConditionFigureState& st, const PlacedTexts& p) {
  const int c = st.section.char_large;
  text(f, st, p.t.xm - engine::page_int(0.3 * c), p.box.y1, p.t.weights);
  text(f, st, p.t.xm - engine::page_int(0.1 * c) + c, p.box.y1, p.t.strength);
}

// Each layer's texts of a side, the layers between the page x of each line and the next, placed
// by the side's placer before its level texts: where a layer is too thin for them, or another
// layer's texts stand at the same place, they move along the band. The placer holds them with a
// blank (half a character) before and after, so that no text placed beside them, theirs or a
// level's, stands on their row closer than that and reads on into them
// ("Ｃ=1.900･Ｚ+69.500 -20.612" taken for one text).
std::vector<PlacedTexts> place_side_texts(const ConditionFigureState& st, const ConditionData& data,
                                          int side, const std::vector<int>& line_xs, int yp,
                                          const std::vector<int>& water,
                                          engine::SectionLevelTexts& placer) {
  const int blank = st.section.char_large / 2;
  std::vector<PlacedTexts> placed;
  for (std::size_t i = 0; i + 1 < line_xs.size(); ++i) {
    PlacedTexts p = place_layer_texts(st, data, side, data.soil_layers[side][i], line_xs[i],
                                      line_xs[i + 1], yp, water);
    const int length = p.box.y1 - p.box.y0;
    p.box.y1 = placer.place_between(p.box.x0, p.box.x1 - p.box.x0, yp + blank,
                                    length + 2 * blank, -1) -
               blank;
    p.box.y0 = p.box.y1 - length;
    placed.push_back(p);
  }
  return placed;
}

std::vector<TextBox> boxes_of(const std::vector<LevelLabels::Mark>& marks) {
  std::vector<TextBox> boxes;
  for (const LevelLabels::Mark& m : marks) boxes.push_back({m.a0, m.a1, m.b0, m.b1});
  return boxes;
}

// A line of the side across its band, from page y `from` to `to`, broken where it would run
// through a text (a layer too thin to keep its texts clear of its lines, a level text stepped
// past another line).
void water_line(FigureFile& f, int x, int from, int to, const std::vector<TextBox>& texts) {
  std::vector<std::pair<int, int>> pieces{{std::min(from, to), std::max(from, to)}};
  for (const TextBox& b : texts) {
    if (x <= b.x0 || x >= b.x1) continue;
    std::vector<std::pair<int, int>> rest;
    for (const auto& [p0, p1] : pieces) {
      if (b.y0 - kWaterLineGap > p0) rest.emplace_back(p0, std::min(p1, b.y0 - kWaterLineGap));
      if (b.y1 + kWaterLineGap < p1) rest.emplace_back(std::max(p0, b.y1 + kWaterLineGap), p1);
    }
    pieces = std::move(rest);
  }
  if (from > to) std::reverse(pieces.begin(), pieces.end());
  for (const auto& [p0, p1] : pieces)
    if (from <= to) line(f, x, p0, x, p1);
    else line(f, x, p1, x, p0);
}


// A side whose layers lie closer than their texts are thick (a dozen thin layers on a deep
// section, or a body kilometres wide drawn at a few page units a metre) has no place for its
// level and layer texts beside and between its lines. Such a side is drawn as a drafter leads
// texts out: its lines stop short of the band's end, and each line's level, with the properties
// of the layer under it, is written on one row; the rows stand one above the other in the order
// of their lines at the band's end, a text's thickness and a gap apart, each joined to its line
// by a leader.
constexpr int kRowGap = 8;
constexpr int kLeaderRun = 150;  // along the band, from a line's end to its row

// A text of the figure, placed before it is written.
struct Placed {
  int x, y;
  std::string text;
};

struct Row {
  int target;  // the page x of its line
  std::string level;
  const LayerTexts* layer;  // the layer under the line, if any
};

// The texts placed for a side's lines (`placed`) overlap each other or the side's other texts
// (touching is clear), or one runs over the frame's edge where the side's lines stand within it.
bool texts_crowded(const std::vector<TextBox>& placed, const std::vector<TextBox>& others,
                   const std::vector<int>& line_xs) {
  auto meet = [](const TextBox& a, const TextBox& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
  };
  const engine::FigureArea& f = engine::kSectionFrameInside;
  const bool framed = std::all_of(line_xs.begin(), line_xs.end(),
                                  [&](int x) { return f.x0 <= x && x <= f.x1; });
  const TextBox frame{f.x0, f.x1, f.y0, f.y1};
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const TextBox& a = placed[i];
    const bool inside = a.x0 >= f.x0 && a.x1 <= f.x1 && a.y0 >= f.y0 && a.y1 <= f.y1;
    if (framed && !inside && meet(a, frame)) return true;
    for (std::size_t j = i + 1; j < placed.size(); ++j)
      if (meet(placed[i], placed[j])) return true;
    for (const TextBox& b : others)
      if (meet(placed[i], b)) return true;
  }
  return false;
}

TextBox level_box(int x, int y, int c, const std::string& text) {
  return {x - c, x, y - engine::figure_text_columns(text) * (c / 2), y};
}

std::vector<TextBox> level_boxes(const std::vector<Placed>& levels, int c) {
  std::vector<TextBox> boxes;
  for (const Placed& t : levels) boxes.push_back(level_box(t.x, t.y, c, t.text));
  return boxes;
}

std::string trimmed(const std::string& s) {
  const std::size_t k = s.find_first_not_of(' ');
  return k == std::string::npos ? std::string{} : s.substr(k);
}

// The rows of a side led out: each row's texts (one line, or two where one line would leave the
// lines too short) with their page points, where the side's lines stop, and where each leader
// runs from and to.
struct LedRows {
  int cut = 0;  // the page y where the side's lines stop
  std::vector<Placed> texts;
  std::vector<std::array<int, 4>> leaders;
  std::vector<TextBox> boxes;
};

// `from`: the page y where the side's lines start (the blocks' edge); `end`: the band's far end;
// `lo`: the smallest page x a row may take (clear of the water marks or of a load).
LedRows lead_out(const std::vector<Row>& rows, int c, int from, int end, int lo) {
  const int toward = end > from ? 1 : -1;
  const int band = std::abs(end - from);
  auto columns = [](const std::string& t) { return engine::figure_text_columns(t); };
  // One line a row where the lines keep a quarter of the band; else the strength on a second.
  std::vector<std::vector<std::string>> lines;
  int one_line = 0;
  for (const Row& r : rows) {
    std::string t = trimmed(r.level);
    if (r.layer) t += "  " + r.layer->weights + "  " + r.layer->strength;
    one_line = std::max(one_line, columns(t) * (c / 2));
  }
  const bool two = one_line + kLeaderRun > band * 3 / 4;
  int longest = 0;
  for (const Row& r : rows) {
    std::vector<std::string> l{trimmed(r.level)};
    if (r.layer && two) {
      l[0] += "  " + r.layer->weights;
      l.push_back(r.layer->strength);
    } else if (r.layer) {
      l[0] += "  " + r.layer->weights + "  " + r.layer->strength;
    }
    for (const std::string& t : l) longest = std::max(longest, columns(t) * (c / 2));
    lines.push_back(std::move(l));
  }
  const int thickness = two ? 2 * c + kRowGap / 2 : c;
  const int pitch = thickness + kRowGap;
  const int hi = engine::kSectionFrameInside.x1 - thickness / 2 - kRowGap;
  std::vector<int> mid;
  for (const Row& r : rows) {
    const int want = std::max(r.target, lo + thickness / 2);
    mid.push_back(mid.empty() ? want : std::max(want, mid.back() + pitch));
  }
  if (!mid.empty() && mid.back() > hi) {
    const int up = mid.back() - hi;
    for (int& v : mid) v -= up;
  }
  LedRows out;
  // The rows' near ends a leader's run past the lines' ends; their far ends within the band.
  out.cut = end - toward * (longest + kLeaderRun);
  const int near = out.cut + toward * kLeaderRun;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int top = mid[i] - thickness / 2;
    for (std::size_t k = 0; k < lines[i].size(); ++k) {
      const std::string& t = lines[i][k];
      const int x = top + c + static_cast<int>(k) * (c + kRowGap / 2);
      const int length = columns(t) * (c / 2);
      // Texts read toward smaller page y: on the sea side a row ends at `near`, on the land
      // side it starts there.
      const int y = toward > 0 ? near + length : near;
      out.texts.push_back({x, y, t});
      out.boxes.push_back({x - c, x, y - length, y});
    }
    // The leader ends a little inside the row's first text, at its middle across.
    out.leaders.push_back({rows[i].target, out.cut, top + c / 2, near + toward * 3});
  }
  return out;
}

void write_led_rows(FigureFile& f, const ConditionFigureState& st, const LedRows& rows) {
  for (const auto& l : rows.leaders) line(f, l[0], l[1], l[2], l[3]);
  for (const Placed& t : rows.texts) text(f, st, t.x, t.y, t.text);
}

// Where a side's texts may stand: within the figure, and on the band's side of the blocks' edge
// at page y `edge` (the sea side's band lies toward larger y, `toward_larger`).
engine::FigureArea band_side(const FigureFile& f, int edge, bool toward_larger) {
  constexpr int kFarOff = 1'000'000;  // off any page, and far from the range of int
  engine::FigureArea a = f.area().value_or(engine::FigureArea{-kFarOff, -kFarOff, kFarOff, kFarOff});
  if (toward_larger) a.y0 = std::max(a.y0, edge);
  else a.y1 = std::min(a.y1, edge);
  return a;
}

// The box of a water level's mark drawn at (x, y) (engine::draw_water_mark).
LevelLabels::Mark water_mark_box(int x, int y) { return {x - 75, y - 50, x + 75, y + 30}; }


int layer_count(const ConditionData& data, int side) {
  return std::clamp(data.soil_layer_counts[side], 0, engine::SOIL_LAYER_RECORDS);
}

// The largest load of the ground surface in the case: the straight surface's, or the ranges'.
double largest_ground_load(const ConditionData& data, int load_case) {
  if (data.surface_shape == 0) return data.surface_surcharge[load_case];
  double q = -9999.0;
  for (const auto& r : data.surcharge_ranges) q = std::max(q, r.load[load_case]);
  return q;
}

bool range_drawn(double q) { return std::trunc(q * 100) != 0; }

// Where the land side's last layer ends as the earth pressures take it: at the improved body's
// rear bottom, wherever its typed bottom lies; without an improved body, at the typed bottom.
double land_layers_bottom(const ConditionData& data, const SoilLayer& last) {
  const ImprovedBodyBottom body = engine::improved_body_bottom(data);
  return body.found() ? body.rear_y : last.bottom_level;
}

// The level of the ground surface at x on the segment from point i - 1 to point i.
double level_on_segment(const engine::SurfacePoint& a, const engine::SurfacePoint& b, double x) {
  if (b.x == a.x) return std::max(a.y, b.y);
  return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
}

}  // namespace

void draw_cohesion_depth_note(FigureFile& file, const ConditionData& data) {
  // Where no clay's cohesion grows with depth the level is no use, and the note is not drawn.
  if (!engine::input_use(data, engine::Input::cohesion_reference_level)) return;
  file.text(325, 1900, 50, 50, 90, 2,
            engine::format_cp932("Ｃ=k･Ｚ+c：Ｚ は粘着基準線（標高 %+.3f m）からの深さ (m)",
                                 data.cohesion_reference_level));
}

std::string load_text(int load_case, double q) {
  return engine::format_cp932(load_case == engine::CASE_NORMAL ? "ω =%6.3fkN/m\\U2"
                                                               : "ω'=%6.3fkN/m\\U2",
                              q);
}

void draw_load_arrows(FigureFile& file, ConditionFigureState& st, int xa, int xb, int ya,
                      int yb, int length, int spacing) {
  // An arrow that would run through a text is left out: the block's others carry the load.
  const std::vector<engine::PageBox> texts = text_boxes(file);
  const long long span = static_cast<long long>(ya) - yb;
  if (span / spacing > kMostArrowsPerBlock)
    spacing = static_cast<int>((span + kMostArrowsPerBlock - 1) / kMostArrowsPerBlock);
  for (int h = ya - spacing; h >= yb + spacing / 2; h -= spacing) {
    // The slope of the top edge, only where the edge is long enough to hold an arrow.
    const double g = static_cast<double>(xb - xa) / static_cast<double>(yb - ya);
    const int m = xa + page_length((h - ya) * g);
    const engine::PageLine shaft{m, h, m + length, h};
    if (engine::line_meets_any(shaft, texts, kArrowGap)) continue;
    if (length > st.section.char_small / 2) {
      file.arrow(m, h, m + length, h, 35, 17, 1);
      // The shaft and the head's base: what a text written later keeps clear of.
      st.arrows.push_back(shaft);
      st.arrows.push_back({m + length - 35, h - 9, m + length - 35, h + 9});
    } else {
      line(file, m, h, m + length, h);
    }
  }
}

void draw_sea_side_conditions(FigureFile& file, const ConditionData& data,
                              ConditionFigureState& st) {
  const int c = st.section.char_large;
  const int y0 = st.section.origin_y;

  // H.W.L and L.W.L, the higher first (equal levels L.W.L first).
  struct Level {
    const char* name;
    double level;
  };
  const Level h{"H.W.L", data.water_levels[0]}, l{"L.W.L", data.water_levels[1]};
  const Level order[2] = {h.level > l.level ? h : l, h.level > l.level ? l : h};
  const int gap = engine::page_int(1.6 * c);
  const int yend = y0 + c + (c / 2) * 17 + 150;
  // Where each line ends up: texts keep at least 1.6 characters apart.
  int xw[2], xl[2];
  int prev = 0;
  for (int k = 0; k < 2; ++k) {
    xw[k] = px(st, order[k].level);
    xl[k] = xw[k] - prev < gap ? prev + gap : xw[k];
    prev = xl[k];
  }
  // The water levels' texts and marks stand where they always have; the layers' texts and the
  // levels' texts keep clear of them.
  std::vector<Placed> water_texts;
  std::vector<LevelLabels::Mark> water_marks, water_text_boxes;
  for (int k = 0; k < 2; ++k) {
    const Placed t{xl[k] - engine::page_int(0.2 * c), y0 + c + (c / 2) * 15,
                   engine::format_cp932("%s%+8.3f", order[k].name, order[k].level)};
    const int length = engine::figure_text_columns(t.text) * (c / 2);
    water_text_boxes.push_back({t.x - c, t.y - length, t.x, t.y});
    water_marks.push_back(water_text_boxes.back());
    water_marks.push_back(water_mark_box(xl[k], yend - c / 2 - 75));
    water_texts.push_back(t);
  }

  // The sea-side layers' lines, their texts kept clear of the water lines where the layer has
  // room, and clear of every other text.
  const int y1 = y0 + kSideBand;
  const int n = layer_count(data, engine::SIDE_PASSIVE);
  const SoilLayer* layers = data.soil_layers[engine::SIDE_PASSIVE];
  const int yp = y1 - (c / 2) * 5 - 600;
  std::vector<int> line_xs;
  for (int i = 0; i < n; ++i) line_xs.push_back(px(st, layers[i].top_level));
  if (n > 0) line_xs.push_back(px(st, st.section.block_bottom_level));
  engine::SectionLevelTexts texts(c, line_xs, -1, band_side(file, y0, true), water_marks);
  const std::vector<PlacedTexts> properties =
      place_side_texts(st, data, engine::SIDE_PASSIVE, line_xs, yp, {xl[0], xl[1]}, texts);

  // Each line's level, the bottom's too (a side without layers has no lines), placed by its
  // length as written: a level of five digits before the point is longer than eight columns.
  std::vector<Placed> levels;
  for (std::size_t i = 0; i < line_xs.size(); ++i) {
    const std::string t = level_text(i < static_cast<std::size_t>(n)
                                         ? layers[i].top_level
                                         : st.section.block_bottom_level);
    const auto [tx, ty] = texts.place(line_xs[i], true, y1 - c / 2, columns_of(t));
    levels.push_back({tx, ty, t});
  }

  // A side too crowded for its texts beside its lines leads them out.
  std::vector<TextBox> all;
  for (const PlacedTexts& p : properties) all.push_back(p.box);
  for (const Placed& t : levels) all.push_back(level_box(t.x, t.y, c, t.text));
  std::optional<LedRows> led;
  if (texts_crowded(all, boxes_of(water_text_boxes), line_xs)) {
    std::vector<Row> rows;
    for (std::size_t i = 0; i < line_xs.size(); ++i)
      rows.push_back({line_xs[i], levels[i].text, i < properties.size() ? &properties[i].t : nullptr});
    // Below the water levels' marks.
    int lo = engine::kSectionFrameInside.x0;
    for (int k = 0; k < 2; ++k) lo = std::max(lo, xl[k] + 75 + kRowGap);
    // The band's end where the frame does not cut it first.
    const int end = std::min(y1, engine::kSectionFrameInside.y1);
    led = lead_out(rows, c, y0, end, lo);
  }

  // The lines, broken where a text stands over them (its ink: the placer holds the layers'
  // texts with a blank about them).
  std::vector<TextBox> over = led ? led->boxes : level_boxes(levels, c);
  for (const TextBox& b : boxes_of(water_text_boxes)) over.push_back(b);
  if (!led)
    for (const PlacedTexts& p : properties) over.push_back(p.box);
  for (int k = 0; k < 2; ++k) {
    if (xl[k] == xw[k]) {
      water_line(file, xw[k], y0, yend, over);
    } else {
      line(file, xw[k], y0, xw[k], y0 + c / 2);
      line(file, xw[k], y0 + c / 2, xl[k], y0 + c);
      water_line(file, xl[k], y0 + c, yend, over);
    }
    text(file, st, water_texts[k].x, water_texts[k].y, water_texts[k].text);
    engine::draw_water_mark(file, xl[k], yend - c / 2 - 75);
  }
  const int ye = led ? led->cut : y1;
  for (std::size_t i = 0; i < line_xs.size(); ++i) {
    const int xi = line_xs[i];
    if (i == 0 && n > 0 && drawn_seabed_slope(data) != 0) {
      const int rise = slope_rise(drawn_seabed_slope(data));
      water_line(file, xi, y0 + 100, ye, over);
      line(file, xi, y0, xi + page_length(static_cast<double>(rise) * (ye - y0) / kSideBand), ye);
    } else {
      water_line(file, xi, y0, ye, over);
    }
    if (!led) text(file, st, levels[i].x, levels[i].y, levels[i].text);
  }
  if (led) {
    write_led_rows(file, st, *led);
    return;
  }
  for (const PlacedTexts& p : properties) write_layer_texts(file, st, p);
}

void draw_land_side_conditions(FigureFile& file, const ConditionData& data,
                               ConditionFigureState& st) {
  const int c = st.section.char_large;
  const int yb = py(st, st.section.max_x);
  const int y1 = yb - kSideBand;
  const int n = layer_count(data, engine::SIDE_ACTIVE);
  const SoilLayer* layers = data.soil_layers[engine::SIDE_ACTIVE];
  const int yp = yb - (c / 2) * 5;
  const double rwl = data.water_levels[2];
  const int xr = px(st, rwl);
  const double bottom = n > 0 ? land_layers_bottom(data, layers[n - 1]) : 0.0;
  std::vector<int> layer_xs;
  for (int i = 0; i < n; ++i) layer_xs.push_back(px(st, layers[i].top_level));
  if (n > 0) layer_xs.push_back(px(st, bottom));
  std::vector<int> line_xs{xr};
  line_xs.insert(line_xs.end(), layer_xs.begin(), layer_xs.end());

  // What the texts keep clear of: the R.W.L.'s mark, and the load standing on a straight ground
  // surface (its block and arrows up to 200 units, its text above them).
  const int yr = y1 + (c / 2) * 14;
  std::vector<LevelLabels::Mark> marks{water_mark_box(xr, yr + 100)};
  const bool surface_load =
      data.surface_shape == 0 && n > 0 && data.surface_surcharge[data.current_case] > 0;
  const double slope = drawn_surface_slope(data);
  const int rise = slope != 0 ? slope_rise(slope) : 0;
  if (surface_load) {
    const int xg = layer_xs.front();
    marks.push_back({std::min(xg, xg - rise) - 200 - engine::page_int(1.2 * c), y1,
                     std::max(xg, xg - rise), yb});
  }
  // An arbitrary ground surface is drawn after the texts: its level runs, a line along the band
  // each, are kept clear of like a mark (a slope crosses the band and is no level's place).
  if (data.surface_shape == 1) {
    const int count = std::clamp(data.surface_point_count, 0, engine::MAX_SURFACE_POINTS);
    for (int i = 1; i < count; ++i) {
      const engine::SurfacePoint& a = data.surface_points[i - 1];
      const engine::SurfacePoint& b = data.surface_points[i];
      const int xa = px(st, a.y), xb = px(st, b.y), ya = py(st, a.x), yb2 = py(st, b.x);
      if (std::abs(xa - xb) <= c)
        marks.push_back({std::min(xa, xb) - 1, std::min(ya, yb2), std::max(xa, xb) + 1,
                         std::max(ya, yb2)});
    }
  }
  engine::SectionLevelTexts texts(c, line_xs, +1, band_side(file, yb, false), marks);
  const std::vector<PlacedTexts> properties =
      place_side_texts(st, data, engine::SIDE_ACTIVE, layer_xs, yp, {xr}, texts);

  // The ground level is written below its line, the others above; the R.W.L. last.
  std::vector<Placed> levels;
  for (std::size_t i = 0; i < layer_xs.size(); ++i) {
    const std::string t =
        level_text(i < static_cast<std::size_t>(n) ? layers[i].top_level : bottom);
    const auto [tx, ty] = texts.place(layer_xs[i], i != 0, y1 + (c / 2) * 9, columns_of(t));
    levels.push_back({tx, ty, t});
  }
  const std::string rwl_text = engine::format_cp932("R.W.L%+8.3f", rwl);
  const auto [rx, ry] = texts.place(xr, true, yr, columns_of(rwl_text));
  levels.push_back({rx, ry, rwl_text});

  // A side too crowded for its texts beside its lines leads them out: the R.W.L.'s row among
  // the layers' in the order of their lines, all below the load on the ground.
  std::vector<TextBox> all;
  for (const PlacedTexts& p : properties) all.push_back(p.box);
  for (const Placed& t : levels) all.push_back(level_box(t.x, t.y, c, t.text));
  std::optional<LedRows> led;
  if (texts_crowded(all, {}, line_xs)) {
    std::vector<Row> rows;
    for (std::size_t i = 0; i < layer_xs.size(); ++i)
      rows.push_back({layer_xs[i], levels[i].text, i < properties.size() ? &properties[i].t : nullptr});
    // Among them by the levels as they print, not by their lines' page places: a water level a
    // millimetre over a layer's top shares its line's page place in one section and not in the
    // same section moved, and would stand after the layer's row there.
    const Row water{xr, levels.back().text, nullptr};
    std::size_t at = 0;
    while (at < layer_xs.size() &&
           !level_above(rwl, at < static_cast<std::size_t>(n) ? layers[at].top_level : bottom))
      ++at;
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at), water);
    const int lo = surface_load ? layer_xs.front() + kRowGap : engine::kSectionFrameInside.x0;
    const int end = std::max(y1, engine::kSectionFrameInside.y0);
    led = lead_out(rows, c, yb, end, lo);
  }

  std::vector<TextBox> over = led ? led->boxes : level_boxes(levels, c);
  // A layer's texts the placer found no free place for stand where their layer puts them: the
  // lines give way to them too.
  if (!led)
    for (const PlacedTexts& p : properties) over.push_back(p.box);
  const int ye = led ? led->cut : y1;
  for (std::size_t i = 0; i < layer_xs.size(); ++i) {
    const int xi = layer_xs[i];
    if (i == 0 && data.surface_shape == 0 && slope != 0) {
      water_line(file, xi, yb - 100, ye, over);
      line(file, xi, yb, xi - page_length(static_cast<double>(rise) * (yb - ye) / kSideBand), ye);
    } else {
      water_line(file, xi, yb, ye, over);
    }
  }
  water_line(file, xr, yb, ye, over);
  if (led) {
    write_led_rows(file, st, *led);
    engine::draw_water_mark(file, xr, ye + 130);
    return;
  }
  for (const Placed& t : levels) text(file, st, t.x, t.y, t.text);
  for (const PlacedTexts& p : properties) write_layer_texts(file, st, p);
  engine::draw_water_mark(file, xr, yr + 100);
}

void draw_top_surcharges(FigureFile& file, const ConditionData& data, ConditionFigureState& st,
                         const engine::WallTopState& wall_top) {
  const int load_case = data.current_case;
  if (data.top_surcharge_ignored != 0) return;
  double q_max = -9999.0;
  for (int k = 0; k < engine::TOP_SURCHARGE_RANGES_USED; ++k)
    if (wall_top.top_surcharge_present[k] != 0)
      q_max = std::max(q_max, data.top_surcharges.load[k][load_case]);
  q_max = std::max(q_max, largest_ground_load(data, load_case));
  if (!(q_max > 0)) return;
  st.load_scale = 200 / q_max;

  const int c = st.section.char_large;
  const engine::TopSurchargeSegments& s = wall_top.top_surcharge_segments;
  const int count = std::min<int>(s.count, static_cast<int>(s.q.size()));
  bool run_open = false;
  int run_y = 0, run_top = 0;
  for (int i = 0; i < count; ++i) {
    const int y1 = py(st, s.x1[i]), x1 = px(st, s.y1[i]);
    // A run that goes on past the rear of the blocks (open to the land side) is drawn to the
    // rear, where the loads on the wall end.
    const int y2 = py(st, std::min(s.x2[i], st.section.max_x));
    const int x2 = px(st, s.y2[i]);
    const int r = page_length(s.q[i] * st.load_scale);
    load_block(file, x1, y1, x2, y2, r);
    draw_load_arrows(file, st, x1 - r, x2 - r, y1, y2, r, kArrowSpacing);

    // One text for a run of equal loads.
    if (!run_open) {
      run_open = true;
      run_y = y1;
      run_top = std::min(x1 - r, x2 - r);
    } else {
      run_top = std::min({run_top, x1 - r, x2 - r});
    }
    const double next = i + 1 < count ? s.q[i + 1] : 0.0;
    if (s.q[i] != next && s.q[i] != 0) {
      write_load_text(file, st, run_top - engine::page_int(0.2 * c),
                      (run_y + y2) / 2 + ((c / 2) * 16) / 2, load_text(load_case, s.q[i]));
      run_open = false;
    }
  }
}

void draw_surface_surcharge(FigureFile& file, const ConditionData& data,
                            ConditionFigureState& st) {
  const int load_case = data.current_case;
  const double q = data.surface_surcharge[load_case];
  // No load, no block: also when an earlier load has fixed the scale.
  if (!(q > 0)) return;
  if (st.load_scale <= 0) st.load_scale = 200 / q;
  const int y0 = py(st, st.section.max_x);
  const int x0 = px(st, data.soil_layers[engine::SIDE_ACTIVE][0].top_level);
  const int y1 = y0 - kSideBand, x1 = x0 - slope_rise(drawn_surface_slope(data));
  const int h = page_length(st.load_scale * q);
  load_block(file, x0, y0, x1, y1, h);
  draw_load_arrows(file, st, x0 - h, x1 - h, y0, y1, h, kArrowSpacing);
  load_text_at(file, st, std::min(x0 - h, x1 - h), y0, y1, load_case, q);
}

void draw_seabed_surcharge(FigureFile& file, const ConditionData& data,
                           ConditionFigureState& st) {
  const int load_case = data.current_case;
  const double q = data.seabed_surcharge[load_case];
  if (!(q > 0)) return;
  if (st.load_scale <= 0) st.load_scale = 200 / q;
  const int y0 = st.section.origin_y;
  const int x0 = px(st, data.soil_layers[engine::SIDE_PASSIVE][0].top_level);
  const int y1 = y0 + kSideBand, x1 = x0 + slope_rise(drawn_seabed_slope(data));
  const int h = page_length(st.load_scale * q);
  load_block(file, x0, y0, x1, y1, h);
  if (q > 0.0001) draw_load_arrows(file, st, x1 - h, x0 - h, y1, y0, h, kArrowSpacing);
  load_text_at(file, st, std::min(x0 - h, x1 - h), y0, y1, load_case, q);
}

void draw_surcharge_outline(FigureFile& file, const ConditionData& data,
                            ConditionFigureState& st, const engine::SurfacePoint& a,
                            const engine::SurfacePoint& b) {
  const int load_case = data.current_case;
  if (st.load_scale <= 0) {
    double q_max = -1.0;
    for (const auto& r : data.surcharge_ranges)
      if (r.load[load_case] != 0) q_max = std::max(q_max, r.load[load_case]);
    if (!(q_max > 0)) return;
    st.load_scale = 200 / q_max;
  }
  for (const auto& r : data.surcharge_ranges) {
    const double q = r.load[load_case];
    if (!range_drawn(q) || !(a.x < r.x_max && b.x > r.x_min)) continue;
    const double m = std::max(a.x, r.x_min), l = std::min(b.x, r.x_max);
    const int k = page_length(q * st.load_scale);
    const int xm = px(st, level_on_segment(a, b, m)), ym = py(st, m);
    const int xl = px(st, level_on_segment(a, b, l)), yl = py(st, l);
    load_block(file, xm, ym, xl, yl, k);
    draw_load_arrows(file, st, xm - k, xl - k, ym, yl, k, kArrowSpacing);
  }
}

void label_surcharges(FigureFile& file, const ConditionData& data, ConditionFigureState& st) {
  if (st.load_scale <= 0) return;  // no range was drawn
  const int load_case = data.current_case;
  const int c = st.section.char_large;
  const int n = std::clamp(data.surface_point_count, 0, engine::MAX_SURFACE_POINTS);
  const engine::SurfacePoint* p = data.surface_points;
  double surface_end = -HUGE_VAL;
  for (int i = 0; i < n; ++i) surface_end = std::max(surface_end, p[i].x);
  for (const auto& r : data.surcharge_ranges) {
    const double q = r.load[load_case];
    if (!range_drawn(q)) continue;
    // The highest ground over the range: at its ends on the segments that hold them, and at
    // the surface points between.
    std::optional<double> h;
    auto higher = [&h](double y) { h = h ? std::max(*h, y) : y; };
    for (int i = 1; i < n; ++i) {
      const double lo = std::min(p[i - 1].x, p[i].x), hi = std::max(p[i - 1].x, p[i].x);
      for (double x : {r.x_min, r.x_max})
        if (lo <= x && x <= hi) higher(level_on_segment(p[i - 1], p[i], x));
    }
    for (int i = 0; i < n; ++i)
      if (r.x_min < p[i].x && p[i].x < r.x_max) higher(p[i].y);
    // A range beyond the ground surface has no ground to stand on: no text.
    if (!h) continue;
    // A range open to the land side is labelled over the ground it covers.
    const double e = std::min(r.x_max, surface_end);
    write_load_text(file, st,
                    px(st, *h) - page_length(q * st.load_scale) - engine::page_int(0.2 * c),
                    (py(st, r.x_min) + py(st, e)) / 2 + ((c / 2) * 16) / 2,
                    load_text(load_case, q));
  }
}

void draw_ground_surface(FigureFile& file, const ConditionData& data, ConditionFigureState& st) {
  const int n = std::clamp(data.surface_point_count, 0, engine::MAX_SURFACE_POINTS);
  const engine::SurfacePoint* p = data.surface_points;
  for (int i = 1; i < n; ++i) {
    engine::draw_world_line(file, st.section, p[i - 1].x, p[i - 1].y, p[i].x, p[i].y, 0, 2);
    draw_surcharge_outline(file, data, st, p[i - 1], p[i]);
  }
  label_surcharges(file, data, st);
}

}  // namespace qvt::peludra
