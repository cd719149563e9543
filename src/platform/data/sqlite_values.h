#pragma once
// Moving values between SQLite and automation Variants.
//
// Storage: dates are text "yyyy-mm-dd" or "yyyy-mm-dd hh:nn:ss", Yes/No is -1/0,
// CURRENCY a number that reads back as the exact amount (never another one), binary a blob.

#include <QByteArray>
#include <QStringView>
#include <optional>
#include <string>

#include "platform/automation/byte_array.h"
#include <sqlite3.h>

#include "platform/automation/variant.h"
#include "platform/data/jet_types.h"

namespace data {

using automation::Variant;

// A value as SQLite holds it, without a declared type (function arguments, expressions).
Variant VariantFromSqlite(sqlite3_value* value);

// A value of a column of the given type.
Variant VariantFromColumn(sqlite3_stmt* stmt, int column, int adoType);

// Converts a value to what a field of the type holds, as ADO does on assignment;
// raises a DataError when it cannot (text into a number field).
Variant CoerceToFieldType(const Variant& value, int adoType);

void BindVariant(sqlite3_stmt* stmt, int index, const Variant& value);
// Binds `text` in the UTF-8 SQLite stores, put in `scratch`, which must be kept unchanged until
// the statement has run: SQLite then neither copies nor converts it. The scratch keeps its room
// for the next text.
void BindUtf8(sqlite3_stmt* stmt, int index, QStringView text, std::string& scratch);
void ResultVariant(sqlite3_context* context, const Variant& value);
// The text of a value as SQLite gives it (a number as its digits).
QString TextOf(sqlite3_value* value);

// Currency (ten-thousandths) as a stored number and back. The stored double is the one nearest to
// the exact decimal, and a stored number reads as the shortest decimal that gives it back, so
// every value of up to fifteen significant digits returns unchanged (a whole amount, to Currency's
// limit). A value no stored number gives back, with more significant digits than a number keeps
// (922,337,203,685,477.5807), raises a data error naming it: it is refused, never stored as
// another value. A number past Currency's range raises 6 (overflow) when read.
double ExactStoredCurrency(int64_t scaledBy10000);
int64_t CurrencyFromStored(double stored);
int64_t CurrencyFromStoredInteger(sqlite3_int64 stored);
// An exact amount in ten-thousandths, of any size, as the stored number that reads back as it,
// or nullopt when no number does. Sums use it: a total keeps its cents or is not given.
std::optional<double> StoredNumberOfExact(__int128 scaledBy10000);
// The amount a stored number reads as, in ten-thousandths, also past Currency's range (the
// shortest decimal that gives the number back); nullopt when that decimal has more than four
// decimals or the number is not finite.
std::optional<__int128> ExactOfStored(double stored);
// "-1,234,567.5807": an amount in ten-thousandths with its thousands grouped and the decimals it
// has (none for a whole amount), for messages that name an amount.
QString ExactAmountText(__int128 scaledBy10000);
// The refusal of an amount a statement computes that no number gives back.
QString InexactAmountText(__int128 scaledBy10000);

// The stored text of an OLE date, and back (nullopt-like: false when not a date text).
QString DateToStoredText(double oleDate);
bool StoredTextToDate(const QString& text, double* oleDate);

// Byte arrays held in Variants (VB's Byte()); text is taken as its UTF-8 bytes.
using automation::BytesToVariant;
QByteArray VariantToBytes(const Variant& value);  // raises 13 when it holds no bytes

}  // namespace data
