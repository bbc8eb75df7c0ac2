#pragma once
// A whole section moved along x and up or down in y, every block, level, water level, point and
// range with it, and what its run must give: every result the one of the section where it
// stood, a coordinate or a level printed differing from it by the shift alone, a moment about
// the origin by its force times the shift. No test framework: the shift tests
// (section_shift_model_test.cpp) and the sweep (sweep.cpp) share it.
#include "common/numtext.h"
#include "common/result_chain_base.h"
#include "common/textfile.h"
#include "common/unit_rounding.h"
#include "engines/common/result_chain_file.h"
#include "engines/common/tests/engine_runs.h"
#include "engines/common/tests/section_move.h"
#include "frontend/model/block_outline.h"
#include "frontend/model/project.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

namespace qvt::report_testing {

namespace fs = std::filesystem;
namespace model = qvt::model;

using engine::testing::Shift;
using engine::testing::shift_name;
using engine::testing::shift_section;

// The numbers of a text line and what stands between them.
struct Tokens {
  std::string skeleton;
  std::vector<std::string> numbers;
};

inline Tokens tokens(const std::string& line) {
  static const std::regex number(R"([-+]?[0-9]+(\.[0-9]+)?)");
  Tokens t;
  std::size_t at = 0;
  for (auto it = std::sregex_iterator(line.begin(), line.end(), number);
       it != std::sregex_iterator(); ++it) {
    t.skeleton += line.substr(at, static_cast<std::size_t>(it->position()) - at);
    t.skeleton += '#';
    t.numbers.push_back(it->str());
    at = static_cast<std::size_t>(it->position() + it->length());
  }
  t.skeleton += line.substr(at);
  // Blanks only set a value in its field, and a longer coordinate set narrower ("$N") takes
  // fewer of them.
  std::erase(t.skeleton, ' ');
  for (std::size_t at; (at = t.skeleton.find("$N")) != std::string::npos;) t.skeleton.erase(at, 2);
  // A negative term of a working stands in brackets: "－ (-10.000)", a level moved above the
  // datum without them.
  std::erase(t.skeleton, '(');
  std::erase(t.skeleton, ')');
  return t;
}

inline int decimals(const std::string& n) {
  const auto dot = n.find('.');
  return dot == std::string::npos ? 0 : static_cast<int>(n.size() - dot - 1);
}

// The magnitudes of printed numbers (0.001 and more), sorted: the forces a moment's change may
// be made of.
inline std::vector<double> printed_magnitudes(const std::vector<std::string>& numbers) {
  std::vector<double> out;
  for (const std::string& n : numbers)
    if (const double v = std::fabs(std::strtod(n.c_str(), nullptr)); v >= 0.001) out.push_back(v);
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// A number of the moved section is the one at 0, exactly as printed; or a coordinate or level
// moved by dx or dy (a depth, written without its sign, the other way), exactly to the digits
// printed; or what one of the rules below allows, each for its reason:
//   - kCoarseCoordinate: a coordinate printed to fewer decimals than the shift has is rounded
//     at 0 and moved, each by half a unit of its last digit;
//   - kMomentAboutOrigin: a moment about the section's origin (x = 0, y = 0) moves by its force
//     times dx or dy. The force is one printed beside it (`group_forces`: its row, or its record
//     group in print data), or, below a kilometre, one the file prints elsewhere at 0
//     (`file_forces`, with five last digits more for a moment that is a sum of rounded terms);
//     a printed force is its true value to the thousandth and each moment is rounded to its
//     last digit, so the moment may miss the printed force times the shift by a unit of that
//     digit and half a thousandth times the shift;
//   - kAreaTerm: a term of a polygon's area (x1 y2 - x2 y1, four decimals and more) moves by a
//     side's run times the shift, a number of four decimals.
// Nothing else passes: a number off by one unit of its last digit is a fault (the size of every
// rounding fault found so far), and a multiple of the shift by any number of four decimals
// would let a value 0.5 off pass at a shift of 5,000 m.
inline constexpr const char* kCoarseCoordinate = "a coordinate printed coarser than the shift";
inline constexpr const char* kMomentAboutOrigin = "a moment about the origin";
inline constexpr const char* kAreaTerm = "a term of a polygon's area";
// A figure's place on its sheet, a whole unit of the plotter's grid worked from coordinates, may
// round to the next unit where the section stands elsewhere: one unit of that grid is the
// picture's own rounding, never a number the engineer reads.
inline constexpr const char* kFigureGrid = "a figure's grid unit";
// A figure's text is placed by a placer that keeps it clear of the texts and lines drawn before
// it, and leads it out on a line of its own where it finds no room: once a record before it
// moved by a grid unit or a text before it changed, the texts' places (their "K" records) and the
// lines drawn after it may stand elsewhere, and a text led out in one and not in the other
// adds lines: the texts themselves, in the order drawn, stay the same; only their places are
// the picture's own, never a number the engineer reads.
inline constexpr const char* kPlacedText = "a text's place set by the placer";
// The engines round a value within a ten-thousandth of a unit of a half to its even neighbour
// (round_to_unit, mode 0): a quotient of two printed numbers (a centroid's x = its moment / its
// weight) at such a half rounds to the even neighbour at 0 and moved, and a shift of an odd
// number of units makes the other neighbour the even one. Taken only where the moved number and
// the one at 0 moved are the two neighbours of a half, both even in units of their last digit,
// and a quotient of two printed numbers of the row at 0 lies within that ten-thousandth of it.
inline constexpr const char* kHalfToEven = "a quotient at a half rounded to the even neighbour";

// The rule that lets `moved` stand for `at_zero`: "" when they are the same number or a
// coordinate moved exactly, the rule's name when one of the rules allows it, nullopt when none.
inline std::optional<std::string> moved_by_rule(const std::string& at_zero, const std::string& moved,
                                                Shift s, const std::vector<double>& group_forces,
                                                const std::vector<double>& file_forces) {
  if (at_zero == moved) return "";
  const double a = std::strtod(at_zero.c_str(), nullptr), b = std::strtod(moved.c_str(), nullptr);
  // A working figure of eight or nine decimals (an area summed from terms of coordinates
  // 98,000 m out) is held to the seventh: a double carries some 16 digits in all.
  const int places = std::min(decimals(at_zero), decimals(moved));
  const double digit = std::pow(10.0, -std::min(places, 7));
  // Binary error of the difference of two printed numbers: far below any printed digit.
  const double exact = digit * 1e-3;
  const double d = b - a;
  if (a == b && decimals(at_zero) == decimals(moved)) return "";
  // Whether |d| is a force of `forces` (sorted magnitudes) times the shift, within `slack`.
  const auto made_of = [&](const std::vector<double>& forces, double shift, double slack) {
    const double f = std::fabs(d / shift), spread = slack / std::fabs(shift);
    const auto from = std::lower_bound(forces.begin(), forces.end(), f - spread);
    return from != forces.end() && *from <= f + spread;
  };
  for (double shift : {s.dx, s.dy}) {
    if (shift == 0) continue;
    if (std::fabs(d - shift) <= exact || std::fabs(d + shift) <= exact) return "";
    // The shift is whole millimetres (a half-millimetre shift is compared as the millimetres
    // the engines read it to).
    const bool coarse = digit > 0.001 * 1.0001;
    if (coarse && (std::fabs(d - shift) <= digit * 1.0001 || std::fabs(d + shift) <= digit * 1.0001))
      return std::string(kCoarseCoordinate);
    const double force_rounding = digit * 1.0001 + 0.0005 * std::fabs(shift);
    if (made_of(group_forces, shift, force_rounding)) return std::string(kMomentAboutOrigin);
    if (places >= 4) {
      const double run = std::round(d / shift * 10000) / 10000;
      if (std::fabs(d - run * shift) <= digit * 1.0001) return std::string(kAreaTerm);
    }
    if (std::fabs(shift) < 1000 && made_of(file_forces, shift, force_rounding + 5 * digit))
      return std::string(kMomentAboutOrigin);
    const double lo = std::min(a, b - shift), hi = std::max(a, b - shift);
    const auto even = [&](double v) { return std::fmod(std::round(std::fabs(v) / digit), 2.0) == 0.0; };
    if (std::fabs(hi - lo - digit) <= exact && even(a) && even(b)) {
      const double half = std::fabs(lo + hi) / 2;
      for (const double m : group_forces)
        for (const double f : group_forces)
          if (std::fabs(m / f - half) <= 1.0001e-4 * digit) return std::string(kHalfToEven);
    }
  }
  return std::nullopt;
}

inline bool same_or_moved(const std::string& at_zero, const std::string& moved, Shift s,
                          const std::vector<double>& group_forces,
                          const std::vector<double>& file_forces) {
  return moved_by_rule(at_zero, moved, s, group_forces, file_forces).has_value();
}

// The numbers of each line's group at 0: a print data file's records from one "$" record to
// the next (a table row's fields), or the line itself in any other file (a generated table's
// row, a figure's record).
inline std::vector<std::vector<double>> group_numbers(const std::vector<Tokens>& lines,
                                                      const std::vector<std::string>& texts,
                                                      bool print_data) {
  std::vector<std::vector<double>> out(lines.size());
  std::size_t first = 0;
  for (std::size_t i = 0; i <= lines.size(); ++i) {
    const bool ends = !print_data || i == lines.size() || texts[i].rfind('$', 0) == 0;
    if (!ends) continue;
    const std::size_t last = print_data ? i : i + 1;
    std::vector<std::string> numbers;
    for (std::size_t k = first; k < last && k < lines.size(); ++k)
      numbers.insert(numbers.end(), lines[k].numbers.begin(), lines[k].numbers.end());
    const std::vector<double> forces = printed_magnitudes(numbers);
    for (std::size_t k = first; k < last && k < lines.size(); ++k) out[k] = forces;
    first = last;
  }
  return out;
}

// A face's height in the side adhesion tables (M_FTYA_A.PFM, M_FTYA_B.PFM), zu - zl, stands as
// a hand calculation writes it from the levels' signs: "(|zl|-|zu|)" as depths when both lie at
// or below 0, "(zu-zl)" when both lie at or above it, "(zu+|zl|)" across it; the row begins
// with zu. A section moved across the datum changes the form ("( 0.201+10.000)" at 0,
// "(10.782- 0.581)" 0.782 m lower), so the term is read back into the two levels it stands for.
struct HeightTerm {
  std::size_t at = 0, length = 0;  // the bracket in the line
  double upper = 0, lower = 0;
  int decimals = 0;
};

inline std::optional<HeightTerm> adhesion_height(const std::string& line) {
  static const std::regex row(R"(^ *(-?[0-9]+\.[0-9]+) ,)");
  static const std::regex term(R"(, \( *([0-9]+\.[0-9]+)([+-]) *([0-9]+\.[0-9]+)\))");
  std::smatch r, t;
  if (!std::regex_search(line, r, row) || !std::regex_search(line, t, term)) return std::nullopt;
  const double zu = std::strtod(r[1].str().c_str(), nullptr);
  const double a = std::strtod(t[1].str().c_str(), nullptr);
  const double b = std::strtod(t[3].str().c_str(), nullptr);
  HeightTerm h;
  h.at = static_cast<std::size_t>(t.position(0)) + 2;
  h.length = static_cast<std::size_t>(t.length(0)) - 2;
  h.decimals = std::min({decimals(r[1].str()), decimals(t[1].str()), decimals(t[3].str())});
  if (t[2] == "+" && a == zu) h.upper = a, h.lower = -b;
  else if (t[2] == "-" && a == zu) h.upper = a, h.lower = b;
  else if (t[2] == "-" && -b == zu) h.upper = -b, h.lower = -a;
  else return std::nullopt;
  return h;
}

// Empty when the moved line's height term stands for the levels at 0 moved by dy (their
// difference the same), and both terms are taken out of the lines; otherwise what differs.
inline std::string compare_height_terms(std::string& at_zero, std::string& moved, Shift s) {
  const auto a = adhesion_height(at_zero), b = adhesion_height(moved);
  if (!a || !b) return "";
  // Exact but for the binary error of the differences.
  const double digit = std::pow(10.0, -std::min(a->decimals, b->decimals)) * 1e-3;
  if (std::fabs(b->upper - a->upper - s.dy) > digit || std::fabs(b->lower - a->lower - s.dy) > digit ||
      std::fabs((b->upper - b->lower) - (a->upper - a->lower)) > digit)
    return "the height's levels differ";
  at_zero.replace(a->at, a->length, "(h)");
  moved.replace(b->at, b->length, "(h)");
  return "";
}

// kPlacedText: a placer that had room for a level beside its line at 0 and none in the moved
// section joins it to the texts of its row there (or the other way), so the figures hold other
// texts. What the reader reads must still agree: the same words, and the same numbers, each
// the one at 0 or moved by the shift. The texts' words and numbers are compared as two sets.
inline std::vector<std::string> placed_text_differences(const std::vector<std::string>& at_zero,
                                                        const std::vector<std::string>& moved,
                                                        const std::string& file, Shift s) {
  const auto pieces = [](const std::vector<std::string>& texts, std::vector<std::string>& words,
                         std::vector<std::string>& numbers) {
    for (const std::string& text : texts) {
      if (text == "K") continue;
      const Tokens t = tokens(text);
      numbers.insert(numbers.end(), t.numbers.begin(), t.numbers.end());
      std::string word;
      for (const char c : t.skeleton + ' ') {
        if (c != ' ' && c != '#') {
          word += c;
        } else if (!word.empty()) {
          words.push_back(word);
          word.clear();
        }
      }
    }
    std::sort(words.begin(), words.end());
  };
  std::vector<std::string> words_a, numbers_a, words_b, numbers_b;
  pieces(at_zero, words_a, numbers_a);
  pieces(moved, words_b, numbers_b);
  std::vector<std::string> out;
  if (words_a != words_b) out.push_back(file + ": the texts' words differ from those at 0");
  if (numbers_a.size() != numbers_b.size()) {
    out.push_back(file + ": " + std::to_string(numbers_b.size()) + " numbers in its texts against " +
                  std::to_string(numbers_a.size()) + " at 0");
    return out;
  }
  // Each moved number matched to one at 0 that it equals or is moved from.
  std::vector<bool> taken(numbers_a.size(), false);
  for (const std::string& b : numbers_b) {
    bool found = false;
    for (std::size_t i = 0; i < numbers_a.size() && !found; ++i)
      if (!taken[i] && same_or_moved(numbers_a[i], b, s, {}, {})) taken[i] = found = true;
    if (!found) out.push_back(file + ": the text number " + b + " is none at 0 nor moved from one");
  }
  return out;
}

// Every line of a text file of the moved section against the one at 0.
// Each difference is one text (at most five a file).
inline std::vector<std::string> text_differences(const fs::path& zero, const fs::path& moved,
                                                 const std::string& file, Shift s) {
  const auto a = read_file_bytes(zero / file), b = read_file_bytes(moved / file);
  if (!b) return {file + " missing"};
  std::vector<std::string> la = split_lines(a.value_or("")), lb = split_lines(*b);
  // A figure draws a text (a "K" record, its text on the next line) and may set the lines
  // beside it by the text's length: a level of more digits takes a longer leader. Those lines,
  // up to the next text, may lie elsewhere on the page; their records stay.
  const bool figure = fs::path(file).extension() == ".PZK";
  // Where a figure's texts stand among its records: the "K" lines.
  const auto text_records = [](const std::vector<std::string>& lines) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].rfind("K ", 0) == 0) out.push_back(i);
    return out;
  };
  if (figure && (la.size() != lb.size() || text_records(la) != text_records(lb))) {
    // kPlacedText: a placer that found room here and none there leads a text out by lines of
    // its own, so the records differ in number, or stand elsewhere where one text takes lines
    // another gave up; the texts themselves, in the order drawn, are what the reader reads and
    // must still agree.
    const auto texts = [](const std::vector<std::string>& lines) {
      std::vector<std::string> out;
      for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].rfind("K ", 0) == 0) out.insert(out.end(), {"K", lines[i + 1]});
      return out;
    };
    la = texts(la), lb = texts(lb);
    if (la.size() != lb.size()) return placed_text_differences(la, lb, file, s);
  }
  if (la.size() != lb.size())
    return {file + ": " + std::to_string(lb.size()) + " lines against " +
            std::to_string(la.size()) + " at 0"};
  std::vector<std::string> out;
  bool text_grew = false;
  bool placer_moved = false;  // kPlacedText: a record or a text before it differs
  // kPlacedText: a figure may draw its lines first and its texts last, each mark set beside the
  // text it marks (the water mark before its R.W.L.'s text): where any text of the figure is of
  // another length, a line anywhere may stand by it. The texts themselves are still held.
  bool a_text_grew = false;
  for (std::size_t i = 1; figure && i < la.size(); ++i)
    if (la[i - 1].rfind("K ", 0) == 0 && trim_blanks(la[i]).size() != trim_blanks(lb[i]).size())
      a_text_grew = true;
  // The surcharge conversion works a slice's area by the terms x1 y2 - x2 y1 of its corners
  // (field 03 of its rows); each term moves with the section, their sum and the area do not.
  std::string record;
  const bool adhesion = file == "M_FTYA_A.PFM" || file == "M_FTYA_B.PFM";
  std::vector<Tokens> tokens_a;
  std::vector<std::string> every_number;
  for (const std::string& l : la) {
    tokens_a.push_back(tokens(l));
    every_number.insert(every_number.end(), tokens_a.back().numbers.begin(),
                        tokens_a.back().numbers.end());
  }
  const std::vector<double> file_forces = printed_magnitudes(every_number);
  const std::vector<std::vector<double>> group_forces =
      group_numbers(tokens_a, la, fs::path(file).extension() == ".PDT");
  for (std::size_t i = 0; i < la.size() && out.size() < 5; ++i) {
    std::string line_a = la[i], line_b = lb[i];
    const std::string height = adhesion ? compare_height_terms(line_a, line_b, s) : "";
    const Tokens ta = line_a == la[i] ? tokens_a[i] : tokens(line_a), tb = tokens(line_b);
    bool same = height.empty() && ta.skeleton == tb.skeleton && ta.numbers.size() == tb.numbers.size();
    if (la[i].rfind("$0  ", 0) == 0) record = la[i].substr(4);
    const bool area_term = (record == "JKJU_TT3.PFM" || record == "JKJU_TT4.PFM") &&
                           la[i].rfind("03  ", 0) == 0;
    const bool text = figure && i > 0 && la[i - 1].rfind("K ", 0) == 0;
    const bool text_record = figure && la[i].rfind("K ", 0) == 0;
    if (text) text_grew = trim_blanks(la[i]).size() != trim_blanks(lb[i]).size();
    // A text itself is centred or set on its length too.
    const bool own_place = text_record && i + 1 < la.size() &&
                           trim_blanks(la[i + 1]).size() != trim_blanks(lb[i + 1]).size();
    const bool leader = figure && la[i].rfind("L ", 0) == 0 && i + 1 < la.size() &&
                        la[i + 1].rfind("K ", 0) == 0;
    // Once the placer moved, a line it drew to lead a text out (a row of texts led out beside
    // the figure is drawn line by line) may stand elsewhere as the texts do.
    const bool placed_by_text =
        figure && ((text_grew && !text && !text_record) || own_place ||
                   (a_text_grew && la[i].rfind("L ", 0) == 0) ||
                   (placer_moved && (text_record || leader || la[i].rfind("L ", 0) == 0)));  // kPlacedText
    // A generated table's column widths ("18,12,10"), set by its longest texts.
    const bool widths = fs::path(file).extension() == ".PFM" && !la[i].empty() &&
                        la[i].find_first_not_of("0123456789,") == std::string::npos;
    for (std::size_t k = 0; same && !placed_by_text && !widths && !area_term &&
                            k < ta.numbers.size();
         ++k)
      same = same_or_moved(ta.numbers[k], tb.numbers[k], s, group_forces[i], file_forces) ||
             (figure && decimals(ta.numbers[k]) == 0 && decimals(tb.numbers[k]) == 0 &&
              std::llabs(std::atoll(ta.numbers[k].c_str()) - std::atoll(tb.numbers[k].c_str())) <= 1);  // kFigureGrid
    if (!same)
      out.push_back(file + " line " + std::to_string(i + 1) + "\n  at 0:  " + la[i] +
                    "\n  moved: " + lb[i]);
    // A text of other digits may measure otherwise to the placer even at the same length.
    if (figure && (text_grew || own_place || la[i] != lb[i])) placer_moved = true;
  }
  return out;
}

// The result chain: the block weights, the force summaries and the body width, the stability
// checks' results exactly; the layer tables' levels moved by dy (the land side's open top stays).
// Each difference is one text.
inline std::vector<std::string> chain_differences(const fs::path& zero, const fs::path& moved,
                                                  Shift s) {
  const std::string a = read_file_bytes(zero / kResultChainFileName).value_or("");
  const std::string b = read_file_bytes(moved / kResultChainFileName).value_or("");
  const std::size_t whole = result_chain_size(ChainStage::internal_stability);
  if (a.size() != whole || b.size() != whole)
    return {std::string(kResultChainFileName) + " of " + std::to_string(a.size()) + " and " +
            std::to_string(b.size()) + " bytes, not " + std::to_string(whole)};
  const std::size_t pressures = result_chain_size(ChainStage::earth_pressure);
  const auto ca = engine::decode_result_chain_layers(a.substr(0, pressures), ChainStage::earth_pressure);
  const auto cb = engine::decode_result_chain_layers(b.substr(0, pressures), ChainStage::earth_pressure);
  if (!ca || !cb) return {std::string(kResultChainFileName) + " does not read back"};
  std::vector<std::string> out;
  auto differs = [&out](bool same, const std::string& what) {
    if (!same) out.push_back(std::string(kResultChainFileName) + ": " + what + " differs");
  };
  // The first number of a list that differs, with both values.
  auto same_numbers = [&out](const auto& x, const auto& y, const std::string& what) {
    for (std::size_t i = 0; i < std::size(x); ++i)
      if (x[i] != y[i]) {
        char text[120];
        std::snprintf(text, sizeof text, " differs: [%zu] %.6f at 0, %.6f moved", i,
                      static_cast<double>(x[i]), static_cast<double>(y[i]));
        out.push_back(std::string(kResultChainFileName) + ": " + what + text);
        return;
      }
  };
  same_numbers(ca->base.weight_totals, cb->base.weight_totals, "the block weights");
  for (int c = 0; c < 2; ++c)
    same_numbers(ca->base.force_summary[c].slot, cb->base.force_summary[c].slot,
                 "the force summary of case " + std::to_string(c));
  same_numbers(ca->base.body_totals, cb->base.body_totals, "the body's totals");
  differs(ca->layers.land_boundary_count == cb->layers.land_boundary_count &&
              ca->layers.sea_boundary_count == cb->layers.sea_boundary_count,
          "the count of layer boundaries");
  if (!out.empty()) return out;
  auto same_layers = [&](const auto& la, const auto& lb, int count, bool land) {
    for (int i = 0; i < count; ++i) {
      const engine::SplitLayer& x = la[static_cast<std::size_t>(i)];
      const engine::SplitLayer& y = lb[static_cast<std::size_t>(i)];
      const std::string layer = (land ? "land layer " : "sea layer ") + std::to_string(i);
      // A level to the millimetre, the one rule for levels (the engines read every level so).
      const double level = land && i == 0 ? x.top_level : x.top_level + s.dy;
      differs(same_level(y.top_level, level), layer + "'s top level");
      differs(std::tie(x.unit_weight_air, x.unit_weight_submerged, x.soil_type, x.phi, x.cohesion,
                       x.cohesion_gradient, x.top_cohesion, x.bottom_cohesion, x.liquefied,
                       x.slurry_unit_weight) ==
                  std::tie(y.unit_weight_air, y.unit_weight_submerged, y.soil_type, y.phi,
                           y.cohesion, y.cohesion_gradient, y.top_cohesion, y.bottom_cohesion,
                           y.liquefied, y.slurry_unit_weight),
              layer + "'s soil");
    }
  };
  same_layers(ca->layers.land, cb->layers.land, ca->layers.land_boundary_count, true);
  same_layers(ca->layers.sea, cb->layers.sea, ca->layers.sea_boundary_count, false);
  // The external and internal stability results: factors, reactions, stresses, widths.
  differs(a.compare(pressures, std::string::npos, b, pressures, std::string::npos) == 0,
          "the stability results");
  return out;
}

inline bool is_text_result(const fs::path& p) {
  const std::string ext = p.extension().string();
  const std::string name = p.filename().string();
  return ext == ".PDT" || ext == ".PZK" || ext == ".PFM" || name == "CAL_ANZ.DAT" ||
         name == "CAL_HEN.DAT" || ext == ".TXT";
}

}  // namespace qvt::report_testing
