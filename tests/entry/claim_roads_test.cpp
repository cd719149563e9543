// The claim on a receipt stored for its page ends the moment the print service takes a page of it,
// on every road that hands one over: bill entry's 打印, the preview's 打印 (the preview still open),
// each copy of 份数, bill entry over 票据查询's list and over 批量套打's list. While a copy is with the
// print service and its answer is not back, the claim says so. The preview shows that its page
// printed, and a second 打印 there is asked about as another paper of the same number.
#include <QLabel>

#include "claim_fixture.h"
#include "frame/frame_test_support.h"
#include "platform/print/printer.h"
#include "platform/ui/dialog_responder.h"
#include "platform/ui/scripted_replies.h"
#include "platform/ui/status_bar.h"
#include "printing/frm_preview.h"
#include "printing/preview_window.h"

namespace entry_test {
namespace {

using automation::Variant;
using ClaimRoadsTest = ClaimTest;

TEST_F(ClaimRoadsTest, TheClaimEndsAsThePrintServiceTakesTheFirstCopyOnEveryRoad) {
  Db().Execute(QStringLiteral("CREATE TABLE [批量套打_收据] (ID AUTOINCREMENT, 编号 TEXT(50), 收款人 TEXT(50), 金额 DOUBLE, PRIMARY KEY (ID))"));
  Db().Execute(QStringLiteral("INSERT INTO [批量套打_收据] (编号,收款人) VALUES ('0078','S000')"));
  const struct {
    const char* road;
    QString list;  // the list bill entry is opened over ("" none)
    bool preview;
    int copies;
  } roads[] = {
      {"bill entry's 打印", QString(), false, 1},
      {"the preview's 打印", QString(), true, 1},
      {"份数 2 by bill entry's 打印", QString(), false, 2},
      {"份数 2 by the preview's 打印", QString(), true, 2},
      {"bill entry over 票据查询's list, 新增", QStringLiteral("票据查询 - 收据"), false, 1},
      {"bill entry over 票据查询's list, 新增, the preview's 打印", QStringLiteral("票据查询 - 收据"), true, 1},
      {"bill entry over 批量套打's list, 新增", QStringLiteral("批量套打 - 收据"), false, 1},
  };
  int payees = 0;
  for (const auto& road : roads) {
    SCOPED_TRACE(road.road);
    const QString payee = QStringLiteral("P%1").arg(++payees, 3, 10, QLatin1Char('0'));
    const QString table = road.list.startsWith(QStringLiteral("批量套打")) ? QStringLiteral("[批量套打_收据]") : QStringLiteral("[票据查询_收据]");
    const QString claims = QStringLiteral("SELECT 状态 FROM 打印认领表");
    // What the claim says at each copy's answer, the copy's paper written.
    QList<QStringList> atAnswers;
    print::SetStandInAnswer([&](const QString&) { atAnswers << Rows(claims); });
    PlayedStoredBills* list = road.list.isEmpty() ? nullptr : ShowStoredBills(road.list, QStringLiteral("收据"));
    entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
    ASSERT_EQ(window->BatchPrt, list != nullptr);
    window->ElementControl(QStringLiteral("收款人"))->Let(QStringLiteral("Value"), Variant(payee));
    window->ElementControl(QStringLiteral("金额"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("300")));
    printing::FrmPreview::Instance().SetCopies(road.copies);
    if (list) AnswerChoiceBox(QStringLiteral("New"));
    QStringList beforePrint, inPreviewAfterPrint;
    if (road.preview)
      frame_test::OnNextModal<printing::PreviewWindow>([&](printing::PreviewWindow& preview) {
        beforePrint = Rows(claims);
        preview.Execute(QStringLiteral("打印"));
        inPreviewAfterPrint = Rows(claims);
        preview.Execute(QStringLiteral("退出"));
      });
    window->Execute(road.preview ? QStringLiteral("预览") : QStringLiteral("打印"));
    print::SetStandInAnswer({});

    if (road.preview) {
      EXPECT_EQ(beforePrint, QStringList{QStringLiteral("未送出")}) << "composed while the preview shows";
      EXPECT_TRUE(inPreviewAfterPrint.isEmpty()) << "ended by the preview's 打印, the preview still open";
    }
    ASSERT_EQ(atAnswers.size(), road.copies);
    EXPECT_EQ(atAnswers[0], QStringList{QStringLiteral("送出中")}) << "the first copy is with the print service";
    if (road.copies > 1) {
      EXPECT_TRUE(atAnswers[1].isEmpty()) << "the first copy taken ended the claim";
    }
    EXPECT_TRUE(Rows(claims).isEmpty());
    EXPECT_EQ(Rows(QStringLiteral("SELECT 编号 FROM %1 WHERE 收款人='%2'").arg(table, payee)).size(), 1);
    CloseBillEntry();
    delete (list ? list->parentWidget() : nullptr);
  }
}

// A copy the print service refuses leaves the page composed: the preview may print it yet, and
// closed without a paper it withdraws the receipt.
TEST_F(ClaimRoadsTest, ACopyRefusedLeavesThePageComposed) {
  ASSERT_TRUE(QDir(JobsFolder()).mkdir(QStringLiteral("票据机-1.pdf")));  // where the first copy would go
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
  window->ElementControl(QStringLiteral("收款人"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("P001")));
  window->ElementControl(QStringLiteral("金额"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("300")));
  QStringList afterRefusal;
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);  // the printer's failure
  frame_test::OnNextModal<printing::PreviewWindow>([&](printing::PreviewWindow& preview) {
    preview.Execute(QStringLiteral("打印"));
    afterRefusal = Rows(QStringLiteral("SELECT 状态 FROM 打印认领表"));
    preview.Execute(QStringLiteral("退出"));
  });
  window->Execute(QStringLiteral("预览"));
  EXPECT_EQ(afterRefusal, QStringList{QStringLiteral("未送出")});
  EXPECT_FALSE(Stored().contains(QStringLiteral("P001")));
  EXPECT_TRUE(Rows(QStringLiteral("SELECT * FROM 打印认领表")).isEmpty());
  EXPECT_EQ(Rows(QStringLiteral("SELECT 编号 FROM 退回编号表")), QStringList{QStringLiteral("0079")});
}

// The preview says, in its status bar, that the receipt printed; a second 打印 there is asked about
// as another paper of number 0079: 否 prints nothing, 是 prints another paper of 0079, and either way
// one receipt is stored.
TEST_F(ClaimRoadsTest, ThePreviewShowsItPrintedAndAsksBeforeAnotherPaper) {
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
  window->ElementControl(QStringLiteral("收款人"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("P001")));
  window->ElementControl(QStringLiteral("金额"))->Let(QStringLiteral("Value"), Variant(QStringLiteral("300")));
  QString shownBefore, shownAfter, shownAfterTwo;
  QStringList questions;
  QList<int> papers;
  frame_test::OnNextModal<printing::PreviewWindow>([&](printing::PreviewWindow& preview) {
    const auto note = [&] {
      const QList<QLabel*> labels = preview.findChildren<QLabel*>();
      QStringList shown;
      for (QLabel* label : labels)
        if (label->isVisible() && label->text().contains(QStringLiteral("打印"))) shown << label->text();
      return shown.join(QLatin1Char('|'));
    };
    shownBefore = note();
    preview.Execute(QStringLiteral("打印"));
    shownAfter = note();
    papers << int(Papers().size());
    for (int answer : {ui::vbNo, ui::vbYes}) {
      ui::ScriptedReplies replies;
      replies.Push(answer);
      preview.Execute(QStringLiteral("打印"));
      for (const ui::DialogRequest& request : replies.Requests()) questions << request.prompt;
      papers << int(Papers().size());
    }
    shownAfterTwo = note();
    preview.Execute(QStringLiteral("退出"));
  });
  window->Execute(QStringLiteral("预览"));
  EXPECT_EQ(shownBefore, QStringLiteral("打印预览"));
  EXPECT_EQ(shownAfter, QStringLiteral("已打印：这张票据（编号 0079）已送到打印机"));
  EXPECT_TRUE(shownAfterTwo.startsWith(QStringLiteral("已打印2次"))) << shownAfterTwo.toStdString();
  ASSERT_EQ(questions.size(), 2);
  for (const QString& question : questions)
    EXPECT_EQ(question, QStringLiteral("这张票据（编号 0079）已经打印。\n再打印出的是同一编号的又一张纸，不会另存一张票据。\n是否再打印？"));
  EXPECT_EQ(papers, (QList<int>{1, 1, 2})) << "否 printed nothing, 是 another paper";
  for (const Paper& paper : Papers()) EXPECT_EQ(paper.number, QStringLiteral("0079"));
  EXPECT_EQ(Rows(QStringLiteral("SELECT 收款人, 编号 FROM [票据查询_收据] ORDER BY ID")), (QStringList{"S000 0078", "P001 0079"}));
  const QStringList faults = Faults();
  EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
}  // namespace entry_test
