#pragma once
// VBScript's regular expressions (the RegExp object) for C++ callers and for scripts.
// The pattern language is VBScript's, which follows ECMAScript; it runs on
// QRegularExpression after translating the constructs where PCRE differs.

#include <QRegularExpression>
#include <QString>

#include <optional>
#include <vector>

namespace script {

struct RegExpMatch {
  QString Value;
  int FirstIndex = 0;  // 0-based position in the searched text
  int Length = 0;
  // One entry per capturing group; nullopt when the group took no part in the match.
  std::vector<std::optional<QString>> SubMatches;
};

class RegExp {
 public:
  QString Pattern;
  bool IgnoreCase = false;
  bool Global = false;
  bool Multiline = false;

  // Each raises run-time error 5017 when the pattern is not a valid expression.
  bool Test(const QString& text) const;
  // Every match when Global is set, otherwise at most the first one.
  std::vector<RegExpMatch> Execute(const QString& text) const;
  // Replaces the first match (every match when Global is set). The replacement
  // understands $1 … $99, $& (the match), $` (text before), $' (text after) and $$.
  QString Replace(const QString& text, const QString& replacement) const;

  // The PCRE form of an ECMAScript pattern; exposed for tests.
  static QString TranslatePattern(const QString& pattern, bool multiline);

 private:
  const QRegularExpression& compiled() const;

  mutable QRegularExpression compiled_;
  mutable QString compiledPattern_;
  mutable int compiledFlags_ = -1;
};

}  // namespace script
