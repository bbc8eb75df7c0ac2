#include "viewer/layout/page_flow.h"

#include "common/shipped_template_fields.h"
#include "common/textfile.h"
#include "viewer/layout/report_folder.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace qvt::viewer {

const LoadedTemplate& Flow::load_template(const std::string& name) {
  auto it = templates_->find(name);
  if (it != templates_->end()) return it->second;
  LoadedTemplate l;
  const auto path = find_file(name, folders_->templates);
  if (!path) {
    l.notice = missing_template_notice(name);
  } else {
    const auto bytes = read_file_bytes(*path);
    int line = 0;
    std::string error;
    if (bytes) l.t = parse_template(name, *bytes, &line, &error);
    // A shipped template's fields are of the kinds the build's table gives them.
    if (l.t && l.t->form == Template::shipped)
      for (FieldSlot& f : l.t->fields)
        if (const ShippedFieldKind kind = shipped_field_kind(name, f.number); kind != ShippedFieldKind::none) {
          f.holds_number = kind == ShippedFieldKind::number;
          f.working = kind == ShippedFieldKind::working;
          for (std::string_view form : shipped_field_forms(name, f.number)) f.forms.emplace_back(form);
        }
    if (!l.t)
      l.notice = "帳票様式 " + name + " が読めません（" + std::to_string(line) + " 行目: " + error + "）";
  }
  return templates_->emplace(name, std::move(l)).first->second;
}

const LoadedFigure& Flow::load_figure(const std::string& name) {
  auto it = figures_->find(name);
  if (it != figures_->end()) return it->second;
  LoadedFigure l;
  const auto path = find_file(name, folders_->figures);
  if (!path) {
    l.notice = "図 " + name + " がありません";
  } else {
    const auto bytes = read_file_bytes(*path);
    std::string error = "読めません";
    if (bytes) l.f = parse_figure(*bytes, &error);
    if (!l.f) l.notice = "図 " + name + " が読めません（" + error + "）";
    else if (!l.f->problems.empty())
      l.notice = "図 " + name + " の " + l.f->problems.front() +
                 (l.f->problems.size() > 1 ? "（ほか " + std::to_string(l.f->problems.size() - 1) + " 行）" : "");
    else {
      double e[4];
      if (!figure_extent(*l.f, e)) l.notice = "図 " + name + " に描くものがありません";
    }
  }
  return figures_->emplace(name, std::move(l)).first->second;
}

Block Flow::block_of(const Step& s) {
  const LoadedTemplate& t = load_template(s.template_name);
  if (!t.t) return notice_block(t.notice, s.field_map());
  return compose(*t.t, s.field_map());
}

void Flow::new_page() {
  close_open_rules(nullptr);
  Page p;
  p.report = section_;
  pages_.push_back(std::move(p));
  has_page_ = true;
  cursor_ = 0;
  last_.valid = false;
}

// The arms of a rule character that come from the line below: a rule line's down arms (├──┼──┤,
// written to lead into the next row) that nothing continues are drawn closed (└──┴──┘), so a
// table whose last row template ends in such a line, or which a page break cuts, is closed
// instead of leaving stubs. `below` is the next line drawn under it; nullptr: nothing follows
// on the page.
void Flow::close_open_rules(const GridLine* below) {
  if (!last_.valid || !has_page_) return;
  Page& p = page();
  if (p.lines.size() != last_.lines_after || p.order.size() != last_.order_after) return;
  static const char* const kRules[] = {"─", "━", "│", "┃", "┌", "┏", "┐", "┓", "└", "┗", "┘",
                                       "┛", "├", "┣", "┤", "┫", "┬", "┳", "┴", "┻", "┼", "╋"};
  GridLine closed = last_.g;
  bool changed = false;
  for (std::size_t c = 0; c < closed.size(); ++c) {
    Cell& cell = closed[c];
    if (cell.covered || cell.character.empty()) continue;
    bool arms[4], heavy = false;
    if (!box_character(cell.character, arms, &heavy)) return;  // text on the line: no rule line
    if (!arms[3]) continue;
    bool continued = false;
    if (below && c < below->size() && !(*below)[c].covered) {
      bool b[4], h = false;
      continued = box_character((*below)[c].character, b, &h) && b[2];
    }
    if (continued) continue;
    for (const char* r : kRules) {
      bool a[4], h = false;
      box_character(r, a, &h);
      if (a[0] == arms[0] && a[1] == arms[1] && a[2] == arms[2] && !a[3] && h == heavy && (a[0] || a[1] || a[2])) {
        cell.character = r;
        changed = true;
        break;
      }
    }
  }
  if (!changed) return;
  p.lines.resize(last_.lines_before);
  p.order.resize(last_.order_before);
  last_.valid = false;
  emit_line(closed, last_.at);
}

// A block's rule drawn with its line `r.row` standing at grid line `at` of page `p`.
void Flow::draw_rule(Page& p, const Rule& r, int at) {
  const double off = at - r.row;
  p.add(LineItem{column_x(r.column1), line_top(0) + (r.line1 + off) * kLinePitch, column_x(r.column2),
                 line_top(0) + (r.line2 + off) * kLinePitch, r.heavy ? kHeavyRuleWidth : kRuleWidth, Dash::solid});
}

void Flow::break_page() {
  new_page();
  if (in_table_ && header_) {
    for (std::size_t i = 0; i < header_->lines.size() && cursor_ < kGridLines; ++i) {
      emit_line(header_->lines[i], cursor_);
      for (const Rule& r : header_->rules)
        if (r.row == static_cast<int>(i)) draw_rule(page(), r, cursor_);
      ++cursor_;
    }
  }
}

void Flow::emit_line(const GridLine& g, int at) {
  if (last_.valid) close_open_rules(at == last_.at + 1 ? &g : nullptr);
  Page& p = page();
  last_.valid = true;
  last_.g = g;
  last_.at = at;
  last_.lines_before = p.lines.size();
  last_.order_before = p.order.size();
  struct Done {
    Page& p;
    LastLine& l;
    ~Done() { l.lines_after = p.lines.size(), l.order_after = p.order.size(); }
  } done{p, last_};
  const double top = line_top(at);
  const double baseline = top + kLinePitch * 0.8;
  const double middle = top + kLinePitch / 2;
  TextItem run;
  bool open = false;
  double h_start = 0, h_end = 0;
  bool h_open = false, h_heavy = false;
  auto close_run = [&] {
    if (open) p.add(run);
    open = false;
  };
  auto close_horizontal = [&] {
    if (h_open) p.add(LineItem{h_start, middle, h_end, middle, h_heavy ? kHeavyRuleWidth : kRuleWidth, Dash::solid});
    h_open = false;
  };
  auto horizontal = [&](double x1, double x2, bool heavy) {
    if (h_open && std::abs(h_end - x1) < 1e-6 && h_heavy == heavy) {
      h_end = x2;
      return;
    }
    close_horizontal();
    h_start = x1, h_end = x2, h_heavy = heavy, h_open = true;
  };
  for (std::size_t c = 0; c < g.size(); ++c) {
    const Cell& cell = g[c];
    if (cell.covered) continue;
    if (cell.character.empty()) {
      close_run();
      continue;
    }
    if (cell.span > 0) {  // a value set narrower: its characters scaled into its place
      close_run();
      close_horizontal();
      const int columns = std::max(1, escaped_text_columns(cell.character));
      const double scale = static_cast<double>(cell.span) / columns;
      double x = column_x(static_cast<double>(c));
      int logical = 0;
      for (const ScriptPiece& piece : script_pieces(cell.character)) {
        TextItem t;
        t.x = x;
        t.y = baseline;
        t.column_width = kColumnWidth * scale;
        t.script = piece.script;
        t.text = piece.text;
        t.grid_line = at;
        t.grid_column = static_cast<int>(c) + logical;  // where it stands in the value's text
        logical += text_columns(piece.text);
        x += text_columns(piece.text) * t.column_width;
        p.add(std::move(t));
      }
      continue;
    }
    const int w = character_columns(cell.character);
    bool arms[4];
    bool heavy = false;
    if (box_character(cell.character, arms, &heavy)) {
      close_run();
      const double x0 = column_x(static_cast<double>(c)), x2 = column_x(static_cast<double>(c + w));
      const double cx = (x0 + x2) / 2;
      const double width = heavy ? kHeavyRuleWidth : kRuleWidth;
      if (arms[0] && arms[1]) horizontal(x0, x2, heavy);
      else if (arms[0]) horizontal(x0, cx, heavy);
      else if (arms[1]) horizontal(cx, x2, heavy);
      if (!arms[1]) close_horizontal();
      if (arms[2]) p.add(LineItem{cx, top, cx, arms[3] ? top + kLinePitch : middle, width, Dash::solid});
      else if (arms[3]) p.add(LineItem{cx, middle, cx, top + kLinePitch, width, Dash::solid});
      continue;
    }
    close_horizontal();
    if (open && run.script == cell.script) {
      run.text += cell.character;
      continue;
    }
    close_run();
    run = TextItem{};
    run.x = column_x(static_cast<double>(c));
    run.y = baseline;
    run.script = cell.script;
    run.text = cell.character;
    run.grid_line = at;
    run.grid_column = static_cast<int>(c);
    open = true;
  }
  close_run();
  close_horizontal();
}

void Flow::draw_figure(int number, const std::string& name, double y1, double y2) {
  const LoadedFigure& f = load_figure(name);
  Page& page = page_numbered(number);
  const double x1 = column_x(0), x2 = column_x(kGridColumns);
  if (!f.notice.empty()) {
    report_->notices.push_back(file_->name + " " + std::to_string(number + 1) + " ページ: " + f.notice);
    page.notices.push_back(f.notice);
    TextItem t;
    t.x = x1;
    t.y = y1 + kLinePitch * 0.8;
    t.text = "※ " + f.notice;
    page.add(t);
    y1 += kLinePitch;
  }
  if (f.f) place_figure(*f.f, name, x1, y1, x2, y2, page);
}

// with_next: lines of the blocks that must stand on the same page below this one (a table's
// first row below its heading).
void Flow::put(const Block& b, const std::string& figure, bool figure_fills_rest, int with_next) {
  const int h = static_cast<int>(b.lines.size());
  const int need = std::max(h + (figure_fills_rest ? 1 : 0) + with_next, keep_);
  keep_ = 0;
  if (!has_page_ || (cursor_ > 0 && cursor_ + need > kGridLines)) break_page();
  std::vector<int> page_of_line(static_cast<std::size_t>(h)), line_of(static_cast<std::size_t>(h));
  for (int i = 0; i < h; ++i) {
    if (cursor_ >= kGridLines) break_page();
    page_of_line[i] = pages_so_far() - 1;
    line_of[i] = cursor_;
    emit_line(b.lines[i], cursor_);
    ++cursor_;
  }
  for (const Rule& r : b.rules)
    if (r.row >= 0 && r.row < h) draw_rule(page_numbered(page_of_line[r.row]), r, line_of[r.row]);
  if (figure.empty()) return;
  if (b.figure_first >= 0 && b.figure_first < h) {
    const int first = line_of[b.figure_first];
    const int last = std::min(kGridLines, first + b.figure_count);
    // The figure goes onto the page where its first line landed, half a line clear of the lines
    // above and below its place, so no label or formula of the template touches the drawing.
    draw_figure(page_of_line[b.figure_first], figure, line_top(first) + kLinePitch / 2,
                line_top(last) - kLinePitch / 2);
    return;
  }
  if (cursor_ >= kGridLines) break_page();
  draw_figure(pages_so_far() - 1, figure, line_top(cursor_), line_top(kGridLines));
  cursor_ = kGridLines;
}

// A table's heading (the blocks between its start and its repeated heading) stays on the page
// of its first row: the first heading block asks for the room of all of them and that row.
std::vector<int> Flow::with_next_lines() {
  const std::deque<Step>& steps = file_->steps;
  std::vector<int> with_next(steps.size(), 0);
  bool in_table = false, seen_header = false, row_seen = false;
  std::size_t first_heading = SIZE_MAX;
  int heading_lines = 0;
  auto height = [&](const Step& s) { return static_cast<int>(block_of(s).lines.size()); };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    if (s.kind == Step::table_start) {
      in_table = true, seen_header = false, row_seen = false;
      first_heading = SIZE_MAX, heading_lines = 0;
    } else if (s.kind == Step::table_end) {
      in_table = false;
    } else if (s.kind == Step::header && in_table) {
      seen_header = true;
    } else if (s.kind == Step::place && in_table && !s.template_name.empty() && !row_seen) {
      const int h = height(s);
      if (!seen_header) {
        if (first_heading == SIZE_MAX) first_heading = i;
        else heading_lines += h;
      } else {
        row_seen = true;
        if (first_heading != SIZE_MAX) with_next[first_heading] = heading_lines + h;
      }
    }
  }
  return with_next;
}

// Hands on the finished pages: all but the one still being filled, or all of them.
bool Flow::flush(const PageSink& take, bool all) {
  while (pages_.size() > (all ? 0u : 1u)) {
    // While `take` looks at the page, the layout still holds it: a copy made then (a place to
    // come back to) hands it on again.
    const bool go_on = take(first_, pages_.front());
    pages_.erase(pages_.begin());
    ++first_;
    if (!go_on) return false;
  }
  return true;
}

bool Flow::advance(const PageSink& take) {
  if (!with_next_) with_next_ = std::make_shared<const std::vector<int>>(with_next_lines());
  // A block is finished whole before its pages are handed on: its rules and its figure may stand
  // on the pages it began on.
  if (!flush(take, ended_)) return false;
  while (next_step_ < file_->steps.size()) {
    step(next_step_++);
    if (!flush(take, false)) return false;
  }
  if (!ended_) {
    close_open_rules(nullptr);  // the end of the file: nothing follows on its last page
    ended_ = true;
  }
  return flush(take, true);
}

void Flow::step(std::size_t i) {
  const Step& s = file_->steps[i];
  switch (s.kind) {
    case Step::keep:
      keep_ = std::min(s.number, kGridLines);
      break;
    case Step::table_start:
      in_table_ = true;
      header_.reset();
      break;
    case Step::header:
      header_ = block_of(s);
      field_problems(s, *header_);
      break;
    case Step::header_end:
      header_.reset();
      break;
    case Step::table_end:
      in_table_ = false;
      header_.reset();
      break;
    case Step::notice:
      notice(s.text);
      break;
    case Step::place: {
      // A page record starts a page of its own (also inside a table, as TOLMIRE's tables do):
      // the repeated heading belongs to breaks the layout makes, not to these.
      if (s.new_page) new_page();
      if (s.template_name.empty()) {  // a page that holds only its figure
        if (!has_page_) new_page();
        draw_figure(pages_so_far() - 1, s.figure_name, line_top(cursor_), line_top(kGridLines));
        cursor_ = kGridLines;
        for (const std::string& cause : s.causes) notice(cause);
        break;
      }
      const Block b = block_of(s);
      put(b, s.figure_name, !s.figure_name.empty() && b.figure_first < 0, (*with_next_)[i]);
      const std::string& missing = load_template(s.template_name).notice;
      if (!missing.empty()) {
        page().notices.push_back(missing);
        report_->notices.push_back(file_->name + " " + std::to_string(pages_so_far()) + " ページ: " + missing);
      }
      field_problems(s, b);
      break;
    }
  }
}

std::string missing_template_notice(const std::string& name) {
  return "帳票様式 " + name + " がありません";
}

}  // namespace qvt::viewer
