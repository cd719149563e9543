#pragma once
// The program's current printer and the collection of installed printers. All printing goes
// through the current printer: choosing a printer in one window leaves it current for the rest
// of the run. At start the system's default printer is current.
//
// Paper is named by a paper number: a position in the printer's form list (paper_forms.h), 9 = A4.
// Orientation 1 is portrait, 2 landscape. Copies and duplex are kept as the dialogs set them; a
// job always asks the device for one copy (callers repeat jobs for copies).

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace print {

struct PrinterInfo {
  QString DeviceName;
  QString DriverName;
  QString Port;
};

class Printer {
 public:
  static Printer& Current();

  QString DeviceName;
  QString DriverName;
  QString Port;
  int Orientation = 1;
  int PaperSize = 9;
  int Copies = 1;
  int Duplex = 1;

  // The paper's size in millimetres as the paper number names it, turned by the orientation;
  // A4 when the number names no form.
  QSizeF PaperSizeMm() const;
  // Page width and height in twips (1440 per inch), with the orientation.
  double Width() const;
  double Height() const;

  // Makes the printer of that device name current (exact comparison); false, and nothing
  // changes, when no installed printer has that name.
  static bool Select(const QString& deviceName);
  // Makes a printer current by its entry of the collection.
  void Take(const PrinterInfo& info);
};

// The installed printers, in the system's order (QPrinterInfo), or the stand-ins tests install.
std::vector<PrinterInfo> Printers();
QString DefaultPrinterName();

// Whether the print system answers and has a printer of that name (a stand-in printer is always
// there); a job sent otherwise goes nowhere.
bool Reachable(const QString& deviceName);
// What the user is told when it does not: the printer could not be reached.
QString UnreachablePrinterText(const QString& deviceName);

// Whether the printer's queue takes paper of that size (millimetres, as it lies before turning):
// one of the queue's own sizes to half a millimetre, or any size where the queue takes custom
// sizes. A stand-in printer takes every size.
bool TakesPaper(const QString& deviceName, QSizeF paperMm);

// Tests: printers of these names take the place of the system's; each job writes one PDF file
// named <device name>-<n>.pdf (n counts jobs from 1) into `folder`. The first is the default and
// becomes current. An empty list brings the system's printers back.
void InstallStandInPrinters(const QStringList& names, const QString& folder);
bool StandInPrintersInstalled();
QString StandInFolder();
// The PDF file the next job of a stand-in printer writes, and the files written so far.
QString NextStandInFile(const QString& deviceName);
QStringList StandInFiles();
// Tests: how a stand-in printer's queue answers its jobs from the next one on, after taking `after`
// more as a printer that prints: it prints them, keeps them waiting (a paused printer: still
// written, said to wait), refuses them (a queue that does not accept jobs) or does not answer (the
// print service gone). A job refused or unanswered leaves no file.
enum class StandInQueue { Prints, Paused, Refuses, Gone };
void SetStandInQueue(const QString& deviceName, StandInQueue state, int after = 0);
// The answer of a stand-in printer's queue to the job that wrote `file`.
StandInQueue StandInAnswer(const QString& deviceName, const QString& file);
// Tests: what a stand-in printer does once a job's file is written, before the job's answer comes
// back to the program (a slow print service holds it there; a test looks at what the program
// recorded, or is killed while it waits). Empty: the answer comes at once.
void SetStandInAnswer(std::function<void(const QString& file)> beforeAnswer);

}  // namespace print
