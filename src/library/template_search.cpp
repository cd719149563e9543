#include "library/template_search.h"

#include "library/library_sql.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"

namespace library {

QStringList SearchCandidates(data::Connection& connection, SearchScope scope, const QString& folder) {
  switch (scope) {
    case SearchScope::Folder:
      if (folder.isEmpty()) return {};
      return FirstColumn(connection,
                         QStringLiteral("SELECT 票据模板名称 FROM 票据模板表 WHERE 票据种类=") + data::SqlText(folder));
    case SearchScope::Local: return FirstColumn(connection, QStringLiteral("SELECT 票据模板名称 FROM 票据模板表"));
    case SearchScope::Online: return {};
  }
  return {};
}

QStringList FilterCandidates(const QStringList& candidates, const QString& text) {
  if (text.isEmpty()) return candidates;
  QStringList kept;
  for (const QString& name : candidates)
    if (name.contains(text, Qt::CaseSensitive)) kept << name;
  return kept;
}

std::optional<FoundTemplate> FindTemplate(data::Connection& connection, SearchScope scope, const QString& folder,
                                          const QString& name) {
  if (name.isEmpty() || scope == SearchScope::Online) return std::nullopt;
  QString sql = QStringLiteral("SELECT 票据种类,票据模板名称 FROM 票据模板表 WHERE 票据模板名称=") + data::SqlText(name);
  if (scope == SearchScope::Folder) sql += QStringLiteral(" AND 票据种类=") + data::SqlText(folder);
  const auto rows = connection.Execute(sql);
  if (rows->Eof()) return std::nullopt;
  return FoundTemplate{rows->Fields().Item(0).Value().toString(), rows->Fields().Item(1).Value().toString()};
}

}  // namespace library
