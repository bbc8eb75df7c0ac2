/*
 * Builds the modal options dialog on Qt widgets and keeps them in step with the form_ presenter,
 * which holds the editable state and decides when the dialog may close. Data moves one way at a
 * time. User edits (typed text, radio clicks, check clicks) are written into form_.edit(). Focus
 * changes and button results then call refresh(), which copies form_.state() back into every
 * control under signal blockers so that nothing echoes back. The constructor must build every
 * control and connection before form_.load() and the first refresh(), because refresh() reads all
 * of them.
 */
#include "frontend/dialogs/widgets/options_dialog_widget.h"

#include "frontend/widgets/edit_in_progress.h"
#include "frontend/widgets/text_box_focus.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QVBoxLayout>

#include <utility>

namespace qvt::dialogs {

namespace {

// QString::fromStdString reads the bytes as UTF-8, so the presenter's texts keep their Japanese
// characters.
QString u8(const std::string& s) { return QString::fromStdString(s); }

// One frame of option buttons, `captions` in code order; a button is named after its frame and
// its code.
template <std::size_t N>
QGroupBox* option_frame(QWidget* parent, const char* frame_name, const QString& title,
                        const std::array<const char*, N>& captions,
                        std::array<QRadioButton*, N>& buttons) {
  // Every button is a child of the same frame, so auto-exclusivity makes them one group, and the
  // array index is the code stored for that option: index 1 of "surcharge_method" is named
  // "surcharge_method_1" and stands for code 1.
  auto* frame = new QGroupBox(title, parent);
  frame->setObjectName(QString::fromUtf8(frame_name));
  auto* layout = new QVBoxLayout(frame);
  for (std::size_t i = 0; i < N; ++i) {
    buttons[i] = new QRadioButton(QString::fromUtf8(captions[i]), frame);
    buttons[i]->setObjectName(QStringLiteral("%1_%2").arg(QString::fromUtf8(frame_name)).arg(i));
    layout->addWidget(buttons[i]);
  }
  return frame;
}

// Shows the option of `code` selected, or none for -1.
template <std::size_t N>
void show_code(std::array<QRadioButton*, N>& buttons, int code) {
  // Any code outside 0..N-1, such as -1, leaves every button unchecked.
  for (std::size_t i = 0; i < N; ++i) {
    const QSignalBlocker block(buttons[i]);
    // Auto-exclusivity is off while the buttons are set because an exclusive group will not
    // uncheck its checked button, so "none" could not be shown; the blocker keeps the toggled
    // signals quiet.
    buttons[i]->setAutoExclusive(false);
    buttons[i]->setChecked(static_cast<int>(i) == code);
    buttons[i]->setAutoExclusive(true);
  }
}

// The object name of each numeric box.
const char* box_name(OptionBox b) {
  switch (b) {
    case OptionBox::WallFrictionAngle: return "wall_friction_angle";
    case OptionBox::CollapseAngleNormal: return "collapse_angle_normal";
    case OptionBox::CollapseAngleNegativeRoot: return "collapse_angle_negative_root";
    case OptionBox::ConsolidationKc: return "consolidation_kc";
    case OptionBox::AtRestK0: return "at_rest_k0";
    case OptionBox::SurfaceDummyLength: return "surface_dummy_length";
    case OptionBox::PulloutPitch: return "pullout_pitch";
  }
  return "";
}

}  // namespace

// This runs before the member form_ is destroyed and before QDialog deletes the child boxes, whose
// focus callbacks call form_ and refresh().
OptionsDialogWidget::~OptionsDialogWidget() { widgets::TextBoxFocus::detach_all(this); }

OptionsDialogWidget::OptionsDialogWidget(QWidget* owner, const std::filesystem::path& work_folder,
                                         model::CustomOptions& options,
                                         model::MessageSink& messages,
                                         std::function<void()> open_manual)
    : QDialog(owner), form_(work_folder, options, messages, std::move(open_manual)) {
  setObjectName(QStringLiteral("options_dialog"));
  setWindowTitle(QStringLiteral("カスタマイズ"));
  setModal(true);

  // The numeric boxes with their labels; the collapse angle has a column per case.
  auto* numbers = new QGridLayout;
  // Builds one numeric box and files it in boxes_ under the enum's value, where box(b) and
  // refresh() find it. Typing only stores the raw text. Entering or leaving the box lets the
  // presenter react, and refresh() then shows the result: "1.5" left in a box comes back as
  // "1.500".
  auto box = [this](OptionBox b) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(box_name(b)));
    e->setAlignment(Qt::AlignRight);
    e->setFixedWidth(90);
    // textEdited fires only for user edits, never for the setText calls in refresh(), so a refresh
    // cannot overwrite the state it shows.
    connect(e, &QLineEdit::textEdited, this,
            [this, b](const QString& t) { form_.edit().box(b) = t.toStdString(); });
    widgets::TextBoxFocus::attach(
        e, widgets::kNumberBox,
        [this, b] {
          form_.enter_box(b);
          refresh();
        },
        [this, b] {
          form_.leave_box(b);
          refresh();
        });
    boxes_[static_cast<std::size_t>(b)] = e;
    return e;
  };
  auto label = [this](const QString& text) { return new QLabel(text, this); };
  auto* col0 = label(QStringLiteral("常時"));
  col0->setObjectName(QStringLiteral("normal_column"));
  auto* col1 = label(QStringLiteral("地震時"));
  col1->setObjectName(QStringLiteral("seismic_column"));
  // Row 0 holds the two column headings and column 0 holds the labels. Only the collapse angle
  // fills column 2. The stretch in column 3 keeps the fixed-width boxes packed to the left.
  numbers->addWidget(col0, 0, 1, Qt::AlignCenter);
  numbers->addWidget(col1, 0, 2, Qt::AlignCenter);
  numbers->addWidget(label(QStringLiteral("壁面摩擦角 δ(度)")), 1, 0);
  numbers->addWidget(box(OptionBox::WallFrictionAngle), 1, 1);
  numbers->addWidget(label(QStringLiteral("粘性土崩壊角 ζ(度)")), 2, 0);
  numbers->addWidget(box(OptionBox::CollapseAngleNormal), 2, 1);
  numbers->addWidget(box(OptionBox::CollapseAngleNegativeRoot), 2, 2);
  numbers->addWidget(label(QStringLiteral("圧密平衡係数 Kc")), 3, 0);
  numbers->addWidget(box(OptionBox::ConsolidationKc), 3, 1);
  numbers->addWidget(label(QStringLiteral("静止土圧係数 K0")), 4, 0);
  numbers->addWidget(box(OptionBox::AtRestK0), 4, 1);
  numbers->addWidget(label(QStringLiteral("地表面形状ダミー長さ（ｍ）")), 5, 0);
  numbers->addWidget(box(OptionBox::SurfaceDummyLength), 5, 1);
  numbers->addWidget(label(QStringLiteral("抜け出しの検討ピッチ（ｍ）")), 6, 0);
  numbers->addWidget(box(OptionBox::PulloutPitch), 6, 1);
  numbers->setColumnStretch(3, 1);

  // The caption order sets the codes: the first caption of each frame is code 0.
  QGroupBox* negative_root_frame = option_frame<4>(
      this, "negative_root_rule",
      QStringLiteral("粘性土の土圧強度を求める時、ルート内がマイナス値の場合"),
      {"カスタマイズで指定した崩壊角を用いて計算する", "常時の土圧式で計算する",
       "岡部の式で計算する", "Σγｈ＋ｗで計算する"},
      negative_root_);
  QGroupBox* toe_frame = option_frame<3>(
      this, "toe_confinement_rule", QStringLiteral("改良体の端趾圧の検討において"),
      {"着底部における改良体端部の側方拘束圧を考慮する Ｐ＝静止土圧", "側方拘束圧を考慮しない",
       "着底部における改良体端部の側方拘束圧を考慮する Ｐ＝受働土圧強度"},
      toe_confinement_);
  QGroupBox* surcharge_frame = option_frame<3>(
      this, "surcharge_method", QStringLiteral("荷重計算方法"),
      {"海底面における崩壊角より上載荷重を算出し、全土層の上載荷重とする",
       "各土層毎の崩壊角より上載荷重を算出",
       "改良体底面における崩壊角より上載荷重を算出し、全土層の上載荷重とする"},
      surcharge_);
  QGroupBox* rounding_frame = option_frame<2>(
      this, "seismic_rounding", QStringLiteral("設計震度、見かけの震度の丸め方法"),
      {"四捨五入", "二捨三入、七捨八入"}, rounding_);
  // The two water rules get separate inner frames, so each is an exclusive group of its own inside
  // this outer box.
  auto* water = new QGroupBox(QStringLiteral("見かけの震度を二建の式で計算する場合"), this);
  water->setObjectName(QStringLiteral("apparent_seismic_water"));
  auto* water_layout = new QHBoxLayout(water);
  water_layout->addWidget(option_frame<2>(
      water, "residual_water_rule", QStringLiteral("残留水位位置"),
      {"実残留水位を使用", "地表面天場位置を残留水位位置として使用"}, residual_));
  water_layout->addWidget(option_frame<2>(
      water, "front_water_rule", QStringLiteral("前面水位位置"),
      {"Ｌ．Ｗ．Ｌ．位置を前面水位として使用", "海底面位置を前面水位として使用"}, front_));

  backfill_vertical_ = new QCheckBox(
      QStringLiteral("背面土の鉛直力（側面付着力・主働土圧の鉛直成分）を考慮する"), this);
  backfill_vertical_->setObjectName(QStringLiteral("backfill_vertical"));
  passive_vertical_ = new QCheckBox(QStringLiteral("受働土圧の鉛直成分を考慮する"), this);
  passive_vertical_->setObjectName(QStringLiteral("passive_vertical"));

  // The two arrays run in parallel: buttons_[0] is OK, [1] cancel and [2] help, and the
  // connections below rely on that order.
  static const char* const kButtons[3] = {"OK", "ｷｬﾝｾﾙ", "ﾍﾙﾌﾟ"};
  static const char* const kButtonNames[3] = {"ok", "cancel", "help"};
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (int i = 0; i < 3; ++i) {
    buttons_[i] = new QPushButton(QString::fromUtf8(kButtons[i]), this);
    buttons_[i]->setObjectName(QString::fromLatin1(kButtonNames[i]));
    // With auto-default off, no button becomes the dialog default, so Enter in a box presses none
    // of them.
    buttons_[i]->setAutoDefault(false);
    buttons->addWidget(buttons_[i]);
  }
  // The entry still being typed counts as left; one that goes back keeps the dialog open.
  widgets::run_after_edit_in_progress(buttons_[0], [this] { close_on(form_.ok(), true); });
  // Cancel and help both pass false. Help's result keeps the dialog open, so close_on only
  // refreshes.
  connect(buttons_[1], &QPushButton::clicked, this, [this] { close_on(form_.cancel(), false); });
  connect(buttons_[2], &QPushButton::clicked, this, [this] { close_on(form_.help(), false); });
  status_bar_ = new QStatusBar(this);
  status_bar_->setObjectName(QStringLiteral("status_bar"));
  status_bar_->setSizeGripEnabled(false);

  auto* columns = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addLayout(numbers);
  left->addWidget(negative_root_frame);
  left->addWidget(rounding_frame);
  left->addStretch();
  auto* right = new QVBoxLayout;
  right->addWidget(toe_frame);
  right->addWidget(surcharge_frame);
  right->addWidget(water);
  columns->addLayout(left);
  columns->addLayout(right);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addWidget(backfill_vertical_);
  layout->addWidget(passive_vertical_);
  // The notice line is the label where refused entries are reported, such as a box left with no
  // number in it.
  layout->addWidget(widgets::TextBoxFocus::add_notice_line(this));
  layout->addLayout(buttons);
  layout->addWidget(status_bar_);

  // User edits reach the presenter; code that refreshes the controls blocks these signals.
  auto bind = [this](auto& group, int OptionsDialogState::*field) {
    for (std::size_t i = 0; i < group.size(); ++i)
      connect(group[i], &QRadioButton::clicked, this, [this, field, i] {
        form_.edit().*field = static_cast<int>(i);
      });
  };
  bind(negative_root_, &OptionsDialogState::negative_root_rule);
  bind(toe_confinement_, &OptionsDialogState::toe_confinement_rule);
  bind(surcharge_, &OptionsDialogState::surcharge_method);
  bind(rounding_, &OptionsDialogState::seismic_rounding);
  bind(residual_, &OptionsDialogState::residual_water_rule);
  bind(front_, &OptionsDialogState::front_water_rule);
  // Backfill changes other state, so the presenter recomputes and refresh() applies the result.
  // Clearing it disables the passive check but leaves that check as it was. The passive check has
  // no dependents, so it only stores its value.
  connect(backfill_vertical_, &QCheckBox::clicked, this, [this](bool on) {
    form_.edit().backfill_vertical = on;
    form_.toggle_backfill_vertical();
    refresh();
  });
  connect(passive_vertical_, &QCheckBox::clicked, this,
          [this](bool on) { form_.edit().passive_vertical = on; });

  // load() fills the state, or sends its refusal to the message sink. refresh() then shows
  // whatever state it leaves.
  form_.load();
  refresh();
  // The size is settled first so width() and height() are final before centring. On a 1920x1040
  // area at 0,0, an 800x600 dialog moves to 560,220. Without a primary screen the dialog stays
  // where Qt puts it.
  adjustSize();
  if (const QScreen* s = QGuiApplication::primaryScreen()) {
    const QRect area = s->availableGeometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
  }
}

void OptionsDialogWidget::refresh() {
  const OptionsDialogState& s = form_.state();
  for (OptionBox b : kOptionBoxes) {
    QLineEdit* e = box(b);
    const QSignalBlocker block(e);
    // Only text that differs is set, because setText moves the cursor and clears undo. A box that
    // already matches, such as the one being typed in, is left alone.
    if (e->text() != u8(s.box(b))) e->setText(u8(s.box(b)));
  }
  show_code(negative_root_, s.negative_root_rule);
  show_code(toe_confinement_, s.toe_confinement_rule);
  show_code(surcharge_, s.surcharge_method);
  show_code(rounding_, s.seismic_rounding);
  show_code(residual_, s.residual_water_rule);
  show_code(front_, s.front_water_rule);
  {
    // setChecked and setEnabled do not emit clicked. The blockers also silence toggled while both
    // checks are set from the state.
    const QSignalBlocker b3(backfill_vertical_), b4(passive_vertical_);
    backfill_vertical_->setChecked(s.backfill_vertical);
    passive_vertical_->setChecked(s.passive_vertical);
    passive_vertical_->setEnabled(s.passive_vertical_enabled);
  }
  // An empty status text clears the bar rather than showing a blank message.
  if (s.status_text.empty())
    status_bar_->clearMessage();
  else
    status_bar_->showMessage(u8(s.status_text));
}


// Only a Close result ends the dialog, as accepted for OK and rejected otherwise. Any other result
// keeps the dialog open, and refresh() shows what the presenter changed, such as a refused value
// put back.
void OptionsDialogWidget::close_on(OptionsDialogClose close, bool accepted) {
  if (close == OptionsDialogClose::Close) {
    if (accepted)
      accept();
    else
      reject();
    return;
  }
  refresh();
}

}  // namespace qvt::dialogs
