#include "platform/graphics/picture_cache.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>

#include "platform/data/held_files.h"
#include "platform/graphics/picture_bounds.h"

namespace graphics {

namespace {

constexpr int kDecodedBudgetKb = 256 * 1024;
constexpr int kScaledBudgetKb = 128 * 1024;

int CostKb(const QImage& image) { return int(std::max<qsizetype>(1, image.sizeInBytes() / 1024)); }

// Qt refuses to decode a picture of more than 128 MB by default, which a background scanned at
// 600 dpi exceeds (A3 is 7016 x 9921 pixels, 266 MB at 32 bits a pixel). The limit is raised to
// that and no further: a picture claiming more stays unreadable.
constexpr int kAllocationLimitMb = int(kMaxPictureBytes / (1024 * 1024));

QImage ReadFrom(QImageReader& reader)
{
    static const bool limitSet = [] {
        QImageReader::setAllocationLimit(kAllocationLimitMb);
        return true;
    }();
    Q_UNUSED(limitSet);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    return image;
}

// Runs read on a reader over bytes held in memory; none gives the empty result.
template <typename Result, typename Read>
Result WithReader(const QByteArray& bytes, Result none, Read read)
{
    if (bytes.isEmpty())
        return none;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return read(reader);
}

} // namespace

QImage ReadPicture(const QString& path)
{
    // A database this program has open is no picture, and a reader's descriptor would drop its locks.
    if (data::IsHeldFile(path))
        return {};
    QImageReader reader(path);
    return ReadFrom(reader);
}

QImage ReadPicture(const QByteArray& bytes)
{
    return WithReader(bytes, QImage(), [](QImageReader& reader) { return ReadFrom(reader); });
}

QSize ReadPictureSize(const QByteArray& bytes)
{
    const QSize size = WithReader(bytes, QSize(), [](QImageReader& reader) { return reader.size(); });
    if (!size.isValid()) {
        // A format that tells its size only when decoded, or no picture at all.
        const QImage picture = ReadPicture(bytes);
        return picture.isNull() ? QSize() : picture.size();
    }
    if (qint64(size.width()) * size.height() * 4 > kMaxPictureBytes)
        return {};
    return size;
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
