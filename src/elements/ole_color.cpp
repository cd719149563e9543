#include "elements/ole_color.h"

#include <QApplication>
#include <QPalette>

namespace elements {

namespace {

// The system colour indexes the elements meet, mapped onto the palette.
QColor SystemColor(int index) {
  const QPalette palette = QApplication::palette();
  switch (index) {
    case 5: return palette.color(QPalette::Base);          // window background
    case 8: return palette.color(QPalette::Text);          // window text
    case 15: return palette.color(QPalette::Button);       // button face
    case 16: return palette.color(QPalette::Dark);         // button shadow
    case 17: return palette.color(QPalette::PlaceholderText);  // grey text
    case 18: return palette.color(QPalette::ButtonText);   // button text
    case 13: return palette.color(QPalette::Highlight);
    case 14: return palette.color(QPalette::HighlightedText);
    default: return palette.color(QPalette::WindowText);
  }
}

}  // namespace

QColor ToQColor(OleColor color) {
  if (uint32_t(color) & 0x80000000u) return SystemColor(color & 0xFF);
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

OleColor FromQColor(const QColor& color) { return Rgb(color.red(), color.green(), color.blue()); }

}  // namespace elements
