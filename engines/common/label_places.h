#pragma once
// Where a figure's late texts go: a text whose own place is taken (by a line, by a text written
// before it) stands at the nearest clear place, led out with a line from its point, as a drafter
// does. The block figures and the condition figures place their block letters by these rules.
#include "engines/common/condition_data.h"
#include "engines/common/figure_file.h"
#include "engines/common/section_figure.h"

#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

namespace qvt::engine {

// A text's page box as the section figures place their texts, turned a quarter: across from x0
// to x1, along from y0 to y1.
struct PageBox {
  int x0, y0, x1, y1;
};
struct PageLine {
  int x1, y1, x2, y2;
};

// Whether the segment passes through the box (its edges not counted).
bool line_crosses_box(const PageLine& l, const PageBox& b);
bool boxes_overlap(const PageBox& a, const PageBox& b);
// Whether two turned texts read as two: neither over the other, and where they share any of
// their place across the reading direction, at least a blank apart along it (half the smaller
// text's size, its box's width across). Closer, a reader takes them for one: piece numbers 2 and
// 6 side by side read as 「26」, a letter after a number as its suffix.
bool texts_apart(const PageBox& a, const PageBox& b);

// The nearest place to (p, q), a step at a time across and along in widening rings, where
// `clear` holds; nothing within twelve steps.
template <class Clear>
std::optional<std::pair<int, int>> nearest_clear(int p, int q, int step, const Clear& clear) {
  for (int ring = 1; ring <= 12; ++ring)
    for (int i = -ring; i <= ring; ++i)
      for (int j = -ring; j <= ring; ++j) {
        if (std::max(std::abs(i), std::abs(j)) != ring) continue;
        if (clear(p + i * step, q + j * step)) return std::pair{p + i * step, q + j * step};
      }
  return std::nullopt;
}

// Whether the box is clear of every line (a glyph keeping `margin` of its box clear across the
// reading direction) and of every box placed.
bool box_clear(const PageBox& b, int margin, const std::vector<PageLine>& lines,
               const std::vector<PageBox>& placed);
// The same, the box also a blank apart from every text placed along their row (texts_apart).
bool box_readable(const PageBox& b, int margin, const std::vector<PageLine>& lines,
                  const std::vector<PageBox>& placed);

// The piece of the segment that lies outside every box (each widened by `gap` all round), as
// the parameter spans along it from 0 to 1: a drafter breaks a line where a text stands on it.
std::vector<std::pair<double, double>> spans_outside(const PageLine& l,
                                                     const std::vector<PageBox>& boxes, int gap);
// The segment drawn in the pieces `spans_outside` leaves.
void line_around(FigureFile& file, const PageLine& l, int kind, int pen,
                 const std::vector<PageBox>& boxes, int gap);
// Whether the segment passes within `gap` of a box.
bool line_meets_any(const PageLine& l, const std::vector<PageBox>& boxes, int gap);

// The lines the file holds so far, and the boxes of its texts, as the placer takes them.
std::vector<PageLine> lines_of(const FigureFile& file);
std::vector<PageBox> texts_of(const FigureFile& file);

// Each block's label letter at its label point, drawn after the lines and the texts it must keep
// clear of (`placed`, to which the letters' boxes are added): where the point's place is taken
// (blocks sharing a point, a block too small for its letter, a piece number), the letter stands
// at the nearest clear place with a leader from the point. A block whose letter would stand over
// the same letter of a block beside it is named by that one letter.
void draw_block_letters(FigureFile& file, const ConditionData& data, const SectionFigureState& st,
                        std::vector<PageBox>& placed);

}  // namespace qvt::engine
