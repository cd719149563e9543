// A receipt stored for a page, its program killed at each state of its claim, then the next start:
// a page that never left the program withdraws its receipt (number given back, the clerk told which
// sale to enter again); a page the print service took keeps it without a word; a page handed over
// whose answer never came back is asked about. After the next receipt, every paper's number is its
// row's, no number is on the papers of two receipts, and no receipt is stored without its paper.
#include <QDateTime>
#include <QDir>
#include <QFile>

#include "claim_fixture.h"
#include "entry/print_claims.h"
#include "platform/data/recordset.h"
#include "platform/system/processes.h"
#include "platform/ui/scripted_replies.h"
#include "printing/frm_preview.h"

namespace entry_test {
namespace {

using UnprintedClaimTest = ClaimTest;

enum class Said { Nothing, Withdrawn, Asked };

// Each state a claim can be killed in. A paper lost is one the print service took and never put
// out (the clerk finds none at the printer).
TEST_F(UnprintedClaimTest, EachStateOfAClaimKilledIsSettledAsItsPaperStands) {
  const struct {
    const char* state;
    ChildRun run;
    bool paperLost;
    Said said;
  } states[] = {
      {"composed and never sent: the preview shows", {QStringLiteral("预览"), kPreviewShown}, false, Said::Withdrawn},
      {"stored, its page not composed yet", {QStringLiteral("打印"), kStoredNotComposed}, false, Said::Withdrawn},
      {"the preview's 打印 done, the preview open", {QStringLiteral("预览"), kPrintedInPreview}, false, Said::Nothing},
      {"份数 2: copy 1 handed over, copy 2's answer not back", {QStringLiteral("打印"), AnswerHeld(2), 2}, false, Said::Nothing},
      {"handed over, the print service's answer held; the paper came out", {QStringLiteral("打印"), AnswerHeld(1)}, false, Said::Asked},
      {"handed over, the print service's answer held; no paper came out", {QStringLiteral("打印"), AnswerHeld(1)}, true, Said::Asked},
      {"the preview's 打印 handed over, its answer held", {QStringLiteral("预览"), AnswerHeld(1)}, false, Said::Asked},
  };
  int payees = 0;
  for (const auto& state : states) {
    SCOPED_TRACE(state.state);
    const QString payee = QStringLiteral("P%1").arg(++payees, 3, 10, QLatin1Char('0'));
    RunChild(state.run, payee, QStringLiteral("120.5"));
    const QString number = Stored().value(payee);
    ASSERT_FALSE(number.isEmpty()) << "the killed program had stored the receipt";
    if (state.paperLost)
      for (const QString& pdf : PdfFilesUnder(ChildFolder())) QFile::remove(pdf);
    const std::vector<Paper> papers = Papers();
    const bool onPaper = std::any_of(papers.begin(), papers.end(), [&](const Paper& p) { return p.payee == payee; });

    const QStringList shown = Restart();
    EXPECT_EQ(Stored().contains(payee), onPaper) << "a receipt stands exactly when its paper came out";
    EXPECT_TRUE(Rows(QStringLiteral("SELECT * FROM 打印认领表")).isEmpty());
    const QString bill = QStringLiteral("编号 %1，收款人 %2，金额 120.50").arg(number, payee);
    switch (state.said) {
      case Said::Nothing:
        EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('|')).toStdString();
        break;
      case Said::Withdrawn:
        ASSERT_EQ(shown.size(), 1) << shown.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(shown[0].contains(QStringLiteral("没有送到打印机")) && shown[0].contains(bill)) << shown[0].toStdString();
        break;
      case Said::Asked:
        ASSERT_EQ(shown.size(), 1) << shown.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(shown[0].contains(QStringLiteral("打印出来了吗")) && shown[0].contains(bill)) << shown[0].toStdString();
        break;
    }
    EXPECT_TRUE(Restart().isEmpty()) << "opened again, nothing more is said";
    // The next receipt: a number given back is used again, one on paper never.
    const QString next = PrintNext(QStringLiteral("P%1").arg(++payees, 3, 10, QLatin1Char('0')));
    EXPECT_EQ(next == number, !onPaper) << next.toStdString();
    const QStringList faults = Faults();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
  }
}

// Which marks an opening settles, and how: those of a program that ended on this machine (another
// process id, the same id of an earlier process, an earlier boot), never those of a program still
// running (this one, whose preview may yet print) or of another machine until a day has passed. A
// mark of an earlier version names its machine by host name alone and says not how far its page went.
TEST_F(UnprintedClaimTest, AnOpeningSettlesTheMarksOfEndedProgramsAndOfOtherMachinesADayOld) {
  const QStringList self = system_layer::ProcessIdentity().split(QLatin1Char('/'));
  ASSERT_EQ(self.size(), 5);
  ASSERT_FALSE(self[3].isEmpty()) << "this machine has an id";
  const QString host = self[0], pid = self[1], start = self[2], machine = self[3], boot = self[4];
  const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  const QString twoDaysAgo = QDateTime::currentDateTime().addDays(-2).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  const QString otherMachine = QStringLiteral("%1/%2/%3/0123456789abcdef0123456789abcdef/%4").arg(host, pid, start, boot);
  const struct {
    const char* what;
    QString program, state, claimed;
    Said said;
  } marks[] = {
      {"this program, its preview showing", system_layer::ProcessIdentity(), QStringLiteral("未送出"), now, Said::Nothing},
      {"this program, its page with the print service", system_layer::ProcessIdentity(), QStringLiteral("送出中"), twoDaysAgo, Said::Nothing},
      {"this process id, an earlier start", QStringLiteral("%1/%2/1/%3/%4").arg(host, pid, machine, boot), QStringLiteral("未送出"), now, Said::Withdrawn},
      {"a process id no process has", QStringLiteral("%1/4194303/5/%2/%3").arg(host, machine, boot), QStringLiteral("未送出"), now, Said::Withdrawn},
      {"this very process before the machine started again", QStringLiteral("%1/%2/%3/%4/another-boot").arg(host, pid, start, machine), QStringLiteral("未送出"), now, Said::Withdrawn},
      {"an ended program's page with the print service", QStringLiteral("%1/4194303/5/%2/%3").arg(host, machine, boot), QStringLiteral("送出中"), now, Said::Asked},
      {"another machine of this host name", otherMachine, QStringLiteral("未送出"), now, Said::Nothing},
      {"another machine of this host name, a day and more ago", otherMachine, QStringLiteral("未送出"), twoDaysAgo, Said::Asked},
      {"another host", QStringLiteral("其他电脑/1/1/fedcba9876543210fedcba9876543210/x"), QStringLiteral("送出中"), now, Said::Nothing},
      {"an earlier version's mark of this host, its program ended", QStringLiteral("%1/%2/1").arg(host, pid), QString(), QString(), Said::Asked},
      {"an earlier version's mark of this host, this program", QStringLiteral("%1/%2/%3").arg(host, pid, start), QString(), QString(), Said::Nothing},
      {"an earlier version's mark of another host", QStringLiteral("其他电脑/1/1"), QString(), QString(), Said::Nothing},
      {"a text that names no program", QStringLiteral("?"), QString(), QString(), Said::Nothing},
  };
  for (const auto& mark : marks) {
    SCOPED_TRACE(mark.what);
    Db().Execute(QStringLiteral("INSERT INTO [票据查询_收据] (编号,收款人,金额) VALUES ('0100','P100',300)"));
    const long id = Db().Execute(QStringLiteral("SELECT MAX(ID) FROM [票据查询_收据]"))->Fields().Item(0).Value().toLong();
    Db().Execute(QStringLiteral("INSERT INTO 打印认领表 (票据模板名称,票据表,票据ID,程序,状态,认领时间) VALUES ('收据','[票据查询_收据]',%1,%2,%3,%4)")
                     .arg(id)
                     .arg(Text(mark.program), mark.state.isEmpty() ? QStringLiteral("Null") : Text(mark.state),
                          mark.claimed.isEmpty() ? QStringLiteral("Null") : QStringLiteral("#%1#").arg(mark.claimed)));
    const bool withdrawn = mark.said != Said::Nothing;
    ui::ScriptedReplies replies;
    if (withdrawn) replies.Push(mark.said == Said::Asked ? ui::vbNo : ui::vbOK);  // asked: no paper came out
    entry::SettleBillsLeftUnprinted(Db());
    EXPECT_EQ(replies.Requests().size(), withdrawn ? 1 : 0);
    if (withdrawn && !replies.Requests().isEmpty()) {
      const QString& prompt = replies.LastRequest().prompt;
      EXPECT_TRUE(prompt.contains(QStringLiteral("编号 0100，收款人 P100，金额 300.00"))) << prompt.toStdString();
      EXPECT_EQ(prompt.contains(QStringLiteral("打印出来了吗")), mark.said == Said::Asked) << prompt.toStdString();
    }
    EXPECT_EQ(Rows(QStringLiteral("SELECT ID FROM [票据查询_收据] WHERE ID=%1").arg(id)).size(), withdrawn ? 0 : 1);
    EXPECT_EQ(Rows(QStringLiteral("SELECT 编号 FROM 退回编号表")), withdrawn ? QStringList{QStringLiteral("0100")} : QStringList{});
    EXPECT_EQ(Rows(QStringLiteral("SELECT 票据ID FROM 打印认领表")).size(), withdrawn ? 0 : 1);
    // A mark of an earlier version's other machine is dated when first seen, so that it is asked
    // about a day later.
    if (mark.claimed.isEmpty() && system_layer::PlaceOfProcess(mark.program) == system_layer::ProcessPlace::OtherMachine) {
      EXPECT_FALSE(Rows(QStringLiteral("SELECT 认领时间 FROM 打印认领表 WHERE 认领时间 IS NOT NULL")).isEmpty());
    }
    Db().Execute(QStringLiteral("DELETE FROM [票据查询_收据] WHERE ID=%1").arg(id));
    Db().Execute(QStringLiteral("DELETE FROM 打印认领表"));
    Db().Execute(QStringLiteral("DELETE FROM 退回编号表"));
  }
}

// 是 to the question keeps the receipt as printed: its number is not given back.
TEST_F(UnprintedClaimTest, APaperThatCameOutKeepsItsReceipt) {
  Db().Execute(QStringLiteral("INSERT INTO [票据查询_收据] (编号,收款人) VALUES ('0079','P001')"));
  Db().Execute(QStringLiteral("INSERT INTO 打印认领表 (票据模板名称,票据表,票据ID,程序,状态) SELECT '收据','[票据查询_收据]',MAX(ID),%1,'送出中' "
                              "FROM [票据查询_收据]")
                   .arg(Text(QStringLiteral("%1/4194303/5").arg(system_layer::HostOfProcess(system_layer::ProcessIdentity())))));
  ui::ScriptedReplies replies;
  replies.Push(ui::vbYes);
  entry::SettleBillsLeftUnprinted(Db());
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_TRUE(replies.LastRequest().prompt.contains(QStringLiteral("“收据”的票据，编号 0079，收款人 P001"))) << replies.LastRequest().prompt.toStdString();
  EXPECT_EQ(Rows(QStringLiteral("SELECT 收款人, 编号 FROM [票据查询_收据] ORDER BY ID")), (QStringList{"S000 0078", "P001 0079"}));
  EXPECT_TRUE(Rows(QStringLiteral("SELECT * FROM 退回编号表")).isEmpty());
  EXPECT_TRUE(Rows(QStringLiteral("SELECT * FROM 打印认领表")).isEmpty());
}

// Two counters installed from one image: one host name, machine ids apart. Counter A is killed with
// its preview showing; counter B's start cannot tell whether A's program still runs and leaves its
// receipt alone, until a day has passed, when it asks. A's own next start (the same machine id, the
// same boot or another) withdraws it.
TEST_F(UnprintedClaimTest, AnotherMachineOfOneHostNameKeepsItsClaim) {
  const struct {
    const char* start;
    const char* boot;
  } ownStarts[] = {{"A's next start, the machine still up", "boot-1"}, {"A's next start after the machine started again", "boot-2"}};
  int payees = 0;
  for (const auto& ownStart : ownStarts) {
    SCOPED_TRACE(ownStart.start);
    QTemporaryDir machineA;
    const auto writeMachine = [&](const char* boot) {
      for (const auto& [name, text] : {std::pair{"machine-id", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"}, std::pair{"boot_id", boot}}) {
        QFile file(QDir(machineA.path()).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
      }
    };
    writeMachine("boot-1");
    QProcessEnvironment onA;
    onA.insert(QStringLiteral("VD_MACHINE_FILES"), machineA.path());
    const QString payee = QStringLiteral("P%1").arg(++payees, 3, 10, QLatin1Char('0'));
    RunChild({QStringLiteral("预览"), kPreviewShown}, payee, QStringLiteral("80"), onA);
    const QString number = Stored().value(payee);
    ASSERT_FALSE(number.isEmpty());

    // Counter B, this program on its own machine: nothing settled, nothing said.
    EXPECT_TRUE(Restart().isEmpty());
    EXPECT_EQ(Stored().value(payee), number) << "B leaves A's receipt to A";
    EXPECT_EQ(Rows(QStringLiteral("SELECT 票据ID FROM 打印认领表")).size(), 1);

    // A starts again: its own composed page is withdrawn and said.
    writeMachine(ownStart.boot);
    qputenv("VD_MACHINE_FILES", machineA.path().toLocal8Bit());
    const QStringList shown = Restart();
    qunsetenv("VD_MACHINE_FILES");
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(QStringLiteral("没有送到打印机")) && shown[0].contains(QStringLiteral("收款人 ") + payee)) << shown[0].toStdString();
    EXPECT_FALSE(Stored().contains(payee));
  }

  // A counter that never starts again: a day later B asks, naming the machine.
  QTemporaryDir machineA;
  for (const auto& [name, text] : {std::pair{"machine-id", "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"}, std::pair{"boot_id", "boot-1"}}) {
    QFile file(QDir(machineA.path()).filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  QProcessEnvironment onA;
  onA.insert(QStringLiteral("VD_MACHINE_FILES"), machineA.path());
  RunChild({QStringLiteral("预览"), kPreviewShown}, QStringLiteral("P009"), QStringLiteral("80"), onA);
  EXPECT_TRUE(Restart().isEmpty());
  Db().Execute(QStringLiteral("UPDATE 打印认领表 SET 认领时间=#%1#")
                   .arg(QDateTime::currentDateTime().addSecs(-25 * 3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
  const QStringList shown = Restart();
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].contains(QStringLiteral("另一台电脑（%1）").arg(system_layer::HostOfProcess(system_layer::ProcessIdentity()))) &&
              shown[0].contains(QStringLiteral("收款人 P009")))
      << shown[0].toStdString();
  EXPECT_FALSE(Stored().contains(QStringLiteral("P009"))) << "no paper of it lies at the printer: 否 withdrew it";
  const QStringList faults = Faults();
  EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

using CopiesTest = ClaimTest;

// 份数 2 and the printer refusing the second copy: the first is on paper, so the receipt keeps its
// row and number, no number is given back, the clerk is told which copy is missing, and the next
// receipt takes the next number. A receipt printed whole, and one whose only copy failed, are marked
// no more either way.
TEST_F(CopiesTest, ALaterCopysFailureKeepsTheReceiptOnPaper) {
  printing::FrmPreview::Instance().SetCopies(2);
  ASSERT_TRUE(QDir(JobsFolder()).mkdir(QStringLiteral("票据机-2.pdf")));  // where the second copy would go
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
  window->ElementControl(QStringLiteral("收款人"))->Let(QStringLiteral("Value"), automation::Variant(QStringLiteral("P001")));
  window->ElementControl(QStringLiteral("金额"))->Let(QStringLiteral("Value"), automation::Variant(QStringLiteral("300")));
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  window->Execute(QStringLiteral("打印"));
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_TRUE(replies.LastRequest().prompt.contains(QStringLiteral("第2份没有打印"))) << replies.LastRequest().prompt.toStdString();
  EXPECT_EQ(Rows(QStringLiteral("SELECT 收款人, 编号 FROM [票据查询_收据] ORDER BY ID")), (QStringList{"S000 0078", "P001 0079"}));
  EXPECT_TRUE(Rows(QStringLiteral("SELECT * FROM 退回编号表")).isEmpty());
  EXPECT_TRUE(Rows(QStringLiteral("SELECT * FROM 打印认领表")).isEmpty());
  ASSERT_EQ(Papers().size(), 1u);
  EXPECT_EQ(Papers()[0].number, QStringLiteral("0079"));
  EXPECT_EQ(ValueOf(Element(window, QStringLiteral("编号"))), QStringLiteral("0080"));
}

}  // namespace
}  // namespace entry_test
