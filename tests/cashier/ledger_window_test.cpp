// The ledger and report window offscreen on a real account set: every report opened from the
// main window's cashier page through its filter dialog, audit and posting with their reversals,
// the row and account commands' refusals, the colours of opening and total rows, export as .xls
// and printing to PDF.

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTest>
#include <cmath>

#include "cashier/account_dialog.h"
#include "cashier/basic_data_dialog.h"
#include "cashier/cashier_fixture.h"
#include "cashier/entry_window.h"
#include "cashier/filter_dialogs.h"
#include "cashier/ledger_window.h"
#include "frame/frame_test_support.h"
#include "frame/mdi_frame.h"
#include "library/main_frm.h"
#include "library/window_openers.h"
#include "platform/print/printer.h"
#include "platform/ui/command_bar_control.h"
#include "platform/ui/scripted_replies.h"
#include "platform/ui/spread_grid.h"
#include "platform/ui/workbook.h"
#include "support/process_wait.h"

namespace {

using namespace cashier;
using frame_test::OnNextModal;

class LedgerWindow : public cashier_test::AccountSetTest {
 protected:
  void SetUp() override {
    AccountSetTest::SetUp();
    ShowInFrame(QStringLiteral("2016年03月"), QStringLiteral("系统管理员"));
    saved_ = library::Openers();
    RegisterCashierWindows();
    LedgerFilter() = ReportFilter{};
    AddAccount(QStringLiteral("现金"), QStringLiteral("1001"), QStringLiteral("库存现金"), QStringLiteral("1000"), QStringLiteral("0"));
    AddAccount(QStringLiteral("银行存款"), QStringLiteral("1002"), QStringLiteral("工行"), QStringLiteral("5000"), QStringLiteral("5000"));
    for (const auto& [day, debit, credit] : std::vector<std::tuple<int, QString, QString>>{
             {2, "120.50", ""}, {2, "", "20.25"}, {15, "1234.50", ""}, {31, "", "300"}}) {
      AddVoucher(QStringLiteral("现金日记账"), QStringLiteral("1001"), QDate(2016, 3, day), debit, credit);
      AddVoucher(QStringLiteral("银行日记账"), QStringLiteral("1002"), QDate(2016, 3, day), debit, credit);
    }
    Exec(QStringLiteral("UPDATE 出纳凭证 SET 会计期间=2016.03"));
  }
  void TearDown() override {
    if (Frm出纳管理_账表* book = CashierBook()) {
      if (auto* outer = book->parentWidget()) delete outer;
      else delete book;
    }
    library::Openers() = saved_;
    frame::MDIFrm::Destroy();
    AccountSetTest::TearDown();
  }
  // The account list (账户管理 of the main window `main`) showing the bank accounts; null when
  // the task opened no cashier book.
  Frm出纳管理_账表* ShowBankAccounts(library::MainFrm& main) {
    main.RunTaskCommand(QStringLiteral("账户管理"));
    Frm出纳管理_账表* book = CashierBook();
    if (!book) return nullptr;
    book->ToolbarControl(17)->SetListIndex(1);  // 银行存款
    book->CommandBars_Execute(QStringLiteral("类别"));
    return book;
  }
  // Runs the main window's cashier item with the caption, confirming its filter dialog.
  Frm出纳管理_账表* OpenFromMainWindow(const QString& caption) {
    library::MainFrm main(frame::MDIFrm::Instance());
    OnNextModal<FilterDialog>([](FilterDialog& dialog) { dialog.BtnOK->click(); });
    main.ShowModule(3);
    bool navigation = false;
    for (size_t i = 0; i < main.SubLabel.size(); ++i) {
      if (main.SubLabel[i]->text() == caption) {
        main.RunNavigationItem(int(i));
        navigation = true;
        break;
      }
    }
    if (!navigation) main.RunTaskCommand(caption);
    return CashierBook();
  }
  static QStringList Column(Frm出纳管理_账表& w, const QString& name) {
    QStringList cells;
    int col = 0;
    for (int c = 1; c <= w.fpSpread1->MaxCols(); ++c)
      if (w.fpSpread1->Text(c, 0) == name) col = c;  // the balance, not its direction under the joined title
    for (int r = 1; r <= w.fpSpread1->MaxRows(); ++r) cells << w.fpSpread1->Text(col, r);
    return cells;
  }

  // 导出 of `w` into the file `name` beside the set, answered OK: gives the file's path, and the
  // message the export ended with in `said`.
  QString Export(Frm出纳管理_账表& w, const QString& name, QString* said = nullptr) {
    const QString xls = QFileInfo(Path()).dir().filePath(name);
    ui::ScriptedReplies replies;
    replies.PushFile(xls);
    replies.Push(ui::vbOK);
    w.CommandBars_Execute(QStringLiteral("导出"));
    if (said) *said = replies.LastRequest().prompt;
    return xls;
  }
  // The exported sheet 1 of `xls` as xlrd and gnumeric read it (tests/support/exported_workbook.py).
  static void ReadExported(const QString& xls, QJsonObject& found) {
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(VD_SOURCE_DIR "/tests/support/exported_workbook.py"), xls, QStringLiteral("1")});
    ASSERT_TRUE(test_support::Finished(python, 60000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    found = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
  }

  library::WindowOpeners saved_;
};

TEST_F(LedgerWindow, EveryReportOpensFromTheCashierPageThroughItsFilter) {
  struct Case {
    QString caption;
    int rows;  // grid rows the report shows
  };
  const std::vector<Case> cases = {
      {"现金日记账", 1 + 4 + 3 + 2},  // opening, four rows, three day totals, period and year totals
      {"银行日记账", 10},
      {"银行对账单", 1},
      {"现金日报表", 1},
      {"银行存款日报表", 1},
      {"银行对账日报表", 1},
      {"资金月报表", 2},
      {"银行存款余额调节表", 4 + 4},  // four summary rows and the four unticked journal rows listed above their totals
      {"长期未达账", 3},  // the journal rows dated before the last day of the period
  };
  for (const Case& c : cases) {
    Frm出纳管理_账表* w = OpenFromMainWindow(c.caption);
    ASSERT_NE(w, nullptr) << c.caption.toStdString();
    EXPECT_EQ(w->windowTitle(), c.caption);
    EXPECT_EQ(w->fpSpread1->MaxRows(), c.rows) << c.caption.toStdString();
  }
  Frm出纳管理_账表* w = CashierBook();
  // The account list opens without a filter; the bank kind shows the outstanding-item commands.
  library::MainFrm main(frame::MDIFrm::Instance());
  main.RunTaskCommand(QStringLiteral("账户管理"));
  EXPECT_EQ(w->windowTitle(), QStringLiteral("出纳初始数据"));
  EXPECT_EQ(Column(*w, QStringLiteral("账户代码")), QStringList{QStringLiteral("1001")});
  EXPECT_FALSE(w->ToolbarControl(8)->Visible());
  w->ToolbarControl(17)->SetListIndex(1);  // 银行存款
  w->CommandBars_Execute(QStringLiteral("类别"));
  EXPECT_EQ(Column(*w, QStringLiteral("账户代码")), QStringList{QStringLiteral("1002")});
  EXPECT_TRUE(w->ToolbarControl(8)->Visible());
  auto* categories = w->findChild<QComboBox*>();
  ASSERT_NE(categories, nullptr);
  EXPECT_GE(categories->width(), categories->sizeHint().width()) << "银行存款 shown whole";
}

TEST_F(LedgerWindow, TheCashBookCarriesItsBalanceAndColoursItsTotals) {
  Frm出纳管理_账表* w = OpenFromMainWindow(QStringLiteral("现金日记账"));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(Column(*w, QStringLiteral("摘要")),
            QStringList({"年初余额", "", "", "本日合计", "", "本日合计", "", "本日合计", "本期合计", "本年累计"}));
  EXPECT_EQ(Column(*w, QStringLiteral("余额")).mid(0, 4), QStringList({"1,000.00", "979.75", "1,100.25", "1,100.25"}));
  EXPECT_EQ(Column(*w, QStringLiteral("余额")).last(), QStringLiteral("2,034.75"));
  const ui::SheetModel& sheet = w->fpSpread1->CurrentSheet();
  const auto colour = [&](int row) { return sheet.data(sheet.index(row - 1, 2), Qt::BackgroundRole).value<QColor>(); };
  EXPECT_EQ(colour(1), QColor(241, 245, 240));
  EXPECT_EQ(colour(4), QColor(250, 244, 239));
  EXPECT_EQ(colour(9), QColor(255, 255, 218));
  EXPECT_EQ(colour(10), QColor(222, 239, 199));
  EXPECT_FALSE(sheet.data(sheet.index(1, 2), Qt::BackgroundRole).isValid()) << "a detail row keeps its background";
}

TEST_F(LedgerWindow, ADraggedWidthIsKeptForThatColumnOfThatKindOnly) {
  Frm出纳管理_账表* w = OpenFromMainWindow(QStringLiteral("现金日记账"));
  ASSERT_NE(w, nullptr);
  const double bankWidth = Scalar(QStringLiteral("SELECT 列宽 FROM 列属性 WHERE 所属窗体='银行日记账' AND 列名='摘要'")).toDouble();
  int summary = 0;
  for (int c = 2; c <= w->fpSpread1->MaxCols(); ++c)
    if (w->fpSpread1->Text(c, 0) == QStringLiteral("摘要")) summary = c;
  ASSERT_GT(summary, 0);
  w->fpSpread1->SetColWidth(summary, 1200);
  emit w->fpSpread1->ColWidthChange(summary, summary);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 列宽 FROM 列属性 WHERE 所属窗体='现金日记账' AND 列名='摘要'")).toDouble(), 80.0);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 列宽 FROM 列属性 WHERE 所属窗体='银行日记账' AND 列名='摘要'")).toDouble(), bankWidth);
  // The hidden key column names no row.
  emit w->fpSpread1->ColWidthChange(1, 1);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM 列属性 WHERE 列名='ID'")).toLong(), 0);
}

TEST_F(LedgerWindow, AuditAndPostWithReversals) {
  Frm出纳管理_账表* w = OpenFromMainWindow(QStringLiteral("现金日记账"));
  ASSERT_NE(w, nullptr);
  const QString id = w->Cell(1, 2);
  w->fpSpread1->SetActiveCell(3, 2);
  w->CommandBars_Execute(QStringLiteral("审核"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 审核 FROM 出纳凭证 WHERE ID=") + id).toString(), QStringLiteral("√"));
  EXPECT_EQ(w->Cell(2, 2), QStringLiteral("√"));
  {
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    w->CommandBars_Execute(QStringLiteral("删除"));
    EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("凭证已审核，不能删除！"));
  }
  w->CommandBars_Execute(QStringLiteral("反审核"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 审核 FROM 出纳凭证 WHERE ID=") + id).toString(), QString());
  w->CommandBars_Execute(QStringLiteral("全部过账"));
  EXPECT_EQ(Count(QStringLiteral("过账='√'")), 4) << "the cash rows, and nothing for the total rows";
  EXPECT_EQ(Column(*w, QStringLiteral("过账")), QStringList({"", "√", "√", "", "√", "", "√", "", "", ""}));
  w->CommandBars_Execute(QStringLiteral("全部反过账"));
  EXPECT_EQ(Count(QStringLiteral("过账='√'")), 0);
  // A total row is neither edited nor deleted, and asks nothing.
  w->fpSpread1->SetActiveCell(3, 4);
  ui::ScriptedReplies none;
  w->CommandBars_Execute(QStringLiteral("删除"));
  w->CommandBars_Execute(QStringLiteral("审核"));
  EXPECT_TRUE(none.Requests().isEmpty());
  // Deleting an unaudited row after the question.
  w->fpSpread1->SetActiveCell(3, 2);
  {
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    w->CommandBars_Execute(QStringLiteral("删除"));
    EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("确定删除该记录吗？"));
  }
  EXPECT_EQ(Count(QStringLiteral("ID=") + id), 0);
  EXPECT_EQ(w->fpSpread1->MaxRows(), 9);
}

// A ticked line of the bank journal is not deleted while its tick stands: the bank's partner
// would stay cleared against nothing. The refusal comes before the question; unticked, it goes.
TEST_F(LedgerWindow, ATickedLineIsDeletedOnlyOnceUnticked) {
  Frm出纳管理_账表* w = OpenFromMainWindow(QStringLiteral("银行日记账"));
  ASSERT_NE(w, nullptr);
  const QString id = w->Cell(1, 2);
  Exec(QStringLiteral("UPDATE 出纳凭证 SET 勾对='√',勾对日期=#2016-03-02# WHERE ID=") + id);
  w->fpSpread1->SetActiveCell(3, 2);
  {
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    w->CommandBars_Execute(QStringLiteral("删除"));
    ASSERT_EQ(replies.Requests().size(), 1);
    EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("2016-03-02的银行日记账凭证已勾对，不能删除，请先取消勾对！"));
  }
  EXPECT_EQ(Count(QStringLiteral("ID=") + id), 1);
  Exec(QStringLiteral("UPDATE 出纳凭证 SET 勾对=NULL,勾对日期=NULL WHERE ID=") + id);
  {
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    w->CommandBars_Execute(QStringLiteral("删除"));
    EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("确定删除该记录吗？"));
  }
  EXPECT_EQ(Count(QStringLiteral("ID=") + id), 0);
}

// In the bank statement the second column is the tick, which is no audit: a ticked statement line
// is refused 删除 as ticked, and opens for 修改 as a journal line does (its 摘要 may change; the entry
// window refuses its date and amounts while it is ticked).
TEST_F(LedgerWindow, ATickedStatementLineIsTickedNotAudited) {
  AddVoucher(QStringLiteral("银行对账单"), QStringLiteral("1002"), QDate(2016, 3, 3), QString(), QStringLiteral("120.5"));
  const QString id = Scalar(QStringLiteral("SELECT MAX(ID) FROM 出纳凭证")).toString();
  Exec(QStringLiteral("UPDATE 出纳凭证 SET 会计期间=2016.03,勾对='√',勾对日期=#2016-03-03# WHERE ID=") + id);
  Frm出纳管理_账表* w = OpenFromMainWindow(QStringLiteral("银行对账单"));
  ASSERT_NE(w, nullptr);
  int row = 0;
  for (int r = 1; r <= w->fpSpread1->MaxRows(); ++r)
    if (w->Cell(1, r) == id) row = r;
  ASSERT_GT(row, 0);
  EXPECT_EQ(w->Cell(2, row), QStringLiteral("√"));
  w->fpSpread1->SetActiveCell(3, row);
  {
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    w->CommandBars_Execute(QStringLiteral("删除"));
    ASSERT_EQ(replies.Requests().size(), 1);
    EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("2016-03-03的银行对账单凭证已勾对，不能删除，请先取消勾对！"));
  }
  EXPECT_EQ(Count(QStringLiteral("ID=") + id), 1);
  {
    ui::ScriptedReplies none;
    w->CommandBars_Execute(QStringLiteral("修改"));
    EXPECT_TRUE(none.Requests().isEmpty()) << none.LastRequest().prompt.toStdString();
  }
  Frm出纳管理_数据录入* entry = nullptr;
  for (Frm出纳管理_数据录入* shown : frame::MDIFrm::Instance().findChildren<Frm出纳管理_数据录入*>())
    if (shown->windowTitle() == QStringLiteral("银行对账单录入")) entry = shown;
  ASSERT_NE(entry, nullptr) << "the entry window opened on the line";
  EXPECT_EQ(entry->ID, id);
  cashier_test::CloseEntryWindow(entry);
}

// 新增 of the bank book, a line stored meanwhile (as the entry window's 保存 stores it), then 退出:
// the ledger lists the line once the window has gone, whether the ledger comes forward as the entry
// window closes or another window was brought forward before it closed.
TEST_F(LedgerWindow, TheLedgerShowsTheLinesStoredOnceTheEntryWindowCloses) {
  for (const bool otherInFront : {false, true}) {
    SCOPED_TRACE(otherInFront ? "another window in front" : "the ledger comes forward");
    Frm出纳管理_账表* w = OpenFromMainWindow(QStringLiteral("银行日记账"));
    ASSERT_NE(w, nullptr);
    const QString summary = otherInFront ? QStringLiteral("利息收入") : QStringLiteral("零星收入");
    ASSERT_FALSE(Column(*w, QStringLiteral("摘要")).contains(summary));
    const auto shownEntry = []() -> Frm出纳管理_数据录入* {
      for (QMdiSubWindow* sub : frame::MDIFrm::Instance().MdiArea()->subWindowList())
        if (auto* entry = dynamic_cast<Frm出纳管理_数据录入*>(sub->widget()); entry && !sub->isHidden()) return entry;
      return nullptr;
    };
    w->CommandBars_Execute(QStringLiteral("新增"));
    Frm出纳管理_数据录入* entry = shownEntry();
    ASSERT_NE(entry, nullptr);
    AddVoucher(QStringLiteral("银行日记账"), QStringLiteral("1002"), QDate(2016, 3, 20), QStringLiteral("88.80"), QString());
    Exec(QStringLiteral("UPDATE 出纳凭证 SET 会计期间=2016.03, 摘要='%1' WHERE ID=(SELECT MAX(ID) FROM 出纳凭证)").arg(summary));
    QPointer<QMdiSubWindow> other;
    if (otherInFront) {
      auto* stand = new QWidget;
      stand->setWindowTitle(QStringLiteral("票据模板库"));
      other = frame::MDIFrm::Instance().AddChild(stand);
      other->show();
      frame::MDIFrm::Instance().MdiArea()->setActiveSubWindow(other);
    }
    entry->RunCommand(QStringLiteral("退出"));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_EQ(shownEntry(), nullptr);
    EXPECT_EQ(Column(*w, QStringLiteral("摘要")).count(summary), 1);
    delete other;
  }
}

TEST_F(LedgerWindow, AccountsAreEnabledOnlyWhenTheirAdjustedBalancesAgree) {
  Exec(QStringLiteral("UPDATE 账户管理 SET 启用='' WHERE 账户代码='1002'"));
  AddVoucher(QStringLiteral("银行对账单"), QStringLiteral("1002"), QDate(2015, 12, 30), QString(), QStringLiteral("80"));
  library::MainFrm main(frame::MDIFrm::Instance());
  Frm出纳管理_账表* w = ShowBankAccounts(main);
  ASSERT_NE(w, nullptr);
  w->fpSpread1->SetActiveCell(2, 1);
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  w->CommandBars_Execute(QStringLiteral("启用"));
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("日记账和对账单调整后余额不平衡，不能启用！"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 启用 FROM 账户管理 WHERE 账户代码='1002'")).toString(), QString());
  Exec(QStringLiteral("UPDATE 账户管理 SET 对账单启用期初余额=5080 WHERE 账户代码='1002'"));
  w->CommandBars_Execute(QStringLiteral("类别"));
  replies.Push(ui::vbOK);
  w->CommandBars_Execute(QStringLiteral("启用"));
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("启用成功！"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 启用 FROM 账户管理 WHERE 账户代码='1002'")).toString(), QStringLiteral("√"));
  replies.Push(ui::vbOK);
  w->CommandBars_Execute(QStringLiteral("删除"));
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("账户已启用，不能删除！"));
}

// 企业未达 of the account list on its selected account: the window it opens, null when none.
Frm出纳管理_账表* OpenStatementItems(Frm出纳管理_账表& list) {
  list.CommandBars_Execute(QStringLiteral("企业未达"));
  for (QMdiSubWindow* sub : frame::MDIFrm::Instance().MdiArea()->subWindowList())
    if (sub->widget() && sub->widget()->windowTitle() == QStringLiteral("企业期初未达账")) return dynamic_cast<Frm出纳管理_账表*>(sub->widget());
  return nullptr;
}

TEST_F(LedgerWindow, TheAccountListOpensTheAccountDialogAndTheOpeningItems) {
  AddVoucher(QStringLiteral("银行对账单"), QStringLiteral("1002"), QDate(2015, 12, 30), QString(), QStringLiteral("80"));
  library::MainFrm main(frame::MDIFrm::Instance());
  Frm出纳管理_账表* w = ShowBankAccounts(main);
  ASSERT_NE(w, nullptr);
  // 新增 asks for a bank account in the account dialog; cancelled, nothing changes.
  OnNextModal<Frm出纳管理_账户管理>([](Frm出纳管理_账户管理& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("新增账户"));
    EXPECT_EQ(dialog.AccItem->text(), QStringLiteral("银行存款"));
    dialog.BtnCancel->click();
  });
  w->CommandBars_Execute(QStringLiteral("新增"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM 账户管理")).toLong(), 2);
  // 企业未达 opens a window of its own on the selected account's statement lines before its start.
  w->fpSpread1->SetActiveCell(2, 1);
  Frm出纳管理_账表* items = OpenStatementItems(*w);
  ASSERT_NE(items, nullptr);
  EXPECT_NE(items, w);
  EXPECT_EQ(items->windowTitle(), QStringLiteral("企业期初未达账"));
  EXPECT_EQ(items->Filter.MyAcc, QStringLiteral("1002"));
  EXPECT_EQ(w->Filter.MyAcc, QStringLiteral("1002"));
  EXPECT_EQ(Column(*items, QStringLiteral("贷方")), QStringList{QStringLiteral("80.00")});
  delete items->parentWidget();
}

// With January and February closed, an account started in January keeps its opening items: 删除
// and 新增 of its items window are refused naming the months, without the question before a delete.
TEST_F(LedgerWindow, ClosedMonthsFixTheOpeningItems) {
  AddVoucher(QStringLiteral("银行对账单"), QStringLiteral("1002"), QDate(2015, 12, 30), QString(), QStringLiteral("80"));
  SetCurrentPeriod(QDate(2016, 3, 1));
  library::MainFrm main(frame::MDIFrm::Instance());
  Frm出纳管理_账表* w = ShowBankAccounts(main);
  ASSERT_NE(w, nullptr);
  w->fpSpread1->SetActiveCell(2, 1);
  Frm出纳管理_账表* items = OpenStatementItems(*w);
  ASSERT_NE(items, nullptr);
  items->fpSpread1->SetActiveCell(2, 1);
  for (const QString& command : {QStringLiteral("删除"), QStringLiteral("新增")}) {
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    items->CommandBars_Execute(command);
    ASSERT_EQ(replies.Requests().size(), 1) << command.toStdString();
    EXPECT_EQ(replies.LastRequest().prompt,
              QStringLiteral("期间2016年01月至2016年02月已结账，账户1002的期初未达账已随启用期初余额固定，不能%1！").arg(command));
  }
  EXPECT_EQ(Count(QStringLiteral("账户代码='1002' AND 日期<#2016-01-01#")), 1);
  for (QMdiSubWindow* sub : frame::MDIFrm::Instance().MdiArea()->subWindowList())
    EXPECT_NE(sub->widget() ? sub->widget()->windowTitle() : QString(), QStringLiteral("企业期初未达账录入"));
  delete items->parentWidget();
}

TEST_F(LedgerWindow, ExportsAsXlsAndPrintsToPdf) {
  Frm出纳管理_账表* w = OpenFromMainWindow(QStringLiteral("现金日记账"));
  ASSERT_NE(w, nullptr);
  QString said;
  const QString xls = Export(*w, QStringLiteral("现金日记账.xls"), &said);
  EXPECT_TRUE(said.endsWith(QStringLiteral("成功！")));
  const ui::Workbook book = ui::ReadWorkbook(xls);  // freexl
  ASSERT_EQ(book.sheets.size(), 1u);
  const ui::WorkbookSheet& sheet = book.sheets.front();
  EXPECT_EQ(sheet.Text(0, 5), QStringLiteral("摘要"));
  // The grid shows one 余额 over the direction and the amount; a sheet has no joined title, so each
  // column is titled apart: the direction as such, the amount as the balance.
  EXPECT_EQ(sheet.Text(0, 8), QStringLiteral("余额方向"));
  EXPECT_EQ(sheet.Text(1, 8), QStringLiteral("借"));
  EXPECT_EQ(sheet.Text(0, 9), QStringLiteral("余额"));
  EXPECT_EQ(sheet.Text(9, 5), QStringLiteral("本期合计"));
  EXPECT_EQ(sheet.Text(9, 6), QStringLiteral("1355")) << "the total is a number";

  // Read by xlrd and gnumeric: amounts are numbers shown "#,##0.00", dates are dates, and the
  // journal lines' 借方金额 (the rows not marked -1 as opening or total rows) add up to the book's.
  QJsonObject found;
  ASSERT_NO_FATAL_FAILURE(ReadExported(xls, found));
  const QJsonArray cells = found[QStringLiteral("xlrd")].toArray();
  const QJsonArray shown = found[QStringLiteral("shown")].toArray();
  ASSERT_EQ(cells.size(), sheet.RowCount());
  EXPECT_EQ(cells[0].toArray()[8].toArray()[1].toString(), QStringLiteral("余额方向"));
  EXPECT_EQ(cells[0].toArray()[9].toArray()[1].toString(), QStringLiteral("余额"));
  qint64 cents = 0;
  int lines = 0;
  for (int r = 1; r < cells.size(); ++r) {
    const QJsonArray row = cells[r].toArray();
    SCOPED_TRACE(r);
    for (int c : {6, 7, 9}) EXPECT_NE(row[c].toArray()[0].toString(), QStringLiteral("text")) << "amounts are numbers";
    EXPECT_NE(row[5].toArray()[0].toString(), QStringLiteral("number")) << "摘要 is text";
    if (row[0].toArray()[1].toString() == QStringLiteral("-1")) continue;
    ++lines;
    EXPECT_EQ(row[3].toArray()[0].toString(), QStringLiteral("date"));
    EXPECT_TRUE(row[3].toArray()[1].toString().startsWith(QStringLiteral("2016-03-")));
    if (row[6].toArray()[0].toString() == QStringLiteral("number")) cents += std::llround(row[6].toArray()[1].toDouble() * 100);
  }
  EXPECT_EQ(lines, 4);
  EXPECT_EQ(cents, 135500);
  EXPECT_EQ(cents, std::llround(Scalar(QStringLiteral("SELECT Sum(借方金额) FROM 出纳凭证 WHERE 所属窗体='现金日记账'")).toDouble() * 100));
  EXPECT_EQ(shown[9].toArray()[6].toString(), QStringLiteral("1,355.00"));
  EXPECT_EQ(cells[9].toArray()[6].toArray()[2].toString(), QStringLiteral("#,##0.00"));

  QFileInfo(Path()).dir().mkdir(QStringLiteral("jobs"));
  print::InstallStandInPrinters({QStringLiteral("激光机")}, QFileInfo(Path()).dir().filePath(QStringLiteral("jobs")));
  {
    ui::ScriptedReplies replies;
    replies.PushPrint();
    w->CommandBars_Execute(QStringLiteral("打印"));
  }
  const QStringList jobs = print::StandInFiles();
  print::InstallStandInPrinters({}, QString());
  ASSERT_EQ(jobs.size(), 1);
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {jobs.front(), QStringLiteral("-")});
  ASSERT_TRUE(test_support::Finished(text, 30000));
  const QString words = QString::fromUtf8(text.readAllStandardOutput());
  EXPECT_TRUE(words.contains(QStringLiteral("本年累计"))) << words.toStdString();
  EXPECT_TRUE(words.contains(QStringLiteral("1,355.00")));
  EXPECT_TRUE(words.contains(QStringLiteral("2,034.75")));
}

TEST_F(LedgerWindow, AnExportedDailyReportTitlesEachDirectionAndEachBalance) {
  Frm出纳管理_账表* w = OpenFromMainWindow(QStringLiteral("现金日报表"));
  ASSERT_NE(w, nullptr);
  QJsonObject found;
  ASSERT_NO_FATAL_FAILURE(ReadExported(Export(*w, QStringLiteral("现金日报表.xls")), found));
  const QJsonArray cells = found[QStringLiteral("xlrd")].toArray();
  ASSERT_GE(cells.size(), 2);
  QStringList titles, account;
  for (const QJsonValue cell : cells[0].toArray()) titles << cell.toArray()[1].toString();
  for (const QJsonValue cell : cells[1].toArray()) account << cell.toArray()[1].toVariant().toString();
  // ID, code, name, then the day before and the day itself, each as a direction and an amount.
  EXPECT_EQ(titles.mid(3, 6).join(QLatin1Char('|')), QStringLiteral("上日余额方向|上日余额|本日借方|本日贷方|本日余额方向|本日余额"));
  EXPECT_EQ(account.value(1), QStringLiteral("1001"));
  EXPECT_EQ(account.value(3), QStringLiteral("借"));
}

TEST_F(LedgerWindow, EachWindowSetsUpItsOwnPages) {
  // The first set-up of a caption offers 10 mm margins, A4 and portrait; OK keeps the choice under
  // that caption only. The entry window sets up its pages the same way under its own caption.
  Frm出纳管理_账表* w = OpenFromMainWindow(QStringLiteral("现金日记账"));
  ASSERT_NE(w, nullptr);
  {
    ui::ScriptedReplies replies;
    replies.PushPageSetup([](ui::PrintChoice& choice) {
      choice.left = 2500;  // hundredths of a millimetre
      choice.orientation = 2;
    });
    w->CommandBars_Execute(QStringLiteral("页面"));
    ASSERT_EQ(replies.Requests().size(), 1);
    const ui::PrintChoice& offered = replies.LastRequest().print;
    EXPECT_EQ(QList<int>({offered.left, offered.right, offered.top, offered.bottom, offered.paperSize, offered.orientation}),
              QList<int>({1000, 1000, 1000, 1000, 9, 1}));
  }
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 左 FROM 页面设置 WHERE 所属窗体='现金日记账'")).toLong(), 25);
  EXPECT_NE(Scalar(QStringLiteral("SELECT 横向 FROM 页面设置 WHERE 所属窗体='现金日记账'")).toLong(), 0) << "landscape";
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 纸张 FROM 页面设置 WHERE 所属窗体='现金日记账'")).toString(), QStringLiteral("9"));
  // A cancelled first set-up of the entry window keeps its new row as the table makes it.
  Frm出纳管理_数据录入* entry = OpenCashierEntry(QStringLiteral("现金日记账录入"), QString(), [] { return QStringLiteral("1001"); });
  {
    ui::ScriptedReplies replies;
    replies.PushCancel();
    entry->RunCommand(QStringLiteral("页面"));
  }
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM 页面设置 WHERE 所属窗体='现金日记账录入' AND 打印机=''")).toLong(), 1);
  {
    ui::ScriptedReplies replies;
    replies.PushPageSetup([](ui::PrintChoice& choice) { choice.top = 1500; });
    entry->RunCommand(QStringLiteral("页面"));
  }
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 上 FROM 页面设置 WHERE 所属窗体='现金日记账录入'")).toLong(), 15);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 左 FROM 页面设置 WHERE 所属窗体='现金日记账'")).toLong(), 25) << "the ledger's row stays";
  delete entry->parentWidget();
}

}  // namespace
