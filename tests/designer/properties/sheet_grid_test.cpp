// The 表格 sheet and its column items, filled from the control's ColStyle.

#include <QBuffer>

#include "designer/properties/sheet_positions.h"
#include "elements/picture/picture_object.h"
#include "platform/automation/byte_array.h"
#include "platform/automation/object.h"
#include "sheet_test_support.h"

namespace designer::properties::testing {
namespace {

using automation::Variant;

// Item numbers here count from 1 within the first category, so the tests reach the column items by
// position and not by caption.
class GridSheetTest : public SheetTest {
protected:
  ui::PropertyItem* Column(int item) const { return grid.Category(1)->Item(item); }
  // The numbers of the items 5 to 22 that show.
  QList<int> Visible() const {
    QList<int> shown;
    for (int i = 5; i <= 22; ++i)
      if (!Column(i)->Hidden()) shown << i;
    return shown;
  }
  // Both ends are included: Range(5, 12) gives the eight numbers 5 to 12, and a last below first
  // gives an empty list.
  static QList<int> Range(int first, int last) {
    QList<int> numbers;
    for (int i = first; i <= last; ++i) numbers << i;
    return numbers;
  }
};

// Entries are parted by '|', and each reads column;key:value, so this text describes column 1
// only. The tests copy it and flip one key, 25 or 26, to reach the other branch of a rule.
const QString kDropDownColumn = QStringLiteral(
    "1;1:80|1;2:下拉框|1;21:|1;22:0|1;23:2|1;24:0|1;25:0|1;26:0|1;27:|1;28:0|1;29:<无>|1;2A:<无>|1;2B:<无>");

TEST_F(GridSheetTest, ANewGridShowsItsFirstTextColumn) {
  Show(QStringLiteral("表格"), {}, {10, 10}, {310, 110});
  EXPECT_EQ(CategoryNames(), (QStringList{"显示", "外观", "位置", "打印", "杂项"}));
  // Its cells show and print in the font the grid keeps: neither font is offered.
  EXPECT_EQ(Captions(2), (QStringList{"字体颜色", "背景颜色"}));
  EXPECT_FALSE(Captions(4).contains("打印字符间隔"));
  EXPECT_FALSE(Captions(4).contains("打印字体"));
  EXPECT_EQ(Captions(5), (QStringList{"加锁", "可见", "启用", "TAB键顺序", "运行代码"}));
  EXPECT_EQ(Item("行")->ShownText(), "2");
  EXPECT_EQ(Item("列")->ShownText(), "3");
  ui::PropertyItem* columns = Item("列属性");
  EXPECT_EQ(columns->ShownText(), "第1列");
  ASSERT_EQ(columns->Choices().size(), 3);
  EXPECT_EQ(columns->Choices()[2].text, "第3列");
  EXPECT_EQ(Column(5)->ShownText(), "100");  // 300 pixels over three columns
  EXPECT_EQ(Column(6)->ShownText(), "编辑框");
  EXPECT_EQ(Visible(), (QList<int>{5, 6, 7, 8, 9, 10, 11}));  // 列格式 hidden for text cells
  // A hidden item is still filled: item 12 is missing from the visible list above, yet holds its
  // format.
  EXPECT_EQ(Column(12)->ShownText(), "#,##0.00");
}

// MT2 of 1 leaves a single column. Against the new grid's text column, item 12 joins the visible
// ones here, so all of 5 to 12 show, and it takes its text from key 16.
TEST_F(GridSheetTest, ANumberColumnShowsItsFormat) {
  Show(QStringLiteral("表格"),
       {{"Mmemo", "1;1:90|1;2:编辑框|1;11:|1;12:1|1;13:2|1;14:0|1;15:1|1;16:0.00"}, {"MT2", "1"}});
  EXPECT_EQ(Visible(), Range(5, 12));
  EXPECT_EQ(Column(12)->ShownText(), "0.00");
  EXPECT_EQ(Column(8)->ShownText(), "靠右");
}

// The eleven keys 21 to 2B answer to the eleven kind items 7 to 10 and 13 to 19; items 5 and 6
// come from keys 1 and 2. Key 25 then decides which of these can be edited.
TEST_F(GridSheetTest, DropDownColumnsByListKind) {
  Show(QStringLiteral("表格"), {{"Mmemo", kDropDownColumn}, {"MT2", "1"}});
  EXPECT_EQ(Visible(), (QList<int>{5, 6, 7, 8, 9, 10, 13, 14, 15, 16, 17, 18, 19}));
  EXPECT_EQ(Column(6)->ShownText(), "下拉框");
  EXPECT_FALSE(Column(14)->ReadOnly());
  EXPECT_TRUE(Column(14)->Value().value<QImage>().isNull());
  EXPECT_TRUE(Column(15)->ReadOnly());
  for (int linked : {17, 18}) {
    ASSERT_EQ(Column(linked)->Choices().size(), 1);
    EXPECT_EQ(Column(linked)->ShownText(), "<无>");
    EXPECT_FALSE(Column(linked)->ReadOnly());
  }

  // QString::replace changes the string it is called on, so the constant is copied first.
  QString list = kDropDownColumn;
  Show(QStringLiteral("表格"), {{"Mmemo", list.replace("1;25:0", "1;25:1")}, {"MT2", "1"}});
  // With key 25 at 1 the states swap: item 14 was editable and 15 read-only, now the reverse, and
  // the linked items 17 and 18 become read-only too.
  EXPECT_TRUE(Column(14)->ReadOnly());
  EXPECT_FALSE(Column(15)->ReadOnly());
  EXPECT_TRUE(Column(17)->ReadOnly());
  EXPECT_TRUE(Column(18)->ReadOnly());
}

// Key 26 at 1 makes the column take its button picture from the row's MImage; with the constant's
// 0, item 14 holds a null image.
TEST_F(GridSheetTest, AColumnButtonPictureFromTheRow) {
  QString column = kDropDownColumn;
  Show(QStringLiteral("表格"), {{"Mmemo", column.replace("1;26:0", "1;26:1")}, {"MT2", "1"},
                                {"MImage", PictureBytes(Qt::darkGreen, {20, 14}, "BMP")}});
  EXPECT_EQ(Column(14)->Value().value<QImage>().size(), QSize(20, 14));
  // The control is asked as well as the sheet, since the picture has to reach both.
  const auto picture = elements::PictureOf(designer.SelectedControl()->Get(QStringLiteral("DropDownPic")));
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->size(), QSize(20, 14));
}

// The four keys 31 to 34 fill items 7, 20, 21 and 22. The two digit positions are stored as
// numbers and shown as words: 33:2 shows 千万 and 34:11 shows 分.
TEST_F(GridSheetTest, AMoneyColumn) {
  Show(QStringLiteral("表格"), {{"Mmemo", "1;1:120|1;2:金额明细|1;31:|1;32:￥|1;33:2|1;34:11"}, {"MT2", "1"}});
  EXPECT_EQ(Visible(), (QList<int>{5, 6, 7, 20, 21, 22}));
  EXPECT_EQ(Column(20)->ShownText(), "￥");
  EXPECT_EQ(Column(21)->ShownText(), "千万");
  EXPECT_EQ(Column(22)->ShownText(), "分");
}

// Leading zeros do not matter, so 011 fills item 7 and 016 fills item 12. The entry with key 99
// matches no item and must not disturb the others.
TEST_F(GridSheetTest, KeysAreMatchedAsNumbersAndEntriesSplitAtTheFirstColon) {
  Show(QStringLiteral("表格"), {{"Mmemo", "1;01:77|1;2:编辑框|1;011:甲:乙|11;1:5|1;99:x|1;15:1|1;016:hh:mm"},
                                {"MT2", "1"}});
  EXPECT_EQ(Column(5)->ShownText(), "77");      // key 01 is key 1; column 11's entry is not column 1's
  EXPECT_EQ(Column(7)->ShownText(), "甲:乙");  // the value runs past further colons
  EXPECT_EQ(Column(12)->ShownText(), "hh:mm");
  EXPECT_FALSE(Column(12)->Hidden());
}

// Items 5 to 7 are the ones left when the kind is not recognised; the unknown name itself is still
// shown as stored.
TEST_F(GridSheetTest, AKindNameOutsideTheThreeShowsNoKindItems) {
  Show(QStringLiteral("表格"), {{"Mmemo", "1;1:50|1;2:复选框"}, {"MT2", "1"}});
  EXPECT_EQ(Column(6)->ShownText(), "复选框");
  EXPECT_EQ(Visible(), (QList<int>{5, 6, 7}));
}

// A column lacking a key shows that item's first value, not the value of the column shown
// before it.
TEST_F(GridSheetTest, AColumnLackingAKeyShowsItsFirstValue) {
  Show(QStringLiteral("表格"), {{"Mmemo", "1;1:60|1;2:编辑框|1;11:合计|1;12:2|2;1:70|2;2:编辑框|2;12:1"}, {"MT2", "2"}});
  EXPECT_EQ(Column(7)->ShownText(), "合计");
  // Column 2 is filled directly, with no new ShowProperties, so a value left from column 1 would
  // show. Column 2 has no key 11 or 13: item 7 must drop 合计 and item 9 must fall back, while key
  // 12 at 1 gives 靠右.
  sheet.AddColumnItems(2);
  EXPECT_EQ(Column(5)->ShownText(), "70");
  EXPECT_EQ(Column(7)->ShownText(), "");
  EXPECT_EQ(Column(8)->ShownText(), "靠右");
  EXPECT_EQ(Column(9)->ShownText(), "居中");  // its first value
}

// With no columns there is nothing to choose in 列属性 and no stored kind, so only items 5 to 7 stay
// visible.
TEST_F(GridSheetTest, FewerThanOneColumnOffersNoColumns) {
  Show(QStringLiteral("表格"), {{"MT2", "0"}, {"Mmemo", ""}});
  EXPECT_TRUE(Item("列属性")->Choices().isEmpty());
  EXPECT_EQ(Visible(), (QList<int>{5, 6, 7}));
}

}  // namespace
}  // namespace designer::properties::testing
