#pragma once
// The preview's display lists: what a caller wants printed, as records in millimetres (bills)
// or as report cells and column headers. Items carry the page they belong to, and a page draws
// only its own items (PageIndex gives them without walking every list).

#include <QString>
#include <QStringList>
#include <map>
#include <vector>

#include "platform/automation/object.h"

namespace printing {

struct DrawTextItem {
  QString Text;
  double X = 0, Y = 0, Width = 0, Height = 0;
  QString FontName;
  double FontSize = 0;
  bool FontBold = false, FontItalic = false, FontUnderline = false, FontStrikethru = false;
  double FontHeight = 0;
  double FontWidth = 0;
  long ForeColor = 0;
  double TextAngle = 0;
  long AlignVertical = 0;
  long AlignHorizontal = 0;
  long TextStyle = 0;
  double RowSpace = 0;
  double ColSpace = 0;
  double MoveX = 0, MoveY = 0;
  QString CtlName;
  long PageNum = 0;
};

struct DrawPictureItem {
  automation::ObjectRef Image;  // a counted reference: the picture lives while the record does
  // Kept to the fraction, as texts are: a picture lands on paper where its element lies.
  double X = 0, Y = 0, Width = 0, Height = 0;
  double MoveX = 0, MoveY = 0;
  QString CtlName;
  long PageNum = 0;
};

struct DrawLineItem {
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  long PenColor = 0;
  long PenStyle = 0;
  long PenWidth = 0;
  bool Rectangle = false;
  double MoveX = 0, MoveY = 0;
  QString CtlName;
  long PageNum = 0;
};

struct DrawCircleItem {
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  double FontSize = 0;
  bool FontBold = false;
  long PenColor = 0;
  double MoveX = 0, MoveY = 0;
  QString CtlName;
  long PageNum = 0;
};

struct DrawCellItem {
  QString Text;
  long CellRow = 0;
  long CellCol = 0;
  long AlignHorizontal = 0;
  long PageNum = 0;
  // The lines the cell prints in, set when the report is laid out into pages (report_layout.h).
  QStringList Lines{};
};

struct DrawColHeaderItem {
  QString Text;
  double ColWidth = 0;  // twips
  long PageNum = 0;
};

// Indexes of the items of one list by page, built when a page is drawn and dropped whenever the
// list changes.
class PageIndex {
 public:
  template <class Items>
  const std::vector<int>& Of(const Items& items, long page) {
    if (!built_) {
      byPage_.clear();
      for (int i = 0; i < int(items.size()); ++i) byPage_[items[i].PageNum].push_back(i);
      built_ = true;
    }
    static const std::vector<int> none;
    const auto found = byPage_.find(page);
    return found == byPage_.end() ? none : found->second;
  }
  void Invalidate() { built_ = false; }

 private:
  std::map<long, std::vector<int>> byPage_;
  bool built_ = false;
};

// Rounds to the nearest whole number, halves to the even one.
long RoundHalfEven(double value);

}  // namespace printing
