#include "platform/data/sql_quote.h"

#include "platform/data/data_error.h"

namespace data {

QString SqlText(const QString& text) {
  QString quoted = text;
  quoted.replace(QLatin1Char('\''), QLatin1String("''"));
  return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

bool IsValidSqlName(const QString& name) {
  // Jet's own rules for object names: at most 64 characters, no leading blank,
  // none of . ! ` [ ] and no control characters.
  if (name.trimmed().isEmpty() || name.size() > 64 || name.front().isSpace()) return false;
  for (QChar c : name) {
    if (QStringLiteral(".!`[]").contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7f) return false;
  }
  return true;
}

QString SqlName(const QString& name) {
  if (!IsValidSqlName(name))
    Fail(ErrorNumber::InvalidArgument, QStringLiteral("名称 '%1' 不是有效的名称。").arg(name));
  return QLatin1Char('[') + name + QLatin1Char(']');
}

}  // namespace data
