// The resultants handed to the eccentric inclined load check, worked by hand from the force
// slots: which slot goes into which sum, and the rounding of each sum.
#include "common/result_chain_base.h"

#include <gtest/gtest.h>

namespace qvt {
namespace {

// Each slot alone holds 7.125 (exact in binary, three decimals): a sum that takes the slot is
// 7.125, one that does not is 0. V = W + P_AV + P_OV + F_A + F_P (the whole effective weight,
// not its parts, and no passive vertical force); H = H_K + P_AH + P_W + P_DW + P_OH (the passive
// horizontal force resists, it is no term of H); Mr = M_W + M_P + M_AV + M_OV + M_F;
// Mo = M_K + M_AH + M_RW + M_DW + M_OH.
struct SlotCase {
  ForceSlot slot;
  bool v, h, mr, mo;
};
constexpr SlotCase kSlotCases[] = {
    {FS_EFFECTIVE_WEIGHT, true, false, false, false},
    {FS_EFFECTIVE_WEIGHT_WITHOUT_UNIMPROVED, false, false, false, false},
    {FS_EFFECTIVE_WEIGHT_UNIMPROVED, false, false, false, false},
    {FS_SEISMIC_INERTIA, false, true, false, false},
    {FS_SEISMIC_INERTIA_WITHOUT_UNIMPROVED, false, false, false, false},
    {FS_SEISMIC_INERTIA_UNIMPROVED, false, false, false, false},
    {FS_ACTIVE_HORIZONTAL_FORCE, false, true, false, false},
    {FS_RESIDUAL_WATER_FORCE, false, true, false, false},
    {FS_DYNAMIC_WATER_RESULTANT, false, true, false, false},
    {FS_PASSIVE_HORIZONTAL_FORCE, false, false, false, false},
    {FS_PASSIVE_VERTICAL_FORCE, false, false, false, false},
    {FS_ACTIVE_VERTICAL_FORCE, true, false, false, false},
    {FS_OTHER_HORIZONTAL_FORCE, false, true, false, false},
    {FS_OTHER_VERTICAL_FORCE, true, false, false, false},
    {FS_ACTIVE_SIDE_ADHESION, true, false, false, false},
    {FS_PASSIVE_SIDE_ADHESION, true, false, false, false},
    {FS_EFFECTIVE_WEIGHT_MOMENT, false, false, true, false},
    {FS_EFFECTIVE_WEIGHT_WITHOUT_UNIMPROVED_MOMENT, false, false, false, false},
    {FS_EFFECTIVE_WEIGHT_UNIMPROVED_MOMENT, false, false, false, false},
    {FS_SEISMIC_INERTIA_MOMENT, false, false, false, true},
    {FS_SEISMIC_INERTIA_WITHOUT_UNIMPROVED_MOMENT, false, false, false, false},
    {FS_SEISMIC_INERTIA_UNIMPROVED_MOMENT, false, false, false, false},
    {FS_ACTIVE_HORIZONTAL_MOMENT, false, false, false, true},
    {FS_RESIDUAL_WATER_MOMENT, false, false, false, true},
    {FS_DYNAMIC_WATER_MOMENT, false, false, false, true},
    {FS_PASSIVE_HORIZONTAL_MOMENT, false, false, true, false},
    {FS_ACTIVE_VERTICAL_MOMENT, false, false, true, false},
    {FS_OTHER_HORIZONTAL_MOMENT, false, false, false, true},
    {FS_OTHER_VERTICAL_MOMENT, false, false, true, false},
    {FS_SIDE_ADHESION_MOMENT, false, false, true, false},
};
static_assert(std::size(kSlotCases) == FORCE_SUMMARY_SLOTS);

TEST(EccentricResultants, EachSlotCountsInItsOwnSumsOnly) {
  for (const SlotCase& c : kSlotCases) {
    SCOPED_TRACE(c.slot);
    ForceSummarySlots f{};
    f[static_cast<std::size_t>(c.slot)] = 7.125;
    const EccentricResultants r = eccentric_resultants(f);
    EXPECT_EQ(r.vertical, c.v ? 7.125 : 0.0);
    EXPECT_EQ(r.horizontal, c.h ? 7.125 : 0.0);
    EXPECT_EQ(r.resisting, c.mr ? 7.125 : 0.0);
    EXPECT_EQ(r.overturning, c.mo ? 7.125 : 0.0);
  }
}

// A whole case, each sum worked by hand and rounded to 0.001 (H rounded down):
//   V  = 1234.5674 + 56.0003 + 10 + 675 - 12.5          = 1963.0677 -> 1963.068
//        (1000 without the unimproved soil, 234.5674 of it and the passive 33 are no terms)
//   H  = 100.1239 + 200 + 30.0009 + 5 + 1               =  336.1248 ->  336.124 (down)
//        (the passive horizontal force 400 is no term)
//   Mr = 5000.0004 + 100 + 20 + 3 + 13500               = 18623.0004 -> 18623.000
//   Mo = 700 + 800.0006 + 90 + 10 + 2                   = 1602.0006 -> 1602.001
TEST(EccentricResultants, AWholeCaseWorkedByHand) {
  ForceSummarySlots f{};
  f[FS_EFFECTIVE_WEIGHT] = 1234.5674;
  f[FS_EFFECTIVE_WEIGHT_WITHOUT_UNIMPROVED] = 1000;
  f[FS_EFFECTIVE_WEIGHT_UNIMPROVED] = 234.5674;
  f[FS_ACTIVE_VERTICAL_FORCE] = 56.0003;
  f[FS_OTHER_VERTICAL_FORCE] = 10;
  f[FS_ACTIVE_SIDE_ADHESION] = 675;
  f[FS_PASSIVE_SIDE_ADHESION] = -12.5;
  f[FS_PASSIVE_VERTICAL_FORCE] = 33;
  f[FS_SEISMIC_INERTIA] = 100.1239;
  f[FS_ACTIVE_HORIZONTAL_FORCE] = 200;
  f[FS_RESIDUAL_WATER_FORCE] = 30.0009;
  f[FS_DYNAMIC_WATER_RESULTANT] = 5;
  f[FS_OTHER_HORIZONTAL_FORCE] = 1;
  f[FS_PASSIVE_HORIZONTAL_FORCE] = 400;
  f[FS_EFFECTIVE_WEIGHT_MOMENT] = 5000.0004;
  f[FS_PASSIVE_HORIZONTAL_MOMENT] = 100;
  f[FS_ACTIVE_VERTICAL_MOMENT] = 20;
  f[FS_OTHER_VERTICAL_MOMENT] = 3;
  f[FS_SIDE_ADHESION_MOMENT] = 13500;
  f[FS_SEISMIC_INERTIA_MOMENT] = 700;
  f[FS_ACTIVE_HORIZONTAL_MOMENT] = 800.0006;
  f[FS_RESIDUAL_WATER_MOMENT] = 90;
  f[FS_DYNAMIC_WATER_MOMENT] = 10;
  f[FS_OTHER_HORIZONTAL_MOMENT] = 2;
  const EccentricResultants r = eccentric_resultants(f);
  EXPECT_DOUBLE_EQ(r.vertical, 1963.068);
  EXPECT_DOUBLE_EQ(r.horizontal, 336.124);
  EXPECT_DOUBLE_EQ(r.resisting, 18623.0);
  EXPECT_DOUBLE_EQ(r.overturning, 1602.001);
  // The stability checks' V of a wall body: the weight without the unimproved soil and the
  // passive vertical force, not rounded: 1000 + 56.0003 + 10 + 675 - 12.5 + 33 = 1761.5003.
  EXPECT_NEAR(vertical_force_sum(f, FS_EFFECTIVE_WEIGHT_WITHOUT_UNIMPROVED, 33), 1761.5003, 1e-9);
  // e = |(Mr - Mo) / V - B / 2| = |(18623 - 1602.001) / 1963.068 - 10|
  //   = |8.670611 - 10| = 1.329389 -> 1.329.
  EXPECT_DOUBLE_EQ(eccentric_distance(r.resisting, r.overturning, r.vertical, 20), 1.329);
}

}  // namespace
}  // namespace qvt
