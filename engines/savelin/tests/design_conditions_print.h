#pragma once
// The design conditions report of a condition data set, as the print data lines SAVELIN writes
// (its end record included).
#include "common/tests/temp_dir.h"
#include "common/textfile.h"
#include "engines/savelin/savelin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qvt::savelin::testing {

inline std::vector<std::string> design_conditions_print_lines(const engine::ConditionData& d) {
  qvt::testing::TempDir dir;
  engine::PrintFile f;
  EXPECT_TRUE(f.open(dir / "DM0000JK.PDT", {}));
  write_design_conditions(d, f);
  EXPECT_TRUE(f.close({}));
  return split_lines(read_file_bytes(dir / "DM0000JK.PDT").value_or(""));
}

}  // namespace qvt::savelin::testing
