/*
 * Drives the bearing layer page through its boxes, options and arrows and checks what it shows and
 * commits. The φ proposal comes from the mean N by the chosen formula, and the Nr and Nq proposals
 * come from the factor table read under the model's install folder. A negative φ, Nr or Nq box
 * waits for a proposal and takes it once one exists. The commit writes into the model's
 * bearing_layer only values the boxes' ranges take. The fixture points the install folder at the
 * source tree's data folder, and the page learns the pattern from a lambda that reads the `wall`
 * flag.
 */
#include "frontend/pages/bearing_layer_page.h"

#include "common/tests/temp_dir.h"
#include "frontend/model/display_text.h"
#include "frontend/model/project_files.h"
#include "frontend/pages/box_ranges.h"
#include "frontend/pages/tests/page_test_support.h"

#include <gtest/gtest.h>

namespace qvt::pages {
namespace {

using testing::RecordingEffects;

// The shipped factor table lives under this folder; a test that points install_folder elsewhere
// loses every Nr and Nq value below 40 degrees.
const std::filesystem::path kData = std::filesystem::path(QVT_SOURCE_DIR) / "data";

class BearingLayerPageTest : public ::testing::Test {
 protected:
  BearingLayerPageTest() { model.install_folder = kData; }
  const std::string& box(int b) const { return page.state().boxes[b].text; }
  const std::string& proposal(int i) const { return page.state().proposal[i]; }

  model::ProjectModel model;
  RecordingEffects effects;
  bool wall = false;
  // The lambda reads `wall` at each call, so a test can flip the flag between two loads and see
  // the notes follow.
  BearingLayerPage page{model, effects, [this] { return wall; }};
};

// A formula index as select_formula takes it, the mean N text typed, and the φ proposal as shown,
// with two decimals.
struct ProposalCase {
  int formula;
  const char* mean_n;
  const char* phi_proposal;
};

class PhiProposal : public BearingLayerPageTest, public ::testing::WithParamInterface<ProposalCase> {};

// √(12·25) + 15 = 32.32 → 32.30; √(12·10) + 15 = 25.95 → 26.00; √(20·25) + 15 = 37.36 → 37.40;
// N 0 gives the constant of the formula; "入力値を使用" proposes nothing.
TEST_P(PhiProposal, ShowsTheRoundedAngleWithATrailingZero) {
  const ProposalCase c = GetParam();
  page.select_formula(c.formula);
  page.text_edited(kMeanNBox, c.mean_n);
  EXPECT_EQ(proposal(kPhiProposal), c.phi_proposal);
}

// N 0 shows each formula's constant (15, 20 and 25 for formulas 0 to 2); formula 4 with N 15
// proposes 30.00.
INSTANTIATE_TEST_SUITE_P(Cases, PhiProposal,
                         ::testing::Values(ProposalCase{0, "25", "32.30"},
                                           ProposalCase{0, "10", "26.00"},
                                           ProposalCase{3, "25", "37.40"},
                                           ProposalCase{0, "0", "15.00"},
                                           ProposalCase{1, "0", "20.00"},
                                           ProposalCase{2, "0", "25.00"},
                                           ProposalCase{4, "15", "30.00"},
                                           ProposalCase{5, "25", "0.00"}));

TEST_F(BearingLayerPageTest, NegativePhiTakesTheProposalAndTheFactorsOfItsKey) {
  // With no formula chosen the proposal is 0, so the negative boxes wait.
  page.text_edited(kNrBox, "-1");
  // All three negative boxes wait because no formula is chosen yet.
  page.text_edited(kNqBox, "-1");
  page.text_edited(kPhiBox, "-1");
  page.text_edited(kMeanNBox, "25");
  EXPECT_EQ(box(kPhiBox), "-1");
  // Choosing formula 0 makes the proposal 32.30; the waiting φ box takes it as 32.300, and φ 32.3
  // then keys the Nr and Nq lookup.
  page.select_formula(0);
  EXPECT_EQ(box(kPhiBox), "32.300");
  // Key 32 of the shipped table: 27.33 and 28.5.
  EXPECT_EQ(proposal(kNrProposal), "27.33");
  EXPECT_EQ(proposal(kNqProposal), "28.50");
  // The waiting Nr and Nq boxes take their proposals too, shown with three decimals.
  EXPECT_EQ(box(kNrBox), "27.330");
  EXPECT_EQ(box(kNqBox), "28.500");
}

TEST_F(BearingLayerPageTest, NegativeMeanNKeepsTheProposals) {
  page.select_formula(0);
  page.text_edited(kMeanNBox, "25");
  // A negative N is not used for a proposal, so the φ proposal of N 25 stays.
  page.text_edited(kMeanNBox, "-5");
  EXPECT_EQ(proposal(kPhiProposal), "32.30");
}

TEST_F(BearingLayerPageTest, FortyDegreesAndMoreProposeTheFixedPair) {
  // At 40 degrees or more the pair 114 and 80 is fixed, whatever the table holds.
  for (const char* phi : {"40.0", "45.7"}) {
    page.text_edited(kPhiBox, phi);
    EXPECT_EQ(proposal(kNrProposal), "114.00") << phi;
    EXPECT_EQ(proposal(kNqProposal), "80.00") << phi;
  }
  // Just under 40, the proposals come from the table again.
  page.text_edited(kPhiBox, "39.99");
  EXPECT_EQ(proposal(kNrProposal), "97.96");
  EXPECT_EQ(proposal(kNqProposal), "70.60");
}

TEST_F(BearingLayerPageTest, AnAngleWithoutARecordFillsNothing) {
  page.text_edited(kNrBox, "-1");
  // No table record exists for -7, so both proposals show 0.00 and the negative Nr box keeps "-1"
  // instead of taking 0.
  page.text_edited(kPhiBox, "-7");
  EXPECT_EQ(proposal(kNrProposal), "0.00");
  EXPECT_EQ(proposal(kNqProposal), "0.00");
  EXPECT_EQ(box(kNrBox), "-1");
}

TEST_F(BearingLayerPageTest, NegativeNrTakesItsProposalAtOnce) {
  page.text_edited(kPhiBox, "25");  // key 25 of the shipped table: Nr 8.21
  ASSERT_EQ(proposal(kNrProposal), "8.21");
  // A negative Nr takes the proposal while it is typed, with no leave needed.
  page.text_edited(kNrBox, "-1");
  EXPECT_EQ(box(kNrBox), "8.210");
}

TEST_F(BearingLayerPageTest, ArrowButtonsCopyTheCaptionEvenForTheInputFormula) {
  page.select_formula(5);
  page.text_edited(kMeanNBox, "25");
  page.text_edited(kPhiBox, "33.5");
  // Formula 5 proposes 0.00, and the arrow copies even that, giving φ "0.000".
  page.take_proposal(kPhiProposal);
  EXPECT_EQ(box(kPhiBox), "0.000");
  page.select_formula(0);  // a new formula leaves a non-negative φ box alone
  EXPECT_EQ(proposal(kPhiProposal), "32.30");
  EXPECT_EQ(box(kPhiBox), "0.000");
  page.take_proposal(kPhiProposal);
  EXPECT_EQ(box(kPhiBox), "32.300");
}

// Left boxes are rewritten with three decimals, but the Po box keeps the text as typed.
TEST_F(BearingLayerPageTest, LeavingABoxReformatsItButNotThePoBox) {
  page.text_edited(kShapeFactorBox, "1.5");
  page.lost_focus(kShapeFactorBox);
  EXPECT_EQ(box(kShapeFactorBox), "1.500");
  page.text_edited(kPoBox, "2.5");
  page.lost_focus(kPoBox);
  EXPECT_EQ(box(kPoBox), "2.5");
}

TEST_F(BearingLayerPageTest, SoilTypeSwitchesTheFrames) {
  page.choose_option(kClayeyGround);
  // Of the five frames, clayey ground shows frames 0, 2 and 3 and sandy ground shows frames 0, 1
  // and 4.
  EXPECT_EQ(page.state().frame_visible, (std::array<bool, 5>{true, false, true, true, false}));
  page.choose_option(kSandyGround);
  EXPECT_EQ(page.state().frame_visible, (std::array<bool, 5>{true, true, false, false, true}));
}

// The soil option chosen, the mean N text, and the unit weight and stored mean N the commit must
// give.
struct CommitCase {
  int soil_option;
  const char* mean_n;
  double unit_weight;
  int mean_n_stored;
};

class BearingCommit : public BearingLayerPageTest, public ::testing::WithParamInterface<CommitCase> {};

// The unit weight comes from the box of the chosen type; the mean N rounds half to even.
TEST_P(BearingCommit, StoresTheBoxesOfTheChosenType) {
  const CommitCase c = GetParam();
  // Both unit weight boxes are filled, so the stored 9 or 8 shows which box the soil option
  // picked.
  page.text_edited(kSandyUnitWeightBox, "9");
  page.text_edited(kClayUnitWeightBox, "8");
  page.text_edited(kMeanNBox, c.mean_n);
  page.choose_option(c.soil_option);
  page.store();
  EXPECT_EQ(model.conditions.bearing_layer.unit_weight, c.unit_weight);
  // Half to even: 20.5 gives 20 and 13.5 gives 14, while 20.7 gives 21 as usual.
  EXPECT_EQ(model.conditions.bearing_layer.mean_n, c.mean_n_stored);
  EXPECT_EQ(model.conditions.bearing_layer.soil_type, c.soil_option);
}

INSTANTIATE_TEST_SUITE_P(Cases, BearingCommit,
                         ::testing::Values(CommitCase{kClayeyGround, "20.7", 8, 21}, CommitCase{kSandyGround, "20.5", 9, 20},
                                           CommitCase{kSandyGround, "13.5", 9, 14},
                                           // Beyond the mean N's range (0..1000): the box goes back
                                           // to the loaded 0, and no refused N is stored.
                                           CommitCase{kSandyGround, "70000", 9, 0}));

// A grayed check commits 1. With no formula chosen the commit gives φ formula -1, and the friction
// input and landed options both commit 0.
TEST_F(BearingLayerPageTest, CommitReadsTheOptionsAndAGrayedCheck) {
  page.choose_option(kFrictionInput);
  page.choose_option(kLanded);
  page.set_slope_length_width(kGrayed);
  page.store();
  const model::BearingLayer& b = model.conditions.bearing_layer;
  EXPECT_EQ(b.friction_rule, 0);
  EXPECT_EQ(b.founding_type, 0);
  EXPECT_EQ(b.slope_length_width, 1);
  EXPECT_EQ(b.phi_formula, -1);
}

// With μ=tanΦ chosen the sliding check takes tan φ of the φ box: the μ box shows that, locked,
// and follows φ; the μ typed in stays in the project as it was and comes back with "入力値".
// tan 40° = 0.83910 → 0.839; tan 30° = 0.57735 → 0.577; the proposal of N 25 by √(12N) + 15
// is φ 32.3 (√300 = 17.32 → 32.32 → 32.3), tan 32.3° = 0.63215 → 0.632.
TEST_F(BearingLayerPageTest, WithTanPhiTheFrictionBoxShowsTheMuTheCheckTakes) {
  model::BearingLayer& b = model.conditions.bearing_layer;
  // The model is set before load, so the page starts from the tan φ rule with a stored μ of 0.
  b.friction_rule = 1;
  b.friction_mu = 0;
  b.phi = 40;
  page.load();
  EXPECT_EQ(box(kFrictionBox), "0.839");
  EXPECT_FALSE(page.state().boxes[kFrictionBox].enabled);
  page.text_edited(kFrictionBox, "0.7");  // a locked box takes nothing
  page.lost_focus(kFrictionBox);
  EXPECT_EQ(box(kFrictionBox), "0.839");
  page.text_edited(kPhiBox, "30");
  EXPECT_EQ(box(kFrictionBox), "0.577");
  page.text_edited(kMeanNBox, "25");
  page.text_edited(kPhiBox, "-1");  // takes the proposal of the formula
  ASSERT_EQ(box(kPhiBox), "32.300");
  EXPECT_EQ(box(kFrictionBox), "0.632");
  // Under tan φ the stored μ stays 0; the shown 0.632 is not written.
  page.store();
  EXPECT_EQ(b.friction_rule, 1);
  EXPECT_EQ(b.friction_mu, 0);

  page.choose_option(kFrictionInput);
  // Back on the input rule, the box shows the stored μ, which is 0, and becomes editable.
  EXPECT_EQ(box(kFrictionBox), "0.000");
  EXPECT_TRUE(page.state().boxes[kFrictionBox].enabled);
  page.text_edited(kFrictionBox, "0.6");
  page.lost_focus(kFrictionBox);
  // Returning to tan φ shows tan 32.3° again while the typed 0.6 is kept for the commit.
  page.choose_option(kFrictionTanPhi);
  EXPECT_EQ(box(kFrictionBox), "0.632");
  page.store();
  EXPECT_EQ(b.friction_rule, 1);
  EXPECT_DOUBLE_EQ(b.friction_mu, 0.6);
  page.choose_option(kFrictionInput);
  EXPECT_EQ(box(kFrictionBox), "0.600");
  page.store();
  EXPECT_EQ(b.friction_rule, 0);
  EXPECT_DOUBLE_EQ(b.friction_mu, 0.6);
}

TEST_F(BearingLayerPageTest, AFormulaOutsideTheListShowsNoEntryAndCommitsMinusOne) {
  // A formula index of 9 lies beyond the list's 0..5, so the page shows no entry and commits -1.
  model.conditions.bearing_layer.phi_formula = 9;
  page.load();
  EXPECT_EQ(page.state().formula, -1);
  page.store();
  EXPECT_EQ(model.conditions.bearing_layer.phi_formula, -1);
}

TEST_F(BearingLayerPageTest, LoadShowsTheNotesOfThePattern) {
  wall = true;
  // With the wall pattern only the wall notes show; otherwise only the other notes show.
  page.load();
  EXPECT_TRUE(page.state().wall_notes_visible);
  EXPECT_FALSE(page.state().other_notes_visible);
  wall = false;
  page.load();
  EXPECT_FALSE(page.state().wall_notes_visible);
  EXPECT_TRUE(page.state().other_notes_visible);
}

TEST_F(BearingLayerPageTest, LoadReplacesNegativeValuesByTheProposals) {
  model::BearingLayer& b = model.conditions.bearing_layer;
  b.mean_n = 25;
  b.phi_formula = 0;
  // Negative φ and Nr in the model are replaced at load: N 25 by formula 0 gives φ 32.3, and key
  // 32 gives Nr 27.33. Nq 5 is not negative and is kept.
  b.phi = -1;
  b.bearing_nr = -1;
  b.bearing_nq = 5;
  page.load();
  EXPECT_EQ(box(kMeanNBox), "25.000");
  EXPECT_EQ(box(kPhiBox), "32.300");
  EXPECT_EQ(box(kNrBox), "27.330");
  EXPECT_EQ(box(kNqBox), "5.000");
  // The commit writes the replaced values back into the model.
  page.store();
  EXPECT_DOUBLE_EQ(b.phi, 32.3);
  EXPECT_DOUBLE_EQ(b.bearing_nr, 27.33);
  EXPECT_EQ(b.mean_n, 25);
}

TEST_F(BearingLayerPageTest, TheSampleShowsItsValuesAndProposals) {
  RecordingEffects load_messages;
  ASSERT_TRUE(model::load_project_files((std::filesystem::path(QVT_SOURCE_DIR) / "common" / "tests" / "sections" / "sample_block_quay").string(), model,
                                        load_messages));
  // install_folder is set again after the project load, so page.load reads the shipped table.
  model.install_folder = kData;
  page.load();
  EXPECT_EQ(box(kMeanNBox), "50.000");
  EXPECT_EQ(box(kPhiBox), "40.000");
  EXPECT_EQ(box(kNrBox), "93.700");
  EXPECT_EQ(box(kNqBox), "64.200");
  EXPECT_EQ(proposal(kPhiProposal), "39.50");  // √(12·50) + 15 = 39.49
  EXPECT_EQ(proposal(kNrProposal), "114.00");
  EXPECT_EQ(proposal(kNqProposal), "80.00");
  // Only the page's own effects are checked here; messages from the project load went to
  // load_messages.
  EXPECT_TRUE(effects.messages_shown.empty());
}

TEST_F(BearingLayerPageTest, AMissingTableIsSaidOnceAndTheFixedPairStillHolds) {
  qvt::testing::TempDir empty;
  // The empty temporary folder holds no table, so any lookup below 40 degrees fails.
  model.install_folder = empty.path();
  page.text_edited(kPhiBox, "35");
  // The unreadable table is reported once over both entries, and φ 42 still gets the fixed pair
  // because it needs no table.
  page.text_edited(kPhiBox, "42");
  EXPECT_EQ(effects.messages_shown,
            std::vector<std::string>{model::kMsgBearingFactorFileUnreadable});
  EXPECT_EQ(proposal(kNrProposal), "114.00");
  page.text_edited(kPhiBox, "30");
  // Without the table, φ 30 proposes 0.00 and no second message appears.
  EXPECT_EQ(proposal(kNrProposal), "0.00");
  EXPECT_EQ(effects.messages_shown.size(), 1u);
}

// N 1000 with "φ=（√12N）+15°": √12000 + 15 = 124.54, shown 124.50, beyond φ's 0..60. The arrow
// writes nothing, the page says why, and μ = tan φ stays the tangent of the φ the box holds
// (30: tan 30° = 0.577), not tan 124.5° = -1.455.
TEST_F(BearingLayerPageTest, AProposalOutsideItsBoxsRangeIsNotWritten) {
  page.choose_option(kFrictionTanPhi);
  page.text_edited(kPhiBox, "30");
  page.lost_focus(kPhiBox);
  page.select_formula(0);
  page.text_edited(kMeanNBox, "1000");
  page.lost_focus(kMeanNBox);
  EXPECT_EQ(proposal(kPhiProposal), "124.50");
  page.take_proposal(kPhiProposal);
  EXPECT_EQ(box(kPhiBox), "30.000");
  EXPECT_EQ(box(kFrictionBox), "0.577");
  // The refusal goes to the status bar as kMsgProposalOutOfRange, not to a message box.
  ASSERT_FALSE(effects.status.empty());
  EXPECT_EQ(effects.status.back(), kMsgProposalOutOfRange);
  page.store();
  // φ keeps 30, and the N of 1000 lies within 0..1000, so it is stored as typed.
  EXPECT_EQ(model.conditions.bearing_layer.phi, 30);
  EXPECT_EQ(model.conditions.bearing_layer.mean_n, 1000);
}

// A new project's boxes hold values their ranges take (the unit weight 水中 among them).
TEST_F(BearingLayerPageTest, ANewProjectsDefaultsLieInsideTheirRanges) {
  page.load();
  for (int b = 0; b < kBearingBoxCount; ++b) {
    // Boxes with no quantity have no range to check and are skipped.
    if (!bearing_layer_box_quantity(b)) continue;
    const BoxInterval r = box_interval(bearing_layer_box_quantity(b));
    // Each box's text must read as a number within its box's range.
    EXPECT_EQ(qvt::model::typed_number(box(b), r.lowest, r.highest), qvt::model::TypedNumber::stands)
        << b << " " << box(b);
  }
}

// Typed and not left: the commit takes what leaving would keep.
TEST_F(BearingLayerPageTest, ATypedTextTheBoxRefusesNeverReachesTheModel) {
  page.load();
  page.text_edited(kSandyUnitWeightBox, "0");  // the range is open at 0
  page.text_edited(kShapeFactorBox, "12abc");
  page.store();
  // The refused texts are dropped, so the commit keeps the loaded unit weight 10 and shape factor
  // 0.
  EXPECT_EQ(model.conditions.bearing_layer.unit_weight, 10);
  EXPECT_EQ(model.conditions.bearing_layer.shape_factor, 0);
}

}  // namespace
}  // namespace qvt::pages
