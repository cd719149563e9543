// The account-set settings dialog.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "frame/settings_window.h"
#include "frame_test_support.h"
#include "platform/data/sql_quote.h"
#include "support/typed_text.h"

namespace {

using frame::Frm系统管理_账套设置;
using frame_test::Exec;
using frame_test::Scalar;

// Drives the account-set settings dialog against a real account set: what it shows from the 账套设置
// row, what 确定 writes back and which input it refuses. The fixture stores known values and logs in
// before each test, so every dialog starts from 12 days and an existing backup folder. Tests
// change the dialog's controls, queue replies for the message or folder prompts they expect, press
// a button and then read the row again through Setting. A refused save must leave both the row and
// the dialog's typing as they were.
class SettingsTest : public frame_test::ProgramFolderTest {
 protected:
  // The row is written after the base SetUp, which provides the account set and its folder, and
  // before LogIn. The %1 has no quotes around it because SqlText supplies them.
  void SetUp() override {
    ProgramFolderTest::SetUp();
    Exec(AccountSet(), QStringLiteral("UPDATE 账套设置 SET 备份路径=%1, 备份周期=12, 允许最小化到任务栏=-1, 结账前备份=0")
                           .arg(data::SqlText(folder_.path())));
    ASSERT_NO_FATAL_FAILURE(LogIn());
  }
  // Reads one column from the table afresh, so the tests compare what was stored and not what the
  // dialog holds. The column name goes into the SQL as it stands, which suits the fixed names used
  // here.
  automation::Variant Setting(const char* column) {
    return Scalar(AccountSet(), QStringLiteral("SELECT %1 FROM 账套设置").arg(QString::fromUtf8(column)));
  }
};

TEST_F(SettingsTest, ShowsTheRowAndSavesEveryColumnWithTheUnitNameInThePane) {
  Frm系统管理_账套设置 dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("账套设置"));
  EXPECT_EQ(dialog.CompanyName->text(), QStringLiteral("演示单位"));
  EXPECT_EQ(dialog.DayEdit->text(), QStringLiteral("12"));
  EXPECT_EQ(dialog.HUpDown->maximum(), 365);
  EXPECT_EQ(dialog.BackPath->text(), folder_.path());
  EXPECT_TRUE(dialog.AllowMin->isChecked());
  EXPECT_FALSE(dialog.EndBackUp->isChecked());
  EXPECT_EQ(dialog.LblNow->text(), QStringLiteral("2016年03月"));
  EXPECT_EQ(dialog.SaveAutoAdd->text(), QStringLiteral("保存后连续编号累加1"));

  // The apostrophe would end an SQL string early if the dialog did not quote the name; the name
  // must come back whole.
  dialog.CompanyName->setText(QStringLiteral("甲's 公司"));
  // 18 steps up from the 12 set by the fixture give the 30 expected in 备份周期 below.
  dialog.HUpDown->stepBy(18);
  dialog.EndBackUp->setChecked(true);
  dialog.AllowMin->setChecked(false);
  dialog.OpenTaobao->setChecked(true);
  dialog.BtnOK->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(Setting("单位名称").toString(), QStringLiteral("甲's 公司"));
  EXPECT_EQ(Setting("备份周期").toLong(), 30);
  EXPECT_TRUE(Setting("结账前备份").toBool());
  EXPECT_FALSE(Setting("允许最小化到任务栏").toBool());
  EXPECT_TRUE(Setting("开启网店打印管理功能").toBool());
  // toBool would accept any nonzero value. This query also pins the stored number to -1, which is
  // what conditions written as =-1 need to match.
  EXPECT_EQ(Scalar(AccountSet(), QStringLiteral("SELECT COUNT(*) FROM 账套设置 WHERE 结账前备份=-1")).toLong(), 1);
  // Saving also refreshes the pane of the main window that is already open, without a new login.
  EXPECT_EQ(frame::MDIFrm::Instance().PaneText(frame::kCompanyPane), QStringLiteral("甲's 公司"));
}

TEST_F(SettingsTest, AnAccountSetWithoutABackupFolderShowsTheProgramFolderAndSavesAsItWas) {
  // As the first account set comes: no folder stored, so that it works in any installation.
  Exec(AccountSet(), QStringLiteral("UPDATE 账套设置 SET 备份路径=''"));
  {
    Frm系统管理_账套设置 dialog;
    // The empty path is replaced by the program folder for display only; the check after the save
    // shows that the row still holds no path.
    EXPECT_EQ(dialog.BackPath->text(), QDir::toNativeSeparators(folder_.path()));
    dialog.CompanyName->setText(QStringLiteral("丙公司"));
    dialog.BtnOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Setting("单位名称").toString(), QStringLiteral("丙公司"));
    // Compares equal for an empty text, so saving the name did not turn the displayed default into
    // a stored folder.
    EXPECT_EQ(Setting("备份路径").toString(), QString());
  }
  // A folder the user picks is stored as picked.
  Frm系统管理_账套设置 dialog;
  dialog.BackPath->setText(QStringLiteral("/tmp"));
  dialog.BtnOK->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(Setting("备份路径").toString(), QStringLiteral("/tmp"));
}

// The first two rows have an empty name, once with no folder and once with a bad one, and both get
// the message about the name. That fixes the order of the checks: name first, folder second.
TEST_F(SettingsTest, AnEmptyNameOrAMissingFolderKeepsTheDialogOpenAndWritesNothing) {
  struct Case {
    const char* name;
    QString folder;
    const char* message;
  } cases[] = {
      {"", QString(), "单位名称不能为空！"},
      {"", QStringLiteral("/no/such/folder"), "单位名称不能为空！"},
      {"乙公司", QStringLiteral("/no/such/folder"), "备份路径错误，请检查！"},
      {"乙公司", QString(), "备份路径错误，请检查！"},
  };
  for (const Case& c : cases) {
    Frm系统管理_账套设置 dialog;
    dialog.CompanyName->setText(QString::fromUtf8(c.name));
    // An emptied box is refused, unlike an empty path in the row, which the dialog fills with the
    // program folder when it opens.
    dialog.BackPath->setText(c.folder);
    replies_.Push(ui::vbOK);
    dialog.OkClicked();
    EXPECT_EQ(replies_.LastRequest().prompt, QString::fromUtf8(c.message)) << c.name;
    // Rejected is also the result a QDialog starts with, so this shows that the dialog was not
    // accepted.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
  }
  // Three refused names would be visible here: if any of the saves had gone through, 演示单位 would be
  // replaced.
  EXPECT_EQ(Setting("单位名称").toString(), QStringLiteral("演示单位"));
}

TEST_F(SettingsTest, TheFolderButtonTakesAChosenFolderAndKeepsTheOldOneOnCancel) {
  Frm系统管理_账套设置 dialog;
  // Cancelling the folder prompt must leave the box alone, not empty it.
  replies_.PushCancel();
  dialog.BtnPath->click();
  EXPECT_EQ(dialog.BackPath->text(), folder_.path());
  replies_.PushFolder(QStringLiteral("/tmp"));
  dialog.BtnPath->click();
  EXPECT_EQ(dialog.BackPath->text(), QStringLiteral("/tmp"));
  // The prompt opened at the folder the box held before the choice, so the user starts from the
  // current setting and not from the new one.
  EXPECT_EQ(replies_.LastRequest().initialDir, folder_.path());
  dialog.BtnCancel->click();
  // The chosen folder lived in the box alone; closing with Cancel leaves the stored path as the
  // fixture wrote it.
  EXPECT_EQ(Setting("备份路径").toString(), folder_.path());
}

TEST_F(SettingsTest, TheBackupFolderShowsWholeAtTheDefaultSize) {
  // A folder of an ordinary length, and one longer than a dialog should grow for.
  const QString ordinary = QStringLiteral("/home/张三/文档/VantrelDesk/账套备份/2026");
  for (const QString& folder : {ordinary, ordinary.repeated(8)}) {
    Exec(AccountSet(), QStringLiteral("UPDATE 账套设置 SET 备份路径=%1").arg(data::SqlText(folder)));
    Frm系统管理_账套设置 dialog;
    dialog.show();
    // The layout gives the box its final width while events are processed, so the measurements
    // have to come after this.
    QApplication::processEvents();
    const QLineEdit& box = *dialog.BackPath;
    // The room left for text: the inside of the frame without the text margins, less 4 more pixels
    // so that a text that barely fits does not pass.
    const int shown = box.contentsRect().width() - box.textMargins().left() - box.textMargins().right() - 4;
    // The eightfold path is exempt, since the limit on the dialog's width below may cut it off.
    if (folder == ordinary) {
      EXPECT_GE(shown, box.fontMetrics().horizontalAdvance(folder)) << "the ordinary folder shows whole";
    }
    EXPECT_LE(dialog.width(), 800) << "a long folder does not stretch the dialog past the screen";
    EXPECT_GT(box.width(), dialog.BtnPath->width()) << "the folder box is wider than the button beside it";
  }
}

TEST_F(SettingsTest, TheBoxesOfTheBackupRowsAreNamedByTheirCaptions) {
  Frm系统管理_账套设置 dialog;
  dialog.show();
  // Asks for the name a screen reader would get for the widget. It has to equal the caption in
  // full, with its spaces and colon.
  const auto name = [](QWidget* widget) { return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name); };
  EXPECT_EQ(name(dialog.BackPath), QStringLiteral("备 份 路 径 ："));
  EXPECT_EQ(name(dialog.DayEdit), QStringLiteral("备份计划间隔："));
  EXPECT_EQ(name(dialog.CompanyName), QStringLiteral("单位名称："));
}

// The backup period is read whole on 确定: what the box shows is stored, or one message names the
// box, the dialog stays open with the typing and the row keeps its days.
TEST_F(SettingsTest, TheBackupPeriodIsTheDaysTypedOrOneMessageNamesTheBox) {
  // The two kinds of bad number get different messages: 2.9 is a number but not a whole one, while
  // 1,5 and 1e3 are not taken as numbers and are quoted back. 400 is whole but above 365.
  const struct {
    const char* typed;
    const char* refusal;  // nullptr: stored
    long stored;
  } cases[] = {
      {"2.9", "“备份计划间隔”须为整数。", 12},
      {"1,5", "“备份计划间隔”须填整数（如 12），“1,5”不是整数。", 12},
      {"1e3", "“备份计划间隔”须填整数（如 12），“1e3”不是整数。", 12},
      {"400", "“备份计划间隔”须在 0 到 365 之间。", 12},
      {"", "“备份计划间隔”须填数字，不能空着。", 12},
      {"45", nullptr, 45},
  };
  // All cases share one row. The refused ones must leave 12 in it, so the accepted 45 comes last;
  // placed earlier, it would change what the later rows expect.
  for (const auto& c : cases) {
    Frm系统管理_账套设置 dialog;
    frame_test::ShowActive(dialog);
    test_support::TypeOver(dialog.DayEdit, QString::fromUtf8(c.typed));
    // The box must keep even the characters it will refuse. If it dropped the point, 2.9 would
    // become 29 and be stored without a word.
    EXPECT_EQ(dialog.DayEdit->text(), QString::fromUtf8(c.typed)) << c.typed << ": no character dropped";
    // Requests pile up over the loop, so the count before the click is what shows that a refusal
    // gives exactly one message.
    const qsizetype before = replies_.Requests().size();
    if (c.refusal) replies_.Push(ui::vbOK);
    dialog.BtnOK->click();
    if (c.refusal) {
      ASSERT_EQ(replies_.Requests().size(), before + 1) << c.typed;
      EXPECT_EQ(replies_.LastRequest().prompt, QString::fromUtf8(c.refusal)) << c.typed;
      EXPECT_NE(dialog.result(), QDialog::Accepted) << c.typed;
      EXPECT_EQ(dialog.DayEdit->text(), QString::fromUtf8(c.typed)) << c.typed << ": the typing stays";
    } else {
      EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.typed;
    }
    EXPECT_EQ(Setting("备份周期").toLong(), c.stored) << c.typed;
  }
}

}  // namespace
