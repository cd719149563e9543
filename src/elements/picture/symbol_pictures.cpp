#include "elements/picture/symbol_pictures.h"

#include <QFontMetrics>

#include <algorithm>
#include <span>

#include "platform/graphics/picture_bounds.h"

namespace elements {

namespace {

// Each dark module of a linear symbol: its pixel column and the first and last rows of its bar,
// inside `inside`.
template <class Bar>
void ForEachBar(const codes::LinearSymbol& symbol, const QRect& inside, Bar bar)
{
    for (size_t i = 0; i < symbol.modules.size(); ++i) {
        const int x = symbol.firstColumn + int(i);
        if (symbol.modules[i] != '1' || x < inside.left() || x > inside.right())
            continue;
        const int extra = symbol.IsGuard(i) ? symbol.guardExtension : 0;
        bar(x, std::max(symbol.barTop, 0), std::min(symbol.barTop + symbol.barHeight + extra - 1, inside.bottom()));
    }
}

// Black is bit 0 and white bit 1: the colour table a PDF writer takes for a one-bit picture.
QImage WhiteOneBitPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_Mono);
    picture.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    picture.fill(1);
    return picture;
}

// Rows of a picture written straight: QImage::scanLine checks for sharing at every call, which
// costs more than the pixel it returns.
class Rows {
public:
    explicit Rows(QImage& picture) : bits_(picture.bits()), stride_(picture.bytesPerLine()) {}
    uchar* operator[](int y) const { return bits_ + qsizetype(y) * stride_; }

private:
    uchar* bits_;
    qsizetype stride_;
};

void SetBlack(const Rows& rows, int x, int y)
{
    rows[y][x >> 3] &= uchar(~(0x80 >> (x & 7)));
}

} // namespace

QImage MatrixToPicture(const codes::ModuleMatrix& modules, int left, int top, int right, int bottom)
{
    // Margins come from the template and may be anything: the sums are judged before any int holds them.
    const qint64 wide = qint64(modules.size) + left + right;
    const qint64 high = qint64(modules.size) + top + bottom;
    if (!graphics::IsAllowedPictureSize(wide, high))
        return {};
    const int width = int(wide);
    const int height = int(high);
    QImage picture(width, height, QImage::Format_RGB32);
    if (picture.isNull())
        return {};
    picture.fill(Qt::white);
    const QRgb black = qRgb(0, 0, 0);
    const Rows rows(picture);
    for (int y = 0; y < modules.size; ++y) {
        const int py = y + top;
        if (py < 0 || py >= height)
            continue;
        auto* row = reinterpret_cast<QRgb*>(rows[py]);
        for (int x = 0; x < modules.size; ++x) {
            const int px = x + left;
            if (px >= 0 && px < width && modules.at(x, y))
                row[px] = black;
        }
    }
    return picture;
}

QImage MakeQRPicture(codes::clsQRCode& encoder, const QByteArray& data, int length, int version, int level,
                     int mask, int quietZone, codes::qr::KanjiMode kanji)
{
    length = std::clamp(length, 0, int(data.size()));
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(data.constData()), size_t(length));
    const auto symbol = encoder.MakeQRSymbol(bytes, version, level, mask, kanji);
    if (!symbol)
        return {};
    return MatrixToPicture(symbol->modules, quietZone, quietZone, quietZone, quietZone);
}

bool LinearSymbolPictureAllowed(const codes::LinearSymbol& symbol, const QFont& font)
{
    return !symbol.empty() && graphics::IsAllowedPictureSize(symbol.width, symbol.Height(QFontMetrics(font).height()));
}

QImage LinearSymbolPicture(const codes::LinearSymbol& symbol, const QFont& font, const QColor& textColor)
{
    if (!LinearSymbolPictureAllowed(symbol, font))
        return {};
    const QFontMetrics metrics(font);
    QImage picture(symbol.width, symbol.Height(metrics.height()), QImage::Format_RGB32);
    if (picture.isNull())
        return {};
    picture.fill(Qt::white);
    // One pixel column a module: the dark ones are set straight in the white picture (a painter
    // call a module costs more than the whole rest of a symbol).
    const Rows rows(picture);
    ForEachBar(symbol, picture.rect(), [&](int x, int top, int bottom) {
        for (int y = top; y <= bottom; ++y)
            reinterpret_cast<QRgb*>(rows[y])[x] = qRgb(0, 0, 0);
    });
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(textColor);
    for (const codes::Caption& caption : symbol.captions) {
        const QString text = QString::fromStdString(caption.text);
        const double left = caption.centred ? caption.x - metrics.horizontalAdvance(text) / 2.0 : caption.x;
        painter.drawText(QPointF(left, caption.y + metrics.ascent()), text);
    }
    return picture;
}

void DrawSymbolPicture(QPainter& painter, const QImage& symbol, const QRect& target)
{
    if (symbol.isNull() || target.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, symbol);
    painter.restore();
}

QImage OneBitPicture(const QImage& picture)
{
    if (picture.isNull())
        return {};
    QImage bits = WhiteOneBitPicture(picture.width(), picture.height());
    const Rows rows(bits);
    // Read as QImage::pixel reads: unpremultiplied ARGB, whatever the format.
    const bool direct = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32;
    const QImage colours = direct ? picture : picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < colours.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(colours.constScanLine(y));
        for (int x = 0; x < colours.width(); ++x)
            if (qGray(line[x]) < 128)
                SetBlack(rows, x, y);
    }
    return bits;
}

QImage LinearSymbolBars(const codes::LinearSymbol& symbol, int captionHeight)
{
    if (symbol.empty() || symbol.width <= 0)
        return {};
    QImage bars = WhiteOneBitPicture(symbol.width, symbol.Height(captionHeight));
    const Rows rows(bars);
    ForEachBar(symbol, bars.rect(), [&](int x, int top, int bottom) {
        for (int y = top; y <= bottom; ++y)
            SetBlack(rows, x, y);
    });
    return bars;
}

} // namespace elements
