#pragma once
// The sliding report's 44 pages, held in one table by the program that writes their templates
// (data/tools/make_sliding_templates.cpp) and by MERITAN, which names and fills
// them: each page's name by its base, its friction rule and the option it was run with, and the
// field numbers of the vertical forces, of the resistances and of the safety factor.
#include <string>

namespace qvt {

// The base a sliding page works with: a block's flat or inclined base on friction ground, walls
// or a lattice on friction ground, and floating clay under a flat (also walls and lattices) or an
// inclined base.
enum class SlidingBase { flat, inclined, wall, clay_flat, clay_inclined };
// Which vertical forces the options leave out of ΣV.
enum class SlidingOption { neither, passive, backfill };

namespace sliding_detail {
// [friction ground: flat, inclined, wall][tan φ, μ][neither, passive, backfill]
inline constexpr const char* kFrictionPages[3][2][3] = {
    {{"KAT01", "KA0BK", "KAT1e"}, {"KA01M", "KA0BM", "KA1eM"}},
    {{"KAT03", "KA3BK", "KAT3e"}, {"KA03M", "KA3BM", "KA3eM"}},
    {{"KAT11", "KA1BK", "KAT4e"}, {"KA11M", "KA1BM", "KA4eM"}}};
inline constexpr const char* kClayInclinedPages[3] = {"KAT5A", "KAT5M", "KAT5N"};
}  // namespace sliding_detail

// The page's name without its extension: "JY_" (normal) or "JS_" (seismic) and its code. A
// floating clay's flat base has one page whatever the friction rule and the options.
inline std::string sliding_page_name(SlidingBase base, bool tan_phi, SlidingOption option,
                                     bool seismic) {
  const int o = static_cast<int>(option);
  const char* code = "KAT02";
  switch (base) {
    case SlidingBase::flat:
    case SlidingBase::inclined:
    case SlidingBase::wall:
      code = sliding_detail::kFrictionPages[static_cast<int>(base)][tan_phi ? 0 : 1][o];
      break;
    case SlidingBase::clay_flat: break;
    case SlidingBase::clay_inclined: code = sliding_detail::kClayInclinedPages[o]; break;
  }
  return std::string(seismic ? "JS_" : "JY_") + code;
}

// The vertical forces and their sum ΣV, the same fields on every page that lists them (all but
// the floating clay's flat base).
struct SlidingVerticalFields {
  int weight = 1, active = 2, active_adhesion = 30, passive_adhesion = 31, passive_vertical = 35,
      other = 32, sum = 40;
};
inline constexpr SlidingVerticalFields kSlidingVerticalFields{};

// The fields of the resistance part, by the base (-1 where a base's page has no such field): the
// required factor, the base's inclination, the friction angle or typed μ and the coefficient
// tan φ, the friction resistance R1, the base's shear strength with its note, its symbol and its
// product's symbol, the base's width (B, or B' on an inclined base) with the note of the slope
// length, the improved share a and the shear resistance R2, the mark and the subscript of the one
// that governs; on walls and lattices the same for the unimproved soil between the walls (Ws, μ,
// R1s, cs, B, as, R2s); on floating clay the cohesion c and the resistance R; and the sum H of
// the pages that work it out first.
struct SlidingResistanceFields {
  int required = 0, theta = -1, friction = -1, coefficient = -1, r1 = -1, tau = -1, tau_note = -1,
      tau_symbol = -1, tau_length = -1, width = -1, slope_note = -1, share = -1, r2 = -1,
      governing_mark = -1, governing = -1, ws = -1, friction_s = -1, r1s = -1, cs = -1,
      width_s = -1, share_s = -1, r2s = -1, governing_mark_s = -1, governing_s = -1, cohesion = -1,
      resistance = -1, h_sum = 42;
};

constexpr SlidingResistanceFields sliding_resistance_fields(SlidingBase base) {
  switch (base) {
    case SlidingBase::flat:
      return {.friction = 3, .coefficient = 36, .r1 = 4, .tau = 5, .tau_note = 99, .tau_symbol = 37,
              .tau_length = 38, .width = 6, .r2 = 7, .governing_mark = 8, .governing = 9};
    case SlidingBase::inclined:
      return {.theta = 41, .friction = 3, .coefficient = 36, .r1 = 4, .tau = 5, .tau_note = 99,
              .tau_symbol = 37, .tau_length = 38, .width = 6, .slope_note = 80, .r2 = 7,
              .governing_mark = 8, .governing = 9};
    case SlidingBase::wall:
      return {.friction = 3, .coefficient = 36, .r1 = 4, .tau = 5, .width = 6, .share = 7, .r2 = 8,
              .governing_mark = 9, .governing = 10, .ws = 11, .friction_s = 12, .r1s = 13,
              .cs = 14, .width_s = 15, .share_s = 16, .r2s = 17, .governing_mark_s = 18,
              .governing_s = 19};
    case SlidingBase::clay_flat: return {.width = 2, .cohesion = 1, .resistance = 3};
    case SlidingBase::clay_inclined:
      return {.theta = 41, .width = 6, .slope_note = 80, .cohesion = 5, .resistance = 7};
  }
  return {};
}

// The safety factor's working in numbers, from its first bracket to its value, one text the
// engine writes whole so that no blank stands inside a bracket whatever its operands' widths.
inline constexpr int kSlidingFactorWorkingField = 43;

// The fields of the safety factor part: the resistances, the horizontal forces (the inertia
// force and the dynamic water on seismic pages only: -1 elsewhere, as the wall's Rs elsewhere),
// the factor, its mark, the required factor and the verdict.
struct SlidingSafetyFields {
  int pp, r, rs, inertia, active, water, dynamic, other, fs, mark, required, verdict;
};

constexpr SlidingSafetyFields sliding_safety_fields(SlidingBase base, bool seismic) {
  switch (base) {
    case SlidingBase::clay_flat:
      return seismic ? SlidingSafetyFields{4, 5, -1, 8, 6, 7, 34, 33, 9, 10, 11, 12}
                     : SlidingSafetyFields{4, 5, -1, -1, 6, 7, -1, 33, 8, 9, 10, 11};
    case SlidingBase::wall:
      return seismic ? SlidingSafetyFields{20, 21, 22, 25, 23, 24, 34, 33, 26, 27, 28, 29}
                     : SlidingSafetyFields{20, 21, 22, -1, 23, 24, -1, 33, 25, 26, 27, 28};
    default:
      return seismic ? SlidingSafetyFields{10, 11, -1, 14, 12, 13, 34, 33, 15, 16, 17, 18}
                     : SlidingSafetyFields{10, 11, -1, -1, 12, 13, -1, 33, 14, 15, 16, 17};
  }
}

}  // namespace qvt
