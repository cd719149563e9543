#pragma once
// myprintset: the page set-up and print dialogs for the current printer. A confirmed dialog
// hands its answers back as properties (margins in whole millimetres, copies, page range) and
// makes the chosen printer current with the chosen orientation, paper, copies and duplex.
// The printer is matched by its full device name.

#include <QString>
#include <functional>
#include <optional>

namespace printing {

// What a dialog answered.
struct PrintDialogAnswer {
  QString deviceName;
  int orientation = 1;
  int paperSize = 9;
  int copies = 1;
  int duplex = 1;
  int fromPage = 1, toPage = 1;
  // Page set-up margins in hundredths of a millimetre.
  int left = 0, top = 0, right = 0, bottom = 0;
};

enum class PrintDialogKind { PageSetup, Print };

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

  // Who answers the dialogs: Qt's own dialogs unless a test installs an answerer, which gets
  // the proposed answer and returns the user's (nullopt: cancelled).
  using Answerer = std::function<std::optional<PrintDialogAnswer>(PrintDialogKind, const PrintDialogAnswer&)>;
  static void SetAnswerer(Answerer answerer);

 private:
  PrintDialogAnswer Proposal() const;
  std::optional<PrintDialogAnswer> Ask(PrintDialogKind kind) const;
  void Apply(const PrintDialogAnswer& answer);
  void SetBound(int index, int value);

  int flags_ = 0;
  int copies_ = 1;
  int left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;
  int range_[4] = {0, 0, 0, 0};  // min, FromPage, ToPage, max
};

}  // namespace printing
