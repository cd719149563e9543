#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QElapsedTimer>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

#include "platform/print/printer.h"
#include "platform/ui/dialog_responder.h"
#include "platform/ui/scripted_replies.h"
#include "printing/myprintset.h"
#include "support/load_factor.h"
#include "support/shared_set_road.h"

namespace {

using printing::myprintset;

// A margin as it is set and as it is read back, in millimetres. Of the two halves, 12.5 goes down
// to 12 and 13.5 up to 14, each to the even neighbour.
struct MarginCase {
  double set;
  double read;
};

class Margins : public ::testing::TestWithParam<MarginCase> {};

TEST_P(Margins, AreKeptInWholeMillimetresHalvesToEven) {
  myprintset dialog;
  dialog.setLeftMargin(GetParam().set);
  EXPECT_DOUBLE_EQ(dialog.LeftMargin(), GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(WorkedValues, Margins,
                         ::testing::Values(MarginCase{12.5, 12}, MarginCase{13.5, 14}, MarginCase{10, 10}));

TEST(PageRange, SettersKeepTheRangeInOrder) {
  myprintset dialog;
  dialog.setFromPage(1);
  dialog.setToPage(5);
  // setMax has not been called: the maximum has followed the last page.
  EXPECT_EQ(dialog.max(), 5);
  dialog.setFromPage(4);
  // A last page below the first pulls the first down with it, so 4 to 3 becomes 3 to 3.
  dialog.setToPage(3);
  EXPECT_EQ(dialog.FromPage(), 3);
  EXPECT_EQ(dialog.ToPage(), 3);
  // A minimum above the range lifts both pages and the maximum to 7, so that min <= from <= to <=
  // max still holds.
  dialog.setMin(7);
  EXPECT_EQ(dialog.FromPage(), 7);
  EXPECT_EQ(dialog.ToPage(), 7);
  EXPECT_EQ(dialog.max(), 7);
  // A negative maximum counts as 0 and drags the minimum and both pages down to it.
  dialog.setMax(-2);
  EXPECT_EQ(dialog.min(), 0);
  EXPECT_EQ(dialog.FromPage(), 0);
  EXPECT_EQ(dialog.ToPage(), 0);
  EXPECT_EQ(dialog.max(), 0);
}

class Dialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    // The first name is the current printer at the start, which the tests below read back when no
    // other is chosen.
    print::InstallStandInPrinters({QStringLiteral("激光打印机"), QStringLiteral("票据打印机")}, dir_.path());
  }
  // The printer list is global, so it is emptied before dir_ is deleted.
  void TearDown() override { print::InstallStandInPrinters({}, QString()); }
  QTemporaryDir dir_;
  ui::ScriptedReplies replies_;
};

TEST_F(Dialogs, ConfirmedPageSetupRoundsMarginsAndMakesThePrinterCurrent) {
  replies_.PushPageSetup([](ui::PrintChoice& choice) {
    // The dialog counts margins in hundredths of a millimetre: the 10 mm set below goes out as
    // 1000, and 1249 comes back as 12.49 mm, kept as 12.
    choice.left = 1249;
    choice.printer = QStringLiteral("票据打印机");
    choice.orientation = 2;
    choice.paperSize = 8;
  });
  myprintset dialog;
  dialog.setLeftMargin(10);
  ASSERT_TRUE(dialog.ShowPageSet());
  EXPECT_EQ(replies_.LastRequest().kind, ui::DialogKind::PageSetup);
  EXPECT_EQ(replies_.LastRequest().print.left, 1000);
  EXPECT_EQ(replies_.LastRequest().print.printer, QStringLiteral("激光打印机"));
  EXPECT_DOUBLE_EQ(dialog.LeftMargin(), 12);
  EXPECT_EQ(print::Printer::Current().DeviceName, QStringLiteral("票据打印机"));
  EXPECT_EQ(print::Printer::Current().Orientation, 2);
  EXPECT_EQ(print::Printer::Current().PaperSize, 8);
}

TEST_F(Dialogs, CancelLeavesEverythingAsItWas) {
  // One cancel for each of the two dialogs below.
  replies_.PushCancel();
  replies_.PushCancel();
  myprintset dialog;
  dialog.setTopMargin(15);
  EXPECT_FALSE(dialog.ShowPageSet());
  EXPECT_FALSE(dialog.ShowPrinter());
  EXPECT_DOUBLE_EQ(dialog.TopMargin(), 15);
  EXPECT_EQ(dialog.Copies(), 1);
  EXPECT_EQ(print::Printer::Current().DeviceName, QStringLiteral("激光打印机"));
}

TEST_F(Dialogs, ThePrintDialogOffersOnlyTheReportsPages) {
  replies_.PushPrint([](ui::PrintChoice& choice) {
    choice.fromPage = 2;
    choice.toPage = 9;  // past the report's last page
    choice.copies = 3;
  });
  myprintset dialog;
  dialog.setFlags(0x80004);
  dialog.setFromPage(1);
  dialog.setToPage(5);
  dialog.setMax(5);
  ASSERT_TRUE(dialog.ShowPrinter());
  const ui::DialogRequest& shown = replies_.LastRequest();
  EXPECT_EQ(shown.kind, ui::DialogKind::Print);
  EXPECT_EQ(shown.print.fromPage, 1);
  EXPECT_EQ(shown.print.toPage, 5);
  EXPECT_EQ(shown.maxPage, 5);
  EXPECT_EQ(shown.flags, 0x80004);
  EXPECT_EQ(dialog.FromPage(), 2);
  // The answer of 9 is cut to the maximum of 5, while the first page is taken as chosen.
  EXPECT_EQ(dialog.ToPage(), 5);
  EXPECT_EQ(dialog.Copies(), 3);
}

// The chosen printer is found by its whole name, even where two names share a long beginning.
TEST_F(Dialogs, TheChosenPrinterIsMatchedByItsFullName) {
  const QString common = QStringLiteral("财务部三楼东侧票据打印机网络共享队列");
  // Replaces the printers from SetUp. The names differ only in their 19th character and the wanted
  // one stands second, so a comparison of a shortened name would stop at the first.
  print::InstallStandInPrinters({common + QStringLiteral("甲号机器"), common + QStringLiteral("乙号机器")}, dir_.path());
  replies_.PushPrint([&](ui::PrintChoice& choice) { choice.printer = common + QStringLiteral("乙号机器"); });
  myprintset dialog;
  ASSERT_TRUE(dialog.ShowPrinter());
  EXPECT_EQ(print::Printer::Current().DeviceName, common + QStringLiteral("乙号机器"));
}

// An office keeps its account set in the home folder. Qt's print dialog lists that folder for its
// file-name completer even with printing to a file off; shown and left with Esc once the list
// knows the kind of each of the set's files, it opens none of them, and another program saving on
// the set meanwhile loses nothing.
TEST_F(Dialogs, ThePrintDialogLeavesASetInTheHomeFolderWhole) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  // The environment belongs to the whole process, so the old value is kept and put back after the
  // run.
  const QByteArray oldHome = qgetenv("HOME");
  qputenv("HOME", QFile::encodeName(home.path()));
  const QString set = home.filePath(QStringLiteral("共用.P16"));
  bool listed = false;
  const auto after = test_support::RunRoadOnSharedSet(set, [&](const QString& path) {
    // Installing a responder returns the previous one, which is put back once the dialog has
    // closed.
    ui::DialogResponder* scripted = ui::InstallDialogResponder(nullptr);  // Qt's own dialog
    // SQLite keeps its write-ahead log and shared memory in these two files beside the database.
    const QStringList files = {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")};
    QElapsedTimer waited;
    waited.start();
    // ShowPrinter does not return while its dialog is open, so the timer, started beforehand, is
    // what looks at the dialog and closes it from within the dialog's event loop.
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      for (QFileSystemModel* model : dialog->findChildren<QFileSystemModel*>())
        listed = listed || std::all_of(files.begin(), files.end(), [&](const QString& file) {
                   // The type is empty while the model does not yet know the file, so one model
                   // must know all three files at the same look.
                   return !model->type(model->index(file)).isEmpty();
                 });
      // The time limit, stretched under load, stops the test from waiting forever on a list that
      // never fills; listed then stays false and the check below fails.
      if (listed || waited.elapsed() > test_support::LoadStretched(20000)) dialog->reject();
    });
    look.start(20);
    myprintset dialog;
    EXPECT_FALSE(dialog.ShowPrinter());
    ui::InstallDialogResponder(scripted);
  });
  qputenv("HOME", oldHome);
  EXPECT_TRUE(listed) << "the print dialog never listed the set's files";
  test_support::ExpectKeptWhole(after);
}

}  // namespace
