/*
 * Shows the stability results table as a modal grid of labels and lets the user save it as text.
 * The constructor lays out the headings and, for each row, a title, two value cells and two marks.
 * It then loads the ResultsTable once from the work folder and copies its state into the labels
 * and into the export button's visibility and enablement. export_text later reads the same stored
 * state, asks the injected save callback for a target and passes the seismic check and pattern
 * kept from construction to export_results. Any export failure goes to the message sink.
 */
#include "frontend/results/widgets/results_table_dialog.h"

#include "frontend/results/widgets/table_cell.h"

#include "common/check_lines.h"
#include "frontend/results/results_export.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace qvt::results {

namespace {

// The object name of a row's title, cells and marks: the name of the line that owns the row.
const char* row_name(int row) { return check_line_row(results_row_line(row, PATTERN_WALL)).row_name; }

}  // namespace

// The folder, base path, seismic check and pattern are copied here so export_text never needs the
// model again; sink_ is kept by reference and must outlive the dialog.
ResultsTableDialog::ResultsTableDialog(QWidget* owner, const model::ProjectModel& model,
                                       model::MessageSink& sink, SaveDialog save_dialog)
    : QDialog(owner),
      sink_(sink),
      save_dialog_(std::move(save_dialog)),
      work_folder_(model.work_folder),
      project_base_path_(model.project_base_path),
      seismic_check_(model.conditions.seismic_check),
      improvement_pattern_(model.conditions.improvement_pattern) {
  setObjectName(QStringLiteral("results_table_dialog"));
  setWindowTitle(QStringLiteral("安定計算結果"));
  setModal(true);

  auto* grid = new QGridLayout;
  grid->setSpacing(0);
  // Column 0 holds the group headings, column 1 the row titles, columns 2–3 the normal case's
  // value and mark, and columns 4–5 the seismic case's; headings sit in grid row 0.
  grid->addWidget(table_cell(this, QStringLiteral("検討項目"), "heading_item"), 0, 0, 1, 2);
  grid->addWidget(table_cell(this, QStringLiteral("常    時"), "heading_normal"), 0, 2, 1, 2);
  grid->addWidget(table_cell(this, QStringLiteral("地  震  時"), "heading_seismic"), 0, 4, 1, 2);
  // Result row r sits in grid row r + 1, so 外部安定 covers result rows 0–2 and 内部安定 covers result
  // rows 3–6.
  grid->addWidget(table_cell(this, QStringLiteral("外部安定"), "heading_external"), 1, 0, 3, 1);
  grid->addWidget(table_cell(this, QStringLiteral("内部安定"), "heading_internal"), 4, 0, 4, 1);
  for (int row = 0; row < kResultRows; ++row) {
    // Labels are named "<row name>_title", "<row name>_<c>" and "<row name>_mark_<c>" so they can
    // be found by object name.
    titles_[row] =
        table_cell(this, QString(), QStringLiteral("%1_title").arg(row_name(row)));
    grid->addWidget(titles_[row], row + 1, 1);
    for (int c = 0; c < 2; ++c) {
      cells_[row][c] =
          table_cell(this, QString(), QStringLiteral("%1_%2").arg(row_name(row)).arg(c), 190,
                     Qt::AlignRight | Qt::AlignVCenter);
      marks_[row][c] = table_cell(
          this, QString(), QStringLiteral("%1_mark_%2").arg(row_name(row)).arg(c), 32);
      // Case c goes to columns 2 + 2c and 3 + 2c: c 0 gives 2 and 3, c 1 gives 4 and 5.
      grid->addWidget(cells_[row][c], row + 1, 2 + 2 * c);
      grid->addWidget(marks_[row][c], row + 1, 3 + 2 * c);
    }
  }

  eccentric_ = new QLabel(this);
  eccentric_->setObjectName(QStringLiteral("eccentric_check"));

  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("ok"));
  export_ = new QPushButton(QStringLiteral("Text出力"), this);
  export_->setObjectName(QStringLiteral("export"));
  export_->setToolTip(QStringLiteral("検討結果をﾃｷｽﾄ形式で保存します"));
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(export_, &QPushButton::clicked, this, [this] { export_text(); });
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(export_);
  buttons->addStretch();
  buttons->addWidget(ok_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(eccentric_);
  layout->addLayout(buttons);

  // The table is filled once, from the file as it is now.
  table_.load(model.work_folder, model.command_line, model.conditions.seismic_check,
                   model.conditions.improvement_pattern, sink_);
  // A reference into table_, which lives as long as the dialog; the texts are copied into the
  // labels below.
  const ResultsTableState& s = table_.state();
  for (int row = 0; row < kResultRows; ++row) {
    titles_[row]->setText(QString::fromStdString(s.row_titles[row]));
    for (int c = 0; c < 2; ++c) {
      cells_[row][c]->setText(QString::fromStdString(s.cells[row][c]));
      marks_[row][c]->setText(QString::fromStdString(s.marks[row][c]));
    }
  }
  eccentric_->setText(QString::fromStdString(s.eccentric_text));
  export_->setVisible(s.export_visible);
  export_->setEnabled(s.export_enabled);

  // The size is fixed first so that the centring below uses the final rect.
  adjustSize();
  // Subtracting the rect's centre from the area's centre puts the dialog's centre on the screen's;
  // with no primary screen the dialog stays where Qt places it.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.center() - rect().center());
  }
}

void ResultsTableDialog::export_text() {
  const ResultsTableState& s = table_.state();
  // With no loaded results or no callback, the click does nothing and shows no message.
  if (!s.check_results || !save_dialog_) return;
  const std::optional<std::string> target = save_dialog_(proposed_export_name(project_base_path_));
  // nullopt means the user cancelled; nothing is written.
  if (!target) return;
  const ExportError error = export_results(work_folder_, *target, *s.check_results,
                                           seismic_check_, improvement_pattern_);
  // Only a failure reaches the sink, as text built from the error and the chosen target.
  if (error != ExportError::none)
    sink_.show_message(model::MessageIcon::Exclamation, model::kAppTitle,
                       export_failure_text(error, *target));
}

}  // namespace qvt::results
