#pragma once
// Jet data changes that differ only in their literals ("INSERT INTO 票据 (…) VALUES ('N001', 12.5, #2024-01-05#)",
// the same with other values) share one translation, made once per shape, with the
// literals bound as parameters.

#include <QString>
#include <deque>
#include <QStringView>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/automation/variant.h"

namespace data {

struct JetTokenView;

struct ShapedStatement {
  QString sql;  // SQLite text with ?1 … ?n
  std::vector<automation::Variant> values;
};

struct FloatColumns;

class StatementShapes {
public:
  // The SQLite text with ?1 … ?n of `jetSql`'s shape; nullptr when the text is not an INSERT,
  // UPDATE or DELETE with literals, or its shape translates other than its literals' text would.
  // The literals are kept for BindLiterals until the next call (and `jetSql` must be kept as long).
  // `floats`: as TranslateJet takes them.
  const QString* Match(const QString& jetSql, const FloatColumns* floats = nullptr);
  // Binds the literals of the text last matched to parameters 1 … n (texts as UTF-8, kept until the
  // next call).
  void BindLiterals(sqlite3_stmt* stmt);
  // As Match, with the literals as values.
  std::optional<ShapedStatement> Shape(const QString& jetSql);
  void Clear() { shapes_.clear(); }

private:
  struct Literal {
    enum Kind { Text, Long, Double } kind = Text;
    QStringView text;  // into the statement's text or into `unquoted_`
    double number = 0;
    int32_t whole = 0;
  };
  bool ReadLiteral(const JetTokenView& token, Literal* literal);

  std::unordered_map<std::u16string, QString> shapes_;  // shape → SQLite text; empty when not shared
  std::u16string shape_;  // of the text last matched
  std::vector<Literal> literals_;
  std::deque<QString> unquoted_;  // texts of literals not found as such in the statement
  std::vector<std::string> utf8_;  // the texts bound
};

}  // namespace data
