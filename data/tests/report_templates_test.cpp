// The shipped report templates (data/templates/*.PFM) and figures (data/figures/*.PZK): every
// template keeps the template format, the earth pressure, block division and condition-figure
// reports of the samples find a place for every field they write, every figure a page names is
// shipped or written, and the shipped figures are the generator's output.
//
// Templates and print data are read by the report viewer's readers; the rules it lets pass
// (grid lines no wider than 100 columns in CP932 widths, at most 60 of them, the figure inside
// the grid) are the shared test helper's.
#include "common/cp932.h"
#include "common/tests/temp_dir.h"
#include "engines/common/tests/report_templates.h"
#include "viewer/layout/figure.h"
#include "viewer/layout/templates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = fs::path(QVT_SOURCE_DIR);
const fs::path kTemplates = kSource / "data" / "templates";
const fs::path kFigures = kSource / "data" / "figures";

std::string bytes_of(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

using qvt::testing::ReportTemplate;

ReportTemplate read_template(const std::string& text, const std::string& name = "template.PFM") {
  return qvt::testing::parse_report_template(text, name);
}

// The first rule a template breaks; empty when it keeps the format.
std::string first_error(const ReportTemplate& t) { return t.errors.empty() ? "" : t.errors[0]; }

TEST(ShippedTemplates, EveryTemplateKeepsTheFormat) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(kTemplates)) {
    if (entry.path().extension() != ".PFM") continue;
    const ReportTemplate t = read_template(bytes_of(entry.path()), entry.path().filename());
    EXPECT_EQ(first_error(t), "") << entry.path().filename();
    // A template of no lines only marks a place in the flow (a section's end); one with fields
    // must have lines to put them on.
    if (!t.places.empty()) {
      EXPECT_GT(t.height, 0) << entry.path().filename();
    }
    ++count;
  }
  EXPECT_GE(count, 129);  // the earth pressure reports alone ship 129
}

// The viewer reads every shipped template: none has a field or text past the page's 100
// columns (the viewer refuses such a template, as what stood there would be lost off the paper),
// and every shipped figure draws inside the size its second line declares.
TEST(ShippedTemplates, TheViewerReadsEveryTemplateAndFigureWhole) {
  int templates = 0, figures = 0;
  for (const auto& entry : fs::directory_iterator(kTemplates)) {
    if (entry.path().extension() != ".PFM") continue;
    int line = 0;
    std::string error;
    const auto t = qvt::viewer::parse_template(entry.path().filename().string(), bytes_of(entry.path()),
                                               &line, &error);
    EXPECT_TRUE(t) << entry.path().filename() << " line " << line << ": " << error;
    ++templates;
  }
  EXPECT_GE(templates, 129);
  for (const auto& entry : fs::directory_iterator(kFigures)) {
    if (entry.path().extension() != ".PZK") continue;
    std::string error;
    const auto f = qvt::viewer::parse_figure(bytes_of(entry.path()), &error);
    ASSERT_TRUE(f) << entry.path().filename() << ": " << error;
    EXPECT_GT(f->width, 0) << entry.path().filename();
    for (const std::string& p : f->problems) ADD_FAILURE() << entry.path().filename() << ": " << p;
    ++figures;
  }
  EXPECT_GE(figures, 15);
}

TEST(ShippedTemplates, TheReaderRefusesWhatBreaksTheFormat) {
  const std::string head = "QVT-TEMPLATE 1\n";
  const std::string wide(101, 'x');
  std::string tall = head;
  for (int i = 0; i < 61; ++i) tall += "|a\n";
  struct Case {
    const char* what;
    std::string text;
    const char* error;  // a part of the message
  };
  const Case cases[] = {
      {"no header", "|abc\n", "line 1"},
      {"an older header", "QVT-TEMPLATE 2\n|abc\n", "line 1"},
      // The viewer refuses what reaches past the page's width.
      {"101 ASCII columns", head + "|" + wide + "\n", "line 2: 行が用紙の幅（100 桁）を超えます"},
      // 50 full-width characters fill the 100 columns; one more half-width one is too many.
      {"full-width characters count two", head + "|" + [] {
         std::string s;
         for (int i = 0; i < 50; ++i) s += "土";
         return s + "x";
       }() + "\n",
       "line 2: 行が用紙の幅（100 桁）を超えます"},
      {"a token is as wide as written", head + "|" + std::string(90, 'x') + "{01~~~~~~~~}\n",
       "line 2: 欄 01 が用紙の幅（100 桁）を超えます"},
      {"one digit", head + "|{1}\n", "line 2: 欄 {NN}"},
      {"unclosed", head + "|{01~~~\n", "line 2: 欄 {NN}"},
      {"not in CP932", head + "|½\n", "CP932"},
      {"a stray line", head + "abc\n", "line 2: 読めない行"},
      {"61 lines", tall, "61 grid lines"},
      {"figure below the grid", head + "figure 2 2\n|a\n|b\n", "figure reaches"},
  };
  for (const Case& c : cases) {
    const ReportTemplate t = read_template(c.text);
    EXPECT_NE(first_error(t).find(c.error), std::string::npos) << c.what << ": " << first_error(t);
  }
  const ReportTemplate good =
      read_template(head + "# a comment\n\n|{{ W$SV$Z ＝ {05>~~~~} {07} kN/m$U2$Z\n");
  EXPECT_EQ(first_error(good), "");
  EXPECT_EQ(good.places, (std::set<int>{5, 7}));
}

// The records of a print data file: the templates it places, in order, with the fields written
// into each (a template placed again collects into the same entry), and the figures it names.
struct PrintData {
  std::map<std::string, std::set<int>> fields;  // by template name
  std::set<std::string> figures;
};

PrintData read_print_data(const fs::path& file) {
  PrintData d;
  const qvt::viewer::PrintFile f =
      qvt::testing::read_print_data(file.filename().string(), bytes_of(file));
  for (const qvt::viewer::PrintRecord& r : f.records)
    if (!r.figure_name.empty()) d.figures.insert(r.figure_name);
  for (const qvt::testing::Placement& p : qvt::testing::placements_of(f))
    for (const auto& [number, text] : p.fields) d.fields[p.name].insert(number);
  // A template placed without fields is placed all the same.
  for (const qvt::testing::Placement& p : qvt::testing::placements_of(f)) d.fields[p.name];
  return d;
}

// The reports this test answers for: the earth pressure engine's, the block division drawing's
// and the condition figure's.
bool is_checked_report(const std::string& name) {
  for (const char* p : {"DM001KJU", "DM101KJU", "DM002DAT", "DM102DAT", "DMBLOCKZ", "DM0000JZ",
                        "DM1000JZ"})
    if (name == std::string(p) + ".PDT") return true;
  return false;
}

// Tables the engine writes itself beside the print data (sized by the data), never shipped.
bool is_generated_name(const std::string& name) {
  for (const char* p : {"SD_", "JD_", "SONOTA_", "DOUSUI", "M_FTYA_"})
    if (name.rfind(p, 0) == 0) return true;
  return false;
}

// Runs every engine on a sample in a fresh folder; false when the chain could not run.
bool run_sample(const std::string& sample, const fs::path& work) {
#ifdef QVT_DEVTOOLS_DIR
  const std::string input = std::string(QVT_DEVTOOLS_DIR) + "/qvt_work_input '" +
                            (kSource / "data" / "samples" / sample).string() + "' '" +
                            work.string() + "' >/dev/null 2>&1";
  if (std::system(input.c_str()) != 0) return false;
  for (const char* engine :
       {"SAVELIN", "PELUDRA", "ZENOBAR", "OSKAVEL", "VASKUDE", "TOLMIRE", "MERITAN", "JORPELA"}) {
    const std::string run = "cd '" + work.string() + "' && SOURCE_DATE_EPOCH=1800000000 '" +
                            std::string(QVT_BIN_DIR) + "/" + engine + "' </dev/null >/dev/null 2>&1";
    if (std::system(run.c_str()) != 0) return false;
  }
  return true;
#else
  (void)sample;
  (void)work;
  return false;
#endif
}

const char* const kSamples[] = {"sample_block_rectangle_sand", "sample_circle_counterfort_sand",
                                "sample_lattice_block_clay", "sample_wall_caisson_clay"};

// The fields written into each shipped template over the samples and the earth pressure
// engine's golden reports (normal and seismic case of its test fixture).
struct Written {
  std::map<std::string, std::set<int>> fields;
  std::vector<std::string> problems;
};

// folder: where the engine wrote the report, its generated tables and figures; figures are
// checked only when the folder holds a whole run (not the golden copies of a test).
void check_report(const fs::path& file, const fs::path& folder, Written& w,
                  bool whole_run = true) {
  const PrintData d = read_print_data(file);
  const std::string report = file.filename().string();
  for (const auto& [name, fields] : d.fields) {
    if (fs::exists(folder / name) || is_generated_name(name)) continue;
    w.fields[name].insert(fields.begin(), fields.end());
    const fs::path shipped = kTemplates / name;
    if (!fs::exists(shipped)) {
      w.problems.push_back(report + ": no template " + name);
      continue;
    }
    const ReportTemplate t = read_template(bytes_of(shipped), name);
    for (const std::string& e : t.errors) w.problems.push_back(name + ": " + e);
    for (int f : fields)
      if (!t.places.count(f))
        w.problems.push_back(report + ": field " + std::to_string(f) + " has no place in " + name);
  }
  if (!whole_run) return;
  for (const std::string& figure : d.figures)
    if (!fs::exists(folder / figure) && !fs::exists(kFigures / figure))
      w.problems.push_back(report + ": figure " + figure + " is neither written nor shipped");
}

TEST(ShippedTemplates, EarthPressureBlockAndConditionReportsOfTheSamplesLandOnTheirTemplates) {
#ifndef QVT_DEVTOOLS_DIR
  GTEST_SKIP() << "the samples' work input needs the front end's libraries";
#endif
  Written w;
  for (const char* sample : kSamples) {
    qvt::testing::TempDir dir;
    ASSERT_TRUE(run_sample(sample, dir.path())) << sample;
    int reports = 0;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      const std::string name = entry.path().filename().string();
      if (entry.path().extension() != ".PDT") continue;
      if (is_checked_report(name)) {
        check_report(entry.path(), dir.path(), w);
        ++reports;
      } else {
        // Every other report: only that the figures its pages name exist.
        const PrintData d = read_print_data(entry.path());
        for (const std::string& figure : d.figures)
          if (!fs::exists(dir.path() / figure) && !fs::exists(kFigures / figure))
            w.problems.push_back(name + ": figure " + figure + " is neither written nor shipped");
      }
    }
    EXPECT_GE(reports, 4) << sample;  // DMBLOCKZ, DM0000JZ, DM002DAT and one seismic at least
  }
  EXPECT_EQ(w.problems, std::vector<std::string>{});
}

TEST(ShippedTemplates, EveryPlaceOfTheEarthPressureTemplatesIsWritten) {
  Written w;
  const fs::path golden = kSource / "engines" / "tolmire" / "tests" / "golden";
  for (const char* name : {"DM002DAT.PDT", "DM102DAT.PDT"}) check_report(golden / name, golden, w, false);
#ifdef QVT_DEVTOOLS_DIR
  for (const char* sample : kSamples) {
    qvt::testing::TempDir dir;
    ASSERT_TRUE(run_sample(sample, dir.path())) << sample;
    for (const auto& entry : fs::directory_iterator(dir.path()))
      if (is_checked_report(entry.path().filename().string()))
        check_report(entry.path(), dir.path(), w);
  }
#endif
  EXPECT_EQ(w.problems, std::vector<std::string>{});
  // Fields that only cases neither the samples nor the fixture reach write: the stars of clay
  // inside the zone below the seabed (shallow clay method 2) and the mark of a liquefied land
  // layer (the fixture liquefies a sea layer only).
  const std::map<std::string, std::set<int>> option_only = {
      {"JS_DTK2.PFM", {98}}, {"JS_DTK21.PFM", {98}}, {"JS_DTT2.PFM", {99}}, {"E_SDAT2.PFM", {3}}};
  int checked = 0;
  for (const auto& [name, written] : w.fields) {
    const ReportTemplate t = read_template(bytes_of(kTemplates / name), name);
    std::set<int> expected = written;
    if (option_only.count(name)) expected.insert(option_only.at(name).begin(), option_only.at(name).end());
    for (int f : t.places)
      EXPECT_TRUE(expected.count(f)) << name << " places field " << f << " that no writer fills";
    ++checked;
  }
  EXPECT_GE(checked, 40);
}

// ---- figures

const char* const kShippedFigures[] = {
    "EKI_DAT",  "JJ_NUK01", "JJ_SEN01", "JJ_SEN11", "JJ_SEN13", "JKJU_TZ1", "JKJU_TZ2", "JKJU_TZ4",
    "JO_DTJ",   "JO_DTS1",  "JS_DTJ",   "JS_DTS1",  "JS_DTS16", "JS_DTS2",  "JS_DTS3"};

TEST(ShippedFigures, AreTheGeneratorsOutput) {
  qvt::testing::TempDir dir;
  const std::string command =
      std::string(QVT_TOOLS_DIR "/make_report_figures '") + dir.path().string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::set<std::string> made, shipped;
  for (const auto& entry : fs::directory_iterator(dir.path())) made.insert(entry.path().filename());
  for (const auto& entry : fs::directory_iterator(kFigures))
    if (entry.path().extension() == ".PZK") shipped.insert(entry.path().filename());
  EXPECT_EQ(made, shipped);
  for (const std::string& name : made)
    EXPECT_TRUE(bytes_of(dir / name) == bytes_of(kFigures / name))
        << name << " differs from the generator's output";
}

// The 44 sliding pages are built from their shared parts (the vertical forces, the horizontal
// forces and the factor's working, the options' notes, the friction line): the shipped ones are
// the generator's output, so a line they share is changed in one place for all of them.
TEST(ShippedSlidingTemplates, AreTheGeneratorsOutput) {
  qvt::testing::TempDir dir;
  const std::string command =
      std::string(QVT_TOOLS_DIR "/make_sliding_templates '") + dir.path().string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::set<std::string> made, shipped;
  for (const auto& entry : fs::directory_iterator(dir.path())) made.insert(entry.path().filename());
  for (const auto& entry : fs::directory_iterator(kTemplates)) {
    const std::string name = entry.path().filename();
    if (name.rfind("JS_KA", 0) == 0 || name.rfind("JY_KA", 0) == 0) shipped.insert(name);
  }
  EXPECT_EQ(made.size(), 44u);
  EXPECT_EQ(made, shipped);
  for (const std::string& name : made)
    EXPECT_TRUE(bytes_of(dir / name) == bytes_of(kTemplates / name))
        << name << " differs from the generator's output (build/tools/make_sliding_templates "
                   "data/templates writes them)";
}

// The texts of a shipped figure, UTF-8.
std::vector<std::string> figure_texts(const std::string& file) {
  const std::vector<std::string> lines = lines_of(bytes_of(kFigures / file));
  std::vector<std::string> texts;
  for (std::size_t k = 2; k + 1 < lines.size(); ++k)
    if (lines[k].rfind("K", 0) == 0) texts.push_back(qvt::cp932_to_utf8(lines[++k]).value_or(""));
  return texts;
}

// The short-wall sketch names the load along the wall with the page's own symbols: the page
// adds q, P (the cut superstructure blocks) and P0 (the improved soil above the wall's
// bottom), and no label gives P another meaning.
TEST(ShippedFigures, TheShortWallSketchNamesTheLoadThePageAdds) {
  // The working of τs is in the page's part below its sums, over the sketch.
  const std::string page = bytes_of(kTemplates / "JJ_SEN14.PFM");
  ASSERT_NE(page.find("(q ＋ P ＋ P$S0$Z)"), std::string::npos);
  const std::vector<std::string> texts = figure_texts("JJ_SEN13.PZK");
  EXPECT_NE(std::find(texts.begin(), texts.end(), "q＋P＋P\\D0"), texts.end());
  for (const std::string& t : texts) {
    EXPECT_EQ(t.find("土塊"), std::string::npos) << t;
    EXPECT_NE(t, "q") << "a load q apart from the one along the wall";
  }
}

// The shear sketches name the reaction beneath the toe part as the result block does: q1 at the
// toe and qB at the plane; q2 is the heel's on the ground reaction page, not the plane's.
TEST(ShippedFigures, TheShearSketchesNameTheReactionAsThePageDoes) {
  for (const char* file : {"JJ_SEN01.PZK", "JJ_SEN11.PZK"}) {
    const std::vector<std::string> texts = figure_texts(file);
    for (const char* label : {"q\\D1", "q\\DB"})
      EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end()) << file << " " << label;
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "q\\D2"), texts.end()) << file;
  }
}

// The sketches name the check point and the walls with the pages' symbols: the check point's
// height above the body top is hc (b is the spread width of the short-wall page), the walls'
// lengths Ll and Ls as the conditions pages name them.
TEST(ShippedFigures, TheShearSketchesNameTheCheckPointAndTheWallsAsThePagesDo) {
  for (const char* page : {"JJ_SEN02.PFM", "JJ_SEN12.PFM"}) {
    const std::string text = bytes_of(kTemplates / page);
    EXPECT_NE(text.find("h$Sc$Z ＝ {01~~} m（改良体上面から）"), std::string::npos) << page;
    EXPECT_NE(text.find("B$SL$Z ＝ a － h$Sc$Z・tan(θ＋30°)"), std::string::npos) << page;
  }
  for (const char* file : {"JJ_SEN01.PZK", "JJ_SEN11.PZK"}) {
    const std::vector<std::string> texts = figure_texts(file);
    for (const char* label : {"a", "h\\Dc"})
      EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end()) << file << " " << label;
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "b"), texts.end()) << file;
  }
  const std::vector<std::string> walls = figure_texts("JJ_SEN11.PZK");
  for (const char* label : {"長壁 L\\Dl", "短壁 L\\Ds"})
    EXPECT_NE(std::find(walls.begin(), walls.end(), label), walls.end()) << label;
  const std::vector<std::string> short_wall = figure_texts("JJ_SEN13.PZK");
  EXPECT_NE(std::find(short_wall.begin(), short_wall.end(), "L\\Ds"), short_wall.end());
}

// The shear sketches draw the plane where their pages work it out, B_L ＝ a － h_c・tan(θ＋30°):
// the dashed spread line leaves the check point downward and seaward (the sea lies left) and
// meets the body top short of the check point by h_c・tan of its angle from the vertical, which
// is θ＋30° for some θ from 0° to 30°; the dashed plane goes down from there through the body.
TEST(ShippedFigures, TheShearSketchesDrawThePlaneWhereThePageWorksItOut) {
  struct Segment {
    double x1, y1, x2, y2;
    int kind, pen;
  };
  for (const char* file : {"JJ_SEN01.PZK", "JJ_SEN11.PZK"}) {
    SCOPED_TRACE(file);
    std::vector<Segment> lines;
    for (const std::string& l : lines_of(bytes_of(kFigures / file))) {
      if (l.rfind("L ", 0) != 0) continue;
      std::istringstream in(l.substr(2));
      Segment s{};
      in >> s.x1 >> s.y1 >> s.x2 >> s.y2 >> s.kind >> s.pen;
      lines.push_back(s);
    }
    // The body: the heavy outline above the plan of the walls.
    double front = 1e9, top = 1e9, bottom = -1e9;
    for (const Segment& s : lines)
      if (s.pen == 3 && std::max(s.y1, s.y2) < 4000) {
        front = std::min({front, s.x1, s.x2});
        top = std::min({top, s.y1, s.y2});
        bottom = std::max({bottom, s.y1, s.y2});
      }
    std::vector<Segment> slanted, planes;
    for (const Segment& s : lines) {
      if (s.kind != 1) continue;
      if (s.x1 != s.x2 && s.y1 != s.y2) slanted.push_back(s);
      if (s.x1 == s.x2 && std::min(s.y1, s.y2) == top && std::max(s.y1, s.y2) == bottom)
        planes.push_back(s);
    }
    ASSERT_EQ(slanted.size(), 1u);
    ASSERT_EQ(planes.size(), 1u);
    const Segment& spread = slanted[0];
    const bool first_up = spread.y1 < spread.y2;
    const double cx = first_up ? spread.x1 : spread.x2, cy = first_up ? spread.y1 : spread.y2;
    const double ex = first_up ? spread.x2 : spread.x1, ey = first_up ? spread.y2 : spread.y1;
    EXPECT_EQ(ey, top) << "the spread line ends on the body top";
    EXPECT_EQ(ex, planes[0].x1) << "the plane stands where the spread line meets the top";
    const double a = cx - front, hc = top - cy, bl = planes[0].x1 - front;
    ASSERT_GT(hc, 0);
    EXPECT_LT(bl, a) << "the plane lies seaward of the check point";
    EXPECT_GT(bl, 0) << "the plane lies inside the body";
    const double angle = std::atan((a - bl) / hc) * 180 / 3.141592653589793;
    EXPECT_GE(angle, 30);
    EXPECT_LE(angle, 60);
  }
}

// Line 1 the file's own name, line 2 the size line, then commands of the figure format with
// their field counts; a text command is followed by its text line. CR LF throughout.
TEST(ShippedFigures, EveryFigureAPageNamesKeepsTheFigureFormat) {
  const std::map<char, int> counts = {{'L', 6}, {'Q', 6}, {'K', 6}, {'Y', 7}, {'P', 7}, {'A', 4}};
  for (const char* name : kShippedFigures) {
    const std::string file = std::string(name) + ".PZK";
    const std::string bytes = bytes_of(kFigures / file);
    ASSERT_FALSE(bytes.empty()) << file;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == '\n') {
        ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << file << " at " << i;
      }
    }
    const std::vector<std::string> lines = lines_of(bytes);
    ASSERT_GE(lines.size(), 3u) << file;
    EXPECT_EQ(lines[0], file);
    EXPECT_EQ(lines[1], "46  65");
    int texts = 0, strokes = 0;
    for (std::size_t k = 2; k < lines.size(); ++k) {
      std::istringstream in(lines[k]);
      std::string letter;
      in >> letter;
      ASSERT_EQ(letter.size(), 1u) << file << " line " << k + 1;
      ASSERT_TRUE(counts.count(letter[0])) << file << " line " << k + 1;
      int n = 0;
      for (long v; in >> v;) ++n;
      EXPECT_TRUE(in.eof()) << file << " line " << k + 1 << ": not an integer";
      EXPECT_EQ(n, counts.at(letter[0])) << file << " line " << k + 1;
      if (letter == "K") {
        ASSERT_LT(k + 1, lines.size()) << file << ": a text command without its text";
        EXPECT_TRUE(qvt::cp932_to_utf8(lines[k + 1]).has_value()) << file << " line " << k + 2;
        ++k;
        ++texts;
      } else {
        ++strokes;
      }
    }
    // A sketch explains with symbols: each has lines and labels.
    EXPECT_GE(texts, 5) << file;
    EXPECT_GE(strokes, 20) << file;
  }
}

}  // namespace
