#include "platform/ui/workbook.h"

#include <QDate>
#include <QFile>
#include <cmath>
#include <utility>

#include "platform/automation/conversions.h"
#include "platform/ui/workbook_readers.h"

namespace ui {

void WorkbookSheet::SetText(int row, int col, const QString& text) {
  if (row < 0 || col < 0 || row >= kWorkbookMaxRows || col >= kWorkbookMaxCols)
    throw std::out_of_range("cell outside the sheet");
  cells_.SetText(row, col, text);
  if (!text.isEmpty()) Grow(row, col);
}

void WorkbookSheet::SetUtf8(int row, int col, QUtf8StringView text) {
  if (row < 0 || col < 0 || row >= kWorkbookMaxRows || col >= kWorkbookMaxCols)
    throw std::out_of_range("cell outside the sheet");
  cells_.SetUtf8(row, col, text);
  if (!text.isEmpty()) Grow(row, col);
}

void WorkbookSheet::Grow(int row, int col) {
  rows_ = std::max(rows_, row + 1);
  cols_ = std::max(cols_, col + 1);
}

std::optional<double> ExactNumber(const QString& text) {
  bool ok = false;
  const double value = text.toDouble(&ok);
  if (!ok || !std::isfinite(value) || automation::NumberToString(value) != text) return std::nullopt;
  return value;
}

WorkbookError::WorkbookError(const QString& reason)
    : std::runtime_error(reason.toStdString()), reason_(reason) {}

WorkbookFormat RecogniseWorkbook(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return WorkbookFormat::NotWorkbook;
  const QByteArray head = file.read(8);
  if (head.startsWith("PK\x03\x04")) return WorkbookFormat::Xlsx;
  if (head != QByteArray::fromHex("D0CF11E0A1B11AE1")) return WorkbookFormat::NotWorkbook;
  // An encrypted .xlsx is a compound file too; its directory names the stream EncryptionInfo.
  const QByteArray marker = QStringLiteral("EncryptionInfo").toUtf8();
  QByteArray utf16;
  for (char ch : marker) utf16.append(ch).append('\0');
  file.seek(0);
  constexpr qint64 kChunk = 1 << 20;
  QByteArray tail;
  while (!file.atEnd()) {
    const QByteArray chunk = tail + file.read(kChunk);
    if (chunk.contains(utf16)) return WorkbookFormat::EncryptedXlsx;
    tail = chunk.right(utf16.size());
  }
  return WorkbookFormat::Xls;
}

Workbook ReadWorkbook(const QString& path) {
  if (!QFile::exists(path)) throw WorkbookError(QStringLiteral("文件不存在。"));
  try {
    switch (RecogniseWorkbook(path)) {
      case WorkbookFormat::Xls:
        return ReadXls(path);
      case WorkbookFormat::Xlsx:
        return ReadXlsx(path);
      case WorkbookFormat::EncryptedXlsx:
        throw WorkbookError(QStringLiteral("文件有密码保护。"));
      case WorkbookFormat::NotWorkbook:
        break;
    }
  } catch (const std::bad_alloc&) {
    throw WorkbookError(QStringLiteral("内存不足。"));
  }
  throw WorkbookError(QStringLiteral("文件不是电子表格。"));
}

namespace {

// A serial split into its day and the seconds of its time of day, rounded to the second.
std::pair<long long, long long> DayAndSeconds(double serial) {
  double day = std::floor(serial);
  long long seconds = std::llround((serial - day) * 86400.0);
  if (seconds >= 86400) {
    day += 1;
    seconds -= 86400;
  }
  return {static_cast<long long>(day), seconds};
}

QString ClockText(long long seconds) {
  return QStringLiteral("%1:%2:%3")
      .arg(seconds / 3600, 2, 10, QChar('0'))
      .arg(seconds / 60 % 60, 2, 10, QChar('0'))
      .arg(seconds % 60, 2, 10, QChar('0'));
}

}  // namespace

QString SerialTimeText(double serial) { return ClockText(DayAndSeconds(serial).second); }

QString SerialDateText(double serial, bool date1904) {
  if (date1904) serial += 1462;  // 1904-01-01 is day 1462 of the 1900 system
  const auto [whole, seconds] = DayAndSeconds(serial);
  QString text;
  if (whole == 60 && !date1904) {
    text = QStringLiteral("1900-02-29");  // the 1900 system counts a day that never was
  } else {
    // Day 1 is 1900-01-01; from day 61 on the phantom day shifts the count by one.
    const QDate base = whole < 60 ? QDate(1899, 12, 31) : QDate(1899, 12, 30);
    text = base.addDays(whole).toString(QStringLiteral("yyyy-MM-dd"));
  }
  if (seconds > 0) text += QLatin1Char(' ') + ClockText(seconds);
  return text;
}

}  // namespace ui
