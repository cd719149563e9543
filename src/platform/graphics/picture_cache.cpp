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
#include "platform/graphics/bounded_picture.h"
#include "platform/graphics/picture_bounds.h"
#include "platform/graphics/picture_header.h"

namespace graphics {

namespace {

constexpr int kDecodedBudgetKb = 256 * 1024;
constexpr int kScaledBudgetKb = 128 * 1024;

int CostKb(const QImage& image) { return int(std::max<qsizetype>(1, image.sizeInBytes() / 1024)); }

// Decodes the picture the device holds, whole when `within` is invalid (once its header shows that
// it may be), else to at most `within`; `format` (a file's suffix) is tried first, then what the
// bytes say.
QImage ReadFrom(QIODevice& device, const QSize& within, const QByteArray& format = {})
{
    if (within.isValid())
        return DecodeWithin(device, within, kMaxPictureBytes, kMaxPictureBytes, format).image;
    const PictureHeader header = ReadPictureHeader(device, format);
    if (!MayDecodeWhole(header))
        return {};
    QImageReader reader(&device, format);
    // The decoder may take what the header declares at eight bytes a pixel (16-bit colour with
    // alpha), and no more: a picture hiding a larger one is not decoded.
    const QImage image = ReadBounded(reader, qint64(header.size.width()) * header.size.height() * 8);
    if (image.width() > header.size.width() || image.height() > header.size.height())
        return {};
    return image;
}

QImage ReadFile(const QString& path, const QSize& within)
{
    // A database this program has open is no picture, and a reader's descriptor would drop its locks.
    if (data::IsHeldFile(path))
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ReadFrom(file, within, QFileInfo(path).suffix().toLower().toLatin1());
}

QImage ReadBytes(const QByteArray& bytes, const QSize& within)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadFrom(buffer, within);
}

PictureHeader HeaderOfFile(const QString& path)
{
    QFile file(path);
    if (data::IsHeldFile(path) || !file.open(QIODevice::ReadOnly))
        return {};
    return ReadPictureHeader(file, QFileInfo(path).suffix().toLower().toLatin1());
}

PictureHeader HeaderOfBytes(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadPictureHeader(buffer);
}

// Whether the picture takes little decoded whole (a sheet scanned at 150 dpi and less).
bool IsSmall(const PictureHeader& header)
{
    constexpr qint64 kSmallPictureBytes = 16 * 1024 * 1024;
    return header.size.isValid() && header.heldBytes >= 0 && header.heldBytes <= kSmallPictureBytes &&
           qint64(header.size.width()) * header.size.height() * 4 <= kSmallPictureBytes;
}

// The picture read at 1/step of each side, rounded down (a JPEG decoder asked for that reads the
// step rounded up and trims it); null when unreadable, too large when the decoder gave more.
BoundedPicture ReadStep(QIODevice& device, const QSize& whole, int step, const QByteArray& format = {})
{
    const QSize at(whole.width() / step, whole.height() / step);
    QImageReader reader(&device, format);
    reader.setScaledSize(at);
    // The decoder reads the step rounded up, before trimming it to `at`.
    const qint64 readBytes = qint64((whole.width() + step - 1) / step) * ((whole.height() + step - 1) / step) * 4;
    BoundedPicture read{ReadBounded(reader, readBytes)};
    if (read.image.width() > at.width() || read.image.height() > at.height())
        return {QImage(), true};
    return read;
}

BoundedPicture ReadFileStep(const QString& path, const QSize& whole, int step)
{
    QFile file(path);
    if (data::IsHeldFile(path) || !file.open(QIODevice::ReadOnly))
        return {};
    return ReadStep(file, whole, step, QFileInfo(path).suffix().toLower().toLatin1());
}

BoundedPicture ReadBytesStep(const QByteArray& bytes, const QSize& whole, int step)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadStep(buffer, whole, step);
}

QString WithinKey(const QSize& within)
{
    return within.isValid() ? QStringLiteral("|within %1x%2").arg(within.width()).arg(within.height()) : QString();
}

// A file known by its path, size and modification time; bytes by their content.
QString FileKey(const QFileInfo& info)
{
    return QStringLiteral("file:%1|%2|%3")
        .arg(info.absoluteFilePath(), QString::number(info.size()),
             QString::number(info.lastModified().toMSecsSinceEpoch()));
}

QString BytesKey(const QByteArray& bytes)
{
    return QStringLiteral("bytes:%1|%2")
        .arg(QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex()))
        .arg(bytes.size());
}

} // namespace

QImage ReadPicture(const QString& path) { return ReadFile(path, QSize()); }

QImage ReadPicture(const QByteArray& bytes) { return ReadBytes(bytes, QSize()); }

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

QImage PictureCache::Decode(const QString& key, const QByteArray* bytes, const QString& path, const QSize& within)
{
    if (const QImage* whole = decoded_.object(key))
        return *whole;
    // A small picture is decoded whole, once for every size it is drawn at (a window resized
    // draws its thumbnails again at other sizes); a large one only to the size it is shown.
    const QString boundKey = key + WithinKey(within);
    if (within.isValid()) {
        if (const QImage* bound = decoded_.object(boundKey))
            return *bound;
        if (IsSmall(bytes ? HeaderOfBytes(*bytes) : HeaderOfFile(path)))
            return Decode(key, bytes, path, QSize());
    }
    ++decodes_;
    QImage image = bytes ? ReadBytes(*bytes, within) : ReadFile(path, within);
    // Unreadable pictures are remembered too, so a bad file is not decoded on every redraw.
    decoded_.insert(boundKey, new QImage(image), CostKb(image));
    return image;
}

BoundedPicture PictureCache::DecodeAtMost(const QString& key, const QByteArray* bytes, const QString& path,
                                          qint64 mostBytes)
{
    const PictureHeader header = bytes ? HeaderOfBytes(*bytes) : HeaderOfFile(path);
    if (HasTooManyScans(header))
        return {QImage(), true, true};
    const QSize size = header.size;
    if (!size.isValid() || size.isEmpty())
        return {};
    if (qint64(size.width()) * size.height() * 4 <= mostBytes)
        return {Decode(key, bytes, path, QSize())};
    // A progressive JPEG holds a coefficient of every block of the whole picture at any step.
    if (!header.readsInRows || header.heldBytes < 0 || header.heldBytes > mostBytes)
        return {QImage(), true};
    for (const int step : {2, 4, 8}) {
        const qint64 stepBytes = qint64(size.width() / step) * (size.height() / step) * 4;
        if (stepBytes <= 0)
            break;
        if (stepBytes > mostBytes)
            continue;
        const QString stepKey = key + QStringLiteral("|step %1").arg(step);
        if (const QImage* hit = decoded_.object(stepKey))
            return {*hit};
        ++decodes_;
        BoundedPicture read = bytes ? ReadBytesStep(*bytes, size, step) : ReadFileStep(path, size, step);
        if (!read.tooLarge)
            decoded_.insert(stepKey, new QImage(read.image), CostKb(read.image));
        return read;
    }
    return {QImage(), true};
}

BoundedPicture PictureCache::LoadAtMost(const QString& path, qint64 mostBytes)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    return DecodeAtMost(FileKey(info), nullptr, path, mostBytes);
}

BoundedPicture PictureCache::LoadAtMost(const QByteArray& bytes, qint64 mostBytes)
{
    if (bytes.isEmpty())
        return {};
    return DecodeAtMost(BytesKey(bytes), &bytes, {}, mostBytes);
}

QImage PictureCache::Load(const QString& path, const QSize& within)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    return Decode(FileKey(info), nullptr, path, within);
}

QImage PictureCache::Load(const QByteArray& bytes, const QSize& within)
{
    if (bytes.isEmpty())
        return {};
    return Decode(BytesKey(bytes), &bytes, {}, within);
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
