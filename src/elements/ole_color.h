#pragma once
// Colours as elements store them: 32-bit &HBBGGRR; a value with the top bit set names a
// system colour (&H80000012 is the button-text colour).

#include <QColor>
#include <cstdint>

namespace elements {

using OleColor = int32_t;

inline constexpr OleColor kWhite = 0xFFFFFF;
inline constexpr OleColor kButtonText = OleColor(0x80000012u);
inline constexpr OleColor kDefaultBorderColor = 14001492;  // &HD5A554
inline constexpr OleColor kHoverOnColor = 0xFFE485;
inline constexpr OleColor kHoverOffColor = 0xFFF8D9;
inline constexpr OleColor kDisabledLineColor = 0xBAC7C9;  // RGB(201, 199, 186)
inline constexpr OleColor kPlaceholderColor = 0xD5D8DC;   // RGB(220, 216, 213)
inline constexpr OleColor kRed = 0x0000FF;
inline constexpr OleColor kGreen = 0x00FF00;

constexpr OleColor Rgb(int red, int green, int blue) { return OleColor(red | (green << 8) | (blue << 16)); }

// The colour to paint with; system colours come from the application palette.
QColor ToQColor(OleColor color);
OleColor FromQColor(const QColor& color);

}  // namespace elements
