#include "platform/data/jet_translator.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include <QTime>

#include "platform/data/jet_parser.h"
#include "platform/data/jet_types.h"

namespace data {

namespace jet_sql {

bool IsTextExpression(const QString& sql) {
  static const QRegularExpression text(QStringLiteral(
      "^('|vb_(format|formatnumber|formatcurrency|formatpercent|formatdatetime|cstr|str|left|right|mid|trim|ltrim|"
      "rtrim|ucase|lcase|replace|space|string|chr|chrw|hex|oct|monthname|weekdayname)\\(|jet_concat\\()"));
  return text.match(sql).hasMatch();
}

JetStatement JetParser::Run() {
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

QString JetParser::Select(bool topLevel, bool inCompound) {
  ExpectWord("SELECT");
  QString sql = QStringLiteral("SELECT");
  if (AcceptWord("DISTINCT")) sql += QStringLiteral(" DISTINCT");
  else if (!AcceptWord("DISTINCTROW")) AcceptWord("ALL");
  QString limit;
  const bool distinct = sql.endsWith(QLatin1String("DISTINCT"));
  if (AcceptWord("TOP")) {
    if (Peek().kind != K::Number) SyntaxError();
    limit = Next().text;
    if (Peek().is("PERCENT"))
      Fail(ErrorNumber::NotSupported, QStringLiteral("不支持 TOP … PERCENT。"));
  }
  AliasScope scope;
  QStringList items;
  std::vector<bool> textColumns;
  bool star = false;
  do {
    if (IsOp("*") || (Peek(1).kind == K::Dot && IsOp("*", 2))) {
      star = true;
    }
    if (IsOp("*")) {
      Next();
      items << QStringLiteral("*");
      continue;
    }
    QString expr = Expr(0, &scope);
    // A truth value shown as a column reads -1 or 0 in Jet; SQLite gives 1 or 0.
    if (boolean_) expr = QStringLiteral("(-%1)").arg(expr);
    textColumns.push_back(IsTextExpression(expr));
    if (AcceptWord("AS")) {
      const QString alias = PlainName();
      items << expr + QStringLiteral(" AS ") + Ident(alias);
      scope.aliases.emplace_back(alias.toLower(), expr);
    } else {
      items << expr;
    }
  } while (Peek().kind == K::Comma && (Next(), true));
  sql += QLatin1Char(' ') + items.join(QStringLiteral(", "));
  if (topLevel) out_.textColumns = star ? std::vector<bool>() : textColumns;
  if (AcceptWord("INTO")) {
    if (!topLevel) SyntaxError();
    out_.kind = JetStatement::MakeTable;
    TargetTable(&out_.table, &out_.tableSchema);
  }
  const QString head = sql;
  const QString clauses = Clauses(false, &scope, inCompound);
  sql += clauses;
  if (!limit.isEmpty()) {
    const bool compound = inCompound || Peek().is("UNION");
    if (topLevel && !compound && !distinct && out_.kind == JetStatement::Query && orderAt_ >= 0 && !orderByNumber_) {
      // TOP n of an ordered query also gives the rows tied with the n-th: those ranked n or better.
      const QString order = clauses.mid(orderAt_ + qsizetype(strlen(" ORDER BY ")));
      sql = QStringLiteral("SELECT * FROM (%1, RANK() OVER (ORDER BY %2) AS vd_private_rank%3) "
                           "WHERE vd_private_rank <= %4 ORDER BY vd_private_rank")
                .arg(head, order, clauses.left(orderAt_), limit);
      out_.hiddenColumns = 1;
    } else {
      sql = compound ? QStringLiteral("SELECT * FROM (%1 LIMIT %2)").arg(sql, limit) : sql + QStringLiteral(" LIMIT ") + limit;
    }
  }
  if (AcceptWord("UNION")) {
    sql += AcceptWord("ALL") ? QStringLiteral(" UNION ALL ") : QStringLiteral(" UNION ");
    sql += Select(false, true);
  }
  return sql;
}

// The clauses after the select list (or inside a parenthesised join), up to
// the end, a closing parenthesis or UNION.
namespace {

// Whether a translated term names a column and nothing else: "a" or "t"."a". `alone` gets the
// name of the first form, unquoted (empty for the second).
bool IsColumnName(const QString& sql, QString* alone) {
  static const QRegularExpression name(QStringLiteral(R"re(^"((?:[^"]|"")+)"(\."(?:[^"]|"")+")?$)re"));
  const QRegularExpressionMatch match = name.match(sql);
  if (!match.hasMatch()) return false;
  *alone = match.captured(2).isEmpty() ? match.captured(1).replace(QStringLiteral("\"\""), QStringLiteral("\"")) : QString();
  return true;
}

}  // namespace

QString JetParser::Clauses(bool insideParens, const AliasScope* selectList, bool compound) {
  QString sql;
  bool inOrderBy = false;
  bool inFrom = insideParens;
  bool fromTablesOnly = true;  // no derived table or bracketed join in FROM
  qsizetype orderAt = -1;
  bool orderByNumber = false;
  for (;;) {
    const JetToken& t = Peek();
    if (t.kind == K::End || t.kind == K::RParen || t.kind == K::Semicolon || t.is("UNION")) break;
    if (t.kind == K::Comma) {
      Next();
      sql += QLatin1Char(',');
      continue;
    }
    if (t.kind == K::LParen && inFrom) {
      fromTablesOnly = false;
      sql += QLatin1Char(' ') + Parenthesized(nullptr, true);
      continue;
    }
    if (t.kind == K::Word && !(Peek(1).kind == K::LParen && (t.is("LEFT") || t.is("RIGHT")))) {
      const QString word = t.text.toUpper();
      static const QSet<QString> clauseWords = {"FROM", "WHERE", "GROUP", "BY", "HAVING", "ORDER", "ASC",
                                                "DESC", "ON", "JOIN", "INNER", "LEFT", "RIGHT", "OUTER", "CROSS"};
      if (clauseWords.contains(word)) {
        Next();
        if (word == QLatin1String("ORDER")) {
          inOrderBy = true;
          orderAt = sql.size();
        }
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
    if (inOrderBy && numberTerm) orderByNumber = true;
    QString expr = Expr(0);
    // Texts sort as Jet sorts them, by the program's collation. A column of a table named alone
    // already sorts so when it holds text (text columns are declared with it), and other columns
    // hold numbers and dates in the stored form, which sort alike either way: left as it is, the
    // term can be served by an index in that order instead of a sort. A name that may stand for
    // a computed column (a select-list alias, a column of a derived table or of a UNION) keeps
    // the collation.
    QString alone;
    const bool tableColumn = inOrderBy && selectList && !compound && fromTablesOnly && IsColumnName(expr, &alone) &&
                             !(!alone.isEmpty() && selectList->find(alone));
    if (inOrderBy && !numberTerm && !tableColumn) expr += QStringLiteral(" COLLATE ") + QLatin1String(kTextCollation);
    sql += QLatin1Char(' ') + expr;
  }
  orderAt_ = orderAt;
  orderByNumber_ = orderByNumber;
  return sql;
}

void JetParser::Insert() {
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

void JetParser::Update() {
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

void JetParser::Delete() {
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

}  // namespace jet_sql

using jet_sql::Ident;
using jet_sql::JetParser;

JetStatement TranslateJet(const QString& jetSql, const FloatColumns* floats) { return JetParser(jetSql, floats).Run(); }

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
      parts << QStringLiteral("PRIMARY KEY (") + JetParser::IdentList(primaryKey) + QLatin1Char(')');
    } else if (!(primaryKey.size() == 1 && primaryKey.front().compare(counter, Qt::CaseInsensitive) == 0)) {
      parts << QStringLiteral("UNIQUE (") + JetParser::IdentList(primaryKey) + QLatin1Char(')');
    }
  }
  parts << constraints;
  return QStringLiteral("CREATE TABLE ") + target + QStringLiteral(" (") + parts.join(QStringLiteral(", ")) +
         QLatin1Char(')');
}


QString SqlFunctionName(const QString& vbName) {
  static const QSet<QString> aggregates = {"COUNT", "AVG", "MIN", "MAX"};
  const QString upper = vbName.toUpper();
  if (aggregates.contains(upper)) return upper;
  if (upper == QLatin1String("SUM")) return QStringLiteral("jet_sum");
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

