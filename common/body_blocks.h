#pragma once
// The improved body as the conditions file states it (X, Y, B, Dh1, Dh2) against the body its
// improved-soil blocks (types 6 and 7) build: the blocks' seaward edge against X, their extent
// across against B, their lowest points at the seaward and the landward edge against Dh1 and
// Dh2, and the reference level of every sloped layer against Y, each to half a millimetre.
// The engines compute with both (B for the ground reaction, the blocks for the weights), so
// the front end refuses a project whose two bodies differ before a run, and the engines refuse
// such files; one rule for both sides. Without improved-soil blocks there is nothing to compare.
#include <algorithm>
#include <cmath>
#include <optional>

namespace qvt {

struct BodyStated {
  double ref_x = 0, ref_y = 0, width = 0, dh1 = 0, dh2 = 0;
};

// The stated dimension that differs, in the order the rule compares them.
enum class BodyDimension { x, width, dh1, dh2, y };

struct BodyMismatch {
  BodyDimension which;
  double stated, built;
};

// `each_vertex(visit)` calls visit(x, y) for every vertex of the improved-soil blocks, in
// absolute coordinates; `each_sloped_ref_y(visit)` calls visit(ref_y) for every sloped layer.
template <class EachVertex, class EachSlopedRefY>
std::optional<BodyMismatch> body_blocks_mismatch(const BodyStated& b, EachVertex each_vertex,
                                                 EachSlopedRefY each_sloped_ref_y) {
  // Half the millimetre the pages and the files work to.
  constexpr double kTolerance = 0.0005;
  bool any = false;
  double left = 0, right = 0;
  each_vertex([&](double x, double) {
    left = any ? std::min(left, x) : x;
    right = any ? std::max(right, x) : x;
    any = true;
  });
  if (!any) return std::nullopt;
  // The lowest point of the blocks at the seaward and at the landward edge.
  bool sea_found = false, land_found = false;
  double sea_bottom = 0, land_bottom = 0;
  each_vertex([&](double x, double y) {
    if (std::fabs(x - left) <= kTolerance) {
      sea_bottom = sea_found ? std::min(sea_bottom, y) : y;
      sea_found = true;
    }
    if (std::fabs(x - right) <= kTolerance) {
      land_bottom = land_found ? std::min(land_bottom, y) : y;
      land_found = true;
    }
  });
  const BodyMismatch pairs[] = {
      {BodyDimension::x, b.ref_x, left},
      {BodyDimension::width, b.width, right - left},
      {BodyDimension::dh1, b.dh1, sea_bottom},
      {BodyDimension::dh2, b.dh2, land_bottom},
  };
  for (const BodyMismatch& p : pairs)
    if (!(std::fabs(p.stated - p.built) <= kTolerance)) return p;
  // The reference level Y is the level the sloped layers' vertices are measured from: the front
  // end places every one at (X, Y). It is no level of the body's outline (a new project keeps
  // Y 0 under a body at -15, and a changed Dh leaves it where it was), so it is held to these
  // layers alone; a level layer carries its own bottom as its reference.
  std::optional<BodyMismatch> y;
  each_sloped_ref_y([&](double ref_y) {
    if (!y && !(std::fabs(b.ref_y - ref_y) <= kTolerance))
      y = BodyMismatch{BodyDimension::y, b.ref_y, ref_y};
  });
  return y;
}

}  // namespace qvt
