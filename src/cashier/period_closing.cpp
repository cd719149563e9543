/*
 * Moves the open month held in 账套设置 one step and reports success or refusal in a PeriodMove,
 * keeping exceptions for real failures. MovePeriod settles the backup first, outside the
 * transaction, then opens one and lets Move read the month, test it and update it. The transaction
 * is committed only when Move reports a move.
 */
#include "cashier/period_closing.h"

#include <QDate>

#include "cashier/periods.h"
#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"

namespace cashier {

namespace {

automation::Variant Setting(data::Connection& connection, const QString& column) {
  const auto rs = connection.Execute(QStringLiteral("SELECT %1 FROM 账套设置").arg(column));
  automation::Variant value = rs->Eof() ? automation::Variant() : rs->Fields().Item(0).Value();
  rs->Close();
  return value;
}

QDate MonthSetting(data::Connection& connection, const QString& column) {
  const QString text = Setting(connection, column).toString();
  const std::optional<QDate> first = FirstDayOfMonthText(text);
  if (!first) data::Fail(-1, QStringLiteral("账套设置中的%1“%2”不是有效的期间。").arg(column, text));
  return *first;
}

// The move itself, inside the transaction; refusals come back unmoved.
PeriodMove Move(data::Connection& connection, bool close, const std::function<bool()>& unsavedEntry) {
  const QDate current = MonthSetting(connection, QStringLiteral("当前期间"));
  QDate target;
  if (close) {
    // 会计期间 is compared as a number, so for October 2016 the literal 2016.10 matches a stored
    // 2016.1. 银行对账单 rows are excluded, so unposted statement lines do not hold up a closing.
    const auto unposted = connection.Execute(
        QStringLiteral("SELECT ID FROM 出纳凭证 WHERE 过账='' AND 所属窗体<>'银行对账单' AND 会计期间=%1")
            .arg(current.toString(QStringLiteral("yyyy.MM"))));
    const bool any = !unposted->Eof();
    unposted->Close();
    if (any) return {false, QStringLiteral("本期有未过账凭证，不能结账！"), MonthText(current)};
    if (unsavedEntry && unsavedEntry())
      return {false, QStringLiteral("录入窗口中有未保存的凭证，请先保存，不能结账！"), MonthText(current)};
    target = current.addMonths(1);
  } else {
    target = current.addMonths(-1);
    // With 启用期间 at 2023年01月, reopening from 2023年02月 lands on the start month and passes;
    // reopening from 2023年01月 would give 2022年12月 and is refused.
    if (target < MonthSetting(connection, QStringLiteral("启用期间")))
      return {false, QStringLiteral("出纳管理当前期间不能小于启用期间！"), MonthText(current)};
  }
  // There is no WHERE: the table is treated as one row, just as Setting reads the first row alone.
  connection.Execute(QStringLiteral("UPDATE 账套设置 SET 当前期间=%1").arg(data::SqlText(MonthText(target))));
  return {true, close ? QStringLiteral("结账成功！") : QStringLiteral("反结账成功！"), MonthText(target)};
}

}  // namespace

bool BackupBeforeClosing(data::Connection& connection) { return Setting(connection, QStringLiteral("结账前备份")).toBool(); }

PeriodMove MovePeriod(data::Connection& connection, bool close, const std::function<bool()>& backUp,
                      const std::function<bool()>& unsavedEntry) {
  // An empty backUp counts as a backup not made, so nothing moves.
  if (BackupBeforeClosing(connection) && !(backUp && backUp())) {
    const QString period = MonthText(MonthSetting(connection, QStringLiteral("当前期间")));
    return {false, close ? QStringLiteral("结账前备份没有完成，不能结账！") : QStringLiteral("结账前备份没有完成，不能反结账！"), period};
  }
  connection.BeginTrans();
  PeriodMove result;
  try {
    result = Move(connection, close, unsavedEntry);
  } catch (...) {
    connection.RollbackTrans();
    throw;
  }
  if (result.moved) {
    connection.CommitTrans();
  } else {
    // A refusal has written nothing, but the open transaction must still be ended.
    connection.RollbackTrans();
  }
  return result;
}

}  // namespace cashier
