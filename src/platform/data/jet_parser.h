#pragma once
// The parser behind TranslateJet: reads a Jet statement token by token and
// writes the SQLite text as it goes. Shared by the files of the translator only.

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/data/data_error.h"
#include "platform/data/float_columns.h"
#include "platform/data/jet_lexer.h"
#include "platform/data/jet_translator.h"

namespace data::jet_sql {

using K = JetToken::Kind;

bool IsReserved(const JetToken& t);
QString Ident(QString name);    // "name"
QString Literal(QString text);  // 'text'
// An expression whose value is text even when it reads like a date or a number.
bool IsTextExpression(const QString& sql);
// A text literal that reads as a number, beside a computed number, compares as that number (Jet
// converts it; SQLite would compare a number with a text as unequal): the literal as a number.
QString NumericBeside(const QString& literal, const QString& other);
// A bracketed name that names a database file rather than a table.
bool IsDatabaseReference(const QString& name);
QString DatabasePathOf(const QString& reference);

// The aliases of a select list so far: a later item may use an earlier alias.
struct AliasScope {
  std::vector<std::pair<QString, QString>> aliases;  // name (lower case), translated expression
  const QString* find(const QString& name) const {
    const QString key = name.toLower();
    for (const auto& [alias, expr] : aliases)
      if (alias == key) return &expr;
    return nullptr;
  }
};

class JetParser {
public:
  // `floats`: the float columns of the database the statement runs on (nullptr: none known).
  JetParser(const QString& sql, const FloatColumns* floats) : source_(sql), tokens_(TokenizeJet(sql)), floats_(floats) {}
  JetStatement Run();
  static QString IdentList(const QStringList& names);

private:
  const JetToken& Peek(size_t ahead = 0) const { return tokens_[std::min(pos_ + ahead, tokens_.size() - 1)]; }
  const JetToken& Next() {
    const JetToken& t = tokens_[pos_];
    if (pos_ + 1 < tokens_.size()) ++pos_;
    return t;
  }
  bool AcceptWord(const char* word) {
    if (!Peek().is(word)) return false;
    Next();
    return true;
  }
  void ExpectWord(const char* word) {
    if (!AcceptWord(word)) SyntaxError();
  }
  void Expect(K kind) {
    if (Peek().kind != kind) SyntaxError();
    Next();
  }
  bool IsOp(const char* op, size_t ahead = 0) const {
    return Peek(ahead).kind == K::Op && Peek(ahead).text == QLatin1String(op);
  }
  [[noreturn]] void SyntaxError() const {
    Fail(ErrorNumber::SyntaxError, QStringLiteral("语法错误 (操作符丢失) 在查询表达式 '%1' 中。").arg(source_));
  }

  // Names and tables (jet_expressions.cpp).
  QString PlainName();
  QString AttachmentAlias(const QString& reference);
  QString TargetTable(QString* table, QString* schema);

  // Expressions (jet_expressions.cpp).
  static int BinaryPrecedence(const JetToken& t, const JetToken& after);
  QString Expr(int minPrec, const AliasScope* scope = nullptr);
  QString Prefix(const AliasScope* scope);
  QString Primary(const AliasScope* scope);
  QString FunctionCall(const AliasScope* scope);
  QString QualifiedName(const AliasScope* scope);
  QString Parenthesized(const AliasScope* scope, bool inFrom = false);

  // Queries and data changes (jet_translator.cpp).
  QString Select(bool topLevel, bool inCompound);
  // `selectList`: the aliases of the select list the clauses belong to (nullptr: no select, or
  // one whose ORDER BY names may stand for computed columns); `compound`: they end a UNION.
  QString Clauses(bool insideParens, const AliasScope* selectList = nullptr, bool compound = false);
  // Where the last Clauses put its own ORDER BY (-1: none), and whether a term was a column number.
  qsizetype orderAt_ = -1;
  bool orderByNumber_ = false;
  void Insert();
  void Update();
  void Delete();

  // Definitions (jet_definitions.cpp).
  QStringList NameList();
  void References(QString* target, QString* actions);
  JetColumnDef ColumnDef();
  void Create();
  void Alter();
  void Drop();

  const QString source_;
  std::vector<JetToken> tokens_;
  size_t pos_ = 0;
  JetStatement out_;
  bool boolean_ = false;  // the expression just translated is a truth value (1/0 in SQLite)
  // What the expression just translated is known to be as a number. A float adds as Jet adds
  // Double values; anything else may be money and adds exactly when its values are amounts.
  enum class Numeric { Other, Float, WholeLiteral, DecimalLiteral };
  Numeric numeric_ = Numeric::Other;
  static Numeric SumKind(Numeric a, Numeric b);
  static Numeric ProductKind(const QString& op, Numeric a, Numeric b);
  static Numeric CallKind(const QString& upper, const std::vector<Numeric>& kinds);
  const FloatColumns* floats_ = nullptr;
};

}  // namespace data::jet_sql
