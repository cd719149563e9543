// The lookup scheme dialog over a real account set: the grid it hands on, its warnings, its
// schemes through the input and message boxes, and its editors.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>

#include "library/window_openers.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/scripted_replies.h"
#include "records/lookup_dialog.h"
#include "records/stored_bill_window.h"
#include "window_fixture.h"

namespace {

using records::Frm票据打印_多票联查;

// Drives the lookup dialog through its public widgets, with scripted replies standing in for the
// clerk at its input and message boxes. A grid set by code or built with the editors becomes a
// SELECT on confirming, or a named scheme in the table 多票联查 on saving. Replies are queued before
// the click that needs them, since the click returns only once its boxes are answered. The last
// test follows a confirmed lookup on into the stored-bill window.
class LookupDialogTest : public records_test::WindowTest {};

TEST_F(LookupDialogTest, ConfirmBuildsTheLookupAndWarnsOnAnEmptyCell) {
  Frm票据打印_多票联查 dialog;
  dialog.SetGrid({{"付给", "钱"}, {{"银行支票", {"收款人", "金额"}}}});
  dialog.BtnOK->click();
  EXPECT_TRUE(dialog.DialogResult);
  // Row 0 holds the titles and column 0 the template, so the cell 收款人 under 付给 becomes [收款人] AS
  // [付给], read from the template's own query table.
  EXPECT_EQ(dialog.Result.MySum, "SELECT '银行支票' AS 票据模板名称,[收款人] AS [付给],[金额] AS [钱] FROM [票据查询_银行支票]");

  Frm票据打印_多票联查 faulty;
  faulty.SetGrid({{"付给"}, {{"银行支票", {""}}}});
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  faulty.BtnOK->click();
  EXPECT_EQ(replies.LastRequest().prompt, "列元素不能为空！");
  EXPECT_FALSE(faulty.DialogResult);
}

TEST_F(LookupDialogTest, SchemeSavedLoadedAndDeleted) {
  {
    // This dialog is destroyed at the end of the block, so the next one can only know the scheme
    // from the database. The quote in the name would end an SQL string early if it were not
    // escaped.
    Frm票据打印_多票联查 dialog;
    dialog.SetGrid({{"付给"}, {{"银行支票", {"收款人"}}}});
    ui::ScriptedReplies replies;
    replies.PushText("支'票");
    replies.Push(ui::vbOK);
    dialog.BtnSave->click();
    EXPECT_EQ(replies.LastRequest().prompt, "保存成功！");
    replies.PushText("支'票");
    // Answering no must add no second entry: the reopened dialog lists exactly one scheme.
    replies.Push(ui::vbNo);
    dialog.BtnSave->click();
    EXPECT_EQ(replies.LastRequest().prompt, "方案\"支'票\"已存在，是否覆盖？");
  }
  Frm票据打印_多票联查 dialog;
  ASSERT_EQ(dialog.PlanCombo->count(), 1);
  dialog.PlanCombo->setEditText("支'票");
  EXPECT_EQ(dialog.MSHFlexGrid1->TextMatrix(0, 1), "付给");
  EXPECT_EQ(dialog.MSHFlexGrid1->TextMatrix(1, 0), "银行支票");
  EXPECT_EQ(dialog.MSHFlexGrid1->TextMatrix(1, 1), "收款人");
  EXPECT_TRUE(dialog.BtnDel->isEnabled());
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  dialog.BtnDel->click();
  EXPECT_EQ(replies.LastRequest().prompt, "确定删除方案\"支'票\"吗？");
  // Only the title row is left, so deleting a scheme empties the grid as well as the table.
  EXPECT_EQ(dialog.MSHFlexGrid1->Rows(), 1);
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM 多票联查"), "0");
}

TEST_F(LookupDialogTest, TheSchemeListFollowsWhatIsSavedAndDeletedInTheSameOpening) {
  Frm票据打印_多票联查 dialog;
  ASSERT_EQ(dialog.PlanCombo->count(), 0);
  const auto names = [&] {
    QStringList list;
    for (int i = 0; i < dialog.PlanCombo->count(); ++i) list << dialog.PlanCombo->itemText(i);
    return list;
  };
  ui::ScriptedReplies replies;
  dialog.SetGrid({{"付给"}, {{"银行支票", {"收款人"}}}});
  replies.PushText("甲方案");
  replies.Push(ui::vbOK);
  dialog.BtnSave->click();
  // The two schemes differ in their title, 付给 against 金额, which shows later which one the grid
  // holds.
  dialog.SetGrid({{"金额"}, {{"银行支票", {"金额"}}}});
  replies.PushText("乙方案");
  replies.Push(ui::vbOK);
  dialog.BtnSave->click();
  EXPECT_EQ(names(), (QStringList{"甲方案", "乙方案"}));
  EXPECT_EQ(dialog.PlanCombo->currentText(), "乙方案");
  EXPECT_EQ(dialog.MSHFlexGrid1->TextMatrix(0, 1), "金额");  // saving keeps the grid

  dialog.PlanCombo->setCurrentIndex(0);
  EXPECT_EQ(dialog.MSHFlexGrid1->TextMatrix(0, 1), "付给");
  replies.Push(ui::vbOK);
  dialog.BtnDel->click();
  EXPECT_EQ(names(), (QStringList{"乙方案"}));
  // The remaining scheme is not picked in place of the deleted one, so a second click on delete
  // cannot remove it.
  EXPECT_EQ(dialog.PlanCombo->currentText(), "");
  EXPECT_FALSE(dialog.BtnDel->isEnabled());
}

TEST_F(LookupDialogTest, EditorsOfferTemplatesElementsAndTitles) {
  Frm票据打印_多票联查 dialog;
  // isVisible is true only when the parent window is shown too, so the editor checks below need
  // this.
  dialog.show();
  dialog.BtnAddCol->click();  // no template row yet: nothing
  EXPECT_EQ(dialog.MSHFlexGrid1->Cols(), 1);
  dialog.BtnAddRow->click();
  dialog.BtnAddCol->click();
  dialog.CellClick(1, 0);
  ASSERT_TRUE(dialog.SComboBox1->isVisible());
  const int cheque = dialog.SComboBox1->findText("银行支票");
  ASSERT_GE(cheque, 0);
  dialog.SComboBox1->setCurrentIndex(cheque);
  // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test emits it
  // itself.
  emit dialog.SComboBox1->activated(cheque);
  dialog.CellClick(1, 1);
  const int payee = dialog.SComboBox1->findText("收款人");
  ASSERT_GE(payee, 0);
  dialog.SComboBox1->setCurrentIndex(payee);
  emit dialog.SComboBox1->activated(payee);
  EXPECT_EQ(dialog.MSHFlexGrid1->TextMatrix(1, 1), "收款人");
  EXPECT_EQ(dialog.MSHFlexGrid1->TextMatrix(0, 1), "收款人") << "row 1 names an untitled column";
  dialog.CellClick(0, 1);
  ASSERT_TRUE(dialog.STextBox1->isVisible());
  dialog.STextBox1->setText("对方");
  // setText does not emit editingFinished either; without this line the typed title would not be
  // committed.
  emit dialog.STextBox1->editingFinished();
  EXPECT_EQ(dialog.MSHFlexGrid1->TextMatrix(0, 1), "对方");
  dialog.CellClick(0, 0);  // no editor for the corner: the grid stays
  dialog.BtnDelCol->click();
  EXPECT_EQ(dialog.MSHFlexGrid1->Cols(), 1) << "the current title column goes";
}

TEST_F(LookupDialogTest, TheMainWindowsTaskShowsTheLookupInTheSharedWindow) {
  AddCheque("甲", 3, "2026-01-01");
  AddCheque("乙", 4, "2026-01-02");
  records::RegisterLookupDialog();
  // The call below blocks in the modal dialog, so the timer is set first and fires inside that
  // dialog's event loop.
  QTimer::singleShot(0, [] {
    auto* dialog = dynamic_cast<Frm票据打印_多票联查*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->SetGrid({{"付给"}, {{"银行支票", {"收款人"}}}});
    dialog->BtnOK->click();
  });
  const bool confirmed = library::Openers().multiTemplateLookup();
  // The opener is shared by the whole process; clearing it before the assertion keeps it from
  // later tests even when this one fails.
  library::Openers().multiTemplateLookup = nullptr;
  ASSERT_TRUE(confirmed);
  records::Frm票据打印_票据查询* window = records::OpenStoredBills("多票联查");
  EXPECT_EQ(window->MyGroup, "True");
  EXPECT_EQ(ColumnTexts(window, "付给"), (QStringList{"甲", "乙"}));
}

}  // namespace
