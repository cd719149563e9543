// Jet expressions, names and tables, translated for SQLite.

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "platform/data/jet_parser.h"

namespace data::jet_sql {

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

// A plain name: a bracketed name or a word that is not reserved.
QString JetParser::PlainName() {
  const JetToken& t = Peek();
  if (t.kind == K::Name || (t.kind == K::Word && !IsReserved(t)) || t.kind == K::String) return Next().text;
  SyntaxError();
}

QString JetParser::AttachmentAlias(const QString& reference) {
  const QString path = DatabasePathOf(reference);
  if (path.isEmpty()) SyntaxError();
  for (const JetAttachment& a : out_.attachments)
    if (a.path == path) return a.alias;
  out_.attachments.push_back({QStringLiteral("jet_ext%1").arg(out_.attachments.size() + 1), path});
  return out_.attachments.back().alias;
}

// A table named as the target of a statement: name, [db].name or name IN 'db'.
// Returns the SQLite text and fills `table`/`schema`.
QString JetParser::TargetTable(QString* table, QString* schema) {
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

QString NumericBeside(const QString& literal, const QString& other) {
  static const QRegularExpression number(QStringLiteral("^'\\s*(-?[0-9]+(\\.[0-9]+)?)\\s*'$"));
  static const QRegularExpression computed(QStringLiteral("^(vb_|jet_)[a-z_]+\\("));
  const QRegularExpressionMatch m = number.match(literal);
  if (!m.hasMatch() || !computed.match(other).hasMatch() || IsTextExpression(other)) return literal;
  return m.captured(1);
}

int JetParser::BinaryPrecedence(const JetToken& t, const JetToken& after) {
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

QString JetParser::Expr(int minPrec, const AliasScope* scope) {
  QString left = Prefix(scope);
  for (;;) {
    const int prec = BinaryPrecedence(Peek(), Peek(1));
    if (prec < 0 || prec < minPrec) break;
    const JetToken op = Next();
    const QString name = op.text.toUpper();
    const bool logical = prec <= 4;  // comparisons, LIKE, IS, IN, BETWEEN, NOT, AND, OR …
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
      const QString right = Expr(5, scope);
      left = QStringLiteral("(%1 %2 %3)").arg(NumericBeside(left, right), op.text, NumericBeside(right, left));
    } else if (op.text == QLatin1String("&")) {
      left = QStringLiteral("jet_concat(%1, %2)").arg(left, Expr(6, scope));
    } else if (op.text == QLatin1String("+") || op.text == QLatin1String("-")) {
      const Numeric leftKind = numeric_;
      const QString right = Expr(7, scope);
      const Numeric kind = SumKind(leftKind, numeric_);
      const bool add = op.text == QLatin1String("+");
      const QString function = kind == Numeric::Float ? (add ? QStringLiteral("jet_add_float") : QStringLiteral("jet_subtract_float"))
                                                      : (add ? QStringLiteral("jet_add") : QStringLiteral("jet_subtract"));
      left = function + QLatin1Char('(') + left + QStringLiteral(", ") + right + QLatin1Char(')');
      boolean_ = false;
      numeric_ = kind;
      continue;
    } else {
      // *, /, \, MOD and ^: their result is of the kind Jet gives it, as for + and -.
      const Numeric leftKind = numeric_;
      const QString what = name == QLatin1String("MOD") ? name : op.text;
      const int next = what == QLatin1String("MOD") ? 8 : what == QLatin1String("\\") ? 9 : what == QLatin1String("^") ? 12 : 10;
      const QString right = Expr(next, scope);
      if (what == QLatin1String("MOD")) left = QStringLiteral("jet_mod(%1, %2)").arg(left, right);
      else if (what == QLatin1String("\\")) left = QStringLiteral("jet_intdiv(%1, %2)").arg(left, right);
      else if (what == QLatin1String("*")) left = QStringLiteral("(%1 * %2)").arg(left, right);
      else if (what == QLatin1String("/")) left = QStringLiteral("jet_divide(%1, %2)").arg(left, right);
      else left = QStringLiteral("power(%1, %2)").arg(left, right);
      boolean_ = false;
      numeric_ = ProductKind(what, leftKind, numeric_);
      continue;
    }
    boolean_ = logical;
    numeric_ = Numeric::Other;
  }
  return left;
}

// Jet gives a quotient (/) and a power (^) as a Double whatever their operands (an account set has
// no Decimal columns), and multiplies a Double as a Double, as it adds one; a decimal literal is a
// Double, so an amount times 0.5 is one too. Of two whole literals a product is a whole literal,
// and so is a whole quotient (\, MOD). Anything else may be money (金额*2) and keeps its amounts exact.
JetParser::Numeric JetParser::ProductKind(const QString& op, Numeric a, Numeric b) {
  if (op == QLatin1String("/") || op == QLatin1String("^")) return Numeric::Float;
  if (a == Numeric::Float || b == Numeric::Float) return Numeric::Float;
  if (op == QLatin1String("*")) {
    if (a == Numeric::DecimalLiteral || b == Numeric::DecimalLiteral) return Numeric::Float;
    return SumKind(a, b);
  }
  if (a != Numeric::Other && b != Numeric::Other) return Numeric::WholeLiteral;
  return Numeric::Other;
}

// Jet adds a Double to anything as a Double; two literals, one with decimals, are Doubles too. A
// decimal literal beside a column of unknown kind stays a possible amount (金额-0.01).
JetParser::Numeric JetParser::SumKind(Numeric a, Numeric b) {
  if (a == Numeric::Float || b == Numeric::Float) return Numeric::Float;
  const bool aLiteral = a == Numeric::WholeLiteral || a == Numeric::DecimalLiteral;
  const bool bLiteral = b == Numeric::WholeLiteral || b == Numeric::DecimalLiteral;
  if (!aLiteral || !bLiteral) return Numeric::Other;
  return a == Numeric::WholeLiteral && b == Numeric::WholeLiteral ? Numeric::WholeLiteral : Numeric::Float;
}

QString JetParser::Prefix(const AliasScope* scope) {
  if (Peek().is("NOT")) {
    Next();
    const QString result = QStringLiteral("(NOT %1)").arg(Expr(3, scope));
    boolean_ = true;
    numeric_ = Numeric::Other;
    return result;
  }
  if (IsOp("-")) {
    Next();
    const QString result = QStringLiteral("(-%1)").arg(Expr(10, scope));
    boolean_ = false;
    return result;
  }
  if (IsOp("+")) {
    Next();
    const QString result = Expr(10, scope);
    boolean_ = false;
    return result;
  }
  return Primary(scope);
}

QString JetParser::Primary(const AliasScope* scope) {
  const JetToken& t = Peek();
  boolean_ = false;
  numeric_ = Numeric::Other;
  switch (t.kind) {
    case K::Number: {
      const QString number = Next().text;
      const bool whole = std::all_of(number.cbegin(), number.cend(), [](QChar c) { return c.isDigit(); });
      numeric_ = whole ? Numeric::WholeLiteral : Numeric::DecimalLiteral;
      return number;
    }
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
        const QString result = QStringLiteral("EXISTS ") + Parenthesized(scope);
        boolean_ = true;
        return result;
      }
      if (Peek(1).kind == K::LParen && !t.is("IN")) {
        const QString result = FunctionCall(scope);
        boolean_ = false;
        return result;  // FunctionCall set numeric_
      }
      if (IsReserved(t)) SyntaxError();
      return QualifiedName(scope);
    case K::Name: return QualifiedName(scope);
    default: SyntaxError();
  }
}

QString JetParser::FunctionCall(const AliasScope* scope) {
  const QString name = Next().text;
  Expect(K::LParen);
  QStringList args;
  std::vector<Numeric> kinds;  // of each argument
  if (Peek().kind != K::RParen) {
    if (IsOp("*") && Peek(1).kind == K::RParen) {
      Next();
      args << QStringLiteral("*");
    } else {
      const bool distinct = AcceptWord("DISTINCT");
      do {
        args << Expr(0, scope);
        kinds.push_back(numeric_);
      } while (Peek().kind == K::Comma && (Next(), true));
      if (distinct) args.front().prepend(QStringLiteral("DISTINCT "));
    }
  }
  Expect(K::RParen);
  const QString upper = name.toUpper();
  numeric_ = CallKind(upper, kinds);
  const bool floatSum = upper == QLatin1String("SUM") && numeric_ == Numeric::Float;
  return (floatSum ? QStringLiteral("jet_sum_float") : SqlFunctionName(name)) + QLatin1Char('(') +
         args.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// A call's result is a float where Jet gives a Double: a conversion to a float (CDbl, Val) or a
// function of floats alone (Sqr, Exp …); a function that gives back the kind of its value (Sum, Round, Int,
// Nz …) of a float; a choice (IIf, Switch, Choose) one of whose values is a float. Every other
// call may be money.
JetParser::Numeric JetParser::CallKind(const QString& upper, const std::vector<Numeric>& kinds) {
  static const QSet<QString> floats = {"CDBL", "CSNG", "VAL", "SQR", "EXP", "LOG", "SIN", "COS", "TAN", "ATN"};
  static const QSet<QString> ofValue = {"SUM", "ABS", "MIN", "MAX", "ROUND", "INT", "FIX", "NZ", "FIRST", "LAST"};
  if (floats.contains(upper)) return Numeric::Float;
  const auto floatAmong = [&](size_t first, size_t step) {
    for (size_t i = first; i < kinds.size(); i += step)
      if (kinds[i] == Numeric::Float) return true;
    return false;
  };
  bool isFloat = false;
  if (ofValue.contains(upper)) isFloat = !kinds.empty() && kinds.front() == Numeric::Float;
  else if (upper == QLatin1String("IIF")) isFloat = floatAmong(1, 1);
  else if (upper == QLatin1String("SWITCH")) isFloat = floatAmong(1, 2);
  else if (upper == QLatin1String("CHOOSE")) isFloat = floatAmong(1, 1);
  return isFloat ? Numeric::Float : Numeric::Other;
}

QString JetParser::QualifiedName(const AliasScope* scope) {
  const JetToken first = Next();
  if (Peek().kind != K::Dot) {
    if (scope) {
      if (const QString* expr = scope->find(first.text)) return QLatin1Char('(') + *expr + QLatin1Char(')');
    }
    if (floats_ && floats_->IsFloat(QString(), first.text)) numeric_ = Numeric::Float;
    return Ident(first.text);
  }
  QString text;
  const bool elsewhere = first.kind == K::Name && IsDatabaseReference(first.text);
  if (elsewhere) {
    text = AttachmentAlias(first.text);
  } else {
    text = Ident(first.text);
  }
  QStringList names{first.text};
  while (Peek().kind == K::Dot) {
    Next();
    if (IsOp("*")) {
      Next();
      return text + QStringLiteral(".*");
    }
    names << PlainName();
    text += QLatin1Char('.') + Ident(names.back());
  }
  // table.column (or alias.column) of this database; a column of another file is of unknown kind
  if (floats_ && !elsewhere && names.size() == 2 && floats_->IsFloat(names[0], names[1])) numeric_ = Numeric::Float;
  return text;
}

// "( … )": a subquery, a parenthesised join of the FROM clause, or an expression list.
QString JetParser::Parenthesized(const AliasScope* scope, bool inFrom) {
  Expect(K::LParen);
  QString inner;
  if (Peek().is("SELECT")) {
    inner = Select(false, false);
    boolean_ = false;
    numeric_ = Numeric::Other;
  } else if (inFrom) {
    inner = Clauses(true);
    boolean_ = false;
    numeric_ = Numeric::Other;
  } else {
    QStringList items;
    if (Peek().kind != K::RParen) {
      do {
        items << Expr(0, scope);
      } while (Peek().kind == K::Comma && (Next(), true));
    }
    inner = items.join(QStringLiteral(", "));
    if (items.size() != 1) {  // a single expression keeps its kind
      boolean_ = false;
      numeric_ = Numeric::Other;
    }
  }
  Expect(K::RParen);
  return QLatin1Char('(') + inner + QLatin1Char(')');
}

}  // namespace data::jet_sql
