#pragma once
// Bill numbers: the number that follows a number text. The digits are the number; the text
// before and after them stays as it is, and the digits keep their width.

#include <QString>

namespace entry {

// "NO099" → "NO100", "A09B" → "A10B", "99" → "**" (no room for another digit), a text
// without digits comes back unchanged. Of several digit runs the last one is the number.
QString RunNo(const QString& number);

}  // namespace entry
