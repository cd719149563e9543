// The account dialog and the journal entry window, offscreen on a real account set opened by the
// frame: what the cashier types goes into the account set, refused rows say why, and the rows
// come back, leave through import and export, and go to the print preview.

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "cashier/account_dialog.h"
#include "cashier/basic_data_dialog.h"
#include "cashier/cashier_fixture.h"
#include "cashier/entry_window.h"
#include "cashier/voucher_rows.h"
#include "dialogs/import_dialog.h"
#include "frame/frame_test_support.h"
#include "frame/mdi_frame.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/system/program_folder.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/command_bar_control.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/scripted_replies.h"
#include "platform/ui/workbook.h"
#include "printing/frm_preview.h"
#include "support/full_disk.h"
#include "support/import_wizard.h"
#include "support/process_wait.h"

namespace {

using cashier::Frm出纳管理_数据录入;
using cashier::Frm出纳管理_账户管理;

using frame_test::OnNextModal;

// The frame is shown for January 2016 with 张会计 as its user, the name expected as 制单人 on saved
// rows. Tests drive dialogs and the entry window through their own controls and commands, with
// answers to message boxes queued beforehand, and then read the account set to see what arrived.
class Windows : public cashier_test::AccountSetTest {
 protected:
  void SetUp() override {
    AccountSetTest::SetUp();
    ShowInFrame(QStringLiteral("2016年01月"), QStringLiteral("张会计"));
  }
  void TearDown() override {
    // The entry window goes first, then the frame that hosts it, and the account set last, so that
    // nothing is left open on a data set already gone.
    cashier_test::CloseEntryWindow(entry_);
    frame::MDIFrm::Destroy();
    AccountSetTest::TearDown();
  }

  // The account dialog as the ledger opens it, shown and activated.
  std::unique_ptr<Frm出纳管理_账户管理> AccountDialog(const QString& kind, const QString& id) {
    auto dialog = std::make_unique<Frm出纳管理_账户管理>();
    // ID, kind and title are in place before show(). An empty ID means a new account; with an ID
    // the stored row is loaded, and its own kind replaces the one passed in.
    dialog->ID = id;
    dialog->AccItem->setText(kind);
    dialog->setWindowTitle(id.isEmpty() ? QStringLiteral("新增账户") : QStringLiteral("修改账户"));
    dialog->show();
    return dialog;
  }
  static void Type(QLineEdit* edit, const QString& text) {
    // Setting the text from code does not raise editingFinished, and the dialog groups the amount
    // and recomputes its totals on that signal, so it is raised by hand.
    edit->setText(text);
    emit edit->editingFinished();
  }

  Frm出纳管理_数据录入* Entry(const QString& caption, const QString& id = QString()) {
    // The callback names the account for new rows; the saved lines are expected under this 1002.
    entry_ = cashier::OpenCashierEntry(caption, id, [] { return QStringLiteral("1002"); });
    return entry_;
  }
  // Clicks a cell of the grid and types into the editor that opens over it.
  static void TypeCell(Frm出纳管理_数据录入& w, int row, int field, const QString& text) {
    ui::FlexGrid& grid = *w.MSHFlexGrid1;
    // Single cells must be selectable for an editor to open over the one wanted. Setting the row
    // and then the column moves the selection there, as a click would.
    grid.SetSelectionMode(ui::FlexGrid::flexSelectionFree);
    grid.SetRow(row);
    grid.SetCol(field);
    if (!w.SComboBox1->isHidden()) {
      // Columns with a fixed choice open a list, and the text must be one of its entries; a
      // missing one fails here instead of choosing index -1.
      const int i = w.SComboBox1->findText(text);
      ASSERT_GE(i, 0) << text.toStdString();
      w.SComboBox1->setCurrentIndex(i);
      // Changing the index from code does not raise activated, which Qt keeps for a user's choice,
      // so the signal is sent as well.
      emit w.SComboBox1->activated(i);
    } else {
      QLineEdit* editor = w.SDateBox1->isHidden() ? w.STextBox1 : w.SDateBox1;
      ASSERT_TRUE(!editor->isHidden()) << "no editor over the cell of " << cashier::VoucherFieldName(field).toStdString();
      editor->setText(text);
      // setText() resets the modified mark, while typing sets it; putting it back makes the edit
      // look like a clerk's.
      editor->setModified(true);
      emit editor->editingFinished();
    }
  }
  static void Line(Frm出纳管理_数据录入& w, const QString& date, const QString& word, const QString& number, const QString& method,
                   const QString& debit, const QString& credit) {
    w.RunCommand(QStringLiteral("新增"));
    // 新增 appends its row at the end, so Count() right after it is that row's number in both the
    // batch and the grid.
    const int row = w.Batch()->Count();
    TypeCell(w, row, cashier::k日期, date);
    // An empty argument leaves its cell untouched instead of typing an empty text, so those cells
    // keep the value a new row starts with.
    if (!word.isEmpty()) TypeCell(w, row, cashier::k凭证字, word);
    if (!number.isEmpty()) TypeCell(w, row, cashier::k凭证号, number);
    if (!method.isEmpty()) TypeCell(w, row, cashier::k结算方式, method);
    TypeCell(w, row, cashier::k摘要, QStringLiteral("第%1笔").arg(row));
    if (!debit.isEmpty()) TypeCell(w, row, cashier::k借方金额, debit);
    if (!credit.isEmpty()) TypeCell(w, row, cashier::k贷方金额, credit);
  }
  QStringList Rows(const QString& where) const {
    QStringList rows;
    const auto connection = Connect();
    // The loop below formats columns by position, 2 being the period and 3 the date, so the order
    // of this SELECT and those indexes have to change together. ORDER BY ID gives the rows in the
    // order they were written.
    for (auto rs = connection->Execute(QStringLiteral("SELECT 所属窗体,账户代码,会计期间,日期,凭证字,凭证号,结算方式,借方金额,贷方金额,制单人 "
                                                      "FROM 出纳凭证 WHERE ") + where + QStringLiteral(" ORDER BY ID"));
         !rs->Eof(); rs->MoveNext()) {
      QStringList cells;
      for (int i = 0; i < rs->Fields().Count(); ++i) {
        const automation::Variant v = rs->Fields().Item(i).Value();
        cells << (i == 2 ? cashier::PeriodText(v.toDouble())
                  : i == 3 ? cashier::FieldDisplayText(cashier::k日期, v)
                           : (v.isNull() ? QStringLiteral("∅") : v.toString()));
      }
      rows << cells.join(QLatin1Char('|'));
    }
    return rows;
  }

  // A QPointer turns null by itself when its window is deleted, as the header test does, so
  // TearDown never holds a dangling pointer.
  QPointer<Frm出纳管理_数据录入> entry_;
};

TEST_F(Windows, ABankAndACashAccountWithTheirOpeningBalances) {
  // Opening items dated the day before the account starts. Those in the statement book adjust the
  // journal's balance, and the one in the journal adjusts the statement's.
  AddVoucher(QStringLiteral("银行对账单"), QStringLiteral("1002"), QDate(2015, 12, 31), QString(), QStringLiteral("3000"));
  AddVoucher(QStringLiteral("银行对账单"), QStringLiteral("1002"), QDate(2015, 12, 31), QStringLiteral("1000"), QString());
  AddVoucher(QStringLiteral("银行日记账"), QStringLiteral("1002"), QDate(2015, 12, 31), QStringLiteral("500"), QString());
  ui::ScriptedReplies replies;
  auto bank = AccountDialog(QStringLiteral("银行存款"), QString());
  EXPECT_EQ(bank->DateTimePicker1->text(), QStringLiteral("2016-01-01")) << "the first day of the current period";
  bank->AccNo->setText(QStringLiteral("1002"));
  bank->AccName->setText(QStringLiteral("工行基本户"));
  Type(bank->R1, QStringLiteral("10000"));
  EXPECT_EQ(bank->R1->text(), QStringLiteral("10,000.00"));
  EXPECT_EQ(bank->R2->text(), QStringLiteral("3,000.00"));
  EXPECT_EQ(bank->R3->text(), QStringLiteral("1,000.00"));
  // Journal side: 10,000 + 3,000 - 1,000 = 12,000.
  EXPECT_EQ(bank->R4->text(), QStringLiteral("12,000.00"));
  Type(bank->D1, QStringLiteral("11,500"));
  EXPECT_EQ(bank->D2->text(), QStringLiteral("500.00"));
  EXPECT_EQ(bank->D3->text(), QStringLiteral("0.00"));
  // Statement side: 11,500 + 500 - 0 = 12,000, so the two adjusted balances agree.
  EXPECT_EQ(bank->D4->text(), QStringLiteral("12,000.00"));
  QTest::mouseClick(bank->BtnOK, Qt::LeftButton);
  EXPECT_TRUE(bank->ResultDlg);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 对账单调整后余额 FROM 账户管理 WHERE 账户代码='1002'")).toCurrency(), 12000 * 10000LL);

  auto cash = AccountDialog(QStringLiteral("现金"), QString());
  // A cash account has no bank statement, so the fields of that side cannot be filled in.
  EXPECT_FALSE(cash->K1->isEnabled());
  EXPECT_FALSE(cash->D1->isEnabled());
  cash->AccNo->setText(QStringLiteral("1001"));
  cash->AccName->setText(QStringLiteral("库存现金"));
  Type(cash->R1, QStringLiteral("abc"));
  EXPECT_EQ(cash->R1->text(), QStringLiteral("abc")) << "left as typed";
  replies.Push(ui::vbOK);
  QTest::mouseClick(cash->BtnOK, Qt::LeftButton);
  // Leaving the box with letters raised no message; the refusal comes with OK, and the typing
  // stays there to be corrected.
  EXPECT_EQ(replies.Requests().back().prompt, QStringLiteral("日记账启用期初余额为非数字类型！"));
  EXPECT_FALSE(cash->ResultDlg);
  Type(cash->R1, QStringLiteral("1,234.50"));
  EXPECT_EQ(cash->R4->text(), QStringLiteral("1,234.50"));
  // Empty, not 0.00: a cash account has no opening items to add up.
  EXPECT_TRUE(cash->R2->text().isEmpty());
  QTest::mouseClick(cash->BtnOK, Qt::LeftButton);
  EXPECT_TRUE(cash->ResultDlg);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 日记账调整后余额 FROM 账户管理 WHERE 账户代码='1001'")).toCurrency(), 12345000);

  // Editing the cash account: loaded as stored; the code of the bank account is taken.
  const QString id = Scalar(QStringLiteral("SELECT ID FROM 账户管理 WHERE 账户代码='1001'")).toString();
  auto edit = AccountDialog(QStringLiteral("银行存款"), id);
  EXPECT_EQ(edit->AccItem->text(), QStringLiteral("现金")) << "the stored kind wins";
  EXPECT_EQ(edit->R1->text(), QStringLiteral("1,234.50"));
  // Not literally the stored 1002, yet it counts as taken: leading zeros do not make a new code.
  // The message quotes the code as typed.
  edit->AccNo->setText(QStringLiteral("01002"));
  replies.Push(ui::vbOK);
  QTest::mouseClick(edit->BtnOK, Qt::LeftButton);
  EXPECT_EQ(replies.Requests().back().prompt, QStringLiteral("账户代码\"01002\"已存在！"));
  EXPECT_FALSE(edit->ResultDlg);
  EXPECT_TRUE(replies.Failures().isEmpty());
}

// Opening items an older program stored past what the books hold: the dialog shows their sums
// whole, a rename is saved keeping the stored adjusted balances, and a change of what the adjusted
// balances rest on is refused naming the bound, the dialog staying open with what was typed.
TEST_F(Windows, AnAccountWithItemsPastTheBoundIsRenamedButItsOpeningBalanceKept) {
  AddAccount(QStringLiteral("银行存款"), QStringLiteral("1002"), QStringLiteral("工行"), QStringLiteral("100"), QStringLiteral("100"));
  // Each item alone fits a Currency, whose limit is about 922,337,203,685,477.58, but the two
  // together make 1,800,000,000,000,000 and do not.
  for (int n = 0; n < 2; ++n)
    AddVoucher(QStringLiteral("银行对账单"), QStringLiteral("1002"), QDate(2015, 12, 31), QString(), QStringLiteral("900000000000000"));
  const QString id = Scalar(QStringLiteral("SELECT ID FROM 账户管理 WHERE 账户代码='1002'")).toString();
  ui::ScriptedReplies replies;
  auto edit = AccountDialog(QStringLiteral("银行存款"), id);
  EXPECT_EQ(edit->R2->text(), QStringLiteral("1,800,000,000,000,000.00"));
  EXPECT_EQ(edit->R4->text(), QStringLiteral("1,800,000,000,000,100.00"));
  // The opening balance is one of the figures the adjusted balance rests on, so changing it would
  // mean storing a sum that the column cannot hold.
  Type(edit->R1, QStringLiteral("200"));
  replies.Push(ui::vbOK);
  QTest::mouseClick(edit->BtnOK, Qt::LeftButton);
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.Requests().back().prompt,
            QStringLiteral("账户1002的期初未达账合计或调整后余额超出922,337,203,685,477.57，不能修改账户类别、启用期初余额和启用日期，请先修改期初未达账！"));
  EXPECT_FALSE(edit->ResultDlg);
  EXPECT_TRUE(edit->isVisible());
  EXPECT_EQ(edit->R1->text(), QStringLiteral("200.00"));
  // Back at the stored 100, nothing the adjusted balances rest on has changed, and the new name
  // and code can be saved.
  Type(edit->R1, QStringLiteral("100"));
  edit->AccName->setText(QStringLiteral("工行基本户"));
  edit->AccNo->setText(QStringLiteral("1003"));
  QTest::mouseClick(edit->BtnOK, Qt::LeftButton);
  EXPECT_TRUE(edit->ResultDlg);
  // Still the one request from the refusal, so the second OK asked nothing.
  EXPECT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 账户名称 FROM 账户管理 WHERE ID=%1").arg(id)).toString(), QStringLiteral("工行基本户"));
  // The stored adjusted balance remains the 100 it was, not the 1,800,000,000,000,100 that the
  // dialog shows.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 日记账调整后余额 FROM 账户管理 WHERE ID=%1").arg(id)).toCurrency(), 100 * 10000LL);
  EXPECT_EQ(Count(QStringLiteral("账户代码='1003'")), 2) << "the items follow the new code";
  EXPECT_TRUE(replies.Failures().isEmpty());
}

// The disk fills up while the cashier types: 保存 says so once, stores nothing, keeps every line
// as typed and still asks before closing; the next 保存 stores them.
TEST_F(Windows, ASaveWhoseCommitFailsKeepsTheLinesToSaveAgain) {
  // Without the hook that simulates a full disk the first save would succeed and the test would
  // mean nothing, so it stops here.
  ASSERT_TRUE(test_support::kFullDiskInstalled);
  Exec(QStringLiteral("INSERT INTO 账户管理 (账户类别,账户代码,账户名称,启用日期) VALUES ('银行存款','1002','基本户',#2016-01-01#)"));
  ui::ScriptedReplies replies;
  Frm出纳管理_数据录入& w = *Entry(QStringLiteral("银行日记账录入"));
  Line(w, QStringLiteral("2016-05-15"), QStringLiteral("收"), QStringLiteral("1"), QStringLiteral("转账支票"),
       QStringLiteral("1,234.50"), QString());
  replies.Push(ui::vbOK);
  {
    // The disk is full just inside these braces. The reads below and the second save need a
    // working disk again.
    test_support::FullDisk::Scope full;
    w.RunCommand(QStringLiteral("保存"));
  }
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.Requests().back().prompt, QStringLiteral("保存失败：数据库或磁盘已满。"));
  EXPECT_TRUE(w.DataChanged) << "closing the window still asks";
  EXPECT_EQ(w.MSHFlexGrid1->TextMatrix(1, cashier::k借方金额), QStringLiteral("1,234.50"));
  // Counted in the account set, not in the window: the failed commit must leave no row behind.
  EXPECT_EQ(Count(QStringLiteral("所属窗体='银行日记账'")), 0);
  replies.Push(ui::vbOK);
  w.RunCommand(QStringLiteral("保存"));
  EXPECT_EQ(replies.Requests().back().prompt, QStringLiteral("保存成功！"));
  // Exactly one row, so the failed attempt neither left a copy nor lost a cell.
  EXPECT_EQ(Rows(QStringLiteral("所属窗体='银行日记账'")),
            (QStringList{"银行日记账|1002|2016.05|2016-05-15|收|1|转账支票|1234.5|∅|张会计"}));
  EXPECT_TRUE(replies.Failures().isEmpty());
}

TEST_F(Windows, BankJournalAndStatementLinesAreEnteredSavedAndReopened) {
  Exec(QStringLiteral("INSERT INTO 账户管理 (账户类别,账户代码,账户名称,启用日期) VALUES ('银行存款','1002','基本户',#2016-01-01#)"));
  ui::ScriptedReplies replies;
  Frm出纳管理_数据录入& w = *Entry(QStringLiteral("银行日记账录入"));
  // The grid keeps a row below the header even when the batch is empty, and a height of 0 hides
  // it.
  EXPECT_EQ(w.MSHFlexGrid1->RowHeight(1), 0) << "only the header shows before the first row";
  for (int i = 1; i <= 5; ++i)
    Line(w, QStringLiteral("2016-0%1-15").arg(i + 4), QStringLiteral("收"), QString::number(i), QStringLiteral("转账支票"),
         i % 2 ? QStringLiteral("1,234.50") : QString(), i % 2 ? QString() : QStringLiteral("0.10"));
  EXPECT_TRUE(w.DataChanged);
  EXPECT_EQ(w.MSHFlexGrid1->TextMatrix(1, cashier::k借方金额), QStringLiteral("1,234.50"));
  replies.Push(ui::vbOK);
  w.RunCommand(QStringLiteral("保存"));
  EXPECT_EQ(replies.Requests().back().prompt, QStringLiteral("保存成功！"));
  EXPECT_FALSE(w.DataChanged);
  // One period per line, derived from its date. Amounts read back without trailing zeros, 1,234.50
  // as 1234.5, and the side left empty is Null.
  EXPECT_EQ(Rows(QStringLiteral("所属窗体='银行日记账'")),
            (QStringList{"银行日记账|1002|2016.05|2016-05-15|收|1|转账支票|1234.5|∅|张会计",
                         "银行日记账|1002|2016.06|2016-06-15|收|2|转账支票|∅|0.1|张会计",
                         "银行日记账|1002|2016.07|2016-07-15|收|3|转账支票|1234.5|∅|张会计",
                         "银行日记账|1002|2016.08|2016-08-15|收|4|转账支票|∅|0.1|张会计",
                         "银行日记账|1002|2016.09|2016-09-15|收|5|转账支票|1234.5|∅|张会计"}));

  // Statement lines in the same window after a new caption; one refused row stops them all.
  w.setWindowTitle(QStringLiteral("银行对账单录入"));
  // The caption decides which book the window writes to, so it is set before this call loads the
  // batch anew.
  w.OpenVouchers();
  for (int i = 1; i <= 3; ++i)
    Line(w, QStringLiteral("2016-10-0%1").arg(i), QString(), QString(), QStringLiteral("电汇"), QString(), QStringLiteral("1,234.50"));
  // A voucher word without its number: the one broken line among four, put last so that three
  // sound ones stand before it.
  Line(w, QStringLiteral("2016-10-04"), QStringLiteral("付"), QString(), QString(), QStringLiteral("5"), QString());
  replies.Push(ui::vbOK);
  w.RunCommand(QStringLiteral("保存"));
  EXPECT_EQ(replies.Requests().back().prompt, QStringLiteral("第4行的凭证字已存在，必须同时输入凭证号！"));
  EXPECT_EQ(Count(QStringLiteral("所属窗体='银行对账单'")), 0) << "nothing of the batch is written";
  // Mending the one cell is enough; the other three lines are still in the batch and are saved
  // along with it.
  TypeCell(w, 4, cashier::k凭证号, QStringLiteral("9"));
  replies.Push(ui::vbOK);
  w.RunCommand(QStringLiteral("保存"));
  EXPECT_EQ(replies.Requests().back().prompt, QStringLiteral("保存成功！"));
  // The settlement method was never typed and is stored as an empty text, hence the two bars side
  // by side, while the credit is Null and shows ∅.
  EXPECT_EQ(Rows(QStringLiteral("所属窗体='银行对账单' AND 凭证号=9")), (QStringList{"银行对账单|1002|2016.10|2016-10-04|付|9||5|∅|张会计"}));
  EXPECT_EQ(Count(QStringLiteral("所属窗体='银行对账单' AND 会计期间=2016.10")), 4);

  // Correcting one stored row: one line numbered 1, no 新增 or 删除 on the toolbar.
  const QString id = Scalar(QStringLiteral("SELECT ID FROM 出纳凭证 WHERE 凭证号=3 AND 所属窗体='银行日记账'")).toString();
  // Caption and ID both have to be set before OpenVouchers(), which reads them to load the one
  // stored row.
  w.setWindowTitle(QStringLiteral("银行日记账录入"));
  w.ID = id;
  w.OpenVouchers();
  ASSERT_EQ(w.Batch()->Count(), 1);
  EXPECT_EQ(w.MSHFlexGrid1->TextMatrix(1, cashier::k序号), QStringLiteral("1"));
  EXPECT_FALSE(w.CommandBars->Item(2)->FindControl(QStringLiteral("新增"))->Visible());
  TypeCell(w, 1, cashier::k借方金额, QStringLiteral("2,000"));
  // The batch cannot hold this text as an amount, so the grid keeps it and 保存 has to notice it.
  // Otherwise the row would be saved without what the clerk sees in the cell.
  TypeCell(w, 1, cashier::k贷方金额, QStringLiteral("一百"));
  EXPECT_EQ(w.MSHFlexGrid1->TextMatrix(1, cashier::k贷方金额), QStringLiteral("一百")) << "kept as typed, for correction";
  replies.Push(ui::vbOK);
  w.RunCommand(QStringLiteral("保存"));
  EXPECT_EQ(replies.Requests().back().prompt,
            QStringLiteral("第1行的贷方金额“一百”不是数字：金额须填数字，如1234.56或1,234.56！"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 借方金额 FROM 出纳凭证 WHERE ID=") + id).toCurrency(), 12345000) << "nothing saved";
  // Emptying the cell drops the refused text as well, and the row is left with its debit alone.
  TypeCell(w, 1, cashier::k贷方金额, QString());
  replies.Push(ui::vbOK);
  w.RunCommand(QStringLiteral("保存"));
  EXPECT_EQ(replies.Requests().back().prompt, QStringLiteral("保存成功！"));
  // 2,000 in ten-thousandths: 2,000 × 10,000 = 20000000.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 借方金额 FROM 出纳凭证 WHERE ID=") + id).toCurrency(), 20000000);
  // Five journal lines and four statement lines: the correction changed a row and added none.
  EXPECT_EQ(Count(), 9);
  EXPECT_TRUE(replies.Failures().isEmpty());
}

// A column border dragged in the header row: every width of the window goes into 列属性 and the
// window opened again shows them; the hidden columns stay hidden.
TEST_F(Windows, DraggedColumnWidthsOfTheEntryGridAreKept) {
  const auto widthOf = [&](const QString& column) {
    // The stored width is in pixels, while the grid's ColWidth() counts 15 units to the pixel,
    // hence the factor of 15 in the comparisons below.
    return Scalar(QStringLiteral("SELECT 列宽 FROM 列属性 WHERE 所属窗体='现金日记账录入' AND 列名=%1").arg(data::SqlText(column))).toDouble();
  };
  ui::ScriptedReplies replies;
  const double before = widthOf(QStringLiteral("摘要"));
  {
    Frm出纳管理_数据录入& w = *Entry(QStringLiteral("现金日记账录入"));
    ui::FlexGrid& grid = *w.MSHFlexGrid1;
    w.parentWidget()->show();
    ASSERT_GT(grid.ColWidth(cashier::k摘要), 0);
    EXPECT_EQ(grid.ColWidth(cashier::k摘要), int(before * 15));
    const QRect header = grid.visualRect(grid.Cells().index(0, cashier::k摘要));
    // The border is caught at the right edge of the header cell, row 0, halfway down.
    const QPoint border(header.right(), header.center().y());
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, border);
    // The drag moves 40 pixels to the right, so the stored width must grow by 40, or by 600 of the
    // grid's units.
    QTest::mouseMove(grid.viewport(), border + QPoint(40, 0));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, border + QPoint(40, 0));
    EXPECT_EQ(widthOf(QStringLiteral("摘要")), before + 40);
    // This column was not dragged, yet its stored width matches the grid too: the drag writes the
    // widths of the other columns along with its own.
    EXPECT_EQ(widthOf(QStringLiteral("备注")), grid.ColWidth(cashier::k备注) / 15.0);
    w.parentWidget()->close();
  }
  // Lets the events of the closed window run before the same caption is opened again; the braces
  // above also end the use of the old reference.
  QApplication::processEvents();
  Frm出纳管理_数据录入& again = *Entry(QStringLiteral("现金日记账录入"));
  EXPECT_EQ(again.MSHFlexGrid1->ColWidth(cashier::k摘要), int(widthOf(QStringLiteral("摘要")) * 15));
  EXPECT_TRUE(replies.Failures().isEmpty());
}

TEST_F(Windows, DeleteTakesUnsavedLinesAwayAndCancelDropsThem) {
  ui::ScriptedReplies replies;
  Frm出纳管理_数据录入& w = *Entry(QStringLiteral("现金日记账录入"));
  for (int i = 0; i < 3; ++i) w.RunCommand(QStringLiteral("新增"));
  // Pressed on row 3 and released on row 2, an upward drag: both ends are taken, in either order,
  // and row 1 remains.
  w.PressRow = 3;
  w.ReleaseRow = 2;
  w.RunCommand(QStringLiteral("删除"));
  EXPECT_EQ(w.Batch()->Count(), 1);
  // The header plus the one line left.
  EXPECT_EQ(w.MSHFlexGrid1->Rows(), 2);
  w.PressRow = w.ReleaseRow = 0;
  w.RunCommand(QStringLiteral("删除"));
  EXPECT_EQ(w.Batch()->Count(), 1) << "the header row is never removed";
  // 取消 asks before it drops the lines, and this OK confirms.
  replies.Push(ui::vbOK);
  w.RunCommand(QStringLiteral("取消"));
  EXPECT_EQ(w.Batch()->Count(), 0);
  EXPECT_FALSE(w.DataChanged);
  replies.Push(ui::vbOK);
  w.RunCommand(QStringLiteral("预览"));
  EXPECT_EQ(replies.Requests().back().prompt, QStringLiteral("没发现可打印的内容！"));
  // Unsaved rows: closing asks, and a refused row keeps the window open to be mended.
  w.RunCommand(QStringLiteral("新增"));
  // The answers are used in this order: Yes to saving on close, then OK to the refusal of the row
  // without amounts. close() returns false, as the save did not go through.
  replies.Push(ui::vbYes);
  replies.Push(ui::vbOK);
  EXPECT_FALSE(w.parentWidget()->close());
  EXPECT_EQ(replies.Requests().back().prompt, QStringLiteral("第1行的借方金额和贷方金额全为空！"));
  EXPECT_EQ(Count(), 0);
  EXPECT_TRUE(replies.Failures().isEmpty());
}

TEST_F(Windows, TwoHundredLinesImportedFromXlsxExportedAsXlsAndSentToThePreview) {
  const QString book = QDir(QFileInfo(Path()).path()).filePath(QStringLiteral("流水.xlsx"));
  ui::Workbook workbook;
  workbook.sheets.resize(1);
  ui::WorkbookSheet& sheet = workbook.sheets[0];
  sheet.name = QStringLiteral("流水");
  // The wizard's automatic match leaves the first column alone: it holds a note.
  const QStringList headers{"说明", "日期", "摘要", "借方金额", "贷方金额"};
  for (int c = 0; c < headers.size(); ++c) sheet.SetText(0, c, headers[c]);
  for (int r = 1; r <= 200; ++r) {
    sheet.SetText(r, 0, QStringLiteral("网银"));
    // r % 28 + 1 runs from 01 to 28, so each date exists; row 200 gets 200 % 28 + 1 = 05.
    sheet.SetText(r, 1, QStringLiteral("2016-05-%1").arg(r % 28 + 1, 2, 10, QLatin1Char('0')));
    sheet.SetText(r, 2, QStringLiteral("流水%1").arg(r));
    // Odd rows fill the debit column and even rows the credit, so none carries both. The odd
    // numbers up to 199 add up to 10,000, and their hundred quarters to 25, which gives the debit
    // sum of 10,025 checked below.
    sheet.SetText(r, r % 2 ? 3 : 4, QStringLiteral("%1.25").arg(r));
  }
  ui::WriteWorkbook(book, workbook);

  ui::ScriptedReplies replies;
  Frm出纳管理_数据录入& w = *Entry(QStringLiteral("银行对账单录入"));
  // Registered before 导入 runs, as the command blocks on the modal wizard until this handler closes
  // it.
  OnNextModal<dialogs::Frm公共_导入>([&](dialogs::Frm公共_导入& wizard) {
    // The targets are the columns a clerk sees. Book, account and period are not offered, since
    // the batch supplies them itself, as the count by account and user after saving shows.
    EXPECT_EQ(test_support::ImportTargets(wizard),
              (QStringList{"序号", "日期", "凭证字", "凭证号", "摘要", "结算方式", "结算号", "借方金额", "贷方金额", "备注", "制单人"}));
    test_support::ImportMatchedByName(wizard, book);
    EXPECT_TRUE(wizard.ResultDlg);
    wizard.close();
  });
  replies.Push(ui::vbOK);
  w.RunCommand(QStringLiteral("导入"));
  EXPECT_EQ(replies.Requests().back().prompt, QStringLiteral("导入数据成功！"));
  ASSERT_EQ(w.Batch()->Count(), 200);
  // Imported lines are unsaved like typed ones: they sit in the batch until 保存, and closing would
  // ask about them.
  EXPECT_TRUE(w.DataChanged);
  EXPECT_EQ(w.MSHFlexGrid1->TextMatrix(3, cashier::k借方金额), QStringLiteral("3.25"));
  replies.Push(ui::vbOK);
  w.RunCommand(QStringLiteral("保存"));
  EXPECT_EQ(replies.Requests().back().prompt, QStringLiteral("保存成功！"));
  EXPECT_EQ(Count(QStringLiteral("所属窗体='银行对账单' AND 账户代码='1002' AND 制单人='张会计'")), 200);
  // The odd lines' debits: 1.25 + 3.25 + … + 199.25.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT SUM(借方金额) FROM 出纳凭证")).toDouble(), 10025.0);

  const QString xls = QDir(QFileInfo(Path()).path()).filePath(QStringLiteral("对账单.xls"));
  // The file name answers the save dialog that 导出 opens, and the OK queued after it answers the
  // success message.
  replies.PushFile(xls);
  replies.Push(ui::vbOK);
  w.RunCommand(QStringLiteral("导出"));
  EXPECT_EQ(replies.Requests().back().prompt, QStringLiteral("导出\"%1\"成功！").arg(QDir::toNativeSeparators(xls)));
  ASSERT_EQ(ui::RecogniseWorkbook(xls), ui::WorkbookFormat::Xls);
  const ui::Workbook back = ui::ReadWorkbook(xls);  // freexl
  ASSERT_EQ(back.sheets.size(), 1u);
  const ui::WorkbookSheet& read = back.sheets[0];
  // Two hundred lines and the header.
  EXPECT_EQ(read.RowCount(), 201);
  EXPECT_EQ(read.Text(0, 0), QStringLiteral("序号"));
  EXPECT_EQ(read.Text(0, 1), QStringLiteral("日期")) << "shown columns only, packed";
  for (int r = 1; r <= 200; ++r) {
    EXPECT_EQ(read.Text(r, 0), w.MSHFlexGrid1->TextMatrix(r, cashier::k序号));
    // Packed without the hidden columns, 摘要 is the fifth column, index 4, and the debit and credit
    // follow at 7 and 8.
    EXPECT_EQ(read.Text(r, 4), QStringLiteral("流水%1").arg(r));
    EXPECT_EQ(read.Text(r, r % 2 ? 7 : 8), QStringLiteral("%1.25").arg(r));
  }

  // Read back by xlrd as well, the reader of Excel's own older programs' files.
  QProcess xlrd;
  // The script prints row count, column count, a heading and the last summary. It encodes them as
  // UTF-8 itself, so the Chinese text does not depend on the console's locale.
  xlrd.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"), QStringLiteral("import sys, xlrd\n"
                                                   "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                                                   "sys.stdout.buffer.write(('%d %d %s %s' % (s.nrows, s.ncols, s.cell_value(0, 4), s.cell_value(200, 4))).encode('utf-8'))"),
              xls});
  // The exit code and output mean something only once the process has ended, so the wait has to
  // succeed before they are read.
  ASSERT_TRUE(test_support::Finished(xlrd, 30000));
  EXPECT_EQ(xlrd.exitCode(), 0) << xlrd.readAllStandardError().toStdString();
  EXPECT_EQ(QString::fromUtf8(xlrd.readAllStandardOutput()), QStringLiteral("201 11 摘要 流水200"));

  // The preview: one header and one cell per shown column and row, numbered without gaps.
  printing::FrmPreview& preview = printing::FrmPreview::Instance();
  // The preview opens as a modal window and is dismissed at once; its items stay readable
  // afterwards through the shared instance.
  OnNextModal<QDialog>([](QDialog& window) { window.reject(); });
  w.RunCommand(QStringLiteral("预览"));
  EXPECT_EQ(preview.Caption(), QStringLiteral("打印预览 - 银行对账单录入"));
  EXPECT_EQ(preview.ColHeaderItems().size(), 11u);
  EXPECT_EQ(preview.CellItems().size(), 11u * 200u);
  EXPECT_TRUE(replies.Failures().isEmpty());
}

TEST_F(Windows, TheVoucherWordsAreReorderedAddedAndSavedByOK) {
  // The dialog takes the list it edits from the frame's caption, so this must be set before one is
  // constructed. The second dialog below relies on the same value.
  frame::MDIFrm::Instance().LoadCaption = QStringLiteral("凭证字");
  ui::ScriptedReplies replies;
  {
    cashier::Frm公共_基础资料 dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("凭证字"));
    ASSERT_EQ(dialog.ListBox1->count(), 3);
    EXPECT_EQ(dialog.ListBox1->currentRow(), 0);
    // At the first entry there is nothing above to change places with; the last entry is the same
    // case for BtnDown.
    EXPECT_FALSE(dialog.BtnUp->isEnabled());
    EXPECT_TRUE(dialog.BtnDown->isEnabled());
    dialog.ListBox1->setCurrentRow(2);
    EXPECT_FALSE(dialog.BtnDown->isEnabled());
    // The third entry moves to second place, index 1, and the selection moves with it, so a
    // further click would carry the same entry on.
    QTest::mouseClick(dialog.BtnUp, Qt::LeftButton);
    EXPECT_EQ(dialog.ListBox1->item(1)->text(), QStringLiteral("转"));
    EXPECT_EQ(dialog.ListBox1->currentRow(), 1);
    replies.PushText(QStringLiteral("记"));
    QTest::mouseClick(dialog.BtnAdd, Qt::LeftButton);
    EXPECT_EQ(replies.Requests().back().prompt, QStringLiteral("凭证字："));
    // The new word goes to the end, after the three already there, and becomes the selected one.
    EXPECT_EQ(dialog.ListBox1->currentRow(), 3);
    QTest::mouseClick(dialog.BtnOK, Qt::LeftButton);
  }
  // The stored order counts from 0: 转 in second place is 1, and 记, added fourth, is 3.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 项目名称 FROM 凭证字 WHERE 排序=1")).toString(), QStringLiteral("转"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 排序 FROM 凭证字 WHERE 项目名称='记'")).toLong(), 3);
  {
    // An empty answer adds nothing but counts as a change; Cancel keeps the dialog, No drops all.
    cashier::Frm公共_基础资料 dialog;
    // Queued as the answer to the text prompt that BtnAdd opens.
    replies.PushText(QString());
    QTest::mouseClick(dialog.BtnAdd, Qt::LeftButton);
    EXPECT_EQ(dialog.ListBox1->count(), 4);
    // This removes an entry from the list in the dialog alone. The table is not touched until the
    // changes are saved, which the No below declines.
    QTest::mouseClick(dialog.BtnDel, Qt::LeftButton);
    replies.Push(ui::vbCancel);
    EXPECT_FALSE(dialog.close());
    EXPECT_EQ(replies.Requests().back().prompt, QStringLiteral("是否保存对数据更改？"));
    replies.Push(ui::vbNo);
    EXPECT_TRUE(dialog.close());
  }
  // The four words saved by the first dialog: the removal in the second one was dropped.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM 凭证字")).toLong(), 4);
  EXPECT_TRUE(replies.Failures().isEmpty());
}

// The header of both entry windows as a clerk sees it at the stored column widths: every caption
// whole and centred in its cell, over the shaded picture that fills the cell from edge to edge.
TEST_F(Windows, EveryHeaderCaptionShowsWholeOverItsShadedCell) {
  // A program folder whose Bin holds the shaded picture the window lays under its titles.
  const QString before = system_layer::ProgramFolder();
  // Declared before the Restore object below, so at the end the old program folder is put back
  // first and this temporary one is removed after it.
  QTemporaryDir folder;
  ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Bin")));
  ASSERT_TRUE(QFile::copy(QStringLiteral(VD_SOURCE_DIR "/resources/Bin/FixImage.jpg"), folder.filePath(QStringLiteral("Bin/FixImage.jpg"))));
  // Set before the entry window opens, because the header's picture is taken from the program
  // folder.
  system_layer::SetProgramFolder(folder.path());
  // A destructor puts the folder back even when an ASSERT leaves the test early; a plain call at
  // the end would be skipped then, and later tests would run on a deleted folder.
  struct Restore {
    QString folder;
    ~Restore() { system_layer::SetProgramFolder(folder); }
  } restore{before};
  for (const QString& caption : {QStringLiteral("银行日记账录入"), QStringLiteral("现金日记账录入")}) {
    SCOPED_TRACE(caption.toStdString());
    Frm出纳管理_数据录入& w = *Entry(caption);
    ui::FlexGrid& grid = *w.MSHFlexGrid1;
    const QFontMetrics metrics(grid.font());
    int shown = 0;
    for (int c = 0; c < grid.Cols(); ++c) {
      // A width of 0 marks a hidden column, which has no cell to look at.
      if (grid.ColWidth(c) == 0) continue;
      ++shown;
      const QString title = grid.TextMatrix(0, c);
      SCOPED_TRACE(title.toStdString());
      ASSERT_FALSE(grid.Cells().Attributes(0, c).picture.isNull()) << "the header cell carries its picture";
      // The picture below shows the viewport, so a column beyond the right edge has to be scrolled
      // into it first. The cell's rectangle is asked for after the scroll, as scrolling moves it.
      grid.scrollTo(grid.model()->index(0, c));
      QApplication::processEvents();
      const QImage shot = grid.viewport()->grab().toImage();
      const QRect cell = grid.visualRect(grid.model()->index(0, c));
      ASSERT_TRUE(shot.rect().contains(cell)) << "the cell in sight";
      // Six pixels beyond the text's own width, so the caption does not touch the cell's borders.
      EXPECT_LE(metrics.horizontalAdvance(title) + 6, cell.width()) << "the caption fits its column with a margin";
      // The picture shades from top to bottom only: both ends of a line across the cell match.
      const int y = cell.center().y();
      // Both samples lie a little inside the cell, clear of the grid lines. The difference summed
      // over red, green and blue may reach 6, which allows for small unevenness in the picture.
      const QColor left = shot.pixelColor(cell.left() + 2, y), right = shot.pixelColor(cell.right() - 3, y);
      EXPECT_LE(std::abs(left.red() - right.red()) + std::abs(left.green() - right.green()) + std::abs(left.blue() - right.blue()), 6)
          << "one shade across the cell, not " << left.name().toStdString() << " and " << right.name().toStdString();
      EXPECT_GT(qGray(left.rgb()), 200) << "a light header, not a highlighted one";
      // The caption's ink: dark pixels inside the cell.
      int inkLeft = cell.right(), inkRight = cell.left();
      // The bounds start reversed, left at the cell's right edge and right at its left, so a cell
      // without dark pixels leaves them crossed and the ASSERT below catches it. Grey under 110
      // counts as ink, far below the 200 that the light background must exceed.
      for (int x = cell.left(); x <= cell.right(); ++x)
        for (int yy = cell.top(); yy <= cell.bottom(); ++yy)
          if (qGray(shot.pixel(x, yy)) < 110) inkLeft = std::min(inkLeft, x), inkRight = std::max(inkRight, x);
      ASSERT_LE(inkLeft, inkRight) << "the caption is drawn";
      // Four pixels of slack, since a text's advance width includes the blank space beside its
      // first and last characters.
      EXPECT_GE(inkRight - inkLeft + 1, metrics.horizontalAdvance(title) - 4) << "the whole caption is drawn, not a part";
      // Ink that reaches the border would mean a caption cut off at that side; the next line
      // checks the other end.
      EXPECT_GT(inkLeft, cell.left() + 1);
      EXPECT_LT(inkRight, cell.right() - 1);
      EXPECT_LE(std::abs((inkLeft + inkRight) / 2 - cell.center().x()), 3) << "the caption is centred";
    }
    EXPECT_EQ(shown, 11) << "序号 to 制单人";
    // Clears the unsaved mark, so that closing raises no question.
    entry_->DataChanged = false;
    // The window may sit inside an outer one that the frame made for it. That outer window is
    // closed and deleted with its contents, so the next caption starts with a fresh window.
    QWidget* outer = entry_->parentWidget() ? entry_->parentWidget() : entry_.data();
    outer->close();
    delete outer;
  }
}

}  // namespace
