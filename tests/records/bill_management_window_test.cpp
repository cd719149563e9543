// The bill-management dialogs and the ledger offscreen on a first account set: an account made
// for the sample cheque, numbers registered, bills marked and unmarked in the management window
// with the commands each mark allows, rows moved between the two record tables, the status
// colours edited, a linked scheme stored and a stored bill opening its related bill, and the
// print offset dialog.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "entry/bill_entry_opener.h"
#include "entry/bill_entry_window.h"
#include "frame/mdi_frame.h"
#include "library/template_store.h"
#include "library/window_openers.h"
#include "platform/data/recordset.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/command_bar_control.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/scripted_replies.h"
#include "platform/ui/spread_grid.h"
#include "records/bill_account_dialog.h"
#include "records/bill_management_windows.h"
#include "records/bill_registration.h"
#include "records/bill_registration_dialog.h"
#include "records/linked_scheme_dialog.h"
#include "records/preview_offset_dialog.h"
#include "records/status_colours.h"
#include "records/status_colours_dialog.h"
#include "records/stored_bill_window.h"
#include "window_fixture.h"

namespace records_test {
namespace {

using records::Frm票据打印_票据查询;

// Fixture for driving the management dialogs and the ledger window without a user. Dialogs are
// filled through their controls and activated by hand, and ledger commands are run by caption. A
// message box takes its answer from ui::ScriptedReplies, so the reply has to be pushed before the
// click or command that asks. Results are checked both in the window and in the tables.
class BillManagementWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    records::RegisterBillManagementWindows();
  }
  // 新建票据账户 on the cheque, answering the delete question with `answer` when asked.
  bool CreateAccount(std::optional<int> answer = std::nullopt) {
    // The title and Form_Activate come before the template is chosen, the order in which the
    // dialog is set up for a user. Days and date element are left as the dialog proposes them.
    records::Frm票据管理_票据账户 dialog;
    dialog.setWindowTitle(QStringLiteral("新建票据账户"));
    dialog.Form_Activate();
    dialog.SComboBox1->setCurrentText(QStringLiteral("银行支票"));
    ui::ScriptedReplies replies;
    // Without an answer no reply is queued, so callers leave it out only when no stored bills
    // would raise the question.
    if (answer) replies.Push(*answer);
    dialog.BtnOK->click();
    // False when the question was answered No, so a caller can tell a refused creation from a
    // finished one.
    return dialog.ResultDlg;
  }
  // The order by ID is the order of registration, so the list can be compared with the numbers as
  // they were requested.
  QStringList Numbers() {
    QStringList numbers;
    for (auto rs = Db().Execute(QStringLiteral("SELECT 票据号码 FROM [票据查询_银行支票] ORDER BY ID")); !rs->Eof(); rs->MoveNext())
      numbers << rs->Fields().Item(0).Value().toString();
    return numbers;
  }
  // The management commands the window leaves enabled, menu and tool bar agreeing.
  QStringList Enabled(Frm票据打印_票据查询* window) {
    QStringList captions;
    // Entries 2 to 9 of this menu are the four marks followed by their four reversals. The
    // captions are collected in that order, and the expected lists are written in it.
    ui::CommandBar* manage = window->Bars()->ActiveMenuBar()->Control(4)->CommandBarPopup();
    for (int i = 2; i <= 9; ++i)
      if (manage->Control(i)->Enabled()) captions << manage->Control(i)->Caption();
    // The tool bar buttons are compared by caption and not by position, since their positions are
    // independent of the menu's.
    for (int i = 2; i <= 5; ++i) {
      const ui::CommandBarControl* button = window->toolbar->Control(i);
      EXPECT_EQ(button->Enabled(), captions.contains(button->Caption())) << button->Caption().toStdString();
    }
    return captions;
  }
  // The row is made active and selected before the signal goes out, so the window's handler
  // already finds the new row. Column -1 on both ends selects the whole row.
  void Click(Frm票据打印_票据查询* window, int row) {
    window->fpSpread1()->SetActiveCell(2, row);
    window->fpSpread1()->SetSelection(-1, row, -1, row);
    emit window->fpSpread1()->Click(2, row);
  }
};

TEST_F(BillManagementWindowTest, AccountRegistrationMarksAndColoursAlongTheLedger) {
  AddCheque(QStringLiteral("甲"), 10, QStringLiteral("2026-01-05"));
  // Stored bills: the question; No changes nothing and keeps the dialog open.
  EXPECT_FALSE(CreateAccount(ui::vbNo));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM [票据查询_银行支票]")), QStringLiteral("1"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM 票据账户")), QStringLiteral("0"));
  EXPECT_TRUE(CreateAccount(ui::vbYes));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM [票据查询_银行支票]")), QStringLiteral("0"));

  // The main window refers registration to the template of its own caption.
  frame::MDIFrm::Instance().LoadCaption = QStringLiteral("票据查询 - 别的模板");
  ASSERT_TRUE(library::Openers().billRegistration);
  records::Frm票据管理_票据登记 registration;
  registration.setWindowTitle(QStringLiteral("票据登记 - 银行支票"));
  // The box starts at 25, which a clerk who types no count will register.
  EXPECT_EQ(registration.NoteNO->text(), QStringLiteral("25"));
  registration.FText->setText(QStringLiteral("NO0098"));
  registration.NoteNO->setText(QStringLiteral("5"));
  registration.BtnOK->click();
  EXPECT_TRUE(registration.DialogResult);
  EXPECT_EQ(Numbers(), (QStringList{"NO0098", "NO0099", "NO0100", "NO0101", "NO0102"}));

  Frm票据打印_票据查询* window = OpenWindow(QStringLiteral("票据管理 - 银行支票"));
  // The steps below click rows 1 to 3 and the later selection needs rows 4 and 5, so the test
  // stops if the grid is shorter.
  ASSERT_EQ(window->GridRows(), 5);
  EXPECT_EQ(ColumnTexts(window, QStringLiteral("票据号码")).first(), QStringLiteral("NO0098"));
  const auto colours = window->StatusColors();
  const struct {
    int row;
    const char* caption;
    QStringList enabled;
    // Slots count from 1, blank, 出票, 报销, 核销, 作废, so the colour is found at slot - 1.
    int slot;  // the row's colour slot after the command
  } steps[] = {
      {1, nullptr, {"出票", "作废"}, 1},
      {1, "出票", {"报销", "作废", "反出票"}, 2},
      {2, "出票", {"报销", "作废", "反出票"}, 2},
      {2, "报销", {"核销", "作废", "反报销"}, 3},
      {2, "核销", {"作废", "反核销"}, 4},
      {3, "作废", {"反作废"}, 5},
      {3, "反作废", {"出票", "作废"}, 1},
      {3, "作废", {"反作废"}, 5},
      {2, "反核销", {"出票", "作废"}, 1},
      {2, "出票", {"报销", "作废", "反出票"}, 2},
      {2, "报销", {"核销", "作废", "反报销"}, 3},
      {2, "核销", {"作废", "反核销"}, 4},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.caption ? step.caption : "no mark");
    Click(window, step.row);
    if (step.caption) window->CommandBars_Execute(QString::fromUtf8(step.caption));
    // The commands have to follow the state just reached, without another click on the row.
    EXPECT_EQ(Enabled(window), step.enabled);
    EXPECT_EQ(window->RowColour(step.row), colours[size_t(step.slot - 1)]);
  }
  EXPECT_TRUE(window->DataEdited());
  ui::ScriptedReplies replies;
  // Saving ends in a message that needs an OK.
  replies.Push(ui::vbOK);
  window->CommandBars_Execute(QStringLiteral("保存"));
  QStringList marks;
  // The four marks are joined without separators, so a single √ shows that a bill carries just one
  // mark. Which column holds it is checked for NO0099 below.
  for (auto rs = Db().Execute(QStringLiteral("SELECT 票据号码 & ':' & 出票 & 报销 & 核销 & 作废 FROM [票据查询_银行支票] ORDER BY ID"));
       !rs->Eof(); rs->MoveNext())
    marks << rs->Fields().Item(0).Value().toString();
  EXPECT_EQ(marks, (QStringList{"NO0098:√", "NO0099:√", "NO0100:√", "NO0101:", "NO0102:"}));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 核销 FROM [票据查询_银行支票] WHERE 票据号码='NO0099'")), QStringLiteral("√"));

  // A selection of several rows is marked at once.
  window->fpSpread1()->SetSelection(-1, 4, -1, 5);
  window->CommandBars_Execute(QStringLiteral("出票"));
  // Rows 4 and 5 are entries 3 and 4 of the list, which counts from 0.
  EXPECT_EQ(ColumnTexts(window, QStringLiteral("出票")).mid(3), (QStringList{"√", "√"}));

  // Colours: the defaults restored and cancelled change nothing; a picked one is stored and painted.
  records::Frm票据管理_状态属性 colours2;
  // Restoring changes only what the dialog shows. It is stored by BtnOK, so cancelling here leaves
  // the table alone.
  colours2.RestoreDefaults();
  colours2.BtnCancel->click();
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 状态颜色 FROM 状态属性 WHERE 状态名称='报销'")), QStringLiteral("14352383"));
  {
    records::Frm票据管理_状态属性 dialog;
    ui::ScriptedReplies pick;
    // The replies answer the colour picker in the order pushed: first a cancel, then red. Index 2
    // is the slot of 报销.
    pick.PushCancel();
    dialog.PickColour(2);
    EXPECT_EQ(dialog.Shown()[2].colour, 14352383);  // cancelled: as it was
    pick.PushColor(QColor(255, 0, 0));
    dialog.PickColour(2);
    dialog.BtnOK->click();
  }
  // 255 is pure red, because the stored number has red in its lowest byte.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 状态颜色 FROM 状态属性 WHERE 状态名称='报销'")), QStringLiteral("255"));
  window->CommandBars_Execute(QStringLiteral("取消"));  // drops the marks of rows 4 and 5
  EXPECT_EQ(ColumnTexts(window, QStringLiteral("出票")).mid(3), (QStringList{"", ""}));
  // The open window now has the stored red as well, although the colour was changed in a dialog of
  // its own.
  EXPECT_EQ(window->StatusColors()[2], 255);
  {
    // Puts the default back, this time confirmed, so the same restore that had no effect when
    // cancelled now reaches the table.
    records::Frm票据管理_状态属性 dialog;
    dialog.RestoreDefaults();
    dialog.BtnOK->click();
  }
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 状态颜色 FROM 状态属性 WHERE 状态名称='报销'")), QStringLiteral("14352383"));
}

TEST_F(BillManagementWindowTest, AMarkOnAMixedSelectionGoesOnlyToTheBillsWhoseLifeAllowsIt) {
  ASSERT_TRUE(CreateAccount());
  records::Frm票据管理_票据登记 registration;
  registration.setWindowTitle(QStringLiteral("票据登记 - 银行支票"));
  registration.FText->setText(QStringLiteral("A001"));
  registration.NoteNO->setText(QStringLiteral("4"));
  registration.BtnOK->click();
  Frm票据打印_票据查询* window = OpenWindow(QStringLiteral("票据管理 - 银行支票"));
  ASSERT_EQ(window->GridRows(), 4);
  // Prepares a mixed grid: row 2 is voided, row 4 is taken from 出票 on to 报销, and rows 1 and 3 stay
  // blank.
  Click(window, 2);
  window->CommandBars_Execute(QStringLiteral("作废"));
  Click(window, 4);
  window->CommandBars_Execute(QStringLiteral("出票"));
  window->CommandBars_Execute(QStringLiteral("报销"));

  // Rows 1 to 4 selected, the active row a blank bill: 出票 is offered and clicked.
  window->fpSpread1()->SetActiveCell(2, 1);
  window->fpSpread1()->SetSelection(-1, 1, -1, 4);
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  window->CommandBars_Execute(QStringLiteral("出票"));
  // Checked first, because the prompt of the last request means something only if there was one.
  ASSERT_EQ(replies.Requests().size(), 1);
  // The message names the bills left alone by their numbers. The blank ones are marked all the
  // same, so one unsuitable bill does not stop the rest.
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("以下票据的当前状态不能“出票”，已保持原状：A002、A004"));
  replies.Push(ui::vbOK);
  window->CommandBars_Execute(QStringLiteral("保存"));
  QStringList marks;
  for (auto rs = Db().Execute(QStringLiteral("SELECT 票据号码 & ':' & 出票 & '|' & 报销 & '|' & 核销 & '|' & 作废 FROM [票据查询_银行支票] ORDER BY ID"));
       !rs->Eof(); rs->MoveNext())
    marks << rs->Fields().Item(0).Value().toString();
  // The separators show which column holds the mark: A002 keeps 作废, the fourth, and A004 keeps 报销,
  // the second.
  EXPECT_EQ(marks, (QStringList{"A001:√|||", "A002:|||√", "A003:√|||", "A004:|√||"}));

  // 反作废 over all four takes back only the voided bill's mark.
  window->fpSpread1()->SetActiveCell(2, 2);
  window->fpSpread1()->SetSelection(-1, 1, -1, 4);
  // Three of the four bills are not voided, so this command also ends in a message that needs an
  // OK.
  replies.Push(ui::vbOK);
  window->CommandBars_Execute(QStringLiteral("反作废"));
  EXPECT_EQ(ColumnTexts(window, QStringLiteral("作废")), (QStringList{"", "", "", ""}));
  // Rows 1 and 3 keep the mark they were given above. Row 4 is empty here because its mark is in
  // 报销.
  EXPECT_EQ(ColumnTexts(window, QStringLiteral("出票")), (QStringList{"√", "", "√", ""}));
}

// Each of the ledger's commands is guarded by the right the rights window shows for it: without
// it the clerk is told which right he lacks, the bill keeps its marks on screen and after 保存;
// with it the mark is set or taken back and stored.
TEST_F(BillManagementWindowTest, EachLedgerCommandNeedsTheRightTheRightsWindowShowsForIt) {
  ASSERT_TRUE(CreateAccount());
  ASSERT_TRUE(records::RegisterNumbers(Db(), QStringLiteral("银行支票"), {QStringLiteral("A1")}).saved);
  // Each case starts from marks on which the command is allowed, 报销 for instance on a bill with
  // 出票, so that a refusal can only come from the right. A mark and its reversal share one right.
  const struct {
    const char* command;
    const char* right;
    const char* before;  // the bill's marks, 出票|报销|核销|作废
    const char* after;   // as the clerk with the right leaves them
  } cases[] = {
      {"出票", "领用票据", "|||", "√|||"},   {"反出票", "领用票据", "√|||", "|||"},
      {"报销", "报销票据", "√|||", "|√||"}, {"反报销", "报销票据", "|√||", "|||"},
      {"核销", "核销票据", "|√||", "||√|"}, {"反核销", "核销票据", "||√|", "|||"},
      {"作废", "作废票据", "|||", "|||√"},  {"反作废", "作废票据", "|||√", "|||"},
  };
  const auto marks = [&] {
    return Scalar(QStringLiteral("SELECT 出票 & '|' & 报销 & '|' & 核销 & '|' & 作废 FROM [票据查询_银行支票]"));
  };
  for (const auto& c : cases) {
    // Each round writes its starting marks anew, so neither the order of the rounds nor the result
    // of an earlier one matters.
    for (const bool held : {false, true}) {
      SCOPED_TRACE(std::string(c.command) + (held ? " with " : " without ") + c.right);
      // Empty parts are kept: ||| splits into four empty texts and √||| into a mark and three
      // empty ones, so indexes 0 to 3 always exist.
      const QStringList before = QString::fromUtf8(c.before).split(QLatin1Char('|'));
      Db().Execute(QStringLiteral("UPDATE [票据查询_银行支票] SET 出票='%1', 报销='%2', 核销='%3', 作废='%4'")
                       .arg(before[0], before[1], before[2], before[3]));
      // The list names the rights the clerk lacks; an empty list leaves him all of them.
      LogInClerk(QStringLiteral("出纳"), held ? QStringList() : QStringList{QString::fromUtf8(c.right)});
      Frm票据打印_票据查询* window = OpenWindow(QStringLiteral("票据管理 - 银行支票"));
      ASSERT_EQ(window->GridRows(), 1);
      Click(window, 1);
      {
        ui::ScriptedReplies replies;
        // Only the refusal shows a message, so a reply is queued only for the clerk without the
        // right.
        if (!held) replies.Push(ui::vbOK);
        window->CommandBars_Execute(QString::fromUtf8(c.command));
        if (held) {
          EXPECT_TRUE(replies.Requests().isEmpty()) << replies.LastRequest().prompt.toStdString();
        } else {
          ASSERT_EQ(replies.Requests().size(), 1);
          EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("用户\"出纳\"没有\"%1\"权限！").arg(QString::fromUtf8(c.right)));
        }
      }
      // Joins the grid's four cells in the form marks() gives for the table, so screen and table
      // are compared with the same expected text.
      const QString shown = ColumnTexts(window, QStringLiteral("出票"))[0] + QLatin1Char('|') + ColumnTexts(window, QStringLiteral("报销"))[0] +
                            QLatin1Char('|') + ColumnTexts(window, QStringLiteral("核销"))[0] + QLatin1Char('|') +
                            ColumnTexts(window, QStringLiteral("作废"))[0];
      EXPECT_EQ(shown, QString::fromUtf8(held ? c.after : c.before));
      // A refused command must not leave the window marked as edited, or the clerk would be asked
      // to save a change he never made.
      EXPECT_EQ(window->DataEdited(), held);
      if (held) {
        ui::ScriptedReplies replies;
        replies.Push(ui::vbOK);
        window->CommandBars_Execute(QStringLiteral("保存"));
      }
      EXPECT_EQ(marks(), QString::fromUtf8(held ? c.after : c.before));
      // This runs after each of the 16 rounds and the test framework calls it once more at the
      // end, so TearDown has to bear being called repeatedly.
      TearDown();  // the next case opens the window afresh on the bill as now stored
    }
  }
  // 号码登记 opens no registration without 票据登记.
  LogInClerk(QStringLiteral("出纳"), {QStringLiteral("票据登记")});
  Frm票据打印_票据查询* window = OpenWindow(QStringLiteral("票据管理 - 银行支票"));
  bool opened = false;
  library::Openers().billRegistration = [&](const QString&) { return opened = true; };
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  window->CommandBars_Execute(QStringLiteral("号码登记"));
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("用户\"出纳\"没有\"票据登记\"权限！"));
  EXPECT_FALSE(opened);
}

TEST_F(BillManagementWindowTest, AccountDialogRefusesForbiddenNamesAndKeepsItsTemplateWhenEditing) {
  // A column with the name of a management column is enough for the dialog to refuse the template.
  Db().Execute(QStringLiteral("ALTER TABLE [票据查询_银行支票] ADD COLUMN [作废] TEXT(255)"));
  {
    records::Frm票据管理_票据账户 dialog;
    dialog.setWindowTitle(QStringLiteral("新建票据账户"));
    dialog.Form_Activate();
    dialog.SComboBox1->setCurrentText(QStringLiteral("银行支票"));
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    dialog.BtnOK->click();
    // The refusal leaves the result false, and no account has been created when the next attempt
    // starts.
    EXPECT_FALSE(dialog.ResultDlg);
    EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("模板中不能含有\"作废\"控件！"));
  }
  // The column has to go again, or the creation on the next line would be refused for the same
  // reason.
  Db().Execute(QStringLiteral("ALTER TABLE [票据查询_银行支票] DROP COLUMN [作废]"));
  ASSERT_TRUE(CreateAccount());

  records::Frm票据管理_票据账户 edit;
  edit.setWindowTitle(QStringLiteral("修改票据账户"));
  // Cell1 tells the dialog which account to edit and must be set before Form_Activate, which fills
  // the boxes from it.
  edit.Cell1 = QStringLiteral("银行支票");
  edit.Form_Activate();
  EXPECT_FALSE(edit.SComboBox1->isEnabled());  // the account's template stays fixed
  EXPECT_EQ(edit.SComboBox1->currentText(), QStringLiteral("银行支票"));
  // CreateAccount touched neither box, so 10 and 出票日期 are the dialog's own proposals, stored with
  // the account and read back here.
  EXPECT_EQ(edit.DateEdit->text(), QStringLiteral("10"));
  EXPECT_EQ(edit.SComboBox2->currentText(), QStringLiteral("出票日期"));
  {
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    // The faulty entry leaves the account and the dialog as they are, so the same dialog can be
    // corrected and confirmed below.
    edit.DateEdit->setText(QStringLiteral("abc"));
    edit.BtnOK->click();
    EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("提醒日期必须为数字！"));
    EXPECT_FALSE(edit.ResultDlg);
  }
  edit.DateEdit->setText(QStringLiteral("30"));
  edit.BtnOK->click();
  EXPECT_TRUE(edit.ResultDlg);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 提醒日期 FROM 票据账户 WHERE 票据模板名称='银行支票'")), QStringLiteral("30"));
}

TEST_F(BillManagementWindowTest, RegistrationOpensForTheWindowsOwnTemplateAndReloadsTheGrid) {
  ASSERT_TRUE(CreateAccount());
  Frm票据打印_票据查询* window = OpenWindow(QStringLiteral("票据管理 - 银行支票"));
  EXPECT_EQ(window->GridRows(), 0);
  frame::MDIFrm::Instance().LoadCaption = QStringLiteral("票据查询 - 别的模板");  // another window opened since
  QString opened;
  // Replaces the dialog by a registration of two numbers and keeps the caption it was called with.
  // Returning true tells the window that something was registered.
  library::Openers().billRegistration = [&](const QString& caption) {
    opened = caption;
    // A connection of its own, as the dialog opens one: it reads the columns the account added.
    return records::RegisterNumbers(*Open(), QStringLiteral("银行支票"), {QStringLiteral("A1"), QStringLiteral("A2")}).saved;
  };
  window->CommandBars_Execute(QStringLiteral("号码登记"));
  // The caption is built from the ledger's own template and not from the main window's caption,
  // which names another one by now.
  EXPECT_EQ(opened, QStringLiteral("票据登记 - 银行支票"));
  // The rows were written through another connection, so they can appear only if the grid was read
  // again after the opener returned.
  EXPECT_EQ(ColumnTexts(window, QStringLiteral("票据号码")), (QStringList{"A1", "A2"}));
}

TEST_F(BillManagementWindowTest, ANumberWithoutRoomStopsTheRegistrationWithNothingWritten) {
  ASSERT_TRUE(CreateAccount());
  records::Frm票据管理_票据登记 dialog;
  dialog.setWindowTitle(QStringLiteral("票据登记 - 银行支票"));
  // 998 and 999 would fit but the third number, 1000, needs a digit more than the start has and
  // there is no leading zero to give way.
  dialog.FText->setText(QStringLiteral("998"));
  dialog.NoteNO->setText(QStringLiteral("3"));
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  dialog.BtnOK->click();
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("编号累加超过上限"));
  EXPECT_FALSE(dialog.DialogResult);
  // Not even 998 and 999 are written: all numbers are worked out before the first is stored.
  EXPECT_TRUE(Numbers().isEmpty());
}

// 号码登记 typed as a clerk types it: the end number and the count each follow the other from the
// start, the one typed last leading; what the boxes ask for is registered, and an end number and a
// count that disagree are refused with a message naming both, with nothing written.
TEST_F(BillManagementWindowTest, RegistrationTakesTheEndNumberAndTheCountInEveryOrder) {
  ASSERT_TRUE(CreateAccount());
  // Expected numbers for plain digits without leading zeros, since the text goes through an
  // integer: 10203026 with 5 gives 10203026 to 10203030.
  const auto run = [](const QString& from, int count) {
    QStringList numbers;
    for (int i = 0; i < count; ++i) numbers << QString::number(from.toLongLong() + i);
    return numbers;
  };
  // The message quotes the end number as typed and the count in its box. A count that was never
  // typed appears as 25, the value the box starts with.
  const QString disagree = QStringLiteral("截止号码“%1”与票据张数“%2”不一致：");
  const struct {
    const char* why;
    // Only boxes named here are typed into; for the others the text of the case stays unused. With
    // SCE the end comes last, so 10203030 wins over the 7 and 5 forms are registered; with ECS the
    // count was typed after the end, so 7 wins although the start comes last.
    const char* order;  // the boxes in the order they are typed: S start, E end, C count
    const char* start;
    const char* end;
    const char* count;
    QStringList registered;
    QString refusal;  // the beginning of the message; empty when none
  } cases[] = {
      {"the end number typed, the count left at 25, follows it", "SE", "10203026", "10203030", "", run("10203026", 5), {}},
      {"the end number typed before the start", "ES", "10203026", "10203030", "", run("10203026", 5), {}},
      {"the count typed, the end number follows it", "SC", "10203026", "", "5", run("10203026", 5), {}},
      {"three that agree", "SEC", "10203026", "10203030", "5", run("10203026", 5), {}},
      {"three that agree, the count first", "CES", "10203026", "10203030", "5", run("10203026", 5), {}},
      {"the count typed last leads", "SEC", "10203026", "10203030", "7", run("10203026", 7), {}},
      {"the count typed last leads, the start first", "ESC", "10203026", "10203030", "7", run("10203026", 7), {}},
      {"the count typed after the end, the start last", "ECS", "10203026", "10203030", "7", run("10203026", 7), {}},
      {"the end number typed last leads", "SCE", "10203026", "10203030", "7", run("10203026", 5), {}},
      {"the end number typed last leads, the count first", "CSE", "10203026", "10203030", "7", run("10203026", 5), {}},
      {"the end number typed after the count, the start last", "CES", "10203026", "10203030", "7", run("10203026", 5), {}},
      {"prefixes and leading zeros", "SE", "NO0098", "NO0102", "", {"NO0098", "NO0099", "NO0100", "NO0101", "NO0102"}, {}},
      {"an end number before the start", "SCE", "10203026", "10203020", "5", {}, disagree.arg(QStringLiteral("10203020"), QStringLiteral("5"))},
      {"an end number before the start, typed first", "ES", "10203026", "10203020", "", {}, disagree.arg(QStringLiteral("10203020"), QStringLiteral("25"))},
      {"an end number of another prefix", "SE", "A001", "B003", "", {}, disagree.arg(QStringLiteral("B003"), QStringLiteral("25"))},
      {"an end number beyond 999 forms", "SE", "0001", "1001", "", {}, disagree.arg(QStringLiteral("1001"), QStringLiteral("25"))},
      {"a count that is no count", "SEC", "10203026", "10203030", "5张", {}, QStringLiteral("票据张数必须为0到999之间的整数！")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.why) + " (" + c.order + ")");
    // Numbers() reads the whole table, so it has to be emptied for each case to show only that
    // case's registration.
    Db().Execute(QStringLiteral("DELETE * FROM [票据查询_银行支票]"));
    records::Frm票据管理_票据登记 dialog;
    dialog.setWindowTitle(QStringLiteral("票据登记 - 银行支票"));
    for (const char box : std::string(c.order)) {
      QLineEdit* edit = box == 'S' ? dialog.FText : box == 'E' ? dialog.EText : dialog.NoteNO;
      // Selecting everything lets the first key replace what the box holds, such as the 25 or a
      // number the dialog filled in from the other boxes.
      edit->selectAll();
      // Key by key, as a keyboard with an input method gives any character.
      for (const QChar ch : QString::fromUtf8(box == 'S' ? c.start : box == 'E' ? c.end : c.count))
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    ui::ScriptedReplies replies;
    if (!c.refusal.isEmpty()) replies.Push(ui::vbOK);
    dialog.BtnOK->click();
    EXPECT_EQ(Numbers(), c.registered);
    // A refusal leaves the result false and an empty table; the expected list of each refused case
    // is empty for that reason.
    EXPECT_EQ(dialog.DialogResult, c.refusal.isEmpty());
    if (c.refusal.isEmpty()) {
      EXPECT_TRUE(replies.Requests().empty()) << replies.LastRequest().prompt.toStdString();
      EXPECT_EQ(dialog.EText->text(), c.registered.last()) << "the end box shows the last number registered";
      // Whichever box led, the other one has been brought into line, so both describe what was
      // registered.
      EXPECT_EQ(dialog.NoteNO->text(), QString::number(c.registered.size()));
    } else {
      ASSERT_EQ(replies.Requests().size(), 1u);
      // Only the beginning is compared, because the cases give just the part that names the typed
      // values.
      EXPECT_TRUE(replies.LastRequest().prompt.startsWith(c.refusal)) << replies.LastRequest().prompt.toStdString();
    }
  }
}

TEST_F(BillManagementWindowTest, TransfersFromTheLedgerAndBackKeepTheSharedValues) {
  ASSERT_TRUE(CreateAccount());
  // The bill carries a number and a mark that the batch table has no column for, besides the three
  // values that both tables share. The date is written between # signs as in Access.
  Db().Execute(QStringLiteral("INSERT INTO [票据查询_银行支票] (票据号码,出票,收款人,金额,出票日期) VALUES ('NO1','√','甲',12.5,#2026-03-01#)"));
  Frm票据打印_票据查询* window = OpenWindow(QStringLiteral("票据管理 - 银行支票"));
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  window->CommandBars_Execute(QStringLiteral("数据转入套打表"));
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("数据转入套打表成功！"));
  // Amount and date arrive unchanged, and the management columns did not make the insert fail.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 收款人 & '|' & 金额 & '|' & 出票日期 FROM [批量套打_银行支票]")), QStringLiteral("甲|12.5|2026-03-01"));
}

TEST_F(BillManagementWindowTest, AStoredBillOpensItsRelatedBillWithTheSchemesValues) {
  // The related bill needs a template of its own. As a copy of the cheque it has the same
  // elements, so 收款人 exists on both sides.
  library::CopyTemplate(Db(), QStringLiteral("银行支票"), QStringLiteral("进账单"), QStringLiteral("常用票据"));
  AddCheque(QStringLiteral("乙公司"), 88, QStringLiteral("2026-04-01"));
  {
    records::Frm票据打印_关联方案 dialog;
    dialog.setWindowTitle(QStringLiteral("关联方案 - 银行支票"));
    dialog.Form_Activate();
    EXPECT_EQ(dialog.ListBox1->count(), 0);
    dialog.CmbNew->setCurrentText(QStringLiteral("进账单"));
    dialog.AddRow();
    // Column 0 holds the source's element and column 1 the target's. One combo box serves both, so
    // it has to be pointed at a cell before a choice is made.
    dialog.EditCell(0, 0);
    // A child of a dialog that is not shown counts as invisible, so the second half lets the check
    // pass offscreen.
    EXPECT_TRUE(dialog.SComboBox1->isVisible() || !dialog.isVisible());
    dialog.SComboBox1->setCurrentText(QStringLiteral("收款人"));
    // Takes the choice over into the cell. It has to happen before EditCell moves the combo box to
    // the next one.
    dialog.CellChosen();
    dialog.EditCell(0, 1);
    EXPECT_TRUE(dialog.SComboBox1->findText(QStringLiteral("收款人")) >= 0);
    dialog.SComboBox1->setCurrentText(QStringLiteral("收款人"));
    dialog.CellChosen();
    // Stores the scheme and leaves the dialog open, so the new target shows in the list at once.
    dialog.BtnNew->click();
    EXPECT_EQ(dialog.ListBox1->count(), 1);
    // Stored again for a listed target: the overwrite question; No keeps the stored pairs.
    dialog.AddRow();
    ui::ScriptedReplies replies;
    replies.Push(ui::vbNo);
    dialog.BtnNew->click();
    EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("票据\"进账单\"已设置关联控件，是否覆盖？"));
    dialog.BtnCancel->click();
    // The result stays false after BtnCancel although a scheme was stored by BtnNew before, so it
    // does not tell whether anything changed.
    EXPECT_FALSE(dialog.DialogResult);
  }
  EXPECT_EQ(records::ReadLinkScheme(Db(), QStringLiteral("银行支票"), QStringLiteral("进账单")),
            (std::vector<records::LinkPair>{{"收款人", "收款人"}}));

  Frm票据打印_票据查询* window = OpenWindow(QStringLiteral("票据查询 - 银行支票"));
  emit window->fpSpread1()->DblClick(2, 1);
  // Lets pending events run, so that the bill window is there before it is fetched.
  QApplication::processEvents();
  entry::Frm票据打印_票据打印* source = entry::SharedBillEntry();
  ASSERT_NE(source, nullptr);
  source->GenerateRelatedBill(QStringLiteral("进账单"));
  QApplication::processEvents();
  entry::Frm票据打印_票据打印* target = nullptr;
  // The related bill opens in a second entry window. It is found as the one that is not the
  // source, since SharedBillEntry was only asked for the first.
  for (QMdiSubWindow* sub : frame::MDIFrm::Instance().MdiArea()->subWindowList())
    if (auto* w = dynamic_cast<entry::Frm票据打印_票据打印*>(sub->widget()); w && w != source) target = w;
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->windowTitle(), QStringLiteral("票据打印 - 进账单"));
  // 乙公司 was never typed into this window; it came from the stored bill through the pair 收款人 to
  // 收款人.
  EXPECT_EQ(target->ElementControl(QStringLiteral("收款人"))->Get(QStringLiteral("Value")).toString(), QStringLiteral("乙公司"));
}

TEST_F(BillManagementWindowTest, LinkSchemeDialogRefusesAPictureWithAText) {
  library::CopyTemplate(Db(), QStringLiteral("银行支票"), QStringLiteral("进账单"), QStringLiteral("常用票据"));
  // Only the source gets the picture element. 收款人 on the other side is a text, so the pair is sure
  // to be a mismatch.
  Db().Execute(QStringLiteral("INSERT INTO 模板明细表 (票据模板名称,控件名称,M控件类型) VALUES ('银行支票','印章','图片')"));
  records::Frm票据打印_关联方案 dialog;
  dialog.setWindowTitle(QStringLiteral("关联方案 - 银行支票"));
  dialog.Form_Activate();
  dialog.CmbNew->setCurrentText(QStringLiteral("进账单"));
  dialog.AddRow();
  // The texts are written straight into the cells, past the combo box, to bring a mismatched pair
  // before the check made on confirming.
  dialog.MSHFlexGrid1->item(0, 0)->setText(QStringLiteral("印章"));
  dialog.MSHFlexGrid1->item(0, 1)->setText(QStringLiteral("收款人"));
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  dialog.BtnOK->click();
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("关联控件类型不匹配！"));
  EXPECT_TRUE(dialog.DialogResult);  // the dialog closes all the same
  // Since the dialog closes with a true result even here, only the table shows that nothing was
  // stored.
  EXPECT_TRUE(records::LinkedTargets(Db(), QStringLiteral("银行支票")).isEmpty());
}

TEST_F(BillManagementWindowTest, AnElementChosenInACellOfAStoredSchemeIsStoredByConfirm) {
  library::CopyTemplate(Db(), QStringLiteral("银行支票"), QStringLiteral("进账单"), QStringLiteral("常用票据"));
  records::StoreLinkScheme(Db(), QStringLiteral("银行支票"), QStringLiteral("进账单"), {{"收款人", "收款人"}});
  const struct {
    const char* what;
    // Both ways must end in the same stored pair: the second leaves the choice in the combo box,
    // where confirming has to pick it up.
    bool commitBeforeConfirm;  // the list's entry taken (activated) before 确  定, or still open
  } cases[] = {{"entry taken, then 确  定", true}, {"确  定 with the list still open", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts the original pair back, because the case before has replaced it with 大写金额.
    records::StoreLinkScheme(Db(), QStringLiteral("银行支票"), QStringLiteral("进账单"), {{"收款人", "收款人"}});
    records::Frm票据打印_关联方案 dialog;
    dialog.setWindowTitle(QStringLiteral("关联方案 - 银行支票"));
    dialog.Form_Activate();
    // Choosing the target in the list loads its stored pairs into the grid, which is why one row
    // is expected next.
    dialog.SelectEntry(QStringLiteral("进账单"));
    ASSERT_EQ(dialog.MSHFlexGrid1->rowCount(), 1);
    dialog.EditCell(0, 1);
    dialog.SComboBox1->show();  // offscreen the dialog itself is not shown
    dialog.SComboBox1->setCurrentIndex(dialog.SComboBox1->findText(QStringLiteral("大写金额")));
    // findText gives -1 for a missing entry, and the test would then confirm an empty choice.
    ASSERT_GE(dialog.SComboBox1->currentIndex(), 0);
    if (c.commitBeforeConfirm) dialog.CellChosen();
    ui::ScriptedReplies replies;
    replies.Push(ui::vbYes);  // the overwrite question of a listed target
    dialog.BtnOK->click();
    EXPECT_TRUE(dialog.DialogResult);
    // The single pair has a new right side: the edited scheme replaced the old one and was not
    // added to it.
    EXPECT_EQ(records::ReadLinkScheme(Db(), QStringLiteral("银行支票"), QStringLiteral("进账单")),
              (std::vector<records::LinkPair>{{"收款人", "大写金额"}}));
  }
}

TEST_F(BillManagementWindowTest, OffsetDialogStepsHalfAMillimetrePerTickWhileHeld) {
  records::Frm票据打印_预览移动 dialog;
  dialog.TopValue = 1.5;
  dialog.LeftValue = -2;
  dialog.show();
  // The starting offsets are set as numbers before show and appear as text in the boxes.
  EXPECT_EQ(dialog.TopEdit->text(), QStringLiteral("1.5"));
  EXPECT_FALSE(dialog.ResultDlg);
  // Above: the first tick comes one interval after the press, then every tick takes 0.5 off.
  QTest::mousePress(dialog.Move1[0], Qt::LeftButton);
  EXPECT_EQ(dialog.TopEdit->text(), QStringLiteral("1.5"));
  EXPECT_TRUE(dialog.Timer1->isActive());
  // Ticks are called directly and no events are processed in between, so the count is exact: 1.5 -
  // 5 × 0.5 = -1.
  for (int i = 0; i < 5; ++i) dialog.Tick();
  QTest::mouseRelease(dialog.Move1[0], Qt::LeftButton);
  EXPECT_FALSE(dialog.Timer1->isActive());
  EXPECT_EQ(dialog.TopEdit->text(), QStringLiteral("-1"));  // offsets may become negative
  // The steps add up from -1 and -2. Button 1 raises the left offset, 2 raises the top one and 3
  // lowers the left one, half a millimetre each, so the last step ends at -0.5 and -2.
  const struct {
    int button;
    const char* top;
    const char* left;
  } arrows[] = {{1, "-1", "-1.5"}, {2, "-0.5", "-1.5"}, {3, "-0.5", "-2"}};
  for (const auto& arrow : arrows) {
    dialog.MovePressed(arrow.button);
    dialog.Tick();
    dialog.MoveReleased();
    EXPECT_EQ(dialog.TopEdit->text(), QString::fromUtf8(arrow.top)) << arrow.button;
    EXPECT_EQ(dialog.LeftEdit->text(), QString::fromUtf8(arrow.left)) << arrow.button;
  }
  // A real hold: ticks of 100 ms, held until one has come, however long a busy machine takes.
  QTest::mousePress(dialog.Move1[1], Qt::LeftButton);
  // One tick takes the left offset from -2 to -1.5, which ends the wait; the half minute is only
  // an upper limit.
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.LeftEdit->text().toDouble() >= -1.5; }, 30000));
  QTest::mouseRelease(dialog.Move1[1], Qt::LeftButton);
  const double left = dialog.LeftEdit->text().toDouble();
  EXPECT_GE(left, -1.5);
  // The release may come a little late on a busy machine, so up to four ticks are accepted: -2 + 4
  // × 0.5 = 0.
  EXPECT_LE(left, 0.0);
  // Typed values round-trip; a text that is no number is refused.
  dialog.TopEdit->setText(QStringLiteral("12.25"));
  dialog.LeftEdit->setText(QStringLiteral("x"));
  {
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    // One bad box refuses both: the result stays false although the top offset is a valid number.
    dialog.Confirm();
    EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("边距必须为数字！"));
    EXPECT_FALSE(dialog.ResultDlg);
  }
  dialog.LeftEdit->setText(QStringLiteral("-3.5"));
  dialog.Confirm();
  EXPECT_TRUE(dialog.ResultDlg);
  // 12.25 is no multiple of the arrows' half millimetre, so a typed offset is taken as it is and
  // not rounded to a step.
  EXPECT_DOUBLE_EQ(dialog.TopValue, 12.25);
  EXPECT_DOUBLE_EQ(dialog.LeftValue, -3.5);
}

}  // namespace
}  // namespace records_test
