#include "platform/script/script_control.h"

#include "platform/script/engine.h"
#include "platform/script/err_object.h"
#include "platform/script/syntax_error.h"
#include "platform/ui/message_box.h"

#include <malloc.h>
#include <type_traits>

namespace script {

using automation::Variant;

namespace {

QString CompilerErrorSource()
{
  return QStringLiteral("Microsoft VBScript 编译器错误");
}

QString LineOf(const QString& text, int line)
{
  const QStringList lines = QString(text).replace(u"\r\n"_qs, u"\n"_qs).replace(u'\r', u'\n').split(u'\n');
  return line >= 1 && line <= lines.size() ? lines[line - 1] : QString();
}

// Fills the error record from a run-time error and gives the error the caller sees.
automation::VbError RecordRuntimeError(Engine& engine, ScriptErrorInfo& record, const automation::VbError& e)
{
  engine.err().set(e);
  record.Number = e.number;
  record.Description = engine.err().description;
  record.Source = engine.err().source;
  return automation::VbError(record.Number, record.Description, record.Source);
}

}  // namespace

// Runs "<name>_<event>" procedures for the events of named objects.
class ScriptControl::EventRouter : public automation::EventSink {
 public:
  explicit EventRouter(ScriptControl& control) : control_(control) {}
  ~EventRouter() override
  {
    for (const auto& [object, name] : sources_)
      if (automation::Object* o = automation::Resolve(object)) o->Unadvise(this);
  }

  void watch(const automation::ObjectRef& object, const QString& name)
  {
    object->Advise(this);
    sources_.emplace_back(object, name);
  }

  void OnEvent(automation::Object& source, const QString& event, std::span<Variant> args) override
  {
    for (const auto& [object, name] : sources_) {
      if (automation::Resolve(object) != &source && object.get() != &source) continue;
      const QString procedure = name + u'_' + event;
      Engine& engine = *control_.engine_;
      const int index = engine.findGlobal(procedure.toLower());
      if (index < 0 || !engine.global(index).proc) return;
      try {
        control_.Run(procedure, args);
      } catch (const automation::VbError&) {
        // The error record keeps the failure; the object raising the event goes on.
      }
      return;
    }
  }

 private:
  ScriptControl& control_;
  std::vector<std::pair<automation::ObjectRef, QString>> sources_;
};

ScriptControl::ScriptControl() : engine_(std::make_shared<Engine>()), events_(std::make_unique<EventRouter>(*this)) {}

ScriptControl::~ScriptControl() = default;

QString ScriptControl::StoppedDescription()
{
  return QStringLiteral("脚本运行时间过长，已被停止");
}

QString ScriptControl::OutOfMemoryDescription()
{
  return QStringLiteral("脚本占用内存过多，已被停止");
}

QString ScriptControl::StopQuestion()
{
  return QStringLiteral("脚本运行时间过长，是否停止？");
}

void ScriptControl::SetAllowUI(bool allow)
{
  allowUI_ = allow;
  if (!allow) {
    engine_->askToStop = nullptr;
    return;
  }
  engine_->askToStop = [] { return ui::MsgBox(StopQuestion(), ui::vbYesNo | ui::vbQuestion) == ui::vbYes; };
}

template <class Body>
auto ScriptControl::guarded(Body body, bool clearRecord) -> decltype(body())
{
  if (clearRecord) error_.Clear();
  const std::shared_ptr<Engine> keepAlive = engine_;  // a script may end the window that owns this control
  Engine::Entry entry(*keepAlive);
  // A Class_Terminate stopped on the way has nowhere to raise the stop: the call reports it.
  const auto unlessStopped = [&] {
    if (keepAlive->stopReason() != Engine::StopReason::None) throw ScriptAbort();
  };
  try {
    if constexpr (std::is_void_v<decltype(body())>) {
      body();
      unlessStopped();
    } else {
      auto result = body();
      unlessStopped();
      return result;
    }
  } catch (const SyntaxError& e) {
    error_.Number = e.number;
    error_.Description = e.description;
    error_.Source = CompilerErrorSource();
    error_.Line = e.line;
    error_.Column = e.column;
    throw automation::VbError(e.number, e.description, error_.Source);
  } catch (const ScriptError& e) {
    engine_->err().set(e.error());
    error_.Number = e.number;
    error_.Description = engine_->err().description;
    error_.Source = engine_->err().source;
    error_.Line = e.line;
    error_.Column = e.column;
    error_.Text = e.lineText;
    throw automation::VbError(error_.Number, error_.Description, error_.Source);
  } catch (const automation::VbError& e) {
    throw RecordRuntimeError(*engine_, error_, e);
  } catch (const std::bad_alloc&) {
    // Outside any statement (compiling, a call from outside): the record still says why.
    throw RecordRuntimeError(*engine_, error_, automation::VbError(automation::err::OutOfMemory,
                                                 automation::ErrorDescription(automation::err::OutOfMemory)));
  } catch (const ScriptAbort&) {
    error_.Number = kStoppedError;
    error_.Description =
        engine_->stopReason() == Engine::StopReason::Memory ? OutOfMemoryDescription() : StoppedDescription();
    error_.Source = RuntimeErrorSource();
    throw automation::VbError(error_.Number, error_.Description, error_.Source);
  }
}

void ScriptControl::AddObject(const QString& name, const automation::ObjectRef& object, bool /*addMembers*/)
{
  engine_->addNamedObject(name, object);
  if (object) events_->watch(object, name);
}

void ScriptControl::AddCode(const QString& code)
{
  try {
    guarded([&] { engine_->execute(code); });
  } catch (const automation::VbError&) {
    if (error_.Text.isEmpty() && error_.Line > 0) error_.Text = LineOf(code, error_.Line);
    throw;
  }
}

Variant ScriptControl::Run(const QString& procedure, std::span<Variant> args)
{
  return guarded([&] { return engine_->run(procedure, args); });
}

Variant ScriptControl::Eval(const QString& expression)
{
  try {
    return guarded([&] { return engine_->eval(expression); });
  } catch (const automation::VbError&) {
    if (error_.Text.isEmpty() && error_.Line > 0) error_.Text = LineOf(expression, error_.Line);
    throw;
  }
}

void ScriptControl::ExecuteStatement(const QString& statement)
{
  AddCode(statement);
}

// Both may run script code: the value set may drop the last reference to an object (its
// Class_Terminate runs), the value read may be an object's default Property Get.
void ScriptControl::SetVariable(const QString& name, const Variant& value)
{
  Global& g = engine_->global(engine_->defineGlobal(name.toLower(), name));
  if (g.isConst) throw automation::VbError(automation::err::IllegalAssignment,
                                           automation::ErrorDescription(automation::err::IllegalAssignment));
  g.isVariable = true;
  guarded([&] { g.value = value; }, false);
}

std::optional<Variant> ScriptControl::Variable(const QString& name)
{
  const int index = engine_->findGlobal(name.toLower());
  if (index < 0 || !engine_->global(index).isVariable) return std::nullopt;
  return guarded([&] { return PlainValue(engine_->global(index).value); }, false);
}

void ScriptControl::KeepAssigned(const QSet<QString>& names, Keep keep)
{
  engine_->keptNames.clear();
  if (!keep) return;
  for (const QString& name : names) engine_->keptNames.insert(name.toLower());
  engine_->keep = std::move(keep);
}

void ScriptControl::Reset()
{
  // The Class_Terminate of every object the module held runs now, under one call's limits; a
  // stopped one has nowhere to report to.
  try {
    guarded([&] { engine_->reset(); });
  } catch (const automation::VbError&) {
  }
  events_ = std::make_unique<EventRouter>(*this);
  error_.Clear();
}

ScriptControl::SavedVariables ScriptControl::SaveVariables() const
{
  SavedVariables saved{engine_->moduleId(), engine_->globalCount(), {}};
  for (size_t i = 0; i < saved.defined; ++i) {
    const Global& g = engine_->global(int(i));
    if (g.isVariable && !g.isConst) saved.values.emplace_back(i, g.value);
  }
  return saved;
}

void ScriptControl::RestoreVariables(const SavedVariables& saved)
{
  if (saved.module != engine_->moduleId()) return;  // the module was emptied since
  // A value let go may run its object's Class_Terminate: under one call's limits, and a stopped one
  // has nowhere to report to.
  try {
    guarded(
        [&] {
          for (const auto& [index, value] : saved.values) engine_->global(int(index)).value = value;
          for (size_t i = saved.defined; i < engine_->globalCount(); ++i) {
            Global& g = engine_->global(int(i));
            if (g.isVariable && !g.isConst) g.value = Variant();
          }
        },
        false);
  } catch (const automation::VbError&) {
  }
  // The allocator keeps freed memory for itself unless asked to give it back.
  malloc_trim(0);
}

int ScriptControl::Timeout() const
{
  return engine_->timeoutMs;
}

void ScriptControl::SetTimeout(int milliseconds)
{
  engine_->timeoutMs = milliseconds;
}

void ScriptControl::SetMemoryLimit(qint64 bytes)
{
  engine_->memoryLimitBytes = bytes;
}

void ScriptControl::Interrupt()
{
  engine_->interrupt();
}

}  // namespace script
