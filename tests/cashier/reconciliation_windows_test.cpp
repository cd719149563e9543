// The bank reconciliation window, its settings, the period closing and the cash count, offscreen on
// a real account set opened by the frame: what the grids show, what each command ticks, the exact
// messages, and a failing write that changes nothing.

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTest>
#include <sqlite3.h>

#include "cashier/banked_month.h"
#include "cashier/cash_count.h"
#include "cashier/cashier_fixture.h"
#include "cashier/entry_window.h"
#include "cashier/filter_dialogs.h"
#include "cashier/ledger_queries.h"
#include "cashier/period_closing_dialog.h"
#include "cashier/reconciliation_settings.h"
#include "cashier/reconciliation_window.h"
#include "frame/frame_test_support.h"
#include "frame/mdi_frame.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sqlite_db.h"
#include "platform/ui/scripted_replies.h"
#include "platform/ui/spread_grid.h"

namespace {

using cashier::Frm出纳管理_银行对账;
using frame_test::OnNextModal;

// Both names go to AddVoucher as the book a row belongs to, and the bank's name is also the 所属窗体
// value the raw query further down filters on, so they must match the stored text exactly.
const QString kJournal = QStringLiteral("银行日记账");
const QString kStatement = QStringLiteral("银行对账单");

// Tests add their rows with Line, open the window with Open, drive it through Mark and RunCommand,
// and then check both the grids and the table. The rows have to exist before Open, because an open
// window shows later changes only after LoadGrids or a command that reloads.
class ReconciliationWindows : public cashier_test::AccountSetTest {
 protected:
  // The base class goes first, because the frame and the two accounts need its account set. 1002
  // is the bank account the reconciliation tests use, and 1001 with its opening 500 serves the
  // cash count tests.
  void SetUp() override {
    AccountSetTest::SetUp();
    ShowInFrame(QStringLiteral("2016年01月"), QStringLiteral("系统管理员"));
    AddAccount(QStringLiteral("银行存款"), QStringLiteral("1002"), QStringLiteral("工行"), QStringLiteral("0"), QStringLiteral("0"));
    AddAccount(QStringLiteral("现金"), QStringLiteral("1001"), QStringLiteral("现金"), QStringLiteral("500"), QStringLiteral("0"));
    // This filter state lives outside the window and outlasts it, so it is assigned whole before
    // each test; otherwise a range set by one test would leak into the next. It is positional: the
    // account code comes first, and the range from 2016-01-01 to 2016-01-31 fills the third and
    // fourth places.
    cashier::ReconciliationMembers() = {QStringLiteral("1002"), {}, QStringLiteral("2016-01-01"), QStringLiteral("2016-01-31"),
                                        QStringLiteral("TRUE")};
  }
  // The order runs from the inside out: the window first, then the frame that hosts it, then the
  // account set both were reading.
  void TearDown() override {
    // The pointer is null when the test opened no window, or when Qt has already destroyed the one
    // it opened.
    if (window_) {
      // Inside the frame the window is wrapped in an MDI subwindow, so the wrapper is what gets
      // closed and deleted, and the window goes with it. The explicit delete matters because a
      // deletion merely posted by close would wait for an event loop that is not running here.
      QWidget* outer = window_->parentWidget() ? window_->parentWidget() : window_.data();
      outer->close();
      delete outer;
    }
    frame::MDIFrm::Destroy();
    AccountSetTest::TearDown();
  }

  // Adds one voucher to account 1002 and returns its ID, by which the tests find the row again.
  // The ticked flag writes 勾对 but no 勾对日期, so a test that depends on the clearing day has to set
  // that itself.
  long Line(const QString& book, const QString& date, const QString& debit, const QString& credit, bool ticked = false) const {
    AddVoucher(book, QStringLiteral("1002"), QDate::fromString(date, Qt::ISODate), debit, credit);
    // The new row is taken to be the one with the highest ID, which holds as long as nothing else
    // inserts between the two calls.
    const long id = Scalar(QStringLiteral("SELECT MAX(ID) FROM 出纳凭证")).toLong();
    // The first arg fills both places marked %1, so the voucher number equals the ID, and the
    // second fills %2. For ID 7 with a tick this gives 凭证号=7,勾对='√' WHERE ID=7; without a tick %2
    // becomes nothing.
    Exec(QStringLiteral("UPDATE 出纳凭证 SET 摘要='货款',凭证字='收',凭证号=%1%2 WHERE ID=%1")
             .arg(id)
             .arg(ticked ? QStringLiteral(",勾对='√'") : QString()));
    return id;
  }
  // The window is kept in window_ as well as returned, so that TearDown can dispose of it even
  // when an assertion ends the test early.
  Frm出纳管理_银行对账* Open() {
    window_ = cashier::OpenReconciliation();
    return window_;
  }
  // The texts of one column of a grid, row by row.
  static QStringList Column(const ui::SpreadGrid& grid, int col) {
    QStringList texts;
    // Data rows count from 1; row 0 holds the column captions.
    for (int row = 1; row <= grid.MaxRows(); ++row) texts << grid.Text(col, row);
    return texts;
  }
  // Finds a voucher by the ID in hidden column 1. It returns 0 when the grid does not hold the ID,
  // which the tests use as a false value to choose between the two grids. Row 0 is the caption
  // row, so a caller must pick the right grid before using the result.
  static int RowOf(const ui::SpreadGrid& grid, long id) {
    for (int row = 1; row <= grid.MaxRows(); ++row)
      if (grid.Text(1, row) == QString::number(id)) return row;
    return 0;
  }
  // Stands for one double-click on the row. An open row turns to "*" at once and back to empty on
  // the next call. A ticked row first loses its √ on screen and becomes "*" on the second call,
  // which is why ticked rows are marked twice below.
  static void Mark(Frm出纳管理_银行对账& w, ui::SpreadGrid& grid, long id) { w.ToggleMark(grid, RowOf(grid, id)); }
  // 手工 confirmed, and the message it showed after (a refusal or a notice); none where it showed none.
  static ui::DialogRequest ManualMatchMessage(Frm出纳管理_银行对账& w) {
    // Two answers are queued, one for the question and one for the message after it; the script
    // hands them out in the order the dialogs appear.
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    replies.Push(ui::vbOK);
    w.RunCommand(QStringLiteral("手工"));
    // This is EXPECT and not ASSERT because ASSERT returns without a value and cannot be used in a
    // function that returns one. A wrong count is still recorded as a failure, and the empty
    // request returned below then fails the caller's comparison instead of passing the question
    // off as the message.
    EXPECT_EQ(int(replies.Requests().size()), 2);
    return replies.Requests().size() == 2 ? replies.LastRequest() : ui::DialogRequest{};
  }
  // Reads the stored tick, not the one on screen. SQL NULL comes back as the word NULL, so a tick
  // that was cleared to an empty string would not pass for one that was removed; the counts on 勾对
  // IS NOT NULL rest on the same distinction.
  QString Tick(long id) const {
    const automation::Variant v = Scalar(QStringLiteral("SELECT 勾对 FROM 出纳凭证 WHERE ID=%1").arg(id));
    return v.isNull() ? QStringLiteral("NULL") : v.toString();
  }

  // A QPointer turns null by itself when Qt deletes the window, so TearDown cannot delete it twice
  // and a test can check that a closed window is really gone.
  QPointer<Frm出纳管理_银行对账> window_;
};

// Checks which rows reach the grids and how they are written out. The rows are inserted out of
// date order, and two that must not appear are added: one dated after the range and one of another
// account.
TEST_F(ReconciliationWindows, GridsShowTheAccountsLinesOfTheRangeWithTheirTicks) {
  const long s1 = Line(kStatement, QStringLiteral("2016-01-05"), QString(), QStringLiteral("1234.5"), true);
  const long s2 = Line(kStatement, QStringLiteral("2016-01-03"), QStringLiteral("80"), QStringLiteral("0"));
  Line(kStatement, QStringLiteral("2016-02-01"), QStringLiteral("1"), QString());  // after the range
  const long j1 = Line(kJournal, QStringLiteral("2016-01-04"), QStringLiteral("1234.5"), QString());
  // AddVoucher is called directly because Line always writes to account 1002.
  AddVoucher(kJournal, QStringLiteral("1003"), QDate(2016, 1, 4), QStringLiteral("9"), QString());  // another account

  Frm出纳管理_银行对账* w = Open();
  ui::SpreadGrid& s = *w->fpSpread1;
  ui::SpreadGrid& j = *w->fpSpread2;
  EXPECT_EQ(w->windowTitle(), QStringLiteral("银行对账"));
  EXPECT_EQ(s.MaxCols(), 9);
  EXPECT_EQ(j.MaxCols(), 10);
  // The hidden column carries the voucher ID, which is what RowOf and the ID comparisons here
  // read.
  EXPECT_TRUE(s.ColHidden(1));
  EXPECT_EQ(s.Text(2, 0), QStringLiteral("勾对"));
  EXPECT_EQ(s.Text(7, 0), QStringLiteral("借方金额"));
  EXPECT_EQ(j.Text(4, 0), QStringLiteral("凭证字号"));
  EXPECT_EQ(Column(s, 1), (QStringList{QString::number(s2), QString::number(s1)}));  // by date
  EXPECT_EQ(Column(s, 2), (QStringList{QString(), QStringLiteral("√")}));
  // The rows stand as s2, s1. The 80 of s2 gets two decimals, while s1 was entered without a debit
  // and shows an empty cell, not 0.00.
  EXPECT_EQ(Column(s, 7), (QStringList{QStringLiteral("80.00"), QString()}));
  EXPECT_EQ(Column(s, 8), (QStringList{QString(), QStringLiteral("1,234.50")}));  // a zero shows empty
  EXPECT_EQ(Column(j, 1), QStringList{QString::number(j1)});
  // Two spaces separate the dash from the number, one from each literal. The number is the ID
  // because Line writes it there.
  EXPECT_EQ(j.Text(4, 1), QStringLiteral("收 - ") + QStringLiteral(" %1").arg(j1));

  // Only unticked lines: the ticked statement line leaves.
  cashier::ReconciliationMembers().c1 = QStringLiteral("FALSE");
  // Changing the shared filter does nothing to an open window until its grids are loaded again.
  w->LoadGrids();
  EXPECT_EQ(Column(s, 1), QStringList{QString::number(s2)});
}

// The bank's book mirrors the firm's, so a journal debit of 100 pairs with a statement credit of
// 100. The journal credit of 55 has no counterpart and must come through untouched.
TEST_F(ReconciliationWindows, AutomaticMatchTicksAndTheUntickedViewDropsThem) {
  const long j = Line(kJournal, QStringLiteral("2016-01-04"), QStringLiteral("100"), QString());
  const long s = Line(kStatement, QStringLiteral("2016-01-05"), QString(), QStringLiteral("100"));
  const long lone = Line(kJournal, QStringLiteral("2016-01-06"), QString(), QStringLiteral("55"));
  cashier::ReconciliationMembers().c1 = QStringLiteral("FALSE");
  Frm出纳管理_银行对账* w = Open();
  w->RunCommand(QStringLiteral("自动"));
  EXPECT_EQ(Tick(j), QStringLiteral("√"));
  EXPECT_EQ(Tick(s), QStringLiteral("√"));
  EXPECT_EQ(Tick(lone), QStringLiteral("NULL"));
  // The command reloads the grids itself: the matched statement line has already left the view,
  // and the journal grid below keeps just the unmatched one.
  EXPECT_EQ(w->fpSpread1->MaxRows(), 0);
  EXPECT_EQ(Column(*w->fpSpread2, 1), QStringList{QString::number(lone)});

  // The ticks are in the account set: a new window and the reconciliation statement see them.
  window_->parentWidget()->close();
  // Closing only posts the deletion, and deferred deletions are not carried out without an event
  // loop, so they are delivered by hand here.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // With the old window gone, whatever the next one shows must have come from the database and not
  // from state kept in memory.
  ASSERT_FALSE(window_);
  cashier::ReconciliationMembers().c1 = QStringLiteral("TRUE");
  w = Open();
  EXPECT_EQ(Column(*w->fpSpread2, 2), (QStringList{QStringLiteral("√"), QString()}));
}

// Takes four lines through the whole cycle: refused, cancelled, matched, partly undone, fully
// undone and matched again. The bank's debits of 60 and 40 face the journal's credits of 90 and
// 10, so the totals agree at 100 only when all four are marked.
TEST_F(ReconciliationWindows, ManualMatchTicksMarkedLinesWhenTheirTotalsBalance) {
  const long s60 = Line(kStatement, QStringLiteral("2016-01-05"), QStringLiteral("60"), QString());
  const long s40 = Line(kStatement, QStringLiteral("2016-01-06"), QStringLiteral("40"), QString());
  const long j90 = Line(kJournal, QStringLiteral("2016-01-06"), QString(), QStringLiteral("90"));
  const long j10 = Line(kJournal, QStringLiteral("2016-01-07"), QString(), QStringLiteral("10"));
  Frm出纳管理_银行对账* w = Open();
  Mark(*w, *w->fpSpread1, s60);
  Mark(*w, *w->fpSpread1, s40);
  Mark(*w, *w->fpSpread2, j90);
  EXPECT_EQ(w->fpSpread1->Text(2, RowOf(*w->fpSpread1, s60)), QStringLiteral("*"));
  {
    // Each step has its own script in its own block, so the request count starts from zero and
    // answers left over from one step cannot serve another.
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    w->RunCommand(QStringLiteral("手工"));
    // A single request means that the totals are compared first and the refusal takes the place of
    // the question.
    ASSERT_EQ(replies.Requests().size(), 1);
    EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("银行对账单的借方金额为：100.00，银行日记账的贷方金额为：90.00，两者不相等！"));
  }
  EXPECT_EQ(Count(QStringLiteral("勾对 IS NOT NULL")), 0);
  // The refusal left the earlier marks in place, so adding this line alone brings the journal side
  // from 90 to 100.
  Mark(*w, *w->fpSpread2, j10);
  {
    ui::ScriptedReplies replies;
    // Cancelling the question must write nothing and must keep the marks, because the next block
    // confirms the same match without marking anything again.
    replies.Push(ui::vbCancel);
    w->RunCommand(QStringLiteral("手工"));
    EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("确定进行手工对账吗？"));
  }
  EXPECT_EQ(Count(QStringLiteral("勾对 IS NOT NULL")), 0);
  {
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    w->RunCommand(QStringLiteral("手工"));
  }
  for (const long id : {s60, s40, j90, j10}) EXPECT_EQ(Tick(id), QStringLiteral("√"));
  // The reload dropped the marks.
  EXPECT_EQ(Column(*w->fpSpread1, 2), (QStringList{QStringLiteral("√"), QStringLiteral("√")}));

  // A ticked row double-clicked twice is marked; 取消 of it alone would leave its partners
  // cleared against nothing, so it is refused before the question.
  Mark(*w, *w->fpSpread1, s40);
  // The first call empties the cell on screen only; the tick in the table stays until 取消 is
  // confirmed.
  EXPECT_EQ(w->fpSpread1->Text(2, RowOf(*w->fpSpread1, s40)), QString());
  Mark(*w, *w->fpSpread1, s40);
  {
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    w->RunCommand(QStringLiteral("取消"));
    ASSERT_EQ(replies.Requests().size(), 1);
    // The message gives the line's own date, 2016-01-06, and the day the group cleared,
    // 2016-01-07. The latter is the latest date among the four lines, that of the journal's 10.00.
    EXPECT_EQ(replies.LastRequest().prompt,
              QStringLiteral("2016-01-06的银行对账单凭证与其他记录在2016-01-07一起勾对核销，只取消一方会使银行存款余额调节表不平衡，"
                             "请同时选中与之勾对的记录再取消勾对！"));
  }
  EXPECT_EQ(Tick(s40), QStringLiteral("√"));
  // With its partners marked too, the ticks come off together.
  for (const long id : {s60, j90, j10}) {
    // A RowOf of 0 means the statement grid does not hold the line, so it must be in the journal
    // grid. The line s40 is left out of this loop because the refusal kept its mark; toggling it
    // again would remove it.
    ui::SpreadGrid& grid = RowOf(*w->fpSpread1, id) ? *w->fpSpread1 : *w->fpSpread2;
    Mark(*w, grid, id);
    Mark(*w, grid, id);
  }
  {
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    w->RunCommand(QStringLiteral("取消"));
    EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("确定取消所选已勾对的记录？"));
  }
  EXPECT_EQ(Count(QStringLiteral("勾对 IS NOT NULL")), 0);
  {
    // Since the reload left no marks, both totals are zero and count as equal: the question is
    // asked and confirmed, yet there is nothing to tick.
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    w->RunCommand(QStringLiteral("手工"));
  }
  EXPECT_EQ(Count(QStringLiteral("勾对 IS NOT NULL")), 0) << "the reload dropped the marks";
  for (const long id : {s60, s40, j90, j10}) {
    ui::SpreadGrid& grid = RowOf(*w->fpSpread1, id) ? *w->fpSpread1 : *w->fpSpread2;
    // One toggle is enough now, because the lines are open again.
    Mark(*w, grid, id);
  }
  {
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    w->RunCommand(QStringLiteral("手工"));
  }
  EXPECT_EQ(Count(QStringLiteral("勾对 IS NOT NULL")), 4);
  {
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    // This command works without marks: all four ticks go after a single question.
    w->RunCommand(QStringLiteral("全消"));
    EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("确定取消当前所有已勾对的记录？"));
  }
  EXPECT_EQ(Count(QStringLiteral("勾对 IS NOT NULL")), 0);
}

// A set of an older program can hold a pair whose bank line was typed over with another amount
// under its tick. 取消 of the cheque takes the bank's line off with it, after the question, and the
// window then says so.
TEST_F(ReconciliationWindows, ATickThatNoLongerBalancesComesOffWithWhatIsLeftOfItsDay) {
  const long cheque = Line(kJournal, QStringLiteral("2016-01-05"), QString(), QStringLiteral("250"), true);
  const long bank = Line(kStatement, QStringLiteral("2016-01-07"), QStringLiteral("250"), QString(), true);
  // Line leaves the clearing day empty, so both rows get the later of their dates here. That
  // shared day is what connects the bank's line with the cheque once their amounts differ.
  Exec(QStringLiteral("UPDATE 出纳凭证 SET 勾对日期=#2016-01-07# WHERE 勾对 IS NOT NULL"));
  {
    const auto connection = Connect();
    data::ExecSql(connection->handle(), QStringLiteral("DROP TRIGGER TR_出纳凭证_已勾对修改"));  // the older program had none
    connection->Close();
  }
  // The bank's debit becomes 205 against the cheque's 250. A group that still balances refuses to
  // be undone in part, as the previous test shows; this one no longer does, so marking the cheque
  // alone is enough to go ahead.
  Exec(QStringLiteral("UPDATE 出纳凭证 SET 借方金额=205 WHERE ID=%1").arg(bank));
  Frm出纳管理_银行对账* w = Open();
  ASSERT_NE(w, nullptr);
  Mark(*w, *w->fpSpread2, cheque);
  Mark(*w, *w->fpSpread2, cheque);
  {
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    replies.Push(ui::vbOK);
    w->RunCommand(QStringLiteral("取消"));
    // The first request is the usual question and the second the notice about the line that was
    // taken off along with the cheque.
    ASSERT_EQ(replies.Requests().size(), 2);
    EXPECT_EQ(replies.Requests()[0].prompt, QStringLiteral("确定取消所选已勾对的记录？"));
    EXPECT_EQ(replies.Requests()[1].prompt,
              QStringLiteral("2016-01-07的银行对账单凭证（借方205.00）与所选记录同日勾对核销，其勾对已不平衡（与之勾对的记录已删除或金额已改动），"
                             "已一并取消勾对。"));
  }
  EXPECT_EQ(Tick(cheque), QStringLiteral("NULL"));
  // This row was not marked by the user; it was cleared because it had shared the cheque's
  // clearing day.
  EXPECT_EQ(Tick(bank), QStringLiteral("NULL"));
  EXPECT_EQ(Column(*w->fpSpread1, 2), QStringList{QString()}) << "the grids show both lines open again";
}

// With February current, January counts as closed, and undoing a tick cleared in January would
// alter that month's reconciliation statement. Both 取消 and 全消 must therefore refuse, each with one
// message in place of its question.
TEST_F(ReconciliationWindows, TicksClearedInAClosedMonthAreNotTakenOffAndNothingIsAsked) {
  const long j = Line(kJournal, QStringLiteral("2016-01-04"), QStringLiteral("100"), QString(), true);
  const long s = Line(kStatement, QStringLiteral("2016-01-05"), QString(), QStringLiteral("100"), true);
  // No condition is needed, as the two lines above are the only vouchers in the table.
  Exec(QStringLiteral("UPDATE 出纳凭证 SET 勾对日期=#2016-01-05#"));
  SetCurrentPeriod(QDate(2016, 2, 1));
  Frm出纳管理_银行对账* w = Open();
  // The refusal names the closed period and the voucher by its own date, 2016-01-04, not by the
  // clearing day, 2016-01-05.
  const QString refusal = QStringLiteral("期间2016年01月已结账，2016-01-04的银行日记账凭证的勾对在这些期间已核销，取消勾对会改变这些期间的银行存款余额调节表，不能取消！");
  // A ticked row takes two double-clicks to be marked.
  Mark(*w, *w->fpSpread2, j);
  Mark(*w, *w->fpSpread2, j);
  {
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    w->RunCommand(QStringLiteral("取消"));
    ASSERT_EQ(replies.Requests().size(), 1);
    EXPECT_EQ(replies.LastRequest().prompt, refusal);
  }
  {
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    // This covers both ticked lines, so the message names the first by date and adds the number of
    // records, 等2条记录.
    w->RunCommand(QStringLiteral("全消"));
    ASSERT_EQ(replies.Requests().size(), 1);
    EXPECT_EQ(replies.LastRequest().prompt,
              QStringLiteral("期间2016年01月已结账，2016-01-04的银行日记账凭证等2条记录的勾对在这些期间已核销，取消勾对会改变这些期间的银行存款余额调节表，不能取消！"));
  }
  EXPECT_EQ(Tick(j), QStringLiteral("√"));
  EXPECT_EQ(Tick(s), QStringLiteral("√"));
  // The window keeps what it showed, the mark included.
  EXPECT_EQ(w->fpSpread2->Text(2, RowOf(*w->fpSpread2, j)), QStringLiteral("*"));
}

// Two pairs and a cheque the bank pays later, marked together: each line clears on its own
// partner's day, so a statement of the month's end lists the cheque alone.
TEST_F(ReconciliationWindows, ManualMatchClearsEachMarkedLineOnItsOwnPartnersDay) {
  // Each ID goes with the clearing day expected for it, which is the later date of its own pair:
  // the cheque of 28 January clears on 2 February because the bank paid it then. Giving the whole
  // selection one common day would move the January pairs to February.
  const std::vector<std::pair<long, const char*>> lines = {
      {Line(kJournal, QStringLiteral("2016-01-02"), QStringLiteral("100"), QString()), "2016-01-03"},
      {Line(kStatement, QStringLiteral("2016-01-03"), QString(), QStringLiteral("100")), "2016-01-03"},
      {Line(kJournal, QStringLiteral("2016-01-10"), QString(), QStringLiteral("250")), "2016-01-11"},
      {Line(kStatement, QStringLiteral("2016-01-11"), QStringLiteral("250"), QString()), "2016-01-11"},
      {Line(kJournal, QStringLiteral("2016-01-28"), QString(), QStringLiteral("1000")), "2016-02-02"},
      {Line(kStatement, QStringLiteral("2016-02-02"), QStringLiteral("1000"), QString()), "2016-02-02"},
  };
  // Set before Open, since the bank's line of 2 February would otherwise not be in the grid and
  // could not be marked.
  cashier::ReconciliationMembers().EndDate = QStringLiteral("2016-02-29");
  Frm出纳管理_银行对账* w = Open();
  for (const auto& [id, day] : lines) Mark(*w, RowOf(*w->fpSpread1, id) ? *w->fpSpread1 : *w->fpSpread2, id);
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  w->RunCommand(QStringLiteral("手工"));
  // The last request is still the question, so no notice followed: all six lines found a partner.
  // The totals agree too, 100 against 100 and 1250 against 1250.
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("确定进行手工对账吗？"));
  for (const auto& [id, day] : lines) {
    EXPECT_EQ(Tick(id), QStringLiteral("√"));
    // The date is turned into a std::string so that it is compared with the expected text by
    // content and not by pointer.
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Format(勾对日期,'yyyy-mm-dd') FROM 出纳凭证 WHERE ID=%1").arg(id)).toString().toStdString(), day)
        << id;
  }
}

// A ticked receipt marked again (a second double-click) with the bank's other credit of its
// amount: the totals balance, but the bank's line balances with nothing unticked. The refusal
// names it, nothing is ticked, and the marks stay for the user to mend.
TEST_F(ReconciliationWindows, AManualMatchLeavesATickedLinesPartnerAndSaysWhatBalancesWithNothing) {
  const long receipt = Line(kJournal, QStringLiteral("2016-01-25"), QStringLiteral("100"), QString());
  const long credited = Line(kStatement, QStringLiteral("2016-01-29"), QString(), QStringLiteral("100"));
  const long other = Line(kStatement, QStringLiteral("2016-01-27"), QString(), QStringLiteral("100"));
  {
    const auto connection = Connect();
    // The pair is ticked through SetTicks and not through Line's flag because the clearing day is
    // needed as well. It returns an empty text on success. The pair clears on 29 January, the
    // later of its two dates.
    ASSERT_EQ(cashier::SetTicks(*connection, {receipt, credited}, true), QString());
    connection->Close();
  }
  Frm出纳管理_银行对账* w = Open();
  // Twice, because the receipt is ticked already; the open bank line needs one call.
  Mark(*w, *w->fpSpread2, receipt);
  Mark(*w, *w->fpSpread2, receipt);
  Mark(*w, *w->fpSpread1, other);
  // The receipt's 100 equals the other credit's 100, so the comparison of totals lets the match
  // through and the question is asked. The refusal comes after it, when the ticked receipt is left
  // out and the credit stands alone.
  EXPECT_EQ(ManualMatchMessage(*w).prompt,
            QStringLiteral("2016-01-27的银行对账单凭证（贷方100.00）在所选的未勾对记录中找不到金额相等的对应记录，不能手工对账！"
                           "所选记录中有1条已勾对，已勾对的记录保持原来的勾对，不参与本次对账。"));
  EXPECT_EQ(Tick(other), QStringLiteral("NULL"));
  // The receipt keeps its clearing day of the 29th; had it been paired anew with the credit of the
  // 27th, this date would have changed.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT Format(勾对日期,'yyyy-mm-dd') FROM 出纳凭证 WHERE ID=%1").arg(receipt)).toString(),
            QStringLiteral("2016-01-29"));
  EXPECT_EQ(w->fpSpread1->Text(2, RowOf(*w->fpSpread1, other)), QStringLiteral("*"));
  EXPECT_EQ(w->fpSpread2->Text(2, RowOf(*w->fpSpread2, receipt)), QStringLiteral("*"));
}

// A month of two tills whose receipts look alike, every line marked: 手工 cannot tell which receipts
// most deposits banked, and the notice names each of them, however many, in a text that scrolls
// under a short prompt rather than cut short, its long lines wrapped.
TEST_F(ReconciliationWindows, ANoticeOfManyLinesLeftNamesEveryOne) {
  const cashier_test::BankedMonth month = cashier_test::GenerateMonth(5, 2000, QDate(2016, 1, 1));
  // The test needs a month in which receipts of two tills can be confused, so it stops here if the
  // generator did not produce one.
  ASSERT_TRUE(month.twoTills);
  {
    const auto connection = Connect();
    cashier_test::WriteMonth(connection->handle(), "1002", month);
    connection->Close();
  }
  Frm出纳管理_银行对账* w = Open();
  // Marks each row of both grids once, so the match has to work on the whole month together.
  for (ui::SpreadGrid* grid : {w->fpSpread1, w->fpSpread2})
    for (int row = 1; row <= grid->MaxRows(); ++row) w->ToggleMark(*grid, row);
  const ui::DialogRequest notice = ManualMatchMessage(*w);
  // The prompt is just a heading here; the names of the lines are in the request's separate text
  // field, which is searched below.
  EXPECT_EQ(notice.prompt, QStringLiteral("手工对账未能勾对全部所选记录，原因如下："));
  EXPECT_TRUE(notice.wrapText) << "the notice is prose: read whole without scrolling sideways";
  const auto connection = Connect();
  // What the match left is read from the table and not from the grids, so the notice is checked
  // against what was really written.
  const auto rs = connection->Execute(QStringLiteral("SELECT Format(日期,'yyyy-mm-dd'),借方金额,贷方金额 FROM 出纳凭证 WHERE 所属窗体='银行对账单' AND 勾对 IS NULL"));
  int left = 0;
  for (; !rs->Eof(); rs->MoveNext(), ++left) {
    const auto debit = rs->Fields().Item(1).Value(), credit = rs->Fields().Item(2).Value();
    // The unused side of a voucher may be null or zero, and in either case the line is treated as
    // a credit.
    const bool isDebit = !debit.isNull() && debit.toDouble() != 0;
    // Rebuilds the wording the notice uses, such as 2016-01-18的银行对账单凭证（贷方50.00）. The amount is
    // rounded to whole cents first, so that floating-point noise cannot alter the printed figure.
    const QString name = QStringLiteral("%1的银行对账单凭证（%2%3）")
                             .arg(rs->Fields().Item(0).Value().toString(), isDebit ? QStringLiteral("借方") : QStringLiteral("贷方"),
                                  cashier_test::CentsText(std::llround((isDebit ? debit : credit).toDouble() * 100)));
    EXPECT_TRUE(notice.text.contains(name)) << name.toStdString();
  }
  rs->Close();
  connection->Close();
  // Guards against an empty result, with which the loop above would have checked nothing, and
  // makes sure the list is a long one.
  EXPECT_GT(left, 40);
}

// Receipts of 30.00, 20.00 and 50.00 and two deposits of 50.00 that either may be, beside a cheque the
// bank paid: every line marked, 手工 ticks the cheque and its debit and leaves the five others. They
// stay marked, so the accountant unmarks what is not the first deposit's instead of marking anew,
// and the notice names under each deposit the receipts that could make it up.
TEST_F(ReconciliationWindows, TheLinesAManualMatchLeavesStayMarked) {
  // Either deposit of 50.00 can be 30 + 20 or the single 50, and all three receipts come before
  // both deposits. Which receipts clear on the 18th and which on the 24th therefore cannot be
  // decided, while the cheque of 1500 has one possible partner.
  const long r30 = Line(kJournal, QStringLiteral("2016-01-15"), QStringLiteral("30"), QString());
  const long r20 = Line(kJournal, QStringLiteral("2016-01-16"), QStringLiteral("20"), QString());
  const long r50 = Line(kJournal, QStringLiteral("2016-01-17"), QStringLiteral("50"), QString());
  const long first = Line(kStatement, QStringLiteral("2016-01-18"), QString(), QStringLiteral("50"));
  const long second = Line(kStatement, QStringLiteral("2016-01-24"), QString(), QStringLiteral("50"));
  const long cheque = Line(kJournal, QStringLiteral("2016-01-20"), QString(), QStringLiteral("1500"));
  const long paid = Line(kStatement, QStringLiteral("2016-01-27"), QStringLiteral("1500"), QString());
  // Left unmarked on purpose: it must appear neither among the possible receipts nor with a mark
  // afterwards.
  const long unmarked = Line(kJournal, QStringLiteral("2016-01-28"), QStringLiteral("75"), QString());
  Frm出纳管理_银行对账* w = Open();
  for (const long id : {first, second, paid}) Mark(*w, *w->fpSpread1, id);
  for (const long id : {r30, r20, r50, cheque}) Mark(*w, *w->fpSpread2, id);
  const QString notice = ManualMatchMessage(*w).prompt;
  // The same three receipts are listed under both deposits, so the block is written once and
  // inserted twice; each line is indented by two full-width spaces.
  const QString receipts = QStringLiteral(
      "　　2016-01-15的银行日记账凭证（借方30.00）\n"
      "　　2016-01-16的银行日记账凭证（借方20.00）\n"
      "　　2016-01-17的银行日记账凭证（借方50.00）\n");
  EXPECT_EQ(notice,
            QStringLiteral("下列银行对账单记录不能确定对应哪些银行日记账记录：金额相符的对应方式不止一种，勾对日期各不相同。\n"
                           "2016-01-18的银行对账单凭证（贷方50.00），可能与之对应的银行日记账记录：\n") +
                receipts + QStringLiteral("2016-01-24的银行对账单凭证（贷方50.00），可能与之对应的银行日记账记录：\n") + receipts +
                QStringLiteral("这些记录和可能与之对应的3条银行日记账记录未勾对。\n请选中其中一笔银行对账单记录及可能与之对应的银行日记账记录，再手工对账。"));
  for (const long id : {cheque, paid}) EXPECT_EQ(Tick(id), QStringLiteral("√"));
  // The rows stand in date order, 18, 24 and 27 January. The √ on the last shows that the grids
  // were reloaded, so the two marks were put back on the lines left over.
  EXPECT_EQ(Column(*w->fpSpread1, 2), QStringList({QStringLiteral("*"), QStringLiteral("*"), QStringLiteral("√")}));
  EXPECT_EQ(Column(*w->fpSpread2, 2),
            QStringList({QStringLiteral("*"), QStringLiteral("*"), QStringLiteral("*"), QStringLiteral("√"), QString()}));
  EXPECT_EQ(RowOf(*w->fpSpread2, unmarked), 5);

  // The marks kept are the user's own: the second deposit and the receipt of 50.00 unmarked, 手工
  // ticks the first deposit with 30.00 + 20.00.
  Mark(*w, *w->fpSpread1, second);
  Mark(*w, *w->fpSpread2, r50);
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  w->RunCommand(QStringLiteral("手工"));
  // One request means the question was not followed by a notice: with 50 against 30 + 20 there is
  // a single way to match.
  ASSERT_EQ(replies.Requests().size(), 1);
  for (const long id : {first, r30, r20}) EXPECT_EQ(Tick(id), QStringLiteral("√"));
  for (const long id : {second, r50}) EXPECT_EQ(Tick(id), QStringLiteral("NULL"));
  // After a match that leaves nothing over, no marks are put back, so the second deposit, unmarked
  // before the match, shows an empty cell.
  EXPECT_EQ(Column(*w->fpSpread1, 2), QStringList({QStringLiteral("√"), QString(), QStringLiteral("√")}));
}

// An entry of 100.00 and its reversal, twice, marked alone: either entry may go with either
// reversal. The notice names the four (it has no bank line to name) and keeps their marks; with
// one entry and its reversal unmarked, 手工 ticks the other two.
TEST_F(ReconciliationWindows, ANoticeOfJournalLinesAloneNamesThem) {
  // A reversal is a negative debit on the same side, not a credit. The four add up to 0, which
  // equals the empty statement side, so the comparison of totals does not stop them.
  const long entered = Line(kJournal, QStringLiteral("2016-01-05"), QStringLiteral("100"), QString());
  const long reversed = Line(kJournal, QStringLiteral("2016-01-06"), QStringLiteral("-100"), QString());
  const long again = Line(kJournal, QStringLiteral("2016-01-12"), QStringLiteral("100"), QString());
  const long reversedAgain = Line(kJournal, QStringLiteral("2016-01-13"), QStringLiteral("-100"), QString());
  Frm出纳管理_银行对账* w = Open();
  for (const long id : {entered, reversed, again, reversedAgain}) Mark(*w, *w->fpSpread2, id);
  EXPECT_EQ(ManualMatchMessage(*w).prompt,
            QStringLiteral("下列银行日记账记录没有对应的银行对账单记录，相互抵销的方式不止一种，不能确定哪些记录相互对应：\n"
                           "　　2016-01-05的银行日记账凭证（借方100.00）\n"
                           "　　2016-01-06的银行日记账凭证（借方-100.00）\n"
                           "　　2016-01-12的银行日记账凭证（借方100.00）\n"
                           "　　2016-01-13的银行日记账凭证（借方-100.00）\n"
                           "请选中其中相互抵销的银行日记账记录，再手工对账。"));
  // All four marks are kept, so the user can resolve the notice by unmarking two lines, as the
  // next step does.
  EXPECT_EQ(Column(*w->fpSpread2, 2), QStringList(4, QStringLiteral("*")));

  Mark(*w, *w->fpSpread2, again);
  Mark(*w, *w->fpSpread2, reversedAgain);
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  w->RunCommand(QStringLiteral("手工"));
  for (const long id : {entered, reversed}) EXPECT_EQ(Tick(id), QStringLiteral("√"));
  for (const long id : {again, reversedAgain}) EXPECT_EQ(Tick(id), QStringLiteral("NULL"));
}

// With nothing marked both totals are zero and therefore equal, so there is no refusal; the
// question still appears, and confirming it writes nothing.
TEST_F(ReconciliationWindows, ManualMatchWithNothingMarkedAsksAndWritesNothing) {
  Frm出纳管理_银行对账* w = Open();
  EXPECT_EQ(w->fpSpread1->MaxRows(), 0);
  EXPECT_EQ(w->fpSpread2->MaxRows(), 0);
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  w->RunCommand(QStringLiteral("手工"));
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("确定进行手工对账吗？"));
  EXPECT_EQ(Count(QStringLiteral("勾对 IS NOT NULL")), 0);
}

TEST_F(ReconciliationWindows, AFailingMatchSaysWhatFailedAndTicksNothing) {
  const long j = Line(kJournal, QStringLiteral("2016-01-04"), QStringLiteral("100"), QString());
  const long s = Line(kStatement, QStringLiteral("2016-01-05"), QString(), QStringLiteral("100"));
  const auto connection = Connect();
  // The trigger rejects the tick of one row only, the one with the higher ID. SQLite's ABORT
  // undoes just the failing statement, so a tick already written to the other row would remain
  // unless the match rolls both back together; the count of zero at the end checks that.
  const QByteArray trigger = QStringLiteral("CREATE TRIGGER refuse AFTER UPDATE OF 勾对 ON 出纳凭证 WHEN NEW.ID=%1 "
                                            "BEGIN SELECT RAISE(ABORT,'磁盘已满'); END")
                                 .arg(std::max(j, s))
                                 .toUtf8();
  ASSERT_EQ(sqlite3_exec(connection->handle(), trigger.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
  connection->Close();
  Frm出纳管理_银行对账* w = Open();
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  w->RunCommand(QStringLiteral("自动"));
  // The automatic match asks nothing beforehand, so the failure message is the only dialog. It
  // joins a fixed opening with the database's own error text, which is why the two parts are
  // checked separately.
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_TRUE(replies.LastRequest().prompt.startsWith(QStringLiteral("自动对账失败，没有改动任何记录：")));
  EXPECT_TRUE(replies.LastRequest().prompt.contains(QStringLiteral("磁盘已满")));
  EXPECT_EQ(Count(QStringLiteral("勾对 IS NOT NULL")), 0);
}

TEST_F(ReconciliationWindows, FilterAndSettingsGoThroughTheirDialogs) {
  Line(kStatement, QStringLiteral("2016-01-05"), QStringLiteral("60"), QString());
  const long feb = Line(kStatement, QStringLiteral("2016-02-05"), QStringLiteral("60"), QString());
  Frm出纳管理_银行对账* w = Open();
  EXPECT_EQ(w->fpSpread1->MaxRows(), 1);
  // The handler has to be registered before the command runs, because the modal dialog blocks
  // inside RunCommand until the handler clicks a button.
  OnNextModal<cashier::Frm出纳管理_对账过滤>([](cashier::Frm出纳管理_对账过滤& shown) {
    EXPECT_EQ(shown.windowTitle(), QStringLiteral("银行存款对账"));
    shown.DateTimePicker1->setText(QStringLiteral("2016-02-01"));
    // The end date is typed with slashes and a one-digit month to show that this form is accepted
    // as well.
    shown.DateTimePicker2->setText(QStringLiteral("2016/2/29"));
    shown.BtnOK->click();
  });
  w->RunCommand(QStringLiteral("过滤"));
  EXPECT_EQ(Column(*w->fpSpread1, 1), QStringList{QString::number(feb)});
  // The dialog writes its range back to the shared filter, where a window opened later will find
  // it.
  EXPECT_EQ(cashier::ReconciliationMembers().BeginDate, QStringLiteral("2016-02-01"));

  // 上下排列 puts the statement grid above the journal grid; 取  消 changes nothing.
  w->resize(900, 700);
  OnNextModal<cashier::Frm出纳管理_对账设置>([](cashier::Frm出纳管理_对账设置& shown) {
    // The first button stands for 左右排列, side by side, which is the arrangement before anything is
    // chosen.
    EXPECT_TRUE(shown.RadioButton1[0]->isChecked());
    shown.RadioButton1[1]->setChecked(true);
    shown.CheckBox2->setChecked(true);
    shown.BtnOK->click();
  });
  w->RunCommand(QStringLiteral("设置"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 左右排列 FROM 对账设置")).toLong(), 0);
  // True is stored as -1, the Access convention, and the two arrangement columns are opposites:
  // choosing one sets the other to 0.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 上下排列 FROM 对账设置")).toLong(), -1);
  EXPECT_TRUE(Scalar(QStringLiteral("SELECT 摘要相同 FROM 对账设置")).toBool());
  // The new arrangement is applied to the open window straight away, without reopening it.
  EXPECT_LT(w->GroupBox1->geometry().bottom(), w->GroupBox2->geometry().top());
  EXPECT_EQ(w->GroupBox1->x(), w->GroupBox2->x());
  OnNextModal<cashier::Frm出纳管理_对账设置>([](cashier::Frm出纳管理_对账设置& shown) {
    EXPECT_TRUE(shown.RadioButton1[1]->isChecked());
    EXPECT_TRUE(shown.CheckBox2->isChecked());
    // A different choice is made before cancelling on purpose: had it been saved, 左右排列 would no
    // longer read 0 below.
    shown.RadioButton1[0]->setChecked(true);
    shown.BtnCancel->click();
  });
  w->RunCommand(QStringLiteral("设置"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 左右排列 FROM 对账设置")).toLong(), 0);
}

TEST_F(ReconciliationWindows, AWidenedColumnKeepsItsWidthAndTheFocusedGridsCaptionTurnsRed) {
  Frm出纳管理_银行对账* w = Open();
  w->fpSpread1->SetColWidth(3, 1500);
  // Setting the width from code is not the user's drag, so the signal that a drag would send is
  // emitted by hand; this is what stores the width.
  emit w->fpSpread1->ColWidthChange(3, 3);
  // Widths are stored in pixels at 15 twips each, so 1500 twips become 100.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 列宽 FROM 列属性 WHERE 所属窗体='银行对账单 - 银行对账' AND 列名='日期'")).toDouble(), 100.0);
  w->LoadGrids();
  // The reload brings the stored 100 pixels back as 1500 twips and does not fall back to a default
  // width.
  EXPECT_EQ(w->fpSpread1->ColWidth(3), 1500);

  QFocusEvent in(QEvent::FocusIn);
  // The event is sent straight to the grid's view, so the result does not depend on which window
  // holds the focus offscreen.
  QApplication::sendEvent(w->fpSpread2->View(), &in);
  EXPECT_TRUE(w->GroupBox2->styleSheet().contains(QStringLiteral("255,0,0")));
  // The text 0,0,0 does not occur within 255,0,0, so this check does tell a black caption from a
  // red one.
  EXPECT_TRUE(w->GroupBox1->styleSheet().contains(QStringLiteral("0,0,0")));
}

// The entry window and the closing dialog are separate, so the dialog has to find the unsaved
// state by itself and refuse before the period moves.
TEST_F(ReconciliationWindows, ClosingIsRefusedWhileTheEntryWindowHoldsUnsavedRows) {
  frame::MDIFrm::Instance().SetPaneText(frame::kPeriodPane, QStringLiteral("2016年01月"));
  cashier::Frm出纳管理_数据录入* entry =
      cashier::OpenCashierEntry(QStringLiteral("银行日记账录入"), QString(), [] { return QStringLiteral("1002"); });
  // The flag is set directly; no row needs to be typed for the dialog to see unsaved work.
  entry->DataChanged = true;
  {
    cashier::Frm出纳管理_出纳结账 dialog;
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    dialog.BtnOK->click();
    EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("录入窗口中有未保存的凭证，请先保存，不能结账！"));
  }
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 当前期间 FROM 账套设置")).toString(), QStringLiteral("2016年01月"));
  // Reset before closing, so the entry window has nothing unsaved to deal with as it goes.
  entry->DataChanged = false;
  entry->parentWidget()->close();
}

// The layout is a plain calculation from the client size in twips to rectangles in pixels, at 15
// twips per pixel, so it needs neither a window nor an account set.
TEST(ReconciliationLayout, PlacesTheGroupBoxesByTheArrangement) {
  // Side by side in a client area of 15,000 × 9,000 twips: 150 twips apart, the right one ending
  // 60 twips from the edge.
  auto places = cashier::ReconciliationLayout(15000, 9000, true);
  ASSERT_TRUE(places);
  // The left box starts at 6 pixels, or 90 twips, and is 7350 wide, so it ends at 7440; 150 twips
  // further is the 7590 expected for the right one.
  EXPECT_EQ((*places)[0], QRect(6, 87, 7350 / 15, 7620 / 15));
  EXPECT_EQ(((*places)[1].x() * 15), 7590);
  EXPECT_EQ(((*places)[1].x() + (*places)[1].width()) * 15, 14940);
  // One above the other.
  places = cashier::ReconciliationLayout(15000, 9000, false);
  ASSERT_TRUE(places);
  // Stacked boxes take the full width: 60 twips on the left plus 14880 ends at 14940, again 60
  // from the edge. Each gets half of the 7620 twips of height that a side-by-side box has.
  EXPECT_EQ((*places)[0], QRect(4, 87, 14880 / 15, 3810 / 15));
  EXPECT_EQ((*places)[1].y(), (3810 + 1395) / 15);
  // Too small: nothing moves.
  EXPECT_FALSE(cashier::ReconciliationLayout(15000, 1600, true));
  EXPECT_FALSE(cashier::ReconciliationLayout(500, 9000, true));
  EXPECT_FALSE(cashier::ReconciliationLayout(15000, 1900, false));
}

// December is chosen so that closing has to carry over into the next year, from 2016年12月 to
// 2017年01月.
TEST_F(ReconciliationWindows, PeriodClosingShowsTheNewMonthOrSaysWhyNot) {
  SetCurrentPeriod(QDate(2016, 12, 1));
  frame::MDIFrm::Instance().SetPaneText(frame::kPeriodPane, QStringLiteral("2016年12月"));
  {
    cashier::Frm出纳管理_出纳结账 dialog;
    // The first button is closing and is already selected; the second, used further down, reopens
    // the previous month.
    EXPECT_TRUE(dialog.RadioButton1[0]->isChecked());
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    dialog.BtnOK->click();
    EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("结账成功！"));
    EXPECT_EQ(frame::MDIFrm::Instance().PaneText(frame::kPeriodPane), QStringLiteral("2017年01月"));
  }
  {
    AddVoucher(kJournal, QStringLiteral("1002"), QDate(2017, 1, 3), QStringLiteral("5"), QString());
    // The voucher's accounting period is set to the new current month, so it counts as an unposted
    // voucher of the period about to be closed.
    Exec(QStringLiteral("UPDATE 出纳凭证 SET 会计期间=2017.01"));
    cashier::Frm出纳管理_出纳结账 dialog;
    // The dialog is shown here so that the visibility check can tell that a refusal leaves it open
    // for another choice.
    dialog.show();
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    dialog.BtnOK->click();
    EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("本期有未过账凭证，不能结账！"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(frame::MDIFrm::Instance().PaneText(frame::kPeriodPane), QStringLiteral("2017年01月"));
    dialog.RadioButton1[1]->setChecked(true);
    // The same script goes on, so it needs another answer for the second message. Reopening
    // succeeds although the unposted voucher that blocked closing is still there.
    replies.Push(ui::vbOK);
    dialog.BtnOK->click();
    EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("反结账成功！"));
    EXPECT_EQ(frame::MDIFrm::Instance().PaneText(frame::kPeriodPane), QStringLiteral("2016年12月"));
  }
  // A cancelled backup, asked for before closing, moves nothing.
  Exec(QStringLiteral("UPDATE 账套设置 SET 结账前备份=True"));
  {
    cashier::Frm出纳管理_出纳结账 dialog;
    ui::ScriptedReplies replies;
    // The two answers are used in order: the file dialog is cancelled first, and the refusal that
    // follows is confirmed.
    replies.PushCancel();  // the backup's file dialog
    replies.Push(ui::vbOK);
    dialog.BtnOK->click();
    EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("结账前备份没有完成，不能结账！"));
  }
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 当前期间 FROM 账套设置")).toString(), QStringLiteral("2016年12月"));
}

// Checks the book balance for several days, then the difference as a calculation, and finally the
// dialog that joins the two. Count minus book is the difference shown.
TEST_F(ReconciliationWindows, CashCountSetsTheCountAgainstTheBookOfTheDay) {
  // The last argument leaves this account disabled, so the dialog's list must hold 1001 alone.
  AddAccount(QStringLiteral("现金"), QStringLiteral("1009"), QStringLiteral("停用"), QStringLiteral("0"), QStringLiteral("0"), false);
  // The start date is the 3rd, so the cases below can ask for a day before it, the day itself and
  // days after it.
  Exec(QStringLiteral("UPDATE 账户管理 SET 日记账调整后余额=500,启用日期=#2016-01-03# WHERE 账户代码='1001'"));
  AddVoucher(QStringLiteral("现金日记账"), QStringLiteral("1001"), QDate(2016, 1, 4), QStringLiteral("200"), QString());
  AddVoucher(QStringLiteral("现金日记账"), QStringLiteral("1001"), QDate(2016, 1, 5), QString(), QStringLiteral("50.25"));
  AddVoucher(QStringLiteral("现金日记账"), QStringLiteral("1001"), QDate(2016, 1, 5), QStringLiteral("10"), QString());

  const auto connection = Connect();
  struct Case {
    const char* what;
    QDate day;
    cashier::Money forward, debit, credit, closing;
  };
  const cashier::Money u = cashier::kMoneyUnit;
  // Amounts are whole numbers of 1/10000, so 2500 is 0.25. For 5 January 500 + 200 = 700 is
  // brought forward, and 700 + 10 - 50.25 closes at 659.75, written 659 * u + 7500. The 6th has no
  // rows and carries that figure through.
  const Case cases[] = {
      {"a day before the account's start, as the daily report of it leaves the account out", QDate(2016, 1, 2), 0, 0, 0, 0},
      {"its start, a day without rows, brings its opening balance forward", QDate(2016, 1, 3), 500 * u, 0, 0, 500 * u},
      {"rows on the day count in the day, not before it", QDate(2016, 1, 5), 700 * u, 10 * u, 50 * u + 2500, 659 * u + 7500},
      {"the day after", QDate(2016, 1, 6), 659 * u + 7500, 0, 0, 659 * u + 7500},
  };
  for (const Case& c : cases) {
    // A day before the account starts still gives a balance, made of zeros; an empty result is
    // kept for an account code that does not exist, as checked after the loop.
    const auto balance = cashier::BookBalance(*connection, QStringLiteral("1001"), c.day);
    ASSERT_TRUE(balance) << c.what;
    EXPECT_EQ(balance->broughtForward, c.forward) << c.what;
    EXPECT_EQ(balance->debit, c.debit) << c.what;
    EXPECT_EQ(balance->credit, c.credit) << c.what;
    EXPECT_EQ(balance->closing, c.closing) << c.what;
  }
  EXPECT_FALSE(cashier::BookBalance(*connection, QStringLiteral("9999"), QDate(2016, 1, 5)));
  connection->Close();

  EXPECT_EQ(cashier::CountDifference(QStringLiteral("659.75"), QStringLiteral("659.75")), QString());
  EXPECT_EQ(cashier::CountDifference(QStringLiteral("759.75"), QStringLiteral("659.75")), QStringLiteral("100.00"));
  // Thousands separators are read as part of the number, and equal amounts give an empty text, not
  // 0.00.
  EXPECT_EQ(cashier::CountDifference(QStringLiteral("1,000"), QStringLiteral("1,000.00")), QString());
  EXPECT_EQ(cashier::CountDifference(QStringLiteral("600"), QStringLiteral("659.75")), QStringLiteral("-59.75"));
  // An empty count means nothing has been counted yet, so no difference is shown; treating it as
  // zero would report -659.75.
  EXPECT_EQ(cashier::CountDifference(QString(), QStringLiteral("659.75")), QString());

  cashier::Frm出纳管理_现金盘点 dialog;
  EXPECT_EQ(dialog.Combo1->count(), 1);
  EXPECT_EQ(dialog.Combo1->itemText(0), QStringLiteral("1001 - 现金"));
  dialog.DateTimePicker1->setText(QStringLiteral("2016-01-05"));
  // Setting the text from code does not send this signal, and it is the signal that makes the
  // dialog read the book for the new day.
  emit dialog.DateTimePicker1->editingFinished();
  // Text takes the column first and then the row. Row 1 is the count, row 2 the book and row 3 the
  // difference; column 1 is the amount brought forward and column 4 the day's balance.
  EXPECT_EQ(dialog.fpSpread1->Text(1, 2), QStringLiteral("700.00"));
  EXPECT_EQ(dialog.fpSpread1->Text(4, 2), QStringLiteral("659.75"));
  // The model counts from 0 while the grid counts from 1, so section 2 is row 3, and section 3 in
  // the next check is column 4.
  EXPECT_EQ(dialog.fpSpread1->View()->model()->headerData(2, Qt::Vertical).toString(), QStringLiteral("账存差额"));
  EXPECT_EQ(dialog.fpSpread1->View()->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("本日余额"));
  dialog.fpSpread1->SetText(4, 1, QStringLiteral("1700"));
  // The signal is what makes the dialog calculate: 1700 - 659.75 = 1040.25.
  emit dialog.fpSpread1->Change(4, 1);
  EXPECT_EQ(dialog.fpSpread1->Text(4, 3), QStringLiteral("1,040.25"));
  // The model's display text is formatted, whereas Text gives back what was entered, as the 700 at
  // the end of this test shows.
  EXPECT_EQ(dialog.fpSpread1->View()->model()->index(0, 3).data().toString(), QStringLiteral("1,700.00")) << "the count as a number";
  dialog.fpSpread1->SetText(4, 1, QStringLiteral("700"));
  emit dialog.fpSpread1->Change(4, 1);
  EXPECT_EQ(dialog.fpSpread1->Text(4, 3), QStringLiteral("40.25"));
  // Only the count cell is editable.
  emit dialog.fpSpread1->Click(1, 2);
  EXPECT_EQ(dialog.fpSpread1->OperationMode(), ui::SpreadGrid::OperationModeReadOnly);
  emit dialog.fpSpread1->Click(4, 1);
  EXPECT_EQ(dialog.fpSpread1->OperationMode(), ui::SpreadGrid::OperationModeNormal);
  emit dialog.fpSpread1->Click(4, 0);
  // Row 0 is the caption row, so a click there locks the grid again although it is in the count's
  // column.
  EXPECT_EQ(dialog.fpSpread1->OperationMode(), ui::SpreadGrid::OperationModeReadOnly);
  // A new date keeps the count and the old difference.
  dialog.DateTimePicker1->setText(QStringLiteral("2016-01-06"));
  emit dialog.DateTimePicker1->editingFinished();
  EXPECT_EQ(dialog.fpSpread1->Text(4, 1), QStringLiteral("700"));
  EXPECT_EQ(dialog.fpSpread1->Text(4, 3), QStringLiteral("40.25"));
}

// A day stepped with Up or Down is read at once, as one typed and left with Enter is.
TEST_F(ReconciliationWindows, CashCountReadsADaySteppedWithTheArrowKeys) {
  Exec(QStringLiteral("UPDATE 账户管理 SET 日记账调整后余额=500 WHERE 账户代码='1001'"));
  AddVoucher(QStringLiteral("现金日记账"), QStringLiteral("1001"), QDate(2016, 1, 4), QStringLiteral("200"), QString());
  AddVoucher(QStringLiteral("现金日记账"), QStringLiteral("1001"), QDate(2016, 1, 5), QString(), QStringLiteral("50.25"));
  cashier::Frm出纳管理_现金盘点 dialog;
  dialog.show();
  dialog.DateTimePicker1->setText(QStringLiteral("2016-01-05"));
  emit dialog.DateTimePicker1->editingFinished();
  // 500 + 200 - 50.25 = 649.75, the starting point for the steps below.
  ASSERT_EQ(dialog.fpSpread1->Text(4, 2), QStringLiteral("649.75"));
  dialog.DateTimePicker1->setFocus();
  // Position 10 is the end of 2016-01-05. The arrow keys change the part of the date the cursor is
  // in, so here they move the day and not the month or year.
  dialog.DateTimePicker1->setCursorPosition(10);  // the day
  QTest::keyClick(dialog.DateTimePicker1, Qt::Key_Down);
  EXPECT_EQ(dialog.DateTimePicker1->text(), QStringLiteral("2016-01-04"));
  // On the 4th the opening 500 is brought forward, the day's 200 is the debit, and the balance is
  // 700. No editingFinished is sent by hand, so the key alone must have caused the reading.
  EXPECT_EQ(dialog.fpSpread1->Text(1, 2), QStringLiteral("500.00"));
  EXPECT_EQ(dialog.fpSpread1->Text(2, 2), QStringLiteral("200.00"));
  EXPECT_EQ(dialog.fpSpread1->Text(4, 2), QStringLiteral("700.00"));
  QTest::keyClick(dialog.DateTimePicker1, Qt::Key_Up);
  QTest::keyClick(dialog.DateTimePicker1, Qt::Key_Up);
  EXPECT_EQ(dialog.DateTimePicker1->text(), QStringLiteral("2016-01-06"));
  // Two steps up lead from the 4th to the 6th, a day without rows, so the amount brought forward
  // and the closing balance are the same.
  EXPECT_EQ(dialog.fpSpread1->Text(1, 2), QStringLiteral("649.75"));
  EXPECT_EQ(dialog.fpSpread1->Text(4, 2), QStringLiteral("649.75"));
}

// The difference follows the count key by key, before the cell's editor hands its text to the cell.
TEST_F(ReconciliationWindows, CashCountShowsTheDifferenceWhileTheCountIsTyped) {
  // There are no vouchers in this test, so the opening balance is also the balance the count is
  // compared with.
  Exec(QStringLiteral("UPDATE 账户管理 SET 日记账调整后余额=659.75 WHERE 账户代码='1001'"));
  cashier::Frm出纳管理_现金盘点 dialog;
  dialog.show();
  ASSERT_EQ(dialog.fpSpread1->Text(4, 2), QStringLiteral("659.75"));
  // The grid is read-only until the count cell is clicked; without this the edit call below would
  // open no editor.
  emit dialog.fpSpread1->Click(4, 1);
  QTableView* view = dialog.fpSpread1->View();
  view->setCurrentIndex(view->model()->index(0, 3));
  view->edit(view->currentIndex());
  // Qt creates a cell's editor as a child of the view's viewport, so that is where it is looked
  // for.
  auto* editor = view->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, QStringLiteral("7"));
  // After one key the count reads as 7, and 7 - 659.75 = -652.75; with two more keys it is 700 and
  // the difference 40.25.
  EXPECT_EQ(dialog.fpSpread1->Text(4, 3), QStringLiteral("-652.75"));
  QTest::keyClicks(editor, QStringLiteral("00"));
  EXPECT_EQ(dialog.fpSpread1->Text(4, 3), QStringLiteral("40.25"));
  EXPECT_EQ(dialog.fpSpread1->Text(4, 1), QString());  // still in the editor
}

// The bank account set up by the fixture remains, so the message must depend on cash accounts and
// not on the account table being empty.
TEST_F(ReconciliationWindows, CashCountWithoutAnEnabledCashAccountSaysSoAndCloses) {
  Exec(QStringLiteral("DELETE * FROM 账户管理 WHERE 账户类别='现金'"));
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  cashier::OpenCashCount();
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("账户为空,请在账户管理中添加账户后再操作！"));
}

}  // namespace
