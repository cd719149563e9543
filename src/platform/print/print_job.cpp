#include "platform/print/print_job.h"

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/data/held_files.h"
#include "platform/print/printer.h"

namespace print {

PrintError::PrintError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}

QString PrintFailedMessage(const QString& deviceName) {
  return QStringLiteral("打印机\"%1\"无法完成打印，本次打印已取消！").arg(deviceName);
}

PrintJob::PrintJob(const Printer& printer, QSizeF paperMm, int orientation) : deviceName_(printer.DeviceName) {
  if (StandInPrintersInstalled()) {
    // Checked before NextStandInFile, which counts the job and lists its file, so a rejected job
    // uses up no number.
    if (deviceName_.isEmpty() || !StandInFolder().size()) throw PrintError(PrintFailedMessage(deviceName_));
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    outputFile_ = NextStandInFile(deviceName_);
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(outputFile_);
  } else {
    const QPrinterInfo info = QPrinterInfo::printerInfo(deviceName_);
    if (deviceName_.isEmpty() || info.isNull()) throw PrintError(UnreachablePrinterText(deviceName_) + QStringLiteral("，本次打印已取消！"));
    printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer_->setOutputFormat(QPrinter::NativeFormat);
    // Qt writes the page in whole points, and a queue whose paper differs by a fraction of a
    // point centres the page on it: an 80 mm form moved 0.18 mm. Placed at the paper's top-left
    // corner, every item lands at its millimetre from the paper's edge.
    const QPrintEngine::PrintEnginePropertyKey cupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);
    printer_->printEngine()->setProperty(cupsOptions, QStringList{QStringLiteral("position"), QStringLiteral("top-left")});
  }
  Start(paperMm, orientation);
}

PrintJob::PrintJob(const QString& pdfFile, QSizeF paperMm, int orientation, int dotsPerInch)
    : deviceName_(pdfFile), outputFile_(pdfFile) {
  // Must come before Start: when that fails, Abort deletes outputFile_, which here is the caller's
  // own path. A throw at this point leaves the file alone, since no destructor runs for a
  // half-built object.
  if (data::IsHeldFile(pdfFile)) throw PrintError(data::HeldFileText(pdfFile));
  printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (dotsPerInch > 0) printer_->setResolution(dotsPerInch);
  printer_->setOutputFormat(QPrinter::PdfFormat);
  printer_->setOutputFileName(pdfFile);
  Start(paperMm, orientation);
}

void PrintJob::Start(QSizeF paperMm, int orientation) {
  printer_->setFullPage(true);
  printer_->setCopyCount(1);
  printer_->setDocName(QString());
  // ExactMatch keeps the size as given; the default fuzzy match would replace a size close to a
  // standard one by that standard.
  const QPageSize size(paperMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
  // Landscape turns the page here: 210 × 297 with orientation 2 becomes 297 × 210. A size from
  // Printer::PaperSizeMm is already turned, so it must not be passed in.
  printer_->setPageLayout(QPageLayout(size, orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(printer_.get())) {
    // Start runs inside a constructor, so the destructor will not clean up after this throw; Abort
    // has to be called here.
    painter_.reset();
    Abort();
    throw PrintError(PrintFailedMessage(deviceName_));
  }
  pages_ = 1;
}

PrintJob::~PrintJob() {
  if (!done_) Abort();
}

QPainter& PrintJob::Painter() {
  // Starting the page late is what avoids a trailing blank one: draw, NewPage, draw, NewPage,
  // EndDoc gives two pages. Call Painter() again after each NewPage, as a kept reference would
  // still draw on the old page, and never after EndDoc or Abort, which release the painter.
  if (pageEnded_) {
    if (!printer_->newPage()) throw PrintError(PrintFailedMessage(deviceName_));
    pageEnded_ = false;
    ++pages_;
  }
  return *painter_;
}

void PrintJob::NewPage() { pageEnded_ = true; }

void PrintJob::EndDoc() {
  if (done_) return;
  // Set before the painter ends, so a failure below is not aborted a second time by the
  // destructor; that branch removes the file itself.
  done_ = true;
  const bool ok = painter_ && painter_->end();
  painter_.reset();
  if (!ok) {
    if (!outputFile_.isEmpty()) QFile::remove(outputFile_);
    throw PrintError(PrintFailedMessage(deviceName_));
  }
  if (StandInPrintersInstalled() && StandInFiles().contains(outputFile_)) StandInAnswers(outputFile_);
}

void PrintJob::Abort() {
  done_ = true;
  // The printer is aborted first, because ending the painter on a live printer finishes the job,
  // as EndDoc does.
  if (printer_) printer_->abort();
  if (painter_ && painter_->isActive()) painter_->end();
  painter_.reset();
  if (!outputFile_.isEmpty()) QFile::remove(outputFile_);
}

}  // namespace print
