#pragma once
// Every formula a laid-out page works in numbers, "... ＝ working ＝ value", worked again: the
// working of the printed numbers must give the printed value, as the checking engineer who signs
// the page works it. The whole-chain section tests (report_workings.h) and the sweep
// (sweep.cpp) work every page of a report with what is here; it holds no test framework.
//
// A working is a run of numbers joined by ＋ － × ／ ・ (and the + x of the overburden sums),
// with parentheses, √ and tan of degrees; its lines are the line of its formula and the lines
// below that go on with "＝" (or with an operator, where a long sum folds). What is not arithmetic
// (a formula in symbols, a text, a number with its label) is not a working and is passed over;
// the forms passed over on purpose although they hold numbers are listed in kSkippedForms.
//
// The tolerance: every number a page prints is the value the engine worked with (a typed value
// as typed, a level or a length to the millimetre, a result to the digits it prints), so the
// working of the printed operands, exact, gives the printed value rounded to its last digit:
// it may miss it by half a unit of that digit (kPrintedRounding), and by nothing else. A sum
// whose terms the engine rounded before adding them (41.599 printed under terms that give
// 41.600121) is a fault of its page, found so. Where the method itself takes a rounded
// intermediate the page does not print, or prints a value otherwise than rounded, the rule
// that allows it is named below (kCutDown), with why.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qvt::report_testing {


// ---------------------------------------------------------------------------------------------
// The arithmetic of a working

// A value and how far the engine's own roundings inside the working may have moved it.
struct Worked {
  double value = 0;
  double slack = 0;
};

// The rules that allow a working to miss its printed value, each with why.
struct ToleranceRule {
  const char* name;
  const char* why;
};
// A printed value is its working rounded to the digits it shows: half a unit of the last one.
inline constexpr ToleranceRule kPrintedRounding = {
    "printed rounding", "a value is printed rounded to its last digit: half a unit of it"};
// A safety factor (the quotient of a stability check's page: sliding, overturning, pull-out) is
// cut toward zero to its last digit, never rounded up, so that no page shows more safety than
// the section has; and a value wider than its field is cut to the digits that fit (the engine's
// thousandths cut to fewer). Its working may exceed it by less than a unit of its last digit
// (and the half thousandth of the engine's own rounding, where it prints fewer decimals).
inline constexpr ToleranceRule kCutDown = {
    "cut down", "a safety factor, or a value cut to its field, is cut toward zero, never rounded up"};
// The engines round to the nearest taking a fraction within a ten-thousandth of a unit of a
// half for a half, and a half to the even neighbour (round_to_unit, mode 0): a working that
// lands so near a half ((58480.770 － 45254.627) / 4497.923 ＝ 2.94050009) is printed at the
// even one of its two neighbours (2.940), where a working rounded half up gives the other.
// Taken only there: the working's fraction within that band of the half and the printed
// value its even neighbour.
inline constexpr ToleranceRule kHalfToEvenBand = {
    "half to even", "a working within a ten-thousandth of a unit of a half is printed at its even neighbour"};
inline constexpr double kHalfBand = 0.0001;
// Whether `printed` is `worked` rounded to `unit` by that rule, the working in the band.
inline bool half_to_even_in_band(double worked, double printed, double unit) {
  if (!(unit > 0) || (worked < 0) != (printed < 0)) return false;
  const double q = std::fabs(worked) / unit;
  const double below = std::floor(q);
  if (std::fabs(q - below - 0.5) >= kHalfBand) return false;
  const double even = std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
  return std::fabs(std::fabs(printed) / unit - even) < 1e-6;
}

// The pages whose quotients are safety factors.
inline bool factor_page(const std::string& where) {
  for (const char* page : {"KAT.PDT", "TEN.PDT", "NUK.PDT"})
    if (where.find(page) != std::string::npos) return true;
  return false;
}

// Binary arithmetic on decimal operands: a few units in the last place of a double, far below
// any printed digit.
inline constexpr double kBinaryRelative = 1e-9;

// Forms that hold numbers and operators but are passed over on purpose, each with why. Besides
// these, a working followed by another working ("＝ a ＋ b ＝ c × d ＝ e") is held only at its
// last step (the one before the value), and a working that divides by a printed 0 is not worked.
inline const std::vector<std::pair<std::string, std::string>> kSkippedForms = {
    // The larger or smaller of two values: a choice, not arithmetic ("min(500.000, 1000.000)").
    {"min(", "the smaller of two values"},
    {"max(", "the larger of two values"},
};

class Expression {
 public:
  explicit Expression(const std::string& text) : s_(text) {}

  // The working's value, when the whole text is arithmetic with at least one operation.
  std::optional<Worked> evaluate() {
    p_ = 0;
    operations_ = 0;
    const auto w = sum();
    blanks();
    if (!w || p_ != s_.size() || operations_ == 0) return std::nullopt;
    return w;
  }

 private:
  const std::string s_;
  std::size_t p_ = 0;
  int operations_ = 0;

  bool at(const char* token) const { return s_.compare(p_, std::strlen(token), token) == 0; }
  bool take(const char* token) {
    blanks();
    if (!at(token)) return false;
    p_ += std::strlen(token);
    return true;
  }
  bool take_any(std::initializer_list<const char*> tokens) {
    for (const char* t : tokens)
      if (take(t)) return true;
    return false;
  }
  void blanks() {
    for (;;) {
      if (p_ < s_.size() && s_[p_] == ' ') ++p_;
      else if (at("　")) p_ += std::strlen("　");
      else return;
    }
  }

  // A sum whose terms are products may have had each product rounded before it was added.
  std::optional<Worked> sum() {
    auto a = term();
    if (!a) return std::nullopt;
    for (;;) {
      int sign = 0;
      if (take_any({"＋", "+"})) sign = 1;
      else if (take_any({"－", "−", "-"})) sign = -1;
      else return a;
      ++operations_;
      const auto b = term();
      if (!b) return std::nullopt;
      a->value += sign * b->value;
      a->slack += b->slack;
    }
  }

  std::optional<Worked> term() {
    bool multiplied = false;
    return product(multiplied);
  }

  std::optional<Worked> product(bool& multiplied) {
    auto a = unary();
    if (!a) return std::nullopt;
    for (;;) {
      bool divide = false;
      if (take_any({"×", "・", "*", "x"})) divide = false;
      else if (take_any({"／", "/", "÷"})) divide = true;
      else return a;
      multiplied = true;
      ++operations_;
      const auto b = unary();
      if (!b) return std::nullopt;
      if (divide) {
        if (b->value == 0) return std::nullopt;
        const double v = a->value / b->value;
        a->slack = a->slack / std::fabs(b->value) + std::fabs(v) * b->slack / std::fabs(b->value);
        a->value = v;
      } else {
        a->slack = std::fabs(a->value) * b->slack + std::fabs(b->value) * a->slack +
                   a->slack * b->slack;
        a->value *= b->value;
      }
    }
  }

  std::optional<Worked> unary() {
    if (take_any({"－", "−", "-"})) {
      auto a = unary();
      if (a) a->value = -a->value;
      return a;
    }
    if (take_any({"＋", "+"})) return unary();
    if (take("√")) {
      ++operations_;
      auto a = unary();
      if (!a || a->value < 0) return std::nullopt;
      const double v = std::sqrt(a->value);
      a->slack = v > 0 ? a->slack / (2 * v) : std::sqrt(a->slack);
      a->value = v;
      return a;
    }
    if (take("tan")) {
      ++operations_;
      auto a = number();
      if (!a || !take("°")) return std::nullopt;
      a->value = std::tan(a->value * 3.141592653589793 / 180);
      return a;
    }
    if (take("(")) {
      auto a = sum();
      if (!a || !take(")")) return std::nullopt;
      return a;
    }
    return number();
  }

  std::optional<Worked> number() {
    blanks();
    const std::size_t from = p_;
    while (p_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[p_])) || s_[p_] == '.'))
      ++p_;
    if (p_ == from || !std::isdigit(static_cast<unsigned char>(s_[from]))) {
      p_ = from;
      return std::nullopt;
    }
    return Worked{std::stod(s_.substr(from, p_ - from)), 0};
  }
};

// A printed value: a number standing alone at the head of a segment (a unit, a sign of
// comparison or a text may follow, an operation may not), and the unit of its last digit.
struct Printed {
  double value = 0;
  double unit = 1;
};

inline std::optional<Printed> printed_value(const std::string& segment) {
  std::size_t p = segment.find_first_not_of(' ');
  if (p == std::string::npos) return std::nullopt;
  const std::size_t from = p;
  if (segment[p] == '-') ++p;
  const std::size_t digits = p;
  while (p < segment.size() && std::isdigit(static_cast<unsigned char>(segment[p]))) ++p;
  if (p == digits) return std::nullopt;
  int decimals = 0;
  if (p < segment.size() && segment[p] == '.') {
    ++p;
    for (; p < segment.size() && std::isdigit(static_cast<unsigned char>(segment[p])); ++p)
      ++decimals;
  }
  const std::string rest = segment.substr(segment.find_first_not_of(' ', p) == std::string::npos
                                              ? segment.size()
                                              : segment.find_first_not_of(' ', p));
  for (const char* op : {"＋", "+", "－", "−", "-", "×", "・", "*", "／", "/", "(", "x "})
    if (rest.rfind(op, 0) == 0) return std::nullopt;
  return Printed{std::stod(segment.substr(from, p - from)), std::pow(10.0, -decimals)};
}

// ---------------------------------------------------------------------------------------------
// The workings of a page

inline const std::string kEquals = "＝";

inline std::vector<std::string> segments_of(const std::string& text) {
  std::vector<std::string> out;
  std::size_t from = 0;
  for (std::size_t at = text.find(kEquals); at != std::string::npos;
       at = text.find(kEquals, from)) {
    out.push_back(text.substr(from, at - from));
    from = at + kEquals.size();
  }
  out.push_back(text.substr(from));
  return out;
}

inline bool starts_with_operator(const std::string& line) {
  const std::size_t q = line.find_first_not_of(' ');
  if (q == std::string::npos) return false;
  for (const char* op : {"＋", "+", "×"})
    if (line.compare(q, std::strlen(op), op) == 0) return true;
  return false;
}

// One formula of a page: its segments between the "＝" signs over its lines, and where it starts.
struct Formula {
  std::size_t line = 0;
  std::vector<std::string> segments;
};

inline std::vector<Formula> formulas_of(const std::vector<std::string>& lines) {
  std::vector<Formula> out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    const std::size_t q = l.find_first_not_of(' ');
    if (q == std::string::npos) continue;
    const bool goes_on = l.compare(q, kEquals.size(), kEquals) == 0;
    if (!out.empty() && goes_on && i > 0 && !lines[i - 1].empty()) {
      // "＝ ..." under a formula goes on with it.
      auto more = segments_of(l.substr(q + kEquals.size()));
      for (std::string& s : more) out.back().segments.push_back(std::move(s));
      continue;
    }
    if (!out.empty() && starts_with_operator(l) &&
        Expression(out.back().segments.back()).evaluate()) {
      // A long sum folded onto the next line.
      auto more = segments_of(l);
      out.back().segments.back() += " " + more.front();
      for (std::size_t k = 1; k < more.size(); ++k) out.back().segments.push_back(more[k]);
      continue;
    }
    out.push_back({i, segments_of(l)});
  }
  return out;
}

inline bool skipped_form(const std::string& segment) {
  for (const auto& [form, why] : kSkippedForms)
    if (segment.find(form) != std::string::npos) return true;
  return false;
}

struct Checked {
  int workings = 0;
  std::vector<std::string> misses;
};

// Every working of a page against the value printed after it.
inline void check_workings(const std::string& where, const std::vector<std::string>& lines,
                    Checked& checked) {
  for (const Formula& f : formulas_of(lines))
    for (std::size_t k = 1; k + 1 < f.segments.size(); ++k) {
      const std::string& working = f.segments[k];
      if (skipped_form(working)) continue;
      const auto w = Expression(working).evaluate();
      if (!w) continue;
      const auto v = printed_value(f.segments[k + 1]);
      if (!v) continue;
      ++checked.workings;
      // kPrintedRounding, and the binary error of the working.
      const double binary = kBinaryRelative * std::fabs(v->value) + v->unit * 1e-6;
      const double allowed = v->unit / 2 + w->slack + binary;
      // kCutDown: toward zero by less than a unit (and the engine's half thousandth).
      const bool quotient = working.find('/') != std::string::npos ||
                            working.find("／") != std::string::npos;
      const bool cut = (quotient && factor_page(where)) || v->unit > 0.001 * 1.0001;
      const double beyond = std::fabs(w->value) - std::fabs(v->value);
      const bool cut_down = cut && (w->value >= 0) == (v->value >= 0) && beyond >= -binary &&
                            beyond < v->unit + (v->unit > 0.001 * 1.0001 ? 0.0005 : 0) + binary;
      // kHalfToEvenBand: a working at a half, printed at its even neighbour.
      const bool half_even = half_to_even_in_band(w->value, v->value, v->unit);
      if (std::fabs(w->value - v->value) > allowed && !cut_down && !half_even) {
        char text[160];
        std::snprintf(text, sizeof text, " gives %.6f, %.6f from the printed %s (allowed %.6f)",
                      w->value, w->value - v->value, f.segments[k + 1].c_str(), allowed);
        checked.misses.push_back(where + " line " + std::to_string(f.line + 1) + ": \"" +
                                 working + "\"" + text + " [" + kPrintedRounding.name + "]");
      }
    }
}

}  // namespace qvt::report_testing
