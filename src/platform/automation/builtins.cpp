#include "platform/automation/builtins.h"

#include "platform/automation/conversions.h"
#include "platform/automation/error.h"
#include "platform/automation/format.h"
#include "platform/automation/safe_array.h"
#include "platform/automation/vb_dates.h"
#include "platform/automation/vb_math.h"
#include "platform/automation/vb_strings.h"

#include <QHash>
#include <QTime>

namespace automation {

namespace {

using Args = std::span<const Variant>;

// Argument i with any ByRef followed, or Missing when not passed.
Variant A(Args a, size_t i) { return i < a.size() ? a[i].value() : Variant::Missing(); }

Variant InStrByArgs(Args a) {
  if (a.size() == 2) return InStr(Variant::Missing(), A(a, 0), A(a, 1));
  return InStr(A(a, 0), A(a, 1), A(a, 2), A(a, 3));
}

Variant Bound(Args a, bool upper) {
  const Variant& v = a[0].deref();
  if (!v.isArray()) RaiseError(err::TypeMismatch);
  int dim = a.size() > 1 && !a[1].isMissing() ? a[1].toLong() : 1;
  const SafeArray& arr = v.toArray();
  return Variant(int32_t(upper ? arr.ubound(dim) : arr.lbound(dim)));
}

Variant ArrayOf(Args a) {
  std::vector<Variant> items;
  items.reserve(a.size());
  for (const Variant& v : a) items.push_back(v.value());
  return Variant(SafeArray::FromValues(std::move(items)));
}

Variant Timer() { return Variant(float(QTime::currentTime().msecsSinceStartOfDay() / 1000.0)); }

// Functions of a fixed argument count: every argument is there, read where it lies.
#define F1(name, fn) {name, 1, 1, [](Args a) { return Variant(fn(a[0].deref())); }}
#define F2(name, fn) {name, 2, 2, [](Args a) { return Variant(fn(a[0].deref(), a[1].deref())); }}
// Two arguments, the first of which may be given up: fn has a form taking it by rvalue.
#define F2_TAKING(name, fn)                                                   \
  {name, 2, 2, [](Args a) { return Variant(fn(a[0].deref(), a[1].deref())); }, \
   [](std::span<Variant> a) { return fn(std::move(a[0]), a[1]); }}

const BuiltinFunction kBuiltins[] = {
    // Conversions and inspection.
    F1("CBool", CBool), F1("CByte", CByte), F1("CInt", CInt), F1("CLng", CLng), F1("CSng", CSng),
    F1("CDbl", CDbl), F1("CCur", CCur), F1("CDec", CDec), F1("CDate", CDate), F1("CStr", CStr),
    F1("CVDate", CDate), F1("Val", Val),
    F1("IsNumeric", IsNumeric), F1("IsDate", IsDate), F1("IsNull", IsNull), F1("IsEmpty", IsEmpty),
    F1("IsArray", IsArray), F1("IsObject", IsObject),
    {"VarType", 1, 1, [](Args a) { return Variant(int16_t(VarTypeOf(A(a, 0)))); }},
    {"TypeName", 1, 1, [](Args a) { return Variant(TypeName(A(a, 0))); }},
    // Strings.
    F1("Len", Len), F2_TAKING("Left", Left), F2_TAKING("Right", Right),
    {"Mid", 2, 3, [](Args a) { return Mid(A(a, 0), A(a, 1), A(a, 2)); }},
    {"InStr", 2, 4, InStrByArgs},
    {"InStrRev", 2, 4, [](Args a) { return InStrRev(A(a, 0), A(a, 1), A(a, 2), A(a, 3)); }},
    {"Replace", 3, 6, [](Args a) { return Replace(A(a, 0), A(a, 1), A(a, 2), A(a, 3), A(a, 4), A(a, 5)); }},
    {"Split", 1, 4, [](Args a) { return Split(A(a, 0), A(a, 1), A(a, 2), A(a, 3)); }},
    {"Join", 1, 2, [](Args a) { return Join(A(a, 0), A(a, 1)); }},
    F1("Trim", Trim), F1("LTrim", LTrim), F1("RTrim", RTrim), F1("UCase", UCase), F1("LCase", LCase),
    F1("Space", Space), F2("String", String),
    {"StrComp", 2, 3, [](Args a) { return StrComp(A(a, 0), A(a, 1), A(a, 2)); }},
    F1("StrReverse", StrReverse), F1("Chr", Chr), F1("ChrW", ChrW), F1("Asc", Asc), F1("AscW", AscW),
    F1("Hex", Hex), F1("Oct", Oct),
    // Numbers.
    F1("Abs", Abs), F1("Int", Int), F1("Fix", Fix),
    {"Round", 1, 2, [](Args a) { return Round(A(a, 0), A(a, 1)); }},
    F1("Sgn", Sgn), F1("Sqr", Sqr), F1("Exp", Exp), F1("Log", Log), F1("Sin", Sin), F1("Cos", Cos),
    F1("Tan", Tan), F1("Atn", Atn),
    {"Rnd", 0, 1, [](Args a) { return Rnd(A(a, 0)); }},
    {"RGB", 3, 3, [](Args a) { return RGB(A(a, 0), A(a, 1), A(a, 2)); }},
    {"Randomize", 0, 1, [](Args a) { Randomize(A(a, 0)); return Variant(); }},
    // Dates.
    {"Now", 0, 0, [](Args) { return Now(); }},
    {"Date", 0, 0, [](Args) { return Date(); }},
    {"Time", 0, 0, [](Args) { return Time(); }},
    {"Timer", 0, 0, [](Args) { return Timer(); }},
    {"DateSerial", 3, 3, [](Args a) { return DateSerial(A(a, 0), A(a, 1), A(a, 2)); }},
    {"TimeSerial", 3, 3, [](Args a) { return TimeSerial(A(a, 0), A(a, 1), A(a, 2)); }},
    F1("DateValue", DateValue), F1("TimeValue", TimeValue),
    {"DateAdd", 3, 3, [](Args a) { return DateAdd(A(a, 0), A(a, 1), A(a, 2)); }},
    {"DateDiff", 3, 5, [](Args a) { return DateDiff(A(a, 0), A(a, 1), A(a, 2), A(a, 3), A(a, 4)); }},
    {"DatePart", 2, 4, [](Args a) { return DatePart(A(a, 0), A(a, 1), A(a, 2), A(a, 3)); }},
    F1("Year", Year), F1("Month", Month), F1("Day", Day), F1("Hour", Hour), F1("Minute", Minute),
    F1("Second", Second),
    {"Weekday", 1, 2, [](Args a) { return Weekday(A(a, 0), A(a, 1)); }},
    {"WeekdayName", 1, 3, [](Args a) { return WeekdayName(A(a, 0), A(a, 1), A(a, 2)); }},
    {"MonthName", 1, 2, [](Args a) { return MonthName(A(a, 0), A(a, 1)); }},
    // Formatting.
    {"Format", 1, 4, [](Args a) { return Format(A(a, 0), A(a, 1)); }},
    {"FormatNumber", 1, 5, [](Args a) { return FormatNumber(A(a, 0), A(a, 1), A(a, 2), A(a, 3), A(a, 4)); }},
    {"FormatCurrency", 1, 5, [](Args a) { return FormatCurrency(A(a, 0), A(a, 1), A(a, 2), A(a, 3), A(a, 4)); }},
    {"FormatPercent", 1, 5, [](Args a) { return FormatPercent(A(a, 0), A(a, 1), A(a, 2), A(a, 3), A(a, 4)); }},
    {"FormatDateTime", 1, 2, [](Args a) { return FormatDateTime(A(a, 0), A(a, 1)); }},
    // Arrays.
    {"Array", 0, 65535, ArrayOf},
    {"LBound", 1, 2, [](Args a) { return Bound(a, false); }},
    {"UBound", 1, 2, [](Args a) { return Bound(a, true); }},
};

#undef F1
#undef F2
#undef F2_TAKING

const QHash<QString, const BuiltinFunction*>& Index() {
  static const QHash<QString, const BuiltinFunction*> index = [] {
    QHash<QString, const BuiltinFunction*> h;
    for (const BuiltinFunction& f : kBuiltins) h.insert(QString::fromLatin1(f.name).toLower(), &f);
    return h;
  }();
  return index;
}

}  // namespace

const BuiltinFunction* FindBuiltin(const QString& name) { return Index().value(name.toLower(), nullptr); }

std::span<const BuiltinFunction> Builtins() { return kBuiltins; }

Variant CallBuiltin(const QString& name, std::span<const Variant> args) {
  const BuiltinFunction* f = FindBuiltin(name);
  if (!f) RaiseError(err::UndefinedProcedure);
  if (int(args.size()) < f->minArgs || int(args.size()) > f->maxArgs) RaiseError(err::WrongArgumentCount);
  return f->call(args);
}

}  // namespace automation
