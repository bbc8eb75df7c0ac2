// The levels around the section (water levels with their marks, block top and bottom, soil
// layer tops, the bottom of the short walls) and the two dimension chains.
#include "common/segment_box.h"
#include "common/unit_rounding.h"
#include "engines/oskavel/oskavel.h"

#include "engines/common/block_vertices.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

namespace qvt::oskavel {

using engine::ConditionData;
using engine::FigureFile;
using engine::SectionFigureState;
namespace {

int page_x(const SectionFigureState& st, double y) {
  return engine::far_clamped(engine::section_page_x(st, y));
}
int page_y(const SectionFigureState& st, double x) {
  return engine::far_clamped(engine::section_page_y(st, x));
}

std::string level_text(const char* label, double level) {
  return engine::format_text("%s%+8.3f", label, level);
}

std::string length_text(double v) {
  return engine::format_text("%1.3f", v);
}

// Leaders of the sea-side levels start 100 page units beyond world x min_x, those of the
// land side 100 beyond max_x.
int sea_leader_start(const SectionFigureState& st) { return st.origin_y + 100; }
int land_leader_start(const SectionFigureState& st) {
  return st.origin_y - engine::far_clamped(engine::page_int((st.max_x - st.min_x) * st.scale)) -
         100;
}

}  // namespace

LevelMarks::LevelMarks(const SectionFigureState& st) : c_(st.char_large) {
  const int top = page_x(st, st.block_top_level), bottom = page_x(st, st.block_bottom_level);
  section_ = {std::min(top, bottom), land_leader_start(st) + 100, std::max(top, bottom),
              sea_leader_start(st) - 100};
}

void LevelMarks::add(bool sea, const std::string& level_key, int line_x, int at, std::string text,
                     int from, int to) {
  std::vector<std::string>& keys = keys_[sea ? 0 : 1];
  if (!level_key.empty()) {
    if (std::find(keys.begin(), keys.end(), level_key) != keys.end()) return;
    keys.push_back(level_key);
  }
  marks_[sea ? 0 : 1].push_back({line_x, at, std::move(text), from, to});
}

using TextBox = LevelMarks::Box;

namespace {

// Whether the vertical or slanted piece passes through the box (its edges not counted).
bool piece_crosses(int ax, int ay, int bx, int by, const TextBox& b) {
  return segment_meets_box(ax, ay, bx, by, b.x0, b.y0, b.x1, b.y1);
}

// Whether two segments meet (touching counted).
bool segments_cross(const engine::PageLine& a, const engine::PageLine& b) {
  auto side = [](long long px, long long py, long long qx, long long qy, long long rx,
                 long long ry) {
    const long long v = (qx - px) * (ry - py) - (qy - py) * (rx - px);
    return (v > 0) - (v < 0);
  };
  auto within = [](int p, int q, int r) { return std::min(p, q) <= r && r <= std::max(p, q); };
  const int d1 = side(b.x1, b.y1, b.x2, b.y2, a.x1, a.y1);
  const int d2 = side(b.x1, b.y1, b.x2, b.y2, a.x2, a.y2);
  const int d3 = side(a.x1, a.y1, a.x2, a.y2, b.x1, b.y1);
  const int d4 = side(a.x1, a.y1, a.x2, a.y2, b.x2, b.y2);
  if (d1 * d2 < 0 && d3 * d4 < 0) return true;
  auto on = [&](int d, const engine::PageLine& s, int x, int y) {
    return d == 0 && within(s.x1, s.x2, x) && within(s.y1, s.y2, y);
  };
  return on(d1, b, a.x1, a.y1) || on(d2, b, a.x2, a.y2) || on(d3, a, b.x1, b.y1) ||
         on(d4, a, b.x2, b.y2);
}

}  // namespace

void LevelMarks::write(FigureFile& file) const {
  // The sea side's room lies away from the section toward larger page y, the land side's
  // toward smaller.
  for (int side = 0; side < 2; ++side) {
    std::vector<int> lines;
    for (const Mark& m : marks_[side]) lines.push_back(m.line_x);
    // The texts written before them (the blocks' letters and numbers, the shear width) are
    // kept clear of like the marks of a level.
    std::vector<LevelLabels::Mark> written;
    for (const engine::FigureArea& a : file.texts_written())
      written.push_back({a.x0, a.y0, a.x1, a.y1});
    engine::SectionLevelTexts texts(c_, lines, side == 0 ? +1 : -1, engine::kSectionFrameInside,
                                    written);
    // Every text placed first, so that a leader drawn on past the texts of the levels beside
    // it can keep clear of them all.
    std::vector<std::pair<int, int>> at;
    std::vector<TextBox> boxes;
    for (const Mark& m : marks_[side]) {
      const int chars = static_cast<int>(m.text.size());
      const auto [tx, ty] = texts.place(m.line_x, true, m.at, chars);
      at.push_back({tx, ty});
      // The text's whole box, its leading blanks too: no other level's text stands in them.
      boxes.push_back({tx - c_, ty - chars * (c_ / 2), tx, ty});
    }
    // A text the placer could put only over a line drawn before it (levels closer together
    // than a text is thick, beside a water level's line that runs on past the levels' texts)
    // is led on along its own line into the band, past the lines' ends, its leader drawn on to
    // it.
    const std::vector<engine::PageLine> drawn = engine::lines_of(file);
    const int toward = side == 0 ? +1 : -1;
    std::vector<bool> led_on(boxes.size(), false);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      auto clear = [&](const TextBox& b) {
        std::vector<engine::PageBox> others = engine::texts_of(file);
        for (std::size_t j = 0; j < boxes.size(); ++j)
          if (j != i) others.push_back({boxes[j].x0, boxes[j].y0, boxes[j].x1, boxes[j].y1});
        const engine::FigureArea& f = engine::kSectionFrameInside;
        return b.x0 >= f.x0 && b.x1 <= f.x1 && b.y0 >= f.y0 && b.y1 <= f.y1 &&
               !over_section(b) &&
               engine::box_readable({b.x0, b.y0, b.x1, b.y1}, c_ / 10, drawn, others);
      };
      if (clear(boxes[i])) continue;
      for (int k = 1; k <= 60; ++k) {
        const int d = toward * k * (c_ / 2);
        const TextBox moved{boxes[i].x0, boxes[i].y0 + d, boxes[i].x1, boxes[i].y1 + d};
        if (!clear(moved)) continue;
        boxes[i] = moved;
        at[i].second += d;
        led_on[i] = true;
        break;
      }
    }
    // A text still over a line or another text (a wide section crowds its levels into a band
    // too short to lead them on along their lines) is staggered out to the nearest clear place
    // beside the band, with a straight leader from the end of its line to the near end of its
    // ink; neither it nor its leader is over another level's text, line or leader.
    // Each text's leader, where it is led out: one straight piece, or two (across, then along).
    std::vector<std::vector<engine::PageLine>> leader(boxes.size());
    auto line_end = [&](std::size_t j) {
      const Mark& m = marks_[side][j];
      return m.to != 0 ? m.to : at[j].second;
    };
    auto level_line = [&](std::size_t j) {
      const Mark& m = marks_[side][j];
      const int chars = static_cast<int>(m.text.size());
      const int ty = at[j].second;
      int far = m.to;
      if (leader[j].empty() && m.from != m.to)
        far = m.from < m.to ? std::max(m.to, ty) : std::min(m.to, ty - chars * (c_ / 2));
      else if (leader[j].empty() && led_on[j] && m.to != 0)
        far = toward > 0 ? std::max(m.to, ty) : std::min(m.to, ty - chars * (c_ / 2));
      return engine::PageLine{m.line_x, m.from != m.to ? m.from : m.to, m.line_x, far};
    };
    // The other texts, and the lines drawn with the other levels' lines and leaders, that the
    // text of mark i keeps clear of; `past_waiting`: but for the texts still to be led out.
    std::vector<bool> waiting(boxes.size(), false);
    auto others_for = [&](std::size_t i, bool past_waiting) {
      std::vector<engine::PageBox> others = engine::texts_of(file);
      for (std::size_t j = 0; j < boxes.size(); ++j)
        if (j != i && !(past_waiting && waiting[j]))
          others.push_back({boxes[j].x0, boxes[j].y0, boxes[j].x1, boxes[j].y1});
      return others;
    };
    auto lines_for = [&](std::size_t i) {
      std::vector<engine::PageLine> lines = drawn;
      for (std::size_t j = 0; j < boxes.size(); ++j) {
        if (j == i) continue;
        // Its line, and a character's room past its end, where a leader may yet start.
        engine::PageLine l = level_line(j);
        if (l.y2 != l.y1) l.y2 += l.y2 > l.y1 ? c_ : -c_;
        lines.push_back(l);
        lines.insert(lines.end(), leader[j].begin(), leader[j].end());
      }
      return lines;
    };
    auto readable = [&](std::size_t i, bool past_waiting) {
      const TextBox& b = boxes[i];
      return !over_section(b) && engine::box_readable({b.x0, b.y0, b.x1, b.y1}, c_ / 10,
                                                      lines_for(i), others_for(i, past_waiting));
    };
    // The texts still to be led out: none keeps another from its way out where it stands now,
    // over a line or a text, since it leaves that place itself (two texts put over the section
    // beside each other closed each other's way out and both stayed there).
    for (std::size_t i = 0; i < boxes.size(); ++i) waiting[i] = !readable(i, false);
    // Twice: a text left where it stood may find its place once those after it have moved.
    for (int pass = 0; pass < 2; ++pass)
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const Mark& m = marks_[side][i];
      const int chars = static_cast<int>(m.text.size());
      int blanks = 0;
      while (blanks < chars && m.text[static_cast<std::size_t>(blanks)] == ' ') ++blanks;
      if (readable(i, false)) {
        waiting[i] = false;
        continue;
      }
      std::vector<engine::PageBox> others = others_for(i, false);
      std::vector<engine::PageLine> lines = lines_for(i);
      // Its own line, drawn as far as it reaches, labels it no longer where it stands aside.
      if (m.from != m.to) lines.push_back({m.line_x, m.from, m.line_x, m.to});
      // The other levels' lines' starts, each with half a character round it.
      std::vector<engine::PageLine> starts;
      for (std::size_t j = 0; j < boxes.size(); ++j) {
        const Mark& o = marks_[side][j];
        if (j == i || o.from == o.to) continue;
        const int dir = o.to > o.from ? +1 : -1;
        starts.push_back({o.line_x, o.from - dir * (c_ / 2), o.line_x, o.from + dir * (c_ / 2)});
        starts.push_back({o.line_x - c_ / 2, o.from - dir * (c_ / 4), o.line_x + c_ / 2,
                          o.from - dir * (c_ / 4)});
      }
      const int ax = m.line_x;
      int ay = line_end(i);
      const int len = chars * (c_ / 2);
      // Straight from its line to the near end of the text's ink; bent, first across at the
      // level where it leaves its line, then along to the text's end, where it meets it
      // anywhere across the text's thickness but its outer tenths (`bent_x`).
      bool bent = false;
      int bent_x = 0;
      auto leader_to = [&](int tx, int ty) {
        const int ink_start = ty - blanks * (c_ / 2), ink_end = ty - len;
        const int ey = std::abs(ay - ink_start) <= std::abs(ay - ink_end) ? ink_start : ink_end;
        if (!bent) return std::vector<engine::PageLine>{{ax, ay, tx - c_ / 2, ey}};
        return std::vector<engine::PageLine>{{ax, ay, bent_x, ay}, {bent_x, ay, bent_x, ey}};
      };
      // A leader that leaves its line short of the line's end passes the other lines of the
      // band; it may cross none of them, nor anything drawn.
      bool from_inside = false;
      // A leader runs across the body only as the last way out of a crowd.
      bool across_body = false;
      auto leader_clear = [&](int tx, int ty) {
        for (const engine::PageLine& l : leader_to(tx, ty)) {
          if (engine::line_meets_any(l, others, c_ / 10)) return false;
          if ((bent || !across_body) && piece_crosses(l.x1, l.y1, l.x2, l.y2, section_))
            return false;
          if (!from_inside) continue;
          // Its own line aside (the last of `lines`), which the leader leaves, and a level's
          // line on it (two levels a millimetre apart drawn on one line).
          for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
            const engine::PageLine& o = lines[k];
            if (o.x1 == ax && o.x2 == ax) continue;
            if (segments_cross(l, o)) return false;
          }
        }
        return true;
      };
      auto clear_at = [&](int tx, int ty) {
        const engine::PageBox b{tx - c_, ty - len, tx, ty};
        const engine::FigureArea& f = engine::kSectionFrameInside;
        if (b.x0 < f.x0 || b.x1 > f.x1 || b.y0 < f.y0 || b.y1 > f.y1) return false;
        // Clear of the lines beside it by a tenth of a character, not merely off them.
        if (over_section({b.x0, b.y0, b.x1, b.y1})) return false;
        if (!engine::box_readable(b, -(c_ / 10), lines, others)) return false;
        // Nor does it stand at another level's line's start, where it would read as that
        // level's text.
        if (!engine::box_clear(b, 0, starts, {})) return false;
        if (!bent) return leader_clear(tx, ty);
        // Its middle first, then the side toward its line, then the other.
        const int toward_line = ax < tx - c_ / 2 ? -1 : +1;
        for (const int x : {tx - c_ / 2, tx - c_ / 2 + toward_line * (2 * c_ / 5),
                            tx - c_ / 2 - toward_line * (2 * c_ / 5)}) {
          bent_x = x;
          if (leader_clear(tx, ty)) return true;
        }
        return false;
      };
      // Near first, then in wider steps: a crowded band may have room only well beside it.
      std::optional<std::pair<int, int>> p;
      auto search = [&] {
        for (const int step : {c_ / 2, c_, 2 * c_})
          if (!p) p = engine::nearest_clear(at[i].first, at[i].second, step, clear_at);
      };
      auto seek = [&] {
        if (pass == 0) search();
        // Where the texts at the lines' ends close every way out from its end (a wide section's
        // levels, a few page units apart, with texts as long as the band), the leader leaves its
        // line nearer its start, half a character a step, and runs out between the lines' starts
        // and what the band's edge holds to a clear place beyond the crowd.
        if (!p && m.from != m.to) {
          from_inside = true;
          const int dir = m.to > m.from ? +1 : -1;
          // From half a character before its line's start (the line drawn on back to it: the
          // other lines start where it does) on toward its end.
          for (int s = m.from - dir * (c_ / 2); !p && (m.to - s) * dir > 0; s += dir * (c_ / 2)) {
            ay = s;
            search();
          }
          // Last, a whole character before its start, nearer the section: the leaders led out
          // before it leave their lines half a character before.
          if (!p) {
            ay = m.from - dir * c_;
            search();
          }
          if (!p) ay = line_end(i);
        }
        // Where a straight leader from anywhere on its line passes a line or a text (a text led
        // out before it stands between its line and the room beside the section), the leader is
        // bent: across in the room between the lines' starts and the section, or from its line's
        // end, to a clear place, then along to the text, crossing nothing.
        if (!p && m.from != m.to) {
          from_inside = true;
          bent = true;
          const int dir = m.to > m.from ? +1 : -1;
          for (int s = m.from - dir * (c_ / 2); !p && (m.to - s) * dir >= 0; s += dir * (c_ / 2)) {
            ay = s;
            search();
          }
          if (!p) {
            ay = m.from - dir * c_;
            search();
          }
          if (!p) {
            ay = line_end(i);
            bent = false;
          }
        }
        // Last, once the others have moved: from its line's end over the other lines if need be,
        // rather than over a line or a text.
        if (!p && pass == 1) {
          from_inside = false;
          search();
        }
      };
      seek();
      // Where only texts still to be led out themselves close its ways out (two texts put over
      // the section side by side close each other's), it is sought once more past them.
      bool others_waiting = false;
      for (std::size_t j = 0; j < waiting.size(); ++j) others_waiting |= j != i && waiting[j];
      if (!p && others_waiting) {
        others = others_for(i, true);
        from_inside = bent = false;
        ay = line_end(i);
        seek();
      }
      // Last of all: from its line's end across the body, rather than over a line or a text.
      if (!p && pass == 1) {
        others = others_for(i, false);
        across_body = true;
        from_inside = bent = false;
        ay = line_end(i);
        search();
      }
      if (!p) continue;
      waiting[i] = false;
      at[i] = *p;
      boxes[i] = {p->first - c_, p->second - len, p->first, p->second};
      leader[i] = leader_to(p->first, p->second);
      // A bent leader's piece of no length (its text straight along from where it turns).
      std::erase_if(leader[i], [](const engine::PageLine& l) {
        return l.x1 == l.x2 && l.y1 == l.y2;
      });
    }
    // Where a text could not stand by its line (led out, or left over a line, a text or the
    // body), the side's texts are fanned out instead where they stand clear so.
    bool crowded = false;
    for (std::size_t i = 0; i < boxes.size(); ++i)
      crowded |= !leader[i].empty() || !readable(i, false);
    if (crowded && fanned_out(file, side, drawn)) continue;
    for (std::size_t i = 0; i < marks_[side].size(); ++i) {
      const Mark& m = marks_[side][i];
      const auto [tx, ty] = at[i];
      const int chars = static_cast<int>(m.text.size());
      if (!leader[i].empty()) {
        // Its line as far as it reaches (back to where its leader leaves it), and the leader
        // to the text.
        const engine::PageLine& l = leader[i].front();
        if (m.from != m.to) {
          const bool before = (l.y1 - m.from) * (m.to - m.from) < 0;
          draw_leader(file, m.line_x, before ? l.y1 : m.from, m.to, boxes, i);
        }
        for (const engine::PageLine& piece : leader[i])
          file.line(piece.x1, piece.y1, piece.x2, piece.y2, 0, 2);
        file.text(tx, ty, c_, c_, 90, 2, m.text);
        continue;
      }
      // A line drawn already that stops short of its text, led on: drawn on to the text's far
      // end.
      if (led_on[i] && m.from == m.to && m.to != 0) {
        const int far = toward > 0 ? ty : ty - chars * (c_ / 2);
        if ((far - m.to) * toward > 0) draw_leader(file, m.line_x, m.to, far, boxes, i);
      }
      if (m.from != m.to) {
        const int far_end =
            m.from < m.to ? std::max(m.to, ty) : std::min(m.to, ty - chars * (c_ / 2));
        draw_leader(file, m.line_x, m.from, far_end, boxes, i);
      }
      file.text(tx, ty, c_, c_, 90, 2, m.text);
    }
  }
}

bool LevelMarks::fanned_out(FigureFile& file, int side,
                            const std::vector<engine::PageLine>& drawn) const {
  const std::vector<Mark>& marks = marks_[side];
  const std::size_t n = marks.size();
  // Only a side whose every level has its line to draw.
  for (const Mark& m : marks)
    if (m.from == m.to || m.to == 0) return false;
  // The texts in one row in the order of their lines, each where it would stand above its line
  // or as near as a text's width and a blank from the next allow: runs of texts that would meet
  // stand as one, centred on where they would stand.
  std::vector<std::size_t> order(n);
  for (std::size_t i = 0; i < n; ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return marks[a].line_x < marks[b].line_x; });
  const int pitch = c_ + c_ / 2, beside_line = c_ / 5;
  struct Run {
    double start;       // the first text's place
    std::size_t first, count;
  };
  std::vector<Run> runs;
  for (std::size_t k = 0; k < n; ++k) {
    runs.push_back({static_cast<double>(marks[order[k]].line_x - beside_line), k, 1});
    while (runs.size() > 1) {
      Run& a = runs[runs.size() - 2];
      const Run& b = runs.back();
      if (a.start + static_cast<double>(a.count * pitch) <= b.start) break;
      // The merged run centred on the mean of where its texts would stand.
      double sum = 0;
      for (std::size_t q = 0; q < a.count + b.count; ++q)
        sum += marks[order[a.first + q]].line_x - beside_line - static_cast<double>(q * pitch);
      a.count += b.count;
      a.start = sum / static_cast<double>(a.count);
      runs.pop_back();
    }
  }
  const engine::FigureArea& f = engine::kSectionFrameInside;
  std::vector<int> tx(n);
  for (const Run& r : runs)
    for (std::size_t q = 0; q < r.count; ++q)
      tx[order[r.first + q]] = static_cast<int>(std::lround(r.start)) + static_cast<int>(q) * pitch;
  // Within the frame: the row moved in whole where it runs past either side.
  const int lo = *std::min_element(tx.begin(), tx.end()) - c_;
  const int hi = *std::max_element(tx.begin(), tx.end());
  const int shift = lo < f.x0 ? f.x0 - lo : hi > f.x1 ? f.x1 - hi : 0;
  for (int& x : tx) x += shift;
  // Each level's line: out from its start half a character, aside to its text's rule (a fifth
  // of a character under the text) before the text's near end, and on under the text.
  std::vector<std::vector<engine::PageLine>> lines(n);
  std::vector<engine::PageBox> boxes(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Mark& m = marks[i];
    const int dir = m.to > m.from ? +1 : -1;
    const int len = static_cast<int>(m.text.size()) * (c_ / 2);
    const int ty = m.at;
    const int near_end = dir < 0 ? ty : ty - len, far_end = dir < 0 ? ty - len : ty;
    const int rule = tx[i] + beside_line;
    const int bend = m.from + dir * (c_ / 2), aside = near_end - dir * beside_line;
    const int end = dir > 0 ? std::max(m.to, far_end) : std::min(m.to, far_end);
    if ((aside - bend) * dir <= 0) return false;
    lines[i] = {{m.line_x, m.from, m.line_x, bend}, {m.line_x, bend, rule, aside},
                {rule, aside, rule, end}};
    boxes[i] = {tx[i] - c_, ty - len, tx[i], ty};
  }
  // Drawn only where every text stands clear of the body, of what was drawn before and of the
  // other texts and lines, and no line crosses another or a text.
  const std::vector<engine::PageBox> written = engine::texts_of(file);
  for (std::size_t i = 0; i < n; ++i) {
    const engine::PageBox& b = boxes[i];
    if (b.x0 < f.x0 || b.x1 > f.x1 || b.y0 < f.y0 || b.y1 > f.y1 ||
        over_section({b.x0, b.y0, b.x1, b.y1}))
      return false;
    std::vector<engine::PageLine> others = drawn;
    std::vector<engine::PageBox> texts = written;
    for (std::size_t j = 0; j < n; ++j)
      if (j != i) {
        others.insert(others.end(), lines[j].begin(), lines[j].end());
        texts.push_back(boxes[j]);
      }
    if (!engine::box_readable(b, c_ / 10, others, texts)) return false;
    for (const engine::PageLine& l : lines[i]) {
      if (engine::line_meets_any(l, texts, c_ / 10)) return false;
      for (const engine::PageLine& o : drawn)
        if (segments_cross(l, o)) return false;
      // Two levels a millimetre apart drawn on one line part from it at one point.
      for (std::size_t j = 0; j < n; ++j)
        if (j != i && marks[j].line_x != marks[i].line_x)
          for (const engine::PageLine& o : lines[j])
            if (segments_cross(l, o)) return false;
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    for (const engine::PageLine& l : lines[i])
      if (l.x1 != l.x2 || l.y1 != l.y2) file.line(l.x1, l.y1, l.x2, l.y2, 0, 2);
    file.text(tx[i], marks[i].at, c_, c_, 90, 2, marks[i].text);
  }
  return true;
}

void LevelMarks::draw_leader(FigureFile& file, int x, int from, int to,
                             const std::vector<TextBox>& boxes, std::size_t own) const {
  const int lo = std::min(from, to), hi = std::max(from, to);
  // The texts of other levels the straight leader would pass through, as a span along it.
  int first = hi, last = lo;
  for (std::size_t j = 0; j < boxes.size(); ++j)
    if (j != own && piece_crosses(x, from, x, to, boxes[j])) {
      first = std::min(first, boxes[j].y0);
      last = std::max(last, boxes[j].y1);
    }
  if (first >= last) {
    file.line(x, from, x, to, 0, 2);
    return;
  }
  // Led round them, as a drafter bends a leader into the gap between two texts: off its line
  // a little before the first, along the gap past the last, and back onto its line.
  const int bend = c_ / 2;
  const int a = std::clamp(from < to ? first - bend : last + bend, lo, hi);
  const int b = std::clamp(from < to ? last + bend : first - bend, lo, hi);
  // The bent leader keeps a tenth of a character off the texts it passes.
  std::vector<TextBox> padded;
  const int pad = c_ / 10;
  for (const TextBox& t : boxes) padded.push_back({t.x0 - pad, t.y0 - pad, t.x1 + pad, t.y1 + pad});
  auto path_clear = [&](int gx) {
    const int pts[4][2] = {{x, a}, {gx, from < to ? first : last}, {gx, from < to ? last : first},
                           {x, b}};
    for (std::size_t j = 0; j < padded.size(); ++j) {
      if (j == own) continue;
      for (int k = 0; k < 3; ++k)
        if (piece_crosses(pts[k][0], pts[k][1], pts[k + 1][0], pts[k + 1][1], padded[j]))
          return false;
      if (piece_crosses(x, from, x, a, padded[j]) || piece_crosses(x, b, x, to, padded[j]))
        return false;
    }
    return true;
  };
  for (int step = 1; step <= 3 * c_; ++step)
    for (const int gx : {x + step, x - step}) {
      if (!path_clear(gx)) continue;
      const int y1 = from < to ? first : last, y2 = from < to ? last : first;
      file.line(x, from, x, a, 0, 2);
      file.line(x, a, gx, y1, 0, 2);
      file.line(gx, y1, gx, y2, 0, 2);
      file.line(gx, y2, x, b, 0, 2);
      file.line(x, b, x, to, 0, 2);
      return;
    }
  // No gap to bend it through: broken where the texts stand on it, as a drafter breaks a line
  // for a label.
  std::vector<engine::PageBox> others;
  for (std::size_t j = 0; j < boxes.size(); ++j)
    if (j != own) others.push_back({boxes[j].x0, boxes[j].y0, boxes[j].x1, boxes[j].y1});
  engine::line_around(file, {x, from, x, to}, 0, 2, others, pad);
}

void mark_sea_level(const SectionFigureState& st, LevelMarks& marks, double level) {
  const int t = st.char_large;
  const int y0 = sea_leader_start(st);
  const int end = y0 + t + (t / 2) * 11;
  const std::string text = level_text("", level);
  marks.add(true, text, page_x(st, level), end - t / 2, text, y0, end);
}

void mark_land_level(const SectionFigureState& st, LevelMarks& marks, double level) {
  const int t = st.char_large;
  const int y1 = land_leader_start(st);
  const int end = y1 - t - (t / 2) * 11;
  const std::string text = level_text("", level);
  marks.add(false, text, page_x(st, level), end + (t / 2) * 9, text, y1, end);
}

void draw_water_levels(FigureFile& file, const ConditionData& data, const SectionFigureState& st,
                       LevelMarks& marks) {
  struct Entry {
    double level;
    int kind;  // 1 water level with its mark, 2 block level
    const char* label;
  };
  Entry e[5] = {{data.water_levels[0], 1, "H.W.L"},
                {data.water_levels[1], 1, "L.W.L"},
                {st.block_top_level, 2, "     "},
                {st.block_bottom_level, 2, "     "},
                {data.water_levels[2], 1, "R.W.L"}};
  // From the highest level down; equal levels end in the reverse of the order above. Levels
  // as they print: the block's top and bottom are worked out, and one on a water level is that
  // level, in the same order wherever the section stands.
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 5; ++j)
      if (!level_above(e[i].level, e[j].level)) std::swap(e[i], e[j]);

  const int t = st.char_large;
  const int y0 = sea_leader_start(st);
  const int gap = engine::page_int(1.6 * t);
  // A leader too close to the previous one is bent aside to keep the texts apart; where that
  // would carry the last ones past the frame, the chain is bent back from the frame instead.
  int bent[5];
  int prev = 0;
  for (int i = 0; i < 5; ++i) {
    const int p = page_x(st, e[i].level);
    bent[i] = p - prev >= gap ? p : prev + gap;
    prev = bent[i];
  }
  const int limit = engine::kSectionFrameInside.x1 - t / 2;
  for (int i = 4; i >= 0; --i) bent[i] = std::min(bent[i], i == 4 ? limit : bent[i + 1] - gap);
  for (int i = 0; i < 5; ++i) {
    const Entry& entry = e[i];
    const int p = page_x(st, entry.level);
    const int q = bent[i];
    const int end = entry.kind == 1 ? y0 + t + (t / 2) * 17 + 150 : y0 + t + (t / 2) * 11;
    if (q == p) {
      file.line(p, y0, q, end, 0, 2);
    } else {
      file.line(p, y0, p, y0 + t / 2, 0, 2);
      file.line(p, y0 + t / 2, q, y0 + t, 0, 2);
      file.line(q, y0 + t, q, end, 0, 2);
    }
    // Each water level is named, whatever level another has; the block's top and bottom are
    // not marked again as a layer's level.
    // Its line is drawn: the text's leader is the line, which ends at `end`.
    marks.add(true, entry.kind == 2 ? level_text("", entry.level) : std::string(), q,
              y0 + t + (t / 2) * 15, level_text(entry.label, entry.level), end, end);
    if (entry.kind == 1) engine::draw_water_mark(file, q, end - t / 2 - 75);
  }
}

void draw_layer_levels(FigureFile& file, const ConditionData& data, const SectionFigureState& st,
                       LevelMarks& marks, int kind) {
  const bool short_walls = has_short_walls(data.improvement_pattern);
  const int sea = std::min(data.soil_layer_counts[engine::SIDE_PASSIVE],
                           engine::SOIL_LAYER_RECORDS);
  for (int i = 0; i < sea; ++i)
    mark_sea_level(st, marks, data.soil_layers[engine::SIDE_PASSIVE][i].top_level);
  // The short walls' bottom, Ds below the body's top.
  const std::optional<double> body_top = engine::improved_soil_top(data);
  const bool walls_drawn = short_walls && body_top.has_value();
  if (walls_drawn) mark_sea_level(st, marks, *body_top - data.body_dims.ds);
  // The land side also marks the record after its last layer: it carries the level of the
  // side's last action point. A side that fills all records has no such record.
  const int land = data.soil_layer_counts[engine::SIDE_ACTIVE];
  for (int i = 0; i <= land && i < engine::SOIL_LAYER_RECORDS; ++i)
    mark_land_level(st, marks, data.soil_layers[engine::SIDE_ACTIVE][i].top_level);
  if (walls_drawn) mark_land_level(st, marks, *body_top - data.body_dims.ds);
  if (kind == SHEAR_NORMAL || kind == SHEAR_SEISMIC) draw_shear_levels(file, data, st, marks, kind);
}

void draw_dimension_chain(FigureFile& file, const SectionFigureState& st,
                          const engine::DimensionPointList& list, bool upper) {
  constexpr int kText = 60;
  const int n = std::clamp(list.count, 0, engine::MAX_DIMENSION_POINTS);
  const double* x = list.x;
  int s0 = -1;
  for (int s = 0; s + 1 < n && s0 < 0; ++s)
    if (std::fabs(x[s] - x[s + 1]) >= 0.0001 && x[s] <= x[s + 1]) s0 = s;
  if (s0 < 0) return;  // fewer than two points, or none to the right of another

  int px = upper ? page_x(st, st.block_top_level) - 150
                 : page_x(st, st.block_bottom_level) + 150;
  const int t1 = px - engine::page_int(0.4 * kText), t2 = px + engine::page_int(1.4 * kText);
  const int e = engine::page_int(0.2 * kText);
  auto tick = [&](int at) { file.line(px - e, at, px + e, at, 0, 2); };
  auto span = [&](int from, int to) {
    if (from - to > 3 * 40)
      file.arrow(px, from, px, to, 40, 20, 2);
    else
      file.line(px, from, px, to, 0, 2);
  };

  const int y_start = page_y(st, x[s0]);
  tick(y_start);
  int y_prev = y_start, f = y_start + 150, g = y_start + 150;
  int segments = 0, last = s0;
  for (int s = s0 + 1; s < n; ++s) {
    if (!(std::fabs(x[s] - x[s - 1]) >= 0.0001 && x[s] >= x[s - 1])) continue;
    const int yh = page_y(st, x[s]);
    tick(yh);
    span(y_prev, yh);
    // The difference to the entry just before, also where that entry was skipped.
    const std::string text = length_text(x[s] - x[s - 1]);
    const int w = (static_cast<int>(text.size()) * kText) / 4;
    int anchor = (y_prev + yh) / 2 + w;
    int column = t1;
    if (anchor < f - kText / 2) {
      f = anchor - 2 * w;
    } else if (anchor < g - kText / 2) {
      column = t2;
      g = anchor - 2 * w;
    } else {
      anchor = f - kText / 2;
      f = anchor - 2 * w;
    }
    file.text(column, anchor, kText, kText, 90, 2, text);
    y_prev = yh;
    ++segments;
    last = s;
  }
  if (segments < 2) return;

  px += upper ? -150 : 150;
  const int y_last = page_y(st, x[last]);
  tick(y_start);
  tick(y_last);
  span(y_start, y_last);
  const std::string text = length_text(x[last] - x[s0]);
  const int w = (static_cast<int>(text.size()) * kText) / 4;
  file.text(px - engine::page_int(0.4 * kText), (y_start + y_last) / 2 + w, kText, kText, 90, 2,
            text);
}

void draw_dimension_lines(FigureFile& file, const ConditionData& data,
                          const SectionFigureState& st) {
  draw_dimension_chain(file, st, data.dimension_points[0], true);
  draw_dimension_chain(file, st, data.dimension_points[1], false);
}

}  // namespace qvt::oskavel
