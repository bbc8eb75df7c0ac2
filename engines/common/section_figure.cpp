#include "engines/common/section_figure.h"

#include "common/cp932.h"
#include "engines/common/block_vertices.h"
#include "engines/common/pressure_helpers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>
#include <string>

namespace qvt::engine {
namespace {

struct Point {
  double x, y;
};

// Lines from each point to the next and from the last back to the first.
template <typename PointAt>
void closed_outline(FigureFile& file, const SectionFigureState& st, int count, PointAt at) {
  for (int j = 0; j < count; ++j) {
    const Point a = at(j), b = at((j + 1) % count);
    draw_world_line(file, st, a.x, a.y, b.x, b.y, 0, 3);
  }
}

// The caisson outline of types 2 and 3: as stored, in single precision, not rounded.
void caisson_outline(FigureFile& file, const SectionFigureState& st, const CaissonShape& c,
                     int group_size) {
  const int n = std::clamp<int>(c.outline_count, 0, CAISSON_OUTLINE_POINTS);
  auto at = [&](int j) {
    return Point{static_cast<double>(c.outline_x[j]), static_cast<double>(c.outline_y[j])};
  };
  auto segment = [&](int i, int j, int kind) {
    if (i < 0 || j < 0 || i >= CAISSON_OUTLINE_POINTS || j >= CAISSON_OUTLINE_POINTS) return;
    const Point a = at(i), b = at(j);
    draw_world_line(file, st, a.x, a.y, b.x, b.y, kind, 3);
  };
  closed_outline(file, st, n, at);
  // The inner wall groups after the outline: six points as an open line for a caisson, two
  // separate lines of four points for a caisson with footing.
  const int groups = std::max<int>(c.flag_a, 0);
  for (int g = 0; g < groups; ++g) {
    const int p = n + group_size * g;
    if (p + group_size > CAISSON_OUTLINE_POINTS) break;
    if (group_size == 6) {
      for (int k = 0; k < 5; ++k) segment(p + k, p + k + 1, 0);
    } else {
      segment(p, p + 1, 0);
      segment(p + 2, p + 3, 0);
    }
  }
  // The auxiliary lines, in pairs up to the stored end of the list.
  const int tail = std::min<int>(c.tail, CAISSON_OUTLINE_POINTS);
  for (int v = n + group_size * groups; v < tail; v += 2) segment(v, v + 1, 1);
}

void counterfort_outline(FigureFile& file, const SectionFigureState& st, const WallBlock& b) {
  const CounterfortShape& c = b.counterfort;
  const int n = std::clamp<int>(c.outline_count, 0, COUNTERFORT_OUTLINE_POINTS);
  auto at = [&](int j) { return Point{c.outline_x[j], c.outline_y[j]}; };
  closed_outline(file, st, n, at);
  auto segment = [&](int i, int j) {
    if (i >= COUNTERFORT_OUTLINE_POINTS || j >= COUNTERFORT_OUTLINE_POINTS) return;
    draw_world_line(file, st, c.outline_x[i], c.outline_y[i], c.outline_x[j], c.outline_y[j], 0,
                    3);
  };
  if (b.sub_type == 3) {
    segment(3, 9);
    segment(9, 10);
    segment(10, 7);
    segment(4, 10);
    segment(6, 9);
  } else {
    segment(n, n + 1);
    segment(n + 1, n + 2);
    segment(n + 2, n + 3);
    segment(n + 4, n + 5);
  }
}

void library_lines(FigureFile& file, const ConditionData& data, const SectionFigureState& st,
                   const WallBlock& b) {
  const int index = b.library.library_index;
  if (index < 0 || index >= MAX_ENGINE_SHAPES) return;
  const ShapeEntry& e = data.shape_library[index];
  const int points = std::clamp(e.point_count, 0, LIBRARY_POINTS);
  const int pairs = std::clamp(e.pair_count, 0, LIBRARY_PAIRS);
  auto at = [&](int i) {
    const double px = b.library.mirrored != 0 ? e.values[0] - e.point_x[i] : e.point_x[i];
    return Point{b.head.ref_x + px, b.head.ref_y + e.point_y[i]};
  };
  for (int k = 1; k <= pairs; ++k) {
    const int i = e.pair_first[k], j = e.pair_second[k];
    if (i < 1 || i > points || j < 1 || j > points) continue;
    const Point p = at(i), q = at(j);
    draw_world_line(file, st, p.x, p.y, q.x, q.y, 0, 3);
  }
}

// The inner boundary of the short walls, dashed, below the top of the improved body.
void short_wall_boundary(FigureFile& file, const ConditionData& data,
                         const SectionFigureState& st, const WallBlock& b) {
  const double x11 = b.polygon.vertex_x[11], y11 = b.polygon.vertex_y[11];
  const double x12 = b.polygon.vertex_x[12], y12 = b.polygon.vertex_y[12];
  const ImprovedBodyDims& d = data.body_dims;
  const double a = x11 + d.bl1, c = x12 - d.bl2;
  if (data.improvement_pattern == PATTERN_WALL) {
    draw_world_line(file, st, a, y11, c, y12, 1, 3);
    draw_world_line(file, st, c, y12, c, y12 - d.ds, 1, 3);
    draw_world_line(file, st, a, y11 - d.ds, c, y12 - d.ds, 1, 3);
    draw_world_line(file, st, a, y11, a, y11 - d.ds, 1, 3);
  } else if (data.improvement_pattern == PATTERN_LATTICE) {
    draw_world_line(file, st, a, y11, c, y12, 1, 3);
    draw_world_line(file, st, c, y12 - d.ds, c, y12 - d.ds - d.dl, 1, 3);
    draw_world_line(file, st, a, y11 - d.ds, c, y12 - d.ds, 1, 3);
    draw_world_line(file, st, a, y11 - d.ds, a, y11 - d.ds - d.dl, 1, 3);
  }
}

}  // namespace

// The origin lies on the page and page_int holds the distance within kPageCoordinateLimit, so
// the difference, and the offsets the figures add to it, stay well inside int.
int section_page_x(const SectionFigureState& st, double y) {
  return st.origin_x - page_int((y - st.min_y) * st.scale);
}

int section_page_y(const SectionFigureState& st, double x) {
  return st.origin_y - page_int((x - st.min_x) * st.scale);
}

void write_section_figure_head(FigureFile& file, std::string_view name,
                               std::string_view title_cp932) {
  file.raw_line(name);
  file.size_line(kSectionFigureSize);
  const FigureArea& in = kSectionFrameInside;
  file.line(100, in.y0, in.x1, in.y0, 0, 3);
  file.line(in.x1, in.y0, in.x1, in.y1, 0, 3);
  file.line(in.x1, in.y1, 100, in.y1, 0, 3);
  file.line(100, in.y1, 100, in.y0, 0, 3);
  file.line(in.x0, in.y0, in.x0, in.y1, 0, 3);
  file.text(325, 6000, 150, 150, 90, 2, title_cp932);
}

void draw_world_line(FigureFile& file, const SectionFigureState& st, double x1, double y1,
                     double x2, double y2, int kind, int pen) {
  file.line(section_page_x(st, y1), section_page_y(st, x1), section_page_x(st, y2),
            section_page_y(st, x2), kind, pen);
}

void draw_section_line(FigureFile& file, const SectionFigureState& st, double x1, double y1,
                       double x2, double y2, int kind) {
  draw_world_line(file, st, x1, y1, x2, y2, kind, 1);
}

void draw_numbered_circle(FigureFile& file, const SectionFigureState& st, double x, double y,
                          int number, bool no_circle) {
  const std::string text = std::to_string(number);
  const int p = section_page_x(st, y), q = section_page_y(st, x);
  if (!no_circle) file.circle(p, q, (3 * st.char_small) / 4, 1);
  file.text(p + st.char_small / 2, q + (static_cast<int>(text.size()) * st.char_small) / 4,
            st.char_small, st.char_small, 90, 2, text);
}

void draw_water_mark(FigureFile& file, int a, int b) {
  // The mark in its own frame (u across the water line, v along it), turned onto the page.
  static constexpr int kLines[6][4] = {{0, 0, -25, -50},  {-25, -50, 25, -50},
                                       {25, -50, 0, 0},   {-75, 10, 75, 10},
                                       {-50, 20, 50, 20}, {-25, 30, 25, 30}};
  auto page = [&](int u, int v, int& px, int& py) {
    double X = 0, Y = 0;
    transform_to_page(a + u, b + v, a, b, 0.0, 1.0, 1.0, a, b, X, Y);
    px = page_int(X);
    py = page_int(Y);
  };
  for (const auto& l : kLines) {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    page(l[0], l[1], x1, y1);
    page(l[2], l[3], x2, y2);
    file.line(x1, y1, x2, y2, 0, 2);
  }
}

void section_block_extents(const ConditionData& data, SectionFigureState& st) {
  st.min_x = st.min_y = HUGE_VAL;
  st.max_x = st.max_y = -HUGE_VAL;
  auto take = [&](double stored_x, double stored_y, double x, double y) {
    if (stored_x < st.min_x) st.min_x = x;
    if (stored_x > st.max_x) st.max_x = x;
    if (stored_y < st.min_y) st.min_y = y;
    if (stored_y > st.max_y) st.max_y = y;
  };
  for (int slot = 0; slot < MAX_WALL_BLOCKS; ++slot) {
    const WallBlock& b = data.wall_blocks[slot];
    int first = 0, end = 0;
    if (b.block_type < 0 || !get_block_vertex_range(data, slot, first, end)) continue;
    for (int j = first; j < end; ++j) {
      double x = 0, y = 0;
      if (!get_block_vertex(data, slot, j, x, y)) continue;
      if (b.block_type == BLOCK_CAISSON || b.block_type == BLOCK_FOOTING_CAISSON) {
        take(static_cast<double>(b.caisson.outline_x[j]),
             static_cast<double>(b.caisson.outline_y[j]), x, y);
      } else {
        take(x, y, x, y);
      }
    }
  }
  for (double level : data.water_levels) {
    if (level < st.min_y) st.min_y = level;
    if (level > st.max_y) st.max_y = level;
  }
}

EngineStop empty_section_stop() {
  return fatal_error(utf8_to_cp932_lossy(
      "作図するブロックがありません。断面の範囲が求められないため、図を作成できません。"));
}

void find_block_level_range(const ConditionData& data, SectionFigureState& st) {
  st.block_top_level = -HUGE_VAL;
  st.block_bottom_level = HUGE_VAL;
  for (int slot = 0; slot < MAX_WALL_BLOCKS; ++slot) {
    int first = 0, end = 0;
    if (data.wall_blocks[slot].block_type < 0) continue;
    if (!get_block_vertex_range(data, slot, first, end)) continue;
    for (int j = first; j < end; ++j) {
      double x = 0, y = 0;
      if (!get_block_vertex(data, slot, j, x, y)) continue;
      if (y > st.block_top_level) st.block_top_level = y;
      if (y < st.block_bottom_level) st.block_bottom_level = y;
    }
  }
}

char block_label_letter(int label_number) {
  return static_cast<char>('A' + ((label_number % 26) + 26) % 26);
}

namespace {

// A block's letter at its label point (a, b) on the page.
struct BlockLetter {
  int a, b;
  char letter;
};

// The box a letter written at its place takes: turned a quarter, one column (half a character)
// along and a character across, about the point it is written for.
struct LetterBox {
  int x0, y0, x1, y1;
};
LetterBox letter_box(int a, int b, int c) {
  const int x = a + c / 2, y = b + c / 4;
  return {x - c, y - c / 2, x, y};
}

bool boxes_meet(const LetterBox& u, const LetterBox& v, int gap) {
  return u.x0 < v.x1 + gap && v.x0 < u.x1 + gap && u.y0 < v.y1 + gap && v.y0 < u.y1 + gap;
}

// Whether the segment passes through the box grown by `gap` (Liang and Barsky).
bool segment_meets_box(double ax, double ay, double bx, double by, const LetterBox& box, int gap) {
  const double x0 = box.x0 - gap, y0 = box.y0 - gap, x1 = box.x1 + gap, y1 = box.y1 + gap;
  const double dx = bx - ax, dy = by - ay;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {ax - x0, x1 - ax, ay - y0, y1 - ay};
  double t0 = 0, t1 = 1;
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] <= 0) return false;
      continue;
    }
    const double t = q[k] / p[k];
    if (p[k] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 >= t1) return false;
  }
  return true;
}

bool meets_a_line(const FigureFile& file, const LetterBox& box, int gap) {
  return std::any_of(file.lines_written().begin(), file.lines_written().end(), [&](const auto& l) {
    return segment_meets_box(l[0], l[1], l[2], l[3], box, gap);
  });
}

// The letters of the blocks, each at its label point where it meets no line and no other
// letter. Where blocks are drawn too small to hold their letters (a superstructure a few page
// units wide beside a body kilometres wide) or share a label point, the letters that would
// stand over a line or each other are led out: each to the nearest place about its point that
// meets no line, no letter and no other led-out letter's point, joined to the point by a leader
// that runs through no letter.
void write_block_letters(FigureFile& file, int c, const std::vector<BlockLetter>& letters) {
  constexpr int kGap = 4;
  std::vector<LetterBox> own;
  for (const BlockLetter& l : letters) own.push_back(letter_box(l.a, l.b, c));
  std::vector<bool> crowded(letters.size(), false);
  for (std::size_t i = 0; i < letters.size(); ++i) {
    crowded[i] = meets_a_line(file, own[i], kGap);
    for (std::size_t j = 0; j < letters.size() && !crowded[i]; ++j)
      crowded[i] = j != i && boxes_meet(own[i], own[j], kGap);
  }
  std::vector<LetterBox> placed;
  for (std::size_t i = 0; i < letters.size(); ++i)
    if (!crowded[i]) placed.push_back(own[i]);
  const std::optional<FigureArea> area = file.area();
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const BlockLetter& l = letters[i];
    const char text[2] = {l.letter, '\0'};
    if (!crowded[i]) {
      file.text(l.a + c / 2, l.b + c / 4, c, c, 90, 2, text);
      continue;
    }
    auto fits = [&](int a, int b) {
      const LetterBox box = letter_box(a, b, c);
      if (area && !(area->contains(box.x0, box.y0) && area->contains(box.x1, box.y1))) return false;
      if (meets_a_line(file, box, kGap)) return false;
      for (const LetterBox& o : placed)
        if (boxes_meet(box, o, kGap) || segment_meets_box(l.a, l.b, a, b, o, kGap)) return false;
      for (std::size_t j = 0; j < letters.size(); ++j)
        if (j != i && crowded[j] && letters[j].a >= box.x0 - kGap && letters[j].a <= box.x1 + kGap &&
            letters[j].b >= box.y0 - kGap && letters[j].b <= box.y1 + kGap)
          return false;
      return true;
    };
    std::optional<std::pair<int, int>> at;
    for (int ring = 2; ring <= 60 && !at; ++ring) {
      const double r = ring * c / 2.0;
      for (int k = 0; k < 24 && !at; ++k) {
        const double t = k * 3.141592653589793 / 12;
        const int a = l.a + static_cast<int>(std::lround(r * std::sin(t)));
        const int b = l.b - static_cast<int>(std::lround(r * std::cos(t)));
        if (fits(a, b)) at = {a, b};
      }
    }
    if (!at) {  // nowhere free: at its own point, as it always stood
      file.text(l.a + c / 2, l.b + c / 4, c, c, 90, 2, text);
      continue;
    }
    const LetterBox box = letter_box(at->first, at->second, c);
    placed.push_back(box);
    // The leader ends on the letter's box, a unit inside its nearest edge.
    const int ex = std::clamp(l.a, box.x0 + 1, box.x1 - 1);
    const int ey = std::clamp(l.b, box.y0 + 1, box.y1 - 1);
    file.line(l.a, l.b, ex, ey, 0, 2);
    file.text(at->first + c / 2, at->second + c / 4, c, c, 90, 2, text);
  }
}

}  // namespace

void draw_block_outlines(FigureFile& file, const ConditionData& data,
                         const SectionFigureState& st) {
  std::vector<BlockLetter> letters;
  bool short_walls_seen = false;
  for (int slot = 0; slot < MAX_WALL_BLOCKS; ++slot) {
    const WallBlock& b = data.wall_blocks[slot];
    if (b.block_type < 0) continue;
    switch (b.block_type) {
      case BLOCK_POLYGON:
      case BLOCK_SOIL_POLYGON: {
        const int n = std::clamp<int>(b.polygon.vertex_count, 0, POLYGON_VERTICES);
        closed_outline(file, st, n, [&](int j) {
          return Point{b.polygon.vertex_x[j] + b.head.ref_x, b.polygon.vertex_y[j] + b.head.ref_y};
        });
        break;
      }
      case BLOCK_RECTANGLE:
      case BLOCK_SOIL_RECTANGLE:
        closed_outline(file, st, 4, [&](int j) {
          return Point{b.polygon.vertex_x[10 + j], b.polygon.vertex_y[10 + j]};
        });
        if (b.block_type == BLOCK_SOIL_RECTANGLE && !short_walls_seen) {
          short_walls_seen = true;
          short_wall_boundary(file, data, st, b);
        }
        break;
      case BLOCK_CAISSON:
        caisson_outline(file, st, b.caisson, 6);
        break;
      case BLOCK_FOOTING_CAISSON:
        caisson_outline(file, st, b.caisson, 4);
        break;
      case BLOCK_QUAD:
        closed_outline(file, st, 4,
                       [&](int j) { return Point{b.quad.corner_x[j], b.quad.corner_y[j]}; });
        break;
      case BLOCK_COUNTERFORT:
        counterfort_outline(file, st, b);
        break;
      case BLOCK_LIBRARY:
        library_lines(file, data, st, b);
        break;
      default:
        break;  // no outline, only the label
    }
    const int p = section_page_x(st, b.head.label_y), q = section_page_y(st, b.head.label_x);
    letters.push_back({p, q, block_label_letter(data.block_label_numbers[slot])});
  }
  write_block_letters(file, st.char_large, letters);
}

}  // namespace qvt::engine
