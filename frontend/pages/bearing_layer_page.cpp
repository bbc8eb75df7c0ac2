/*
 * Drives the bearing layer page: user edits (text_edited) and code writes (set_text) both end in
 * box_changed, which sends a changed mean N, φ, Nr, Nq or μ box to its follow-up step. A mean N
 * change recomputes the φ proposal, and a φ change looks up Nr and Nq and refreshes μ. A proposal
 * is copied into its box only while that box reads negative and the proposal is above 0 and within
 * the box's range. load fills the state from the project's bearing layer record through
 * choose_option, set_text and select_formula, so these steps run during loading too. store reads
 * each box's committed value back.
 */
#include "frontend/pages/bearing_layer_page.h"

#include "common/bearing_formulas.h"
#include "frontend/model/display_text.h"
#include "frontend/pages/box_ranges.h"

#include <cmath>

namespace qvt::pages {

using model::format_pattern;
using model::leading_number;

namespace {
constexpr const char* kBoxPattern = "###0.000";
constexpr const char* kPhiCaptionPattern = "##0.0";
constexpr const char* kFactorCaptionPattern = "##0.00";
}  // namespace

BearingLayerPage::BearingLayerPage(model::ProjectModel& model, PageEffects& effects,
                                   std::function<bool()> wall_pattern)
    : model_(model), effects_(effects), wall_pattern_(std::move(wall_pattern)) {}

// An empty result from the formula lookup becomes 0, and every proposal check below requires a
// value above 0, so 0 means no proposal.
double BearingLayerPage::phi_proposal(int formula, double n) {
  return bearing::phi_from_mean_n(formula, n).value_or(0);
}

// The interval comes from the quantity behind the box; kPoBox has none and so takes ±kBoxLimit.
BoxInterval BearingLayerPage::range_of(int box) {
  return box_interval(bearing_layer_box_quantity(box));
}

// What the box shows: a negative φ, Nr or Nq asks for the proposal as soon as it is typed,
// before the box is left.
double BearingLayerPage::typed_value(int box) const { return leading_number(s_.boxes[box].text); }

// Unlike typed_value, a text the box would refuse on leaving reads as the kept text instead.
double BearingLayerPage::value_of(int box) const {
  return committed_number(s_.boxes[box], range_of(box));
}

double BearingLayerPage::proposal_value(int which) const { return leading_number(s_.proposal[which]); }

// kept is updated even when the text is unchanged, so a code write always becomes the text the box
// goes back to.
void BearingLayerPage::set_text(int box, const std::string& text) {
  TextBox& b = s_.boxes[box];
  b.kept = text;
  if (b.text == text) return;  // a box follows a change only when its text changes
  b.text = text;
  box_changed(box);
}

// Invalid indices and disabled boxes, such as the μ box while μ=tanΦ is chosen, ignore edits.
// Unlike set_text, kept is left alone, so the typed text is judged against it when the box is
// left.
void BearingLayerPage::text_edited(int box, const std::string& text) {
  if (box < 0 || box >= kBearingBoxCount || !s_.boxes[box].enabled) return;
  // Typed, not yet left: the box goes back to its kept text if it refuses this one.
  TextBox& b = s_.boxes[box];
  if (b.text == text) return;
  b.text = text;
  box_changed(box);
}

// Po is skipped because it is hidden. Leaving rewrites the box with its committed value at three
// decimals, so a refused text shows the kept value again and an accepted one is reformatted.
void BearingLayerPage::lost_focus(int box) {
  if (box < 0 || box >= kBearingBoxCount || box == kPoBox || !s_.boxes[box].enabled) return;
  set_text(box, format_pattern(value_of(box), kBoxPattern));
}

void BearingLayerPage::select_formula(int index) {
  // An index outside the list stores -1. formula_chosen then reruns the mean N step, so the φ
  // proposal follows the new formula.
  s_.formula = (index >= 0 && index < static_cast<int>(kPhiFormulas.size())) ? index : -1;
  formula_chosen();
}

void BearingLayerPage::box_changed(int box) {
  switch (box) {
    case kMeanNBox: mean_n_changed(); break;
    case kPhiBox: phi_changed(); break;
    case kNrBox:
      // A negative Nr asks for the proposal; it is written only while the caption holds a value
      // above 0.
      if (proposal_value(kNrProposal) > 0 && typed_value(kNrBox) < 0)
        write_proposal(kNrBox, format_pattern(proposal_value(kNrProposal), kBoxPattern));
      break;
    case kNqBox:
      if (proposal_value(kNqProposal) > 0 && typed_value(kNqBox) < 0)
        write_proposal(kNqBox, format_pattern(proposal_value(kNqProposal), kBoxPattern));
      break;
    case kFrictionBox:
      // The μ kept for the project is one the box takes: a refused text goes back.
      if (s_.options[kFrictionInput]) {
        const TextBox& b = s_.boxes[kFrictionBox];
        typed_mu_ = box_takes(b.text, b.kept, range_of(kFrictionBox)) ? b.text : b.kept;
      }
      break;
    default: break;
  }
}

void BearingLayerPage::mean_n_changed() {
  const double n = typed_value(kMeanNBox);
  // A negative mean N leaves the φ, Nr and Nq captions unchanged.
  if (n < 0) return;  // the proposals stay as they are
  // The one-decimal caption gets a trailing 0, so a proposal of 27.5 shows as "27.50". The box
  // write below adds another 0, giving "27.500" at the box's three decimals.
  s_.proposal[kPhiProposal] = format_pattern(phi_proposal(s_.formula, n), kPhiCaptionPattern) + "0";
  if (typed_value(kPhiBox) < 0 && proposal_value(kPhiProposal) > 0) {
    // runs the φ procedure
    if (write_proposal(kPhiBox, s_.proposal[kPhiProposal] + "0")) show_factors(typed_value(kPhiBox));
  }
}

// Writing the proposal re-enters phi_changed through set_text. That inner call finds φ no longer
// negative, so the writing stops after one round.
void BearingLayerPage::phi_changed() {
  if (proposal_value(kPhiProposal) > 0 && typed_value(kPhiBox) < 0)
    // runs this once more
    write_proposal(kPhiBox, format_pattern(proposal_value(kPhiProposal), kBoxPattern));
  // Nr and Nq follow every φ change, even a negative φ, and μ follows so that tan φ stays in step
  // with the φ box.
  show_factors(typed_value(kPhiBox));
  show_friction();
}

void BearingLayerPage::show_friction() {
  TextBox& box = s_.boxes[kFrictionBox];
  // The box is locked exactly when μ=tanΦ is chosen. Degrees become radians with π as acos(-1);
  // for example, φ 30 gives tan 0.57735, shown as 0.577.
  box.enabled = !s_.options[kFrictionTanPhi];
  // The sliding check takes tan φ of the φ the page stores.
  write_box(box, box.enabled ? typed_mu_
                             : format_pattern(std::tan(typed_value(kPhiBox) * std::acos(-1.0) / 180.0),
                                              kBoxPattern));
}

void BearingLayerPage::show_factors(double phi) {
  const model::BearingFactors f =
      model::lookup_bearing_factors(model_.install_folder / model::kBearingFactorFile, phi);
  // The unreadable-table message is shown at most once per page object; later failed lookups stay
  // silent.
  if (!f.table_read && !table_message_said_) {
    table_message_said_ = true;
    effects_.messages().show_message(model::MessageIcon::Exclamation, model::kAppTitle,
                                     model::kMsgBearingFactorFileUnreadable);
  }
  // Captions hold two decimals. fill_from_caption adds a third 0 before writing into a negative
  // box, so 18.40 goes in as 18.400.
  s_.proposal[kNrProposal] = format_pattern(f.nr, kFactorCaptionPattern);
  fill_from_caption(kNrBox, kNrProposal);
  s_.proposal[kNqProposal] = format_pattern(f.nq, kFactorCaptionPattern);
  fill_from_caption(kNqBox, kNqProposal);
}

void BearingLayerPage::fill_from_caption(int box, int which) {
  if (typed_value(box) < 0 && proposal_value(which) > 0) write_proposal(box, s_.proposal[which] + "0");
}

bool BearingLayerPage::write_proposal(int box, const std::string& text) {
  const BoxInterval range = range_of(box);
  const double v = leading_number(text);
  // The number the text starts with is checked against the box's interval, so a proposal outside
  // it is refused before set_text runs.
  if (v < range.lowest || v > range.highest) {
    effects_.set_status_text(kMsgProposalOutOfRange);
    return false;
  }
  set_text(box, text);
  return true;
}

void BearingLayerPage::take_proposal(int which) {
  // Maps each BearingProposal to its box: 0 to φ, 1 to Nr, 2 to Nq.
  static constexpr int kBoxOf[3] = {kPhiBox, kNrBox, kNqBox};
  if (which < kPhiProposal || which > kNqProposal) return;
  write_proposal(kBoxOf[which], s_.proposal[which] + "0");
}

void BearingLayerPage::choose_option(int option) {
  if (option < 0 || option >= kBearingOptionCount) return;
  // Options come in pairs (0,1), (2,3) and (4,5); rounding down to an even number finds the pair.
  // For example, option 3 gives pair 2, which sets option 2 false and option 3 true.
  const int pair = option / 2 * 2;
  s_.options[pair] = option == pair;
  s_.options[pair + 1] = option != pair;
  option_chosen(option);
}

void BearingLayerPage::option_chosen(int option) {
  // The ground type decides which frames show: sandy shows the sandy and friction frames, and
  // clayey shows the clayey and improvement-form frames.
  if (option == kSandyGround || option == kClayeyGround) {
    const bool sandy = option == kSandyGround;
    s_.frame_visible[kSandyFrame] = sandy;
    s_.frame_visible[kFrictionFrame] = sandy;
    s_.frame_visible[kClayeyFrame] = !sandy;
    s_.frame_visible[kImprovementFormFrame] = !sandy;
  }
  if (option == kFrictionInput || option == kFrictionTanPhi) show_friction();
}

void BearingLayerPage::load() {
  const model::BearingLayer& b = model_.conditions.bearing_layer;
  // The ground type is chosen first so that the frames are set before the boxes are filled; each
  // set_text below runs its follow-up step.
  choose_option(b.soil_type != 0 ? kClayeyGround : kSandyGround);
  // Both unit weight boxes start from the one stored unit weight; store saves only the box of the
  // chosen ground type.
  const double values[kBearingBoxCount] = {
      b.unit_weight,   b.shape_factor, static_cast<double>(b.mean_n),
      b.phi,           b.bearing_nr,   b.bearing_nq,
      b.overburden_po, b.cohesion,     b.cohesion_gradient,
      b.unit_weight,   b.friction_mu};
  // typed_mu_ is set before the boxes because show_friction, run by the φ box and by the friction
  // option below, writes it into the μ box when input is chosen.
  typed_mu_ = format_pattern(b.friction_mu, kBoxPattern);
  for (int i = 0; i < kBearingBoxCount; ++i) set_text(i, format_pattern(values[i], kBoxPattern));
  // The friction option comes after the boxes, so show_friction works from the loaded φ.
  choose_option(b.friction_rule != 0 ? kFrictionTanPhi : kFrictionInput);
  choose_option(b.founding_type != 0 ? kFloating : kLanded);
  // A formula index the list cannot show (a damaged file) selects no entry.
  select_formula(b.phi_formula);
  // The frames are set again from the soil type after all the options; the friction frame keeps
  // what option_chosen gave it.
  const bool clay = b.soil_type != 0;
  s_.frame_visible[kSandyFrame] = !clay;
  s_.frame_visible[kClayeyFrame] = clay;
  s_.frame_visible[kImprovementFormFrame] = clay;
  // Without a callback, the page counts as not using the wall pattern.
  const bool wall = wall_pattern_ && wall_pattern_();
  s_.wall_notes_visible = wall;
  s_.other_notes_visible = !wall;
  s_.slope_length_width = b.slope_length_width != 0 ? kChecked : kUnchecked;
}

void BearingLayerPage::store() {
  model::BearingLayer& b = model_.conditions.bearing_layer;
  // Only the unit weight box of the chosen ground type is saved.
  if (s_.options[kSandyGround]) {
    b.soil_type = 0;
    b.unit_weight = value_of(kSandyUnitWeightBox);
  } else {
    b.soil_type = 1;
    b.unit_weight = value_of(kClayUnitWeightBox);
  }
  b.shape_factor = value_of(kShapeFactorBox);
  b.mean_n = model::to_i16(value_of(kMeanNBox));
  b.phi = value_of(kPhiBox);
  b.bearing_nr = value_of(kNrBox);
  b.bearing_nq = value_of(kNqBox);
  // Po, which the page never edits, goes back as the committed value of its loaded text.
  b.overburden_po = value_of(kPoBox);
  b.cohesion = value_of(kCohesionBox);
  b.cohesion_gradient = value_of(kCohesionGradientBox);
  // μ comes from typed_mu_, not from the box, so with μ=tanΦ chosen the project keeps the user's μ
  // rather than tan φ.
  b.friction_mu = leading_number(typed_mu_);
  b.friction_rule = s_.options[kFrictionInput] ? 0 : 1;
  b.founding_type = s_.options[kFloating] ? 1 : 0;
  b.slope_length_width = s_.slope_length_width == kUnchecked ? 0 : 1;
  // -1 is saved when no list entry is selected.
  b.phi_formula = static_cast<model::i16>(s_.formula);
}

}  // namespace qvt::pages
