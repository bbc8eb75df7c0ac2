// The generated force tables: keep and block records, shape lines, the row walks and their
// numbering, the split of a long active table, and the stops on damaged or missing tables.
#include "engines/common/engine_entry.h"
#include "engines/tolmire/dat_report.h"
#include "engines/common/tests/report_templates.h"
#include "engines/tolmire/tests/report_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace qvt::tolmire::testing {
namespace {

std::vector<std::string> lines_of(const std::string& s) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < s.size()) {
    const std::size_t end = s.find('\n', start);
    out.push_back(s.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

// Writes the force tables of the fixture's case into dir; the report's records as text, without
// the end record "$E" the closed file ends with, which counts the lines before it.
std::string force_tables(const qvt::testing::TempDir& dir, Fixture& fx, int load_case) {
  {
    engine::PrintFile report;
    engine::open_or_stop(report, dir / "REPORT.PDT");
    const ReportInput in{*fx.cd, fx.data->work, row_context(*fx.cd, fx.data->design_seabed_level),
                         load_case, engine::pressure_work_file_name(load_case)};
    write_force_tables(report, in, *fx.data, dir.path());
    engine::close_or_stop(report);
  }
  std::string text = read_utf8(dir / "REPORT.PDT");
  const std::string end =
      "$E  " + std::to_string(std::count(text.begin(), text.end(), '\n') - 1) + "\n";
  EXPECT_EQ(text.substr(text.size() >= end.size() ? text.size() - end.size() : 0), end);
  if (text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0)
    text.resize(text.size() - end.size());
  return text;
}

// The text of the stop a writer ends the engine with, empty when it returns.
std::string stop_text(const std::function<void()>& f) {
  try {
    f();
  } catch (const engine::EngineStop& s) {
    return s.messages.empty() ? "<silent>" : cp932_to_utf8_lossy(s.messages[0].text);
  }
  return {};
}

// n sandy land layers of 1 m from +n, each with an intensity growing inside it (two rows).
void stack_land(engine::PressureWorkFile& w, int n) {
  w.header.ground_top_index = 0;
  w.header.rwl_index = 0;
  w.header.land_boundary_count = n + 1;
  for (int i = 0; i <= n; ++i) {
    w.land[i] = {};
    w.land[i].top_level = n - i;
    w.land[i].thickness = i < n ? 1.0 : 0.0;
    w.land[i].phi = rad(30);
    if (i < n) {
      w.active[i] = {};
      w.active[i].horizontal_top = i + 1;
      w.active[i].horizontal_bottom = i + 2;
    }
  }
}

TEST(ForceTablesTest, TwelveActiveItemsKeepNineteenLinesAndDeclareEighteenRows) {
  qvt::testing::TempDir dir;
  Fixture fx;
  fx.write_normal_tables(dir.path());
  stack_land(fx.data->work, 6);
  std::vector<engine::LoadItem> items;
  for (int k = 0; k < 12; ++k) items.push_back(item(0, 1, k + 1, 1, 0.5 * (k + 1), 0.5 * (k + 1)));
  auto t = std::make_unique<engine::LoadTableFile>();
  std::copy(items.begin(), items.end(), t->items.begin());
  t->item_count = 12;
  put(dir / "DAT_SYU1.DAT", engine::encode_load_table(*t));
  put_table(dir / "DAT_ENT1.DAT", {}, 0, 0);
  const std::string report = force_tables(dir, fx, 0);
  EXPECT_EQ(report.rfind("$R  19\n$0  SD_SUI_1.PFM\n", 0), 0u) << report;
  const auto table = lines_of(read_utf8(dir / "SD_SUI_1.PFM"));
  ASSERT_GE(table.size(), 2u);
  EXPECT_EQ(table[0], "SD_SUI_1.PFM");
  EXPECT_EQ(table[1], "18,5,0,1");
  EXPECT_EQ(table.size(), 3u + 18u * 3u);
  EXPECT_EQ(table[3 + 3 * 5 + 1], " 1 ,1/2x   1.000x 1.000 ,     0.500 ,  1.000 ,     0.500 ");
  EXPECT_EQ(table[3 + 3 * 16 + 1], "12 ,1/2x  12.000x 1.000 ,     6.000 ,  1.000 ,     6.000 ");
}

TEST(ForceTablesTest, SixtyOneRowsSplitAfterTheFiftySixth) {
  qvt::testing::TempDir dir;
  Fixture fx;
  engine::PressureWorkFile& w = fx.data->work;
  stack_land(w, 15);  // 30 active rows
  w.header.seabed_index = 0;
  w.header.sea_boundary_count = 16;
  for (int i = 0; i < 16; ++i) {
    w.sea[i] = {};
    w.sea[i].top_level = -i;
    w.sea[i].thickness = i < 15 ? 1.0 : 0.0;
    w.sea[i].liquefied = i < 15 ? 1 : 0;
    w.passive[i] = {};
    w.passive[i].liquefied_dynamic_top = 1;
    w.passive[i].liquefied_dynamic_bottom = 2;  // two rows per layer: 30 liquefied rows
  }
  fx.cd->external_force_counts[1] = 0;
  auto table_of = [](int n, double total) {
    auto t = std::make_unique<engine::LoadTableFile>();
    for (int k = 0; k < n; ++k) t->items[k] = item(0, 1, k, 1, k, k);
    t->item_count = n;
    t->total_force = total;
    return engine::encode_load_table(*t);
  };
  put(dir / "DAT_SYU2.DAT", table_of(30, 1.0));
  put(dir / "DAT_EKI2.DAT", table_of(30, 2.0));
  put(dir / "DAT_ENT2.DAT", table_of(0, 0));
  put(dir / "DAT_JYU2.DAT", table_of(0, 0));
  put(dir / "DAT_ENT4.DAT", table_of(0, 0));
  put(dir / "DAT_SUI2.DAT", table_of(0, 0));
  const std::string report = force_tables(dir, fx, 1);
  EXPECT_EQ(report,
            "$R  61\n$0  SD_SUI_2.PFM\n$R  9\n$0  SD_SUI12.PFM\n$R  7\n$0  JD_SUI_2.PFM\n"
            "$R  11\n$0  DOUSUI.PFM\n$0  M_FTYA_A.PFM\n$0  M_FTYA_B.PFM\n");
  // The first part states the rows it holds: 5 header rows and data rows 1 to 56.
  const auto first = lines_of(read_utf8(dir / "SD_SUI_2.PFM"));
  EXPECT_EQ(first[1], "61,5,0,1");
  ASSERT_EQ(first.size(), 3u + 61u * 3u);
  EXPECT_EQ(first[first.size() - 2].substr(0, 7), "※26 ,");
  const auto cont = lines_of(read_utf8(dir / "SD_SUI12.PFM"));
  ASSERT_EQ(cont.size(), 3u + 9u * 3u);
  EXPECT_EQ(cont[0], "SD_SUI12.PFM");
  EXPECT_EQ(cont[1], "9,5,0,1");
  EXPECT_EQ(cont[4], "《主働土圧／水平成分》,@,@,@,@");
  EXPECT_EQ(cont[3 + 9 + 1].substr(0, 7), "※27 ,");
  EXPECT_EQ(cont[3 + 21 + 1], "合　　　計,@,     2.000 ,,     0.000 ");
  EXPECT_EQ(cont[3 + 24 + 1], "※ 受働側の液状化泥土圧（動的圧力）,@,@,@,@");
}

// The note that explains the "※" rows stands under the active table only when a liquefied
// layer gave one; a seismic section without one ends on the total.
TEST(ForceTablesTest, TheLiquefiedNoteStandsOnlyUnderLiquefiedRows) {
  for (bool liquefied : {true, false}) {
    qvt::testing::TempDir dir;
    Fixture fx;
    fx.make_seismic(dir.path());
    fx.cut_top_layer();
    if (!liquefied) {
      fx.data->work.sea[0].liquefied = 0;
      put_table(dir / "DAT_EKI2.DAT", {}, 0, 0);
    }
    force_tables(dir, fx, 1);
    const auto t = lines_of(read_utf8(dir / "SD_SUI_2.PFM"));
    ASSERT_GE(t.size(), 6u);
    const std::string note = "※ 受働側の液状化泥土圧（動的圧力）,@,@,@,@";
    EXPECT_EQ(t[t.size() - 2] == note, liquefied) << t[t.size() - 2];
    EXPECT_EQ(t[t.size() - 5].rfind("合　　　計", 0), liquefied ? 0u : std::string::npos);
    if (!liquefied) {
      EXPECT_EQ(t[t.size() - 2].rfind("合　　　計", 0), 0u);
    }
  }
}

// The dynamic water is typed: the table says so and works its arm from the typed level and the
// toe: -6.0 - (-15.0) = 9.0 m (the fixture's level and toe).
TEST(ForceTablesTest, TheDynamicWaterTableNamesItsTypedValues) {
  qvt::testing::TempDir dir;
  Fixture fx;
  fx.make_seismic(dir.path());
  fx.cut_top_layer();
  fx.cd->dynamic_water_level = -6;
  fx.cd->toe_y = -15;
  force_tables(dir, fx, 1);
  const auto t = lines_of(read_utf8(dir / "DOUSUI.PFM"));
  ASSERT_GE(t.size(), 3u + 10u * 3u);
  // A blank row above the title keeps it off the table above.
  EXPECT_EQ(t[1], "10,4,0,1");
  EXPECT_EQ(t[3 + 1], ",@,@,@");
  EXPECT_EQ(t[3 + 3 * 1 + 1], "動水圧合力,@,@,@");
  EXPECT_EQ(t[3 + 3 * 2 + 1], "《動水圧》,@,@,@");
  EXPECT_EQ(t[3 + 3 * 7 + 1], "※ 入力値（設計条件「外力」の動水圧）,@,@,@");
  EXPECT_EQ(t[3 + 3 * 8 + 1], "  作用高 ＝ 作用位置 － 前趾の標高,@,@,@");
  EXPECT_EQ(t[3 + 3 * 9 + 1], "    ＝ -6.000 － (-15.000) ＝ 9.000 m,@,@,@");
}

// The arm is the typed level's distance from the toe to the millimetre and the moment is worked
// from the printed operands wherever the section stands: 73,886.782 - 73,866.877 is
// 19.905000000013388 in binary, and 19.905 x 9909.7 = 197252.5785 sits on a half (to the even
// 197252.578), which the noise tipped to 197252.579.
TEST(ForceTablesTest, TheDynamicWaterMomentIsWorkedFromItsPrintedArm) {
  qvt::testing::TempDir dir;
  Fixture fx;
  fx.make_seismic(dir.path());
  fx.cut_top_layer();
  fx.cd->dynamic_water_force = 9909.7;
  fx.cd->dynamic_water_level = 73886.782;
  fx.cd->toe_y = 73866.877;
  force_tables(dir, fx, 1);
  const auto t = lines_of(read_utf8(dir / "DOUSUI.PFM"));
  ASSERT_GE(t.size(), 3u + 10u * 3u);
  EXPECT_EQ(t[3 + 3 * 5 + 1], "1 ,  9909.700 , 19.905 ,197252.578 ");
  EXPECT_EQ(t[3 + 3 * 6 + 1], "合計,  9909.700 ,,197252.578 ");
  EXPECT_EQ(t[3 + 3 * 9 + 1], "    ＝ 73886.782 － 73866.877 ＝ 19.905 m,@,@,@");
}

// The vertical active table of the normal case over layers trapezoid, clay, trapezoid (the
// clay's one horizontal row a rectangle), with the vertical items given.
std::vector<std::string> vertical_rows_over_a_clay_layer(
    std::initializer_list<engine::LoadItem> vertical, double total) {
  qvt::testing::TempDir dir;
  Fixture fx;
  fx.write_normal_tables(dir.path());
  fx.data->work.header.ground_top_index = 1;  // trapezoid, clay, trapezoid
  put_table(dir / "DAT_SYU1.DAT",
            {item(0, 0, 12, 4, 1, 1), item(0, 0, 20, 4, 2, 2), item(1, 0, 25, 3, 3, 3),
             item(0, 0, 30, 5, 4, 4), item(0, 0, 40, 5, 5, 5)},
            15, 15);
  put_table(dir / "DAT_ENT1.DAT", vertical, total, 0);
  force_tables(dir, fx, 0);
  return lines_of(read_utf8(dir / "SD_EN_1.PFM"));
}

TEST(ForceTablesTest, VerticalRowsKeepTheNumberingOfTheClayLayer) {
  const auto t = vertical_rows_over_a_clay_layer(
      {item(0, 0, 1.5, 4, 1, 0), item(0, 0, 2.5, 4, 2, 0), item(0, 0, 3.5, 5, 3, 0),
       item(0, 0, 4.5, 5, 4, 0)},
      10);
  ASSERT_EQ(t.size(), 3u + 8u * 3u);
  EXPECT_EQ(t[1], "8,5,0,1");
  EXPECT_EQ(t[3 + 9 + 1], " 1 ,1/2x   1.500x 4.000 ,     1.000 ,  0.000 ,     0.000 ");
  EXPECT_EQ(t[3 + 12 + 1], " 2 ,1/2x   2.500x 4.000 ,     2.000 ,  0.000 ,     0.000 ");
  // The clay layer's one horizontal row (a rectangle, item 3) takes one number: the rows
  // after it keep the horizontal table's numbers 4 and 5.
  EXPECT_EQ(t[3 + 15 + 1], " 4 ,1/2x   3.500x 5.000 ,     3.000 ,  0.000 ,     0.000 ");
  EXPECT_EQ(t[3 + 18 + 1], " 5 ,1/2x   4.500x 5.000 ,     4.000 ,  0.000 ,     0.000 ");
}

// A negative intensity (a passive pressure, a vertical component pointing up) is a factor of
// the row's product: it stands in brackets, never as "1/2x -52.223x", so the row reads as a
// hand calculation writes it; one that prints as zero has no sign. Forces worked by hand:
// 1/2 x (-52.223) x 4 = -104.446, 1/2 x 3.5 x 5 = 8.75, 1/2 x (-4.5) x 5 = -11.25.
TEST(ForceTablesTest, ANegativeIntensityStandsInBracketsInItsRow) {
  const auto t = vertical_rows_over_a_clay_layer(
      {item(0, 0, -52.223, 4, -104.446, 0), item(0, 0, -0.0004, 4, 0, 0),
       item(0, 0, 3.5, 5, 8.75, 0), item(0, 0, -4.5, 5, -11.25, 0)},
      -106.946);
  ASSERT_EQ(t.size(), 3u + 8u * 3u);
  EXPECT_EQ(t[3 + 9 + 1], " 1 ,1/2x(-52.223)x 4.000 ,  -104.446 ,  0.000 ,     0.000 ");
  EXPECT_EQ(t[3 + 12 + 1], " 2 ,1/2x   0.000x 4.000 ,     0.000 ,  0.000 ,     0.000 ");
  EXPECT_EQ(t[3 + 15 + 1], " 4 ,1/2x   3.500x 5.000 ,     8.750 ,  0.000 ,     0.000 ");
  EXPECT_EQ(t[3 + 18 + 1], " 5 ,1/2x(-4.500)x 5.000 ,   -11.250 ,  0.000 ,     0.000 ");
}

TEST(ForceTablesTest, ResidualWaterWithoutIntensityStillLeavesTheTablesAfterIt) {
  for (int load_case : {0, 1}) {
    qvt::testing::TempDir dir;
    Fixture fx;
    if (load_case == 0)
      fx.write_normal_tables(dir.path());
    else
      fx.make_seismic(dir.path());
    fx.cut_top_layer();
    fx.data->work.active[1].water_top = 0;
    fx.data->work.active[1].water_bottom = 0;
    fx.data->work.summary.residual_water_intensity = 0;
    const std::string report = force_tables(dir, fx, load_case);
    const std::string zan = load_case == 0 ? "SD_ZAN_1.PFM" : "SD_ZAN_2.PFM";
    const std::string tail =
        load_case == 0 ? "$R  9\n$0  SD_ZAN_1.PFM\n$0  M_FTYA_A.PFM\n$0  M_FTYA_B.PFM\n$R  9\n"
                         "$0  SONOTA_1.PFM\n$R  7\n$0  SONOTA_3.PFM\n"
                       : "$R  9\n$0  SD_ZAN_2.PFM\n$R  11\n$0  DOUSUI.PFM\n$0  M_FTYA_A.PFM\n"
                         "$0  M_FTYA_B.PFM\n$R  9\n$0  SONOTA_2.PFM\n$R  7\n$0  SONOTA_4.PFM\n";
    ASSERT_GE(report.size(), tail.size());
    EXPECT_EQ(report.substr(report.size() - tail.size()), tail) << report;
    const auto t = lines_of(read_utf8(dir / zan));
    EXPECT_EQ(t[1], "6,5,0,1");
    EXPECT_EQ(t[4], ",@,@,@,@");  // the blank row above the title
    EXPECT_EQ(t.back(), "1111,@,1111,1111,1111");
    EXPECT_EQ(t[t.size() - 2], "合　　　計,@,   115.000 ,,   661.665 ");
  }
}

TEST(ForceTablesTest, ExternalForceTablesListTheForcesOfTheCase) {
  qvt::testing::TempDir dir;
  Fixture fx;
  fx.write_normal_tables(dir.path());
  fx.cut_top_layer();
  force_tables(dir, fx, 0);
  const auto h = lines_of(read_utf8(dir / "SONOTA_1.PFM"));
  ASSERT_EQ(h.size(), 3u + 8u * 3u);
  EXPECT_EQ(h[1], "8,5,0,1");
  EXPECT_EQ(h[4], ",@,@,@,@");  // the blank row above the title
  EXPECT_EQ(h[7], "その他の外力合力,@,@,@,@");
  EXPECT_EQ(h[13], "番号,名      称,水平力,作用高,モーメント");
  EXPECT_EQ(h[18], "1,2,1,1,1");
  EXPECT_EQ(h[19], "1 , BOLLARD               ,    10.000 , 15.000 ,   150.000 ");
  EXPECT_EQ(h[22], "2 , CRANE                 ,     0.000 ,  0.000 ,     0.000 ");
  const auto v = lines_of(read_utf8(dir / "SONOTA_3.PFM"));
  ASSERT_EQ(v.size(), 3u + 6u * 3u);
  EXPECT_EQ(v[1], "6,5,0,1");
  EXPECT_EQ(v[16], "2 , CRANE                 ,    50.000 ,  2.500 ,   125.000 ");
  EXPECT_EQ(v[19], "合　　　計,@,    50.000 ,,   125.000 ");
}

// The block weight engine's side adhesion tables are kept whole: the keep before each is the
// line count its generated template declares (a table's rows, a text's lines).
TEST(ForceTablesTest, TheSideAdhesionTablesAreKeptWhole) {
  qvt::testing::TempDir dir;
  Fixture fx;
  fx.write_normal_tables(dir.path());
  fx.cut_top_layer();
  put(dir / "M_FTYA_A.PFM", "M_FTYA_A.PFM\r\n9,6,0,1\r\n");
  put(dir / "M_FTYA_B.PFM", "M_FTYA_B.PFM\r\n2\r\n\r\nline\r\n");
  const std::string report = force_tables(dir, fx, 0);
  EXPECT_NE(report.find("$R  9\n$0  M_FTYA_A.PFM\n$R  2\n$0  M_FTYA_B.PFM\n"), std::string::npos)
      << report;
}

// Every cell of every generated force table holds the widest value of its column as it was
// written (generated_template_overruns: a number keeps its blank off the rule, a working its
// indent, nothing runs over a rule into the next cell): the intensities, forces and totals of four
// digits and the moments of six (9999.999 x 99.999 = 999989.990), of either sign, the layers
// 99.999 m thick and the arms and levels of two digits of either sign; the external forces'
// two moments add up to seven digits (2 x 999989.990 = 1999979.980); in the seismic case the
// dynamic water of four digits on the arm from a toe at -99.999 to a level at 99.999
// (199.998 m, the moment 199.998 x 9999.999 = 1999979.800) and from 99.999 down to -99.999
// (-1999979.800), and its working "＝ level － toe ＝ arm m" under the table.
TEST(ForceTablesTest, EveryCellHoldsTheWidestValuesOfItsColumn) {
  for (int load_case : {0, 1})
    for (double sign : {1.0, -1.0}) {
      SCOPED_TRACE(std::to_string(load_case) + (sign > 0 ? " +" : " -"));
      qvt::testing::TempDir dir;
      Fixture fx;
      if (load_case == 0)
        fx.write_normal_tables(dir.path());
      else
        fx.make_seismic(dir.path());
      fx.cut_top_layer();
      for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("DAT_", 0) != 0) continue;
        auto t = engine::decode_load_table(read_file_bytes(entry.path()).value_or(""));
        ASSERT_TRUE(t) << name;
        for (int k = 0; k < t->item_count; ++k) {
          engine::LoadItem& it = t->items[static_cast<std::size_t>(k)];
          it = item(it.shape, sign * 99.999, sign * 9999.999, 99.999, sign * 9999.999,
                    sign * 999989.990);
        }
        t->total_force = sign * 9999.999;
        t->total_moment = sign * 999989.990;
        put(entry.path(), engine::encode_load_table(*t));
      }
      engine::PressureWorkFile& w = fx.data->work;
      for (auto& l : w.land) l.thickness = 99.999;
      for (auto& l : w.sea) l.thickness = 99.999;
      for (auto& slots : fx.data->force_totals)
        for (double& v : slots) v = sign * 999989.990;
      engine::ConditionData& cd = *fx.cd;
      cd.dynamic_water_force = 9999.999;
      cd.dynamic_water_level = sign * 99.999;
      cd.toe_y = -sign * 99.999;
      for (auto& forces : cd.external_forces)
        for (engine::ExternalForce& f : forces) {
          f.horizontal = f.vertical = sign * 9999.999;
          f.name.assign("ABCDEFGHIJKLMNOPQRSTUV");  // the 22 characters a name holds
        }
      for (auto& arm : w.arms) {
        arm.horizontal_arm = arm.vertical_arm = sign * 99.999;
        arm.horizontal_moment = arm.vertical_moment = sign * 999989.990;
      }
      const std::string report = force_tables(dir, fx, load_case);
      int tables = 0;
      for (const std::string& line : lines_of(report)) {
        if (line.rfind("$0  ", 0) != 0) continue;
        const std::string name = line.substr(4);
        if (name.rfind("M_FTYA", 0) == 0) continue;  // the block weight engine's tables
        ++tables;
        const auto bytes = read_file_bytes(dir / name);
        ASSERT_TRUE(bytes) << name;
        for (const std::string& o : qvt::testing::generated_template_overruns(name, *bytes))
          ADD_FAILURE() << o;
      }
      // Active, its vertical part, passive, its vertical part, the residual water where its
      // total is above 0, the dynamic water in the seismic case, the external forces' two.
      EXPECT_EQ(tables, (load_case == 0 ? 6 : 7) + (sign > 0 ? 1 : 0)) << report;
    }
}

TEST(ForceTablesTest, AWalkBeyondTheItemsOfATableStopsNamingIt) {
  qvt::testing::TempDir dir;
  Fixture fx;
  fx.write_normal_tables(dir.path());
  // Five items where the layers need six: the sixth slot holds a stale item.
  auto t = std::make_unique<engine::LoadTableFile>();
  for (int k = 0; k < 6; ++k) t->items[k] = item(0, 1, 9, 1, 9, 9);
  t->item_count = 5;
  put(dir / "DAT_SYU1.DAT", engine::encode_load_table(*t));
  fx.cut_top_layer();
  EXPECT_EQ(stop_text([&] { force_tables(dir, fx, 0); }),
            "(ERROR)-土圧計算結果ファイル(DAT_SYU1.DAT)の内容が正しくありません.");
}

TEST(ForceTablesTest, AMissingLiquefiedTableStopsTheSeismicCase) {
  qvt::testing::TempDir dir;
  Fixture fx;
  fx.make_seismic(dir.path());
  std::filesystem::remove(dir / "DAT_EKI2.DAT");
  EXPECT_EQ(stop_text([&] { force_tables(dir, fx, 1); }),
            "(ERROR)-液状化土圧計算結果ファイル(DAT_EKI2.DAT)がオープンできません.");
}

}  // namespace
}  // namespace qvt::tolmire::testing
