/*
 * Looks through script text for a procedure declaration, and words the message shown when a script
 * fails. The search is a pattern match line by line, not a parse.
 */
#include "entry/script_procedures.h"

#include <QRegularExpression>

#include "platform/automation/error.h"
#include "platform/automation/vb_strings.h"
#include "platform/script/script_control.h"

namespace entry {

bool DeclaresProcedure(const QString& code, const QString& name) {
  if (code.isEmpty() || name.isEmpty()) return false;
  static const QRegularExpression declaration(
      QStringLiteral("^\\s*(?:(?:public|private)\\s+)?(?:sub|function)\\s+([A-Za-z_\\x{80}-\\x{FFFF}][\\w\\x{80}-\\x{FFFF}]*)"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
  // Each line is matched from its own start, so "End Sub" or a commented declaration does not
  // count. "\r\n" stands first in the pattern so that the pair is one break.
  for (const QString& line : code.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
    const QRegularExpressionMatch match = declaration.match(line);
    if (match.hasMatch() && match.captured(1) == name) return true;
  }
  return false;
}

QString ScriptFailureText(const QString& what, const script::ScriptErrorInfo& error) {
  // A stopped run has no faulty line to point to, so its description stands alone.
  if (error.Number == script::ScriptControl::kStoppedError) return error.Description;
  if (error.Number == automation::err::OutOfStringSpace)
    return what + QStringLiteral("第%1行生成的字符串超过了脚本允许的最大长度（%2个字符），已停止运行，请检查！")
                      .arg(error.Line)
                      .arg(automation::kMaxStringLength);
  return what + QStringLiteral("第%1行语法错误，错误类型为：%2,请检查！").arg(error.Line).arg(error.Description);
}

}  // namespace entry
