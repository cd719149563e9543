#include "platform/script/script_classes.h"

#include "platform/automation/class_registry.h"

#include <mutex>

namespace script {

void RegisterScriptClasses()
{
  static std::once_flag once;
  std::call_once(once, [] {
    automation::RegisterClass(QStringLiteral("VBScript.RegExp"), NewRegExpObject);
    automation::RegisterClass(QStringLiteral("Scripting.Dictionary"), NewDictionary);
    automation::RegisterClass(QStringLiteral("Scripting.FileSystemObject"), NewFileSystemObject);
  });
}

}  // namespace script
