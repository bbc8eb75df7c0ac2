#pragma once
// A work folder for the engines' process tests: a shipped sample (or a change of it) written
// as the engines' input by the front end's own model, and the engine programs run in it as the
// front end runs them. Only tests named *_model_test.cpp include this (they link the model).
#include "common/tests/temp_dir.h"
#include "engines/common/tests/engine_runs.h"
#include "common/textfile.h"
#include "frontend/model/project.h"
#include "frontend/model/project_files.h"
#include "frontend/model/snapshots.h"
#include "frontend/model/tests/model_test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <sys/wait.h>

namespace qvt::engine::testing {

// Writes QVTAJKN.CAL, QVTABLK.CAL and QVT_DAT.CST of the project `base` (path without the
// suffix; changed by `change`) into dir.
inline void write_project_input(const std::filesystem::path& dir, const std::filesystem::path& base,
                                const std::function<void(model::ProjectModel&)>& change = {},
                                Written written = Written::by_the_run) {
  ASSERT_EQ(project_input_error(dir, base, change, written), "");
}

// The same for a test section (common/tests/sections/<sample>).
inline void write_sample_input(const std::filesystem::path& dir, const char* sample,
                               const std::function<void(model::ProjectModel&)>& change = {},
                               Written written = Written::by_the_run) {
  write_project_input(
      dir, std::filesystem::path(QVT_SOURCE_DIR) / "common" / "tests" / "sections" / sample, change,
      written);
}

}  // namespace qvt::engine::testing
