#pragma once
// The engines' one rounding routine and the plane geometry they share: line intersection and
// the cross product of two directions. Plain computations, no allocation, no error reporting.

#include "common/unit_rounding.h"

namespace qvt::engine {

// The one rounding routine, shared with the front end's checks (common/unit_rounding.h).
using ::qvt::round_to_unit;

// The point at `arm` from `origin` (the toe), the arm rounded to the millimetre: a centroid is
// rounded as the distance it is multiplied with, not as an absolute coordinate, whose
// rounding would move the arm by a millimetre with where the section stands (a body 8.993 m
// wide has its centre 4.4965 m from its edge). With the origin at 0 it is the coordinate
// rounded.
inline double point_at_rounded_arm(double origin, double arm) {
  return origin + round_to_unit(arm, 0.001, 0);
}

// z component of the cross product of the direction P1->P2 with the direction P3->P4:
// (x2 - x1)(y4 - y3) - (y2 - y1)(x4 - x3).
double compute_cross_product(double x1, double y1, double x2, double y2, double x3, double y3,
                             double x4, double y4);

// Intersection of the line through P1, P2 with the line through P3, P4.
// Returns -1 for parallel lines (|cross product| < 1e-10; x and y are then 0), otherwise
// 0 when the point lies on both segments (ends included), 1 outside the first segment only,
// 2 outside the second only, 3 outside both.
int intersect_lines(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                    double y4, double& x, double& y);

}  // namespace qvt::engine
