#pragma once
// What stands at the improved body's two ends: the sea end at X and the land end at X + B. An
// earth-pressure action point off its own side's face of the body (inside the body, outside it
// or on the other face), an end of the wall-top surcharge beyond the body's ends, or a wall
// block reaching beyond either end, is computed without a word by the engines, though the body
// rarely means it: each is left behind when the body is widened, moved or narrowed and the
// question to move it with the body is answered No. So is a side's last action point above the
// body's bottom (the engines take that side's last layer on down to the bottom), left behind
// when the bottom is lowered, and an action point below the bottom (the engines cut the
// pressure off there), left behind when it is raised. The run is warned of them before it
// starts.
#include "frontend/model/project.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace qvt::model {

// Asked before a run: the items found, each a line naming the item and where it stands; empty
// when nothing stands out of place or the body has no width.
std::vector<std::string> body_end_findings(const ProjectModel& m);

// The question of 計算 with the items found; Yes runs, No stops.
std::string body_end_question(const std::vector<std::string>& findings);

// What stands at the old ends (X, X + B) and moves when they become (new X, new X + B): the
// vertices of the polygon blocks resting on the body, the action points of both sides and the
// ends of the surcharge ranges of the ground and of the wall's top, each within half a
// millimetre of an end that moves. It reads the section as it stands, never how it came to
// be: what stands at an old end is listed whether the end carried it there or arrived on it, so
// the same section asks the same question as when freshly opened (what a value typed back
// carries back is the memory's, below). Nothing when the body had no width. Reads the model
// with its improved-soil blocks already refitted or not: it never lists them.
std::vector<BodyEndMove> body_end_moves(const ProjectModel& m, double old_x, double old_b,
                                        double new_x, double new_b);

// What stands on the body's old bottom and moves when its bottoms (Dh1 at the sea end X, Dh2 at
// the land end X + B) become (new Dh1, new Dh2): the sea-side action points at the old Dh1 and
// the land-side ones at the old Dh2 (where the earth pressure of that side ends), and the
// vertices of the polygon blocks on the old bottom line between the ends, each within half a
// millimetre, each taken to the new line at its x. Nothing when the body has no width or a
// bottom was 0 (never typed).
std::vector<BodyEndMove> body_bottom_moves(const ProjectModel& m, double x, double b,
                                           double old_dh1, double old_dh2, double new_dh1,
                                           double new_dh2);

// The blocks the moves would give an outline the block weight engine refuses (folded over
// itself, turned round, without area) while it takes it now: one line each, naming the block and what becomes
// of it.
std::vector<std::string> body_end_folds(const ProjectModel& m, const std::vector<BodyEndMove>& moves);

// Whether Yes would leave a section the run refuses: a block the moves fold (as above). The
// question then has No as its default.
bool body_end_moves_refused(const ProjectModel& m, const std::vector<BodyEndMove>& moves);

// The one question listing every move, old x → new x (old y → new y for the bottom), and the
// blocks it would fold; Yes moves them all, No none.
std::string body_end_move_question(const ProjectModel& m, const std::vector<BodyEndMove>& moves);

// Puts every listed item at its new place; a block whose corners moved takes its label along.
void apply_body_end_moves(ProjectModel& m, const std::vector<BodyEndMove>& moves);

// The memory of the last Yes. After Yes, `remember_body_carried` keeps what it carried from
// where to where, with the section as it then stands. The next change of the same kind that
// takes the body back to where it was before, with nothing else edited in between, is offered
// exactly those items back (`body_carried_back`); any other change, and No, asks what a freshly
// opened project asks. The memory is forgotten at every change of the body, answered or not, and
// a Yes remembers anew.
void remember_body_carried(ProjectModel& m, bool bottom, std::array<double, 2> before,
                           std::array<double, 2> after, const std::vector<BodyEndMove>& moves);
// Before the body changes again: forgets the memory when the section is no longer as the last
// Yes left it (the body's own boxes aside).
void forget_body_carried_if_edited(ProjectModel& m);
// The moves that carry back what the last Yes carried, when the body goes from `before` (where
// that Yes took it) back to `after` (where it took it from); else nothing.
std::optional<std::vector<BodyEndMove>> body_carried_back(const ProjectModel& m, bool bottom,
                                                          std::array<double, 2> before,
                                                          std::array<double, 2> after);

}  // namespace qvt::model
