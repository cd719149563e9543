// The stored-bill window never drops an edit without a question: the pointer passing over other
// rows leaves an open editor alone, a reload from outside (the task 票据查询 clicked again, bill
// entry saving a bill) asks "是否保存对数据的更改？" as closing does, and 替换 leaves the window
// edited, so closing asks too; a replaced amount takes its words along. An amount the column
// refuses, left in its editor, stops 保存 and 退出 clicked on the tool bar. Its tool bar shows each
// button's own glyph.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "dialogs/choice_box.h"
#include "dialogs/replace_dialog.h"
#include "entry/bill_entry_opener.h"
#include "entry/bill_entry_window.h"
#include "platform/automation/object.h"
#include "platform/data/recordset.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/command_bar_control.h"
#include "platform/ui/scripted_replies.h"
#include "platform/ui/spread_grid.h"
#include "records/stored_bill_window.h"
#include "support/as_a_user.h"
#include "window_fixture.h"

namespace records_test {
namespace {

using records::Frm票据打印_票据查询;
// Edits a stored-bill window holding two cheques, 甲 for 1 and 乙 for 2, and compares what the
// account set stores with what the grid shows and whether the window counts as edited. Most
// message boxes are answered in advance through ScriptedReplies, whose recorded requests tell
// which question came up. Handlers for modal dialogs are likewise registered before the command
// that opens them, because that command does not return until the dialog closes. The
// refused-amount test first clicks through real boxes instead, then mends the amount with scripted
// replies.
const QString kCaption = QStringLiteral("票据查询 - 银行支票");
const QString kAskToSave = QStringLiteral("是否保存对数据的更改？");

class StoredBillEditsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    AddCheque(QStringLiteral("甲"), 1, QStringLiteral("2026-01-01"));
    AddCheque(QStringLiteral("乙"), 2, QStringLiteral("2026-01-02"));
  }
  // Queries the table afresh on each call, in ID order, so an edit still waiting in the grid does
  // not appear: "甲,乙" stays until a save.
  QString Payees() {
    QStringList payees;
    for (auto rs = Db().Execute(QStringLiteral("SELECT 收款人 FROM [票据查询_银行支票] ORDER BY ID")); !rs->Eof(); rs->MoveNext())
      payees << rs->Fields().Item(0).Value().toString();
    return payees.join(QLatin1Char(','));
  }
  // The grid counts columns and rows from 1, the model from 0, so column 3 of row 2 is index(1,
  // 2). The point is in viewport coordinates, hence the mouse events must be sent to the viewport.
  QPoint CellCentre(Frm票据打印_票据查询* window, int col, int row) {
    QTableView* view = window->fpSpread1()->View();
    return view->visualRect(view->model()->index(row - 1, col - 1)).center();
  }
};

TEST_F(StoredBillEditsTest, ThePointerPassingOverOtherRowsLeavesAnOpenEditorAlone) {
  Frm票据打印_票据查询* window = OpenWindow(kCaption);
  ui::SpreadGrid* grid = window->fpSpread1();
  const int payee = Column(window, QStringLiteral("收款人"));
  // The cell is made active and the view focused before F2, which opens the editor on the current
  // cell; the editor is then found as the focus widget.
  grid->SetActiveCell(payee, 1);
  grid->View()->setFocus();
  QTest::keyClick(grid->View(), Qt::Key_F2);
  auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(edit, nullptr);
  // End clears any selection and puts the cursor last, so the typing is appended to 甲 instead of
  // replacing it.
  QTest::keyClick(edit, Qt::Key_End);
  QTest::keyClicks(edit, QStringLiteral(" Ltd"));
  // On its way to 保存 the pointer crosses row 2, comes back over row 1 and leaves by row 2.
  for (int row : {2, 1, 2}) QTest::mouseMove(grid->View()->viewport(), CellCentre(window, payee, row));
  QApplication::processEvents();
  // Proves that the mouse moves reached the window; without it an untouched editor would prove
  // little.
  EXPECT_EQ(window->HighlightedRow(), 2) << "the rows were coloured as the pointer passed";
  EXPECT_EQ(edit->text(), QStringLiteral("甲 Ltd"));
  QTest::keyClick(edit, Qt::Key_Return);
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  window->CommandBars_Execute(QStringLiteral("保存"));
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("保存成功！"));
  EXPECT_EQ(Payees(), QStringLiteral("甲 Ltd,乙"));
}

TEST_F(StoredBillEditsTest, SaveAndExitStopAtAnAmountTheColumnRefusesAndTheEditorKeepsTheTyping) {
  // Both QPointers turn null if their object is destroyed, so the checks below can notice a closed
  // window or editor without touching freed memory.
  QPointer<Frm票据打印_票据查询> window = OpenWindow(kCaption);
  QPointer<QLineEdit> edit = TypeInEditor(window, Column(window, QStringLiteral("金额")), 1, QStringLiteral("99999999999999999"));
  ASSERT_NE(edit, nullptr);
  const auto amount = [&] { return Scalar(QStringLiteral("SELECT 金额 FROM [票据查询_银行支票] WHERE 收款人='甲'")); };
  // The tool bar's buttons clicked with the mouse, as a clerk clicks them.
  const auto button = [&](const QString& caption) -> QToolButton* {
    // Finds the control by caption, counting from 1, then the widget that carries the same
    // QAction. A caption without a button gives nullptr, which the caller asserts against.
    for (int i = 1; i <= window->toolbar->Count(); ++i) {
      if (window->toolbar->Control(i)->Caption() != caption) continue;
      for (QToolButton* b : window->findChildren<QToolButton*>())
        if (b->defaultAction() == window->toolbar->Control(i)->Action()) return b;
    }
    return nullptr;
  };
  // 退出 runs against the editor that 保存 left behind, so the second round also relies on the first
  // having changed nothing.
  for (const char* command : {"保存", "退出"}) {
    SCOPED_TRACE(command);
    QToolButton* clicked = button(QString::fromUtf8(command));
    ASSERT_NE(clicked, nullptr);
    test_support::AnsweredInside boxes;  // real boxes, each closed with 确定
    test_support::InEventLoop([&] { QTest::mouseClick(clicked, Qt::LeftButton); });
    QTest::qWait(100);  // time for a box that would follow
    // Exactly one box may appear; the assertion also guards the index into prompts below.
    ASSERT_EQ(boxes.prompts.size(), 1) << boxes.prompts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(boxes.prompts[0].startsWith(QStringLiteral("“金额第1行”须在"))) << boxes.prompts[0].toStdString();
    EXPECT_FALSE(boxes.unanswered) << "no question after the refusal";
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible()) << "the window stays";
    ASSERT_FALSE(edit.isNull()) << "the editor stays";
    EXPECT_EQ(edit->text(), QStringLiteral("99999999999999999")) << "as the clerk left it";
    EXPECT_EQ(amount(), QStringLiteral("1")) << "nothing stored";
  }
  // Mended in the same editor, 保存 stores it.
  edit->setFocus();
  // The refused digits are selected so that the new amount replaces them.
  edit->selectAll();
  QTest::keyClicks(edit, QStringLiteral("1280.5"));
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  // No Return is pressed: 保存 itself has to take 1280.5 from the open editor.
  window->CommandBars_Execute(QStringLiteral("保存"));
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("保存成功！"));
  EXPECT_EQ(amount(), QStringLiteral("1280.5"));
}

// One answer to the question and the state it must leave. Stored and shown payees are kept apart
// because they differ after 取消: "甲,乙" in the account set, "丙,乙" in the grid.
struct AnswerCase {
  const char* what;
  int answer;
  const char* stored;  // the payees in the account set afterwards
  const char* shown;   // the payees in the grid afterwards
  bool edited;         // the window still holds edits
};

class ReloadQuestionTest : public StoredBillEditsTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ReloadQuestionTest, TheTaskClickedAgainAsksBeforeItReloadsTheSameTemplate) {
  const AnswerCase& c = GetParam();
  Frm票据打印_票据查询* window = OpenWindow(kCaption);
  TypeInto(window, Column(window, QStringLiteral("收款人")), 1, QStringLiteral("丙"));
  ui::ScriptedReplies replies;
  // The answer is queued first because the question comes up inside the second OpenWindow call.
  replies.Push(c.answer);
  // The same pointer shows that the open window was used again, not a second one created.
  EXPECT_EQ(OpenWindow(kCaption), window);
  ASSERT_EQ(replies.Requests().size(), 1) << c.what;
  EXPECT_EQ(replies.LastRequest().prompt, kAskToSave) << c.what;
  EXPECT_EQ(Payees(), QString::fromUtf8(c.stored)) << c.what;
  EXPECT_EQ(ColumnTexts(window, QStringLiteral("收款人")).join(QLatin1Char(',')), QString::fromUtf8(c.shown)) << c.what;
  EXPECT_EQ(window->DataEdited(), c.edited) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Answers, ReloadQuestionTest,
                         ::testing::Values(AnswerCase{"是: saved, then reloaded", ui::vbYes, "丙,乙", "丙,乙", false},
                                           AnswerCase{"否: dropped by the reload", ui::vbNo, "甲,乙", "甲,乙", false},
                                           AnswerCase{"取消: kept unsaved, no reload", ui::vbCancel, "甲,乙", "丙,乙", true}));

TEST_F(StoredBillEditsTest, BillEntrySavingABillAsksBeforeTheWindowReloads) {
  Frm票据打印_票据查询* window = OpenWindow(kCaption);
  const int payee = Column(window, QStringLiteral("收款人"));
  emit window->fpSpread1()->DblClick(payee, 1);  // bill entry on 甲's cheque
  entry::Frm票据打印_票据打印* entry = entry::SharedBillEntry();
  ASSERT_NE(entry, nullptr);
  // The pending edit is on row 2, a different bill from the one being corrected, so the final
  // "甲,丁" can only come from the window's own save.
  TypeInto(window, payee, 2, QStringLiteral("丁"));  // an edit pending in the window meanwhile
  entry->ElementControl(QStringLiteral("金额"))->Let(QStringLiteral("Value"), automation::Variant(QStringLiteral("5")));  // the bill corrected
  ui::ScriptedReplies replies;
  replies.Push(ui::vbYes);
  // Has to be registered before Save(), which waits inside this box until 覆盖 is pressed.
  WhenModal<dialogs::Frm公共_消息框>([](dialogs::Frm公共_消息框* box) { box->BtnCover->click(); });  // 覆盖
  EXPECT_TRUE(entry->Save());
  ASSERT_FALSE(replies.Requests().isEmpty());
  // Only the last request is compared, so other messages may come before the question.
  EXPECT_EQ(replies.Requests().last().prompt, kAskToSave);
  EXPECT_EQ(Payees(), QStringLiteral("甲,丁")) << "the window's edit saved before its rows were read again";
  EXPECT_FALSE(window->DataEdited());
}

TEST_F(StoredBillEditsTest, AReplaceLeavesTheWindowEditedSoClosingAsks) {
  Frm票据打印_票据查询* window = OpenWindow(kCaption);
  WhenModal<dialogs::Frm公共_替换>([](dialogs::Frm公共_替换* dialog) {
    dialog->FindText->insert(QStringLiteral("乙"));
    dialog->ReplaceText->insert(QStringLiteral("戊"));
    QTest::mouseClick(dialog->BtnAllReplace, Qt::LeftButton);
  });
  window->CommandBars_Execute(QStringLiteral("替换"));
  EXPECT_EQ(ColumnTexts(window, QStringLiteral("收款人")), (QStringList{"甲", "戊"}));
  EXPECT_TRUE(window->DataEdited());
  ui::ScriptedReplies replies;
  replies.Push(ui::vbYes);
  // Form_Unload is called directly; true means the window may close, here after 是 has saved the
  // replacement.
  EXPECT_TRUE(window->Form_Unload());
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.LastRequest().prompt, kAskToSave);
  EXPECT_EQ(Payees(), QStringLiteral("甲,戊"));
}

TEST_F(StoredBillEditsTest, AReplacedAmountTakesItsWordsAlong) {
  // This formula copies the figure instead of spelling it out, so both columns can be compared as
  // plain digits.
  Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 模板公式='[大写金额]=[金额]' WHERE 票据模板名称='银行支票'"));
  // Brings the stored rows in line with the formula first: 甲 holds 1 and 1, 乙 holds 2 and 2.
  Db().Execute(QStringLiteral("UPDATE [票据查询_银行支票] SET 大写金额=金额"));
  Frm票据打印_票据查询* window = OpenWindow(kCaption);
  WhenModal<dialogs::Frm公共_替换>([](dialogs::Frm公共_替换* dialog) {
    // The digit 2 also occurs inside the dates 2026-01-01 and 2026-01-02, which is why the match
    // has to be exact.
    dialog->FindText->insert(QStringLiteral("2"));
    dialog->ReplaceText->insert(QStringLiteral("250"));
    dialog->CheckBox1->setChecked(true);  // 精确匹配: 乙's amount, nothing else
    QTest::mouseClick(dialog->BtnAllReplace, Qt::LeftButton);
  });
  window->CommandBars_Execute(QStringLiteral("替换"));
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  window->CommandBars_Execute(QStringLiteral("保存"));
  // Both columns are read as one string, so words left behind by the replace would show as
  // "250|2".
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 金额 & '|' & 大写金额 FROM [票据查询_银行支票] WHERE 收款人='乙'")), QStringLiteral("250|250"))
      << "figures and words agree";
}

TEST_F(StoredBillEditsTest, EachToolBarButtonShowsItsOwnCaptionsGlyph) {
  Frm票据打印_票据查询* window = OpenWindow(kCaption);
  // Renders the icon to an image because QIcon has no comparison of its own, while QImage compares
  // by content.
  const auto icon = [&](const QString& caption) {
    for (int i = 1; i <= window->toolbar->Count(); ++i)
      if (window->toolbar->Control(i)->Caption() == caption) return window->toolbar->Control(i)->Action()->icon().pixmap(32).toImage();
    ADD_FAILURE() << "no button " << caption.toStdString();
    return QImage();
  };
  const QImage page = icon(QStringLiteral("页面")), sort = icon(QStringLiteral("排序"));
  // A null image differs from a real one and would satisfy the inequality below, so a missing
  // glyph is ruled out first.
  ASSERT_FALSE(page.isNull());
  EXPECT_NE(page, sort) << "页面 and 排序 share an image id, not a glyph";
}

}  // namespace
}  // namespace records_test
