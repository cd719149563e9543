#include "element_test_support.h"
#include "elements/money_box.h"
#include "platform/ui/scripted_replies.h"

#include <QTest>
#include <gtest/gtest.h>

namespace elements {
namespace {

using testing::EventLog;
using testing::Host;

// Box texts are written with "_" for a blank box.
QString Boxes(const char* utf8) { return QString::fromUtf8(utf8).replace(u'_', u' '); }

class MoneyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    money = new SMoney(&host);
    money->setGeometry(10, 10, 11 * 20 + 4, 50);
    host.ShowActive();
  }
  void FillIn() {
    money->SetStatus(1);
    money->Refresh();
  }
  QWidget* Panel() const { return money->PicSource(); }
  void Type(const char* keys) { QTest::keyClicks(Panel(), keys); }
  void Key(Qt::Key key) { QTest::keyClick(Panel(), key); }
  void Enter() { Panel()->setFocus(Qt::TabFocusReason); }
  // A click on box `box` (1-based) of the panel.
  void ClickBox(int box) {
    const int x = int((box - 0.5) * money->CellWidth() / 15);
    QTest::mouseClick(Panel(), Qt::LeftButton, {}, QPoint(x, 30));
  }

  ui::ScriptedReplies replies;
  Host host;
  SMoney* money = nullptr;
};

TEST_F(MoneyTest, NewElementDefaults) {
  EXPECT_EQ(money->max(), 1);
  EXPECT_EQ(money->min(), 11);
  EXPECT_EQ(money->MoneySign(), "￥");
  EXPECT_EQ(money->Text(), QString(12, u' '));
  EXPECT_FALSE(money->ZeroStyle());
  EXPECT_EQ(money->BackStyle(), 2);
  EXPECT_EQ(money->FixHeight(), 15);
  EXPECT_TRUE(money->FixRow());
  EXPECT_EQ(money->DeclaredEvents().size(), 14);
}

TEST_F(MoneyTest, DesignStateOnlyStoresTheValue) {
  money->SetValue("12.5");
  EXPECT_EQ(money->Value(), "12.5");
  EXPECT_EQ(money->Text(), QString(12, u' '));
}

TEST_F(MoneyTest, ValueLaysTheBoxesOut) {
  FillIn();
  money->SetValue("1234.5");
  EXPECT_EQ(money->Value(), "1234.50");
  EXPECT_EQ(money->Text(), Boxes("____￥123450"));
  money->SetValue("-1234.5");
  EXPECT_TRUE(money->Negative());
  money->SetValue("abc");
  EXPECT_EQ(money->Value(), "-1234.50");
  money->SetValue("0");
  EXPECT_EQ(money->Value(), "0");
  EXPECT_EQ(money->Text(), Boxes("___________"));
  money->SetZeroStyle(true);
  money->SetValue("");
  EXPECT_EQ(money->Text(), Boxes("________000"));
}

// An amount too large for the boxes would print without its highest digits: it is said once however
// often it is given again, and the boxes are left empty (the amount before would print and be
// stored as this one).
TEST_F(MoneyTest, AmountTooLargeForTheBoxesIsSaidOnceAndLeavesTheBoxesEmpty) {
  FillIn();
  money->setObjectName(QStringLiteral("小写"));
  money->Setmax(5);
  money->SetValue("12.5");
  replies.Push(ui::vbOK);
  money->SetValue("1234567.89");
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.LastRequest().prompt,
            QStringLiteral("“小写”的金额 1234567.89 的位数超出了金额框的最高位，未被接受：金额框已留空，打印和保存时都是空的。"));
  EXPECT_EQ(replies.LastRequest().icon, ui::vbExclamation);
  EXPECT_EQ(money->Value(), "");
  EXPECT_EQ(money->Text(), Boxes("_______"));
  money->SetValue("1234567.89");
  money->SetValue("");
  money->SetValue("1234567.89");
  EXPECT_EQ(replies.Requests().size(), 1) << "said once";
  money->SetValue("12.5");
  replies.Push(ui::vbOK);
  money->SetValue("1234567.89");
  EXPECT_EQ(replies.Requests().size(), 2) << "given again after another amount, it is said again";
}

TEST_F(MoneyTest, TypingAnAmountCalculatorFashion) {
  FillIn();
  EventLog log(*money);
  Enter();
  EXPECT_EQ(money->CaretBox(), 9);  // the 元 box
  EXPECT_EQ(log.Take(), QStringList({"MouseMove", "MouseDown", "Resize", "CtlGotFocus"}));
  const struct {
    const char* key;
    const char* boxes;
    int caret;
  } steps[] = {
      {"1", "________100", 9}, {"2", "_______1200", 9}, {"3", "______12300", 9},
      {".", "______12300", 10}, {"4", "______12340", 11}, {"5", "______12345", 11},
  };
  for (const auto& step : steps) {
    Type(step.key);
    EXPECT_EQ(money->Text(), Boxes(step.boxes)) << step.key;
    EXPECT_EQ(money->CaretBox(), step.caret) << step.key;
  }
  // A typed key is a key going down and a character: each repaints and raises Change.
  EXPECT_EQ(log.events.mid(0, 4), QStringList({"Resize", "Change", "Resize", "Change"}));
  log.Take();
  host.FocusOther();
  EXPECT_EQ(money->Value(), "123.45");
  EXPECT_EQ(money->Text(), Boxes("_____￥12345"));  // the sign is back, in the 千 box
  EXPECT_EQ(money->CaretBox(), 0);
  EXPECT_FALSE(money->Editing());
  EXPECT_EQ(log.Take().last(), "CtlLostFocus");
}

TEST_F(MoneyTest, DeleteAndBackspace) {
  FillIn();
  const struct {
    int box;
    const char* after;
  } rows[] = {{11, "123.40"}, {10, "123.50"}, {9, "12.45"}};
  for (const auto& row : rows) {
    money->SetValue("123.45");
    Enter();
    ClickBox(row.box);
    Key(row.box == 9 ? Qt::Key_Backspace : Qt::Key_Delete);
    host.FocusOther();
    EXPECT_EQ(money->Value(), row.after) << row.box;
  }
}

TEST_F(MoneyTest, ADigitThatWouldPushOneOutOfTheFirstBoxIsRefusedAsTheFocusLeaves) {
  FillIn();
  money->setObjectName(QStringLiteral("金额"));  // a host names the box by its own rule
  money->SetValue("123456789.01");  // every box holds a digit
  Enter();
  ClickBox(9);
  Type("5");
  EXPECT_EQ(money->Text(), "12345678901");
  EXPECT_EQ(money->HeldTyping(), "1234567895.01");
  replies.Push(ui::vbOK);
  host.FocusOther();
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("“金额”须在 -999999999.99 到 999999999.99 之间。"));
  EXPECT_TRUE(money->HoldsRefusedTyping());
  EXPECT_TRUE(Panel()->hasFocus());
  EXPECT_EQ(money->Value(), "123456789.01");
  // Backspace takes the held digit back; the boxes' amount stands.
  Key(Qt::Key_Backspace);
  host.FocusOther();
  EXPECT_EQ(replies.Requests().size(), 1);
  EXPECT_FALSE(money->HoldsRefusedTyping());
  EXPECT_EQ(money->Value(), "123456789.01");
}

// A character no amount holds, typed among the digits, is not dropped: what was typed is refused
// with one message as the focus leaves, the boxes keep the amount they held before it, and
// Backspace takes the typing back.
TEST_F(MoneyTest, ACharacterNoAmountHoldsIsRefusedNotDropped) {
  const struct {
    const char* keys;
    const char* held;
  } rows[] = {{"1,5", "1,5"}, {"1e3", "1e3"}, {"12a", "12a"}};
  money->setObjectName(QStringLiteral("金额"));
  for (const auto& row : rows) {
    SCOPED_TRACE(row.keys);
    FillIn();
    money->SetValue("");
    Enter();
    Type(row.keys);
    EXPECT_EQ(money->HeldTyping(), QString::fromUtf8(row.held));
    const qsizetype said = replies.Requests().size();
    replies.Push(ui::vbOK);
    host.FocusOther();
    ASSERT_EQ(replies.Requests().size(), said + 1);
    EXPECT_TRUE(replies.LastRequest().prompt.contains(QStringLiteral("金额"))) << replies.LastRequest().prompt.toStdString();
    EXPECT_TRUE(money->HoldsRefusedTyping());
    EXPECT_NE(money->Value(), "15");
    EXPECT_NE(money->Value(), "13");
    Key(Qt::Key_Backspace);
    host.FocusOther();
    EXPECT_EQ(replies.Requests().size(), said + 1) << "taken back, nothing more is said";
    EXPECT_FALSE(money->HoldsRefusedTyping());
  }
}

// A negative amount is shown, as it prints, with its minus in the box before the money sign; where
// the boxes have room for the minus alone it stands without the sign, and where they have none the
// amount is refused as too large for them.
TEST_F(MoneyTest, ANegativeAmountShowsItsMinusBeforeTheSign) {
  const struct {
    int max;
    const char* sign;
    const char* value;
    const char* boxes;  // nullptr: refused
  } rows[] = {
      {1, "￥", "-3.36", "______-￥336"},
      {1, "￥", "-1234.5", "___-￥123450"},
      {7, "￥", "-3.36", "-￥336"},
      {8, "￥", "-3.36", "-336"},
      {1, "<无>", "-3.36", "_______-336"},
      {9, "￥", "-3.36", nullptr},
      {9, "￥", "3.36", "336"},
  };
  money->setObjectName(QStringLiteral("小写"));
  for (const auto& row : rows) {
    SCOPED_TRACE(row.value);
    FillIn();
    money->Setmax(int16_t(row.max));
    money->SetMoneySign(QString::fromUtf8(row.sign));
    money->SetValue("");
    if (!row.boxes) replies.Push(ui::vbOK);
    money->SetValue(row.value);
    if (!row.boxes) {
      EXPECT_EQ(replies.LastRequest().prompt,
                QStringLiteral("“小写”的金额 %1 的位数超出了金额框的最高位，未被接受：金额框已留空，打印和保存时都是空的。").arg(row.value));
      EXPECT_EQ(money->Value(), "");
      continue;
    }
    EXPECT_EQ(money->Text(), Boxes(row.boxes));
    // An edit leaves the minus to the "-" key and lays it out again.
    Enter();
    host.FocusOther();
    EXPECT_EQ(money->Value(), QString::number(QString::fromUtf8(row.value).toDouble(), 'f', 2));
    EXPECT_EQ(money->Text(), Boxes(row.boxes));
  }
}

TEST_F(MoneyTest, MinusTurnsTheAmountNegativeAndBack) {
  FillIn();
  money->SetValue("123.45");
  Enter();
  Type("-");
  EXPECT_TRUE(money->Negative());
  host.FocusOther();
  EXPECT_EQ(money->Value(), "-123.45");
  Enter();
  Type("-");
  EXPECT_FALSE(money->Negative());
  host.FocusOther();
  EXPECT_EQ(money->Value(), "123.45");
}

TEST_F(MoneyTest, ClickLeftOfTheDigitsTakesTheBlankBoxBeforeThem) {
  FillIn();
  money->SetValue("123.45");
  Enter();
  ClickBox(2);
  EXPECT_EQ(money->CaretBox(), 6);
  Type("9");
  host.FocusOther();
  EXPECT_EQ(money->Value(), "9123.45");
}

TEST_F(MoneyTest, AnEmptyBoxClickedAnywhereTakesTheAmountFromYuan) {
  FillIn();
  Enter();
  for (int box : {2, 5, 11}) {
    ClickBox(box);
    EXPECT_EQ(money->CaretBox(), 9) << "clicked box " << box;
  }
  Type("12345.67");
  host.FocusOther();
  EXPECT_EQ(money->Value(), "12345.67");
}

TEST_F(MoneyTest, AValueGivenDuringAnEditReplacesItAndTheEditGoesOn) {
  FillIn();
  Enter();
  Type("9");
  money->SetValue("1.11");  // a script, the formula or stepping, while the box is edited
  EXPECT_EQ(money->Value(), "1.11");
  EXPECT_TRUE(money->Editing());
  host.FocusOther();
  EXPECT_EQ(money->Value(), "1.11");
  EXPECT_EQ(money->Text(), Boxes("_______￥111"));
  // Each value of a loop that sets the amount and moves on is the one kept.
  Enter();
  money->SetValue("2.22");
  host.FocusOther();
  EXPECT_EQ(money->Value(), "2.22");
}

TEST_F(MoneyTest, ArrowsMoveTheCaretUpToTheBlankBoxBeforeTheDigits) {
  FillIn();
  money->SetValue("123.45");
  Enter();
  EXPECT_EQ(money->CaretBox(), 9);
  for (int i = 0; i < 5; ++i) Key(Qt::Key_Left);
  EXPECT_EQ(money->CaretBox(), 6);
  Key(Qt::Key_Right);
  EXPECT_EQ(money->CaretBox(), 7);
}

TEST_F(MoneyTest, ClearingEveryBoxClearsTheValue) {
  FillIn();
  money->SetValue("12.00");
  Enter();
  money->SetText(Boxes("___________"));  // every box emptied during the edit
  host.FocusOther();
  EXPECT_EQ(money->Value(), "");
  EXPECT_EQ(money->Text(), Boxes("___________"));
}

TEST_F(MoneyTest, AVisitWithoutTypingKeepsTheValue) {
  const struct {
    bool zeroStyle;
    const char* value;
    const char* kept;
    const char* boxes;
  } rows[] = {
      {true, "0", "0", "________000"},  // not 0.00 with a sign before the zeros
      {true, "", "", "________000"},
      {false, "0", "0", "___________"},
      {false, "12.5", "12.50", "______￥1250"},
  };
  for (const auto& row : rows) {
    FillIn();
    money->SetZeroStyle(row.zeroStyle);
    money->SetValue(row.value);
    Enter();
    EXPECT_NE(money->CaretBox(), 0);
    host.FocusOther();
    EXPECT_EQ(money->Value(), row.kept) << row.value;
    EXPECT_EQ(money->Text(), Boxes(row.boxes)) << row.value;
  }
  // Typing over the zeros does make an amount of them.
  money->SetZeroStyle(true);
  money->SetValue("0");
  Enter();
  Type("5");
  host.FocusOther();
  EXPECT_EQ(money->Value(), "5.00");
  EXPECT_EQ(money->Text(), Boxes("_______￥500"));
}

TEST_F(MoneyTest, SeveralCharacterSignKeepsTheDigitsInTheirBoxes) {
  FillIn();
  money->SetMoneySign("US$");
  money->SetValue("12.5");
  EXPECT_EQ(money->Text(), Boxes("____US$1250"));
  Enter();
  EXPECT_EQ(money->Text(), Boxes("_______1250"));
  host.FocusOther();
  EXPECT_EQ(money->Value(), "12.50");
  EXPECT_EQ(money->Text(), Boxes("____US$1250"));
}

TEST_F(MoneyTest, NoSignEditsWithoutLooping) {
  FillIn();
  money->SetMoneySign("<无>");
  money->SetValue("12.5");
  Enter();
  Type("3");
  host.FocusOther();
  EXPECT_EQ(money->Value(), "123.50");
}

TEST_F(MoneyTest, LimitMarkBlocksInputAndClearingItEmptiesTheValue) {
  FillIn();
  money->SetValue("88");
  money->SetQuota(4);
  EXPECT_EQ(money->Text(), Boxes("___￥_______"));
  EventLog log(*money);
  Enter();
  Type("5");
  EXPECT_EQ(money->Text(), Boxes("___￥_______"));
  EXPECT_EQ(money->CaretBox(), 0);
  host.FocusOther();
  EXPECT_TRUE(log.events.contains("CtlGotFocus"));
  EXPECT_FALSE(log.events.contains("CtlLostFocus"));
  money->SetQuota(0);
  EXPECT_EQ(money->Value(), "");
  EXPECT_EQ(money->Text(), Boxes("___________"));
  money->SetZeroStyle(true);
  money->SetQuota(0);
  EXPECT_EQ(money->Text(), Boxes("________000"));
}

TEST_F(MoneyTest, DisabledOrReadOnlyTakesNoCaret) {
  FillIn();
  money->SetEnabled(false);
  Enter();
  EXPECT_EQ(money->CaretBox(), 0);
  money->SetEnabled(true);
  money->SetReadOnly(true);
  host.FocusOther();
  Enter();
  EXPECT_EQ(money->CaretBox(), 0);
}

TEST_F(MoneyTest, HoverRaisesMouseEnterWhileInsideAndMouseLeaveOnce) {
  FillIn();
  EventLog log(*money);
  QCursor::setPos(Panel()->mapToGlobal(QPoint(20, 20)));
  QTest::mouseMove(Panel(), QPoint(20, 20));
  EXPECT_TRUE(QTest::qWaitFor([&] { return log.events.contains("MouseEnter"); }, 30000));
  EXPECT_EQ(money->grab().toImage().pixelColor(0, 0), QColor(0x85, 0xE4, 0xFF));
  QCursor::setPos(host.mapToGlobal(QPoint(390, 290)));
  EXPECT_TRUE(QTest::qWaitFor([&] { return log.events.contains("MouseLeave"); }, 30000));
  QTest::qWait(40);  // time for a second MouseLeave, were one to come
  EXPECT_EQ(log.events.count("MouseLeave"), 1);
  EXPECT_EQ(money->grab().toImage().pixelColor(0, 0), QColor(0xD9, 0xF8, 0xFF));
}

TEST_F(MoneyTest, HighestAboveLowestIsPaintedNotAsked) {
  FillIn();
  money->Setmax(10);
  money->Setmin(9);
  money->Refresh();
  const QImage image = money->grab().toImage();  // paints without any message box
  EXPECT_FALSE(image.isNull());
  EXPECT_TRUE(replies.Requests().isEmpty());
}

TEST_F(MoneyTest, PersistenceUsesMaxAndMinKeys) {
  money->Setmax(3);
  money->SetMoneySign("US$");
  PropertyBag bag;
  money->WriteProperties(bag);
  EXPECT_EQ(bag.Keys(), QStringList({"Max", "MoneySign"}));
  SMoney restored(&host);
  restored.ReadProperties(bag);
  EXPECT_EQ(restored.max(), 3);
  EXPECT_EQ(restored.MoneySign(), "US$");
  EXPECT_EQ(restored.Get("Max").toLong(), 3);  // members by name ignore letter case
}

}  // namespace
}  // namespace elements
