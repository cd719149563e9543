// Adding, deleting, pasting and laying out elements in the designer window on the sample
// cheque: the newcomer's walk from an armed tool to a saved, reopened template, and the edge
// cases of the three operations.

#include <QComboBox>
#include <QDir>
#include <QPointer>
#include <QToolButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "designer/sample_account.h"
#include "designer/window/designer_test_fixture.h"

#include "platform/ui/property_grid.h"
#include "platform/ui/property_item.h"
#include "designer/window/designer_window.h"
#include "platform/ui/command_bar_control.h"
#include "platform/ui/task_panel.h"
#include "frame/mdi_frame.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/ui/message_box.h"
#include "platform/ui/scripted_replies.h"

namespace designer {
namespace {

using automation::Variant;

class ElementOperationsTest : public ::testing::Test {
protected:
  void SetUp() override {
    account_ = designer_test::OpenSampleAccount(dir_);
    frame::MDIFrm::Instance().resize(1280, 900);
    frame::MDIFrm::Instance().show();
    w_ = OpenDesigner(QStringLiteral("票据设计 - 银行支票"));
  }
  void TearDown() override {
    if (CurrentDesigner()) delete CurrentDesigner();
    frame::MDIFrm::Destroy();
  }

  // The canvas's mouse as the canvas and the element sink deliver it: hover, press, move, release.
  void Drag(QPoint from, QPoint to, int shift = 0) {
    Press(*w_, from, shift);
    DragTo(*w_, to);
  }
  int IndexOf(const QString& name) const {
    for (int i = 0; i < w_->CtlCount(); ++i)
      if (w_->CtlList[size_t(i)].ElementName() == name) return i;
    return -1;
  }
  const CtlEntry& Entry(const QString& name) const { return w_->CtlList[size_t(IndexOf(name))]; }
  // A column of the element's pending row.
  Variant Pending(const QString& name, const QString& column) {
    w_->rsctl->MoveFirst();
    w_->rsctl->Find(QStringLiteral("控件名称='%1'").arg(name));
    EXPECT_FALSE(w_->rsctl->Eof()) << name.toStdString();
    return w_->rsctl->Eof() ? Variant() : (*w_->rsctl)(column).Value();
  }
  QRect ControlGeometry(const QString& name) const { return w_->BackPic->findChild<QWidget*>(name + "_Name")->geometry(); }
  void SelectOnly(const QString& name) {
    for (CtlEntry& e : w_->CtlList) e.SelState = e.ElementName() == name ? 0 : -1;
  }

  QTemporaryDir dir_;
  std::shared_ptr<data::Connection> account_;
  Frm票据打印_票据设计* w_ = nullptr;
  ui::ScriptedReplies replies_;
};

TEST_F(ElementOperationsTest, TheNewcomersWalkFromADrawnTextBoxToTheSavedAndReopenedTemplate) {
  Draw(*w_, QStringLiteral("编辑框"), {230, 214}, {570, 240});
  ASSERT_GE(IndexOf("编辑框0"), 0);
  EXPECT_EQ(IndexOf("编辑框0"), w_->CtlCount() - 1) << "the new element is the last entry";
  EXPECT_EQ(ControlGeometry("编辑框0"), QRect(230, 214, 340, 26));
  EXPECT_EQ(Entry("编辑框0").SelState, 0);
  EXPECT_EQ(w_->ComboBox1->currentText(), QStringLiteral("编辑框0"));
  EXPECT_TRUE(w_->CurTool.isEmpty()) << "the pointer is armed again";
  EXPECT_EQ(w_->DragState, QStringLiteral("Arrow"));
  EXPECT_TRUE(w_->Modified);
  // The kind's defaults, and print geometry at 4 pixels a millimetre (960 pixels on 240 mm).
  EXPECT_EQ(Pending("编辑框0", "M字体").toString(),
            QStringLiteral("Bold=False,Underline=False,Strikethrough=False,Italic=False,Name=宋体,Size=9"));
  EXPECT_EQ(Pending("编辑框0", "MT3").toString(), QStringLiteral("<无>"));
  EXPECT_EQ(Pending("编辑框0", "TAB").toLong(), 5) << "after the sample's stored rows (1 to 4)";
  EXPECT_DOUBLE_EQ(Pending("编辑框0", "p左边距").toDouble(), 57.5);
  EXPECT_DOUBLE_EQ(Pending("编辑框0", "p顶边距").toDouble(), 53.5);
  EXPECT_DOUBLE_EQ(Pending("编辑框0", "p宽度").toDouble(), 85);
  EXPECT_DOUBLE_EQ(Pending("编辑框0", "p高度").toDouble(), 6.5);

  Drag({300, 225}, {310, 229});  // moved by (10, 4)
  EXPECT_EQ(ControlGeometry("编辑框0"), QRect(240, 218, 340, 26));
  Drag({582, 231}, {602, 231});  // the right handle
  EXPECT_EQ(ControlGeometry("编辑框0"), QRect(240, 218, 360, 26));
  Drag({200, 110}, {200, 110}, 1);  // Shift-click 收款人: the reference
  EXPECT_EQ(Entry("收款人").SelState, 0);
  EXPECT_EQ(Entry("编辑框0").SelState, 1);
  ASSERT_TRUE(w_->TaskPanel1->isVisible());
  w_->TaskPanel1_ItemClick(w_->TaskPanel1->FindItem(1101));  // 左对齐
  EXPECT_EQ(ControlGeometry("编辑框0"), QRect(150, 218, 360, 26));
  EXPECT_EQ(Entry("编辑框0").Left, 150);

  replies_.Push(ui::vbYes);  // 编辑框0 was moved, sized and aligned since it was drawn
  replies_.Push(ui::vbOK);
  w_->SaveCommand();
  EXPECT_EQ(replies_.Requests().front().prompt, QStringLiteral("1 个控件移动后尚未智能定位，是否定位？\n编辑框0"));
  EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("保存成功！"));
  EXPECT_DOUBLE_EQ(Pending("编辑框0", "p左边距").toDouble(), 37.5);  // 150 pixels
  EXPECT_DOUBLE_EQ(Pending("编辑框0", "p宽度").toDouble(), 90);      // 360 pixels
  delete w_;
  w_ = OpenDesigner(QStringLiteral("票据设计 - 银行支票"));
  w_->show();
  ASSERT_GE(IndexOf("编辑框0"), 0);
  EXPECT_EQ(ControlGeometry("编辑框0"), QRect(150, 218, 360, 26));
  for (const char* table : {"票据查询_银行支票", "批量套打_银行支票"}) {
    const auto columns = account_->OpenSchema(data::adSchemaColumns, {Variant(), Variant(), Variant(QString::fromUtf8(table))});
    bool found = false;
    for (; !columns->Eof(); columns->MoveNext()) {
      if (columns->Fields().Item(QStringLiteral("COLUMN_NAME")).Value().toString() != QStringLiteral("编辑框0")) continue;
      found = true;
      EXPECT_EQ(columns->Fields().Item(QStringLiteral("DATA_TYPE")).Value().toLong(), 202) << table << ": TEXT(255)";
      EXPECT_EQ(columns->Fields().Item(QStringLiteral("CHARACTER_MAXIMUM_LENGTH")).Value().toLong(), 255) << table;
    }
    EXPECT_TRUE(found) << table;
  }
  const QString shots = QStringLiteral(VD_TEST_OUTPUT_DIR "/designer");
  QDir().mkpath(shots);
  EXPECT_TRUE(w_->grab().save(shots + QStringLiteral("/newcomers_walk.png")));
}

struct NewCase {
  const char* what;
  const char16_t* kind;
  QPoint from, to;
  const char16_t* column;
  const char16_t* expected;
};
class NewElement : public ElementOperationsTest, public ::testing::WithParamInterface<NewCase> {};

TEST_P(NewElement, TakesItsKindsDefaults) {
  const NewCase& c = GetParam();
  const QString kind = QString::fromUtf16(c.kind);
  Draw(*w_, kind, c.from, c.to);
  ASSERT_GE(IndexOf(kind + "0"), 0) << c.what;
  EXPECT_EQ(Pending(kind + "0", QString::fromUtf16(c.column)).toString(), QString::fromUtf16(c.expected)) << c.what;
}
INSTANTIATE_TEST_SUITE_P(Cases, NewElement, ::testing::Values(
    NewCase{"a rectangle drawn backwards is stored from its top-left", u"矩形", {300, 290}, {200, 250}, u"M左边距", u"200"},
    NewCase{"… with its height", u"矩形", {300, 290}, {200, 250}, u"M高度", u"40"},
    NewCase{"a line keeps its drawn direction: X2 left of X1", u"直线", {300, 290}, {200, 290}, u"M宽度", u"200"},
    NewCase{"a line has no tab stop", u"直线", {300, 290}, {200, 290}, u"TAB", u"-1"},
    NewCase{"a label has no tab stop", u"标签", {300, 250}, {400, 270}, u"TAB", u"-1"},
    NewCase{"… but a sort number", u"标签", {300, 250}, {400, 270}, u"排序", u"5"},
    NewCase{"a date of width 100 splits 14,13,13", u"日期", {300, 250}, {400, 270}, u"MT5", u"14,13,13"},
    NewCase{"a narrow date gets parts of at least one pixel", u"日期", {300, 250}, {330, 270}, u"MT5", u"1,1,1"},
    NewCase{"a grid's three columns over 100 pixels", u"表格", {300, 250}, {400, 290}, u"MT2", u"3"},
    NewCase{"a code starts without data", u"二维码", {300, 230}, {360, 290}, u"M预置数据", u""},
    NewCase{"a button is named by itself", u"按钮", {300, 250}, {380, 280}, u"M预置数据", u"按钮0"}));

TEST_F(ElementOperationsTest, NamesFillTheFirstGapAndAClickAloneAddsNothingKeepingTheTool) {
  Draw(*w_, QStringLiteral("标签"), {300, 250}, {400, 270});
  Draw(*w_, QStringLiteral("标签"), {300, 280}, {400, 300});
  Draw(*w_, QStringLiteral("标签"), {700, 250}, {800, 270});
  EXPECT_GE(IndexOf("标签2"), 0);
  SelectOnly("标签1");
  replies_.Push(ui::vbOK);
  w_->DeleteElements();
  Draw(*w_, QStringLiteral("标签"), {300, 280}, {400, 300});
  EXPECT_GE(IndexOf("标签1"), 0) << "the gap is filled first";

  const int count = w_->CtlCount();
  Draw(*w_, QStringLiteral("编辑框"), {230, 214}, {230, 214});
  EXPECT_EQ(w_->CtlCount(), count) << "a click adds no 0 × 0 element";
  EXPECT_EQ(w_->CurTool, QStringLiteral("编辑框")) << "the tool stays armed";
  EXPECT_EQ(w_->ComboBox1->findText(QStringLiteral("编辑框0")), -1);
  // A level line one pixel long snaps to length 0 and adds nothing either.
  Draw(*w_, QStringLiteral("直线"), {300, 290}, {301, 290});
  EXPECT_EQ(w_->CtlCount(), count);
  EXPECT_EQ(w_->CurTool, QStringLiteral("直线"));
}

TEST_F(ElementOperationsTest, ElementsAddedBetweenSavesGetNumbersOfTheirOwn) {
  Draw(*w_, QStringLiteral("编辑框"), {230, 214}, {570, 240});
  Draw(*w_, QStringLiteral("编辑框"), {230, 250}, {570, 270});
  Draw(*w_, QStringLiteral("编辑框"), {230, 280}, {570, 300});
  EXPECT_EQ(Pending("编辑框0", "TAB").toLong(), 5);
  EXPECT_EQ(Pending("编辑框1", "TAB").toLong(), 6);
  EXPECT_EQ(Pending("编辑框2", "排序").toLong(), 7);
}

TEST_F(ElementOperationsTest, AFailingAddLeavesNoRowControlOrNameAndSaysWhy) {
  // A picture page without a size cannot place a print geometry.
  account_->Execute(QStringLiteral("UPDATE 票据模板表 SET 页宽=0 WHERE 票据模板名称='银行支票'"));
  const int count = w_->CtlCount(), rows = int(w_->rsctl->RecordCount());
  replies_.Push(ui::vbOK);
  Draw(*w_, QStringLiteral("编辑框"), {230, 214}, {570, 240});
  ASSERT_EQ(replies_.Requests().size(), 1u);
  EXPECT_TRUE(replies_.LastRequest().prompt.startsWith(QStringLiteral("添加控件\"编辑框0\"失败："))) << replies_.LastRequest().prompt.toStdString();
  EXPECT_EQ(w_->CtlCount(), count);
  EXPECT_EQ(int(w_->rsctl->RecordCount()), rows);
  EXPECT_EQ(w_->BackPic->findChild<QWidget*>("编辑框0_Name"), nullptr);
  EXPECT_EQ(w_->ComboBox1->findText(QStringLiteral("编辑框0")), -1);
  EXPECT_FALSE(w_->Modified);
}

// The batch table stands behind a view that cannot take a column: the save fails after the
// record table got its column. Nothing stays written, the message names the element, and the
// same edits save once the cause is gone.
TEST_F(ElementOperationsTest, ASaveFailingMidwayWritesNothingNamesTheElementAndKeepsTheEdits) {
  Draw(*w_, QStringLiteral("编辑框"), {230, 214}, {570, 240});
  Drag({200, 110}, {207, 113});  // 收款人 moved
  auto sql = [this](const char* statement) {
    ASSERT_EQ(sqlite3_exec(account_->handle(), statement, nullptr, nullptr, nullptr), SQLITE_OK) << statement;
  };
  sql("ALTER TABLE \"批量套打_银行支票\" RENAME TO \"批量套打_旧\"; "
      "CREATE VIEW \"批量套打_银行支票\" AS SELECT * FROM \"批量套打_旧\"");
  replies_.Push(ui::vbNo);  // 收款人 keeps its print place
  replies_.Push(ui::vbOK);
  w_->SaveCommand();
  ASSERT_EQ(replies_.Requests().size(), 2u);
  const QString message = replies_.LastRequest().prompt;
  EXPECT_TRUE(message.startsWith(QStringLiteral("保存失败："))) << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("编辑框0"))) << message.toStdString();
  EXPECT_FALSE(designer_test::ColumnNames(*account_, QStringLiteral("票据查询_银行支票")).contains(QStringLiteral("编辑框0"))) << "the first table's column is rolled back";
  EXPECT_EQ(account_->Execute(QStringLiteral("SELECT COUNT(*) FROM 模板明细表 WHERE 控件名称='编辑框0'"))->Fields().Item(0).Value().toLong(), 0);
  EXPECT_EQ(account_->Execute(QStringLiteral("SELECT M左边距 FROM 模板明细表 WHERE 控件名称='收款人'"))->Fields().Item(0).Value().toLong(), 150);
  EXPECT_TRUE(w_->Modified);
  EXPECT_EQ(ControlGeometry("收款人"), QRect(157, 107, 420, 28));
  EXPECT_EQ(Pending("收款人", "M左边距").toLong(), 157);
  EXPECT_EQ(Pending("编辑框0", "M宽度").toLong(), 340);

  sql("DROP VIEW \"批量套打_银行支票\"; ALTER TABLE \"批量套打_旧\" RENAME TO \"批量套打_银行支票\"");
  replies_.Push(ui::vbNo);  // asked again: the failed save settled nothing
  replies_.Push(ui::vbOK);
  w_->SaveCommand();
  EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("保存成功！"));
  EXPECT_TRUE(designer_test::ColumnNames(*account_, QStringLiteral("批量套打_银行支票")).contains(QStringLiteral("编辑框0")));
  EXPECT_EQ(account_->Execute(QStringLiteral("SELECT M左边距 FROM 模板明细表 WHERE 控件名称='收款人'"))->Fields().Item(0).Value().toLong(), 157);
}

// 两者 beside a box reference: one warning for each selected line, which keeps its size, while
// a box takes the reference's width and height.
TEST_F(ElementOperationsTest, BothSizesWarnOnceForEachLineBesideABoxReference) {
  Draw(*w_, QStringLiteral("直线"), {300, 290}, {400, 290});
  Draw(*w_, QStringLiteral("直线"), {300, 300}, {400, 300});
  Draw(*w_, QStringLiteral("标签"), {700, 250}, {760, 270});
  SelectOnly("收款人");
  for (const char* name : {"直线0", "直线1", "标签0"}) w_->CtlList[size_t(IndexOf(QString::fromUtf8(name)))].SelState = 1;
  w_->TaskPanel1->show();
  replies_.Push(ui::vbOK);
  replies_.Push(ui::vbOK);
  w_->TaskPanel1_ItemClick(w_->TaskPanel1->FindItem(1203));  // 两者
  ASSERT_EQ(replies_.Requests().size(), 2u);
  for (const auto& request : replies_.Requests())
    EXPECT_EQ(request.prompt, QStringLiteral("直线与其他类型控件不存在两者相同的属性！"));
  EXPECT_EQ(ControlGeometry("标签0"), QRect(700, 250, 420, 28));
  EXPECT_EQ(Pending("标签0", "M宽度").toLong(), 420);
  EXPECT_EQ(Pending("直线0", "M宽度").toLong(), 400) << "X2 of the line stays";
}

TEST_F(ElementOperationsTest, DeletingAsksFirstAndTakesLockedElementsToo) {
  SelectOnly("收款人");
  w_->CtlList[size_t(IndexOf("金额"))].SelState = 1;
  w_->CtlList[size_t(IndexOf("金额"))].Locked = true;
  replies_.Push(ui::vbCancel);
  w_->DeleteElements();
  EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("确定删除选中的控件吗？"));
  EXPECT_EQ(w_->CtlCount(), 4);
  EXPECT_FALSE(w_->Modified);
  replies_.Push(ui::vbOK);
  w_->DeleteElements();
  EXPECT_EQ(w_->CtlCount(), 2);
  EXPECT_EQ(IndexOf("金额"), -1);
  EXPECT_EQ(w_->BackPic->findChild<QWidget*>("收款人_Name"), nullptr);
  EXPECT_EQ(w_->ComboBox1->count(), 3);
  EXPECT_EQ(w_->ComboBox1->currentText(), QStringLiteral("<无>"));
  EXPECT_TRUE(w_->TaskPanel1->isHidden());
  EXPECT_TRUE(w_->Modified);
  // Nothing selected: confirming deletes nothing, yet the template counts as changed.
  w_->Modified = false;
  replies_.Push(ui::vbOK);
  w_->DeleteElements();
  EXPECT_EQ(w_->CtlCount(), 2);
  EXPECT_TRUE(w_->Modified);
}

TEST_F(ElementOperationsTest, PastingCopiesWhatIsSelectedNowBesideItUnlockedWithTheNextName) {
  Draw(*w_, QStringLiteral("编辑框"), {230, 250}, {330, 270});  // 编辑框0
  Draw(*w_, QStringLiteral("直线"), {10, 20}, {110, 20});      // 直线0
  w_->PasteElements();
  EXPECT_EQ(w_->CtlCount(), 6) << "without 复制 nothing is pasted";
  w_->CopyFlag = true;  // 复制 with 编辑框0 selected …
  SelectOnly("收款人");  // … then 收款人 is picked: it is the one copied
  w_->LayoutCommands(QStringLiteral("锁定控件"));
  ASSERT_EQ(Pending("收款人", "M加锁").toLong(), 1);
  w_->PasteElements();
  ASSERT_GE(IndexOf("编辑框1"), 0);
  EXPECT_EQ(ControlGeometry("编辑框1"), QRect(158, 112, 420, 28));
  EXPECT_EQ(Entry("编辑框1").SelState, 0) << "the copy of the primary selection is the primary selection";
  EXPECT_EQ(Entry("收款人").SelState, -1);
  EXPECT_FALSE(Entry("编辑框1").Locked);
  EXPECT_EQ(Pending("编辑框1", "M加锁").toLong(), 0);
  // The copy prints as far from its source as it stands: 8 pixels, 2 mm at 4 pixels a millimetre.
  EXPECT_DOUBLE_EQ(Pending("编辑框1", "p左边距").toDouble(), Pending("收款人", "p左边距").toDouble() + 2);
  EXPECT_DOUBLE_EQ(Pending("编辑框1", "p顶边距").toDouble(), Pending("收款人", "p顶边距").toDouble() + 2);
  EXPECT_EQ(Pending("编辑框1", "p宽度").toString(), Pending("收款人", "p宽度").toString()) << "other print columns copied";
  EXPECT_EQ(Pending("编辑框1", "TAB").toLong(), 6) << "after 编辑框0's 5 (直线0 has none)";
  EXPECT_EQ(Pending("编辑框1", "排序").toLong(), 7) << "after 编辑框0's 5 and 直线0's 6";

  SelectOnly("直线0");
  w_->PasteElements();
  EXPECT_EQ(Entry("直线1").Left, 18);
  EXPECT_EQ(Entry("直线1").Top, 28);
  EXPECT_EQ(Entry("直线1").Width, 118);
  EXPECT_EQ(Entry("直线1").Height, 28);
  EXPECT_EQ(Pending("直线1", "TAB").toLong(), 7) << "a pasted line gets a tab number";
  EXPECT_TRUE(w_->CurTool.isEmpty());
}

// The nudge goes through the "位置" items of the picked element's property sheet: the element
// named in the picker moves, not the selection; a locked one moves too; a value stays within its
// item's range; a line moves both ends; with several selected the sheet is empty and nothing moves.
TEST_F(ElementOperationsTest, TheNudgeMovesTheElementNamedInThePickerThroughItsSheet) {
  w_->BtnDown->click();
  EXPECT_FALSE(w_->Modified) << "no element in the sheet: nothing moves";
  Drag({200, 110}, {200, 110});  // 收款人 selected …
  w_->ComboBox1->setCurrentText(QStringLiteral("金额"));  // … then 金额 picked in the list
  ASSERT_NE(w_->SheetPositions(), nullptr);
  w_->BtnDown->click();
  EXPECT_EQ(ControlGeometry("金额"), QRect(600, 141, 330, 56));
  EXPECT_EQ(Entry("金额").Top, 141);
  EXPECT_EQ(Pending("金额", "M顶边距").toLong(), 141);
  EXPECT_EQ(Pending("金额", "p顶边距").toDouble(), 35) << "the print geometry waits for smart positioning";
  auto* grid = w_->PropertyPane->findChild<ui::PropertyGrid*>();
  ASSERT_NE(grid, nullptr);
  ui::PropertyItem* position = PositionCategoryOf(*w_);
  ASSERT_NE(position, nullptr);
  EXPECT_EQ(position->Item(2)->Value().toInt(), 141) << "the sheet shows the new top";
  EXPECT_EQ(position->Item(4)->UpperLimit(), 320 - 141) << "the 高度 range follows";
  EXPECT_EQ(ControlGeometry("收款人"), QRect(150, 104, 420, 28));
  EXPECT_EQ(Entry("收款人").SelState, 0) << "the selection stays on 收款人";
  EXPECT_TRUE(w_->Modified);

  w_->CtlList[size_t(IndexOf("金额"))].Locked = true;
  for (int i = 0; i < 40; ++i) w_->BtnRight->click();
  EXPECT_EQ(Entry("金额").Left, 960 - 330) << "moved though locked, and no further than its 左边距 range";
  EXPECT_EQ(Pending("金额", "M左边距").toLong(), 630);

  Draw(*w_, QStringLiteral("直线"), {10, 20}, {110, 20});
  ASSERT_EQ(w_->ComboBox1->currentText(), QStringLiteral("直线0"));
  w_->BtnRight->click();
  EXPECT_EQ(QRect(Entry("直线0").Left, Entry("直线0").Top, Entry("直线0").Width, Entry("直线0").Height), QRect(11, 20, 111, 20));
  EXPECT_EQ(Pending("直线0", "M左边距").toLong(), 11);
  EXPECT_EQ(Pending("直线0", "M宽度").toLong(), 111);

  Drag({200, 110}, {200, 110});
  Drag({700, 150}, {700, 150}, 1);  // 收款人 and 金额 selected: the sheet shows none
  EXPECT_EQ(w_->SheetPositions(), nullptr);
  const QRect before = ControlGeometry("金额");
  w_->BtnUp->click();
  EXPECT_EQ(ControlGeometry("金额"), before);
}

}  // namespace
}  // namespace designer

namespace designer {
namespace {

// A grid's column border dragged on the canvas: the sheet's 列宽度 of the shown column says the
// new width at once, as the control's ColStyle and the pending row do.
TEST_F(ElementOperationsTest, ADraggedColumnBorderShowsInTheSheetAtOnce) {
  Draw(*w_, QStringLiteral("表格"), {120, 330}, {520, 420});
  ASSERT_GT(w_->CtlCount(), 0);
  const CtlEntry grid = w_->CtlList[size_t(w_->CtlCount() - 1)];
  ASSERT_EQ(grid.Kind, QStringLiteral("表格"));
  Drag({grid.Left + 5, grid.Top + 5}, {grid.Left + 5, grid.Top + 5});  // picked: its sheet shows
  ui::PropertyItem* width = SheetItemOf(*w_, QStringLiteral("列宽度"));
  ASSERT_NE(width, nullptr);
  const int before = width->Value().toInt();
  ASSERT_GT(before, 0);

  const QPoint border(grid.Left + before, grid.Top + 10);
  Press(*w_, border);
  ASSERT_EQ(w_->DragState, drag::kSplit);
  DragTo(*w_, border + QPoint(25, 0));
  EXPECT_EQ(width->Value().toInt(), before + 25);
  EXPECT_TRUE(Pending(grid.ElementName(), QStringLiteral("Mmemo")).toString().startsWith(QStringLiteral("1;1:%1|").arg(before + 25)));
}

}  // namespace
}  // namespace designer
