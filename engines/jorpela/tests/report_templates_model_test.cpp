// The shipped samples (data/samples/) through the eight engines and the eccentric inclined load
// check's OK: every page of the external stability, internal stability, summary and eccentric
// reports names a shipped (or generated) template, every field it writes has a place there, and
// every place of the templates the samples name is written by some page.
#include "engines/common/tests/report_templates.h"
#include "common/textfile.h"
#include "engines/common/tests/sample_work_folder.h"
#include "frontend/model/display_text.h"
#include "frontend/results/clay_check.h"
#include "frontend/results/sand_check.h"
#include "frontend/results/tests/fitting_clay_classes.h"
#include "frontend/results/tests/message_recorder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <regex>

namespace qvt::jorpela {
namespace {

namespace fs = std::filesystem;
using engine::testing::kEngineChain;
using engine::testing::run_engine;

// The eccentric check of the sample's bearing layer, confirmed as the engineer would: the chart
// of the layer's φ (sand), the classes that fit the ratios (clay).
void confirm_eccentric_check(const fs::path& dir, const fs::path& base, bool sandy) {
  auto m = std::make_unique<model::ProjectModel>();
  model::reset_project_to_defaults(*m);
  model::testing::Recorder rec;
  ASSERT_TRUE(model::load_project_files(base.string(), *m, rec));
  const model::ProjectConditions& pc = m->conditions;
  const auto& fs = pc.safety_factors;
  results::testing::Recorder sink;
  if (sandy) {
    results::SandCheck check;
    ASSERT_EQ(check.load(dir, QVT_BIN_DIR, pc.seismic_check, pc.bearing_layer.phi,
                         {fs[0][2], fs[1][2]}, sink),
              results::SandCheck::Load::ready);
    ASSERT_TRUE(check.ok(sink)) << (sink.texts.empty() ? "" : sink.texts.front());
  } else {
    results::ClayCheck check;
    ASSERT_EQ(check.load(dir, QVT_BIN_DIR, pc.seismic_check, {fs[0][2], fs[1][2]}, sink),
              results::ClayCheck::Load::ready);
    for (int c = 0; c < (pc.seismic_check ? 2 : 1); ++c) {
      check.enter_row(c);
      const results::ClayCheckRow& r = check.row(c);
      const auto classes = results::testing::fitting_clay_classes(
          model::leading_number(r.tan_theta_text), model::leading_number(r.ratio_text),
          model::leading_number(r.strength_text));
      for (int list = 0; list < results::kClayListCount; ++list)
        check.choose_class(list, classes[list]);
    }
    ASSERT_TRUE(check.ok(sink)) << (sink.texts.empty() ? "" : sink.texts.front());
  }
}

struct Sample {
  const char* name;
  bool sandy;
};
constexpr Sample kSamples[] = {{"sample_block_rectangle_sand", true},
                               {"sample_wall_caisson_clay", false},
                               {"sample_circle_counterfort_sand", true},
                               {"sample_lattice_block_clay", false}};

// The sample's whole report in dir: the eight engines, then the eccentric check's OK.
void prepare_sample(const fs::path& dir, const Sample& s) {
  const fs::path base = fs::path(QVT_SOURCE_DIR) / "data" / "samples" / s.name;
  engine::testing::write_project_input(dir, base);
  for (const char* program : kEngineChain) ASSERT_EQ(run_engine(dir, program), 0) << program;
  confirm_eccentric_check(dir, base, s.sandy);
}

TEST(ReportTemplates, TheSamplesStabilityAndEccentricPagesFillTheirTemplates) {
  qvt::testing::TemplateCoverage coverage;
  // The reports of these pages: sliding to pull-out of both cases, the summary, the eccentric
  // check.
  const std::regex ours(R"(DM[01]0[3-9][A-Z]{3}\.PDT|DMMCALAS\.PDT)");
  for (const Sample& s : kSamples) {
    SCOPED_TRACE(s.name);
    qvt::testing::TempDir dir;
    prepare_sample(dir.path(), s);
    if (::testing::Test::HasFatalFailure()) return;
    int reports = 0;
    for (const auto& e : fs::directory_iterator(dir.path())) {
      const std::string name = e.path().filename().string();
      if (!std::regex_match(name, ours)) continue;
      ++reports;
      coverage.check(std::string(s.name) + " " + name, read_lines(e.path()).value_or(std::vector<std::string>{}),
                     dir.path());
    }
    // Sliding, overturning, reaction, bearing, eccentric and toe or internal stress in both
    // cases, and the summary; every sample but the tangent circles has a shear report too.
    EXPECT_GE(reports, 13) << "reports of the sample";
  }
  // The clay page's sentence where qa and qmax cannot be compared (54): every sample's qmax is
  // computed; the clay check's own tests write the page without one (ClayCheck tests).
  // The pull-out notes of a face on the boundary of two layers that takes the weaker layer's
  // cohesion (58, 59): no sample's boundary gives a weaker face; the pull-out tests write them
  // (Pullout.AFaceOnTheBoundaryOfTwoLayersTakesTheWeakerCohesion).
  coverage.expect_every_place_written({{"QVT_HKG2.PFM", {qvt::results::kClayUncomparedField}},
                                       {"JJ_NUK06.PFM", {58, 59}},
                                       {"JJ_NUK07.PFM", {58, 59}},
                                       {"JJ_NUK16.PFM", {58, 59}},
                                       {"JJ_NUK17.PFM", {58, 59}}});
  for (const char* page : {"QVT_HKG1.PFM", "QVT_HKG2.PFM", "JJ_NUK01.PFM", "JJ_NUK17.PFM",
                           "CAL_ANS1.PFM", "CAL_ANS2.PFM", "CAL_ANS3.PFM", "CAL_ANS4.PFM",
                           "CAL_ANSE.PFM"})
    EXPECT_TRUE(coverage.named().count(page)) << page << " is named by no sample";
}

// The text of a page as compared: no blanks (the layout spaces the columns), no rules (the
// box-drawing characters and a "─" field are drawn as lines, not as text).
std::string squeezed(const std::string& utf8) {
  std::string out;
  for (std::size_t k = 0; k < utf8.size();) {
    const unsigned char b = static_cast<unsigned char>(utf8[k]);
    const std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    const std::string ch = utf8.substr(k, n);
    k += n;
    if (ch == " " || ch == "\t" || ch == "\r" || ch == "　") continue;
    if (n == 3 && static_cast<unsigned char>(ch[0]) == 0xE2 && static_cast<unsigned char>(ch[1]) == 0x94)
      continue;  // U+2500..U+253F
    if (n == 3 && static_cast<unsigned char>(ch[0]) == 0xE2 && static_cast<unsigned char>(ch[1]) == 0x95 &&
        static_cast<unsigned char>(ch[2]) <= 0xBF)
      continue;  // U+2540..U+257F
    out += ch;
  }
  return out;
}

bool is_number(const std::string& text) {
  static const std::regex kNumber(R"(\s*-?\d+(\.\d+)?\s*)");
  return std::regex_match(text, kNumber);
}

// What the engineer reads: the samples' reports laid out by the report viewer into a PDF, and
// its text. On every page of the external stability and eccentric reports each line of a
// template that carries a number reads, in the PDF's text, as the template line with its
// fields filled: every number beside its label and unit, on the page of its report (the page
// header names the report and its case). Runs against the viewer of the build (bin/PRANDEL)
// and pdftotext; without either it is skipped.
TEST(ReportTemplates, TheSamplesExternalStabilityAndEccentricNumbersReadBesideTheirLabelsInThePdf) {
  const fs::path viewer = fs::path(QVT_BIN_DIR) / "PRANDEL";
  if (!fs::exists(viewer)) GTEST_SKIP() << "no report viewer at " << viewer;
  if (std::system("pdftotext -v >/dev/null 2>&1") != 0) GTEST_SKIP() << "no pdftotext";
  const std::regex reports(R"(DM[01]0[3-6][A-Z]{3}\.PDT)");
  for (const Sample& s : kSamples) {
    SCOPED_TRACE(s.name);
    qvt::testing::TempDir dir;
    prepare_sample(dir.path(), s);
    if (::testing::Test::HasFatalFailure()) return;
    const std::string cmd = "cd '" + dir.path().string() + "' && QT_QPA_PLATFORM=offscreen '" +
                            viewer.string() + "' /PDF out.pdf >viewer.txt 2>&1 && pdftotext -layout out.pdf out.txt";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << read_file_bytes(dir / "viewer.txt").value_or("");
    std::vector<std::vector<std::string>> pages;  // squeezed lines of each page
    std::string text = read_file_bytes(dir / "out.txt").value_or("");
    for (std::size_t start = 0; start <= text.size();) {
      const std::size_t ff = text.find('\f', start);
      std::vector<std::string> page;
      for (const std::string& l : split_lines(text.substr(start, ff == std::string::npos ? std::string::npos : ff - start)))
        if (!squeezed(l).empty()) page.push_back(squeezed(l));
      pages.push_back(page);
      if (ff == std::string::npos) break;
      start = ff + 1;
    }
    int checked = 0;
    for (const auto& e : fs::directory_iterator(dir.path())) {
      const std::string name = e.path().filename().string();
      if (!std::regex_match(name, reports)) continue;
      const std::vector<std::string> lines = read_lines(e.path()).value_or(std::vector<std::string>{});
      ASSERT_GE(lines.size(), 3u) << name;
      // The report's pages: those whose header is its title and case.
      const std::string title = squeezed(cp932_to_utf8_lossy(lines[0]));
      std::vector<const std::vector<std::string>*> own;
      for (const auto& page : pages)
        if (!page.empty() && page.front() == title) own.push_back(&page);
      ASSERT_FALSE(own.empty()) << name << ": no page headed " << title;
      for (const qvt::testing::Placement& p : qvt::testing::placements_of(lines)) {
        const auto text_of = read_file_bytes(qvt::testing::shipped_templates_dir() / p.name);
        if (!text_of) continue;  // a generated notice: its own text
        const qvt::testing::ReportTemplate t = qvt::testing::parse_report_template(*text_of, p.name);
        const std::map<int, std::string>& fields = p.fields;
        for (int line = 0; line < t.height; ++line) {
          bool numeric = false;
          for (const viewer::FieldSlot& slot : t.layout.fields) {
            const auto it = fields.find(slot.number);
            if (slot.line == line && it != fields.end() && is_number(it->second)) numeric = true;
          }
          if (!numeric) continue;
          const std::string want = squeezed(qvt::testing::filled_grid_line(t.layout, line, fields));
          bool found = false;
          for (const auto* page : own)
            for (const std::string& l : *page) found = found || l.find(want) != std::string::npos;
          EXPECT_TRUE(found) << name << " " << p.name << ": the line \"" << want
                             << "\" is not on its pages";
          ++checked;
        }
      }
    }
    EXPECT_GT(checked, 100) << "lines with numbers checked";
  }
}

}  // namespace
}  // namespace qvt::jorpela
