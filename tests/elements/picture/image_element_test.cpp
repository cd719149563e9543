#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "platform/automation/byte_array.h"
#include "element_test_support.h"
#include "elements/picture/draw_image.h"
#include "elements/picture/image_element.h"
#include "elements/picture/picture_object.h"
#include "elements/picture/picture_surface.h"
#include "elements/property_bag.h"
#include "platform/graphics/picture_cache.h"
#include "platform/ui/scripted_replies.h"
#include "test_pictures.h"

using namespace elements;
using automation::Variant;
using test_pictures::PaintedArea;

namespace {

class ImageElement : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        graphics::PictureCache::Instance().Clear();
        image = new SImage(host.get());
        image->setGeometry(10, 10, 100, 60); // 1500 x 900 twips
        image->SetBackStyle(1);
        image->Advise(&sink);
    }
    void TearDown() override
    {
        image->Unadvise(&sink);
        EXPECT_TRUE(replies.Failures().isEmpty()) << replies.Failures().join("; ").toStdString();
    }

    QString SavedPicture(const QImage& picture, const QString& name)
    {
        return test_pictures::Save(picture, folder.path(), name);
    }

    QTemporaryDir folder;
    std::unique_ptr<QWidget> host{MakeHost()};
    SImage* image = nullptr;
    RecordingSink sink;
    ui::ScriptedReplies replies;
};

} // namespace

TEST_F(ImageElement, DefaultsOfANewElement)
{
    SImage fresh(host.get());
    EXPECT_EQ(fresh.ClassIdentifier(), "TavrixVantrel.SImage");
    EXPECT_EQ(fresh.BorderStyle(), 1);
    EXPECT_EQ(fresh.BorderColor(), 14001492);
    EXPECT_EQ(fresh.BackColor(), 0xFFFFFF);
    EXPECT_EQ(fresh.ForeColor(), 0);
    EXPECT_EQ(fresh.BackStyle(), 0);
    EXPECT_EQ(fresh.ScaleMethod(), 0);
    EXPECT_FALSE(fresh.ImageStream());
    EXPECT_TRUE(fresh.HasMember("FilePath"));
    EXPECT_TRUE(fresh.HasMember("SetX"));
    EXPECT_FALSE(fresh.HasMember("Value"));
    EXPECT_FALSE(fresh.HasMember("PrtChrSpace"));
}

TEST_F(ImageElement, DrawsAFileFittedIntoTheSurface)
{
    image->SetFilePath(SavedPicture(test_pictures::Solid(200, 100, Qt::blue), "wide.png"));
    image->Refresh();
    // Inner surface 96 x 56: the picture fits as 96 x 48, centred.
    EXPECT_EQ(image->PicSource()->geometry(), QRect(2, 2, 96, 56));
    EXPECT_EQ(PaintedArea(image->SurfaceImage(), Qt::white), QRect(0, 4, 96, 48));
    EXPECT_TRUE(replies.Requests().isEmpty());
}

TEST_F(ImageElement, PictureSources)
{
    const QByteArray red = test_pictures::Encoded(test_pictures::Solid(10, 10, Qt::red), "PNG");
    const QString bluePath = SavedPicture(test_pictures::Solid(10, 10, Qt::blue), "blue.png");
    image->SetScaleMethod(ImageStretch);
    struct Case { QString path; bool bytes; QColor shown; };
    const Case cases[] = {
        {QString(), true, Qt::red},                    // empty path: the bytes
        {kEmbeddedPicturePath, true, Qt::red},         // embedded: the bytes
        {bluePath, true, Qt::blue},                    // a file wins over bytes
        {kEmbeddedPicturePath, false, Qt::white},      // embedded without bytes: blank
        {QString(), false, Qt::white},                 // nothing at all: blank
    };
    for (const Case& c : cases) {
        image->SetFilePath(c.path);
        image->SetImageStream(c.bytes ? std::optional<QByteArray>(red) : std::nullopt);
        image->Refresh();
        EXPECT_EQ(QColor(image->SurfaceImage().pixel(40, 20)), c.shown) << c.path.toStdString() << c.bytes;
    }
    EXPECT_TRUE(replies.Requests().isEmpty());
}

TEST_F(ImageElement, MissingFileWarnsOnce)
{
    image->SetFilePath(folder.path() + "/gone.png");
    replies.Push(ui::vbOK);
    image->Refresh();
    image->Refresh();
    EXPECT_TRUE(image->Image().isNull());
    EXPECT_TRUE(image->Image().isNull());
    ASSERT_EQ(replies.Requests().size(), 1);
    EXPECT_EQ(replies.Requests()[0].prompt, kPicturePathMessage);
    EXPECT_EQ(replies.Requests()[0].icon, ui::vbExclamation);
    EXPECT_TRUE(PaintedArea(image->SurfaceImage(), Qt::white).isEmpty());
    EXPECT_EQ(image->PicSource()->geometry(), QRect(2, 2, 96, 56));

    // Another missing path is reported again.
    image->SetFilePath(folder.path() + "/also-gone.png");
    replies.Push(ui::vbOK);
    image->Refresh();
    EXPECT_EQ(replies.Requests().size(), 2);
}

TEST_F(ImageElement, UnreadablePictureLeavesTheSurfaceBlank)
{
    QFile wmf(folder.path() + "/logo.wmf");
    ASSERT_TRUE(wmf.open(QIODevice::WriteOnly));
    wmf.write(test_pictures::MetafileBytes());
    wmf.close();
    image->SetFilePath(wmf.fileName());
    image->Refresh();
    EXPECT_TRUE(image->PictureUnreadable());
    EXPECT_TRUE(PaintedArea(image->SurfaceImage(), Qt::white).isEmpty());
    EXPECT_FALSE(image->Image().isNull()); // a blank bitmap of the surface's size
    EXPECT_TRUE(replies.Requests().isEmpty());

    image->SetFilePath(SavedPicture(test_pictures::Solid(5, 5, Qt::red), "ok.png"));
    image->Refresh();
    EXPECT_FALSE(image->PictureUnreadable());
}

TEST_F(ImageElement, PrintImageIsBoundedAndMatchesTheScreen)
{
    image->SetFilePath(SavedPicture(test_pictures::Quartered(200, 100), "quartered.png"));
    const QImage print = image->Image();
    // Fit mode renders at printer resolution: 96 x 56 screen pixels at 600 dpi.
    EXPECT_EQ(print.size(), QSize(600, 350));
    EXPECT_EQ(QColor(print.pixel(150, 100)), QColor(Qt::red));
    EXPECT_EQ(QColor(print.pixel(450, 250)), QColor(Qt::yellow));
    EXPECT_EQ(QColor(print.pixel(300, 10)), QColor(Qt::white)); // margin above the fitted picture

    // A large element stays within the pixel budget.
    image->resize(3000, 2000);
    const QImage large = image->Image();
    EXPECT_LE(double(large.width()) * large.height(), SImage::kMaxPrintPixels * 1.001);
    EXPECT_GE(large.width(), 2996);

    // Stretch and own size keep the screen's resolution.
    image->resize(100, 60);
    image->SetScaleMethod(ImageStretch);
    EXPECT_EQ(image->Image().size(), QSize(96, 56));
}

TEST_F(ImageElement, RateAndShiftScaleWithThePrintImage)
{
    image->SetFilePath(SavedPicture(test_pictures::Solid(20, 10, Qt::red), "small.png"));
    image->SetScaleRate(100);
    image->SetSetX(3);
    image->Refresh();
    EXPECT_EQ(PaintedArea(image->SurfaceImage(), Qt::white), QRect(41, 23, 20, 10));
    const QImage print = image->Image();
    const double f = SImage::kPrintScale;
    const QRect printed = PaintedArea(print, Qt::white);
    EXPECT_NEAR(printed.x(), 41 * f, 2);
    EXPECT_NEAR(printed.width(), 20 * f, 2);
}

TEST_F(ImageElement, TooSmallElementDrawsNothing)
{
    image->SetFilePath(SavedPicture(test_pictures::Solid(5, 5, Qt::red), "tiny.png"));
    image->resize(3, 40);
    image->Refresh();
    EXPECT_TRUE(PaintedArea(image->SurfaceImage(), Qt::white).isEmpty());
}

TEST_F(ImageElement, BorderStyleZeroFillsTheElement)
{
    image->SetBorderStyle(0);
    image->SetScaleMethod(ImageStretch);
    image->SetImageStream(test_pictures::Encoded(test_pictures::Solid(4, 4, Qt::green), "PNG"));
    image->Refresh();
    EXPECT_EQ(image->PicSource()->geometry(), QRect(0, 0, 100, 60));
    EXPECT_EQ(PaintedArea(image->SurfaceImage(), Qt::white), QRect(0, 0, 100, 60));
}

TEST_F(ImageElement, TransparentBackStyleShowsTheContainer)
{
    image->SetBackStyle(0);
    image->SetScaleMethod(ImageOwnSize);
    image->SetImageStream(test_pictures::Encoded(test_pictures::Solid(10, 10, Qt::red), "PNG"));
    image->Refresh();
    EXPECT_EQ(qAlpha(image->SurfaceImage().pixel(2, 2)), 0);     // no picture there: see-through
    EXPECT_EQ(QColor(image->SurfaceImage().pixel(48, 28)), QColor(Qt::red));
    EXPECT_EQ(QColor(image->Image().pixel(2, 2)), QColor(Qt::white)); // print: the background colour
}

TEST_F(ImageElement, ClsClearsTheSurface)
{
    image->SetImageStream(test_pictures::Encoded(test_pictures::Solid(4, 4, Qt::green), "PNG"));
    image->Refresh();
    ASSERT_FALSE(PaintedArea(image->SurfaceImage(), Qt::white).isEmpty());
    image->Cls();
    EXPECT_TRUE(PaintedArea(image->SurfaceImage(), Qt::white).isEmpty());
    EXPECT_TRUE(image->Picture().isNull());
}

TEST_F(ImageElement, MembersByName)
{
    const QString path = SavedPicture(test_pictures::Solid(30, 30, Qt::blue), "named.png");
    Variant args[] = {Variant(path)};
    image->Invoke("FilePath", automation::InvokeKind::PropertyLet, args);
    EXPECT_EQ(image->FilePath(), path);
    Variant bytes[] = {automation::BytesToVariant(QByteArray("\x01\x02\x03", 3))};
    image->Invoke("ImageStream", automation::InvokeKind::PropertyLet, bytes);
    EXPECT_EQ(*image->ImageStream(), QByteArray("\x01\x02\x03", 3));
    image->Invoke("Refresh", automation::InvokeKind::Method, {});
    const Variant picture = image->Invoke("Image", automation::InvokeKind::PropertyGet, {});
    ASSERT_TRUE(PictureOf(picture));
    EXPECT_EQ(PictureOf(picture)->size(), QSize(600, 350));
    Variant none[] = {Variant::Null()};
    image->Invoke("ImageStream", automation::InvokeKind::PropertyLet, none);
    EXPECT_FALSE(image->ImageStream());
}

TEST_F(ImageElement, PropertiesRoundTrip)
{
    image->SetFilePath(kEmbeddedPicturePath);
    image->SetEmbed(1);
    image->SetScaleMethod(2);
    image->SetScaleRate(150);
    image->SetScaleLocal(1);
    image->SetRotate(90);
    image->SetSetX(-4);
    image->SetSetY(7);
    image->SetImageStream(QByteArray("abc"));
    image->SetBackColor(Rgb(236, 241, 245));
    PropertyBag bag;
    image->WriteProperties(bag);
    EXPECT_FALSE(bag.Contains("Value"));

    SImage loaded(host.get());
    loaded.ReadProperties(bag);
    EXPECT_EQ(loaded.FilePath(), kEmbeddedPicturePath);
    EXPECT_EQ(loaded.Embed(), 1);
    EXPECT_EQ(loaded.ScaleMethod(), 2);
    EXPECT_EQ(loaded.ScaleRate(), 150);
    EXPECT_EQ(loaded.ScaleLocal(), 1);
    EXPECT_EQ(loaded.Rotate(), 90);
    EXPECT_EQ(loaded.SetX(), -4);
    EXPECT_EQ(loaded.SetY(), 7);
    EXPECT_EQ(*loaded.ImageStream(), QByteArray("abc"));
    EXPECT_EQ(loaded.BackColor(), Rgb(236, 241, 245));
    EXPECT_EQ(loaded.BackStyle(), 1);
}

TEST_F(ImageElement, DoubleClickOnlyWhileEnabled)
{
    host->show();
    image->Refresh();
    QTest::mouseDClick(image->PicSource(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(sink.events.contains("DblClick"));
    EXPECT_TRUE(sink.events.contains("MouseDown"));
    sink.events.clear();
    image->SetEnabled(false);
    QTest::mouseDClick(image->PicSource(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(sink.events.contains("DblClick"));
}

TEST_F(ImageElement, HoverEventsInFillInState)
{
    image->SetStatus(Element::FillInState);
    image->SetEnabled(false); // disabled: no outline, but MouseEnter and MouseLeave still come
    host->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    const QPoint inside = image->mapToGlobal(QPoint(50, 30));
    QCursor::setPos(inside);
    QTest::mouseMove(image, QPoint(50, 30));
    QTRY_VERIFY_WITH_TIMEOUT(sink.events.contains("MouseEnter"), 30000);
    QCursor::setPos(image->mapToGlobal(QPoint(300, 250)));
    QTRY_VERIFY_WITH_TIMEOUT(sink.events.contains("MouseLeave"), 30000);
    EXPECT_TRUE(sink.events.contains("MouseMove"));
    EXPECT_EQ(sink.events.count("MouseLeave"), 1);
}

TEST_F(ImageElement, RendersToPng)
{
    host->resize(240, 160);
    host->setStyleSheet("background: #ECF1F5");
    image->setGeometry(10, 10, 220, 140);
    image->SetRotate(0);
    image->SetImageStream(test_pictures::Encoded(test_pictures::Quartered(160, 90), "JPEG"));
    image->Refresh();
    EXPECT_TRUE(image->grab().save(test_pictures::OutputFolder() + "/simage_screen.png"));
    EXPECT_TRUE(image->Image().save(test_pictures::OutputFolder() + "/simage_print.png"));
}
