/*
 * Stores and reads named sets of column choices as rows of one table. The two condition helpers
 * build the WHERE text shared by the queries, so listing, loading, saving and deleting agree on
 * what belongs to a scheme. Loading only returns rows; ApplySummaryScheme then lays them over the
 * grid's rows in memory.
 */
#include "records/summary_schemes.h"

#include "frame/mdi_frame.h"
#include "library/library_sql.h"
#include "platform/data/ado_constants.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"

namespace records {

namespace {

// Null reads as empty text, which the rows treat as no kind chosen.
QString TextOf(const automation::Variant& value) {
  return value.isNull() || value.isEmpty() ? QString() : value.toString();
}

// The leading space lets the condition follow a table name directly.
QString KeyCondition(const SummarySchemeKey& key) {
  return QStringLiteral(" WHERE 所属窗体=") + data::SqlText(key.所属窗体) + QStringLiteral(" AND 票据模板名称=") +
         data::SqlText(key.票据模板名称);
}

QString SchemeCondition(const SummarySchemeKey& key, const QString& name) {
  return KeyCondition(key) + QStringLiteral(" AND 方案名称=") + data::SqlText(name);
}

}  // namespace

std::shared_ptr<data::Connection> OpenSchemeAccount() {
  auto connection = data::OpenConnection(frame::MDIFrm::Instance().ConStr);
  connection->CursorLocation = data::adUseClient;
  return connection;
}

QStringList SummarySchemeNames(data::Connection& db, const SummarySchemeKey& key) {
  return library::FirstColumn(db, QStringLiteral("SELECT DISTINCT 方案名称 FROM 汇总方案") + KeyCondition(key));
}

std::vector<SummaryRow> LoadSummaryScheme(data::Connection& db, const SummarySchemeKey& key, const QString& name) {
  std::vector<SummaryRow> rows;
  for (auto rs = db.Execute(QStringLiteral("SELECT 列名,分组,汇总类型 FROM 汇总方案") + SchemeCondition(key, name));
       !rs->Eof(); rs->MoveNext()) {
    const automation::Variant group = rs->Fields().Item(1).Value();
    // A set mark is -1, as Access keeps True and as SaveSummaryScheme writes it; Null counts as
    // unmarked.
    rows.push_back({TextOf(rs->Fields().Item(0).Value()), !group.isNull() && group.toLong() == -1,
                    TextOf(rs->Fields().Item(2).Value())});
  }
  return rows;
}

void SaveSummaryScheme(data::Connection& db, const SummarySchemeKey& key, const QString& name,
                       const std::vector<SummaryRow>& rows) {
  // Covers the delete and the inserts together, and Commit comes only after the last insert, so a
  // half-written scheme is not committed.
  library::Transaction transaction(db);
  db.Execute(QStringLiteral("DELETE * FROM 汇总方案") + SchemeCondition(key, name));
  for (const SummaryRow& row : rows) {
    // Rows with neither mark nor kind are not stored. If no row qualifies, the name has no rows
    // left and SummarySchemeNames no longer lists it.
    if (!row.分组 && row.汇总类型.isEmpty()) continue;
    db.Execute(QStringLiteral("INSERT INTO 汇总方案(所属窗体,票据模板名称,方案名称,列名,分组,汇总类型) VALUES (") +
               QStringList{data::SqlText(key.所属窗体), data::SqlText(key.票据模板名称), data::SqlText(name),
                           data::SqlText(row.列名), row.分组 ? QStringLiteral("-1") : QStringLiteral("0"),
                           data::SqlText(row.汇总类型)}
                   .join(QLatin1Char(',')) +
               QStringLiteral(")"));
  }
  transaction.Commit();
}

void DeleteSummaryScheme(data::Connection& db, const SummarySchemeKey& key, const QString& name) {
  db.Execute(QStringLiteral("DELETE * FROM 汇总方案") + SchemeCondition(key, name));
}

// Every grid row with the saved name takes the values; if a scheme names a column twice, the later
// row wins.
void ApplySummaryScheme(std::vector<SummaryRow>& grid, const std::vector<SummaryRow>& scheme) {
  for (const SummaryRow& saved : scheme)
    for (SummaryRow& row : grid)
      if (row.列名 == saved.列名) {
        row.分组 = saved.分组;
        row.汇总类型 = saved.汇总类型;
      }
}

}  // namespace records
