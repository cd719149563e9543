/*
 * Converts values between SQLite and Variants in both directions. Reading goes by the storage
 * class SQLite reports, and for columns also by the ADO type; writing, as a bound parameter or a
 * function result, goes by the Variant's own type. Both writers use the same date and currency
 * helpers, so a value has one stored form whichever way it goes in. Currency passes through a
 * count of ten-thousandths, and an amount that no double gives back raises an error before
 * anything is handed to SQLite.
 */
#include "platform/data/sqlite_values.h"

#include <QRegularExpression>
#include <QStringEncoder>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/automation/conversions.h"
#include "platform/automation/error.h"
#include "platform/automation/safe_array.h"
#include "platform/automation/vb_dates.h"
#include "platform/data/data_error.h"

namespace data {

using automation::SafeArray;

namespace {

// Integers outside the 32-bit range become Doubles, which are exact up to 2^53: 3000000000 still
// comes back as 3000000000.
Variant FromInteger(sqlite3_int64 v) {
  if (v >= INT32_MIN && v <= INT32_MAX) return Variant::Long(int32_t(v));
  return Variant::Double(double(v));
}

QString TextOf(sqlite3_stmt* stmt, int column) {
  // This call has to come before sqlite3_column_bytes16: it turns the value into UTF-16, and the
  // byte count, halved into code units, then measures that form.
  const auto* text = reinterpret_cast<const char16_t*>(sqlite3_column_text16(stmt, column));
  return QString::fromUtf16(text, sqlite3_column_bytes16(stmt, column) / 2);
}


// `text` as UTF-8 in `scratch`, which keeps its room for the next text.
void Utf8Into(QStringView text, std::string& scratch) {
  QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
  // requiredSpace is an upper bound, so the buffer is sized for the worst case and cut to the
  // bytes really written afterwards.
  scratch.resize(size_t(encoder.requiredSpace(text.size())));
  char* end = encoder.appendToBuffer(scratch.data(), text);
  scratch.resize(size_t(end - scratch.data()));
}

// A text result in the UTF-8 the file keeps: SQLite would otherwise convert a UTF-16 result
// itself, a character at a time, wherever it sorts or stores it.
void ResultText(sqlite3_context* context, QStringView text) {
  // One buffer per thread saves an allocation when a later result fits in it. The next result
  // overwrites it, so SQLite has to take a copy (SQLITE_TRANSIENT).
  thread_local std::string scratch;
  Utf8Into(text, scratch);
  sqlite3_result_text(context, scratch.data(), int(scratch.size()), SQLITE_TRANSIENT);
}

[[noreturn]] void CannotConvert() {
  Fail(-2147217887, QStringLiteral("多步 OLE DB 操作产生错误。如果可能，请检查每个 OLE DB 状态值。没有工作被完成。"));
}

}  // namespace

QString TextOf(sqlite3_value* value) {
  // The type is asked before any conversion, because SQLite leaves it undefined afterwards. NULL
  // takes the second path, where a null pointer with length 0 gives an empty string.
  if (sqlite3_value_type(value) == SQLITE_TEXT) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return QString::fromUtf8(text, sqlite3_value_bytes(value));
  }
  const auto* text = reinterpret_cast<const char16_t*>(sqlite3_value_text16(value));
  return QString::fromUtf16(text, sqlite3_value_bytes16(value) / 2);
}

namespace {

// The stored form of a date into `out`; returns its length.
int StoredDateBytes(double oleDate, char (&out)[32]) {
  const automation::DateParts p = automation::SplitDate(oleDate);
  // Midnight is stored as the date alone: "2024-01-05", but "2024-01-05 08:30:00" with a time.
  if (p.hour || p.minute || p.second)
    return std::snprintf(out, sizeof out, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute, p.second);
  return std::snprintf(out, sizeof out, "%04d-%02d-%02d", p.year, p.month, p.day);
}

}  // namespace

// Below 10^11 the product stays under 10^15, where doubles lie much closer than one apart, so
// rounding finds the count: 12.5 gives 125000, and 1.23456 is rounded to 12346. Larger numbers are
// parsed from their shortest decimal text instead, since multiplying could disturb the last
// decimals.
int64_t CurrencyFromStored(double stored) {
  // Small values: the product is within a fraction of its whole number.
  if (std::fabs(stored) < 1e11) return std::llround(stored * 10000.0);
  // NaN fails the comparison above just as infinity does, so both end here and are never written
  // as text.
  if (!std::isfinite(stored)) automation::RaiseError(automation::err::Overflow);
  // The largest double has 309 digits before the point, so the write cannot run out of room and
  // its error code is not looked at.
  char text[400];
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, stored, std::chars_format::fixed);
  const std::optional<automation::Decimal> exact =
      automation::Decimal::Parse(QString::fromLatin1(text, written.ptr - text));
  if (!exact) automation::RaiseError(automation::err::Overflow);
  return exact->toCurrency();  // raises 6 past the range
}

std::optional<__int128> ExactOfStored(double stored) {
  // The limit keeps the arithmetic below in range: 10^30 is 10^34 ten-thousandths, and __int128
  // holds about 1.7 * 10^38.
  if (!std::isfinite(stored) || std::fabs(stored) > 1e30) return std::nullopt;
  char text[64];
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, stored, std::chars_format::fixed);
  // Tiny numbers such as 1e-100 need more than 64 characters without an exponent; they have far
  // more than four decimals anyway.
  if (written.ec != std::errc()) return std::nullopt;
  __int128 scaled = 0;
  int decimals = -1;  // digits after the point, -1 before it
  for (const char* p = text; p != written.ptr; ++p) {
    if (*p == '-') continue;
    if (*p == '.') {
      decimals = 0;
      continue;
    }
    // The shortest text has no trailing zeros after the point, so a fifth decimal is a real one
    // and the number is no whole count of ten-thousandths.
    if (decimals >= 0 && ++decimals > 4) return std::nullopt;
    scaled = scaled * 10 + (*p - '0');
  }
  // Pads to four decimals: "12.5" leaves 125 with one decimal and gets three zeros, 125000; "300"
  // never met a point and becomes 3000000.
  for (int k = std::max(decimals, 0); k < 4; ++k) scaled *= 10;
  return text[0] == '-' ? -scaled : scaled;
}

namespace {

// The plain decimal text of an amount in ten-thousandths, "-1234567.5807", "12.5", "300".
std::string PlainScaledText(__int128 scaled) {
  const bool negative = scaled < 0;
  // Negating as unsigned also works for the lowest __int128, whose positive counterpart a signed
  // one cannot hold.
  unsigned __int128 magnitude = negative ? 0 - static_cast<unsigned __int128>(scaled) : static_cast<unsigned __int128>(scaled);
  std::string digits;
  // At least five digits are made, so a whole digit stands before the point: 5 becomes "0.0005".
  for (int i = 0; i < 5 || magnitude != 0; ++i) {
    if (i == 4) digits.insert(digits.begin(), '.');
    digits.insert(digits.begin(), char('0' + int(magnitude % 10)));
    magnitude /= 10;
  }
  while (digits.back() == '0') digits.pop_back();
  // The point stops the stripping of zeros, so those of the whole part survive: "300.0000" shrinks
  // to "300." and then to "300".
  if (digits.back() == '.') digits.pop_back();
  return negative ? '-' + digits : digits;
}

}  // namespace

std::optional<double> StoredNumberOfExact(__int128 scaled) {
  // Up to fifteen digits (a whole part below 10^11) the nearest number reads back as the amount;
  // below 2^53 both numbers of the quotient are exact, so it is that nearest number.
  constexpr __int128 kFifteenDigits = 1'000'000'000'000'000;
  if (scaled > -kFifteenDigits && scaled < kFifteenDigits) return double(int64_t(scaled)) / 10000.0;
  // Larger amounts take the double nearest to their text, which must then read back as the same
  // count. 9223372036854775807 is "922337203685477.5807"; its nearest double reads as
  // 922337203685477.6, that is 9223372036854776000, so no number is given.
  const double stored = std::strtod(PlainScaledText(scaled).c_str(), nullptr);
  if (ExactOfStored(stored) == scaled) return stored;
  return std::nullopt;
}

QString ExactAmountText(__int128 scaled) {
  QString text = QString::fromStdString(PlainScaledText(scaled));
  qsizetype point = text.indexOf(QLatin1Char('.'));
  if (point < 0) point = text.size();
  const qsizetype first = text.startsWith(QLatin1Char('-')) ? 1 : 0;
  // Commas go in from right to left, so the positions still to come do not shift. Stopping above
  // `first` keeps a comma from following the sign: "-123456.5" becomes "-123,456.5".
  for (qsizetype at = point - 3; at > first; at -= 3) text.insert(at, QLatin1Char(','));
  return text;
}

QString InexactAmountText(__int128 scaled) {
  return QStringLiteral("金额%1的有效数字太多，不能准确计算！").arg(ExactAmountText(scaled));
}

double ExactStoredCurrency(int64_t scaled) {
  if (const std::optional<double> stored = StoredNumberOfExact(scaled)) return *stored;
  Fail(-2147217887, QStringLiteral("金额%1的有效数字太多，账套不能准确保存，未保存！").arg(ExactAmountText(scaled)));
}

int64_t CurrencyFromStoredInteger(sqlite3_int64 stored) {
  int64_t scaled = 0;
  // Whole amounts are scaled without floating point, and the check finds those past Currency's
  // range: 922337203685477 fits, 922337203685478 raises overflow.
  if (__builtin_mul_overflow(int64_t(stored), int64_t(10000), &scaled)) automation::RaiseError(automation::err::Overflow);
  return scaled;
}

QString DateToStoredText(double oleDate) {
  char text[32];
  return QString::fromLatin1(text, StoredDateBytes(oleDate, text));
}

bool StoredTextToDate(const QString& text, double* oleDate) {
  static const QRegularExpression form(
      QStringLiteral(R"(^(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T](\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?$)"));
  // Time groups missing from the text are captured empty and toInt makes them 0, so a date alone
  // reads as midnight.
  const QRegularExpressionMatch m = form.match(text.trimmed());
  if (m.hasMatch()) {
    *oleDate = automation::ToOleDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                                     m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    return true;
  }
  // Other spellings go to the general parser; when that fails too, *oleDate is left as it was.
  if (auto parsed = automation::ParseDate(text)) {
    *oleDate = *parsed;
    return true;
  }
  return false;
}

QByteArray VariantToBytes(const Variant& value) {
  if (value.isString()) return value.rawString().toUtf8();
  const auto bytes = automation::BytesFromVariant(value);
  if (!bytes) automation::RaiseError(automation::err::TypeMismatch);
  return *bytes;
}

// Without a declared type only the storage class counts: a stored date arrives as its text, a
// Yes/No as the Long -1 or 0.
Variant VariantFromSqlite(sqlite3_value* value) {
  switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER: return FromInteger(sqlite3_value_int64(value));
    case SQLITE_FLOAT: return Variant::Double(sqlite3_value_double(value));
    case SQLITE_TEXT: return Variant(TextOf(value));
    case SQLITE_BLOB:
      return BytesToVariant(QByteArray(static_cast<const char*>(sqlite3_value_blob(value)), sqlite3_value_bytes(value)));
    default: return Variant::Null();
  }
}

Variant VariantFromColumn(sqlite3_stmt* stmt, int column, int adoType) {
  // Read before the getters below, which may convert the value and leave its type undefined.
  const int storage = sqlite3_column_type(stmt, column);
  if (storage == SQLITE_NULL) return Variant::Null();
  if (storage == SQLITE_BLOB)
    return BytesToVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, column)), sqlite3_column_bytes(stmt, column)));
  const bool numeric = storage == SQLITE_INTEGER || storage == SQLITE_FLOAT;
  switch (adoType) {
    case AdoType::Boolean:
      return Variant::Boolean(numeric ? sqlite3_column_double(stmt, column) != 0 : Variant(TextOf(stmt, column)).toBool());
    case AdoType::UnsignedTinyInt:
    case AdoType::SmallInt:
    case AdoType::Integer:
      // A value too wide for the declared type is not cut: 300 in an UnsignedTinyInt column comes
      // back as the Long 300. A fraction or text in such a column leaves the switch and keeps its
      // own type.
      if (storage == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(stmt, column);
        if (adoType == AdoType::UnsignedTinyInt && v >= 0 && v <= 255) return Variant::Byte(uint8_t(v));
        if (adoType == AdoType::SmallInt && v >= INT16_MIN && v <= INT16_MAX) return Variant::Integer(int16_t(v));
        return FromInteger(v);
      }
      break;
    case AdoType::Single:
      if (numeric) return Variant::Single(float(sqlite3_column_double(stmt, column)));
      break;
    case AdoType::Double:
      if (numeric) return Variant::Double(sqlite3_column_double(stmt, column));
      break;
    case AdoType::Currency:
      if (storage == SQLITE_INTEGER) return Variant::Currency(CurrencyFromStoredInteger(sqlite3_column_int64(stmt, column)));
      if (numeric) return Variant::Currency(CurrencyFromStored(sqlite3_column_double(stmt, column)));
      break;
    case AdoType::Numeric:
      if (numeric) return Variant(automation::CDec(Variant::Double(sqlite3_column_double(stmt, column))));
      break;
    case AdoType::Date:
      // Text that is no date is handed over as text, so the row can still be read. A number is
      // taken as the OLE date itself.
      if (storage == SQLITE_TEXT) {
        double ole = 0;
        const QString text = TextOf(stmt, column);
        if (StoredTextToDate(text, &ole)) return Variant::Date(ole);
        return Variant(text);
      }
      return Variant::Date(sqlite3_column_double(stmt, column));
    case AdoType::VarWChar:
    case AdoType::LongVarWChar:
    case AdoType::Guid:
      return Variant(TextOf(stmt, column));
    default:
      break;
  }
  // Whatever the column holds when it differs from its type (SQLite keeps what it was given).
  if (storage == SQLITE_INTEGER) return FromInteger(sqlite3_column_int64(stmt, column));
  if (storage == SQLITE_FLOAT) return Variant::Double(sqlite3_column_double(stmt, column));
  return Variant(TextOf(stmt, column));
}

Variant CoerceToFieldType(const Variant& value, int adoType) {
  const Variant v = value.value();
  // Decided before the switch, so a missing value never turns into 0, False or an empty string.
  if (v.isNull() || v.isEmpty()) return Variant::Null();
  try {
    switch (adoType) {
      case AdoType::Boolean: return Variant::Boolean(v.toBool());
      case AdoType::UnsignedTinyInt: return Variant::Byte(v.toByte());
      case AdoType::SmallInt: return Variant::Integer(v.toInt16());
      case AdoType::Integer: return Variant::Long(v.toLong());
      case AdoType::Single: return Variant::Single(v.toSingle());
      case AdoType::Double: return Variant::Double(v.toDouble());
      case AdoType::Currency: return Variant::Currency(v.toCurrency());
      case AdoType::Numeric: return Variant(v.toDecimal());
      case AdoType::Date: return Variant::Date(v.toDate());
      case AdoType::VarWChar:
      case AdoType::LongVarWChar:
      case AdoType::Guid: return Variant(v.toString());
      case AdoType::VarBinary:
      case AdoType::LongVarBinary: return v.isArray() ? v : BytesToVariant(VariantToBytes(v));
      default: return v;
    }
  } catch (const automation::VbError&) {
    // Each VbError from the conversions ends as this one data error; which conversion failed is no
    // longer visible to the caller.
    CannotConvert();
  }
}

// The Variant's own type picks the binding; the column's declared type is not consulted.
void BindVariant(sqlite3_stmt* stmt, int index, const Variant& value) {
  const Variant& v = value.deref();
  switch (v.rawType()) {
    case automation::vbEmpty:
    case automation::vbNull: sqlite3_bind_null(stmt, index); break;
    case automation::vbBoolean: sqlite3_bind_int(stmt, index, v.rawBool() ? -1 : 0); break;
    case automation::vbByte:
    case automation::vbInteger:
    case automation::vbLong: sqlite3_bind_int64(stmt, index, v.toLong()); break;
    case automation::vbSingle:
    case automation::vbDouble:
    case automation::vbDecimal: sqlite3_bind_double(stmt, index, v.toDouble()); break;
    case automation::vbCurrency: sqlite3_bind_double(stmt, index, ExactStoredCurrency(v.rawCurrency())); break;
    case automation::vbDate: {
      char text[32];
      // The buffer is filled while the arguments are evaluated, before SQLite is called, and is
      // gone after this case, so SQLite must copy it.
      sqlite3_bind_text(stmt, index, text, StoredDateBytes(v.rawDouble(), text), SQLITE_TRANSIENT);
      break;
    }
    case automation::vbArray: {
      const QByteArray bytes = VariantToBytes(v);
      sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
      break;
    }
    case automation::vbString:
      // The length is given in bytes, two for each UTF-16 unit.
      sqlite3_bind_text16(stmt, index, v.rawString().utf16(), int(v.rawString().size() * 2), SQLITE_TRANSIENT);
      break;
    default: {
      const QString text = v.toString();
      sqlite3_bind_text16(stmt, index, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
    }
  }
}

void BindUtf8(sqlite3_stmt* stmt, int index, QStringView text, std::string& scratch) {
  Utf8Into(text, scratch);
  // An empty std::string still has a non-null data pointer, so empty text is bound as empty text
  // and not as NULL.
  sqlite3_bind_text(stmt, index, scratch.data(), int(scratch.size()), SQLITE_STATIC);
}

void ResultVariant(sqlite3_context* context, const Variant& value) {
  const Variant& v = value.deref();
  switch (v.rawType()) {
    case automation::vbEmpty:
    case automation::vbNull: sqlite3_result_null(context); break;
    case automation::vbBoolean: sqlite3_result_int(context, v.rawBool() ? -1 : 0); break;
    case automation::vbByte:
    case automation::vbInteger:
    case automation::vbLong: sqlite3_result_int64(context, v.toLong()); break;
    case automation::vbSingle:
    case automation::vbDouble:
    case automation::vbDecimal: sqlite3_result_double(context, v.toDouble()); break;
    case automation::vbCurrency: {
      // The same test as in ExactStoredCurrency, but with the message for a computed amount in
      // place of the one for saving.
      const std::optional<double> stored = StoredNumberOfExact(v.rawCurrency());
      if (!stored) Fail(-2147217887, InexactAmountText(v.rawCurrency()));
      sqlite3_result_double(context, *stored);
      break;
    }
    case automation::vbDate: {
      char text[32];
      sqlite3_result_text(context, text, StoredDateBytes(v.rawDouble(), text), SQLITE_TRANSIENT);
      break;
    }
    case automation::vbArray: {
      const QByteArray bytes = VariantToBytes(v);
      sqlite3_result_blob(context, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
      break;
    }
    case automation::vbString: ResultText(context, v.rawString()); break;
    default: ResultText(context, v.toString());
  }
}

}  // namespace data
