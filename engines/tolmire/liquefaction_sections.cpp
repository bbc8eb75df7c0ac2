// The liquefaction sections of the seismic data report: the liquefied-layer pressure of both
// sides, layer by layer, and how it compares with the ordinary earth pressure.
#include "common/unit_rounding.h"
#include "engines/common/pressure_helpers.h"
#include "engines/tolmire/dat_report.h"
#include "engines/tolmire/template_lines.h"

#include <algorithm>

namespace qvt::tolmire {
namespace {

using engine::PrintFile;

// The levels of the liquefied zone of one side: from the top of its first liquefied row to
// the top of the record after its last one; record 0 at both ends when none is liquefied.
struct Zone {
  double top = 0, bottom = 0;
  bool exists = false;
};

// Rows first_row to last_row are scanned, and only a flag of exactly 1 counts as liquefied. The
// zone is one span even when the liquefied rows are apart. It runs from the first such row's top
// to the top of the record after the last one, so the rows between fall inside it. For example,
// rows 3 and 5 liquefied give row 3's top and row 6's top.
template <class Layer>
Zone liquefied_zone(const std::array<Layer, engine::LAYER_RECORDS>& table, int first_row,
                    int last_row, const std::string& file) {
  int first = -1, end = -1;
  for (int i = first_row; i <= last_row; ++i) {
    if (record_at(table, i, file).liquefied != 1) continue;
    if (first < 0) first = i;
    // Because end is one past the last liquefied row, the table must hold a record after last_row.
    // Callers pass a boundary count less two, so end reaches at most the last boundary record.
    end = i + 1;
  }
  const bool exists = first >= 0;
  // Record 0 then gives both levels, so the returned thickness is 0 and only `exists` tells
  // callers to print a dash.
  if (!exists) first = end = 0;
  return {record_at(table, first, file).top_level, record_at(table, end, file).top_level, exists};
}

// A phi of zero or less prints as clay and any positive phi as sandy soil, in text field 2.
void soil_text(PrintFile& f, double phi) { f.text_record(2, cp(phi <= 0 ? "粘性土" : "砂質土")); }
// Field 3 carries the liquefied mark and stays empty for the other rows.
void mark(PrintFile& f) { f.text_record(3, cp(" ○ ")); }

}  // namespace

// Walks the same row ranges the sections print: land from the ground top and sea from the seabed,
// each up to its boundary count less two.
bool has_liquefied_layer(const ReportInput& in) {
  const engine::PressureWorkHeader& h = in.work.header;
  for (int i = h.ground_top_index; i <= h.land_boundary_count - 2; ++i)
    if (record_at(in.work.land, i, in.work_file).liquefied == 1) return true;
  for (int i = h.seabed_index; i <= h.sea_boundary_count - 2; ++i)
    if (record_at(in.work.sea, i, in.work_file).liquefied == 1) return true;
  return false;
}

void write_liquefaction_sections(PrintFile& f, const ReportInput& in) {
  const engine::PressureWorkHeader& h = in.work.header;
  const engine::ConditionData& cd = in.cd;
  const std::string& file = in.work_file;
  // The last row stops two short of the boundary count because the zone's end reads one record
  // further. A range with first above last prints no rows.
  const int land_first = h.ground_top_index, land_last = h.land_boundary_count - 2;
  const int sea_first = h.seabed_index, sea_last = h.sea_boundary_count - 2;
  const Zone lz = liquefied_zone(in.work.land, land_first, land_last, file);
  const Zone sz = liquefied_zone(in.work.sea, sea_first, sea_last, file);
  const double lwl = in.ctx.lwl;

  f.page_record("EKI_DAT.PFM", "EKI_DAT.PZK");

  // Land side: the layers.
  f.keep_record(template_lines("E_SDAT1.PFM") + std::max(land_last - land_first + 1, 0) * template_lines("E_SDAT2.PFM"));
  // The room kept just above counts the heading plus one row block per row. The max stops an empty
  // range from asking for a negative count.
  f.table_start(RecordBlanks::none);
  f.page_record("E_SDAT1.PFM");
  // Fields 99 to 97 fill the first page's heading. They are written again after repeat_header,
  // because the heading reprinted on a later page takes its own values, there with the seismic
  // coefficient at two decimals.
  field(f, 99, "%4.1lf", cd.liquefied_pressure_coef);
  field(f, 98, "%6.3lf", cd.seismic_coef_earth);
  // A side without a liquefied layer has no zone: its thickness is not a computed 0.
  field_or_dash(f, 97, "%6.3lf", lz.top - lz.bottom, !lz.exists, kDash3);
  f.repeat_header("E_SDATHD.PFM");
  field(f, 99, "%4.1lf", cd.liquefied_pressure_coef);
  field(f, 98, "%5.2lf", cd.seismic_coef_earth);
  field_or_dash(f, 97, "%6.3lf", lz.top - lz.bottom, !lz.exists, kDash3);
  for (int i = land_first; i <= land_last; ++i) {
    const engine::LandWorkLayer& L = record_at(in.work.land, i, file);
    const engine::ActiveLayerResult& A = record_at(in.work.active, i, file);
    const bool liq = L.liquefied == 1;
    f.block_record("E_SDAT2.PFM");
    field(f, 0, "%7.3lf", zt(L));
    field(f, 1, "%7.3lf", zb(L));
    soil_text(f, L.phi);
    if (liq) mark(f);
    field(f, 4, "%8.3lf", L.unit_weight);
    // Every column that holds only liquefied results prints a dash on other rows, so a zero is
    // never read as a computed value.
    field_or_dash(f, 5, "%8.3lf", L.slurry_unit_weight, !liq, kDash4);
    field(f, 6, "%8.3lf", r2(L.surcharge_top) + L.overburden_top);
    field(f, 7, "%8.3lf", r2(L.surcharge_bottom) + L.overburden_bottom);
    // A liquefied row writes nothing to field 8, and the template's own text stands there.
    if (!liq) dash_field(f, 8, kDash3);
    // Depth below the zone's top. A zone top of -2.000 and a layer top of -3.500 print 1.500, and
    // field 10 does the same for the layer's bottom.
    field_or_dash(f, 9, "%7.3lf", lz.top - zt(L), !liq, kDash3);
    field_or_dash(f, 10, "%7.3lf", lz.top - zb(L), !liq, kDash3);
    field_or_dash(f, 11, "%8.3lf", A.liquefied_top, !liq, kDash4);
    field_or_dash(f, 12, "%8.3lf", A.liquefied_bottom, !liq, kDash4);
  }
  // The repeated heading is closed before its table ends, the reverse of the order they were
  // opened.
  f.repeat_header_end(RecordBlanks::none);
  f.table_end(RecordBlanks::none);

  // Land side: the comparison.
  f.table_start(RecordBlanks::none);
  f.page_record("E_TUKI1.PFM");
  f.block_record("E_TUKIHD.PFM");
  f.repeat_header("E_TUKIHD.PFM");
  // The comparison walks the same rows as the layer table, so the two match row for row. The
  // unliquefied and horizontal pressures print on every row, the liquefied ones only on liquefied
  // rows.
  for (int i = land_first; i <= land_last; ++i) {
    const engine::LandWorkLayer& L = record_at(in.work.land, i, file);
    const engine::ActiveLayerResult& A = record_at(in.work.active, i, file);
    const bool liq = L.liquefied == 1;
    f.block_record("E_TUKI2.PFM");
    field(f, 0, "%7.3lf", zt(L));
    field(f, 1, "%7.3lf", zb(L));
    field(f, 2, "%8.3lf", A.unliquefied_top);
    field(f, 3, "%8.3lf", A.unliquefied_bottom);
    field_or_dash(f, 4, "%8.3lf", A.liquefied_top, !liq, kDash4);
    field_or_dash(f, 5, "%8.3lf", A.liquefied_bottom, !liq, kDash4);
    field(f, 6, "%8.3lf", A.horizontal_top);
    field(f, 7, "%8.3lf", A.horizontal_bottom);
  }
  f.repeat_header_end(RecordBlanks::none);
  f.table_end(RecordBlanks::none);

  // Sea side: the layers.
  f.keep_record(template_lines("E_JDAT1.PFM") + std::max(sea_last - sea_first + 1, 0) * template_lines("E_JDAT2.PFM"));
  f.table_start(RecordBlanks::none);
  f.page_record("E_JDAT1.PFM");
  // The sea heading takes only the coefficient, in field 96, again written for the first page and
  // for the repeated heading.
  field(f, 96, "%7.1lf", cd.liquefied_pressure_coef);
  f.repeat_header("E_JDATHD.PFM");
  field(f, 96, "%7.1lf", cd.liquefied_pressure_coef);
  for (int i = sea_first; i <= sea_last; ++i) {
    const engine::SeaWorkLayer& S = record_at(in.work.sea, i, file);
    const engine::PassiveLayerResult& P = record_at(in.work.passive, i, file);
    const bool liq = S.liquefied == 1;
    f.block_record("E_JDAT2.PFM");
    field(f, 0, "%7.3lf", zt(S));
    field(f, 1, "%7.3lf", zb(S));
    soil_text(f, S.phi);
    if (liq) mark(f);
    field(f, 4, "%8.3lf", S.unit_weight);
    // The sea rows have no surcharge. Fields 9 and 10 take the overburden alone, and fields 5 to 8
    // are left to the template.
    field(f, 9, "%8.3lf", S.overburden_top);
    field(f, 10, "%8.3lf", S.overburden_bottom);
    field_or_dash(f, 11, "%8.3lf", P.liquefied_top, !liq, kDash4);
    field_or_dash(f, 12, "%8.3lf", P.liquefied_bottom, !liq, kDash4);
  }
  f.repeat_header_end(RecordBlanks::none);
  f.table_end(RecordBlanks::none);

  // Sea side: the dynamic part.
  auto dynamic_fields = [&] {
    // These heading fields go to the first block and again to the repeated heading, so one lambda
    // keeps both copies the same.
    field(f, 99, "%7.3lf", lwl);
    field(f, 98, "%6.3lf", cd.seismic_coef_earth);
    field(f, 97, "%6.3lf", cd.water_unit_weight);
    // Both the length from lwl to the zone's bottom and the zone's thickness dash out when no sea
    // row is liquefied.
    field_or_dash(f, 96, "%7.3lf", engine::length_between(lwl, sz.bottom), !sz.exists, kDash3);
    field_or_dash(f, 95, "%7.3lf", sz.top - sz.bottom, !sz.exists, kDash3);
  };
  f.keep_record(template_lines("E_JDAT11.PFM") + std::max(sea_last - sea_first + 1, 0) * template_lines("E_JDAT22.PFM"));
  f.table_start(RecordBlanks::none);
  f.block_record("E_JDAT11.PFM");
  dynamic_fields();
  f.repeat_header("E_JDAHD1.PFM");
  dynamic_fields();
  for (int i = sea_first; i <= sea_last; ++i) {
    const engine::SeaWorkLayer& S = record_at(in.work.sea, i, file);
    const engine::PassiveLayerResult& P = record_at(in.work.passive, i, file);
    const bool liq = S.liquefied == 1;
    f.block_record("E_JDAT22.PFM");
    field(f, 0, "%7.3lf", zt(S));
    field(f, 1, "%7.3lf", zb(S));
    soil_text(f, S.phi);
    if (liq) mark(f);
    field(f, 4, "%8.3lf", S.unit_weight);
    // The lengths from lwl to each boundary of a liquefied layer. Fields 9 and 10 give the depths
    // below the zone's top, as on the land side.
    field_or_dash(f, 7, "%7.3lf", engine::length_between(lwl, zt(S)), !liq, kDash3);
    field_or_dash(f, 8, "%7.3lf", engine::length_between(lwl, zb(S)), !liq, kDash3);
    field_or_dash(f, 9, "%7.3lf", sz.top - zt(S), !liq, kDash3);
    field_or_dash(f, 10, "%7.3lf", sz.top - zb(S), !liq, kDash3);
    field_or_dash(f, 11, "%8.3lf", P.liquefied_dynamic_top, !liq, kDash4);
    field_or_dash(f, 12, "%8.3lf", P.liquefied_dynamic_bottom, !liq, kDash4);
  }
  f.repeat_header_end(RecordBlanks::none);
  f.table_end(RecordBlanks::none);

  // Sea side: the comparison.
  f.table_start(RecordBlanks::none);
  f.page_record("E_TUKI11.PFM");
  f.block_record("E_TUKHD1.PFM");
  f.repeat_header("E_TUKHD1.PFM");
  for (int i = sea_first; i <= sea_last; ++i) {
    const engine::SeaWorkLayer& S = record_at(in.work.sea, i, file);
    const engine::PassiveLayerResult& P = record_at(in.work.passive, i, file);
    const bool liq = S.liquefied == 1;
    // The sea comparison reuses the land's row template under its own heading. Passive pressures
    // print where the land side prints horizontal ones.
    f.block_record("E_TUKI2.PFM");
    field(f, 0, "%7.3lf", zt(S));
    field(f, 1, "%7.3lf", zb(S));
    field(f, 2, "%8.3lf", P.unliquefied_top);
    field(f, 3, "%8.3lf", P.unliquefied_bottom);
    field_or_dash(f, 4, "%8.3lf", P.liquefied_top, !liq, kDash4);
    field_or_dash(f, 5, "%8.3lf", P.liquefied_bottom, !liq, kDash4);
    field(f, 6, "%8.3lf", P.passive_top);
    field(f, 7, "%8.3lf", P.passive_bottom);
  }
  f.repeat_header_end(RecordBlanks::none);
  f.table_end(RecordBlanks::none);
}

}  // namespace qvt::tolmire
