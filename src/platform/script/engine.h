#pragma once
// The running side of the language: one global module (variables, procedures, classes),
// frames of running procedures, the Err object and the run-time limits.

#include "platform/automation/error.h"
#include "platform/automation/object.h"
#include "platform/script/ast.h"

#include <QElapsedTimer>
#include <QSet>
#include <atomic>
#include <deque>
#include <functional>
#include <span>

namespace script {

class Engine;
class ScriptObject;
class ErrObject;

// One running procedure, the module-level code of one text, or code run by Eval/Execute.
struct Frame {
  Engine& engine;
  Variant* vars;                // locals of the procedure, hidden vars (With objects)
  const Procedure* proc;         // null for module-level code
  ScriptObject* me;              // the instance a class procedure runs for
  const Unit* unit;              // the text the statements come from
  Frame* outer = nullptr;        // Eval and Execute see the locals of the frame that called them
  bool resumeNext = false;       // On Error Resume Next
};

// A run-time error with the place of the statement that raised it. C++ code between the
// script and its caller sees an ordinary VbError.
class ScriptError : public automation::VbError {
 public:
  ScriptError(const automation::VbError& error, int line, int column, QString lineText)
      : automation::VbError(error), line(line), column(column), lineText(std::move(lineText)) {}
  const automation::VbError& error() const { return *this; }
  int line;
  int column;
  QString lineText;
};

// A script stopped from outside (time limit or interruption); On Error does not catch it.
class ScriptAbort : public std::exception {
 public:
  const char* what() const noexcept override { return "script stopped"; }
};

// What a dynamic name denotes in the module.
struct Global {
  QString name;
  Variant value;
  ProcedureRef proc;
  bool isVariable = false;
  bool isConst = false;  // Const, or a named object: cannot be assigned
};

// Functions of the language that need the engine (Eval, CreateObject, UBound …).
struct ScriptBuiltin {
  const char* name;
  int minArgs;
  int maxArgs;
  Variant (*call)(Frame& f, std::span<Variant> args);
};
const ScriptBuiltin* FindScriptBuiltin(const QString& key);

class Engine : public std::enable_shared_from_this<Engine> {
 public:
  Engine();
  ~Engine();

  // ---- the module ----
  int findGlobal(const QString& key) const { return globalIndex_.value(key, -1); }
  int defineGlobal(const QString& key, const QString& name);  // the existing entry or a new one
  Global& global(int index) { return globals_[index]; }
  size_t globalCount() const { return globals_.size(); }
  uint64_t moduleId() const { return moduleId_; }
  uint64_t version() const { return version_; }
  ClassRef findClass(const QString& key) const { return classes_.value(key); }
  void addNamedObject(const QString& name, const automation::ObjectRef& object);
  // Defines the text's procedures and classes, then runs its module-level statements.
  void addUnit(const UnitRef& unit);
  // Runs a module-level procedure by name: raises 35 when there is none.
  Variant run(const QString& name, std::span<Variant> args);
  // Evaluates an expression text in the module, or in the scope of `outer`.
  Variant eval(const QString& text, Frame* outer = nullptr);
  // Executes statements in the module (or, for Execute, in the scope of `outer`).
  void execute(const QString& text, Frame* outer = nullptr);
  // Drops every variable, procedure, class and named object.
  void reset();

  // Values the script assigns to these module variables (lowered names) pass through `keep`
  // (given the lowered name) first; none when empty.
  QSet<QString> keptNames;
  std::function<Variant(const QString&, const Variant&)> keep;

  // ---- running ----
  // Runs a procedure. Called from outside any call from outside (a default Property Get read by
  // C++ code, a Class_Terminate when C++ code drops the last reference), it opens one, so that
  // every entry into script code runs under the time and memory limits.
  Variant call(const Procedure& proc, ScriptObject* me, std::span<Variant> args);
  ErrObject& err() { return *err_; }

  // Time limit of one call from outside, in milliseconds; negative: none. Every moment the script
  // holds the thread counts, calls of objects' members included; waits for the user in a modal
  // window (ui::ModalWait) do not.
  int timeoutMs = 10000;
  // The message and input boxes one call from outside may show before it is asked whether to stop
  // (and asked again after as many more), as it is once its time is up: the time in a box is the
  // user's, so a script showing box after box would never run out of time. Only with a time limit.
  int boxesPerPeriod = 20;
  // Asked once a call from outside has run its time: true stops the script, false grants it
  // another period. Unset: the script is stopped at once.
  std::function<bool()> askToStop;
  // How much more memory the program may hold during a call from outside before the script is
  // stopped; negative: no limit.
  qint64 memoryLimitBytes = qint64(1) << 30;
  // Stops the running script at its next statement, loop turn or call (may be called from another thread).
  void interrupt() { interrupted_ = true; }
  // Why the last call from outside was stopped.
  enum class StopReason { None, Interrupted, Time, Memory };
  StopReason stopReason() const { return stopReason_; }
  // Counts statements, loop turns, calls and the steps of functions that build large results;
  // raises ScriptAbort once the time is up or the memory is past its limit. The clock and the
  // memory are read at each beat (every few milliseconds, however long a turn takes) and every
  // 1,024 turns.
  void tick()
  {
    const uint32_t beat = beat_.load(std::memory_order_relaxed);
    if (beat != lastBeat_ || (++ticks_ & 0x3FF) == 0) {
      lastBeat_ = beat;
      checkTime();
    }
  }
  // Raises ScriptAbort again while a stopped script unwinds, so that On Error cannot swallow the stop.
  void checkStopped() const
  {
    if (interrupted_) throw ScriptAbort();
  }
  // Moves the beat on (the beat's own thread).
  static void AdvanceBeat();
  // Called before the script shows a message or input box; asks or stops once it has shown
  // boxesPerPeriod of them in this call.
  void beforeBox();
  // The engine whose call from outside runs innermost on this thread, or null: code a script
  // calls (a long RegExp search) checks its limits through it.
  static Engine* Running();
  // Calls a member of an object; the time it takes counts against the limit.
  Variant invoke(const Variant& target, const QString& member, automation::InvokeKind kind, std::span<Variant> args);

  // Marks the start and end of a call from outside (starts the clock at the outermost one).
  class Entry {
   public:
    explicit Entry(Engine& e);
    ~Entry();
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;
   private:
    Engine& e_;
    Engine* outer_;
  };

 private:
  void checkTime();
  // Asks the user whether to stop (no question set: stops): No starts another period.
  void askOrStop();
  [[noreturn]] void stop(StopReason reason);
  Variant callInside(const Procedure& proc, ScriptObject* me, std::span<Variant> args);
  qint64 heldMs() const;
  void defineBuiltinObjects();
  // Makes the text's procedures and classes those of the module, replacing any of the same name.
  void defineProcedures(const UnitRef& unit);

  QHash<QString, int> globalIndex_;
  std::deque<Global> globals_;  // entries never move: ByRef arguments point into them
  QHash<QString, ClassRef> classes_;
  uint64_t moduleId_ = 0;
  uint64_t version_ = 0;
  std::shared_ptr<ErrObject> err_;
  int depth_ = 0;
  int entries_ = 0;
  uint32_t ticks_ = 0;
  static std::atomic<uint32_t> beat_;  // advanced by a thread of its own every few milliseconds
  uint32_t lastBeat_ = 0;
  // Of the current call from outside: its clock, the modal waits before it began, the end of its
  // period in held milliseconds, the last memory check and the memory allocated when it began.
  QElapsedTimer clock_;
  qint64 modalAtStart_ = 0;
  qint64 periodEnd_ = 0;
  qint64 memoryCheckedAt_ = 0;
  qint64 allocatedAtStart_ = 0;
  int boxes_ = 0;  // boxes shown in the current period
  bool asking_ = false;
  StopReason stopReason_ = StopReason::None;
  std::atomic<bool> interrupted_ = false;
};

// Takes a plain value: an object gives its default member's value.
Variant PlainValue(const Variant& v);

}  // namespace script
