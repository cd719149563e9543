// The designer's command surfaces and what their commands do: the menus, toolbar, context menu
// and task panel as built, the tools and their check marks, the rights checks, the grid, the
// drawing order, 取消, 复制 and the smart-positioning questions.

#include "designer/window/designer_test_fixture.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <optional>

#include "platform/ui/command_bar_control.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/task_panel.h"

namespace designer {
namespace {

// Drives an open designer window by running its commands by caption, as a user's click would, and
// checks the resulting window state, stored rows and message boxes. A fixture opens the 银行支票
// template before a test starts, and the tests reach the window through w_ and the database
// through account_. A command that opens a message box needs its answer pushed into a
// ScriptedReplies object beforehand; the prompts recorded there are then compared in order. Tests
// that need other stored rows delete the window, write the rows and open it again, because the
// elements are read on opening.
QStringList Captions(ui::CommandBar* bar) {
  QStringList captions;
  // Positions count from 1. An entry that starts a group gets a leading "+", so one list
  // comparison checks captions, order and separators together: 保存 after a separator reads "+保存".
  for (int i = 1; i <= bar->Count(); ++i) captions << (bar->Control(i)->BeginGroup() ? "+" : "") + bar->Control(i)->Caption();
  return captions;
}

// The position counts separators as nothing: in the menu bar 1 is 编辑(&E), 2 is 控件(&C) and 3 is
// 格式(&O).
ui::CommandBar* Popup(ui::CommandBar* bar, int position) { return bar->Control(position)->CommandBarPopup(); }

class DesignerCommandsTest : public DesignerWindowTest {
protected:
  // The base SetUp runs first, since opening the designer relies on what the base fixture
  // prepares.
  void SetUp() override {
    DesignerWindowTest::SetUp();
    w_ = OpenDesigner(QStringLiteral("票据设计 - 银行支票"));
  }
  // Finds the command by its caption and hands it to the window's dispatcher directly, without a
  // mouse click. The ASSERT leaves only this helper, so after an unknown caption the calling test
  // goes on with its own checks.
  void Run(const QString& caption) {
    ui::CommandBarControl* control = w_->CommandBars->FindControl(caption);
    ASSERT_NE(control, nullptr) << caption.toStdString();
    w_->ExecuteDesignerCommand(control);
  }
  // Takes the text of a SET list, not just a column name, so one call can change several rights. 0
  // withdraws a right and -1 gives it back, which is why the tests also restore rights through
  // this method.
  void Deny(const QString& columns) {
    account_->Execute(QStringLiteral("UPDATE 系统登录表 SET %1 WHERE 用户名称='系统管理员'").arg(columns));
  }
  ui::CommandBar* Toolbar() const { return w_->CommandBars->Item(2); }
  ui::CommandBar* ToolsMenu() const { return Popup(w_->CommandBars->ActiveMenuBar(), 2); }
  // The checked entries of 控件(&C) and the checked tool buttons (positions 8 to 21).
  std::pair<QStringList, QStringList> CheckedTools() const {
    QStringList menu, toolbar;
    // The 14 tools stand in the same order in both places, so menu position i matches toolbar
    // position i + 7: 指针 is 1 and 8, 表格 is 14 and 21. A command inserted before the tools on the
    // toolbar shifts this offset.
    for (int i = 1; i <= 14; ++i) {
      if (ToolsMenu()->Control(i)->Checked()) menu << ToolsMenu()->Control(i)->Caption();
      if (Toolbar()->Control(i + 7)->Checked()) toolbar << Toolbar()->Control(i + 7)->Caption();
    }
    return {menu, toolbar};
  }
  // Points to freed memory once a test deletes the window or closes it. Assign the reopened window
  // to it before calling Run, Toolbar or ToolsMenu again, as they all go through it.
  Frm票据打印_票据设计* w_ = nullptr;
};

TEST_F(DesignerCommandsTest, MenusToolbarAndContextMenuAreBuiltAsListed) {
  ui::CommandBar* menuBar = w_->CommandBars->ActiveMenuBar();
  EXPECT_EQ(Captions(menuBar), QStringList({"编辑(&E)", "控件(&C)", "格式(&O)"}));
  EXPECT_EQ(Captions(Popup(menuBar, 1)),
            QStringList({"模板属性", "+保存", "取消", "+删除", "+复制", "粘贴", "+模板公式", "模板代码", "+智能定位",
                         "全部智能定位", "+退出"}));
  EXPECT_EQ(Captions(ToolsMenu()), QStringList({"指针", "直线", "矩形", "按钮", "标签", "编辑框", "日期", "下拉框", "金额明细",
                                                "间隔框", "检查框", "二维码", "图片", "表格"}));
  EXPECT_EQ(ToolsMenu()->Control(14)->Id(), 214);
  // Position 13 is 图片. Its menu entry carries 501, the id without an icon, while the toolbar's 图片
  // at position 20 carries 213.
  EXPECT_EQ(ToolsMenu()->Control(13)->Id(), 501);
  ui::CommandBar* format = Popup(menuBar, 3);
  EXPECT_EQ(Captions(format), QStringList({"对齐", "使大小相同", "平均间距", "+在模板中居中", "顺序", "锁定控件"}));
  EXPECT_EQ(format->Control(6)->Id(), 315);
  EXPECT_EQ(Captions(Popup(format, 1)), QStringList({"左对齐", "居中对齐", "右对齐", "+顶端对齐", "中间对齐", "底部对齐"}));
  EXPECT_EQ(Captions(Popup(format, 5)), QStringList({"置于顶层", "置于底层"}));
  EXPECT_EQ(Captions(w_->ContextMenu),
            QStringList({"复制", "粘贴", "+删除", "+锁定控件", "+保存", "取消", "+智能定位", "格式(&O)"}));
  // Entry 8 of the context menu is its own 格式(&O) popup, built apart from the menu bar's: 锁定控件 is
  // 315 there and 501 here.
  EXPECT_EQ(Popup(w_->ContextMenu, 8)->Control(6)->Id(), 501) << "the context menu's 锁定控件 has no icon of its own";

  EXPECT_EQ(Toolbar()->Name(), QStringLiteral("系统"));
  EXPECT_EQ(Captions(Toolbar()),
            QStringList({"模板属性", "+保存", "取消", "+删除", "+模板公式", "定位", "网格", "+指针", "直线", "矩形", "按钮",
                         "标签", "编辑框", "日期", "下拉框", "金额明细", "间隔框", "检查框", "二维码", "图片", "表格", "+退出"}));
  // Listed in toolbar order, so ids[i] belongs to the control at position i + 1: ids[7] is 201 for
  // 指针 at position 8, and the last, 113, is 退出.
  const int ids[] = {121, 102, 304, 303, 301, 302, 305, 201, 202, 203, 204, 205, 206,
                     207, 208, 209, 210, 211, 212, 213, 214, 113};
  for (int i = 0; i < 22; ++i) {
    EXPECT_EQ(Toolbar()->Control(i + 1)->Id(), ids[i]);
    EXPECT_FALSE(w_->CommandBars->Icon(ids[i]).isNull()) << ids[i];
  }
  EXPECT_TRUE(w_->CommandBars->Icon(501).isNull());
  // A newly opened designer starts with the pointer as its one checked tool.
  EXPECT_EQ(CheckedTools(), std::make_pair(QStringList{"指针"}, QStringList{"指针"}));
  EXPECT_FALSE(w_->GridChecked());
}

// In the frame on a screen 1280 pixels wide every toolbar command shows, none behind the
// toolbar's extension button: the tools go on in the row below, and the canvas starts under it.
TEST_F(DesignerCommandsTest, EveryToolbarCommandShowsOnAScreen1280PixelsWide) {
  frame::MDIFrm::Instance().resize(1280, 1000);
  // Resizing leads to layout work that is posted as events, which may post more in turn; the
  // geometry read below is meaningful only once these have run.
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  ASSERT_LE(w_->width(), 1280);
  for (int i = 1; i <= Toolbar()->Count(); ++i) {
    ui::CommandBarControl* control = Toolbar()->Control(i);
    // The toolbar can be spread over more than one strip, so the strip is looked up for the
    // control at hand rather than once for the whole bar.
    auto* strip = static_cast<QToolBar*>(Toolbar()->WidgetOf(control));
    QWidget* button = strip->widgetForAction(control->Action());
    ASSERT_NE(button, nullptr) << control->Caption().toStdString();
    EXPECT_TRUE(button->isVisible()) << control->Caption().toStdString();
    // The button's geometry is relative to its strip, so it is compared with the strip's own
    // rectangle; the next check maps the button into the window's coordinates first.
    EXPECT_TRUE(strip->rect().contains(button->geometry())) << control->Caption().toStdString();
    EXPECT_TRUE(w_->rect().contains(QRect(button->mapTo(w_, QPoint(0, 0)), button->size())))
        << control->Caption().toStdString();
    // Compares the button's bottom edge with the canvas area's top edge; equal values pass, as the
    // two may touch.
    EXPECT_LE(button->mapTo(w_, QPoint(0, button->height())).y(), w_->MainPic->y())
        << control->Caption().toStdString() << " above the canvas";
  }
  // This is the object name Qt itself gives a toolbar's extension button, the one that appears
  // when actions do not fit.
  for (QToolButton* extension : w_->CommandBars->findChildren<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
    EXPECT_FALSE(extension->isVisible());
  // 退出 shown is 退出 working: a click closes the unchanged designer.
  auto* exitStrip = static_cast<QToolBar*>(Toolbar()->WidgetOf(Toolbar()->Control(22)));
  QTest::mouseClick(exitStrip->widgetForAction(Toolbar()->Control(22)->Action()), Qt::LeftButton);
  // Deferred deletions normally wait for the event loop, which does not run here, so they are sent
  // by hand before the test asks whether a designer is left. From here on w_ must not be used.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(CurrentDesigner(), nullptr);
}

TEST_F(DesignerCommandsTest, TheTaskPanelHoldsFiveGroupsOfLinks) {
  ASSERT_EQ(w_->TaskPanel1->GroupCount(), 5);
  // In the rows below the group is the item id divided by 100: 1302 belongs to group 13. The
  // captions are UTF-8 literals and are converted when compared.
  struct Expected {
    int group;
    const char* caption;
    int id, image;
  };
  const Expected items[] = {{11, "左对齐", 1101, 1}, {11, "底部对齐", 1106, 6}, {12, "两者", 1203, 9},
                            {13, "垂直间距", 1302, 11}, {14, "水平对齐", 1401, 12}, {15, "锁定控件", 1502, 15},
                            {15, "复制", 1503, 17},      {15, "粘贴", 1504, 16}};
  for (const Expected& e : items) {
    ui::TaskPanelItem* item = w_->TaskPanel1->FindItem(e.id);
    ASSERT_NE(item, nullptr) << e.id;
    EXPECT_EQ(item->Caption(), QString::fromUtf8(e.caption));
    EXPECT_EQ(item->Group()->Id(), e.group);
    EXPECT_EQ(item->IconIndex(), e.image);
    EXPECT_FALSE(w_->TaskPanel1->Icon(e.image).isNull());
  }
  // Group takes a position from 1, unlike the ids above: position 5 is the last of the five
  // groups.
  EXPECT_EQ(w_->TaskPanel1->Group(5)->Caption(), QStringLiteral("杂项"));
  EXPECT_EQ(w_->TaskPanel1->Group(5)->ItemCount(), 3);
}

TEST_F(DesignerCommandsTest, AToolChecksItsEntryAndButtonAndThePointerReturns) {
  Run(QStringLiteral("表格"));
  EXPECT_EQ(CheckedTools(), std::make_pair(QStringList{"表格"}, QStringList{"表格"}));
  EXPECT_EQ(w_->CurTool, QStringLiteral("表格"));
  EXPECT_EQ(w_->DragState, QStringLiteral("Cross"));
  EXPECT_EQ(w_->BackPic->cursor().shape(), Qt::CrossCursor);
  // Goes from one drawing tool straight to another, without the pointer between, to show that the
  // earlier check mark is cleared.
  Run(QStringLiteral("二维码"));
  EXPECT_EQ(CheckedTools(), std::make_pair(QStringList{"二维码"}, QStringList{"二维码"}));
  Run(QStringLiteral("指针"));
  EXPECT_EQ(CheckedTools(), std::make_pair(QStringList{"指针"}, QStringList{"指针"}));
  // The pointer is stored as an empty CurTool, not as its caption, whereas a drawing tool stores
  // its caption.
  EXPECT_TRUE(w_->CurTool.isEmpty());
  EXPECT_EQ(w_->DragState, QStringLiteral("Arrow"));
  EXPECT_EQ(w_->BackPic->cursor().shape(), Qt::ArrowCursor);
}

// Each refused command shows one warning per right it asks, naming the right as passed (the
// QR-code tool asks for the 条形码 column but names itself), and then does nothing.
TEST_F(DesignerCommandsTest, RefusedCommandsWarnOncePerRightAndDoNothing) {
  // The warnings are the right names in the order they must appear, and their number also decides
  // how many replies are scripted.
  struct Case {
    const char* denied;
    const char* caption;
    QStringList warnings;
  };
  // The first two cases differ in what is denied: without 直线 and 新增 the line tool warns twice, and
  // without 新增 alone it warns once. So the second right is asked even after the first was refused.
  const Case cases[] = {
      {"票据设计_直线", "直线", {"直线", "新增"}},
      {"票据设计_新增", "直线", {"新增"}},
      {"票据设计_条形码", "二维码", {"二维码"}},
      {"票据设计_新增", "粘贴", {"新增"}},
      {"票据设计_删除", "删除", {"删除"}},
      {"票据设计_智能定位", "定位", {"智能定位"}},
      {"票据设计_模板属性", "模板属性", {"模板属性"}},
      {"票据设计_模板代码", "模板代码", {"模板代码"}},
  };
  for (const Case& c : cases) {
    // Two expected warnings mean that 新增 must be denied as well, so the first case sets
    // "票据设计_直线=0, 票据设计_新增=0".
    Deny(QStringLiteral("%1=0").arg(QString::fromUtf8(c.denied)) +
         (c.warnings.size() == 2 ? QStringLiteral(", 票据设计_新增=0") : QString()));
    ui::ScriptedReplies replies;
    for (int i = 0; i < c.warnings.size(); ++i) replies.Push(ui::vbOK);
    Run(QString::fromUtf8(c.caption));
    // Must be an ASSERT, because the loop below indexes the requests by the expected count.
    ASSERT_EQ(replies.Requests().size(), size_t(c.warnings.size())) << c.caption;
    for (int i = 0; i < c.warnings.size(); ++i) {
      EXPECT_EQ(replies.Requests()[i].prompt, QStringLiteral("用户\"系统管理员\"没有\"%1\"权限！").arg(c.warnings[i]));
      EXPECT_EQ(replies.Requests()[i].icon, ui::vbExclamation);
    }
    // A refused tool command must leave the pointer checked, not half switch to the new tool.
    EXPECT_EQ(CheckedTools(), std::make_pair(QStringList{"指针"}, QStringList{"指针"})) << c.caption;
    EXPECT_EQ(w_->DragState, QStringLiteral("Arrow"));
    // Gives the rights back, so the next case meets only its own refusal.
    Deny(QStringLiteral("%1=-1, 票据设计_新增=-1").arg(QString::fromUtf8(c.denied)));
  }
}

// Every road to 删除 and 粘贴 asks the right the rights window shows for it: the menu's 删除 and
// the Delete key on the canvas ask 删除; 粘贴 from the menu and from the task panel asks 新增 (it adds
// elements). Without the right the warning names it and the elements stay as they were.
TEST_F(DesignerCommandsTest, DeleteAndPasteAskTheirRightOnEveryRoad) {
  struct Road {
    const char* right;
    const char* road;
    std::function<void(Frm票据打印_票据设计&)> act;
    int change;  // elements added (or removed) with the right
  };
  const Road roads[] = {
      {"删除", "the menu's 删除", [this](Frm票据打印_票据设计&) { Run(QStringLiteral("删除")); }, -1},
      {"删除", "the Delete key on the canvas",
       [](Frm票据打印_票据设计& w) {
         w.BackPic->setFocus();
         QTest::keyClick(w.BackPic, Qt::Key_Delete);
       },
       -1},
      {"新增", "the menu's 粘贴", [this](Frm票据打印_票据设计&) { Run(QStringLiteral("粘贴")); }, 1},
      {"新增", "the task panel's 粘贴", [](Frm票据打印_票据设计& w) { w.TaskPanel1_ItemClick(w.TaskPanel1->FindItem(1504)); }, 1},
  };
  // A widget gets keyboard focus only in the active window, which the Delete key road needs when
  // it focuses the canvas.
  QApplication::setActiveWindow(&frame::MDIFrm::Instance());
  for (const Road& road : roads) {
    // The refused run comes first and leaves the elements alone; the permitted run comes last and
    // leaves the right granted for the next road.
    for (const bool held : {false, true}) {
      SCOPED_TRACE(std::string(road.road) + (held ? " with " : " without ") + road.right);
      Deny(QStringLiteral("票据设计_%1=%2").arg(QString::fromUtf8(road.right), held ? QStringLiteral("-1") : QStringLiteral("0")));
      // SelState 0 marks the picked element and -1 one that is not selected.
      for (CtlEntry& e : w_->CtlList) e.SelState = e.ElementName() == QStringLiteral("收款人") ? 0 : -1;  // 收款人 picked
      // Set by hand instead of running 复制, so the paste roads depend on no other command. Modified
      // is cleared too, so that the check afterwards sees only what this road did.
      w_->CopyFlag = true;
      w_->Modified = false;
      const int count = w_->CtlCount();
      // The warning, or the delete question; pasting asks nothing.
      const bool asks = !held || road.change < 0;
      ui::ScriptedReplies replies;
      if (asks) replies.Push(ui::vbOK);
      road.act(*w_);
      ASSERT_EQ(replies.Requests().size(), asks ? 1u : 0u);
      if (held) {
        EXPECT_EQ(w_->CtlCount(), count + road.change);
        EXPECT_TRUE(w_->Modified);
        if (asks) {
          EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("确定删除选中的控件吗？"));
        }
        Run(QStringLiteral("取消"));  // the next road starts from the stored elements
      } else {
        EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("用户\"系统管理员\"没有\"%1\"权限！").arg(QString::fromUtf8(road.right)));
        EXPECT_EQ(w_->CtlCount(), count);
        EXPECT_FALSE(w_->Modified);
        EXPECT_GE(IndexOf(*w_, "收款人"), 0);
      }
    }
  }
}

// The commands that run for every user ask nothing of a user without any right.
TEST_F(DesignerCommandsTest, CommandsWithoutARightRunForAUserWithoutRights) {
  Deny(QStringLiteral("票据设计_模板属性=0, 票据设计_删除=0, 票据设计_新增=0, 票据设计_智能定位=0"));
  ui::ScriptedReplies replies;
  // No reply is scripted for these commands, and the recorded requests must still be empty after
  // the unknown caption below.
  for (const char* caption : {"复制", "网格", "指针", "左对齐", "置于顶层", "锁定控件"}) Run(QString::fromUtf8(caption));
  // A caption no command has does nothing.
  w_->ExecuteDesignerCommand(w_->CommandBars->AddPopupBar(QStringLiteral("试验"))->Add(ui::ControlType::Button, 1, QStringLiteral("没有这个命令")));
  EXPECT_TRUE(replies.Requests().empty());
  replies.Push(ui::vbOK);
  // The counterpart: the same user is refused here, which shows that the withdrawn rights were in
  // force while the commands above ran.
  Run(QStringLiteral("定位"));
  ASSERT_EQ(replies.Requests().size(), 1u);
  EXPECT_EQ(replies.Requests()[0].prompt, QStringLiteral("用户\"系统管理员\"没有\"智能定位\"权限！"));
}

TEST_F(DesignerCommandsTest, GridLinesShowWhileTheButtonIsCheckedAndGoWhenCleared) {
  // Taken before the grid is switched on, as the reference for a point between the lines and for
  // the whole canvas after clearing.
  const QImage plain = w_->BackPic->grab().toImage();
  Run(QStringLiteral("网格"));
  EXPECT_TRUE(w_->GridChecked());
  const QImage withGrid = w_->BackPic->grab().toImage();
  // With lines at multiples of 20, (40, 303) lies on a vertical line, (43, 300) on a horizontal
  // one and (43, 303) on neither.
  EXPECT_EQ(withGrid.pixel(40, 303), qRgb(201, 199, 186));
  EXPECT_EQ(withGrid.pixel(43, 300), qRgb(201, 199, 186));
  EXPECT_EQ(withGrid.pixel(43, 303), plain.pixel(43, 303)) << "lines only every 20 pixels";
  Run(QStringLiteral("网格"));
  EXPECT_FALSE(w_->GridChecked());
  EXPECT_EQ(w_->BackPic->grab().toImage(), plain);
}

TEST_F(DesignerCommandsTest, SendToBackStoresZOrderOneThatSurvivesReopening) {
  // The point lies inside 收款人, which occupies x 150 to 570 and y 104 to 132. Pressing and
  // releasing on the same point selects the element without moving it.
  Press(*w_, {200, 110});
  DragTo(*w_, {200, 110});
  Run(QStringLiteral("置于底层"));
  EXPECT_TRUE(w_->Modified);
  EXPECT_EQ(w_->CtlList[size_t(IndexOf(*w_, "收款人"))].ZOrder, 1);
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  w_->SaveCommand();
  EXPECT_EQ(account_->Execute(QStringLiteral("SELECT ZOrder FROM 模板明细表 WHERE 控件名称='收款人'"))->Fields().Item(0).Value().toDouble(), 1);
  // Deleting the window sends it no close event, so no question about saving can appear. The
  // reopened window gets its order from the stored rows alone.
  delete w_;
  Frm票据打印_票据设计* again = OpenDesigner(QStringLiteral("票据设计 - 银行支票"));
  EXPECT_EQ(again->CtlList[size_t(IndexOf(*again, "收款人"))].ZOrder, 1);
  QWidget* payee = again->BackPic->findChild<QWidget*>(QStringLiteral("收款人_Name"));
  // Qt keeps sibling widgets in stacking order, lowest first. The first child whose name ends in
  // _Name is therefore the lowest element control, and the loop stops there; other children of the
  // canvas are skipped.
  const QObjectList& stack = again->BackPic->children();
  for (QObject* child : stack) {
    if (child->objectName().endsWith("_Name")) {
      EXPECT_EQ(child, payee) << "the lowest element control is the one sent to the back";
      break;
    }
  }
}

TEST_F(DesignerCommandsTest, OnlyLockedElementsSelectedChangeNothingYetMarkTheTemplateModified) {
  Press(*w_, {200, 110});
  DragTo(*w_, {200, 110});
  // Locked is set on the entry directly, after the selection, so no lock command runs that could
  // itself affect Modified.
  w_->CtlList[size_t(IndexOf(*w_, "收款人"))].Locked = true;
  Run(QStringLiteral("置于顶层"));
  EXPECT_EQ(w_->CtlList[size_t(IndexOf(*w_, "收款人"))].ZOrder, -1);
  EXPECT_TRUE(w_->Modified);
}

TEST_F(DesignerCommandsTest, CancelDropsTheEditsAndBuildsTheElementsAgain) {
  Press(*w_, {200, 110});
  // Moves 收款人 7 pixels right and 3 down, away from 150, 104, the place it must have again after
  // 取消.
  DragTo(*w_, {207, 113});
  Run(QStringLiteral("复制"));
  EXPECT_TRUE(w_->CopyFlag);
  // A QPointer becomes null when its object is destroyed, so it can tell a rebuilt control from an
  // old one merely moved back.
  QPointer<QWidget> before = w_->BackPic->findChild<QWidget*>(QStringLiteral("收款人_Name"));
  Run(QStringLiteral("取消"));
  EXPECT_FALSE(w_->Modified);
  EXPECT_FALSE(w_->CopyFlag);
  EXPECT_TRUE(before.isNull()) << "the controls are made anew";
  // Exactly one control of this name may remain; a second would mean that the old set was left
  // beside the new one.
  ASSERT_EQ(w_->BackPic->findChildren<QWidget*>(QStringLiteral("收款人_Name")).size(), 1);
  EXPECT_EQ(w_->BackPic->findChild<QWidget*>(QStringLiteral("收款人_Name"))->geometry(), QRect(150, 104, 420, 28));
  EXPECT_EQ(w_->CtlCount(), 4);
  for (const CtlEntry& e : w_->CtlList) EXPECT_EQ(e.SelState, -1);
  EXPECT_EQ(w_->ComboBox1->currentText(), QStringLiteral("<无>"));
  // Holds no reply on purpose: the unmodified window must close without asking anything.
  ui::ScriptedReplies replies;
  EXPECT_TRUE(w_->parentWidget()->close()) << "nothing left to save";
}

TEST_F(DesignerCommandsTest, CopyWithNothingSelectedClearsTheCopyFlag) {
  Press(*w_, {200, 110});
  DragTo(*w_, {200, 110});
  w_->TaskPanel1_ItemClick(w_->TaskPanel1->FindItem(1503));
  EXPECT_TRUE(w_->CopyFlag);
  // A click on empty canvas drops the selection. 复制 then has nothing to take and must clear the
  // flag left by the earlier copy, instead of keeping that copy ready for pasting.
  Press(*w_, {50, 300});
  DragTo(*w_, {50, 300});
  Run(QStringLiteral("复制"));
  EXPECT_FALSE(w_->CopyFlag);
}

TEST_F(DesignerCommandsTest, SmartPositioningAsksThenReportsAndCancelStopsQuietly) {
  // A null report means the question is cancelled and no second box may follow. The toolbar's 定位
  // asks and reports exactly as 全部智能定位 does.
  struct Case {
    const char* caption;
    const char* question;
    int answer;
    const char* report;
  };
  const Case cases[] = {
      {"智能定位", "确定对选择的控件进行智能定位吗?", ui::vbOK, "智能定位成功！"},
      {"全部智能定位", "确定对所有控件进行智能定位吗?", ui::vbOK, "全部智能定位成功！"},
      {"定位", "确定对所有控件进行智能定位吗?", ui::vbOK, "全部智能定位成功！"},
      {"智能定位", "确定对选择的控件进行智能定位吗?", ui::vbCancel, nullptr},
  };
  for (const Case& c : cases) {
    ui::ScriptedReplies replies;
    replies.Push(c.answer);
    if (c.report) replies.Push(ui::vbOK);
    Run(QString::fromUtf8(c.caption));
    ASSERT_EQ(replies.Requests().size(), c.report ? 2u : 1u) << c.caption;
    EXPECT_EQ(replies.Requests()[0].prompt, QString::fromUtf8(c.question));
    // The low three bits of a message box's style hold its set of buttons; the mask drops the icon
    // and default-button bits.
    EXPECT_EQ(replies.Requests()[0].buttons & 7, ui::vbOKCancel);
    if (c.report) {
      EXPECT_EQ(replies.Requests()[1].prompt, QString::fromUtf8(c.report));
    }
  }
}

TEST_F(DesignerCommandsTest, SaveWithExactly254QueryableElementsAsksNothing) {
  // Counted while the window is still open. The loop then adds 254 - have rows: with 4 present, i
  // runs from 4 to 253 and adds 250. Using i in the name keeps the added names distinct.
  const int have = w_->QueryableCount();
  delete w_;
  for (int i = have; i < 254; ++i) {
    account_->Execute(QStringLiteral("INSERT INTO 模板明细表 (票据模板名称, 控件名称, M控件类型, M左边距, M顶边距, M宽度, M高度) "
                                     "VALUES ('银行支票', '文本%1', '编辑框', 0, 0, 20, 10)").arg(i));
  }
  // Lines, rectangles, buttons and labels not taking part in queries do not count.
  for (const char* kind : {"直线", "矩形", "按钮", "标签"}) {
    // QString::arg replaces each occurrence of %1, so one argument fills both the name and the
    // type: 不计直线 of type 直线.
    account_->Execute(QStringLiteral("INSERT INTO 模板明细表 (票据模板名称, 控件名称, M控件类型, M左边距, M顶边距, M宽度, M高度, MT9) "
                                     "VALUES ('银行支票', '不计%1', '%1', 0, 0, 20, 10, 0)").arg(QString::fromUtf8(kind)));
  }
  w_ = OpenDesigner(QStringLiteral("票据设计 - 银行支票"));
  EXPECT_EQ(w_->QueryableCount(), 254);
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  // Exactly 254 is still within what 保存 accepts without a question, so the success message is the
  // only box.
  Run(QStringLiteral("保存"));
  ASSERT_EQ(replies.Requests().size(), 1u);
  EXPECT_EQ(replies.Requests()[0].prompt, QStringLiteral("保存成功！"));
}

// 保存 names a printed element whose text would print in another font than the canvas shows it,
// among those given a font since the rows were read: 是 has it print in its 字体 (its print values
// kept), 否 keeps its 打印字体. A stored template whose two fonts differ (named and kept as the
// designer opened it) saves as it prints.
TEST_F(DesignerCommandsTest, SaveNamesTheElementsThatWouldPrintInAnotherFont) {
  const QString song = QStringLiteral("Bold=False,Underline=False,Strikethrough=False,Italic=False,Name=宋体,Size=%1");
  // Reads the print font from the stored row, not from the window, so it shows what 保存 wrote.
  const auto printFont = [&](const char* name) {
    return account_
        ->Execute(QStringLiteral("SELECT p字体 FROM 模板明细表 WHERE 票据模板名称='银行支票' AND 控件名称='%1'").arg(QString::fromUtf8(name)))
        ->Fields()
        .Item(0)
        .Value()
        .toString();
  };
  delete w_;
  account_->Execute(QStringLiteral("UPDATE 模板明细表 SET M字体='%1', p字体='%2' WHERE 票据模板名称='银行支票' AND 控件名称='收款人'")
                        .arg(song.arg(12), song.arg(9)));
  {
    // The block ends the life of these replies before the save helper below creates its own.
    ui::ScriptedReplies opening;
    opening.Push(ui::vbNo);  // named as the designer opens it, and kept
    w_ = OpenDesigner(QStringLiteral("票据设计 - 银行支票"));
    ASSERT_EQ(opening.Requests().size(), 1);
    EXPECT_TRUE(opening.LastRequest().prompt.contains(QStringLiteral("收款人：字体 宋体 12，打印字体 宋体 9")))
        << opening.LastRequest().prompt.toStdString();
  }
  auto* sheet = w_->PropertyPane->findChild<ui::PropertyGrid*>();
  const auto commit = [&](const QString& element, const char* caption, double size) {
    // Choosing the element in the combo box makes the property sheet show it, so the item must be
    // looked up after this, anew for each commit.
    w_->ComboBox1->setCurrentText(element);
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(size);
    ui::PropertyItem* item = SheetItemOf(*w_, QString::fromUtf8(caption));
    ASSERT_NE(item, nullptr) << caption;
    sheet->Commit(item, QVariant::fromValue(font));
  };
  const auto save = [&](std::optional<int> answer) {
    ui::ScriptedReplies replies;
    // The font question comes before the success message, so its answer has to be first in line.
    // With no answer given, only the success message is expected.
    if (answer) replies.Push(*answer);
    replies.Push(ui::vbOK);
    Run(QStringLiteral("保存"));
    QStringList prompts;
    for (const auto& request : replies.Requests()) prompts << request.prompt;
    return prompts;
  };
  EXPECT_EQ(save(std::nullopt), QStringList{QStringLiteral("保存成功！")}) << "a stored template is saved as it prints";
  EXPECT_EQ(printFont("收款人"), song.arg(9));

  Draw(*w_, QStringLiteral("标签"), {600, 230}, {760, 260});
  commit(QStringLiteral("标签0"), "打印字体", 10);
  commit(QStringLiteral("收款人"), "字体", 14);  // 12 and 9 differed: the print font stays
  const QString question = QStringLiteral("%1 个控件的打印字体与字体不同，打印出的文字与画布上的大小不一致，是否按字体打印？\n%2");
  // Both elements now differ: 收款人 has 14 and prints in 9, 标签0 prints in 10. They are named in
  // element order, though 标签0 was changed first.
  EXPECT_EQ(save(ui::vbNo), (QStringList{question.arg(2).arg(QStringLiteral("收款人、标签0")), QStringLiteral("保存成功！")}));
  EXPECT_EQ(printFont("收款人"), song.arg(9));
  EXPECT_EQ(printFont("标签0"), song.arg(10) + QStringLiteral(",Height=0,Width=0,RowSpace=0,ColSpace=0"));

  // Only 标签0 gets a font after the last save. 收款人 still has 14 against 9, but is not named again,
  // so the question counts 1.
  commit(QStringLiteral("标签0"), "字体", 11);
  EXPECT_EQ(save(ui::vbYes), (QStringList{question.arg(1).arg(QStringLiteral("标签0")), QStringLiteral("保存成功！")}));
  // 是 takes over the font of size 11 and leaves the Height, Width, RowSpace and ColSpace values
  // behind it as they were.
  EXPECT_EQ(printFont("标签0"), song.arg(11) + QStringLiteral(",Height=0,Width=0,RowSpace=0,ColSpace=0"));
  EXPECT_EQ(save(std::nullopt), QStringList{QStringLiteral("保存成功！")});
}

TEST_F(DesignerCommandsTest, ExitClosesTheWindowAfterTheSaveQuestion) {
  Press(*w_, {200, 110});
  DragTo(*w_, {207, 113});
  ui::ScriptedReplies replies;
  // Cancel at the save question must stop the closing, so the same window is still the current
  // designer at the end.
  replies.Push(ui::vbCancel);
  Run(QStringLiteral("退出"));
  ASSERT_EQ(replies.Requests().size(), 1u);
  EXPECT_EQ(replies.Requests()[0].prompt, QStringLiteral("是否保存对模板的更改？"));
  EXPECT_EQ(CurrentDesigner(), w_);
}

}  // namespace
}  // namespace designer
