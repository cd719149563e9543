// The refusals both workbook readers share: a file that breaks its format, and one that unpacks
// into more cells or cell text than a workbook may hold.

#include "platform/ui/workbook_readers.h"

namespace ui {

void ThrowDamaged(const QString& fileName) {
  throw WorkbookError(QStringLiteral("文件“%1”已损坏。").arg(fileName));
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

void CellBudget::Refuse() const {
  if (cells_ > kBookMaxCells)
    throw WorkbookError(
        QStringLiteral("文件“%1”含有超过 %2 个单元格，不能读取。").arg(fileName_).arg(kBookMaxCells));
  throw WorkbookError(QStringLiteral("文件“%1”的单元格文字超过 %2 MB，不能读取。")
                          .arg(fileName_)
                          .arg(kBookMaxTextBytes >> 20));
}

}  // namespace ui
