#include "engines/common/rounding_geometry.h"

#include <cmath>

namespace qvt::engine {

double compute_cross_product(double x1, double y1, double x2, double y2, double x3, double y3,
                             double x4, double y4) {
  return (x2 - x1) * (y4 - y3) - (y2 - y1) * (x4 - x3);
}

int intersect_lines(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                    double y4, double& x, double& y) {
  x = 0.0;
  y = 0.0;
  const double c = compute_cross_product(x1, y1, x2, y2, x3, y3, x4, y4);
  if (std::fabs(c) < 1e-10) return -1;

  // t runs along P1->P2 (0 at P1, 1 at P2), s along P3->P4.
  const double t = compute_cross_product(x1, y1, x3, y3, x3, y3, x4, y4) / c;
  const double s = compute_cross_product(x3, y3, x1, y1, x1, y1, x2, y2) /
                   compute_cross_product(x3, y3, x4, y4, x1, y1, x2, y2);
  // The point is taken on the line whose parameter is smaller in magnitude.
  if (std::fabs(s) >= std::fabs(t)) {
    x = (1.0 - t) * x1 + t * x2;
    y = (1.0 - t) * y1 + t * y2;
  } else {
    x = (1.0 - s) * x3 + s * x4;
    y = (1.0 - s) * y3 + s * y4;
  }
  int code = 0;
  if (t < 0.0 || t > 1.0) code += 1;
  if (s < 0.0 || s > 1.0) code += 2;
  return code;
}

}  // namespace qvt::engine
