#pragma once
// The layout of one print data file's steps onto pages of the body's grid: blocks stacked and
// flowing onto new pages, tables with their repeated headings, rules closed at a break, figures
// in their places, and the notes of what is damaged where it stood.
#include "viewer/layout/print_data_steps.h"
#include "viewer/layout/figure.h"
#include "viewer/layout/report.h"
#include "viewer/layout/templates.h"

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qvt::viewer {

inline constexpr double kRuleWidth = 2.0;
inline constexpr double kHeavyRuleWidth = 4.5;

// The page position of a grid line's top and of a column's left edge.
inline double line_top(int line) { return kBodyTop + line * kLinePitch; }
inline double column_x(double column) { return kBodyLeft + column * kColumnWidth; }

struct LoadedTemplate {
  std::optional<Template> t;
  std::string notice;  // when t is empty
};

struct LoadedFigure {
  std::optional<FigureFile> f;
  std::string notice;  // missing or damaged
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
  static void draw_rule(Page& p, const Rule& r, int at);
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

}  // namespace qvt::viewer
