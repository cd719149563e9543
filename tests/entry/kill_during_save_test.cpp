// A process saving bills in a loop, killed outright, leaves a sound account set holding whole
// bills only. The test program starts itself as that process.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <sqlite3.h>

#include "entry/bill_entry_opener.h"
#include "entry_fixture.h"
#include "frame/mdi_frame.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "support/load_factor.h"
#include "support/process_wait.h"

namespace entry_test {
namespace {

using automation::Variant;

constexpr const char* kLoopVariable = "VD_ENTRY_SAVE_LOOP";

// The child: saves bill n with 收款人 "P" + n and 金额 n until it is killed.
TEST(EntryChild, SavesBillsUntilKilled) {
  const QString conStr = qEnvironmentVariable(kLoopVariable);
  if (conStr.isEmpty()) GTEST_SKIP() << "runs only as the process the kill test starts";
  frame::MDIFrm& frame = frame::MDIFrm::Instance();
  frame.ConStr = conStr;
  frame.SetPaneText(frame::kUserPane, QStringLiteral("系统管理员"));
  entry::Frm票据打印_票据打印* window = entry::OpenBillEntry(QStringLiteral("票据打印 - 银行支票"));
  auto* payee = dynamic_cast<automation::Object*>(window->Control(QStringLiteral("收款人_Name")));
  auto* amount = dynamic_cast<automation::Object*>(window->Control(QStringLiteral("金额_Name")));
  for (int n = 1; n < 100000; ++n) {
    payee->Let(QStringLiteral("Value"), Variant(QStringLiteral("P%1").arg(n)));
    amount->Let(QStringLiteral("Value"), Variant(QString::number(n)));
    window->RunFormula();
    ASSERT_TRUE(window->Save());
  }
}

QString Scalar(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  QString result;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
    result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
  else
    ADD_FAILURE() << sqlite3_errmsg(db);
  sqlite3_finalize(statement);
  return result;
}

TEST_F(EntryTest, KillingAProcessThatSavesLeavesWholeBills) {
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QString::fromLatin1(kLoopVariable), ConStr());
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  child.setProcessEnvironment(environment);
  child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=EntryChild.SavesBillsUntilKilled")});
  ASSERT_TRUE(test_support::Started(child, 10000));
  const auto count = [&] { return Db().Execute(QStringLiteral("SELECT COUNT(*) FROM [票据查询_银行支票]"))->Fields().Item(0).Value().toLong(); };
  QElapsedTimer waited;
  waited.start();
  while (count() < 20 && waited.elapsed() < test_support::LoadStretched(30000) && child.state() == QProcess::Running) QThread::msleep(20);
  ASSERT_GE(count(), 20) << child.readAllStandardOutput().toStdString();
  child.kill();  // SIGKILL, in the middle of whatever it was doing
  child.waitForFinished(10000);

  // A fresh connection, straight to the engine.
  const auto fresh = data::OpenConnection(ConStr());
  sqlite3* db = fresh->handle();
  EXPECT_EQ(Scalar(db, "PRAGMA integrity_check"), QStringLiteral("ok"));
  // Every stored bill is whole: its payee, its amount and the amount in words belong together.
  EXPECT_EQ(Scalar(db, "SELECT COUNT(*) FROM [票据查询_银行支票] WHERE 收款人 IS NULL OR 金额 IS NULL OR 大写金额 IS NULL "
                       "OR 收款人 <> 'P' || CAST(金额 AS INTEGER) OR 大写金额 <> 金额"),
            QStringLiteral("0"));
}

}  // namespace
}  // namespace entry_test
