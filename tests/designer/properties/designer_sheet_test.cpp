// The property grid in the designer window: a click on one element shows its sheet, a click on
// empty canvas or a selection of several empties it, the name list's entry picks the row, and
// an edit in the grid reaches the row, the control and the saved template.

#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include "designer/dialogs/formula_editor_dialog.h"
#include "designer/window/designer_test_fixture.h"
#include "sheet_test_support.h"
#include "platform/automation/byte_array.h"
#include "platform/system/program_folder.h"
#include "platform/ui/command_bar_control.h"
#include "platform/ui/property_grid.h"
#include "platform/ui/task_panel.h"

namespace designer {
namespace {

// Each test starts with a freshly opened cheque template in a shown window. The tests act through
// canvas clicks, the name list or the grid, then compare three places that must agree: the grid's
// item, the pending row in rsctl and, after a save, the database.
class DesignerSheetTest : public DesignerWindowTest {
protected:
  void SetUp() override {
    DesignerWindowTest::SetUp();
    system_layer::SetProgramFolder(QStringLiteral(VD_SOURCE_DIR "/resources"));
    window_ = OpenDesigner(QStringLiteral("票据设计 - 银行支票"));
    // Qt reports a child as visible only while its window is shown, and several tests check
    // isVisible().
    window_->show();
  }
  // A press and a drag that ends on the same point, so the element is selected without being
  // moved.
  void Click(QPoint at, int shift = 0) {
    Press(*window_, at, shift);
    DragTo(*window_, at);
  }
  // Looked up on every call and null while the pane holds no grid, which is why Name() checks it
  // first; Item() does not, and needs a grid.
  ui::PropertyGrid* Grid() const { return window_->PropertyPane->findChild<ui::PropertyGrid*>(); }
  // The name is the first item of the first category, both counted from 1. An emptied sheet gives
  // an empty string.
  QString Name() const {
    ui::PropertyItem* display = Grid() ? Grid()->Category(1) : nullptr;
    return display ? display->Item(1)->ShownText() : QString();
  }
  // Captions in the sheet carry two leading spaces, added here so that tests can pass the bare
  // text. The first match over all categories wins, and null means the sheet has no such item.
  ui::PropertyItem* Item(const QString& caption) const {
    for (int c = 1; c <= Grid()->CategoryCount(); ++c)
      for (int i = 1; i <= Grid()->Category(c)->Count(); ++i)
        if (Grid()->Category(c)->Item(i)->Caption() == "  " + caption) return Grid()->Category(c)->Item(i);
    return nullptr;
  }

  // Reads the row the recordset stands on, including edits not saved yet, so the element under
  // test must be the selected one.
  automation::Variant Pending(const char* column) const {
    return window_->rsctl->Fields().Item(QString::fromUtf8(column)).Value();
  }
  // The code editor, once it is shown: what it was opened with, then `answer` on it.
  void AnswerCodeEditor(const std::function<void(Frm票据打印_模板公式&)>& answer) {
    // Pressing the item's button does not return until the editor is closed, so the answer has to
    // be queued before the press. The timer fires from the event loop that runs while the editor
    // is open, and `answer` must close it or the test hangs.
    QTimer::singleShot(0, [this, answer] {
      Frm票据打印_模板公式& editor = Frm票据打印_模板公式::Instance();
      editorSeen_ = editor.windowTitle() + '|' + editor.Tname + '|' + editor.RichTextBox1->Text();
      answer(editor);
    });
  }

  Frm票据打印_票据设计* window_ = nullptr;
  QString editorSeen_;
};

TEST_F(DesignerSheetTest, AClickOnAnElementFillsTheSheetAndEmptyCanvasEmptiesIt) {
  Click({200, 110});
  EXPECT_EQ(window_->ComboBox1->currentText(), QStringLiteral("收款人"));
  ASSERT_NE(Grid(), nullptr);
  EXPECT_EQ(Name(), QStringLiteral("收款人"));
  EXPECT_GE(Grid()->CategoryCount(), 5);
  EXPECT_TRUE(Grid()->isVisible());

  // A point with no element under it.
  Click({50, 300});
  EXPECT_EQ(Grid()->CategoryCount(), 0);

  Click({200, 110});
  Click({700, 150}, 1);  // a second element: several selected, the task panel instead
  EXPECT_EQ(window_->ComboBox1->currentText(), QStringLiteral("<无>"));
  EXPECT_EQ(Grid()->CategoryCount(), 0);
  EXPECT_FALSE(window_->TaskPanel1->isHidden());
}

TEST_F(DesignerSheetTest, TheThirdEntryOfTheNameListShowsTheThirdRow) {
  // Entry 0 is "<无>", so entry 3 belongs to the third row and no offset is needed between list and
  // rows.
  window_->ComboBox1->setCurrentIndex(3);
  const QString third = window_->ComboBox1->itemText(3);
  EXPECT_EQ(Name(), third);
  EXPECT_EQ(window_->rsctl->Fields().Item(QStringLiteral("控件名称")).Value().toString(), third);
  // Checks the same row independently of the list: from the first row, two steps on is the third.
  window_->rsctl->MoveFirst();
  window_->rsctl->Move(2);
  EXPECT_EQ(window_->rsctl->Fields().Item(QStringLiteral("控件名称")).Value().toString(), third);
  window_->ComboBox1->setCurrentIndex(0);
  EXPECT_EQ(Grid()->CategoryCount(), 0);
}

TEST_F(DesignerSheetTest, TickingPrintedIsSavedAndReopened) {
  Click({200, 110});
  ui::PropertyItem* printed = Item(QStringLiteral("是否打印"));
  ASSERT_NE(printed, nullptr);
  // The tick is shown as icon 0 or 1. The test takes whichever the template has and expects the
  // other, so it does not depend on the stored default.
  const int before = printed->Button(1).IconIndex;
  Grid()->PressButton(printed, 1);
  EXPECT_EQ(printed->Button(1).IconIndex, before ? 0 : 1);
  EXPECT_TRUE(window_->Modified);
  // The reply has to be queued before the save, which asks for it while it runs.
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);  // "保存成功！"
  window_->SaveCommand();
  // Read from the database and not from rsctl, which would show the edit even if nothing had been
  // stored.
  const auto row = account_->Execute(QStringLiteral("SELECT p是否打印 FROM 模板明细表 WHERE 控件名称='收款人'"));
  EXPECT_EQ(int(row->Fields().Item(0).Value().toDouble()), before ? 0 : 1);

  // `printed` belonged to the deleted window's grid and must not be used from here on; the item is
  // looked up again below.
  delete window_;  // reopened, the sheet shows what was saved
  window_ = OpenDesigner(QStringLiteral("票据设计 - 银行支票"));
  window_->show();
  Click({200, 110});
  ASSERT_NE(Item(QStringLiteral("是否打印")), nullptr);
  EXPECT_EQ(Item(QStringLiteral("是否打印"))->Button(1).IconIndex, before ? 0 : 1);

  // QPixmap::save does not create folders, so the output folder is made first.
  QDir().mkpath(QStringLiteral(VD_TEST_OUTPUT_DIR));
  window_->grab().save(QStringLiteral(VD_TEST_OUTPUT_DIR "/designer_property_sheet.png"));
}

TEST_F(DesignerSheetTest, ARenameReselectsTheElementUnderItsNewName) {
  Click({200, 110});
  ui::PropertyItem* name = Item(QStringLiteral("名称"));
  Grid()->Commit(name, QStringLiteral("受款人"));
  EXPECT_EQ(window_->ComboBox1->currentText(), QStringLiteral("受款人"));
  // The control on the canvas is named after the element with "_Name" added, so a rename has to
  // rename the control too, leaving none under the old name.
  EXPECT_NE(window_->BackPic->findChild<QWidget*>(QStringLiteral("受款人_Name")), nullptr);
  EXPECT_EQ(window_->BackPic->findChild<QWidget*>(QStringLiteral("收款人_Name")), nullptr);
  EXPECT_EQ(Name(), QStringLiteral("受款人"));
  // Leaving the element and clicking it again fills the sheet anew, which shows that the canvas
  // leads to the renamed row.
  Click({50, 300});
  Click({200, 110});
  EXPECT_EQ(window_->ComboBox1->currentText(), QStringLiteral("受款人"));
  EXPECT_EQ(Name(), QStringLiteral("受款人"));
}

TEST_F(DesignerSheetTest, PickingAnItemOfTheSheetHidesTheNudgeButtons) {
  Click({200, 110});
  ASSERT_TRUE(window_->MovePic->isVisible());
  Grid()->Select(Item(QStringLiteral("宽度")));
  EXPECT_FALSE(window_->MovePic->isVisible());
}

TEST_F(DesignerSheetTest, AScriptThroughTheCodeEditorIsStoredOnlyOnOK) {
  Click({200, 110});
  ui::PropertyItem* script = Item(QStringLiteral("运行代码"));
  ASSERT_NE(script, nullptr);
  const QString before = script->Value().toString();
  // Cleared so that the check after Cancel sees only what the editor did.
  window_->Modified = false;
  AnswerCodeEditor([](Frm票据打印_模板公式& editor) { editor.BtnCancel->click(); });
  Grid()->PressButton(script, 0);
  // The editor gets the element and item in its title, the template's name, and the script as it
  // was stored.
  EXPECT_EQ(editorSeen_, QStringLiteral("收款人 - 运行代码|银行支票|") + before);
  EXPECT_EQ(Pending("运行代码").toString(), before);
  EXPECT_FALSE(window_->Modified);

  AnswerCodeEditor([](Frm票据打印_模板公式& editor) {
    editor.RichTextBox1->SetText(QStringLiteral("收款人 = \"张三\""));
    editor.BtnOK->click();
  });
  Grid()->PressButton(script, 0);
  EXPECT_EQ(Pending("运行代码").toString(), QStringLiteral("收款人 = \"张三\""));
  EXPECT_EQ(script->Value().toString(), QStringLiteral("收款人 = \"张三\""));
  EXPECT_TRUE(window_->Modified);
}

// A drop-down drawn on the bill gets an icon through the answered file dialog, loses it again
// with Delete, and a picture element takes a file the same way; the designer is pictured after.
TEST_F(DesignerSheetTest, PicturesThroughTheFileDialogAndDeleteOnAButtonPicture) {
  QTemporaryDir files;
  const QString ico = files.filePath(QStringLiteral("按钮.ico"));
  const QString png = files.filePath(QStringLiteral("印章.png"));
  ASSERT_TRUE(properties::testing::SavePicture(ico, "ICO", Qt::red));
  ASSERT_TRUE(properties::testing::SavePicture(png, "PNG", Qt::red, {64, 64}));

  // Drawing leaves the new element selected, so its sheet is shown without a click.
  Draw(*window_, QStringLiteral("下拉框"), {230, 214}, {570, 240});
  ASSERT_EQ(window_->ComboBox1->currentText(), QStringLiteral("下拉框0"));
  ui::PropertyItem* button = Item(QStringLiteral("按钮图像"));
  ASSERT_NE(button, nullptr);
  {
    // Each dialog gets its own scope, so the request count and the last request belong to that
    // step alone.
    ui::ScriptedReplies replies;
    replies.PushFile(ico);
    Grid()->Edit(button);
    ASSERT_EQ(replies.Requests().size(), 1);
  }
  EXPECT_FALSE(Pending("MImage").isNull());
  EXPECT_FALSE(Item(QStringLiteral("按钮图像"))->Value().value<QImage>().isNull());

  // Key presses go to the selected item. It is looked up again instead of reusing `button`, since
  // an edit may have filled the sheet anew.
  Grid()->Select(Item(QStringLiteral("按钮图像")));
  {
    ui::ScriptedReplies replies;
    replies.Push(ui::vbCancel);
    // Cleared after the icon was set, so that a refused Delete can be seen to leave the template
    // unmodified.
    window_->Modified = false;
    Grid()->KeyDown(46, 0);
    EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("确定删除按钮图像吗?"));
    EXPECT_FALSE(Pending("MImage").isNull());
    EXPECT_FALSE(window_->Modified);
  }
  {
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    Grid()->KeyDown(46, 0);
    EXPECT_TRUE(Pending("MImage").isNull());
    EXPECT_TRUE(window_->Modified);
    EXPECT_TRUE(Item(QStringLiteral("按钮图像"))->Value().value<QImage>().isNull());
  }

  Draw(*window_, QStringLiteral("图片"), {620, 240}, {700, 300});
  ASSERT_EQ(window_->ComboBox1->currentText(), QStringLiteral("图片0"));
  // The way the picture is linked is chosen before the file; with this choice the row takes the
  // picture itself, as the checks on MT1 and MImage show.
  Grid()->Commit(Item(QStringLiteral("连接模式")), 1);
  {
    ui::ScriptedReplies replies;
    replies.PushFile(png);
    Grid()->PressButton(Item(QStringLiteral("图片路径")), 0);
    ASSERT_EQ(replies.Requests().size(), 1);
  }
  EXPECT_EQ(Pending("MT1").toString(), QStringLiteral("嵌入图片"));
  QFile file(png);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The row must hold the file byte for byte; a picture decoded and encoded again could look the
  // same and still fail here.
  EXPECT_EQ(automation::BytesFromVariant(Pending("MImage")).value_or(QByteArray()), file.readAll());

  QDir().mkpath(QStringLiteral(VD_TEST_OUTPUT_DIR));
  window_->grab().save(QStringLiteral(VD_TEST_OUTPUT_DIR "/designer_property_editor.png"));
}

}  // namespace
}  // namespace designer
