// The functions of the language that need the engine or arrays and objects as they are:
// the rest of the library comes from the automation layer's table.

#include "platform/automation/class_registry.h"
#include "platform/automation/conversions.h"
#include "platform/automation/safe_array.h"
#include "platform/script/engine.h"
#include "platform/script/script_classes.h"
#include "platform/ui/input_box.h"
#include "platform/ui/message_box.h"

#include <QHash>

namespace script {

using automation::RaiseError;
namespace err = automation::err;

namespace {

bool Given(std::span<Variant> a, size_t i)
{
  return a.size() > i && !a[i].isMissing();
}

// The scope Eval and Execute run in: the calling procedure's, or the module's.
Frame* ScopeOf(Frame& f)
{
  return f.proc ? &f : f.outer;
}

int Dimension(std::span<Variant> a)
{
  return Given(a, 1) ? PlainValue(a[1]).toLong() : 1;
}

const automation::SafeArray& ArrayArgument(const Variant& v)
{
  if (!v.isArray()) RaiseError(err::TypeMismatch);
  return v.toArray();
}

Variant ArrayOf(Frame&, std::span<Variant> a)
{
  std::vector<Variant> values;
  values.reserve(a.size());
  for (const Variant& v : a) values.push_back(v.value());
  return Variant(automation::SafeArray::FromValues(std::move(values)));
}

Variant UBoundOf(Frame&, std::span<Variant> a)
{
  return Variant(int32_t(ArrayArgument(a[0]).ubound(Dimension(a))));
}

Variant LBoundOf(Frame&, std::span<Variant> a)
{
  return Variant(int32_t(ArrayArgument(a[0]).lbound(Dimension(a))));
}

Variant IsArrayOf(Frame&, std::span<Variant> a)
{
  return Variant(a[0].isArray());
}

Variant IsObjectOf(Frame&, std::span<Variant> a)
{
  return Variant(a[0].isObject());
}

Variant EvalOf(Frame& f, std::span<Variant> a)
{
  return f.engine.eval(PlainValue(a[0]).toString(), ScopeOf(f));
}

Variant ExecuteOf(Frame& f, std::span<Variant> a)
{
  f.engine.execute(PlainValue(a[0]).toString(), ScopeOf(f));
  return Variant();
}

Variant ExecuteGlobalOf(Frame& f, std::span<Variant> a)
{
  f.engine.execute(PlainValue(a[0]).toString(), nullptr);
  return Variant();
}

Variant CreateObjectOf(Frame&, std::span<Variant> a)
{
  RegisterScriptClasses();
  return Variant(automation::CreateObject(PlainValue(a[0]).toString()));
}

Variant MsgBoxOf(Frame& f, std::span<Variant> a)
{
  const QString prompt = PlainValue(a[0]).toString();
  const int buttons = Given(a, 1) ? PlainValue(a[1]).toLong() : 0;
  const QString title = Given(a, 2) ? PlainValue(a[2]).toString() : QString();
  const int answer = ui::MsgBox(prompt, buttons, title);
  f.engine.restartClock();
  return Variant(int32_t(answer));
}

Variant InputBoxOf(Frame& f, std::span<Variant> a)
{
  const QString prompt = PlainValue(a[0]).toString();
  const QString title = Given(a, 1) ? PlainValue(a[1]).toString() : QString();
  const QString initial = Given(a, 2) ? PlainValue(a[2]).toString() : QString();
  const QString answer = ui::InputBox(prompt, title, initial);
  f.engine.restartClock();
  return Variant(answer);
}

Variant ScriptEngineOf(Frame&, std::span<Variant>)
{
  return Variant(QStringLiteral("VBScript"));
}

Variant MajorVersionOf(Frame&, std::span<Variant>)
{
  return Variant(int32_t(5));
}

Variant MinorVersionOf(Frame&, std::span<Variant>)
{
  return Variant(int32_t(8));
}

Variant BuildVersionOf(Frame&, std::span<Variant>)
{
  return Variant(int32_t(16384));
}

const ScriptBuiltin kBuiltins[] = {
    {"Array", 0, 65535, ArrayOf},
    {"UBound", 1, 2, UBoundOf},
    {"LBound", 1, 2, LBoundOf},
    {"IsArray", 1, 1, IsArrayOf},
    {"IsObject", 1, 1, IsObjectOf},
    {"Eval", 1, 1, EvalOf},
    {"Execute", 1, 1, ExecuteOf},
    {"ExecuteGlobal", 1, 1, ExecuteGlobalOf},
    {"CreateObject", 1, 2, CreateObjectOf},
    {"MsgBox", 1, 5, MsgBoxOf},
    {"InputBox", 1, 7, InputBoxOf},
    {"ScriptEngine", 0, 0, ScriptEngineOf},
    {"ScriptEngineMajorVersion", 0, 0, MajorVersionOf},
    {"ScriptEngineMinorVersion", 0, 0, MinorVersionOf},
    {"ScriptEngineBuildVersion", 0, 0, BuildVersionOf},
};

}  // namespace

const ScriptBuiltin* FindScriptBuiltin(const QString& key)
{
  static const QHash<QString, const ScriptBuiltin*> table = [] {
    QHash<QString, const ScriptBuiltin*> t;
    for (const ScriptBuiltin& b : kBuiltins) t.insert(QString::fromLatin1(b.name).toLower(), &b);
    return t;
  }();
  return table.value(key, nullptr);
}

}  // namespace script
