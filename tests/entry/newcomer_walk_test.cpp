// A newcomer's bill from end to end under the offscreen platform, as the user meets it: the login
// to the first account set, a double click on 银行支票 in the library, typing the payee and the
// amount with Tab between them, 保存, 新开票 and a second bill, 退出; then the stored-bill
// window (played until it is built) opens the second bill, 上一 steps back to the first and
// 打印 sends it to a printer that writes PDF. Screenshots go to the build's test output folder.
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "elements/money_box.h"
#include "elements/text_box.h"
#include "elements/text_editor.h"
#include "entry/bill_entry_opener.h"
#include "entry_fixture.h"
#include "frame/account_path.h"
#include "frame/login_window.h"
#include "frame/mdi_frame.h"
#include "library/main_frm.h"
#include "library/thumbnail_surface.h"
#include "library/window_openers.h"
#include "platform/data/recordset.h"
#include "platform/print/paper_forms.h"
#include "platform/print/printer.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/scripted_replies.h"
#include "printing/frm_preview.h"
#include "printing/printing_fixture.h"

namespace entry_test {
namespace {

using automation::Variant;

void Screenshot(QWidget* window, const char* name) {
  QDir().mkpath(QStringLiteral(VD_TEST_OUTPUT_DIR));
  window->grab().save(QDir(QStringLiteral(VD_TEST_OUTPUT_DIR)).filePath(QString::fromUtf8(name)));
}

// The user clicks into a text box, clears it and types; Chinese characters come as an input
// method commits them.
void TypeInto(elements::STextBox* box, const QString& text) {
  box->Text1()->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(box->Text1(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(box->Text1(), Qt::Key_Backspace);
  for (const QChar c : text) {
    if (c.unicode() < 0x80 && c.isLetterOrNumber()) {
      QTest::keyClick(box->Text1(), char(c.unicode()));
    } else {
      QInputMethodEvent commit;
      commit.setCommitString(QString(c));
      QApplication::sendEvent(box->Text1(), &commit);
    }
  }
}

// A Tab from whatever has the focus.
void Tab() {
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  QTest::keyClick(focus, Qt::Key_Tab);
  QApplication::processEvents();
}

// A click on a button of the "系统" toolbar.
void Click(entry::Frm票据打印_票据打印* window, int position) {
  ui::CommandBarControl* control = window->tbSystem()->Control(position);
  ASSERT_TRUE(control->Enabled()) << control->Caption().toStdString();
  control->Action()->trigger();
  QApplication::processEvents();
}

class NewcomerWalkTest : public EntryTest {
 protected:
  void SetUp() override {
    EntryTest::SetUp();
    saved_ = library::Openers();
    library::MainFrm::Install();
    entry::RegisterBillEntryWindow();
    ASSERT_TRUE(frame::WriteLoginIni(QStringLiteral("账套.P16")));
    frame::FrmLogin::ResetRunState();
    print::SetFormStoreFile(QDir(jobs_.path()).filePath(QStringLiteral("forms.ini")));
    print::ClearCustomForms();
    print::InstallStandInPrinters({QStringLiteral("票据机")}, jobs_.path());
    printing::FrmPreview::Instance().Reset();
  }
  void TearDown() override {
    print::InstallStandInPrinters({}, QString());
    printing::FrmPreview::Instance().Reset();
    for (QMdiSubWindow* sub : frame::MDIFrm::Instance().MdiArea()->subWindowList())
      if (!dynamic_cast<entry::Frm票据打印_票据打印*>(sub->widget())) delete sub;
    EntryTest::TearDown();
    frame::FrmLogin::ResetRunState();
    library::Openers() = saved_;
  }

  library::MainFrm* MainWindow() {
    for (QMdiSubWindow* sub : frame::MDIFrm::Instance().MdiArea()->subWindowList())
      if (auto* main = dynamic_cast<library::MainFrm*>(sub->widget())) return main;
    return nullptr;
  }

  // The element's print box on paper: its row's box moved by the template's shift and the
  // scheme's correction.
  bool PrintedInBox(const std::vector<printing_test::Word>& words, entry::Frm票据打印_票据打印* window,
                    const QString& text, const QString& element) {
    const printing_test::Word* word = printing_test::FindWord(words, text);
    if (!word) return false;
    for (const template_model::ElementRow& row : window->Rows()) {
      if (row.Name() != element) continue;
      const printing::FrmPreview& preview = printing::FrmPreview::Instance();
      const double left = row.NumberOr(QStringLiteral("p左边距"), 0) + preview.LeftMargin;
      const double top = row.NumberOr(QStringLiteral("p顶边距"), 0) + preview.TopMargin;
      const double right = left + row.NumberOr(QStringLiteral("p宽度"), 0), bottom = top + row.NumberOr(QStringLiteral("p高度"), 0);
      const double slack = 1;
      return word->xMin >= left - slack && word->xMax <= right + slack && word->yMin >= top - slack && word->yMax <= bottom + slack;
    }
    return false;
  }

  QTemporaryDir jobs_;
  library::WindowOpeners saved_;
};

TEST_F(NewcomerWalkTest, LogInTypeSaveStepBackAndPrint) {
  Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 打印机名称='票据机' WHERE 票据模板名称='银行支票'"));
  Db().Execute(QStringLiteral("INSERT INTO 打印方案表(打印机名称,默认,顶边距,左边距) VALUES ('票据机',1,0,0)"));
  ui::ScriptedReplies replies;

  // The login window offers the first account set and its administrator with an empty password.
  {
    frame::FrmLogin login;
    ASSERT_FALSE(login.HandedOver());
    login.show();
    login.OkClicked();
    ASSERT_TRUE(login.HandedOver());
  }
  frame::MDIFrm& frame = frame::MDIFrm::Instance();
  EXPECT_EQ(frame.PaneText(frame::kUserPane), QStringLiteral("系统管理员"));
  library::MainFrm* main = MainWindow();
  ASSERT_NE(main, nullptr);
  QApplication::setActiveWindow(&frame);
  QApplication::processEvents();

  // A double click on the sample in the library.
  const QPoint cell = main->DrawPic->Geometry().Cell(0, 0).center();
  QTest::mouseClick(main->DrawPic, Qt::LeftButton, {}, cell);
  QTest::mouseDClick(main->DrawPic, Qt::LeftButton, {}, cell);
  QApplication::processEvents();
  entry::Frm票据打印_票据打印* window = entry::SharedBillEntry();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("票据打印 - 银行支票"));
  ASSERT_TRUE(window->SetUp());
  if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) sub->resize(1100, 620);
  Screenshot(&frame, "newcomer_1_opened.png");

  // 收款人, then Tab in TAB order: 大写金额, 金额.
  auto* payee = Element<elements::STextBox>(window, QStringLiteral("收款人"));
  auto* amount = Element<elements::SMoney>(window, QStringLiteral("金额"));
  ASSERT_TRUE(payee && amount);
  TypeInto(payee, QStringLiteral("张三"));
  Tab();
  EXPECT_EQ(window->CurCtlName(), QStringLiteral("大写金额"));
  Tab();
  EXPECT_EQ(window->CurCtlName(), QStringLiteral("金额"));
  QTest::keyClicks(amount->PicSource(), "1234.05");
  Tab();
  EXPECT_EQ(ValueOf(amount), QStringLiteral("1234.05"));
  EXPECT_EQ(Element(window, QStringLiteral("大写金额"))->Get(QStringLiteral("Text")).toString(),
            QStringLiteral("壹仟贰佰叁拾肆元零伍分"));
  Screenshot(&frame, "newcomer_2_filled.png");

  // 保存: the message first, then one row.
  replies.Push(ui::vbOK);
  Click(window, 1);
  ASSERT_EQ(replies.Requests().size(), 1);
  EXPECT_EQ(replies.Requests()[0].prompt, QStringLiteral("保存成功！"));
  {
    auto rows = Db().Execute(QStringLiteral("SELECT * FROM [票据查询_银行支票]"));
    ASSERT_EQ(rows->RecordCount(), 1);
    EXPECT_EQ(rows->Fields().Item(QStringLiteral("收款人")).Value().toString(), QStringLiteral("张三"));
    EXPECT_DOUBLE_EQ(rows->Fields().Item(QStringLiteral("金额")).Value().toDouble(), 1234.05);
    EXPECT_DOUBLE_EQ(rows->Fields().Item(QStringLiteral("大写金额")).Value().toDouble(), 1234.05);
    EXPECT_TRUE(rows->Fields().Item(QStringLiteral("出票日期")).Value().toString().startsWith(
        QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
  }

  // 新开票, a second bill, 保存, 退出.
  Click(window, 9);
  TypeInto(payee, QStringLiteral("李四"));
  Tab();
  replies.Push(ui::vbOK);
  Click(window, 1);
  EXPECT_EQ(Db().Execute(QStringLiteral("SELECT * FROM [票据查询_银行支票]"))->RecordCount(), 2);
  QPointer<entry::Frm票据打印_票据打印> closing = window;
  Click(window, 15);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(closing.isNull() || !closing->isVisible());
  EXPECT_EQ(entry::SharedBillEntry(), nullptr);

  // The stored-bill window opens bill entry on its current row, the second bill.
  PlayedStoredBills* stored = ShowStoredBills(QStringLiteral("票据查询 - 银行支票"), QStringLiteral("银行支票"));
  ASSERT_TRUE(library::Openers().billEntry);
  library::Openers().billEntry(QStringLiteral("票据打印 - 银行支票"));
  window = entry::SharedBillEntry();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->BatchPrt);
  EXPECT_EQ(ValueOf(Element(window, QStringLiteral("收款人"))), QStringLiteral("李四"));
  Click(window, 6);  // 上一
  EXPECT_EQ(stored->MyRow(), 1);
  EXPECT_EQ(ValueOf(Element(window, QStringLiteral("收款人"))), QStringLiteral("张三"));
  EXPECT_EQ(Element(window, QStringLiteral("大写金额"))->Get(QStringLiteral("Text")).toString(),
            QStringLiteral("壹仟贰佰叁拾肆元零伍分"));
  Screenshot(&frame, "newcomer_3_stored_bill.png");

  // 打印 on the scheme's printer: the payee and the capitals inside their print boxes, no new row.
  Click(window, 2);
  const QStringList pdfs = QDir(jobs_.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time | QDir::Reversed);
  ASSERT_EQ(pdfs.size(), 1);
  const std::vector<printing_test::Word> words = printing_test::PdfWords(QDir(jobs_.path()).filePath(pdfs[0]));
  EXPECT_TRUE(PrintedInBox(words, window, QStringLiteral("张三"), QStringLiteral("收款人")));
  EXPECT_TRUE(PrintedInBox(words, window, QStringLiteral("壹仟贰佰叁拾肆元零伍分"), QStringLiteral("大写金额")));
  // The date shows its labels, so it prints as one text: today, centred in its box.
  const QString date = Element(window, QStringLiteral("出票日期"))->Get(QStringLiteral("Text")).toString();
  EXPECT_EQ(date, QDate::currentDate().toString(QStringLiteral("yyyy年MM月dd日")));
  EXPECT_TRUE(PrintedInBox(words, window, date, QStringLiteral("出票日期")));
  EXPECT_EQ(Db().Execute(QStringLiteral("SELECT * FROM [票据查询_银行支票]"))->RecordCount(), 2);
  EXPECT_EQ(replies.Remaining(), 0);
  delete stored->parentWidget();
}

}  // namespace
}  // namespace entry_test

