#include "platform/ui/program_resources.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "platform/system/program_folder.h"
#include "qt_printers.h"

namespace ui {
namespace {

// The resources folder of the sources is laid out as the program folder (it holds Bin/).
class ProgramResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { system_layer::SetProgramFolder(QStringLiteral(VD_SOURCE_DIR "/resources")); }
    void TearDown() override { system_layer::SetProgramFolder({}); }
};

TEST_F(ProgramResourcesTest, EveryFileTheWindowsLoadIsThere)
{
    const char* const names[] = {"MyIcon.ico", "Update_32.ico", "PreView.ico", "DropDown.Ico", "DropDown.ico",
                                 "剪切.ico", "复制.ico", "hand.cur", "CheckImage.bmp", "image.bmp",
                                 "EditImage.png", "FixImage.jpg", "Help.png", "表格.png"};
    for (const char* name : names) {
        const QString path = QStringLiteral(VD_SOURCE_DIR "/resources/Bin/") + QString::fromUtf8(name);
        EXPECT_TRUE(QFile::exists(path)) << name;
        if (!QString::fromUtf8(name).endsWith(QLatin1String(".cur"))) {
            EXPECT_FALSE(QImage(path).isNull()) << name << " is not a readable picture";
        }
    }
}

TEST_F(ProgramResourcesTest, BinFileTakesWindowsNamesAndIgnoresCase)
{
    const QString bin = QStringLiteral(VD_SOURCE_DIR "/resources/Bin/");
    EXPECT_EQ(BinFile("MyIcon.ico"), bin + "MyIcon.ico");
    EXPECT_EQ(BinFile("\\Bin\\hand.cur"), bin + "hand.cur");
    EXPECT_EQ(BinFile("bin\\Help.png"), bin + "Help.png");
    EXPECT_EQ(BinFile("HELP.PNG"), bin + "Help.png");
    EXPECT_EQ(BinFile("missing.ico"), bin + "missing.ico") << "a missing file keeps its name";
}

TEST_F(ProgramResourcesTest, ProgramIconsHoldTheirSizes)
{
    const QIcon icon = LoadProgramIcon();
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
    EXPECT_TRUE(sizes.contains(QSize(48, 48)));
    EXPECT_TRUE(LoadProgramIcon("Update_32.ico").availableSizes().contains(QSize(32, 32)));

    // Icons are drawn on a transparent ground: a corner stays clear, the middle does not.
    const QImage image = icon.pixmap(QSize(32, 32)).toImage();
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_GT(qAlpha(image.pixel(16, 16)), 0);
}

TEST_F(ProgramResourcesTest, HandCursorKeepsItsHotspotAtTheFingertip)
{
    const std::optional<QCursor> hand = HandCursor();
    ASSERT_TRUE(hand);
    EXPECT_EQ(hand->hotSpot(), QPoint(12, 1));
    EXPECT_EQ(hand->pixmap().size(), QSize(32, 32));
}

TEST_F(ProgramResourcesTest, ElementIconsForEveryKind)
{
    const char* const kinds[] = {"编辑框", "标签", "日期", "下拉框", "金额明细", "间隔框", "检查框",
                                 "二维码", "图片", "表格", "按钮", "直线", "矩形"};
    for (const char* kind : kinds)
        EXPECT_EQ(ElementIcon(QString::fromUtf8(kind)).size(), QSize(32, 32)) << kind;
    EXPECT_TRUE(ElementIcon("指针").isNull());
    EXPECT_TRUE(ElementIcon("Help").isNull());
}

TEST_F(ProgramResourcesTest, CheckStripHasTwoPicturesOnMagenta)
{
    const QImage strip(BinFile("CheckImage.bmp"));
    ASSERT_EQ(strip.size(), QSize(32, 16));
    EXPECT_EQ(strip.pixelColor(0, 0), QColor(255, 0, 255)) << "magenta is the strip's transparent colour";
    EXPECT_EQ(strip.pixelColor(7, 7), QColor(Qt::white)) << "the empty box";
    EXPECT_NE(strip.pixelColor(23, 10), QColor(Qt::white)) << "the tick of the second box";
}

TEST(ProgramResourcesMissing, NothingLoadsFromAnEmptyProgramFolder)
{
    QTemporaryDir folder;
    system_layer::SetProgramFolder(folder.path());
    EXPECT_TRUE(LoadProgramIcon().isNull());
    EXPECT_FALSE(HandCursor());
    EXPECT_TRUE(ElementIcon("表格").isNull());
    system_layer::SetProgramFolder({});
}

TEST(ProgramResourcesMissing, ACursorFileMustBeACursor)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("x.cur");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("\0\0\1\0\1\0", 6) + QByteArray(40, '\0')); // an icon header
    file.close();
    EXPECT_FALSE(LoadCursorFile(path));
    EXPECT_FALSE(LoadCursorFile(folder.filePath("none.cur")));
}

} // namespace
} // namespace ui
