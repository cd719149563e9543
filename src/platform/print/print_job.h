#pragma once
// One print job on the current printer (or into a PDF file): pages of a given size and
// orientation, drawn from the paper's edge (full page), one copy from the device. A job that
// fails is aborted whole: no half job reaches the printer and no half PDF stays on disk. A job on
// a printer has printed only when the print service took it (print_queue.h): a refusal is a failure.

#include <QSizeF>
#include <QString>
#include <memory>
#include <stdexcept>

class QPainter;
class QPrinter;
class QTemporaryFile;

namespace print {

class Printer;

// A job that could not be started or finished; the message names the printer.
class PrintError : public std::runtime_error {
 public:
  explicit PrintError(const QString& message);
  QString Message() const { return message_; }

 private:
  QString message_;
};

class PrintJob {
 public:
  // A job on the printer (a stand-in printer writes its PDF); paper in millimetres as it lies
  // before turning, orientation 1 portrait or 2 landscape.
  PrintJob(const Printer& printer, QSizeF paperMm, int orientation);
  // A job into a PDF file, drawn at `dotsPerInch` device dots (0: the high resolution default).
  PrintJob(const QString& pdfFile, QSizeF paperMm, int orientation, int dotsPerInch = 0);
  ~PrintJob();  // aborts a job that was not ended
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

  // The painter of the current page; device coordinates from the paper's top-left corner.
  QPainter& Painter();
  // Ends the current page; the next drawing starts a new one. A page ended last adds no blank
  // page at the end of the job.
  void NewPage();
  // Sends the job; throws PrintError when the device or the print service refuses it.
  void EndDoc();
  // Sent, the job waits in the queue of a stopped printer: it prints once the printer is resumed.
  bool Waits() const { return waits_; }
  // Drops the job (no output).
  void Abort();

  QString DeviceName() const { return deviceName_; }
  QString OutputFile() const { return outputFile_; }
  int PagesStarted() const { return pages_; }

 private:
  void Start(QSizeF paperMm, int orientation);

  // Hands the finished document to the print service (a stand-in printer answers as it is told).
  void SendToPrinter();

  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<QTemporaryFile> spool_;  // the document for the print service, until it is sent
  QString deviceName_;
  QString outputFile_;
  bool pageEnded_ = false;
  bool done_ = false;
  bool waits_ = false;
  bool standIn_ = false;  // a job of a stand-in printer (tests)
  int pages_ = 0;
};

// The message shown when a job on that printer fails.
QString PrintFailedMessage(const QString& deviceName);

}  // namespace print
