#pragma once
// The objects scripts create by class identifier: "VBScript.RegExp", "Scripting.Dictionary"
// and "Scripting.FileSystemObject".

#include "platform/automation/object.h"

namespace script {

// Adds the identifiers to the automation class registry (once; later calls do nothing).
void RegisterScriptClasses();

automation::ObjectRef NewRegExpObject();
automation::ObjectRef NewDictionary();
automation::ObjectRef NewFileSystemObject();

}  // namespace script
