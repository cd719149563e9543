#include "cashier/closed_lines.h"

#include "cashier/opening_balances.h"
#include "platform/automation/vb_dates.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"

namespace cashier {

QString ClosedLineRefusal(data::Connection& connection, qint64 id, const QString& action) {
  const BookPeriods periods = ReadBookPeriods(connection);
  if (!periods.current.isValid()) return QString();
  const auto row = connection.Execute(QStringLiteral("SELECT 日期 FROM 出纳凭证 WHERE ID=%1").arg(id));
  const automation::Variant stored = row->Eof() ? automation::Variant::Null() : row->Fields().Item(0).Value();
  row->Close();
  if (stored.isNull() || stored.isEmpty()) return QString();
  const QDate date = automation::FromOleDate(stored.toDate()).date();
  if (date >= periods.current) return QString();
  return QStringLiteral("凭证日期%1在已结账的期间内（当前期间为%2），不能%3！")
      .arg(date.toString(QStringLiteral("yyyy-MM-dd")), MonthText(periods.current), action);
}

}  // namespace cashier
