// The property editor on format kinds, formats, text control and lists: the row, the label's
// control and the dependent items of the open sheet follow the edit.

#include "editor_test_support.h"

namespace designer::properties::testing {
namespace {

// Joins the shown text and the lock into one string so that a table row can state both: "☐-" is an
// unticked box that can be edited, "<无>R" a fixed item showing <无>, and a bare "R" a fixed item
// showing nothing.
QString State(const ui::PropertyItem* item) { return Shown(item) + (item->ReadOnly() ? "R" : "-"); }

// 分类 of a text box: columns written and the state of 格式, 前缀, 数值为零时清空, 提示输入.
TEST_F(EditorTest, TextBoxFormatKinds) {
  const struct {
    int kind;
    const char* mt2;
    const char* mt8;
    const char* mt12;
    const char* format;  // shown value and R when read-only
    const char* prefix;  // R or -
    const char* zero;
    const char* hint;
  } rows[] = {
      {0, "", "0", "", "-", "R", "☐-", "旧提示"},
      {12, "#,##0.00", "0", "", "#,##0.00-", "-", "☐-", "旧提示"},
      {10, "", "0", "请输入起始号码", "R", "R", "☐R", "请输入起始号码"},
      {11, "", "1", "", "R", "R", "☑-", "旧提示"},
      {1, "", "1", "", "R", "-", "☑-", "旧提示"},
      {13, "", "1", "", "R", "-", "☑-", "旧提示"},
  };
  for (const auto& row : rows) {
    // Each kind starts from the same filled row, so an empty MT2, MT11 or MT12 afterwards was
    // emptied by the edit. MT8 starts at 0, so the "1" expected of kinds 11, 1 and 13 must have
    // been written. Kind 0 is already stored, yet committing it again clears the columns as well.
    Show(QStringLiteral("编辑框"),
         {{"MT1", "0"}, {"MT2", "-9999.99"}, {"MT8", int32_t(0)}, {"MT11", "^\\d+$"}, {"MT12", "旧提示"}});
    Commit(QStringLiteral("分类"), row.kind);
    EXPECT_EQ(Row("MT1"), QString::number(row.kind));
    EXPECT_EQ(Row("MT2"), QString::fromUtf8(row.mt2)) << row.kind;
    EXPECT_EQ(Row("MT8"), QString::fromUtf8(row.mt8)) << row.kind;
    // MT11 is the column of 数据有效性; the pattern is dropped for every kind in the table, in the row
    // here and in the item below.
    EXPECT_EQ(Row("MT11"), "");
    EXPECT_EQ(Row("MT12"), QString::fromUtf8(row.mt12)) << row.kind;
    EXPECT_EQ(State(Item("格式")), QString::fromUtf8(row.format)) << row.kind;
    EXPECT_EQ(Item("前缀")->ReadOnly() ? "R" : "-", std::string(row.prefix)) << row.kind;
    EXPECT_EQ(State(Item("数值为零时清空")), QString::fromUtf8(row.zero)) << row.kind;
    EXPECT_EQ(Item("数据有效性")->Value().toString(), "");
    // Column and item part ways here: MT12 is emptied while the open sheet goes on showing 旧提示.
    // Only kind 10 puts its own prompt into both.
    EXPECT_EQ(Item("提示输入")->Value().toString(), QString::fromUtf8(row.hint)) << row.kind;
    EXPECT_TRUE(designer.modified);
  }
}

TEST_F(EditorTest, LabelFormatKindsTellTheControlOnly) {
  const struct {
    int kind;
    bool formatReadOnly;
    bool prefixReadOnly;
  } rows[] = {{0, true, true}, {12, false, false}, {11, true, false}, {3, true, false}};
  for (const auto& row : rows) {
    // MT2, MT3 and MT8 are filled so that a loss would show. For a text box the same edit rewrites
    // MT2 and MT8; for a label they must come through untouched, and only MT1, the member
    // FormatType and the locks on the items change.
    Show(QStringLiteral("标签"), {{"MT2", "0.00"}, {"MT3", "￥"}, {"MT8", int32_t(1)}});
    Commit(QStringLiteral("分类"), row.kind);
    EXPECT_EQ(Row("MT1"), QString::number(row.kind));
    EXPECT_EQ(Member("FormatType").toDouble(), row.kind);
    EXPECT_EQ(Row("MT2"), "0.00");
    EXPECT_EQ(Row("MT3"), "￥");
    EXPECT_EQ(Row("MT8"), "1");
    EXPECT_EQ(Item("格式")->ReadOnly(), row.formatReadOnly) << row.kind;
    EXPECT_EQ(Item("前缀")->ReadOnly(), row.prefixReadOnly) << row.kind;
  }
}

TEST_F(EditorTest, ADropDownBecomingAListDropsItsDataLink) {
  // Every link column holds a real value, so each reset below is the work of the edit. MT11 is
  // filled too, as the column that has to survive.
  Show(QStringLiteral("下拉框"),
       {{"MT1", "0"}, {"MT9", "0"}, {"关联表名", "客户"}, {"关联列名", "名称"}, {"分组", "客户"}, {"MT10", "地区"}, {"MT11", "2"}});
  Commit(QStringLiteral("分类"), 1);
  EXPECT_EQ(Row("MT1"), "1");
  // The table, the column and the root fall back to the text <无>, whereas 分组 becomes an empty
  // string; the two kinds of "nothing" are not interchangeable.
  for (const char* column : {"关联表名", "关联列名", "MT10"}) EXPECT_EQ(Row(column), "<无>") << column;
  EXPECT_EQ(Row("分组"), "");
  EXPECT_EQ(Row("MT11"), "2");
  for (const char* caption : {"关联表名", "关联列名", "根目录"}) {
    // The choices shrink along with the value: <无> is the only entry left, so no name of the old
    // table can still be picked.
    EXPECT_EQ(State(Item(caption)), "<无>R") << caption;
    EXPECT_EQ(Item(caption)->Choices().size(), 1) << caption;
  }
  EXPECT_TRUE(Item("默认分组")->ReadOnly());
  EXPECT_EQ(Item("分组")->Value().toString(), "");
  EXPECT_FALSE(Item("列表项")->ReadOnly());
  EXPECT_TRUE(Item("显示结构")->ReadOnly());
  EXPECT_FALSE(Item("按钮图像")->ReadOnly());  // 显示结构 0

  // Going back only unlocks the items. The link that was dropped is not restored: 关联表名 still shows
  // <无>.
  Commit(QStringLiteral("分类"), 0);
  for (const char* caption : {"关联表名", "关联列名", "默认分组", "根目录"}) EXPECT_FALSE(Item(caption)->ReadOnly()) << caption;
  EXPECT_EQ(Item("关联表名")->ShownText(), "<无>");
  EXPECT_TRUE(Item("列表项")->ReadOnly());
  EXPECT_FALSE(Item("显示结构")->ReadOnly());
}

TEST_F(EditorTest, ALabelsTextControlDecidesItsSpacings) {
  const struct {
    int style;
    bool printSpacingReadOnly;
    bool spacingReadOnly;
  } rows[] = {{4, false, false}, {1, true, true}, {0, false, true}, {2, true, true}};
  // Style 4 is stored before each edit, and it is the style with all three spacings open. Style 0
  // keeps only 打印字符间隔 open, styles 1 and 2 close all of them, so each lock seen below comes from
  // the commit.
  for (const auto& row : rows) {
    Show(QStringLiteral("标签"), {{"MT7", int32_t(4)}});
    Commit(QStringLiteral("文本控制"), row.style);
    EXPECT_EQ(Row("MT7"), QString::number(row.style));
    EXPECT_EQ(Member("TextStyle").toDouble(), row.style);
    EXPECT_EQ(Item("打印字符间隔")->ReadOnly(), row.printSpacingReadOnly) << row.style;
    EXPECT_EQ(Item("字符间距")->ReadOnly(), row.spacingReadOnly) << row.style;
    EXPECT_EQ(Item("字符行距")->ReadOnly(), row.spacingReadOnly) << row.style;
    // Closed spacings must leave both alignments free. With the spacings open, nothing is claimed
    // about the alignments, since a spacing in use can fix them.
    if (row.spacingReadOnly) {
      EXPECT_FALSE(Item("垂直对齐")->ReadOnly() || Item("水平对齐")->ReadOnly());
    }
  }
  // A text box keeps the setting in MT7 as well, and style 1 locks its print spacing just as it
  // does a label's.
  Show(QStringLiteral("编辑框"));
  Commit(QStringLiteral("文本控制"), 1);
  EXPECT_EQ(Row("MT7"), "1");
  EXPECT_TRUE(Item("打印字符间隔")->ReadOnly());
}

TEST_F(EditorTest, FormatsAndListSettingsReachTheirColumns) {
  // The same column means different things by kind: MT2 is the format of a label or text box but
  // the sort order of a drop-down, and MT8 holds a drop-down's entries but a text box's 数值为零时清空.
  // An edit that ignored the kind would fail in one of the rows.
  const struct {
    const char* kind;
    const char* caption;
    QVariant value;  // invalid: the item's check box is pressed
    const char* column;
    const char* stored;
  } rows[] = {
      {"标签", "格式", "0.00", "MT2", "0.00"},
      {"编辑框", "格式", "-9999.99", "MT2", "-9999.99"},
      {"下拉框", "排序方式", 2, "MT2", "2"},
      {"下拉框", "列表项", "甲\r\n乙", "MT8", "甲\r\n乙"},
      {"编辑框", "数据有效性", "^\\d+$", "MT11", "^\\d+$"},
      {"下拉框", "提示输入", "请选择", "MT12", "请选择"},
      {"下拉框", "自动筛选", {}, "MT4", "1"},
      {"编辑框", "数值为零时清空", {}, "MT8", "0"},
      {"按钮", "添加到工具栏", {}, "MT1", "1"},
      {"检查框", "保留最后输入值", {}, "MT13", "1"},
  };
  for (const auto& row : rows) {
    Show(QString::fromUtf8(row.kind));
    // Cleared for each row, so the flag checked at the end of the round belongs to this edit and
    // not to an earlier one.
    designer.modified = false;
    // An empty QVariant marks the check boxes. A press turns the stored flag over, which is why
    // 数值为零时清空 is expected at "0": it starts ticked, while the other three start unticked.
    if (row.value.isValid()) Commit(QString::fromUtf8(row.caption), row.value);
    else grid.PressButton(Item(QString::fromUtf8(row.caption)), 1);
    EXPECT_EQ(Row(row.column), QString::fromUtf8(row.stored)) << row.kind << " " << row.caption;
    EXPECT_TRUE(designer.modified);
  }
  // The table above looks at columns only; this edit shows that a label's format also reaches the
  // live control.
  Show(QStringLiteral("标签"));
  Commit(QStringLiteral("格式"), QStringLiteral("0.000"));
  EXPECT_EQ(Member("FormatStr").toString(), "0.000");
}

}  // namespace
}  // namespace designer::properties::testing
