#pragma once
// The bounds of the one section the conditions and block files describe, against which the
// levels and lengths that one engine hands to the next are held. CAL_ANS.DAT carries the layer
// tables' levels and the body width; a damaged copy with a level of -12345.678 where the body's
// bottom lies at -15 is sound as a number but would put the bearing layer's cohesion a
// kilometre deep and pass a sliding check the section fails.
#include "common/section_levels.h"
#include "engines/common/condition_data.h"
#include "engines/common/result_chain_file.h"

#include <optional>
#include <string>

namespace qvt::engine {

struct SectionBounds {
  double lowest = 0, highest = 0;  // levels (m)
  double widest = 0;               // the horizontal span (m), the longest length across it
};

// The lowest and highest level and the horizontal span of every level and point the section's
// files give: the soil layers of both sides within their counts, the water levels, the seabed,
// the improved body's sizes, the polygon and rectangle blocks, the embankment tops and the
// ground surface points.
SectionBounds section_bounds(const ConditionData& d);

// The improved body's lowest points, over the improved-soil blocks in slot order: the rear one
// closes the land side's layers, the front one the sea side's, wherever the layers typed end.
ImprovedBodyBottom improved_body_bottom(const ConditionData& d);

// The first level of the layer tables within their counts, or the body width, that lies outside
// the section, in words that name the value and the section's range (UTF-8); nothing when every
// one lies within. The comparison is in whole millimetres as the values print, with a
// millimetre's give for the rounding the engines do, so a section typed or moved anywhere is
// never refused for the binary error of its levels. The land table's first level may be the
// open top, LAND_LAYERS_TOP.
std::optional<std::string> chain_outside_section(const ResultChainWithLayers& chain,
                                                 const SectionBounds& bounds);

// The same for the external results' effective widths against the section's span.
std::optional<std::string> external_outside_section(const ExternalResults& results,
                                                    const SectionBounds& bounds);

}  // namespace qvt::engine
