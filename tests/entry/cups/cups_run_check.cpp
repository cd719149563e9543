// A continuous run of five batch rows of the sample cheque printed on the custom-size cups-pdf
// queue that cups_end_to_end.sh set up: one job of five pages, each the template's own paper
// size, each with its row's payee in its box.

#include <QApplication>
#include <QFile>
#include <gtest/gtest.h>

#include "entry/continuous_run.h"
#include "library/sample_template.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/print/printer.h"
#include "platform/ui/scripted_replies.h"
#include "printing/cups/cups_jobs.h"
#include "printing/frm_preview.h"
#include "printing/printing_fixture.h"
#include "template/model/element_row.h"

namespace {

const QString kCustomQueue = qEnvironmentVariable("VD_CUPS_QUEUE");

TEST(CupsContinuousRun, FiveRowsAreOneJobOfFivePagesOfTheTemplatesPaper) {
  ASSERT_FALSE(kCustomQueue.isEmpty()) << "run through cups_end_to_end.sh";
  printing_test::PrintingFixture fixture;
  ui::ScriptedReplies replies;  // any message is a failure
  print::InstallStandInPrinters({}, QString());  // the system's printers: the private cupsd's queues
  library::AddSampleTemplate(fixture.Db());
  fixture.AddScheme(kCustomQueue, true, 10, 10);
  const QStringList payees = {QStringLiteral("张三"), QStringLiteral("李四"), QStringLiteral("王五"), QStringLiteral("赵六"),
                              QStringLiteral("钱七")};
  for (int i = 0; i < payees.size(); ++i)
    fixture.Db().Execute(
        QStringLiteral("INSERT INTO [批量套打_银行支票] (收款人, 金额) VALUES ('%1', %2)").arg(payees[i]).arg((i + 1) * 100));
  const auto rows = fixture.Db().Execute(QStringLiteral("SELECT * FROM [批量套打_银行支票] ORDER BY ID"));
  QStringList headers;
  for (int i = 0; i < rows->Fields().Count(); ++i) headers << rows->Fields().Item(i).Name();

  entry::ContinuousRun run(fixture.Db(), QStringLiteral("银行支票"));
  const entry::RunRows chosen =
      entry::ChooseRunRows(entry::RunRange::All, QStringLiteral("1"), QStringLiteral("5"), rows->RecordCount(), {});
  ASSERT_TRUE(run.PreparePrinter(kCustomQueue));
  ASSERT_TRUE(run.ComposeRows(*rows, headers, chosen.offsets));
  ASSERT_TRUE(printing::FrmPreview::Instance().PrintDoc());
  const QString pdf = cups_test::NextJobPdf();
  ASSERT_FALSE(pdf.isEmpty()) << "cups-pdf wrote no file within 60 s";
  ASSERT_EQ(printing_test::PdfPageCount(pdf), 5);
  // cups-pdf's text carries no characters to extract: the payee box is measured for ink instead,
  // the only ink there since the cheque's form is not printed.
  const auto elements = template_model::ReadElementRows(fixture.Db(), QStringLiteral("银行支票"), template_model::ElementOrder::ByTab);
  const auto payee = std::find_if(elements.begin(), elements.end(), [](const auto& r) { return r.Name() == QStringLiteral("收款人"); });
  ASSERT_NE(payee, elements.end());
  const printing::FrmPreview& p = printing::FrmPreview::Instance();
  const QRectF box(payee->NumberOr(QStringLiteral("p左边距"), 0) + p.LeftMargin, payee->NumberOr(QStringLiteral("p顶边距"), 0) + p.TopMargin,
                   payee->NumberOr(QStringLiteral("p宽度"), 0), payee->NumberOr(QStringLiteral("p高度"), 0));
  for (int n = 0; n < 5; ++n) {
    SCOPED_TRACE(n);
    const QImage page = printing_test::PdfPage(pdf, n);
    // cups-pdf's page is the form in whole points, cut down (up to 0.35 mm): 240 × 80 mm.
    EXPECT_GE(page.width() / 10.0, 240 - 0.4);
    EXPECT_LE(page.width() / 10.0, 240 + 0.1);
    EXPECT_GE(page.height() / 10.0, 80 - 0.4);
    EXPECT_LE(page.height() / 10.0, 80 + 0.1);
    int ink = 0;
    for (double x = box.left(); x < box.right(); x += 0.2)
      for (double y = box.top(); y < box.bottom(); y += 0.2) ink += printing_test::DarkNear(page, x, y, 0) ? 1 : 0;
    EXPECT_GT(ink, 20);
  }
  EXPECT_TRUE(replies.Requests().empty());
  QFile::remove(pdf);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
