// The faces of the wall and lattice bodies that the side adhesion counts, drawn from the
// engine's own face_share for the manual: one panel per pattern and side wall, the face seen
// from outside (across: along the quay line, long walls Ll and the Ls between them; down: the
// short walls' depth Ds and the rest of the body), the improved soil hatched and each band's
// share written beside it. With QVT_DOCS_FIGURES set the figure goes there for
// scripts/pictures.sh to draw (side-adhesion-faces.png); without it the test checks the shares
// the panels show.
#include "common/cp932.h"
#include "common/improvement_pattern.h"
#include "common/tests/temp_dir.h"
#include "common/textfile.h"
#include "engines/common/figure_file.h"
#include "engines/zenobar/side_adhesion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace qvt::zenobar {
namespace {

namespace fs = std::filesystem;

struct Panel {
  int pattern;
  bool own_wall;
  const char* title;
};

const Panel kPanels[] = {
    {PATTERN_WALL, false, "壁式　その側の Ｂｌ＝0（短壁が面まで届く）"},
    {PATTERN_WALL, true, "壁式　その側の Ｂｌ＞0（短壁は面まで届かない）"},
    {PATTERN_LATTICE, true, "格子式　その側の Ｂｌ＞0（前壁・後壁がある）"},
    {PATTERN_LATTICE, false, "格子式　その側の Ｂｌ＝0（前壁・後壁がない）"},
};

// Any share below 1: the long walls' own.
constexpr double kRho = 0.6;

// 45-degree hatching of the rectangle (x1, y1)-(x2, y2), y downward.
void hatch(engine::FigureFile& f, int x1, int y1, int x2, int y2) {
  constexpr int kPitch = 70;
  for (int s = x1 + y1 + kPitch / 2; s < x2 + y2; s += kPitch) {
    const int xa = std::max(x1, s - y2), xb = std::min(x2, s - y1);
    if (xa < xb) f.line(xa, s - xa, xb, s - xb, 0, 1);
  }
}

std::string cp(const std::string& utf8) { return utf8_to_cp932_lossy(utf8); }

std::string share_text(double share) { return share >= 1.0 ? "割合 1" : "割合 Ｌｌ/(Ｌｌ＋Ｌｓ)"; }

void write_faces(const fs::path& path) {
  engine::FigureFile f;
  ASSERT_TRUE(f.open(path, {}));
  f.raw_line("SIDE_ADHESION_FACES");
  f.raw_line(engine::kSectionFigureSize);
  f.text(150, 140, 80, 80, 0, 1, cp("改良体の側面を外から見た図（横：法線方向、縦：深さ。斜線が改良土の接する部分）"));
  // Along the line: Ll, Ls, Ll, Ls, Ll; 13 m across 2405 units.
  const double lengths[] = {3, 2, 3, 2, 3};
  constexpr double kAcross = 185, kDown = 200;  // units per metre
  constexpr int kLeft = 600, kDs = 2, kDl = 5;
  for (int i = 0; i < 4; ++i) {
    const Panel& p = kPanels[i];
    const int y0 = 250 + 1450 * i;
    const int top = y0 + 260, ds = top + kDs * static_cast<int>(kDown),
              bottom = top + kDl * static_cast<int>(kDown);
    f.text(150, y0 + 90, 90, 90, 0, 2, cp(p.title));
    const double upper = face_share(p.pattern, true, p.own_wall, kRho);
    const double lower = face_share(p.pattern, false, p.own_wall, kRho);
    double x = kLeft;
    for (int k = 0; k < 5; ++k) {
      const bool long_wall = k % 2 == 0;
      const int xa = static_cast<int>(x), xb = static_cast<int>(x + lengths[k] * kAcross);
      f.text((xa + xb) / 2 - 45, top - 40, 80, 80, 0, 1, cp(long_wall ? "Ｌｌ" : "Ｌｓ"));
      if (long_wall || upper >= 1.0) hatch(f, xa, top, xb, ds);
      if (long_wall || lower >= 1.0) hatch(f, xa, ds, xb, bottom);
      if (k > 0) f.line(xa, top, xa, bottom, 0, 1);
      x += lengths[k] * kAcross;
    }
    const int right = static_cast<int>(x);
    f.frame(kLeft, top, right, bottom, 0, 2);
    f.line(kLeft, ds, right, ds, 1, 2);
    f.text(150, (top + ds) / 2 + 30, 80, 80, 0, 1, cp("Ｄｓ"));
    f.text(150, (ds + bottom) / 2 + 30, 80, 80, 0, 1, cp("Ｄｓより下"));
    f.text(right + 60, (top + ds) / 2 + 30, 75, 75, 0, 1, cp(share_text(upper)));
    f.text(right + 60, (ds + bottom) / 2 + 30, 75, 75, 0, 1, cp(share_text(lower)));
  }
  ASSERT_TRUE(f.close({}));
}

TEST(DocPictures, SideAdhesionFaces) {
  // What the panels show: the short-wall band and the band below it, per case.
  const double shares[4][2] = {{1, kRho}, {kRho, kRho}, {1, 1}, {1, kRho}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(face_share(kPanels[i].pattern, true, kPanels[i].own_wall, kRho), shares[i][0]) << i;
    EXPECT_EQ(face_share(kPanels[i].pattern, false, kPanels[i].own_wall, kRho), shares[i][1]) << i;
  }
  // The solid bodies offer their whole face.
  for (int pattern : {PATTERN_BLOCK, PATTERN_TANGENT_CIRCLES})
    for (bool above : {true, false}) EXPECT_EQ(face_share(pattern, above, false, kRho), 1.0);

  const char* docs = std::getenv("QVT_DOCS_FIGURES");
  qvt::testing::TempDir scratch;
  const fs::path path = (docs && *docs ? fs::path(docs) : scratch.path()) / "side-adhesion-faces.PZK";
  write_faces(path);
  const auto lines = read_lines(path);
  ASSERT_TRUE(lines);
  int titles = 0;
  for (const std::string& l : *lines)
    for (const Panel& p : kPanels) titles += l == cp(p.title);
  EXPECT_EQ(titles, 4);
}

}  // namespace
}  // namespace qvt::zenobar
