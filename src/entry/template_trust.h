#pragma once
// Templates from elsewhere (imported from a file or downloaded) carry the mark 外来模板 in their
// 票据模板表 row: their scripts can reach every file and table the user can, so they run only once
// the user has trusted the template, which clears the mark. Templates made here carry no mark.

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

}  // namespace entry
