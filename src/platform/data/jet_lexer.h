#pragma once
// Splits Jet SQL text into tokens.

#include <QString>
#include <vector>

namespace data {

struct JetToken {
  enum Kind { Word, Name, String, Number, Date, Op, Comma, LParen, RParen, Dot, Semicolon, End };
  Kind kind = End;
  QString text;  // Word/Op/Number: as written; Name: without brackets; String: the value; Date: inside the #s
  bool is(const char* word) const;  // a Word equal to `word` without regard to case
};

// Throws DataError (syntax error) on an unterminated literal or bracket.
std::vector<JetToken> TokenizeJet(const QString& sql);

}  // namespace data
