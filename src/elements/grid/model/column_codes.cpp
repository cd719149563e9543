#include "elements/grid/model/column_codes.h"

#include "elements/grid/model/col_style.h"
#include "elements/grid/model/grid_value.h"
#include "platform/automation/error.h"

#include <QStringList>
#include <algorithm>

namespace elements {

namespace {

const QString kNone = QStringLiteral("<无>");

QString Item(int col, const QString& code, const QString& value) {
  return QString::number(col) + u';' + code + u':' + value;
}

// Items of one new column of the type.
void AppendColumn(QStringList& items, int col, int widthPx, const QString& columnType) {
  items << Item(col, QStringLiteral("1"), QString::number(widthPx)) << Item(col, QStringLiteral("2"), columnType);
  for (const auto& [code, value] : DefaultColumnBlock(columnType)) items << Item(col, code, value);
}

// The column part of a raw piece as a column number, -1 when it names none.
int PieceColumn(QStringView piece) {
  const qsizetype semicolon = piece.indexOf(u';');
  const qsizetype colon = piece.indexOf(u':');
  if (semicolon < 0 || colon < semicolon) return -1;
  return ColStyleColumnNumber(piece.left(semicolon));
}

QString PieceCode(QStringView piece) {
  const qsizetype semicolon = piece.indexOf(u';');
  const qsizetype colon = piece.indexOf(u':');
  return piece.mid(semicolon + 1, colon - semicolon - 1).toString();
}

}  // namespace

const std::vector<GridColumnCode>& GridColumnCodes() {
  static const std::vector<GridColumnCode> table = {
      {"1", "列宽度", "", ""},
      {"2", "列类型", "", kEditColumn},
      {"11", "列预置数据", kEditColumn, ""},
      {"12", "列水平对齐", kEditColumn, "0"},
      {"13", "列垂直对齐", kEditColumn, "2"},
      {"14", "列文本控制", kEditColumn, "0"},
      {"15", "列分类", kEditColumn, "0"},
      {"16", "列格式", kEditColumn, "#,##0.00"},
      {"21", "列预置数据", kDropDownColumn, ""},
      {"22", "列水平对齐", kDropDownColumn, "0"},
      {"23", "列垂直对齐", kDropDownColumn, "2"},
      {"24", "列文本控制", kDropDownColumn, "0"},
      {"25", "列种类", kDropDownColumn, "0"},
      {"26", "列按钮图像", kDropDownColumn, "0"},
      {"27", "列表项目", kDropDownColumn, ""},
      {"28", "列下拉结构", kDropDownColumn, "0"},
      {"29", "列关联表名", kDropDownColumn, kNone},
      {"2A", "列关联列名", kDropDownColumn, kNone},
      {"2B", "列分组", kDropDownColumn, kNone},
      {"31", "列预置数据", kMoneyColumn, ""},
      {"32", "列货币符号", kMoneyColumn, "￥"},
      {"33", "列最高位", kMoneyColumn, "2"},
      {"34", "列最低位", kMoneyColumn, "11"},
  };
  return table;
}

std::vector<std::pair<QString, QString>> DefaultColumnBlock(const QString& columnType) {
  std::vector<std::pair<QString, QString>> block;
  if (columnType.isEmpty()) return block;
  for (const GridColumnCode& c : GridColumnCodes())
    if (c.columnType == columnType) block.emplace_back(c.code, c.defaultValue);
  return block;
}

QString NewGridColStyle(int widthPx) { return ColStyleForColumnCount(3, widthPx); }

QString ColStyleForColumnCount(int count, int widthPx) {
  if (!GridIndexInRange(count)) automation::RaiseError(380);
  QStringList items;
  if (count == 0) return {};
  const int each = widthPx / count;
  // Every column keeps at least one pixel, so a narrow grid gets no empty or negative column.
  for (int col = 1; col <= count; ++col)
    AppendColumn(items, col, std::max(1, col < count ? each : widthPx - each * (count - 1) - 1), kEditColumn);
  return items.join(u'|');
}

QString ChangeColumnType(const QString& colStyle, int col, const QString& columnType) {
  const auto block = DefaultColumnBlock(columnType);
  if (block.empty()) return colStyle;
  QStringList out;
  bool written = false;
  QString width;
  const QStringList pieces = colStyle.split(u'|');
  // The column's items are replaced, where its first item stood, by code 1, code 2 and the block.
  for (const QString& piece : pieces)
    if (PieceColumn(piece) == col && PieceCode(piece) == u"1") {
      width = piece;
      break;
    }
  for (const QString& piece : pieces) {
    if (PieceColumn(piece) != col) {
      out << piece;
      continue;
    }
    if (written) continue;
    written = true;
    if (!width.isEmpty()) out << width;
    out << Item(col, QStringLiteral("2"), columnType);
    for (const auto& [code, value] : block) out << Item(col, code, value);
  }
  return written ? out.join(u'|') : colStyle;
}

QString SetColStyleKey(const QString& colStyle, int col, const QString& code, const QString& value) {
  QStringList pieces = colStyle.split(u'|');
  for (QString& piece : pieces)
    if (PieceColumn(piece) == col && PieceCode(piece) == code) {
      piece = Item(col, code, StorableCellValue(value));
      return pieces.join(u'|');
    }
  return colStyle;
}

}  // namespace elements
