#pragma once
// Side adhesion of the improved body: the vertical force that clay layers touching the land-side
// (active) or sea-side (passive) face transmit to the structure. write_side_adhesion itself is
// declared with the other writers in zenobar_data.h; these are its parts.
#include <limits>
#include <vector>

namespace qvt::zenobar {

// The share of the wall line over which a side face of the body is improved soil, as the
// block weights build it. In the wall and lattice patterns the long walls (share `rho` =
// Ll / (Ll + Ls)) cross the whole width and meet both faces at every depth; between them the
// wall pattern has a short wall in the top Ds only, which reaches a face where that side's Bl
// is 0 (`own_wall` false), and the lattice pattern has the top Ds improved over the whole width
// and, below it, a wall along each face of width Bl (none where Bl is 0). The block and
// tangent-circle bodies are solid: 1. The side adhesion acts only where clay meets improved
// soil.
double face_share(int pattern, bool above_short_wall_bottom, bool own_wall, double rho);

// The index of the first soil layer of the side (ADHESION_ACTIVE / ADHESION_PASSIVE) whose top
// lies within 0.001 of `level`, or -1.
int find_soil_layer(double level, int side);

// The top of the improved body at the side's edge and the clay layers of the side that begin
// above it, in layer order. Without an improved-soil block there is no edge: its level is minus
// infinity, below every layer.
struct SideExtent {
  double edge_level = -std::numeric_limits<double>::infinity();
  std::vector<int> layers;
};
SideExtent body_side_extent(int side);

}  // namespace qvt::zenobar
