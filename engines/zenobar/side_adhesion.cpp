// Side adhesion of the improved body. Clay layers that touch the land-side face (active side)
// or the sea-side face (passive side) hand a vertical adhesion force to the structure: per clay
// layer and face segment the mean cohesion times the acting area. Two kinds of segment are
// summed: clay layers that begin above the top of the improved body (down to that top), and
// the side faces of the improved-soil blocks, each over every clay layer it crosses. The
// computation is written as a generated table (M_FTYA_A.PFM / M_FTYA_B.PFM), which the report
// of another engine places; the sums go into the force summaries of CAL_ANS.DAT.
#include "engines/common/pressure_helpers.h"
#include "engines/zenobar/side_adhesion.h"
#include "engines/zenobar/zenobar_data.h"

#include "common/cp932.h"
#include "engines/common/condition_data.h"
#include "engines/common/engine_entry.h"
#include "engines/common/print_data.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace qvt::zenobar {

using engine::condition_data;

namespace {

// The soil layers of the active side are those of the land side, of the passive side those of
// the sea side.
int soil_side(int side) {
  return side == ADHESION_ACTIVE ? engine::SIDE_ACTIVE : engine::SIDE_PASSIVE;
}

int layer_count(int side) {
  return std::clamp<int>(condition_data().soil_layer_counts[soil_side(side)], 0,
                         engine::SOIL_LAYER_RECORDS);
}

const engine::SoilLayer& layer_of(int side, int j) {
  return condition_data().soil_layers[soil_side(side)][j];
}

bool is_clay(const engine::SoilLayer& layer) { return layer.soil_type != 0; }

// Cohesion of a layer at level z: it grows by the gradient below the reference level.
double cohesion_at(const engine::SoilLayer& layer, double z) {
  return round3(engine::cohesion_at_level(condition_data().cohesion_reference_level, z,
                                          layer.cohesion_gradient, layer.cohesion));
}

// Where a segment's area share comes from, for a block of the wall and lattice patterns: the
// rows' rule, the face the weights build, or both (they agree). The table says which.
enum class Basis { none, rule, face, both };

// One face segment from level zu down to level zl in a clay layer.
struct Segment {
  double zu = 0, zl = 0;
  double c1 = 0, c2 = 0, c_mean = 0;
  double area = 0, force = 0, moment = 0;
  bool ratio_form = false;  // the row shows the ratio after the height
  double ratio = 1;         // the ratio shown (1 where the full area acts)
  Basis basis = Basis::none;
  bool above_body = false;  // a layer's face above the body, not a block's
};

Segment make_segment(int side, const engine::SoilLayer& layer, double zu, double zl,
                     bool ratio_form, double ratio) {
  Segment s;
  s.zu = zu;
  s.zl = zl;
  s.c1 = cohesion_at(layer, zu);
  s.c2 = cohesion_at(layer, zl);
  s.c_mean = round3((s.c1 + s.c2) * 0.5);
  const double height = round3(zu - zl);
  s.area = ratio_form ? round3(ratio * height) : height;
  s.force = round3(s.area * s.c_mean);
  if (side == ADHESION_ACTIVE) s.moment = round3(s.force * round3(condition_data().body_dims.width));
  s.ratio_form = ratio_form;
  s.ratio = ratio;
  return s;
}

// The part of a face from zu down to zl that one clay layer of the side covers.
struct FacePart {
  int layer;
  double zu, zl;
};

// The clay layers the face from zu down to zl crosses, upper first, each with the part of the
// face it covers (levels to the millimetre). A face is taken over every layer it crosses, so a
// boundary a millimetre from the face's top or within the face moves the adhesion by no more
// than the millimetre of soil it moves.
std::vector<FacePart> clay_face_parts(int side, double zu, double zl) {
  std::vector<FacePart> parts;
  const int count = layer_count(side);
  for (int j = 0; j < count; ++j) {
    const auto& layer = layer_of(side, j);
    if (!is_clay(layer)) continue;
    const double top = std::min(zu, round3(layer.top_level));
    const double bottom = std::max(zl, round3(layer.bottom_level));
    if (round3(top - bottom) > 0) parts.push_back({j, top, bottom});
  }
  std::stable_sort(parts.begin(), parts.end(),
                   [](const FacePart& a, const FacePart& b) { return a.zu > b.zu; });
  return parts;
}

// The height zu - zl as the row shows it: as a difference of depths when both levels lie at or
// below 0, of levels when both lie at or above it, and as a sum across 0.
std::string height_terms(double zu, double zl) {
  if (zu <= 0 && zl <= 0) return cp932_printf("%6.3lf-%6.3lf", std::fabs(zl), std::fabs(zu));
  if (zu > 0 && zl < 0) return cp932_printf("%6.3lf+%6.3lf", zu, std::fabs(zl));
  return cp932_printf("%6.3lf-%6.3lf", zu, zl);
}

// Share of the wall line taken by the long walls.
double long_wall_share() {
  const auto& dims = condition_data().body_dims;
  if (!(dims.ll > 0.0) || !(dims.ll + dims.ls > 0.0)) {
    engine::stop_engine(engine::fatal_error(utf8_to_cp932_lossy(
        "改良体の長壁長 Ll、または長壁長 Ll と短壁長 Ls の和が 0 以下です。\n"
        "側面付着力の長壁の割合を計算できません。")));
  }
  return round3(1.0 / ((dims.ll + dims.ls) / dims.ll));
}

// The segments of an improved-soil polygon block (type 6).
void add_polygon_block(int side, int slot, std::vector<Segment>& segments) {
  const auto& cd = condition_data();
  const auto& block = cd.wall_blocks[slot];
  if (block.polygon.vertex_count < 4) {
    engine::stop_engine(engine::fatal_error(cp932_printf(
        "改良地盤ブロック《%s》の頂点が 4 点未満です。\n"
        "改良地盤の側面の高さが決まらないため、側面付着力を計算できません。",
        block.head.name.c_str())));
  }
  const double ref_y = block.head.ref_y;
  const auto& vy = block.polygon.vertex_y;
  const double zu = round3((side == ADHESION_ACTIVE ? vy[1] : vy[0]) + ref_y);
  const double zl = round3((side == ADHESION_ACTIVE ? vy[2] : vy[3]) + ref_y);
  const auto add_level = [&](double upper, double lower) {
    for (const FacePart& part : clay_face_parts(side, upper, lower))
      segments.push_back(make_segment(side, layer_of(side, part.layer), part.zu, part.zl, false, 1));
  };
  const double swb = run_data.short_wall_bottom_level;
  if (cd.improvement_pattern == PATTERN_WALL && zl < swb && swb < zu) {
    add_level(zu, swb);
    add_level(swb, zl);
  } else {
    add_level(zu, zl);
  }
}

// The segments of an improved-soil layer block (type 7). In the wall and lattice patterns the
// rows' rule gives each segment, above and below the short-wall bottom, its height times the
// long walls' share rho or the full face; the face of the block's side is also counted as the
// weights build it (face_share). At each level the smaller of the two is taken, so that no
// level counts adhesion on face that is not there: the rule takes the full face below the
// short-wall bottom on a lattice side without its wall, where between the long walls the clay
// meets unimproved soil, and rho above it, where the whole width is improved.
void add_rectangle_block(int side, int slot, std::vector<Segment>& segments) {
  const auto& cd = condition_data();
  const auto& block = cd.wall_blocks[slot];
  const double top = round3(block.polygon.vertex_y[11]);
  const double zl = round3(block.polygon.vertex_y[10]);
  if (clay_face_parts(side, top, zl).empty()) return;

  const bool wall = cd.improvement_pattern == PATTERN_WALL;
  const bool lattice = cd.improvement_pattern == PATTERN_LATTICE;
  if (!wall && !lattice) {
    for (const FacePart& part : clay_face_parts(side, top, zl))
      segments.push_back(make_segment(side, layer_of(side, part.layer), part.zu, part.zl, false, 1));
    return;
  }
  const double rho = long_wall_share();
  const auto& dims = cd.body_dims;
  const bool long_wall_on_side = side == ADHESION_ACTIVE ? dims.bl2 > 0.0001 : dims.bl1 > 0.0001;
  const double swb = run_data.short_wall_bottom_level;

  // The level from zu to zl_level, in each clay layer it crosses: the rule's share and the
  // face's, the smaller taken.
  const auto add_level = [&](double zu, double zl_level, double rule_ratio, bool above) {
    for (const FacePart& part : clay_face_parts(side, zu, zl_level)) {
      const auto& layer = layer_of(side, part.layer);
      Segment rule = make_segment(side, layer, part.zu, part.zl, true, rule_ratio);
      Segment face = make_segment(side, layer, part.zu, part.zl, true,
                                  face_share(cd.improvement_pattern, above, long_wall_on_side, rho));
      if (rule.ratio == face.ratio) {
        rule.basis = Basis::both;
        segments.push_back(rule);
      } else if (rule.force < face.force || (rule.force == face.force && rule.ratio < face.ratio)) {
        rule.basis = Basis::rule;
        segments.push_back(rule);
      } else {
        face.basis = Basis::face;
        segments.push_back(face);
      }
    }
  };

  double zu = top;
  if (zl < swb && swb < zu) {
    const bool use_ratio = wall ? long_wall_on_side : !long_wall_on_side;
    add_level(zu, swb, use_ratio ? rho : 1.0, true);
    zu = swb;
  }
  const bool at_or_below = std::fabs(zu - swb) < 0.001 || zu < swb;
  bool use_ratio = false;
  if (wall) use_ratio = at_or_below || long_wall_on_side;
  add_level(zu, zl, use_ratio ? rho : 1.0, !at_or_below);
}

// The mark in the force cell of a segment's first row: which count gave its area share.
std::string basis_mark(Basis basis) {
  switch (basis) {
    case Basis::rule: return utf8_to_cp932_lossy("規定");
    case Basis::face: return utf8_to_cp932_lossy("面");
    case Basis::both: return utf8_to_cp932_lossy("規定=面");
    case Basis::none: break;
  }
  return "";
}

void write_template(int side, const std::vector<Segment>& segments, double sum_force,
                    double sum_moment, double edge_level) {
  const bool active = side == ADHESION_ACTIVE;
  const std::string name = active ? "M_FTYA_A.PFM" : "M_FTYA_B.PFM";
  const auto cp = [](const char* utf8) { return utf8_to_cp932_lossy(utf8); };

  engine::PrintFile file;
  if (segments.empty()) {
    // No clay face: a line that says so instead of a table of nothing but "計 0.000", indented
    // as the earth pressure tables it stands under (66 columns wide, centred: from column 18).
    open_output(file, name);
    const std::vector<std::string> lines = {
        "", std::string(17, ' ') +
                cp(active ? "主働側側面付着力：付着力を考える粘性土層が側面にないので 0 kN/m とする。"
                          : "受働側側面付着力：付着力を考える粘性土層が側面にないので 0 kN/m とする。")};
    engine::write_text_template(file, name, static_cast<int>(lines.size()), lines);
    close_output(file);
    return;
  }

  // The force and the lever arm columns hold "規定=面" and "作用長さ" with a blank on each side.
  engine::TableTemplate table(name, active ? std::vector<int>{9, 22, 24, 10, 10, 11}
                                           : std::vector<int>{9, 22, 24, 10});
  // A blank row keeps the title off the table above it.
  table.add_row(active ? "2,@,@,@,@,@" : "2,@,@,@", active ? ",@,@,@,@,@" : ",@,@,@",
                active ? "0000,@,@,@,@,@" : "0000,@,@,@");
  if (active) {
    table.add_row("2,@,@,@,@,@", cp("主働側側面付着力,@,@,@,@,@"), "0100,@,@,@,@,@");
    table.add_row("3,3,3,3,3,3", cp("土層,平均粘着力,作用面積,付着力,作用長さ,ﾓｰﾒﾝﾄ"),
                  "1011,1011,1011,1011,1011,1011");
    table.add_row("3,3,3,3,3,3", cp("(m),C$Su$Z,A(m$U2$Z/m),(kN/m),(m),(kN･m/m)"),
                  "1110,1110,1110,1110,1110,1110");
  } else {
    table.add_row("2,@,@,@", cp("受働側側面付着力,@,@,@"), "0100,@,@,@");
    table.add_row("3,3,3,3", cp("土層,平均粘着力,作用面積,付着力"), "1011,1011,1011,1011");
    table.add_row("3,3,3,3", cp("(m),C$Su$Z,A(m$U2$Z/m),(kN/m)"), "1110,1110,1110,1110");
  }

  const double width = round3(condition_data().body_dims.width);
  for (const Segment& s : segments) {
    const std::string height = height_terms(s.zu, s.zl);
    std::string first = cp932_printf("%7.3lf ,1/2×(%6.3lf+%6.3lf) , (%s)", s.zu, s.c1, s.c2,
                                     height.c_str());
    if (s.ratio_form) first += cp932_printf("×%5.3lf", s.ratio);
    // Right-aligned as the numbers below it, with their trailing blank.
    const std::string mark = s.basis == Basis::none ? std::string() : basis_mark(s.basis) + " ";
    if (active) {
      table.add_row("1,1,2,1,1,1", first + "," + mark + ",,", "1011,1011,1011,1011,1011,1011");
      table.add_row("1,1,1,1,1,1",
                    cp932_printf("%7.3lf ,=%8.3lf ,=%8.3lf ,%8.3lf ,%8.3lf ,%10.3lf ", s.zl,
                                 s.c_mean, s.area, s.force, width, s.moment),
                    "1110,1110,1110,1110,1110,1110");
    } else {
      table.add_row("1,1,2,1", first + "," + mark, "1011,1011,1011,1011");
      table.add_row("1,1,1,1",
                    cp932_printf("%7.3lf ,=%8.3lf ,=%8.3lf ,%8.3lf ", s.zl, s.c_mean, s.area,
                                 s.force),
                    "1110,1110,1110,1110");
    }
  }
  // The sum of the forces as wide as the forces above it, within its column.
  if (active) {
    table.add_row("3,1,1,1,1,1", cp932_printf("計,,,%8.3lf ,,%10.3lf ", sum_force, sum_moment),
                  "1111,1101,0101,0111,1110,1110");
  } else {
    table.add_row("3,1,1,1", cp932_printf("計,,,%8.3lf ", sum_force), "1111,1101,0101,0111");
  }
  // What the marks of the wall and lattice rows mean, under the table that shows them.
  const bool marked = std::any_of(segments.begin(), segments.end(),
                                  [](const Segment& s) { return s.basis != Basis::none; });
  if (marked) {
    const char* notes[] = {
        "規定：決まりの割合（短壁の下端の上下で ρ＝Ll/(Ll+Ls) か 1）",
        "面　：重量の計算で改良土がその面に接する割合",
        "区間ごとに小さい方の付着力をとる（規定=面：両者が同じ）",
    };
    for (const char* note : notes) {
      table.add_row(active ? "2,@,@,@,@,@" : "2,@,@,@",
                    cp(note) + (active ? ",@,@,@,@,@" : ",@,@,@"),
                    active ? "0000,@,@,@,@,@" : "0000,@,@,@");
    }
  }

  // Which face each row was taken over: a layer above the body along the vertical through the
  // body's edge (the fill's face there), the rest along the blocks' own faces.
  const bool above = std::any_of(segments.begin(), segments.end(),
                                 [](const Segment& s) { return s.above_body; });
  if (above && std::isfinite(edge_level)) {
    const std::string faces[] = {
        cp932_printf("%s%.3f%s", cp("標高 ").c_str(), edge_level,
                     cp(active ? " より上：改良体の陸側端を通る鉛直面（裏込め土）"
                               : " より上：改良体の海側端を通る鉛直面")
                         .c_str()),
        cp(active ? "それより下：改良体ブロックの陸側の面" : "それより下：改良体ブロックの海側の面"),
    };
    for (const std::string& note : faces)
      table.add_row(active ? "2,@,@,@,@,@" : "2,@,@,@", note + (active ? ",@,@,@,@,@" : ",@,@,@"),
                    active ? "0000,@,@,@,@,@" : "0000,@,@,@");
  }

  open_output(file, name);
  table.write_to(file);
  close_output(file);
}

}  // namespace

double face_share(int pattern, bool above_short_wall_bottom, bool own_wall, double rho) {
  if (pattern == PATTERN_WALL) return above_short_wall_bottom && !own_wall ? 1.0 : rho;
  if (pattern == PATTERN_LATTICE) return above_short_wall_bottom || own_wall ? 1.0 : rho;
  return 1.0;
}

namespace {
// A layer's top counts as at a level within a millimetre of it (levels are given to the
// millimetre, and 1 mm apart they may be stored a hair under 0.001 apart or over it).
bool within_a_millimetre(double a, double b) { return std::fabs(a - b) < 0.0015; }
}  // namespace

// The layer that begins at the level; of two within the millimetre the nearer, so a layer that
// begins a millimetre above the body's top is not taken for the one that begins at it.
int find_soil_layer(double level, int side) {
  const int count = layer_count(side);
  int found = -1;
  for (int j = 0; j < count; ++j) {
    const double d = std::fabs(layer_of(side, j).top_level - level);
    if (within_a_millimetre(layer_of(side, j).top_level, level) &&
        (found < 0 || d < std::fabs(layer_of(side, found).top_level - level)))
      found = j;
  }
  return found;
}

SideExtent body_side_extent(int side) {
  const auto& cd = condition_data();
  struct Point {
    double x, y;
  };
  // Compared in hundredths, truncated toward zero.
  const auto h = [](double v) { return std::trunc(v * 100); };
  // The first point offered is taken on both sides, wherever the section stands.
  std::optional<Point> land, sea;
  const auto consider = [&](Point c) {
    if (!land || (h(c.x) >= h(land->x) && h(c.y) >= h(land->y))) land = c;
    if (!sea || (h(c.x) <= h(sea->x) && h(c.y) >= h(sea->y))) sea = c;
  };
  for (const auto& block : cd.wall_blocks) {
    const auto& head = block.head;
    const auto& poly = block.polygon;
    if (block.block_type == engine::BLOCK_SOIL_POLYGON) {
      const int count = std::clamp<int>(poly.vertex_count, 0, engine::POLYGON_VERTICES);
      for (int i = 0; i < count; ++i)
        consider({round3(poly.vertex_x[i] + head.ref_x), round3(poly.vertex_y[i] + head.ref_y)});
    } else if (block.block_type == engine::BLOCK_SOIL_RECTANGLE) {
      const double top = round3(poly.vertex_y[0] + head.ref_y);
      consider({round3(poly.vertex_x[0] + head.ref_x), top});
      consider({round3(head.ref_x), top});
    }
  }

  SideExtent extent;
  const std::optional<Point>& edge = side == ADHESION_ACTIVE ? land : sea;
  if (edge) extent.edge_level = edge->y;
  const int count = layer_count(side);
  for (int j = 0; j < count; ++j) {
    const auto& layer = layer_of(side, j);
    if (is_clay(layer) && !within_a_millimetre(layer.top_level, extent.edge_level) &&
        layer.top_level >= extent.edge_level)
      extent.layers.push_back(j);
  }
  return extent;
}

void write_side_adhesion(int side) {
  auto& cd = condition_data();

  std::vector<Segment> segments;
  // A layer that begins above the body and reaches into it counts down to the body's top; the
  // faces of the improved-soil blocks take it below.
  const SideExtent extent = body_side_extent(side);
  for (int j : extent.layers) {
    const auto& layer = layer_of(side, j);
    const double top = round3(layer.top_level);
    const double bottom = std::max(round3(layer.bottom_level), extent.edge_level);
    if (round3(top - bottom) > 0) {
      segments.push_back(make_segment(side, layer, top, bottom, false, 1));
      segments.back().above_body = true;
    }
  }
  for (int slot = 0; slot < BLOCK_SLOTS; ++slot) {
    const int type = cd.wall_blocks[slot].block_type;
    if (type == engine::BLOCK_SOIL_POLYGON) add_polygon_block(side, slot, segments);
    if (type == engine::BLOCK_SOIL_RECTANGLE) add_rectangle_block(side, slot, segments);
  }

  double sum_force = 0, sum_moment = 0;
  for (const Segment& s : segments) {
    sum_force = round3(sum_force + s.force);
    sum_moment = round3(sum_moment + s.moment);
  }
  write_template(side, segments, sum_force, sum_moment, extent.edge_level);

  const int records = cd.seismic_check != 0 ? 2 : 1;
  for (int c = 0; c < records; ++c) {
    ForceSummary& summary = run_data.force_summaries[c];
    if (side == ADHESION_ACTIVE) {
      summary.slot[FS_ACTIVE_SIDE_ADHESION] = sum_force;
      summary.slot[FS_SIDE_ADHESION_MOMENT] = sum_moment;
    } else {
      summary.slot[FS_PASSIVE_SIDE_ADHESION] = 0.0 - sum_force;  // never -0
    }
  }
}

}  // namespace qvt::zenobar
