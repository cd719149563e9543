#pragma once
// myprintset: the page set-up and print dialogs for the current printer. A confirmed dialog
// hands its answers back as properties (margins in whole millimetres, copies, page range) and
// makes the chosen printer current with the chosen orientation, paper, copies and duplex.
// The printer is matched by its full device name. Both dialogs are asked through the ui
// layer's responder (ui::ScriptedReplies answers them in tests); with none installed Qt's
// page set-up and print dialogs are shown.

#include "platform/ui/dialog_request.h"

namespace printing {

class myprintset {
 public:
  int flags() const { return flags_; }
  void setFlags(int value) { flags_ = value; }
  bool CancelError = false;
  long hwnd = 0;

  int Copies() const { return copies_; }
  double LeftMargin() const { return left_; }
  double RightMargin() const { return right_; }
  double TopMargin() const { return top_; }
  double BottomMargin() const { return bottom_; }
  void setLeftMargin(double mm);
  void setRightMargin(double mm);
  void setTopMargin(double mm);
  void setBottomMargin(double mm);

  // The page range keeps 0 ≤ min ≤ FromPage ≤ ToPage ≤ max.
  int min() const { return range_[0]; }
  int FromPage() const { return range_[1]; }
  int ToPage() const { return range_[2]; }
  int max() const { return range_[3]; }
  void setMin(int value);
  void setFromPage(int value);
  void setToPage(int value);
  void setMax(int value);

  // The dialogs; false when cancelled (nothing changes then).
  bool ShowPageSet();
  bool ShowPrinter();

 private:
  ui::DialogReply Ask(ui::DialogKind kind) const;
  void Apply(const ui::PrintChoice& choice);
  void SetBound(int index, int value);

  int flags_ = 0;
  int copies_ = 1;
  int left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;
  int range_[4] = {0, 0, 0, 0};  // min, FromPage, ToPage, max
};

}  // namespace printing
