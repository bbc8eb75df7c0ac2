#pragma once
// A section's whole chain run in its work folder (the eight engines as processes, then
// PRANDEL /PDF) and its report laid out as PRANDEL lays it out, read as the text of each page.
// No test framework: the whole-chain tests (report_sections.h) and the sweep (sweep.cpp) share
// it.
#include "common/textfile.h"
#include "engines/common/tests/engine_runs.h"
#include "viewer/layout/report.h"
#include "viewer/layout/templates.h"
#include "viewer/layout/tests/whole_report.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace qvt::report_testing {

namespace fs = std::filesystem;
using qvt::engine::testing::kEngineChain;
using qvt::engine::testing::run_engine;

struct Outcome {
  std::vector<std::string> failures;  // engines that stopped, with their messages
  std::string viewer_messages;        // PRANDEL's standard error
  int viewer_exit = -1;
};

// The eight engines and PRANDEL /PDF in dir.
inline Outcome run_chain(const fs::path& dir) {
  Outcome out;
  for (const char* engine : kEngineChain) {
    const int code = run_engine(dir, engine);
    if (code != 0) {
      out.failures.push_back(std::string(engine) + " exit " + std::to_string(code) + ": " +
                             qvt::engine::testing::work_file(dir, "stderr.txt"));
      return out;
    }
  }
  const std::string cmd = "cd '" + dir.string() + "' && QT_QPA_PLATFORM=offscreen '" QVT_BIN_DIR
                          "/PRANDEL' /PDF report.pdf </dev/null >/dev/null 2>viewer.txt";
  const int status = std::system(cmd.c_str());
  out.viewer_exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // Qt's own note on a machine without a runtime folder is no message of the viewer.
  const std::string messages = qvt::engine::testing::work_file(dir, "viewer.txt");
  for (const std::string& line : qvt::split_lines(messages))
    if (!line.empty() && line.rfind("QStandardPaths: ", 0) != 0) out.viewer_messages += line + "\n";
  return out;
}

// The source tree's templates: a template deleted there is gone for the test whatever copy a
// build folder still holds.
inline const fs::path& shipped_folder() {
  static const fs::path p = fs::path(QVT_SOURCE_DIR) / "data" / "templates";
  return p;
}

// A section's whole report as PRANDEL lays it out.
inline qvt::viewer::Report laid_out_report(const fs::path& dir) {
  return qvt::viewer::layout_report(
      qvt::viewer::print_data_files(dir),
      {{dir, shipped_folder()}, {dir, fs::path(QVT_BIN_DIR) / "figures"}});
}

// The grid lines of a laid-out page as text, each character at its column (after a value set
// narrower, the text after it as far on as the value's characters reach, a blank between them
// where the page leaves one: " 20233.457 kN/m2" set into eight columns before the blank of
// "{13~~~~} kN/m2" reads so, not "20233.457kN/m2").
inline std::vector<std::string> page_lines(const qvt::viewer::Page& page) {
  std::vector<const qvt::viewer::TextItem*> items;
  for (const qvt::viewer::TextItem& t : page.texts)
    if (t.grid_line >= 0 && t.grid_column >= 0) items.push_back(&t);
  std::stable_sort(items.begin(), items.end(), [](const auto* a, const auto* b) {
    return a->grid_line != b->grid_line ? a->grid_line < b->grid_line
                                        : a->grid_column < b->grid_column;
  });
  std::vector<std::string> lines;
  std::vector<int> ends;
  std::vector<double> reaches;  // where the last text ends on the page, in grid columns
  for (const qvt::viewer::TextItem* t : items) {
    const auto line = static_cast<std::size_t>(t->grid_line);
    if (lines.size() <= line)
      lines.resize(line + 1), ends.resize(line + 1, 0), reaches.resize(line + 1, 0);
    const int columns = qvt::viewer::text_columns(t->text);
    if (ends[line] < t->grid_column) lines[line].append(t->grid_column - ends[line], ' ');
    // A value set narrower takes fewer grid columns than its characters: what follows it in its
    // line is kept apart from it by a blank, as on the page.
    else if ((ends[line] > t->grid_column || reaches[line] + 0.5 <= t->grid_column) &&
             !lines[line].empty() && lines[line].back() != ' ')
      lines[line] += ' ';
    lines[line] += t->text;
    ends[line] = std::max(ends[line], t->grid_column) + columns;
    reaches[line] = t->grid_column + columns * t->column_width / qvt::viewer::kColumnWidth;
  }
  return lines;
}

}  // namespace qvt::report_testing
