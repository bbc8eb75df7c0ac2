/*
 * Writes the rows shared by every block table to a print file. The heading opens a kept table with
 * a repeated column header, piece rows fill fields 5 to 9, and the total row closes the header and
 * then the table, so each heading call needs a matching total-and-end call. The centroid and
 * toe-moment helpers round their results to three decimals.
 */
#include "engines/zenobar/block_table_rows.h"

#include "common/cp932.h"
#include "engines/common/condition_data.h"
#include "engines/common/print_data.h"

#include <string>

namespace qvt::zenobar {

void write_block_table_heading(engine::PrintFile& report, int keep, std::string_view block_name,
                               std::string_view label) {
  const std::string name(block_name);
  const std::string text(label);
  report.keep_record(keep);
  report.table_start();
  report.block_record("QVT_BK00.PFM");
  report_field(report, 0, "《%s》 ", name.c_str());
  report_field(report, 1, "%s", text.c_str());
  report.repeat_header("QVT_BK03.PFM");
  report_field(report, 1, "%s", text.c_str());
}

void write_piece_weight_fields(engine::PrintFile& report, double w, double x, double y, double wx,
                               double wy) {
  report_field(report, 5, "%9.3f ", w);
  report_field(report, 6, "%8.3f", x);
  report_field(report, 7, "%8.3f", y);
  report_field(report, 8, "%12.3f", wx);
  report_field(report, 9, "%12.3f", wy);
}

double centroid_of(double moment, double weight) {
  // Example: a moment of 12.5 over a weight of 5.0 gives 2.5, while a zero weight gives 0 and no
  // division takes place.
  return weight == 0.0 ? 0.0 : round3(moment / weight);
}

double moment_about_toe_x(double w, double x) {
  // Example: w = 10 at x = 3.2 with toe_x = 1.0 gives 10 × 2.2 = 22.000.
  return round3(w * (x - engine::condition_data().toe_x));
}

double moment_about_toe_y(double w, double y) {
  return round3(w * (y - engine::condition_data().toe_y));
}

void write_centroid_field(engine::PrintFile& report, int field, double value, bool has_centroid) {
  if (has_centroid)
    report_field(report, field, "%7.3f", value);
  else
    report_field(report, field, "%s", utf8_to_cp932_lossy("───").c_str());
}

void write_block_total_and_end(engine::PrintFile& report, const BlockResult& result,
                               bool has_centroid) {
  report.block_record("QVT_BK02.PFM");
  report_field(report, 0, "%9.3f ", result.weight);
  write_centroid_field(report, 1, result.centroid_x, has_centroid);
  write_centroid_field(report, 2, result.centroid_y, has_centroid);
  report_field(report, 3, "%12.3f", result.moment_x);
  report_field(report, 4, "%12.3f", result.moment_y);
  // The repeated header and the table opened by write_block_table_heading are closed here, in the
  // reverse of the order they were started.
  report.repeat_header_end();
  report.table_end();
}

}  // namespace qvt::zenobar
