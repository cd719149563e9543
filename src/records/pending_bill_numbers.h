#pragma once
// The bill numbers of a stored-bill list's pending rows (typed, replaced, imported, added or
// deleted, not saved yet), checked before the rows are written: no two stored bills carry one number.

#include <QString>
#include <optional>

namespace data {
class Connection;
class Recordset;
}  // namespace data

namespace records {

// The refusal, naming the number and both bills, when a pending row of `records` (rows of
// [票据查询_ + template]) takes a number another stored bill or another pending row holds; none when
// every number is free. Rows deleted in the same save give their numbers up. Run it in the
// transaction that writes the rows.
std::optional<QString> PendingNumberClash(data::Connection& account, const QString& templateName, data::Recordset& records);

}  // namespace records
