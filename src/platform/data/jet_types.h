#pragma once
// Jet column types: how each is declared in SQLite and which ADO type a field of it reports.
//
// The declared SQLite type keeps the Jet type visible (so fields report it) and
// chooses the affinity: text types always have TEXT affinity, so a MEMO holding
// "0012" is never read back as the number 12.

#include <QString>

namespace data {

// ADO DataTypeEnum values used by the layer.
namespace AdoType {
inline constexpr int Empty = 0;
inline constexpr int SmallInt = 2;
inline constexpr int Integer = 3;
inline constexpr int Single = 4;
inline constexpr int Double = 5;
inline constexpr int Currency = 6;
inline constexpr int Date = 7;
inline constexpr int Boolean = 11;
inline constexpr int Variant = 12;
inline constexpr int UnsignedTinyInt = 17;
inline constexpr int Guid = 72;
inline constexpr int Numeric = 131;
inline constexpr int VarWChar = 202;
inline constexpr int LongVarWChar = 203;
inline constexpr int VarBinary = 204;
inline constexpr int LongVarBinary = 205;
}  // namespace AdoType

// The collation of every text column and of ORDER BY: Chinese (pinyin) order, case ignored.
inline constexpr const char* kTextCollation = "JETTEXT";

struct ColumnType {
  int adoType = AdoType::VarWChar;
  int definedSize = 255;  // characters for text, bytes otherwise
  int precision = 0;      // DECIMAL only
  int scale = 0;
  bool counter = false;   // AutoNumber
  bool valid = true;
};

// Parses a Jet type name with its optional (size) or (precision, scale).
ColumnType JetColumnType(const QString& name, int size = -1, int scale = -1);

// The SQLite declaration of a column of that type (without the column name).
// A counter is declared "INTEGER PRIMARY KEY AUTOINCREMENT" only when `counterIsKey`.
QString SqliteDeclaration(const ColumnType& type, bool counterIsKey);

// The type reported for a declared SQLite type (as PRAGMA table_info shows it);
// an empty declaration (an expression) is Variant.
ColumnType ColumnTypeOfDeclaration(const QString& declared);

// Jet type name as a make-table or a rebuild writes it back.
QString JetTypeName(const ColumnType& type);

// Defined size in bytes that ADO reports for fixed-size types.
int FixedSize(int adoType);

}  // namespace data
