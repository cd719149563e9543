#pragma once
// The data layer's objects as automation objects, for scripts: "ADODB.Connection",
// "ADODB.Recordset", "ADODB.Stream" and "ADODB.Command". Errors of the data layer reach
// the caller as automation::VbError with the same number and description.

#include "platform/automation/object.h"

#include <QString>
#include <memory>

namespace data {

class Connection;
class Recordset;

// Adds the identifiers to the automation class registry (once; later calls do nothing).
void RegisterAdoClasses();

// The account set scripts work in. A script's connection (a Connection, or a Recordset or Command
// given a connection string) to any other file opened with the account sets' password is refused:
// the password is the same for every account set, so it would reach them all. Empty, the default:
// none is refused.
void SetScriptAccountSet(const QString& path);
// Raises the refusal when the connection string names an account set other than that one.
void CheckScriptConnection(const QString& connectionString);

automation::ObjectRef NewConnectionObject(std::shared_ptr<Connection> connection = {});
automation::ObjectRef NewRecordsetObject(std::shared_ptr<Recordset> recordset = {});
automation::ObjectRef NewStreamObject();
automation::ObjectRef NewCommandObject();

// The connection behind an object made by NewConnectionObject; null for any other object.
std::shared_ptr<Connection> ConnectionOf(const automation::ObjectRef& object);
// The recordset behind an object made by NewRecordsetObject; null for any other object.
std::shared_ptr<Recordset> RecordsetOf(const automation::ObjectRef& object);

}  // namespace data
