/*
 * Converts between twips, pixels and millimetres, with the roundings applied here. A PixelScale
 * comes out of one of two factories, which check the zoom and sizes before the private constructor
 * runs. Its millimetre methods then divide by the stored factor and round through
 * RoundToHundredths.
 */
#include "platform/graphics/units.h"

#include <cmath>

#include "platform/automation/conversions.h"
#include "platform/automation/variant.h"
#include "platform/automation/vb_math.h"

namespace graphics {

int Twips::WholePixels() const {
  // Integer division in C++ drops the remainder toward zero, as \ does.
  return int(automation::RoundHalfEven(value)) / kTwipsPerPixel;
}

double RoundToHundredths(double x) {
  return automation::Round(automation::Variant(x), automation::Variant(int16_t(2))).toDouble();
}

namespace {
bool Usable(double factor) { return std::isfinite(factor) && factor > 0; }
}  // namespace

PixelScale::PixelScale(double kx, double ky) : kx_(kx), ky_(double(float(ky))) {}

std::optional<PixelScale> PixelScale::BlankPage(double zoomPercent) {
  const double k = kBlankPagePixelsPerMillimetre * (zoomPercent / 100);
  if (!Usable(k)) return std::nullopt;
  return PixelScale(k, k);
}

std::optional<PixelScale> PixelScale::Picture(double pictureWidthPixels, double pictureHeightPixels,
                                              double pageWidthMm, double pageHeightMm, double zoomPercent) {
  if (!(pageWidthMm > 0) || !(pageHeightMm > 0)) return std::nullopt;
  // 840 pixels over 210 mm at 50 % give 4 * 0.5 = 2 pixels a millimetre.
  const double kx = (pictureWidthPixels / pageWidthMm) * (zoomPercent / 100);
  const double ky = (pictureHeightPixels / pageHeightMm) * (zoomPercent / 100);
  // The vertical factor is tested as a float because that is how it is kept: a tiny or huge double
  // can become 0 or infinity when narrowed.
  if (!Usable(kx) || !Usable(float(ky))) return std::nullopt;
  return PixelScale(kx, ky);
}

Millimetres PixelScale::HorizontalMillimetres(Pixels px) const {
  return Millimetres(RoundToHundredths(px.value / kx_));
}

Millimetres PixelScale::VerticalMillimetres(Pixels px) const {
  return Millimetres(RoundToHundredths(px.value / ky_));
}

}  // namespace graphics
