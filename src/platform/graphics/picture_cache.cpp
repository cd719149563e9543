#include "platform/graphics/picture_cache.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>

#include "platform/data/held_files.h"
#include "platform/graphics/picture_header.h"

namespace graphics {

namespace {

constexpr int kDecodedBudgetKb = 256 * 1024;
constexpr int kScaledBudgetKb = 128 * 1024;

int CostKb(const QImage& image) { return int(std::max<qsizetype>(1, image.sizeInBytes() / 1024)); }

// Decodes the picture the device holds, once its header shows that it may be decoded whole;
// `format` (a file's suffix) is tried first, then what the bytes say.
QImage ReadFrom(QIODevice& device, const QByteArray& format = {})
{
    if (!MayDecodeWhole(ReadPictureHeader(device, format)))
        return {};
    QImageReader reader(&device, format);
    return reader.read();
}

} // namespace

QImage ReadPicture(const QString& path)
{
    // A database this program has open is no picture, and a reader's descriptor would drop its locks.
    if (data::IsHeldFile(path))
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ReadFrom(file, QFileInfo(path).suffix().toLower().toLatin1());
}

QImage ReadPicture(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadFrom(buffer);
}

QSize ReadPictureSize(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const PictureHeader header = ReadPictureHeader(buffer);
    return MayDecodeWhole(header) ? header.size : QSize();
}

QByteArray EncodeJpeg(const QImage& picture, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(quality);
    // JPEG has no transparency: flatten onto white as a printed page would show it.
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        painter.drawImage(0, 0, picture);
    }
    if (!writer.write(flat))
        return {};
    return bytes;
}

PictureCache::PictureCache()
{
    decoded_.setMaxCost(kDecodedBudgetKb);
    scaled_.setMaxCost(kScaledBudgetKb);
}

PictureCache& PictureCache::Instance()
{
    static PictureCache cache;
    return cache;
}

QImage PictureCache::Decode(const QString& key, const QByteArray* bytes, const QString& path)
{
    if (const QImage* hit = decoded_.object(key))
        return *hit;
    ++decodes_;
    QImage image = bytes ? ReadPicture(*bytes) : ReadPicture(path);
    // Unreadable pictures are remembered too, so a bad file is not decoded on every redraw.
    decoded_.insert(key, new QImage(image), CostKb(image));
    return image;
}

QImage PictureCache::Load(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    const QString key = QStringLiteral("file:%1|%2|%3")
                            .arg(info.absoluteFilePath(), QString::number(info.size()),
                                 QString::number(info.lastModified().toMSecsSinceEpoch()));
    return Decode(key, nullptr, path);
}

QImage PictureCache::Load(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    const QString key = QStringLiteral("bytes:%1|%2")
                            .arg(QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex()))
                            .arg(bytes.size());
    return Decode(key, &bytes, {});
}

QImage PictureCache::Scaled(const QImage& picture, const QSize& size)
{
    if (picture.isNull() || size.isEmpty())
        return {};
    if (picture.size() == size)
        return picture;
    const QString key = QStringLiteral("%1|%2x%3").arg(picture.cacheKey()).arg(size.width()).arg(size.height());
    if (const QImage* hit = scaled_.object(key))
        return *hit;
    ++scalings_;
    QImage image = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled_.insert(key, new QImage(image), CostKb(image));
    return image;
}

void PictureCache::Clear()
{
    decoded_.clear();
    scaled_.clear();
    decodes_ = 0;
    scalings_ = 0;
}

} // namespace graphics
