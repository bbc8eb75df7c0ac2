// Weight and buoyancy tables of the rectangular blocks: the rectangular wall block (type 1) and
// the improved-soil layer block (type 7). In the block and tangent-circle patterns a type-7
// block is a plain rectangle, cut at the residual water level. In the wall and lattice patterns
// the improved body is long walls with unimproved soil between them, joined near the top by
// short walls: the block is split into strips, each weighed with the share of the wall line it
// occupies, and the improved and unimproved parts are kept apart for the load tables.
#include "engines/zenobar/block_table_rows.h"
#include "engines/zenobar/ratio_legend_lines.h"
#include "engines/zenobar/zenobar_data.h"

#include "common/cp932.h"
#include "common/unit_rounding.h"
#include "engines/common/condition_data.h"
#include "engines/common/engine_entry.h"
#include "engines/common/print_data.h"
#include "engines/common/rounding_geometry.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace qvt::zenobar {

using engine::condition_data;

namespace {

constexpr int RWL = 2;

// Where the block lies against the residual water level, the levels taken as they print: a
// water level typed on the block's top or bottom is at the face, wherever the section stands.
enum WaterState { WHOLLY_BELOW = 0, CUT_BY_LEVEL = 1, WHOLLY_ABOVE = 2 };

WaterState water_state(double bottom, double top, double level) {
  if (level_above(level, top)) return WHOLLY_BELOW;
  if (level_above(level, bottom)) return CUT_BY_LEVEL;
  return WHOLLY_ABOVE;
}

// One strip of a block with its results.
struct Strip {
  int code = 0;  // wall and lattice patterns: ratio, part and position (see ratio_strips)
  double b = 0, h = 0, gamma = 0, ratio = 1;
  double x = 0, y = 0;  // centroid before the weight is known
  double w = 0, wx = 0, wy = 0;
  double wx_toe = 0, wy_toe = 0;  // W·(x − toe_x), W·(y − toe_y)
};

// The table's sums, each term rounded where it stands, and the strips' weighted places as they
// are: a centroid is the mean place of the strips' weights, Σ W·x / Σ W, from the products
// before their rounding. Divided out of the rounded moments, a part of little weight (a strip
// a millimetre high weighs some 0.05 kN, its moment rounded by up to 0.0005) would lie up to a
// centimetre off, outside the part itself, and otherwise where the section stands elsewhere.
struct Sums {
  double weight = 0, moment_x = 0, moment_y = 0, toe_moment_x = 0, toe_moment_y = 0;
  double placed_weight = 0, placed_x = 0, placed_y = 0;
  void add(const Strip& s) {
    weight = round3(weight + s.w);
    moment_x = round3(moment_x + s.wx);
    moment_y = round3(moment_y + s.wy);
    toe_moment_x = round3(toe_moment_x + s.wx_toe);
    toe_moment_y = round3(toe_moment_y + s.wy_toe);
    placed_weight += s.w;
    placed_x += s.w * s.x;
    placed_y += s.w * s.y;
  }
  double centroid_x() const { return centroid_of(placed_x, placed_weight); }
  double centroid_y() const { return centroid_of(placed_y, placed_weight); }
};

void weigh(Strip& s, bool with_ratio) {
  s.w = with_ratio ? round3(s.h * s.b * s.gamma * s.ratio) : round3(s.b * s.h * s.gamma);
  s.wx = round3(s.w * s.x);
  s.wy = round3(s.w * s.y);
  s.wx_toe = moment_about_toe_x(s.w, s.x);
  s.wy_toe = moment_about_toe_y(s.w, s.y);
}

BlockResult result_of(const Sums& sums) {
  BlockResult r;
  r.weight = sums.weight;
  r.moment_x = sums.moment_x;
  r.moment_y = sums.moment_y;
  r.toe_moment_x = sums.toe_moment_x;
  r.toe_moment_y = sums.toe_moment_y;
  r.centroid_x = sums.centroid_x();
  r.centroid_y = sums.centroid_y();
  return r;
}

// ---- Rectangle --------------------------------------------------------------------------

std::vector<Strip> rectangle_strips(int slot, int kind, WaterState state) {
  const auto& cd = condition_data();
  const auto& block = cd.wall_blocks[slot];
  const auto& head = block.head;
  const double width = round3(block.polygon.vertex_x[0]);
  const double height = round3(block.polygon.vertex_y[0]);
  const double bottom = head.ref_y;
  const double top = round3(head.ref_y + height);
  const double level = cd.water_levels[RWL];
  const double uw[3] = {round3(head.unit_weights[0]), round3(head.unit_weights[1]),
                        round3(head.unit_weights[2])};

  // A part's height between two levels as they print: the top made by arithmetic and a water
  // level typed on it give a part of 0.000, never -0.000.
  const auto between = [](double upper, double lower) {
    return round3(to_millimetre(upper) - to_millimetre(lower));
  };
  std::vector<Strip> strips;
  auto add = [&](double h, double gamma, double y_base) {
    Strip s;
    s.b = width;
    s.h = h;
    s.gamma = gamma;
    s.x = engine::point_at_rounded_arm(cd.toe_x, head.ref_x - cd.toe_x + width / 2);
    s.y = engine::point_at_rounded_arm(cd.toe_y, y_base - cd.toe_y + h / 2);
    strips.push_back(s);
  };
  if (kind == KIND_WEIGHT) {
    switch (state) {
      case WHOLLY_BELOW:
        add(height, uw[2], bottom);
        break;
      case CUT_BY_LEVEL:
        // The part above the level first; its centroid is measured from the level.
        add(between(top, level), uw[0], level);
        add(between(level, bottom), uw[2], bottom);
        break;
      case WHOLLY_ABOVE:
        add(height, uw[0], bottom);
        break;
    }
  } else {
    const double gamma = round3(uw[2] - uw[1]);
    if (state == WHOLLY_BELOW)
      add(height, gamma, bottom);
    else if (state == CUT_BY_LEVEL)
      add(between(level, bottom), gamma, bottom);
  }
  for (Strip& s : strips) weigh(s, false);
  return strips;
}

// ---- Wall and lattice patterns ---------------------------------------------------------

enum class Pattern { wall, lattice };

// Position of the block against the bottom of the short walls.
enum ShortWallPosition { BELOW_SHORT_WALLS, CROSSING_SHORT_WALLS, WITHIN_SHORT_WALLS };

// The strips of a type-7 block, in table order. Codes below 1 are improved soil, 1 and above
// unimproved; code -2 (the long walls over the full block) takes the long-wall ratio, every
// other code the short-wall ratio.
//   wall:    -1 short wall, -2 long walls, 1 soil below the short walls, 2 soil in front of
//            the short wall (width bl1), 3 soil behind it (width bl2);
//   lattice: -1 body above the short-wall bottom, -2 long walls, 1 soil in the middle (bs),
//            -3 front wall (bl1), -4 rear wall (bl2).
std::vector<Strip> ratio_strips(int slot, int kind, Pattern pattern) {
  const auto& cd = condition_data();
  const auto& block = cd.wall_blocks[slot];
  const auto& head = block.head;
  const auto& dims = cd.body_dims;
  const double width = round3(block.polygon.vertex_x[0]);
  const double height = round3(block.polygon.vertex_y[0]);
  const double bottom = head.ref_y;
  const double top = round3(head.ref_y + height);
  const double swb = run_data.short_wall_bottom_level;
  const double bs = round3(dims.bs);
  const double bl1 = round3(dims.bl1);
  const double bl2 = round3(dims.bl2);

  // The share of the wall line taken by the long walls and by the spaces between them.
  const double span = dims.ll + dims.ls;
  if (!(span > 0.0)) {
    engine::stop_engine(engine::fatal_error(utf8_to_cp932_lossy(
        "改良体の長壁長 Ll と短壁長 Ls の和が 0 以下です。\n"
        "壁式・格子式改良の長壁と短壁の割合を計算できません。")));
  }
  const double long_ratio = round3(dims.ll / span);
  const double short_ratio = round3(dims.ls / span);

  ShortWallPosition position;
  // The short walls' bottom is worked out (a block's top less Ds), the block's bottom typed:
  // one level where they print alike.
  if (level_above(swb, bottom) && !level_above(top, swb))
    position = BELOW_SHORT_WALLS;
  else if (level_above(swb, bottom))
    position = CROSSING_SHORT_WALLS;
  else
    position = WITHIN_SHORT_WALLS;

  const double above = round3(top - swb);     // heights of the parts above and below the
  const double below = round3(swb - bottom);  // short-wall bottom, when the block crosses it

  std::vector<Strip> strips;
  auto add = [&](int code, double b, double h) {
    Strip s;
    s.code = code;
    s.b = b;
    s.h = h;
    strips.push_back(s);
  };
  if (pattern == Pattern::wall) {
    switch (position) {
      case BELOW_SHORT_WALLS:
        add(-2, width, height);
        add(1, width, height);
        break;
      case CROSSING_SHORT_WALLS:
        add(-1, bs, above);
        add(-2, width, height);
        add(1, width, below);
        add(2, bl1, above);
        add(3, bl2, above);
        break;
      case WITHIN_SHORT_WALLS:
        add(-1, bs, height);
        add(-2, width, height);
        add(2, bl1, height);
        add(3, bl2, height);
        break;
    }
  } else {
    switch (position) {
      case BELOW_SHORT_WALLS:
        add(-2, width, height);
        add(1, bs, height);
        add(-3, bl1, height);
        add(-4, bl2, height);
        break;
      case CROSSING_SHORT_WALLS:
        add(-1, width, above);
        add(-2, width, height);
        add(1, bs, below);
        add(-3, bl1, below);
        add(-4, bl2, below);
        break;
      case WITHIN_SHORT_WALLS:
        add(-1, width, height);
        add(-2, width, height);
        break;
    }
  }

  // Strips of a zero front or rear width are left out; the numbers close up.
  std::erase_if(strips, [&](const Strip& s) {
    const bool front = pattern == Pattern::wall ? s.code == 2 : s.code == -3;
    const bool rear = pattern == Pattern::wall ? s.code == 3 : s.code == -4;
    return (front && bl1 == 0.0) || (rear && bl2 == 0.0);
  });

  // The level does not cut these blocks: the weight uses the unit weight below the level and
  // the buoyancy the difference, both over the full heights.
  const double* uw = head.unit_weights;
  const double gamma = kind == KIND_WEIGHT ? round3(uw[2]) : round3(uw[2] - uw[1]);
  const double mid = engine::point_at_rounded_arm(cd.toe_y, bottom - cd.toe_y + height / 2);
  for (Strip& s : strips) {
    s.gamma = gamma;
    s.ratio = s.code == -2 ? long_ratio : short_ratio;
    double x_offset = s.b / 2;
    if (pattern == Pattern::wall) {
      if (s.code == -1) x_offset = bl1 + s.b / 2;
      if (s.code == 3) x_offset = bl1 + bs + s.b / 2;
    } else {
      if (s.code == 1) x_offset = bl1 + s.b / 2;
      if (s.code == -4) x_offset = bl1 + bs + s.b / 2;
    }
    s.x = engine::point_at_rounded_arm(cd.toe_x, head.ref_x - cd.toe_x + x_offset);
    s.y = mid;
    if (position == CROSSING_SHORT_WALLS && s.code != -2) {
      const bool is_above = pattern == Pattern::wall ? (s.code == -1 || s.code == 2 || s.code == 3)
                                                     : s.code == -1;
      s.y = engine::point_at_rounded_arm(
          cd.toe_y, ((is_above ? top : bottom) - cd.toe_y + (swb - cd.toe_y)) / 2);
    }
    weigh(s, true);
  }
  return strips;
}

WallSplitResult split_of(const std::vector<Strip>& strips) {
  Sums improved, unimproved;
  for (const Strip& s : strips) (s.code < 1 ? improved : unimproved).add(s);
  auto part_centroid = [](const Sums& part, double centroid) {
    return part.weight > 0.0001 ? centroid : 0.0;
  };
  WallSplitResult r;
  r.improved_weight = improved.weight;
  r.unimproved_weight = unimproved.weight;
  r.improved_centroid_x = part_centroid(improved, improved.centroid_x());
  r.unimproved_centroid_x = part_centroid(unimproved, unimproved.centroid_x());
  r.improved_centroid_y = part_centroid(improved, improved.centroid_y());
  r.unimproved_centroid_y = part_centroid(unimproved, unimproved.centroid_y());
  r.improved_moment_x = improved.moment_x;
  r.unimproved_moment_x = unimproved.moment_x;
  r.improved_moment_y = improved.moment_y;
  r.unimproved_moment_y = unimproved.moment_y;
  r.improved_toe_moment_x = improved.toe_moment_x;
  r.unimproved_toe_moment_x = unimproved.toe_moment_x;
  r.improved_toe_moment_y = improved.toe_moment_y;
  r.unimproved_toe_moment_y = unimproved.toe_moment_y;
  return r;
}

// What a strip of the table weighs, by its code (ratio_strips), for the legend under the table.
const char* strip_part(int code, Pattern pattern) {
  if (pattern == Pattern::wall) {
    switch (code) {
      case -1: return "改良体  短壁（幅 Bs ＝ B － Bl1 － Bl2）";
      case -2: return "改良体  長壁（全幅）";
      case 1: return "未改良土  短壁の下端より下の土（全幅）";
      case 2: return "未改良土  短壁の前面側の土（幅 Bl1）";
      case 3: return "未改良土  短壁の背面側の土（幅 Bl2）";
      default: return "";
    }
  }
  switch (code) {
    case -1: return "改良体  短壁の区間、短壁の下端より上（全幅）";
    case -2: return "改良体  長壁（全幅）";
    case 1: return "未改良土  短壁の区間、前壁と後壁の間の土（幅 Bs）";
    case -3: return "改良体  短壁の区間、前壁（幅 Bl1）";
    case -4: return "改良体  短壁の区間、後壁（幅 Bl2）";
    default: return "";
  }
}

// The legend line of a strip: its part, then the share it takes (the long walls Ll, every
// other strip the short walls' Ls), in one column.
std::string strip_legend(int code, Pattern pattern) {
  std::string text = utf8_to_cp932_lossy(strip_part(code, pattern));
  text.resize(std::max<std::size_t>(text.size(), 54), ' ');  // CP932 bytes are columns
  return text + utf8_to_cp932_lossy(code == -2 ? "×割合 Ll／(Ll＋Ls)" : "×割合 Ls／(Ll＋Ls)");
}

// The legend under the table: each row's part of the body, and the two shares of the wall line
// worked from the lengths, kept together on one page.
void write_ratio_legend(engine::PrintFile& report, const std::vector<Strip>& strips,
                        Pattern pattern) {
  const auto& dims = condition_data().body_dims;
  report.keep_record(static_cast<int>(strips.size()) * ratio_legend_lines("QVT_BK05.PFM") +
                     ratio_legend_lines("QVT_BK06.PFM"));
  int number = 0;
  for (const Strip& s : strips) {
    report.block_record("QVT_BK05.PFM");
    report_field(report, 0, "%2d", ++number);
    report_field(report, 1, "%s", strip_legend(s.code, pattern).c_str());
  }
  report.block_record("QVT_BK06.PFM");
  // Each share worked whole from its first operand to its value, so that no blank stands
  // inside its bracket: "3.000／(3.000 ＋ 2.000) ＝ 0.600".
  const double span = dims.ll + dims.ls;
  report_field(report, 4, "%.3f／(%.3f ＋ %.3f) ＝ %.3f", dims.ll, dims.ll, dims.ls,
               round3(dims.ll / span));
  report_field(report, 5, "%.3f／(%.3f ＋ %.3f) ＝ %.3f", dims.ls, dims.ll, dims.ls,
               round3(dims.ls / span));
}

void write_ratio_tables(int slot, engine::PrintFile& report, int kind,
                        const std::vector<Strip>& strips, const WallSplitResult& split,
                        Pattern pattern) {
  const auto& head = condition_data().wall_blocks[slot].head;
  const std::string label = utf8_to_cp932_lossy(kind == KIND_WEIGHT ? " γ   ×割合" : "γ-γ'×割合");
  write_block_table_heading(report,
                            section_template_lines("QVT_BK00.PFM") +
                                static_cast<int>(strips.size()) *
                                    section_template_lines("QVT_BK07.PFM") +
                                section_template_lines("QVT_BK04.PFM"),
                            head.name.view(),
                            label);
  int number = 0;
  for (const Strip& s : strips) {
    report.block_record("QVT_BK07.PFM");
    report_field(report, 0, "%2d ", ++number);
    report_field(report, 1, "%6.3f", s.b);
    report_field(report, 2, "%6.3f", s.h);
    report_field(report, 3, "%6.3f", s.gamma);
    report_field(report, 4, "%5.3f", s.ratio);
    write_piece_weight_fields(report, s.w, s.x, s.y, s.wx, s.wy);
  }
  report.block_record("QVT_BK04.PFM");
  report_field(report, 0, "%9.3f ", split.improved_weight);
  // A part of (almost) no weight has no centroid: it reads as a rule, as the part's centroid
  // is held at 0 only for the sums.
  const bool improved_centroid = split.improved_weight > 0.0001;
  const bool unimproved_centroid = split.unimproved_weight > 0.0001;
  write_centroid_field(report, 1, split.improved_centroid_x, improved_centroid);
  write_centroid_field(report, 2, split.improved_centroid_y, improved_centroid);
  report_field(report, 3, "%12.3f", split.improved_moment_x);
  report_field(report, 4, "%12.3f", split.improved_moment_y);
  report_field(report, 5, "%9.3f ", split.unimproved_weight);
  write_centroid_field(report, 6, split.unimproved_centroid_x, unimproved_centroid);
  write_centroid_field(report, 7, split.unimproved_centroid_y, unimproved_centroid);
  report_field(report, 8, "%12.3f", split.unimproved_moment_x);
  report_field(report, 9, "%12.3f", split.unimproved_moment_y);
  report.repeat_header_end();
  report.table_end();
  write_ratio_legend(report, strips, pattern);
}

int write_ratio_block_tables(int slot, engine::PrintFile& report, int kind, Pattern pattern) {
  const auto& cd = condition_data();
  const auto& block = cd.wall_blocks[slot];
  const double bottom = block.head.ref_y;
  const double top = round3(block.head.ref_y + block.polygon.vertex_y[0]);
  if (kind == KIND_BUOYANCY && water_state(bottom, top, cd.water_levels[RWL]) == WHOLLY_ABOVE) {
    char name[32];
    std::snprintf(name, sizeof name, "FRKNI_%02d.PFM", slot);
    write_no_buoyancy_template(report, name, block.head.name.view(), slot);
    run_data.block_results[slot][KIND_BUOYANCY] = BlockResult{};
    run_data.wall_split_results[slot][KIND_BUOYANCY] = WallSplitResult{};
    return -1;
  }
  const std::vector<Strip> strips = ratio_strips(slot, kind, pattern);
  Sums sums;
  for (const Strip& s : strips) sums.add(s);
  const WallSplitResult split = split_of(strips);
  run_data.block_results[slot][kind] = result_of(sums);
  run_data.wall_split_results[slot][kind] = split;
  write_ratio_tables(slot, report, kind, strips, split, pattern);
  return 0;
}

}  // namespace

int write_rect_block_tables(int slot, engine::PrintFile& report, int kind) {
  const auto& cd = condition_data();
  const auto& block = cd.wall_blocks[slot];
  const auto& head = block.head;
  const double bottom = head.ref_y;
  const double top = round3(head.ref_y + block.polygon.vertex_y[0]);
  const WaterState state = water_state(bottom, top, cd.water_levels[RWL]);

  if (kind == KIND_BUOYANCY && state == WHOLLY_ABOVE) {
    char name[32];
    std::snprintf(name, sizeof name, "FKNI_%d%02d.PFM", cd.current_case == CASE_SEISMIC ? 1 : 0,
                  slot);
    write_no_buoyancy_template(report, name, head.name.view(), slot);
    run_data.block_results[slot][KIND_BUOYANCY] = BlockResult{};
    return -1;
  }

  const std::vector<Strip> strips = rectangle_strips(slot, kind, state);
  Sums sums;
  for (const Strip& s : strips) sums.add(s);
  const BlockResult result = result_of(sums);
  run_data.block_results[slot][kind] = result;

  write_block_table_heading(report, block_table_lines(static_cast<int>(strips.size())),
                            head.name.view(),
                            unit_weight_label(kind));
  int number = 0;
  for (const Strip& s : strips) {
    report.block_record("QVT_BK01.PFM");
    report_field(report, 0, "%2d ", ++number);
    report_field(report, 2, "%6.3f", s.b);
    report_field(report, 3, "%6.3f", s.h);
    report_field(report, 4, "%6.3f", s.gamma);
    write_piece_weight_fields(report, s.w, s.x, s.y, s.wx, s.wy);
  }
  write_block_total_and_end(report, result, result.weight != 0.0);
  return 0;
}

int write_wall_body_ratio_tables(int slot, engine::PrintFile& report, int kind) {
  return write_ratio_block_tables(slot, report, kind, Pattern::wall);
}

int write_lattice_body_ratio_tables(int slot, engine::PrintFile& report, int kind) {
  return write_ratio_block_tables(slot, report, kind, Pattern::lattice);
}

}  // namespace qvt::zenobar
