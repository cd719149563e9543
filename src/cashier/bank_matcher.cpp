#include "cashier/bank_matcher.h"

#include <array>
#include <functional>
#include <string_view>

#include "cashier/bank_pairing.h"

#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "platform/data/jet_translator.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/data/sqlite_db.h"

namespace cashier {

namespace {

constexpr std::string_view kJournalBytes = "银行日记账";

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

// The lines of the scope; a value of a switch that is off is not read (nothing compares it).
std::vector<MatchLine> ReadLines(sqlite3* db, const ReconciliationScope& scope, const std::array<bool, kMatchSwitches>& switches) {
  data::Statement query(db, data::TranslateJetText(AutoMatchStatement(scope)));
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
  }
  return lines;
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
  return QStringLiteral(
             "SELECT ID,所属窗体,借方金额,贷方金额,日期,摘要,结算方式,结算号 FROM 出纳凭证 "
             "WHERE 所属窗体 IN ('银行日记账','银行对账单') AND %1")
      .arg(ScopeCondition(scope));
}

std::vector<long> AutoMatch(data::Connection& connection, const ReconciliationScope& scope) {
  std::vector<long> ids;
  InOneTransaction(connection, [&] {
    sqlite3* db = connection.handle();
    const std::array<bool, kMatchSwitches> switches = Switches(db);
    ids = MatchedLines(ReadLines(db, scope, switches), switches);
    data::Statement tick(db, QStringLiteral("UPDATE 出纳凭证 SET 勾对='√' WHERE ID=?1"));
    for (const long id : ids) {
      sqlite3_bind_int64(tick.get(), 1, id);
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

void SetTicks(data::Connection& connection, const std::vector<long>& ids, bool tick) {
  const QString update = tick ? QStringLiteral("UPDATE 出纳凭证 SET 勾对='√' WHERE ID=%1")
                              : QStringLiteral("UPDATE 出纳凭证 SET 勾对=NULL WHERE ID=%1");
  InOneTransaction(connection, [&] {
    for (const long id : ids) connection.Execute(update.arg(id));
  });
}

void UntickAll(data::Connection& connection, const ReconciliationScope& scope) {
  InOneTransaction(connection, [&] {
    connection.Execute(QStringLiteral("UPDATE 出纳凭证 SET 勾对=NULL WHERE ") + ScopeCondition(scope));
  });
}

}  // namespace cashier
