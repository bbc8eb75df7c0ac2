#pragma once
// The sand check's chart figure M_HSK<case>6H.PZK: the chart chosen for the case with its curves,
// their labels, the grid and the case's point (|ε|, tanθ) with its leaders and values.
#include "frontend/results/bearing_chart.h"

#include <string>

namespace qvt::results {

// The figure's bytes (CP932, CR LF) for the chart of index chart_index (0 to 3: φ 30° to 45°)
// and the point at 2e/B `eccentricity_ratio`, `tan_theta`.
std::string chart_figure(const BearingChart& chart, int chart_index, double eccentricity_ratio,
                         double tan_theta, int load_case);

// The shortest decimal text of a curve's label (25 as "25", 12.5 as "12.5"), as the figure and
// the page's working name the curves.
std::string label_text(double label);

}  // namespace qvt::results
