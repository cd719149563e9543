/*
 * Turns the scheme grid into one UNION ALL statement with a SELECT per template row, each giving
 * the template name and then the elements in title order. Checking and building go together, and
 * the first bad row or cell ends the work with its warning, leaving built false and the texts
 * empty.
 */
#include "records/lookup_sql.h"

#include "platform/data/sql_quote.h"
#include "records/record_caption.h"

namespace records {

LookupBuild BuildLookupSql(const LookupGrid& grid) {
  LookupBuild build;
  if (grid.rows.empty()) return build;
  const QString templateColumn = QStringLiteral("票据模板名称");
  QStringList parts;
  QStringList fieldSet;
  for (size_t i = 0; i < grid.rows.size(); ++i) {
    const LookupGrid::Row& row = grid.rows[i];
    // Counted from 1 for the warnings, which matches the row's position in the dialog's grid below
    // the titles.
    const QString number = QString::number(i + 1);
    if (row.票据模板名称.isEmpty()) {
      build.warning = QStringLiteral("第") + number + QStringLiteral("行未设置票据模板名称！");
      return build;
    }
    if (row.票据模板名称 == templateColumn) {
      build.warning = QStringLiteral("第") + number + QStringLiteral("行票据名称不能为[票据模板名称]！");
      return build;
    }
    if (grid.titles.isEmpty()) {
      build.warning = QStringLiteral("需设置查询列！");
      return build;
    }
    QStringList items{data::SqlText(row.票据模板名称) + QStringLiteral(" AS ") + templateColumn};
    for (qsizetype j = 0; j < grid.titles.size(); ++j) {
      const QString title = grid.titles[j];
      const QString element = j < row.elements.size() ? row.elements[j] : QString();
      // A gap can't be skipped, since the parts of a union must have equally many columns.
      if (title.isEmpty() || element.isEmpty()) {
        build.warning = QStringLiteral("列元素不能为空！");
        return build;
      }
      // An alias is added where the names differ: element 合计 under title 金额 is selected as 合计 AS
      // 金额, while 金额 under 金额 stands alone.
      items << (element == title ? data::SqlName(element)
                                 : data::SqlName(element) + QStringLiteral(" AS ") + data::SqlName(title));
      // A union takes its column names from its first SELECT, and the field conditions likewise
      // describe the first template's elements, one per title and in the same order.
      if (i == 0)
        fieldSet << templateColumn + QLatin1Char('=') + data::SqlText(row.票据模板名称) + QStringLiteral(" AND 控件名称=") +
                        data::SqlText(element);
    }
    parts << QStringLiteral("SELECT ") + items.join(QLatin1Char(',')) + QStringLiteral(" FROM ") +
                 data::SqlName(k票据查询 + QLatin1Char('_') + row.票据模板名称);
  }
  // Set after all rows have passed; the texts below are filled in that case alone, so callers test
  // built before using them.
  build.built = true;
  build.MySum = parts.join(QStringLiteral(" UNION ALL "));
  build.MyFiledSet = fieldSet.join(QLatin1Char('|'));
  build.MyGroup = QStringLiteral("True");
  return build;
}

}  // namespace records
