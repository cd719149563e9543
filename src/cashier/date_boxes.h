#pragma once
// The day boxes of the cashier's dialogs (the account's start date, the filters' days, the cash
// count's day): one line that takes a day as the grids take one (2016-1-5, 2016/1/5, 20160105,
// 2016年1月5日; automation/typed_dates.h), Up and Down to step the part under the caret, and a
// calendar to pick one. A box is read when its day is needed: the day it shows, or one message
// naming the box; never another day and never a default for an emptied box.

#include <QDate>
#include <QString>
#include <optional>

#include "platform/ui/date_cell_editor.h"

namespace cashier {

using DateBox = ui::DateCellEditor;

// A box named `name` (its accessible name) showing `day` ("yyyy-MM-dd"; empty for an invalid day).
DateBox* NewDateBox(QWidget* parent, const QString& name, const QDate& day);
void ShowDay(DateBox* box, const QDate& day);

// The day the box shows; nullopt after the message that refuses its text, naming the box by
// `label` (the box's caption, "启用日期"), with the box then given the focus as it was left.
std::optional<QDate> BoxDay(DateBox* box, const QString& label);

}  // namespace cashier
