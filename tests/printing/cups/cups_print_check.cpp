// Prints a bill through QPrinter on the cups-pdf queue that cups_end_to_end.sh set up, waits (a
// bounded time) for cups-pdf's file and measures where the text landed.

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

#include "platform/print/printer.h"
#include "printing/frm_preview.h"
#include "printing/printing_fixture.h"

namespace {

// A PDF that cups-pdf has finished writing ends with its end-of-file mark.
bool Complete(const QString& file) {
  QFile pdf(file);
  if (!pdf.open(QIODevice::ReadOnly) || pdf.size() < 16) return false;
  pdf.seek(pdf.size() - 16);
  return pdf.readAll().contains("%%EOF");
}

// The PDF of that job, once cups-pdf has written it whole, in the places its configuration names.
QString JobPdf(const QString& job) {
  const QStringList folders = {QDir::homePath() + QStringLiteral("/PDF"), QStringLiteral("/root/PDF"),
                               QStringLiteral("/var/spool/cups-pdf")};
  for (const QString& folder : folders) {
    QDirIterator it(folder, {QStringLiteral("*job_%1.pdf").arg(job)}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString file = it.next();
      if (Complete(file)) return file;
    }
  }
  return QString();
}

TEST(CupsEndToEnd, ABillPrintedOnTheCupsPdfQueueLandsWhereThePreviewPutsIt) {
  const QString queue = qEnvironmentVariable("VD_CUPS_QUEUE");
  ASSERT_FALSE(queue.isEmpty()) << "run through cups_end_to_end.sh";
  const QString job = qEnvironmentVariable("VD_CUPS_JOB");
  printing_test::PrintingFixture fixture;
  print::InstallStandInPrinters({}, QString());  // the system's printers: the private cupsd's queue
  bool found = false;
  for (const print::PrinterInfo& printer : print::Printers()) found = found || printer.DeviceName == queue;
  ASSERT_TRUE(found) << "Qt does not list the queue " << queue.toStdString();
  fixture.AddTemplate(QStringLiteral("支票"), 200, 90, 2, 3, false, QString(), queue);
  fixture.AddScheme(queue, true, 10, 10);

  printing::FrmPreview& p = printing::FrmPreview::Instance();
  p.SetCaption(printing::kBillCaption + QStringLiteral("支票"));
  p.OnePagePrintSet();
  p.ClearDim();
  p.PageCount = 1;
  p.DrawText(QStringLiteral("CUPS123"), 30, 40, 60, 10, QStringLiteral("宋体"), 12, false, false, false, false, 0, 0, 0, 0,
             0, 0, 0, 0, 0, 0, 0, QStringLiteral("收款人"), 0);
  p.DrawLine(20, 100, 80, 100, 0, 0, 1, false, 0, 0, QString(), 0);
  p.DrawLine(150, 120, 150, 180, 0, 0, 1, false, 0, 0, QString(), 0);
  ASSERT_TRUE(p.PrintDoc());

  QString pdf;
  QElapsedTimer waited;
  waited.start();
  while (pdf.isEmpty() && waited.elapsed() < 60000) {
    QThread::msleep(250);
    pdf = JobPdf(job);
  }
  ASSERT_FALSE(pdf.isEmpty()) << "cups-pdf wrote no file within 60 s";
  // Ghostscript inside cups-pdf re-encodes the fonts, so the lines are measured, not the text.
  const QImage page = printing_test::PdfPage(pdf, 0, QStringLiteral("cups_bill.png"));
  EXPECT_NEAR(page.width(), 2100, 1);
  EXPECT_TRUE(printing_test::DarkNear(page, 50 + 2, 100 + 3, 0.2));
  EXPECT_TRUE(printing_test::DarkNear(page, 150 + 2, 150 + 3, 0.2));
  EXPECT_FALSE(printing_test::DarkNear(page, 50 + 2, 100 + 3 - 0.6, 0));
  EXPECT_FALSE(printing_test::DarkNear(page, 150 + 2 + 0.6, 150 + 3, 0));
  EXPECT_EQ(printing_test::PdfWords(pdf).size(), 1u);
  QFile::remove(pdf);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
