// The generated force tables at the end of the earth pressure data report: every load item of
// the earth pressure engine as a row of a generated table template, placed in the report by a
// keep record and a block record. The rows follow the layers; each row takes the next item of
// its table, so a walk that wants more items than the table holds is a damaged file.
#include "common/textfile.h"
#include "engines/common/pressure_helpers.h"
#include "engines/common/rounding_geometry.h"
#include "engines/common/stability_checks.h"
#include "engines/tolmire/dat_report.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace qvt::tolmire {
namespace {

using engine::LoadItem;
using engine::PrintFile;
using engine::TableTemplate;

// Rows of the first part of a long active pressure table before it is continued.
constexpr int kFirstPartRows = 56;

std::string sf(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string sf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = engine::format_text_v(format, args);
  va_end(args);
  return text;
}

// The moment column holds seven digits and a sign with its blank off the rule: a total of
// four-digit forces on arms across a section of levels within ±99.999 m reaches 9999.999 x
// 199.998 = 1999979.800, as the sum of the external forces' moments of six digits each does.
TableTemplate new_table(const std::string& name) {
  return TableTemplate(name, {6, 24, 12, 10, 14});
}

// The title of a table that follows another one has its blank row above it, so it reads as
// the heading of its own table, not as a line under the one above; the first table's title,
// at the top of the page, has it below.
void title_rows(TableTemplate& t, const char* title, bool follows = true) {
  if (follows) t.add_row("2,@,@,@,@", ",@,@,@,@", "0000,@,@,@,@");
  t.add_row("2,@,@,@,@", cp(title) + ",@,@,@,@", "0000,@,@,@,@");
  if (!follows) t.add_row("2,@,@,@,@", ",@,@,@,@", "0000,@,@,@,@");
}
void subtitle_rows(TableTemplate& t, const char* subtitle, const char* heads) {
  t.add_row("2,@,@,@,@", cp(subtitle) + ",@,@,@,@", "0100,@,@,@,@");
  t.add_row("3,3,3,3,3", cp(heads), "1011,1011,1011,1011,1011");
  t.add_row("3,3,3,3,3", cp(",,(kN/m),(m),(kN･m/m)"), "1110,1110,1110,1110,1110");
}
constexpr const char* kHorizontalHeads = "番号,算      式,水平力,作用高,モーメント";
constexpr const char* kVerticalHeads = "番号,算      式,鉛直力,作用長さ,モーメント";

void total_row(TableTemplate& t, double force, double moment) {
  t.add_row("3,@,1,1,1", cp("合　　　計") + sf(",@,%10.3lf ,,%10.3lf ", force, moment),
            "1111,@,1111,1111,1111");
}

// One data row of an item: a triangle ("1/2x") or a rectangle, "※" in front for the
// liquefied-layer rows. A passive pressure's negative intensity stands in brackets, as a hand
// calculation writes a negative factor: "1/2x(-52.223)x 5.000".
void item_row(TableTemplate& t, int number, const LoadItem& item, double height, bool triangle,
              bool liquefied = false) {
  std::string text = liquefied ? cp("※") : std::string();
  // The height as the force was worked with it: a layer less than 1 mm thick, left between two
  // boundaries that nearly meet, prints its own digits, not 0.000.
  const std::string intensity = engine::factor_text(item.intensity, 8);
  const std::string h = engine::exact_decimals_text(height, 3);
  text += sf(triangle ? "%2d ,1/2x%sx%6s ,%10.3lf ,%7.3lf ,%10.3lf "
                      : "%2d ,%sx%6s ,%10.3lf ,%7.3lf ,%10.3lf ",
             number, intensity.c_str(), h.c_str(), item.force, item.lever_arm, item.moment);
  t.add_row("1,1,1,1,1", text, "1111,1111,1111,1111,1111");
}

// The generated template files of one case next to its report.
struct TableWriter {
  const ReportInput& in;
  TolmireData& data;
  PrintFile& report;
  std::filesystem::path folder;

  void read(LoadTable table) {
    if (engine::Status s = read_load_table(data, table, in.load_case, folder); !s.ok())
      engine::stop_engine(s.stop());
  }
  // Item index of a row; the table holds item_count valid items.
  const LoadItem& item(const std::array<LoadItem, engine::LOAD_ITEMS>& items, int index,
                       LoadTable table) const {
    if (index < 0 || index >= data.item_count || index >= engine::LOAD_ITEMS)
      stop_damaged_file(load_table_file_name(table, in.load_case));
    return items[static_cast<std::size_t>(index)];
  }
  void place(const TableTemplate& t, const std::string& name, int keep) {
    report.keep_record(keep);
    report.block_record(name);
    PrintFile file;
    engine::open_or_stop(file, folder / name);
    t.write_to(file);
    engine::close_or_stop(file);
  }
  double total(engine::ForceSlot slot) const {
    return data.force_totals[in.load_case == 0 ? 0 : 1][slot];
  }
  std::string numbered(const char* form) const {
    return sf(form, in.load_case + 1);
  }
};

// The lines a generated template takes on the page, from its second line: a table's row count
// ("rows,columns,0,1") or a text's line count; 0 when the file cannot be read (the viewer then
// names the missing template in its place).
int generated_template_lines(const std::filesystem::path& path) {
  const auto lines = read_lines(path);
  if (!lines || lines->size() < 2) return 0;
  int n = 0;
  if (std::sscanf((*lines)[1].c_str(), "%d", &n) != 1 || n < 0 || n > 1000) return 0;
  return n;
}

const engine::LandWorkLayer& land(const ReportInput& in, int i) {
  return record_at(in.work.land, i, in.work_file);
}
const engine::SeaWorkLayer& sea(const ReportInput& in, int i) {
  return record_at(in.work.sea, i, in.work_file);
}

void active_horizontal_table(TableWriter& w, int e) {
  const ReportInput& in = w.in;
  const bool seismic = in.load_case != 0;
  w.read(LoadTable::active);
  const int n = w.data.item_count + e;
  const std::string name = w.numbered("SD_SUI_%d.PFM");
  const std::string cont_name = w.numbered("SD_SUI1%d.PFM");
  TableTemplate first = new_table(name), cont = new_table(cont_name);
  title_rows(first, "主働土圧合力", false);
  subtitle_rows(first, "《主働土圧／水平成分》", kHorizontalHeads);
  subtitle_rows(cont, "《主働土圧／水平成分》", kHorizontalHeads);
  int written = 0;
  bool split = false;
  auto target = [&]() -> TableTemplate& {
    if (!split && written == kFirstPartRows) split = true;
    ++written;
    return split ? cont : first;
  };

  const engine::PressureWorkHeader& h = in.work.header;
  int k = 0;
  for (int i = h.ground_top_index; i <= h.land_boundary_count - 2; ++i) {
    const engine::LandWorkLayer& L = land(in, i);
    const engine::ActiveLayerResult& A = record_at(in.work.active, i, in.work_file);
    // The rows of a record are its items, counted by the rule the items were made by.
    const engine::TrapezoidItems items =
        engine::active_trapezoid_items(A.horizontal_top, A.horizontal_bottom);
    if (items.count() == 0) continue;
    if (items.rectangle) {
      item_row(target(), k + 1, w.item(w.data.items, k, LoadTable::active), L.thickness, false);
      ++k;
    } else if (items.count() == 1) {
      // A diagram cut where it crosses 0: the triangle's own height.
      const LoadItem& it = w.item(w.data.items, k, LoadTable::active);
      item_row(target(), k + 1, it, it.height, true);
      ++k;
    } else {
      for (int r = 0; r < 2; ++r, ++k)
        item_row(target(), k + 1, w.item(w.data.items, k, LoadTable::active), L.thickness, true);
    }
  }
  // The note under the total explains the "※" rows and stands only when one was written.
  bool liquefied_rows = false;
  if (seismic) {
    w.read(LoadTable::liquefied_active);
    int j = 0;
    for (int i = h.seabed_index; i <= h.sea_boundary_count - 2; ++i) {
      const engine::SeaWorkLayer& S = sea(in, i);
      if (S.liquefied != 1) continue;
      const engine::PassiveLayerResult& P = record_at(in.work.passive, i, in.work_file);
      const engine::TrapezoidItems items =
          engine::trapezoid_items(P.liquefied_dynamic_top, P.liquefied_dynamic_bottom);
      if (items.count() == 0) continue;
      for (int r = 0; r < items.count(); ++r, ++j)
        item_row(target(), j + 1, w.item(w.data.items, j, LoadTable::liquefied_active),
                 S.thickness, !items.rectangle, true);
      liquefied_rows = true;
    }
  }
  TableTemplate& last = split ? cont : first;
  total_row(last, w.total(FS_ACTIVE_HORIZONTAL_FORCE), w.total(FS_ACTIVE_HORIZONTAL_MOMENT));
  if (liquefied_rows)
    last.add_row("2,@,@,@,@", cp("※ 受働側の液状化泥土圧（動的圧力）,@,@,@,@"), "0001,@,@,@,@");
  w.place(first, name, n > 55 ? 61 : n + 7);
  if (split) w.place(cont, cont_name, n - 52);
}

// What the vertical walk needs of one record.
struct VerticalRecord {
  bool skip = false;         // left out: no row and no number
  int clay_numbers = 0;      // a clay record has no item; the numbers it still takes
  bool clay = false;
  double top = 0, bottom = 0;  // the vertical intensities the items were made of
  double height = 0;
};

// The vertical tables: a record's rows are the items its vertical intensities gave, by the
// rule they were made by. Clay layers have no vertical item; on the land side they keep the
// numbering of the horizontal table in step (two numbers each).
template <class Row>
void vertical_table(TableWriter& w, const std::array<LoadItem, engine::LOAD_ITEMS>& items,
                    LoadTable table, const char* name_form, const char* subtitle, int first_row,
                    int last_row, const Row& row, double total_force, double total_moment) {
  const std::string name = w.numbered(name_form);
  TableTemplate t = new_table(name);
  subtitle_rows(t, subtitle, kVerticalHeads);
  int i = 0, k = 0;
  for (int r = first_row; r <= last_row; ++r) {
    const VerticalRecord v = row(r);
    if (v.skip) continue;
    if (v.clay) {
      k += v.clay_numbers;
      continue;
    }
    const engine::TrapezoidItems found = engine::trapezoid_items(v.top, v.bottom);
    for (int n = 0; n < found.count(); ++n, ++i, ++k)
      item_row(t, k + 1, w.item(items, i, table), v.height, !found.rectangle);
  }
  total_row(t, total_force, total_moment);
  w.place(t, name, w.data.item_count + 5);
}

void passive_horizontal_table(TableWriter& w) {
  const ReportInput& in = w.in;
  w.read(LoadTable::passive);
  const std::string name = w.numbered("JD_SUI_%d.PFM");
  TableTemplate t = new_table(name);
  title_rows(t, "受働土圧合力");
  subtitle_rows(t, "《受働土圧／水平成分》", kHorizontalHeads);
  int k = 0;
  for (int i = in.work.header.seabed_index; i <= in.work.header.sea_boundary_count - 2; ++i) {
    const engine::SeaWorkLayer& S = sea(in, i);
    const engine::PassiveLayerResult& P = record_at(in.work.passive, i, in.work_file);
    const engine::TrapezoidItems items = engine::trapezoid_items(P.passive_top, P.passive_bottom);
    for (int r = 0; r < items.count(); ++r, ++k)
      item_row(t, k + 1, w.item(w.data.items, k, LoadTable::passive), S.thickness,
               !items.rectangle);
  }
  total_row(t, w.total(FS_PASSIVE_HORIZONTAL_FORCE), w.total(FS_PASSIVE_HORIZONTAL_MOMENT));
  w.place(t, name, w.data.item_count + 7);
}

void residual_water_table(TableWriter& w) {
  const ReportInput& in = w.in;
  const std::string name = w.numbered("SD_ZAN_%d.PFM");
  TableTemplate t = new_table(name);
  title_rows(t, "残留水圧合力");
  subtitle_rows(t, "《残留水圧》", kHorizontalHeads);
  // The items of the two diagrams the residual water was made of, by the rule they were made
  // by: from the R.W.L. (0) down to the front level (pw), then pw down to the body's bottom.
  const double pw = in.work.summary.residual_water_intensity;
  int k = 0;
  for (const engine::TrapezoidItems& items :
       {engine::trapezoid_items(0.0, pw), engine::trapezoid_items(pw, pw)}) {
    for (int n = 0; n < items.count(); ++n, ++k) {
      const LoadItem& it = w.item(w.data.items, k, LoadTable::residual_water);
      item_row(t, k + 1, it, it.height, !items.rectangle);
    }
  }
  total_row(t, w.total(FS_RESIDUAL_WATER_FORCE), w.total(FS_RESIDUAL_WATER_MOMENT));
  w.place(t, name, w.data.item_count + 7);
}

void dynamic_water_table(TableWriter& w) {
  const engine::ConditionData& cd = w.in.cd;
  TableTemplate t("DOUSUI.PFM", {6, 12, 10, 14});
  t.add_row("2,@,@,@", ",@,@,@", "0000,@,@,@");
  t.add_row("2,@,@,@", cp("動水圧合力,@,@,@"), "0000,@,@,@");
  t.add_row("2,@,@,@", cp("《動水圧》,@,@,@"), "0100,@,@,@");
  t.add_row("3,3,3,3", cp("番号,水平力,作用高,モーメント"), "1011,1011,1011,1011");
  t.add_row("3,3,3,3", cp(",(kN/m),(m),(kN･m/m)"), "1110,1110,1110,1110");
  // The arm to the millimetre as the row prints it, and the moment from the printed operands,
  // as the block weight engine carries it into the sums: the raw difference of two far levels
  // carries binary noise that can tip the moment (19.905 x 9909.7 on a half).
  const double arm = engine::round_to_unit(cd.dynamic_water_level - cd.toe_y, 0.001, 0);
  const double moment = engine::round_to_unit(arm * cd.dynamic_water_force, 0.001, 0);
  t.add_row("1,1,1,1", sf("%d ,%10.3lf ,%7.3lf ,%10.3lf ", 1, cd.dynamic_water_force, arm, moment),
            "1111,1111,1111,1111");
  t.add_row("3,1,1,1", cp("合計") + sf(",%10.3lf ,,%10.3lf ", cd.dynamic_water_force, moment),
            "1111,1111,1111,1111");
  // The program does not compute the dynamic water: both values are typed, and the arm is the
  // typed level measured from the toe.
  // Each note line within the table's 42 columns, the working too with levels of two digits
  // of either sign ("    ＝ 99.999 － (-99.999) ＝ 199.998 m" takes 39), its indent kept.
  for (const char* note : {"※ 入力値（設計条件「外力」の動水圧）,@,@,@",
                           "  作用高 ＝ 作用位置 － 前趾の標高,@,@,@"})
    t.add_row("2,@,@,@", cp(note), "0000,@,@,@");
  t.add_row("2,@,@,@",
            engine::format_cp932(cd.toe_y < 0 ? "    ＝ %.3lf － (%.3lf) ＝ %.3lf m,@,@,@"
                                              : "    ＝ %.3lf － %.3lf ＝ %.3lf m,@,@,@",
                                 cd.dynamic_water_level, cd.toe_y, arm),
            "0000,@,@,@");
  w.place(t, "DOUSUI.PFM", 11);
}

void external_force_tables(TableWriter& w, int count) {
  const ReportInput& in = w.in;
  const int c = in.load_case == 0 ? 0 : 1;
  for (int vertical = 0; vertical <= 1; ++vertical) {
    const std::string name = sf("SONOTA_%d.PFM", 1 + c + 2 * vertical);
    TableTemplate t = new_table(name);
    if (!vertical) {
      title_rows(t, "その他の外力合力");
      subtitle_rows(t, "《その他の外力／水平成分》", "番号,名      称,水平力,作用高,モーメント");
    } else {
      subtitle_rows(t, "《その他の外力／鉛直成分》", "番号,名      称,鉛直力,作用長さ,モーメント");
    }
    double force_sum = 0, moment_sum = 0;
    for (int i = 0; i < count; ++i) {
      const engine::ExternalForce& ef = in.cd.external_forces[c][i];
      const engine::ExternalForceArm& m = in.work.arms[static_cast<std::size_t>(i)];
      const double force = vertical ? ef.vertical : ef.horizontal;
      const double arm = vertical ? m.vertical_arm : m.horizontal_arm;
      const double moment = vertical ? m.vertical_moment : m.horizontal_moment;
      force_sum += force;
      moment_sum += moment;
      const std::string name_text(ef.name.view());
      t.add_row("1,2,1,1,1",
                sf("%d , %-22s,%10.3lf ,%7.3lf ,%10.3lf ", i + 1, name_text.c_str(), force, arm,
                   moment),
                "1111,1111,1111,1111,1111");
    }
    total_row(t, force_sum, moment_sum);
    w.place(t, name, count + (vertical ? 5 : 7));
  }
}

}  // namespace

void write_force_tables(PrintFile& report, const ReportInput& in, TolmireData& data,
                        const std::filesystem::path& folder) {
  TableWriter w{in, data, report, folder};
  const bool seismic = in.load_case != 0;
  const engine::ConditionData& cd = in.cd;
  const engine::PressureWorkHeader& h = in.work.header;
  int e = 0;
  if (seismic) {
    w.read(LoadTable::liquefied_active);
    e = data.item_count + 1;
  }
  active_horizontal_table(w, e);

  w.read(LoadTable::active_vertical);
  if (data.item_count != 0) {
    const bool rule1 = cd.liquefied_vertical_rule == 1;
    vertical_table(
        w, data.active_vertical_items, LoadTable::active_vertical, "SD_EN_%d.PFM",
        "《主働土圧／鉛直成分》", h.ground_top_index, h.land_boundary_count - 2,
        [&](int r) {
          const engine::LandWorkLayer& L = land(in, r);
          const engine::ActiveLayerResult& A = record_at(in.work.active, r, in.work_file);
          VerticalRecord v;
          v.skip = seismic && L.liquefied == 1 && rule1 &&
                   (A.liquefied_top > A.unliquefied_top ||
                    A.liquefied_bottom > A.unliquefied_bottom);
          v.clay = L.phi <= 0;
          // The numbers the horizontal table gave the record's rows, by its own rule.
          v.clay_numbers = engine::active_trapezoid_items(A.horizontal_top, A.horizontal_bottom).count();
          v.top = A.vertical_top;
          v.bottom = A.vertical_bottom;
          v.height = L.thickness;
          return v;
        },
        w.total(FS_ACTIVE_VERTICAL_FORCE), w.total(FS_ACTIVE_VERTICAL_MOMENT));
  }

  passive_horizontal_table(w);

  data.item_count = 0;
  w.read(LoadTable::passive_vertical);
  if (data.item_count != 0) {
    vertical_table(
        w, data.passive_vertical_items, LoadTable::passive_vertical, "JD_EN_%d.PFM",
        "《受働土圧／鉛直成分》", h.seabed_index, h.sea_boundary_count - 2,
        [&](int r) {
          const engine::SeaWorkLayer& S = sea(in, r);
          const engine::PassiveLayerResult& P = record_at(in.work.passive, r, in.work_file);
          VerticalRecord v;
          v.clay = S.phi <= 0;
          v.top = P.vertical_top;
          v.bottom = P.vertical_bottom;
          v.height = S.thickness;
          return v;
        },
        w.total(FS_PASSIVE_VERTICAL_FORCE), 0.0);
  }

  w.read(LoadTable::residual_water);
  if (w.total(FS_RESIDUAL_WATER_FORCE) > 1e-05) residual_water_table(w);

  if (seismic) dynamic_water_table(w);

  if (cd.custom_options.backfill_vertical_ignored == 0) {
    // The block weight engine's side adhesion tables, each kept whole on its page.
    for (const char* name : {"M_FTYA_A.PFM", "M_FTYA_B.PFM"}) {
      const int lines = generated_template_lines(folder / name);
      if (lines > 0) report.keep_record(lines);
      report.block_record(name);
    }
  }
  const int count = cd.external_force_counts[seismic ? 1 : 0];
  if (count != 0) external_force_tables(w, count);
}

}  // namespace qvt::tolmire
