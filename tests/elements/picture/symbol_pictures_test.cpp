#include <gtest/gtest.h>

#include "elements/codes/code128.h"
#include "elements/codes/ean.h"
#include "elements/picture/symbol_pictures.h"
#include "test_pictures.h"

using namespace elements;

namespace {

bool Dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

} // namespace

TEST(SymbolPictures, QrPictureWithQuietZone)
{
    codes::clsQRCode encoder;
    const QByteArray data("12345678");
    struct Case { int quietZone; int side; };
    for (const Case c : {Case{4, 29}, Case{0, 21}, Case{2, 25}}) {
        const QImage picture = MakeQRPicture(encoder, data, 8, 1, 2, 0, c.quietZone);
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), QSize(c.side, c.side));
        // The top-left finder begins right after the quiet zone.
        EXPECT_TRUE(Dark(picture, c.quietZone, c.quietZone));
        if (c.quietZone > 0) {
            EXPECT_FALSE(Dark(picture, c.quietZone - 1, c.quietZone - 1));
        }
    }
    EXPECT_TRUE(MakeQRPicture(encoder, data, 8, -1, 2, 0, 4).isNull());
    EXPECT_TRUE(MakeQRPicture(encoder, QByteArray(15, 'a'), 15, 1, 2, 0, 4).isNull());
    // Only `length` bytes count.
    EXPECT_EQ(MakeQRPicture(encoder, QByteArray(40, 'a'), 14, 0, 2, 0, 0).size(), QSize(21, 21));
}

TEST(SymbolPictures, MatrixMargins)
{
    codes::ModuleMatrix m(3);
    m.at(0, 0) = 1;
    m.at(2, 2) = 1;
    const QImage trimmed = MatrixToPicture(m, -1, -1, 0, 0);
    ASSERT_EQ(trimmed.size(), QSize(2, 2));
    EXPECT_FALSE(Dark(trimmed, 0, 0));
    EXPECT_TRUE(Dark(trimmed, 1, 1));
    EXPECT_TRUE(MatrixToPicture(m, -2, 0, -1, 0).isNull());
    EXPECT_EQ(MatrixToPicture(m, 1, 2, 3, 4).size(), QSize(7, 9));
}

// Margins come from the template: sums that overflow int, or pictures too large to allocate, give
// no picture instead of writing through a picture that was never made.
TEST(SymbolPictures, HugeMarginsGiveNoPicture)
{
    codes::ModuleMatrix m(21);
    m.at(0, 0) = 1;
    struct Case { const char* what; int left, top, right, bottom; };
    const Case cases[] = {
        {"a quiet zone of 1e9 on every side overflows int", 1000000000, 1000000000, 1000000000, 1000000000},
        {"a side beyond what a painter addresses", 40000, 0, 0, 0},
        {"within the sides but 1.7 GB of pixels", 10000, 10000, 10000, 10000},
        {"a negative sum of huge margins", -2000000000, 0, -2000000000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(MatrixToPicture(m, c.left, c.top, c.right, c.bottom).isNull());
    }
    codes::clsQRCode encoder;
    EXPECT_TRUE(MakeQRPicture(encoder, "12345678", 8, 1, 2, 0, 1000000000).isNull());
    EXPECT_EQ(MakeQRPicture(encoder, "12345678", 8, 1, 2, 0, 1000).size(), QSize(2021, 2021));
}

TEST(SymbolPictures, LinearSymbolAtNaturalSize)
{
    QFont font("Arial");
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    const codes::LinearResult r = codes::code128::Encode("A1234", 60, true);
    const QImage picture = LinearSymbolPicture(r.symbol, font, Qt::black);
    ASSERT_EQ(picture.width(), 102);
    EXPECT_EQ(picture.height(), metrics.height() + 60 + 25);
    // Columns 0-11 white, the start character's first bar at 12, last module (a bar) at 90.
    for (int x = 0; x < 12; ++x)
        EXPECT_FALSE(Dark(picture, x, 40)) << x;
    EXPECT_TRUE(Dark(picture, 12, 10));
    EXPECT_TRUE(Dark(picture, 12, 69));
    EXPECT_FALSE(Dark(picture, 12, 9));
    EXPECT_FALSE(Dark(picture, 12, 70));
    EXPECT_TRUE(Dark(picture, 90, 40));
    EXPECT_FALSE(Dark(picture, 91, 40));
    // The caption is printed below the bars.
    EXPECT_FALSE(test_pictures::PaintedArea(picture.copy(0, 75, 102, picture.height() - 75), Qt::white).isEmpty());

    const QImage plain = LinearSymbolPicture(codes::code128::Encode("A1234", 60, false).symbol, font, Qt::black);
    EXPECT_EQ(plain.height(), 80);
    EXPECT_TRUE(LinearSymbolPicture(codes::LinearSymbol{}, font, Qt::black).isNull());
}

TEST(SymbolPictures, EanGuardBarsAreLonger)
{
    QFont font("Arial");
    const QImage picture = LinearSymbolPicture(codes::ean::EncodeEAN13("490123456789", 60, false).symbol, font, Qt::black);
    ASSERT_EQ(picture.size(), QSize(128, 80));
    EXPECT_TRUE(Dark(picture, 16, 74));  // start guard reaches row 74
    EXPECT_FALSE(Dark(picture, 16, 75)); // and ends 5 pixels above the bottom
    // The first data bar of the left half stops at row 69.
    int column = 19;
    while (!Dark(picture, column, 40))
        ++column;
    EXPECT_TRUE(Dark(picture, column, 69));
    EXPECT_FALSE(Dark(picture, column, 70));
}
