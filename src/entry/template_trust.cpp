/*
 * Gates the scripts of a template whose row carries the foreign mark behind a question to the
 * user. ScriptTrust::Allowed drives the rest: it gathers the template's scripts, builds one
 * question showing their text, and works out which rights the user lacks. A yes from a user
 * lacking none clears the mark in the database; otherwise the answer is a refusal. The outcome
 * stays in state_, so later calls on the same object don't ask again, and missing_ keeps the
 * lacking rights.
 */
#include "entry/template_trust.h"

#include "frame/mdi_frame.h"
#include "frame/rights.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/ui/click_answered_box.h"
#include "platform/ui/message_box.h"

#include <algorithm>

namespace entry {

namespace {
const QString kMark = QStringLiteral("外来模板");
const QString kCodeRight = QStringLiteral("票据设计_模板代码");

// Null and empty values both become an empty string, so callers need to test only for emptiness.
QString TextOf(const automation::Variant& value) { return value.isNull() || value.isEmpty() ? QString() : value.toString(); }

// Rights in a message: "票据设计_模板代码"、"票据设计_模板公式".
QString Quoted(const QStringList& rights) {
  QStringList quoted;
  for (const QString& right : rights) quoted << QStringLiteral("\"%1\"").arg(right);
  return quoted.join(QStringLiteral("、"));
}

// Gives an empty string at the end of the recordset or when the column is absent, so a table
// without the column reads like one with nothing in it.
QString ColumnText(data::Recordset& row, const QString& column) {
  if (row.Eof() || row.Fields().IndexOf(column) < 0) return QString();
  return TextOf(row.Fields().Item(column).Value());
}
}  // namespace

// A missing row, a missing column, and a null, empty or zero mark all count as not foreign.
bool IsForeignTemplate(data::Recordset& templateRow) {
  if (templateRow.Eof() || templateRow.Fields().IndexOf(kMark) < 0) return false;
  const automation::Variant mark = templateRow.Fields().Item(kMark).Value();
  return !mark.isNull() && !mark.isEmpty() && mark.toBool();
}

// Clears the mark in the table itself, so a row read afterwards no longer counts as foreign. The
// name goes through SqlText because it becomes part of the statement.
void TrustTemplate(data::Connection& account, const QString& templateName) {
  account.Execute(QStringLiteral("UPDATE 票据模板表 SET 外来模板=0 WHERE 票据模板名称=%1").arg(data::SqlText(templateName)));
}

// Lists the template's own two scripts first, then those of its elements in 模板明细ID order; blank
// ones are left out. Each carries the right needed to accept it: the right named after its column
// for the template's own, kCodeRight for an element's.
std::vector<TemplateScript> TemplateScripts(data::Recordset& templateRow, data::Connection& account) {
  std::vector<TemplateScript> scripts;
  for (const QString& column : {QStringLiteral("模板代码"), QStringLiteral("模板公式")})
    if (QString code = ColumnText(templateRow, column); !code.isEmpty())
      scripts.push_back({column, std::move(code), QStringLiteral("票据设计_") + column});
  const QString name = ColumnText(templateRow, QStringLiteral("票据模板名称"));
  const auto elements = account.Execute(
      QStringLiteral("SELECT 控件名称, M控件类型, 运行代码 FROM 模板明细表 WHERE 票据模板名称=%1 ORDER BY 模板明细ID")
          .arg(data::SqlText(name)));
  // Fields are read by position, so the indexes 0, 1 and 2 must follow the column order of the
  // SELECT.
  for (; !elements->Eof(); elements->MoveNext()) {
    QString code = TextOf(elements->Fields().Item(2).Value());
    if (code.isEmpty()) continue;
    // A button's script runs on its click and goes by that name wherever the user meets it.
    const QString kind = TextOf(elements->Fields().Item(1).Value()) == QStringLiteral("按钮") ? QStringLiteral("单击代码")
                                                                                              : QStringLiteral("运行代码");
    scripts.push_back({QStringLiteral("元素“%1”的%2").arg(TextOf(elements->Fields().Item(0).Value()), kind), std::move(code),
                       kCodeRight});
  }
  return scripts;
}

TrustQuestionText TrustQuestion(const QString& templateName, const std::vector<TemplateScript>& scripts) {
  TrustQuestionText question;
  QStringList names;
  qsizetype total = 0, hidden = 0;
  for (const TemplateScript& script : scripts) {
    names << script.name;
    // The scripts share one display limit. With 30 characters of it left, a script of 50 shows 30
    // and adds 20 to hidden. As total counts full lengths, it then exceeds the limit, and the max
    // with 0 makes later scripts show nothing but their heading and count.
    const qsizetype shown = std::min(std::max<qsizetype>(0, kTrustShownChars - total), script.code.size());
    total += script.code.size();
    hidden += script.code.size() - shown;
    if (!question.scripts.isEmpty()) question.scripts += QStringLiteral("\n\n");
    // Both values go into one arg call, so a "%2" inside a script's name is not taken for a
    // placeholder.
    question.scripts += QStringLiteral("【%1】共 %2 个字符\n").arg(script.name, QString::number(script.code.size()));
    question.scripts += QStringView(script.code).left(shown);
    if (shown < script.code.size())
      question.scripts += QStringLiteral("\n……（此段另有 %1 个字符未显示）").arg(script.code.size() - shown);
  }
  question.prompt = QStringLiteral("模板“%1”来自其他单位，它的脚本能读写、删除您的文件和数据。"
                                   "选“是”将信任此模板，并运行它的全部 %2 段脚本（共 %3 个字符）：%4。")
                        .arg(templateName, QString::number(scripts.size()), QString::number(total),
                             names.size() <= kTrustNamedScripts ? names.join(QStringLiteral("、"))
                                                                 : names.mid(0, kTrustNamedScripts).join(QStringLiteral("、")) +
                                                                       QStringLiteral(" 等，每段的名称见下面"));
  if (hidden > 0)
    question.prompt += QStringLiteral("\n\n其中 %1 个字符未在下面显示，无法在此查看。除非您已另行核对过这些脚本，请选“否”。")
                           .arg(hidden);
  question.prompt += QStringLiteral("\n\n是否信任此模板并运行它的脚本？\n选“否”将关闭此模板的脚本。");
  return question;
}

// Each right appears once, in the order the scripts first need it.
QStringList TrustRights(const std::vector<TemplateScript>& scripts) {
  QStringList rights;
  for (const TemplateScript& script : scripts)
    if (!rights.contains(script.right)) rights << script.right;
  return rights;
}

QString TrustRefusedText(const QString& templateName, const QString& user, const QStringList& missing) {
  const QString these = missing.size() > 1 ? QStringLiteral("这些权限") : QStringLiteral("此权限");
  return QStringLiteral("信任模板“%1”需要%2权限，用户\"%3\"没有%4。\n此模板的脚本不会运行。"
                        "请让有%4的用户打开此模板一次，在询问时选“是”信任它。")
      .arg(templateName, Quoted(missing), user, these);
}

// An empty list means the user lacked no right, so the text tells them to reopen the template and
// answer yes; otherwise it names the rights another user must have.
QString UntrustedFormulaText(const QString& templateName, const QStringList& missing) {
  if (missing.isEmpty())
    return QStringLiteral("模板“%1”来自其他单位，您没有信任它的脚本，它的公式不能运行。"
                          "如要信任它，请重新打开此模板，在询问时选“是”。")
        .arg(templateName);
  return QStringLiteral("模板“%1”来自其他单位，还没有被信任，它的公式不能运行。"
                        "请让有%2权限的用户打开此模板一次，在询问时选“是”信任它，之后就可以保存和打印。")
      .arg(templateName, Quoted(missing));
}

bool ScriptTrust::Allowed(data::Recordset* templateRow, data::Connection& account) {
  // While the question is open the state is Asking, so a nested call gets false instead of a
  // second question.
  if (state_ != State::Unasked) return state_ == State::Allowed;
  if (!templateRow || !IsForeignTemplate(*templateRow)) {
    state_ = State::Allowed;
    return true;
  }
  // Nothing runs while the question is open (an event of the window may come meanwhile), and
  // the answer is taken only once given.
  state_ = State::Asking;
  const QString name = ColumnText(*templateRow, QStringLiteral("票据模板名称"));
  // Starts as a refusal, and only a yes with no right missing changes it.
  State answer = State::Refused;
  try {
    const std::vector<TemplateScript> scripts = TemplateScripts(*templateRow, account);
    if (scripts.empty()) {
      state_ = State::Allowed;  // nothing that could run: nothing to ask
      return true;
    }
    const TrustQuestionText question = TrustQuestion(name, scripts);
    const QString user = frame::MDIFrm::Instance().UserName();
    // Filled before the question is shown, so the list is there whichever way the user answers.
    missing_.clear();
    for (const QString& right : TrustRights(scripts))
      if (!frame::RightGranted(account, user, right)) missing_ << right;
    // The question may come up as the user types: a key answers nothing.
    if (ui::MsgBoxAnsweredByClick(question.prompt, question.scripts, ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2) ==
        ui::vbYes) {
      // The mark is cleared before the answer becomes Allowed; if the update throws, nothing is
      // allowed.
      if (missing_.isEmpty()) {
        TrustTemplate(account, name);
        answer = State::Allowed;
      } else {
        ui::MsgBox(TrustRefusedText(name, user, missing_), ui::vbOKOnly | ui::vbExclamation);
      }
    }
  } catch (...) {
    // A failure is no answer: going back to Unasked lets the next call ask again, where staying in
    // Asking would refuse every later call.
    state_ = State::Unasked;
    throw;
  }
  state_ = answer;
  return state_ == State::Allowed;
}

}  // namespace entry
