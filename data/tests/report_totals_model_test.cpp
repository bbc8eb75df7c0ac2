// The coverage over all whole-chain sections (report_sections.h): every place of a shipped
// template that some section reaches is filled by some section, and the templates no section
// reaches are the listed ones; every value a section writes into a shipped template is of the
// kind the build's table gives its field. Each section's own test (report_coverage_model_test.cpp) runs its
// chain and keeps what it wrote into the shipped templates beside its work folder; ctest runs
// this test after all of them (a fixture of the two programs).
#include "common/shipped_template_fields.h"
#include "data/tests/field_kind_agreement.h"
#include "data/tests/report_sections.h"
#include "viewer/layout/number_fields.h"
#include "viewer/layout/print_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace qvt::report_testing;

// Shipped templates no section of this table reaches, listed so that a template newly reached or
// newly left out is seen. The per-engine report tests hold them against their writers with
// hand-set results: the liquefaction pages (E_*, EKI_DAT), the interpolated and residual water
// pages (HOKAN*, RWL_KYO2, JS_DTSM3) and the surcharge page of a load on the seabed slope
// (JKJU_TT1) and the formula sheets' heading of a section without sand (JO_DTS0, JS_DTS0) in
// engines/tolmire/tests; the sliding (JS_KA*, JY_KA*), ground reaction (JS_HA*,
// JY_HA*, JS_HAN*, JY_HAN*) and bearing (JJ_SIJ*) pages of the other bases, frictions and floating
// bodies in engines/meritan/tests; the shear and toe pages (JJ_SE*, JJ_TAN*) in
// engines/jorpela/tests. QVT_HKG1 and QVT_HKG2 are the eccentric inclined load pages the front
// end's results write after the run, not the engines: frontend/results/tests/page_kinds_test.cpp
// holds them to the table by the same rule.
const std::set<std::string> kReachedOnlyByEngineTests = {
    "EKI_DAT.PFM", "E_JDAHD1.PFM", "E_JDAT1.PFM", "E_JDAT11.PFM", "E_JDAT2.PFM", "E_JDAT22.PFM",
    "E_JDATHD.PFM", "E_SDAT1.PFM", "E_SDAT2.PFM", "E_SDATHD.PFM", "E_TUKHD1.PFM", "E_TUKI1.PFM",
    "E_TUKI11.PFM", "E_TUKI2.PFM", "E_TUKIHD.PFM", "HOKAN11.PFM", "HOKAN12.PFM", "JJ_SE01B.PFM",
    "JJ_SE01e.PFM", "JJ_SE02B.PFM", "JJ_SE02e.PFM", "JJ_SE03B.PFM", "JJ_SE03e.PFM", "JJ_SE11B.PFM",
    "JJ_SE12B.PFM", "JJ_SEN03.PFM", "JJ_SIJ13.PFM",     "JJ_TAN01.PFM",
    "JJ_TAN03.PFM", "JKJU_TT1.PFM", "JO_DTS0.PFM", "JS_DTS0.PFM", "JS_DTSM3.PFM", "JS_HA01B.PFM",
    "JS_HA01e.PFM", "JS_HA02B.PFM",
    "JS_HA02e.PFM", "JS_HA11B.PFM", "JS_HA12B.PFM", "JS_HAN15.PFM",
    "JS_KA01M.PFM", "JS_KA03M.PFM", "JS_KA0BK.PFM", "JS_KA0BM.PFM", "JS_KA11M.PFM", "JS_KA1BK.PFM",
    "JS_KA1BM.PFM", "JS_KA1eM.PFM", "JS_KA3BK.PFM", "JS_KA3BM.PFM", "JS_KA3eM.PFM", "JS_KA4eM.PFM",
    "JS_KAT03.PFM", "JS_KAT1e.PFM", "JS_KAT3e.PFM", "JS_KAT5A.PFM",
    "JS_KAT5M.PFM", "JS_KAT5N.PFM", "JY_HA01B.PFM", "JY_HA01e.PFM", "JY_HA02B.PFM", "JY_HA02e.PFM",
    "JY_HA11B.PFM", "JY_HA12B.PFM", "JY_HA21B.PFM", "JY_HA22B.PFM", "JY_HAN04.PFM",
    "JY_HAN14.PFM", "JY_KA01M.PFM", "JY_KA03M.PFM", "JY_KA0BK.PFM", "JY_KA0BM.PFM",
    "JY_KA11M.PFM", "JY_KA1BK.PFM", "JY_KA1BM.PFM", "JY_KA1eM.PFM", "JY_KA3BK.PFM", "JY_KA3BM.PFM",
    "JY_KA3eM.PFM", "JY_KA4eM.PFM", "JY_KAT03.PFM", "JY_KAT1e.PFM", "JY_KAT3e.PFM",
    "JY_KAT5A.PFM", "JY_KAT5M.PFM", "JY_KAT5N.PFM", "QVT_HKG1.PFM", "QVT_HKG2.PFM",
    "RWL_KYO2.PFM",
};

TEST(ReportCoverage, EveryPlaceOfAReachedTemplateIsFilledBySomeSection) {
  Written written;
  for (const Variant& v : all_sections()) {
    if (!runs_in_this_build(v)) continue;
    EXPECT_TRUE(load_written(runs_folder() / v.name, written))
        << "section " << v.name << " has not run: its test (Sections/Section.*/" << v.name
        << ") runs first under ctest";
  }
  if (HasFailure()) return;

  // Every place of every shipped template reached is filled by some section.
  for (const auto& [file, fields] : written) {
    const auto& t = shipped_template(file);
    if (!t) continue;
    for (const qvt::viewer::FieldSlot& s : t->fields)
      EXPECT_TRUE(fields.count(s.number)) << file << ": no section writes field " << s.number;
  }
  // And the shipped templates no section reaches are the listed ones.
  std::set<std::string> unreached;
  for (const auto& e : fs::directory_iterator(shipped_folder())) {
    if (e.path().extension() != ".PFM") continue;
    const std::string file = e.path().filename().string();
    if (!written.count(file)) unreached.insert(file);
  }
  std::string list;
  for (const std::string& f : unreached) list += f + " ";
  EXPECT_EQ(unreached, kReachedOnlyByEngineTests) << "unreached: " << list;
}

// The kinds of the build's table against what every section writes, both ways
// (field_kind_agreement.h), so the viewer names nothing in a sound report; and no text holds
// "nan" or "inf".
TEST(ReportCoverage, EveryValueIsOfTheKindTheTableGivesItsField) {
  FieldKindAgreement agreement;
  for (const Variant& v : all_sections()) {
    if (!runs_in_this_build(v)) continue;
    const fs::path dir = runs_folder() / v.name;
    ASSERT_TRUE(fs::is_regular_file(dir / kWrittenFile))
        << "section " << v.name << " has not run: its test (Sections/Section.*/" << v.name << ") runs first under ctest";
    for (const fs::path& path : qvt::viewer::print_data_files(dir)) {
      std::string error;
      const auto pf = qvt::viewer::parse_print_data(path.filename().string(),
                                                    qvt::read_file_bytes(path).value_or(""), &error);
      ASSERT_TRUE(pf) << v.name << " " << path.filename() << ": " << error;
      std::string shipped;  // the shipped template the field records fill, or none
      for (const qvt::viewer::PrintRecord& r : pf->records) {
        using K = qvt::viewer::PrintRecord;
        if (r.kind == K::page || r.kind == K::block || r.kind == K::repeat_header) {
          const bool generated = !r.template_name.empty() && fs::is_regular_file(dir / r.template_name);
          shipped = generated ? "" : r.template_name;
          continue;
        }
        if (r.kind != K::field || shipped.empty() || r.text.find_first_not_of(' ') == std::string::npos) continue;
        const std::string where = std::string(v.name) + " " + path.filename().string() + " line " +
                                  std::to_string(r.line) + ": " + shipped + " field " + std::to_string(r.number) +
                                  " (" + r.text + ")";
        const std::string fault = agreement.take(shipped, r.number, r.text, where);
        EXPECT_TRUE(fault.empty()) << fault;
        if (qvt::shipped_field_kind(shipped, r.number) == qvt::ShippedFieldKind::text) {
          EXPECT_FALSE(qvt::viewer::holds_non_finite(r.text)) << where;
        }
      }
    }
  }
  // The shear pages' R: a working where the reaction's width is worked, the sentence that says
  // what R is where it is not (a case the engine tests reach on JJ_SEN12): a text's field that
  // no section here happens to fill with the sentence.
  for (const std::string& fault :
       agreement.texts_of_another_kind({"JJ_SE12e.PFM field 41", "JJ_SEN02.PFM field 41"}))
    ADD_FAILURE() << fault;
  // A reading that passed over the values would prove nothing.
  EXPECT_GT(agreement.numbers(), 10000);
  EXPECT_GT(agreement.texts(), 1000);
  EXPECT_GT(agreement.workings(), 1000);
}

}  // namespace
