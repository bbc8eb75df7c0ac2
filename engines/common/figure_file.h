#pragma once
// Figure files (*.PZK): one drawing of the printed report, read by the outside report viewer.
// A title line, a size line, then one command per line in integer page units (x to the right,
// y downward). Every integer field is written " %4d": values from -999 to 9999 take four
// columns and larger ones widen the field, but the blank before each field always remains, so
// the viewer can split every line on blanks. Flag fields (line kind, pen) are one digit.
//
// The command texts are built by the functions below, so each form is written in one place;
// FigureFile writes them through a print file (CP932, CR LF). The viewer refuses a figure with
// a record outside its declared size, so once FigureFile has written the size line it keeps
// every record inside: a line is cut at the edge, a text is moved in by as little as it takes
// to hold its whole length and height (a writer that can place a label better, on the other
// side of its line, does so itself), a mark is moved in whole.
#include "engines/common/print_data.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qvt::engine {

// "L x1 y1 x2 y2 kind pen": a straight line.
std::string line_command(int x1, int y1, int x2, int y2, int kind, int pen);
// "Q x1 y1 x2 y2 kind pen": a rectangle with opposite corners.
std::string frame_command(int x1, int y1, int x2, int y2, int kind, int pen);
// "K x y width height angle pen", every number " %4d" ("   90 2" for a turned label).
std::string text_command(int x, int y, int width, int height, int angle, int pen);
// "K x y width height angle pen" with the angle written bare ("0 3", "90 3"): the captions of
// the earth pressure figures.
std::string caption_command(int x, int y, int width, int height, int angle, int pen);
// "Y x1 y1 x2 y2 head_length head_width pen": an arrow with its head at the second point.
std::string arrow_command(int x1, int y1, int x2, int y2, int head_length, int head_width,
                          int pen);
// "Y x1 y1 x2 y2 30 20 pen": the arrow of the earth pressure figures, head size written bare.
std::string standard_arrow_command(int x1, int y1, int x2, int y2, int pen);
// "P x1 y1 x2 y2 x3 y3 1": a filled triangle.
std::string triangle_command(int x1, int y1, int x2, int y2, int x3, int y3);
// "A x y radius pen": a circle.
std::string circle_command(int x, int y, int radius, int pen);

// The size lines of the figures: the section figures and the earth pressure figures.
inline constexpr std::string_view kSectionFigureSize = "46  65";
inline constexpr std::string_view kPressureFigureSize = "46 67";

// The part of a figure a record may take: page x from x0 to x1, page y from y0 to y1, both
// ends included.
struct FigureArea {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  [[nodiscard]] bool contains(int x, int y) const {
    return x >= x0 && x <= x1 && y >= y0 && y <= y1;
  }
};

// The area a size line declares: its two numbers are hundreds of page units ("46  65" is 4600
// by 6500). Nothing when the line holds no two positive numbers.
std::optional<FigureArea> figure_area_of_size_line(std::string_view size_line);

struct PageSegment {
  int x1, y1, x2, y2;
};
// The part of the segment inside the area (an end inside stays exactly where it is, an end
// outside moves along the segment to the edge); nothing when no part of it is inside.
std::optional<PageSegment> clip_to_area(const PageSegment& s, const FigureArea& area);

// How many half-width columns a CP932 figure text takes: a double-byte character two, a
// single-byte one one, the escapes "\D" and "\U" none.
int figure_text_columns(std::string_view cp932);

// The box a text takes on the page from its starting point (x, y): angle 0 reads to the right
// and stands above its baseline, angle 90 reads upward (toward smaller y) and stands toward
// smaller x. Its length is columns times half the width (rounded up).
FigureArea figure_text_box(int x, int y, int width, int height, int angle, int columns);

// The starting point of the text moved the least way that brings its whole box into the area
// (where the box is longer than the area, its start stays inside and its end runs over).
std::pair<int, int> text_start_inside(int x, int y, int width, int height, int angle,
                                      int columns, const FigureArea& area);

class FigureFile {
 public:
  // Creates the file (replacing an older one). When it cannot be created the print file's
  // message goes to error_box and the result is false.
  [[nodiscard]] bool open(const std::filesystem::path& path, const PrintErrorBox& error_box) {
    return file_.open(path, error_box);
  }
  [[nodiscard]] bool close(const PrintErrorBox& error_box) { return file_.close(error_box); }

  // A line as it stands: the title line, the text after a K command.
  void raw_line(std::string_view text) { file_.form_line(text); }
  // The size line (kSectionFigureSize, kPressureFigureSize): written as it stands, and from
  // here on every record is kept inside the area it declares.
  void size_line(std::string_view text) {
    file_.form_line(text);
    area_ = figure_area_of_size_line(text);
  }
  // The area records are kept in; nothing before the size line.
  [[nodiscard]] const std::optional<FigureArea>& area() const { return area_; }

  // A line, cut at the area's edge; a line wholly outside is not written.
  void line(int x1, int y1, int x2, int y2, int kind, int pen);
  // Every line written so far, as written (page units): a text placed late keeps clear of them.
  [[nodiscard]] const std::vector<std::array<int, 4>>& lines_written() const { return lines_; }
  // The box of every text written so far (page units, where it was moved in): a text placed
  // late keeps clear of them too.
  [[nodiscard]] const std::vector<FigureArea>& texts_written() const { return texts_; }
  // A rectangle, its corners held in the area; one wholly outside is not written.
  void frame(int x1, int y1, int x2, int y2, int kind, int pen);
  // The K command and, always, exactly one text line after it (also when the text is empty).
  void text(int x, int y, int width, int height, int angle, int pen, std::string_view cp932);
  void caption(int x, int y, int width, int height, int angle, int pen, std::string_view cp932);
  // An arrow whose tail lies outside is cut at the edge; one whose head would be cut is drawn
  // as the line that is left.
  void arrow(int x1, int y1, int x2, int y2, int head_length, int head_width, int pen);
  void standard_arrow(int x1, int y1, int x2, int y2, int pen);
  // A triangle with a corner outside has that corner held at the edge.
  void triangle(int x1, int y1, int x2, int y2, int x3, int y3);
  // A circle reaching outside is moved in whole.
  void circle(int x, int y, int radius, int pen);

 private:
  // A K command of the given form, moved in, and its text line.
  void text_record(std::string (*command)(int, int, int, int, int, int), int x, int y, int width,
                   int height, int angle, int pen, std::string_view cp932);

  PrintFile file_;
  std::optional<FigureArea> area_;
  std::vector<std::array<int, 4>> lines_;
  std::vector<FigureArea> texts_;
};

// Creates or closes a figure file, ending the engine with exit code 1 after the box of
// show_print_file_error when that fails.
void open_or_stop(FigureFile& file, const std::filesystem::path& path);
void close_or_stop(FigureFile& file);

// The largest page coordinate page_int gives, either way. A page is a few thousand units wide,
// so this is far off any page, and a figure may still add its offsets (character sizes, marks)
// to a coordinate held here without leaving the range of int.
inline constexpr int kPageCoordinateLimit = 100'000'000;

// A page coordinate from a computed position: truncated toward zero (not rounded down), as the
// figures have always been placed. A value beyond +-kPageCoordinateLimit is held at that limit,
// and not a number gives 0, so a damaged position never overflows.
int page_int(double v);

}  // namespace qvt::engine
