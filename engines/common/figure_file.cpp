/*
 * Builds the text of each figure command in one place and writes it through FigureFile, which,
 * once a size line has given it an area, keeps every record inside that area. Lines and arrow
 * shafts are cut with clip_to_area, and an arrow whose head end was cut is written as a plain L
 * line. Texts are moved in with text_start_inside, using a box whose length comes from
 * figure_text_columns. Frames, triangles and circles are clamped. Each line written by line() and
 * each text box is kept for later label placement, and page_int turns computed positions into
 * bounded page coordinates.
 */
#include "engines/common/figure_file.h"

#include "engines/common/engine_entry.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>
#include <tuple>

namespace qvt::engine {
namespace {

// The format attribute lets the compiler check each call's arguments against its printf string.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...) {
  char buf[160];
  std::va_list args;
  va_start(args, fmt);
  const int n = std::vsnprintf(buf, sizeof buf, fmt, args);
  va_end(args);
  // An encoding error (negative n) or empty output gives an empty string.
  return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

}  // namespace

std::string line_command(int x1, int y1, int x2, int y2, int kind, int pen) {
  return format("L %4d %4d %4d %4d %1d %1d", x1, y1, x2, y2, kind, pen);
}

std::string frame_command(int x1, int y1, int x2, int y2, int kind, int pen) {
  return format("Q %4d %4d %4d %4d %1d %1d", x1, y1, x2, y2, kind, pen);
}

std::string text_command(int x, int y, int width, int height, int angle, int pen) {
  return format("K %4d %4d %4d %4d %4d %1d", x, y, width, height, angle, pen);
}

std::string caption_command(int x, int y, int width, int height, int angle, int pen) {
  // Only the angle is written with a bare %d, so a caption ends "0 3" where text_command gives "
  // 0 3".
  return format("K %4d %4d %4d %4d %d %1d", x, y, width, height, angle, pen);
}

std::string arrow_command(int x1, int y1, int x2, int y2, int head_length, int head_width,
                          int pen) {
  return format("Y %4d %4d %4d %4d %4d %4d %1d", x1, y1, x2, y2, head_length, head_width, pen);
}

std::string standard_arrow_command(int x1, int y1, int x2, int y2, int pen) {
  return format("Y %4d %4d %4d %4d 30 20 %1d", x1, y1, x2, y2, pen);
}

std::string triangle_command(int x1, int y1, int x2, int y2, int x3, int y3) {
  return format("P %4d %4d %4d %4d %4d %4d 1", x1, y1, x2, y2, x3, y3);
}

std::string circle_command(int x, int y, int radius, int pen) {
  return format("A %4d %4d %4d %1d", x, y, radius, pen);
}

std::optional<FigureArea> figure_area_of_size_line(std::string_view size_line) {
  int numbers[2] = {0, 0};
  int found = 0;
  std::size_t i = 0;
  // The loop runs while found is at most 2, so a third number is still read and counted, and then
  // refused below.
  while (i < size_line.size() && found <= 2) {
    if (size_line[i] == ' ') {
      ++i;
      continue;
    }
    long v = 0;
    std::size_t digits = 0;
    for (; i < size_line.size() && size_line[i] >= '0' && size_line[i] <= '9' && digits < 6;
         ++i, ++digits)
      v = v * 10 + (size_line[i] - '0');
    // A sign, any other character, or a seventh digit right after six makes the line invalid.
    if (digits == 0 || (i < size_line.size() && size_line[i] != ' ')) return std::nullopt;
    if (found < 2) numbers[found] = static_cast<int>(v);
    ++found;
  }
  if (found != 2 || numbers[0] <= 0 || numbers[1] <= 0) return std::nullopt;
  // Example: "46  65" skips the double blank, reads 46 and 65, and gives x 0..4600 and y 0..6500.
  return FigureArea{0, 0, numbers[0] * 100, numbers[1] * 100};
}

std::optional<PageSegment> clip_to_area(const PageSegment& s, const FigureArea& area) {
  // With both ends inside, the segment is returned untouched, so its integer ends stay exact.
  if (area.contains(s.x1, s.y1) && area.contains(s.x2, s.y2)) return s;
  // Liang and Barsky: the segment as a + t (b - a), t from 0 to 1, narrowed by each edge.
  const double dx = static_cast<double>(s.x2) - s.x1, dy = static_cast<double>(s.y2) - s.y1;
  double t0 = 0, t1 = 1;
  // Entries are the left, right, top and bottom edges; a negative p enters the area and raises t0,
  // a positive p leaves it and lowers t1.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {static_cast<double>(s.x1) - area.x0, static_cast<double>(area.x1) - s.x1,
                       static_cast<double>(s.y1) - area.y0, static_cast<double>(area.y1) - s.y1};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0) return std::nullopt;  // parallel to the edge and beyond it
      continue;
    }
    // Example: (-100,50)-(100,50) in x 0..200, y 0..100: the left edge gives t = -100 / -200 =
    // 0.5, the right edge gives 1.5, which leaves t1 at 1, so the result is (0,50)-(100,50).
    const double t = q[k] / p[k];
    if (p[k] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return std::nullopt;
  }
  // Only a point of it touches the area (a line ending on the edge from outside): nothing drawn.
  if (t0 == t1) return std::nullopt;
  // An end that moved lands on the edge; rounding must not take it back over.
  auto at = [&](double t, int& ox, int& oy) {
    // t of exactly 0 or 1 means that end was never moved, so the original coordinates are used
    // with no rounding.
    if (t == 0) {
      ox = s.x1, oy = s.y1;
    } else if (t == 1) {
      ox = s.x2, oy = s.y2;
    } else {
      // Rounding can land one unit past the edge; the clamp pulls it back onto the edge.
      ox = std::clamp(static_cast<int>(std::lround(s.x1 + t * dx)), area.x0, area.x1);
      oy = std::clamp(static_cast<int>(std::lround(s.y1 + t * dy)), area.y0, area.y1);
    }
  };
  PageSegment out{};
  at(t0, out.x1, out.y1);
  at(t1, out.x2, out.y2);
  return out;
}

int figure_text_columns(std::string_view cp932) {
  int columns = 0;
  for (std::size_t i = 0; i < cp932.size(); ++i) {
    const auto b = static_cast<unsigned char>(cp932[i]);
    // The backslash and its letter are skipped together, so neither adds a column.
    if (b == '\\' && i + 1 < cp932.size() && (cp932[i + 1] == 'D' || cp932[i + 1] == 'U')) {
      ++i;  // the escape itself is not drawn
      continue;
    }
    const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    // A lead byte at the very end, with no second byte, counts as one column.
    if (lead && i + 1 < cp932.size()) {
      columns += 2;
      ++i;
    } else {
      columns += 1;
    }
  }
  return columns;
}

FigureArea figure_text_box(int x, int y, int width, int height, int angle, int columns) {
  // Half a width a column, rounded up: an odd width's half column counts whole.
  const long long length = (static_cast<long long>(columns) * width + 1) / 2;
  // The length is held at kPageCoordinateLimit, so adding it to x or y stays within int.
  const int len = static_cast<int>(std::min<long long>(length, kPageCoordinateLimit));
  if (angle == 90) return {x - height, y - len, x, y};
  return {x, y - height, x + len, y};
}

std::pair<int, int> text_start_inside(int x, int y, int width, int height, int angle,
                                      int columns, const FigureArea& area) {
  const FigureArea box = figure_text_box(x, y, width, height, angle, columns);
  // Along one axis: the shift that brings lo..hi into a0..a1; where the box is longer than the
  // area, the end the text starts from is the one kept inside.
  auto shift = [](long long lo, long long hi, long long a0, long long a1, bool starts_at_hi) {
    long long d = 0;
    // First the high end is pulled back inside. If that pushes the low end out, the low end wins.
    // A start at the high end then gets the final say.
    if (hi > a1) d = a1 - hi;
    if (lo + d < a0) d = a0 - lo;
    // Example: box y 100..300 in area 0..150: d becomes -150, then -100, then -150 again, so the
    // start sits at 150 and the low end runs out to -50.
    if (starts_at_hi && hi + d > a1) d = a1 - hi;
    return d;
  };
  // A text starts from its box's high y end; from its high x end when turned, else its low.
  const long long nx = x + shift(box.x0, box.x1, area.x0, area.x1, angle == 90);
  const long long ny = y + shift(box.y0, box.y1, area.y0, area.y1, true);
  // The last clamp keeps the start itself inside, even when the shift alone could not.
  return {static_cast<int>(std::clamp<long long>(nx, area.x0, area.x1)),
          static_cast<int>(std::clamp<long long>(ny, area.y0, area.y1))};
}

void FigureFile::line(int x1, int y1, int x2, int y2, int kind, int pen) {
  if (area_) {
    const std::optional<PageSegment> s = clip_to_area({x1, y1, x2, y2}, *area_);
    if (!s) return;
    x1 = s->x1, y1 = s->y1, x2 = s->x2, y2 = s->y2;
  }
  file_.form_line(line_command(x1, y1, x2, y2, kind, pen));
  // The clipped coordinates are recorded, and only for lines that were written; arrows are not
  // recorded.
  lines_.push_back({x1, y1, x2, y2});
}

void FigureFile::frame(int x1, int y1, int x2, int y2, int kind, int pen) {
  if (area_) {
    const FigureArea& a = *area_;
    // A frame wholly outside is dropped; one partly outside is shrunk by clamping each corner to
    // the area.
    if (std::max(x1, x2) < a.x0 || std::min(x1, x2) > a.x1 || std::max(y1, y2) < a.y0 ||
        std::min(y1, y2) > a.y1)
      return;
    x1 = std::clamp(x1, a.x0, a.x1), x2 = std::clamp(x2, a.x0, a.x1);
    y1 = std::clamp(y1, a.y0, a.y1), y2 = std::clamp(y2, a.y0, a.y1);
  }
  file_.form_line(frame_command(x1, y1, x2, y2, kind, pen));
}

void FigureFile::text(int x, int y, int width, int height, int angle, int pen,
                      std::string_view cp932) {
  text_record(text_command, x, y, width, height, angle, pen, cp932);
}

void FigureFile::caption(int x, int y, int width, int height, int angle, int pen,
                         std::string_view cp932) {
  text_record(caption_command, x, y, width, height, angle, pen, cp932);
}

void FigureFile::text_record(std::string (*command)(int, int, int, int, int, int), int x, int y,
                             int width, int height, int angle, int pen, std::string_view cp932) {
  // The start is moved before anything is written, so the K command and the stored box both use
  // the moved point.
  if (area_)
    std::tie(x, y) =
        text_start_inside(x, y, width, height, angle, figure_text_columns(cp932), *area_);
  file_.form_line(command(x, y, width, height, angle, pen));
  // The text line follows every K command, even an empty one, so the viewer's command/text pairing
  // stays aligned.
  file_.form_line(cp932);
  texts_.push_back(figure_text_box(x, y, width, height, angle, figure_text_columns(cp932)));
}

namespace {

// The arrow's shaft cut at the area; false when nothing of it is inside. `head_kept` tells
// whether its head end is where it was.
bool cut_arrow(const std::optional<FigureArea>& area, int& x1, int& y1, int& x2, int& y2,
               bool& head_kept) {
  head_kept = true;
  if (!area) return true;
  const std::optional<PageSegment> s = clip_to_area({x1, y1, x2, y2}, *area);
  if (!s) return false;
  // clip_to_area leaves an inside end exact, so an unchanged second end means the head end was not
  // cut.
  head_kept = s->x2 == x2 && s->y2 == y2;
  x1 = s->x1, y1 = s->y1, x2 = s->x2, y2 = s->y2;
  return true;
}

}  // namespace

void FigureFile::arrow(int x1, int y1, int x2, int y2, int head_length, int head_width,
                       int pen) {
  bool head_kept = true;
  if (!cut_arrow(area_, x1, y1, x2, y2, head_kept)) return;
  if (head_kept) file_.form_line(arrow_command(x1, y1, x2, y2, head_length, head_width, pen));
  else file_.form_line(line_command(x1, y1, x2, y2, 0, pen));
}

void FigureFile::standard_arrow(int x1, int y1, int x2, int y2, int pen) {
  bool head_kept = true;
  if (!cut_arrow(area_, x1, y1, x2, y2, head_kept)) return;
  if (head_kept) file_.form_line(standard_arrow_command(x1, y1, x2, y2, pen));
  else file_.form_line(line_command(x1, y1, x2, y2, 0, pen));
}

void FigureFile::triangle(int x1, int y1, int x2, int y2, int x3, int y3) {
  if (area_) {
    const FigureArea& a = *area_;
    // Each corner is clamped on its own, so a triangle reaching outside changes shape rather than
    // moving whole.
    x1 = std::clamp(x1, a.x0, a.x1), x2 = std::clamp(x2, a.x0, a.x1);
    x3 = std::clamp(x3, a.x0, a.x1);
    y1 = std::clamp(y1, a.y0, a.y1), y2 = std::clamp(y2, a.y0, a.y1);
    y3 = std::clamp(y3, a.y0, a.y1);
  }
  file_.form_line(triangle_command(x1, y1, x2, y2, x3, y3));
}

void FigureFile::circle(int x, int y, int radius, int pen) {
  if (area_) {
    const FigureArea& a = *area_;
    // The radius is held to half the smaller side so the centre clamp below has a valid range; for
    // a 4600 by 6500 area it is at most 2300, and a negative radius becomes 0.
    radius = std::clamp(radius, 0, std::min(a.x1 - a.x0, a.y1 - a.y0) / 2);
    x = std::clamp(x, a.x0 + radius, a.x1 - radius);
    y = std::clamp(y, a.y0 + radius, a.y1 - radius);
  }
  file_.form_line(circle_command(x, y, radius, pen));
}

void open_or_stop(FigureFile& file, const std::filesystem::path& path) {
  // On failure the print file's message has already been shown through show_print_file_error
  // before the engine stops.
  if (!file.open(path, show_print_file_error)) stop_engine(EngineStop{});
}

void close_or_stop(FigureFile& file) {
  if (!file.close(show_print_file_error)) stop_engine(EngineStop{});
}

int page_int(double v) {
  // NaN compares false with both limits, so it is caught first; truncation takes -2.7 to -2, and
  // the limit checks come before the cast so it cannot overflow.
  if (std::isnan(v)) return 0;
  const double t = std::trunc(v);
  if (t >= kPageCoordinateLimit) return kPageCoordinateLimit;
  if (t <= -kPageCoordinateLimit) return -kPageCoordinateLimit;
  return static_cast<int>(t);
}

}  // namespace qvt::engine
