/*
 * Opens the bill entry window on the sample cheque or on templates that a test writes into the
 * fixture's database, then checks what a user meets: control positions, canvas layout and
 * scrolling, set-up scripts, Enter and hover, and background or element pictures. Template and
 * element rows go in before Open, because loading the window is what reads them. Where a message
 * box matters, a ScriptedReplies object is created before the action, its replies are queued in
 * advance and its recorded requests are compared afterwards. Scripts report back by counting in
 * window members such as PrintMoveSet and PrintBackPic.
 */
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QDate>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QMouseEvent>
#include <QTest>

#include "entry/bill_canvas.h"
#include "entry/bill_entry_opener.h"
#include "entry_fixture.h"
#include "frame/mdi_frame.h"
#include "platform/data/ado_constants.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/ui/command_bars.h"
#include "template/controls/control_items.h"
#include "platform/ui/scripted_replies.h"

namespace entry_test {
namespace {

using automation::Variant;

TEST_F(EntryTest, OpensTheSampleChequeInFillInState) {
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("银行支票"));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("票据打印 - 银行支票"));
  EXPECT_TRUE(window->SetUp());
  // 960 × 320 pixels of picture at zoom 100: 14400 × 4800 twips.
  EXPECT_EQ(window->BackPic()->size(), QSize(960, 320));
  EXPECT_FALSE(window->BackPic()->Picture().isNull());
  // The rectangles are pixels relative to the picture, which is the parent of the controls, so
  // they hold wherever the layout puts the canvas inside the window. A control is looked up by its
  // element name with _Name added.
  const struct {
    const char16_t* name;
    QRect rect;
  } elements[] = {{u"出票日期", {640, 58, 280, 26}}, {u"收款人", {150, 104, 420, 28}},
                  {u"大写金额", {150, 160, 420, 28}}, {u"金额", {600, 140, 330, 56}}};
  for (const auto& e : elements) {
    QWidget* control = window->Control(QString::fromUtf16(e.name) + QStringLiteral("_Name"));
    ASSERT_NE(control, nullptr) << QString::fromUtf16(e.name).toStdString();
    EXPECT_EQ(control->geometry(), e.rect);
    EXPECT_EQ(control->parentWidget(), window->BackPic());
    EXPECT_EQ(dynamic_cast<automation::Object*>(control)->Get(QStringLiteral("Status")).toLong(), 1);
  }
  EXPECT_EQ(window->Controls().size(), 4u);
  // No stored-bill window: a new bill, no stamp, 新开票 and 页面 available.
  EXPECT_FALSE(window->BatchPrt);
  EXPECT_FALSE(window->SqlForm);
  EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("Mbox1")), nullptr);
  // Toolbar control 9 is 新开票 and the fourth item of the first menu is 页面. Both are enabled here
  // because no list of stored bills is open; the tests that open one expect the same two controls
  // disabled.
  EXPECT_TRUE(window->tbSystem()->Control(9)->Enabled());
  EXPECT_TRUE(window->Bars()->ActiveMenuBar()->Control(1)->CommandBarPopup()->Control(4)->Enabled());
  // The element's value may carry a clock time after the day, so just the leading yyyy-MM-dd part
  // is compared with today.
  const QString date = Element(window, QStringLiteral("出票日期"))->Get(QStringLiteral("Value")).toString();
  EXPECT_TRUE(date.startsWith(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")))) << date.toStdString();

  // The picture is written for a person to look at and nothing is asserted about it. The folder is
  // made first because saving an image does not create missing folders.
  window->resize(1024, 640);
  QDir().mkpath(QStringLiteral(VD_TEST_OUTPUT_DIR));
  window->grab().save(QStringLiteral(VD_TEST_OUTPUT_DIR "/bill_entry_sample.png"));
}

// Opening the template already on screen hands back the same window with its four controls, not a
// second set. Opening another template destroys the old window and builds a new one from that
// template's elements.
TEST_F(EntryTest, SameTemplateComesForwardAnotherLoadsAfresh) {
  AddTemplate(QStringLiteral("收据"));
  AddElement(QStringLiteral("收据"), QStringLiteral("付款人"), QStringLiteral("编辑框"));
  entry::Frm票据打印_票据打印* first = Open(QStringLiteral("银行支票"));
  EXPECT_EQ(Open(QStringLiteral("银行支票")), first);
  EXPECT_EQ(first->Controls().size(), 4u);
  // The QPointer turns null when the window is destroyed, so the replacement can be checked
  // without touching the raw pointer in first, which dangles after the second Open.
  QPointer<entry::Frm票据打印_票据打印> old = first;
  entry::Frm票据打印_票据打印* second = Open(QStringLiteral("收据"));
  EXPECT_TRUE(old.isNull());
  EXPECT_EQ(second->windowTitle(), QStringLiteral("票据打印 - 收据"));
  ASSERT_EQ(second->Controls().size(), 1u);
  EXPECT_NE(second->Control(QStringLiteral("付款人_Name")), nullptr);
}

TEST_F(EntryTest, LayoutKeepsTheCanvasWhenTheWindowIsTooLow) {
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("银行支票"));
  QWidget* sub = window->parentWidget();
  sub->resize(900, 560);
  const QSize size = window->size();
  const QRect area = window->Resizer1()->geometry();
  // The canvas area leaves 4 pixels on the left and right, 86 above for the bars and 5 below, so
  // its height is the window's height less 91.
  EXPECT_EQ(area, QRect(4, 86, size.width() - 8, size.height() - 91));
  // The cheque (960 × 320) is wider than the area and fits its height: left edge, centred vertically.
  EXPECT_EQ(window->BackPic()->x(), 0);
  // The expected offset is worked out in twips, 15 to a pixel, and divided in this order to get
  // the same rounding as the layout. With a viewport 400 pixels high it is (6000 - 4800) / 2 / 15
  // = 40.
  EXPECT_EQ(window->BackPic()->y(), (window->Resizer1()->viewport()->height() * 15 - 4800) / 2 / 15);
  // The sub-window's height less the window's height is the share taken by its frame. Adding 91 to
  // that share leaves the window itself exactly 91 pixels high, where the canvas area would have
  // no height left; the layout then keeps the earlier geometry.
  sub->resize(900, sub->height() - size.height() + 91);  // 1365 twips: nothing moves
  ASSERT_EQ(window->height(), 91);
  EXPECT_EQ(window->Resizer1()->geometry(), area);
}

TEST_F(EntryTest, TheWheelScrollsTheCanvasUpAndDown) {
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("银行支票"));
  window->parentWidget()->resize(500, 300);  // the cheque (320 pixels high) no longer fits
  // The resize has to reach the scroll area before its range is read. The assertion on the maximum
  // below guards the test: with no range, the wheel could not move anything.
  QApplication::processEvents();
  QScrollBar* bar = window->Resizer1()->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  // The event goes straight to the viewport, with the angle delta as the sole sign of movement. A
  // delta of 120 is one notch of an ordinary wheel, positive when turned away from the user.
  const auto wheel = [&](int delta) {
    QWidget* view = window->Resizer1()->viewport();
    QWheelEvent event(QPointF(10, 10), view->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &event);
  };
  wheel(-120);  // towards the bottom of the canvas
  const int down = bar->value();
  EXPECT_GT(down, 0);
  // A zero delta, which some devices send, must not count as a turn in either direction, so the
  // bar stays where the first notch left it.
  wheel(0);
  EXPECT_EQ(bar->value(), down);
  wheel(120);
  EXPECT_LT(bar->value(), down);
}

TEST_F(EntryTest, CancelledSetUpBuildsTheElementsOnce) {
  // The script cancels the first activation and lets the second through. At first PrintMoveSet is
  // 0, so CancelCode becomes true and the counter goes to 1; on the next run the comparison is
  // false and the counter goes to 2.
  AddTemplate(QStringLiteral("收据"), QStringLiteral("Sub Form_Activate()\r\n  My.CancelCode = (My.PrintMoveSet = 0)\r\n  My.PrintMoveSet = My.PrintMoveSet + 1\r\nEnd Sub"));
  AddElement(QStringLiteral("收据"), QStringLiteral("付款人"), QStringLiteral("编辑框"));
  ui::ScriptedReplies replies;
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
  EXPECT_FALSE(window->SetUp());
  EXPECT_TRUE(window->Resizer1()->isHidden());
  // The element is already built although the script cancelled the set-up. That is why the later
  // activation must not build again: the count has to stay at 1 instead of becoming 2.
  EXPECT_EQ(window->Controls().size(), 1u);
  window->Form_Activate();  // the next activation reruns only the rest
  EXPECT_TRUE(window->SetUp());
  EXPECT_EQ(window->Controls().size(), 1u);
  EXPECT_TRUE(replies.Requests().isEmpty());
  EXPECT_EQ(window->PrintMoveSet, 2);
  window->MyShow();  // set up already: nothing
  EXPECT_EQ(window->PrintMoveSet, 2);
  EXPECT_EQ(window->Controls().size(), 1u);
}

TEST_F(EntryTest, ARelatedBillRunsFormActivateForEachWindowMetAndStepsNothing) {
  AddTemplate(QStringLiteral("收据"), QStringLiteral("Sub Form_Activate()\r\n  My.PrintMoveSet = My.PrintMoveSet + 1\r\nEnd Sub"));
  AddElement(QStringLiteral("收据"), QStringLiteral("付款人"), QStringLiteral("编辑框"));
  Db().Execute(QStringLiteral("INSERT INTO [票据查询_收据] (编号) VALUES ('A')"));
  // The plain window is opened before the stored-bill window exists, so its one run of
  // Form_Activate leaves its own counter at 1.
  entry::Frm票据打印_票据打印* plain = Open(QStringLiteral("收据"));
  EXPECT_EQ(plain->PrintMoveSet, 1);
  PlayedStoredBills* stored = ShowStoredBills(QStringLiteral("票据查询 - 收据"), QStringLiteral("收据"));
  // The hand-over recordset has a Name field but no rows, so the related bill opens with nothing
  // to fill in.
  auto handOver = data::Recordset::Create();
  handOver->Fields().Append(QStringLiteral("Name"), 202, 255);
  handOver->Open();
  entry::Frm票据打印_票据打印* related = entry::OpenRelatedBill(QStringLiteral("票据打印 - 收据"), handOver);
  // The walk meets the plain window (CreatNew false) and then the new one, which stops it.
  EXPECT_EQ(related->PrintMoveSet, 2);
  // Both runs set off by OpenRelatedBill were counted on the new window, which is why its counter
  // is 2 while the plain window's stays at 1.
  EXPECT_EQ(plain->PrintMoveSet, 1);
  EXPECT_TRUE(related->SetUp());
  // With the stored-bill window open a related bill is a new bill: no stepping, no 新开票, no 页面.
  EXPECT_FALSE(related->BatchPrt);
  EXPECT_FALSE(related->SqlForm);
  // Toolbar controls 5 to 8 are the four stepping commands and 9 is 新开票. The first four items of
  // the second menu are checked with them so that bar and menu agree.
  for (int i = 5; i <= 9; ++i) EXPECT_FALSE(related->tbSystem()->Control(i)->Enabled()) << i;
  EXPECT_FALSE(related->Bars()->ActiveMenuBar()->Control(1)->CommandBarPopup()->Control(4)->Enabled());
  for (int i = 1; i <= 4; ++i) EXPECT_FALSE(related->Bars()->ActiveMenuBar()->Control(2)->CommandBarPopup()->Control(i)->Enabled()) << i;
  // Each window sits inside its sub-window, so deleting the parent removes both. A stored-bill
  // window left open would change how bill entry opens later.
  delete related->parentWidget();
  delete stored->parentWidget();
}

TEST_F(EntryTest, FailingSetUpScriptWarnsWithTheWholeScript) {
  const QString code = QStringLiteral("Sub Form_Activate()\r\n  x = 1 / 0\r\nEnd Sub");
  AddTemplate(QStringLiteral("收据"), code);
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
  EXPECT_FALSE(window->SetUp());
  ASSERT_EQ(replies.Requests().size(), 1);
  // The warning puts the whole script in front of the line number. The division by zero stands on
  // the script's second line, so the text goes on with 第2行. The error's own wording is not
  // compared, just the fixed text around it.
  EXPECT_TRUE(replies.Requests()[0].prompt.startsWith(code + QStringLiteral("代码第2行语法错误，错误类型为：")))
      << replies.Requests()[0].prompt.toStdString();
  EXPECT_TRUE(replies.Requests()[0].prompt.endsWith(QStringLiteral(",请检查！")));
}

TEST_F(EntryTest, ReopeningAfterAFailedSetUpReadsTheCorrectedScript) {
  AddTemplate(QStringLiteral("收据"), QStringLiteral("Sub Form_Activate()\r\n  x = 1 / 0\r\nEnd Sub"));
  AddElement(QStringLiteral("收据"), QStringLiteral("付款人"), QStringLiteral("编辑框"));
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  // Queuing one reply covers the first opening; the request count at the end shows that the second
  // opening raised no box.
  QPointer<entry::Frm票据打印_票据打印> failed = Open(QStringLiteral("收据"));
  ASSERT_FALSE(failed->SetUp());
  Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 模板代码='Sub Form_Activate()\r\n  My.PrintMoveSet = 7\r\nEnd Sub' "
                              "WHERE 票据模板名称='收据'"));
  // Open would hand back a window of the same template that is set up, as an earlier test shows.
  // One whose set-up failed has to give way instead, or the corrected script would not be read
  // from the template row.
  entry::Frm票据打印_票据打印* reopened = Open(QStringLiteral("收据"));
  EXPECT_TRUE(failed.isNull()) << "the failed window gave way";
  EXPECT_TRUE(reopened->SetUp());
  EXPECT_EQ(reopened->PrintMoveSet, 7) << "the corrected script ran";
  EXPECT_EQ(replies.Requests().size(), 1);
}

TEST_F(EntryTest, MyCodeRunsOnlyADeclaredProcedure) {
  AddTemplate(QStringLiteral("收据"));
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
  ui::ScriptedReplies replies;
  // A mention in a comment adds nothing and cancels nothing.
  EXPECT_FALSE(window->MyCode(QStringLiteral("' GotFocus comes later\r\nx = 1"), QStringLiteral("GotFocus")));
  // MyCode returns whether the procedure it ran asked to cancel: true here because the script sets
  // CancelCode, and false again below once an empty GotFocus replaces it.
  EXPECT_TRUE(window->MyCode(QStringLiteral("Sub GotFocus()\r\nMy.CancelCode = True\r\nEnd Sub"), QStringLiteral("GotFocus")));
  // The latest definition wins.
  EXPECT_FALSE(window->MyCode(QStringLiteral("Sub GotFocus()\r\nEnd Sub"), QStringLiteral("GotFocus")));
  EXPECT_TRUE(replies.Requests().isEmpty());
  // My reaches the window's members.
  window->MyCode(QStringLiteral("Sub T()\r\nMy.Caption = My.RunNo(\"NO099\")\r\nEnd Sub"), QStringLiteral("T"));
  // The caption shows that the script reached both a method and a property of the window through
  // My. RunNo carries within the digits: 099 becomes 100.
  EXPECT_EQ(window->windowTitle(), QStringLiteral("NO100"));
}

TEST_F(EntryTest, EnterMovesInTabOrderPastWhatCannotTakeTheFocus) {
  // The template and 甲 both define KeyReturnDown with the same counting body. The count of 1
  // expected after Enter shows that one of them ran; both together would give 2.
  AddTemplate(QStringLiteral("收据"), QStringLiteral("Sub KeyReturnDown()\r\nMy.PrintBackPic = My.PrintBackPic + 1\r\nEnd Sub"));
  const QString next = QStringLiteral("1");
  AddElement(QStringLiteral("收据"), QStringLiteral("甲"), QStringLiteral("编辑框"), {{u"TAB", QStringLiteral("0")}, {u"回车转下一控件", next}, {u"M宽度", QStringLiteral("80")}, {u"M高度", QStringLiteral("20")}, {u"运行代码", Text(QStringLiteral("Sub KeyReturnDown()\r\nMy.PrintBackPic = My.PrintBackPic + 1\r\nEnd Sub"))}});
  AddElement(QStringLiteral("收据"), QStringLiteral("标签"), QStringLiteral("标签"), {{u"TAB", QStringLiteral("1")}});
  AddElement(QStringLiteral("收据"), QStringLiteral("停用"), QStringLiteral("编辑框"), {{u"TAB", QStringLiteral("2")}, {u"M启用", QStringLiteral("0")}});
  AddElement(QStringLiteral("收据"), QStringLiteral("隐藏"), QStringLiteral("编辑框"), {{u"TAB", QStringLiteral("3")}, {u"M可见", QStringLiteral("0")}});
  // 丁 is last in tab order, at 5, although its row is added before that of 丙, at 4. From 甲 at 0,
  // Enter has to pass a label, a disabled box, an invisible box and the hidden 丙 before it reaches
  // 丁.
  AddElement(QStringLiteral("收据"), QStringLiteral("丁"), QStringLiteral("编辑框"), {{u"TAB", QStringLiteral("5")}, {u"回车转下一控件", next}, {u"M左边距", QStringLiteral("0")}, {u"M宽度", QStringLiteral("80")}, {u"M高度", QStringLiteral("20")}});
  AddElement(QStringLiteral("收据"), QStringLiteral("丙"), QStringLiteral("编辑框"), {{u"TAB", QStringLiteral("4")}, {u"M左边距", QStringLiteral("100")}, {u"M宽度", QStringLiteral("80")}, {u"M高度", QStringLiteral("20")}});
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("收据"));
  // A script hides 丙 while the bill is filled in: Enter passes over it too.
  window->Control(QStringLiteral("丙_Name"))->hide();
  QWidget* first = window->Control(QStringLiteral("甲_Name"));
  first->setFocus();
  // Events are processed so that the focus change has been delivered before CurCtlName is read.
  QApplication::processEvents();
  ASSERT_EQ(window->CurCtlName(), QStringLiteral("甲"));
  EXPECT_TRUE(window->Form_KeyDown(Qt::Key_Return));
  EXPECT_EQ(window->PrintBackPic, 1);  // 甲's KeyReturnDown ran
  QApplication::processEvents();
  EXPECT_EQ(window->CurCtlName(), QStringLiteral("丁"));
  // The last element: the key is swallowed and the focus stays, no wrap-around.
  EXPECT_TRUE(window->Form_KeyDown(Qt::Key_Return));
  QApplication::processEvents();
  EXPECT_EQ(window->CurCtlName(), QStringLiteral("丁"));
  // Form_KeyDown returns whether it used the key up. Tab is turned down here and left to the
  // ordinary focus handling.
  EXPECT_FALSE(window->Form_KeyDown(Qt::Key_Tab));
}

TEST_F(EntryTest, HoverNamesTheElementInPaneZero) {
  entry::Frm票据打印_票据打印* window = Open(QStringLiteral("银行支票"));
  QWidget* payee = window->Control(QStringLiteral("收款人_Name"));
  // The move is built by hand with no button pressed, which makes it a plain hover. The pane shows
  // the element's name without the _Name suffix of the control.
  QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), payee->mapToGlobal(QPointF(10, 10)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(payee, &move);
  EXPECT_EQ(frame::MDIFrm::Instance().PaneText(frame::kStatusPane), QStringLiteral("收款人"));
}

}  // namespace
}  // namespace entry_test

namespace entry_test {
namespace {

// A background kept as a file (嵌入 unticked) on a template named as an invoice: while the file is
// there bill entry opens with it and without any box; once it is moved away the page is blank and
// one message names the file, each time bill entry opens.
TEST_F(EntryTest, ABackgroundKeptAsAFileIsShownOrNamedOnceWhenMoved) {
  QTemporaryDir pictures;
  const QString file = QDir(pictures.path()).filePath(QStringLiteral("发票底图.bmp"));
  QImage form(400, 200, QImage::Format_RGB32);
  form.fill(QColor(200, 230, 255));
  ASSERT_TRUE(form.save(file, "BMP"));
  AddTemplate(QStringLiteral("增值税发票"));
  // The row says that there is a background, that it is not embedded and where its file is. The
  // pixel width and height are kept in the row as well, which lets the page keep its 400 × 200
  // size when the file is gone.
  Db().Execute(QStringLiteral("UPDATE 票据模板表 SET 空白背景=0, 嵌入=0, 背景图片=NULL, 文件路径='%1', 像素宽=400, 像素高=200 "
                              "WHERE 票据模板名称='增值税发票'").arg(file));
  {
    ui::ScriptedReplies replies;
    entry::Frm票据打印_票据打印* window = Open(QStringLiteral("增值税发票"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(replies.Requests().size(), 0) << "no box at all";
    // BMP keeps colours exactly, so one pixel is enough to tell the file's picture from a blank
    // page.
    EXPECT_EQ(window->BackPic()->Picture().pixel(10, 10), QColor(200, 230, 255).rgb());
    window->close();
  }
  const QString moved = QDir(pictures.path()).filePath(QStringLiteral("别处.bmp"));
  ASSERT_TRUE(QFile::rename(file, moved));
  // Two openings show that the message is neither remembered and left out the second time nor
  // shown twice in one opening. Each pass has its own ScriptedReplies, so the requests are counted
  // afresh.
  for (int opening = 1; opening <= 2; ++opening) {
    ui::ScriptedReplies replies;
    replies.Push(ui::vbOK);
    entry::Frm票据打印_票据打印* window = Open(QStringLiteral("增值税发票"));
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(replies.Requests().size(), 1) << "opening " << opening;
    EXPECT_EQ(replies.LastRequest().prompt,
              QStringLiteral("模板“增值税发票”的背景图片文件“%1”不存在，已按空白背景显示。").arg(file));
    EXPECT_TRUE(window->BackPic()->Picture().isNull());
    EXPECT_EQ(window->BackPic()->size(), QSize(400, 200)) << "the page keeps its size";
    window->close();
  }
}

// A picture element embedding a scanned stamp: within what an element keeps it is shown; an A5
// page at 300 dpi as BMP (6 MB) is left out with one message naming its size and the bound.
TEST_F(EntryTest, APictureElementPastItsBoundIsNamedWithItsSize) {
  QTemporaryDir pictures;
  QImage stamp(1748, 1240, QImage::Format_RGB32);
  stamp.fill(QColor(250, 200, 200));
  // The BMP takes 3 bytes a pixel: 1748 × 3 × 1240 + 54 bytes of headers = 6,502,614 bytes.
  // Divided by 1024 that is a little over 6350, and the message rounds it up to 6351KB. The JPEG
  // of the same single-colour picture is far below the 4096KB bound.
  const struct {
    const char* what;
    const char* format;
    const char16_t* message;  // nullptr: shown without a word
  } cases[] = {
      {"a JPEG of 1748 x 1240", "JPG", nullptr},
      {"a BMP of 1748 x 1240 (6,502,614 bytes)", "BMP",
       u"控件\"章\"的图片容量为6351KB，大于模板可以存放的4096KB，未显示，请换用较小的图片！"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a template name of its own, so Open builds a new window instead of bringing
    // forward one already loaded.
    const QString name = QStringLiteral("印章%1").arg(++n);
    const QString file = QDir(pictures.path()).filePath(name + QLatin1Char('.') + QLatin1String(c.format));
    ASSERT_TRUE(stamp.save(file, c.format));
    QFile read(file);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    AddTemplate(name);
    AddElement(name, QStringLiteral("章"), QStringLiteral("图片"), {{u"MT5", QStringLiteral("'1'")}, {u"MT1", QStringLiteral("'嵌入图片'")}});
    // The picture's bytes go into the element's MImage column through an updatable recordset, not
    // through SQL text. This has to happen before Open, which reads the element rows.
    const auto rows = data::Recordset::Create();
    rows->Open(QStringLiteral("SELECT * FROM 模板明细表 WHERE 票据模板名称='%1'").arg(name), data::OpenConnection(ConStr()),
               data::adOpenStatic, data::adLockOptimistic);
    rows->Fields().Item(QStringLiteral("MImage")).SetBytes(read.readAll());
    rows->Update();
    ui::ScriptedReplies replies;
    if (c.message) replies.Push(ui::vbOK);
    entry::Frm票据打印_票据打印* window = Open(name);
    ASSERT_NE(window, nullptr);
    if (c.message) {
      ASSERT_EQ(replies.Requests().size(), 1);
      EXPECT_EQ(replies.LastRequest().prompt, QString::fromUtf16(c.message));
    } else {
      EXPECT_EQ(replies.Requests().size(), 0);
    }
    EXPECT_NE(window->Control(QStringLiteral("章_Name")), nullptr) << "the element is there either way";
    window->close();
  }
}

}  // namespace
}  // namespace entry_test
