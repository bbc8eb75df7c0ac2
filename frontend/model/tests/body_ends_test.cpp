#include "frontend/model/body_ends.h"

#include "frontend/model/block_outline.h"
#include "frontend/model/input_check.h"
#include "frontend/model/tests/shipped_samples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <regex>

namespace qvt::model {
namespace {

using testing::build_block_rectangle_sand;
using testing::build_circle_counterfort_sand;
using testing::build_lattice_block_clay;
using testing::build_wall_caisson_clay;

// Each sample stands as its designer meant it: the land-side action points on the body's land
// face, the wall and the backfill resting on the body within its ends.
TEST(BodyEnds, TheSamplesHaveNothingOutOfPlace) {
  for (auto build : {build_block_rectangle_sand, build_wall_caisson_clay,
                     build_circle_counterfort_sand, build_lattice_block_clay}) {
    ProjectModel m;
    ASSERT_TRUE(build(m));
    EXPECT_EQ(body_end_findings(m), std::vector<std::string>{});
  }
}

// The wall sample: body X 0, B 18, top -10; the land-side action points all at x 18, the body's
// land end; the backfill on the body from the caisson's back to x 18.
TEST(BodyEnds, AWidenedBodyFindsTheLandPointsLeftInsideIt) {
  ProjectModel m;
  ASSERT_TRUE(build_wall_caisson_clay(m));
  const PressurePointList& land = m.conditions.pressure_points[SIDE_ACTIVE];
  ASSERT_GT(land.count, 0);
  for (int k = 0; k < land.count; ++k) ASSERT_EQ(land.x[k], 18.0) << k;

  // Widened to 29.5 m by the box alone: 0 < 18 < 29.5, so every point lies inside.
  m.conditions.body_dims.width = 29.5;
  const std::vector<std::string> found = body_end_findings(m);
  ASSERT_EQ(found.size(), static_cast<std::size_t>(land.count));
  EXPECT_EQ(found[0], "主働側の土圧作用点 1（x = 18.000 m）が改良体の内側にあります。");

  // A point on the land face stands where it belongs.
  m.conditions.body_dims.width = 18.0;
  EXPECT_EQ(body_end_findings(m), std::vector<std::string>{});
}

// Each side's points belong on its own face: the sea side's at X, the land side's at X + B. The
// wall sample's sea-side points stand at x 0 and its land-side ones at x 18; the body is put
// elsewhere and what each point is called is read off its x against the ends (0.5 mm each way).
TEST(BodyEnds, EachSidesPointsAreHeldToTheirOwnFace) {
  const std::string sea1 = "受働側の土圧作用点 1（x = 0.000 m）";
  const std::string land1 = "主働側の土圧作用点 1（x = 18.000 m）";
  const struct {
    const char* what;
    double x, b;
    std::vector<std::string> first;  // the first finding of each side that has one
  } cases[] = {
      {"as built", 0, 18, {}},
      {"within half a millimetre of each face", 0.0004, 17.9992, {}},
      {"the sea end moved 2 m landward (circle sample X 0 -> 2, No)", 2, 18,
       {sea1 + "が改良体の外側（x = 2.000 ～ 20.000 m の外）にあります。",
        "主働側の土圧作用点 1（x = 18.000 m）が改良体の内側にあります。"}},
      {"the sea end moved 2 m seaward", -2, 20,
       {sea1 + "が改良体の内側にあります。"}},
      {"the body moved onto the land points: they stand on its sea face", 18, 11.5,
       {"受働側の土圧作用点 1（x = 0.000 m）が改良体の外側（x = 18.000 ～ 29.500 m の外）にあります。",
        land1 + "が改良体の海側の端にあります。"}},
      {"the body moved so its land face is at the sea points", -18, 18,
       {sea1 + "が改良体の陸側の端にあります。",
        land1 + "が改良体の外側（x = -18.000 ～ 0.000 m の外）にあります。"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProjectModel m;
    ASSERT_TRUE(build_wall_caisson_clay(m));
    m.conditions.body_dims.ref_x = c.x;
    m.conditions.body_dims.width = c.b;
    std::vector<std::string> first;
    for (const std::string& f : body_end_findings(m))
      if ((f.starts_with("受働側の土圧作用点 1（x") || f.starts_with("主働側の土圧作用点 1（x")))
        first.push_back(f);
    EXPECT_EQ(first, c.first);
  }
}

// Narrowed to 12 m: the caisson resting on the body top (-10) reaches x 15 with its footing and
// the backfill x 18, beyond the land end 0 + 12; the three land-side action points and the
// wall-top surcharge's Xmax stand at 18, outside the body 0 to 12.
TEST(BodyEnds, ANarrowedBodyFindsWhatStandsBeyondItsEnd) {
  ProjectModel m;
  ASSERT_TRUE(build_wall_caisson_clay(m));
  m.conditions.body_dims.width = 12.0;
  const std::vector<std::string> found = body_end_findings(m);
  const std::string outside = "が改良体の外側（x = 0.000 ～ 12.000 m の外）にあります。";
  EXPECT_EQ(found, (std::vector<std::string>{
                       "主働側の土圧作用点 1（x = 18.000 m）" + outside,
                       "主働側の土圧作用点 2（x = 18.000 m）" + outside,
                       "主働側の土圧作用点 3（x = 18.000 m）" + outside,
                       "本体工上部の上載荷重 1 の Xmax（x = 18.000 m）" + outside,
                       "ブロック1《ケーソン》（x = 3.000 ～ 15.000 m）が改良体の端（x = 0.000 ～ "
                       "12.000 m）を越えています。",
                       "ブロック4《裏込め》（x = 14.000 ～ 18.000 m）が改良体の端（x = 0.000 ～ "
                       "12.000 m）を越えています。",
                   }));
  // The question lists what was found and asks whether to run.
  const std::string q = body_end_question(found);
  EXPECT_NE(q.find(found.front()), std::string::npos);
  EXPECT_NE(q.find("このまま計算しますか？"), std::string::npos);

  // A wall-top surcharge the run leaves out loads nothing, and is not named.
  m.conditions.top_surcharge_ignored = 1;
  for (const std::string& f : body_end_findings(m))
    EXPECT_EQ(f.find("上載荷重"), std::string::npos) << f;
}

// A rectangle's corners are coordinates, 9999 too (the files' mark of a polygon vertex not
// set): a block from x 14 to 9999 on the wall sample's body (0 to 18, its top -10) reaches
// beyond its land end.
TEST(BodyEnds, ABlockWithACornerAtTheUnsetMarkIsFound) {
  ProjectModel m;
  ASSERT_TRUE(build_wall_caisson_clay(m));
  int slot = 0;
  while (slot < MAX_WALL_BLOCKS && m.wall_blocks[slot].block_type != BLOCK_EMPTY) ++slot;
  ASSERT_LT(slot, MAX_WALL_BLOCKS);
  WallBlock& b = m.wall_blocks[slot];
  b.block_type = BLOCK_RECTANGLE;
  const double xs[] = {14, 14, 9999, 9999}, ys[] = {-10, -8, -8, -10};  // on the body's top
  for (int k = 0; k < 4; ++k)
    b.polygon.vertex_x[10 + k] = xs[k], b.polygon.vertex_y[10 + k] = ys[k];
  const std::vector<std::string> found = body_end_findings(m);
  EXPECT_TRUE(std::any_of(found.begin(), found.end(), [](const std::string& f) {
    return f.find("x = 14.000 ～ 9999.000 m") != std::string::npos;
  })) << ::testing::PrintToString(found);
}

// Either end of the wall-top surcharge, beyond either end of the body, by more than half a
// millimetre; a range never typed (0 to 0) is none.
TEST(BodyEnds, AWallTopSurchargeBeyondTheBodyIsFound) {
  const struct {
    double x_min, x_max;
    std::size_t found;
  } cases[] = {
      {4.0, 18.0, 0},     {0.0, 18.0, 0},    {-0.0004, 18.0004, 0}, {-0.0006, 18.0, 1},
      {4.0, 18.0006, 1},  {-1.0, 19.0, 2},   {0.0, 0.0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x_min) + " to " + std::to_string(c.x_max));
    ProjectModel m;
    ASSERT_TRUE(build_wall_caisson_clay(m));
    m.conditions.top_surcharges[0].x_min = c.x_min;
    m.conditions.top_surcharges[0].x_max = c.x_max;
    EXPECT_EQ(body_end_findings(m).size(), c.found) << ::testing::PrintToString(body_end_findings(m));
  }
}

TEST(BodyEnds, ABodyWithoutWidthIsNotChecked) {
  ProjectModel m;
  ASSERT_TRUE(build_wall_caisson_clay(m));
  m.conditions.body_dims.width = 0;
  EXPECT_EQ(body_end_findings(m), std::vector<std::string>{});
}


// What stood at the old ends moves with them. The wall sample (X 0, B 18): the backfill's land
// edge, its vertices 7 (18, +4) and 8 (18, -10) absolute (ref 14 + relative 4), the three
// land-side action points at x 18, the wall-top surcharge 4 to 18; a ground surcharge range
// added from 10 to 18. Widened to 29.5 the land end goes 0 + 18 = 18 -> 0 + 29.5 = 29.5 and the
// sea end stays at 0, so only what stood at 18 moves, each to 29.5; the starts 4 and 10 stay.
TEST(BodyEnds, AWidenedBodyTakesWhatStoodAtItsLandEnd) {
  ProjectModel m;
  ASSERT_TRUE(build_wall_caisson_clay(m));
  m.conditions.surcharge_range_count = 1;
  m.conditions.surcharge_ranges[0] = {10.0, 18.0, {10.0, 5.0}};
  using Item = BodyEndMove::Item;
  const std::vector<BodyEndMove> moves = body_end_moves(m, 0, 18, 0, 29.5);
  const struct {
    Item item;
    int index, vertex;
  } expected[] = {{Item::block_vertex, 3, 6}, {Item::block_vertex, 3, 7}, {Item::land_point, 0, 0},
                  {Item::land_point, 1, 0},   {Item::land_point, 2, 0},   {Item::range_max, 0, 0},
                  {Item::top_max, 0, 0}};
  ASSERT_EQ(moves.size(), std::size(expected));
  for (std::size_t i = 0; i < moves.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(moves[i].item, expected[i].item);
    EXPECT_EQ(moves[i].index, expected[i].index);
    EXPECT_EQ(moves[i].vertex, expected[i].vertex);
    EXPECT_DOUBLE_EQ(moves[i].from, 18.0);
    EXPECT_DOUBLE_EQ(moves[i].to, 29.5);
  }
  EXPECT_EQ(body_end_move_question(m, moves),
            "改良体の元の端にある次の入力も、改良体に合わせて移動しますか？\n"
            "\nブロック4《裏込め》の頂点 7：x = 18.000 → 29.500 m"
            "\nブロック4《裏込め》の頂点 8：x = 18.000 → 29.500 m"
            "\n主働側の土圧作用点 1：x = 18.000 → 29.500 m"
            "\n主働側の土圧作用点 2：x = 18.000 → 29.500 m"
            "\n主働側の土圧作用点 3：x = 18.000 → 29.500 m"
            "\n地表面の上載荷重 1 の Xmax：x = 18.000 → 29.500 m"
            "\n本体工上部の上載荷重 1 の Xmax：x = 18.000 → 29.500 m"
            "\n\n「いいえ」を選ぶと、これらは元の位置に残ります。");

  m.conditions.body_dims.width = 29.5;
  apply_body_end_moves(m, moves);
  const PolygonShape& backfill = m.wall_blocks[3].polygon;
  EXPECT_DOUBLE_EQ(backfill.vertex_x[6], 15.5);  // 29.5 - 14
  EXPECT_DOUBLE_EQ(backfill.vertex_x[7], 15.5);
  EXPECT_DOUBLE_EQ(backfill.vertex_x[5], 2.0);  // (16, +4) stood inside: it stays
  for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(m.conditions.pressure_points[SIDE_ACTIVE].x[k], 29.5);
  EXPECT_DOUBLE_EQ(m.conditions.surcharge_ranges[0].x_min, 10.0);
  EXPECT_DOUBLE_EQ(m.conditions.surcharge_ranges[0].x_max, 29.5);
  EXPECT_DOUBLE_EQ(m.conditions.top_surcharges[0].x_min, 4.0);
  EXPECT_DOUBLE_EQ(m.conditions.top_surcharges[0].x_max, 29.5);
  // Nothing is left out of place for the run to warn of.
  EXPECT_EQ(body_end_findings(m), std::vector<std::string>{});
}

// A moved X takes both ends: 0 -> 2 at the sea, 18 -> 20 at the land. A ground range from 0 to
// 18 moves at both its ends; the sea side's points at x 0 move with the sea end as the land
// side's at x 18 do with the land end; the caisson (drawn from its own dimensions) is never
// moved corner by corner.
TEST(BodyEnds, AMovedBodyTakesWhatStoodAtBothEnds) {
  ProjectModel m;
  ASSERT_TRUE(build_wall_caisson_clay(m));
  m.conditions.surcharge_range_count = 1;
  m.conditions.surcharge_ranges[0] = {0.0, 18.0, {10.0, 5.0}};
  const std::vector<BodyEndMove> moves = body_end_moves(m, 0, 18, 2, 18);
  apply_body_end_moves(m, moves);
  EXPECT_DOUBLE_EQ(m.conditions.surcharge_ranges[0].x_min, 2.0);
  EXPECT_DOUBLE_EQ(m.conditions.surcharge_ranges[0].x_max, 20.0);
  EXPECT_DOUBLE_EQ(m.wall_blocks[3].polygon.vertex_x[6], 6.0);  // 20 - 14
  EXPECT_DOUBLE_EQ(m.wall_blocks[3].polygon.vertex_x[7], 6.0);
  for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(m.conditions.pressure_points[SIDE_ACTIVE].x[k], 20.0);
  for (int k = 0; k < 2; ++k)
    EXPECT_DOUBLE_EQ(m.conditions.pressure_points[SIDE_PASSIVE].x[k], 2.0);
  EXPECT_DOUBLE_EQ(m.conditions.top_surcharges[0].x_min, 4.0);  // stood at neither end
  // Vertices, sea-side points, land-side points, ground range, top range end.
  EXPECT_EQ(moves.size(), 2u + 2u + 3u + 2u + 1u);
  m.conditions.body_dims.ref_x = 2;
  EXPECT_EQ(body_end_findings(m), std::vector<std::string>{});
}

// The issue's two sections: the circle sample's X 0 -> 2 (B 16) and the lattice sample's B 18
// -> 9 then X 0 -> 4. The sea end's question lists the sea-side points as the land end's lists
// the land-side ones, Yes takes them to the new sea end and nothing is left for the run to name.
TEST(BodyEnds, TheSeaEndTakesTheSeaSidePoints) {
  {
    ProjectModel m;
    ASSERT_TRUE(build_circle_counterfort_sand(m));
    const std::vector<BodyEndMove> moves = body_end_moves(m, 0, 16, 2, 16);
    const std::string q = body_end_move_question(m, moves);
    EXPECT_NE(q.find("\n受働側の土圧作用点 1：x = 0.000 → 2.000 m\n受働側の土圧作用点 2：x = 0.000 → 2.000 m\n"
                     "主働側の土圧作用点 1：x = 16.000 → 18.000 m"),
              std::string::npos)
        << q;
    apply_body_end_moves(m, moves);
    m.conditions.body_dims.ref_x = 2;
    EXPECT_EQ(body_end_findings(m), std::vector<std::string>{});
  }
  {
    ProjectModel m;
    ASSERT_TRUE(build_lattice_block_clay(m));
    std::vector<BodyEndMove> moves = body_end_moves(m, 0, 18, 0, 9);
    for (const BodyEndMove& mv : moves) EXPECT_NE(mv.item, BodyEndItem::sea_point);  // X stays
    apply_body_end_moves(m, moves);
    m.conditions.body_dims.width = 9;
    moves = body_end_moves(m, 0, 9, 4, 9);
    int sea_points = 0;
    for (const BodyEndMove& mv : moves)
      if (mv.item == BodyEndItem::sea_point) {
        ++sea_points;
        EXPECT_DOUBLE_EQ(mv.from, 0);
        EXPECT_DOUBLE_EQ(mv.to, 4);
      }
    EXPECT_EQ(sea_points, 2);
    // No: the points stay 4 m in front of the body, and the run is told of each.
    m.conditions.body_dims.ref_x = 4;
    const std::vector<std::string> found = body_end_findings(m);
    ASSERT_GE(found.size(), 2u);
    EXPECT_EQ(found[0], "受働側の土圧作用点 1（x = 0.000 m）が改良体の外側（x = 4.000 ～ 13.000 m の外）にあります。");
    EXPECT_EQ(found[1], "受働側の土圧作用点 2（x = 0.000 m）が改良体の外側（x = 4.000 ～ 13.000 m の外）にあります。");
    apply_body_end_moves(m, moves);
    for (const std::string& f : body_end_findings(m)) EXPECT_FALSE(f.starts_with("受働側")) << f;
  }
}

// A block whose corners move takes its label along. The wall sample's backfill (reference
// (14, -10)) has the absolute corners (15, -10), (15, -9), (14.5, -9), (14, -8.5), (14, 3),
// (16, 4), (18, 4), (18, -10); its label is centred on them: x (15 + 15 + 14.5 + 14 + 14 + 16 +
// 18 + 18) / 8 = 124.5 / 8 = 15.5625, y (-10 - 9 - 9 - 8.5 + 3 + 4 + 4 - 10) / 8 = -35.5 / 8 =
// -4.4375. Widened to 29.5 the two corners at 18 go to 29.5: x (124.5 + 2 x 11.5) / 8 = 147.5 /
// 8 = 18.4375, y stays. A label the user put 1 m left of and 2 m above the middle keeps that
// place beside the middle: (17.4375, -2.4375).
TEST(BodyEnds, AMovedBlockTakesItsLabelAlong) {
  ProjectModel m;
  ASSERT_TRUE(build_wall_caisson_clay(m));
  const BlockHead& h = m.wall_blocks[3].polygon.head;
  ASSERT_DOUBLE_EQ(h.label_x, 15.5625);
  ASSERT_DOUBLE_EQ(h.label_y, -4.4375);
  const std::vector<BodyEndMove> moves = body_end_moves(m, 0, 18, 0, 29.5);
  auto centred = std::make_unique<ProjectModel>(m);
  apply_body_end_moves(*centred, moves);
  EXPECT_DOUBLE_EQ(centred->wall_blocks[3].polygon.head.label_x, 18.4375);
  EXPECT_DOUBLE_EQ(centred->wall_blocks[3].polygon.head.label_y, -4.4375);
  // Carried back, the label is where it was.
  std::vector<BodyEndMove> back;
  for (const BodyEndMove& mv : moves)
    back.push_back({mv.item, mv.index, mv.vertex, mv.to, mv.from, mv.level});
  apply_body_end_moves(*centred, back);
  EXPECT_EQ(centred->wall_blocks[3].polygon.head.label_x, 15.5625);
  EXPECT_EQ(centred->wall_blocks[3].polygon.head.label_y, -4.4375);

  m.wall_blocks[3].polygon.head.label_x = 14.5625;
  m.wall_blocks[3].polygon.head.label_y = -2.4375;
  apply_body_end_moves(m, moves);
  EXPECT_DOUBLE_EQ(m.wall_blocks[3].polygon.head.label_x, 17.4375);
  EXPECT_DOUBLE_EQ(m.wall_blocks[3].polygon.head.label_y, -2.4375);
  // The caisson, which no move touches, keeps its label.
  EXPECT_EQ(m.wall_blocks[0].caisson.head.label_x, centred->wall_blocks[0].caisson.head.label_x);
}

// Only what stands at an end that moves, within half a millimetre of it, is listed.
TEST(BodyEnds, OnlyWhatStandsAtAMovingEndIsListed) {
  const struct {
    const char* what;
    double point_x, old_x, old_b, new_x, new_b;
    bool moves;
  } cases[] = {
      {"at the land end", 18.0, 0, 18, 0, 29.5, true},
      {"0.4 mm inside", 17.9996, 0, 18, 0, 29.5, true},
      {"0.6 mm inside", 17.9994, 0, 18, 0, 29.5, false},
      {"at the sea end, B changed: that end stays", 0.0, 0, 18, 0, 29.5, false},
      {"the same width again", 18.0, 0, 18, 0, 18, false},
      {"a body without width had no ends", 0.0, 0, 0, 0, 18, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProjectModel m;
    PressurePointList& land = m.conditions.pressure_points[SIDE_ACTIVE];
    land.count = 1;
    land.x[0] = c.point_x;
    EXPECT_EQ(body_end_moves(m, c.old_x, c.old_b, c.new_x, c.new_b).size(), c.moves ? 1u : 0u);
  }
}

// The block sample (X 0, B 16, both bottoms -15; the sea side's points end at (0, -15), the
// land side's at (16, -15)) with a polygon block in slot 10 under the body: its top corners at
// x -4 (beside the body), 0, 8 and 16 at -15, its bottom at -20. Dh1 alone to -18 slopes the
// bottom from (0, -18) to (16, -15): the corner at 0 goes to -18, the one at 8 to the line's
// -18 + (−15 − −18) × 8 / 16 = -16.5, the one at 16 stays on it (-15) and the one at -4 beside
// the body stays; the sea side's last point goes to -18, the land side's stays. Both bottoms to
// -18 take all three corners on the body and both points to -18.
TEST(BodyEnds, ALoweredBottomTakesWhatStoodOnIt) {
  ProjectModel m;
  ASSERT_TRUE(build_block_rectangle_sand(m));
  WallBlock& under = m.wall_blocks[10];
  under.block_type = BLOCK_POLYGON;
  under.polygon.head.name = "基礎";
  under.polygon.head.ref_x = 0;
  under.polygon.head.ref_y = -15;
  const double xs[] = {-4, 0, 8, 16, 16, -4}, ys[] = {0, 0, 0, 0, -5, -5};
  under.polygon.vertex_count = 6;
  for (int j = 0; j < 6; ++j) {
    under.polygon.vertex_x[j] = xs[j];
    under.polygon.vertex_y[j] = ys[j];
  }
  const PressurePointList& sea = m.conditions.pressure_points[SIDE_PASSIVE];
  const PressurePointList& land = m.conditions.pressure_points[SIDE_ACTIVE];
  ASSERT_EQ(sea.y[sea.count - 1], -15);
  ASSERT_EQ(land.y[land.count - 1], -15);

  std::vector<BodyEndMove> moves = body_bottom_moves(m, 0, 16, -15, -15, -18, -15);
  EXPECT_EQ(body_end_move_question(m, moves),
            "改良体の元の下端にある次の入力も、改良体に合わせて移動しますか？\n"
            "\nブロック11《基礎》の頂点 2：y = -15.000 → -18.000 m"
            "\nブロック11《基礎》の頂点 3：y = -15.000 → -16.500 m"
            "\n受働側の土圧作用点 " + std::to_string(sea.count) + "：y = -15.000 → -18.000 m"
            "\n\n「いいえ」を選ぶと、これらは元の位置に残ります。");
  auto moved = std::make_unique<ProjectModel>(m);
  apply_body_end_moves(*moved, moves);
  EXPECT_DOUBLE_EQ(moved->wall_blocks[10].polygon.vertex_y[1], -3);    // -18 - (-15)
  EXPECT_DOUBLE_EQ(moved->wall_blocks[10].polygon.vertex_y[2], -1.5);  // -16.5 - (-15)
  EXPECT_DOUBLE_EQ(moved->conditions.pressure_points[SIDE_PASSIVE].y[sea.count - 1], -18);
  EXPECT_DOUBLE_EQ(moved->conditions.pressure_points[SIDE_ACTIVE].y[land.count - 1], -15);

  moves = body_bottom_moves(m, 0, 16, -15, -15, -18, -18);
  ASSERT_EQ(moves.size(), 3u + 2u);
  for (const BodyEndMove& mv : moves) {
    EXPECT_TRUE(mv.level);
    EXPECT_DOUBLE_EQ(mv.from, -15);
    EXPECT_DOUBLE_EQ(mv.to, -18);
  }
  // A bottom never typed (0) has nothing on it; nor has a body without width.
  EXPECT_TRUE(body_bottom_moves(m, 0, 16, 0, -15, -18, -15).empty());
  EXPECT_TRUE(body_bottom_moves(m, 0, 0, -15, -15, -18, -18).empty());
}

// The wall sample with its body's layer lowered to -18 and the action points left at -15: the
// run is warned that each side's pressures end above the body's bottom. Points at -18, or within
// half a millimetre below it, say nothing.
TEST(BodyEnds, PointsEndingAboveTheBottomAreFound) {
  ProjectModel m;
  ASSERT_TRUE(build_wall_caisson_clay(m));
  const int body = 1;
  ASSERT_EQ(m.wall_blocks[body].block_type, BLOCK_SOIL_RECTANGLE);
  WallBlock& layer = m.wall_blocks[body];
  layer.polygon.head.ref_y = -18;
  layer.polygon.vertex_y[0] = 8;
  for (const int j : {10, 13}) layer.polygon.vertex_y[j] = -18;
  EXPECT_EQ(body_end_findings(m),
            (std::vector<std::string>{
                "受働側の土圧作用点 2（y = -15.000 m）が改良体の下端（y = -18.000 m）より上で終わっています。"
                "最下層は下端まで延ばして計算されます。",
                "主働側の土圧作用点 3（y = -15.000 m）が改良体の下端（y = -18.000 m）より上で終わっています。"
                "最下層は下端まで延ばして計算されます。"}));
  m.conditions.pressure_points[SIDE_PASSIVE].y[1] = -18;
  m.conditions.pressure_points[SIDE_ACTIVE].y[2] = -18.0004;
  EXPECT_EQ(body_end_findings(m), std::vector<std::string>{});
}

// The same body raised to -13 with the points left at -15: the engines cut each side's pressure
// off at the bottom, so each point below it is named. The points above -13 (the sea side's 1 at
// the seabed, the land side's 1 and 2) say nothing; a point within half a millimetre below
// the bottom stands on it.
TEST(BodyEnds, PointsBelowARaisedBottomAreFound) {
  ProjectModel m;
  ASSERT_TRUE(build_wall_caisson_clay(m));
  WallBlock& layer = m.wall_blocks[1];
  ASSERT_EQ(layer.block_type, BLOCK_SOIL_RECTANGLE);
  layer.polygon.head.ref_y = -13;
  layer.polygon.vertex_y[0] = 3;  // -13 up to the body's top at -10
  for (const int j : {10, 13}) layer.polygon.vertex_y[j] = -13;
  const PressurePointList& sea = m.conditions.pressure_points[SIDE_PASSIVE];
  const PressurePointList& land = m.conditions.pressure_points[SIDE_ACTIVE];
  ASSERT_EQ(sea.count, 2);
  ASSERT_EQ(land.count, 3);
  ASSERT_GT(sea.y[0], -13);
  ASSERT_GT(land.y[1], -13);
  EXPECT_EQ(body_end_findings(m),
            (std::vector<std::string>{
                "受働側の土圧作用点 2（y = -15.000 m）が改良体の下端（y = -13.000 m）より下にあります。"
                "土圧は下端までで計算されます。",
                "主働側の土圧作用点 3（y = -15.000 m）が改良体の下端（y = -13.000 m）より下にあります。"
                "土圧は下端までで計算されます。"}));
  m.conditions.pressure_points[SIDE_PASSIVE].y[1] = -13.0004;
  m.conditions.pressure_points[SIDE_ACTIVE].y[2] = -13;
  EXPECT_EQ(body_end_findings(m), std::vector<std::string>{});
}

// The block sample with a footing (slot 11) on the body's bottom at -15 from x -4 to 16, its
// corners at x 0, 6 and 16 on that bottom. The sea-side bottom lowered to -15.003, the land side
// kept at -15: the sloped bottom passes x 6 at -15.003 + 0.003 x 6 / 16 = -15.001875, which the
// body question takes to the millimetre as its box would show it, -15.002; the corner at x 0
// goes to -15.003, the one at 16 stays. Relative to the footing's reference (-15) the corners
// are -0.003 and -0.002: every level and coordinate the two files then hold is written with at
// most three decimals (a label's place, centred on its block, is no level and keeps its own).
TEST(BodyEnds, WhatASlopedBottomMovesIsTakenToTheMillimetre) {
  ProjectModel m;
  ASSERT_TRUE(build_block_rectangle_sand(m));
  WallBlock& under = m.wall_blocks[10];
  under.block_type = BLOCK_POLYGON;
  under.polygon.head.name = "基礎";
  under.polygon.head.ref_x = 0;
  under.polygon.head.ref_y = -15;
  const double xs[] = {-4, 0, 6, 16, 16, -4}, ys[] = {0, 0, 0, 0, -5, -5};
  under.polygon.vertex_count = 6;
  for (int j = 0; j < 6; ++j) {
    under.polygon.vertex_x[j] = xs[j];
    under.polygon.vertex_y[j] = ys[j];
  }
  center_block_label(m, 10);
  const std::vector<BodyEndMove> moves = body_bottom_moves(m, 0, 16, -15, -15, -15.003, -15);
  auto moved = std::make_unique<ProjectModel>(m);
  apply_body_end_moves(*moved, moves);
  const PolygonShape& p = moved->wall_blocks[10].polygon;
  EXPECT_DOUBLE_EQ(p.vertex_y[1], -0.003);
  EXPECT_DOUBLE_EQ(p.vertex_y[2], -0.002);
  EXPECT_DOUBLE_EQ(p.vertex_y[3], 0);
  // As the files write a number: its shortest text.
  auto written = [](double v) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, v).ptr;
    return std::string(text, end);
  };
  const std::regex fourth_decimal(R"(\.\d{4})");
  for (int slot = 0; slot < MAX_WALL_BLOCKS; ++slot) {
    const PolygonShape& q = moved->wall_blocks[slot].polygon;
    for (int j = 0; j < std::clamp<int>(q.vertex_count, 0, POLYGON_VERTICES); ++j)
      for (const double v : {q.vertex_x[j], q.vertex_y[j]})
        EXPECT_FALSE(std::regex_search(written(v), fourth_decimal)) << slot << " " << j << " " << written(v);
  }
  for (const PressurePointList& points : moved->conditions.pressure_points)
    for (int k = 0; k < points.count; ++k)
      EXPECT_FALSE(std::regex_search(written(points.y[k]), fourth_decimal)) << written(points.y[k]);
  for (const auto& side : moved->conditions.soil_layers)
    for (const auto& layer : side)
      for (const double v : {layer.top_level, layer.bottom_level})
        EXPECT_FALSE(std::regex_search(written(v), fourth_decimal)) << written(v);
}

// Narrowing the wall sample's body from 18 onto its backfill's face behind the wall (14) would
// fold the backfill, which the block weight engine refuses: the question has No as its default.
// To 17.9 it only moves the backfill's land edge with the body, and Yes stays the default.
TEST(BodyEnds, AQuestionWhoseYesFoldsABlockIsRefusedByDefault) {
  ProjectModel m;
  ASSERT_TRUE(build_wall_caisson_clay(m));
  const std::vector<BodyEndMove> onto_face = body_end_moves(m, 0, 18, 0, 14);
  ASSERT_FALSE(onto_face.empty());
  EXPECT_TRUE(body_end_moves_refused(m, onto_face));
  const std::vector<BodyEndMove> narrower = body_end_moves(m, 0, 18, 0, 17.9);
  ASSERT_FALSE(narrower.empty());
  EXPECT_FALSE(body_end_moves_refused(m, narrower));
  auto after = std::make_unique<ProjectModel>(m);
  apply_body_end_moves(*after, onto_face);
  bool refused = false;
  for (int slot = 0; slot < MAX_WALL_BLOCKS; ++slot)
    refused = refused || !named_block_problem(*after, slot).empty();
  EXPECT_TRUE(refused);
}

}  // namespace
}  // namespace qvt::model
