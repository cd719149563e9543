#pragma once
// Templates from elsewhere (imported from a file or downloaded) carry the mark 外来模板 in their
// 票据模板表 row: their scripts can reach every file and table the user can, so they run only once
// the user has trusted the template, which clears the mark. Templates made here carry no mark.
// Every window that runs a template's scripts (bill entry, its print, a continuous print run, the
// batch window's row formula) asks through ScriptTrust, once per window.

#include <QString>
#include <QStringList>
#include <vector>

namespace data {
class Connection;
class Recordset;
}  // namespace data

namespace entry {

// Whether the template's row (a recordset on it) carries the mark; a row of an older table
// without the column carries none.
bool IsForeignTemplate(data::Recordset& templateRow);
// Clears the mark: the template's scripts run from then on without asking.
void TrustTemplate(data::Connection& account, const QString& templateName);
// One script that trusting a template lets run, and what the user knows it by.
struct TemplateScript {
  QString name;  // 模板代码, 模板公式, 元素“收款人”的运行代码, 元素“计算”的单击代码
  QString code;
  QString right;  // the right that writing it in the designer needs, and so trusting it
};
// Every script of the template in `templateRow` (a recordset on its whole 票据模板表 row): its
// code, its formula, then each element's script (模板明细表, read through `account`) in row order.
std::vector<TemplateScript> TemplateScripts(data::Recordset& templateRow, data::Connection& account);

// The scripts are shown whole up to this many characters in all; the question says how many
// more there are. The prompt names this many scripts, the text under it every one.
inline constexpr qsizetype kTrustShownChars = 200000;
inline constexpr qsizetype kTrustNamedScripts = 8;

// The question asked before a marked template's scripts first run: the prompt, and the scripts
// it approves, each under its name, for the box under the prompt.
struct TrustQuestionText {
  QString prompt;
  QString scripts;
};
TrustQuestionText TrustQuestion(const QString& templateName, const std::vector<TemplateScript>& scripts);

// The rights that trusting the scripts needs, once each in the order met: 票据设计_模板代码 for
// the template's code and its elements' scripts, 票据设计_模板公式 for its formula. Nobody trusts
// code from elsewhere that he may not write himself.
QStringList TrustRights(const std::vector<TemplateScript>& scripts);
// Why `user`, lacking the rights `missing`, cannot trust the template, and who can.
QString TrustRefusedText(const QString& templateName, const QString& user, const QStringList& missing);

// Why a template's formula does not run when the user has not trusted the template, and what to
// do: with the rights `missing` (the user lacks them) a user holding them opens it once and trusts
// it; without (the user declined) he opens it again and trusts it.
QString UntrustedFormulaText(const QString& templateName, const QStringList& missing);

// One window's answer for its template.
class ScriptTrust {
 public:
  // Whether the scripts of the template in `templateRow` (a recordset on its whole 票据模板表 row)
  // may run. The first call for a marked template asks, showing every script the answer approves:
  // Yes clears the mark through `account` when the logged-in user holds the rights TrustRights
  // names (without them he is told so and Yes counts as No); No keeps the scripts off for as long
  // as this lives.
  // Calls while the question is open give false; later calls give the answer without asking.
  bool Allowed(data::Recordset* templateRow, data::Connection& account);
  // UntrustedFormulaText for the template, after Allowed gave false.
  QString UntrustedText(const QString& templateName) const { return UntrustedFormulaText(templateName, missing_); }

 private:
  enum class State { Unasked, Asking, Allowed, Refused };
  State state_ = State::Unasked;
  QStringList missing_;  // the rights trusting needs that the user lacks
};

}  // namespace entry
