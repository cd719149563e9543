// The folder, template, template-file and bill-management commands of the main window, driven
// through its task panel dispatch with every dialog answered.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QFile>
#include <QFileInfo>
#include <QTabBar>
#include <QTableWidget>

#include "elements/choice/combo_box.h"
#include "frame/mdi_frame.h"
#include "library/library_sql.h"
#include "library/template_export.h"
#include "library/template_store.h"
#include "library/thumbnail_surface.h"
#include "main_window_fixture.h"
#include "template_fixtures.h"
#include "platform/data/sqlite_db.h"
#include "platform/ui/scripted_replies.h"
#include "platform/ui/task_panel.h"

namespace {

using library_test::MainWindowTest;

// The end of an import of the sample cheque, whose formula waits for a user who may trust it; the
// administrator may.
const QString kSampleImported = QStringLiteral(
    "导入模板成功！\n模板\"银行支票\"来自其他单位，它的公式要等有\"票据设计_模板公式\"权限的用户打开它、选择信任后才会运行；"
    "在此之前，用它填写的票据不能保存和打印。请您打开此模板一次，在询问时选“是”信任它。");

TEST(MainWindowCommands, NewRenameAndDeleteFolders) {
  MainWindowTest t;
  library::MainFrm& main = t.Main();
  ui::ScriptedReplies replies;
  replies.PushText(QStringLiteral("发票"));
  main.RunTaskCommand(QStringLiteral("新建票夹"));
  EXPECT_EQ(replies.LastRequest().title, QStringLiteral("新建票夹"));
  EXPECT_EQ(main.FolderTabs->count(), 2);
  EXPECT_EQ(main.CurrentFolder(), QStringLiteral("发票"));
  EXPECT_EQ(main.TemplateCount, 0);

  replies.PushText(QStringLiteral("常用票据"));
  replies.Push(ui::vbOK);
  main.RunTaskCommand(QStringLiteral("新建票夹"));
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("票夹名称\"常用票据\"已存在，请重新命名！"));
  replies.PushText(QStringLiteral("a]b"));
  replies.Push(ui::vbOK);
  main.RunTaskCommand(QStringLiteral("新建票夹"));
  EXPECT_EQ(main.FolderTabs->count(), 2);

  replies.PushText(QStringLiteral("税务发票"));
  main.RunTaskCommand(QStringLiteral("重命名票夹"));
  EXPECT_EQ(replies.LastRequest().defaultText, QStringLiteral("发票"));
  EXPECT_EQ(main.CurrentFolder(), QStringLiteral("税务发票"));
  EXPECT_EQ(library::FolderNames(t.Account().Db()), (QStringList{QStringLiteral("常用票据"), QStringLiteral("税务发票")}));

  replies.PushText(QString());  // cancelled: nothing
  main.RunTaskCommand(QStringLiteral("重命名票夹"));

  replies.Push(ui::vbCancel);
  main.RunTaskCommand(QStringLiteral("删除票夹"));
  EXPECT_EQ(main.FolderTabs->count(), 2);
  replies.Push(ui::vbOK);
  main.RunTaskCommand(QStringLiteral("删除票夹"));
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("确定删除票夹\"税务发票\"及所含票据吗？确定删除后将不能再恢复！"));
  EXPECT_EQ(main.FolderTabs->count(), 1);
  EXPECT_EQ(main.CurrentFolder(), QStringLiteral("常用票据"));
  EXPECT_EQ(main.TemplateCount, 1);

  replies.Push(ui::vbOK);
  main.RunTaskCommand(QStringLiteral("删除票夹"));
  EXPECT_EQ(main.FolderTabs->count(), 0);
  EXPECT_EQ(main.TemplateCount, 0);
  EXPECT_FALSE(library::TemplateExists(t.Account().Db(), QStringLiteral("银行支票")));
  main.RunTaskCommand(QStringLiteral("删除票夹"));  // no folder: nothing
  main.RunTaskCommand(QStringLiteral("新建票据"));
}

TEST(MainWindowCommands, ANewFolderIsWhatTheRenameItemNamesNext) {
  MainWindowTest t;
  library::MainFrm& main = t.Main();
  t.Click(0, 0);
  ASSERT_EQ(main.RenameItem()->Caption(), QStringLiteral("重命名票据"));
  ui::ScriptedReplies replies;
  replies.PushText(QStringLiteral("新票夹"));
  main.RunTaskCommand(QStringLiteral("新建票夹"));
  EXPECT_EQ(main.CurrentFolder(), QStringLiteral("新票夹"));
  EXPECT_EQ(main.RenameItem()->Caption(), QStringLiteral("重命名票夹"));
  // The item renames the new, empty folder instead of asking for a template.
  replies.PushText(QStringLiteral("空票夹"));
  main.RunTaskCommand(main.RenameItem()->Caption());
  EXPECT_EQ(replies.LastRequest().defaultText, QStringLiteral("新票夹"));
  EXPECT_EQ(main.CurrentFolder(), QStringLiteral("空票夹"));
}

TEST(MainWindowCommands, FolderAndTemplateNamesAreRefusedOnlyForWhatCannotBeStored) {
  MainWindowTest t;
  library::MainFrm& main = t.Main();
  ui::ScriptedReplies replies;
  replies.PushText(QStringLiteral("票夹2024.01"));
  main.RunTaskCommand(QStringLiteral("新建票夹"));
  EXPECT_EQ(replies.Requests().size(), 1);  // no warning
  EXPECT_EQ(main.CurrentFolder(), QStringLiteral("票夹2024.01"));

  // A very long refused name still gives a box that fits on the screen.
  replies.PushText(QString(400, u'长') + QStringLiteral("]"));
  replies.Push(ui::vbOK);
  main.RunTaskCommand(QStringLiteral("重命名票夹"));
  const QString warning = replies.LastRequest().prompt;
  EXPECT_TRUE(warning.contains(QStringLiteral("不能超过255个字符"))) << warning.toStdString();
  replies.PushText(QString(200, u'长') + QStringLiteral("]"));
  replies.Push(ui::vbOK);
  main.RunTaskCommand(QStringLiteral("重命名票夹"));
  const QString brackets = replies.LastRequest().prompt;
  EXPECT_TRUE(brackets.contains(QStringLiteral("不能含有方括号或控制字符"))) << brackets.toStdString();
  const QFontMetrics metrics(QApplication::font());
  EXPECT_LT(metrics.horizontalAdvance(brackets), 640);
  EXPECT_EQ(main.CurrentFolder(), QStringLiteral("票夹2024.01"));

  // A template's name also names its record tables.
  main.LoadTemplates(QStringLiteral("常用票据"), QString());
  t.Click(0, 0);
  replies.PushText(QStringLiteral("支票.2024"));
  replies.Push(ui::vbOK);
  main.RunTaskCommand(QStringLiteral("重命名票据"));
  EXPECT_TRUE(replies.LastRequest().prompt.contains(QStringLiteral("记录表"))) << replies.LastRequest().prompt.toStdString();
  EXPECT_TRUE(library::TemplateExists(t.Account().Db(), QStringLiteral("银行支票")));
  EXPECT_EQ(replies.Remaining(), 0);
}

TEST(MainWindowCommands, NewTemplateGoesThroughThePropertiesDialogToTheDesigner) {
  MainWindowTest t;
  library::MainFrm& main = t.Main();
  QStringList designed;
  library::Openers().templateProperties = [&](const QString& caption, const QString& folder) {
    EXPECT_EQ(caption, QStringLiteral("新建票据 - 收据"));
    t.Account().AddTemplate(folder, caption.mid(7));
    return true;
  };
  library::Openers().designer = [&](const QString& caption) { designed << caption; };
  ui::ScriptedReplies replies;
  replies.PushText(QStringLiteral("银行支票"));
  replies.Push(ui::vbOK);
  main.RunTaskCommand(QStringLiteral("新建票据"));
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("票据名称\"银行支票\"已存在！"));
  replies.PushText(QStringLiteral("收据"));
  main.RunTaskCommand(QStringLiteral("新建票据"));
  EXPECT_EQ(designed, QStringList{QStringLiteral("票据设计 - 收据")});
  EXPECT_EQ(main.SelectedTemplate, QStringLiteral("收据"));
  EXPECT_EQ(main.TemplateCount, 2);
  EXPECT_TRUE(main.DrawPic->Shape2()->isVisible());
}

// 新建票据 opens the designer on the new template, a road to the designer that 票据设计 guards as
// the task 票据设计 does: a clerk who may create templates but not design them keeps the new
// template and is told why the designer does not open.
TEST(MainWindowCommands, NewTemplateOpensTheDesignerOnlyForAUserWhoMayDesign) {
  MainWindowTest t(true, QStringLiteral("张三"));
  t.Account().Db().Execute(QStringLiteral("INSERT INTO 系统登录表 (用户名称, 用户密码) VALUES ('张三', '')"));
  t.Account().Db().Execute(QStringLiteral("UPDATE 系统登录表 SET 新建票据=True, 票据设计=False WHERE 用户名称='张三'"));
  library::MainFrm& main = t.Main();
  QStringList designed;
  library::Openers().templateProperties = [&](const QString& caption, const QString& folder) {
    t.Account().AddTemplate(folder, caption.mid(7));
    return true;
  };
  library::Openers().designer = [&](const QString& caption) { designed << caption; };
  ui::ScriptedReplies replies;
  replies.PushText(QStringLiteral("收据"));
  replies.Push(ui::vbOK);
  main.RunTaskCommand(QStringLiteral("新建票据"));
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("用户\"张三\"没有\"票据设计\"权限！"));
  EXPECT_TRUE(designed.isEmpty());
  EXPECT_TRUE(library::TemplateExists(t.Account().Db(), QStringLiteral("收据")));
  EXPECT_EQ(main.SelectedTemplate, QStringLiteral("收据"));
  // Granted, the next new template opens in the designer.
  t.Account().Db().Execute(QStringLiteral("UPDATE 系统登录表 SET 票据设计=True WHERE 用户名称='张三'"));
  replies.PushText(QStringLiteral("收条"));
  main.RunTaskCommand(QStringLiteral("新建票据"));
  EXPECT_EQ(designed, QStringList{QStringLiteral("票据设计 - 收条")});
  EXPECT_EQ(replies.Remaining(), 0);
}

TEST(MainWindowCommands, RenameCopyPasteCutPasteAndDeleteTemplates) {
  MainWindowTest t;
  library::MainFrm& main = t.Main();
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  main.RunTaskCommand(QStringLiteral("重命名票据"));
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("请选择一张票据！"));

  t.Click(0, 0);
  replies.PushText(QStringLiteral("支票"));
  main.RunTaskCommand(QStringLiteral("重命名票据"));
  EXPECT_EQ(main.SelectedTemplate, QStringLiteral("支票"));
  EXPECT_TRUE(library::TableExists(t.Account().Db(), QStringLiteral("票据查询_支票")));

  // Copy twice, paste after each: 支票(2), 支票(3); a second paste does nothing.
  for (const char* expected : {"支票(2)", "支票(3)"}) {
    main.LoadTemplates(main.CurrentFolder(), QStringLiteral("支票"));
    main.RunTaskCommand(QStringLiteral("复制票据"));
    EXPECT_EQ(main.TemplateClip, QStringLiteral("复制|支票"));
    main.RunTaskCommand(QStringLiteral("粘贴票据"));
    EXPECT_EQ(main.SelectedTemplate, QString::fromUtf8(expected));
    EXPECT_EQ(main.LastNewTemplate, QString::fromUtf8(expected));
    EXPECT_TRUE(main.TemplateClip.isEmpty());
  }
  main.RunTaskCommand(QStringLiteral("粘贴票据"));
  EXPECT_EQ(main.TemplateCount, 3);

  // Cut into another folder: the template moves with its stored bills.
  t.Account().Db().Execute(QStringLiteral("INSERT INTO [票据查询_支票] (收款人) VALUES ('甲')"));
  main.LoadTemplates(main.CurrentFolder(), QStringLiteral("支票"));
  main.RunTaskCommand(QStringLiteral("剪切票据"));
  EXPECT_EQ(main.TemplateClip, QStringLiteral("剪切|支票"));
  replies.PushText(QStringLiteral("其他"));
  main.RunTaskCommand(QStringLiteral("新建票夹"));
  main.RunTaskCommand(QStringLiteral("粘贴票据"));
  EXPECT_EQ(main.CurrentFolder(), QStringLiteral("其他"));
  EXPECT_EQ(main.TemplateCount, 1);
  EXPECT_EQ(library::FolderOfTemplate(t.Account().Db(), QStringLiteral("支票")), QStringLiteral("其他"));
  EXPECT_EQ(t.Account().Count(QStringLiteral("SELECT COUNT(*) FROM [票据查询_支票]")), 1);

  t.Click(0, 0);
  replies.Push(ui::vbCancel);
  main.RunTaskCommand(QStringLiteral("删除票据"));
  EXPECT_TRUE(library::TemplateExists(t.Account().Db(), QStringLiteral("支票")));
  replies.Push(ui::vbOK);
  main.RunTaskCommand(QStringLiteral("删除票据"));
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("确定永久删除\"支票\"吗？"));
  EXPECT_FALSE(library::TemplateExists(t.Account().Db(), QStringLiteral("支票")));
  EXPECT_EQ(main.TemplateCount, 0);
  EXPECT_FALSE(main.TemplateSelected());
}

TEST(MainWindowCommands, ExportOntoTheOpenAccountSetIsRefusedAndTheSetStaysWhole) {
  MainWindowTest t;
  const QString set = t.Account().Path();
  const QFileInfo before(set);
  ui::ScriptedReplies replies;
  t.Click(0, 0);
  replies.PushFile(set);
  replies.Push(ui::vbOK);
  t.Main().RunTaskCommand(QStringLiteral("导出模板"));
  EXPECT_EQ(replies.LastRequest().prompt,
            QStringLiteral("导出模板失败！“%1”是正在使用的账套文件，不能用作模板文件，请另选文件！").arg(set));
  EXPECT_TRUE(QFileInfo::exists(set));
  EXPECT_EQ(QFileInfo(set).size(), before.size());
  EXPECT_EQ(t.Account().Count(QStringLiteral("SELECT count(*) FROM 票据模板表 WHERE 票据模板名称='银行支票'")), 1);
  data::Statement check(t.Account().Db().handle(), QStringLiteral("PRAGMA integrity_check"));
  ASSERT_TRUE(check.Step());
  EXPECT_EQ(check.ColumnText(0), QStringLiteral("ok"));
}

TEST(MainWindowCommands, ExportThenImportIntoAnotherAccountSet) {
  QString file;
  {
    MainWindowTest source;
    file = source.Account().File(QStringLiteral("copy.T16"));
    QFile::remove(file);
    ui::ScriptedReplies replies;
    source.Click(0, 0);
    replies.PushFile(file);
    replies.Push(ui::vbOK);
    source.Main().RunTaskCommand(QStringLiteral("导出模板"));
    EXPECT_EQ(replies.Requests()[0].title, QStringLiteral("导出模板文件"));
    EXPECT_EQ(replies.Requests()[0].fileName, QStringLiteral("银行支票"));
    EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("导出模板成功！"));
    // Export forbidden: refused before the selection is looked at.
    source.Account().Db().Execute(QStringLiteral("UPDATE 账套设置 SET 导出模板=0"));
    replies.Push(ui::vbOK);
    source.Main().RunTaskCommand(QStringLiteral("导出模板"));
    EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("此账套不能导出模板！"));
    const QString kept = QFileInfo(file).dir().filePath(QStringLiteral("kept.T16"));
    ASSERT_TRUE(QFile::copy(file, kept));
    file = kept;
    // The temporary folder of the source goes with it; keep the file in the test output.
    const QString out = QStringLiteral(VD_TEST_OUTPUT_DIR "/exported.T16");
    QDir().mkpath(QStringLiteral(VD_TEST_OUTPUT_DIR));
    QFile::remove(out);
    ASSERT_TRUE(QFile::copy(kept, out));
    file = out;
  }
  MainWindowTest target(false);
  library::MainFrm& main = target.Main();
  ui::ScriptedReplies replies;
  replies.PushFiles({file});
  replies.Push(ui::vbOK);
  main.RunTaskCommand(QStringLiteral("导入模板"));
  EXPECT_TRUE(replies.Requests()[0].multiSelect);
  EXPECT_EQ(replies.LastRequest().prompt, kSampleImported);
  EXPECT_EQ(main.SelectedTemplate, QStringLiteral("银行支票"));
  EXPECT_EQ(main.TemplateCount, 1);
  EXPECT_TRUE(main.DrawPic->Shape2()->isVisible());
  // Again: the overwrite question, answered No, is reported as declined, not as a failure.
  replies.PushFiles({file});
  replies.Push(ui::vbNo);
  replies.Push(ui::vbOK);
  main.RunTaskCommand(QStringLiteral("导入模板"));
  EXPECT_EQ(replies.Requests()[replies.Requests().size() - 2].prompt, QStringLiteral("模板\"银行支票\"已存在，是否覆盖？"));
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("模板\"银行支票\"没有导入。"));
}

TEST(MainWindowCommands, TheOverviewCountsMarkedBills) {
  MainWindowTest t;
  auto& db = t.Account().Db();
  db.Execute(QStringLiteral("ALTER TABLE [票据查询_银行支票] ADD COLUMN 票据号码 TEXT(255), 出票 TEXT(1), 报销 TEXT(1), 核销 TEXT(1), 作废 TEXT(1)"));
  db.Execute(QStringLiteral("INSERT INTO 票据账户 (票据模板名称, 提醒日期, 关联控件ID) SELECT '银行支票', 10, 模板明细ID FROM 模板明细表 WHERE 控件名称='出票日期'"));
  const QDate today = QDate::currentDate();
  struct Bill {
    const char* marks;  // 出票 报销 核销 作废
    int daysAgo;
  };
  const Bill bills[] = {{"√   ", 30}, {"√   ", 10}, {"√  √", 40}, {"√√  ", 50}, {"  √ ", 1}, {"    ", 0}};
  for (const Bill& b : bills) {
    const QString m = QString::fromUtf8(b.marks);
    auto mark = [&](int i) { return m[i] == QLatin1Char(' ') ? QStringLiteral("NULL") : QStringLiteral("'√'"); };
    db.Execute(QStringLiteral("INSERT INTO [票据查询_银行支票] (出票日期, 出票, 报销, 核销, 作废) VALUES (#%1#, %2, %3, %4, %5)")
                   .arg(today.addDays(-b.daysAgo).toString(QStringLiteral("yyyy-MM-dd")), mark(0), mark(1), mark(2), mark(3)));
  }
  t.Account().AddTemplate(QStringLiteral("常用票据"), QStringLiteral("收据"));
  db.Execute(QStringLiteral("ALTER TABLE [票据查询_收据] ADD COLUMN 票据号码 TEXT(255), 出票 TEXT(1), 报销 TEXT(1), 核销 TEXT(1), 作废 TEXT(1)"));
  db.Execute(QStringLiteral("INSERT INTO 票据账户 (票据模板名称, 关联控件ID) VALUES ('收据', 999999)"));

  library::MainFrm& main = t.Main();
  main.ShowModule(2);
  main.ShowModule(2);  // twice: the same rows
  QTableWidget* grid = main.fpSpread1;
  ASSERT_EQ(grid->rowCount(), 2);
  const int cheque = grid->item(0, 0)->text() == QStringLiteral("银行支票") ? 0 : 1, receipt = 1 - cheque;
  QStringList row;
  for (int c = 0; c < 8; ++c) row << (grid->item(cheque, c) ? grid->item(cheque, c)->text() : QString());
  // 空白票 = 6 − 4 − 1 − 1 − 1 = −1; due: issued, not void, dated before today − 10 days: 30 and 50 days back.
  EXPECT_EQ(row, (QStringList{QStringLiteral("银行支票"), QStringLiteral("-1"), QStringLiteral("4"), QStringLiteral("1"),
                              QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("6"), QStringLiteral("2")}));
  EXPECT_EQ(grid->item(receipt, 6)->text(), QStringLiteral("0"));
  EXPECT_EQ(grid->item(receipt, 7)->text(), QString());  // no linked date element
  t.Screenshot(QStringLiteral("main_window_2_bills_counted.png"));

  QStringList opened;
  library::Openers().storedBills = [&](const QString& caption) { opened << caption; };
  emit grid->cellDoubleClicked(receipt, 3);
  EXPECT_EQ(opened, QStringList{QStringLiteral("票据管理 - 收据")});

  // Deleting an account leaves the template and its bills, without the management columns.
  grid->setCurrentCell(cheque, 0);
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  main.RunTaskCommand(QStringLiteral("删除票据账户"));
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("确定删除\"银行支票\"账户吗？"));
  EXPECT_EQ(grid->rowCount(), 1);
  EXPECT_EQ(t.Account().Count(QStringLiteral("SELECT COUNT(*) FROM [票据查询_银行支票]")), 6);
}

TEST(MainWindowCommands, WithoutAFolderImportAndSearchSaySoFirst) {
  MainWindowTest t(false);
  t.Account().Db().Execute(QStringLiteral("DELETE * FROM 票据种类表"));
  library::MainFrm& main = t.Main();
  main.LoadFolders();
  main.LoadTemplates(QString(), QString());
  EXPECT_EQ(main.FolderTabs->count(), 0);
  ui::ScriptedReplies replies;
  replies.Push(ui::vbOK);
  main.RunTaskCommand(QStringLiteral("导入模板"));
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("请先建立票夹！"));
  replies.Push(ui::vbOK);
  std::vector<automation::Variant> args{automation::Variant(int16_t(13)), automation::Variant(int16_t(0))};
  main.FindEdit->RaiseEvent(QStringLiteral("KeyDown"), args);
  EXPECT_EQ(replies.LastRequest().prompt, QStringLiteral("不存在票夹,请先创建票夹后再操作。"));
  EXPECT_EQ(replies.Requests().size(), 2);  // no file dialog was shown
}

// 导入模板 over a template checks the logged-in user's design rights: a file that would rewrite
// the template's scripts is refused for a user without 票据设计_模板代码, before the question, and
// the template stays as it was; with the right it is asked and imported.
TEST(MainWindowCommands, ImportOverATemplateWithOtherScriptsNeedsTheRightToTemplateCode) {
  MainWindowTest window;
  data::Connection& db = window.Account().Db();
  const QString file = window.Account().File(QStringLiteral("支票.T16"));
  ASSERT_TRUE(library::ExportTemplate(db, QStringLiteral("银行支票"), file).isEmpty());
  library_test::RunSql(file, QStringLiteral("UPDATE 模板明细表 SET 运行代码='MsgBox 1' WHERE 控件名称='收款人'"));
  const QString scripts = QStringLiteral("SELECT COUNT(*) FROM 模板明细表 WHERE 票据模板名称='银行支票' AND 运行代码='MsgBox 1'");
  for (const bool granted : {false, true}) {
    SCOPED_TRACE(granted ? "right held" : "right withheld");
    db.Execute(QStringLiteral("UPDATE 系统登录表 SET 票据设计_模板代码=%1 WHERE 用户名称='系统管理员'")
                   .arg(granted ? QStringLiteral("True") : QStringLiteral("False")));
    ui::ScriptedReplies replies;
    replies.PushFiles({file});
    if (granted) replies.Push(ui::vbYes);
    replies.Push(ui::vbOK);
    window.Main().RunTaskCommand(QStringLiteral("导入模板"));
    EXPECT_EQ(replies.LastRequest().prompt,
              granted ? QStringLiteral("导入模板成功！\n模板\"银行支票\"来自其他单位，它的代码和公式要等有\"票据设计_模板代码\"、"
                                       "\"票据设计_模板公式\"权限的用户打开它、选择信任后才会运行；在此之前，用它填写的票据不能保存和打印。"
                                       "请您打开此模板一次，在询问时选“是”信任它。")
                      : QStringLiteral("导入模板失败！覆盖模板\"银行支票\"会改写它的代码，需要\"模板代码\"权限。"));
    EXPECT_EQ(window.Account().Count(scripts), granted ? 1 : 0);
  }
}

// A template from elsewhere runs its scripts only once a user who may write them has opened and
// trusted it: the end of 导入模板 says so for each template that has scripts, naming the rights
// they need and who is to open it (the importer himself when he holds them), and what a waiting
// formula means for the bills; a template without scripts is imported without a word more.
TEST(MainWindowCommands, TheEndOfAnImportSaysWhoMustTrustATemplateFromElsewhere) {
  struct Case {
    const char* what;
    const char* fileSql;  // on the export of 银行支票, renamed 外来支票
    bool codeRight, formulaRight;
    QString said;
  };
  const QString imported = QStringLiteral("导入模板成功！");
  const Case cases[] = {
      {"no scripts", "UPDATE 票据模板表 SET 模板公式=''", false, false, imported},
      {"a formula, for an importer who may write it", "", false, true,
       imported + QStringLiteral("\n模板\"外来支票\"来自其他单位，它的公式要等有\"票据设计_模板公式\"权限的用户打开它、选择信任后才会运行；"
                                 "在此之前，用它填写的票据不能保存和打印。请您打开此模板一次，在询问时选“是”信任它。")},
      {"a formula, for an importer who may not", "", true, false,
       imported + QStringLiteral("\n模板\"外来支票\"来自其他单位，它的公式要等有\"票据设计_模板公式\"权限的用户打开它、选择信任后才会运行；"
                                 "在此之前，用它填写的票据不能保存和打印。您没有此权限，请让有此权限的用户打开此模板一次，在询问时选“是”信任它。")},
      {"an element's script and no formula", "UPDATE 票据模板表 SET 模板公式=''; UPDATE 模板明细表 SET 运行代码='MsgBox 1' WHERE 控件名称='收款人'",
       true, true,
       imported + QStringLiteral("\n模板\"外来支票\"来自其他单位，它的代码要等有\"票据设计_模板代码\"权限的用户打开它、选择信任后才会运行。"
                                 "请您打开此模板一次，在询问时选“是”信任它。")},
      {"code and a formula, for an importer who may write only the code", "UPDATE 票据模板表 SET 模板代码='Sub BeforePrint()\nEnd Sub'",
       true, false,
       imported + QStringLiteral("\n模板\"外来支票\"来自其他单位，它的代码和公式要等有\"票据设计_模板代码\"、\"票据设计_模板公式\"权限的用户打开它、"
                                 "选择信任后才会运行；在此之前，用它填写的票据不能保存和打印。您没有这些权限，请让有这些权限的用户打开此模板一次，"
                                 "在询问时选“是”信任它。")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MainWindowTest window;
    data::Connection& db = window.Account().Db();
    const QString file = window.Account().File(QStringLiteral("外来支票.T16"));
    ASSERT_TRUE(library::ExportTemplate(db, QStringLiteral("银行支票"), file).isEmpty());
    library_test::RunSql(file, QStringLiteral("UPDATE 票据模板表 SET 票据模板名称='外来支票'; UPDATE 模板明细表 SET 票据模板名称='外来支票'; ") +
                                   QString::fromUtf8(c.fileSql));
    db.Execute(QStringLiteral("UPDATE 系统登录表 SET 票据设计_模板代码=%1, 票据设计_模板公式=%2 WHERE 用户名称='系统管理员'")
                   .arg(c.codeRight ? -1 : 0)
                   .arg(c.formulaRight ? -1 : 0));
    ui::ScriptedReplies replies;
    replies.PushFiles({file});
    replies.Push(ui::vbOK);
    window.Main().RunTaskCommand(QStringLiteral("导入模板"));
    EXPECT_EQ(replies.LastRequest().prompt.toStdString(), c.said.toStdString());
    EXPECT_EQ(replies.LastRequest().icon, ui::vbInformation);
    EXPECT_EQ(window.Account().Count(QStringLiteral("SELECT COUNT(*) FROM 票据模板表 WHERE 票据模板名称='外来支票' AND 外来模板<>0")), 1);
  }
}

// 导入模板 chosen on another folder's tab over a template: the question says where the template
// stays, and after 是 the library shows that folder with the template selected.
TEST(MainWindowCommands, ImportOverATemplateOfAnotherFolderShowsItWhereItStays) {
  MainWindowTest window;
  data::Connection& db = window.Account().Db();
  const QString file = window.Account().File(QStringLiteral("支票.T16"));
  ASSERT_TRUE(library::ExportTemplate(db, QStringLiteral("银行支票"), file).isEmpty());
  library::AddFolder(db, QStringLiteral("其他"));
  library::MainFrm& main = window.Main();
  main.LoadFolders();
  main.LoadTemplates(QStringLiteral("其他"), QString());
  ASSERT_EQ(main.CurrentFolder(), QStringLiteral("其他"));
  ui::ScriptedReplies replies;
  replies.PushFiles({file});
  replies.Push(ui::vbYes);
  replies.Push(ui::vbOK);
  main.RunTaskCommand(QStringLiteral("导入模板"));
  ASSERT_EQ(replies.Requests().size(), 3);
  EXPECT_EQ(replies.Requests()[1].prompt, QStringLiteral("模板\"银行支票\"已存在，是否覆盖？\n覆盖后模板仍在票夹\"常用票据\"中。"));
  EXPECT_EQ(replies.LastRequest().prompt, kSampleImported);
  EXPECT_EQ(library::FolderOfTemplate(db, QStringLiteral("银行支票")), QStringLiteral("常用票据"));
  EXPECT_EQ(main.CurrentFolder(), QStringLiteral("常用票据"));
  EXPECT_EQ(main.SelectedTemplate, QStringLiteral("银行支票"));
  EXPECT_TRUE(main.DrawPic->Shape2()->isVisible()) << "the template is shown selected";
}

}  // namespace
