#pragma once
// Keeping the element columns of a template's stored-bill and batch tables in step with its
// element rows when the designer saves. The plan is worked out from each row as it was loaded
// and as it stands now, and from the columns the two tables actually have; its end state is one
// column per queryable element, under its current name, typed by the column type rule, holding
// the values of the element's old column where there was one. The bill-management columns are
// never dropped. The caller runs the plan and writes the element rows in one transaction.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "template/model/element_definition.h"
#include "template/model/element_row.h"

namespace data {
class Connection;
class Recordset;
}

namespace template_model {

// One element row: as loaded from the database (nullopt for a row added since), and now.
struct ElementState {
  std::optional<ElementRow> loaded;
  ElementRow current;
};

// The element rows of a designer's recordset (rows deleted since the load are not visited).
std::vector<ElementState> ReadElementStates(data::Recordset& rows);

// The columns (ID included) of the two tables as they are.
struct QueryTableColumns {
  QStringList record;
  QStringList batch;
};
QueryTableColumns ReadQueryTableColumns(data::Connection& account, const QString& templateName);

struct SyncStatement {
  QString sql;
  QString element;  // the element whose column it serves; empty for a column of no element
};

// A column whose values are copied into a column of another type: only the values that read as
// the new type are copied (`converts`, a condition on the old column); the others are left out.
struct RetypedColumn {
  QString table;     // bracketed
  QString column;    // the old column
  QString element;
  QString converts;
};

struct SyncPlan {
  std::vector<SyncStatement> statements;
  // Columns dropped with their stored values (elements deleted or no longer queryable, a picture
  // whose storage changed, an element added again under the name of a deleted one).
  QStringList droppedColumns;
  std::vector<RetypedColumn> retyped;
};

// Works out the statements. Refuses (TemplateError, before any statement) a queryable element
// that cannot have a column: a name brackets cannot hold, the name ID, the name of a
// bill-management column the stored-bill table has, or a name two elements share.
SyncPlan PlanQuerySync(const QString& templateName, const std::vector<ElementState>& elements,
                       const QueryTableColumns& columns);

// The dropped columns that hold a value in some row of either table.
QStringList ColumnsHoldingValues(data::Connection& account, const QString& templateName, const SyncPlan& plan);

// The question asked before such columns are dropped.
QString DropColumnsQuestion(const QStringList& columns);

// What a save loses of the stored bills: the dropped columns that hold values, and by element the
// values (not Null, not empty) that do not read as its column's new type, in both tables.
struct SyncLosses {
  QStringList droppedColumns;
  std::vector<std::pair<QString, long>> unconverted;  // element, how many values
  bool empty() const { return droppedColumns.isEmpty() && unconverted.empty(); }
  // The dropped columns' sentence, then one naming each element and count of values cleared.
  QString Description() const;
};
SyncLosses LossesOf(data::Connection& account, const QString& templateName, const SyncPlan& plan);
// The question asked before a save that loses them.
QString SaveQuestion(const SyncLosses& losses);

// Runs the statements in order. A failing statement raises a TemplateError naming its element;
// the caller's transaction then leaves everything as it was.
void ApplySyncPlan(data::Connection& account, const SyncPlan& plan);

// Why a save worked out from element rows loaded with a definition is refused once the template's
// rows are no longer those (an import, or a save elsewhere, since they were loaded).
QString ChangedSinceLoadedText(const QString& templateName);

// The save of a template's element columns: plans, asks `confirmLoss` once when the save loses
// stored values (dropped columns holding values, values that do not convert to a new type; false
// cancels: returns false, nothing written), then, in one transaction, runs the plan and
// `writeRows` (the caller's batch write of the element rows). Any failure rolls both back and
// raises a TemplateError. With `loaded` (the definition the caller's rows were loaded with), a
// template whose rows changed since is refused with ChangedSinceLoadedText before anything is
// asked or written, and again inside the transaction.
bool SaveQueryColumns(data::Connection& account, const QString& templateName, const std::vector<ElementState>& elements,
                      const std::function<bool(const SyncLosses& losses)>& confirmLoss,
                      const std::function<void()>& writeRows, const ElementDefinition* loaded = nullptr);

}  // namespace template_model
