// "Scripting.FileSystemObject" (placeholder until its members are written).

#include "platform/automation/error.h"
#include "platform/automation/member_table.h"
#include "platform/script/script_classes.h"

namespace script {

automation::ObjectRef NewFileSystemObject()
{
  automation::RaiseError(automation::err::CannotCreateObject);
}

}  // namespace script
