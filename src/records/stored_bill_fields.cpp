#include "records/stored_bill_fields.h"

#include "platform/automation/typed_dates.h"
#include "platform/data/field_number_range.h"
#include "platform/data/jet_types.h"
#include "platform/data/recordset.h"
#include "platform/ui/record_texts.h"
#include "records/row_formula.h"

namespace records {

using automation::Variant;
namespace T = data::AdoType;

namespace {

enum class Reading { Text, Number, Date, AsIs };

bool NumericType(int type) {
  return type == T::Currency || type == T::Double || type == T::Single || type == T::Integer ||
         type == T::SmallInt || type == T::UnsignedTinyInt || type == T::Numeric;
}

// A column shown with an element's cell type reads as that cell edits; any other as its field.
Reading ReadingOf(const FieldColumn& column) {
  if (column.type) {
    switch (column.type->kind) {
      case ColumnCellType::Number:
        return Reading::Number;
      case ColumnCellType::Date:
        return Reading::Date;
      case ColumnCellType::Text:
        return NumericType(column.adoType) ? Reading::Number : column.adoType == T::Date ? Reading::Date : Reading::Text;
      default:
        return Reading::AsIs;
    }
  }
  if (NumericType(column.adoType)) return Reading::Number;
  if (column.adoType == T::Date) return Reading::Date;
  return column.adoType == T::VarWChar || column.adoType == T::LongVarWChar ? Reading::Text : Reading::AsIs;
}

// A number column takes no more places than it shows (the database would hold a figure no one
// sees) and no more than its field holds.
automation::NumberRange RangeOf(const FieldColumn& column) {
  automation::NumberRange range = data::FieldNumberRange(column.adoType);
  if (column.type && column.type->kind == ColumnCellType::Number)
    range = automation::Narrower(range, {kColumnNumberMinimum, kColumnNumberMaximum, column.type->decimals, -1});
  return range;
}

Variant StoredValue(const FieldColumn& column, const QString& text) {
  QString stored = text;
  switch (ReadingOf(column)) {
    case Reading::Number:
      stored = automation::TypedNumberCellText(text).value_or(text);
      break;
    case Reading::Date:
      stored = automation::TypedDateCellText(text).value_or(text);
      break;
    default:
      break;
  }
  return stored.isEmpty() ? Variant::Null() : Variant(stored);
}

const FieldColumn* ColumnOf(const std::vector<FieldColumn>& columns, int field) {
  for (const FieldColumn& column : columns)
    if (column.field == field) return &column;
  return nullptr;
}

}  // namespace

std::vector<FieldColumn> FieldColumns(const GridLayout& layout, data::Recordset& records) {
  std::vector<FieldColumn> columns;
  for (const GridColumn& grid : layout.columns) {
    if (grid.field < 0 || grid.field >= records.Fields().Count()) continue;
    const data::Field& field = records.Fields().Item(grid.field);
    FieldColumn column;
    column.name = grid.header;
    column.field = grid.field;
    column.adoType = field.Type();
    column.size = field.Type() == T::VarWChar ? field.DefinedSize() : 0;
    column.type = grid.type;
    column.byFormula = grid.locked;
    column.hidden = grid.hidden;
    columns.push_back(column);
  }
  return columns;
}

std::optional<QString> FieldRefusal(const FieldColumn& column, const QString& text) {
  if (column.byFormula) return QStringLiteral("“%1”由模板公式计算，不能直接修改！").arg(column.name);
  switch (ReadingOf(column)) {
    case Reading::Number:
      return automation::NumberRefusal(text, RangeOf(column), column.name);
    case Reading::Date:
      return automation::DateRefusal(text, column.name);
    case Reading::Text:
      if (column.size > 0 && text.size() > column.size)
        return QStringLiteral("“%1”最多%2个字符！").arg(column.name, QString::number(column.size));
      return std::nullopt;
    case Reading::AsIs:
      break;
  }
  return std::nullopt;
}

std::optional<QString> WriteFields(data::Recordset& records, const std::vector<FieldColumn>& columns,
                                   const std::vector<FieldWrite>& writes, const RecordFormula& formula) {
  for (const FieldWrite& write : writes) {
    const FieldColumn* column = ColumnOf(columns, write.field);
    if (!column) return QStringLiteral("没有可写入的列！");
    if (std::optional<QString> refusal = FieldRefusal(*column, write.text)) return refusal;
  }
  std::vector<Variant> written;
  for (const FieldWrite& write : writes) {
    records.SetBookmark(write.bookmark);
    records.Fields().Item(write.field).SetValue(StoredValue(*ColumnOf(columns, write.field), write.text));
    records.Update();
    bool seen = false;
    for (const Variant& bookmark : written) seen = seen || bookmark.toDouble() == write.bookmark.toDouble();
    if (!seen) written.push_back(write.bookmark);
  }
  if (formula) {
    for (const Variant& bookmark : written) {
      records.SetBookmark(bookmark);
      formula(records);
    }
  }
  return std::nullopt;
}

void RunRecordFormula(script::ScriptControl& engine, const QString& formula, data::Recordset& records,
                      const std::vector<FieldColumn>& columns) {
  if (formula.isEmpty()) return;
  std::vector<RowFormulaField> fields;
  for (const FieldColumn& column : columns)
    fields.push_back({column.name, column.adoType, ui::RecordCellText(records.Fields().Item(column.field).Value()), column.hidden});
  const std::vector<RowFormulaValue> values = RunRowFormula(engine, formula, fields);
  bool changed = false;
  for (const RowFormulaValue& value : values) {
    // Only what the formula changed is written: a value it merely passed through stays as stored.
    for (const RowFormulaField& field : fields) {
      if (field.name != value.name || ui::RecordCellText(value.value) == field.text) continue;
      records.Fields().Item(value.name).SetValue(value.value);
      changed = true;
    }
  }
  if (changed) records.Update();
}

}  // namespace records
