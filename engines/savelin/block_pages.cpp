/*
 * Writes the block-conditions report as print records, one group per used wall block in label
 * order. write_group picks the group's template from the block type, and a per-type writer fills
 * the template's numbered fields with fixed-width numbers, hyphen marks or CP932 text. Every group
 * after the first starts with a keep record giving the line count of the templates the group will
 * write, so that count must be worked out before any of its records go out. for_each_printed_block
 * fixes one visiting order, which write_block_pages and has_block_pages share.
 * write_block_conditions wraps the groups in a complete report file.
 */
#include "common/cp932.h"
#include "engines/savelin/block_template_lines.h"
#include "engines/savelin/savelin.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <string_view>

namespace qvt::savelin {
namespace {

using engine::ConditionData;
using engine::PrintFile;
using engine::WallBlock;

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...) {
  std::va_list args;
  va_start(args, fmt);
  std::string text = engine::format_text_v(fmt, args);
  va_end(args);
  if (text.size() > 159) text.resize(159);  // as much as the line buffer holds
  return text;
}

// A count of the block file bounded to what its array holds: a negative count lists nothing,
// a count past the array stops at its end.
int bounded(int count, int capacity) { return std::clamp(count, 0, capacity); }

std::string cp932(const char* utf8) { return utf8_to_cp932_lossy(utf8); }

// Writes the first records of a group: the template on a new page for the first group, else
// the keep record and the template placed below the previous one; then the label letter and
// the block name.
void open_group(PrintFile& f, bool first, int keep, const char* template_name, const WallBlock& b,
                char letter) {
  // Only the first group starts a new page. Each later one reserves `keep` lines first, so the
  // caller must pass the height of every template the group is about to write.
  if (first) {
    f.page_record(template_name);
  } else {
    f.keep_record(keep, 2);
    f.block_record(template_name);
  }
  // Field 0 takes the label letter followed by the CP932 word, and field 1 takes the block name
  // between CP932 corner brackets.
  f.text_record(0, std::string(1, letter) + cp932("ブロック"));
  f.text_record(1, cp932("《") + std::string(b.head.name.view()) + cp932("》"));
}

// The names give width and decimals. For example, f83 writes 1.5 as "   1.500".
void f73(PrintFile& f, int field, double v) { f.number_record(field, format("%7.3f", v)); }
void f83(PrintFile& f, int field, double v) { f.number_record(field, format("%8.3f", v)); }
void f63(PrintFile& f, int field, double v) { f.number_record(field, format("%6.3f", v)); }

// A caisson dimension: hyphens where it is not given (below 0.0001).
void dimension(PrintFile& f, int field, double v) {
  // Zero and negative values count as not given.
  if (v >= 0.0001)
    f63(f, field, v);
  else
    f.mark_record(field, "------");
}

template <class Shape>
void parts_list(PrintFile& f, const Shape& s, const char* heading) {
  // A part count of zero or less writes neither the heading nor any row. Otherwise each part k
  // gets one QVT_BKS4 record with part_values[0..3][k] and its name padded to 16 columns.
  const int parts = bounded(s.part_count, engine::PART_NAMES);
  if (parts == 0) return;
  f.block_record(heading);
  for (int k = 0; k < parts; ++k) {
    f.block_record("QVT_BKS4.PFM");
    f63(f, 0, s.part_values[0][k]);
    f.text_record(1, format("%-16s", s.part_names[k].c_str()));
    f63(f, 2, s.part_values[1][k]);
    f63(f, 3, s.part_values[2][k]);
    f63(f, 4, s.part_values[3][k]);
  }
}

void polygon_group(PrintFile& f, const WallBlock& b, bool first, char letter) {
  const auto& p = b.polygon;
  const int n = bounded(p.vertex_count, engine::POLYGON_VERTICES);
  // Vertices go three to a row template, so for n = 7 the keep is BKN0 plus (7 + 2) / 3 = 3 BKN1
  // heights.
  open_group(f, first,
             block_template_lines("QVT_BKN0.PFM") +
                 (n + 2) / 3 * block_template_lines("QVT_BKN1.PFM"),
             "QVT_BKN0.PFM", b, letter);
  // The unit weights go out in index order 2, 0, 1.
  f73(f, 2, b.head.unit_weights[2]);
  f73(f, 3, b.head.unit_weights[0]);
  f73(f, 4, b.head.unit_weights[1]);
  f83(f, 5, b.head.ref_x);
  f83(f, 6, b.head.ref_y);
  for (int k = 0; k < n; k += 3) {
    f.block_record("QVT_BKN1.PFM");
    for (int j = 0; j < 3; ++j) {
      // Slot j of a row uses fields 3j..3j+2. With n = 7, the third row holds vertex 7 in fields 0
      // to 2 and hyphens in fields 3 to 8.
      const int field = j * 3;
      if (k + j < n) {
        f.number_record(field, format("%2d", k + j + 1));
        f83(f, field + 1, p.vertex_x[k + j]);
        f83(f, field + 2, p.vertex_y[k + j]);
      } else {
        f.mark_record(field, "--");
        f.mark_record(field + 1, "--------");
        f.mark_record(field + 2, "--------");
      }
    }
  }
}

void rectangle_group(PrintFile& f, const WallBlock& b) {
  // Only the first vertex is written, so the rectangle's keep is its one template alone.
  f83(f, 2, b.polygon.vertex_x[0]);
  f83(f, 3, b.polygon.vertex_y[0]);
  f73(f, 4, b.head.unit_weights[2]);
  f73(f, 5, b.head.unit_weights[0]);
  f73(f, 6, b.head.unit_weights[1]);
  f83(f, 7, b.head.ref_x);
  f83(f, 8, b.head.ref_y);
}

void quad_group(PrintFile& f, const WallBlock& b) {
  const auto& q = b.quad;
  // values[0] gets one more column than the other dimensions, and `value` gets two decimals.
  f.number_record(2, format("%9.3f", q.values[0]));
  f83(f, 3, b.head.length);
  f83(f, 4, q.values[1]);
  f83(f, 5, q.values[2]);
  f83(f, 6, q.values[3]);
  f.number_record(7, format("%4.2f", q.value));
  f83(f, 8, b.head.mark_x);
  f83(f, 9, b.head.mark_y);
  f83(f, 10, b.head.unit_weights[0]);
  f83(f, 11, b.head.unit_weights[1]);
  f83(f, 12, b.head.ref_x);
  f83(f, 13, b.head.ref_y);
}

void library_group(PrintFile& f, const WallBlock& b) {
  const auto& l = b.library;
  f83(f, 3, b.head.length);
  f83(f, 4, l.values[1]);
  f83(f, 5, l.values[2]);
  f83(f, 6, l.values[3]);
  // The mark point is printed relative to the reference point. Fields 7 and 11 of the template are
  // not written.
  f83(f, 8, b.head.mark_x - b.head.ref_x);
  f83(f, 9, b.head.mark_y - b.head.ref_y);
  f83(f, 10, b.head.unit_weights[0]);
  f83(f, 12, b.head.ref_x);
  f83(f, 13, b.head.ref_y);
  // A mirrored value of zero picks the first text, and any other value picks the second.
  f.text_record(14, cp932(l.mirrored == 0 ? "左向き" : "右向き"));
}

void counterfort_group(PrintFile& f, const WallBlock& b) {
  const auto& c = b.counterfort;
  // Any sub_type other than 1 or 2 takes the third text.
  const char* kind = b.sub_type == 1   ? "フーチング水平"
                     : b.sub_type == 2 ? "フーチング台形"
                                       : "前 壁 傾 斜   ";
  f.text_record(2, cp932(kind));
  f83(f, 3, b.head.ref_x);
  f83(f, 4, b.head.ref_y);
  f73(f, 5, b.head.unit_weights[0]);
  f73(f, 6, b.head.unit_weights[1]);
  // The dimensions are read across the array's rows into the order of fields 7 to 18.
  const double a[] = {c.dims_a[1][0], c.dims_a[0][0], c.dims_a[2][0],
                      c.dims_a[1][1], c.dims_a[0][1], c.dims_a[2][1],
                      c.dims_a[1][2], c.dims_a[0][2], c.dims_a[3][0],
                      c.dims_a[1][3], c.dims_a[0][3], c.dims_a[3][1]};
  // Sub_type 3 stops at field 15, matching the QVT_BKL1 template that write_group opens for it.
  const int fields = b.sub_type == 3 ? 9 : 12;
  for (int i = 0; i < fields; ++i) f63(f, 7 + i, a[i]);
  parts_list(f, c, "QVT_BKL2.PFM");
}

void caisson_group(PrintFile& f, const WallBlock& b) {
  const auto& c = b.caisson;
  const char* kind = b.sub_type == 1   ? "水平形状、両側"
                     : b.sub_type == 2 ? "台形形状、両側"
                     : b.sub_type == 3 ? "水平形状、片側"
                     : b.sub_type == 4 ? "台形形状、片側"
                                       : "フーチングなし";
  f.text_record(2, cp932(kind));
  f73(f, 3, b.head.unit_weights[0]);
  f73(f, 4, b.head.unit_weights[1]);
  // These eleven dimensions fill fields 5 to 15, each through dimension, so any not given prints
  // as hyphens.
  const double a[] = {c.dims_a[1][0], c.dims_a[1][2], c.dims_a[1][3], c.dims_a[2][0],
                      c.dims_a[2][1], c.dims_a[2][2], c.dims_a[0][0], c.dims_a[0][1],
                      c.dims_a[1][1], c.dims_a[0][2], c.dims_a[3][2]};
  for (int i = 0; i < 11; ++i) dimension(f, 5 + i, a[i]);
  f.number_record(16, format("%3d", c.flag_a));
  f.number_record(17, format("%3d", c.flag_b));
  f63(f, 18, c.dims_b[0][0]);
  f63(f, 19, c.dims_b[1][0]);
  f83(f, 20, b.head.ref_x);
  f83(f, 21, b.head.ref_y);
  // Each column's length is clamped to 0..8. Row 0 already went to fields 18 and 19, so each
  // further row is one QVT_BKS1 record. With flag_a = 3 and flag_b = 1, rows 1 and 2 print
  // dims_b[0][1] and dims_b[0][2], with hyphens in column 1.
  const int na = bounded(c.flag_a, 8), nb = bounded(c.flag_b, 8);
  for (int k = 1; k < std::max(na, nb); ++k) {
    f.block_record("QVT_BKS1.PFM");
    if (k < na)
      f63(f, 0, c.dims_b[0][k]);
    else
      f.mark_record(0, "------");
    if (k < nb)
      f63(f, 1, c.dims_b[1][k]);
    else
      f.mark_record(1, "------");
  }
  // Written for every caisson, holding dims_a[3][0].
  f.block_record("QVT_BKS2.PFM");
  f63(f, 0, c.dims_a[3][0]);
  parts_list(f, c, "QVT_BKS3.PFM");
}

void write_group(PrintFile& f, const WallBlock& b, bool first, char letter) {
  // The default branch takes every block_type not named here, so any unlisted type is printed as a
  // caisson.
  switch (b.block_type) {
    case engine::BLOCK_POLYGON:
    case engine::BLOCK_SOIL_POLYGON:
      polygon_group(f, b, first, letter);
      return;
    case engine::BLOCK_RECTANGLE:
    case engine::BLOCK_SOIL_RECTANGLE:
      open_group(f, first, block_template_lines("QVT_BKK.PFM"), "QVT_BKK.PFM", b, letter);
      rectangle_group(f, b);
      return;
    case engine::BLOCK_QUAD:
      open_group(f, first, block_template_lines("QVT_BKH.PFM"), "QVT_BKH.PFM", b, letter);
      quad_group(f, b);
      return;
    case engine::BLOCK_LIBRARY:
      open_group(f, first, block_template_lines("QVT_BKSK.PFM"), "QVT_BKSK.PFM", b, letter);
      library_group(f, b);
      return;
    case engine::BLOCK_COUNTERFORT: {
      // The parts list's heading is reckoned with whether or not parts follow.
      const int parts = bounded(b.counterfort.part_count, engine::PART_NAMES) *
                            block_template_lines("QVT_BKS4.PFM") +
                        block_template_lines("QVT_BKL2.PFM");
      if (b.sub_type == 3)
        open_group(f, first, block_template_lines("QVT_BKL1.PFM") + parts, "QVT_BKL1.PFM", b, letter);
      else
        open_group(f, first, block_template_lines("QVT_BKL0.PFM") + parts, "QVT_BKL0.PFM", b, letter);
      counterfort_group(f, b);
      return;
    }
    default: {
      const auto& c = b.caisson;
      // The first of the dimension rows stands in QVT_BKS0, each further one on a QVT_BKS1;
      // the parts list's heading is reckoned with whether or not parts follow.
      const int rows = std::max(bounded(c.flag_a, 8), bounded(c.flag_b, 8));
      // For flag_a = 3 and flag_b = 1, rows = 3, so the keep is BKS0 + 2 × BKS1 + BKS2 + BKS3 +
      // parts × BKS4. This must match exactly the records caisson_group writes.
      const int keep = block_template_lines("QVT_BKS0.PFM") + (rows - 1) * block_template_lines("QVT_BKS1.PFM") +
                       block_template_lines("QVT_BKS2.PFM") + block_template_lines("QVT_BKS3.PFM") +
                       bounded(c.part_count, engine::PART_NAMES) * block_template_lines("QVT_BKS4.PFM");
      open_group(f, first, keep, "QVT_BKS0.PFM", b, letter);
      caisson_group(f, b);
      return;
    }
  }
}

}  // namespace

namespace {

// The used block slots in the order their groups are printed: by label number 0..19, slots
// with equal numbers in slot order; empty slots and other label numbers are left out.
template <class Visit>
void for_each_printed_block(const ConditionData& d, Visit visit) {
  // The label number is the outer loop, so groups print by label, and within a label by slot. A
  // negative block_type marks an empty slot.
  for (int n = 0; n < engine::MAX_WALL_BLOCKS; ++n)
    for (int j = 0; j < engine::MAX_WALL_BLOCKS; ++j)
      if (d.wall_blocks[j].block_type >= 0 && d.block_label_numbers[j] == n)
        visit(d.wall_blocks[j], static_cast<char>('A' + n));
}

}  // namespace

void write_block_pages(const ConditionData& d, PrintFile& f) {
  // Cleared after the first visited block, so only that group gets a page record and every later
  // one a keep record.
  bool first = true;
  for_each_printed_block(d, [&](const WallBlock& b, char letter) {
    write_group(f, b, first, letter);
    first = false;
  });
}

bool has_block_pages(const ConditionData& d) {
  bool any = false;
  // Uses the same traversal as write_block_pages, so this is true exactly when at least one group
  // would be written.
  for_each_printed_block(d, [&](const WallBlock&, char) { any = true; });
  return any;
}

// The title, header, groups and end record must be written in this order between opening and
// closing the report.
void write_block_conditions(const ConditionData& d) {
  PrintFile f;
  engine::open_or_stop(f, kBlockConditionsReport);
  f.title_line(utf8_to_cp932_lossy("ブロック諸条件"));
  engine::write_report_header(f, engine::stamp_of(d), d.project_title.view());
  write_block_pages(d, f);
  f.end_record();
  engine::close_or_stop(f);
}

}  // namespace qvt::savelin
