#pragma once
// A first account set of its own for each cashier test, started in January 2016, with helpers
// that write and read it through connections of their own.

#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "cashier/bank_matcher.h"
#include "cashier/ledger_queries.h"
#include "platform/automation/variant.h"

namespace cashier {
class Frm出纳管理_数据录入;
}
namespace data {
class Connection;
}

namespace cashier_test {

class AccountSetTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  QString Path() const { return path_; }
  QString ConnectionString() const;
  std::shared_ptr<data::Connection> Connect() const;
  void Exec(const QString& sql) const;
  automation::Variant Scalar(const QString& sql) const;
  long Count(const QString& where = QString()) const;  // rows of 出纳凭证
  // The steps of SQLite's plan for a statement in the program's SQL (EXPLAIN QUERY PLAN).
  QStringList QueryPlan(const QString& jetStatement) const;

  // A row of 出纳凭证 written directly: book, account, date, debit and credit ("" for Null).
  void AddVoucher(const QString& book, const QString& code, const QDate& date, const QString& debit, const QString& credit) const;
  // An account of 账户管理: kind "现金" or "银行存款", opening balances as SQL numbers.
  void AddAccount(const QString& kind, const QString& code, const QString& name, const QString& journalOpening,
                  const QString& statementOpening, bool enabled = true) const;
  // The main window on this account set, its status bar at `period` ("2016年01月") and, when given, `user`.
  void ShowInFrame(const QString& period, const QString& user = QString()) const;
  // Moves 当前期间 (closing) to the month of `date`.
  void SetCurrentPeriod(const QDate& date) const;

  // The account set starts in this month.
  static QDate StartDay() { return QDate(2016, 1, 1); }

 private:
  QTemporaryDir dir_;
  QString path_;
  std::shared_ptr<data::Connection> keep_;
};

// A report as the program built it, for the independent reckoning of reference/ledger_reference.py.
struct ReferenceCase {
  cashier::ReportKind kind;
  cashier::ReportFilter filter;
  int accountKind = 1;
  bool mayBeEmpty = false;  // a list that may rightly be empty (otherwise an empty one is a fixture's fault)
};
// One command of the bank reconciliation as it ran, for the reckoning to work out the day each
// tick cleared its line: 自动 over a scope, 手工, 取消 or 全消, or 旧勾对 (lines ticked as an older
// program ticked, without a day); `open` is the open month then, as 当前期间 reads ("2016年03月").
struct TickCommand {
  QString command;
  QString open;
  std::vector<long> ids;              // 手工, 取消, 旧勾对
  cashier::ReconciliationScope scope;  // 自动, 全消
};

// Builds every case on the account set at `path`, hands the tables to the reckoning and returns
// what it reports when it finds differences; empty when every cell agrees. With `ticks`, the
// reckoning works out each tick's day from the commands and checks the stored one against it;
// without, ticks are as the fixture wrote them.
QString ReferenceDifferences(const QString& path, const std::vector<ReferenceCase>& cases,
                             const std::optional<std::vector<TickCommand>>& ticks = std::nullopt);

// Closes an entry window shown in the frame (its rows dropped unasked) and deletes it; null does nothing.
void CloseEntryWindow(cashier::Frm出纳管理_数据录入* entry);

}  // namespace cashier_test
