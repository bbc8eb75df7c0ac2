#pragma once
// What stands at the improved body's two ends: the sea end at X and the land end at X + B. A
// land-side earth-pressure action point inside the body, or a wall block reaching beyond either
// end, is computed without a word by the engines, though the body rarely means it: both are left
// behind when the body is widened, moved or narrowed. The run is warned of them before it starts.
#include "frontend/model/project.h"

#include <string>
#include <vector>

namespace qvt::model {

// Asked before a run: the items found, each a line naming the item and where it stands; empty
// when nothing stands out of place or the body has no width.
std::vector<std::string> body_end_findings(const ProjectModel& m);

// The question of 計算 with the items found; Yes runs, No stops.
std::string body_end_question(const std::vector<std::string>& findings);

}  // namespace qvt::model
