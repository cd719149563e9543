// Two copies of the program saving bills of one numbered template into one account set at the
// same time: every bill of both is stored, each number belongs to one bill only, and a copy that
// finds the account set locked for longer than it waits says so and keeps its bill. The test
// program starts itself as the copies.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <iostream>

#include "entry/bill_entry_opener.h"
#include "entry_fixture.h"
#include "frame/mdi_frame.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/ui/scripted_replies.h"
#include "support/process_wait.h"

namespace entry_test {
namespace {

using automation::Variant;

// "connection string <tab> payee prefix <tab> number of bills", set for a copy only.
constexpr const char* kCopyVariable = "VD_ENTRY_COPY";

// A copy: saves bills 收款人 prefix + 1 … prefix + n through the 保存 command, each message
// it was shown printed on a line of its own.
TEST(EntryCopy, SavesNumberedBills) {
  const QStringList job = qEnvironmentVariable(kCopyVariable).split(QLatin1Char('\t'));
  if (job.size() != 3) GTEST_SKIP() << "runs only as a copy the two-copies test starts";
  frame::MDIFrm& frame = frame::MDIFrm::Instance();
  frame.ConStr = job[0];
  frame.SetPaneText(frame::kUserPane, QStringLiteral("系统管理员"));
  entry::Frm票据打印_票据打印* window = entry::OpenBillEntry(QStringLiteral("票据打印 - 收据"));
  ASSERT_NE(window, nullptr);
  auto* payee = dynamic_cast<automation::Object*>(window->Control(QStringLiteral("收款人_Name")));
  ASSERT_NE(payee, nullptr);
  const int bills = job[2].toInt();
  ui::ScriptedReplies::SetFailureHandler([](const QString&) {});  // more replies are ready than asked for
  ui::ScriptedReplies replies;
  for (int i = 0; i < 3 * bills; ++i) replies.Push(ui::vbOK);
  for (int n = 1; n <= bills; ++n) {
    payee->Let(QStringLiteral("Value"), Variant(job[1] + QString::number(n)));
    window->Execute(QStringLiteral("保存"));
  }
  for (const ui::DialogRequest& request : replies.Requests())
    std::cout << request.prompt.simplified().toStdString() << std::endl;
}

class TwoCopiesTest : public EntryTest {
 protected:
  void SetUp() override {
    EntryTest::SetUp();
    AddTemplate(QStringLiteral("收据"));
    AddElement(QStringLiteral("收据"), QStringLiteral("编号"), QStringLiteral("编辑框"),
               {{u"MT1", QStringLiteral("'10'")}, {u"MT13", QStringLiteral("'0'")}});
    AddElement(QStringLiteral("收据"), QStringLiteral("收款人"), QStringLiteral("编辑框"));
    Db().Execute(QStringLiteral("ALTER TABLE [票据查询_收据] ADD COLUMN 收款人 TEXT(50)"));
    Db().Execute(QStringLiteral("UPDATE 账套设置 SET 保存后自动编号累加1=True"));
    Db().Execute(QStringLiteral("INSERT INTO [票据查询_收据] (编号,收款人) VALUES ('NO0000','起')"));
  }
  // Starts a copy saving `bills` bills of payees `prefix` 1 … n.
  void Start(QProcess& copy, const QString& prefix, int bills) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kCopyVariable), QStringList{ConStr(), prefix, QString::number(bills)}.join(QLatin1Char('\t')));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    copy.setProcessEnvironment(environment);
    copy.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=EntryCopy.SavesNumberedBills")});
    ASSERT_TRUE(test_support::Started(copy, 10000));
  }
  // The messages the copy showed, once it ended by itself.
  QStringList Finish(QProcess& copy) {
    EXPECT_TRUE(test_support::Finished(copy, 90000));
    const QString output = QString::fromUtf8(copy.readAllStandardOutput());
    EXPECT_EQ(copy.exitCode(), 0) << output.toStdString();
    QStringList shown;
    for (const QString& line : output.split(QLatin1Char('\n')))
      if (!line.startsWith(QLatin1Char('[')) && !line.trimmed().isEmpty() && !line.startsWith(QLatin1String("Note:")) &&
          !line.startsWith(QLatin1String("Running main")))
        shown << line.trimmed();
    return shown;
  }
  long Count(const QString& where) {
    return Db().Execute(QStringLiteral("SELECT COUNT(*) FROM [票据查询_收据] WHERE ") + where)->Fields().Item(0).Value().toLong();
  }
};

TEST_F(TwoCopiesTest, SavingAtOnceLosesNoBillAndGivesEachNumberToOneBill) {
  constexpr int kBills = 25;
  QProcess first, second;
  Start(first, QStringLiteral("甲"), kBills);
  Start(second, QStringLiteral("乙"), kBills);
  const QStringList shown = Finish(first) + Finish(second);
  EXPECT_EQ(shown.filter(QStringLiteral("保存成功！")).size(), 2 * kBills);
  EXPECT_TRUE(shown.filter(QStringLiteral("失败")).isEmpty()) << shown.join(QLatin1Char('\n')).toStdString();
  // Every bill of both copies is there once, and no number is stored twice.
  EXPECT_EQ(Count(QStringLiteral("1=1")), 1 + 2 * kBills);
  for (const char* prefix : {"甲", "乙"})
    for (int n = 1; n <= kBills; ++n)
      EXPECT_EQ(Count(QStringLiteral("收款人='%1%2'").arg(QString::fromUtf8(prefix)).arg(n)), 1) << prefix << n;
  EXPECT_EQ(Db().Execute(QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT 编号 FROM [票据查询_收据])"))->Fields().Item(0).Value().toLong(),
            1 + 2 * kBills);
  // A number the other copy took meanwhile was said, naming both numbers.
  for (const QString& line : shown.filter(QStringLiteral("已被另一张票据使用")))
    EXPECT_TRUE(line.contains(QStringLiteral("改用编号"))) << line.toStdString();
}

TEST_F(TwoCopiesTest, ACopyThatFindsTheAccountSetLockedSaysSoAndStoresNothing) {
  Db().BeginTrans();  // the other copy holds the write lock longer than a save waits
  QProcess copy;
  Start(copy, QStringLiteral("丙"), 1);
  const QStringList shown = Finish(copy);
  Db().RollbackTrans();
  ASSERT_EQ(shown.size(), 1) << shown.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(shown[0], QStringLiteral("保存票据失败：文件已在使用中，数据库被其他用户锁定。"));
  EXPECT_EQ(Count(QStringLiteral("收款人='丙1'")), 0);
}

}  // namespace
}  // namespace entry_test
