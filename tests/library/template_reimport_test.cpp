// Importing a template over the stored one of the same name: everything the office built on the
// template (its bill account and the bills' numbers and marks, linked schemes both ways, sort
// orders, lookup, summary and filter schemes, page and column settings) stays, holding the new
// elements by name; so do the office's own columns of the template's row (its folder, its printer's
// settings, its stored-bill grid's layout) and of its elements (the grid's 列属性), whatever the file
// carries; what goes with an element the new file lacks is named in the question first, each row
// once.

#include <gtest/gtest.h>

#include <QMap>
#include <functional>

#include "library/template_export.h"
#include "library/template_import.h"
#include "library/template_store.h"
#include "library_fixture.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "template_fixtures.h"

namespace {

using library_test::AccountSet;
using Tables = QMap<QString, QStringList>;

// Columns that hold an element by its 模板明细ID: read as the template and name of the element.
const QStringList kElementIdColumns = {QStringLiteral("关联控件ID"), QStringLiteral("原票据控件ID"),
                                       QStringLiteral("关联目的控件ID"), QStringLiteral("控件名称ID")};

QString ElementOf(data::Connection& db, const automation::Variant& id) {
  if (id.isNull()) return QStringLiteral("<null>");
  const auto rows = db.Execute(QStringLiteral("SELECT 票据模板名称, 控件名称 FROM 模板明细表 WHERE 模板明细ID=") + id.toString());
  if (rows->Eof()) return QStringLiteral("<no element %1>").arg(id.toString());
  return rows->Fields().Item(0).Value().toString() + QLatin1Char('.') + rows->Fields().Item(1).Value().toString();
}

// Every row of every table of the account set, sorted, as "column=value|…"; element IDs read as
// the elements they name (a re-import gives every element a new row).
Tables EveryTable(data::Connection& db) {
  Tables tables;
  const auto names = db.Execute(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'"));
  for (; !names->Eof(); names->MoveNext()) {
    const QString table = names->Fields().Item(0).Value().toString();
    if (table.startsWith(QStringLiteral("sqlite_"))) continue;  // the counters of the AUTOINCREMENT keys
    QStringList rows;
    const auto rs = db.Execute(QStringLiteral("SELECT * FROM [%1]").arg(table));
    for (; !rs->Eof(); rs->MoveNext()) {
      QStringList values;
      for (int i = 0; i < rs->Fields().Count(); ++i) {
        const QString column = rs->Fields().Item(i).Name();
        if (column == QStringLiteral("模板明细ID")) continue;
        const automation::Variant v = rs->Fields().Item(i).Value();
        const QString text = kElementIdColumns.contains(column) ? ElementOf(db, v)
                             : v.isNull()                       ? QStringLiteral("<null>")
                             : v.isArray()                      ? QStringLiteral("<bytes>")
                                                                : v.toString();
        values << column + QLatin1Char('=') + text;
      }
      rows << values.join(QLatin1Char('|'));
    }
    rows.sort();
    tables.insert(table, rows);
  }
  return tables;
}

// The rows with the field `column=…` taken out.
QStringList WithoutField(const QStringList& rows, const QString& column) {
  QStringList out;
  for (const QString& row : rows) {
    QStringList fields = row.split(QLatin1Char('|'));
    fields.erase(std::remove_if(fields.begin(), fields.end(), [&](const QString& f) { return f.startsWith(column + QLatin1Char('=')); }),
                 fields.end());
    out << fields.join(QLatin1Char('|'));
  }
  return out;
}

QStringList WithoutRowsHolding(const QStringList& rows, const QStringList& parts) {
  QStringList out;
  for (const QString& row : rows)
    if (!std::all_of(parts.begin(), parts.end(), [&](const QString& part) { return row.contains(part); })) out << row;
  return out;
}

QString ElementId(AccountSet& account, const char* templateName, const char* element) {
  return account.Scalar(QStringLiteral("SELECT 模板明细ID FROM 模板明细表 WHERE 票据模板名称='%1' AND 控件名称='%2'")
                            .arg(QString::fromUtf8(templateName), QString::fromUtf8(element)));
}

// 银行支票 under bill management with two numbered bills, one marked 出票, kept in a folder of its
// own and set for the office's printer (as the print settings and stored-bill windows store it); a
// second template 转账单 linked with it both ways; and a row in every other table that keeps
// something under the template or its window.
void BuildOnTheTemplate(AccountSet& account) {
  data::Connection& db = account.Db();
  library::AddFolder(db, QStringLiteral("银行"));
  library::MoveTemplate(db, QStringLiteral("银行支票"), QStringLiteral("银行"));
  db.Execute(QStringLiteral("UPDATE 票据模板表 SET 打印机名称='PDFQ', 右移=3.5, 下移=-2, 侧向=False, 进纸位置='靠右', 冻结列=2, "
                            "行高=30 WHERE 票据模板名称='银行支票'"));
  library::CopyTemplate(db, QStringLiteral("银行支票"), QStringLiteral("转账单"), QStringLiteral("常用票据"));
  db.Execute(QStringLiteral("INSERT INTO 票据账户 (票据模板名称, 提醒日期, 关联控件ID) VALUES ('银行支票', 10, %1)")
                 .arg(ElementId(account, "银行支票", "出票日期")));
  db.Execute(QStringLiteral("ALTER TABLE [票据查询_银行支票] ADD COLUMN [票据号码] TEXT(255),[出票] TEXT(1),[报销] TEXT(1),[核销] TEXT(1),[作废] TEXT(1)"));
  db.Execute(QStringLiteral("INSERT INTO [票据查询_银行支票] (收款人, 金额, 票据号码, 出票) VALUES ('上海东方公司', 1200.5, '10203001', '1')"));
  db.Execute(QStringLiteral("INSERT INTO [票据查询_银行支票] (收款人, 金额, 票据号码) VALUES ('南京机械厂', 300, '10203002')"));
  db.Execute(QStringLiteral("INSERT INTO 关联方案 (原票据, 关联票据, 原票据控件ID, 关联目的控件ID) VALUES ('银行支票', '转账单', %1, %2)")
                 .arg(ElementId(account, "银行支票", "金额"), ElementId(account, "转账单", "金额")));
  db.Execute(QStringLiteral("INSERT INTO 关联方案 (原票据, 关联票据, 原票据控件ID, 关联目的控件ID) VALUES ('转账单', '银行支票', %1, %2)")
                 .arg(ElementId(account, "转账单", "收款人"), ElementId(account, "银行支票", "收款人")));
  for (const char* element : {"金额", "收款人"})
    db.Execute(QStringLiteral("INSERT INTO 查询排序 (票据模板名称, 控件名称ID, 排序) VALUES ('银行支票', %1, 'DESC')")
                   .arg(ElementId(account, "银行支票", element)));
  db.Execute(QStringLiteral("INSERT INTO 多票联查 (方案名称, 票据模板名称, 列名, 控件名称ID) VALUES ('支票与转账', '银行支票', '金额', %1)")
                 .arg(ElementId(account, "银行支票", "金额")));
  db.Execute(QStringLiteral("INSERT INTO 汇总方案 (所属窗体, 票据模板名称, 方案名称, 列名, 分组, 汇总类型) VALUES ('票据查询', '银行支票', '按收款人', '金额', 0, '求和')"));
  db.Execute(QStringLiteral("INSERT INTO 过滤方案 (所属窗体, 方案名称, 内容, 比较关系, 比较值) VALUES ('票据管理 - 银行支票', '大额', '金额', '>', '1000')"));
  db.Execute(QStringLiteral("INSERT INTO 页面设置 (所属窗体, 横向) VALUES ('票据管理 - 银行支票', -1)"));
  db.Execute(QStringLiteral("INSERT INTO 列属性 (所属窗体, 列名, 列宽) VALUES ('票据管理 - 银行支票', '票据号码', 120)"));
  db.Execute(QStringLiteral("UPDATE 票据管理属性 SET 列宽=140 WHERE 控件名称='票据号码'"));
  db.Execute(QStringLiteral("INSERT INTO 打印方案表 (打印机名称, 顶边距) VALUES ('支票打印机', 12)"));
  // 银行支票 linked with itself: its 收款人 fills its 出票日期.
  db.Execute(QStringLiteral("INSERT INTO 关联方案 (原票据, 关联票据, 原票据控件ID, 关联目的控件ID) VALUES ('银行支票', '银行支票', %1, %2)")
                 .arg(ElementId(account, "银行支票", "收款人"), ElementId(account, "银行支票", "出票日期")));
  // The stored-bill grid as the office laid it out in 列属性: 大写金额 hidden, 金额 wider and
  // first, the category column 收款人.
  db.Execute(QStringLiteral("UPDATE 模板明细表 SET 显示=0, 排序=4 WHERE 票据模板名称='银行支票' AND 控件名称='大写金额'"));
  db.Execute(QStringLiteral("UPDATE 模板明细表 SET 列宽=155, 排序=1 WHERE 票据模板名称='银行支票' AND 控件名称='金额'"));
  db.Execute(QStringLiteral("UPDATE 模板明细表 SET 分类=-1, 排序=2 WHERE 票据模板名称='银行支票' AND 控件名称='收款人'"));
  db.Execute(QStringLiteral("UPDATE 模板明细表 SET 排序=3 WHERE 票据模板名称='银行支票' AND 控件名称='出票日期'"));
}

TEST(TemplateReimport, EveryRowBuiltOnTheTemplateStaysAndTheQuestionNamesWhatGoes) {
  struct Case {
    const char* what;
    const char* fileSql;  // run on the export of 银行支票
    QString question;
    // The tables as 是 leaves them, from the tables before.
    std::function<void(Tables&)> afterYes;
  };
  const auto foreign = [](Tables& t) {
    for (QString& row : t[QStringLiteral("票据模板表")])
      if (row.contains(QStringLiteral("票据模板名称=银行支票|"))) row.replace(QStringLiteral("外来模板=False"), QStringLiteral("外来模板=True"));
  };
  const QString staysInItsFolder = QStringLiteral("\n覆盖后模板仍在票夹\"银行\"中。");
  const Case cases[] = {
      {"the template's own export", "",
       QStringLiteral("模板\"银行支票\"已存在，是否覆盖？\n已保存的2张票据将保留。") + staysInItsFolder,
       [&](Tables& t) {
         foreign(t);
         t[QStringLiteral("票据模板表")].sort();
       }},
      // An update from elsewhere, or an export made before the office set its printer: the form
      // comes from the file, the office's settings stay.
      {"a file of a wider form with another office's settings",
       "UPDATE 票据模板表 SET 页宽=250, 打印机名称='', 右移=0, 下移=0, 侧向=True, 进纸位置='居中', 冻结列=0, 行高=20",
       QStringLiteral("模板\"银行支票\"已存在，是否覆盖？\n已保存的2张票据将保留。") + staysInItsFolder,
       [&](Tables& t) {
         foreign(t);
         for (QString& row : t[QStringLiteral("票据模板表")])
           if (row.contains(QStringLiteral("票据模板名称=银行支票|"))) row.replace(QStringLiteral("|页宽=240|"), QStringLiteral("|页宽=250|"));
         t[QStringLiteral("票据模板表")].sort();
       }},
      // From elsewhere: the layout of the stored-bill grid of the office that made the file.
      {"a file of another office's column layout", "UPDATE 模板明细表 SET 显示=-1, 列宽=60, 排序=0, 分类=0",
       QStringLiteral("模板\"银行支票\"已存在，是否覆盖？\n已保存的2张票据将保留。") + staysInItsFolder,
       [&](Tables& t) {
         foreign(t);
         t[QStringLiteral("票据模板表")].sort();
       }},
      // The scheme linking 银行支票 with itself holds both elements and is one row.
      {"a file without 出票日期 and 收款人", "DELETE FROM 模板明细表 WHERE 控件名称 IN ('出票日期','收款人')",
       QStringLiteral("模板\"银行支票\"已存在，是否覆盖？\n已保存的2张票据将保留，但其中\"收款人\"的数据将被删除。\n"
                      "新模板中没有控件\"出票日期\"、\"收款人\"：票据账户的提醒日期控件将被清空，关联方案中的2行将被删除，"
                      "查询排序中的1行将被删除。") + staysInItsFolder,
       [&](Tables& t) {
         foreign(t);
         t[QStringLiteral("票据模板表")].sort();
         for (const QString& element : {QStringLiteral("出票日期"), QStringLiteral("收款人")})
           t[QStringLiteral("模板明细表")] = WithoutRowsHolding(t[QStringLiteral("模板明细表")],
                                                                {QStringLiteral("票据模板名称=银行支票|"), QStringLiteral("控件名称=") + element + QLatin1Char('|')});
         t[QStringLiteral("票据账户")].replaceInStrings(QStringLiteral("关联控件ID=银行支票.出票日期"), QStringLiteral("关联控件ID=<null>"));
         t[QStringLiteral("关联方案")] = WithoutRowsHolding(t[QStringLiteral("关联方案")], {QStringLiteral("银行支票.收款人")});
         t[QStringLiteral("查询排序")] = WithoutRowsHolding(t[QStringLiteral("查询排序")], {QStringLiteral("银行支票.收款人")});
         for (const QString& table : {QStringLiteral("票据查询_银行支票"), QStringLiteral("批量套打_银行支票")})
           t[table] = WithoutField(WithoutField(t[table], QStringLiteral("出票日期")), QStringLiteral("收款人"));
       }},
  };
  for (const Case& c : cases) {
    for (const bool answer : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (answer ? ", 是" : ", 否"));
      AccountSet account;
      BuildOnTheTemplate(account);
      const QString file = account.File(QStringLiteral("银行支票.T16"));
      ASSERT_TRUE(library::ExportTemplate(account.Db(), QStringLiteral("银行支票"), file).isEmpty());
      library_test::RunSql(file, QString::fromUtf8(c.fileSql));
      const Tables before = EveryTable(account.Db());
      QStringList asked;
      const library::ImportOutcome outcome = library::ImportTemplateFiles(
          account.Db(), QStringLiteral("常用票据"), {file},
          [&](const QString& question) {
            asked << question;
            EXPECT_TRUE(EveryTable(account.Db()) == before) << "nothing changes before the answer";
            return answer;
          },
          library_test::AllRights);
      EXPECT_EQ(asked, QStringList{c.question});
      EXPECT_EQ(outcome.succeeded, answer) << outcome.failure.toStdString();
      Tables expected = before;
      if (answer) c.afterYes(expected);
      const Tables after = EveryTable(account.Db());
      EXPECT_EQ(after.keys(), expected.keys());
      for (auto table = expected.cbegin(); table != expected.cend(); ++table) {
        SCOPED_TRACE(table.key().toStdString());
        EXPECT_TRUE(after.value(table.key()) == table.value())
            << "after:\n" << after.value(table.key()).join(QLatin1Char('\n')).toStdString() << "\nexpected:\n"
            << table.value().join(QLatin1Char('\n')).toStdString();
      }
    }
  }
}

// The stored-bill grid's layout (列属性: 显示, 列宽, 排序, 分类) is the office's: each imported element
// takes it from the stored element of its name, whatever the file says. An element new to the
// office keeps the file's 显示 and 列宽, comes after the office's columns in the file's order, and
// is no category column while a kept one is.
TEST(TemplateReimport, TheOfficesColumnLayoutFollowsItsElementsAndANewOneComesAfter) {
  AccountSet account;
  data::Connection& db = account.Db();
  db.Execute(QStringLiteral("UPDATE 模板明细表 SET 显示=0, 列宽=80, 排序=4, 分类=0 WHERE 控件名称='大写金额'"));
  db.Execute(QStringLiteral("UPDATE 模板明细表 SET 显示=1, 列宽=155, 排序=1, 分类=-1 WHERE 控件名称='金额'"));
  db.Execute(QStringLiteral("UPDATE 模板明细表 SET 显示=1, 列宽=90, 排序=2, 分类=0 WHERE 控件名称='收款人'"));
  db.Execute(QStringLiteral("UPDATE 模板明细表 SET 显示=1, 列宽=70, 排序=3, 分类=0 WHERE 控件名称='出票日期'"));
  const QString file = account.File(QStringLiteral("银行支票.T16"));
  ASSERT_TRUE(library::ExportTemplate(db, QStringLiteral("银行支票"), file).isEmpty());
  library_test::RunSql(file, QStringLiteral("UPDATE 模板明细表 SET 显示=-1, 列宽=60, 排序=1, 分类=0; "
                                            "UPDATE 模板明细表 SET 控件名称='收款单位', 排序=2, 分类=-1 WHERE 控件名称='收款人'"));
  const library::ImportOutcome outcome =
      library::ImportTemplateFiles(db, QStringLiteral("常用票据"), {file}, [](const QString&) { return true; }, library_test::AllRights);
  ASSERT_TRUE(outcome.succeeded) << outcome.failure.toStdString();
  QStringList layout;
  const auto rows = db.Execute(QStringLiteral("SELECT 控件名称, 显示, 列宽, 排序, 分类 FROM 模板明细表 WHERE 票据模板名称='银行支票' "
                                              "ORDER BY 排序, 控件名称"));
  for (; !rows->Eof(); rows->MoveNext()) {
    QStringList values;
    for (int i = 0; i < 5; ++i) values << rows->Fields().Item(i).Value().toString();
    layout << values.join(QLatin1Char(' '));
  }
  EXPECT_EQ(layout, (QStringList{QStringLiteral("金额 1 155 1 True"), QStringLiteral("出票日期 1 70 3 False"),
                                 QStringLiteral("大写金额 0 80 4 False"), QStringLiteral("收款单位 -1 60 6 False")}))
      << layout.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
