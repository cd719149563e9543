#include <QTest>

#include "dialogs/dialogs_fixture.h"
#include "dialogs/replace_dialog.h"

namespace dialogs_test {
namespace {

using dialogs::Frm公共_替换;
using ReplaceDialogTest = DialogsTest;

TEST_F(ReplaceDialogTest, FindModeWithAnEmptySearchTextStaysOpen) {
  Frm公共_替换 dialog;
  dialog.ConfigureFind();
  ShowActive(dialog);
  EXPECT_EQ(dialog.windowTitle(), "查找");
  EXPECT_EQ(dialog.BtnAllReplace->text(), "查找");
  EXPECT_FALSE(dialog.ReplaceText->isVisible());
  SavePicture(dialog, QStringLiteral("find_dialog"));
  dialog.BtnAllReplace->click();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(dialog.DialogResult);
  dialog.FindText->insert(QStringLiteral("张"));
  dialog.CheckBox1->click();
  dialog.BtnAllReplace->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(dialog.DialogResult);
  EXPECT_EQ(dialog.FindTxt, "张");
  EXPECT_TRUE(dialog.MatchStr);
}

TEST_F(ReplaceDialogTest, WholeColumnReplaceNeedsNoSearchText) {
  Frm公共_替换 dialog;
  dialog.ConfigureReplace({"名称", "地址"});
  ShowActive(dialog);
  SavePicture(dialog, QStringLiteral("replace_dialog"));
  dialog.CheckBox2->click();
  EXPECT_FALSE(dialog.FindText->isEnabled());
  EXPECT_TRUE(dialog.ComboBox1->isEnabled());
  dialog.ComboBox1->setCurrentIndex(1);
  dialog.ReplaceText->insert(QStringLiteral("北京"));
  dialog.BtnAllReplace->click();
  EXPECT_TRUE(dialog.DialogResult);
  EXPECT_TRUE(dialog.ColReplace);
  EXPECT_EQ(dialog.ColStr, "地址");
  EXPECT_EQ(dialog.FindTxt, "");
  EXPECT_EQ(dialog.ReplaceTxt, "北京");
  dialog.CheckBox2->click();
  EXPECT_TRUE(dialog.FindText->isEnabled());
  EXPECT_FALSE(dialog.ComboBox1->isEnabled());
}

TEST_F(ReplaceDialogTest, EveryCheckBoxCaptionShowsWholeInBothModes) {
  Frm公共_替换 dialog;
  for (const bool replace : {true, false}) {
    if (replace) dialog.ConfigureReplace({"名称"});
    else dialog.ConfigureFind();
    ShowActive(dialog);
    for (QCheckBox* box : {dialog.CheckBox1, dialog.CheckBox2}) {
      if (!box->isVisible()) continue;
      SCOPED_TRACE(box->text().toStdString() + (replace ? " (替换)" : " (查找)"));
      EXPECT_GE(box->width(), box->sizeHint().width()) << "its caption is not cut";
      EXPECT_GE(box->height(), box->sizeHint().height());
      EXPECT_LE(box->geometry().right(), dialog.width());
    }
    if (replace) {
      EXPECT_LT(dialog.CheckBox2->geometry().right(), dialog.ComboBox1->x()) << "全列替换 stops before the column box";
    }
  }
}

TEST_F(ReplaceDialogTest, TheCloseBoxAnswersFalse) {
  Frm公共_替换 dialog;
  dialog.ConfigureReplace({});
  ShowActive(dialog);
  dialog.close();
  EXPECT_FALSE(dialog.DialogResult);
  EXPECT_EQ(dialog.FindTxt, "");
}

TEST(CellMatchingTest, ContainingOrExactCaseCounting) {
  struct Case { QString cell, find, replace; bool exact, matches; QString replaced; };
  const Case cases[] = {
      {"aba", "a", "x", false, true, "xbx"},
      {"aba", "a", "x", true, false, ""},
      {"a", "a", "x", true, true, "x"},
      {"ABA", "a", "x", false, false, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dialogs::CellMatches(c.cell, c.find, c.exact), c.matches) << c.cell.toStdString();
    if (c.matches) {
      EXPECT_EQ(dialogs::ReplacedCell(c.cell, c.find, c.replace, c.exact), c.replaced);
    }
  }
}

}  // namespace
}  // namespace dialogs_test
