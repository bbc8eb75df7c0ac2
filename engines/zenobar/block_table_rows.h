#pragma once
// Records shared by the block tables of the weight and buoyancy sections: the table heading
// with its repeated column header, and the centroid of a block from its moment sums.
#include "engines/zenobar/section_template_lines.h"
#include "engines/zenobar/zenobar_data.h"

#include <string_view>

namespace qvt::zenobar {

// The lines of a block table of `rows` rows (QVT_BK01), its heading and its total row, which
// the table's keep asks for so that no heading stands alone at a page's foot.
constexpr int block_table_lines(int rows) {
  return section_template_lines("QVT_BK00.PFM") + rows * section_template_lines("QVT_BK01.PFM") +
         section_template_lines("QVT_BK02.PFM");
}

// "$R  keep", "$T  ", the heading QVT_BK00 with the block name and the unit weight label, and
// the repeated column header QVT_BK03 with the label again. Name and label are CP932.
void write_block_table_heading(engine::PrintFile& report, int keep, std::string_view block_name,
                               std::string_view label);

// The block's total row (QVT_BK02: weight, centroid, moments) and the end of its table. A
// centroid that could not be formed (a block of no weight) reads as a rule, not as a position
// 0.000.
void write_block_total_and_end(engine::PrintFile& report, const BlockResult& result,
                               bool has_centroid);

// Field `field` of a total row: the centroid coordinate "%7.3f", or the rule "───" when the
// part has no centroid.
void write_centroid_field(engine::PrintFile& report, int field, double value, bool has_centroid);

// The weight, centroid and moment columns of a piece row (QVT_BK01, QVT_BK07: fields 5 to 9),
// which every block table writes alike.
void write_piece_weight_fields(engine::PrintFile& report, double w, double x, double y, double wx,
                               double wy);

// round(moment / weight), 0 when the weight is 0.
double centroid_of(double moment, double weight);

// One term of a moment about the toe: the weight w times the arm of the absolute x about
// toe_x (or of y about toe_y), rounded (BlockResult's toe moments sum them).
double moment_about_toe_x(double w, double x);
double moment_about_toe_y(double w, double y);

}  // namespace qvt::zenobar
