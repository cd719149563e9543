#include "platform/ui/property_grid.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>
#include <functional>

#include "platform/ui/property_grid_numbers.h"
#include "platform/ui/scripted_replies.h"
#include "qt_printers.h"
#include "support/as_a_user.h"

namespace ui {
namespace {

class PropertyGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.resize(320, 500);
        grid.show();
        category = grid.AddCategory("显示");
    }

    // The editor the grid opened for the item, of the type asked for.
    template <typename T>
    T* OpenEditorOf(PropertyItem* item)
    {
        grid.Edit(item);
        QWidget* editor = grid.OpenEditor();
        if (!editor)
            return nullptr;
        editor->setFocus();
        return qobject_cast<T*>(editor);
    }

    PropertyGrid grid;
    PropertyItem* category = nullptr;
    QSignalSpy commits{&grid, &PropertyGrid::ValueChanged};
};

TEST_F(PropertyGridTest, TypingCommitsOnceWithTheText)
{
    PropertyItem* item = category->AddItem(PropertyKind::Text, "  名称", "TextBox1");
    auto* edit = OpenEditorOf<QLineEdit>(item);
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    edit->insert("客户名称");  // typed (QTest types ASCII only)
    QTest::keyClick(edit, Qt::Key_Return);
    QCoreApplication::processEvents();  // the view commits on its next turn
    ASSERT_EQ(commits.count(), 1);
    EXPECT_EQ(commits[0][0].value<PropertyItem*>(), item);
    EXPECT_EQ(item->Value().toString(), "客户名称");
}

TEST_F(PropertyGridTest, EnterWithoutAChangeStillCommits)
{
    PropertyItem* item = category->AddItem(PropertyKind::Text, "  名称", "TextBox1");
    auto* edit = OpenEditorOf<QLineEdit>(item);
    ASSERT_NE(edit, nullptr);
    QTest::keyClick(edit, Qt::Key_Return);
    QCoreApplication::processEvents();  // the view commits on its next turn
    ASSERT_EQ(commits.count(), 1);
    EXPECT_EQ(item->Value().toString(), "TextBox1");
}

TEST_F(PropertyGridTest, EscapeCommitsNothing)
{
    PropertyItem* item = category->AddItem(PropertyKind::Text, "  名称", "TextBox1");
    auto* edit = OpenEditorOf<QLineEdit>(item);
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, "x");
    QTest::keyClick(edit, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(commits.count(), 0);
    EXPECT_EQ(item->Value().toString(), "TextBox1");
}

TEST_F(PropertyGridTest, SpinningANumberCommitsTheNewNumber)
{
    PropertyItem* item = category->AddItem(PropertyKind::Number, "  粗细", 1);
    item->SetLowerLimit(1);
    item->SetUpperLimit(100);
    auto* spin = OpenEditorOf<QSpinBox>(item);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->minimum(), 1);
    EXPECT_EQ(spin->maximum(), 100);
    QTest::keyClick(spin, Qt::Key_Up);
    QTest::keyClick(spin, Qt::Key_Up);
    QTest::keyClick(spin, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(commits.count(), 1);
    EXPECT_EQ(item->Value().toInt(), 3);
}

TEST_F(PropertyGridTest, AnUpDownWithoutLimitsTakesTheWholeRange)
{
    // Only an upper limit, as "缩放比例" has: 0 and negative numbers stay enterable.
    PropertyItem* item = category->AddItem(PropertyKind::Number, "  缩放比例", 100);
    item->SetUpperLimit(1000);
    auto* spin = OpenEditorOf<QSpinBox>(item);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->minimum(), INT_MIN);
    spin->selectAll();
    QTest::keyClicks(spin, "0");
    QTest::keyClick(spin, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(commits.count(), 1);
    EXPECT_EQ(item->Value().toInt(), 0);

    PropertyItem* plain = category->AddItem(PropertyKind::Number, "  TAB键顺序", 5);
    spin = OpenEditorOf<QSpinBox>(plain);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->minimum(), INT_MIN);
    EXPECT_EQ(spin->maximum(), INT_MAX);
}

TEST_F(PropertyGridTest, PickingAChoiceCommitsItsStoredValueEveryTime)
{
    PropertyItem* item = category->AddItem(PropertyKind::Choice, "  线型", 1);
    for (auto [text, stored] : {std::pair{"实线", 1}, {"虚线", 2}, {"点线", 3}})
        item->AddChoice(text, stored);
    EXPECT_EQ(item->ShownText(), "实线");

    auto* combo = OpenEditorOf<QComboBox>(item);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), "实线");
    combo->setCurrentIndex(2);  // what a pick in the list does
    emit combo->activated(2);
    ASSERT_EQ(commits.count(), 1);
    EXPECT_EQ(item->Value().toInt(), 3);
    EXPECT_EQ(item->ShownText(), "点线");

    // The same entry again: still one commit.
    combo = OpenEditorOf<QComboBox>(item);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentIndex(), 2);
    emit combo->activated(2);
    EXPECT_EQ(commits.count(), 2);
    EXPECT_EQ(item->Value().toInt(), 3);
}

// The choice item of a text box's 分类, as the designer's sheet has it: 连续编号 is the ninth entry.
PropertyItem* AddKindItem(PropertyItem* category)
{
    PropertyItem* item = category->AddItem(PropertyKind::Choice, "  分类", 0);
    const std::pair<const char*, int> kinds[] = {{"文本", 0}, {"数字", 11}, {"中文大写一", 1}, {"中文大写二", 2},
                                                 {"中文大写三", 3}, {"中文大写四", 4}, {"中文大写五", 5}, {"英文大写", 9},
                                                 {"连续编号", 10}, {"自定义格式", 12}, {"备注", 13}};
    for (auto [text, stored] : kinds)
        item->AddChoice(text, stored);
    return item;
}

// A choice is set as in any list: one click on its value cell shows the entries and a click takes
// one; from the keyboard, F4 or Alt+Down on its row shows them, the arrows step and Enter takes
// one; in the editor's closed box the arrows step without a commit and without closing it, and
// Enter takes the entry shown. Each way is one commit of the entry's stored value.
TEST_F(PropertyGridTest, AChoiceIsSetWithOneClickAndItsKeysStepWithoutReopening)
{
    enum class Way { ClickThenClickEntry, F4ArrowsEnter, AltDownArrowsEnter, ClosedBoxArrowsEnter };
    for (const Way way : {Way::ClickThenClickEntry, Way::F4ArrowsEnter, Way::AltDownArrowsEnter, Way::ClosedBoxArrowsEnter}) {
        SCOPED_TRACE(int(way));
        grid.Clear();
        category = grid.AddCategory("显示");
        category->AddItem(PropertyKind::Text, "  名称", "编号");
        PropertyItem* kind = AddKindItem(category);
        grid.Select(category->Item(1));  // another row is selected: the click lands on a row not picked yet
        commits.clear();
        QTreeView* view = grid.View();
        const QRect cell = view->visualRect(view->model()->index(1, 1, view->model()->index(0, 0)));
        ASSERT_TRUE(cell.isValid());
        QComboBox* combo = nullptr;
        switch (way) {
        case Way::ClickThenClickEntry:
        case Way::F4ArrowsEnter:
        case Way::AltDownArrowsEnter:
            if (way == Way::ClickThenClickEntry) {
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
            } else {
                grid.Select(kind);
                view->setFocus();
                if (way == Way::F4ArrowsEnter)
                    QTest::keyClick(view, Qt::Key_F4);
                else
                    QTest::keyClick(view, Qt::Key_Down, Qt::AltModifier);
            }
            combo = qobject_cast<QComboBox*>(grid.OpenEditor());
            ASSERT_NE(combo, nullptr) << "the editor opened";
            ASSERT_TRUE(QTest::qWaitFor([&] { return combo->view()->isVisible(); }, 5000)) << "with its list shown";
            EXPECT_EQ(commits.count(), 0);
            if (way == Way::ClickThenClickEntry) {
                const QRect entry = combo->view()->visualRect(combo->model()->index(8, 0));
                QTest::mouseClick(combo->view()->viewport(), Qt::LeftButton, {}, entry.center());
            } else {
                for (int step = 0; step < 8; ++step)
                    QTest::keyClick(combo->view(), Qt::Key_Down);
                QTest::keyClick(combo->view(), Qt::Key_Return);
            }
            break;
        case Way::ClosedBoxArrowsEnter:
            combo = OpenEditorOf<QComboBox>(kind);
            ASSERT_NE(combo, nullptr);
            for (int step = 0; step < 8; ++step) {
                QTest::keyClick(combo, Qt::Key_Down);
                ASSERT_EQ(grid.OpenEditor(), combo) << "each step leaves the editor open";
            }
            EXPECT_EQ(combo->currentText(), "连续编号");
            EXPECT_EQ(commits.count(), 0) << "a step is no commit";
            QTest::keyClick(combo, Qt::Key_Return);
            break;
        }
        QCoreApplication::processEvents();
        ASSERT_EQ(commits.count(), 1);
        EXPECT_EQ(kind->Value().toInt(), 10);
        EXPECT_EQ(kind->ShownText(), "连续编号");
        EXPECT_EQ(grid.OpenEditor(), nullptr) << "the editor closed with the commit";
    }
}

TEST_F(PropertyGridTest, OpeningADropDownPressesTheItemButtonFirst)
{
    // The handler may fill the list before it shows.
    PropertyItem* item = category->AddItem(PropertyKind::Choice, "  关联表名", 1);
    item->AddChoice("<无>", 1);
    QObject::connect(&grid, &PropertyGrid::ItemButtonClicked, &grid, [](PropertyItem* pressed, int) {
        pressed->ClearChoices();
        pressed->AddChoice("<无>", 1);
        pressed->AddChoice("客户", 2);
    });
    auto* combo = OpenEditorOf<QComboBox>(item);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1), "客户");
}

TEST_F(PropertyGridTest, SuggestionsAreTextsAndFreeTextIsKept)
{
    PropertyItem* item = category->AddItem(PropertyKind::Text, "  前缀", "人民币");
    item->SetFlags(kFlagsEditDropDown);
    item->SetFreeText(true);
    for (const char* text : {"<无>", "人民币", "美元"})
        item->AddChoice(text);
    auto* combo = OpenEditorOf<QComboBox>(item);
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(combo->isEditable());
    combo->setCurrentIndex(2);
    emit combo->activated(2);
    ASSERT_EQ(commits.count(), 1);
    EXPECT_EQ(item->Value().toString(), "美元");

    combo = OpenEditorOf<QComboBox>(item);
    ASSERT_NE(combo, nullptr);
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), "SAY EURO");
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(commits.count(), 2);
    EXPECT_EQ(item->Value().toString(), "SAY EURO");
}

TEST_F(PropertyGridTest, ANumberWithSuggestionsCommitsANumber)
{
    PropertyItem* item = category->AddItem(PropertyKind::Number, "  文字方向", 0);
    item->SetFlags(kFlagsEditDropDown);
    item->SetFreeText(true);
    for (const char* text : {"0", "90", "180", "270"})
        item->AddChoice(text);
    auto* combo = OpenEditorOf<QComboBox>(item);
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    ASSERT_EQ(commits.count(), 1);
    EXPECT_EQ(item->Value().typeId(), QMetaType::Int);
    EXPECT_EQ(item->Value().toInt(), 90);
}

TEST_F(PropertyGridTest, MultiLineTextTakesEnterAsANewLineAndCtrlEnterAccepts)
{
    PropertyItem* item = category->AddItem(PropertyKind::MultiLine, "  列表项", "甲");
    auto* text = OpenEditorOf<QPlainTextEdit>(item);
    ASSERT_NE(text, nullptr);
    text->moveCursor(QTextCursor::End);
    QTest::keyClick(text, Qt::Key_Return);
    text->insertPlainText("乙");
    EXPECT_EQ(commits.count(), 0);
    QTest::keyClick(text, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(commits.count(), 1);
    EXPECT_EQ(item->Value().toString(), "甲\r\n乙");
}

TEST_F(PropertyGridTest, ValuesSetByCodeSignalNothing)
{
    PropertyItem* item = category->AddItem(PropertyKind::Number, "  宽度", 50);
    item->SetValue(60);
    item->SetReadOnly(true);
    item->SetCaption("  高度");
    item->AddChoice("x", 1);
    EXPECT_EQ(commits.count(), 0);
    EXPECT_EQ(item->Value().toInt(), 60);
}

// A handler that fails can put the committed item back as it was.
TEST_F(PropertyGridTest, TheValueBeforeACommitIsKnownWhileItIsHandled)
{
    PropertyItem* item = category->AddItem(PropertyKind::Number, "  宽度", 50);
    PropertyItem* other = category->AddItem(PropertyKind::Number, "  高度", 20);
    PropertyItem* empty = category->AddItem(PropertyKind::Text, "  文字方向", QVariant());
    std::optional<QVariant> seen, seenForOther;
    QObject::connect(&grid, &PropertyGrid::ValueChanged, &grid, [&](PropertyItem* committed) {
        seen = grid.ValueBeforeCommit(committed);
        seenForOther = grid.ValueBeforeCommit(other);
    });
    grid.Commit(item, 80);
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->toInt(), 50);
    EXPECT_FALSE(seenForOther.has_value());
    EXPECT_FALSE(grid.ValueBeforeCommit(item).has_value());  // only while the commit is handled
    // An item that held nothing: its empty value before is known as such (a refusal empties it again).
    grid.Commit(empty, "abc");
    ASSERT_TRUE(seen.has_value());
    EXPECT_FALSE(seen->isValid());
}

TEST_F(PropertyGridTest, ReadOnlyItemsOpenNoEditor)
{
    PropertyItem* item = category->AddItem(PropertyKind::Text, "  格式", "");
    item->SetReadOnly(true);
    grid.Edit(item);
    EXPECT_EQ(grid.OpenEditor(), nullptr);
    PropertyItem* colour = category->AddItem(PropertyKind::Colour, "  颜色", 0);
    colour->SetReadOnly(true);
    ScriptedReplies replies;  // a chooser would be a failure: no reply is queued
    grid.Edit(colour);
    EXPECT_TRUE(replies.Requests().isEmpty());
    EXPECT_EQ(commits.count(), 0);
}

TEST_F(PropertyGridTest, HiddenItemsKeepTheirNumbers)
{
    for (const char* caption : {"  a", "  b", "  c"})
        category->AddItem(PropertyKind::Text, caption);
    category->Item(2)->SetHidden(true);
    EXPECT_EQ(category->Count(), 3);
    EXPECT_EQ(category->Item(3)->Caption(), "  c");
    EXPECT_TRUE(grid.View()->isRowHidden(1, grid.View()->model()->index(0, 0)));
    EXPECT_FALSE(grid.View()->isRowHidden(2, grid.View()->model()->index(0, 0)));
    category->Item(2)->SetHidden(false);
    EXPECT_FALSE(grid.View()->isRowHidden(1, grid.View()->model()->index(0, 0)));
}

TEST_F(PropertyGridTest, InsertAtAZeroBasedPlaceAndRemoveByNumber)
{
    PropertyItem* print = grid.AddCategory("打印");
    for (const char* caption : {"  是否打印", "  打印字体", "  打印字体颜色", "  打印字符间隔", "  打印顶边距"})
        print->AddItem(PropertyKind::Text, caption);
    print->RemoveItem(4);
    PropertyItem* inserted = print->InsertItem(3, PropertyKind::Decimal, "  打印字符间隔", 0.5);
    EXPECT_EQ(print->Item(4), inserted);
    EXPECT_EQ(print->Item(5)->Caption(), "  打印顶边距");
    EXPECT_EQ(grid.CategoryCount(), 2);
    EXPECT_EQ(grid.Category(2), print);
    EXPECT_EQ(grid.View()->model()->rowCount(grid.View()->model()->index(1, 0)), 5);

    PropertyItem* font = print->Item(2);
    font->AddItem(PropertyKind::Text, "  粗体", "√");
    font->AddItem(PropertyKind::Text, "  斜体", "×");
    font->RemoveItem(1);
    EXPECT_EQ(font->Count(), 1);
    EXPECT_EQ(font->Item(1)->Caption(), "  斜体");

    grid.Clear();
    EXPECT_EQ(grid.CategoryCount(), 0);
    EXPECT_EQ(grid.Category(1), nullptr);
}

TEST_F(PropertyGridTest, AChoiceValueMatchingNoEntryShowsAsItIs)
{
    PropertyItem* item = category->AddItem(PropertyKind::Choice, "  文本控制", 3);
    for (auto [text, stored] : {std::pair{"自动换行", 0}, {"缩小字体填充", 1}, {"文本分散", 4}})
        item->AddChoice(text, stored);
    EXPECT_EQ(item->ShownText(), "3");
    item->SetValue("4");  // a number held as text still finds its entry
    EXPECT_EQ(item->ShownText(), "文本分散");
    item->SetValue(QVariant());
    EXPECT_EQ(item->ShownText(), "");
}

TEST_F(PropertyGridTest, DeleteGives46)
{
    QSignalSpy keys(&grid, &PropertyGrid::KeyDown);
    PropertyItem* item = category->AddItem(PropertyKind::Picture, "  按钮图像");
    grid.Select(item);
    grid.View()->setFocus();
    QTest::keyClick(grid.View(), Qt::Key_Delete);
    QTest::keyClick(grid.View(), Qt::Key_A, Qt::ShiftModifier);
    ASSERT_EQ(keys.count(), 2);
    EXPECT_EQ(keys[0][0].toInt(), 46);
    EXPECT_EQ(keys[0][1].toInt(), 0);
    EXPECT_EQ(keys[1][0].toInt(), 65);
    EXPECT_EQ(keys[1][1].toInt(), 1);
}

TEST_F(PropertyGridTest, ColourFontAndFileChoosersAreAnswered)
{
    PropertyItem* colour = category->AddItem(PropertyKind::Colour, "  字体颜色", qint64(0x0000FF));  // BGR red
    PropertyItem* font = category->AddItem(PropertyKind::Font, "  字体", QFont("宋体", 9));
    PropertyItem* picture = category->AddItem(PropertyKind::Picture, "  按钮图像");
    const QString file = QDir::temp().filePath("vd_property_grid_icon.png");
    QImage square(8, 8, QImage::Format_ARGB32);
    square.fill(Qt::green);
    ASSERT_TRUE(square.save(file));

    ScriptedReplies replies;
    replies.PushColor(QColor(0, 0, 255));
    replies.PushFont(QFont("黑体", 12));
    replies.PushFile(file);
    replies.PushCancel();
    grid.Edit(colour);
    EXPECT_EQ(replies.Requests()[0].color, QColor(255, 0, 0));
    grid.Edit(font);
    grid.Edit(picture);
    grid.Edit(colour);  // cancelled: nothing
    EXPECT_TRUE(replies.Failures().isEmpty());

    ASSERT_EQ(commits.count(), 3);
    EXPECT_EQ(colour->Value().toLongLong(), 0xFF0000);  // blue as BGR
    EXPECT_EQ(colour->ShownText(), "0,0,255");
    EXPECT_EQ(font->Value().value<QFont>().family(), "黑体");
    EXPECT_EQ(picture->PicturePath(), file);
    EXPECT_EQ(picture->Value().value<QImage>().size(), QSize(8, 8));
    QFile::remove(file);
}

TEST_F(PropertyGridTest, ItemButtonsAndTheirIcons)
{
    QImage strip(26, 13, QImage::Format_RGB32);
    strip.fill(QColor(255, 0, 255));
    strip.setPixel(3, 3, qRgb(0, 0, 0));
    strip.setPixel(16, 4, qRgb(0, 0, 0));
    grid.LoadIcons(strip, {0, 1}, QColor(255, 0, 255));
    ASSERT_EQ(grid.Icons().size(), 2);
    EXPECT_EQ(grid.Icon(1).size(), QSize(13, 13));
    EXPECT_EQ(qAlpha(grid.Icon(0).pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(grid.Icon(0).pixel(3, 3)), 255);
    EXPECT_EQ(qAlpha(grid.Icon(1).pixel(3, 4)), 255);

    PropertyItem* item = category->AddItem(PropertyKind::Text, "  是否打印", "");
    item->SetFlags(kFlagsNoEdit);
    PropertyItemButton& button = item->AddButton(1);
    button.IconIndex = 1;
    button.Width = 105;
    QSignalSpy pressed(&grid, &PropertyGrid::ItemButtonClicked);
    const QModelIndex value = grid.View()->model()->index(0, 1, grid.View()->model()->index(0, 0));
    QTest::mouseClick(grid.View()->viewport(), Qt::LeftButton, {}, grid.View()->visualRect(value).center());
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed[0][1].toInt(), 1);
    EXPECT_EQ(commits.count(), 0);
}

TEST_F(PropertyGridTest, SplitterAndDescription)
{
    grid.SetSplitterPosition(0.4);
    grid.SetHelpHeight(40);
    EXPECT_DOUBLE_EQ(grid.SplitterPosition(), 0.4);
    EXPECT_EQ(grid.HeightTwips(), 500 * 15);
    PropertyItem* item = category->AddItem(PropertyKind::Text, "  名称", "a");
    item->SetDescription("标识该控件的名称。");
    QSignalSpy selected(&grid, &PropertyGrid::SelectionChanged);
    grid.Select(item);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(grid.SelectedItem(), item);
    EXPECT_NEAR(grid.View()->columnWidth(0), grid.View()->viewport()->width() * 0.4, 1);
}


// A handler that refuses a value in a real box, answered by a click from inside the box's own
// event loop: the editor is closed before the handler runs, so that loop has no editor to close
// and delete under the grid (which then read the deleted editor and crashed).
TEST_F(PropertyGridTest, AValueRefusedInABoxIsHandledOnceItsEditorHasClosed)
{
    PropertyItem* pick = category->AddItem(PropertyKind::Choice, "  线型", 1);
    for (auto [text, stored] : {std::pair{"实线", 1}, {"虚线", 2}, {"点线", 3}})
        pick->AddChoice(text, stored);
    PropertyItem* typed = category->AddItem(PropertyKind::Number, "  文字方向", 0);
    typed->SetFlags(kFlagsEditDropDown);
    typed->SetFreeText(true);
    for (const char* text : {"0", "90", "180", "270"})
        typed->AddChoice(text);

    test_support::AnsweredInside boxes;
    QPointer<QWidget> editorDuringHandler;
    QObject::connect(&grid, &PropertyGrid::ValueChanged, &grid, [&](PropertyItem* changed) {
        editorDuringHandler = grid.OpenEditor();
        MsgBox("不能使用这个值！", vbOKOnly | vbExclamation);
        changed->SetValue(*grid.ValueBeforeCommit(changed));  // put back, as a refusal does
    });

    // Picked with the mouse in the drop-down list.
    auto* combo = OpenEditorOf<QComboBox>(pick);
    ASSERT_NE(combo, nullptr);
    bool picked = false;
    test_support::InEventLoop([&] { picked = test_support::PickWithMouse(combo, 2); });
    ASSERT_TRUE(picked);
    ASSERT_TRUE(QTest::qWaitFor([&] { return commits.count() == 1; }, 30000));
    EXPECT_EQ(editorDuringHandler, nullptr);
    EXPECT_EQ(pick->Value().toInt(), 1);

    // Typed into an editable drop-down and accepted with Enter.
    combo = OpenEditorOf<QComboBox>(typed);
    ASSERT_NE(combo, nullptr);
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), "abc");
    test_support::InEventLoop([&] { QTest::keyClick(combo->lineEdit(), Qt::Key_Return); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return commits.count() == 2; }, 30000));
    EXPECT_EQ(editorDuringHandler, nullptr);
    EXPECT_EQ(typed->Value().toInt(), 0);

    EXPECT_EQ(boxes.prompts, QStringList({"不能使用这个值！", "不能使用这个值！"}));
    EXPECT_FALSE(boxes.unanswered);
    EXPECT_EQ(grid.OpenEditor(), nullptr);
}

// Tab and Shift+Tab out of a typed value end the edit as Enter does: the editor has closed before
// the handler refuses the value in a box, so the box has no editor to take the focus from and the
// window stays in front; the item keeps its value and one box is shown per refusal.
TEST_F(PropertyGridTest, TabOutOfARefusedValueClosesTheEditorBeforeTheBox)
{
    PropertyItem* preset = category->AddItem(PropertyKind::Text, "  预置数据", QString("12"));
    test_support::AnsweredInside boxes;
    QPointer<QWidget> editorDuringHandler;
    QObject::connect(&grid, &PropertyGrid::ValueChanged, &grid, [&](PropertyItem* changed) {
        editorDuringHandler = grid.OpenEditor();
        MsgBox("预置数据必须为数字格式！", vbOKOnly | vbExclamation);
        changed->SetValue(*grid.ValueBeforeCommit(changed));
    });
    int expected = 0;
    for (const Qt::KeyboardModifier modifier : {Qt::NoModifier, Qt::ShiftModifier}) {
        SCOPED_TRACE(modifier == Qt::NoModifier ? "Tab" : "Shift+Tab");
        auto* edit = OpenEditorOf<QLineEdit>(preset);
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClicks(edit, "abc");
        const Qt::Key key = modifier == Qt::NoModifier ? Qt::Key_Tab : Qt::Key_Backtab;
        test_support::InEventLoop([&] { QTest::keyClick(edit, key, modifier); });
        ++expected;
        ASSERT_TRUE(QTest::qWaitFor([&] { return commits.count() == expected; }, 30000));
        EXPECT_EQ(editorDuringHandler, nullptr);
        EXPECT_EQ(preset->Value().toString(), "12");
        EXPECT_EQ(grid.OpenEditor(), nullptr);
    }
    EXPECT_EQ(boxes.prompts, QStringList({"预置数据必须为数字格式！", "预置数据必须为数字格式！"}));
    EXPECT_FALSE(boxes.unanswered);
}

// A number cell takes the text as typed: what it cannot hold is refused with a message once the
// editor has gone and the item keeps its value; nothing is cut, rounded or read in part.
TEST_F(PropertyGridTest, TypedNumbersAreTakenWholeOrRefused)
{
    const struct {
        const char* what;
        PropertyKind kind;
        const char* caption;
        int upper;  // INT_MAX: none
        QVariant before;
        const char* typed;
        QVariant committed;  // invalid: refused
        const char* message;
    } cases[] = {
        {"an exponent is no whole number", PropertyKind::Number, "  宽度", 785, 200, "1e12", {},
         "“宽度”只能是不大于 785 的整数。"},
        {"a number past what a whole number holds", PropertyKind::Number, "  宽度", INT_MAX, 200, "1000000000000", {},
         "“宽度”只能是整数。"},
        {"a number past the upper limit", PropertyKind::Number, "  宽度", 785, 200, "786", {},
         "“宽度”只能是不大于 785 的整数。"},
        {"a number inside the limits", PropertyKind::Number, "  宽度", 785, 200, "785", 785, ""},
        {"more decimals than the cell holds", PropertyKind::Decimal, "  打印宽度", 1000, 10.5, "12.3456789", {},
         "“打印宽度”只能是 -1000000000 到 1000 之间的数（最多 4 位小数）。"},
        {"as many decimals as the cell holds", PropertyKind::Decimal, "  打印宽度", 1000, 10.5, "12.3456", 12.3456, ""},
        {"a decimal past the upper limit", PropertyKind::Decimal, "  打印宽度", 1000, 10.5, "1000.5", {},
         "“打印宽度”只能是 -1000000000 到 1000 之间的数（最多 4 位小数）。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PropertyItem* item = category->AddItem(c.kind, c.caption, c.before);
        if (c.upper != INT_MAX)
            item->SetUpperLimit(c.upper);
        commits.clear();
        ScriptedReplies replies;
        if (!c.committed.isValid())
            replies.Push(vbOK);
        auto* spin = OpenEditorOf<QAbstractSpinBox>(item);
        ASSERT_NE(spin, nullptr);
        spin->selectAll();
        QTest::keyClicks(spin, c.typed);
        QTest::keyClick(spin, Qt::Key_Return);
        QCoreApplication::processEvents();  // the view commits on its next turn
        QCoreApplication::processEvents();  // and a refusal is shown on the one after
        EXPECT_EQ(grid.OpenEditor(), nullptr);
        if (c.committed.isValid()) {
            ASSERT_EQ(commits.count(), 1);
            EXPECT_EQ(item->Value(), c.committed);
            EXPECT_TRUE(replies.Requests().isEmpty());
        } else {
            EXPECT_EQ(commits.count(), 0);
            EXPECT_EQ(item->Value(), c.before);
            ASSERT_EQ(replies.Requests().size(), 1);
            EXPECT_EQ(replies.Requests()[0].prompt, QString::fromUtf8(c.message));
        }
        category->RemoveItem(category->Count());
    }
}

// Each row is known to screen readers by its item's name, the caption less its indenting blanks;
// the value cell reads as the value and names its item.
TEST_F(PropertyGridTest, RowsAreNamedForScreenReaders)
{
    PropertyItem* item = category->AddItem(PropertyKind::Number, "  宽度", 1234);
    item->SetDescription("元素的宽度");
    category->SetExpanded(true);
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(grid.View());
    ASSERT_NE(view, nullptr);
    QAccessibleTableInterface* table = view->tableInterface();
    ASSERT_NE(table, nullptr);
    QAccessibleInterface* caption = table->cellAt(1, 0);
    QAccessibleInterface* value = table->cellAt(1, 1);
    ASSERT_NE(caption, nullptr);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(caption->text(QAccessible::Name), "宽度");
    EXPECT_EQ(caption->text(QAccessible::Description), "元素的宽度");
    EXPECT_EQ(value->text(QAccessible::Name), "1234");
    EXPECT_EQ(value->text(QAccessible::Description), "宽度");
}

// In a pane of fixed width, shown once, every caption shows whole, the children of a font item
// as well; the user can then drag the divider between the columns.
TEST(PropertyGridColumns, CaptionsShowWholeAndTheDividerDrags)
{
    QWidget pane;
    pane.setFixedSize(250, 420);
    auto* layout = new QVBoxLayout(&pane);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* grid = new PropertyGrid;
    layout->addWidget(grid);
    PropertyItem* print = grid->AddCategory("打印");
    print->AddItem(PropertyKind::Text, "  是否打印", "是");
    PropertyItem* font = print->AddItem(PropertyKind::Font, "  打印字体", QFont());
    for (const char* caption : {"粗体", "斜体", "下划线", "删除线", "字体名", "字符宽度", "字符高度", "字符间距", "字符行距"})
        font->AddItem(PropertyKind::Text, caption, "0");
    font->SetExpanded(true);
    for (const char* caption : {"  打印字体颜色", "  打印字符间隔", "  打印顶边距"})
        print->AddItem(PropertyKind::Text, caption, "1");
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));

    QTreeView* view = grid->View();
    const QFontMetrics metrics(view->font());
    int rows = 0;
    std::function<void(const QModelIndex&)> check = [&](const QModelIndex& parent) {
        for (int row = 0; row < view->model()->rowCount(parent); ++row) {
            const QModelIndex index = view->model()->index(row, 0, parent);
            const QString caption = index.data().toString();
            if (parent.isValid()) {
                SCOPED_TRACE(caption.toStdString());
                EXPECT_GE(view->visualRect(index).width(), metrics.horizontalAdvance(caption));
                ++rows;
            }
            check(index);
        }
    };
    check(QModelIndex());
    EXPECT_EQ(rows, 14);
    EXPECT_GE(view->viewport()->width() - view->columnWidth(0), PropertyGrid::kMinValueWidth);

    const int divider = view->columnWidth(0);
    const int y = view->visualRect(view->model()->index(0, 0, view->model()->index(0, 0))).center().y();
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, QPoint(divider, y));
    QTest::mouseMove(view->viewport(), QPoint(divider - 30, y));
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, QPoint(divider - 30, y));
    EXPECT_NEAR(view->columnWidth(0), divider - 30, 1);
}

}  // namespace
}  // namespace ui
