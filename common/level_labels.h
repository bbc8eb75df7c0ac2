#pragma once
// The level texts of one side of a picture, kept apart from each other, from the other level
// lines and from the marks drawn beside them: one rule for the engines' figures and the front
// end's section picture. The picture's axes are taken as across a level line and along it: a
// text stands beside its line, on one side or the other, covering `thickness` across and its
// length along, from its reference point back toward smaller across and smaller along.
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace qvt {

class LevelLabels {
 public:
  struct Layout {
    int thickness = 0;     // a text's extent across its line
    int above_offset = 0;  // the reference's distance before the line, on its first side
    int below_offset = 0;  // the reference's distance after the line, on its other side
    int step_gap = 0;      // the room between a text and the one, or the mark, it steps past
    int into_band = 1;     // +1 or -1: where along the line the band's room lies
    // Whether a text may leave its line past a mark while a place clear of every other line is
    // still sought. A report figure says no: its marks are loads and water marks, and a text
    // carried over a load block reads as the load's. The section picture says yes: its marks are
    // the other levels' lines and the labels above, which a label steps past to stay in order.
    bool away_past_marks_early = true;
    // Whether a text that has no place beside its own line clear of the others (a line a
    // millimetre above it and one less than a text's thickness below) may stand beside the
    // nearest other line where it is clear of every line, before any place over a line: the
    // writer leads it out to its own line.
    bool beside_other_lines = false;
  };
  // Whether a box (across a0..a1, along b0..b1) lies where the picture may write.
  using Fits = std::function<bool(int a0, int b0, int a1, int b1)>;
  // Something drawn beside the lines that no text may cover (a point's marker, its number).
  struct Mark {
    int a0, b0, a1, b1;
  };

  // `lines`: the across position of every level line of the side.
  LevelLabels(Layout layout, std::vector<int> lines, Fits fits, std::vector<Mark> marks = {})
      : layout_(layout),
        lines_(std::move(lines)),
        fits_(std::move(fits)),
        marks_(std::move(marks)) {}

  // The reference point (across, along) of a text of `length` along for the line at `line`,
  // wanted at `along`, preferably on the first side (`above`). Each text takes the first place
  // that meets no text placed before it, no mark and no other line: its own side, the other
  // side, then both again moved along the line into the band by its length and the gap, twice.
  // A place that meets marks is tried once more moved along into the band past them, and then,
  // once a place over another line will do, away from its line past them. Lines closer together than a text is thick leave no place
  // clear of them: then the first of those places that meets no text and no mark; where all are
  // taken or off the picture, the text moves on along its line, farther into the band and then
  // back out of it, and last away from its line past the texts and marks in its way, on its own
  // side and then the other, so that it is never written over another. Where no place is free
  // it keeps its own.
  std::pair<int, int> place(int line, bool above, int along, int length);

  // The texts that stand between a side's lines rather than beside one (a layer's properties,
  // `thickness` across from `a0`, where its layer puts them): the along end of the first place
  // that meets no text placed before it and no mark, at `along`, then moved along by half its
  // length and the gap a step at a time, `step` (+1 or -1) the way first, then the other way.
  // A block thicker than its layer crosses the lines beside it: the writer breaks those lines
  // around it (`placed`). Texts placed here come before the level texts, which then keep clear
  // of them. Where no place is free it keeps its own and is not counted among the texts placed.
  int place_between(int a0, int thickness, int along, int length, int step);

  // Every text placed so far, as a mark (across a0..a1, along b0..b1), for the lines the writer
  // breaks around them.
  [[nodiscard]] std::vector<Mark> placed() const;

 private:
  struct Box {
    int a0, a1, b0, b1;
  };
  bool free(const Box& b, bool clear_of_lines, int own_line) const;
  static bool touches(const Box& b, const Mark& m);
  bool meets_mark(const Box& b) const;
  // The box moved along into the band, or away from its line, until it meets no mark (and, with
  // `texts_too`, no text placed); nothing when it runs off the picture first.
  std::optional<Box> past(Box b, bool along, bool side, bool texts_too) const;
  Layout layout_;
  std::vector<int> lines_;
  Fits fits_;
  std::vector<Mark> marks_;
  std::vector<Box> boxes_;
};

}  // namespace qvt
