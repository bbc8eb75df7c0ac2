#include "engines/common/wall_top.h"

#include "engines/common/tests/block_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace qvt::engine {
namespace {

using testing::empty_blocks;
using testing::put_polygon;
using testing::put_rectangle;
using testing::put_top_range;

struct Seg {
  double x1, y1, x2, y2, q;
};
struct Load {
  double w, x_arm, m, h, y_arm, mh;
};
struct Pt {
  double x, y, q;
};

// The far end of the ground line behind a wall whose rear stands at x = rear.
constexpr double behind(double rear) { return rear + WALL_TOP_GROUND_LINE_RUN; }

// One run with a fresh state: flags, then the loads of the case. Notices are collected.
class WallTop : public ::testing::Test {
 protected:
  void SetUp() override {
    d = empty_blocks();
    // The toe of these examples: front bottom of an improved body at (-1, -5).
    d->toe_x = -1;
    d->toe_y = -5;
  }

  int run(int current_case = CASE_NORMAL) {
    flag_top_surcharges(*d, state);
    d->current_case = current_case;
    return compute_top_surcharge_loads(*d, state, sink());
  }

  NoticeSink sink() {
    return [this](const EngineMessage& m) { notices.push_back(m); };
  }

  void expect_segments(const std::vector<Seg>& want) {
    const TopSurchargeSegments& s = state.top_surcharge_segments;
    ASSERT_EQ(s.count, static_cast<int>(want.size()));
    for (std::size_t i = 0; i < want.size(); ++i) {
      EXPECT_NEAR(s.x1[i], want[i].x1, 1e-9) << i;
      EXPECT_NEAR(s.y1[i], want[i].y1, 1e-9) << i;
      EXPECT_NEAR(s.x2[i], want[i].x2, 1e-9) << i;
      EXPECT_NEAR(s.y2[i], want[i].y2, 1e-9) << i;
      EXPECT_DOUBLE_EQ(s.q[i], want[i].q) << i;
    }
  }

  void expect_loads(const std::vector<Load>& want) {
    const TopSurchargeLoads& l = state.top_surcharge_loads;
    ASSERT_EQ(l.count, static_cast<int>(want.size()));
    ASSERT_EQ(l.w.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
      EXPECT_NEAR(l.w[i], want[i].w, 1e-9) << i;
      EXPECT_NEAR(l.x_arm[i], want[i].x_arm, 1e-9) << i;
      EXPECT_NEAR(l.m[i], want[i].m, 1e-9) << i;
      EXPECT_NEAR(l.h[i], want[i].h, 1e-9) << i;
      EXPECT_NEAR(l.y_arm[i], want[i].y_arm, 1e-9) << i;
      EXPECT_NEAR(l.mh[i], want[i].mh, 1e-9) << i;
    }
  }

  void expect_outline(const std::vector<Pt>& want) {
    const WallTopOutline& o = state.wall_top_outline;
    ASSERT_EQ(o.count, static_cast<int>(want.size()));
    for (std::size_t i = 0; i < want.size(); ++i) {
      EXPECT_NEAR(o.x[i], want[i].x, 1e-9) << i;
      EXPECT_NEAR(o.y[i], want[i].y, 1e-9) << i;
      EXPECT_DOUBLE_EQ(o.q[i], want[i].q) << i;
    }
  }

  std::unique_ptr<ConditionData> d;
  WallTopState state;
  std::vector<EngineMessage> notices;
};

TEST_F(WallTop, FlagsRangesThatCarryAnything) {
  put_top_range(*d, 0, 0, 0, 0, 0);
  put_top_range(*d, 1, 0, 0.0001, 0, 0);       // a bound of 0.0001 counts
  put_top_range(*d, 2, 0, 0, 0, -0.00009);     // below 0.0001 does not
  put_top_range(*d, 3, 1, 2, 10, 10);          // the fourth range is never used
  flag_top_surcharges(*d, state);
  EXPECT_EQ(state.top_surcharge_present[0], 0);
  EXPECT_EQ(state.top_surcharge_present[1], 1);
  EXPECT_EQ(state.top_surcharge_present[2], 0);
  put_top_range(*d, 0, 0, 0, 0, -0.0001);      // the seismic load alone
  flag_top_surcharges(*d, state);
  EXPECT_EQ(state.top_surcharge_present[0], 1);
}

TEST_F(WallTop, RearPointIsRightmostThenHighest) {
  find_wall_rear_point(*d, state);
  // No block, no rear: nothing a section's point could be mistaken for.
  EXPECT_EQ(state.wall_rear_x, -HUGE_VAL);
  EXPECT_EQ(state.wall_rear_y, -HUGE_VAL);
  // (10, 3) first; the later block's (10, 6) has the same x and is higher; the improved body's
  // (10, -5) is lower; (9, 7) is further left.
  put_rectangle(*d, 0, 0, 0, 10, 3);
  put_polygon(*d, 1, 5, 3, {{0, 0}, {4, 4}, {5, 3}, {5, 0}});
  put_rectangle(*d, 2, 0, -10, 10, 5, BLOCK_SOIL_RECTANGLE);
  find_wall_rear_point(*d, state);
  EXPECT_DOUBLE_EQ(state.wall_rear_x, 10);
  EXPECT_DOUBLE_EQ(state.wall_rear_y, 6);
}

// A rectangle (0, 0)-(10, 3), range 2 <= x < 8 at 10 kN/m2.
// Start: the probe x = 2 crosses the top edge at (2, 3) and the bottom at (2, 0); the top one
// wins. The tracing runs to (10, 3), the rear point. The ground line adds its far end; the range
// end splits the top at 8.
// w = (8 - 2) x 10 = 60; x arm = (2 + 8) / 2 - toe_x = 5 + 1 = 6; m = 60 x 6 = 360.
TEST_F(WallTop, SingleRectangle) {
  put_rectangle(*d, 0, 0, 0, 10, 3);
  put_top_range(*d, 0, 2, 8, 10, 7);
  EXPECT_EQ(run(), 0);
  EXPECT_DOUBLE_EQ(state.wall_rear_x, 10);
  EXPECT_DOUBLE_EQ(state.wall_rear_y, 3);
  expect_outline({{2, 3, 10}, {8, 3, NO_LOAD}, {10, 3, NO_LOAD}, {behind(10), 3, NO_LOAD}});
  expect_segments({{2, 3, 8, 3, 10}});
  expect_loads({{60, 6, 360, 0, 0, 0}});
  EXPECT_TRUE(notices.empty());
}

// The same range reaching x = 12: the run (2, 3)-(12, 3) goes on past the rear (10, 3) because
// the next point (12, 3) is level with the start and the load continues; it is cut at x = 10.
// w = (10 - 2) x 10 = 80; x arm = (2 + 10) / 2 + 1 = 7; m = 560.
// A ground line rising behind the wall (45 degrees) carries no load either.
TEST_F(WallTop, RangeBeyondTheRearIsCutThere) {
  put_rectangle(*d, 0, 0, 0, 10, 3);
  put_top_range(*d, 0, 2, 12, 10);
  EXPECT_EQ(run(), 0);
  expect_segments({{2, 3, 12, 3, 10}});
  expect_loads({{80, 7, 560, 0, 0, 0}});

  d->surface_slope_angle = 45;
  EXPECT_EQ(run(), 0);
  // Behind the wall the ground rises 1 in 1: the range end 12 lies at y = 3 + 2 = 5.
  expect_outline({{2, 3, 10}, {10, 3, 10}, {12, 5, NO_LOAD}, {behind(10), 3 + behind(10) - 10, NO_LOAD}});
  expect_segments({{2, 3, 10, 3, 10}});
  expect_loads({{80, 7, 560, 0, 0, 0}});

  // An embankment's surface is its points: the straight surface's slope left in its box is not
  // taken, and the ground line behind the wall stays level as with no slope.
  d->surface_shape = 1;
  EXPECT_EQ(run(), 0);
  expect_outline({{2, 3, 10}, {10, 3, 10}, {12, 3, NO_LOAD}, {behind(10), 3, NO_LOAD}});
}

TEST_F(WallTop, IgnoredTopSurchargeGivesNoLoads) {
  put_rectangle(*d, 0, 0, 0, 10, 3);
  put_top_range(*d, 0, 2, 8, 10);
  d->top_surcharge_ignored = 1;
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(state.top_surcharge_loads.count, 0);
  EXPECT_TRUE(state.top_surcharge_loads.w.empty());
  // Off the wall as well: ignored on purpose, nothing to tell.
  put_top_range(*d, 0, 20, 30, 10);
  EXPECT_EQ(run(), -1);
  EXPECT_TRUE(notices.empty());
}

TEST_F(WallTop, NoRangeNoStartNoLoads) {
  put_rectangle(*d, 0, 0, 0, 10, 3);
  EXPECT_EQ(run(), 0);
  int slot = 9, vertex = 9;
  double x = 9, y = 9;
  EXPECT_EQ(find_outline_start(*d, state, slot, vertex, x, y), -1);
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(vertex, 0);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  // The outline is the rear point and the ground line alone.
  expect_outline({{10, 3, NO_LOAD}, {behind(10), 3, NO_LOAD}});
  EXPECT_EQ(state.top_surcharge_loads.count, 0);
  EXPECT_TRUE(notices.empty());
}

// Ranges that do not meet the wall: loads stay 0, and the user is told once a run.
TEST_F(WallTop, PresentRangeOffTheWallIsNoticed) {
  struct Case {
    const char* name;
    int k;
    double x_min, x_max;
  } cases[] = {
      {"behind the wall: no block reaches beyond x_min", 0, 20, 30},
      {"in front of the wall: the probe crosses no block", 1, -8, -2},
  };
  for (const Case& c : cases) {
    SetUp();
    notices.clear();
    put_rectangle(*d, 0, 0, 0, 10, 3);
    put_top_range(*d, c.k, c.x_min, c.x_max, 10, 10);
    d->seismic_coef_inertia = 0.2;
    EXPECT_EQ(run(CASE_NORMAL), 0) << c.name;
    EXPECT_EQ(state.top_surcharge_loads.count, 0) << c.name;
    EXPECT_EQ(compute_top_surcharge_loads(*d, state, sink()), 0) << c.name;  // same run
    d->current_case = CASE_SEISMIC;
    EXPECT_EQ(compute_top_surcharge_loads(*d, state, sink()), 0) << c.name;
    EXPECT_EQ(state.top_surcharge_loads.count, 0) << c.name;
    ASSERT_EQ(notices.size(), 1u) << c.name;
    EXPECT_EQ(notices[0].kind, MessageKind::Warning);
    EXPECT_EQ(notices[0].title, std::string(kNoticeTitle));
    EXPECT_EQ(notices[0].text, top_surcharge_off_wall_text());
  }
}

// Ranges 1..4 and 4..7 on the flat top of the rectangle (0, 0)-(10, 3).
// Outline after the splits: (1,3) q1, (4,3) q2, (7,3) -, (10,3) -, the ground line's far end -.
// Same load: the run from (1, 3) goes on over (4, 3)-(7, 3) (level, same load): one segment
// 1..7, w = 6 x 10 = 60, x arm = 4 + 1 = 5, m = 300.
// Loads 10 and 20: two segments, w = 3 x 10 = 30 with arm 2.5 + 1 = 3.5, m = 105, and
// w = 3 x 20 = 60 with arm 5.5 + 1 = 6.5, m = 390.
TEST_F(WallTop, MergesLevelNeighboursOfEqualLoad) {
  put_rectangle(*d, 0, 0, 0, 10, 3);
  put_top_range(*d, 0, 1, 4, 10);
  put_top_range(*d, 1, 4, 7, 10);
  EXPECT_EQ(run(), 0);
  expect_segments({{1, 3, 7, 3, 10}});
  expect_loads({{60, 5, 300, 0, 0, 0}});

  put_top_range(*d, 1, 4, 7, 20);
  EXPECT_EQ(run(), 0);
  expect_outline({{1, 3, 10}, {4, 3, 20}, {7, 3, NO_LOAD}, {10, 3, NO_LOAD}, {behind(10), 3, NO_LOAD}});
  expect_segments({{1, 3, 4, 3, 10}, {4, 3, 7, 3, 20}});
  expect_loads({{30, 3.5, 105, 0, 0, 0}, {60, 6.5, 390, 0, 0, 0}});
}

// A low block (0, 0)-(5, 3) and a high one (5, 0)-(10, 5) beside it; range 1..9 at 10.
// Tracing: (1, 3) along the low top to the junction (5, 3) on the high block's left side, up to
// (5, 5), along to the rear (10, 5). The step (5, 3)-(5, 5) carries nothing: the loads are
// (5 - 1) x 10 = 40 with arm 3 + 1 = 4, m = 160, and (9 - 5) x 10 = 40 with arm 7 + 1 = 8,
// m = 320: 80 in all for the 8 m of plan width.
TEST_F(WallTop, VerticalStepCarriesNoLoad) {
  put_rectangle(*d, 0, 0, 0, 5, 3);
  put_rectangle(*d, 1, 5, 0, 5, 5);
  put_top_range(*d, 0, 1, 9, 10);
  EXPECT_EQ(run(), 0);
  expect_outline({{1, 3, 10},
                  {5, 3, NO_LOAD},
                  {5, 5, 10},
                  {9, 5, NO_LOAD},
                  {10, 5, NO_LOAD},
                  {behind(10), 5, NO_LOAD}});
  expect_segments({{1, 3, 5, 3, 10}, {5, 5, 9, 5, 10}});
  expect_loads({{40, 4, 160, 0, 0, 0}, {40, 8, 320, 0, 0, 0}});
}

// A cap (2, 3)-(6, 5) on a base (0, 0)-(10, 3); range 0..10 at 10. The tracing leaves the base
// at the cap's corner (2, 3), goes over the cap and comes back down onto the base at (6, 3):
// runs (0..2 at y 3), (2..6 at y 5), (6..10 at y 3) with w = 20, 40, 40 (100 = 10 m x 10),
// arms 1 + 1 = 2, 4 + 1 = 5, 8 + 1 = 9, moments 40, 200, 360.
TEST_F(WallTop, TracesOverABlockOnTop) {
  put_rectangle(*d, 0, 0, 0, 10, 3);
  put_rectangle(*d, 1, 2, 3, 4, 2);
  put_top_range(*d, 0, 0, 10, 10);
  EXPECT_EQ(run(), 0);
  expect_outline({{0, 3, 10},
                  {2, 3, NO_LOAD},
                  {2, 5, 10},
                  {6, 5, NO_LOAD},
                  {6, 3, 10},
                  {10, 3, NO_LOAD},
                  {behind(10), 3, NO_LOAD}});
  expect_loads({{20, 2, 40, 0, 0, 0}, {40, 5, 200, 0, 0, 0}, {40, 9, 360, 0, 0, 0}});
}

// Stop rules. A base (0, 0)-(10, 3) and a lower block (12, 0)-(14, 1) further back: the rear
// point is (14, 1). The tracing goes along the top to (10, 3), down to (10, 0), and ends when the
// outline turns back to (0, 0); the ground line goes on from (10, 0). Range 2..8 at 10:
// w = 60, arm 5 + 1 = 6, m = 360.
TEST_F(WallTop, TracingEndsWhereTheOutlineTurnsBack) {
  put_rectangle(*d, 0, 0, 0, 10, 3);
  put_rectangle(*d, 1, 12, 0, 2, 1);
  put_top_range(*d, 0, 2, 8, 10);
  EXPECT_EQ(run(), 0);
  expect_outline({{2, 3, 10}, {8, 3, NO_LOAD}, {10, 3, NO_LOAD}, {10, 0, NO_LOAD},
                  {behind(14), 0, NO_LOAD}});
  expect_loads({{60, 6, 360, 0, 0, 0}});
}

// A point reached at the rear x below the rear point (10, 6) of a block standing clear above
// the base: the outline ends at the rear point instead. The range end 8 then lies on the line
// (2, 3)-(10, 6) at y = 3 + 3 / 8 x 6 = 5.25. w = 60, arm 6, m = 360.
TEST_F(WallTop, PointBelowTheRearPointBecomesTheRearPoint) {
  put_rectangle(*d, 0, 0, 0, 10, 3);
  put_rectangle(*d, 1, 9, 5, 1, 1);
  put_top_range(*d, 0, 2, 8, 10);
  EXPECT_EQ(run(), 0);
  expect_outline({{2, 3, 10}, {8, 5.25, NO_LOAD}, {10, 6, NO_LOAD}, {behind(10), 6, NO_LOAD}});
  expect_segments({{2, 3, 8, 5.25, 10}});
  expect_loads({{60, 6, 360, 0, 0, 0}});
}

// Two rectangles (0, 0)-(4, 3) and (4, 0)-(10, 3) meet on the probe x = 4. Both top edges are
// crossed at (4, 3): the first block's ends there, the second's runs on to (10, 3); the start
// takes the second.
TEST_F(WallTop, StartTakesTheEdgeRunningOnToTheRight) {
  put_rectangle(*d, 0, 0, 0, 4, 3);
  put_rectangle(*d, 1, 4, 0, 6, 3);
  put_top_range(*d, 0, 4, 10, 10);
  flag_top_surcharges(*d, state);
  int slot = -1, vertex = -1;
  double x = 0, y = 0;
  ASSERT_EQ(find_outline_start(*d, state, slot, vertex, x, y), 0);
  EXPECT_EQ(slot, 1);
  EXPECT_EQ(vertex, 12);
  EXPECT_DOUBLE_EQ(x, 4);
  EXPECT_DOUBLE_EQ(y, 3);
  // w = 6 x 10 = 60, arm 7 + 1 = 8, m = 480.
  EXPECT_EQ(run(), 0);
  expect_loads({{60, 8, 480, 0, 0, 0}});
}

// A roof (0,0),(0,3),(4,5),(10,3),(10,0): the probe x = 4 meets the ridge. Of the two crossings
// at (4, 5) the edge ending at the ridge comes first, and the edge running down to (10, 3)
// ends lower, so the start stays on the ridge vertex itself. The tracing then looks back along
// the edge that arrives there and gives the ridge a second point; the zero-width segment
// between them takes no load. Slope (4,5)-(10,3): w = 6 x 10 = 60, arm 7 + 1 = 8, m = 480.
TEST_F(WallTop, StartOnARidgeVertex) {
  put_polygon(*d, 0, 0, 0, {{0, 0}, {0, 3}, {4, 5}, {10, 3}, {10, 0}});
  put_top_range(*d, 0, 4, 10, 10);
  EXPECT_EQ(run(), 0);
  expect_outline({{4, 5, NO_LOAD}, {4, 5, 10}, {10, 3, NO_LOAD}, {behind(10), 3, NO_LOAD}});
  expect_segments({{4, 5, 10, 3, 10}});
  expect_loads({{60, 8, 480, 0, 0, 0}});
}

// Where two blocks begin at the same point, the tracing takes the one that turns furthest up.
// Base A (0, 0)-(10, 3), B (10, 0)-(15, 3) beside it and C (10, 3)-(12, 5) on the joint. At
// (10, 3) both B's top (heading right) and C's left side (heading up) start; C's turns further.
// Outline (1,3) (10,3) (10,5) (12,5) (12,3) (15,3); range 1..15 at 10:
// (10 - 1) x 10 = 90, arm 5.5 + 1 = 6.5, m = 585; (12 - 10) x 10 = 20, arm 11 + 1 = 12, m = 240;
// (15 - 12) x 10 = 30, arm 13.5 + 1 = 14.5, m = 435. 140 in all for 14 m.
TEST_F(WallTop, JunctionTurnsFurthestUp) {
  put_rectangle(*d, 0, 0, 0, 10, 3);
  put_rectangle(*d, 1, 10, 0, 5, 3);
  put_rectangle(*d, 2, 10, 3, 2, 2);
  put_top_range(*d, 0, 1, 15, 10);
  EXPECT_EQ(run(), 0);
  expect_outline({{1, 3, 10},
                  {10, 3, NO_LOAD},
                  {10, 5, 10},
                  {12, 5, NO_LOAD},
                  {12, 3, 10},
                  {15, 3, NO_LOAD},
                  {behind(15), 3, NO_LOAD}});
  expect_loads({{90, 6.5, 585, 0, 0, 0}, {20, 12, 240, 0, 0, 0}, {30, 14.5, 435, 0, 0, 0}});
}

// The same wall moved with its toe and range to where a site's coordinates put it, far along x
// and up or down: the face is traced as at 0 (the probe down the blocks' whole height, the
// nearest junction and the rear point found wherever they stand, the ground line behind the
// rear), and every load, arm and moment is the one at 0; seismic kh 0.2 gives the horizontal
// loads 18, 4 and 6 on arms 3 + 5 = 8, 10 and 8 above the toe (-1, -5): 144, 40 and 48.
// (A probe from -100 to 100, a junction search from 999.9 and a ground line ending at
// x = 9999 once lost or changed these loads past 10 km or 100 m down.)
TEST_F(WallTop, LoadsAreTheSameWhereverTheWallStands) {
  struct Shift {
    double dx, dy;
  };
  for (const Shift s : {Shift{0, 0}, Shift{12000, 0}, Shift{-20000, 0}, Shift{99000, 0},
                        Shift{-99000, 0}, Shift{0, -5000}, Shift{0, 500}, Shift{12000, -5000}}) {
    SCOPED_TRACE(::testing::Message() << "moved " << s.dx << ", " << s.dy);
    d = empty_blocks();
    d->toe_x = -1 + s.dx;
    d->toe_y = -5 + s.dy;
    d->seismic_coef_inertia = 0.2;
    put_rectangle(*d, 0, s.dx, s.dy, 10, 3);
    put_rectangle(*d, 1, 10 + s.dx, s.dy, 5, 3);
    put_rectangle(*d, 2, 10 + s.dx, 3 + s.dy, 2, 2);
    put_top_range(*d, 0, 1 + s.dx, 15 + s.dx, 10, 10);
    EXPECT_EQ(run(), 0);
    expect_loads({{90, 6.5, 585, 0, 0, 0}, {20, 12, 240, 0, 0, 0}, {30, 14.5, 435, 0, 0, 0}});
    EXPECT_EQ(run(CASE_SEISMIC), 0);
    expect_loads({{90, 6.5, 585, 18, 8, 144}, {20, 12, 240, 4, 10, 40}, {30, 14.5, 435, 6, 8, 48}});
    EXPECT_TRUE(notices.empty());
  }
}

// A body's top typed as two blocks: one from its base at -15 up 18 m, the other from 0 up 3 m,
// both topped at 3, on a base from -15 up to 0, all ending at x 15. Moved by (0.142, -0.947)
// the tops come out as -15.947 + 18 = 2.053000000000001 and -0.947 + 3 = 2.053, moved by 1.001
// along x the rears as 16.001 and 11.001 + 5, apart in their last binary digits: still one
// level, one rear. The range 1..15 at 10 is one run, 14 x 10 = 140 with arm 8 + 1 = 9 about the
// toe, m = 1260; seismic (kh 0.2) h = 28 on the arm 3 + 5 = 8, mh = 224.
TEST_F(WallTop, BlocksThatMeetWithinTheToleranceMakeOneRunWhereverTheyStand) {
  struct Shift {
    double dx, dy;
  };
  for (const Shift s : {Shift{0, 0}, Shift{0.142, -0.947}, Shift{0.142, 0.142},
                        Shift{1.001, -0.947}, Shift{-1.004, 0.142}, Shift{-0.782, -0.782},
                        Shift{10000.001, -10000.001}}) {
    SCOPED_TRACE(::testing::Message() << "moved " << s.dx << ", " << s.dy);
    d = empty_blocks();
    d->toe_x = -1 + s.dx;
    d->toe_y = -5 + s.dy;
    d->seismic_coef_inertia = 0.2;
    put_rectangle(*d, 0, s.dx, -15 + s.dy, 10, 18);
    put_rectangle(*d, 1, 10 + s.dx, s.dy, 5, 3);
    put_rectangle(*d, 2, s.dx, -15 + s.dy, 15, 15);
    put_top_range(*d, 0, 1 + s.dx, 15 + s.dx, 10, 10);
    EXPECT_EQ(run(), 0);
    expect_loads({{140, 9, 1260, 0, 0, 0}});
    EXPECT_EQ(run(CASE_SEISMIC), 0);
    expect_loads({{140, 9, 1260, 28, 8, 224}});
    EXPECT_TRUE(notices.empty());
  }
}

// Range ends that fall on a corner of the outline or on another range's start up to their
// last binary digits (as typed apart, or as the section stands): they meet there, as the
// outline's points do. The rectangle (0, 0)-(10, 3); seismic loads at kh 0.2, toe (-1, -5).
// - 2..10 at 10 ending a hair past the rear: 80 on arm 7, inertia 16 on arm 3 + 5 = 8, the
//   wall top's level, with the land surface behind the wall level or rising at 10 degrees.
// - 2..6 at 10 then 6..10 at 5, the first ending a hair past the second's start: 40 on arm 5
//   and 20 on arm 9, inertias 8 and 4.
TEST_F(WallTop, RangeEndsMeetPointsWithinTheTolerance) {
  struct Case {
    const char* name;
    double first_end, second_start;
    std::vector<Load> want;
  };
  const double hair = 4e-15;
  const Case cases[] = {
      {"past the rear", 10 + 2 * hair, 0, {{80, 7, 560, 16, 8, 128}}},
      {"short of the rear", 10 - 2 * hair, 0, {{80, 7, 560, 16, 8, 128}}},
      {"past the next start", 6 + hair, 6, {{40, 5, 200, 8, 8, 64}, {20, 9, 180, 4, 8, 32}}},
      {"short of the next start", 6 - hair, 6, {{40, 5, 200, 8, 8, 64}, {20, 9, 180, 4, 8, 32}}},
  };
  for (const Case& c : cases) {
    for (const double slope : {0.0, 10.0}) {
      SCOPED_TRACE(::testing::Message() << c.name << ", slope " << slope);
      d = empty_blocks();
      d->toe_x = -1;
      d->toe_y = -5;
      d->seismic_coef_inertia = 0.2;
      d->surface_slope_angle = slope;
      put_rectangle(*d, 0, 0, 0, 10, 3);
      put_top_range(*d, 0, 2, c.first_end, 20, 10);
      if (c.second_start != 0) put_top_range(*d, 1, c.second_start, 10, 10, 5);
      EXPECT_EQ(run(CASE_SEISMIC), 0);
      expect_loads(c.want);
    }
  }
}

// The roof of the ridge case with a block C (4,5) (4,7) (7,7) (7,4) standing on its ridge and
// slope. The probe x = 4 meets C's top at (4, 7), above the ridge, so the tracing starts there,
// goes along C's top and down its right side onto the roof at (7, 4): (4,7)-(7,7) at 10 gives 30
// with arm 5.5 + 1 = 6.5, m = 195; the slope (7,4)-(10,3) gives 30 with arm 8.5 + 1 = 9.5,
// m = 285.
TEST_F(WallTop, StartOnTheHighestBlockAtTheProbe) {
  put_polygon(*d, 0, 0, 0, {{0, 0}, {0, 3}, {4, 5}, {10, 3}, {10, 0}});
  put_polygon(*d, 1, 0, 0, {{4, 5}, {4, 7}, {7, 7}, {7, 4}});
  put_top_range(*d, 0, 4, 10, 10);
  EXPECT_EQ(run(), 0);
  expect_outline({{4, 7, 10}, {7, 7, NO_LOAD}, {7, 4, 10}, {10, 3, NO_LOAD}, {behind(10), 3, NO_LOAD}});
  expect_segments({{4, 7, 7, 7, 10}, {7, 4, 10, 3, 10}});
  expect_loads({{30, 6.5, 195, 0, 0, 0}, {30, 9.5, 285, 0, 0, 0}});
}

// A second range wholly behind the wall (12..20) splits the ground line but loads nothing:
// only 2..8 remains, w = 60, arm 6, m = 360.
TEST_F(WallTop, RangeBehindTheWallCarriesNothing) {
  put_rectangle(*d, 0, 0, 0, 10, 3);
  put_top_range(*d, 0, 2, 8, 10);
  put_top_range(*d, 1, 12, 20, 5);
  EXPECT_EQ(run(), 0);
  expect_segments({{2, 3, 8, 3, 10}, {12, 3, 20, 3, 5}});
  expect_loads({{60, 6, 360, 0, 0, 0}});
  EXPECT_TRUE(notices.empty());
}

// Seismic case, rectangle (0, 0)-(10, 3), range 2..8.1234, normal 10, seismic 5, kh = 0.15:
// w = 6.1234 x 5 = 30.617; x arm = (2 + 8.1234) / 2 + 1 = 6.0617 -> 6.062;
// m = 30.617 x 6.062 = 185.600254 -> 185.600; h = 0.15 x 30.617 = 4.59255 -> 4.593;
// y arm = 3 + 5 = 8; mh = 4.593 x 8 = 36.744.
TEST_F(WallTop, SeismicInertiaLoads) {
  put_rectangle(*d, 0, 0, 0, 10, 3);
  put_top_range(*d, 0, 2, 8.1234, 10, 5);
  d->seismic_coef_inertia = 0.15;
  EXPECT_EQ(run(CASE_SEISMIC), 0);
  expect_segments({{2, 3, 8.1234, 3, 5}});
  expect_loads({{30.617, 6.062, 185.6, 4.593, 8, 36.744}});
  // The normal case of the same run: the normal load, no inertia.
  // w = 61.234, m = 61.234 x 6.062 = 371.200508 -> 371.201.
  EXPECT_EQ(run(CASE_NORMAL), 0);
  expect_loads({{61.234, 6.062, 371.201, 0, 0, 0}});
}

// Two blocks side by side with saw-tooth tops of 100 teeth each (0.1 m pitch) give more points
// than the outline holds: the tracing stops with a notice and stays inside its arrays.
TEST_F(WallTop, LongOutlineStopsWithANotice) {
  for (int slot = 0; slot < 2; ++slot) {
    WallBlock& b = d->wall_blocks[slot];
    b.block_type = BLOCK_POLYGON;
    const double x0 = 10.0 * slot;
    int j = 0;
    auto add = [&](double x, double y) {
      b.polygon.vertex_x[j] = x;
      b.polygon.vertex_y[j] = y;
      ++j;
    };
    add(x0, 0);
    for (int i = 0; i <= 100; ++i) add(x0 + 0.1 * i, i % 2 == 0 ? 3.0 : 3.05);
    add(x0 + 10, 0);
    b.polygon.vertex_count = static_cast<i16>(j);
  }
  put_top_range(*d, 0, 0, 30, 10);
  EXPECT_EQ(run(), 0);
  EXPECT_LE(state.wall_top_outline.count, WALL_TOP_POINTS);
  EXPECT_GT(state.wall_top_outline.count, 110);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].text, outline_capacity_text());
  // The outline got across the joint at x = 10 before it stopped.
  const WallTopOutline& o = state.wall_top_outline;
  EXPECT_GT(o.x[o.count - 2], 10.0);
  EXPECT_GT(state.top_surcharge_loads.count, 0);
}

}  // namespace
}  // namespace qvt::engine
