/*
 * Splits script source into a flat list of tokens, each with its line, column and, for literals, a
 * ready value. Tokenize runs a Lexer over the text: the main loop looks at the next character and
 * hands over to a reader for strings, numbers, dates, radix literals or operators. These all
 * advance one shared position, and line breaks also move the line counters that give tokens their
 * place. A syntax error is not thrown to the caller but becomes an Error token after those already
 * read, and an End token closes the list either way.
 */
#include "platform/script/lexer.h"

#include "platform/automation/conversions.h"
#include "platform/automation/long_work.h"
#include "platform/automation/vb_dates.h"
#include "platform/script/syntax_error.h"

#include <QHash>
#include <QRegularExpression>
#include <cmath>

namespace script {

using automation::Variant;

namespace {

// Keys are in lower case, and scan lowers a word before looking it up, which makes keywords
// case-insensitive. "rem" is not listed, because scan treats it as the start of a comment.
const QHash<QString, Kw>& Keywords()
{
  static const QHash<QString, Kw> table = {
      {u"and"_qs, Kw::And}, {u"as"_qs, Kw::As}, {u"byref"_qs, Kw::ByRef}, {u"byval"_qs, Kw::ByVal},
      {u"call"_qs, Kw::Call}, {u"case"_qs, Kw::Case}, {u"class"_qs, Kw::Class}, {u"const"_qs, Kw::Const},
      {u"default"_qs, Kw::Default}, {u"dim"_qs, Kw::Dim}, {u"do"_qs, Kw::Do}, {u"each"_qs, Kw::Each},
      {u"else"_qs, Kw::Else}, {u"elseif"_qs, Kw::ElseIf}, {u"empty"_qs, Kw::Empty}, {u"end"_qs, Kw::End},
      {u"eqv"_qs, Kw::Eqv}, {u"erase"_qs, Kw::Erase}, {u"error"_qs, Kw::Error}, {u"exit"_qs, Kw::Exit},
      {u"explicit"_qs, Kw::Explicit}, {u"false"_qs, Kw::False}, {u"for"_qs, Kw::For},
      {u"function"_qs, Kw::Function}, {u"get"_qs, Kw::Get}, {u"goto"_qs, Kw::GoTo}, {u"if"_qs, Kw::If},
      {u"imp"_qs, Kw::Imp}, {u"in"_qs, Kw::In}, {u"is"_qs, Kw::Is}, {u"let"_qs, Kw::Let},
      {u"loop"_qs, Kw::Loop}, {u"me"_qs, Kw::Me}, {u"mod"_qs, Kw::Mod}, {u"new"_qs, Kw::New},
      {u"next"_qs, Kw::Next}, {u"not"_qs, Kw::Not}, {u"nothing"_qs, Kw::Nothing}, {u"null"_qs, Kw::Null},
      {u"on"_qs, Kw::On}, {u"option"_qs, Kw::Option}, {u"or"_qs, Kw::Or}, {u"preserve"_qs, Kw::Preserve},
      {u"private"_qs, Kw::Private}, {u"property"_qs, Kw::Property}, {u"public"_qs, Kw::Public},
      {u"redim"_qs, Kw::ReDim}, {u"resume"_qs, Kw::Resume}, {u"select"_qs, Kw::Select}, {u"set"_qs, Kw::Set},
      {u"step"_qs, Kw::Step}, {u"stop"_qs, Kw::Stop}, {u"sub"_qs, Kw::Sub}, {u"then"_qs, Kw::Then},
      {u"to"_qs, Kw::To}, {u"true"_qs, Kw::True}, {u"until"_qs, Kw::Until}, {u"wend"_qs, Kw::Wend},
      {u"while"_qs, Kw::While}, {u"with"_qs, Kw::With}, {u"xor"_qs, Kw::Xor},
  };
  return table;
}

// Letters of any script count, so Chinese names are accepted. An underscore can continue a name
// but not begin one, which leaves a leading "_" free to mark a continued line.
bool IsNameStart(QChar c) { return c.isLetter(); }
bool IsNamePart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c.isMark(); }
// Besides the usual blanks this takes the no-break space and the full-width space (U+3000) that
// Chinese input methods produce.
bool IsBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\f' || c == QChar(0xA0) || c == QChar(0x3000); }

// The numbers of a date literal: m/d/y or y-m-d, optionally followed by a time of day.
std::optional<double> ParseDateLiteral(const QString& text)
{
  static const QRegularExpression re(QStringLiteral(
      "^\\s*(?:(\\d{1,4})[-/.](\\d{1,2})[-/.](\\d{1,4}))?\\s*"
      "(?:(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*([AaPp][Mm])?)?\\s*$"));
  const auto m = re.match(text);
  // Both halves of the pattern are optional, so blank text matches too and needs its own test.
  // Whatever the pattern does not cover is left to the general date parser.
  if (!m.hasMatch() || text.trimmed().isEmpty()) return automation::ParseDate(text);
  double result = 0;
  if (m.capturedLength(1) > 0) {
    int a = m.captured(1).toInt(), b = m.captured(2).toInt(), c = m.captured(3).toInt();
    int year, month, day;
    // More than two digits in front mean the year comes first; otherwise the order is month, day,
    // year.
    if (m.capturedLength(1) > 2) {
      year = a, month = b, day = c;
    } else {
      month = a, day = b, year = c;
      // Two-digit years split at 30: 29 becomes 2029 and 30 becomes 1930. The length is tested,
      // not the value, so "0029" stays 29 and is refused below.
      if (m.capturedLength(3) <= 2) year += year < 30 ? 2000 : 1900;
    }
    if (month < 1 || month > 12 || day < 1 || day > 31 || year < 100 || year > 9999) return std::nullopt;
    // The range test lets February 30 through; QDate knows the lengths of the months.
    const QDate date(year, month, day);
    if (!date.isValid()) return std::nullopt;
    result = automation::ToOleDate(year, month, day);
  }
  if (m.capturedLength(4) > 0) {
    int hour = m.captured(4).toInt(), minute = m.captured(5).toInt(), second = m.captured(6).toInt();
    const QString ampm = m.captured(7).toLower();
    if (!ampm.isEmpty()) {
      if (hour < 1 || hour > 12) return std::nullopt;
      // 12 is the odd hour of the 12-hour clock: 12:30 am becomes 0:30 and 12:30 pm stays, while
      // 1:00 pm becomes 13:00.
      if (ampm == u"pm"_qs && hour != 12) hour += 12;
      if (ampm == u"am"_qs && hour == 12) hour = 0;
    }
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    const double time = (hour * 3600 + minute * 60 + second) / 86400.0;
    // In OLE dates the fraction counts away from zero even for negative days, those before
    // 1899-12-30. Six o'clock on day -1 is -1.25, not -0.75.
    result = result < 0 ? result - time : result + time;
  }
  return result;
}

// An integer literal takes the smallest of Integer, Long and Double that holds it.
Variant IntegerLiteral(double v)
{
  // The value is not negative here, as a minus sign is a token of its own. 32767 is an Integer,
  // 32768 a Long and 2147483648 a Double.
  if (v <= 32767) return Variant(int16_t(v));
  if (v <= 2147483647.0) return Variant(int32_t(v));
  return Variant(v);
}

// &H and &O literals: up to 16 bits are an Integer, up to 32 bits a Long (both two's complement).
Variant RadixLiteral(uint64_t v)
{
  // The top bit becomes the sign: &HFFFF is the Integer -1, &H10000 the Long 65536 and &HFFFFFFFF
  // the Long -1. readRadix has already refused anything above 32 bits.
  if (v <= 0xFFFF) return Variant(int16_t(uint16_t(v)));
  return Variant(int32_t(uint32_t(v)));
}

class Lexer {
 public:
  explicit Lexer(const QString& s) : s_(s) {}

  std::vector<Token> run()
  {
    std::vector<Token> out;
    out.reserve(s_.size() / 3 + 4);
    try {
      scan(out);
    } catch (const SyntaxError& e) {
      // Tokens read before the error are kept, so the error takes its place in source order. Only
      // SyntaxError is caught; an exception of another type passes through to the caller.
      Token t;
      t.kind = Tok::Error;
      t.line = e.line;
      t.column = e.column;
      t.value = Variant(int32_t(e.number));
      out.push_back(std::move(t));
    }
    Token end;
    end.kind = Tok::End;
    end.line = line_;
    end.column = int(i_ - lineStart_);
    out.push_back(std::move(end));
    return out;
  }

 private:
  void scan(std::vector<Token>& out)
  {
    while (true) {
      // Code compiled while a script runs (Execute, Eval) is under the script's limits.
      automation::CheckWork();
      const qsizetype before = i_;
      skipBlanksAndContinuations();
      if (i_ >= s_.size()) break;
      const QChar c = s_[i_];
      Token t;
      // True when blanks or a joined line end came before the token. Position is taken after
      // skipping, so a token on a continued line reports its real line.
      t.spaced = i_ != before;
      t.line = line_;
      t.column = int(i_ - lineStart_);
      if (c == u'\r' || c == u'\n') {
        newline();
        t.kind = Tok::Newline;
        // Several line ends in a row give one Newline token. Comment lines add no token, so they
        // vanish in the same way.
        if (out.empty() || out.back().kind != Tok::Newline) out.push_back(std::move(t));
        continue;
      }
      if (c == u'\'') {
        // Stops in front of the line break, so the statement before the comment still gets its
        // Newline.
        skipToLineEnd();
        continue;
      }
      if (IsNameStart(c)) {
        const qsizetype start = i_;
        while (i_ < s_.size() && IsNamePart(s_[i_])) ++i_;
        t.kind = Tok::Name;
        t.text = s_.mid(start, i_ - start);
        // A word after a dot is a member name, whatever it spells: in obj.End it gets no keyword,
        // and obj.Rem does not begin a comment.
        const bool afterDot = !out.empty() && out.back().kind == Tok::Dot;
        if (!afterDot) {
          const QString lower = t.text.toLower();
          if (lower == u"rem"_qs) {
            skipToLineEnd();
            continue;
          }
          t.kw = Keywords().value(lower, Kw::None);
        }
        out.push_back(std::move(t));
        continue;
      }
      if (c == u'[') {
        const qsizetype start = ++i_;
        while (i_ < s_.size() && s_[i_] != u']' && s_[i_] != u'\n' && s_[i_] != u'\r') ++i_;
        if (i_ >= s_.size() || s_[i_] != u']') throw SyntaxError(syntax::ExpectedRBracket, t.line, t.column);
        t.kind = Tok::Name;
        // No keyword lookup is made for a bracketed name, so [end] can serve as an ordinary name.
        t.bracketed = true;
        t.text = s_.mid(start, i_ - start);
        ++i_;
        out.push_back(std::move(t));
        continue;
      }
      if (c == u'"') {
        t.kind = Tok::Literal;
        t.value = readString(t);
        out.push_back(std::move(t));
        continue;
      }
      // isDigit also accepts the digits of other scripts; the limit of 128 leaves only 0 to 9.
      if (c.isDigit() && c.unicode() < 128) {
        t.kind = Tok::Literal;
        t.value = readNumber(t);
        out.push_back(std::move(t));
        continue;
      }
      // The token before decides what a dot is: in "x = .5" it follows an operator and starts a
      // number, while after a name, a literal or ")" it is a Dot.
      if (c == u'.' && i_ + 1 < s_.size() && s_[i_ + 1].isDigit() && s_[i_ + 1].unicode() < 128 &&
          (out.empty() || !endsOperand(out.back()))) {
        t.kind = Tok::Literal;
        t.value = readNumber(t);
        out.push_back(std::move(t));
        continue;
      }
      if (c == u'#') {
        t.kind = Tok::Literal;
        t.value = readDate(t);
        out.push_back(std::move(t));
        continue;
      }
      if (c == u'&' && i_ + 1 < s_.size()) {
        const QChar n = s_[i_ + 1].toUpper();
        if (n == u'H' || n == u'O' || (n.isDigit() && n.unicode() < 128)) {
          // "&" is also the joining operator. If no digit of the right base follows, as in "&Hx"
          // or "&9", readRadix consumes nothing and the character falls through to readOperator.
          if (auto v = readRadix()) {
            t.kind = Tok::Literal;
            t.value = *v;
            out.push_back(std::move(t));
            continue;
          }
        }
      }
      t.kind = readOperator(t);
      out.push_back(std::move(t));
    }
  }

  static bool endsOperand(const Token& t)
  {
    return t.kind == Tok::Name || t.kind == Tok::RParen || t.kind == Tok::Literal;
  }

  // Must be called with i_ on a line-break character. "\r\n" counts as one break, as does either
  // character alone, so line numbers stay right for all three styles.
  void newline()
  {
    if (s_[i_] == u'\r' && i_ + 1 < s_.size() && s_[i_ + 1] == u'\n') ++i_;
    ++i_;
    ++line_;
    lineStart_ = i_;
  }

  void skipToLineEnd()
  {
    while (i_ < s_.size() && s_[i_] != u'\n' && s_[i_] != u'\r') ++i_;
  }

  // Blanks, and "_" at the end of a line, which joins the next line to this one.
  void skipBlanksAndContinuations()
  {
    while (i_ < s_.size()) {
      if (IsBlank(s_[i_])) {
        ++i_;
        continue;
      }
      // An underscore joins lines only if nothing but blanks stands between it and the line break.
      // Otherwise the loop stops on it and scan reports an invalid character.
      if (s_[i_] == u'_') {
        qsizetype j = i_ + 1;
        while (j < s_.size() && IsBlank(s_[j])) ++j;
        if (j < s_.size() && (s_[j] == u'\r' || s_[j] == u'\n')) {
          i_ = j;
          newline();
          continue;
        }
        // An underscore that ends the whole text has no line to join and is simply skipped.
        if (j >= s_.size()) {
          i_ = j;
          continue;
        }
      }
      break;
    }
  }

  // A doubled quote stands for one: "a""b" gives a"b. A string must close on its own line, and the
  // error points at the opening quote.
  Variant readString(const Token& t)
  {
    QString value;
    ++i_;
    while (true) {
      if (i_ >= s_.size() || s_[i_] == u'\n' || s_[i_] == u'\r')
        throw SyntaxError(syntax::UnterminatedString, t.line, t.column);
      if (s_[i_] == u'"') {
        if (i_ + 1 < s_.size() && s_[i_ + 1] == u'"') {
          value += u'"';
          i_ += 2;
          continue;
        }
        ++i_;
        return Variant(value);
      }
      value += s_[i_++];
    }
  }

  Variant readNumber(const Token& t)
  {
    const qsizetype start = i_;
    bool isFloat = false;
    auto digits = [&] {
      while (i_ < s_.size() && s_[i_].isDigit() && s_[i_].unicode() < 128) ++i_;
    };
    digits();
    if (i_ < s_.size() && s_[i_] == u'.') {
      isFloat = true;
      ++i_;
      digits();
    }
    if (i_ < s_.size() && (s_[i_] == u'e' || s_[i_] == u'E')) {
      // Looks ahead with j and moves i_ only when a digit follows the optional sign. In "1e" the
      // letter is therefore left over and raises the error below.
      qsizetype j = i_ + 1;
      if (j < s_.size() && (s_[j] == u'+' || s_[j] == u'-')) ++j;
      if (j < s_.size() && s_[j].isDigit() && s_[j].unicode() < 128) {
        isFloat = true;
        i_ = j;
        digits();
      }
    }
    // A number may not run into a name: "12abc" is an error placed at the "a".
    if (i_ < s_.size() && IsNameStart(s_[i_])) throw SyntaxError(syntax::ExpectedEndOfStatement, line_, int(i_ - lineStart_));
    bool ok = false;
    const double v = s_.mid(start, i_ - start).toDouble(&ok);
    if (!ok || !std::isfinite(v)) throw SyntaxError(syntax::InvalidNumber, t.line, t.column);
    // The way it is written decides the type, not the value: 1 is an Integer, while 1.0 and 1e0
    // are Doubles.
    return isFloat ? Variant(v) : IntegerLiteral(v);
  }

  std::optional<Variant> readRadix()
  {
    qsizetype j = i_ + 1;
    // Octal unless an H follows, and the O may be left out: &17 and &O17 both give 15.
    int base = 8;
    const QChar kind = s_[j].toUpper();
    if (kind == u'H') base = 16, ++j;
    else if (kind == u'O') ++j;
    const qsizetype start = j;
    uint64_t v = 0;
    while (j < s_.size()) {
      const int d = QStringView(s_).mid(j, 1).toInt(nullptr, 16);
      const bool isDigit = s_[j].isDigit() || (base == 16 && QStringLiteral("abcdefABCDEF").contains(s_[j]));
      // toInt gives 0 for a character that is no digit, so isDigit has to tell that from a real 0.
      // In octal, 8 and 9 end the literal.
      if (!isDigit || s_[j].unicode() >= 128 || d >= base) break;
      v = v * base + d;
      // Testing after each digit keeps v within 32 bits before the next multiplication, so the
      // 64-bit value cannot overflow however long the literal is.
      if (v > 0xFFFFFFFFull) throw SyntaxError(syntax::InvalidNumber, line_, int(i_ - lineStart_));
      ++j;
    }
    if (j == start) return std::nullopt;
    if (j < s_.size() && s_[j] == u'&') ++j;  // an optional Long suffix
    i_ = j;
    return RadixLiteral(v);
  }

  Variant readDate(const Token& t)
  {
    // Both marks must be on one line; errors point at the opening "#".
    const qsizetype start = ++i_;
    while (i_ < s_.size() && s_[i_] != u'#' && s_[i_] != u'\n' && s_[i_] != u'\r') ++i_;
    if (i_ >= s_.size() || s_[i_] != u'#') throw SyntaxError(syntax::SyntaxError, t.line, t.column);
    const auto date = ParseDateLiteral(s_.mid(start, i_ - start));
    ++i_;
    if (!date) throw SyntaxError(syntax::SyntaxError, t.line, t.column);
    return Variant::Date(*date);
  }

  Tok readOperator(const Token& t)
  {
    const QChar c = s_[i_++];
    // At the end of the text this is a null character, which matches none of the two-character
    // operators.
    const QChar n = i_ < s_.size() ? s_[i_] : QChar();
    switch (c.unicode()) {
      case ':': return Tok::Colon;
      case '.': return Tok::Dot;
      case ',': return Tok::Comma;
      case '(': return Tok::LParen;
      case ')': return Tok::RParen;
      case '+': return Tok::Plus;
      case '-': return Tok::Minus;
      case '*': return Tok::Star;
      case '/': return Tok::Slash;
      case '\\': return Tok::Backslash;
      case '^': return Tok::Caret;
      case '&': return Tok::Ampersand;
      case '=': return Tok::Eq;
      case '<':
        if (n == u'>') return ++i_, Tok::Ne;
        if (n == u'=') return ++i_, Tok::Le;
        return Tok::Lt;
      case '>':
        if (n == u'=') return ++i_, Tok::Ge;
        return Tok::Gt;
      default:
        throw SyntaxError(syntax::InvalidCharacter, t.line, t.column);
    }
  }

  // Only a reference, so the source must outlive the Lexer.
  const QString& s_;
  qsizetype i_ = 0;
  // Index of the first character of the current line. Columns are i_ minus this and start at 0,
  // while lines start at 1.
  qsizetype lineStart_ = 0;
  int line_ = 1;
};

}  // namespace

bool IsReserved(Kw kw)
{
  // The listed words do get a Kw from the table but are not reserved, so a caller can still accept
  // one, such as step, as a name. A Kw added later counts as reserved until it is listed here.
  switch (kw) {
    case Kw::None: case Kw::Default: case Kw::Error: case Kw::Explicit: case Kw::Get: case Kw::Let:
    case Kw::Preserve: case Kw::Property: case Kw::Resume: case Kw::Step:
      return false;
    default:
      return true;
  }
}

std::vector<Token> Tokenize(const QString& source)
{
  return Lexer(source).run();
}

}  // namespace script
