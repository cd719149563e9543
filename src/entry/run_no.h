#pragma once
// Bill numbers: the number that follows a number text. The digits are the number; the text
// before and after them stays as it is, and the digits keep their width. Arithmetic is exact on
// the digits themselves, whatever their count.

#include <QString>
#include <functional>

namespace entry {

// "NO099" → "NO100", "A09B" → "A10B", "99" → "**" (no room for another digit), a run of more
// than 28 digits → as many asterisks, a text without digits comes back unchanged. Of several
// digit runs the last one is the number.
QString RunNo(const QString& number);

// The number after `number` for the new-bill reset: as RunNo, except that a number with no room
// for the next one comes back unchanged with `overflow` set (the caller says so), and a run of
// any length advances exactly.
QString IncrementedNumber(const QString& number, bool& overflow);

// The first number after `greatest` that `taken` does not report, each next one checked in turn.
// When a number on the way has no next one (no digits, or no room for another), `number` is empty
// and `stuck` names that number.
struct FreeNumber {
  QString number;
  QString stuck;
};
FreeNumber FirstFreeAfter(const QString& greatest, const std::function<bool(const QString&)>& taken);

}  // namespace entry
