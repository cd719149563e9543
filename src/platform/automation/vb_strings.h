#pragma once
// VB's string functions. Null in gives Null out where VB does so.

#include "platform/automation/error.h"
#include "platform/automation/operators.h"
#include "platform/automation/variant.h"

namespace automation {

// The longest string a script may build (32 M characters, 64 MB): a longer one raises 14 ("out of
// string space") before it is allocated, so a doubling loop stops long before memory runs out and
// no one statement takes more than a script's memory check can see in time.
inline constexpr qsizetype kMaxStringLength = qsizetype(1) << 25;
// Raises 14 when a string of `length` characters would be longer than that.
inline void CheckStringLength(qsizetype length)
{
  if (length > kMaxStringLength) [[unlikely]] RaiseError(err::OutOfStringSpace);
}

Variant Len(const Variant& s);
Variant Left(const Variant& s, const Variant& length);
Variant Right(const Variant& s, const Variant& length);
// The same for a value the caller gives up: a String that nothing else shares is cut in place.
Variant Left(Variant&& s, const Variant& length);
Variant Right(Variant&& s, const Variant& length);
Variant Mid(const Variant& s, const Variant& start, const Variant& length = Variant::Missing());
// InStr([start,] s1, s2[, compare]) with the optional arguments spelled out.
Variant InStr(const Variant& start, const Variant& s1, const Variant& s2, const Variant& compare = Variant::Missing());
Variant InStrRev(const Variant& s1, const Variant& s2, const Variant& start = Variant::Missing(),
                 const Variant& compare = Variant::Missing());
Variant Replace(const Variant& s, const Variant& find, const Variant& with, const Variant& start = Variant::Missing(),
                const Variant& count = Variant::Missing(), const Variant& compare = Variant::Missing());
Variant Split(const Variant& s, const Variant& delimiter = Variant::Missing(), const Variant& count = Variant::Missing(),
              const Variant& compare = Variant::Missing());
Variant Join(const Variant& list, const Variant& delimiter = Variant::Missing());
Variant Trim(const Variant& s);
Variant LTrim(const Variant& s);
Variant RTrim(const Variant& s);
Variant UCase(const Variant& s);
Variant LCase(const Variant& s);
Variant Space(const Variant& n);
Variant String(const Variant& n, const Variant& character);
Variant StrComp(const Variant& a, const Variant& b, const Variant& compare = Variant::Missing());
Variant StrReverse(const Variant& s);
Variant Chr(const Variant& code);   // ANSI code page (GB18030 in a Chinese system)
Variant ChrW(const Variant& code);
Variant Asc(const Variant& s);
Variant AscW(const Variant& s);
Variant Hex(const Variant& n);
Variant Oct(const Variant& n);

}  // namespace automation
