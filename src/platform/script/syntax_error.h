#pragma once
// Compile-time (syntax) errors of the script language, with VBScript's numbers.

#include <QString>
#include <exception>

namespace script {

namespace syntax {
inline constexpr int OutOfMemory = 1001;
inline constexpr int SyntaxError = 1002;
inline constexpr int ExpectedColon = 1003;
inline constexpr int ExpectedLParen = 1005;
inline constexpr int ExpectedRParen = 1006;
inline constexpr int ExpectedRBracket = 1007;
inline constexpr int ExpectedIdentifier = 1010;
inline constexpr int ExpectedEqual = 1011;
inline constexpr int ExpectedIf = 1012;
inline constexpr int ExpectedTo = 1013;
inline constexpr int ExpectedEnd = 1014;
inline constexpr int ExpectedFunction = 1015;
inline constexpr int ExpectedSub = 1016;
inline constexpr int ExpectedThen = 1017;
inline constexpr int ExpectedWend = 1018;
inline constexpr int ExpectedLoop = 1019;
inline constexpr int ExpectedNext = 1020;
inline constexpr int ExpectedCase = 1021;
inline constexpr int ExpectedSelect = 1022;
inline constexpr int ExpectedExpression = 1023;
inline constexpr int ExpectedStatement = 1024;
inline constexpr int ExpectedEndOfStatement = 1025;
inline constexpr int ExpectedInteger = 1026;
inline constexpr int ExpectedWhileOrUntil = 1027;
inline constexpr int ExpectedWith = 1029;
inline constexpr int InvalidNumber = 1031;
inline constexpr int InvalidCharacter = 1032;
inline constexpr int UnterminatedString = 1033;
inline constexpr int InvalidUseOfMe = 1037;
inline constexpr int LoopWithoutDo = 1038;
inline constexpr int InvalidExit = 1039;
inline constexpr int InvalidForVariable = 1040;
inline constexpr int NameRedefined = 1041;
inline constexpr int MustBeFirstStatement = 1042;
inline constexpr int CannotUseParensCallingSub = 1044;
inline constexpr int ExpectedLiteral = 1045;
inline constexpr int ExpectedIn = 1046;
inline constexpr int ExpectedClass = 1047;
inline constexpr int MustBeInsideClass = 1048;
inline constexpr int ExpectedLetSetGet = 1049;
inline constexpr int ExpectedProperty = 1050;
inline constexpr int MultipleDefaults = 1052;
inline constexpr int ClassInitNoArguments = 1053;
inline constexpr int PropertyLetNeedsArgument = 1054;
inline constexpr int UnexpectedNext = 1055;
inline constexpr int DefaultOnlyOnProcedures = 1056;
inline constexpr int DefaultNeedsPublic = 1057;
inline constexpr int DefaultOnlyOnPropertyGet = 1058;
}  // namespace syntax

// The wording the Chinese system shows for a syntax error number.
QString SyntaxErrorDescription(int number);

// A syntax error found while compiling a text; line is 1-based, column 0-based.
class SyntaxError : public std::exception {
 public:
  SyntaxError(int number, int line, int column);
  const char* what() const noexcept override { return "syntax error"; }

  int number;
  int line;
  int column;
  QString description;
};

}  // namespace script
