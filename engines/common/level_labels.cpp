#include "engines/common/level_labels.h"

#include <span>

namespace qvt::engine {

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
  for (const auto& stage : stages) {
    for (const int row : stage.rows) {
      for (const bool side : {above, !above}) {
        const int ta = across(side);
        const int tb = along + row * layout_.into_band * (length + layout_.step_gap);
        const Box box{ta - t, ta, tb - length, tb};
        if (free(box, stage.clear_of_lines, line)) {
          boxes_.push_back(box);
          return {ta, tb};
        }
      }
    }
  }
  const int ta = across(above);
  boxes_.push_back({ta - t, ta, along - length, along});
  return {ta, along};
}

bool LevelLabels::free(const Box& b, bool clear_of_lines, int own_line) const {
  if (fits_ && !fits_(b.a0, b.b0, b.a1, b.b1)) return false;
  for (const Box& o : boxes_)
    if (b.a0 < o.a1 && o.a0 < b.a1 && b.b0 < o.b1 && o.b0 < b.b1) return false;
  if (!clear_of_lines) return true;
  for (int a : lines_)
    if (a != own_line && b.a0 < a && a < b.a1) return false;
  return true;
}

SectionLevelTexts::SectionLevelTexts(int c, std::vector<int> lines, int into_band,
                                     std::optional<FigureArea> area)
    : c_(c),
      labels_({c, page_int(0.2 * c), page_int(1.2 * c), c, into_band}, std::move(lines),
              [area](int x0, int y0, int x1, int y1) {
                return !area || (area->contains(x0, y0) && area->contains(x1, y1));
              }) {}

}  // namespace qvt::engine
