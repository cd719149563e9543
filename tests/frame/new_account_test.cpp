// A new account set: a copy of the open one that keeps exactly what the keep tree ticks.

#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include "frame/new_account_window.h"
#include "frame_test_support.h"
#include "platform/ui/month_box.h"
#include "platform/ui/tree_view.h"
#include "platform/ui/tri_state_tree.h"
#include "support/typed_text.h"

namespace {

using frame::Frm系统管理_新建账套;
using frame_test::Count;
using frame_test::Exec;
using frame_test::Scalar;

class NewAccountTest : public frame_test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    Exec(AccountSet(), QStringLiteral("INSERT INTO 票据种类表(票据种类,排序) VALUES ('银行票据',2)"));
    for (const auto& [folder, name] : {std::pair{"常用票据", "收据"}, {"常用票据", "发票"}, {"银行票据", "支票"}}) {
      Exec(AccountSet(), QStringLiteral("INSERT INTO 票据模板表(票据种类,票据模板名称) VALUES ('%1','%2')")
                             .arg(QString::fromUtf8(folder), QString::fromUtf8(name)));
      for (const char* kind : {"票据查询_", "批量套打_"})
        Exec(AccountSet(), QStringLiteral("CREATE TABLE [%1%2] (ID COUNTER PRIMARY KEY, 金额 DOUBLE)")
                               .arg(QString::fromUtf8(kind), QString::fromUtf8(name)));
    }
    Exec(AccountSet(), QStringLiteral("INSERT INTO 资料总表(表名,列名) VALUES ('客户','ID')"));
    Exec(AccountSet(), QStringLiteral("INSERT INTO 资料总表(表名,列名) VALUES ('客户','名称')"));
    Exec(AccountSet(), QStringLiteral("CREATE TABLE [资料表_客户] (ID COUNTER PRIMARY KEY, 名称 TEXT(50))"));
    Exec(AccountSet(), QStringLiteral("INSERT INTO 系统登录表(用户名称,用户密码) VALUES ('出纳','')"));
    Exec(AccountSet(), QStringLiteral("UPDATE 账套设置 SET 备份周期=30"));
    // A ticked bank line: the account set keeps it from being deleted on its own.
    Exec(AccountSet(), QStringLiteral("INSERT INTO 出纳凭证(所属窗体,账户代码,日期,借方金额,勾对,勾对日期) "
                                      "VALUES ('银行日记账','1002',#2016-01-05#,100,'√',#2016-01-06#)"));
    ASSERT_NO_FATAL_FAILURE(LogIn());
    target_ = Folder().filePath(QStringLiteral("新公司.P16"));
  }

  void Click(Frm系统管理_新建账套& w, const QString& key) { emit w.TreeView1->NodeCheck(w.TreeView1->Node(key)); }
  bool HasTable(const QString& name) {
    const auto connection = data::OpenConnection(frame_test::AccountConnectionString(target_));
    for (auto rs = connection->OpenSchema(data::adSchemaTables); !rs->Eof(); rs->MoveNext())
      if (rs->Fields().Item(QStringLiteral("TABLE_NAME")).Value().toString() == name) return true;
    return false;
  }
  // Fills in the window and confirms it with target_ as the new file.
  void Make(Frm系统管理_新建账套& w, const QString& period = QStringLiteral("2017年04月")) {
    frame_test::ShowActive(w);
    frame_test::TypeInto(w.CompanyName, QStringLiteral("新公司"));
    test_support::TypeOver(w.DateTimePicker1, period);
    replies_.PushFile(target_);
    w.OkClicked();
  }
  QString target_;
};

TEST_F(NewAccountTest, TheKeepTreeListsTheOpenSetUnticked) {
  Frm系统管理_新建账套 window;
  ui::TreeView& tree = *window.TreeView1;
  QStringList keys;
  for (QTreeWidgetItem* node : tree.Nodes()) {
    keys << ui::TreeView::Key(node);
    EXPECT_EQ(tree.Image(node), ui::kUnchecked);
  }
  EXPECT_EQ(keys, (QStringList{"全部", "票据模板", "S_常用票据", "S_银行票据", "T_收据", "T_发票", "T_支票", "资料表", "D_客户",
                               "出纳管理", "系统管理", "打印方案", "用户", "其他", "多票联查", "关联方案", "过滤方案", "数据排序"}));
  EXPECT_EQ(tree.Node(QStringLiteral("T_支票"))->parent(), tree.Node(QStringLiteral("S_银行票据")));
  EXPECT_TRUE(tree.Node(QStringLiteral("全部"))->isExpanded());
  EXPECT_FALSE(window.ResultDlg);
}

TEST_F(NewAccountTest, NothingTickedEmptiesEverythingButTheAdministrator) {
  Frm系统管理_新建账套 window;
  Make(window);
  ASSERT_TRUE(window.ResultDlg);
  EXPECT_EQ(window.NewAccountPath, target_);
  const ui::DialogRequest& dialog = replies_.LastRequest();
  EXPECT_EQ(dialog.title, QStringLiteral("新建账套"));
  EXPECT_EQ(dialog.filter, QStringLiteral("Vantrel2016账套文件(*.P16)|*.P16"));
  for (const char* table : {"查询排序", "出纳凭证", "打印方案表", "多票联查", "关联方案", "过滤方案", "结算方式", "模板明细表", "票据管理",
                            "票据模板表", "票据账户", "票据种类表", "凭证字", "退回编号表", "页面设置", "账户管理", "资料总表", "资料排序"})
    EXPECT_EQ(Count(target_, QString::fromUtf8(table)), 0) << table;
  for (const char* table : {"票据查询_收据", "批量套打_支票", "资料表_客户"}) EXPECT_FALSE(HasTable(QString::fromUtf8(table))) << table;
  EXPECT_EQ(Scalar(target_, QStringLiteral("SELECT COUNT(*) FROM 系统登录表")).toLong(), 1);
  EXPECT_EQ(Scalar(target_, QStringLiteral("SELECT 用户名称 FROM 系统登录表")).toString(), QStringLiteral("系统管理员"));
  EXPECT_EQ(Scalar(target_, QStringLiteral("SELECT 单位名称 FROM 账套设置")).toString(), QStringLiteral("新公司"));
  EXPECT_EQ(Scalar(target_, QStringLiteral("SELECT 启用期间 FROM 账套设置")).toString(), QStringLiteral("2017年04月"));
  EXPECT_EQ(Scalar(target_, QStringLiteral("SELECT 当前期间 FROM 账套设置")).toString(), QStringLiteral("2017年04月"));
  EXPECT_EQ(Scalar(target_, QStringLiteral("SELECT 备份周期 FROM 账套设置")).toLong(), 30);
  EXPECT_EQ(Scalar(target_, QStringLiteral("SELECT Ver FROM VER")).toLong(), 2016);
  // The open account set is untouched.
  EXPECT_EQ(Count(AccountSet(), QStringLiteral("票据模板表")), 3);
  EXPECT_EQ(Scalar(AccountSet(), QStringLiteral("SELECT 单位名称 FROM 账套设置")).toString(), QStringLiteral("演示单位"));
}

// The new set is made in a folder of its own beside the target: files of the user's named like
// work files (the target's name with ".creating" or ".old") stay, and nothing is left behind.
TEST_F(NewAccountTest, FilesBesideTheTargetAreLeftAsTheyWere) {
  QStringList names;
  for (const char* suffix : {".creating", ".old"}) {
    const QString path = target_ + QString::fromLatin1(suffix);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("precious");
    names << path;
  }
  const QStringList before = Folder().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  Frm系统管理_新建账套 window;
  Make(window);
  ASSERT_TRUE(window.ResultDlg);
  for (const QString& path : names) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(file.readAll(), "precious") << path.toStdString();
  }
  QStringList after = Folder().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  after.removeAll(QFileInfo(target_).fileName());
  EXPECT_EQ(after, before);
}

TEST_F(NewAccountTest, EverythingTickedKeepsEverything) {
  Frm系统管理_新建账套 window;
  Click(window, QStringLiteral("全部"));
  Make(window);
  ASSERT_TRUE(window.ResultDlg);
  EXPECT_EQ(Count(target_, QStringLiteral("票据模板表")), 3);
  EXPECT_EQ(Count(target_, QStringLiteral("系统登录表")), 2);
  EXPECT_EQ(Count(target_, QStringLiteral("资料总表")), 2);
  EXPECT_TRUE(HasTable(QStringLiteral("票据查询_支票")));
  EXPECT_EQ(Scalar(target_, QStringLiteral("SELECT 单位名称 FROM 账套设置")).toString(), QStringLiteral("新公司"));
}

// The cashier's node unticked alone empties its rows, ticked ones too, and keeps the rest.
TEST_F(NewAccountTest, TheCashierNodeUntickedEmptiesItsRowsTicksAndAll) {
  Frm系统管理_新建账套 window;
  Click(window, QStringLiteral("全部"));
  Click(window, QStringLiteral("出纳管理"));
  Make(window);
  ASSERT_TRUE(window.ResultDlg);
  EXPECT_EQ(Count(target_, QStringLiteral("出纳凭证")), 0);
  EXPECT_EQ(Count(target_, QStringLiteral("票据模板表")), 3);
  EXPECT_EQ(Count(AccountSet(), QStringLiteral("出纳凭证")), 1);
}

TEST_F(NewAccountTest, UntickedFoldersTemplatesAndUsersGoTickedOnesStay) {
  Frm系统管理_新建账套 window;
  Click(window, QStringLiteral("全部"));
  Click(window, QStringLiteral("S_银行票据"));  // the folder with its one template
  Click(window, QStringLiteral("T_发票"));      // one template of a folder that stays
  Click(window, QStringLiteral("用户"));
  EXPECT_EQ(window.TreeView1->Image(window.TreeView1->Node(QStringLiteral("S_常用票据"))), ui::kPartlyChecked);
  Make(window);
  ASSERT_TRUE(window.ResultDlg);
  EXPECT_EQ(Scalar(target_, QStringLiteral("SELECT COUNT(*) FROM 票据种类表 WHERE 票据种类='常用票据'")).toLong(), 1);
  EXPECT_EQ(Scalar(target_, QStringLiteral("SELECT COUNT(*) FROM 票据种类表 WHERE 票据种类='银行票据'")).toLong(), 0);
  EXPECT_EQ(Scalar(target_, QStringLiteral("SELECT 票据模板名称 FROM 票据模板表")).toString(), QStringLiteral("收据"));
  EXPECT_EQ(Count(target_, QStringLiteral("票据模板表")), 1);
  EXPECT_TRUE(HasTable(QStringLiteral("票据查询_收据")));
  EXPECT_FALSE(HasTable(QStringLiteral("票据查询_发票")));
  EXPECT_FALSE(HasTable(QStringLiteral("批量套打_支票")));
  EXPECT_EQ(Count(target_, QStringLiteral("系统登录表")), 1);
  EXPECT_EQ(Count(target_, QStringLiteral("资料总表")), 2);
  EXPECT_TRUE(HasTable(QStringLiteral("资料表_客户")));
}

TEST_F(NewAccountTest, TheOpenFileCannotBeTheTargetAndNothingHappensBeforeAFileIsChosen) {
  Frm系统管理_新建账套 window;
  replies_.Push(ui::vbOK);
  window.OkClicked();
  EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("单位名称不能为空！"));
  frame_test::ShowActive(window);
  frame_test::TypeInto(window.CompanyName, QStringLiteral("  "));
  EXPECT_EQ(window.CompanyName->Text(), QStringLiteral("  "));
  replies_.PushCancel();
  window.OkClicked();
  EXPECT_FALSE(window.ResultDlg);
  replies_.PushFile(AccountSet());
  replies_.Push(ui::vbOK);
  window.OkClicked();
  EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("新账套不能替换当前打开的账套，请另选文件！"));
  EXPECT_FALSE(window.ResultDlg);
  // Nor the -wal file SQLite keeps beside it, whose loss would lose what is written since the last checkpoint.
  replies_.PushFile(AccountSet() + QStringLiteral("-wal"));
  replies_.Push(ui::vbOK);
  window.OkClicked();
  EXPECT_EQ(replies_.LastRequest().prompt, QStringLiteral("新账套不能替换当前打开的账套，请另选文件！"));
  EXPECT_FALSE(window.ResultDlg);
  EXPECT_EQ(Count(AccountSet(), QStringLiteral("票据模板表")), 3);
  EXPECT_EQ(Count(AccountSet(), QStringLiteral("系统登录表")), 2);
}

struct PeriodCase {
  const char* what;
  const char* typed;
  const char* stored;   // nullptr: refused
  const char* refusal;  // a part of the one message, which names the box
};

class NewAccountPeriodTest : public NewAccountTest, public ::testing::WithParamInterface<PeriodCase> {};

TEST_P(NewAccountPeriodTest, TheStartPeriodIsTheMonthTypedOrOneMessageStopsTheCommandBeforeAnyFileIsAsked) {
  const PeriodCase& c = GetParam();
  const QString typed = QString::fromUtf8(c.typed);
  Frm系统管理_新建账套 window;
  if (c.stored) {
    Make(window, typed);
    ASSERT_TRUE(window.ResultDlg) << c.what;
    EXPECT_EQ(Scalar(target_, QStringLiteral("SELECT 启用期间 FROM 账套设置")).toString(), QString::fromUtf8(c.stored)) << c.what;
    EXPECT_EQ(Scalar(target_, QStringLiteral("SELECT 当前期间 FROM 账套设置")).toString(), QString::fromUtf8(c.stored)) << c.what;
    return;
  }
  frame_test::ShowActive(window);
  frame_test::TypeInto(window.CompanyName, QStringLiteral("新公司"));
  test_support::TypeOver(window.DateTimePicker1, typed);
  replies_.Push(ui::vbOK);
  window.OkClicked();
  ASSERT_EQ(replies_.Requests().size(), 1) << c.what << ": one message and no file dialog";
  const QString message = replies_.LastRequest().prompt;
  EXPECT_TRUE(message.contains(QStringLiteral("“启用期间”"))) << c.what << ": " << message.toStdString();
  EXPECT_TRUE(message.contains(QString::fromUtf8(c.refusal))) << c.what << ": " << message.toStdString();
  EXPECT_FALSE(window.ResultDlg) << c.what;
  EXPECT_FALSE(QFile::exists(target_)) << c.what;
  EXPECT_EQ(window.DateTimePicker1->text(), typed) << c.what << ": the typing stays";
  EXPECT_TRUE(window.DateTimePicker1->hasFocus()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Periods, NewAccountPeriodTest,
    ::testing::Values(PeriodCase{"ten years back, as the period is shown", "2016年02月", "2016年02月", nullptr},
                      PeriodCase{"in Chinese with one digit", "2016年2月", "2016年02月", nullptr},
                      PeriodCase{"with a slash", "2016/2", "2016年02月", nullptr},
                      PeriodCase{"with a dash", "2016-02", "2016年02月", nullptr},
                      PeriodCase{"six digits", "201602", "2016年02月", nullptr},
                      PeriodCase{"the first period a set takes", "1601年01月", "1601年01月", nullptr},
                      PeriodCase{"a thirteenth month", "2016年13月", nullptr, "“2016年13月”不是月份"},
                      PeriodCase{"an emptied box", "", nullptr, "不能空着"},
                      PeriodCase{"a day instead of a month", "2016-02-05", nullptr, "不是月份"},
                      PeriodCase{"before the first period", "1600年12月", nullptr, "不能早于 1601年01月"}));

TEST_F(NewAccountTest, TheStartPeriodStepsItsYearOrMonthWithUpAndDown) {
  Frm系统管理_新建账套 window;
  frame_test::ShowActive(window);
  test_support::TypeOver(window.DateTimePicker1, QStringLiteral("2016年02月"));
  window.DateTimePicker1->setCursorPosition(2);
  QTest::keyClick(window.DateTimePicker1, Qt::Key_Down);
  EXPECT_EQ(window.DateTimePicker1->text(), QStringLiteral("2015年02月"));
  window.DateTimePicker1->setCursorPosition(6);
  QTest::keyClick(window.DateTimePicker1, Qt::Key_Up);
  EXPECT_EQ(window.DateTimePicker1->text(), QStringLiteral("2015年03月"));
}

}  // namespace
