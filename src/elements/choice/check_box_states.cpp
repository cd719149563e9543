#include "elements/choice/check_box_states.h"

#include "platform/automation/error.h"

#include <cmath>

namespace elements {

QString NextCheckValue(const QString& value, const QString& ctlStyle)
{
  if (value.isEmpty() || value == QStringLiteral("0")) return QStringLiteral("1");
  if (value == QStringLiteral("1")) return ctlStyle.size() == 2 ? QStringLiteral("0") : QStringLiteral("2");
  if (value == QStringLiteral("2")) return QStringLiteral("0");
  return value;
}

QString MarkOfValue(const QString& value, const QString& ctlStyle)
{
  if (value.isEmpty()) return QStringLiteral(" ");
  bool ok = false;
  const double number = value.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(number)) automation::RaiseError(automation::err::TypeMismatch);
  const double position = std::nearbyint(number);  // half to even, as VB rounds
  if (position < 0 || position >= ctlStyle.size()) return {};
  const QString mark = ctlStyle.mid(int(position), 1);
  return mark == QStringLiteral("空") ? QStringLiteral(" ") : mark;
}

}  // namespace elements
