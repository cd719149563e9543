#pragma once
// Class identifiers ("TavrixVantrel.STextBox") mapped to factories, for CreateObject.

#include "platform/automation/object.h"

#include <functional>

namespace automation {

using ObjectFactory = std::function<ObjectRef()>;

// Registers (or replaces) the factory for a class identifier; case-insensitive.
void RegisterClass(const QString& progId, ObjectFactory factory);
void UnregisterClass(const QString& progId);
bool IsClassRegistered(const QString& progId);
// Raises 429 when the identifier is unknown or the factory gives nothing.
ObjectRef CreateObject(const QString& progId);

}  // namespace automation
