// Display lists of the section picture: block outlines by type, labels, highlight, level labels
// and the overlays of each page. The view of most cases is 100 units a metre from (0, 0), so
// world (x, y) draws at (100 x, -100 y).
#include "frontend/model/block_outline.h"
#include "frontend/section/block_drawing.h"
#include "frontend/section/section_paint.h"
#include "frontend/section/tests/section_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qvt::section {
namespace {

using model::UNSET_COORD;
using testing::empty_project;
using testing::load_sample;

ViewState unit_view() {
  ViewState v;
  v.scale = 100;
  v.pic_width = 6000;
  v.pic_height = 4000;
  return v;
}

struct Seg {
  int x1, y1, x2, y2;
  friend bool operator==(const Seg&, const Seg&) = default;
};

std::vector<Seg> lines_of(const DisplayList& d, size_t from = 0) {
  std::vector<Seg> out;
  for (size_t i = from; i < d.items.size(); ++i)
    if (d.items[i].kind == DrawItem::Line)
      out.push_back({d.items[i].x1, d.items[i].y1, d.items[i].x2, d.items[i].y2});
  return out;
}

std::vector<std::string> texts_of(const DisplayList& d) {
  std::vector<std::string> out;
  for (const DrawItem& i : d.items)
    if (i.kind == DrawItem::Text) out.push_back(i.text);
  return out;
}

// The items after the cross (2 lines) and the label (1 text).
std::vector<Seg> outline_of(const DisplayList& d) { return lines_of(d, 3); }

model::WallBlock& polygon_block(model::ProjectModel& m, int slot) {
  model::WallBlock& b = m.wall_blocks[slot];
  b.block_type = model::BLOCK_POLYGON;
  b.polygon.head.ref_x = 1;
  b.polygon.head.ref_y = 0;
  b.polygon.vertex_count = 4;
  const double xs[] = {0, 2, 2, 0}, ys[] = {0, 0, -1, -1};
  for (int j = 0; j < 4; ++j) b.polygon.vertex_x[j] = xs[j], b.polygon.vertex_y[j] = ys[j];
  return b;
}

TEST(WallBlockDrawing, PolygonSkipsUnsetVertices) {
  auto m = empty_project();
  model::WallBlock& b = polygon_block(*m, 0);
  b.polygon.vertex_y[2] = UNSET_COORD;
  DisplayList d;
  draw_wall_block(*m, unit_view(), 0, 0, d);
  // Cross at (100, 0), then the label, then 0 -> 1 -> 3 -> back to 0.
  ASSERT_EQ(d.items.size(), 6u);
  EXPECT_EQ(lines_of(d)[0], (Seg{85, 0, 115, 0}));
  EXPECT_EQ(lines_of(d)[1], (Seg{100, -15, 100, 15}));
  EXPECT_EQ(d.items[2].kind, DrawItem::Text);
  EXPECT_EQ(outline_of(d), (std::vector<Seg>{{100, 0, 300, 0}, {300, 0, 100, 100}, {100, 100, 100, 0}}));
  for (size_t i = 3; i < d.items.size(); ++i) {
    EXPECT_EQ(d.items[i].colour, kWhite);
    EXPECT_EQ(d.items[i].style, LineStyle::Solid);
  }
  // Unset vertices at the end: the closing line runs from the last set one.
  b.polygon.vertex_y[2] = -1;
  b.polygon.vertex_x[3] = UNSET_COORD;
  DisplayList tail;
  draw_wall_block(*m, unit_view(), 0, 0, tail);
  EXPECT_EQ(outline_of(tail), (std::vector<Seg>{{100, 0, 300, 0}, {300, 0, 300, 100}, {300, 100, 100, 0}}));
}

TEST(WallBlockDrawing, UnsetFirstVertexShowsCrossAndLabelOnly) {
  auto m = empty_project();
  polygon_block(*m, 0).polygon.vertex_x[0] = UNSET_COORD;
  DisplayList d;
  draw_wall_block(*m, unit_view(), 0, 0, d);
  EXPECT_EQ(d.items.size(), 3u);
  // A rectangle's corners are coordinates, never unset: a corner at y 9999 is drawn to.
  model::WallBlock& r = m->wall_blocks[1];
  r.block_type = model::BLOCK_RECTANGLE;
  for (int j = 10; j <= 13; ++j) r.polygon.vertex_x[j] = j, r.polygon.vertex_y[j] = 0;
  r.polygon.vertex_y[10] = UNSET_COORD;
  DisplayList rect;
  draw_wall_block(*m, unit_view(), 1, 0, rect);
  EXPECT_EQ(rect.items.size(), 7u);
  // An empty slot draws nothing at all.
  DisplayList none;
  draw_wall_block(*m, unit_view(), 2, 0, none);
  EXPECT_TRUE(none.items.empty());
}

TEST(WallBlockDrawing, PolygonCountPastTheArrayEndsTheOutline) {
  auto m = empty_project();
  model::WallBlock& b = polygon_block(*m, 0);
  b.polygon.vertex_count = 500;
  for (int j = 4; j <= model::POLYGON_VERTICES; ++j) b.polygon.vertex_x[j] = UNSET_COORD;
  DisplayList d;
  draw_wall_block(*m, unit_view(), 0, 0, d);
  EXPECT_EQ(outline_of(d).size(), 3u);  // 0-1, 1-2, 2-3 and no closing line
}

// A caisson of two cells in the last slot: outer box of 4 points, 2 x 6 cell points, then six
// dotted pairs; the check point drawn next keeps the dotted style.
TEST(WallBlockDrawing, CaissonCellsThenDottedPairsAndTheDottedCheckPoint) {
  auto m = empty_project();
  model::WallBlock& b = m->wall_blocks[19];
  b.block_type = model::BLOCK_CAISSON;
  model::CaissonShape& c = b.caisson;
  c.flag_a = 2;
  c.outline_count = 4;
  c.tail = 4 + 12 * 2;
  for (int j = 0; j < c.tail; ++j) c.outline_x[j] = j, c.outline_y[j] = -1;
  m->conditions.body_reactions[0].check_x = 1;
  m->conditions.body_reactions[0].check_y = -2;
  PageState pages;
  EditorState editor;
  const ViewState v = unit_view();
  DisplayList d;
  paint_section({*m, v, editor, pages}, d);
  const auto all = lines_of(d);
  // 2 cross + 4 outline + 2 x 5 cells + 6 dotted + 6 level-label lines.
  std::vector<DrawItem> dotted;
  for (const DrawItem& i : d.items)
    if (i.style == LineStyle::Dot) dotted.push_back(i);
  ASSERT_GE(dotted.size(), 7u);
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(dotted[k].kind, DrawItem::Line);
    EXPECT_EQ(dotted[k].x1, 100 * (16 + 2 * k));
    EXPECT_EQ(dotted[k].x2, 100 * (17 + 2 * k));
    EXPECT_EQ(dotted[k].colour, kWhite);
  }
  EXPECT_EQ(dotted[6].kind, DrawItem::Rectangle);
  EXPECT_EQ(dotted[6].colour, kMagenta);
  EXPECT_EQ(dotted[6].x1, 75);
  EXPECT_EQ(dotted[6].y1, 175);
  EXPECT_EQ(dotted[6].x2, 125);
  EXPECT_EQ(dotted[6].y2, 225);
  // The cells are solid polylines of five segments: points 4..9 and 10..15.
  const auto cells = std::vector<Seg>(all.begin() + 6, all.begin() + 16);
  EXPECT_EQ(cells[0], (Seg{400, 100, 500, 100}));
  EXPECT_EQ(cells[4], (Seg{800, 100, 900, 100}));
  EXPECT_EQ(cells[5], (Seg{1000, 100, 1100, 100}));
  // The level-label lines set solid again.
  EXPECT_EQ(d.items.back().style, LineStyle::Solid);
  // A caisson with no cells and tail = outline_count shows its outer outline only.
  c.flag_a = 0;
  c.tail = 4;
  DisplayList bare;
  draw_wall_block(*m, v, 19, 0, bare);
  EXPECT_EQ(outline_of(bare).size(), 4u);
}

TEST(WallBlockDrawing, FootingCaissonTwoSegmentsPerCell) {
  auto m = empty_project();
  model::WallBlock& b = m->wall_blocks[0];
  b.block_type = model::BLOCK_FOOTING_CAISSON;
  model::CaissonShape& c = b.caisson;
  c.flag_a = 1;
  c.outline_count = 3;
  c.tail = 3 + 8;
  for (int j = 0; j < c.tail; ++j) c.outline_x[j] = j, c.outline_y[j] = 0;
  DisplayList d;
  draw_wall_block(*m, unit_view(), 0, 0, d);
  const auto o = outline_of(d);
  ASSERT_EQ(o.size(), 3u + 2 + 2);
  EXPECT_EQ(o[3], (Seg{300, 0, 400, 0}));
  EXPECT_EQ(o[4], (Seg{500, 0, 600, 0}));
  EXPECT_EQ(o[5], (Seg{700, 0, 800, 0}));
  EXPECT_EQ(d.items.back().style, LineStyle::Dot);
}

TEST(WallBlockDrawing, CounterfortInnerLines) {
  auto m = empty_project();
  model::WallBlock& b = m->wall_blocks[0];
  b.block_type = model::BLOCK_COUNTERFORT;
  model::CounterfortShape& c = b.counterfort;
  c.sub_type = 3;
  c.outline_count = 9;
  for (int j = 0; j < 15; ++j) c.outline_x[j] = j, c.outline_y[j] = 0;
  c.head.ref_x = 0;
  DisplayList d;
  draw_wall_block(*m, unit_view(), 0, 0, d);
  const auto o = outline_of(d);
  ASSERT_EQ(o.size(), 9u + 3 + 1 + 1);
  EXPECT_EQ(o[9], (Seg{300, 0, 900, 0}));
  EXPECT_EQ(o[10], (Seg{900, 0, 1000, 0}));
  EXPECT_EQ(o[11], (Seg{1000, 0, 700, 0}));
  EXPECT_EQ(o[12], (Seg{400, 0, 1000, 0}));
  EXPECT_EQ(o[13], (Seg{600, 0, 900, 0}));
  // Any other sub type: n, n+1, n+2, n+3 and n+4 to n+5.
  c.sub_type = 1;
  c.outline_count = 4;
  DisplayList other;
  draw_wall_block(*m, unit_view(), 0, 0, other);
  const auto p = outline_of(other);
  ASSERT_EQ(p.size(), 4u + 3 + 1);
  EXPECT_EQ(p[4], (Seg{400, 0, 500, 0}));
  EXPECT_EQ(p[6], (Seg{600, 0, 700, 0}));
  EXPECT_EQ(p[7], (Seg{800, 0, 900, 0}));
}

TEST(WallBlockDrawing, CountsPastTheArraysEndTheOutline) {
  auto m = empty_project();
  model::WallBlock& b = m->wall_blocks[0];
  b.block_type = model::BLOCK_COUNTERFORT;
  b.counterfort.sub_type = 3;
  b.counterfort.outline_count = 80;  // the outline holds points 0..74
  DisplayList d;
  draw_wall_block(*m, unit_view(), 0, 0, d);
  EXPECT_EQ(outline_of(d).size(), 74u);  // up to point 74, no closing line, no inner lines
  b.block_type = model::BLOCK_CAISSON;
  b.caisson.outline_count = 4;
  b.caisson.flag_a = 0;
  b.caisson.tail = 400;
  DisplayList c;
  draw_wall_block(*m, unit_view(), 0, 0, c);
  // 4 outline lines, then dotted pairs from point 4 up to (147, 148).
  EXPECT_EQ(outline_of(c).size(), 4u + 72);
}

TEST(WallBlockDrawing, MirroredLibraryBlockAtTheModelsPlacement) {
  auto m = empty_project();
  m->shape_library_count = 1;
  model::ShapeEntry& e = m->shape_library[0];
  e.values[0] = 50;  // not what the block is mirrored about
  e.point_count = 2;
  e.point_x[1] = 0, e.point_y[1] = 0;
  e.point_x[2] = 1, e.point_y[2] = -0.005;
  e.pair_count = 1;
  e.pair_first[1] = 1;
  e.pair_second[1] = 2;
  model::WallBlock& b = m->wall_blocks[0];
  b.block_type = model::BLOCK_LIBRARY;
  b.library.library_index = 0;
  b.library.mirrored = 1;
  b.library.head.ref_x = 2;
  b.library.values[1] = 4;  // the block's width: points reflect about ref_x + 4 / 2
  DisplayList d;
  draw_wall_block(*m, unit_view(), 0, 0, d);
  // Point 1 at 2 + 4 - 0 = 6, point 2 at 2 + 4 - 1 = 5, y -(-0.005) * 100 = 0.5 floored to 0.
  EXPECT_EQ(outline_of(d), (std::vector<Seg>{{600, 0, 500, 0}}));
  e.point_y[2] = 0.005;  // -0.5 floors to -1 (cut toward zero would give 0)
  DisplayList d2;
  draw_wall_block(*m, unit_view(), 0, 0, d2);
  EXPECT_EQ(outline_of(d2), (std::vector<Seg>{{600, 0, 500, -1}}));
  // An entry not in use draws no segments.
  b.library.library_index = 3;
  DisplayList d3;
  draw_wall_block(*m, unit_view(), 0, 0, d3);
  EXPECT_TRUE(outline_of(d3).empty());
}

TEST(WallBlockDrawing, LabelLettersColoursAndPosition) {
  EXPECT_EQ(block_label_text(0), "A");
  EXPECT_EQ(block_label_text(19), "T");
  EXPECT_EQ(block_label_text(26), "A");
  EXPECT_EQ(block_label_text(-1), "@");  // the remainder keeps the sign
  auto m = empty_project();
  model::WallBlock& b = polygon_block(*m, 0);
  b.polygon.head.label_x = 2, b.polygon.head.label_y = -0.5;
  m->block_label_numbers[0] = 19;
  DisplayList d;
  draw_wall_block(*m, unit_view(), 0, 0, d);
  EXPECT_EQ(d.items[2].text, "T");
  EXPECT_EQ(d.items[2].x1, 200 - 70);
  EXPECT_EQ(d.items[2].y1, 50 - 75);
  EXPECT_EQ(d.items[2].colour, kMagenta);
  b.block_type = model::BLOCK_SOIL_POLYGON;
  DisplayList soil;
  draw_wall_block(*m, unit_view(), 0, 0, soil);
  EXPECT_EQ(soil.items[2].colour, kGreen);
  DisplayList lit;
  draw_wall_block(*m, unit_view(), 0, 1, lit);
  for (const DrawItem& i : lit.items) EXPECT_EQ(i.colour, kYellow);
  EXPECT_EQ(lit.items.size(), soil.items.size());
}

TEST(LevelLabels, RwlTextsAndOffsets) {
  struct Case {
    double R;
    const char* text;
    int b;
  };
  const Case cases[] = {
      {0, "R.W.L.   0.000", 1180},    {0.6, "R.W.L.  +0.600", 1180},
      {-3.25, "R.W.L.  -3.250", 1180}, {10, "R.W.L. +10.000", 1210},
      {-50, "R.W.L. -50.000", 1210},   {100, "R.W.L.+100.000", 1240},
      {-150, "R.W.L.-150.000", 1240},
  };
  for (const Case& c : cases) {
    const LevelLabel l = rwl_label(c.R);
    EXPECT_EQ(l.text, c.text) << c.R;
    EXPECT_EQ(l.offset, c.b) << c.R;
    EXPECT_EQ(l.text.size(), 14u);
  }
}

TEST(LevelLabels, SampleRwlLineAndLabels) {
  // R.W.L. +0.6 on the block quay sample at its start-up fit: py = (5.8 - 0.6) * 188.164 =
  // 978.45 -> 978; c = 2034 (x of the leftmost content 0), b = 1180: the line runs from
  // c - b - 60 = 794 to c - 45 = 1989, the text at (c - b - 45, py - 170) = (809, 808). The
  // labels come in the order of their levels: the crown 3.0, the R.W.L., the lower limit.
  auto m = load_sample("sample_block_quay");
  ViewState v;
  v.pic_width = 6795, v.pic_height = 6375;
  compute_section_extents(v, *m);
  EditorState editor;
  PageState pages;
  DisplayList d;
  draw_level_labels({*m, v, editor, pages}, d);
  ASSERT_EQ(d.items.size(), 6u);
  EXPECT_EQ(d.items[2].text, "R.W.L.  +0.600");
  EXPECT_EQ(d.items[2].colour, kGreen);
  EXPECT_EQ(d.items[2].x1, 809);
  EXPECT_EQ(d.items[2].y1, 808);
  EXPECT_EQ(lines_of(d)[1], (Seg{794, 978, 1989, 978}));
  EXPECT_EQ(d.items[3].colour, kRed);
  EXPECT_EQ(d.items[0].text, "天端高 3.000");
  EXPECT_EQ(d.items[0].colour, kCyan);
  EXPECT_EQ(d.items[4].text, "下限高 -25.000");
  // Level labels keep the last fit's extent after the block has moved.
  m->wall_blocks[0].polygon.vertex_y[11] = 5;
  DisplayList again;
  draw_level_labels({*m, v, editor, pages}, again);
  EXPECT_EQ(again.items[0].text, "天端高 3.000");
  // Nothing without blocks, the check point neither.
  auto empty = empty_project();
  DisplayList none;
  paint_section({*empty, v, editor, pages}, none);
  EXPECT_TRUE(none.items.empty());
}

// The level labels keep clear of the point markers and numbers of the page shown, on the block
// quay sample at its start-up fit (c = 2034 for its leftmost content x = 0, b = 1180, 188.164
// units a metre), its check point moved out of the way. A label that meets none stays at
// (c - b - 45, py - 170) = (809, py - 170), its line from 794 to c - 45 = 1989. One that meets
// a mark moves left to 30 short of the mark, its 14 (or 12) columns at 105 a column: past an
// action point's box (from c - 45 = 1989) to 1989 - 30 - 1470 = 489; past the check point's
// (from c - 25 = 2009) to 2009 - 30 - 1470 = 509; past a dimension point's number " 1" (from
// c - 190 = 1844) to 1844 - 30 - 1260 = 554; its line drawn out to 15 short of it. With a
// point at -6.8 m (x 2034 - 1279 = 755, its box from 710) the room on the left is gone: the
// label moves up instead, above that point's number (from py - 75) to py - 75 - 30 - 270.
TEST(LevelLabels, KeepClearOfPointMarkersAndNumbers) {
  struct Point {
    int list;  // 0, 1: passive, active action points; 2: an upper dimension point; 3: the check point
    double x, y;
  };
  struct Case {
    const char* name;
    int page;
    std::vector<Point> points;
    const char* moved;  // the label that moves, or none
    int x, dy;          // where its text then stands: x, and y less its level's
  };
  const std::vector<Case> cases = {
      {"passive point at the body's sea-side bottom corner", 6, {{0, 0, -25}}, "下限高 -25.000", 489, -170},
      {"active point on the R.W.L. at the content's edge", 6, {{1, 0, 0.6}}, "R.W.L.  +0.600", 489, -170},
      {"check point on the R.W.L. at the content's edge", 0, {{3, 0, 0.6}}, "R.W.L.  +0.600", 509, -170},
      {"dimension point at the crown's corner", 5, {{2, 0, 3}}, "天端高 3.000", 554, -170},
      {"the points on a page that does not show them", 0, {{0, 0, -25}, {2, 0, 3}}, nullptr, 0, 0},
      {"no room on the left: up", 6, {{0, 0, -25}, {0, -6.8, -25}}, "下限高 -25.000", 809, -75 - 30 - 270},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = load_sample("sample_block_quay");
    for (auto& list : m->conditions.pressure_points) list.count = 0;
    for (auto& list : m->conditions.dimension_points) list.count = 0;
    model::BodyReaction& check = m->conditions.body_reactions[model::CASE_NORMAL];
    check.check_x = 10, check.check_y = -10;
    for (const Point& p : c.points) {
      if (p.list == 3) {
        check.check_x = p.x, check.check_y = p.y;
      } else if (p.list == 2) {
        auto& d = m->conditions.dimension_points[0];
        d.x[d.count] = p.x, d.y[d.count] = p.y, ++d.count;
      } else {
        auto& l = m->conditions.pressure_points[p.list];
        l.x[l.count] = p.x, l.y[l.count] = p.y, ++l.count;
      }
    }
    ViewState v;
    v.pic_width = 6795, v.pic_height = 6375;
    compute_section_extents(v, *m);
    EditorState editor;
    PageState pages;
    pages.shown_page = c.page;
    DisplayList d;
    paint_section({*m, v, editor, pages}, d);
    auto is_label = [](const DrawItem& i) {
      return i.kind == DrawItem::Text && (i.text.starts_with("R.W.L.") || i.text.starts_with("天端高") ||
                                          i.text.starts_with("下限高"));
    };
    // Every marker and number drawn: boxes, texts other than the labels, a dimension point's
    // bar of three strokes.
    std::vector<PictureBox> marks;
    for (const DrawItem& i : d.items) {
      if (i.kind == DrawItem::Rectangle) marks.push_back({i.x1, i.y1, i.x2, i.y2});
      if (i.kind == DrawItem::Text && !is_label(i)) marks.push_back(text_box(i.x1, i.y1, i.text));
      auto stroke = [&](int dy) {
        return std::any_of(d.items.begin(), d.items.end(), [&](const DrawItem& o) {
          return o.kind == DrawItem::Line && o.x1 == i.x1 && o.x2 == i.x2 && o.y1 == i.y1 + dy && o.y2 == o.y1;
        });
      };
      if (i.kind == DrawItem::Line && i.y1 == i.y2 && i.x2 - i.x1 == 30 && stroke(-15) && stroke(15))
        marks.push_back({i.x1, i.y1 - 15, i.x2, i.y1 + 15});
    }
    int labels = 0;
    for (std::size_t k = 0; k + 1 < d.items.size(); ++k) {
      const DrawItem& i = d.items[k];
      if (!is_label(i)) continue;
      ++labels;
      SCOPED_TRACE(i.text);
      const PictureBox box = text_box(i.x1, i.y1, i.text);
      for (const PictureBox& mark : marks) EXPECT_FALSE(box.meets(mark)) << "a mark at " << mark.left << ", " << mark.top;
      const DrawItem& line = d.items[k + 1];  // its level's line, drawn next
      const bool moved = c.moved && i.text == c.moved;
      EXPECT_EQ(i.x1, moved ? c.x : 809);
      EXPECT_EQ(i.y1 - line.y1, moved ? c.dy : -170);
      EXPECT_EQ(line.x1, std::min(794, i.x1 - 15));
      EXPECT_EQ(line.x2, 1989);
    }
    EXPECT_EQ(labels, 3);
  }
}

// Levels close together: the three labels never stand over each other nor over another
// level's line, and read from the top down in the order of their levels. On the block quay
// sample at its start-up fit (188.164 units a metre, its top at y 5.8; c = 2034, b = 1180, so a
// label is wanted at x 809) the crown 3.0 lies at py 526, placed first. An R.W.L. of 2.5 lies at
// py 620: the crown's text above its line (356..626) would cover it, so it moves up to 30 short
// of it: 320..590. The R.W.L.'s text above its own line (450..720) would cover the crown's text
// and line; under it, clear of a text above the same line (reaching 100 below it) by 30, it
// stands at 750 (750..1020). An R.W.L. of 2.9 (0.1 m under the crown) lies at py 545: the
// crown's text goes up to 545 - 30 - 270 = 245, the R.W.L.'s under its line at 545 + 130 = 675.
TEST(LevelLabels, StandClearOfEachOtherWhereLevelsLieClose) {
  struct Case {
    double rwl;
    int rwl_y, crown_y;  // the texts' tops; 0 where not worked by hand
  };
  const Case cases[] = {{2.5, 750, 320}, {2.9, 675, 245}, {3.0, 0, 0},
                        {3.4, 0, 0},     {-24.6, 0, 0},   {-25.0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rwl);
    auto m = load_sample("sample_block_quay");
    m->conditions.water_levels[2] = c.rwl;
    ViewState v;
    v.pic_width = 6795, v.pic_height = 6375;
    compute_section_extents(v, *m);
    EditorState editor;
    PageState pages;
    DisplayList d;
    draw_level_labels({*m, v, editor, pages}, d);
    std::vector<PictureBox> boxes;
    std::vector<int> levels;  // each label's line
    const DrawItem* rwl = nullptr;
    const DrawItem* crown = nullptr;
    for (std::size_t k = 0; k + 1 < d.items.size(); ++k) {
      const DrawItem& i = d.items[k];
      if (i.kind != DrawItem::Text) continue;
      boxes.push_back(text_box(i.x1, i.y1, i.text));
      levels.push_back(d.items[k + 1].y1);
      if (i.text.starts_with("R.W.L.")) rwl = &i;
      if (i.text.starts_with("天端高")) crown = &i;
    }
    ASSERT_EQ(boxes.size(), 3u);
    ASSERT_TRUE(rwl && crown);
    for (std::size_t a = 0; a < boxes.size(); ++a) {
      for (std::size_t b = a + 1; b < boxes.size(); ++b) {
        EXPECT_FALSE(boxes[a].meets(boxes[b])) << a << " / " << b;
        // In level order: the higher level's text above the lower one's.
        EXPECT_LE(levels[a], levels[b]);
        EXPECT_LE(boxes[a].bottom, boxes[b].top) << a << " / " << b;
      }
      for (std::size_t b = 0; b < boxes.size(); ++b)
        if (levels[b] != levels[a]) {
          EXPECT_FALSE(boxes[a].top < levels[b] && levels[b] < boxes[a].bottom)
              << "label " << a << " over the line of " << b;
        }
    }
    if (c.rwl_y != 0) {
      EXPECT_EQ(rwl->x1, 809);
      EXPECT_EQ(rwl->y1, c.rwl_y);
      EXPECT_EQ(crown->x1, 809);
      EXPECT_EQ(crown->y1, c.crown_y);
    }
  }
}

// A section the boxes accept, however wide: the block quay sample (from x 0, levels 3.0 down to
// -25.0) with a 4 x 2 rectangle standing at x 500, 9,990, 9,999 or 10,000.5 (the level 0 to 2).
// The picture frames every block (each corner within the drawing area) and labels the levels
// in their order from the top down: 天端高 3.000, the R.W.L. 0.600, 下限高 -25.000, each text
// clear of the others; a text that had to move off its line is led to it by a line.
TEST(LevelLabels, AWideSectionIsFramedAndLabelledInLevelOrder) {
  for (const double x : {500.0, 9990.0, 9999.0, 10000.5}) {
    SCOPED_TRACE(x);
    auto m = load_sample("sample_block_quay");
    int slot = 0;
    while (m->wall_blocks[slot].block_type != model::BLOCK_EMPTY) ++slot;
    model::WallBlock& b = m->wall_blocks[slot];
    b.block_type = model::BLOCK_RECTANGLE;
    b.polygon.vertex_count = 2;
    b.polygon.vertex_x[0] = 4, b.polygon.vertex_y[0] = 2;
    b.polygon.head.ref_x = x, b.polygon.head.ref_y = 0;
    testing::QuietSink messages;
    ASSERT_TRUE(model::build_block_outline(*m, slot, messages));
    ViewState v;
    v.pic_width = 6795, v.pic_height = 6375;
    compute_section_extents(v, *m);
    for (const auto& [px, py] : {std::pair{0.0, 3.0}, std::pair{0.0, -25.0}, std::pair{x + 4, 2.0},
                                 std::pair{x, 0.0}}) {
      const PicturePoint p = picture_point(v, px, py);
      EXPECT_GE(p.x, 0) << px << ", " << py;
      EXPECT_LE(p.x, v.pic_width) << px << ", " << py;
      EXPECT_GE(p.y, 0) << px << ", " << py;
      EXPECT_LE(p.y, v.pic_height) << px << ", " << py;
    }
    EditorState editor;
    PageState pages;
    DisplayList d;
    draw_level_labels({*m, v, editor, pages}, d);
    std::vector<const DrawItem*> texts;
    for (const DrawItem& i : d.items)
      if (i.kind == DrawItem::Text) texts.push_back(&i);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0]->text, "天端高 3.000");
    EXPECT_EQ(texts[1]->text, "R.W.L.  +0.600");
    EXPECT_EQ(texts[2]->text, "下限高 -25.000");
    for (std::size_t k = 0; k + 1 < texts.size(); ++k) {
      const PictureBox upper = text_box(texts[k]->x1, texts[k]->y1, texts[k]->text);
      const PictureBox lower = text_box(texts[k + 1]->x1, texts[k + 1]->y1, texts[k + 1]->text);
      EXPECT_LE(upper.bottom, lower.top) << k;
    }
    // Each text within the picture, and joined to its line: the line itself runs beside it, or
    // a vertical leader reaches from the text's height to the line.
    for (std::size_t k = 0; k < d.items.size(); ++k) {
      const DrawItem& i = d.items[k];
      if (i.kind != DrawItem::Text) continue;
      EXPECT_GE(i.y1, 0) << i.text;
      EXPECT_LE(i.y1 + kTextHeight, v.pic_height) << i.text;
      ASSERT_LT(k + 1, d.items.size());
      const int line = d.items[k + 1].y1;
      const bool beside = line >= i.y1 - 300 && line <= i.y1 + kTextHeight + 135;
      const bool led = k + 2 < d.items.size() && d.items[k + 2].kind == DrawItem::Line &&
                       d.items[k + 2].x1 == d.items[k + 2].x2 &&
                       std::min(d.items[k + 2].y1, d.items[k + 2].y2) <= std::min(line, i.y1 + kTextHeight) &&
                       std::max(d.items[k + 2].y1, d.items[k + 2].y2) >= std::max(line, i.y1);
      EXPECT_TRUE(beside || led) << i.text;
    }
  }
}

// Which overlays each page shows on the block quay sample (2 passive and 3 active points).
TEST(Overlays, ByPageAndInnerTab) {
  auto m = load_sample("sample_block_quay");
  m->conditions.dimension_points[0].count = 1;
  m->conditions.dimension_points[0].x[0] = 6;
  m->conditions.dimension_points[0].y[0] = 3;
  ViewState v;
  v.pic_width = 6795, v.pic_height = 6375;
  compute_section_extents(v, *m);
  EditorState editor;
  editor.current_block_slot = 0;
  editor.current_side = 1;
  editor.current_point_index = 1;
  PageState pages;
  pages.surface_point_row_count = 2;
  pages.surface_point_rows[0] = {-5, 3};
  pages.surface_point_rows[1] = {0, 3};

  auto count = [&](auto pred) {
    DisplayList d;
    paint_section({*m, v, editor, pages}, d);
    int n = 0;
    for (const DrawItem& i : d.items) n += pred(i) ? 1 : 0;
    return n;
  };
  auto yellow = [](const DrawItem& i) { return i.colour == kYellow; };
  auto blue = [](const DrawItem& i) { return i.colour == kBlue; };
  auto cyan_boxes = [](const DrawItem& i) { return i.kind == DrawItem::Rectangle && i.colour == kCyan; };
  auto cyan_lines = [](const DrawItem& i) { return i.kind == DrawItem::Line && i.colour == kCyan; };
  auto green_lines = [](const DrawItem& i) { return i.kind == DrawItem::Line && i.colour == kGreen; };
  auto green_texts = [](const DrawItem& i) { return i.kind == DrawItem::Text && i.colour == kGreen; };

  struct Case {
    int page, inner_tab;
    BlockEditStep step;
    bool arbitrary;
    int yellow, blue, cyan_boxes, cyan_lines, green_lines, green_texts;
  };
  using S = BlockEditStep;
  // Green texts: the R.W.L. label, the body's label, and the ground-surface numbers on page 3.
  const Case cases[] = {
      {0, 0, S::select, false, 0, 0, 0, 0, 0, 2},
      {1, 0, S::select, false, 7, 0, 0, 0, 0, 2},      // highlight: cross 2, label, 4 lines
      {2, 0, S::base_point, false, 7, 3, 0, 0, 0, 2},  // highlight and the base point's three strokes
      {2, 0, S::edit, false, 0, 0, 0, 0, 0, 2},
      {6, 0, S::select, false, 0, 0, 5, 0, 0, 2},      // both sides' boxes
      {6, 1, S::edit, false, 0, 0, 5, 1, 0, 2},        // and the span of active layer 1
      {3, 0, S::idle, true, 0, 0, 0, 0, 1, 4},         // the ground surface with its numbers
      {4, 0, S::idle, true, 0, 0, 0, 0, 1, 2},         // without numbers on other pages
      {5, 0, S::idle, false, 0, 0, 0, 3, 0, 2},        // the upper dimension point's bar marker
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page * 10 + c.inner_tab);
    pages.shown_page = c.page;
    pages.inner_tab[c.page] = c.inner_tab;
    pages.arbitrary_surface = c.arbitrary;
    editor.block_step = c.step;
    EXPECT_EQ(count(yellow), c.yellow);
    EXPECT_EQ(count(blue), c.blue);
    EXPECT_EQ(count(cyan_boxes), c.cyan_boxes);
    EXPECT_EQ(count(cyan_lines), c.cyan_lines);
    EXPECT_EQ(count(green_lines), c.green_lines);
    EXPECT_EQ(count(green_texts), c.green_texts);
  }
}

TEST(Overlays, SoilLayerSpanNeedsItsLowerPoint) {
  auto m = load_sample("sample_block_quay");
  ViewState v = unit_view();
  EditorState editor;
  editor.current_side = 0;  // two passive points: one layer span, index 0
  PageState pages;
  auto spans = [&](int i) {
    DisplayList d;
    draw_soil_layer_span({*m, v, editor, pages}, i, d);
    return d.items.size();
  };
  EXPECT_EQ(spans(0), 1u);
  EXPECT_EQ(spans(1), 0u);
  EXPECT_EQ(spans(-1), 0u);
}

TEST(Overlays, PressureAndDimensionNumbers) {
  auto m = empty_project();
  auto& p = m->conditions.pressure_points[0];
  p.count = 2;
  p.x[0] = UNSET_COORD;  // a coordinate like any other: every point of the count is drawn
  p.x[1] = 1, p.y[1] = -1;
  auto& d = m->conditions.dimension_points[1];
  d.count = 10;
  for (int j = 0; j < 10; ++j) d.x[j] = j, d.y[j] = 0;
  ViewState v = unit_view();
  EditorState editor;
  PageState pages;
  DisplayList a;
  draw_pressure_points({*m, v, editor, pages}, a);
  // Each point's box and number; the second is number 2, right of it.
  ASSERT_EQ(a.items.size(), 4u);
  EXPECT_EQ(a.items[1].text, "1");
  EXPECT_EQ(a.items[3].text, "2");
  EXPECT_EQ(a.items[3].x1, 200);
  EXPECT_EQ(a.items[3].y1, 25);
  DisplayList b;
  draw_dimension_points({*m, v, editor, pages}, b);
  const auto t = texts_of(b);
  ASSERT_EQ(t.size(), 10u);
  EXPECT_EQ(t[0], " 1");
  EXPECT_EQ(t[9], " 10");
  EXPECT_EQ(b.items[3].x1, -190);
  EXPECT_EQ(b.items.back().x1, 900 - 290);
  EXPECT_EQ(b.items.back().colour, kGreen);
}

}  // namespace
}  // namespace qvt::section
