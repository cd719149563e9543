// The custom-paper dialog: a named paper of a new size becomes one of the program's forms.
#include <gtest/gtest.h>

#include <QDir>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "platform/print/paper_forms.h"
#include "platform/print/printer.h"
#include "platform/ui/scripted_replies.h"
#include "printing/custom_paper_dialog.h"

namespace {

using printing::FrmCustomPaper;

class CustomPaperDialog : public testing::Test {
 protected:
  void SetUp() override {
    print::SetFormStoreFile(dir.filePath(QStringLiteral("forms.ini")));
    print::ClearCustomForms();
    dialog.show();
  }
  void TearDown() override { print::SetFormStoreFile(QString()); }

  void Fill(const QString& name, double width, double height) {
    dialog.PName->setText(name);
    dialog.PWidth->setValue(width);
    dialog.PHeight->setValue(height);
  }

  QTemporaryDir dir;
  ui::ScriptedReplies replies;
  FrmCustomPaper dialog;
};

TEST_F(CustomPaperDialog, OpensWithA4AndAnEmptyName) {
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("自定义打印机纸张设置(单位：mm)"));
  EXPECT_TRUE(dialog.PName->text().isEmpty());
  EXPECT_EQ(dialog.PWidth->value(), 210);
  EXPECT_EQ(dialog.PHeight->value(), 297);
  EXPECT_EQ(dialog.PWidth->maximum(), 5000);
  EXPECT_EQ(dialog.PWidth->minimum(), 0);
  QDir().mkpath(QStringLiteral(VD_TEST_OUTPUT_DIR));
  dialog.grab().save(QStringLiteral(VD_TEST_OUTPUT_DIR "/custom_paper_dialog.png"));
}

TEST_F(CustomPaperDialog, AnEmptyNameIsRefusedAndTheDialogStaysOpen) {
  replies.Push(ui::vbOK);
  dialog.BtnOK->click();
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("自定义打印纸名称不能为空！"));
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(print::NumberPrt(QString()), 0);
}

TEST_F(CustomPaperDialog, ANewSizeIsAddedToTheThousandthAndDescribed) {
  Fill(QStringLiteral("收据"), 210.5, 99);
  replies.Push(ui::vbOK);
  dialog.BtnOK->click();
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("新建成功！"));
  EXPECT_EQ(dialog.ResultDlg, QStringLiteral("收据 - 210.5 mm X 99 mm"));
  EXPECT_FALSE(dialog.isVisible());
  const int form = print::NumberPrt(QStringLiteral("收据"));
  ASSERT_NE(form, 0);
  std::vector<print::PaperForm> forms = print::PaperForms();
  EXPECT_EQ(print::FormAt(form, forms)->cx, 210500);
  EXPECT_EQ(print::FormAt(form, forms)->cy, 99000);
  EXPECT_EQ(print::Printer::Current().PaperSize, form);
}

TEST_F(CustomPaperDialog, ASizeTheListHoldsAddsNothingAndSaysNothing) {
  Fill(QStringLiteral("我的A4"), 210, 297);
  dialog.BtnOK->click();
  EXPECT_TRUE(replies.Requests().isEmpty());
  EXPECT_TRUE(dialog.ResultDlg.isEmpty());
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(print::NumberPrt(QStringLiteral("我的A4")), 0);
}

TEST_F(CustomPaperDialog, AZeroSizeIsRefusedWithAMessageAndNothingIsAdded) {
  Fill(QStringLiteral("空白"), 0, 99);
  replies.Push(ui::vbOK);
  dialog.BtnOK->click();
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("纸张宽度和高度必须大于0！"));
  EXPECT_TRUE(dialog.ResultDlg.isEmpty());
  EXPECT_EQ(print::NumberPrt(QStringLiteral("空白")), 0);
}

TEST(PaperDescription, MillimetresWithoutTrailingZeros) {
  EXPECT_EQ(printing::PaperDescription(QStringLiteral("A4"), 210000, 297000), QStringLiteral("A4 - 210 mm X 297 mm"));
  EXPECT_EQ(printing::PaperDescription(QStringLiteral("票"), 100125, 99500), QStringLiteral("票 - 100.125 mm X 99.5 mm"));
}

}  // namespace
