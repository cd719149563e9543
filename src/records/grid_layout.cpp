#include "records/grid_layout.h"

#include "entry/formula_amounts.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "records/record_caption.h"
#include "records/record_source.h"
#include "records/row_formula.h"
#include "template/model/element_kinds.h"

namespace records {

using template_model::ElementRow;

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kSummaryWidth = 1800;  // every summary and lookup column (the last width the grid is given)
// The summary statement names a sum X_合计 and a count X_统计 after their column X.
const QString kSumSuffix = QStringLiteral("_合计");
const QString kCountSuffix = QStringLiteral("_统计");

const ElementRow* FindElement(const std::vector<ElementRow>& elements, const QString& name) {
  for (const ElementRow& element : elements)
    if (element.Name() == name) return &element;
  return nullptr;
}

int WidthOf(const ElementRow& element) { return int(element.NumberOr(QStringLiteral("列宽"), 0) * kTwipsPerPixel); }

bool Shown(const ElementRow& element) {
  // 显示 is Yes/No; a missing value shows the column.
  return element.IsNull(QStringLiteral("显示")) || element.NumberOr(QStringLiteral("显示"), -1) != 0;
}

GridColumn ElementColumn(int field, const ElementRow& element) {
  GridColumn column;
  column.field = field;
  column.header = element.Name();
  column.hidden = !Shown(element);
  column.widthTwips = WidthOf(element);
  column.type = CellTypeOf(element);
  column.boxes = template_model::DigitBoxesOf(element);
  if (element.Kind() == template_model::k表格) column.colStyle = element.Text(QStringLiteral("Mmemo"));
  return column;
}

// Column 1 the hidden ID; then `fixed` fields by name, then the elements that have a field in
// `排序` order, then every other field as the result gives it.
void BindColumns(GridLayout& layout, const QStringList& fields, const QStringList& fixed,
                 const std::vector<ElementRow>& elements) {
  std::vector<bool> used(size_t(fields.size()), false);
  const auto take = [&](const QString& name) -> int {
    for (int i = 0; i < fields.size(); ++i)
      if (!used[size_t(i)] && fields[i].compare(name, Qt::CaseInsensitive) == 0) {
        used[size_t(i)] = true;
        return i;
      }
    return -1;
  };
  if (const int id = take(QStringLiteral("ID")); id >= 0) layout.columns.push_back({id, fields[id], true, 0, {}, false, {}});
  for (const QString& name : fixed)
    if (const int field = take(name); field >= 0) layout.columns.push_back({field, fields[field], false, 0, {}, false, {}});
  layout.firstElementColumn = int(layout.columns.size()) + 1;
  for (const ElementRow& element : elements)
    if (const int field = take(element.Name()); field >= 0) layout.columns.push_back(ElementColumn(field, element));
  for (int i = 0; i < fields.size(); ++i)
    if (!used[size_t(i)]) layout.columns.push_back({i, fields[i], false, 0, {}, false, {}});
}

// A column of an amount (what bill entry takes as money: a money element, a total and what it adds)
// takes what is written into it to the fen, by bill entry's own verdict, and shows it to the fen,
// as the bill prints it and its words read it, also where its element shows a figure as it stands
// (a 数字 box holding a total or a freight it adds): a total an earlier version stored with a half
// cent shows as the bill now prints it.
void MarkAmounts(GridLayout& layout, const QString& formula, const std::vector<ElementRow>& elements) {
  const QSet<QString> amounts = entry::AmountNames(formula, elements);
  for (GridColumn& column : layout.columns) {
    if (!entry::TypedAsMoney(amounts, column.header, 0, 0)) continue;
    column.money = true;
    if (column.type && column.type->kind == ColumnCellType::Number && column.type->decimals < 0)
      column.type->decimals = entry::kFenPlaces;
  }
}

// A column the formula assigns follows the columns it is worked from, in a stored bill, a batch
// row and the ledger alike: the amount in words is never typed apart from its amount.
void TakeFormula(GridLayout& layout, const QString& formula, const std::vector<ElementRow>& elements) {
  MarkAmounts(layout, formula, elements);
  if (formula.isEmpty()) return;
  layout.formulaText = formula;
  layout.rowFormula = RecordFormulaOf(formula, elements);
  QStringList headers;
  for (size_t c = size_t(layout.firstElementColumn - 1); c < layout.columns.size(); ++c) headers << layout.columns[c].header;
  const QStringList locked = FormulaColumns(formula, headers);
  for (GridColumn& column : layout.columns) column.locked = locked.contains(column.header);
}

}  // namespace

QStringList FormulaColumns(const QString& formula, const QStringList& headers) {
  QStringList locked;
  for (const QString& line : formula.split(QLatin1Char('\n'))) {
    const QString trimmed = line.trimmed();
    for (const QString& header : headers) {
      if (trimmed.startsWith(QLatin1Char('[') + header + QStringLiteral("]="))) {
        if (!locked.contains(header)) locked << header;
        break;  // one column per line
      }
    }
  }
  return locked;
}

GridLayout PlanGrid(const QString& mode, const QStringList& fields, const std::vector<ElementRow>& elements,
                    const TemplateGridSettings& settings, const std::vector<ManagementColumn>& management) {
  GridLayout layout;
  const int rowHeight = settings.rowHeight * kTwipsPerPixel;
  if (mode == k票据查询 || mode == k批量套打) {
    BindColumns(layout, fields, {}, elements);
    layout.frozen = settings.frozen + 1;
    layout.rowHeightTwips = rowHeight;
    TakeFormula(layout, settings.formula, elements);
    return layout;
  }
  if (mode == k票据管理) {
    QStringList fixed;
    for (const char* name : kManagementNames) fixed << QString::fromUtf8(name);
    BindColumns(layout, fields, fixed, elements);
    for (GridColumn& column : layout.columns) {
      if (column.type || column.hidden) continue;
      // Widths matched by name, never by position.
      for (const ManagementColumn& stored : management)
        if (stored.name == column.header) {
          column.widthTwips = stored.width * kTwipsPerPixel;
          column.hidden = !stored.shown;
        }
      if (!fixed.contains(column.header)) continue;
      ColumnCellType centred;
      centred.multiLine = false;
      centred.hAlign = column.header == fixed.first() ? 0 : 2;
      column.type = centred;
    }
    layout.frozen = settings.frozen + 6;
    layout.rowHeightTwips = rowHeight;
    TakeFormula(layout, settings.formula, elements);
    return layout;
  }
  for (int i = 0; i < fields.size(); ++i) {
    GridColumn column{i, fields[i], false, 0, {}, false, {}};
    if (mode == k多票联查) {
      column.widthTwips = kSummaryWidth;
      if (const ElementRow* element = FindElement(elements, fields[i])) column.type = CellTypeOf(*element);
    }
    layout.columns.push_back(column);
  }
  if (mode == k多票联查) {
    layout.rowHeightTwips = rowHeight;
    MarkAmounts(layout, settings.formula, elements);
  }
  return layout;
}

GridLayout PlanSummaryGrid(const QString& mode, const QStringList& fields, const std::vector<GridColumn>& summarised,
                           const TemplateGridSettings& settings) {
  GridLayout layout;
  const bool single = mode == k单票汇总;
  const auto sourceType = [&](const QString& header) -> std::optional<ColumnCellType> {
    for (const GridColumn& column : summarised)
      if (column.header == header) return column.type;
    return std::nullopt;
  };
  for (int i = 0; i < fields.size(); ++i) {
    GridColumn column{i, fields[i], false, single ? kSummaryWidth : 0, {}, false, {}};
    const QString& field = fields[i];
    ColumnCellType type;
    type.multiLine = false;
    type.hAlign = 2;
    if (field.endsWith(kSumSuffix)) {
      // A sum shows as its column does; a column shown as text (or not shown) gives the sum
      // with the decimals it holds. A sum is a number even where its column prints in words.
      const std::optional<ColumnCellType> source = sourceType(field.chopped(kSumSuffix.size()));
      type.kind = ColumnCellType::Number;
      type.decimals = -1;
      if (source && source->kind == ColumnCellType::Number) {
        type.decimals = source->decimals;
        type.thousands = source->thousands;
      }
      type.hAlign = 1;
    } else if (field.endsWith(kCountSuffix)) {
      type.kind = ColumnCellType::Number;
      type.decimals = 0;
    } else if (const std::optional<ColumnCellType> source = sourceType(field);
               source && (source->kind == ColumnCellType::Number || source->kind == ColumnCellType::Date)) {
      // The grouping column: its dates and amounts as the window showed them; the 合计 row's label
      // is shown and exported as the text it is.
      type = *source;
      type.multiLine = false;
      type.inWords = false;
    }
    column.type = type;
    layout.columns.push_back(column);
  }
  if (single) layout.rowHeightTwips = settings.rowHeight * kTwipsPerPixel;
  return layout;
}

std::vector<ElementRow> ReadElementsBySortOrder(data::Connection& account, const QString& templateName) {
  std::vector<ElementRow> rows;
  for (auto rs = account.Execute(ElementQuery(templateName)); !rs->Eof(); rs->MoveNext())
    rows.push_back(ElementRow::FromRecordset(*rs));
  return rows;
}

TemplateGridSettings ReadGridSettings(data::Connection& account, const QString& templateName) {
  TemplateGridSettings settings;
  const auto rs = account.Execute(QStringLiteral("SELECT 冻结列,行高,模板公式 FROM 票据模板表 WHERE 票据模板名称=") +
                                  data::SqlText(templateName));
  if (rs->Eof()) return settings;
  const ElementRow row = ElementRow::FromRecordset(*rs);
  settings.frozen = int(row.NumberOr(QStringLiteral("冻结列"), 0));
  settings.rowHeight = int(row.NumberOr(QStringLiteral("行高"), 0));
  settings.formula = row.Text(QStringLiteral("模板公式"));
  return settings;
}

std::vector<ManagementColumn> ReadManagementColumns(data::Connection& account) {
  std::vector<ManagementColumn> columns;
  for (auto rs = account.Execute(QStringLiteral("SELECT 控件名称,显示,列宽 FROM 票据管理属性 ORDER BY 排序 ASC")); !rs->Eof();
       rs->MoveNext()) {
    const ElementRow row = ElementRow::FromRecordset(*rs);
    columns.push_back({row.Text(QStringLiteral("控件名称")), row.NumberOr(QStringLiteral("显示"), -1) != 0,
                       int(row.NumberOr(QStringLiteral("列宽"), 0))});
  }
  return columns;
}

std::array<int64_t, 6> ReadStatusColors(data::Connection& account) {
  std::array<int64_t, 6> colours;
  colours.fill(0xFFFFFF);
  size_t i = 0;
  for (auto rs = account.Execute(QStringLiteral("SELECT * From 状态属性")); !rs->Eof() && i < colours.size(); rs->MoveNext())
    colours[i++] = int64_t(ElementRow::FromRecordset(*rs).NumberOr(QStringLiteral("状态颜色"), 0xFFFFFF));
  return colours;
}

}  // namespace records
