#include "engines/common/label_places.h"

#include "common/segment_box.h"

#include <algorithm>
#include <optional>

namespace qvt::engine {

bool line_crosses_box(const PageLine& l, const PageBox& b) {
  return segment_meets_box(l.x1, l.y1, l.x2, l.y2, b.x0, b.y0, b.x1, b.y1);
}

bool boxes_overlap(const PageBox& a, const PageBox& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

bool texts_apart(const PageBox& a, const PageBox& b) {
  if (std::min(a.x1, b.x1) <= std::max(a.x0, b.x0)) return true;  // on rows of their own
  const int blank = std::min(a.x1 - a.x0, b.x1 - b.x0) / 2;
  return std::max(b.y0 - a.y1, a.y0 - b.y1) >= blank;
}

namespace {

bool clear_of_lines(const PageBox& b, int margin, const std::vector<PageLine>& lines) {
  const PageBox ink{b.x0 + margin, b.y0, b.x1 - margin, b.y1};
  for (const PageLine& l : lines)
    if (line_crosses_box(l, ink)) return false;
  return true;
}

}  // namespace

bool box_clear(const PageBox& b, int margin, const std::vector<PageLine>& lines,
               const std::vector<PageBox>& placed) {
  if (!clear_of_lines(b, margin, lines)) return false;
  for (const PageBox& n : placed)
    if (boxes_overlap(b, n)) return false;
  return true;
}

bool box_readable(const PageBox& b, int margin, const std::vector<PageLine>& lines,
                  const std::vector<PageBox>& placed) {
  if (!clear_of_lines(b, margin, lines)) return false;
  for (const PageBox& n : placed)
    if (!texts_apart(b, n)) return false;
  return true;
}

namespace {

// The span of the segment's parameter inside the closed box, if any (Liang and Barsky).
std::optional<std::pair<double, double>> span_inside(const PageLine& l, const PageBox& b) {
  const double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {static_cast<double>(l.x1) - b.x0, static_cast<double>(b.x1) - l.x1,
                       static_cast<double>(l.y1) - b.y0, static_cast<double>(b.y1) - l.y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return std::nullopt;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, r);
    else t1 = std::min(t1, r);
  }
  if (t0 > t1) return std::nullopt;
  return std::pair{t0, t1};
}

PageBox widened(const PageBox& b, int gap) {
  return {b.x0 - gap, b.y0 - gap, b.x1 + gap, b.y1 + gap};
}

}  // namespace

std::vector<std::pair<double, double>> spans_outside(const PageLine& l,
                                                     const std::vector<PageBox>& boxes, int gap) {
  std::vector<std::pair<double, double>> pieces{{0.0, 1.0}};
  for (const PageBox& b : boxes) {
    const auto in = span_inside(l, widened(b, gap));
    if (!in) continue;
    std::vector<std::pair<double, double>> rest;
    for (const auto& [a, z] : pieces) {
      if (in->first > a) rest.emplace_back(a, std::min(z, in->first));
      if (in->second < z) rest.emplace_back(std::max(a, in->second), z);
    }
    pieces = std::move(rest);
  }
  return pieces;
}

void line_around(FigureFile& file, const PageLine& l, int kind, int pen,
                 const std::vector<PageBox>& boxes, int gap) {
  const double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
  for (const auto& [a, z] : spans_outside(l, boxes, gap)) {
    const int x1 = l.x1 + page_int(a * dx), y1 = l.y1 + page_int(a * dy);
    const int x2 = l.x1 + page_int(z * dx), y2 = l.y1 + page_int(z * dy);
    // A whole line is drawn as it is; a piece of no length is left out.
    if (a == 0 && z == 1) file.line(l.x1, l.y1, l.x2, l.y2, kind, pen);
    else if (x1 != x2 || y1 != y2) file.line(x1, y1, x2, y2, kind, pen);
  }
}

bool line_meets_any(const PageLine& l, const std::vector<PageBox>& boxes, int gap) {
  for (const PageBox& b : boxes)
    if (span_inside(l, widened(b, gap))) return true;
  return false;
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
  // The lines drawn before the letters, and each letter's leader as it is drawn: a letter
  // placed later keeps clear of the leaders before it.
  std::vector<PageLine> lines = lines_of(file);
  const int c = st.char_large;
  // The box its glyph takes: one column, half a size rounded up, back from its page y.
  auto box_at = [&](int p, int q) {
    return PageBox{p - c / 2, q + c / 4 - (c + 1) / 2, p + c / 2, q + c / 4};
  };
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
      if (!box_readable(to, c / 10, lines, placed)) return false;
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
        if (!covered) {
          const PageLine leader{p, q, std::clamp(p, to.x0, to.x1), std::clamp(q, to.y0, to.y1)};
          file.line(leader.x1, leader.y1, leader.x2, leader.y2, 0, 1);
          lines.push_back(leader);
        }
      }
    }
    placed.push_back(box_at(bp, bq));
    const char text[2] = {letter, '\0'};
    file.text(bp + c / 2, bq + c / 4, c, c, 90, 2, text);
  }
}

}  // namespace qvt::engine
