/*
 * Computes the weights, buoyancies and surcharge loads of the wall's blocks and writes their
 * report pages. run_block_weights clears the shared run data, then reads and checks the condition
 * and block files. It runs the normal case and, when a seismic check is asked for, the seismic
 * case; each case writes its own report file and stores its summary in run_data.force_summaries.
 * It then combines the wall-top loads, fills the adhesion and dynamic water slots, and writes the
 * block results, with all state passing through condition_data() and run_data.
 */
#include "engines/zenobar/zenobar.h"

#include "common/cp932.h"
#include "engines/common/condition_data.h"
#include "engines/common/condition_readers.h"
#include "engines/common/block_geometry_check.h"
#include "engines/common/block_vertices.h"
#include "engines/common/print_data.h"
#include "engines/common/wall_top.h"
#include "engines/zenobar/load_tables.h"
#include "engines/zenobar/result_chain.h"
#include "engines/zenobar/sections.h"
#include "engines/zenobar/top_loads.h"
#include "engines/zenobar/zenobar_data.h"

#include <cmath>
#include <limits>
#include <string>

namespace qvt::zenobar {

using engine::condition_data;

namespace {

std::string cp(const char* utf8) { return utf8_to_cp932_lossy(utf8); }

// The first item that is not a finite number, or an empty text.
class FiniteCheck {
 public:
  // Only the first failing item is kept, so the error names the earliest non-finite value in the
  // order checked, and later calls change nothing.
  void operator()(const char* item, double v) {
    if (first_.empty() && !std::isfinite(v)) first_ = item;
  }
  // The block is named by its 1-based number, so slot 0 reads as block 1.
  void block(int slot, const char* item, double v) {
    if (first_.empty() && !std::isfinite(v))
      first_ = cp932_printf("ブロック%d の %s", slot + 1, item);
  }
  const std::string& first() const { return first_; }

 private:
  std::string first_;
};

void write_totals_block(engine::PrintFile& report) {
  WeightTotals& t = run_data.weight_totals;
  report.block_record("HEK_JRYO.PFM");
  report_field(report, 0, "%12.3f", t.vertical_load());
  report_field(report, 1, "%12.3f", t.buoyancy_load());
  // Field 2 is the net load: for example 120.000 of weight less 45.500 of buoyancy prints 74.500.
  report_field(report, 2, "%12.3f", round3(t.vertical_load() - t.buoyancy_load()));
}

// The effective weight of the case and its moment, in all, without and with only the
// unimproved soil between the walls.
void summarize_case(int case_index) {
  WeightTotals& t = run_data.weight_totals;
  const UnimprovedTotals& n = run_data.unimproved_totals;
  ForceSummary& f = run_data.force_summaries[case_index];
  const double w = t.vertical_load(), u = t.buoyancy_load();
  const double mw = t.vertical_moment(), mu = t.buoyancy_moment();
  // Example: w = 100, u = 30, unimproved weight 20 and unimproved buoyancy 5 give 70 in all, 55
  // without the unimproved soil and 15 for it alone, so the last two add up to the first; the
  // moments split the same way.
  f.slot[FS_EFFECTIVE_WEIGHT] = w - u;
  f.slot[FS_EFFECTIVE_WEIGHT_WITHOUT_UNIMPROVED] = (w - n.weight) - (u - n.buoyancy);
  f.slot[FS_EFFECTIVE_WEIGHT_UNIMPROVED] = n.weight - n.buoyancy;
  f.slot[FS_EFFECTIVE_WEIGHT_MOMENT] = mw - mu;
  f.slot[FS_EFFECTIVE_WEIGHT_WITHOUT_UNIMPROVED_MOMENT] =
      (mw - n.weight_moment) - (mu - n.buoyancy_moment);
  f.slot[FS_EFFECTIVE_WEIGHT_UNIMPROVED_MOMENT] = n.weight_moment - n.buoyancy_moment;
}

// The wall-top surcharge loads of the case being computed, for the load tables. They are
// printed as they stand (already rounded), so each goes through the engine's finite check: one
// that is not a finite number (a seismic coefficient of 1e308) is counted, the run refuses to
// hand its results on, and no table shows "inf".
void compute_case_top_loads() {
  engine::WallTopState& state = engine::wall_top_state();
  std::vector<TopLoad> rows;
  // When the surcharge computation returns non-zero, no rows are kept, so the case has no
  // surcharge rows and its sum below is 0.
  if (engine::compute_top_surcharge_loads(condition_data(), state, engine::show_notice) == 0) {
    const engine::TopSurchargeLoads& l = state.top_surcharge_loads;
    for (int i = 0; i < l.count; ++i)
      rows.push_back({finite_value(l.w[i]), finite_value(l.x_arm[i]), finite_value(l.m[i]),
                      finite_value(l.h[i]), finite_value(l.y_arm[i]), finite_value(l.mh[i])});
  }
  set_top_surcharge_rows(std::move(rows));
}

void run_case(int case_index) {
  auto& cd = condition_data();
  // Set before any of the case's work, so every step below that reads the shared condition data
  // sees this case.
  cd.current_case = case_index;
  engine::PrintFile report;
  open_output(report, case_index == CASE_SEISMIC ? "DM100BLK.PDT" : "DM000BLK.PDT");
  report.case_title_line(cp("改良地盤系重量及び浮力"), case_index);
  engine::write_report_header(report, engine::stamp_of(cd), cd.project_title.view());
  report.page_record("QVT_BWT.PFM");

  if (has_short_walls(cd.improvement_pattern)) compute_short_wall_bottom();
  // Cleared only in the normal case, which runs first; run_block_weights adds the surcharge sums
  // to this value after both cases.
  if (case_index == CASE_NORMAL) run_data.body_totals.wall_top_load_normal = 0;

  compute_case_top_loads();
  double sum = 0;
  // The sum is rounded after every addition so that it matches the sum of the printed loads.
  for (const TopLoad& q : top_surcharge_rows()) sum = round3(sum + q.w);
  run_data.top_surcharge_sum[case_index] = sum;

  if (case_index == CASE_NORMAL) {
    write_block_weights(report);
    write_vertical_load_page(report);
    write_block_buoyancy(report);
    write_buoyancy_load_page(report);
    write_totals_block(report);
    summarize_case(CASE_NORMAL);
  } else {
    // The blocks' weights and buoyancies of the normal case hold for the seismic case too.
    run_data.unimproved_totals.weight = 0;
    run_data.unimproved_totals.weight_moment = 0;
    report.block_record("QVT_BLV.PFM");
    write_toe_point(report);
    write_vertical_load_table(report);
    write_totals_block(report);
    write_horizontal_load_page(report);
    summarize_case(CASE_SEISMIC);
    WeightTotals& t = run_data.weight_totals;
    const UnimprovedTotals& n = run_data.unimproved_totals;
    ForceSummary& f = run_data.force_summaries[CASE_SEISMIC];
    // The inertia force and its moment are split the same way as the effective weight: in all,
    // without the unimproved soil, and for that soil alone.
    f.slot[FS_SEISMIC_INERTIA] = t.inertia_load();
    f.slot[FS_SEISMIC_INERTIA_WITHOUT_UNIMPROVED] = t.inertia_load() - n.inertia;
    f.slot[FS_SEISMIC_INERTIA_UNIMPROVED] = n.inertia;
    f.slot[FS_SEISMIC_INERTIA_MOMENT] = t.inertia_moment();
    f.slot[FS_SEISMIC_INERTIA_WITHOUT_UNIMPROVED_MOMENT] = t.inertia_moment() - n.inertia_moment;
    f.slot[FS_SEISMIC_INERTIA_UNIMPROVED_MOMENT] = n.inertia_moment;
  }
  close_output(report);
}

}  // namespace

// Takes the soil rectangle with the highest reference level; the test is strict, so the first of
// equal ones wins. The level is its ref_y plus its first vertex y less ds, for example 5.0 − 0.5 −
// 3.0 = 1.500. If there is no soil rectangle, the level is left as it was.
void compute_short_wall_bottom() {
  const auto& cd = condition_data();
  double best = -std::numeric_limits<double>::infinity();  // below any block
  for (const auto& block : cd.wall_blocks) {
    if (block.block_type != engine::BLOCK_SOIL_RECTANGLE) continue;
    if (block.head.ref_y > best) {
      best = block.head.ref_y;
      run_data.short_wall_bottom_level =
          round3(block.head.ref_y + block.polygon.vertex_y[0] - cd.body_dims.ds);
    }
  }
}

// Values are checked in a fixed order: water and seismic values, body dimensions, the three top
// surcharges, then each used block slot. A whole block whose length is not positive fails at once,
// ahead of any non-finite value found earlier.
engine::Status check_block_weight_inputs() {
  const auto& cd = condition_data();
  FiniteCheck check;
  check(cp("残留水位").c_str(), cd.water_levels[2]);
  check(cp("水の単位体積重量").c_str(), cd.water_unit_weight);
  check(cp("慣性力の設計震度").c_str(), cd.seismic_coef_inertia);
  check(cp("動水圧の合力").c_str(), cd.dynamic_water_force);
  check(cp("動水圧の作用位置").c_str(), cd.dynamic_water_level);
  const auto& d = cd.body_dims;
  for (double v : {d.ds, d.ls, d.ll, d.bs, d.bl1, d.bl2, d.width})
    check(cp("改良体の寸法").c_str(), v);
  for (int k = 0; k < 3; ++k)
    for (double v : {cd.top_surcharges.x_min[k], cd.top_surcharges.x_max[k],
                     cd.top_surcharges.load[k][0], cd.top_surcharges.load[k][1]})
      check(cp("上載荷重").c_str(), v);
  for (int slot = 0; slot < BLOCK_SLOTS; ++slot) {
    const auto& b = cd.wall_blocks[slot];
    // A negative block type marks an empty slot, which has no values to check.
    if (b.block_type < 0) continue;
    const std::string coords = cp("座標");
    const std::string unit = cp("単位体積重量");
    check.block(slot, coords.c_str(), b.head.ref_x);
    check.block(slot, coords.c_str(), b.head.ref_y);
    check.block(slot, coords.c_str(), b.head.mark_x);
    check.block(slot, coords.c_str(), b.head.mark_y);
    check.block(slot, cp("長さ").c_str(), b.head.length);
    for (int i = 0; i < 3; ++i) check.block(slot, unit.c_str(), b.head.unit_weights[i]);
    switch (b.block_type) {
      case engine::BLOCK_POLYGON:
      case engine::BLOCK_SOIL_POLYGON: {
        // The stored count is clamped to 0..POLYGON_VERTICES, so the loop stays within the vertex
        // arrays.
        const int n = std::min<int>(std::max<int>(b.polygon.vertex_count, 0),
                                    engine::POLYGON_VERTICES);
        for (int i = 0; i < n; ++i) {
          check.block(slot, coords.c_str(), b.polygon.vertex_x[i]);
          check.block(slot, coords.c_str(), b.polygon.vertex_y[i]);
        }
        break;
      }
      case engine::BLOCK_RECTANGLE:
      case engine::BLOCK_SOIL_RECTANGLE:
        // Rectangles are checked only at vertex 0 and vertices 10 to 13.
        for (int i : {0, 10, 11, 12, 13}) {
          check.block(slot, coords.c_str(), b.polygon.vertex_x[i]);
          check.block(slot, coords.c_str(), b.polygon.vertex_y[i]);
        }
        break;
      case engine::BLOCK_QUAD:
        for (double v : b.quad.values) check.block(slot, cp("寸法").c_str(), v);
        break;
      default:
        break;
    }
    if (is_whole_block_type(b.block_type)) {
      const double length = block_length_value(slot);
      // The negated test also catches NaN, which fails every comparison.
      if (!(length > 0) || !std::isfinite(length))
        return engine::fatal_error(cp932_printf(
            "ブロック%d《%s》の長さが 0 以下のため、1 m あたりの重量を計算できません。",
            slot + 1, b.head.name.c_str()));
    }
  }
  if (!check.first().empty())
    return engine::fatal_error(
        check.first() + cp(" に数値でない値があります。入力データを確認してください。"));
  return engine::Status::success();
}

engine::Status run_block_weights() {
  // Results of an earlier run are cleared first, since steps below add to values held in run_data.
  reset_run_data();
  auto& cd = condition_data();
  // Each read and check hands back the first failing status, so no later step runs on data an
  // earlier one rejected.
  if (auto s = engine::read_conditions_file(cd); !s.ok()) return s;
  if (auto s = engine::read_block_file(cd); !s.ok()) return s;
  if (auto s = engine::check_block_geometry(cd); !s.ok()) return s;
  engine::apply_start_stamp(cd, engine::engine_start_time());
  if (auto s = engine::require_toe_point(cd); !s.ok()) return s;
  engine::flag_top_surcharges(cd, engine::wall_top_state());
  if (auto s = check_block_weight_inputs(); !s.ok()) return s;

  run_case(CASE_NORMAL);
  if (cd.seismic_check != 0) run_case(CASE_SEISMIC);

  BodyTotals& body = run_data.body_totals;
  // The seismic load is formed from the stored normal value before the normal sum is added to it,
  // so the order of these two statements matters. With 5.0 stored and case sums 2.0 and 3.0, the
  // seismic load is 8.000 and the normal load 7.000.
  body.wall_top_load_seismic =
      round3(body.wall_top_load_normal + (cd.seismic_check != 0 ? run_data.top_surcharge_sum[1] : 0));
  body.wall_top_load_normal = round3(body.wall_top_load_normal + run_data.top_surcharge_sum[0]);

  // The adhesion slots are zeroed in both summaries first, so they stay 0 when write_side_adhesion
  // is skipped.
  for (ForceSummary& f : run_data.force_summaries)
    f.slot[FS_ACTIVE_SIDE_ADHESION] = f.slot[FS_PASSIVE_SIDE_ADHESION] =
        f.slot[FS_SIDE_ADHESION_MOMENT] = 0;
  if (cd.custom_options.backfill_vertical_ignored == 0) {
    write_side_adhesion(ADHESION_ACTIVE);
    write_side_adhesion(ADHESION_PASSIVE);
  }

  run_data.force_summaries[CASE_NORMAL].slot[FS_DYNAMIC_WATER_RESULTANT] = 0;
  run_data.force_summaries[CASE_NORMAL].slot[FS_DYNAMIC_WATER_MOMENT] = 0;
  // The dynamic water acts in the seismic case alone: a section not checked in that case has
  // none, as every other force of its seismic summary is none.
  const double dynamic_water =
      engine::input_use(cd, engine::Input::seismic_case) ? cd.dynamic_water_force : 0.0;
  // Example: a level of 2.3456 with toe_y 0.5 gives an arm of 1.846, and a force of 10.0 then
  // gives a moment of 18.460.
  run_data.force_summaries[CASE_SEISMIC].slot[FS_DYNAMIC_WATER_RESULTANT] = dynamic_water;
  // The arm is the typed level's distance from the toe as its table prints it, to the
  // millimetre, not that difference with the binary noise of two far levels in it.
  run_data.force_summaries[CASE_SEISMIC].slot[FS_DYNAMIC_WATER_MOMENT] =
      round3(round3(cd.dynamic_water_level - cd.toe_y) * dynamic_water);

  write_block_results();
  return engine::Status::success();
}

}  // namespace qvt::zenobar
