#pragma once
// The grid's queries of the user data tables "[资料表_" + name + "]" and their catalogue 资料总表.
// Each opens its own connection on the connection string, reads and closes: nothing is cached.
// Table and column names go into the statements through SqlName and SqlText, so a name with a
// quote reads its own table and a name that cannot be bracketed is refused as a data error.

#include "elements/choice/combo_item_list.h"

#include <QString>
#include <optional>
#include <vector>

namespace elements {

// The list entries of a linked column: every row whose column is not Null, in the order the
// database returns them, with the row's ID.
std::vector<ComboItem> LinkedEntries(const QString& conStr, const QString& table, const QString& column);

// Whether 资料总表 lists the column for the table.
bool CatalogueHasColumn(const QString& conStr, const QString& table, const QString& column);

// The column's value in the row `id` as text ("" for Null); nullopt when no row has that ID.
std::optional<QString> LinkedValue(const QString& conStr, const QString& table, const QString& column, int32_t id);

}  // namespace elements
