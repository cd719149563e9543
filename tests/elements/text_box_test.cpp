#include "element_test_support.h"
#include "elements/element_classes.h"
#include "elements/text_box.h"
#include "elements/text_editor.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/error.h"
#include "platform/ui/scripted_replies.h"

#include <QFontMetrics>
#include <QTest>
#include <QTextDocument>
#include <QTextFrame>
#include <QToolButton>
#include <gtest/gtest.h>

namespace elements {
namespace {

using automation::Variant;
using testing::EventLog;
using testing::Host;

class TextBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    box = new STextBox(&host);
    box->setGeometry(10, 10, 200, 40);
    box->SetFont(QFont(QStringLiteral("宋体"), 12));
    host.ShowActive();
  }
  // The state bill entry puts an element in: fill-in, then laid out.
  void FillIn() {
    box->SetStatus(1);
    box->Refresh();
  }
  void Enter() { box->Text1()->setFocus(Qt::TabFocusReason); }
  QString Shown() const { return box->Text1()->toPlainText(); }

  ui::ScriptedReplies replies;  // outlives the window: closing it may still ask
  Host host;
  STextBox* box = nullptr;
};

// A print run's boxes are never shown: a value's text is read back at once, and reaches the
// editor when the box is shown; a text set straight afterwards wins over a held value.
TEST(HiddenTextBox, HoldsTheValuesTextUntilItIsShown) {
  Host host;
  auto* box = new STextBox(&host);
  box->setGeometry(10, 10, 200, 40);
  box->SetValue(QStringLiteral("甲乙丙"));
  EXPECT_EQ(box->Text(), QStringLiteral("甲乙丙"));
  box->SetValue(QStringLiteral("丁"));
  EXPECT_EQ(box->Text(), QStringLiteral("丁"));
  EXPECT_EQ(box->Get(QStringLiteral("Text"), {}).toString(), QStringLiteral("丁"));  // as a composer reads it
  host.ShowActive();
  EXPECT_EQ(box->findChild<TextEditor*>()->toPlainText(), QStringLiteral("丁"));

  host.hide();
  box->SetValue(QStringLiteral("戊"));
  box->SetText(QStringLiteral("己"));
  EXPECT_EQ(box->Text(), QStringLiteral("己"));
  EXPECT_EQ(box->Text1()->toPlainText(), QStringLiteral("己"));
}

TEST_F(TextBoxTest, NewElementIsInDesignStateAndTakesNoFocus) {
  EXPECT_EQ(box->Status(), 0);
  box->Refresh();
  EXPECT_FALSE(box->Text1()->isVisible());
  EventLog log(*box);
  box->setFocus();
  EXPECT_FALSE(box->Text1()->hasFocus());
  EXPECT_TRUE(log.events.isEmpty());
  FillIn();
  EXPECT_TRUE(box->Text1()->isVisible());
}

TEST_F(TextBoxTest, ValueFormatsAtOnceAndFormatTypeWaitsForTheNextValue) {
  box->SetFormatType(1);
  box->SetZeroStyle(false);
  box->SetProFix(kNoPrefix);
  box->SetValue("1234.05");
  EXPECT_EQ(Shown(), "壹仟贰佰叁拾肆元零伍分");
  EXPECT_EQ(box->Value(), "1234.05");
  box->SetFormatType(9);
  EXPECT_EQ(Shown(), "壹仟贰佰叁拾肆元零伍分");
  box->SetValue("1234.05");
  EXPECT_EQ(Shown(), "ONE THOUSAND TWO HUNDRED THIRTY FOUR AND CENTS FIVE ONLY");
}

TEST_F(TextBoxTest, RejectedValueIsKeptAndTheShownTextStays) {
  box->SetFormatType(1);
  box->SetValue("12");
  const QString before = Shown();
  replies.Push(ui::vbOK);
  box->SetValue("10000000000");
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.LastRequest().prompt, "只能转化百亿以下的金额！");
  EXPECT_EQ(replies.LastRequest().icon, ui::vbExclamation);
  EXPECT_EQ(box->Value(), "10000000000");
  EXPECT_EQ(Shown(), before);
}

TEST_F(TextBoxTest, FocusCycleShowsTheRawValueAndRaisesEventsInOrder) {
  box->SetFormatType(1);
  box->SetValue("1234.05");
  FillIn();
  EventLog log(*box);
  log.withArguments = true;
  Enter();
  EXPECT_EQ(log.Take(), QStringList({"MouseMove(1,0,1,1)", "MouseDown(1,0,1,1)", "CtlGotFocus", "MouseMove(1,0,1,1)",
                                     "MouseDown(1,0,1,1)", "CtlGotFocus"}));
  EXPECT_EQ(Shown(), "1234.05");
  EXPECT_EQ(box->Text1()->caretPosition(), 7);

  QTest::keyClick(box->Text1(), Qt::Key_6);
  EXPECT_EQ(log.Take(), QStringList({"KeyDown(54,0)"}));
  host.FocusOther();
  EXPECT_EQ(log.Take(), QStringList({"Change", "CtlLostFocus"}));
  EXPECT_EQ(box->Value(), "1234.056");
  EXPECT_EQ(Shown(), "壹仟贰佰叁拾肆元零陆分");
}

TEST_F(TextBoxTest, LeavingUnchangedRaisesNoChange) {
  box->SetValue("abc");
  FillIn();
  Enter();
  EventLog log(*box);
  host.FocusOther();
  EXPECT_EQ(log.Take(), QStringList({"CtlLostFocus"}));
}

TEST_F(TextBoxTest, AmountKeyFilter) {
  const struct {
    int formatType;
    const char* typed;
    const char* kept;
  } rows[] = {
      {1, "a1.2.3", "1.23"},   // letters and a second point are refused
      {9, "1-2", "12"},        // a minus sign only at the start
      {2, "-5", "-5"},
      {5, "ab1", "ab1"},       // code 5 filters nothing while typing
  };
  FillIn();
  for (const auto& row : rows) {
    box->SetFormatType(row.formatType);
    box->SetValue("");
    Enter();
    QTest::keyClicks(box->Text1(), row.typed);
    EXPECT_EQ(box->Text(), row.kept) << row.typed;
    box->Text1()->setText(QString());
    host.FocusOther();
  }
}

TEST_F(TextBoxTest, InputPatternAdmitsPrefixesOnlyAndBackspaceAlwaysPasses) {
  box->SetDataVail("^\\d{0,4}$");
  FillIn();
  Enter();
  QTest::keyClicks(box->Text1(), "12a345");
  EXPECT_EQ(box->Text(), "1234");
  QTest::keyClick(box->Text1(), Qt::Key_Backspace);
  EXPECT_EQ(box->Text(), "123");
  EXPECT_TRUE(STextBox::bTest("x12", "\\d"));
  EXPECT_FALSE(STextBox::bTest("X", "x"));
}

TEST_F(TextBoxTest, EnterIsRefusedWhenTheTextIsFitted) {
  box->SetTextStyle(1);
  FillIn();
  Enter();
  QTest::keyClicks(box->Text1(), "ab");
  QTest::keyClick(box->Text1(), Qt::Key_Return);
  EXPECT_EQ(box->Text(), "ab");
}

TEST_F(TextBoxTest, LeavingANumericBoxWithTextKeepsTheFocus) {
  box->SetFormatType(9);
  FillIn();
  Enter();
  box->SetText("abc");
  EventLog log(*box);
  replies.Push(ui::vbOK);
  host.FocusOther();
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.LastRequest().prompt, "请输入数字格式！");
  EXPECT_EQ(replies.LastRequest().icon, ui::vbExclamation);
  EXPECT_TRUE(box->Text1()->hasFocus());
  EXPECT_EQ(box->Value(), "");
  EXPECT_FALSE(log.events.contains("CtlLostFocus"));
  EXPECT_EQ(log.events.first(), "Change");
}

TEST_F(TextBoxTest, CodeFivePassesTheExitCheckAndFormattingRejects) {
  box->SetFormatType(5);
  FillIn();
  Enter();
  box->SetText("abc");
  replies.Push(ui::vbOK);
  host.FocusOther();
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.LastRequest().prompt, "必须输入数字类型！");
  EXPECT_EQ(replies.LastRequest().icon, ui::vbInformation);
  EXPECT_EQ(box->Value(), "abc");
  EXPECT_TRUE(box->Text1()->hasFocus());
  box->SetText("1");  // a number lets the element go
  host.FocusOther();
  EXPECT_EQ(box->Value(), "1");
}

TEST_F(TextBoxTest, FormatStrLimitsSerialNumbersOnly) {
  FillIn();
  box->SetFormatType(10);
  box->SetFormatStr("000000");
  Enter();
  QTest::keyClicks(box->Text1(), "12345678");
  EXPECT_EQ(box->Text(), "123456");
  host.FocusOther();

  STextBox plain(&host);
  plain.SetFormatType(11);
  plain.SetFormatStr("000000");
  EXPECT_EQ(plain.MaxLength(), 0);
}

TEST_F(TextBoxTest, MaxLengthAndPasswordCharacter) {
  box->SetMaxLength(3);
  box->SetPasswordChar("*");
  FillIn();
  Enter();
  QTest::keyClicks(box->Text1(), "abcd");
  EXPECT_EQ(box->Text(), "abc");
  EXPECT_EQ(Shown(), "***");
  QTest::keyClick(box->Text1(), Qt::Key_Backspace);
  EXPECT_EQ(box->Text(), "ab");
  EXPECT_EQ(Shown(), "**");
}

TEST_F(TextBoxTest, TipShowsGreyUntilFocusedAndReadsEmpty) {
  box->SetValue("x");
  box->SetTipText("请输入");
  FillIn();
  EXPECT_TRUE(box->TipShown());
  EXPECT_EQ(Shown(), "请输入");
  EXPECT_EQ(box->Text(), "");
  EXPECT_EQ(box->Text1()->palette().color(QPalette::Text), QColor(220, 216, 213));
  Enter();
  EXPECT_FALSE(box->TipShown());
  EXPECT_EQ(Shown(), "x");
}

// A value put in after the prompt (a bill number the window sets as it opens) sends the prompt away:
// the box shows and prints the value however often it is laid out again, and the prompt comes back
// only while the box is empty.
TEST_F(TextBoxTest, AValuePutInAfterThePromptIsShownThroughEveryLayout) {
  box->SetTipText("请输入起始号码");
  FillIn();
  ASSERT_TRUE(box->TipShown());
  box->SetValue("0079");
  for (int layout = 0; layout < 2; ++layout) {
    box->Refresh();
    EXPECT_FALSE(box->TipShown());
    EXPECT_EQ(Shown(), "0079");
    EXPECT_EQ(box->Text(), "0079");
  }
  box->SetValue("");
  box->Refresh();
  EXPECT_TRUE(box->TipShown());
  EXPECT_EQ(Shown(), "请输入起始号码");
  EXPECT_EQ(box->Text(), "");
}

TEST_F(TextBoxTest, LeavingWithTheTipStillShownEmptiesTheValue) {
  box->SetValue("x");
  box->SetTipText("请输入");
  box->SetReadOnly(true);  // no focus handling: the tip stays while focused
  FillIn();
  box->SetReadOnly(false);
  Enter();
  box->Refresh();
  ASSERT_TRUE(box->TipShown());
  host.FocusOther();
  EXPECT_EQ(box->Value(), "");
}

TEST_F(TextBoxTest, SaveButtonNarrowsTheEditorAndCommits) {
  FillIn();
  const int full = box->Text1()->width();
  box->SetSaveImage(1);
  EXPECT_EQ(box->Text1()->width(), full - 16);
  EXPECT_TRUE(box->SavePic()->isVisible());
  box->SetSaveImage(2);
  EXPECT_EQ(box->Text1()->width(), full);
  EXPECT_FALSE(box->SavePic()->isVisible());

  box->SetSaveImage(1);
  box->SetText("new");
  EventLog log(*box);
  QTest::mouseClick(box->SavePic(), Qt::LeftButton);
  EXPECT_EQ(box->Value(), "new");
  EXPECT_EQ(log.Take(), QStringList({"MouseDown", "MouseUp", "Change", "SaveClick"}));
}

TEST_F(TextBoxTest, SaveButtonDoesNothingInDesignState) {
  box->SetSaveImage(1);
  box->SetText("new");
  EventLog log(*box);
  static_cast<QToolButton*>(box->SavePic())->click();
  EXPECT_EQ(box->Value(), "");
  EXPECT_TRUE(log.events.isEmpty());
}

TEST_F(TextBoxTest, ShrinkToOneLineInQuarterPointsAndGrowBack) {
  box->SetTextStyle(1);
  FillIn();
  Enter();
  EXPECT_EQ(box->BaseFontSize(), 12);
  QTest::keyClicks(box->Text1(), QString(30, u'W'));
  const double shrunk = box->Text1()->font().pointSizeF();
  EXPECT_LT(shrunk, 12);
  EXPECT_EQ(box->Text1()->lineCount(), 1);
  EXPECT_DOUBLE_EQ(std::fmod(shrunk * 4, 1.0), 0.0);  // quarter points
  // One step larger would wrap: the shrink stopped at the first size that fits.
  QFont larger = box->Text1()->font();
  larger.setPointSizeF(shrunk + 0.25);
  box->Text1()->setFont(larger);
  EXPECT_GT(box->Text1()->lineCount(), 1);
  box->SetText("W");
  EXPECT_DOUBLE_EQ(box->Text1()->font().pointSizeF(), 12);
}

TEST_F(TextBoxTest, VerticalPlacementOfOneLine) {
  // 宋体 12 as the program draws it: AR PL UMing, lines 16 pixels apart; the text area is 76 pixels
  // high inside the frame.
  box->SetFont(QFont(QStringLiteral("AR PL UMing CN"), 12));
  box->resize(200, 80);
  FillIn();
  const struct {
    int align;
    int top;
  } rows[] = {{0, 2}, {1, 60}, {2, 30}, {3, 30}};  // 3 keeps the top it had
  for (const auto& row : rows) {
    box->SetAlignVertical(row.align);
    box->SetText("abc");
    EXPECT_EQ(box->Text1()->textTop(), row.top) << row.align;
  }
}

TEST_F(TextBoxTest, WrapAndShrinkFitsTheLinesToTheHeight) {
  // A text area of 36 pixels holds two lines of the 16-pixel font the box counts with.
  box->SetFont(QFont(QStringLiteral("AR PL UMing CN"), 12));
  box->SetTextStyle(2);
  FillIn();
  box->SetText(QStringLiteral("北京市海淀区中关村大街二十七号中关村大厦十二层一二零八室"));
  ASSERT_EQ(box->Text1()->height(), 36);
  EXPECT_EQ(box->Text1()->font().pointSizeF(), 10);
  EXPECT_EQ(box->Text1()->lineCount(), 2);
  EXPECT_EQ(box->Text1()->textTop(), 2);
  // Ink in the rows of both lines, none cut at the bottom edge.
  const QImage shown = box->Text1()->grab().toImage();
  int lastInk = -1;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      if (qGray(shown.pixel(x, y)) < 128) lastInk = y;
  EXPECT_GT(lastInk, 2 + 13);
  EXPECT_LT(lastInk, 35);
}

TEST_F(TextBoxTest, KeyDownHandlerSwallowsAKeyBySettingKeyCodeToZero) {
  FillIn();
  Enter();
  EventLog log(*box);
  log.handler = [](const QString& event, std::span<Variant> args) {
    if (event == "KeyDown" && args[0].toInt16() == 'B') args[0] = Variant(int16_t(0));
  };
  QTest::keyClicks(box->Text1(), "abc");
  EXPECT_EQ(box->Text(), "ac");
}

TEST_F(TextBoxTest, PunctuationAndKeysWithoutACodeAreTyped) {
  FillIn();
  Enter();
  EventLog log(*box);
  QTest::keyClicks(box->Text1(), "O'Brien; a/b [1], \"x\" = 5% & ~");
  EXPECT_EQ(box->Text(), "O'Brien; a/b [1], \"x\" = 5% & ~");
  // A key whose code is 0 cannot be swallowed by a KeyDown handler, but the handler still sees it.
  log.handler = [](const QString& event, std::span<Variant> args) {
    if (event == "KeyDown") args[0] = Variant(int16_t(0));
  };
  QTest::sendKeyEvent(QTest::Click, box->Text1(), Qt::Key_Eacute, QStringLiteral("é"), Qt::NoModifier);
  EXPECT_TRUE(box->Text().endsWith(QStringLiteral("~é"))) << box->Text().toStdString();
}

TEST_F(TextBoxTest, MouseOnTheEditorIsRelativeToTheEditor) {
  FillIn();
  EventLog log(*box);
  log.withArguments = true;
  QTest::mousePress(box->Text1()->viewport(), Qt::LeftButton, {}, QPoint(5, 6));
  ASSERT_FALSE(log.events.isEmpty());
  // The press brings the focus first (with its simulated click at 1, 1), then the press itself.
  EXPECT_EQ(log.events.last(), "MouseDown(1,0,75,90)");
  EXPECT_EQ(box->Text1()->pos(), QPoint(2, 2));
}

TEST_F(TextBoxTest, HoverFrameStaysWhileFocusedAndGoesAfterwards) {
  FillIn();
  QCursor::setPos(box->mapToGlobal(QPoint(20, 20)));
  QTest::mouseMove(box, QPoint(20, 20));
  QTest::qWait(30);
  Enter();
  QCursor::setPos(host.mapToGlobal(QPoint(380, 5)));
  QTest::qWait(30);
  EXPECT_EQ(box->grab().toImage().pixelColor(0, 0), QColor(0x85, 0xE4, 0xFF));
  host.FocusOther();
  EXPECT_TRUE(QTest::qWaitFor([&] { return box->grab().toImage().pixelColor(0, 0) == QColor(0xD9, 0xF8, 0xFF); }, 30000))
      << "the hover frame goes";
}

TEST_F(TextBoxTest, MembersByNameAndClassIdentifier) {
  RegisterTextElementClasses();
  Variant value("12");
  box->Invoke("formattype", automation::InvokeKind::PropertyLet, std::span<Variant>(&value, 1));
  EXPECT_EQ(box->FormatType(), 12);
  EXPECT_EQ(box->Get("FormatStr").toString(), "#,##0.00");
  EXPECT_EQ(box->Get("Status").toLong(), 0);
  EXPECT_THROW(box->Get("NoSuchThing"), automation::VbError);
  Variant args[] = {Variant("12x"), Variant("^\\d+$")};
  EXPECT_FALSE(box->Call("bTest", args).toBool());

  const automation::ObjectRef made = automation::CreateObject("TavrixVantrel.STextBox");
  ASSERT_TRUE(made);
  EXPECT_EQ(made->TypeName(), "STextBox");
  Element* placed = CreateElement("TavrixVantrel.STextBox", "编辑框1_Name", &host);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->objectName(), "编辑框1_Name");
  EXPECT_FALSE(placed->isVisibleTo(&host));
  EXPECT_EQ(CreateElement("TavrixVantrel.Nothing", "x", &host), nullptr);
}

TEST_F(TextBoxTest, PersistenceStoresOnlyWhatDiffersFromTheDefaults) {
  PropertyBag empty;
  STextBox fresh;
  fresh.WriteProperties(empty);
  EXPECT_TRUE(empty.IsEmpty()) << empty.Keys().join(",").toStdString();

  box->SetFormatType(1);
  box->SetValue("12");
  box->SetTipText("tip");
  box->SetZeroStyle(false);
  box->SetPrtLeft(12.5);
  box->SetStatus(1);
  PropertyBag bag;
  box->WriteProperties(bag);
  EXPECT_EQ(bag.Keys(), QStringList({"Font", "Text", "Value", "Status", "FormatType", "ZeroStyle", "PrtLeft", "TipText"}));

  STextBox restored(&host);
  restored.ReadProperties(bag);
  EXPECT_EQ(restored.Value(), "12");
  EXPECT_EQ(restored.Text(), box->Text());  // taken over as stored, not formatted again
  EXPECT_EQ(restored.FormatType(), 1);
  EXPECT_FALSE(restored.ZeroStyle());
  EXPECT_EQ(restored.PrtLeft(), 12.5);
  EXPECT_EQ(restored.TipText(), "tip");
  EXPECT_EQ(restored.BaseFontSize(), 12);
}

}  // namespace
}  // namespace elements
