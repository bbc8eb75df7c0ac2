// Every page the external stability engine can write against its shipped template: each
// variant of the four reports (procedure, base, ground, friction rule, the two vertical-force
// options and both cases) is written, every field it writes has a place in the template it
// names, every place of those templates is written by some variant, and the names they use are
// exactly the engine's set of shipped templates.
#include "engines/common/tests/report_templates.h"
#include "engines/meritan/tests/stability_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

namespace qvt::meritan {
namespace {

using testing::report_lines;
using testing::Stability;

void options(Stability& s, char variant) {
  s.cd.custom_options.backfill_vertical_ignored = variant == 'e';
  s.cd.custom_options.passive_vertical_ignored = variant == 'e' || variant == 'B';
}

std::string label(const char* report, char variant, int c, const std::string& more = {}) {
  return std::string(report) + " " + variant + " case " + std::to_string(c) + " " + more;
}

TEST(ReportTemplates, EveryShippedTemplateKeepsTheFormat) {
  int count = 0;
  for (const auto& e : std::filesystem::directory_iterator(qvt::testing::shipped_templates_dir())) {
    if (e.path().extension() != ".PFM") continue;
    ++count;
    const qvt::testing::ReportTemplate t =
        qvt::testing::parse_report_template(read_file_bytes(e.path()).value_or(""),
                                            e.path().filename().string());
    for (const std::string& error : t.errors) ADD_FAILURE() << e.path().filename() << ": " << error;
  }
  EXPECT_GE(count, 97 + 36);  // at least this engine's and the internal stability engine's
}

// The reader refuses what the viewer could not lay out as written.
TEST(ReportTemplates, TheReaderFindsWhatBreaksTheFormat) {
  struct Case {
    const char* what;
    std::string text;
    const char* error;  // part of the first error; empty: sound
  } cases[] = {
      {"sound", "QVT-TEMPLATE 1\n# note\nfigure 2 1\n|  W ＝ {01~~~~} kN/m$U2$Z {{x}\n|\n", ""},
      {"CR LF", "QVT-TEMPLATE 1\r\n|{00}\r\n", ""},
      {"no first line", "|{00}\n", "line 1"},
      {"one digit", "QVT-TEMPLATE 1\n|{1}\n", "line 2: 欄 {NN}"},
      {"unclosed", "QVT-TEMPLATE 1\n|{12~~ x\n", "line 2: 欄 {NN}"},
      {"stray text", "QVT-TEMPLATE 1\nW = {01}\n", "line 2: 読めない行"},
      {"figure outside the page", "QVT-TEMPLATE 1\nfigure 50 20\n", "figure"},
      {"figure below the grid", "QVT-TEMPLATE 1\nfigure 2 2\n|a\n|b\n", "figure reaches"},
      {"not in CP932", "QVT-TEMPLATE 1\n|½\n", "CP932"},
      // 49 full-width characters (98 columns) and a field of 4: 102 columns.
      {"too wide", "QVT-TEMPLATE 1\n|" + [] {
         std::string s;
         for (int i = 0; i < 49; ++i) s += "力";
         return s;
       }() + "{00}\n", "欄 00 が用紙の幅（100 桁）を超えます"},
      {"escapes take no columns",
       "QVT-TEMPLATE 1\n|" + std::string(95, 'x') + "$Sa$Z{00}\n", ""},
  };
  for (const Case& c : cases) {
    const qvt::testing::ReportTemplate t = qvt::testing::parse_report_template(c.text);
    if (*c.error == 0) {
      EXPECT_TRUE(t.errors.empty()) << c.what << ": " << (t.errors.empty() ? "" : t.errors[0]);
    } else {
      ASSERT_FALSE(t.errors.empty()) << c.what;
      EXPECT_NE(t.errors[0].find(c.error), std::string::npos) << c.what << ": " << t.errors[0];
    }
  }
  const qvt::testing::ReportTemplate t =
      qvt::testing::parse_report_template("QVT-TEMPLATE 1\n|{03>~~}{{07}\n|{12^~}\n");
  EXPECT_EQ(t.places, (std::set<int>{3, 12}));
  EXPECT_EQ(t.height, 2);
}

TEST(ReportTemplates, EveryVariantOfTheExternalStabilityPagesFillsItsTemplate) {
  qvt::testing::TemplateCoverage coverage;
  // The ground reaction page ends with a notice the engine writes beside the print data. (Its
  // own folder: report_lines makes and removes the test's temporary folder for each page.)
  const std::filesystem::path work = std::filesystem::temp_directory_path() /
                                     ("qvt_" + std::to_string(::getpid()) + "_generated_notices");
  std::filesystem::create_directories(work);
  for (int c = 0; c < 2; ++c)
    ASSERT_TRUE(replace_file_bytes(work / reaction_edges_template_name(c), "generated\r\n"));

  for (char variant : {'e', 'B', 'N'})
    for (int c = 0; c < 2; ++c) {
      // Sliding: every procedure, base and ground, both friction rules.
      struct Kind {
        SlidingProcedure p;
        bool inclined, floating;
      };
      for (const Kind k : {Kind{SlidingProcedure::block, false, false},
                           Kind{SlidingProcedure::block, true, false},
                           Kind{SlidingProcedure::block, false, true},
                           Kind{SlidingProcedure::block, true, true},
                           Kind{SlidingProcedure::wall, false, false},
                           Kind{SlidingProcedure::wall, false, true},
                           Kind{SlidingProcedure::lattice, false, false}})
        for (int friction_rule : {0, 1})
          for (int slope_length : {0, 1}) {
            Stability s;
            options(s, variant);
            s.cd.bearing_layer.friction_rule = friction_rule;
            s.cd.bearing_layer.slope_length_width = slope_length;
            SlidingResult r;
            r.procedure = k.p;
            r.inclined = k.inclined;
            r.floating = k.floating;
            coverage.check(label("sliding", variant, c, sliding_template(s.cd, r, c)),
                           report_lines([&](engine::PrintFile& file) {
                             write_sliding_report(file, s.cd, s.chain, r, c);
                           }));
          }
      {
        Stability s;
        options(s, variant);
        coverage.check(label("overturning", variant, c), report_lines([&](engine::PrintFile& file) {
                         write_overturning_report(file, s.cd, s.chain, OverturningResult{}, c);
                       }));
      }
      struct Reaction {
        ReactionPattern p;
        Distribution d;
      };
      for (const Reaction k : {Reaction{ReactionPattern::block, Distribution::uniform},
                               Reaction{ReactionPattern::block, Distribution::trapezoid},
                               Reaction{ReactionPattern::block, Distribution::triangle},
                               Reaction{ReactionPattern::wall, Distribution::uniform},
                               Reaction{ReactionPattern::wall, Distribution::trapezoid},
                               Reaction{ReactionPattern::wall, Distribution::triangle},
                               Reaction{ReactionPattern::lattice, Distribution::kern},
                               Reaction{ReactionPattern::lattice, Distribution::partial_contact}}) {
        Stability s;
        options(s, variant);
        ReactionResult r;
        r.computed = true;
        r.pattern = k.p;
        r.distribution = k.d;
        coverage.check(label("ground reaction", variant, c),
                       report_lines([&](engine::PrintFile& file) {
                         write_ground_reaction_report(file, s.cd, s.chain, r, c);
                       }),
                       work);
      }
    }
  for (BearingVariant v : {BearingVariant::block_sandy, BearingVariant::clay,
                           BearingVariant::wall_separate, BearingVariant::wall_close})
    for (int c = 0; c < 2; ++c) {
      Stability s;
      BearingResult r;
      r.computed = true;
      r.variant = v;
      base_overburden(s.cd, s.chain, r.overburden, r.overburden_lines);
      write_bearing_sum(r, c, work);
      coverage.check(label("bearing", 'N', c), report_lines([&](engine::PrintFile& file) {
                       write_bearing_report(file, s.cd, r, c);
                     }),
                     work);
    }

  std::filesystem::remove_all(work);
  coverage.expect_every_place_written();
  // Sliding 22 names and ground reaction 18 (block and wall pairs and distributions) in each
  // case; the lattice's 8 reaction names serve both cases; overturning 2 a case; bearing 8
  // (each page's head and its part below the generated sum, the wall pattern's middle part).
  EXPECT_EQ(coverage.named().size(), 22u * 2 + 18u * 2 + 8u + 2u * 2 + 8u);
}


// Every force on a sliding page has room for four digits of either sign: a counterfort section
// with a large passive resistance prints R1s as -1136.250, and a value that runs onto the page's
// text makes the viewer refuse the whole report. Every variant is written with each force of
// the force summary and each force the check computes at +9999.999 and at -9999.999; the
// cohesions and the shear strength (stresses, never below 0) at 9999.999.
TEST(ReportTemplates, EveryForceOnTheSlidingPagesHasRoomForFourDigitsOfEitherSign) {
  qvt::testing::TemplateCoverage pages;
  for (char variant : {'e', 'B', 'N'})
    for (int c = 0; c < 2; ++c)
      for (const SlidingProcedure p :
           {SlidingProcedure::block, SlidingProcedure::wall, SlidingProcedure::lattice})
        for (bool inclined : {false, true})
          for (bool floating : {false, true})
            for (int friction_rule : {0, 1})
              for (int slope_length : {0, 1})
                for (double sign : {1.0, -1.0}) {
                  if (inclined && p != SlidingProcedure::block) continue;
                  Stability s;
                  options(s, variant);
                  s.cd.bearing_layer.friction_rule = friction_rule;
                  s.cd.bearing_layer.slope_length_width = slope_length;
                  const double force = sign * 9999.999;
                  for (double& slot : s.f(c)) slot = force;
                  SlidingResult r;
                  r.procedure = p;
                  r.inclined = inclined;
                  r.floating = floating;
                  r.sum_v = r.pv = r.r1 = r.r2 = r.r = r.ws = r.r1s = r.r2s = r.rs = r.h = r.pp =
                      force;
                  r.c = r.cs = r.tau = 9999.999;
                  pages.expect_values_fit(label("sliding", variant, c, sliding_template(s.cd, r, c)),
                                          report_lines([&](engine::PrintFile& file) {
                                            write_sliding_report(file, s.cd, s.chain, r, c);
                                          }));
                }
}

// The overturning page's moments: four-digit forces on arms of up to ten metres, of either
// sign (-99999.999 fills the page's "%10.3lf").
TEST(ReportTemplates, EveryMomentOnTheOverturningPagesHasRoomForFiveDigitsOfEitherSign) {
  qvt::testing::TemplateCoverage pages;
  for (char variant : {'e', 'B', 'N'})
    for (int c = 0; c < 2; ++c)
      for (double sign : {1.0, -1.0}) {
        Stability s;
        options(s, variant);
        for (double& slot : s.f(c)) slot = sign * 99999.999;
        OverturningResult r;
        r.mr = r.mo = sign * 99999.999;
        pages.expect_values_fit(label("overturning", variant, c),
                                report_lines([&](engine::PrintFile& file) {
                                  write_overturning_report(file, s.cd, s.chain, r, c);
                                }));
      }
}

// The ground reaction and bearing pages: every force of four digits of either sign, every
// moment of five, the reactions and capacities of four digits; lengths as a section gives them.
TEST(ReportTemplates, EveryForceOnTheReactionAndBearingPagesHasRoomForItsDigits) {
  qvt::testing::TemplateCoverage pages;
  const std::filesystem::path work = std::filesystem::temp_directory_path() /
                                     ("qvt_" + std::to_string(::getpid()) + "_widest_notices");
  std::filesystem::create_directories(work);
  for (int c = 0; c < 2; ++c)
    ASSERT_TRUE(replace_file_bytes(work / reaction_edges_template_name(c), "generated\r\n"));
  for (char variant : {'e', 'B', 'N'})
    for (int c = 0; c < 2; ++c)
      for (double sign : {1.0, -1.0})
        for (ReactionPattern p :
             {ReactionPattern::block, ReactionPattern::wall, ReactionPattern::lattice})
          for (Distribution d : {Distribution::uniform, Distribution::trapezoid,
                                 Distribution::triangle, Distribution::kern,
                                 Distribution::partial_contact}) {
            // Only the lattice's section gives the distributions within the kern and of partial
            // contact (their pages have no form for the other patterns' seismic case).
            if ((d == Distribution::kern || d == Distribution::partial_contact) &&
                p != ReactionPattern::lattice)
              continue;
            Stability s;
            options(s, variant);
            for (double& slot : s.f(c)) slot = sign * 9999.999;
            ReactionResult r;
            r.computed = true;
            r.pattern = p;
            r.distribution = d;
            r.wt = r.v = r.ws = sign * 9999.999;
            r.mr = r.mo = sign * 99999.999;
            r.q1 = r.q2 = r.heel = r.max_reaction = r.mirrored_toe = 9999.999;
            r.b = r.x = r.a = 99.999;
            r.e = -9.999;
            pages.expect_values_fit(label("ground reaction", variant, c),
                                    report_lines([&](engine::PrintFile& file) {
                                      write_ground_reaction_report(file, s.cd, s.chain, r, c);
                                    }));
          }
  for (BearingVariant v : {BearingVariant::block_sandy, BearingVariant::clay,
                           BearingVariant::wall_separate, BearingVariant::wall_close})
    for (int c = 0; c < 2; ++c) {
      Stability s;
      BearingResult r;
      r.computed = true;
      r.variant = v;
      // The sea side's most layers (24), γ 99.999 over 4.166 m each: q' = 24 x 416.596 =
      // 9998.304 within four digits (the widest terms' lines: bearing_test.cpp).
      s.chain.layers.sea_boundary_count = 25;
      for (int j = 0; j < 25; ++j)
        s.chain.layers.sea[j] = {-5.0 - 4.166 * j, 99.999, 99.999, 0, 0, 0, 0, 0, 0, 0, 0};
      base_overburden(s.cd, s.chain, r.overburden, r.overburden_lines);
      write_bearing_sum(r, c, work);
      r.reaction = r.qa = r.qn = r.ql = r.qb = r.qi = r.cb = 9999.999;
      pages.expect_values_fit(label("bearing", 'N', c), report_lines([&](engine::PrintFile& file) {
                                write_bearing_report(file, s.cd, r, c);
                              }),
                              work);
    }
  std::filesystem::remove_all(work);
}

// The part under the ground reaction page (the heel's working and what each check takes) is a
// generated template laid out as written: each line stays within the page's 100 columns for
// four-digit forces, every heel case and every pattern's checks.
TEST(ReportTemplates, TheReactionEdgesNoticeFitsThePage) {
  for (ReactionPattern p : {ReactionPattern::block, ReactionPattern::wall})
    for (Distribution heel : {Distribution::uniform, Distribution::trapezoid, Distribution::triangle})
      for (int pattern : {PATTERN_BLOCK, PATTERN_WALL, PATTERN_TANGENT_CIRCLES, PATTERN_LATTICE}) {
        ReactionResult r;
        r.computed = true;
        r.pattern = p;
        r.heel_distribution = heel;
        r.v = 9999.999, r.b = 99.999, r.r = 0.999, r.e = -9.999, r.x = 99.999;
        r.q1 = r.heel = r.max_reaction = r.mirrored_toe = 9999.999;
        r.bearing_width = 99.999;
        r.q2_rounding_cut = -0.001;
        r.governing = GoverningEdge::both;
        // Both widths of a wall-type body on sand: Ll alone (n 3) and between Ll and B (n 2).
        for (double ls : {2.0, 1.0}) {
          const auto cd = std::make_unique<ConditionData>();
          cd->improvement_pattern = static_cast<engine::i16>(pattern);
          cd->body_dims.ll = 1, cd->body_dims.ls = ls;
          for (const std::string& line : reaction_edges_lines(r, *cd))
            EXPECT_LE(viewer::escaped_text_columns(cp932_to_utf8_lossy(line)), 100)
                << cp932_to_utf8_lossy(line);
        }
      }
}

}  // namespace
}  // namespace qvt::meritan
