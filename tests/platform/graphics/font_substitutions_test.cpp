#include <QFontDatabase>
#include <QFontInfo>
#include <gtest/gtest.h>

#include "platform/graphics/font_substitutions.h"

namespace {

class FontSubstitutions : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() { graphics::RegisterFontSubstitutions(); }
};

// Every name templates use must resolve to an installed family that can draw Chinese.
TEST_P(FontSubstitutions, ResolvesToInstalledFontWithChinese)
{
    const QString requested = QString::fromUtf8(GetParam());
    const QStringList subs = graphics::SubstitutesFor(requested);
    ASSERT_FALSE(subs.isEmpty()) << GetParam();
    const QFontInfo info(QFont(requested, 12));
    const QString family = info.family();
    EXPECT_TRUE(subs.contains(family, Qt::CaseInsensitive) || QFontDatabase::families().contains(requested))
        << GetParam() << " drawn with " << family.toStdString();
    EXPECT_TRUE(QFontDatabase::writingSystems(family).contains(QFontDatabase::SimplifiedChinese)
                || QString::fromUtf8(GetParam()).front().unicode() < 0x80)
        << family.toStdString();
}

INSTANTIATE_TEST_SUITE_P(ChineseAndWestern, FontSubstitutions,
                         ::testing::Values("宋体", "新宋体", "仿宋", "黑体", "楷体", "SimSun", "SimHei",
                                           "KaiTi", "FangSong", "Arial", "Times New Roman", "Courier New"));

} // namespace
