#pragma once
// Splits script text into tokens: names, keywords, literals, operators and statement ends.

#include "platform/automation/variant.h"

#include <QString>
#include <vector>

namespace script {

enum class Tok : uint8_t {
  End,         // end of the text
  Error,       // text that cannot be a token: the syntax error number is in Token::value
  Newline,     // end of a line
  Colon,       // ':' statement separator
  Name,        // identifier or keyword (see Token::kw)
  Literal,     // number, string or date (Token::value)
  Dot, Comma, LParen, RParen,
  Plus, Minus, Star, Slash, Backslash, Caret, Ampersand,
  Eq, Ne, Lt, Le, Gt, Ge,
};

// Reserved words and the words that only some statements treat specially.
enum class Kw : uint8_t {
  None,
  And, As, ByRef, ByVal, Call, Case, Class, Const, Default, Dim, Do, Each, Else, ElseIf, Empty, End,
  Eqv, Erase, Error, Exit, Explicit, False, For, Function, Get, GoTo, If, Imp, In, Is, Let, Loop, Me,
  Mod, New, Next, Not, Nothing, Null, On, Option, Or, Preserve, Private, Property, Public, ReDim,
  Resume, Select, Set, Step, Stop, Sub, Then, To, True, Until, Wend, While, With, Xor,
};

// Words that cannot serve as variable or procedure names.
bool IsReserved(Kw kw);

struct Token {
  Tok kind = Tok::End;
  Kw kw = Kw::None;
  bool bracketed = false;  // [name]: never a keyword
  bool spaced = false;     // blanks stand between this token and the one before
  int line = 1;            // 1-based
  int column = 0;          // 0-based within the line
  QString text;            // a name as written
  automation::Variant value;
};

// An unterminated string or bracket, a bad number or a stray character ends the tokens with
// an Error token, so that the parser reports whatever it finds wrong first.
std::vector<Token> Tokenize(const QString& source);

}  // namespace script
