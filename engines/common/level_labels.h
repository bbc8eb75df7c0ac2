#pragma once
// The level texts of a section figure's side, placed by the one rule of common/level_labels.h.
#include "common/level_labels.h"
#include "engines/common/figure_file.h"

#include <optional>
#include <utility>
#include <vector>

namespace qvt::engine {

// The level texts of one side of a section figure (the section turned a quarter on the page,
// its level lines along page y). A text, turned a quarter too, stands beside its line: above
// it (toward smaller page x) at the line's x - 0.2 characters, or below it at + 1.2
// characters, covering one character across and half a character per letter along the line,
// from its page y toward smaller y. Levels close together would write their texts over each
// other (two levels 0.5 m apart lie some 30 page units apart on a deep section, a text is 70
// thick). A place whose text would leave the figure is not free (a small section drawn to its
// height puts its lowest line near the page's edge, where the text below the line has no room).
class SectionLevelTexts {
 public:
  // `c`: the character size; `lines`: the page x of every level line of the side; `into_band`:
  // +1 or -1 along page y, where the side has room; `area`: where the figure's records may stand.
  // `marks`: what the texts keep clear of besides each other (a water level's text and mark).
  SectionLevelTexts(int c, std::vector<int> lines, int into_band, std::optional<FigureArea> area,
                    std::vector<LevelLabels::Mark> marks = {});

  // The page point of the text of `chars` letters for the line at `line_x`, written from page y
  // `y`, preferably above the line.
  std::pair<int, int> place(int line_x, bool above, int y, int chars) {
    return labels_.place(line_x, above, y, chars * (c_ / 2));
  }

  // The page y a block of texts between the lines (page x `x0` to `x0 + thickness`, `length`
  // along from its page y toward smaller y) is written from, wanted at `y`: see
  // LevelLabels::place_between.
  int place_between(int x0, int thickness, int y, int length, int step) {
    return labels_.place_between(x0, thickness, y, length, step);
  }

  // Every text placed so far: page x a0..a1, page y b0..b1.
  [[nodiscard]] std::vector<LevelLabels::Mark> placed() const { return labels_.placed(); }

 private:
  int c_;
  LevelLabels labels_;
};

}  // namespace qvt::engine
