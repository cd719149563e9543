/*
 * Checks bank reconciliation statements built from an open account database by their own
 * arithmetic, needing no expected figures. Each day's statement goes through the program's own
 * report builder, and the rows it returns are read back as a reader would foot them. The ticks'
 * dates are tested first, then the days in order, and the first break found comes back as text, an
 * empty string meaning none. The same statements can also be written out as plain text.
 */
#include "cashier/statement_identity.h"

#include <QStringList>
#include <cmath>
#include <optional>

#include "cashier/amounts.h"
#include "cashier/ledger_queries.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"

namespace cashier_test {

namespace {

using cashier::Money;

cashier::ReportTable Statement(data::Connection& connection, const QString& account, const QDate& day) {
  return cashier::BuildReport(connection, cashier::ReportKind::银行存款余额调节表,
                              {account, QString(), day.toString(Qt::ISODate), QString(), QStringLiteral("TRUE")}, 1);
}

// A listed amount; an empty cell is none.
Money Amount(const QString& text) { return text.isEmpty() ? 0 : cashier::ReadAmount(text).value_or(-1); }

// What breaks the identity in one day's statement, or empty.
QString Breaks(const cashier::ReportTable& t) {
  // Columns are found by heading, and indexOf gives -1 for one that is absent. Four rows are the
  // least possible: the balances, two section totals and the adjusted balances.
  const int leftItem = int(t.columns.indexOf(QStringLiteral("企业项目"))), left = int(t.columns.indexOf(QStringLiteral("企业金额")));
  const int right = int(t.columns.indexOf(QStringLiteral("银行金额")));
  if (leftItem < 0 || left < 0 || right < 0 || t.rows.size() < 4) return QStringLiteral("no statement");
  const QStringList& first = t.rows.front();
  const Money journal = Amount(first[left]), statement = Amount(first[right]);
  // The two sections of listed lines, each closed by its total row.
  Money sums[2][2] = {{0, 0}, {0, 0}}, totals[2][2] = {{0, 0}, {0, 0}};
  // Counts the totals passed, so it is also the index of the section being summed; at 2, further
  // rows are no longer added.
  int section = 0;
  // Kept optional so that a missing row is told apart from adjusted balances of zero.
  std::optional<std::pair<Money, Money>> adjusted;
  for (size_t r = 1; r < t.rows.size(); ++r) {
    const QStringList& row = t.rows[r];
    const QString& item = row[leftItem];
    if (item == QStringLiteral("加：银行已收企业未收") || item == QStringLiteral("减：银行已付企业未付")) {
      // Must come before the writes below, as a third total would index past both arrays.
      if (section > 1) return QStringLiteral("a third section");
      totals[section][0] = Amount(row[left]);
      totals[section][1] = Amount(row[right]);
      ++section;
    } else if (item == QStringLiteral("日记账调整后余额")) {
      adjusted = std::pair(Amount(row[left]), Amount(row[right]));
    } else if (section < 2) {
      sums[section][0] += Amount(row[left]);
      sums[section][1] += Amount(row[right]);
    }
  }
  if (section != 2 || !adjusted) return QStringLiteral("the statement lacks its totals");
  for (int s = 0; s < 2; ++s)
    for (int side = 0; side < 2; ++side)
      if (sums[s][side] != totals[s][side])
        return QStringLiteral("the lines listed in section %1 foot to %2, the total reads %3")
            .arg(s + 1)
            .arg(cashier::AmountText(sums[s][side]), cashier::AmountText(totals[s][side]));
  // The first section is added and the second deducted, on each side. With books of 1,000.00 and
  // 1,500.00, +300.00 -100.00 on the left and -300.00 on the right, both must come to 1,200.00.
  const Money wantLeft = journal + totals[0][0] - totals[1][0], wantRight = statement + totals[0][1] - totals[1][1];
  if (adjusted->first != wantLeft || adjusted->second != wantRight || adjusted->first != adjusted->second)
    return QStringLiteral("books %1 / %2, listed +%3 -%4 / +%5 -%6, adjusted %7 / %8")
        .arg(cashier::AmountText(journal), cashier::AmountText(statement), cashier::AmountText(totals[0][0]),
             cashier::AmountText(totals[1][0]), cashier::AmountText(totals[0][1]), cashier::AmountText(totals[1][1]),
             cashier::AmountText(adjusted->first), cashier::AmountText(adjusted->second));
  return QString();
}

}  // namespace

QString StatementIdentityBreaks(data::Connection& connection, const QString& account, const QDate& from, const QDate& to) {
  // Not limited to `account`: ticked lines of the whole table are tested.
  const auto ticked = connection.Execute(QStringLiteral("SELECT ID,日期,勾对日期 FROM 出纳凭证 WHERE 勾对 IS NOT NULL AND 勾对日期 IS NOT NULL"));
  for (; !ticked->Eof(); ticked->MoveNext()) {
    // Drops the time of day, so a tick on the line's own date passes whatever the hours.
    const auto day = [&](int i) { return std::floor(ticked->Fields().Item(i).Value().toDate()); };
    if (day(2) < day(1))
      return QStringLiteral("the tick of line %1 clears it before its own date").arg(ticked->Fields().Item(0).Value().toLong());
  }
  ticked->Close();
  // Both ends are included; with `from` after `to` only the ticks are tested.
  for (QDate day = from; day <= to; day = day.addDays(1)) {
    const QString broken = Breaks(Statement(connection, account, day));
    if (!broken.isEmpty()) return day.toString(Qt::ISODate) + QStringLiteral(": ") + broken;
  }
  return QString();
}

QString StatementsText(data::Connection& connection, const QString& account, const QDate& from, const QDate& to) {
  QStringList out;
  for (QDate day = from; day <= to; day = day.addDays(1)) {
    out << day.toString(Qt::ISODate);
    // Rows only, without the column headings.
    for (const QStringList& row : Statement(connection, account, day).rows) out << row.join(QLatin1Char('|'));
  }
  return out.join(QLatin1Char('\n'));
}

}  // namespace cashier_test
