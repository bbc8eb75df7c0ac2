#include "viewer/layout/print_data_steps.h"

#include "common/textfile.h"
#include "viewer/layout/report_folder.h"
#include "viewer/layout/templates.h"

#include <optional>
#include <utility>

namespace qvt::viewer {
namespace fs = std::filesystem;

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

// The heading of a print data file (its title and stamp), or nothing when it is no print data;
// only its first lines are read.
std::optional<PrintFile> read_print_head(const fs::path& path) {
  PrintFileSource source(path);
  PrintFile head;
  std::string error;
  if (!source.failed() && read_print_heading(path.filename().string(), source, head, &error) && !source.failed())
    return head;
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
  for (const fs::path& p : files)
    if (const auto f = read_print_head(p)) return f->project_title;
  return std::nullopt;
}

}  // namespace

std::shared_ptr<const FileSteps> read_steps(const std::vector<fs::path>& files, std::size_t index, Report& report,
                                            ReportSection& section) {
  const fs::path& path = files[index];
  const std::string name = path.filename().string();
  std::string refused;
  if (written_by_another_run(path)) {
    // Its pages would stand under this project's name and run date as if this run had made them.
    refused = name + " はこの作業フォルダの計算が書いた帳票ではありません（改良形式や条件の違うほかの計算の帳票です）";
  } else {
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
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec)))
      refused = name + " がありません（この作業フォルダの計算が書いた帳票です）";
    else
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

}  // namespace qvt::viewer
