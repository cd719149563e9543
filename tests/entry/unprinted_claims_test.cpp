// A receipt stored for a page that never reached the printer: the program killed while its preview
// shows, or after the receipt was stored and before its page was handed over. The next start
// withdraws it, gives its number back (退回编号表) and names it to the clerk; a receipt whose page
// reached the printer keeps its row and number, also when a later copy of 份数 fails.
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <iostream>

#include "entry/bill_entry_opener.h"
#include "entry/print_claims.h"
#include "entry_fixture.h"
#include "frame/frame_test_support.h"
#include "frame/mdi_frame.h"
#include "platform/data/recordset.h"
#include "platform/print/paper_forms.h"
#include "platform/print/printer.h"
#include "platform/system/processes.h"
#include "platform/ui/dialog_responder.h"
#include "platform/ui/scripted_replies.h"
#include "printing/frm_preview.h"
#include "printing/printing_fixture.h"
#include "support/designed_elements.h"
#include "support/process_wait.h"

namespace entry_test {
namespace {

using automation::Variant;

// "connection string <tab> jobs folder <tab> road" for the child only; road 预览 or 打印.
constexpr const char* kClaimVariable = "VD_ENTRY_CLAIM";
const QString kStoredWord = QStringLiteral("已保存，页面还没有送到打印机");

// Says on standard output what it was shown, then holds the program there until it is killed.
class HeldThere : public ui::DialogResponder {
 public:
  HeldThere() { ui::InstallDialogResponder(this); }
  ui::DialogReply Answer(const ui::DialogRequest& request) override {
    std::cout << "shown: " << request.prompt.toStdString() << std::endl;
    for (;;) QThread::sleep(1);
  }
};

// The child: bill entry on the receipt, a payee typed, then 预览 (held while the preview shows) or
// 打印 (held in the template's AfterSave, after the store and before the page).
TEST(EntryClaimChild, StoresForAPageAndIsKilled) {
  const QStringList job = qEnvironmentVariable(kClaimVariable).split(QLatin1Char('\t'));
  if (job.size() != 3) GTEST_SKIP() << "runs only as the process the claim tests start";
  frame::MDIFrm& frame = frame::MDIFrm::Instance();
  frame.ConStr = job[0];
  frame.SetPaneText(frame::kUserPane, QStringLiteral("系统管理员"));
  print::SetFormStoreFile(QDir(job[1]).filePath(QStringLiteral("forms.ini")));
  print::InstallStandInPrinters({QStringLiteral("票据机")}, job[1]);
  entry::Frm票据打印_票据打印* window = entry::OpenBillEntry(QStringLiteral("票据打印 - 收据"));
  ASSERT_NE(window, nullptr);
  window->ElementControl(QStringLiteral("收款人"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("P001")));
  HeldThere held;
  if (job[2] == QStringLiteral("预览"))
    frame_test::OnNextModal<QDialog>([](QDialog&) {
      std::cout << "shown: preview" << std::endl;
      for (;;) QThread::sleep(1);
    });
  window->Execute(job[2]);
  ADD_FAILURE() << "the road went past the point it was to be killed at";
}

class UnprintedClaimTest : public StandInPrinterTest {
 protected:
  // The receipt: a numbered box made on the designer's sheet and a payee; 0078 stored.
  void SetUp() override {
    StandInPrinterTest::SetUp();
    AddTemplate(QStringLiteral("收据"));
    Db().Execute(QStringLiteral("ALTER TABLE [票据查询_收据] ADD COLUMN 收款人 TEXT(50)"));
    const test_support::DesignedColumns place = {{QStringLiteral("p左边距"), Variant(10.0)}, {QStringLiteral("p顶边距"), Variant(10.0)},
                                                 {QStringLiteral("p宽度"), Variant(50.0)}, {QStringLiteral("p高度"), Variant(8.0)}};
    test_support::AddDesignedElement(Db(), QStringLiteral("收据"), QStringLiteral("编号"), test_support::DesignedNumberBox(), place);
    test_support::AddDesignedElement(Db(), QStringLiteral("收据"), QStringLiteral("收款人"),
                                     test_support::DesignedElement(QStringLiteral("编辑框"), {}),
                                     {{QStringLiteral("M顶边距"), Variant(int32_t(80))}});
    Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 打印机名称='票据机' WHERE 票据模板名称='收据'"));
    Db().Execute(QStringLiteral("INSERT INTO 打印方案表(打印机名称,默认,顶边距,左边距) VALUES ('票据机',1,0,0)"));
    Db().Execute(QStringLiteral("INSERT INTO [票据查询_收据] (编号,收款人) VALUES ('0078','S000')"));
    entry::RegisterBillEntryWindow();  // as the program does: it settles left claims at an opening
  }
  // Runs the child on `road` until it says it is held, then kills it (SIGKILL); what it said.
  QString KillAt(const QString& road) {
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kClaimVariable), QStringList{ConStr(), JobsFolder(), road}.join(QLatin1Char('\t')));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=EntryClaimChild.StoresForAPageAndIsKilled")});
    EXPECT_TRUE(test_support::Started(child, 10000));
    QString said;
    while (test_support::LineReady(child, 60000)) {
      const QString line = QString::fromUtf8(child.readLine()).trimmed();
      if (line.startsWith(QStringLiteral("shown: "))) {
        said = line.mid(7);
        break;
      }
    }
    child.kill();
    EXPECT_TRUE(test_support::Finished(child, 10000));
    return said;
  }
  QStringList Rows(const QString& sql) {
    QStringList rows;
    for (auto rs = Db().Execute(sql); !rs->Eof(); rs->MoveNext()) {
      QStringList fields;
      for (int i = 0; i < rs->Fields().Count(); ++i) fields << rs->Fields().Item(i).Value().toString();
      rows << fields.join(QLatin1Char(' '));
    }
    return rows;
  }
  // The account set opened again, as the next start opens it; the messages shown.
  QStringList Restart(int messages) {
    ui::ScriptedReplies replies;
    for (int i = 0; i < messages; ++i) replies.Push(ui::vbOK);
    frame::MDIFrm& frame = frame::MDIFrm::Instance();
    frame.CnDataSource = AccountSetPath();
    frame.AddAccount();
    QStringList shown;
    for (const ui::DialogRequest& request : replies.Requests()) shown << request.prompt;
    return shown;
  }
};

// Killed at the claim (its preview showing; stored, its page not yet handed over), the program
// leaves the receipt stored and marked; the next start withdraws it, keeps its number for the next
// receipt and names it; nothing of it stays in the day's receipts.
TEST_F(UnprintedClaimTest, AReceiptLeftUnprintedByAKilledProgramIsWithdrawnAtTheNextStart) {
  for (const QString& road : {QStringLiteral("预览"), QStringLiteral("打印")}) {
    // On 打印 the program is held after the store, in the template's AfterSave.
    if (road == QStringLiteral("打印"))
      Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 模板代码=%1 WHERE 票据模板名称='收据'")
                       .arg(Text(QStringLiteral("Sub AfterSave()\r\nMsgBox \"%1\"\r\nEnd Sub").arg(kStoredWord))));
    const QString said = KillAt(road);
    ASSERT_EQ(said, road == QStringLiteral("预览") ? QStringLiteral("preview") : kStoredWord) << road.toStdString();
    ASSERT_EQ(Rows(QStringLiteral("SELECT 收款人, 编号 FROM [票据查询_收据] ORDER BY ID")), (QStringList{"S000 0078", "P001 0079"}))
        << "the killed program had stored the receipt";
    EXPECT_EQ(Rows(QStringLiteral("SELECT 票据ID FROM 打印认领表")).size(), 1);
    const QStringList shown = Restart(1);
    EXPECT_EQ(Rows(QStringLiteral("SELECT 收款人, 编号 FROM [票据查询_收据] ORDER BY ID")), QStringList{"S000 0078"}) << road.toStdString();
    EXPECT_EQ(Rows(QStringLiteral("SELECT 控件名称, 编号 FROM 退回编号表")), QStringList{"编号 0079"});
    EXPECT_TRUE(Rows(QStringLiteral("SELECT * FROM 打印认领表")).isEmpty());
    ASSERT_EQ(shown.size(), 1) << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(shown[0].contains(QStringLiteral("编号 0079")) && shown[0].contains(QStringLiteral("没有送到打印机")))
        << shown[0].toStdString();
    // Opened again, nothing more is said.
    EXPECT_TRUE(Restart(0).isEmpty());
    // The next receipt takes the number given back.
    entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
    EXPECT_EQ(ValueOf(Element(window, QStringLiteral("编号"))), QStringLiteral("0079"));
    CloseBillEntry();
  }
}

// Which marks an opening settles: those of a program that has ended (another process id, or the
// same id of an earlier process), never those of a program still running (this one, whose preview
// may yet print) or of another machine.
TEST_F(UnprintedClaimTest, OnlyAnEndedProgramsMarksAreSettled) {
  const QStringList self = system_layer::ProcessIdentity().split(QLatin1Char('/'));
  ASSERT_EQ(self.size(), 3);
  const struct {
    const char* what;
    QString program;
    bool withdrawn;
  } marks[] = {
      {"this program", system_layer::ProcessIdentity(), false},
      {"this process id, an earlier start", QStringLiteral("%1/%2/1").arg(self[0], self[1]), true},
      {"a process id no process has", QStringLiteral("%1/%2/5").arg(self[0]).arg(4194303), true},
      {"another machine", QStringLiteral("其他电脑/1/1"), false},
  };
  for (const auto& mark : marks) {
    Db().Execute(QStringLiteral("INSERT INTO [票据查询_收据] (编号,收款人) VALUES ('0100','P100')"));
    const long id = Db().Execute(QStringLiteral("SELECT MAX(ID) FROM [票据查询_收据]"))->Fields().Item(0).Value().toLong();
    Db().Execute(QStringLiteral("INSERT INTO 打印认领表 (票据模板名称,票据表,票据ID,程序) VALUES ('收据','[票据查询_收据]',%1,%2)")
                     .arg(id)
                     .arg(Text(mark.program)));
    const QStringList withdrawn = entry::WithdrawBillsLeftUnprinted(Db());
    EXPECT_EQ(withdrawn.size(), mark.withdrawn ? 1 : 0) << mark.what;
    EXPECT_EQ(Rows(QStringLiteral("SELECT ID FROM [票据查询_收据] WHERE ID=%1").arg(id)).size(), mark.withdrawn ? 0 : 1) << mark.what;
    Db().Execute(QStringLiteral("DELETE FROM [票据查询_收据] WHERE ID=%1").arg(id));
    Db().Execute(QStringLiteral("DELETE FROM 打印认领表"));
    Db().Execute(QStringLiteral("DELETE FROM 退回编号表"));
  }
}

using CopiesTest = UnprintedClaimTest;

// 份数 2 and the printer refusing the second copy: the first is on paper, so the receipt keeps its
// row and number, no number is given back, the clerk is told which copy is missing, and the next
// receipt takes the next number. A receipt printed whole, and one whose only copy failed, are marked
// no more either way.
TEST_F(CopiesTest, ALaterCopysFailureKeepsTheReceiptOnPaper) {
  printing::FrmPreview::Instance().SetCopies(2);
  ASSERT_TRUE(QDir(JobsFolder()).mkdir(QStringLiteral("票据机-2.pdf")));  // where the second copy would go
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
  window->ElementControl(QStringLiteral("收款人"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("P001")));
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  window->Execute(QStringLiteral("打印"));
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_TRUE(replies.LastRequest().prompt.contains(QStringLiteral("第2份没有打印"))) << replies.LastRequest().prompt.toStdString();
  EXPECT_EQ(Rows(QStringLiteral("SELECT 收款人, 编号 FROM [票据查询_收据] ORDER BY ID")), (QStringList{"S000 0078", "P001 0079"}));
  EXPECT_TRUE(Rows(QStringLiteral("SELECT * FROM 退回编号表")).isEmpty());
  EXPECT_TRUE(Rows(QStringLiteral("SELECT * FROM 打印认领表")).isEmpty());
  const std::vector<printing_test::Word> words = printing_test::PdfWords(print::StandInFiles()[0]);
  EXPECT_TRUE(std::any_of(words.begin(), words.end(), [](const auto& w) { return w.text == QStringLiteral("0079"); }));
  EXPECT_EQ(ValueOf(Element(window, QStringLiteral("编号"))), QStringLiteral("0080"));
}

}  // namespace
}  // namespace entry_test
