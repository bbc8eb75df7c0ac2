#include "frontend/model/block_file.h"

#include "common/block_type_rule.h"
#include "common/cp932.h"
#include "common/items.h"
#include "common/numtext.h"
#include "common/textfile.h"
#include "frontend/model/block_outline.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <span>

namespace qvt::model {
namespace {

// 223 zero words fill the quad and library records up to the size of the other records.
constexpr int kFillerZeros = 223;
constexpr int kBlockNameBlanks = 16;
constexpr int kPartNameBlanks = 24;
constexpr int kLibraryDecimals = 3;

std::string trimmed(const std::string& s) { return std::string(trim_blanks(s)); }

// One description of the records serves the writer and the reader: each is told the lines in
// file order, a method a line.
//   integer, integers     whole numbers
//   count(v, max)         a count that indexes a store of max; the reader refuses more
//   bounded_count(v, max) the same, written within its store; gives the records that follow
//   reals, lengths        reals; lengths are coordinates, levels and lengths, which the reader
//                         holds to the section's extent (length_tens: ten a line)
//   library_lengths       lengths of the shape library, written with three decimals
//   indices(list, max)    a line of point numbers 0..max
//   skip(n), skip_tens(n) fixed zero words, one line of n or ten a line
//   name(n, blanks)       a name trimmed of blanks and stored back; blanks for an empty one
//   text(t)               a name as stored

// The items joined by commas, each as `format` gives it.
template <class Range, class Format>
std::string joined(const Range& items, Format format) {
  std::string s;
  for (const auto& item : items) {
    if (!s.empty()) s += ',';
    s += format(item);
  }
  return s;
}

std::string real_text(double v) { return format_real(v); }
std::string int_text(i16 v) { return format_int(v); }

class Writer {
 public:
  void line(std::string text) { lines.push_back(std::move(text)); }
  bool ok() const { return true; }
  void integer(i16 v) { line(format_int(v)); }
  void integers(const i16* v, int n) {
    line(joined(std::span(v, static_cast<std::size_t>(n)), int_text));
  }
  void count(i16 v, int, const char* = nullptr) { integer(v); }
  // Counts are kept within their stores, so a damaged count in memory never reads past them.
  int bounded_count(i16 v, int max) {
    const int n = std::clamp<int>(v, 0, max);
    line(format_int(n));
    return n;
  }
  void reals(const double* v, int n) {
    line(joined(std::span(v, static_cast<std::size_t>(n)), real_text));
  }
  void length(double v) { reals(&v, 1); }
  void lengths(const double* v, int n) { reals(v, n); }
  void lengths(std::initializer_list<double*> list) {
    line(joined(list, [](const double* v) { return format_real(*v); }));
  }
  // Values ten a line, the last line holding what is left.
  void length_tens(const double* v, int n) {
    for (int k = 0; k < n; k += 10) reals(v + k, std::min(10, n - k));
  }
  void library_lengths(std::initializer_list<double*> list) {
    library_lengths(std::span<double* const>(list.begin(), list.size()));
  }
  void library_lengths(std::span<double* const> list) {
    line(joined(list, [](const double* v) { return format_fixed(*v, kLibraryDecimals); }));
  }
  void indices(std::initializer_list<i16*> list, int) {
    line(joined(list, [](const i16* v) { return format_int(*v); }));
  }
  void skip(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += i ? ",0" : "0";
    line(std::move(s));
  }
  void skip_tens(int n) {
    for (int k = 0; k < n; k += 10) skip(std::min(10, n - k));
  }
  void name(std::string& n, int blanks) {
    n = trimmed(n);
    line(n.empty() ? std::string(static_cast<std::size_t>(blanks), ' ') : utf8_to_cp932_lossy(n));
  }
  void text(const std::string& t) { line(utf8_to_cp932_lossy(t)); }
  std::vector<std::string> lines;
};

// ---------------------------------------------------------------------------------- reading

// The parts of the model the block file carries; a read fills a copy and commits it whole.
struct BlockStores {
  std::array<WallBlock, MAX_WALL_BLOCKS + 1> wall_blocks;
  i16 used_slot_count;
  std::array<i16, MAX_WALL_BLOCKS> block_label_numbers;
  std::array<ShapeEntry, SHAPE_LIBRARY_SIZE + 1> shape_library;
  i16 shape_library_count;
};

// Older layouts, by the version of the conditions file read with the block file.
constexpr int kFirstVersionWithFullCaissonOutline = 3;  // before: 74 points per axis
constexpr int kFirstVersionWithLabelsAndLibrary = 6;
constexpr int kOldCaissonOutlinePoints = 74;

const char* const kProblemCaissonCells = "隔室数が0～8の範囲外のケーソンは読み込めません。";
const char* const kProblemBeyondSection =
    "座標・標高・長さが ±100000 m を超えるブロックは読み込めません。";
static_assert(SECTION_EXTENT_LIMIT == 100000.0, "the text names the section's extent");

// Items in the order written; names as whole lines, so a comma in a name shifts nothing.
// Every count that indexes a store is checked against that store: a file that claims more is
// malformed, not a reason to read or later draw past the store.
// The project's own files: items end at a comma only.
class CommaItems : public BlockItemSource {
 public:
  explicit CommaItems(std::vector<std::string> lines) : r_(std::move(lines)) {}
  bool real(double& out) override { return r_.next_real(out); }
  bool i16(std::int16_t& out) override { return r_.next_i16(out); }
  bool line(std::string& out) override { return r_.next_line(out); }
  bool at_end() const override { return r_.at_end(); }
  bool at_line_start() const override { return r_.at_line_start(); }
  bool line_used_up() const override { return r_.line_used_up(); }

 private:
  ItemReader r_;
};

// Reads the file against its line layout: each method takes one line of the layout (tens and
// skip_tens: values ten a line, the last line holding what is left), and a line must hold
// exactly the items the layout gives it. A line repeated, lost or swapped with one of another
// shape is so refused instead of moving the values after it into other fields.
class BlockReader {
 public:
  explicit BlockReader(BlockItemSource& r) : r_(r) {}
  bool ok() const { return ok_; }
  const std::string& problem() const { return problem_; }
  void fail(const std::string& problem = {}) {
    if (ok_) problem_ = problem;
    ok_ = false;
  }

  // A line of one integer.
  void integer(i16& v) {
    begin_line();
    if (ok_ && !r_.i16(v)) fail();
    end_line();
  }
  void count(i16& v, int max, const char* problem = "") {
    integer(v);
    if (ok_ && (v < 0 || v > max)) fail(problem);
  }
  int bounded_count(i16& v, int max) {
    count(v, max);
    return ok_ ? v : 0;
  }
  // A line of n integers.
  void integers(i16* v, int n) {
    begin_line();
    for (int k = 0; k < n && ok_; ++k) {
      if (k > 0) within_line();
      if (ok_ && !r_.i16(v[k])) fail();
    }
    end_line();
  }
  // A line of one real / of n reals.
  void real(double& v) { reals(&v, 1); }
  void reals(double* v, int n) {
    begin_line();
    for (int k = 0; k < n && ok_; ++k) {
      if (k > 0) within_line();
      if (ok_ && !r_.real(v[k])) fail();
    }
    end_line();
  }
  void tens(double* v, int n) {
    for (int k = 0; k < n && ok_; k += 10) reals(v + k, std::min(10, n - k));
  }
  // The same for coordinates, levels and lengths: each must lie within the section's extent.
  void length(double& v) { lengths(&v, 1); }
  void lengths(double* v, int n) {
    reals(v, n);
    for (int k = 0; k < n && ok_; ++k)
      if (!section_extent_ok(v[k])) fail(kProblemBeyondSection);
  }
  void lengths(std::initializer_list<double*> list) {
    library_lengths(std::span<double* const>(list.begin(), list.size()));
  }
  void length_tens(double* v, int n) {
    for (int k = 0; k < n && ok_; k += 10) lengths(v + k, std::min(10, n - k));
  }
  void library_lengths(std::initializer_list<double*> list) {
    library_lengths(std::span<double* const>(list.begin(), list.size()));
  }
  void library_lengths(std::span<double* const> list) {
    begin_line();
    for (std::size_t k = 0; k < list.size() && ok_; ++k) {
      if (k > 0) within_line();
      if (ok_ && !r_.real(*list[k])) fail();
      if (ok_ && !section_extent_ok(*list[k])) fail(kProblemBeyondSection);
    }
    end_line();
  }
  // A line of point numbers, each within 0..max.
  void indices(std::initializer_list<i16*> list, int max) {
    begin_line();
    bool first = true;
    for (i16* v : list) {
      if (!ok_) return;
      if (!first) within_line();
      first = false;
      if (ok_ && !r_.i16(*v)) fail();
    }
    end_line();
    for (const i16* v : list)
      if (ok_ && (*v < 0 || *v > max)) fail();
  }
  // Fixed words of the layout: read and dropped, but they must be numbers. One line of n.
  void skip(int n) {
    double dropped[10];
    begin_line();
    for (int k = 0; k < n && ok_; ++k) {
      if (k > 0) within_line();
      if (ok_ && !r_.real(dropped[k % 10])) fail();
    }
    end_line();
  }
  void skip_tens(int n) {
    for (int k = 0; k < n && ok_; k += 10) skip(std::min(10, n - k));
  }
  // After the last item of the layout nothing but empty lines may follow: more would mean
  // that a line was repeated or a count is wrong, and the values read are shifted.
  void end() {
    if (ok_ && !r_.at_end()) fail();
  }
  void name(std::string& out, int) {
    text(out);
    if (ok_) out = trimmed(out);
  }
  void text(std::string& out) {
    begin_line();
    if (!ok_) return;
    std::string line;
    if (!r_.line(line)) return fail();
    out = cp932_to_utf8_lossy(line);
  }

 private:
  void begin_line() {
    if (ok_ && !r_.at_line_start()) fail();  // the line before held more than its items
  }
  void within_line() {
    if (ok_ && r_.line_used_up()) fail();  // the line ended before its last item
  }
  void end_line() {
    if (ok_ && !r_.line_used_up()) fail();  // the line holds more than its items
  }
  BlockItemSource& r_;
  bool ok_ = true;
  std::string problem_;
};

template <class V>
void visit_head(V& v, BlockHead& h) {
  v.name(h.name, kBlockNameBlanks);
  v.length(h.ref_x);
  v.length(h.ref_y);
  v.length(h.length);
  v.reals(h.unit_weights, 6);
  v.lengths({&h.label_x, &h.label_y});
  v.lengths({&h.mark_x, &h.mark_y});
}

// `points_in_file`: outline points per axis in this file's layout (the store may hold more).
template <class V, int N>
void visit_parametric(V& v, ParametricShape<N>& s, int points_in_file, bool counts_cells) {
  v.integer(s.sub_type);
  v.skip(1);
  visit_head(v, s.head);
  if (counts_cells) {
    // A caisson's cell widths and lengths are kept for eight cells a row.
    v.count(s.flag_a, MAX_CAISSON_CELLS, kProblemCaissonCells);
    v.count(s.flag_b, MAX_CAISSON_CELLS, kProblemCaissonCells);
  } else {
    v.integer(s.flag_a);
    v.integer(s.flag_b);
  }
  for (auto& row : s.dims_a) v.lengths(row, 4);
  for (auto& row : s.dims_b) v.lengths(row, 8);
  v.count(s.part_count, PART_NAMES);
  for (int k = 0; k < PART_NAMES; ++k) v.name(s.part_names[k], kPartNameBlanks);
  for (auto& row : s.part_values) v.lengths(row, 8);
  v.count(s.outline_count, N);
  v.length_tens(s.outline_x.data(), points_in_file);
  v.length_tens(s.outline_y.data(), points_in_file);
  v.count(s.tail, N);
}

template <class V>
void visit_quad_part(V& v, QuadShape& q) {
  v.skip(1);
  v.skip(1);
  visit_head(v, q.head);
  for (double& x : q.values) v.length(x);
  v.lengths(q.corner_x, 4);
  v.lengths(q.corner_y, 4);
  v.length(q.value);
}

template <class V>
void visit_polygon(V& v, PolygonShape& p) {
  v.skip(1);
  v.skip(1);
  visit_head(v, p.head);
  v.count(p.vertex_count, POLYGON_VERTICES);
  v.integer(p.reserved);
  v.length_tens(p.vertex_x.data(), POLYGON_VERTICES);
  v.length_tens(p.vertex_y.data(), POLYGON_VERTICES);
  v.skip(3);
}

// The section a slot's type selects, after its type line; `caisson_points`: outline points per
// axis of a caisson in this file's layout.
template <class V>
void visit_slot(V& v, WallBlock& b, int caisson_points) {
  switch (b.block_type) {
    case BLOCK_CAISSON:
    case BLOCK_FOOTING_CAISSON:
      visit_parametric(v, b.caisson, caisson_points, true);
      break;
    case BLOCK_QUAD:
      visit_quad_part(v, b.quad);
      v.skip_tens(kFillerZeros);
      v.skip(5);
      break;
    case BLOCK_COUNTERFORT:
      visit_parametric(v, b.counterfort, COUNTERFORT_OUTLINE_POINTS, false);
      break;
    case BLOCK_LIBRARY:
      visit_quad_part(v, b.library);
      v.integer(b.library.library_index);
      v.integer(b.library.mirrored);
      v.skip_tens(kFillerZeros);
      v.skip(3);
      break;
    default:
      visit_polygon(v, b.polygon);
      break;
  }
}

// Library entries carry their reals with three decimals and their names as stored.
template <class V>
void visit_library_entry(V& v, ShapeEntry& e) {
  v.text(e.name);
  v.text(e.name2);
  std::array<double*, 6> values;
  for (int k = 0; k < 6; ++k) values[k] = &e.values[kLibraryValueOrder[k]];
  v.library_lengths(values);
  const int layers = v.bounded_count(e.layer_count, LIBRARY_LAYERS);
  for (int k = 0; k < layers && v.ok(); ++k)
    v.library_lengths({&e.layer_a[k], &e.layer_b[k], &e.layer_c[k]});
  const int points = v.bounded_count(e.point_count, LIBRARY_POINTS);
  for (int k = 1; k <= points && v.ok(); ++k) v.library_lengths({&e.point_x[k], &e.point_y[k]});
  const int pairs = v.bounded_count(e.pair_count, LIBRARY_PAIRS);
  for (int k = 1; k <= pairs && v.ok(); ++k)
    v.indices({&e.pair_first[k], &e.pair_second[k]}, LIBRARY_POINTS);
}

template <class V>
void visit_library(V& v, std::array<ShapeEntry, SHAPE_LIBRARY_SIZE + 1>& library, i16& count) {
  const int entries = v.bounded_count(count, SHAPE_LIBRARY_SIZE);
  for (int e = 0; e < entries && v.ok(); ++e) visit_library_entry(v, library[e]);
}

void read_slot(BlockReader& r, WallBlock& b, int file_version) {
  r.integer(b.block_type);
  if (!r.ok()) return;
  // A type without a record layout would take every later slot from the wrong lines.
  if (!known_block_type(b.block_type)) return r.fail();
  // A free slot starts its caisson section afresh, as a new project has it.
  if (b.block_type == BLOCK_EMPTY) reset_caisson_section(b.caisson);
  visit_slot(r, b,
             file_version < kFirstVersionWithFullCaissonOutline ? kOldCaissonOutlinePoints
                                                                : CAISSON_OUTLINE_POINTS);
}

void read_blocks(BlockReader& r, BlockStores& st, int file_version) {
  r.skip(1);
  r.count(st.used_slot_count, MAX_WALL_BLOCKS);
  for (int s = 0; s < MAX_WALL_BLOCKS && r.ok(); ++s) read_slot(r, st.wall_blocks[s], file_version);
  if (!r.ok()) return;
  if (file_version >= kFirstVersionWithLabelsAndLibrary) {
    r.integers(st.block_label_numbers.data(), MAX_WALL_BLOCKS);
    visit_library(r, st.shape_library, st.shape_library_count);
  } else {
    // Older files number the used slots in slot order; the library in memory stays.
    i16 next = 0;
    for (int s = 0; s < MAX_WALL_BLOCKS; ++s)
      if (st.wall_blocks[s].block_type >= 0) st.block_label_numbers[s] = next++;
  }
  r.end();
  if (!r.ok()) return;
  // A library block must name an entry of the library it is read with.
  for (int s = 0; s < MAX_WALL_BLOCKS; ++s) {
    const WallBlock& b = st.wall_blocks[s];
    if (b.block_type == BLOCK_LIBRARY &&
        (b.library.library_index < 0 || b.library.library_index >= st.shape_library_count))
      return r.fail();
  }
}

// The sibling program's block file: the same sections, its own gates and placement. Empty file
// slots fill the slots from 19 down, the others from 0 up, so the used blocks stand together.
constexpr int kSiblingFullCaissonOutline = 2130;
constexpr int kSiblingLabelsAndLibrary = 2200;

void read_sibling_blocks(BlockReader& r, BlockStores& st, int version, std::array<bool, MAX_WALL_BLOCKS>& outline_due) {
  r.skip(1);
  r.count(st.used_slot_count, MAX_WALL_BLOCKS);
  int next_used = 0, next_empty = MAX_WALL_BLOCKS - 1;
  std::array<bool, MAX_WALL_BLOCKS> file_slot_used{};
  for (int f = 0; f < MAX_WALL_BLOCKS && r.ok(); ++f) {
    i16 type = 0;
    r.integer(type);
    if (!r.ok()) return;
    // A type this layout has no section for would shift every later item.
    if (!known_block_type(type)) return r.fail();
    const int s = (type == BLOCK_EMPTY) ? next_empty-- : next_used++;
    file_slot_used[f] = type != BLOCK_EMPTY;
    WallBlock& b = st.wall_blocks[s];
    b.block_type = type;
    if (type == BLOCK_EMPTY) {
      b.caisson.sub_type = 1;
      for (auto& row : b.caisson.part_values)
        for (double& v : row) v = UNSET_COORD;
    }
    visit_slot(r, b,
               version < kSiblingFullCaissonOutline ? kOldCaissonOutlinePoints
                                                    : CAISSON_OUTLINE_POINTS);
    // Their outlines are rebuilt from their parameters.
    if (type == BLOCK_CAISSON || type == BLOCK_FOOTING_CAISSON || type == BLOCK_COUNTERFORT)
      outline_due[s] = true;
  }
  if (!r.ok()) return;
  if (version >= kSiblingLabelsAndLibrary) {
    int next = 0;
    std::array<i16, MAX_WALL_BLOCKS> labels{};
    r.integers(labels.data(), MAX_WALL_BLOCKS);
    for (int f = 0; f < MAX_WALL_BLOCKS && r.ok(); ++f)
      if (file_slot_used[f]) st.block_label_numbers[next++] = labels[f];
    visit_library(r, st.shape_library, st.shape_library_count);
  } else {
    i16 next = 0;
    for (int s = 0; s < MAX_WALL_BLOCKS; ++s)
      if (st.wall_blocks[s].block_type >= 0) st.block_label_numbers[s] = next++;
  }
  if (!r.ok()) return;
  if (!fit_library_blocks(st.wall_blocks, st.shape_library, st.shape_library_count)) r.fail();
}

}  // namespace

bool fit_library_blocks(std::array<WallBlock, MAX_WALL_BLOCKS + 1>& blocks,
                        const std::array<ShapeEntry, SHAPE_LIBRARY_SIZE + 1>& library,
                        int library_count) {
  for (int s = 0; s < MAX_WALL_BLOCKS; ++s) {
    WallBlock& b = blocks[s];
    if (b.block_type != BLOCK_LIBRARY) continue;
    if (b.library.library_index < 0 || b.library.library_index >= library_count) return false;
    // The picture mirrors a library block about the block's own width, the engines about the
    // entry's: one width for both, so the block is weighed where it is drawn.
    b.library.values[1] = library[b.library.library_index].values[0];
  }
  return true;
}

BlockFileLines block_file_lines(ProjectModel& m, bool stop_at_soil_polygon) {
  Writer w;
  w.skip(1);
  i16 used = 0;
  for (int s = 0; s < MAX_WALL_BLOCKS; ++s)
    if (m.wall_blocks[s].block_type != BLOCK_EMPTY) ++used;
  w.integer(used);
  for (int s = 0; s < MAX_WALL_BLOCKS; ++s) {
    WallBlock& b = m.wall_blocks[s];
    w.integer(b.block_type);
    if (stop_at_soil_polygon && b.block_type == BLOCK_SOIL_POLYGON)
      return {std::move(w.lines), s};
    visit_slot(w, b, CAISSON_OUTLINE_POINTS);
  }
  w.integers(m.block_label_numbers.data(), MAX_WALL_BLOCKS);
  visit_library(w, m.shape_library, m.shape_library_count);
  return {std::move(w.lines), -1};
}

bool read_block_file(const std::filesystem::path& file, int file_version, ProjectModel& m,
                     std::string* problem) {
  if (problem) problem->clear();
  auto lines = read_lines(file);
  if (!lines) return false;
  return read_block_lines(std::move(*lines), file_version, m, problem);
}

bool block_lines_readable(const std::vector<std::string>& lines, int file_version,
                          std::string* problem) {
  if (problem) problem->clear();
  CommaItems items(lines);
  auto st = std::make_unique<BlockStores>();
  BlockReader r(items);
  read_blocks(r, *st, file_version);
  if (!r.ok() && problem) *problem = r.problem();
  return r.ok();
}

bool read_block_lines(std::vector<std::string> lines, int file_version, ProjectModel& m,
                      std::string* problem) {
  if (problem) problem->clear();
  CommaItems items(std::move(lines));
  auto st = std::make_unique<BlockStores>();  // on the heap: the stores are large
  st->wall_blocks = m.wall_blocks;
  st->used_slot_count = m.used_slot_count;
  st->block_label_numbers = m.block_label_numbers;
  st->shape_library = m.shape_library;
  st->shape_library_count = m.shape_library_count;
  BlockReader r(items);
  read_blocks(r, *st, file_version);
  if (!r.ok()) {
    if (problem) *problem = r.problem();
    return false;
  }
  m.wall_blocks = std::move(st->wall_blocks);
  m.used_slot_count = st->used_slot_count;
  m.block_label_numbers = st->block_label_numbers;
  m.shape_library = std::move(st->shape_library);
  m.shape_library_count = st->shape_library_count;
  return true;
}

bool read_sibling_block_items(BlockItemSource& items, int sibling_version, ProjectModel& m,
                              MessageSink& messages) {
  auto st = std::make_unique<BlockStores>();
  st->wall_blocks = m.wall_blocks;
  st->used_slot_count = m.used_slot_count;
  st->block_label_numbers = m.block_label_numbers;
  st->shape_library = m.shape_library;
  st->shape_library_count = m.shape_library_count;
  BlockReader r(items);
  std::array<bool, MAX_WALL_BLOCKS> outline_due{};
  read_sibling_blocks(r, *st, sibling_version, outline_due);
  if (!r.ok()) return false;
  m.wall_blocks = std::move(st->wall_blocks);
  m.used_slot_count = st->used_slot_count;
  m.block_label_numbers = st->block_label_numbers;
  m.shape_library = std::move(st->shape_library);
  m.shape_library_count = st->shape_library_count;
  for (int s = 0; s < MAX_WALL_BLOCKS; ++s)
    if (outline_due[s]) build_block_outline(m, s, messages);
  return true;
}

}  // namespace qvt::model
