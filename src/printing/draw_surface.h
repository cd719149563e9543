#pragma once
// DrawSurface: what the page renderers draw on, standing for the preview's picture box and the
// printer object alike, so the screen, the printer and PDF share one drawing code.
//
// Two coordinate systems meet on it. Device units (1/96 inch on paper, one pixel of the preview
// at 100 %) serve the GDI-style calls: text output, pens, rectangles, ellipses, pictures. Twips
// serve the picture-box members: CurrentX/CurrentY, TextWidth/TextHeight, Print and the boxes of
// a report. Text is measured unhinted at 1440 dots per inch, so line breaks fall at the same
// characters on screen and on paper. On the screen, device coordinates are whole pixels; on
// paper they stay exact, so an item lands at its millimetre and not at the nearest 1/96 inch.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QFontMetricsF>
#include <QHash>
#include <functional>
#include <memory>
#include <optional>

namespace printing {

class SymbolPicture;

// A Win32-style logical font: height > 0 is the character cell, < 0 the em; width 0 is the
// font's own; escapement in tenths of a degree, counter-clockwise.
struct LogFont {
  double Height = 0;
  double Width = 0;
  double Escapement = 0;
  int Weight = 400;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  QString FaceName;

  bool operator==(const LogFont&) const = default;
};

// The LOGFONT height of a text item: its own FontHeight (a cell height when > 0, an em height
// when < 0) scaled by the zoom, or else the em of the point size it is drawn at (zoomed and
// fitted) on the 96-dot reference.
double LogFontHeight(double fontHeight, double drawnPointSize, double zoom);

// Pen styles of the system (0 solid … 5 invisible, 6 inside solid); width 0 is one device dot.
QPen MakePen(long bgrColor, int style, double width);
QColor BgrColor(long bgr);

class DrawSurface {
 public:
  // Draws through `painter` on its device; `wholePixels` for the screen.
  DrawSurface(QPainter& painter, bool wholePixels);

  // Font, colour and pen members, as the picture box and the printer object have them.
  QString FontName = QStringLiteral("宋体");
  double FontSize = 9;
  bool FontBold = false;
  bool FontItalic = false;
  bool FontUnderline = false;
  bool FontStrikethru = false;
  long ForeColor = 0;
  int DrawWidth = 1;
  int DrawStyle = 0;
  double CurrentX = 0;  // twips
  double CurrentY = 0;  // twips

  // Measures in twips with the current font members.
  double TextWidth(const QString& text);
  double TextHeight(const QString& text);
  // True when the text is certainly no wider than `limit` twips, known from its characters'
  // widths one by one without laying the whole text out; false means "measure it".
  bool SurelyFits(const QString& text, double limit);
  // Draws the text with its cell's top-left at CurrentX/CurrentY in the current font and colour;
  // then CurrentX goes back to 0 and CurrentY down one line.
  void Print(const QString& text);
  // A line or a box outline between two points in twips, with DrawWidth (pixels) and DrawStyle.
  void Line(double x1, double y1, double x2, double y2);
  void Box(double x1, double y1, double x2, double y2);

  // Device-unit calls (1/96 inch).
  bool WholePixels() const { return wholePixels_; }
  // A device coordinate as the surface takes it: rounded (halves to even) on the screen.
  double Device(double units) const;
  void TextOut(double x, double y, const QString& text, const LogFont& font, long bgrColor);
  void Rectangle(double left, double top, double right, double bottom, const QPen& pen);
  void MoveLine(double x1, double y1, double x2, double y2, const QPen& pen);
  void Ellipse(double left, double top, double right, double bottom, const QPen& pen);
  // A picture stretched over the rectangle.
  void DrawImage(double x, double y, double w, double h, const QImage& image);
  // A bar or QR code given at one pixel a module: drawn unsmoothed at whole device dots a
  // module, centred in the rectangle (SymbolPlacement), so scanners read it on any device.
  void DrawSymbol(double x, double y, double w, double h, const SymbolPicture& symbol);

  // Called before anything is drawn (a printer starts its pending page there).
  std::function<void()> BeforeDraw;

  // The font as measured at 1440 dpi (twips); exposed for the renderers' LOGFONT.
  QFont MeasureFont() const;

 private:
  // The painter for the next drawing, in device dots or (by default) in device units.
  QPainter& Paint(bool deviceDots = false);
  QPainter& Outline(const QPen& pen);
  QRectF DeviceRect(double left, double top, double right, double bottom) const;
  QPen MemberPen() const;
  QFont DeviceFont(const LogFont& font);
  const QFontMetricsF& MeasureMetrics();

  QPainter& painter_;
  bool wholePixels_;
  QTransform units_;  // device units (1/96 inch) to device dots
  bool deviceDots_ = false;  // whether the painter draws in device dots now

  // A page draws run after run of texts in one font: the fonts and metrics of the last one are
  // kept, so each text is not preceded by a font look-up.
  struct MeasureKey {
    QString name;
    double size;
    bool bold, italic, underline, strikeOut;
    bool operator==(const MeasureKey&) const = default;
  };
  std::optional<MeasureKey> measureKey_;
  std::optional<QFontMetricsF> measureMetrics_;
  QHash<char16_t, double> charWidths_;  // of the measure font, for SurelyFits
  std::optional<LogFont> deviceLog_;
  QFont deviceFont_;
  double deviceAscent_ = 0;
};

// Where a symbol of `modules` (pixels of its one-module picture) lands in a target rectangle in
// device dots: k = ⌊target width ÷ modules⌋ ≥ 1 dots a module across; a square (QR) symbol takes
// the smaller k both ways, bars take the whole height. Centred in the target.
QRect SymbolPlacement(const QRectF& target, QSize modules, bool square);

// A QFont for the face and styles, hinting off, so layout scales with its size.
QFont UnhintedFont(const QString& family, bool bold, bool italic, bool underline, bool strikeOut);

}  // namespace printing
