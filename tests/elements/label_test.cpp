#include "element_test_support.h"
#include "elements/label.h"
#include "platform/automation/error.h"
#include "platform/ui/scripted_replies.h"

#include <QFontMetricsF>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace elements {
namespace {

using testing::EventLog;
using testing::Host;

class LabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    label = new SLabel(&host);
    label->setGeometry(10, 10, 160, 40);
    label->SetFont(QFont(QStringLiteral("宋体"), 12));
    host.ShowActive();
  }
  // The line height of the label's font at a size, as the label measures it.
  int LineHeight(double size) const {
    QFont f = label->font();
    f.setPointSizeF(size);
    return int(std::nearbyint(QFontMetricsF(f, &label->Surface()).height()));
  }

  ui::ScriptedReplies replies;
  Host host;
  SLabel* label = nullptr;
};

TEST_F(LabelTest, ZeroWithZeroStyleDrawsOnlyTheBorderUnderEveryCode) {
  for (int code : {0, 1, 2, 3, 4, 5, 9, 10, 11, 12, 13}) {
    label->SetFormatType(code);
    label->SetValue("0");
    EXPECT_FALSE(label->LastDrawing().text) << code;
  }
  label->SetFormatType(0);
  label->SetZeroStyle(false);
  label->SetValue("0");
  EXPECT_EQ(label->Text(), "0");
  EXPECT_TRUE(label->LastDrawing().text);
}

TEST_F(LabelTest, OnlyTheOneCharacterZeroIsBlanked) {
  label->SetValue("0.00");
  EXPECT_EQ(label->Text(), "0.00");
  EXPECT_TRUE(label->LastDrawing().text);
}

TEST_F(LabelTest, ShrinkToOneLine) {
  label->SetTextStyle(1);
  label->SetValue("短");
  EXPECT_DOUBLE_EQ(label->LastDrawing().fontSize, 12);
  EXPECT_TRUE(label->LastDrawing().text);

  label->SetValue(QString(20, u'W'));
  EXPECT_TRUE(label->LastDrawing().text);
  EXPECT_LT(label->LastDrawing().fontSize, 12);
  EXPECT_GE(label->LastDrawing().fontSize, 1);

  label->SetValue(QString(400, u'W'));  // fits at no size
  EXPECT_FALSE(label->LastDrawing().text);
  EXPECT_DOUBLE_EQ(label->Font().pointSizeF(), 1);
}

TEST_F(LabelTest, EmptyTextKeepsTheBaseSize) {
  for (int style : {1, 2}) {
    label->SetTextStyle(style);
    label->SetValue("");
    EXPECT_FALSE(label->LastDrawing().text) << style;
    EXPECT_DOUBLE_EQ(label->Font().pointSizeF(), 12) << style;
  }
}

TEST_F(LabelTest, WrapAndShrinkStopsBelowTheHeightLessTwoPixels) {
  label->SetTextStyle(2);
  label->SetBorderStyle(0);
  const int line = LineHeight(12);
  label->resize(160, line + 2);  // the text is exactly H - 2 high: shrunk
  label->SetValue("abc");
  EXPECT_LT(label->LastDrawing().fontSize, 12);
  label->resize(160, line + 3);  // one pixel more: drawn at the base size
  label->SetValue("abc");
  EXPECT_DOUBLE_EQ(label->LastDrawing().fontSize, 12);
}

TEST_F(LabelTest, StylesThatDrawNoText) {
  label->SetTextStyle(3);
  label->SetValue("abc");
  EXPECT_FALSE(label->LastDrawing().text);
  label->SetTextStyle(0);
  label->SetAlignHorizontal(3);
  label->SetValue("abc");
  EXPECT_FALSE(label->LastDrawing().text);
}

TEST_F(LabelTest, WrappedTextPlacement) {
  const int line = LineHeight(12);
  const struct {
    int alignVertical;
    int top;
  } rows[] = {{0, 1}, {1, (40 - 2) - line}, {2, int(std::nearbyint((40 - 2 - line) / 2.0))}};
  for (const auto& row : rows) {
    label->SetAlignVertical(row.alignVertical);
    label->SetValue("abc");
    EXPECT_EQ(label->LastDrawing().origin, QPoint(1, row.top)) << row.alignVertical;
  }
}

TEST_F(LabelTest, SpreadText) {
  label->SetTextStyle(4);
  label->SetLineSpace(2);
  label->SetValue("abc");
  EXPECT_EQ(label->LastDrawing().origin, QPoint(1, 1));  // the first character at (B, B)
  label->SetLineSpace(0);
  label->SetAlignHorizontal(3);
  label->SetValue("abc");
  EXPECT_EQ(label->LastDrawing().origin.x(), 0);
  label->SetAlignHorizontal(1);
  label->SetValue("abc");
  EXPECT_EQ(label->LastDrawing().origin.x(), 160 - 2);
}

TEST_F(LabelTest, RotatedText) {
  label->SetTextAngle(45);
  label->SetValue("abc");
  EXPECT_EQ(label->LastDrawing().origin, QPoint(80, 20));  // the centre, whatever the alignments
  label->SetTextAngle(90);
  label->SetAlignVertical(1);
  label->SetAlignHorizontal(0);
  label->SetValue("abc");
  EXPECT_EQ(label->LastDrawing().origin, QPoint(0, 40));
  label->SetTextAngle(-90);  // only angles above 0 turn the text
  label->SetAlignVertical(0);
  label->SetValue("abc");
  EXPECT_EQ(label->LastDrawing().origin, QPoint(1, 1));
}

TEST_F(LabelTest, FontSizeIsKeptInWholePointsHalvesToEven) {
  label->SetFont(QFont(QStringLiteral("宋体"), 10));
  QFont f = label->font();
  f.setPointSizeF(10.5);
  label->SetFont(f);
  EXPECT_EQ(label->BaseFontSize(), 10);
  f.setPointSizeF(11.5);
  label->SetFont(f);
  EXPECT_EQ(label->BaseFontSize(), 12);
  label->SetValue("x");
  EXPECT_DOUBLE_EQ(label->LastDrawing().fontSize, 12);
}

TEST_F(LabelTest, RefreshFormatsTheValueAgain) {
  label->SetFormatType(1);
  label->SetProFix("<无>");
  label->SetValue("20.5");
  EXPECT_EQ(label->Text(), "贰拾元伍角整");
  label->SetText("caller's");
  EXPECT_EQ(label->Text(), "caller's");
  label->Refresh();
  EXPECT_EQ(label->Text(), "贰拾元伍角整");
}

TEST_F(LabelTest, RefusedAmountsKeepTheText) {
  label->SetFormatType(1);
  label->SetValue("12");
  const QString before = label->Text();
  replies.Push(ui::vbOK);
  label->SetValue("10000000000");
  EXPECT_EQ(replies.LastRequest().prompt, "只能转化百亿以下的金额！");
  EXPECT_EQ(label->Text(), before);
  label->SetFormatType(9);
  replies.Push(ui::vbOK);
  label->SetValue("abc");
  EXPECT_EQ(replies.LastRequest().prompt, "必须输入数字类型！");
  EXPECT_EQ(replies.LastRequest().icon, ui::vbInformation);
  EXPECT_EQ(label->Text(), before);
}

TEST_F(LabelTest, TransparentEmptyLabelWithoutBorderIsSeeThrough) {
  label->SetBorderStyle(0);
  label->SetValue("");
  const QImage& surface = label->Surface();
  bool allClear = true;
  for (int y = 0; y < surface.height(); ++y)
    for (int x = 0; x < surface.width(); ++x) allClear = allClear && qAlpha(surface.pixel(x, y)) == 0;
  EXPECT_TRUE(allClear);
  label->SetBackStyle(1);
  label->Refresh();
  EXPECT_EQ(label->Surface().pixelColor(5, 5), QColor(Qt::white));
}

TEST_F(LabelTest, MembersByNameAndMouseEvents) {
  EXPECT_THROW(label->Get("Status"), automation::VbError);
  EXPECT_THROW(label->Get("hwnd"), automation::VbError);
  EXPECT_EQ(label->Get("hdc").toLong(), label->hdc());
  label->Let("Value", automation::Variant("abc"));
  EXPECT_EQ(label->Text(), "abc");
  EventLog log(*label);
  log.withArguments = true;
  QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(4, 5));
  EXPECT_EQ(log.events, QStringList({"MouseDown(1,0,60,75)", "MouseUp(1,0,60,75)"}));
}

TEST_F(LabelTest, Persistence) {
  label->SetTextAngle(90);
  label->SetBackStyle(1);
  label->SetFormatStr("0.00");
  PropertyBag bag;
  label->WriteProperties(bag);
  EXPECT_EQ(bag.Keys(), QStringList({"BackStyle", "Font", "FormatStr", "TextAngle"}));
  SLabel restored(&host);
  restored.ReadProperties(bag);
  EXPECT_EQ(restored.TextAngle(), 90);
  EXPECT_EQ(restored.BackStyle(), 1);
  EXPECT_EQ(restored.FormatStr(), "0.00");
  EXPECT_EQ(restored.BaseFontSize(), 12);
}

}  // namespace
}  // namespace elements
