#pragma once
// What the page composer needs of the window it composes for: the bill entry window (one bill)
// or the continuous printing window (one page of a run). The window implements this and
// forwards its DrawPrt… members to a BillPageComposer.

#include <QImage>
#include <QString>
#include <memory>
#include <vector>

#include "template/model/element_row.h"

namespace automation {
class Object;
}
namespace data {
class Connection;
}

namespace printing {

// The background a bill prints under its fields: the picture over the page, in millimetres.
struct PrintedBackground {
  QImage picture;
  double width = 0, height = 0;
};

class ComposerHost {
 public:
  virtual ~ComposerHost() = default;

  // The element rows walked: DetailRs of the bill entry window, the run's rows ordered by TAB.
  virtual const std::vector<template_model::ElementRow>& DetailRows() const = 0;
  // Replaces the rows after positions were saved in the preview (read again ordered by TAB).
  virtual void SetDetailRows(std::vector<template_model::ElementRow> rows) = 0;
  // The live control named element + "_Name"; nullptr when the window has none.
  virtual automation::Object* ElementControl(const QString& element) = 0;
  // 模板代码 of the template row.
  virtual QString TemplateCode() const = 0;
  virtual QString Caption() const = 0;
  // The run's page counter; 0 outside a continuous run.
  virtual long PrtPageNO() const { return 0; }
  // Runs a procedure of the template script; true when it cancelled (CancelCode) or failed.
  virtual bool MyCode(const QString& code, const QString& procedure) = 0;
  // True when a required element is empty (the window has warned).
  virtual bool CheckDate() { return false; }
  // Commits the edit in progress and leaves no element in its edit state, so that the page shows
  // the committed, formatted values whichever element held the focus. False when what was typed is
  // refused (the window has said why and holds the typing): nothing is composed.
  virtual bool CommitEdit() { return true; }
  // Before a bill's page is composed: settles what the page will say (a bill to be stored is
  // stored, its numbers claimed, so the paper carries the numbers its stored bill holds). False
  // refuses the print; the window has said why.
  virtual bool ClaimBeforePrint() { return true; }
  // Whether ClaimBeforePrint would store the bill now (a bill not stored yet, or changed since).
  virtual bool StoresBeforePrint() { return false; }
  // The page composed after ClaimBeforePrint never reached the printer (composing failed, the job
  // failed, the preview closed without printing): what was claimed for it is given up.
  virtual void PrintNotMade() {}
  // A copy of the page composed after ClaimBeforePrint is about to go to the print service: the
  // bill is marked so in a write of its own first, as a power cut before the service answers leaves
  // a paper that may have come out. False stops the print (the window has said why).
  virtual bool PageSending() { return true; }
  // The print service refused that copy: nothing of it printed.
  virtual void PageRefused() {}
  // The print service took a copy of the page (bill entry's 打印, the preview's 打印, the first copy
  // of 份数): from here on its bill and numbers stand, whatever follows.
  virtual void PageHandedOver() {}
  // After a page reached the printer, "AfterPrint" failed or cancelled: the bill keeps what was
  // claimed for it (its numbers are on paper), and the window says so. AutoSaveAfterPrint follows.
  virtual void AfterPrintStopped() {}
  virtual void AutoSaveAfterPrint() {}
  // The account set's connection (FormCmd's).
  virtual data::Connection* Account() = 0;
  // Whether the stored-bill window is open (its bills keep their paper form).
  virtual bool StoredBillWindowOpen() const { return false; }
  // The template's background when the template prints it with the bill (打印背景); none else.
  virtual PrintedBackground BackgroundToPrint() const { return {}; }

  // The oversize-paper question this window was answered yes to ("" none): asked once a window. The
  // window owns it; the preview asks and keeps the answer in it while the window prints.
  const std::shared_ptr<QString>& OversizeAgreed() const { return oversizeAgreed_; }

 private:
  std::shared_ptr<QString> oversizeAgreed_ = std::make_shared<QString>();
};

}  // namespace printing
