#include "platform/ui/month_box.h"

#include <QKeyEvent>

#include "platform/automation/typed_dates.h"
#include "platform/ui/message_box.h"

namespace ui {

MonthBox::MonthBox(const QString& name, const QDate& month, QWidget* parent) : QLineEdit(parent) {
  setObjectName(name);
  setAccessibleName(name);
  // Wide enough for "2016年02月" at any font.
  setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000年00月0")) + 16);
  ShowMonth(month);
}

void MonthBox::ShowMonth(const QDate& month) { setText(month.isValid() ? automation::MonthText(month) : QString()); }

std::optional<QDate> MonthBox::Month(const QString& label, const QDate& earliest) {
  const automation::BoxMonth month = automation::ReadBoxMonth(text(), label, earliest);
  if (!month) {
    MsgBox(month.refusal, vbExclamation);
    setFocus();
    return std::nullopt;
  }
  return month.month;
}

void MonthBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
    const int caret = cursorPosition();
    const std::optional<QString> stepped = automation::StepMonthText(text(), caret, event->key() == Qt::Key_Up ? 1 : -1);
    if (!stepped) {
      // A text that is no month has no next month: it stays as typed, and the box says why.
      QString label = accessibleName();
      if (label.endsWith(QStringLiteral("："))) label.chop(1);
      MsgBox(automation::ReadBoxMonth(text(), label).refusal, vbExclamation);
      setFocus();
      return;
    }
    setText(*stepped);
    setModified(true);
    setCursorPosition(std::min(caret, int(stepped->size())));
    return;
  }
  QLineEdit::keyPressEvent(event);
}

}  // namespace ui
