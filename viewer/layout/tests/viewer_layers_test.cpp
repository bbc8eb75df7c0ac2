// The report viewer stands on common/ alone: its layout code (viewer/layout) includes and links
// only common/ and itself, and no Qt; its Qt part (viewer/widgets and the program) adds Qt; its
// tests may use all of the viewer. Nothing of the engines or the front end is used, and the
// front end's and the engines' own layer tests keep them from using the viewer.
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

TEST(ViewerLayers, TheViewerUsesOnlyCommonAndQtOnlyInItsWidgets) {
  qvt::testing::expect_includes_follow(kViewerRule, kRoot, {kRoot / "viewer"});
  const auto graph = qvt::testing::read_target_graph(QVT_TARGET_GRAPH);
  ASSERT_TRUE(graph) << "no target graph at " << QVT_TARGET_GRAPH << " (configure again)";
  int libraries = 0;
  for (const qvt::testing::BuildTarget* t : qvt::testing::expect_targets_follow(kViewerRule, *graph))
    libraries += t->type == "STATIC_LIBRARY";
  EXPECT_EQ(libraries, 2) << "the layout and the widgets library";
}

}  // namespace
}  // namespace qvt::viewer
