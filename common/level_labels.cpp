#include "common/level_labels.h"

#include <algorithm>
#include <cstdlib>
#include <span>

namespace qvt {

std::pair<int, int> LevelLabels::place(int line, bool above, int along, int length) {
  static constexpr int kNearRows[] = {0, 1, 2};
  static constexpr int kFarRows[] = {3, 4, 5, 6, 7, 8, -1, -2, -3, -4};
  const struct {
    bool clear_of_lines;
    std::span<const int> rows;
  } stages[] = {{true, kNearRows}, {false, kNearRows}, {false, kFarRows}};
  const int t = layout_.thickness;
  auto across = [&](bool side) {
    return side ? line - layout_.above_offset : line + layout_.below_offset;
  };
  auto take = [&](const Box& box) {
    boxes_.push_back(box);
    return std::pair{box.a1, box.b1};
  };
  // Beside another line once, where the places clear of the lines beside its own run out.
  bool beside_tried = false;
  for (const auto& stage : stages) {
    if (!stage.clear_of_lines && layout_.beside_other_lines && !beside_tried) {
      beside_tried = true;
      std::vector<int> others;
      for (int a : lines_)
        if (a != line) others.push_back(a);
      std::stable_sort(others.begin(), others.end(),
                       [line](int a, int b) { return std::abs(a - line) < std::abs(b - line); });
      for (const int other : others)
        for (const bool side : {true, false})
          for (const int row : kNearRows) {
            const int ta = side ? other - layout_.above_offset : other + layout_.below_offset;
            const int tb = along + row * layout_.into_band * (length + layout_.step_gap);
            const Box box{ta - t, ta, tb - length, tb};
            if (free(box, true, line)) return take(box);
          }
    }
    for (const int row : stage.rows) {
      for (const bool side : {above, !above}) {
        const int ta = across(side);
        const int tb = along + row * layout_.into_band * (length + layout_.step_gap);
        const Box box{ta - t, ta, tb - length, tb};
        if (free(box, stage.clear_of_lines, line)) return take(box);
        if (!meets_mark(box)) continue;
        for (const bool along_the_line : {true, false}) {
          // Away from its line past a mark only once a text beside its line, over another line,
          // is not to be had: a text carried over a load block reads as the load's.
          if (!along_the_line && stage.clear_of_lines && !layout_.away_past_marks_early) continue;
          const std::optional<Box> moved = past(box, along_the_line, side, false);
          if (moved && free(*moved, stage.clear_of_lines, line)) return take(*moved);
        }
      }
    }
  }
  // Levels so close that the texts beside their lines leave one another no room: away from the
  // line past the texts and marks in the way.
  for (const bool side : {above, !above}) {
    const int ta = across(side);
    const std::optional<Box> moved = past({ta - t, ta, along - length, along}, false, side, true);
    if (moved && free(*moved, false, line)) return take(*moved);
  }
  const int ta = across(above);
  return take({ta - t, ta, along - length, along});
}

int LevelLabels::place_between(int a0, int thickness, int along, int length, int step) {
  static constexpr int kRows[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, -1, -2, -3, -4, -5, -6};
  const int dir = step < 0 ? -1 : 1;
  for (const int row : kRows) {
    // Half a length a step: a block finds the room between two others that a whole step passes.
    const int tb = along + row * dir * ((length + layout_.step_gap) / 2);
    const Box box{a0, a0 + thickness, tb - length, tb};
    if (free(box, false, 0)) {
      boxes_.push_back(box);
      return tb;
    }
  }
  // No place on the picture: where it was wanted, and the level texts are placed as if it were
  // not there (it is off the picture, where they could not stand anyway).
  return along;
}

std::vector<LevelLabels::Mark> LevelLabels::placed() const {
  std::vector<Mark> out;
  for (const Box& b : boxes_) out.push_back({b.a0, b.b0, b.a1, b.b1});
  return out;
}

bool LevelLabels::free(const Box& b, bool clear_of_lines, int own_line) const {
  if (fits_ && !fits_(b.a0, b.b0, b.a1, b.b1)) return false;
  for (const Box& o : boxes_)
    if (b.a0 < o.a1 && o.a0 < b.a1 && b.b0 < o.b1 && o.b0 < b.b1) return false;
  if (meets_mark(b)) return false;
  if (!clear_of_lines) return true;
  for (int a : lines_)
    if (a != own_line && b.a0 < a && a < b.a1) return false;
  return true;
}

// A mark is met also where a text would only touch it.
bool LevelLabels::touches(const Box& b, const Mark& m) {
  return b.a0 <= m.a1 && m.a0 <= b.a1 && b.b0 <= m.b1 && m.b0 <= b.b1;
}

bool LevelLabels::meets_mark(const Box& b) const {
  return std::any_of(marks_.begin(), marks_.end(), [&](const Mark& m) { return touches(b, m); });
}

std::optional<LevelLabels::Box> LevelLabels::past(Box b, bool along_the_line, bool side,
                                                  bool texts_too) const {
  const int gap = layout_.step_gap;
  const bool back = along_the_line ? layout_.into_band < 0 : side;  // toward smaller positions
  std::vector<Mark> in_way = marks_;
  if (texts_too)
    for (const Box& o : boxes_) in_way.push_back({o.a0, o.b0, o.a1, o.b1});
  // Each move passes at least one of them for good: as many moves as there are suffice.
  for (std::size_t moves = 0; moves <= in_way.size(); ++moves) {
    std::optional<int> edge;
    for (const Mark& m : in_way) {
      if (!touches(b, m)) continue;
      const int e = along_the_line ? (back ? m.b0 : m.b1) : (back ? m.a0 : m.a1);
      edge = back ? std::min(edge.value_or(e), e) : std::max(edge.value_or(e), e);
    }
    if (!edge) return b;
    int& from = along_the_line ? b.b0 : b.a0;
    int& to = along_the_line ? b.b1 : b.a1;
    const int extent = to - from;
    if (back) {
      to = *edge - gap;
      from = to - extent;
    } else {
      from = *edge + gap;
      to = from + extent;
    }
    if (fits_ && !fits_(b.a0, b.b0, b.a1, b.b1)) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace qvt
