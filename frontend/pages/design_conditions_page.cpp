/*
 * Connects the design-conditions page's text boxes, option buttons and check boxes with
 * model_.conditions. load writes every stored condition into the page through set_text, set_value
 * and select_seismic_option, so each control's follow-up handler runs as it would for the user.
 * Typing goes through text_edited, and leaving a box through lost_focus. A number box that refuses
 * its text falls back to its kept text: box_takes_text checks the box's interval,
 * factor_keeps_coefficient and refusal. store reads every box back through value_of, so a refused
 * text never reaches the model, and store_forces reorders the external forces.
 */
#include "frontend/pages/design_conditions_page.h"

#include "common/block_check.h"
#include "common/numtext.h"
#include "frontend/model/display_text.h"
#include "frontend/model/input_check.h"
#include "frontend/model/named_value.h"
#include "frontend/pages/box_ranges.h"
#include "frontend/pages/text_limits.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace qvt::pages {

namespace {

using model::CASE_NORMAL;
using model::CASE_SEISMIC;
using model::format_pattern;
using model::leading_number;

// Kinds of allowable_stresses.
constexpr int STRESS_COMPRESSIVE = 0;
// The STRESS_ constants index the first dimension of allowable_stresses; the second dimension is
// the load case.
constexpr int STRESS_SHEAR = 1;
constexpr int STRESS_DESIGN_STRENGTH = 2;

// These are the display patterns handed to format_pattern, with three, two and one decimals;
// pattern_of picks one per box.
constexpr const char* k3 = "###0.000";
constexpr const char* k2 = "###0.00";
constexpr const char* k1 = "###0.0";

// Apparent-coefficient buttons and shallow-clay buttons in the order of their codes 0..3.
constexpr std::array<int, 4> kApparentButtons = {kApparentDirect, kApparentGeneral, kApparentNiken,
                                                 kApparentAraiYokoi};
// Both arrays are indexed by the stored code, and selected_code maps a button back to its code.
// Shallow-clay code 0 is button 12 and code 2 is button 6, so button numbers do not follow code
// order.
constexpr std::array<int, 4> kShallowClayButtons = {kShallowPressureLower, kShallowApparentBoth,
                                                    kShallowPressureBounds, kShallowApparentBounds};

// The option groups of the seismic tab; a button belongs to exactly one.
constexpr int kSeismicGroupOf[kSeismicOptionCount] = {0, 0, 1, 1, 1, 1, 4, 4, 2, 2, 3, 3, 4, 4};

// Shown in the status bar while an Xmax box has focus; lost_focus clears it.
constexpr const char* kXmaxHint = "荷重が無限に作用する場合，Xmaxに999を入力して下さい";
// Indexed by ClayComparison, kCompareShallow then kCompareDeep, in hover_clay_comparison.
constexpr const char* kComparisonHints[2] = {
    "上限・下限値ともに直線補間で土圧を求めた場合は海底面の土圧と比較し大きい値を採用する",
    "上限・下限値のうち下限が上限より小さくなる場合は下限に上限値を採用する",
};

// Surcharge boxes are numbered 4 * row + column, so the remainder is the column; index 5 is row 1,
// column 1, an Xmax box.
bool is_xmax_box(BoxId b) {
  return b.group == BoxGroup::surcharges && b.index % 4 == kSurchargeXmax;
}

// A leading and trailing run of U+0020 removed.
std::string trim_blanks(const std::string& s) {
  // Only spaces are trimmed; tabs and full-width blanks stay. For example, "  ab " gives "ab".
  const auto first = s.find_first_not_of(' ');
  // An empty or all-blank string gives "", which also keeps substr from receiving npos.
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(' ');
  return s.substr(first, last - first + 1);
}

// The code of the selected button of a group, or -1 when none is.
int selected_code(const bool* opts, const std::array<int, 4>& buttons) {
  // If more than one button is set, the lowest code wins; store then leaves the stored method
  // untouched when it gets -1.
  for (int code = 0; code < 4; ++code)
    if (opts[buttons[code]]) return code;
  return -1;
}

}  // namespace

// The page keeps references to both, so the model and the effects sink must outlive it.
DesignConditionsPage::DesignConditionsPage(model::ProjectModel& model, PageEffects& effects)
    : model_(model), effects_(effects) {}

// An empty pattern marks a box whose text is kept as typed: the job name, the force names and the
// basic slots that are not built. Other callers test for this with *pattern_of(id) == '\0'.
const char* DesignConditionsPage::pattern_of(BoxId b) {
  const int i = b.index;
  switch (b.group) {
    case BoxGroup::basic:
      // Basic slots 1..4 are the allowable compressive and shear stresses, each with two decimals.
      if (i >= kCompressiveNormalBox.index && i <= kShearSeismicBox.index) return k2;
      // Safety factors occupy slots 12 (sliding, normal) through 19 (pull-out, seismic), from 12 +
      // 2 * check + case.
      if ((i >= safety_factor_box(kSlidingCheck, model::CASE_NORMAL).index &&
           i <= safety_factor_box(kPullOutCheck, model::CASE_SEISMIC).index) ||
          i == kImprovementRatioBox.index || i == kLiquefiedCoefBox.index)
        return k1;
      // Slots 20..24 are the water unit weight, the cohesion level and the three water levels.
      if (i >= kWaterUnitWeightBox.index && i <= kRwlBox.index) return k3;
      if (i == kDesignStrengthSeismicBox.index || i == kDesignStrengthNormalBox.index) return k2;
      return "";
    case BoxGroup::seismic:
      // Ground-type and importance factors take one decimal; regional coefficients, design
      // coefficients and the apparent coefficient take two.
      if (i == kGroundTypeEarthBox.index || i == kImportanceEarthBox.index ||
          i == kGroundTypeInertiaBox.index || i == kImportanceInertiaBox.index)
        return k1;
      return k2;
    case BoxGroup::forces:
      // Force boxes are 5 per row, so index % 5 is the column; only the name column keeps text.
      return i % 5 == kForceName ? "" : k3;
    case BoxGroup::surcharges:
    case BoxGroup::reactions:
      return k3;
  }
  // This line is reached only for a group value outside the enumerators.
  return "";
}

namespace {

// One template serves both the const and non-const box(). at() throws std::out_of_range for an
// index beyond the group's slot count.
template <class State>
auto& box_in(State& s, BoxId id) {
  switch (id.group) {
    case BoxGroup::basic: return s.basic_boxes.at(id.index);
    case BoxGroup::seismic: return s.seismic_boxes.at(id.index);
    case BoxGroup::forces: return s.force_boxes.at(id.index);
    case BoxGroup::surcharges: return s.surcharge_boxes.at(id.index);
    // The reactions group breaks out of the switch and is returned below, so every path yields a
    // reference.
    case BoxGroup::reactions: break;
  }
  return s.reaction_boxes.at(id.index);
}

}  // namespace

TextBox& DesignConditionsPage::box(BoxId id) { return box_in(s_, id); }
const TextBox& DesignConditionsPage::box(BoxId id) const { return box_in(s_, id); }

// A number box's value within its range alone; a text box's leading number.
double DesignConditionsPage::range_value(BoxId id) const {
  // A text box has no interval, so only its leading number counts.
  if (*pattern_of(id) == '\0') return leading_number(box(id).text);
  // Unlike value_of, this skips factor_keeps_coefficient and refusal, which both read neighbouring
  // boxes through it; this way neither check calls back into the other.
  return committed_number(box(id), design_conditions_box_interval(id));
}

// The result decides whether value_of reads the typed text or the kept text.
bool DesignConditionsPage::box_takes_text(BoxId id) const {
  const TextBox& b = box(id);
  // An untouched text (equal to kept) is always taken, even if it lies outside the interval.
  if (*pattern_of(id) == '\0' || b.text == b.kept) return true;
  // The three checks all look at the text's leading number. The last two check the value against
  // other boxes, the interval check does not.
  return box_takes(b.text, b.kept, design_conditions_box_interval(id)) &&
         factor_keeps_coefficient(id, leading_number(b.text)) &&
         refusal(id, leading_number(b.text)).empty();
}

std::string DesignConditionsPage::refusal(BoxId id, double value) const {
  // The other boxes are read within their ranges alone: one box is edited at a time, and a
  // box weighed against another's refusal would weigh that one against it in turn.
  const bool rwl = id.group == kRwlBox.group && id.index == kRwlBox.index;
  const bool lwl = id.group == kLwlBox.group && id.index == kLwlBox.index;
  if (rwl || lwl) {
    // The candidate is tried on a heap copy of the model, so this const method never alters
    // model_.
    auto tried = std::make_unique<model::ProjectModel>(model_);
    auto& w = tried->conditions.water_levels;
    // water_levels[1] is the L.W.L. and [2] the R.W.L., the same slots that load and store use.
    w[1] = range_value(kLwlBox);
    w[2] = range_value(kRwlBox);
    // The edited level replaces its range value, so the finding reflects the typed value beside
    // the other box as shown.
    w[rwl ? 2 : 1] = value;
    for (const LevelFinding& f : model::level_findings(*tried)) {
      // In water_level_outside_land_layers findings, index 0 belongs to the R.W.L. and 1 to the
      // L.W.L.; the ground-top rule concerns only the R.W.L.
      const bool water = f.rule == LevelRule::water_level_outside_land_layers &&
                         f.index == (rwl ? 0 : 1);
      // The first matching finding produces the notice; other findings, such as those for other
      // layers, are ignored.
      if (water || (rwl && f.rule == LevelRule::residual_water_above_ground_top))
        return std::string(model::kMsgEntryOutOfRange) + " " + model::level_finding_line(f);
    }
    return {};
  }
  if (id.group == kCohesionLevelBox.group && id.index == kCohesionLevelBox.index) {
    // Every clay layer's cohesion is worked out from the reference level: the notice names the
    // layer that needs it highest.
    auto tried = std::make_unique<model::ProjectModel>(model_);
    tried->conditions.cohesion_reference_level = value;
    std::string notice;
    double needed = -std::numeric_limits<double>::infinity();
    for (const LevelFinding& f : model::level_findings(*tried)) {
      // Only findings about negative clay cohesion take part; a value that causes none returns "".
      if (f.rule != LevelRule::clay_cohesion_negative) continue;
      const double lowest = model::cohesion_bounds(*tried, f).reference_min;
      // A later finding replaces the notice only if its minimum is strictly higher. For example,
      // minimums of 2.0 and then 3.5 leave the notice at 3.500.
      if (!notice.empty() && !(lowest > needed)) continue;
      // A NaN bound sets needed to infinity, so no later finding replaces it; its notice asks for
      // a value giving cohesion of 0 or more instead of a number.
      needed = std::isnan(lowest) ? std::numeric_limits<double>::infinity() : lowest;
      const std::string reason = "（" + model::cohesion_reason(f) + "）";
      notice = model::refused_entry_notice(
          {"設計条件", "粘着基準線の標高", format_fixed(value, 3),
           std::isnan(lowest) ? "粘着力が 0 以上となる値" + reason
                              : format_fixed(lowest, 3) + " 以上" + reason});
    }
    return notice;
  }
  // Surcharge ranges are checked only while the top surcharge is considered; with the box
  // unchecked, any Xmin and Xmax are taken.
  if (id.group != BoxGroup::surcharges || s_.top_surcharge_considered != kChecked) return {};
  const int row = id.index / 4, column = id.index % 4;
  // The two load columns never produce a refusal.
  if (column != kSurchargeXmin && column != kSurchargeXmax) return {};
  std::array<double, 4> v{};
  // The row's four boxes are read within their ranges, then the edited column is replaced by the
  // typed value.
  for (int k = 0; k < 4; ++k) v[k] = range_value(surcharge_box(row, k));
  v[column] = value;
  // An empty problem string means the row passes. Only on a problem is the notice built, naming
  // the other end as the bound to respect.
  if (top_range_problem({v[kSurchargeXmin], v[kSurchargeXmax], {v[kSurchargeNormal], v[kSurchargeSeismic]}},
                        row)
          .empty())
    return {};
  // For example, typing Xmin 6 into row 1 while its Xmax reads 5 would give a notice asking for at
  // most "Xmax 5.000".
  const bool xmin = column == kSurchargeXmin;
  const std::string other = format_fixed(xmin ? v[kSurchargeXmax] : v[kSurchargeXmin], 3);
  return model::refused_entry_notice(
      {"設計条件", "上載荷重（本体工上部）" + std::to_string(row + 1) + " 行目の " + (xmin ? "Xmin" : "Xmax"),
       format_fixed(value, 3),
       xmin ? "Xmax " + other + " 以下" : "Xmin " + other + " 以上"});
}

// This is the number committed and used for products: the typed text if leaving would keep it,
// otherwise the last kept text.
double DesignConditionsPage::value_of(BoxId id) const {
  const TextBox& b = box(id);
  return leading_number(box_takes_text(id) ? b.text : b.kept);
}

// Text written by code always becomes the kept text, even when it matches what is shown.
void DesignConditionsPage::set_text(BoxId id, const std::string& text) {
  TextBox& b = box(id);
  b.kept = text;
  // An unchanged text runs no follow-up, so a load that repeats a value does not recompute a
  // product.
  if (b.text == text) return;  // a box follows a change only when its text changes
  b.text = text;
  // Writing a design coefficient (index 3 or 4) falls outside the factor ranges of
  // seismic_box_changed, so set_value there does not recurse.
  if (id.group == BoxGroup::seismic) seismic_box_changed(id.index);
}

void DesignConditionsPage::set_value(BoxId id, double value) {
  set_text(id, format_pattern(value, pattern_of(id)));
}

// ---------------------------------------------------------------------------------------------
// Selections

void DesignConditionsPage::select_pattern(PatternChoice pattern) {
  // PatternChoice::none is stored as well; its follow-up changes no visibility flag.
  s_.improvement_pattern = pattern;
  improvement_pattern_chosen(pattern);
}

void DesignConditionsPage::select_seismic_option(int option) {
  // Every button in the chosen option's group is cleared except the option itself. For example,
  // option 3 clears 2, 4 and 5 and sets 3. The caller must pass an index below
  // kSeismicOptionCount.
  for (int i = 0; i < kSeismicOptionCount; ++i)
    if (kSeismicGroupOf[i] == kSeismicGroupOf[option]) s_.seismic_options[i] = i == option;
  seismic_option_chosen(option);
}

void DesignConditionsPage::choose_improvement_pattern(PatternChoice pattern) {
  // Anything outside block..lattice, including none, is ignored, so the user cannot clear the
  // pattern.
  if (pattern >= PatternChoice::block && pattern <= PatternChoice::lattice) select_pattern(pattern);
}

void DesignConditionsPage::choose_normal_clay_formula(int formula) {
  // Any other value, kNoClayFormula included, leaves the selection unchanged.
  if (formula == kCompareFormulas || formula == kFormulaOneOnly) s_.normal_clay_formula = formula;
}

void DesignConditionsPage::choose_seismic_option(int option) {
  // Out-of-range options are ignored before they could index kSeismicGroupOf.
  if (option >= 0 && option < kSeismicOptionCount) select_seismic_option(option);
}

// Every pattern holds its body's compressive stress to the allowable compressive stress.
// Columns touching each other take their shear strength from the design strength
// (1/2・quck・ap), which also bounds their compressive limit, so they show the design strength
// in place of the allowable shear stress they do not use.
void DesignConditionsPage::improvement_pattern_chosen(PatternChoice pattern) {
  // Only the visibility of the allowable-stress rows changes; the box values stay as they are.
  switch (pattern) {
    case PatternChoice::block:
    case PatternChoice::wall:
    case PatternChoice::lattice:
      s_.allowable_stresses_visible = true;
      s_.allowable_shear_visible = true;
      s_.design_strength_visible = false;
      break;
    case PatternChoice::tangent_circles:
      s_.allowable_stresses_visible = true;
      s_.allowable_shear_visible = false;
      s_.design_strength_visible = true;
      break;
    // none keeps whichever rows the previous pattern showed.
    case PatternChoice::none:
      break;
  }
}

void DesignConditionsPage::seismic_option_chosen(int option) {
  static constexpr BoxId kFactorBoxes[] = {kRegionalEarthBox,   kGroundTypeEarthBox,
                                           kImportanceEarthBox, kRegionalInertiaBox,
                                           kGroundTypeInertiaBox, kImportanceInertiaBox};
  // The design coefficients and their six factors are enabled in opposite ways. The apparent
  // coefficient box is editable only for direct input; all other options leave every box as it
  // was.
  switch (option) {
    case kCoefDirect:
      box(kSeismicCoefEarthBox).enabled = box(kSeismicCoefInertiaBox).enabled = true;
      for (BoxId b : kFactorBoxes) box(b).enabled = false;
      break;
    case kCoefFromFactors:
      box(kSeismicCoefEarthBox).enabled = box(kSeismicCoefInertiaBox).enabled = false;
      for (BoxId b : kFactorBoxes) box(b).enabled = true;
      break;
    case kApparentDirect: box(kApparentCoefBox).enabled = true; break;
    case kApparentGeneral:
    case kApparentNiken:
    case kApparentAraiYokoi: box(kApparentCoefBox).enabled = false; break;
    default: break;
  }
}

// These setters store the state as given, grayed included, without checking it; store decides how
// each state maps to a code.
void DesignConditionsPage::set_seismic_check(int state) { s_.seismic_check = state; }
void DesignConditionsPage::set_liquefied_vertical_ignored(int state) {
  s_.liquefied_vertical_ignored = state;
}
void DesignConditionsPage::set_unconditionally_ignored(int state) {
  s_.unconditionally_ignored = state;
}
void DesignConditionsPage::set_clay_comparison(int which, int state) {
  // at() throws for a `which` other than 0 or 1.
  s_.clay_comparison.at(which) = state;
}
void DesignConditionsPage::set_top_surcharge_considered(int state) {
  s_.top_surcharge_considered = state;
}

void DesignConditionsPage::select_inner_tab(int tab) {
  // Only tabs 0..2 exist; any other value leaves both the tab and the frames unchanged.
  if (tab < 0 || tab > 2) return;
  s_.inner_tab = tab;
  enable_selected_inner_frame();
}

void DesignConditionsPage::enable_selected_inner_frame() {
  // Exactly one frame ends up enabled: the one matching inner_tab.
  for (int j = 0; j < 3; ++j) s_.inner_frame_enabled[j] = j == s_.inner_tab;
}

void DesignConditionsPage::disable_inner_frames() {
  s_.inner_frame_enabled = {false, false, false};
}

// ---------------------------------------------------------------------------------------------
// Text boxes

bool DesignConditionsPage::text_edited(BoxId id, const std::string& text) {
  // The limits apply to the whole new text against the old one; boxes not listed here take text of
  // any length.
  const std::string& before = box(id).text;
  bool ok = true;
  // The job name and the force names are limited in CP932 bytes; force values and seismic boxes
  // are limited in characters.
  if (id.group == kJobNameBox.group && id.index == kJobNameBox.index)
    ok = accepts_cp932_edit(before, text, kJobNameMaxBytes);
  else if (id.group == BoxGroup::forces && id.index % 5 == kForceName)
    ok = accepts_cp932_edit(before, text, kForceNameMaxBytes);
  else if (id.group == BoxGroup::forces)
    ok = accepts_length_edit(before, text, kForceValueMaxChars);
  else if (id.group == BoxGroup::seismic)
    ok = accepts_length_edit(before, text, kCoefficientBoxMaxChars);
  if (!ok) return false;
  // Typed, not yet left: the box goes back to its kept text if it refuses this one.
  TextBox& b = box(id);
  // An unchanged text is accepted without running a follow-up.
  if (b.text == text) return true;
  b.text = text;
  // Text boxes never refuse, so every typed text also becomes their kept text. Number boxes keep
  // their old kept text until lost_focus rewrites it.
  if (*pattern_of(id) == '\0') b.kept = text;
  // A factor's product is recomputed as it is typed, using value_of, which falls back to kept text
  // for a factor that would be refused.
  if (id.group == BoxGroup::seismic) seismic_box_changed(id.index);
  return true;
}

void DesignConditionsPage::got_focus(BoxId id) {
  if (is_xmax_box(id)) effects_.set_status_text(kXmaxHint);
}

void DesignConditionsPage::lost_focus(BoxId id) {
  const std::string pattern = pattern_of(id);
  // Leaving a number box rewrites it in its pattern, which also renews its kept text. A refused
  // text is replaced by its kept value, so the box shows the last accepted number.
  if (!pattern.empty()) set_value(id, value_of(id));
  // The status bar is cleared only when an Xmax box is left, matching got_focus.
  if (is_xmax_box(id)) effects_.set_status_text("");
}

// A factor changed: its column's design coefficient becomes the product of the three factors.
void DesignConditionsPage::seismic_box_changed(int index) {
  // Earth factors sit at 0..2 and inertia factors at 6..8. For example, 0.15 × 1.2 × 1.0 gives
  // 0.18 in the earth design coefficient box.
  if (index >= kRegionalEarthBox.index && index <= kImportanceEarthBox.index) {
    const double product = (value_of(kRegionalEarthBox) * value_of(kGroundTypeEarthBox)) *
                           value_of(kImportanceEarthBox);
    set_value(kSeismicCoefEarthBox, product);
  } else if (index >= kRegionalInertiaBox.index && index <= kImportanceInertiaBox.index) {
    const double product = (value_of(kRegionalInertiaBox) * value_of(kGroundTypeInertiaBox)) *
                           value_of(kImportanceInertiaBox);
    set_value(kSeismicCoefInertiaBox, product);
  }
}

bool DesignConditionsPage::factor_keeps_coefficient(BoxId id, double value) const {
  if (id.group != BoxGroup::seismic) return true;
  static constexpr BoxId kColumns[2][3] = {
      {kRegionalEarthBox, kGroundTypeEarthBox, kImportanceEarthBox},
      {kRegionalInertiaBox, kGroundTypeInertiaBox, kImportanceInertiaBox}};
  static constexpr BoxId kCoefficients[2] = {kSeismicCoefEarthBox, kSeismicCoefInertiaBox};
  for (int col = 0; col < 2; ++col) {
    double f[3];
    bool in_column = false;
    for (int k = 0; k < 3; ++k) {
      const BoxId b = kColumns[col][k];
      // All candidate boxes are in the seismic group, so comparing the index is enough.
      if (b.index == id.index) {
        // The box keeps the value as its pattern shows it once it is left.
        f[k] = leading_number(format_pattern(value, pattern_of(b)));
        in_column = true;
      } else {
        // The other two factors are read within their own ranges only, which avoids re-entering
        // this check for them.
        f[k] = range_value(b);
      }
    }
    // A factor belongs to one column only, so the first column that contains it decides the
    // result.
    if (!in_column) continue;
    const BoxId coef = kCoefficients[col];
    // The product is rounded to the coefficient box's pattern and compared with that box's
    // interval; a factor that would push the shown coefficient out of range is refused.
    const double shown = leading_number(format_pattern((f[0] * f[1]) * f[2], pattern_of(coef)));
    const BoxInterval range = design_conditions_box_interval(coef);
    return shown >= range.lowest && shown <= range.highest;
  }
  // Coefficient boxes and the apparent coefficient box are not factors and always pass.
  return true;
}

// ---------------------------------------------------------------------------------------------
// Illustrations and hints of the seismic tab

// Frames and options share one record of the last control that showed a picture, so moving
// within it does not set the picture again; the frames' and options' numbers never meet there.
void DesignConditionsPage::hover_frame(int frame) {
  // Hovering the same frame again changes nothing.
  if (frame == s_.last_illustration_index) return;
  switch (frame) {
    case kRwlFrame:
      s_.seismic_picture = kPictureRwl;
      s_.last_illustration_index = kRwlFrame;
      break;
    case kSeismicClayFormulaFrame:
      s_.seismic_picture = kPictureClay;
      s_.last_illustration_index = kSeismicClayFormulaFrame;
      break;
    // This frame's hints come from hover_clay_comparison instead.
    case kClayComparisonFrame: break;
    // Other frames write a single blank to the status bar and record nothing, so hovering the last
    // recorded control again still returns early.
    default: effects_.set_status_text(" "); break;
  }
}

void DesignConditionsPage::hover_seismic_option(int option) {
  // Only the R.W.L. and seismic clay-formula options have pictures; hovering any other option does
  // nothing.
  if (option == s_.last_illustration_index) return;
  if (option == kRwlAirBelowApparent || option == kRwlAirBoth) {
    s_.seismic_picture = kPictureRwl;
    s_.last_illustration_index = option;
  } else if (option == kSeismicClayCompare || option == kSeismicClayFormulaOne) {
    s_.seismic_picture = kPictureClay;
    s_.last_illustration_index = option;
  }
}

void DesignConditionsPage::hover_clay_comparison(int which) {
  const bool known = which == kCompareShallow || which == kCompareDeep;
  // A `which` outside 0..1 is never used as an index into kComparisonHints.
  effects_.set_status_text(known ? kComparisonHints[which] : " ");
}

// ---------------------------------------------------------------------------------------------
// Load

void DesignConditionsPage::load() {
  // The order below matters because set_text and select_seismic_option run their follow-ups as
  // they go.
  const model::ProjectConditions& c = model_.conditions;

  // Basic conditions.
  set_text(kJobNameBox, c.job_name);
  // A code outside 0..3 leaves the pattern selection, and therefore the visible rows, as they
  // were.
  if (c.improvement_pattern >= 0 && c.improvement_pattern <= 3)
    select_pattern(static_cast<PatternChoice>(c.improvement_pattern));
  set_value(kImprovementRatioBox, c.improvement_ratio);
  set_value(kDesignStrengthNormalBox, c.allowable_stresses[STRESS_DESIGN_STRENGTH][CASE_NORMAL]);
  set_value(kDesignStrengthSeismicBox, c.allowable_stresses[STRESS_DESIGN_STRENGTH][CASE_SEISMIC]);
  set_value(kCompressiveNormalBox, c.allowable_stresses[STRESS_COMPRESSIVE][CASE_NORMAL]);
  set_value(kCompressiveSeismicBox, c.allowable_stresses[STRESS_COMPRESSIVE][CASE_SEISMIC]);
  set_value(kShearNormalBox, c.allowable_stresses[STRESS_SHEAR][CASE_NORMAL]);
  set_value(kShearSeismicBox, c.allowable_stresses[STRESS_SHEAR][CASE_SEISMIC]);
  for (int check = kSlidingCheck; check <= kPullOutCheck; ++check)
    for (int cs = CASE_NORMAL; cs <= CASE_SEISMIC; ++cs)
      set_value(safety_factor_box(check, cs), c.safety_factors[cs][check]);
  set_value(kWaterUnitWeightBox, c.water_unit_weight);
  set_value(kCohesionLevelBox, c.cohesion_reference_level);
  // Any nonzero stored code selects formula (1) only; zero selects the comparison.
  s_.normal_clay_formula =
      c.clay_pressure_formula[CASE_NORMAL] != 0 ? kFormulaOneOnly : kCompareFormulas;

  // Seismic coefficients; the design coefficients come after their factors, so the stored
  // values stand even where they differ from the product.
  select_seismic_option(c.seismic_coef_mode != 0 ? kCoefFromFactors : kCoefDirect);
  // Each factor's set_value recomputes its column's product, and the coefficient set after the
  // three factors then replaces that product.
  set_value(kRegionalEarthBox, c.regional_coef[0]);
  set_value(kGroundTypeEarthBox, c.ground_type_factor[0]);
  set_value(kImportanceEarthBox, c.importance_factor[0]);
  set_value(kSeismicCoefEarthBox, c.seismic_coef_earth);
  set_value(kRegionalInertiaBox, c.regional_coef[1]);
  set_value(kGroundTypeInertiaBox, c.ground_type_factor[1]);
  set_value(kImportanceInertiaBox, c.importance_factor[1]);
  set_value(kSeismicCoefInertiaBox, c.seismic_coef_inertia);
  // An unknown method code leaves the apparent buttons, and the apparent coefficient box's enabled
  // state, unchanged.
  if (c.apparent_coef_method >= 0 && c.apparent_coef_method <= 3)
    select_seismic_option(kApparentButtons[c.apparent_coef_method]);
  set_value(kApparentCoefBox, c.apparent_seismic_coef);
  select_seismic_option(c.rwl_coef_rule != 0 ? kRwlAirBoth : kRwlAirBelowApparent);
  select_seismic_option(c.clay_pressure_formula[CASE_SEISMIC] != 0 ? kSeismicClayFormulaOne
                                                                   : kSeismicClayCompare);
  if (c.shallow_clay_method >= 0 && c.shallow_clay_method <= 3)
    select_seismic_option(kShallowClayButtons[c.shallow_clay_method]);
  s_.clay_comparison[kCompareShallow] = c.clay_compare_shallow != 0 ? kChecked : kUnchecked;
  s_.clay_comparison[kCompareDeep] = c.clay_compare_deep != 0 ? kChecked : kUnchecked;

  set_value(kHwlBox, c.water_levels[0]);
  set_value(kLwlBox, c.water_levels[1]);
  set_value(kRwlBox, c.water_levels[2]);
  s_.seismic_check = c.seismic_check != 0 ? kChecked : kUnchecked;
  s_.liquefied_vertical_ignored = c.liquefied_vertical_rule != 0 ? kChecked : kUnchecked;
  // Rule 1 checks only the first box; rule 2 checks both.
  s_.unconditionally_ignored = c.liquefied_vertical_rule == 2 ? kChecked : kUnchecked;
  set_value(kLiquefiedCoefBox, c.liquefied_pressure_coef);

  // External forces, top surcharges, body reactions.
  for (int cs = 0; cs < 2; ++cs) {
    for (int r = 0; r < 3; ++r) {
      const model::ExternalForce& f = c.external_forces[cs][r];
      // Force names are shown without surrounding blanks, and store_forces trims again.
      set_text(force_box(cs, r, kForceName), trim_blanks(f.name));
      set_value(force_box(cs, r, kForceVertical), f.vertical);
      set_value(force_box(cs, r, kForceHorizontal), f.horizontal);
      set_value(force_box(cs, r, kForceX), f.x);
      set_value(force_box(cs, r, kForceY), f.y);
    }
  }
  for (int r = 0; r < 3; ++r) {
    const model::SurchargeRange& t = c.top_surcharges[r];
    set_value(surcharge_box(r, kSurchargeXmin), t.x_min);
    set_value(surcharge_box(r, kSurchargeXmax), t.x_max);
    set_value(surcharge_box(r, kSurchargeNormal), t.load[0]);
    set_value(surcharge_box(r, kSurchargeSeismic), t.load[1]);
  }
  // The model stores "ignored" while the check box asks "considered", so 0 maps to checked.
  s_.top_surcharge_considered = c.top_surcharge_ignored == 0 ? kChecked : kUnchecked;
  const BoxId reaction[2] = {kReactionNormalBox, kReactionSeismicBox};
  const BoxId width[2] = {kSpreadWidthNormalBox, kSpreadWidthSeismicBox};
  const BoxId angle[2] = {kSpreadAngleNormalBox, kSpreadAngleSeismicBox};
  for (int cs = 0; cs < 2; ++cs) {
    const model::BodyReaction& b = c.body_reactions[cs];
    set_value(reaction[cs], b.reaction);
    set_value(width[cs], b.spread_width);
    // For example, a stored angle of 0 is shown as 30.
    set_value(angle[cs], b.spread_angle + kSpreadAngleShownPlus);
  }
  set_value(kDynamicWaterForceBox, c.dynamic_water_force);
  set_value(kDynamicWaterLevelBox, c.dynamic_water_level);
}

// ---------------------------------------------------------------------------------------------
// Commit

void DesignConditionsPage::store() {
  model::ProjectConditions& c = model_.conditions;

  c.job_name = box(kJobNameBox).text;
  // With no pattern chosen, the stored code stays as loaded.
  if (s_.improvement_pattern != PatternChoice::none)
    c.improvement_pattern = static_cast<model::i16>(s_.improvement_pattern);
  c.improvement_ratio = value_of(kImprovementRatioBox);
  c.allowable_stresses[STRESS_DESIGN_STRENGTH][CASE_NORMAL] = value_of(kDesignStrengthNormalBox);
  c.allowable_stresses[STRESS_DESIGN_STRENGTH][CASE_SEISMIC] = value_of(kDesignStrengthSeismicBox);
  c.allowable_stresses[STRESS_COMPRESSIVE][CASE_NORMAL] = value_of(kCompressiveNormalBox);
  c.allowable_stresses[STRESS_COMPRESSIVE][CASE_SEISMIC] = value_of(kCompressiveSeismicBox);
  c.allowable_stresses[STRESS_SHEAR][CASE_NORMAL] = value_of(kShearNormalBox);
  c.allowable_stresses[STRESS_SHEAR][CASE_SEISMIC] = value_of(kShearSeismicBox);
  for (int check = kSlidingCheck; check <= kPullOutCheck; ++check)
    for (int cs = CASE_NORMAL; cs <= CASE_SEISMIC; ++cs)
      c.safety_factors[cs][check] = value_of(safety_factor_box(check, cs));
  c.water_unit_weight = value_of(kWaterUnitWeightBox);
  c.cohesion_reference_level = value_of(kCohesionLevelBox);
  // Any state other than the comparison, including kNoClayFormula, stores code 1.
  c.clay_pressure_formula[CASE_NORMAL] = s_.normal_clay_formula == kCompareFormulas ? 0 : 1;
  c.water_levels[0] = value_of(kHwlBox);
  c.water_levels[1] = value_of(kLwlBox);
  c.water_levels[2] = value_of(kRwlBox);
  // A checked or grayed box stores 2; load treats any nonzero code as checked.
  c.seismic_check = s_.seismic_check != kUnchecked ? 2 : 0;
  c.liquefied_vertical_rule = s_.liquefied_vertical_ignored != kUnchecked ? 1 : 0;
  // For example, checking only "ignored" stores 1, and checking both boxes stores 2. A grayed
  // "ignored" also stores 1 but never 2.
  if (s_.liquefied_vertical_ignored == kChecked && s_.unconditionally_ignored == kChecked)
    c.liquefied_vertical_rule = 2;
  c.liquefied_pressure_coef = value_of(kLiquefiedCoefBox);

  const auto& opt = s_.seismic_options;
  // If neither coefficient button is set, mode 1 (from factors) is stored.
  c.seismic_coef_mode = opt[kCoefDirect] ? 0 : 1;
  c.regional_coef[0] = value_of(kRegionalEarthBox);
  c.ground_type_factor[0] = value_of(kGroundTypeEarthBox);
  c.importance_factor[0] = value_of(kImportanceEarthBox);
  c.seismic_coef_earth = value_of(kSeismicCoefEarthBox);
  c.regional_coef[1] = value_of(kRegionalInertiaBox);
  c.ground_type_factor[1] = value_of(kGroundTypeInertiaBox);
  c.importance_factor[1] = value_of(kImportanceInertiaBox);
  c.seismic_coef_inertia = value_of(kSeismicCoefInertiaBox);
  // With no apparent button set, the stored method stays as loaded.
  if (const int code = selected_code(opt.data(), kApparentButtons); code >= 0)
    c.apparent_coef_method = static_cast<model::i16>(code);
  c.apparent_seismic_coef = value_of(kApparentCoefBox);
  // Options that are not selected fall back to code 1, as with the seismic clay formula below.
  c.rwl_coef_rule = opt[kRwlAirBelowApparent] ? 0 : 1;
  c.clay_pressure_formula[CASE_SEISMIC] = opt[kSeismicClayCompare] ? 0 : 1;
  if (const int code = selected_code(opt.data(), kShallowClayButtons); code >= 0)
    c.shallow_clay_method = static_cast<model::i16>(code);
  c.clay_compare_shallow = s_.clay_comparison[kCompareShallow] != kUnchecked ? 1 : 0;
  c.clay_compare_deep = s_.clay_comparison[kCompareDeep] != kUnchecked ? 1 : 0;

  // Forces are stored before the surcharges; their rows may be reordered and counted.
  store_forces();
  for (int r = 0; r < 3; ++r) {
    model::SurchargeRange& t = c.top_surcharges[r];
    t.x_min = value_of(surcharge_box(r, kSurchargeXmin));
    t.x_max = value_of(surcharge_box(r, kSurchargeXmax));
    t.load[0] = value_of(surcharge_box(r, kSurchargeNormal));
    t.load[1] = value_of(surcharge_box(r, kSurchargeSeismic));
  }
  c.top_surcharge_ignored = s_.top_surcharge_considered == kChecked ? 0 : 1;
  const BoxId reaction[2] = {kReactionNormalBox, kReactionSeismicBox};
  const BoxId width[2] = {kSpreadWidthNormalBox, kSpreadWidthSeismicBox};
  const BoxId angle[2] = {kSpreadAngleNormalBox, kSpreadAngleSeismicBox};
  for (int cs = 0; cs < 2; ++cs) {
    model::BodyReaction& b = c.body_reactions[cs];
    b.reaction = value_of(reaction[cs]);
    b.spread_width = value_of(width[cs]);
    // The offset added by load is subtracted here, so the model keeps the unshifted angle.
    b.spread_angle = value_of(angle[cs]) - kSpreadAngleShownPlus;
  }
  c.dynamic_water_force = value_of(kDynamicWaterForceBox);
  c.dynamic_water_level = value_of(kDynamicWaterLevelBox);
}

// The engines read the first `external_force_counts`(case) rows of a case, so the rows that
// carry a force are stored first, in their order, and the rows without one after them; a force
// typed below an empty row is then calculated instead of the empty row.
void DesignConditionsPage::store_forces() {
  // The external force rows are written per case, and external_force_counts records how many of
  // them carry a force.
  model::ProjectConditions& c = model_.conditions;
  for (int cs = 0; cs < 2; ++cs) {
    std::array<model::ExternalForce, 3> rows;
    for (int r = 0; r < 3; ++r) {
      // Names are trimmed here so that a name typed with blanks is stored the way load would show
      // it.
      rows[r].name = trim_blanks(box(force_box(cs, r, kForceName)).text);
      rows[r].vertical = value_of(force_box(cs, r, kForceVertical));
      rows[r].horizontal = value_of(force_box(cs, r, kForceHorizontal));
      rows[r].x = value_of(force_box(cs, r, kForceX));
      rows[r].y = value_of(force_box(cs, r, kForceY));
    }
    auto has_force = [](const model::ExternalForce& f) {
      // A row with only a name or coordinates and both forces zero counts as empty and moves after
      // the rows that carry a force.
      return f.vertical != 0 || f.horizontal != 0;
    };
    // stable_partition keeps the relative order of each part. For example, rows (empty, A, B)
    // become (A, B, empty) with a count of 2.
    std::stable_partition(rows.begin(), rows.end(), has_force);
    model::i16 count = 0;
    for (int r = 0; r < 3; ++r) {
      // All three rows are written, the empty ones included, so their names and coordinates are
      // kept past the counted rows.
      c.external_forces[cs][r] = rows[r];
      if (has_force(rows[r])) ++count;
    }
    c.external_force_counts[cs] = count;
  }
}

}  // namespace qvt::pages
