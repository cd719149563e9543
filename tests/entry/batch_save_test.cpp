// Saving a bill shown from the batch list (批量套打): both answers of the choice box write the
// batch list's table, never the stored bills.
#include <QStringList>

#include "entry/bill_entry_window.h"
#include "entry_fixture.h"
#include "platform/data/recordset.h"

namespace entry_test {
namespace {

using automation::Variant;

QStringList Payees(data::Connection& db, const QString& table) {
  QStringList payees;
  auto rows = db.Execute(QStringLiteral("SELECT 收款人 FROM [%1] ORDER BY ID").arg(table));
  for (; !rows->Eof(); rows->MoveNext()) payees << rows->Fields().Item(0).Value().toString();
  return payees;
}

TEST_F(EntryTest, BothChoicesOfABatchBillWriteTheBatchList) {
  Db().Execute(QStringLiteral("INSERT INTO [批量套打_银行支票] (收款人, 金额) VALUES ('Delta Co', 400)"));
  // A stored bill with the batch row's ID: an overwrite aimed at the wrong table lands on it.
  Db().Execute(QStringLiteral("INSERT INTO [票据查询_银行支票] (收款人, 金额) VALUES ('Stored Co', 75)"));
  PlayedStoredBills* batch = ShowStoredBills(QStringLiteral("批量套打 - 银行支票"), QStringLiteral("银行支票"));
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("银行支票"));
  ASSERT_TRUE(window->BatchPrt);
  automation::Object* payee = Element(window, QStringLiteral("收款人"));
  ASSERT_EQ(ValueOf(payee), QStringLiteral("Delta Co"));

  payee->Let(QStringLiteral("Value"), Variant(QStringLiteral("Delta Ltd")));
  AnswerChoiceBox(QStringLiteral("Cover"));
  EXPECT_TRUE(window->Save());
  EXPECT_EQ(Payees(Db(), QStringLiteral("批量套打_银行支票")), QStringList{QStringLiteral("Delta Ltd")});

  payee->Let(QStringLiteral("Value"), Variant(QStringLiteral("Echo Co")));
  AnswerChoiceBox(QStringLiteral("New"));
  EXPECT_TRUE(window->Save());
  EXPECT_EQ(Payees(Db(), QStringLiteral("批量套打_银行支票")), (QStringList{QStringLiteral("Delta Ltd"), QStringLiteral("Echo Co")}));
  // The batch window lists the new row and shows it as current.
  EXPECT_EQ(batch->Records()->Fields().Item(QStringLiteral("收款人")).Value().toString(), QStringLiteral("Echo Co"));
  EXPECT_EQ(Payees(Db(), QStringLiteral("票据查询_银行支票")), QStringList{QStringLiteral("Stored Co")});
  delete batch->parentWidget();
}

}  // namespace
}  // namespace entry_test
