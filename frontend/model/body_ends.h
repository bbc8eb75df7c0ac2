#pragma once
// What stands at the improved body's two ends: the sea end at X and the land end at X + B. A
// land-side earth-pressure action point off the body's land face (inside the body or outside
// it), an end of the wall-top surcharge beyond the body's ends, or a wall block reaching beyond
// either end, is computed without a word by the engines, though the body rarely means it: each
// is left behind when the body is widened, moved or narrowed and the question to move it with
// the body is answered No. The run is warned of them before it starts.
#include "frontend/model/project.h"

#include <string>
#include <vector>

namespace qvt::model {

// Asked before a run: the items found, each a line naming the item and where it stands; empty
// when nothing stands out of place or the body has no width.
std::vector<std::string> body_end_findings(const ProjectModel& m);

// The question of 計算 with the items found; Yes runs, No stops.
std::string body_end_question(const std::vector<std::string>& findings);

// An item that stood at one of the body's ends before its X or B changed, and where it goes
// when it moves with that end.
struct BodyEndMove {
  using Item = BodyEndItem;
  Item item = Item::land_point;
  int index = 0;   // the block's slot, the point or the range (from 0)
  int vertex = 0;  // the block's vertex (from 0); 0 for the others
  double from_x = 0, to_x = 0;
};

// What stands at the old ends (X, X + B) and moves when they become (new X, new X + B): the
// vertices of the polygon blocks resting on the body, the land-side action points and the ends
// of the surcharge ranges of the ground and of the wall's top, each within half a millimetre of
// an end that moves. It reads the section as it stands, never how it came to be: what stands at
// an old end is listed whether the end carried it there or arrived on it, so the same section
// asks the same question after any edits as when freshly opened. Nothing when the body had no
// width. Reads the model with its improved-soil blocks already refitted or not: it never lists
// them.
std::vector<BodyEndMove> body_end_moves(const ProjectModel& m, double old_x, double old_b,
                                        double new_x, double new_b);

// The blocks the moves would give an outline that cannot be weighed (folded over itself, turned
// round or without area) while it can be now: one line each, naming the block and what becomes
// of it.
std::vector<std::string> body_end_folds(const ProjectModel& m, const std::vector<BodyEndMove>& moves);

// The one question listing every move, old x → new x, and the blocks it would fold; Yes moves
// them all, No none.
std::string body_end_move_question(const ProjectModel& m, const std::vector<BodyEndMove>& moves);

// Puts every listed item at its new x.
void apply_body_end_moves(ProjectModel& m, const std::vector<BodyEndMove>& moves);

}  // namespace qvt::model
