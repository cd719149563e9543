#include "printing/print_geometry.h"

#include <cmath>

#include "platform/automation/conversions.h"
#include "platform/automation/variant.h"

namespace printing {

std::optional<double> GeometryNumber(const automation::Variant& value, double lowest, double highest) {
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
  return QStringLiteral("列“%1”的值“%2”").arg(column, shown.left(40));
}

bool PrintablePage(QSizeF mm) {
  return mm.width() > 0 && mm.width() <= kMaxPageMm && mm.height() > 0 && mm.height() <= kMaxPageMm;
}

}  // namespace printing
