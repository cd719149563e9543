/*
 * Decides whether a cashier line, or an account's opening items, may still be changed. The refusal
 * functions answer with a message to show the user, and an empty string means consent. Dates and
 * ticks are queried through the caller's connection on each call, so an answer holds only for the
 * moment it is asked. LedgerLineRefusal chains the checks on one line and stops at the first
 * message, while the two account functions take their month names from ClosedMonthsFrom.
 */
#include "cashier/closed_lines.h"

#include "cashier/line_limits.h"
#include "cashier/opening_balances.h"
#include "platform/automation/vb_dates.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"

namespace cashier {

QString ClosedLineRefusal(data::Connection& connection, qint64 id, const QString& action) {
  const BookPeriods periods = ReadBookPeriods(connection);
  // Without a valid open month nothing counts as closed, so the line is left free to change.
  if (!periods.current.isValid()) return QString();
  const auto row = connection.Execute(QStringLiteral("SELECT 日期 FROM 出纳凭证 WHERE ID=%1").arg(id));
  const automation::Variant stored = row->Eof() ? automation::Variant::Null() : row->Fields().Item(0).Value();
  row->Close();
  if (stored.isNull() || stored.isEmpty()) return QString();
  const QDate date = automation::FromOleDate(stored.toDate()).date();
  // The boundary day itself is open: with periods.current at 2016-03-01, a line of 2016-03-01 may
  // change and one of 2016-02-29 is refused.
  if (date >= periods.current) return QString();
  return QStringLiteral("凭证日期%1在已结账的期间内（当前期间为%2），不能%3！")
      .arg(date.toString(QStringLiteral("yyyy-MM-dd")), MonthText(periods.current), action);
}

QString TickedLineRefusal(data::Connection& connection, qint64 id, const QString& action) {
  const auto row = connection.Execute(QStringLiteral("SELECT 日期,所属窗体 FROM 出纳凭证 WHERE 勾对 IS NOT NULL AND ID=%1").arg(id));
  if (row->Eof()) {
    row->Close();
    return QString();
  }
  const automation::Variant date = row->Fields().Item(0).Value();
  const QString book = row->Fields().Item(1).Value().toString();
  row->Close();
  const QString day = date.isNull() || date.isEmpty() ? QString() : automation::FromOleDate(date.toDate()).date().toString(QStringLiteral("yyyy-MM-dd"));
  return QStringLiteral("%1的%2凭证已勾对，不能%3，请先取消勾对！").arg(day, book, action);
}

QString LedgerLineRefusal(data::Connection& connection, qint64 id, const QString& action, bool audited, bool bookLine) {
  if (const QString closed = bookLine ? ClosedLineRefusal(connection, id, action) : QString(); !closed.isEmpty()) return closed;
  if (audited) return QStringLiteral("凭证已审核，不能%1！").arg(action);
  return action == QStringLiteral("删除") ? TickedLineRefusal(connection, id, action) : QString();
}

QString ClosedMonthsOfRows(data::Connection& connection, const BookPeriods& periods, const QString& code) {
  if (!periods.current.isValid()) return QString();
  // Sorting by date puts the earliest closed row first, and that one date is enough to name the
  // months. Rows without a date fail the comparison and drop out.
  const auto first = connection.Execute(QStringLiteral("SELECT TOP 1 日期 FROM 出纳凭证 WHERE 账户代码=%1 AND 日期<#%2# ORDER BY 日期")
                                            .arg(data::SqlText(code), periods.current.toString(QStringLiteral("yyyy-MM-dd"))));
  const automation::Variant date = first->Eof() ? automation::Variant::Null() : first->Fields().Item(0).Value();
  first->Close();
  if (date.isNull() || date.isEmpty()) return QString();
  return ClosedMonthsFrom(periods, automation::FromOleDate(date.toDate()).date());
}

QString ClosedOpeningItemsRefusal(data::Connection& connection, const QString& code, const QString& action) {
  const QString closed = ClosedMonthsFrom(ReadBookPeriods(connection), AccountStartDate(connection, code));
  if (closed.isEmpty()) return QString();
  return QStringLiteral("期间%1已结账，账户%2的期初未达账已随启用期初余额固定，不能%3！").arg(closed, code, action);
}

}  // namespace cashier
