#include "printing/draw_surface.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <cmath>

#include "platform/graphics/units.h"
#include "printing/symbol_picture.h"

namespace printing {
namespace {

constexpr double kUnitsPerInch = 96;  // device units: 1/96 inch, a preview pixel at 100 %

// A device that only answers metrics: 1440 dots per inch, so font metrics come out in twips.
class TwipsDevice : public QPaintDevice {
 public:
  QPaintEngine* paintEngine() const override { return nullptr; }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 1440;
      case PdmWidth:
      case PdmHeight:
        return 1440 * 20;
      case PdmDepth:
        return 32;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
      default:
        return 0;
    }
  }
};

const QPaintDevice& Twips1440() {
  static TwipsDevice device;
  return device;
}

double ToUnits(double twips) { return graphics::Twips(twips).ToPixels().value; }

}  // namespace

QColor BgrColor(long bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

QPen MakePen(long bgrColor, int style, double width) {
  QPen pen(BgrColor(bgrColor));
  pen.setWidthF(std::max(0.0, width));  // 0: one device dot on any device
  switch (style) {
    case 1: pen.setStyle(Qt::DashLine); break;
    case 2: pen.setStyle(Qt::DotLine); break;
    case 3: pen.setStyle(Qt::DashDotLine); break;
    case 4: pen.setStyle(Qt::DashDotDotLine); break;
    case 5: pen.setStyle(Qt::NoPen); break;
    default: pen.setStyle(Qt::SolidLine); break;
  }
  return pen;
}

QFont UnhintedFont(const QString& family, bool bold, bool italic, bool underline, bool strikeOut) {
  QFont font(family);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::StyleStrategy(QFont::ForceOutline | QFont::PreferAntialias));
  font.setBold(bold);
  font.setItalic(italic);
  font.setUnderline(underline);
  font.setStrikeOut(strikeOut);
  font.setKerning(false);
  return font;
}

DrawSurface::DrawSurface(QPainter& painter, bool wholePixels) : painter_(painter), wholePixels_(wholePixels) {
  QPaintDevice* device = painter.device();
  const double dpiX = device ? device->logicalDpiX() : kUnitsPerInch;
  const double dpiY = device ? device->logicalDpiY() : kUnitsPerInch;
  units_ = QTransform::fromScale(dpiX / kUnitsPerInch, dpiY / kUnitsPerInch);
  painter_.setWorldTransform(units_);
  painter_.setRenderHint(QPainter::Antialiasing, !wholePixels);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

QFont DrawSurface::MeasureFont() const {
  QFont font = UnhintedFont(FontName, FontBold, FontItalic, FontUnderline, FontStrikethru);
  font.setPointSizeF(std::max(0.01, FontSize));
  return font;
}

const QFontMetricsF& DrawSurface::MeasureMetrics() {
  MeasureKey key{FontName, FontSize, FontBold, FontItalic, FontUnderline, FontStrikethru};
  if (!measureKey_ || !(*measureKey_ == key)) {
    measureMetrics_.emplace(MeasureFont(), &Twips1440());
    measureKey_ = std::move(key);
    charWidths_.clear();
  }
  return *measureMetrics_;
}

double DrawSurface::TextWidth(const QString& text) { return MeasureMetrics().horizontalAdvance(text); }

namespace {

// Characters whose width in a laid-out text is their own width: no joining, reordering, marks
// or controls (Latin letters and signs, general punctuation, CJK punctuation, ideographs and
// full-width forms). Kerning is off in the measure font; ligatures of Latin letters are
// covered by the margin SurelyFits keeps.
bool StandsAlone(char16_t c) {
  return (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xFF) || (c >= 0x2010 && c <= 0x2027) ||
         (c >= 0x3000 && c <= 0x303F) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xFF01 && c <= 0xFF5E) ||
         (c >= 0xFFE0 && c <= 0xFFE6);
}

}  // namespace

bool DrawSurface::SurelyFits(const QString& text, double limit) {
  const QFontMetricsF& metrics = MeasureMetrics();
  double width = std::max(0.01, FontSize) * 20;  // one em of margin
  for (const QChar c : text) {
    if (!StandsAlone(c.unicode())) return false;
    auto known = charWidths_.constFind(c.unicode());
    if (known == charWidths_.cend()) known = charWidths_.insert(c.unicode(), metrics.horizontalAdvance(c));
    width += *known;
    if (width > limit) return false;
  }
  return true;
}

double DrawSurface::TextHeight(const QString& text) {
  return MeasureMetrics().height() * (text.count(QLatin1Char('\n')) + 1);
}

double DrawSurface::Device(double units) const { return wholePixels_ ? std::nearbyint(units) : units; }

QPainter& DrawSurface::Paint(bool deviceDots) {
  if (BeforeDraw) BeforeDraw();
  if (deviceDots_ != deviceDots) {
    painter_.setWorldTransform(deviceDots ? QTransform() : units_);
    deviceDots_ = deviceDots;
  }
  return painter_;
}

QFont DrawSurface::DeviceFont(const LogFont& log) {
  QFont font = UnhintedFont(log.FaceName, log.Weight >= 600, log.Italic, log.Underline, log.StrikeOut);
  double em = std::abs(log.Height);
  if (log.Height > 0) {
    // A positive height is the character cell: take the em that gives that cell.
    QFont probe = font;
    probe.setPointSizeF(72);  // 1440 twips of em at 1440 dpi
    const double cell = QFontMetricsF(probe, &Twips1440()).height();
    if (cell > 0) em = log.Height * 1440.0 / cell;
  }
  if (em <= 0) em = 16;
  // Point size that gives `em` device units (1/96 inch) on paper: the font is set in the
  // device's own dots.
  font.setPointSizeF(em * 72.0 / kUnitsPerInch);
  if (log.Width > 0) {
    QFont probe = font;
    probe.setPointSizeF(em * 72.0 / kUnitsPerInch);  // em × 15 twips at 1440 dpi
    const double average = QFontMetricsF(probe, &Twips1440()).averageCharWidth() / 15;
    if (average > 0) font.setStretch(std::clamp(int(std::lround(log.Width / average * 100)), 1, 4000));
  }
  return font;
}

void DrawSurface::TextOut(double x, double y, const QString& text, const LogFont& log, long bgrColor) {
  QString shown = text;
  shown.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
  if (shown.isEmpty()) return;
  // Text is set in device dots, not under the 1/96-inch scale: a PDF writer sizes a font in
  // whole units of the space it is drawn in (a 10-point font 13 units of 1/96 inch instead of
  // 13.3, every text 2.5 % narrow) and writes the scale again with each text.
  QPainter& p = Paint(true);
  if (!deviceLog_ || !(*deviceLog_ == log)) {
    deviceFont_ = DeviceFont(log);
    deviceAscent_ = QFontMetricsF(deviceFont_, p.device()).ascent();  // device dots
    deviceLog_ = log;
  }
  const QPointF at = units_.map(QPointF(Device(x), Device(y)));
  const double ascent = deviceAscent_;
  // Font and pen stay set after the text, so a run of texts in one font sets it once: setting a
  // font on a painter makes a new font of it each time, looked up again at the next text. Every
  // other drawing call sets its own pen.
  if (p.font() != deviceFont_) p.setFont(deviceFont_);
  p.setPen(BgrColor(bgrColor));
  if (log.Escapement == 0) {
    p.drawText(QPointF(at.x(), at.y() + ascent), shown);
    return;
  }
  p.save();
  p.translate(at);
  p.rotate(-log.Escapement / 10.0);
  p.drawText(QPointF(0, ascent), shown);
  p.restore();
}

QPainter& DrawSurface::Outline(const QPen& pen) {
  QPainter& p = Paint();
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  return p;
}

QRectF DrawSurface::DeviceRect(double left, double top, double right, double bottom) const {
  return QRectF(QPointF(Device(left), Device(top)), QPointF(Device(right), Device(bottom)));
}

void DrawSurface::Rectangle(double left, double top, double right, double bottom, const QPen& pen) {
  Outline(pen).drawRect(DeviceRect(left, top, right, bottom));
}

void DrawSurface::MoveLine(double x1, double y1, double x2, double y2, const QPen& pen) {
  Outline(pen).drawLine(QPointF(Device(x1), Device(y1)), QPointF(Device(x2), Device(y2)));
}

void DrawSurface::Ellipse(double left, double top, double right, double bottom, const QPen& pen) {
  Outline(pen).drawEllipse(DeviceRect(left, top, right, bottom));
}

void DrawSurface::DrawImage(double x, double y, double w, double h, const QImage& image) {
  if (image.isNull()) return;
  Paint().drawImage(QRectF(Device(x), Device(y), Device(w), Device(h)), image);
}

QRect SymbolPlacement(const QRectF& target, QSize modules, bool square) {
  if (modules.isEmpty() || target.isEmpty()) return {};
  // Whole device dots a module, at least one: the symbol may come out smaller than its
  // rectangle (centred in it), or larger only where one dot a module does not fit.
  int dotsX = std::max(1, int(std::floor(target.width() / modules.width())));
  int dotsY = std::max(1, int(std::floor(target.height() / modules.height())));
  if (square) dotsX = dotsY = std::min(dotsX, dotsY);
  const int width = dotsX * modules.width();
  const int height = square ? dotsY * modules.height() : std::max(modules.height(), int(std::round(target.height())));
  const int left = int(std::round(target.left() + (target.width() - width) / 2));
  const int top = int(std::round(target.top() + (target.height() - height) / 2));
  return QRect(left, top, width, height);
}

namespace {

// A bar code's captions on its placed bars: each at its place in the picture's pixels, set in the
// caption font at the smaller of the two scales, so the digits keep their shape and print as
// sharp as any text.
void DrawCaptions(QPainter& p, const QRect& placed, const SymbolPicture& symbol) {
  const SymbolPicture::Captions& captions = symbol.captions();
  if (captions.lines.empty()) return;
  const double sx = double(placed.width()) / symbol.image().width();
  const double sy = double(placed.height()) / symbol.image().height();
  QFont font = captions.font;
  // The picture was laid out at the screen's resolution: its pixels are the unit here.
  static const double pictureDpi = QImage(1, 1, QImage::Format_Mono).logicalDpiY();
  const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * pictureDpi / 72;
  font.setPointSizeF(pixels * 72 / p.device()->logicalDpiY());
  p.setFont(font);
  p.setPen(captions.colour);
  const QFontMetricsF metrics(font, p.device());
  for (const codes::Caption& caption : captions.lines) {
    const QString text = QString::fromStdString(caption.text);
    p.save();
    p.translate(placed.left() + caption.x * sx, placed.top() + caption.y * sy);
    p.scale(std::min(sx, sy), std::min(sx, sy));
    p.drawText(QPointF(caption.centred ? -metrics.horizontalAdvance(text) / 2 : 0, metrics.ascent()), text);
    p.restore();
  }
}

}  // namespace

void DrawSurface::DrawSymbol(double x, double y, double w, double h, const SymbolPicture& symbol) {
  if (symbol.image().isNull()) return;
  QPainter& p = Paint(true);
  const QRect placed = SymbolPlacement(units_.mapRect(QRectF(x, y, w, h)), symbol.image().size(), symbol.square());
  if (placed.isEmpty()) return;
  p.save();
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  p.setRenderHint(QPainter::LosslessImageRendering, true);  // a PDF writer would try JPEG otherwise
  p.drawImage(placed, symbol.image());
  DrawCaptions(p, placed, symbol);
  p.restore();
}

void DrawSurface::Print(const QString& text) {
  LogFont log;
  log.Height = -FontSize * kUnitsPerInch / 72.0;
  log.Weight = FontBold ? 700 : 400;
  log.Italic = FontItalic;
  log.Underline = FontUnderline;
  log.StrikeOut = FontStrikethru;
  log.FaceName = FontName;
  TextOut(ToUnits(CurrentX), ToUnits(CurrentY), text, log, ForeColor);
  CurrentY += TextHeight(text);
  CurrentX = 0;
}

// The pen of the picture-box members: DrawWidth pixels wide (1 is one device dot), any style but
// solid one dot wide.
QPen DrawSurface::MemberPen() const { return MakePen(ForeColor, DrawStyle, DrawStyle > 0 ? 0 : DrawWidth - 1); }

void DrawSurface::Line(double x1, double y1, double x2, double y2) {
  MoveLine(ToUnits(x1), ToUnits(y1), ToUnits(x2), ToUnits(y2), MemberPen());
}

void DrawSurface::Box(double x1, double y1, double x2, double y2) {
  Rectangle(ToUnits(x1), ToUnits(y1), ToUnits(x2), ToUnits(y2), MemberPen());
}

double LogFontHeight(double fontHeight, double drawnPointSize, double zoom) {
  return fontHeight != 0 ? fontHeight * zoom : -drawnPointSize * 96.0 / 72.0;
}

}  // namespace printing
