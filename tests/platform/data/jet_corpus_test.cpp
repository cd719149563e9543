// The statements the windows send, in every form they take, run in order on a first account
// set; each gives the rows or the effect Jet gives. A form a later window sends is added here.

#include <gtest/gtest.h>

#include "platform/automation/conversions.h"
#include "platform/data/sqlite_values.h"
#include "platform/data/data_test_support.h"

namespace data {
namespace {

using automation::Variant;

// A value as the expectations below write it.
QString Text(const Variant& v) {
  switch (v.type()) {
    case automation::vbNull: return QStringLiteral("Null");
    case automation::vbBoolean: return v.rawBool() ? QStringLiteral("True") : QStringLiteral("False");
    case automation::vbDate: return DateToStoredText(v.rawDouble());
    case automation::vbCurrency:
    case automation::vbDouble:
    case automation::vbSingle: return automation::NumberToString(v.toDouble());
    default: return v.isArray() ? QStringLiteral("<bytes>") : v.toString();
  }
}

// "rows:a|b;c|d" (fields by |, rows by ;), "affected:n" or "error:number".
QString Outcome(Connection& connection, const QString& sql) {
  try {
    long affected = 0;
    auto rs = connection.Execute(sql, &affected);
    if (rs->State() != adStateOpen) return QStringLiteral("affected:%1").arg(affected);
    QStringList rows;
    for (; !rs->Eof(); rs->MoveNext()) {
      QStringList fields;
      for (int i = 0; i < rs->Fields().Count(); ++i) fields << Text(rs->Fields()[i].Value());
      rows << fields.join(QLatin1Char('|'));
    }
    return QStringLiteral("rows:") + rows.join(QLatin1Char(';'));
  } catch (const DataError& e) {
    return QStringLiteral("error:%1").arg(e.number());
  }
}

struct Step {
  const char* sql;
  const char* outcome;
};

// Subsystem 1: login, users, settings, backup reminder, schema upgrade.
const Step kAccount[] = {
    {"SELECT 系统登录表.用户密码,VER.Ver FROM 系统登录表,VER WHERE 系统登录表.用户名称='系统管理员'", "rows:|2016"},
    {"select 用户名称 from 系统登录表", "rows:系统管理员"},
    {"INSERT INTO 系统登录表(用户名称,用户密码) VALUES ('张三','123')", "affected:1"},
    {"select 用户密码 from 系统登录表 where 用户名称='张三'", "rows:123"},
    {"UPDATE 系统登录表 SET 用户密码='456' WHERE 用户名称='张三'", "affected:1"},
    {"UPDATE 系统登录表 SET 记住密码=True,自动登录=False WHERE 用户名称='张三'", "affected:1"},
    {"SELECT 用户密码,记住密码,自动登录 FROM 系统登录表 WHERE 用户名称='张三'", "rows:456|True|False"},
    {"SELECT ID FROM 系统登录表 WHERE 用户名称='张三'", "rows:2"},
    {"UPDATE 账套设置 SET 最后登录用户ID=2", "affected:1"},
    {"SELECT 用户名称,用户密码,记住密码,自动登录 FROM 系统登录表 WHERE ID=(SELECT 最后登录用户ID FROM 账套设置)",
     "rows:张三|456|True|False"},
    {"SELECT 自动登录 FROM 系统登录表 WHERE ID=(SELECT 最后登录用户ID FROM 账套设置)", "rows:False"},
    {"UPDATE 账套设置 SET 单位名称='测试公司'", "affected:1"},
    {"UPDATE 账套设置 SET 最后备份日期=#2024-03-05#, 备份周期='10'", "affected:1"},
    {"SELECT 最后备份日期,备份周期 FROM 账套设置 WHERE 退出提醒备份=-1", "rows:2024-03-05|10"},
    {"SELECT 单位名称,当前期间 FROM 账套设置", "rows:测试公司|2016年01月"},
    {"UPDATE 账套设置 SET 当前期间='2016年02月'", "affected:1"},
    {"SELECT 允许最小化到任务栏 FROM 账套设置", "rows:False"},
    {"SELECT 保存后自动编号累加1 FROM 账套设置", "rows:True"},
    {"DELETE * FROM 系统登录表 WHERE 用户名称<>'系统管理员'", "affected:1"},
    {"DELETE * FROM 系统登录表 WHERE 用户名称='无此人'", "affected:0"},
    {"ALTER TABLE [账套设置] ADD COLUMN [显示背景] Bit", "error:-2147217900"},  // present already
    {"UPDATE [账套设置] SET [显示背景]=FALSE", "affected:1"},
    {"UPDATE [打印方案表] SET [连续纸误差]=0", "affected:0"},
    {"DELETE * FROM 票据管理", "affected:0"},
};

// Subsystem 2: folders and templates, copies, renames, cascades.
const Step kTemplates[] = {
    {"INSERT INTO 票据种类表 SELECT '增值税' AS 票据种类,2 AS 排序 FROM 账套设置", "affected:1"},
    {"select 票据种类 FROM 票据种类表  ORDER BY 排序 ASC", "rows:常用票据;增值税"},
    {"INSERT INTO 票据模板表 SELECT '增值税' AS 票据种类,'专用发票' AS 票据模板名称,'210' AS 页宽,'99' AS 页高 FROM 账套设置",
     "affected:1"},
    {"SELECT 票据种类,票据模板名称,页宽,嵌入,行高 FROM 票据模板表", "rows:增值税|专用发票|210|True|20"},
    {"INSERT INTO 模板明细表 (票据模板名称,控件名称,M控件类型,MT1,TAB,排序) VALUES ('专用发票','金额','编辑框','12',1,1)",
     "affected:1"},
    {"INSERT INTO 模板明细表 (票据模板名称,控件名称,M控件类型,TAB,排序) VALUES ('专用发票','日期','日期',2,2)", "affected:1"},
    {"INSERT INTO 模板明细表 (票据模板名称,控件名称,M控件类型,TAB,排序) VALUES ('专用发票','线','直线',3,3)", "affected:1"},
    {"SELECT COUNT(*) AS 合计 FROM 模板明细表 WHERE 票据模板名称='专用发票'", "rows:3"},
    {"SELECT IIF(Max(TAB)+1 IS NULL,0,Max(TAB)+1) AS MyTab,IIF(Max(排序)+1 IS NULL,0,Max(排序)+1) AS MySql FROM 模板明细表 "
     "WHERE 票据模板名称='专用发票'",
     "rows:4|4"},
    {"SELECT IIF(Max(TAB)+1 IS NULL,0,Max(TAB)+1) AS MyTab FROM 模板明细表 WHERE 票据模板名称='无'", "rows:0"},
    {"SELECT 控件名称 FROM 模板明细表 WHERE M控件类型<>'直线' AND M控件类型<>'矩形'AND M控件类型<>'按钮' AND "
     "票据模板名称='专用发票' ORDER BY 排序",
     "rows:金额;日期"},
    {"SELECT 控件名称,关联表名,关联列名 FROM 模板明细表 WHERE M控件类型='日期' AND 票据模板名称='专用发票'", "rows:日期|<无>|<无>"},
    {"INSERT INTO 票据模板表 SELECT 票据种类,'专用发票 - 副本' AS 票据模板名称,页宽,页高 FROM 票据模板表 WHERE "
     "票据模板名称='专用发票'",
     "affected:1"},
    {"INSERT INTO 模板明细表 SELECT '专用发票 - 副本' AS 票据模板名称,控件名称,M控件类型,MT1,TAB,排序 FROM 模板明细表 WHERE "
     "票据模板名称='专用发票'",
     "affected:3"},
    {"SELECT 票据模板名称 FROM 票据模板表 ORDER BY 票据模板名称 ASC", "rows:专用发票;专用发票 - 副本"},
    {"UPDATE 票据模板表 SET 票据模板名称='副本' WHERE 票据模板名称='专用发票 - 副本'", "affected:1"},
    {"SELECT COUNT(*) FROM 模板明细表 WHERE 票据模板名称='副本'", "rows:3"},
    {"UPDATE 票据种类表 SET 票据种类='发票' WHERE 票据种类='增值税'", "affected:1"},
    {"SELECT DISTINCT 票据种类 FROM 票据模板表", "rows:发票"},
    {"DELETE * FROM 票据模板表 WHERE 票据模板名称='副本'", "affected:1"},
    {"SELECT COUNT(*) FROM 模板明细表", "rows:3"},
    {"SELECT 票据模板名称 FROM 票据模板表 WHERE 票据模板名称 NOT IN (SELECT 票据模板名称 FROM 票据账户) ORDER BY 票据模板名称",
     "rows:专用发票"},
    {"SELECT 票据种类,票据模板名称 FROM 票据模板表 ORDER BY 票据种类", "rows:发票|专用发票"},
    {"UPDATE 模板明细表 SET 关联表名='客户' WHERE 票据模板名称='专用发票' AND 控件名称='金额'", "affected:1"},
    {"SELECT DISTINCT 关联表名,分组 FROM 模板明细表 WHERE 票据模板名称='专用发票' AND 关联表名<>'<无>'", "rows:客户|<无>"},  // 分组 defaults to "<无>"
};

// Subsystems 8, 17, 18: per-template bill tables and data tables, made, copied, altered and read.
const Step kBillTables[] = {
    {"CREATE TABLE [票据查询_专用发票] (ID AUTOINCREMENT,PRIMARY KEY (ID))", "affected:0"},
    {"ALTER TABLE [票据查询_专用发票] ADD COLUMN [票据号码] TEXT(255),[出票] TEXT(1),[报销] TEXT(1),[核销] TEXT(1),[作废] TEXT(1)",
     "affected:0"},
    {"ALTER TABLE [票据查询_专用发票] ADD COLUMN [金额] DOUBLE", "affected:0"},
    {"ALTER TABLE [票据查询_专用发票] ADD COLUMN [日期] DATETIME", "affected:0"},
    {"INSERT INTO [票据查询_专用发票] ([票据号码],[出票],[金额],[日期]) VALUES ('0001','√',100,#2024-01-05#)", "affected:1"},
    {"INSERT INTO [票据查询_专用发票] ([票据号码],[作废],[金额],[日期]) VALUES ('0002','√','20.5',#2024-02-05#)", "affected:1"},
    {"INSERT INTO [票据查询_专用发票] ([票据号码],[金额]) VALUES ('0003',NULL)", "affected:1"},
    {"SELECT (SELECT COUNT(出票) FROM [票据查询_专用发票] WHERE 出票='√') AS 出票,(SELECT COUNT(报销) FROM [票据查询_专用发票] "
     "WHERE 报销='√') AS 报销,(SELECT COUNT(核销) FROM [票据查询_专用发票] WHERE 核销='√') AS 核销,(SELECT COUNT(作废) FROM "
     "[票据查询_专用发票] WHERE 作废='√') AS 作废,(SELECT COUNT(ID) FROM [票据查询_专用发票]) AS 合计,(合计-出票-报销-核销-作废) "
     "AS 空白票 From 账套设置",
     "rows:1|0|0|1|3|1"},
    {"SELECT ID,票据号码,出票,报销,核销,作废,[金额] FROM [票据查询_专用发票] ORDER BY ID ASC",
     "rows:1|0001|√|Null|Null|Null|100;2|0002|Null|Null|Null|√|20.5;3|0003|Null|Null|Null|Null|Null"},
    {"SELECT COUNT(ID) AS 到期 FROM [票据查询_专用发票] WHERE [日期]<=#2024-01-31#", "rows:1"},
    {"SELECT MAX([票据号码]) FROM [票据查询_专用发票]", "rows:0003"},
    {"SELECT * INTO [批量套打_专用发票] FROM [票据查询_专用发票] WHERE ID=0", "affected:0"},
    {"ALTER TABLE [批量套打_专用发票] ADD PRIMARY KEY (ID)", "affected:0"},
    {"INSERT INTO [批量套打_专用发票] SELECT [票据号码],[金额] FROM [票据查询_专用发票] ORDER BY ID ASC", "affected:3"},
    {"SELECT ID,[票据号码],[金额] FROM [批量套打_专用发票] WHERE [金额] IS NOT NULL ORDER BY ID", "rows:1|0001|100;2|0002|20.5"},
    {"UPDATE [票据查询_专用发票] SET [出票]='√' WHERE ID=3", "affected:1"},
    {"ALTER TABLE [票据查询_专用发票] ALTER COLUMN [金额] CURRENCY", "affected:0"},
    {"SELECT SUM([金额]) FROM [票据查询_专用发票]", "rows:120.5"},
    {"ALTER TABLE [批量套打_专用发票] DROP [日期]", "affected:0"},
    {"ALTER TABLE [批量套打_专用发票] DROP [票据号码],[出票],[报销],[核销],[作废]", "affected:0"},
    {"SELECT * FROM [批量套打_专用发票] WHERE ID=1", "rows:1|100"},
    {"DELETE * FROM [批量套打_专用发票]", "affected:3"},
    {"DROP TABLE [批量套打_专用发票]", "affected:0"},
    {"SELECT * FROM [批量套打_专用发票]", "error:-2147217865"},
    {"CREATE TABLE [资料表_客户] (ID AUTOINCREMENT,PRIMARY KEY (ID))", "affected:0"},
    {"ALTER TABLE [资料表_客户] ADD COLUMN [名称] TEXT(255)", "affected:0"},
    {"INSERT INTO 资料总表(表名,列名,显示,排序,表排序) VALUES ('客户','ID',0,0,1)", "affected:1"},
    {"INSERT INTO 资料总表 SELECT TOP 1 '客户' AS 表名,'名称' AS 列名,-1 AS 显示,1 AS 排序 FROM 资料总表", "affected:1"},
    {"SELECT 列名,显示,列宽,排序 FROM 资料总表 WHERE 表名='客户' ORDER BY 排序", "rows:ID|False|100|0;名称|True|100|1"},
    {"SELECT 表名,保护 FROM 资料总表 WHERE 列名='ID' AND (表排序 is not null) ORDER BY 表排序", "rows:客户|False"},
    {"SELECT 表名 FROM (SELECT DISTINCT 表名, (SELECT TOP 1 ID FROM 资料总表 WHERE 表名=A.表名 AND 列名='ID') AS ID FROM "
     "资料总表 AS A) AS B ORDER BY ID",
     "rows:客户"},
    {"UPDATE 资料总表 SET 保护=1 WHERE  表名='客户'", "affected:2"},
    {"SELECT COUNT(ID) AS C FROM [资料总表] WHERE 表名='客户' AND 保护=True", "rows:2"},
    {"INSERT INTO [资料表_客户] ([名称]) VALUES ('O''Brien')", "affected:1"},
    {"SELECT * FROM [资料表_客户] WHERE [名称] LIKE '*brien'", "rows:1|O'Brien"},
    {"SELECT ID,[名称] FROM [资料表_客户] WHERE [名称] Like '%BRI%' ORDER BY [名称]", "rows:1|O'Brien"},
    {"SELECT ID,[名称] FROM [资料表_客户] WHERE 名称 IS NOT NULL AND 名称 Like '%%'", "rows:1|O'Brien"},
    {"SELECT * INTO [资料表_客户备份] FROM [资料表_客户]", "affected:1"},
    // Renaming a column of a data table, then the table itself.
    {"UPDATE 资料总表 SET 列名='客户名' WHERE 表名='客户' AND 列名='名称'", "affected:1"},
    {"ALTER TABLE [资料表_客户] ADD COLUMN [客户名] TEXT(255)", "affected:0"},
    {"UPDATE [资料表_客户] SET [客户名]=[名称]", "affected:1"},
    {"ALTER TABLE [资料表_客户] DROP [名称]", "affected:0"},
    {"SELECT * FROM [资料表_客户]", "rows:1|O'Brien"},
    {"UPDATE 资料总表 SET 表名='顾客' WHERE 表名='客户'", "affected:2"},
    {"SELECT * INTO [资料表_顾客] FROM [资料表_客户]", "affected:1"},
    {"ALTER TABLE [资料表_顾客] ADD PRIMARY KEY (ID)", "affected:0"},
    {"DROP TABLE [资料表_客户]", "affected:0"},
    {"INSERT INTO [资料表_顾客] ([客户名]) VALUES ('新客户')", "affected:1"},
    {"SELECT ID,[客户名] FROM [资料表_顾客] ORDER BY ID", "rows:1|O'Brien;2|新客户"},
    {"UPDATE 资料总表 SET 表名='客户' WHERE 表名='顾客'", "affected:2"},
    {"DELETE * FROM 资料总表 WHERE  表名='客户'", "affected:2"},
};

// Subsystems 12, 19: print schemes and the cashier's books.
const Step kPrintingAndCashier[] = {
    {"INSERT INTO 打印方案表(打印机名称,默认,顶边距,左边距,侧向,上,下,左,右,连续纸误差) VALUES ('甲',0,'1.5','2',0,567,567,567,567,'0')",
     "affected:1"},
    {"INSERT INTO 打印方案表(打印机名称,默认,顶边距,左边距,侧向,上,下,左,右,连续纸误差) VALUES ('乙',True,0,0,0,0,0,0,0,0)",
     "affected:1"},
    {"UPDATE 打印方案表 SET 默认=0", "affected:2"},
    {"UPDATE 打印方案表 SET 默认=1 WHERE 打印机名称='甲'", "affected:1"},
    {"SELECT 打印机名称,默认 FROM 打印方案表 ORDER BY 默认 DESC", "rows:乙|False;甲|True"},
    {"SELECT 打印机名称 FROM 打印方案表 WHERE 默认=True", "rows:甲"},
    {"SELECT Count(ID) AS C FROM 打印方案表", "rows:2"},
    {"UPDATE 打印方案表 SET 连续纸误差='0.25' WHERE 打印机名称='甲'", "affected:1"},
    {"SELECT 顶边距,连续纸误差 FROM 打印方案表 WHERE 打印机名称='甲'", "rows:1.5|0.25"},
    {"INSERT INTO 打印方案表(打印机名称) VALUES ('甲')", "error:-2147467259"},  // the name is unique
    {"DELETE * FROM 打印方案表 WHERE 打印机名称='乙'", "affected:1"},
    {"INSERT INTO  账户管理(账户类别,账户代码,账户名称,币别,开户银行,银行账号,日记账启用期初余额,对账单启用期初余额,"
     "日记账调整后余额,对账单调整后余额,启用日期) VALUES ('银行存款','1002','工行','人民币','工商银行','6222','1000.10','0',"
     "'1000.1','0',#2016-01-01#)",
     "affected:1"},
    {"UPDATE 账户管理 SET 启用='√' WHERE ID=1", "affected:1"},
    {"SELECT (账户代码+' - '+账户名称) AS 账户 FROM 账户管理 WHERE 账户类别='银行存款' AND 启用='√'", "rows:1002 - 工行"},
    {"SELECT COUNT(账户代码) AS 合计 FROM 账户管理 WHERE 账户代码='1002'", "rows:1"},
    {"SELECT 启用日期,日记账启用期初余额 FROM 账户管理 WHERE 账户代码='1002'", "rows:2016-01-01|1000.1"},
    {"INSERT INTO 出纳凭证 (所属窗体,账户代码,会计期间,日期,凭证字,凭证号,摘要,借方金额,贷方金额) VALUES "
     "('银行日记账','1002',201601,#2016-01-05#,'收',1,'货款',500,0)",
     "affected:1"},
    {"INSERT INTO 出纳凭证 (所属窗体,账户代码,会计期间,日期,摘要,借方金额,贷方金额) VALUES "
     "('银行对账单','1002',201601,#2016-01-06#,'付费',0,120.35)",
     "affected:1"},
    {"SELECT ID,审核,过账,日期,(凭证字+ ' - '+STR(凭证号)) AS 凭证字号,摘要,IIF(借方金额<>0,借方金额,NULL) AS 借方,"
     "IIF(贷方金额<>0,贷方金额,NULL) AS 贷方,勾对 FROM (SELECT * FROM 出纳凭证 WHERE 所属窗体='银行日记账') ORDER BY 日期",
     "rows:1|||2016-01-05|收 -  1|货款|500|Null|Null"},
    {"SELECT ID,勾对1 AS 勾对,日期,摘要,借方 AS 借方金额,贷方 AS 贷方金额 FROM(SELECT ID,IIF(勾对 IS NULL,'',勾对) AS 勾对1,日期,"
     "摘要,IIF(借方金额<>0,借方金额,NULL) AS 借方,IIF(贷方金额<>0,贷方金额,NULL) AS 贷方 FROM 出纳凭证 WHERE "
     "所属窗体='银行对账单' AND 账户代码='1002')",
     "rows:2||2016-01-06|付费|Null|120.35"},
    {"SELECT  摘要 AS 银行项目, 日期 AS 银行日期, Format(借方金额 ,'#,##0.00') AS 银行金额 FROM 出纳凭证 WHERE ID=1",
     "rows:货款|2016-01-05|500.00"},
    {"SELECT 0 AS ID,日期,摘要,IIF(借方金额<>0,借方金额,NULL) AS 借方 FROM 出纳凭证 WHERE 勾对 IS NULL AND 日期<#2016-01-06#",
     "rows:0|2016-01-05|货款|500"},
    {"UPDATE 出纳凭证 SET 勾对='√' WHERE ID=1", "affected:1"},
    {"UPDATE 出纳凭证 SET 审核='√' WHERE ID=1", "affected:1"},
    {"SELECT ID FROM 出纳凭证 WHERE 过账='' AND 所属窗体<>'银行对账单' AND 会计期间=201601", "rows:1"},
    {"UPDATE 出纳凭证 SET 勾对=NULL WHERE 账户代码='1002'", "affected:2"},
    {"SELECT ID,所属窗体,'1' AS 序号,摘要 FROM 出纳凭证 WHERE ID=0", "rows:"},
    {"DELETE * FROM 出纳凭证 WHERE ID=2", "affected:1"},
    {"SELECT 项目名称 FROM 凭证字 ORDER BY 排序", "rows:收;付;转"},
    {"SELECT * FROM 对账设置", "rows:False|False|False|False|True|False"},
    {"UPDATE 对账设置 SET 日期相同=-1", "affected:1"},
    {"SELECT 列名,列宽,显示,数据类型 FROM 列属性 WHERE 所属窗体='现金日记账' AND 排序<3 ORDER BY 排序 ASC",
     "rows:审核|40|True|是/否;过账|40|True|是/否"},
    {"SELECT 账户管理.账户代码, IIF(借方1 IS NULL, 0, 借方1) AS 借方 FROM 账户管理 LEFT JOIN (SELECT 账户代码, SUM(借方金额) AS 借方1 "
     "FROM 出纳凭证 WHERE 日期 BETWEEN #2016-01-01# AND #2016-01-31# GROUP BY 账户代码) AS 本期 ON 账户管理.账户代码=本期.账户代码 "
     "WHERE 账户管理.账户类别='银行存款' AND 启用='√' ORDER BY 账户管理.账户代码",
     "rows:1002|500"},
    {"SELECT 账户管理.账户代码, 笔数1.笔数 FROM (SELECT 账户代码, COUNT(ID) AS 笔数 FROM 出纳凭证 GROUP BY 账户代码) AS 笔数1 "
     "RIGHT JOIN 账户管理 ON 笔数1.账户代码=账户管理.账户代码",
     "rows:1002|1"},
    {"SELECT 账户代码, COUNT(ID) FROM 出纳凭证 GROUP BY 账户代码 HAVING COUNT(ID)=1", "rows:1002|1"},
    {"SELECT 摘要, SUM(借方金额) AS 借方金额_合计 FROM (SELECT * FROM 出纳凭证) GROUP BY 摘要 UNION ALL SELECT '合计' AS 摘要, "
     "SUM(借方金额) AS 借方金额_合计 FROM (SELECT * FROM 出纳凭证)",
     "rows:货款|500;合计|500"},
    {"SELECT 摘要 FROM (SELECT 1 AS N, 摘要, 日期 FROM 出纳凭证 UNION ALL SELECT 2 AS N, '本日合计' AS 摘要, 日期 FROM 出纳凭证 "
     "ORDER BY 日期,N)",
     "rows:货款;本日合计"},
    {"SELECT 0 AS ID,账户代码, Switch(余额>0,'借',余额<0,'贷',余额=0,'平') AS 借贷方向1 FROM (SELECT 账户代码, "
     "日记账启用期初余额 AS 余额 FROM 账户管理)",
     "rows:0|1002|借"},
    {"SELECT (日记账启用期初余额+IIF(银收<>0,银收,0)) AS 调整, IIF(0=0,NULL,1) AS 银收 FROM 账户管理", "error:-2147217904"},
    {"SELECT IIF(0=0,NULL,1) AS 银收, (日记账启用期初余额+IIF(银收<>0,银收,0)) AS 调整 FROM 账户管理", "rows:Null|1000.1"},
    {"SELECT Format(2016.1,'##0.00') FROM 账套设置", "rows:2016.10"},
    {"SELECT (IIf(SUM(借方金额) Is Null,0,SUM(借方金额))-IIf(SUM(贷方金额) Is Null,0,SUM(贷方金额))) AS 凭证上日余额 FROM 出纳凭证 "
     "WHERE 日期<#2016-01-01#",
     "rows:0"},
    {"UPDATE 出纳凭证 SET 勾对=NULL WHERE 账户代码='1002' AND 日期 BETWEEN #2016-01-01# AND #2016-01-31#", "affected:1"},
    {"SELECT ID FROM 出纳凭证 WHERE TRUE=-1 AND not(勾对 IS NOT NULL)", "rows:1"},
};

class JetCorpus : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    folder_ = new testing::ScratchFolder();
    connection_ = new std::shared_ptr<Connection>(testing::FirstAccountSet(folder_->path(QStringLiteral("演示账套.P16"))));
  }
  static void TearDownTestSuite() {
    delete connection_;
    delete folder_;
  }
  void Run(const Step* steps, size_t count) {
    for (size_t i = 0; i < count; ++i)
      EXPECT_EQ(Outcome(**connection_, QString::fromUtf8(steps[i].sql)), QString::fromUtf8(steps[i].outcome)) << steps[i].sql;
  }
  static testing::ScratchFolder* folder_;
  static std::shared_ptr<Connection>* connection_;
};

testing::ScratchFolder* JetCorpus::folder_ = nullptr;
std::shared_ptr<Connection>* JetCorpus::connection_ = nullptr;

// The suites build on each other's rows, in this order.
TEST_F(JetCorpus, Step1AccountSet) { Run(kAccount, std::size(kAccount)); }
TEST_F(JetCorpus, Step2Templates) { Run(kTemplates, std::size(kTemplates)); }
TEST_F(JetCorpus, Step3BillTables) { Run(kBillTables, std::size(kBillTables)); }
TEST_F(JetCorpus, Step4PrintingAndCashier) { Run(kPrintingAndCashier, std::size(kPrintingAndCashier)); }

TEST_F(JetCorpus, Step5TemplateFilesExportedAndImported) {
  Connection& connection = **connection_;
  const QString file = folder_->path(QStringLiteral("导出的模板.T16"));
  CreateDatabase(file, QString());
  const Step steps[] = {
      {"SELECT * INTO [;DATABASE=%1].票据模板表 FROM 票据模板表 WHERE 票据模板名称='专用发票'", "affected:1"},
      {"SELECT * INTO [;DATABASE=%1].模板明细表 FROM 模板明细表 WHERE 票据模板名称='专用发票'", "affected:3"},
      {"UPDATE [%1].模板明细表 SET MT10=2 WHERE M控件类型='编辑框'", "affected:1"},
      {"SELECT 票据模板名称 FROM [%1].票据模板表", "rows:专用发票"},
      {"SELECT 票据模板名称 FROM 票据模板表 WHERE 票据模板名称=(SELECT 票据模板名称 FROM [%1].票据模板表)", "rows:专用发票"},
      {"DELETE * FROM 票据模板表 WHERE 票据模板名称='专用发票'", "affected:1"},
      {"SELECT COUNT(*) FROM 模板明细表", "rows:0"},
      {"INSERT INTO 票据模板表 SELECT '常用票据' AS 票据种类,票据模板名称,背景图片,打印背景,缩放背景,模板图标,文件路径,嵌入,空白背景,"
       "背景颜色,页宽,页高,像素宽,像素高,右移,下移,侧向,打印机名称,纸张大小,进纸位置,模板公式,模板代码,冻结列,行高,'15' AS 模板版本,"
       "'' AS 模板种类 FROM [%1].票据模板表",
       "affected:1"},
      {"INSERT INTO 模板明细表 SELECT 票据模板名称,控件名称,M控件类型,MT1,MT10,TAB,排序 FROM [%1].模板明细表", "affected:3"},
      {"SELECT 票据种类,模板版本 FROM 票据模板表", "rows:常用票据|15"},
      {"SELECT 控件名称,MT10 FROM 模板明细表 WHERE M控件类型='编辑框'", "rows:金额|2"},
  };
  for (const Step& s : steps) {
    const QString sql = QString::fromUtf8(s.sql).arg(file);
    EXPECT_EQ(Outcome(connection, sql), QString::fromUtf8(s.outcome)) << s.sql;
  }
}

}  // namespace
}  // namespace data
