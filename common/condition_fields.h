#pragma once
// Where each physical quantity of the conditions file stands (QVTAJKN.CAL, the project's .MSJ):
// its line and items, the range it is held to (condition_ranges.h) and the page and box where
// the user types it. The one table both sides read: the engines' reader refuses a file with a
// value outside its range and names the line; the front end checks the file it is about to
// write against the same rows before a run and names each value by its page and box, so the
// run never stops on a value the front end let pass. The page and box names are UTF-8 texts
// for the front end's messages; the engines do not use them.
#include "common/condition_ranges.h"

#include <iterator>
#include <string>
#include <vector>

namespace qvt {

// Which records of a row the engines compute with; the others may hold 0 where the quantity
// allows it (ConditionRange::zero_when_unused).
enum class FieldUse {
  always,
  layer_in_use,             // a soil layer within its side's count
  liquefied_layer_in_use,   // the same, on the land side and marked liquefied
};

// What "{n}" in a box's name stands for on a line of several items, or in a row of records.
enum class ItemLabel {
  number,          // the item or record from 1
  load_case,       // 常時, 地震時
  seismic_force,   // 地震時土圧, 慣性力
};

struct ConditionField {
  int line;           // of the first record, in a file with the version mark (from 1)
  int items;          // values on the line, all of the quantity
  int records;        // records of the same layout one after another (the soil layers)
  int record_lines;   // lines from one record to the next
  ConditionQuantity quantity;
  FieldUse use;
  int side;           // the soil layers' side (SIDE_PASSIVE, SIDE_ACTIVE); 0 for the others
  ItemLabel label;
  const char* page;   // the page selector's caption
  const char* box;    // the box as the page names it; "{n}" as `label` says
  double shown_plus;  // the box shows the stored value plus this (the spread angle's 30)
};

// The first line of the soil layers' records, the lines of one record and the offsets in it of
// the two items that decide whether a record is in use.
inline constexpr int SOIL_LAYER_FIRST_LINE = 187;
inline constexpr int SOIL_LAYER_LINES = 10;
inline constexpr int SOIL_LAYER_COUNT_LINE = 72;  // the passive side's; the active side's next
inline constexpr int SOIL_LAYER_LIQUEFIED_OFFSET = 8;
// The improvement ratio's line: only files from version 2 on hold it.
inline constexpr int IMPROVEMENT_RATIO_LINE = 8;

inline constexpr int soil_layer_line(int side, int offset) {
  return SOIL_LAYER_FIRST_LINE + side * SOIL_LAYER_RECORDS * SOIL_LAYER_LINES + offset;
}

// A field of the soil layers' records: ten lines a record, fifteen records a side, the sea side
// first; `offset` is the field's line within the record.
inline constexpr ConditionField soil_field(int side, int offset, ConditionQuantity quantity,
                                           FieldUse use, const char* box) {
  return {soil_layer_line(side, offset), 1, SOIL_LAYER_RECORDS, SOIL_LAYER_LINES, quantity, use,
          side, ItemLabel::number, "土圧作用", box, 0};
}

// In the order of the file.
inline constexpr ConditionField CONDITION_FIELDS[] = {
    {8, 1, 1, 0, COND_IMPROVEMENT_RATIO, FieldUse::always, 0, ItemLabel::number,
     "設計条件", "改良率 ap", 0},
    {10, 1, 1, 0, COND_WATER_UNIT_WEIGHT, FieldUse::always, 0, ItemLabel::number,
     "設計条件", "水の単位体積重量", 0},
    {13, 2, 1, 0, COND_SAFETY_FACTOR, FieldUse::always, 0, ItemLabel::load_case,
     "設計条件", "安全率 滑り出し（{n}）", 0},
    {14, 2, 1, 0, COND_SAFETY_FACTOR, FieldUse::always, 0, ItemLabel::load_case,
     "設計条件", "安全率 転倒（{n}）", 0},
    {15, 2, 1, 0, COND_SAFETY_FACTOR, FieldUse::always, 0, ItemLabel::load_case,
     "設計条件", "安全率 支持力（{n}）", 0},
    {16, 2, 1, 0, COND_SAFETY_FACTOR, FieldUse::always, 0, ItemLabel::load_case,
     "設計条件", "安全率 抜け出し（{n}）", 0},
    {17, 2, 1, 0, COND_ALLOWABLE_STRESS, FieldUse::always, 0, ItemLabel::load_case,
     "設計条件", "許容圧縮応力度（{n}）", 0},
    {18, 2, 1, 0, COND_ALLOWABLE_STRESS, FieldUse::always, 0, ItemLabel::load_case,
     "設計条件", "許容せん断応力度（{n}）", 0},
    {19, 2, 1, 0, COND_ALLOWABLE_STRESS, FieldUse::always, 0, ItemLabel::load_case,
     "設計条件", "設計基準強度 quck（{n}）", 0},
    {28, 1, 1, 0, COND_SEISMIC_COEF, FieldUse::always, 0, ItemLabel::number,
     "設計条件", "設計震度（地震時土圧）", 0},
    {29, 1, 1, 0, COND_SEISMIC_COEF, FieldUse::always, 0, ItemLabel::number,
     "設計条件", "見かけの震度", 0},
    {30, 1, 1, 0, COND_SEISMIC_COEF, FieldUse::always, 0, ItemLabel::number,
     "設計条件", "設計震度（慣性力）", 0},
    {31, 2, 1, 0, COND_REGIONAL_COEF, FieldUse::always, 0, ItemLabel::seismic_force,
     "設計条件", "地域別震度（{n}）", 0},
    {32, 2, 1, 0, COND_GROUND_TYPE_FACTOR, FieldUse::always, 0, ItemLabel::seismic_force,
     "設計条件", "地盤種別係数（{n}）", 0},
    {33, 2, 1, 0, COND_IMPORTANCE_FACTOR, FieldUse::always, 0, ItemLabel::seismic_force,
     "設計条件", "重要度係数（{n}）", 0},
    {34, 1, 1, 0, COND_LIQUEFIED_PRESSURE_COEF, FieldUse::always, 0, ItemLabel::number,
     "設計条件", "液状化層の土圧係数", 0},
    {79, 1, 1, 0, COND_SLOPE_ANGLE, FieldUse::always, 0, ItemLabel::number,
     "地表面", "地表面傾斜角", 0},
    {80, 1, 1, 0, COND_SLOPE_ANGLE, FieldUse::always, 0, ItemLabel::number,
     "地表面", "海底面傾斜角", 0},
    {82, 3, 1, 0, COND_FILL_UNIT_WEIGHT, FieldUse::always, 0, ItemLabel::number,
     "地表面", "盛土層 {n} の空中重量", 0},
    {83, 3, 1, 0, COND_FILL_UNIT_WEIGHT, FieldUse::always, 0, ItemLabel::number,
     "地表面", "盛土層 {n} の水中重量", 0},
    {132, 2, 1, 0, COND_SURCHARGE, FieldUse::always, 0, ItemLabel::load_case,
     "地表面", "地表面の上載荷重（{n}）", 0},
    {133, 2, 1, 0, COND_SURCHARGE, FieldUse::always, 0, ItemLabel::load_case,
     "地表面", "海底面の上載荷重（{n}）", 0},
    {136, MAX_SURCHARGE_RANGES, 1, 0, COND_SURCHARGE, FieldUse::always, 0, ItemLabel::number,
     "地表面", "上載荷重 {n} 行目（常時）", 0},
    {137, MAX_SURCHARGE_RANGES, 1, 0, COND_SURCHARGE, FieldUse::always, 0, ItemLabel::number,
     "地表面", "上載荷重 {n} 行目（地震時）", 0},
    {140, TOP_SURCHARGES_SAVED, 1, 0, COND_SURCHARGE, FieldUse::always, 0, ItemLabel::number,
     "設計条件", "上載荷重（本体工上部）{n} 行目（常時）", 0},
    {141, TOP_SURCHARGES_SAVED, 1, 0, COND_SURCHARGE, FieldUse::always, 0, ItemLabel::number,
     "設計条件", "上載荷重（本体工上部）{n} 行目（地震時）", 0},
    {144, 1, 1, 0, COND_BEARING_UNIT_WEIGHT, FieldUse::always, 0, ItemLabel::number,
     "支持層", "単位体積重量 水中", 0},
    {145, 1, 1, 0, COND_SHAPE_FACTOR, FieldUse::always, 0, ItemLabel::number,
     "支持層", "形状係数 β", 0},
    {146, 1, 1, 0, COND_MEAN_N, FieldUse::always, 0, ItemLabel::number,
     "支持層", "平均Ｎ値", 0},
    {148, 1, 1, 0, COND_FRICTION_ANGLE, FieldUse::always, 0, ItemLabel::number,
     "支持層", "φ", 0},
    {149, 1, 1, 0, COND_BEARING_FACTOR, FieldUse::always, 0, ItemLabel::number,
     "支持層", "Ｎｒ", 0},
    {150, 1, 1, 0, COND_BEARING_FACTOR, FieldUse::always, 0, ItemLabel::number,
     "支持層", "Ｎｑ", 0},
    {151, 1, 1, 0, COND_COHESION, FieldUse::always, 0, ItemLabel::number,
     "支持層", "基準面での粘着力 Ｃｏ", 0},
    {152, 1, 1, 0, COND_BEARING_COHESION_GRADIENT, FieldUse::always, 0, ItemLabel::number,
     "支持層", "粘着勾配 Ｋ", 0},
    {154, 1, 1, 0, COND_FRICTION_COEF, FieldUse::always, 0, ItemLabel::number,
     "支持層", "摩擦係数 μ", 0},
    // The soil layers, the sea side first.
    soil_field(0, 2, COND_SOIL_UNIT_WEIGHT, FieldUse::layer_in_use, "受働側 層 {n} の空中重量"),
    soil_field(0, 3, COND_SOIL_UNIT_WEIGHT, FieldUse::layer_in_use, "受働側 層 {n} の水中重量"),
    soil_field(0, 5, COND_FRICTION_ANGLE, FieldUse::always, "受働側 層 {n} の内部摩擦角"),
    soil_field(0, 6, COND_COHESION, FieldUse::always, "受働側 層 {n} の基準面での粘着力"),
    soil_field(0, 7, COND_SOIL_COHESION_GRADIENT, FieldUse::always, "受働側 層 {n} の粘着勾配"),
    soil_field(0, 9, COND_SLURRY_UNIT_WEIGHT, FieldUse::liquefied_layer_in_use,
               "受働側 層 {n} の泥水の単位体積重量"),
    soil_field(1, 2, COND_SOIL_UNIT_WEIGHT, FieldUse::layer_in_use, "主働側 層 {n} の空中重量"),
    soil_field(1, 3, COND_SOIL_UNIT_WEIGHT, FieldUse::layer_in_use, "主働側 層 {n} の水中重量"),
    soil_field(1, 5, COND_FRICTION_ANGLE, FieldUse::always, "主働側 層 {n} の内部摩擦角"),
    soil_field(1, 6, COND_COHESION, FieldUse::always, "主働側 層 {n} の基準面での粘着力"),
    soil_field(1, 7, COND_SOIL_COHESION_GRADIENT, FieldUse::always, "主働側 層 {n} の粘着勾配"),
    soil_field(1, 9, COND_SLURRY_UNIT_WEIGHT, FieldUse::liquefied_layer_in_use,
               "主働側 層 {n} の泥水の単位体積重量"),
    // The body reactions of each case; the file keeps the spread angle less the 30 the page adds.
    {511, 1, 1, 0, COND_SPREAD_ANGLE, FieldUse::always, 0, ItemLabel::number,
     "設計条件", "分散角（常時）", 30},
    {512, 1, 1, 0, COND_BODY_REACTION, FieldUse::always, 0, ItemLabel::number,
     "設計条件", "地盤反力（常時）", 0},
    {517, 1, 1, 0, COND_SPREAD_ANGLE, FieldUse::always, 0, ItemLabel::number,
     "設計条件", "分散角（地震時）", 30},
    {518, 1, 1, 0, COND_BODY_REACTION, FieldUse::always, 0, ItemLabel::number,
     "設計条件", "地盤反力（地震時）", 0},
};
inline constexpr int CONDITION_FIELD_ROWS = static_cast<int>(std::size(CONDITION_FIELDS));

// The texts of the file held to the room the pages give them, in CP932 bytes: the job name
// stands in the footer of every report page, in the columns before the run's date. Blanks at
// the end are the file's padding (an empty name is written as 64 blanks) and take no room.
// The engines' reader refuses a longer text naming its line, as a value outside its range;
// the front end names it by its page and box before a run and when a file is opened.
struct ConditionText {
  int line;  // in a file with the version mark (from 1)
  std::size_t max_bytes;
  const char* page;
  const char* box;
};
inline constexpr ConditionText CONDITION_TEXTS[] = {
    {5, JOB_NAME_MAX_BYTES, "設計条件", "業務名称"},
};
inline constexpr int CONDITION_TEXT_ROWS = static_cast<int>(std::size(CONDITION_TEXTS));

struct TextTooLong {
  int row;           // in CONDITION_TEXTS
  int line;          // as the file numbers it
  std::size_t bytes;  // the text's, its padding left out
};
// The texts longer than their room, in the order of the file. `lines` are CP932 bytes.
std::vector<TextTooLong> condition_texts_too_long(const std::vector<std::string>& lines);

// One value of a row outside its range.
struct FieldOutsideRange {
  int row;          // in CONDITION_FIELDS
  int record;       // from 0
  int item;         // from 0
  int line;         // as the file numbers it (a file without the version mark has fewer)
  std::string text; // the item as the file holds it, blanks trimmed
};

// The values of the rows that lie outside their ranges, in the order of the file: each item
// that does not read as a finite number, or reads as one outside its range (a record not in use
// may hold 0 where its quantity allows it). `lines` are the file's lines without their line
// ends; a row whose line is missing, or holds another number of items, is passed over (the
// readers refuse such a file for its layout).
std::vector<FieldOutsideRange> condition_fields_outside(const std::vector<std::string>& lines);

// The line of the file that holds a row's record, as the file numbers it: a file without the
// version mark has no mark line, and one before version 2 no improvement ratio. 0 where the
// file has no such line (the ratio of an older file).
int condition_field_line(const std::vector<std::string>& lines, int row, int record);

// The box's name with "{n}" put in for the record or item.
std::string condition_field_box(int row, int record, int item);

}  // namespace qvt
