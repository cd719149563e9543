#pragma once
// The saved filter schemes (过滤方案): per owner window, named sets of condition rows, kept in
// the order they were saved.

#include <QStringList>

#include "dialogs/filter_condition.h"

namespace data {
class Connection;
}

namespace dialogs {

// The scheme names of an owner, in the order they were first saved.
QStringList FilterSchemeNames(data::Connection& db, const QString& owner);
// The rows of a scheme in the order they were saved.
QList<FilterRow> LoadFilterScheme(data::Connection& db, const QString& owner, const QString& name);
// Replaces the scheme (one transaction) by the rows that hold a value. Throws data::DataError
// after rolling back.
void SaveFilterScheme(data::Connection& db, const QString& owner, const QString& name, const QList<FilterRow>& rows);
void DeleteFilterScheme(data::Connection& db, const QString& owner, const QString& name);

}  // namespace dialogs
