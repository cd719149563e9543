#include "printing/myprintset.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

#include "platform/print/paper_forms.h"
#include "platform/print/printer.h"
#include "printing/display_lists.h"

namespace printing {
namespace {

myprintset::Answerer& InstalledAnswerer() {
  static myprintset::Answerer answerer;
  return answerer;
}

int PaperNumberOf(const QPageSize& size) {
  const QSizeF mm = size.size(QPageSize::Millimeter);
  const int found = print::FindFormBySize(int(RoundHalfEven(mm.width() * 1000)), int(RoundHalfEven(mm.height() * 1000)));
  return found ? found : 9;
}

// Qt's own dialogs on a QPrinter set up from the proposal.
std::optional<PrintDialogAnswer> AskQt(PrintDialogKind kind, const PrintDialogAnswer& proposal) {
  QPrinter printer(QPrinterInfo::printerInfo(proposal.deviceName), QPrinter::HighResolution);
  std::vector<print::PaperForm> forms = print::PaperForms();
  if (const print::PaperForm* form = print::FormAt(proposal.paperSize, forms))
    printer.setPageSize(QPageSize(form->SizeMm(), QPageSize::Millimeter, form->Name));
  printer.setPageOrientation(proposal.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
  PrintDialogAnswer answer = proposal;
  if (kind == PrintDialogKind::PageSetup) {
    printer.setPageMargins(QMarginsF(proposal.left / 100.0, proposal.top / 100.0, proposal.right / 100.0,
                                     proposal.bottom / 100.0), QPageLayout::Millimeter);
    QPageSetupDialog dialog(&printer);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QMarginsF m = printer.pageLayout().margins(QPageLayout::Millimeter);
    answer.left = int(RoundHalfEven(m.left() * 100));
    answer.top = int(RoundHalfEven(m.top() * 100));
    answer.right = int(RoundHalfEven(m.right() * 100));
    answer.bottom = int(RoundHalfEven(m.bottom() * 100));
  } else {
    printer.setFromTo(proposal.fromPage, proposal.toPage);
    QPrintDialog dialog(&printer);
    // No printing to a file: a PDF comes from a PDF printer queue.
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintShowPageSize);
    dialog.setMinMax(1, std::max(1, proposal.toPage));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    answer.copies = printer.copyCount();
    answer.fromPage = printer.fromPage() ? printer.fromPage() : 1;
    answer.toPage = printer.toPage() ? printer.toPage() : proposal.toPage;
  }
  answer.deviceName = printer.printerName();
  answer.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
  answer.paperSize = PaperNumberOf(printer.pageLayout().pageSize());
  answer.duplex = printer.duplex() == QPrinter::DuplexNone ? 1 : 2;
  return answer;
}

}  // namespace

void myprintset::SetAnswerer(Answerer answerer) { InstalledAnswerer() = std::move(answerer); }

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

PrintDialogAnswer myprintset::Proposal() const {
  const print::Printer& printer = print::Printer::Current();
  PrintDialogAnswer proposal;
  proposal.deviceName = printer.DeviceName;
  proposal.orientation = printer.Orientation;
  proposal.paperSize = printer.PaperSize;
  proposal.duplex = printer.Duplex;
  proposal.copies = 1;
  proposal.fromPage = std::max(1, range_[1]);
  proposal.toPage = std::max(proposal.fromPage, range_[2]);
  proposal.left = left_ * 100;
  proposal.top = top_ * 100;
  proposal.right = right_ * 100;
  proposal.bottom = bottom_ * 100;
  return proposal;
}

void myprintset::Apply(const PrintDialogAnswer& answer) {
  print::Printer& printer = print::Printer::Current();
  if (answer.deviceName != printer.DeviceName) print::Printer::Select(answer.deviceName);
  printer.Copies = answer.copies;
  printer.Duplex = answer.duplex;
  printer.Orientation = answer.orientation;
  printer.PaperSize = answer.paperSize;
}

std::optional<PrintDialogAnswer> myprintset::Ask(PrintDialogKind kind) const {
  const PrintDialogAnswer proposal = Proposal();
  return InstalledAnswerer() ? InstalledAnswerer()(kind, proposal) : AskQt(kind, proposal);
}

bool myprintset::ShowPageSet() {
  const auto answer = Ask(PrintDialogKind::PageSetup);
  if (!answer) return false;
  left_ = int(RoundHalfEven(answer->left / 100.0));
  top_ = int(RoundHalfEven(answer->top / 100.0));
  right_ = int(RoundHalfEven(answer->right / 100.0));
  bottom_ = int(RoundHalfEven(answer->bottom / 100.0));
  Apply(*answer);
  return true;
}

bool myprintset::ShowPrinter() {
  const auto answer = Ask(PrintDialogKind::Print);
  if (!answer) return false;
  copies_ = std::clamp(answer->copies, 1, 1000);
  // Only the pages offered can be printed.
  range_[1] = std::clamp(answer->fromPage, 1, std::max(1, range_[3]));
  range_[2] = std::clamp(answer->toPage, range_[1], std::max(range_[1], range_[3]));
  Apply(*answer);
  return true;
}

}  // namespace printing
