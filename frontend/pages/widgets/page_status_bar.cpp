#include "frontend/pages/widgets/page_status_bar.h"

#include "frontend/widgets/text_box_focus.h"

#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QStatusBar>
#include <QStyle>

namespace qvt::pages {

namespace {

// The prompt line takes the width the bar gives it and asks for none: a refusal that names a
// box, its value and its limit may run far wider than the window, which must keep its width.
// A text wider than the line is shown on one line cut with "…"; the whole text is under the
// pointer, whoever wrote it into the label.
class PromptLabel : public QLabel {
 public:
  explicit PromptLabel(QWidget* parent) : QLabel(parent) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  }
  QSize sizeHint() const override { return {0, line_height()}; }
  QSize minimumSizeHint() const override { return {0, line_height()}; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QRect r = contentsRect();
    QString line = text();
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString shown = fontMetrics().elidedText(line, Qt::ElideRight, r.width());
    style()->drawItemText(&painter, r, QStyle::visualAlignment(layoutDirection(), alignment()),
                          palette(), isEnabled(), shown, foregroundRole());
  }
  bool event(QEvent* e) override {
    if (e->type() == QEvent::ToolTip) setToolTip(text());
    return QLabel::event(e);
  }

 private:
  int line_height() const {
    const QMargins m = contentsMargins();
    return fontMetrics().height() + m.top() + m.bottom() + 2 * margin();
  }
};

}  // namespace

PageStatusBar::PageStatusBar(QMainWindow* window, model::MessageSink& messages,
                             std::function<void()> repaint)
    : messages_(messages), repaint_(std::move(repaint)) {
  bar_ = new QStatusBar(window);
  bar_->setObjectName(QStringLiteral("main_status_bar"));
  bar_->setSizeGripEnabled(false);
  prompt_label_ = new PromptLabel(bar_);
  prompt_label_->setObjectName(QStringLiteral("status_prompt"));
  readout_label_ = new QLabel(bar_);
  readout_label_->setObjectName(QStringLiteral("status_readout"));
  readout_label_->setMinimumWidth(160);
  bar_->addPermanentWidget(prompt_label_, 1);
  bar_->addPermanentWidget(readout_label_);
  window->setStatusBar(bar_);
}

void PageStatusBar::set_status_text(const std::string& text) {
  prompt_label_->setText(QString::fromStdString(text));
}

void PageStatusBar::clear_page_prompt() {
  const QString shown = prompt_label_->text();
  if (shown == QString::fromUtf8(widgets::kMsgNotANumber) ||
      shown == QString::fromUtf8(widgets::kMsgOutOfRange))
    return;
  prompt_label_->clear();
}

void PageStatusBar::repaint_section() {
  if (repaint_) repaint_();
}


}  // namespace qvt::pages
