#pragma once
// The data layer's objects as automation objects, for scripts: "ADODB.Connection",
// "ADODB.Recordset", "ADODB.Stream" and "ADODB.Command". Errors of the data layer reach
// the caller as automation::VbError with the same number and description.

#include "platform/automation/object.h"

#include <memory>

namespace data {

class Connection;
class Recordset;

// Adds the identifiers to the automation class registry (once; later calls do nothing).
void RegisterAdoClasses();

automation::ObjectRef NewConnectionObject(std::shared_ptr<Connection> connection = {});
automation::ObjectRef NewRecordsetObject(std::shared_ptr<Recordset> recordset = {});
automation::ObjectRef NewStreamObject();
automation::ObjectRef NewCommandObject();

// The connection behind an object made by NewConnectionObject; null for any other object.
std::shared_ptr<Connection> ConnectionOf(const automation::ObjectRef& object);
// The recordset behind an object made by NewRecordsetObject; null for any other object.
std::shared_ptr<Recordset> RecordsetOf(const automation::ObjectRef& object);

}  // namespace data
