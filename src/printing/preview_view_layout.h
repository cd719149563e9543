#pragma once
// Where the page picture sits in the preview's view area, and which scroll bars show with what
// ranges (all in twips). A page smaller than the view by more than 600 twips each way is centred;
// otherwise it starts 600 twips in and the bars reach its far edge. One scroll unit is 15 twips.

namespace printing {

inline constexpr double kScrollBarTwips = 270;

struct ViewLayout {
  double left = 0, top = 0;     // the picture in the view
  bool horizontal = false, vertical = false;
  int horizontalMax = 0, verticalMax = 0;
};

ViewLayout PlacePage(double viewWidth, double viewHeight, double pageWidth, double pageHeight);

}  // namespace printing
