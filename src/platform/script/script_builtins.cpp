// The functions of the language that need the engine or arrays and objects as they are:
// the rest of the library comes from the automation layer's table.

#include "platform/automation/class_registry.h"
#include "platform/automation/conversions.h"
#include "platform/automation/safe_array.h"
#include "platform/automation/vb_strings.h"
#include "platform/script/engine.h"
#include "platform/script/script_classes.h"
#include "platform/script/syntax_error.h"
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

// Code compiled while a script runs: its syntax errors are run-time errors of the caller.
template <class Body>
Variant Compiled(Body body)
{
  try {
    return body();
  } catch (const SyntaxError& e) {
    throw automation::VbError(e.number, e.description, QStringLiteral("Microsoft VBScript 编译器错误"));
  }
}

Variant EvalOf(Frame& f, std::span<Variant> a)
{
  return Compiled([&] { return f.engine.eval(PlainValue(a[0]).toString(), ScopeOf(f)); });
}

Variant ExecuteOf(Frame& f, std::span<Variant> a)
{
  return Compiled([&] {
    f.engine.execute(PlainValue(a[0]).toString(), ScopeOf(f));
    return Variant();
  });
}

Variant ExecuteGlobalOf(Frame& f, std::span<Variant> a)
{
  return Compiled([&] {
    f.engine.execute(PlainValue(a[0]).toString(), nullptr);
    return Variant();
  });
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
  f.engine.beforeBox();
  return Variant(int32_t(ui::MsgBox(prompt, buttons, title)));
}

Variant InputBoxOf(Frame& f, std::span<Variant> a)
{
  const QString prompt = PlainValue(a[0]).toString();
  const QString title = Given(a, 1) ? PlainValue(a[1]).toString() : QString();
  const QString initial = Given(a, 2) ? PlainValue(a[2]).toString() : QString();
  f.engine.beforeBox();
  return Variant(ui::InputBox(prompt, title, initial));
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

// Filter(strings, value[, include[, compare]]): the strings that contain (or lack) the value.
Variant FilterOf(Frame& f, std::span<Variant> a)
{
  const automation::SafeArray& source = ArrayArgument(a[0]);
  if (source.dimensions() != 1) RaiseError(err::TypeMismatch);
  const QString value = PlainValue(a[1]).toString();
  const bool include = Given(a, 2) ? PlainValue(a[2]).toBool() : true;
  const Qt::CaseSensitivity cs = Given(a, 3) && PlainValue(a[3]).toLong() == 1 ? Qt::CaseInsensitive : Qt::CaseSensitive;
  std::vector<Variant> kept;
  for (const Variant& item : source.items()) {
    const QString text = PlainValue(item).toString();
    if (text.contains(value, cs) == include) kept.push_back(Variant(text));
    f.engine.tick();
  }
  return Variant(automation::SafeArray::FromValues(std::move(kept)));
}

// Escape and Unescape: %XX below 256 and %uXXXX above; letters, digits and @*_+-./ stay.
// The escaped text is up to six times as long as the text: it is held to the string cap as it grows.
Variant EscapeOf(Frame& f, std::span<Variant> a)
{
  const QString text = PlainValue(a[0]).toString();
  QString out;
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if ((u < 128 && QChar(u).isLetterOrNumber()) || QStringView(u"@*_+-./").contains(c))
      out += c;
    else if (u < 256)
      out += u'%' + QString::number(u, 16).rightJustified(2, u'0').toUpper();
    else
      out += u"%u"_qs + QString::number(u, 16).rightJustified(4, u'0').toUpper();
    automation::CheckStringLength(out.size());
    f.engine.tick();
  }
  return Variant(out);
}

Variant UnescapeOf(Frame& f, std::span<Variant> a)
{
  const QString text = PlainValue(a[0]).toString();
  QString out;
  for (qsizetype i = 0; i < text.size(); ++i) {
    f.engine.tick();
    const QStringView rest = QStringView(text).mid(i);
    bool ok = false;
    if (rest.size() >= 6 && rest[0] == u'%' && (rest[1] == u'u' || rest[1] == u'U')) {
      const int code = rest.mid(2, 4).toInt(&ok, 16);
      if (ok) {
        out += QChar(char16_t(code));
        i += 5;
        continue;
      }
    }
    if (rest.size() >= 3 && rest[0] == u'%') {
      const int code = rest.mid(1, 2).toInt(&ok, 16);
      if (ok) {
        out += QChar(char16_t(code));
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return Variant(out);
}

// The Chinese (PRC) system's locale.
constexpr int32_t kLocale = 2052;

Variant GetLocaleOf(Frame&, std::span<Variant>)
{
  return Variant(kLocale);
}

Variant SetLocaleOf(Frame&, std::span<Variant>)
{
  return Variant(kLocale);  // the previous locale; formats keep the system's
}

Variant LenBOf(Frame&, std::span<Variant> a)
{
  const Variant v = PlainValue(a[0]);
  if (v.isNull()) return Variant::Null();
  return Variant(int32_t(v.toString().size() * 2));
}

// GetRef(name): an object whose default member calls the procedure (for event handlers).
class ProcedureReference : public automation::Object {
 public:
  ProcedureReference(std::weak_ptr<Engine> engine, ProcedureRef proc) : engine_(std::move(engine)), proc_(std::move(proc)) {}
  QString TypeName() const override { return QStringLiteral("Object"); }
  Variant Invoke(const QString& member, automation::InvokeKind kind, std::span<Variant> args) override
  {
    if (!member.isEmpty() || kind == automation::InvokeKind::PropertyLet || kind == automation::InvokeKind::PropertySet)
      RaiseError(err::NoSuchMember);
    auto engine = engine_.lock();
    if (!engine) RaiseError(err::ObjectNotSet);
    return engine->call(*proc_, nullptr, args);
  }

 private:
  std::weak_ptr<Engine> engine_;
  ProcedureRef proc_;
};

Variant GetRefOf(Frame& f, std::span<Variant> a)
{
  const QString name = PlainValue(a[0]).toString();
  const int index = f.engine.findGlobal(name.toLower());
  if (index < 0 || !f.engine.global(index).proc || f.engine.global(index).isVariable) RaiseError(err::InvalidCall);
  return Variant(automation::ObjectRef(std::make_shared<ProcedureReference>(f.engine.weak_from_this(), f.engine.global(index).proc)));
}

const ScriptBuiltin kBuiltins[] = {
    {"Filter", 2, 4, FilterOf},
    {"Escape", 1, 1, EscapeOf},
    {"Unescape", 1, 1, UnescapeOf},
    {"GetLocale", 0, 0, GetLocaleOf},
    {"SetLocale", 0, 1, SetLocaleOf},
    {"LenB", 1, 1, LenBOf},
    {"GetRef", 1, 1, GetRefOf},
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
