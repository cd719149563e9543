#include "platform/ui/workbook.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>
#include <utility>

#include "platform/automation/conversions.h"
#include "platform/data/held_files.h"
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
  // A database this program has open is no workbook, and a descriptor of ours would drop its locks.
  if (data::IsHeldFile(path)) return WorkbookFormat::NotWorkbook;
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
  const QString name = QFileInfo(path).fileName();
  if (!QFile::exists(path)) throw WorkbookError(QStringLiteral("文件“%1”不存在。").arg(name));
  if (data::IsHeldFile(path)) throw WorkbookError(data::HeldFileText(path));
  try {
    switch (RecogniseWorkbook(path)) {
      case WorkbookFormat::Xls:
        return ReadXls(path);
      case WorkbookFormat::Xlsx:
        return ReadXlsx(path);
      case WorkbookFormat::EncryptedXlsx:
        ThrowProtected(name);
      case WorkbookFormat::NotWorkbook:
        break;
    }
  } catch (const WorkbookError&) {
    throw;
  } catch (const std::bad_alloc&) {
    throw WorkbookError(QStringLiteral("内存不足，无法读取文件“%1”。").arg(name));
  } catch (...) {
    // Whatever else a reader meets reaches the user as a refusal naming the file.
    throw WorkbookError(QStringLiteral("无法读取文件“%1”。").arg(name));
  }
  ThrowNotWorkbook(name);
}

namespace {

// Serials a date stands for: day 0 up to 9999-12-31, the last day a spreadsheet shows.
constexpr double kLastSerialDay = 2958465;  // 9999-12-31 in the 1900 system

// A serial split into its day and the seconds of its time of day, rounded to the second; none
// for a serial outside the dates' range, checked before any conversion to an integer.
std::optional<std::pair<long long, long long>> DayAndSeconds(double serial) {
  if (!(serial >= 0 && serial < kLastSerialDay + 1)) return std::nullopt;
  double day = std::floor(serial);
  long long seconds = std::llround((serial - day) * 86400.0);
  if (seconds >= 86400) {
    day += 1;
    seconds -= 86400;
  }
  if (day > kLastSerialDay) return std::nullopt;
  return std::pair{static_cast<long long>(day), seconds};
}

// What a date- or time-formatted cell reads when its serial is no date.
QString NoDateText(double serial) {
  return std::isfinite(serial) ? automation::NumberToString(serial) : QStringLiteral("#NUM!");
}

QString ClockText(long long seconds) {
  return QStringLiteral("%1:%2:%3")
      .arg(seconds / 3600, 2, 10, QChar('0'))
      .arg(seconds / 60 % 60, 2, 10, QChar('0'))
      .arg(seconds % 60, 2, 10, QChar('0'));
}

}  // namespace

QString SerialTimeText(double serial) {
  const auto split = DayAndSeconds(serial);
  return split ? ClockText(split->second) : NoDateText(serial);
}

QString SerialDateText(double serial, bool date1904) {
  const double shifted = date1904 ? serial + 1462 : serial;  // 1904-01-01 is day 1462 of the 1900 system
  const auto split = DayAndSeconds(shifted);
  if (!split) return NoDateText(serial);
  const auto [whole, seconds] = *split;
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

std::optional<double> ShownNumber(const QString& text) {
  // Digits grouped by commas in threes, or not grouped; a sign; decimals; an exponent as CStr
  // writes one ("1.5E+20").
  static const QRegularExpression kNumber(
      QStringLiteral("^[-+]?(?:\\d{1,3}(?:,\\d{3})+|\\d+)?(?:\\.\\d*)?(?:[eE][-+]?\\d+)?$"));
  const QString trimmed = text.trimmed();
  if (!trimmed.contains(QRegularExpression(QStringLiteral("\\d"))) || !kNumber.match(trimmed).hasMatch())
    return std::nullopt;
  bool ok = false;
  const double value = QString(trimmed).remove(QLatin1Char(',')).toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<DateCell> ShownDate(const QString& text) {
  static const QRegularExpression kDate(QStringLiteral(
      "^(\\d{4})[-/](\\d{1,2})[-/](\\d{1,2})(?:[ T](\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
  const QRegularExpressionMatch match = kDate.match(text.trimmed());
  if (!match.hasMatch()) return std::nullopt;
  const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
  if (!date.isValid() || date.year() < 1900) return std::nullopt;
  // Day 1 is 1900-01-01; from 1900-03-01 on the phantom 29 February 1900 counts too.
  const QDate base = date < QDate(1900, 3, 1) ? QDate(1899, 12, 31) : QDate(1899, 12, 30);
  DateCell cell{double(base.daysTo(date)), match.hasCaptured(4)};
  if (cell.withTime) {
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
    if (!time.isValid()) return std::nullopt;
    cell.serial += time.msecsSinceStartOfDay() / 86400000.0;
  }
  return cell;
}

}  // namespace ui
