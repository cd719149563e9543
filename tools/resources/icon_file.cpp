#include "icon_file.h"

#include <QDataStream>
#include <QFile>

namespace {

// One entry's image data: BITMAPINFOHEADER, the colour rows bottom-up in BGRA, then
// the AND mask (1 bit a pixel, rows padded to 32 bits; set where fully transparent).
QByteArray DibEntry(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width(), height = image.height();
    const int maskStride = ((width + 31) / 32) * 4;

    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint32(40) << qint32(width) << qint32(height * 2) << quint16(1) << quint16(32) << quint32(0)
        << quint32(width * height * 4 + maskStride * height) << qint32(0) << qint32(0) << quint32(0) << quint32(0);
    for (int y = height - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            out << quint8(qBlue(row[x])) << quint8(qGreen(row[x])) << quint8(qRed(row[x])) << quint8(qAlpha(row[x]));
    }
    for (int y = height - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QByteArray mask(maskStride, '\0');
        for (int x = 0; x < width; ++x)
            if (qAlpha(row[x]) == 0)
                mask[x / 8] = char(mask[x / 8] | (0x80 >> (x % 8)));
        out.writeRawData(mask.constData(), int(mask.size()));
    }
    return bytes;
}

// type 1: icon, the two words of an entry are planes and bit count;
// type 2: cursor, they are the hotspot.
bool WriteDirectory(const QString& path, quint16 type, const QList<QImage>& images, QPoint hotspot)
{
    QList<QByteArray> entries;
    for (const QImage& image : images)
        entries << DibEntry(image);

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << type << quint16(images.size());
    quint32 offset = 6 + 16 * quint32(images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        const QImage& image = images[i];
        out << quint8(image.width() >= 256 ? 0 : image.width()) << quint8(image.height() >= 256 ? 0 : image.height())
            << quint8(0) << quint8(0);
        if (type == 1)
            out << quint16(1) << quint16(32);
        else
            out << quint16(hotspot.x()) << quint16(hotspot.y());
        out << quint32(entries[i].size()) << offset;
        offset += quint32(entries[i].size());
    }
    for (const QByteArray& entry : entries)
        out.writeRawData(entry.constData(), int(entry.size()));
    return out.status() == QDataStream::Ok;
}

} // namespace

bool WriteIconFile(const QString& path, const QList<QImage>& sizes)
{
    return WriteDirectory(path, 1, sizes, {});
}

bool WriteCursorFile(const QString& path, const QImage& image, QPoint hotspot)
{
    return WriteDirectory(path, 2, {image}, hotspot);
}
