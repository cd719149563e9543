#include "library/template_import.h"

#include <QFileInfo>
#include <QSet>

#include "library/library_sql.h"
#include "library/row_writer.h"
#include "library/template_store.h"
#include "frame/mdi_frame.h"
#include "frame/rights.h"
#include "platform/automation/conversions.h"
#include "platform/automation/error.h"
#include "platform/data/connection.h"
#include "platform/data/data_error.h"
#include "platform/data/jet_functions.h"
#include "platform/data/recordset.h"
#include "platform/data/sql_quote.h"
#include "platform/ui/message_box.h"
#include "template/model/query_columns.h"
#include "template/model/query_sync.h"
#include "template/model/template_error.h"

namespace library {

namespace {

// A record table with the file's columns, no rows and a key on ID.
void CreateRecordTable(data::Connection& account, const QString& table, const std::vector<data::TableColumn>& columns) {
  QStringList declarations;
  for (const data::TableColumn& column : columns)
    declarations << data::SqlName(column.name) + QLatin1Char(' ') + data::JetTypeName(column.type);
  declarations << QStringLiteral("PRIMARY KEY (ID)");
  account.Execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(data::SqlName(table), declarations.join(QLatin1Char(','))));
}

// The element rows of the stored template, and the imported ones, as the designer's save sees
// an element loaded and as it stands: an imported element takes the column of the stored element
// of the same name.
std::vector<template_model::ElementState> ReplacedElements(data::Connection& account, const QString& name,
                                                          const std::vector<FieldValues>& imported) {
  QHash<QString, template_model::ElementRow> stored;
  const auto rows = account.Execute(QStringLiteral("SELECT * FROM 模板明细表 WHERE 票据模板名称=") + data::SqlText(name));
  for (; !rows->Eof(); rows->MoveNext()) {
    template_model::ElementRow row = template_model::ElementRow::FromRecordset(*rows);
    stored.insert(row.Name().toCaseFolded(), std::move(row));
  }
  std::vector<template_model::ElementState> states;
  for (const FieldValues& values : imported) {
    template_model::ElementState state;
    for (const QString& column : values.Names()) state.current.Set(column, values.Value(column));
    if (const auto at = stored.constFind(state.current.Name().toCaseFolded()); at != stored.cend()) state.loaded = *at;
    states.push_back(std::move(state));
  }
  return states;
}

QString TextOrEmpty(const automation::Variant& value) { return value.isNull() || value.isEmpty() ? QString() : value.toString(); }

// The text of a template's column, or of each element's script by element name (names folded).
QString StoredText(data::Connection& account, const QString& column, const QString& name) {
  const auto rows = account.Execute(QStringLiteral("SELECT %1 FROM 票据模板表 WHERE 票据模板名称=%2").arg(data::SqlName(column), data::SqlText(name)));
  return rows->Eof() ? QString() : TextOrEmpty(rows->Fields().Item(0).Value());
}

QHash<QString, QString> StoredScripts(data::Connection& account, const QString& name) {
  QHash<QString, QString> scripts;
  const auto rows = account.Execute(QStringLiteral("SELECT 控件名称, 运行代码 FROM 模板明细表 WHERE 票据模板名称=") + data::SqlText(name));
  for (; !rows->Eof(); rows->MoveNext())
    scripts.insert(TextOrEmpty(rows->Fields().Item(0).Value()).toCaseFolded(), TextOrEmpty(rows->Fields().Item(1).Value()));
  return scripts;
}

// The element IDs of a stored template by element name (folded).
QHash<QString, long> ElementIds(data::Connection& account, const QString& name) {
  QHash<QString, long> ids;
  const auto rows = account.Execute(QStringLiteral("SELECT 控件名称, 模板明细ID FROM 模板明细表 WHERE 票据模板名称=") + data::SqlText(name));
  for (; !rows->Eof(); rows->MoveNext())
    ids.insert(TextOrEmpty(rows->Fields().Item(0).Value()).toCaseFolded(), rows->Fields().Item(1).Value().toLong());
  return ids;
}

// The rows of other tables that hold an element of a template by its 模板明细ID, under the
// template's name in `templateColumn`.
struct ElementReference {
  const char16_t* table;
  const char16_t* templateColumn;
  const char16_t* idColumn;
  // Without its element a bill account stays with no date element; the other rows go.
  bool clearOnly;
};
constexpr ElementReference kElementReferences[] = {
    {u"票据账户", u"票据模板名称", u"关联控件ID", true},
    {u"关联方案", u"原票据", u"原票据控件ID", false},
    {u"关联方案", u"关联票据", u"关联目的控件ID", false},
    {u"查询排序", u"票据模板名称", u"控件名称ID", false},
    {u"多票联查", u"票据模板名称", u"控件名称ID", false},
};

QString Condition(const ElementReference& reference, const QString& name, const QString& ids) {
  return QStringLiteral("%1=%2 AND %3 IN (%4)")
      .arg(QString::fromUtf16(reference.templateColumn), data::SqlText(name), QString::fromUtf16(reference.idColumn), ids);
}

QString Where(const ElementReference& reference, const QString& name, const QString& ids) {
  return QStringLiteral(" WHERE ") + Condition(reference, name, ids);
}

// What replacing the template by `imported` elements takes from the rows that hold its elements:
// a sentence naming the elements the new template lacks and what goes with them; empty when nothing.
QString DroppedElementReferences(data::Connection& account, const QString& name, const std::vector<FieldValues>& imported) {
  QSet<QString> kept;
  for (const FieldValues& element : imported) kept.insert(element.Text(QStringLiteral("控件名称")).toCaseFolded());
  QStringList names, ids;
  const auto rows = account.Execute(QStringLiteral("SELECT 控件名称, 模板明细ID FROM 模板明细表 WHERE 票据模板名称=%1 ORDER BY 模板明细ID")
                                        .arg(data::SqlText(name)));
  for (; !rows->Eof(); rows->MoveNext()) {
    const QString element = TextOrEmpty(rows->Fields().Item(0).Value());
    if (kept.contains(element.toCaseFolded())) continue;
    const QString id = QString::number(rows->Fields().Item(1).Value().toLong());
    bool held = false;
    for (const ElementReference& reference : kElementReferences)
      held = held || HasRow(account, QStringLiteral("SELECT * FROM ") + QString::fromUtf16(reference.table) + Where(reference, name, id));
    if (!held) continue;
    names << QLatin1Char('"') + element + QLatin1Char('"');
    ids << id;
  }
  if (ids.isEmpty()) return QString();
  // A table holding elements in two columns (a linked scheme of the template with itself) counts
  // each of its rows once, whichever of its columns names a gone element.
  QStringList losses, tables;
  for (const ElementReference& reference : kElementReferences)
    if (!tables.contains(QString::fromUtf16(reference.table))) tables << QString::fromUtf16(reference.table);
  for (const QString& table : tables) {
    QStringList conditions;
    bool clearOnly = false;
    for (const ElementReference& reference : kElementReferences) {
      if (QString::fromUtf16(reference.table) != table) continue;
      conditions << QLatin1Char('(') + Condition(reference, name, ids.join(QLatin1Char(','))) + QLatin1Char(')');
      clearOnly = reference.clearOnly;
    }
    const long count = account.Execute(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, conditions.join(QStringLiteral(" OR "))))
                           ->Fields().Item(0).Value().toLong();
    if (count == 0) continue;
    losses << (clearOnly ? QStringLiteral("票据账户的提醒日期控件将被清空") : QStringLiteral("%1中的%2行将被删除").arg(table, QString::number(count)));
  }
  return QStringLiteral("新模板中没有控件%1：%2。").arg(names.join(QStringLiteral("、")), losses.join(QStringLiteral("，")));
}

// The rows that hold the replaced template's elements follow them by name to their new rows; those
// of an element the new template lacks go with it (a bill account only loses its date element).
void FollowElementIds(data::Connection& account, const QString& name, const QHash<QString, long>& before) {
  const QHash<QString, long> after = ElementIds(account, name);
  // New rows take new IDs, above every old one: an ID moved once is not met again.
  for (const ElementReference& reference : kElementReferences) {
    const QString table = QString::fromUtf16(reference.table);
    const QString column = QString::fromUtf16(reference.idColumn);
    for (auto old = before.cbegin(); old != before.cend(); ++old) {
      const QString where = Where(reference, name, QString::number(old.value()));
      const auto now = after.constFind(old.key());
      if (now != after.cend())
        account.Execute(QStringLiteral("UPDATE %1 SET %2=%3").arg(table, column, QString::number(now.value())) + where);
      else if (reference.clearOnly)
        account.Execute(QStringLiteral("UPDATE %1 SET %2=Null").arg(table, column) + where);
      else
        account.Execute(QStringLiteral("DELETE * FROM ") + table + where);
    }
  }
}

// The layout of the stored-bill grid the office set in 列属性 (显示, 列宽, 排序, 分类) lives in the
// element rows: the imported elements take it from the stored elements of the same name, as the
// template's row keeps 冻结列 and 行高. An element the office has not laid out keeps the file's
// 显示 and 列宽 and comes after the office's columns in the file's order; it is the category
// column only when no kept element is.
std::vector<FieldValues> WithOfficeLayout(data::Connection& account, const QString& name, const std::vector<FieldValues>& imported) {
  const QString kLayout[] = {QStringLiteral("显示"), QStringLiteral("列宽"), QStringLiteral("排序"), QStringLiteral("分类")};
  QHash<QString, FieldValues> stored;
  const auto rows =
      account.Execute(QStringLiteral("SELECT 控件名称, 显示, 列宽, 排序, 分类 FROM 模板明细表 WHERE 票据模板名称=") + data::SqlText(name));
  for (; !rows->Eof(); rows->MoveNext()) {
    FieldValues layout;
    for (const QString& column : kLayout) layout.Set(column, rows->Fields().Item(column).Value());
    stored.insert(TextOrEmpty(rows->Fields().Item(0).Value()).toCaseFolded(), layout);
  }
  const auto number = [](const automation::Variant& value) {
    return value.isNumeric() ? value.toDouble() : automation::ParseNumber(TextOrEmpty(value)).value_or(0);
  };
  double lastOrder = 0;
  bool keptCategory = false;
  for (const FieldValues& element : imported) {
    const auto at = stored.constFind(element.Text(QStringLiteral("控件名称")).toCaseFolded());
    if (at == stored.cend()) continue;
    lastOrder = std::max(lastOrder, number(at->Value(QStringLiteral("排序"))));
    const automation::Variant category = at->Value(QStringLiteral("分类"));
    keptCategory = keptCategory || (!category.isNull() && !category.isEmpty() && category.toBool());
  }
  std::vector<FieldValues> laidOut = imported;
  for (FieldValues& element : laidOut) {
    const auto at = stored.constFind(element.Text(QStringLiteral("控件名称")).toCaseFolded());
    if (at != stored.cend()) {
      for (const QString& column : kLayout) element.CopyFrom(*at, column);
      continue;
    }
    if (stored.isEmpty()) continue;
    element.Set(QStringLiteral("排序"), automation::Variant(lastOrder + number(element.Value(QStringLiteral("排序")))));
    if (keptCategory) element.Set(QStringLiteral("分类"), automation::Variant(false));
  }
  return laidOut;
}

ImportOutcome Failed(ImportOutcome outcome, const QString& failure) {
  outcome.succeeded = false;
  outcome.failure = failure;
  return outcome;
}

}  // namespace

std::optional<template_model::SyncPlan> PlanKeptBills(data::Connection& account, const ImportedTemplate& rows) {
  const QString name = rows.templateRow.Text(QStringLiteral("票据模板名称"));
  if (!TemplateExists(account, name)) return std::nullopt;
  return template_model::PlanQuerySync(name, ReplacedElements(account, name, rows.elementRows),
                                       template_model::ReadQueryTableColumns(account, name));
}

QString OverwriteQuestion(data::Connection& account, const ImportedTemplate& rows, const template_model::SyncPlan& kept) {
  const QString name = rows.templateRow.Text(QStringLiteral("票据模板名称"));
  QString question = QStringLiteral("模板\"%1\"已存在，是否覆盖？").arg(name);
  const QString records = template_model::kRecordPrefix + QLatin1Char('_') + name;
  const long bills = TableExists(account, records)
                         ? account.Execute(QStringLiteral("SELECT COUNT(*) FROM ") + data::SqlName(records))->Fields().Item(0).Value().toLong()
                         : 0;
  const template_model::SyncLosses losses = template_model::LossesOf(account, name, kept);
  if (!losses.unconverted.empty()) {
    question += QStringLiteral("\n已保存的%1张票据将保留，但%2。").arg(bills).arg(losses.Description());
  } else if (!losses.droppedColumns.isEmpty()) {
    QStringList quoted;
    for (const QString& column : losses.droppedColumns) quoted << QLatin1Char('"') + column + QLatin1Char('"');
    question += QStringLiteral("\n已保存的%1张票据将保留，但其中%2的数据将被删除。").arg(bills).arg(quoted.join(QStringLiteral("、")));
  } else if (bills > 0) {
    question += QStringLiteral("\n已保存的%1张票据将保留。").arg(bills);
  }
  const QString dropped = DroppedElementReferences(account, name, rows.elementRows);
  if (!dropped.isEmpty()) question += QLatin1Char('\n') + dropped;
  // Imported from another folder's tab, the template stays where the office keeps it.
  const QString folder = FolderOfTemplate(account, name);
  if (data::CompareJetText(folder, rows.templateRow.Text(QStringLiteral("票据种类"))) != 0)
    question += QStringLiteral("\n覆盖后模板仍在票夹\"%1\"中。").arg(folder);
  return question;
}

QStringList RightsToReplace(data::Connection& account, const ImportedTemplate& rows) {
  const QString name = rows.templateRow.Text(QStringLiteral("票据模板名称"));
  QStringList rights;
  bool code = rows.templateRow.Text(QStringLiteral("模板代码")) != StoredText(account, QStringLiteral("模板代码"), name);
  const QHash<QString, QString> stored = StoredScripts(account, name);
  for (const FieldValues& element : rows.elementRows) {
    if (code) break;
    const QString script = element.Text(QStringLiteral("运行代码"));
    code = !script.isEmpty() && script != stored.value(element.Text(QStringLiteral("控件名称")).toCaseFolded());
  }
  if (code) rights << QStringLiteral("模板代码");
  if (rows.templateRow.Text(QStringLiteral("模板公式")) != StoredText(account, QStringLiteral("模板公式"), name))
    rights << QStringLiteral("模板公式");
  return rights;
}

RightCheck LoggedInUserRights(data::Connection& account) {
  return [&account](const QString& right) {
    return frame::RightGranted(account, frame::MDIFrm::Instance().UserName(), QStringLiteral("票据设计_") + right);
  };
}

bool AskToReplaceTemplate(const QString& question) {
  // Replacing a template is not undone: 否 is the button Enter presses.
  return ui::MsgBox(question, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2) == ui::vbYes;
}

void WriteImportedTemplate(data::Connection& account, const ImportedTemplate& rows,
                           const std::vector<data::TableColumn>& queryColumns,
                           const std::optional<template_model::SyncPlan>& keptBills) {
  const QString name = rows.templateRow.Text(QStringLiteral("票据模板名称"));
  if (!IsStorableName(name)) data::Fail(data::ErrorNumber::Unspecified, UnstorableNameMessage(name));
  Transaction transaction(account);
  const QHash<QString, long> elementIds = keptBills ? ElementIds(account, name) : QHash<QString, long>();
  // A template from a file is a program from elsewhere: its scripts wait until the user trusts it.
  FieldValues templateRow = rows.templateRow;
  templateRow.Set(QStringLiteral("外来模板"), automation::Variant(true));
  const std::vector<FieldValues> elementRows = keptBills ? WithOfficeLayout(account, name, rows.elementRows) : rows.elementRows;
  if (keptBills)
    ReplaceTemplateDefinition(account, templateRow);
  else
    RowWriter(account, QStringLiteral("票据模板表")).Append(templateRow);
  RowWriter elements(account, QStringLiteral("模板明细表"));
  for (const FieldValues& element : elementRows) elements.Append(element);
  if (keptBills) FollowElementIds(account, name, elementIds);
  if (keptBills) {
    // The stored bills stay: their tables take the imported elements' columns as a designer's save
    // gives them, each column of an element of the same name keeping its values.
    template_model::ApplySyncPlan(account, *keptBills);
  } else {
    CreateRecordTable(account, QStringLiteral("票据查询_") + name, queryColumns);
    CreateRecordTable(account, QStringLiteral("批量套打_") + name, queryColumns);
  }
  transaction.Commit();
}

QString TrustNotice(const std::vector<AwaitingTrust>& templates, const RightCheck& importer) {
  QStringList notices;
  for (const AwaitingTrust& imported : templates) {
    QStringList rights;
    if (imported.code) rights << QStringLiteral("\"票据设计_模板代码\"");
    if (imported.formula) rights << QStringLiteral("\"票据设计_模板公式\"");
    if (rights.isEmpty()) continue;
    const QString scripts = imported.code && imported.formula ? QStringLiteral("代码和公式")
                            : imported.code                   ? QStringLiteral("代码")
                                                              : QStringLiteral("公式");
    QString notice = QStringLiteral("模板\"%1\"来自其他单位，它的%2要等有%3权限的用户打开它、选择信任后才会运行")
                         .arg(imported.name, scripts, rights.join(QStringLiteral("、")));
    if (imported.formula) notice += QStringLiteral("；在此之前，用它填写的票据不能保存和打印");
    const bool importerMay = (!imported.code || importer(QStringLiteral("模板代码"))) &&
                             (!imported.formula || importer(QStringLiteral("模板公式")));
    const QString these = rights.size() > 1 ? QStringLiteral("这些权限") : QStringLiteral("此权限");
    notice += importerMay ? QStringLiteral("。请您打开此模板一次，在询问时选“是”信任它。")
                          : QStringLiteral("。您没有%1，请让有%1的用户打开此模板一次，在询问时选“是”信任它。").arg(these);
    notices << notice;
  }
  return notices.join(QLatin1Char('\n'));
}

ImportOutcome ImportTemplateFiles(data::Connection& account, const QString& folder, const QStringList& paths,
                                  const ConfirmOverwrite& confirmOverwrite, const RightCheck& hasRight) {
  ImportOutcome outcome;
  for (const QString& path : paths) {
    if (!QFileInfo(path).isFile() || !VersionOfFile(path)) continue;
    try {
      const TemplateFileContents file = ReadTemplateFile(path);
      outcome.lastTemplate = file.Name();
      const ImportedTemplate rows = ConvertTemplateFile(file, folder);
      const std::optional<template_model::SyncPlan> keptBills = PlanKeptBills(account, rows);
      // Replacing a template rewrites its scripts and formula as the designer would: with its rights.
      if (keptBills) {
        for (const QString& right : RightsToReplace(account, rows)) {
          if (hasRight(right)) continue;
          return Failed(outcome, QStringLiteral("覆盖模板\"%1\"会改写它的%2，需要\"%3\"权限。")
                                     .arg(file.Name(), right == QStringLiteral("模板公式") ? QStringLiteral("公式") : QStringLiteral("代码"), right));
        }
      }
      if (keptBills && !confirmOverwrite(OverwriteQuestion(account, rows, *keptBills))) {
        outcome.succeeded = false;
        outcome.declined = true;
        return outcome;
      }
      WriteImportedTemplate(account, rows, file.queryColumns, keptBills);
      AwaitingTrust waiting{file.Name(), !rows.templateRow.Text(QStringLiteral("模板代码")).isEmpty(),
                            !rows.templateRow.Text(QStringLiteral("模板公式")).isEmpty()};
      for (const FieldValues& element : rows.elementRows)
        waiting.code = waiting.code || !element.Text(QStringLiteral("运行代码")).isEmpty();
      if (waiting.code || waiting.formula) outcome.awaitingTrust.push_back(waiting);
    } catch (const data::DataError& e) {
      return Failed(outcome, e.description());
    } catch (const template_model::TemplateError& e) {  // an element whose column cannot be kept
      return Failed(outcome, e.message());
    } catch (const automation::VbError& e) {  // a value a conversion cannot take
      return Failed(outcome, QStringLiteral("\"%1\"不是有效的模板文件：%2").arg(path, e.description));
    } catch (const std::bad_alloc&) {
      return Failed(outcome, QStringLiteral("\"%1\"不是有效的模板文件：内存不足").arg(path));
    } catch (const std::exception& e) {
      return Failed(outcome, QStringLiteral("\"%1\"不是有效的模板文件：%2").arg(path, QString::fromUtf8(e.what())));
    }
  }
  return outcome;
}

}  // namespace library
