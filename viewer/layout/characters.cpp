/*
 * Splits UTF-8 text into characters and counts the grid columns they take, so the layout can put
 * each character at its own column instead of relying on font metrics.
 */
#include "common/cp932.h"
#include "common/print_writer.h"
#include "viewer/layout/draw_list.h"

namespace qvt::viewer {

std::vector<std::string> utf8_characters(std::string_view s) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t n = 1;
    if (b >= 0xF0 && b <= 0xF4) n = 4;
    else if (b >= 0xE0) n = 3;
    else if (b >= 0xC2 && b <= 0xDF) n = 2;
    // A sequence that would run past the end, or whose following bytes are not continuation bytes,
    // falls back to one byte. Any byte string therefore splits without loss: "\xE3A" gives two
    // one-byte pieces.
    if (i + n > s.size()) n = 1;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) n = 1;
    out.emplace_back(s.substr(i, n));
    i += n;
  }
  return out;
}

int character_columns(std::string_view c) { return utf8_character_columns(c); }

int text_columns(std::string_view utf8) {
  int n = 0;
  for (const std::string& c : utf8_characters(utf8)) n += character_columns(c);
  return n;
}

}  // namespace qvt::viewer
