#include "platform/ui/command_bars.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "qt_printers.h"

namespace ui {
namespace {

// Bars shaped like a bill window's: a menu bar with two menus and a toolbar.
class CommandBarsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CommandBar* menuBar = bars.ActiveMenuBar();
        edit = menuBar->Add(ControlType::Popup, 0, "编辑(&E)");
        edit->CommandBarPopup()->Add(ControlType::Button, 501, "保存");
        edit->CommandBarPopup()->Add(ControlType::Button, 501, "打印", true);
        CommandBarControl* generate = menuBar->Add(ControlType::Popup, 0, "智能生成(&R)");
        generate->CommandBarPopup()->Add(ControlType::Popup, 501, "生成票据")
            ->CommandBarPopup()->Add(ControlType::Button, 2201, "支票");

        bars.SetIcon(102, QIcon(QPixmap(32, 32)));
        toolBar = bars.AddToolBar("系统");
        toolBar->SetIconSize(QSize(32, 32));
        toolBar->SetCaptionsBelowIcons(true);
        save = toolBar->Add(ControlType::Button, 102, "保存");
        first = toolBar->Add(ControlType::Button, 103, "最前", true);
        first->SetEnabled(false);
        pointer = toolBar->Add(ControlType::Button, 201, "指针");
        pointer->SetChecked(true);

        window.resize(900, 300);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(&bars);
        layout->addStretch();
        window.show();
    }

    QToolButton* ButtonOf(CommandBarControl* control)
    {
        auto* widget = static_cast<QToolBar*>(control->Parent()->WidgetOf(control))->widgetForAction(control->Action());
        return qobject_cast<QToolButton*>(widget);
    }

    QWidget window;
    CommandBars bars{&window};
    CommandBar* toolBar = nullptr;
    CommandBarControl* edit = nullptr;
    CommandBarControl* save = nullptr;
    CommandBarControl* first = nullptr;
    CommandBarControl* pointer = nullptr;
};

TEST_F(CommandBarsTest, BarsAndControlsByPosition)
{
    ASSERT_EQ(bars.Count(), 2);
    EXPECT_EQ(bars.Item(1), bars.ActiveMenuBar());
    EXPECT_EQ(bars.Item(2), toolBar);
    EXPECT_EQ(bars.Item(3), nullptr);
    EXPECT_EQ(toolBar->Name(), "系统");
    EXPECT_EQ(toolBar->Count(), 3);
    EXPECT_EQ(toolBar->Control(1), save);
    EXPECT_EQ(toolBar->Control(3), pointer);
    EXPECT_EQ(toolBar->Control(0), nullptr);
    EXPECT_EQ(edit->CommandBarPopup()->Control(2)->Caption(), "打印");
}

TEST_F(CommandBarsTest, FindControlByCaptionSearchesDropDowns)
{
    EXPECT_EQ(bars.FindControl("最前"), first);
    ASSERT_NE(bars.FindControl("支票"), nullptr);
    EXPECT_EQ(bars.FindControl("支票")->Id(), 2201);
    EXPECT_EQ(bars.FindControl("保存")->Parent(), edit->CommandBarPopup()) << "the menu bar comes first";
    EXPECT_EQ(bars.FindControl("没有"), nullptr);
    EXPECT_EQ(toolBar->FindControlById(201), pointer);
}

TEST_F(CommandBarsTest, ClicksExecuteWithTheControl)
{
    QSignalSpy executed(&bars, &CommandBars::Execute);
    QTest::mouseClick(ButtonOf(save), Qt::LeftButton);
    bars.FindControl("打印")->Action()->trigger();
    bars.FindControl("支票")->Action()->trigger();
    ASSERT_EQ(executed.size(), 3);
    EXPECT_EQ(executed[0][0].value<CommandBarControl*>(), save);
    EXPECT_EQ(executed[1][0].value<CommandBarControl*>()->Caption(), "打印");
    EXPECT_EQ(executed[2][0].value<CommandBarControl*>()->Caption(), "支票");
}

TEST_F(CommandBarsTest, DisabledControlsDoNotExecute)
{
    QSignalSpy executed(&bars, &CommandBars::Execute);
    EXPECT_FALSE(ButtonOf(first)->isEnabled());
    QTest::mouseClick(ButtonOf(first), Qt::LeftButton);
    EXPECT_EQ(executed.size(), 0);
    first->SetEnabled(true);
    QTest::mouseClick(ButtonOf(first), Qt::LeftButton);
    EXPECT_EQ(executed.size(), 1);
}

TEST_F(CommandBarsTest, TheCheckMarkBelongsToTheWindow)
{
    EXPECT_TRUE(ButtonOf(pointer)->isChecked());
    QTest::mouseClick(ButtonOf(pointer), Qt::LeftButton);
    EXPECT_TRUE(pointer->Checked());
    EXPECT_TRUE(ButtonOf(pointer)->isChecked()) << "a click does not uncheck it";
    pointer->SetChecked(false);
    EXPECT_FALSE(ButtonOf(pointer)->isChecked());
}

TEST_F(CommandBarsTest, GroupsHaveSeparatorsThatFollowVisibility)
{
    EXPECT_FALSE(save->Separator()->isVisible());
    EXPECT_TRUE(first->Separator()->isVisible());
    first->SetVisible(false);
    EXPECT_FALSE(first->Action()->isVisible());
    EXPECT_FALSE(first->Separator()->isVisible());
    first->SetVisible(true);
    EXPECT_TRUE(first->Separator()->isVisible());
}

TEST_F(CommandBarsTest, IconsComeFromTheirIdBeforeAndAfterAdding)
{
    EXPECT_FALSE(save->Action()->icon().isNull());
    EXPECT_TRUE(first->Action()->icon().isNull());
    bars.SetIcon(103, QIcon(QPixmap(16, 16)));
    EXPECT_FALSE(first->Action()->icon().isNull());
    EXPECT_TRUE(bars.FindControl("打印")->Action()->icon().isNull()) << "menu items with id 501 have none";
}

TEST_F(CommandBarsTest, ComboBoxChoiceExecutes)
{
    CommandBarControl* limit = toolBar->Add(ControlType::ComboBox, 124, "限额框");
    limit->AddItem("1000");
    limit->AddItem("5000");
    EXPECT_EQ(limit->ListCount(), 2);
    QSignalSpy executed(&bars, &CommandBars::Execute);
    auto* combo = qobject_cast<QComboBox*>(toolBar->Widget()->findChildren<QComboBox*>().value(0));
    ASSERT_NE(combo, nullptr);
    emit combo->activated(1);
    combo->setCurrentIndex(1);
    ASSERT_EQ(executed.size(), 1);
    EXPECT_EQ(executed[0][0].value<CommandBarControl*>(), limit);
    EXPECT_EQ(limit->ListIndex(), 1);
    EXPECT_EQ(limit->Text(), "5000");
    EXPECT_EQ(limit->Caption(), "限额框");
}

TEST_F(CommandBarsTest, SplitButtonExecutesAndItsDropDownIsReplaced)
{
    CommandBarControl* split = toolBar->Add(ControlType::SplitButtonPopup, 107, "生成票据");
    CommandBar* list = split->CommandBarPopup();
    list->Add(ControlType::Button, 2201, "A");
    list->Add(ControlType::Button, 2201, "B");
    EXPECT_EQ(ButtonOf(split)->popupMode(), QToolButton::MenuButtonPopup);

    QSignalSpy executed(&bars, &CommandBars::Execute);
    split->Action()->trigger();
    ASSERT_EQ(executed.size(), 1);
    EXPECT_EQ(executed[0][0].value<CommandBarControl*>(), split);

    list->RemoveAll();
    list->Add(ControlType::Button, 2201, "C");
    EXPECT_EQ(list->Count(), 1);
    EXPECT_EQ(static_cast<QMenu*>(list->Widget())->actions().size(), 2) << "the control and its separator";
    EXPECT_EQ(bars.FindControl("A"), nullptr);
}

TEST_F(CommandBarsTest, HiddenMenuBarAndPopupBars)
{
    bars.ActiveMenuBar()->SetVisible(false);
    EXPECT_FALSE(bars.ActiveMenuBar()->Widget()->isVisible());
    CommandBar* context = bars.AddPopupBar("Context Menu");
    context->Add(ControlType::Button, 501, "复制");
    EXPECT_EQ(bars.Count(), 2) << "popups are not bars of the window";
    EXPECT_EQ(bars.FindControl("复制")->Parent(), context);
}

TEST_F(CommandBarsTest, DockRightOfPutsABarIntoTheSameRow)
{
    CommandBar* custom = bars.AddToolBar("自定义工具栏");
    custom->Add(ControlType::Button, 999, "按钮1");
    QApplication::processEvents();
    EXPECT_GT(custom->Widget()->y(), toolBar->Widget()->y());

    bars.DockRightOf(custom, toolBar);
    window.layout()->activate();
    bars.layout()->activate();
    QApplication::processEvents();
    EXPECT_EQ(custom->Widget()->y(), toolBar->Widget()->y());
    EXPECT_GE(custom->Widget()->x(), toolBar->Widget()->x() + toolBar->Widget()->width());
}

// Every button of a toolbar shows itself rather than waiting behind the extension button.
bool AllButtonsShown(CommandBar* bar)
{
    for (int i = 1; i <= bar->Count(); ++i) {
        auto* toolBar = static_cast<QToolBar*>(bar->WidgetOf(bar->Control(i)));
        QWidget* button = toolBar->widgetForAction(bar->Control(i)->Action());
        if (!button || !button->isVisible() || !toolBar->rect().contains(button->geometry()))
            return false;
    }
    return true;
}

TEST_F(CommandBarsTest, ADockedBarTakesTheRowBelowWhileTheRowIsTooNarrow)
{
    for (int i = 0; i < 12; ++i)
        toolBar->Add(ControlType::Button, 104 + i, QStringLiteral("命令%1").arg(i), i % 4 == 0)->SetSize(68, 56);
    CommandBar* custom = bars.AddToolBar("自定义工具栏");
    for (int i = 0; i < 4; ++i)
        custom->Add(ControlType::Button, 999 + i, QStringLiteral("按钮%1").arg(i), i > 0)->SetSize(68, 42);
    bars.DockRightOf(custom, toolBar);
    const auto settle = [&](int width) {
        window.resize(width, 300);
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    };
    settle(1270);  // a bill window maximised on a screen 1280 pixels wide
    EXPECT_GT(custom->Widget()->y(), toolBar->Widget()->y());
    EXPECT_TRUE(AllButtonsShown(toolBar));
    EXPECT_TRUE(AllButtonsShown(custom));
    settle(1900);
    EXPECT_EQ(custom->Widget()->y(), toolBar->Widget()->y());
    EXPECT_GE(custom->Widget()->x(), toolBar->Widget()->x() + toolBar->Widget()->width());
    EXPECT_TRUE(AllButtonsShown(custom));
    // Controls shown later widen the bar: the row is checked again without a resize.
    for (int i = 0; i < 10; ++i)
        toolBar->Add(ControlType::Button, 130 + i, QStringLiteral("后加%1").arg(i))->SetSize(68, 56);
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    EXPECT_GT(custom->Widget()->y(), toolBar->Widget()->y());
    EXPECT_TRUE(AllButtonsShown(custom));
}

// A toolbar too wide for its row goes on in the row below from the wrap position, and in one row
// again once the window is wide enough. It stays one bar: positions, sizes, checks and clicks.
TEST_F(CommandBarsTest, AWrappedToolBarGoesOnInTheRowBelowWhileTooWide)
{
    for (int i = 0; i < 19; ++i)
        toolBar->Add(ControlType::Button, 104 + i, QStringLiteral("命令%1").arg(i), i % 5 == 0);
    for (int i = 1; i <= toolBar->Count(); ++i)
        toolBar->Control(i)->SetSize(61, 56);  // 22 buttons as the designer's
    bars.WrapToolBar(toolBar, 8);
    CommandBarControl* eighth = toolBar->Control(8);
    QWidget* first = toolBar->Widget();
    QWidget* rest = toolBar->WidgetOf(eighth);
    ASSERT_NE(rest, first);
    EXPECT_EQ(toolBar->WidgetOf(toolBar->Control(7)), first);
    EXPECT_EQ(toolBar->Count(), 22);
    EXPECT_EQ(toolBar->Control(3), pointer);
    EXPECT_TRUE(ButtonOf(pointer)->isChecked());
    EXPECT_EQ(ButtonOf(eighth)->size(), QSize(61, 56)) << "the size goes along to the second strip";
    const auto settle = [&](int width) {
        window.resize(width, 300);
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    };

    settle(1270);
    EXPECT_GT(rest->y(), first->y());
    EXPECT_EQ(rest->x(), first->x());
    EXPECT_TRUE(AllButtonsShown(toolBar));
    const int twoRows = bars.height();
    QSignalSpy executed(&bars, &CommandBars::Execute);
    QTest::mouseClick(ButtonOf(toolBar->Control(22)), Qt::LeftButton);
    ASSERT_EQ(executed.size(), 1);
    EXPECT_EQ(executed[0][0].value<CommandBarControl*>(), toolBar->Control(22));

    settle(1900);
    EXPECT_EQ(rest->y(), first->y());
    EXPECT_GE(rest->x(), first->x() + first->width());
    EXPECT_TRUE(AllButtonsShown(toolBar));
    EXPECT_LT(bars.height(), twoRows);

    // A control added later joins the end, on the second strip; hiding the bar hides both.
    CommandBarControl* last = toolBar->Add(ControlType::Button, 140, "后加");
    EXPECT_EQ(toolBar->WidgetOf(last), rest);
    toolBar->SetVisible(false);
    EXPECT_FALSE(first->isVisible());
    EXPECT_FALSE(rest->isVisible());
}

TEST_F(CommandBarsTest, ControlSizeOnAToolbar)
{
    save->SetSize(68, 56);
    EXPECT_EQ(ButtonOf(save)->size(), QSize(68, 56));
}

} // namespace
} // namespace ui
