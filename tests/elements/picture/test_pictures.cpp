#include "test_pictures.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>

namespace test_pictures {

QImage Solid(int width, int height, const QColor& colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QImage Quartered(int width, int height)
{
    QImage image = Solid(width, height, Qt::yellow);
    QPainter p(&image);
    p.fillRect(0, 0, width / 2, height / 2, Qt::red);
    p.fillRect(width / 2, 0, width - width / 2, height / 2, Qt::green);
    p.fillRect(0, height / 2, width / 2, height - height / 2, Qt::blue);
    return image;
}

QByteArray Encoded(const QImage& picture, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

QString Save(const QImage& picture, const QString& folder, const QString& name)
{
    const QString path = folder + "/" + name;
    picture.save(path);
    return path;
}

QByteArray MetafileBytes()
{
    // Placeable header (key 9AC6CDD7), then a standard header with no records.
    return QByteArray::fromHex("d7cdc69a0000000000006400640060000000000000e0"
                               "0100090000030c00000000000300000000000300000000000000");
}

QString OutputFolder()
{
    const QString folder = QStringLiteral(VD_TEST_OUTPUT_DIR "/elements_picture");
    QDir().mkpath(folder);
    return folder;
}

QRect PaintedArea(const QImage& image, const QColor& background)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const QRgb bg = background.rgb();
    QRect area;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            if (rgb.pixel(x, y) != bg)
                area |= QRect(x, y, 1, 1);
    return area;
}

} // namespace test_pictures
