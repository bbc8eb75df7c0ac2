/*
 * Reads a figure file into its title, declared size and commands, then lays the commands out on a
 * page as lines, boxes, filled triangles, circles and texts. parse_figure turns each command line
 * into whole numbers. It records in `problems`, and drops, any line with an unknown letter, too
 * few numbers, a word that is not a number or a point outside the declared size. place_figure
 * measures the kept commands with figure_extent, scales that extent evenly into the given
 * rectangle and centres it. It then adds items in command order, so a later command is drawn over
 * an earlier one.
 */
#include "viewer/layout/figure.h"

#include "common/cp932.h"
#include "common/textfile.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace qvt::viewer {
namespace {

// The fewest numbers each letter must carry, covering every index place_figure reads: L and Q read
// a kind and a pen at 4 and 5, Y a pen at 6, A a pen at 3, K size and angle at 2 to 4. 0 marks a
// letter that is no command.
std::size_t need(char letter) {
  switch (letter) {
    case 'L': case 'Q': case 'K': return 6;
    case 'Y': return 7;
    case 'P': return 7;
    case 'A': return 4;
    default: return 0;
  }
}

// Kind 0 and any value outside 1 to 3, negatives included, give a solid line.
Dash dash_of(long kind) {
  switch (kind) {
    case 1: return Dash::dashed;
    case 2: return Dash::dotted;
    case 3: return Dash::dash_dot;
    default: return Dash::solid;
  }
}

// Pieces of a figure text: "\D" and "\U" make the one character after them small.
struct Piece {
  std::string text;
  Script script;
};
// Consecutive normal characters merge into one piece; each sub- or superscript character stays a
// piece of its own. "H\D2O" gives "H", subscript "2", "O". A backslash not followed by D or U is
// kept as text, and a trailing "\D" with nothing after it is dropped.
std::vector<Piece> figure_pieces(const std::string& s) {
  std::vector<Piece> out;
  const std::vector<std::string> chars = utf8_characters(s);
  for (std::size_t i = 0; i < chars.size(); ++i) {
    Script script = Script::normal;
    if (chars[i] == "\\" && i + 1 < chars.size() && (chars[i + 1] == "D" || chars[i + 1] == "U")) {
      script = chars[i + 1] == "D" ? Script::subscript : Script::superscript;
      // Skips the backslash and the letter, landing on the character they mark.
      i += 2;
      if (i >= chars.size()) break;
    }
    if (!out.empty() && out.back().script == script && script == Script::normal)
      out.back().text += chars[i];
    else
      out.push_back({chars[i], script});
  }
  return out;
}

// How many of a command's numbers are coordinates (its points, and a circle's radius).
std::size_t coordinates(char letter) {
  // parse_figure uses this count to tell a too-long coordinate, which is clamped far outside, from
  // a too-long pen, kind or angle, which rejects the command.
  switch (letter) {
    case 'L': case 'Q': case 'Y': return 4;
    case 'P': return 6;
    case 'A': return 3;
    case 'K': return 2;
    default: return 0;
  }
}

// A coordinate written with more digits than any figure's size has, taken as this far out.
constexpr long kFarOutside = 999999999;

// Figure units a number of the size line stands for.
constexpr long kSizeUnit = 100;

// Whether every point a command draws through lies within 0..width by 0..height: the ends of a
// line, frame or arrow, the corners of a triangle, a circle's box, a text's starting point.
bool inside(const FigureCommand& c, long width, long height) {
  const auto& v = c.values;
  auto in = [&](long x, long y) { return x >= 0 && x <= width && y >= 0 && y <= height; };
  switch (c.letter) {
    case 'L': case 'Q': case 'Y': return in(v[0], v[1]) && in(v[2], v[3]);
    case 'P': return in(v[0], v[1]) && in(v[2], v[3]) && in(v[4], v[5]);
    // A circle counts only with a non-negative radius and its whole bounding square inside.
    case 'A': return v[2] >= 0 && in(v[0] - v[2], v[1] - v[2]) && in(v[0] + v[2], v[1] + v[2]);
    case 'K': return in(v[0], v[1]);
    default: return true;
  }
}

}  // namespace

// Any pen value is accepted: 1 or less gives 1.5, 2 gives 2.5, 3 and above give 4.0.
double pen_width(long pen) {
  if (pen <= 1) return 1.5;
  if (pen == 2) return 2.5;
  return 4.0;
}

std::optional<FigureFile> parse_figure(const std::string& bytes, std::string* error) {
  const std::vector<std::string> lines = split_lines(bytes);
  // A file needs at least the title and size lines; anything shorter fails with a message in
  // `error`.
  if (lines.size() < 2) {
    *error = lines.empty() ? "空のファイルです" : "2 行目（大きさの行）がありません";
    return std::nullopt;
  }
  FigureFile f;
  f.title = cp932_to_utf8_lossy(lines[0]);
  {
    std::istringstream in(lines[1]);
    long w = 0, h = 0;
    std::string extra;
    // The size line must be exactly two whole numbers from 1 to 1000, each counting 100 figure
    // units, so "46 65" gives 4600 × 6500. When it cannot be read, width stays 0, which later
    // turns off the outside-the-size check.
    if (in >> w >> h && !(in >> extra) && w > 0 && h > 0 && w <= 1000 && h <= 1000) {
      f.width = w * kSizeUnit;
      f.height = h * kSizeUnit;
    } else {
      f.problems.push_back("2 行目: 大きさの行が読めません: " + cp932_to_utf8_lossy(lines[1]));
    }
  }
  for (std::size_t i = 2; i < lines.size(); ++i) {
    // Numbers the lines from 1 for the problem messages.
    const int no = static_cast<int>(i) + 1;
    std::istringstream in(lines[i]);
    std::string letter;
    if (!(in >> letter)) continue;  // an empty line between commands
    FigureCommand c;
    // A letter word longer than one character becomes '?', which need() maps to 0, so the line is
    // reported as no command.
    c.letter = letter.size() == 1 ? letter[0] : '?';
    c.line = no;
    const std::size_t n = need(c.letter);
    std::string word;
    bool numbers = true;
    while (in >> word) {
      char* end = nullptr;
      long v = std::strtol(word.c_str(), &end, 10);
      // strtol must consume the whole word. A word such as "12a" or "-" stops the reading and
      // rejects the command.
      if (*end != '\0' || end == word.c_str()) {
        numbers = false;
        break;
      }
      // The length includes a minus sign, so "-123456789" (ten characters) is clamped. A clamped
      // coordinate then fails the inside check and is reported as outside the figure.
      if (word.size() > 9) {
        // A whole number too long to be a place on any figure (sizes end at 100000): a
        // coordinate is named as outside the figure like any other, anything else (a pen, a
        // kind of line, an angle) is no command.
        if (c.values.size() >= coordinates(c.letter)) {
          numbers = false;
          break;
        }
        v = word[0] == '-' ? -kFarOutside : kFarOutside;
      }
      c.values.push_back(v);
    }
    // The text line is taken before the command is validated, so even a rejected K command
    // consumes its next line rather than having it read as a command.
    if (c.letter == 'K') {
      // The text line follows, also when empty.
      if (i + 1 < lines.size()) c.text = cp932_to_utf8_lossy(lines[++i]);
      else f.problems.push_back(std::to_string(no) + " 行目: 文字の行がありません");
    }
    // Uses `no`, not `i`, because a K command has already advanced `i` past its text line.
    const std::string command_line = cp932_to_utf8_lossy(lines[static_cast<std::size_t>(no) - 1]);
    if (n == 0 || !numbers || c.values.size() < n) {
      f.problems.push_back(std::to_string(no) + " 行目: 読めない命令です: " + command_line);
      continue;
    }
    // Skipped when the size line could not be read, so then every otherwise readable command is
    // kept.
    if (f.width > 0 && !inside(c, f.width, f.height)) {
      f.problems.push_back(std::to_string(no) + " 行目: 図の大きさ（" + std::to_string(f.width) +
                           " × " + std::to_string(f.height) + "）の外の座標です: " + command_line);
      continue;
    }
    f.commands.push_back(std::move(c));
  }
  return f;
}

bool figure_extent(const FigureFile& f, double e[4]) {
  bool any = false;
  auto add = [&](double x, double y) {
    if (!any) {
      e[0] = e[2] = x;
      e[1] = e[3] = y;
      any = true;
    }
    e[0] = std::min(e[0], x), e[1] = std::min(e[1], y);
    e[2] = std::max(e[2], x), e[3] = std::max(e[3], y);
  };
  for (const FigureCommand& c : f.commands) {
    const auto& v = c.values;
    switch (c.letter) {
      case 'L': case 'Q': case 'Y':
        add(v[0], v[1]), add(v[2], v[3]);
        break;
      case 'P':
        add(v[0], v[1]), add(v[2], v[3]), add(v[4], v[5]);
        break;
      case 'A':
        add(v[0] - v[2], v[1] - v[2]), add(v[0] + v[2], v[1] + v[2]);
        break;
      case 'K': {
        // A text runs columns × half of v[2]. At angle 90 it rises from its start and reaches v[3]
        // to the left; otherwise it runs right and reaches v[3] above the baseline. "AB" with v[2]
        // = v[3] = 100 at (0, 1000) adds (0, 1000) and (100, 900).
        const double length = text_columns(c.text) * v[2] / 2.0;
        add(v[0], v[1]);
        if (v[4] == 90) add(v[0] - v[3], v[1] - length);
        else add(v[0] + length, v[1] - v[3]);
        break;
      }
      default:
        break;
    }
  }
  // Fails with no commands, or with an extent flat in either direction, such as a single
  // horizontal line.
  return any && e[2] > e[0] && e[3] > e[1];
}

void place_figure(const FigureFile& f, const std::string& name, double x1, double y1, double x2,
                  double y2, Page& page) {
  double e[4];
  // A figure that cannot be measured, or a place with no area, is still recorded, with scale 0,
  // and nothing is drawn.
  if (!figure_extent(f, e) || x2 <= x1 || y2 <= y1) {
    page.figures.push_back({name, x1, y1, x2, y2, 0.0});
    return;
  }
  // The smaller ratio keeps the whole extent inside. For a 1000 × 1000 extent in 4100 × 6300, s =
  // 4.1, and the 2200 units left over vertically are split 1100 above and 1100 below.
  const double s = std::min((x2 - x1) / (e[2] - e[0]), (y2 - y1) / (e[3] - e[1]));
  const double ox = x1 + ((x2 - x1) - (e[2] - e[0]) * s) / 2 - e[0] * s;
  const double oy = y1 + ((y2 - y1) - (e[3] - e[1]) * s) / 2 - e[1] * s;
  auto X = [&](double x) { return ox + x * s; };
  auto Y = [&](double y) { return oy + y * s; };
  page.figures.push_back({name, X(e[0]), Y(e[1]), X(e[2]), Y(e[3]), s});
  for (const FigureCommand& c : f.commands) {
    const auto& v = c.values;
    switch (c.letter) {
      case 'L':
        page.add(LineItem{X(v[0]), Y(v[1]), X(v[2]), Y(v[3]), pen_width(v[5]), dash_of(v[4])});
        break;
      case 'Q':
        page.add(BoxItem{std::min(X(v[0]), X(v[2])), std::min(Y(v[1]), Y(v[3])),
                              std::max(X(v[0]), X(v[2])), std::max(Y(v[1]), Y(v[3])),
                              pen_width(v[5]), dash_of(v[4])});
        break;
      case 'Y': {
        const double ax = X(v[0]), ay = Y(v[1]), bx = X(v[2]), by = Y(v[3]);
        // The shaft is always solid with pen v[6]; v[4] and v[5] are the head's length and full
        // width in figure units.
        page.add(LineItem{ax, ay, bx, by, pen_width(v[6]), Dash::solid});
        const double len = std::hypot(bx - ax, by - ay);
        // A zero-length arrow gets no head, since its direction is undefined.
        if (len > 0) {
          const double ux = (bx - ax) / len, uy = (by - ay) / len;
          const double hl = v[4] * s, hw = v[5] * s / 2.0;
          // The head's base centre lies hl back from the tip; its corners sit hw to either side
          // along the perpendicular (-uy, ux). For an arrow pointing right they are (cx, cy + hw)
          // and (cx, cy - hw).
          const double cx = bx - ux * hl, cy = by - uy * hl;
          page.add(PolygonItem{{bx, by, cx - uy * hw, cy + ux * hw, cx + uy * hw, cy - ux * hw}});
        }
        break;
      }
      case 'P':
        page.add(PolygonItem{{X(v[0]), Y(v[1]), X(v[2]), Y(v[3]), X(v[4]), Y(v[5])}});
        break;
      case 'A':
        page.add(CircleItem{X(v[0]), Y(v[1]), v[2] * s, pen_width(v[3])});
        break;
      case 'K': {
        const double column = v[2] / 2.0 * s;
        // Any angle other than 90 is drawn at 0.
        const int angle = v[4] == 90 ? 90 : 0;
        int columns = 0;
        for (const auto& piece : figure_pieces(c.text)) {
          TextItem t;
          // Each piece starts after the columns of the pieces before it: to the right at angle 0,
          // upward (smaller y) at angle 90.
          const double along = columns * column;
          t.x = angle == 90 ? X(v[0]) : X(v[0]) + along;
          t.y = angle == 90 ? Y(v[1]) - along : Y(v[1]);
          t.column_width = column;
          t.size = v[3] * s;
          t.angle = angle;
          t.script = piece.script;
          t.text = piece.text;
          columns += text_columns(piece.text);
          // A piece that is exactly one space draws nothing but still advances the columns.
          if (piece.text != " ") page.add(std::move(t));
        }
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace qvt::viewer
