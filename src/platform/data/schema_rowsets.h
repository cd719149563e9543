#pragma once
// The schema rowsets of Connection.OpenSchema.

#include <memory>
#include <vector>

#include "platform/automation/variant.h"

namespace data {

class Connection;
class Recordset;

std::shared_ptr<Recordset> SchemaRowset(Connection& connection, int schema,
                                        const std::vector<automation::Variant>& restrictions);

}  // namespace data
