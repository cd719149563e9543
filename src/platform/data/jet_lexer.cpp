#include "platform/data/jet_lexer.h"

#include "platform/data/data_error.h"

namespace data {

bool JetToken::is(const char* word) const {
  return kind == Word && text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

namespace {

bool IsWordChar(QChar c) {
  return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c.unicode() >= 0x80;
}

[[noreturn]] void Unterminated(const QString& sql) {
  Fail(ErrorNumber::SyntaxError, QStringLiteral("语法错误 (操作符丢失) 在查询表达式 '%1' 中。").arg(sql));
}

}  // namespace

std::vector<JetToken> TokenizeJet(const QString& sql) {
  std::vector<JetToken> tokens;
  const qsizetype n = sql.size();
  qsizetype i = 0;
  auto push = [&](JetToken::Kind kind, QString text) { tokens.push_back({kind, std::move(text)}); };
  while (i < n) {
    const QChar c = sql[i];
    if (c.isSpace()) {
      ++i;
    } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      // Jet takes both quotes as text delimiters; a doubled quote stands for one.
      QString value;
      qsizetype j = i + 1;
      for (;;) {
        if (j >= n) Unterminated(sql);
        if (sql[j] == c) {
          if (j + 1 < n && sql[j + 1] == c) {
            value += c;
            j += 2;
            continue;
          }
          break;
        }
        value += sql[j++];
      }
      push(JetToken::String, value);
      i = j + 1;
    } else if (c == QLatin1Char('[') || c == QLatin1Char('`')) {
      const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('`');
      const qsizetype j = sql.indexOf(close, i + 1);
      if (j < 0) Unterminated(sql);
      push(JetToken::Name, sql.mid(i + 1, j - i - 1));
      i = j + 1;
    } else if (c == QLatin1Char('#')) {
      const qsizetype j = sql.indexOf(QLatin1Char('#'), i + 1);
      if (j < 0) Unterminated(sql);
      push(JetToken::Date, sql.mid(i + 1, j - i - 1).trimmed());
      i = j + 1;
    } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && sql[i + 1].isDigit())) {
      qsizetype j = i;
      while (j < n && (sql[j].isDigit() || sql[j] == QLatin1Char('.'))) ++j;
      if (j < n && (sql[j] == QLatin1Char('e') || sql[j] == QLatin1Char('E'))) {
        qsizetype k = j + 1;
        if (k < n && (sql[k] == QLatin1Char('+') || sql[k] == QLatin1Char('-'))) ++k;
        if (k < n && sql[k].isDigit()) {
          j = k;
          while (j < n && sql[j].isDigit()) ++j;
        }
      }
      if (j < n && IsWordChar(sql[j]) && !sql[j].isDigit()) {
        // A name that begins with digits, such as 2016年.
        while (j < n && IsWordChar(sql[j])) ++j;
        push(JetToken::Word, sql.mid(i, j - i));
      } else {
        push(JetToken::Number, sql.mid(i, j - i));
      }
      i = j;
    } else if (IsWordChar(c)) {
      qsizetype j = i;
      while (j < n && IsWordChar(sql[j])) ++j;
      push(JetToken::Word, sql.mid(i, j - i));
      i = j;
    } else if (c == QLatin1Char(',')) {
      push(JetToken::Comma, QStringLiteral(","));
      ++i;
    } else if (c == QLatin1Char('(')) {
      push(JetToken::LParen, QStringLiteral("("));
      ++i;
    } else if (c == QLatin1Char(')')) {
      push(JetToken::RParen, QStringLiteral(")"));
      ++i;
    } else if (c == QLatin1Char('.')) {
      push(JetToken::Dot, QStringLiteral("."));
      ++i;
    } else if (c == QLatin1Char(';')) {
      push(JetToken::Semicolon, QStringLiteral(";"));
      ++i;
    } else {
      const QString two = sql.mid(i, 2);
      if (two == QLatin1String("<>") || two == QLatin1String("<=") || two == QLatin1String(">=") ||
          two == QLatin1String("!=")) {
        push(JetToken::Op, two == QLatin1String("!=") ? QStringLiteral("<>") : two);
        i += 2;
      } else if (QStringLiteral("=<>+-*/\\^&!").contains(c)) {
        push(JetToken::Op, QString(c));
        ++i;
      } else {
        Fail(ErrorNumber::SyntaxError, QStringLiteral("查询表达式 '%1' 中包含无效字符 '%2'。").arg(sql, QString(c)));
      }
    }
  }
  push(JetToken::End, QString());
  return tokens;
}

}  // namespace data
