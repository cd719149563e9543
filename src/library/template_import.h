#pragma once
// Bringing templates from template files into the open account set, one template per file,
// into a chosen folder. Every file is read and checked in full before anything in the account
// set changes, and each file's template (with the removal of one it replaces) is written in
// one transaction.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "library/template_conversion.h"
#include "template/model/query_sync.h"

namespace data {
class Connection;
}

namespace library {

// The plan that keeps the stored bills of the template a converted one replaces (the template
// of the same name): its stored-bill and batch tables are changed as the designer's save changes
// them for the imported elements, each element's column keeping the values of the stored element
// of the same name. nullopt when no template of that name is stored. Throws
// template_model::TemplateError for an element that cannot have a column.
std::optional<template_model::SyncPlan> PlanKeptBills(data::Connection& account, const ImportedTemplate& rows);

// The question asked before the stored template of the same name is replaced by `rows`: it says
// how many stored bills stay and which of their columns lose their values, names the elements
// the new template lacks that a bill account, linked scheme, sort order or lookup holds, and the
// folder the template stays in when `rows` are imported into another. The office's own settings
// stay without a word (ReplaceTemplateDefinition).
QString OverwriteQuestion(data::Connection& account, const ImportedTemplate& rows, const template_model::SyncPlan& keptBills);

// The design rights ("模板代码", "模板公式") replacing the stored template of the same name by
// `rows` needs: 模板代码 when its template code differs, or an element's script that is not
// empty differs from the stored element's of the same name; 模板公式 when its formula differs.
QStringList RightsToReplace(data::Connection& account, const ImportedTemplate& rows);

// Whether the user holds the design right "票据设计_" + `right`, silently.
using RightCheck = std::function<bool(const QString& right)>;
// That check for the logged-in user (the frame's user pane) on `account`.
RightCheck LoggedInUserRights(data::Connection& account);

// Asks `question` (question icon, 是 and 否, 否 the default); true for 是.
bool AskToReplaceTemplate(const QString& question);

// Appends a converted template in one transaction. Without `keptBills` it makes its two record
// tables from the file's 票据查询 (its columns, no rows, a key on ID); with it, the template of the
// same name is replaced in place (every row naming it stays, those holding its elements follow
// them by name, each element keeps the office's layout of its stored-bill column: 显示, 列宽, 排序,
// 分类) and its record tables, with their rows, are changed by that plan.
void WriteImportedTemplate(data::Connection& account, const ImportedTemplate& rows,
                           const std::vector<data::TableColumn>& queryColumns,
                           const std::optional<template_model::SyncPlan>& keptBills);

// A template the run imported whose scripts (its code, its elements' scripts, its formula) wait
// until a user holding the rights they need opens and trusts it (entry/template_trust.h).
struct AwaitingTrust {
  QString name;
  bool code = false;     // its code or an element's script: the right 票据设计_模板代码
  bool formula = false;  // its formula: 票据设计_模板公式
};

// What the end of an import says of the templates that wait to be trusted: which scripts wait, for
// which rights, what a formula waiting means for bills, and who is to open them (the importer
// when `importer` grants him every right one needs); empty when none.
QString TrustNotice(const std::vector<AwaitingTrust>& templates, const RightCheck& importer);

struct ImportOutcome {
  bool succeeded = true;
  // The templates imported, in this run, whose scripts wait to be trusted.
  std::vector<AwaitingTrust> awaitingTrust;
  // The template of the last file read (set whether or not its import succeeded).
  QString lastTemplate;
  // Why the run failed; empty when the user declined to overwrite.
  QString failure;
  // The user answered 否 to replacing the last template read.
  bool declined = false;
};

// Asked before a template of the same name is replaced, with the question to show
// (AskToReplaceTemplate shows it); false stops the run.
using ConfirmOverwrite = std::function<bool(const QString& question)>;

// Imports the files in order into `folder`. A path with no file, or with an extension other than
// the five, is passed over. The run stops at the first file that fails (earlier files stay
// imported), that would replace a template's scripts or formula without the right `hasRight`
// denies (RightsToReplace; before the question), or whose overwrite the user declines.
ImportOutcome ImportTemplateFiles(data::Connection& account, const QString& folder, const QStringList& paths,
                                  const ConfirmOverwrite& confirmOverwrite, const RightCheck& hasRight);

}  // namespace library
