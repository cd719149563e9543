#include "entry/script_procedures.h"

#include <QRegularExpression>

namespace entry {

bool DeclaresProcedure(const QString& code, const QString& name) {
  if (code.isEmpty() || name.isEmpty()) return false;
  static const QRegularExpression declaration(
      QStringLiteral("^\\s*(?:(?:public|private)\\s+)?(?:sub|function)\\s+([A-Za-z_\\x{80}-\\x{FFFF}][\\w\\x{80}-\\x{FFFF}]*)"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
  for (const QString& line : code.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
    const QRegularExpressionMatch match = declaration.match(line);
    if (match.hasMatch() && match.captured(1) == name) return true;
  }
  return false;
}

}  // namespace entry
