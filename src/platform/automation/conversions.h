#pragma once
// VB's conversion and inspection functions.

#include "platform/automation/variant.h"

#include <optional>

namespace automation {

Variant CBool(const Variant& v);
Variant CByte(const Variant& v);
Variant CInt(const Variant& v);
Variant CLng(const Variant& v);
Variant CSng(const Variant& v);
Variant CDbl(const Variant& v);
Variant CCur(const Variant& v);
Variant CDec(const Variant& v);
Variant CDate(const Variant& v);
Variant CStr(const Variant& v);

// Val: the number at the start of the text (blanks ignored, stops at the first other character, &H/&O).
double Val(const QString& text);
Variant Val(const Variant& v);

bool IsNumeric(const Variant& v);
bool IsDate(const Variant& v);
bool IsNull(const Variant& v);
bool IsEmpty(const Variant& v);
bool IsArray(const Variant& v);
bool IsObject(const Variant& v);
int VarTypeOf(const Variant& v);    // VarType()
QString TypeName(const Variant& v);

// Helpers shared by the library.
// Parses a number as the user locale writes it (blanks, sign, grouping, currency sign, exponent, &H/&O).
std::optional<double> ParseNumber(const QString& text);
// Parses a date and/or time as the user locale writes it; nullopt when not a date.
std::optional<double> ParseDate(const QString& text);
// Text of a double as CStr gives it (at most 15 significant digits; 7 for a Single).
QString NumberToString(double v, int significantDigits = 15);
// Str (VBA, not VBScript), appended to `text`: the number (or date) as CStr writes it, with a
// blank where a plus sign would be.
void AppendStr(QString& text, const Variant& v);
// Str's text of a whole number, written so that it ends at `end` (21 bytes before it are
// enough): its digits after a blank, or after "-" below zero. Where the text begins. CStr writes
// a whole number of up to fifteen digits the same way; past that it writes an exponent.
char* WriteStrOfWhole(qint64 n, char* end);
// Text of an OLE date as CStr gives it.
QString DateToString(double oleDate);
// Rounding half to even, as CInt, CLng and Round do.
double RoundHalfEven(double v);

}  // namespace automation
