/*
 * Each DrawSink operation updates the kept pen, current point or text position, then hands the
 * drawing to the subclass's draw_* hook; rectangles and texts also add their boxes to the marks
 * list when one is kept. DisplayList's hooks append one DrawItem per call, carrying the pen's
 * colour and style at that moment.
 */
#include "frontend/section/draw_sink.h"

#include "common/print_writer.h"

#include <algorithm>

namespace qvt::section {

PictureBox text_box(int x, int y, const std::string& text) {
  // The width is kTextColumn per print column of the UTF-8 text: "12" takes two columns, so
  // text_box(0, 0, "12") is {0, 0, 210, 270}.
  return {x, y, x + kTextColumn * print_text_columns(text, PrintText::utf8), y + kTextHeight};
}

void DrawSink::line(int x1, int y1, int x2, int y2) {
  draw_line(x1, y1, x2, y2, state_);
  state_.current_x = x2;
  state_.current_y = y2;
}

void DrawSink::rectangle(int x1, int y1, int x2, int y2) {
  draw_rectangle(x1, y1, x2, y2, state_);
  // The mark is normalised to left <= right and top <= bottom, which PictureBox::meets relies on,
  // whatever corner order the caller gave.
  mark({std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
  state_.current_x = x2;
  state_.current_y = y2;
}

void DrawSink::set_text_position(int x, int y) {
  state_.text_x = x;
  state_.text_y = y;
}

void DrawSink::print(const std::string& text) {
  draw_text(state_.text_x, state_.text_y, text, state_);
  // The text position is not advanced, so a second print without set_text_position lands on the
  // same spot.
  mark(text_box(state_.text_x, state_.text_y, text));
}

void DisplayList::draw_line(int x1, int y1, int x2, int y2, const PenState& pen) {
  items.push_back({DrawItem::Line, x1, y1, x2, y2, pen.colour, pen.style, {}});
}

void DisplayList::draw_rectangle(int x1, int y1, int x2, int y2, const PenState& pen) {
  items.push_back({DrawItem::Rectangle, x1, y1, x2, y2, pen.colour, pen.style, {}});
}

void DisplayList::draw_text(int x, int y, const std::string& text, const PenState& pen) {
  // A text item leaves x2 and y2 at zero.
  items.push_back({DrawItem::Text, x, y, 0, 0, pen.colour, pen.style, text});
}

}  // namespace qvt::section
