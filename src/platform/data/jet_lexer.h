#pragma once
// Splits Jet SQL text into tokens.

#include <QString>
#include <QStringView>
#include <vector>

namespace data {

struct JetToken {
  enum Kind { Word, Name, String, Number, Date, Op, Comma, LParen, RParen, Dot, Semicolon, End };
  Kind kind = End;
  QString text;  // Word/Op/Number: as written; Name: without brackets; String: the value; Date: inside the #s
  bool is(const char* word) const;  // a Word equal to `word` without regard to case
};

// A token seen in place, without copying its text: what a caller that only looks at most
// tokens (the shape of a repeated statement) reads.
struct JetTokenView {
  JetToken::Kind kind = JetToken::End;
  // As JetToken::text, but for a String: the characters between its quotes, a doubled quote still
  // doubled when `doubledQuotes`; for a Date: not yet trimmed; for "!=": as written.
  QStringView text;
  QChar quote;  // a String's quote
  bool doubledQuotes = false;
};

// The token that begins at or after `*at` (blanks skipped), moving `*at` past it; End at the end
// of the text. Throws DataError (syntax error) as TokenizeJet does.
JetTokenView NextJetToken(const QString& sql, qsizetype* at);

// The token's text as JetToken holds it.
QString TokenText(const JetTokenView& token);

// Throws DataError (syntax error) on an unterminated literal or bracket.
std::vector<JetToken> TokenizeJet(const QString& sql);

}  // namespace data
