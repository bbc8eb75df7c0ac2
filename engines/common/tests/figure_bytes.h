#pragma once
// A section figure drawn alone for a test: its file's bytes as the engines write them, with the
// head line and the section figure's size, and a plain state to draw it in.
#include "common/tests/temp_dir.h"
#include "common/textfile.h"
#include "engines/common/figure_file.h"
#include "engines/common/section_figure.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace qvt::engine::testing {

// The bytes of the figure file `draw` writes, "" (and a failure) where it could not be written.
inline std::string section_figure_bytes(const std::function<void(FigureFile&)>& draw) {
  qvt::testing::TempDir dir;
  FigureFile f;
  if (!f.open(dir / "F.PZK", {})) {
    ADD_FAILURE() << "the figure file could not be opened";
    return "";
  }
  f.raw_line("F");
  f.size_line(kSectionFigureSize);
  draw(f);
  if (!f.close({})) {
    ADD_FAILURE() << "the figure file could not be written";
    return "";
  }
  return read_file_bytes(dir / "F.PZK").value_or("");
}

// 100 page units a metre, elevation -10 at page x 3600, x 0 at page y 5000.
inline SectionFigureState plain_section_state() {
  SectionFigureState st;
  st.min_x = 0;
  st.max_x = 20;
  st.min_y = -10;
  st.max_y = 10;
  st.scale = 100;
  st.origin_x = 3600;
  st.origin_y = 5000;
  st.block_top_level = 10;
  st.block_bottom_level = -10;
  return st;
}

}  // namespace qvt::engine::testing
