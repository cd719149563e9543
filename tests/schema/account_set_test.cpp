// The first account set as the windows find it: its tables with their columns and ADO types,
// its first rows, the statements of the windows on each table, the relations, the schema
// upgrade, and the program folder the build lays out.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include "frame/account_schema.h"
#include "platform/data/sqlite_db.h"
#include "platform/data/connection.h"
#include "platform/data/connection_string.h"
#include "platform/data/data_error.h"
#include "platform/data/database_file.h"
#include "platform/data/jet_types.h"
#include "platform/data/recordset.h"
#include "platform/data/schema_changes.h"

namespace {

using automation::Variant;

// The rights of the rights tree, in tree order; each is a Yes/No column of 系统登录表.
const char* const kTreeRights =
    "票据打印 票据查询_修改 票据查询_删除 票据查询_导入 票据查询_导出 票据查询_汇总 票据查询_汇总导出 票据查询_连续套打 票据设计_模板属性 "
    "票据设计_模板公式 票据设计_模板代码 票据设计_智能定位 票据设计_新增 票据设计_删除 票据设计_直线 票据设计_矩形 "
    "票据设计_按钮 票据设计_标签 票据设计_编辑框 票据设计_日期 票据设计_下拉框 票据设计_金额明细 票据设计_间隔框 "
    "票据设计_检查框 票据设计_条形码 票据设计_图片 票据设计_表格 批量套打_新增 批量套打_修改 批量套打_删除 批量套打_导入 批量套打_导出 "
    "批量套打_汇总 批量套打_连续套打 多票联查 多票联查_汇总 多票汇总_导出 资料表_新增表 资料表_修改表 资料表_删除表 资料表_新增列 资料表_修改列 "
    "资料表_删除列 资料表_新增行 资料表_修改行 资料表_删除行 资料表_导入 资料表_导出 资料表_数据优化 资料表_保护 新建票夹 "
    "删除票夹 导入模板 导出模板 新建票据 剪切票据 复制票据 粘贴票据 删除票据 重命名 模板搜索 票据登记 领用票据 报销票据 核销票据 "
    "作废票据 新建票据账户 修改票据账户 删除票据账户 设置状态属性 现金日记账 银行日记账 银行对账单 现金盘点 银行对账 "
    "出纳结账 账户管理 基础资料 出纳账表 打印方案 新建账套 账套备份 账套恢复 账套整理 账套设置 VantrelUpdate";
// The sub-groups of the tree that are rights of their own (opening their window).
const char* const kGroupRights = "票据设计 票据查询 批量套打 资料表";
// Rights that a row gets by its columns' defaults, as every user of an older program's set got them.
const char* const kHeldByDefault = "票据设计 票据查询 批量套打 资料表 复制票据";

// Cuts on single spaces and drops empty parts, so a doubled or trailing space adds no entry. The
// lists above and below are adjacent string literals joined by the compiler: each piece that is
// followed by another must end in a space, or its last name and the next piece's first name would
// merge into one.
QStringList Words(const char* text) { return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// Column lists as "name:type": T text (202), M memo (203), L long (3), S 16-bit (2),
// D double (5), C currency (6), DT date (7), B Yes/No (11), BIN long binary (205).
struct TableColumns {
  // The table's name as it stands in the account set; it is also what the failure message shows.
  const char* table;
  // In the order in which SELECT * returns the columns. The tests compare whole lists, so a column
  // that only changed places fails as surely as a missing one.
  const char* columns;
};

// 系统登录表 is absent here because its columns follow from the rights lists; the tests that go over
// all tables add it by hand. A table or column added to the schema needs its entry here, else
// HoldsEveryBaseTableAndNothingElse or EveryTableHasItsColumnsWithTheirAdoTypes fails. The upgrade
// test for the pictures also takes the wanted order of 票据模板表 from this list.
const TableColumns kTables[] = {
    {"账套设置",
     "单位名称:T 启用期间:T 当前期间:T 备份路径:T 备份周期:L 最后备份日期:DT 退出提醒备份:B 结账前备份:B "
     "允许最小化到任务栏:B 开启网店打印管理功能:B 保存后自动编号累加1:B 打印后自动保存票据:B 最后登录用户ID:L 导出模板:B "
     "资料表行高:D 显示背景:B"},
    {"VER", "Ver:L"},
    {"淘宝API参数", "AppKey:T AppSecret:T Session:T"},
    {"票据管理", "ID:L"},
    {"票据种类表", "票据种类:T 排序:L"},
    {"票据模板表",
     // The pictures last: reading any other column of a template reads none of them.
     "票据种类:T 票据模板名称:T 打印背景:B 缩放背景:L 文件路径:T 嵌入:B 空白背景:B 背景颜色:L "
     "页宽:D 页高:D 像素宽:L 像素高:L 右移:D 下移:D 侧向:B 打印机名称:T 纸张大小:T 进纸位置:T 模板公式:M 模板代码:M "
     "冻结列:L 行高:D 模板版本:T 模板种类:T 外来模板:B 模板图标:BIN 背景图片:BIN"},
    {"模板明细表",
     "模板明细ID:L 票据模板名称:T 控件名称:T M控件类型:T M左边距:L M顶边距:L M宽度:L M高度:L M字体:T M字体颜色:L "
     "M边框颜色:L M背景颜色:L M焦点颜色:L M显示边框:S M背景样式:S M预置数据:M M加锁:S M只读:S M可见:S M启用:S M必填:S "
     "MT1:T MT2:T MT3:T MT4:T MT5:T MT6:T MT7:T MT8:M MT9:T MT10:T MT11:T MT12:T MT13:T MT14:M MT15:T MT16:T "
     "MT17:T MT18:T MT19:T MT20:T MImage:BIN Mmemo:M p是否打印:S p文本控制:S p字体:T P字体颜色:L p字符间隔:T "
     "p文字方向:S p宽度:D p高度:D p顶边距:D p左边距:D 关联表名:T 关联列名:T 默认分组:S 分组:T TAB:L ZOrder:L "
     "回车转下一控件:S 新开票重置:S 运行代码:M 显示:S 列宽:L 排序:L 分类:B"},
    {"打印字体保留表", "票据模板名称:T 控件名称:T 字体:T 打印字体:T"},
    {"查询排序", "ID:L 票据模板名称:T 控件名称ID:L 排序:T"},
    {"资料排序", "ID:L 表名:T 列名ID:L 排序:T"},
    {"过滤方案", "ID:L 所属窗体:T 方案名称:T 关联:T 内容:T 比较关系:T 比较值:T"},
    {"打印方案表", "ID:L 打印机名称:T 默认:B 顶边距:D 左边距:D 侧向:L 上:L 下:L 左:L 右:L 连续纸误差:D"},
    {"页面设置", "所属窗体:T 横向:B 打印机:T 上:D 下:D 左:D 右:D 纸张:L 页宽:L 页高:L"},
    {"票据管理属性", "控件名称:T 显示:B 列宽:D 排序:L"},
    {"多票联查", "ID:L 方案名称:T 票据模板名称:T 列名:T 控件名称ID:L"},
    {"汇总方案", "所属窗体:T 票据模板名称:T 方案名称:T 列名:T 分组:S 汇总类型:T"},
    {"票据账户", "票据模板名称:T 提醒日期:L 关联控件ID:L"},
    {"退回编号表", "票据模板名称:T 控件名称:T 编号:T"},
    {"打印认领表", "票据模板名称:T 票据表:T 票据ID:L 程序:T 状态:T 认领时间:DT"},
    {"状态属性", "状态名称:T 状态颜色:T"},
    {"关联方案", "原票据:T 关联票据:T 原票据控件ID:L 关联目的控件ID:L"},
    {"资料总表", "ID:L 表名:T 列名:T 显示:B 无重复:B 列宽:D 排序:L 保护:B 表排序:L 分类:B"},
    {"出纳凭证",
     "ID:L 所属窗体:T 账户代码:T 会计期间:D 序号:L 日期:DT 凭证字:T 凭证号:L 摘要:T 结算方式:T 结算号:T 借方金额:C "
     "贷方金额:C 备注:T 制单人:T 审核:T 过账:T 勾对:T 勾对日期:DT"},
    {"账户管理",
     "ID:L 账户类别:T 账户代码:T 账户名称:T 币别:T 开户银行:T 银行账号:T 日记账启用期初余额:C 对账单启用期初余额:C "
     "日记账调整后余额:C 对账单调整后余额:C 启用日期:DT 启用:T"},
    {"列属性", "所属窗体:T 列名:T 列宽:D 显示:B 数据类型:T 排序:L"},
    {"对账设置", "日期相同:B 摘要相同:B 结算方式相同:B 结算号相同:B 左右排列:B 上下排列:B"},
    {"凭证字", "项目名称:T 排序:L ID:L"},
    {"结算方式", "项目名称:T 排序:L ID:L"},
};

// Turns a field's ADO type into the short code used in the column lists.
QString TypeCode(int adoType) {
  switch (adoType) {
    case data::AdoType::VarWChar: return QStringLiteral("T");
    case data::AdoType::LongVarWChar: return QStringLiteral("M");
    case data::AdoType::Integer: return QStringLiteral("L");
    case data::AdoType::SmallInt: return QStringLiteral("S");
    case data::AdoType::Double: return QStringLiteral("D");
    case data::AdoType::Currency: return QStringLiteral("C");
    case data::AdoType::Date: return QStringLiteral("DT");
    case data::AdoType::Boolean: return QStringLiteral("B");
    case data::AdoType::LongVarBinary: return QStringLiteral("BIN");
    // A type without a code is shown as its number, so the comparison fails with something like
    // "名称:4" in the output instead of hiding the unexpected type.
    default: return QString::number(adoType);
  }
}

// The macro must expand to a string literal, since it is joined with "/schema" at compile time.
// mkpath(".") makes the directory itself together with missing parents and does no harm when it is
// already there. Files stay after a run, so callers delete their own leftovers first.
QString TestOutput(const QString& name) {
  QDir dir(QStringLiteral(VD_TEST_OUTPUT_DIR "/schema"));
  dir.mkpath(QStringLiteral("."));
  return dir.filePath(name);
}

// Works only while a test is running, because GoogleTest has no current test info outside of one.
// In a parameterized test both parts contain a slash, as in "Files/UpgradeTest" and
// "AddsTheMissingColumnWithItsValue/BothPresent".
QString CurrentTestName() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return QString::fromUtf8(info->test_suite_name()) + QLatin1Char('_') + QString::fromUtf8(info->name());
}

// Gives every test its own newly made account set and an open connection to it, so a test may drop
// columns, triggers or tables without touching what another test sees. The helpers all go through
// connection_; tests that need plain SQLite take its handle.
class AccountSetTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Slashes would be read as directories that do not exist, so they become underscores: the case
    // BothPresent works on Files_UpgradeTest_AddsTheMissingColumnWithItsValue_BothPresent.P16.
    path_ = TestOutput(CurrentTestName().replace(QLatin1Char('/'), QLatin1Char('_')) + QStringLiteral(".P16"));
    // Must come before the set is made: CreateFirstAccountSet throws when the file exists, and the
    // file of the previous run is still there.
    QFile::remove(path_);
    // The date is fixed so that the periods and the last backup date in the settings row can be
    // compared with constants whatever day the tests run.
    frame::CreateFirstAccountSet(path_, QDate(2016, 5, 3));
    connection_ = data::Connection::Create();
    connection_->Open(data::ComposeConnectionString(path_, QString::fromLatin1(data::kAccountSetPassword)));
  }
  void TearDown() override {
    // A connection that is already closed is left alone. The file itself is not removed, so the
    // state a failed test left can still be looked at until the next run.
    if (connection_->State() == data::adStateOpen) connection_->Close();
  }

  // Serves queries and statements without rows alike; callers ignore the recordset of the latter.
  // A statement the database refuses comes out as data::DataError, which the tests of keys,
  // relations and triggers rely on.
  std::shared_ptr<data::Recordset> Query(const QString& sql) { return connection_->Execute(sql); }
  // The first field of the first row, as text; "<no row>" when there is none.
  QString First(const QString& sql) {
    // Keeps three cases apart that would otherwise all look empty: no row, a null, and an empty
    // text. The expected values use the difference: in a new cashier line 审核 is "" while 勾对 is
    // "<null>".
    const auto rows = Query(sql);
    if (rows->Eof()) return QStringLiteral("<no row>");
    const Variant value = rows->Fields().Item(0).Value();
    return value.isNull() ? QStringLiteral("<null>") : value.toString();
  }
  // The first field of every row, as text.
  QStringList Column(const QString& sql) {
    // Unlike First this puts no marker in place of a null, so a test that cares whether a value is
    // null asks through First. No rows give an empty list.
    QStringList values;
    // The recordset lives in the loop's own variable, so it lasts until the last row is read and
    // is released before the list is returned.
    for (auto rows = Query(sql); !rows->Eof(); rows->MoveNext()) values << rows->Fields().Item(0).Value().toString();
    return values;
  }
  QStringList ColumnsOf(const QString& table) {
    QStringList columns;
    // The condition that is never true yields no rows, but the recordset still carries its fields.
    // That way the names and types can be read from an empty table as well as from a full one, and
    // no pictures or memo texts are fetched.
    const auto rows = Query(QStringLiteral("SELECT * FROM [%1] WHERE 1=0").arg(table));
    for (int i = 0; i < rows->Fields().Count(); ++i)
      columns << rows->Fields().Item(i).Name() + QLatin1Char(':') + TypeCode(rows->Fields().Item(i).Type());
    return columns;
  }

  QString path_;
  std::shared_ptr<data::Connection> connection_;
};

// Compares sets, so the order in which the schema lists the tables does not matter, while both a
// missing table and an additional one fail.
TEST_F(AccountSetTest, HoldsEveryBaseTableAndNothingElse) {
  QSet<QString> expected;
  for (const TableColumns& t : kTables) expected << QString::fromUtf8(t.table);
  // The one table that kTables leaves out.
  expected << QStringLiteral("系统登录表");
  QSet<QString> found;
  const auto tables = connection_->OpenSchema(data::adSchemaTables);
  for (; !tables->Eof(); tables->MoveNext()) {
    // The schema rowset also has a type column; rows of another type than TABLE are not counted as
    // part of the account set.
    if (tables->Fields().Item(QStringLiteral("TABLE_TYPE")).Value().toString() == QLatin1String("TABLE"))
      found << tables->Fields().Item(QStringLiteral("TABLE_NAME")).Value().toString();
  }
  EXPECT_EQ(found, expected);
}

TEST_F(AccountSetTest, EveryTableHasItsColumnsWithTheirAdoTypes) {
  for (const TableColumns& t : kTables) {
    // One comparison per table covers number, names, order and types of its columns; the table's
    // name is printed because the lists alone do not say which table they belong to.
    EXPECT_EQ(ColumnsOf(QString::fromUtf8(t.table)), Words(t.columns)) << t.table;
  }
  // The expected list is put together in three parts: these fixed columns, then the tree rights
  // without those held by default, then the ones held by default. 复制票据 shows the effect: it stands
  // in the middle of the tree rights but is skipped there and ends up as the very last column.
  QStringList users = {"ID:L", "用户名称:T", "用户密码:T", "记住密码:B", "自动登录:B"};
  // The columns of the rights the first sets had no row for in the window come last.
  for (const QString& right : Words(kTreeRights))
    if (!Words(kHeldByDefault).contains(right)) users << right + QStringLiteral(":B");
  // Four of these five names are not in kTreeRights at all, so this loop is also what brings the
  // group rights into the list. The order of kHeldByDefault is therefore the order of the last
  // five columns.
  for (const QString& right : Words(kHeldByDefault)) users << right + QStringLiteral(":B");
  EXPECT_EQ(ColumnsOf(QStringLiteral("系统登录表")), users);
}

TEST_F(AccountSetTest, AdministratorHasTheEmptyPasswordAndEveryRight) {
  const auto users = Query(QStringLiteral("SELECT * FROM 系统登录表"));
  ASSERT_FALSE(users->Eof());
  EXPECT_EQ(users->Fields().Item(QStringLiteral("用户名称")).Value().toString(), QStringLiteral("系统管理员"));
  const Variant password = users->Fields().Item(QStringLiteral("用户密码")).Value();
  // Checked separately because the text of a null could look the same as an empty password, and an
  // SQL comparison with '' does not find a null.
  EXPECT_FALSE(password.isNull());
  EXPECT_EQ(password.toString(), QString());
  EXPECT_FALSE(users->Fields().Item(QStringLiteral("记住密码")).Value().toBool());
  EXPECT_FALSE(users->Fields().Item(QStringLiteral("自动登录")).Value().toBool());
  // The two lists together name every right column once; kHeldByDefault adds none, since each of
  // its names is in one of them.
  for (const QString& right : Words(kTreeRights) + Words(kGroupRights))
    EXPECT_TRUE(users->Fields().Item(right).Value().toBool()) << right.toStdString();
  // The administrator must be the only row: after one step the recordset has to be at its end.
  users->MoveNext();
  EXPECT_TRUE(users->Eof());
}

// The user list writes every right of a new user (no right); a row inserted otherwise holds what
// the defaults give, as in the sets of an older program.
TEST_F(AccountSetTest, ARowInsertedWithoutRightsHoldsOnlyTheDefaultOnes) {
  // Only name and password are given, so each Yes/No column takes the default of its definition.
  // This is what a new column's default decides for users added by a plain insert.
  Query(QStringLiteral("INSERT INTO 系统登录表(用户名称,用户密码) VALUES ('出纳','123')"));
  const auto user = Query(QStringLiteral("SELECT * FROM 系统登录表 WHERE 用户名称='出纳'"));
  ASSERT_FALSE(user->Eof());
  EXPECT_FALSE(user->Fields().Item(QStringLiteral("记住密码")).Value().toBool());
  EXPECT_FALSE(user->Fields().Item(QStringLiteral("自动登录")).Value().toBool());
  // Each right is expected to be set exactly when kHeldByDefault names it: 复制票据 comes out true,
  // 新建票据 false. Checking both directions catches a default that grants too much as well as one
  // that is missing.
  for (const QString& right : Words(kTreeRights) + Words(kGroupRights))
    EXPECT_EQ(user->Fields().Item(right).Value().toBool(), Words(kHeldByDefault).contains(right)) << right.toStdString();
}

TEST_F(AccountSetTest, RefusesASecondUserOfTheSameName) {
  // The name of the administrator already stands in the first set, so this insert clashes on 用户名称
  // alone; the ID is left to the database.
  EXPECT_THROW(Query(QStringLiteral("INSERT INTO 系统登录表(用户名称,用户密码) VALUES ('系统管理员','')")),
               data::DataError);
}

TEST_F(AccountSetTest, SettingsRowCarriesTheDayItWasMade) {
  // Exactly one row matters beyond this table: several statements of the windows insert by
  // selecting constants FROM 账套设置, and such an insert adds as many rows as the settings table has.
  EXPECT_EQ(First(QStringLiteral("SELECT COUNT(*) FROM 账套设置")), QStringLiteral("1"));
  const auto settings = Query(QStringLiteral("Select * From 账套设置"));
  // Reads from the recordset's current row, which is the first and stays so because nothing here
  // moves it on.
  auto value = [&](const char* column) { return settings->Fields().Item(QString::fromUtf8(column)).Value(); };
  EXPECT_EQ(value("单位名称").toString(), QStringLiteral("演示单位"));
  EXPECT_EQ(value("启用期间").toString(), QStringLiteral("2016年05月"));
  EXPECT_EQ(value("当前期间").toString(), QStringLiteral("2016年05月"));
  EXPECT_EQ(value("备份路径").toString(), QString());  // the program folder, wherever that is
  // OLE dates count days from 1899-12-30, so the day given in SetUp, 2016-05-03, is 42493 with no
  // fraction for a time of day.
  EXPECT_EQ(value("最后备份日期").toDate(), double(QDate(1899, 12, 30).daysTo(QDate(2016, 5, 3))));  // OLE date
  EXPECT_EQ(value("备份周期").toLong(), 7);
  EXPECT_TRUE(value("退出提醒备份").toBool());
  EXPECT_FALSE(value("结账前备份").toBool());
  EXPECT_FALSE(value("允许最小化到任务栏").toBool());
  EXPECT_TRUE(value("保存后自动编号累加1").toBool());
  EXPECT_TRUE(value("打印后自动保存票据").toBool());
  EXPECT_TRUE(value("导出模板").toBool());
  EXPECT_FALSE(value("显示背景").toBool());
  EXPECT_EQ(value("资料表行高").toDouble(), 20.0);
  // The stored ID must be that of an existing user, because the login reads name, password and
  // automatic login through a subquery on 最后登录用户ID. It is looked up instead of being written as a
  // constant.
  EXPECT_EQ(value("最后登录用户ID").toLong(), First(QStringLiteral("SELECT ID FROM 系统登录表 WHERE 用户名称='系统管理员'")).toInt());
}

TEST_F(AccountSetTest, FirstRowsOfTheOtherTables) {
  EXPECT_EQ(Column(QStringLiteral("SELECT Ver FROM VER")), QStringList{"2016"});
  EXPECT_EQ(Column(QStringLiteral("SELECT AppKey FROM 淘宝API参数")), QStringList{""});
  EXPECT_EQ(Column(QStringLiteral("SELECT 票据种类 FROM 票据种类表 ORDER BY 排序 ASC")), QStringList{"常用票据"});
  EXPECT_EQ(Column(QStringLiteral("SELECT 控件名称 FROM 票据管理属性 WHERE 显示=True ORDER BY 排序 ASC")),
            (QStringList{"票据号码", "出票", "报销", "核销", "作废"}));
  // Read without ORDER BY, as the windows do, so this also pins the order in which the rows were
  // inserted. The colours are kept in a text column and compared as decimal text.
  EXPECT_EQ(Column(QStringLiteral("SELECT 状态颜色 From 状态属性")),
            (QStringList{"16777215", "16445930", "14352383", "13103070", "13752282", "12307451"}));
  // The first of the six rows is the default background and not a state of a bill, so the four
  // names start at index 1; the last row's name is left unchecked.
  EXPECT_EQ(Column(QStringLiteral("SELECT 状态名称 From 状态属性")).mid(1, 4), (QStringList{"出票", "报销", "核销", "作废"}));
  EXPECT_EQ(Column(QStringLiteral("SELECT 左右排列 FROM 对账设置")), QStringList{"True"});
  EXPECT_EQ(Column(QStringLiteral("SELECT 项目名称 FROM 凭证字 ORDER BY 排序 ASC")), (QStringList{"收", "付", "转"}));
  // Only asks that there are some; the statements further down expect 现金 to be the first in order.
  EXPECT_FALSE(Column(QStringLiteral("SELECT 项目名称 FROM 结算方式 ORDER BY 排序 ASC")).isEmpty());
  // These tables start empty. The statements of the windows count on that, for instance when they
  // expect no print scheme at all before the first one is inserted.
  for (const char* empty : {"票据模板表", "模板明细表", "打印方案表", "页面设置", "出纳凭证", "账户管理", "资料总表",
                            "查询排序", "资料排序", "过滤方案", "多票联查", "汇总方案", "票据账户", "退回编号表", "打印认领表", "打印字体保留表", "关联方案", "票据管理"})
    EXPECT_EQ(First(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(QString::fromUtf8(empty))), QStringLiteral("0")) << empty;
}

// The column sets the cashier grids look up by their caption, with the columns their queries name.
TEST_F(AccountSetTest, CashierGridsFindTheirColumnSets) {
  // The key is the value of 所属窗体 and the columns are the names in the order of 排序. Entry grids and
  // reconciliation grids have keys of their own, so a caption that changes in a window has to
  // change here and in the first rows too.
  const struct {
    const char* key;
    const char* columns;
  } sets[] = {
      {"现金日记账", "审核 过账 日期 凭证字号 摘要 借方金额 贷方金额 借贷方向 余额 制单人 备注"},
      {"银行日记账", "审核 过账 勾对 日期 凭证字号 摘要 结算方式 结算号 借方金额 贷方金额 借贷方向 余额 制单人 备注"},
      {"银行对账单", "勾对 日期 摘要 结算方式 结算号 借方金额 贷方金额 借贷方向 余额 制单人 备注"},
      {"出纳初始数据",
       "账户代码 账户名称 币别 开户银行 银行账号 日记账启用期初余额 对账单启用期初余额 银收企未收 银付企未付 企收银未收 "
       "企付银未付 日记账调整后余额 对账单调整后余额 启用日期 启用"},
      {"银行期初未达账", "审核 过账 日期 凭证字号 摘要 结算方式 结算号 借方 贷方 制单人 勾对"},
      {"企业期初未达账", "日期 摘要 结算方式 结算号 借方 贷方 制单人 勾对"},
      {"现金日报表", "账户代码 账户名称 借贷方向1 上日余额 本日借方 本日贷方 借贷方向2 本日余额 借方笔数 贷方笔数"},
      {"银行存款日报表",
       "账户代码 账户名称 开户银行 银行账号 借贷方向1 上日余额 本日借方 本日贷方 借贷方向2 本日余额 借方笔数 贷方笔数"},
      {"银行对账日报表",
       "账户代码 账户名称 开户银行 银行账号 借贷方向1 上日余额 本日借方 本日贷方 借贷方向2 本日余额 借方笔数 贷方笔数"},
      {"资金月报表", "账户代码 账户名称 借贷方向1 期初余额 本期借方 本期贷方 借贷方向2 期末余额 借方笔数 贷方笔数"},
      {"银行存款余额调节表",
       "企业项目 企业日期 企业结算方式 企业结算号 企业金额 银行项目 银行日期 银行凭证字号 银行结算方式 银行结算号 银行金额"},
      {"长期未达账", "日期 摘要 结算方式 结算号 借方 贷方 制单人"},
      {"现金日记账录入", "所属窗体 账户代码 会计期间 序号 日期 凭证字 凭证号 摘要 结算方式 结算号 借方金额 贷方金额 备注 制单人"},
      {"银行日记账录入", "所属窗体 账户代码 会计期间 序号 日期 凭证字 凭证号 摘要 结算方式 结算号 借方金额 贷方金额 备注 制单人"},
      {"银行对账单录入", "所属窗体 账户代码 会计期间 序号 日期 凭证字 凭证号 摘要 结算方式 结算号 借方金额 贷方金额 备注 制单人"},
      {"企业期初未达账录入",
       "所属窗体 账户代码 会计期间 序号 日期 凭证字 凭证号 摘要 结算方式 结算号 借方金额 贷方金额 备注 制单人"},
      {"银行期初未达账录入",
       "所属窗体 账户代码 会计期间 序号 日期 凭证字 凭证号 摘要 结算方式 结算号 借方金额 贷方金额 备注 制单人"},
      {"银行对账单 - 银行对账", "勾对 日期 摘要 结算方式 结算号 借方金额 贷方金额 制单人"},
      {"银行日记账 - 银行对账", "勾对 日期 凭证字号 摘要 结算方式 结算号 借方金额 贷方金额 制单人"},
  };
  // Adds up the expected columns so that the whole table can be checked afterwards.
  int rows = 0;
  for (const auto& set : sets) {
    const QString key = QString::fromUtf8(set.key);
    // Column reads the first field only; width, visibility and type are named because the grids
    // ask for them, and the query fails if one is missing.
    EXPECT_EQ(Column(QStringLiteral("SELECT 列名,列宽,显示,数据类型 FROM 列属性 WHERE 所属窗体='%1' ORDER BY 排序 ASC").arg(key)),
              Words(set.columns))
        << set.key;
    rows += Words(set.columns).size();
  }
  // The first two sets have 11 and 14 columns, so the sum is 25 after them and goes on through the
  // list. Since each set matched above, a larger count in the table can only come from rows under
  // a key not listed.
  EXPECT_EQ(First(QStringLiteral("SELECT COUNT(*) FROM 列属性")), QString::number(rows));  // no set beyond these
  // The types are stored as words, and these five are the ones accepted; a misspelt or null-free
  // but unknown word is counted here.
  EXPECT_EQ(First(QStringLiteral("SELECT COUNT(*) FROM 列属性 WHERE 数据类型 NOT IN ('日期','实数','整数','是/否','文本')")),
            QStringLiteral("0"));
  // The entry grids hide the columns the entry window fills itself: a width of 0.
  EXPECT_EQ(Column(QStringLiteral("SELECT 列名 FROM 列属性 WHERE 所属窗体='现金日记账录入' AND 列宽=0 ORDER BY 排序")),
            (QStringList{"所属窗体", "账户代码", "会计期间"}));
}

// Statements of the windows on every table, run in this order on one account set; expected is
// the first field of the first row of a query as text, nullptr for a statement without rows.
struct StatementCase {
  // Jet SQL as the windows send it, with its # dates, IIF and DELETE *; the text goes through the
  // connection unchanged.
  const char* sql;
  // Yes/No values read as "True" or "False", numbers without trailing zeros, and a null as
  // "<null>", just as First delivers them.
  const char* expected;
};

// Order is part of the data: rows inserted early are read, renamed or counted later. The new
// folder gets 排序 2 because the first set's folder holds 1. Of the two print schemes the dot-matrix
// printer comes first under ORDER BY 默认 DESC, since the default scheme holds -1 for yes and the
// other 0, and 0 is the larger. Insert a statement where the rows it needs already exist and where
// it does not change what later ones expect.
const StatementCase kStatements[] = {
    // login, frame, settings dialog, backup and exit reminder, bill entry
    {"SELECT 自动登录 FROM 系统登录表 WHERE ID=(SELECT 最后登录用户ID FROM 账套设置)", "False"},
    {"SELECT 用户名称,用户密码,记住密码,自动登录 FROM 系统登录表 WHERE ID=(SELECT 最后登录用户ID FROM 账套设置)", "系统管理员"},
    {"SELECT 系统登录表.用户密码,VER.Ver FROM 系统登录表,VER WHERE 系统登录表.用户名称='系统管理员'", ""},
    {"UPDATE 系统登录表 SET 记住密码=1 ,自动登录=0 WHERE 用户名称='系统管理员'", nullptr},
    {"SELECT 记住密码 FROM 系统登录表 WHERE 用户名称='系统管理员'", "True"},
    {"SELECT 新建票夹 FROM 系统登录表 WHERE 用户名称='系统管理员'", "True"},
    {"UPDATE 账套设置 SET 单位名称='甲公司',打印后自动保存票据=1,结账前备份=0,备份周期='10',退出提醒备份=1,备份路径='/tmp',"
     "允许最小化到任务栏=0,开启网店打印管理功能=0,保存后自动编号累加1=1",
     nullptr},
    {"SELECT 备份周期 FROM 账套设置 WHERE 退出提醒备份=-1", "10"},
    {"UPDATE 账套设置 SET 最后备份日期=#2016-05-01#", nullptr},
    {"SELECT COUNT(*) FROM 账套设置 WHERE 最后备份日期<#2016-05-02#", "1"},
    {"SELECT 允许最小化到任务栏 FROM 账套设置", "False"},
    {"SELECT 导出模板 FROM 账套设置", "True"},
    {"SELECT 打印后自动保存票据 FROM 账套设置", "True"},
    {"UPDATE 账套设置 SET 资料表行高=22.5", nullptr},
    {"SELECT 资料表行高 FROM 账套设置", "22.5"},
    {"SELECT Ver FROM VER", "2016"},
    {"SELECT AppKey,AppSecret,Session FROM 淘宝API参数", ""},
    // folders, templates and elements
    {"INSERT INTO 票据种类表 SELECT '银行票据' AS 票据种类, IIF((SELECT MAX(排序)+1 FROM 票据种类表) IS NULL,1,"
     "(SELECT MAX(排序)+1 FROM 票据种类表)) AS 排序 FROM 账套设置",
     nullptr},
    {"SELECT 排序 FROM 票据种类表 WHERE 票据种类='银行票据'", "2"},
    {"INSERT INTO 票据模板表(票据种类,票据模板名称,页宽,页高) VALUES ('银行票据','转账支票',180,80)", nullptr},
    {"SELECT 缩放背景 FROM 票据模板表 WHERE 票据模板名称='转账支票'", "100"},
    {"SELECT 嵌入 FROM 票据模板表 WHERE 票据模板名称='转账支票'", "True"},
    {"SELECT 背景颜色 FROM 票据模板表 WHERE 票据模板名称='转账支票'", "16777215"},
    {"UPDATE 票据模板表 SET 行高=24 WHERE 票据模板名称='转账支票'", nullptr},
    {"SELECT 冻结列 FROM 票据模板表 WHERE 票据模板名称='转账支票'", "0"},
    {"SELECT 票据种类,票据模板名称 FROM 票据模板表 ORDER BY 票据种类", "银行票据"},
    {"INSERT INTO 模板明细表(票据模板名称,控件名称,M控件类型) VALUES ('转账支票','金额','编辑框')", nullptr},
    {"INSERT INTO 模板明细表(票据模板名称,控件名称,M控件类型,MT1,MT2) VALUES ('转账支票','出票日期','日期','3','＿年＿月＿日')",
     nullptr},
    {"SELECT M边框颜色 FROM 模板明细表 WHERE 控件名称='金额'", "14001492"},
    {"SELECT 关联表名 FROM 模板明细表 WHERE 控件名称='金额'", "<无>"},
    {"SELECT p字体 FROM 模板明细表 WHERE 控件名称='金额'",
     "Bold=False,Underline=False,Strikethrough=False,Italic=False,Name=宋体,Size=9"},
    {"UPDATE 模板明细表 SET MT10=2 WHERE M控件类型='编辑框' and 关联列名<>'<无>'", nullptr},
    {"UPDATE 模板明细表 SET 显示=-1,列宽=120,排序=1,分类=-1 WHERE 票据模板名称='转账支票' AND 控件名称='金额'", nullptr},
    {"SELECT 控件名称 FROM 模板明细表 WHERE 票据模板名称='转账支票' AND 分类<>0", "金额"},
    {"SELECT 控件名称,显示,列宽,分类 FROM 模板明细表 WHERE 票据模板名称='转账支票' ORDER BY 排序 ASC", "出票日期"},
    {"UPDATE 模板明细表 SET MT14='2016-05-03' WHERE 票据模板名称='转账支票' AND 控件名称='出票日期'", nullptr},
    // sort orders and filter schemes
    {"INSERT INTO 查询排序 SELECT '转账支票' AS 票据模板名称,(SELECT 模板明细ID FROM 模板明细表 WHERE 控件名称='金额' AND "
     "票据模板名称='转账支票') AS 控件名称ID,'DESC' AS 排序 FROM 账套设置",
     nullptr},
    {"SELECT (SELECT 控件名称 FROM 模板明细表 WHERE 模板明细ID=控件名称ID) AS 控件名称,排序 FROM 查询排序 WHERE "
     "票据模板名称='转账支票'",
     "金额"},
    {"INSERT INTO 过滤方案(所属窗体,方案名称,关联,内容,比较关系,比较值) VALUES ('票据查询 - 转账支票','大额','','金额','>','1000')",
     nullptr},
    {"SELECT DISTINCT 方案名称 FROM 过滤方案 WHERE 所属窗体='票据查询 - 转账支票'", "大额"},
    {"SELECT 关联,内容,比较关系,比较值 FROM 过滤方案 WHERE 所属窗体='票据查询 - 转账支票' AND 方案名称='大额'", ""},
    // data tables
    {"INSERT INTO 资料总表(表名,列名,显示,排序,表排序) VALUES ('客户','ID','0','0','0')", nullptr},
    {"CREATE TABLE [资料表_客户] (ID AUTOINCREMENT,PRIMARY KEY (ID))", nullptr},
    {"INSERT INTO 资料总表 SELECT TOP 1 '客户' AS 表名,'名称' AS 列名,(SELECT MAX(排序)+1 FROM 资料总表 WHERE 表名='客户') AS "
     "排序 FROM 资料总表",
     nullptr},
    {"ALTER TABLE [资料表_客户] ADD COLUMN [名称] TEXT(255)", nullptr},
    {"SELECT 列宽 FROM 资料总表 WHERE 表名='客户' AND 列名='名称'", "100"},
    {"SELECT 列名,列宽,显示,无重复 FROM 资料总表 WHERE 表名='客户' ORDER BY 排序", "ID"},
    {"SELECT 表名,保护 FROM 资料总表 WHERE 列名='ID' AND (表排序 is not null) ORDER BY 表排序", "客户"},
    {"INSERT INTO 资料排序 SELECT '客户' AS 表名,(SELECT ID FROM 资料总表 WHERE 列名='名称' AND 表名='客户') AS 列名ID,'ASC' AS "
     "排序 FROM 账套设置",
     nullptr},
    {"SELECT (SELECT 列名 FROM 资料总表 WHERE ID=列名ID) AS 列名,排序 FROM 资料排序 WHERE 表名='客户'", "名称"},
    {"UPDATE 资料总表 SET 无重复=-1,保护=0,显示=-1,列宽=90.5,分类=0,排序=1 WHERE 表名='客户' AND 列名='名称'", nullptr},
    {"UPDATE 资料总表 SET 保护=1 WHERE  表名='客户'", nullptr},
    {"SELECT 保护 FROM 资料总表 WHERE 表名='客户' AND 列名='ID'", "True"},
    // print schemes and page set-up
    {"SELECT Count(ID) AS C FROM 打印方案表", "0"},
    {"UPDATE 打印方案表 SET 默认=0", nullptr},
    {"INSERT INTO 打印方案表(打印机名称,默认,顶边距,左边距,侧向,上,下,左,右,连续纸误差) VALUES ('针式打印机','1','12.5','8','0',"
     "'567','567','567','567','0')",
     nullptr},
    {"UPDATE 打印方案表 SET 默认=0", nullptr},
    {"INSERT INTO 打印方案表(打印机名称,默认,顶边距,左边距,侧向,上,下,左,右,连续纸误差) VALUES ('激光打印机','1','10','10','0',"
     "'567','567','567','567','0')",
     nullptr},
    {"SELECT 打印机名称 FROM 打印方案表 ORDER BY 默认 DESC", "针式打印机"},
    {"SELECT 打印机名称 FROM 打印方案表 WHERE 默认=True", "激光打印机"},
    {"UPDATE 打印方案表 SET 顶边距=11.5,左边距=9 WHERE 打印机名称='针式打印机'", nullptr},
    {"UPDATE 打印方案表 SET 连续纸误差='0.5' WHERE 打印机名称='针式打印机'", nullptr},
    {"SELECT 连续纸误差 FROM 打印方案表 WHERE 打印机名称='针式打印机'", "0.5"},
    {"INSERT INTO 页面设置(所属窗体) VALUES ('现金日记账')", nullptr},
    {"SELECT 上 FROM 页面设置 WHERE 所属窗体='现金日记账'", "10"},
    {"SELECT 纸张 FROM 页面设置 WHERE 所属窗体='现金日记账'", "9"},
    {"SELECT 横向 FROM 页面设置 WHERE 所属窗体='现金日记账'", "False"},
    {"UPDATE 页面设置 SET 纸张='9',页高=16838,页宽=11906,打印机='激光打印机',横向=1,上=15,下=15,左=20.5,右=10 WHERE "
     "所属窗体='现金日记账'",
     nullptr},
    {"SELECT 横向,打印机,上,下,左,右,纸张,页宽,页高 From 页面设置 WHERE 所属窗体='现金日记账'", "True"},
    {"INSERT INTO 页面设置(所属窗体,上,下,左,右) VALUES ('资料表 - 客户','10','10','10','10')", nullptr},
    // bill management, status colours, accounts, lookup and summary schemes, linked bills
    {"SELECT 列宽 FROM 票据管理属性 WHERE 显示=-1 ORDER BY 排序 ASC", "100"},
    {"UPDATE 票据管理属性 SET 显示=0,列宽=87.5 WHERE 控件名称='票据号码'", nullptr},
    {"SELECT 控件名称,显示,列宽 FROM 票据管理属性 WHERE 显示=True ORDER BY 排序 ASC", "出票"},
    {"SELECT * From 状态属性", "默认背景"},
    {"UPDATE 状态属性 SET 状态颜色='255' WHERE 状态名称='出票'", nullptr},
    {"SELECT 状态颜色 FROM 状态属性 WHERE 状态名称='出票'", "255"},
    {"SELECT 票据模板名称 FROM 票据模板表 WHERE 票据模板名称 NOT IN (SELECT 票据模板名称 FROM 票据账户) ORDER BY 票据模板名称",
     "转账支票"},
    {"INSERT INTO 票据账户 SELECT '转账支票' AS 票据模板名称,'10' AS 提醒日期,(SELECT 模板明细ID FROM 模板明细表 WHERE "
     "票据模板名称='转账支票' AND 控件名称='出票日期') AS 关联控件ID From 账套设置",
     nullptr},
    {"SELECT 提醒日期,(SELECT 控件名称 FROM 模板明细表 WHERE 模板明细ID=票据账户.关联控件ID) AS 关联控件名称  FROM 票据账户 "
     "WHERE 票据模板名称='转账支票'",
     "10"},
    {"UPDATE 票据账户 SET  提醒日期=15 WHERE 票据模板名称='转账支票'", nullptr},
    {"SELECT 票据模板名称 From 票据账户", "转账支票"},
    {"INSERT INTO 多票联查 SELECT '月度' AS 方案名称,'转账支票' AS 票据模板名称,'金额' AS 列名, (SELECT 模板明细ID FROM "
     "模板明细表 WHERE 票据模板名称='转账支票' AND 控件名称='金额') AS 控件名称ID From 账套设置",
     nullptr},
    {"INSERT INTO 多票联查 SELECT '月度' AS 方案名称,'' AS 票据模板名称,'' AS 列名, (SELECT 模板明细ID FROM 模板明细表 WHERE "
     "票据模板名称='' AND 控件名称='') AS 控件名称ID From 账套设置",
     nullptr},
    {"SELECT DISTINCT 方案名称 FROM 多票联查", "月度"},
    {"SELECT 控件名称 FROM 模板明细表 WHERE 模板明细ID=(SELECT 控件名称ID FROM 多票联查 WHERE 票据模板名称='转账支票' AND "
     "列名='金额' AND 方案名称='月度')",
     "金额"},
    {"INSERT INTO 汇总方案(所属窗体,票据模板名称,方案名称,列名,分组,汇总类型) VALUES ('单票汇总','转账支票','按日','出票日期','-1',"
     "'<无>')",
     nullptr},
    {"INSERT INTO 汇总方案(所属窗体,票据模板名称,方案名称,列名,分组,汇总类型) VALUES ('多票汇总','','全部','金额','0','合计')",
     nullptr},
    {"SELECT 分组 FROM 汇总方案 WHERE 所属窗体='单票汇总' AND 票据模板名称='转账支票' AND 方案名称='按日'", "-1"},
    {"INSERT INTO 关联方案 SELECT '转账支票' AS 原票据,'转账支票' AS 关联票据,(SELECT 模板明细ID FROM 模板明细表 WHERE "
     "票据模板名称='转账支票' AND 控件名称='金额') AS 原票据控件ID,模板明细ID AS 关联目的控件ID FROM 模板明细表 WHERE "
     "票据模板名称='转账支票' AND 控件名称='金额'",
     nullptr},
    {"SELECT DISTINCT 关联票据 FROM 关联方案 WHERE 原票据='转账支票'", "转账支票"},
    // cashier
    {"INSERT INTO  账户管理(账户类别,账户代码,账户名称,币别,开户银行,银行账号,日记账启用期初余额,对账单启用期初余额,"
     "日记账调整后余额,对账单调整后余额,启用日期) VALUES ('银行存款','1002','工行','人民币','工商银行','6222','1000','1200',"
     "'1000','1200','2016-05-01')",
     nullptr},
    {"SELECT 启用 FROM 账户管理 WHERE 账户代码='1002'", ""},
    {"UPDATE 账户管理 SET 启用='√' WHERE 账户代码='1002'", nullptr},
    {"SELECT 账户代码 & ' - ' & 账户名称 AS 账户 FROM 账户管理 WHERE 启用='√' AND 账户类别='银行存款' ORDER BY 账户代码",
     "1002 - 工行"},
    {"INSERT INTO 出纳凭证(所属窗体,账户代码,会计期间,序号,日期,凭证字,凭证号,摘要,结算方式,结算号,借方金额,制单人) VALUES "
     "('银行日记账','1002',2016.10,1,#2016-10-31#,'收',1,'货款','转账支票','0001',100.25,'出纳')",
     nullptr},
    {"SELECT 审核 FROM 出纳凭证 WHERE 账户代码='1002'", ""},
    {"SELECT 勾对 FROM 出纳凭证 WHERE 账户代码='1002'", "<null>"},
    {"SELECT COUNT(*) FROM 出纳凭证 WHERE 过账='' AND 所属窗体<>'银行对账单' AND 会计期间=2016.10", "1"},
    {"UPDATE 出纳凭证 SET 审核='√' WHERE 账户代码='1002'", nullptr},
    {"SELECT 日记账启用期初余额+借方金额 FROM 出纳凭证,账户管理 WHERE 出纳凭证.账户代码=账户管理.账户代码", "1100.25"},
    {"SELECT 当前期间 FROM 账户管理,账套设置 WHERE 账户代码='1002'", "2016年05月"},
    {"SELECT IIF(借方金额<>0,借方金额,NULL) AS 借方 FROM 出纳凭证", "100.25"},
    {"UPDATE 列属性 SET 列宽=120 WHERE 所属窗体='银行日记账' AND 列名='摘要'", nullptr},
    {"SELECT 列宽 FROM 列属性 WHERE 所属窗体='银行日记账' AND 列名='摘要'", "120"},
    {"SELECT * FROM 对账设置", "False"},
    {"UPDATE 对账设置 SET 日期相同=1,摘要相同=0,结算方式相同=0,结算号相同=1,左右排列=0,上下排列=-1", nullptr},
    {"SELECT COUNT(*) FROM 出纳凭证 WHERE not((SELECT 日期相同 FROM 对账设置) AND(日期<>#2016-10-30#))", "0"},
    {"SELECT COUNT(*) FROM 出纳凭证 WHERE not((SELECT 摘要相同 FROM 对账设置) AND(摘要<>'别的'))", "1"},
    {"SELECT 项目名称 FROM 凭证字 ORDER BY 排序 ASC", "收"},
    {"SELECT * FROM 结算方式 ORDER BY 排序", "现金"},
    {"UPDATE 账套设置 SET 当前期间='2016年06月'", nullptr},
    // what a new account set clears
    {"DELETE * FROM [票据管理]", nullptr},
    {"DELETE * FROM 系统登录表 WHERE 用户名称<>'系统管理员'", nullptr},
    {"UPDATE 账套设置 SET 单位名称='乙公司',启用期间='2017年01月',当前期间='2017年01月'", nullptr},
    {"SELECT 单位名称 FROM 账套设置", "乙公司"},
};

// One test for the whole list, because a case cannot run without those before it. The two counts
// on 对账设置 show how the settings act inside a condition: 日期相同 is on and the line's date differs
// from 2016-10-30, so not(true and true) leaves 0 rows; 摘要相同 is off, so not(false and true) keeps
// the 1 row.
TEST_F(AccountSetTest, TheWindowsStatementsRunOnEveryTable) {
  for (const StatementCase& c : kStatements) {
    const QString sql = QString::fromUtf8(c.sql);
    // Caught for each statement, so that a refused one is reported with its text and the
    // database's message and the rest still run. Later failures may only follow from the first
    // one, so start reading there.
    try {
      // A null pointer means the statement is merely run, and passing means that it did not throw.
      // An empty string is something else: it expects a row whose first field is empty text.
      if (c.expected == nullptr) {
        Query(sql);
      } else {
        EXPECT_EQ(First(sql), QString::fromUtf8(c.expected)) << c.sql;
      }
    } catch (const data::DataError& e) {
      ADD_FAILURE() << c.sql << "\n" << e.description().toStdString();
    }
  }
}

// Renaming or deleting a folder or a template carries on to the rows that belong to it.
TEST_F(AccountSetTest, FoldersAndTemplatesCarryTheirRowsAlong) {
  // Parents come before children: the folder before its templates, and the templates before
  // elements, accounts, returned numbers and links, because the relations refuse a row whose
  // parent is missing. 常用票据 is already there from the first set.
  for (const char* sql : {
           "INSERT INTO 票据种类表(票据种类,排序) VALUES ('银行票据',2)",
           "INSERT INTO 票据模板表(票据种类,票据模板名称) VALUES ('银行票据','支票')",
           "INSERT INTO 票据模板表(票据种类,票据模板名称) VALUES ('常用票据','收据')",
           "INSERT INTO 模板明细表(票据模板名称,控件名称,M控件类型) VALUES ('支票','金额','编辑框')",
           "INSERT INTO 票据账户(票据模板名称,提醒日期) VALUES ('支票',10)",
           "INSERT INTO 退回编号表(票据模板名称,控件名称,编号) VALUES ('支票','票号','0015')",
           "INSERT INTO 关联方案(原票据,关联票据) VALUES ('收据','支票')",
           "INSERT INTO 查询排序(票据模板名称,控件名称ID,排序) VALUES ('支票',1,'ASC')",
       })
    Query(QString::fromUtf8(sql));

  // First level of the chain: the folder's new name must reach the template that lies in it.
  Query(QStringLiteral("UPDATE 票据种类表 SET 票据种类='银行' WHERE 票据种类='银行票据'"));
  EXPECT_EQ(First(QStringLiteral("SELECT 票据种类 FROM 票据模板表 WHERE 票据模板名称='支票'")), QStringLiteral("银行"));

  // Second level: the template's new name must reach each table related to it, including 关联方案,
  // where it stands as the target 关联票据 and not as the source.
  Query(QStringLiteral("UPDATE 票据模板表 SET 票据模板名称='现金支票' WHERE 票据模板名称='支票'"));
  EXPECT_EQ(First(QStringLiteral("SELECT 票据模板名称 FROM 模板明细表 WHERE 控件名称='金额'")), QStringLiteral("现金支票"));
  EXPECT_EQ(First(QStringLiteral("SELECT 票据模板名称 FROM 票据账户")), QStringLiteral("现金支票"));
  EXPECT_EQ(First(QStringLiteral("SELECT 票据模板名称 FROM 退回编号表")), QStringLiteral("现金支票"));
  EXPECT_EQ(First(QStringLiteral("SELECT 关联票据 FROM 关联方案")), QStringLiteral("现金支票"));
  EXPECT_EQ(First(QStringLiteral("SELECT 票据模板名称 FROM 查询排序")), QStringLiteral("支票"));  // keyed without relation

  // One deletion has to run through two levels, from the folder to its template and from there to
  // the template's rows. The link goes although its source 收据 still exists: losing its target is
  // enough.
  Query(QStringLiteral("DELETE * FROM 票据种类表 WHERE 票据种类='银行'"));
  // Only 票据模板表 needs a condition, since 收据 remains in it; the other tables held rows of the
  // deleted template alone and must now be empty. Each entry is pasted behind FROM, which is why
  // it can carry a WHERE.
  for (const char* table : {"票据模板表 WHERE 票据模板名称='现金支票'", "模板明细表", "票据账户", "退回编号表", "关联方案"})
    EXPECT_EQ(First(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromUtf8(table)), QStringLiteral("0")) << table;
  // What is left is 收据 in the folder 常用票据, which shows that the deletion stayed within its own
  // folder.
  EXPECT_EQ(First(QStringLiteral("SELECT COUNT(*) FROM 票据模板表")), QStringLiteral("1"));
}

TEST_F(AccountSetTest, ATemplateNeedsAnExistingFolder) {
  // No folder of that name exists, so the relation to 票据种类表 has to refuse the template.
  EXPECT_THROW(Query(QStringLiteral("INSERT INTO 票据模板表(票据种类,票据模板名称) VALUES ('没有','支票')")), data::DataError);
}

// The upgrade's two checks, on files that have both columns, lack one, or lack the other.
struct UpgradeCase {
  // Becomes the last part of the test's name and so of its account file's name. It must be unique
  // in the list and consist of letters, digits and underscores, as GoogleTest requires.
  const char* name;
  // Separated by a vertical bar, so no statement may contain one itself; a bar at the end is
  // harmless.
  const char* before;  // statements that make the older file
  const char* table;
  const char* column;
  const char* valueAfter;  // every row of table holds this in column after the upgrade; nullptr: no row
};

// Takes SetUp and the helpers from AccountSetTest, so each case starts from a complete new account
// set, and its own statements then take something away.
class UpgradeTest : public AccountSetTest, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(UpgradeTest, AddsTheMissingColumnWithItsValue) {
  const UpgradeCase& c = GetParam();
  // Turns the complete new set into the older file of this case before anything is measured.
  for (const QString& sql : QString::fromUtf8(c.before).split(QLatin1Char('|'), Qt::SkipEmptyParts)) Query(sql);
  // Taken after the file was made older and before the upgrade, as the yardstick for the table the
  // case does not deal with.
  const QStringList settingsBefore = ColumnsOf(QStringLiteral("账套设置"));
  const QStringList schemesBefore = ColumnsOf(QStringLiteral("打印方案表"));

  frame::UpgradeAccountSchema(*connection_);

  const QString table = QString::fromUtf8(c.table), column = QString::fromUtf8(c.column);
  const QStringList columns = ColumnsOf(table);
  // The name is anchored between the line start and the colon, so a longer name that merely
  // contains it does not count. A size of 1 means the column is neither missing nor added twice.
  // The name goes into the expression unescaped and must hold no special characters.
  EXPECT_EQ(columns.filter(QRegularExpression(QLatin1Char('^') + column + QLatin1Char(':'))).size(), 1);
  const QStringList values = Column(QStringLiteral("SELECT [%1] FROM [%2]").arg(column, table));
  if (c.valueAfter == nullptr) {
    EXPECT_TRUE(values.isEmpty());
  } else {
    // Without this an empty table would let the loop below pass without comparing anything.
    ASSERT_FALSE(values.isEmpty());
    for (const QString& v : values) EXPECT_EQ(v, QString::fromUtf8(c.valueAfter));
  }
  // The table that was not touched keeps its columns.
  if (table != QStringLiteral("账套设置")) {
    EXPECT_EQ(ColumnsOf(QStringLiteral("账套设置")), settingsBefore);
  }
  if (table != QStringLiteral("打印方案表")) {
    EXPECT_EQ(ColumnsOf(QStringLiteral("打印方案表")), schemesBefore);
  }

  // A second open finds both columns and changes nothing.
  const QStringList settings = ColumnsOf(QStringLiteral("账套设置"));
  const QStringList schemes = ColumnsOf(QStringLiteral("打印方案表"));
  // The upgrade runs at every opening, so it has to recognise its own work: a second run may
  // neither fail on a column that exists nor add another.
  frame::UpgradeAccountSchema(*connection_);
  EXPECT_EQ(ColumnsOf(QStringLiteral("账套设置")), settings);
  EXPECT_EQ(ColumnsOf(QStringLiteral("打印方案表")), schemes);
}

TEST_F(AccountSetTest, TheUpgradeTurnsANumericPrintSpacingIntoText) {
  // Puts the column back to a number, as the older file had it; a new set already holds it as
  // text.
  Query(QStringLiteral("ALTER TABLE [模板明细表] ALTER COLUMN [p字符间隔] DOUBLE"));
  // The element below needs its template, and the template needs a folder; the first set provides
  // 常用票据.
  Query(QStringLiteral("INSERT INTO 票据模板表 (票据种类, 票据模板名称) VALUES ('常用票据', '支票')"));
  Query(QStringLiteral("INSERT INTO 模板明细表 (票据模板名称, 控件名称, M控件类型, p字符间隔) VALUES ('支票', '金额', '金额明细', 4.77)"));
  // Makes sure the older state was really reached. If the ALTER had no effect, the checks after
  // the upgrade would pass without the upgrade having done anything.
  ASSERT_TRUE(ColumnsOf(QStringLiteral("模板明细表")).contains(QStringLiteral("p字符间隔:D")));
  frame::UpgradeAccountSchema(*connection_);
  EXPECT_TRUE(ColumnsOf(QStringLiteral("模板明细表")).contains(QStringLiteral("p字符间隔:T")));
  // The number must arrive as the same digits, 4.77, without rounding or a tail of binary digits.
  EXPECT_EQ(First(QStringLiteral("SELECT p字符间隔 FROM 模板明细表 WHERE 控件名称='金额'")), QStringLiteral("4.77"));
  // A date's spacing list is kept as written.
  Query(QStringLiteral("UPDATE 模板明细表 SET p字符间隔='10,10,10'"));
  // A list with commas is what a numeric column could not have held, so this shows that the new
  // type is in effect for writing too.
  EXPECT_EQ(First(QStringLiteral("SELECT p字符间隔 FROM 模板明细表")), QStringLiteral("10,10,10"));
}

// A ticked cashier line keeps its book, date, amounts and direction and is not deleted, whatever
// writes the table; an older file gains the rule when it is opened. Writing the same values
// again, other columns, or the line once unticked, goes through.
TEST_F(AccountSetTest, TheUpgradeGuardsTickedCashierLines) {
  // A new set comes with both triggers, so they are taken out to get the older file. The statement
  // goes straight to the SQLite handle, because triggers are no part of the Jet SQL that the
  // windows use.
  data::ExecSql(connection_->handle(), QStringLiteral("DROP TRIGGER TR_出纳凭证_已勾对修改"));
  data::ExecSql(connection_->handle(), QStringLiteral("DROP TRIGGER TR_出纳凭证_已勾对删除"));
  Query(QStringLiteral("INSERT INTO 出纳凭证 (所属窗体,账户代码,日期,贷方金额,勾对,勾对日期) VALUES ('银行日记账','1002',#2016-05-03#,1000,'√',#2016-05-04#)"));
  // Succeeds only when the guard is really gone; the next line restores the date, which the
  // comparisons below count on.
  Query(QStringLiteral("UPDATE 出纳凭证 SET 日期=#2016-05-20#"));  // an older file lets it through
  Query(QStringLiteral("UPDATE 出纳凭证 SET 日期=#2016-05-03#"));
  frame::UpgradeAccountSchema(*connection_);
  frame::UpgradeAccountSchema(*connection_);  // and once there it is left as it is
  const QString id = First(QStringLiteral("SELECT ID FROM 出纳凭证"));
  // One change for each guarded thing: date, amount, side, and book. The third keeps the sum at
  // 1000 but moves it from credit to debit. The last one tries to untick and move the line in a
  // single statement, which must be refused as well: what counts is that the line was ticked
  // before.
  for (const char* change : {"日期=#2016-05-20#", "贷方金额=1100", "贷方金额=NULL,借方金额=1000", "所属窗体='银行对账单'", "勾对=NULL,日期=#2016-05-20#"}) {
    SCOPED_TRACE(change);
    // Written out instead of using EXPECT_THROW because the text of the error is checked too; it
    // is the message the user gets to read.
    try {
      Query(QStringLiteral("UPDATE 出纳凭证 SET %1 WHERE ID=%2").arg(QString::fromUtf8(change), id));
      // Reached only if the update went through. The exception would have left the block before
      // this line.
      ADD_FAILURE() << "the ticked line was changed";
    } catch (const data::DataError& error) {
      EXPECT_EQ(error.description(), QStringLiteral("凭证已勾对，请先取消勾对！"));
    }
  }
  EXPECT_THROW(Query(QStringLiteral("DELETE FROM 出纳凭证 WHERE ID=") + id), data::DataError);
  // Saves the guarded columns with the values they already hold, together with free ones. 借方金额 was
  // null and is set to null again, so the guard must treat two nulls as equal; a plain inequality
  // test would not be a reliable way to decide this.
  Query(QStringLiteral("UPDATE 出纳凭证 SET 日期=#2016-05-03#,贷方金额=1000,借方金额=NULL,摘要='支票',审核='√',会计期间=2016.05 WHERE ID=") + id);
  Query(QStringLiteral("UPDATE 出纳凭证 SET 勾对日期=#2016-05-05# WHERE ID=") + id);
  // Joined into one text: the date 2016-05-03, the amount 1000 and the summary 支票 follow one
  // another without separators.
  EXPECT_EQ(First(QStringLiteral("SELECT Format(日期,'yyyy-mm-dd') & 贷方金额 & 摘要 FROM 出纳凭证")), QStringLiteral("2016-05-031000支票"));
  // Unticking alone is allowed, in contrast to the last refused change above. After it the same
  // move of the date and the deletion must succeed.
  Query(QStringLiteral("UPDATE 出纳凭证 SET 勾对=NULL,勾对日期=NULL WHERE ID=") + id);
  Query(QStringLiteral("UPDATE 出纳凭证 SET 日期=#2016-05-20# WHERE ID=") + id);
  Query(QStringLiteral("DELETE FROM 出纳凭证 WHERE ID=") + id);
  EXPECT_EQ(First(QStringLiteral("SELECT COUNT(*) FROM 出纳凭证")), QStringLiteral("0"));
}

TEST_F(AccountSetTest, TheUpgradeAddsTheLaterRightsGrantedToTheAdministratorOnly) {
  // An older file lacks the designer's 表格 tool and the summary rights of the records windows.
  const QStringList later{"票据设计_表格", "票据查询_汇总导出", "多票联查_汇总", "多票汇总_导出"};
  // Removing the columns from a new set gives the older file. A right that a later upgrade step
  // adds belongs in this list.
  for (const QString& right : later) Query(QStringLiteral("ALTER TABLE [系统登录表] DROP COLUMN [%1]").arg(right));
  // A second user without special standing, so that the grant to the administrator can be told
  // from a grant to all.
  Query(QStringLiteral("INSERT INTO 系统登录表(用户名称,用户密码) VALUES ('出纳','')"));
  frame::UpgradeAccountSchema(*connection_);
  for (const QString& right : later) {
    EXPECT_TRUE(ColumnsOf(QStringLiteral("系统登录表")).contains(right + QStringLiteral(":B"))) << right.toStdString();
    // Sorting by name puts 出纳 before 系统管理员, so False is the cashier's value and True the
    // administrator's.
    EXPECT_EQ(Column(QStringLiteral("SELECT [%1] FROM 系统登录表 ORDER BY 用户名称").arg(right)), (QStringList{"False", "True"}))
        << right.toStdString();
  }
  // A user added later starts without them.
  Query(QStringLiteral("INSERT INTO 系统登录表(用户名称,用户密码) VALUES ('会计','')"));
  // The upgraded column's default must be no as well; a yes that was only meant for the existing
  // administrator must not carry on to new users.
  EXPECT_EQ(First(QStringLiteral("SELECT 票据设计_表格 FROM 系统登录表 WHERE 用户名称='会计'")), QStringLiteral("False"));
  EXPECT_EQ(First(QStringLiteral("SELECT 多票联查_汇总 FROM 系统登录表 WHERE 用户名称='会计'")), QStringLiteral("False"));
}

// 批量套打 opened under 票据查询 in an older file: each user keeps what he could open.
TEST_F(AccountSetTest, TheUpgradeGivesEachUserTheBatchRightHeHeldThroughTheRecordsRight) {
  Query(QStringLiteral("ALTER TABLE [系统登录表] DROP COLUMN [批量套打]"));
  // The two users differ only in 票据查询, which is written explicitly because its default would give
  // it to both.
  Query(QStringLiteral("INSERT INTO 系统登录表(用户名称,用户密码,票据查询) VALUES ('出纳','',0)"));
  Query(QStringLiteral("INSERT INTO 系统登录表(用户名称,用户密码,票据查询) VALUES ('会计','',-1)"));
  frame::UpgradeAccountSchema(*connection_);
  // 系统管理员, 出纳, 会计
  EXPECT_EQ(Column(QStringLiteral("SELECT 批量套打 FROM 系统登录表 ORDER BY ID")), (QStringList{"True", "False", "True"}));
  frame::UpgradeAccountSchema(*connection_);  // and once there it is left as it is
  EXPECT_EQ(First(QStringLiteral("SELECT 批量套打 FROM 系统登录表 WHERE 用户名称='出纳'")), QStringLiteral("False"));
}

TEST_F(AccountSetTest, TheUpgradeNumbersOlderFilterSchemeRowsInTheOrderSaved) {
  Query(QStringLiteral("ALTER TABLE [过滤方案] DROP COLUMN [ID]"));
  // Saved as 丙, 甲, 乙, which is neither the usual counting order nor the order of the code points.
  // Numbering that sorted the rows in either way would show.
  for (const char* content : {"丙", "甲", "乙"})
    Query(QStringLiteral("INSERT INTO 过滤方案(所属窗体,方案名称,内容) VALUES ('查询','方案一','%1')").arg(QString::fromUtf8(content)));
  // Confirms that the column is gone, so that the ID found afterwards is the upgrade's work.
  ASSERT_FALSE(ColumnsOf(QStringLiteral("过滤方案")).contains(QStringLiteral("ID:L")));
  frame::UpgradeAccountSchema(*connection_);
  EXPECT_TRUE(ColumnsOf(QStringLiteral("过滤方案")).contains(QStringLiteral("ID:L")));
  EXPECT_EQ(Column(QStringLiteral("SELECT 内容 FROM 过滤方案 ORDER BY ID")), (QStringList{"丙", "甲", "乙"}));
  // A row saved after the upgrade comes last.
  Query(QStringLiteral("INSERT INTO 过滤方案(所属窗体,方案名称,内容) VALUES ('查询','方案一','丁')"));
  // The new ID must also go on counting by itself and continue above the numbers given to the old
  // rows.
  EXPECT_EQ(Column(QStringLiteral("SELECT 内容 FROM 过滤方案 ORDER BY ID")).last(), QStringLiteral("丁"));
}

TEST_F(AccountSetTest, TheUpgradeIndexesTheCashierRowsOfAnOlderFile) {
  const QString index = QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type='index' AND name='IX_出纳凭证_账户'");
  // Asks SQLite's own catalogue through the handle, since no table of the account set tells which
  // indexes there are. A count always yields a row, so -1 would mean that the query itself brought
  // nothing, which differs from 0 for no index.
  const auto indexes = [&] {
    data::Statement query(connection_->handle(), index);
    return query.Step() ? query.ColumnText(0).toLong() : -1L;
  };
  ASSERT_EQ(indexes(), 1) << "a first account set has it";
  Query(QStringLiteral("DROP INDEX IX_出纳凭证_账户 ON 出纳凭证"));
  ASSERT_EQ(indexes(), 0);
  // The first run must bring the count from 0 to 1, and the second must find the index and not try
  // to create it again.
  frame::UpgradeAccountSchema(*connection_);
  EXPECT_EQ(indexes(), 1);
  frame::UpgradeAccountSchema(*connection_);  // and once there it is left as it is
  EXPECT_EQ(indexes(), 1);
}

// A file from before bill numbers given back were kept in the set gets their table, empty, keyed
// and following its template as a first account set's; a second open leaves it as it is.
// A file from before bills stored for a page were marked gets the table of marks, empty and keyed
// by the bill, as a first account set's; a second open leaves its rows.
TEST_F(AccountSetTest, TheUpgradeAddsTheTableOfBillsClaimedForAPage) {
  // Remembers the layout of a new set before the table is dropped, so the upgraded table is
  // measured against it and not against a second list of columns.
  const QStringList columns = ColumnsOf(QStringLiteral("打印认领表"));
  Query(QStringLiteral("DROP TABLE 打印认领表"));
  Query(QStringLiteral("INSERT INTO 票据模板表(票据种类,票据模板名称) VALUES ('常用票据','支票')"));
  frame::UpgradeAccountSchema(*connection_);
  EXPECT_EQ(ColumnsOf(QStringLiteral("打印认领表")), columns);
  // Needs the template 支票 inserted above. State and time are left out, so the key of bill table
  // and bill ID is what the repeated insert runs into.
  Query(QStringLiteral("INSERT INTO 打印认领表(票据模板名称,票据表,票据ID,程序) VALUES ('支票','[票据查询_支票]',7,'pc/1/2')"));
  EXPECT_THROW(Query(QStringLiteral("INSERT INTO 打印认领表(票据模板名称,票据表,票据ID,程序) VALUES ('支票','[票据查询_支票]',7,'pc/1/2')")),
               data::DataError)
      << "a bill is claimed once";
  frame::UpgradeAccountSchema(*connection_);
  // Reading the row back shows that the second run did not drop and remake the table.
  EXPECT_EQ(First(QStringLiteral("SELECT 票据ID FROM 打印认领表")), QStringLiteral("7")) << "kept by a second open";
}

// A file from before the designer kept print fonts apart gets their table, empty, one row an element,
// following its template when it is renamed and going with it; a second open leaves its rows.
TEST_F(AccountSetTest, TheUpgradeAddsTheTableOfPrintFontsKeptApart) {
  // Taken from the new set before the drop, as the layout that the upgrade has to reproduce.
  const QStringList columns = ColumnsOf(QStringLiteral("打印字体保留表"));
  Query(QStringLiteral("DROP TABLE 打印字体保留表"));
  Query(QStringLiteral("INSERT INTO 票据模板表(票据种类,票据模板名称) VALUES ('常用票据','支票')"));
  frame::UpgradeAccountSchema(*connection_);
  EXPECT_EQ(ColumnsOf(QStringLiteral("打印字体保留表")), columns);
  // Kept in a variable because the identical statement is run twice: the first must succeed and
  // the second must hit the key.
  const QString kept = QStringLiteral("INSERT INTO 打印字体保留表(票据模板名称,控件名称,字体,打印字体) VALUES ('支票','标签0','Size=12','Size=9')");
  Query(kept);
  EXPECT_THROW(Query(kept), data::DataError) << "an element is kept once";
  frame::UpgradeAccountSchema(*connection_);
  // Comes after the second upgrade on purpose: one check then shows that the row survived the run
  // and that its relation to the template still works.
  Query(QStringLiteral("UPDATE 票据模板表 SET 票据模板名称='转账支票' WHERE 票据模板名称='支票'"));
  EXPECT_EQ(First(QStringLiteral("SELECT 票据模板名称 FROM 打印字体保留表")), QStringLiteral("转账支票"))
      << "kept by a second open, renamed with its template";
  Query(QStringLiteral("DELETE FROM 票据模板表 WHERE 票据模板名称='转账支票'"));
  EXPECT_EQ(First(QStringLiteral("SELECT COUNT(*) FROM 打印字体保留表")), QStringLiteral("0")) << "gone with its template";
}

// A file whose table of marks came before each mark said how far its page went and since when
// gets the two columns; its marks stay, saying neither (not known), and a second open changes
// nothing.
TEST_F(AccountSetTest, TheUpgradeAddsTheStateAndTimeOfAClaim) {
  const QStringList columns = ColumnsOf(QStringLiteral("打印认领表"));
  Query(QStringLiteral("DROP TABLE 打印认领表"));
  Query(QStringLiteral("INSERT INTO 票据模板表(票据种类,票据模板名称) VALUES ('常用票据','支票')"));
  // Written out because this layout no longer arises from a new set: the key is there, but 状态 and
  // 认领时间 are not. All four columns are required, so the old row below has to fill each of them.
  Query(QStringLiteral("CREATE TABLE 打印认领表 (票据模板名称 TEXT(255) NOT NULL, 票据表 TEXT(255) NOT NULL, 票据ID LONG NOT NULL, "
                       "程序 TEXT(255) NOT NULL, CONSTRAINT PK_打印认领表 PRIMARY KEY (票据表, 票据ID))"));
  Query(QStringLiteral("INSERT INTO 打印认领表(票据模板名称,票据表,票据ID,程序) VALUES ('支票','[票据查询_支票]',7,'pc/1/2')"));
  frame::UpgradeAccountSchema(*connection_);
  EXPECT_EQ(ColumnsOf(QStringLiteral("打印认领表")), columns);
  // Nulls are turned into '-' before the parts are joined, because joining with & makes a null
  // look like empty text. The result "pc/1/2|-|-" thus says that the program was kept and that
  // both new columns are null, not blank.
  EXPECT_EQ(First(QStringLiteral("SELECT 程序 & '|' & IIf(IsNull(状态),'-',状态) & '|' & IIf(IsNull(认领时间),'-','x') FROM 打印认领表")),
            QStringLiteral("pc/1/2|-|-"));
  frame::UpgradeAccountSchema(*connection_);
  EXPECT_EQ(ColumnsOf(QStringLiteral("打印认领表")), columns);
}

TEST_F(AccountSetTest, TheUpgradeAddsTheTableOfNumbersGivenBack) {
  const QStringList columns = ColumnsOf(QStringLiteral("退回编号表"));
  Query(QStringLiteral("DROP TABLE 退回编号表"));
  Query(QStringLiteral("INSERT INTO 票据模板表(票据种类,票据模板名称) VALUES ('常用票据','支票')"));
  frame::UpgradeAccountSchema(*connection_);
  EXPECT_EQ(ColumnsOf(QStringLiteral("退回编号表")), columns);
  // The number is text, so its leading zeros must survive; 15 coming back would be a different
  // bill number.
  Query(QStringLiteral("INSERT INTO 退回编号表(票据模板名称,控件名称,编号) VALUES ('支票','票号','0015')"));
  EXPECT_THROW(Query(QStringLiteral("INSERT INTO 退回编号表(票据模板名称,控件名称,编号) VALUES ('支票','票号','0015')")),
               data::DataError)
      << "a number is given back once";
  frame::UpgradeAccountSchema(*connection_);
  EXPECT_EQ(First(QStringLiteral("SELECT 编号 FROM 退回编号表")), QStringLiteral("0015")) << "kept by a second open";
  // The table made by the upgrade must have the same relation as a new one, which comparing the
  // columns cannot show.
  Query(QStringLiteral("DELETE * FROM 票据模板表 WHERE 票据模板名称='支票'"));
  EXPECT_EQ(First(QStringLiteral("SELECT COUNT(*) FROM 退回编号表")), QStringLiteral("0")) << "gone with its template";
}

// A file from before ticks kept their day: its ticked lines stay ticked, with no day, which the
// reports read as cleared on the line's own date.
TEST_F(AccountSetTest, TheUpgradeGivesTheCashierRowsTheirTickDay) {
  // Leaves a file in which a line can be ticked but its day cannot be stored.
  Query(QStringLiteral("ALTER TABLE [出纳凭证] DROP COLUMN [勾对日期]"));
  Query(QStringLiteral("INSERT INTO 出纳凭证(所属窗体,账户代码,日期,借方金额,勾对) VALUES ('银行日记账','1002',#2016-01-25#,100,'√')"));
  ASSERT_FALSE(ColumnsOf(QStringLiteral("出纳凭证")).contains(QStringLiteral("勾对日期:DT")));
  frame::UpgradeAccountSchema(*connection_);
  EXPECT_TRUE(ColumnsOf(QStringLiteral("出纳凭证")).contains(QStringLiteral("勾对日期:DT")));
  EXPECT_EQ(First(QStringLiteral("SELECT 勾对 FROM 出纳凭证")), QStringLiteral("√"));
  // Asked through First because it tells a null from an empty text: the upgrade must not invent a
  // day for the old tick.
  EXPECT_EQ(First(QStringLiteral("SELECT 勾对日期 FROM 出纳凭证")), QStringLiteral("<null>"));
  const QStringList columns = ColumnsOf(QStringLiteral("出纳凭证"));
  frame::UpgradeAccountSchema(*connection_);  // and once there it is left as it is
  EXPECT_EQ(ColumnsOf(QStringLiteral("出纳凭证")), columns);
}

// A file made while a template's pictures lay among its settings (背景图片 third, 模板图标 sixth): the
// upgrade lays them last, and every template keeps its values, its elements and its relations.
TEST_F(AccountSetTest, TheUpgradeLaysATemplatesPicturesLast) {
  // MoveColumnsLast is used here to build the old layout. Every column but the first two and 背景图片
  // is moved behind in this order, so 背景图片 closes up to third place. 打印背景 and 缩放背景 follow it, and
  // 模板图标 comes sixth.
  const QStringList older = Words("打印背景 缩放背景 模板图标 文件路径 嵌入 空白背景 背景颜色 页宽 页高 像素宽 像素高 右移 下移 侧向 "
                                  "打印机名称 纸张大小 进纸位置 模板公式 模板代码 冻结列 行高 模板版本 模板种类 外来模板");
  data::MoveColumnsLast(connection_->handle(), QStringLiteral("票据模板表"), older);
  // The first six places are enough to prove that both pictures lie among the settings again.
  ASSERT_EQ(ColumnsOf(QStringLiteral("票据模板表")).mid(0, 6),
            Words("票据种类:T 票据模板名称:T 背景图片:BIN 打印背景:B 缩放背景:L 模板图标:BIN"));
  Query(QStringLiteral("INSERT INTO 票据模板表 (票据种类, 票据模板名称, 文件路径, 嵌入, 模板公式, 外来模板) "
                       "VALUES ('常用票据', '扫描支票', 'D:\\票据\\支票.jpg', 0, '[金额]=1', -1)"));
  Query(QStringLiteral("INSERT INTO 票据模板表 (票据种类, 票据模板名称) VALUES ('常用票据', '空白支票')"));
  // randomblob is a SQLite function, so this goes through the handle. The contents need not be
  // known, because they are only compared with themselves before and after. The second template
  // gets no pictures, so rows with and without them are both covered.
  data::ExecSql(connection_->handle(), QStringLiteral("UPDATE 票据模板表 SET 背景图片 = randomblob(300000), 模板图标 = randomblob(9000) "
                                                      "WHERE 票据模板名称 = '扫描支票'"));
  Query(QStringLiteral("INSERT INTO 模板明细表 (票据模板名称, 控件名称, M控件类型) VALUES ('扫描支票', '金额', '编辑框')"));
  QStringList names;
  // Cuts the type code off at the colon, leaving the bare names for the SELECT list.
  for (const QString& column : ColumnsOf(QStringLiteral("票据模板表"))) names << column.section(QLatin1Char(':'), 0, 0);
  // Every value of every row, pictures as hexadecimal text, read by name.
  const QString everything = QStringLiteral("SELECT %1 FROM 票据模板表 ORDER BY 票据模板名称")
                                 .arg(names.replaceInStrings(QRegularExpression(QStringLiteral("^(背景图片|模板图标)$")),
                                                             QStringLiteral("hex(\\1)"))
                                          .join(QLatin1Char(',')));
  // Lays all fields of all rows into one flat list. The SELECT names its columns in the order
  // found before the upgrade, so the same statement gives the same list afterwards although the
  // table's own order has changed.
  const auto rowsOf = [&] {
    QStringList rows;
    data::Statement query(connection_->handle(), everything);
    while (query.Step())
      for (int i = 0; i < query.ColumnCount(); ++i) rows << query.ColumnText(i);
    return rows;
  };
  // Must be read before the upgrade, as the only record of the random pictures.
  const QStringList before = rowsOf();

  frame::UpgradeAccountSchema(*connection_);

  // Looks up the entry of 票据模板表 in kTables, so the order wanted after an upgrade and that of a new
  // set are kept in one place.
  for (const TableColumns& t : kTables) {
    if (QString::fromUtf8(t.table) == QStringLiteral("票据模板表")) {
      EXPECT_EQ(ColumnsOf(QStringLiteral("票据模板表")), Words(t.columns));
    }
  }
  EXPECT_EQ(rowsOf(), before);
  // Deleting a template takes its elements along, so giving the table a new layout must not set
  // off that deletion.
  EXPECT_EQ(First(QStringLiteral("SELECT COUNT(*) FROM 模板明细表 WHERE 票据模板名称='扫描支票'")), QStringLiteral("1"));
  // A Yes/No column still holds -1 or 0, a template still needs its folder, and its elements still
  // go with it.
  Query(QStringLiteral("UPDATE 票据模板表 SET 嵌入=5 WHERE 票据模板名称='空白支票'"));
  EXPECT_EQ(First(QStringLiteral("SELECT 嵌入 FROM 票据模板表 WHERE 票据模板名称='空白支票'")), QStringLiteral("True"));
  // The next three statements try the relations in both directions: a template without a folder is
  // refused, and a deleted template still takes its elements with it.
  EXPECT_THROW(Query(QStringLiteral("INSERT INTO 票据模板表(票据种类,票据模板名称) VALUES ('没有','支票')")), data::DataError);
  Query(QStringLiteral("DELETE FROM 票据模板表 WHERE 票据模板名称='扫描支票'"));
  EXPECT_EQ(First(QStringLiteral("SELECT COUNT(*) FROM 模板明细表 WHERE 票据模板名称='扫描支票'")), QStringLiteral("0"));

  const QStringList columns = ColumnsOf(QStringLiteral("票据模板表"));
  frame::UpgradeAccountSchema(*connection_);  // and once there it is left as it is
  EXPECT_EQ(ColumnsOf(QStringLiteral("票据模板表")), columns);
}

// Two different values, so that a reset to a common default, or a mix-up between the rows, is
// noticed.
const char* const kTwoSchemes =
    "INSERT INTO 打印方案表(打印机名称,默认,顶边距,左边距,连续纸误差) VALUES ('甲',0,10,10,1.5)|"
    "INSERT INTO 打印方案表(打印机名称,默认,顶边距,左边距,连续纸误差) VALUES ('乙',-1,10,10,2.5)|";

// In the first case the value is set to yes although a newly added column would hold no, so an
// upgrade that added or reset it would show. The case with two schemes and no column expects "0"
// in both rows; the one without schemes expects the column but no row. The function at the end
// names each test after its case instead of by number.
INSTANTIATE_TEST_SUITE_P(
    Files, UpgradeTest,
    ::testing::Values(
        UpgradeCase{"BothPresent", "UPDATE 账套设置 SET 显示背景=-1", "账套设置", "显示背景", "True"},
        UpgradeCase{"WithoutShowBackground", "ALTER TABLE [账套设置] DROP COLUMN [显示背景]", "账套设置", "显示背景", "False"},
        UpgradeCase{"WithoutFeedCorrection",
                    "INSERT INTO 打印方案表(打印机名称,默认,顶边距,左边距) VALUES ('甲',0,10,10)|"
                    "INSERT INTO 打印方案表(打印机名称,默认,顶边距,左边距) VALUES ('乙',-1,10,10)|"
                    "ALTER TABLE [打印方案表] DROP COLUMN [连续纸误差]",
                    "打印方案表", "连续纸误差", "0"},
        UpgradeCase{"WithoutFeedCorrectionAndNoScheme", "ALTER TABLE [打印方案表] DROP COLUMN [连续纸误差]", "打印方案表",
                    "连续纸误差", nullptr},
        // Templates already in an older file were made or accepted there: none is marked as from elsewhere.
        UpgradeCase{"WithoutTheForeignMark",
                    "INSERT INTO 票据模板表 (票据种类, 票据模板名称) VALUES ('常用票据', '支票')|"
                    "ALTER TABLE [票据模板表] DROP COLUMN [外来模板]",
                    "票据模板表", "外来模板", "False"}),
    [](const ::testing::TestParamInfo<UpgradeCase>& info) { return std::string(info.param.name); });

TEST_F(AccountSetTest, UpgradeKeepsTheValuesOfAFileThatHasBothColumns) {
  for (const QString& sql : QString::fromUtf8(kTwoSchemes).split(QLatin1Char('|'), Qt::SkipEmptyParts)) Query(sql);
  frame::UpgradeAccountSchema(*connection_);
  // Sorted by ID, so 1.5 must still belong to the first scheme and 2.5 to the second.
  EXPECT_EQ(Column(QStringLiteral("SELECT 连续纸误差 FROM 打印方案表 ORDER BY ID")), (QStringList{"1.5", "2.5"}));
}

TEST(FirstAccountSet, IsNotMadeOverAnExistingFile) {
  const QString path = TestOutput(QStringLiteral("existing.P16"));
  QFile::remove(path);
  {
    // The inner block closes the file, so its bytes are on disk before CreateFirstAccountSet meets
    // it.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("a user's file");
  }
  EXPECT_THROW(frame::CreateFirstAccountSet(path), data::DataError);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Throwing is not enough: the file must also not have been emptied or partly overwritten before
  // the refusal.
  EXPECT_EQ(file.readAll(), QByteArray("a user's file"));
}

TEST(FirstAccountSet, OpensOnlyWithTheDatabasePassword) {
  const QString path = TestOutput(QStringLiteral("password.P16"));
  QFile::remove(path);
  frame::CreateFirstAccountSet(path);
  const auto connection = data::Connection::Create();
  // Only the refusal is tested here; that the right password opens a set is shown by SetUp in
  // every test of the fixture.
  EXPECT_THROW(connection->Open(data::ComposeConnectionString(path, QStringLiteral("12345678x"))), data::DataError);
}

TEST(ProgramFolder, GetsTheFirstAccountSetAndALoginIniNamingIt) {
  const QString folder = TestOutput(QStringLiteral("program"));
  // Leftovers of an earlier run would be kept as the user's files, and the list below would then
  // come back empty.
  QDir(folder).removeRecursively();
  const QString name = QString::fromUtf16(frame::kFirstAccountSetName);

  // The result names the files that were made, in this order, and not those found in place.
  EXPECT_EQ(frame::LayOutFirstAccountSet(folder), (QStringList{name, QStringLiteral("Login.ini")}));
  QFile ini(QDir(folder).filePath(QStringLiteral("Login.ini")));
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  const QByteArray bytes = ini.readAll();
  // Compared as raw bytes, because the encoding is part of what is promised: a UTF-8 text, a byte
  // order mark or a line end would all fail here.
  EXPECT_EQ(bytes, QByteArray::fromHex("d1ddcabed5cbccd72e503136"));  // 演示账套.P16 in GB18030, one line
  const auto connection = data::Connection::Create();
  // Login.ini holds the bare file name, so the path is formed with the folder; opening it proves
  // that a working account set lies there and not just a file of that name.
  connection->Open(data::ComposeConnectionString(QDir(folder).filePath(name), QString::fromLatin1(data::kAccountSetPassword)));
  EXPECT_EQ(connection->Execute(QStringLiteral("SELECT Ver FROM VER"))->Fields().Item(0).Value().toLong(), 2016);
  connection->Close();
}

TEST(ProgramFolder, KeepsTheUsersFiles) {
  const QString folder = TestOutput(QStringLiteral("program-kept"));
  QDir(folder).removeRecursively();
  frame::LayOutFirstAccountSet(folder);
  const QString path = QDir(folder).filePath(QString::fromUtf16(frame::kFirstAccountSetName));
  {
    // The block ends the connection before the folder is laid out again, so the change is in the
    // file and nothing holds it open.
    const auto connection = data::Connection::Create();
    connection->Open(data::ComposeConnectionString(path, QString::fromLatin1(data::kAccountSetPassword)));
    connection->Execute(QStringLiteral("UPDATE 账套设置 SET 单位名称='我的公司'"));
    connection->Close();
  }
  QFile ini(QDir(folder).filePath(QStringLiteral("Login.ini")));
  // Opening for writing only empties the file first, so the line below replaces the name of the
  // first account set completely.
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write("D:\\\\other.P16");
  // Needed twice over: it brings the text to disk before the second layout looks at it, and the
  // same object is opened again for reading at the end.
  ini.close();

  // An empty list means that neither file was made anew. The checks below confirm that from the
  // contents: the renamed company and the user's own line in Login.ini.
  EXPECT_EQ(frame::LayOutFirstAccountSet(folder), QStringList());

  const auto connection = data::Connection::Create();
  connection->Open(data::ComposeConnectionString(path, QString::fromLatin1(data::kAccountSetPassword)));
  EXPECT_EQ(connection->Execute(QStringLiteral("SELECT 单位名称 FROM 账套设置"))->Fields().Item(0).Value().toString(),
            QStringLiteral("我的公司"));
  connection->Close();
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  EXPECT_EQ(ini.readAll(), QByteArray("D:\\\\other.P16"));
}

}  // namespace
