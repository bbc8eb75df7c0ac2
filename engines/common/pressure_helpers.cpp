/*
 * Shared numeric helpers whose results must match in every engine that prints or draws from them.
 * Decimal rounding feeds the length, trapezoid and load-part rules. active_trapezoid_items first
 * cuts a record's diagram at zero with active_load_part, then splits what is left with
 * trapezoid_items. The area-centroid sums and the single shoelace term both use the cyclic index
 * wrap. transform_to_page is transform_to_page_xy with one scale for both axes.
 */
#include "engines/common/pressure_helpers.h"

#include "common/unit_rounding.h"
#include "engines/common/message_table.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qvt::engine {

double round_to_decimals(double v, double n) {
  // Either zero gives +0.0; NaN and infinities come back unchanged.
  if (v == 0.0 || !std::isfinite(v)) return v == 0.0 ? 0.0 : v;
  const double sign = v < 0.0 ? -1.0 : 1.0;
  const double scale = std::pow(10.0, n);
  const double a = std::fabs(v) * scale;
  // A value so large that scaling overflows is returned unrounded.
  if (!std::isfinite(a)) return v;
  // The one half-up rounding of the engines, its guard the binary error of a (see
  // rounding_allowance): a decimal half rounds up and an exact value stays itself at any size.
  return sign * (round_half_up_units(a) / scale);
}

double length_between(double upper, double lower) {
  return shown_length(to_millimetre(upper) - to_millimetre(lower));
}

TrapezoidItems trapezoid_items(double p_top, double p_bottom) {
  // Comparisons use the rounded values, so 1.2344 and 1.2341 both become 1.234 and give one
  // rectangle.
  const double t = round_to_decimals(p_top, 3), b = round_to_decimals(p_bottom, 3);
  TrapezoidItems items;
  if (t == 0.0 && b == 0.0) return items;
  if (t == b) {
    items.rectangle = true;
    return items;
  }
  items.top_triangle = t != 0.0;
  items.bottom_triangle = b != 0.0;
  return items;
}

ActiveLoadPart active_load_part(double p_top, double p_bottom, double top, double bottom) {
  ActiveLoadPart part{true, p_top, p_bottom, top, bottom};
  // This check leaves a nonzero denominator in zero_level, since the two ends then differ in sign.
  // For example, p_top -2, p_bottom 6, top 5 and bottom 1 cut at 1 + 4 × 6 / 8 = 4.
  if (!(p_top >= 0.0 || p_bottom > 0.0)) return {};
  // Where the straight diagram is 0 (one end below 0, the other not, so they differ).
  const auto zero_level = [&] {
    return round_to_decimals(bottom + (top - bottom) * p_bottom / (p_bottom - p_top), 3);
  };
  if (p_top < 0.0) part.top = zero_level(), part.p_top = 0.0;
  if (p_bottom < 0.0) part.bottom = zero_level(), part.p_bottom = 0.0;
  return part;
}

TrapezoidItems active_trapezoid_items(double p_top, double p_bottom) {
  // The levels are passed as 0 because counting the items needs only the clipped intensities.
  const ActiveLoadPart part = active_load_part(p_top, p_bottom, 0.0, 0.0);
  if (!part.load) return {};
  return trapezoid_items(part.p_top, part.p_bottom);
}

namespace {
// Keeps neighbours cyclic for negative indices: wrap(-1, 4) is 3.
inline int wrap(int i, int count) { return ((i % count) + count) % count; }
}  // namespace

double compute_polygon_area_centroid(const double* x, const double* y, int count, double& cx,
                                     double& cy) {
  cx = cy = 0.0;
  if (count < 3 || x == nullptr || y == nullptr) return 0.0;
  double s = 0, sx = 0, sy = 0;
  for (int i = 0; i < count; ++i) {
    const double xp = x[wrap(i - 1, count)], xn = x[wrap(i + 1, count)];
    // s sums to twice the signed area; dividing by s itself cancels its sign, so either winding
    // gives the same point.
    const double t = (xp - xn) * y[i];
    s += t;
    sx += (xp + xn) * 0.5 * t;
    sy += y[i] * 0.5 * t;
  }
  const double area = std::fabs(s) * 0.5;
  // A zero area leaves (0, 0) rather than dividing by zero.
  if (area > 0.0) {
    cx = sx / s;
    cy = sy / s;
  }
  return area;
}

double round_shoelace_term(const double* x, const double* y, int count, int i) {
  if (count < 3 || i < 0 || i >= count || x == nullptr || y == nullptr) return 0.0;
  return round_to_decimals((x[wrap(i - 1, count)] - x[wrap(i + 1, count)]) * y[i], 8);
}

int transform_to_page(double x, double y, double x0, double y0, double c, double s, double k,
                      double ox, double oy, double& X, double& Y) {
  return transform_to_page_xy(x, y, x0, y0, c, s, k, k, ox, oy, X, Y);
}

int transform_to_page_xy(double x, double y, double x0, double y0, double c, double s,
                         double kx, double ky, double ox, double oy, double& X, double& Y) {
  const double dx = x - x0, dy = y - y0;
  // With c 1 and s 0 this is only scale and shift: 2 m right of the reference at k 100 lands 200
  // units right of ox.
  X = (dx * c + dy * s) * kx + ox;
  Y = (dy * c - dx * s) * ky + oy;
  return 0;
}

int get_case_range(const ConditionData& data, int& first, int& end) {
  switch (data.seismic_check) {
    case 0: first = CASE_NORMAL; end = 1; break;
    case 1: first = CASE_SEISMIC; end = 2; break;
    default: first = CASE_NORMAL; end = 2; break;
  }
  return 0;
}

int reset_surcharge_values(ConditionData& data) {
  if (data.surface_shape == 1) data.surface_slope_angle = 0.0;
  if (data.surface_shape == 0 && data.seismic_check == 0)
    data.surface_surcharge[CASE_SEISMIC] = 0.0;
  return 0;
}

void clear_array(void* buffer, long size) {
  // A size of 0 or a null buffer writes nothing.
  if (size < 0 || static_cast<unsigned long>(size) > kClearArrayLimit) show_error(60);
  if (size > 0 && buffer != nullptr) std::memset(buffer, 0, static_cast<std::size_t>(size));
}

}  // namespace qvt::engine
