// Writes the 44 sliding pages (JY_KA*.PFM for the normal case, JS_KA*.PFM for the seismic case)
// into the folder it is given. The pages share most of their lines: the vertical forces and
// their sum, the horizontal forces, the safety factor's working, the notes of the options and
// the friction coefficient's line differ only by the case, the base, the friction rule and the
// option. Each of those is written once here, so a line changed is changed in every page that
// has it; a test holds the shipped templates to this program's output. The pages' names and the
// fields MERITAN fills, with their numbers and the widths of their places, come from
// common/sliding_pages.h, which both read.
#include "common/sliding_pages.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

using Base = qvt::SlidingBase;
using Option = qvt::SlidingOption;  // which vertical terms the options leave out

struct Page {
  bool seismic;
  Base base;
  bool tan_phi;  // the friction coefficient is tan φ (otherwise the typed μ)
  Option option;
};

// A field's place `columns` wide: "{NN", the alignment mark, "~" to the width, "}"; then `tail`.
std::string token(int number, int columns, const char* align, const char* tail) {
  char head[8];
  std::snprintf(head, sizeof head, "{%02d", number);
  const int tildes = columns - 4 - static_cast<int>(std::string(align).size());
  return head + std::string(align) + std::string(tildes > 0 ? tildes : 0, '~') + "}" + tail;
}
// A field in its place, left-aligned, or right-aligned (a force, so its column ends in one column).
std::string field(const qvt::SlidingField& f, const char* tail) {
  return token(f.number, f.place, "", tail);
}
std::string right(const qvt::SlidingField& f, const char* tail) {
  return token(f.number, f.place, ">", tail);
}

using SafetyFields = qvt::SlidingSafetyFields;

SafetyFields safety_fields(const Page& p) { return qvt::sliding_safety_fields(p.base, p.seismic); }

std::string name_of(const Page& p) {
  return qvt::sliding_page_name(p.base, p.tan_phi, p.option, p.seismic);
}

std::string description(const Page& p) {
  std::string d;
  switch (p.base) {
    case Base::flat: d = "改良体の底面が水平、摩擦地盤"; break;
    case Base::inclined: d = "改良体の底面が傾斜、摩擦地盤"; break;
    case Base::wall: d = "壁式・格子式、摩擦地盤"; break;
    case Base::clay_flat:
      return "底面が水平で浮き型の粘性土地盤（ブロック式）、または壁式・格子式で浮き型の粘性土地盤";
    case Base::clay_inclined: d = "改良体の底面が傾斜、浮き型の粘性土地盤"; break;
  }
  if (p.base != Base::clay_inclined) d += p.tan_phi ? "、摩擦係数 tanφ" : "、摩擦係数 μ";
  if (p.option == Option::passive) d += "、受働土圧の鉛直成分を考慮しない";
  if (p.option == Option::backfill) d += "、背面の鉛直力を考慮しない";
  return d;
}

// A labelled value line: the label padded to its column, the symbol padded to its own, "＝".
std::string row(const std::string& label_and_symbol, const std::string& rest) {
  return "|    " + label_and_symbol + "＝ " + rest + "\n";
}

std::string head(const Page& p) {
  std::string t = "QVT-TEMPLATE 1\n# " + name_of(p) + ": " + (p.seismic ? "地震時" : "常時") +
                  "の滑動、" + description(p) + "\n";
  t += std::string("|改良地盤系の滑動に対する検討（") + (p.seismic ? "地震時" : "常時") + "）\n";
  t += "|\n";
  if (p.base != Base::clay_flat) {
    if (p.option == Option::passive) t += "|  （受働土圧の鉛直成分は考慮しない：計算条件）\n|\n";
    if (p.option == Option::backfill)
      t += "|  （背面の鉛直力（主働土圧の鉛直成分・側面付着力）と受働土圧の鉛直成分は考慮しない：計算条件）\n|\n";
  }
  return t + "|  所要安全率  F$Ss$Z ≧ " + field(qvt::sliding_resistance_fields(p.base).required, "\n|\n");
}

// (1) The vertical forces as ΣV takes them (downward positive) and their sum; a term the options
// leave out says so and takes the not-considered mark's place.
std::string vertical_forces(const Page& p) {
  const bool backfill = p.option == Option::backfill;
  const bool passive = p.option != Option::neither;
  const qvt::SlidingVerticalFields v = qvt::sliding_vertical_fields(p.base);
  // A term left out is not considered: its place is as wide as its value and left-aligned, for
  // the mark of that.
  const auto value = [](const qvt::SlidingField& f, bool left_out) {
    return left_out ? token(f.number, f.value, "", "  kN/m") : right(f, "  kN/m");
  };
  std::string t = "|(1) 鉛直力の合計\n";
  t += p.base == Base::wall ? row("改良壁の有効重量（壁間の未改良土を除く）  W       ", value(v.weight, false))
                            : row("改良体の有効重量（浮力を差し引いた重量）  W       ", value(v.weight, false));
  t += backfill ? row("主働土圧の鉛直成分（考慮しない）          P$SAV$Z     ", value(v.active, true))
                : row("主働土圧の鉛直成分                        P$SAV$Z     ", value(v.active, false));
  t += backfill ? row("主働側の側面付着力（考慮しない）          F$SA$Z      ", value(v.active_adhesion, true))
                : row("主働側の側面付着力                        F$SA$Z      ", value(v.active_adhesion, false));
  t += backfill ? row("受働側の側面付着力（考慮しない）          F$SP$Z      ", value(v.passive_adhesion, true))
                : row("受働側の側面付着力（下向きを正）          F$SP$Z      ", value(v.passive_adhesion, false));
  t += passive ? row("受働土圧の鉛直成分（考慮しない）          P$SPV$Z     ", value(v.passive_vertical, true))
               : row("受働土圧の鉛直成分（下向きを正）          P$SPV$Z     ", value(v.passive_vertical, false));
  t += row("その他の鉛直力                            P$SOV$Z     ", value(v.other, false));
  t += "|                                                ─────────\n";
  t += row("鉛直力の合計                              ΣV     ", value(v.sum, false));
  t += "|      ΣV ＝ W ＋ P$SAV$Z ＋ F$SA$Z ＋ F$SP$Z ＋ P$SPV$Z ＋ P$SOV$Z  （F$SP$Z、P$SPV$Z は下向きを正）\n";
  return t + "|\n";
}

// The friction coefficient of a base: worked from φ, or the typed μ.
std::string friction_line(const Page& p, const qvt::SlidingField& friction) {
  const std::string label = "底面の摩擦係数                            μ      ";
  const qvt::SlidingField coefficient = qvt::sliding_resistance_fields(p.base).coefficient;
  return p.tan_phi ? row(label, "tanφ ＝ tan " + field(friction, "° ＝ ") + field(coefficient, ""))
                   : row(label, field(friction, ""));
}

// Which resistance governs, the smaller: "R1 ＜ R2  より  小さい方をとり  R ＝ R1". The engine
// writes the governing one's subscript whole ("1$Z", "1s$Z") into the field that ends the line,
// so its blanks follow nothing and the subscript stays with its name.
std::string governing_line(const qvt::SlidingField& mark, const qvt::SlidingField& governing,
                           const std::string& s) {
  return "|      R$S1" + s + "$Z " + field(mark, "") + " R$S2" + s + "$Z  より  小さい方をとり  R" +
         (s.empty() ? "" : "$S" + s + "$Z") + " ＝ R$S" + field(governing, "") + "\n";
}

std::string resistances(const Page& p) {
  const qvt::SlidingResistanceFields f = qvt::sliding_resistance_fields(p.base);
  std::string t;
  switch (p.base) {
    case Base::flat:
      t += "|(2) 底面の抵抗力\n";
      t += friction_line(p, f.friction);
      t += row("底面の摩擦抵抗力                          R$S1$Z      ", "ΣV・μ ＝ " + right(f.r1, "  kN/m"));
      t += "|    " + field(f.tau_note, "\n");
      t += "|                                              " + field(f.tau_symbol, "  ＝ ") + field(f.tau, "  kN/m$U2$Z\n");
      t += row("改良体の幅                                B       ", field(f.width, "  m"));
      t += row("底面のせん断抵抗力                        R$S2$Z      ", field(f.tau_length, " ＝ ") + right(f.r2, "  kN/m"));
      t += governing_line(f.governing_mark, f.governing, "");
      break;
    case Base::inclined:
      t += "|(2) 底面の抵抗力（底面が傾斜：傾斜角 θ）\n";
      t += row("底面の傾斜角                              θ      ", field(f.theta, " °"));
      t += friction_line(p, f.friction);
      t += row("底面の摩擦抵抗力                          R$S1$Z      ",
               "ΣV・μ・cos$U2$Zθ ＝ " + right(f.r1, "  kN/m"));
      t += "|    " + field(f.tau_note, "\n");
      t += "|                                              " + field(f.tau_symbol, "  ＝ ") + field(f.tau, "  kN/m$U2$Z\n");
      t += row("底面の幅                                  B'      ",
               field(f.width, " m  ") + field(f.slope_note, ""));
      t += row("底面のせん断抵抗力                        R$S2$Z      ", field(f.tau_length, " ＝ ") + right(f.r2, "  kN/m"));
      t += governing_line(f.governing_mark, f.governing, "");
      break;
    case Base::wall:
      t += "|(2) 改良壁の底面の抵抗力\n";
      t += friction_line(p, f.friction);
      t += row("底面の摩擦抵抗力                          R$S1$Z      ", "ΣV・μ ＝ " + right(f.r1, "  kN/m"));
      t += row("改良体の許容せん断応力度                  τ$Sa$Z     ", field(f.tau, "  kN/m$U2$Z"));
      t += row("改良体の幅                                B       ", field(f.width, "  m"));
      t += row("改良部分の割合                            a       ", field(f.share, ""));
      t += row("底面のせん断抵抗力                        R$S2$Z      ", "τ$Sa$Z・B・a ＝ " + right(f.r2, "  kN/m"));
      t += governing_line(f.governing_mark, f.governing, "");
      t += "|\n|(3) 壁間の未改良土の底面の抵抗力\n";
      t += row("壁間の未改良土の有効重量                  W$Ss$Z      ", right(f.ws, "  kN/m"));
      t += friction_line(p, f.friction_s);
      t += row("未改良土底面の摩擦抵抗力                  R$S1s$Z     ", "W$Ss$Z・μ ＝ " + right(f.r1s, "  kN/m"));
      // The cohesion under the soil between the walls is the sea side's lowest layer's, at
      // its bottom (the pull-out check takes the land side's layers instead).
      t += row("未改良土底面の粘着力（海側最下層の下端）  c$Ss$Z      ", field(f.cs, "  kN/m$U2$Z"));
      t += row("改良体の幅                                B       ", field(f.width_s, "  m"));
      t += row("未改良部分の割合                          a$Ss$Z      ", field(f.share_s, ""));
      t += row("未改良土底面のせん断抵抗力                R$S2s$Z     ",
               "c$Ss$Z・B・a$Ss$Z ＝ " + right(f.r2s, "  kN/m"));
      t += governing_line(f.governing_mark_s, f.governing_s, "s");
      break;
    case Base::clay_flat:
      t += "|(1) 底面の抵抗力（浮き型の粘性土地盤：粘着力による）\n";
      t += row("改良体底面位置の粘着力                    c$Sb$Z      ", field(f.cohesion, "  kN/m$U2$Z"));
      t += row("改良体の幅                                B       ", field(f.width, "  m"));
      t += row("底面の抵抗力                              R       ", "c$Sb$Z・B ＝ " + right(f.resistance, "  kN/m"));
      break;
    case Base::clay_inclined:
      t += "|(2) 底面の抵抗力（底面が傾斜、浮き型の粘性土地盤：粘着力による）\n";
      t += row("底面の傾斜角                              θ      ", field(f.theta, " °"));
      t += row("改良体底面位置の粘着力                    c$Sb$Z      ", field(f.cohesion, "  kN/m$U2$Z"));
      t += row("底面の幅                                  B'      ",
               field(f.width, " m  ") + field(f.slope_note, ""));
      t += row("底面の抵抗力                              R       ", "c$Sb$Z・B' ＝ " + right(f.resistance, "  kN/m"));
      break;
  }
  return t + "|\n";
}

// The horizontal forces toward the sea: symbol, label and field, in the order the page lists
// them and H sums them.
struct Term {
  const char* symbol;
  const char* label;
  qvt::SlidingField field;
};

std::vector<Term> horizontal_terms(const Page& p) {
  const SafetyFields f = safety_fields(p);
  std::vector<Term> terms;
  if (p.seismic) terms.push_back({"H$SK$Z", "慣性力                                    H$SK$Z      ", f.inertia});
  terms.push_back({"P$SAH$Z", "主働土圧（水平成分）                      P$SAH$Z     ", f.active});
  terms.push_back({"P$SW$Z", "残留水圧                                  P$SW$Z      ", f.water});
  if (p.seismic)
    terms.push_back({"P$SDW$Z", "動水圧                                    P$SDW$Z     ", f.dynamic});
  terms.push_back({"P$SOH$Z", "その他の水平力                            P$SOH$Z     ", f.other});
  return terms;
}

std::string horizontal_forces(const Page& p) {
  const SafetyFields f = safety_fields(p);
  const int section = p.base == Base::wall ? 4 : p.base == Base::clay_flat ? 2 : 3;
  std::string t = "|(" + std::to_string(section) + ") 水平力と滑動安全率\n";
  t += row("受働土圧（水平成分）                      P$SP$Z      ", right(f.pp, "  kN/m"));
  t += row("底面の抵抗力                              R       ", right(f.r, "  kN/m"));
  if (f.rs.number > 0)
    t += row("壁間未改良土の底面の抵抗力                R$Ss$Z      ", right(f.rs, "  kN/m"));
  for (const Term& term : horizontal_terms(p)) t += row(term.label, right(term.field, "  kN/m"));
  return t + "|\n";
}

// H in symbols.
std::string h_symbols(const Page& p) {
  std::string s;
  for (const Term& term : horizontal_terms(p)) s += (s.empty() ? "" : " ＋ ") + std::string(term.symbol);
  return s;
}

// The factor's formula and, under it, its working in numbers ending in its value, which MERITAN
// writes whole into one field reaching the line's end; then the verdict. Inclined bases and the
// seismic wall pages sum H first (field 42: its terms with their signs and its value, written
// whole by MERITAN as the factor's working is), the others divide by the sum of the terms.
std::string safety_factor(const Page& p) {
  const SafetyFields f = safety_fields(p);
  const bool inclined = p.base == Base::inclined || p.base == Base::clay_inclined;
  const bool wall = p.base == Base::wall;
  const std::string resist = wall ? "(P$SP$Z ＋ R ＋ R$Ss$Z)" : "(P$SP$Z ＋ R)";
  const std::string fs = field(f.fs, "");
  const qvt::SlidingResistanceFields base = qvt::sliding_resistance_fields(p.base);
  const std::string h = field(base.h_sum, "");
  const std::string working = "|       ＝ " + field(qvt::kSlidingFactorWorkingField, "\n");
  std::string t;
  if (inclined || (wall && p.seismic)) {
    t += "|    H ＝ " + h_symbols(p) + "\n|      ＝ " + h + "\n";
    t += "|    F$Ss$Z ＝ " + resist + (inclined ? " / (H ＋ ΣV・sinθ・cosθ)\n" : " / H\n");
  } else {
    t += "|    F$Ss$Z ＝ " + resist + " / (" + h_symbols(p) + ")\n";
  }
  t += working;
  t += "|\n|    判定    F$Ss$Z ＝ " + fs + " " + field(f.mark, "") + " " + field(f.required, "") +
       " （所要安全率）    " + field(f.verdict, "") + "\n";
  if (p.seismic) t += "|\n|  （注）動水圧 P$SDW$Z は入力値（設計条件「外力」）。\n";
  return t;
}

std::string page_text(const Page& p) {
  std::string t = head(p);
  if (p.base != Base::clay_flat) t += vertical_forces(p);
  return t + resistances(p) + horizontal_forces(p) + safety_factor(p);
}

std::vector<Page> every_page() {
  std::vector<Page> pages;
  for (bool seismic : {false, true}) {
    for (Base base : {Base::flat, Base::inclined, Base::wall})
      for (bool tan_phi : {true, false})
        for (Option option : {Option::neither, Option::passive, Option::backfill})
          pages.push_back({seismic, base, tan_phi, option});
    pages.push_back({seismic, Base::clay_flat, true, Option::neither});
    for (Option option : {Option::neither, Option::passive, Option::backfill})
      pages.push_back({seismic, Base::clay_inclined, true, option});
  }
  return pages;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_sliding_templates FOLDER\n";
    return 2;
  }
  for (const Page& p : every_page()) {
    const std::string path = std::string(argv[1]) + "/" + name_of(p) + ".PFM";
    std::ofstream out(path, std::ios::binary);
    out << page_text(p);
    if (!out) {
      std::cerr << "cannot write " << path << "\n";
      return 1;
    }
  }
  return 0;
}
