#pragma once
// The terms of the eccentric check's sums. CAL_HEN.DAT hands over only V, H, Mr and e; the
// force summaries of the same run's CAL_ANS.DAT hold the forces and moments they were summed
// from, so the check's pages can print every term, and Mo, and work V, H, tanθ and e in
// numbers.
#include "common/result_chain_base.h"
#include "frontend/results/eccentric_load_file.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>

namespace qvt::results {

struct EccentricTerms {
  std::array<ForceSummarySlots, 2> summaries{};     // [case]
  std::array<double, 2> overturning_moment{};   // Mo, rounded to 0.001 as e was worked with it
  // Whether the ground reaction page's V takes the passive earth pressure's vertical component
  // (the calculation's option), for what the page says of that page's e.
  bool reaction_takes_passive_vertical = true;
};

// Reads the force summaries of CAL_ANS.DAT in `folder` and holds them to the hand-over `load`
// of the same run: for each checked case (the seismic one only when seismic_check is not 0)
// the sums V, H and Mr of the terms, rounded as the internal stability engine rounds them, give
// the hand-over's values, the body width is the hand-over's, and e worked from Mr, Mo, V and B
// gives the hand-over's e. Any other file (missing, short, a real that is no number, the file
// of another run) gives the message that says so, never terms that do not add up.
struct EccentricTermsRead {
  std::optional<EccentricTerms> terms;
  std::string message;  // when terms is empty
};
EccentricTermsRead read_eccentric_terms(const std::filesystem::path& folder,
                                        const EccentricLoad& load, int seismic_check);

inline constexpr const char* kForceSummaryUnreadableMessage =
    "計算結果ﾌｧｲﾙ(CAL_ANS.DAT)が読み込み出来ません。";
inline constexpr const char* kForceSummaryOtherRunMessage =
    "計算結果ﾌｧｲﾙ(CAL_ANS.DAT)の力とモーメントが、偏心傾斜荷重の計算結果ﾌｧｲﾙ(CAL_HEN.DAT)の"
    "合力と合いません（別の計算の結果です）。計算をやり直してください。";

// The working the pages print in section (1) (UTF-8 with the viewer's sub- and superscript
// escapes): the sum of V in symbols (W_s stands apart where the body holds unimproved soil
// between its walls, as on the ground reaction page), then each sum in numbers up to its value,
// as the text after the template's "＝".
struct EccentricLoadWorking {
  std::string vertical_symbols;    // "V ＝ W ＋ ..."
  std::string vertical_numbers;    // "3078.480 ＋ 56.640 ＋ ... ＝ 3197.596 kN/m"
  std::string horizontal_numbers;  // P_AH, P_W, H_K, P_OH, P_DW
  // The passive earth pressure, left out of V and H (its horizontal component's moment is in
  // Mr): |P_PV| as the ground reaction page prints it, and P_P.
  double passive_vertical = 0.0;
  double passive_horizontal = 0.0;
  std::string tan_theta;           // "H/V" in numbers: "845.809/3197.596"
  std::string resisting_numbers;   // M_W, M_AV, M_F, M_OV, M_P
  std::string overturning_numbers; // M_K, M_RW, M_AH, M_OH, M_DW
  std::string eccentricity;        // "|(Mr － Mo)/V － B/2|" in numbers, "＝ e m"
  std::string ratio;               // "2e/B" in numbers: "2×1.419/18.000"
  // How the ground reaction page's e = B/2 - x stands to this e, saying only what differs:
  // its sign where the resultant lies landward of the middle, its value where that page's V
  // takes a passive vertical component that this V leaves out.
  std::string eccentricity_note;
};
EccentricLoadWorking eccentric_load_working(const EccentricLoad& load, const EccentricTerms& terms,
                                            int load_case);

}  // namespace qvt::results
