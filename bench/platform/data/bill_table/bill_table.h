#pragma once
// A stored-bill table of 21 columns (Chinese text, numbers, dates, Yes/No, memo) with
// rows made from their number alone, so every benchmark and every run sees the same data.

#include <QString>
#include <sqlite3.h>
#include <vector>

#include "platform/automation/variant.h"

namespace bill_table {

constexpr int kRows = 100000;
constexpr int kValueColumns = 20;  // every column but the AutoNumber ID

// "票据查询_增值税"
QString TableName();
// The Jet statement that creates the table.
QString CreateTableJet();
// "INSERT INTO [票据查询_增值税] (…20 columns…)", to be followed by values.
QString InsertHeadJet();
// The Jet INSERT of bill `i` with its values as literals, as the windows write it.
QString InsertJet(int i);
// The SQLite INSERT with ?1 … ?20, and the binding of bill `i`'s stored values to it.
QString InsertSqlite();
void BindBill(sqlite3_stmt* stmt, int i);
// Bill `i`'s values as a window gives them to a recordset's fields (dates as Date, money as Currency).
std::vector<automation::Variant> BillValues(int i);
// The column names in order (for recordsets that add rows field by field).
const QStringList& ColumnNames();

// Creates an account set at `path` holding the table with `rows` bills.
void MakeAccountSet(const QString& path, int rows = kRows);

}  // namespace bill_table
