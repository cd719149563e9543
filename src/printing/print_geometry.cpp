/*
 * Turns values from stored rows into checked millimetre figures and words the messages for the
 * refused ones. ReadTemplatePage sends its four columns through ReadGeometry, whose reader,
 * PageSide or Shift, sets the bounds for GeometryNumber. A refused value and a blank one both come
 * out as 0, so only the fault text tells them apart.
 */
#include "printing/print_geometry.h"

#include <cmath>

#include "platform/automation/conversions.h"
#include "platform/automation/variant.h"
#include "platform/data/recordset.h"

namespace printing {

std::optional<double> GeometryNumber(const automation::Variant& value, double lowest, double highest) {
  // A blank returns before the range test, so it gives 0 whatever the bounds are.
  if (value.isNull() || value.isEmpty()) return 0.0;
  std::optional<double> number;
  if (value.isString()) number = automation::ParseNumber(value.rawString());
  else if (value.isNumeric()) number = value.toDouble();
  // Comparisons with NaN are false: it falls out here with the infinities.
  if (!number || !(*number >= lowest && *number <= highest)) return std::nullopt;
  return number;
}

std::optional<double> PageSide(const automation::Variant& value) { return GeometryNumber(value, 0, kMaxPageMm); }

std::optional<double> Shift(const automation::Variant& value) { return GeometryNumber(value, -kMaxShiftMm, kMaxShiftMm); }

QString ColumnValueText(const QString& column, const automation::Variant& value) {
  QString shown;
  if (value.isString()) shown = value.rawString();
  else if (value.isNumeric()) shown = QString::number(value.toDouble(), 'g', 15);
  // The two-argument arg fills both places in one pass, so a "%1" inside a stored value stays as
  // it is.
  return QStringLiteral("列“%1”的值“%2”").arg(column, shown.left(40));
}

double ReadGeometry(data::Recordset& row, const QString& column,
                    std::optional<double> (*reader)(const automation::Variant&), QStringList& faults) {
  const automation::Variant value = row.Fields()[column].Value();
  const std::optional<double> number = reader(value);
  // A 页宽 of 12000 exceeds 10000: the reader gives nullopt, the column is named in faults and 0 is
  // returned.
  if (!number) faults << ColumnValueText(column, value);
  return number.value_or(0);
}

TemplatePage ReadTemplatePage(data::Recordset& row, const QString& templateName) {
  TemplatePage page;
  QStringList faults;
  page.width = ReadGeometry(row, QStringLiteral("页宽"), PageSide, faults);
  page.height = ReadGeometry(row, QStringLiteral("页高"), PageSide, faults);
  page.right = ReadGeometry(row, QStringLiteral("右移"), Shift, faults);
  page.down = ReadGeometry(row, QStringLiteral("下移"), Shift, faults);
  if (!faults.isEmpty())
    page.fault = QStringLiteral("模板“%1”的%2不是有效的尺寸").arg(templateName, faults.join(QStringLiteral("、")));
  return page;
}

QString GeometryRefusal(const QString& fault) {
  return fault + QStringLiteral("，票据没有打印。\n请在模板属性或打印方案中改正。");
}

bool PrintablePage(QSizeF mm) {
  // A blank side passes PageSide as 0 without a fault; it is turned down here.
  return mm.width() > 0 && mm.width() <= kMaxPageMm && mm.height() > 0 && mm.height() <= kMaxPageMm;
}

}  // namespace printing
