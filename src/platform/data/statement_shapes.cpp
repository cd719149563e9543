/*
 * Recognises INSERT, UPDATE and DELETE texts that differ only in their literals and gives them one
 * parameterised SQLite text. Match walks the tokens, collecting the literals and building a key
 * from the rest; an unknown key goes through TranslateShape, and the outcome, even a refusal, is
 * kept. BindLiterals and Shape then work on the literals Match left behind, so they belong to the
 * latest Match. A null result from Match leaves the text to the full translation.
 */
#include "platform/data/statement_shapes.h"

#include <QDate>
#include <charconv>

#include "platform/data/data_error.h"
#include "platform/data/jet_lexer.h"
#include "platform/data/jet_parser.h"
#include "platform/data/jet_translator.h"
#include "platform/data/sqlite_values.h"

namespace data {

namespace {

using automation::Variant;
using K = JetToken::Kind;

constexpr size_t kMaxShapes = 256;

// The closing \x01 keeps mark 1 from being found inside mark 12.
QString Sentinel(int index) { return QStringLiteral("\x01vd%1\x01").arg(index); }

// A token written back as Jet text.
QString Written(const JetToken& t) {
  switch (t.kind) {
    // The brackets let a name with spaces, or one spelled like a keyword, be read as a name again.
    case K::Name: return QLatin1Char('[') + t.text + QLatin1Char(']');
    case K::String: return jet_sql::Literal(t.text);
    case K::Date: return QLatin1Char('#') + t.text + QLatin1Char('#');
    default: return t.text;
  }
}

bool IsLiteral(K kind) { return kind == K::String || kind == K::Date || kind == K::Number; }

// A literal's SQLite text as the translator writes it.
QString LiteralSql(const JetToken& t) {
  switch (t.kind) {
    case K::String: return jet_sql::Literal(t.text);
    case K::Date: return jet_sql::Literal(JetDateLiteralToText(t.text));
    default: return t.text;
  }
}

// The translation of a shape, checked against the text it was first seen in: kept only when
// the stand-ins for the literals, given this text's literals, give exactly the text's own
// translation. Empty when the shape is not to be shared.
QString TranslateShape(const QString& jetSql, const FloatColumns* floats) {
  QStringList written, literalTexts;
  for (const JetToken& t : TokenizeJet(jetSql)) {
    if (t.kind == K::End) break;
    if (IsLiteral(t.kind)) {
      literalTexts << LiteralSql(t);
      written << jet_sql::Literal(Sentinel(int(literalTexts.size())));
    } else {
      written << Written(t);
    }
  }
  const JetStatement whole = TranslateJet(jetSql, floats);
  const JetStatement stand = TranslateJet(written.join(QLatin1Char(' ')), floats);
  // The cache holds SQL text alone, so a statement that also needs attachments cannot be shared.
  if (whole.kind != JetStatement::Command || stand.kind != JetStatement::Command || !whole.attachments.empty())
    return QString();
  QString parameters = stand.sql, check = stand.sql;
  for (qsizetype i = 1; i <= literalTexts.size(); ++i) {
    const QString mark = jet_sql::Literal(Sentinel(int(i)));
    // A literal that the translator dropped, repeated or rewrote cannot be replaced by one
    // parameter.
    if (parameters.count(mark) != 1) return QString();
    // For VALUES ('N001', 12.5), `parameters` ends with ?1 and ?2, while `check` gets 'N001' and
    // 12.5 back and must equal the direct translation.
    parameters.replace(mark, QStringLiteral("?%1").arg(i));
    check.replace(mark, literalTexts[i - 1]);
  }
  return check == whole.sql ? parameters : QString();
}

bool IsDataChange(const JetTokenView& t) {
  return t.kind == K::Word && (t.text.compare(QLatin1String("INSERT"), Qt::CaseInsensitive) == 0 ||
                               t.text.compare(QLatin1String("UPDATE"), Qt::CaseInsensitive) == 0 ||
                               t.text.compare(QLatin1String("DELETE"), Qt::CaseInsensitive) == 0);
}

// A number written with digits alone, as a Long; false when it is larger.
bool WholeNumber(QStringView digits, int32_t* value) {
  int64_t v = 0;
  for (QChar c : digits) {
    v = v * 10 + (c.unicode() - '0');
    // Tested after each digit, so v cannot overflow however long the text is. 2147483648 fails
    // here, and Match then gives up on the whole statement.
    if (v > INT32_MAX) return false;
  }
  *value = int32_t(v);
  return true;
}

bool RealNumber(QStringView text, double* value) {
  char latin[64];
  if (text.size() < qsizetype(sizeof latin)) {
    for (qsizetype i = 0; i < text.size(); ++i) latin[i] = char(text[i].unicode());
    // from_chars needs no allocation but must use up the whole text; otherwise QString's parser
    // decides.
    const auto [end, error] = std::from_chars(latin, latin + text.size(), *value);
    if (error == std::errc() && end == latin + text.size()) return true;
  }
  bool ok = false;
  *value = text.toString().toDouble(&ok);
  return ok;
}

// A valid date in the form the translator writes dates in ("yyyy-mm-dd" or "yyyy-mm-dd hh:nn:ss").
bool IsValidStoredDate(QStringView t) {
  if (t.size() != 10 && t.size() != 19) return false;
  int parts[6] = {0, 0, 0, 0, 0, 0};
  int part = 0;
  for (qsizetype i = 0; i < t.size(); ++i) {
    const char16_t c = t[i].unicode();
    // In "2024-01-05 08:30:00" the separators stand at 4, 7, 10, 13 and 16, and each moves on to
    // the next part. A date alone ends before position 10 and leaves the time parts 0.
    const char separator = i == 4 || i == 7 ? '-' : i == 10 ? ' ' : i == 13 || i == 16 ? ':' : 0;
    if (separator) {
      if (c != separator) return false;
      ++part;
    } else if (c >= '0' && c <= '9') {
      parts[part] = parts[part] * 10 + (c - '0');
    } else {
      return false;
    }
  }
  // QDate refuses days the calendar lacks, such as 2024-02-30.
  return QDate::isValid(parts[0], parts[1], parts[2]) && parts[3] < 24 && parts[4] < 60 && parts[5] < 60;
}

}  // namespace

bool StatementShapes::ReadLiteral(const JetTokenView& t, Literal* literal) {
  switch (t.kind) {
    case K::String:
      literal->kind = Literal::Text;
      if (!t.doubledQuotes) {
        literal->text = t.text;
      } else {
        // The text without doubled quotes is a new string and needs an owner for the view. A deque
        // does not move its elements on push_back, so views taken earlier hold.
        unquoted_.push_back(TokenText(t));
        literal->text = unquoted_.back();
      }
      return true;
    case K::Date: {
      literal->kind = Literal::Text;
      // The stored form, when it is a valid date already, stands as it is written.
      const QStringView written = t.text.trimmed();
      if (IsValidStoredDate(written)) {
        literal->text = written;
        return true;
      }
      unquoted_.push_back(JetDateLiteralToText(TokenText(t)));
      literal->text = unquoted_.back();
      return !literal->text.isEmpty();
    }
    case K::Number:
      // 12 and 12.5 are both Number tokens and share a shape; they differ only in being bound as
      // Long or Double.
      if (!t.text.contains(QLatin1Char('.')) && !t.text.contains(QLatin1Char('e')) && !t.text.contains(QLatin1Char('E'))) {
        literal->kind = Literal::Long;
        return WholeNumber(t.text, &literal->whole);
      }
      literal->kind = Literal::Double;
      return RealNumber(t.text, &literal->number);
    default: return false;
  }
}

const QString* StatementShapes::Match(const QString& jetSql, const FloatColumns* floats) {
  literals_.clear();
  unquoted_.clear();
  shape_.clear();
  qsizetype at = 0;
  try {
    JetTokenView t = NextJetToken(jetSql, &at);
    if (!IsDataChange(t)) return nullptr;
    // The shape: every token but the literals, which count by their kind only.
    for (; t.kind != K::End; t = NextJetToken(jetSql, &at)) {
      // The kind character also marks where a token begins, which keeps the texts of neighbouring
      // tokens apart in the key.
      shape_ += char16_t(0x10 + int(t.kind));
      if (!IsLiteral(t.kind)) {
        shape_.append(reinterpret_cast<const char16_t*>(t.text.utf16()), size_t(t.text.size()));
        continue;
      }
      Literal literal;
      if (!ReadLiteral(t, &literal)) return nullptr;
      literals_.push_back(literal);
    }
  } catch (const DataError&) {
    return nullptr;  // the full translation raises it again, as it should
  }
  if (literals_.empty()) return nullptr;
  auto known = shapes_.find(shape_);
  if (known == shapes_.end()) {
    QString sql;
    try {
      sql = TranslateShape(jetSql, floats);
    } catch (const DataError&) {
      return nullptr;
    }
    // Dropping everything bounds the cache without tracking use. It has to happen before the new
    // entry goes in, and it ends the life of pointers returned earlier.
    if (shapes_.size() >= kMaxShapes) shapes_.clear();
    // An empty text is stored too, so a shape that cannot be shared is not tried again each time.
    // A translation that raised an error is not stored.
    known = shapes_.emplace(shape_, sql).first;
  }
  // The pointer leads into the map, whose elements stay in place when others are added; it holds
  // until the map is cleared.
  return known->second.isEmpty() ? nullptr : &known->second;
}

void StatementShapes::BindLiterals(sqlite3_stmt* stmt) {
  // The buffers are all made before the first bind: BindUtf8 leaves SQLite pointing into them, and
  // growing the vector inside the loop could move them.
  if (utf8_.size() < literals_.size()) utf8_.resize(literals_.size());
  for (size_t i = 0; i < literals_.size(); ++i) {
    const Literal& literal = literals_[i];
    // Literals and marks are both numbered in token order, so literals_[0] belongs to ?1.
    const int index = int(i + 1);
    switch (literal.kind) {
      case Literal::Long: sqlite3_bind_int64(stmt, index, literal.whole); break;
      case Literal::Double: sqlite3_bind_double(stmt, index, literal.number); break;
      case Literal::Text: BindUtf8(stmt, index, literal.text, utf8_[i]); break;
    }
  }
}

std::optional<ShapedStatement> StatementShapes::Shape(const QString& jetSql) {
  const QString* sql = Match(jetSql);
  if (!sql) return std::nullopt;
  // The SQL and the texts are copied, so the result outlives the next Match.
  ShapedStatement shaped{*sql, {}};
  for (const Literal& literal : literals_) {
    switch (literal.kind) {
      case Literal::Long: shaped.values.push_back(Variant::Long(literal.whole)); break;
      case Literal::Double: shaped.values.push_back(Variant::Double(literal.number)); break;
      case Literal::Text: shaped.values.push_back(Variant(literal.text.toString())); break;
    }
  }
  return shaped;
}

}  // namespace data
