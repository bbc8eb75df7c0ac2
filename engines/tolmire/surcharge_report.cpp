// The surcharge load report DM%1d01KJU.PDT of an arbitrary ground surface: how the soil above
// the ground top and the surcharges inside the failure wedge of each evaluated layer become one
// uniform surcharge, with the wedge angles, the loads, the slice areas and the result.
#include "common/unit_rounding.h"
#include "engines/common/pressure_helpers.h"
#include "engines/common/rounding_geometry.h"
#include "engines/tolmire/report_fields.h"
#include "engines/tolmire/surcharge.h"
#include "engines/tolmire/template_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace qvt::tolmire {

using engine::LandWorkLayer;
using engine::PrintFile;

// Picks the layer records whose wedges are reported and the level each one's heading prints. The
// branches are tried in order, so surcharge method 1 lists every land record from the ground top
// down to land_boundary_count - 2, whatever the apparent coefficient method. The result can hold
// no layer at all (method 0 with no next top passing the test), and the report then prints no
// layer block.
SurchargeLayers surcharge_layers(const engine::ConditionData& cd,
                                 const engine::PressureWorkFile& w, double D) {
  SurchargeLayers s;
  const engine::PressureWorkHeader& h = w.header;
  const int method = cd.custom_options.surcharge_method;
  const bool ay = cd.apparent_coef_method == 3;
  const std::string file = "DAT_PRN.DAT";
  // A layer's bottom level: top -4.0 and thickness 3.0 give -7.0.
  auto bottom = [](const LandWorkLayer& L) { return L.top_level - L.thickness; };
  if (method == 1) {
    for (int a = h.ground_top_index; a <= h.land_boundary_count - 2; ++a)
      s.layers.push_back({a, bottom(record_at(w.land, a, file))});
  } else if (!ay) {
    // A single layer, the record just above surcharge_level_index, headed by its bottom.
    const int a = h.surcharge_level_index - 1;
    s.layers.push_back({a, bottom(record_at(w.land, a, file))});
  } else if (method == 0) {
    s.arayoko = true;
    // Takes the first record whose next record's top passes level_at_or_above against D, headed by
    // D itself rather than a bottom; the break keeps it to at most one layer.
    for (int a = h.ground_top_index; a < h.arayoko_land_count - 1; ++a) {
      const double next = record_at(w.arayoko_land, a + 1, file).top_level;
      if (level_at_or_above(D, next)) {
        s.layers.push_back({a, D});
        break;
      }
    }
  } else {
    s.arayoko = true;
    // The second-last record of the ARAYOKO set, headed by its bottom.
    const int a = h.arayoko_land_count - 2;
    s.layers.push_back({a, bottom(record_at(w.arayoko_land, a, file))});
  }
  return s;
}

// Works in arc-seconds: the total is floored to whole minutes and those to whole degrees, and each
// part is truncated, so seconds are cut, not rounded. For example, 30.5° gives s 109800, m 109800
// and d 108000, which is 30° 30′ 0″. A negative angle keeps its minutes positive: -0.5° gives -1°
// 30′ 0″.
Dms rad_to_dms(double angle) {
  const double s = angle * 180.0 / M_PI * 3600.0;
  const double m = std::floor(s / 60.0) * 60.0;
  const double d = std::floor(m / 3600.0) * 3600.0;
  return {static_cast<int>(std::trunc(d / 3600.0)), static_cast<int>(std::trunc((m - d) / 60.0)),
          static_cast<int>(std::trunc(s - m))};
}

// A range counts as loaded when either case's load is at least 0.01 in size after truncation, so
// 0.009 in both is skipped. Both cases are checked, so the same ranges are listed in the normal
// and seismic reports.
bool range_has_load(const engine::SurchargeRange& r) {
  return std::trunc(r.load[0] * 100) != 0 || std::trunc(r.load[1] * 100) != 0;
}

// Builds the wedge outline as a polygon. It runs over the ground vertices up to the surface point
// E, then the point at E, then the wedge width on the ground top's level. Each level of the
// records above the ground top is then cut into it. The closing edge back to the first vertex is
// never stored, so the crossing search does not see it.
std::vector<OutlinePoint> wedge_outline(const engine::PressureWorkFile& w,
                                        const std::array<LandWorkLayer, engine::LAYER_RECORDS>& set,
                                        int a) {
  const std::string file = "DAT_PRN.DAT";
  const engine::PressureWorkHeader& h = w.header;
  const LandWorkLayer& L = record_at(set, a, file);
  const double E = L.wedge_surface_x_bottom;
  std::vector<OutlinePoint> o;
  // Bounded by both the header's count and the array size; it stops at the first vertex past E, so
  // vertices after that one are dropped.
  for (int i = 0; i < h.ground_vertex_count && i < engine::GROUND_VERTICES; ++i) {
    const engine::GroundVertex& v = w.vertices[static_cast<std::size_t>(i)];
    if (v.x > E) break;
    o.push_back({v.x, v.y});
  }
  o.push_back({E, L.wedge_surface_y_bottom});
  o.push_back({L.wedge_width_bottom, record_at(set, h.ground_top_index, file).top_level});
  for (int r = h.ground_top_index - 1; r >= 0; --r) {
    const double level = record_at(set, r, file).top_level;
    for (std::size_t l = 0; l + 1 < o.size(); ++l) {
      double x = 0, y = 0;
      // The level's line cuts the edge wherever along it, however wide the wedge: only the
      // edge bounds the crossing.
      const int code =
          engine::intersect_lines(0, level, 100, level, o[l].x, o[l].y, o[l + 1].x, o[l + 1].y, x, y);
      // A result of -1, or one with bit 2 set, gives no point.
      if (code == -1 || (code & 2) != 0) continue;
      // Rounded to 4 decimals before the 0.0001 test, so a crossing that falls on an existing
      // vertex is not inserted a second time.
      x = engine::round_to_decimals(x, 4);
      y = engine::round_to_decimals(y, 4);
      auto same = [&](const OutlinePoint& p) {
        return std::fabs(p.x - x) < 0.0001 && std::fabs(p.y - y) < 0.0001;
      };
      if (same(o[l]) || same(o[l + 1])) continue;
      // Inserted in place, which keeps the outline in walking order, so each slice taken from it
      // is still a polygon in order.
      o.insert(o.begin() + static_cast<std::ptrdiff_t>(l) + 1, {x, y});
      ++l;  // go on after the inserted point
    }
  }
  return o;
}

// Keeps, in outline order, the points whose y lies between the two levels with 0.001 of slack, so
// the crossings inserted at both levels belong to the slice. With upper 2.0 and lower 0.0, a point
// at 2.0005 is kept and one at 2.002 is not.
std::vector<OutlinePoint> slice_of(const std::vector<OutlinePoint>& outline, double upper,
                                   double lower) {
  std::vector<OutlinePoint> s;
  for (const OutlinePoint& p : outline)
    if (p.y > lower - 0.001 && p.y < upper + 0.001) s.push_back(p);
  return s;
}

namespace {

void field_text(PrintFile& f, int number, const char* format, ...) __attribute__((format(printf, 3, 4)));
// Formats printf-style into one text record; the attribute above lets the compiler check the
// arguments against the format.
void field_text(PrintFile& f, int number, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = engine::format_text_v(format, args);
  va_end(args);
  f.text_record(number, text);
}

// An operand of a working printed with 4 decimals, or with as many more (up to 8, as long as
// its place of `width` columns and one blank hold it) as make the working of the printed
// operand give the result the page prints beside it: the digits the result was made of.
std::string operand_text(double value, int width, const std::function<bool(double)>& gives) {
  // For example, q 12.35 and b 3.33333333 give the result 41.1667. The text 3.3333 works to
  // 41.1663 and 3.33333 to 41.1666, so 3.333333, which gives 41.1667, is printed.
  for (int d = 4; d <= 8; ++d) {
    const std::string text = engine::format_text("%*.*lf", width, d, value);
    if (static_cast<int>(text.size()) > width + 1) break;
    if (gives(std::strtod(text.c_str(), nullptr))) return text;
  }
  // None does (the result rounded too far): as the others, to 0.0001.
  return engine::format_text("%*.4lf", width, value);
}

// One loaded range inside the wedge: q, the width b of it inside the wedge and q・b, with b to
// the digits the product was made of.
void loaded_range_fields(PrintFile& f, double q, double width) {
  // The product is rounded once to 4 decimals; this value is printed as q・b and is what the
  // printed b must reproduce.
  const double load = engine::round_to_decimals(q * width, 4);
  field(f, 0, "%12.2lf", q);
  f.number_record(1, operand_text(width, 12, [&](double b) {
                   // Within half a unit of the fourth decimal, so equal after rounding up to
                   // floating error.
                   return std::fabs(engine::round_to_decimals(q * b, 4) - load) < 0.00005;
                 }));
  field(f, 2, "%12.4lf", load);
}

// Writes the blocks of one reported layer. Record numbers index into set, so it must be the set
// surcharge_layers chose. Only references are held, so the file, the data and the set must outlive
// the writer.
struct LayerWriter {
  PrintFile& f;
  const engine::ConditionData& cd;
  const engine::PressureWorkFile& w;
  const std::array<LandWorkLayer, engine::LAYER_RECORDS>& set;
  bool arayoko;
  double D;
  int load_case;

  const LandWorkLayer& rec(int i) const { return record_at(set, i, "DAT_PRN.DAT"); }

  // Keeps the heading and one row per layer from the ground top down to a: ground top 1 and a 3
  // give the heading and 3 rows. Each row shows layer p's level and the angle p stores for the
  // evaluated layer a.
  void failure_angles(int a) {
    const int gt = w.header.ground_top_index;
    f.keep_record(template_lines("JKJU_ZT1.PFM") + (a - gt + 1) * template_lines("JKJU_ZT2.PFM"));
    f.block_record("JKJU_ZT1.PFM");
    for (int p = gt; p <= a; ++p) {
      const LandWorkLayer& L = rec(p);
      const Dms dms = rad_to_dms(L.wedge_angles[static_cast<std::size_t>(a)]);
      f.block_record("JKJU_ZT2.PFM");
      // Under surcharge method 0 on the ARAYOKO set, the last row prints D, the level its heading
      // uses, in place of the layer bottom.
      const bool datum = arayoko && cd.custom_options.surcharge_method == 0 && p == a;
      field(f, 0, "%10.3lf", datum ? D : L.top_level - L.thickness);
      f.text_record(1, cp_dms(dms));
    }
  }

  // Degrees in 4 columns, minutes and seconds in 2, each followed by its mark passed through cp.
  static std::string cp_dms(const Dms& d) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%4d", d.degrees);
    std::string s = buf + cp("°");
    std::snprintf(buf, sizeof buf, "%2d", d.minutes);
    s += buf + cp("′");
    std::snprintf(buf, sizeof buf, "%2d", d.seconds);
    s += buf + cp("″");
    return s;
  }

  // A load under 0.0001 prints only the empty block. Otherwise x is measured from the surface's
  // first point x0, and a range holds E when x_min - x0 <= E < x_max - x0. The first pass counts
  // the rows the second prints, so the keep matches exactly. These are the loaded ranges up to and
  // including the one holding E, or every loaded range if none holds it.
  void wedge_loads(int a) {
    const LandWorkLayer& L = rec(a);
    if (L.wedge_surcharge_load_bottom < 0.0001) {
      f.block_record("JKJU_JS1.PFM");
      return;
    }
    const double x0 = cd.surface_points[0].x, E = L.wedge_surface_x_bottom;
    int count = 0;
    for (const engine::SurchargeRange& r : cd.surcharge_ranges) {
      if (!range_has_load(r)) continue;
      ++count;
      if (r.x_min - x0 <= E && E < r.x_max - x0) break;
    }
    f.keep_record(template_lines("JKJU_JS2.PFM") + count * template_lines("JKJU_JS3.PFM") +
                  template_lines("JKJU_JS4.PFM"));
    f.block_record("JKJU_JS2.PFM");
    for (const engine::SurchargeRange& r : cd.surcharge_ranges) {
      if (!range_has_load(r)) continue;
      const double q = r.load[load_case];
      f.block_record("JKJU_JS3.PFM");
      if (r.x_min - x0 <= E && E < r.x_max - x0) {
        // Only the part up to E: x0 10, x_min 12 and E 5 give 5 - 2 = 3.
        loaded_range_fields(f, q, E - (r.x_min - x0));
        break;
      }
      loaded_range_fields(f, q, r.x_max - r.x_min);
    }
    f.block_record("JKJU_JS4.PFM");
    // The total is the stored load, not the sum of the rows above.
    field(f, 0, "%12.4lf", engine::round_to_decimals(L.wedge_surcharge_load_bottom, 4));
  }

  // A weight under 0.0001 prints only the empty block. Otherwise the outline is cut into slices
  // between each record's top and the next one's, from the record just above the ground top
  // upward. Each slice's vertices and shoelace terms print with its area |Σ|/2, then a table of
  // area × unit weight per slice.
  void wedge_table(int a) {
    const LandWorkLayer& L = rec(a);
    if (L.wedge_weight_bottom < 0.0001) {
      f.block_record("JKJU_TT1.PFM");
      return;
    }
    const std::vector<OutlinePoint> outline = wedge_outline(w, set, a);
    f.block_record("JKJU_TTL.PFM");
    const int gt = w.header.ground_top_index;
    // One area per record above the ground top, zero where no slice was found; max keeps the size
    // from going negative.
    std::vector<double> area(static_cast<std::size_t>(std::max(gt, 0)), 0.0);
    int n = 1;
    for (int r = gt - 1; r >= 0; --r) {
      const std::vector<OutlinePoint> s = slice_of(outline, rec(r).top_level, rec(r + 1).top_level);
      // A record whose levels hold no outline point gets no number, so n counts only printed
      // slices.
      if (s.empty()) continue;
      const int k = static_cast<int>(s.size());
      std::vector<double> xs, ys;
      for (const OutlinePoint& p : s) {
        xs.push_back(p.x);
        ys.push_back(p.y);
      }
      f.keep_record(template_lines("JKJU_TT2.PFM") + template_lines("JKJU_TT3.PFM") +
                    std::max(k - 1, 0) * template_lines("JKJU_TT4.PFM") + template_lines("JKJU_TT5.PFM"));
      f.block_record("JKJU_TT2.PFM");
      double sum = 0;
      for (int i = 0; i < k; ++i) {
        if (i == 0) {
          f.block_record("JKJU_TT3.PFM");
          f.number_record(0, engine::format_text("%3d", n));
        } else {
          f.block_record("JKJU_TT4.PFM");
        }
        const double term = engine::round_shoelace_term(xs.data(), ys.data(), k, i);
        sum += term;
        field(f, 1, "%10.4lf", xs[static_cast<std::size_t>(i)]);
        field(f, 2, "%10.4lf", ys[static_cast<std::size_t>(i)]);
        field(f, 3, "%16.8lf", term);
      }
      // Half the absolute sum, whichever way the outline turns.
      area[static_cast<std::size_t>(r)] = std::fabs(sum) / 2;
      f.block_record("JKJU_TT5.PFM");
      field(f, 0, "%16.8lf", std::fabs(sum));
      field(f, 1, "%16.9lf", area[static_cast<std::size_t>(r)]);
      ++n;
    }
    // At most a row for every slice (n counts them from 1).
    f.keep_record(template_lines("JKJU_TT6.PFM") + std::max(n - 1, 0) * template_lines("JKJU_TT7.PFM") +
                  template_lines("JKJU_TT8.PFM"));
    f.block_record("JKJU_TT6.PFM");
    int m = 1;
    for (int r = gt - 1; r >= 0; --r) {
      const double A = area[static_cast<std::size_t>(r)];
      // Skips zero areas and also NaN, since !(A > 0) holds for both.
      if (!(A > 0)) continue;
      f.block_record("JKJU_TT7.PFM");
      f.number_record(0, engine::format_text("%4d", m));
      field(f, 1, "%16.9lf", A);
      field(f, 2, "%12.3lf", rec(r).unit_weight);
      field(f, 3, "%10.4lf", engine::round_to_decimals(A * rec(r).unit_weight, 4));
      ++m;
    }
    f.block_record("JKJU_TT8.PFM");
    // The stored wedge weight, not the sum of the column above.
    field(f, 0, "%10.4lf", engine::round_to_decimals(L.wedge_weight_bottom, 4));
  }

  // Skipped only when both the load and the weight are under 0.0001.
  void resultant(int a) {
    const LandWorkLayer& L = rec(a);
    if (L.wedge_surcharge_load_bottom < 0.0001 && L.wedge_weight_bottom < 0.0001) return;
    f.keep_record(template_lines("JKJU_TU1.PFM") + template_lines("JKJU_TU2.PFM") +
                  template_lines("JKJU_TU3.PFM"));
    f.block_record("JKJU_TU1.PFM");
    f.block_record("JKJU_TU2.PFM");
    // The earth pressure engine worked w from W, Q and B at these digits and rounded it once:
    // the line is exact as it stands, and w carries on as printed.
    field(f, 0, "%10.4lf", engine::round_to_decimals(L.wedge_weight_bottom, 4));
    field(f, 1, "%12.4lf", engine::round_to_decimals(L.wedge_surcharge_load_bottom, 4));
    field(f, 2, "%8.4lf", engine::round_to_decimals(L.wedge_width_bottom, 4));
    field(f, 3, "%10.4lf", engine::round_to_decimals(L.surcharge_bottom, 4));
    f.block_record("JKJU_TU3.PFM");
    // Rounded to 2 decimals from the stored value, not from the 4-decimal figure above.
    field(f, 0, "%10.2lf", engine::round_to_decimals(L.surcharge_bottom, 2));
  }
};

// Methods 0 and 1 have their own texts; any other value takes the third.
const char* position_text(int surcharge_method) {
  return surcharge_method == 0 ? "海底面" : surcharge_method == 1 ? "各土層" : "支持面";
}

}  // namespace

// Writes nothing for surface shape 0. Otherwise it writes one file per case: the title, the case's
// conditions block and the note on x. Then, for each layer surcharge_layers returns, it writes the
// heading, angles, loads, slice tables, result and a figure page.
void write_surcharge_report(const engine::ConditionData& cd, TolmireData& data, int load_case,
                            const std::filesystem::path& folder) {
  if (cd.surface_shape == 0) return;
  // Any load case other than CASE_NORMAL counts as seismic, both for the file name and for the
  // load index read from each range.
  const int c = load_case == engine::CASE_NORMAL ? 0 : 1;
  const engine::CustomOptions& o = cd.custom_options;
  const std::string name = c == 0 ? "DM001KJU.PDT" : "DM101KJU.PDT";
  PrintFile f;
  engine::open_or_stop(f, folder / name);
  const std::string P = cp(position_text(o.surcharge_method));
  const std::string C = cp(c == 0 ? "常  時" : "地震時");
  // snprintf cuts the title at 127 bytes if the converted texts run longer.
  char head[128];
  std::snprintf(head, sizeof head, "%s(%6s)      %s%6s%s", cp("上載荷重").c_str(), P.c_str(),
                cp("〈").c_str(), C.c_str(), cp("〉").c_str());
  f.title_line(head);
  f.stamp_line(engine::stamp_of(cd), cd.project_title.view(),
               engine::StampForm::title_right_aligned);
  f.page_record("GAI_TITL.PFM");
  f.text_record(99, cp(c == 0 ? "常時の検討" : "地震時の検討"));
  f.text_record(98, "");
  f.block_record("JKJU_MDS.PFM");
  field_text(f, 99, "%6s", P.c_str());
  f.text_record(98, cp(c == 0 ? "各土層の崩壊角" : "各土層の崩壊角及び、震度"));
  if (c == 0) {
    f.block_record("JKJU_TZ1.PFM", "JKJU_TZ1.PZK");
    // A clay's wedge takes the typed angle where one is evaluated; else it is marked.
    if (engine::input_use(cd, engine::Input::clay_collapse_normal))
      field(f, 99, "%5.1lf", o.clay_collapse_angle[0]);
    else
      f.mark_record(99, engine::unused_mark(5));
  } else {
    f.block_record("JKJU_TZ2.PFM", "JKJU_TZ2.PZK");
    // The clay's seismic angle, and the rule for a negative root under its √, are taken by a
    // land clay alone: a land side of sand states neither.
    const bool land_clay = engine::input_use(cd, engine::Input::negative_root).used;
    if (land_clay) f.text_record(96, cp("粘性土  tan α ＝ √｛1 − (Σγh＋2w)・tanθ／(2c)｝"));
    // A typed apparent coefficient is named where the wedge uses it, with its value.
    if (cd.apparent_coef_method == 0)
      f.text_record(97, engine::format_cp932("残留水位以下は入力した k' ＝ %.2lf（設計条件「地震時」）",
                                              cd.apparent_seismic_coef));
    if (land_clay) {
      // Rule 0 prints the typed seismic angle, rule 2 the block with its figure, and any other
      // value the third block.
      if (o.negative_root_rule == 0) {
        f.block_record("JKJU_TZ3.PFM");
        field(f, 99, "%5.1lf", o.clay_collapse_angle[1]);
      } else if (o.negative_root_rule == 2) {
        f.block_record("JKJU_TZ4.PFM", "JKJU_TZ4.PZK");
      } else {
        f.block_record("JKJU_TZ5.PFM");
      }
    }
    // Method 0 has no block here; its typed value was already named at record 97.
    switch (cd.apparent_coef_method) {
      case 1: f.block_record("SHINDO2.PFM"); break;
      case 2: f.block_record("SHINDO1.PFM"); break;
      case 3: f.block_record("SHINDO3.PFM"); break;
      default: break;
    }
  }
  f.page_record("JKJU_KSN.PFM");
  // The wedge is worked from the ground surface's first point, not from the section's origin.
  f.text_record(99, engine::format_cp932("x は地表面の始点（断面の x ＝ %.3lf m）を 0 とした水平距離、y は標高",
                                          cd.surface_points[0].x));
  const SurchargeLayers layers = surcharge_layers(cd, data.work, data.design_seabed_level);
  // The set follows layers.arayoko, so each s.record indexes the records its layer was chosen
  // from.
  LayerWriter lw{f,
                 cd,
                 data.work,
                 layers.arayoko ? data.work.arayoko_land : data.work.land,
                 layers.arayoko,
                 data.design_seabed_level,
                 c};
  int figure = 0;
  for (const SurchargeLayer& s : layers.layers) {
    f.block_record("JKJU_DSU.PFM");
    // Figures are lettered (a), (b), … in the order of the layers.
    field_text(f, 0, "(%c)", static_cast<char>('a' + figure));
    field(f, 1, "%7.3lf", s.heading_level);
    // The blocks print in this order under the layer's heading, each asking for its own keep.
    lw.failure_angles(s.record);
    lw.wedge_loads(s.record);
    lw.wedge_table(s.record);
    lw.resultant(s.record);
    char fig[32];
    // Method 1 gives each layer its own figure by order, so the seismic case's third layer uses
    // JKJUZ102.PZK. Other methods always use 00, e.g. JKJUZ000.PZK in the normal case.
    std::snprintf(fig, sizeof fig, "JKJUZ%d%02d.PZK", c, o.surcharge_method == 1 ? figure : 0);
    f.figure_page_record(fig);
    ++figure;
  }
  engine::close_or_stop(f);
}

}  // namespace qvt::tolmire
