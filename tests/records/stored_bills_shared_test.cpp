// The stored-bill window on an account set another program shares: that program saves bills,
// checkpoints and closes, twice, while the window is open. The window's connection must keep its
// locks all along, so the other program never takes itself for the last user and deletes the
// -wal and -shm files under it, and 取消 shows what the other program saved.

#include <gtest/gtest.h>

#include "platform/data/sqlite_db.h"
#include "records/stored_bill_window.h"
#include "support/other_program.h"
#include "window_fixture.h"

namespace records_test {
namespace {

using records::Frm票据打印_票据查询;

QString SavedElsewhere(const QString& payee, int amount, const QString& date) {
  return QStringLiteral("INSERT INTO [票据查询_银行支票] (收款人,金额,出票日期) VALUES ('%1',%2,'%3')").arg(payee).arg(amount).arg(date);
}

TEST_F(WindowTest, BillsAnotherProgramSavesShowAfterCancelAndItsFilesStayUnderUs) {
  AddCheque(QStringLiteral("张三"), 100, QStringLiteral("2016-03-01"));
  // The window opens a connection of its own while this program's others are open.
  Frm票据打印_票据查询* window = OpenWindow(QStringLiteral("票据查询 - 银行支票"));
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(ColumnTexts(window, QStringLiteral("收款人")), QStringList{QStringLiteral("张三")});
  const test_support::JournalFiles journal(Path());
  ASSERT_TRUE(journal.Present());

  // The other program saves a bill and quits; later it starts again, saves one more and quits.
  ASSERT_EQ(test_support::InAnotherProgram(Path(), {SavedElsewhere(QStringLiteral("李四"), 300, QStringLiteral("2016-03-02"))}),
            QString());
  EXPECT_TRUE(journal.Unchanged()) << "the -wal or -shm file was deleted while the window had the set open";
  window->CommandBars_Execute(QStringLiteral("取消"));
  EXPECT_EQ(ColumnTexts(window, QStringLiteral("收款人")), (QStringList{QStringLiteral("张三"), QStringLiteral("李四")}));

  ASSERT_EQ(test_support::InAnotherProgram(Path(), {SavedElsewhere(QStringLiteral("王五"), 56, QStringLiteral("2016-03-03"))}),
            QString());
  EXPECT_TRUE(journal.Unchanged()) << "the -wal or -shm file was deleted while the window had the set open";
  window->CommandBars_Execute(QStringLiteral("取消"));
  EXPECT_EQ(ColumnTexts(window, QStringLiteral("收款人")),
            (QStringList{QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("王五")}));
  EXPECT_EQ(ColumnTexts(window, QStringLiteral("金额")), (QStringList{"100.00", "300.00", "56.00"}));

  data::Statement check(Db().handle(), QStringLiteral("PRAGMA integrity_check"));
  ASSERT_TRUE(check.Step());
  EXPECT_EQ(check.ColumnText(0), QStringLiteral("ok"));
}

}  // namespace
}  // namespace records_test
