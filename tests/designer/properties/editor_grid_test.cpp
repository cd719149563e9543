// The property editor on a 表格: rows, columns, the column selector and the settings of the
// selected column, written into the control's ColStyle and copied into Mmemo.

#include <QRegularExpression>

#include "editor_test_support.h"
#include "elements/grid/model/col_style.h"
#include "template/model/element_kinds.h"

namespace designer::properties::testing {
namespace {

// Entries are separated by "|", each as column;key:value. Key 1 is the width and key 2 the kind;
// the other keys begin with the digit of the kind, so "1;16:#,##0.00" is the format of text column
// 1.
const QString kOneColumn = QStringLiteral("1;1:80|1;2:编辑框|1;11:|1;12:0|1;13:2|1;14:0|1;15:0|1;16:#,##0.00");
// One column of each kind: text (1), drop-down (2) and money (3), with widths 60, 70 and 69. The
// column's number and its kind digit are equal here, which is chance and not a rule.
const QString kTextDropMoney = QStringLiteral(
    "1;1:60|1;2:编辑框|1;11:|1;12:0|1;13:2|1;14:0|1;15:0|1;16:#,##0.00|"
    "2;1:70|2;2:下拉框|2;21:|2;22:0|2;23:2|2;24:0|2;25:0|2;26:0|2;27:|2;28:0|2;29:<无>|2;2A:<无>|2;2B:<无>|"
    "3;1:69|3;2:金额明细|3;31:|3;32:￥|3;33:2|3;34:11");

// The helpers read the style from the control, while the tests compare it with Mmemo in the row,
// since an edit has to reach both.
class GridEditorTest : public EditorTest {
protected:
  // The grid starts at (0, 0), so the x of `cur` is its width in pixels.
  void ShowGrid(const QString& colStyle, int columns, QPoint cur = {300, 100}) {
    Show(template_model::k表格, {{"MT2", int32_t(columns)}, {"Mmemo", colStyle}}, {0, 0}, cur);
  }
  QString Style() { return Member("ColStyle").toString(); }
  QString Key(int column, const char* key) { return elements::ColStyleValue(Style(), column, QString::fromLatin1(key)); }
  // Chooses which column the per-column items show and change. Without it they stand for column 1.
  void PickColumn(int column) { Commit(QStringLiteral("列属性"), column); }
};

// The widths add up to one pixel less than the grid, with the last column taking what the others
// leave: at 300 pixels and 3 columns, 299 − 2 × 100 = 99. A new count also turns every column into
// a text column with default settings, even when the count was 3 already.
TEST_F(GridEditorTest, AColumnCountSharesTheWidthOut) {
  const struct {
    int right;
    int columns;
    QStringList widths;
  } rows[] = {
      {300, 3, {"100", "100", "99"}},
      {301, 3, {"100", "100", "100"}},
      {300, 1, {"299"}},
      {1000, 500, QStringList(499, "2") + QStringList{"1"}},  // the most the grid holds
  };
  for (const auto& row : rows) {
    ShowGrid(kTextDropMoney, 3, {row.right, 100});
    ASSERT_EQ(Member("Width").toDouble(), row.right);
    Commit(QStringLiteral("列"), row.columns);
    QStringList widths;
    for (int c = 1; c <= row.columns; ++c) {
      widths << Key(c, "1");
      EXPECT_EQ(Key(c, "2"), "编辑框");
      EXPECT_EQ(Key(c, "16"), "#,##0.00");
    }
    EXPECT_EQ(widths, row.widths) << row.right;
    // Nothing of the old drop-down and money columns may remain, and a bar at the end would read
    // as one more, empty entry.
    EXPECT_FALSE(Style().contains("下拉框") || Style().contains("金额明细") || Style().endsWith('|'));
    EXPECT_EQ(Row("Mmemo"), Style());
    EXPECT_EQ(Row("MT2"), QString::number(row.columns));
    EXPECT_EQ(Member("Cols").toDouble(), row.columns);
    EXPECT_EQ(Item("列属性")->Choices().size(), row.columns);
    // The selector goes back to the first column, so it cannot point at a column that no longer
    // exists.
    EXPECT_EQ(Item("列属性")->ShownText(), "第1列");
    EXPECT_EQ(Item("列宽度")->Value().toString(), row.widths[0]);
  }
}

TEST_F(GridEditorTest, ColumnCountsTheGridCannotHoldAreRefused) {
  // 0 and 501 lie just outside the range on either side.
  for (int count : {0, -1, 501, 1000}) {
    ShowGrid(kTextDropMoney, 3);
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    Commit(QStringLiteral("列"), count);
    // The message alone is not enough: style, row and item must keep the old count, and the
    // template must not count as modified.
    EXPECT_EQ(replies.LastRequest().prompt, "表格的列数必须在1到500之间！") << count;
    EXPECT_EQ(Style(), kTextDropMoney);
    EXPECT_EQ(Row("MT2"), "3");
    EXPECT_EQ(Item("列")->Value().toInt(), 3);
    EXPECT_FALSE(designer.modified);
  }
}

TEST_F(GridEditorTest, RowsReachRowAndControl) {
  ShowGrid(kTextDropMoney, 3);
  Commit(QStringLiteral("行"), 7);
  EXPECT_EQ(Row("MT1"), "7");
  EXPECT_EQ(Member("Rows").toDouble(), 7);
  EXPECT_TRUE(designer.modified);
  // 7 was accepted above, so a refused count has to fall back to 7 and not to the value the grid
  // was opened with.
  for (int count : {0, 501}) {
    designer.modified = false;
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    Commit(QStringLiteral("行"), count);
    EXPECT_EQ(replies.LastRequest().prompt, "表格的行数必须在1到500之间！") << count;
    EXPECT_EQ(Row("MT1"), "7");
    EXPECT_EQ(Member("Rows").toDouble(), 7);
    EXPECT_EQ(Item("行")->Value().toInt(), 7);
    EXPECT_FALSE(designer.modified);
  }
}

TEST_F(GridEditorTest, AFormatChangesOnlyItsEntry) {
  ShowGrid(kOneColumn, 1);
  Commit(QStringLiteral("列格式"), QStringLiteral("0.00"));
  // The whole style is compared, so a change to any other entry would fail as well.
  EXPECT_EQ(Style(), QString(kOneColumn).replace("#,##0.00", "0.00"));
  EXPECT_EQ(Row("Mmemo"), Style());
  EXPECT_TRUE(designer.modified);
}

TEST_F(GridEditorTest, AKindChangeReplacesTheColumnsSettings) {
  // Makes column 2 a text column with settings unlike the defaults, such as the preset "x", so
  // that any of them surviving the change of kind would show up.
  const QString threeText = QString(kTextDropMoney).replace(QRegularExpression("2;2:下拉框.*2;2B:<无>"),
                                                             "2;2:编辑框|2;11:x|2;12:1|2;13:2|2;14:0|2;15:1|2;16:0.0");
  ShowGrid(threeText, 3);
  PickColumn(2);
  Commit(QStringLiteral("列类型"), 2);
  const elements::ColStyleReader reader(Style());
  QStringList keys;
  // Lists the entries in their stored order, so the comparison covers the order and any surplus
  // key, not just the values.
  for (const elements::ColStyleItem* item : reader.ItemsOf(2)) keys << item->code + '=' + item->value;
  EXPECT_EQ(keys, (QStringList{"1=70", "2=下拉框", "21=", "22=0", "23=2", "24=0", "25=0", "26=0", "27=", "28=0", "29=<无>",
                               "2A=<无>", "2B=<无>"}));
  // section() gives the part ahead of column 2, that is the whole of column 1.
  EXPECT_TRUE(Style().startsWith(QString(kTextDropMoney).section("|2;1:", 0, 0)));  // other columns as they were
  EXPECT_TRUE(Style().endsWith(QStringLiteral("3;34:11")));
  EXPECT_EQ(Row("Mmemo"), Style());
  EXPECT_FALSE(Item("列表项目")->Hidden());  // the items of a drop-down column
  EXPECT_TRUE(Item("列格式")->Hidden());
}

TEST_F(GridEditorTest, ChoosingTheSameKindResetsTheColumn) {
  ShowGrid(kTextDropMoney, 3);
  PickColumn(3);
  // The symbol is moved off its default first; otherwise the reset below could not be told from
  // doing nothing.
  Commit(QStringLiteral("列货币符号"), QStringLiteral("USD"));
  ASSERT_EQ(Key(3, "32"), "USD");
  Commit(QStringLiteral("列类型"), 3);
  EXPECT_EQ(Key(3, "32"), "￥");
  // The width is not a setting of the kind and survives the reset.
  EXPECT_EQ(Key(3, "1"), "69");
}

// The key of a per-column item is the column's kind digit and the item's own digit.
TEST_F(GridEditorTest, SettingsGoToTheKeyOfTheColumnsKind) {
  // The horizontal alignment shows the rule: its own digit is 2, so it is stored as 12 in the text
  // column and as 22 in the drop-down column. The width has the plain key 1 in any kind.
  const struct {
    int column;
    const char* caption;
    QVariant value;
    const char* key;
    const char* stored;
  } rows[] = {
      {1, "列水平对齐", 1, "12", "1"},        {2, "列水平对齐", 2, "22", "2"},
      {1, "列垂直对齐", 0, "13", "0"},        {2, "列文本控制", 1, "24", "1"},
      {1, "列预置数据", "abc", "11", "abc"},  {3, "列预置数据", "12.5", "31", "12.5"},
      {2, "列表项目", "甲\r\n乙", "27", "甲\r\n乙"}, {2, "列下拉结构", 1, "28", "1"},
      {2, "列分组", "组1", "2B", "组1"},      {3, "列货币符号", "＄", "32", "＄"},
      {3, "列最高位", 4, "33", "4"},          {3, "列最低位", 9, "34", "9"},
      {1, "列宽度", 120, "1", "120"},
  };
  for (const auto& row : rows) {
    ShowGrid(kTextDropMoney, 3);
    PickColumn(row.column);
    const QString before = Style();
    Commit(QString::fromUtf8(row.caption), row.value);
    EXPECT_EQ(Key(row.column, row.key), QString::fromUtf8(row.stored)) << row.caption;
    QString expected = before;
    const QString entry = QStringLiteral("%1;%2:").arg(row.column).arg(QString::fromLatin1(row.key));
    // The first entry of the style has no bar ahead of it. Elsewhere the bar is part of the
    // search, so that "2;1:" cannot be found inside a longer column number such as "12;1:".
    const qsizetype at = before.indexOf((before.startsWith(entry) ? QString() : QStringLiteral("|")) + entry);
    ASSERT_GE(at, 0) << row.caption;
    EXPECT_EQ(Style().left(at), before.left(at)) << row.caption;  // nothing before the entry moved
    EXPECT_EQ(Row("Mmemo"), Style());
  }
}

// In a text column the class decides whether the format is shown or hidden. In a drop-down column
// the list kind only switches items between read-only and editable: kind 1 takes typed items, kind
// 0 takes a picture and a linked table and column.
TEST_F(GridEditorTest, ClassAndListKindSwitchTheirItems) {
  ShowGrid(kTextDropMoney, 3);
  Commit(QStringLiteral("列分类"), 1);
  EXPECT_EQ(Key(1, "15"), "1");
  EXPECT_FALSE(Item("列格式")->Hidden());
  Commit(QStringLiteral("列分类"), 0);
  EXPECT_TRUE(Item("列格式")->Hidden());

  PickColumn(2);
  Commit(QStringLiteral("列种类"), 1);
  EXPECT_EQ(Key(2, "25"), "1");
  for (const char* caption : {"列按钮图像", "列关联表名", "列关联列名"}) EXPECT_TRUE(Item(caption)->ReadOnly()) << caption;
  EXPECT_FALSE(Item("列表项目")->ReadOnly());
  Commit(QStringLiteral("列种类"), 0);
  for (const char* caption : {"列按钮图像", "列关联表名", "列关联列名"}) EXPECT_FALSE(Item(caption)->ReadOnly()) << caption;
  EXPECT_TRUE(Item("列表项目")->ReadOnly());
}

// The bar separates the entries of the style, so a value containing one would be read back as two
// entries.
TEST_F(GridEditorTest, ABarInAColumnSettingIsRefused) {
  for (const char* caption : {"列格式", "列预置数据"}) {
    ShowGrid(kOneColumn, 1);
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    Commit(QString::fromUtf8(caption), QStringLiteral("0|0"));
    EXPECT_EQ(replies.LastRequest().prompt, "表格列的设置不能含有字符“|”！");
    EXPECT_EQ(Style(), kOneColumn);
    EXPECT_EQ(Row("Mmemo"), kOneColumn);
    // After the refusal the item shows the stored value again: key 16 for the format, 11 for the
    // preset.
    EXPECT_EQ(Item(caption)->Value().toString(), elements::ColStyleValue(kOneColumn, 1, caption == QString("列格式") ? "16" : "11"));
    EXPECT_FALSE(designer.modified);
  }
}

// Digit places are numbered from the highest down, so a larger number is a lower place: with the
// lowest at 9, a highest of 10 would lie below it and is refused, leaving 2.
TEST_F(GridEditorTest, AHighestDigitBelowTheLowestIsRefused) {
  ShowGrid(kTextDropMoney, 3);
  PickColumn(3);
  Commit(QStringLiteral("列最低位"), 9);  // 元
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  Commit(QStringLiteral("列最高位"), 10);  // 角, below the lowest 元
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.LastRequest().prompt, "最高位不能低于最低位！");
  EXPECT_EQ(Key(3, "33"), "2");
  EXPECT_EQ(Item("列最高位")->Value().toString(), "2");
  EXPECT_EQ(Item("列最低位")->Value().toString(), "9");
}

TEST_F(GridEditorTest, UnlinkingAColumnMarksTheTemplateModified) {
  // The column starts linked to a table and a column, so there is a link to remove.
  ShowGrid(QString(kTextDropMoney).replace("2;29:<无>|2;2A:<无>", "2;29:客户|2;2A:名称"), 3);
  PickColumn(2);
  designer.modified = false;
  ui::PropertyItem* table = Item("列关联表名");
  // The choices are put in by hand, so the test needs no such table in the database.
  table->ClearChoices();
  for (auto [text, stored] : {std::pair{"<无>", 1}, {"客户", 2}}) table->AddChoice(text, stored);
  grid.Commit(table, 1);
  // Taking the table away also clears the linked column and leaves "<无>" as its one choice, since
  // a column means nothing without its table.
  EXPECT_EQ(Key(2, "29"), "<无>");
  EXPECT_EQ(Key(2, "2A"), "<无>");
  EXPECT_EQ(Item("列关联列名")->Choices().size(), 1);
  EXPECT_EQ(Item("列关联列名")->ShownText(), "<无>");
  EXPECT_EQ(Row("Mmemo"), Style());
  EXPECT_TRUE(designer.modified);
}

TEST_F(GridEditorTest, ALinkedTableOffersItsColumns) {
  auto account = data::OpenConnection(designer.ConStr());
  // Each row names one column of the table. The ID is among them and must not be offered later.
  for (const char* column : {"ID", "型号", "规格"})
    account->Execute(QStringLiteral("INSERT INTO 资料总表 (表名, 列名) VALUES ('网格产品', '%1')").arg(QString::fromUtf8(column)));
  ShowGrid(QString(kTextDropMoney).replace("2;2A:<无>", "2;2A:名称"), 3);
  PickColumn(2);
  // The table choices are read when the button is pressed, after the rows above were inserted.
  grid.PressButton(Item("列关联表名"), 0);
  QStringList tables;
  for (const auto& choice : Item("列关联表名")->Choices()) tables << choice.text;
  ASSERT_TRUE(tables.contains("网格产品"));
  EXPECT_EQ(tables.first(), "<无>");
  // Choices are stored from 1 while the list index starts at 0; "<无>" is index 0 and so 1.
  grid.Commit(Item("列关联表名"), int(tables.indexOf("网格产品")) + 1);
  EXPECT_EQ(Key(2, "29"), "网格产品");
  EXPECT_EQ(Key(2, "2A"), "名称");  // until a column is chosen
  EXPECT_EQ(Choices(Item("列关联列名")), (QStringList{"<无>=1", "型号=2", "规格=3"}));
  // 3 is the number stored with the choice, "规格" in the list above.
  Commit(QStringLiteral("列关联列名"), 3);
  EXPECT_EQ(Key(2, "2A"), "规格");
}

// Moving between columns only changes what the sheet shows; writing the shown values back would
// alter the style.
TEST_F(GridEditorTest, TheColumnSelectorShowsTheColumnWithoutChangingIt) {
  ShowGrid(kTextDropMoney, 3);
  PickColumn(3);
  EXPECT_EQ(Item("列宽度")->Value().toString(), "69");
  EXPECT_FALSE(Item("列货币符号")->Hidden());
  EXPECT_EQ(Style(), kTextDropMoney);
}

}  // namespace
}  // namespace designer::properties::testing
