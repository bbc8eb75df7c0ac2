#pragma once
// Rounding to a unit, one routine for the engines and for the front end's checks that must
// round as the engines do (the improved body's lowest points that close the soil layers).

namespace qvt {

// Value rounded to a whole multiple of unit by the rule of mode, worked on the magnitude with
// the sign put back (every mode is symmetric about zero):
//   0  nearest; a fraction within 0.4999..0.5001 of the unit is a half and goes to the even
//      multiple (with the allowance for binary error of rounding_allowance);
//   1  down, with a tolerance of a thousandth of the unit;
//   2  up, with the same tolerance;
//   3  nearest on the first decimal of value/unit, a half on exactly one decimal going to the
//      even multiple; more decimals round half up;
//   9  the value itself, whatever the unit;
//   any other mode: the first decimal of value/unit alone decides, a 5 going to the even side.
// A unit of 0 (never passed by the engines) and a value that is not finite return the value.
double round_to_unit(double value, double unit, int mode);

// The allowance for binary error of a rounding to the nearest whole unit: a fraction of q (a
// magnitude counted in units, q >= 0) that falls short of one half by no more than it counts
// as a half. A decimal half computed from decimal
// operands (0.5 x 4103.9 x 2.03 x 1000 = 4165458.5) comes out of the binary arithmetic a few
// units in its last place below the half; eight such units of q cover it at every size. The
// allowance grows with q, as its binary error does, but never beyond 1/16 of the unit, so
// that a number held exactly (1e14) is never pushed up to the next unit and a decimal just
// below the half (a fraction of 0.4) stays below it.
double rounding_allowance(double q);

// q (a magnitude in units, q >= 0) rounded to the nearest whole unit, a half (within the
// allowance above) up. From 2^52 on every double is already whole and comes back as it is.
double round_half_up_units(double q);

// A level, a coordinate or a length to the millimetre, as a box shows it and a page prints it
// (halves away from zero, with the allowance above). A section is typed to the millimetre, so a
// level read from a file is taken to the millimetre once (millimetre_as_read, below), and any
// two levels are compared as they print: -20.310 typed and -20.310 made by arithmetic far from
// the datum are one level, whatever bits the arithmetic left below the millimetre.
double to_millimetre(double value);
// A level, a coordinate or a length as a file's text gives it, taken to the millimetre once
// where it is read: a half goes up (towards +infinity), with the allowance above for a decimal
// half the binary value falls short of (-0.0005 reads as 0.000, 15.9995 as 16.000). A rule
// that took halves away from zero would tear a section apart that stands half a millimetre
// off the grid: moved by -0.0005 m, a body from 0 to 16 m would read from -0.001 to 16.000.
// Halves up move every point of such a section by the same millimetre or none, so widths,
// heights and the order of levels are those of the section typed to the millimetre.
double millimetre_as_read(double value);
// Two levels that print alike are one level.
inline bool same_level(double a, double b) { return to_millimetre(a) == to_millimetre(b); }
// a stands above b as the two print.
inline bool level_above(double a, double b) { return to_millimetre(a) > to_millimetre(b); }
// a stands on b or above it as the two print.
inline bool level_at_or_above(double a, double b) { return to_millimetre(a) >= to_millimetre(b); }

}  // namespace qvt
