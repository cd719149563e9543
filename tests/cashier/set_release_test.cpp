// Month-end housekeeping after the cashier's books were used: each window that reads the account set
// is opened, used (printed, previewed, set up, exported) and closed, and then the program holds
// the set by the main window's command alone (one connection's descriptor on the -wal, read in
// /proc/self/fd) and 账套整理 and 账套备份 go through.

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <functional>

#include "cashier/basic_data_dialog.h"
#include "cashier/cashier_fixture.h"
#include "cashier/entry_window.h"
#include "cashier/filter_dialogs.h"
#include "cashier/ledger_window.h"
#include "cashier/report_filter.h"
#include "frame/account_maintenance.h"
#include "frame/frame_test_support.h"
#include "frame/mdi_frame.h"
#include "library/main_frm.h"
#include "library/window_openers.h"
#include "platform/data/command.h"
#include "platform/data/connection.h"
#include "platform/print/printer.h"
#include "platform/ui/scripted_replies.h"
#include "printing/preview_window.h"
#include "support/other_program.h"

namespace {

using namespace cashier;
using frame_test::OnNextModal;

class SetRelease : public cashier_test::AccountSetTest {
 protected:
  void SetUp() override {
    AccountSetTest::SetUp();
    ShowInFrame(QStringLiteral("2016年03月"), QStringLiteral("系统管理员"));
    frame::MDIFrm::Instance().CnDataSource = Path();
    // Copied before RegisterCashierWindows runs, so that TearDown can put the openers back as they
    // stood.
    saved_ = library::Openers();
    RegisterCashierWindows();
    // The filter is shared state: without the reset, one left by an earlier test could decide
    // which rows the book shows.
    LedgerFilter() = ReportFilter{};
    AddAccount(QStringLiteral("银行存款"), QStringLiteral("1002"), QStringLiteral("工行"), QStringLiteral("5000"), QStringLiteral("5000"));
    AddVoucher(QStringLiteral("银行日记账"), QStringLiteral("1002"), QDate(2016, 3, 2), QStringLiteral("120.50"), QString());
    AddVoucher(QStringLiteral("银行日记账"), QStringLiteral("1002"), QDate(2016, 3, 9), QString(), QStringLiteral("20.25"));
    // With no WHERE clause this reaches both vouchers, placing them in the period the frame was
    // opened on, 2016年03月.
    Exec(QStringLiteral("UPDATE 出纳凭证 SET 会计期间=2016.03"));
    // The main window's command: the one connection the program keeps on the set.
    command_.SetActiveConnection(frame::MDIFrm::Instance().ConStr);
    jobs_ = QFileInfo(Path()).dir().filePath(QStringLiteral("jobs"));
    QDir().mkpath(jobs_);
    print::InstallStandInPrinters({QStringLiteral("激光机")}, jobs_);
  }
  void TearDown() override {
    print::InstallStandInPrinters({}, QString());
    // A test that stops early can leave windows open. They are deleted directly, before the frame
    // goes; subWindowList() returns its own list, so deleting while looping is fine.
    for (QMdiSubWindow* sub : frame::MDIFrm::Instance().MdiArea()->subWindowList()) delete sub;
    library::Openers() = saved_;
    frame::MDIFrm::Destroy();
    AccountSetTest::TearDown();
  }
  // 银行日记账 from the main window's cashier page, its filter dialog confirmed.
  Frm出纳管理_账表* OpenBankBook() {
    library::MainFrm main(frame::MDIFrm::Instance());
    // Armed before the navigation item runs: the filter dialog is modal, and the call that opens
    // it does not return until something closes it.
    OnNextModal<FilterDialog>([](FilterDialog& dialog) { dialog.BtnOK->click(); });
    main.ShowModule(3);
    for (size_t i = 0; i < main.SubLabel.size(); ++i)
      if (main.SubLabel[i]->text() == QStringLiteral("银行日记账")) main.RunNavigationItem(int(i));
    return CashierBook();
  }
  // Waits until the windows closed are gone, as the event loop deletes them.
  static void Settle() {
    // processEvents() alone does not deliver deferred deletes outside a running event loop, so
    // they are sent by name. Otherwise a closed window would linger along with whatever it holds
    // on the set.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }

  data::Command command_;
  library::WindowOpeners saved_;
  QString jobs_;
};

TEST_F(SetRelease, AfterEachCashierWindowIsUsedAndClosedTheSetIsTheMainWindowsAlone) {
  // Taken before any window opens, so that a higher count later can be laid to the window just
  // used.
  ASSERT_EQ(test_support::ConnectionsOn(Path()), 1) << "the main window's command";
  // Returns a road to be run later, not a result. `use` is captured by value because the argument
  // it refers to is gone by the time the road runs.
  const auto book = [&](const std::function<void(Frm出纳管理_账表&, ui::ScriptedReplies&)>& use) {
    return [this, use] {
      Frm出纳管理_账表* w = OpenBankBook();
      // Inside the lambda this leaves only the road; the loop below still makes its own checks.
      ASSERT_NE(w, nullptr);
      ui::ScriptedReplies replies;
      use(*w, replies);
      w->CommandBars_Execute(QStringLiteral("退出"));
    };
  };
  // As `book`, for the entry window: a row is started first, the answers are queued before the
  // command that asks for them, and the refusal only after it, for the question on 退出.
  const auto entry = [&](const QString& command, const std::function<void(ui::ScriptedReplies&)>& answer) {
    return [this, command, answer] {
      Frm出纳管理_数据录入* w = OpenCashierEntry(QStringLiteral("银行日记账录入"), QString(), [] { return QStringLiteral("1002"); });
      ui::ScriptedReplies replies;
      w->RunCommand(QStringLiteral("新增"));
      answer(replies);
      w->RunCommand(command);
      replies.Push(ui::vbNo);  // the new row is not kept
      w->RunCommand(QStringLiteral("退出"));
    };
  };
  const auto closePreview = [] {
    OnNextModal<printing::PreviewWindow>([](printing::PreviewWindow& preview) { preview.close(); });
  };
  const struct {
    const char* road;
    std::function<void()> run;
  } roads[] = {
      {"银行日记账 打印", book([](Frm出纳管理_账表& w, ui::ScriptedReplies& r) {
         r.PushPrint();
         w.CommandBars_Execute(QStringLiteral("打印"));
       })},
      {"银行日记账 预览", book([&](Frm出纳管理_账表& w, ui::ScriptedReplies&) {
         closePreview();
         w.CommandBars_Execute(QStringLiteral("预览"));
       })},
      {"银行日记账 页面", book([](Frm出纳管理_账表& w, ui::ScriptedReplies& r) {
         r.PushPageSetup();
         w.CommandBars_Execute(QStringLiteral("页面"));
       })},
      {"银行日记账 导出", book([this](Frm出纳管理_账表& w, ui::ScriptedReplies& r) {
         // Replies are queued in the order they are asked for: first the file name, then the OK to
         // the message.
         r.PushFile(QDir(jobs_).filePath(QStringLiteral("银行日记账.xls")));
         r.Push(ui::vbOK);
         w.CommandBars_Execute(QStringLiteral("导出"));
       })},
      {"银行日记账录入 打印", entry(QStringLiteral("打印"), [](ui::ScriptedReplies& r) { r.PushPrint(); })},
      {"银行日记账录入 预览", entry(QStringLiteral("预览"), [&](ui::ScriptedReplies&) { closePreview(); })},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.road);
    road.run();
    Settle();
    // Fatal, since a window still open would make the connection count below meaningless.
    ASSERT_TRUE(frame::MDIFrm::Instance().MdiArea()->subWindowList().isEmpty()) << "the window closed";
    EXPECT_EQ(test_support::ConnectionsOn(Path()), 1) << "nothing but the main window's command holds the set";
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    // Runs on the same command that was counted above. The next round's count of 1 thus also shows
    // that 账套整理 and 账套备份 left a single connection behind.
    EXPECT_TRUE(frame::CompactAccount(frame::MDIFrm::Instance(), command_));
    EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("账套整理成功！"));
    replies.PushFile(QDir(jobs_).filePath(QStringLiteral("月末.PIB")));
    replies.Push(ui::vbOK);
    EXPECT_TRUE(frame::BackUpAcc(frame::MDIFrm::Instance(), command_, QDate(2016, 3, 31)));
    EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("备份成功！"));
    // The two vouchers from SetUp: rows begun in the entry window were refused, and neither 账套整理
    // nor 账套备份 may lose or double any.
    EXPECT_EQ(Count(QStringLiteral("所属窗体='银行日记账'")), 2) << "the books as they were";
  }
  EXPECT_FALSE(print::StandInFiles().isEmpty()) << "the prints went to the printer";
}

}  // namespace
