#pragma once
// LoadGrid: the layout of the record grid for the window's mode, worked out from the result's
// fields and the template's stored settings before anything touches the grid. The window then
// binds the grid with the plan's field order and applies widths, types, locks and frozen columns.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "records/column_types.h"
#include "template/model/element_row.h"
#include "template/model/money_elements.h"

namespace data {
class Connection;
}
namespace entry {
class StoredBillFormula;
}

namespace records {

struct GridColumn {
  int field = -1;          // index of the record field the column shows
  QString header;          // the field's name
  bool hidden = false;
  int widthTwips = 0;      // 0: the grid's default
  std::optional<ColumnCellType> type;
  bool locked = false;     // assigned by the template formula: read-only, RGB(245, 245, 220)
  QString colStyle;        // a 表格 column: its element's ColStyle, by which its line items show
  bool money = false;      // an amount of money, as bill entry takes it (entry::AmountNames): to the fen
  std::optional<template_model::DigitBoxes> boxes = std::nullopt;  // an amount shown a digit a box: its boxes
};

// The template's stored grid settings (票据模板表) and the management columns' widths.
struct TemplateGridSettings {
  int frozen = 0;          // 冻结列
  int rowHeight = 0;       // 行高, pixels
  QString formula;         // 模板公式
};
struct ManagementColumn {
  QString name;            // 控件名称 of 票据管理属性
  bool shown = true;
  int width = 0;           // pixels
};

struct GridLayout {
  std::vector<GridColumn> columns;  // grid column c is columns[c - 1]
  int frozen = 0;                   // 0 in the summary modes: nothing frozen
  int rowHeightTwips = 0;           // 0: the grid's default
  QString formulaText;              // kept for the row formula (stored bills and batch rows)
  std::shared_ptr<const entry::StoredBillFormula> rowFormula;  // the formula over a record of the list
  int firstElementColumn = 2;       // 7 in bill management
};

inline constexpr int64_t kLockedColour = 0xDCF5F5;  // RGB(245, 245, 220) as &HBBGGRR
inline constexpr const char* kManagementNames[] = {"票据号码", "出票", "报销", "核销", "作废"};

// The layout for `mode` over a result with `fields` (in result order). `elements` are the
// template's 模板明细表 rows in 排序 order; for the lookup mode those of the first row's template.
GridLayout PlanGrid(const QString& mode, const QStringList& fields, const std::vector<template_model::ElementRow>& elements,
                    const TemplateGridSettings& settings, const std::vector<ManagementColumn>& management = {});

// The layout of a summary ("单票汇总", "多票汇总") over a result with `fields`: every column shown
// as the column it comes from in the window summarised (`summarised`, that window's columns):
// a sum (X_合计) as a number in X's format, a count (X_统计) as a whole number, a grouping column
// of dates or amounts as X shows them, any other as single-line centred text.
GridLayout PlanSummaryGrid(const QString& mode, const QStringList& fields, const std::vector<GridColumn>& summarised,
                           const TemplateGridSettings& settings);

// The columns a formula assigns: each line, trimmed, that begins "[" + name + "]=".
QStringList FormulaColumns(const QString& formula, const QStringList& headers);

// Reads what PlanGrid takes from the account set.
std::vector<template_model::ElementRow> ReadElementsBySortOrder(data::Connection& account, const QString& templateName);
TemplateGridSettings ReadGridSettings(data::Connection& account, const QString& templateName);
std::vector<ManagementColumn> ReadManagementColumns(data::Connection& account);
// Status colours 1 to 6 from 状态属性 in table order; missing rows leave white (&HFFFFFF).
std::array<int64_t, 6> ReadStatusColors(data::Connection& account);

}  // namespace records
