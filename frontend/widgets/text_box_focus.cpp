#include "frontend/widgets/text_box_focus.h"

#include "frontend/model/display_text.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QStyle>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <string>

namespace qvt::widgets {

namespace {
std::function<void(const std::string&)>& status_line() {
  static std::function<void(const std::string&)> show;
  return show;
}
// Whether a notice is showing, so a valid entry does not wipe what another part wrote.
bool& notice_showing() {
  static bool showing = false;
  return showing;
}
unsigned long& gone_back_count() {
  static unsigned long count = 0;
  return count;
}

// The window property that holds a window's own notice line.
constexpr const char* kNoticeLineProperty = "qvt_notice_line";

QLabel* notice_line_of(const QWidget* from) {
  if (!from) return nullptr;
  return qobject_cast<QLabel*>(from->window()->property(kNoticeLineProperty).value<QObject*>());
}

bool is_entry_notice(const QString& text) {
  // An out-of-range notice may go on to name the value it refused.
  return text == QString::fromUtf8(kMsgNotANumber) || text.startsWith(QString::fromUtf8(kMsgOutOfRange));
}
}  // namespace

unsigned long TextBoxFocus::entries_gone_back() { return gone_back_count(); }
void TextBoxFocus::count_entry_gone_back() { ++gone_back_count(); }

TextBoxFocus::TextBoxFocus(QLineEdit* box, BoxKind kind, std::function<void()> focus_in,
                           std::function<void()> focus_out)
    : QObject(box),
      box_(box),
      kind_(kind),
      text_on_arrival_(box->text()),
      focus_in_(std::move(focus_in)),
      focus_out_(std::move(focus_out)) {
  box->installEventFilter(this);
}

TextBoxFocus* TextBoxFocus::attach(QLineEdit* box, BoxKind kind, std::function<void()> focus_in,
                                   std::function<void()> focus_out) {
  return new TextBoxFocus(box, kind, std::move(focus_in), std::move(focus_out));
}

TextBoxFocus* TextBoxFocus::of(const QLineEdit* box) {
  // The class has no meta-object of its own, so qobject_cast cannot pick it out.
  for (QObject* child : box->children())
    if (auto* watcher = dynamic_cast<TextBoxFocus*>(child)) return watcher;
  return nullptr;
}

void fit_number_box(QLineEdit* box, int decimals) {
  TextBoxFocus* watcher = TextBoxFocus::of(box);
  if (watcher && watcher->kind() == BoxKind::number) watcher->fit_width(decimals);
}

void TextBoxFocus::fit_width(int decimals) {
  fit_decimals_ = std::max(decimals, 0);
  refit();
}

void TextBoxFocus::refit() {
  if (fit_decimals_ < 0) return;
  const std::string pattern =
      fit_decimals_ > 0 ? "0." + std::string(static_cast<std::size_t>(fit_decimals_), '0') : "0";
  const QFontMetrics fm = box_->fontMetrics();
  int text = 0;
  for (double end : {lowest_, highest_})
    text = std::max(text, fm.horizontalAdvance(QString::fromStdString(model::format_pattern(end, pattern))));
  // QLineEdit's size hint is the room of 17 times the advance of "x" with the margins and the
  // frame its style puts around a text; the text, one pixel and the cursor take that room's place.
  const int cursor = box_->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, box_);
  const int needed =
      box_->sizeHint().width() - 17 * fm.horizontalAdvance(QLatin1Char('x')) + text + 1 + cursor;
  if (box_->minimumWidth() >= needed) return;
  if (box_->minimumWidth() == box_->maximumWidth())
    box_->setFixedWidth(needed);
  else
    box_->setMinimumWidth(needed);
}

void TextBoxFocus::detach_all(QWidget* root) {
  // The class has no meta-object of its own, so qobject_cast cannot pick it out.
  for (QObject* child : root->findChildren<QObject*>())
    if (auto* watcher = dynamic_cast<TextBoxFocus*>(child)) delete watcher;
}

void TextBoxFocus::set_status_line(std::function<void(const std::string&)> show) {
  status_line() = std::move(show);
  notice_showing() = false;
}

void TextBoxFocus::show_notice(model::TypedNumber verdict, const QWidget* from) {
  if (verdict == model::TypedNumber::stands) return;
  show_notice(std::string(verdict == model::TypedNumber::no_number ? kMsgNotANumber : kMsgOutOfRange),
              from);
}

void TextBoxFocus::show_notice(const std::string& text, const QWidget* from) {
  if (text.empty()) return;
  if (QLabel* line = notice_line_of(from)) {
    line->setText(QString::fromStdString(text));
    line->show();
    return;
  }
  if (!status_line()) return;
  status_line()(text);
  notice_showing() = true;
}

void TextBoxFocus::clear_notice(const QWidget* from) {
  if (QLabel* line = notice_line_of(from)) {
    if (is_entry_notice(line->text())) {
      line->clear();
      line->hide();
    }
    return;
  }
  if (!notice_showing()) return;
  notice_showing() = false;
  if (status_line()) status_line()("");
}

QLabel* TextBoxFocus::add_notice_line(QWidget* window) {
  auto* line = new QLabel(window);
  line->setObjectName(QStringLiteral("entry_notice"));
  line->setWordWrap(true);
  // The colour of the notices that stop a command.
  QPalette p = line->palette();
  p.setColor(QPalette::WindowText, Qt::darkRed);
  line->setPalette(p);
  line->hide();
  window->setProperty(kNoticeLineProperty, QVariant::fromValue<QObject*>(line));
  return line;
}

void TextBoxFocus::arrive() {
  text_on_arrival_ = box_->text();
  if (focus_in_) focus_in_();
  // A mouse press that gives the focus places the cursor after this event; selecting once
  // the press has been handled keeps the whole text selected.
  QPointer<QLineEdit> box = box_;
  QTimer::singleShot(0, box_, [box] {
    if (box && box->hasFocus()) box->setSelection(0, static_cast<int>(box->text().size()));
  });
}

void TextBoxFocus::leave() {
  const QString typed = box_->text();
  const bool edited = typed != text_on_arrival_;
  const bool number = kind_ == BoxKind::number;
  bool gone_back = false;
  if (number && edited) {
    auto verdict = model::typed_number(typed.toStdString(), lowest_, highest_);
    if (verdict == model::TypedNumber::stands && accepts_ &&
        !accepts_(model::leading_number(typed.toStdString())))
      verdict = model::TypedNumber::out_of_range;
    std::string named;
    if (verdict == model::TypedNumber::stands && refuses_) {
      named = refuses_(model::leading_number(typed.toStdString()));
      if (!named.empty()) verdict = model::TypedNumber::out_of_range;
    }
    if (verdict != model::TypedNumber::stands) {
      gone_back = true;
      box_->setText(text_on_arrival_);
      emit box_->textEdited(text_on_arrival_);
      // After the focus has arrived where it goes, so a hint of the next control does not
      // hide the notice.
      QTimer::singleShot(0, box_, [verdict, named, box = box_] {
        if (named.empty())
          show_notice(verdict, box);
        else
          show_notice(named, box);
      });
    } else {
      clear_notice(box_);
    }
  }
  // The box, and this watcher with it, may be gone once its page has taken the value.
  QPointer<QLineEdit> box = box_;
  const QString arrival = text_on_arrival_;
  if (focus_out_) focus_out_();
  // A page that refuses the number (a bottom above the body's top) shows the old text again.
  if (!gone_back && number && edited && box && box->text() == arrival &&
      model::leading_number(typed.toStdString()) != model::leading_number(arrival.toStdString()))
    gone_back = true;
  if (gone_back) count_entry_gone_back();
}

bool TextBoxFocus::eventFilter(QObject* watched, QEvent* event) {
  if (watched == box_) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
      refit();
    } else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
      // A menu or a box's own context menu opens and closes as a popup: the focus comes back
      // to the box, so the edit is still in progress, not finished.
      if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason)
        return QObject::eventFilter(watched, event);
      if (event->type() == QEvent::FocusIn)
        arrive();
      else
        leave();
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace qvt::widgets
