#pragma once
// OSKAVEL, the block division drawing engine: the report DMBLOCKZ.PDT with one figure page for
// each section figure: the block division, the buoyancy division, the shear-check division of
// the normal case and, with the seismic check, that of the seismic case. Every figure shows the
// whole section at one scale, turned a quarter turn on the page.
#include "engines/common/condition_data.h"
#include "engines/common/condition_readers.h"
#include "engines/common/engine_entry.h"
#include "engines/common/label_places.h"
#include "engines/common/level_labels.h"
#include "engines/common/print_data.h"
#include "engines/common/section_figure.h"

#include <optional>
#include <string>
#include <vector>

namespace qvt::oskavel {

inline constexpr const char* kBlockDivisionReport = "DMBLOCKZ.PDT";

// The figure kinds, in the order of the report.
enum FigureKind { BLOCK_DIVISION = 0, BUOYANCY_DIVISION = 1, SHEAR_NORMAL = 2, SHEAR_SEISMIC = 3 };

// The figure file of a kind (M_BLKDV.PZK, M_FRKDV.PZK, M_SEN1DV.PZK, M_SEN2DV.PZK).
const char* figure_file_name(int kind);
// The title of a kind, CP932.
std::string figure_title(int kind);

// The main routine: reads the condition files from the current (work) folder and writes the
// report with three figures, four with the seismic check.
engine::Status run_block_division_drawing();

// Extents of the section (blocks and water levels).
void section_extents(const engine::ConditionData& data, engine::SectionFigureState& st);

// Scale and origin from the extents and char_large: the section fills at most 4000 page units
// along page y and 2600 along page x; elevation min_y lies at page x 3600, the horizontal
// extent centred along page y in the band from 400 to 6100 less the room kept for the level
// annotations. False, nothing changed, when an extent is not positive: nothing to draw.
[[nodiscard]] bool section_scale(engine::SectionFigureState& st);

// The level texts of a figure's two sides (the water levels and the block's top and bottom, the
// layer levels, the short walls' bottom, the shear check's levels), kept apart. The steps that
// draw the levels hand their texts here; once every level line of the figure is known, `write`
// writes each where it has always stood unless a text is there already, else beside its line
// on the other side or moved on along it, clear of the other level lines where it can be, and
// within the frame. A level already written on its side is not written again.
class LevelMarks {
 public:
  explicit LevelMarks(const engine::SectionFigureState& st);

  // The text of a level of the sea side (else the land side) beside its line at page x
  // `line_x`, written from page y `at`, with its leader from page y `from` to `to` (none for a
  // leader drawn already: `from` == `to`, the line drawn up to `to` unless 0): the leader is
  // drawn on to the text's far end where the text is moved on along it, also past the lines
  // drawn before it that the placer could not keep it off. Nothing where the side has the level (`level_key`) already;
  // an empty key is always written.
  void add(bool sea, const std::string& level_key, int line_x, int at, std::string text, int from,
           int to);
  void write(engine::FigureFile& file) const;

  // A text's page box, turned a quarter: across from x0 to x1, along from y0 to y1.
  struct Box {
    int x0, y0, x1, y1;
  };

 private:
  struct Mark {
    int line_x, at;
    std::string text;
    int from, to;
  };
  // The leader at page x `x` from `from` to `to`, bent round the texts of `boxes` it would pass
  // through (all but its own, `own`).
  void draw_leader(engine::FigureFile& file, int x, int from, int to,
                   const std::vector<Box>& boxes, std::size_t own) const;
  // A side's levels drawn as a drafter fans out crowded levels: every text in one row in the
  // order of the lines, each line turned aside to its text, clear of `drawn`. False, and
  // nothing drawn, where the side has a level without its own line to draw or the row does not
  // stand clear.
  bool fanned_out(engine::FigureFile& file, int side,
                  const std::vector<engine::PageLine>& drawn) const;
  int c_;
  // The section's page box (its blocks' levels and width): a level's text stands outside it.
  Box section_;
  // Whether a text's box stands over the section.
  [[nodiscard]] bool over_section(const Box& b) const {
    return b.x0 < section_.x1 && section_.x0 < b.x1 && b.y0 < section_.y1 && section_.y0 < b.y1;
  }
  std::vector<Mark> marks_[2];
  std::vector<std::string> keys_[2];
};

// The page record of the kind into the report, and the whole figure file of the kind.
void write_block_figure(const engine::ConditionData& data, engine::PrintFile& report, int kind);

// The section outline of every block slot (its label letter is placed last, draw_block_letters);
// the shear-check kinds end it with the spread line of the shear check.
void draw_section_outline(engine::FigureFile& file, const engine::ConditionData& data,
                          const engine::SectionFigureState& st, int kind);

// The drawing inside the frame that the figures add around the outline, each a step of its own
// called in the figure's order.
//
// The water levels (with their marks) and the block top and bottom, highest first, on the sea
// side; a leader closer than 1.6 text heights to the previous one is bent aside.
void draw_water_levels(engine::FigureFile& file, const engine::ConditionData& data,
                       const engine::SectionFigureState& st, LevelMarks& marks);
// The shear check's spread line from the check point to Q on the body top, and the vertical
// down from Q (kinds 2 and 3).
void draw_spread_line(engine::FigureFile& file, const engine::ConditionData& data,
                      const engine::SectionFigureState& st, int kind);
// The pieces of the polygon blocks: the block division cut at the R.W.L. where a block's unit
// weight changes there (upper pieces first), the buoyancy division of the parts below it with
// the R.W.L. across the figure.
// A text's page box as the block figures place their texts, turned a quarter: across from x0 to
// x1, along from y0 to y1. The figure's steps add the boxes of the texts they write to `placed`
// (when given), so that a text placed later keeps clear of them.
using PageBox = engine::PageBox;
void draw_block_division(engine::FigureFile& file, const engine::ConditionData& data,
                         const engine::SectionFigureState& st, int kind,
                         std::vector<PageBox>* placed = nullptr);
// The polygon blocks on the sea side of the vertical through Q, cut there and divided, and the
// width dimension from min_x to Q.
void draw_shear_division(engine::FigureFile& file, const engine::ConditionData& data,
                         const engine::SectionFigureState& st, int kind,
                         std::vector<PageBox>* placed = nullptr);
// Each block's label letter at its label point, clear of what is drawn before it
// (label_places.h).
using engine::draw_block_letters;
// The dimension chains of list 0 above the blocks and list 1 below them.
void draw_dimension_lines(engine::FigureFile& file, const engine::ConditionData& data,
                          const engine::SectionFigureState& st);
// The tops of the soil layers (the land side with the record after its last layer), the bottom
// of the short walls of the wall and lattice patterns, and for kinds 2 and 3 the levels where
// the spread line reaches the body top.
void draw_layer_levels(engine::FigureFile& file, const engine::ConditionData& data,
                       const engine::SectionFigureState& st, LevelMarks& marks, int kind);

// The parts of the steps above.
// A level with its leader beyond world x min_x (sea side) or max_x (land side), "%+8.3f",
// handed to the figure's level marks.
void mark_sea_level(const engine::SectionFigureState& st, LevelMarks& marks, double level);
void mark_land_level(const engine::SectionFigureState& st, LevelMarks& marks, double level);
// One dimension chain: nothing for a list without a point to the right of its predecessor.
void draw_dimension_chain(engine::FigureFile& file, const engine::SectionFigureState& st,
                          const engine::DimensionPointList& list, bool upper);
void draw_shear_levels(engine::FigureFile& file, const engine::ConditionData& data,
                       const engine::SectionFigureState& st, LevelMarks& marks, int kind);

// The shear check's geometry of a kind: the check point, the spread direction (radians from
// the vertical) and the point Q where the spread line meets the line through the body's top
// corners. None without an improved-soil block or when the spread line runs parallel to the
// body top: then no spread line, division or width is drawn.
struct ShearGeometry {
  double check_x = 0, check_y = 0, angle = 0, q_x = 0, q_y = 0;
};
std::optional<ShearGeometry> shear_geometry(const engine::ConditionData& data, int kind);

}  // namespace qvt::oskavel
