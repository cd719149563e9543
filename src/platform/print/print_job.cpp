#include "platform/print/print_job.h"

#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include "platform/data/held_files.h"
#include "platform/print/print_queue.h"
#include "platform/print/printer.h"

namespace print {

PrintError::PrintError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}

QString PrintFailedMessage(const QString& deviceName) {
  return QStringLiteral("打印机\"%1\"无法完成打印，本次打印已取消！").arg(deviceName);
}

PrintJob::PrintJob(const Printer& printer, QSizeF paperMm, int orientation) : deviceName_(printer.DeviceName) {
  if (StandInPrintersInstalled()) {
    if (deviceName_.isEmpty() || !StandInFolder().size()) throw PrintError(PrintFailedMessage(deviceName_));
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    standIn_ = true;
    outputFile_ = NextStandInFile(deviceName_);
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(outputFile_);
  } else {
    const QPrinterInfo info = QPrinterInfo::printerInfo(deviceName_);
    if (deviceName_.isEmpty() || info.isNull()) throw PrintError(UnreachablePrinterText(deviceName_) + QStringLiteral("，本次打印已取消！"));
    printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer_->setOutputFormat(QPrinter::NativeFormat);
    // The printer's own engine lays the page out for the queue (its paper names, its duplex) and
    // writes the document into a file (a name without .pdf keeps the engine); SendToPrinter hands
    // it to the print service, whose answer Qt would not tell.
    spool_ = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("vantreldesk-print-XXXXXX")));
    if (!spool_->open()) throw PrintError(PrintFailedMessage(deviceName_));
    spool_->close();
    printer_->setOutputFileName(spool_->fileName());
  }
  Start(paperMm, orientation);
}

PrintJob::PrintJob(const QString& pdfFile, QSizeF paperMm, int orientation, int dotsPerInch)
    : deviceName_(pdfFile), outputFile_(pdfFile) {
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
  const QPageSize size(paperMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
  printer_->setPageLayout(QPageLayout(size, orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(printer_.get())) {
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
  done_ = true;
  const bool ok = painter_ && painter_->end();
  painter_.reset();
  if (!ok) {
    if (!outputFile_.isEmpty()) QFile::remove(outputFile_);
    spool_.reset();
    throw PrintError(PrintFailedMessage(deviceName_));
  }
  if (spool_ || standIn_) SendToPrinter();
}

void PrintJob::SendToPrinter() {
  QueueAnswer answer;
  if (standIn_) {
    switch (StandInAnswer(deviceName_, outputFile_)) {
      case StandInQueue::Prints: answer = {true, false, QString()}; break;
      case StandInQueue::Paused: answer = WaitingAnswer(); break;
      case StandInQueue::Refuses: answer = NotAcceptingAnswer(deviceName_); break;
      case StandInQueue::Gone: answer = UnansweredAnswer(deviceName_); break;
    }
  } else {
    // The options Qt's own sending gives the queue: the paper by the name the queue knows it, the
    // sides, a landscape page turned. Qt writes the page in whole points, and a queue whose paper
    // differs by a fraction of a point centres the page on it (an 80 mm form moved 0.18 mm):
    // placed at the paper's top-left corner, every item lands at its millimetre from the edge.
    const QPageLayout layout = printer_->pageLayout();
    const bool landscape = layout.orientation() == QPageLayout::Landscape;
    const char* sides = "one-sided";
    switch (printer_->duplex()) {
      case QPrinter::DuplexNone: break;
      case QPrinter::DuplexAuto: sides = landscape ? "two-sided-short-edge" : "two-sided-long-edge"; break;
      case QPrinter::DuplexLongSide: sides = "two-sided-long-edge"; break;
      case QPrinter::DuplexShortSide: sides = "two-sided-short-edge"; break;
    }
    QueueOptions options{qMakePair(QByteArray("media"), layout.pageSize().key().toLocal8Bit()),
                         qMakePair(QByteArray("sides"), QByteArray(sides))};
    if (landscape) options.append(qMakePair(QByteArray("landscape"), QByteArray()));
    options.append(qMakePair(QByteArray("position"), QByteArray("top-left")));
    answer = SendToQueue(deviceName_, spool_->fileName(), options);
    spool_.reset();
  }
  if (!answer.taken) {
    if (!outputFile_.isEmpty()) QFile::remove(outputFile_);
    throw PrintError(answer.refusal);
  }
  waits_ = answer.waits;
}

void PrintJob::Abort() {
  done_ = true;
  if (printer_) printer_->abort();
  if (painter_ && painter_->isActive()) painter_->end();
  painter_.reset();
  spool_.reset();
  if (!outputFile_.isEmpty()) QFile::remove(outputFile_);
}

}  // namespace print
