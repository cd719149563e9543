#pragma once
// Handing a finished document to the print service (CUPS) and hearing its answer. A page counts as
// printed only once the service has made a job of it: a queue that does not accept jobs, or a service
// that has gone, is a page that did not print and is said so. The document is sent through libcups,
// which reports every refusal (Qt's own sending keeps the answer to itself).

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace print {

// What the print service made of a job.
struct QueueAnswer {
  bool taken = false;  // the service made a job of the document
  // Taken by a queue whose printer is stopped (paused, or halted by a fault): the job waits in the
  // queue and prints once the printer is resumed. Printed, not failed: the clerk is told it waits.
  bool waits = false;
  QString refusal;  // why it was not taken, in the user's words; empty when taken
};

using QueueOptions = QList<QPair<QByteArray, QByteArray>>;

// Sends the PDF file as one job to the queue `deviceName` ("queue" or "queue/instance") with the
// job options given, and reads the queue's state once the job is made.
QueueAnswer SendToQueue(const QString& deviceName, const QString& pdfFile, const QueueOptions& options);

// The answers, as the user reads them: the queue does not accept jobs; the service does not answer.
QueueAnswer NotAcceptingAnswer(const QString& deviceName);
QueueAnswer UnansweredAnswer(const QString& deviceName);
QueueAnswer WaitingAnswer();
// What the user is told when jobs went to a stopped printer's queue.
QString WaitingText(const QString& deviceName);

}  // namespace print
