/*
 * Helpers for the earth pressure report: conversion of UTF-8 text to CP932, display roundings,
 * field records that print a value or a "─" run, the level tests of a land row against its seabed
 * and water levels, and the stop for a damaged result file. RowContext holds a pointer to the
 * ConditionData given to row_context, so that data must outlive it.
 */
#include "common/unit_rounding.h"
#include "engines/tolmire/report_fields.h"

#include "common/cp932.h"
#include "engines/common/engine_entry.h"
#include "engines/common/message_table.h"
#include "engines/common/pressure_helpers.h"

#include <cmath>
#include <cstdio>

namespace qvt::tolmire {

std::string cp(std::string_view utf8) { return utf8_to_cp932_lossy(std::string(utf8)); }

double r2(double v) { return engine::round_to_decimals(v, 2); }
double r3(double v) { return engine::round_to_decimals(v, 3); }
double deg1(double radians) { return engine::round_to_decimals(radians * 180.0 / M_PI, 1); }

void field(engine::PrintFile& f, int number, const char* format, double value) {
  f.number_record(number, engine::format_text(format, value));
}

void dash_field(engine::PrintFile& f, int number, std::string_view dashes) {
  f.mark_record(number, dashes);
}

void field_or_dash(engine::PrintFile& f, int number, const char* format, double value,
                   bool not_applicable, std::string_view dashes) {
  if (not_applicable)
    dash_field(f, number, dashes);
  else
    field(f, number, format, value);
}

bool RowContext::top_at_rwl(double top) const { return same_level(top, rwl); }

bool RowContext::top_in_shallow_zone(double top) const {
  // A top at D counts as in the zone, and a top at D - 10 does not; with D = -5, a top of -5 is in
  // and -15 is out.
  return level_above(top, D - 10) && level_at_or_above(D, top);
}

double RowContext::displayed_coef(double k, int kind) const {
  // A coefficient of any kind other than 2, or one with no apparent coefficient method, is shown
  // as given.
  if (kind != 2 || cd->apparent_coef_method == 0) return k;
  if (cd->custom_options.seismic_rounding == 0) return r2(k);
  // Rounds to the nearest 0.05 by rounding twice the value to 0.1 and halving it: 0.137 becomes
  // 0.274, then 0.3, then 0.15.
  return engine::round_to_decimals(2 * k, 1) / 2;
}

RowContext row_context(const engine::ConditionData& cd, double design_seabed_level) {
  RowContext c;
  c.D = design_seabed_level;
  c.lwl = cd.water_levels[1];
  c.rwl = cd.water_levels[2];
  c.cd = &cd;
  return c;
}

engine::EngineStop damaged_file(const std::string& file_name) {
  return engine::error_stop(
      -1, cp("(ERROR)-土圧計算結果ファイル(") + file_name + cp(")の内容が正しくありません."));
}

void stop_damaged_file(const std::string& file_name) { engine::stop_engine(damaged_file(file_name)); }

}  // namespace qvt::tolmire
