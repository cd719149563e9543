#include "cashier/line_limits.h"

#include <cmath>

#include "cashier/ledger_queries.h"
#include "cashier/opening_balances.h"
#include "cashier/statement_rows.h"
#include "platform/automation/vb_dates.h"
#include "platform/data/connection.h"
#include "platform/data/jet_types.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"

namespace cashier {

namespace {

bool Given(const automation::Variant& v) { return !v.isNull() && !v.isEmpty(); }

QDate DateOf(const automation::Variant& v) { return automation::FromOleDate(v.toDate()).date(); }

qint64 WholeDay(double oleDate) { return qint64(std::floor(oleDate)); }

}  // namespace

QDate AccountStartDate(data::Connection& connection, const QString& code) {
  const auto rs = connection.Execute(QStringLiteral("SELECT 启用日期 FROM 账户管理 WHERE 账户代码=") + data::SqlText(code));
  const QDate start = rs->Eof() || !Given(rs->Fields().Item(0).Value()) ? QDate() : DateOf(rs->Fields().Item(0).Value());
  rs->Close();
  return start;
}

QString OpeningItemRefusal(int row, const QString& code, const QDate& date, const QDate& bookStart, const QDate& accountStart) {
  const QDate cutOff = OpeningCutOff(bookStart, accountStart);
  if (!cutOff.isValid() || date < cutOff) return QString();
  const QString day = date.toString(QStringLiteral("yyyy-MM-dd"));
  if (cutOff == accountStart)
    return QStringLiteral("第%1行的日期%2不在账户%3的启用日期%4之前，不是期初未达账！").arg(row).arg(day, code, accountStart.toString(QStringLiteral("yyyy-MM-dd")));
  return QStringLiteral("第%1行的日期%2不在出纳启用期间%3之前，不是期初未达账！").arg(row).arg(day, MonthText(bookStart));
}

QString BeyondBooksWarning(int row, const QString& code, Money debit, Money credit) {
  return QStringLiteral("第%1行的%2%3会使账户%4的余额超出账簿能记的范围（绝对值不超过%5），不能保存！")
      .arg(row)
      .arg(debit != 0 ? QStringLiteral("借方金额") : QStringLiteral("贷方金额"), AmountText(debit != 0 ? debit : credit), code,
           AmountText(kMaxBookBalance));
}

bool BalanceStaysWithin(__int128 opening, const BookDays& days) {
  const auto within = [](__int128 balance) { return balance <= kMaxBookBalance && balance >= -kMaxBookBalance; };
  __int128 balance = opening;
  if (!within(balance)) return false;
  for (const auto& [day, moves] : days) {
    // Within a day the lines may come in any order: the day's debits may all come first, or its credits.
    if (!within(balance + moves.debit) || !within(balance - moves.credit)) return false;
    balance += moves.debit - moves.credit;
  }
  return true;
}

BookBalanceBound::BookBalanceBound(data::Connection& connection, std::optional<long> replaced)
    : connection_(connection), replaced_(replaced) {}

BookBalanceBound::Book BookBalanceBound::Read(const QString& book, const QString& code) const {
  Book read;
  const QString account = data::SqlText(code);
  // A book opens as its report opens it: the bank's statement at its opening balance taken as a debt.
  const bool statement = book == QStringLiteral("银行对账单");
  const auto opening = connection_.Execute(
      QStringLiteral("SELECT %1 FROM 账户管理 WHERE 账户代码=%2").arg(statement ? QStringLiteral("对账单启用期初余额") : QStringLiteral("日记账启用期初余额"), account));
  if (!opening->Eof()) read.opening = (statement ? -1 : 1) * __int128(MoneyOf(opening->Fields().Item(0).Value()));
  opening->Close();
  QString where = QStringLiteral("所属窗体=%1 AND 账户代码=%2").arg(data::SqlText(book), account);
  if (book != QStringLiteral("现金日记账")) where += QStringLiteral(" AND ") + BankRowsCountedOf(account);
  if (replaced_) where += QStringLiteral(" AND ID<>%1").arg(*replaced_);
  // The lines one by one (a sum in the statement would refuse a day past fifteen digits), by date
  // along the index of one account's book, so that a date is read once for the lines that share it.
  StatementRows lines(connection_, QStringLiteral("SELECT 日期,借方金额,贷方金额 FROM 出纳凭证 WHERE ") + where + QStringLiteral(" ORDER BY 日期"));
  DayMoves* day = nullptr;
  while (lines.Next()) {
    if (!lines.Repeated(0)) {
      const automation::Variant date = lines.Value(0, data::AdoType::Date);
      day = Given(date) ? &read.days[WholeDay(date.toDate())] : nullptr;
    }
    if (!day) continue;
    day->debit += MoneyOf(lines.Value(1, data::AdoType::Currency));
    day->credit += MoneyOf(lines.Value(2, data::AdoType::Currency));
  }
  read.within = BalanceStaysWithin(read.opening, read.days);
  return read;
}

bool BookBalanceBound::Add(const QString& book, const QString& code, const QDate& date, Money debit, Money credit) {
  auto found = books_.find({book, code});
  if (found == books_.end()) found = books_.emplace(std::pair{book, code}, Read(book, code)).first;
  Book& read = found->second;
  DayMoves& day = read.days[WholeDay(automation::ToOleDate(date.year(), date.month(), date.day()))];
  day.debit += debit;
  day.credit += credit;
  if (!read.within) return true;
  read.within = BalanceStaysWithin(read.opening, read.days);
  return read.within;
}

OpeningItemsBound::OpeningItemsBound(data::Connection& connection, std::optional<long> replaced)
    : connection_(connection), replaced_(replaced) {}

bool OpeningItemsBound::Within(const Side& side) {
  // As the lines of one day of a book, in any order, from the opening balance and from nothing.
  const BookDays days = {{0, side.items}};
  return BalanceStaysWithin(side.opening, days) && BalanceStaysWithin(0, days);
}

OpeningItemsBound::Side OpeningItemsBound::Read(const QString& book, const QString& code) const {
  Side read;
  const QString account = data::SqlText(code);
  // The bank journal's items adjust the statement's opening balance (对账单 + 借 − 贷); the
  // statement's items the journal's (日记账 + 贷 − 借), kept here with the sign the items move.
  const bool journalItems = book == QStringLiteral("银行日记账");
  const auto opening = connection_.Execute(QStringLiteral("SELECT %1 FROM 账户管理 WHERE 账户代码=%2")
                                               .arg(journalItems ? QStringLiteral("对账单启用期初余额") : QStringLiteral("日记账启用期初余额"), account));
  if (!opening->Eof()) read.opening = (journalItems ? 1 : -1) * __int128(MoneyOf(opening->Fields().Item(0).Value()));
  opening->Close();
  QString where = QStringLiteral("所属窗体=%1 AND 账户代码=%2 AND ").arg(data::SqlText(book), account) + OpeningItemRowsOf(account);
  if (replaced_) where += QStringLiteral(" AND ID<>%1").arg(*replaced_);
  StatementRows items(connection_, QStringLiteral("SELECT 借方金额,贷方金额 FROM 出纳凭证 WHERE ") + where);
  while (items.Next()) {
    read.items.debit += MoneyOf(items.Value(0, data::AdoType::Currency));
    read.items.credit += MoneyOf(items.Value(1, data::AdoType::Currency));
  }
  read.within = Within(read);
  return read;
}

bool OpeningItemsBound::Add(const QString& book, const QString& code, Money debit, Money credit) {
  auto found = sides_.find({book, code});
  if (found == sides_.end()) found = sides_.emplace(std::pair{book, code}, Read(book, code)).first;
  Side& side = found->second;
  side.items.debit += debit;
  side.items.credit += credit;
  if (!side.within) return true;
  side.within = Within(side);
  return side.within;
}

}  // namespace cashier
