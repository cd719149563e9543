#include "platform/print/printer.h"

#include <QDir>
#include <QPageSize>
#include <QPrinterInfo>
#include <cmath>
#include <map>

#include "platform/print/paper_forms.h"

namespace print {
namespace {

// About 56.69 twips per millimetre, so a width of 210 mm comes to about 11905.5 twips.
constexpr double kTwipsPerMm = 1440.0 / 25.4;

struct StandIns {
  QStringList names;
  QString folder;
  std::map<QString, int> jobs;
  // Paths handed out to jobs, less those whose job was refused or unanswered.
  QStringList files;
  struct Queue {
    StandInQueue state = StandInQueue::Prints;
    // Jobs that still print before `state` applies.
    int after = 0;
  };
  std::map<QString, Queue> queues;
  std::function<void(const QString&)> beforeAnswer;
};

StandIns& Stand() {
  static StandIns stand;
  return stand;
}

PrinterInfo FromQt(const QPrinterInfo& info) {
  // QPrinterInfo has no port, so the queue's name fills that field too.
  return {info.printerName(), info.makeAndModel(), info.printerName()};
}

Printer MakeCurrent() {
  Printer printer;
  const QString name = DefaultPrinterName();
  for (const PrinterInfo& info : Printers())
    if (info.DeviceName == name) printer.Take(info);
  return printer;
}

}  // namespace

Printer& Printer::Current() {
  static Printer current = MakeCurrent();
  return current;
}

QSizeF Printer::PaperSizeMm() const {
  // Kept in a local because the pointer FormAt returns may refer into it.
  std::vector<PaperForm> forms = PaperForms();
  const PaperForm* form = FormAt(PaperSize, forms);
  QSizeF size = form ? form->SizeMm() : QSizeF(210, 297);
  if (Orientation == 2) size.transpose();
  return size;
}

double Printer::Width() const { return PaperSizeMm().width() * kTwipsPerMm; }
double Printer::Height() const { return PaperSizeMm().height() * kTwipsPerMm; }

bool Printer::Select(const QString& deviceName) {
  for (const PrinterInfo& info : Printers()) {
    if (info.DeviceName == deviceName) {
      Current().Take(info);
      return true;
    }
  }
  return false;
}

// Copies only the three names, so paper, orientation, copies and duplex carry over when another
// printer is selected.
void Printer::Take(const PrinterInfo& info) {
  DeviceName = info.DeviceName;
  DriverName = info.DriverName;
  Port = info.Port;
}

std::vector<PrinterInfo> Printers() {
  std::vector<PrinterInfo> printers;
  if (StandInPrintersInstalled()) {
    for (const QString& name : Stand().names)
      printers.push_back({name, QStringLiteral("PDF"), QDir(Stand().folder).filePath(name)});
    return printers;
  }
  for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) printers.push_back(FromQt(info));
  return printers;
}

QString DefaultPrinterName() {
  if (StandInPrintersInstalled()) return Stand().names.value(0);
  return QPrinterInfo::defaultPrinterName();
}

bool Reachable(const QString& deviceName) {
  if (StandInPrintersInstalled()) return Stand().names.contains(deviceName);
  return !deviceName.isEmpty() && !QPrinterInfo::printerInfo(deviceName).isNull();
}

QString UnreachablePrinterText(const QString& deviceName) {
  if (deviceName.isEmpty()) return QStringLiteral("无法连接打印服务，没有找到可以使用的打印机");
  return QStringLiteral("无法连接打印机“%1”：打印服务没有响应，或其中已没有这台打印机").arg(deviceName);
}

bool TakesPaper(const QString& deviceName, QSizeF paperMm) {
  if (StandInPrintersInstalled()) return true;
  const QPrinterInfo info = QPrinterInfo::printerInfo(deviceName);
  if (info.isNull()) return false;
  if (info.supportsCustomPageSizes()) return true;
  const auto near = [](QSizeF a, QSizeF b) {
    // Both sides must fit: against a listed width of 80 mm, 80.4 passes and 80.6 does not.
    return std::abs(a.width() - b.width()) <= 0.5 && std::abs(a.height() - b.height()) <= 0.5;
  };
  for (const QPageSize& size : info.supportedPageSizes()) {
    const QSizeF mm = size.size(QPageSize::Millimeter);
    // The listed size is tried turned as well, so 297 × 210 matches a queue that lists 210 × 297.
    if (near(mm, paperMm) || near(mm.transposed(), paperMm)) return true;
  }
  return false;
}

void InstallStandInPrinters(const QStringList& names, const QString& folder) {
  // Replaces everything at once, including job counts, queue states and the hook, so
  // SetStandInQueue and SetStandInAnswer must be called after this. It also precedes Current(),
  // whose first call already looks up the default printer.
  Stand() = StandIns{names, folder, {}, {}, {}, {}};
  Printer& current = Printer::Current();
  // Assigned into the existing object: references to the current printer stay valid, while paper,
  // orientation and copies return to their defaults.
  current = Printer();
  const QString name = DefaultPrinterName();
  for (const PrinterInfo& info : Printers())
    if (info.DeviceName == name) current.Take(info);
}

bool StandInPrintersInstalled() { return !Stand().names.isEmpty(); }
QString StandInFolder() { return Stand().folder; }

QString NextStandInFile(const QString& deviceName) {
  // A new name starts at 0, so its first job gets 1 and writes "<name>-1.pdf".
  const int n = ++Stand().jobs[deviceName];
  // Both values go in with one arg() call, so a "%2" inside a device name is not replaced.
  const QString file = QDir(Stand().folder).filePath(QStringLiteral("%1-%2.pdf").arg(deviceName, QString::number(n)));
  Stand().files << file;
  return file;
}

QStringList StandInFiles() { return Stand().files; }

void SetStandInQueue(const QString& deviceName, StandInQueue state, int after) {
  Stand().queues[deviceName] = {state, after};
}

void SetStandInAnswer(std::function<void(const QString& file)> beforeAnswer) { Stand().beforeAnswer = std::move(beforeAnswer); }

StandInQueue StandInAnswer(const QString& deviceName, const QString& file) {
  // The hook runs before the queue is looked up, so a state it sets already applies to this job.
  if (Stand().beforeAnswer) Stand().beforeAnswer(file);
  StandIns::Queue& queue = Stand().queues[deviceName];
  // Chosen before the count drops: with Refuses and `after` 2, jobs one and two print and the
  // third is refused. A printer without a set state prints.
  const StandInQueue answer = queue.after > 0 ? StandInQueue::Prints : queue.state;
  if (queue.after > 0) --queue.after;
  // Only the list entry goes here; the job's number is not given out again.
  if (answer == StandInQueue::Refuses || answer == StandInQueue::Gone) Stand().files.removeAll(file);
  return answer;
}

}  // namespace print
