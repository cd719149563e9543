#pragma once
// Templates from elsewhere (imported from a file or downloaded) carry the mark 外来模板 in their
// 票据模板表 row: their scripts can reach every file and table the user can, so they run only once
// the user has trusted the template, which clears the mark. Templates made here carry no mark.
// Every window that runs a template's scripts (bill entry, its print, a continuous print run, the
// batch window's row formula) asks through ScriptTrust, once per window.

#include <QString>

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
// The question asked before a marked template's scripts first run, with the script shown.
QString TrustQuestion(const QString& templateName, const QString& code);

// One window's answer for its template.
class ScriptTrust {
 public:
  // Whether the scripts of the template in `templateRow` (a recordset on its whole 票据模板表 row)
  // may run. The first call for a marked template asks, showing its script and formula: Yes clears
  // the mark through `account`, No keeps the scripts off for as long as this lives. Later calls
  // give the first answer without asking.
  bool Allowed(data::Recordset* templateRow, data::Connection& account);

 private:
  enum class State { Unasked, Allowed, Refused };
  State state_ = State::Unasked;
};

}  // namespace entry
