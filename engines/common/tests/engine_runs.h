#pragma once
// The engine programs run in a work folder as the front end runs them, and a project written
// there as their input by the front end's own model; no test framework, so the whole-chain
// tests (sample_work_folder.h) and the sweep program share it.
#include "common/textfile.h"
#include "frontend/model/messages.h"
#include "frontend/model/project.h"
#include "frontend/model/project_files.h"
#include "frontend/model/snapshots.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <sys/wait.h>

namespace qvt::engine::testing {

// The eight engines in the order the front end runs them.
inline constexpr const char* kEngineChain[] = {"SAVELIN", "PELUDRA", "ZENOBAR", "OSKAVEL",
                                               "VASKUDE", "TOLMIRE", "MERITAN", "JORPELA"};

// Runs a program of the build in dir; its messages go to dir/stderr.txt. The exit code, or -1
// when it did not end normally.
inline int run_engine(const std::filesystem::path& dir, const char* program) {
  const std::string cmd = "cd '" + dir.string() + "' && '" QVT_BIN_DIR "/" + program +
                          "' </dev/null 2>>stderr.txt >/dev/null";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string work_file(const std::filesystem::path& dir, const char* name) {
  return read_file_bytes(dir / name).value_or("");
}

// How the engines' input is written: as a run writes it, through the front end's checks, or
// as a file written elsewhere, without them (for the engines' own refusals of what the front
// end would refuse before a run).
enum class Written { by_the_run, elsewhere };

// The last message the model showed, kept to say why a write stopped.
class LastMessage : public model::MessageSink {
 public:
  void show_message(model::MessageIcon, const std::string&, const std::string& text) override {
    last = text;
  }
  std::string last;
};

// Writes QVTAJKN.CAL, QVTABLK.CAL and QVT_DAT.CST of the project `base` (path without the
// suffix; changed by `change`) into dir. Empty when written, else what stopped it.
inline std::string project_input_error(const std::filesystem::path& dir,
                                       const std::filesystem::path& base,
                                       const std::function<void(model::ProjectModel&)>& change = {},
                                       Written written = Written::by_the_run) {
  auto m = std::make_unique<model::ProjectModel>();
  m->work_folder = dir;
  model::reset_project_to_defaults(*m);
  LastMessage rec;
  if (!model::load_project_files(base.string(), *m, rec))
    return base.string() + " does not load: " + rec.last;
  if (change) change(*m);
  const int code = written == Written::by_the_run ? model::write_engine_input(*m, rec)
                                                  : model::write_project_files(*m, "CAL", true, rec);
  if (code != 0) return "the input is not written (" + std::to_string(code) + "): " + rec.last;
  std::error_code ec;
  std::filesystem::copy_file(std::filesystem::path(QVT_SOURCE_DIR) / "data" / "QVT_DAT.CST",
                             dir / "QVT_DAT.CST",
                             std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) return "QVT_DAT.CST is not copied: " + ec.message();
  return "";
}

}  // namespace qvt::engine::testing
