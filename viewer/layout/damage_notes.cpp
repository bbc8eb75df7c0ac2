// What the layout notes of damaged input on the page where it stood: a ※ line a note, and the
// problems of a record's fields, each also named in the report's errors.
#include "viewer/layout/page_flow.h"

#include "common/print_writer.h"

#include <algorithm>

namespace qvt::viewer {

void Flow::notice(const std::string& text) {
  GridLine g;
  put_plain_text(g, 0, "※ " + text);  // the damaged text quoted as it stands
  Block b;
  b.lines = fold(std::move(g));
  put(b, {}, false);
  page().notices.push_back(text);
}

// A record whose template has a field without a value (a field line lost, or two joined into
// one), or a value that does not fit its place: an error named below the block, as a line of
// print data that cannot be read is.
// The causes come first: the damaged lines, then the values that ran on (a value that swallowed
// the next field's line), the values without a place, the numbers that are none, and last the
// fields left without a value.
void Flow::field_problems(const Step& s, const Block& b) {
  for (const std::string& cause : s.causes) notice(cause);  // named in the errors when read
  auto problem = [&](int line, const std::string& what) {
    const std::string text = file_->name + " の " + std::to_string(line) + " 行目: " + what;
    report_->errors.push_back(text);
    notice(text);
  };
  // A value its template has no place for is a value lost from the page (its own template's
  // record lost, so that it fell to the one before): named with its value, as it is not shown.
  if (const LoadedTemplate& t = load_template(s.template_name); t.t) {
    for (const Step::Field& given : s.fields) {
      const bool placed = std::any_of(t.t->fields.begin(), t.t->fields.end(),
                                      [&](const FieldSlot& f) { return f.number == given.number; });
      if (!placed)
        problem(given.line, "帳票様式 " + s.template_name + " に欄 " + two_digits(given.number) +
                                " の場所がありません（印刷しません）: " + s.text_of(given));
    }
  }
  for (const FieldOverrun& o : b.overruns) {
    const Step::Field* value = s.field(o.number);
    std::string what = "欄 " + two_digits(o.number) + " の値が欄の幅（" + std::to_string(o.width) + " 桁）を";
    what += o.too_wide_narrowed             ? "、文字幅を半分に狭めても超えます"
            : o.onto_text && o.past_edge    ? "超えてほかの文字に重なり、ページの右端を超えます"
            : o.onto_text                   ? "超えてほかの文字に重なります"
            : o.past_edge                   ? "超えてページの右端を超えます"
                                            : "超えて、後に続く文字との間の空白を埋めます";
    if (value) what += ": " + s.text_of(*value);
    problem(s.line_of(o.number), what);
  }
  // A number's field whose value is none: the page would print it as if it were one.
  // A working's operand or value that is none: named with the piece that reads as no number.
  const LoadedTemplate& own = load_template(s.template_name);
  for (int n : b.unreadable_numbers)
    if (const Step::Field* value = s.field(n)) {
      const auto slot = !own.t ? own.t->fields.end()
                               : std::find_if(own.t->fields.begin(), own.t->fields.end(),
                                              [&](const FieldSlot& f) { return f.number == n; });
      std::string bad;
      if (own.t && slot != own.t->fields.end() && slot->working &&
          !print_working_reads_as_numbers(s.text_of(*value), &bad))
        problem(value->line, "帳票様式 " + s.template_name + " の欄 " + two_digits(n) + "（計算式の項「" + bad +
                                 "」）の値を数値として読めません: " + s.text_of(*value));
      else
        problem(value->line, "帳票様式 " + s.template_name + " の欄 " + two_digits(n) +
                                 " の値を数値として読めません: " + s.text_of(*value));
    }
  for (const Block::UnreadableCell& c : b.unreadable_cells)
    problem(s.line, "帳票様式 " + s.template_name + (c.column > 0 ? " の表の " : " の ") + std::to_string(c.row) +
                        " 行目" + (c.column > 0 ? " " + std::to_string(c.column) + " 列" : std::string()) +
                        "の値を数値として読めません: " + c.text);
  // A field without a value is named at its own line when it has one (a line "05  " with nothing
  // after the blanks), else at its template's record.
  for (int n : b.empty_fields) {
    problem(s.line_of(n), "帳票様式 " + s.template_name + " の欄 " + two_digits(n) + " に値がありません");
  }
}

}  // namespace qvt::viewer
