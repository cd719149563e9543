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

// Whether a folder or template name can be stored: not empty, and without "[", "]" or control
// characters, which no bracketed table name can hold. Quotes are written safely.
bool IsStorableName(const QString& name);
// The warning for a name IsStorableName refuses.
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

}  // namespace library
