#pragma once
// Errors of the data layer carry the numbers and Chinese descriptions the
// windows saw from the Jet provider through ADO, so that Err.Number checks and
// the messages shown to the user keep working.

#include <QString>
#include <stdexcept>

namespace data {

// Error numbers as ADO reports them (HRESULTs as signed longs, or ADO's own codes).
namespace ErrorNumber {
inline constexpr long Unspecified = -2147467259;       // E_FAIL: most Jet engine errors
inline constexpr long NoSuchTable = -2147217865;       // DB_E_NOTABLE
inline constexpr long MissingParameter = -2147217904;  // unknown name: Jet takes it for a parameter
inline constexpr long SyntaxError = -2147217900;       // DB_E_ERRORSINCOMMAND
inline constexpr long WrongPassword = -2147217843;     // DB_SEC_E_AUTH_FAILED
inline constexpr long TypeMismatch = -2147217913;      // DB_E_CANTCONVERTVALUE
inline constexpr long IntegrityViolation = -2147217873;  // DB_E_INTEGRITYVIOLATION
inline constexpr long RowNotLocated = -2147217864;     // DB_E_CONCURRENCYVIOLATION
inline constexpr long NoCurrentRecord = 3021;
inline constexpr long ItemNotFound = 3265;
inline constexpr long ObjectClosed = 3704;
inline constexpr long ObjectOpen = 3705;
inline constexpr long NotSupported = 3251;
inline constexpr long InvalidArgument = 3001;
}  // namespace ErrorNumber

class DataError : public std::runtime_error {
public:
  DataError(long number, const QString& description);
  long number() const { return number_; }
  const QString& description() const { return description_; }

private:
  long number_;
  QString description_;
};

[[noreturn]] void Fail(long number, const QString& description);

// The descriptions of the errors raised in several places.
QString NoSuchTableText(const QString& table);
QString NotADatabaseText(const QString& path);
QString FileNotFoundText(const QString& path);
QString NoCurrentRecordText();
QString ItemNotFoundText();
QString ObjectClosedText();
// A relation refused because rows of `table` name no row of `referenced`.
QString RelationBrokenText(const QString& table, const QString& referenced);

}  // namespace data
