#pragma once
// The column codes of a grid's ColStyle: what each code means, for which column type, its
// caption in the designer's property sheet and the value a new column of the type receives;
// and the writers that keep the shape every ColStyle has (items grouped by column in ascending
// order; per column code 1, code 2, then its type's block in table order; no key of another
// type). The designer's element operations and property editor call these writers.

#include <QString>
#include <utility>
#include <vector>

namespace elements {

inline const QString kEditColumn = QStringLiteral("编辑框");
inline const QString kDropDownColumn = QStringLiteral("下拉框");
inline const QString kMoneyColumn = QStringLiteral("金额明细");

struct GridColumnCode {
  QString code;          // "1", "2", "11" … "2A", "2B" … "34"
  QString caption;       // "列宽度"
  QString columnType;    // empty for the codes every column has (1 and 2)
  QString defaultValue;  // of a new column of the type ("" for code 1: from the element width)
};

// The whole table in order.
const std::vector<GridColumnCode>& GridColumnCodes();
// A type's block, the codes after code 2 with their defaults; empty for an unknown type.
std::vector<std::pair<QString, QString>> DefaultColumnBlock(const QString& columnType);

// A new grid element `widthPx` pixels wide: three edit columns (Rows 2, Cols 3 go with it).
QString NewGridColStyle(int widthPx);
// The whole text rebuilt as `count` edit columns (0..500; other counts raise error 380): each
// column but the last gets widthPx / count, the last the rest less one pixel.
QString ColStyleForColumnCount(int count, int widthPx);
// Column `col` becomes `columnType`: code 1 stays, code 2 takes the type's name, the column's
// other keys go and the new type's default block follows code 2. An unknown type changes nothing.
QString ChangeColumnType(const QString& colStyle, int col, const QString& columnType);
// The value of one key replaced in place; a key the column lacks is not added. A "|" in the
// value is kept as "｜" so the item stays whole.
QString SetColStyleKey(const QString& colStyle, int col, const QString& code, const QString& value);

}  // namespace elements
