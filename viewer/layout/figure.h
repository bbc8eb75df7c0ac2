#pragma once
// Figure files (*.PZK): a title line, a size line, then drawing commands in integer figure
// units (x to the right, y downward). The one reader of the format: the report layout places
// a figure on its page with it, and the developer tool that draws a figure into a picture
// uses it too.
#include "viewer/layout/draw_list.h"

#include <optional>
#include <string>
#include <vector>

namespace qvt::viewer {

struct FigureCommand {
  char letter = 'L';      // L Q K Y P A
  std::vector<long> values;
  std::string text;       // K: the text line, UTF-8, with its \D \U escapes
  int line = 0;           // from 1
};

struct FigureFile {
  std::string title;                  // UTF-8
  // The drawing's declared size from the size line ("46  65": 100 figure units a number), so
  // 0..width by 0..height; 0 when the size line cannot be read.
  long width = 0, height = 0;
  std::vector<FigureCommand> commands;
  std::vector<std::string> problems;  // lines that are no command, "N 行目: ..." (UTF-8)
};

// nullopt with a message when the bytes are no figure file (fewer than the two heading lines).
// A command with a point outside the declared size is not drawn but named among the problems:
// one stray coordinate would otherwise shrink the whole drawing to fit it.
std::optional<FigureFile> parse_figure(const std::string& bytes, std::string* error);

// The extent of the drawing in figure units: x1, y1, x2, y2 (texts counted with their size).
bool figure_extent(const FigureFile& f, double extent[4]);

// Draws the figure into `page`, scaled to the place (x1, y1)-(x2, y2) in page units with its
// proportions kept and centred there. Pens 1 to 3 become line widths, kinds 0 to 3 dash patterns.
void place_figure(const FigureFile& f, const std::string& name, double x1, double y1, double x2,
                  double y2, Page& page);

// The line width on paper (page units) of a figure pen 1 to 3.
double pen_width(long pen);

}  // namespace qvt::viewer
