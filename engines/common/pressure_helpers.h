#pragma once
// Small routines the earth pressure engine and the engines after it share: decimal rounding
// with a guard against binary representation error, the area and centroid of a closed outline,
// one rounded shoelace term, world-to-page transforms of the figures, the load-case range of a
// run, the surcharge reset after reading the conditions, and a bounded zero-fill. Results must
// agree to the last digit in every engine that uses them: printed values and figure
// coordinates are derived from them.
#include "engines/common/condition_data.h"

#include <cstddef>

namespace qvt::engine {

// v rounded to n decimals (n a whole number, may be 0), halves away from zero. The allowance
// for binary error of common/unit_rounding.h is allowed for, so that a decimal half
// stored or computed slightly below its value (2.675, 0.5 x 4103.9 x 2.03) still rounds up
// while an exact value (100000000000.000) stays itself, at every size a section gives.
// Not the same as round_to_unit, which takes halves to the even neighbour: 2.0025 gives 2.003
// here and 2.002 there.
double round_to_decimals(double v, double n);

// A height, a depth or an arm, a difference of two levels or of two x, to the six decimals the
// tables can show it with: the binary noise two coordinates far from the datum leave in their
// difference then never tips a force or a moment that sits on a decimal half (1/2 x 32.985 x
// 10.600 = 174.8205 is 174.821 wherever the section stands).
inline double shown_length(double difference) { return round_to_decimals(difference, 6); }

// The height from level `lower` up to level `upper` (negative when `lower` stands higher),
// worked from the two levels as they print (to_millimetre): a level made by arithmetic (the
// seabed less 10 m, a record's top less its thickness) is a whole number of millimetres from
// a typed one, so a depth of exactly 10 m is 10.0 wherever the section stands.
double length_between(double upper, double lower);

// The cohesion of a clay at level z, unrounded: given at the cohesion reference level, it grows by
// the gradient with the depth below it, a depth worked as a length (shown_length) so that a base
// on a decimal half of the cohesion gives the same cb wherever the section stands. Each engine
// rounds it as its page prints it.
inline double cohesion_at_level(double reference_level, double z, double gradient,
                                double cohesion) {
  return shown_length(reference_level - z) * gradient + cohesion;
}

// The load items the pressure diagram of one record gives, by its intensities at the top and
// the bottom rounded to 0.001: none when both round to 0, one rectangle when they round alike,
// else a triangle on each end that does not round to 0 (the trapezoid split along its
// diagonal). The earth pressure engine makes its items by this rule and the report engine walks
// its tables by it, so a table never holds fewer items than its rows (a layer a millimetre
// thick has ends that may round alike in one diagram and not in another).
struct TrapezoidItems {
  bool rectangle = false, top_triangle = false, bottom_triangle = false;
  int count() const { return rectangle ? 1 : int{top_triangle} + int{bottom_triangle}; }
};
TrapezoidItems trapezoid_items(double p_top, double p_bottom);
// The part of an active earth pressure diagram that loads the wall, which carries no tension:
// the record from level `top` (intensity p_top) to `bottom` (p_bottom) gives no load when its top
// is below 0 and its bottom not above 0; otherwise the diagram is cut where it crosses 0, the
// level of the cut rounded to 0.001 and the negative end taken as 0. The earth pressure engine
// makes its items of this part and the report engine counts them by it (active_trapezoid_items).
struct ActiveLoadPart {
  bool load = false;
  double p_top = 0, p_bottom = 0, top = 0, bottom = 0;
};
ActiveLoadPart active_load_part(double p_top, double p_bottom, double top, double bottom);
// trapezoid_items of the active load part of a record (none where it gives no load).
TrapezoidItems active_trapezoid_items(double p_top, double p_bottom);

// Area of the closed outline of `count` points (indices cyclic) and its label point (cx, cy)
// by the sums the figures have always used: exact for outlines with horizontal and vertical
// edges only; for inclined edges it is merely a point inside to put a label on, never a true
// centroid (the triangle (0,0), (3,0), (0,3) gives (1.5, 1.5), not (1, 1)). Fewer than three
// points, or a zero area, give 0 and (0, 0).
double compute_polygon_area_centroid(const double* x, const double* y, int count, double& cx,
                                     double& cy);

// (x[i-1] - x[i+1]) * y[i] with cyclic indices, rounded to 8 decimals. 0 for fewer than three
// points or an index outside 0..count-1.
double round_shoelace_term(const double* x, const double* y, int count, int i);

// World point (x, y) in m to page units: relative to the figure's reference point (x0, y0),
// rotated by the cosine c and sine s, scaled by k (or kx, ky) and moved to the page position
// (ox, oy) of the reference point.
int transform_to_page(double x, double y, double x0, double y0, double c, double s, double k,
                      double ox, double oy, double& X, double& Y);
int transform_to_page_xy(double x, double y, double x0, double y0, double c, double s,
                         double kx, double ky, double ox, double oy, double& X, double& Y);

// The load cases a run computes, first .. end - 1: seismic_check 0 the normal case only, 1 the
// seismic case only, anything else both.
int get_case_range(const ConditionData& data, int& first, int& end);

// Right after the conditions are read: an arbitrary ground surface has no slope angle; a
// straight surface in a normal-only run has no seismic surface surcharge.
int reset_surcharge_values(ConditionData& data);

// The largest block clear_array zero-fills.
inline constexpr std::size_t kClearArrayLimit = 65000;

// Sets size bytes to zero. A size above kClearArrayLimit (or negative) is refused with message
// 60 and the engine stops.
void clear_array(void* buffer, long size);

}  // namespace qvt::engine
