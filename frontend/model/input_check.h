#pragma once
// The front end's side of the block geometry check: what the engines would refuse after reading
// their input, the engines' input writer refuses before a run.
#include "common/section_levels.h"
#include "frontend/model/project.h"

#include <cstddef>
#include <string>
#include <vector>

namespace qvt::model {

// The head of the message that lists the section's levels and ranges out of the order the
// earth pressures need, after a blank line one line each ("設計条件「Ｒ．Ｗ．Ｌ」 3.500（...以下）"),
// at most kListedLevelFindings lines and the count of the rest, then a blank line.
inline constexpr const char* kMsgLevelsOutOfOrder =
    "標高または範囲の順序が正しくない値があります。計算を中止します。";
inline constexpr std::size_t kListedLevelFindings = 10;
// The head of the same list for the clay layers whose cohesion, worked out from the reference
// level, comes out below zero at a level the earth pressures take it at: no level is out of
// order there, so the message must not say so. A section with both kinds of finding has both
// lists, levels first.
inline constexpr const char* kMsgClayCohesionNegative =
    "粘着力が負の値になる粘土層があります。計算を中止します。";

// A section without an improved body: the engines measure every moment about its toe, the
// front of its improved soil, and stop without one.
inline constexpr const char* kMsgNoImprovedSoil =
    "改良体ページ: 改良土層がありません。「登録」で改良土層を登録してください。";

// The message for the first thing in the model the engines cannot compute (the improvement
// pattern, a used block named by its number and name, a top surcharge range), else the list of
// the section's levels and ranges out of order, else that it has no improved-soil block, or ""
// when the model can be computed.
std::string engine_input_problem(const ProjectModel& m);

// Every level or range of the section out of the order the earth pressures need, as the
// engines find them over the conditions and blocks the front end writes.
std::vector<LevelFinding> level_findings(const ProjectModel& m);
// One finding in the form every refusal takes, the page, the box, its value and what it must
// be: "設計条件「Ｒ．Ｗ．Ｌ」 3.001（地表面天端 = 土圧作用 主働側 作用点 1 の Ｙ 3.000 以下）".
std::string level_finding_line(const LevelFinding& f);

// What the boxes a clay layer's cohesion is worked out from must be for the cohesion a
// clay_cohesion_negative finding names to come to 0 or more at its level, the other values as
// the model holds them: the layer's cohesion at the reference level at least `cohesion_min`,
// its growth per metre at most `gradient_max`, the reference level at least `reference_min`,
// the level itself at most `level_max`; each the first value to the millimetre (a thousandth)
// the rule takes. A bound no value reaches (no growth with depth to lean on) is NaN.
struct CohesionBounds {
  double cohesion_min, gradient_max, reference_min, level_max;
};
CohesionBounds cohesion_bounds(const ProjectModel& m, const LevelFinding& f);
// Why a box is held to a bound of CohesionBounds, for the notice's limit:
// "主働側 土層 2 の粘着力が標高 -5.000 で -9.000 になるため".
std::string cohesion_reason(const LevelFinding& f);

// The record head of a block by its type (name, reference point, unit weights).
const BlockHead& head_of(const WallBlock& b);

// The improved body's lowest points, as the engines find them over the improved-soil blocks of
// the block file the front end writes: the front one closes the sea side's soil layers, the rear
// one the land side's.
ImprovedBodyBottom improved_body_bottom(const ProjectModel& m);

// Why the engines could not weigh this block record (its outline or sizes, by its type), or ""
// when they can; the same check the engines' input writer makes, for dialogs that refuse such a
// block before it is stored.
std::string block_problem(const ProjectModel& m, const WallBlock& block);

// The block of a slot named with what is wrong with it ("ブロックN《name》: reason"), as the
// engines' input check names it, or "" when the engines can weigh it or the slot is empty.
std::string named_block_problem(const ProjectModel& m, int slot);

}  // namespace qvt::model
