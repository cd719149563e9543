#include "records/column_types.h"

#include "platform/automation/number_pattern.h"
#include "template/model/element_kinds.h"
#include "template/model/money_elements.h"

namespace records {

using namespace template_model;

ColumnCellType CellTypeOf(const ElementRow& element) {
  const QString kind = element.Kind();
  // A setting that holds no number counts as 0.
  const auto setting = [&](const char16_t* column) { return element.NumberOr(QString::fromUtf16(column), 0); };
  const double mt1 = setting(u"MT1");
  ColumnCellType type;
  if (kind == k图片 && setting(u"MT6") == 1) {
    const double link = setting(u"MT5"), live = setting(u"MT7");
    // Other combinations (and a path shown as text) keep a text column.
    ColumnCellType::PictureSource source = ColumnCellType::NoPicture;
    if (link == 0 && live == 1) source = ColumnCellType::RowFile;
    if (link == 1 && live == 0) source = ColumnCellType::Placeholder;
    if (link == 1 && live == 1) source = ColumnCellType::RowBytes;
    if (source == ColumnCellType::NoPicture) return type;
    type.kind = ColumnCellType::Picture;
    type.hAlign = 2;
    type.picture = source;
    return type;
  }
  if (kind == k表格) {
    type.kind = ColumnCellType::Picture;
    type.hAlign = 2;
    type.picture = ColumnCellType::GridSymbol;
    return type;
  }
  if (kind == k检查框) {
    type.kind = ColumnCellType::CheckBox;
    type.hAlign = 2;
    const qsizetype length = element.Text(QStringLiteral("MT1")).size();
    // "空√■" has a third state; a kind text that is too short or too long keeps two.
    type.checkType = length == 3 ? 1 : 0;
    return type;
  }
  if (kind == k日期 && mt1 <= 3) {
    type.kind = ColumnCellType::Date;
    type.multiLine = false;
    type.hAlign = 2;
    return type;
  }
  if (kind == k日期 && mt1 == 4) {
    type.multiLine = false;
    type.hAlign = 2;
    return type;
  }
  const bool numberLabel = kind == k标签 && mt1 > 0 && mt1 != 13;
  const bool numberBox = kind == k编辑框 && mt1 > 0 && mt1 != 10 && mt1 != 13;
  const MoneyShape money = MoneyShapeOf(element);
  // An amount in capitals holds the amount itself: its format is for the printed words, not for
  // decimals, so the cell shows the amount to the fen, as its words read it.
  const bool capitals = money == MoneyShape::Words;
  if (numberLabel || numberBox) {
    const QString format = element.Text(QStringLiteral("MT2"));
    type.kind = ColumnCellType::Number;
    type.multiLine = false;
    type.hAlign = 1;
    // Without a pattern of places the cell shows the amount with the decimals it holds (1280.5),
    // as bill entry and the print do: no count of places would fit every amount.
    type.decimals = capitals ? 2 : automation::ValuePlaces(format);
    type.thousands = capitals || automation::ReadNumberPattern(format).thousands;
    type.inWords = capitals;
    return type;
  }
  if (kind == k编辑框 && (mt1 == 10 || mt1 == 13)) {
    type.hAlign = 2;
    return type;
  }
  if (money == MoneyShape::MoneyBoxes || money == MoneyShape::AmountBoxes) {
    type.kind = ColumnCellType::Number;
    type.multiLine = false;
    type.hAlign = 1;
    type.decimals = 2;
    type.thousands = true;
    return type;
  }
  return type;
}

}  // namespace records
