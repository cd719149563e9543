#include "platform/data/jet_types.h"

#include <QRegularExpression>

namespace data {

int FixedSize(int adoType) {
  switch (adoType) {
    case AdoType::UnsignedTinyInt: return 1;
    case AdoType::SmallInt: return 2;
    case AdoType::Boolean: return 2;
    case AdoType::Integer:
    case AdoType::Single: return 4;
    case AdoType::Double:
    case AdoType::Currency:
    case AdoType::Date: return 8;
    case AdoType::Guid: return 16;
    case AdoType::Numeric: return 19;
    case AdoType::LongVarWChar: return 536870910;  // characters
    case AdoType::LongVarBinary: return 1073741823;
    default: return 0;
  }
}

ColumnType JetColumnType(const QString& rawName, int size, int scale) {
  const QString name = rawName.toUpper();
  ColumnType t;
  auto is = [&](std::initializer_list<const char*> names) {
    for (const char* n : names)
      if (name == QLatin1String(n)) return true;
    return false;
  };
  if (is({"TEXT", "VARCHAR", "CHAR", "CHARACTER", "STRING", "NVARCHAR", "NCHAR", "ALPHANUMERIC",
          "CHARACTER VARYING", "NATIONAL CHARACTER", "NATIONAL CHAR"})) {
    // Jet DDL: TEXT without a size is a MEMO; VARCHAR/CHAR without one is TEXT(255).
    if (size < 0 && name == QLatin1String("TEXT")) {
      t.adoType = AdoType::LongVarWChar;
    } else {
      t.adoType = AdoType::VarWChar;
      t.definedSize = size > 0 ? qMin(size, 255) : 255;
      return t;
    }
  } else if (is({"MEMO", "LONGTEXT", "LONGCHAR", "NOTE", "NTEXT"})) {
    t.adoType = AdoType::LongVarWChar;
  } else if (is({"BIT", "YESNO", "LOGICAL", "LOGICAL1", "BOOLEAN"})) {
    t.adoType = AdoType::Boolean;
  } else if (is({"BYTE", "TINYINT", "INTEGER1"})) {
    t.adoType = AdoType::UnsignedTinyInt;
  } else if (is({"SHORT", "SMALLINT", "INTEGER2"})) {
    t.adoType = AdoType::SmallInt;
  } else if (is({"LONG", "INT", "INTEGER", "INTEGER4"})) {
    t.adoType = AdoType::Integer;
  } else if (is({"COUNTER", "AUTOINCREMENT", "IDENTITY", "AUTONUMBER"})) {
    t.adoType = AdoType::Integer;
    t.counter = true;
  } else if (is({"SINGLE", "REAL", "FLOAT4", "IEEESINGLE"})) {
    t.adoType = AdoType::Single;
  } else if (is({"DOUBLE", "FLOAT", "FLOAT8", "NUMBER", "IEEEDOUBLE", "DOUBLE PRECISION"})) {
    t.adoType = AdoType::Double;
  } else if (is({"CURRENCY", "MONEY"})) {
    t.adoType = AdoType::Currency;
  } else if (is({"DATETIME", "DATE", "TIME", "TIMESTAMP"})) {
    t.adoType = AdoType::Date;
  } else if (is({"DECIMAL", "NUMERIC", "DEC"})) {
    t.adoType = AdoType::Numeric;
    t.precision = size > 0 ? size : 18;
    t.scale = scale > 0 ? scale : 0;
  } else if (is({"GUID", "UNIQUEIDENTIFIER"})) {
    t.adoType = AdoType::Guid;
  } else if (is({"BINARY", "VARBINARY", "BINARY VARYING"})) {
    t.adoType = AdoType::VarBinary;
    t.definedSize = size > 0 ? qMin(size, 510) : 510;
    return t;
  } else if (is({"LONGBINARY", "OLEOBJECT", "GENERAL", "IMAGE"})) {
    t.adoType = AdoType::LongVarBinary;
  } else {
    t.valid = false;
  }
  t.definedSize = FixedSize(t.adoType);
  return t;
}

QString SqliteDeclaration(const ColumnType& t, bool counterIsKey) {
  const QString collate = QStringLiteral(" COLLATE ") + QLatin1String(kTextCollation);
  if (t.counter)
    return counterIsKey ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT") : QStringLiteral("COUNTER");
  switch (t.adoType) {
    case AdoType::VarWChar: return QStringLiteral("TEXT(%1)").arg(t.definedSize) + collate;
    case AdoType::LongVarWChar: return QStringLiteral("LONGTEXT") + collate;
    case AdoType::Boolean: return QStringLiteral("BIT DEFAULT 0");
    case AdoType::UnsignedTinyInt: return QStringLiteral("BYTE");
    case AdoType::SmallInt: return QStringLiteral("SMALLINT");
    case AdoType::Integer: return QStringLiteral("INTEGER");
    case AdoType::Single: return QStringLiteral("REAL");
    case AdoType::Double: return QStringLiteral("DOUBLE");
    case AdoType::Currency: return QStringLiteral("CURRENCY");
    case AdoType::Date: return QStringLiteral("DATETIME");
    case AdoType::Numeric: return QStringLiteral("DECIMAL(%1,%2)").arg(t.precision).arg(t.scale);
    case AdoType::Guid: return QStringLiteral("GUIDTEXT");
    case AdoType::VarBinary: return QStringLiteral("VARBINARY(%1)").arg(t.definedSize);
    case AdoType::LongVarBinary: return QStringLiteral("LONGBINARY");
    default: return QString();
  }
}

ColumnType ColumnTypeOfDeclaration(const QString& declared) {
  static const QRegularExpression form(QStringLiteral(R"(^\s*([A-Za-z]+)\s*(?:\(\s*(\d+)\s*(?:,\s*(\d+)\s*)?\))?)"));
  const QRegularExpressionMatch m = form.match(declared);
  if (!m.hasMatch()) {
    ColumnType t;
    t.adoType = AdoType::Variant;
    t.definedSize = 0;
    return t;
  }
  const QString base = m.captured(1).toUpper();
  const int size = m.captured(2).isEmpty() ? -1 : m.captured(2).toInt();
  const int scale = m.captured(3).isEmpty() ? -1 : m.captured(3).toInt();
  if (base == QLatin1String("GUIDTEXT")) return JetColumnType(QStringLiteral("GUID"));
  if (base == QLatin1String("TEXT") && size < 0) return JetColumnType(QStringLiteral("MEMO"));
  if (base == QLatin1String("BLOB")) return JetColumnType(QStringLiteral("LONGBINARY"));
  ColumnType t = JetColumnType(base, size, scale);
  if (!t.valid) {
    // A declaration of some other origin: go by SQLite's affinity rules.
    const QString up = declared.toUpper();
    if (up.contains(QLatin1String("INT"))) t = JetColumnType(QStringLiteral("LONG"));
    else if (up.contains(QLatin1String("CHAR")) || up.contains(QLatin1String("CLOB")) || up.contains(QLatin1String("TEXT")))
      t = JetColumnType(QStringLiteral("MEMO"));
    else if (up.contains(QLatin1String("REAL")) || up.contains(QLatin1String("FLOA")) || up.contains(QLatin1String("DOUB")))
      t = JetColumnType(QStringLiteral("DOUBLE"));
    else
      t = JetColumnType(QStringLiteral("DOUBLE"));
  }
  return t;
}

QString JetTypeName(const ColumnType& t) {
  if (t.counter) return QStringLiteral("COUNTER");
  switch (t.adoType) {
    case AdoType::VarWChar: return QStringLiteral("TEXT(%1)").arg(t.definedSize);
    case AdoType::LongVarWChar: return QStringLiteral("MEMO");
    case AdoType::Boolean: return QStringLiteral("BIT");
    case AdoType::UnsignedTinyInt: return QStringLiteral("BYTE");
    case AdoType::SmallInt: return QStringLiteral("SHORT");
    case AdoType::Integer: return QStringLiteral("LONG");
    case AdoType::Single: return QStringLiteral("SINGLE");
    case AdoType::Double: return QStringLiteral("DOUBLE");
    case AdoType::Currency: return QStringLiteral("CURRENCY");
    case AdoType::Date: return QStringLiteral("DATETIME");
    case AdoType::Numeric: return QStringLiteral("DECIMAL(%1,%2)").arg(t.precision).arg(t.scale);
    case AdoType::Guid: return QStringLiteral("GUID");
    case AdoType::VarBinary: return QStringLiteral("BINARY(%1)").arg(t.definedSize);
    case AdoType::LongVarBinary: return QStringLiteral("LONGBINARY");
    default: return QStringLiteral("MEMO");
  }
}

}  // namespace data
