// The whole-chain section tests' use of the workings (page_workings.h): what a varied section's
// pages must show, so that it still reaches the branch it was made for. Each section's test
// (report_coverage_model_test.cpp, over all_sections() of report_sections.h) works every page
// of its report with check_workings.
//
// Each section's work folder (print data and report.pdf) stays in build/report_runs/NAME, to look
// at the pages.
#pragma once
#include "data/tests/page_workings.h"
#include "data/tests/report_sections.h"

#include <map>
#include <string>
#include <vector>

namespace {

using namespace qvt::report_testing;

// ---------------------------------------------------------------------------------------------
// The sections

// What a varied section's pages must show, so that it still reaches the branch it was made for.
const std::map<std::string, std::vector<std::string>> kReaches = {
    {"shear_beyond_reaction", {"せん断面は地盤反力の幅の外", "R ＝ (q1 ＋ qe)・0.5・Be・r"}},
    {"short_walls_deeper", {"Hs ＝ H － dl ＝ 5.000 － 2.000 ＝ 3.000 m"}},
    {"clay_beyond_range", {"実用式の適用範囲外のため 0 とする"}},
    {"lattice_cell", {"14.181818", "部分接地"}},
    {"kh_three_decimals", {"143.100×0.144"}},
    {"sea_layers_14", {"Σγ・h ＝ 9.000×0.350", "q0 ＝ Σγ・h ＝ 9.000×0.350", "＋ 10.300×0.450 ＝ 48.315 kN/m"}},
    {"caps_on_the_plane",
     {"P ＝ Σγ・h ＝ 14.000×0.500", "＋ 16.000×0.500 ＋ 16.500×0.500", "＝ 63.000 kN/m"}},
    {"caps_on_the_line",
     {"Po ＝ Σγ・h ＝ 14.000×0.500", "＋ 16.000×0.500 ＋ 16.500×0.500", "＝ 63.000 kN/m"}},
    {"resultant_beyond_heel", {"地盤反力の検討〈常  時〉は計算できませんでした。"}},
    // eL = 17.999/2 - 1.420 - 8.999 = -1.4195, in the list and in q1's and q2's workings.
    {"lattice_odd_width",
     {"B/2 ＋ e － D ＝  -1.4195", "3140.772×1.4195/428.333407×(17.999 － 8.999)"}},
    // cb = 20 + 4 × (-25 - (-15)) = -20 at the base: neither a resistance nor a capacity.
    {"cohesion_below_base",
     {"滑動の検討〈常  時〉は計算できませんでした。", "支持力の検討〈常  時〉は計算できませんでした。",
      "(cb = -20.000 kN/m2)"}},
    // Mo = 3695.457 - 4000 = -304.543: the overturning page lists the moments, no factor.
    {"landward_force", {"転倒の検討〈常  時〉は計算できませんでした。", "-304.543"}},
    {"landward_force_large",
     {"滑動の検討〈常  時〉は計算できませんでした。", "転倒の検討〈常  時〉は計算できませんでした。"}},
    {"lattice_toe_pull", {"＜ 0：前端（つま先）が引張り", "地盤反力の検討〈常  時〉は計算できませんでした。"}},
    {"kern_edge",
     {"後端の式の値 -0.038 kN/m2 は丸めによる負の値です。", "合力は核の縁にあり"}},
    // The backfill's γ' 10.0 at the ground's top +3.0 and the seabed's 9.0 at -10.0, kh 0.10.
    {"depth_formula_rwl_top",
     {"標高   3.000 m：k' ＝ 20.000／(20.000 － 10.0)×0.10 ＝ 0.2000 → 0.20",
      "標高 -10.000 m：k' ＝ 19.000／(19.000 － 10.0)×0.10 ＝ 0.2111 → 0.21"}},
};

}  // namespace
