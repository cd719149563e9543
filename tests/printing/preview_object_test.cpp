// The preview reached by name from a template script: fields as properties, operations as methods.
#include <gtest/gtest.h>

#include "platform/automation/error.h"
#include "platform/script/script_control.h"
#include "printing/frm_preview.h"
#include "printing/preview_object.h"

namespace {

using printing::FrmPreview;

// FrmPreview is one object shared by the whole process, so it is reset before and after each test;
// otherwise items drawn by one script would still be counted in the next. The script control is a
// member, and gtest builds a new fixture for each test, so code added in one test is unknown to
// the others.
class PreviewScript : public testing::Test {
 protected:
  void SetUp() override {
    FrmPreview::Instance().Reset();
    sc.AddObject(QStringLiteral("FrmPreview"), printing::PreviewScriptObject());
  }
  void TearDown() override { FrmPreview::Instance().Reset(); }
  script::ScriptControl sc;
};

TEST_F(PreviewScript, AScriptFillsTheListsAndSetsTheFields) {
  sc.AddCode(QStringLiteral(
      "Sub Compose\n"
      "  FrmPreview.Caption = \"打印预览 - 单票打印 - 支票\"\n"
      "  FrmPreview.ClearDim\n"
      "  FrmPreview.DrawLine 10, 20, 110, 20, 255, 0, 2, False, 0, 0, \"线\", 0\n"
      "  FrmPreview.DrawText \"壹万元整\", 30, 45, 60, 8, \"宋体\", 12, True, False, False, False, 0, 0, 255, 0, 2, 2, 1, 0, 0, 0, 0, \"大写\", 0\n"
      "  FrmPreview.DrawCircle 1, 2, 5, 6, 9.9, False, 0, 0, 0, \"格\", 0\n"
      "  FrmPreview.DrawPicture Nothing, 20, 20, 30, 30, 0, 0, \"码\", 0\n"
      "  FrmPreview.PageCount = 1\n"
      "  FrmPreview.CopyMost = 3\n"
      "  FrmPreview.Zoom = 0.75\n"
      "End Sub\n"));
  sc.Run(QStringLiteral("Compose"));
  const FrmPreview& p = FrmPreview::Instance();
  // Mode and template name both come out of the one Caption string: its middle part selects Bill,
  // its last part is 支票.
  EXPECT_EQ(p.Mode(), printing::PreviewMode::Bill);
  EXPECT_EQ(p.TemplateName(), QStringLiteral("支票"));
  ASSERT_EQ(p.LineCount(), 1);
  // Script arguments are matched by position: 110 is the third of DrawLine's twelve, 255 the fifth
  // and 2 the seventh.
  EXPECT_EQ(p.LineItems()[0].X2, 110);
  EXPECT_EQ(p.LineItems()[0].PenColor, 255);
  EXPECT_EQ(p.LineItems()[0].PenWidth, 2);
  EXPECT_EQ(p.LineItems()[0].CtlName, QStringLiteral("线"));
  ASSERT_EQ(p.TextCount(), 1);
  EXPECT_EQ(p.TextItems()[0].Text, QStringLiteral("壹万元整"));
  EXPECT_EQ(p.TextItems()[0].FontSize, 12);
  EXPECT_TRUE(p.TextItems()[0].FontBold);
  EXPECT_EQ(p.TextItems()[0].TextStyle, 1);
  EXPECT_EQ(p.TextItems()[0].CtlName, QStringLiteral("大写"));
  ASSERT_EQ(p.CircleCount(), 1);
  // 9.9 has no exact binary form, so the size is compared in single precision.
  EXPECT_FLOAT_EQ(float(p.CircleItems()[0].FontSize), 9.9f);
  ASSERT_EQ(p.PictureCount(), 1);
  EXPECT_EQ(p.PictureItems()[0].Image, nullptr) << "Nothing is an item without a picture";
  EXPECT_EQ(p.PageCount, 1);
  EXPECT_EQ(p.CopyMost, 3);
  EXPECT_EQ(p.Zoom, 0.75);
}

TEST_F(PreviewScript, FieldsReadBackByName) {
  FrmPreview::Instance().PageWidth = 210;
  FrmPreview::Instance().ModifyNote = true;
  FrmPreview::Instance().GridHeaderStr = QStringLiteral("现金日记账");
  EXPECT_EQ(sc.Eval(QStringLiteral("FrmPreview.PageWidth")).toDouble(), 210);
  // True turned into a number is -1, as in VB, not 1.
  EXPECT_EQ(sc.Eval(QStringLiteral("FrmPreview.ModifyNote")).toLong(), -1);
  EXPECT_EQ(sc.Eval(QStringLiteral("FrmPreview.GridHeaderStr")).toString(), QStringLiteral("现金日记账"));
}

TEST_F(PreviewScript, AWrongNumberOfArgumentsIsAScriptError) {
  sc.AddCode(QStringLiteral("Sub Bad\n  FrmPreview.DrawLine 1, 2, 3\nEnd Sub\n"));
  // AddCode accepts the text; the call with three of twelve arguments fails only when Bad runs.
  // The count below shows that no half-filled line was added.
  EXPECT_THROW(sc.Run(QStringLiteral("Bad")), automation::VbError);
  EXPECT_EQ(FrmPreview::Instance().LineCount(), 0);
}

}  // namespace
