#include "platform/data/statement_shapes.h"

#include "platform/data/data_error.h"
#include "platform/data/jet_lexer.h"
#include "platform/data/jet_parser.h"
#include "platform/data/jet_translator.h"

namespace data {

namespace {

using automation::Variant;
using K = JetToken::Kind;

constexpr qsizetype kMaxShapes = 256;

QString Sentinel(int index) { return QStringLiteral("\x01vd%1\x01").arg(index); }

// A token written back as Jet text.
QString Written(const JetToken& t) {
  switch (t.kind) {
    case K::Name: return QLatin1Char('[') + t.text + QLatin1Char(']');
    case K::String: return jet_sql::Literal(t.text);
    case K::Date: return QLatin1Char('#') + t.text + QLatin1Char('#');
    case K::Comma: return QStringLiteral(",");
    case K::LParen: return QStringLiteral("(");
    case K::RParen: return QStringLiteral(")");
    case K::Dot: return QStringLiteral(".");
    case K::Semicolon: return QStringLiteral(";");
    default: return t.text;
  }
}

// The value a literal stands for; its SQLite text as the translator writes it when `sqlText` is given.
bool LiteralValue(const JetToken& t, Variant* value, QString* sqlText = nullptr) {
  switch (t.kind) {
    case K::String:
      *value = Variant(t.text);
      if (sqlText) *sqlText = jet_sql::Literal(t.text);
      return true;
    case K::Date: {
      const QString text = JetDateLiteralToText(t.text);
      if (text.isEmpty()) return false;
      *value = Variant(text);
      if (sqlText) *sqlText = jet_sql::Literal(text);
      return true;
    }
    case K::Number: {
      bool ok = false;
      if (!t.text.contains(QLatin1Char('.')) && !t.text.contains(QLatin1Char('e'), Qt::CaseInsensitive)) {
        const qlonglong whole = t.text.toLongLong(&ok);
        if (ok && whole >= INT32_MIN && whole <= INT32_MAX) *value = Variant::Long(int32_t(whole));
        else ok = false;
      } else {
        *value = Variant::Double(t.text.toDouble(&ok));
      }
      if (sqlText) *sqlText = t.text;
      return ok;
    }
    default: return false;
  }
}

bool IsLiteral(const JetToken& t) { return t.kind == K::String || t.kind == K::Date || t.kind == K::Number; }

// The translation of a shape, checked against the text it was first seen in: kept only when
// the stand-ins for the literals, given this text's literals, give exactly the text's own
// translation. Empty when the shape is not to be shared.
QString TranslateShape(const QString& jetSql, const std::vector<JetToken>& tokens) {
  QStringList written, literalTexts;
  for (const JetToken& t : tokens) {
    if (t.kind == K::End) break;
    if (IsLiteral(t)) {
      Variant value;
      QString sqlText;
      LiteralValue(t, &value, &sqlText);
      literalTexts << sqlText;
      written << jet_sql::Literal(Sentinel(int(literalTexts.size())));
    } else {
      written << Written(t);
    }
  }
  const JetStatement whole = TranslateJet(jetSql);
  const JetStatement stand = TranslateJet(written.join(QLatin1Char(' ')));
  if (whole.kind != JetStatement::Command || stand.kind != JetStatement::Command || !whole.attachments.empty())
    return QString();
  QString parameters = stand.sql, check = stand.sql;
  for (qsizetype i = 1; i <= literalTexts.size(); ++i) {
    const QString mark = jet_sql::Literal(Sentinel(int(i)));
    if (parameters.count(mark) != 1) return QString();
    parameters.replace(mark, QStringLiteral("?%1").arg(i));
    check.replace(mark, literalTexts[i - 1]);
  }
  return check == whole.sql ? parameters : QString();
}

}  // namespace

std::optional<ShapedStatement> StatementShapes::Shape(const QString& jetSql) {
  std::vector<JetToken> tokens;
  try {
    tokens = TokenizeJet(jetSql);
  } catch (const DataError&) {
    return std::nullopt;
  }
  if (tokens.empty() || !(tokens[0].is("INSERT") || tokens[0].is("UPDATE") || tokens[0].is("DELETE"))) return std::nullopt;
  // The shape: every token but the literals, which count by their kind only.
  ShapedStatement shaped;
  QString shape;
  shape.reserve(jetSql.size());
  for (const JetToken& t : tokens) {
    shape += QChar(char16_t(0x10 + int(t.kind)));
    if (!IsLiteral(t)) {
      shape += t.text;
      continue;
    }
    Variant value;
    if (!LiteralValue(t, &value)) return std::nullopt;
    shaped.values.push_back(std::move(value));
  }
  if (shaped.values.empty()) return std::nullopt;
  auto known = shapes_.constFind(shape);
  if (known == shapes_.constEnd()) {
    QString sql;
    try {
      sql = TranslateShape(jetSql, tokens);
    } catch (const DataError&) {
      return std::nullopt;  // the full translation raises it again, as it should
    }
    if (shapes_.size() >= kMaxShapes) shapes_.clear();
    known = shapes_.insert(shape, sql);
  }
  if (known->isEmpty()) return std::nullopt;
  shaped.sql = *known;
  return shaped;
}

}  // namespace data
