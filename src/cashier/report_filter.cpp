/*
 * Turns what the report filter dialogs collect into text for queries, and words the refusals shown
 * to the user. The account list and the message for an empty one both query 账户管理, while the date,
 * switch and day-count helpers work on their arguments alone. A function-local static holds the
 * ledger filter, so what one caller writes the next one reads.
 */
#include "cashier/report_filter.h"

#include "cashier/amounts.h"
#include "cashier/periods.h"
#include "platform/automation/typed_numbers.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"

namespace cashier {

ReportFilter& LedgerFilter() {
  static ReportFilter filter;
  return filter;
}

std::optional<PeriodDays> PeriodRange(const QString& periodText) {
  const std::optional<QDate> first = FirstDayOfMonthText(periodText);
  if (!first) return std::nullopt;
  return PeriodDays{*first, LastDayOfMonth(*first)};
}

QString FilterDateText(const QDate& date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

QString SwitchText(bool ticked) { return ticked ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }

// Cuts at the separator EnabledAccountItems puts in, so "1002 - A - B" gives "1002"; a text
// without it comes back whole.
QString AccountCodeOfItem(const QString& item) {
  const qsizetype at = item.indexOf(QStringLiteral(" - "));
  return at < 0 ? item : item.left(at);
}

QStringList EnabledAccountItems(data::Connection& connection, const QString& kind) {
  QString sql = QStringLiteral("SELECT (账户代码+' - '+账户名称) AS 账户 FROM 账户管理 WHERE ");
  sql += kind.isEmpty() ? QStringLiteral("启用='√' ORDER BY 账户代码")
                        : QStringLiteral("账户类别=%1 AND 启用='√'").arg(data::SqlText(kind));
  const auto rows = connection.Execute(sql);
  QStringList items;
  for (; !rows->Eof(); rows->MoveNext()) items << rows->Fields().Item(0).Value().toString();
  rows->Close();
  return items;
}

// Counts accounts whether enabled or not, so a nonzero count means "not enabled" only once
// EnabledAccountItems has come back empty for the same kind.
QString NoAccountText(data::Connection& connection, const QString& kind) {
  QString sql = QStringLiteral("SELECT COUNT(*) FROM 账户管理");
  if (!kind.isEmpty()) sql += QStringLiteral(" WHERE 账户类别=") + data::SqlText(kind);
  const auto rows = connection.Execute(sql);
  const long accounts = rows->Eof() ? 0 : rows->Fields().Item(0).Value().toLong();
  rows->Close();
  if (accounts > 0) return QStringLiteral("账户尚未启用,请在出纳初始数据中启用账户后再操作！");
  return QStringLiteral("账户为空,请在账户管理中添加账户后再操作！");
}

std::optional<QString> DaysRefusal(const QString& days) {
  const std::optional<QString> plain = automation::TypedNumberCellText(days);
  if (!plain || plain->isEmpty()) return QStringLiteral("未达天数必须为数字！");
  // Past what a Decimal holds is past the largest wait too.
  const std::optional<automation::Decimal> number = ReadNumber(*plain);
  // Must come before the upper limit: a negative number too long for a Decimal has no value here,
  // and the next test would call it too large.
  if (plain->startsWith(u'-') && (!number || number->sign() < 0)) return QStringLiteral("未达天数不能小于零！");
  if (!number || automation::DecCompare(*number, automation::Decimal::FromInt64(kMaxOutstandingDays)) > 0)
    return QStringLiteral("未达天数不能大于%1！").arg(kMaxOutstandingDays);
  // The report counts whole days: a fraction would have to be rounded one way or the other.
  if (automation::DecCompare(number->truncated(), *number) != 0) return QStringLiteral("未达天数须为整数！");
  return std::nullopt;
}

}  // namespace cashier
