// The drop-down list element under the offscreen platform: members, the item list through the
// element, opening and picking with mouse and keys, typing with automatic filtering, the tree,
// focus, the placeholder and stored properties.
#include "elements/choice/combo_box.h"
#include "elements/choice/combo_drop_down.h"
#include "elements/choice/element_window.h"
#include "elements/choice/event_log.h"
#include "elements/picture/picture_object.h"
#include "elements/text_editor.h"

#include "platform/automation/error.h"
#include "platform/system/program_folder.h"
#include "platform/ui/scripted_replies.h"
#include "support/typed_text.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextFrame>
#include <QTreeWidget>
#include <cmath>
#include <gtest/gtest.h>

namespace elements {
namespace {

using automation::Variant;
using testing::EventLog;

int ErrorOf(const std::function<void()>& call)
{
  try {
    call();
  } catch (const automation::VbError& e) {
    return e.number;
  }
  return 0;
}

// A pointer move delivered to the widget itself (the offscreen platform has no real pointer).
void MoveOver(QWidget* widget, const QPoint& pos)
{
  QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &move);
}

// Types text that QTest's key tables do not know (Chinese characters), one key press per character.
void Type(QWidget* widget, const QString& text) { test_support::TypeText(widget, text); }

struct ComboFixture : ::testing::Test, elements::testing::ElementWindow<SComboBox> {
  ComboFixture() { Show({500, 400}, {20, 20, 200, 24}, {300, 300, 50, 20}); }
  void AddAbc()
  {
    box->AddItem("A", 1, "X");
    box->AddItem("B", 2, "Y");
    box->AddItem("C", 3, "X");
  }
  void PressButton(Qt::MouseButton button = Qt::LeftButton)
  {
    QTest::mousePress(box->PicButton(), button, {}, QPoint(10, 10));
    QTest::mouseRelease(box->PicButton(), button, {}, QPoint(10, 10));
  }
  QPoint RowPoint(int row) const { return QPoint(30, 2 + row * box->ItemHeight() + box->ItemHeight() / 2); }
  void ClickRow(int row)
  {
    MoveOver(box->PicCombo(), RowPoint(row));
    QTest::mousePress(box->PicCombo(), Qt::LeftButton, {}, RowPoint(row));
  }
};

TEST_F(ComboFixture, NewElementDefaultsAndMembersByName)
{
  EXPECT_EQ(box->Get("ListIndex").toLong(), 0);
  EXPECT_EQ(box->Get("ID_Click").toString(), QStringLiteral("-1"));
  EXPECT_EQ(box->Get("ItemHeight").toLong(), 18);
  EXPECT_EQ(box->Get("MaxDropDownItems").toLong(), 8);
  EXPECT_TRUE(box->Get("AutoFilter").toBool());
  EXPECT_EQ(box->Get("AlignVertical").toLong(), 2);
  EXPECT_EQ(box->Get("FocusColor").toLong(), 0xFFFFFF);
  EXPECT_EQ(box->Get("BorderColor").toLong(), 14001492);
  EXPECT_TRUE(box->Get("DropDownPic").isNothing());
  box->Let("CtlName", Variant("名称"));
  EXPECT_EQ(box->Get("CtlName").toString(), QString());
  box->Let("DropDownType", Variant(int32_t(7)));
  EXPECT_EQ(box->Get("DropDownType").toLong(), 7);
}

TEST_F(ComboFixture, ValueRaisesTextChangedOnceOrTwice)
{
  EventLog log(*box);
  box->Let("Value", Variant("甲"));
  EXPECT_EQ(log.Count("TextChanged"), 2);
  log.Clear();
  box->Let("Value", Variant("甲"));
  EXPECT_EQ(log.Count("TextChanged"), 1);
  EXPECT_EQ(box->Get("Text").toString(), QStringLiteral("甲"));
  box->Let("Text", Variant("乙"));
  EXPECT_EQ(box->Value(), QStringLiteral("甲"));  // Text leaves Value alone
}

TEST_F(ComboFixture, FixedListFromItemData)
{
  const QString data = QStringLiteral("A\r\nB\r\n");
  box->SetItemData(data);  // DataStyle 0: nothing happens
  EXPECT_EQ(box->ListCount(), 0);
  box->SetDataStyle(1);
  EXPECT_EQ(box->ListCount(), 0);
  box->SetItemData(data);
  ASSERT_EQ(box->ListCount(), 3);
  EXPECT_EQ(box->List(2), QString());
  box->SetSortMode(2);
  EXPECT_EQ((QStringList{box->List(0), box->List(1), box->List(2)}), (QStringList{"B", "A", ""}));
  box->SetSortMode(1);
  EXPECT_EQ((QStringList{box->List(0), box->List(1), box->List(2)}), (QStringList{"", "A", "B"}));
}

TEST_F(ComboFixture, ReSortTouchesFixedListsOnly)
{
  AddAbc();
  box->SetSortMode(2);
  box->ReSort();  // linked list: untouched
  EXPECT_EQ(box->List(0), QStringLiteral("A"));
  EXPECT_EQ(box->ListID(0), 1);
  box->SetDataStyle(1);
  box->SetItemData(QStringLiteral("x"));
  box->Clear();
  AddAbc();
  box->ReSort();
  EXPECT_EQ(box->List(0), QStringLiteral("C"));
  EXPECT_EQ(box->ListID(0), 0);
}

TEST_F(ComboFixture, ListIndexSelectsAndOutOfRangeRaisesAfterStoring)
{
  AddAbc();
  EventLog log(*box);
  box->Let("ListIndex", Variant(int16_t(1)));
  EXPECT_EQ(box->Value(), QStringLiteral("B"));
  EXPECT_EQ(log.Names(), (QStringList{"TextChanged", "TextChanged"}));
  box->Let("ListIndex", Variant(int16_t(-1)));
  EXPECT_EQ(box->Value(), QStringLiteral("B"));
  EXPECT_EQ(ErrorOf([&] { box->Let("ListIndex", Variant(int16_t(9))); }), automation::err::SubscriptOutOfRange);
  EXPECT_EQ(box->ListIndex(), 9);
  EXPECT_EQ(box->Value(), QStringLiteral("B"));
  box->Clear();
  EXPECT_EQ(box->ListIndex(), 9);
  EXPECT_EQ(box->Value(), QStringLiteral("B"));
}

TEST_F(ComboFixture, ItemMembersByName)
{
  AddAbc();
  Variant args[] = {Variant(int32_t(0)), Variant("C"), Variant(true)};
  EXPECT_EQ(box->Call("FindItem", args).toLong(), 2);
  Variant remove[] = {Variant(int32_t(0))};
  box->Call("RemoveItem", remove);
  Variant at0[] = {Variant(int16_t(0))};
  EXPECT_EQ(box->Get("List", at0).toString(), QStringLiteral("B"));
  EXPECT_EQ(box->Get("ListID", at0).toLong(), 2);
  EXPECT_EQ(box->Get("ListCount").toLong(), 2);
  Variant bad[] = {Variant(int32_t(5))};
  EXPECT_EQ(ErrorOf([&] { box->Call("RemoveItem", bad); }), automation::err::SubscriptOutOfRange);
  EXPECT_EQ(box->ListCount(), 2);
  Variant at7[] = {Variant(int16_t(7))};
  EXPECT_EQ(ErrorOf([&] { box->Get("List", at7); }), automation::err::SubscriptOutOfRange);
}

TEST_F(ComboFixture, ButtonOpensTheListWithTheSelectedRowLit)
{
  FillIn();
  AddAbc();
  box->SetListIndex(1);
  box->Text1()->setFocus();
  EventLog log(*box);
  QTest::mousePress(box->PicButton(), Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(log.Names(), (QStringList{"DropDownOpen", "MouseDown"}));
  ComboDropDown* list = box->PicCombo();
  ASSERT_TRUE(list->isVisible());
  EXPECT_EQ(list->height(), 58);
  EXPECT_EQ(list->width(), box->width());
  EXPECT_EQ(list->geometry().top(), box->mapToGlobal(QPoint(0, 0)).y() + box->height());
  EXPECT_FALSE(list->ScrollBarShown());
  EXPECT_EQ(list->Highlight(), 1);
  EXPECT_EQ(box->OpenFormHeight, 58);
  EXPECT_EQ(box->ForWard, 0);
  EXPECT_TRUE(box->ButtonPressed());
}

TEST_F(ComboFixture, NearTheBottomOfTheScreenTheListOpensAbove)
{
  const QRect screen = window.screen()->geometry();
  window.move(0, screen.bottom() - 60);
  FillIn();
  AddAbc();
  box->OpenCombo();
  const QRect element(box->mapToGlobal(QPoint(0, 0)), box->size());
  EXPECT_EQ(box->ForWard, 1);
  EXPECT_EQ(box->PicCombo()->geometry().bottom() + 1, element.top());
  // The outside test now uses the band above the element.
  QTest::mouseClick(box->PicCombo(), Qt::LeftButton, {}, QPoint(30, 1));
  EXPECT_TRUE(box->DropDownShown());
}

TEST_F(ComboFixture, LongListScrollsTheSelectionIntoView)
{
  FillIn();
  for (int i = 0; i < 20; ++i) box->AddItem(QString::number(i), i, {});
  // With nothing selected the offset stays and the first row shown is lit; a box showing the text
  // of an entry (a value not picked from this list) opens on that entry.
  const struct {
    int listIndex, offset, highlight;
    const char* shown;
  } cases[] = {{5, 5, 0, "5"}, {15, 12, 3, "15"}, {-1, 12, 0, ""}, {-1, 12, 1, "13"}};
  for (const auto& c : cases) {
    box->SetListIndex(int16_t(c.listIndex));
    box->SetText(QString::fromUtf8(c.shown));
    box->OpenCombo();
    EXPECT_TRUE(box->PicCombo()->ScrollBarShown());
    EXPECT_EQ(box->PicCombo()->ScrollMax(), 12);
    EXPECT_EQ(box->PicCombo()->ScrollOffset(), c.offset) << c.listIndex;
    EXPECT_EQ(box->PicCombo()->Highlight(), c.highlight) << c.listIndex;
  }
  // A refill shorter than the offset starts from the top again.
  box->Clear();
  for (int i = 0; i < 10; ++i) box->AddItem(QString::number(i), i, {});
  box->SetListIndex(-1);
  box->OpenCombo();
  EXPECT_EQ(box->PicCombo()->ScrollOffset(), 0);
}

TEST_F(ComboFixture, PickingARowWithTheMouse)
{
  FillIn();
  AddAbc();
  box->SetListIndex(0);
  PressButton();
  EventLog log(*box);
  ClickRow(2);
  EXPECT_EQ(log.Names({"MouseEnter", "MouseLeave", "MouseMove", "CtlGotFocus", "CtlLostFocus", "MouseDown"}),
            (QStringList{"Change", "TextChanged", "TextChanged", "SelectedIndexChanged", "DropDownClose"}));
  EXPECT_EQ(log.Calls("DropDownClose"), (QStringList{"DropDownClose(3)"}));
  EXPECT_EQ(box->Value(), QStringLiteral("C"));
  EXPECT_EQ(box->Text(), QStringLiteral("C"));
  EXPECT_EQ(box->ListIndex(), 2);
  EXPECT_EQ(box->ID_Click(), QStringLiteral("3"));
  EXPECT_FALSE(box->DropDownShown());
  // The item already selected: no Change, the rest as before.
  PressButton();
  log.Clear();
  ClickRow(2);
  EXPECT_EQ(log.Count("Change"), 0);
  EXPECT_EQ(log.Count("SelectedIndexChanged"), 1);
  EXPECT_EQ(log.Count("DropDownClose"), 1);
}

TEST_F(ComboFixture, ArrowKeysMoveTheLitEntryAndReturnPicksItOnceThePointerIsOverTheList)
{
  FillIn();
  for (int i = 0; i < 20; ++i) box->AddItem(QString::number(i), i, {});
  box->SetListIndex(0);
  PressButton();
  MoveOver(box->PicCombo(), RowPoint(2));
  ASSERT_TRUE(box->Combo1()->hasFocus());
  EventLog log(*box);
  QTest::keyClick(box->Combo1(), Qt::Key_Down);
  QTest::keyClick(box->Combo1(), Qt::Key_Down);
  QTest::keyClick(box->Combo1(), Qt::Key_Up);
  EXPECT_EQ(box->PicCombo()->ScrollOffset(), 0);
  EXPECT_EQ(box->PicCombo()->Highlight(), 3) << "from the entry under the pointer, down two and up one";
  EXPECT_EQ(log.Calls("KeyDown"), (QStringList{"KeyDown(40, 0)", "KeyDown(40, 0)", "KeyDown(38, 0)"}));
  QTest::keyClick(box->Combo1(), Qt::Key_Return);
  EXPECT_FALSE(box->DropDownShown());
  EXPECT_EQ(box->Value(), QStringLiteral("3"));
}

// The clerk opens the list with its button and stays on the keyboard: Down and Up walk the
// entries (the list scrolls to keep the lit one in sight), Return picks it, and the text box keeps
// the keyboard for what comes next.
TEST_F(ComboFixture, DownAndReturnInTheOpenListPickFromTheKeyboard)
{
  FillIn();
  for (int i = 0; i < 20; ++i) box->AddItem(QStringLiteral("客户%1").arg(i), i + 100, {});
  box->Text1()->setFocus();
  PressButton();
  ASSERT_TRUE(box->DropDownShown());
  ASSERT_TRUE(box->Text1()->hasFocus());
  EXPECT_EQ(box->PicCombo()->Highlight(), 0) << "the list opens on its first entry";
  for (int i = 0; i < 9; ++i) QTest::keyClick(box->Text1(), Qt::Key_Down);
  EXPECT_EQ(box->PicCombo()->ScrollOffset() + box->PicCombo()->Highlight(), 9) << "the tenth entry lit";
  EXPECT_GT(box->PicCombo()->ScrollOffset(), 0) << "scrolled into sight";
  QTest::keyClick(box->Text1(), Qt::Key_Up);
  QTest::keyClick(box->Text1(), Qt::Key_Return);
  EXPECT_FALSE(box->DropDownShown());
  EXPECT_EQ(box->Value(), QStringLiteral("客户8"));
  EXPECT_EQ(box->ID_Click(), QStringLiteral("108"));
  EXPECT_TRUE(box->Text1()->hasFocus());
  EXPECT_EQ(box->Text1()->text(), QStringLiteral("客户8")) << "no line break typed by the Return that picked";
  EXPECT_FALSE(other->hasFocus()) << "the Return did not move on to the next box";
}

TEST_F(ComboFixture, ClosingByButtonAndByPressesOutside)
{
  FillIn();
  AddAbc();
  PressButton();
  EventLog log(*box);
  PressButton();  // second press closes without a pick
  EXPECT_FALSE(box->DropDownShown());
  EXPECT_EQ(log.Count("DropDownClose"), 0);
  PressButton();
  QTest::mouseClick(other, Qt::RightButton);
  EXPECT_TRUE(box->DropDownShown());
  QTest::mouseClick(box->Text1()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(box->DropDownShown());
  log.Clear();
  QTest::mouseClick(other, Qt::LeftButton);
  EXPECT_FALSE(box->DropDownShown());
  EXPECT_EQ(log.Count("MouseLeave"), 1);
  EXPECT_EQ(log.Count("DropDownClose"), 0);
  EXPECT_FALSE(box->ButtonPressed());
}

TEST_F(ComboFixture, TypingWithAutoFilterOpensAndRefillsTheList)
{
  FillIn();
  box->SetDataStyle(1);
  const QStringList all = {"北京", "北海", "上海"};
  EventLog log(*box);
  log.On("DropDownOpen", [&](std::span<Variant>) {
    box->Clear();
    for (const QString& s : all)
      if (s.contains(box->Text())) box->AddItem(s, 0, {});
  });
  box->Text1()->setFocus();
  Type(box->Text1(), QStringLiteral("海"));
  EXPECT_TRUE(box->DropDownShown());
  EXPECT_EQ(box->ListCount(), 2);
  EXPECT_EQ(box->Text(), QStringLiteral("海"));
  EXPECT_EQ(box->Value(), QString());  // typing changes only the shown text
  QTest::keyClick(box->Text1(), Qt::Key_Backspace);
  EXPECT_TRUE(box->DropDownShown());  // emptied: still open, refilled
  EXPECT_EQ(box->ListCount(), 3);
  EXPECT_EQ(log.Count("DropDownOpen"), 2);
  ClickRow(2);
  EXPECT_EQ(box->Value(), QStringLiteral("上海"));
}

TEST_F(ComboFixture, TypingWithoutAutoFilterNeverOpens)
{
  FillIn();
  box->SetDataStyle(1);
  box->SetAutoFilter(false);
  box->AddItem("x", 0, {});
  EventLog log(*box);
  box->Text1()->setFocus();
  QTest::keyClicks(box->Text1(), QStringLiteral("ab"));
  EXPECT_FALSE(box->DropDownShown());
  EXPECT_EQ(log.Count("DropDownOpen"), 0);
}

TEST_F(ComboFixture, TreeGroupsItemsByParentAndPicksAnItemNode)
{
  FillIn();
  AddAbc();
  box->AddItem("D", 3, "Y");  // the same key as C: left out, no error
  box->SetViewStyle(1);
  PressButton();
  QTreeWidget* tree = box->PicCombo()->TreeView1();
  ASSERT_TRUE(tree->isVisible());
  ASSERT_EQ(tree->topLevelItemCount(), 2);
  QTreeWidgetItem* x = tree->topLevelItem(0);
  EXPECT_EQ(x->text(0), QStringLiteral("X"));
  EXPECT_EQ(tree->topLevelItem(1)->text(0), QStringLiteral("Y"));
  ASSERT_EQ(x->childCount(), 2);
  EXPECT_EQ(x->child(1)->text(0), QStringLiteral("C"));
  EXPECT_EQ(tree->topLevelItem(1)->childCount(), 1);
  EventLog log(*box);
  emit tree->itemClicked(x, 0);
  EXPECT_TRUE(x->isExpanded());
  EXPECT_TRUE(log.Names().isEmpty());
  emit tree->itemClicked(x->child(1), 0);
  EXPECT_EQ(log.Names(), (QStringList{"Change", "TextChanged", "TextChanged", "SelectedIndexChanged", "DropDownClose"}));
  EXPECT_EQ(log.Calls("DropDownClose"), (QStringList{"DropDownClose(3)"}));
  EXPECT_EQ(box->Value(), QStringLiteral("C"));
  EXPECT_EQ(box->ID_Click(), QStringLiteral("3"));
  EXPECT_EQ(box->ListIndex(), 0);
}

TEST_F(ComboFixture, FocusInAndOutCommitsTheShownText)
{
  FillIn();
  box->SetValue(QStringLiteral("甲"));
  EventLog log(*box);
  box->Text1()->setFocus();
  EXPECT_EQ(log.Names({"MouseEnter", "MouseLeave"}), (QStringList{"MouseMove", "MouseDown", "CtlGotFocus"}));
  EXPECT_EQ(log.Calls("MouseDown"), (QStringList{"MouseDown(1, 0, 1, 1)"}));
  EXPECT_TRUE(box->TextEditing());
  Type(box->Text1(), QStringLiteral("乙"));
  log.Clear();
  other->setFocus();
  EXPECT_EQ(log.Names(), (QStringList{"TextChanged", "Change", "TextChanged", "CtlLostFocus"}));
  EXPECT_EQ(box->Value(), QStringLiteral("甲乙"));
  EXPECT_FALSE(box->TextEditing());
  // Leaving again without typing: the commit still raises TextChanged.
  box->Text1()->setFocus();
  log.Clear();
  other->setFocus();
  EXPECT_EQ(log.Names(), (QStringList{"TextChanged", "CtlLostFocus"}));
}

// Records the names of the events raised; it outlives the element, so it never unadvises.
struct EventNames : automation::EventSink {
  void OnEvent(automation::Object&, const QString& event, std::span<Variant>) override { names << event; }
  QStringList names;
};

TEST_F(ComboFixture, DeletingAnElementThatHoldsTheFocus)
{
  FillIn();
  box->Text1()->setFocus();
  Type(box->Text1(), QStringLiteral("乙"));
  // An element being taken apart raises nothing: a handler would meet it half destroyed.
  EventNames raised;
  box->Advise(&raised);
  delete box;
  EXPECT_EQ(raised.names, QStringList());
  box = nullptr;
  QWidget survivor(&window);
  survivor.setFocusPolicy(Qt::StrongFocus);
  survivor.show();
  survivor.setFocus();
  EXPECT_EQ(QApplication::focusWidget(), &survivor);
}

TEST_F(ComboFixture, DesignStateAndDisabledElementsHandleNoFocus)
{
  EventLog log(*box);
  box->Text1()->setFocus();
  other->setFocus();
  EXPECT_EQ(log.Count("CtlGotFocus") + log.Count("CtlLostFocus"), 0);
  EXPECT_FALSE(box->Text1()->isVisible());
}

TEST_F(ComboFixture, PlaceholderReadsAsEmptyAndTheFirstFocusRemovesIt)
{
  box->SetTipText(QStringLiteral("输入关键字搜索"));
  FillIn();
  EXPECT_TRUE(box->TipShown());
  EXPECT_EQ(box->Text1()->text(), QStringLiteral("输入关键字搜索"));
  EXPECT_EQ(box->Text(), QString());
  box->Text1()->setFocus();
  EXPECT_FALSE(box->TipShown());
  EXPECT_EQ(box->Text1()->text(), QString());
}

// A layout puts the hint only into an empty box that nobody is typing into: a preset value, a
// typed text and a box being edited keep what they show; an emptied box gets the hint back.
TEST_F(ComboFixture, TheHintNeverCoversAText)
{
  box->SetTipText(QStringLiteral("输入关键字搜索"));
  box->SetValue(QStringLiteral("预置"));
  FillIn();
  EXPECT_FALSE(box->TipShown()) << "a preset value";
  EXPECT_EQ(box->Text(), QStringLiteral("预置"));

  box->Text1()->setFocus();
  Type(box->Text1(), QStringLiteral("乙"));
  box->Refresh();
  EXPECT_EQ(box->Text(), QStringLiteral("预置乙")) << "a refresh while typing";
  other->setFocus();
  box->Refresh();
  EXPECT_FALSE(box->TipShown()) << "a refresh after leaving";
  EXPECT_EQ(box->Text1()->text(), QStringLiteral("预置乙"));
  EXPECT_EQ(box->Value(), QStringLiteral("预置乙"));

  box->Text1()->setFocus();
  box->Text1()->setText(QString());
  box->Refresh();
  EXPECT_FALSE(box->TipShown()) << "an empty box being typed into";
  EXPECT_EQ(box->Text1()->text(), QString());
  other->setFocus();
  box->Refresh();
  EXPECT_TRUE(box->TipShown()) << "an emptied box after leaving";
  EXPECT_EQ(box->Value(), QString());
}

TEST_F(ComboFixture, PickOnlyStyleKeepsAPresetValue)
{
  box->SetComboStyle(1);
  box->SetTipText(QStringLiteral("请选择"));
  box->SetValue(QStringLiteral("系统管理员"));
  FillIn();
  box->Text1()->setFocus();
  other->setFocus();
  EXPECT_EQ(box->Value(), QStringLiteral("系统管理员"));
}

TEST_F(ComboFixture, PickOnlyStyle)
{
  box->SetComboStyle(1);
  FillIn();
  AddAbc();
  box->SetValue(QStringLiteral("A"));
  box->Text1()->setFocus();
  EXPECT_TRUE(box->Text1()->isReadOnly());
  {
    // A key that begins no entry finds none and is refused; nothing is typed.
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    QTest::keyClicks(box->Text1(), QStringLiteral("z"));
    EXPECT_EQ(replies.Requests().size(), 1);
  }
  EXPECT_EQ(box->Text(), QStringLiteral("A"));
  QTest::keyClick(box->Text1(), Qt::Key_Escape);  // the key opened the list: closed again
  EXPECT_FALSE(box->DropDownShown());
  EventLog log(*box);
  QTest::mouseClick(box->Text1()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(box->DropDownShown());
  EXPECT_EQ(log.Names(), (QStringList{"MouseDown", "MouseUp", "DropDownOpen"}));
  QTest::keyClick(box->Text1(), Qt::Key_Delete);
  EXPECT_EQ(box->Text(), QString());
  log.Clear();
  QTest::mouseClick(other, Qt::LeftButton);
  other->setFocus();
  EXPECT_EQ(box->Value(), QString());
  EXPECT_EQ(log.Count("Change"), 1);
}

TEST_F(ComboFixture, EnterIsSwallowedWhenTheTextIsFittedAndAHostMayChangeKeys)
{
  FillIn();
  box->Text1()->setFocus();
  EventLog log(*box);
  log.On("KeyPress", [](std::span<Variant> args) {
    if (args[0].toLong() == 'x') args[0].deref() = Variant(int16_t(0));
  });
  QTest::keyClicks(box->Text1(), QStringLiteral("axb"));
  EXPECT_EQ(box->Text(), QStringLiteral("ab"));
  box->SetTextStyle(1);
  QTest::keyClick(box->Text1(), Qt::Key_Return);
  EXPECT_EQ(box->Text(), QStringLiteral("ab"));
  box->SetTextStyle(0);
  QTest::keyClick(box->Text1(), Qt::Key_Return);
  EXPECT_EQ(box->Text(), QStringLiteral("ab\n"));
  EXPECT_EQ(log.Count("KeyUp"), 5);
}

TEST_F(ComboFixture, FittingShrinksUntilOneLineAndGrowsBack)
{
  QFont f = box->font();
  f.setPointSize(12);
  box->SetFont(f);
  box->SetTextStyle(1);
  FillIn();
  box->SetValue(QString(60, QChar(u'字')));
  EXPECT_EQ(box->Text1()->lineCount(), 1);
  EXPECT_LT(box->Text1()->font().pointSizeF(), 12);
  box->SetValue(QStringLiteral("短"));
  EXPECT_EQ(box->Text1()->font().pointSizeF(), 12);
  EXPECT_EQ(box->BaseFontSize(), 12);
}

// The rows of `image` that hold ink (pixels darker than mid grey), first and last; (-1, -1) when blank.
std::pair<int, int> InkRows(const QImage& image)
{
  int first = -1;
  int last = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) {
        if (first < 0) first = y;
        last = y;
        break;
      }
  return {first, last};
}

// 宋体 12 as the program draws it (AR PL UMing, 16 pixels, lines 16 pixels apart) in a drop-down of
// 160 x 44 pixels with the frame: the text box is 40 pixels high.
struct FittingFixture : ComboFixture {
  FittingFixture()
  {
    box->setGeometry(20, 20, 160, 44);
    box->SetFont(QFont(QStringLiteral("AR PL UMing CN"), 12));
    FillIn();
  }
  double Size() const { return box->Text1()->font().pointSizeF(); }
  int Top() const { return box->Text1()->textTop(); }
};

TEST_F(FittingFixture, WrapAndShrinkKeepsEveryLineInsideTheBox)
{
  box->SetTextStyle(2);
  box->SetValue(QStringLiteral("北京市海淀区中关村大街二十七号中关村大厦十二层一二零八室"));
  ASSERT_EQ(box->Text1()->height(), 40);
  // At 10 points the lines are 13 pixels apart: three of them take 39 pixels.
  EXPECT_EQ(Size(), 10);
  EXPECT_EQ(box->Text1()->lineCount(), 3);
  EXPECT_EQ(box->font().pointSizeF(), 10);  // the element shares the font
  const auto [first, last] = InkRows(box->Text1()->grab().toImage());
  EXPECT_GE(first, 0);
  EXPECT_EQ(last, 37);  // the third line shows whole, above the bottom edge
  box->SetValue(QStringLiteral("甲"));
  EXPECT_EQ(Size(), 12);
}

TEST_F(FittingFixture, OneLineSitsAtTopBottomOrMiddle)
{
  const struct {
    int align;
    int top;
    int firstInk, lastInk;
  } rows[] = {
      {0, 2, 3, 16},    // below the frame inset
      {1, 24, 25, 38},  // the 16-pixel line ends at the bottom
      {2, 12, 13, 26},  // 12 pixels above the line and 12 below it
      {3, 12, 13, 26},  // any other value keeps the place it had
  };
  for (const auto& row : rows) {
    box->SetAlignVertical(row.align);
    box->SetValue(QStringLiteral("甲乙丙"));
    EXPECT_EQ(Top(), row.top) << row.align;
    const auto [first, last] = InkRows(box->Text1()->grab().toImage());
    EXPECT_EQ(first, row.firstInk) << row.align;
    EXPECT_EQ(last, row.lastInk) << row.align;
  }
}

TEST_F(ComboFixture, CustomPictureButtonAndTheIconFile)
{
  FillIn();
  QTemporaryDir folder;
  system_layer::SetProgramFolder(folder.path());
  EXPECT_EQ(ErrorOf([&] { box->SetDropDownPic(Variant::Nothing()); }), 53);
  EXPECT_TRUE(box->DropDownPic().isNothing());
  QDir(folder.path()).mkpath("Bin");
  QImage icon(16, 16, QImage::Format_ARGB32);
  icon.fill(Qt::red);
  ASSERT_TRUE(icon.save(folder.filePath("Bin/DropDown.Ico"), "ICO"));
  EventLog log(*box);
  QObject::connect(box, &Element::propertyChanged, [&](const QString& name) { log.OnEvent(*box, "changed:" + name, {}); });
  box->SetDropDownPic(Variant::Nothing());
  EXPECT_EQ(log.Names(), (QStringList{"changed:DropDownPic"}));
}

TEST_F(ComboFixture, CustomPicturePressRaisesDropDownPicClickInEveryState)
{
  QImage magnifier(16, 16, QImage::Format_ARGB32);
  magnifier.fill(QColor(0, 200, 0));
  box->SetDropDownPic(PictureVariant(magnifier));
  box->SetTipText(QStringLiteral("输入关键字搜索"));
  AddAbc();
  for (int status : {0, 1}) {
    box->SetStatus(status);
    box->Refresh();
    EventLog log(*box);
    QTest::mousePress(box->PicButton(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(log.Names({"MouseMove", "MouseEnter", "CtlGotFocus", "MouseDown", "TextChanged"}),
              (QStringList{"DropDownPicClick"}));
    for (const QString& call : log.Calls("MouseDown"))  // only the focus's, never the button's
      EXPECT_EQ(call, QStringLiteral("MouseDown(1, 0, 1, 1)"));
    EXPECT_FALSE(box->DropDownShown());
    QTest::mouseRelease(box->PicButton(), Qt::LeftButton, {}, QPoint(10, 10));
  }
  EXPECT_FALSE(box->TipShown());
  const QImage face = box->PicButton()->grab().toImage();
  EXPECT_EQ(face.pixelColor(8, face.height() / 2), QColor(0, 200, 0));
}

TEST_F(ComboFixture, SaveButtonPlacesAndClicks)
{
  box->setGeometry(20, 20, 200, 20);  // 300 twips high
  box->SetSaveImage(1);
  EXPECT_TRUE(box->SavePic()->isVisibleTo(box));
  EXPECT_EQ(box->SavePic()->y(), 2);
  box->SetBorderStyle(0);
  box->Refresh();
  EXPECT_EQ(box->SavePic()->y(), 0);
  FillIn();
  EventLog log(*box);
  QTest::mouseClick(box->SavePic(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(log.Names(), (QStringList{"SaveClick"}));
  box->SetSaveImage(3);  // other codes keep what was shown
  EXPECT_TRUE(box->SavePic()->isVisibleTo(box));
}

TEST_F(ComboFixture, DoubleClickOnTheFrameRaisesDblClick)
{
  EventLog log(*box);
  QTest::mouseDClick(box, Qt::LeftButton, {}, QPoint(1, 1));
  EXPECT_EQ(log.Count("DblClick"), 1);
  EXPECT_EQ(log.Count("Click"), 0);
}

TEST_F(ComboFixture, StoredPropertiesLoadWithoutBuildingTheList)
{
  box->SetDataStyle(1);
  box->SetItemData(QStringLiteral("A\r\nB"));
  box->SetSortMode(2);
  box->SetTipText(QStringLiteral("提示"));
  box->SetValue(QStringLiteral("B"));
  box->SetComboStyle(1);
  PropertyBag bag;
  box->WriteProperties(bag);
  EXPECT_FALSE(bag.Contains("Text"));
  EXPECT_FALSE(bag.Contains("ItemHeight"));
  bag.WriteProperty("Text", Variant("显示"), Variant(QString()));
  SComboBox copy(&window);
  EventLog log(copy);
  copy.ReadProperties(bag);
  EXPECT_EQ(copy.ListCount(), 0);
  EXPECT_EQ(copy.ItemData(), QStringLiteral("A\r\nB"));
  EXPECT_EQ(copy.SortMode(), 2);
  EXPECT_EQ(copy.ComboStyle(), 1);
  EXPECT_EQ(copy.TipText(), QStringLiteral("提示"));
  EXPECT_EQ(copy.Value(), QStringLiteral("B"));
  EXPECT_EQ(copy.Text(), QStringLiteral("显示"));
  EXPECT_EQ(log.Names(), (QStringList{"TextChanged"}));
  copy.SetSortMode(1);
  EXPECT_EQ(copy.ListCount(), 2);
}

}  // namespace
}  // namespace elements
