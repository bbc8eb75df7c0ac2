#include "frontend/pages/improved_layers.h"

#include "frontend/model/block_outline.h"
#include "frontend/model/block_slots.h"
#include "frontend/model/display_text.h"
#include "frontend/model/soil_layers.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace qvt::pages {

namespace {

using model::LayerCorners;
using model::LayerFrame;
using model::LayerLevels;
using model::OutlinePoint;
using model::ProjectModel;
using model::WallBlock;

constexpr const char* kBoxPattern = "###0.000";

// A level as its 15-significant-digit text reads back, so that sums such as -25 + 3.1 compare
// equal to the 3.1-metre level the user typed.
double round15(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return std::strtod(buf, nullptr);
}

int first_layer_slot(const ProjectModel& m) {
  for (int i = 0; i < model::MAX_WALL_BLOCKS; ++i)
    if (model::is_soil_layer(m.wall_blocks[i])) return i;
  return -1;
}

void move_layers(ProjectModel& m, const LayerFrame& f, model::MessageSink& messages) {
  for (int i = 0; i < model::MAX_WALL_BLOCKS; ++i) {
    WallBlock& b = m.wall_blocks[i];
    model::PolygonShape& p = b.polygon;
    if (b.block_type == model::BLOCK_SOIL_POLYGON) {
      // Vertices are relative to the reference point: re-base them on Y so every level stays.
      const double shift = p.head.ref_y - f.y;
      for (int k = 0; k < p.vertex_count && k <= model::POLYGON_VERTICES; ++k)
        if (p.vertex_y[k] != model::UNSET_COORD) p.vertex_y[k] += shift;
      p.head.ref_x = f.x;
      p.head.ref_y = f.y;
      model::center_block_label(m, i);
    } else if (b.block_type == model::BLOCK_SOIL_RECTANGLE) {
      p.head.ref_x = f.x;
      model::build_block_outline(m, i, messages);
      model::center_block_label(m, i);
    }
  }
}

void widen_layers(ProjectModel& m, double width, model::MessageSink& messages) {
  for (int i = 0; i < model::MAX_WALL_BLOCKS; ++i) {
    WallBlock& b = m.wall_blocks[i];
    model::PolygonShape& p = b.polygon;
    if (b.block_type == model::BLOCK_SOIL_POLYGON) {
      p.vertex_x[1] = width;
      p.vertex_x[2] = width;
      model::center_block_label(m, i);
    } else if (b.block_type == model::BLOCK_SOIL_RECTANGLE) {
      p.vertex_x[0] = width;
      model::build_block_outline(m, i, messages);
      model::center_block_label(m, i);
    }
  }
}

// Moves the body's bottom at one side to `d`: the layers it lies above (or exactly on the
// bottom of) are removed from the lowest slot up; the first it lies within or below is rebuilt
// down to `d` at that side and to the other box's bottom at the other.
void move_bottom(ProjectModel& m, bool sea_side, double d, const LayerFrame& f,
                 model::MessageSink& messages) {
  for (int i = model::MAX_WALL_BLOCKS - 1; i >= 0; --i) {
    WallBlock& b = m.wall_blocks[i];
    if (!model::is_soil_layer(b)) continue;
    const LayerLevels lv = model::layer_levels(b);
    const double top = round15(sea_side ? lv.sea_top : lv.land_top);
    const double bottom = round15(sea_side ? lv.sea_bottom : lv.land_bottom);
    const bool keep = (bottom < d && top >= d) || bottom > d;
    if (!keep) {
      model::clear_block_slot(b);
      continue;
    }
    const double sea_bottom = sea_side ? d : f.dh1;
    const double land_bottom = sea_side ? f.dh2 : d;
    const LayerCorners corners{OutlinePoint{0, lv.sea_top}, OutlinePoint{f.b, lv.land_top},
                               OutlinePoint{f.b, land_bottom}, OutlinePoint{0, sea_bottom}};
    model::rebuild_layer(m, i, corners, f, messages);
    return;
  }
}

}  // namespace

const char* body_box_name(BodyBox box) {
  switch (box) {
    case kBoxX: return "配置基準点 Ｘ";
    case kBoxY: return "配置基準点 Ｙ";
    case kBoxB: return "改良幅 Ｂ";
    case kBoxDh1: return "改良下限標高 Dh1";
    case kBoxDh2: return "改良下限標高 Dh2";
  }
  return "";
}

BodyBoxOutcome leave_body_box(ProjectModel& m, int index, std::array<std::string, 5>& texts,
                              const std::string& before, model::MessageSink& messages,
                              bool one_bottom, double short_wall_depth,
                              std::optional<double> long_walls_width) {
  BodyBoxOutcome out;
  if (index < 0 || index >= 5 || index == kBoxY) return out;
  std::string& box = texts[index];
  box = model::format_pattern(model::leading_number(box), kBoxPattern);
  const double v = model::leading_number(box);
  if (v == model::leading_number(before)) return out;
  const LayerFrame f = model::layer_frame_from_texts(texts);
  const int first = first_layer_slot(m);

  auto refuse = [&](const std::string& why, model::TypedNumber notice) {
    box = before;
    out.change = BodyChange::refused;
    out.message = why;
    out.notice = notice;
    return out;
  };

  switch (index) {
    case kBoxX:
      move_layers(m, f, messages);
      out.refit = true;
      break;
    case kBoxB: {
      // The notice names the least width the box takes; the value as the box reads it.
      auto too_narrow = [&](const std::string& range) {
        refuse("", model::TypedNumber::out_of_range);
        out.notice_text = model::refused_entry_notice(
            {kBodyPageName, body_box_name(kBoxB), model::named_number(v), range});
        return out;
      };
      // No layer can be that narrow.
      if (first >= 0 && f.b <= 0) return too_narrow(model::above(0));
      // The short walls' width Bs = B - (Bl1 + Bl2) at the millimetre the boxes show it.
      if (long_walls_width &&
          model::leading_number(model::format_pattern(v - *long_walls_width, kBoxPattern)) < 0)
        return too_narrow(model::bound_by("Ｂｌ１＋Ｂｌ２", model::at_least(*long_walls_width)));
      widen_layers(m, f.b, messages);
      out.refit = true;
      break;
    }
    default: {
      const bool sea_side = index == kBoxDh1;
      const int other = sea_side ? kBoxDh2 : kBoxDh1;
      // The other bottom follows only where it stands elsewhere: moving a bottom onto itself
      // would remove the layer resting there.
      const bool follow = one_bottom && model::leading_number(texts[other]) != v;
      if (first >= 0) {
        const LayerLevels lv = model::layer_levels(m.wall_blocks[first]);
        const double upper = sea_side ? lv.sea_top : lv.land_top;
        const double other_upper = sea_side ? lv.land_top : lv.sea_top;
        // Said in the status bar as every refusal of a value is: the box, the value and the
        // limit it broke.
        auto named = [&](const std::string& range) {
          refuse("", model::TypedNumber::out_of_range);
          out.notice_text = model::refused_entry_notice(
              {kBodyPageName, body_box_name(static_cast<BodyBox>(index)), model::named_number(v),
               range});
          return out;
        };
        if (v >= upper || (follow && v >= other_upper)) {
          const double top = follow ? std::min(upper, other_upper) : upper;
          return named(model::bound_by("改良体上限", model::named_number(top) + " 未満"));
        }
        // Tried on a copy: a body left lower than its short walls reach is refused untouched.
        auto trial = std::make_unique<ProjectModel>(m);
        std::array<std::string, 5> trial_texts = texts;
        move_bottom(*trial, sea_side, v, f, messages);
        if (follow) {
          trial_texts[other] = box;
          move_bottom(*trial, !sea_side, v, model::layer_frame_from_texts(trial_texts), messages);
        }
        const double height = improvement_height(*trial);
        if (model::short_walls_below_body(short_wall_depth, height)) {
          // The highest bottom the short walls leave: as deep below the body's top as they
          // reach.
          const double highest = model::leading_number(
              model::format_pattern(v + height - short_wall_depth, kBoxPattern));
          return named(model::bound_by("改良体上限－短壁 Ｄｓ", model::at_most(highest)));
        }
        m = *trial;
        texts = trial_texts;
        out.refit = true;
      } else if (follow) {
        texts[other] = box;
      }
      break;
    }
  }
  out.change = BodyChange::changed;
  return out;
}

}  // namespace qvt::pages
