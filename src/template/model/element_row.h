#pragma once
// One row of 模板明细表 (an element of a template) as column name → value. Column names are
// matched without regard to case, so the print columns may be spelled p左边距 or P左边距.
// Columns keep the order in which they were first set.

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/automation/variant.h"

namespace data {
class Connection;
class Recordset;
}

namespace template_model {

class ElementRow {
public:
  bool Has(const QString& column) const { return IndexOf(column) >= 0; }
  // Empty when the row has no such column.
  automation::Variant Value(const QString& column) const;
  // The value as text; Null and a missing column give the empty text.
  QString Text(const QString& column) const;
  // Missing, Null or the empty text.
  bool IsNullOrEmpty(const QString& column) const;
  bool IsNull(const QString& column) const;  // missing or Null
  // The value as a number: a number, or a text that reads as one; nullopt otherwise.
  std::optional<double> Number(const QString& column) const;
  // Number(), or `fallback` when the column holds no number.
  double NumberOr(const QString& column, double fallback) const;
  void Set(const QString& column, const automation::Variant& value);

  const QStringList& Columns() const { return columns_; }
  const std::vector<automation::Variant>& Values() const { return values_; }

  QString Name() const;  // 控件名称
  QString Kind() const;  // M控件类型

  // The current row of a recordset, each field's Value (or OriginalValue when `original`). A
  // picture larger than kMaxPictureBytes is refused: read as Null and kept in Refused(), so that
  // building the element names it with its size (an element's picture is decoded whole each time
  // the element is built).
  static ElementRow FromRecordset(data::Recordset& rows, bool original = false);
  static constexpr qsizetype kMaxPictureBytes = 4 * 1024 * 1024;
  struct RefusedPicture {
    QString column;
    qint64 bytes = 0;
  };
  // The pictures refused when the row was read.
  const std::vector<RefusedPicture>& Refused() const { return refused_; }

private:
  int IndexOf(const QString& column) const;

  QStringList columns_;
  std::vector<automation::Variant> values_;
  // Look-ups nearly always spell a column as it was stored: that spelling is found as it stands,
  // and only another spelling is folded.
  QHash<QString, int> spelled_;  // name as first set → position
  QHash<QString, int> index_;    // case-folded name → position
  std::vector<RefusedPicture> refused_;
};

// Whether the element is printed: p是否打印 is 1 (the text "1" or the number).
bool IsPrinted(const ElementRow& row);

// The element rows of a template in the order a window builds them from: the designer and bill
// entry by 模板明细ID, continuous printing by TAB.
enum class ElementOrder { ById, ByTab };
std::vector<ElementRow> ReadElementRows(data::Connection& account, const QString& templateName, ElementOrder order);

}  // namespace template_model
