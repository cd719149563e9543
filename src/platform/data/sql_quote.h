#pragma once
// Helpers that put user text and names into SQL statements safely.

#include <QString>

namespace data {

// 'text' with every ' doubled; a Jet text literal.
QString SqlText(const QString& text);

// [name] for a table or column name. Jet has no escape for ] inside brackets,
// so a name with ], [ or a control character is refused with a DataError.
QString SqlName(const QString& name);

// True when SqlName would accept the name.
bool IsValidSqlName(const QString& name);

}  // namespace data
