#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "elements/picture/draw_image.h"
#include "platform/graphics/picture_cache.h"
#include "support/flat_jpeg.h"
#include "support/memory_cap.h"
#include "test_pictures.h"

using namespace elements;
using test_pictures::PaintedArea;

namespace {

class DrawImage : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        graphics::PictureCache::Instance().Clear();
        surface = QImage(200, 150, QImage::Format_RGB32);
        surface.fill(Qt::white);
    }

    QTemporaryDir folder;
    QImage surface;
};

} // namespace

TEST_F(DrawImage, StretchFillsTheBoxExactly)
{
    const QString path = test_pictures::Save(test_pictures::Solid(37, 11, Qt::blue), folder.path(), "blue.png");
    QPainter painter(&surface);
    const auto drawn = DrawImageFile(painter, path, 10, 20, 120, 80, ImageStretch);
    painter.end();
    ASSERT_TRUE(drawn);
    EXPECT_EQ(*drawn, QRect(10, 20, 120, 80));
    EXPECT_EQ(PaintedArea(surface, Qt::white), QRect(10, 20, 120, 80));
}

TEST_F(DrawImage, FitKeepsTheAspectAndCentres)
{
    const QByteArray jpeg = test_pictures::Encoded(test_pictures::Solid(200, 100, Qt::black), "JPEG");
    QPainter painter(&surface);
    EXPECT_EQ(*DrawImageStream(painter, jpeg, 0, 0, 100, 100, ImageFit), QRect(0, 25, 100, 50));
    painter.end();
    EXPECT_EQ(PaintedArea(surface, Qt::white), QRect(0, 25, 100, 50));
}

TEST_F(DrawImage, QuartersLandWhereTheyShould)
{
    const QByteArray png = test_pictures::Encoded(test_pictures::Quartered(40, 40), "PNG");
    QPainter painter(&surface);
    DrawImageStream(painter, png, 0, 0, 200, 150, ImageOwnSize);
    painter.end();
    // Own size, centred at (80, 55).
    EXPECT_EQ(QColor(surface.pixel(85, 60)), QColor(Qt::red));
    EXPECT_EQ(QColor(surface.pixel(115, 60)), QColor(Qt::green));
    EXPECT_EQ(QColor(surface.pixel(85, 90)), QColor(Qt::blue));
    EXPECT_EQ(QColor(surface.pixel(115, 90)), QColor(Qt::yellow));
}

TEST_F(DrawImage, RotationTurnsAboutTheSurfaceOrigin)
{
    const QByteArray png = test_pictures::Encoded(test_pictures::Solid(60, 40, Qt::red), "PNG");
    {
        QPainter painter(&surface);
        DrawImageStream(painter, png, 0, 0, 60, 40, ImageStretch, 0, 0, 90);
    }
    EXPECT_TRUE(PaintedArea(surface, Qt::white).isEmpty()); // turned off to the left
    {
        // Shifting x by the drawn height brings it back: it then covers 0..40 x 0..60.
        QPainter painter(&surface);
        DrawImageStream(painter, png, 0, 0, 60, 40, ImageStretch, 0, 0, 90, 40, 0);
    }
    EXPECT_EQ(PaintedArea(surface, Qt::white), QRect(0, 0, 40, 60));
}

TEST_F(DrawImage, ShiftMovesThePicture)
{
    const QByteArray png = test_pictures::Encoded(test_pictures::Solid(20, 20, Qt::red), "PNG");
    QPainter painter(&surface);
    DrawImageStream(painter, png, 0, 0, 20, 20, ImageStretch, 0, 0, 0, 30, 7);
    painter.end();
    EXPECT_EQ(PaintedArea(surface, Qt::white), QRect(30, 7, 20, 20));
}

TEST_F(DrawImage, UnreadablePicturesDrawNothing)
{
    const QString empty = folder.path() + "/empty.png";
    QFile(empty).open(QIODevice::WriteOnly);
    QFile wmf(folder.path() + "/logo.wmf");
    ASSERT_TRUE(wmf.open(QIODevice::WriteOnly));
    wmf.write(test_pictures::MetafileBytes());
    wmf.close();

    QPainter painter(&surface);
    for (int mode : {0, 1, 2, 4}) {
        EXPECT_FALSE(DrawImageStream(painter, QByteArray(), 0, 0, 100, 100, int16_t(mode)));
        EXPECT_FALSE(DrawImageStream(painter, QByteArray("not a picture"), 0, 0, 100, 100, int16_t(mode)));
        EXPECT_FALSE(DrawImageStream(painter, test_pictures::MetafileBytes(), 0, 0, 100, 100, int16_t(mode)));
        EXPECT_FALSE(DrawImageFile(painter, empty, 0, 0, 100, 100, int16_t(mode)));
        EXPECT_FALSE(DrawImageFile(painter, wmf.fileName(), 0, 0, 100, 100, int16_t(mode)));
        EXPECT_FALSE(DrawImageFile(painter, folder.path() + "/missing.png", 0, 0, 100, 100, int16_t(mode)));
    }
    painter.end();
    EXPECT_TRUE(PaintedArea(surface, Qt::white).isEmpty());
}

TEST_F(DrawImage, FormatsQtReads)
{
    // GIF is read but not written by Qt; the graphics layer's tests read a GIF made by hand.
    const QImage picture = test_pictures::Solid(16, 16, Qt::blue);
    for (const char* format : {"BMP", "JPEG", "PNG", "ICO", "TIFF"}) {
        const QByteArray bytes = test_pictures::Encoded(picture, format);
        ASSERT_FALSE(bytes.isEmpty()) << format;
        surface.fill(Qt::white);
        QPainter painter(&surface);
        EXPECT_TRUE(DrawImageStream(painter, bytes, 0, 0, 16, 16, ImageOwnSize)) << format;
        painter.end();
        EXPECT_EQ(PaintedArea(surface, Qt::white), QRect(0, 0, 16, 16)) << format;
    }
}

TEST_F(DrawImage, EachPictureIsDecodedOnce)
{
    auto& cache = graphics::PictureCache::Instance();
    const QString path = test_pictures::Save(test_pictures::Quartered(300, 200), folder.path(), "q.jpg");
    QPainter painter(&surface);
    for (int i = 0; i < 5; ++i) {
        DrawImageFile(painter, path, 0, 0, 90, 90, ImageFit);
        DrawImageFile(painter, path, 0, 0, 60, 60, 4);
    }
    EXPECT_EQ(cache.Decodes(), 1);
    EXPECT_EQ(cache.Scalings(), 2); // one per drawn size
}

TEST_F(DrawImage, OntoAnyPaintDevice)
{
    const QByteArray png = test_pictures::Encoded(test_pictures::Solid(10, 10, Qt::red), "PNG");
    EXPECT_EQ(*DrawImageStream(surface, png, QRect(5, 5, 50, 50), {ImageStretch}), QRect(5, 5, 50, 50));
    EXPECT_EQ(PaintedArea(surface, Qt::white), QRect(5, 5, 50, 50));
}

// A thumbnail of a background scanned large (the template list shows one for each template at
// login): the picture is decoded at the thumbnail's size, not whole (256 MB for this one).
TEST_F(DrawImage, APictureFittedToABoxIsDecodedNoLargerThanTheBox)
{
    const QByteArray jpeg = test_support::FlatJpeg(8000, 8000, {.components = 3});
    if (QFile clear(QStringLiteral("/proc/self/clear_refs")); clear.open(QIODevice::WriteOnly))
        clear.write("5");  // the peak starts again from what is held now
    const long long before = test_support::ProcessStatus("VmHWM");
    QPainter painter(&surface);
    EXPECT_EQ(*DrawImageStream(painter, jpeg, 0, 0, 200, 150, ImageFit), QRect(25, 0, 150, 150));
    painter.end();
    if (test_support::kMemoryGrowthIsMeasured) {
        EXPECT_LT(test_support::ProcessStatus("VmHWM") - before, 64LL << 20);
    }
    EXPECT_NE(QColor(surface.pixel(100, 75)), QColor(Qt::white)) << "the picture was drawn";
}
