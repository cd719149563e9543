#pragma once
// Bringing templates from template files into the open account set, one template per file,
// into a chosen folder. Every file is read and checked in full before anything in the account
// set changes, and each file's template (with the removal of one it replaces) is written in
// one transaction.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "library/template_conversion.h"

namespace data {
class Connection;
}

namespace library {

// Appends a converted template and makes its two record tables from the file's 票据查询
// (its columns, no rows, a key on ID). With `replaceExisting` a template of the same name is
// deleted first, in the same transaction.
void WriteImportedTemplate(data::Connection& account, const ImportedTemplate& rows,
                           const std::vector<data::TableColumn>& queryColumns, bool replaceExisting);

struct ImportOutcome {
  bool succeeded = true;
  // The template of the last file read (set whether or not its import succeeded).
  QString lastTemplate;
  // Why the run failed; empty when the user declined to overwrite.
  QString failure;
};

// Asked before a template of the same name is replaced; false stops the run.
using ConfirmOverwrite = std::function<bool(const QString& templateName)>;

// Imports the files in order into `folder`. A path with no file, or with an extension other than
// the five, is passed over. The run stops at the first file that fails (earlier files stay
// imported) or whose overwrite the user declines.
ImportOutcome ImportTemplateFiles(data::Connection& account, const QString& folder, const QStringList& paths,
                                  const ConfirmOverwrite& confirmOverwrite);

}  // namespace library
