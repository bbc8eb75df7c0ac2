#include "engines/common/label_places.h"

#include "common/segment_box.h"

#include <algorithm>

namespace qvt::engine {

bool line_crosses_box(const PageLine& l, const PageBox& b) {
  return segment_meets_box(l.x1, l.y1, l.x2, l.y2, b.x0, b.y0, b.x1, b.y1);
}

bool boxes_overlap(const PageBox& a, const PageBox& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

bool box_clear(const PageBox& b, int margin, const std::vector<PageLine>& lines,
               const std::vector<PageBox>& placed) {
  const PageBox ink{b.x0 + margin, b.y0, b.x1 - margin, b.y1};
  for (const PageLine& l : lines)
    if (line_crosses_box(l, ink)) return false;
  for (const PageBox& n : placed)
    if (boxes_overlap(b, n)) return false;
  return true;
}

std::vector<PageLine> lines_of(const FigureFile& file) {
  std::vector<PageLine> lines;
  for (const auto& l : file.lines_written()) lines.push_back({l[0], l[1], l[2], l[3]});
  return lines;
}

std::vector<PageBox> texts_of(const FigureFile& file) {
  std::vector<PageBox> boxes;
  for (const FigureArea& a : file.texts_written()) boxes.push_back({a.x0, a.y0, a.x1, a.y1});
  return boxes;
}

void draw_block_letters(FigureFile& file, const ConditionData& data, const SectionFigureState& st,
                        std::vector<PageBox>& placed) {
  const std::vector<PageLine> lines = lines_of(file);
  const int c = st.char_large;
  auto box_at = [&](int p, int q) { return PageBox{p - c / 2, q - c / 4, p + c / 2, q + c / 4}; };
  // The letters written, each with the box it would take at its own point.
  std::vector<std::pair<char, PageBox>> written;
  for (int slot = 0; slot < MAX_WALL_BLOCKS; ++slot) {
    const WallBlock& b = data.wall_blocks[slot];
    if (b.block_type < 0) continue;
    const int p = section_page_x(st, b.head.label_y);
    const int q = section_page_y(st, b.head.label_x);
    const char letter = block_label_letter(data.block_label_numbers[slot]);
    const PageBox own = box_at(p, q);
    bool named = false;
    for (const auto& [l, at] : written)
      if (l == letter && boxes_overlap(own, at)) named = true;
    if (named) continue;
    written.push_back({letter, own});
    // A point under a text (a piece number at the block's centroid) is named by the letter
    // standing beside that text, without a leader through it.
    bool covered = false;
    for (const PageBox& n : placed)
      if (n.x0 <= p && p <= n.x1 && n.y0 <= q && q <= n.y1) covered = true;
    // A place is clear when the letter's box is, and the leader to it crosses no text.
    auto clear = [&](int tp, int tq) {
      const PageBox to = box_at(tp, tq);
      if (!box_clear(to, c / 10, lines, placed)) return false;
      if (covered) return true;
      const PageLine leader{p, q, std::clamp(p, to.x0, to.x1), std::clamp(q, to.y0, to.y1)};
      for (const PageBox& n : placed)
        if (line_crosses_box(leader, n)) return false;
      return true;
    };
    int bp = p, bq = q;
    if (!clear(p, q)) {
      if (const auto found = nearest_clear(p, q, c / 2, clear)) {
        bp = found->first, bq = found->second;
        const PageBox to = box_at(bp, bq);
        if (!covered)
          file.line(p, q, std::clamp(p, to.x0, to.x1), std::clamp(q, to.y0, to.y1), 0, 1);
      }
    }
    placed.push_back(box_at(bp, bq));
    const char text[2] = {letter, '\0'};
    file.text(bp + c / 2, bq + c / 4, c, c, 90, 2, text);
  }
}

}  // namespace qvt::engine
