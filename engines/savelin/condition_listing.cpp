#include "common/check_lines.h"
#include "common/cp932.h"
#include "common/textfile.h"
#include "engines/savelin/savelin.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace qvt::savelin {
namespace {

using engine::ConditionData;
using engine::PrintFile;

// The listing's lines: each format is a fixed literal of this file. Names and texts only ever
// arrive as "%s" arguments, so a "%" in a job or force name prints as itself.
class Listing {
 public:
  explicit Listing(PrintFile& f) : f_(f) {}

  void line(const char* utf8_format, ...) __attribute__((format(printf, 2, 3))) {
    std::va_list args;
    va_start(args, utf8_format);
    const std::string text = engine::format_cp932_v(utf8_format, args);
    va_end(args);
    check_values(utf8_format, text);
    f_.form_line(text);
  }
  void section(const char* heading) {
    f_.form_line("");
    line("%s", utf8_to_cp932_lossy(heading).c_str());
  }
  // A check-box line: "■" when on, "□" when off, then the sentence.
  void check(bool on, const char* sentence) {
    line("    %s%s", utf8_to_cp932_lossy(on ? "■" : "□").c_str(),
         utf8_to_cp932_lossy(sentence).c_str());
  }
  // One of a fixed set of sentences chosen by an option; a value outside the set writes none.
  // An option the section does not use keeps its caption (the sentences' text before "："),
  // marked with the reason in place of the sentence.
  void choice(int value, std::initializer_list<const char*> sentences,
              const engine::InputUse& use = {}) {
    if (!use) {
      const std::string first = sentences.begin()[0];
      const std::size_t colon = first.find("：");
      line("%s%s%s", utf8_to_cp932_lossy(first.substr(0, colon) + "：").c_str(),
           engine::unused_mark().c_str(), engine::unused_reason(use).c_str());
      return;
    }
    if (value < 0 || value >= static_cast<int>(sentences.size())) return;
    line("%s", utf8_to_cp932_lossy(sentences.begin()[value]).c_str());
  }
  // A check-box line of an option the section does not use: the mark in place of the box.
  void check_or_unused(bool on, const char* sentence, const engine::InputUse& use) {
    if (use) return check(on, sentence);
    line("    %s%s%s", engine::unused_mark().c_str(), utf8_to_cp932_lossy(sentence).c_str(),
         engine::unused_reason(use).c_str());
  }

 private:
  // The viewer reads the values of a value line as numbers (listing_line_kind): a value line
  // with a value that is none, or a number formatted into a line the viewer takes for a
  // sentence (before a note in "（"), where it would print whatever it held, is this writer's
  // fault.
  static void check_values(std::string_view utf8_format, const std::string& cp932_line) {
    const std::string utf8 = cp932_to_utf8_lossy(cp932_line);
    std::string bad;
    const ListingLine kind = listing_line_kind(utf8, &bad);
    if (kind == ListingLine::unreadable)
      print_writer_fault({"入力条件チェックリストの値の行に数値として読めない値「" + bad + "」を書きました: " + utf8});
    const std::string_view before_note = utf8_format.substr(0, utf8_format.find("（"));
    for (std::size_t at = before_note.find('%'); at != std::string_view::npos;
         at = before_note.find('%', at + 2)) {
      const std::size_t conversion = before_note.find_first_not_of("0123456789.-+ #l", at + 1);
      if (conversion != std::string_view::npos && kind == ListingLine::text &&
          std::string_view("dfeEgGi").find(before_note[conversion]) != std::string_view::npos)
        print_writer_fault({"入力条件チェックリストの文の行に数値を書きました（値の行として読まれません）: " + utf8});
      if (conversion == std::string_view::npos) break;
      at = conversion - 1;
    }
  }

  PrintFile& f_;
};

constexpr const char* kCaseColumns = "                                常時      地震時";

using engine::Input;

engine::InputUse use(const ConditionData& d, Input input) { return engine::input_use(d, input); }

// Columns of values "%10.<decimals>lf" each, or the one mark of an unused input in each and
// its reason after them: the number typed, meaning nothing for the section, is not listed.
std::string values_or_unused(std::initializer_list<double> values, int decimals,
                             const engine::InputUse& use) {
  std::string out;
  for (double v : values) out += engine::value_or_mark(v, 10, decimals, use.used);
  return out + engine::unused_reason(use);
}

// The two cases' values "%10.<decimals>lf": the seismic one marked where the section is not
// checked in the seismic case, both where `use` says the section takes neither, with the
// reason of the first mark after them.
std::string case_values(const ConditionData& d, double normal, double seismic, int decimals,
                        const engine::InputUse& use = {}) {
  if (!use) return values_or_unused({normal, seismic}, decimals, use);
  const engine::InputUse seismic_use = engine::input_use(d, Input::seismic_case);
  return engine::value_or_mark(normal, 10, decimals, true) +
         engine::value_or_mark(seismic, 10, decimals, seismic_use.used) +
         engine::unused_reason(seismic_use);
}

void basic_section(Listing& l, const ConditionData& d) {
  l.section("基本条件");
  l.line("    業務名称：%s", d.job_name.c_str());
  switch (d.improvement_pattern) {
    case PATTERN_BLOCK: l.line("    改良地盤の形状：ブロック式"); break;
    case PATTERN_WALL: l.line("    改良地盤の形状：壁式"); break;
    case PATTERN_TANGENT_CIRCLES:
      l.line("    改良地盤の形状：接円式（改良率%5.1lf%%）", d.improvement_ratio);
      break;
    case PATTERN_LATTICE: l.line("    改良地盤の形状：格子式"); break;
    default: break;
  }
  l.line("%s", utf8_to_cp932_lossy(kCaseColumns).c_str());
  const auto& s = d.allowable_stresses;
  l.line("    許容圧縮応力度：        %s", case_values(d, s[0][0], s[0][1], 3).c_str());
  // The tangent-circle body resists shear with half its design strength over the improved
  // share (the design conditions print it); the typed allowable shear stress is not used. The
  // design strength holds the tangent circles' internal stress and gives their shear strength;
  // no other pattern's check takes it.
  l.line("    許容せん断応力度：      %s",
         case_values(d, s[1][0], s[1][1], 3, use(d, Input::allowable_shear_stress)).c_str());
  l.line("    設計基準強度：          %s",
         case_values(d, s[2][0], s[2][1], 3, use(d, Input::design_strength)).c_str());
  const auto& f = d.safety_factors;
  l.line("    滑動安全率：            %s", case_values(d, f[0][0], f[0][1], 1).c_str());
  l.line("    転倒安全率：            %s", case_values(d, f[1][0], f[1][1], 1).c_str());
  l.line("    支持力安全率：          %s", case_values(d, f[2][0], f[2][1], 1).c_str());
  l.line("    抜け出し安全率：        %s",
         case_values(d, f[3][0], f[3][1], 1, use(d, Input::pullout)).c_str());
  l.line("    水の単位体積重量：      %s",
         values_or_unused({d.water_unit_weight}, 3, use(d, Input::water_unit_weight)).c_str());
  l.line("    粘着基準線の標高：      %s",
         values_or_unused({d.cohesion_reference_level}, 3, use(d, Input::cohesion_reference_level))
             .c_str());
  l.choice(d.clay_pressure_formula[0] == 0 ? 0 : 1,
           {"    粘性土土圧強度式：（式-1）と（式-2）を比較し、構造物に危険となる土圧分布をとる",
            "    粘性土土圧強度式：（式-1）のみで土圧を計算する"},
           use(d, Input::clay_settings));
  l.line("    潮位（HWL）：           %10.3lf", d.water_levels[0]);
  l.line("    潮位（LWL）：           %10.3lf", d.water_levels[1]);
  l.line("    潮位（RWL）：           %10.3lf", d.water_levels[2]);
  l.check(d.seismic_check != 0, "地震時の検討");
  const engine::InputUse liquefaction = use(d, Input::liquefaction);
  // The vertical rule stays listed with its box: its third value leaves out the vertical
  // component of every sandy layer, liquefied or not, which the sentence says as the front
  // end's second box does, so the two ticked values never read alike. Where the value the
  // section has takes nothing (no liquefied sandy layer for the first, no sandy layer for any),
  // the box is the mark. The second value, ticked but not unconditional, keeps every sandy
  // layer's vertical component where none liquefies in the seismic case: the line says that
  // none was left out, not that one was.
  const char* vertical = "主働土圧を流動土圧に置き換えた場合、鉛直方向の土圧は無視";
  const engine::InputUse vertical_use = use(d, Input::liquefied_vertical);
  const char* sentence = vertical;
  if (vertical_use && d.liquefied_vertical_rule == 2)
    sentence = "主働土圧を流動土圧に置き換えた場合、鉛直方向の土圧は無視（無条件に無視）";
  else if (vertical_use && d.liquefied_vertical_rule == 1 && !engine::liquefied_vertical_applies(d))
    sentence = "主働土圧を流動土圧に置き換えた場合、鉛直方向の土圧は無視（鉛直方向の土圧を無視した層はない）";
  l.check_or_unused(d.liquefied_vertical_rule != 0, sentence, vertical_use);
  l.line("    液状化土圧係数：        %s",
         values_or_unused({d.liquefied_pressure_coef}, 3, liquefaction).c_str());
}

void seismic_section(Listing& l, const ConditionData& d) {
  l.section("地震時");
  l.line(d.seismic_coef_mode == 0 ? "    設計震度：直接入力" : "    設計震度：係数より計算");
  l.line("                             地震時土圧   慣性力");
  // Typed coefficients make the three factors inputs that nothing takes.
  const engine::InputUse factors_unused = use(d, Input::seismic_factors);
  l.line("    地域別震度：            %s",
         values_or_unused({d.regional_coef[0], d.regional_coef[1]}, 2, factors_unused).c_str());
  l.line("    地盤種別係数：          %s",
         values_or_unused({d.ground_type_factor[0], d.ground_type_factor[1]}, 1, factors_unused)
             .c_str());
  l.line("    重要度係数：            %s",
         values_or_unused({d.importance_factor[0], d.importance_factor[1]}, 1, factors_unused)
             .c_str());
  const engine::InputUse seismic = use(d, Input::seismic_case);
  l.line("    設計震度：              %s",
         values_or_unused({d.seismic_coef_earth, d.seismic_coef_inertia}, 2, seismic).c_str());
  if (!seismic)
    l.choice(0, {"    見かけの震度："}, seismic);
  else if (d.apparent_coef_method == 0)
    l.line("    見かけの震度：直接入力（%1.3lf）", d.apparent_seismic_coef);
  else
    // The general formula γ/(γ-10)·kh takes γ = γ' + 10 (the water as 10, whatever γw is), with
    // the earth pressures' coefficient kh, not the inertia's Kh.
    l.choice(d.apparent_coef_method, {"", "    見かけの震度：一般式（k'＝γ/(γ-10)・kh、γ＝γ'＋10）",
                                      "    見かけの震度：二建の提案式",
                                      "    見かけの震度：荒井・横井の提案式"});
  l.choice(d.rwl_coef_rule == 0 ? 0 : 1,
           {"    RWL位置の震度の取り扱い：上側は空中震度、下側は見かけの震度を用いる",
            "    RWL位置の震度の取り扱い：上・下共に空中震度を用いる"},
           seismic);
  const engine::InputUse clay = use(d, Input::seismic_clay_settings);
  l.choice(d.clay_pressure_formula[1] == 0 ? 0 : 1,
           {"    粘性土土圧強度式：（式-1）と（式-2）を比較し、構造物に危険となる土圧分布をとる",
            "    粘性土土圧強度式：（式-1）のみで土圧を計算する"},
           clay);
  l.choice(d.shallow_clay_method,
           {"    粘性土土圧計算方法：海底面-10m位置の見かけの震度を0として計算した土圧と直線補間",
            "    粘性土土圧計算方法：上・下共に見かけの震度を用いて土圧を計算する",
            "    粘性土土圧計算方法：土圧強度を直線補間",
            "    粘性土土圧計算方法：見かけの震度を直線補間"},
           clay);
  l.choice(d.clay_compare_shallow,
           {"    海底面～海底面-10m：土層上限(海底面)の土圧強度と比較しない",
            "    海底面～海底面-10m：土層上限(海底面)の土圧強度と比較する"},
           clay);
  l.choice(d.clay_compare_deep, {"    海底面-10ｍ以深：土層上限の土圧強度と下限値を比較しない",
                                 "    海底面-10ｍ以深：土層上限の土圧強度と下限値を比較する"},
           clay);
  if (d.active_seabed_rule == 0)
    l.line("    主働土圧を計算する際の海底面は受働側土層の上限とする");
  else if (d.active_seabed_rule == 1)
    l.line("    主働土圧を計算する際の海底面は入力値を使用 （%1.3lf）", d.active_seabed_level);
}

void force_line(Listing& l, const std::string& lead, const engine::ExternalForce& e,
                const engine::InputUse& use) {
  if (!use) {
    l.line("%s[%22s]%s", utf8_to_cp932_lossy(lead).c_str(), e.name.c_str(),
           values_or_unused({e.vertical, e.horizontal, e.x, e.y}, 3, use).c_str());
    return;
  }
  l.line("%s[%22s]%10.3lf%10.3lf%10.3lf%10.3lf", utf8_to_cp932_lossy(lead).c_str(),
         e.name.c_str(), e.vertical, e.horizontal, e.x, e.y);
}

void force_section(Listing& l, const ConditionData& d) {
  l.section("外力");
  l.line("                   外力名称             鉛直力    水平力      X         Y");
  for (int c = 0; c < 2; ++c)
    for (int k = 0; k < engine::EXTERNAL_FORCES_PER_CASE; ++k)
      // The rows after a case's first with their number, so each is a value line.
      force_line(l,
                 k > 0        ? engine::format_text("%10d", k + 1) + "："
                 : c == 0     ? std::string("    常時：  ")
                              : std::string("    地震時："),
                 d.external_forces[c][k],
                 c == 0 ? engine::InputUse{} : use(d, Input::seismic_case));
  l.line("                                 Xmin      Xmax      常時     地震時");
  const auto& t = d.top_surcharges;
  // Each row with its number, so each is a value line whose values the viewer reads.
  for (int k = 0; k < 3; ++k)
    l.line(k == 0 ? "    上載荷重 %d：            %10.3lf%10.3lf%s"
                  : "             %d：            %10.3lf%10.3lf%s",
           k + 1, t.x_min[k], t.x_max[k], case_values(d, t.load[k][0], t.load[k][1], 3).c_str());
  l.check(d.top_surcharge_ignored == 0, "本体工上部の上載荷重を計算に考慮する");
  l.line("%s", utf8_to_cp932_lossy(kCaseColumns).c_str());
  const auto& r = d.body_reactions;
  const engine::InputUse reaction_unused = use(d, Input::body_reaction);
  // The width spreads Pc where the body takes it at all; the angle and the width spread the
  // load from a check point above the body's top.
  const engine::InputUse spread = use(d, Input::load_spread);
  l.line("    本体工の地盤反力：      %s",
         case_values(d, r[0].reaction, r[1].reaction, 3, reaction_unused).c_str());
  l.line("    分布幅：                %s",
         case_values(d, r[0].spread_width, r[1].spread_width, 3,
                     reaction_unused ? spread : reaction_unused)
             .c_str());
  l.line("    分散角：                %s",
         case_values(d, r[0].spread_angle + 30, r[1].spread_angle + 30, 3, spread).c_str());
  // The dynamic water acts in the seismic case alone.
  const engine::InputUse seismic = use(d, Input::seismic_case);
  l.line("    動水圧合力：            %s",
         values_or_unused({d.dynamic_water_force}, 3, seismic).c_str());
  l.line("    作用位置：              %s",
         values_or_unused({d.dynamic_water_level}, 3, seismic).c_str());
}

void body_sections(Listing& l, const ConditionData& d) {
  l.section("上部工");
  l.line("                                  X         Y");
  l.line("    上部工の検討点：        %10.3lf%10.3lf", d.body_reactions[0].check_x,
         d.body_reactions[0].check_y);

  l.section("改良体");
  const auto& b = d.body_dims;
  const int p = d.improvement_pattern;
  l.line("    配置基準点：            %10.3lf", b.ref_x);
  l.line("    改良幅：                %10.3lf", b.width);
  l.line("    下限標高 Dh1,Dh2：      %10.3lf%10.3lf", b.dh1, b.dh2);
  if (has_short_walls(p)) l.line("    短壁 Ls,Ds：            %10.3lf%10.3lf", b.ls, b.ds);
  if (p == PATTERN_WALL)
    l.line("    長壁 Ll,Bl1,Bl2：       %10.3lf%10.3lf%10.3lf", b.ll, b.bl1, b.bl2);
  if (p == PATTERN_LATTICE) {
    l.line("    長壁 Ll：               %10.3lf", b.ll);
    l.line("    格子 Bl1,Bl2：          %10.3lf%10.3lf", b.bl1, b.bl2);
  }
}

void surface_section(Listing& l, const ConditionData& d) {
  l.section("地表面");
  if (d.surface_shape == 0) {
    l.line("    地表面形状：直線形状");
    l.line("                               地表面     海底面");
    // Each column's mark has its reason after the two, in the columns' order.
    const engine::InputUse surface_slope = use(d, Input::surface_slope);
    const engine::InputUse seabed_slope = use(d, Input::seabed_slope);
    l.line("    傾斜角：                %s%s%s%s",
           engine::value_or_mark(d.surface_slope_angle, 10, 3, surface_slope.used).c_str(),
           engine::value_or_mark(d.seabed_slope_angle, 10, 3, seabed_slope.used).c_str(),
           engine::unused_reason(surface_slope).c_str(), engine::unused_reason(seabed_slope).c_str());
    l.line("%s", utf8_to_cp932_lossy(kCaseColumns).c_str());
    l.line("    上載荷重 主働側：       %s",
           case_values(d, d.surface_surcharge[0], d.surface_surcharge[1], 3).c_str());
  } else {
    l.line("    地表面形状：盛土形状");
    l.line("                                  X         Y");
    const auto& pts = d.surface_points;
    l.line("    任意形状 1：            %10.3lf%10.3lf", pts[0].x, pts[0].y);
    const int count = std::min(d.surface_point_count, engine::MAX_SURFACE_POINTS);
    for (int i = 1; i < count; ++i)
      l.line("            %2d：            %10.3lf%10.3lf", i + 1, pts[i].x, pts[i].y);
    l.line("                                 上限      空中      水中");
    const auto& e = d.embankment_layers;
    l.line("    盛土層の単重 1：        %10.3lf%10.3lf%10.3lf", e[0].top_level,
           e[0].unit_weight_air, e[0].unit_weight_submerged);
    l.line("                 2：        %10.3lf%10.3lf%10.3lf", e[1].top_level,
           e[1].unit_weight_air, e[1].unit_weight_submerged);
    l.line("                 3：        %10.3lf%10.3lf%10.3lf", e[2].top_level,
           e[2].unit_weight_air, e[2].unit_weight_submerged);
    l.line("    海底面傾斜角：          %s",
           values_or_unused({d.seabed_slope_angle}, 3, use(d, Input::seabed_slope)).c_str());
    l.line("                                 Xmin      Xmax       常時     地震時");
    for (int k = 0; k < engine::MAX_SURCHARGE_RANGES; ++k) {
      const auto& r = d.surcharge_ranges[k];
      if (k == 0)
        l.line("    上載荷重 1：            %10.3lf%10.3lf%s", r.x_min, r.x_max,
               case_values(d, r.load[0], r.load[1], 2).c_str());
      else
        l.line("             %d：            %10.3lf%10.3lf%s", k + 1, r.x_min, r.x_max,
               case_values(d, r.load[0], r.load[1], 2).c_str());
    }
    l.line("%s", utf8_to_cp932_lossy(kCaseColumns).c_str());
  }
  l.line("    上載荷重 受働側：       %s",
         case_values(d, d.seabed_surcharge[0], d.seabed_surcharge[1], 3).c_str());
}

void bearing_section(Listing& l, const ConditionData& d) {
  l.section("支持層");
  const auto& b = d.bearing_layer;
  if (b.soil_type != 0) {
    l.line("    支持層タイプ：粘性土");
    l.line("    単位体積重量：          %s",
           values_or_unused({b.unit_weight}, 3, use(d, Input::bearing_unit_weight)).c_str());
    // The cohesion is given at the cohesion reference level and grows with depth from there.
    l.line("    粘着基準線での粘着力：  %10.3lf（粘着基準線の標高 %.3lf）", b.cohesion,
           d.cohesion_reference_level);
    l.line("    粘着勾配：              %10.3lf", b.cohesion_gradient);
    return;
  }
  l.line("    支持層タイプ：砂質土");
  l.line("    単位体積重量：          %s",
         values_or_unused({b.unit_weight}, 3, use(d, Input::bearing_unit_weight)).c_str());
  l.line("    形状係数：              %s",
         values_or_unused({b.shape_factor}, 3, use(d, Input::bearing_shape_factor)).c_str());
  l.line("    平均Ｎ値：              %10d", b.mean_n);
  // The root takes the product: √(12N), never √12·N.
  l.choice(b.phi_formula, {"    Φを求める式：Φ＝√(12N)+15°", "    Φを求める式：Φ＝√(12N)+20°",
                           "    Φを求める式：Φ＝√(12N)+25°", "    Φを求める式：Φ＝√(20N)+15°",
                           "    Φを求める式：Φ＝√(15N)+15°", "    Φを求める式：入力値を使用"});
  // The φ the engines take, and where it came from: the formula's value from N as the page
  // proposes it, or typed.
  const PhiOrigin origin = bearing_phi_origin(b);
  const std::string formula_value =
      origin.formula_value ? engine::format_text("%.3lf", *origin.formula_value) : "";
  const std::string phi_note =
      origin.rounded        ? "（式による値 " + formula_value + " を 0.1 度に丸めた値）"
      : origin.from_formula ? std::string("（式による値）")
      : origin.formula_value ? "（入力値。式による値 " + formula_value + " は用いない）"
                             : std::string("（入力値）");
  l.line("    内部摩擦角  Φ：        %10.3lf%s", b.phi, utf8_to_cp932_lossy(phi_note).c_str());
  l.line("    支持力係数  Ｎγ：      %10.3lf", b.bearing_nr);
  l.line("                Ｎｑ：      %10.3lf", b.bearing_nq);
  l.choice(b.friction_rule, {"    摩擦係数：入力値を使用", "    摩擦係数：μ=tanΦ"});
  // The coefficient the sliding check uses: tan Φ by that rule (the typed value is then not
  // used), else the typed one.
  if (b.friction_rule == 1)
    l.line("    摩擦係数    μ：        %10.3lf（＝tanΦ）", std::tan(b.phi * std::numbers::pi / 180.0));
  else
    l.line("    摩擦係数    μ：        %10.3lf", b.friction_mu);
}

void layer_section(Listing& l, const ConditionData& d, int side) {
  const bool land = side == engine::SIDE_ACTIVE;
  l.section(land ? "主働側土層" : "受働側土層");
  l.line(land ? "        上限    下限    土質  内部摩擦角 粘着力  粘着勾配  単重空中  単重水中  "
                "泥水比重"
              : "        上限    下限    土質  内部摩擦角 粘着力  粘着勾配  単重空中  単重水中");
  const int count = std::clamp(d.soil_layer_counts[side], 0, engine::SOIL_LAYER_RECORDS);
  const std::string slurry_none = "     -----";
  // A sandy layer is worked with φ alone, a clay layer with c and k alone, a layer wholly
  // below its side's water with γ' alone and one wholly above it with γt alone: the other
  // values, kept from before the soil was changed or typed all the same, are listed as the
  // design conditions print them, "－".
  for (int i = 0; i < count; ++i) {
    const engine::SoilLayer& s = d.soil_layers[side][i];
    const bool sandy = s.soil_type == 0;
    char slurry[64] = "";
    if (land) {
      if (s.liquefied == 1)
        std::snprintf(slurry, sizeof slurry, "%s",
                      engine::format_text("%10.3lf", s.slurry_unit_weight).c_str());
      else
        std::snprintf(slurry, sizeof slurry, "%s", slurry_none.c_str());
    }
    const auto used = [&](engine::LayerInput input) {
      return engine::layer_input_use(d, side, s, input).used;
    };
    const bool c_used = used(engine::LayerInput::cohesion);
    l.line(" %2d：%8.3lf%8.3lf  %s%s%s%s%s%s%s", i + 1, s.top_level, s.bottom_level,
           utf8_to_cp932_lossy(sandy ? "砂質土" : "粘性土").c_str(),
           engine::value_or_mark(s.phi, 8, 2, used(engine::LayerInput::friction_angle)).c_str(),
           engine::value_or_mark(s.cohesion, 10, 3, c_used).c_str(),
           engine::value_or_mark(s.cohesion_gradient, 10, 3, c_used).c_str(),
           engine::value_or_mark(s.unit_weight_air, 10, 3,
                                 used(engine::LayerInput::wet_unit_weight)).c_str(),
           engine::value_or_mark(s.unit_weight_submerged, 10, 3,
                                 used(engine::LayerInput::submerged_unit_weight)).c_str(),
           slurry);
  }
}

void custom_section(Listing& l, const ConditionData& d) {
  l.section("カスタマイズ");
  const auto& o = d.custom_options;
  l.line("    壁面摩擦角：            %s",
         values_or_unused({o.wall_friction_angle}, 3, use(d, Input::wall_friction)).c_str());
  l.line("%s", utf8_to_cp932_lossy(kCaseColumns).c_str());
  const engine::InputUse clay = use(d, Input::clay_settings);
  const engine::InputUse toe_check = use(d, Input::toe_pressure);
  // The normal angle is taken by a clay wedge under an arbitrary surface alone, the seismic one
  // where a clay layer's root turns negative (the intensity sheets state the rule with it).
  const engine::InputUse collapse_normal = use(d, Input::clay_collapse_normal);
  const engine::InputUse collapse_seismic = use(d, Input::clay_collapse_seismic);
  // One reason where both are marked for it, else the normal one's named as such.
  std::string collapse_why = engine::unused_reason(collapse_seismic);
  if (collapse_seismic && !collapse_normal)
    collapse_why = utf8_to_cp932_lossy("（常時：" + std::string(collapse_normal.why) + "）");
  else if (!collapse_seismic && !collapse_normal &&
           std::string(collapse_normal.why) != collapse_seismic.why)
    collapse_why = utf8_to_cp932_lossy("（常時：" + std::string(collapse_normal.why) + "、地震時：" +
                                       collapse_seismic.why + "）");
  l.line("    粘性土崩壊角：          %s%s%s",
         engine::value_or_mark(o.clay_collapse_angle[0], 10, 3, collapse_normal.used).c_str(),
         engine::value_or_mark(o.clay_collapse_angle[1], 10, 3, collapse_seismic.used).c_str(),
         collapse_why.c_str());
  l.line("    圧密平衡係数：          %s",
         values_or_unused({o.consolidation_coef_kc}, 3, clay).c_str());
  l.line("    静止土圧係数：          %s",
         values_or_unused({o.at_rest_coef_k0}, 3, toe_check).c_str());
  l.line("    地表面形状ダミー長さ：  %10.3lf", o.surface_dummy_length);
  l.line("    抜け出しの検討ピッチ：  %s",
         values_or_unused({o.pullout_pitch}, 3,
                          use(d, Input::pullout))
             .c_str());
  l.choice(o.negative_root_rule,
           {"    粘性土の土圧強度を求める時：ルート内がマイナス値の場合は指定した崩壊角で計算",
            "    粘性土の土圧強度を求める時：ルート内がマイナス値の場合は常時の土圧式で計算",
            "    粘性土の土圧強度を求める時：ルート内がマイナス値の場合は岡部の式で計算",
            "    粘性土の土圧強度を求める時：ルート内がマイナス値の場合はΣγｈ＋ｗで計算"},
           use(d, Input::negative_root));
  // 0 takes the lateral confinement as the earth pressure at rest, 2 as the passive earth
  // pressure (named after the sentence, as its option caption names it); anything else leaves
  // the confinement out.
  const char* toe = "改良体の端趾圧の検討において、着底部における改良体端部の側方拘束圧を考慮する";
  if (!toe_check)
    l.check_or_unused(false, "改良体の端趾圧の検討の側方拘束圧", toe_check);
  else if (o.toe_confinement_rule == 2)
    l.line("    %s%s%s", utf8_to_cp932_lossy("■").c_str(), utf8_to_cp932_lossy(toe).c_str(),
           utf8_to_cp932_lossy(" Ｐ＝受働土圧強度").c_str());
  else
    l.check(o.toe_confinement_rule == 0, toe);
  l.check(o.backfill_vertical_ignored == 0,
          "背面土の鉛直力（側面付着力・土圧の鉛直成分）を考慮する");
  l.check(o.passive_vertical_ignored == 0, "受働側の土圧の鉛直成分を考慮する");
  l.choice(o.surcharge_method,
           {"    荷重計算方法：海底面における崩壊角より上載荷重を算出し、全土層の上載荷重とする",
            "    荷重計算方法：各土層毎の崩壊角より上載荷重を算出",
            "    荷重計算方法：改良体底面における崩壊角より上載荷重を算出し、全土層の上載荷重とする"},
           use(d, Input::surcharge_method));
  l.choice(o.seismic_rounding == 0 ? 0 : 1,
           {"    設計震度、見かけの震度の丸め方法：四捨五入",
            "    設計震度、見かけの震度の丸め方法：二捨三五入、七捨八入"},
           use(d, Input::seismic_case));
  l.choice(o.residual_water_rule == 0 ? 0 : 1,
           {"    残留水位位置：実残留水位を使用",
            "    残留水位位置：地表面天端位置を残留水位位置として使用"},
           use(d, Input::residual_water));
  l.choice(o.front_water_rule == 0 ? 0 : 1,
           {"    前面水位位置：L.W.L.位置を前面水位として使用",
            "    前面水位位置：海底面位置を前面水位として使用"},
           use(d, Input::front_water));
}

}  // namespace

void write_condition_listing(const ConditionData& d, PrintFile& f) {
  Listing l(f);
  basic_section(l, d);
  seismic_section(l, d);
  force_section(l, d);
  body_sections(l, d);
  surface_section(l, d);
  bearing_section(l, d);
  layer_section(l, d, engine::SIDE_ACTIVE);
  layer_section(l, d, engine::SIDE_PASSIVE);
  custom_section(l, d);
}

void write_condition_listing(const ConditionData& d) {
  PrintFile f;
  engine::open_or_stop(f, kConditionListing);
  write_condition_listing(d, f);
  engine::close_or_stop(f);
}

void write_input_checklist(const ConditionData& d) {
  const std::optional<std::string> listing = read_file_bytes(kConditionListing);
  if (!listing) {
    engine::stop_engine(engine::fatal_error(std::string(kConditionListing) +
                                            utf8_to_cp932_lossy(" が読み込めません.")));
  }
  const std::vector<std::string> lines = split_lines(*listing);

  PrintFile f;
  engine::open_or_stop(f, kInputChecklist);
  f.title_line(utf8_to_cp932_lossy("入力条件チェックリスト"));
  engine::write_report_header(f, engine::stamp_of(d), d.project_title.view());
  // Whole lines, at most 60 to a page and ten pages: a line is never cut between two pages.
  for (std::size_t n = 1, at = 0; n <= kChecklistPages && at < lines.size(); ++n) {
    const std::string name = "QVT_CHE" + std::to_string(n) + ".PFM";
    f.block_record(name);
    const std::size_t end = std::min(lines.size(), at + kChecklistPageLines);
    PrintFile page;
    engine::open_or_stop(page, name);
    engine::write_text_template(
        page, "QVT_CHEK.PFM", 63,
        std::span<const std::string>(lines.data() + at, lines.data() + end));
    engine::close_or_stop(page);
    at = end;
  }
  if (has_block_pages(d)) f.block_record("QVT_CHEB.PFM");
  f.end_record();
  engine::close_or_stop(f);
}

}  // namespace qvt::savelin
