#pragma once
// Shared by the automation wrappers of the data layer (not for other callers).

#include "platform/automation/error.h"
#include "platform/automation/variant.h"
#include "platform/data/connection.h"
#include "platform/data/data_error.h"

#include <QString>
#include <span>
#include <utility>

namespace data::ado_detail {

// Runs a member; an error of the data layer leaves as the run-time error scripts see. Its
// statements are a script's (ScriptStatements).
template <class Fn>
automation::Variant Guarded(const QString& source, Fn&& fn)
{
  const ScriptStatements fromScript;
  try {
    return std::forward<Fn>(fn)();
  } catch (const DataError& e) {
    // Errors of the engine (HRESULTs) name the engine, as the connection's Errors do;
    // ADO's own numbers name the object.
    automation::RaiseError(int(e.number()), e.description(), e.number() < 0 ? QStringLiteral("数据库引擎") : source);
  }
}

// An optional argument: absent, Missing or (where Empty counts as absent) Empty.
inline bool Given(std::span<automation::Variant> args, size_t i)
{
  return i < args.size() && !args[i].isMissing();
}

inline automation::Variant Long(long value) { return automation::Variant(int32_t(value)); }

}  // namespace data::ado_detail
