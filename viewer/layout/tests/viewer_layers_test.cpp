// The report viewer stands on common/ alone: its layout code (viewer/layout) includes and links
// only common/ and itself, and no Qt; its Qt part (viewer/widgets and the program) adds Qt; its
// tests may use all of the viewer. Nothing of the engines or the front end is used. The front
// end's and the engines' own layer tests keep them from using the viewer; only the engines'
// tests (and the data's) may read templates and print data with its Qt-free layout.
#include "common/tests/source_layers.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qvt::viewer {
namespace {

namespace fs = std::filesystem;
using qvt::testing::Place;

const fs::path kRoot = fs::path(QVT_SOURCE_DIR);

const qvt::testing::LayerRule kViewerRule{
    [](const Place& p) { return p.folder == "viewer"; },
    [](const Place& user, const Place& used) {
      if (used.folder == "common") return user.part == Place::tests || used.part == Place::code;
      if (used.folder != "viewer") return false;
      if (user.part == Place::tests) return true;
      if (used.part == Place::tests) return false;
      return user.part == Place::widgets || used.part == Place::code;
    },
    [](const Place& p) { return p.part == Place::code; }};

TEST(ViewerLayers, TheRuleKeepsTheLayoutOffTheEnginesAndTheirTestHelpers) {
  struct Case {
    const char* user;
    const char* used;
    bool allowed;
  };
  const Case cases[] = {
      {"viewer/layout/report.cpp", "common/cp932.h", true},
      {"viewer/layout/report.cpp", "common/tests/temp_dir.h", false},
      {"viewer/layout/report.cpp", "viewer/widgets/page_painter.h", false},
      {"viewer/widgets/page_painter.cpp", "viewer/layout/report.h", true},
      {"viewer/layout/tests/report_test.cpp", "viewer/widgets/page_painter.h", true},
      {"viewer/layout/tests/report_test.cpp", "common/tests/temp_dir.h", true},
      // The engines' template helper reads with the viewer, never the other way round.
      {"viewer/layout/tests/report_test.cpp", "engines/common/tests/report_templates.h", false},
      {"viewer/layout/templates.cpp", "engines/common/print_file.h", false},
      {"viewer/layout/print_data.cpp", "data/tools/make_bearing_data.cpp", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(kViewerRule.may_use(qvt::testing::place_of(c.user), qvt::testing::place_of(c.used)),
              c.allowed)
        << c.user << " using " << c.used;
}

TEST(ViewerLayers, TheViewerUsesOnlyCommonAndQtOnlyInItsWidgets) {
  qvt::testing::expect_includes_follow(kViewerRule, kRoot, {kRoot / "viewer"});
  const auto graph = qvt::testing::read_target_graph(QVT_TARGET_GRAPH);
  ASSERT_TRUE(graph) << "no target graph at " << QVT_TARGET_GRAPH << " (configure again)";
  int libraries = 0;
  for (const qvt::testing::BuildTarget* t : qvt::testing::expect_targets_follow(kViewerRule, *graph))
    libraries += t->type == "STATIC_LIBRARY";
  EXPECT_EQ(libraries, 3) << "the template reader, the layout and the widgets library";
}

}  // namespace
}  // namespace qvt::viewer
