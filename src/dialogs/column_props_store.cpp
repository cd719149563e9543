/*
 * Reads and writes the settings of grid columns, kept in four tables of different shape, as one
 * list of ColumnProp. Loading picks the tables by the context text; saving picks the UPDATE by
 * each row's source and takes the context for the WHERE clauses, so it needs the same text that
 * the rows were loaded with. All widths are checked before the transaction opens, and a failure
 * inside it undoes every row.
 */
#include "dialogs/column_props_store.h"

#include <vector>

#include "dialogs/grid_context.h"
#include "platform/automation/conversions.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/automation/box_number_words.h"
#include "platform/automation/typed_numbers.h"
#include "platform/data/field_number_range.h"
#include "platform/data/jet_types.h"
#include "platform/data/sql_quote.h"

namespace dialogs {

namespace {

using data::SqlText;
// These four names tag a row's source. The SQL below spells the table names out itself, so a
// renamed table has to be changed in both places.
const QString kCashier = QStringLiteral("列属性");
const QString kCatalogue = QStringLiteral("资料总表");
const QString kElements = QStringLiteral("模板明细表");
const QString kManagement = QStringLiteral("票据管理属性");

// NULL counts as false and any nonzero number as true, which covers Jet's -1.
bool Flag(const automation::Variant& value) { return !value.isNull() && value.toDouble() != 0; }
QString Text(const automation::Variant& value) { return value.isNull() ? QString() : value.toString(); }

// A width in pixels as typed, from 0 (hidden) to wider than a screen; 模板明细表 keeps whole
// pixels (a long), the other tables a double's exact digits.
automation::NumberRange WidthRange(const QString& source) {
  const automation::NumberRange pixels{QStringLiteral("0"), QStringLiteral("2000"), -1, -1};
  return automation::Narrower(pixels, data::FieldNumberRange(source == kElements ? data::AdoType::Integer : data::AdoType::Double));
}

QStringList TableColumns(data::Connection& db, const QString& table) {
  QStringList names;
  // The restrictions are catalogue, schema and table name; the two empty ones leave catalogue and
  // schema open.
  const auto columns = db.OpenSchema(data::adSchemaColumns, {automation::Variant(), automation::Variant(), automation::Variant(table)});
  for (; !columns->Eof(); columns->MoveNext()) names << Text(columns->Fields().Item(QStringLiteral("COLUMN_NAME")).Value());
  return names;
}

// Appends the template's elements that are also columns of the given table. The duplicate and
// protect marks stay false, as this table has no such settings.
void LoadElements(data::Connection& db, const QString& templateName, const QString& table, QList<ColumnProp>& rows) {
  const QStringList columns = TableColumns(db, table);
  const auto records = db.Execute(
      QStringLiteral("SELECT 控件名称,显示,列宽,分类 FROM 模板明细表 WHERE 票据模板名称=%1 ORDER BY 排序 ASC").arg(SqlText(templateName)));
  for (; !records->Eof(); records->MoveNext()) {
    const QString name = Text(records->Fields().Item(0).Value());
    // A template also has elements with no column behind them; those have no width to set, and ID
    // is kept out of the list.
    if (name == QStringLiteral("ID") || !columns.contains(name)) continue;
    ColumnProp row;
    row.name = name;
    row.source = kElements;
    row.shown = Flag(records->Fields().Item(1).Value());
    row.width = Text(records->Fields().Item(2).Value());
    row.category = Flag(records->Fields().Item(3).Value());
    rows.append(row);
  }
}

// Jet stores True as -1, the counterpart of what Flag reads.
int Mark(bool value) { return value ? -1 : 0; }

}  // namespace

QString MarkText(bool value) { return value ? QStringLiteral("√") : QString(); }

QList<ColumnProp> LoadColumnProps(data::Connection& db, const QString& contextText) {
  const GridContext context = ParseGridContext(contextText);
  QList<ColumnProp> rows;
  // Without a dash the whole context text is the window's name, and only name and width are
  // stored; the marks stay false.
  if (!context.hasDash) {
    const auto records = db.Execute(
        QStringLiteral("SELECT 列名,列宽 FROM 列属性 WHERE 所属窗体=%1 ORDER BY 排序 ASC").arg(SqlText(contextText)));
    for (; !records->Eof(); records->MoveNext())
      rows.append({Text(records->Fields().Item(0).Value()), kCashier, false, false, false, false, Text(records->Fields().Item(1).Value())});
  } else if (context.key == QStringLiteral("资料表")) {
    const auto records = db.Execute(QStringLiteral("SELECT 列名,无重复,保护,显示,列宽,分类 FROM 资料总表 WHERE 表名=%1 AND 列名<>'ID' "
                                                   "ORDER BY 排序 ASC").arg(SqlText(context.name)));
    for (; !records->Eof(); records->MoveNext()) {
      auto field = [&](int i) { return records->Fields().Item(i).Value(); };
      // The values follow the member order of ColumnProp, where category comes before width, while
      // the query returns 列宽 as field 4 and 分类 as field 5. Hence 5 before 4.
      rows.append({Text(field(0)), kCatalogue, Flag(field(1)), Flag(field(2)), Flag(field(3)), Flag(field(5)), Text(field(4))});
    }
  } else if (context.key == QStringLiteral("票据查询") || context.key == QStringLiteral("批量套打")) {
    // The key and name make the table name: "票据查询 - 支票" looks up the columns of 票据查询_支票.
    LoadElements(db, context.name, context.key + QLatin1Char('_') + context.name, rows);
  } else if (context.key == QStringLiteral("票据管理")) {
    // Every management column, shown or hidden, so that a hidden one can be shown again.
    const auto records = db.Execute(QStringLiteral("SELECT 控件名称,显示,列宽 FROM 票据管理属性 ORDER BY 排序 ASC"));
    for (; !records->Eof(); records->MoveNext()) {
      ColumnProp row;
      row.name = Text(records->Fields().Item(0).Value());
      row.source = kManagement;
      row.shown = Flag(records->Fields().Item(1).Value());
      row.width = Text(records->Fields().Item(2).Value());
      rows.append(row);
    }
    // Bill management shows the stored bills, so its template columns are checked against the
    // 票据查询_ table and not one named after its own key. They follow the management rows.
    LoadElements(db, context.name, QStringLiteral("票据查询_") + context.name, rows);
  }
  return rows;
}

QString SaveColumnProps(data::Connection& db, const QString& contextText, const QList<ColumnProp>& rows) {
  std::vector<double> widths;
  for (int i = 0; i < rows.size(); ++i) {
    const automation::BoxNumber width = automation::ReadBoxNumber(rows[i].width, WidthRange(rows[i].source),
                                                                  QStringLiteral("第%1行的列宽").arg(i + 1));
    // Returning here leaves the database untouched, because no transaction is open yet. Text that
    // holds no number gets its own wording; otherwise the reader's refusal is passed on.
    if (!width)
      return automation::NoNumberTyped(rows[i].width) ? QStringLiteral("第%1行的列宽不是有效的数字！").arg(i + 1) : width.refusal;
    widths.push_back(width.toDouble());
  }
  const GridContext context = ParseGridContext(contextText);
  db.BeginTrans();
  try {
    for (int i = 0; i < rows.size(); ++i) {
      const ColumnProp& row = rows[i];
      // Every digit of the width, as CStr writes it (QString::number keeps six: 1234567 became 1234570).
      const QString width = automation::NumberToString(widths[size_t(i)]);
      // The position counts through the whole list. After five management rows the first template
      // element is stored as 6, which still sorts properly among its own kind.
      const QString order = QString::number(i + 1);
      if (row.source == kCashier) {
        db.Execute(QStringLiteral("UPDATE 列属性 SET 列宽=%1,排序=%2 WHERE 所属窗体=%3 AND 列名=%4")
                       .arg(width, order, SqlText(contextText), SqlText(row.name)));
      } else if (row.source == kCatalogue) {
        // Each arg() call fills the lowest markers left, so the calls must keep the marker order.
        // The names go in with the last call, which fills several markers in one pass; a %1 inside
        // a name is therefore not taken for a marker.
        db.Execute(QStringLiteral("UPDATE 资料总表 SET 无重复=%1,保护=%2,显示=%3,列宽=%4,分类=%5,排序=%6 WHERE 表名=%7 AND 列名=%8")
                       .arg(Mark(row.noDuplicates)).arg(Mark(row.protect)).arg(Mark(row.shown))
                       .arg(width).arg(Mark(row.category)).arg(order, SqlText(context.name), SqlText(row.name)));
      } else if (row.source == kElements) {
        db.Execute(QStringLiteral("UPDATE 模板明细表 SET 显示=%1,列宽=%2,排序=%3,分类=%4 WHERE 票据模板名称=%5 AND 控件名称=%6")
                       .arg(Mark(row.shown)).arg(width, order).arg(Mark(row.category))
                       .arg(SqlText(context.name), SqlText(row.name)));
      } else if (row.source == kManagement) {
        db.Execute(QStringLiteral("UPDATE 票据管理属性 SET 显示=%1,列宽=%2 WHERE 控件名称=%3")
                       .arg(Mark(row.shown)).arg(width, SqlText(row.name)));
      }
    }
    // The commit is inside the try block, so a commit that fails is rolled back too.
    db.CommitTrans();
  } catch (...) {
    db.RollbackTrans();
    // Passes the same exception on, so the caller can still catch a DataError and show its
    // description.
    throw;
  }
  return {};
}

}  // namespace dialogs
