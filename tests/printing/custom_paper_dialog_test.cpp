// The custom-paper dialog: a named paper of a new size becomes one of the program's forms.
#include <gtest/gtest.h>

#include <QDir>
#include <QSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "platform/print/paper_forms.h"
#include "platform/print/printer.h"
#include "platform/ui/scripted_replies.h"
#include "printing/custom_paper_dialog.h"
#include "support/typed_text.h"

namespace {

using printing::FrmCustomPaper;

// gtest builds a fresh fixture for each test, so the typed text and the count of requests start
// anew. The members are destroyed in reverse order: the dialog goes first, while the scripted
// replies and the temporary folder still exist.
class CustomPaperDialog : public testing::Test {
 protected:
  void SetUp() override {
    // The store is pointed at the temporary folder before the forms are cleared, so that the
    // clearing applies to the test's own file.
    print::SetFormStoreFile(dir.filePath(QStringLiteral("forms.ini")));
    print::ClearCustomForms();
    dialog.show();
  }
  // Runs before the members are destroyed, so the store no longer names a file in dir when that
  // folder is deleted.
  void TearDown() override { print::SetFormStoreFile(QString()); }

  void Fill(const QString& name, const QString& width, const QString& height) {
    dialog.PName->setText(name);
    test_support::TypeOver(dialog.PWidth, width);
    test_support::TypeOver(dialog.PHeight, height);
  }

  QTemporaryDir dir;
  ui::ScriptedReplies replies;
  FrmCustomPaper dialog;
};

TEST_F(CustomPaperDialog, OpensWithA4AndAnEmptyName) {
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("自定义打印机纸张设置(单位：mm)"));
  EXPECT_TRUE(dialog.PName->text().isEmpty());
  EXPECT_EQ(dialog.PWidth->text(), QStringLiteral("210"));
  EXPECT_EQ(dialog.PHeight->text(), QStringLiteral("297"));
  EXPECT_EQ(dialog.HUpDown->maximum(), 5000);
  EXPECT_EQ(dialog.HUpDown->minimum(), 0);
  // HUpDown is tied to the width box: one step turns 210 into 211.
  dialog.HUpDown->stepBy(1);
  EXPECT_EQ(dialog.PWidth->text(), QStringLiteral("211"));
  // QPixmap::save creates no folders, so the output folder has to exist first.
  QDir().mkpath(QStringLiteral(VD_TEST_OUTPUT_DIR));
  dialog.grab().save(QStringLiteral(VD_TEST_OUTPUT_DIR "/custom_paper_dialog.png"));
}

TEST_F(CustomPaperDialog, AnEmptyNameIsRefusedAndTheDialogStaysOpen) {
  // The reply is queued before the click, because click() runs the button's handler at once and
  // the message is answered inside that call.
  replies.Push(ui::vbOK);
  dialog.BtnOK->click();
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("自定义打印纸名称不能为空！"));
  EXPECT_TRUE(dialog.isVisible());
  // NumberPrt answers 0 for a name that has no form; the tests below rely on this to show that
  // nothing was added.
  EXPECT_EQ(print::NumberPrt(QString()), 0);
}

TEST_F(CustomPaperDialog, ANewSizeIsAddedToTheThousandthAndDescribed) {
  Fill(QStringLiteral("收据"), QStringLiteral("210.5"), QStringLiteral("99"));
  replies.Push(ui::vbOK);
  dialog.BtnOK->click();
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("新建成功！"));
  EXPECT_EQ(dialog.ResultDlg, QStringLiteral("收据 - 210.5 mm X 99 mm"));
  EXPECT_FALSE(dialog.isVisible());
  const int form = print::NumberPrt(QStringLiteral("收据"));
  ASSERT_NE(form, 0);
  std::vector<print::PaperForm> forms = print::PaperForms();
  // A form's sides are kept in thousandths of a millimetre: 210.5 mm becomes 210500 and 99 mm
  // becomes 99000.
  EXPECT_EQ(print::FormAt(form, forms)->cx, 210500);
  EXPECT_EQ(print::FormAt(form, forms)->cy, 99000);
  EXPECT_EQ(print::Printer::Current().PaperSize, form);
}

// The size decides, not the name: 我的A4 is a new name, but 210 x 297 is already held. No reply is
// queued, since the dialog is expected to close without asking anything.
TEST_F(CustomPaperDialog, ASizeTheListHoldsAddsNothingAndSaysNothing) {
  Fill(QStringLiteral("我的A4"), QStringLiteral("210"), QStringLiteral("297"));
  dialog.BtnOK->click();
  EXPECT_TRUE(replies.Requests().isEmpty());
  EXPECT_TRUE(dialog.ResultDlg.isEmpty());
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(print::NumberPrt(QStringLiteral("我的A4")), 0);
}

TEST_F(CustomPaperDialog, AZeroSizeIsRefusedWithAMessageAndNothingIsAdded) {
  Fill(QStringLiteral("空白"), QStringLiteral("0"), QStringLiteral("99"));
  replies.Push(ui::vbOK);
  dialog.BtnOK->click();
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("纸张宽度和高度必须大于0！"));
  EXPECT_TRUE(dialog.ResultDlg.isEmpty());
  EXPECT_EQ(print::NumberPrt(QStringLiteral("空白")), 0);
}

// A side is read whole on 确定: "1,5" is no 15 mm and "1e3" no 1000 mm; one message names the box,
// the typing stays and no form is added.
TEST_F(CustomPaperDialog, ASideThatIsNoNumberOrTooFineIsRefusedNamingItsBox) {
  // Each row has one bad side, so the message can name one box. 100.0005 has four decimals where
  // three can be kept, and 5000.5 is just past the upper limit of 5000.
  const struct {
    const char* width;
    const char* height;
    const char* refusal;
  } cases[] = {
      {"1,5", "99", "“纸张宽”须填数字（如 1234.56），“1,5”不是数字。"},
      {"100", "1e3", "“纸张高”须填数字（如 1234.56），“1e3”不是数字。"},
      {"100.0005", "99", "“纸张宽”最多保存 3 位小数。"},
      {"100", "5000.5", "“纸张高”须在 0 到 5000 之间。"},
  };
  for (const auto& c : cases) {
    Fill(QStringLiteral("票"), QString::fromUtf8(c.width), QString::fromUtf8(c.height));
    // The rows share one dialog and one list of requests, so the count is compared with its value
    // before the click. The refusal leaves the dialog open for the next row.
    const qsizetype before = replies.Requests().size();
    replies.Push(ui::vbOK);
    dialog.BtnOK->click();
    ASSERT_EQ(replies.Requests().size(), before + 1) << c.refusal;
    EXPECT_EQ(replies.LastRequest().prompt, QString::fromUtf8(c.refusal));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.PWidth->text(), QString::fromUtf8(c.width)) << "the typing stays";
    EXPECT_EQ(dialog.PHeight->text(), QString::fromUtf8(c.height)) << "the typing stays";
    EXPECT_EQ(print::NumberPrt(QStringLiteral("票")), 0);
  }
}

TEST(PaperDescription, MillimetresWithoutTrailingZeros) {
  EXPECT_EQ(printing::PaperDescription(QStringLiteral("A4"), 210000, 297000), QStringLiteral("A4 - 210 mm X 297 mm"));
  EXPECT_EQ(printing::PaperDescription(QStringLiteral("票"), 100125, 99500), QStringLiteral("票 - 100.125 mm X 99.5 mm"));
}

}  // namespace
