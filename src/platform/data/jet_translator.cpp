#include "platform/data/jet_translator.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include <QTime>

#include "platform/data/data_error.h"
#include "platform/data/jet_lexer.h"
#include "platform/data/jet_types.h"

namespace data {

namespace {

using K = JetToken::Kind;

// Words that never stand for a name.
const QSet<QString>& ReservedWords() {
  static const QSet<QString> words = {
      "SELECT", "FROM", "WHERE", "GROUP", "BY", "HAVING", "ORDER", "ASC", "DESC", "ON", "JOIN", "INNER", "LEFT",
      "RIGHT", "OUTER", "CROSS", "AS", "UNION", "ALL", "DISTINCT", "DISTINCTROW", "INTO", "VALUES", "SET", "TOP",
      "AND", "OR", "NOT", "XOR", "EQV", "IMP", "MOD", "LIKE", "IS", "IN", "BETWEEN", "NULL", "TRUE", "FALSE",
      "EXISTS", "INSERT", "UPDATE", "DELETE", "CREATE", "ALTER", "DROP", "TABLE"};
  return words;
}

bool IsReserved(const JetToken& t) { return t.kind == K::Word && ReservedWords().contains(t.text.toUpper()); }

QString Ident(QString name) {
  name.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + name + QLatin1Char('"');
}

QString Literal(QString text) {
  text.replace(QLatin1Char('\''), QLatin1String("''"));
  return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// A bracketed name that names a database file rather than a table.
bool IsDatabaseReference(const QString& name) {
  return name.startsWith(QLatin1Char(';')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char('/')) ||
         name.contains(QLatin1Char('.')) || name.contains(QLatin1Char(':'));
}

QString DatabasePathOf(const QString& reference) {
  if (!reference.startsWith(QLatin1Char(';'))) return reference;
  for (const QString& part : reference.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const qsizetype eq = part.indexOf(QLatin1Char('='));
    if (eq > 0 && part.left(eq).trimmed().compare(QLatin1String("DATABASE"), Qt::CaseInsensitive) == 0)
      return part.mid(eq + 1).trimmed();
  }
  return QString();
}

struct AliasScope {
  std::vector<std::pair<QString, QString>> aliases;  // name (lower case), translated expression
  const QString* find(const QString& name) const {
    const QString key = name.toLower();
    for (const auto& [alias, expr] : aliases)
      if (alias == key) return &expr;
    return nullptr;
  }
};

class Translator {
public:
  explicit Translator(const QString& sql) : source_(sql), tokens_(TokenizeJet(sql)) {}

  JetStatement Run() {
    const JetToken& first = Peek();
    if (first.is("SELECT")) {
      out_.kind = JetStatement::Query;
      out_.sql = Select(true, false);
    } else if (first.kind == K::LParen) {
      out_.kind = JetStatement::Query;
      out_.sql = Clauses(false);
    } else if (first.is("INSERT")) {
      Insert();
    } else if (first.is("UPDATE")) {
      Update();
    } else if (first.is("DELETE")) {
      Delete();
    } else if (first.is("CREATE")) {
      Create();
    } else if (first.is("ALTER")) {
      Alter();
    } else if (first.is("DROP")) {
      Drop();
    } else {
      Fail(ErrorNumber::SyntaxError,
           QStringLiteral("无效的 SQL语句；期待 'DELETE'、'INSERT'、'PROCEDURE'、'SELECT'、或 'UPDATE'。"));
    }
    if (Peek().kind == K::Semicolon) Next();
    if (Peek().kind != K::End) SyntaxError();
    return std::move(out_);
  }

private:
  const JetToken& Peek(size_t ahead = 0) const {
    const size_t i = std::min(pos_ + ahead, tokens_.size() - 1);
    return tokens_[i];
  }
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

  // A plain name: a bracketed name or a word that is not reserved.
  QString PlainName() {
    const JetToken& t = Peek();
    if (t.kind == K::Name || (t.kind == K::Word && !IsReserved(t)) || t.kind == K::String) return Next().text;
    SyntaxError();
  }

  QString AttachmentAlias(const QString& reference) {
    const QString path = DatabasePathOf(reference);
    if (path.isEmpty()) SyntaxError();
    for (const JetAttachment& a : out_.attachments)
      if (a.path == path) return a.alias;
    out_.attachments.push_back({QStringLiteral("jet_ext%1").arg(out_.attachments.size() + 1), path});
    return out_.attachments.back().alias;
  }

  // A table named as the target of a statement: name, [db].name or name IN 'db'.
  // Returns the SQLite text and fills `table`/`schema`.
  QString TargetTable(QString* table, QString* schema) {
    const JetToken first = Next();
    if (first.kind != K::Name && !(first.kind == K::Word && !IsReserved(first))) SyntaxError();
    *schema = QStringLiteral("main");
    *table = first.text;
    if (Peek().kind == K::Dot && first.kind == K::Name && IsDatabaseReference(first.text)) {
      Next();
      *schema = AttachmentAlias(first.text);
      *table = PlainName();
    } else if (Peek().is("IN") && Peek(1).kind == K::String) {
      Next();
      *schema = AttachmentAlias(Next().text);
    }
    return (*schema == QLatin1String("main") ? QString() : *schema + QLatin1Char('.')) + Ident(*table);
  }

  // ---- expressions ----

  static int BinaryPrecedence(const JetToken& t, const JetToken& after) {
    if (t.kind == K::Op) {
      const QString& op = t.text;
      if (op == QLatin1String("^")) return 11;
      if (op == QLatin1String("*") || op == QLatin1String("/")) return 9;
      if (op == QLatin1String("\\")) return 8;
      if (op == QLatin1String("+") || op == QLatin1String("-")) return 6;
      if (op == QLatin1String("&")) return 5;
      if (op == QLatin1String("=") || op == QLatin1String("<>") || op == QLatin1String("<") ||
          op == QLatin1String(">") || op == QLatin1String("<=") || op == QLatin1String(">="))
        return 4;
      return -1;
    }
    if (t.is("MOD")) return 7;
    if (t.is("LIKE") || t.is("IS") || t.is("IN") || t.is("BETWEEN")) return 4;
    if (t.is("NOT") && (after.is("LIKE") || after.is("IN") || after.is("BETWEEN"))) return 4;
    if (t.is("AND")) return 2;
    if (t.is("OR") || t.is("XOR") || t.is("EQV") || t.is("IMP")) return 1;
    return -1;
  }

  QString Expr(int minPrec, const AliasScope* scope = nullptr) {
    QString left = Prefix(scope);
    for (;;) {
      const int prec = BinaryPrecedence(Peek(), Peek(1));
      if (prec < 0 || prec < minPrec) break;
      const JetToken op = Next();
      const QString name = op.text.toUpper();
      if (name == QLatin1String("OR")) {
        left = QStringLiteral("(%1 OR %2)").arg(left, Expr(2, scope));
      } else if (name == QLatin1String("XOR")) {
        left = QStringLiteral("((%1 <> 0) <> (%2 <> 0))").arg(left, Expr(2, scope));
      } else if (name == QLatin1String("EQV")) {
        left = QStringLiteral("((%1 <> 0) = (%2 <> 0))").arg(left, Expr(2, scope));
      } else if (name == QLatin1String("IMP")) {
        left = QStringLiteral("(NOT (%1 <> 0) OR (%2 <> 0))").arg(left, Expr(2, scope));
      } else if (name == QLatin1String("AND")) {
        left = QStringLiteral("(%1 AND %2)").arg(left, Expr(3, scope));
      } else if (name == QLatin1String("NOT") || name == QLatin1String("LIKE") || name == QLatin1String("IN") ||
                 name == QLatin1String("BETWEEN")) {
        const bool negated = name == QLatin1String("NOT");
        const QString what = negated ? Next().text.toUpper() : name;
        QString result;
        if (what == QLatin1String("LIKE")) {
          result = QStringLiteral("jet_like(%1, %2)").arg(left, Expr(5, scope));
        } else if (what == QLatin1String("IN")) {
          result = QStringLiteral("(%1 IN %2)").arg(left, Parenthesized(scope));
        } else {
          const QString low = Expr(5, scope);
          ExpectWord("AND");
          result = QStringLiteral("(%1 BETWEEN %2 AND %3)").arg(left, low, Expr(5, scope));
        }
        left = negated ? QStringLiteral("(NOT %1)").arg(result) : result;
      } else if (name == QLatin1String("IS")) {
        const bool negated = AcceptWord("NOT");
        ExpectWord("NULL");
        left = QStringLiteral("(%1 IS %2NULL)").arg(left, negated ? QStringLiteral("NOT ") : QString());
      } else if (op.kind == K::Op && prec == 4) {
        left = QStringLiteral("(%1 %2 %3)").arg(left, op.text, Expr(5, scope));
      } else if (op.text == QLatin1String("&")) {
        left = QStringLiteral("jet_concat(%1, %2)").arg(left, Expr(6, scope));
      } else if (op.text == QLatin1String("+")) {
        left = QStringLiteral("jet_add(%1, %2)").arg(left, Expr(7, scope));
      } else if (op.text == QLatin1String("-")) {
        left = QStringLiteral("jet_subtract(%1, %2)").arg(left, Expr(7, scope));
      } else if (name == QLatin1String("MOD")) {
        left = QStringLiteral("jet_mod(%1, %2)").arg(left, Expr(8, scope));
      } else if (op.text == QLatin1String("\\")) {
        left = QStringLiteral("jet_intdiv(%1, %2)").arg(left, Expr(9, scope));
      } else if (op.text == QLatin1String("*")) {
        left = QStringLiteral("(%1 * %2)").arg(left, Expr(10, scope));
      } else if (op.text == QLatin1String("/")) {
        left = QStringLiteral("jet_divide(%1, %2)").arg(left, Expr(10, scope));
      } else {  // ^
        left = QStringLiteral("power(%1, %2)").arg(left, Expr(12, scope));
      }
    }
    return left;
  }

  QString Prefix(const AliasScope* scope) {
    if (Peek().is("NOT")) {
      Next();
      return QStringLiteral("(NOT %1)").arg(Expr(3, scope));
    }
    if (IsOp("-")) {
      Next();
      return QStringLiteral("(-%1)").arg(Expr(10, scope));
    }
    if (IsOp("+")) {
      Next();
      return Expr(10, scope);
    }
    return Primary(scope);
  }

  QString Primary(const AliasScope* scope) {
    const JetToken& t = Peek();
    switch (t.kind) {
      case K::Number: return Next().text;
      case K::String: return Literal(Next().text);
      case K::Date: {
        const QString text = JetDateLiteralToText(Next().text);
        if (text.isEmpty()) SyntaxError();
        return Literal(text);
      }
      case K::LParen: return Parenthesized(scope);
      case K::Op:
        if (t.text == QLatin1String("*")) {
          Next();
          return QStringLiteral("*");
        }
        SyntaxError();
      case K::Word:
        if (t.is("TRUE")) return Next(), QStringLiteral("-1");
        if (t.is("FALSE")) return Next(), QStringLiteral("0");
        if (t.is("NULL")) return Next(), QStringLiteral("NULL");
        if (t.is("EXISTS")) {
          Next();
          return QStringLiteral("EXISTS ") + Parenthesized(scope);
        }
        if (Peek(1).kind == K::LParen && !t.is("IN")) return FunctionCall(scope);
        if (IsReserved(t)) SyntaxError();
        return QualifiedName(scope);
      case K::Name: return QualifiedName(scope);
      default: SyntaxError();
    }
  }

  QString FunctionCall(const AliasScope* scope) {
    const QString name = Next().text;
    Expect(K::LParen);
    QStringList args;
    if (Peek().kind != K::RParen) {
      if (IsOp("*") && Peek(1).kind == K::RParen) {
        Next();
        args << QStringLiteral("*");
      } else {
        const bool distinct = AcceptWord("DISTINCT");
        do {
          args << Expr(0, scope);
        } while (Peek().kind == K::Comma && (Next(), true));
        if (distinct) args.front().prepend(QStringLiteral("DISTINCT "));
      }
    }
    Expect(K::RParen);
    return SqlFunctionName(name) + QLatin1Char('(') + args.join(QStringLiteral(", ")) + QLatin1Char(')');
  }

  QString QualifiedName(const AliasScope* scope) {
    const JetToken first = Next();
    if (Peek().kind != K::Dot) {
      if (scope) {
        if (const QString* expr = scope->find(first.text)) return QLatin1Char('(') + *expr + QLatin1Char(')');
      }
      return Ident(first.text);
    }
    QString text;
    if (first.kind == K::Name && IsDatabaseReference(first.text)) {
      text = AttachmentAlias(first.text);
    } else {
      text = Ident(first.text);
    }
    while (Peek().kind == K::Dot) {
      Next();
      if (IsOp("*")) {
        Next();
        return text + QStringLiteral(".*");
      }
      text += QLatin1Char('.') + Ident(PlainName());
    }
    return text;
  }

  // "( … )": a subquery, a parenthesised join of the FROM clause, or an expression list.
  QString Parenthesized(const AliasScope* scope, bool inFrom = false) {
    Expect(K::LParen);
    QString inner;
    if (Peek().is("SELECT")) {
      inner = Select(false, false);
    } else if (inFrom) {
      inner = Clauses(true);
    } else {
      QStringList items;
      if (Peek().kind != K::RParen) {
        do {
          items << Expr(0, scope);
        } while (Peek().kind == K::Comma && (Next(), true));
      }
      inner = items.join(QStringLiteral(", "));
    }
    Expect(K::RParen);
    return QLatin1Char('(') + inner + QLatin1Char(')');
  }

  // ---- SELECT ----

  QString Select(bool topLevel, bool inCompound) {
    ExpectWord("SELECT");
    QString sql = QStringLiteral("SELECT");
    if (AcceptWord("DISTINCT")) sql += QStringLiteral(" DISTINCT");
    else if (!AcceptWord("DISTINCTROW")) AcceptWord("ALL");
    QString limit;
    if (AcceptWord("TOP")) {
      if (Peek().kind != K::Number) SyntaxError();
      limit = Next().text;
      if (Peek().is("PERCENT"))
        Fail(ErrorNumber::NotSupported, QStringLiteral("不支持 TOP … PERCENT。"));
    }
    AliasScope scope;
    QStringList items;
    do {
      if (IsOp("*")) {
        Next();
        items << QStringLiteral("*");
        continue;
      }
      const QString expr = Expr(0, &scope);
      if (AcceptWord("AS")) {
        const QString alias = PlainName();
        items << expr + QStringLiteral(" AS ") + Ident(alias);
        scope.aliases.emplace_back(alias.toLower(), expr);
      } else {
        items << expr;
      }
    } while (Peek().kind == K::Comma && (Next(), true));
    sql += QLatin1Char(' ') + items.join(QStringLiteral(", "));
    if (AcceptWord("INTO")) {
      if (!topLevel) SyntaxError();
      out_.kind = JetStatement::MakeTable;
      TargetTable(&out_.table, &out_.tableSchema);
    }
    sql += Clauses(false);
    if (!limit.isEmpty()) {
      const bool compound = inCompound || Peek().is("UNION");
      sql = compound ? QStringLiteral("SELECT * FROM (%1 LIMIT %2)").arg(sql, limit) : sql + QStringLiteral(" LIMIT ") + limit;
    }
    if (AcceptWord("UNION")) {
      sql += AcceptWord("ALL") ? QStringLiteral(" UNION ALL ") : QStringLiteral(" UNION ");
      sql += Select(false, true);
    }
    return sql;
  }

  // The clauses after the select list (or inside a parenthesised join), up to
  // the end, a closing parenthesis or UNION.
  QString Clauses(bool insideParens) {
    QString sql;
    bool inOrderBy = false;
    bool inFrom = insideParens;
    for (;;) {
      const JetToken& t = Peek();
      if (t.kind == K::End || t.kind == K::RParen || t.kind == K::Semicolon || t.is("UNION")) break;
      if (t.kind == K::Comma) {
        Next();
        sql += QLatin1Char(',');
        continue;
      }
      if (t.kind == K::LParen && inFrom) {
        sql += QLatin1Char(' ') + Parenthesized(nullptr, true);
        continue;
      }
      if (t.kind == K::Word && !(Peek(1).kind == K::LParen && (t.is("LEFT") || t.is("RIGHT")))) {
        const QString word = t.text.toUpper();
        static const QSet<QString> clauseWords = {"FROM", "WHERE", "GROUP", "BY", "HAVING", "ORDER", "ASC",
                                                  "DESC", "ON", "JOIN", "INNER", "LEFT", "RIGHT", "OUTER", "CROSS"};
        if (clauseWords.contains(word)) {
          Next();
          if (word == QLatin1String("ORDER")) inOrderBy = true;
          else if (word != QLatin1String("BY") && word != QLatin1String("ASC") && word != QLatin1String("DESC"))
            inOrderBy = false;
          if (word == QLatin1String("FROM") || word == QLatin1String("JOIN")) inFrom = true;
          else if (word != QLatin1String("INNER") && word != QLatin1String("LEFT") && word != QLatin1String("RIGHT") &&
                   word != QLatin1String("OUTER") && word != QLatin1String("CROSS"))
            inFrom = false;
          sql += QLatin1Char(' ') + word;
          const K following = Peek().kind;
          const bool needsOperand = word != QLatin1String("ASC") && word != QLatin1String("DESC");
          if (needsOperand && (following == K::End || following == K::RParen || following == K::Semicolon))
            SyntaxError();
          continue;
        }
        if (word == QLatin1String("AS")) {
          Next();
          sql += QStringLiteral(" AS ") + Ident(PlainName());
          continue;
        }
      }
      const bool numberTerm = t.kind == K::Number;
      QString expr = Expr(0);
      if (inOrderBy && !numberTerm) expr += QStringLiteral(" COLLATE ") + QLatin1String(kTextCollation);
      sql += QLatin1Char(' ') + expr;
    }
    return sql;
  }

  // ---- data changes ----

  void Insert() {
    ExpectWord("INSERT");
    ExpectWord("INTO");
    const QString target = TargetTable(&out_.table, &out_.tableSchema);
    QString columns;
    if (Peek().kind == K::LParen) {
      Next();
      QStringList names;
      do {
        names << Ident(PlainName());
      } while (Peek().kind == K::Comma && (Next(), true));
      Expect(K::RParen);
      columns = QStringLiteral(" (") + names.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    out_.kind = JetStatement::Command;
    if (Peek().is("SELECT")) {
      const QString select = Select(false, false);
      if (columns.isEmpty()) {
        out_.kind = JetStatement::InsertByName;
        out_.sql = select;
      } else {
        out_.sql = QStringLiteral("INSERT INTO ") + target + columns + QLatin1Char(' ') + select;
      }
      return;
    }
    ExpectWord("VALUES");
    out_.sql = QStringLiteral("INSERT INTO ") + target + columns + QStringLiteral(" VALUES ") + Parenthesized(nullptr);
  }

  void Update() {
    ExpectWord("UPDATE");
    QString table, schema;
    const QString target = TargetTable(&table, &schema);
    ExpectWord("SET");
    QStringList assignments;
    do {
      QString column = PlainName();
      while (Peek().kind == K::Dot) {  // t.column: SQLite takes the bare column
        Next();
        column = PlainName();
      }
      if (!IsOp("=")) SyntaxError();
      Next();
      assignments << Ident(column) + QStringLiteral(" = ") + Expr(0);
    } while (Peek().kind == K::Comma && (Next(), true));
    out_.kind = JetStatement::Command;
    out_.sql = QStringLiteral("UPDATE ") + target + QStringLiteral(" SET ") + assignments.join(QStringLiteral(", ")) +
               Clauses(false);
  }

  void Delete() {
    ExpectWord("DELETE");
    // DELETE *, DELETE t.*: the rows go whole anyway.
    if (IsOp("*")) {
      Next();
    } else if (!Peek().is("FROM")) {
      PlainName();
      Expect(K::Dot);
      if (!IsOp("*")) SyntaxError();
      Next();
    }
    ExpectWord("FROM");
    QString table, schema;
    const QString target = TargetTable(&table, &schema);
    out_.kind = JetStatement::Command;
    out_.sql = QStringLiteral("DELETE FROM ") + target + Clauses(false);
  }

  // ---- definitions ----

  QStringList NameList() {
    Expect(K::LParen);
    QStringList names;
    do {
      names << PlainName();
      AcceptWord("ASC") || AcceptWord("DESC");
    } while (Peek().kind == K::Comma && (Next(), true));
    Expect(K::RParen);
    return names;
  }

public:
  static QString IdentList(const QStringList& names) {
    QStringList quoted;
    for (const QString& n : names) quoted << Ident(n);
    return quoted.join(QStringLiteral(", "));
  }

private:

  // REFERENCES t [(cols)] [ON UPDATE CASCADE] [ON DELETE CASCADE]: fills the SQLite text.
  void References(QString* target, QString* actions) {
    ExpectWord("REFERENCES");
    const QString table = PlainName();
    *target = Ident(table);
    if (Peek().kind == K::LParen) *target += QStringLiteral(" (") + IdentList(NameList()) + QLatin1Char(')');
    while (Peek().is("ON")) {
      Next();
      const QString event = Next().text.toUpper();
      if (event != QLatin1String("UPDATE") && event != QLatin1String("DELETE")) SyntaxError();
      QString action = Next().text.toUpper();
      if (action == QLatin1String("SET")) action += QLatin1Char(' ') + Next().text.toUpper();
      else if (action == QLatin1String("NO")) action += QLatin1Char(' ') + Next().text.toUpper();
      *actions += QStringLiteral(" ON %1 %2").arg(event, action);
    }
  }

  JetColumnDef ColumnDef() {
    JetColumnDef def;
    def.name = PlainName();
    const JetToken typeToken = Next();
    if (typeToken.kind != K::Word) SyntaxError();
    QString typeName = typeToken.text;
    if (Peek().kind == K::Word && (typeToken.is("DOUBLE") && Peek().is("PRECISION"))) typeName += QLatin1Char(' ') + Next().text;
    int size = -1, scale = -1;
    if (Peek().kind == K::LParen) {
      Next();
      size = Next().text.toInt();
      if (Peek().kind == K::Comma) {
        Next();
        scale = Next().text.toInt();
      }
      Expect(K::RParen);
    }
    const ColumnType type = JetColumnType(typeName, size, scale);
    if (!type.valid) SyntaxError();
    QString constraints;
    for (;;) {
      if (AcceptWord("NOT")) {
        ExpectWord("NULL");
        constraints += QStringLiteral(" NOT NULL");
      } else if (AcceptWord("NULL")) {
      } else if (AcceptWord("DEFAULT")) {
        constraints += QStringLiteral(" DEFAULT (") + Expr(5) + QLatin1Char(')');
      } else if (AcceptWord("PRIMARY")) {
        ExpectWord("KEY");
        def.primaryKey = true;
      } else if (AcceptWord("UNIQUE")) {
        constraints += QStringLiteral(" UNIQUE");
      } else if (AcceptWord("CONSTRAINT")) {
        PlainName();
      } else if (Peek().is("REFERENCES")) {
        QString target, actions;
        References(&target, &actions);
        constraints += QStringLiteral(" REFERENCES ") + target + actions;
      } else if (AcceptWord("WITH")) {
        Next();  // COMPRESSION / COMP: Unicode compression, nothing to do here
      } else {
        break;
      }
    }
    def.declaration = SqliteDeclaration(type, true);
    if (type.counter) def.primaryKey = false;  // already the key
    else if (def.primaryKey) constraints += QStringLiteral(" PRIMARY KEY");
    def.declaration += constraints;
    return def;
  }

  void Create() {
    ExpectWord("CREATE");
    const bool unique = AcceptWord("UNIQUE");
    if (AcceptWord("INDEX")) {
      const QString index = PlainName();
      ExpectWord("ON");
      QString table, schema;
      const QString target = TargetTable(&table, &schema);
      const QStringList columns = NameList();
      bool primary = false;
      if (AcceptWord("WITH")) {
        while (Peek().kind == K::Word) primary |= Next().is("PRIMARY");
      }
      out_.kind = JetStatement::Command;
      out_.sql = QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                     .arg(unique || primary ? QStringLiteral("UNIQUE ") : QString(), Ident(index), target,
                          IdentList(columns));
      return;
    }
    if (unique) SyntaxError();
    ExpectWord("TABLE");
    const QString target = TargetTable(&out_.table, &out_.tableSchema);
    Expect(K::LParen);
    std::vector<JetColumnDef> columns;
    QStringList tableConstraints;
    QStringList primaryKey;
    do {
      if (Peek().is("CONSTRAINT") || Peek().is("PRIMARY") || Peek().is("UNIQUE") || Peek().is("FOREIGN")) {
        if (AcceptWord("CONSTRAINT")) PlainName();
        if (AcceptWord("PRIMARY")) {
          ExpectWord("KEY");
          primaryKey = NameList();
        } else if (AcceptWord("UNIQUE")) {
          tableConstraints << QStringLiteral("UNIQUE (") + IdentList(NameList()) + QLatin1Char(')');
        } else {
          ExpectWord("FOREIGN");
          ExpectWord("KEY");
          const QStringList cols = NameList();
          QString target2, actions;
          References(&target2, &actions);
          tableConstraints << QStringLiteral("FOREIGN KEY (") + IdentList(cols) + QStringLiteral(") REFERENCES ") +
                                  target2 + actions;
        }
      } else {
        columns.push_back(ColumnDef());
      }
    } while (Peek().kind == K::Comma && (Next(), true));
    Expect(K::RParen);
    out_.kind = JetStatement::CreateTable;
    out_.sql = data::CreateTableSql(target, columns, primaryKey, tableConstraints);
  }

  void Alter() {
    ExpectWord("ALTER");
    ExpectWord("TABLE");
    TargetTable(&out_.table, &out_.tableSchema);
    out_.kind = JetStatement::AlterTable;
    JetAlterAction action;
    if (AcceptWord("ADD")) {
      if (Peek().is("CONSTRAINT") || Peek().is("PRIMARY") || Peek().is("UNIQUE") || Peek().is("FOREIGN")) {
        action.kind = JetAlterAction::AddConstraint;
        if (AcceptWord("CONSTRAINT")) action.constraintName = PlainName();
        if (AcceptWord("PRIMARY")) {
          ExpectWord("KEY");
          action.constraintType = QStringLiteral("PRIMARY KEY");
          action.names = NameList();
        } else if (AcceptWord("UNIQUE")) {
          action.constraintType = QStringLiteral("UNIQUE");
          action.names = NameList();
        } else {
          ExpectWord("FOREIGN");
          ExpectWord("KEY");
          action.constraintType = QStringLiteral("FOREIGN KEY");
          action.names = NameList();
          References(&action.references, &action.referenceActions);
        }
      } else {
        action.kind = JetAlterAction::AddColumns;
        do {
          AcceptWord("COLUMN");
          action.columns.push_back(ColumnDef());
        } while (Peek().kind == K::Comma && (Next(), true));
      }
    } else if (AcceptWord("DROP")) {
      if (AcceptWord("CONSTRAINT")) {
        action.kind = JetAlterAction::DropConstraint;
        action.constraintName = PlainName();
      } else {
        action.kind = JetAlterAction::DropColumns;
        do {
          AcceptWord("COLUMN");
          action.names << PlainName();
        } while (Peek().kind == K::Comma && (Next(), true));
      }
    } else if (AcceptWord("ALTER")) {
      AcceptWord("COLUMN");
      action.kind = JetAlterAction::AlterColumn;
      action.columns.push_back(ColumnDef());
    } else {
      SyntaxError();
    }
    out_.alterActions.push_back(std::move(action));
  }

  void Drop() {
    ExpectWord("DROP");
    if (AcceptWord("INDEX")) {
      const QString index = PlainName();
      if (AcceptWord("ON")) PlainName();
      out_.kind = JetStatement::Command;
      out_.sql = QStringLiteral("DROP INDEX ") + Ident(index);
      return;
    }
    ExpectWord("TABLE");
    const QString target = TargetTable(&out_.table, &out_.tableSchema);
    out_.kind = JetStatement::DropTable;
    out_.sql = QStringLiteral("DROP TABLE ") + target;
  }

  const QString source_;
  std::vector<JetToken> tokens_;
  size_t pos_ = 0;
  JetStatement out_;

};

}  // namespace

JetStatement TranslateJet(const QString& jetSql) { return Translator(jetSql).Run(); }

QString TranslateJetText(const QString& jetSql) { return TranslateJet(jetSql).sql; }

QString SqliteIdent(const QString& name) { return Ident(name); }

QString CreateTableSql(const QString& target, const std::vector<JetColumnDef>& columns, const QStringList& primaryKey,
                     const QStringList& constraints) {
  QStringList parts;
  QString counter;
  for (const JetColumnDef& c : columns) {
    if (c.declaration.startsWith(QLatin1String("INTEGER PRIMARY KEY AUTOINCREMENT"))) {
      if (!counter.isEmpty()) Fail(ErrorNumber::SyntaxError, QStringLiteral("一个表只能有一个自动编号字段。"));
      counter = c.name;
    }
  }
  for (const JetColumnDef& c : columns) {
    QString decl = c.declaration;
    // SQLite numbers rows by the counter, so any other key is kept as a unique constraint.
    if (!counter.isEmpty() && c.primaryKey) decl.replace(QLatin1String(" PRIMARY KEY"), QLatin1String(" UNIQUE"));
    parts << Ident(c.name) + QLatin1Char(' ') + decl;
  }
  if (!primaryKey.isEmpty()) {
    if (counter.isEmpty()) {
      parts << QStringLiteral("PRIMARY KEY (") + Translator::IdentList(primaryKey) + QLatin1Char(')');
    } else if (!(primaryKey.size() == 1 && primaryKey.front().compare(counter, Qt::CaseInsensitive) == 0)) {
      parts << QStringLiteral("UNIQUE (") + Translator::IdentList(primaryKey) + QLatin1Char(')');
    }
  }
  parts << constraints;
  return QStringLiteral("CREATE TABLE ") + target + QStringLiteral(" (") + parts.join(QStringLiteral(", ")) +
         QLatin1Char(')');
}


QString SqlFunctionName(const QString& vbName) {
  static const QSet<QString> aggregates = {"COUNT", "SUM", "AVG", "MIN", "MAX"};
  const QString upper = vbName.toUpper();
  if (aggregates.contains(upper)) return upper;
  if (upper == QLatin1String("FIRST") || upper == QLatin1String("LAST") || upper == QLatin1String("STDEV") ||
      upper == QLatin1String("VAR"))
    return QStringLiteral("jet_") + vbName.toLower();
  return QStringLiteral("vb_") + vbName.toLower();
}

QString JetDateLiteralToText(const QString& literal) {
  static const QRegularExpression form(QStringLiteral(
      R"(^\s*(?:(\d{1,4})[-/.](\d{1,2})[-/.](\d{1,4}))?\s*(?:(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?\s*([AaPp][Mm])?)?\s*$)"));
  const QRegularExpressionMatch m = form.match(literal);
  if (!m.hasMatch() || literal.trimmed().isEmpty()) return QString();
  QDate date(1899, 12, 30);
  if (!m.captured(1).isEmpty()) {
    const int a = m.captured(1).toInt(), b = m.captured(2).toInt(), c = m.captured(3).toInt();
    // yyyy-mm-dd, or Jet's m/d/yyyy.
    date = m.captured(1).size() == 4 ? QDate(a, b, c) : QDate(c < 100 ? (c < 30 ? 2000 + c : 1900 + c) : c, a, b);
    if (!date.isValid()) return QString();
  }
  if (m.captured(4).isEmpty()) return date.toString(QStringLiteral("yyyy-MM-dd"));
  int hour = m.captured(4).toInt();
  const QString ampm = m.captured(7).toUpper();
  if (ampm == QLatin1String("PM") && hour < 12) hour += 12;
  if (ampm == QLatin1String("AM") && hour == 12) hour = 0;
  const QTime time(hour, m.captured(5).toInt(), m.captured(6).toInt());
  if (!time.isValid()) return QString();
  return date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm:ss"));
}

}  // namespace data
