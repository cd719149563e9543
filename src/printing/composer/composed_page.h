#pragma once
// The items of one composed bill, kept aside until the whole bill is composed, so that a bill
// that stops half-way leaves nothing in the preview's lists.

#include <QStringList>
#include <vector>

#include "printing/display_lists.h"

namespace printing {

class FrmPreview;

// A picture in millimetres, as DrawPicture is called with it.
struct ComposedPicture {
  automation::ObjectRef Image;
  double X = 0, Y = 0, Width = 0, Height = 0;
  QString CtlName;
  long PageNum = 0;
};

struct ComposedPage {
  std::vector<DrawTextItem> texts;
  std::vector<DrawLineItem> lines;
  std::vector<DrawCircleItem> circles;
  std::vector<ComposedPicture> pictures;
  // Money elements whose amount did not fit their boxes ("name（value）"): their boxes hold "#".
  QStringList overflows;

  // Appends every item to the preview's lists, in order.
  void AppendTo(FrmPreview& preview) const;
};

}  // namespace printing
