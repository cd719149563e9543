#include "entry/template_trust.h"

#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/ui/message_box.h"

namespace entry {

namespace {
const QString kMark = QStringLiteral("外来模板");
// The script is shown whole up to this length, enough for any a user would read.
constexpr qsizetype kShownCode = 4000;
}  // namespace

bool IsForeignTemplate(data::Recordset& templateRow) {
  if (templateRow.Eof() || templateRow.Fields().IndexOf(kMark) < 0) return false;
  const automation::Variant mark = templateRow.Fields().Item(kMark).Value();
  return !mark.isNull() && !mark.isEmpty() && mark.toBool();
}

void TrustTemplate(data::Connection& account, const QString& templateName) {
  account.Execute(QStringLiteral("UPDATE 票据模板表 SET 外来模板=0 WHERE 票据模板名称=%1").arg(data::SqlText(templateName)));
}

QString TrustQuestion(const QString& templateName, const QString& code) {
  QString shown = code.left(kShownCode);
  if (code.size() > kShownCode) shown += QStringLiteral("\n……");
  return QStringLiteral("模板“%1”来自其他单位，它的脚本能读写、删除您的文件和数据：\n\n%2\n\n是否信任此模板并运行它的脚本？"
                        "\n选“否”将关闭此模板的脚本。")
      .arg(templateName, shown);
}

bool ScriptTrust::Allowed(data::Recordset* templateRow, data::Connection& account) {
  if (state_ != State::Unasked) return state_ == State::Allowed;
  state_ = State::Allowed;
  if (!templateRow || !IsForeignTemplate(*templateRow)) return true;
  const auto text = [&](const QString& column) {
    if (templateRow->Fields().IndexOf(column) < 0) return QString();
    const automation::Variant value = templateRow->Fields().Item(column).Value();
    return value.isNull() || value.isEmpty() ? QString() : value.toString();
  };
  const QString name = text(QStringLiteral("票据模板名称"));
  QString shown = text(QStringLiteral("模板代码"));
  if (const QString formula = text(QStringLiteral("模板公式")); !formula.isEmpty()) shown += QStringLiteral("\n\n") + formula;
  if (ui::MsgBox(TrustQuestion(name, shown), ui::vbYesNo | ui::vbExclamation) == ui::vbYes)
    TrustTemplate(account, name);
  else
    state_ = State::Refused;
  return state_ == State::Allowed;
}

}  // namespace entry
