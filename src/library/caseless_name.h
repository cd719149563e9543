#pragma once
// A column name as a hash key that ignores case, as Jet compares column names: "MImage",
// "mimage" and "MIMAGE" are one key, found without making a lower-case copy of the name.

#include <QChar>
#include <QHashFunctions>
#include <QString>

namespace library {

struct CaselessName {
  QString text;
};

inline bool operator==(const CaselessName& a, const CaselessName& b) {
  return a.text.compare(b.text, Qt::CaseInsensitive) == 0;
}

// Hashes the case-folded code points, so that names equal without regard to case hash alike.
inline size_t qHash(const CaselessName& key, size_t seed = 0) noexcept {
  size_t hash = seed ^ 0xcbf29ce484222325ull;
  const QString& s = key.text;
  for (qsizetype i = 0; i < s.size(); ++i) {
    char32_t c = s[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < s.size() && s[i + 1].isLowSurrogate())
      c = QChar::surrogateToUcs4(char16_t(c), s[++i].unicode());
    hash = (hash ^ QChar::toCaseFolded(c)) * 0x100000001b3ull;
  }
  return hash;
}

}  // namespace library
