/*
 * Builds one side's level texts on LevelLabels, giving the character size, text offsets of 0.2 and
 * 1.2 characters, the band direction and a fit check.
 */
#include "engines/common/level_labels.h"

namespace qvt::engine {

SectionLevelTexts::SectionLevelTexts(int c, std::vector<int> lines, int into_band,
                                     std::optional<FigureArea> area,
                                     std::vector<LevelLabels::Mark> marks)
    : c_(c),
      labels_({c, page_int(0.2 * c), page_int(1.2 * c), c, into_band, false}, std::move(lines),
              [area](int x0, int y0, int x1, int y1) {
                // With no area every place fits; otherwise both corners of the text's box must lie
                // inside it.
                return !area || (area->contains(x0, y0) && area->contains(x1, y1));
              },
              std::move(marks)) {}

}  // namespace qvt::engine
