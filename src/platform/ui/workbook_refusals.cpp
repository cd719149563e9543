// The refusals both workbook readers share: a file that breaks its format, one that is no workbook
// or is protected, and one that unpacks into more cells or cell text than a workbook may hold.

#include "platform/ui/workbook_readers.h"

#include "platform/ui/spread_sheet.h"

namespace ui {

void ThrowDamaged(const QString& fileName) {
  throw WorkbookError(QStringLiteral("文件“%1”已损坏。").arg(fileName));
}

void ThrowNotWorkbook(const QString& fileName) {
  throw WorkbookError(QStringLiteral("文件“%1”不是电子表格。").arg(fileName));
}

void ThrowProtected(const QString& fileName) {
  throw WorkbookError(QStringLiteral("文件“%1”有密码保护。").arg(fileName));
}

qint64 CellBudget::Utf8Length(QStringView text) {
  qint64 bytes = 0;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    // A surrogate pair is four bytes in UTF-8: two for each half.
    bytes += u < 0x80 ? 1 : u < 0x800 || c.isSurrogate() ? 2 : 3;
  }
  return bytes;
}

qint64 CellBudget::Utf16Length(QUtf8StringView text) {
  qint64 units = 0;
  const auto* bytes = reinterpret_cast<const uchar*>(text.data());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const uchar byte = bytes[i];
    // A lead byte begins a character; one of four bytes stands for a surrogate pair.
    if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
  }
  return units;
}

void CellBudget::RefuseCell(const QString& sheet, int row, int col) const {
  throw WorkbookError(QStringLiteral("文件“%1”中工作表“%2”的单元格 %3%4 超过 %5 个字符，不能读取。")
                          .arg(fileName_, sheet, ColumnLetters(col + 1), QString::number(row + 1), QString::number(kCellMaxChars)));
}

void CellBudget::Refuse() const {
  if (cells_ > kBookMaxCells)
    throw WorkbookError(
        QStringLiteral("文件“%1”含有超过 %2 个单元格，不能读取。").arg(fileName_, QString::number(kBookMaxCells)));
  throw WorkbookError(QStringLiteral("文件“%1”的单元格文字超过 %2 MB，不能读取。")
                          .arg(fileName_, QString::number(kBookMaxTextBytes >> 20)));
}

}  // namespace ui
