#include "elements/font_text.h"

#include <gtest/gtest.h>

namespace elements {
namespace {

TEST(FontText, DefaultTextIsRegularNinePointSongti) {
  const FontText f = ParseFontString(kDefaultFontString);
  EXPECT_FALSE(f.Bold || f.Underline || f.Strikethrough || f.Italic);
  EXPECT_EQ(f.Name, "宋体");
  EXPECT_DOUBLE_EQ(f.Size, 9);
  EXPECT_FALSE(f.HasPrintValues);
  EXPECT_EQ(MakeFontString(f), kDefaultFontString);
}

TEST(FontText, RoundTripsInBothForms) {
  FontText f;
  f.Bold = true;
  f.Italic = true;
  f.Name = "黑体";
  f.Size = 10.5;
  EXPECT_EQ(MakeFontString(f), "Bold=True,Underline=False,Strikethrough=False,Italic=True,Name=黑体,Size=10.5");
  EXPECT_EQ(ParseFontString(MakeFontString(f)), f);

  f.HasPrintValues = true;
  f.Height = 4;
  f.Width = 2.5;
  f.RowSpace = 1;
  f.ColSpace = -0.5;
  const QString text = MakeFontString(f);
  EXPECT_EQ(text,
            "Bold=True,Underline=False,Strikethrough=False,Italic=True,Name=黑体,Size=10.5,Height=4,Width=2.5,"
            "RowSpace=1,ColSpace=-0.5");
  EXPECT_EQ(ParseFontString(text), f);
}

TEST(FontText, ValuesRunFromKeyToKey) {
  // The name may hold a comma; the size runs to the end without ",ColSpace".
  const FontText f = ParseFontString("Bold=False,Underline=True,Strikethrough=True,Italic=False,Name=A, B,Size=12");
  EXPECT_EQ(f.Name, "A, B");
  EXPECT_TRUE(f.Underline);
  EXPECT_TRUE(f.Strikethrough);
  EXPECT_DOUBLE_EQ(f.Size, 12);
}

TEST(FontText, SizeHasAtMostFourDecimals) {
  FontText f;
  f.Size = 9.123456;
  EXPECT_TRUE(MakeFontString(f).endsWith(",Size=9.1235"));
}

TEST(FontText, MissingKeysKeepDefaults) {
  const FontText f = ParseFontString("Name=楷体");
  EXPECT_EQ(f.Name, "楷体");
  EXPECT_DOUBLE_EQ(f.Size, 9);
  EXPECT_FALSE(f.Bold);
}

TEST(FontText, QFontCarriesTheSixValues) {
  FontText f;
  f.Bold = true;
  f.Underline = true;
  f.Size = 10.5;
  const QFont font = ToQFont(f);
  EXPECT_TRUE(font.bold());
  EXPECT_TRUE(font.underline());
  EXPECT_DOUBLE_EQ(font.pointSizeF(), 10.5);
  EXPECT_EQ(FromQFont(font).Size, 10.5);
  EXPECT_EQ(FromQFont(font).Name, "宋体");
}

}  // namespace
}  // namespace elements
