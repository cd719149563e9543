// Jet definitions: CREATE TABLE / INDEX, ALTER TABLE and DROP.

#include "platform/data/jet_parser.h"
#include "platform/data/jet_types.h"

namespace data::jet_sql {

QStringList JetParser::NameList() {
  Expect(K::LParen);
  QStringList names;
  do {
    names << PlainName();
    AcceptWord("ASC") || AcceptWord("DESC");
  } while (Peek().kind == K::Comma && (Next(), true));
  Expect(K::RParen);
  return names;
}

QString JetParser::IdentList(const QStringList& names) {
  QStringList quoted;
  for (const QString& n : names) quoted << Ident(n);
  return quoted.join(QStringLiteral(", "));
}

// REFERENCES t [(cols)] [ON UPDATE CASCADE] [ON DELETE CASCADE]: fills the SQLite text.
void JetParser::References(QString* target, QString* actions) {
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

JetColumnDef JetParser::ColumnDef() {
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

void JetParser::Create() {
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

void JetParser::Alter() {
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

void JetParser::Drop() {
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

}  // namespace data::jet_sql
