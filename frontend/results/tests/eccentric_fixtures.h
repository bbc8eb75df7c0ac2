#pragma once
// A sand check worked by hand: CAL_HEN.DAT of a block quay and a chart of three straight curves
// x + y = 30, 50, 70 labelled 20, 10, 5, written into a work folder.
#include "common/cp932.h"
#include "common/eccentric_summary.h"
#include "common/print_writer.h"
#include "common/result_chain_base.h"
#include "common/shipped_template_fields.h"
#include "common/textfile.h"
#include "common/unit_rounding.h"
#include "frontend/results/eccentric_load_file.h"

#include <bit>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qvt::results::fixtures {

// The summary page's eccentric row as the run leaves it (both cases, the hand-over written),
// through the print data writer: its records, without line ends.
inline std::vector<std::string> summary_row_not_made() {
  std::vector<std::string> records;
  PrintDataWriter writer(PrintText::cp932, shipped_template_fields(),
                         [&](std::string_view line) { records.emplace_back(line); });
  write_eccentric_summary(writer, eccentric_summary_not_made(true, true));
  return records;
}

// V 4000 / 3500, H 600 / 700, Mr 60000 / 52000, B 20, e 2 / 3, gamma 10: tan(theta) 0.150 / 0.200,
// 2e/B 0.200 / 0.300. The title holds a comma.
inline std::string eccentric_load_text() {
  return utf8_to_cp932_lossy("26,3,8,7,5,9,砂地盤の岸壁,第2案") +
         "\r\n4000.000000,3500.000000\r\n600.000000,700.000000\r\n60000.000000,52000.000000\r\n"
         "20.000000\r\n2.000000,3.000000\r\n0.200000,0.300000\r\n2.000000\r\n30.000000\r\n"
         "10.000000\r\n150.000000\r\n250.000000,300.000000\r\n";
}

// V 2000, H 300, B 20, e 2, 2e/B 0.2, k 5, c0 100, q0 30, maximum reaction 150 (both cases alike
// but the seismic reaction 160), a title with a comma.
inline std::string clay_hand_over(const std::string& max_reaction = "150.000000") {
  return utf8_to_cp932_lossy("26,3,8,7,5,9,粘土地盤の岸壁,第1案") +
         "\r\n2000.000000,2000.000000\r\n300.000000,500.000000\r\n30000.000000,30000.000000\r\n"
         "20.000000\r\n2.000000,3.000000\r\n0.200000,0.300000\r\n5.000000\r\n100.000000\r\n"
         "18.000000\r\n30.000000\r\n" +
         max_reaction + ",160.000000\r\n";
}

inline std::string hand_chart_text() {
  return "3\r\n20,2,15,15\r\n0,30\r\n30,0\r\n10,2,25,25\r\n0,50\r\n50,0\r\n"
         "5,2,35,35\r\n0,70\r\n70,0\r\n";
}

// CAL_ANS.DAT as the chain leaves it (5,600 bytes): the base with the given force summaries and
// body width, the later engines' parts (not read by the pages) zeros.
inline std::string force_summary_bytes(const std::array<ForceSummarySlots, 2>& cases,
                                       double body_width) {
  std::string out;
  auto put = [&](double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
  };
  for (int i = 0; i < 16; ++i) put(0.0);
  for (const ForceSummarySlots& c : cases)
    for (double v : c) put(v);
  put(body_width);
  put(0.0);
  put(0.0);
  out.resize(result_chain_size(ChainStage::internal_stability), '\0');
  return out;
}

// Force summaries that add up to a hand-over's sums: V all effective weight, H all active
// earth pressure, Mr all the weight's moment, and Mo (as the active earth pressure's moment)
// Mr - V (B/2 + e), so that |(Mr - Mo)/V - B/2| is the hand-over's e.
inline std::array<ForceSummarySlots, 2> summaries_of(const EccentricLoad& f) {
  std::array<ForceSummarySlots, 2> cases{};
  for (int c = 0; c < 2; ++c) {
    ForceSummarySlots& s = cases[static_cast<std::size_t>(c)];
    s[FS_EFFECTIVE_WEIGHT] = f.vertical_force[c];
    s[FS_EFFECTIVE_WEIGHT_WITHOUT_UNIMPROVED] = f.vertical_force[c];
    s[FS_ACTIVE_HORIZONTAL_FORCE] = f.horizontal_force[c];
    s[FS_EFFECTIVE_WEIGHT_MOMENT] = f.resisting_moment[c];
    s[FS_ACTIVE_HORIZONTAL_MOMENT] = round_to_unit(
        f.resisting_moment[c] - f.vertical_force[c] * (f.body_width / 2 + f.eccentricity[c]),
        0.001, 0);
  }
  return cases;
}

// Writes a hand-over CAL_HEN.DAT and, beside it, the force summaries of CAL_ANS.DAT its sums
// were made of, as a run leaves them; a hand-over that cannot be read gets none.
inline void write_hand_over(const std::filesystem::path& path, const std::string& text) {
  write_file_bytes(path, text);
  std::error_code ec;
  std::filesystem::remove(path.parent_path() / kResultChainFileName, ec);
  std::optional<EccentricLoad> f = read_eccentric_load_file(path, 1);
  if (!f) f = read_eccentric_load_file(path, 0);
  if (f)
    write_file_bytes(path.parent_path() / kResultChainFileName,
                     force_summary_bytes(summaries_of(*f), f->body_width));
}

inline void write_work_folder(const std::filesystem::path& folder) {
  write_hand_over(folder / "CAL_HEN.DAT", eccentric_load_text());
  for (const char* name : {"FAI30.CSV", "FAI35.CSV", "FAI40.CSV", "FAI45.CSV"})
    write_file_bytes(folder / name, hand_chart_text());
}

}  // namespace qvt::results::fixtures
