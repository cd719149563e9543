#include "platform/script/engine.h"

#include "platform/automation/long_work.h"
#include "platform/script/compile_cache.h"
#include "platform/script/err_object.h"
#include "platform/script/script_control.h"
#include "platform/script/script_object.h"
#include "platform/script/stack_guard.h"
#include "platform/script/variant_buffer.h"
#include "platform/ui/dialog_responder.h"

#include <chrono>
#include <malloc.h>
#include <mutex>
#include <pthread.h>
#include <thread>
#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();  // AddressSanitizer's own allocator
#endif

namespace script {

using automation::RaiseError;
namespace err = automation::err;

namespace {

// A second line behind the stack guard: calls nested deeper than this raise "out of stack space"
// even where the thread's stack would hold them.
constexpr int kMaxCallDepth = 20000;

// How often, in milliseconds of a call, the resident memory is read.
constexpr qint64 kMemoryCheckMs = 20;

// Bytes the program holds from the allocator now (freed memory the allocator keeps is not counted,
// so a script is judged by what it holds, whatever ran before it).
qint64 AllocatedBytes()
{
#if defined(__SANITIZE_ADDRESS__)
  return qint64(__sanitizer_get_current_allocated_bytes());
#else
  const struct mallinfo2 info = mallinfo2();
  return qint64(info.uordblks + info.hblkhd);
#endif
}

// The beat that tells a running script to read its clock: one detached thread per process (a
// forked copy of the program starts its own).
void StartBeat()
{
  std::thread([] {
    for (;;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      Engine::AdvanceBeat();
    }
  }).detach();
}

void EnsureBeat()
{
  static std::once_flag once;
  std::call_once(once, [] {
    StartBeat();
    pthread_atfork(nullptr, nullptr, [] { StartBeat(); });
    // VB's functions that build large results check the running script's limits at every step.
    automation::SetWorkCheck([] {
      if (Engine* running = Engine::Running()) running->tick();
    });
  });
}

// The memory held, read at most once a beat: reading it walks the allocator's lists, and C++
// code enters the engine for every variable of a formula it reads or writes. A value up to one
// beat old is close enough to measure a script's growth against.
qint64 AllocatedBytesThisBeat(uint32_t beat)
{
  thread_local bool sampled = false;
  thread_local uint32_t sampledAt = 0;
  thread_local qint64 bytes = 0;
  if (!sampled || sampledAt != beat) {
    sampled = true;
    sampledAt = beat;
    bytes = AllocatedBytes();
  }
  return bytes;
}

uint64_t NextModuleId()
{
  static std::atomic<uint64_t> next = 1;
  return next++;
}

}  // namespace

std::atomic<uint32_t> Engine::beat_ = 0;

void Engine::AdvanceBeat() { beat_.fetch_add(1, std::memory_order_relaxed); }

Engine::Engine() : moduleId_(NextModuleId()), err_(std::make_shared<ErrObject>())
{
  EnsureBeat();
  defineBuiltinObjects();
}

Engine::~Engine() = default;

void Engine::defineBuiltinObjects()
{
  Global& g = globals_[defineGlobal(QStringLiteral("err"), QStringLiteral("Err"))];
  g.value = Variant(automation::ObjectRef(err_));
  g.isVariable = true;
  g.isConst = true;
}

int Engine::defineGlobal(const QString& key, const QString& name)
{
  const auto it = globalIndex_.constFind(key);
  if (it != globalIndex_.constEnd()) return it.value();
  const int index = int(globals_.size());
  globals_.push_back(Global{name, Variant(), nullptr, false, false});
  globalIndex_.insert(key, index);
  ++version_;  // names found among the built-ins may now mean this entry
  return index;
}

void Engine::addNamedObject(const QString& name, const automation::ObjectRef& object)
{
  Global& g = globals_[defineGlobal(name.toLower(), name)];
  g.value = Variant(object);
  g.isVariable = true;
  g.isConst = true;
}

void Engine::defineProcedures(const UnitRef& unit)
{
  for (const auto& proc : unit->procedures) {
    Global& g = globals_[defineGlobal(proc->key, proc->name)];
    g.proc = ProcedureRef(unit, proc.get());
    g.isVariable = false;
    g.value = Variant();
  }
  for (const auto& cls : unit->classes) classes_.insert(cls->key, ClassRef(unit, cls.get()));
}

void Engine::addUnit(const UnitRef& unit)
{
  defineProcedures(unit);
  std::vector<Variant> vars(unit->slotCount);
  Frame f{*this, vars.data(), nullptr, nullptr, unit.get()};
  ExecBlock(unit->statements, f);
}

Variant Engine::run(const QString& name, std::span<Variant> args)
{
  const int index = findGlobal(name.toLower());
  if (index < 0 || !globals_[index].proc || globals_[index].isVariable)
    RaiseError(err::UndefinedProcedure, automation::ErrorDescription(err::UndefinedProcedure) + QStringLiteral(": '") +
                                            name + u'\'');
  const ProcedureRef proc = globals_[index].proc;  // stays alive even if the run replaces it
  return call(*proc, nullptr, args);
}

Variant Engine::eval(const QString& text, Frame* outer)
{
  const UnitRef unit = CompileExpression(text);
  checkTime();  // compiling counts against the time limit
  std::vector<Variant> vars(unit->slotCount);
  Frame f{*this, vars.data(), nullptr, outer ? outer->me : nullptr, unit.get(), outer};
  return unit->expression->eval(f);
}

void Engine::execute(const QString& text, Frame* outer)
{
  const UnitRef unit = CompileProgram(text);
  checkTime();  // compiling counts against the time limit
  if (!outer || !outer->proc) {
    addUnit(unit);
    return;
  }
  defineProcedures(unit);
  std::vector<Variant> vars(unit->slotCount);
  Frame f{*this, vars.data(), nullptr, outer->me, unit.get(), outer};
  ExecBlock(unit->statements, f);
}

void Engine::reset()
{
  // The old values are dropped last: a Class_Terminate they run then sees the new, empty module.
  std::deque<Global> old;
  old.swap(globals_);
  globalIndex_.clear();
  classes_.clear();
  moduleId_ = NextModuleId();
  version_ = 0;
  err_->clear();
  defineBuiltinObjects();
}

Variant Engine::call(const Procedure& proc, ScriptObject* me, std::span<Variant> args)
{
  if (entries_ > 0) return callInside(proc, me, args);
  const std::shared_ptr<Engine> keepAlive = weak_from_this().lock();  // the script may end this engine's owner
  const Entry entry(*this);
  try {
    return callInside(proc, me, args);
  } catch (const ScriptAbort&) {
    // The C++ caller sees the stop as the error it catches from any script call.
    throw automation::VbError(ScriptControl::kStoppedError, stopReason_ == StopReason::Memory
                                                                ? ScriptControl::OutOfMemoryDescription()
                                                                : ScriptControl::StoppedDescription(),
                              RuntimeErrorSource());
  }
}

Variant Engine::callInside(const Procedure& proc, ScriptObject* me, std::span<Variant> args)
{
  if (args.size() != proc.params.size()) RaiseError(err::WrongArgumentCount);
  CheckStack();
  if (depth_ >= kMaxCallDepth) RaiseError(err::OutOfStack);
  struct Depth {
    int& d;
    explicit Depth(int& d) : d(d) { ++d; }
    ~Depth() { --d; }
  } depth(depth_);
  tick();
  VariantBuffer<8> vars(proc.slotCount);
  for (size_t i = 0; i < args.size(); ++i) {
    Variant& arg = args[i];
    if (proc.params[i].byRef && arg.isByRef())
      vars[i + 1] = arg;
    else
      vars[i + 1] = arg.value();
  }
  Frame f{*this, vars.data(), &proc, me, proc.unit};
  ExecBlock(proc.body, f);
  return std::move(vars[0].deref());
}

namespace {
thread_local Engine* t_running = nullptr;
}  // namespace

Engine* Engine::Running() { return t_running; }

Engine::Entry::Entry(Engine& e) : e_(e), outer_(t_running)
{
  t_running = &e;
  if (e_.entries_++ == 0) {
    e_.clock_.start();
    e_.modalAtStart_ = ui::ModalMilliseconds();
    e_.periodEnd_ = e_.timeoutMs;
    e_.memoryCheckedAt_ = 0;
    e_.allocatedAtStart_ = e_.memoryLimitBytes >= 0 ? AllocatedBytesThisBeat(beat_.load(std::memory_order_relaxed)) : 0;
    e_.boxes_ = 0;
    e_.stopReason_ = StopReason::None;
    e_.interrupted_ = false;
  }
}

Engine::Entry::~Entry()
{
  --e_.entries_;
  t_running = outer_;
  // What a stopped script was building is freed by now; the allocator keeps such memory for
  // itself unless asked to give it back.
  if (e_.entries_ == 0 && e_.stopReason_ != StopReason::None) malloc_trim(0);
}

Variant Engine::invoke(const Variant& target, const QString& member, automation::InvokeKind kind, std::span<Variant> args)
{
  if (entries_ == 0) return automation::InvokeMember(target, member, kind, args);
  checkTime();
  Variant result = automation::InvokeMember(target, member, kind, args);
  checkTime();
  return result;
}

qint64 Engine::heldMs() const { return clock_.elapsed() - (ui::ModalMilliseconds() - modalAtStart_); }

void Engine::stop(StopReason reason)
{
  if (stopReason_ == StopReason::None) stopReason_ = reason;
  interrupted_ = true;
  throw ScriptAbort();
}

void Engine::checkTime()
{
  if (interrupted_) stop(StopReason::Interrupted);
  if (entries_ == 0 || asking_) return;
  const qint64 elapsed = clock_.elapsed();
  if (memoryLimitBytes >= 0 && elapsed - memoryCheckedAt_ >= kMemoryCheckMs) {
    memoryCheckedAt_ = elapsed;
    if (AllocatedBytes() - allocatedAtStart_ > memoryLimitBytes) stop(StopReason::Memory);
  }
  if (timeoutMs < 0 || heldMs() <= periodEnd_) return;
  askOrStop();
}

void Engine::beforeBox()
{
  if (interrupted_) stop(StopReason::Interrupted);
  if (entries_ == 0 || asking_ || timeoutMs < 0) return;
  if (++boxes_ <= boxesPerPeriod) return;
  askOrStop();
  boxes_ = 1;  // the box about to show opens the new period
}

void Engine::askOrStop()
{
  if (askToStop) {
    // Scripts run by events while the question is open do not ask again.
    asking_ = true;
    bool stopIt = true;
    try {
      stopIt = askToStop();
    } catch (...) {
      asking_ = false;
      throw;
    }
    asking_ = false;
    if (interrupted_) stop(StopReason::Interrupted);
    if (!stopIt) {
      periodEnd_ = heldMs() + timeoutMs;
      boxes_ = 0;
      return;
    }
  }
  stop(StopReason::Time);
}

}  // namespace script
