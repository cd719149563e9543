// The entry window's batch on a real account set: rows added, checked, written together or not
// at all, corrected.

#include "cashier/cashier_fixture.h"
#include "cashier/opening_balances.h"
#include "cashier/voucher_batch.h"
#include "cashier/voucher_rows.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"

namespace {

using cashier::VoucherBatch;

// The batches and the period lookup of a test share one connection, opened after the account set
// exists. Results are read back through the fixture's Scalar(), Count() and Exec(), so the tests
// compare what was stored and not only what the batch holds.
class Batch : public cashier_test::AccountSetTest {
 protected:
  void SetUp() override {
    AccountSetTest::SetUp();
    connection_ = Connect();
  }
  std::unique_ptr<VoucherBatch> Open(const QString& caption, const QString& id = QString()) {
    // An empty ID starts a batch without rows; a stored row's ID loads that row for correction.
    auto batch = std::make_unique<VoucherBatch>(connection_, caption);
    batch->Open(id);
    return batch;
  }
  // Adds a row and types its cells: column name → text.
  void Line(VoucherBatch& batch, const std::vector<std::pair<int, QString>>& cells) {
    // Account, user and 20 May 2016 are the row's defaults, and a typed 日期 replaces the day. The
    // row just added has the number Count(), as rows count from 1.
    batch.AddRow(QStringLiteral("1002"), QStringLiteral("张会计"), QDate(2016, 5, 20));
    for (const auto& [field, text] : cells) ASSERT_TRUE(batch.SetText(batch.Count(), field, text)) << text.toStdString();
  }
  // Read afresh at each call, so a test that moves the current period with SetCurrentPeriod() sees
  // it in the next check.
  cashier::BookPeriods Periods() { return cashier::ReadBookPeriods(*connection_); }
  std::shared_ptr<data::Connection> connection_;
};

TEST_F(Batch, NewRowsCarryBookAccountUserDateAndLineNumber) {
  auto batch = Open(QStringLiteral("现金日记账录入"));
  for (int i = 0; i < 3; ++i) batch->AddRow(QStringLiteral("1001"), QStringLiteral("张会计"), QDate(2016, 5, 20));
  auto rs = batch->Records();
  int n = 0;
  for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
    ++n;
    // Line numbers must run 1, 2, 3 in the order the rows were added.
    EXPECT_EQ(rs->Fields().Item(QStringLiteral("序号")).Value().toLong(), n);
    EXPECT_EQ(rs->Fields().Item(QStringLiteral("所属窗体")).Value().toString(), QStringLiteral("现金日记账"));
    EXPECT_EQ(rs->Fields().Item(QStringLiteral("账户代码")).Value().toString(), QStringLiteral("1001"));
    EXPECT_EQ(rs->Fields().Item(QStringLiteral("制单人")).Value().toString(), QStringLiteral("张会计"));
    EXPECT_EQ(cashier::FieldDisplayText(cashier::k日期, rs->Fields().Item(QStringLiteral("日期")).Value()), QStringLiteral("2016-05-20"));
    // An amount starts as Null, not as zero. The difference matters to the row check, where a zero
    // amount counts as given and a Null one does not.
    EXPECT_TRUE(rs->Fields().Item(QStringLiteral("借方金额")).Value().isNull());
    EXPECT_EQ(rs->Fields().Item(QStringLiteral("摘要")).Value().toString(), QString());
  }
  // Without this count an empty recordset would skip the loop and pass.
  EXPECT_EQ(n, 3);
}

TEST_F(Batch, OpeningItemsAreDatedBeforeTheAccountsStart) {
  Exec(QStringLiteral("INSERT INTO 账户管理 (账户类别,账户代码,账户名称,启用日期) VALUES ('银行存款','1002','基本户',#2016-03-15#)"));
  // The start of 15 March makes 29 February, the last day of the month before, the expected date
  // for both rows, whatever entry day is passed in.
  auto bankSide = Open(QStringLiteral("银行期初未达账录入"));
  bankSide->AddRow(QStringLiteral("1002"), QStringLiteral("张会计"), QDate(2016, 5, 20));
  bankSide->AddRow(QStringLiteral("1002"), QStringLiteral("张会计"), QDate(2016, 5, 20));
  auto rs = bankSide->Records();
  for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
    EXPECT_EQ(cashier::FieldDisplayText(cashier::k日期, rs->Fields().Item(cashier::k日期).Value()), QStringLiteral("2016-02-29"));
    // The books are crossed: the bank's opening items are kept in the bank journal, and the
    // enterprise's, checked further down, in the statement book.
    EXPECT_EQ(rs->Fields().Item(cashier::k所属窗体).Value().toString(), QStringLiteral("银行日记账"));
  }
  // An account without a start date: the row takes the day it is entered.
  auto unknown = Open(QStringLiteral("企业期初未达账录入"));
  unknown->AddRow(QStringLiteral("9999"), QStringLiteral("张会计"), QDate(2016, 5, 20));
  EXPECT_EQ(cashier::FieldDisplayText(cashier::k日期, unknown->Records()->Fields().Item(cashier::k日期).Value()), QStringLiteral("2016-05-20"));
  EXPECT_EQ(unknown->Records()->Fields().Item(cashier::k所属窗体).Value().toString(), QStringLiteral("银行对账单"));
}

TEST_F(Batch, SavedRowsKeepTheirValuesAndPeriods) {
  auto batch = Open(QStringLiteral("银行日记账录入"));
  // Each row tries something else: the first a typed date, a grouped amount and a voucher; the
  // second and third keep the default date and carry small credits.
  Line(*batch, {{cashier::k日期, QStringLiteral("2016-10-05")}, {cashier::k借方金额, QStringLiteral("1,234.50")},
                {cashier::k凭证字, QStringLiteral("收")}, {cashier::k凭证号, QStringLiteral("7")}, {cashier::k摘要, QStringLiteral("收货款")}});
  Line(*batch, {{cashier::k贷方金额, QStringLiteral("0.10")}, {cashier::k结算方式, QStringLiteral("转账支票")}});
  Line(*batch, {{cashier::k贷方金额, QStringLiteral("0.20")}});
  const auto check = batch->CheckRows(Periods());
  ASSERT_TRUE(check.passed) << check.warning.toStdString();
  batch->Write();
  EXPECT_EQ(Count(), 3);
  // Currency counts in ten-thousandths: 1,234.50 × 10,000 = 12345000.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 借方金额 FROM 出纳凭证 WHERE 凭证号=7")).toCurrency(), 12345000);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM 出纳凭证 WHERE 会计期间=2016.10")).toLong(), 1);
  // The period is a number with the month as two decimals, so May is 2016.05 and October 2016.10.
  // The two rows without a typed date belong to May.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM 出纳凭证 WHERE 会计期间=2016.05")).toLong(), 2);
  // 0.10 + 0.20 must give exactly 0.30, that is 3000 ten-thousandths, which binary fractions would
  // not give.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT SUM(贷方金额) FROM 出纳凭证")).toCurrency(), 3000);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 审核 FROM 出纳凭证 WHERE 凭证号=7")).toString(), QString());
  EXPECT_TRUE(Scalar(QStringLiteral("SELECT 勾对 FROM 出纳凭证 WHERE 凭证号=7")).isNull());
}

TEST_F(Batch, ABrokenRowRefusesTheWholeBatch) {
  // May as the current period makes April a closed month, which the third row runs into later.
  SetCurrentPeriod(QDate(2016, 5, 1));
  auto batch = Open(QStringLiteral("银行对账单录入"));
  Line(*batch, {{cashier::k借方金额, QStringLiteral("100")}});
  Line(*batch, {{cashier::k借方金额, QStringLiteral("100")}, {cashier::k贷方金额, QStringLiteral("50")}});
  auto check = batch->CheckRows(Periods());
  EXPECT_FALSE(check.passed);
  // The first row is sound, so the message has to name row 2 and not simply the start of the
  // batch.
  EXPECT_EQ(check.warning, QStringLiteral("第2行的借方金额和贷方金额同时输入！"));
  EXPECT_EQ(Count(), 0);
  // The row mended, a third row in a closed month still refuses everything.
  ASSERT_TRUE(batch->SetText(2, cashier::k贷方金额, QString()));
  Line(*batch, {{cashier::k日期, QStringLiteral("2016-04-30")}, {cashier::k借方金额, QStringLiteral("1")}});
  check = batch->CheckRows(Periods());
  EXPECT_EQ(check.warning, QStringLiteral("第3行的日期2016-04-30在已结账的期间2016年04月内，当前期间为2016年05月！"));
  EXPECT_EQ(Count(), 0);
  // Moving the day into the open month mends the row in place; the batch is then written whole,
  // the two earlier rows included.
  ASSERT_TRUE(batch->SetText(3, cashier::k日期, QStringLiteral("2016-05-02")));
  ASSERT_TRUE(batch->CheckRows(Periods()).passed);
  batch->Write();
  EXPECT_EQ(Count(), 3);
}

TEST_F(Batch, AnEmptyBatchIsToldApart) {
  auto batch = Open(QStringLiteral("现金日记账录入"));
  const auto check = batch->CheckRows(Periods());
  // An empty batch has not passed either, so a caller has to look at the empty flag first to tell
  // "nothing to save" from a broken row.
  EXPECT_TRUE(check.empty);
  EXPECT_FALSE(check.passed);
}

TEST_F(Batch, TextsThatCannotBeStoredLeaveTheFieldAsItWas) {
  auto batch = Open(QStringLiteral("现金日记账录入"));
  Line(*batch, {{cashier::k借方金额, QStringLiteral("12")}});
  EXPECT_FALSE(batch->SetText(1, cashier::k借方金额, QStringLiteral("十二")));
  EXPECT_FALSE(batch->SetText(1, cashier::k日期, QStringLiteral("明天")));
  // Sixty characters must be refused, not cut to the column's width.
  EXPECT_FALSE(batch->SetText(1, cashier::k凭证字, QString(60, QLatin1Char('x')))) << "longer than the column";
  // Valid rows run from 1 to Count(), here 1 alone, so 0 and 2 lie just outside on either side.
  EXPECT_FALSE(batch->SetText(0, cashier::k摘要, QStringLiteral("header row")));
  EXPECT_FALSE(batch->SetText(2, cashier::k摘要, QStringLiteral("past the end")));
  auto rs = batch->Records();
  rs->MoveFirst();
  // Still the 12 typed at first, in ten-thousandths: 12 × 10,000 = 120000. The refused text
  // neither cleared nor changed it.
  EXPECT_EQ(rs->Fields().Item(cashier::k借方金额).Value().toCurrency(), 120000);
  EXPECT_EQ(cashier::FieldDisplayText(cashier::k日期, rs->Fields().Item(cashier::k日期).Value()), QStringLiteral("2016-05-20"));
  EXPECT_EQ(rs->Fields().Item(cashier::k凭证字).Value().toString(), QString());
}

TEST_F(Batch, ACorrectionRewritesItsRowAndKeepsItsLineNumber) {
  auto batch = Open(QStringLiteral("现金日记账录入"));
  Line(*batch, {{cashier::k借方金额, QStringLiteral("100")}, {cashier::k摘要, QStringLiteral("备用金")}});
  Line(*batch, {{cashier::k贷方金额, QStringLiteral("30")}});
  ASSERT_TRUE(batch->CheckRows(Periods()).passed);
  batch->Write();
  // The second line is picked on purpose: its stored number, 2, differs from the 1 that it shows
  // when corrected alone.
  const QString id = Scalar(QStringLiteral("SELECT ID FROM 出纳凭证 WHERE 序号=2")).toString();

  auto correction = Open(QStringLiteral("现金日记账录入"), id);
  ASSERT_EQ(correction->Count(), 1);
  EXPECT_EQ(correction->Records()->Fields().Item(cashier::k序号).Value().toString(), QStringLiteral("1"));
  ASSERT_TRUE(correction->SetText(1, cashier::k贷方金额, QStringLiteral("35.5")));
  ASSERT_TRUE(correction->CheckRows(Periods()).passed);
  correction->Write();
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 贷方金额 FROM 出纳凭证 WHERE ID=") + id).toCurrency(), 355000);
  // The 1 shown during the correction is for display and must not reach the table, or the journal
  // would hold two lines numbered 1.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 序号 FROM 出纳凭证 WHERE ID=") + id).toLong(), 2);
  // Two rows as before: a correction updates its row and adds none.
  EXPECT_EQ(Count(), 2);
  // A stored value changed by someone else meanwhile is written over.
  auto again = Open(QStringLiteral("现金日记账录入"), id);
  // Changed after the correction has loaded its row, so the batch still holds the old text when it
  // writes.
  Exec(QStringLiteral("UPDATE 出纳凭证 SET 摘要='别处' WHERE ID=") + id);
  ASSERT_TRUE(again->SetText(1, cashier::k摘要, QStringLiteral("更正")));
  again->Write();
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 摘要 FROM 出纳凭证 WHERE ID=") + id).toString(), QStringLiteral("更正"));
  // An ID that is no number names no row.
  EXPECT_EQ(Open(QStringLiteral("现金日记账录入"), QStringLiteral("1 OR 1=1"))->Count(), 0);
}

}  // namespace
