#pragma once
// Lengths in the three units the program works in, converted in this one place:
//   twips (1/1440 inch, fixed at 15 to a screen pixel whatever the screen's resolution),
//   screen pixels, and millimetres of the paper.
// The roundings are the program's own: twips become whole pixels by rounding to whole twips
// (half to even) and then dividing by 15 with the remainder dropped; millimetres derived from
// pixels are rounded to two decimals, half to even. Windows, elements, the grid, bill entry and
// printing use these instead of bare factors.

#include <optional>

namespace graphics {

inline constexpr int kTwipsPerPixel = 15;
// Exact twips per millimetre (the preview's pictures and reports, paper sizes).
inline constexpr double kTwipsPerMillimetre = 1440.0 / 25.4;
// The rounded factor that text layout, the calibration page and the paper path use.
inline constexpr double kTextTwipsPerMillimetre = 56.7;
// Screen pixels per millimetre on a blank page at 100 % zoom.
inline constexpr double kBlankPagePixelsPerMillimetre = 4.0;

struct Pixels;
struct Millimetres;

struct Twips {
  double value = 0;
  constexpr explicit Twips(double v = 0) : value(v) {}
  // Round to whole twips, then \ 15: 29 → 1, 30 → 2, 22.5 → 1 (22), -16 → -1.
  int WholePixels() const;
  Pixels ToPixels() const;  // exact: twips / 15
};

struct Pixels {
  double value = 0;
  constexpr explicit Pixels(double v = 0) : value(v) {}
  constexpr Twips ToTwips() const { return Twips(value * kTwipsPerPixel); }
};

struct Millimetres {
  double value = 0;
  constexpr explicit Millimetres(double v = 0) : value(v) {}
  constexpr Twips ToTwips() const { return Twips(value * kTwipsPerMillimetre); }
  constexpr Twips ToTextTwips() const { return Twips(value * kTextTwipsPerMillimetre); }
  // Screen pixels of the preview at 100 %: exact twips per millimetre over 15 twips a pixel.
  constexpr Pixels ToScreenPixels() const { return Pixels(value * kTwipsPerMillimetre / kTwipsPerPixel); }
};

inline Pixels Twips::ToPixels() const { return Pixels(value / kTwipsPerPixel); }

// x rounded to two decimals, a half going to the even neighbour (the rounding of print geometry).
double RoundToHundredths(double x);

// Canvas pixels per millimetre of a template's page, one factor per axis, at the template's zoom
// (percent). A page with a background picture spans the picture: pictureWidth pixels are
// pageWidth millimetres. A blank page has 4 pixels a millimetre at 100 %. The vertical factor is
// kept in single precision. The factories refuse (nullopt) a zoom, page size or picture size of
// zero or less, which would give no or infinite millimetres.
class PixelScale {
public:
  static std::optional<PixelScale> BlankPage(double zoomPercent);
  static std::optional<PixelScale> Picture(double pictureWidthPixels, double pictureHeightPixels,
                                           double pageWidthMm, double pageHeightMm, double zoomPercent);

  double Kx() const { return kx_; }
  double Ky() const { return ky_; }

  // Pixels to millimetres, rounded to two decimals (210 px at k = 4 → 52.5 mm).
  Millimetres HorizontalMillimetres(Pixels px) const;
  Millimetres VerticalMillimetres(Pixels px) const;
  // Millimetres to canvas pixels, unrounded.
  Pixels HorizontalPixels(Millimetres mm) const { return Pixels(mm.value * kx_); }
  Pixels VerticalPixels(Millimetres mm) const { return Pixels(mm.value * ky_); }

private:
  PixelScale(double kx, double ky);
  double kx_;
  double ky_;
};

}  // namespace graphics
