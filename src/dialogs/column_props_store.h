#pragma once
// The column sets that the column-properties dialog edits: the cashier windows' 列属性, a data
// table's 资料总表 rows, a template's 模板明细表 rows (those that are columns of its stored-bill or
// batch table) and, for bill management, the five 票据管理属性 rows first. Each row remembers the
// table it came from, so it is written back there and nowhere else.

#include <QList>
#include <QString>

namespace data {
class Connection;
}

namespace dialogs {

struct ColumnProp {
  QString name;
  QString source;  // "列属性", "资料总表", "模板明细表" or "票据管理属性"
  bool noDuplicates = false;
  bool protect = false;
  bool shown = false;
  bool category = false;
  QString width;   // as shown and edited
};

// The rows of a context text ("现金日记账", "资料表 - 客户", "票据查询 - 支票" …), in 排序 order;
// none for a key that has no column set.
QList<ColumnProp> LoadColumnProps(data::Connection& db, const QString& contextText);

// Writes every row back to its own table with 排序 = its position (1-based) in one transaction,
// after checking that every width is a number as typed from 0 to 2000 pixels (whole pixels for a
// template's elements). Returns the refusal naming the row, or an empty text when written. Throws
// data::DataError after rolling back.
QString SaveColumnProps(data::Connection& db, const QString& contextText, const QList<ColumnProp>& rows);

// A Yes/No value as a mark cell: "√" for True, "" for False.
QString MarkText(bool value);

}  // namespace dialogs
