#include "element_test_support.h"
#include "elements/character_box.h"
#include "platform/ui/scripted_replies.h"

#include <QTest>
#include <gtest/gtest.h>

namespace elements {
namespace {

using testing::EventLog;
using testing::Host;

// Box texts are written with "_" for a blank box.
QString Boxes(const char* utf8) { return QString::fromUtf8(utf8).replace(u'_', u' '); }

class CharacterBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    space = new SSpace(&host);
    space->setGeometry(10, 10, 284, 40);  // a drawing surface 280 pixels (4200 twips) wide
    host.ShowActive();
  }
  void FillIn() {
    space->SetStatus(1);
    space->Refresh();
  }
  QWidget* Panel() const { return space->PicSource(); }
  void Enter() { Panel()->setFocus(Qt::TabFocusReason); }
  void Type(const QString& keys) { QTest::keyClicks(Panel(), keys); }

  ui::ScriptedReplies replies;
  Host host;
  SSpace* space = nullptr;
};

TEST_F(CharacterBoxTest, NewElementIsAMoneyRowOfSevenBoxes) {
  EXPECT_EQ(space->CtlStyle(), 0);
  EXPECT_EQ(space->BoxCount(), 7);
  EXPECT_EQ(space->ProFix(), "×");
  EXPECT_TRUE(space->Seal());
  EXPECT_TRUE(space->ShowLabel());
  EXPECT_EQ(space->LabelWidth(), 20);
  EXPECT_EQ(space->CellWidth(), 600);
  space->SetFixHeight(30);
  EXPECT_EQ(space->FixHeight(), 0);
  EXPECT_EQ(space->Get("FixHeight").toLong(), 0);
}

TEST_F(CharacterBoxTest, CellStylesWorkedTable) {
  const struct {
    int style, count;
    const char* value;
    const char* boxes;
  } rows[] = {
      {1, 6, "12345", "12345_"}, {1, 6, "1234567", "123456"}, {3, 4, "AB", "AB__"}, {2, 6, "", "______"},
  };
  for (const auto& row : rows) {
    space->SetCtlStyle(row.style);
    space->SetNumberCount(int16_t(row.count));
    space->SetValue(row.value);
    EXPECT_EQ(space->Value(), row.value);
    EXPECT_EQ(space->Text(), Boxes(row.boxes)) << row.value;
  }
}

TEST_F(CharacterBoxTest, MoneyStyleWorkedTable) {
  const struct {
    const char* value;
    const char* proFix;
    bool seal;
    int max, min;
    const char* stored;
    const char* boxes;
  } rows[] = {
      {"1234.5", "×", true, 5, 11, "1234.50", "×壹贰叁肆伍零"},
      {"1234.5", "×", false, 5, 11, "1234.50", "×壹贰叁肆伍零"},
      {"123.45", "零", true, 5, 11, "123.45", "零零壹贰叁肆伍"},
      {"123.45", "<无>", false, 5, 11, "123.45", "__壹贰叁肆伍"},
      {"100", "×", false, 5, 11, "100.00", "_×壹零零零零"},
      {"0.05", "×", true, 5, 11, "0.05", "××××零零伍"},
      {"98765.4", "×", true, 5, 11, "98765.40", "玖捌柒陆伍肆零"},
      {"0.00", "×", true, 5, 11, "0.00", "××××零零零"},
      {"1234", "×", true, 5, 9, "1234.00", "×壹贰叁肆"},
      {"12", "×", false, 3, 9, "12.00", "____×壹贰"},
      {"123.45", "<无>", true, 5, 11, "123.45", "__壹贰叁肆伍"},
  };
  for (const auto& row : rows) {
    space->SetProFix(QString::fromUtf8(row.proFix));
    space->SetSeal(row.seal);
    space->Setmax(int16_t(row.max));
    space->Setmin(int16_t(row.min));
    space->SetValue(row.value);
    EXPECT_EQ(space->Value(), row.stored) << row.value;
    EXPECT_EQ(space->Text(), Boxes(row.boxes)) << row.value << " " << row.proFix;
  }
}

TEST_F(CharacterBoxTest, MoneyZeroEmptyNegativeAndText) {
  space->SetValue("-12");
  EXPECT_EQ(space->Value(), "-12.00");
  EXPECT_EQ(space->Text(), "××负壹贰零零");  // 负 in the box before the first digit, as the words read
  EXPECT_TRUE(space->Negative());
  space->SetValue("abc");
  EXPECT_EQ(space->Value(), "-12.00");
  space->SetValue("0");
  EXPECT_EQ(space->Value(), "");
  EXPECT_EQ(space->Text(), Boxes("_______"));
}

// An amount too large for the boxes is said, and the boxes are left empty: the amount they held
// before would print and be stored as this one. Given again (the formula runs at every change), it
// is not said again; a new amount too large is.
TEST_F(CharacterBoxTest, AmountTooLargeIsSaidOnceAndLeavesTheBoxesEmptyWhateverTheSeal) {
  space->setObjectName(QStringLiteral("小写"));
  const QString said = QStringLiteral("“小写”的金额 1234567.89 的位数超出了间隔框的最高位，未被接受：间隔框已留空，打印和保存时都是空的。");
  for (bool seal : {true, false}) {
    space->SetSeal(seal);
    space->SetValue("12.5");
    replies.Push(ui::vbOK);
    space->SetValue("1234567.89");
    EXPECT_EQ(replies.LastRequest().prompt, said);
    EXPECT_EQ(space->Value(), "") << seal;
    EXPECT_EQ(space->Text(), Boxes("_______")) << seal;
    space->SetValue("1234567.89");
    space->SetValue("1,234,567.89");
  }
  EXPECT_EQ(replies.Requests().size(), 2);
  replies.Push(ui::vbOK);
  space->SetValue("-12345.67");  // seven digits fill 万 to 分: its 负 has no box
  EXPECT_EQ(replies.Requests().size(), 3);
  EXPECT_TRUE(replies.LastRequest().prompt.startsWith(QStringLiteral("“小写”的金额 -12345.67 "))) << replies.LastRequest().prompt.toStdString();
  EXPECT_EQ(space->Value(), "");
}

// Money boxes are typed calculator fashion, as the amount boxes are: a digit on 元 goes in after the
// whole part, "." takes the caret to 角, and what is taken is the amount typed.
TEST_F(CharacterBoxTest, MoneyEditShowsArabicDigitsAndTypesCalculatorFashion) {
  FillIn();
  space->SetValue("1234.5");
  EventLog log(*space);
  Enter();
  EXPECT_EQ(space->Text(), Boxes("_123450"));
  EXPECT_EQ(space->CaretBox(), 9);
  EXPECT_EQ(log.events.mid(log.events.size() - 3), QStringList({"MouseMove", "MouseDown", "CtlGotFocus"}));
  Type("6");
  EXPECT_EQ(space->Text(), Boxes("1234650"));
  EXPECT_EQ(space->CaretBox(), 9);
  host.FocusOther();
  EXPECT_EQ(space->Value(), "12346.50");
  EXPECT_EQ(space->Text(), "壹贰叁肆陆伍零");
  EXPECT_EQ(space->CaretBox(), 0);
  EXPECT_EQ(log.events.last(), "CtlLostFocus");
}

TEST_F(CharacterBoxTest, MoneyEditFromEmpty) {
  FillIn();
  space->SetValue("");
  EXPECT_EQ(space->Text(), Boxes("_______"));
  Enter();
  EXPECT_EQ(space->CaretBox(), 9);
  Type("8");
  EXPECT_EQ(space->Text(), Boxes("____800"));
  Type("5");
  EXPECT_EQ(space->Text(), Boxes("___8500"));
  EXPECT_EQ(space->CaretBox(), 9);
  Type(".7");
  EXPECT_EQ(space->Text(), Boxes("___8570"));
  EXPECT_EQ(space->CaretBox(), 11);
  Type("1");
  EXPECT_EQ(space->Text(), Boxes("___8571"));
  host.FocusOther();
  EXPECT_EQ(space->Value(), "85.71");
}

// A key the boxes could take only otherwise than typed is held and refused as the focus leaves, with
// one message; the typing and the focus stay, and Backspace takes the held key back.
TEST_F(CharacterBoxTest, MoneyKeysPastTheBoxesAreRefusedWithOneMessage) {
  FillIn();
  space->setObjectName(QStringLiteral("小写"));
  space->SetValue("");
  Enter();
  Type("12.341");
  EXPECT_EQ(space->Text(), Boxes("___1234"));
  EXPECT_EQ(space->HeldTyping(), "12.341");
  replies.Push(ui::vbOK);
  host.FocusOther();
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("“小写”是金额，须填写到分的数字（最多两位小数，如 1234.56），“12.341”不行。"));
  EXPECT_TRUE(space->HoldsRefusedTyping());
  EXPECT_TRUE(Panel()->hasFocus());
  QTest::keyClick(Panel(), Qt::Key_Backspace);
  host.FocusOther();
  EXPECT_EQ(replies.Requests().size(), 1);
  EXPECT_FALSE(space->HoldsRefusedTyping());
  EXPECT_EQ(space->Value(), "12.34");
}

// Boxes down to 元 would show 12 of 12.50 and print it so while 12.50 is stored: the amount is not
// taken, said once, and a visit to the empty boxes neither brings it back nor says it again.
TEST_F(CharacterBoxTest, MoneyDecimalsBelowTheLowestBoxAreNotTaken) {
  space->setObjectName(QStringLiteral("小写"));
  space->Setmin(9);
  FillIn();
  replies.Push(ui::vbOK);
  space->SetValue("12.50");
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.LastRequest().prompt,
            QStringLiteral("“小写”的金额 12.50 有间隔框最低位（元）以下的位数，未被接受：间隔框已留空，打印和保存时都是空的。"));
  EXPECT_EQ(space->Value(), "");
  EXPECT_EQ(space->Text().trimmed(), "");
  Enter();
  host.FocusOther();
  EXPECT_EQ(space->Value(), "");
  EXPECT_EQ(replies.Requests().size(), 1);
  space->SetValue("12");
  EXPECT_EQ(space->Value(), "12.00");
}

TEST_F(CharacterBoxTest, IdCellsMoveRightOnFocusAndInsertWhenTyping) {
  space->SetCtlStyle(1);
  FillIn();
  space->SetValue("1234");
  EXPECT_EQ(space->Text(), Boxes("1234__"));
  Enter();
  EXPECT_EQ(space->Text(), Boxes("__1234"));
  EXPECT_EQ(space->CaretBox(), 1);
  Type("9");
  EXPECT_EQ(space->Text(), Boxes("9__123"));
  EXPECT_EQ(space->CaretBox(), 2);
  host.FocusOther();
  EXPECT_EQ(space->Value(), Boxes("9__123"));
}

TEST_F(CharacterBoxTest, VisitingIdCellsWithoutTypingKeepsTheValue) {
  space->SetCtlStyle(1);
  FillIn();
  space->SetValue("1234");
  Enter();
  host.FocusOther();
  EXPECT_EQ(space->Value(), "1234");
  EXPECT_EQ(space->Text(), Boxes("1234__"));
}

TEST_F(CharacterBoxTest, PostcodeBoxesStartOnAClickAndReplace) {
  space->SetCtlStyle(2);
  FillIn();
  space->SetValue("");
  Enter();
  EXPECT_EQ(space->CaretBox(), 0);
  QTest::mouseClick(Panel(), Qt::LeftButton, {}, QPoint(3, 10));
  EXPECT_EQ(space->CaretBox(), 1);
  Type("1000a80");
  EXPECT_EQ(space->Text(), "100080");
  EXPECT_EQ(space->CaretBox(), 6);
  host.FocusOther();
  EXPECT_EQ(space->Value(), "100080");
}

// Typing runs box by box up to the last one and stops there: a character more would replace the
// one just typed into it. A click or an arrow onto the last box, or the row cleared, lets it take
// one character again (a correction).
TEST_F(CharacterBoxTest, TypingStopsAtTheLastBox) {
  const struct {
    int style;
    const char* why;
    const char* typed;
    const char* boxes;
  } rows[] = {
      {1, "ID cells, from the first", "1101051990", "110105"},
      {2, "postcode boxes, a seventh digit", "1000807", "100080"},
      {3, "code boxes, any character", "AB-12-X9", "AB-12-"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.why);
    space->SetCtlStyle(row.style);
    FillIn();
    space->SetValue("");
    Enter();
    QTest::mouseClick(Panel(), Qt::LeftButton, {}, QPoint(3, 10));
    Type(QString::fromUtf8(row.typed));
    EXPECT_EQ(space->Text(), row.boxes);
    EXPECT_EQ(space->CaretBox(), 6);

    QTest::keyClick(Panel(), Qt::Key_Left);
    QTest::keyClick(Panel(), Qt::Key_Right);
    Type("78");
    EXPECT_EQ(space->Text(), QString::fromUtf8(row.boxes).left(5) + u'7') << "the last box corrected once";
    const int right = space->width() - 8;
    QTest::mouseClick(Panel(), Qt::LeftButton, {}, QPoint(right, 10));
    EXPECT_EQ(space->CaretBox(), 6);
    Type("56");
    EXPECT_EQ(space->Text(), QString::fromUtf8(row.boxes).left(5) + u'5') << "a click on it lets it take one";
    QTest::keyClick(Panel(), Qt::Key_Backspace);
    Type("34");
    EXPECT_EQ(space->Text(), Boxes("_____3")) << "the row cleared, the last box takes one";
    host.FocusOther();
    EXPECT_EQ(space->Value(), Boxes("_____3"));
  }
}

TEST_F(CharacterBoxTest, RightArrowMakesTheFirstBoxCurrent) {
  space->SetCtlStyle(3);
  FillIn();
  Enter();
  const int before = space->CaretImageLeft();
  QTest::keyClick(Panel(), Qt::Key_Right);
  EXPECT_EQ(space->CaretBox(), 1);
  EXPECT_EQ(space->CaretImageLeft(), before + space->CellWidth() + 20 * 15);
}

TEST_F(CharacterBoxTest, CustomCodeTakesAnyCharacterButControlCharacters) {
  space->SetCtlStyle(3);
  space->SetNumberCount(4);
  FillIn();
  space->SetValue("");
  Enter();
  QTest::mouseClick(Panel(), Qt::LeftButton, {}, QPoint(3, 10));
  Type("A");
  Type("B");
  EXPECT_EQ(space->Text(), Boxes("AB__"));
  host.FocusOther();
  EXPECT_EQ(space->Value(), "AB  ");

  Enter();
  QTest::mouseClick(Panel(), Qt::LeftButton, {}, QPoint(3, 10));
  EventLog log(*space);
  QTest::keyClick(Panel(), Qt::Key_Backspace);  // clears the row; its character is not stored
  EXPECT_EQ(space->Text(), Boxes("____"));
  EXPECT_EQ(space->CaretBox(), 1);
  EXPECT_EQ(log.Take(), QStringList({"Resize", "Change", "Resize", "Change"}));
  host.FocusOther();
  EXPECT_EQ(space->Value(), "");
}

TEST_F(CharacterBoxTest, DeleteClearsEveryBoxInEveryStyle) {
  for (int style : {0, 1, 2}) {
    space->SetCtlStyle(style);
    FillIn();
    space->SetValue("123");
    Enter();
    QTest::mouseClick(Panel(), Qt::LeftButton, {}, QPoint(3, 10));
    QTest::keyClick(Panel(), Qt::Key_Delete);
    EXPECT_EQ(space->Text().trimmed(), "") << style;
    host.FocusOther();
    EXPECT_EQ(space->Value(), "") << style;
  }
}

TEST_F(CharacterBoxTest, DesignStateLaysOutButTakesNoKeys) {
  space->SetValue("12");
  EXPECT_EQ(space->Text(), "×××壹贰零零");
  EventLog log(*space);
  Enter();
  Type("5");
  EXPECT_EQ(space->Text(), "×××壹贰零零");
  EXPECT_FALSE(log.events.contains("CtlGotFocus"));
  EXPECT_FALSE(log.events.contains("Change"));
}

TEST_F(CharacterBoxTest, EditRaisesMouseEnterEvenWithTheCursorOutside) {
  FillIn();
  QCursor::setPos(host.mapToGlobal(QPoint(390, 5)));
  EventLog log(*space);
  Enter();
  EXPECT_TRUE(QTest::qWaitFor([&] { return log.events.contains("MouseEnter"); }, 30000));
  host.FocusOther();
  log.Take();
  QTest::qWait(40);
  EXPECT_FALSE(log.events.contains("MouseEnter"));
}

TEST_F(CharacterBoxTest, HighestAboveLowestIsPaintedNotAsked) {
  space->Setmax(10);
  space->Setmin(9);
  space->Refresh();
  EXPECT_FALSE(space->grab().toImage().isNull());
  EXPECT_TRUE(replies.Requests().isEmpty());
}

TEST_F(CharacterBoxTest, Persistence) {
  PropertyBag empty;
  SSpace fresh(&host);
  fresh.WriteProperties(empty);
  EXPECT_TRUE(empty.IsEmpty()) << empty.Keys().join(",").toStdString();
  space->SetCtlStyle(2);
  space->SetNumberCount(4);
  space->Setmin(9);
  space->SetProFix("零");
  PropertyBag bag;
  space->WriteProperties(bag);
  EXPECT_EQ(bag.Keys(), QStringList({"Min", "CtlStyle", "NumberCount", "ProFix"}));
  SSpace restored(&host);
  restored.ReadProperties(bag);
  EXPECT_EQ(restored.CtlStyle(), 2);
  EXPECT_EQ(restored.NumberCount(), 4);
  EXPECT_EQ(restored.min(), 9);
  EXPECT_EQ(restored.ProFix(), "零");
}

}  // namespace
}  // namespace elements
