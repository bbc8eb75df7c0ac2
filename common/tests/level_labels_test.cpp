#include "common/level_labels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace qvt {
namespace {

// Two levels a unit apart (a millimetre on a figure drawn small) over a third closer than a text
// is thick: the second level's text has no place beside its own line clear of the other lines.
// A figure that leads its texts out to their lines lets it stand beside the nearest other line
// where it is clear of every line; otherwise it is written over the third line.
TEST(LevelLabels, ATextWithNoRoomBesideItsLineStandsBesideTheNearestOtherLine) {
  const int ch = 75;
  const std::vector<int> lines = {1000, 1001, 1060, 3000};
  const auto fits = [](int a0, int b0, int a1, int b1) {
    return a0 >= 0 && b0 >= 0 && a1 <= 5000 && b1 <= 5000;
  };
  for (const bool beside : {false, true}) {
    SCOPED_TRACE(beside ? "beside other lines" : "its own line only");
    LevelLabels labels({ch, 0, ch + 15, ch, +1, true, beside}, lines, fits);
    const auto first = labels.place(1000, true, 4000, 225);
    EXPECT_EQ(first, std::make_pair(1000, 4000));  // above its line, where it is wanted
    const auto [a1, b1] = labels.place(1001, true, 4000, 225);
    const int a0 = a1 - ch;
    const bool over_a_line =
        std::any_of(lines.begin(), lines.end(), [&](int l) { return l != 1001 && a0 < l && l < a1; });
    EXPECT_EQ(over_a_line, !beside) << a0 << ".." << a1 << " × " << b1 - 225 << ".." << b1;
    if (beside) {
      // Above the line a unit over its own, moved along past the first text.
      EXPECT_EQ(a1, 1000);
      EXPECT_EQ(b1, 4000 + 225 + ch);
    }
  }
}

}  // namespace
}  // namespace qvt
