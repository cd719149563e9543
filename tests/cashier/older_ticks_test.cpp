// An account set written the way the previous version wrote it: that version allowed a ticked line's
// partner to be deleted and its amount changed, so its sets can hold ticks that no longer balance.
// Opened by the program, every such tick can be taken off (取消 of the line, the rest of its day that
// balances with nothing coming off with it and named; 全消), the statements then balance on every
// day, and the lines can be corrected again. The program's guards, brought up to date on opening,
// keep a ticked line's account from then on, but let a recode of the whole account through.

#include <QDate>
#include <sqlite3.h>

#include "cashier/account_store.h"
#include "cashier/bank_matcher.h"
#include "cashier/cashier_fixture.h"
#include "cashier/opening_balances.h"
#include "cashier/periods.h"
#include "cashier/statement_identity.h"
#include "cashier/voucher_batch.h"
#include "cashier/voucher_rows.h"
#include "frame/account_schema.h"
#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/data/sqlite_db.h"

namespace {

using namespace cashier;

const QString kAccount = QStringLiteral("100201");
const QString kJournal = QStringLiteral("银行日记账"), kStatement = QStringLiteral("银行对账单");

class OlderTicks : public cashier_test::AccountSetTest {
 protected:
  // 100201 opens at 10,000.00 in both books; March is open. What the previous version left:
  //  - 80.00 received 03-01 and 100.00 received 03-02, both credited by the bank on 03-03 and ticked
  //    (two pairs cleared on 03-03); then the bank's 100.00 line deleted: the receipt stands ticked alone;
  //  - a cheque of 250.00 written 03-05 the bank paid 03-07, ticked; then the bank's line typed over
  //    as 205.00;
  //  - 60.00 and 40.00 received 03-08 and 03-09, banked as 100.00 on 03-10 and ticked as one
  //    group; then the 40.00 receipt deleted;
  //  - 30.00 paid 03-12 the bank debited 03-12, ticked, and left alone.
  void WriteAsThePreviousVersion() {
    AddAccount(QStringLiteral("银行存款"), kAccount, QStringLiteral("工行"), QStringLiteral("10000"), QStringLiteral("10000"));
    SetCurrentPeriod(QDate(2016, 3, 1));
    const auto connection = Connect();
    // That version had no guards in the account set.
    data::ExecSql(connection->handle(), QStringLiteral("DROP TRIGGER TR_出纳凭证_已勾对修改"));
    data::ExecSql(connection->handle(), QStringLiteral("DROP TRIGGER TR_出纳凭证_已勾对删除"));
    connection->Close();
    j80_ = Ticked(kJournal, "2016-03-01", "80", "", "2016-03-03");
    s80_ = Ticked(kStatement, "2016-03-03", "", "80", "2016-03-03");
    j100_ = Ticked(kJournal, "2016-03-02", "100", "", "2016-03-03");
    const long s100 = Ticked(kStatement, "2016-03-03", "", "100", "2016-03-03");
    j250_ = Ticked(kJournal, "2016-03-05", "", "250", "2016-03-07");
    s250_ = Ticked(kStatement, "2016-03-07", "250", "", "2016-03-07");
    j60_ = Ticked(kJournal, "2016-03-08", "60", "", "2016-03-10");
    const long j40 = Ticked(kJournal, "2016-03-09", "40", "", "2016-03-10");
    s100b_ = Ticked(kStatement, "2016-03-10", "", "100", "2016-03-10");
    j30_ = Ticked(kJournal, "2016-03-12", "", "30", "2016-03-12");
    s30_ = Ticked(kStatement, "2016-03-12", "30", "", "2016-03-12");
    Exec(QStringLiteral("DELETE * FROM 出纳凭证 WHERE ID=%1").arg(s100));
    Exec(QStringLiteral("UPDATE 出纳凭证 SET 借方金额=205 WHERE ID=%1").arg(s250_));
    Exec(QStringLiteral("DELETE * FROM 出纳凭证 WHERE ID=%1").arg(j40));
  }

  long Ticked(const QString& book, const char* day, const char* debit, const char* credit, const char* cleared) {
    AddVoucher(book, kAccount, QDate::fromString(QString::fromUtf8(day), Qt::ISODate), QString::fromUtf8(debit), QString::fromUtf8(credit));
    const long id = Scalar(QStringLiteral("SELECT MAX(ID) FROM 出纳凭证")).toLong();
    Exec(QStringLiteral("UPDATE 出纳凭证 SET 会计期间=2016.03,过账='√',勾对='√',勾对日期=#%1# WHERE ID=%2").arg(QString::fromUtf8(cleared)).arg(id));
    return id;
  }

  // The set opened as the program opens one: its schema brought up to date.
  std::shared_ptr<data::Connection> Open() const {
    auto connection = Connect();
    frame::UpgradeAccountSchema(*connection);
    return connection;
  }

  std::vector<long> TickedIds() const {
    std::vector<long> ids;
    const auto connection = Connect();
    const auto rs = connection->Execute(QStringLiteral("SELECT ID FROM 出纳凭证 WHERE 勾对 IS NOT NULL ORDER BY ID"));
    for (; !rs->Eof(); rs->MoveNext()) ids.push_back(rs->Fields().Item(0).Value().toLong());
    connection->Close();
    return ids;
  }

  QString Identity(data::Connection& connection) const {
    return cashier_test::StatementIdentityBreaks(connection, kAccount, QDate(2016, 3, 1), QDate(2016, 3, 31));
  }

  long j80_ = 0, s80_ = 0, j100_ = 0, j250_ = 0, s250_ = 0, j60_ = 0, s100b_ = 0, j30_ = 0, s30_ = 0;
};

TEST_F(OlderTicks, EveryTickComesOffByCancelAndTheStatementsThenBalance) {
  WriteAsThePreviousVersion();
  const auto connection = Open();
  // As written, the statements of 03-03 on are out by the deleted and the changed lines.
  EXPECT_NE(Identity(*connection).toStdString(), "");

  struct Step {
    const char* what;
    std::vector<long> marked;
    std::vector<long> tickedAfter;
    const char* notice;
  };
  const std::vector<Step> steps = {
      {"the receipt whose partner is gone comes off alone: the other pair of its day still balances", {j100_},
       {j80_, s80_, j250_, s250_, j60_, s100b_, j30_, s30_}, ""},
      {"the cheque comes off with the bank's line of another amount, which is named", {j250_}, {j80_, s80_, j60_, s100b_, j30_, s30_},
       "2016-03-07的银行对账单凭证（借方205.00）与所选记录同日勾对核销，其勾对已不平衡（与之勾对的记录已删除或金额已改动），已一并取消勾对。"},
      {"the deposit comes off with the receipt left of its group", {s100b_}, {j80_, s80_, j30_, s30_},
       "2016-03-08的银行日记账凭证（借方60.00）与所选记录同日勾对核销，其勾对已不平衡（与之勾对的记录已删除或金额已改动），已一并取消勾对。"},
      {"a pair that balances comes off with both lines marked", {j80_, s80_}, {j30_, s30_}, ""},
      {"and so does the last", {j30_, s30_}, {}, ""},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    QString notice;
    EXPECT_EQ(SetTicks(*connection, step.marked, false, &notice), QString());
    EXPECT_EQ(notice, QString::fromUtf8(step.notice));
    EXPECT_EQ(TickedIds(), step.tickedAfter);
  }
  EXPECT_EQ(Identity(*connection).toStdString(), "");
  // Unticked, the stranded receipt can be corrected again: the accountant books the bank's 100.00
  // against it anew.
  VoucherBatch batch(connection, QStringLiteral("银行日记账录入"));
  batch.Open(QString::number(j100_));
  batch.SetText(1, k日期, QStringLiteral("2016-03-04"));
  const VoucherBatch::Check check = batch.CheckRows(ReadBookPeriods(*connection));
  EXPECT_TRUE(check.passed) << check.warning.toStdString();
  if (check.passed) batch.Write();
  connection->Close();
}

// What the previous version left where nothing was deleted or changed: 100.00 and 50.00 received
// 03-01 and 03-02, banked as 150.00 on 03-03 and ticked as one group on 03-03, then the bank's line
// ticked anew on 03-05. The day 03-03 no longer balances, but every line is there with its amount:
// the notice names the re-pairing, not a deleted partner.
TEST_F(OlderTicks, ALineTickedAnewOnAnotherDayIsNamedAsSuch) {
  AddAccount(QStringLiteral("银行存款"), kAccount, QStringLiteral("工行"), QStringLiteral("10000"), QStringLiteral("10000"));
  SetCurrentPeriod(QDate(2016, 3, 1));
  const long j100 = Ticked(kJournal, "2016-03-01", "100", "", "2016-03-03");
  Ticked(kJournal, "2016-03-02", "50", "", "2016-03-03");
  Ticked(kStatement, "2016-03-03", "", "150", "2016-03-05");
  const auto connection = Open();
  QString notice;
  EXPECT_EQ(SetTicks(*connection, {j100}, false, &notice), QString());
  EXPECT_EQ(notice, QStringLiteral("2016-03-02的银行日记账凭证（借方50.00）与所选记录同日勾对核销，其勾对已不平衡（与之勾对的记录已在其他日期另行勾对），已一并取消勾对。"));
  connection->Close();
}

TEST_F(OlderTicks, UntickAllTakesEveryTickOffTheMonth) {
  WriteAsThePreviousVersion();
  const auto connection = Open();
  EXPECT_EQ(UntickAllRefusal(*connection, {kAccount, QStringLiteral("2016-03-01"), QStringLiteral("2016-03-31"), QStringLiteral("TRUE")}), QString());
  QString notice;
  EXPECT_EQ(UntickAll(*connection, {kAccount, QStringLiteral("2016-03-01"), QStringLiteral("2016-03-31"), QStringLiteral("TRUE")}, &notice), QString());
  EXPECT_EQ(notice, QString()) << "every line of the month was asked for";
  EXPECT_EQ(TickedIds(), std::vector<long>());
  EXPECT_EQ(Identity(*connection).toStdString(), "");
  connection->Close();
}

// 全消 of the first days alone takes the cheque's day whole: its bank line of 03-07, past the range,
// balances with nothing once the cheque is off, and comes off with it.
TEST_F(OlderTicks, UntickAllOfPartOfAGroupTakesWhatIsLeftOfItToo) {
  WriteAsThePreviousVersion();
  const auto connection = Open();
  QString notice;
  EXPECT_EQ(UntickAll(*connection, {kAccount, QStringLiteral("2016-03-05"), QStringLiteral("2016-03-06"), QStringLiteral("TRUE")}, &notice), QString());
  EXPECT_EQ(notice, QStringLiteral("2016-03-07的银行对账单凭证（借方205.00）与所选记录同日勾对核销，其勾对已不平衡（与之勾对的记录已删除或金额已改动），已一并取消勾对。"));
  EXPECT_EQ(TickedIds(), (std::vector<long>{j80_, s80_, j100_, j60_, s100b_, j30_, s30_}));
  connection->Close();
}

// A set of the last version holds guards that left 账户代码 open. Opened, its guards are brought up to
// date once: a ticked line keeps its account, whatever road writes it, until the whole account is
// recoded.
TEST_F(OlderTicks, OpeningGuardsTheAccountOfATickedLineAndARecodeOfTheWholeAccountPasses) {
  AddAccount(QStringLiteral("银行存款"), kAccount, QStringLiteral("工行"), QStringLiteral("10000"), QStringLiteral("10000"));
  AddAccount(QStringLiteral("银行存款"), QStringLiteral("100202"), QStringLiteral("建行"), QStringLiteral("0"), QStringLiteral("0"), false);
  SetCurrentPeriod(QDate(2016, 3, 1));
  {
    const auto connection = Connect();
    data::ExecSql(connection->handle(), QStringLiteral("DROP TRIGGER TR_出纳凭证_已勾对修改"));
    data::ExecSql(connection->handle(), QStringLiteral(
        "CREATE TRIGGER TR_出纳凭证_已勾对修改 BEFORE UPDATE OF 所属窗体,日期,借方金额,贷方金额 ON 出纳凭证 "
        "WHEN OLD.勾对 IS NOT NULL AND (OLD.所属窗体 IS NOT NEW.所属窗体 OR substr(OLD.日期,1,10) IS NOT substr(NEW.日期,1,10) "
        "OR IFNULL(OLD.借方金额,0)<>IFNULL(NEW.借方金额,0) OR IFNULL(OLD.贷方金额,0)<>IFNULL(NEW.贷方金额,0)) "
        "BEGIN SELECT RAISE(ABORT,'凭证已勾对，请先取消勾对！'); END"));
    connection->Close();
  }
  const long j = Ticked(kJournal, "2016-03-05", "", "250", "2016-03-07");
  const long s = Ticked(kStatement, "2016-03-07", "250", "", "2016-03-07");
  auto connection = Open();
  const auto schemaVersion = [&] {
    data::Statement query(connection->handle(), QStringLiteral("PRAGMA schema_version"));
    query.Step();
    return sqlite3_column_int64(query.get(), 0);
  };
  const auto before = schemaVersion();
  frame::UpgradeAccountSchema(*connection);
  EXPECT_EQ(schemaVersion(), before) << "a second opening rewrites no guard";
  const auto script = [&](const QString& sql) {
    try {
      connection->Execute(sql);
      return QStringLiteral("done");
    } catch (const data::DataError& error) {
      return error.description();
    }
  };
  EXPECT_EQ(script(QStringLiteral("UPDATE 出纳凭证 SET 账户代码='100202' WHERE ID=%1").arg(j)), QStringLiteral("凭证已勾对，请先取消勾对！"));
  EXPECT_EQ(script(QStringLiteral("UPDATE 出纳凭证 SET 账户代码='100202' WHERE 勾对 IS NOT NULL")), QStringLiteral("凭证已勾对，请先取消勾对！"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM 出纳凭证 WHERE 账户代码='100201' AND ID IN (%1,%2)").arg(j).arg(s)).toLong(), 2);
  const QString march = cashier_test::StatementsText(*connection, kAccount, QDate(2016, 3, 1), QDate(2016, 3, 31));

  // 账户管理 recodes the account: its lines, ticked ones too, go with it, and its statements read as before.
  const auto account = connection->Execute(QStringLiteral("SELECT ID FROM 账户管理 WHERE 账户代码='100201'"));
  const int id = int(account->Fields().Item(0).Value().toLong());
  account->Close();
  const std::optional<StoredAccount> stored = LoadAccount(*connection, id);
  ASSERT_TRUE(stored.has_value());
  Exec(QStringLiteral("UPDATE 账户管理 SET 启用='' WHERE ID=%1").arg(id));
  AccountInput input{stored->kind, QStringLiteral("100209"), stored->name, stored->currency, stored->bank.value_or(QString()),
                     stored->bankAccount.value_or(QString()), QStringLiteral("10000"), QStringLiteral("10000"), stored->startDate};
  EXPECT_EQ(SaveAccount(*connection, id, input), QString());
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM 出纳凭证 WHERE 账户代码='100209' AND 勾对='√'")).toLong(), 2);
  EXPECT_EQ(cashier_test::StatementsText(*connection, QStringLiteral("100209"), QDate(2016, 3, 1), QDate(2016, 3, 31)), march);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM 出纳凭证 WHERE 账户代码='100201'")).toLong(), 0) << "no line is left under the old code";
  EXPECT_EQ(cashier_test::StatementIdentityBreaks(*connection, QStringLiteral("100209"), QDate(2016, 3, 1), QDate(2016, 3, 31)).toStdString(), "");
  connection->Close();
}

}  // namespace
