#include "records/stored_bill_fields.h"

#include "elements/digit_positions.h"
#include "platform/automation/typed_dates.h"
#include "platform/data/ado_constants.h"
#include "platform/data/field_number_range.h"
#include "platform/data/jet_types.h"
#include "platform/data/recordset.h"
#include "platform/ui/record_texts.h"

#include <unordered_map>

namespace records {

using automation::Variant;
namespace T = data::AdoType;

namespace {

enum class Reading { Text, Number, Date, AsIs };

bool NumericType(int type) {
  return type == T::Currency || type == T::Double || type == T::Single || type == T::Integer ||
         type == T::SmallInt || type == T::UnsignedTinyInt || type == T::Numeric;
}

// An amount reads as a number, whatever its element shows; a column shown with an element's cell
// type reads as that cell edits; any other as its field.
Reading ReadingOf(const FieldColumn& column) {
  if (column.money) return Reading::Number;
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

bool ColumnWritten(const std::vector<std::pair<int, Variant>>& values, int field) {
  for (const auto& value : values)
    if (value.first == field) return true;
  return false;
}

// Whether a field still holds what it held: the very same value (no text to make), or another of
// the same text, as the list shows it (the formula giving 5 back where 5.0 stood changes nothing).
bool HoldsTheSame(const Variant& now, const Variant& before) {
  if (now.rawType() == before.rawType() && !now.isByRef() && !before.isByRef()) {
    switch (now.rawType()) {
      case automation::vbEmpty:
      case automation::vbNull:
        return true;
      case automation::vbBoolean:
      case automation::vbInteger:
        if (now.rawInt16() == before.rawInt16()) return true;
        break;
      case automation::vbLong:
        if (now.rawInt32() == before.rawInt32()) return true;
        break;
      case automation::vbCurrency:
        if (now.rawCurrency() == before.rawCurrency()) return true;
        break;
      case automation::vbDouble:
      case automation::vbDate:
        if (now.rawDouble() == before.rawDouble()) return true;
        break;
      case automation::vbString:
        if (now.rawString() == before.rawString()) return true;
        break;
      default:
        break;
    }
  }
  return ui::RecordCellText(now) == ui::RecordCellText(before);
}

// The refusal of an amount read from `text` that the column's boxes cannot show whole: the verdict
// of the boxes themselves, so that the list never keeps an amount the bill leaves empty.
std::optional<QString> BoxesRefusal(const FieldColumn& column, const QString& text, const QString& box) {
  if (!column.boxes) return std::nullopt;
  const std::optional<QString> number = automation::TypedNumberCellText(text);
  if (!number || number->isEmpty()) return std::nullopt;
  const elements::AmountFit fit = elements::FitOfValue(*number, column.boxes->max, column.boxes->min);
  if (fit == elements::AmountFit::Fits) return std::nullopt;
  return elements::NotOnBoxesText(fit, box, text, column.boxes->max, column.boxes->min);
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
    column.money = grid.money;
    column.boxes = grid.boxes;
    columns.push_back(column);
  }
  return columns;
}

std::optional<QString> FieldRefusal(const FieldColumn& column, const QString& text, int row) {
  if (column.byFormula) return QStringLiteral("“%1”由模板公式计算，不能直接修改！").arg(column.name);
  // The cell is named as the clerk finds it in the list: the column and, where given, its row.
  const QString box = row > 0 ? QStringLiteral("%1第%2行").arg(column.name).arg(row) : column.name;
  // An amount past the fen, or no figure at all, is refused as bill entry refuses it; then as its
  // column reads a number (an amount reads as one, whatever its element shows).
  if (column.money) {
    if (auto refusal = automation::NumberRefusal(text, {{automation::MoneyAmount(), box}, {RangeOf(column), box}})) return refusal;
    return BoxesRefusal(column, text, box);
  }
  switch (ReadingOf(column)) {
    case Reading::Number:
      return automation::NumberRefusal(text, RangeOf(column), box);
    case Reading::Date:
      return automation::DateRefusal(text, box);
    case Reading::Text:
      if (column.size > 0 && text.size() > column.size)
        return QStringLiteral("“%1”最多%2个字符！").arg(box, QString::number(column.size));
      return std::nullopt;
    case Reading::AsIs:
      break;
  }
  return std::nullopt;
}

std::optional<QString> StoredAmountRefusal(data::Recordset& records, const std::vector<FieldColumn>& columns) {
  const auto rows = records.Clone();
  if (rows->RecordCount() == 0) return std::nullopt;
  int row = 1;
  for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext(), ++row)
    for (const FieldColumn& column : columns) {
      if (!column.money) continue;
      // Read as it was written: a column the formula fills is checked as any other.
      FieldColumn written = column;
      written.byFormula = false;
      if (auto refusal = FieldRefusal(written, ui::RecordCellText(rows->Fields().Item(column.field).Value()), row)) return refusal;
    }
  return std::nullopt;
}

FormulaNotRun::FormulaNotRun(const QString& why) : std::runtime_error(why.toStdString()), why_(why) {}

QString FormulaNotRunText(const QString& why) {
  return QStringLiteral("模板公式没有运行，所改的数据没有写入。\n%1").arg(why);
}

std::optional<QString> WriteFields(data::Recordset& records, const std::vector<FieldColumn>& columns,
                                   const std::vector<FieldWrite>& writes, const RecordFormula& formula) {
  std::vector<std::pair<const FieldWrite*, Variant>> stored;
  stored.reserve(writes.size());
  for (const FieldWrite& write : writes) {
    const FieldColumn* column = ColumnOf(columns, write.field);
    if (!column) return QStringLiteral("没有可写入的列！");
    if (std::optional<QString> refusal = FieldRefusal(*column, write.text, write.row)) return refusal;
    stored.emplace_back(&write, StoredValue(*column, write.text));
  }
  // The writes grouped by record, records in the order first written (a hash: a column replaced
  // over many thousand rows names each record once).
  struct RecordWrites {
    Variant bookmark;
    std::vector<std::pair<int, Variant>> values;  // field and value, the formula's after the texts
  };
  std::vector<RecordWrites> byRecord;
  std::unordered_map<double, size_t> recordIndex;
  recordIndex.reserve(writes.size());
  for (auto& [write, value] : stored) {
    const auto [at, added] = recordIndex.try_emplace(write->bookmark.toDouble(), byRecord.size());
    if (added) byRecord.push_back({write->bookmark, {}});
    byRecord[at->second].values.emplace_back(write->field, std::move(value));
  }
  if (formula) {
    // The formula runs over every record first and nothing is kept yet: one that fails or may not
    // run leaves every record as it stood. What it wrote is taken along to be stored.
    for (RecordWrites& record : byRecord) {
      records.SetBookmark(record.bookmark);
      std::vector<Variant> before;
      before.reserve(columns.size());
      for (const FieldColumn& column : columns) before.push_back(records.Fields().Item(column.field).Value());
      for (const auto& [field, value] : record.values) records.Fields().Item(field).SetValue(value);
      try {
        formula(records);
      } catch (const FormulaNotRun& failure) {
        if (records.EditMode() != data::adEditNone) records.CancelUpdate();
        return FormulaNotRunText(failure.Why());
      } catch (...) {
        if (records.EditMode() != data::adEditNone) records.CancelUpdate();
        throw;
      }
      // Each column the texts or the formula changed keeps what the record holds now.
      std::vector<std::pair<int, Variant>> kept;
      for (size_t c = 0; c < columns.size(); ++c) {
        const int field = columns[c].field;
        const bool written = ColumnWritten(record.values, field);
        if (!written && columns[c].adoType == T::LongVarBinary) continue;
        Variant now = records.Fields().Item(field).Value();
        if (written || !HoldsTheSame(now, before[c])) kept.emplace_back(field, std::move(now));
      }
      record.values = std::move(kept);
      if (records.EditMode() != data::adEditNone) records.CancelUpdate();
    }
  }
  for (const RecordWrites& record : byRecord) {
    records.SetBookmark(record.bookmark);
    for (const auto& [field, value] : record.values) records.Fields().Item(field).SetValue(value);
    records.Update();
  }
  return std::nullopt;
}

}  // namespace records
