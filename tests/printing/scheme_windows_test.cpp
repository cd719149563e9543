// The print-scheme list and wizard, driven as a user would; the calibration page measured.

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "elements/choice/combo_box.h"
#include "platform/print/printer.h"
#include "platform/ui/scripted_replies.h"
#include "platform/ui/tree_view.h"
#include "printing/print_scheme_windows.h"
#include "printing/print_schemes.h"
#include "printing/printing_fixture.h"

namespace {

using printing::Frm系统管理_打印方案;
using Wizard = printing::Frm系统管理_打印方案_子项;

class SchemeWindows : public ::testing::Test, public printing_test::PrintingFixture {
 protected:
  // TestPrinted is static and outlives the wizard that set it. Left true by one test, it would
  // silence the question about the calibration page in the next, whose scripted answer would then
  // go unused.
  void SetUp() override { Wizard::TestPrinted = false; }
  void TearDown() override { Wizard::TestPrinted = false; }

  // Runs the wizard to its last page with the printer and distances given, then finishes.
  void Finish(Wizard& wizard, const QString& printer, const QString& top, const QString& left) {
    wizard.show();
    QCoreApplication::processEvents();
    // FindItem gives a negative index when the printer is not listed. The wizard then keeps
    // whatever it had selected by itself, which the test with no printer at all relies on.
    const int index = wizard.SComboBox1->FindItem(0, printer, true);
    if (index >= 0) wizard.SComboBox1->SetListIndex(int16_t(index));
    // The pages are numbered from 0, so four steps lead from the first page to index 4, the one
    // with the two distance boxes. The fifth NextStep, after the boxes are filled, finishes the
    // wizard or is refused.
    for (int i = 0; i < 4; ++i) wizard.NextStep();
    wizard.TopEdit->setText(top);
    wizard.LeftEdit->setText(left);
    wizard.NextStep();
  }
  // Adds a scheme through the wizard; the empty second argument means no existing scheme is being
  // modified. The answer has to be queued before Finish, because the question comes up inside its
  // last NextStep. The replies live only for this call, so a test that needs answers of its own
  // makes its own object.
  void Create(const QString& printer, const QString& top, const QString& left) {
    ui::ScriptedReplies replies;
    replies.Push(ui::vbYes);  // go on without a calibration page
    Wizard wizard(QStringLiteral("添加打印方案"), QString());
    Finish(wizard, printer, top, left);
  }
  static void Shot(QWidget& window, const QString& name) {
    // Lets pending show, layout and paint events run before the picture is taken. The result of
    // saving is not checked: the pictures are for looking at, and no test depends on them.
    QTest::qWait(20);
    QDir().mkpath(QStringLiteral(VD_TEST_OUTPUT_DIR));
    window.grab().save(QDir(QStringLiteral(VD_TEST_OUTPUT_DIR)).filePath(name));
  }
};

TEST_F(SchemeWindows, AnEmptyTableListsNothingAndTheFirstSchemeIsTheDefault) {
  Frm系统管理_打印方案 list;
  list.show();
  // Modify and delete act on a selected scheme, so with no rows both buttons must be off.
  EXPECT_TRUE(list.TreeView1->Nodes().isEmpty());
  EXPECT_FALSE(list.BtnModify->isEnabled());
  EXPECT_FALSE(list.BtnDel->isEnabled());
  Create(QStringLiteral("票据机"), QStringLiteral("4.5"), QStringLiteral("0"));
  const auto schemes = printing::ListSchemes(Db());
  // An ASSERT, since going on after a wrong count would index an empty vector.
  ASSERT_EQ(schemes.size(), 1u);
  EXPECT_TRUE(schemes[0].isDefault);
  EXPECT_DOUBLE_EQ(schemes[0].top, 4.5);
  EXPECT_DOUBLE_EQ(schemes[0].left, 0);
}

TEST_F(SchemeWindows, TheNewestSchemeBecomesTheDefaultAndModifyingKeepsIt) {
  Create(QStringLiteral("票据机"), QStringLiteral("8"), QStringLiteral("14"));
  Create(QStringLiteral("激光机"), QStringLiteral("5"), QStringLiteral("6"));
  Frm系统管理_打印方案 list;
  list.show();
  ASSERT_EQ(list.TreeView1->Nodes().size(), 2);
  // Picture 2 marks the default scheme and picture 1 any other. The printer added last has taken
  // the mark over from the first.
  EXPECT_EQ(list.TreeView1->Image(list.TreeView1->Node(QStringLiteral("票据机"))), 1);
  EXPECT_EQ(list.TreeView1->Image(list.TreeView1->Node(QStringLiteral("激光机"))), 2);
  // Counting in the table catches a second row still flagged as default, which the pictures alone
  // might hide.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT Count(ID) FROM 打印方案表 WHERE 默认=True")), 1);

  // Modify the first printer's scheme: only the distances change.
  list.NodeClick(list.TreeView1->Node(QStringLiteral("票据机")));
  EXPECT_EQ(list.LblTop->text(), QStringLiteral("8mm"));
  EXPECT_EQ(list.LblLeft->text(), QStringLiteral("14mm"));
  ui::ScriptedReplies replies;
  // Creating the schemes printed no calibration page, so TestPrinted is still false and finishing
  // a modification asks the same question.
  replies.Push(ui::vbYes);
  Wizard wizard(QStringLiteral("修改打印方案"), QStringLiteral("票据机"));
  wizard.show();
  QCoreApplication::processEvents();
  // Checked before Finish runs, because Finish selects the printer itself and would cover up a
  // wizard that opened on the wrong one.
  EXPECT_EQ(wizard.SComboBox1->Text(), QStringLiteral("票据机"));
  Finish(wizard, QStringLiteral("票据机"), QStringLiteral("1.5"), QStringLiteral("12"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 顶边距 FROM 打印方案表 WHERE 打印机名称='票据机'")), 1.5);
  // Creating a scheme makes it the default, but modifying one does not: 票据机 had lost the flag to
  // 激光机 and must not win it back here.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 默认 FROM 打印方案表 WHERE 打印机名称='票据机'")), 0);
  // 上 is a column apart from 顶边距: it reads 567 although the margin just written is 1.5.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 上 FROM 打印方案表 WHERE 打印机名称='票据机'")), 567);
}

// The margins the list shows, and so those 修  改 starts from, are the selected scheme's however it
// was selected: by the keys, on opening, after the wizard has written a scheme.
TEST_F(SchemeWindows, TheMarginsShownAndModifiedAreTheSelectedSchemes) {
  Create(QStringLiteral("票据机"), QStringLiteral("8"), QStringLiteral("14"));
  Create(QStringLiteral("激光机"), QStringLiteral("5"), QStringLiteral("6"));
  Frm系统管理_打印方案 list;
  list.show();
  QCoreApplication::processEvents();
  // The list opens on its first row, not on the default, which is 激光机 as the scheme created last.
  // Its margins must show without a click.
  EXPECT_EQ(list.TreeView1->currentItem(), list.TreeView1->Node(QStringLiteral("票据机")));
  EXPECT_EQ(list.LblTop->text(), QStringLiteral("8mm"));
  // A key press moves the current item without the test calling NodeClick, so the labels have to
  // follow the selection itself.
  QTest::keyClick(list.TreeView1, Qt::Key_Down);
  ASSERT_EQ(list.TreeView1->currentItem(), list.TreeView1->Node(QStringLiteral("激光机")));
  EXPECT_EQ(list.LblTop->text(), QStringLiteral("5mm"));
  EXPECT_EQ(list.LblLeft->text(), QStringLiteral("6mm"));

  // 修  改 opens the wizard on the selected printer with its margins; finishing it as it stands
  // writes them back unchanged.
  QString printer, top, left;
  // Stands for a calibration page already printed. Without it the last step would ask a question,
  // and the replies below hold no answer.
  Wizard::TestPrinted = true;
  // ModifyScheme does not return until its modal wizard closes, so the steps inside it must be
  // scheduled beforehand. The timer fires once the wizard's own event loop runs, and the captured
  // locals are still alive then because this function is waiting in that call.
  QTimer::singleShot(0, [&] {
    auto* wizard = dynamic_cast<Wizard*>(QApplication::activeModalWidget());
    // In a lambda this leaves only the lambda. The three strings then stay empty and the
    // comparisons after ModifyScheme fail as well.
    ASSERT_NE(wizard, nullptr);
    printer = wizard->SComboBox1->Text();
    top = wizard->TopEdit->text();
    left = wizard->LeftEdit->text();
    // Four steps to the distances page and a fifth to finish, with nothing typed, so what gets
    // written is what the wizard loaded.
    for (int i = 0; i < 5; ++i) wizard->NextStep();
    if (wizard->isVisible()) wizard->reject();  // refused: the test goes on to say why
  });
  const ui::ScriptedReplies replies;  // a refusal fails the test instead of waiting for an answer
  list.ModifyScheme();
  EXPECT_EQ(printer, QStringLiteral("激光机"));
  EXPECT_EQ(top, QStringLiteral("5"));
  EXPECT_EQ(left, QStringLiteral("6"));
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 顶边距 FROM 打印方案表 WHERE 打印机名称='激光机'")), 5);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 左边距 FROM 打印方案表 WHERE 打印机名称='激光机'")), 6);
  // Back in the list, the first scheme is selected again and its margins shown.
  EXPECT_EQ(list.TreeView1->currentItem(), list.TreeView1->Node(QStringLiteral("票据机")));
  EXPECT_EQ(list.LblTop->text(), QStringLiteral("8mm"));
}

TEST_F(SchemeWindows, TheMarginBoxesAreNamedByTheirCaptions) {
  Wizard wizard(QStringLiteral("添加打印方案"), QString());
  wizard.show();
  // Asks for the name that assistive tools such as screen readers are given, which must be the
  // visible caption, unit and colon included.
  const auto name = [](QWidget* widget) { return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name); };
  EXPECT_EQ(name(wizard.TopEdit), QStringLiteral("顶边距(mm)："));
  EXPECT_EQ(name(wizard.LeftEdit), QStringLiteral("左边距(mm)："));
}

// A newcomer who has not measured yet finds the two boxes at 10, the value that shifts nothing,
// with a word beside them saying so; finishing as shown prints bills where they were drawn.
TEST_F(SchemeWindows, TheBoxesStartAtTheValueThatPrintsWhereDrawnAndSaySo) {
  Wizard wizard(QStringLiteral("添加打印方案"), QString());
  wizard.show();
  QCoreApplication::processEvents();
  const int index = wizard.SComboBox1->FindItem(0, QStringLiteral("票据机"), true);
  ASSERT_GE(index, 0);
  wizard.SComboBox1->SetListIndex(int16_t(index));
  for (int i = 0; i < 4; ++i) wizard.NextStep();
  // The label search below looks at the current page only, so being on the wrong page has to stop
  // the test here.
  ASSERT_EQ(wizard.ShowPic->currentIndex(), 4);
  EXPECT_EQ(wizard.TopEdit->text(), QStringLiteral("10"));
  EXPECT_EQ(wizard.LeftEdit->text(), QStringLiteral("10"));
  // The up-downs hold a value of their own beside the text in the boxes, so the two are checked
  // separately.
  EXPECT_EQ(wizard.HUpDown->value(), 10);
  EXPECT_EQ(wizard.UpDown1->value(), 10);
  const QLabel* said = nullptr;
  // Searching only the current page keeps a hint placed on some other page from passing.
  for (const QLabel* label : wizard.ShowPic->currentWidget()->findChildren<QLabel*>())
    if (label->text().contains(QStringLiteral("按模板上画的位置打印"))) said = label;
  ASSERT_NE(said, nullptr);
  EXPECT_TRUE(said->isVisible());
  EXPECT_TRUE(said->text().startsWith(QStringLiteral("填 10 时")));
  // heightForWidth is the height the wrapped text needs at the label's present width; a lower
  // label would cut off its last lines.
  EXPECT_GE(said->height(), said->heightForWidth(said->width())) << "nothing clipped";
  Shot(wizard, QStringLiteral("scheme_wizard_start_values.png"));
  ui::ScriptedReplies replies;
  replies.Push(ui::vbYes);  // go on without a calibration page
  wizard.NextStep();
  const auto schemes = printing::ListSchemes(Db());
  ASSERT_EQ(schemes.size(), 1u);
  EXPECT_DOUBLE_EQ(schemes[0].top, 10);
  EXPECT_DOUBLE_EQ(schemes[0].left, 10);
}

TEST_F(SchemeWindows, ThePopupMakesADefaultAndDeletingTheDefaultLeavesNone) {
  Create(QStringLiteral("票据机"), QStringLiteral("8"), QStringLiteral("14"));
  Create(QStringLiteral("激光机"), QStringLiteral("5"), QStringLiteral("6"));
  Frm系统管理_打印方案 list;
  list.show();
  // SetDefaultSelected works on the current item, so the selection has to be made first. 激光机 is
  // the default at this point, having been created last.
  list.TreeView1->setCurrentItem(list.TreeView1->Node(QStringLiteral("票据机")));
  list.SetDefaultSelected();
  EXPECT_EQ(list.TreeView1->Image(list.TreeView1->Node(QStringLiteral("票据机"))), 2);
  EXPECT_EQ(list.TreeView1->Image(list.TreeView1->Node(QStringLiteral("激光机"))), 1);
  // A true 默认 reads back as -1 through Scalar and a false one as 0, hence -1 here and not 1.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT 默认 FROM 打印方案表 WHERE 打印机名称='票据机'")), -1);
  Shot(list, QStringLiteral("print_schemes.png"));

  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  // Asks before deleting, so its answer must already be queued; vbOK confirms.
  list.DeleteSelected();
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("确定删除\"票据机\"打印方案吗？"));
  EXPECT_EQ(list.TreeView1->Nodes().size(), 1);
  // One scheme is left, yet none is the default: deleting the default promotes no other.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT Count(ID) FROM 打印方案表 WHERE 默认=True")), 0);
  replies.Push(ui::vbOK);
  list.TreeView1->setCurrentItem(list.TreeView1->Nodes().first());
  list.DeleteSelected();
  // With the last scheme gone the window is back in the state it has when opened on an empty
  // table.
  EXPECT_FALSE(list.BtnModify->isEnabled());
  EXPECT_FALSE(list.BtnDel->isEnabled());
}

// One case: what is typed into the two boxes and the single message expected. Plain pointers to
// UTF-8 literals keep Qt objects out of the test registration; the test converts them with
// fromUtf8.
struct Refusal {
  const char* top;
  const char* left;
  const char* message;
};

// SchemeWindows already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class SchemeRefusals : public SchemeWindows, public ::testing::WithParamInterface<Refusal> {};

// The refusal is the one message: the question about the test print never comes before it.
TEST_P(SchemeRefusals, BadDistancesKeepTheWizardOnItsLastPage) {
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  Wizard wizard(QStringLiteral("添加打印方案"), QString());
  Finish(wizard, QStringLiteral("票据机"), QString::fromUtf8(GetParam().top), QString::fromUtf8(GetParam().left));
  // TestPrinted is false, so the question about the test print would be due as well. A count of
  // exactly one shows the distances are checked before it is asked.
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.LastRequest().prompt, QString::fromUtf8(GetParam().message));
  // A refusal must leave the user on the page where the entry can be corrected, with nothing
  // written to the table.
  EXPECT_EQ(wizard.ShowPic->currentIndex(), 4);
  EXPECT_TRUE(printing::ListSchemes(Db()).empty());
}

// Each case pairs one bad box with a valid 3 in the other, so the message has to name the box at
// fault. 100.5 lies just past the upper limit.
INSTANTIATE_TEST_SUITE_P(Cases, SchemeRefusals,
                         ::testing::Values(Refusal{"", "3", "顶边距非数字或为空！"}, Refusal{"abc", "3", "顶边距非数字或为空！"},
                                           Refusal{"3", "", "左边距非数字或为空！"},
                                           // An exponent is no number: never 1000 mm.
                                           Refusal{"1e3", "3", "顶边距非数字或为空！"},
                                           // The up-downs run from 0 to 100: typing takes no more.
                                           Refusal{"-5", "3", "“顶边距”须在 0 到 100 之间。"},
                                           Refusal{"3", "100.5", "“左边距”须在 0 到 100 之间。"}));

TEST_F(SchemeWindows, AnEmptyPrinterIsRefused) {
  print::Printer::Current().DeviceName.clear();  // nothing is preselected
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  Wizard wizard(QStringLiteral("添加打印方案"), QString());
  // Both distances are valid, which leaves the printer as the only ground for refusal. Five
  // NextStep calls bring one message, so the earlier pages do not each insist on a printer.
  Finish(wizard, QString(), QStringLiteral("3"), QStringLiteral("3"));
  EXPECT_TRUE(wizard.SComboBox1->Text().isEmpty());
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("请选择打印机！"));
  EXPECT_TRUE(printing::ListSchemes(Db()).empty());
}

TEST_F(SchemeWindows, WithoutACalibrationPageTheWizardAsksAndNoStaysOnTheLastPage) {
  ui::ScriptedReplies replies;
  replies.Push(ui::vbNo);
  Wizard wizard(QStringLiteral("添加打印方案"), QString());
  Finish(wizard, QStringLiteral("票据机"), QStringLiteral("3"), QStringLiteral("3"));
  EXPECT_TRUE(replies.LastRequest().prompt.startsWith(QStringLiteral("系统检测到尚未进行打印测试")));
  EXPECT_EQ(wizard.ShowPic->currentIndex(), 4);
  // The button reads 完成 on the last page only; going back one page must restore 下一步, as checked
  // below.
  EXPECT_EQ(wizard.BtnNextStep->text(), QStringLiteral("完成"));
  wizard.PreStep();
  EXPECT_EQ(wizard.ShowPic->currentIndex(), 3);
  EXPECT_TRUE(wizard.BtnTest->isVisible());
  EXPECT_EQ(wizard.BtnNextStep->text(), QStringLiteral("下一步"));
}

TEST_F(SchemeWindows, TheCalibrationPageDrawsItsLinesTenMillimetresFromTheOrigin) {
  Wizard wizard(QStringLiteral("添加打印方案"), QString());
  wizard.show();
  QCoreApplication::processEvents();
  wizard.SComboBox1->SetListIndex(int16_t(wizard.SComboBox1->FindItem(0, QStringLiteral("票据机"), true)));
  // Three steps reach index 3, the page that carries the test button.
  for (int i = 0; i < 3; ++i) wizard.NextStep();
  Shot(wizard, QStringLiteral("scheme_wizard.png"));
  wizard.Test();
  EXPECT_TRUE(Wizard::TestPrinted);
  // Test makes the printer chosen in the wizard the current one, and the single job below shows
  // that it printed exactly once.
  EXPECT_EQ(print::Printer::Current().DeviceName, QStringLiteral("票据机"));
  ASSERT_EQ(Jobs().size(), 1);
  // The page is rendered at 10 pixels a millimetre, so the default slack of 0.1 mm in the checks
  // below allows one pixel either way.
  const QImage page = printing_test::PdfPage(Jobs()[0], 0, QStringLiteral("calibration_page.png"));
  EXPECT_TRUE(printing_test::DarkNear(page, 10, 30));    // the left line, x 10 mm, y 20 to 39.9
  EXPECT_TRUE(printing_test::DarkNear(page, 30, 10));    // the top line, y 10 mm, x 20 to 39.9
  // No slack here: three pixels to the right of the line the page must already be white, which
  // bounds the line's thickness.
  EXPECT_FALSE(printing_test::DarkNear(page, 10.3, 30, 0));
  // The lines end at 39.9 mm, so 41 lies beyond their ends even with the slack.
  EXPECT_FALSE(printing_test::DarkNear(page, 10, 41));
  EXPECT_FALSE(printing_test::DarkNear(page, 41, 10));
  const auto words = printing_test::PdfWords(Jobs()[0]);
  ASSERT_FALSE(words.empty());
  // The text starts 1600 twips from the left edge; at about 56.7 twips a millimetre that is 28.2
  // mm.
  EXPECT_NEAR(words.front().xMin, 1600 / 56.7, 0.1);
}

TEST_F(SchemeWindows, AFailedCalibrationPageLeavesTestPrintedFalse) {
  // Replaces the fixture's printers with one that writes into a folder nobody creates, so the job
  // cannot be saved. This must happen before the wizard is built, as it opens on the current
  // printer.
  print::InstallStandInPrinters({QStringLiteral("票据机")}, Folder() + QStringLiteral("/missing"));
  Wizard wizard(QStringLiteral("添加打印方案"), QString());
  wizard.show();
  QCoreApplication::processEvents();
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  wizard.Test();
  EXPECT_FALSE(Wizard::TestPrinted);
  // The failure message has to name the printer in quotes, so the user knows which one to look at.
  EXPECT_TRUE(replies.LastRequest().prompt.contains(QStringLiteral("\"票据机\"")));
}

}  // namespace
