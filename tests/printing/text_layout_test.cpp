/*
 * Checks text layout by comparing the lines returned for short texts in given boxes, and the font
 * size left on the surface. Each fixture test starts at 9 points and measures its box on the same
 * surface, so most expectations hold whatever font the machine supplies. Style 0 wraps, 1 shrinks
 * to one line, and 2 does both. Shrinking changes the surface's FontSize, so sizes meant for 9
 * points are measured before the call. The last test holds the quick fit check against measured
 * widths.
 */
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "printing/draw_surface.h"
#include "printing/text_layout.h"

namespace {

class TextLayout : public ::testing::Test {
 protected:
  TextLayout() : image_(100, 100, QImage::Format_ARGB32), painter_(&image_), surface_(painter_, true) {
    surface_.FontName = QStringLiteral("宋体");
    surface_.FontSize = 9;
  }
  // The order matters: the painter draws on the image and the surface on the painter, and
  // destruction in reverse ends the painter before its image goes.
  QImage image_;
  QPainter painter_;
  printing::DrawSurface surface_;
};

// A point size becomes a negative em height: 9 * 96 / 72 = 12. It already includes the zoom, so
// 4.5 gives -6 and is not halved again, while an explicit height is multiplied: -15 at zoom 2
// gives -30.
TEST(LogFontHeight, PointSizesOnTheReferenceAndExplicitHeightsByTheZoom) {
  const struct {
    double fontHeight, drawnPointSize, zoom, height;
  } cases[] = {
      {0, 9, 1, -12},    // 9 pt on a 96-dot reference: an em of 12
      {0, 12, 1, -16},
      {0, 4.5, 0.5, -6},  // 9 pt at 50 %
      {20, 9, 1, 20},    // a cell height as given
      {-15, 9, 2, -30},  // an em height as given
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(printing::LogFontHeight(c.fontHeight, c.drawnPointSize, c.zoom), c.height);
}

TEST_F(TextLayout, ALineBreakEndsTheLineAfterItsCarriageReturn) {
  // The box is far larger than the text, so only the line break can split it. The line feed opens
  // the next line.
  const QStringList lines = printing::LayOutText(surface_, QStringLiteral("AB\r\nCD"), 0, {100000, 100000, 0});
  EXPECT_EQ(lines, (QStringList{QStringLiteral("AB\r"), QStringLiteral("\nCD")}));
}

TEST_F(TextLayout, WrappingBreaksAtTheLastCharacterThatFits) {
  const double oneChar = surface_.TextWidth(QStringLiteral("票"));
  // Room for two and a half characters: two fit, a third does not, so five characters make lines
  // of 2, 2 and 1.
  const QStringList lines = printing::LayOutText(surface_, QStringLiteral("票据打印机"), 0, {oneChar * 2.5, 10000, 0});
  EXPECT_EQ(lines, (QStringList{QStringLiteral("票据"), QStringLiteral("打印"), QStringLiteral("机")}));
}

TEST_F(TextLayout, ABoxTooNarrowForTheFirstCharacterEndsTheText) {
  EXPECT_TRUE(printing::LayOutText(surface_, QStringLiteral("票据"), 0, {10, 10000, 0}).isEmpty());
}

TEST_F(TextLayout, StyleThreeAndNegativeStylesDrawNothing) {
  EXPECT_TRUE(printing::LayOutText(surface_, QStringLiteral("票据"), 3, {10000, 10000, 0}).isEmpty());
  EXPECT_TRUE(printing::LayOutText(surface_, QStringLiteral("票据"), -1, {10000, 10000, 0}).isEmpty());
}

TEST_F(TextLayout, ShrinkToOneLineStepsDownByQuarterPointsUntilTheTextFits) {
  const QString text = QStringLiteral("票据打印");
  // Half the width needs about half the size, 4.5 points. The checks accept 4 up to just under
  // 4.75, because glyph widths need not scale exactly.
  const double width = surface_.TextWidth(text) / 2;
  const QStringList lines = printing::LayOutText(surface_, text, 1, {width, 10000, 0});
  EXPECT_EQ(lines, QStringList{text});
  EXPECT_LT(surface_.FontSize, 4.75);
  EXPECT_GE(surface_.FontSize, 4);
  EXPECT_LE(surface_.TextWidth(text), width);
  // Four times a multiple of a quarter point is a whole number.
  EXPECT_DOUBLE_EQ(std::fmod(surface_.FontSize * 4, 1), 0);
}

TEST_F(TextLayout, ShrinkNeverGoesBelowOnePoint) {
  // The ten characters cannot fit this width even at one point, so only the lower limit ends the
  // shrinking.
  printing::LayOutText(surface_, QStringLiteral("票据打印机票据打印机"), 1, {20, 10000, 0});
  EXPECT_DOUBLE_EQ(surface_.FontSize, 1);
}

TEST_F(TextLayout, WrapAndShrinkRefitsTheLinesIntoTheBoxHeight) {
  const double line = surface_.TextHeight(QStringLiteral("H"));
  const double width = surface_.TextWidth(QStringLiteral("票据打印"));
  // Twelve characters at four a line need three lines at 9 points, but the box is two lines high,
  // so the font must shrink.
  const QStringList lines = printing::LayOutText(surface_, QStringLiteral("票据打印票据打印票据打印"), 2, {width, line * 2, 0});
  EXPECT_LE(lines.size() * surface_.TextHeight(QStringLiteral("H")), line * 2);
  EXPECT_LT(surface_.FontSize, 9);
  // Joining the lines gives back the whole text: refitting drops and repeats nothing.
  EXPECT_EQ(lines.join(QString()), QStringLiteral("票据打印票据打印票据打印"));
}

}  // namespace

namespace {

// The quick fit test never says "fits" for a text its full layout finds wider than the box, in
// any font and for ligatures, mixed scripts and joining scripts alike; for plain texts with room
// to spare it answers without measuring.
TEST(SurelyFits, NeverAcceptsATextWiderThanTheLimit) {
  QImage image(10, 10, QImage::Format_ARGB32);
  QPainter painter(&image);
  printing::DrawSurface surface(painter, false);
  const QString texts[] = {
      QStringLiteral("第1张 项目1 金额 100.00"), QStringLiteral("office ffi fl affluent"),
      QStringLiteral("WAVE AV To Ty"),         QStringLiteral("￥１２３，４５６．００元整"),
      QStringLiteral("“票据”—…（备注）"),       QStringLiteral("مرحبا بالعالم"),
      QStringLiteral("e\u0301te\u0301"),        QStringLiteral("a\tb"),
  };
  for (const QString& family : {QStringLiteral("宋体"), QStringLiteral("Arial"), QStringLiteral("黑体")}) {
    for (const double size : {5.0, 10.5, 28.0}) {
      surface.FontName = family;
      surface.FontSize = size;
      for (const QString& text : texts) {
        const double width = surface.TextWidth(text);
        SCOPED_TRACE((family + QLatin1Char(' ') + QString::number(size) + QLatin1Char(' ') + text).toStdString());
        // Both limits are below the measured width, one by a single unit and one by a tenth, so
        // accepting either would let a text overflow.
        EXPECT_FALSE(surface.SurelyFits(text, width - 1));
        EXPECT_FALSE(surface.SurelyFits(text, width * 0.9));
      }
      const QString plain = texts[0];
      // The spare room is two ems in twips, at 20 a point: 420 at 10.5 points.
      EXPECT_TRUE(surface.SurelyFits(plain, surface.TextWidth(plain) + size * 20 * 2));
      // False means only that the text must be measured, not that it is too wide; even this huge
      // limit does not change the answer.
      EXPECT_FALSE(surface.SurelyFits(texts[5], 1e9));  // joining script: always measured
    }
  }
}

}  // namespace
