// Side adhesion of the improved body. Cohesions, areas, forces and moments are worked by hand in
// the comments (cohesion reference level 0 throughout: c(z) = -z x gradient + c0).
#include "engines/zenobar/side_adhesion.h"
#include "engines/zenobar/tests/table_writer_fixture.h"
#include "engines/zenobar/zenobar.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qvt::zenobar::testing {
namespace {

constexpr int ACTIVE = ADHESION_ACTIVE;
constexpr int PASSIVE = ADHESION_PASSIVE;

class SideAdhesion : public TableWriterTest {
 protected:
  SideAdhesion() {
    cd().cohesion_reference_level = 0;
    cd().body_dims.width = 10;
    cd().seismic_check = 1;
  }
  // A layer of the soil side that the adhesion side reads (active: land side 1; passive: 0).
  void add_layer(int side, double top, double bottom, int soil_type, double c0, double grad) {
    const int s = side == ACTIVE ? engine::SIDE_ACTIVE : engine::SIDE_PASSIVE;
    int& n = cd().soil_layer_counts[s];
    auto& l = cd().soil_layers[s][n++];
    l.top_level = top;
    l.bottom_level = bottom;
    l.soil_type = soil_type;
    l.cohesion = c0;
    l.cohesion_gradient = grad;
  }
  ParsedTable table(const char* name) { return parse_table(utf8_lines(name)); }
  const ForceSummary& normal() { return run_data.force_summaries[CASE_NORMAL]; }
  const ForceSummary& seismic() { return run_data.force_summaries[CASE_SEISMIC]; }
};

TEST_F(SideAdhesion, ActiveSideLayersAboveTheBodyAndTheBlockFace) {
  // Improved body: one type-7 block 10 m wide from -8 up to -3 (edge level -3).
  // Layer 0, sandy from 5 down to 2: nothing.
  // Layer 1, clay from 2 down to -3, c0 20, gradient 2: c(2) = 16, c(-3) = 26, mean 21,
  //   A = 2 - (-3) = 5, F = 105.000, M = 105 x 10 = 1050.000.
  // Layer 2, clay from -3 (within 0.001) down to -8, c0 30, gradient 1: it begins at the top
  //   of the body, so the block picks it up: c(-3) = 33, c(-8) = 38, mean 35.5, A = 5,
  //   F = 177.500, M = 1775.000.
  // Sum F = 282.500, M = 2825.000.
  set_rect(0, 7, 0, "S", 0, -8, 10, 5, 18, 8, 18);
  add_layer(ACTIVE, 5, 2, 0, 50, 0);
  add_layer(ACTIVE, 2, -3, 1, 20, 2);
  add_layer(ACTIVE, -3.0004, -8, 1, 30, 1);
  write_side_adhesion(ACTIVE);
  const ParsedTable t = table("M_FTYA_A.PFM");
  EXPECT_EQ(t.name, "M_FTYA_A.PFM");
  EXPECT_EQ(t.declared_rows, 11);
  EXPECT_EQ(t.columns, 6);
  EXPECT_EQ(t.widths, "9,22,24,10,10,11");
  ASSERT_EQ(t.rows.size(), 11u);
  EXPECT_EQ(t.rows[1].text, "主働側側面付着力,@,@,@,@,@");
  EXPECT_EQ(t.rows[2].text, "土層,平均粘着力,作用面積,付着力,作用長さ,ﾓｰﾒﾝﾄ");
  EXPECT_EQ(t.rows[3].text, "(m),C$Su$Z,A(m$U2$Z/m),(kN/m),(m),(kN･m/m)");
  EXPECT_EQ(t.rows[4].align, "1,1,2,1,1,1");
  // A layer from +2 to -3 is 2 + 3 = 5 m high.
  EXPECT_EQ(t.rows[4].text, "  2.000 ,1/2×(16.000+26.000) , ( 2.000+ 3.000),,,");
  EXPECT_EQ(t.rows[5].text, " -3.000 ,=  21.000 ,=   5.000 , 105.000 ,  10.000 ,  1050.000 ");
  EXPECT_EQ(t.rows[5].borders, std::vector<std::string>{"1110,1110,1110,1110,1110,1110"});
  EXPECT_EQ(t.rows[6].text, " -3.000 ,1/2×(33.000+38.000) , ( 8.000- 3.000),,,");
  EXPECT_EQ(t.rows[7].text, " -8.000 ,=  35.500 ,=   5.000 , 177.500 ,  10.000 ,  1775.000 ");
  EXPECT_EQ(t.rows[8].align, "3,1,1,1,1,1");
  EXPECT_EQ(t.rows[8].text, "計,,, 282.500 ,,  2825.000 ");
  EXPECT_EQ(t.rows[8].borders, std::vector<std::string>{"1111,1101,0101,0111,1110,1110"});
  // The page says which face each row took: layer 1's row stands above the body's top (-3), on
  // the vertical through the body's land end; layer 2's row is the block's own face.
  EXPECT_EQ(t.rows[9].text, "標高 -3.000 より上：改良体の陸側端を通る鉛直面（裏込め土）,@,@,@,@,@");
  EXPECT_EQ(t.rows[10].text, "それより下：改良体ブロックの陸側の面,@,@,@,@,@");
  for (const ForceSummary* f : {&normal(), &seismic()}) {
    EXPECT_DOUBLE_EQ(f->slot[FS_ACTIVE_SIDE_ADHESION], 282.5);
    EXPECT_DOUBLE_EQ(f->slot[FS_SIDE_ADHESION_MOMENT], 2825.0);
    EXPECT_EQ(f->slot[FS_PASSIVE_SIDE_ADHESION], 0.0);
  }
}

// The cohesions are worked from the depths below the cohesion reference level as the rows print
// them, wherever the section stands. Reference 5.001, clay 2 .. -3 (c0 20, gradient 1.5) above
// a block from -8 up to -3: c(2) = 20 + 1.5 x 3.001 = 24.5015 -> 24.502, c(-3) = 20 + 1.5 x
// 8.001 = 32.0015 -> 32.002 (both to the even thousandth too), mean 28.252, F = 5 x 28.252 =
// 141.260. The raw depths far from the datum lie just below their halves; the rounding's half
// window takes that noise, this holds the depths worked as lengths.
TEST_F(SideAdhesion, TheCohesionsAreTheSameWhereverTheSectionStands) {
  for (double dy : {0.0, -21.138, 899.999, -4999.999, -37748.881, 49999.999}) {
    cd().soil_layer_counts[engine::SIDE_ACTIVE] = 0;
    cd().cohesion_reference_level = 5.001 + dy;
    set_rect(0, 7, 0, "S", 0, -8 + dy, 10, 5, 18, 8, 18);
    add_layer(ACTIVE, 2 + dy, -3 + dy, 1, 20, 1.5);
    add_layer(ACTIVE, -3 + dy, -8 + dy, 0, 30, 0);
    write_side_adhesion(ACTIVE);
    const ParsedTable t = table("M_FTYA_A.PFM");
    ASSERT_GE(t.rows.size(), 5u) << dy;
    EXPECT_NE(t.rows[4].text.find("1/2×(24.502+32.002)"), std::string::npos)
        << dy << " " << t.rows[4].text;
    EXPECT_DOUBLE_EQ(normal().slot[FS_ACTIVE_SIDE_ADHESION], 141.26) << dy;
  }
}

TEST_F(SideAdhesion, AFaceIsTakenOverEveryClayLayerItCrosses) {
  // Block pattern, one type-7 block from -8 up to -3 (edge level -3), width 10. Land side:
  //   layer 0, clay from 0 to -4, c 10: it begins above the body, so it counts down to the
  //     body's top, 0..-3: A 3, F 30.000; the block's face takes the rest, -3..-4: A 1, F 10.000;
  //   layer 1, sand from -4 to -5: nothing;
  //   layer 2, clay from -5 to -6, c 20: A 1, F 20.000;
  //   layer 3, clay from -6 to -9, c0 30 and gradient 1: the face to -8, c(-6) 36, c(-8) 38,
  //     mean 37, A 2, F 74.000.
  // Sum F = 134.000, M = 1340.000.
  set_rect(0, 7, 0, "S", 0, -8, 10, 5, 18, 8, 18);
  add_layer(ACTIVE, 0, -4, 1, 10, 0);
  add_layer(ACTIVE, -4, -5, 0, 10, 0);
  add_layer(ACTIVE, -5, -6, 1, 20, 0);
  add_layer(ACTIVE, -6, -9, 1, 30, 1);
  write_side_adhesion(ACTIVE);
  const ParsedTable t = table("M_FTYA_A.PFM");
  ASSERT_EQ(t.rows.size(), 15u);
  EXPECT_EQ(t.rows[4].text, "  0.000 ,1/2×(10.000+10.000) , ( 3.000- 0.000),,,");
  EXPECT_EQ(t.rows[5].text, " -3.000 ,=  10.000 ,=   3.000 ,  30.000 ,  10.000 ,   300.000 ");
  EXPECT_EQ(t.rows[6].text, " -3.000 ,1/2×(10.000+10.000) , ( 4.000- 3.000),,,");
  EXPECT_EQ(t.rows[7].text, " -4.000 ,=  10.000 ,=   1.000 ,  10.000 ,  10.000 ,   100.000 ");
  EXPECT_EQ(t.rows[8].text, " -5.000 ,1/2×(20.000+20.000) , ( 6.000- 5.000),,,");
  EXPECT_EQ(t.rows[9].text, " -6.000 ,=  20.000 ,=   1.000 ,  20.000 ,  10.000 ,   200.000 ");
  EXPECT_EQ(t.rows[10].text, " -6.000 ,1/2×(36.000+38.000) , ( 8.000- 6.000),,,");
  EXPECT_EQ(t.rows[11].text, " -8.000 ,=  37.000 ,=   2.000 ,  74.000 ,  10.000 ,   740.000 ");
  EXPECT_EQ(t.rows[12].text, "計,,, 134.000 ,,  1340.000 ");
  // The first row (0..-3) is the layer's face above the body; the rest are the block's face.
  EXPECT_EQ(t.rows[13].text, "標高 -3.000 より上：改良体の陸側端を通る鉛直面（裏込め土）,@,@,@,@,@");
  EXPECT_EQ(t.rows[14].text, "それより下：改良体ブロックの陸側の面,@,@,@,@,@");
  EXPECT_DOUBLE_EQ(normal().slot[FS_ACTIVE_SIDE_ADHESION], 134.0);
  EXPECT_DOUBLE_EQ(normal().slot[FS_SIDE_ADHESION_MOMENT], 1340.0);
}

TEST_F(SideAdhesion, PassiveSideStoresTheNegativeSumAndNoMoment) {
  // Sea side: clay from -3 to -8 with c0 10 and no gradient: A 5, F = 50.000 -> [15] = -50.
  set_rect(0, 7, 0, "S", 0, -8, 10, 5, 18, 8, 18);
  add_layer(PASSIVE, -3, -8, 1, 10, 0);
  add_layer(ACTIVE, -3, -8, 1, 99, 0);  // the other side's layers play no part
  run_data.force_summaries[0].slot[FS_SIDE_ADHESION_MOMENT] = 7;
  write_side_adhesion(PASSIVE);
  const ParsedTable t = table("M_FTYA_B.PFM");
  EXPECT_EQ(t.declared_rows, 7);
  EXPECT_EQ(t.columns, 4);
  EXPECT_EQ(t.widths, "9,22,24,10");
  ASSERT_EQ(t.rows.size(), 7u);
  EXPECT_EQ(t.rows[1].text, "受働側側面付着力,@,@,@");
  EXPECT_EQ(t.rows[4].align, "1,1,2,1");
  EXPECT_EQ(t.rows[4].text, " -3.000 ,1/2×(10.000+10.000) , ( 8.000- 3.000),");
  EXPECT_EQ(t.rows[5].text, " -8.000 ,=  10.000 ,=   5.000 ,  50.000 ");
  EXPECT_EQ(t.rows[6].text, "計,,,  50.000 ");
  EXPECT_EQ(t.rows[6].borders, std::vector<std::string>{"1111,1101,0101,0111"});
  EXPECT_DOUBLE_EQ(normal().slot[FS_PASSIVE_SIDE_ADHESION], -50.0);
  EXPECT_DOUBLE_EQ(seismic().slot[FS_PASSIVE_SIDE_ADHESION], -50.0);
  EXPECT_EQ(normal().slot[FS_SIDE_ADHESION_MOMENT], 7.0);  // untouched
  EXPECT_EQ(normal().slot[FS_ACTIVE_SIDE_ADHESION], 0.0);
}

TEST_F(SideAdhesion, WithoutTheSeismicCheckTheSeismicRecordKeepsItsZeros) {
  cd().seismic_check = 0;
  set_rect(0, 7, 0, "S", 0, -8, 10, 5, 18, 8, 18);
  add_layer(ACTIVE, -3, -8, 1, 10, 0);
  add_layer(PASSIVE, -3, -8, 1, 10, 0);
  write_side_adhesion(ACTIVE);
  write_side_adhesion(PASSIVE);
  EXPECT_DOUBLE_EQ(normal().slot[FS_ACTIVE_SIDE_ADHESION], 50.0);
  EXPECT_DOUBLE_EQ(normal().slot[FS_SIDE_ADHESION_MOMENT], 500.0);
  EXPECT_DOUBLE_EQ(normal().slot[FS_PASSIVE_SIDE_ADHESION], -50.0);
  EXPECT_EQ(seismic().slot, ForceSummary{}.slot);
}

TEST_F(SideAdhesion, NoClayGivesZeroNotMinusZero) {
  set_rect(0, 7, 0, "S", 0, -8, 10, 5, 18, 8, 18);
  add_layer(PASSIVE, -3, -8, 0, 10, 0);  // sandy
  write_side_adhesion(PASSIVE);
  EXPECT_FALSE(std::signbit(normal().slot[FS_PASSIVE_SIDE_ADHESION]));
  // No clay face: a line that says so, not a table of nothing but "計 0.000", from the left
  // edge of the 66-column earth pressure tables above it ((100 - 66) / 2 = 17).
  EXPECT_EQ(utf8_lines("M_FTYA_B.PFM"),
            (std::vector<std::string>{
                "M_FTYA_B.PFM", "2", "",
                std::string(17, ' ') +
                    "受働側側面付着力：付着力を考える粘性土層が側面にないので 0 kN/m とする。"}));
}

TEST_F(SideAdhesion, WithoutImprovedSoilEveryClayLayerIsListed) {
  // Edge level -9999.999: both clay layers count, the sandy one does not. Levels above 0 show
  // their height as zu - zl: 4 - 2 = 2 m; c = 5 constant: F = 10.000 and 2 x 5 = 10.000 for the
  // layer from 2 down to 0.
  add_layer(ACTIVE, 4, 2, 1, 5, 0);
  add_layer(ACTIVE, 2, 1, 0, 5, 0);
  add_layer(ACTIVE, 2, 0, 1, 5, 0);
  EXPECT_EQ(body_side_extent(ACTIVE).edge_level, -std::numeric_limits<double>::infinity());
  EXPECT_EQ(body_side_extent(ACTIVE).layers, (std::vector<int>{0, 2}));
  write_side_adhesion(ACTIVE);
  const ParsedTable t = table("M_FTYA_A.PFM");
  ASSERT_EQ(t.rows.size(), 9u);
  EXPECT_EQ(t.rows[4].text, "  4.000 ,1/2×( 5.000+ 5.000) , ( 4.000- 2.000),,,");
  EXPECT_EQ(t.rows[6].text, "  2.000 ,1/2×( 5.000+ 5.000) , ( 2.000- 0.000),,,");
  EXPECT_DOUBLE_EQ(normal().slot[FS_ACTIVE_SIDE_ADHESION], 20.0);
  EXPECT_DOUBLE_EQ(normal().slot[FS_SIDE_ADHESION_MOMENT], 200.0);
}

TEST_F(SideAdhesion, EdgeLevelsOfTheLandAndTheSeaSide) {
  // Front block 10 wide from -8 to -3, rear block 5 wide at x 10 from -8 to -2. Candidates:
  // (10,-3), (0,-3), (15,-2), (10,-2). Land side (x and y both at least): (15,-2) -> -2.
  // Sea side (x at most, y at least): (0,-3) -> -3.
  set_rect(0, 7, 0, "F", 0, -8, 10, 5, 18, 8, 18);
  set_rect(1, 7, 0, "R", 10, -8, 5, 6, 18, 8, 18);
  EXPECT_DOUBLE_EQ(body_side_extent(ACTIVE).edge_level, -2.0);
  EXPECT_DOUBLE_EQ(body_side_extent(PASSIVE).edge_level, -3.0);
  // A layer whose top lies within 0.001 of the edge is left to the block.
  add_layer(ACTIVE, -1.9995, -4, 1, 5, 0);
  add_layer(ACTIVE, -1.998, -4, 1, 5, 0);
  EXPECT_EQ(body_side_extent(ACTIVE).layers, std::vector<int>{1});
  EXPECT_EQ(find_soil_layer(-2.0, ACTIVE), 0);
  EXPECT_EQ(find_soil_layer(-2.0, PASSIVE), -1);
}

TEST_F(SideAdhesion, PolygonBlockFaces) {
  // Type-6 block whose land face runs from the y of vertex 1 (-2) to that of vertex 2 (-7);
  // clay from -2 with c 10. In the wall pattern with the short walls reaching down to -5, two
  // plain segments: -2 to -5: A 3, F 30; -5 to -7: A 2, F 20. Sum 50, M 500.
  cd().improvement_pattern = PATTERN_WALL;
  cd().body_dims.ll = 3;
  cd().body_dims.ls = 1;
  run_data.short_wall_bottom_level = -5;
  set_polygon(3, 6, 0, "P", 0, 0, {{0, -8}, {0, -2}, {10, -7}, {10, -8}}, 18, 8, 18);
  add_layer(ACTIVE, -2, -9, 1, 10, 0);
  write_side_adhesion(ACTIVE);
  const ParsedTable t = table("M_FTYA_A.PFM");
  ASSERT_EQ(t.rows.size(), 9u);
  EXPECT_EQ(t.rows[4].text, " -2.000 ,1/2×(10.000+10.000) , ( 5.000- 2.000),,,");
  EXPECT_EQ(t.rows[5].text, " -5.000 ,=  10.000 ,=   3.000 ,  30.000 ,  10.000 ,   300.000 ");
  EXPECT_EQ(t.rows[7].text, " -7.000 ,=  10.000 ,=   2.000 ,  20.000 ,  10.000 ,   200.000 ");
  EXPECT_DOUBLE_EQ(normal().slot[FS_ACTIVE_SIDE_ADHESION], 50.0);
  EXPECT_DOUBLE_EQ(normal().slot[FS_SIDE_ADHESION_MOMENT], 500.0);
}

// Wall and lattice patterns, a type-7 block from -3 down to -8 crossing the short-wall bottom
// -5, clay on the land side from -3 with c0 30 and gradient 1: c(-3) 33, c(-5) 35, c(-8) 38.
// Long-wall share rho = 1 / ((3 + 1) / 3) = 0.750.
//   upper -3..-5: mean 34, height 2: full A 2 -> F 68.000; with rho A 1.5 -> F 51.000
//   lower -5..-8: mean 36.5, height 3: full A 3 -> F 109.500; with rho A 2.25 -> F 82.125
TEST_F(SideAdhesion, WallAndLatticeRatioCases) {
  struct Case {
    int pattern;
    double bl2;  // the land side has its long wall when bl2 > 0.0001
    const char* upper_area;
    const char* upper_mark;
    const char* lower_area;
    const char* lower_mark;
    double sum;
  };
  const Case cases[] = {
      // long wall on the side
      {PATTERN_WALL, 2.0, "×0.750", "規定=面", "×0.750", "規定=面", 51 + 82.125},
      // no long wall
      {PATTERN_WALL, 0.0, "×1.000", "規定=面", "×0.750", "規定=面", 68 + 82.125},
      // long wall on the side
      {PATTERN_LATTICE, 2.0, "×1.000", "規定=面", "×1.000", "規定=面", 68 + 109.5},
      // No long wall: the rule counts 0.750 above (51 against the face's whole 68) and 1.000
      // below (109.5 against the face's 0.750, 82.125): level by level the smaller.
      {PATTERN_LATTICE, 0.0, "×0.750", "規定", "×0.750", "面", 51 + 82.125},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern * 10 + static_cast<int>(c.bl2));
    cd() = engine::ConditionData{};
    for (auto& b : cd().wall_blocks) b.block_type = engine::BLOCK_EMPTY;
    reset_run_data();
    cd().body_dims.width = 10;
    cd().improvement_pattern = c.pattern;
    cd().body_dims.ll = 3;
    cd().body_dims.ls = 1;
    cd().body_dims.bl2 = c.bl2;
    run_data.short_wall_bottom_level = -5;
    set_rect(0, 7, 0, "S", 0, -8, 10, 5, 18, 8, 18);
    add_layer(ACTIVE, -3, -10, 1, 30, 1);
    write_side_adhesion(ACTIVE);
    const ParsedTable t = table("M_FTYA_A.PFM");
    ASSERT_EQ(t.rows.size(), 12u);  // 9 and the three notes on the marks
    EXPECT_EQ(t.rows[4].text, std::string(" -3.000 ,1/2×(33.000+35.000) , ( 5.000- 3.000)") +
                                  c.upper_area + "," + c.upper_mark + " ,,");
    EXPECT_EQ(t.rows[6].text, std::string(" -5.000 ,1/2×(35.000+38.000) , ( 8.000- 5.000)") +
                                  c.lower_area + "," + c.lower_mark + " ,,");
    EXPECT_DOUBLE_EQ(normal().slot[FS_ACTIVE_SIDE_ADHESION], c.sum);
    EXPECT_DOUBLE_EQ(normal().slot[FS_SIDE_ADHESION_MOMENT], c.sum * 10);
  }
}

// The face a block's side offers, as the weights build the wall and lattice bodies (long walls
// ll 3, ls 1: share rho = 1 / ((3 + 1) / 3) = 0.750; short walls Ds 2 deep under the body's
// top -3, so their bottom is -3 - 2 = -5):
//   wall:    above -5 the short wall reaches the face where the side's Bl is 0 (whole face),
//            else only the long walls do (rho); below -5 only the long walls (rho).
//   lattice: above -5 the whole width is improved (whole face); below it the side's own wall
//            where its Bl is not 0 (whole face), else only the long walls (rho).
// The rows' rule counts the same except on a lattice side without its wall (rho above -5, the
// whole face below); each level takes the smaller of the two, so never more than the face.
// One block 10 wide from -3 down to -3 - (Ds + Dl), Dl the depth below the short walls; clay
// on the side from -3, c0 30, gradient 1 (reference 0): c(-3) 33, c(-5) 35, c(-6) 36, c(-11) 41.
//   upper -3..-5: mean 34, height 2: whole A 2.000 F 68.000; rho A 1.500 F 51.000
//   Dl 1, lower -5..-6: mean 35.5, height 1: whole A 1.000 F 35.500; rho A 0.750 F 26.625
//   Dl 6, lower -5..-11: mean 38, height 6: whole A 6.000 F 228.000; rho A 4.500 F 171.000
//   wall, Bl > 0:    rho, rho            Dl 1: 51 + 26.625 = 77.625   Dl 6: 51 + 171 = 222
//   wall, Bl 0:      1, rho              Dl 1: 68 + 26.625 = 94.625   Dl 6: 68 + 171 = 239
//   lattice, Bl > 0: 1, 1                Dl 1: 68 + 35.5 = 103.5      Dl 6: 68 + 228 = 296
//   lattice, Bl 0:   rule rho, 1; face 1, rho: above the rule's rho, below the face's rho
//                                        Dl 1: 51 + 26.625 = 77.625   Dl 6: 51 + 171 = 222
// The other side's Bl is set the other way each time: only the side's own wall decides.
TEST_F(SideAdhesion, NeverMoreThanTheFaceTheWeightsBuild) {
  struct Case {
    int pattern;
    bool own_wall;
    double dl;
    const char* upper;  // the ratio each row shows, with its mark
    const char* lower;
    double sum;
  };
  const Case cases[] = {
      {PATTERN_WALL, true, 1, "×0.750,規定=面", "×0.750,規定=面", 77.625},
      {PATTERN_WALL, true, 6, "×0.750,規定=面", "×0.750,規定=面", 222},
      {PATTERN_WALL, false, 1, "×1.000,規定=面", "×0.750,規定=面", 94.625},
      {PATTERN_WALL, false, 6, "×1.000,規定=面", "×0.750,規定=面", 239},
      {PATTERN_LATTICE, true, 1, "×1.000,規定=面", "×1.000,規定=面", 103.5},
      {PATTERN_LATTICE, true, 6, "×1.000,規定=面", "×1.000,規定=面", 296},
      {PATTERN_LATTICE, false, 1, "×0.750,規定", "×0.750,面", 77.625},
      {PATTERN_LATTICE, false, 6, "×0.750,規定", "×0.750,面", 222},
  };
  for (int side : {ACTIVE, PASSIVE}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << "side " << side << " pattern " << c.pattern
                                      << " own wall " << c.own_wall << " Dl " << c.dl);
      cd() = engine::ConditionData{};
      for (auto& b : cd().wall_blocks) b.block_type = engine::BLOCK_EMPTY;
      reset_run_data();
      cd().body_dims.width = 10;
      cd().improvement_pattern = c.pattern;
      cd().body_dims.ll = 3;
      cd().body_dims.ls = 1;
      cd().body_dims.ds = 2;
      cd().body_dims.dl = c.dl;
      double& own = side == ACTIVE ? cd().body_dims.bl2 : cd().body_dims.bl1;
      double& other = side == ACTIVE ? cd().body_dims.bl1 : cd().body_dims.bl2;
      own = c.own_wall ? 2 : 0;
      other = c.own_wall ? 0 : 2;
      set_rect(0, 7, 0, "S", 0, -5 - c.dl, 10, 2 + c.dl, 18, 8, 18);
      compute_short_wall_bottom();
      ASSERT_DOUBLE_EQ(run_data.short_wall_bottom_level, -5);
      add_layer(side, -3, -20, 1, 30, 1);
      write_side_adhesion(side);
      const ParsedTable t = table(side == ACTIVE ? "M_FTYA_A.PFM" : "M_FTYA_B.PFM");
      ASSERT_EQ(t.rows.size(), 12u);
      // The mark keeps the trailing blank of the numbers under it.
      const std::string tail = side == ACTIVE ? " ,," : " ";
      EXPECT_EQ(t.rows[4].text,
                std::string(" -3.000 ,1/2×(33.000+35.000) , ( 5.000- 3.000)") + c.upper + tail);
      const std::string lower = c.dl == 1 ? " -5.000 ,1/2×(35.000+36.000) , ( 6.000- 5.000)"
                                          : " -5.000 ,1/2×(35.000+41.000) , (11.000- 5.000)";
      EXPECT_EQ(t.rows[6].text, lower + c.lower + tail);
      if (side == ACTIVE) {
        EXPECT_DOUBLE_EQ(normal().slot[FS_ACTIVE_SIDE_ADHESION], c.sum);
        EXPECT_DOUBLE_EQ(normal().slot[FS_SIDE_ADHESION_MOMENT], c.sum * 10);
      } else {
        EXPECT_DOUBLE_EQ(normal().slot[FS_PASSIVE_SIDE_ADHESION], -c.sum);
      }
    }
  }
}

// The same lattice body without its land wall built of two blocks, -3..-5 above the short-wall
// bottom and -5..-11 below it (clay layers beginning at each block's top, the same c law):
// the upper block lies within the short walls, where rule and face both count the whole face,
// 68.000; the lower block's rule counts the whole face, 228.000, more than its face carries,
// 6 x 0.750 x 38 = 171.000. Sum 239.000 (as one block the rule counts its upper part with
// rho, 51.000, and the body 222.000).
TEST_F(SideAdhesion, AStackedBodyCountsNoMoreThanItsFace) {
  cd().improvement_pattern = PATTERN_LATTICE;
  cd().body_dims.ll = 3;
  cd().body_dims.ls = 1;
  cd().body_dims.ds = 2;
  cd().body_dims.bl1 = 2;
  set_rect(0, 7, 0, "U", 0, -5, 10, 2, 18, 8, 18);
  set_rect(1, 7, 0, "L", 0, -11, 10, 6, 18, 8, 18);
  compute_short_wall_bottom();
  ASSERT_DOUBLE_EQ(run_data.short_wall_bottom_level, -5);
  add_layer(ACTIVE, -3, -5, 1, 30, 1);
  add_layer(ACTIVE, -5, -20, 1, 30, 1);
  write_side_adhesion(ACTIVE);
  const ParsedTable t = table("M_FTYA_A.PFM");
  ASSERT_EQ(t.rows.size(), 12u);
  EXPECT_EQ(t.rows[4].text, " -3.000 ,1/2×(33.000+35.000) , ( 5.000- 3.000)×1.000,規定=面 ,,");
  EXPECT_EQ(t.rows[5].text, " -5.000 ,=  34.000 ,=   2.000 ,  68.000 ,  10.000 ,   680.000 ");
  EXPECT_EQ(t.rows[6].text, " -5.000 ,1/2×(35.000+41.000) , (11.000- 5.000)×0.750,面 ,,");
  EXPECT_EQ(t.rows[7].text, "-11.000 ,=  38.000 ,=   4.500 , 171.000 ,  10.000 ,  1710.000 ");
  EXPECT_DOUBLE_EQ(normal().slot[FS_ACTIVE_SIDE_ADHESION], 239.0);
  EXPECT_DOUBLE_EQ(normal().slot[FS_SIDE_ADHESION_MOMENT], 2390.0);
}

// Level by level on a side without its own wall: the body from -10 down to -15, 18 wide, short
// walls Ds deep (bottom -10 - Ds), long walls ll 3, ls 2: rho = 1 / ((3 + 2) / 3) = 0.600.
// Clay on the side from -10, c0 30, gradient 2, reference level -10: c(z) = 30 + 2 x (-10 - z):
// c(-10) 30, c(-11) 32, c(-13) 36, c(-15) 40.
//   Ds 3: upper -10..-13 mean 33, height 3: whole A 3.000 F 99.000, rho A 1.800 F 59.400
//         lower -13..-15 mean 38, height 2: whole A 2.000 F 76.000, rho A 1.200 F 45.600
//   Ds 1: upper -10..-11 mean 31, height 1: whole A 1.000 F 31.000, rho A 0.600 F 18.600
//         lower -11..-15 mean 36, height 4: whole A 4.000 F 144.000, rho A 2.400 F 86.400
// Wall: rule and face agree, whole above (the short wall reaches the face), rho below:
//   Ds 3: 99 + 45.6 = 144.600; Ds 1: 31 + 86.4 = 117.400.
// Lattice: the rule counts rho above and the whole face below, the face whole above and rho
// below (no wall along the face under the short walls); each level the smaller, rho and rho:
//   Ds 3: 59.4 + 45.6 = 105.000 (the rule alone 59.4 + 76 = 135.400 counted face that is not
//   there below -13, and the larger of the two totals' choice took it); Ds 1: 18.6 + 86.4 =
//   105.000 (the totals' choice took the face's 31 + 86.4 = 117.400, more than rho above).
// Active moments F x 18: 144.6 -> 1782 + 820.8 = 2602.800; 117.4 -> 558 + 1555.2 = 2113.200;
// 105 (Ds 3) -> 1069.2 + 820.8 = 1890.000; 105 (Ds 1) -> 334.8 + 1555.2 = 1890.000.
TEST_F(SideAdhesion, EachLevelTakesTheSmallerOfRuleAndFace) {
  struct Case {
    int pattern;
    double ds;
    const char* upper;  // first row after the levels and cohesions: height, ratio, mark
    const char* lower;
    double sum, moment;
  };
  const Case cases[] = {
      {PATTERN_WALL, 3, "(13.000-10.000)×1.000,規定=面", "(15.000-13.000)×0.600,規定=面", 144.6,
       2602.8},
      {PATTERN_WALL, 1, "(11.000-10.000)×1.000,規定=面", "(15.000-11.000)×0.600,規定=面", 117.4,
       2113.2},
      {PATTERN_LATTICE, 3, "(13.000-10.000)×0.600,規定", "(15.000-13.000)×0.600,面", 105,
       1890},
      {PATTERN_LATTICE, 1, "(11.000-10.000)×0.600,規定", "(15.000-11.000)×0.600,面", 105,
       1890},
  };
  for (int side : {ACTIVE, PASSIVE}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << "side " << side << " pattern " << c.pattern << " Ds "
                                        << c.ds);
      cd() = engine::ConditionData{};
      for (auto& b : cd().wall_blocks) b.block_type = engine::BLOCK_EMPTY;
      reset_run_data();
      cd().cohesion_reference_level = -10;
      cd().body_dims.width = 18;
      cd().improvement_pattern = c.pattern;
      cd().body_dims.ll = 3;
      cd().body_dims.ls = 2;
      cd().body_dims.ds = c.ds;
      // The other side has its wall: only the side's own decides.
      (side == ACTIVE ? cd().body_dims.bl1 : cd().body_dims.bl2) = 3;
      set_rect(0, 7, 0, "S", 0, -15, 18, 5, 18, 8, 18);
      compute_short_wall_bottom();
      ASSERT_DOUBLE_EQ(run_data.short_wall_bottom_level, -10 - c.ds);
      add_layer(side, -10, -20, 1, 30, 2);
      write_side_adhesion(side);
      const ParsedTable t = table(side == ACTIVE ? "M_FTYA_A.PFM" : "M_FTYA_B.PFM");
      ASSERT_EQ(t.rows.size(), 12u);
      // The mark keeps the trailing blank of the numbers under it.
      const std::string tail = side == ACTIVE ? " ,," : " ";
      const std::string c_upper = c.ds == 3 ? "(30.000+36.000)" : "(30.000+32.000)";
      const std::string c_lower = c.ds == 3 ? "(36.000+40.000)" : "(32.000+40.000)";
      EXPECT_EQ(t.rows[4].text, "-10.000 ,1/2×" + c_upper + " , " + c.upper + tail);
      const std::string swb = c.ds == 3 ? "-13.000" : "-11.000";
      EXPECT_EQ(t.rows[6].text, swb + " ,1/2×" + c_lower + " , " + c.lower + tail);
      // The marks are explained under the total.
      EXPECT_EQ(t.rows[9].text.rfind("規定：", 0), 0u) << t.rows[9].text;
      EXPECT_EQ(t.rows[10].text.rfind("面　：", 0), 0u) << t.rows[10].text;
      if (side == ACTIVE) {
        EXPECT_DOUBLE_EQ(normal().slot[FS_ACTIVE_SIDE_ADHESION], c.sum);
        EXPECT_DOUBLE_EQ(normal().slot[FS_SIDE_ADHESION_MOMENT], c.moment);
      } else {
        EXPECT_DOUBLE_EQ(normal().slot[FS_PASSIVE_SIDE_ADHESION], -c.sum);
      }
    }
  }
}

TEST_F(SideAdhesion, TheDeclaredRowCountIsTheCountOfRowsWritten) {
  // Wall pattern, a block whose face crosses no clay layer of the side (the layer begins at its
  // bottom) and that does not reach the short-wall bottom: no segment, and the file is the line
  // that says so, declaring its two
  // lines. With a segment the table declares the rows it writes: the blank row above the title,
  // the title, heading and unit rows, two rows of its one segment, the total and the three
  // notes on the marks.
  cd().improvement_pattern = PATTERN_WALL;
  cd().body_dims.ll = 3;
  cd().body_dims.ls = 1;
  run_data.short_wall_bottom_level = -20;
  set_rect(0, 7, 0, "S", 0, -8, 10, 5, 18, 8, 18);
  add_layer(ACTIVE, -8, -10, 1, 30, 1);
  write_side_adhesion(ACTIVE);
  const std::vector<std::string> text = utf8_lines("M_FTYA_A.PFM");
  ASSERT_EQ(text.size(), 4u);
  EXPECT_EQ(text[1], "2");
  EXPECT_EQ(normal().slot[FS_ACTIVE_SIDE_ADHESION], 0.0);
  add_layer(ACTIVE, -10, -12, 1, 30, 1);
  set_rect(1, 7, 0, "S", 0, -12, 10, 2, 18, 8, 18);  // its top at -10 meets the second layer
  write_side_adhesion(ACTIVE);
  const ParsedTable t = table("M_FTYA_A.PFM");
  EXPECT_EQ(t.declared_rows, 10);
  EXPECT_EQ(t.rows.size(), 10u);
}

TEST_F(SideAdhesion, BlockPatternUsesThePlainRows) {
  // The same block in the block pattern: one segment -3..-8, mean 35.5, A 5, F 177.500.
  set_rect(0, 7, 0, "S", 0, -8, 10, 5, 18, 8, 18);
  add_layer(ACTIVE, -3, -10, 1, 30, 1);
  run_data.short_wall_bottom_level = -5;
  write_side_adhesion(ACTIVE);
  const ParsedTable t = table("M_FTYA_A.PFM");
  ASSERT_EQ(t.rows.size(), 7u);
  EXPECT_EQ(t.rows[4].text, " -3.000 ,1/2×(33.000+38.000) , ( 8.000- 3.000),,,");
  EXPECT_DOUBLE_EQ(normal().slot[FS_ACTIVE_SIDE_ADHESION], 177.5);
}

TEST_F(SideAdhesion, InputsThatLeaveNothingToComputeAreRefused) {
  // A type-6 block needs four vertices for its faces.
  set_polygon(2, 6, 0, "三角", 0, 0, {{0, -8}, {0, -2}, {10, -7}}, 18, 8, 18);
  EXPECT_NE(stop_text([] { write_side_adhesion(ACTIVE); }).find("《三角》の頂点が 4 点未満"),
            std::string::npos);
  cd().wall_blocks[2].block_type = engine::BLOCK_EMPTY;

  // No long walls in the wall pattern: the long-wall share is undefined.
  cd().improvement_pattern = PATTERN_WALL;
  set_rect(0, 7, 0, "S", 0, -8, 10, 5, 18, 8, 18);
  add_layer(ACTIVE, -3, -10, 1, 30, 1);
  for (double ll : {0.0, -1.0}) {
    cd().body_dims.ll = ll;
    cd().body_dims.ls = 1;
    EXPECT_NE(stop_text([] { write_side_adhesion(ACTIVE); }).find("側面付着力の長壁の割合"),
              std::string::npos)
        << ll;
  }
  // Through the engine entry: one error line and exit code 1.
  cd().body_dims.ll = 0;
  const int code = engine::start_engine([] {
    write_side_adhesion(ACTIVE);
    return engine::Status::success();
  });
  EXPECT_EQ(code, 1);
  ASSERT_EQ(channel.lines.size(), 1u);
  EXPECT_EQ(channel.lines[0].rfind("QVTMSG\terror\terror\t", 0), 0u);
}

}  // namespace
}  // namespace qvt::zenobar::testing
