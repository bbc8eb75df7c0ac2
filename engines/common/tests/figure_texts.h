#pragma once
// Every text of a figure clear of every other text and of every line it is not the label of, as
// the viewer draws the figure: the figure read with the viewer's own reader and placed at its
// own scale, so each text's box is the one its glyphs take on the page, with its font size, its
// turn and its small characters ("\D" drawn 0.6 high from 0.2 below the baseline, "\U" 0.6 high
// from 0.4 above it), blanks taking no ink.
//
// A text's own lines are the lines that end at it: a leader led out to a text ends on its box,
// and a line a text labels (a level line, a dimension line, a curve) stands beside it, so no
// writer needs more than that to say which lines are a text's. Every other line, frame edge,
// arrow (shaft and head), filled triangle and circle must keep out of the box; touching its edge
// is clear (texts stacked a character apart, a text standing on a line).
//
// No test framework: the figure tests and the sweep share it.
#include "common/segment_box.h"
#include "common/textfile.h"
#include "viewer/layout/draw_list.h"
#include "viewer/layout/figure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace qvt::figure_testing {

namespace fs = std::filesystem;

struct TextBox {
  std::string text;  // UTF-8, with its escapes
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int line = 0;      // its K command's line of the file
  double size = 0;   // its glyphs' height
  bool turned = false;
};

// What a text may not cover, in figure units: a straight piece (a line, a frame's edge, an
// arrow's shaft or a head's edge) or a circle.
struct Stroke {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double radius = -1;  // a circle about (x1, y1) when 0 or more
  int line = 0;        // its command's line of the file
};

namespace detail {

// How far inside a box a stroke or another box must reach to be over it: a hundredth of a
// character, so that texts stacked exactly one character apart, or a text standing on a line,
// are clear.
inline double inset(const TextBox& b) {
  return 0.01 * std::max(std::min(b.x1 - b.x0, b.y1 - b.y0), 1.0);
}

// Whether the segment meets the open box (Liang and Barsky).
inline bool segment_meets(double ax, double ay, double bx, double by, double x0, double y0,
                          double x1, double y1) {
  return qvt::segment_meets_box(ax, ay, bx, by, x0, y0, x1, y1);
}

// Whether the circle's outline passes through the open box.
inline bool circle_meets(double cx, double cy, double r, double x0, double y0, double x1,
                         double y1) {
  // The box's nearest and farthest points from the centre: the outline passes through it when
  // the nearest lies inside the circle and the farthest outside.
  const double nx = std::clamp(cx, x0, x1) - cx, ny = std::clamp(cy, y0, y1) - cy;
  const double fx = std::max(std::abs(x0 - cx), std::abs(x1 - cx));
  const double fy = std::max(std::abs(y0 - cy), std::abs(y1 - cy));
  return std::hypot(nx, ny) < r && std::hypot(fx, fy) > r;
}

inline bool end_at(double x, double y, const TextBox& b) {
  return x >= b.x0 && x <= b.x1 && y >= b.y0 && y <= b.y1;
}

inline std::string place_of(const TextBox& b) {
  char s[96];
  std::snprintf(s, sizeof s, " (%d 行目, %.0f..%.0f × %.0f..%.0f)", b.line, b.x0, b.x1, b.y0,
                b.y1);
  return s;
}

}  // namespace detail

// The ink box of one text command as the viewer places it; nothing for a text of blanks.
inline bool text_box(const viewer::FigureCommand& c, TextBox& out) {
  viewer::FigureFile one;
  one.commands.push_back(c);
  double e[4];
  if (!viewer::figure_extent(one, e)) return false;
  viewer::Page page;
  // Placed over its own extent: one figure unit a page unit, nothing moved.
  viewer::place_figure(one, "", e[0], e[1], e[2], e[3], page);
  bool any = false;
  out = {c.text, 0, 0, 0, 0, c.line, static_cast<double>(c.values[3]), c.values[4] == 90};
  auto add = [&](double x0, double y0, double x1, double y1) {
    if (!any) out.x0 = x0, out.y0 = y0, out.x1 = x1, out.y1 = y1;
    out.x0 = std::min(out.x0, x0), out.y0 = std::min(out.y0, y0);
    out.x1 = std::max(out.x1, x1), out.y1 = std::max(out.y1, y1);
    any = true;
  };
  for (const viewer::TextItem& t : page.texts) {
    // Across the baseline, toward the glyphs' top: from `low` to `high` times the size.
    double low = 0, high = 1;
    if (t.script == viewer::Script::subscript) low = -0.2, high = 0.4;
    if (t.script == viewer::Script::superscript) low = 0.4, high = 1.0;
    double along = 0;
    for (const std::string& ch : viewer::utf8_characters(t.text)) {
      const double length = viewer::character_columns(ch) * t.column_width;
      if (ch != " " && ch != "\xE3\x80\x80") {
        const double a0 = along, a1 = along + length;
        if (t.angle == 90)
          add(t.x - high * t.size, t.y - a1, t.x - low * t.size, t.y - a0);
        else
          add(t.x + a0, t.y - high * t.size, t.x + a1, t.y - low * t.size);
      }
      along += length;
    }
  }
  return any && out.x1 > out.x0 && out.y1 > out.y0;
}

// Every text's box of the figure, in the order written.
inline std::vector<TextBox> text_boxes(const viewer::FigureFile& f) {
  std::vector<TextBox> out;
  for (const viewer::FigureCommand& c : f.commands) {
    TextBox b;
    if (c.letter == 'K' && text_box(c, b)) out.push_back(std::move(b));
  }
  return out;
}

// Every line the figure draws, as pieces and circles in figure units.
inline std::vector<Stroke> strokes(const viewer::FigureFile& f) {
  std::vector<Stroke> out;
  for (const viewer::FigureCommand& c : f.commands) {
    const auto v = [&](std::size_t i) { return static_cast<double>(c.values[i]); };
    auto piece = [&](double ax, double ay, double bx, double by) {
      out.push_back({ax, ay, bx, by, -1, c.line});
    };
    switch (c.letter) {
      case 'L':
        piece(v(0), v(1), v(2), v(3));
        break;
      case 'Q':
        piece(v(0), v(1), v(2), v(1)), piece(v(2), v(1), v(2), v(3));
        piece(v(2), v(3), v(0), v(3)), piece(v(0), v(3), v(0), v(1));
        break;
      case 'Y': {
        // The shaft and the head as the viewer draws it.
        piece(v(0), v(1), v(2), v(3));
        const double len = std::hypot(v(2) - v(0), v(3) - v(1));
        if (len > 0) {
          const double ux = (v(2) - v(0)) / len, uy = (v(3) - v(1)) / len;
          const double cx = v(2) - ux * v(4), cy = v(3) - uy * v(4), hw = v(5) / 2.0;
          piece(v(2), v(3), cx - uy * hw, cy + ux * hw);
          piece(v(2), v(3), cx + uy * hw, cy - ux * hw);
          piece(cx - uy * hw, cy + ux * hw, cx + uy * hw, cy - ux * hw);
        }
        break;
      }
      case 'P':
        piece(v(0), v(1), v(2), v(3)), piece(v(2), v(3), v(4), v(5));
        piece(v(4), v(5), v(0), v(1));
        break;
      case 'A':
        out.push_back({v(0), v(1), v(0), v(1), v(2), c.line});
        break;
      default:
        break;
    }
  }
  return out;
}

// Whether the stroke is one of the text's own: a line that ends at its box (a leader), or a
// part of a command that has such a line (an arrow led to the text).
inline bool own_stroke(const Stroke& s, const TextBox& b) {
  if (s.radius >= 0) return false;
  return detail::end_at(s.x1, s.y1, b) || detail::end_at(s.x2, s.y2, b);
}

// Whether the stroke passes over the text's box. Across the reading direction a glyph's ink
// keeps a tenth of its height inside its box (a digit's top, a letter's foot): a line there
// touches no ink.
inline bool stroke_over(const Stroke& s, const TextBox& b) {
  const double d = detail::inset(b), m = std::max(d, 0.1 * b.size);
  const double dx = b.turned ? m : d, dy = b.turned ? d : m;
  const double x0 = b.x0 + dx, y0 = b.y0 + dy, x1 = b.x1 - dx, y1 = b.y1 - dy;
  if (s.radius >= 0) return detail::circle_meets(s.x1, s.y1, s.radius, x0, y0, x1, y1);
  return detail::segment_meets(s.x1, s.y1, s.x2, s.y2, x0, y0, x1, y1);
}

inline bool boxes_over(const TextBox& a, const TextBox& b) {
  const double d = std::min(detail::inset(a), detail::inset(b));
  return a.x0 + d < b.x1 && b.x0 + d < a.x1 && a.y0 + d < b.y1 && b.y0 + d < a.y1;
}

// Whether two texts stand on one row, the second less than a blank's width after the first, so
// that a reader takes them for one ("18" and "17" written as 「1817」): the two share three
// quarters of the lower one's height across the reading direction.
inline bool runs_into(const TextBox& a, const TextBox& b) {
  if (a.turned != b.turned) return false;
  const double size = std::min(a.size, b.size);
  // Across reading (y for a text read along x, x for a turned one) and along it.
  const double a0 = a.turned ? a.x0 : a.y0, a1 = a.turned ? a.x1 : a.y1;
  const double b0 = b.turned ? b.x0 : b.y0, b1 = b.turned ? b.x1 : b.y1;
  const double across = std::min(a1, b1) - std::max(a0, b0);
  if (across < 0.75 * std::min(a1 - a0, b1 - b0)) return false;
  const double p0 = a.turned ? a.y0 : a.x0, p1 = a.turned ? a.y1 : a.x1;
  const double q0 = b.turned ? b.y0 : b.x0, q1 = b.turned ? b.y1 : b.x1;
  const double gap = std::max(q0 - p1, p0 - q1);
  return gap >= -detail::inset(a) && gap < 0.5 * size;
}

// What is over what in one figure, a line each (UTF-8): "NAME: 「text」 over 「text」" and
// "NAME: 「text」 crossed by the line of line N"; the reader's problems too.
inline std::vector<std::string> check_figure_bytes(const std::string& name,
                                                   const std::string& bytes) {
  std::vector<std::string> findings;
  std::string error;
  const std::optional<viewer::FigureFile> f = viewer::parse_figure(bytes, &error);
  if (!f) return {name + ": " + error};
  for (const std::string& p : f->problems) findings.push_back(name + ": " + p);
  const std::vector<TextBox> texts = text_boxes(*f);
  const std::vector<Stroke> lines = strokes(*f);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const TextBox& a = texts[i];
    for (std::size_t j = i + 1; j < texts.size(); ++j)
      if (boxes_over(a, texts[j]))
        findings.push_back(name + ": 「" + a.text + "」" + detail::place_of(a) + " over 「" +
                           texts[j].text + "」" + detail::place_of(texts[j]));
      else if (runs_into(a, texts[j]))
        findings.push_back(name + ": 「" + a.text + "」" + detail::place_of(a) +
                           " runs into 「" + texts[j].text + "」" + detail::place_of(texts[j]));
    // The commands that lead to the text: every piece of them is its own.
    std::vector<int> own;
    for (const Stroke& s : lines)
      if (own_stroke(s, a)) own.push_back(s.line);
    for (const Stroke& s : lines) {
      if (std::find(own.begin(), own.end(), s.line) != own.end()) continue;
      if (!stroke_over(s, a)) continue;
      findings.push_back(name + ": 「" + a.text + "」" + detail::place_of(a) +
                         " crossed by the line of line " + std::to_string(s.line));
      own.push_back(s.line);  // one finding a command
    }
  }
  return findings;
}

// Every figure (*.PZK) of a work folder held so; the findings of them all, by file name.
inline std::vector<std::string> check_figure_texts(const fs::path& work_folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(work_folder, ec)) {
    std::string ext = e.path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char ch) {
      return static_cast<char>(std::toupper(ch));
    });
    if (ext == ".PZK") files.push_back(e.path());
  }
  if (ec) return {work_folder.string() + ": " + ec.message()};
  std::sort(files.begin(), files.end());
  std::vector<std::string> findings;
  for (const fs::path& p : files) {
    const auto bytes = read_file_bytes(p);
    if (!bytes) {
      findings.push_back(p.filename().string() + ": cannot be read");
      continue;
    }
    for (std::string& s : check_figure_bytes(p.filename().string(), *bytes))
      findings.push_back(std::move(s));
  }
  return findings;
}

}  // namespace qvt::figure_testing
