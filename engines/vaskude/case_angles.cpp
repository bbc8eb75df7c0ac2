// Per case: the failure angles, seismic coefficients, composite angles and surcharges of the
// land records and the coefficients and seabed surcharge of the sea records. The normal case
// computes no coefficients (θ stays 0); the seismic case iterates the surcharge first.
#include "common/unit_rounding.h"
#include "engines/common/pressure_helpers.h"
#include "engines/vaskude/pressure_formulas.h"
#include "engines/vaskude/pressure_steps.h"

#include <cmath>
#include <numbers>

namespace qvt::vaskude {

namespace {

// Turns the clay collapse angle, given in degrees in the custom options, into radians before it is
// rounded in the same way as the computed sand angle.
constexpr double kDegToRad = std::numbers::pi / 180.0;

// Index 0 of each pair in the LayerCoefficients goes to the record's top fields and index 1 to its
// bottom fields: the kinds, the coefficients and the composite angles.
void store_coefficients(LandWorkLayer& r, const LayerCoefficients& k) {
  r.seismic_coef_kind_top = k.kind[0];
  r.seismic_coef_kind_bottom = k.kind[1];
  r.seismic_coef_top = k.k[0];
  r.seismic_coef_bottom = k.k[1];
  r.seismic_angle_top = k.theta[0];
  r.seismic_angle_bottom = k.theta[1];
}

// Normal-case angles and surcharges of one land set.
void normal_land_records(const ConditionData& cd, const LandSet& set) {
  const int gti = set.ground_top_index;
  // A negative ground top index means the set has no ground record, so nothing is written;
  // otherwise the loop covers the records from the ground top up to count − 2, and the last record
  // is never computed.
  if (gti < 0) return;
  for (int i = gti; i + 1 < set.count(); ++i) {
    LandWorkLayer& r = set.work[i];
    // A flat surface (shape 0) needs no wedge: top and bottom both take the first surface
    // surcharge, and all three failure angles are set to 0.
    if (cd.surface_shape == 0) {
      r.surcharge_top = r.surcharge_bottom = cd.surface_surcharge[0];
      r.failure_angle = r.failure_angle_bottom = r.failure_angle_top = 0.0;
      continue;
    }
    const int soil = set.table.rec[i].soil_type;
    // Only soil types 0 and 1 get a new angle. A record of any other type keeps the failure_angle
    // it already holds, and that value still feeds the wedge below.
    if (soil == 0 || soil == 1) {
      const double z = soil == 0 ? sand_failure_angle(r.surface_slope, r.phi, r.wall_friction,
                                                      r.wall_back_angle, 0.0)
                                 : cd.custom_options.clay_collapse_angle[0] * kDegToRad;
      // The same angle is rounded in two modes: mode 0 for failure_angle and mode 1 for the bottom
      // angle, which the top angle then copies.
      r.failure_angle = round_angle(z, 0);
      r.failure_angle_bottom = round_angle(z, 1);
      r.failure_angle_top = r.failure_angle_bottom;
    }
    // Before the wedge of record i is built, column i of wedge_angles on every record from the
    // ground top through i gets that record's failure angle. Records above i were set in earlier
    // passes, so the ascending loop order is required.
    for (int j = gti; j <= i; ++j) set.work[j].wedge_angles[i] = set.work[j].failure_angle;
    // Position 0 is the top of record i and 1 its bottom. Each result carries the surcharge w,
    // load Q, weight W, width B and surface point, all stored on the record.
    const WedgeValues top = wedge_surcharge(cd, set, i, 0, 0);
    const WedgeValues bottom = wedge_surcharge(cd, set, i, 1, 0);
    LandWorkLayer& rr = set.work[i];
    rr.surcharge_top = top.w;
    rr.wedge_surcharge_load_top = top.Q;
    rr.wedge_weight_top = top.W;
    rr.wedge_width_top = top.B;
    rr.wedge_surface_x_top = top.x;
    rr.wedge_surface_y_top = top.y;
    rr.surcharge_bottom = bottom.w;
    rr.wedge_surcharge_load_bottom = bottom.Q;
    rr.wedge_weight_bottom = bottom.W;
    rr.wedge_width_bottom = bottom.B;
    rr.wedge_surface_x_bottom = bottom.x;
    rr.wedge_surface_y_bottom = bottom.y;
  }
}

void seabed_surcharge(std::array<SeaWorkLayer, LAYER_RECORDS>& sea, int first, int count,
                      double q) {
  // A negative first index is clamped to 0. Records first through count − 2 get q at both top and
  // bottom.
  for (int i = std::max(first, 0); i + 1 < count; ++i)
    sea[i].surcharge_top = sea[i].surcharge_bottom = q;
}

// Coefficient pair of one sea record (k_top, k_bottom) by the apparent coefficient method.
void sea_record_coefficients(const ConditionData& cd, SeaWorkLayer& r, bool above_water) {
  // The rounding option applies only to computed coefficients; method 0 takes the typed apparent
  // coefficient as it stands.
  const int option = cd.custom_options.seismic_rounding;
  double kt = 0, kb = 0;
  // Records above the water take the earth coefficient at top and bottom, whatever the method.
  if (above_water) {
    kt = kb = cd.seismic_coef_earth;
  } else {
    switch (cd.apparent_coef_method) {
      case 0: kt = kb = cd.apparent_seismic_coef; break;
      case 1:
        kt = kb = round_seismic_coefficient(
            1, option, apparent_coefficient_general(cd, r.saturated_unit_weight));
        break;
      case 2:
        kt = round_seismic_coefficient(
            1, option,
            apparent_coefficient_niken(cd, r.overburden_top, r.water_depth_top, r.surcharge_top,
                                       r.saturated_unit_weight));
        kb = round_seismic_coefficient(
            1, option,
            apparent_coefficient_niken(cd, r.overburden_bottom, r.water_depth_bottom,
                                       r.surcharge_bottom, r.saturated_unit_weight));
        break;
      // Method 3 and any other value use the ARAYOKO formula, which differs between top and bottom
      // only by the surcharge passed in.
      default:
        kt = round_seismic_coefficient(
            1, option,
            apparent_coefficient_arayoko(cd, r.weight_above_water, r.saturated_weight_above,
                                         r.submerged_weight_above, r.surcharge_top, r.thickness,
                                         r.saturated_unit_weight, r.unit_weight));
        kb = round_seismic_coefficient(
            1, option,
            apparent_coefficient_arayoko(cd, r.weight_above_water, r.saturated_weight_above,
                                         r.submerged_weight_above, r.surcharge_bottom,
                                         r.thickness, r.saturated_unit_weight, r.unit_weight));
        break;
    }
  }
  r.seismic_coef_top = kt;
  r.seismic_coef_bottom = kb;
  // The angles are taken from the already rounded coefficients and are then rounded in mode 1.
  r.seismic_angle_top = round_angle(seismic_composite_angle(kt, 1), 1);
  r.seismic_angle_bottom = round_angle(seismic_composite_angle(kb, 1), 1);
}

void sea_side_seismic_coefficients(const ConditionData& cd) {
  EarthPressureData& d = run_data();
  const int seabed = d.work.header.seabed_index;
  for (int i = std::max(seabed, 0); i + 1 < d.sea.count; ++i)
    sea_record_coefficients(cd, d.work.sea[i], i < d.sea_water_index);
  // With method 3, the coefficients are computed on the separate ARAYOKO sea records. Each main
  // sea record then copies them from the first ARAYOKO record j whose next record's top lies
  // beneath the main record's top, as tested by level_above. A main record with no such match
  // keeps its own values.
  if (cd.apparent_coef_method == 3) {
    for (int j = std::max(d.arayoko_seabed, 0); j + 1 < d.arayoko_sea.count; ++j)
      sea_record_coefficients(cd, d.work.arayoko_sea[j], j < d.arayoko_water);
    for (int i = std::max(seabed, 0); i + 1 < d.sea.count; ++i) {
      for (int j = std::max(d.arayoko_seabed, 0); j + 1 < d.arayoko_sea.count; ++j) {
        if (level_above(d.work.sea[i].top_level, d.arayoko_sea.rec[j + 1].top_level)) {
          const SeaWorkLayer& a = d.work.arayoko_sea[j];
          SeaWorkLayer& m = d.work.sea[i];
          m.seismic_coef_top = a.seismic_coef_top;
          m.seismic_angle_top = a.seismic_angle_top;
          m.seismic_coef_bottom = a.seismic_coef_bottom;
          m.seismic_angle_bottom = a.seismic_angle_bottom;
          break;
        }
      }
    }
  }
  // The seismic case uses the second seabed surcharge; the normal case uses the first.
  seabed_surcharge(d.work.sea, seabed, d.sea.count, cd.seabed_surcharge[1]);
}

}  // namespace

void normal_case_angles(const ConditionData& cd) {
  // Case 1 is the seismic case and is handled by seismic_case_coefficients.
  if (cd.current_case == 1) return;
  EarthPressureData& d = run_data();
  const LandSet main = main_land_set();
  normal_land_records(cd, main);
  // For an arbitrary surface with a surcharge method other than 1, each record from the ground top
  // takes over the bottom values of one reference record.
  const bool take_over = cd.surface_shape == 1 && cd.custom_options.surcharge_method != 1;
  if (take_over && main.ground_top_index >= 0) {
    const LandWorkLayer from = main.work[main_reference_record()];
    for (int i = main.ground_top_index; i + 1 < main.count(); ++i)
      take_over_bottom_values(main.work[i], from);
  }
  seabed_surcharge(d.work.sea, d.work.header.seabed_index, d.sea.count, cd.seabed_surcharge[0]);
  if (cd.apparent_coef_method != 3) return;
  const LandSet second = arayoko_land_set();
  normal_land_records(cd, second);
  if (take_over && second.ground_top_index >= 0) {
    const LandWorkLayer from = second.work[arayoko_reference_record(cd)];
    for (int i = second.ground_top_index; i + 1 < second.count(); ++i)
      take_over_bottom_values(second.work[i], from);
    // The main set is taken over a second time, now from the ARAYOKO reference. This overwrites
    // what it took from its own reference earlier.
    for (int i = std::max(main.ground_top_index, 0); i + 1 < main.count(); ++i)
      take_over_bottom_values(main.work[i], from);
  }
  seabed_surcharge(d.work.arayoko_sea, d.arayoko_seabed, d.arayoko_sea.count,
                   cd.seabed_surcharge[0]);
}

void seismic_case_coefficients(const ConditionData& cd) {
  if (cd.current_case == 0) return;
  const LandSet main = main_land_set();
  const int gti = main.ground_top_index;
  const int method = cd.custom_options.surcharge_method;
  // The main-set convergence is skipped only for method 3 with an arbitrary surface and a
  // surcharge method other than 1. In that case only the ARAYOKO convergence below runs, and only
  // when a ground top exists.
  if (cd.apparent_coef_method != 3 || cd.surface_shape != 1 || method == 1)
    converge_surcharge(cd);
  if (gti >= 0 && cd.apparent_coef_method == 3) {
    converge_surcharge_arayoko(cd);
    // These main-set coefficients are provisional: the matching loop below replaces them wherever
    // an ARAYOKO record matches.
    for (int i = gti; i + 1 < main.count(); ++i) {
      LandWorkLayer& r = main.work[i];
      store_coefficients(r, layer_seismic_coefficients(cd, main, i, 1, r.surcharge_top,
                                                       r.surcharge_bottom));
    }
    const LandSet second = arayoko_land_set();
    for (int i = std::max(second.ground_top_index, 0); i + 1 < second.count(); ++i) {
      LandWorkLayer& r = second.work[i];
      store_coefficients(r, arayoko_layer_coefficients(cd, second, i, 1, r.surcharge_top,
                                                       r.surcharge_bottom, false));
    }
    const double s = run_data().active_seabed;
    for (int i = gti; i + 1 < main.count(); ++i) {
      LandWorkLayer& m = main.work[i];
      for (int j = std::max(second.ground_top_index, 0); j + 1 < second.count(); ++j) {
        if (level_above(m.top_level, second.table.rec[j + 1].top_level)) {
          const LandWorkLayer& a = second.work[j];
          m.seismic_coef_top = m.seismic_coef_bottom = a.seismic_coef_top;
          m.seismic_angle_top = m.seismic_angle_bottom = a.seismic_angle_top;
          // Under shallow clay method 3, a clay record (phi ≤ 0) whose bottom lies below the
          // active seabed takes the ARAYOKO record's clay coefficients instead.
          if (cd.shallow_clay_method == 3 && m.phi <= 0.0 && level_above(s, m.top_level - m.thickness)) {
            m.seismic_coef_top = a.clay_coef_top;
            m.seismic_coef_bottom = a.clay_coef_bottom;
          }
          break;
        }
      }
    }
    for (int i = gti; i + 1 < main.count(); ++i) {
      // Records before rwl_index keep the coefficients copied above; only those from rwl_index
      // onward are adjusted.
      if (i < main.rwl_index) continue;
      LandWorkLayer& m = main.work[i];
      double k[2] = {m.seismic_coef_top, m.seismic_coef_bottom};
      // k is adjusted in place, using the bottom surcharge rounded to 0.01. For example, 12.345
      // becomes 12.35.
      clay_layer_seismic_coefficient(cd, main, i, k, 0.0,
                                     engine::round_to_decimals(m.surcharge_bottom, 2), 1, true);
      m.seismic_coef_top = k[0];
      m.seismic_coef_bottom = k[1];
      // At the residual water level the top coefficient falls back to the earth coefficient, with
      // kind 1.
      if (is_air_coefficient_at_rwl(cd, main, i)) {
        m.seismic_coef_top = cd.seismic_coef_earth;
        m.seismic_coef_kind_top = 1;
      }
      // The angles here are left unrounded, unlike those that store_coefficients receives.
      m.seismic_angle_top = seismic_composite_angle(m.seismic_coef_top, 1);
      m.seismic_angle_bottom = seismic_composite_angle(m.seismic_coef_bottom, 1);
      m.band_seismic_angle_top = seismic_composite_angle(m.clay_coef_top, 1);
      m.band_seismic_angle_bottom = seismic_composite_angle(m.clay_coef_bottom, 1);
    }
    // Failure angles come last, after every coefficient of the set is final.
    for (int i = gti; i + 1 < main.count(); ++i) layer_failure_angles(cd, i);
  } else if (gti >= 0) {
    for (int i = gti; i + 1 < main.count(); ++i) {
      LandWorkLayer& r = main.work[i];
      store_coefficients(r, layer_seismic_coefficients(cd, main, i, 1, r.surcharge_top,
                                                       r.surcharge_bottom));
      // Outside method 3, each record's failure angles follow its own coefficients directly.
      layer_failure_angles(cd, i);
    }
  }
  // The sea side is computed in every seismic case, even when the land has no ground top.
  sea_side_seismic_coefficients(cd);
}

}  // namespace qvt::vaskude
