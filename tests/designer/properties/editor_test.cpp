// The property editor: edits committed in the grid reach the element row and the live control,
// refusals keep both as they were, and the items that depend on an edit follow.

#include "editor_test_support.h"

namespace designer::properties::testing {
namespace {

using automation::Variant;

TEST_F(EditorTest, RefusedNamesKeepRowAndControl) {
  const struct {
    const char* name;
    const char* message;
  } rows[] = {
      {"", "名称不能为空！"},
      {"标签0", "名称\"标签0\"已被使用！"},
      {"<无>", "名称\"<无>\"已被使用！"},
      {"标签0", "名称\"标签0\"已被使用！"},
      {"1号", "名称\"1号\"不合法，请重设！"},
      {"#x", "名称\"#x\"不合法，请重设！"},
      {"a 1", "名称\"a 1\"含有空格不合法，请重设！"},
      // Names become columns of the stored-bill table: only letters, digits and "_", at most
      // 40 characters (a Chinese one counting two), and no case-only twin.
      {"[x]", "名称\"[x]\"不合法，请重设！"},
      {"abcdefghijabcdefghijabcdefghijabcdefghijk", "名称\"abcdefghijabcdefghijabcdefghijabcdefghijk\"不合法，请重设！"},
      {"号码号码号码号码号码号码号码号码号码号码号", "名称\"号码号码号码号码号码号码号码号码号码号码号\"不合法，请重设！"},
      {"Amount", "名称\"Amount\"已被使用！"},
      // Scripts reach the window as "My".
      {"My", "名称\"My\"是脚本保留的名称，请重设！"},
      {"mY", "名称\"mY\"是脚本保留的名称，请重设！"},
  };
  designer.AddElement(QStringLiteral("标签"));
  designer.AddElement(QStringLiteral("编辑框"), {10, 10}, {110, 30}, {{"控件名称", "amount"}});
  designer.AddElement(QStringLiteral("编辑框"));
  designer.Pick(3);
  sheet.ShowProperties();
  for (const auto& row : rows) {
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    Commit(QStringLiteral("名称"), QString::fromUtf8(row.name));
    ASSERT_EQ(replies.Requests().size(), 1) << row.name;
    EXPECT_EQ(replies.LastRequest().prompt, QString::fromUtf8(row.message));
    EXPECT_EQ(Item("名称")->Value().toString(), "编辑框0") << row.name;
    EXPECT_EQ(Row("控件名称"), "编辑框0");
    EXPECT_EQ(designer.ControlWidget()->objectName(), "编辑框0_Name");
  }
  EXPECT_TRUE(designer.modified);  // the final step runs after a refusal as well
}

TEST_F(EditorTest, AcceptedNamesRecreateTheControl) {
  Show(QStringLiteral("编辑框"));
  for (const char* name : {"A1", "号码", "_abc", "号码号码号码号码号码号码号码号码号码号码"}) {
    ui::ScriptedReplies replies;
    Commit(QStringLiteral("名称"), QString::fromUtf8(name));
    EXPECT_TRUE(replies.Requests().isEmpty()) << name;
    EXPECT_EQ(Row("控件名称"), QString::fromUtf8(name));
    ASSERT_NE(designer.ControlWidget(), nullptr);
    EXPECT_EQ(designer.ControlWidget()->objectName(), QString::fromUtf8(name) + "_Name");
    EXPECT_EQ(designer.NameListText(), QString::fromUtf8(name));
    EXPECT_EQ(designer.entries.back().name, QString::fromUtf8(name) + "_Name");
  }
}

TEST_F(EditorTest, PresetDataByKind) {
  const struct {
    const char* kind;
    QList<std::pair<QString, Variant>> columns;
    const char* preset;
    const char* refusal;  // "" when accepted
  } rows[] = {
      {"标签", {{"MT1", "11"}}, "12a", "预置数据必须为数字格式！"},
      {"标签", {{"MT1", "0"}}, "12a", ""},
      {"标签", {{"MT1", "13"}}, "12a", ""},
      {"标签", {{"MT1", "11"}}, "", ""},
      {"编辑框", {{"MT1", "1"}}, "x", "预置数据必须为数字格式！"},
      {"日期", {}, "2013-02-30", "预置数据必须为日期格式！"},
      {"日期", {}, "2013-02-28", ""},
      {"金额明细", {}, "1.5x", "预置数据必须为数字格式！"},
      {"间隔框", {{"MT1", "0"}}, "abc", "预置数据必须为数字格式！"},  // money digits are numbers too
      {"间隔框", {{"MT1", "2"}}, "abc", "预置数据必须为数字格式！"},
      {"间隔框", {{"MT1", "1"}}, "11010519491231002X", ""},          // an identity number may end in X
      {"间隔框", {{"MT1", "1"}}, "1101051949123100X2", "预置数据必须为数字格式！"},
  };
  for (const auto& row : rows) {
    Show(QString::fromUtf8(row.kind), row.columns);
    const QString before = Row("M预置数据");
    ui::ScriptedReplies replies;
    if (*row.refusal) replies.Push(ui::vbOK);
    Commit(QStringLiteral("预置数据"), QString::fromUtf8(row.preset));
    if (*row.refusal) {
      ASSERT_EQ(replies.Requests().size(), 1) << row.kind << " " << row.preset;
      EXPECT_EQ(replies.LastRequest().prompt, QString::fromUtf8(row.refusal));
      EXPECT_EQ(Row("M预置数据"), before);
      EXPECT_EQ(Item("预置数据")->Value().toString(), before);
    } else {
      EXPECT_TRUE(replies.Requests().isEmpty()) << row.kind << " " << row.preset;
      EXPECT_EQ(Row("M预置数据"), QString::fromUtf8(row.preset));
    }
  }
  Show(QStringLiteral("标签"), {{"MT1", "0"}});
  Commit(QStringLiteral("预置数据"), QStringLiteral("合计"));
  EXPECT_EQ(Member("Value").toString(), "合计");
}

TEST_F(EditorTest, CheckBoxMarksAreTwoOrThreeCharacters) {
  for (const char* marks : {"√", "空√■×"}) {
    Show(QStringLiteral("检查框"));
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    Commit(QStringLiteral("类型"), QString::fromUtf8(marks));
    EXPECT_EQ(replies.LastRequest().prompt, "类型只能必须为两个或三个字符！");
    EXPECT_EQ(Row("MT1"), "空√");
  }
  for (const char* marks : {"×√", "空√■"}) {
    Show(QStringLiteral("检查框"));
    Commit(QStringLiteral("类型"), QString::fromUtf8(marks));
    EXPECT_EQ(Row("MT1"), QString::fromUtf8(marks));
    EXPECT_EQ(Member("CtlStyle").toString(), QString::fromUtf8(marks));
  }
}

TEST_F(EditorTest, CharacterBoxKindsBackAndForth) {
  Show(QStringLiteral("间隔框"), {{"MT1", "0"}});
  Commit(QStringLiteral("类型"), 1);
  EXPECT_EQ(Item("编码个数")->ShownText(), "18");
  EXPECT_EQ(Item("标签宽度")->ShownText(), "0");
  EXPECT_TRUE(Item("标签宽度")->ReadOnly());
  EXPECT_EQ(Item("背景样式")->Choices().size(), 2);
  EXPECT_EQ(Row("MT2"), "18");
  EXPECT_EQ(Row("MT7"), "0");
  EXPECT_EQ(Row("MT1"), "1");
  Commit(QStringLiteral("类型"), 0);
  EXPECT_EQ(Item("编码个数")->ShownText(), "0");
  EXPECT_EQ(Item("标签宽度")->ShownText(), "20");
  EXPECT_EQ(Item("背景样式")->Choices().size(), 3);
  EXPECT_TRUE(Item("编码个数")->ReadOnly());
  Commit(QStringLiteral("类型"), 2);
  EXPECT_EQ(Row("MT2"), "6");
  EXPECT_EQ(Row("MT7"), "5");
  EXPECT_TRUE(Item("显示边框")->ReadOnly());
}

// The preset data are emptied on a change of kind: a sample would print on every bill without
// data. The canvas shows the control's own sample of the kind meanwhile.
TEST_F(EditorTest, CodeKindsBackAndForth) {
  Show(QStringLiteral("二维码"), {{"M预置数据", "https://example.com/票"}});
  Commit(QStringLiteral("类型"), 1);
  EXPECT_EQ(Row("M预置数据"), "");
  EXPECT_EQ(Item("预置数据")->Value().toString(), "");
  EXPECT_EQ(Member("Value").toString(), "4901234567894");
  EXPECT_FALSE(Item("样式")->ReadOnly());
  EXPECT_TRUE(Item("边距")->ReadOnly());
  EXPECT_EQ(Member("CodeType").toDouble(), 1);
  Commit(QStringLiteral("预置数据"), QStringLiteral("690123456789"));
  Commit(QStringLiteral("类型"), 0);
  EXPECT_EQ(Row("M预置数据"), "");
  EXPECT_EQ(Item("预置数据")->Value().toString(), "");
  EXPECT_TRUE(Item("样式")->ReadOnly());
  EXPECT_FALSE(Item("版本")->ReadOnly());
}

TEST_F(EditorTest, YesNoItemsStoreZeroOrOne) {
  Show(QStringLiteral("编辑框"), {{"p是否打印", int16_t(1)}});
  grid.PressButton(Item("是否打印"), 1);
  EXPECT_EQ(designer.Row("p是否打印").type(), automation::vbInteger);  // the column's own type
  EXPECT_EQ(Row("p是否打印"), "0");
  EXPECT_EQ(Item("是否打印")->Button(1).IconIndex, 0);
  grid.PressButton(Item("是否打印"), 1);
  EXPECT_EQ(Row("p是否打印"), "1");
  grid.PressButton(Item("加锁"), 1);
  EXPECT_EQ(Row("M加锁"), "1");
  EXPECT_TRUE(designer.entries.back().locked);
  EXPECT_EQ(designer.handlesDrawn, 1);
  EXPECT_TRUE(designer.modified);
}

TEST_F(EditorTest, OnlyTheSelectedRowChanges) {
  designer.AddElement(QStringLiteral("编辑框"), {10, 10}, {110, 30});
  designer.AddElement(QStringLiteral("编辑框"), {10, 50}, {110, 70});
  designer.AddElement(QStringLiteral("编辑框"), {10, 90}, {110, 110});
  designer.Pick(3);
  sheet.ShowProperties();
  designer.ElementRecordset().MoveFirst();  // the editor positions the recordset itself
  Commit(QStringLiteral("TAB键顺序"), 7);
  data::Recordset& rows = designer.ElementRecordset();
  QStringList tabs;
  for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) tabs << TextOf(rows(QStringLiteral("TAB")).Value());
  EXPECT_EQ(tabs, (QStringList{"0", "0", "7"}));
}

TEST_F(EditorTest, LinkedTableMarksTheTemplateModifiedAndResetsTheColumn) {
  Show(QStringLiteral("编辑框"), {{"关联表名", "客户"}, {"关联列名", "名称"}, {"默认分组", int16_t(1)}});
  ui::PropertyItem* table = Item("关联表名");
  table->ClearChoices();
  for (auto [text, stored] : {std::pair{"<无>", 1}, {"客户", 2}, {"产品", 3}}) table->AddChoice(text, stored);
  grid.Commit(table, 3);
  EXPECT_EQ(Row("关联表名"), "产品");
  EXPECT_EQ(Row("分组"), "产品");
  EXPECT_EQ(Row("关联列名"), "<无>");
  EXPECT_EQ(Item("关联列名")->ShownText(), "<无>");
  EXPECT_EQ(Item("关联列名")->Choices().size(), 1);
  EXPECT_TRUE(designer.modified);
}

TEST_F(EditorTest, LinkedColumnOfATextBoxOpensAndClosesTheSaveModes) {
  Show(QStringLiteral("编辑框"), {{"关联表名", "客户"}, {"关联列名", "名称"}, {"MT10", "2"}});
  ui::PropertyItem* column = Item("关联列名");
  column->ClearChoices();
  column->AddChoice("<无>", 1);
  column->AddChoice("名称", 2);
  grid.Commit(column, 1);
  EXPECT_EQ(Item("保存方式")->ShownText(), "不保存");
  EXPECT_TRUE(Item("保存方式")->ReadOnly());
  EXPECT_EQ(Row("MT10"), "0");
  EXPECT_EQ(Member("SaveImage").toDouble(), 0);
  grid.Commit(column, 2);
  EXPECT_EQ(Item("保存方式")->Choices().size(), 3);
  EXPECT_FALSE(Item("保存方式")->ReadOnly());
  EXPECT_EQ(Row("MT10"), "0");
}

// The clash is refused: the column the link had goes back into row and item.
TEST_F(EditorTest, LinkedColumnAndRootCannotBeOneColumn) {
  Show(QStringLiteral("下拉框"), {{"关联表名", "客户"}, {"关联列名", "编号"}, {"MT9", "1"}, {"MT10", "地区"}});
  ui::PropertyItem* column = Item("关联列名");
  column->ClearChoices();
  for (auto [text, stored] : {std::pair{"<无>", 1}, {"编号", 2}, {"地区", 3}}) column->AddChoice(text, stored);
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  grid.Commit(column, 3);
  EXPECT_EQ(replies.LastRequest().prompt, "关联列名和根目录不能同一列！");
  EXPECT_EQ(Row("关联列名"), "编号");
  EXPECT_EQ(Item("关联列名")->ShownText(), "编号");
  EXPECT_FALSE(designer.modified);
}

TEST_F(EditorTest, PositionLimitsFollowTheGeometry) {
  Show(QStringLiteral("编辑框"), {}, {40, 40}, {90, 70});
  Commit(QStringLiteral("左边距"), 100);
  EXPECT_EQ(Item("宽度")->UpperLimit(), 700);
  EXPECT_EQ(designer.ControlWidget()->x(), 100);
  EXPECT_EQ(designer.entries.back().left, 100);
  Commit(QStringLiteral("宽度"), 300);
  EXPECT_EQ(Item("左边距")->UpperLimit(), 500);
  EXPECT_EQ(Row("M宽度"), "300");
  EXPECT_EQ(designer.ControlWidget()->width(), 300);
}

TEST_F(EditorTest, DateGapsFollowTheWidth) {
  Show(QStringLiteral("日期"), {{"MT5", "60,60,60"}}, {10, 10}, {210, 40});
  ASSERT_EQ(Member("CtlSplit").toString(), "60,60,60");
  Commit(QStringLiteral("宽度"), 215);
  EXPECT_EQ(Item("日期间隔")->Value().toString(), "60,60,75");
  EXPECT_EQ(Member("CtlSplit").toString(), "60,60,75");
  EXPECT_EQ(Row("MT5"), "60,60,75");  // the row keeps what the control shows
  // Narrower than the last part can give: the parts share what is left (80 of 195 pixels), so
  // that none lies beyond the element, where it would print.
  Commit(QStringLiteral("宽度"), 100);
  EXPECT_EQ(Row("MT5"), "25,25,30");
}

TEST_F(EditorTest, FontStringsAreWrittenWhole) {
  Show(QStringLiteral("标签"));
  QFont font(QStringLiteral("宋体"));
  font.setPointSizeF(10.5);
  font.setBold(true);
  Commit(QStringLiteral("字体"), font);
  EXPECT_EQ(Row("M字体"), "Bold=True,Underline=False,Strikethrough=False,Italic=False,Name=宋体,Size=10.5");
  EXPECT_TRUE(elements::FontOf(Member("Font"))->bold());
  // The print font was the screen font: it follows, and the sheet shows it.
  EXPECT_EQ(Row("p字体"), "Bold=True,Underline=False,Strikethrough=False,Italic=False,Name=宋体,Size=10.5");
  EXPECT_EQ(Item("打印字体")->Value().value<QFont>().pointSizeF(), 10.5);
  EXPECT_EQ(Item("打印字体")->Item(1)->Value().toString(), "√");  // 粗体

  QFont print(QStringLiteral("宋体"));
  print.setPointSizeF(9);
  print.setBold(true);
  ui::PropertyItem* printFont = Item("打印字体");
  printFont->Item(8)->SetValue(1);
  printFont->Item(9)->SetValue(2);
  grid.Commit(printFont, print);
  EXPECT_EQ(Row("p字体"),
            "Bold=True,Underline=False,Strikethrough=False,Italic=False,Name=宋体,Size=9,Height=0,Width=0,RowSpace=1,ColSpace=2");
  grid.Commit(printFont->Item(6), 3);  // 字符宽度
  EXPECT_EQ(Row("p字体"),
            "Bold=True,Underline=False,Strikethrough=False,Italic=False,Name=宋体,Size=9,Height=0,Width=3,RowSpace=1,ColSpace=2");
  grid.Commit(printFont->Item(9), 4);  // 字符行距 of the print font, not the label's
  EXPECT_TRUE(Row("p字体").endsWith("ColSpace=4"));
  EXPECT_EQ(Row("MT16"), "0");
  // A print font set apart stays as set when the screen font changes again.
  font.setPointSizeF(14);
  Commit(QStringLiteral("字体"), font);
  EXPECT_EQ(Row("p字体"),
            "Bold=True,Underline=False,Strikethrough=False,Italic=False,Name=宋体,Size=9,Height=0,Width=3,RowSpace=1,ColSpace=4");
}

TEST_F(EditorTest, StateTablesOfTheLookItems) {
  Show(QStringLiteral("直线"));
  Commit(QStringLiteral("线型"), 2);
  EXPECT_TRUE(Item("粗细")->ReadOnly());
  EXPECT_EQ(Item("粗细")->ShownText(), "1");
  EXPECT_EQ(Row("MT2"), "1");
  Commit(QStringLiteral("线型"), 1);
  EXPECT_FALSE(Item("粗细")->ReadOnly());

  Show(QStringLiteral("标签"), {{"MT7", "4"}});
  Commit(QStringLiteral("文字方向"), 90);
  EXPECT_EQ(Row("MT12"), "90");
  EXPECT_EQ(Row("MT7"), "0");
  EXPECT_EQ(Item("文本控制")->ShownText(), "自动换行");
  EXPECT_EQ(Item("文本控制")->Choices().size(), 3);
  EXPECT_TRUE(Item("文本控制")->ReadOnly());

  Commit(QStringLiteral("字符行距"), 3);
  EXPECT_EQ(Row("MT16"), "3");
  EXPECT_TRUE(Item("垂直对齐")->ReadOnly());
  EXPECT_EQ(Item("垂直对齐")->ShownText(), "靠上");
  EXPECT_EQ(Item("水平对齐")->ShownText(), "靠左");
  Commit(QStringLiteral("字符行距"), 0);
  EXPECT_FALSE(Item("垂直对齐")->ReadOnly());

  Show(QStringLiteral("下拉框"), {{"MT1", "0"}});
  Commit(QStringLiteral("显示结构"), 1);
  EXPECT_EQ(Row("MT9"), "1");
  EXPECT_EQ(Row("MT10"), "<无>");
  EXPECT_FALSE(Item("根目录")->ReadOnly());
  EXPECT_TRUE(Item("按钮图像")->ReadOnly());

  Show(QStringLiteral("编辑框"));
  Commit(QStringLiteral("垂直对齐"), 2);
  EXPECT_EQ(Row("MT4"), "2");
}

TEST_F(EditorTest, AButtonIsEditedWithoutARefresh) {
  Show(QStringLiteral("按钮"));
  Commit(QStringLiteral("文本"), QStringLiteral("打印"));
  EXPECT_EQ(Row("M预置数据"), "打印");
  EXPECT_EQ(Member("Caption").toString(), "打印");
  EXPECT_TRUE(designer.modified);
}

TEST_F(EditorTest, DeletingTheButtonPictureOfADropDown) {
  Show(QStringLiteral("下拉框"), {{"MImage", PictureBytes(Qt::red, {16, 16})}});
  grid.Select(Item("按钮图像"));
  {
    ui::ScriptedReplies replies;
    replies.Push(ui::vbCancel);
    editor.RemoveButtonImage(46);
    EXPECT_EQ(replies.LastRequest().prompt, "确定删除按钮图像吗?");
    EXPECT_FALSE(designer.Row("MImage").isNull());
  }
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  editor.RemoveButtonImage(46);
  EXPECT_TRUE(designer.Row("MImage").isNull());
  EXPECT_TRUE(designer.modified);
  EXPECT_TRUE(Item("按钮图像")->Value().value<QImage>().isNull());  // the sheet was built anew
  editor.RemoveButtonImage(45);  // any other key: nothing asked
  EXPECT_EQ(replies.Requests().size(), 1);
}

TEST_F(EditorTest, TheCodeEditorStoresOnlyWhatWasSaved) {
  Show(QStringLiteral("编辑框"), {{"运行代码", "MsgBox 1"}});
  designer.codeEditor = [](const QString&, const QString&, const QString&) { return std::optional<QString>(); };
  grid.PressButton(Item("运行代码"), 0);
  ASSERT_EQ(designer.codeEditorCalls.size(), 1);
  EXPECT_EQ(designer.codeEditorCalls[0], "测试票据|编辑框0 - 运行代码|MsgBox 1");
  EXPECT_EQ(Row("运行代码"), "MsgBox 1");
  EXPECT_FALSE(designer.modified);
  designer.codeEditor = [](const QString&, const QString&, const QString&) { return std::optional<QString>("MsgBox 2"); };
  grid.PressButton(Item("运行代码"), 0);
  EXPECT_EQ(Row("运行代码"), "MsgBox 2");
  EXPECT_TRUE(designer.modified);
}

// An element's script is template code: on every road of the sheet that writes one (the "…"
// button of 运行代码 and of a button's 单击代码, a script typed into the row) a user without the right
// 票据设计_模板代码 gets no editor and the row keeps its script; with it, the script is stored.
TEST_F(EditorTest, WritingAnElementScriptNeedsTheRightToTemplateCode) {
  struct Road {
    const char* what;
    const char* kind;
    const char* item;
    bool typed;  // typed into the row rather than written in the editor
  };
  const Road roads[] = {
      {"the editor of an edit box's 运行代码", "编辑框", "运行代码", false},
      {"the editor of a button's 单击代码", "按钮", "单击代码", false},
      {"a script typed into 运行代码", "编辑框", "运行代码", true},
  };
  for (const Road& road : roads) {
    for (const bool granted : {false, true}) {
      SCOPED_TRACE(std::string(road.what) + (granted ? ", right held" : ", right withheld"));
      Show(QString::fromUtf8(road.kind), {{"运行代码", "MsgBox 1"}});
      designer.modified = false;
      designer.codeEditorCalls.clear();
      designer.checkedRights.clear();
      designer.deniedRights = granted ? QStringList() : QStringList{QStringLiteral("模板代码")};
      designer.codeEditor = [](const QString&, const QString&, const QString&) { return std::optional<QString>("MsgBox 2"); };
      if (road.typed) Commit(QString::fromUtf8(road.item), QStringLiteral("MsgBox 2"));
      else grid.PressButton(Item(road.item), 0);
      EXPECT_TRUE(designer.checkedRights.contains(QStringLiteral("模板代码")));
      EXPECT_EQ(designer.codeEditorCalls.size(), granted && !road.typed ? 1 : 0);
      EXPECT_EQ(Row("运行代码"), granted ? "MsgBox 2" : "MsgBox 1");
      EXPECT_EQ(Item(road.item)->Value().toString(), granted ? "MsgBox 2" : "MsgBox 1");
      EXPECT_EQ(designer.modified, granted);
    }
  }
}

TEST_F(EditorTest, PickingAnItemHidesTheNudgeButtons) {
  Show(QStringLiteral("编辑框"));
  ASSERT_TRUE(designer.movePicShown);
  grid.Select(Item("宽度"));
  EXPECT_FALSE(designer.movePicShown);
}

// A member that cannot take the value fails; the failure is reported and the row, the
// control and the item keep what they held.
TEST_F(EditorTest, AFailingEditIsReportedAndChangesNothing) {
  Show(QStringLiteral("图片"), {{"MT8", int32_t(30)}});
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  Commit(QStringLiteral("旋转图片"), QStringLiteral("abc"));
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(Row("MT8"), "30");
  EXPECT_EQ(NumberOf(Member("Rotate")), 30);
  EXPECT_EQ(Item("旋转图片")->Value().toInt(), 30);
  EXPECT_FALSE(designer.modified);
}

TEST_F(EditorTest, UnknownCaptionsStillRunTheFinalStep) {
  Show(QStringLiteral("编辑框"));
  ui::PropertyItem* item = grid.Category(1)->AddItem(ui::PropertyKind::Text, "  无此项", "x");
  grid.Commit(item, "y");
  EXPECT_TRUE(designer.modified);
}

TEST_F(EditorTest, DigitCellAndCheckBoxItemsReachRowAndControl) {
  const struct {
    const char* kind;
    const char* caption;
    QVariant value;  // committed; invalid: the item's check box is pressed
    const char* column;
    const char* stored;
    const char* member;  // "" when the control takes it only when it is next created
    int memberValue;
  } rows[] = {
      {"金额明细", "货币符号", QStringLiteral("￥"), "MT1", "￥", "", 0},
      {"金额明细", "金额栏高度", 25, "MT2", "25", "FixHeight", 25},
      {"金额明细", "最高位", 5, "MT3", "5", "max", 5},  // 万
      {"金额明细", "最低位", 11, "MT4", "11", "min", 11},
      {"间隔框", "编码个数", 12, "MT2", "12", "NumberCount", 12},
      {"检查框", "控件分组", QStringLiteral("性别"), "MT2", "性别", "", 0},
  };
  for (const auto& row : rows) {
    Show(QString::fromUtf8(row.kind));
    Commit(QString::fromUtf8(row.caption), row.value);
    EXPECT_EQ(Row(row.column), QString::fromUtf8(row.stored)) << row.caption;
    if (*row.member) {
      EXPECT_EQ(NumberOf(Member(row.member)), row.memberValue) << row.caption;
    }
  }
  EXPECT_TRUE(designer.modified);
}

TEST_F(EditorTest, DigitCellYesNoItemsStoreZeroOrOne) {
  const struct {
    const char* kind;
    const char* caption;
    const char* column;
  } rows[] = {
      {"金额明细", "显示金额栏", "MT5"}, {"金额明细", "显示限额框", "MT6"}, {"金额明细", "支持零数值", "MT7"},
      {"间隔框", "全封口", "MT6"},     {"间隔框", "显示标签", "MT8"},     {"日期", "显示标签", "MT6"},
      {"检查框", "默认状态", "MT3"},
  };
  for (const auto& row : rows) {
    Show(QString::fromUtf8(row.kind), {{QString::fromUtf8(row.column), int16_t(0)}});
    grid.PressButton(Item(QString::fromUtf8(row.caption)), 1);
    EXPECT_EQ(Row(row.column), "1") << row.kind << row.caption;
    grid.PressButton(Item(QString::fromUtf8(row.caption)), 1);
    EXPECT_EQ(Row(row.column), "0") << row.kind << row.caption;
  }
  Show(QStringLiteral("检查框"), {{"MT3", int16_t(0)}});
  grid.PressButton(Item("默认状态"), 1);
  EXPECT_EQ(NumberOf(Member("Value")), 1);  // the number, not a truth value
  grid.PressButton(Item("默认状态"), 1);
  EXPECT_EQ(NumberOf(Member("Value")), 0);
}

TEST_F(EditorTest, HighestDigitBelowTheLowestIsRefused) {
  const struct {
    const char* caption;
    int value;
    const char* column;
    const char* kept;
  } rows[] = {
      {"最高位", 10, "MT3", "3"},  // 角 above the lowest 元
      {"最低位", 2, "MT4", "9"},   // 千万 below the highest 百万
  };
  for (const char* kind : {"金额明细", "间隔框"}) {
    for (const auto& row : rows) {
      Show(QString::fromUtf8(kind), {{"MT3", int16_t(3)}, {"MT4", int16_t(9)}});
      ui::ScriptedReplies replies;
      replies.Push(ui::vbOK);
      Commit(QString::fromUtf8(row.caption), row.value);
      ASSERT_EQ(replies.Requests().size(), 1) << kind << row.caption;
      EXPECT_EQ(replies.LastRequest().prompt, "最高位不能低于最低位！");
      EXPECT_EQ(Row(row.column), QString::fromUtf8(row.kept)) << kind << row.caption;
      EXPECT_EQ(Item(QString::fromUtf8(row.caption))->Value().toInt(), QString::fromUtf8(row.kept).toInt());
      EXPECT_EQ(NumberOf(Member("max")), 3);
      EXPECT_EQ(NumberOf(Member("min")), 9);
    }
  }
  Show(QStringLiteral("金额明细"), {{"MT3", int16_t(3)}, {"MT4", int16_t(9)}});
  Commit(QStringLiteral("最高位"), 9);  // one cell, 元 alone
  EXPECT_EQ(Row("MT3"), "9");
}

// The print pitch follows the cells: drawn 200 pixels wide and printed 50 mm wide (4 pixels a
// millimetre), a digit box's cells are re-divided within those 50 mm when their number or widths
// change, and the sheet shows the new pitch. A 71.12 mm money box of eleven places has 6.47 mm
// cells; with 最高位 万 its seven cells are 10.16 mm.
TEST_F(EditorTest, TheCellsCarryThePrintPitchAlong) {
  using Columns = QList<std::pair<QString, Variant>>;
  const struct {
    const char* what;
    const char* kind;
    Columns columns;
    const char* caption;
    QVariant value;
    const char* pitch;
  } rows[] = {
      {"最高位 万: seven money boxes", "金额明细", {{"MT3", int16_t(1)}, {"MT4", int16_t(11)}, {"p宽度", "71.12"}}, "最高位", 5, "10.16"},
      {"最高位 百: five money boxes", "金额明细", {{"MT3", int16_t(1)}, {"MT4", int16_t(11)}, {"p宽度", "71.12"}}, "最高位", 7, "14.22"},
      {"最低位 元: nine money boxes", "金额明细", {{"MT3", int16_t(1)}, {"MT4", int16_t(11)}, {"p宽度", "71.12"}}, "最低位", 9, "7.9"},
      {"最高位 百 of character boxes with 5 mm labels", "间隔框",
       {{"MT1", int16_t(0)}, {"MT3", int16_t(5)}, {"MT4", int16_t(11)}, {"MT7", int16_t(20)}, {"p宽度", "50"}}, "最高位", 7, "5"},
      {"labels of 10 pixels", "间隔框",
       {{"MT1", int16_t(0)}, {"MT3", int16_t(5)}, {"MT4", int16_t(11)}, {"MT7", int16_t(20)}, {"p宽度", "50"}}, "标签宽度", 10, "4.64"},
      {"four code boxes", "间隔框", {{"MT1", int16_t(2)}, {"MT2", int16_t(6)}, {"MT7", int16_t(20)}, {"p宽度", "50"}}, "编码个数", 4, "8.75"},
      {"an identity number's 18 boxes", "间隔框", {{"MT1", int16_t(0)}, {"MT7", int16_t(20)}, {"p宽度", "50"}}, "类型", 1, "2.78"},
      {"a date's parts", "日期", {{"MT5", "60,60,60"}, {"p宽度", "50"}}, "日期间隔", QStringLiteral("60,80,40"), "15,20,10"},
  };
  for (const auto& row : rows) {
    Show(QString::fromUtf8(row.kind), row.columns);
    designer.ElementRecordset()(QStringLiteral("p字符间隔")).SetValue(Variant(QStringLiteral("6.47")));
    sheet.ShowProperties();
    Commit(QString::fromUtf8(row.caption), row.value);
    EXPECT_EQ(Row("p字符间隔"), QString::fromUtf8(row.pitch)) << row.what;
    EXPECT_EQ(Item("打印字符间隔")->Value().toString(), QString::fromUtf8(row.pitch)) << row.what;
    EXPECT_EQ(Row("p宽度"), QString::fromUtf8(row.columns.back().second.toString().toUtf8())) << row.what << ": the box stays";
  }
}

// A pitch typed into the sheet stands until the cells change; an edit that leaves them as they
// are, or a refused range, keeps it.
TEST_F(EditorTest, ATypedPitchStandsUntilTheCellsChange) {
  Show(QStringLiteral("金额明细"), {{"MT3", int16_t(5)}, {"MT4", int16_t(11)}, {"p宽度", "71.12"}});
  Commit(QStringLiteral("打印字符间隔"), 10.2);
  EXPECT_EQ(Row("p字符间隔"), "10.2");
  grid.PressButton(Item("显示金额栏"), 1);
  Commit(QStringLiteral("货币符号"), QStringLiteral("<无>"));
  EXPECT_EQ(Row("p字符间隔"), "10.2");
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  Commit(QStringLiteral("最低位"), 4);  // 十万, above the highest 万: refused
  EXPECT_EQ(Row("p字符间隔"), "10.2");
  Commit(QStringLiteral("最高位"), 5);  // the same range: nothing changes
  EXPECT_EQ(Row("p字符间隔"), "10.2");
  Commit(QStringLiteral("最高位"), 6);
  EXPECT_EQ(Row("p字符间隔"), "11.85");
}

// A print place typed into the sheet is set where the element stands: the designer is told, so a
// save does not offer to position it again. Other items tell nothing.
TEST_F(EditorTest, APrintPlaceTypedIntoTheSheetIsReported) {
  Show(QStringLiteral("编辑框"));
  for (const char* caption : {"打印字体颜色", "打印字符间隔", "左边距"}) Commit(QString::fromUtf8(caption), 30);
  EXPECT_EQ(designer.printPlacesSet, 0);
  const char* places[] = {"打印左边距", "打印顶边距", "打印宽度", "打印高度"};
  for (int i = 0; i < 4; ++i) {
    Commit(QString::fromUtf8(places[i]), 12.5 + i);
    EXPECT_EQ(designer.printPlacesSet, i + 1) << places[i];
  }
}

TEST_F(EditorTest, PrefixByKind) {
  Show(QStringLiteral("标签"), {{"MT3", "￥"}});
  Commit(QStringLiteral("前缀"), QStringLiteral("<无>"));
  EXPECT_EQ(Member("ProFix").toString(), "");
  EXPECT_EQ(Row("MT3"), "<无>");
  Commit(QStringLiteral("前缀"), QStringLiteral("人民币"));
  EXPECT_EQ(Member("ProFix").toString(), "人民币");
  Show(QStringLiteral("编辑框"), {{"MT3", "￥"}});
  Commit(QStringLiteral("前缀"), QStringLiteral("<无>"));
  EXPECT_EQ(Row("MT3"), "<无>");
  Show(QStringLiteral("间隔框"), {{"MT5", "零"}});
  Commit(QStringLiteral("前缀"), QStringLiteral("×"));
  EXPECT_EQ(Row("MT5"), "×");
}

TEST_F(EditorTest, DateGapsFollowTheLabelWidth) {
  const struct {
    const char* width;
    const char* gaps;
  } steps[] = {
      {"25", "55,55,55"}, {"20", "60,60,60"}, {"30", "50,50,50"},
      {"90", "0,0,0"},  // never below 0
  };
  Show(QStringLiteral("日期"), {{"MT5", "60,60,60"}, {"MT7", "20"}});
  ASSERT_EQ(NumberOf(Member("LabelWidth")), 20);
  for (const auto& step : steps) {
    Commit(QStringLiteral("标签宽度"), QString::fromUtf8(step.width));
    EXPECT_EQ(NumberOf(Member("LabelWidth")), QString::fromUtf8(step.width).toInt());
    EXPECT_EQ(Row("MT7"), QString::fromUtf8(step.width));
    EXPECT_EQ(Member("CtlSplit").toString(), QString::fromUtf8(step.gaps)) << step.width;
    EXPECT_EQ(Row("MT5"), QString::fromUtf8(step.gaps)) << step.width;
  }
  // A character box has no gaps: only its label width changes.
  Show(QStringLiteral("间隔框"), {{"MT5", "零"}, {"MT7", 20.0}});
  Commit(QStringLiteral("标签宽度"), 25.0);
  EXPECT_EQ(NumberOf(Member("LabelWidth")), 25);
  EXPECT_EQ(Row("MT7"), "25");
  EXPECT_EQ(Row("MT5"), "零");
}

TEST_F(EditorTest, EmptyDateGapsStayAsTheyAre) {
  Show(QStringLiteral("日期"), {{"MT5", "60,60,60"}, {"MT7", "20"}});
  designer.SelectedControl()->Let(QStringLiteral("CtlSplit"), QString());
  Commit(QStringLiteral("标签宽度"), QStringLiteral("25"));
  EXPECT_EQ(NumberOf(Member("LabelWidth")), 25);
  EXPECT_EQ(Row("MT7"), "25");
  EXPECT_EQ(Member("CtlSplit").toString(), "");
  EXPECT_EQ(Row("MT5"), "60,60,60");
}

// The link lists are filled from 资料总表 each time their button is pressed: "<无>" stored as 1,
// then the names stored as 2, 3 … in the order the query gives them.
TEST_F(EditorTest, LinkListsFromTheDataTableCatalogue) {
  auto account = data::OpenConnection(designer.ConStr());
  account->Execute(QStringLiteral("DELETE FROM 资料总表"));
  for (auto [table, column] : {std::pair{"客户", "ID"}, {"客户", "名称"}, {"客户", "地区"}, {"产品", "ID"}, {"产品", "型号"}})
    account->Execute(QStringLiteral("INSERT INTO 资料总表 (表名, 列名) VALUES ('%1', '%2')")
                         .arg(QString::fromUtf8(table), QString::fromUtf8(column)));
  auto entries = [this](const char* caption) { return Choices(Item(QString::fromUtf8(caption))); };
  Show(QStringLiteral("下拉框"), {{"关联表名", "客户"}, {"关联列名", "<无>"}});
  grid.PressButton(Item("关联表名"), 0);
  const QStringList tables = entries("关联表名");
  ASSERT_EQ(tables.size(), 3);
  EXPECT_EQ(tables[0], "<无>=1");
  EXPECT_EQ(QSet<QString>({tables[1], tables[2]}).size(), 2);
  for (const QString& entry : {tables[1], tables[2]})
    EXPECT_TRUE(entry == QString("客户=%1").arg(tables.indexOf(entry) + 1) ||
                entry == QString("产品=%1").arg(tables.indexOf(entry) + 1))
        << entry.toStdString();
  grid.PressButton(Item("关联列名"), 0);
  EXPECT_EQ(entries("关联列名"), (QStringList{"<无>=1", "名称=2", "地区=3"}));
  grid.PressButton(Item("根目录"), 0);  // no linked column yet: nothing to root the tree on
  EXPECT_EQ(entries("根目录"), (QStringList{"<无>=1"}));

  Show(QStringLiteral("下拉框"), {{"关联表名", "客户"}, {"关联列名", "名称"}});
  grid.PressButton(Item("根目录"), 0);
  EXPECT_EQ(entries("根目录"), (QStringList{"<无>=1", "名称=2", "地区=3"}));
  Show(QStringLiteral("下拉框"), {{"关联表名", "<无>"}});
  grid.PressButton(Item("关联列名"), 0);
  EXPECT_EQ(entries("关联列名"), (QStringList{"<无>=1"}));
  // A table name with a quote reaches the query as a quoted text.
  Show(QStringLiteral("下拉框"), {{"关联表名", "客'户"}});
  ui::ScriptedReplies replies;
  grid.PressButton(Item("关联列名"), 0);
  EXPECT_TRUE(replies.Requests().isEmpty());
  EXPECT_EQ(entries("关联列名"), (QStringList{"<无>=1"}));
}

}  // namespace
}  // namespace designer::properties::testing
