#pragma once
// Rounding to a unit, one routine for the engines and for the front end's checks that must
// round as the engines do (the improved body's lowest points that close the soil layers).

namespace qvt {

// Value rounded to a whole multiple of unit by the rule of mode, worked on the magnitude with
// the sign put back (every mode is symmetric about zero):
//   0  nearest; a fraction within 0.4999..0.5001 of the unit is a half and goes to the even
//      multiple (with an allowance at the fifteenth significant digit);
//   1  down, with a tolerance of a thousandth of the unit;
//   2  up, with the same tolerance;
//   3  nearest on the first decimal of value/unit, a half on exactly one decimal going to the
//      even multiple; more decimals round half up;
//   9  the value itself, whatever the unit;
//   any other mode: the first decimal of value/unit alone decides, a 5 going to the even side.
// A unit of 0 (never passed by the engines) and a value that is not finite return the value.
double round_to_unit(double value, double unit, int mode);

}  // namespace qvt
