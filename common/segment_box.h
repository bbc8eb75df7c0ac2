#pragma once
// Whether a straight piece of a figure passes through a box: the placers of the figures' texts
// and the check that holds every text clear use this one rule.

#include <algorithm>

namespace qvt {

// Whether the segment (ax, ay)-(bx, by) meets the open box x0 < x < x1, y0 < y < y1 (its edges
// not counted, so a line along a text's edge leaves it clear), by clipping the segment to the
// box (Liang and Barsky).
inline bool segment_meets_box(double ax, double ay, double bx, double by, double x0, double y0,
                              double x1, double y1) {
  const double dx = bx - ax, dy = by - ay;
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {ax - x0, x1 - ax, ay - y0, y1 - ay};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] <= 0) return false;
      continue;
    }
    const double t = q[k] / p[k];
    if (p[k] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 >= t1) return false;
  }
  return true;
}

}  // namespace qvt
