#pragma once
// The folders of the template library and the templates in them, as data operations on the
// open account set. Each operation that runs several statements runs them in one transaction:
// it is done completely or not at all. The windows check names (IsStorableName) and ask
// their questions before they call these.

#include <QString>
#include <QStringList>

namespace data {
class Connection;
}

namespace library {

class FieldValues;

// Folder names are stored as text only; template names also name the template's two record
// tables ("票据查询_" + name, "批量套打_" + name), which follow the database's rules for table
// names. Quotes are written safely in both.
//
// The warning for a name that cannot be a folder's name, or an empty text when it can:
// brackets and control characters, and names longer than the column.
QString FolderNameProblem(const QString& name);
// The same for a template's name, which besides must make valid record table names: at most
// 59 characters and none of "." "!" "`".
QString TemplateNameProblem(const QString& name);
// Whether a template name can be stored, and the warning when it cannot.
bool IsStorableName(const QString& name);
QString UnstorableNameMessage(const QString& name);

// The folders in the order of their tabs.
QStringList FolderNames(data::Connection& connection);
// Appends a folder after the last one (position 1 in an empty table).
void AddFolder(data::Connection& connection, const QString& folder);
void RenameFolder(data::Connection& connection, const QString& oldName, const QString& newName);
// Deletes the folder with its templates, their element rows and their record tables.
void DeleteFolder(data::Connection& connection, const QString& folder);

// The names of the templates of a folder, in the order of their names.
QStringList TemplateNames(data::Connection& connection, const QString& folder);
bool TemplateExists(data::Connection& connection, const QString& name);
// Every template's name, read once, for asking of many names (a list of thousands found online):
// Contains answers as TemplateExists does, names compared as the account set compares them.
class TemplateNameSet {
 public:
  explicit TemplateNameSet(data::Connection& connection);
  bool Contains(const QString& name) const;

 private:
  QStringList sorted_;
};
// The folder a template is in; empty when there is no such template.
QString FolderOfTemplate(data::Connection& connection, const QString& name);

// Renames a template: its row (the element rows, bill account and linked schemes follow
// through the relations), its record tables with their rows, and the rows that other tables
// keep under its name (sort orders, lookup and summary schemes).
void RenameTemplate(data::Connection& connection, const QString& oldName, const QString& newName);
// Moves a template into another folder.
void MoveTemplate(data::Connection& connection, const QString& name, const QString& folder);
// The name a copy of `name` gets: name + "(n)" with the first n from 2 that is free.
QString FreeCopyName(data::Connection& connection, const QString& name);
// Copies a template into `folder` as `copy`: its row, its element rows and the empty
// structure of its record tables.
void CopyTemplate(data::Connection& connection, const QString& name, const QString& copy, const QString& folder);
// Deletes a template: its row (the element rows, bill account and linked schemes go with it),
// the rows other tables keep under its name, and its record tables.
void DeleteTemplate(data::Connection& connection, const QString& name);
// The first step of replacing a template by another of the same name, in the caller's
// transaction: the stored template row takes the values of `row` (a template row with its name)
// in place, and the template's element rows are deleted. What the office set on its copy stays:
// its folder (票据种类), its print settings (打印机名称, 右移, 下移, 侧向, 进纸位置) and its
// stored-bill grid's 冻结列 and 行高. Every row that names the template stays
// for the template replacing it: bill account, linked schemes (both ways), sort orders, lookup and
// summary schemes; its record tables keep their stored bills.
void ReplaceTemplateDefinition(data::Connection& connection, const FieldValues& row);

}  // namespace library
