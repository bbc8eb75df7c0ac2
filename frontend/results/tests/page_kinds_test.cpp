// The eccentric load pages the front end writes are held to the table of field kinds both ways,
// by the rule the engines' reports are held to (data/tests/field_kind_agreement.h): every field
// states its kind to the writer, which names a number put into a text's field or a text into a
// number's; a number's field reads as a number or a mark that it does not apply, a working's as
// numbers joined by operations; no text's field holds a number, or a working of numbers, on
// every page; and every field of both templates is filled by some page here. Each page ends
// with the count of the lines before its end record, so the viewer names a line lost.
#include "common/cp932.h"
#include "common/print_writer.h"
#include "common/shipped_template_fields.h"
#include "common/tests/temp_dir.h"
#include "common/textfile.h"
#include "data/tests/field_kind_agreement.h"
#include "frontend/results/clay_check.h"
#include "frontend/results/sand_check.h"
#include "frontend/results/tests/eccentric_fixtures.h"
#include "frontend/results/tests/message_recorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace qvt::results {
namespace {

namespace fs = std::filesystem;
using report_testing::FieldKindAgreement;
using testing::Recorder;

constexpr std::array<double, 2> kFactors = {2.5, 1.5};

// The hand-over with `from` replaced by `to` (the fixtures' texts hold each value once).
std::string changed(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

// A sand check with the fixture's charts over a hand-over, after `act`, written by OK.
bool sand_pages(const fs::path& dir, const std::string& hand_over, double phi,
                const std::function<void(SandCheck&)>& act) {
  fixtures::write_work_folder(dir);
  fixtures::write_hand_over(dir / "CAL_HEN.DAT", hand_over);
  Recorder sink;
  SandCheck check;
  if (check.load(dir, dir, 1, phi, kFactors, sink) != SandCheck::Load::ready) return false;
  act(check);
  return check.ok(sink);
}

// A clay check with the shipped coefficient table over a hand-over, after `act`, written by OK.
bool clay_pages(const fs::path& dir, const std::string& hand_over,
                const std::function<void(ClayCheck&)>& act) {
  fixtures::write_hand_over(dir / "CAL_HEN.DAT", hand_over);
  fs::copy_file(fs::path(QVT_BIN_DIR) / "KS_AB.CSV", dir / "KS_AB.CSV",
                fs::copy_options::overwrite_existing);
  Recorder sink;
  ClayCheck check;
  if (check.load(dir, dir, 1, kFactors, sink) != ClayCheck::Load::ready) return false;
  act(check);
  return check.ok(sink);
}

struct WrittenPage {
  std::string name;      // the case and the file, for a fault
  std::string template_name;
  std::vector<std::string> lines;  // UTF-8
};

std::vector<WrittenPage> pages_of(const fs::path& dir, const std::string& name) {
  std::vector<WrittenPage> pages;
  for (int c = 0; c < 2; ++c) {
    const std::optional<std::string> bytes = read_file_bytes(dir / sand_page_file_name(c));
    if (!bytes) continue;
    WrittenPage p{name + " " + sand_page_file_name(c), {}, {}};
    for (const std::string& line : split_lines(*bytes)) p.lines.push_back(cp932_to_utf8_lossy(line));
    PrintDataWriter follow(PrintText::utf8, shipped_template_fields(), [](std::string_view) {});
    if (p.lines.size() > 2) follow.follow(p.lines[2]);
    p.template_name = follow.current_template();
    pages.push_back(std::move(p));
  }
  return pages;
}

// The pages of both checks over the cases that reach every field: N read between curves and
// typed, a resultant off the base, a steep inclination up to the sliding limit (a and b not
// used), a reaction never computed and an Nc typed.
TEST(EccentricPageKinds, EveryFieldOfBothPagesIsOfTheTablesKind) {
  const std::string sand = fixtures::eccentric_load_text();
  const std::string clay = fixtures::clay_hand_over();
  // Seismic e 10.01 on B 20: 2e/B 1.001, the resultant off the base.
  const std::string sand_off_base =
      changed(changed(sand, "2.000000,3.000000", "2.000000,10.01000"), "0.200000,0.300000",
              "0.200000,1.001000");
  // Seismic e 15 on B 20 (2e/B 1.500), H 1000 (tan 0.500), no reaction.
  const std::string clay_off_base = changed(
      changed(changed(changed(clay, "300.000000,500.000000", "300.000000,1000.00000"),
                      "2.000000,3.000000", "2.000000,15.00000"),
              "0.200000,0.300000", "0.200000,1.500000"),
      ",160.000000", ",0.000000");
  // H 778 on V 2000: tan 0.389 beyond 2/(2 + π), Nc the sliding limit.
  const std::string clay_sliding = changed(clay, "300.000000,", "778.000000,");
  // H 554, e 1.6, k 1.125: tan 0.277 below the limit, a and b by the table's formula.
  const std::string clay_steep =
      changed(changed(changed(changed(clay, "300.000000,", "554.000000,"), "2.000000,3.000000",
                              "1.600000,3.000000"),
                      "0.200000,0.300000", "0.160000,0.300000"),
              "\r\n5.000000\r\n", "\r\n1.125000\r\n");
  // Two normal-case values in a straight line (2e/B 0.1, tan 0.1): the point lies left of the
  // first curve, and N is extrapolated.
  const std::string sand_left = changed(changed(changed(sand, "600.000000,", "400.000000,"),
                                                "2.000000,3.000000", "1.000000,3.000000"),
                                        "0.200000,0.300000", "0.100000,0.300000");
  const struct {
    const char* name;
    std::function<bool(const fs::path&)> write;
  } cases[] = {
      {"sand, N read", [&](const fs::path& d) { return sand_pages(d, sand, 30.0, [](SandCheck&) {}); }},
      {"sand, N typed, off the base",
       [&](const fs::path& d) {
         return sand_pages(d, sand_off_base, 30.0, [](SandCheck& c) { c.set_n_text(1, "100"); });
       }},
      {"sand, a layer weaker than every chart",
       [&](const fs::path& d) {
         return sand_pages(d, sand, 25.0, [](SandCheck& c) {
           c.set_n_text(0, "12");
           c.set_n_text(1, "8");
         });
       }},
      {"sand, N extrapolated", [&](const fs::path& d) { return sand_pages(d, sand_left, 30.0, [](SandCheck&) {}); }},
      {"clay, steep class by the formula",
       [&](const fs::path& d) {
         return clay_pages(d, clay_steep, [](ClayCheck& c) {
           c.choose_class(0, kSteepInclination);
           c.choose_class(1, 1);
         });
       }},
      {"clay, table classes", [&](const fs::path& d) { return clay_pages(d, clay, [](ClayCheck&) {}); }},
      {"clay, off the base", [&](const fs::path& d) { return clay_pages(d, clay_off_base, [](ClayCheck&) {}); }},
      {"clay, steep class at the sliding limit",
       [&](const fs::path& d) {
         return clay_pages(d, clay_sliding, [](ClayCheck& c) {
           c.choose_class(0, kSteepInclination);
           c.choose_class(1, 1);
         });
       }},
      {"clay, no reaction, Nc typed",
       [&](const fs::path& d) {
         return clay_pages(d, fixtures::clay_hand_over("0.000000"),
                           [](ClayCheck& c) { c.set_nc_text(0, "3.45"); });
       }},
  };
  // A field whose value is of the other kind is the writer's fault, collected here rather than
  // stopping the test.
  std::vector<std::string> writer_faults;
  const PrintWriterFaultHandler before = set_print_writer_fault_handler(
      [&](const PrintWriterFault& f) { writer_faults.push_back(f.message); });
  FieldKindAgreement agreement;
  std::map<std::string, std::set<int>> filled;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qvt::testing::TempDir dir;
    ASSERT_TRUE(c.write(dir.path()));
    const std::vector<WrittenPage> pages = pages_of(dir.path(), c.name);
    ASSERT_FALSE(pages.empty());
    for (const WrittenPage& p : pages) {
      ASSERT_TRUE(p.template_name == kSandPageTemplate || p.template_name == kClayPageTemplate)
          << p.name << ": " << p.template_name;
      // The end record counts the lines before it.
      EXPECT_EQ(p.lines.back(), "$E  " + std::to_string(p.lines.size() - 1)) << p.name;
      for (std::size_t i = 3; i + 1 < p.lines.size(); ++i) {
        const std::string& line = p.lines[i];
        ASSERT_TRUE(line.size() >= 4 && std::isdigit(static_cast<unsigned char>(line[0])) &&
                    std::isdigit(static_cast<unsigned char>(line[1])) && line.substr(2, 2) == "  ")
            << p.name << " line " << i + 1 << ": " << line;
        const int number = std::stoi(line.substr(0, 2));
        const std::string value = line.substr(4);
        const std::string fault = agreement.take(p.template_name, number, value,
                                                 p.name + " field " + line.substr(0, 2) + " (" + value + ")");
        EXPECT_TRUE(fault.empty()) << fault;
        if (value.find_first_not_of(' ') != std::string::npos) filled[p.template_name].insert(number);
      }
    }
  }
  set_print_writer_fault_handler(before);
  EXPECT_TRUE(writer_faults.empty()) << writer_faults.front();
  for (const std::string& fault : agreement.texts_of_another_kind()) ADD_FAILURE() << fault;
  // Every field of both templates is filled by some page: none escapes the rule. The last lines
  // a working may fold onto, which none of these cases needs, are lines of a text's field as
  // the ones above them are.
  const std::map<std::string, std::set<int>> kFoldLinesLeft = {{"QVT_HKG1.PFM", {20}}, {"QVT_HKG2.PFM", {27, 28, 29}}};
  for (const std::string_view name : {kSandPageTemplate, kClayPageTemplate}) {
    const PrintTemplateFields* t = find_template_fields(shipped_template_fields(), name);
    ASSERT_NE(t, nullptr) << name;
    for (const PrintFieldPlace& f : t->fields)
      EXPECT_TRUE(filled[std::string(name)].count(f.number) ||
                  kFoldLinesLeft.at(std::string(name)).count(f.number))
          << name << ": no page fills field " << f.number;
  }
}

// The rule finds each disagreement on these templates: a number's field that holds a text, a
// working's field with a piece that is no number, and a text's field (the sign, the symbols of
// V's sum) that holds a number or a working of numbers on every page.
TEST(EccentricPageKinds, EachKindOfDisagreementIsFound) {
  const std::string v = "QVT_HKG1.PFM";
  const struct {
    std::vector<std::pair<int, std::string>> values;  // written into one page each
    bool taken;                                       // take() lets every value stand
    std::vector<std::string> other_kind;              // texts_of_another_kind()
  } cases[] = {
      {{{1, "  3034.262"}, {50, "|(28948.028 － 3695.457)/3034.262 － 16.000/2| ＝ 0.322 m"}, {14, "φ ＝ 30°"}}, true, {}},
      {{{1, "   ─────"}}, true, {}},
      {{{1, "ＯＫ"}}, false, {}},
      {{{1, "1e308"}}, false, {}},
      {{{50, "|(28948.028 － abc)/3034.262 － 16.000/2| ＝ 0.322 m"}}, false, {}},
      {{{45, "611.330/"}}, false, {}},
      {{{10, "12.000"}, {10, " 1.500"}},
       true,
       {"QVT_HKG1.PFM field 10 holds a number in every report (p field 10 (12.000)): the table of kinds calls it a text's"}},
      {{{10, "12.000"}, {10, "≧"}}, true, {}},
      {{{40, "2895.380 ＋ 138.882 ＝ 3034.262 kN/m"}},
       true,
       {"QVT_HKG1.PFM field 40 holds a working of numbers in every report (p field 40 (2895.380 ＋ 138.882 ＝ 3034.262 kN/m)): "
        "the table of kinds calls it a text's"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.values.front().second);
    FieldKindAgreement agreement;
    bool taken = true;
    for (const auto& [number, value] : c.values)
      taken = agreement.take(v, number, value, "p field " + std::to_string(number) + " (" + value + ")").empty() && taken;
    EXPECT_EQ(taken, c.taken);
    EXPECT_EQ(agreement.texts_of_another_kind(), c.other_kind);
  }
}

}  // namespace
}  // namespace qvt::results
