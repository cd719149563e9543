#include "template/model/element_definition.h"

#include <algorithm>

#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "template/model/element_kinds.h"

namespace template_model {

namespace {

// The columns a row's stored-bill column follows (query_columns.h), besides its ID.
const char16_t* const kDefiningColumns[] = {u"控件名称", u"M控件类型", u"MT1", u"MT5", u"MT6", u"MT9"};

}  // namespace

ElementDefinition DefinitionOf(const std::vector<ElementRow>& rows) {
  std::vector<std::pair<double, QString>> keyed;
  for (const ElementRow& row : rows) {
    QStringList values{row.Text(QStringLiteral("模板明细ID"))};
    for (const char16_t* column : kDefiningColumns) {
      const QString name = QString::fromUtf16(column);
      // MT5 decides the column of a 图片 alone; a 日期 keeps its parts' widths there, which the
      // designer lays anew with every zoom and which no stored bill depends on.
      values << (name == QStringLiteral("MT5") && row.Kind() != k图片 ? QString() : row.Text(name));
    }
    // A unit separator cannot be typed into a name: the texts do not run into each other.
    keyed.emplace_back(row.NumberOr(QStringLiteral("模板明细ID"), 0), values.join(QChar(0x1F)));
  }
  std::sort(keyed.begin(), keyed.end());
  ElementDefinition definition;
  for (auto& [id, text] : keyed) definition.rows << std::move(text);
  return definition;
}

ElementDefinition ReadElementDefinition(data::Connection& account, const QString& templateName) {
  QStringList columns{QStringLiteral("模板明细ID")};
  for (const char16_t* column : kDefiningColumns) columns << QString::fromUtf16(column);
  const auto rows = account.Execute(QStringLiteral("SELECT %1 FROM 模板明细表 WHERE 票据模板名称=%2")
                                        .arg(columns.join(QLatin1Char(',')), data::SqlText(templateName)));
  std::vector<ElementRow> read;
  for (; !rows->Eof(); rows->MoveNext()) read.push_back(ElementRow::FromRecordset(*rows));
  return DefinitionOf(read);
}

}  // namespace template_model
