#pragma once
// BillPageComposer: turns a filled bill into the preview's drawing items, element by element,
// in millimetres on the paper. Four entries share one walk and differ only in their
// ComposerVariant: DrawPrt and DrawPrt1 (one bill of the bill entry window, set up, printed or
// previewed, then "AfterPrint" and the automatic save), DrawPrtPage and DrawPrtPage1 (one page
// of a continuous run, appended to a preview the run prepared).
//
// A row that cannot be drawn stops the bill with one message naming the element and its value;
// nothing of that bill reaches the preview.

#include <optional>

#include "printing/composer/composed_page.h"
#include "printing/composer/composer_variants.h"
#include "printing/composer/element_context.h"

namespace printing {

class ComposerHost;

// The warning after composing a bill whose money elements had amounts too long for their boxes.
QString OverflowMessage(const QStringList& elements);

class BillPageComposer {
 public:
  explicit BillPageComposer(ComposerHost& host) : host_(host) {}

  void DrawPrt(bool& NowPrint) { Run(kDrawPrt, NowPrint); }
  void DrawPrt1(bool& NowPrint) { Run(kDrawPrt1, NowPrint); }
  void DrawPrtPage() { Run(kDrawPrtPage, false); }
  void DrawPrtPage1() { Run(kDrawPrtPage1, false); }

  // The walk alone: the items of every printed row; throws ComposeError for a row that cannot
  // be drawn.
  ComposedPage Compose(const ComposerVariant& variant);

  // The template name: the window's caption from its eighth character on.
  QString TemplateName() const;

  // Removes the printer's paper form named after the template (the caption after its first
  // " - "), unless the stored-bill window is open: its bills still print on that form.
  void DeletePaperForm();

 private:
  void Run(const ComposerVariant& variant, bool nowPrint);
  bool SchemeReady();
  void HandOff(bool nowPrint);
  // The bill's numbers as the page shows them ("编号 0079"; "" for a bill without one).
  QString NumbersOnPage();

  ComposerHost& host_;
};

}  // namespace printing
