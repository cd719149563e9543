// The main window under the offscreen platform, as a new user meets it: pages and strip,
// folders and thumbnails, selection, hover, scrolling, double-click, search and rights.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

#include "elements/choice/combo_box.h"
#include "elements/text_editor.h"
#include "frame/mdi_frame.h"
#include "platform/graphics/picture_cache.h"
#include "library/thumbnail_surface.h"
#include "main_window_fixture.h"
#include "platform/ui/scripted_replies.h"
#include "platform/ui/task_panel.h"
#include "support/load_factor.h"
#include "support/scanned_forms.h"
#include "support/typed_text.h"
#include "platform/data/ado_constants.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sqlite_db.h"
#include <QFile>
#include <QtEndian>
#include <QTemporaryDir>

namespace {

using library_test::MainWindowTest;

void AddTemplates(MainWindowTest& t, const QString& folder, int count) {
  for (int i = 1; i <= count; ++i) t.Account().AddTemplate(folder, QStringLiteral("模板%1").arg(i, 2, 10, QLatin1Char('0')), 1);
}

TEST(MainWindow, ANewUserSeesTheSampleTemplateInItsFolder) {
  MainWindowTest t;
  library::MainFrm& main = t.Main();
  EXPECT_EQ(main.windowTitle(), QStringLiteral("主界面"));
  ASSERT_EQ(main.FolderTabs->count(), 1);
  EXPECT_EQ(main.FolderTabs->tabText(0), QStringLiteral("常用票据"));
  EXPECT_EQ(main.TemplateCount, 1);
  EXPECT_EQ(main.ModuleShown(), 1);
  EXPECT_FALSE(main.VScroll1->isVisible());
  // The picture is drawn into the first cell: its box is not all background.
  const QImage drawing = main.DrawPic->Drawing().toImage();
  const QRect box = main.DrawPic->Geometry().PictureBox(0, 0);
  EXPECT_NE(drawing.pixelColor(box.center()), drawing.pixelColor(main.DrawPic->Geometry().PictureBox(1, 0).center()));
  t.Screenshot(QStringLiteral("main_window_1_templates.png"));
}

TEST(MainWindow, TheResizeRuleLaysOutThePages) {
  MainWindowTest t;
  library::MainFrm& main = t.Main();
  main.resize(1165, 800);  // pages 1000 pixels wide: W = 15000 twips
  QApplication::processEvents();
  EXPECT_EQ(main.Frame1[0]->geometry(), QRect(161, 168, 1000, 628));
  EXPECT_EQ(main.TabControl1->width(), 12200 / 15);
  EXPECT_EQ(main.TaskPanel1[0]->geometry().left(), 12200 / 15);
  EXPECT_EQ(main.TaskPanel1[1]->width(), 2800 / 15);
  EXPECT_EQ(main.fpSpread1->width(), 12200 / 15);
  EXPECT_EQ(main.DrawPic->width(), main.BackPic->width() - 18);
  EXPECT_TRUE(main.FoldersReady);
  // Too small an area changes nothing.
  main.resize(165, 300);
  QApplication::processEvents();
  EXPECT_EQ(main.Frame1[0]->width(), 1000);
}

TEST(MainWindow, ModulesSwitchFromTheStripAndEachPageIsShown) {
  MainWindowTest t;
  library::MainFrm& main = t.Main();
  const char* names[] = {"main_window_1_templates.png", "main_window_2_bills.png", "main_window_3_cashier.png",
                         "main_window_4_system.png"};
  for (int band = 4; band >= 1; --band) {
    // Hover over the band (in pixels of the strip), then click the highlight.
    QMouseEvent move(QEvent::MouseMove, QPointF(50, (band - 1) * 89 + 40), main.LeftImage->mapToGlobal(QPointF(50, (band - 1) * 89 + 40)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(main.LeftImage, &move);
    if (band == 1 && main.ModuleShown() == 1) continue;
    ASSERT_TRUE(main.MoveImage->isVisible()) << band;
    QTest::mouseClick(main.MoveImage, Qt::LeftButton);
    EXPECT_EQ(main.ModuleShown(), band);
    QApplication::processEvents();
    t.Screenshot(QString::fromUtf8(names[band - 1]));
  }
  // Over the button of the module on display there is no highlight.
  QMouseEvent over(QEvent::MouseMove, QPointF(50, 40), main.LeftImage->mapToGlobal(QPointF(50, 40)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(main.LeftImage, &over);
  EXPECT_FALSE(main.MoveImage->isVisible());
}

TEST(MainWindow, ClickSelectsHoverFramesAndAnEmptyCellClears) {
  MainWindowTest t;
  library::MainFrm& main = t.Main();
  t.Click(0, 0);
  EXPECT_EQ(main.SelectedTemplate, QStringLiteral("银行支票"));
  EXPECT_EQ(main.SelectedRow, 0);
  EXPECT_TRUE(main.DrawPic->Shape2()->isVisible());
  EXPECT_EQ(frame::MDIFrm::Instance().PaneText(frame::kStatusPane), QStringLiteral("银行支票"));
  EXPECT_EQ(main.RenameItem()->Caption(), QStringLiteral("重命名票据"));
  // Hovering the selected cell shows no hover frame; another template's cell does.
  t.MoveOver(t.CellCentre(0, 0));
  EXPECT_FALSE(main.DrawPic->Shape1()->isVisible());
  t.Click(1, 0);  // empty
  EXPECT_FALSE(main.TemplateSelected());
  EXPECT_FALSE(main.DrawPic->Shape2()->isVisible());
  EXPECT_EQ(frame::MDIFrm::Instance().PaneText(frame::kStatusPane), QStringLiteral("就绪"));
  EXPECT_EQ(main.SelectedTemplate, QStringLiteral("银行支票"));  // kept, but not selected
  t.MoveOver(t.CellCentre(0, 0));
  EXPECT_TRUE(main.DrawPic->Shape1()->isVisible());
  EXPECT_EQ(main.DrawPic->Shape1()->geometry(), main.DrawPic->Geometry().HoverFrame(0, 0));
  t.MoveOver(t.CellCentre(2, 0));
  EXPECT_FALSE(main.DrawPic->Shape1()->isVisible());
}

TEST(MainWindow, ThumbnailsAreSortedAndScrollByRows) {
  MainWindowTest t(false);
  AddTemplates(t, QStringLiteral("常用票据"), 30);
  library::MainFrm& main = t.Main();
  main.LoadTemplates(QStringLiteral("常用票据"), QString());
  EXPECT_EQ(main.TemplateCount, 30);
  const int rows = 8, visible = main.DrawPic->Geometry().VisibleRows(main.BackPic->height());
  EXPECT_EQ(main.VScroll1->maximum(), rows - visible);
  EXPECT_TRUE(main.VScroll1->isVisible());
  t.Click(1, 0);
  EXPECT_EQ(main.SelectedTemplate, QStringLiteral("模板02"));
  // Down scrolls one row, up returns, never past the ends.
  auto key = [&](int code) {
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
    QApplication::sendEvent(main.Combo1, &press);
  };
  key(Qt::Key_Up);
  EXPECT_EQ(main.VScroll1->value(), 0);
  key(Qt::Key_Down);
  EXPECT_EQ(main.VScroll1->value(), 1);
  EXPECT_EQ(main.DrawPic->y(), -main.DrawPic->Geometry().Edge());
  for (int i = 0; i < 20; ++i) key(Qt::Key_Down);
  EXPECT_EQ(main.VScroll1->value(), main.VScroll1->maximum());
  // A load that names a template frames it and scrolls it to the view's second row.
  main.LoadTemplates(QStringLiteral("常用票据"), QStringLiteral("模板18"));
  EXPECT_EQ(main.SelectedRow, 4);
  EXPECT_EQ(main.SelectedColumn, 1);
  EXPECT_EQ(main.VScroll1->value(), qMin(3, main.VScroll1->maximum()));
  EXPECT_TRUE(main.DrawPic->Shape2()->isVisible());
  // Four templates fill one row exactly.
  t.Account().Db().Execute(QStringLiteral("DELETE * FROM 票据模板表 WHERE 票据模板名称>'模板04'"));
  main.LoadTemplates(QStringLiteral("常用票据"), QString());
  EXPECT_EQ(main.TemplateCount, 4);
  EXPECT_EQ(main.VScroll1->maximum(), 0);
}

TEST(MainWindow, DoubleClickOpensBillEntryOnceItExists) {
  MainWindowTest t;
  library::MainFrm& main = t.Main();
  t.DoubleClick(0, 0);  // no bill entry yet: nothing happens
  EXPECT_EQ(frame::MDIFrm::Instance().LoadCaption, QStringLiteral("票据打印 - 银行支票"));
  QStringList opened;
  library::Openers().billEntry = [&](const QString& caption) { opened << caption; };
  t.DoubleClick(0, 0);
  EXPECT_EQ(opened, QStringList{QStringLiteral("票据打印 - 银行支票")});
  t.DoubleClick(2, 0);  // an empty cell
  EXPECT_EQ(opened.size(), 1);
  // A managed template opens from the overview only.
  t.Account().Db().Execute(QStringLiteral("INSERT INTO 票据账户 (票据模板名称) VALUES ('银行支票')"));
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  t.DoubleClick(0, 0);
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("模板\"银行支票\"已设置了票据管理！"));
  EXPECT_EQ(opened.size(), 1);
  (void)main;
}

TEST(MainWindow, SearchFindsByWholeNameInTheFolderOrTheAccountSet) {
  MainWindowTest t;
  t.Account().AddTemplate(QStringLiteral("发票"), QStringLiteral("增值税发票"));
  t.Account().AddTemplate(QStringLiteral("发票"), QStringLiteral("普通发票"));
  library::MainFrm& main = t.Main();
  main.LoadFolders();
  main.LoadTemplates(QStringLiteral("常用票据"), QString());
  // Candidates while typing, in the database's order, case-sensitive.
  main.FindEdit->RaiseEvent(QStringLiteral("CtlGotFocus"));
  EXPECT_EQ(main.FindEdit->ItemData().split(QStringLiteral("\r\n")).size(), 3);
  main.FindEdit->SetText(QStringLiteral("发票"));
  main.FindEdit->RaiseEvent(QStringLiteral("DropDownOpen"));
  EXPECT_EQ(main.FindEdit->ListCount(), 2);

  auto enter = [&] {
    std::vector<automation::Variant> args{automation::Variant(int16_t(13)), automation::Variant(int16_t(0))};
    main.FindEdit->RaiseEvent(QStringLiteral("KeyDown"), args);
  };
  main.FindEdit->SetText(QStringLiteral("普通发票"));
  enter();  // 本地: switches to the folder and frames it
  EXPECT_EQ(main.CurrentFolder(), QStringLiteral("发票"));
  EXPECT_EQ(main.SelectedTemplate, QStringLiteral("普通发票"));
  EXPECT_TRUE(main.DrawPic->Shape2()->isVisible());

  ui::ScriptedReplies replies;
  main.RadioFind[0]->click();  // 票夹: only the folder's names
  main.FindEdit->SetText(QStringLiteral("银行支票"));
  replies.Push(ui::vbOK);
  enter();
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("找不到模板\"银行支票\"！"));
  main.FindEdit->SetText(QStringLiteral("普通"));  // a part of a name is not found
  replies.Push(ui::vbOK);
  enter();
  EXPECT_EQ(replies.Requests().size(), 2);
  main.FindEdit->SetText(QString());
  enter();  // empty: nothing, no message
  EXPECT_EQ(replies.Requests().size(), 2);
}

// A scope button lays the search box out again: the typed text stays in it, in its own colour
// rather than under the grey hint, and the search runs on it in the new scope. Only an emptied
// box gets the hint back.
TEST(MainWindow, AScopeClickKeepsTheTypedSearchText) {
  MainWindowTest t;
  t.Account().AddTemplate(QStringLiteral("发票"), QStringLiteral("普通发票"));
  library::MainFrm& main = t.Main();
  main.LoadFolders();
  main.LoadTemplates(QStringLiteral("常用票据"), QString());
  elements::SComboBox& box = *main.FindEdit;
  ASSERT_TRUE(box.TipShown());
  const QColor hintColour = box.Text1()->palette().color(QPalette::Text);
  auto clickScope = [&](int index) {
    QRadioButton* scope = main.RadioFind[size_t(index)];
    QTest::mouseClick(scope, Qt::LeftButton, {}, scope->rect().center());
    EXPECT_TRUE(scope->isChecked());
  };
  auto expectShown = [&](const QString& text, const char* when) {
    EXPECT_EQ(box.Text(), text) << when;
    EXPECT_EQ(box.Text1()->text(), text) << when;
    EXPECT_FALSE(box.TipShown()) << when;
    EXPECT_NE(box.Text1()->palette().color(QPalette::Text), hintColour) << when;
  };
  QTest::mouseClick(box.Text1()->viewport(), Qt::LeftButton);
  ASSERT_TRUE(box.Text1()->hasFocus());
  test_support::TypeText(box.Text1(), QStringLiteral("普通发票"));
  ui::ScriptedReplies replies;

  clickScope(0);  // 票夹: the name is not in the folder shown
  expectShown(QStringLiteral("普通发票"), "after 票夹");
  replies.Push(ui::vbOK);
  QTest::mouseClick(box.PicButton(), Qt::LeftButton, {}, QPoint(10, 10));  // the magnifier
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("找不到模板\"普通发票\"！"));

  clickScope(1);  // 本地: found in its own folder, which is shown with the template framed
  expectShown(QStringLiteral("普通发票"), "after 本地");
  QTest::mouseClick(box.PicButton(), Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(main.CurrentFolder(), QStringLiteral("发票"));
  EXPECT_EQ(main.SelectedTemplate, QStringLiteral("普通发票"));
  EXPECT_TRUE(main.DrawPic->Shape2()->isVisible());

  // Emptied by the user, the box shows the hint again at the next scope click.
  QTest::mouseClick(box.Text1()->viewport(), Qt::LeftButton);
  QTest::keyClick(box.Text1(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(box.Text1(), Qt::Key_Backspace);
  clickScope(0);
  EXPECT_TRUE(box.TipShown());
  EXPECT_EQ(box.Text(), QString());
  EXPECT_EQ(box.Text1()->text(), QStringLiteral("输入关键字搜索"));
}

TEST(MainWindow, RightsAreRefusedWithTheStandardWarning) {
  MainWindowTest t(true, QStringLiteral("张三"));
  t.Account().Db().Execute(QStringLiteral("INSERT INTO 系统登录表 (用户名称, 用户密码) VALUES ('张三', '')"));
  library::MainFrm& main = t.Main();
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  main.RunTaskCommand(QStringLiteral("新建票夹"));
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("用户\"张三\"没有\"新建票夹\"权限！"));
  replies.Push(ui::vbOK);
  main.RunTaskCommand(QStringLiteral("重命名票据"));
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("用户\"张三\"没有\"重命名\"权限！"));
  // 批量套打 asks for 票据查询, which every user holds by default; without a selection it says so.
  replies.Push(ui::vbOK);
  main.RunTaskCommand(QStringLiteral("批量套打"));
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("请选择一张票据！"));
  // 用户管理 is the administrator's alone.
  replies.Push(ui::vbOK);
  main.RunNavigationItem(1);
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("【用户管理】权限只限于\"系统管理员\"拥有！"));
  // 重排票夹 tests no right: without a reorder dialog it does nothing.
  main.RunTaskCommand(QStringLiteral("重排票夹"));
  EXPECT_EQ(replies.Requests().size(), 4);
}

TEST(MainWindow, StoredBillCommandsCheckTheTemplateFirst) {
  MainWindowTest t;
  library::MainFrm& main = t.Main();
  QStringList opened;
  library::Openers().storedBills = [&](const QString& caption) { opened << caption; };
  t.Click(0, 0);
  main.RunTaskCommand(QStringLiteral("批量套打"));
  EXPECT_EQ(opened, QStringList{QStringLiteral("批量套打 - 银行支票")});
  t.Account().Db().Execute(QStringLiteral("DELETE * FROM 模板明细表"));
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  main.RunTaskCommand(QStringLiteral("票据查询"));
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("模板不存在控件，不能执行票据查询！"));
  EXPECT_EQ(opened.size(), 1);
}

TEST(MainWindow, AResizeRelaysOutWithoutDecodingAgain) {
  MainWindowTest t;
  library::MainFrm& main = t.Main();
  graphics::PictureCache::Instance().Clear();
  main.LoadTemplates(QStringLiteral("常用票据"), QString());
  const int decodes = graphics::PictureCache::Instance().Decodes();
  EXPECT_EQ(decodes, 1);
  main.resize(1500, 900);
  QApplication::processEvents();
  main.resize(1200, 800);
  QApplication::processEvents();
  EXPECT_EQ(graphics::PictureCache::Instance().Decodes(), decodes);
  EXPECT_EQ(main.TemplateCount, 1);
}

TEST(MainWindow, AFolderTabClickClearsTheSelectionAndNamesTheFolderForRenaming) {
  MainWindowTest t;
  t.Account().AddTemplate(QStringLiteral("其他"), QStringLiteral("收据"));
  library::MainFrm& main = t.Main();
  main.LoadFolders();
  main.LoadTemplates(QStringLiteral("常用票据"), QString());
  t.Click(0, 0);
  EXPECT_EQ(main.RenameItem()->Caption(), QStringLiteral("重命名票据"));
  QTest::mouseClick(main.FolderTabs, Qt::LeftButton, {}, main.FolderTabs->tabRect(1).center());
  EXPECT_EQ(main.CurrentFolder(), QStringLiteral("其他"));
  EXPECT_EQ(main.RenameItem()->Caption(), QStringLiteral("重命名票夹"));
  EXPECT_FALSE(main.TemplateSelected());
  EXPECT_EQ(main.TemplateCount, 1);
}

TEST(MainWindow, BecomingTheActiveChildAgainShowsTheSelectionFrame) {
  library_test::FramedMainWindow framed;
  frame::MDIFrm& frame = framed.Frame();
  library::MainFrm* main = framed.Main();
  ASSERT_NE(main, nullptr);
  QTest::mouseClick(main->DrawPic, Qt::LeftButton, {}, main->DrawPic->Geometry().Cell(0, 0).center());
  ASSERT_TRUE(main->DrawPic->Shape2()->isVisible());

  // Bill entry opens over it; the main window behind is resized meanwhile, which hides the
  // selection frame while the selection stays.
  auto* entry = new QWidget;
  entry->setWindowTitle(QStringLiteral("票据打印 - 银行支票"));
  QMdiSubWindow* child = frame.AddChild(entry);
  frame.MdiArea()->setActiveSubWindow(child);
  ASSERT_EQ(frame.MdiArea()->activeSubWindow(), child);
  main->parentWidget()->resize(900, 600);
  QApplication::processEvents();
  EXPECT_FALSE(main->DrawPic->Shape2()->isVisible());
  EXPECT_TRUE(main->TemplateSelected());

  // Bill entry closes: the main window is the active child again and frames its selection.
  child->close();
  QApplication::processEvents();
  ASSERT_NE(frame.MdiArea()->activeSubWindow(), nullptr);
  EXPECT_EQ(frame.MdiArea()->activeSubWindow()->widget(), main);
  EXPECT_TRUE(main->DrawPic->Shape2()->isVisible());
}

// At the frame's default size every caption shows whole: labels as large as their text, the
// search box and its scope buttons inside the task panel, the flow arrows clear of the items.
TEST(MainWindow, NothingIsClippedAtTheDefaultFrameSize) {
  library_test::FramedMainWindow framed;
  ASSERT_NE(framed.Main(), nullptr);
  library::MainFrm& main = *framed.Main();
  for (size_t i = 0; i < main.SubLabel.size(); ++i) {
    QLabel* label = main.SubLabel[i];
    const QFontMetrics metrics(label->font());
    EXPECT_GE(label->width(), metrics.horizontalAdvance(label->text())) << label->text().toStdString();
    EXPECT_GE(label->height(), metrics.height()) << label->text().toStdString();
    const QRect page = label->parentWidget()->rect();
    EXPECT_TRUE(page.contains(label->geometry())) << label->text().toStdString() << " below the page";
    EXPECT_TRUE(page.contains(main.SubIcon[i]->geometry())) << label->text().toStdString();
    EXPECT_FALSE(label->geometry().intersects(main.SubIcon[i]->geometry())) << label->text().toStdString();
  }
  QWidget* viewport = main.TaskPanel1[0]->viewport();
  const QRect shown = viewport->rect();
  auto inPanel = [&](QWidget* w) { return QRect(w->mapTo(viewport, QPoint(0, 0)), w->size()); };
  EXPECT_TRUE(shown.contains(inPanel(main.FindEdit))) << "search box outside the task panel";
  for (int i = 0; i < 3; ++i) {
    QRadioButton* radio = main.RadioFind[size_t(i)];
    EXPECT_GE(radio->width(), radio->sizeHint().width()) << radio->text().toStdString();
    EXPECT_TRUE(shown.contains(inPanel(radio))) << radio->text().toStdString();
    if (i > 0) {
      EXPECT_FALSE(radio->geometry().intersects(main.RadioFind[size_t(i - 1)]->geometry()));
    }
  }
  // Not one pixel of an arrow under a cashier item's caption or icon.
  const QImage arrows = main.Image1->pixmap().toImage();
  for (int i = 9; i < 15; ++i) {
    for (QWidget* part : {static_cast<QWidget*>(main.SubLabel[size_t(i)]), static_cast<QWidget*>(main.SubIcon[size_t(i)])}) {
      const QRect area = part->geometry().translated(-main.Image1->pos()).intersected(arrows.rect());
      int inked = 0;
      for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) inked += qAlpha(arrows.pixel(x, y)) > 0;
      EXPECT_EQ(inked, 0) << main.SubLabel[size_t(i)]->text().toStdString();
    }
  }
}

TEST(MainWindow, NavigationItemsRunByLabelOrIconAndHighlightOnHover) {
  MainWindowTest t;
  library::MainFrm& main = t.Main();
  main.ShowModule(4);
  int opened = 0;
  library::Openers().printSchemes = [&] { ++opened; };
  QTest::mouseClick(main.SubIcon[0], Qt::LeftButton);
  QTest::mouseClick(main.SubLabel[0], Qt::LeftButton);
  EXPECT_EQ(opened, 2);
  QMouseEvent over(QEvent::MouseMove, QPointF(5, 5), main.SubLabel[0]->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(main.SubIcon[0], &over);
  EXPECT_TRUE(main.SubLabel[0]->font().underline());
  QMouseEvent away(QEvent::MouseMove, QPointF(1, 1), main.Frame1[3]->mapToGlobal(QPointF(1, 1)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(main.Frame1[3], &away);
  EXPECT_FALSE(main.SubLabel[0]->font().underline());
  // A cashier report opens only after its filter dialog was confirmed.
  QStringList books;
  library::Openers().cashierBook = [&](const QString& caption) { books << caption; };
  library::Openers().cashierFilter = [](const QString& caption) { return caption == QStringLiteral("银行日记账"); };
  main.RunNavigationItem(9);
  main.RunNavigationItem(10);
  main.RunTaskCommand(QStringLiteral("资金月报表"));
  EXPECT_EQ(books, QStringList{QStringLiteral("银行日记账")});
  EXPECT_EQ(frame::MDIFrm::Instance().LoadCaption, QStringLiteral("银行日记账"));
}

// A template named as an invoice opens bill entry as any other does: no box without a word in it.
TEST(MainWindow, InvoiceNamesOpenBillEntryWithoutAnEmptyBox) {
  MainWindowTest t;
  t.Account().AddTemplate(QStringLiteral("常用票据"), QStringLiteral("增值税发票"));
  library::MainFrm& main = t.Main();
  main.LoadTemplates(QStringLiteral("常用票据"), QString());
  QStringList opened;
  library::Openers().billEntry = [&](const QString& caption) { opened << caption; };
  ui::ScriptedReplies replies;
  t.DoubleClick(1, 0);  // in pinyin order 银行支票 (yin) comes before 增值税发票 (zeng)
  EXPECT_EQ(replies.Requests().size(), 0) << "no box at all";
  EXPECT_EQ(opened, QStringList{QStringLiteral("票据打印 - 增值税发票")});
}

// The sample cheque with a background scanned as an A4 page at 300 dpi, and `count` - 1 more
// templates like it (银行支票2, 银行支票3 …): template i's scan is `forms`[i % forms.size()], by
// default a page kept as BMP (26 MB).
void AddScannedTemplates(MainWindowTest& t, int count,
                         const std::vector<test_support::ScannedForm>& forms = {test_support::ScannedForm::A4Bmp300}) {
  const auto connection = data::OpenConnection(t.Account().ConStr());
  const auto scanInto = [&](const QString& name, test_support::ScannedForm form) {
    QFile file(test_support::ScannedFormFile(form));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto row = data::Recordset::Create();
    row->Open(QStringLiteral("SELECT * FROM 票据模板表 WHERE 票据模板名称='%1'").arg(name), connection, data::adOpenStatic,
              data::adLockOptimistic);
    row->Fields().Item(QStringLiteral("背景图片")).SetBytes(file.readAll());
    row->Update();
  };
  scanInto(QStringLiteral("银行支票"), forms[0]);
  for (int i = 2; i <= count; ++i) {
    data::ExecSql(connection->handle(), QStringLiteral("INSERT INTO 票据模板表 (票据种类, 票据模板名称, 嵌入, 空白背景, 背景图片) "
                                                       "SELECT 票据种类, 票据模板名称 || '%1', 嵌入, 空白背景, 背景图片 "
                                                       "FROM 票据模板表 WHERE 票据模板名称 = '银行支票'")
                                           .arg(i));
    const test_support::ScannedForm form = forms[size_t(i - 1) % forms.size()];
    if (form != forms[0]) scanInto(QStringLiteral("银行支票%1").arg(i), form);
  }
}

// The pixels of `box` on the thumbnail surface that differ from the empty surface's `paper`.
int CoveredPixels(library::MainFrm& main, const QRect& box, QRgb paper) {
  const QImage drawn = main.DrawPic->Drawing().toImage();
  int covered = 0;
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) covered += drawn.pixel(x, y) != paper;
  return covered;
}

// A background scanned as an A4 page at 300 dpi and kept as BMP (26 MB): the library shows its
// folder without reading or decoding the page on the interface thread; the thumbnail is read and
// decoded at thumbnail size by a worker and drawn in, and drawn again at once from what was kept
// when the folder loads again.
TEST(MainWindow, AScannedPageThumbnailIsDecodedAwayFromTheInterfaceThread) {
  MainWindowTest t;
  AddScannedTemplates(t, 1);
  library::MainFrm& main = t.Main();
  graphics::PictureCache::Instance().Clear();
  main.LoadTemplates(QStringLiteral("常用票据"), QString());
  EXPECT_EQ(graphics::PictureCache::Instance().Decodes(), 0) << "nothing decoded on the interface thread";
  EXPECT_EQ(main.DrawPic->PendingPictures(), 1);
  const QRect box = main.DrawPic->Geometry().PictureBox(0, 0);
  const QRgb paper = main.DrawPic->Drawing().toImage().pixel(box.center());
  EXPECT_TRUE(QTest::qWaitFor([&] { return main.DrawPic->PendingPictures() == 0; }, 60000));
  // The scan's paper is greyer than the surface: the thumbnail covers much of its box.
  const auto drawnPixels = [&] { return CoveredPixels(main, box, paper); };
  const int quarter = box.width() * box.height() / 4;
  EXPECT_GT(drawnPixels(), quarter) << "the thumbnail is drawn in";
  main.LoadTemplates(QStringLiteral("常用票据"), QString());
  EXPECT_GT(drawnPixels(), quarter) << "drawn at once from what the first load kept";
  EXPECT_TRUE(QTest::qWaitFor([&] { return main.DrawPic->PendingPictures() == 0; }, 60000));
  EXPECT_GT(drawnPixels(), quarter);
}

// A library of six templates, each with a background scanned as an A4 page kept as BMP (26 MB):
// the folder loads reading none of the pictures on the interface thread (its connection reads a
// handful of pages, where one picture alone is six thousand), and every thumbnail is drawn in by
// the worker that reads and decodes them one at a time.
TEST(MainWindow, ALibraryOfScannedPagesLoadsWithoutReadingThemOnTheInterfaceThread) {
  MainWindowTest t;
  AddScannedTemplates(t, 6);
  library::MainFrm& main = t.Main();
  sqlite3* db = main.Command().ActiveConnection()->handle();
  int pagesRead = 0, highest = 0;
  sqlite3_db_status(db, SQLITE_DBSTATUS_CACHE_MISS, &pagesRead, &highest, 1);
  main.LoadTemplates(QStringLiteral("常用票据"), QString());
  sqlite3_db_status(db, SQLITE_DBSTATUS_CACHE_MISS, &pagesRead, &highest, 0);
  EXPECT_LT(pagesRead, 200) << "pages the interface thread read";
  EXPECT_EQ(main.DrawPic->PendingPictures(), 6);
  const QRgb paper = main.DrawPic->Drawing().toImage().pixel(main.DrawPic->Geometry().PictureBox(0, 0).center());
  EXPECT_TRUE(QTest::qWaitFor([&] { return main.DrawPic->PendingPictures() == 0; }, 120000));
  for (int i = 0; i < 6; ++i) {
    const QRect box = main.DrawPic->Geometry().PictureBox(i % library::kThumbnailColumns, i / library::kThumbnailColumns);
    EXPECT_GT(CoveredPixels(main, box, paper), box.width() * box.height() / 4) << "thumbnail " << i << " is drawn in";
  }
}

// A login's window is shown before any scanned page takes the processor: a library loaded while
// its window is hidden hands no picture to the worker, nor does a load before the drawing has been
// painted; once the window is on the screen every thumbnail is read and drawn in.
TEST(MainWindow, NoScannedPageIsReadBeforeTheLibraryIsOnTheScreen) {
  MainWindowTest t;
  AddScannedTemplates(t, 2);
  library::MainFrm& main = t.Main();
  main.hide();
  main.LoadTemplates(QStringLiteral("常用票据"), QString());
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_EQ(main.DrawPic->ReadsStarted(), 0) << "nothing read for a window not shown";
  EXPECT_EQ(main.DrawPic->PendingPictures(), 2);
  const QRgb paper = main.DrawPic->Drawing().toImage().pixel(main.DrawPic->Geometry().PictureBox(0, 0).center());
  main.show();
  test_support::HangBound bound(60000);
  const auto drawnIn = [&] {
    (void)QTest::qWaitFor([&] { return main.DrawPic->PendingPictures() == 0 || bound.Passed(); }, 600000);
    return main.DrawPic->PendingPictures() == 0;
  };
  EXPECT_TRUE(drawnIn()) << bound;
  EXPECT_EQ(main.DrawPic->ReadsStarted(), 2);
  for (int i = 0; i < 2; ++i) {
    const QRect box = main.DrawPic->Geometry().PictureBox(i, 0);
    EXPECT_GT(CoveredPixels(main, box, paper), box.width() * box.height() / 4) << "thumbnail " << i << " is drawn in";
  }
  // Shown again over an account set unchanged since, the pages kept are drawn at once and read
  // no more.
  main.LoadTemplates(QStringLiteral("常用票据"), QString());
  EXPECT_EQ(main.DrawPic->PendingPictures(), 0);
  main.DrawPic->repaint();
  QApplication::processEvents();
  EXPECT_EQ(main.DrawPic->ReadsStarted(), 2);
}

// The names of the folder's templates in the order the library draws them.
QStringList NamesDrawn(MainWindowTest& t, const QString& folder) {
  QStringList names;
  const auto connection = data::OpenConnection(t.Account().ConStr());
  for (auto rows = connection->Execute(QStringLiteral("SELECT 票据模板名称 FROM 票据模板表 WHERE 票据种类='%1' ORDER BY 票据模板名称").arg(folder));
       !rows->Eof(); rows->MoveNext())
    names << rows->Fields().Item(0).Value().toString();
  return names;
}

// The caption of a thumbnail as the clerk reads it: the pixels of its caption on the surface, and
// on a surface of the same size, font and colours where the same name has no picture.
QImage CaptionOn(const library::ThumbnailSurface& surface, int index, const QString& name) {
  const int c = index % library::kThumbnailColumns, r = index / library::kThumbnailColumns;
  return surface.Drawing().toImage().copy(surface.CaptionRect(c, r, name));
}
QImage CaptionWithoutPicture(const library::ThumbnailSurface& surface, int index, const QString& name) {
  library::ThumbnailSurface blank(nullptr);
  blank.setFont(surface.font());
  blank.setPalette(surface.palette());
  blank.resize(surface.size());
  blank.Clear();
  blank.DrawThumbnail(index % library::kThumbnailColumns, index / library::kThumbnailColumns, {}, name, {});
  return CaptionOn(blank, index, name);
}

// What is wrong with the thumbnails of `names` as drawn now: a caption that does not read as it
// does without a picture, a page not drawn in its box.
QStringList ThumbnailProblems(library::MainFrm& main, const QStringList& names, QRgb paper) {
  QStringList problems;
  for (int i = 0; i < names.size(); ++i) {
    const QImage shown = CaptionOn(*main.DrawPic, i, names[i]);
    const QImage expected = CaptionWithoutPicture(*main.DrawPic, i, names[i]);
    int ink = 0;
    for (int y = 0; y < expected.height(); ++y)
      for (int x = 0; x < expected.width(); ++x) ink += expected.pixel(x, y) != paper;
    if (ink == 0) problems << names[i] + QStringLiteral(": the name without a picture shows no ink");
    if (shown != expected) problems << names[i] + QStringLiteral(": the caption is not the name as it reads without a picture");
    const QRect box = main.DrawPic->Geometry().PictureBox(i % library::kThumbnailColumns, i / library::kThumbnailColumns);
    if (CoveredPixels(main, box, paper) < box.width() * box.height() / 4) problems << names[i] + QStringLiteral(": no page drawn");
  }
  return problems;
}

// A library of 1, 6 or 20 templates with pages scanned at 300 dpi (BMP and JPEG): once the worker
// has drawn every page in, each thumbnail shows its page with its name under it, legible over the
// page as it is without one; the same after going to 系统管理 and back, when the pages kept are
// drawn at once and none is read again.
class ScannedLibraryTest : public ::testing::TestWithParam<int> {};

TEST_P(ScannedLibraryTest, EveryNameReadsOverItsPageAfterTheDecodeAndAfterARevisit) {
  MainWindowTest t;
  AddScannedTemplates(t, GetParam(), {test_support::ScannedForm::A4Bmp300, test_support::ScannedForm::A4Jpeg300});
  library::MainFrm& main = t.Main();
  const QStringList names = NamesDrawn(t, QStringLiteral("常用票据"));
  ASSERT_EQ(names.size(), GetParam());
  main.LoadTemplates(QStringLiteral("常用票据"), QString());
  const QRgb paper = main.DrawPic->palette().color(QPalette::Base).rgb();
  test_support::HangBound bound(120000);
  const auto drawnIn = [&] {
    (void)QTest::qWaitFor([&] { return main.DrawPic->PendingPictures() == 0 || bound.Passed(); }, 600000);
    return main.DrawPic->PendingPictures() == 0;
  };
  ASSERT_TRUE(drawnIn()) << bound;
  EXPECT_EQ(ThumbnailProblems(main, names, paper), QStringList()) << "after the decode";
  t.Screenshot(QStringLiteral("scanned_library_%1.png").arg(GetParam()));
  const int reads = main.DrawPic->ReadsStarted();

  main.ShowModule(4);  // 系统管理
  main.ShowModule(1);  // and back to the library
  EXPECT_EQ(main.DrawPic->PendingPictures(), 0) << "every page drawn at once from what was kept";
  EXPECT_EQ(ThumbnailProblems(main, names, paper), QStringList()) << "at once after the revisit";
  main.DrawPic->repaint();
  ASSERT_TRUE(drawnIn()) << bound;
  EXPECT_EQ(ThumbnailProblems(main, names, paper), QStringList()) << "after the revisit";
  EXPECT_EQ(main.DrawPic->ReadsStarted(), reads) << "no page read again";
}

INSTANTIATE_TEST_SUITE_P(Scans, ScannedLibraryTest, ::testing::Values(1, 6, 20));

// A page replaced by another of the same length (through another connection, as another program
// would) is read again at the next visit: the kept thumbnail shows until the new one is drawn over
// it, never for good.
TEST(MainWindow, AScannedPageReplacedByOneOfTheSameLengthIsReadAgain) {
  MainWindowTest t;
  AddScannedTemplates(t, 1);
  library::MainFrm& main = t.Main();
  main.LoadTemplates(QStringLiteral("常用票据"), QString());
  ASSERT_TRUE(QTest::qWaitFor([&] { return main.DrawPic->PendingPictures() == 0; }, 60000));
  const QRect box = main.DrawPic->Geometry().PictureBox(0, 0);
  const auto darkPixels = [&] {
    const QImage drawn = main.DrawPic->Drawing().toImage();
    int dark = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
      for (int x = box.left(); x <= box.right(); ++x) dark += qGray(drawn.pixel(x, y)) < 64;
    return dark;
  };
  const int darkBefore = darkPixels();
  {
    // The same BMP with every pixel black: its header and length unchanged.
    QByteArray page = test_support::FileBytes(test_support::ScannedFormFile(test_support::ScannedForm::A4Bmp300));
    const int pixels = qFromLittleEndian<qint32>(page.constData() + 10);
    std::fill(page.begin() + pixels, page.end(), '\0');
    const auto other = data::OpenConnection(t.Account().ConStr());
    const auto row = data::Recordset::Create();
    row->Open(QStringLiteral("SELECT * FROM 票据模板表 WHERE 票据模板名称='银行支票'"), other, data::adOpenStatic, data::adLockOptimistic);
    row->Fields().Item(QStringLiteral("背景图片")).SetBytes(page);
    row->Update();
  }
  main.LoadTemplates(QStringLiteral("常用票据"), QString());
  main.DrawPic->repaint();
  ASSERT_TRUE(QTest::qWaitFor([&] { return main.DrawPic->PendingPictures() == 0; }, 60000));
  EXPECT_GT(darkPixels(), darkBefore + box.width() * box.height() / 4) << "the black page is drawn";
}

TEST(MainWindow, TheOnlineScopeHandsTheTextToTheOnlineWindow) {
  MainWindowTest t;
  library::MainFrm& main = t.Main();
  QString asked;
  library::Openers().onlineTemplates = [&](const QString& text, const QString& folder) {
    asked = text;
    t.Account().AddTemplate(folder, QStringLiteral("网上模板"));
    return QStringLiteral("网上模板");
  };
  main.RadioFind[2]->click();
  EXPECT_FALSE(main.FindEdit->AutoFilter());
  main.FindEdit->SetText(QStringLiteral("支票"));
  std::vector<automation::Variant> args{automation::Variant(int16_t(13)), automation::Variant(int16_t(0))};
  main.FindEdit->RaiseEvent(QStringLiteral("KeyDown"), args);
  EXPECT_EQ(asked, QStringLiteral("支票"));
  EXPECT_EQ(main.TemplateCount, 2);
  EXPECT_EQ(main.SelectedTemplate, QStringLiteral("网上模板"));
}

}  // namespace
