#include "viewer/layout/report.h"

#include "common/textfile.h"
#include "viewer/layout/figure.h"
#include "viewer/layout/templates.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <optional>

namespace qvt::viewer {
namespace fs = std::filesystem;

namespace {

constexpr double kRuleWidth = 2.0;
constexpr double kHeavyRuleWidth = 4.5;

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Finds a file by the name a record gives: in each folder as written, then in capitals. A name
// that reaches outside its folder is never looked up.
std::optional<fs::path> find_file(const std::string& name, const std::vector<fs::path>& folders) {
  if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
      name == "." || name == "..")
    return std::nullopt;
  for (const fs::path& folder : folders) {
    for (const std::string& n : {name, upper(name)}) {
      std::error_code ec;
      const fs::path p = folder / n;
      if (fs::is_regular_file(p, ec)) return p;
    }
  }
  return std::nullopt;
}

struct LoadedTemplate {
  std::optional<Template> t;
  std::string notice;  // when t is empty
};

struct LoadedFigure {
  std::optional<FigureFile> f;
  std::string notice;  // missing or damaged
};

// A record with the fields that follow it, or a notice to show where a damaged line stood.
struct Step {
  enum Kind { place, keep, table_start, header, header_end, table_end, notice };
  Kind kind = place;
  bool new_page = false;
  std::string template_name, figure_name;
  int number = 0;
  std::string text;
  int line = 0;  // the record's line of the file
  // The fields that follow the record, by number: the line that gave each and its text in
  // `texts`. A file's steps are held while it is laid out, a few for each of its pages: kept
  // as small as the values they hold.
  struct Field {
    int number = 0, line = 0;
    std::uint32_t at = 0, size = 0;
  };
  std::vector<Field> fields;
  std::string texts;
  const Field* field(int n) const {
    const auto it = std::lower_bound(fields.begin(), fields.end(), n, [](const Field& f, int k) { return f.number < k; });
    return it != fields.end() && it->number == n ? &*it : nullptr;
  }
  std::string text_of(const Field& f) const { return texts.substr(f.at, f.size); }
  void add_field(int n, int field_line, const std::string& value) {
    const auto it = std::lower_bound(fields.begin(), fields.end(), n, [](const Field& f, int k) { return f.number < k; });
    fields.insert(it, Field{n, field_line, static_cast<std::uint32_t>(texts.size()), static_cast<std::uint32_t>(value.size())});
    texts += value;
  }
  std::map<int, std::string> field_map() const {
    std::map<int, std::string> out;
    for (const Field& f : fields) out.emplace(f.number, text_of(f));
    return out;
  }
  // The line that gave field n, or the record's own when none did.
  int line_of(int n) const {
    const Field* f = field(n);
    return f ? f->line : line;
  }
  // place, header: the damaged lines read while its fields were gathered, named below it before
  // what they cost it (a field left without its value, a value run on).
  std::vector<std::string> causes;
};

// A print data file made ready for the layout: its records as steps, and what the layout needs
// of the rest of the file.
struct FileSteps {
  std::string name;
  std::deque<Step> steps;  // grows without moving what it holds, and without room to spare
};

// The layout of one file, page after page. It can stop after any page and go on later, and it
// can be copied (a place to come back to): what it has loaded is shared between the copies.
class Flow {
 public:
  // `first_page`: the number of the file's first page in the report; `section`: its report.
  Flow(Report& report, const LookupFolders& folders, std::shared_ptr<const FileSteps> file,
       int first_page)
      : report_(&report), folders_(&folders), file_(std::move(file)), first_(first_page),
        section_(static_cast<int>(report.sections.size()) - 1) {}

  // Lays out steps and hands each finished page to `take`; false when `take` stopped it (the
  // next call goes on from there), true at the end of the file.
  bool advance(const PageSink& take);
  // The number of the next page `advance` hands on.
  int next_page() const { return first_; }
  // Where errors and notices go from now on.
  void gather_into(Report& report) { report_ = &report; }

 private:
  std::vector<int> with_next_lines();
  void step(std::size_t i);
  bool flush(const PageSink& take, bool all);
  const LoadedTemplate& load_template(const std::string& name);
  const LoadedFigure& load_figure(const std::string& name);
  Block block_of(const Step& s);
  void new_page();
  void break_page();
  void put(const Block& b, const std::string& figure, bool figure_fills_rest, int with_next = 0);
  void emit_line(const GridLine& g, int at);
  void close_open_rules(const GridLine* below);
  void draw_figure(int number, const std::string& name, double y1, double y2);
  void notice(const std::string& text);
  void field_problems(const Step& s, const Block& b);
  Page& page() { return pages_.back(); }
  Page& page_numbered(int number) { return pages_[static_cast<std::size_t>(number - first_)]; }
  int pages_so_far() const { return first_ + static_cast<int>(pages_.size()); }

  Report* report_;
  const LookupFolders* folders_;
  std::shared_ptr<const FileSteps> file_;
  // The pages not handed on yet: the last one is still being filled; first_ is the number of
  // the first of them.
  std::vector<Page> pages_;
  int first_ = 0;
  int section_ = 0;
  std::size_t next_step_ = 0;
  std::shared_ptr<const std::vector<int>> with_next_;
  bool ended_ = false;
  bool has_page_ = false;
  int cursor_ = 0;
  int keep_ = 0;
  bool in_table_ = false;
  std::optional<Block> header_;
  // The last grid line drawn on the current page and what its drawing added, so a table's last
  // rule line can be drawn again closed when the table ends or breaks there.
  struct LastLine {
    bool valid = false;
    GridLine g;
    int at = 0;
    std::size_t lines_before = 0, lines_after = 0, order_before = 0, order_after = 0;
  } last_;
  std::shared_ptr<std::map<std::string, LoadedTemplate>> templates_ =
      std::make_shared<std::map<std::string, LoadedTemplate>>();
  std::shared_ptr<std::map<std::string, LoadedFigure>> figures_ =
      std::make_shared<std::map<std::string, LoadedFigure>>();
};

double line_top(int line) { return kBodyTop + line * kLinePitch; }
double column_x(double column) { return kBodyLeft + column * kColumnWidth; }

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

void Flow::break_page() {
  new_page();
  if (in_table_ && header_) {
    for (std::size_t i = 0; i < header_->lines.size() && cursor_ < kGridLines; ++i) {
      emit_line(header_->lines[i], cursor_);
      for (const Rule& r : header_->rules)
        if (r.row == static_cast<int>(i)) {
          const double off = cursor_ - static_cast<double>(i);
          page().add(LineItem{column_x(r.column1), line_top(0) + (r.line1 + off) * kLinePitch,
                                  column_x(r.column2), line_top(0) + (r.line2 + off) * kLinePitch,
                                  r.heavy ? kHeavyRuleWidth : kRuleWidth, Dash::solid});
        }
      ++cursor_;
    }
  }
}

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
// the next field's line), the values without a place, and last the fields left without a value.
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
  // A field without a value is named at its own line when it has one (a line "05  " with nothing
  // after the blanks), else at its template's record.
  for (int n : b.empty_fields) {
    problem(s.line_of(n), "帳票様式 " + s.template_name + " の欄 " + two_digits(n) + " に値がありません");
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
  for (const Rule& r : b.rules) {
    if (r.row < 0 || r.row >= h) continue;
    Page& p = page_numbered(page_of_line[r.row]);
    const double off = line_of[r.row] - r.row;
    p.add(LineItem{column_x(r.column1), line_top(0) + (r.line1 + off) * kLinePitch,
                       column_x(r.column2), line_top(0) + (r.line2 + off) * kLinePitch,
                       r.heavy ? kHeavyRuleWidth : kRuleWidth, Dash::solid});
  }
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

int order_of(const std::string& stem) {
  static const char* const kOrder[] = {
      "DM0000JK", "DM0000JS", "DM0000CK", "DM0000JZ", "DM1000JZ", "DMBLOCKZ", "DM000BLK", "DM100BLK",
      "DM001KJU", "DM002DAT", "DM101KJU", "DM102DAT", "DMMATOME",
      "DM003KAT", "DM004TEN", "DM005HAN", "DM006SIJ", "DM103KAT", "DM104TEN", "DM105HAN", "DM106SIJ",
      "DM006SHK", "DM106SHK",
      "DM007TAN", "DM008SEN", "DM008ORK", "DM009NUK", "DM107TAN", "DM108SEN", "DM108ORK", "DM109NUK",
      "DMMCALAS"};
  for (std::size_t i = 0; i < std::size(kOrder); ++i)
    if (stem == kOrder[i]) return static_cast<int>(i);
  return static_cast<int>(std::size(kOrder));
}

}  // namespace

std::string missing_template_notice(const std::string& name) {
  return "帳票様式 " + name + " がありません";
}

std::vector<fs::path> print_data_files(const fs::path& folder) {
  std::vector<std::pair<std::pair<int, std::string>, fs::path>> found;
  std::error_code ec;
  // Every entry of the name, whatever it is: a folder or a dangling link in a report's place is
  // a report lost, named where the report is read, never passed over.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path p = it->path();
    if (upper(p.extension().string()) != ".PDT") continue;
    found.push_back({{order_of(upper(p.stem().string())), p.filename().string()}, p});
  }
  std::sort(found.begin(), found.end());
  std::vector<fs::path> out;
  for (auto& f : found) out.push_back(f.second);
  return out;
}

namespace {

// Why a print data file could not be read at all, for its note.
std::string unreadable_file(const fs::path& p) {
  std::error_code ec;
  const fs::file_status link = fs::symlink_status(p, ec);
  if (fs::is_symlink(link) && !fs::exists(p, ec)) return "リンク先がありません";
  const fs::file_status target = fs::status(p, ec);
  if (fs::is_directory(target)) return "ファイルではなくフォルダです";
  if (fs::exists(target) && !fs::is_regular_file(target)) return "普通のファイルではありません";
  return "読めません";
}

// The heading of a print data file (its title and stamp), or nothing with `refused` saying why
// it is no print data; only its first lines are read.
std::optional<PrintFile> read_print_head(const fs::path& path, std::string* refused) {
  const std::string name = path.filename().string();
  PrintFileSource source(path);
  PrintFile head;
  std::string error;
  if (!source.failed() && read_print_heading(name, source, head, &error) && !source.failed()) return head;
  *refused = source.failed() ? name + " を読めません（" + unreadable_file(path) + "）" : name + " の 1 行目: " + error;
  return std::nullopt;
}

// The steps of the page that stands in the place of a file lost whole: its notes, each also
// named in the report's errors.
std::shared_ptr<const FileSteps> lost_file_steps(const std::string& name, const std::vector<std::string>& notes,
                                                 Report& report) {
  auto made = std::make_shared<FileSteps>();
  made->name = name;
  for (const std::string& n : notes) {
    report.errors.push_back(n);
    Step s;
    s.kind = Step::notice;
    s.text = n;
    made->steps.push_back(s);
  }
  return made;
}

// The steps of a print data file, made as its records are read: records and damaged lines in
// the order of the file, fields with the record before them. What cannot be read is named in
// the errors, which go to the report when the file has been read whole.
class StepsMaker {
 public:
  explicit StepsMaker(const std::string& name) : made_(std::make_shared<FileSteps>()) { made_->name = name; }

  // A damaged line: shown before the first record of a later line.
  void problem(RecordProblem&& p) { problems_.push_back(std::move(p)); }

  void record(const PrintRecord& r) {
    add_problems_before(r.line);
    Step s;
    s.line = r.line;
    switch (r.kind) {
      case PrintRecord::field:
        if (target_ == SIZE_MAX) {
          const std::string where = made_->name + " の " + std::to_string(r.line) + " 行目: 欄の前に様式がありません";
          errors_.push_back(where);
          s.kind = Step::notice;
          s.text = where;
          steps_.push_back(s);
        } else if (const Step::Field* given = steps_[target_].field(r.number)) {
          // A field given twice: which value the run meant cannot be told, so the first stays
          // and both are named.
          const std::string where =
              made_->name + " の " + std::to_string(r.line) + " 行目: 欄 " + two_digits(r.number) +
              " が 2 度あります（" + std::to_string(given->line) + " 行目の値 " +
              steps_[target_].text_of(*given) + " を残します）: " + r.text;
          errors_.push_back(where);
          s.kind = Step::notice;
          s.text = where;
          steps_.push_back(s);
        } else {
          steps_[target_].add_field(r.number, r.line, r.text);
        }
        return;
      case PrintRecord::page:
      case PrintRecord::block:
        s.kind = Step::place;
        s.new_page = r.kind == PrintRecord::page;
        s.template_name = r.template_name;
        s.figure_name = r.figure_name;
        break;
      case PrintRecord::keep:
        s.kind = Step::keep;
        s.number = r.number;
        break;
      case PrintRecord::table_start: s.kind = Step::table_start; break;
      case PrintRecord::repeat_header:
        s.kind = Step::header;
        s.template_name = r.template_name;
        break;
      case PrintRecord::repeat_end: s.kind = Step::header_end; break;
      case PrintRecord::table_end: s.kind = Step::table_end; break;
      case PrintRecord::end: return;
    }
    fields_done();
    steps_.push_back(s);
    target_ = (s.kind == Step::place || s.kind == Step::header) ? steps_.size() - 1 : SIZE_MAX;
  }

  // The file read whole: its steps, its errors in the report.
  std::shared_ptr<const FileSteps> finish(Report& report) {
    add_problems_before(1 << 30);
    fields_done();
    int depth = 0;
    for (const Step& s : steps_) {
      if (s.kind == Step::table_start) depth = 1;
      if (s.kind == Step::table_end) depth = 0;
    }
    if (depth > 0) {
      const std::string where = made_->name + ": 表の終わり（$L）がありません";
      errors_.push_back(where);
      Step s;
      s.kind = Step::notice;
      s.text = where;
      steps_.push_back(s);
    }
    bool any_place = false;
    for (const Step& s : steps_) any_place = any_place || s.kind == Step::place || s.kind == Step::notice;
    if (!any_place) {
      // Every writer places at least one page: a file that ends after its heading lines was cut.
      Step s;
      s.kind = Step::notice;
      s.text = made_->name + " には印刷するページがありません";
      errors_.push_back(s.text);
      steps_.push_back(s);
    }
    report.errors.insert(report.errors.end(), errors_.begin(), errors_.end());
    return made_;
  }

 private:
  // The fields of the record before are all given: it keeps no room for more.
  void fields_done() {
    if (target_ == SIZE_MAX) return;
    steps_[target_].fields.shrink_to_fit();
    steps_[target_].texts.shrink_to_fit();
  }

  void add_problems_before(int line) {
    while (!problems_.empty() && problems_.front().line < line) {
      const RecordProblem p = std::move(problems_.front());
      problems_.pop_front();
      const std::string where = made_->name + " の " + std::to_string(p.line) + " 行目: " + p.message;
      errors_.push_back(where);
      // Read while the fields of a record were gathered: named below it, before what it cost.
      if (target_ != SIZE_MAX) {
        steps_[target_].causes.push_back(where);
        continue;
      }
      Step s;
      s.kind = Step::notice;
      s.text = where;
      steps_.push_back(s);
    }
  }

  std::shared_ptr<FileSteps> made_;
  std::deque<Step>& steps_ = made_->steps;
  std::deque<RecordProblem> problems_;
  std::vector<std::string> errors_;
  std::size_t target_ = SIZE_MAX;  // the step the next fields fill (an index: steps grows)
};

// The stamp line's project title of the first file of the report that reads as print data;
// nothing when none does.
std::optional<std::string> first_project_title(const std::vector<fs::path>& files) {
  std::string refused;
  for (const fs::path& p : files)
    if (const auto f = read_print_head(p, &refused)) return f->project_title;
  return std::nullopt;
}

// Reads file `index` of the report and makes its steps, and its report's entry (without its
// pages), record by record: only a line of the file is held at a time. A file that is no print
// data at all has a page of its own in its place, its note on it; when none of the files can be
// read, the first page says so as well.
std::shared_ptr<const FileSteps> read_steps(const std::vector<fs::path>& files, std::size_t index, Report& report,
                                            ReportSection& section) {
  const fs::path& path = files[index];
  const std::string name = path.filename().string();
  std::string refused;
  {
    PrintFileSource source(path);
    PrintFile head;
    StepsMaker maker(name);
    std::string error;
    const bool read = !source.failed() &&
                      read_print_data(name, source, head, [&](PrintRecord&& r) { maker.record(r); },
                                      [&](RecordProblem&& p) { maker.problem(std::move(p)); }, &error);
    if (read && !source.failed()) {
      section.file = head.name;
      section.title = head.title;
      section.project_title = head.project_title;
      section.run_date = head.run_date;
      return maker.finish(report);
    }
    refused = source.failed() ? name + " を読めません（" + unreadable_file(path) + "）" : name + " の 1 行目: " + error;
  }
  std::vector<std::string> notes = {refused + "（この帳票は印刷できません）"};
  if (index == 0) {
    // The first page: its footer gives the report's title (lay_out_pages gives it to the others
    // once the files are read), and it says when there is no report at all.
    const std::optional<std::string> title = first_project_title(files);
    if (title)
      section.project_title = *title;
    else
      notes.insert(notes.begin(), "印刷できる計算書がありません（作業フォルダの " + std::to_string(files.size()) +
                                      " 個の *.PDT をどれも読めません）");
  }
  section.file = path.filename().string();
  section.title = kLostFileTitle;
  section.lost = true;
  return lost_file_steps(section.file, notes, report);
}

}  // namespace

bool lay_out_pages(const std::vector<fs::path>& files, const LookupFolders& folders, Report& report,
                   const PageSink& take) {
  int next = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    ReportSection section;
    const auto steps = read_steps(files, i, report, section);
    section.first_page = next;
    report.sections.push_back(std::move(section));
    const std::size_t index = report.sections.size() - 1;
    Flow flow(report, folders, steps, next);
    const bool whole = flow.advance([&](int number, Page& page) {
      report.sections[index].page_count++;
      return take(number, page);
    });
    next = flow.next_page();
    if (!whole) return false;
  }
  // The report's title: the job name, or without one the project title of the first file read.
  // A lost file's page has no stamp line of its own: its footer gives that title.
  const auto read = std::find_if(report.sections.begin(), report.sections.end(),
                                 [](const ReportSection& s) { return !s.lost; });
  const std::string first_title = read != report.sections.end() ? read->project_title : std::string();
  for (ReportSection& s : report.sections)
    if (s.lost) s.project_title = first_title;
  const std::string job_name = job_name_of(files);
  report.job_name = job_name.empty() ? first_title : job_name;
  return true;
}

std::string job_name_of(const std::vector<fs::path>& files) {
  // The footer names the job (業務名称) from the conditions file of the run beside the print data,
  // or, without one, the project's title of the stamp line (the data file's name).
  return files.empty() ? std::string()
                       : job_name_of_conditions(read_file_bytes(files.front().parent_path() / "QVTAJKN.CAL").value_or(""));
}

std::string footer_title(const std::string& title) {
  if (text_columns(title) <= kFooterTitleColumns) return title;
  // Cut where the mark still fits: a full-width character is never split, so the cut text may
  // end a column short.
  static const std::string kMark = "…";
  const int room = kFooterTitleColumns - text_columns(kMark);
  std::string out;
  int columns = 0;
  for (const std::string& c : utf8_characters(title)) {
    const int w = character_columns(c);
    if (columns + w > room) break;
    out += c;
    columns += w;
  }
  return out + kMark;
}

void add_header_and_footer(Page& p, int number, int total, const ReportSection& s, const std::string& job_name) {
  const double right = column_x(kGridColumns);
  auto text = [&](double x, double y, const std::string& t) {
    if (t.empty()) return;
    TextItem item;
    item.x = x;
    item.y = y;
    item.text = t;
    p.texts.push_back(item);
  };
  text(column_x(0), kBodyTop - 55, s.title);
  p.lines.push_back({column_x(0), kBodyTop - 30, right, kBodyTop - 30, kRuleWidth, Dash::solid});
  const double foot = line_top(kGridLines) + 20;
  p.lines.push_back({column_x(0), foot, right, foot, kRuleWidth, Dash::solid});
  // The date and the page number keep their places; the title before them is cut to its room.
  text(column_x(0), foot + 50, footer_title(job_name.empty() ? s.project_title : job_name));
  text(column_x(kFooterDateColumn), foot + 50, s.run_date);
  if (total <= 0) return;  // not counted yet
  const std::string count = std::to_string(number + 1) + " / " + std::to_string(total);
  text(right - text_columns(count) * kColumnWidth, foot + 50, count);
}

ReportOutline outline_of(const Report& report, const std::string& job_name) {
  ReportOutline o;
  o.sections = report.sections;
  o.errors = report.errors;
  o.notices = report.notices;
  o.page_count = static_cast<int>(report.pages.size());
  for (std::size_t n = 0; n < report.pages.size(); ++n)
    if (!report.pages[n].notices.empty()) o.damaged_pages.push_back({static_cast<int>(n), report.pages[n].notices});
  o.job_name = job_name;
  o.title = report.job_name;
  return o;
}

std::optional<ReportOutline> outline_report(const std::vector<fs::path>& files, const LookupFolders& folders,
                                            const std::atomic<bool>* stop) {
  Report report;
  ReportOutline o;
  const bool whole = lay_out_pages(files, folders, report, [&](int number, Page& page) {
    if (!page.notices.empty()) o.damaged_pages.push_back({number, std::move(page.notices)});
    return !(stop && stop->load(std::memory_order_relaxed));
  });
  if (!whole) return std::nullopt;
  o.sections = std::move(report.sections);
  o.errors = std::move(report.errors);
  o.notices = std::move(report.notices);
  for (const ReportSection& s : o.sections) o.page_count += s.page_count;
  o.job_name = job_name_of(files);
  o.title = std::move(report.job_name);
  return o;
}

// The layout of the file whose page was asked for last, and places in it to come back to.
struct ReportPages::Cursor {
  void load(const std::vector<fs::path>& files, std::size_t index, int first_page, const LookupFolders& folders);
  std::optional<std::size_t> file;  // its index in the report's files
  int section = 0;
  Report scratch;  // the file's entry; its errors and notices are the outline's already
  std::optional<Flow> flow;
  std::map<int, Flow> places;  // the layout as it stood before handing on that page
  std::optional<std::string> job_name;
};

namespace {
// Pages between two places kept: a page asked for costs at most this many laid out before it.
constexpr int kPlaceEvery = 16;
}  // namespace

ReportPages::ReportPages(std::vector<fs::path> files, LookupFolders folders)
    : files_(std::move(files)), folders_(std::move(folders)), cursor_(std::make_unique<Cursor>()) {}

ReportPages::~ReportPages() = default;

void ReportPages::set_outline(ReportOutline outline) { outline_ = std::move(outline); }

// Makes file `index` the cursor's: its steps read (a file that cannot be read, those of its
// note), the layout at its first page.
void ReportPages::Cursor::load(const std::vector<fs::path>& files, std::size_t index, int first_page,
                               const LookupFolders& folders) {
  if (file == index && !places.empty()) return;
  file = index;
  scratch = Report{};
  flow.reset();
  places.clear();
  ReportSection entry;
  const auto steps = read_steps(files, index, scratch, entry);
  entry.first_page = first_page;
  scratch.sections.push_back(entry);
  places.emplace(first_page, Flow(scratch, folders, steps, first_page));
}

Page ReportPages::page(int number) {
  Cursor& c = *cursor_;
  if (!c.job_name) c.job_name = job_name_of(files_);
  // The report the page belongs to and its file: each file is a report of a page at least
  // (one that cannot be read, that of its note), so before the outline the first page is the
  // first file's.
  int section = 0, first_page = 0;
  if (outline_) {
    const auto& sections = outline_->sections;
    auto it = std::find_if(sections.begin(), sections.end(), [&](const ReportSection& s) {
      return number >= s.first_page && number < s.first_page + s.page_count;
    });
    if (it == sections.end() || sections.size() != files_.size()) return Page{};
    section = static_cast<int>(it - sections.begin());
    first_page = it->first_page;
  } else if (number != 0 || files_.empty()) {
    return Page{};
  }
  c.load(files_, static_cast<std::size_t>(section), first_page, folders_);
  c.section = section;
  // From where the layout stands, if it has not passed the page, or from the nearest place
  // before the page kept on the way.
  const auto place = std::prev(c.places.upper_bound(number));
  if (!c.flow || c.flow->next_page() > number || c.flow->next_page() < place->first) c.flow = place->second;
  Page out;
  bool found = false;
  c.flow->advance([&](int n, Page& p) {
    ++laid_out_;
    if ((n - first_page) % kPlaceEvery == 0 && !c.places.count(n)) c.places.emplace(n, *c.flow);
    if (n < number) return true;
    out = std::move(p);
    found = true;
    return false;
  });
  c.scratch.errors.clear();
  c.scratch.notices.clear();
  if (!found) return Page{};
  out.report = section;
  add_header_and_footer(out, number, outline_ ? outline_->page_count : 0,
                        outline_ ? outline_->sections[static_cast<std::size_t>(section)] : c.scratch.sections.front(),
                        *c.job_name);
  return out;
}

}  // namespace qvt::viewer
