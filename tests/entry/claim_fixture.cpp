/*
 * Runs this test program a second time as the copy that prints and gets killed, then plays the
 * next start in the parent process. RunChild packs the job into an environment variable, starts
 * the same executable filtered to the one child test, and reads its standard output until a "held:
 * " line tells it where the child stands. The child and the parent meet in the account set's
 * database and in the folders of printed papers, so whatever the child stored or printed before
 * the kill is what Restart, Rows and the paper checks find afterwards.
 */
#include "claim_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QThread>
#include <iostream>

#include "entry/bill_entry_opener.h"
#include "frame/frame_test_support.h"
#include "frame/mdi_frame.h"
#include "platform/data/recordset.h"
#include "platform/print/paper_forms.h"
#include "platform/print/printer.h"
#include "platform/ui/dialog_responder.h"
#include "printing/frm_preview.h"
#include "printing/preview_window.h"
#include "support/designed_elements.h"
#include "support/process_wait.h"

namespace entry_test {

namespace {

using automation::Variant;

// "connection string, jobs folder, payee, amount, road, stop, copies", tab-separated, for the child
// only.
constexpr const char* kClaimVariable = "VD_ENTRY_CLAIM";
// Both sides depend on this text: RunChild writes it into the template's AfterSave message, and
// ChildClerk recognises that message by it.
const QString kStoredWord = QStringLiteral("已保存，页面还没有送到打印机");

// Says where it is held on standard output, and stays there until it is killed.
[[noreturn]] void HoldHere(const QString& where) {
  // The flush by std::endl matters: standard output is a pipe here, and a buffered line would
  // leave the parent waiting for its timeout.
  std::cout << "held: " << where.toStdString() << std::endl;
  // Never returning means no caller unwinds and no destructor runs, so the print stays exactly at
  // this point until the kill.
  for (;;) QThread::sleep(1);
}

// The child's clerk: says every message on standard output and answers it 确定 (否 to a question);
// held at the message of the template's AfterSave when it is to be held there.
class ChildClerk : public ui::DialogResponder {
 public:
  explicit ChildClerk(bool holdAfterSave) : holdAfterSave_(holdAfterSave) { ui::InstallDialogResponder(this); }
  ui::DialogReply Answer(const ui::DialogRequest& request) override {
    // Checked before anything is answered, so the message box of AfterSave stays unanswered and
    // the save does not go on to the page.
    if (holdAfterSave_ && request.prompt.contains(kStoredWord)) HoldHere(request.prompt);
    std::cout << "said: " << request.prompt.simplified().toStdString() << std::endl;
    ui::DialogReply reply;
    reply.button = ui::vbNo;
    if (request.kind == ui::DialogKind::MessageBox && request.buttons == ui::vbOKOnly) reply.button = ui::vbOK;
    return reply;
  }

 private:
  bool holdAfterSave_;
};

// The child: bill entry on the receipt, payee and amount typed, printed by the road, held where the
// stop says.
TEST(EntryClaimChild, PrintsAReceiptAndIsHeld) {
  // In an ordinary run of the suite the variable is unset, which splits into one empty field
  // rather than seven, and the test skips. Empty fields are kept, so an empty stop still counts,
  // but no field may contain a tab.
  const QStringList job = qEnvironmentVariable(kClaimVariable).split(QLatin1Char('\t'));
  if (job.size() != 7) GTEST_SKIP() << "runs only as the process the claim tests start";
  const QString road = job[4], stop = job[5];
  frame::MDIFrm& frame = frame::MDIFrm::Instance();
  frame.ConStr = job[0];
  frame.SetPaneText(frame::kUserPane, QStringLiteral("系统管理员"));
  print::SetFormStoreFile(QDir(job[1]).filePath(QStringLiteral("forms.ini")));
  print::InstallStandInPrinters({QStringLiteral("票据机")}, job[1]);
  if (stop.startsWith(kAnswerHeld)) {
    const int held = stop.mid(kAnswerHeld.size()).toInt();
    // The lambda counts the jobs itself: for AnswerHeld(2) the stop ends in "2", so the first
    // job's answer returns at once and the second is held.
    print::SetStandInAnswer([held, jobs = 0](const QString&) mutable {
      if (++jobs == held) HoldHere(QStringLiteral("answer"));
    });
  }
  printing::FrmPreview::Instance().SetCopies(job[6].toLong());
  entry::Frm票据打印_票据打印* window = entry::OpenBillEntry(QStringLiteral("票据打印 - 收据"));
  ASSERT_NE(window, nullptr);
  window->ElementControl(QStringLiteral("收款人"))->Let(QStringLiteral("Value"), Variant(job[2]));
  window->ElementControl(QStringLiteral("金额"))->Let(QStringLiteral("Value"), Variant(job[3]));
  ChildClerk clerk(stop == kStoredNotComposed);
  if (road == QStringLiteral("预览"))
    frame_test::OnNextModal<printing::PreviewWindow>([stop](printing::PreviewWindow& preview) {
      if (stop == kPreviewShown) HoldHere(QStringLiteral("preview"));
      preview.Execute(QStringLiteral("打印"));
      if (stop == kPrintedInPreview) HoldHere(QStringLiteral("printed in the preview"));
      preview.Execute(QStringLiteral("退出"));
    });
  window->Execute(road);
  EXPECT_TRUE(stop.isEmpty()) << "the road went past " << stop.toStdString();
}

// The clerk at the next start: a receipt's paper came out when a paper of its payee lies there.
class LookingClerk : public ui::DialogResponder {
 public:
  // The papers are a snapshot taken at construction; one printed later does not change her
  // answers. The responder found here is put back by the destructor.
  explicit LookingClerk(std::vector<Paper> papers) : papers_(std::move(papers)), before_(ui::InstallDialogResponder(this)) {}
  ~LookingClerk() override { ui::InstallDialogResponder(before_); }
  ui::DialogReply Answer(const ui::DialogRequest& request) override {
    prompts << request.prompt;
    ui::DialogReply reply;
    reply.button = ui::vbOK;
    if (request.prompt.contains(QStringLiteral("打印出来了吗"))) {
      reply.button = ui::vbNo;
      // A paper without a payee is passed over, since the bare label would match a question about
      // anyone. The match is by substring, so payees must not begin one another: P001 would also
      // answer for P0010.
      for (const Paper& paper : papers_)
        if (!paper.payee.isEmpty() && request.prompt.contains(QStringLiteral("收款人 ") + paper.payee)) reply.button = ui::vbYes;
    }
    return reply;
  }
  QStringList prompts;

 private:
  std::vector<Paper> papers_;
  ui::DialogResponder* before_;
};

}  // namespace

void ClaimTest::SetUp() {
  StandInPrinterTest::SetUp();
  AddTemplate(QStringLiteral("收据"));
  Db().Execute(QStringLiteral("ALTER TABLE [票据查询_收据] ADD COLUMN 收款人 TEXT(50)"));
  Db().Execute(QStringLiteral("ALTER TABLE [票据查询_收据] ADD COLUMN 金额 DOUBLE"));
  // Boxes are 8 high and placed at 10, 25 and 40, so they end at 18, 33 and 48 and do not overlap.
  // The last column is four times the top, 100 for the box at 25.
  const auto place = [](double top) {
    return test_support::DesignedColumns{{QStringLiteral("p左边距"), Variant(10.0)}, {QStringLiteral("p顶边距"), Variant(top)},
                                         {QStringLiteral("p宽度"), Variant(50.0)},   {QStringLiteral("p高度"), Variant(8.0)},
                                         {QStringLiteral("M顶边距"), Variant(int32_t(top * 4))}};
  };
  test_support::AddDesignedElement(Db(), QStringLiteral("收据"), QStringLiteral("编号"), test_support::DesignedNumberBox(), place(10));
  test_support::AddDesignedElement(Db(), QStringLiteral("收据"), QStringLiteral("收款人"),
                                   test_support::DesignedElement(QStringLiteral("编辑框"), {}), place(25));
  test_support::AddDesignedElement(Db(), QStringLiteral("收据"), QStringLiteral("金额"),
                                   test_support::DesignedElement(QStringLiteral("金额明细"), {}), place(40));
  Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 打印机名称='票据机' WHERE 票据模板名称='收据'"));
  Db().Execute(QStringLiteral("INSERT INTO 打印方案表(打印机名称,默认,顶边距,左边距) VALUES ('票据机',1,0,0)"));
  // This row has no paper, which is why Faults names S000 as an exception.
  Db().Execute(QStringLiteral("INSERT INTO [票据查询_收据] (编号,收款人) VALUES ('0078','S000')"));
  entry::RegisterBillEntryWindow();  // as the program does: it settles left claims at an opening
}

void ClaimTest::TearDown() {
  // The environment belongs to the whole test process, so a value set in one test would otherwise
  // reach the next.
  qunsetenv("VD_MACHINE_FILES");
  StandInPrinterTest::TearDown();
}

QString ClaimTest::RunChild(const ChildRun& run, const QString& payee, const QString& amount,
                            const QProcessEnvironment& environment, const std::function<void()>& whileHeld) {
  // Counting up first gives child-1, child-2 and so on, so several children in one test never
  // share a folder.
  childFolder_ = QDir(JobsFolder()).filePath(QStringLiteral("child-%1").arg(++children_));
  EXPECT_TRUE(QDir().mkpath(childFolder_));
  // The template's AfterSave says it was stored only where the child is held there.
  Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 模板代码=%1 WHERE 票据模板名称='收据'")
                   .arg(Text(run.stop == kStoredNotComposed ? QStringLiteral("Sub AfterSave()\r\nMsgBox \"%1\"\r\nEnd Sub").arg(kStoredWord)
                                                            : QString())));
  QProcess child;
  QProcessEnvironment full = QProcessEnvironment::systemEnvironment();
  // Later inserts replace earlier ones: the caller's values win over the system's, and the claim
  // variable and the platform set below win over both.
  full.insert(environment);
  full.insert(QString::fromLatin1(kClaimVariable), QStringList{ConStr(), childFolder_, payee, amount, run.road, run.stop,
                                                               QString::number(run.copies)}
                                                       .join(QLatin1Char('\t')));
  full.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  child.setProcessEnvironment(full);
  child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=EntryClaimChild.PrintsAReceiptAndIsHeld")});
  EXPECT_TRUE(test_support::Started(child, 10000));
  QString held;
  // Other output, such as the clerk's "said: " lines and the test framework's own, is read and
  // dropped until the hold is reported.
  while (test_support::LineReady(child, 60000)) {
    const QString line = QString::fromUtf8(child.readLine()).trimmed();
    if (line.startsWith(QStringLiteral("held: "))) {
      held = line.mid(6);
      break;
    }
  }
  // With no hold reported the child is expected to end by itself; otherwise whileHeld runs before
  // the kill, while the child is still alive.
  if (held.isEmpty()) EXPECT_TRUE(test_support::Finished(child, 60000)) << "the child ran to its end";
  else if (whileHeld) whileHeld();
  child.kill();
  EXPECT_TRUE(test_support::Finished(child, 10000));
  // Only whether it was held is compared, not where: a stop of 应答1 is reported as "answer".
  EXPECT_EQ(held.isEmpty(), run.stop.isEmpty()) << "held at " << held.toStdString() << ", to be held at " << run.stop.toStdString()
                                                << "\n" << child.readAll().toStdString();
  return held;
}

QStringList ClaimTest::Restart() {
  // Installed before the account set is opened, because the questions come up during AddAccount.
  LookingClerk clerk(Papers());
  frame::MDIFrm& frame = frame::MDIFrm::Instance();
  frame.CnDataSource = AccountSetPath();
  frame.AddAccount();
  return clerk.prompts;
}

QString ClaimTest::PrintNext(const QString& payee) {
  // A child held in AfterSave leaves its message in the template, and that message would break the
  // check below that nothing was shown.
  Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 模板代码='' WHERE 票据模板名称='收据'"));
  LookingClerk clerk({});
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
  window->ElementControl(QStringLiteral("收款人"))->Let(QStringLiteral("Value"), Variant(payee));
  window->ElementControl(QStringLiteral("金额"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("80")));
  window->Execute(QStringLiteral("打印"));
  CloseBillEntry();
  EXPECT_TRUE(clerk.prompts.isEmpty()) << clerk.prompts.join(QLatin1Char('|')).toStdString();
  // Empty when no receipt is stored for the payee.
  return Stored().value(payee);
}

QStringList ClaimTest::Rows(const QString& sql) {
  QStringList rows;
  for (auto rs = Db().Execute(sql); !rs->Eof(); rs->MoveNext()) {
    QStringList fields;
    for (int i = 0; i < rs->Fields().Count(); ++i) {
      const Variant value = rs->Fields().Item(i).Value();
      // A null becomes an empty field rather than being left out, so the later fields keep their
      // places in the joined row.
      fields << (value.isNull() ? QString() : value.toString());
    }
    rows << fields.join(QLatin1Char(' '));
  }
  return rows;
}

}  // namespace entry_test
