// A line broken where a text stands on it: the spans of the line left outside the texts, worked
// by hand on a line along page y from 0 to 1000 and on a slanted one.
#include "engines/common/label_places.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace qvt::engine {
namespace {

using Spans = std::vector<std::pair<double, double>>;

void expect_spans(const Spans& got, const Spans& want, const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].first, want[i].first, 1e-9) << what << " piece " << i;
    EXPECT_NEAR(got[i].second, want[i].second, 1e-9) << what << " piece " << i;
  }
}

TEST(LinesAroundTexts, TheLineKeepsOnlyItsPiecesOutsideEveryTextWidenedByTheGap) {
  const PageLine along{100, 0, 100, 1000};
  const struct {
    const char* what;
    std::vector<PageBox> boxes;
    int gap;
    Spans want;
  } cases[] = {
      {"no text", {}, 4, {{0, 1}}},
      // Across x 30..100 the box ends on the line: widened by 4 it takes 196..404.
      {"a text whose edge the line runs along", {{30, 200, 100, 400}}, 4, {{0, 0.196}, {0.404, 1}}},
      {"a text beside the line, farther than the gap", {{30, 200, 95, 400}}, 4, {{0, 1}}},
      {"a text over the line's start", {{50, -100, 150, 300}}, 0, {{0.3, 1}}},
      {"two texts", {{50, 100, 150, 200}, {50, 600, 150, 700}}, 0,
       {{0, 0.1}, {0.2, 0.6}, {0.7, 1}}},
      {"two texts on each other", {{50, 100, 150, 300}, {50, 200, 150, 400}}, 0,
       {{0, 0.1}, {0.4, 1}}},
      {"a text over the whole line", {{0, -10, 200, 1010}}, 0, {}},
  };
  for (const auto& c : cases) expect_spans(spans_outside(along, c.boxes, c.gap), c.want, c.what);

  // Slanted from (0, 0) to (1000, 500): through the box x 400..600 from t 0.4 to 0.6.
  expect_spans(spans_outside({0, 0, 1000, 500}, {{400, 0, 600, 1000}}, 0), {{0, 0.4}, {0.6, 1}},
               "a slanted line");
  EXPECT_TRUE(line_meets_any({0, 0, 1000, 500}, {{400, 0, 600, 1000}}, 0));
  // A text 10 beside the line: clear of it unless the gap reaches that far.
  EXPECT_FALSE(line_meets_any(along, {{110, 0, 200, 1000}}, 9));
  EXPECT_TRUE(line_meets_any(along, {{110, 0, 200, 1000}}, 10));
}

}  // namespace
}  // namespace qvt::engine
