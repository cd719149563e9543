#include "cashier/bank_matcher.h"

#include <functional>

#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "platform/data/jet_translator.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"

namespace cashier {

namespace {

// A date of the range as a Jet literal; a text that is no date is refused before it reaches a
// statement.
QString DateLiteral(const QString& text) {
  if (data::JetDateLiteralToText(text).isEmpty()) data::Fail(-1, QStringLiteral("日期“%1”无效。").arg(text));
  return QLatin1Char('#') + text + QLatin1Char('#');
}

// Every pair of a line (出纳凭证1) and a counterpart (出纳凭证2) of the other book in the opposite
// direction with the same amount, both within the scope.
QString PairSet(const ReconciliationScope& scope) {
  const QString one = QStringLiteral(
      "(出纳凭证1.借方金额=出纳凭证2.贷方金额 AND 出纳凭证1.借方金额<>0 AND 出纳凭证1.所属窗体='%1' AND 出纳凭证2.所属窗体='%2')");
  const QString two = QStringLiteral(
      "(出纳凭证1.贷方金额=出纳凭证2.借方金额 AND 出纳凭证2.借方金额<>0 AND 出纳凭证1.所属窗体='%1' AND 出纳凭证2.所属窗体='%2')");
  const QString journal = QStringLiteral("银行日记账"), statement = QStringLiteral("银行对账单");
  return QStringLiteral(
             "出纳凭证 AS 出纳凭证1 INNER JOIN 出纳凭证 AS 出纳凭证2 ON %1 OR %2 OR %3 OR %4 "
             "WHERE (ABS(出纳凭证1.借方金额)>0 OR ABS(出纳凭证1.贷方金额)>0) AND %5 AND %6")
      .arg(one.arg(journal, statement), two.arg(journal, statement), one.arg(statement, journal),
           two.arg(statement, journal), ScopeCondition(scope, QStringLiteral("出纳凭证1")),
           ScopeCondition(scope, QStringLiteral("出纳凭证2")));
}

// An option of 对账设置 that, when set, demands equal values of the two lines.
QString Option(const QString& column, const QString& field) {
  return QStringLiteral("not((SELECT %1 FROM 对账设置) AND(%2<>%3))").arg(column, field + QLatin1Char('1'), field + QLatin1Char('2'));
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
  const QString pairs = PairSet(scope);
  const QString a = QStringLiteral(
                        "[SELECT 出纳凭证1.ID,出纳凭证1.勾对,出纳凭证1.账户代码,出纳凭证1.日期,"
                        "出纳凭证1.日期 AS 日期1,出纳凭证2.日期 AS 日期2,出纳凭证1.摘要 AS 摘要1,出纳凭证2.摘要 AS 摘要2,"
                        "出纳凭证1.结算方式 AS 结算方式1,出纳凭证2.结算方式 AS 结算方式2,"
                        "出纳凭证1.结算号 AS 结算号1,出纳凭证2.结算号 AS 结算号2 FROM %1 ORDER BY 出纳凭证1.ID]. AS a")
                        .arg(pairs);
  const QString b = QStringLiteral(
                        "[SELECT 出纳凭证1.ID FROM %1 GROUP BY 出纳凭证1.ID HAVING COUNT(出纳凭证1.ID)=1 "
                        "ORDER BY 出纳凭证1.ID]. AS b")
                        .arg(pairs);
  return QStringLiteral("SELECT a.ID FROM %1 INNER JOIN %2 ON a.ID=b.ID WHERE %3 AND %4 AND %5 AND %6 AND %7")
      .arg(a, b, Option(QStringLiteral("日期相同"), QStringLiteral("日期")),
           Option(QStringLiteral("摘要相同"), QStringLiteral("摘要")),
           Option(QStringLiteral("结算方式相同"), QStringLiteral("结算方式")),
           Option(QStringLiteral("结算号相同"), QStringLiteral("结算号")), ScopeCondition(scope, QStringLiteral("a")));
}

std::vector<long> AutoMatch(data::Connection& connection, const ReconciliationScope& scope) {
  std::vector<long> ids;
  InOneTransaction(connection, [&] {
    const auto found = connection.Execute(AutoMatchStatement(scope));
    for (; !found->Eof(); found->MoveNext()) ids.push_back(found->Fields().Item(0).Value().toLong());
    found->Close();
    for (const long id : ids) connection.Execute(QStringLiteral("UPDATE 出纳凭证 SET 勾对='√' WHERE ID=%1").arg(id));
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
