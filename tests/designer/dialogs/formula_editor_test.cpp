// The formula and script editor: the element list with a grid as its cells, what entries and
// buttons insert and where the caret goes, storing (also unchanged text, quotes, and `end` and
// `sub` made capitals only as words), the closing question and RTF import and export.

#include "designer/dialogs/formula_editor_dialog.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "designer/sample_account.h"

#include "frame/mdi_frame.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/ui/scripted_replies.h"

namespace designer {
namespace {

struct CaseCase {
  const char* what;
  const char16_t* before;
  const char16_t* after;
};
class Capitals : public ::testing::TestWithParam<CaseCase> {};

TEST_P(Capitals, GoToTheWordsEndAndSubOnly) {
  EXPECT_EQ(CapitaliseEndAndSub(QString::fromUtf16(GetParam().before)), QString::fromUtf16(GetParam().after)) << GetParam().what;
}
// Only words written wholly in lower case change. A doubled quote stays inside its string, so the
// end after it is text and not a word; a comment begun by ' or rem runs to the end of its line,
// after which the next end is capitalised again.
INSTANTIATE_TEST_SUITE_P(Cases, Capitals, ::testing::Values(
    CaseCase{"the words", u"sub Go()\nend sub", u"Sub Go()\nEnd Sub"},
    CaseCase{"inside longer names nothing changes", u"sender = backend + subtotal", u"sender = backend + subtotal"},
    CaseCase{"string literals stay", u"x = \"end sub\" & \"a\"\"end\"", u"x = \"end sub\" & \"a\"\"end\""},
    CaseCase{"comments stay", u"end if ' the end\nrem sub here\nend", u"End if ' the end\nrem sub here\nEnd"},
    CaseCase{"bracketed element names stay", u"[end] = [sub] + 1", u"[end] = [sub] + 1"},
    CaseCase{"other cases are left", u"END Sub SUB End", u"END Sub SUB End"}));

TEST(Insertions, EntriesAndButtons) {
  // An entry becomes a bracketed name in a formula and a My.Controls call in a script. The
  // trailing dot leaves the caret ready for a member name, while a grid cell is split at its dot
  // into the grid's name and the CellValue coordinates.
  EXPECT_EQ(ListInsertion(FormulaMode::TemplateFormula, QStringLiteral("编辑框1")), QStringLiteral("[编辑框1]"));
  EXPECT_EQ(ListInsertion(FormulaMode::TemplateScript, QStringLiteral("编辑框1")), QStringLiteral("My.Controls(\"编辑框1_Name\")."));
  EXPECT_EQ(ListInsertion(FormulaMode::ElementScript, QStringLiteral("表格1.(1,2)")),
            QStringLiteral("My.Controls(\"表格1_Name\").CellValue(1,2)"));
  EXPECT_EQ(ListInsertion(FormulaMode::TemplateFormula, QStringLiteral("表格1.(1,2)")), QStringLiteral("[表格1.(1,2)]"));
  EXPECT_EQ(ButtonInsertion(QStringLiteral("AND")).text, QStringLiteral(" AND "));
  EXPECT_EQ(ButtonInsertion(QStringLiteral("<>")).text, QStringLiteral("<>"));
  EXPECT_EQ(ButtonInsertion(QStringLiteral("IF...ELSE...")).text, QStringLiteral("\nIF  THEN\n\nELSE\n\nEND IF"));
  // The window's caption decides the mode, and the element's name after the dash does not disturb
  // it.
  EXPECT_EQ(ModeOfCaption(QStringLiteral("运行代码 - 编辑框1")), FormulaMode::ElementScript);
}

class FormulaEditorTest : public ::testing::Test {
protected:
  // The added grid has MT1 2 and MT2 3, which the list turns into cells (1,1) to (2,3).
  void SetUp() override {
    account_ = designer_test::OpenSampleAccount(dir_);
    account_->Execute(QStringLiteral("INSERT INTO 模板明细表 (票据模板名称,控件名称,M控件类型,MT1,MT2) VALUES ('银行支票','表格1','表格','2','3')"));
  }
  // The editor is one shared instance that outlives a test, so it is hidden here and not left open
  // for the next one.
  void TearDown() override {
    Editor().hide();
    frame::MDIFrm::Destroy();
  }
  static Frm票据打印_模板公式& Editor() { return Frm票据打印_模板公式::Instance(); }
  // Hiding first makes show() a fresh showing, at which the editor reads the stored text again.
  // Tname and the caption must be set before that, because they choose the template and the text
  // to load. The returned reference is the same object each time, so references from earlier calls
  // see the new content.
  Frm票据打印_模板公式& Show(const QString& caption) {
    Editor().hide();
    Editor().Tname = QStringLiteral("银行支票");
    Editor().setWindowTitle(caption);
    Editor().show();
    return Editor();
  }
  // The double click handler is called directly, so the entry must be made the current item first.
  // The ASSERT ends only this helper, not the calling test, which would go on without an
  // insertion.
  void Pick(const QString& entry) {
    const auto items = Editor().ListBox1->findItems(entry, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << entry.toStdString();
    Editor().ListBox1->setCurrentItem(items[0]);
    Editor().ListBox1_DblClick();
  }
  QString Stored(const QString& sql) { return account_->Execute(sql)->Fields().Item(0).Value().toString(); }

  // Members are destroyed in reverse order, so account_ is let go before dir_ removes its folder.
  QTemporaryDir dir_;
  std::shared_ptr<data::Connection> account_;
  ui::ScriptedReplies replies_;
};

TEST_F(FormulaEditorTest, TheListHoldsEveryStoredElementAndAGridAsItsSixCells) {
  Frm票据打印_模板公式& e = Show(QStringLiteral("模板公式"));
  QStringList entries;
  for (int i = 0; i < e.ListBox1->count(); ++i) entries << e.ListBox1->item(i)->text();
  for (const char* cell : {"表格1.(1,1)", "表格1.(1,2)", "表格1.(1,3)", "表格1.(2,1)", "表格1.(2,2)", "表格1.(2,3)"})
    EXPECT_TRUE(entries.contains(QString::fromUtf8(cell))) << cell;
  EXPECT_FALSE(entries.contains(QStringLiteral("表格1")));
  EXPECT_TRUE(entries.contains(QStringLiteral("收款人")));
  // Four entries besides the grid's, and 2 x 3 = 6 cells listed row by row: (1,3) is followed
  // directly by (2,1).
  EXPECT_EQ(entries.size(), 4 + 6);
  EXPECT_EQ(entries.indexOf(QStringLiteral("表格1.(1,3)")) + 1, entries.indexOf(QStringLiteral("表格1.(2,1)")));
}

TEST_F(FormulaEditorTest, EntriesAndButtonsInsertAtTheCaretAndPutItAfterwards) {
  Frm票据打印_模板公式& e = Show(QStringLiteral("模板公式"));
  e.RichTextBox1->SetText(QStringLiteral("金额 = 2 * "));
  // Caret 9 is the end of the text, and the 5 characters of [收款人] move it to 14.
  e.RichTextBox1->SetSelStart(9);
  Pick(QStringLiteral("收款人"));
  EXPECT_EQ(e.RichTextBox1->Text(), QStringLiteral("金额 = 2 * [收款人]"));
  EXPECT_EQ(e.RichTextBox1->SelStart(), 14);
  e.RichTextBox1->SetText(QStringLiteral("0123456789"));
  // The IF block goes in at 10: line break, I, F and one blank bring the caret to 14, the place
  // for a condition. The 5 characters of AND with its blanks then move it on to 19.
  e.RichTextBox1->SetSelStart(10);
  e.Button(QStringLiteral("IF..."))->click();
  EXPECT_EQ(e.RichTextBox1->Text(), QStringLiteral("0123456789\nIF  THEN\n\nEND IF"));
  EXPECT_EQ(e.RichTextBox1->SelStart(), 14) << "between the two blanks of IF  THEN";
  e.Button(QStringLiteral("AND"))->click();
  EXPECT_EQ(e.RichTextBox1->Text(), QStringLiteral("0123456789\nIF  AND  THEN\n\nEND IF"));
  EXPECT_EQ(e.RichTextBox1->SelStart(), 19);

  // s is the same editor as e, now in a script mode because of its new caption.
  Frm票据打印_模板公式& s = Show(QStringLiteral("模板代码"));
  s.RichTextBox1->SetText(QString());
  Pick(QStringLiteral("表格1.(1,2)"));
  EXPECT_EQ(s.RichTextBox1->Text(), QStringLiteral("My.Controls(\"表格1_Name\").CellValue(1,2)"));
}

TEST_F(FormulaEditorTest, OkStoresUnchangedTextQuotesAndCapitalsOnlyOnWords) {
  Frm票据打印_模板公式& e = Show(QStringLiteral("模板代码"));
  e.BtnOK->click();
  EXPECT_TRUE(e.DialogResult) << "OK without a change still stores";
  EXPECT_FALSE(e.isVisible());
  Show(QStringLiteral("模板代码"));
  // The text mixes both kinds of quotes, which must survive the way into the database and back,
  // and has sender, whose end is no word of its own.
  e.RichTextBox1->SetText(QStringLiteral("sub Go()\n  sender = 'x' & \"it's\"\nend sub"));
  e.BtnOK->click();
  const QString stored = QStringLiteral("Sub Go()\n  sender = 'x' & \"it's\"\nEnd Sub");
  EXPECT_EQ(e.ResultDlg, stored);
  EXPECT_EQ(Stored(QStringLiteral("SELECT 模板代码 FROM 票据模板表 WHERE 票据模板名称='银行支票'")), stored);
  Show(QStringLiteral("模板代码"));
  EXPECT_EQ(e.RichTextBox1->Text(), stored) << "read again at the next showing";
  EXPECT_FALSE(e.DialogResult);

  // An element's script goes to its row.
  Show(QStringLiteral("运行代码 - 收款人"));
  e.RichTextBox1->SetText(QStringLiteral("MsgBox \"好\""));
  e.BtnOK->click();
  EXPECT_EQ(Stored(QStringLiteral("SELECT 运行代码 FROM 模板明细表 WHERE 控件名称='收款人'")), QStringLiteral("MsgBox \"好\""));
}

// The property sheet names the element first ("金额 - 运行代码"): the script goes to 金额's row,
// not to the row of an element named like the caption's tail ("代码").
TEST_F(FormulaEditorTest, AnElementScriptFromTheSheetGoesToThatElementsRowOnly) {
  // The row 代码 gets a known value first, so a script written to the wrong row would replace 原样 and
  // show up below.
  account_->Execute(QStringLiteral("INSERT INTO 模板明细表 (票据模板名称,控件名称,M控件类型,运行代码) VALUES ('银行支票','代码','编辑框','原样')"));
  Frm票据打印_模板公式& e = Show(QStringLiteral("金额 - 运行代码"));
  e.RichTextBox1->SetText(QStringLiteral("MsgBox 1"));
  e.BtnOK->click();
  EXPECT_EQ(Stored(QStringLiteral("SELECT 运行代码 FROM 模板明细表 WHERE 控件名称='金额'")), QStringLiteral("MsgBox 1"));
  EXPECT_EQ(Stored(QStringLiteral("SELECT 运行代码 FROM 模板明细表 WHERE 控件名称='代码'")), QStringLiteral("原样"));
}

// The editor stores a script only for a user with the right to template code, and the formula
// only with the right to it, whichever road opened it: without it, 确定 shows the rights warning,
// stores nothing and keeps the text and the editor open.
TEST_F(FormulaEditorTest, StoringNeedsTheRightOfWhatIsStored) {
  struct Case {
    const char* caption;
    const char* right;
    const char* stored;  // where the text goes
  };
  // An element's script hangs on the same right as the template's code, though it is stored in
  // another table.
  const Case cases[] = {
      {"模板代码", "票据设计_模板代码", "SELECT 模板代码 FROM 票据模板表 WHERE 票据模板名称='银行支票'"},
      {"模板公式", "票据设计_模板公式", "SELECT 模板公式 FROM 票据模板表 WHERE 票据模板名称='银行支票'"},
      {"收款人 - 运行代码", "票据设计_模板代码", "SELECT 运行代码 FROM 模板明细表 WHERE 控件名称='收款人'"},
  };
  for (const Case& c : cases) {
    // Withheld comes first, so each caption ends with its right granted again.
    for (const bool granted : {false, true}) {
      SCOPED_TRACE(std::string(c.caption) + (granted ? ", right held" : ", right withheld"));
      account_->Execute(QStringLiteral("UPDATE 系统登录表 SET %1=%2 WHERE 用户名称='系统管理员'")
                            .arg(QString::fromUtf8(c.right), granted ? QStringLiteral("True") : QStringLiteral("False")));
      const QString before = Stored(QString::fromUtf8(c.stored));
      Frm票据打印_模板公式& e = Show(QString::fromUtf8(c.caption));
      // arg turns granted into 0 or 1, so the two passes type different texts and the granted one
      // cannot pass on a text left by the other.
      const QString typed = QStringLiteral("[大写金额]=[金额] ' %1").arg(granted);
      e.RichTextBox1->SetText(typed);
      if (!granted) replies_.Push(ui::vbOK);
      e.BtnOK->click();
      EXPECT_EQ(Stored(QString::fromUtf8(c.stored)), granted ? typed : before);
      EXPECT_EQ(e.isVisible(), !granted);
      EXPECT_EQ(e.RichTextBox1->Text(), typed);
      if (!granted) {
        // mid(5) cuts off the five characters 票据设计_ and leaves the name of the right that the
        // warning must contain.
        EXPECT_TRUE(replies_.LastRequest().prompt.contains(QString::fromUtf8(c.right).mid(5)));
      }
    }
  }
}

// An unchanged text closes without a question. After a change, Cancel in the question keeps the
// editor open and No closes it without storing, which the last query confirms.
TEST_F(FormulaEditorTest, CancelAsksOnlyAfterAChange) {
  const QString stored = Stored(QStringLiteral("SELECT 模板公式 FROM 票据模板表 WHERE 票据模板名称='银行支票'"));
  Frm票据打印_模板公式& e = Show(QStringLiteral("模板公式"));
  EXPECT_EQ(e.RichTextBox1->Text(), stored);
  e.BtnCancel->click();
  EXPECT_TRUE(replies_.Requests().isEmpty());
  EXPECT_FALSE(e.DialogResult);
  Show(QStringLiteral("模板公式"));
  e.RichTextBox1->SetText(QStringLiteral("[金额] = 1"));
  replies_.Push(ui::vbCancel);
  e.BtnCancel->click();
  EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("是否保存对数据更改？"));
  EXPECT_TRUE(e.isVisible());
  replies_.Push(ui::vbNo);
  e.BtnCancel->click();
  EXPECT_FALSE(e.isVisible());
  EXPECT_FALSE(e.DialogResult);
  EXPECT_EQ(Stored(QStringLiteral("SELECT 模板公式 FROM 票据模板表 WHERE 票据模板名称='银行支票'")), stored);
}

TEST_F(FormulaEditorTest, ExportProposesTheCaptionAndAFailedImportSaysSo) {
  Frm票据打印_模板公式& e = Show(QStringLiteral("运行代码 - 收款人"));
  e.RichTextBox1->SetText(QStringLiteral("金额 = 1"));
  const QString path = dir_.filePath(QStringLiteral("导出.rtf"));
  // Replies are queued for both dialogs of an export: the path for the file dialog, then OK for
  // the message about the result.
  replies_.PushFile(path);
  replies_.Push(ui::vbOK);
  e.ContextCommand(QStringLiteral("导出"));
  EXPECT_EQ(replies_.Requests()[0].fileName, QStringLiteral("运行代码 - 收款人"));
  EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("导出\"%1\"成功！").arg(path));
  const QString nowhere = dir_.filePath(QStringLiteral("没有这个文件夹/导出.rtf"));
  replies_.PushFile(nowhere);
  replies_.Push(ui::vbOK);
  e.ContextCommand(QStringLiteral("导出"));
  EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("导出\"%1\"失败！").arg(nowhere));
  // Emptied first, so the text seen after the import can only come from the file.
  e.RichTextBox1->SetText(QString());
  replies_.PushFile(path);
  e.ContextCommand(QStringLiteral("导入"));
  EXPECT_EQ(e.RichTextBox1->Text(), QStringLiteral("金额 = 1"));
  const QString missing = dir_.filePath(QStringLiteral("没有.rtf"));
  replies_.PushFile(missing);
  replies_.Push(ui::vbOK);
  e.ContextCommand(QStringLiteral("导入"));
  EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("导入\"%1\"失败！").arg(missing));
  // A failed import leaves the text as it was.
  EXPECT_EQ(e.RichTextBox1->Text(), QStringLiteral("金额 = 1"));
}

}  // namespace
}  // namespace designer
