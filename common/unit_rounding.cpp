#include "common/unit_rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qvt {
namespace {

// The first decimal digit of q decides the last step: above 5 up, below 5 down, 5 to the even
// neighbour. m is q rounded down with the usual thousandth of tolerance.
double round_on_first_decimal(double q, double m) {
  const double k = std::fmod(std::floor(10.0 * q + 0.001), 10.0);
  if (k > 5.0) return m + 1.0;
  if (k == 5.0) return std::fmod(m, 2.0) != 0.0 ? m + 1.0 : m;
  return m;
}

// From 2^52 on a double has no fraction: q is already whole.
constexpr double kWholeFrom = 4503599627370496.0;  // 2^52

}  // namespace

double rounding_allowance(double q) {
  if (!(q > 0.0) || !std::isfinite(q)) return 0.0;
  const double ulp = std::nextafter(q, std::numeric_limits<double>::infinity()) - q;
  return std::min(8.0 * ulp, 1.0 / 16.0);
}

double round_half_up_units(double q) {
  if (!(q < kWholeFrom)) return q;
  // The fraction is taken apart first: it is exact, and adding the half and the allowance to
  // it, not to q, cannot round to q's even neighbour where q has few bits below the point.
  const double whole = std::floor(q);
  return q - whole >= 0.5 - rounding_allowance(q) ? whole + 1.0 : whole;
}

double to_millimetre(double value) {
  if (value == 0.0 || !std::isfinite(value)) return value == 0.0 ? 0.0 : value;
  const double q = std::fabs(value) * 1000.0;
  if (!std::isfinite(q)) return value;
  const double mm = round_half_up_units(q) / 1000.0;
  return value < 0.0 && mm != 0.0 ? -mm : mm;
}

double millimetre_as_read(double value) {
  const double q = value * 1000.0;
  if (!std::isfinite(q) || std::fabs(q) >= kWholeFrom) return value;
  // The fraction above the millimetre below q is exact, a negative q's too. A level the front
  // end moved by arithmetic carries its operands' error, larger than its own ulps where they
  // cancel (-0.468 + 0.5685 is stored as 0.10049999999999987): a millionth of a millimetre,
  // far above that error for any level of a section and far below any typed digit, is allowed.
  const double below = std::floor(q);
  const double allowance = std::max(rounding_allowance(std::fabs(q)), 1e-6);
  const double mm = q - below >= 0.5 - allowance ? below + 1.0 : below;
  return mm == 0.0 ? 0.0 : mm / 1000.0;
}

double round_to_unit(double value, double unit, int mode) {
  if (mode == 9) return value;
  if (unit == 0.0) return value;
  double q = value / unit;
  if (!std::isfinite(q)) return value;
  double sign = 1.0;
  if (q < 0.0) {
    sign = -1.0;
    q = -q;
  }

  double m = 0.0;
  switch (mode) {
    case 0: {
      if (q == 0.0) return 0.0;
      if (q >= kWholeFrom) return value;  // already whole in units
      // The same allowance for binary error as the half-up rounding's.
      const double eps = rounding_allowance(q);
      const double t = std::floor(q);
      const double d = q - t;
      if (d > 0.4999 && d < 0.5001)
        m = std::fmod(t, 2.0) == 0.0 ? t : t + 1.0;
      else
        m = d >= 0.5 - eps ? t + 1.0 : t;
      break;
    }
    case 1:
      m = std::floor(q + 0.001);
      break;
    case 2:
      m = std::floor(q - 0.001) + 1.0;
      break;
    case 3: {
      m = std::floor(q + 0.001);
      // Digits beyond the first decimal leave a fraction above 0.001 here. The test allows for
      // the binary form of one-decimal values (10 * 2.5 + 0.001 leaves 0.0010000000000012), which
      // would otherwise count as having further digits and lose the half-to-even rule.
      const double f = 10.0 * q + 0.001;
      if (f - std::floor(f) > 0.001 + 1e-6)
        m = std::floor(q + 0.501);  // digits beyond the first decimal: plain half up
      else
        m = round_on_first_decimal(q, m);
      break;
    }
    default:
      m = round_on_first_decimal(q, std::floor(q + 0.001));
      break;
  }
  return m * sign * unit;
}

}  // namespace qvt
