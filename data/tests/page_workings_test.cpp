// The check that works every page's "＝ working ＝ value" again: what it lets pass and what it
// finds, on single lines as a page prints them.
#include "data/tests/page_workings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qvt::report_testing::check_workings;
using qvt::report_testing::Checked;

struct WorkingCase {
  const char* what;
  const char* line;
  int misses;
};

// Worked by hand:
//   8.109×1.142 = 9.260478, 7.944×3.064 = 24.340416, 9.489×0.843 = 7.999227; the sum 41.600121
//   prints 41.600; the products rounded first, 9.260 + 24.340 + 7.999, give 41.599.
//   (58480.770 − 45254.627) / 4497.923 = 13226.143 / 4497.923 = 2.94050009..., 0.00009 of a
//   unit above the half: the engines take it for a half and print the even 2.940; 2.941 is the
//   value rounded half up, also within half a unit.
//   2.94150009 is as near the half above 2.941 (odd): its even neighbour is 2.942, so 2.941 is
//   0.00050009 off, more than half a unit.
//   2.94052 is 0.02 of a unit above the half, far outside the band: 2.940 is 0.00052 off.
const WorkingCase kCases[] = {
    {"a sum of products rounded once", "    q0 ＝ Σγ・h ＝ 8.109×1.142 ＋ 7.944×3.064 ＋ 9.489×0.843 ＝ 41.600 kN/m2", 0},
    {"a sum of products rounded one by one", "    q0 ＝ Σγ・h ＝ 8.109×1.142 ＋ 7.944×3.064 ＋ 9.489×0.843 ＝ 41.599 kN/m2", 1},
    {"a quotient at a half printed even", "    x ＝ (58480.770 － 45254.627) / 4497.923 ＝ 2.940 m", 0},
    {"a quotient at a half printed half up", "    x ＝ (58480.770 － 45254.627) / 4497.923 ＝ 2.941 m", 0},
    {"a working at a half printed at its odd neighbour", "    x ＝ 2.94150009 × 1.000 ＝ 2.941 m", 1},
    {"a working past the half's band printed below", "    x ＝ 2.94052 × 1.000 ＝ 2.940 m", 1},
};

TEST(PageWorkings, APrintedValueIsItsWorkingRoundedAndNothingElse) {
  for (const WorkingCase& c : kCases) {
    Checked checked;
    check_workings("page", {c.line}, checked);
    EXPECT_EQ(checked.workings, 1) << c.what;
    EXPECT_EQ(static_cast<int>(checked.misses.size()), c.misses) << c.what;
  }
}

}  // namespace
