#include "platform/data/jet_lexer.h"

#include "platform/data/data_error.h"

namespace data {

bool JetToken::is(const char* word) const {
  return kind == Word && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

namespace {

bool IsWordChar(QChar c) {
  return c.unicode() >= 0x80 || c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

[[noreturn]] void Unterminated(const QString& sql) {
  Fail(ErrorNumber::SyntaxError, QStringLiteral("语法错误 (操作符丢失) 在查询表达式 '%1' 中。").arg(sql));
}

}  // namespace

JetTokenView NextJetToken(const QString& sql, qsizetype* at) {
  const qsizetype n = sql.size();
  const QChar* s = sql.constData();
  qsizetype i = *at;
  while (i < n && (s[i] == QLatin1Char(' ') || s[i].isSpace())) ++i;
  JetTokenView token;
  auto take = [&](JetToken::Kind kind, qsizetype from, qsizetype to, qsizetype next) {
    token.kind = kind;
    token.text = QStringView(s + from, to - from);
    *at = next;
    return token;
  };
  if (i >= n) return take(JetToken::End, n, n, n);
  const QChar c = s[i];
  if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
    // Jet takes both quotes as text delimiters; a doubled quote stands for one.
    token.quote = c;
    qsizetype j = i + 1;
    for (;;) {
      if (j >= n) Unterminated(sql);
      if (s[j] == c) {
        if (j + 1 < n && s[j + 1] == c) {
          token.doubledQuotes = true;
          j += 2;
          continue;
        }
        break;
      }
      ++j;
    }
    return take(JetToken::String, i + 1, j, j + 1);
  }
  if (c == QLatin1Char('[') || c == QLatin1Char('`')) {
    const qsizetype j = sql.indexOf(c == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('`'), i + 1);
    if (j < 0) Unterminated(sql);
    return take(JetToken::Name, i + 1, j, j + 1);
  }
  if (c == QLatin1Char('#')) {
    const qsizetype j = sql.indexOf(QLatin1Char('#'), i + 1);
    if (j < 0) Unterminated(sql);
    return take(JetToken::Date, i + 1, j, j + 1);
  }
  if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && s[i + 1].isDigit())) {
    qsizetype j = i;
    while (j < n && (s[j].isDigit() || s[j] == QLatin1Char('.'))) ++j;
    if (j < n && (s[j] == QLatin1Char('e') || s[j] == QLatin1Char('E'))) {
      qsizetype k = j + 1;
      if (k < n && (s[k] == QLatin1Char('+') || s[k] == QLatin1Char('-'))) ++k;
      if (k < n && s[k].isDigit()) {
        j = k;
        while (j < n && s[j].isDigit()) ++j;
      }
    }
    if (j < n && IsWordChar(s[j]) && !s[j].isDigit()) {
      // A name that begins with digits, such as 2016年.
      while (j < n && IsWordChar(s[j])) ++j;
      return take(JetToken::Word, i, j, j);
    }
    return take(JetToken::Number, i, j, j);
  }
  if (IsWordChar(c)) {
    qsizetype j = i;
    while (j < n && IsWordChar(s[j])) ++j;
    return take(JetToken::Word, i, j, j);
  }
  switch (c.unicode()) {
    case ',': return take(JetToken::Comma, i, i + 1, i + 1);
    case '(': return take(JetToken::LParen, i, i + 1, i + 1);
    case ')': return take(JetToken::RParen, i, i + 1, i + 1);
    case '.': return take(JetToken::Dot, i, i + 1, i + 1);
    case ';': return take(JetToken::Semicolon, i, i + 1, i + 1);
    default: break;
  }
  const QStringView two = QStringView(sql).mid(i, 2);
  if (two == QLatin1String("<>") || two == QLatin1String("<=") || two == QLatin1String(">=") || two == QLatin1String("!="))
    return take(JetToken::Op, i, i + 2, i + 2);
  if (QStringView(u"=<>+-*/\\^&!").contains(c)) return take(JetToken::Op, i, i + 1, i + 1);
  Fail(ErrorNumber::SyntaxError, QStringLiteral("查询表达式 '%1' 中包含无效字符 '%2'。").arg(sql, QString(c)));
}

QString TokenText(const JetTokenView& token) {
  switch (token.kind) {
    case JetToken::String: {
      if (!token.doubledQuotes) return token.text.toString();
      QString value;
      value.reserve(token.text.size());
      for (qsizetype j = 0; j < token.text.size(); ++j) {
        value += token.text[j];
        if (token.text[j] == token.quote) ++j;  // the second of a doubled pair
      }
      return value;
    }
    case JetToken::Date: return token.text.trimmed().toString();
    case JetToken::Op: return token.text == QLatin1String("!=") ? QStringLiteral("<>") : token.text.toString();
    case JetToken::Comma: return QStringLiteral(",");
    case JetToken::LParen: return QStringLiteral("(");
    case JetToken::RParen: return QStringLiteral(")");
    case JetToken::Dot: return QStringLiteral(".");
    case JetToken::Semicolon: return QStringLiteral(";");
    case JetToken::End: return QString();
    default: return token.text.toString();
  }
}

namespace {

// Jet writes a derived table as "[SELECT …]. AS alias": a bracket whose inside is a query, with a
// full stop after it. The inside is a query in parentheses to every reader after the lexer.
bool IsBracketedQuery(const QString& sql, const JetTokenView& token, qsizetype next) {
  if (token.kind != JetToken::Name || next >= sql.size() || sql[next] != QLatin1Char('.')) return false;
  const qsizetype open = token.text.data() - sql.constData() - 1;
  if (open < 0 || sql[open] != QLatin1Char('[')) return false;
  const QStringView inside = token.text.trimmed();
  return inside.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) && inside.size() > 6 && inside[6].isSpace();
}

void Tokenize(const QString& sql, std::vector<JetToken>& tokens) {
  qsizetype at = 0;
  for (;;) {
    const JetTokenView token = NextJetToken(sql, &at);
    if (token.kind == JetToken::End) return;
    if (IsBracketedQuery(sql, token, at)) {
      tokens.push_back({JetToken::LParen, QStringLiteral("(")});
      Tokenize(token.text.toString(), tokens);
      tokens.push_back({JetToken::RParen, QStringLiteral(")")});
      ++at;  // the full stop
      continue;
    }
    tokens.push_back({token.kind, TokenText(token)});
  }
}

}  // namespace

std::vector<JetToken> TokenizeJet(const QString& sql) {
  std::vector<JetToken> tokens;
  Tokenize(sql, tokens);
  tokens.push_back({JetToken::End, QString()});
  return tokens;
}

}  // namespace data
