// The per-template print settings dialog.

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QGroupBox>
#include <QTest>
#include <gtest/gtest.h>

#include "elements/choice/combo_box.h"
#include "platform/data/recordset.h"
#include "platform/ui/scripted_replies.h"
#include "printing/print_settings_dialog.h"
#include "printing/printing_fixture.h"

namespace {

using Settings = printing::Frm票据打印_打印设置;

// Open builds the dialog the way the preview does, with the template's name carried in the
// caption, so a test adds its schemes and template first: the dialog reads them as it opens.
class PrintSettings : public ::testing::Test, public printing_test::PrintingFixture {
 protected:
  std::unique_ptr<Settings> Open(const QString& templateName, bool directionEnabled = true) {
    auto dialog = std::make_unique<Settings>(QStringLiteral("页面设置 - ") + templateName);
    // Only the two direction buttons are closed to the user; the one that matches the stored
    // direction stays checked.
    dialog->RadioPortrait->setEnabled(directionEnabled);
    dialog->RadioLandscape->setEnabled(directionEnabled);
    dialog->show();
    QCoreApplication::processEvents();
    return dialog;
  }
  // Gives the first column of the first row, or an empty string when the query finds no row.
  QString Text(const QString& sql) {
    auto rows = Db().Execute(sql);
    return rows->Eof() ? QString() : rows->Fields().Item(0).Value().toString();
  }
};

TEST_F(PrintSettings, ATemplateWithoutPrinterOpensOnTheDefaultSchemesPrinter) {
  AddScheme(QStringLiteral("票据机"), false, 10, 10);
  AddScheme(QStringLiteral("激光机"), true, 10, 10);
  AddTemplate(QStringLiteral("支票"), 200, 90, 1.5, -2, false, QStringLiteral("居中"), QString());
  auto dialog = Open(QStringLiteral("支票"));
  EXPECT_EQ(dialog->TemplateName(), QStringLiteral("支票"));
  // The template names no printer, so the default scheme decides, although it was added second.
  EXPECT_EQ(dialog->SComboBox1->Text(), QStringLiteral("激光机"));
  EXPECT_EQ(dialog->HFlatEdit->text(), QStringLiteral("1.5"));
  EXPECT_EQ(dialog->VFlatEdit->text(), QStringLiteral("-2"));
  EXPECT_TRUE(dialog->RadioPortrait->isChecked());
  // The template is upright, and the feed position can be changed only for a sideways one. The
  // stored 居中 is still shown as checked, so that confirming can write it back.
  EXPECT_FALSE(dialog->GroupBox1->isEnabled());
  EXPECT_TRUE(dialog->RadioMiddle->isChecked());
  EXPECT_EQ(dialog->CopyEdit->text(), QStringLiteral("1"));
  QTest::qWait(20);
  QDir().mkpath(QStringLiteral(VD_TEST_OUTPUT_DIR));
  dialog->grab().save(QStringLiteral(VD_TEST_OUTPUT_DIR "/print_settings.png"));

  // Confirming writes the settings (the disabled feed position unchanged) and hands back copies.
  dialog->CopyEdit->setText(QStringLiteral("3"));
  dialog->Confirm();
  EXPECT_TRUE(dialog->ResultDlg);
  EXPECT_EQ(dialog->CopyMost, 3);
  // The template's printer was empty before; confirming stores the one that the dialog had filled
  // in from the default scheme.
  EXPECT_EQ(Text(QStringLiteral("SELECT 打印机名称 FROM 票据模板表 WHERE 票据模板名称='支票'")), QStringLiteral("激光机"));
  EXPECT_EQ(Text(QStringLiteral("SELECT 进纸位置 FROM 票据模板表 WHERE 票据模板名称='支票'")), QStringLiteral("居中"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 右移 FROM 票据模板表 WHERE 票据模板名称='支票'")), 1.5);
}

TEST_F(PrintSettings, TheSpinStepsFromTheTypedCopies) {
  AddScheme(QStringLiteral("票据机"), true, 10, 10);
  AddTemplate(QStringLiteral("支票"), 200, 90, 0, 0);
  auto dialog = Open(QStringLiteral("支票"));
  // The box opens with "1"; without selecting it first, the typed 5 would be added to that text
  // instead of replacing it.
  dialog->CopyEdit->selectAll();
  QTest::keyClicks(dialog->CopyEdit, QStringLiteral("5"));
  // The steps start from the text in the box: 5 goes down to 4, then up to 5 and 6. A spin control
  // counting from a value of its own would miss the typed 5.
  dialog->UpDown1->stepDown();
  EXPECT_EQ(dialog->CopyEdit->text(), QStringLiteral("4"));
  dialog->UpDown1->stepUp();
  dialog->UpDown1->stepUp();
  EXPECT_EQ(dialog->CopyEdit->text(), QStringLiteral("6"));
}

// The template's printer has no scheme and no scheme is the default, so there is nothing to fall
// back on. The list stays without a choice, and Confirm refuses with a message instead of closing.
TEST_F(PrintSettings, WithoutADefaultSchemeNothingIsSelected) {
  AddScheme(QStringLiteral("票据机"), false, 10, 10);
  AddTemplate(QStringLiteral("支票"), 200, 90, 0, 0, false, QString(), QStringLiteral("已删除的打印机"));
  auto dialog = Open(QStringLiteral("支票"));
  EXPECT_EQ(dialog->SComboBox1->Text(), QString());
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  dialog->Confirm();
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("系统上所有可用打印机检测不到当前设置的打印机！"));
  EXPECT_FALSE(dialog->ResultDlg);
}

TEST_F(PrintSettings, AContinuousRunShowsTheDirectionButWritesItBackUnchanged) {
  AddScheme(QStringLiteral("票据机"), true, 10, 10);
  AddTemplate(QStringLiteral("收据"), 200, 90, 0, 0, true, QStringLiteral("靠左"));
  auto dialog = Open(QStringLiteral("收据"), false);
  EXPECT_TRUE(dialog->RadioLandscape->isChecked());
  EXPECT_FALSE(dialog->RadioLandscape->isEnabled());
  EXPECT_TRUE(dialog->GroupBox1->isEnabled());
  dialog->Confirm();
  // Sideways is stored as -1, the database's True. The disabled button still counts as checked, so
  // confirming writes the same value back.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 侧向 FROM 票据模板表 WHERE 票据模板名称='收据'")), -1);
}

// What is typed into the three boxes, and the message expected for it. The texts are UTF-8 and are
// converted with fromUtf8.
struct BadInput {
  const char* right;
  const char* down;
  const char* copies;
  const char* message;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one that PrintSettings already has.
class PrintSettingsRefusals : public PrintSettings, public ::testing::WithParamInterface<BadInput> {};

TEST_P(PrintSettingsRefusals, RefuseWithAMessageAndStoreNothing) {
  AddScheme(QStringLiteral("票据机"), true, 10, 10);
  AddTemplate(QStringLiteral("支票"), 200, 90, 0, 0);
  auto dialog = Open(QStringLiteral("支票"));
  dialog->HFlatEdit->setText(QString::fromUtf8(GetParam().right));
  dialog->VFlatEdit->setText(QString::fromUtf8(GetParam().down));
  dialog->CopyEdit->setText(QString::fromUtf8(GetParam().copies));
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  dialog->Confirm();
  EXPECT_EQ(replies.LastRequest().prompt, QString::fromUtf8(GetParam().message));
  EXPECT_FALSE(dialog->ResultDlg);
  // The template was added with a shift of 0. Several cases type a valid 1 here and a bad value in
  // a later box, so a 1 in the table would mean that something was stored before all boxes were
  // checked.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 右移 FROM 票据模板表 WHERE 票据模板名称='支票'")), 0);
}

// Each case has exactly one bad box, so the message has to name that one. Text that is no number,
// a number out of range and a fraction where a whole number is needed each have their own wording.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintSettingsRefusals,
    ::testing::Values(BadInput{"abc", "0", "1", "整体打印偏移的“右移”必须是数字！"},
                      BadInput{"1", "1,5", "1", "整体打印偏移的“下移”必须是数字！"},
                      BadInput{"1'", "0", "1", "整体打印偏移的“右移”必须是数字！"},
                      // An exponent is no number as the grids read one: never 1000 mm.
                      BadInput{"1e3", "0", "1", "整体打印偏移的“右移”必须是数字！"},
                      // A number past what printing takes is too large, not "no number".
                      BadInput{"5000", "0", "1", "“右移”须在 -1000 到 1000 之间。"},
                      BadInput{"0", "-1234.5", "1", "“下移”须在 -1000 到 1000 之间。"},
                      // Copies read as every box reads a number: one out of range gives the range.
                      BadInput{"1", "0", "0", "“份数”须在 1 到 1000 之间。"},
                      BadInput{"1", "0", "1001", "“份数”须在 1 到 1000 之间。"},
                      BadInput{"1", "0", "1.5", "“份数”须为整数。"},
                      BadInput{"1", "0", "两份", "份数必须是1到1000之间的整数！"}));

// The nudge runs on a timer while it is held: from 0.5 the box goes to 1.5 and then 2.5, so the
// half millimetre has to remain.
TEST_F(PrintSettings, AHeldNudgeMovesByWholeMillimetresAndCancelStoresNothing) {
  AddScheme(QStringLiteral("票据机"), true, 10, 10);
  AddTemplate(QStringLiteral("支票"), 200, 90, 0.5, 0);
  auto dialog = Open(QStringLiteral("支票"));
  dialog->PressMove(1);
  // Held until two ticks have moved it, however long a busy machine takes to give them.
  EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->HFlatEdit->text().toDouble() >= 2.5; }, 30000));
  dialog->ReleaseMove();
  // Read after the release, when no further tick can change the box between the two checks.
  const double right = dialog->HFlatEdit->text().toDouble();
  EXPECT_GE(right, 2.5);
  EXPECT_DOUBLE_EQ(right - std::floor(right), 0.5);  // the fraction survives
  dialog->PressMove(0);
  dialog->ReleaseMove();  // shorter than a tick
  EXPECT_EQ(dialog->VFlatEdit->text(), QStringLiteral("0"));
  dialog->BtnCancel->click();
  EXPECT_FALSE(dialog->ResultDlg);
  // The box had reached at least 2.5, but cancelling leaves the stored 0.5 as it was.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 右移 FROM 票据模板表 WHERE 票据模板名称='支票'")), 0.5);
}

TEST_F(PrintSettings, NoSchemeAsksToCreateOneAndNoLeavesTheListEmpty) {
  AddTemplate(QStringLiteral("支票"), 200, 90, 0, 0);
  ui::ScriptedReplies replies;
  // The question comes up while the dialog is being opened, so the answer has to be queued before
  // Open.
  replies.Push(ui::vbNo);
  auto dialog = Open(QStringLiteral("支票"));
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("系统尚未创建打印方案,是否现在创建?"));
  EXPECT_EQ(dialog->SComboBox1->ListCount(), 0);
}

}  // namespace
