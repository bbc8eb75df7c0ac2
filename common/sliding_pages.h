#pragma once
// The sliding report's 44 pages, held in one table by the program that writes their templates
// (data/tools/make_sliding_templates.cpp) and by MERITAN, which names and fills
// them: each page's name by its base, its friction rule and the option it was run with, and the
// fields of the vertical forces, of the resistances and of the safety factor, each with its
// number, the width of its place on the page (the generator's) and the width its value is set in
// (MERITAN's).
#include <initializer_list>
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

// A field of a sliding page: its number, the columns of its place on the page (the template's
// token, "{NN" to "}", is as wide as the place) and the columns MERITAN sets its value in
// (printf's width; 0 for a text, written as it is). A force's place is wider than its value where
// the page right-aligns it; a place is never narrower than its value.
struct SlidingField {
  int number = -1, place = 0, value = 0;
};

// The vertical forces and their sum ΣV, the same fields on every page that lists them (all but
// the floating clay's flat base). A term the options leave out takes a place as wide as its
// value, for the not-considered mark.
struct SlidingVerticalFields {
  SlidingField weight{1, 9, 9}, active{2, 9, 8}, active_adhesion{30, 9, 8},
      passive_adhesion{31, 9, 8}, passive_vertical{35, 9, 8}, other{32, 9, 8}, sum{40, 9, 9};
};

constexpr SlidingVerticalFields sliding_vertical_fields(SlidingBase base) {
  SlidingVerticalFields v;
  // The weight on an inclined base is set a column narrower in the same place.
  if (base == SlidingBase::inclined || base == SlidingBase::clay_inclined) v.weight.value = 8;
  return v;
}

// The fields of the resistance part, by the base (number -1 where a base's page has no such
// field): the required factor, the base's inclination, the friction angle or typed μ and the
// coefficient tan φ, the friction resistance R1, the base's shear strength with its note, its
// symbol and its product's symbol, the base's width (B, or B' on an inclined base) with the note
// of the slope length, the improved share a and the shear resistance R2, the mark and the
// subscript of the one that governs; on walls and lattices the same for the unimproved soil
// between the walls (Ws, μ, R1s, cs, B, as, R2s); on floating clay the cohesion c and the
// resistance R; and the sum H of the pages that work it out first: its terms, each after the
// first with the sign the sum takes, and its value, one text to the line's end (its value set in 9).
struct SlidingResistanceFields {
  SlidingField required{0, 7, 5}, theta{}, friction{}, coefficient{}, r1{}, tau{}, tau_note{},
      tau_symbol{}, tau_length{}, width{}, slope_note{}, share{}, r2{}, governing_mark{},
      governing{}, ws{}, friction_s{}, r1s{}, cs{}, width_s{}, share_s{}, r2s{},
      governing_mark_s{}, governing_s{}, cohesion{}, resistance{}, h_sum{42, 90, 9};
};

constexpr SlidingResistanceFields sliding_resistance_fields(SlidingBase base) {
  switch (base) {
    case SlidingBase::flat:
      return {.friction = {3, 5, 5}, .coefficient = {36, 9, 9}, .r1 = {4, 9, 9}, .tau = {5, 8, 8},
              .tau_note = {99, 60, 0}, .tau_symbol = {37, 6, 0}, .tau_length = {38, 6, 0},
              .width = {6, 7, 7}, .r2 = {7, 9, 9}, .governing_mark = {8, 4, 0},
              .governing = {9, 4, 0}};
    case SlidingBase::inclined:
      return {.theta = {41, 5, 5}, .friction = {3, 5, 5}, .coefficient = {36, 9, 9},
              .r1 = {4, 9, 9}, .tau = {5, 8, 8}, .tau_note = {99, 60, 0},
              .tau_symbol = {37, 6, 0}, .tau_length = {38, 7, 0}, .width = {6, 7, 7},
              .slope_note = {80, 30, 0}, .r2 = {7, 9, 9}, .governing_mark = {8, 4, 0},
              .governing = {9, 4, 0}};
    case SlidingBase::wall:
      return {.friction = {3, 5, 5}, .coefficient = {36, 9, 9}, .r1 = {4, 9, 9}, .tau = {5, 8, 7},
              .width = {6, 7, 7}, .share = {7, 7, 7}, .r2 = {8, 9, 9}, .governing_mark = {9, 4, 0},
              .governing = {10, 4, 0}, .ws = {11, 9, 8}, .friction_s = {12, 5, 5},
              .r1s = {13, 9, 8}, .cs = {14, 8, 8}, .width_s = {15, 8, 8}, .share_s = {16, 8, 8},
              .r2s = {17, 9, 8}, .governing_mark_s = {18, 4, 0}, .governing_s = {19, 4, 0}};
    case SlidingBase::clay_flat:
      return {.width = {2, 7, 7}, .cohesion = {1, 8, 7}, .resistance = {3, 9, 9}};
    case SlidingBase::clay_inclined:
      return {.theta = {41, 5, 5}, .width = {6, 7, 7}, .slope_note = {80, 30, 0},
              .cohesion = {5, 8, 7}, .resistance = {7, 9, 9}};
  }
  return {};
}

// The safety factor's working in numbers, from its first bracket to its value, one text the
// engine writes whole so that no blank stands inside a bracket whatever its operands' widths.
inline constexpr SlidingField kSlidingFactorWorkingField{43, 90, 0};

// The fields of the safety factor part: the resistances, the horizontal forces (the inertia
// force and the dynamic water on seismic pages only: number -1 elsewhere, as the wall's Rs
// elsewhere), the factor, its mark, the required factor and the verdict.
struct SlidingSafetyFields {
  SlidingField pp, r, rs, inertia, active, water, dynamic, other, fs, mark, required, verdict;
};

namespace sliding_detail {
// Every force of the part has a place of nine columns; R is set in nine, the others in eight,
// the inertia force in `inertia_value`. The factor and the required factor take six.
constexpr SlidingSafetyFields safety_fields(const int (&n)[12], int inertia_value) {
  const auto force = [](int number, int value) { return SlidingField{number, 9, value}; };
  return {force(n[0], 8),  force(n[1], 9),  force(n[2], 8), force(n[3], inertia_value),
          force(n[4], 8),  force(n[5], 8),  force(n[6], 8), force(n[7], 8),
          {n[8], 6, 6},    {n[9], 4, 0},    {n[10], 6, 6},  {n[11], 6, 0}};
}
}  // namespace sliding_detail

constexpr SlidingSafetyFields sliding_safety_fields(SlidingBase base, bool seismic) {
  using sliding_detail::safety_fields;
  switch (base) {
    case SlidingBase::clay_flat:
      return seismic ? safety_fields({4, 5, -1, 8, 6, 7, 34, 33, 9, 10, 11, 12}, 6)
                     : safety_fields({4, 5, -1, -1, 6, 7, -1, 33, 8, 9, 10, 11}, 6);
    case SlidingBase::wall:
      return seismic ? safety_fields({20, 21, 22, 25, 23, 24, 34, 33, 26, 27, 28, 29}, 8)
                     : safety_fields({20, 21, 22, -1, 23, 24, -1, 33, 25, 26, 27, 28}, 8);
    default:
      return seismic ? safety_fields({10, 11, -1, 14, 12, 13, 34, 33, 15, 16, 17, 18}, 6)
                     : safety_fields({10, 11, -1, -1, 12, 13, -1, 33, 14, 15, 16, 17}, 6);
  }
}

namespace sliding_detail {
// A field a page has fits: its token "{NN}" at least, its value no wider than its place.
constexpr bool fits(const SlidingField& f) {
  return f.number < 0 || (f.number <= 99 && f.place >= 4 && f.value >= 0 && f.value <= f.place);
}
constexpr bool every_value_fits() {
  for (const SlidingBase base : {SlidingBase::flat, SlidingBase::inclined, SlidingBase::wall,
                                 SlidingBase::clay_flat, SlidingBase::clay_inclined}) {
    const SlidingVerticalFields v = sliding_vertical_fields(base);
    const SlidingResistanceFields r = sliding_resistance_fields(base);
    for (const SlidingField& f :
         {v.weight, v.active, v.active_adhesion, v.passive_adhesion, v.passive_vertical, v.other,
          v.sum, r.required, r.theta, r.friction, r.coefficient, r.r1, r.tau, r.tau_note,
          r.tau_symbol, r.tau_length, r.width, r.slope_note, r.share, r.r2, r.governing_mark,
          r.governing, r.ws, r.friction_s, r.r1s, r.cs, r.width_s, r.share_s, r.r2s,
          r.governing_mark_s, r.governing_s, r.cohesion, r.resistance, r.h_sum})
      if (!fits(f)) return false;
    for (const bool seismic : {false, true}) {
      const SlidingSafetyFields s = sliding_safety_fields(base, seismic);
      for (const SlidingField& f : {s.pp, s.r, s.rs, s.inertia, s.active, s.water, s.dynamic,
                                    s.other, s.fs, s.mark, s.required, s.verdict})
        if (!fits(f)) return false;
    }
  }
  // The factor's working, on every page.
  return fits(kSlidingFactorWorkingField);
}
static_assert(every_value_fits(), "a sliding page's value is wider than its place");
}  // namespace sliding_detail

}  // namespace qvt
