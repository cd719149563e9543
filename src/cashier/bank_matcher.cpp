#include "cashier/bank_matcher.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string_view>
#include <unordered_map>

#include "cashier/amounts.h"
#include "cashier/bank_pairing.h"
#include "cashier/opening_balances.h"
#include "cashier/periods.h"
#include "platform/automation/vb_dates.h"

#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "platform/data/jet_translator.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/data/sqlite_db.h"

namespace cashier {

namespace {

constexpr std::string_view kJournalBytes = "银行日记账";

// The columns ReadLines reads, in its order.
constexpr const char* kLineColumns = "SELECT ID,所属窗体,借方金额,贷方金额,日期,摘要,结算方式,结算号 FROM 出纳凭证 ";

// A date of the range as a Jet literal; a text that is no date is refused before it reaches a
// statement.
QString DateLiteral(const QString& text) {
  if (data::JetDateLiteralToText(text).isEmpty()) data::Fail(-1, QStringLiteral("日期“%1”无效。").arg(text));
  return QLatin1Char('#') + text + QLatin1Char('#');
}

// The switches of 对账设置 as the match reads them: a switch is on unless it reads false, so a
// missing row or value demands equal values.
std::array<bool, kMatchSwitches> Switches(sqlite3* db) {
  data::Statement query(db, QStringLiteral("SELECT 日期相同,摘要相同,结算方式相同,结算号相同 FROM 对账设置 LIMIT 1"));
  std::array<bool, kMatchSwitches> on;
  on.fill(true);
  if (query.Step()) {
    for (int s = 0; s < kMatchSwitches; ++s)
      on[s] = sqlite3_column_type(query.get(), s) == SQLITE_NULL || sqlite3_column_double(query.get(), s) != 0;
  }
  return on;
}

// The lines a statement in the columns of AutoMatchStatement reads; a value of a switch that is
// off is not read (nothing compares it).
std::vector<MatchLine> ReadLines(sqlite3* db, const QString& jetStatement, const std::array<bool, kMatchSwitches>& switches) {
  data::Statement query(db, data::TranslateJetText(jetStatement));
  sqlite3_stmt* row = query.get();
  std::vector<MatchLine> lines;
  while (query.Step()) {
    MatchLine& line = lines.emplace_back();
    line.id = long(sqlite3_column_int64(row, 0));
    const auto* book = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
    line.journal = std::string_view(book, size_t(sqlite3_column_bytes(row, 1))) == kJournalBytes;
    line.debit = LineValue::Of(row, 2);
    line.credit = LineValue::Of(row, 3);
    for (int s = 0; s < kMatchSwitches; ++s)
      if (switches[s]) line.values[s] = LineValue::Of(row, 4 + s);
    if (const auto* day = reinterpret_cast<const char*>(sqlite3_column_text(row, 4))) line.day = QByteArray(day, sqlite3_column_bytes(row, 4));
  }
  return lines;
}

// The earliest day a tick made now may clear a line on, as stored text: the first day of the open
// month, so no closed month's statement changes; empty (no floor) in a book without one.
QByteArray TickFloor(data::Connection& connection) {
  const BookPeriods periods = ReadBookPeriods(connection);
  return periods.current.isValid() ? periods.current.toString(QStringLiteral("yyyy-MM-dd")).toUtf8() : QByteArray();
}

// Ticks row ?1, not yet ticked, as cleared on the latest day among ?2, ?3 and its own date
// (as stored dates, the day part alone).
constexpr const char* kTickRow =
    "UPDATE 出纳凭证 SET 勾对='√',勾对日期=substr(MAX(IFNULL(日期,''),?2,?3),1,10) WHERE ID=?1 AND 勾对 IS NULL";

void BindText(sqlite3_stmt* stmt, int index, const QByteArray& text) {
  sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

QString DayText(const automation::Variant& value) {
  return automation::FromOleDate(value.toDate()).date().toString(QStringLiteral("yyyy-MM-dd"));
}

// The refusal of taking the ticks off the rows `where` (a condition in the program's SQL): a row
// cleared before the open month, on its tick's day or, ticked by an older program, on its own date,
// is counted cleared in the closed months' statements.
QString RefusalOfUnticking(data::Connection& connection, const QString& where) {
  const BookPeriods periods = ReadBookPeriods(connection);
  if (!periods.start.isValid() || !periods.current.isValid() || periods.current <= periods.start) return QString();
  const QString open = QLatin1Char('#') + periods.current.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('#');
  const auto rows = connection.Execute(
      QStringLiteral("SELECT 所属窗体,日期,勾对日期 FROM 出纳凭证 WHERE 勾对 IS NOT NULL AND (勾对日期<%1 OR (勾对日期 IS NULL AND 日期<%1)) AND (%2) ORDER BY ID")
          .arg(open, where));
  int count = 0;
  QDate first;
  QString line;
  for (; !rows->Eof(); rows->MoveNext()) {
    const automation::Variant date = rows->Fields().Item(1).Value(), cleared = rows->Fields().Item(2).Value();
    const automation::Variant& day = cleared.isNull() || cleared.isEmpty() ? date : cleared;
    const QDate clearedOn = automation::FromOleDate(day.toDate()).date();
    ++count;
    if (!first.isValid() || clearedOn < first) {
      first = clearedOn;
      line = DayText(date) + QStringLiteral("的") + rows->Fields().Item(0).Value().toString() + QStringLiteral("凭证");
    }
  }
  rows->Close();
  if (count == 0) return QString();
  if (count > 1) line += QStringLiteral("等%1条记录").arg(count);
  return QStringLiteral("期间%1已结账，%2的勾对在这些期间已核销，取消勾对会改变这些期间的银行存款余额调节表，不能取消！")
      .arg(ClosedMonthsFrom(periods, first), line);
}

// The refusal of taking the ticks off the rows `where` when that would leave their partners
// ticked. The lines one tick made here cleared on one day balance together (a journal debit
// against the bank's credit, 60.00 and 40.00 against 100.00), so the lines taken off must balance
// account by account and day by day: a line left cleared without its partner breaks every later
// statement. Ticks of an older program kept no day and no partner, and are not judged.
QString PartnerRefusal(data::Connection& connection, const QString& where) {
  const auto rows = connection.Execute(
      QStringLiteral("SELECT 账户代码,勾对日期,所属窗体,日期,借方金额,贷方金额 FROM 出纳凭证 WHERE 勾对 IS NOT NULL AND 勾对日期 IS NOT NULL AND (%1) "
                     "ORDER BY ID")
          .arg(where));
  struct Day {
    Money net = 0;  // the debits less the credits of both books: nothing once they balance
    QStringList lines;
  };
  std::map<std::pair<QString, QDate>, Day> days;
  for (; !rows->Eof(); rows->MoveNext()) {
    const auto value = [&](int i) { return rows->Fields().Item(i).Value(); };
    Day& d = days[{value(0).toString(), automation::FromOleDate(value(1).toDate()).date()}];
    d.net += MoneyOf(value(4)) - MoneyOf(value(5));
    d.lines << DayText(value(3)) + QStringLiteral("的") + value(2).toString() + QStringLiteral("凭证");
  }
  rows->Close();
  for (const auto& [key, d] : days) {
    if (d.net == 0) continue;
    return QStringLiteral("%1与其他记录在%2一起勾对核销，只取消一方会使银行存款余额调节表不平衡，请同时选中与之勾对的记录再取消勾对！")
        .arg(d.lines.join(QStringLiteral("、")), key.second.toString(QStringLiteral("yyyy-MM-dd")));
  }
  return QString();
}

// Why the ticks of the rows `where` may not come off, or empty.
QString UntickingRefusal(data::Connection& connection, const QString& where) {
  const QString closed = RefusalOfUnticking(connection, where);
  return closed.isEmpty() ? PartnerRefusal(connection, where) : closed;
}

QString IdList(const std::vector<long>& ids) {
  QStringList list;
  for (const long id : ids) list << QString::number(id);
  return list.join(QLatin1Char(','));
}

// The refusal of a manual match whose lines `unbalanced` (among `lines`) balance in no group;
// `skipped` marked lines were ticked already and kept their ticks.
QString UnbalancedRefusal(const std::vector<MatchLine>& lines, const std::vector<long>& unbalanced, size_t skipped) {
  QStringList named;
  for (const MatchLine& line : lines) {
    if (!std::binary_search(unbalanced.begin(), unbalanced.end(), line.id)) continue;
    const bool debit = !line.debit.IsNull() && line.debit.real != 0;
    const double amount = debit ? line.debit.real : line.credit.IsNull() ? 0 : line.credit.real;
    named << QStringLiteral("%1的%2凭证（%3%4）")
                 .arg(QString::fromUtf8(line.day.left(10)), line.journal ? QStringLiteral("银行日记账") : QStringLiteral("银行对账单"),
                      debit ? QStringLiteral("借方") : QStringLiteral("贷方"), AmountText(Money(std::llround(amount * kMoneyUnit))));
  }
  QString text = QStringLiteral("%1在所选的未勾对记录中找不到金额相等的对应记录，不能手工对账！").arg(named.join(QStringLiteral("、")));
  if (skipped > 0) text += QStringLiteral("所选记录中有%1条已勾对，已勾对的记录保持原来的勾对，不参与本次对账。").arg(skipped);
  return text;
}

void InOneTransaction(data::Connection& connection, const std::function<void()>& work) {
  connection.BeginTrans();
  try {
    work();
  } catch (...) {
    connection.RollbackTrans();
    throw;
  }
  connection.CommitTrans();
}

}  // namespace

QString TickFilter(const QString& c1) {
  // Only the two switch texts are known; any other text goes into no statement.
  return c1 == QStringLiteral("FALSE") ? QStringLiteral(" AND 勾对 IS NULL") : QString();
}

QString ScopeCondition(const ReconciliationScope& scope, const QString& alias) {
  const QString prefix = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
  QString filter = TickFilter(scope.c1);
  filter.replace(QStringLiteral("勾对"), prefix + QStringLiteral("勾对"));
  return QStringLiteral("%1账户代码=%2 AND %1日期 BETWEEN %3 AND %4%5")
      .arg(prefix, data::SqlText(scope.MyAcc), DateLiteral(scope.BeginDate), DateLiteral(scope.EndDate), filter);
}

QString AutoMatchStatement(const ReconciliationScope& scope) {
  // Ticked lines keep their partners: they take part neither as lines nor as counterparts.
  ReconciliationScope unticked = scope;
  unticked.c1 = QStringLiteral("FALSE");
  return QString::fromUtf8(kLineColumns) + QStringLiteral("WHERE 所属窗体 IN ('银行日记账','银行对账单') AND ") + ScopeCondition(unticked);
}

std::vector<long> AutoMatch(data::Connection& connection, const ReconciliationScope& scope) {
  std::vector<long> ids;
  InOneTransaction(connection, [&] {
    sqlite3* db = connection.handle();
    const std::array<bool, kMatchSwitches> switches = Switches(db);
    const std::vector<MatchLine> lines = ReadLines(db, AutoMatchStatement(scope), switches);
    std::unordered_map<long, QByteArray> days;
    for (const MatchLine& line : lines) days.emplace(line.id, line.day);
    const QByteArray floor = TickFloor(connection);
    data::Statement tick(db, QString::fromUtf8(kTickRow));
    for (const MatchedPair& pair : MatchedPairs(lines, switches)) {
      ids.push_back(pair.id);
      sqlite3_bind_int64(tick.get(), 1, pair.id);
      BindText(tick.get(), 2, days[pair.partner]);
      BindText(tick.get(), 3, floor);
      tick.Step();
      sqlite3_reset(tick.get());
    }
  });
  return ids;
}

QString ManualMatchRefusal(const MarkedTotals& totals) {
  if (totals.statementDebit != totals.journalCredit) {
    return QStringLiteral("银行对账单的借方金额为：%1，银行日记账的贷方金额为：%2，两者不相等！")
        .arg(AmountText(totals.statementDebit), AmountText(totals.journalCredit));
  }
  if (totals.statementCredit != totals.journalDebit) {
    return QStringLiteral("银行对账单的贷方金额为：%1，银行日记账的借方金额为：%2，两者不相等！")
        .arg(AmountText(totals.statementCredit), AmountText(totals.journalDebit));
  }
  return QString();
}

QString UntickRefusal(data::Connection& connection, const std::vector<long>& ids) {
  return ids.empty() ? QString() : UntickingRefusal(connection, QStringLiteral("ID IN (%1)").arg(IdList(ids)));
}

QString UntickAllRefusal(data::Connection& connection, const ReconciliationScope& scope) {
  return UntickingRefusal(connection, ScopeCondition(scope));
}

QString SetTicks(data::Connection& connection, const std::vector<long>& ids, bool tick) {
  QString refusal;
  InOneTransaction(connection, [&] {
    if (!tick) {
      refusal = UntickRefusal(connection, ids);
      if (refusal.isEmpty())
        for (const long id : ids) connection.Execute(QStringLiteral("UPDATE 出纳凭证 SET 勾对=NULL,勾对日期=NULL WHERE ID=%1").arg(id));
      return;
    }
    if (ids.empty()) return;
    // Only the marked lines not yet ticked take part: a ticked line keeps its partner and its day.
    // Each clears with its own partner: the pairs each on their later date, the lines that pair
    // no other way in their smallest balanced groups, each group on its latest date.
    sqlite3* db = connection.handle();
    std::array<bool, kMatchSwitches> noSwitches;
    noSwitches.fill(false);
    const std::vector<MatchLine> lines = ReadLines(
        db, QString::fromUtf8(kLineColumns) + QStringLiteral("WHERE 勾对 IS NULL AND ID IN (%1) ORDER BY ID").arg(IdList(ids)), noSwitches);
    std::unordered_map<long, QByteArray> days, clearsOn;
    for (const MatchLine& line : lines) days.emplace(line.id, line.day);
    for (const MatchedPair& pair : OneToOnePairs(lines)) clearsOn.emplace(pair.id, std::max(days[pair.id], days[pair.partner]));
    std::vector<MatchLine> rest;
    for (const MatchLine& line : lines)
      if (!clearsOn.count(line.id)) rest.push_back(line);
    const LineGroups groups = BalancedGroups(rest);
    if (!groups.unbalanced.empty()) {
      refusal = UnbalancedRefusal(rest, groups.unbalanced, ids.size() - lines.size());
      return;
    }
    for (const std::vector<long>& group : groups.groups) {
      QByteArray latest;
      for (const long id : group) latest = std::max(latest, days[id]);
      for (const long id : group) clearsOn.emplace(id, latest);
    }
    const QByteArray floor = TickFloor(connection);
    data::Statement update(db, QString::fromUtf8(kTickRow));
    for (const MatchLine& line : lines) {
      sqlite3_bind_int64(update.get(), 1, line.id);
      BindText(update.get(), 2, clearsOn[line.id]);
      BindText(update.get(), 3, floor);
      update.Step();
      sqlite3_reset(update.get());
    }
  });
  return refusal;
}

QString UntickAll(data::Connection& connection, const ReconciliationScope& scope) {
  QString refusal;
  InOneTransaction(connection, [&] {
    refusal = UntickAllRefusal(connection, scope);
    if (refusal.isEmpty()) connection.Execute(QStringLiteral("UPDATE 出纳凭证 SET 勾对=NULL,勾对日期=NULL WHERE ") + ScopeCondition(scope));
  });
  return refusal;
}

}  // namespace cashier
