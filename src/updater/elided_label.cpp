/*
 * Keeps a bounded copy of the text and shows as much of it as the current width holds, cutting it
 * anew at each resize and each new text.
 */
#include "updater/elided_label.h"

namespace updater {

namespace {

// More than any window shows on one line: the rest of a longer text is never laid out.
constexpr int kMostChars = 400;
constexpr int kWidestHint = 400;

}  // namespace

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setWordWrap(false);
  // Ignored lets the layout make the label narrower or wider than its hint, whatever the text.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  SetFullText(text);
}

void ElidedLabel::SetFullText(const QString& text) {
  full_ = text.size() > kMostChars ? text.left(kMostChars) + QStringLiteral("…") : text;
  Elide();
}

QSize ElidedLabel::sizeHint() const {
  const QSize hint = QLabel::sizeHint();
  return {qMin(hint.width(), kWidestHint), hint.height()};
}

QSize ElidedLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

void ElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  Elide();
}

void ElidedLabel::Elide() {
  const int width = contentsRect().width();
  // Before the first layout there may be no width yet, so the widest hint stands in. Setting only
  // a changed text spares needless relayouts from within a resize.
  QString shown = fontMetrics().elidedText(full_, Qt::ElideRight, width > 0 ? width : kWidestHint);
  if (shown != text()) setText(shown);
  setToolTip(shown == full_ ? QString() : full_);
}

}  // namespace updater
