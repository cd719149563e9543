/*
 * Keeps an element row as two parallel lists, column names and values, with two hashes from a name
 * to its position. Look-ups by column go through IndexOf, so a missing column is an ordinary
 * result and no error. Set is what adds columns, and FromRecordset fills a row through it, field
 * by field. ReadElementRows runs the query and makes one such row of each record.
 */
#include "template/model/element_row.h"

#include "platform/automation/conversions.h"
#include "platform/data/connection.h"
#include "platform/data/jet_types.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"

namespace template_model {

using automation::Variant;

int ElementRow::IndexOf(const QString& column) const {
  if (const auto spelled = spelled_.constFind(column); spelled != spelled_.cend()) return *spelled;
  return index_.value(column.toCaseFolded(), -1);
}

Variant ElementRow::Value(const QString& column) const {
  const int i = IndexOf(column);
  return i < 0 ? Variant() : values_[size_t(i)];
}

QString ElementRow::Text(const QString& column) const {
  const Variant v = Value(column);
  return v.isNull() || v.isEmpty() ? QString() : v.toString();
}

bool ElementRow::IsNull(const QString& column) const {
  const int i = IndexOf(column);
  return i < 0 || values_[size_t(i)].isNull();
}

bool ElementRow::IsNullOrEmpty(const QString& column) const { return IsNull(column) || Text(column).isEmpty(); }

// Null and empty values are caught first, so that NumberOr gives its fallback for them and not 0.
std::optional<double> ElementRow::Number(const QString& column) const {
  const Variant v = Value(column);
  if (v.isNull() || v.isEmpty()) return std::nullopt;
  if (v.isString()) return automation::ParseNumber(v.toString());
  if (!automation::IsNumeric(v)) return std::nullopt;
  return v.toDouble();
}

double ElementRow::NumberOr(const QString& column, double fallback) const { return Number(column).value_or(fallback); }

void ElementRow::Set(const QString& column, const Variant& value) {
  const int i = IndexOf(column);
  // A column set again under another spelling gets the new value but keeps its first spelling and
  // its place.
  if (i >= 0) {
    values_[size_t(i)] = value;
    return;
  }
  // The size before the append is the new column's position, so both hashes are filled before
  // columns_ grows.
  spelled_.insert(column, int(columns_.size()));
  index_.insert(column.toCaseFolded(), int(columns_.size()));
  columns_ << column;
  values_.push_back(value);
}

QString ElementRow::Name() const { return Text(QStringLiteral("控件名称")); }
QString ElementRow::Kind() const { return Text(QStringLiteral("M控件类型")); }

bool IsPrinted(const ElementRow& row) {
  const automation::Variant flag = row.Value(QStringLiteral("p是否打印"));
  // A text must be exactly "1": "01" is not printed, while a number 1 of whatever numeric type is.
  if (flag.isString()) return flag.rawString() == QStringLiteral("1");
  return flag.isNumeric() && flag.toDouble() == 1;
}

ElementRow ElementRow::FromRecordset(data::Recordset& rows, bool original) {
  ElementRow row;
  const data::FieldCollection& fields = rows.Fields();
  for (int i = 0; i < fields.Count(); ++i) {
    const data::Field field = fields.Item(i);
    const bool binary = field.Type() == data::AdoType::LongVarBinary || field.Type() == data::AdoType::VarBinary;
    // Reading original values skips the size limit. A refused column is still set, to Null, so
    // Has() finds it; a picture of exactly 4 MiB is kept.
    if (!original && binary) {
      if (const std::optional<QByteArray> bytes = field.Bytes(); bytes && bytes->size() > kMaxPictureBytes) {
        row.Set(field.Name(), Variant::Null());
        row.refused_.push_back({field.Name(), bytes->size()});
        continue;
      }
    }
    row.Set(field.Name(), original ? field.OriginalValue() : field.Value());
  }
  return row;
}

std::vector<ElementRow> ReadElementRows(data::Connection& account, const QString& templateName, ElementOrder order) {
  // Rows that share a TAB come in no settled order among themselves.
  const auto rows = account.Execute(QStringLiteral("SELECT * FROM 模板明细表 WHERE 票据模板名称=%1 ORDER BY %2")
                                        .arg(data::SqlText(templateName),
                                             order == ElementOrder::ById ? QStringLiteral("模板明细ID") : QStringLiteral("TAB")));
  std::vector<ElementRow> result;
  for (; !rows->Eof(); rows->MoveNext()) result.push_back(ElementRow::FromRecordset(*rows));
  return result;
}

}  // namespace template_model
