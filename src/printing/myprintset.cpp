#include "printing/myprintset.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

#include "platform/print/paper_forms.h"
#include "platform/print/printer.h"
#include "platform/ui/dialog_responder.h"
#include "platform/ui/listed_file_icons.h"
#include "platform/ui/qt_dialogs.h"
#include "printing/display_lists.h"

namespace printing {
namespace {

// Qt's own dialogs on a QPrinter set up with what the request shows.
ui::DialogReply ShowQtPrinterDialog(const ui::DialogRequest& request) {
  const ui::PrintChoice& shown = request.print;
  QPrinter printer(QPrinterInfo::printerInfo(shown.printer), QPrinter::HighResolution);
  std::vector<print::PaperForm> forms = print::PaperForms();
  if (const print::PaperForm* form = print::FormAt(shown.paperSize, forms))
    printer.setPageSize(QPageSize(form->SizeMm(), QPageSize::Millimeter, form->Name));
  printer.setPageOrientation(shown.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
  ui::DialogReply reply;
  ui::PrintChoice& chosen = reply.print;
  chosen = shown;
  if (request.kind == ui::DialogKind::PageSetup) {
    printer.setPageMargins(QMarginsF(shown.left / 100.0, shown.top / 100.0, shown.right / 100.0, shown.bottom / 100.0),
                           QPageLayout::Millimeter);
    const auto made = ui::MakeQtDialog<QPageSetupDialog>(&printer, QApplication::activeWindow());
    QPageSetupDialog& dialog = *made;
    // On a printer that offers no custom paper size Qt's page set-up loses the printer's margins
    // while it fills its paper list, and shows (and gives back) none: they go into its boxes
    // again, in the millimetres the layout above is set in.
    const std::pair<const char*, double> margins[] = {{"leftMargin", shown.left / 100.0},
                                                      {"topMargin", shown.top / 100.0},
                                                      {"rightMargin", shown.right / 100.0},
                                                      {"bottomMargin", shown.bottom / 100.0}};
    for (const auto& [name, mm] : margins)
      if (auto* box = dialog.findChild<QDoubleSpinBox*>(QLatin1String(name))) box->setValue(mm);
    if (dialog.exec() != QDialog::Accepted) return ui::DialogReply::Cancel();
    const QMarginsF m = printer.pageLayout().margins(QPageLayout::Millimeter);
    chosen.left = int(RoundHalfEven(m.left() * 100));
    chosen.top = int(RoundHalfEven(m.top() * 100));
    chosen.right = int(RoundHalfEven(m.right() * 100));
    chosen.bottom = int(RoundHalfEven(m.bottom() * 100));
  } else {
    printer.setFromTo(shown.fromPage, shown.toPage);
    // Its file-name completer lists the home folder, where an office may keep its account set.
    const auto made = ui::MakeQtDialog<QPrintDialog>(&printer, QApplication::activeWindow());
    QPrintDialog& dialog = *made;
    // No printing to a file: a PDF comes from a PDF printer queue.
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintShowPageSize);
    dialog.setMinMax(1, std::max(1, request.maxPage));
    if (dialog.exec() != QDialog::Accepted) return ui::DialogReply::Cancel();
    chosen.copies = printer.copyCount();
    chosen.fromPage = printer.fromPage() ? printer.fromPage() : 1;
    chosen.toPage = printer.toPage() ? printer.toPage() : std::max(1, request.maxPage);
  }
  chosen.printer = printer.printerName();
  chosen.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
  chosen.paperSize = print::PaperNumberOf(printer.pageLayout().pageSize());
  chosen.duplex = printer.duplex() == QPrinter::DuplexNone ? 1 : 2;
  return reply;
}

}  // namespace

void myprintset::setLeftMargin(double mm) { left_ = int(RoundHalfEven(mm)); }
void myprintset::setRightMargin(double mm) { right_ = int(RoundHalfEven(mm)); }
void myprintset::setTopMargin(double mm) { top_ = int(RoundHalfEven(mm)); }
void myprintset::setBottomMargin(double mm) { bottom_ = int(RoundHalfEven(mm)); }

// Setting one bound of min ≤ FromPage ≤ ToPage ≤ max raises the bounds after it and lowers
// those before it to the new value, so the order always holds.
void myprintset::SetBound(int index, int value) {
  range_[index] = std::max(0, value);
  for (int i = index + 1; i < 4; ++i) range_[i] = std::max(range_[i], range_[index]);
  for (int i = 0; i < index; ++i) range_[i] = std::min(range_[i], range_[index]);
}

void myprintset::setMin(int value) { SetBound(0, value); }
void myprintset::setFromPage(int value) { SetBound(1, value); }
void myprintset::setToPage(int value) { SetBound(2, value); }
void myprintset::setMax(int value) { SetBound(3, value); }

void myprintset::Apply(const ui::PrintChoice& choice) {
  print::Printer& printer = print::Printer::Current();
  if (choice.printer != printer.DeviceName) print::Printer::Select(choice.printer);
  printer.Copies = choice.copies;
  printer.Duplex = choice.duplex;
  printer.Orientation = choice.orientation;
  printer.PaperSize = choice.paperSize;
}

// Shows the current printer's settings, the margins and the page range; the reply holds what
// the user confirmed, or a cancel.
ui::DialogReply myprintset::Ask(ui::DialogKind kind) const {
  static const bool registered = (ui::SetPrinterDialogs(&ShowQtPrinterDialog), true);
  (void)registered;
  const print::Printer& printer = print::Printer::Current();
  ui::DialogRequest request;
  request.kind = kind;
  request.flags = flags_;
  request.maxPage = std::max(1, range_[3]);
  ui::PrintChoice& shown = request.print;
  shown.printer = printer.DeviceName;
  shown.orientation = printer.Orientation;
  shown.paperSize = printer.PaperSize;
  shown.duplex = printer.Duplex;
  shown.copies = 1;
  shown.fromPage = std::max(1, range_[1]);
  shown.toPage = std::max(shown.fromPage, range_[2]);
  shown.left = left_ * 100;
  shown.top = top_ * 100;
  shown.right = right_ * 100;
  shown.bottom = bottom_ * 100;
  return ui::AskUser(request);
}

bool myprintset::ShowPageSet() {
  const ui::DialogReply reply = Ask(ui::DialogKind::PageSetup);
  if (reply.cancelled) return false;
  const ui::PrintChoice& chosen = reply.print;
  left_ = int(RoundHalfEven(chosen.left / 100.0));
  top_ = int(RoundHalfEven(chosen.top / 100.0));
  right_ = int(RoundHalfEven(chosen.right / 100.0));
  bottom_ = int(RoundHalfEven(chosen.bottom / 100.0));
  Apply(chosen);
  return true;
}

bool myprintset::ShowPrinter() {
  const ui::DialogReply reply = Ask(ui::DialogKind::Print);
  if (reply.cancelled) return false;
  const ui::PrintChoice& chosen = reply.print;
  copies_ = std::clamp(chosen.copies, 1, 1000);
  // Only the pages offered can be printed.
  range_[1] = std::clamp(chosen.fromPage, 1, std::max(1, range_[3]));
  range_[2] = std::clamp(chosen.toPage, range_[1], std::max(range_[1], range_[3]));
  Apply(chosen);
  return true;
}

}  // namespace printing
