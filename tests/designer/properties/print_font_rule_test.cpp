// The print font follows 字体 where the two were alike, and only there.

#include <gtest/gtest.h>

#include "designer/properties/print_font_rule.h"

namespace designer::properties {
namespace {

const QString kSong9 = QStringLiteral("Bold=False,Underline=False,Strikethrough=False,Italic=False,Name=宋体,Size=9");
const QString kSong12 = QStringLiteral("Bold=False,Underline=False,Strikethrough=False,Italic=False,Name=宋体,Size=12");
const QString kHei12Bold = QStringLiteral("Bold=True,Underline=False,Strikethrough=False,Italic=False,Name=黑体,Size=12");

struct FollowCase {
  const char* what;
  QString oldScreen, newScreen, print, expected;
};

TEST(PrintFontRule, ThePrintFontFollowsTheScreenFontWhereTheyWereAlike) {
  const FollowCase cases[] = {
      {"a new element's default", kSong9, kSong12, kSong9, kSong12},
      {"positioned: the print values kept", kSong9, kHei12Bold, kSong9 + QStringLiteral(",Height=0,Width=0,RowSpace=1,ColSpace=2"),
       kHei12Bold + QStringLiteral(",Height=0,Width=0,RowSpace=1,ColSpace=2")},
      {"a print font set apart stays", kSong9, kSong12, kHei12Bold, kHei12Bold},
      {"a print font once left behind stays", kSong12, kHei12Bold, kSong9, kSong9},
  };
  for (const FollowCase& c : cases)
    EXPECT_EQ(PrintFontAfterScreenFont(c.oldScreen, c.newScreen, c.print).toStdString(), c.expected.toStdString()) << c.what;
}

TEST(PrintFontRule, OnlyFaceSizeAndStyleCount) {
  EXPECT_TRUE(SameFace(kSong9, kSong9 + QStringLiteral(",Height=3,Width=2,RowSpace=1,ColSpace=4")));
  EXPECT_FALSE(SameFace(kSong9, kSong12));
  EXPECT_FALSE(SameFace(kSong12, QString(kSong12).replace(QStringLiteral("Italic=False"), QStringLiteral("Italic=True"))));
  EXPECT_FALSE(SameFace(kHei12Bold, QString(kHei12Bold).replace(QStringLiteral("黑体"), QStringLiteral("宋体"))));
}

}  // namespace
}  // namespace designer::properties
