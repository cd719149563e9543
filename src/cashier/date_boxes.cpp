#include "cashier/date_boxes.h"

#include "platform/automation/typed_dates.h"
#include "platform/ui/message_box.h"

namespace cashier {

DateBox* NewDateBox(QWidget* parent, const QString& name, const QDate& day) {
  auto* box = new DateBox(parent);
  box->setFrame(true);  // a box of a dialog, not a cell's editor
  box->setObjectName(name);
  box->setAccessibleName(name);
  // Wide enough for "2016-01-31" beside the calendar's button at any font.
  box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-000")) + box->sizeHint().height() + 16);
  ShowDay(box, day);
  return box;
}

void ShowDay(DateBox* box, const QDate& day) { box->setText(day.isValid() ? day.toString(QStringLiteral("yyyy-MM-dd")) : QString()); }

std::optional<QDate> BoxDay(DateBox* box, const QString& label) {
  const automation::BoxDate date = automation::ReadBoxDate(box->text(), label);
  if (!date) {
    ui::MsgBox(date.refusal, ui::vbExclamation);
    box->setFocus();
    return std::nullopt;
  }
  return date.day;
}

}  // namespace cashier
