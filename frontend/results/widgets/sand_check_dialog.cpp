/*
 * Runs the eccentric inclined load check for a sand layer as a modal dialog with one row per load
 * case, normal and seismic. SandCheck (check_) holds every value: each chart choice, edit and box
 * exit is passed to it, and show_row then redraws that row from check_.row. showing_ is set only
 * while show_row writes the widgets, and the chart handler ignores activations during that time.
 * The check loads once in the constructor, after all widgets exist. OK runs through
 * run_after_edit_in_progress into ok(), which accepts only when check_.ok returns true.
 */
#include "frontend/results/widgets/sand_check_dialog.h"

#include "frontend/results/widgets/table_cell.h"
#include "frontend/widgets/edit_in_progress.h"
#include "frontend/widgets/text_box_focus.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace qvt::results {

namespace {

// Every cell of this grid is made with the width argument 72.
QLabel* cell(QWidget* parent, const QString& text, const QString& name) {
  return table_cell(parent, text, name, 72);
}

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// Runs before QWidget deletes the child boxes, so focus handling is detached while they still
// exist.
SandCheckDialog::~SandCheckDialog() { widgets::TextBoxFocus::detach_all(this); }

SandCheckDialog::SandCheckDialog(QWidget* owner, const model::ProjectModel& model, model::MessageSink& sink)
    : QDialog(owner), sink_(sink) {
  setObjectName(QStringLiteral("sand_check_dialog"));
  setWindowTitle(QStringLiteral("偏心傾斜荷重の検討"));
  setModal(true);

  auto* grid = new QGridLayout;
  grid->setSpacing(0);
  // Headings and names pair up by index; the loop below reads 8 entries from each array.
  const char* headings[] = {"検討", "tanθ", "|ε|", "φ", "Ｎ", "Ｆ", "設計安全率", "判定"};
  const char* heading_names[] = {"heading_case", "heading_tan_theta", "heading_ratio",
                                 "heading_phi",  "heading_n",         "heading_f",
                                 "heading_design_factor", "heading_verdict"};
  for (int i = 0; i < 8; ++i)
    grid->addWidget(cell(this, QString::fromUtf8(headings[i]), QString::fromUtf8(heading_names[i])),
                    0, i);
  for (int c = 0; c < 2; ++c) {
    // Row 0 holds the headings, so case 0 (normal) is grid row 1 and case 1 (seismic) is grid row
    // 2.
    const int row = c + 1;
    grid->addWidget(cell(this, c == 0 ? QStringLiteral("常時") : QStringLiteral("地震時"),
                         c == 0 ? QStringLiteral("normal") : QStringLiteral("seismic")),
                    row, 0);
    // "***" stays until show_row writes the row's text.
    tan_theta_[c] = cell(this, QStringLiteral("***"), QStringLiteral("tan_theta_%1").arg(c));
    ratio_[c] = cell(this, QStringLiteral("***"), QStringLiteral("ratio_%1").arg(c));
    chart_[c] = new QComboBox(this);
    chart_[c]->setObjectName(QStringLiteral("chart_%1").arg(c));
    chart_[c]->addItems({QStringLiteral("30"), QStringLiteral("35"), QStringLiteral("40"),
                         QStringLiteral("45")});
    // The list starts with no selection; show_row sets the row's chart_index.
    chart_[c]->setCurrentIndex(-1);
    n_[c] = new QLineEdit(this);
    n_[c]->setObjectName(QStringLiteral("n_%1").arg(c));
    n_[c]->setAlignment(Qt::AlignRight);
    f_[c] = cell(this, QStringLiteral("***"), QStringLiteral("f_%1").arg(c));
    design_[c] = new QLineEdit(QStringLiteral("1.000"), this);
    design_[c]->setObjectName(QStringLiteral("design_factor_%1").arg(c));
    design_[c]->setAlignment(Qt::AlignRight);
    grid->addWidget(tan_theta_[c], row, 1);
    grid->addWidget(ratio_[c], row, 2);
    grid->addWidget(chart_[c], row, 3);
    grid->addWidget(n_[c], row, 4);
    grid->addWidget(f_[c], row, 5);
    grid->addWidget(design_[c], row, 6);
    verdict_[c] = cell(this, QString(), QStringLiteral("verdict_%1").arg(c));
    grid->addWidget(verdict_[c], row, 7);
    // The boxes take the range of their quantity, so the shared focus rule sends back what the
    // check would refuse.
    widgets::TextBoxFocus::attach(n_[c], widgets::BoxKind::number, {}, [this, c] {
      widgets::TextBoxFocus::show_notice(check_.leave_n_box(c), this);
      show_row(c);
    })->set_range(kNRange.lowest, kNRange.highest);
    widgets::TextBoxFocus::attach(design_[c], widgets::BoxKind::number, {}, [this, c] {
      widgets::TextBoxFocus::show_notice(check_.leave_design_box(c), this);
      show_row(c);
    })->set_range(kDesignFactorRange.lowest, kDesignFactorRange.highest);
    // Wide enough for the widest value each box takes, as it shows it (N "###0.00", the factor
    // "###0.000").
    widgets::fit_number_box(n_[c], 2);
    widgets::fit_number_box(design_[c], 3);

    // activated comes only from the user; an activation while show_row is writing is ignored.
    connect(chart_[c], &QComboBox::activated, this, [this, c](int index) {
      if (showing_) return;
      check_.choose_chart(c, index, sink_);
      show_row(c);
    });
    // textEdited fires on user edits, not on show_row's setText, so F and the verdict follow every
    // keystroke without looping.
    connect(n_[c], &QLineEdit::textEdited, this, [this, c](const QString& text) {
      check_.set_n_text(c, text.toStdString());
      show_row(c);
    });
    connect(design_[c], &QLineEdit::textEdited, this, [this, c](const QString& text) {
      check_.set_design_text(c, text.toStdString());
      show_row(c);
    });
  }

  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("ok"));
  cancel_ = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  cancel_->setObjectName(QStringLiteral("cancel"));
  // The entry still being typed counts as left; one that goes back keeps the dialog open.
  widgets::run_after_edit_in_progress(ok_, [this] { ok(); });
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  // The notice of a bearing layer weaker than every chart stays in view while the dialog is open.
  notice_ = new QLabel(this);
  notice_->setObjectName(QStringLiteral("notice"));
  notice_->setWordWrap(true);
  // Stays hidden until the constructor decides, once loading is done.
  notice_->setVisible(false);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(notice_);
  // The line where TextBoxFocus shows this dialog's box notices, instead of the main window's
  // status line.
  layout->addWidget(widgets::TextBoxFocus::add_notice_line(this));
  layout->addLayout(buttons);

  // The check loads once, as the dialog opens.
  const auto& fs = model.conditions.safety_factors;
  // A zero passive_vertical_ignored makes the reaction take the passive vertical; the flag is set
  // before load.
  check_.set_reaction_takes_passive_vertical(model.custom_options.passive_vertical_ignored == 0);
  // The design factors come from the third safety factor of each case: fs[0][2] for normal and
  // fs[1][2] for seismic.
  load_ = check_.load(model.work_folder, model.install_folder,
                           model.conditions.seismic_check, model.conditions.bearing_layer.phi,
                           {fs[0][2], fs[1][2]}, sink_);
  for (int c = 0; c < 2; ++c) show_row(c);
  // A failed load leaves OK disabled, so the dialog can only be cancelled.
  ok_->setEnabled(check_.ok_enabled());
  notice_->setText(q(check_.below_charts_notice()));
  // When OK is disabled the notice stays hidden, even if the check has notice text.
  notice_->setVisible(check_.ok_enabled() && !check_.below_charts_notice().empty());

  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.center() - rect().center());
  }
}

void SandCheckDialog::show_row(int c) {
  showing_ = true;
  const SandCheckRow& r = check_.row(c);
  tan_theta_[c]->setText(q(r.tan_theta_text));
  ratio_[c]->setText(q(r.ratio_text));
  chart_[c]->setCurrentIndex(r.chart_index);
  // The text is set only when it differs, because setText moves the cursor and clears undo while
  // the user is typing in this box.
  if (n_[c]->text() != q(r.n_text)) n_[c]->setText(q(r.n_text));
  f_[c]->setText(q(r.f_text));
  if (design_[c]->text() != q(r.design_text)) design_[c]->setText(q(r.design_text));
  show_verdict(verdict_[c], r.verdict_text);
  verdict_[c]->setToolTip(q(r.verdict_note));
  showing_ = false;
}

void SandCheckDialog::ok() {
  // The check takes a box still being edited as left; one that goes back says why.
  const bool closes = check_.ok(sink_);
  // Both rows are redrawn because check_.ok may have put back a refused entry.
  for (int c = 0; c < 2; ++c) show_row(c);
  widgets::TextBoxFocus::show_notice(check_.box_verdict(), this);
  // A refusal leaves the dialog open; its reason is already in the notice line.
  if (closes) accept();
}

}  // namespace qvt::results
