/*
 * Sends a PDF file to a CUPS queue and turns the outcome into a QueueAnswer. SendToQueue first has
 * the job made, and asks for the printer's state only once that succeeded; a refusal is mapped to
 * a text the user can read.
 */
#include "platform/print/print_queue.h"

#include <cups/cups.h>

#include <vector>

#include "platform/print/printer.h"

namespace print {

QueueAnswer NotAcceptingAnswer(const QString& deviceName) {
  return {false, false,
          QStringLiteral("打印机“%1”现在不接收打印任务，打印服务拒绝了这份打印，没有打印。\n"
                         "请让这台打印机重新接收打印任务，或换一台打印机，再打印。")
              .arg(deviceName)};
}

QueueAnswer UnansweredAnswer(const QString& deviceName) {
  return {false, false, UnreachablePrinterText(deviceName) + QStringLiteral("，没有打印。\n请检查打印机和打印服务，再打印。")};
}

QueueAnswer WaitingAnswer() { return {true, true, QString()}; }

QString WaitingText(const QString& deviceName) {
  return QStringLiteral("打印机“%1”已暂停：已送到它的打印队列，在队列中等候，打印机恢复后才会打印出来。").arg(deviceName);
}

QueueAnswer SendToQueue(const QString& deviceName, const QString& pdfFile, const QueueOptions& options) {
  // A queue's instance ("queue/instance") only chooses saved options: the job goes to the queue.
  const QByteArray queue = deviceName.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
  // "laser/draft" gives queue "laser" and instance "draft"; plain "laser" gives an empty instance,
  // passed as null below.
  const QByteArray instance = deviceName.section(QLatin1Char('/'), 1).toLocal8Bit();
  std::vector<cups_option_t> cupsOptions;
  // The entries borrow the bytes held by `options`, so it must stay unchanged until the print call
  // returns. The casts are needed only because cups_option_t has non-const pointers.
  for (const auto& [name, value] : options)
    cupsOptions.push_back({const_cast<char*>(name.constData()), const_cast<char*>(value.constData())});
  const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, queue.constData(), pdfFile.toLocal8Bit().constData(), "",
                                 int(cupsOptions.size()), cupsOptions.empty() ? nullptr : cupsOptions.data());
  if (job <= 0) {
    // Read straight after the failed call, since another libcups request would overwrite the
    // status.
    switch (cupsLastError()) {
      case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return NotAcceptingAnswer(deviceName);
      case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
      case IPP_STATUS_ERROR_NOT_FOUND:
        return UnansweredAnswer(deviceName);
      default:
        return {false, false,
                QStringLiteral("打印服务没有接收这份打印（%1），没有打印。\n请检查打印机和打印服务，再打印。")
                    .arg(QString::fromLocal8Bit(cupsLastErrorString()))};
    }
  }
  // Taken. A stopped printer keeps its queue's jobs until it is resumed: printed later, not lost.
  QueueAnswer answer{true, false, QString()};
  // If the lookup finds nothing, the answer stays taken and not waiting: the job already exists.
  if (cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(), instance.isEmpty() ? nullptr : instance.constData())) {
    const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
    // CUPS gives the state as decimal text, hence the comparison with the number written out.
    answer.waits = state && QByteArray(state) == QByteArray::number(IPP_PSTATE_STOPPED);
    // Freed last, because `state` points into `dest`.
    cupsFreeDests(1, dest);
  }
  return answer;
}

}  // namespace print
