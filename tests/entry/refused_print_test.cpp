// A print service that does not take the receipt's page: a queue that refuses jobs, the service gone
// between copies, a paused printer. Only a page the service took is a printed receipt: a refusal is
// said as a failure to print and the receipt is not kept as a sale with its number (the number
// comes back for the next one); copies the service did not take are named; a paused printer's page
// waits in its queue and the clerk is told so, its receipt kept.
#include "platform/print/printer.h"
#include "printing/frm_preview.h"
#include "receipt_counter.h"

namespace entry_test {
namespace {

class RefusedPrintTest : public ReceiptCounterTest {};

const QString kRefused = QStringLiteral("打印机“票据机”现在不接收打印任务");

// 打印 in bill entry and 打印 in the preview, on a queue that does not accept jobs: no paper, the
// refusal said, nothing stored, the number back in the box; accepting again, the receipt prints with it.
TEST_F(RefusedPrintTest, ARefusingQueuePrintsNothingAndKeepsNoSale) {
  for (const bool fromPreview : {false, true}) {
    SCOPED_TRACE(fromPreview ? "the preview's 打印" : "bill entry's 打印");
    CounterClerk clerk;
    entry::Frm票据打印_票据打印* window = OpenReceipt();
    ASSERT_NE(window, nullptr);
    const QString number = Number(window);
    ASSERT_EQ(number, fromPreview ? QStringLiteral("0023") : QStringLiteral("0022"));
    Type(window, QStringLiteral("收款人"), QStringLiteral("Alpha"));
    Type(window, QStringLiteral("数量"), QStringLiteral("Q3"));
    const QStringList rows = Rows();
    const size_t papers = Papers().size();
    print::SetStandInQueue(QStringLiteral("票据机"), print::StandInQueue::Refuses);
    clerk.printFromPreview = fromPreview;
    window->Execute(fromPreview ? QStringLiteral("预览") : QStringLiteral("打印"));
    ASSERT_EQ(clerk.prompts.size(), 1) << clerk.prompts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(clerk.prompts[0].contains(kRefused)) << clerk.prompts[0].toStdString();
    EXPECT_TRUE(clerk.prompts[0].contains(QStringLiteral("没有打印"))) << clerk.prompts[0].toStdString();
    EXPECT_EQ(Papers().size(), papers);
    EXPECT_EQ(Rows(), rows) << "no receipt kept for a page that did not print";
    EXPECT_EQ(Number(window), number) << "the number is the next receipt's";
    EXPECT_EQ(ValueOf(window->ElementControl(QStringLiteral("收款人"))), QStringLiteral("Alpha")) << "the typing stays";

    print::SetStandInQueue(QStringLiteral("票据机"), print::StandInQueue::Prints);
    window->Execute(fromPreview ? QStringLiteral("预览") : QStringLiteral("打印"));
    ASSERT_EQ(Papers().size(), papers + 1);
    EXPECT_EQ(Papers().back(), (Paper{number, QStringLiteral("Alpha"), QStringLiteral("Q3")}));
    EXPECT_EQ(Rows().size(), rows.size() + 1);
    EXPECT_EQ(Rows().back(), number + QStringLiteral(" Alpha Q3"));
    CloseBillEntry();
  }
}

struct CopiesCase {
  const char* why;
  print::StandInQueue after;  // the queue's answer from the second copy on
  int papers;
  const char* said;            // what the clerk is told after printing
};

// 份数 2: the first copy reached the printer, so the receipt is a sale with its number whatever
// comes of the second; a second copy the service did not take is named, a paused printer's is said
// to wait.
TEST_F(RefusedPrintTest, CopiesTheServiceDidNotTakeAreNamed) {
  const CopiesCase cases[] = {
      {"the print service gone after the first copy", print::StandInQueue::Gone, 1,
       "共2份，第2份没有打印：无法连接打印机“票据机”"},
      {"the queue refusing jobs after the first copy", print::StandInQueue::Refuses, 1,
       "共2份，第2份没有打印：打印机“票据机”现在不接收打印任务"},
      {"the printer paused after the first copy", print::StandInQueue::Paused, 2, "打印机“票据机”已暂停"},
  };
  int payee = 0;
  for (const CopiesCase& c : cases) {
    SCOPED_TRACE(c.why);
    CounterClerk clerk;
    entry::Frm票据打印_票据打印* window = OpenReceipt();
    printing::FrmPreview::Instance().SetCopies(2);
    const QString number = Number(window), name = QStringLiteral("Copies%1").arg(++payee);
    Type(window, QStringLiteral("收款人"), name);
    Type(window, QStringLiteral("数量"), QStringLiteral("Q2"));
    const size_t papers = Papers().size();
    print::SetStandInQueue(QStringLiteral("票据机"), c.after, 1);
    window->Execute(QStringLiteral("打印"));
    ASSERT_EQ(clerk.prompts.size(), 1) << clerk.prompts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(clerk.prompts[0].contains(QString::fromUtf8(c.said))) << clerk.prompts[0].toStdString();
    EXPECT_EQ(Papers().size(), papers + c.papers);
    EXPECT_EQ(Papers()[papers], (Paper{number, name, QStringLiteral("Q2")}));
    EXPECT_EQ(Rows().back(), number + QStringLiteral(" ") + name + QStringLiteral(" Q2")) << "the printed receipt is kept";
    EXPECT_NE(Number(window), number) << "its number is used";
    print::SetStandInQueue(QStringLiteral("票据机"), print::StandInQueue::Prints);
    CloseBillEntry();
  }
}

}  // namespace
}  // namespace entry_test
