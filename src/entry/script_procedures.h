#pragma once
// Which procedures a script text declares, so an element's script runs only the procedure an
// event names, never one merely mentioned in a comment, a string or a longer name; and the one
// message of a script or formula that failed.

#include <QString>

namespace script {
struct ScriptErrorInfo;
}

namespace entry {

// True when a line of the text declares "Sub name" or "Function name" (optionally Public or
// Private). Keywords are matched without regard to case, the name exactly.
bool DeclaresProcedure(const QString& code, const QString& name);

// The message of a failed script or formula (`what`: "模板公式", or a script's text and "代码"):
// the line and the error; a run that was stopped says only why; a string longer than a script may
// build is named as that limit on its line, not as a fault in the text.
QString ScriptFailureText(const QString& what, const script::ScriptErrorInfo& error);

}  // namespace entry
