/*
 * Checks the row that a newly drawn element starts with. Most tests draw an element through
 * NewRow, which fixes the template name, the tab and the order, and then read columns back as
 * text. Tables cover the defaults shared by the kinds, the values special to a kind, the grid's
 * starting columns and the split of a date's width. Further tests cover the drag's direction, the
 * choice of a free name and the column order. Only the last test needs a database: it takes the
 * next tab and order from rows stored in a temporary account set.
 */
#include <gtest/gtest.h>

#include "account_fixture.h"
#include "platform/data/sql_quote.h"
#include "template/model/new_element.h"

using template_model::ElementRow;
using template_model::NewElementRow;

namespace {

// The default drag makes a box at 10, 20 that is 100 wide and 26 high. The final pair is the tab,
// 7, and the order, 9; a case expecting another value, such as a line's TAB of -1, shows that the
// kind overrides it.
ElementRow NewRow(const QString& kind, QPoint down = {10, 20}, QPoint cur = {110, 46}) {
  return NewElementRow(QStringLiteral("支票"), kind + QStringLiteral("0"), kind, down, cur, {7, 9});
}

// An empty `text` is not the same as a null one: u"" expects a column that is present and holds
// nothing, nullptr expects no column.
struct DefaultCase {
  const char* what;
  const char16_t* kind;
  const char16_t* column;
  const char16_t* text;  // expected value as text; nullptr: the column is not set
};

// One fixture serves two instantiations, Common for what a text box shows of the shared columns
// and Kinds for the values that depend on the kind.
class NewElementDefaults : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(NewElementDefaults, HoldsTheKindsValue) {
  const DefaultCase& c = GetParam();
  const ElementRow row = NewRow(QString::fromUtf16(c.kind));
  const QString column = QString::fromUtf16(c.column);
  if (!c.text) {
    EXPECT_FALSE(row.Has(column)) << c.what;
    return;
  }
  // Text gives an empty string for a missing column too, so without this check a case expecting
  // u"" would pass even if the column were never set.
  ASSERT_TRUE(row.Has(column)) << c.what;
  EXPECT_EQ(row.Text(column), QString::fromUtf16(c.text)) << c.what;
}

// The sizes follow from the default drag: 110 − 10 = 100 wide and 46 − 20 = 26 high. The print
// colour and the picture must be absent, not empty.
INSTANTIATE_TEST_SUITE_P(
    Common, NewElementDefaults,
    ::testing::Values(
        DefaultCase{"the template", u"编辑框", u"票据模板名称", u"支票"},
        DefaultCase{"the name", u"编辑框", u"控件名称", u"编辑框0"},
        DefaultCase{"the kind", u"编辑框", u"M控件类型", u"编辑框"},
        DefaultCase{"left of the drawn box", u"编辑框", u"M左边距", u"10"},
        DefaultCase{"width of the drawn box", u"编辑框", u"M宽度", u"100"},
        DefaultCase{"height of the drawn box", u"编辑框", u"M高度", u"26"},
        DefaultCase{"screen font 宋体 9", u"编辑框", u"M字体",
                    u"Bold=False,Underline=False,Strikethrough=False,Italic=False,Name=宋体,Size=9"},
        DefaultCase{"print font as the screen font", u"编辑框", u"P字体",
                    u"Bold=False,Underline=False,Strikethrough=False,Italic=False,Name=宋体,Size=9"},
        DefaultCase{"border colour", u"编辑框", u"M边框颜色", u"14001492"},
        DefaultCase{"back colour white", u"编辑框", u"M背景颜色", u"16777215"},
        DefaultCase{"focus colour white", u"编辑框", u"M焦点颜色", u"16777215"},
        DefaultCase{"border shown", u"编辑框", u"M显示边框", u"1"},
        DefaultCase{"visible", u"编辑框", u"M可见", u"1"},
        DefaultCase{"printed", u"编辑框", u"p是否打印", u"1"},
        DefaultCase{"spacing text 0", u"编辑框", u"p字符间隔", u"0"},
        DefaultCase{"no linked table", u"编辑框", u"关联表名", u"<无>"},
        DefaultCase{"default group 1", u"编辑框", u"默认分组", u"1"},
        DefaultCase{"no stacking request", u"编辑框", u"ZOrder", u"-1"},
        DefaultCase{"reset on a new bill", u"编辑框", u"新开票重置", u"1"},
        DefaultCase{"shown in the grids", u"编辑框", u"显示", u"1"},
        DefaultCase{"grid column width", u"编辑框", u"列宽", u"100"},
        DefaultCase{"the next tab", u"编辑框", u"TAB", u"7"},
        DefaultCase{"the next order", u"编辑框", u"排序", u"9"},
        DefaultCase{"print colour left to smart positioning", u"编辑框", u"P字体颜色", nullptr},
        DefaultCase{"no picture", u"编辑框", u"MImage", nullptr}));

// The MT columns mean something else for each kind: MT2 is a number format on a label, an icon
// position on a button and a row count's neighbour, the column count, on a grid. A value is
// therefore only right together with its kind. Lines, rectangles and labels take no tab stop, so
// the tab handed in is replaced by -1, while a button keeps its 7.
INSTANTIATE_TEST_SUITE_P(
    Kinds, NewElementDefaults,
    ::testing::Values(
        DefaultCase{"a line has no tab stop", u"直线", u"TAB", u"-1"},
        DefaultCase{"a line's style", u"直线", u"MT1", u"1"},
        DefaultCase{"a line's colour", u"直线", u"MT3", u"0"},
        DefaultCase{"a rectangle has no tab stop", u"矩形", u"TAB", u"-1"},
        DefaultCase{"a rectangle's width", u"矩形", u"MT2", u"1"},
        DefaultCase{"a button's text is its name", u"按钮", u"M预置数据", u"按钮0"},
        DefaultCase{"a button's icon left of the text", u"按钮", u"MT2", u"3"},
        DefaultCase{"a button keeps its tab", u"按钮", u"TAB", u"7"},
        DefaultCase{"a label has no tab stop", u"标签", u"TAB", u"-1"},
        DefaultCase{"a label's number format", u"标签", u"MT2", u"#,##0.00"},
        DefaultCase{"a label takes part in queries", u"标签", u"MT9", u"1"},
        DefaultCase{"a label's spacing", u"标签", u"MT16", u"0"},
        DefaultCase{"a text box's empty format", u"编辑框", u"MT2", u""},
        DefaultCase{"a text box's prefix", u"编辑框", u"MT3", u"<无>"},
        DefaultCase{"a text box's save mode", u"编辑框", u"MT10", u"0"},
        DefaultCase{"a text box sets no MT14", u"编辑框", u"MT14", nullptr},
        DefaultCase{"a date's back style", u"日期", u"M背景样式", u"2"},
        DefaultCase{"a date's style", u"日期", u"MT1", u"3"},
        DefaultCase{"a date's type", u"日期", u"MT2", u"＿年＿月＿日"},
        DefaultCase{"a date's format", u"日期", u"MT3", u"yyyy年MM月dd日"},
        DefaultCase{"a date's split from its width 100", u"日期", u"MT5", u"14,13,13"},
        DefaultCase{"a date's label width", u"日期", u"MT7", u"20"},
        DefaultCase{"a date's buttons", u"日期", u"MT10", u"<无>"},
        DefaultCase{"a drop-down's sort", u"下拉框", u"MT2", u"1"},
        DefaultCase{"a drop-down's root", u"下拉框", u"MT10", u"<无>"},
        DefaultCase{"money's sign", u"金额明细", u"MT1", u"￥"},
        DefaultCase{"money's caption height", u"金额明细", u"MT2", u"15"},
        DefaultCase{"money's highest place", u"金额明细", u"MT3", u"1"},
        DefaultCase{"money's lowest place", u"金额明细", u"MT4", u"11"},
        DefaultCase{"money's back style", u"金额明细", u"M背景样式", u"2"},
        DefaultCase{"character boxes' count", u"间隔框", u"MT2", u"6"},
        DefaultCase{"character boxes' highest place", u"间隔框", u"MT3", u"5"},
        DefaultCase{"character boxes' prefix", u"间隔框", u"MT5", u"×"},
        DefaultCase{"a check box's marks", u"检查框", u"MT1", u"空√"},
        DefaultCase{"a check box's state", u"检查框", u"MT3", u"0"},
        DefaultCase{"a code starts without data, which would print on every bill", u"二维码", u"M预置数据", u""},
        DefaultCase{"a code's quiet zone", u"二维码", u"MT6", u"2"},
        DefaultCase{"a code's level", u"二维码", u"MT12", u"1"},
        DefaultCase{"a code's encoding", u"二维码", u"MT14", u"1"},
        DefaultCase{"a picture's empty path", u"图片", u"MT1", u""},
        DefaultCase{"a picture is linked by path", u"图片", u"MT5", u"0"},
        DefaultCase{"a picture takes no part in queries", u"图片", u"MT6", u"0"},
        DefaultCase{"a picture's Y shift", u"图片", u"MT10", u"0"},
        DefaultCase{"a grid's rows", u"表格", u"MT1", u"2"},
        DefaultCase{"a grid's columns", u"表格", u"MT2", u"3"}));

// The whole list is compared, so a column that is added, missing, moved or spelled with another
// case fails. A button suits this because it adds only MT1 and MT2 behind the common columns.
TEST(NewElementRow, CommonColumnsComeInTheOrderOfTheCopyStatements) {
  const QStringList expected = QString::fromUtf16(
      u"票据模板名称,控件名称,M控件类型,M左边距,M顶边距,M宽度,M高度,M字体,M字体颜色,M边框颜色,M背景颜色,M焦点颜色,"
      u"M显示边框,M背景样式,M预置数据,M加锁,M只读,M可见,M启用,M必填,p是否打印,p文本控制,p字体,p字符间隔,p文字方向,"
      u"p宽度,p高度,p顶边距,p左边距,关联表名,关联列名,默认分组,分组,TAB,ZOrder,回车转下一控件,新开票重置,运行代码,排序,显示,"
      u"列宽,MT1,MT2").split(QLatin1Char(','));
  EXPECT_EQ(NewRow(QStringLiteral("按钮")).Columns(), expected);
}

// `colStyle` is the full Mmemo text: for each of the three columns its width in field 1, the kind
// of its cells in field 2, and then fields 11 to 16.
struct GridLayoutCase {
  int width;
  const char16_t* colStyle;
};

class NewGridLayout : public ::testing::TestWithParam<GridLayoutCase> {};

TEST_P(NewGridLayout, HasThreeTextBoxColumnsOverTheDrawnWidth) {
  // The drag starts at 0, 0, so the end point's x is the grid's width.
  const ElementRow row = NewRow(QStringLiteral("表格"), {0, 0}, {GetParam().width, 40});
  EXPECT_EQ(row.Text(QStringLiteral("Mmemo")), QString::fromUtf16(GetParam().colStyle)) << GetParam().width;
}

// A width of 100 gives three columns of 33, together 99, and a width of 10 gives three of 3,
// together 9: in both the columns end one pixel short of the drawn width.
INSTANTIATE_TEST_SUITE_P(
    Widths, NewGridLayout,
    ::testing::Values(
        GridLayoutCase{100, u"1;1:33|1;2:编辑框|1;11:|1;12:0|1;13:2|1;14:0|1;15:0|1;16:#,##0.00|"
                            u"2;1:33|2;2:编辑框|2;11:|2;12:0|2;13:2|2;14:0|2;15:0|2;16:#,##0.00|"
                            u"3;1:33|3;2:编辑框|3;11:|3;12:0|3;13:2|3;14:0|3;15:0|3;16:#,##0.00"},
        GridLayoutCase{10, u"1;1:3|1;2:编辑框|1;11:|1;12:0|1;13:2|1;14:0|1;15:0|1;16:#,##0.00|"
                           u"2;1:3|2;2:编辑框|2;11:|2;12:0|2;13:2|2;14:0|2;15:0|2;16:#,##0.00|"
                           u"3;1:3|3;2:编辑框|3;11:|3;12:0|3;13:2|3;14:0|3;15:0|3;16:#,##0.00"},
        // Never a column below one pixel (0 wide would give 0, 0, −1).
        GridLayoutCase{0, u"1;1:1|1;2:编辑框|1;11:|1;12:0|1;13:2|1;14:0|1;15:0|1;16:#,##0.00|"
                          u"2;1:1|2;2:编辑框|2;11:|2;12:0|2;13:2|2;14:0|2;15:0|2;16:#,##0.00|"
                          u"3;1:1|3;2:编辑框|3;11:|3;12:0|3;13:2|3;14:0|3;15:0|3;16:#,##0.00"}));

// Whichever corner the drag starts from, the row holds the upper left corner and a positive size:
// 10, 20, 100, 26 both times.
TEST(NewElementRow, ABoxDraggedBackwardsIsStoredLikeOneDraggedForwards) {
  const ElementRow forwards = NewRow(QStringLiteral("矩形"), {10, 20}, {110, 46});
  const ElementRow backwards = NewRow(QStringLiteral("矩形"), {110, 46}, {10, 20});
  for (const char16_t* column : {u"M左边距", u"M顶边距", u"M宽度", u"M高度"})
    EXPECT_EQ(backwards.Text(QString::fromUtf16(column)), forwards.Text(QString::fromUtf16(column)));
}

// For a line, M宽度 and M高度 hold the second end point and not a size. Drawn from x 240 back to x 40,
// it must keep 240 and 40 in that order; sorting the corners as for a box would store 40 and 200.
TEST(NewElementRow, ALineKeepsItsEndPointsAsDrawn) {
  const ElementRow line = NewRow(QStringLiteral("直线"), {240, 20}, {40, 20});
  EXPECT_EQ(line.Text(QStringLiteral("M左边距")), QStringLiteral("240"));
  EXPECT_EQ(line.Text(QStringLiteral("M顶边距")), QStringLiteral("20"));
  EXPECT_EQ(line.Text(QStringLiteral("M宽度")), QStringLiteral("40"));
  EXPECT_EQ(line.Text(QStringLiteral("M高度")), QStringLiteral("20"));
}

// The size stays 0 here; unlike a grid's columns, a box is not raised to one pixel.
TEST(NewElementRow, AClickWithoutDraggingMakesAnEmptyBox) {
  const ElementRow row = NewRow(QStringLiteral("编辑框"), {30, 30}, {30, 30});
  EXPECT_EQ(row.Text(QStringLiteral("M宽度")), QStringLiteral("0"));
  EXPECT_EQ(row.Text(QStringLiteral("M高度")), QStringLiteral("0"));
}

TEST(ElementRow, PrintColumnsAreTheSameWhateverTheCaseOfTheirP) {
  ElementRow row = NewRow(QStringLiteral("编辑框"));
  // The new row already has this column with a small p, so the write must land there. A second
  // column differing only in case would leave two values for one print position.
  row.Set(QStringLiteral("P左边距"), automation::Variant(12.5));
  EXPECT_EQ(row.Text(QStringLiteral("p左边距")), QStringLiteral("12.5"));
  EXPECT_EQ(row.Columns().count(QStringLiteral("p左边距")), 1);
  EXPECT_FALSE(row.Columns().contains(QStringLiteral("P左边距")));
}

// `taken` lists the names already in use, of any kind; `expected` is the name the next 标签 must
// get.
struct NameCase {
  const char* what;
  QStringList taken;
  const char16_t* expected;
};

class ElementNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ElementNames, TakeTheSmallestFreeNumber) {
  EXPECT_EQ(template_model::NextElementName(QStringLiteral("标签"), GetParam().taken), QString::fromUtf16(GetParam().expected))
      << GetParam().what;
}

// Numbers count up from 0 until a name is free: with 标签0 and 标签2 taken, 1 comes next. Only the
// exact text blocks a number, so neither 标签 0 with a space nor 标签00 stands in the way of 标签0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ElementNames,
    ::testing::Values(NameCase{"the first of a kind is numbered 0", {}, u"标签0"},
                      NameCase{"a gap is filled first", {QStringLiteral("标签0"), QStringLiteral("标签2")}, u"标签1"},
                      NameCase{"a name the user gave counts", {QStringLiteral("标签0"), QStringLiteral("标签1")}, u"标签2"},
                      NameCase{"other kinds do not count", {QStringLiteral("编辑框0")}, u"标签0"},
                      NameCase{"names are compared exactly", {QStringLiteral("标签 0"), QStringLiteral("标签00")}, u"标签0"}));

// `expected` holds the three spacings of a date, joined by commas, for an element of that width.
struct SplitCase {
  int width;
  const char* expected;
};

class DateSplits : public ::testing::TestWithParam<SplitCase> {};

TEST_P(DateSplits, FollowTheDrawnWidth) {
  EXPECT_EQ(template_model::DateSplitText(GetParam().width), QString::fromLatin1(GetParam().expected)) << GetParam().width;
}

// The values fit 60 pixels taken off first and the rest shared by three, none below 1. Width 100
// leaves 40, which is 13 each with the odd pixel going to the first: 14,13,13. Width 64 leaves 4,
// giving 2,1,1. At 59 and 30 nothing is left, and the minimum of 1 applies.
INSTANTIATE_TEST_SUITE_P(Cases, DateSplits,
                         ::testing::Values(SplitCase{100, "14,13,13"}, SplitCase{150, "30,30,30"},
                                           SplitCase{30, "1,1,1"}, SplitCase{61, "1,1,1"}, SplitCase{59, "1,1,1"},
                                           SplitCase{64, "2,1,1"}));

TEST(NextTabAndOrder, IsOneMoreThanTheStoredRowsOr0) {
  template_test::AccountSet account;
  // The apostrophe makes the test cover quoting as well: the name passes through SQL when the
  // template is added, when rows are inserted and when the numbers are looked up.
  account.AddTemplate(QStringLiteral("O'Brien支票"));
  const QString name = QStringLiteral("O'Brien支票");
  // With no elements stored yet, both numbers start at 0.
  auto numbers = template_model::NextTabAndOrder(account.Db(), name);
  EXPECT_EQ(numbers.tab, 0);
  EXPECT_EQ(numbers.order, 0);
  account.Db().Execute(QStringLiteral("INSERT INTO 模板明细表 (票据模板名称, 控件名称, M控件类型, TAB, 排序) VALUES (%1, 'a', '编辑框', 4, 2)")
                           .arg(data::SqlText(name)));
  // The highest values now sit in different rows: TAB 4 in the first, 排序 6 in this one. Each
  // maximum is taken on its own, giving 5 and 7, and the line's TAB of -1 does not lower the
  // result.
  account.Db().Execute(QStringLiteral("INSERT INTO 模板明细表 (票据模板名称, 控件名称, M控件类型, TAB, 排序) VALUES (%1, 'b', '直线', -1, 6)")
                           .arg(data::SqlText(name)));
  numbers = template_model::NextTabAndOrder(account.Db(), name);
  EXPECT_EQ(numbers.tab, 5);
  EXPECT_EQ(numbers.order, 7);
}

}  // namespace
