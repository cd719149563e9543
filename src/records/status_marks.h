#pragma once
// Bill status marks and table transfers of the stored-bill window, widget-free. A record carries
// at most one of the marks 出票, 报销, 核销, 作废 ("√"); marking empties the other three, "反" + a
// mark empties that one. A transfer copies the shown records into the template's other record
// table by an explicit list of the columns both tables have, in one transaction.

#include <QString>
#include <QStringList>
#include <optional>

namespace data {
class Connection;
class Recordset;
}  // namespace data

namespace records {

inline const QString kMark = QStringLiteral("√");

struct StatusCommand {
  QString field;  // 出票, 报销, 核销 or 作废
  bool clear = false;  // "反" + field
};

// The command of a caption; nullopt for any other caption.
std::optional<StatusCommand> StatusCommandOf(const QString& caption);

// Marks or clears the current record of `records` (edited, not saved).
void ApplyStatus(data::Recordset& records, const StatusCommand& command);

// The mark the current record carries (the first of 出票, 报销, 核销, 作废 that holds "√"), empty
// for none.
QString CurrentMark(data::Recordset& records);

// Whether a bill carrying `mark` may take the command, by the bill's life: a blank bill is issued or
// voided; an issued one reimbursed, voided or un-issued; a reimbursed one written off, voided or
// un-reimbursed; a written-off one voided or un-written-off; a voided one only un-voided.
bool StatusAllowed(const StatusCommand& command, const QString& mark);

// The table a transfer caption copies into ("数据转入套打表": [批量套打_t], "数据转入查询表":
// [票据查询_t]) without brackets; nullopt for any other caption.
std::optional<QString> TransferTarget(const QString& caption, const QString& templateName);

// The fields after the first (ID) that the target table has too, in field order.
QStringList SharedColumns(const QStringList& fields, const QStringList& targetColumns);

// INSERT INTO [target] ([a],[b]) SELECT [a],[b] FROM (source): the rows the source selects, in
// its order, whatever its own column list.
QString TransferSql(const QStringList& columns, const QString& recordSource, const QString& targetTable);

// Copies the rows of `recordSource` (whose fields are `fields`) into `targetTable`; the number
// of rows copied; nullopt, with nothing copied, when the tables share no column. Rows going into
// the stored bills ([票据查询_ + template]) are new bills: when one takes a bill number another
// stored bill or another copied row holds, nothing is copied, 0 is returned and `numberRefusal`
// (when given) holds the message naming both.
std::optional<long> TransferRows(data::Connection& account, const QStringList& fields, const QString& recordSource,
                                 const QString& targetTable, QString* numberRefusal = nullptr);

}  // namespace records
