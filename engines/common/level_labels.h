#pragma once
// The level texts of one side of a figure, kept apart from each other and from the other level
// lines. The figure's axes are taken as across a level line and along it: a text stands beside
// its line, on one side or the other, covering `thickness` across and its length along, from
// its reference point back toward smaller along.
#include "engines/common/figure_file.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace qvt::engine {

class LevelLabels {
 public:
  struct Layout {
    int thickness = 0;     // a text's extent across its line: a character
    int above_offset = 0;  // the reference's distance before the line, on its first side
    int below_offset = 0;  // the reference's distance after the line, on its other side
    int step_gap = 0;      // the room between a text and the one it steps past along the line
    int into_band = 1;     // +1 or -1: where along the line the band's room lies
  };
  // Whether a box (across a0..a1, along b0..b1) lies where the figure may write.
  using Fits = std::function<bool(int a0, int b0, int a1, int b1)>;

  // `lines`: the across position of every level line of the side.
  LevelLabels(Layout layout, std::vector<int> lines, Fits fits)
      : layout_(layout), lines_(std::move(lines)), fits_(std::move(fits)) {}

  // The reference point (across, along) of a text of `length` along for the line at `line`,
  // wanted at `along`, preferably on the first side (`above`). Each text takes the first place
  // that meets no text placed before it and no other line: its own side, the other side, then
  // both again moved along the line into the band by its length and the gap, twice. Lines
  // closer together than a text is thick leave no place clear of them: then the first of those
  // places that meets no text; where all are taken or off the figure, the text moves on along
  // its line, farther into the band and then back out of it, so that it is never written over
  // another. Where no place is free it keeps its own.
  std::pair<int, int> place(int line, bool above, int along, int length);

 private:
  struct Box {
    int a0, a1, b0, b1;
  };
  bool free(const Box& b, bool clear_of_lines, int own_line) const;
  Layout layout_;
  std::vector<int> lines_;
  Fits fits_;
  std::vector<Box> boxes_;
};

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
  SectionLevelTexts(int c, std::vector<int> lines, int into_band, std::optional<FigureArea> area);

  // The page point of the text of `chars` letters for the line at `line_x`, written from page y
  // `y`, preferably above the line.
  std::pair<int, int> place(int line_x, bool above, int y, int chars) {
    return labels_.place(line_x, above, y, chars * (c_ / 2));
  }

 private:
  int c_;
  LevelLabels labels_;
};

}  // namespace qvt::engine
