#pragma once
// What a page of the report draws, in page units (0.1 mm; x to the right, y downward, the
// origin at the paper's top left corner). The layout fills it without any knowledge of a
// painter; the window, the printer and the PDF writer only paint it.
#include <string>
#include <string_view>
#include <vector>

namespace qvt::viewer {

// A4 portrait in page units.
inline constexpr double kPageWidth = 2100.0;
inline constexpr double kPageHeight = 2970.0;

// The character grid of a page body: 100 columns of 1.75 mm, 60 lines of 4.3 mm.
inline constexpr int kGridColumns = 100;
inline constexpr int kGridLines = 60;
inline constexpr double kColumnWidth = 17.5;
inline constexpr double kLinePitch = 43.0;
inline constexpr double kBodyLeft = 200.0;
inline constexpr double kBodyTop = 230.0;
// A full-width character is two columns wide and as high as it is wide.
inline constexpr double kGlyphSize = 2 * kColumnWidth;

enum class Script { normal, subscript, superscript };
// Line kinds: solid, dashed, dotted, dash-dotted (the figures' kinds 0 to 3).
enum class Dash { solid, dashed, dotted, dash_dot };

// A run of characters. Each character stands at its own column: the first at (x, y), the next
// `columns of the characters before` × column_width further along the text's direction, so the
// alignment never depends on a font's metrics. y is the baseline of normal text; a sub- or
// superscript is drawn smaller, below or above it, at the same columns.
struct TextItem {
  double x = 0, y = 0;
  double column_width = kColumnWidth;  // advance of a one-column character
  double size = kGlyphSize;            // height of the glyphs (full-width ones are 2 columns wide)
  int angle = 0;                       // 0 reads left to right, 90 bottom to top
  Script script = Script::normal;
  std::string text;                    // UTF-8
  int grid_line = -1, grid_column = -1;  // its place on the body's grid; -1 when not on it
};

struct LineItem {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double width = 3.0;
  Dash dash = Dash::solid;
};

struct BoxItem {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double width = 3.0;
  Dash dash = Dash::solid;
};

struct PolygonItem {  // filled, no outline
  std::vector<double> xy;  // x0, y0, x1, y1, ...
};

struct CircleItem {
  double x = 0, y = 0, radius = 0;
  double width = 3.0;
};

// Where a figure was placed (its drawing is in the lines, texts and shapes of the page).
struct FigureItem {
  std::string name;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double scale = 1.0;  // page units per figure unit
};

// One drawn item of a page: its kind and its index in that kind's list.
struct DrawRef {
  enum Kind : unsigned char { text, line, box, polygon, circle };
  Kind kind = text;
  int index = 0;
};

struct Page {
  std::vector<TextItem> texts;
  std::vector<LineItem> lines;
  std::vector<BoxItem> boxes;
  std::vector<PolygonItem> polygons;
  std::vector<CircleItem> circles;
  std::vector<FigureItem> figures;
  int report = 0;                          // index into Report::sections
  std::vector<std::string> notices;        // missing templates and figures on this page (UTF-8)
  // The items in the order the layout made them. A painter draws them in this order, so what
  // comes later stands on top, as a figure's commands meant; items put straight into the lists
  // (the header and footer) are drawn after them.
  std::vector<DrawRef> order;

  void add(TextItem t) { note(DrawRef::text, texts.size()), texts.push_back(std::move(t)); }
  void add(const LineItem& l) { note(DrawRef::line, lines.size()), lines.push_back(l); }
  void add(const BoxItem& b) { note(DrawRef::box, boxes.size()), boxes.push_back(b); }
  void add(PolygonItem p) { note(DrawRef::polygon, polygons.size()), polygons.push_back(std::move(p)); }
  void add(const CircleItem& c) { note(DrawRef::circle, circles.size()), circles.push_back(c); }

 private:
  void note(DrawRef::Kind kind, std::size_t index) { order.push_back({kind, static_cast<int>(index)}); }
};

// The columns a UTF-8 character takes on the grid: its length in CP932 bytes (1 for ASCII and
// half-width katakana, 2 for the others; a character CP932 lacks counts as 2).
int character_columns(std::string_view utf8_character);

// The UTF-8 characters of a text, one string each (an invalid byte is one character).
std::vector<std::string> utf8_characters(std::string_view utf8);

// Columns of a whole text (escapes already removed).
int text_columns(std::string_view utf8);

}  // namespace qvt::viewer
