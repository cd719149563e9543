#pragma once
// Jet data changes that differ only in their literals ("INSERT INTO 票据 (…) VALUES ('N001', 12.5, #2024-01-05#)",
// the same with other values) share one translation, made once per shape, with the
// literals bound as parameters.

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

#include "platform/automation/variant.h"

namespace data {

struct ShapedStatement {
  QString sql;  // SQLite text with ?1 … ?n
  std::vector<automation::Variant> values;
};

class StatementShapes {
public:
  // The statement of `jetSql` with its literals as parameters; nullopt when the text is not an
  // INSERT, UPDATE or DELETE, or its shape translates other than its literals' text would.
  std::optional<ShapedStatement> Shape(const QString& jetSql);
  void Clear() { shapes_.clear(); }

private:
  QHash<QString, QString> shapes_;  // shape → SQLite text; empty when the shape is not shared
};

}  // namespace data
