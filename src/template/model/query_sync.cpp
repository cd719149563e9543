/*
 * Brings a template's two bill tables into line with its elements when the template is saved,
 * carrying stored values over where it can. SaveQueryColumns drives it: it checks that the rows
 * are still those loaded, plans the statements from the element states and the tables' present
 * columns, counts what would be lost and asks about it. It then runs the plan and the caller's row
 * writing in one transaction. Planning touches no database, so a refused save leaves the tables as
 * they were. The same plan must serve both the question and the changes, so that what is asked
 * about is what happens.
 */
#include "template/model/query_sync.h"

#include <QHash>
#include <QSet>
#include <algorithm>

#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "template/model/query_columns.h"
#include "template/model/template_error.h"

namespace template_model {

namespace {

using automation::Variant;

// Jet compares column names without regard to case.
QString Fold(const QString& name) { return name.toCaseFolded(); }

bool IsProtected(const QString& column) { return BillManagementColumns().contains(column, Qt::CaseInsensitive); }

QString UnusableName(const QString& name) {
  return QStringLiteral("控件名称\"%1\"不能用作票据查询表的列名，请修改后再保存！").arg(name);
}

// Throws at the first name that cannot be used, before any statement is planned. Elements without
// a column are passed over. Names are compared folded, so Amount and AMOUNT clash: they would be
// one column.
void CheckNames(const QString& templateName, const std::vector<ElementState>& elements, const QueryTableColumns& columns) {
  if (!data::IsValidSqlName(kRecordPrefix + QLatin1Char('_') + templateName))
    throw TemplateError(QStringLiteral("模板名称\"%1\"不能用作表名，不能保存！").arg(templateName));
  QSet<QString> seen;
  for (const ElementState& element : elements) {
    if (!IsQueryable(element.current)) continue;
    const QString name = element.current.Name();
    // ID is refused because both tables have it as their autonumber key.
    if (name.isEmpty() || !data::IsValidSqlName(name) || Fold(name) == QStringLiteral("id")) throw TemplateError(UnusableName(name));
    // A bill-management column of that name is not the element's own column.
    const bool ownColumn = element.loaded && Fold(element.loaded->Name()) == Fold(name);
    // An element loaded under such a name may keep it; a new or renamed one may take it only while
    // the stored-bill table has no column of that name.
    if (IsProtected(name) && !ownColumn && columns.record.contains(name, Qt::CaseInsensitive))
      throw TemplateError(UnusableName(name));
    if (seen.contains(Fold(name))) throw TemplateError(QStringLiteral("控件名称\"%1\"重复，请修改后再保存！").arg(name));
    seen.insert(Fold(name));
  }
}

// The statements for one of the two tables.
class TablePlanner {
public:
  // The plan and the set of dropped names are held by reference and shared by the planners of both
  // tables, so both must outlive the planner.
  TablePlanner(const QString& prefix, const QString& templateName, SyncPlan& plan, QSet<QString>& dropped)
      : table_(QueryTableName(prefix, templateName)), plan_(plan), dropped_(dropped) {}

  // The order of steps keeps names from colliding: unneeded columns are dropped, then values are
  // moved, and new columns are added last. If A is renamed to B while a new element is called A,
  // the old column A has become B before the new A is added.
  void Plan(const std::vector<ElementState>& elements, const QStringList& existing) {
    // No columns at all means that the table does not exist. It is created with its key, and as no
    // element finds an old column, each queryable one is added at the end.
    if (existing.isEmpty())
      Emit(QStringLiteral("CREATE TABLE %1 (ID AUTOINCREMENT,PRIMARY KEY (ID))").arg(table_), QString());
    // Follows the table's columns as they will stand after the statements planned so far, so each
    // drop or move below has to update it.
    QHash<QString, QString> present;  // folded → the column's own spelling
    for (const QString& column : existing)
      if (Fold(column) != QStringLiteral("id")) present.insert(Fold(column), column);

    // Which old column each element takes its values from.
    struct Target {
      const ElementState* element;
      QString name;
      QueryColumnType type;
      QString source;  // empty: no old column
      bool retype = false;
    };
    std::vector<Target> targets;
    // An old column feeds one element at most; a second element loaded under the same name gets a
    // new, empty column.
    QSet<QString> claimed;
    std::vector<std::pair<QString, QString>> lostSources;  // column, element
    for (const ElementState& element : elements) {
      const std::optional<QueryColumnType> type = ColumnType(element.current);
      if (!type) continue;
      Target target{&element, element.current.Name(), *type, QString()};
      // Matched by the name the element was loaded with, which is what makes a rename carry its
      // values along.
      if (element.loaded && present.contains(Fold(element.loaded->Name())) && !claimed.contains(Fold(element.loaded->Name()))) {
        const QString source = present.value(Fold(element.loaded->Name()));
        claimed.insert(Fold(source));
        // If the loaded row had no column type although a column of its name exists, this is
        // nullopt, which differs from every type, so the element counts as retyped.
        const std::optional<QueryColumnType> oldType = ColumnType(*element.loaded);
        const bool picture = *type == QueryColumnType::OLEObject || oldType == QueryColumnType::OLEObject;
        // The source stays empty here, so the element gets a fresh column at the end. This happens
        // when MT5 of a 图片 goes from 0 to 1, which turns TEXT(255) into OLEObject.
        if (oldType != type && picture) {
          // Picture bytes and picture paths do not convert into each other.
          lostSources.emplace_back(source, target.name);
        } else {
          target.source = source;
          target.retype = oldType != type;
        }
      }
      targets.push_back(target);
    }

    // Columns of elements that are gone, or no longer queryable.
    for (const QString& column : existing) {
      // Columns in lostSources are claimed too, so they are not dropped twice.
      if (Fold(column) == QStringLiteral("id") || claimed.contains(Fold(column)) || IsProtected(column)) continue;
      Drop(column, QString(), true);
      present.remove(Fold(column));
    }
    for (const auto& [column, element] : lostSources) {
      // Passes the element's name along so that an error in this statement can name it.
      Drop(column, element, true);
      present.remove(Fold(column));
    }
    // Renamed and retyped elements carry their values over. A retyped column, or a name still
    // held by another element's old column, goes through a temporary column first. (A new column
    // and a copy rather than ALTER COLUMN: SQLite changes a column's type only by rebuilding the
    // table, which cannot join the save's transaction.)
    std::vector<std::pair<QString, const Target*>> parked;
    // Two elements swapping names show why columns are parked. For A to B and B to A, B is still
    // taken, so A moves to 同步暂存1. That frees A, and B moves there directly. The parked column then
    // moves to B.
    int temporaries = 0;
    for (const Target& target : targets) {
      // A change of letter case alone is skipped as well, and the column keeps its old spelling.
      if (target.source.isEmpty() || (Fold(target.source) == Fold(target.name) && !target.retype)) continue;
      QString into = target.name;
      if (present.contains(Fold(into)) || target.retype) {
        into = QStringLiteral("同步暂存%1").arg(++temporaries);
        // The pointer stays valid because `targets` no longer grows.
        parked.emplace_back(into, &target);
      }
      Move(target.source, into, target.type, target.name, target.retype);
      present.remove(Fold(target.source));
      present.insert(Fold(into), into);
    }
    // Waits until the first round is over, because a wanted name may belong to an element later in
    // the list. The values were converted on the first move, so this one copies them as they are.
    for (const auto& [temporary, target] : parked) Move(temporary, target->name, target->type, target->name, false);
    for (const Target& target : targets)
      if (target.source.isEmpty()) Add(target.name, target.type, target.name);
  }

private:
  void Emit(const QString& sql, const QString& element) { plan_.statements.push_back({sql, element}); }
  void Add(const QString& column, QueryColumnType type, const QString& element) {
    Emit(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(table_, data::SqlName(column), ColumnTypeText(type)), element);
  }
  void Drop(const QString& column, const QString& element, bool losesValues) {
    Emit(QStringLiteral("ALTER TABLE %1 DROP %2").arg(table_, data::SqlName(column)), element);
    // A column whose values were copied first is dropped without being reported. The shared set
    // lists a name once even when both tables lose it.
    if (losesValues && !dropped_.contains(Fold(column))) {
      dropped_.insert(Fold(column));
      plan_.droppedColumns << column;
    }
  }
  // A retyped column copies only the values that read as the new type: a text left in a number
  // or date column would read as nothing and be blanked by the next save of the bill. A number
  // becomes text as a clerk writes it (42000, not the database's 42000.0).
  void Move(const QString& from, const QString& to, QueryColumnType type, const QString& element, bool retype) {
    // The new column must exist before the UPDATE can fill it, and the old one is dropped after
    // the copy.
    Add(to, type, element);
    const QString converts = retype ? ConvertsTo(type, data::SqlName(from)) : QString();
    const bool toText = retype && (type == QueryColumnType::Text || type == QueryColumnType::Memo);
    const QString value = type == QueryColumnType::Double && retype ? QStringLiteral("CDbl(%1)").arg(data::SqlName(from))
                        : type == QueryColumnType::Time && retype   ? QStringLiteral("CDate(%1)").arg(data::SqlName(from))
                        : toText                                    ? QStringLiteral("CStr(%1)").arg(data::SqlName(from))
                                                                    : data::SqlName(from);
    // CStr refuses Null, which the new column holds already.
    const QString where = !converts.isEmpty() ? converts
                        : toText              ? QStringLiteral("%1 IS NOT NULL").arg(data::SqlName(from))
                                              : QString();
    Emit(QStringLiteral("UPDATE %1 SET %2=%3").arg(table_, data::SqlName(to), value) +
             (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
         element);
    // Rows that fail the condition stay Null in the new column. Keeping the condition lets
    // LossesOf count them before anything is run.
    if (!converts.isEmpty()) plan_.retyped.push_back({table_, from, element, converts});
    // A bill-management column stays in place even when an element's values have been copied out
    // of it.
    if (!IsProtected(from)) Drop(from, element, false);
  }
  // The condition a value of `column` meets when it reads as `type`; empty: every value does.
  static QString ConvertsTo(QueryColumnType type, const QString& column) {
    switch (type) {
      case QueryColumnType::Double: return QStringLiteral("IsNumeric(%1)").arg(column);
      case QueryColumnType::Time: return QStringLiteral("IsDate(%1)").arg(column);
      // The limit is that of TEXT(255): a memo of 300 characters is not cut short but left out and
      // counted as lost.
      case QueryColumnType::Text: return QStringLiteral("Len(%1)<=255").arg(column);
      case QueryColumnType::Memo:
      case QueryColumnType::OLEObject: return QString();
    }
    return QString();
  }

  QString table_;
  SyncPlan& plan_;
  QSet<QString>& dropped_;
};

QStringList ColumnNames(data::Connection& account, const QString& table) {
  QStringList names;
  // The third restriction is the table's name, given plain and without the brackets of
  // QueryTableName. A table that does not exist yields no rows, and Plan takes the empty list as
  // the sign to create it.
  const auto rows = account.OpenSchema(data::adSchemaColumns, {Variant(), Variant(), Variant(table)});
  for (; !rows->Eof(); rows->MoveNext()) names << rows->Fields().Item(QStringLiteral("COLUMN_NAME")).Value().toString();
  return names;
}

}  // namespace

// Walks the whole recordset and leaves it at its end, so a caller that needs a current row must
// move it again.
std::vector<ElementState> ReadElementStates(data::Recordset& rows) {
  std::vector<ElementState> states;
  if (rows.RecordCount() == 0) return states;
  for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) {
    // A deleted row gives no state, so nothing claims its column and the plan drops it.
    if (rows.Status() & data::adRecDeleted) continue;
    ElementState state;
    state.current = ElementRow::FromRecordset(rows);
    // A row without an original name was not there at loading; its `loaded` stays empty, and it
    // gets a new column with no values to carry over.
    if (!rows.Fields().Item(QStringLiteral("控件名称")).OriginalValue().isNull())
      state.loaded = ElementRow::FromRecordset(rows, true);
    states.push_back(std::move(state));
  }
  return states;
}

QueryTableColumns ReadQueryTableColumns(data::Connection& account, const QString& templateName) {
  return {ColumnNames(account, kRecordPrefix + QLatin1Char('_') + templateName),
          ColumnNames(account, kBatchPrefix + QLatin1Char('_') + templateName)};
}

SyncPlan PlanQuerySync(const QString& templateName, const std::vector<ElementState>& elements,
                       const QueryTableColumns& columns) {
  CheckNames(templateName, elements, columns);
  SyncPlan plan;
  QSet<QString> dropped;
  // The stored-bill table comes first, so its statements run first. Each planner numbers its
  // temporary columns from 1, which cannot clash because they belong to different tables.
  TablePlanner(kRecordPrefix, templateName, plan, dropped).Plan(elements, columns.record);
  TablePlanner(kBatchPrefix, templateName, plan, dropped).Plan(elements, columns.batch);
  return plan;
}

// Must run before the plan is applied, while the columns it counts still exist.
QStringList ColumnsHoldingValues(data::Connection& account, const QString& templateName, const SyncPlan& plan) {
  QStringList holding;
  const QueryTableColumns columns = ReadQueryTableColumns(account, templateName);
  for (const QString& column : plan.droppedColumns) {
    for (const auto& [prefix, present] : {std::pair{kRecordPrefix, columns.record}, std::pair{kBatchPrefix, columns.batch}}) {
      // The two tables can differ, and counting a column that one of them lacks would fail.
      if (!present.contains(column, Qt::CaseInsensitive)) continue;
      const auto rows = account.Execute(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IS NOT NULL")
                                            .arg(QueryTableName(prefix, templateName), data::SqlName(column)));
      if (rows->Fields().Item(0).Value().toLong() > 0) {
        holding << column;
        // One table with values is enough; going on could list the column twice.
        break;
      }
    }
  }
  return holding;
}

QString DropColumnsQuestion(const QStringList& columns) {
  QStringList quoted;
  for (const QString& column : columns) quoted << QLatin1Char('"') + column + QLatin1Char('"');
  return QStringLiteral("保存后，已保存票据中%1的数据将被删除，是否继续保存？").arg(quoted.join(QStringLiteral("、")));
}

// Gives one clause for each sort of loss, joined by a semicolon, and the empty text when there is
// none.
QString SyncLosses::Description() const {
  QStringList sentences;
  if (!droppedColumns.isEmpty()) {
    QStringList quoted;
    for (const QString& column : droppedColumns) quoted << QLatin1Char('"') + column + QLatin1Char('"');
    sentences << QStringLiteral("已保存票据中%1的数据将被删除").arg(quoted.join(QStringLiteral("、")));
  }
  if (!unconverted.empty()) {
    QStringList named;
    for (const auto& [element, count] : unconverted) named << QStringLiteral("\"%1\"的%2个值").arg(element, QString::number(count));
    sentences << QStringLiteral("已保存票据中%1不能转换为新的类型，将被清空").arg(named.join(QStringLiteral("、")));
  }
  return sentences.join(QStringLiteral("；"));
}

SyncLosses LossesOf(data::Connection& account, const QString& templateName, const SyncPlan& plan) {
  SyncLosses losses;
  losses.droppedColumns = ColumnsHoldingValues(account, templateName, plan);
  for (const RetypedColumn& retyped : plan.retyped) {
    const QString column = data::SqlName(retyped.column);
    // Counts the values that the copy leaves behind. Null and the empty text are excluded, since
    // blanking them loses nothing.
    const auto rows = account.Execute(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IS NOT NULL AND %2<>'' AND NOT (%3)")
                                          .arg(retyped.table, column, retyped.converts));
    const long count = rows->Fields().Item(0).Value().toLong();
    if (count == 0) continue;
    // An element retyped in both tables is reported once with the sum: 3 values in one and 2 in
    // the other make 5.
    auto same = std::find_if(losses.unconverted.begin(), losses.unconverted.end(),
                             [&](const auto& entry) { return entry.first == retyped.element; });
    if (same == losses.unconverted.end()) losses.unconverted.emplace_back(retyped.element, count);
    else same->second += count;
  }
  return losses;
}

QString SaveQuestion(const SyncLosses& losses) {
  if (losses.unconverted.empty()) return DropColumnsQuestion(losses.droppedColumns);
  return QStringLiteral("保存后，%1，是否继续保存？").arg(losses.Description());
}

// Runs the statements in plan order and stops at the first failure. It neither opens nor rolls
// back a transaction, so the caller must hold one to undo the statements already run.
void ApplySyncPlan(data::Connection& account, const SyncPlan& plan) {
  for (const SyncStatement& statement : plan.statements) {
    try {
      account.Execute(statement.sql);
    } catch (const data::DataError& error) {
      throw TemplateError(statement.element.isEmpty()
                              ? QStringLiteral("更新票据查询表的列时出错：%1").arg(error.description())
                              : QStringLiteral("保存控件\"%1\"的票据查询列时出错：%2").arg(statement.element, error.description()));
    }
  }
}

QString ChangedSinceLoadedText(const QString& templateName) {
  return QStringLiteral("模板\"%1\"的控件在此窗口打开后已被改动（重新导入了模板，或在别处保存了修改），"
                        "此窗口中的控件已不是模板现在的样子，保存会把模板改回旧的样子。"
                        "请关闭此窗口（不保存），重新打开模板后再修改。")
      .arg(templateName);
}

// Returns false when the user declines the loss, with nothing written. Failures come out as
// exceptions after a rollback. `confirmLoss` must be callable whenever there are losses, while
// `writeRows` may be empty, and a null `loaded` turns off the check for changed rows.
bool SaveQueryColumns(data::Connection& account, const QString& templateName, const std::vector<ElementState>& elements,
                      const std::function<bool(const SyncLosses& losses)>& confirmLoss,
                      const std::function<void()>& writeRows, const ElementDefinition* loaded) {
  // The plan compares the rows as loaded with the tables as they are: rows loaded before an
  // import would take the imported columns back to the old ones.
  const auto unchanged = [&] {
    if (loaded && ReadElementDefinition(account, templateName) != *loaded) throw TemplateError(ChangedSinceLoadedText(templateName));
  };
  unchanged();
  const SyncPlan plan = PlanQuerySync(templateName, elements, ReadQueryTableColumns(account, templateName));
  const SyncLosses losses = LossesOf(account, templateName, plan);
  // Asked before BeginTrans, so that no transaction stays open while the user thinks.
  if (!losses.empty() && !confirmLoss(losses)) return false;
  account.BeginTrans();
  try {
    unchanged();  // while the question was open
    ApplySyncPlan(account, plan);
    // Shares the transaction with the column changes, so the element rows and the tables change
    // together or not at all.
    if (writeRows) writeRows();
    account.CommitTrans();
  } catch (const data::DataError& error) {
    account.RollbackTrans();
    throw TemplateError(QStringLiteral("保存模板控件时出错：%1").arg(error.description()));
  } catch (...) {
    // Other exceptions, such as one thrown by `writeRows`, also undo the changes and go on with
    // their own type and text.
    account.RollbackTrans();
    throw;
  }
  return true;
}

}  // namespace template_model
