#pragma once
// The script control: one VBScript module that a window fills with named objects and
// code, then runs procedures of and evaluates expressions in.
//
//   script::ScriptControl sc;
//   sc.AddObject("My", window);            // members reached as My.Member
//   sc.AddCode(templateScript);             // module-level statements run now
//   sc.Run("BeforeSave");                   // throws automation::VbError on failure,
//   sc.Error().Line, sc.Error().Description // which the error record then describes

#include "platform/automation/object.h"
#include "platform/automation/variant.h"

#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace script {

class Engine;

// The control's error record: the last failure of AddCode, Run, Eval or ExecuteStatement.
struct ScriptErrorInfo {
  int Number = 0;
  QString Description;
  QString Source;   // "Microsoft VBScript 编译器错误" or "… 运行时错误"
  QString Text;     // the source line of the failing statement
  int Line = 0;     // 1-based within the text that was added (LF and CR LF both end a line)
  int Column = 0;   // 0-based
  void Clear() { *this = ScriptErrorInfo(); }
};

class ScriptControl {
 public:
  ScriptControl();
  ~ScriptControl();
  ScriptControl(const ScriptControl&) = delete;
  ScriptControl& operator=(const ScriptControl&) = delete;

  // Makes the object reachable by name. Its events run procedures named "<name>_<event>".
  void AddObject(const QString& name, const automation::ObjectRef& object, bool addMembers = false);
  // Compiles the text into the module: its procedures replace earlier ones of the same name,
  // then its module-level statements run.
  void AddCode(const QString& code);
  // Runs a module-level Sub or Function; arguments may be ByRef Variants.
  automation::Variant Run(const QString& procedure, std::span<automation::Variant> args = {});
  automation::Variant Eval(const QString& expression);
  void ExecuteStatement(const QString& statement);
  // Module-level variables by name, as a script spells them (case ignored, no brackets):
  // set one without compiling an assignment, read one back; nullopt when the module holds no
  // variable of that name.
  // Both run under a call's limits and raise as Run does; neither clears the error record when
  // it succeeds.
  void SetVariable(const QString& name, const automation::Variant& value);
  std::optional<automation::Variant> Variable(const QString& name);
  // What the script assigns to these module variables (names as a script spells them, case
  // ignored) passes through `keep` first, given the name in lower case, so that the statements
  // after the assignment read what was kept; empty `names` keep nothing. Values set by SetVariable
  // are taken as they are.
  using Keep = std::function<automation::Variant(const QString& name, const automation::Variant& value)>;
  void KeepAssigned(const QSet<QString>& names, Keep keep);
  // Empties the module: variables, procedures, classes and named objects.
  void Reset();

  // The module's variables with their values as they stand (shared, not copied).
  struct SavedVariables {
    uint64_t module = 0;
    size_t defined = 0;  // module names defined so far
    std::vector<std::pair<size_t, automation::Variant>> values;
  };
  SavedVariables SaveVariables() const;
  // Puts the saved values back and empties every variable made since: after a run that was
  // stopped, what it built is let go and its memory given back to the system.
  void RestoreVariables(const SavedVariables& saved);

  const ScriptErrorInfo& Error() const { return error_; }

  // Milliseconds a call may run before it is stopped with an error; negative for no limit.
  int Timeout() const;
  void SetTimeout(int milliseconds);
  // With AllowUI set, a call that has run its time asks the user kStopQuestion: Yes stops it, No
  // grants it another period. Without, it is stopped at once.
  bool AllowUI() const { return allowUI_; }
  void SetAllowUI(bool allow);
  // How much the program may grow during one call before the script is stopped (1 GB unless set).
  void SetMemoryLimit(qint64 bytes);
  // Stops the running script (safe from another thread).
  void Interrupt();

  // Number and description of the error raised when a script is stopped (for its time, or for
  // the memory it took).
  static constexpr int kStoppedError = int(0x80004004);
  static QString StoppedDescription();
  static QString OutOfMemoryDescription();
  static QString StopQuestion();

 private:
  // Runs script code as one call from outside: the limits apply, failures fill the error record
  // (cleared first when `clearRecord`) and reach the caller as automation::VbError.
  template <class Body>
  auto guarded(Body body, bool clearRecord = true) -> decltype(body());

  std::shared_ptr<Engine> engine_;
  ScriptErrorInfo error_;
  bool allowUI_ = false;
  class EventRouter;
  std::unique_ptr<EventRouter> events_;
};

}  // namespace script
