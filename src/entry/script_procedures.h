#pragma once
// Which procedures a script text declares, so an element's script runs only the procedure an
// event names, never one merely mentioned in a comment, a string or a longer name.

#include <QString>

namespace entry {

// True when a line of the text declares "Sub name" or "Function name" (optionally Public or
// Private). Keywords are matched without regard to case, the name exactly.
bool DeclaresProcedure(const QString& code, const QString& name);

}  // namespace entry
