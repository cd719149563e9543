#pragma once
// Run-time errors raised by the automation layer and by everything built on it.

#include <QString>
#include <QByteArray>
#include <exception>

namespace automation {

class VbError : public std::exception {
 public:
  VbError(int number, QString description, QString source = {});
  const char* what() const noexcept override;

  int number;
  QString description;
  QString source;

 private:
  QByteArray what_;
};

// The wording the Chinese system shows for a run-time error number ("" when unknown).
QString ErrorDescription(int number);

// Throws VbError; an empty description takes the standard wording of the number.
[[noreturn]] void RaiseError(int number, const QString& description = {}, const QString& source = {});

// Error numbers used throughout the program.
namespace err {
inline constexpr int InvalidCall = 5;
inline constexpr int Overflow = 6;
inline constexpr int OutOfMemory = 7;
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int ArrayLocked = 10;
inline constexpr int DivisionByZero = 11;
inline constexpr int TypeMismatch = 13;
inline constexpr int OutOfStringSpace = 14;
inline constexpr int OutOfStack = 28;
inline constexpr int UndefinedProcedure = 35;
inline constexpr int ObjectNotSet = 91;
inline constexpr int ForNotInitialized = 92;
inline constexpr int InvalidUseOfNull = 94;
inline constexpr int ObjectRequired = 424;
inline constexpr int CannotCreateObject = 429;
inline constexpr int NoSuchMember = 438;
inline constexpr int WrongArgumentCount = 450;
inline constexpr int NotACollection = 451;
inline constexpr int DuplicateKey = 457;
inline constexpr int UndefinedVariable = 500;
inline constexpr int IllegalAssignment = 501;
inline constexpr int RegExpSyntax = 5017;
}  // namespace err

}  // namespace automation
