#pragma once
// The stored-bill table "[票据查询_" + template + "]" and the batch table "[批量套打_" + template + "]"
// of a template: an autonumber ID and one column per queryable element, named after the element
// and typed by the element's kind and settings.

#include <QString>
#include <QStringList>
#include <optional>

#include "template/model/element_row.h"

namespace template_model {

inline const QString kRecordPrefix = QStringLiteral("票据查询");
inline const QString kBatchPrefix = QStringLiteral("批量套打");

// The columns that bill management adds to the stored-bill table; no element sync drops them.
const QStringList& BillManagementColumns();

// Whether the element has a column: not a 直线, 矩形 or 按钮; a 标签 only with MT9 = 1 and a
// 图片 only with MT6 = 1 (an empty setting counts as not taking part).
bool IsQueryable(const ElementRow& row);

enum class QueryColumnType { Time, OLEObject, Memo, Double, Text };

// The column type of a queryable element, the first rule that matches deciding:
//   日期 with MT1 ≤ 3 → Time; 图片 with MT5 = 1 → OLEObject; 表格, or 编辑框/标签 with MT1 = 13 → MEMO;
//   金额明细, 间隔框 with MT1 = 0, 编辑框 with MT1 neither 0 nor 10, 标签 with MT1 ≠ 0 → DOUBLE;
//   anything else → TEXT(255).
// A setting that holds no number counts as the kind's default for a new element (日期 3, others 0).
// nullopt for an element that is not queryable.
std::optional<QueryColumnType> ColumnType(const ElementRow& row);
// The type as written after the column name: "Time", "OLEObject", "MEMO", "DOUBLE", "TEXT(255)".
QString ColumnTypeText(QueryColumnType type);

// "[票据查询_t]" / "[批量套打_t]"; a DataError for a name brackets cannot hold.
QString QueryTableName(const QString& prefix, const QString& templateName);

// The two CREATE TABLE statements of a new template, the stored-bill table first.
QStringList CreateQueryTableStatements(const QString& templateName);
// "ALTER TABLE [prefix_t] ADD COLUMN [element] type" for a queryable element; empty otherwise.
QString AddQueryColumnStatement(const QString& prefix, const QString& templateName, const ElementRow& row);

}  // namespace template_model
