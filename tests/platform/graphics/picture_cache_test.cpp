#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QThread>
#include <cstring>
#include <thread>

#include "platform/graphics/bounded_picture.h"
#include "platform/graphics/picture_bounds.h"
#include "platform/graphics/picture_cache.h"
#include "platform/graphics/picture_header.h"
#include "support/flat_jpeg.h"
#include "support/held_gate.h"
#include "support/icon_holding.h"
#include "support/interface_pause.h"
#include "support/load_factor.h"
#include "support/scan_heavy_jpeg.h"

using graphics::PictureCache;

namespace {

QByteArray Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QImage Solid(int w, int h, Qt::GlobalColor colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

class PictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override { PictureCache::Instance().Clear(); }
    PictureCache& cache = PictureCache::Instance();
    QTemporaryDir folder;
};

} // namespace

TEST_F(PictureCacheTest, FileIsDecodedOnceUntilItChanges)
{
    const QString path = folder.path() + "/p.png";
    ASSERT_TRUE(Solid(30, 20, Qt::red).save(path));
    EXPECT_EQ(cache.Load(path).size(), QSize(30, 20));
    EXPECT_EQ(cache.Load(path).size(), QSize(30, 20));
    EXPECT_EQ(cache.Decodes(), 1);

    // A replaced file of another size is read afresh.
    ASSERT_TRUE(Solid(64, 48, Qt::blue).save(path));
    EXPECT_EQ(cache.Load(path).size(), QSize(64, 48));
    EXPECT_EQ(cache.Decodes(), 2);
}

TEST_F(PictureCacheTest, BytesAreKnownByContent)
{
    const QByteArray a = Png(Solid(10, 10, Qt::red));
    const QByteArray b = Png(Solid(11, 10, Qt::red));
    EXPECT_EQ(cache.Load(a).size(), QSize(10, 10));
    EXPECT_EQ(cache.Load(QByteArray(a)).size(), QSize(10, 10));
    EXPECT_EQ(cache.Load(b).size(), QSize(11, 10));
    EXPECT_EQ(cache.Decodes(), 2);
}

TEST_F(PictureCacheTest, UnreadablePicturesAreNullAndRemembered)
{
    const QByteArray metafile = QByteArray::fromHex("d7cdc69a0000000000006400640060000000000000e0");
    EXPECT_TRUE(cache.Load(metafile).isNull());
    EXPECT_TRUE(cache.Load(metafile).isNull());
    EXPECT_EQ(cache.Decodes(), 1);
    EXPECT_TRUE(cache.Load(QByteArray()).isNull());
    EXPECT_TRUE(cache.Load(folder.path() + "/none.png").isNull());
    EXPECT_TRUE(cache.Load(folder.path()).isNull()); // a folder is no picture
}

TEST_F(PictureCacheTest, ScaledCopiesAreKeptPerSize)
{
    const QImage picture = cache.Load(Png(Solid(100, 50, Qt::green)));
    EXPECT_EQ(cache.Scaled(picture, {50, 25}).size(), QSize(50, 25));
    EXPECT_EQ(cache.Scaled(picture, {50, 25}).size(), QSize(50, 25));
    EXPECT_EQ(cache.Scaled(picture, {20, 10}).size(), QSize(20, 10));
    EXPECT_EQ(cache.Scalings(), 2);
    EXPECT_EQ(cache.Scaled(picture, {100, 50}).cacheKey(), picture.cacheKey()); // own size: no copy
    EXPECT_TRUE(cache.Scaled(picture, {0, 10}).isNull());
}

TEST_F(PictureCacheTest, ReadsAHandMadeGif)
{
    // GIF89a, 2 x 1 pixels, a two-colour table (black, white), LZW data for pixels 0 and 1.
    const QByteArray gif = QByteArray::fromHex("47494638396102000100800000000000ffffff"
                                               "2c0000000002000100000202440a003b");
    ASSERT_TRUE(QImageReader::supportedImageFormats().contains("gif"));
    const QImage image = graphics::ReadPicture(gif);
    ASSERT_EQ(image.size(), QSize(2, 1));
    EXPECT_EQ(qGray(image.pixel(0, 0)), 0);
    EXPECT_EQ(qGray(image.pixel(1, 0)), 255);
}

TEST_F(PictureCacheTest, JpegReencoding)
{
    QImage picture(40, 30, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    const QByteArray jpeg = graphics::EncodeJpeg(picture, 85);
    ASSERT_TRUE(jpeg.startsWith("\xFF\xD8"));
    const QImage back = graphics::ReadPicture(jpeg);
    ASSERT_EQ(back.size(), QSize(40, 30));
    EXPECT_GT(qGray(back.pixel(20, 15)), 245); // transparency flattened onto white
}

namespace {

// A PNG whose header claims `width` x `height` pixels over the data of a 1 x 1 picture of
// `format` (RGB32 is written as 8-bit RGB, Grayscale8 as 8-bit grey).
QByteArray PngClaiming(int width, int height, QImage::Format format = QImage::Format_RGB32, bool interlaced = false)
{
    QByteArray bytes = Png(Solid(1, 1, Qt::black).convertToFormat(format));
    // IHDR follows the 8-byte signature: length (4), "IHDR" (4), width (4), height (4), depth,
    // colour type, compression, filter, interlace (a byte each), CRC (4).
    const int data = 8 + 8;
    for (int i = 0; i < 4; ++i) {
        bytes[data + i] = char((width >> (24 - 8 * i)) & 0xFF);
        bytes[data + 4 + i] = char((height >> (24 - 8 * i)) & 0xFF);
    }
    bytes[data + 12] = char(interlaced ? 1 : 0);
    quint32 crc = 0xFFFFFFFFu;  // CRC-32 of the chunk type and data, as PNG keeps it
    for (int i = 12; i < 12 + 4 + 13; ++i) {
        crc ^= quint8(bytes[i]);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xFFFFFFFFu;
    for (int i = 0; i < 4; ++i)
        bytes[29 + i] = char((crc >> (24 - 8 * i)) & 0xFF);
    return bytes;
}

} // namespace

TEST(PictureLimits, AScanAt600DpiIsReadAndAnythingFarBeyondStaysUnreadable)
{
    // A grey scan of 5800 x 5800 pixels: beyond Qt's default of 128 MB once decoded to 32 bits.
    QImage grey(5800, 5800, QImage::Format_Grayscale8);
    grey.fill(200);
    const QImage read = graphics::ReadPicture(Png(grey));
    EXPECT_EQ(read.size(), QSize(5800, 5800));

    struct Case {
        QSize claimed;
        QSize size;  // what ReadPictureSize gives
    };
    const Case cases[] = {
        {QSize(7016, 9921), QSize(7016, 9921)},  // A3 at 600 dpi
        {QSize(9921, 7016), QSize(9921, 7016)},  // the same, landscape
        {QSize(12000, 12000), QSize()},
        {QSize(100000, 100000), QSize()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.claimed.width() << "x" << c.claimed.height());
        EXPECT_EQ(graphics::ReadPictureSize(PngClaiming(c.claimed.width(), c.claimed.height())), c.size);
    }
    EXPECT_TRUE(graphics::ReadPicture(PngClaiming(12000, 12000)).isNull());
    EXPECT_FALSE(graphics::ReadPictureSize(QByteArray("no picture")).isValid());
}

namespace {

graphics::PictureHeader HeaderOf(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return graphics::ReadPictureHeader(buffer);
}

} // namespace

// What a decoder holds for a picture is known from its header: libjpeg keeps two bytes for every
// sample of a JPEG that comes in more than one scan, whatever size it is read at.
TEST(PictureHeaders, TellWhatTheDecoderHoldsBeforeDecoding)
{
    using test_support::FlatJpeg;
    using test_support::JpegShape;
    struct Case {
        const char* what;
        QByteArray bytes;
        QSize size;
        bool readsInRows;
        qint64 heldBytes;
    };
    const Case cases[] = {
        {"a progressive grey JPEG keeps 2,500 x 2,500 blocks of 64 two-byte coefficients",
         FlatJpeg(20000, 20000, {.progressive = true}), QSize(20000, 20000), true, 800'000'000},
        {"a progressive colour JPEG at 4:4:4 keeps three samples a pixel", FlatJpeg(8000, 8000, {.progressive = true, .components = 3}),
         QSize(8000, 8000), true, 384'000'000},
        {"at 4:2:0 the two colour components have a quarter of the samples each",
         FlatJpeg(1600, 1200, {.progressive = true, .components = 3, .lumaSampling = 2}), QSize(1600, 1200), true, 5'760'000},
        {"a baseline JPEG in one scan is read a row of blocks at a time", FlatJpeg(20000, 20000), QSize(20000, 20000), true, 0},
        {"so is a colour one", FlatJpeg(1600, 1200, {.components = 3, .lumaSampling = 2}), QSize(1600, 1200), true, 0},
        {"a baseline JPEG with a scan for each component is held whole",
         FlatJpeg(1000, 1000, {.components = 3, .scanPerComponent = true}), QSize(1000, 1000), true, 6'000'000},
        {"an 8-bit RGB PNG is read in rows", PngClaiming(8000, 8000), QSize(8000, 8000), true, 0},
        {"a grey PNG is decoded whole", PngClaiming(8000, 8000, QImage::Format_Grayscale8), QSize(8000, 8000), false, 0},
        {"an interlaced PNG is decoded whole", PngClaiming(8000, 8000, QImage::Format_RGB32, true), QSize(8000, 8000), false, 0},
        {"no picture declares no size", QByteArray("no picture"), QSize(), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const graphics::PictureHeader header = HeaderOf(c.bytes);
        EXPECT_EQ(header.size, c.size);
        EXPECT_EQ(header.readsInRows, c.readsInRows);
        EXPECT_EQ(header.heldBytes, c.heldBytes);
    }
}

// A colour progressive JPEG of 8000 x 8000 pixels would take 256 MB decoded and 384 MB of
// coefficients beside: refused before decoding. The same picture in one baseline scan is read.
TEST(PictureLimits, AJpegWhoseDecoderWouldHoldMoreThanAPictureMayTakeIsNotDecoded)
{
    using test_support::FlatJpeg;
    EXPECT_TRUE(graphics::ReadPicture(FlatJpeg(8000, 8000, {.progressive = true, .components = 3})).isNull());
    EXPECT_FALSE(graphics::ReadPictureSize(FlatJpeg(8000, 8000, {.progressive = true, .components = 3})).isValid());
    EXPECT_EQ(graphics::ReadPicture(FlatJpeg(4000, 4000, {.progressive = true, .components = 3})).size(), QSize(4000, 4000));
    EXPECT_EQ(graphics::ReadPicture(FlatJpeg(8000, 8000, {.components = 3})).size(), QSize(8000, 8000));
}

// A progressive JPEG is decoded once a scan over the whole picture. One in a band of its own for
// each coefficient (64 scans, more than any camera or scanner writes) is read; one that refines
// each band bit by bit (883 scans) is refused from its header, however small its picture. Bytes
// of a segment that only look like start-of-scan markers (in a comment) are no scans.
TEST(PictureLimits, AJpegOfHundredsOfScansIsRefusedBeforeDecoding)
{
    using test_support::ScanHeavyJpeg;
    EXPECT_EQ(HeaderOf(ScanHeavyJpeg(400, 300, 63, 0)).scans, 64);
    EXPECT_EQ(graphics::ReadPicture(ScanHeavyJpeg(400, 300, 63, 0)).size(), QSize(400, 300));
    const QByteArray heavy = ScanHeavyJpeg(400, 300);
    EXPECT_TRUE(graphics::HasTooManyScans(HeaderOf(heavy)));
    EXPECT_TRUE(graphics::ReadPicture(heavy).isNull());
    EXPECT_FALSE(graphics::ReadPictureSize(heavy).isValid());
    QBuffer device;
    device.setData(heavy);
    device.open(QIODevice::ReadOnly);
    const graphics::BoundedPicture shown = graphics::DecodeWithin(device, QSize(64, 64), qint64(64) << 20, qint64(64) << 20);
    EXPECT_TRUE(shown.image.isNull());
    EXPECT_TRUE(shown.tooManyScans);
    // A comment segment whose bytes hold start-of-scan markers is no scan.
    QByteArray comment("\xFF\xFE\x00\xCA", 4);
    for (int i = 0; i < 100; ++i)
        comment += QByteArray("\xFF\xDA", 2);
    QByteArray commented = ScanHeavyJpeg(400, 300, 63, 0);
    commented.insert(2, comment);
    EXPECT_EQ(HeaderOf(commented).scans, 64);
}

// The scans are counted as the decoder reads the file: a stray byte between segments, which the
// decoder passes over, hides none of the scans after it. However few its scans, a large picture
// that passes over too many blocks in all of them together is refused too; a small one of as
// many scans is read.
TEST(PictureLimits, ScansAreCountedAsTheDecoderReadsThemAndTheirWorkIsBounded)
{
    using test_support::ScanHeavyJpeg;
    using test_support::WithStrayByteAfterFirstScan;
    const QByteArray heavy = WithStrayByteAfterFirstScan(ScanHeavyJpeg(400, 300));
    EXPECT_GT(HeaderOf(heavy).scans, graphics::kMostJpegScans);
    EXPECT_TRUE(graphics::ReadPicture(heavy).isNull());
    const QByteArray light = WithStrayByteAfterFirstScan(ScanHeavyJpeg(400, 300, 63, 0));
    EXPECT_EQ(HeaderOf(light).scans, 64);
    EXPECT_EQ(graphics::ReadPicture(light).size(), QSize(400, 300));

    const QByteArray large = ScanHeavyJpeg(8000, 8000, 33, 2);  // 1 + 33 x 3 = 100 scans
    EXPECT_EQ(HeaderOf(large).scans, 100);
    EXPECT_TRUE(graphics::HasTooManyScans(HeaderOf(large)));
    EXPECT_TRUE(graphics::ReadPicture(large).isNull());
    QBuffer device;
    device.setData(large);
    device.open(QIODevice::ReadOnly);
    EXPECT_TRUE(graphics::DecodeWithin(device, QSize(64, 64), qint64(64) << 20, qint64(64) << 20).tooManyScans);
    EXPECT_EQ(graphics::ReadPicture(ScanHeavyJpeg(800, 600, 33, 2)).size(), QSize(800, 600));
}

// Pictures no camera or scanner writes, as the login window and the library draw a template's
// thumbnail (decoded on the interface thread to the thumbnail's size): each is left out, and the
// window answers on time.
TEST(PictureLimits, AThumbnailOfAScanHeavyJpegNeverStopsTheWindow)
{
    using test_support::ScanHeavyJpeg;
    const struct {
        const char* shows;
        QByteArray bytes;
    } pictures[] = {
        {"883 scans and a stray byte", test_support::WithStrayByteAfterFirstScan(ScanHeavyJpeg(4000, 4000))},
        {"100 scans of 8000 x 8000", ScanHeavyJpeg(8000, 8000, 33, 2)},
    };
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.shows);
        graphics::PictureCache::Instance().Clear();
        QImage thumbnail;
        const qint64 longestGap = test_support::LongestPauseMs(
            [&] { thumbnail = graphics::PictureCache::Instance().Load(picture.bytes, QSize(160, 120)); });
        RecordProperty(std::string("longest_gap_ms ") + picture.shows, int(longestGap));
        EXPECT_LT(longestGap, test_support::LoadStretched(250)) << "the window stopped answering for " << longestGap << " ms";
        EXPECT_TRUE(thumbnail.isNull());
    }
}

// A picture's bytes of which the first half comes at once and the rest once `gate` is open: a
// reader of it stays in the middle of its decoding for as long as a test wants.
class HeldBytes : public QIODevice
{
public:
    HeldBytes(QByteArray bytes, test_support::HeldGate& gate) : bytes_(std::move(bytes)), gate_(gate)
    {
        open(QIODevice::ReadOnly);
    }
    qint64 size() const override { return bytes_.size(); }

protected:
    qint64 readData(char* data, qint64 most) override
    {
        const qint64 half = bytes_.size() / 2;
        if (pos() >= half) gate_.Pass();
        const qint64 end = std::min<qint64>(pos() < half ? half : bytes_.size(), pos() + most);
        std::memcpy(data, bytes_.constData() + pos(), size_t(end - pos()));
        return end - pos();
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const QByteArray bytes_;
    test_support::HeldGate& gate_;
};

// A small picture read on the interface thread while a worker decodes a large one (a detail page
// of the online library): the small one never waits for the large one to finish. The worker's
// picture is held in the middle of its decoding until the small one has been read.
TEST(PictureLimits, ASmallPictureNeverWaitsForAWorkersDecode)
{
    test_support::HeldGate gate;
    HeldBytes slow(test_support::FlatJpeg(2000, 2000), gate);
    QImage large;
    std::thread worker([&] {
        QImageReader reader(&slow, "jpg");
        large = graphics::ReadBounded(reader, qint64(128) << 20);
    });
    test_support::HangBound bound(30000);
    while (gate.Reached() == 0 && bound.Holds()) QThread::msleep(5);
    ASSERT_GT(gate.Reached(), 0) << "the worker never began the large picture; " << bound;

    QBuffer small;
    small.setData(Png(Solid(64, 64, Qt::red)));
    small.open(QIODevice::ReadOnly);
    QImageReader reader(&small, "png");
    const QImage image = graphics::ReadBounded(reader, qint64(1) << 20);
    EXPECT_FALSE(gate.OpenedByItself()) << "the small read waited for the worker's decoding";
    gate.Open();
    worker.join();
    EXPECT_EQ(image.size(), QSize(64, 64));
    EXPECT_EQ(large.size(), QSize(2000, 2000)) << "the large picture is read whole once its bytes have come";
}

// An icon is decoded as the picture it holds, whatever its directory says: its size is that
// picture's, and a decoder allowed less than that picture takes gives nothing.
TEST(PictureHeaders, AnIconIsJudgedByThePictureItHolds)
{
    const QByteArray honest = test_support::IconHolding(Png(Solid(256, 256, Qt::red)));
    const QByteArray hiding = test_support::IconHolding(Png(Solid(3000, 2000, Qt::red)));
    EXPECT_EQ(HeaderOf(honest).size, QSize(256, 256));
    EXPECT_EQ(HeaderOf(hiding).size, QSize(3000, 2000));
    EXPECT_EQ(graphics::ReadPictureSize(hiding), QSize(3000, 2000));

    struct Case {
        const char* what;
        qint64 allowed;
        QSize read;
    };
    const Case cases[] = {
        {"allowed what the held picture takes (24 MB)", 32 << 20, QSize(3000, 2000)},
        {"allowed what the directory declares (256 KB)", 256 << 10, QSize(0, 0)},  // no picture
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QBuffer buffer;
        buffer.setData(hiding);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        EXPECT_EQ(graphics::ReadBounded(reader, c.allowed).size(), c.read);
    }
}

// A picture decoded to fit a box is read at the box's size: a thumbnail of a background of
// 8000 x 8000 pixels takes a few megabytes, not the 256 MB of the whole picture; a picture that
// comes out larger than its header declared is refused.
TEST(PictureLimits, APictureShownSmallIsDecodedSmall)
{
    using test_support::FlatJpeg;
    struct Case {
        const char* what;
        QByteArray bytes;
        QSize within;
        QSize read;
        bool tooLarge;
    };
    const Case cases[] = {
        {"a baseline colour JPEG of 8000 x 8000 read for a thumbnail", FlatJpeg(8000, 8000, {.components = 3}),
         QSize(200, 280), QSize(200, 200), false},
        {"a picture smaller than the box keeps its size", Png(Solid(40, 30, Qt::red)), QSize(200, 280), QSize(40, 30),
         false},
        {"an icon hiding 3000 x 2000 pixels, whole decoding past the bound",
         test_support::IconHolding(Png(Solid(3000, 2000, Qt::red))), QSize(300, 1200), QSize(0, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QBuffer buffer;
        buffer.setData(c.bytes);
        buffer.open(QIODevice::ReadOnly);
        const graphics::BoundedPicture picture = graphics::DecodeWithin(buffer, c.within, 16 << 20, 16 << 20);
        EXPECT_EQ(picture.image.size(), c.read);
        EXPECT_EQ(picture.tooLarge, c.tooLarge);
    }
    graphics::PictureCache::Instance().Clear();
    EXPECT_EQ(graphics::PictureCache::Instance().Load(FlatJpeg(8000, 8000, {.components = 3}), QSize(200, 280)).size(),
              QSize(200, 200));
}
