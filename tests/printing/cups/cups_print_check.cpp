// Prints through QPrinter on the cups-pdf queues that cups_end_to_end.sh set up (one that takes
// custom sizes, one that has only A4), waits (a bounded time) for cups-pdf's files and measures
// where the items landed with poppler, at 10 pixels a millimetre.

#include <QApplication>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>

#include "elements/codes/code128.h"
#include "elements/codes/qr_code.h"
#include "elements/picture/symbol_pictures.h"
#include "platform/print/printer.h"
#include "platform/ui/scripted_replies.h"
#include "printing/frm_preview.h"
#include "printing/myprintset.h"
#include "printing/printing_fixture.h"
#include "printing/cups/cups_jobs.h"
#include "printing/symbol_picture.h"
#include "support/process_wait.h"

namespace {

using cups_test::NextJobPdf;

const QString kCustomQueue = qEnvironmentVariable("VD_CUPS_QUEUE");
const QString kA4Queue = qEnvironmentVariable("VD_CUPS_A4_QUEUE");

bool Dark(const QImage& page, int x, int y) { return page.valid(x, y) && qGray(page.pixel(x, y)) < 128; }

// The centre, in mm, of the dark run that crosses the page near `nearMm`: down column `atMm`
// (a line across, measured from the top), or along row `atMm` (a line down, from the left).
enum class Run { Down, Along };
std::optional<double> Centre(const QImage& page, Run run, double atMm, double nearMm) {
  double sum = 0;
  int count = 0;
  for (int i = int((nearMm - 2) * 10); i <= int((nearMm + 2) * 10); ++i) {
    const int at = int(atMm * 10);
    if (run == Run::Down ? Dark(page, at, i) : Dark(page, i, at)) sum += i + 0.5, ++count;
  }
  if (count == 0) return std::nullopt;
  return sum / count / 10;
}

QString Output(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!test_support::Finished(process, 20000)) process.kill();
  return QString::fromUtf8(process.readAllStandardOutput());
}

class CupsQueues : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(kCustomQueue.isEmpty() || kA4Queue.isEmpty()) << "run through cups_end_to_end.sh";
    print::InstallStandInPrinters({}, QString());  // the system's printers: the private cupsd's queues
    QStringList names;
    for (const print::PrinterInfo& printer : print::Printers()) names << printer.DeviceName;
    ASSERT_TRUE(names.contains(kCustomQueue) && names.contains(kA4Queue)) << names.join(u' ').toStdString();
  }

  // A bill or a run of `pages` pages of the template: a line across and a line down each page,
  // `inset` mm inside its right and bottom edges.
  void Fill(const QString& caption, double width, double height, long pages, double inset) {
    printing::FrmPreview& p = printing::FrmPreview::Instance();
    p.SetCaption(caption);
    p.ClearDim();
    p.PageCount = pages;
    for (long page = 0; page < pages; ++page) {
      p.DrawLine(10, height - inset, width - 20, height - inset, 0, 0, 1, false, 0, 0, QString(), page);
      p.DrawLine(width - inset, 5, width - inset, height - 20, 0, 0, 1, false, 0, 0, QString(), page);
    }
  }

  // An empty single bill of a 200 × 90 mm template on the custom-size queue.
  printing::FrmPreview& StartBill(const QString& name, double right, double down) {
    fixture.AddTemplate(name, 200, 90, right, down, false, QString(), kCustomQueue);
    fixture.AddScheme(kCustomQueue, true, 10, 10);
    printing::FrmPreview& p = printing::FrmPreview::Instance();
    p.SetCaption(printing::kBillCaption + name);
    p.ClearDim();
    p.PageCount = 1;
    return p;
  }

  printing_test::PrintingFixture fixture;
  ui::ScriptedReplies replies;
};

TEST_F(CupsQueues, ABillOnA4LandsWhereThePreviewPutsIt) {
  printing::FrmPreview& p = StartBill(QStringLiteral("支票"), 2, 3);
  p.DrawText(QStringLiteral("CUPS123"), 30, 40, 60, 10, QStringLiteral("宋体"), 12, false, false, false, false, 0, 0, 0, 0,
             0, 0, 0, 0, 0, 0, 0, QStringLiteral("收款人"), 0);
  p.DrawLine(20, 100, 80, 100, 0, 0, 1, false, 0, 0, QString(), 0);
  p.DrawLine(150, 120, 150, 180, 0, 0, 1, false, 0, 0, QString(), 0);
  ASSERT_TRUE(p.PrintDoc());

  const QString pdf = NextJobPdf();
  ASSERT_FALSE(pdf.isEmpty()) << "cups-pdf wrote no file within 60 s";
  // Ghostscript inside cups-pdf re-encodes the fonts, so the lines are measured, not the text.
  const QImage page = printing_test::PdfPage(pdf, 0, QStringLiteral("cups_bill.png"));
  EXPECT_NEAR(page.width(), 2100, 1);
  EXPECT_NEAR(Centre(page, Run::Down, 50 + 2, 100 + 3).value_or(0), 100 + 3, 0.1);
  EXPECT_NEAR(Centre(page, Run::Along, 150 + 3, 150 + 2).value_or(0), 150 + 2, 0.1);
  EXPECT_EQ(printing_test::PdfWords(pdf).size(), 1u);
  QFile::remove(pdf);
}

// Copies chosen in bill entry's page set-up before the preview was ever loaded.
TEST_F(CupsQueues, CopiesChosenBeforeThePreviewLoadsPrintThatManyJobs) {
  fixture.AddTemplate(QStringLiteral("支票"), 200, 90, 2, 3, false, QString(), kCustomQueue);
  fixture.AddScheme(kCustomQueue, true, 10, 10);
  printing::FrmPreview& p = printing::FrmPreview::Instance();
  p.SetCopies(3);
  Fill(printing::kBillCaption + QStringLiteral("支票"), 200, 90, 1, 10);
  ASSERT_TRUE(p.PrintDoc());
  for (int copy = 0; copy < 3; ++copy) {
    const QString pdf = NextJobPdf();
    ASSERT_FALSE(pdf.isEmpty()) << "copy " << copy + 1 << ": cups-pdf wrote no file within 60 s";
    EXPECT_EQ(printing_test::PdfPageCount(pdf), 1);
    QFile::remove(pdf);
  }
}

struct Form {
  double width, height;
  const char* why;
};

// Continuous forms of custom size, each page measured from the paper's own edges.
TEST_F(CupsQueues, CustomFormsPrintItemsAtTheirMillimetres) {
  const Form forms[] = {
      {175, 80, "80 mm is 226.77 pt: Qt's page is 227 pt, the queue's 226"},
      {240, 100, "wider than A4"},
      {175, 80.5, "half a millimetre"},
      {241.3, 93.1, "a continuous form of 9.5 × 3.67 inches"},
  };
  fixture.AddScheme(kCustomQueue, true, 10, 10);
  for (const Form& form : forms) {
    SCOPED_TRACE(form.why);
    const QString name = QStringLiteral("收据%1x%2").arg(form.width).arg(form.height);
    fixture.AddTemplate(name, form.width, form.height, 2, 3, false, QString(), kCustomQueue);
    Fill(printing::kContinuousCaption + name, form.width, form.height, 2, 12);
    ASSERT_TRUE(printing::FrmPreview::Instance().PrintDoc());
    const QString pdf = NextJobPdf();
    ASSERT_FALSE(pdf.isEmpty()) << "cups-pdf wrote no file within 60 s";
    ASSERT_EQ(printing_test::PdfPageCount(pdf), 2);
    for (int n = 0; n < 2; ++n) {
      const QImage page = printing_test::PdfPage(pdf, n, QStringLiteral("cups_%1_%2.png").arg(name).arg(n));
      // cups-pdf's page is the form in whole points, cut down (up to 0.35 mm).
      for (const auto& [pixels, mm] : {std::pair{page.width(), form.width}, std::pair{page.height(), form.height}}) {
        EXPECT_GE(pixels / 10.0, mm - 0.4);
        EXPECT_LE(pixels / 10.0, mm + 0.1);
      }
      EXPECT_NEAR(Centre(page, Run::Down, form.width / 2, form.height - 12 + 3).value_or(0), form.height - 12 + 3, 0.1);
      EXPECT_NEAR(Centre(page, Run::Along, form.height / 2, form.width - 12 + 2).value_or(0), form.width - 12 + 2, 0.1);
    }
    QFile::remove(pdf);
  }
}

TEST_F(CupsQueues, AQueueWithoutTheFormsPaperPrintsNothingAndSaysWhy) {
  fixture.AddTemplate(QStringLiteral("收据"), 175, 80, 2, 3, false, QString(), kA4Queue);
  fixture.AddScheme(kA4Queue, true, 10, 10);
  Fill(printing::kContinuousCaption + QStringLiteral("收据"), 175, 80, 2, 12);
  replies.Push(ui::vbOK);
  EXPECT_FALSE(printing::FrmPreview::Instance().PrintDoc());
  ASSERT_EQ(replies.Requests().size(), 1);
  const QString message = replies.Requests()[0].prompt;
  EXPECT_TRUE(message.contains(kA4Queue)) << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("收据（175×80毫米）"))) << message.toStdString();

  // On that queue a bill of A4's width prints; one wider than A4 asks first.
  fixture.AddTemplate(QStringLiteral("宽票"), 240, 100, 2, 3, false, QString(), kA4Queue);
  Fill(printing::kBillCaption + QStringLiteral("宽票"), 240, 100, 1, 12);
  replies.Push(ui::vbNo);
  EXPECT_FALSE(printing::FrmPreview::Instance().PrintDoc());
  ASSERT_EQ(replies.Requests().size(), 2);
  const QString wide = replies.Requests()[1].prompt;
  for (const QString& named : {kA4Queue, QStringLiteral("宽票（240×100毫米）"), QStringLiteral("A4（210×297毫米）")})
    EXPECT_TRUE(wide.contains(named)) << wide.toStdString();

  fixture.AddTemplate(QStringLiteral("窄票"), 200, 90, 2, 3, false, QString(), kA4Queue);
  Fill(printing::kBillCaption + QStringLiteral("窄票"), 200, 90, 1, 12);
  ASSERT_TRUE(printing::FrmPreview::Instance().PrintDoc());
  EXPECT_EQ(replies.Requests().size(), 2) << "no question for a bill the paper holds";
  const QString pdf = NextJobPdf();
  ASSERT_FALSE(pdf.isEmpty()) << "cups-pdf wrote no file within 60 s";
  const QImage page = printing_test::PdfPage(pdf, 0);
  EXPECT_NEAR(page.width(), 2100, 1);
  EXPECT_NEAR(Centre(page, Run::Down, 100, 90 - 12 + 3).value_or(0), 90 - 12 + 3, 0.1);
  QFile::remove(pdf);
}

// The queue's state set as a printer's owner sets it (cupsreject, cupsaccept, cupsdisable, cupsenable
// on the private cupsd the environment names).
void SetQueue(const char* command, const QString& queue) {
  QProcess process;
  process.start(QStringLiteral("/usr/sbin/") + QString::fromLatin1(command), {queue});
  ASSERT_TRUE(test_support::Finished(process, 20000) && process.exitCode() == 0)
      << command << ": " << process.readAllStandardError().toStdString();
}

// A queue that does not accept jobs prints nothing: the bill is said not to have printed (PrintDoc
// false, so its bill is not kept as printed), with the printer named; accepting again, it prints.
// A paused queue takes the job and keeps it: said to wait there, it comes out once resumed.
TEST_F(CupsQueues, AQueueRefusingJobsIsAFailureToPrintAndAPausedOneKeepsTheJob) {
  printing::FrmPreview& p = StartBill(QStringLiteral("支票"), 2, 3);
  Fill(printing::kBillCaption + QStringLiteral("支票"), 200, 90, 1, 10);
  SetQueue("cupsreject", kCustomQueue);
  replies.Push(ui::vbOK);
  EXPECT_FALSE(p.PrintDoc());
  ASSERT_EQ(replies.Requests().size(), 1);
  const QString refused = replies.Requests()[0].prompt;
  EXPECT_TRUE(refused.contains(QStringLiteral("打印机“%1”现在不接收打印任务").arg(kCustomQueue))) << refused.toStdString();
  EXPECT_TRUE(refused.contains(QStringLiteral("没有打印"))) << refused.toStdString();
  SetQueue("cupsaccept", kCustomQueue);

  SetQueue("cupsdisable", kCustomQueue);
  replies.Push(ui::vbOK);
  EXPECT_TRUE(p.PrintDoc()) << "a paused printer's job is printed later, not lost";
  ASSERT_EQ(replies.Requests().size(), 2);
  const QString waits = replies.Requests()[1].prompt;
  EXPECT_TRUE(waits.contains(QStringLiteral("打印机“%1”已暂停").arg(kCustomQueue))) << waits.toStdString();
  EXPECT_TRUE(waits.contains(QStringLiteral("恢复后"))) << waits.toStdString();
  SetQueue("cupsenable", kCustomQueue);
  const QString pdf = NextJobPdf();
  ASSERT_FALSE(pdf.isEmpty()) << "the kept job came out once the printer was resumed";
  EXPECT_EQ(printing_test::PdfPageCount(pdf), 1);
  QFile::remove(pdf);
}

// A Code 128 with its digits and a QR Code: one-bit pictures, kept lossless through the queue,
// scanned back, the digits set as text.
TEST_F(CupsQueues, SymbolsPrintLosslessAndScanBack) {
  printing::FrmPreview& p = StartBill(QStringLiteral("码"), 0, 0);
  const codes::LinearResult bars = codes::code128::Encode("VD2026000123", 60, true);
  p.DrawPicture(printing::SymbolPicture::CreateBarCode(bars.symbol, QFont(QStringLiteral("宋体"), 9), Qt::black), 20, 20,
                60, 20, 0, 0, QStringLiteral("条码"), 0);
  codes::clsQRCode encoder;
  const QImage qr = elements::MakeQRPicture(encoder, "VANTREL", 7, 2, 2, 0, 4);
  p.DrawPicture(printing::SymbolPicture::Create(qr, true), 120, 20, 30, 30, 0, 0, QStringLiteral("二维码"), 0);
  // The job as it leaves the program: one bit a pixel, no JPEG, the digits as text (the queue's
  // Ghostscript later turns pictures to RGB and drops the text's character map).
  p.PageWidth = 200;
  p.PageHeight = 90;
  const QString own = QDir(fixture.Folder()).filePath(QStringLiteral("own.pdf"));
  p.RenderToPdf(own);
  const auto imageRows = [](const QString& pdf) {
    return Output(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(u'\n', Qt::SkipEmptyParts).mid(2);
  };
  const QStringList ownImages = imageRows(own);
  EXPECT_EQ(ownImages.size(), 2) << ownImages.join(u'\n').toStdString();
  for (const QString& row : ownImages) {
    const QStringList columns = row.simplified().split(u' ');
    EXPECT_EQ(columns.value(7), QStringLiteral("1")) << "one bit a pixel: " << row.toStdString();
    EXPECT_NE(columns.value(8), QStringLiteral("jpeg")) << row.toStdString();
  }
  const QString words = Output(QStringLiteral("pdftotext"), {own, QStringLiteral("-")});
  EXPECT_TRUE(words.contains(QStringLiteral("VD2026000123"))) << "the digits are text: " << words.toStdString();

  ASSERT_TRUE(p.PrintDoc());
  const QString pdf = NextJobPdf();
  ASSERT_FALSE(pdf.isEmpty()) << "cups-pdf wrote no file within 60 s";
  for (const QString& row : imageRows(pdf))
    EXPECT_NE(row.simplified().split(u' ').value(8), QStringLiteral("jpeg")) << row.toStdString();

  const QString png = QDir(fixture.Folder()).filePath(QStringLiteral("symbols"));
  Output(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-gray"), QStringLiteral("-r"),
                                      QStringLiteral("600"), QStringLiteral("-singlefile"), pdf, png});
  const QString scanned = Output(QStringLiteral("zbarimg"), {QStringLiteral("-q"), png + QStringLiteral(".png")});
  EXPECT_TRUE(scanned.contains(QStringLiteral("CODE-128:VD2026000123"))) << scanned.toStdString();
  EXPECT_TRUE(scanned.contains(QStringLiteral("QR-Code:VANTREL"))) << scanned.toStdString();
  QFile::remove(pdf);
}

}  // namespace

// The page set-up dialog itself (no scripted replies): on the A4-only queue it shows the margins
// it is given, and confirmed untouched gives them back.
TEST(CupsPageSetup, AQueueWithoutCustomSizesShowsAndKeepsTheGivenMargins) {
  ASSERT_FALSE(kA4Queue.isEmpty()) << "run through cups_end_to_end.sh";
  print::InstallStandInPrinters({}, QString());
  print::Printer::Select(kA4Queue);
  ASSERT_EQ(print::Printer::Current().DeviceName, kA4Queue);
  printing::myprintset setup;
  setup.setLeftMargin(12);
  setup.setTopMargin(15);
  setup.setRightMargin(20);
  setup.setBottomMargin(25);
  QStringList shown;
  QTimer timer;
  timer.setInterval(50);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    for (const char* name : {"leftMargin", "topMargin", "rightMargin", "bottomMargin"})
      if (auto* box = dialog->findChild<QDoubleSpinBox*>(QLatin1String(name))) shown << box->text();
    timer.stop();
    dialog->accept();
  });
  timer.start();
  ASSERT_TRUE(setup.ShowPageSet());
  EXPECT_EQ(shown.join(u' ').toStdString(), "12.00mm 15.00mm 20.00mm 25.00mm");
  EXPECT_EQ(setup.LeftMargin(), 12);
  EXPECT_EQ(setup.TopMargin(), 15);
  EXPECT_EQ(setup.RightMargin(), 20);
  EXPECT_EQ(setup.BottomMargin(), 25);
}

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
