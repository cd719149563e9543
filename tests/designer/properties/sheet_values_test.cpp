// Worked values of the sheets: check-box widths, limits, choices, fonts, the name list's entry,
// the defaults the sheets write into the row, and pictures decoded from the row.

#include <QBuffer>
#include <QDir>
#include <QFontInfo>
#include <QTemporaryDir>

#include "platform/automation/byte_array.h"
#include "sheet_test_support.h"
#include "template/model/element_kinds.h"

namespace designer::properties::testing {
namespace {

using automation::Variant;

using SheetValuesTest = SheetTest;

// An element exists but index 0 selects none, so ShowProperties must stop without adding a
// category or showing the task panel.
TEST_F(SheetValuesTest, NothingPickedLeavesTheGridEmptyAndTheTaskPanelHidden) {
  designer.AddElement(QStringLiteral("编辑框"));
  designer.Pick(0);
  sheet.ShowProperties();
  EXPECT_EQ(grid.CategoryCount(), 0);
  EXPECT_FALSE(designer.taskPanelShown);
}

TEST_F(SheetValuesTest, TheThirdEntryShowsTheThirdRow) {
  designer.AddElement(QStringLiteral("编辑框"), {10, 10}, {110, 30});
  designer.AddElement(QStringLiteral("标签"), {10, 50}, {110, 70});
  designer.AddElement(QStringLiteral("日期"), {30, 90}, {230, 120}, {{"M加锁", int16_t(1)}});
  designer.AddElement(QStringLiteral("直线"), {10, 200}, {300, 200});
  designer.Pick(3);
  // Pick has left the recordset on row 3, so moving it to the last row proves that ShowProperties
  // finds the row from the picked index; otherwise the line would be shown and not the date.
  designer.ElementRecordset().MoveLast();  // the sheet positions the recordset itself
  sheet.ShowProperties();
  EXPECT_EQ(Item("名称")->Caption(), "  名称");
  EXPECT_EQ(Item("名称")->ShownText(), "日期0");
  EXPECT_EQ(TextOf(designer.Row("控件名称")), "日期0");
  EXPECT_EQ(CategoryNames(), (QStringList{"显示", "外观", "位置", "打印", "关联数据源", "杂项"}));
  // The fields are locked, left, top, width, height and line. The width is 230 - 30 = 200 and the
  // height 120 - 90 = 30; the leading 1 comes from M加锁.
  EXPECT_EQ(designer.frame, "1,30,90,200,30,0");
  designer.Pick(4);
  sheet.ShowProperties();
  // For a line the third and fourth numbers are the end point and not a size: 300,200 is where the
  // drag ended, while the width would have been 290.
  EXPECT_EQ(designer.frame, "0,10,200,300,200,1");
}

// The grid keeps its width of 300 and its splitter at one half throughout, so only the height can
// account for the two button widths.
TEST_F(SheetValuesTest, CheckBoxesAre105PixelsAnd122WhenEveryRowFits) {
  grid.SetSplitterPosition(0.5);
  grid.resize(300, 300);  // the rows of a text box do not fit
  Show(QStringLiteral("编辑框"));
  ui::PropertyItem* print = Item("是否打印");
  ASSERT_EQ(print->ButtonCount(), 1);
  EXPECT_EQ(print->Button(1).Width, 105);
  EXPECT_EQ(print->Button(1).Id, 1);
  EXPECT_TRUE(print->Button(1).ShowAlways);
  // The picture alone carries the value of a check box, so its text must stay empty.
  EXPECT_EQ(print->ShownText(), "");

  grid.resize(300, 2000);
  // The sheet is shown again after the resize, so that the button is laid out for the taller grid
  // before its width is read.
  sheet.ShowProperties();
  EXPECT_EQ(Item("是否打印")->Button(1).Width, 122);
}

// Stored 1 picks icon 1 and stored 0 picks icon 0. Both icons must be loaded and not null, as an
// index into a missing picture would draw nothing.
TEST_F(SheetValuesTest, YesNoValuesPickThePicture) {
  Show(QStringLiteral("编辑框"), {{"p是否打印", int16_t(1)}, {"M加锁", int16_t(0)}});
  EXPECT_EQ(Item("是否打印")->Button(1).IconIndex, 1);
  EXPECT_EQ(Item("加锁")->Button(1).IconIndex, 0);
  ASSERT_EQ(grid.Icons().size(), 2);
  EXPECT_FALSE(grid.Icon(0).isNull());
  EXPECT_FALSE(grid.Icon(1).isNull());
}

// The background is 800 by 500 pixels at 15 twips each, and the element is 50 by 30 at 100,40. So
// left ends at 800 - 50 = 750, width at 800 - 100 = 700, top at 500 - 30 = 470 and height at 500 -
// 40 = 460.
TEST_F(SheetValuesTest, PositionLimitsKeepTheElementOnTheBackground) {
  designer.background = QSizeF(800 * 15, 500 * 15 + 7.6);  // 7500 twips and a fraction: still 500 px
  Show(QStringLiteral("编辑框"), {}, {100, 40}, {150, 70});
  EXPECT_EQ(Item("左边距")->UpperLimit(), 750);
  EXPECT_EQ(Item("宽度")->UpperLimit(), 700);
  EXPECT_EQ(Item("顶边距")->UpperLimit(), 470);
  EXPECT_EQ(Item("高度")->UpperLimit(), 460);
  EXPECT_EQ(Item("左边距")->LowerLimit(), INT_MIN);  // no lower limit
}

// The bounds are whole quotients with the remainder dropped. A date's label gets a third of the
// width, 200 / 3 = 66 and 2 / 3 = 0; a code's margin gets half, so 200 and 201 both give 100.
TEST_F(SheetValuesTest, WholeNumberDivisionsOfTheWidth) {
  const struct {
    const char* kind;
    int width;
    const char* caption;
    int bound;
  } rows[] = {{"日期", 200, "标签宽度", 66}, {"日期", 2, "标签宽度", 0},
              {"二维码", 200, "边距", 100}, {"二维码", 201, "边距", 100}};
  for (const auto& row : rows) {
    Show(QString::fromUtf8(row.kind), {}, {10, 10}, {10 + row.width, 60});
    EXPECT_EQ(Item(QString::fromUtf8(row.caption))->UpperLimit(), row.bound) << row.kind << " " << row.width;
  }
}

TEST_F(SheetValuesTest, CodeVersionsAndMasks) {
  Show(QStringLiteral("二维码"));
  const auto& versions = Item("版本")->Choices();
  // The count is 自动 plus the versions 1 to 40.
  ASSERT_EQ(versions.size(), 41);
  EXPECT_EQ(versions.front().text, "自动");
  EXPECT_EQ(versions.back().text, "40");
  // Stored 0 is taken by 自动, so each mask number is stored one higher: mask 7 is stored as 8.
  const struct {
    const char* stored;
    const char* shown;
  } masks[] = {{"0", "自动"}, {"1", "0"}, {"8", "7"}};
  for (const auto& mask : masks) {
    Show(QStringLiteral("二维码"), {{"MT13", mask.stored}});
    EXPECT_EQ(Item("掩码")->ShownText(), mask.shown) << mask.stored;
  }
  Show(QStringLiteral("二维码"));
  EXPECT_EQ(Item("掩码")->Choices()[1].stored.toInt(), 1);  // mask 0 is stored as 1
}

// The row stores the text of the date type, while the item's value is its place in the list, 3 for
// ＿年＿月. Showing the sheet must convert only the item and leave the row as it was.
TEST_F(SheetValuesTest, DateTypeShowsThePlaceOfItsText) {
  Show(QStringLiteral("日期"), {{"MT2", "＿年＿月"}});
  EXPECT_EQ(Item("日期类型")->Value().toInt(), 3);
  EXPECT_EQ(Item("日期类型")->ShownText(), "＿年＿月");
  EXPECT_EQ(TextOf(designer.Row("MT2")), "＿年＿月");  // the row keeps the text

  Show(QStringLiteral("日期"), {{"MT2", "3"}});
  EXPECT_EQ(Item("日期类型")->Value().toString(), "3");  // no text matched: the column's value stays
}

TEST_F(SheetValuesTest, ScreenFontFromItsFontString) {
  Show(QStringLiteral("编辑框"),
       {{"M字体", "Bold=True,Underline=False,Strikethrough=False,Italic=True,Name=宋体,Size=12"}});
  const QFont font = Item("字体")->Value().value<QFont>();
  EXPECT_TRUE(font.bold());
  EXPECT_TRUE(font.italic());
  EXPECT_FALSE(font.underline());
  EXPECT_EQ(font.family(), "宋体");
  EXPECT_DOUBLE_EQ(font.pointSizeF(), 12);
  // The parsed font is also kept in the sheet's ScreenFont, which must agree with the item.
  EXPECT_TRUE(sheet.ScreenFont.Bold);
}

// The children do not follow the order of the string. Strikethrough comes second to last among the
// string's styles but fourth here, and Height=3,Width=2 gives the children "2" and then "3". Row
// one thus reads bold, italic, underline, strikethrough, name, width, height, row space, column
// space.
TEST_F(SheetValuesTest, PrintFontChildrenFromItsFontString) {
  const struct {
    const char* fontString;
    double size;
    QStringList children;  // 粗体 … 字符行距
  } rows[] = {
      {"Bold=True,Underline=False,Strikethrough=True,Italic=False,Name=黑体,Size=10.5,Height=3,Width=2,RowSpace=1,"
       "ColSpace=4",
       10.5,
       {"√", "×", "×", "√", "黑体", "2", "3", "1", "4"}},
      // Without ",ColSpace" the four spacings show "0"; with ",Width" the size still ends at ",Height".
      {"Bold=False,Underline=True,Strikethrough=False,Italic=False,Name=宋体,Size=11,Height=3,Width=2", 11,
       {"×", "×", "√", "×", "宋体", "0", "0", "0", "0"}},
      {"Bold=False,Underline=False,Strikethrough=False,Italic=False,Name=宋体,Size=9", 9,
       {"×", "×", "×", "×", "宋体", "0", "0", "0", "0"}},
  };
  for (const auto& row : rows) {
    Show(QStringLiteral("标签"), {{"p字体", row.fontString}});
    ui::PropertyItem* font = Item("打印字体");
    ASSERT_EQ(font->Count(), 9);
    QStringList children;
    for (int i = 1; i <= 9; ++i) children << font->Item(i)->ShownText();
    EXPECT_EQ(children, row.children) << row.fontString;
    // The size must stop at the comma before Height: "Size=11,Height=3" has to give 11, and a
    // string that ends after "Size=9" has to give 9.
    EXPECT_DOUBLE_EQ(sheet.PrintFont.Size, row.size) << row.fontString;
    EXPECT_DOUBLE_EQ(font->Value().value<QFont>().pointSizeF(), row.size);
    // The first child is read-only while the sixth, the width, can be edited.
    EXPECT_TRUE(font->Item(1)->ReadOnly());
    EXPECT_FALSE(font->Item(6)->ReadOnly());
  }
}

// Each key falls back by itself: a string with only a name still gets size 9, and a Null print
// font still yields the name 宋体.
TEST_F(SheetValuesTest, AFontStringMissingKeysKeepsTheDefaults) {
  Show(QStringLiteral("编辑框"), {{"M字体", "Name=楷体"}, {"p字体", Variant::Null()}});
  const QFont font = Item("字体")->Value().value<QFont>();
  EXPECT_EQ(font.family(), "楷体");
  EXPECT_DOUBLE_EQ(font.pointSizeF(), 9);
  EXPECT_EQ(Item("打印字体")->Item(5)->ShownText(), "宋体");
}

// The kinds that put a default into an empty column, and what they leave alone.
TEST_F(SheetValuesTest, RowWritesOfTheSheets) {
  // Null and the empty string are separate cases. MT13 gets its default from either, but MT10 of a
  // text box and MT11 of a drop-down only from the empty string, so a Null there must survive.
  const struct {
    const char* kind;
    const char* column;
    Variant before;
    Variant after;  // Empty: the column stays Null
    const char* says;
  } rows[] = {
      {"编辑框", "MT13", Variant::Null(), "0", "a Null MT13 becomes 0"},
      {"编辑框", "MT13", "", "0", "an empty MT13 becomes 0"},
      {"编辑框", "MT10", "", "0", "an empty MT10 becomes 0"},
      {"编辑框", "MT10", Variant::Null(), Variant(), "a Null MT10 stays Null"},
      {"下拉框", "MT13", Variant::Null(), "0", "a Null MT13 becomes 0"},
      {"下拉框", "MT13", "", "0", "an empty MT13 becomes 0"},
      {"下拉框", "MT11", "", "0", "an empty MT11 becomes 0"},
      {"下拉框", "MT11", Variant::Null(), Variant(), "a Null MT11 stays Null"},
      {"检查框", "MT13", Variant::Null(), "0", "a Null MT13 becomes 0"},
      {"检查框", "MT13", "", "0", "an empty MT13 becomes 0"},
      {"按钮", "MT1", Variant::Null(), "0", "no toolbar"},
      {"按钮", "MT1", "", "0", "no toolbar"},
      {"按钮", "MT2", Variant::Null(), "3", "icon at the left"},
      {"按钮", "MT2", "", "3", "icon at the left"},
  };
  for (const auto& row : rows) {
    Show(QString::fromUtf8(row.kind), {{row.column, row.before}});
    const Variant stored = designer.Row(row.column);
    // An Empty variant in the table is only a mark for "stays Null"; it is not itself compared
    // with the stored value.
    if (row.after.isEmpty()) {
      EXPECT_TRUE(stored.isNull()) << row.kind << " " << row.says;
    } else {
      EXPECT_EQ(TextOf(stored), row.after.toString()) << row.kind << " " << row.says;
    }
  }
  // The defaults must reach the items as well as the row: MT1 becomes 0 and shows an unticked box,
  // and MT2 becomes 3 and shows 图标在左.
  Show(QStringLiteral("按钮"), {{"MT1", Variant::Null()}, {"MT2", ""}});
  EXPECT_EQ(Item("添加到工具栏")->Button(1).IconIndex, 0);
  EXPECT_EQ(Item("文本图标结构")->ShownText(), "图标在左");
}

TEST_F(SheetValuesTest, OtherKindsWriteNothing) {
  for (const QString& kind : {QStringLiteral("直线"), QStringLiteral("矩形"), QStringLiteral("标签"), QStringLiteral("日期"),
                              QStringLiteral("金额明细"), QStringLiteral("间隔框"), QStringLiteral("图片"),
                              QStringLiteral("二维码"), QStringLiteral("表格")}) {
    QList<std::pair<QString, Variant>> empties;
    // Odd columns start Null and even ones empty, so both forms of "no value" are tried on each
    // kind.
    for (int i = 1; i <= 20; ++i) empties.append({QStringLiteral("MT%1").arg(i), i % 2 ? Variant::Null() : Variant("")});
    // Show would build the sheet at once. The steps are spelled out so that the row can be copied
    // between Pick and ShowProperties.
    designer.AddElement(kind, {10, 10}, {200, 60}, empties);
    designer.Pick(int(designer.ElementRecordset().RecordCount()));
    data::Recordset& rows = designer.ElementRecordset();
    std::vector<Variant> before;
    for (int f = 0; f < rows.Fields().Count(); ++f) before.push_back(rows.Fields().Item(f).Value());
    sheet.ShowProperties();
    for (int f = 0; f < rows.Fields().Count(); ++f) {
      const Variant now = rows.Fields().Item(f).Value();
      EXPECT_EQ(now.isNull(), before[size_t(f)].isNull()) << kind.toStdString() << " " << rows.Fields().Item(f).Name().toStdString();
      // Array values are left out of the text comparison; for them only a change to or from Null
      // is noticed.
      if (!now.isNull() && !before[size_t(f)].isNull() && !now.isArray()) {
        EXPECT_EQ(TextOf(now), TextOf(before[size_t(f)])) << kind.toStdString();
      }
    }
  }
}

TEST_F(SheetValuesTest, PicturesAreDecodedFromTheRowAndNoFileIsWritten) {
  QTemporaryDir folder;
  const QString previous = QDir::currentPath();
  // The working folder becomes an empty temporary one, so that a file written under a relative
  // name would turn up in the listing at the end.
  ASSERT_TRUE(QDir::setCurrent(folder.path()));
  QFile mine(QStringLiteral("Tmp"));  // a user's file of that name survives
  ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
  mine.write("mine");
  mine.close();

  Show(QStringLiteral("按钮"), {{"MImage", PictureBytes(Qt::red, {12, 10})}});
  EXPECT_EQ(Item("按钮图像")->Value().value<QImage>().size(), QSize(12, 10));
  Show(QStringLiteral("下拉框"), {{"MImage", PictureBytes(Qt::blue, {16, 16})}});
  EXPECT_EQ(Item("按钮图像")->Value().value<QImage>().size(), QSize(16, 16));
  // Bytes that are no picture, and a Null column below, must give a null image with no text and no
  // failure.
  Show(QStringLiteral("按钮"), {{"MImage", automation::BytesToVariant("no picture at all")}});
  EXPECT_TRUE(Item("按钮图像")->Value().value<QImage>().isNull());
  EXPECT_EQ(Item("按钮图像")->ShownText(), "");
  Show(QStringLiteral("按钮"), {{"MImage", Variant::Null()}});
  EXPECT_TRUE(Item("按钮图像")->Value().value<QImage>().isNull());

  // Exactly one file may be left, and its content is read back to show that it was not
  // overwritten.
  EXPECT_EQ(QDir().entryList(QDir::Files), QStringList{"Tmp"});
  ASSERT_TRUE(mine.open(QIODevice::ReadOnly));
  EXPECT_EQ(mine.readAll(), "mine");
  mine.close();
  // The former folder is restored before the temporary one is removed at the end of the test.
  QDir::setCurrent(previous);
}

TEST_F(SheetValuesTest, AKindWithoutASheetShowsOnlyItsName) {
  // The extra column is set after the row has been built as a text box, so only the stored kind is
  // unknown. The sheet goes by that column and stops after the name.
  Show(QStringLiteral("编辑框"), {{"M控件类型", "未知"}});
  EXPECT_EQ(CategoryNames(), QStringList{"显示"});
  EXPECT_EQ(Captions(1), QStringList{"名称"});
}

}  // namespace
}  // namespace designer::properties::testing
