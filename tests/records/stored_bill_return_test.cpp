// Windows opened from another give the clerk back the window they came from when they close, whole
// and in front: the stored bills opened from bill entry's tool bar, and a summary or a lookup's
// summary closed again. The main window (the library) lies maximised behind them all.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

#include "entry/bill_entry_opener.h"
#include "entry/bill_entry_window.h"
#include "frame/mdi_frame.h"
#include "platform/ui/flex_grid.h"
#include "records/stored_bill_window.h"
#include "records/summary_command.h"
#include "records/summary_dialog.h"
#include "window_fixture.h"

namespace records_test {
namespace {

using records::Frm票据打印_票据查询;

// A window placed in the frame's area has its QMdiSubWindow as parent, so one step up is enough. A
// parent of another kind, or none, gives null, which ExpectWholeInFront reports; the window itself
// must not be null, which is why the tests assert it first.
QMdiSubWindow* SubOf(QWidget* window) { return qobject_cast<QMdiSubWindow*>(window->parentWidget()); }
QMdiSubWindow* Active() { return frame::MDIFrm::Instance().MdiArea()->activeSubWindow(); }

// A window the clerk can work in: in front and filling the area, not a title bar left behind.
void ExpectWholeInFront(QMdiSubWindow* sub, const char* what) {
  // A failed ASSERT leaves this helper and not the test that called it, so the later steps of that
  // test still run.
  ASSERT_NE(sub, nullptr) << what;
  EXPECT_EQ(Active(), sub) << what << " is not the active window; active: "
                           << (Active() ? Active()->windowTitle().toStdString() : std::string("none"));
  EXPECT_TRUE(sub->isVisible()) << what;
  EXPECT_FALSE(sub->isMinimized() || sub->isShaded()) << what;
  // A window squeezed to its title bar can still be active, visible and neither minimised nor
  // shaded; the height is what tells it apart.
  EXPECT_GE(sub->height(), 200) << what << " is " << sub->width() << "×" << sub->height();
}

class StoredBillReturnTest : public WindowTest {};

TEST_F(StoredBillReturnTest, StoredBillsOpenedFromBillEntryGiveItBackWholeOnExit) {
  AddCheque(QStringLiteral("甲"), 1, QStringLiteral("2026-01-01"));
  ShowMainWindowStandIn();
  entry::Frm票据打印_票据打印* bill = entry::OpenBillEntry(QStringLiteral("票据打印 - 银行支票"));
  ASSERT_NE(bill, nullptr);
  QApplication::processEvents();
  ExpectWholeInFront(SubOf(bill), "bill entry");

  bill->Execute(QStringLiteral("票据查询"));
  QApplication::processEvents();
  Frm票据打印_票据查询* records = records::SharedStoredBills();
  ASSERT_NE(records, nullptr);
  ExpectWholeInFront(SubOf(records), "the stored bills");
  // Bill entry is behind the stored bills at this point, so its height is checked alone;
  // ExpectWholeInFront would also demand that it be active.
  EXPECT_GE(SubOf(bill)->height(), 200) << "bill entry shrank to a title bar behind";

  records->CommandBars_Execute(QStringLiteral("退出"));
  // Outside a running event loop processEvents does not deliver deferred deletes, so they are sent
  // explicitly. Without this the shared window could still exist at the next check. The pointer
  // records must not be used from here on.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
  EXPECT_EQ(records::SharedStoredBills(), nullptr);
  ExpectWholeInFront(SubOf(bill), "bill entry after 退出");
}

TEST_F(StoredBillReturnTest, ClosingALookupsSummaryBringsBackTheLookup) {
  AddCheque(QStringLiteral("甲"), 1, QStringLiteral("2026-01-01"));
  ShowMainWindowStandIn();
  Frm票据打印_票据查询* lookup = OpenWindow(QStringLiteral("票据查询 - 银行支票"));
  lookup->MySum = QStringLiteral("SELECT '银行支票' AS 票据模板名称,[收款人] AS [收款人],[金额] AS [金额] FROM [票据查询_银行支票]");
  // The lookup opens in the window that is already there: the same pointer comes back, now running
  // the query set in MySum.
  ASSERT_EQ(OpenWindow(QStringLiteral("多票联查")), lookup);
  QApplication::processEvents();
  ExpectWholeInFront(SubOf(lookup), "the lookup");

  // Both ways out of the dialog are tried on the same lookup, the cancelled one first, so the
  // second round also shows that cancelling left the lookup usable.
  for (const bool cancelled : {true, false}) {
    // RunSummaryCommand does not return until its modal dialog is closed. The timer is therefore
    // queued beforehand and fires inside the dialog's own event loop, where it fills in the grid
    // and clicks a button.
    QTimer::singleShot(0, [cancelled] {
      auto* dialog = dynamic_cast<records::Frm票据打印_票据汇总*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      // Row 0 is passed over, and the row to be totalled is found by the name in column 1, so the
      // test does not depend on the order of the lookup's columns.
      for (int r = 1; r < dialog->MSHFlexGrid1->Rows(); ++r)
        if (dialog->MSHFlexGrid1->TextMatrix(r, 1) == QStringLiteral("金额"))
          dialog->MSHFlexGrid1->SetTextMatrix(r, 3, QStringLiteral("合计"));
      (cancelled ? dialog->BtnCancel : dialog->BtnOK)->click();
    });
    Frm票据打印_票据查询* summary = records::RunSummaryCommand(*lookup);
    QApplication::processEvents();
    if (cancelled) {
      ASSERT_EQ(summary, nullptr);
      ExpectWholeInFront(SubOf(lookup), "the lookup after 取消");
      continue;
    }
    ASSERT_NE(summary, nullptr);
    ExpectWholeInFront(SubOf(summary), "the summary");
    summary->CommandBars_Execute(QStringLiteral("退出"));
    QApplication::processEvents();
    ExpectWholeInFront(SubOf(lookup), "the lookup after its summary closed");
  }
}

TEST_F(StoredBillReturnTest, ClosingASummaryBringsBackTheStoredBills) {
  AddCheque(QStringLiteral("甲"), 1, QStringLiteral("2026-01-01"));
  ShowMainWindowStandIn();
  Frm票据打印_票据查询* records = OpenWindow(QStringLiteral("票据查询 - 银行支票"));
  QApplication::processEvents();
  QTimer::singleShot(0, [] {
    auto* dialog = dynamic_cast<records::Frm票据打印_票据汇总*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->CellDblClick(1, 2);  // grouped by the first column
    dialog->BtnOK->click();
  });
  Frm票据打印_票据查询* summary = records::RunSummaryCommand(*records);
  ASSERT_NE(summary, nullptr);
  QApplication::processEvents();
  ExpectWholeInFront(SubOf(summary), "the summary");
  // Closing the sub-window takes another road than the 退出 command used in the tests above, and the
  // stored bills must come to the front on this one too.
  SubOf(summary)->close();  // its title bar's close button
  QApplication::processEvents();
  ExpectWholeInFront(SubOf(records), "the stored bills after the summary closed");
}

}  // namespace
}  // namespace records_test
