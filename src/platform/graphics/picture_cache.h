#pragma once

#include <QByteArray>
#include <QCache>
#include <QImage>
#include <QSize>
#include <QString>

#include "platform/graphics/bounded_picture.h"

namespace graphics {

// Decoded pictures, kept so that a picture drawn again and again (template thumbnails, canvas
// backgrounds, every page of a continuous print run) is decoded once. Files are known by path,
// size and modification time, so a file replaced on disk is read afresh; byte blocks by their
// content. Formats are those Qt reads (BMP, GIF, JPEG, PNG, ICO, TIFF …); anything else, such as
// a WMF or EMF file, comes back as a null image. User-interface thread only.
class PictureCache {
public:
    static PictureCache& Instance();

    // The picture whole, or (when `within` is valid and the picture is large) decoded to at most
    // `within` pixels in its own proportions, which takes far less for a large picture shown small
    // (a thumbnail). A small picture is decoded whole either way, once for every size.
    QImage Load(const QString& path, const QSize& within = QSize());
    QImage Load(const QByteArray& bytes, const QSize& within = QSize());
    // The picture whole when it takes at most `mostBytes` decoded (four bytes a pixel); a larger one
    // read at the largest of a half, a quarter or an eighth of each side that does, where its
    // decoder reads it so without holding it whole (a JPEG reads at these steps, a PNG not
    // interlaced row by row). Too large when no step fits, or the picture would be decoded whole
    // first (a BMP, a progressive JPEG holding more than the bound). Null, and not too large,
    // when the bytes are no picture.
    BoundedPicture LoadAtMost(const QString& path, qint64 mostBytes);
    BoundedPicture LoadAtMost(const QByteArray& bytes, qint64 mostBytes);
    // The picture smoothly scaled to the size, kept per picture and size.
    QImage Scaled(const QImage& picture, const QSize& size);

    void Clear();
    // Decodes and scalings actually done (not answered from the cache) since the last Clear.
    int Decodes() const { return decodes_; }
    int Scalings() const { return scalings_; }

private:
    PictureCache();
    QImage Decode(const QString& key, const QByteArray* bytes, const QString& path, const QSize& within);
    BoundedPicture DecodeAtMost(const QString& key, const QByteArray* bytes, const QString& path, qint64 mostBytes);

    QCache<QString, QImage> decoded_;
    QCache<QString, QImage> scaled_;
    int decodes_ = 0;
    int scalings_ = 0;
};

// Decodes a picture from a file or from the bytes of a picture file; null when unreadable.
QImage ReadPicture(const QString& path);
QImage ReadPicture(const QByteArray& bytes);
// The pixel size a picture's bytes declare, read from its header without decoding it where the
// format allows; invalid when the bytes are no picture or it is larger than a picture may be decoded.
QSize ReadPictureSize(const QByteArray& bytes);

// The picture as the bytes of a JPEG file (pictures stored with a template are kept this way).
QByteArray EncodeJpeg(const QImage& picture, int quality = 90);

} // namespace graphics
